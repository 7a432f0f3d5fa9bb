/*
 * Checks CDecimal, a decimal amount of up to 34 digits built on the decNumber library, and the
 * rounding rules of CArrotonda. Values come in as text, double or integer, pass through arithmetic
 * or rounding, and are compared mostly as the text GetAsQString returns; its flag says whether a
 * zero is printed or left empty. All tests on the main thread share CDecimal::Context, whose
 * status flags pile up until cleared, so init clears them first. Precision and rounding mode are
 * not reset there, so the test that changes them does so in a thread of its own. The last test
 * compares random texts with the results of decNumber itself.
 */
#include "common/zeltest.h"
#include "system/cdecimal.h"
#include "system/languagedll.h"

#include <QRandomGenerator>

#include <thread>
#include <type_traits>
#include <QtTest>

namespace zt_cdecimal {

class tst_CDecimal : public QObject
{
    Q_OBJECT

private slots:
    void init() { CDecimal::Context.ClearStatus(); }

    void contextDefaults();
    void contextIsPerThread();
    void noImplicitConversionFromDouble();
    void rounding_data();
    void rounding();
    void roundingKeepsNegativeZero();
    void roundingTooManyDigits();
    void roundingLeavesContextFlags();
    void text_data();
    void text();
    void badTextIsNaN_data();
    void badTextIsNaN();
    void longTextReadWhole();
    void fromDouble_data();
    void fromDouble();
    void doubleArithmetic();
    void amountAddSubtract();
    void longRoundTrip();
    void doubleRoundTrip();
    void asLong_data();
    void asLong();
    void noDecimal();
    void comparison();
    void nanComparesNeither();
    void divisionByZero();
    void signs();
    void arrotondaHelpers();
    void descriptions();
    void matchesDecNumberText();
};

// The status flags and settings of one thread's decimal context never reach
// another thread: each starts from the defaults.
void tst_CDecimal::contextIsPerThread()
{
    CDecimal::Context.ClearStatus();
    CDecimal one(QStringLiteral("1"));
    // Dividing by a default CDecimal, which is zero, raises a flag here first, so a context shared
    // between threads would show it to the other one.
    one /= CDecimal();
    QVERIFY(CDecimal::Context.status() & DEC_Division_by_zero);

    // The starting values are the opposite of what is expected, so the comparisons fail if the
    // thread does not write them.
    uint32_t statusThere = 1;
    int32_t digitsThere = 0;
    QString thirdThere;
    // The thread only records what it sees and the comparisons wait for the join: a failing
    // QCOMPARE returns from the function it stands in, which here would be just the lambda.
    std::thread other([&] {
        statusThere = CDecimal::Context.status();
        digitsThere = CDecimal::Context.Precision();
        CDecimal::Context.Precision(5);
        CDecimal::Context.setRoundMode(DEC_ROUND_DOWN);
        CDecimal third(QStringLiteral("2"));
        // Five digits rounded down give 0.66666; the default half-even mode would give 0.66667, so
        // the text proves that both settings took effect.
        third /= CDecimal(QStringLiteral("3"));
        thirdThere = third.GetAsQString(true);
        // Unreadable text raises the syntax flag in this thread only; the status compared after
        // the join must not contain it.
        CDecimal bad(QStringLiteral("x"));
        Q_UNUSED(bad);
    });
    other.join();
    QCOMPARE(statusThere, 0u);
    QCOMPARE(digitsThere, 34);
    QCOMPARE(thirdThere, QStringLiteral("0.66666"));
    // This thread's context is as it was: its flag, no syntax flag from the
    // other thread, its precision and rounding.
    QCOMPARE(CDecimal::Context.status(), uint32_t(DEC_Division_by_zero));
    QCOMPARE(CDecimal::Context.Precision(), 34);
    CDecimal third(QStringLiteral("2"));
    third /= CDecimal(QStringLiteral("3"));
    QCOMPARE(third.GetAsQString(true), QStringLiteral("0.6666666666666666666666666666666667"));
    CDecimal::Context.ClearStatus();
}

void tst_CDecimal::noImplicitConversionFromDouble()
{
    // A double becomes an amount only where it is written out.
    QVERIFY((std::is_constructible<CDecimal, double>::value));
    QVERIFY(!(std::is_convertible<double, CDecimal>::value));
    QVERIFY(!(std::is_convertible<int, CDecimal>::value));
    // A double that is not whole gets six decimals, so trailing zeros appear in the text.
    QCOMPARE(CDecimal(2.33).GetAsQString(false), QStringLiteral("2.330000"));
}

void tst_CDecimal::contextDefaults()
{
    DecFloatContext made(DEC_INIT_DECIMAL128);
    const decContext *a = CDecimal::Context.get();
    const decContext *b = made.get();
    QCOMPARE(a->digits, 34);
    QCOMPARE(a->emax, 6144);
    QCOMPARE(a->emin, -6143);
    QCOMPARE(int(a->round), int(DEC_ROUND_HALF_EVEN));
    // With no traps set, decNumber records an error as a status flag and goes on; a trapped
    // condition would raise a signal.
    QCOMPARE(a->traps, 0u);
    QCOMPARE(int(a->clamp), 1);
    QCOMPARE(b->digits, a->digits);
    QCOMPARE(b->emax, a->emax);
    QCOMPARE(b->emin, a->emin);
    QCOMPARE(int(b->round), int(a->round));
    QCOMPARE(b->traps, a->traps);
    QCOMPARE(int(b->clamp), int(a->clamp));

    DecFloatContext d64(DEC_INIT_DECIMAL64);
    // The 64-bit preset normally carries 16 digits. DecFloatContext works with 34 all the same,
    // but keeps the exponent limit of the preset.
    QCOMPARE(d64.Precision(), 34);
    QCOMPARE(d64.get()->emax, 384);
    QCOMPARE(d64.get()->traps, 0u);
}

void tst_CDecimal::rounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    struct Row { const char *v; int n; const char *t3, *t1, *t0, *t2; };
    // Types 3 and 2 round once, half up and half even. Types 1 and 0 first round half even to two
    // more decimals, then half up or half even. So -22.29498 to two decimals is -22.29 in one
    // step, but becomes -22.2950 and then -22.30 in two.
    const Row rows[] = {
        {"123.475", 2, "123.48", "123.48", "123.48", "123.48"},
        {"123.465", 2, "123.47", "123.47", "123.46", "123.46"},
        {"-123.465", 2, "-123.47", "-123.47", "-123.46", "-123.46"},
        {"123.4749999999999999999999999", 2, "123.47", "123.48", "123.48", "123.47"},
        // The two-step types round first to 4 decimals half even: 123.4650,
        // so type 1 then rounds half up to 123.47.
        {"123.4649999999999999999999999", 2, "123.46", "123.47", "123.46", "123.46"},
        {"6.5", 0, "7", "7", "6", "6"},
        {"6.5", 12, "6.500000000000", "6.500000000000", "6.500000000000", "6.500000000000"},
        {"-1.9999999999999999999999999999999995", 12, "-2.000000000000", "-2.000000000000",
         "-2.000000000000", "-2.000000000000"},
        {"12.455", 2, "12.46", "12.46", "12.46", "12.46"},
        {"12.465", 2, "12.47", "12.47", "12.46", "12.46"},
        {"123.405", 2, "123.41", "123.41", "123.40", "123.40"},
        {"-22.294981412639405", 2, "-22.29", "-22.30", "-22.30", "-22.29"},
        {"1234567890123456.0", 2, "1234567890123456.00", "1234567890123456.00",
         "1234567890123456.00", "1234567890123456.00"},
        {"123456789012345678901234567890.123", 2, "123456789012345678901234567890.12",
         "123456789012345678901234567890.12", "123456789012345678901234567890.12",
         "123456789012345678901234567890.12"},
        {"0.0000001", 12, "1.00000E-7", "1.00000E-7", "1.00000E-7", "1.00000E-7"},
        {"1234.5", -2, "1.2E+3", "1.2E+3", "1.2E+3", "1.2E+3"},
    };
    // This order must match the columns t3, t1, t0, t2 of Row, since the index i picks both the
    // type and its expected text.
    const int types[] = {3, 1, 0, 2};
    for (const Row &r : rows) {
        const char *exp[] = {r.t3, r.t1, r.t0, r.t2};
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s/%d/t%d", r.v, r.n, types[i])
                << QString::fromLatin1(r.v) << r.n << types[i] << QString::fromLatin1(exp[i]);
    }
    const char *halfUp[] = {"13", "13.0", "12.99", "12.988", "12.9877", "12.98765",
                            "12.987654", "12.9876542", "12.98765421"};
    // The index is the number of decimals: with 4, the digits 12.98765 round up to 12.9877, while
    // with 5 the next digit is 4 and nothing changes.
    for (int n = 0; n <= 8; ++n)
        QTest::addRow("12.98765421/%d", n) << "12.98765421" << n << 3 << QString::fromLatin1(halfUp[n]);
    // Type 7 is not defined and acts as half even: 2.5 goes to 2, where half up would give 3.
    QTest::newRow("unknown type rounds half even") << "2.5" << 0 << 7 << "2";
    QTest::newRow("zero with shown decimals") << "0" << 2 << 3 << "0.00";
    // A zero is never written in exponent form, whatever its decimals.
    QTest::newRow("zero with 12 decimals") << "0" << 12 << 3 << "0.000000000000";
    QTest::newRow("tiny rounded to zero") << "0.0000000000001" << 12 << 3 << "0.000000000000";
    QTest::newRow("negative tiny rounded to zero") << "-0.0000000000001" << 12 << 1 << "-0.000000000000";
    // Rounding to a negative count of decimals leaves a zero with a positive exponent, which is
    // still printed as a bare "0".
    QTest::newRow("zero to hundreds") << "0" << -2 << 3 << "0";
}

