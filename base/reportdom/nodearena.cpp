#include "base/reportdom/nodearena.h"

#include <new>

namespace Report {

namespace {

// The arena that serves the objects made on this thread; none outside a
// scope.
thread_local NodeArena *current = nullptr;

// Every object carries a word before it saying where it came from, so that
// delete finds its way whichever scope is open when it runs.
struct alignas(alignof(std::max_align_t)) Header
{
    bool fromArena;
};

constexpr std::size_t HEADER = sizeof(Header);
// The smallest buffer kept for a run, and the room given above what the
// last run needed.
constexpr std::size_t MIN_CAPACITY = std::size_t(1) << 20;

} // namespace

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
    resource.reset(buffer ? new std::pmr::monotonic_buffer_resource(buffer.get(), capacity, &overflow)
                          : new std::pmr::monotonic_buffer_resource(MIN_CAPACITY, &overflow));
}

void NodeArena::Close()
{
    // Gives the blocks beyond the buffer back.
    resource.reset();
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
    const bool fromArena = current && current->resource;
    if (fromArena)
        block = current->resource->allocate(HEADER + size, alignof(std::max_align_t));
    else
        block = ::operator new(HEADER + size);
    new (block) Header{fromArena};
    return static_cast<std::byte *>(block) + HEADER;
}

void NodeArena::Deallocate(void *pointer) noexcept
{
    if (!pointer)
        return;
    void *block = static_cast<std::byte *>(pointer) - HEADER;
    // Arena memory is taken back all at once when its scope closes.
    if (!static_cast<Header *>(block)->fromArena)
        ::operator delete(block);
}

} // namespace Report
