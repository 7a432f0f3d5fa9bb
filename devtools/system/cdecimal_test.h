/*
 * Feeds literal amounts to CDecimal and checks what comes back, either as a number through its
 * equality or as text through GetAsQString. The text checks are the stricter ones, because they
 * also fix how many decimals are written. The class has no data members, so every slot builds its
 * own values and can run alone. Inside some tables the rows do depend on each other: one CDecimal
 * lives through the whole loop and a row may reuse what an earlier row stored, so such rows cannot
 * be reordered freely.
 */
#pragma once
// Regression suite of the decimal type: rounding under the four rounding
// types, comparisons, amounts added as text, arithmetic, conversions from and
// to integers and doubles, and the stored texts. The expectations state how
// amounts behave in the books; when one fails, the decimal type is wrong,
// not the expectation.

#include "devtools/testtostring.h"
#include "system/cdecimal.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCDecimal : public QObject
{
    Q_OBJECT

private slots:
    // All rows work on one dec1, so Arrotonda has to return the rounded number and leave dec1
    // untouched: after rounding 12.98765421 to 0 decimals, the row with 8 decimals still expects
    // every digit. The last rows separate the tie rules: half-even turns 12.455 into 12.46 because
    // 5 is odd, but leaves 12.465 at 12.46 because 6 is already even.
    void arrotonda()
    {
        struct Case { const char *set; int decimals; int type; const char *expected; };
        // A null "set" keeps the value of the row above.
        static const Case cases[] = {
            { "12.98765421", 0, ARROT_HALF_UP, "13" },
            { nullptr, 1, ARROT_HALF_UP, "13" },
            { nullptr, 2, ARROT_HALF_UP, "12.99" },
            { nullptr, 3, ARROT_HALF_UP, "12.988" },
            { nullptr, 4, ARROT_HALF_UP, "12.9877" },
            { nullptr, 5, ARROT_HALF_UP, "12.98765" },
            { nullptr, 6, ARROT_HALF_UP, "12.987654" },
            { nullptr, 7, ARROT_HALF_UP, "12.9876542" },
            { nullptr, 8, ARROT_HALF_UP, "12.98765421" },
            { "12.455", 2, ARROT_HALF_UP, "12.46" },
            { nullptr, 2, ARROT_HALF_EVEN, "12.46" },
            { "12.465", 2, ARROT_HALF_EVEN, "12.46" },
        };
        CDecimal dec1;
        for (const Case &c : cases) {
            if (c.set)
                dec1.SetFromChar(c.set);
            // Numeric equality: 13.0 equals 13. QCOMPARE prints both values.
            QCOMPARE(dec1.Arrotonda(CArrotonda(c.decimals, c.type)), CDecimal(QString::fromLatin1(c.expected)));
        }
    }

    void comparators()
    {
        // Zeros at the end of a C++ literal vanish at compile time, so 1.750000 and 1.75 reach
        // CDecimal as the same double. Values such as 4568.45 have no exact binary form; equality
        // there rests on the same double being converted the same way both times.
        QVERIFY(CDecimal(1.0) < CDecimal(1.75));
        QVERIFY(CDecimal(1.0) > CDecimal(-1.75));
        QVERIFY(CDecimal(1.0) != CDecimal(-0.0));
        QVERIFY(CDecimal(1.0) >= CDecimal(-0.0));
        QVERIFY(CDecimal(1.0) <= CDecimal(1.75));
        QVERIFY(CDecimal(1.00) == CDecimal(1.0));
        QVERIFY(CDecimal(1.75) == CDecimal(1.750000));
        QVERIFY(CDecimal(4568.45) >= CDecimal(4568.45));
        QVERIFY(CDecimal(-34.0) <= CDecimal(-34.000));
        // Equal operands have to fail both strict comparisons, otherwise a sort built on them
        // would not be consistent.
        QVERIFY(!(CDecimal(0.6666) > CDecimal(0.6666)));
        QVERIFY(!(CDecimal(2.0) < CDecimal(2.0)));
    }

    void importo()
    {
        struct Case { const char *set; bool add; const char *amount; const char *expected; };
        // Each sign of the stored value meets each sign of the amount in both directions, so
        // adding -1.99 must match subtracting 1.99: both turn 12.0 into 10.01.
        static const Case cases[] = {
            { "12.0", true, "1.99", "13.99" },    { "12.0", false, "1.99", "10.01" },
            { "12.0", true, "-1.99", "10.01" },   { "12.0", false, "-1.99", "13.99" },
            { "-12.0", true, "1.99", "-10.01" },  { "-12.0", false, "1.99", "-13.99" },
            { "-12.0", true, "-1.99", "-13.99" }, { "-12.0", false, "-1.99", "-10.01" },
        };
        for (const Case &c : cases) {
            // A new value for each row, since both Importo calls change the object in place and a
            // result must not leak into the next row.
            CDecimal dec1;
            dec1.SetFromChar(c.set);
            if (c.add)
                dec1.ImportoAddiziona(QString::fromLatin1(c.amount));
            else
                dec1.ImportoSottrai(QString::fromLatin1(c.amount));
            QCOMPARE(dec1, CDecimal(QString::fromLatin1(c.expected)));
        }
    }

    void mathOperators()
    {
        CDecimal dec1;
        QString cs;

        // The expected texts have six decimals because 2.33 arrives as a double with a fraction.
        // The false argument hides a zero only, so it has no effect on these results.
        dec1 = CDecimal(-2.33).Abs();
        cs = dec1.GetAsQString(false);
        QCOMPARE(cs, QStringLiteral("2.330000"));

        dec1 = CDecimal(2.33).Abs();
        cs = dec1.GetAsQString(false);
        QCOMPARE(cs, QStringLiteral("2.330000"));

        // -2 is one of the doubles taken as a plain integer, so the results
        // carry the six decimals of 48.75 only.
        {
            // The compound operators change their left operand, so each block creates its own; a
            // shared one would carry the product into the sum.
            CDecimal left(-2.0);
            left *= CDecimal(48.75);
            dec1 = left;
            cs = dec1.GetAsQString(false);
            QCOMPARE(cs, QStringLiteral("-97.500000"));
        }
        {
            CDecimal left(-2.0);
            left += CDecimal(48.75);
            dec1 = left;
            cs = dec1.GetAsQString(false);
            QCOMPARE(cs, QStringLiteral("46.750000"));
        }
        {
            CDecimal left(-2.0);
            left -= CDecimal(48.75);
            dec1 = left;
            cs = dec1.GetAsQString(false);
            QCOMPARE(cs, QStringLiteral("-50.750000"));
        }
        {
            CDecimal left(-2.0);
            left /= CDecimal(48.75);
            dec1 = left;
            cs = dec1.GetAsQString(false);
            // The quotient 2 / 48.75 repeats 410256 without end. The text keeps 34 significant
            // digits, not counting the zero after the point, and the last one is rounded:
            // ...4102|56 becomes ...4103.
            QCOMPARE(cs, QStringLiteral("-0.04102564102564102564102564102564103"));
        }
    }

    void getSetToFromXXX()
    {
        CDecimal dec;
        // The range runs from -1010 to 1009, across zero and across every change from one to four
        // digits, and integers must come back exactly.
        for (qint64 i = -1010; i < 1010; ++i) {
            dec.SetFromLong(i);
            QCOMPARE(dec.GetAsLong(), i);
        }
        for (double i = -1010.0; i < 1010.0; i += 1.0) {
            dec.SetFromDouble(i);
            QCOMPARE(dec.GetAsDouble(), i);
        }
        // QCOMPARE on doubles allows a tiny relative difference, so the way through the decimal
        // need not be exact to the last bit. The steps pass from -0.9258 to about 0.0742, which
        // covers the change of sign with a fraction.
        for (double i = -1010.9258; i < 1010.0; i += 1.0) {
            dec.SetFromDouble(i);
            QCOMPARE(dec.GetAsDouble(), i);
        }

        struct Case { const char *set; bool showZero; const char *expected; };
        // A number set from text keeps the decimals it was written with: "-3.33333" returns with
        // five, not with the six of a double. A zero with showZero false gives no text, even when
        // it was typed as "-0.00". QString equality treats null and empty alike, so this check
        // accepts either.
        static const Case cases[] = {
            { "-0.00", false, nullptr },
            { "0.00", true, "0.00" },
            { "-1.01", true, "-1.01" },
            { "0.99", true, "0.99" },
            { "-3.33333", true, "-3.33333" },
        };
        for (const Case &c : cases) {
            dec.SetFromChar(c.set);
            QCOMPARE(dec.GetAsQString(c.showZero), c.expected ? QString::fromLatin1(c.expected) : QString());
        }
    }

    void getAsCStringArrotonda()
    {
        const CArrotonda arrotHalfUp2dV4(2, ARROT_HALF_UP_COMPATIBILITYV4);
        const CArrotonda arrotHalfUp2d(2, ARROT_HALF_UP);
        const CArrotonda arrotHalfEven2dV4(2, ARROT_HALF_EVEN_COMPATIBILITYV4);
        const CArrotonda arrotHalfEven2d(2, ARROT_HALF_EVEN);
        // The order of the four expected texts in RowA. It differs from the order of types used by
        // group B, so a row cannot be moved from one table to the other without swapping its
        // columns.
        const CArrotonda *const rules[4] = { &arrotHalfUp2dV4, &arrotHalfUp2d, &arrotHalfEven2dV4, &arrotHalfEven2d };

        // A null "set" keeps the value of the row above; a null expected
        // text is the null text of a hidden zero.
        struct RowA { const char *set; bool showZero; const char *expected[4]; };
        // The tie rows show where the rules part. 123.475 gives 123.48 everywhere, as 7 is odd;
        // 123.465 gives 123.47 half-up but 123.46 half-even. The negative rows require ties to
        // round away from zero half-up: -123.465 becomes -123.47, not -123.46.
        static const RowA groupA[] = {
            { "123.46", false, { "123.46", "123.46", "123.46", "123.46" } },
            { "123.475", false, { "123.48", "123.48", "123.48", "123.48" } },
            { "-123.475", false, { "-123.48", "-123.48", "-123.48", "-123.48" } },
            { "123.465", false, { "123.47", "123.47", "123.46", "123.46" } },
            { "-123.465", false, { "-123.47", "-123.47", "-123.46", "-123.46" } },
            { "0", false, { nullptr, nullptr, nullptr, nullptr } },
            { nullptr, true, { "0.00", "0.00", "0.00", "0.00" } },
            // Just below a tie: the version-4 types first round to four
            // decimals, which makes it a tie.
            { "123.4749999999999999999999999", false, { "123.48", "123.47", "123.48", "123.47" } },
            { "123.4649999999999999999999999", false, { "123.47", "123.46", "123.46", "123.46" } },
        };
        CDecimal dec1;
        // dec1 lives outside the loop because the row without a "set" needs the 0 of the row
        // before it, this time shown as "0.00".
        for (const RowA &row : groupA) {
            if (row.set)
                dec1.SetFromChar(row.set);
            for (int k = 0; k < 4; ++k) {
                const QString expected = row.expected[k] ? QString::fromLatin1(row.expected[k]) : QString();
                QCOMPARE(dec1.GetAsQString(*rules[k], row.showZero), expected);
            }
        }

        // Columns of group B: each plain type comes directly before its version-4 counterpart, so
        // 6.5 without decimals reads 7, 7 half-up and 6, 6 half-even. With 12 decimals the same
        // number is filled up with zeros.
        static const int types[4] = { ARROT_HALF_UP, ARROT_HALF_UP_COMPATIBILITYV4, ARROT_HALF_EVEN,
                                      ARROT_HALF_EVEN_COMPATIBILITYV4 };
        struct RowB { const char *set; int decimals; const char *expected[4]; };
        static const RowB groupB[] = {
            { "6.5", 0, { "7", "7", "6", "6" } },
            { "6.5", 12, { "6.500000000000", "6.500000000000", "6.500000000000", "6.500000000000" } },
            // 35 significant digits, one more than the context keeps.
            { "-1.9999999999999999999999999999999995", 12,
              { "-2.000000000000", "-2.000000000000", "-2.000000000000", "-2.000000000000" } },
        };
        for (const RowB &row : groupB) {
            dec1.SetFromChar(row.set);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(dec1.GetAsQString(CArrotonda(row.decimals, types[k]), false),
                         QString::fromLatin1(row.expected[k]));
        }
    }
};