void tst_CDecimal::rounding()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(int, type);
    QFETCH(QString, expected);
    const CDecimal d(value);
    QCOMPARE(d.GetAsQString(CArrotonda(decimals, type), true), expected);
    // Rounding while printing and rounding first, then printing, are two ways to the same text and
    // must not drift apart.
    QCOMPARE(d.Arrotonda(CArrotonda(decimals, type)).GetAsQString(true), expected);
}

void tst_CDecimal::roundingKeepsNegativeZero()
{
    const CDecimal d(QStringLiteral("-0.001"));
    const CDecimal r = d.Arrotonda(CArrotonda(2, 3));
    QCOMPARE(r.GetAsQString(false), QString());
    // The stored zero keeps its minus sign and its two decimals, and the text shows both when
    // zeros are wanted. IsZero and GetSign still treat it as plain zero.
    QCOMPARE(r.GetAsQString(true), QStringLiteral("-0.00"));
    QVERIFY(r.IsZero());
    QCOMPARE(r.GetSign(), 0);
}

void tst_CDecimal::roundingTooManyDigits()
{
    const QString digits33 = QStringLiteral("123456789012345678901234567890123");
    for (int type = 0; type < 4; ++type) {
        // 33 digits before the point and two decimals make 35, one more than a value can hold, so
        // the result is not-a-number and not a value with fewer decimals.
        const CDecimal r = CDecimal(digits33).Arrotonda(CArrotonda(2, type));
        QVERIFY2(r.IsNaN(), qPrintable(QString::number(type)));
        QCOMPARE(r.GetAsQString(true), QString());
    }
    // The two-step types need room for two more decimals in their first step.
    const QString fits = QStringLiteral("1234567890123456789012345678901.23");
    QCOMPARE(CDecimal(fits).GetAsQString(CArrotonda(2, 3), false), fits);
    // Here 31 digits and two decimals fit, but the first step of type 1 asks for four decimals,
    // again 35 digits, and fails.
    QVERIFY(CDecimal(fits).Arrotonda(CArrotonda(2, 1)).IsNaN());
}

