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
// The smallest part below the first large page worth holding back.
constexpr std::uintptr_t kMinimumHead = 64 * 1024;
// The C library's own values (the defaults of M_TOP_PAD, M_MMAP_THRESHOLD
// and M_TRIM_THRESHOLD), restored once the last one is gone.
constexpr int kDefaultGrowth = 128 * 1024;
constexpr int kDefaultMmapThreshold = 128 * 1024;
constexpr int kDefaultTrimThreshold = 128 * 1024;

thread_local LargePageHeap *t_current = nullptr;

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
// The first 2 MiB boundary at least step bytes past end: where a growth
// of the heap from end is to stop.
std::uintptr_t boundaryAfter(std::uintptr_t end, int step)
{
    return (end + std::uintptr_t(step) + kLarge - 1) & ~(kLarge - 1);
}
#endif

#if defined(__GLIBC__)
// The free space at the top of the main heap (0 where it cannot be known).
std::size_t topSize()
{
#if __GLIBC_PREREQ(2, 33)
    return mallinfo2().keepcost;
#else
    return 0;
#endif
}
#endif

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
    if (m_active) {
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        // A free top of up to a step and more stays in the heap: given
        // back, the heap would end off a 2 MiB boundary again (see
        // AlignNextGrowth). The first step, freed as soon as it is taken,
        // is such a top.
        mallopt(M_TRIM_THRESHOLD, m_step + int(2 * kLarge));
    }
    m_mark = static_cast<char *>(sbrk(0));
    if (m_active) {
        m_outer = t_current;
        t_current = this;
        AlignNextGrowth();
    }
    if (m_active && now) {
        // The heap takes its first step now, and the step is marked before
        // anything is written to it: grown later, inside an allocation, the
        // first blocks would land on small pages before the next Step().
        // Without padding, a block larger than the free top makes the heap
        // grow by its excess, rounded to a page: this one ends the heap one
        // page past the step's last 2 MiB boundary. The C library writes the
        // header of what is left free right after the block, in that last
        // page, not inside a range before it is marked. (A free block
        // elsewhere that serves the request grows nothing: the heap then
        // grows later, as for Later. volatile: a block freed unused is
        // otherwise never asked for.)
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(m_mark);
        const std::uintptr_t target = boundaryAfter(end, m_step);
        const long page = sysconf(_SC_PAGESIZE);
        const std::size_t header = sizeof(std::size_t);
        const std::size_t block = target + std::uintptr_t(page > 0 ? page : 0) - end + topSize() - 4 * header - header;
        if (page > 0 && block < std::size_t(kMmapThreshold) && mallopt(M_TOP_PAD, 0) == 1) {
            void *volatile grow = malloc(block);
            free(grow);
        }
        Step();
        SkipHead();
    }
#else
    (void)expectedBytes;
    (void)growth;
#endif
}

LargePageHeap::~LargePageHeap()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    for (void *held : m_head)
        free(held);
    if (m_active) {
        t_current = m_outer;
        if (!t_current) {
            mallopt(M_TOP_PAD, kDefaultGrowth);
            mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
            mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
        } else {
            // The outer one's step again, not the inner one's.
            t_current->AlignNextGrowth();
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
    } else {
        // The whole 2 MiB ranges of the new part, from the last mark on.
        const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(m_mark) + kLarge - 1) & ~(kLarge - 1);
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(now) & ~(kLarge - 1);
        if (end > begin) {
            madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
            m_mark = reinterpret_cast<char *>(end);
        }
    }
    if (now != m_aligned)
        AlignNextGrowth();
#endif
}

void LargePageHeap::AlignNextGrowth()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The C library grows a full heap by the block asked for, the padding
    // and a little, rounded up to a page. A growth that ends inside a 2 MiB
    // range leaves that range to be filled on small pages before the next
    // growth makes it whole, one lost large page each time. The padding is
    // set so that a growth for a block of up to a page (nearly all of them)
    // ends on a 2 MiB boundary at least a step on.
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t target = boundaryAfter(end, m_step);
    const long page = sysconf(_SC_PAGESIZE);
    if (end == std::uintptr_t(-1) || page <= 0 || target - end <= std::uintptr_t(page))
        return;
    mallopt(M_TOP_PAD, int(target - end - std::uintptr_t(page)));
    m_aligned = reinterpret_cast<char *>(end);
#endif
}

void LargePageHeap::SkipHead()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The free top of the heap begins below its first whole large page,
    // and that part can only ever have small pages. The job's first blocks
    // (the text read, the first rows) would land there, up to 2 MiB of them
    // one small page at a time, as many as chance puts between the end of
    // what the program made before and the next 2 MiB boundary. That part
    // is held by a block while this one is alive, so that the job begins
    // on the first large page. The block is never written: it costs
    // addresses, not memory.
    char *const end = static_cast<char *>(sbrk(0));
    const std::size_t topFree = topSize();
    if (end == reinterpret_cast<char *>(-1) || topFree == 0)
        return;
    const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(end) - topFree;
    const std::uintptr_t boundary = (top + kLarge - 1) & ~(kLarge - 1);
    // A gap of a few pages is not worth a block; a top that does not reach
    // past the boundary has nothing to gain.
    if (boundary - top < kMinimumHead || boundary >= reinterpret_cast<std::uintptr_t>(end))
        return;
    // A block of exactly the gap, header included, taken from the top:
    // the block after it, and the top, then begin at the boundary. A free
    // block elsewhere large enough serves the request first; it is held
    // too (it was written before, so holding it costs no new page), and
    // the request made again.
    const std::size_t header = sizeof(std::size_t);
    for (void *&held : m_head) {
        held = malloc(boundary - top - header);
        if (!held || reinterpret_cast<std::uintptr_t>(held) == top + 2 * header)
            break;
    }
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
