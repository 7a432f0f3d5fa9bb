/*
 * Checks CStringW, a text that holds numbers in a stored form with '.' as decimal mark and no
 * grouping, and turns them into locale display forms and back. Without settings in
 * CStart::setupInt the display uses an apostrophe for groups and a point for decimals; LocaleSetup
 * swaps in other separators for the length of a scope. Most conversions work in place on the text,
 * and an empty result can stand for a hidden zero, a failed conversion or empty input. Several
 * tests rely on the settings being absent, so whatever installs them has to take them away again.
 */
#include "common/zeltest.h"
#include "system/cstart.h"
#include "system/cstringw.h"

#include <QtTest>

namespace zt_cstringw {

// Puts a locale set-up of the given locale in place for one test and removes
// it again, so that each test states which separators it expects.
class LocaleSetup
{
public:
    // Fills the settings before publishing them, and remembers the former pointer so that nested
    // set-ups unwind in reverse order.
    explicit LocaleSetup(const QString &name)
    {
        m_setup.AggiornaDati(QLocale(name));
        m_previous = CStart::setupInt;
        CStart::setupInt = &m_setup;
    }
    // The body of a destructor runs before the members are destroyed, so the global pointer has
    // left m_setup by the time it goes.
    ~LocaleSetup() { CStart::setupInt = m_previous; }

private:
    SetupInternazionale m_setup;
    SetupInternazionale *m_previous = nullptr;
};

class tst_CStringW : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // If this fails, Qt Test runs none of the test functions. Settings left over would change
        // the separators that the tests without LocaleSetup expect.
        QVERIFY(CStart::setupInt == nullptr);
    }

    void construction();
    void comparison();
    void convFromNum_data();
    void convFromNum();
    void convFromNumMultiple_data();
    void convFromNumMultiple();
    void convFromNumDoubleAndLong();
    void leadingNumbers_data();
    void leadingNumbers();
    void signs();
    void setNumber_data();
    void setNumber();
    void displayAmountWithoutSetup_data();
    void displayAmountWithoutSetup();
    void displayWithLocales_data();
    void displayWithLocales();
    void displayByFormat();
    void typedNumber_data();
    void typedNumber();
    void typedAmount_data();
    void typedAmount();
    void typedAmountLocale();
    void cleanForNumber_data();
    void cleanForNumber();
};

void tst_CStringW::construction()
{
    const CStringW a(QStringLiteral("12.5"));
    const CStringW w(L"12.5");
    QVERIFY(a == w);
    QVERIFY(a == QStringLiteral("12.5"));
    QVERIFY(QStringLiteral("12.5") == a);
    QVERIFY(a == L"12.5");
    // Comparison goes by text, not by value, so a trailing zero makes a difference.
    QVERIFY(a != L"12.50");
    CStringW b;
    QVERIFY(b.isEmpty());
    QVERIFY(b == QString(""));
    b = L"x\u00e9";
    QCOMPARE(b.toString(), QString::fromUtf8("x\u00e9"));
    b = QStringLiteral("y");
    const QString &asText = b;
    QCOMPARE(asText, QStringLiteral("y"));
    CStringW c = b;
    c += CStringW(QStringLiteral("z"));
    QCOMPARE(c.toString(), QStringLiteral("yz"));
    QCOMPARE(b.toString(), QStringLiteral("y"));
    QCOMPARE((CStringW() + c).toString(), QStringLiteral("yz"));
    QCOMPARE((c + CStringW()).toString(), QStringLiteral("yz"));
    QCOMPARE((c + b).toString(), QStringLiteral("yzy"));
    // Joins with plain texts give plain texts.
    QCOMPARE(c + QStringLiteral("!"), QStringLiteral("yz!"));
    QCOMPARE(QStringLiteral("!") + c, QStringLiteral("!yz"));
    QCOMPARE(c + "\u00e9", QString::fromUtf8("yz\u00e9"));
    QCOMPARE("<" + c + QLatin1Char('>'), QStringLiteral("<yz>"));
    QCOMPARE(QLatin1String("[") + c + QLatin1String("]"), QStringLiteral("[yz]"));
}