void tst_CDecimal::roundingLeavesContextFlags()
{
    CDecimal::Context.ClearStatus();
    // This rounding drops digits and the next one fails for lack of room. Neither may leave a mark
    // in the shared status, which callers read to judge their own calculations.
    CDecimal(QStringLiteral("1.23456")).Arrotonda(CArrotonda(2, 3));
    CDecimal(QStringLiteral("123456789012345678901234567890123")).Arrotonda(CArrotonda(2, 3));
    QCOMPARE(CDecimal::Context.status(), 0u);
    // Absurd decimal counts give not-a-number, never a wrapped exponent.
    QVERIFY(CDecimal(QStringLiteral("1.5")).Arrotonda(CArrotonda(std::numeric_limits<int>::max(), 1)).IsNaN());
    // The smallest int has no positive counterpart, so turning the count of decimals into an
    // exponent by changing its sign would overflow.
    QVERIFY(CDecimal(QStringLiteral("1.5")).Arrotonda(CArrotonda(std::numeric_limits<int>::min(), 3)).IsNaN());
}

void tst_CDecimal::text_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("showZero");
    QTest::addColumn<QString>("expected");
    QTest::newRow("-0.00 hidden") << "-0.00" << false << "";
    QTest::newRow("0.00 shown") << "0.00" << true << "0.00";
    QTest::newRow("-1.01") << "-1.01" << true << "-1.01";
    QTest::newRow("-3.33333") << "-3.33333" << true << "-3.33333";
    // An empty text reads as the number zero and raises no error; with the flag set it prints as
    // "0".
    QTest::newRow("empty is zero") << "" << true << "0";
    QTest::newRow("123.40 kept") << "123.40" << false << "123.40";
    QTest::newRow("exponent read") << "1.5e2" << false << "1.5E+2";
    QTest::newRow("positive exponent kept") << "1E+3" << false << "1E+3";
    // Six places after the point is the last size written plainly; one place further the text
    // changes to exponent form, as the library does for nonzero values.
    QTest::newRow("small keeps plain") << "0.000001" << false << "0.000001";
    QTest::newRow("smaller uses exponent") << "0.0000001" << false << "1E-7";
    // Zeros only ever in plain form.
    QTest::newRow("zero with exponent") << "0E-12" << true << "0.000000000000";
    QTest::newRow("negative zero with exponent") << "-0E-8" << true << "-0.00000000";
    QTest::newRow("zero with positive exponent") << "0E+3" << true << "0";
    // The exponent would ask for 5000 zeros; the text stops at 34 decimals.
    QTest::newRow("zero with a huge exponent") << "0E-5000" << true << QStringLiteral("0.") + QString(34, QLatin1Char('0'));
    QTest::newRow("zero with exponent hidden") << "0E-12" << false << "";
    // The 35th digit is a lone 5 after an even 4, so half even drops it and the text ends in 4.
    QTest::newRow("35 digits round half even")
        << "1.2345678901234567890123456789012345" << false << "1.234567890123456789012345678901234";
    QTest::newRow("infinity prints empty") << "Infinity" << true << "";
    QTest::newRow("nan prints empty") << "NaN" << true << "";
    // A character beyond Latin-1 ends the text, so "12" is read and the 5 is lost. A Latin-1
    // letter behaves differently: it makes the whole text not-a-number, as the next table shows.
    QTest::newRow("beyond latin1 ends the text") << QString::fromUtf8("12\u20ac5") << false << "12";
}

