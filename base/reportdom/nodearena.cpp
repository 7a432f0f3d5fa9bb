#include "base/reportdom/nodearena.h"

#include <QtGlobal>

#include <atomic>
#include <new>

namespace Report {

struct NodeArena::Run
{
    Run(void *buffer, std::size_t bytes, std::pmr::memory_resource *upstream)
        : resource(buffer, bytes, upstream)
    {
    }
    Run(std::size_t bytes, std::pmr::memory_resource *upstream) : resource(bytes, upstream) {}

    std::pmr::monotonic_buffer_resource resource;
    // Blocks handed out minus blocks deleted.
    std::size_t live = 0;
};

namespace {

// The arena that serves the objects made on this thread; none outside a
// scope.
thread_local NodeArena *current = nullptr;

// Every object carries a word before it saying where it came from (its
// run, none for the heap), so that delete finds its way and its count
// whichever scope is open when it runs.
struct alignas(alignof(std::max_align_t)) Header
{
    NodeArena::Run *run;
};

constexpr std::size_t HEADER = sizeof(Header);
// The smallest buffer kept for a run, and the room given above what the
// last run needed.
constexpr std::size_t MIN_CAPACITY = std::size_t(1) << 20;

void DefaultLiveBlocks(std::size_t blocks)
{
    // A node or view of the run outlives it: its owner drops it too late.
#ifdef QT_NO_DEBUG
    qCritical("NodeArena: a run ended with %zu blocks alive; its memory is kept", blocks);
#else
    qFatal("NodeArena: a run ended with %zu blocks alive", blocks);
#endif
}

std::atomic<NodeArena::LiveBlocksHandler> liveBlocksHandler{&DefaultLiveBlocks};

} // namespace

NodeArena::LiveBlocksHandler NodeArena::SetLiveBlocksHandler(LiveBlocksHandler handler)
{
    return liveBlocksHandler.exchange(handler ? handler : &DefaultLiveBlocks);
}

std::size_t NodeArena::LiveBlocks() const
{
    return run ? run->live : 0;
}

void *NodeArena::Overflow::do_allocate(std::size_t size, std::size_t alignment)
{
    bytes += size;
    return std::pmr::new_delete_resource()->allocate(size, alignment);
}

void NodeArena::Overflow::do_deallocate(void *pointer, std::size_t size, std::size_t alignment)
{
    std::pmr::new_delete_resource()->deallocate(pointer, size, alignment);
}

bool NodeArena::Overflow::do_is_equal(const std::pmr::memory_resource &other) const noexcept
{
    return this == &other;
}

void NodeArena::Open()
{
    overflow.bytes = 0;
    run = buffer ? new Run(buffer.get(), capacity, &overflow) : new Run(MIN_CAPACITY, &overflow);
}

void NodeArena::Close()
{
    Run *const closing = run;
    run = nullptr;
    if (closing->live != 0) {
        // What is still alive may be read and deleted later: the run and
        // its buffer stay where they are, and the next run gets new ones.
        const std::size_t blocks = closing->live;
        static_cast<void>(buffer.release());
        capacity = 0;
        overflow.bytes = 0;
        liveBlocksHandler.load()(blocks);
        return;
    }
    // Gives the blocks beyond the buffer back.
    delete closing;
    if (overflow.bytes == 0)
        return;
    // The next run gets one buffer for all this one used, with a quarter
    // more room: runs of a table are alike, so it soon needs no more.
    const std::size_t needed = capacity + overflow.bytes;
    const std::size_t grown = needed + needed / 4;
    buffer.reset();
    buffer.reset(new std::byte[grown]);
    capacity = grown;
    overflow.bytes = 0;
}

NodeArena::Scope::Scope(NodeArena &arena) : arena(arena), previous(current)
{
    if (!arena.IsOpen()) {
        arena.Open();
        opened = true;
    }
    current = &arena;
}

NodeArena::Scope::~Scope()
{
    current = previous;
    if (opened)
        arena.Close();
}

void *NodeArena::Allocate(std::size_t size)
{
    void *block;
    Run *const from = current ? current->run : nullptr;
    if (from) {
        block = from->resource.allocate(HEADER + size, alignof(std::max_align_t));
        ++from->live;
    } else {
        block = ::operator new(HEADER + size);
    }
    new (block) Header{from};
    return static_cast<std::byte *>(block) + HEADER;
}

void NodeArena::Deallocate(void *pointer) noexcept
{
    if (!pointer)
        return;
    void *block = static_cast<std::byte *>(pointer) - HEADER;
    // Arena memory is taken back all at once when its scope closes.
    if (Run *const from = static_cast<Header *>(block)->run)
        --from->live;
    else
        ::operator delete(block);
}

} // namespace Report
