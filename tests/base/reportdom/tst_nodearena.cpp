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
