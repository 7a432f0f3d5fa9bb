/*
 * Checks how the CSS value classes turn the text of a property into a value, covering lengths,
 * font sizes, border widths, colours, keywords, strings and page sizes. The usual path is to hand
 * a constructor a pointer to a string, then to compare Valid() with the value and kind that were
 * read. Many cases pin down what an object holds after its text was refused, because leftovers and
 * fallbacks are part of the expected results. The test class has no fields, so nothing passes from
 * one test to the next through it.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportstyle/csscolor.h"
#include "base/reportstyle/csskeywordvalues.h"
#include "base/reportstyle/csslength.h"
#include "base/reportstyle/csspagesize.h"
#include "base/reportstyle/cssstringvalue.h"

namespace zt_cssvalues {

using namespace Report;

// Qt Test runs each private slot as a test, except that a slot named like another one plus "_data"
// only supplies rows for it. The test then runs once per row, and its QFETCH names and types must
// match the columns added there.
class TestCssValues : public QObject
{
    Q_OBJECT

private slots:
    // Absolute lengths are expected in points, at 72 to the inch, so 25.4mm and 2.54cm both come
    // to 72. Percentages are held as fractions (50% is 0.5) and em as the plain factor.
    void lengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("unit");
        QTest::addColumn<float>("value");
        QTest::newRow("bare") << "12" << true << int(CssLength::ABSOLUTE) << 12.f;
        QTest::newRow("pt") << "12pt" << true << int(CssLength::ABSOLUTE) << 12.f;
        QTest::newRow("px is points") << "12px" << true << int(CssLength::ABSOLUTE) << 12.f;
        QTest::newRow("spaces") << " 12 pt " << true << int(CssLength::ABSOLUTE) << 12.f;
        QTest::newRow("inch") << "1in" << true << int(CssLength::ABSOLUTE) << 72.f;
        QTest::newRow("mm") << "25.4mm" << true << int(CssLength::ABSOLUTE) << 72.f;
        QTest::newRow("cm") << "2.54cm" << true << int(CssLength::ABSOLUTE) << 72.f;
        QTest::newRow("percent") << "50%" << true << int(CssLength::PERCENTAGE) << 0.5f;
        QTest::newRow("em") << "1.5em" << true << int(CssLength::RELATIVE_TO_FONT) << 1.5f;
        // A refused text can still set the unit: here it is RELATIVE_TO_FONT although there is no
        // number to go with it.
        QTest::newRow("em alone") << "em" << false << int(CssLength::RELATIVE_TO_FONT) << 0.f;
        // The number is read as 0.5 and kept even though the text is refused, so Value() means
        // little until Valid() was asked.
        QTest::newRow("no leading digit") << ".5pt" << false << int(CssLength::ABSOLUTE) << 0.5f;
        QTest::newRow("sign") << "-1pt" << false << int(CssLength::ABSOLUTE) << 0.f;
        QTest::newRow("empty") << "" << false << int(CssLength::ABSOLUTE) << 0.f;
        QTest::newRow("auto") << "auto" << true << int(CssLength::AUTO) << 0.f;
    }
    void lengths()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, unit);
        QFETCH(float, value);
        const CssLength length(&text);
        QCOMPARE(length.Valid(), valid);
        QCOMPARE(length.GetUnit(), unit);
        // The unit conversion works with fractions, so a fixed tolerance of 0.001 is allowed, and
        // the number found is printed on failure.
        QVERIFY2(qAbs(length.Value() - value) < 0.001f, qPrintable(QString::number(double(length.Value()))));
        // Absolute() must be false for a refused text even where GetUnit() says ABSOLUTE, as in
        // the "sign" row.
        QCOMPARE(length.Absolute(), valid && unit == CssLength::ABSOLUTE);
        QCOMPARE(length.Auto(), valid && unit == CssLength::AUTO);
    }

    void inheritAndAbsent()
    {
        const QString inherit = QStringLiteral("inherit");
        const CssLength inherited(&inherit);
        QVERIFY(inherited.Valid());
        QVERIFY(inherited.Inherited());
        // The cast gives the null the type of a pointer to a string. A property that is absent is
        // not valid, while "inherit" above is.
        const CssLength absent(static_cast<const QString *>(nullptr));
        QVERIFY(!absent.Valid());
    }

    void toAbsolute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("points");
        QTest::newRow("percent") << "50%" << 100.f;
        QTest::newRow("em") << "1.5em" << 300.f;
        QTest::newRow("absolute") << "3pt" << 3.f;
    }
    // With a base of 200 points, 50% becomes 0.5 * 200 = 100 and 1.5em becomes 1.5 * 200 = 300,
    // while 3pt stays as it is. The object is changed in place and counts as absolute afterwards,
    // which is why it is not const.
    void toAbsolute()
    {
        QFETCH(QString, text);
        QFETCH(float, points);
        CssLength length(&text);
        length.ToAbsolute(200.f);
        QVERIFY(length.Absolute());
        QCOMPARE(length.Value(), points);
    }

    // Named sizes such as medium are fixed point sizes, while "larger" and percentages are factors
    // with RelativeToFont() set. Zero, negative sizes and "auto" are refused here, though "auto"
    // is a valid plain length. "inherit" is valid but holds 0, so its value must not be used as a
    // size.
    void fontSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("relative");
        QTest::newRow("medium") << "medium" << true << 11.f << false;
        QTest::newRow("xx-large") << "xx-large" << true << 17.f << false;
        QTest::newRow("larger") << "larger" << true << 1.2f << true;
        QTest::newRow("zero") << "0" << false << 0.f << false;
        QTest::newRow("auto") << "auto" << false << 0.f << false;
        QTest::newRow("negative") << "-2pt" << false << 0.f << false;
        QTest::newRow("inherit") << "inherit" << true << 0.f << false;
        QTest::newRow("percent") << "150%" << true << 1.5f << true;
    }
    void fontSizes()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(float, value);
        QFETCH(bool, relative);
        const CssFontSize size(&text);
        QCOMPARE(size.Valid(), valid);
        QCOMPARE(size.Value(), value);
        QCOMPARE(size.RelativeToFont(), relative);
    }

    void borderWidths()
    {
        for (const auto &c : {std::make_pair("thin", 0.25f), std::make_pair("medium", 0.5f),
                              std::make_pair("thick", 1.0f), std::make_pair("2pt", 2.0f)}) {
            // The constructor takes a pointer, so the text needs a named string that outlives the
            // call.
            const QString text = QLatin1String(c.first);
            const CssBorderWidth width(&text);
            QVERIFY(width.Valid());
            QCOMPARE(width.Value(), c.second);
        }
        // "none" is no width, so it has to come out as not valid and not as a width of zero.
        const QString none = QStringLiteral("none");
        QVERIFY(!CssBorderWidth(&none).Valid());
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("hex");
        QTest::newRow("short") << "#f00" << true << "#ff0000";
        QTest::newRow("long") << "#ff0000" << true << "#ff0000";
        QTest::newRow("name") << "red" << true << "#ff0000";
        // Nine digits are three per channel: fff, 000 and 000 give full red. Twelve digits work
        // the same way with four per channel.
        QTest::newRow("9 digits") << "#fff000000" << true << "#ff0000";
        QTest::newRow("12 digits") << "#ffff00000000" << true << "#ff0000";
        // The hex form has no alpha, so "transparent" reads as black there. The refused rows below
        // expect the same "#000000", and only Valid() tells the two apart.
        QTest::newRow("transparent") << "transparent" << true << "#000000";
        // Eight digits would carry an alpha channel, which is not accepted.
        QTest::newRow("ARGB refused") << "#80ff0000" << false << "#000000";
        QTest::newRow("inherit") << "inherit" << false << "#000000";
        QTest::newRow("empty") << "" << false << "#000000";
        QTest::newRow("important") << "red !important" << false << "#000000";
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, hex);
        const CssColor colour(&text);
        QCOMPARE(colour.Valid(), valid);
        QCOMPARE(colour.HexValue(), hex);
        if (!valid)
            QCOMPARE(colour.Value(), CssColor::_TRANSPARENT);
    }

    // Colours read again and again, more of them than are remembered at
    // once and in changing order, keep giving each text its own colour.
    void coloursReadRepeatedlyKeepTheirValues()
    {
        const QStringList names = {"red", "green", "blue", "gray", "black", "white", "navy", "teal",
                                   "#123", "#abcdef", "transparent", "olive", "bogus", "maroon"};
        // With 14 names the last round takes (i * 2) % 14, that is 0, 2 ... 12 and then the same
        // seven again. Each even entry comes back after six others, and the odd ones are left out
        // of this round.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < names.size(); ++i) {
                // Forwards, then backwards, then every other one.
                const int k = round == 1 ? names.size() - 1 - i : (round == 2 ? (i * 2) % names.size() : i);
                const QString &name = names.at(k);
                const CssColor colour(&name);
                // QColor serves as the reference, so the list may only hold texts on which both
                // classes agree. "#80ff0000" would not do, as QColor accepts it as ARGB and
                // CssColor refuses it.
                const QColor expected(name);
                QCOMPARE(colour.Valid(), expected.isValid());
                QCOMPARE(colour.Value(), expected.isValid() ? expected : CssColor::_TRANSPARENT);
            }
        }
    }

    void colourFromQColorIsNotValid()
    {
        // Valid() tells of a text that was read successfully. A colour made from a QColor has its
        // value but stays not valid, so code must not take Valid() as the sign that there is a
        // colour.
        const CssColor colour{QColor(Qt::red)};
        QVERIFY(!colour.Valid());
        QCOMPARE(colour.HexValue(), QStringLiteral("#ff0000"));
    }

    void keywords()
    {
        const QString table = QStringLiteral("table");
        const CssDisplay display(&table);
        QVERIFY(display.Valid());
        QVERIFY(display.Block());
        const QString none = QStringLiteral("none");
        QVERIFY(CssDisplay(&none).None());

        const QString justify = QStringLiteral("justify");
        QVERIFY(!CssAlign(&justify).Valid());
        const QString inherit = QStringLiteral("inherit");
        QVERIFY(!CssAlign(&inherit).Valid());
        const QString right = QStringLiteral("right");
        CssAlign align(&right);
        QVERIFY(align.Right());
        align.Parse(&justify); // not valid, the earlier kind stays
        QVERIFY(!align.Valid());
        QCOMPARE(align.Kind(), 2);

        // An unknown word is not refused by CssBreak: it is valid and falls back to auto, unlike
        // the unknown words given to CssAlign above.
        const QString maybe = QStringLiteral("maybe");
        const CssBreak br(&maybe);
        QVERIFY(br.Valid());
        QVERIFY(br.Auto());
        const QString avoid = QStringLiteral("avoid");
        QVERIFY(CssBreak(&avoid).Never());
        const QString dsu = QStringLiteral("double-strong-underline");
        QVERIFY(CssTextDecoration(&dsu).IsDoubleStrongUnderline());
        // The same word can be refused by one class and accepted by another, so each keeps its own
        // set of keywords.
        const QString hidden = QStringLiteral("hidden");
        QVERIFY(!CssBorderStyle(&hidden).Valid());
        QVERIFY(CssOverflow(&hidden).Hidden());
        const QString bold = QStringLiteral("bold");
        QVERIFY(CssFontWeigth(&bold).IsBold());
        QVERIFY(!CssFontStyle(&bold).Valid());
        const QString lower = QStringLiteral("baseline-lower");
        QVERIFY(CssVAlign(&lower).BaselineBottom());
    }

    void strings()
    {
        const QString names = QStringLiteral(" a  b ");
        const CssStringListValue list(&names);
        // Spaces at the ends and doubled ones between words make no empty entries. The brackets
        // around the list keep its comma from splitting the macro's arguments.
        QCOMPARE(list.Values(), (QStringList{"a", "b"}));
        // QCOMPARE wants the same type on both sides, hence the quint16.
        QCOMPARE(list.Count(), quint16(2));
        QVERIFY(list.Contains(QStringLiteral("b")));
        QVERIFY(!list.Contains(QStringLiteral("c")));
        const QString inherit = QStringLiteral("inherit");
        const CssStringValue inherited(&inherit);
        // "inherit" is kept as a flag and not as text, so the value is empty at the same time.
        QVERIFY(inherited.Inherited());
        QVERIFY(inherited.Empty());
        const QString empty;
        const CssStringValue emptyValue(&empty);
        QVERIFY(emptyValue.Valid());
        QVERIFY(emptyValue.Empty());
    }

    // Sizes are in points and already turned: A4 landscape swaps 595.28 x 841.89. Names are
    // case-sensitive, and a custom size needs two lengths, 21cm being 21 / 2.54 * 72 = 595.28.
    // AUTO measures as A4, also as the fallback for refused texts.
    void pageSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSizeF>("oriented");
        QTest::newRow("empty") << "" << true << int(CssPageSize::AUTO) << QSizeF(595.27563, 841.88977);
        QTest::newRow("A3") << "A3" << true << int(CssPageSize::A3) << QSizeF(841.88977, 1190.5513);
        QTest::newRow("B5") << "B5" << true << int(CssPageSize::B5) << QSizeF(498.89764, 708.66144);
        QTest::newRow("A4 landscape") << "A4 landscape" << true << int(CssPageSize::A4)
                                      << QSizeF(841.88977, 595.27563);
        QTest::newRow("custom") << "21cm 29.7cm" << true << int(CssPageSize::CUSTOM) << QSizeF(595.27563, 841.88977);
        QTest::newRow("landscape alone") << "landscape" << true << int(CssPageSize::AUTO)
                                         << QSizeF(841.88977, 595.27563);
        QTest::newRow("lower case") << "a4" << false << int(CssPageSize::AUTO) << QSizeF(595.27563, 841.88977);
        QTest::newRow("Letter") << "Letter" << false << int(CssPageSize::AUTO) << QSizeF(595.27563, 841.88977);
        QTest::newRow("one length") << "21cm" << false << int(CssPageSize::AUTO) << QSizeF(595.27563, 841.88977);
        // The part that was understood stays: the text is refused for its first word, yet the size
        // is A5 and not AUTO.
        QTest::newRow("junk then A5") << "x A5" << false << int(CssPageSize::A5) << QSizeF(419.52756, 595.27563);
    }
    void pageSizes()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, kind);
        QFETCH(QSizeF, oriented);
        const CssPageSize size(&text);
        QCOMPARE(size.Valid(), valid);
        QCOMPARE(int(size.Size()), kind);
        QVERIFY2(qAbs(size.Width() - oriented.width()) < 0.01 && qAbs(size.Height() - oriented.height()) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.Width()).arg(size.Height())));
    }

    void pageSizeOperations()
    {
        // Unlike an absent CssLength, an absent page size is valid and means auto, with neither
        // orientation set.
        const CssPageSize absent(static_cast<const QString *>(nullptr));
        QVERIFY(absent.Valid());
        QVERIFY(absent.Auto());
        QVERIFY(!absent.Portrait() && !absent.Landscape());

        CssPageSize size(CssPageSize::LETTER, Qt::Horizontal);
        // SizeF() follows the orientation, while PaperSizeF() keeps the upright sheet.
        QCOMPARE(size.SizeF(), QSizeF(792, 612));
        QCOMPARE(size.PaperSizeF(), QSizeF(612, 792));
        // CUSTOM brings no lengths with it, so the size turns into auto. The horizontal
        // orientation survives, which makes the height A4's shorter side, 595.28.
        size.SetSize(CssPageSize::CUSTOM);
        QVERIFY(size.Auto());
        QCOMPARE(size.Height(), 595.27563f);
        size.SetOrientation(Qt::Vertical);
        QVERIFY(size.Portrait());
        QVERIFY(qAbs(size.WidthMM() - 210) < 0.01f);
    }
};

} // namespace zt_cssvalues

using zt_cssvalues::TestCssValues;

// The using declaration above lets the macro name the class without its namespace. The .moc file
// has to be included after the class, because Q_OBJECT is used in a .cpp file.
ZEL_TEST_GUILESS(TestCssValues)
#include "tst_cssvalues.moc"
