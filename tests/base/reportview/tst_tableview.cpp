/*
 * Checks how TableView lays out and draws tables: column widths and gaps, cell placement,
 * collapsed borders, splitting of rows over pages and stopping midway. Some tests lay out one view
 * through the fixture and own the view that Layout returns for the rows left over, null when
 * nothing is left; others run a whole DocView and gather the table views from its pages. Widths
 * follow from 5 points a character and heights from 10 points a line. Rows can be read only after
 * a layout has placed them.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/fixedpitchdevice.h"

#include "base/reportdevice/qtdevice.h"
#include "base/reportdom/imagenode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportview/docview.h"
#include "base/reportview/pageview.h"
#include "base/reportview/tableview.h"

#include <QImage>

namespace zt_tableview {

using namespace Report;
using ZelTest::ReportLayoutFixture;

// Cells without the default padding, so sizes count whole characters and
// every row of one line is 10 points high.
struct TblFixture : ReportLayoutFixture
{
    // Parse adds to the sheet, so a test can parse rules of its own afterwards and keep this one.
    // With padding, ten rows would not fit in 100 points.
    TblFixture() { sheet.Parse(QStringLiteral("td { padding: 0 }")); }
};

// Pages of 200 x 100 points: ten rows of one 10-point line each.
const QSizeF TBL_PAGE(200, 100);

// Makes cells only: columns have no nodes unless the caller adds them with AddColumn. Texts count
// from 1, so the cell at row index 0 and column index 2 reads "r1c3", which is 4 characters or 20
// points wide.
TableNode *TblMake(INode *parent, int rows, int columns, const QString &classes = QString())
{
    TableNode *table = new TableNode(classes);
    parent->AddChild(table);
    for (int r = 0; r < rows; ++r) {
        TableRowNode *row = table->AddRow();
        for (int c = 0; c < columns; ++c)
            row->AddCell(QStringLiteral("r%1c%2").arg(r + 1).arg(c + 1));
    }
    return table;
}

// The cast gives null when the view made for the node is not a table view. Callers use the result
// unchecked, so pass only nodes that get a TableView.
TableView *TblAdd(ReportLayoutFixture &fx, INode *table)
{
    return dynamic_cast<TableView *>(fx.AddView(table));
}

// The table views of the pages, in page order.
QList<TableView *> TblPageViews(const DocView &view)
{
    QList<TableView *> tables;
    for (int p = 1; p <= view.TotalPages(); ++p) {
        // Only direct children of a page are looked at, so a table inside another block or cell is
        // not found.
        for (IView *child : view.GetPage(p)->GetChilds()) {
            if (TableView *table = dynamic_cast<TableView *>(child))
                tables << table;
        }
    }
    return tables;
}

// The first cell's text of every body row of the view.
QStringList TblRowNames(TableView *table)
{
    QStringList names;
    for (IView *row : table->GetBodyPart()->GetChilds()) {
        // The names come from the document nodes and not from the cell views. A row without cells,
        // or a first cell without a child, must not get here, since first() needs a list that is
        // not empty.
        const INode *cell = row->GetDocNode()->GetChilds().first();
        names << cell->GetChilds().first()->GetText();
    }
    return names;
}

// Cancels at the n-th question (counting from 1), so a run can be cut at
// every point where the layout looks.
class TblCancelAt : public LayoutContext
{
public:
    explicit TblCancelAt(int n) : n(n) {}
    // The counter goes up before n is tested, so n = 0 never cancels but still counts the
    // questions. From the n-th question on the answer stays true: with n = 3 it is false, false,
    // true, true.
    bool IsLayoutingCancelled() const override { return ++asked >= n && n > 0; }
    mutable int asked = 0;

private:
    int n;
};

class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    void columnGeometryCountsVisibleColumnsAndGaps()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".hide { display: none }"));
        TableNode *table = TblMake(&fx.doc, 1, 3);
        table->AddColumn(QString());
        table->AddColumn(QString());
        table->AddColumn(QString());
        TableView *view = TblAdd(fx, table);
        // Layout returns a view for what did not fit, or null. The caller owns it, and deleting
        // null does nothing.
        delete fx.Layout(view, QSizeF(400, 300));
        QCOMPARE(view->GetColumnViews().size(), 3);
        // Spacing and widths are set by hand after the layout, so the figures below do not depend
        // on any text.
        view->SetSpacing(1);
        const float widths[] = {50, 60, 70};
        for (int i = 0; i < 3; ++i)
            view->GetColumnViews().at(i)->SetSize(QSizeF(widths[i], 0));
        // 50 + 1 + 60: the gap inside the range counts, those around it do not.
        QCOMPARE(view->GetColumnWidth(0, 2), 111.0f);
        // A gap precedes column 0 too: 1 + 50 + 1 = 52. The border line runs in the middle of the
        // second gap, at 51 + 0.5.
        QCOMPARE(view->GetColumnPosition(1), 52.0f);
        QCOMPARE(view->GetVertBorderPosition(1), 51.5f);
        // The right edge of the last column: 180 and three gaps, without the gap after it.
        QCOMPARE(view->CalculateContentSize().width(), 183.0);
        QCOMPARE(view->GetColumnWidth(3, 1), 0.0f);
        QCOMPARE(view->GetColumnWidth(2, 5), 70.0f); // clipped to the column count

        // The middle column hidden.
        TableNode *hidden = TblMake(&fx.doc, 1, 3);
        hidden->AddColumn(QString());
        hidden->AddColumn(QStringLiteral("hide"));
        hidden->AddColumn(QString());
        TableView *second = TblAdd(fx, hidden);
        delete fx.Layout(second, QSizeF(400, 300));
        second->SetSpacing(1);
        for (int i = 0; i < 3; ++i)
            second->GetColumnViews().at(i)->SetSize(QSizeF(widths[i], 0));
        // A hidden column gives up its width and a gap with it: 50 + 1 + 70. The 60 set on it
        // above must not count.
        QCOMPARE(second->GetColumnWidth(0, 3), 121.0f);
        // The border before column 2 falls right after column 0, as nothing visible lies between
        // the two.
        QCOMPARE(second->GetVertBorderPosition(2), 51.5f);
        QCOMPARE(second->GetVisibleColCount(0, 3), quint16(2));
    }

    void missingColumnNodesGetColumnViews()
    {
        TblFixture fx;
        TableNode *table = TblMake(&fx.doc, 2, 3);
        // The cells need three columns and the table declares one, so the layout must supply the
        // other two, with the same tag.
        table->AddColumn(QString());
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(400, 300));
        QCOMPARE(view->GetColumnViews().size(), 3);
        for (const IView *column : view->GetColumnViews()) {
            QCOMPARE(column->GetTag(), QStringLiteral("col"));
            QCOMPARE(column->GetSize().width(), 20.0); // "r1cN", four characters
        }
        QCOMPARE(view->GetBodyPart()->GetChilds().size(), 2);
        QVERIFY(dynamic_cast<RowView *>(view->GetBodyPart()->GetChilds().first()));
        QVERIFY(dynamic_cast<CellView *>(view->GetBodyPart()->GetChilds().first()->GetChilds().first()));
    }

    void cellIsPlacedByItsAlignment_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QPointF>("pos");
        // The 40-point column leaves a 30-point cell 10 points of play, but left and right are
        // only 19 - 11 = 8 apart, less by the spacing of 2. The centred case is not the midpoint
        // of the other two (14.5, not 15), so each row needs figures of its own.
        QTest::newRow("top left") << "text-align: left; vertical-align: top" << QPointF(11, 4);
        QTest::newRow("middle right") << "text-align: right; vertical-align: middle" << QPointF(19, 8);
        QTest::newRow("bottom center") << "text-align: center; vertical-align: bottom" << QPointF(14.5, 13);
    }

    void cellIsPlacedByItsAlignment()
    {
        QFETCH(QString, rules);
        QFETCH(QPointF, pos);
        TblFixture fx;
        // A 2pt table border makes the spacing 2; the first column puts
        // the second one's content at x = 10.
        fx.sheet.Parse(QStringLiteral(".t { border-left-style: solid; border-left-width: 2pt }"
                                      ".narrow { width: 6pt } .wide { width: 40pt }"
                                      ".row { padding-top: 1pt; height: 21pt }"
                                      ".c { width: 30pt; height: 10pt; %1 }")
                           .arg(rules));
        TableNode *table = new TableNode(QStringLiteral("t"));
        fx.doc.AddChild(table);
        table->AddColumn(QStringLiteral("narrow"));
        table->AddColumn(QStringLiteral("wide"));
        TableRowNode *row = table->AddRow(QStringLiteral("row"));
        row->AddCell(QString(), QString(), 1);
        row->AddCell(QStringLiteral("x"), QStringLiteral("c"), 1);
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(400, 300));
        QCOMPARE(view->GetSpacing(), 2.0f);
        // 2 + 6 + 2: the gap before the first column, its width and the gap after it.
        QCOMPARE(view->GetColumnPosition(1), 10.0f);
        QCOMPARE(view->GetColumnWidth(1, 1), 40.0f);
        const IView *cell = view->GetBodyPart()->GetChilds().first()->GetChilds().at(1);
        // The cell keeps the size its rules give and is not stretched to the column, or there
        // would be nothing to align.
        QCOMPARE(cell->GetSize(), QSizeF(30, 10));
        QCOMPARE(cell->GetPos(), pos);
    }

    void tableWidthRules_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("cellChars");
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("outerWidth");
        QTest::addColumn<bool>("scaled");
        // Two columns of one unbreakable word each; a 1pt border makes the
        // spacing 1, so three gaps widen the table.
        QTest::newRow("width expands") << "width: 400pt" << 30 << 500.0 << 400.0 << true;
        // Words of 40 characters are 200 points wide, so the table needs 200 + 200 + 3 = 403.
        // max-width shrinks that to 300; in the next case no rule asks for shrinking, so the table
        // sticks out of the 300 points available at a scale of 1. The case above needs 303 and
        // grows to 400.
        QTest::newRow("max-width scales") << "max-width: 300pt" << 40 << 500.0 << 300.0 << true;
        QTest::newRow("neither overflows") << "" << 40 << 300.0 << 403.0 << false;
    }

    void tableWidthRules()
    {
        QFETCH(QString, rules);
        QFETCH(int, cellChars);
        QFETCH(double, available);
        QFETCH(double, outerWidth);
        QFETCH(bool, scaled);
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".t { border-top-style: solid; border-top-width: 1pt; %1 }").arg(rules));
        TableNode *table = new TableNode(QStringLiteral("t"));
        fx.doc.AddChild(table);
        TableRowNode *row = table->AddRow();
        row->AddCell(QString(cellChars, QLatin1Char('a')));
        row->AddCell(QString(cellChars, QLatin1Char('b')));
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(available, 300));
        QVERIFY(qAbs(view->GetSize().width() - outerWidth) < 0.01);
        QCOMPARE(view->GetScaling() != 1.0f, scaled);
    }

    void percentageColumnTakesItsShareOfTheAvailableWidth()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".quarter { width: 25% } .flex { flexible-width: always }"));
        TableNode *table = TblMake(&fx.doc, 1, 2);
        table->AddColumn(QStringLiteral("quarter"));
        table->AddColumn(QStringLiteral("flex"));
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(400, 300));
        // A quarter of the available 400, whatever the 20 points of the text.
        QCOMPARE(view->GetColumnViews().at(0)->GetSize().width(), 100.0);
        // Only the flag is checked: the rule has to arrive at the segment of its column.
        QVERIFY(view->GetColumnLayout()->GetSegment(1).flexible);
    }

    void tablesSharingALayoutGetEqualWidths()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".shared { layout-sym: accounts }"));
        TableNode *narrow = new TableNode(QStringLiteral("shared"));
        fx.doc.AddChild(narrow);
        // The narrow table comes first and its text takes only 10 points, yet it must end up with
        // the 50 of the table after it. Its final width can therefore not be settled before the
        // wide table has been measured.
        narrow->AddRow()->AddCell(QStringLiteral("ab"));
        TableNode *wide = new TableNode(QStringLiteral("shared"));
        fx.doc.AddChild(wide);
        wide->AddRow()->AddCell(QStringLiteral("abcdefghij"));
        TableNode *alone = new TableNode;
        fx.doc.AddChild(alone);
        alone->AddRow()->AddCell(QStringLiteral("ab"));
        DocView doc(&fx.doc, &fx.sheet);
        doc.Layout(fx.device, fx.context, QSizeF(400, 300), 0);
        const QList<TableView *> tables = TblPageViews(doc);
        QCOMPARE(tables.size(), 3);
        QCOMPARE(tables.at(0)->GetColumnViews().first()->GetSize().width(), 50.0);
        QCOMPARE(tables.at(1)->GetColumnViews().first()->GetSize().width(), 50.0);
        QCOMPARE(tables.at(2)->GetColumnViews().first()->GetSize().width(), 10.0);
        // The same object, not just equal widths: tables naming one layout-sym share a column
        // layout.
        QCOMPARE(tables.at(0)->GetColumnLayout(), tables.at(1)->GetColumnLayout());
    }

    void bodyRowsAreSplitAcrossPages_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("perPage");
        QTest::newRow("plain") << "" << 25 << QList<int>{10, 10, 5};
        // The view stays whole even though 25 rows take 250 points of a 100-point page.
        QTest::newRow("avoid inside") << ".t { page-break-inside: avoid }" << 25 << QList<int>{25};
        QTest::newRow("break before row 5") << ".r5 { page-break-before: always }" << 12 << QList<int>{4, 8};
        // A break before the very first row must not leave an empty view ahead of it.
        QTest::newRow("break before first row") << ".r1 { page-break-before: always }" << 5 << QList<int>{5};
        QTest::newRow("break after row 3") << ".r3 { page-break-after: always }" << 12 << QList<int>{3, 9};
        // A is the fifth row of its view and B does not fit: both move.
        QTest::newRow("keep group moves") << ".r5 { page-break-after: avoid } .r6 { height: 60pt }" << 8
                                          << QList<int>{4, 4};
        // A is the third row: only B moves.
        QTest::newRow("keep group stays") << ".r3 { page-break-after: avoid } .r4 { height: 80pt }" << 6
                                          << QList<int>{3, 3};
    }

    // In the first keep-group case 50 + 60 points exceed 100, so the break falls before row 5 and
    // page 2 takes 10 + 60 + 10 + 10 = 90. In the second, 30 + 80 is too much as well, but only
    // row 4 moves, and page 2 is filled to exactly 100.
    void bodyRowsAreSplitAcrossPages()
    {
        QFETCH(QString, rules);
        QFETCH(int, rows);
        QFETCH(QList<int>, perPage);
        TblFixture fx;
        fx.sheet.Parse(rules);
        TableNode *table = new TableNode(QStringLiteral("t"));
        fx.doc.AddChild(table);
        for (int r = 1; r <= rows; ++r)
            table->AddRow(QStringLiteral("r%1").arg(r))->AddCell(QStringLiteral("row%1").arg(r));
        DocView doc(&fx.doc, &fx.sheet);
        doc.Layout(fx.device, fx.context, TBL_PAGE, 0);
        QVERIFY(doc.IsLayoutDone());
        const QList<TableView *> tables = TblPageViews(doc);
        QList<int> counts;
        QStringList names;
        for (TableView *table : tables) {
            counts << table->GetBodyPart()->GetChilds().size();
            names << TblRowNames(table);
        }
        QCOMPARE(counts, perPage);
        // There is one table view to a page, so a stray page without a table fails here even when
        // the row counts are right.
        QCOMPARE(doc.TotalPages(), perPage.size());
        // Every row shows once, in order.
        QCOMPARE(names.size(), rows);
        for (int r = 0; r < rows; ++r)
            QCOMPARE(names.at(r), QStringLiteral("row%1").arg(r + 1));
    }

    void orphansArePlacedWithoutAFitTest()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".t { orphans: 3 }"));
        TableNode *table = new TableNode(QStringLiteral("t"));
        fx.doc.AddChild(table);
        for (int r = 1; r <= 12; ++r)
            table->AddRow()->AddCell(QStringLiteral("row%1").arg(r));
        TableView *view = TblAdd(fx, table);
        // Room for two rows only: the first three go in anyway.
        IView *rest = fx.Layout(view, QSizeF(200, 25));
        QCOMPARE(view->GetBodyPart()->GetChilds().size(), 3);
        QVERIFY(rest);
        delete rest;
    }

    void continuationsRepeatCaptionHeaderAndFooter()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral("thead:following-view { color: red }"));
        TableNode *table = TblMake(&fx.doc, 20, 2);
        table->SetCaption(new ParagraphNode(QStringLiteral("Accounts")));
        table->AddHeaderRow(QString())->AddCell(QStringLiteral("Head"));
        table->AddFooterRow(QString())->AddCell(QStringLiteral("Foot"));
        DocView doc(&fx.doc, &fx.sheet);
        doc.Layout(fx.device, fx.context, TBL_PAGE, 0);
        const QList<TableView *> tables = TblPageViews(doc);
        // Caption, header and footer take 3 of 10 lines: 7 rows a page.
        QCOMPARE(tables.size(), 3);
        int rows = 0;
        for (int i = 0; i < tables.size(); ++i) {
            TableView *t = tables.at(i);
            QVERIFY(t->GetCaptionView());
            QCOMPARE(t->GetCaptionView()->GetSize().height(), 10.0);
            QCOMPARE(t->GetHeaderPart()->GetChilds().size(), 1);
            QCOMPARE(t->GetFooterPart()->GetChilds().size(), 1);
            const bool following = i > 0;
            QCOMPARE(t->GetHeaderPart()->GetPseudoClasses().contains(IView::PSEUDO_FOLLOWING_VIEW), following);
            QCOMPARE(t->GetFooterPart()->GetPseudoClasses().contains(IView::PSEUDO_FOLLOWING_VIEW), following);
            QCOMPARE(t->GetCaptionView()->GetPseudoClasses().contains(IView::PSEUDO_FOLLOWING_VIEW), following);
            // Only the view that starts the table is the master; the continuations made from it
            // are not.
            QCOMPARE(t->IsMaster(), !following);
            rows += t->GetBodyPart()->GetChilds().size();
        }
        QCOMPARE(tables.first()->GetBodyPart()->GetChilds().size(), 7);
        // 7 + 7 + 6 rows: the repeated parts take room on each page, and no body row is lost to
        // them.
        QCOMPARE(rows, 20);
        // The continuation's header matches rules of its own.
        const ICssStyle *firstHead = tables.at(0)->GetHeaderPart()->GetStyle();
        const ICssStyle *laterHead = tables.at(1)->GetHeaderPart()->GetStyle();
        // Styles are compared by address. The header on page 2 has the following-view pseudo
        // class, which the red rule asks for, so it can't share the first header's style.
        QVERIFY(firstHead != laterHead);
        // Drawing shows the header text on every page.
        for (int p = 1; p <= doc.TotalPages(); ++p) {
            // Cleared for each page, so a header drawn on page 1 can't stand in for one absent on
            // page 2.
            fx.device.ClearRecords();
            doc.Draw(fx.device, p);
            QStringList texts;
            for (const auto &text : fx.device.texts)
                texts << text.text;
            QVERIFY2(texts.contains(QStringLiteral("Head")) && texts.contains(QStringLiteral("Foot"))
                         && texts.contains(QStringLiteral("Accounts")),
                     qPrintable(texts.join(QLatin1Char(','))));
        }
    }

    void cellTallerThanItsRowIsCutSilently()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".fixed { height: 30pt }"));
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        TableCellNode *cell = table->AddRow(QStringLiteral("fixed"))->AddCell();
        for (int i = 0; i < 8; ++i)
            cell->AddParagraph(QStringLiteral("line %1").arg(i));
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(200, 300));
        // A repeated layout of the same view must not let the row grow to the 80 points its eight
        // lines need.
        delete fx.Layout(view, QSizeF(200, 300));
        IView *row = view->GetBodyPart()->GetChilds().first();
        QCOMPARE(row->GetSize().height(), 30.0);
        QVERIFY(row->GetChilds().first()->GetSize().height() <= 30.0);
        // The cut leaves no message in the context, so a caller that collects messages learns
        // nothing of it.
        QVERIFY(fx.context.GetMessages().isEmpty());
    }

    void breakQueriesAnswerFromTheRows()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".first { page-break-before: always } .own { page-break-after: avoid }"));
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        table->AddRow(QStringLiteral("first"))->AddCell(QStringLiteral("a"));
        TableView *view = TblAdd(fx, table);
        QVERIFY(view->PageBreakBefore().Auto()); // nothing placed yet
        delete fx.Layout(view, QSizeF(200, 300));
        // The table answers with its first row's rule, so a break before that row counts as a
        // break before the whole table.
        QVERIFY(view->PageBreakBefore().Always());
        QVERIFY(view->PageBreakAfter().Auto());
        TableNode *own = TblMake(&fx.doc, 1, 1, QStringLiteral("own"));
        TableView *second = TblAdd(fx, own);
        delete fx.Layout(second, QSizeF(200, 300));
        QVERIFY(second->PageBreakAfter().Never());
    }

    void spacingIsTheThickestBorder_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<float>("spacing");
        QTest::newRow("none") << "" << 0.0f;
        QTest::newRow("table, dotted cells, double bottom")
            << ".t { border-top-style: solid; border-top-width: 1pt }"
               "td { border-left-style: dotted; border-left-width: 0.25pt }"
               ".d { border-bottom-style: double; border-bottom-width: 1pt }"
            << 3.0f;
        QTest::newRow("column") << ".c { border-right-style: solid; border-right-width: 2pt }" << 2.0f;
        QTest::newRow("hidden column ignored")
            << ".c { display: none; border-right-style: solid; border-right-width: 2pt }" << 0.0f;
    }

    void spacingIsTheThickestBorder()
    {
        QFETCH(QString, rules);
        QFETCH(float, spacing);
        TblFixture fx;
        fx.sheet.Parse(rules);
        TableNode *table = TblMake(&fx.doc, 3, 2, QStringLiteral("t"));
        table->AddColumn(QStringLiteral("c"));
        table->AddRow()->AddCell(QStringLiteral("x"), QStringLiteral("d"), 1);
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(400, 300));
        delete fx.Layout(view, QSizeF(400, 300));
        // The spacing has to hold the thickest border of the table. A double border of 1 point
        // counts three times, hence 3, while the borders of a hidden column count for nothing.
        QCOMPARE(view->GetSpacing(), spacing);
        if (QByteArray(QTest::currentDataTag()) == "none") {
            QVERIFY(view->GetBorderGrid().GetLines().isEmpty());
            // Rows packed without gaps: four 10-point rows.
            QCOMPARE(view->GetSize().height(), 40.0);
        }
    }

    void touchingBordersCollapseToTheHeavier_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("lines");
        QTest::addColumn<float>("middleWidth"); // -1: no line between the cells
        QTest::newRow("heavier wins") << ".a { border-right: 1pt solid black }"
                                         ".b { border-left: 0.5pt solid black }"
                                      << 1 << 1.0f;
        QTest::newRow("equal: the first met stays")
            << ".a { border-right-style: solid; border-right-width: 1pt; border-right-color: red }"
               ".b { border-left-style: solid; border-left-width: 1pt; border-left-color: blue }"
            << 1 << 1.0f;
        // A hidden border beats even a solid one on the other side of the gap, leaving no line at
        // all.
        QTest::newRow("hidden wins") << ".a { border-right: 1pt solid black }"
                                        ".b { border-left-style: hidden }"
                                     << 0 << -1.0f;
        // The only line is at the table's right edge, so the gap between the cells must stay
        // empty.
        QTest::newRow("right side only") << ".b { border-right: 1pt solid black }" << 1
                                         << -1.0f;
    }

    void touchingBordersCollapseToTheHeavier()
    {
        QFETCH(QString, rules);
        QFETCH(int, lines);
        QFETCH(float, middleWidth);
        TblFixture fx;
        fx.sheet.Parse(rules);
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        TableRowNode *row = table->AddRow();
        row->AddCell(QStringLiteral("left"), QStringLiteral("a"), 1);
        row->AddCell(QStringLiteral("right"), QStringLiteral("b"), 1);
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(400, 300));
        delete fx.Layout(view, QSizeF(400, 300));
        const QVector<CssViewBorderGrid::BorderLine> &grid = view->GetBorderGrid().GetLines();
        QCOMPARE(grid.size(), lines);
        const float middle = view->GetVertBorderPosition(1);
        bool found = false;
        for (const auto &line : grid) {
            QCOMPARE(line.GetStart().x(), line.GetEnd().x()); // all vertical here
            // qFuzzyCompare is unfit for zero, but the middle line lies beyond the first column
            // and so well above it.
            if (qFuzzyCompare(float(line.GetStart().x()), middle)) {
                found = true;
                // In the cases with -1 this fails at once if there is a line in the middle, since
                // no width is negative.
                QCOMPARE(line.GetBorder().GetBorderWidth(), middleWidth);
                // Both borders are 1 point solid, so weight does not decide; the left cell's is
                // met first and its red stays.
                if (rules.contains(QLatin1String("red")))
                    QCOMPARE(line.GetBorder().GetColor(), QColor(Qt::red));
            }
        }
        QCOMPARE(found, middleWidth >= 0);
        if (rules.startsWith(QLatin1String(".b { border-right")))
            QCOMPARE(float(grid.first().GetStart().x()), view->GetVertBorderPosition(2));
    }

    void gridOfSpansRowBordersAndOrder()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral("td { border: 0.25pt dotted black }"
                                      ".line { border-bottom: 1pt solid black }"));
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        TableRowNode *first = table->AddRow(QStringLiteral("line"));
        first->AddCell(QStringLiteral("a"));
        first->AddCell(QStringLiteral("b"));
        first->AddCell(QStringLiteral("c"));
        TableRowNode *second = table->AddRow();
        second->AddCell(QStringLiteral("spanning"), QString(), 2);
        second->AddCell(QStringLiteral("d"));
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(400, 300));
        delete fx.Layout(view, QSizeF(400, 300));
        const float s = view->GetSpacing();
        QCOMPARE(s, 1.0f); // the row's solid bottom
        const QVector<CssViewBorderGrid::BorderLine> &grid = view->GetBorderGrid().GetLines();
        // The first horizontal line lies half a spacing down, the next one a spacing and a row
        // height further. This is the line between the two rows.
        const float rowTop = s / 2 + s + float(view->GetBodyPart()->GetChilds().first()->GetSize().height());
        // The line between columns 0 and 1, which the second row's spanning cell covers.
        const float inner = view->GetVertBorderPosition(1);
        int solidAboveSecond = 0;
        bool heavySeen = false;
        for (const auto &line : grid) {
            const bool horizontal = line.GetStart().y() == line.GetEnd().y();
            const bool solid = line.GetBorder().GetStyleText() == QLatin1String("solid");
            // Lightest first: no dotted line after a solid one.
            QVERIFY(!(heavySeen && !solid));
            // The flag stays set once a solid line was seen, so one dotted line behind it in the
            // list is enough to fail.
            heavySeen = heavySeen || solid;
            if (horizontal && qFuzzyCompare(float(line.GetStart().y()), rowTop)) {
                QVERIFY(solid); // the row's bottom beats the cells' dotted tops
                ++solidAboveSecond;
            }
            // No vertical line inside the span of the second row.
            if (!horizontal && line.GetStart().y() >= rowTop - 0.01)
                QVERIFY(!qFuzzyCompare(float(line.GetStart().x()), inner));
        }
        QCOMPARE(solidAboveSecond, 3); // one segment per column, two above the span
    }

    void gridLinesLandOnThePixels()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".t { margin-left: 10pt; margin-top: 10pt } .c { width: 40pt }"
                                      "td { height: 20pt; border: 2pt solid black }"));
        TableNode *table = new TableNode(QStringLiteral("t"));
        fx.doc.AddChild(table);
        table->AddColumn(QStringLiteral("c"));
        table->AddColumn(QStringLiteral("c"));
        TableRowNode *row = table->AddRow();
        row->AddCell(QString());
        row->AddCell(QString());
        // 72 dpi: one pixel per point.
        QImage image(150, 80, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        // A new QImage has undefined pixels, which could pass for dark ones.
        image.fill(Qt::white);
        // A real paint device in place of the recording one, since only painted pixels show where
        // the lines end up. Layout is called on the view itself below, so that this device can be
        // passed.
        QtDevice device(&image);
        TableView *view = TblAdd(fx, table);
        delete view->Layout(device, fx.context, QSizeF(150, 80), fx.hints, 0);
        delete view->Layout(device, fx.context, QSizeF(150, 80), fx.hints, 0);
        QCOMPARE(view->GetSpacing(), 2.0f);
        device.StartDrawing(&image);
        view->Draw(device);
        device.EndDrawing();
        // Lines at x = 10 + 1, 10 + 1 + 40 + 2, 10 + 1 + 2 * 42; y = 10 + 1 and 10 + 1 + 22.
        auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // y = 20 lies between the horizontal lines at 11 and 33, so only a vertical line can be
        // dark there. Four pixels further right is outside a 2-pixel line.
        for (int x : {11, 53, 95}) {
            QVERIFY2(dark(x, 20), qPrintable(QString::number(x)));
            QVERIFY2(!dark(x + 4, 20), qPrintable(QString::number(x)));
        }
        for (int y : {11, 33}) {
            QVERIFY2(dark(30, y), qPrintable(QString::number(y)));
            QVERIFY2(!dark(30, y + 4), qPrintable(QString::number(y)));
        }
    }

    void layoutAlwaysEnds_data()
    {
        QTest::addColumn<QString>("rules");
        // Each case makes one part taller or wider than the 200 x 100 page, so it can never fit. A
        // layout that kept waiting for room would not return, and the test would hang instead of
        // failing.
        QTest::newRow("tall row") << ".r3 { height: 300pt }";
        QTest::newRow("tall header") << "thead tr { height: 150pt }";
        QTest::newRow("tall caption") << "caption { height: 150pt }";
        QTest::newRow("wide table") << "td { width: 500pt }";
        QTest::newRow("tall page header") << "phead { height: 150pt }";
    }

    void layoutAlwaysEnds()
    {
        QFETCH(QString, rules);
        TblFixture fx;
        fx.sheet.Parse(rules);
        fx.doc.AddHeaderChild(new ParagraphNode(QStringLiteral("page head")));
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        table->SetCaption(new ParagraphNode(QStringLiteral("caption")));
        table->AddHeaderRow(QString())->AddCell(QStringLiteral("head"));
        for (int r = 1; r <= 30; ++r)
            table->AddRow(QStringLiteral("r%1").arg(r))->AddCell(QStringLiteral("row%1").arg(r));
        // An image taller than the page, in a cell and after the table.
        fx.device.AddImage(QStringLiteral("tall.png"), QSizeF(50, 300));
        // Index 6 is row 7. It gets a second cell with a 300-point image, while the other rows
        // keep one cell.
        TableCellNode *imageCell = static_cast<TableRowNode *>(table->GetBody()->GetChilds().at(6))->AddCell();
        imageCell->AddChild(new ImageNode(QStringLiteral("tall.png")));
        // The same image again as a block of its own after the table, so content outside tables
        // faces too little room as well.
        fx.doc.AddChild(new ImageNode(QStringLiteral("tall.png")));
        DocView doc(&fx.doc, &fx.sheet);
        doc.Layout(fx.device, fx.context, TBL_PAGE, 0);
        QVERIFY(doc.IsLayoutDone());
        // At least one row a page, and the image after the table.
        QVERIFY(doc.TotalPages() <= 32);
        int rows = 0;
        for (TableView *t : TblPageViews(doc)) {
            QVERIFY(!t->GetBodyPart()->GetChilds().isEmpty()); // the first row of a page is always placed
            rows += t->GetBodyPart()->GetChilds().size();
        }
        QCOMPARE(rows, 30);
    }

    void measuringPassPlacesEverythingThenRowsAreSplit()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral("td { border-bottom: 1pt solid black } .r4 { page-break-before: always }"));
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        for (int r = 1; r <= 12; ++r)
            table->AddRow(QStringLiteral("r%1").arg(r))->AddCell(QStringLiteral("row%1").arg(r));
        TableView *view = TblAdd(fx, table);
        // NO_PAGE_BREAK places all 12 rows, whatever the height of 50 and the break before row 4,
        // so no rest comes back. This pass makes no border lines.
        QVERIFY(!fx.Layout(view, QSizeF(200, 50), IView::NO_PAGE_BREAK));
        QCOMPARE(view->GetBodyPart()->GetChilds().size(), 12);
        QVERIFY(view->GetBorderGrid().GetLines().isEmpty());
        // The same view again, this time with breaks: the 12 rows placed by the first pass have to
        // come down to three.
        IView *rest = fx.Layout(view, QSizeF(200, 100));
        QCOMPARE(TblRowNames(view), QStringList({QStringLiteral("row1"), QStringLiteral("row2"), QStringLiteral("row3")}));
        QVERIFY(!view->GetBorderGrid().GetLines().isEmpty());
        QVERIFY(rest);
        TableView *next = static_cast<TableView *>(rest);
        QVERIFY(!next->IsMaster());
        QCOMPARE(next->GetRowsHolder(), view->GetRowsHolder());
        // Compared by address: both views hand out one list, so a column width set through one is
        // seen by the other.
        QCOMPARE(&next->GetColumnViews(), &view->GetColumnViews());
        delete fx.Layout(next, QSizeF(200, 46));
        // The top gap, the gap after the (empty) header and four rows of
        // 10 with their gaps fill 46 points.
        QCOMPARE(next->GetBodyPart()->GetChilds().size(), 4);
        QCOMPARE(TblRowNames(next).first(), QStringLiteral("row4"));
        delete next;
    }

    void zeroSpansHiddenColumnsAndOddNodes()
    {
        TblFixture fx;
        fx.sheet.Parse(QStringLiteral(".hide { display: none } .bg { background-color: red }"));
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        table->AddColumn(QStringLiteral("hide"));
        TableRowNode *row = table->AddRow();
        row->AddCell(QStringLiteral("hidden"), QStringLiteral("bg"), 1);
        // A span of 0 takes up no column, so "shown" lands in column 1, right after the hidden
        // one.
        row->AddCell(QStringLiteral("none"), QString(), 0);
        row->AddCell(QStringLiteral("shown"));
        TableView *view = TblAdd(fx, table);
        delete fx.Layout(view, QSizeF(200, 100));
        const QList<IView *> &cells = view->GetBodyPart()->GetChilds().first()->GetChilds();
        // Column 0 is hidden: its cell and the zero-span cell are not laid
        // out; the next cell starts in column 1.
        QCOMPARE(view->GetColumnViews().first()->GetSize().width(), 0.0);
        // A negative width is what QSizeF has by default, so it marks a cell that got no size.
        QVERIFY(cells.at(0)->GetSize().width() < 0);
        QVERIFY(cells.at(1)->GetSize().width() < 0);
        QCOMPARE(cells.at(2)->GetSize().width(), 25.0);
        QCOMPARE(cells.at(2)->GetPos().x(), double(view->GetColumnPosition(1)));
        fx.device.ClearRecords();
        view->Draw(fx.device);
        QVERIFY(fx.device.fills.isEmpty()); // no background for the hidden cell

        // A table without rows or columns, and a "table" that is no table node.
        TableNode *emptyNode = new TableNode;
        fx.doc.AddChild(emptyNode);
        TableView *empty = TblAdd(fx, emptyNode);
        QVERIFY(!fx.Layout(empty, QSizeF(200, 100)));
        QCOMPARE(empty->GetColumnCount(), quint16(0));
        QCOMPARE(empty->GetSize().width(), 0.0);
        // The tag alone gets this node a TableView, but it is no TableNode with header, body and
        // columns. Its parts stay null, and both layout and drawing have to get along without
        // them.
        VirtualNode *odd = new VirtualNode(QStringLiteral("table"));
        odd->AddChild(new ParagraphNode(QStringLiteral("text")));
        fx.doc.AddChild(odd);
        TableView *oddView = TblAdd(fx, odd);
        QVERIFY(!fx.Layout(oddView, QSizeF(200, 100)));
        QVERIFY(!oddView->GetBodyPart() && !oddView->GetHeaderPart() && oddView->GetColumnViews().isEmpty());
        oddView->Draw(fx.device);
    }

    void cancelAtEveryPointEnds()
    {
        // How often an uncancelled run asks.
        auto build = [](TblFixture &fx) {
            TableNode *table = TblMake(&fx.doc, 25, 2);
            table->SetCaption(new ParagraphNode(QStringLiteral("caption")));
            table->AddHeaderRow(QString())->AddCell(QStringLiteral("head"));
            table->AddFooterRow(QString())->AddCell(QStringLiteral("foot"));
        };
        int questions = 0;
        {
            TblFixture fx;
            build(fx);
            DocView doc(&fx.doc, &fx.sheet);
            TblCancelAt never(0);
            doc.Layout(fx.device, never, TBL_PAGE, 0);
            questions = never.asked;
            QVERIFY(doc.TotalPages() > 3);
        }
        // Guards the loop below: if the layout hardly asked, the test would pass without trying
        // much.
        QVERIFY(questions > 50);
        for (int n = 1; n <= questions; ++n) {
            // Everything is built anew for each n, so no state of a cancelled run helps or harms
            // the next.
            TblFixture fx;
            build(fx);
            DocView doc(&fx.doc, &fx.sheet);
            TblCancelAt context(n);
            doc.Layout(fx.device, context, TBL_PAGE, 0);
            // 25 rows at 7 a page make 4 pages uncancelled. A stop may change the number, but it
            // must leave at least one page and not run away.
            QVERIFY(doc.TotalPages() >= 1 && doc.TotalPages() <= 6);
            // Whatever was laid out can be drawn.
            for (int p = 1; p <= doc.TotalPages(); ++p)
                doc.Draw(fx.device, p);
            // A half-finished page must not restore the device's state more often than it saved
            // it.
            QCOMPARE(fx.device.unbalancedRestores, 0);
        }
    }

    void progressCountsAndResets()
    {
        LayoutContext context;
        QList<int> sent;
        QObject::connect(&context, &LayoutContext::LayoutProgressChanged, &context, [&sent](int p) { sent << p; });
        context.SetLayoutStepPos(3);
        // With no maximum set yet, a position of 3 reads as the full 1000.
        QCOMPARE(context.GetLayoutStepPos(), 1000);
        context.SetLayoutMaxSteps(2000);
        context.SetLayoutStepPos(1);
        // The scale runs to 1000: step 1 of 2000 is half a unit and reads 1, not 0.
        QCOMPARE(context.GetLayoutStepPos(), 1);
        // With this on, a step raises the maximum along with the position: 2000 to 2001 and 1 to
        // 2.
        context.SetIncrementMaxWithPos(true);
        context.IncrLayoutStep();
        QCOMPARE(context.GetMaxSteps(), 2001);
        QCOMPARE(context.GetStepPosition(), 2);
        context.Reset();
        // Reset also sends the signal, so a listener's display goes back to 0.
        QCOMPARE(sent.last(), 0);
        QCOMPARE(context.GetMaxSteps(), 0);
        // Shared column layouts: made once per name, with the first length.
        SegmentConstraintLayout *a = context.GetTableColLayout(QStringLiteral("x"), 100);
        QCOMPARE(context.GetTableColLayout(QStringLiteral("x"), 300), a);
        QVERIFY(context.GetTableColLayout(QStringLiteral("y"), 300) != a);
    }
};

} // namespace zt_tableview

using zt_tableview::TestTableView;

ZEL_TEST(TestTableView)
#include "tst_tableview.moc"
