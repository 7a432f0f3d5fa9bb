/*
 * Runs tables of literal cases through CStringTesto, CStringW, CStringNumero, CStringConversione
 * and plain QString calls, one subject per slot, and compares a sign, a text or a value with the
 * expected one. The two sort slots check signs through one macro and both hand the accented
 * letters to verifyAccents. The conversion slots mostly work in place: a CStringW is loaded with a
 * text, a Conv call rewrites it, and the next call may start from that result. What outlives a
 * slot is the locale set-up behind CStart::setupInt, which international changes and cleanup
 * restores.
 */
#pragma once
// Regression suite of the cell text and the text operations around it:
// comparisons and sort order, beginnings of texts, numbers, dates and times
// in their stored and typed forms, tokens, search and replace, check numbers
// and digests, and dates and amounts under six locales. Every value a user
// types and every sort of a table goes through these operations; when an
// expectation fails, the operation is wrong, not the expectation.
//
// The comparison slots need a real collation (accents after plain letters,
// lower case before upper case); on failure they name the collation locale
// in their message, since the usual cause is a C locale.

#include "devtools/testtostring.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/cstringw.h"
#include "system/languagedll.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QTime>
#include <QtTest/QtTest>

#include <memory>

// One verification of the sign of a comparison; the message names both texts,
// the case flag and the locale whose collation decided.
#define ZEL_VERIFY_SIGN(function, first, second, caseSensitive, expected)                                   \
    do {                                                                                                     \
        const QString _a = (first);                                                                          \
        const QString _b = (second);                                                                         \
        const int _r = CStringTesto::function(_a, _b, (caseSensitive));                                      \
        const int _s = _r < 0 ? -1 : (_r > 0 ? 1 : 0);                                                       \
        QVERIFY2(_s == (expected), qPrintable(TestCStringW::signMessage(#function, _a, _b, (caseSensitive),  \
                                                                        _r, (expected))));                    \
    } while (false)

// The macro above stores both texts and the result in locals, so the message shows exactly what
// was compared, and its do/while form lets it stand as the body of a loop without braces. QVERIFY2
// returns from the enclosing function at the first wrong sign, so a failing row hides all rows
// after it.
class TestCStringW : public QObject
{
    Q_OBJECT

public:
    // Builds the failure text for the macro, which calls it by its qualified name. The raw result
    // is printed rather than its sign.
    static QString signMessage(const char *function, const QString &a, const QString &b, bool caseSensitive,
                               int result, int expected)
    {
        // Indexed with expected + 1, so -1 picks "negative" and 1 picks "positive". An expected
        // sign outside -1 to 1 would read beyond the array.
        static const char *const names[] = { "negative", "0", "positive" };
        // The first arg call fills %1 to %4 in one pass. Each later call fills the lowest number
        // still open, so result, expected sign and locale name must stay in this order.
        return QStringLiteral("%1(\"%2\", \"%3\", %4) gave %5, expected %6 (collation of the locale \"%7\"; "
                              "the text order needs a real collation such as en_US.UTF-8)")
            .arg(QLatin1String(function), a, b, caseSensitive ? QStringLiteral("case") : QStringLiteral("no case"))
            .arg(result)
            .arg(QLatin1String(names[expected + 1]), QLocale().name());
    }

private:
    // For literals holding UTF-8 bytes, where two bytes such as \xc3\xa0 form one letter.
    static QString u8(const char *s) { return QString::fromUtf8(s); }
    // Turns each byte into one character and a null pointer into a null text, which lets the
    // tables write nullptr for "no text expected".
    static QString l1(const char *s) { return s ? QString::fromLatin1(s) : QString(); }

private slots:
    void compareString()
    {
        // Empty texts first, null or not.
        ZEL_VERIFY_SIGN(compareString, QString(), QString(), true, 0);
        // A single blank counts as content and sorts after the empty text.
        ZEL_VERIFY_SIGN(compareString, QString(), l1(" "), true, -1);
        ZEL_VERIFY_SIGN(compareString, QString(), l1("4"), true, -1);
        ZEL_VERIFY_SIGN(compareString, QString(), l1("X"), true, -1);
        ZEL_VERIFY_SIGN(compareString, l1(" "), QString(), true, 1);
        ZEL_VERIFY_SIGN(compareString, l1("4"), QString(), true, 1);
        ZEL_VERIFY_SIGN(compareString, l1("X"), QString(), true, 1);

        // Digits against digits and a capital letter.
        static const struct { const char *a, *b; int sign; } digits[] = {
            { "0", "0", 0 },  { "0", "2", -1 }, { "0", "9", -1 }, { "0", "X", -1 },
            { "3", "0", 1 },  { "3", "2", 1 },  { "3", "3", 0 },  { "3", "9", -1 }, { "3", "X", -1 },
            { "9", "0", 1 },  { "9", "3", 1 },  { "9", "9", 0 },  { "9", "X", -1 },
        };
        for (const auto &c : digits)
            ZEL_VERIFY_SIGN(compareString, l1(c.a), l1(c.b), true, c.sign);

        // Case decides only between texts that are otherwise equal: "a" comes before "A", yet "A"
        // comes before "B" and so does "a". An order by character code would put "a" after "B",
        // because capitals have the lower codes.
        static const struct { const char *a, *b; int withCase, withoutCase; } letters[] = {
            { "a", "9", 1, 1 }, { "A", "9", 1, 1 }, { "a", "A", -1, 0 },
            { "A", "A", 0, 0 }, { "a", "B", -1, -1 }, { "A", "B", -1, -1 },
        };
        for (const auto &c : letters)
            ZEL_VERIFY_SIGN(compareString, l1(c.a), l1(c.b), true, c.withCase);
        // The same pairs again with case ignored; the one expectation that changes is "a" against
        // "A", from -1 to 0.
        for (const auto &c : letters)
            ZEL_VERIFY_SIGN(compareString, l1(c.a), l1(c.b), false, c.withoutCase);

        // A three-letter word against shorter, longer and differently cased
        // words; columns: "zel" and "ZEL" with case, then without.
        static const struct { const char *b; int sign[4]; } words[] = {
            { "ba", { 1, 1, 1, 1 } },       { "BA", { 1, 1, 1, 1 } },       { "aaa", { 1, 1, 1, 1 } },
            { "AAA", { 1, 1, 1, 1 } },      { "aaaa", { 1, 1, 1, 1 } },     { "AAAA", { 1, 1, 1, 1 } },
            { "zel", { 0, 1, 0, 0 } },      { "ZEL", { -1, 0, 0, 0 } },     { "zela", { -1, -1, -1, -1 } },
            { "ZELA", { -1, -1, -1, -1 } }, { "cc", { 1, 1, 1, 1 } },       { "CC", { 1, 1, 1, 1 } },
            { "ccc", { 1, 1, 1, 1 } },      { "CCC", { 1, 1, 1, 1 } },
        };
        // Entry k belongs to sign[k] of each word. For the word "ZEL" the signs are -1, 0, 0, 0:
        // "zel" sorts before it with case, "ZEL" equals it, and without case both are equal.
        // "zela" follows in all four columns, since a word sorts before its own extension whatever
        // the case.
        static const struct { const char *a; bool caseSensitive; } columns[] = {
            { "zel", true }, { "ZEL", true }, { "zel", false }, { "ZEL", false },
        };
        for (int k = 0; k < 4; ++k)
            for (const auto &w : words)
                ZEL_VERIFY_SIGN(compareString, l1(columns[k].a), l1(w.b), columns[k].caseSensitive, w.sign[k]);

        // Stays at the end of the slot: a failure in the helper returns from the helper only, and
        // here nothing would run after it.
        verifyAccents(false);
    }

