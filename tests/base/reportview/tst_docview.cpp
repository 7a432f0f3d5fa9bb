/*
 * Builds small report documents, lays them out into numbered pages with DocView and checks the
 * pages' count, numbers, classes, contents and drawing. Each test makes a fresh fixture, fills its
 * document, runs Layout and then reads the pages, or draws them and looks at the texts the device
 * noted. Expected figures rest on the device's fixed type: 5 points a character and 10 points a
 * line. Two contexts derived from LayoutContext hold a reference to the view, so they can watch or
 * stop its layout from inside.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/fixedpitchdevice.h"

#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportview/docview.h"
#include "base/reportview/pageview.h"
#include "base/reportview/textview.h"

namespace zt_docview {

using namespace Report;
using ZelTest::FixedPitchDevice;
using ZelTest::ReportLayoutFixture;

// Pages of 200 x 100 points hold ten 10-point lines.
const QSizeF PAGE(200, 100);

// Counting starts at 1, so a test can tell from a text which line it is. The new nodes are handed
// to the parent and not deleted here.
void AddLines(INode *parent, int n, const QString &prefix = QStringLiteral("line"))
{
    for (int i = 1; i <= n; ++i) {
        ParagraphNode *p = new ParagraphNode(QStringLiteral("%1 %2").arg(prefix).arg(i));
        parent->AddChild(p);
    }
}

// Pages are asked for by position, from 1 up to and including TotalPages(). The strings are the
// printed numbers, which differ from the position when a prefix, a start number or a counter reset
// applies.
QStringList PageNumbers(const DocView &view)
{
    QStringList numbers;
    for (int i = 1; i <= view.TotalPages(); ++i)
        numbers << view.GetPage(i)->GetString(DocumentFields::PAGE_NR);
    return numbers;
}

// Says "cancelled" once the document view holds the given number of pages
// (inside: once that page has its number, that is while it is laid out).
class PageCountCancel : public LayoutContext
{
public:
    // The view is kept by reference: it must be made before this context and outlive it.
    PageCountCancel(const DocView &view, int pages, bool inside = false) : view(view), pages(pages), inside(inside) {}
    bool IsLayoutingCancelled() const override
    {
        // The awaited page can be asked for its number only once it exists, so the count is tested
        // first.
        if (view.TotalPages() < pages)
            return false;
        // A page without a number still shows a placeholder that begins with a brace. With pages =
        // 3 and inside set, the answer stays false while page 3 reads "{..." and turns true once
        // it reads "3".
        return !inside || !view.GetPage(pages)->GetString(DocumentFields::PAGE_NR).startsWith(QLatin1Char('{'));
    }

private:
    const DocView &view;
    int pages;
    bool inside;
};

// Notes each page the document view says it has laid out, with the pages
// the view held at that moment.
class PageRecorder : public LayoutContext
{
public:
    explicit PageRecorder(const DocView &view) : view(view) {}
    // The count is taken during the call, since after the layout every entry would show the final
    // number of pages.
    void PageLaidOut(int page) override { told << qMakePair(page, view.TotalPages()); }

    QList<QPair<int, int>> told;

private:
    const DocView &view;
};

class TestDocView : public QObject
{
    Q_OBJECT

private slots:
    void emptyDocumentGivesOnePage()
    {
        ReportLayoutFixture fx;
        fx.doc.AddHeaderChild(new ParagraphNode(QStringLiteral("head")));
        DocView view(&fx.doc, &fx.sheet);
        view.SetStartNumbering(5);
        view.Layout(fx.device, fx.context, PAGE, 0);
        QCOMPARE(view.TotalPages(), 1);
        QVERIFY(view.IsLayoutDone());
        QCOMPARE(PageNumbers(view), QStringList{QStringLiteral("5")});
        // The total is the number of the last page, not a count: one page numbered from 5 gives
        // "5".
        QCOMPARE(view.GetPage(1)->GetString(DocumentFields::TOTAL_PAGES), QStringLiteral("5"));
        QVERIFY(view.GetPage(1)->GetHeader());
        QCOMPARE(view.GetPageSize(1), PAGE);
        QVERIFY(view.GetPage(1)->GetPseudoClasses().contains(IView::PSEUDO_FIRST_VIEW));
    }

    void pagesAreNumberedWithPrefixAndStart()
    {
        ReportLayoutFixture fx;
        // 25 lines fill pages of 10, 10 and 5, which are numbered 3, 4 and 5.
        AddLines(&fx.doc, 25);
        DocView view(&fx.doc, &fx.sheet);
        view.SetStartNumbering(3);
        view.SetPrefixNumbering(QStringLiteral("p."));
        view.Layout(fx.device, fx.context, PAGE, 0);
        QCOMPARE(PageNumbers(view), QStringList({QStringLiteral("p.3"), QStringLiteral("p.4"), QStringLiteral("p.5")}));
        // The prefix goes on the page number only, so the total is "5" and not "p.5".
        QCOMPARE(view.GetPage(3)->GetString(DocumentFields::TOTAL_PAGES), QStringLiteral("5"));
        QCOMPARE(view.GetPage(1)->GetChilds().size(), 10);
        QCOMPARE(view.GetPage(3)->GetChilds().size(), 5);
        QVERIFY(view.GetPage(2)->GetPseudoClasses().contains(IView::PSEUDO_FOLLOWING_VIEW));
        QVERIFY(!view.HasPage(0));
        QVERIFY(!view.HasPage(4));
        QCOMPARE(view.GetPageSize(0), QSizeF(0, 0));
        QCOMPARE(view.GetPageSize(4), QSizeF(0, 0));
        // Every node counted is a step; the views make more steps than that.
        QVERIFY(fx.context.GetMaxSteps() > 25);
        QCOMPARE(fx.context.GetLayoutStepPos(), 1000);
    }

    // Each page is told once, in order, as soon as its own layout is over
    // (before the next page exists), so a caller can follow or time them.
    void eachPageIsToldWhenLaidOut()
    {
        ReportLayoutFixture fx;
        AddLines(&fx.doc, 25);
        DocView view(&fx.doc, &fx.sheet);
        PageRecorder recorder(view);
        view.Layout(fx.device, recorder, PAGE, 0);
        QCOMPARE(view.TotalPages(), 3);
        // Were the pages told only at the end, the first pair would be (1, 3) instead of (1, 1).
        const QList<QPair<int, int>> expected = {qMakePair(1, 1), qMakePair(2, 2), qMakePair(3, 3)};
        QCOMPARE(recorder.told, expected);
    }

    void counterResetRestartsTheNumbering()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".restart { counter-reset: page }"));
        AddLines(&fx.doc, 15);
        // The break starts page 3 after 15 lines (10 and 5), and the reset makes its number 1. The
        // section's 5 lines and 5 of the 12 that follow fill it; the other 7 go to a page numbered
        // 2.
        SectionNode *second = new SectionNode(QStringLiteral("pagebreakbefore restart"));
        fx.doc.AddChild(second);
        AddLines(second, 5, QStringLiteral("part two"));
        AddLines(&fx.doc, 12, QStringLiteral("after"));
        DocView view(&fx.doc, &fx.sheet);
        view.Layout(fx.device, fx.context, PAGE, 0);
        QCOMPARE(PageNumbers(view), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                                 QStringLiteral("2")}));
        QCOMPARE(view.GetPage(4)->GetString(DocumentFields::TOTAL_PAGES), QStringLiteral("2"));
    }

    void totalPagesIsMeasuredFromThePreviousLayout()
    {
        ReportLayoutFixture fx;
        fx.doc.AddFooterChild(new FieldNode(DocumentFields::TOTAL_PAGES));
        AddLines(&fx.doc, 20);
        DocView view(&fx.doc, &fx.sheet);
        view.Layout(fx.device, fx.context, PAGE, 0);
        QCOMPARE(view.TotalPages(), 3); // 9 lines above the footer per page
        const IView *field = view.GetPage(1)->GetFooter()->GetChilds().first();
        // The first layout can't know the total yet, so it measures the field by its 13-character
        // placeholder. The box keeps that width even though the final value is drawn in it.
        QCOMPARE(field->GetSize().width(), 13 * 5.0); // "{total-pages}"
        view.GetPage(1)->GetFooter()->Draw(fx.device);
        QCOMPARE(fx.device.texts.last().text, QStringLiteral("3")); // drawn with the final value
        view.Layout(fx.device, fx.context, PAGE, 0);
        QCOMPARE(view.TotalPages(), 3);
        // The field is looked up again after the new layout instead of reusing the old pointer.
        // This time the total of the previous run is known, and one digit measures 5 points.
        field = view.GetPage(1)->GetFooter()->GetChilds().first();
        QCOMPARE(field->GetSize().width(), 5.0);
    }

    void headerBodyAndFooterAreDrawnInPlace()
    {
        ReportLayoutFixture fx;
        fx.doc.AddHeaderChild(new ParagraphNode(QStringLiteral("H")));
        fx.doc.AddFooterChild(new ParagraphNode(QStringLiteral("F")));
        AddLines(&fx.doc, 12);
        DocView view(&fx.doc, &fx.sheet);
        view.Layout(fx.device, fx.context, PAGE, 0);
        QCOMPARE(view.TotalPages(), 2);
        fx.device.ClearRecords();
        view.Draw(fx.device, 1);
        QCOMPARE(fx.device.texts.size(), 10);
        QCOMPARE(fx.device.texts.first().text, QStringLiteral("H"));
        QCOMPARE(fx.device.texts.first().topLeft, QPointF(0, 0));
        QCOMPARE(fx.device.texts.at(1).text, QStringLiteral("line 1"));
        QCOMPARE(fx.device.texts.at(1).topLeft, QPointF(0, 10));
        QCOMPARE(fx.device.texts.at(8).topLeft, QPointF(0, 80));
        QCOMPARE(fx.device.texts.last().text, QStringLiteral("F"));
        QCOMPARE(fx.device.texts.last().topLeft, QPointF(0, 90));
        QCOMPARE(fx.device.unbalancedRestores, 0);
        fx.device.ClearRecords();
        view.Draw(fx.device, 2);
        QCOMPARE(fx.device.texts.at(1).text, QStringLiteral("line 9"));
        QCOMPARE(fx.device.texts.last().topLeft, QPointF(0, 90)); // the footer stays at the bottom
        fx.device.ClearRecords();
        view.Draw(fx.device, 3);
        QVERIFY(fx.device.texts.isEmpty());
    }

    void headerTallerThanThePageStillAdvances()
    {
        ReportLayoutFixture fx;
        // Fifteen header lines need 150 of the page's 100 points, which leaves the body no room. A
        // page takes one body line regardless; otherwise the layout would add pages without end.
        for (int i = 0; i < 15; ++i)
            fx.doc.AddHeaderChild(new ParagraphNode(QStringLiteral("header")));
        AddLines(&fx.doc, 4);
        DocView view(&fx.doc, &fx.sheet);
        view.Layout(fx.device, fx.context, PAGE, 0);
        QVERIFY(view.IsLayoutDone());
        QCOMPARE(view.TotalPages(), 4); // one line on each page
    }

    void pageClassesComeFromTheContentStillToCome()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".wide { page-classes: landscape } @page.landscape { margin-left: 20pt }"));
        // The pages hold 10, 5, 3 and 3 lines. The wide section is on page 3, but page 1 comes
        // before it and gets its class as well; page 4 comes after it and does not.
        AddLines(&fx.doc, 15);
        SectionNode *wide = new SectionNode(QStringLiteral("wide pagebreakbefore"));
        fx.doc.AddChild(wide);
        AddLines(wide, 3);
        SectionNode *after = new SectionNode(QStringLiteral("pagebreakbefore"));
        fx.doc.AddChild(after);
        AddLines(after, 3);
        DocView view(&fx.doc, &fx.sheet);
        view.Layout(fx.device, fx.context, PAGE, 0);
        QCOMPARE(view.TotalPages(), 4);
        QVERIFY(view.GetPage(1)->GetClasses().contains(QStringLiteral("landscape")));
        QVERIFY(view.GetPage(3)->GetClasses().contains(QStringLiteral("landscape")));
        QVERIFY(!view.GetPage(4)->GetClasses().contains(QStringLiteral("landscape")));
        // The "@page" rule of the class applies to those pages.
        QCOMPARE(view.GetPage(3)->GetContentRect().x(), 20.0);
        QCOMPARE(view.GetPage(4)->GetContentRect().x(), 0.0);
    }

    void pageClassesOfTableRowsStillToCome()
    {
        // Rows 15 and 35 ask for classes; a page has those of the rows from
        // its first one on, each name once. Ten rows a page.
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("td { padding: 0 } .r15 { page-classes: wide } .r35 { page-classes: narrow }"));
        TableNode *table = new TableNode;
        fx.doc.AddChild(table);
        for (int r = 1; r <= 50; ++r)
            table->AddRow(QStringLiteral("r%1").arg(r))->AddCell(QStringLiteral("row %1").arg(r));
        DocView view(&fx.doc, &fx.sheet);
        // The second run uses the same view, so classes kept from the first would show up as
        // repeated names.
        for (int run = 0; run < 2; ++run) {
            view.Layout(fx.device, fx.context, PAGE, 0);
            QCOMPARE(view.TotalPages(), 5);
            const QStringList both{QStringLiteral("wide"), QStringLiteral("narrow")};
            QCOMPARE(view.GetPage(1)->GetClasses(), both);
            QCOMPARE(view.GetPage(2)->GetClasses(), both); // rows 11 to 20
            const QStringList narrow{QStringLiteral("narrow")};
            QCOMPARE(view.GetPage(3)->GetClasses(), narrow); // rows 21 to 30: row 35 still to come
            QCOMPARE(view.GetPage(4)->GetClasses(), narrow); // rows 31 to 40
            QCOMPARE(view.GetPage(5)->GetClasses(), QStringList());
        }
    }

    void cancelBeforeAPageLeavesItUnlaidOut()
    {
        ReportLayoutFixture fx;
        AddLines(&fx.doc, 60);
        DocView view(&fx.doc, &fx.sheet);
        // The context says stop as soon as page 4 has been added, before it gets a number. Left
        // alone, 60 lines would make 6 pages.
        PageCountCancel context(view, 4);
        view.Layout(fx.device, context, PAGE, 0);
        QCOMPARE(view.TotalPages(), 4);
        QVERIFY(!view.IsLayoutDone());
        QVERIFY(view.GetPage(4)->GetString(DocumentFields::PAGE_NR).startsWith(QLatin1Char('{')));
        // Page 4 has no number, so the total comes from page 3.
        QCOMPARE(view.GetPage(3)->GetString(DocumentFields::TOTAL_PAGES), QStringLiteral("3"));
    }

    void cancelSeenInAPageEndsAfterIt()
    {
        ReportLayoutFixture fx;
        AddLines(&fx.doc, 60);
        DocView view(&fx.doc, &fx.sheet);
        PageCountCancel context(view, 3, true); // page 3's flow sees it
        view.Layout(fx.device, context, PAGE, 0);
        QCOMPARE(view.TotalPages(), 3);
        QVERIFY(view.IsLayoutDone());
        QVERIFY(view.GetPage(3)->GetChilds().isEmpty());
    }

    void cancelFromTheProgressSignal()
    {
        ReportLayoutFixture fx;
        AddLines(&fx.doc, 200);
        DocView view(&fx.doc, &fx.sheet);
        LayoutContext context;
        // The slot runs inside Layout, so it reads the view and cancels the context while pages
        // are still being made. The limits below are loose because the test does not fix when the
        // signal comes; a full run would make 20 pages.
        QObject::connect(&context, &LayoutContext::LayoutProgressChanged, &context, [&](int) {
            if (view.TotalPages() >= 5)
                context.CancelLayouting();
        });
        view.Layout(fx.device, context, PAGE, 0);
        QVERIFY(context.IsLayoutingCancelled());
        QVERIFY(view.TotalPages() >= 5 && view.TotalPages() < 20);
    }

    void watermarkIsDrawnFirstAcrossThePage()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".mark { width: 50pt }"));
        fx.doc.SetWatermark(new ParagraphNode(QStringLiteral("DRAFT"), QStringLiteral("mark")));
        AddLines(&fx.doc, 3);
        DocView view(&fx.doc, &fx.sheet);
        view.Layout(fx.device, fx.context, PAGE, 0);
        QVERIFY(view.GetPage(1)->GetWatermarkView());
        fx.device.ClearRecords();
        view.Draw(fx.device, 1);
        QCOMPARE(fx.device.texts.size(), 4);
        QCOMPARE(fx.device.texts.first().text, QStringLiteral("DRAFT"));
        // Centred: the watermark box's centre lands on the page's centre.
        const QPointF origin = fx.device.texts.first().topLeft;
        // An unturned 50 x 10 box centred on the page would begin at (75, 45). Asking for a y
        // above 50 thus also requires the text to be slanted, beginning in the lower left quarter.
        QVERIFY(origin.x() > 0 && origin.x() < 100);
        QVERIFY(origin.y() > 50 && origin.y() < 100);
    }
};

} // namespace zt_docview

using zt_docview::TestDocView;

ZEL_TEST(TestDocView)
#include "tst_docview.moc"