void tst_CStringW::comparison()
{
    const CStringW empty;
    const CStringW a(QStringLiteral("a"));
    const CStringW A(QStringLiteral("A"));
    QVERIFY(empty < CStringW(QStringLiteral(" ")));
    QVERIFY(empty < a);
    QVERIFY(!(a < empty));
    QVERIFY(a != A);
    QVERIFY(CStringW(QStringLiteral("20260101")) > CStringW(QStringLiteral("20251231")));
    QVERIFY(CStringW(QStringLiteral("20260101")) <= CStringW(QStringLiteral("20260101")));
    QVERIFY(CStringW(QStringLiteral("B")) >= QStringLiteral("A"));
    QVERIFY(empty <= empty);
}

// Rounding types as the rows show them: 3 raises a positive tie, 2 sends it to the even digit, so
// 123.405 gives 123.41 or 123.40. The value is kept as text in the table and becomes a CDecimal in
// the test, so no binary fraction disturbs the ties.
void tst_CStringW::convFromNum_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("showZero");
    QTest::addColumn<QString>("expected");
    QTest::newRow("123.405 up") << "123.405" << 2 << 3 << false << "123.41";
    QTest::newRow("123.4 up") << "123.4" << 2 << 3 << false << "123.40";
    QTest::newRow("123.425 up") << "123.425" << 2 << 3 << false << "123.43";
    QTest::newRow("123.355018587 up") << "123.355018587" << 2 << 3 << false << "123.36";
    QTest::newRow("-22.29498 up") << "-22.294981412639405" << 2 << 3 << false << "-22.29";
    // The value of the row above gives -22.30 under type 1, although its third decimal is 4, while
    // type 3 gives -22.29.
    QTest::newRow("-22.29498 v4 up") << "-22.294981412639405" << 2 << 1 << false << "-22.30";
    QTest::newRow("123.405 even") << "123.405" << 2 << 2 << false << "123.40";
    QTest::newRow("123.415 even") << "123.415" << 2 << 2 << false << "123.42";
    QTest::newRow("123.425 even") << "123.425" << 2 << 2 << false << "123.42";
    QTest::newRow("123.5 to 0") << "123.5" << 0 << 3 << false << "124";
    QTest::newRow("123.2 to 0") << "123.2" << 0 << 3 << false << "123";
    QTest::newRow("16 digits") << "1234567890123456.0" << 2 << 3 << false << "1234567890123456.00";
    // With its two decimals the result needs 32 digits and still comes out whole. The next row,
    // with 33 digits before the point, gives empty text rather than a shortened number, even with
    // showZero on.
    QTest::newRow("30 digits") << "123456789012345678901234567890.123" << 2 << 3 << false
                               << "123456789012345678901234567890.12";
    QTest::newRow("33 digits overflow") << "123456789012345678901234567890123" << 2 << 3 << true << "";
    QTest::newRow("zero hidden") << "0" << 2 << 3 << false << "";
    QTest::newRow("zero shown") << "0" << 2 << 3 << true << "0.00";
    QTest::newRow("not a number") << "abc" << 2 << 3 << true << "";
    // Rounded to twelve decimals, this value is 100000 times 10 to the power -12. It comes out in
    // exponent form, which keeps those zeros: 1.00000E-7.
    QTest::newRow("tiny with 12 decimals") << "0.0000001" << 12 << 3 << false << "1.00000E-7";
}

void tst_CStringW::convFromNum()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(int, type);
    QFETCH(bool, showZero);
    QFETCH(QString, expected);
    CStringW s(QStringLiteral("previous"));
    s.ConvFromNum(CDecimal(value), CArrotonda(decimals, type), showZero);
    QCOMPARE(s.toString(), expected);
}

