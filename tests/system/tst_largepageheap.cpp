// The heap marked for large pages while it grows must hold what is written
// into it like any other: many small blocks written, the heap grown by far
// more than one growth step and marked along the way, every block read back
// intact; nested users step the innermost one, and after both are gone the
// heap works as before.
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/largepageheap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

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

class TestLargePageHeap : public QObject
{
    Q_OBJECT
private slots:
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
