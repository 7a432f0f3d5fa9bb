/*
 * Lays out small document trees and checks where a block puts its children, how high it becomes
 * and what is left for a continuation. A test parses its style rules, builds nodes below the
 * fixture's document, makes a view with AddView and calls Layout. A null result means that nothing
 * is left to place; otherwise a new view comes back that holds the rest, and the caller lays it
 * out in turn and deletes it. Expected numbers follow from the fixed pitch of the fixture's
 * device, except in the painting test, which uses a real image.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/fixedpitchdevice.h"

#include "base/reportdevice/qtdevice.h"
#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/textnode.h"
#include "base/reportview/textview.h"

#include <QImage>

namespace zt_blocklayout {

using namespace Report;
using ZelTest::ReportLayoutFixture;

// Characters of the body font (10 pt) are 5 points wide, lines 10 high.
const qreal CHAR = 5;

// A section of the classes holding n one-line paragraphs "line 1" ...
SectionNode *AddLines(INode *parent, int n, const QString &classes = QString())
{
    // Each paragraph takes one line as long as the width allows it, so n of them are 10 * n points
    // high: 30 lines need 300 and fill three boxes of 100.
    SectionNode *section = new SectionNode(classes);
    parent->AddChild(section);
    for (int i = 1; i <= n; ++i)
        section->AddParagraph(QStringLiteral("line %1").arg(i));
    return section;
}

// Counts the messages of one category, so other kinds of messages logged in the same pass do not
// disturb a test.
int CountMessages(const LayoutContext &context, LayoutMsg::Category category)
{
    int n = 0;
    for (const LayoutMsg &msg : context.GetMessages()) {
        if (msg.GetCategory() == category)
            ++n;
    }
    return n;
}

// Says "cancelled" from the n-th question on.
class CancellingContext : public LayoutContext
{
public:
    explicit CancellingContext(int answerFrom) : answerFrom(answerFrom) {}
    // The current question is counted before the comparison: with answerFrom 2 the first call says
    // no, the second and all later ones yes. The answer never goes back to no.
    bool IsLayoutingCancelled() const override { return ++asked >= answerFrom; }

private:
    int answerFrom;
    // Mutable because the overridden method is const but has to count its calls.
    mutable int asked = 0;
};

// Lists, from top to bottom, the rows in which column x is darker than mid-grey. The limit of 128
// keeps faintly tinted edge pixels from counting as part of a line.
QList<int> DarkRows(const QImage &image, int x)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (qGray(image.pixel(x, y)) < 128)
            rows.append(y);
    }
    return rows;
}

// Each test makes its own fixture, and a second one where it needs a second scene, since style
// rules, messages and hints collect in it and would carry over.
class TestBlockLayout : public QObject
{
    Q_OBJECT

private slots:
    void textsOfALineShareABaseline()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".big { font-size: 20pt }"));
        ParagraphNode *p = new ParagraphNode();
        fx.doc.AddChild(p);
        p->AddText(QStringLiteral("ab"));
        p->AddText(QStringLiteral("cd"), QStringLiteral("big"));
        IView *para = fx.AddView(p);
        QVERIFY(!fx.Layout(para, QSizeF(300, 300)));
        const QList<IView *> items = para->GetChilds();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0)->GetPos(), QPointF(0, 8));
        QCOMPARE(items.at(1)->GetPos(), QPointF(2 * CHAR, 0));
        // Baselines 8 and 16 below the tops meet at 16.
        QCOMPARE(items.at(0)->GetPos().y() + items.at(0)->GetBaseline(fx.device), 16.0);
        QCOMPARE(items.at(1)->GetPos().y() + items.at(1)->GetBaseline(fx.device), 16.0);
        // The paragraph takes the whole width offered. Its height is that of the big text: the
        // small one reaches from 8 to 18 and adds nothing.
        QCOMPARE(para->GetSize(), QSizeF(300, 20));
        QCOMPARE(para->GetBaseline(fx.device), 16.0f);
        // Every view the flow makes is a first view and a first child.
        QCOMPARE(items.at(1)->GetPseudoClasses(),
                 QStringList({IView::PSEUDO_FIRST_CHILD, IView::PSEUDO_FIRST_VIEW}));
    }

    void lineBreakAndWrapStartNewLines()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("p { hanging-ident: 10pt }"));
        ParagraphNode *p = new ParagraphNode();
        fx.doc.AddChild(p);
        p->AddText(QStringLiteral("one two three"));
        p->AddLineBreak();
        p->AddLineBreak();
        p->AddText(QStringLiteral("four"));
        IView *para = fx.AddView(p);
        // The width of 40 points holds 8 characters. "one two" takes 35, and with " three" it
        // would be 65, so the text is split there.
        QVERIFY(!fx.Layout(para, QSizeF(8 * CHAR, 300)));
        const QList<IView *> items = para->GetChilds();
        // The two pieces of the wrapped text, a view for each of the two line breaks, and the last
        // text.
        QCOMPARE(items.size(), 5);
        QCOMPARE(dynamic_cast<TextView *>(items.at(0))->GetShownText(), QStringLiteral("one two"));
        QCOMPARE(items.at(0)->GetPos(), QPointF(0, 0));
        // The wrapped rest starts at the hanging indent.
        QCOMPARE(dynamic_cast<TextView *>(items.at(1))->GetShownText(), QStringLiteral("three"));
        QCOMPARE(items.at(1)->GetPos(), QPointF(10, 10));
        QVERIFY(items.at(1)->GetPseudoClasses().contains(IView::PSEUDO_FOLLOWING_VIEW));
        // After the breaks the next text starts at the left edge; two
        // breaks in a row make no empty line.
        QCOMPARE(items.at(4)->GetPos(), QPointF(0, 20));
        QCOMPARE(para->GetSize().height(), 30.0);
    }

    void alignmentRefersToTheBlockWidth_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<qreal>("x");
        QTest::newRow("left") << "left" << 0.0;
        QTest::newRow("right") << "right" << 200.0;
        QTest::newRow("center") << "center" << 100.0;
    }
    // Each text is 10 characters or 50 points wide, so the line is 100 wide and 200 are left over:
    // all of it goes to the left for right, half of it for center. Trailing spaces count, so a
    // right-aligned line ends at 300 with its two last spaces.
    void alignmentRefersToTheBlockWidth()
    {
        QFETCH(QString, align);
        QFETCH(qreal, x);
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("p { text-align: %1 }").arg(align));
        ParagraphNode *p = new ParagraphNode();
        fx.doc.AddChild(p);
        p->AddText(QStringLiteral("ten chars "));
        p->AddText(QStringLiteral("and ten.  "));
        IView *para = fx.AddView(p);
        QVERIFY(!fx.Layout(para, QSizeF(300, 300)));
        const QList<IView *> items = para->GetChilds();
        QCOMPARE(items.at(0)->GetPos().x(), x);
        QCOMPARE(items.at(1)->GetPos().x(), x + 50);
        QCOMPARE(items.at(1)->GetPos().x() + items.at(1)->GetSize().width(), x + 100);
    }

    void rightAlignedBlockSetsTheWrapHint()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".r { text-align: right }"));
        SectionNode *div = new SectionNode();
        fx.doc.AddChild(div);
        div->AddParagraph(QStringLiteral("x"), QStringLiteral("r"));
        QVERIFY(!fx.Layout(fx.AddView(div), QSizeF(300, 300)));
        // The text "x" fits easily, so the hint comes from the alignment and not from wrapping. It
        // is set by the inner paragraph and has to reach the caller through the outer block. The
        // mask leaves other hints out of the comparison.
        QCOMPARE(fx.hints & IView::HINT_CAN_WRAP, IView::HINT_CAN_WRAP);
    }

    void pageBreakBeforeEndsTheFlowUnlessFirst()
    {
        ReportLayoutFixture fx;
        SectionNode *div = new SectionNode();
        fx.doc.AddChild(div);
        div->AddParagraph(QStringLiteral("first"), QStringLiteral("pagebreakbefore"));
        div->AddParagraph(QStringLiteral("second"));
        ParagraphNode *third = div->AddParagraph(QStringLiteral("third"), QStringLiteral("pagebreakbefore"));
        div->AddParagraph(QStringLiteral("fourth"));
        IView *block = fx.AddView(div);
        // The first paragraph asks for a break too, but nothing stands before it, so the flow goes
        // on. The third one ends it after two lines, though there is plenty of room.
        QScopedPointer<IView> next(fx.Layout(block, QSizeF(300, 300)));
        QCOMPARE(block->GetChilds().size(), 2);
        QCOMPARE(block->GetSize().height(), 20.0);
        QVERIFY(next);
        // The continuation holds only the view that caused the break; "fourth" gets its view when
        // the continuation is laid out. This has to be checked before that second pass.
        QCOMPARE(next->GetChilds().size(), 1);
        QCOMPARE(next->GetChilds().first()->GetDocNode(), static_cast<const INode *>(third));
        // The continuation asks for the break it starts with.
        QVERIFY(next->PageBreakBefore().Always());
        QVERIFY(block->PageBreakBefore().Always()); // from its first child
        // The third paragraph is now the first child, so its break no longer ends the flow.
        // Otherwise each pass would hand on the same view and the pages would never end.
        QScopedPointer<IView> none(fx.Layout(next.data(), QSizeF(300, 300)));
        QVERIFY(!none);
        QCOMPARE(next->GetChilds().size(), 2);

        // Without page breaking everything is placed.
        ReportLayoutFixture all;
        SectionNode *copy = new SectionNode();
        all.doc.AddChild(copy);
        copy->AddParagraph(QStringLiteral("first"));
        copy->AddParagraph(QStringLiteral("second"), QStringLiteral("pagebreakbefore"));
        IView *whole = all.AddView(copy);
        // The height of 5 is less than a single line, so this shows that NO_PAGE_BREAK ignores the
        // space left as well as the forced break.
        QVERIFY(!all.Layout(whole, QSizeF(300, 5), IView::NO_PAGE_BREAK));
        QCOMPARE(whole->GetChilds().size(), 2);
    }

    void fixedHeightBlocksContinueCutOrShrink_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("continues");
        QTest::addColumn<int>("placed");
        QTest::addColumn<float>("scaling");
        QTest::addColumn<int>("dropped");
        QTest::newRow("overflow unset") << ".box { height: 100pt }" << 30 << true << 10 << 1.0f << 0;
        QTest::newRow("visible") << ".box { height: 100pt; overflow: visible }" << 30 << true << 10 << 1.0f << 0;
        // Ten lines fit and twenty are lost, but there is one message for the block, not one per
        // line.
        QTest::newRow("hidden") << ".box { height: 100pt; overflow: hidden }" << 30 << false << 10 << 1.0f << 1;
        // 20 lines are 200 high and have to go into 100, which gives a scaling of 0.5.
        QTest::newRow("shrink") << ".box { height: 100pt; overflow: shrink }" << 20 << false << 20 << 0.5f << 0;
        // Scaled by 0.7 the box has room for 100 / 0.7 = 142.8 points of content, so 14 whole
        // lines are placed and the rest is dropped with a message.
        QTest::newRow("shrink at most") << ".box { height: 100pt; overflow: shrink; overflow-shrink-max: 0.7 }" << 20
                                        << false << 14 << 0.7f << 1;
        // Content of 50 points is not enlarged to fill the box: the scaling stays at 1.
        QTest::newRow("shrink, fits") << ".box { height: 100pt; overflow: shrink }" << 5 << false << 5 << 1.0f << 0;
    }
    void fixedHeightBlocksContinueCutOrShrink()
    {
        QFETCH(QString, rules);
        QFETCH(int, lines);
        QFETCH(bool, continues);
        QFETCH(int, placed);
        QFETCH(float, scaling);
        QFETCH(int, dropped);
        // The space of 1000 is far more than the lines need, so only the box's own height of 100
        // can limit them.
        ReportLayoutFixture fx(QSizeF(400, 1000));
        fx.sheet.Parse(rules);
        IView *block = fx.AddView(AddLines(&fx.doc, lines, QStringLiteral("box")));
        QScopedPointer<IView> next(fx.Layout(block, QSizeF(400, 1000)));
        QCOMPARE(bool(next), continues);
        QCOMPARE(block->GetChilds().size(), placed);
        QCOMPARE(block->GetScaling(), scaling);
        // The parent sees the fixed height, whatever the scaling.
        QVERIFY(qAbs(block->GetSize().height() - 100) < 1e-3);
        QCOMPARE(CountMessages(fx.context, LayoutMsg::CONTENT_DROPPED), dropped);
        if (dropped) {
            // The message names the block that lost content, not the child that was dropped.
            QCOMPARE(fx.context.GetMessages().first().GetView(), static_cast<const IView *>(block));
        }
        if (next) {
            // The continuation is the same node, so 100 high again: it
            // takes the next ten lines and continues with the last ten.
            QVERIFY(next->GetPseudoClasses().contains(IView::PSEUDO_FOLLOWING_VIEW));
            QScopedPointer<IView> last(fx.Layout(next.data(), QSizeF(400, 1000)));
            QCOMPARE(next->GetChilds().size(), placed);
            QCOMPARE(next->GetChilds().first()->GetDocNode(), block->GetDocNode()->GetChilds().at(placed));
            QVERIFY(last);
            QVERIFY(!fx.Layout(last.data(), QSizeF(400, 1000)));
            QCOMPARE(last->GetChilds().size(), lines - 2 * placed);
        }
    }

    void scaledBlockDrawsItsContentScaled()
    {
        ReportLayoutFixture fx(QSizeF(400, 1000));
        fx.sheet.Parse(QStringLiteral(".box { height: 100pt; overflow: shrink }"));
        IView *block = fx.AddView(AddLines(&fx.doc, 20, QStringLiteral("box")));
        QVERIFY(!fx.Layout(block, QSizeF(400, 1000)));
        // Drawing relies on the scaling found by the layout before it. The device records the
        // positions after scaling, so the children's own positions stay unscaled.
        block->Draw(fx.device);
        QCOMPARE(fx.device.texts.size(), 20);
        QCOMPARE(fx.device.texts.at(19).topLeft, QPointF(0, 95)); // line 20 at 190, halved
        QCOMPARE(fx.device.unbalancedRestores, 0);
    }

    void laterBlockThatDoesNotFitStartsTheOverflow()
    {
        ReportLayoutFixture fx;
        SectionNode *outer = new SectionNode();
        fx.doc.AddChild(outer);
        outer->AddParagraph(QStringLiteral("intro"));
        AddLines(outer, 10);
        IView *block = fx.AddView(outer);
        // The intro takes 10 of the 55 points. Of the 45 left, four lines use 40, and a fifth
        // would end at 60.
        QScopedPointer<IView> next(fx.Layout(block, QSizeF(300, 55)));
        // The nested block is placed with what fits (4 lines below the
        // intro) and its continuation goes on.
        QCOMPARE(block->GetChilds().size(), 2);
        QCOMPARE(block->GetChilds().at(1)->GetChilds().size(), 4);
        QVERIFY(next);
        QCOMPARE(next->GetChilds().size(), 1);
        QCOMPARE(next->GetChilds().first()->GetDocNode(), block->GetChilds().at(1)->GetDocNode());
        QVERIFY(!fx.Layout(next.data(), QSizeF(300, 100)));
        QCOMPARE(next->GetChilds().first()->GetChilds().size(), 6);
        QCOMPARE(next->GetSize().height(), 60.0);
    }

    void firstItemTallerThanTheSpaceIsPlaced()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".tall { height: 500pt }"));
        SectionNode *outer = new SectionNode();
        fx.doc.AddChild(outer);
        outer->AddChild(new SectionNode(QStringLiteral("tall")));
        outer->AddParagraph(QStringLiteral("after"));
        IView *block = fx.AddView(outer);
        // The box of 500 cannot fit into 100, but as the first item it is placed all the same. If
        // it were passed on, each continuation would face the same problem and the layout would
        // make no progress. Only the paragraph after it goes into the continuation.
        QScopedPointer<IView> next(fx.Layout(block, QSizeF(300, 100)));
        QCOMPARE(block->GetChilds().size(), 1);
        QCOMPARE(block->GetChilds().first()->GetSize().height(), 500.0);
        QVERIFY(next);
        QCOMPARE(next->GetChilds().size(), 1);
    }

    void laidOutAgainReusesItsChildren()
    {
        ReportLayoutFixture fx;
        ParagraphNode *p = new ParagraphNode();
        fx.doc.AddChild(p);
        p->AddText(QStringLiteral("one two three four"));
        IView *para = fx.AddView(p);
        QVERIFY(!fx.Layout(para, QSizeF(8 * CHAR, 300)));
        // At 40 points wide the lines are "one two", "three" and "four", as "three four" would
        // need 50.
        QCOMPARE(para->GetChilds().size(), 3);
        // Only the first view may be remembered across the next pass, because pointers to the
        // later fragments would dangle.
        IView *first = para->GetChilds().first();
        // Wider now: the old fragments are deleted, the first view re-used.
        QVERIFY(!fx.Layout(para, QSizeF(100 * CHAR, 300)));
        QCOMPARE(para->GetChilds().size(), 1);
        QCOMPARE(para->GetChilds().first(), first);
        QCOMPARE(dynamic_cast<TextView *>(first)->GetShownText(), QStringLiteral("one two three four"));
    }

    void displayNoneViewsAreDropped()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".gone { display: none }"));
        SectionNode *div = new SectionNode();
        fx.doc.AddChild(div);
        div->AddParagraph(QStringLiteral("a"));
        div->AddParagraph(QStringLiteral("b"), QStringLiteral("gone"));
        div->AddParagraph(QStringLiteral("c"));
        IView *block = fx.AddView(div);
        QVERIFY(!fx.Layout(block, QSizeF(300, 300)));
        // The hidden paragraph leaves neither a child nor a gap: "c" follows directly below "a" at
        // 10.
        QCOMPARE(block->GetChilds().size(), 2);
        QCOMPARE(block->GetChilds().at(1)->GetPos().y(), 10.0);
    }

    void minimumAndMaximumWidthsAreRecorded()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".fixed { width: 200pt }"));
        SectionNode *div = new SectionNode(QStringLiteral("fixed"));
        fx.doc.AddChild(div);
        div->AddParagraph(QStringLiteral("abc defgh ij"));
        IView *block = fx.AddView(div);
        QVERIFY(!fx.Layout(block, QSizeF(300, 300), IView::MEASURE_MIN_WIDTH));
        // The content's width, not the fixed one.
        QCOMPARE(block->GetMinWidth(), float(5 * CHAR));
        QCOMPARE(fx.hints & IView::HINT_CAN_WRAP, IView::HINT_CAN_WRAP);
        // Only the minimum was asked for in this pass, and the maximum is still at -1.
        QCOMPARE(block->GetMaxWidth(), -1.0f);

        ReportLayoutFixture wide;
        SectionNode *free = new SectionNode();
        wide.doc.AddChild(free);
        free->AddParagraph(QStringLiteral("abc defgh ij"));
        IView *inlineBlock = wide.AddView(free);
        QVERIFY(!wide.Layout(inlineBlock, QSizeF(300, 300), IView::MEASURE_MAX_WIDTH));
        // The text itself is 12 characters or 60 points wide, but what is recorded is the 300 the
        // block takes up.
        QCOMPARE(inlineBlock->GetMaxWidth(), 300.0f);
    }

    void cancellingDeletesThePendingViews()
    {
        // Laid out once, then again after a cancel: the kept views that
        // would have continued are deleted and there is no continuation.
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".box { height: 100pt }"));
        IView *block = fx.AddView(AddLines(&fx.doc, 30, QStringLiteral("box")));
        // The continuation is not needed and belongs to the caller, so it is deleted at once. The
        // block keeps its ten children for the next pass.
        delete fx.Layout(block, QSizeF(300, 1000));
        QCOMPARE(block->GetChilds().size(), 10);
        fx.context.CancelLayouting();
        QVERIFY(!fx.Layout(block, QSizeF(300, 1000)));
        QVERIFY(block->GetChilds().isEmpty());

        // A cancel seen while a wrapped text is pending.
        ReportLayoutFixture wrap;
        // The first question is answered with no, so "one" is placed in the 20 points of width.
        // The second one cancels while "two three four" is waiting.
        CancellingContext context(2);
        ParagraphNode *p = new ParagraphNode();
        wrap.doc.AddChild(p);
        p->AddText(QStringLiteral("one two three four"));
        IView *para = wrap.AddView(p);
        // Layout is called on the view itself so that the counting context is used in place of the
        // fixture's own.
        QVERIFY(!para->Layout(wrap.device, context, QSizeF(4 * CHAR, 300), wrap.hints, 0));
        QCOMPARE(para->GetChilds().size(), 1);
        QCOMPARE(dynamic_cast<TextView *>(para->GetChilds().first())->GetShownText(), QStringLiteral("one"));
    }

    void cancelAfterAPendingPageBreakLeavesNoDeletedChild()
    {
        // All four kept from a pass without page breaks; in the next pass
        // the third (a forced break) is pending when the block sees the
        // cancel and deletes what would have continued: the third must
        // then no longer be one of the block's children.
        ReportLayoutFixture fx;
        SectionNode *div = new SectionNode();
        fx.doc.AddChild(div);
        div->AddParagraph(QStringLiteral("first"));
        div->AddParagraph(QStringLiteral("second"));
        div->AddParagraph(QStringLiteral("third"), QStringLiteral("pagebreakbefore"));
        div->AddParagraph(QStringLiteral("fourth"));
        IView *block = fx.AddView(div);
        // The forced break would end this pass after two children, so page breaking is turned off
        // to get all four views.
        QVERIFY(!fx.Layout(block, QSizeF(300, 300), IView::NO_PAGE_BREAK));
        QCOMPARE(block->GetChilds().size(), 4);
        // Asked at each pass of the flow and once in each paragraph: the
        // sixth question is the block's own, after the flow stopped.
        CancellingContext context(6);
        // The questions are: flow, first paragraph, flow, second paragraph, flow at the third,
        // which stops at its break, and then the block. If the layout code asks more or less
        // often, the 6 has to be counted anew, or the cancel comes at another moment and the test
        // no longer covers this case.
        QVERIFY(!block->Layout(fx.device, context, QSizeF(300, 300), fx.hints, 0));
        QCOMPARE(block->GetChilds().size(), 2);
        QCOMPARE(block->GetChilds().at(1)->GetDocNode(), div->GetChilds().at(1));
    }

    void paintsABorderedBlockWhereTheLinesBelong_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("columns");
        // The block's border rectangle covers pixels 10 to 109 across and
        // 10 to 39 down; every line lies inside it, touching the edge.
        QTest::newRow("solid") << "solid" << QList<int>{10, 39} << QList<int>{10, 109};
        // A double border is two lines one pixel wide with a gap of one: 10 and 12 at the top,
        // mirrored as 37 and 39 at the bottom. For double-strong the outer line is two pixels
        // wide, which moves the inner one to 13.
        QTest::newRow("double") << "double" << QList<int>{10, 12, 37, 39} << QList<int>{10, 12, 107, 109};
        QTest::newRow("double-strong") << "double-strong" << QList<int>{10, 11, 13, 36, 38, 39}
                                       << QList<int>{10, 11, 13, 106, 108, 109};
    }
    void paintsABorderedBlockWhereTheLinesBelong()
    {
        QFETCH(QString, style);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, columns);
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".framed { border: 1pt %1 black; height: 30pt }").arg(style));
        SectionNode *div = new SectionNode(QStringLiteral("framed"));
        fx.doc.AddChild(div);
        QImage image(200, 60, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835); // 72 dpi: a point is a pixel
        image.setDotsPerMeterY(2835);
        image.fill(Qt::white);
        QtDevice device(&image);
        IView *block = fx.AddView(div);
        // The block is laid out with the same device that draws it, not with the fixture's, so
        // that measures and pixels agree.
        QVERIFY(!block->Layout(device, fx.context, QSizeF(100, 100), fx.hints, 0));
        QCOMPARE(block->GetSize(), QSizeF(100, 30));
        // Moving the block by 10 leaves white around it. A line painted outside the border
        // rectangle would then show up as an extra row or column, such as 9 or 40.
        block->SetPos(QPointF(10, 10));
        device.StartDrawing(&image);
        block->Draw(device);
        device.EndDrawing();
        // Column 60 lies halfway across the block and meets only the horizontal lines. The block
        // is empty, so no text can darken a pixel in between.
        QCOMPARE(DarkRows(image, 60), rows);
        QList<int> dark;
        // Row 25 lies between the upper and lower lines, so only the vertical ones are found here.
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, 25)) < 128)
                dark.append(x);
        }
        QCOMPARE(dark, columns);
    }
};

} // namespace zt_blocklayout

using zt_blocklayout::TestBlockLayout;

// As the class with Q_OBJECT is defined in this .cpp file, the .moc include has to follow it, or
// the test would not link.
ZEL_TEST(TestBlockLayout)
#include "tst_blocklayout.moc"
