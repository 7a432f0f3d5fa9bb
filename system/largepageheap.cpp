#include "system/largepageheap.h"

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr std::uintptr_t kLarge = std::uintptr_t(2) << 20;
// Below these expected growths the page faults saved are too few to
// matter: one large page for a job that knows how much it will make
// (Growth::Now), 16 MiB for one that only knows a bound (Growth::Later).
constexpr long long kMinimumNow = 2LL << 20;
constexpr long long kMinimumLater = 16LL << 20;
// The largest growth step: kept below kMmapThreshold, so that the block
// that grows the heap at the start is taken from the heap itself.
constexpr long long kGrowth = 30LL << 20;
// Blocks up to this size come from the marked heap while one is alive
// (the largest value the C library accepts): left to their own mappings,
// the row vectors and read buffers of a job would be written on small pages.
constexpr int kMmapThreshold = 32 << 20;
// The C library's own values (the defaults of M_TOP_PAD and of
// M_MMAP_THRESHOLD), restored once the last one is gone.
constexpr int kDefaultGrowth = 128 * 1024;
constexpr int kDefaultMmapThreshold = 128 * 1024;

thread_local LargePageHeap *t_current = nullptr;

} // namespace

LargePageHeap::LargePageHeap(long long expectedBytes, Growth growth)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    const bool now = growth == Growth::Now;
    if (expectedBytes < (now ? kMinimumNow : kMinimumLater))
        return;
    // The heap grows by the growth expected (one large page more, for the
    // part before the first whole one), up to kGrowth at a time. A bound
    // (the bytes left in a file) says too little for a smaller step.
    const long long rounded = (expectedBytes + static_cast<long long>(kLarge) - 1) & ~static_cast<long long>(kLarge - 1);
    const long long step
        = now && rounded + static_cast<long long>(kLarge) < kGrowth ? rounded + static_cast<long long>(kLarge) : kGrowth;
    // Inside another one, never a smaller step than the outer one's.
    m_step = t_current && t_current->m_step > step ? t_current->m_step : int(step);
    m_active = mallopt(M_TOP_PAD, m_step) == 1;
    if (m_active)
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    m_mark = static_cast<char *>(sbrk(0));
    if (m_active) {
        m_outer = t_current;
        t_current = this;
    }
    if (m_active && now) {
        // The heap takes its first step now, and the step is marked before
        // anything is written to it: grown later, inside an allocation, the
        // first blocks would land on small pages before the next Step().
        // (volatile: a block freed unused is otherwise never asked for.)
        void *volatile grow = malloc(std::size_t(m_step));
        free(grow);
        Step();
    }
#else
    (void)expectedBytes;
    (void)growth;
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
        } else {
            // The outer one's step again, not the inner one's.
            mallopt(M_TOP_PAD, t_current->m_step);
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