    void compareStringAlphaNumeric()
    {
        // 1: empty texts.
        ZEL_VERIFY_SIGN(compareStringAlphaNumeric, QString(), QString(), true, 0);
        // The first groups repeat the expectations of compareString, because the alphanumeric
        // order must agree with the plain one as long as no run of several digits is involved.
        ZEL_VERIFY_SIGN(compareStringAlphaNumeric, QString(), l1(" "), true, -1);
        ZEL_VERIFY_SIGN(compareStringAlphaNumeric, QString(), l1("4"), true, -1);
        ZEL_VERIFY_SIGN(compareStringAlphaNumeric, QString(), l1("X"), true, -1);
        ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(" "), QString(), true, 1);
        ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1("4"), QString(), true, 1);
        ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1("X"), QString(), true, 1);

        // 2: single characters.
        static const struct { const char *a, *b; int sign; } digits[] = {
            { "0", "0", 0 },  { "0", "2", -1 }, { "0", "9", -1 }, { "0", "X", -1 },
            { "3", "0", 1 },  { "3", "2", 1 },  { "3", "3", 0 },  { "3", "9", -1 }, { "3", "X", -1 },
            { "9", "0", 1 },  { "9", "3", 1 },  { "9", "9", 0 },  { "9", "X", -1 },
        };
        for (const auto &c : digits)
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(c.a), l1(c.b), true, c.sign);
        // Here each row carries its own case flag, so one loop covers both modes.
        static const struct { const char *a, *b; bool caseSensitive; int sign; } letters[] = {
            { "a", "9", true, 1 },   { "A", "9", true, 1 },   { "a", "A", true, -1 },
            { "A", "A", true, 0 },   { "a", "B", true, -1 },  { "A", "B", true, -1 },
            { "a", "9", false, 1 },  { "A", "9", false, 1 },  { "a", "A", false, 0 },
            { "A", "A", false, 0 },  { "a", "B", false, -1 }, { "A", "B", false, -1 },
        };
        for (const auto &c : letters)
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(c.a), l1(c.b), c.caseSensitive, c.sign);

        // 3: a three-letter word after "aaaa" and before "cc".
        static const struct { const char *b; int sign[4]; } words[] = {
            { "be", { 1, 1, 1, 1 } },       { "BE", { 1, 1, 1, 1 } },       { "aaa", { 1, 1, 1, 1 } },
            { "AAA", { 1, 1, 1, 1 } },      { "aaaa", { 1, 1, 1, 1 } },     { "AAAA", { 1, 1, 1, 1 } },
            { "bel", { 0, 1, 0, 0 } },      { "BEL", { -1, 0, 0, 0 } },     { "bela", { -1, -1, -1, -1 } },
            { "BELA", { -1, -1, -1, -1 } }, { "cc", { -1, -1, -1, -1 } },   { "CC", { -1, -1, -1, -1 } },
            { "ccc", { -1, -1, -1, -1 } },  { "CCC", { -1, -1, -1, -1 } },
        };
        static const struct { const char *a; bool caseSensitive; } columns[] = {
            { "bel", true }, { "BEL", true }, { "bel", false }, { "BEL", false },
        };
        for (int k = 0; k < 4; ++k)
            for (const auto &w : words)
                ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(columns[k].a), l1(w.b), columns[k].caseSensitive,
                                w.sign[k]);

        // 4: accented letters.
        verifyAccents(true);
        // A failed check inside verifyAccents ends that helper but not this slot. Without this
        // test the groups below would still run and could report further failures caused by the
        // same collation.
        if (QTest::currentTestFailed())
            return;

        // 5: four characters of digits and letters; the second run ignores
        // case except for the pair "A222"/"aaaa".
        static const struct { const char *a, *b; int first, second; } mixed[] = {
            { "2aaa", "2AAA", -1, 0 },  { "2aaa", "2222", -1, -1 }, { "2AAA", "2222", -1, -1 },
            { "2222", "a222", -1, -1 }, { "2222", "A222", -1, -1 }, { "a222", "aaaa", -1, -1 },
            { "a222", "AAAA", -1, -1 }, { "A222", "aaaa", -1, -1 }, { "A222", "AAAA", -1, -1 },
        };
        // Runs of digits count as one number: "2aaa" comes before "2222" because 2 is less than
        // 2222, although a letter sorts after a digit when single characters are compared. In
        // "a222" against "aaaa" the letters are equal first, and then the digit comes before the
        // letter.
        for (const auto &c : mixed)
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(c.a), l1(c.b), true, c.first);
        for (const auto &c : mixed) {
            // The table holds char pointers, so qstrcmp is needed to compare the characters; ==
            // would compare addresses.
            const bool caseSensitive = qstrcmp(c.a, "A222") == 0 && qstrcmp(c.b, "aaaa") == 0;
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(c.a), l1(c.b), caseSensitive, c.second);
        }

        // 6: a number followed by a currency code; "S" and "L" stand for the
        // short and the long code of the run.
        static const struct { const char *a, *b; int sign[4]; } codes[] = {
            { "2", "2", { 0, 0, 0, 0 } },         { "2", "2chf", { -1, -1, -1, -1 } },
            { "20", "2", { 1, 1, 1, 1 } },        { "20", "2chf", { 1, 1, 1, 1 } },
            { "20", "20chf", { -1, -1, -1, -1 } }, { "S", "2CHF", { -1, 0, 0, 0 } },
            { "S", "2USD", { -1, -1, -1, -1 } },  { "S", "2chf", { 0, 0, 1, 0 } },
            { "S", "2usd", { -1, -1, -1, -1 } },  { "L", "2CHF", { 1, 1, 1, 1 } },
            { "L", "2USD", { 1, 1, 1, 1 } },      { "L", "2chf", { 1, 1, 1, 1 } },
            { "L", "2usd", { 1, 1, 1, 1 } },
        };
        // Run k supplies the codes for sign[k]. Take the row "S" against "2CHF" with the signs -1,
        // 0, 0, 0: run 0 compares "2chf" with case and sorts first, run 1 ignores case, and runs 2
        // and 3 already hold "2CHF". The long code is greater in every run because 20 exceeds 2
        // before the letters are looked at.
        static const struct { const char *shortCode, *longCode; bool caseSensitive; } runs[] = {
            { "2chf", "20chf", true }, { "2chf", "20chf", false }, { "2CHF", "20CHF", true }, { "2CHF", "20CHF", false },
        };
        for (int k = 0; k < 4; ++k) {
            for (const auto &c : codes) {
                // Only the exact texts "S" and "L" are replaced; any other first text, such as
                // "20", is compared as it stands.
                const char *a = qstrcmp(c.a, "S") == 0 ? runs[k].shortCode
                                                        : (qstrcmp(c.a, "L") == 0 ? runs[k].longCode : c.a);
                ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(a), l1(c.b), runs[k].caseSensitive, c.sign[k]);
            }
        }

        QString cs;
        // 7: "250" against numbers and codes.
        cs = l1("250");
        // The value decides, not the first digit: 250 comes after 48 and before 1000, where an
        // order by characters would say the opposite in both cases. With equal numbers the longer
        // text follows, as in "250a", and a text that starts with a letter comes after any of the
        // numbers.
        static const struct { const char *b; int sign; } numbers[] = {
            { "", 1 },    { "X", -1 },   { "4", 1 },     { "25", 1 },    { "48", 1 },  { "249", 1 }, { "250", 0 },
            { "250a", -1 }, { "251", -1 }, { "480", -1 }, { "1000", -1 }, { "2a", 1 },  { "2A", 1 },  { "A50", -1 },
        };
        for (const auto &c : numbers)
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, cs, l1(c.b), true, c.sign);

        // 8: a text with a number inside.
        cs = l1("Testo 150 linee");
        // The words are compared up to the number, then the number by value: "Testo 150" follows
        // "Testo 48" and precedes "Testo 1000". A difference in the first word wins over the
        // number, so "Zzzzz 150 linee" comes later. "testo 150 linee" differs by case alone and is
        // equal once case is ignored.
        static const struct { const char *b; bool caseSensitive; int sign; } inside[] = {
            { "X", true, -1 },
            { "0", true, 1 },
            { "150", true, 1 },
            { "Testo", true, 1 },
            { "Testo 48", true, 1 },
            { "Testo 150", true, 1 },
            { "Testo 480", true, -1 },
            { "Testo 150 linee", true, 0 },
            { "Testo 1000 linee", true, -1 },
            { "Zzzzz 150 linee", true, -1 },
            { "aaaaa 150 linee", true, 1 },
            { "aaaaa 150 linee", false, 1 },
            { "testo 150 linee", true, 1 },
            { "testo 150 linee", false, 0 },
            { "zzzzz 150 linee", true, -1 },
            { "zzzzz 150 linee", false, -1 },
        };
        for (const auto &c : inside)
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, cs, l1(c.b), c.caseSensitive, c.sign);

        // 9: a text with two numbers, built from 8-bit literals.
        cs = l1("Testo 150 linee pi\xf9 85 e oltre");
        // The first number is equal in most rows, so the second one has to decide: 85 follows 3
        // and 14 but precedes 93. The blank after \xf9 matters, since a hexadecimal escape takes
        // in every hexadecimal digit that follows it directly.
        static const struct { const char *b; int sign; } two[] = {
            { "Testo linee pi\xf9 e oltre", -1 },
            { "Testo 150 linee pi\xf9 3 e oltre", 1 },
            { "Testo 150 linee pi\xf9 93 e oltre", -1 },
            { "Testo 150 linee pi\xf9 85 e oltre", 0 },
            { "Testo 150 linee pi\xf9 14 e oltre", 1 },
        };
        for (const auto &c : two)
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, cs, l1(c.b), true, c.sign);

        // 10-12: dotted codes, codes of letters with numbers, dotted numbers.
        static const struct { const char *a, *b; int sign; } dotted[] = {
            { "800.44.1.ZZZZ", "800.44..ZZZZ", 1 },   { "800.44.1.ZZZZ", "800.44..ZZZZ", 1 },
            { "800.44.2.ZZZZ", "800.44..ZZZZ", 1 },   { "800.44.2.ZZZZ", "800.44.1.ZZZZ", 1 },
            { "800.ZZZZ", "800.44..ZZZZ", 1 },        { "800.ZZZZ", "800.44.2.ZZZZ", 1 },
            { "", "800.44..ZZZZ", -1 },               { "800.44..ZZZZ", "", 1 },
            { "800.44.ZZZZ", "", 1 },                 { "800.44.ZZZZ", "800.ZZZZ", -1 },
            { "800.ZZZZ", "800.44.ZZZZ", 1 },         { "800.44.ZZZZ", "800.44.2.ZZZZ", 1 },
            { "800.44.ZZZZ", "", 1 },                 { "800.44.ZZZZ", "800.ZZZZ", -1 },
            { "800.ZZZZ", "800.44.ZZZZ", 1 },         { "800.44.ZZZZ", "800.44.ZZZZ", 0 },
            { "800.44..ZZZZ", "800.44..ZZZZ", 0 },    { ".44..ZZZZ", "800.44..ZZZZ", -1 },
            { ".44..ZZZZ", "XXX.44..ZZZZ", -1 },
            { "AAAA45CBD88", "AAAA45CBD88", 0 },      { "AAAA45CBD88", "AAAA45CED88", -1 },
            { "AAAA45CBD88", "AAAA45CAD88", 1 },      { "AAAA45CBD88", "AAAA45CbD88", 1 },
            { "AAAA45CbD88", "AAAA45CBD88", -1 },     { "AAAA45CBD88", "AAAA43CbD88", 1 },
            { "AAAA45CBD88", "AAAA4CBD88", 1 },       { "AAAA452CBD88", "AAAA4CBD88", 1 },
            { "AAAA45CBD88", "AAA45CBD88", 1 },       { "AAAAA45CBD88", "AAAA45CBD88", 1 },
            { "2.2.2.2", "2.2.1.2", 1 },              { "2.2.2.2", "2.2.3.2", -1 },
            { "2.2.2.2", "2.2.A.2", -1 },             { "2.2.2.2", "2.2.AA.2", -1 },
            { "2.2.22.2", "2.2.A.2", -1 },            { "2.2.22.2", "2.2.AA.2", -1 },
        };
        for (const auto &c : dotted)
            ZEL_VERIFY_SIGN(compareStringAlphaNumeric, l1(c.a), l1(c.b), true, c.sign);
    }

    void compareStringInizioUguale()
    {
        // These rows check QString::startsWith directly, without collation. An empty beginning
        // fits every text, even an empty one; a beginning longer than the text never fits; and "e"
        // does not fit "Electricity" because case counts.
        static const struct { const char *text, *beginning; bool expected; } cases[] = {
            { "", "", true },
            { "", " ", false },
            { "", "c", false },
            { "", "dd", false },
            { "xxxx", "", true },
            { "xxxx", "x", true },
            { "xxxx", "X", false },
            { "xxxx", "xxxxxxx", false },
            { "xxxx", "a", false },
            { "xxxx", "aa", false },
            { "xxxx", "aaa", false },
            { "xxxx", ":", false },
            { "xxxx", ":25:", false },
            { "Electricity", "", true },
            { "Electricity", "E", true },
            { "Electricity", "e", false },
            { "Electricity", "ee", false },
            { "Electricity", "Ee", false },
            { "Electricity", "Eee", false },
            { ":25:8934223:42352345", ":", true },
            { ":25:8934223:42352345", ":25:", true },
        };
        for (const auto &c : cases) {
            const QString cs = l1(c.text);
            QCOMPARE(cs.startsWith(l1(c.beginning), Qt::CaseSensitive), c.expected);
        }
    }

    void convToFromNum()
    {
        CArrotonda rule;
        CStringW cs1;
        // A null multiple converts without one; a number given as text is
        // read with SetFromChar (more digits than a double holds).
        struct Case { int decimals; int type; double number; const char *text; const char *multiple;
                      const char *expected; };
        // A multiple rounds to its nearest step before the decimals are written: 123.405 / 0.05 is
        // 2468.1, so 2468 steps give 123.40, while 123.43 is 2468.6 steps and gives 123.45.
        // Without a multiple, 123.405 must reach the rounding as an exact tie, or half-up could
        // not give 123.41 and half-even 123.40. The version-4 type turns -22.29498... into
        // -22.2950 first and so ends at -22.30 instead of -22.29.
        static const Case cases[] = {
            { 2, ARROT_HALF_UP, 123.405, nullptr, nullptr, "123.41" },
            { 2, ARROT_HALF_UP, 123.4, nullptr, nullptr, "123.40" },
            { 2, ARROT_HALF_UP, 123.415, nullptr, nullptr, "123.42" },
            { 2, ARROT_HALF_UP, 123.425, nullptr, nullptr, "123.43" },
            { 2, ARROT_HALF_UP, 123.355018587, nullptr, nullptr, "123.36" },
            { 2, ARROT_HALF_UP, -22.294981412639405, nullptr, nullptr, "-22.29" },
            { 2, ARROT_HALF_UP, 123.405, nullptr, "0.05", "123.40" },
            { 2, ARROT_HALF_UP, 123.43, nullptr, "0.05", "123.45" },
            { 2, ARROT_HALF_UP, 123.405, nullptr, "10", "120.00" },
            { 2, ARROT_HALF_UP, 152.43, nullptr, "10", "150.00" },
            { 0, ARROT_HALF_UP, 123.5, nullptr, nullptr, "124" },
            { 0, ARROT_HALF_UP, 123.2, nullptr, nullptr, "123" },
            { 0, ARROT_HALF_UP, 123.405, nullptr, "10", "120" },
            { 0, ARROT_HALF_UP, 152.43, nullptr, "10", "150" },
            { 2, ARROT_HALF_UP_COMPATIBILITYV4, 123.355018587, nullptr, nullptr, "123.36" },
            { 2, ARROT_HALF_UP_COMPATIBILITYV4, -22.294981412639405, nullptr, nullptr, "-22.30" },
            { 2, ARROT_HALF_EVEN, 123.405, nullptr, nullptr, "123.40" },
            { 2, ARROT_HALF_EVEN, 123.4, nullptr, nullptr, "123.40" },
            { 2, ARROT_HALF_EVEN, 123.415, nullptr, nullptr, "123.42" },
            { 2, ARROT_HALF_EVEN, 123.425, nullptr, nullptr, "123.42" },
            { 2, ARROT_HALF_EVEN, 1234567890123456.0, nullptr, nullptr, "1234567890123456.00" },
            { 2, ARROT_HALF_EVEN, 0, "123456789012345678901234567890.12", nullptr, "123456789012345678901234567890.12" },
            { 2, ARROT_HALF_EVEN, 0, "123456789012345678901234567890.123", nullptr, "123456789012345678901234567890.12" },
            // Two decimals on 33 integer digits need more than 34 digits.
            { 2, ARROT_HALF_EVEN, 0, "123456789012345678901234567890123", nullptr, nullptr },
        };
        for (const Case &c : cases) {
            // The rule object is reused, so both fields are written for each row; a field left out
            // would keep the setting of the previous row.
            rule.decimals = c.decimals;
            rule.roundingType = c.type;
            CDecimal number;
            if (c.text)
                number.SetFromChar(c.text);
            else
                number = CDecimal(c.number);
            if (c.multiple)
                cs1.ConvFromNum(number, rule, CStringW(l1(c.multiple)), false);
            else
                cs1.ConvFromNum(number, rule, false);
            // The row with a null expectation requires an empty result when the number cannot be
            // written with the decimals asked for, rather than a shortened or less exact amount.
            QCOMPARE(cs1, CStringW(l1(c.expected)));
        }

        // Zero decimals must not disturb the integer conversions, and the sign must survive all
        // four. The qint64 casts give both sides of QCOMPARE the same type.
        cs1 = L"1.00000000";
        QCOMPARE(cs1.ConvToli(), qint64(1));
        QCOMPARE(cs1.ConvToi(), 1);
        QCOMPARE(cs1.ConvTod(), 1.0);
        QCOMPARE(cs1.ConvToDecimal(), CDecimal(1.0));
        cs1 = L"-1.00000000";
        QCOMPARE(cs1.ConvToli(), qint64(-1));
        QCOMPARE(cs1.ConvToi(), -1);
        QCOMPARE(cs1.ConvTod(), -1.0);
        QCOMPARE(cs1.ConvToDecimal(), CDecimal(-1.0));
    }

    void convToFromDate()
    {
        CStringW cs1;
        // Typed dates; a false "defaults" takes today's parts for missing ones.
        struct Typed { QString typed; const char *format; bool defaults; const char *expected; };
        const Typed typed[] = {
            { l1("01032004"), "ddmmyyyy", true, "20040301" },
            { l1("040301"), "yymmdd", false, "20040301" },
            { l1("20040301"), "yyyymmdd", false, "20040301" },
            { l1("1.3.2004"), "dd-mm-yy", true, "20040301" },
            { l1("0.3.2.001"), "dd-mm-yy", true, "20020300" },
            { l1("0.333333.2.001"), "dd-mm-yy", true, "20023300" },
            { l1("14.3.2001"), "dd-mm-yy", true, "20010314" },
            { l1("aaaaaa"), "dd-mm-yy", true, "20031011" },
            { l1("14.AA.2001"), "dd-mm-yy", true, "20011014" },
            { l1("14.") + QLocale::system().monthName(3, QLocale::LongFormat) + l1(".2010"), "dd-mm-yy", true, "20100314" },
            { l1("14.") + QLocale::system().monthName(3, QLocale::ShortFormat) + l1(".2010"), "dd-mm-yy", true, "20100314" },
            { l1("14.") + QLocale::system().standaloneMonthName(3, QLocale::LongFormat) + l1(".2010"), "dd-mm-yy", true,
              "20100314" },
            { l1("14.") + QLocale::system().standaloneMonthName(3, QLocale::ShortFormat) + l1(".2010"), "dd-mm-yy", true,
              "20100314" },
        };
        for (const Typed &c : typed) {
            cs1 = c.typed;
            // The defaults are given as year, month and day. "aaaaaa" has no usable part and
            // becomes 20031011; "14.AA.2001" lacks only the month and becomes 20011014. The rows
            // that would fall back to today's date are complete, so the result does not depend on
            // the day of the run.
            if (c.defaults)
                cs1.ConvIntDateToSNum(l1(c.format), 2003, 10, 11);
            else
                cs1.ConvIntDateToSNum(l1(c.format));
            QCOMPARE(cs1, CStringW(l1(c.expected)));
        }

        // The number of letters sets the width: "dmyy" writes 1 March 2004 as "1304", without
        // leading zeros for day and month. A text that is not in the stored form of eight digits,
        // such as "2004-03-01", must give an empty result instead of a partly converted one.
        static const struct { const char *stored, *format, *expected; } shown[] = {
            { "20040301", "dd-mm-yyyy", "01-03-2004" },
            { "20040301", "dd-mm-yy", "01-03-04" },
            { "20040301", "yyyy-mm-dd", "2004-03-01" },
            { "20040301", "yy-dd-mm", "04-01-03" },
            { "20040301", "dmyy", "1304" },
            { "2004-03-01", "dd-mm-yy", nullptr },
        };
        for (const auto &c : shown) {
            cs1 = l1(c.stored);
            cs1.ConvSNumToIntDate(l1(c.format));
            QCOMPARE(cs1, CStringW(l1(c.expected)));
        }

        // Day and month names from the built-in language module: English
        // whatever the system locale.
        const std::unique_ptr<LangModule> lang(new LangModule());
        // Four letters ask for the full day name and three for the short one; "mmm" is the short
        // month name. 6 July 2009 was a Monday.
        static const struct { const char *stored, *format, *expected; } named[] = {
            { "20090706", "dddd dd-mm-yy", "Monday 06-07-09" },
            { "20090706", "ddd dd-mm-yy", "Mon 06-07-09" },
            { "20090706", "ddd dd-mmm-yy", "Mon 06-Jul-09" },
        };
        for (const auto &c : named) {
            cs1 = l1(c.stored);
            // The slot keeps ownership of the module through the unique_ptr and passes a plain
            // pointer, which stays valid until the slot ends.
            cs1.ConvSNumToIntDate(l1(c.format), lang.get());
            QCOMPARE(cs1, CStringW(l1(c.expected)));
        }
    }

    void convToFromQDate()
    {
        // Takes a text, not a date, from QString to CStringW and back. The letter \xe8 lies
        // outside ASCII, so a step that kept only plain characters would fail.
        QString qs1 = QString::fromLatin1("Test QString to CStringW \xe8 semplice!");
        CStringW cs1;
        cs1 = qs1;
        QCOMPARE(cs1, CStringW(QString::fromLatin1("Test QString to CStringW \xe8 semplice!")));
        QString qs2 = cs1.toString();
        QCOMPARE(qs2, qs1);
    }

    void ConvSNumToQTime()
    {
        CStringW cs1;
        // The stored time is two digits each for hours, minutes and seconds, then three for
        // milliseconds. Missing places at the end count as zero, so "2301" is 23:01:00.000, and
        // the final "005" is 5 milliseconds.
        cs1 = L"010000000";
        QCOMPARE(cs1.ConvSNumToQTime(), QTime(1, 0, 0, 0));
        cs1 = L"2301";
        QCOMPARE(cs1.ConvSNumToQTime(), QTime(23, 1, 0, 0));
        cs1 = L"230113005";
        QCOMPARE(cs1.ConvSNumToQTime(), QTime(23, 1, 13, 5));
    }

    void convToFromTime()
    {
        CStringW cs1;
        bool rtnValue = false;
        struct Case { const char *typed; const char *stored; const char *format; const char *shown; bool result; };
        // The digits after the point are a count of milliseconds, not a fraction: "24:1:13.5" is
        // stored with 005. Hours beyond the day are stored but not shown, except for exactly
        // 24:00. A true result therefore does not promise a text: "31" and "0" give true with
        // nothing to show, while letters among the digits give false.
        static const Case typed[] = {
            { "0", nullptr, "hh:mm:ss.zzz", nullptr, true },
            { "1", "010000000", "hh:mm:ss", "01:00:00", true },
            { "24:1:13.5", "240113005", "hh:m:s", nullptr, true },
            { "31", "310000000", "hh:mm", nullptr, true },
            { "3:21:4.555", "032104555", "hh:mm", "03:21", true },
            { "24:12:30.121", "241230121", "hh:mm:ss.zzz", nullptr, true },
            { "24:00", "240000000", "hh:mm:ss", "24:00:00", true },
            { "24:ab", "24ab00000", "hh:mm:ss", nullptr, false },
            { "19:3:30.15", "190330015", "", "19:03", true },
            { "243:ab:05xx623874987", "2403ab05x", "hh:mm:ss", nullptr, false },
        };
        for (const Case &c : typed) {
            // Each row chains two conversions on cs1: the first turns the typed text into the
            // stored one, and the second starts from that. "3:21:4.555" becomes "032104555" and
            // then, with "hh:mm", "03:21".
            cs1 = l1(c.typed);
            cs1.ConvIntTimeToSNum();
            QCOMPARE(cs1, CStringW(l1(c.stored)));
            rtnValue = cs1.ConvSNumToIntTime(l1(c.format));
            QCOMPARE(cs1, CStringW(l1(c.shown)));
            QCOMPARE(rtnValue, c.result);
        }
        // Six stored digits without milliseconds are also accepted. An empty format gives hours
        // and minutes, and "zzz" fills the missing part with 000.
        cs1 = L"083328";
        rtnValue = cs1.ConvSNumToIntTime(QString());
        QCOMPARE(cs1, CStringW(L"08:33"));
        QCOMPARE(rtnValue, true);
        cs1 = L"083328";
        rtnValue = cs1.ConvSNumToIntTime(QStringLiteral("hh:mm:ss.zzz"));
        QCOMPARE(cs1, CStringW(L"08:33:28.000"));
        QCOMPARE(rtnValue, true);
    }

    void convToFromTimeXml()
    {
        CStringW cs1;
        // The XML form takes no format and has milliseconds in both cases, as 000 when the stored
        // text ends at the seconds.
        cs1 = L"083328";
        cs1.ConvSNumToXMLTime();
        QCOMPARE(cs1, CStringW(L"08:33:28.000"));
        cs1 = L"032104555";
        cs1.ConvSNumToXMLTime();
        QCOMPARE(cs1, CStringW(L"03:21:04.555"));
    }

    void convToFromUTF8()
    {
        const QByteArray cs1 = QString::fromUtf8("Text \xc3\xa9\xc3\xbc\xc3\xa8#").toUtf8();
        const QByteArray cs2("Text \xc3\xa9\xc3\xbc\xc3\xa8#");
        // Five plain characters, three letters of two bytes each and the "#" make 12 bytes. The
        // size check shows that the literal itself holds the expected bytes before it serves as
        // the reference.
        QCOMPARE(cs2.size(), 12);
        QCOMPARE(cs1, cs2);
    }

    void convToSNum()
    {
        CStringW cs1;
        // Selects one of three conversions: a plain number, an amount with decimal and group sign,
        // or an amount with the decimal sign alone. The group field is 0 where the call does not
        // take one.
        enum Kind { Num, Importo2, Importo1 };
        struct Case { const char *text; Kind kind; char decimal; char group; const char *expected; };
        // The plain number takes the first mark as its decimal point and stops at the next, so
        // "1'234,56" yields "1.234". An amount drops the group signs and yields "1234.56". A comma
        // that is neither of the two given signs still counts as the decimal sign, but when only
        // '.' is given it is dropped as a group sign and "1234,56" becomes "123456".
        static const Case cases[] = {
            { "1234,56", Num, ',', 0, "1234.56" },
            { "1234,56", Num, '.', 0, "1234.56" },
            { "1'234,56", Num, ',', 0, "1.234" },
            { "1.234,56", Num, ',', 0, "1.234" },
            { "1234.56", Importo2, '.', ',', "1234.56" },
            { "1234,56", Importo2, '.', '\'', "1234.56" },
            { "1234,56", Importo2, ',', '.', "1234.56" },
            { "1234,56", Importo2, '.', '\'', "1234.56" },
            { "1'234,56", Importo2, ',', '\'', "1234.56" },
            { "1.234,56", Importo2, ',', '.', "1234.56" },
            { "1234,56", Importo1, ',', 0, "1234.56" },
            { "1234,56", Importo1, '.', 0, "123456" },
            { "1'234,56", Importo1, ',', 0, "1234.56" },
            { "1.234,56", Importo1, ',', 0, "1234.56" },
        };
        for (const Case &c : cases) {
            cs1 = l1(c.text);
            if (c.kind == Num)
                cs1.ConvIntNumToSNum(QLatin1Char(c.decimal));
            else if (c.kind == Importo2)
                cs1.ConvIntImportoToSNum(QLatin1Char(c.decimal), QLatin1Char(c.group));
            else
                cs1.ConvIntImportoToSNum(QLatin1Char(c.decimal));
            QCOMPARE(cs1, CStringW(l1(c.expected)));
        }
    }

    void hashMd5Crc()
    {
        const QString cs1 = QStringLiteral("1234567890abcdefghilmno");
        // Fixed reference values: any change in how the text is turned into bytes before the
        // calculation would change them, and numbers computed earlier would no longer match.
        const unsigned long i1 = CStringNumero::CalculateCRC(cs1, 0);
        QCOMPARE(i1, 3666174106UL);
        // The last argument selects only capital or small letters; both expected texts are the
        // same 32 hexadecimal digits.
        QString cs2 = CStringConversione::HashString(cs1, QCryptographicHash::Md5, true);
        QCOMPARE(cs2, QStringLiteral("DF06BF284BBECD0F50B027C2DB47A7FE"));
        cs2 = CStringConversione::HashString(cs1, QCryptographicHash::Md5, false);
        QCOMPARE(cs2, QStringLiteral("df06bf284bbecd0f50b027c2db47a7fe"));
    }

    void findChar()
    {
        const QString cs1 = QString::fromUtf8("abc /\xc3\xa8 123 abc");
        QVERIFY(cs1.contains(QLatin1Char('a')));
        QVERIFY(cs1.contains(QString::fromUtf8("\xc3\xa8")));
        QVERIFY(cs1.contains(QLatin1Char('3')));
        QVERIFY(cs1.contains(QLatin1Char('/')));
        QVERIFY(!cs1.contains(QLatin1Char(']')));
        QVERIFY(!cs1.contains(QLatin1Char('d')));
        int pos = cs1.indexOf(QLatin1Char('a'));
        QCOMPARE(pos, 0);
        pos = cs1.indexOf(QLatin1Char('/'));
        QCOMPARE(pos, 4);
        // Positions count characters, not bytes: \xc3\xa8 is one character at position 5, directly
        // after the slash at 4.
        pos = cs1.indexOf(QString::fromUtf8("\xc3\xa8"));
        QCOMPARE(pos, 5);
        // The search starts at position 4, which skips the "a" at 0 and finds the one of the last
        // word.
        pos = cs1.indexOf(QLatin1Char('a'), 4);
        QCOMPARE(pos, 11);
    }

    void findTesto()
    {
        const QString cs1 = QStringLiteral("Testo da cercare per provare se funziona");
        QVERIFY(cs1.contains(QStringLiteral("da cercare")));
        // The two optional arguments are case sensitivity and whole words. "cerca" is found inside
        // "cercare" as a part but not as a whole word. "Testo" and "funziona" stand at the two
        // ends of the text, which must count as word borders just like a blank.
        QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("cercare")));
        QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("testo"), false, false));
        QVERIFY(!CStringTesto::FindText(cs1, QStringLiteral("testo"), true, false));
        QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("da"), true, true));
        QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("cerca"), true, false));
        QVERIFY(!CStringTesto::FindText(cs1, QStringLiteral("cerca"), true, true));
        QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("Testo"), true, true));
        QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("funziona"), true, true));
    }

    void len()
    {
        QString cs1;
        QCOMPARE(cs1.length(), 0);
        cs1 = QString::fromUtf8("Questa stringa ha 30 caratteri");
        QCOMPARE(cs1.length(), 30);
        // 16 characters but 17 bytes in UTF-8, so a length taken from the bytes would fail here.
        cs1 = QString::fromUtf8("E questa \xc3\xa8 di 16");
        const int a = cs1.length();
        QCOMPARE(a, 16);
    }

    void replace()
    {
        // "\b" is the control character U+0008 inside these texts.
        const char *const t = "cc (*)\bAd ccc/(*)\bAdccc ccc/(*)\badccc (*)\bad";
        struct Case { const char *text, *find, *replacement; bool caseSensitive, wholeWords; const char *expected; };
        // The search text is literal: "c*c" finds nothing in "c*...**.c*..c", so the star is no
        // wildcard. Inserted text is not searched again, as "a" replaced by "ciao" ends after one
        // step although "ciao" contains an "a". As a whole word, "(*)\bad" is not replaced where
        // "ccc" follows directly. "\\t" is a backslash and a letter, not a tab.
        const Case cases[] = {
            { "salari Salari ffffsalaridddd", "salari", "x", false, false, "x x ffffxdddd" },
            { "salari Salari ffffsalaridddd", "salari", "x", true, false, "x Salari ffffxdddd" },
            { "salari Salari ffffsalaridddd", "salari", "x", true, true, "x Salari ffffsalaridddd" },
            { "salari Salari ffffsalaridddd", "salari", "x", false, true, "x x ffffsalaridddd" },
            { "a", "a", "ciao", true, true, "ciao" },
            { "a", "A", "ciao", true, true, "a" },
            { "salari Salari (*) ffffsalaridddd", "(*)", "/", false, false, "salari Salari / ffffsalaridddd" },
            { t, "(*)\b", "//", false, false, "cc //Ad ccc///Adccc ccc///adccc //ad" },
            { t, "(*)\bad", "//", false, false, "cc // ccc///ccc ccc///ccc //" },
            { t, "(*)\bad", "//", true, false, "cc (*)\bAd ccc/(*)\bAdccc ccc///ccc //" },
            { t, "(*)\bad", "//", false, true, "cc // ccc/(*)\bAdccc ccc/(*)\badccc //" },
            { t, "(*)\bad", "//", true, true, "cc (*)\bAd ccc/(*)\bAdccc ccc/(*)\badccc //" },
            { t, "(*)\bAd", "//", true, true, "cc // ccc/(*)\bAdccc ccc/(*)\badccc (*)\bad" },
            { t, "(*)\bAd", "//", true, false, "cc // ccc///ccc ccc/(*)\badccc (*)\bad" },
            { "c*...**.c*..c", "c*c", "/", false, false, "c*...**.c*..c" },
            { "c*...**.c*..c", "*", "/", false, false, "c/...//.c/..c" },
            { "c*...**.c*..c", "c*", "/", false, false, "/...**./..c" },
            { "\t", "\t", "aaa", false, false, "aaa" },
            { "\\t", "\\", "aaa", false, false, "aaat" },
        };
        for (const Case &c : cases) {
            const QString cs1 = l1(c.text);
            const QString cs2 =
                CStringTesto::replaceAllOccurence(cs1, l1(c.find), l1(c.replacement), c.caseSensitive, c.wholeWords);
            QCOMPARE(cs2, l1(c.expected));
        }
    }

    void insert()
    {
        QString cs1 = QStringLiteral("salari");
        // The index is the place before which the text goes: position 2 lies between "sa" and
        // "lari".
        cs1.insert(2, QLatin1Char('a'));
        QCOMPARE(cs1, QStringLiteral("saalari"));
        cs1 = QStringLiteral("salari");
        cs1.insert(2, QStringLiteral("lito sui "));
        QCOMPARE(cs1, QStringLiteral("salito sui lari"));
    }

    void international()
    {
        // Every step below uses this pointer, so the slot stops here if the set-up does not exist.
        QVERIFY(CStart::setupInt);
        // The short date forms are those of this Qt's locale data; where it
        // gives four-digit years (Brazil) the typed date follows it.
        struct Group { QLocale::Language language; QLocale::Country country; const char *date; const char *amount;
                       const char *longStored; const char *longShown; };
        static const Group groups[] = {
            { QLocale::Italian, QLocale::Switzerland, "12.07.11", "1'000.545", "1000000000.545", "1'000'000'000.545" },
            { QLocale::German, QLocale::Switzerland, "12.07.11", "1'000.545", nullptr, nullptr },
            { QLocale::Italian, QLocale::Italy, "12/07/11", "1.000,545", nullptr, nullptr },
            { QLocale::English, QLocale::UnitedStates, "7/12/11", "1,000.545", "1000000000000.545",
              "1,000,000,000,000.545" },
            { QLocale::Portuguese, QLocale::Brazil, "12/07/2011", "1.000,545", nullptr, nullptr },
            { QLocale::English, QLocale::Ireland, "12/07/2011", "1,000.545", nullptr, nullptr },
        };
        CStringW toTest;
        bool first = true;
        for (const Group &g : groups) {
            // Sets the forms that the calls with an empty format use below. Each group then makes
            // a round trip: the typed date must become 20110712 whatever the order of its parts,
            // for example "7/12/11" with the month first, and must return to the same text.
            CStart::setupInt->AggiornaDati(QLocale(g.language, g.country));
            toTest = l1(g.date);
            toTest.ConvIntDateToSNum(QString());
            QCOMPARE((QString)toTest, QStringLiteral("20110712"));
            toTest.ConvSNumToIntDate(QString());
            QCOMPARE((QString)toTest, l1(g.date));
            // Done once, under the first group, whose dates have the day first and points as
            // separators like the typed text. The month name is that of the system locale, not of
            // the group.
            if (first) {
                toTest = l1("14.") + QLocale::system().standaloneMonthName(3, QLocale::LongFormat) + l1(".2010");
                toTest.ConvIntDateToSNum(QString());
                QCOMPARE((QString)toTest, QStringLiteral("20100314"));
                first = false;
            }
            // The stored amount has a point and no group signs under every locale. It is shown
            // with the signs of the group, "1.000,545" for Italy, and read back, so a mix-up of
            // the two signs would change the value.
            toTest = L"1000.545";
            toTest.ConvSNumToIntImporto();
            QCOMPARE((QString)toTest, l1(g.amount));
            toTest.ConvIntImportoToSNum();
            QCOMPARE((QString)toTest, QStringLiteral("1000.545"));
            // Only some groups have a long amount, which adds the case of several group signs in
            // one text.
            if (g.longStored) {
                toTest = l1(g.longStored);
                toTest.ConvSNumToIntImporto();
                QCOMPARE((QString)toTest, l1(g.longShown));
                toTest.ConvIntImportoToSNum();
                QCOMPARE((QString)toTest, l1(g.longStored));
            }
        }
        // Reached only when all groups pass, since a failed QCOMPARE leaves the slot earlier;
        // cleanup covers that case.
        CStart::setupInt->AggiornaDati();
    }

    void CStringTestoGetToken()
    {
        // Tokens count from 0, so four parts have the indexes 0 to 3, and 5 gives no text. A
        // separator that does not occur leaves the whole text as token 0 and nothing at 1.
        static const struct { const char *base; int index; char separator; const char *expected; } cases[] = {
            { "AAAA;Conto", 0, ';', "AAAA" },
            { "AAAA;Conto", 1, ';', "Conto" },
            { "ddd/aaa/333/qqq", 1, '/', "aaa" },
            { "ddd/aaa/333/qqq", 3, '/', "qqq" },
            { "ddd/aaa/333/qqq", 5, '/', nullptr },
            { "ddd/aaa/333/qqq", 0, ';', "ddd/aaa/333/qqq" },
            { "ddd/aaa/333/qqq", 1, ';', nullptr },
        };
        QString csBase;
        QString csTest;
        for (const auto &c : cases) {
            csBase = l1(c.base);
            csTest = CStringTesto::GetToken(csBase, c.index, QLatin1Char(c.separator));
            QCOMPARE(csTest, l1(c.expected));
        }
    }

    // After every slot, failed or not: the locale set-up of the system
    // locale again, whatever a slot set.
    void cleanup()
    {
        // Qt Test calls cleanup by its name after each test slot. The pointer is tested because
        // this also runs after an international that stopped at its missing set-up.
        if (CStart::setupInt)
            CStart::setupInt->AggiornaDati();
    }

