/*
 * Checks how text, field, image and line-break views of a report measure, wrap, shorten and draw
 * themselves, with a device of fixed character width so that each expected size can be worked out
 * by hand. Most tests add a node to the fixture's document, get a view for it, lay it out in a
 * given room and then read the view's size, shown text and the device's records. Layout returns
 * the view that continues the content, or null when nothing is left to continue. The fixture's
 * context gathers messages and progress steps along the way, so counts there depend on all the
 * layouts run earlier in the same test.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/fixedpitchdevice.h"

#include "base/reportdom/fieldnode.h"
#include "base/reportdom/imagenode.h"
#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/textnode.h"
#include "base/reportview/cssviewfont.h"
#include "base/reportview/imageview.h"
#include "base/reportview/textview.h"

namespace zt_textview {

using namespace Report;
using ZelTest::FixedPitchDevice;
using ZelTest::ReportLayoutFixture;

// Characters of the body font (10 pt) are 5 points wide.
const qreal CHAR = 5;

// Adds the node to the document before asking for its view. The class names matter only to tests
// whose style rules select on them. The result is null if the view made for the node is not a
// TextView.
TextView *AddText(ReportLayoutFixture &fx, const QString &text, const QString &classes = QString())
{
    TextNode *node = new TextNode(text, classes);
    fx.doc.AddChild(node);
    return dynamic_cast<TextView *>(fx.AddView(node));
}

// Counts a single category, so messages of another kind do not disturb the expected number.
int CountMessages(const LayoutContext &context, LayoutMsg::Category category)
{
    int n = 0;
    for (const LayoutMsg &msg : context.GetMessages()) {
        if (msg.GetCategory() == category)
            ++n;
    }
    return n;
}

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without that ending, which runs once per row.
class TestTextView : public QObject
{
    Q_OBJECT

private slots:
    // The expected position is how many characters stay on the line. The rows show a search back
    // from n for a break, and a search forward when there is none before it.
    void wordBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("position");
        const QString tree = QStringLiteral("A red house. A green tree.");
        // The first six characters are "A red ", and the nearest break going back is the space at
        // index 5, so "A red" stays.
        QTest::newRow("n 6") << tree << 6 << 5;
        // Nothing can break at 0, so the first break after it counts: the space at index 1. A
        // non-empty text therefore gives up at least one character, and wrapping always moves on.
        QTest::newRow("n 0") << tree << 0 << 1;
        QTest::newRow("n 12") << tree << 12 << 12;
        QTest::newRow("n 26") << tree << 26 << 26;
        // An n beyond the end gives the length of the text, 26.
        QTest::newRow("n 30") << tree << 30 << 26;
        // A full stop or hyphen stays with the text before it, so the break comes at 4, after
        // "Cod." or "Cod-".
        QTest::newRow("after a full stop") << "Cod.VAT" << 1 << 4;
        QTest::newRow("after a hyphen") << "Cod-VAT" << 1 << 4;
        // Between digits a point or comma is part of the number and gives no break, so the whole
        // of the seven characters is kept.
        QTest::newRow("decimal point") << "1000.45" << 3 << 7;
        QTest::newRow("decimal comma") << "1000,34" << 5 << 7;
        // Slashes, backslashes and line feeds go with the text after them: the break is at 2,
        // after "in", whether it is found going back from 4 or forward from 1.
        QTest::newRow("before a slash") << "in/out" << 4 << 2;
        QTest::newRow("before a backslash") << "in\\out" << 1 << 2;
        QTest::newRow("before a line feed") << "in\nout" << 5 << 2;
        QTest::newRow("one character") << "a" << 0 << 1;
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("one word") << "Extraordinary" << 4 << 13;
    }
    void wordBreak()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(int, position);
        ReportLayoutFixture fx;
        // The view's own text is empty; WordBreak works on the text passed to it.
        QCOMPARE(AddText(fx, QString())->WordBreak(text, n), position);
    }

    void textWrapsAtAWordAndContinues()
    {
        ReportLayoutFixture fx;
        TextView *view = AddText(fx, QStringLiteral("A red house. A green tree."));
        // Room for six characters, 30 points. The sixth is the space after "red", which does not
        // count in the width, so the view becomes 25 points wide.
        IView *next = fx.Layout(view, QSizeF(6 * CHAR, 100));
        QCOMPARE(view->GetShownText(), QStringLiteral("A red"));
        QCOMPARE(view->GetSize(), QSizeF(5 * CHAR, 10));
        QVERIFY(next);
        // The test holds the continuation in a scoped pointer, which deletes it when the test
        // ends, also when a later check returns early.
        QScopedPointer<IView> owned(next);
        TextView *rest = dynamic_cast<TextView *>(next);
        QVERIFY(rest);
        QCOMPARE(rest->GetStart(), 6); // the space is skipped
        QCOMPARE(rest->GetPseudoClasses(), QStringList{IView::PSEUDO_FOLLOWING_VIEW});
        QCOMPARE(rest->GetDocNode(), view->GetDocNode());
        QCOMPARE(rest->GetParentView(), view->GetParentView());
        // "house." is exactly six characters and fills the 30 points, so an exact fit does not
        // wrap. " A green tree." is still to come, hence a third view.
        QScopedPointer<IView> third(fx.Layout(rest, QSizeF(6 * CHAR, 100)));
        QCOMPARE(rest->GetShownText(), QStringLiteral("house."));
        QVERIFY(third);
        // No progress step for a view that continues.
        QCOMPARE(fx.context.GetStepPosition(), 0);
    }

    void wordWiderThanTheLineIsNotSplit()
    {
        ReportLayoutFixture fx;
        TextView *view = AddText(fx, QStringLiteral("Extraordinary words"));
        // The room holds four characters but the first word has 13. The view grows to 65 points
        // rather than splitting the word, and the rest starts at 14, past the space at 13.
        QScopedPointer<IView> next(fx.Layout(view, QSizeF(4 * CHAR, 100)));
        QCOMPARE(view->GetShownText(), QStringLiteral("Extraordinary"));
        QCOMPARE(view->GetSize().width(), 13 * CHAR);
        QVERIFY(next);
        QCOMPARE(dynamic_cast<TextView *>(next.data())->GetStart(), 14);
    }

    void onlySpacesLeftGiveNoContinuation()
    {
        ReportLayoutFixture fx;
        TextView *view = AddText(fx, QStringLiteral("Hello      "));
        // "Hello" fills the room of five characters. The six spaces after it are dropped; carrying
        // them over would produce a continuation with nothing to show.
        QVERIFY(!fx.Layout(view, QSizeF(5 * CHAR, 100)));
        QCOMPARE(view->GetLength(), 5);
        // The view has no continuation, so it counts as one finished step.
        QCOMPARE(fx.context.GetStepPosition(), 1);
        // A view past the end of its text is empty.
        TextView *empty = AddText(fx, QString());
        QVERIFY(!fx.Layout(empty, QSizeF(100, 100)));
        QCOMPARE(empty->GetSize(), QSizeF(0, 0));
    }

    void hiddenOverflowCutsWithAnEllipsis_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<bool>("left");
        QTest::newRow("overflow hidden") << "span { overflow: hidden }" << 0u << false;
        // No style rule here: the layout flag alone must hide the overflow. The cast gives the
        // value the column's type, which QFETCH needs.
        QTest::newRow("flag 16") << "" << quint32(IView::OVERFLOW_HIDDEN) << false;
        QTest::newRow("ellipsis left") << "span { overflow: hidden; text-ellipsis: left }" << 0u << true;
    }
    void hiddenOverflowCutsWithAnEllipsis()
    {
        QFETCH(QString, rules);
        QFETCH(quint32, flags);
        QFETCH(bool, left);
        ReportLayoutFixture fx;
        fx.sheet.Parse(rules);
        const QString text = QStringLiteral("0123456789abcdefghijABCDEFGHIJklmnopqrst"); // 40
        TextView *view = AddText(fx, text);
        // The 40 characters hold no break, and the room takes 30. Cut text does not continue in
        // another view, so the result is null.
        QVERIFY(!fx.Layout(view, QSizeF(30 * CHAR, 100), flags));
        QCOMPARE(view->GetSize().width(), 30 * CHAR);
        QVERIFY(view->HasEllipsis());
        // The three dots take up part of the 30 characters, which leaves 27 of the text: its end
        // when the ellipsis is on the left, otherwise its beginning.
        const QString shown = left ? QStringLiteral("...") + text.right(27) : text.left(27) + QStringLiteral("...");
        QCOMPARE(view->GetShownText(), shown);
        QCOMPARE(CountMessages(fx.context, LayoutMsg::TEXT_CUT), 1);
        // The message leads back to both the view and its node. Reading the first entry relies on
        // the count just checked, since a failed QCOMPARE leaves the test. The cast gives both
        // sides the same pointer type.
        QCOMPARE(fx.context.GetMessages().first().GetView(), static_cast<const IView *>(view));
        QCOMPARE(fx.context.GetMessages().first().GetNode(), view->GetDocNode());
        view->Draw(fx.device);
        QCOMPARE(fx.device.texts.size(), 1);
        QCOMPARE(fx.device.texts.first().text, shown);

        // A text that fits is not cut.
        TextView *shortText = AddText(fx, QStringLiteral("short"));
        QVERIFY(!fx.Layout(shortText, QSizeF(30 * CHAR, 100), flags));
        QCOMPARE(shortText->GetShownText(), QStringLiteral("short"));
        // Still 1, the message from the long text: the short one added none.
        QCOMPARE(CountMessages(fx.context, LayoutMsg::TEXT_CUT), 1);
    }

    void minimumWidthTakesTheLongestWord()
    {
        ReportLayoutFixture fx;
        TextView *view = AddText(fx, QStringLiteral("ab cdefg h"));
        // The room of one character is ignored when measuring the minimum; the longest word,
        // "cdefg", decides the width of 25 points.
        QVERIFY(!fx.Layout(view, QSizeF(CHAR, 100), IView::MEASURE_MIN_WIDTH));
        // Five characters from the start ("ab cd"), as long as "cdefg".
        QCOMPARE(view->GetShownText(), QStringLiteral("ab cd"));
        QCOMPARE(view->GetSize().width(), 5 * CHAR);
        // Masked, so that other hint bits may be set as well.
        QCOMPARE(fx.hints & IView::HINT_CAN_WRAP, IView::HINT_CAN_WRAP);

        // A new fixture keeps the wrap hint of the first text out of the exact comparison with 0
        // below.
        ReportLayoutFixture single;
        TextView *word = AddText(single, QStringLiteral("word"));
        QVERIFY(!single.Layout(word, QSizeF(CHAR, 100), IView::MEASURE_MIN_WIDTH));
        QCOMPARE(single.hints, 0u);
        // Maximum width: nothing wraps.
        TextView *line = AddText(single, QStringLiteral("a long line of text"));
        QVERIFY(!single.Layout(line, QSizeF(CHAR, 100), IView::MEASURE_MAX_WIDTH));
        // All 19 characters stay on one line, 95 points, although the room is 5 points wide.
        QCOMPARE(line->GetSize().width(), 19 * CHAR);
    }

    void fontFamiliesAreTriedInOrder()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("span { font-family: Arial, Helvetica; font-weight: bold; font-style: italic }"
                                      " span.other { font-family: Courier, Arial; font-weight: normal;"
                                      " font-style: normal }"));
        // Only Courier is known, so the first view must run through its whole list, while the
        // second finds a match at once.
        fx.device.SetKnownFamilies({QStringLiteral("Courier")});
        TextView *view = AddText(fx, QStringLiteral("x"));
        const CssViewFont font(fx.device, view);
        // A request is recorded as family, size, bold and italic. The blank before Helvetica is
        // expected: the list is split at the commas and the names are not trimmed. When both names
        // fail, the default family is asked for with the same size and style.
        QCOMPARE(fx.device.fontRequests,
                 QStringList({QStringLiteral("Arial|10|1|1"), QStringLiteral(" Helvetica|10|1|1"),
                              QStringLiteral("<default>|10|1|1")}));
        QVERIFY(font.Valid());
        QVERIFY(font.IsBold() && font.IsItalic());
        QCOMPARE(font.GetSize(), 10.0f);

        fx.device.fontRequests.clear();
        const CssViewFont courier(fx.device, AddText(fx, QStringLiteral("y"), QStringLiteral("other")));
        // Courier is known and comes first, so Arial is not requested. The more specific rule also
        // switches bold and italic off.
        QCOMPARE(fx.device.fontRequests, QStringList{QStringLiteral("Courier|10|0|0")});
        QCOMPARE(courier.GetFamilyName(), QStringLiteral("Courier"));

        // Without a view there is no style to read, and the font is invalid with size 0.
        const CssViewFont none(fx.device, nullptr);
        QVERIFY(!none.Valid());
        QCOMPARE(none.GetSize(), 0.0f);
    }

    // A text follows its style when the style changes after it was first
    // measured: here a pseudo-class switches it to 20 points, bold.
    void textTakesTheFontOfItsCurrentStyle()
    {
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("span.big:marked { font-size: 20pt; font-weight: bold }"));
        TextView *view = AddText(fx, QStringLiteral("abcd"), QStringLiteral("big"));
        QVERIFY(!fx.Layout(view, QSizeF(400, 100)));
        QCOMPARE(view->GetSize(), QSizeF(4 * CHAR, 10));
        QCOMPARE(view->GetBaseline(fx.device), 8.0f);
        // The rule for span.big:marked applies from here on. The view is the one already measured
        // at 10 points, so a font or size kept from that layout would make the checks below fail.
        view->AddPseudoClass(QStringLiteral("marked"));
        // Cleared so that the request found below must come from the second layout or the baseline
        // call after it.
        fx.device.fontRequests.clear();
        QVERIFY(!fx.Layout(view, QSizeF(400, 100)));
        QCOMPARE(view->GetSize(), QSizeF(4 * FixedPitchDevice::CharWidth(20), 20));
        QCOMPARE(view->GetBaseline(fx.device), 16.0f);
        QVERIFY2(fx.device.fontRequests.contains(QStringLiteral("arial|20|1|0")),
                 qPrintable(fx.device.fontRequests.join(QLatin1Char(','))));
        // Drops what was recorded so far, so that the single text checked next comes from this
        // Draw, which must use the 20 point font too.
        fx.device.ClearRecords();
        view->Draw(fx.device);
        QCOMPARE(fx.device.texts.size(), 1);
        QCOMPARE(fx.device.texts.first().size, 20.0f);
    }

    void fieldShowsTheNamedString()
    {
        ReportLayoutFixture fx;
        FieldNode *node = new FieldNode(QStringLiteral("page-nr"));
        fx.doc.AddChild(node);
        TextView *field = dynamic_cast<TextView *>(fx.AddView(node));
        QVERIFY(dynamic_cast<FieldView *>(field));
        QVERIFY(!fx.Layout(field, QSizeF(100, 100)));
        // No string is set under this name yet, so the field shows the name in braces: nine
        // characters, 45 points.
        QCOMPARE(field->GetShownText(), QStringLiteral("{page-nr}"));
        QCOMPARE(field->GetSize().width(), 9 * CHAR);
        // The same view is laid out again and must look the string up anew. It is set on the root,
        // not on the field itself.
        fx.root.SetLocalString(QStringLiteral("page-nr"), QStringLiteral("12"));
        QVERIFY(!fx.Layout(field, QSizeF(100, 100)));
        QCOMPARE(field->GetShownText(), QStringLiteral("12"));
        QCOMPARE(field->GetSize().width(), 2 * CHAR);
        // A field continues as a field.
        fx.root.SetLocalString(QStringLiteral("page-nr"), QStringLiteral("one two"));
        // Room for four characters: "one" fits and "two" goes to the continuation, which must be a
        // FieldView and not a plain TextView.
        QScopedPointer<IView> next(fx.Layout(field, QSizeF(4 * CHAR, 100)));
        QVERIFY(dynamic_cast<FieldView *>(next.data()));
    }

    // Each expected line is written as width:x1,y1-x2,y2, with a blank between lines.
    void textIsDrawnAtItsPositionWithDecorations_data()
    {
        QTest::addColumn<QString>("decoration");
        QTest::addColumn<QString>("lines");
        QTest::newRow("none") << "none" << "";
        QTest::newRow("underline") << "underline" << "1:20,40-45,40";
        QTest::newRow("double") << "double-underline" << "1:20,40-45,40 1:20,41-45,41";
        // The second line is thicker, 1.75, and lies 2 points below the first; in the plain double
        // underline it lies 1 point below.
        QTest::newRow("double strong") << "double-strong-underline" << "1:20,40-45,40 1.75:20,42-45,42";
    }
    void textIsDrawnAtItsPositionWithDecorations()
    {
        QFETCH(QString, decoration);
        QFETCH(QString, lines);
        ReportLayoutFixture fx;
        fx.sheet.Parse(QStringLiteral("span { text-decoration: %1 }").arg(decoration));
        TextView *view = AddText(fx, QStringLiteral("hello"));
        QVERIFY(!fx.Layout(view, QSizeF(100, 100)));
        // The position is set after the layout. Five characters from x 20 end at 45, and y is 30 +
        // 8 for the baseline + 2, which gives 40.
        view->SetPos(QPointF(20, 30));
        view->Draw(fx.device);
        QCOMPARE(fx.device.texts.size(), 1);
        QCOMPARE(fx.device.texts.first().topLeft, QPointF(20, 30));
        // The underline lies 0.2 of the height below the baseline (8).
        QStringList drawn;
        for (const FixedPitchDevice::Line &line : fx.device.lines)
            drawn << QStringLiteral("%1:%2,%3-%4,%5")
                         .arg(double(line.width))
                         .arg(line.from.x())
                         .arg(line.from.y())
                         .arg(line.to.x())
                         .arg(line.to.y());
        QCOMPARE(drawn.join(QLatin1Char(' ')), lines);
        QCOMPARE(view->GetBaseline(fx.device), 8.0f);
    }

    // The smaller of the two ratios of room to natural size scales both sides. Wide: 100/200 = 0.5
    // against 80/100 = 0.8, so 100 by 50. Tall: 80/200 = 0.4, so 20 by 80.
    void imagesScaleDownToFit_data()
    {
        QTest::addColumn<QSizeF>("natural");
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<QSizeF>("laidOut");
        QTest::newRow("wide") << QSizeF(200, 100) << QSizeF(100, 80) << QSizeF(100, 50);
        QTest::newRow("tall") << QSizeF(50, 200) << QSizeF(100, 80) << QSizeF(20, 80);
        // The room would allow twice the size, but images are not enlarged.
        QTest::newRow("fits") << QSizeF(50, 40) << QSizeF(100, 80) << QSizeF(50, 40);
    }
    void imagesScaleDownToFit()
    {
        QFETCH(QSizeF, natural);
        QFETCH(QSizeF, room);
        QFETCH(QSizeF, laidOut);
        ReportLayoutFixture fx;
        // The device must know the image's size before the layout; an unknown name gives an empty
        // view, as the next test shows.
        fx.device.AddImage(QStringLiteral("logo.png"), natural);
        ImageNode *node = new ImageNode(QStringLiteral("logo.png"));
        fx.doc.AddChild(node);
        IView *image = fx.AddView(node);
        QVERIFY(!fx.Layout(image, room));
        QCOMPARE(image->GetSize(), laidOut);
        QCOMPARE(fx.context.GetStepPosition(), 1);
        image->Draw(fx.device);
        QCOMPARE(fx.device.images, QList<QRectF>{QRectF(QPointF(0, 0), laidOut)});
    }

    void missingImageAndLineBreakHaveNoSize()
    {
        ReportLayoutFixture fx;
        ImageNode *node = new ImageNode(QStringLiteral("unknown.png"));
        fx.doc.AddChild(node);
        IView *image = fx.AddView(node);
        // An unknown image is no failure: the layout finishes with size 0, counts as a step, and
        // drawing records nothing.
        QVERIFY(!fx.Layout(image, QSizeF(100, 100)));
        QCOMPARE(image->GetSize(), QSizeF(0, 0));
        image->Draw(fx.device);
        QVERIFY(fx.device.images.isEmpty());
        ImageView *asImage = dynamic_cast<ImageView *>(image);
        QVERIFY(!asImage->CreateSiblingView({new TextView(node, &fx.sheet, nullptr)}));

        LineBreakNode *br = new LineBreakNode();
        fx.doc.AddChild(br);
        IView *lineBreak = fx.AddView(br);
        QVERIFY(!fx.Layout(lineBreak, QSizeF(100, 100)));
        QCOMPARE(lineBreak->GetSize(), QSizeF(0, 0));
        // The line break has no size of its own; it works by demanding a break before itself.
        QVERIFY(lineBreak->LineBreakBefore().Always());
        // One step for the image and one for the line break: views without size count too.
        QCOMPARE(fx.context.GetStepPosition(), 2);
    }

    // SetLayoutStepPos and IncrLayoutStep take plain steps, while GetLayoutStepPos returns
    // thousandths of the maximum. GetStepPosition returns the plain steps.
    void progressIsCountedInThousandths()
    {
        LayoutContext context;
        // Attached before the first step, since the number of signals is checked further down.
        QSignalSpy spy(&context, &LayoutContext::LayoutProgressChanged);
        QCOMPARE(context.GetLayoutStepPos(), 0);
        context.SetLayoutStepPos(3);
        QCOMPARE(context.GetLayoutStepPos(), 1000); // maximum 0
        context.SetLayoutMaxSteps(2000);
        // 1 of 2000 steps is only half a thousandth, but is reported as 1.
        context.SetLayoutStepPos(1);
        QCOMPARE(context.GetLayoutStepPos(), 1); // never 0 once started
        // 1 + 999 = 1000 of 2000 steps, which is 500 thousandths.
        context.IncrLayoutStep(999);
        QCOMPARE(context.GetLayoutStepPos(), 500);
        // Goes far past the maximum of 2000; the reported value stops at 1000.
        context.IncrLayoutStep(5000);
        QCOMPARE(context.GetLayoutStepPos(), 1000);
        QCOMPARE(spy.size(), 4); // 1000, (1000 unchanged), 1, 500, 1000
        // From now on an increment raises the maximum as well: 2000 + 10 = 2010.
        context.SetIncrementMaxWithPos(true);
        context.IncrLayoutStep(10);
        QCOMPARE(context.GetMaxSteps(), 2010);
        context.Reset();
        QCOMPARE(context.GetStepPosition(), 0);
        // The signal carries the value in thousandths, and the reset is announced with 0.
        QCOMPARE(spy.last().first().toInt(), 0);
        QVERIFY(!context.IsLayoutingCancelled());
        context.CancelLayouting();
        QVERIFY(context.IsLayoutingCancelled());
    }
};

} // namespace zt_textview

using zt_textview::TestTextView;

// The using declaration above lets the macro take the class name without its namespace. The moc
// output is included last because it needs the full definition of the class, which exists only in
// this source file.
ZEL_TEST(TestTextView)
#include "tst_textview.moc"