void tst_CDecimal::text()
{
    QFETCH(QString, input);
    QFETCH(bool, showZero);
    QFETCH(QString, expected);
    QCOMPARE(CDecimal(input).GetAsQString(showZero), expected);
}

void tst_CDecimal::badTextIsNaN_data()
{
    QTest::addColumn<QString>("input");
    // Blanks are not trimmed, and the point is the sole decimal sign; a comma or a group separator
    // makes the text unreadable.
    QTest::newRow("blank") << " 12";
    QTest::newRow("group separator") << "1'000";
    QTest::newRow("comma") << "12,5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("latin1 letter") << QString::fromUtf8("12\u00e9");
    QTest::newRow("plus alone") << "+";
}

void tst_CDecimal::badTextIsNaN()
{
    QFETCH(QString, input);
    CDecimal::Context.ClearStatus();
    const CDecimal d(input);
    QVERIFY(d.IsNaN());
    QVERIFY(CDecimal::Context.Conversion_syntax_status());
    // Not-a-number prints as an empty text even when zeros are shown, and reads as 0 in both
    // numeric forms. A caller who must tell it from zero has to ask IsNaN or the syntax flag.
    QCOMPARE(d.GetAsQString(true), QString());
    QCOMPARE(d.GetAsDouble(), 0.0);
    QCOMPARE(d.GetAsLong(), qint64(0));
    // The call returns the status as it was before clearing, so the flag can be tested and removed
    // in one step.
    const uint32_t before = CDecimal::Context.Clear_Conversion_syntax_status();
    QVERIFY(before & DEC_Conversion_syntax);
    QVERIFY(!CDecimal::Context.Conversion_syntax_status());
}

