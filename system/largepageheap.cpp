#include "system/largepageheap.h"

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr std::uintptr_t kLarge = std::uintptr_t(2) << 20;
constexpr long long kMinimum = 16LL << 20;
constexpr int kGrowth = 32 << 20;
// The C library's own growth step (M_TOP_PAD's default).
constexpr int kDefaultGrowth = 128 * 1024;
// Blocks up to this size come from the heap while one is alive: the C
// library would map each large block (a long table's row vector, a journal's
// lines, a card's movements) by itself, on small pages that the heap's
// marking never reaches, and map it anew at every growth of the vector.
// 32 MiB is the highest threshold the C library takes on 64-bit systems.
constexpr int kLargeBlocksFromHeap = 32 << 20;
// The C library's initial threshold (M_MMAP_THRESHOLD's default).
constexpr int kDefaultMmapThreshold = 128 * 1024;

thread_local LargePageHeap *t_current = nullptr;

} // namespace

LargePageHeap::LargePageHeap(long long expectedBytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (expectedBytes < kMinimum)
        return;
    m_active = mallopt(M_TOP_PAD, kGrowth) == 1;
    m_mark = static_cast<char *>(sbrk(0));
    if (m_active && !t_current)
        mallopt(M_MMAP_THRESHOLD, kLargeBlocksFromHeap);
    if (m_active) {
        m_outer = t_current;
        t_current = this;
    }
#else
    (void)expectedBytes;
#endif
}

LargePageHeap::~LargePageHeap()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (m_active) {
        t_current = m_outer;
        if (!t_current) {
            mallopt(M_TOP_PAD, kDefaultGrowth);
            mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
        }
    }
#endif
}

void LargePageHeap::Step()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!m_active)
        return;
    char *const now = static_cast<char *>(sbrk(0));
    if (now == reinterpret_cast<char *>(-1))
        return;
    if (now < m_mark) {
        m_mark = now; // the heap was given back in part
        return;
    }
    // The whole 2 MiB ranges of the new part, from the last mark on.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(m_mark) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(now) & ~(kLarge - 1);
    if (end <= begin)
        return;
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    m_mark = reinterpret_cast<char *>(end);
#endif
}

void LargePageHeap::StepCurrent()
{
    if (t_current)
        t_current->Step();
}

void LargePageHeap::AdviseBlock(const void *begin, long long bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!begin || bytes < static_cast<long long>(kLarge))
        return;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(begin) + std::uintptr_t(bytes)) & ~(kLarge - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}
