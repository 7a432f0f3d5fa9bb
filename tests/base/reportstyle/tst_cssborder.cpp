/*
 * Checks how one side of a box border is read from a style rule, weighed against another border
 * and drawn. TopBorder builds a border from text, the border draws into a FixedPitchDevice that
 * records the lines, and Lines turns that record into text to compare. Weight decides which of two
 * overlapping borders survives, while alignment decides on which side of the given path the lines
 * fall.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/fixedpitchdevice.h"

#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssborder.h"
#include "base/reportstyle/cssstyle.h"

namespace zt_cssborder {

using namespace Report;
using ZelTest::FixedPitchDevice;

// A rule whose top side has the style, width and colour (null: absent).
CssBorder TopBorder(const char *style, const char *width, const char *color = "black")
{
    // The rule is handed to the border directly and is matched against no node, so the selector
    // has no influence here.
    CssStyle rule(QStringLiteral("div"));
    if (style)
        rule.SetAttribute(CssAttr::BORDER_TOP_STYLE, QString::fromLatin1(style));
    if (width)
        rule.SetAttribute(CssAttr::BORDER_TOP_WIDTH, QString::fromLatin1(width));
    if (color)
        rule.SetAttribute(CssAttr::BORDER_TOP_COLOR, QString::fromLatin1(color));
    // The rule is destroyed on return while callers go on using the border, so the border must
    // have read what it needs in its constructor.
    return CssBorder(&rule, CssSide::TOP);
}

// Gives one "w<width> s<pen style> (from)-(to)" entry for each recorded line, in drawing order. A
// device without lines gives an empty string, which is what the rows for undrawn styles expect.
QString Lines(const FixedPitchDevice &device)
{
    QStringList out;
    for (const FixedPitchDevice::Line &line : device.lines)
        out << QStringLiteral("w%1 s%2 (%3,%4)-(%5,%6)")
                   .arg(double(line.width))
                   .arg(line.style)
                   .arg(line.from.x())
                   .arg(line.from.y())
                   .arg(line.to.x())
                   .arg(line.to.y());
    return out.join(QStringLiteral("; "));
}

class TestCssBorder : public QObject
{
    Q_OBJECT

private slots:
    void resolvesEachSideFromItsAttributes()
    {
        CssStyle rule(QStringLiteral("div"));
        // Setting a shorthand by name fills the width, style and colour of that one side, in
        // whatever the border later looks up for LEFT.
        rule.SetAttribute(QStringLiteral("border-left"), QStringLiteral("2pt dashed red"));
        rule.SetAttribute(QStringLiteral("border-bottom"), QStringLiteral("thin dotted #00ff00"));
        const CssBorder left(&rule, CssSide::LEFT);
        QCOMPARE(left.GetStyleText(), QStringLiteral("dashed"));
        QCOMPARE(left.GetBorderWidth(), 2.0f);
        QCOMPARE(left.GetColor(), QColor(Qt::red));
        const CssBorder bottom(&rule, CssSide::BOTTOM);
        QCOMPARE(bottom.GetStyleText(), QStringLiteral("dotted"));
        QCOMPARE(bottom.GetColor(), QColor(0, 255, 0));
        // An absent side is the default border.
        const CssBorder right(&rule, CssSide::RIGHT);
        QVERIFY(!right.HasStyle());
        QCOMPARE(right.GetWeight(), 0);
        // The default colour is black with alpha 0, not opaque black.
        QCOMPARE(right.GetColor(), QColor(0, 0, 0, 0));
        // A null rule is accepted and gives a border without style.
        QVERIFY(!CssBorder(nullptr, CssSide::TOP).HasStyle());
    }

    void drawsWhereTheAlignmentPutsTheLines_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("alignement");
        QTest::addColumn<QString>("lines");
        // The path runs from (0,0) to (100,0), so inside means a larger y. A pen is centred on its
        // line, hence a 1 wide line is moved by half its width, to 0.5, and covers 0 to 1.
        QTest::newRow("solid inside") << "solid" << 1 << "w1 s0 (0,0.5)-(100,0.5)";
        QTest::newRow("solid centred") << "solid" << 2 << "w1 s0 (0,0)-(100,0)";
        QTest::newRow("solid outside") << "solid" << 0 << "w1 s0 (0,-1)-(100,-1)";
        QTest::newRow("dashed inside") << "dashed" << 1 << "w1 s1 (0,0.5)-(100,0.5)";
        QTest::newRow("dotted inside") << "dotted" << 1 << "w1 s2 (0,0.5)-(100,0.5)";
        // The first line covers 0 to 1, a gap of 1 follows, and the second line at 2.5 covers 2 to
        // 3. That makes 3 widths in total.
        QTest::newRow("double inside") << "double" << 1 << "w1 s0 (0,0.5)-(100,0.5); w1 s0 (0,2.5)-(100,2.5)";
        QTest::newRow("double centred") << "double" << 2 << "w1 s0 (0,-1.5)-(100,-1.5); w1 s0 (0,0.5)-(100,0.5)";
        QTest::newRow("double outside") << "double" << 0 << "w1 s0 (0,-3)-(100,-3); w1 s0 (0,-1)-(100,-1)";
        // The first line is twice as wide and covers 0 to 2, then comes a gap of 1, and the thin
        // line at 3.5 covers 3 to 4. That makes 4 widths in total.
        QTest::newRow("double-strong inside")
            << "double-strong" << 1 << "w2 s0 (0,1)-(100,1); w1 s0 (0,3.5)-(100,3.5)";
        QTest::newRow("double-strong centred")
            << "double-strong" << 2 << "w2 s0 (0,-2)-(100,-2); w1 s0 (0,0.5)-(100,0.5)";
        QTest::newRow("hidden") << "hidden" << 1 << "";
        QTest::newRow("none") << "none" << 1 << "";
        // A style without a drawing of its own gives no lines, though it still has a weight, as
        // the weights rows show.
        QTest::newRow("groove") << "groove" << 1 << "";
    }
    void drawsWhereTheAlignmentPutsTheLines()
    {
        QFETCH(QString, style);
        QFETCH(int, alignement);
        QFETCH(QString, lines);
        FixedPitchDevice device;
        TopBorder(style.toLatin1().constData(), "1pt").Draw(device, QPointF(0, 0), QPointF(100, 0), alignement);
        QCOMPARE(Lines(device), lines);
    }

    void theOffsetPointsRightOfTheDirection()
    {
        // A left side drawn upwards lies inside the box, to the right.
        CssStyle rule(QStringLiteral("div"));
        rule.SetAttribute(QStringLiteral("border-left"), QStringLiteral("2pt solid black"));
        FixedPitchDevice device;
        // Going up from (0,50), the right-hand side is the larger x. Half of the 2 wide pen gives
        // x = 1.
        CssBorder(&rule, CssSide::LEFT).Draw(device, QPointF(0, 50), QPointF(0, 0), CssBorder::INSIDE);
        QCOMPARE(Lines(device), QStringLiteral("w2 s0 (1,50)-(1,0)"));
        // Lines prints whatever the device has recorded so far, so the first drawing must be
        // dropped before the second is compared.
        device.ClearRecords();
        // A right side drawn downwards: inside is to the left.
        CssBorder(&rule, CssSide::LEFT).Draw(device, QPointF(100, 0), QPointF(100, 50), CssBorder::INSIDE);
        // Going down, the right-hand side is the smaller x: 100 - 1 = 99. The direction of the
        // path decides this, not the side the border was read from.
        QCOMPARE(Lines(device), QStringLiteral("w2 s0 (99,0)-(99,50)"));
    }

    // The weight is the width in points times 1000 plus a rank for the style: dotted 1, dashed 2,
    // solid 3, double 4, double-strong 5. The width therefore counts first and the style settles
    // ties. The drawn width is the space taken by the lines together with the gap between them.
    void weights_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("weight");
        QTest::addColumn<float>("drawn");
        QTest::newRow("dotted 1pt") << "dotted" << "1pt" << 1001 << 1.0f;
        // 0.5 * 1000 + 5 = 505, and the drawn width is 4 * 0.5 = 2.
        QTest::newRow("double-strong 0.5pt") << "double-strong" << "0.5pt" << 505 << 2.0f;
        QTest::newRow("solid 1pt") << "solid" << "1pt" << 1003 << 1.0f;
        QTest::newRow("dashed 1pt") << "dashed" << "1pt" << 1002 << 1.0f;
        QTest::newRow("double 1pt") << "double" << "1pt" << 1004 << 3.0f;
        // "hidden" has a fixed weight that ignores the 5pt, just as "none" is fixed at 0.
        QTest::newRow("hidden") << "hidden" << "5pt" << 1000000 << 0.0f;
        QTest::newRow("none") << "none" << "5pt" << 0 << 0.0f;
        // The rank of this style is 0, so the width alone makes up the weight.
        QTest::newRow("groove") << "groove" << "2pt" << 2000 << 0.0f;
        QTest::newRow("width 0") << "solid" << "0" << 3 << 0.0f;
    }
    void weights()
    {
        QFETCH(QString, style);
        QFETCH(QString, width);
        QFETCH(int, weight);
        QFETCH(float, drawn);
        const CssBorder border = TopBorder(style.toLatin1().constData(), width.toLatin1().constData());
        QCOMPARE(border.GetWeight(), weight);
        QCOMPARE(border.GetWidth(), drawn);
    }

    void superposition()
    {
        const CssBorder dotted = TopBorder("dotted", "1pt");
        const CssBorder strong = TopBorder("double-strong", "0.5pt");
        // The result is 1 when the border itself is heavier: 1001 for dotted against 505 for
        // double-strong.
        QCOMPARE(dotted.CmpWeigth(strong), 1);
        QCOMPARE(strong.CmpWeigth(dotted), -1);
        QCOMPARE(strong.SuperposeBy(dotted).GetStyleText(), QStringLiteral("dotted"));
        QCOMPARE(strong.GetStyleText(), QStringLiteral("double-strong")); // the copy changed, not it
        // The widths are equal, so the rank decides: 1003 for solid beats 1002 for dashed.
        QCOMPARE(TopBorder("dashed", "1pt").SuperposeBy(TopBorder("solid", "1pt")).GetStyleText(),
                 QStringLiteral("solid"));

        // "hidden" wins over anything and then draws nothing.
        CssBorder wide = TopBorder("double", "10pt");
        // Superpose changes the border in place, unlike SuperposeBy. The wide border weighs 10004,
        // far below the 1000000 of "hidden".
        wide.Superpose(TopBorder("hidden", "1pt"));
        QCOMPARE(wide.GetStyleText(), QStringLiteral("hidden"));
        QVERIFY(!wide.Visible());
        FixedPitchDevice device;
        wide.Draw(device, QPointF(0, 0), QPointF(10, 0), CssBorder::INSIDE);
        QVERIFY(device.lines.isEmpty());

        // Equal weights keep the border already there.
        CssBorder red = TopBorder("solid", "1pt", "red");
        const CssBorder blue = TopBorder("solid", "1pt", "blue");
        // Colour is no part of the weight, so both borders weigh 1003.
        QCOMPARE(red.CmpWeigth(blue), 0);
        red.Superpose(blue);
        QCOMPARE(red.GetColor(), QColor(Qt::red));
    }

    void solidWithoutValidColourIsInvisible_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("visible");
        QTest::newRow("black") << "black" << true;
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("not a colour") << "blackish" << false;
        QTest::newRow("transparent") << "transparent" << false;
        // The eight-digit form does not count as a colour here, although QColor itself would read
        // it as opaque black.
        QTest::newRow("ARGB form") << "#ff000000" << false;
    }
    void solidWithoutValidColourIsInvisible()
    {
        QFETCH(QString, color);
        QFETCH(bool, visible);
        const QByteArray text = color.toLatin1();
        // A null text becomes a null pointer, which makes TopBorder leave the colour attribute out
        // instead of setting an empty one.
        const CssBorder border = TopBorder("solid", "1pt", color.isNull() ? nullptr : text.constData());
        QCOMPARE(border.Visible(), visible);
        FixedPitchDevice device;
        border.Draw(device, QPointF(0, 0), QPointF(100, 0), CssBorder::INSIDE);
        // Visible and Draw have to agree: a border reported as invisible must not leave a line on
        // the device.
        QCOMPARE(device.lines.size(), visible ? 1 : 0);
    }
};

} // namespace zt_cssborder

using zt_cssborder::TestCssBorder;

ZEL_TEST_GUILESS(TestCssBorder)
#include "tst_cssborder.moc"