void tst_CDecimal::longTextReadWhole()
{
    // 50 characters: reading only a prefix would give a tenth or a
    // hundredth of the value.
    const QString text = QStringLiteral("0.") + QString(47, QLatin1Char('0')) + QStringLiteral("5");
    const CDecimal d(text);
    // 47 zeros and a 5 put the digit in the 48th decimal place, hence 5E-48.
    QCOMPARE(d.GetAsQString(false), QStringLiteral("5E-48"));
    const QString big = QStringLiteral("1") + QString(49, QLatin1Char('0'));
    // The 50 digits are rounded to 34, one before the point and 33 after it, and the exponent
    // keeps the size of the number.
    QCOMPARE(CDecimal(big).GetAsQString(false), QStringLiteral("1.000000000000000000000000000000000E+49"));
}

void tst_CDecimal::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2.33") << 2.33 << "2.330000";
    QTest::newRow("-97.5") << -97.5 << "-97.500000";
    // The zero is hidden here because the test prints with the flag off, and a negative zero gives
    // no lone minus sign either.
    QTest::newRow("0") << 0.0 << "";
    QTest::newRow("-0") << -0.0 << "";
    QTest::newRow("1") << 1.0 << "1";
    QTest::newRow("-7") << -7.0 << "-7";
    // The whole numbers 1, -7, 10, -100 and 1000 come out without decimals, but 8 takes the way
    // through text with six decimals. The value is the same; only the zeros differ.
    QTest::newRow("8 goes through text") << 8.0 << "8.000000";
    QTest::newRow("10") << 10.0 << "10";
    QTest::newRow("-100") << -100.0 << "-100";
    QTest::newRow("1000") << 1000.0 << "1000";
    QTest::newRow("7.5") << 7.5 << "7.500000";
    QTest::newRow("48.75") << 48.75 << "48.750000";
}

void tst_CDecimal::fromDouble()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    CDecimal d;
    d.SetFromDouble(value);
    QCOMPARE(d.GetAsQString(false), expected);
    // The constructor and SetFromDouble must give the same digits, trailing zeros included.
    QCOMPARE(CDecimal(value).GetAsQString(false), expected);
}

void tst_CDecimal::doubleArithmetic()
{
    QCOMPARE(CDecimal(-2.33).Abs().GetAsQString(false), QStringLiteral("2.330000"));
    QCOMPARE(CDecimal(2.33).Abs().GetAsQString(false), QStringLiteral("2.330000"));
    const CDecimal a(-2.0);
    const CDecimal b(48.75);
    QCOMPARE(a.GetAsQString(false), QStringLiteral("-2"));
    // The number of decimals follows from the operands: -2 has none and 48.75 has six as a double,
    // so the product has six, and so do the sum and the difference.
    QCOMPARE((a * b).GetAsQString(false), QStringLiteral("-97.500000"));
    QCOMPARE((a + b).GetAsQString(false), QStringLiteral("46.750000"));
    QCOMPARE((a - b).GetAsQString(false), QStringLiteral("-50.750000"));
    // A quotient that does not end is filled up to 34 significant digits; the zero after the point
    // is not counted.
    QCOMPARE((a / b).GetAsQString(false), QStringLiteral("-0.04102564102564102564102564102564103"));
}

void tst_CDecimal::amountAddSubtract()
{
    CDecimal d(QStringLiteral("12.0"));
    d.ImportoAddiziona(QStringLiteral("1.99"));
    // 12.0 plus 1.99 takes the two decimals of the finer operand.
    QCOMPARE(d.GetAsQString(false), QStringLiteral("13.99"));
    d.SetFromQString(QStringLiteral("12.0"));
    d.ImportoSottrai(QStringLiteral("1.99"));
    QCOMPARE(d.GetAsQString(false), QStringLiteral("10.01"));
    d.SetFromQString(QStringLiteral("-12.0"));
    d.ImportoSottrai(QStringLiteral("1.99"));
    QCOMPARE(d.GetAsQString(false), QStringLiteral("-13.99"));
    d.SetFromQString(QStringLiteral("12.0"));
    // An empty amount leaves the value and its decimals as they are: the text stays "12.0".
    d.ImportoAddiziona(QString());
    d.ImportoSottrai(QString());
    QCOMPARE(d.GetAsQString(false), QStringLiteral("12.0"));
}

