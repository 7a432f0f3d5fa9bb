/*
 * Checks how report views are created from document nodes, styled, sized, laid out and drawn. Most
 * tests build a ReportLayoutFixture, add nodes to fx.doc, turn them into views below fx.root with
 * AddView and compare the resulting sizes, rectangles or strings. A test that needs its own rules
 * parses them into fx.sheet before it adds the first view. Layout tests call fx.Layout before they
 * read positions and child views, and the drawing test reads back what fx.device recorded.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/fixedpitchdevice.h"

#include "base/reportdom/fieldnode.h"
#include "base/reportdom/imagenode.h"
#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/imageview.h"
#include "base/reportview/textview.h"

namespace zt_views {

using namespace Report;
using ZelTest::ReportLayoutFixture;

// Used where a section needs a parent other than the document. The new node is handed to the
// parent through AddChild, and no test deletes it.
SectionNode *AddSection(INode *parent, const QString &classes = QString())
{
    SectionNode *section = new SectionNode(classes);
    parent->AddChild(section);
    return section;
}

// Names the dynamic class of a view, so that a failed comparison prints readable text. The first
// matching cast wins, so a class has to be asked for before any class it derives from. A null
// pointer fails each cast and gives "?".
QString ClassOf(const IView *view)
{
    if (dynamic_cast<const FieldView *>(view))
        return QStringLiteral("FieldView");
    if (dynamic_cast<const TextView *>(view))
        return QStringLiteral("TextView");
    if (dynamic_cast<const ImageView *>(view))
        return QStringLiteral("ImageView");
    if (dynamic_cast<const ParagraphView *>(view))
        return QStringLiteral("ParagraphView");
    if (dynamic_cast<const LineBreakView *>(view))
        return QStringLiteral("LineBreakView");
    if (dynamic_cast<const BlockView *>(view))
        return QStringLiteral("BlockView");
    return QStringLiteral("?");
}

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void factoryPicksTheClassByTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("viewClass");
        QTest::newRow("span") << "span" << "TextView";
        QTest::newRow("field") << "field" << "FieldView";
        QTest::newRow("img") << "img" << "ImageView";
        QTest::newRow("p") << "p" << "ParagraphView";
        QTest::newRow("br") << "br" << "LineBreakView";
        QTest::newRow("div") << "div" << "BlockView";
        // An unknown tag falls back to BlockView, as div does. Tags are compared with regard to
        // case, so "SPAN" below is unknown too and does not become a TextView.
        QTest::newRow("unknown") << "section" << "BlockView";
        QTest::newRow("TD is not td") << "TD" << "BlockView";
        QTest::newRow("SPAN is not span") << "SPAN" << "BlockView";
    }
    void factoryPicksTheClassByTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, viewClass);
        ReportLayoutFixture fx;
        VirtualNode node(tag);
        // CreateView sets the parent of the new view but does not enter it in the parent's child
        // list. Without a following AddChild the caller has to delete the view.
        IView *view = fx.root.CreateView(&node, &fx.root);
        QCOMPARE(ClassOf(view), viewClass);
        QCOMPARE(view->GetParentView(), static_cast<IView *>(&fx.root));
        QCOMPARE(view->GetDocNode(), static_cast<const INode *>(&node));
        QVERIFY(fx.root.GetChilds().isEmpty()); // the factory does not adopt it
        QVERIFY(view->GetStyle());
        delete view;
    }

    void boxEdgesAndTheRectangles_data()
    {
        QTest::addColumn<QSizeF>("outer");
        QTest::addColumn<QRectF>("border");
        QTest::addColumn<QRectF>("content");
        // margins 30/30 left-right and 4/6 top-bottom, borders 2, paddings 3.
        QTest::newRow("wide enough") << QSizeF(100, 80) << QRectF(30, 4, 40, 70) << QRectF(35, 9, 30, 60);
        // Each axis is handled on its own, and edges that exceed the outer size make the rectangle
        // take the whole axis instead of a negative size. Here the margins need 30 + 30 = 60 of
        // 50, so the border rectangle is 50 wide, while its height stays 80 - 4 - 6 = 70.
        QTest::newRow("margins wider than the box") << QSizeF(50, 80) << QRectF(0, 4, 50, 70) << QRectF(0, 9, 50, 60);
        // The two rectangles are decided separately: the margins leave 65 - 60 = 5 for the border
        // rectangle, but all edges together need 70, so the content rectangle falls back to the
        // full width.
        QTest::newRow("edges wider, margins not") << QSizeF(65, 80) << QRectF(30, 4, 5, 70) << QRectF(0, 9, 65, 60);
        QTest::newRow("too low") << QSizeF(100, 9) << QRectF(30, 0, 40, 9) << QRectF(35, 0, 30, 9);
    }
    void boxEdgesAndTheRectangles()
    {
        QFETCH(QSizeF, outer);
        QFETCH(QRectF, border);
        QFETCH(QRectF, content);
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("div { margin-left: 30pt; margin-right: 30pt; margin-top: 4pt; margin-bottom: 6pt;"
                                      " border: 2pt solid black; padding: 3pt }"));
        SectionNode *div = fx.doc.AddSection();
        BoxView *view = dynamic_cast<BoxView *>(fx.AddView(div));
        QVERIFY(view);
        view->SetSize(outer);
        QCOMPARE(view->GetBorderRect(), border);
        QCOMPARE(view->GetContentRect(), content);
        QCOMPARE(view->GetContentSize(), content.size());
        // With an argument, GetSize goes from content size to outer size: 60 + 4 + 6 = 70 is added
        // across and 10 + 4 + 6 = 20 down.
        QCOMPARE(view->GetSize(QSizeF(10, 10)), QSizeF(10 + 70, 10 + 20));
        // Box flags switch the parts off.
        view->SetBoxFlags(BoxView::NO_MARGIN | BoxView::NO_PADDING);
        QCOMPARE(view->GetSize(QSizeF(10, 10)), QSizeF(14, 14));
        // SetBoxFlags replaces the earlier flags instead of adding to them: the left margin,
        // switched off by the previous call, is back at 30.
        view->SetBoxFlags(BoxView::NO_BORDER);
        QCOMPARE(view->GetCssBorderWidthTop(), 0.0f);
        QCOMPARE(view->GetCssMarginLeft(), 30.0f);
    }

    void scaledViewsShowTheirScaledSize()
    {
        ReportLayoutFixture fx;
        IView *view = fx.AddView(fx.doc.AddSection());
        // SetSize takes the unscaled size. GetSize applies the factor, 100 * 0.5 = 50, whereas
        // GetContentSize stays unscaled.
        view->SetSize(QSizeF(100, 40));
        view->SetScaling(0.5f);
        QCOMPARE(view->GetSize(), QSizeF(50, 20));
        QCOMPARE(view->GetContentSize(), QSizeF(100, 40));
    }

    void lengthsResolveForTheView()
    {
        // The expected numbers rest on the fixture's defaults: a content width of 400, since 25%
        // gives 100, and a font size of 10, since 2em gives 20.
        ReportLayoutFixture fx;
        AbstractView *view = dynamic_cast<AbstractView *>(fx.AddView(fx.doc.AddSection()));
        // Percentages of the parent's content width; em of the own font.
        QCOMPARE(view->ComputeAbsoluteWidth(CssLength(QStringLiteral("25%"))).Value(), 100.0f);
        QCOMPARE(view->ComputeAbsoluteWidth(CssLength(QStringLiteral("2em"))).Value(), 20.0f);
        QCOMPARE(view->ComputeAbsoluteHeight(CssLength(QStringLiteral("2em"))).Value(), 20.0f);
        // A percentage height without an absolute parent height takes the
        // parent's content width.
        QCOMPARE(view->ComputeAbsoluteHeight(CssLength(QStringLiteral("50%"))).Value(), 200.0f);
        QVERIFY(view->ComputeAbsoluteWidth(CssLength(QStringLiteral("7pt"))).Absolute());
        QVERIFY(!view->ComputeAbsoluteWidth(CssLength(QStringLiteral("bad"))).Valid());
        // An em width of a view without parent stays em.
        const CssLength rootEm = fx.root.ComputeAbsoluteWidth(CssLength(QStringLiteral("2em")));
        QVERIFY(rootEm.RelativeToFont());

        ReportLayoutFixture high;
        high.sheet.Parse(QStringLiteral("body { height: 120pt }"));
        AbstractView *child = dynamic_cast<AbstractView *>(high.AddView(high.doc.AddSection()));
        QCOMPARE(child->ComputeAbsoluteHeight(CssLength(QStringLiteral("50%"))).Value(), 60.0f);
    }

    void namedStringsLiveAtTheRoot()
    {
        ReportLayoutFixture fx;
        SectionNode *div = fx.doc.AddSection();
        ParagraphNode *p = div->AddParagraph(QStringLiteral("x"));
        IView *block = fx.AddView(div);
        IView *para = block->CreateView(p, block);
        block->AddChild(para);
        para->SetString(QStringLiteral("total-pages"), QStringLiteral("7"));
        QCOMPARE(fx.root.GetString(QStringLiteral("total-pages")), QStringLiteral("7"));
        // SetLocalString keeps the value at the block. The paragraph finds it because the lookup
        // climbs through its parents, but the root lies above the block and does not see it. A
        // name that is not found comes back in braces.
        block->SetLocalString(QStringLiteral("page-nr"), QStringLiteral("3"));
        QCOMPARE(para->GetString(QStringLiteral("page-nr")), QStringLiteral("3"));
        QCOMPARE(para->GetString(QStringLiteral("total-pages")), QStringLiteral("7"));
        QCOMPARE(fx.root.GetString(QStringLiteral("page-nr")), QStringLiteral("{page-nr}"));
        QCOMPARE(para->GetString(QStringLiteral("date")), QStringLiteral("{date}"));
    }

    void pseudoClassesAndParentChangeTheStyle()
    {
        ReportLayoutFixture fx;
        // Both rules match once the pseudo class is set. The red rule stands first, so it can win
        // only through the higher specificity that the pseudo class gives it.
        fx.sheet.Parse(QStringLiteral("body div:following-view { color: red } body div { color: green }"));
        IView *view = fx.AddView(fx.doc.AddSection());
        QCOMPARE(*view->GetStyle()->GetAttribute(CssAttr::COLOR), QStringLiteral("green"));
        view->AddPseudoClass(IView::PSEUDO_FOLLOWING_VIEW);
        view->AddPseudoClass(IView::PSEUDO_FOLLOWING_VIEW);
        QCOMPARE(view->GetPseudoClasses().size(), 2);
        QCOMPARE(*view->GetStyle()->GetAttribute(CssAttr::COLOR), QStringLiteral("red"));
        // Moving it out of the body: the style is fetched again.
        view->SetParent(nullptr);
        QVERIFY(fx.root.GetChilds().isEmpty());
        // With no body above the view, "body div" no longer matches. The attribute may be missing
        // then, so the null check has to come before the dereference.
        QVERIFY(view->GetStyle()->GetAttribute(CssAttr::COLOR) == nullptr
                || *view->GetStyle()->GetAttribute(CssAttr::COLOR) != QStringLiteral("green"));
        delete view;
    }

    void displayNoneIsNotVisible()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral(".gone { display: none }"));
        QVERIFY(fx.AddView(fx.doc.AddSection())->IsVisible());
        QVERIFY(!fx.AddView(fx.doc.AddSection(QStringLiteral("gone")))->IsVisible());
        // Locals are destroyed in reverse order, so the node, declared first, outlives the view
        // that refers to its child list.
        SectionNode loose;
        BlockView unstyled(&loose, nullptr, nullptr);
        QVERIFY(unstyled.IsVisible());
        QVERIFY(unstyled.PageBreakBefore().Auto());
        QCOMPARE(unstyled.GetContent(), &loose.GetChilds());
    }

    // No layout runs here; GetAbsoluteRect is asked directly. Edges that the style leaves open
    // fall back to those of the 400 by 300 root: with top 20 and no bottom or height, the height
    // is 300 - 20 = 280.
    void absoluteChildTakesItsRectangle()
    {
        ReportLayoutFixture fx(QSizeF(400, 300));
        fx.sheet.Parse(QStringLiteral(".abs { position: absolute; left: 10pt; top: 20pt; width: 100pt }"
                                      " .corner { position: absolute; right: 50pt; bottom: 30pt }"));
        IView *child = fx.AddView(fx.doc.AddSection(QStringLiteral("abs")));
        QCOMPARE(fx.root.GetAbsoluteRect(child), QRectF(10, 20, 100, 280));
        // Only right and bottom are given, so left and top stay 0 and the size is 400 - 50 = 350
        // by 300 - 30 = 270.
        IView *corner = fx.AddView(fx.doc.AddSection(QStringLiteral("corner")));
        QCOMPARE(fx.root.GetAbsoluteRect(corner), QRectF(0, 0, 350, 270));

        // A static view in between passes the question up and shifts the
        // left and top edges into its own coordinates.
        SectionNode *outer = fx.doc.AddSection();
        SectionNode *inner = AddSection(outer, QStringLiteral("abs"));
        IView *middle = fx.AddView(outer);
        // Set by hand, since no layout has placed the view. This position is subtracted from the
        // edges: 10 - 5 = 5 and 20 - 8 = 12.
        middle->SetPos(QPointF(5, 8));
        IView *deep = middle->CreateView(inner, middle);
        middle->AddChild(deep);
        QCOMPARE(middle->GetAbsoluteRect(deep), QRectF(5, 12, 105, 288));
    }

    void absoluteChildIsLaidOutInItsRectangle()
    {
        ReportLayoutFixture fx(QSizeF(400, 300));
        fx.sheet.Parse(QStringLiteral(".abs { position: absolute; left: 10pt; top: 20pt; width: 100pt }"));
        SectionNode *div = fx.doc.AddSection();
        AddSection(div, QStringLiteral("abs"))->AddParagraph(QStringLiteral("inside"));
        IView *block = fx.AddView(div);
        QVERIFY(!fx.Layout(block, QSizeF(400, 300)));
        const QList<IView *> childs = block->GetChilds();
        QCOMPARE(childs.size(), 1);
        QCOMPARE(childs.first()->GetPos(), QPointF(10, 20));
        QCOMPARE(childs.first()->GetSize().width(), 100.0);
        // Absolute children take no room in the block.
        QCOMPARE(block->GetSize().height(), 0.0);
        QCOMPARE(dynamic_cast<BlockView *>(block)->GetChildsExtention(), QSizeF(0, 0));
    }

    void movedContentIsLaidOutByTheSiblingThatNamesIt()
    {
        ReportLayoutFixture fx;
        // The first section offers its child nodes under the name slot1, and the second shows what
        // it finds there. The nodes themselves stay where they are; only the paragraph's view is
        // created elsewhere.
        fx.sheet.Parse(QStringLiteral(".from { move-to: slot1 } .to { content: slot1 }"));
        SectionNode *parent = fx.doc.AddSection();
        SectionNode *from = AddSection(parent, QStringLiteral("from"));
        ParagraphNode *moved = from->AddParagraph(QStringLiteral("moved text"));
        AddSection(parent, QStringLiteral("to"));
        IView *block = fx.AddView(parent);
        QVERIFY(!fx.Layout(block, QSizeF(400, 300)));
        const QList<IView *> childs = block->GetChilds();
        QCOMPARE(childs.size(), 2);
        // The moving section keeps a view of its own, but without children or height. The
        // paragraph's line, 10 high, counts for the second view instead.
        QVERIFY(childs.at(0)->GetChilds().isEmpty());
        QCOMPARE(childs.at(0)->GetSize().height(), 0.0);
        QCOMPARE(childs.at(1)->GetChilds().size(), 1);
        QCOMPARE(childs.at(1)->GetChilds().first()->GetDocNode(), static_cast<const INode *>(moved));
        QCOMPARE(childs.at(1)->GetSize().height(), 10.0);
        // The slot went up one level when the moving block finished.
        QCOMPARE(block->GetContent(QStringLiteral("slot1")), &from->GetChilds());
    }

    // A border side takes the room its drawing fills: the default rules
    // give every side the width "medium" with the style "none", and such a
    // side, or a "hidden" one, counts as 0 whatever its width; the two-line
    // styles fill three or four widths.
    void emptyBlockIsAsHighAsItsEdges_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QRectF>("content");
        QTest::newRow("default rules") << QString() << QSizeF(200, 0) << QRectF(0, 0, 200, 0);
        QTest::newRow("wide borders, style none")
            << "div { border-width: 4pt }" << QSizeF(200, 0) << QRectF(0, 0, 200, 0);
        QTest::newRow("hidden borders") << "div { border: 4pt hidden black }" << QSizeF(200, 0) << QRectF(0, 0, 200, 0);
        // Down the box, margin 2 + paddings 3 + 3 + border 1 = 9, and the content starts at 2 + 3
        // = 5. Across, only the paddings count: 200 - 6 = 194.
        QTest::newRow("solid bottom, padding, margin")
            << "div { padding: 3pt; margin-top: 2pt; border-bottom: 1pt solid black }" << QSizeF(200, 9)
            << QRectF(3, 5, 194, 0);
        QTest::newRow("solid top only")
            << "div { border-top: 2pt solid black }" << QSizeF(200, 2) << QRectF(0, 2, 200, 0);
        // The room is the width times the number of widths filled: 1 * 3 = 3 here, 0.5 * 4 = 2 in
        // the next row.
        QTest::newRow("double top fills three widths")
            << "div { border-top: 1pt double black }" << QSizeF(200, 3) << QRectF(0, 3, 200, 0);
        QTest::newRow("double-strong bottom fills four widths")
            << "div { border-bottom: 0.5pt double-strong black }" << QSizeF(200, 2) << QRectF(0, 0, 200, 0);
        QTest::newRow("groove draws nothing but keeps its width")
            << "div { border-left-style: groove; border-left-width: 2pt }" << QSizeF(200, 0) << QRectF(2, 0, 198, 0);
        // The later declaration changes just the right side. Top and bottom add up to 2, and
        // across only the left side counts, which leaves 199.
        QTest::newRow("one side hidden, others solid")
            << "div { border: 1pt solid black; border-right-style: hidden }" << QSizeF(200, 2)
            << QRectF(1, 1, 199, 0);
    }
    void emptyBlockIsAsHighAsItsEdges()
    {
        QFETCH(QString, css);
        QFETCH(QSizeF, size);
        QFETCH(QRectF, content);
        ReportLayoutFixture fx;
        fx.sheet.Parse(css);
        // The cast is unchecked and relies on a section getting a view derived from BoxView, which
        // boxEdgesAndTheRectangles verifies with a dynamic_cast.
        BoxView *box = static_cast<BoxView *>(fx.AddView(fx.doc.AddSection()));
        QVERIFY(!fx.Layout(box, QSizeF(200, 100)));
        QCOMPARE(box->GetSize(), size);
        QCOMPARE(box->GetContentRect(), content);
    }

    void bordersAndBackgroundAreDrawnInsideTheBorderRectangle()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("div { margin: 5pt; border: 2pt solid black; background-color: yellow;"
                                      " height: 40pt }"));
        IView *block = fx.AddView(fx.doc.AddSection());
        // Layout gives the block its width of 100, and Draw then adds the position set below. The
        // border rectangle thus starts at 10 + 5 = 15 and 20 + 5 = 25 and measures 100 - 10 = 90
        // by 40 - 10 = 30.
        fx.Layout(block, QSizeF(100, 300));
        block->SetPos(QPointF(10, 20));
        block->Draw(fx.device);
        QCOMPARE(fx.device.fills.size(), 1);
        // The height is the outer height, margins included.
        QCOMPARE(fx.device.fills.first().second, QRectF(15, 25, 90, 30));
        QCOMPARE(fx.device.lines.size(), 4);
        // Left side upwards at x 15 + 1, top along y 25 + 1, clockwise.
        QCOMPARE(fx.device.lines.at(0).from, QPointF(16, 55));
        QCOMPARE(fx.device.lines.at(0).to, QPointF(16, 25));
        QCOMPARE(fx.device.lines.at(1).from, QPointF(15, 26));
        // Each side is one line along the middle of its 2pt width, hence 1 inside the edge: the
        // right side at 15 + 90 - 1 = 104, the bottom at 25 + 30 - 1 = 54.
        QCOMPARE(fx.device.lines.at(2).from, QPointF(104, 25));
        QCOMPARE(fx.device.lines.at(3).from, QPointF(105, 54));
        QCOMPARE(fx.device.unbalancedRestores, 0);
    }
};

} // namespace zt_views

using zt_views::TestViews;

// The using declaration lets the macro take the plain class name. The moc include has to follow
// because a class with Q_OBJECT is defined in this source file.
ZEL_TEST(TestViews)
#include "tst_views.moc"
