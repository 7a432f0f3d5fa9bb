// NodeArena: the memory of one run of a long printout. A run's document
// nodes and layout views are many small objects made and dropped together;
// made one by one on the heap, they land in the holes that the document's
// own data leaves all over it, so the larger the document, the further
// apart they lie and the dearer every one of them is to make, walk and
// free. While a Scope is open on a thread, the nodes and views made there
// come one after another from a single buffer (a monotonic memory resource
// of the standard library); deleting one gives nothing back, the whole
// buffer is taken back when the scope closes and serves the next run
// again, grown to what the last run needed. Outside a scope they come from
// the heap as any object.
//
// Everything made inside a scope must be deleted before the scope closes:
// the run's document and views are, as the owner of the run drops them.
// The arena counts the blocks it handed out and not yet got back; a scope
// that closes with some still alive is a fault of the run, told to the
// live-blocks handler (by default it stops a debug build and logs in a
// release build). The run's memory is then kept, never given back nor used
// again, so that what survives it reads no memory of the heap or of the
// next run.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>

namespace Report {

class NodeArena
{
public:
    NodeArena() = default;
    ~NodeArena() = default;

    NodeArena(const NodeArena &) = delete;
    NodeArena &operator=(const NodeArena &) = delete;

    // Opens the arena for the objects made on this thread until it closes;
    // scopes nest (the innermost serves) and close in reverse order.
    class Scope
    {
    public:
        explicit Scope(NodeArena &arena);
        ~Scope();

        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        NodeArena &arena;
        NodeArena *previous;
        bool opened = false;
    };

    // The operator new and delete of nodes and views.
    static void *Allocate(std::size_t size);
    static void Deallocate(void *pointer) noexcept;

    // The bytes of the buffer kept for the next run.
    std::size_t Capacity() const { return capacity; }
    // Whether a scope of this arena is open.
    bool IsOpen() const { return run != nullptr; }
    // The blocks of the open run not deleted yet; 0 with no scope open.
    std::size_t LiveBlocks() const;

    // Told the number of blocks still alive when a scope closes with some.
    using LiveBlocksHandler = void (*)(std::size_t blocks);
    // Installs the handler for every arena and returns the one before it;
    // null puts the default back. Tests install one that fails the test.
    static LiveBlocksHandler SetLiveBlocksHandler(LiveBlocksHandler handler);

    // What one open run holds: its memory and the count of its blocks
    // (known to the arena's own code only).
    struct Run;

private:
    // Hands the blocks the buffer lacked to the run and counts them, so
    // that the next run's buffer holds them all.
    class Overflow : public std::pmr::memory_resource
    {
    public:
        std::size_t bytes = 0;

    private:
        void *do_allocate(std::size_t size, std::size_t alignment) override;
        void do_deallocate(void *pointer, std::size_t size, std::size_t alignment) override;
        bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override;
    };

    void Open();
    void Close();

    std::unique_ptr<std::byte[]> buffer;
    std::size_t capacity = 0;
    // The upstream of every run's resource, so it lives in the arena; a
    // run kept after a fault allocates no more and never releases.
    Overflow overflow;
    Run *run = nullptr;
};

} // namespace Report