void tst_CDecimal::longRoundTrip()
{
    for (qint64 n = -1010; n <= 1009; ++n) {
        CDecimal d;
        d.SetFromLong(n);
        // The range crosses zero and covers one to four digits with both signs, so a slip at a
        // change of length or sign would show.
        QCOMPARE(d.GetAsLong(), n);
        // Made without text, the value is the same as read from its text.
        QCOMPARE(d.GetAsQString(false), n == 0 ? QString() : QString::number(n));
    }
    // The smallest 64-bit value is one larger in size than the greatest, so a conversion that
    // simply changes its sign would overflow.
    const qint64 extremes[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                               1000, -999999, 123456789012345678LL};
    for (qint64 n : extremes) {
        CDecimal d;
        d.SetFromLong(n);
        QCOMPARE(d.GetAsQString(false), QString::number(n));
        QCOMPARE(d.GetAsLong(), n);
        QVERIFY(d == CDecimal(QString::number(n)));
    }
}

void tst_CDecimal::doubleRoundTrip()
{
    for (int n = -1010; n <= 1009; ++n) {
        QCOMPARE(CDecimal(double(n)).GetAsDouble(), double(n));
        // The double nearest to the four-decimal text, as a user types it.
        const double x = QString::number(n + 0.0742, 'f', 4).toDouble();
        CDecimal d;
        d.SetFromDouble(x);
        // Six decimals hold the four typed ones in full, so the way back must return the very same
        // double, not just a close one.
        QCOMPARE(d.GetAsDouble(), x);
    }
    QCOMPARE(CDecimal(-1010.9258).GetAsDouble(), -1010.9258);
}

void tst_CDecimal::asLong_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("expected");
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    QTest::newRow("half up") << "2.5" << qint64(3);
    QTest::newRow("negative half up") << "-2.5" << qint64(-3);
    QTest::newRow("below half") << "2.49" << qint64(2);
    QTest::newRow("exponent") << "1.2E+3" << qint64(1200);
    QTest::newRow("max") << "9223372036854775807" << std::numeric_limits<qint64>::max();
    QTest::newRow("min") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
    // One past either limit gives 0; the result is not held at the limit and does not wrap around.
    // So 0 alone does not tell a caller that the value was zero.
    QTest::newRow("above range") << "9223372036854775808" << qint64(0);
    QTest::newRow("below range") << "-9223372036854775809" << qint64(0);
    QTest::newRow("far out of range") << "1E+40" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
}

void tst_CDecimal::asLong()
{
    QFETCH(QString, input);
    QFETCH(qint64, expected);
    QCOMPARE(CDecimal(input).GetAsLong(), expected);
}

void tst_CDecimal::noDecimal()
{
    QCOMPARE(CDecimal(QStringLiteral("12.5")).GetAsQStringNoDecimal(), QStringLiteral("13"));
    QCOMPARE(CDecimal(QStringLiteral("-12.5")).GetAsQStringNoDecimal(), QStringLiteral("-13"));
    // 0.4 rounds to zero, and a zero gives an empty text here, just like 0.00.
    QCOMPARE(CDecimal(QStringLiteral("0.4")).GetAsQStringNoDecimal(), QString());
    QCOMPARE(CDecimal(QStringLiteral("0.00")).GetAsQStringNoDecimal(), QString());
}

void tst_CDecimal::comparison()
{
    QVERIFY(CDecimal(1) >= CDecimal(-0.0));
    QVERIFY(CDecimal(-34) <= CDecimal(-34.000));
    QVERIFY(!(CDecimal(2) < CDecimal(2)));
    // Comparison goes by value: different counts of decimals or the sign of a zero do not make two
    // amounts unequal, though their texts differ.
    QVERIFY(CDecimal(QStringLiteral("1")) == CDecimal(QStringLiteral("1.000")));
    QVERIFY(CDecimal(QStringLiteral("-0")) == CDecimal(QStringLiteral("0")));
    // The empty text stands for zero, so it sorts between negative and positive amounts.
    QVERIFY(CDecimal(QStringLiteral("-5")) < CDecimal(QString()));
    QVERIFY(CDecimal(QString()) < CDecimal(QStringLiteral("10")));
    QVERIFY(CDecimal(QStringLiteral("10")) > CDecimal(QStringLiteral("9.99")));
    QVERIFY(CDecimal(QStringLiteral("10")) != CDecimal(QStringLiteral("9.99")));
}

void tst_CDecimal::nanComparesNeither()
{
    const CDecimal nan(QStringLiteral("x"));
    const CDecimal one(1);
    QVERIFY(!(nan < one));
    QVERIFY(!(one < nan));
    QVERIFY(!(nan == one));
    // Not-a-number is not even equal to itself, so == cannot be used to look for it.
    QVERIFY(!(nan == nan));
    QVERIFY(nan != one);
    // Both <= and >= are false here, so neither can be written as the negation of the opposite
    // strict comparison, which is false as well.
    QVERIFY(!(nan <= one));
    QVERIFY(!(nan >= one));
    QVERIFY(!nan.IsZero());
}

