/*
 * Builds report tables by hand and checks where rows, columns, cells and captions end up and in
 * what order they are read back. A table keeps four fixed parts under itself, while its own child
 * list shows just the rows of the body. The column count is tested with rows placed in different
 * parts, and the walk hands the table to a RecordingVisitor and compares the calls it noted.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "recordingvisitor.h"

namespace zt_tablenode {

using namespace Report;

// Each slot builds its own nodes, so no state passes from one to the next. A slot with a "_data"
// twin runs once for each row of that twin.
class TestTableNode : public QObject
{
    Q_OBJECT

private slots:
    void newTable()
    {
        TableNode table;
        // The call is qualified because the table's own GetChilds lists the rows of the body; the
        // base version shows the four parts.
        const QList<INode *> &parts = table.BaseNode::GetChilds();
        QCOMPARE(parts.size(), 4);
        QStringList tags;
        for (const INode *part : parts) {
            tags << part->GetTag();
            QCOMPARE(part->GetParent(), &table);
        }
        QCOMPARE(tags, (QStringList{"caption", "thead", "tfoot", "tbody"}));
        QVERIFY(table.GetChilds().isEmpty());
        QCOMPARE(table.GetNrColumns(), quint16(0));
        QVERIFY(!table.GetColumn(0));
    }

    void rowsGoToTheBody()
    {
        TableNode table;
        TableRowNode *a = table.AddRow();
        auto *b = new TableRowNode();
        table.AddChild(b);
        // A null child is dropped: the list compared below still holds just a and b.
        table.AddChild(nullptr);
        QCOMPARE(a->GetParent(), table.GetBody());
        QCOMPARE(b->GetParent(), table.GetBody());
        QCOMPARE(table.GetChilds(), (QList<INode *>{a, b}));
    }

    void columnCount_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QList<int>>("spans");
        QTest::addColumn<int>("expected");
        // Spans are added up, not cells: 2 + 2 reaches four columns, more than the 3 declared.
        QTest::newRow("spans 2+2 over 3 columns") << 3 << "body" << QList<int>{2, 2} << 4;
        QTest::newRow("five columns, two cells") << 5 << "body" << QList<int>{1, 1} << 5;
        QTest::newRow("span 0 counts 1") << 0 << "body" << QList<int>{0, 0, 1} << 3;
        QTest::newRow("header row") << 1 << "head" << QList<int>{1, 3} << 4;
        QTest::newRow("footer row") << 0 << "foot" << QList<int>{2} << 2;
        // A row of span 5 inside the caption leaves the count at the 1 declared column.
        QTest::newRow("caption never") << 1 << "caption" << QList<int>{5} << 1;
    }
    void columnCount()
    {
        QFETCH(int, columns);
        QFETCH(QString, part);
        QFETCH(QList<int>, spans);
        QFETCH(int, expected);
        TableNode table;
        for (int i = 0; i < columns; ++i)
            table.AddColumn(QString());
        TableRowNode *row = part == QLatin1String("head")   ? table.AddHeaderRow(QString())
                            : part == QLatin1String("foot") ? table.AddFooterRow(QString())
                                                            : new TableRowNode();
        if (part == QLatin1String("body"))
            table.AddChild(row);
        else if (part == QLatin1String("caption"))
            table.SetCaption(row);
        // The cells come after the row was attached, so the count has to take in what is added
        // later.
        for (int span : spans)
            row->AddCell(QStringLiteral("x"), QString(), quint16(span));
        QCOMPARE(int(table.GetNrColumns()), expected);
        // The first index past the declared columns gives null, even where spans raise the count:
        // with 3 declared and 4 counted, column 3 does not exist.
        QCOMPARE(table.GetColumn(quint16(columns)), nullptr);
        if (columns > 0)
            QCOMPARE(table.GetColumn(0)->GetParent(), &table);
    }

    void cells()
    {
        TableCellNode spanOnly(quint16(2));
        QCOMPARE(spanOnly.GetColSpan(), quint16(2));
        QVERIFY(spanOnly.GetChilds().isEmpty());
        TableCellNode withText(QString(), quint16(3));
        QCOMPARE(withText.GetColSpan(), quint16(3));
        // An empty text still makes one child, unlike the constructor that takes just a span.
        QCOMPARE(withText.GetChilds().size(), 1);

        TableCellNode cell(quint16(1));
        cell.AddParagraph(QStringLiteral("a"));
        cell.AddParagraph(QStringLiteral("b"));
        // SetText replaces what the cell held: both paragraphs go and the new text node is the
        // single child left.
        TextNode *text = cell.SetText(QStringLiteral("c"));
        QCOMPARE(cell.GetChilds(), (QList<INode *>{text}));
        QCOMPARE(cell.GetText(), QStringLiteral("c"));
    }

    void secondCaptionReplacesTheFirst()
    {
        TableNode table;
        auto *first = new ParagraphNode(QStringLiteral("one"));
        auto *second = new ParagraphNode(QStringLiteral("two"));
        table.SetCaption(first);
        table.SetCaption(second);
        QCOMPARE(table.GetCaption()->GetChilds(), (QList<INode *>{second}));
    }

    void walk_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("expected");
        // Parts without content are not visited at all, so the columns stand directly inside the
        // table.
        QTest::newRow("only columns")
            << false << QStringList{"enter table", "node col", "node col", "leave table"};
        QTest::newRow("all parts") << true
                                   << QStringList{"enter table", "enter caption", "enter p",  "enter span",
                                                  "text c",      "leave span",    "leave p",  "leave caption",
                                                  "node col",    "node col",      "enter thead", "enter tr",
                                                  "leave tr",    "leave thead",   "enter tfoot", "enter tr",
                                                  "leave tr",    "leave tfoot",   "enter tbody", "enter tr",
                                                  "enter td",    "enter span",    "text x",   "leave span",
                                                  "leave td",    "leave tr",      "leave tbody", "leave table"};
    }
    void walk()
    {
        QFETCH(bool, filled);
        QFETCH(QStringList, expected);
        TableNode table;
        table.AddColumn(QString());
        table.AddColumn(QString());
        if (filled) {
            // The parts are filled in the reverse of the expected order, so the order of the walk
            // must come from the table and not from the calls.
            table.AddRow()->AddCell(QStringLiteral("x"));
            table.AddFooterRow(QString());
            table.AddHeaderRow(QString());
            table.SetCaption(new ParagraphNode(QStringLiteral("c")));
        }
        RecordingVisitor visitor;
        table.Accept(visitor);
        QCOMPARE(visitor.calls, expected);
    }

    void textOrder()
    {
        TableNode table;
        table.AddRow()->AddCell(QStringLiteral("body"));
        table.AddFooterRow(QString())->AddCell(QStringLiteral("foot"));
        table.AddHeaderRow(QString())->AddCell(QStringLiteral("head"));
        table.SetCaption(new TextNode(QStringLiteral("cap")));
        // The footer's text comes before the body's, in the same order as the walk.
        QCOMPARE(table.GetText(), QStringLiteral("capheadfootbody"));
    }
};

} // namespace zt_tablenode

using zt_tablenode::TestTableNode;

ZEL_TEST_GUILESS(TestTableNode)
#include "tst_tablenode.moc"