void tst_CStringW::convFromNumMultiple_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("multiple");
    QTest::addColumn<QString>("expected");
    // The nearest whole number of multiples decides: 123.405 / 0.05 = 2468.1, so 2468 times 0.05 =
    // 123.40. The next row has 2468.6, which gives 2469 and 123.45.
    QTest::newRow("0.05 down") << "123.405" << 2 << "0.05" << "123.40";
    QTest::newRow("0.05 up") << "123.43" << 2 << "0.05" << "123.45";
    QTest::newRow("10 down") << "123.405" << 2 << "10" << "120.00";
    QTest::newRow("10 up") << "152.43" << 2 << "10" << "150.00";
    QTest::newRow("10 no decimals") << "123.405" << 0 << "10" << "120";
    QTest::newRow("10 no decimals 152") << "152.43" << 0 << "10" << "150";
    // An empty, zero, negative or unreadable multiple is ignored, and the value is rounded to its
    // decimals as usual.
    QTest::newRow("empty multiple") << "123.405" << 2 << "" << "123.41";
    QTest::newRow("zero multiple") << "123.405" << 2 << "0" << "123.41";
    QTest::newRow("negative multiple") << "123.405" << 2 << "-0.05" << "123.41";
    QTest::newRow("bad multiple") << "123.405" << 2 << "x" << "123.41";
    // 0.01 / 10 rounds to 0 multiples, and a zero is hidden because the test passes false for
    // showZero.
    QTest::newRow("quotient zero") << "0.01" << 2 << "10" << "";
    QTest::newRow("negative value") << "-123.43" << 2 << "0.05" << "-123.45";
}

void tst_CStringW::convFromNumMultiple()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, multiple);
    QFETCH(QString, expected);
    CStringW s;
    s.ConvFromNum(CDecimal(value), CArrotonda(decimals, 3), CStringW(multiple), false);
    QCOMPARE(s.toString(), expected);
}

void tst_CStringW::convFromNumDoubleAndLong()
{
    CStringW s;
    // 2.335 has no exact binary form, yet the double has to round like the decimal number as
    // written.
    s.ConvFromNum(2.335, CArrotonda(2, 3), false);
    QCOMPARE(s.toString(), QStringLiteral("2.34"));
    s.ConvFromNum(0.0, CArrotonda(2, 3), true);
    QCOMPARE(s.toString(), QStringLiteral("0.00"));
    s.ConvFromli(0, false);
    QCOMPARE(s.toString(), QString());
    s.ConvFromli(0, true);
    QCOMPARE(s.toString(), QStringLiteral("0"));
    s.ConvFromli(-15, false);
    QCOMPARE(s.toString(), QStringLiteral("-15"));
    QCOMPARE(CStringW(QStringLiteral("-12.50")).ConvToDecimal(), CDecimal(QStringLiteral("-12.5")));
    QVERIFY(CStringW().ConvToDecimal().IsZero());
    // Only the stored form converts. A grouping mark makes the result NaN, whereas empty text
    // counts as zero.
    QVERIFY(CStringW(QStringLiteral("1'000")).ConvToDecimal().IsNaN());
}

void tst_CStringW::leadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("asLong");
    QTest::addColumn<double>("asDouble");
    QTest::newRow("1.00000000") << "1.00000000" << qint64(1) << 1.0;
    QTest::newRow("-1.00000000") << "-1.00000000" << qint64(-1) << -1.0;
    QTest::newRow("blank and plus") << "  +42abc" << qint64(42) << 42.0;
    QTest::newRow("empty") << "" << qint64(0) << 0.0;
    QTest::newRow("letters") << "abc" << qint64(0) << 0.0;
    // The integer stops at the point and gives 1, while the double reads the exponent too: 1.5e3 =
    // 1500.
    QTest::newRow("exponent") << "1.5e3x" << qint64(1) << 1500.0;
    // An e without digits behind it does not belong to the number.
    QTest::newRow("dangling exponent") << "2.5e" << qint64(2) << 2.5;
    QTest::newRow("leading point") << ".25" << qint64(0) << 0.25;
    QTest::newRow("big") << "12345678901234" << qint64(12345678901234) << 12345678901234.0;
}

void tst_CStringW::leadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(qint64, asLong);
    QFETCH(double, asDouble);
    const CStringW s(text);
    QCOMPARE(s.ConvToli(), asLong);
    // ConvToi is compared only where the value fits into 32 bits; the row named big is beyond
    // that.
    if (asLong >= std::numeric_limits<qint32>::min() && asLong <= std::numeric_limits<qint32>::max())
        QCOMPARE(qint64(s.ConvToi()), asLong);
    QCOMPARE(s.ConvTod(), asDouble);
}