void tst_CDecimal::divisionByZero()
{
    CDecimal::Context.ClearStatus();
    CDecimal d(5);
    d /= CDecimal();
    // Five divided by zero is infinite and raises the flag, but prints as an empty text just as
    // not-a-number does.
    QVERIFY(d.IsInfinite());
    QCOMPARE(d.GetAsQString(true), QString());
    QVERIFY(CDecimal::Context.status() & DEC_Division_by_zero);
    QCOMPARE(CDecimal::Context.StatusToString(), QStringLiteral("Division by zero"));
    CDecimal z;
    z /= CDecimal();
    // Zero divided by zero has no value at all, so the result is not-a-number and not infinity.
    QVERIFY(z.IsNaN());
    CDecimal::Context.ClearStatus();
    QCOMPARE(CDecimal::Context.status(), 0u);
}

void tst_CDecimal::signs()
{
    QCOMPARE(CDecimal(QStringLiteral("-0.00")).GetSign(), 0);
    QCOMPARE(CDecimal(QStringLiteral("-0.01")).GetSign(), -1);
    QCOMPARE(CDecimal(QStringLiteral("3")).GetSign(), 1);
    // A zero is not inverted: "-0.00" keeps its sign, where other values change theirs.
    QCOMPARE(CDecimal(QStringLiteral("-0.00")).GetInvertSign().GetAsQString(true), QStringLiteral("-0.00"));
    QCOMPARE(CDecimal(QStringLiteral("1.50")).GetInvertSign().GetAsQString(true), QStringLiteral("-1.50"));
    QCOMPARE(CDecimal(QStringLiteral("-1.50")).GetInvertSign().GetAsQString(true), QStringLiteral("1.50"));
    CDecimal one;
    one.SetToOne();
    QCOMPARE(one.GetAsQString(false), QStringLiteral("1"));
    one.SetToZero();
    QVERIFY(one.IsZero());
    CDecimal c;
    c.SetFromChar("-12.50");
    QCOMPARE(c.GetAsQString(false), QStringLiteral("-12.50"));
}

void tst_CDecimal::arrotondaHelpers()
{
    const CArrotonda def;
    QCOMPARE(def.decimals, 0);
    QCOMPARE(def.roundingType, 3);
    // The compatible types are the two that round in two steps, 0 and 1.
    QVERIFY(CArrotonda(2, 0).IsCompatibleV4());
    QVERIFY(CArrotonda(2, 1).IsCompatibleV4());
    QVERIFY(!CArrotonda(2, 2).IsCompatibleV4());
    // The two-step types map to the one-step type with the same way of treating halves, 0 to 2 and
    // 1 to 3. Other numbers, even unknown ones like 9, pass through.
    QCOMPARE(CArrotonda::ToRoundTypeNormale(0), 2);
    QCOMPARE(CArrotonda::ToRoundTypeNormale(1), 3);
    QCOMPARE(CArrotonda::ToRoundTypeNormale(3), 3);
    QCOMPARE(CArrotonda::ToRoundTypeNormale(9), 9);
    // ToNormale changes the type and keeps the decimals, and equality looks at both.
    QVERIFY(CArrotonda(2, 1).ToNormale() == CArrotonda(2, 3));
    QVERIFY(CArrotonda(2, 1) != CArrotonda(2, 3));
    QVERIFY(CArrotonda(2, 1) != CArrotonda(3, 1));
}

void tst_CDecimal::descriptions()
{
    QCOMPARE(CArrotonda::GetDescription(0), QStringLiteral("Banking (compatible Version 4)"));
    QCOMPARE(CArrotonda::GetDescription(1), QStringLiteral("Commercial/Arithmetic (compatible Version 4)"));
    QCOMPARE(CArrotonda::GetDescription(2), QStringLiteral("Banking (Half at even)"));
    QCOMPARE(CArrotonda::GetDescription(3), QStringLiteral("Commercial/Arithmetic (Half up)"));
    QCOMPARE(CArrotonda::GetDescription(4), QString());
    QCOMPARE(CArrotonda::GetDescription(-1), QString());
    // A LangModule made without a translator leaves the texts in the source language, and an
    // unknown type still gives an empty text.
    const LangModule source;
    QCOMPARE(CArrotonda::GetDescription(2, &source), QStringLiteral("Banking (Half at even)"));
    QCOMPARE(CArrotonda::GetDescription(5, &source), QString());
}