private:
    // The sixteen accent pairs, shared by both comparisons. Only QVERIFY
    // failures return from here, so the callers stop after it as well.
    void verifyAccents(bool alphaNumeric)
    {
        // The names with g hold the letter with a grave accent, small in ag and capital in AG.
        const QString a = l1("a"), A = l1("A"), b = l1("b"), B = l1("B");
        const QString ag = u8("\xc3\xa0"), AG = u8("\xc3\x80");
        // The accent weighs more than case, but less than the next letter: "A" comes before the
        // small accented letter, and both come before "b". Ignoring case makes the two accented
        // letters equal; no row expects a plain letter to equal an accented one.
        const struct { QString x, y; bool caseSensitive; int sign; } cases[] = {
            { a, ag, true, -1 },  { a, AG, true, -1 },  { A, ag, true, -1 },  { A, AG, true, -1 },
            { b, ag, true, 1 },   { b, AG, true, 1 },   { B, ag, true, 1 },   { B, AG, true, 1 },
            { ag, a, true, 1 },   { ag, ag, true, 0 },  { ag, AG, true, -1 }, { ag, AG, false, 0 },
            { AG, A, true, 1 },   { AG, AG, true, 0 },  { AG, ag, true, 1 },  { AG, ag, false, 0 },
        };
        for (const auto &c : cases) {
            // The macro needs the function name as written text, for the call and for the message,
            // so the choice is made here instead of passing a function.
            if (alphaNumeric)
                ZEL_VERIFY_SIGN(compareStringAlphaNumeric, c.x, c.y, c.caseSensitive, c.sign);
            else
                ZEL_VERIFY_SIGN(compareString, c.x, c.y, c.caseSensitive, c.sign);
        }
    }
};
