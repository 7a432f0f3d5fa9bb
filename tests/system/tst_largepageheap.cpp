// The heap marked for large pages while it grows must hold what is written
// into it like any other: many small blocks written, the heap grown by far
// more than one growth step and marked along the way, every block read back
// intact; nested users step the innermost one, and after both are gone the
// heap works as before. A large block (a long table's row list) made while
// one is alive lies in the marked heap too, not in a mapping of its own on
// small pages.
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/largepageheap.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zt_largepageheap {

// Fills count blocks of varying small sizes with a pattern of their own,
// stepping the heap as a reader would; false when a block cannot be had.
bool fill(std::vector<unsigned char *> &blocks, int count, bool stepCurrent, LargePageHeap *heap)
{
    for (int i = 0; i < count; ++i) {
        const size_t at = blocks.size();
        const size_t size = 48 + at % 200;
        auto *b = static_cast<unsigned char *>(std::malloc(size));
        if (!b)
            return false;
        std::memset(b, int(at & 0xFF), size);
        blocks.push_back(b);
        if ((i & 63) == 0) {
            if (stepCurrent)
                LargePageHeap::StepCurrent();
            else if (heap)
                heap->Step();
        }
    }
    return true;
}

bool intactAndFree(std::vector<unsigned char *> &blocks)
{
    bool ok = true;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const size_t size = 48 + size_t(i % 200);
        for (size_t k = 0; k < size; ++k)
            ok = ok && blocks[i][k] == (i & 0xFF);
        std::free(blocks[i]);
    }
    blocks.clear();
    return ok;
}

using Ranges = std::vector<std::pair<std::uintptr_t, std::uintptr_t>>;

// The parts of the heap marked for large pages ("hg" among a mapping's
// flags), from and to, as the system reports them; false when it does not.
bool markedHeapRanges(Ranges &ranges)
{
    ranges.clear();
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return false;
    std::pair<std::uintptr_t, std::uintptr_t> range;
    bool heap = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        const char first = line.isEmpty() ? ' ' : line.at(0);
        const bool lowerHex = (first >= '0' && first <= '9') || (first >= 'a' && first <= 'f');
        if (lowerHex && dash > 0 && space > dash) {
            // A mapping's first line: "start-end perms offset dev inode [name]".
            heap = line.endsWith("[heap]");
            range = {line.left(dash).toULongLong(nullptr, 16), line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16)};
        } else if (heap && line.startsWith("VmFlags:") && line.split(' ').contains("hg")) {
            ranges.push_back(range);
        }
    }
    return true;
}

// Bytes of the heap marked for large pages; -1 when the system does not tell.
qint64 markedHeapBytes()
{
    Ranges ranges;
    if (!markedHeapRanges(ranges))
        return -1;
    qint64 marked = 0;
    for (const auto &range : ranges)
        marked += qint64(range.second - range.first);
    return marked;
}

// The mapping of this process that holds address: its name ("[heap]", a
// file, empty for an anonymous one) and whether it is marked for large
// pages; false when no mapping holds it or the system does not tell.
bool mappingOf(const void *address, QString *name, bool *marked)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        line = line.trimmed();
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        bool okFrom = false;
        bool okTo = false;
        const quintptr from = dash > 0 && space > dash ? line.left(dash).toULongLong(&okFrom, 16) : 0;
        const quintptr to = okFrom ? line.mid(dash + 1, space - dash - 1).toULongLong(&okTo, 16) : 0;
        if (okFrom && okTo) {
            inside = from <= at && at < to;
            if (inside) {
                const QList<QByteArray> parts = line.simplified().split(' ');
                *name = parts.size() > 5 ? QString::fromLatin1(parts.mid(5).join(' ')) : QString();
            }
        } else if (inside && line.startsWith("VmFlags:")) {
            *marked = line.mid(8).simplified().split(' ').contains("hg");
            return true;
        }
    }
    return false;
}

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