// Amount texts are read and written without going through decNumber's own
// string routines; whatever the text, the value and its printed form must be
// exactly those of the library.
// The text a stored number takes: decNumber's own, except that a zero is
// never in exponent form ("0.000000000000", not "0E-12"; "0", not "0E+3";
// at most 34 decimals).
static QString testoAtteso(const decNumber &n)
{
    // decNumberToString wants room for the digits plus 14 more characters; at 34 digits that is
    // 48.
    char text[80];
    decNumberToString(&n, text);
    if (decNumberIsSpecial(&n) || !decNumberIsZero(&n))
        return QLatin1String(text);
    QString out = decNumberIsNegative(&n) ? QStringLiteral("-0") : QStringLiteral("0");
    // Exponent -12 gives 12 decimals, +3 gives a negative count and so no point, and -5000 is held
    // at 34.
    const int decimals = qMin(-int(n.exponent), 34);
    if (decimals > 0)
        out += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return out;
}

void tst_CDecimal::matchesDecNumberText()
{
    // The fixed seed gives the same texts at every run, so a failing text, which most checks print
    // as their message, turns up again.
    QRandomGenerator rng(20261214);
    // Repeated characters come up more often: zeros, points and minus signs test leading zeros and
    // badly placed signs.
    const char alphabet[] = "0000123456789...--eE+x ";
    for (int i = 0; i < 50000; ++i) {
        QByteArray text;
        // The upper bound is excluded, so texts have 1 to 44 characters; the longer ones exceed 34
        // digits and force a rounding while reading.
        const int len = int(rng.bounded(1, 45));
        // Three texts in four are built of digits, with a minus only in front and now and then a
        // point. Two points can still occur, so even these may be unreadable.
        const bool plain = rng.bounded(4) != 0;
        for (int k = 0; k < len; ++k) {
            if (plain) {
                if (k == 0 && rng.bounded(3) == 0)
                    text += '-';
                else if (rng.bounded(12) == 0)
                    text += '.';
                else
                    text += char('0' + rng.bounded(10));
            } else {
                // The size of the array counts the closing null character, which must not be
                // drawn.
                text += alphabet[rng.bounded(int(sizeof(alphabet) - 1))];
            }
        }
        // The reference is read with a copy of the context: the same digits and rounding, but its
        // flags stay out of the shared one.
        decContext ctx = *CDecimal::Context.get();
        decNumber ref;
        decNumberFromString(&ref, text.constData(), &ctx);
        char refText[80];
        decNumberToString(&ref, refText);

        const CDecimal d(QString::fromLatin1(text));
        char gotText[80];
        decNumberToString(d.get(), gotText);
        // Both stored numbers are written by the same library routine, so a difference here comes
        // from reading the text; the check of GetAsQString that follows is about printing alone.
        QVERIFY2(qstrcmp(refText, gotText) == 0, text.constData());
        const QString shown = d.GetAsQString(true);
        if (!decNumberIsSpecial(&ref))
            QVERIFY2(shown == testoAtteso(ref), text.constData());
        else
            QVERIFY(shown.isEmpty());

        // Results of arithmetic and rounding print as the library prints
        // them, zeros aside.
        CDecimal sum = d;
        // Division by 7 mostly yields a full 34 digits and a new exponent, forms that the typed
        // texts seldom have.
        sum /= CDecimal(QStringLiteral("7"));
        if (!sum.IsNaN() && !sum.IsInfinite())
            QVERIFY2(sum.GetAsQString(true) == testoAtteso(*sum.get()), text.constData());
        // Decimals run from 0 to 11 and the types from 0 to 3. When the digits do not fit, the
        // result is not-a-number, and the next check passes over it.
        const CDecimal r = sum.Arrotonda(CArrotonda(int(rng.bounded(0, 12)), int(rng.bounded(4))));
        if (r.IsFinite())
            QVERIFY2(r.GetAsQString(true) == testoAtteso(*r.get()), text.constData());
    }
}

} // namespace zt_cdecimal

using zt_cdecimal::tst_CDecimal;

ZEL_TEST_GUILESS(tst_CDecimal)
#include "tst_cdecimal.moc"