void tst_CStringW::signs()
{
    // Inverting removes the whole run of leading minus signs, two here, and only adds one if there
    // was none.
    CStringW s(QStringLiteral("--5"));
    s.ImportoInvertiSegno();
    QCOMPARE(s.toString(), QStringLiteral("5"));
    s.ImportoInvertiSegno();
    QCOMPARE(s.toString(), QStringLiteral("-5"));
    CStringW e;
    e.ImportoInvertiSegno();
    QCOMPARE(e.toString(), QString());
    e.ImportoSetSegnoNegativo();
    QCOMPARE(e.toString(), QString());
    CStringW n(QStringLiteral("--5"));
    n.ImportoSetSegnoNegativo();
    QCOMPARE(n.toString(), QStringLiteral("-5"));
    QCOMPARE(n.ImportoGetSign(), -1);
    n.ImportoSetSegnoPositivo();
    QCOMPARE(n.toString(), QStringLiteral("5"));
    QCOMPARE(n.ImportoGetSign(), 1);
    QCOMPARE(CStringW().ImportoGetSign(), 0);
    CStringW only(QStringLiteral("--"));
    only.ImportoSetSegnoNegativo();
    QCOMPARE(only.toString(), QString());
}

// Modes: 0 takes the number as it stands, 1 adds, 2 subtracts, 3 clears, and 7, standing for other
// values, ignores the number and rewrites the current content rounded. Rounding follows the
// calculation: 10.00 - 2.345 = 7.655 becomes 7.66. A sum or difference of zero leaves empty text,
// not 0.00.
void tst_CStringW::setNumber_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("replace unrounded") << "1.00" << "2.345" << 0 << "2.345";
    QTest::newRow("add") << "10.00" << "2.345" << 1 << "12.35";
    QTest::newRow("add to empty") << "" << "2.345" << 1 << "2.35";
    QTest::newRow("add to zero leaves empty") << "10.00" << "-10.00" << 1 << "";
    QTest::newRow("subtract") << "10.00" << "2.345" << 2 << "7.66";
    QTest::newRow("subtract to zero") << "2.5" << "2.50" << 2 << "";
    QTest::newRow("clear") << "10.00" << "5" << 3 << "";
    QTest::newRow("other rewrites rounded") << "10.005" << "99" << 7 << "10.01";
}

void tst_CStringW::setNumber()
{
    QFETCH(QString, current);
    QFETCH(QString, number);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    CStringW s(current);
    QVERIFY(s.ImportoSetNumber(CStringW(number), CArrotonda(2, 3), mode));
    QCOMPARE(s.toString(), expected);
    // The named methods must agree with modes 1 and 2, so they run on a fresh copy of the same
    // start value.
    if (mode == 1) {
        CStringW t(current);
        QVERIFY(t.ImportoAddiziona(CStringW(number), CArrotonda(2, 3)));
        QCOMPARE(t.toString(), expected);
    } else if (mode == 2) {
        CStringW t(current);
        QVERIFY(t.ImportoSottrae(CStringW(number), CArrotonda(2, 3)));
        QCOMPARE(t.toString(), expected);
    }
}

void tst_CStringW::displayAmountWithoutSetup_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("number");
    QTest::newRow("1000.545") << "1000.545" << "1'000.545" << "1000.545";
    QTest::newRow("billion") << "1000000000.545" << "1'000'000'000.545" << "1000000000.545";
    // The minus sign is not counted as a digit, otherwise a grouping mark would follow it
    // directly.
    QTest::newRow("-123.5") << "-123.5" << "-123.5" << "-123.5";
    QTest::newRow("-1234.5") << "-1234.5" << "-1'234.5" << "-1234.5";
    QTest::newRow("-123456") << "-123456" << "-123'456" << "-123456";
    QTest::newRow("1234") << "1234" << "1'234" << "1234";
    QTest::newRow("123") << "123" << "123" << "123";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_CStringW::displayAmountWithoutSetup()
{
    QFETCH(QString, stored);
    QFETCH(QString, amount);
    QFETCH(QString, number);
    QVERIFY(!CStringW::HasLocaleSetup());
    CStringW a(stored);
    a.ConvSNumToIntImporto();
    QCOMPARE(a.toString(), amount);
    CStringW n(stored);
    n.ConvSNumToIntNum();
    QCOMPARE(n.toString(), number);
    // And back to the stored form.
    a.ConvIntImportoToSNum();
    QCOMPARE(a.toString(), stored);
}

