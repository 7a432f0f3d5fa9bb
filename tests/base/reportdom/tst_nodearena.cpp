#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdom/documentnode.h"
#include "base/reportdom/nodearena.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zt_nodearena {

using namespace Report;

// A run of a table as a printout makes it: rows of cells with a text each.
std::unique_ptr<DocumentNode> MakeRun(int rows)
{
    std::unique_ptr<DocumentNode> doc(new DocumentNode);
    auto *table = new TableNode();
    table->AddColumn(QStringLiteral("nr"));
    table->AddColumn(QStringLiteral("text"));
    for (int r = 0; r < rows; ++r) {
        TableRowNode *row = table->AddRow();
        row->AddCell(QString::number(r + 1), QStringLiteral("nr"));
        row->AddCell()->AddText(QStringLiteral("row %1").arg(r), QStringLiteral("text"));
    }
    doc->AddChild(table);
    return doc;
}

std::uintptr_t Address(const void *pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// What the arenas told of runs that ended with blocks alive, while a
// RecordedLiveBlocks lives (instead of failing the test).
std::vector<std::size_t> &LiveBlockReports()
{
    static std::vector<std::size_t> reports;
    return reports;
}

void RecordLiveBlocks(std::size_t blocks)
{
    LiveBlockReports().push_back(blocks);
}

class RecordedLiveBlocks
{
public:
    RecordedLiveBlocks() : previous(NodeArena::SetLiveBlocksHandler(&RecordLiveBlocks)) { LiveBlockReports().clear(); }
    ~RecordedLiveBlocks() { NodeArena::SetLiveBlocksHandler(previous); }

    RecordedLiveBlocks(const RecordedLiveBlocks &) = delete;
    RecordedLiveBlocks &operator=(const RecordedLiveBlocks &) = delete;

    const std::vector<std::size_t> &Reports() const { return LiveBlockReports(); }

private:
    NodeArena::LiveBlocksHandler previous;
};

class TestNodeArena : public QObject
{
    Q_OBJECT

private slots:
    // Runs alike take the same memory again: after the first, the arena's
    // buffer holds a whole run and the next one starts where the last did.
    void runsAlikeUseTheSameMemoryAgain()
    {
        NodeArena arena;
        QCOMPARE(arena.Capacity(), std::size_t(0));
        std::uintptr_t firstOfRun[3] = {};
        std::size_t capacity[3] = {};
        for (int run = 0; run < 3; ++run) {
            const NodeArena::Scope scope(arena);
            QVERIFY(arena.IsOpen());
            std::unique_ptr<DocumentNode> doc = MakeRun(2000);
            firstOfRun[run] = Address(doc.get());
            doc.reset();
            capacity[run] = arena.Capacity();
        }
        QVERIFY(!arena.IsOpen());
        // The first run has no buffer yet: it shows the arena what a run needs.
        QVERIFY(arena.Capacity() > 0);
        QCOMPARE(firstOfRun[2], firstOfRun[1]);
        QCOMPARE(arena.Capacity(), capacity[2]);
    }

    // Inside a scope the nodes follow one another in one buffer: the whole
    // run lies within a span hardly larger than its nodes, whatever the
    // heap holds around it.
    void aRunLiesInOneBuffer()
    {
        NodeArena arena;
        {
            const NodeArena::Scope scope(arena);
            MakeRun(500);
        }
        const NodeArena::Scope scope(arena);
        std::unique_ptr<DocumentNode> doc = MakeRun(500);
        const TableNode *table = dynamic_cast<const TableNode *>(doc->GetChilds().first());
        QVERIFY(table);
        std::uintptr_t low = Address(doc.get());
        std::uintptr_t high = low;
        int nodes = 0;
        for (const INode *row : table->GetBody()->GetChilds()) {
            for (const INode *cell : row->GetChilds()) {
                for (const INode *text : cell->GetChilds()) {
                    low = qMin(low, Address(text));
                    high = qMax(high, Address(text));
                    ++nodes;
                }
                low = qMin(low, Address(cell));
                high = qMax(high, Address(cell));
                ++nodes;
            }
            low = qMin(low, Address(row));
            high = qMax(high, Address(row));
            ++nodes;
        }
        QCOMPARE(nodes, 500 * 5);
        QVERIFY2(high - low < arena.Capacity(),
                 qPrintable(QStringLiteral("span %1 of a buffer of %2").arg(high - low).arg(arena.Capacity())));
    }

    // A node made on the heap may be deleted inside a scope, and one made
    // in a scope may be deleted after another scope opened inside it: each
    // goes back where it came from (a fault here corrupts the heap, which
    // the sanitizer build or the C library reports).
    void nodesGoBackWhereTheyCameFrom()
    {
        auto *onHeap = new TextNode(QStringLiteral("heap"));
        NodeArena outer;
        NodeArena inner;
        {
            const NodeArena::Scope scope(outer);
            auto *inOuter = new TextNode(QStringLiteral("outer"));
            {
                const NodeArena::Scope nested(inner);
                auto *inInner = new TextNode(QStringLiteral("inner"));
                delete onHeap;
                delete inOuter;
                QCOMPARE(inInner->GetText(), QStringLiteral("inner"));
                delete inInner;
            }
            // The outer arena serves again once the inner scope closed.
            auto *again = new TextNode(QStringLiteral("again"));
            QVERIFY(Address(again) > Address(inOuter));
            delete again;
        }
        // No scope open: the heap again, deleted with no scope open.
        auto *after = new TextNode(QStringLiteral("after"));
        QCOMPARE(after->GetText(), QStringLiteral("after"));
        delete after;
    }

    // A run that ends with nodes alive is reported with their number.
    // The arena serves the next run, and what outlived the last one is
    // still whole beside it and goes back without harm (the sanitizer
    // build or valgrind also sees any read of memory given back).
    void aRunEndingWithBlocksAliveIsReported_data()
    {
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("kept");
        QTest::newRow("all deleted") << 3 << 0;
        QTest::newRow("one alive") << 3 << 1;
        QTest::newRow("all alive") << 3 << 3;
        QTest::newRow("a run of a table alive") << 0 << 0;
    }
    void aRunEndingWithBlocksAliveIsReported()
    {
        QFETCH(int, made);
        QFETCH(int, kept);
        const RecordedLiveBlocks recorded;
        NodeArena arena;
        std::vector<TextNode *> alive;
        std::unique_ptr<DocumentNode> table;
        std::size_t tableBlocks = 0;
        {
            const NodeArena::Scope scope(arena);
            QCOMPARE(arena.LiveBlocks(), std::size_t(0));
            std::vector<TextNode *> nodes;
            for (int i = 0; i < made; ++i)
                nodes.push_back(new TextNode(QStringLiteral("node %1").arg(i)));
            QCOMPARE(arena.LiveBlocks(), std::size_t(made));
            for (int i = kept; i < made; ++i)
                delete nodes[std::size_t(i)];
            QCOMPARE(arena.LiveBlocks(), std::size_t(kept));
            alive.assign(nodes.begin(), nodes.begin() + kept);
            if (made == 0) {
                // The document, its table, 20 rows of 2 cells with a text each.
                table = MakeRun(20);
                tableBlocks = arena.LiveBlocks();
                QVERIFY2(tableBlocks > 20 * 5, qPrintable(QString::number(tableBlocks)));
            }
        }
        QVERIFY(!arena.IsOpen());
        QCOMPARE(arena.LiveBlocks(), std::size_t(0));
        std::vector<std::size_t> expected;
        if (kept > 0)
            expected.push_back(std::size_t(kept));
        if (table)
            expected.push_back(tableBlocks);
        QCOMPARE(recorded.Reports(), expected);

        {
            // The next run, made while the survivors of the last one live:
            // it must not take their memory.
            const NodeArena::Scope scope(arena);
            std::unique_ptr<DocumentNode> doc = MakeRun(100);
            QVERIFY(arena.LiveBlocks() > 100);
            for (int i = 0; i < kept; ++i) {
                QCOMPARE(alive[std::size_t(i)]->GetText(), QStringLiteral("node %1").arg(i));
                delete alive[std::size_t(i)];
            }
            if (table) {
                const auto *rows = dynamic_cast<const TableNode *>(table->GetChilds().first());
                QVERIFY(rows);
                QCOMPARE(rows->GetBody()->GetChilds().size(), 20);
                table.reset();
            }
        }
        QCOMPARE(recorded.Reports(), expected);
    }

    // Only the end of a run is checked: the close of a nested scope of the
    // same arena is none, and a node made in one arena and deleted while
    // another serves counts for its own.
    void onlyTheEndOfARunIsChecked()
    {
        const RecordedLiveBlocks recorded;
        NodeArena arena;
        NodeArena other;
        {
            const NodeArena::Scope scope(arena);
            auto *first = new TextNode(QStringLiteral("first"));
            TextNode *second = nullptr;
            {
                const NodeArena::Scope again(arena);
                second = new TextNode(QStringLiteral("second"));
                {
                    const NodeArena::Scope elsewhere(other);
                    auto *third = new TextNode(QStringLiteral("third"));
                    delete first;
                    QCOMPARE(arena.LiveBlocks(), std::size_t(1));
                    QCOMPARE(other.LiveBlocks(), std::size_t(1));
                    delete third;
                }
                QCOMPARE(other.LiveBlocks(), std::size_t(0));
            }
            // The run goes on with its second node.
            QCOMPARE(arena.LiveBlocks(), std::size_t(1));
            delete second;
            QCOMPARE(arena.LiveBlocks(), std::size_t(0));
        }
        QCOMPARE(recorded.Reports(), std::vector<std::size_t>());
    }

    // The same arena opened again inside its own scope keeps what the
    // outer scope made.
    void nestedScopeOfTheSameArenaKeepsTheRun()
    {
        NodeArena arena;
        const NodeArena::Scope scope(arena);
        auto *first = new TextNode(QStringLiteral("first"));
        {
            const NodeArena::Scope again(arena);
            auto *second = new TextNode(QStringLiteral("second"));
            QVERIFY(Address(second) > Address(first));
            delete second;
        }
        QVERIFY(arena.IsOpen());
        QCOMPARE(first->GetText(), QStringLiteral("first"));
        delete first;
    }
};

} // namespace zt_nodearena

using zt_nodearena::TestNodeArena;

ZEL_TEST_GUILESS(TestNodeArena)
#include "tst_nodearena.moc"