// Whether the system gives large pages to memory marked for them.
bool systemHasLargePages()
{
    void *probe = mmap(nullptr, 4 << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    const bool marked = madvise(probe, 4 << 20, MADV_HUGEPAGE) == 0;
    munmap(probe, 4 << 20);
    return marked && markedHeapBytes() >= 0;
}

std::uintptr_t heapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

#endif

class TestLargePageHeap : public QObject
{
    Q_OBJECT
private slots:
    // The first tests, while the heap holds few free blocks of earlier ones.
    //
    // A job that knows its size begins in memory marked for large pages
    // even when the free top of the heap begins just past a 2 MiB boundary:
    // the part below the next one can only have small pages, and left to
    // the job it would be filled one small page at a time (about 500 page
    // faults for 2 MiB).
    void jobBeginsOnLargePages()
    {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && defined(__GLIBC_PREREQ)
#if __GLIBC_PREREQ(2, 33)
        if (!systemHasLargePages())
            QSKIP("this system has no large pages for the heap");
        malloc_trim(0);
        // Blocks that end 64 KiB past the next boundary, taken from the top
        // (free blocks elsewhere that serve the request are held as well).
        std::vector<void *> spacers;
        for (int i = 0; i < 8; ++i) {
            const std::uintptr_t top = heapEnd() - mallinfo2().keepcost;
            const std::uintptr_t want = ((top + kLargePage - 1) & ~(kLargePage - 1)) + (64 << 10);
            void *spacer = std::malloc(want - top - 2 * sizeof(std::size_t));
            QVERIFY(spacer);
            spacers.push_back(spacer);
            if (reinterpret_cast<std::uintptr_t>(spacer) == top + 2 * sizeof(std::size_t))
                break;
        }
        // Made before, so that the list's own growth frees no blocks for
        // the job to reuse.
        std::vector<unsigned char *> blocks;
        blocks.reserve(40000);
        // Free blocks below the top were written before and may be reused;
        // every block above it comes from memory the job writes first.
        const std::uintptr_t fresh = heapEnd() - mallinfo2().keepcost;
        {
            LargePageHeap heap(8 << 20, LargePageHeap::Growth::Now);
            // About 6 MiB of small blocks.
            QVERIFY(fill(blocks, 40000, false, &heap));
            Ranges marked;
            QVERIFY(markedHeapRanges(marked));
            int first = 0;
            int outside = 0;
            for (const unsigned char *block : blocks) {
                const auto at = reinterpret_cast<std::uintptr_t>(block);
                if (at < fresh)
                    continue;
                ++first;
                bool inside = false;
                for (const auto &range : marked)
                    inside = inside || (range.first <= at && at < range.second);
                outside += inside ? 0 : 1;
            }
            QVERIFY(first > 30000);
            QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 of %2 new blocks on small pages").arg(outside).arg(first)));
            QVERIFY(intactAndFree(blocks));
        }
        for (void *spacer : spacers)
            std::free(spacer);
#else
        QSKIP("the top of the heap is known from glibc 2.33 on");
#endif
#else
        QSKIP("large pages are asked of the C library's heap on glibc only");
#endif
    }

    // A heap that grows while a job fills it ends on a 2 MiB boundary: one
    // that ended inside a range would leave that range to be filled on small
    // pages before a later growth made it whole and marked.
    void growthEndsOnALargePageBoundary()
    {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
        if (!systemHasLargePages())
            QSKIP("this system has no large pages for the heap");
        malloc_trim(0);
        // Made before: a growth for a block of many pages (the list's own)
        // ends past the boundary by those pages.
        std::vector<void *> blocks;
        blocks.reserve(4000000);
        LargePageHeap heap(64LL << 20);
        // The first growth, and the next.
        for (std::size_t growth = 1; growth <= 2; ++growth) {
            const std::uintptr_t start = heapEnd();
            while (heapEnd() == start && blocks.size() < growth * 2000000)
                blocks.push_back(std::malloc(64));
            heap.Step();
            QVERIFY(heapEnd() != start);
            QCOMPARE(heapEnd() % kLargePage, std::uintptr_t(0));
        }
        for (void *block : blocks)
            std::free(block);
#else
        QSKIP("large pages are asked of the C library's heap on glibc only");
#endif
    }

    void blocksSurviveGrowthAndMarking()
    {
        std::vector<unsigned char *> blocks;
        {
            LargePageHeap heap(1LL << 30);
            // About 100 MiB: several growth steps of the heap.
            QVERIFY(fill(blocks, 700000, false, &heap));
            QVERIFY(intactAndFree(blocks));
        }
        QVERIFY(fill(blocks, 10000, false, nullptr));
        QVERIFY(intactAndFree(blocks));
    }

    void nestedUsersStepTheInnermost()
    {
        std::vector<unsigned char *> blocks;
        LargePageHeap outer(1LL << 30);
        {
            LargePageHeap inner(1LL << 30);
            QVERIFY(fill(blocks, 300000, true, nullptr));
        }
        // The outer one is current again.
        QVERIFY(fill(blocks, 300000, true, nullptr));
        QVERIFY(intactAndFree(blocks));
    }

    // Asked to grow now, the first step is marked before anything is
    // written to it: blocks written right after construction (a row vector,
    // a read buffer) land on large pages, not on small ones marked too late.
    void firstStepMarkedAtConstruction()
    {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
        void *probe = mmap(nullptr, 4 << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(probe != MAP_FAILED);
        const bool hasLargePages = madvise(probe, 4 << 20, MADV_HUGEPAGE) == 0;
        munmap(probe, 4 << 20);
        if (!hasLargePages || markedHeapBytes() < 0)
            QSKIP("this system has no large pages for the heap");
        malloc_trim(0);
        const qint64 before = markedHeapBytes();
        {
            // A bound only (the bytes left in a file): nothing is taken
            // before the job asks for it.
            LargePageHeap bound(64LL << 20);
            QCOMPARE(markedHeapBytes(), before);
        }
        LargePageHeap heap(8 << 20, LargePageHeap::Growth::Now);
        QVERIFY2(markedHeapBytes() - before >= (4 << 20),
                 qPrintable(QStringLiteral("marked before %1, after %2").arg(before).arg(markedHeapBytes())));
        // The room is there to be filled.
        std::vector<unsigned char *> blocks;
        QVERIFY(fill(blocks, 20000, false, &heap));
        QVERIFY(intactAndFree(blocks));
#else
        QSKIP("large pages are asked of the C library's heap on glibc only");
#endif
    }

    void largeBlocksLieInTheMarkedHeap()
    {
        // Bigger than what the C library maps by itself from the start, below
        // the highest threshold it takes; together more than the heap keeps
        // free at its top, so at least one is not had without growing it.
        const size_t bytes = size_t(24) << 20;
        std::vector<unsigned char *> blocks;
        LargePageHeap heap(1LL << 30);
        QVERIFY(fill(blocks, 300000, false, &heap));
        QString name;
        bool marked = false;
        QVERIFY(mappingOf(blocks.back(), &name, &marked));
        if (!marked)
            QSKIP("This system marks no memory for large pages");
        std::vector<unsigned char *> large;
        for (int i = 0; i < 3; ++i) {
            auto *big = static_cast<unsigned char *>(std::malloc(bytes));
            QVERIFY(big);
            heap.Step();
            std::memset(big, 0x40 + i, bytes);
            large.push_back(big);
        }
        for (int i = 0; i < 3; ++i) {
            marked = false;
            QVERIFY(mappingOf(large[size_t(i)] + bytes / 2, &name, &marked));
            QCOMPARE(name, QStringLiteral("[heap]"));
            QVERIFY(marked);
            QCOMPARE(int(large[size_t(i)][0]), 0x40 + i);
            QCOMPARE(int(large[size_t(i)][bytes - 1]), 0x40 + i);
            std::free(large[size_t(i)]);
        }
        QVERIFY(intactAndFree(blocks));
    }

    void smallExpectationDoesNothing()
    {
        std::vector<unsigned char *> blocks;
        LargePageHeap heap(1000);
        QVERIFY(fill(blocks, 1000, false, &heap));
        QVERIFY(intactAndFree(blocks));
    }
};

} // namespace zt_largepageheap

using zt_largepageheap::TestLargePageHeap;
ZEL_TEST_GUILESS(TestLargePageHeap)
#include "tst_largepageheap.moc"