void tst_CStringW::displayWithLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("number");
    QTest::newRow("it") << "it_IT" << "1000.545" << "1.000,545" << "1000,545";
    QTest::newRow("en_US") << "en_US" << "1000000000000.545" << "1,000,000,000,000.545" << "1000000000000.545";
    QTest::newRow("de_CH") << "de_CH" << "-1234.5" << "-1'234.5" << "-1234.5";
    QTest::newRow("it negative") << "it_IT" << "-1234567.5" << "-1.234.567,5" << "-1234567,5";
}

void tst_CStringW::displayWithLocales()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QString, amount);
    QFETCH(QString, number);
    // Needs a name: an unnamed temporary would be destroyed at the end of the statement and take
    // the separators with it before the first conversion.
    LocaleSetup setup(locale);
    CStringW a(stored);
    a.ConvSNumToIntImporto();
    QCOMPARE(a.toString(), amount);
    CStringW n(stored);
    n.ConvSNumToIntNum();
    QCOMPARE(n.toString(), number);
    a.ConvIntImportoToSNum();
    QCOMPARE(a.toString(), stored);
    n.ConvIntNumToSNum();
    QCOMPARE(n.toString(), stored);
}

void tst_CStringW::displayByFormat()
{
    const CArrotonda up2(2, 3);
    CStringW s(QStringLiteral("12.345"));
    // The zeros behind the point in the format set the number of decimals, here two; the rounding
    // type still comes from the CArrotonda.
    s.ConvSNumToIntNum(QStringLiteral("#.00"), up2);
    QCOMPARE(s.toString(), QStringLiteral("12.35"));
    CStringW e;
    e.ConvSNumToIntNum(QStringLiteral("#.00"), up2);
    QCOMPARE(e.toString(), QString());
    CStringW big(QStringLiteral("12345.6"));
    // Three zeros in the format override the two decimals of up2, and the words around the pattern
    // do not appear in the result.
    big.ConvSNumToIntImporto(QStringLiteral("CHF #.000 total"), up2);
    QCOMPARE(big.toString(), QStringLiteral("12'345.600"));
    CStringW zeroFmt(QStringLiteral("2.5"));
    // A point without zeros means no decimals, despite the 5 in the CArrotonda. Type 2 sends the
    // tie 2.5 to the even 2; type 3 would give 3.
    zeroFmt.ConvSNumToIntNum(QStringLiteral("0."), CArrotonda(5, 2));
    QCOMPARE(zeroFmt.toString(), QStringLiteral("2"));
    CStringW noFmt(QStringLiteral("2.5"));
    noFmt.ConvSNumToIntNum(QStringLiteral("###"), up2);
    QCOMPARE(noFmt.toString(), QStringLiteral("2.5"));
    CStringW plain(QStringLiteral("1234.5"));
    plain.ConvSNumToIntImporto(QString(), up2);
    QCOMPARE(plain.toString(), QStringLiteral("1'234.5"));
    {
        // The block limits the Italian separators to this last case; the point in the format is
        // part of the pattern and is shown as a comma.
        LocaleSetup it(QStringLiteral("it_IT"));
        CStringW c(QStringLiteral("12.345"));
        c.ConvSNumToIntNum(QStringLiteral("#.00"), up2);
        QCOMPARE(c.toString(), QStringLiteral("12,35"));
    }
}

void tst_CStringW::typedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("point") << "1234.56" << QChar('.') << "1234.56";
    QTest::newRow("comma") << "1234,56" << QChar(',') << "1234.56";
    // Grouping is not part of a plain number and is not removed here: with two different marks the
    // result ends before the second, 1.234. The typedAmount test gets 1234.56 from the same text.
    QTest::newRow("apostrophe as only punctuation") << "1'234,56" << QChar(',') << "1.234";
    QTest::newRow("point grouping") << "1.234,56" << QChar(',') << "1.234";
    QTest::newRow("single other punctuation") << "12,5" << QChar('.') << "12.5";
    // With two equal foreign marks neither is taken as decimal, and the number ends at the first.
    QTest::newRow("two punctuations kept") << "1'234'5" << QChar('.') << "1";
    QTest::newRow("full width") << QString::fromUtf8("\uff0d\uff11\uff12\uff0e\uff15") << QChar('.') << "-12.5";
    QTest::newRow("empty") << "" << QChar('.') << "";
    QTest::newRow("blanks trimmed") << "  -7.25 " << QChar('.') << "-7.25";
}

void tst_CStringW::typedNumber()
{
    QFETCH(QString, typed);
    QFETCH(QChar, decimal);
    QFETCH(QString, expected);
    CStringW s(typed);
    s.ConvIntNumToSNum(decimal);
    QCOMPARE(s.toString(), expected);
}

void tst_CStringW::typedAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<QString>("expected");
    QTest::newRow("apostrophe group") << "1'234,56" << QChar(',') << QChar('\'') << "1234.56";
    // The grouping points have to go before the comma becomes a point, or the decimal mark would
    // be lost with them.
    QTest::newRow("point group") << "1.234,56" << QChar(',') << QChar('.') << "1234.56";
    // If both arguments are the same, the mark counts as decimal and is kept.
    QTest::newRow("same separators") << "1.234" << QChar('.') << QChar('.') << "1.234";
    QTest::newRow("empty") << "" << QChar(',') << QChar('.') << "";
}

void tst_CStringW::typedAmount()
{
    QFETCH(QString, typed);
    QFETCH(QChar, decimal);
    QFETCH(QChar, group);
    QFETCH(QString, expected);
    CStringW s(typed);
    s.ConvIntImportoToSNum(decimal, group);
    QCOMPARE(s.toString(), expected);
}

void tst_CStringW::typedAmountLocale()
{
    // One separator: everything but "-", digits and the separator goes.
    CStringW a(QStringLiteral("1234,56"));
    // The comma is neither kept nor read as a decimal mark, so the digits close up to 123456.
    a.ConvIntImportoToSNum(QChar('.'));
    QCOMPARE(a.toString(), QStringLiteral("123456"));
    CStringW b(QStringLiteral("1'234,56"));
    b.ConvIntImportoToSNum(QChar(','));
    QCOMPARE(b.toString(), QStringLiteral("1234.56"));
    CStringW c(QStringLiteral("1.234,56"));
    c.ConvIntImportoToSNum(QChar(','));
    QCOMPARE(c.toString(), QStringLiteral("1234.56"));
    CStringW d(QStringLiteral("CHF -1'234.50"));
    // Currency and blank are dropped, while the minus sign in the middle of the text and the final
    // zero remain.
    d.ConvIntImportoToSNum(QChar('.'));
    QCOMPARE(d.toString(), QStringLiteral("-1234.50"));
    CStringW fw(QString::fromUtf8("\uff11\uff12\uff0e\uff15"));
    fw.ConvIntImportoToSNum(QChar('.'));
    QCOMPARE(fw.toString(), QStringLiteral("12.5"));
}

// Keeps the longest usable start of the text: an optional minus, digits and at most one point.
// What follows is cut off, and a text that starts with a letter or a plus becomes empty.
void tst_CStringW::cleanForNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("second point ends") << "12.5.3" << "12.5";
    QTest::newRow("letter ends") << "-3a" << "-3";
    QTest::newRow("letter first") << "a3" << "";
    QTest::newRow("plus sign") << "+5" << "";
    QTest::newRow("minus inside") << "5-3" << "5";
    QTest::newRow("trimmed") << " 42 " << "42";
}

void tst_CStringW::cleanForNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CStringW s(text);
    s.ConvSNumPulisciPerNumero();
    QCOMPARE(s.toString(), expected);
}

} // namespace zt_cstringw

using zt_cstringw::tst_CStringW;

ZEL_TEST_GUILESS(tst_CStringW)
#include "tst_cstringw.moc"
