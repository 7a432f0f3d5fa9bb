/*
 * Checks CStringTesto: locale-aware and natural ordering, searching, replacing, padding, splitting
 * and small clean-up helpers. The default locale is fixed first, because the expected order
 * depends on it; after that the tests share no state and can run alone or in a different order.
 * Both comparison tables encode the result as -1, 0 or 1, and use 2 for rows that only demand a
 * difference.
 */
#include "common/zeltest.h"
#include "system/cstringtesto.h"

#include <QtTest>

namespace zt_cstringtesto {

class tst_CStringTesto : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the other slots, even when a single test is selected,
    // so the locale is in place for each of them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void compareString_data();
    void compareString();
    void alphaNumeric_data();
    void alphaNumeric();
    void alphaNumericSortsStably();
    void findText_data();
    void findText();
    void replaceAll_data();
    void replaceAll();
    void replaceFirst();
    void fixedLength();
    void tokens();
    void small();
};

void tst_CStringTesto::compareString_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("sign");
    QTest::newRow("both empty") << "" << "" << true << 0;
    QTest::newRow("null and empty") << QString() << "" << true << 0;
    QTest::newRow("empty below blank") << "" << " " << true << -1;
    QTest::newRow("empty below 4") << "" << "4" << true << -1;
    QTest::newRow("X above empty") << "X" << "" << true << 1;
    QTest::newRow("0 < 9") << "0" << "9" << true << -1;
    QTest::newRow("9 < X") << "9" << "X" << true << -1;
    QTest::newRow("A < B") << "A" << "B" << true << -1;
    QTest::newRow("A < A grave") << "A" << QString::fromUtf8("\u00c0") << true << -1;
    QTest::newRow("a = A without case") << "a" << "A" << false << 0;
    QTest::newRow("a != A with case") << "a" << "A" << true << 2;
    // By code, C (0x43) comes before b (0x62); by locale the letter decides and b comes first.
    QTest::newRow("locale order not code order") << "b" << "C" << true << -1;
}

void tst_CStringTesto::compareString()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, caseSensitive);
    QFETCH(int, sign);
    // Only the sign matters here, so larger magnitudes are reduced before the comparison;
    // alphaNumeric below demands exactly -1, 0 or 1.
    const int c = CStringTesto::compareString(a, b, caseSensitive);
    if (sign == 2)
        QVERIFY(c != 0);
    else
        QCOMPARE(c < 0 ? -1 : (c > 0 ? 1 : 0), sign);
}

void tst_CStringTesto::alphaNumeric_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");
    QTest::newRow("2 < 20") << "2" << "20" << true << -1;
    // Runs of digits compare by value. As plain text, 10 would come before 2.
    QTest::newRow("2 < 10") << "2" << "10" << true << -1;
    QTest::newRow("2CHF < 20CHF") << "2CHF" << "20CHF" << true << -1;
    QTest::newRow("dotted") << "2.2.2.2" << "2.2.3.2" << true << -1;
    QTest::newRow("digit before letter") << "2.2.2.2" << "2.2.A.2" << true << -1;
    QTest::newRow("2222 < A222") << "2222" << "A222" << true << -1;
    QTest::newRow("digit vs token") << "800.44.ZZZZ" << "800.ZZZZ" << true << -1;
    // Behind the common 800.44. a digit meets a point, and the point sorts before digits.
    QTest::newRow("digit vs point") << "800.44.2.ZZZZ" << "800.44..ZZZZ" << true << 1;
    // The whole run 452 is compared with 4. Character by character, 5 against C would give the
    // opposite answer.
    QTest::newRow("452 > 4") << "AAAA452CBD88" << "AAAA4CBD88" << true << 1;
    QTest::newRow("CBD > CAD") << "AAAA45CBD88" << "AAAA45CAD88" << true << 1;
    QTest::newRow("CBD < CED") << "AAAA45CBD88" << "AAAA45CED88" << true << -1;
    QTest::newRow("AAAAA > AAAA") << "AAAAA45CBD88" << "AAAA45CBD88" << true << 1;
    QTest::newRow("point first") << ".44..ZZZZ" << "800.44..ZZZZ" << true << -1;
    QTest::newRow("case ignored") << "2CHF" << "2chf" << false << 0;
    QTest::newRow("case counts") << "2CHF" << "2chf" << true << 2;
    // Result 0 therefore means equal in order, not identical text.
    QTest::newRow("leading zeros") << "a007" << "a7" << true << 0;
    QTest::newRow("prefix shorter") << "abc" << "abc1" << true << -1;
    QTest::newRow("empty first") << "" << "0" << true << -1;
    QTest::newRow("both empty") << "" << "" << true << 0;
    // Both numbers exceed 32 bits, so a conversion to a 32-bit int could not order them.
    QTest::newRow("long runs by value") << "x99999999999" << "x100000000000" << true << -1;
    QTest::newRow("equal long runs") << "x123456789012345" << "x123456789012345" << true << 0;
}

void tst_CStringTesto::alphaNumeric()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    const int c = CStringTesto::compareStringAlphaNumeric(a, b, caseSensitive);
    // Swapping the arguments must flip the sign; a comparison without this symmetry would break
    // std::stable_sort.
    const int back = CStringTesto::compareStringAlphaNumeric(b, a, caseSensitive);
    if (expected == 2) {
        QVERIFY(c != 0);
    } else {
        QCOMPARE(c, expected);
        QCOMPARE(back, -expected);
    }
}

void tst_CStringTesto::alphaNumericSortsStably()
{
    // item2 and item02 are equal in order, so a stable sort has to keep them as listed here, item2
    // first. Item3 falls between 2 and 10 because case is ignored.
    QStringList list = {QStringLiteral("item10"), QStringLiteral("item2"), QStringLiteral(""),
                        QStringLiteral("item1"), QStringLiteral("Item3"), QStringLiteral("item02")};
    // Strictly less than 0, since a sort predicate must return false for equal elements.
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        return CStringTesto::compareStringAlphaNumeric(a, b, false) < 0;
    });
    const QStringList expected = {QStringLiteral(""), QStringLiteral("item1"), QStringLiteral("item2"),
                                  QStringLiteral("item02"), QStringLiteral("Item3"), QStringLiteral("item10")};
    QCOMPARE(list, expected);
}

void tst_CStringTesto::findText_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("found");
    QTest::newRow("cercare") << "cercare" << true << false << true;
    QTest::newRow("testo case") << "testo" << true << false << false;
    QTest::newRow("testo no case") << "testo" << false << false << true;
    QTest::newRow("cerca part") << "cerca" << true << false << true;
    QTest::newRow("cerca word") << "cerca" << true << true << false;
    // The start and the end of the text count as word boundaries, here and for funziona.
    QTest::newRow("Testo word at start") << "Testo" << true << true << true;
    QTest::newRow("da word") << "da" << true << true << true;
    QTest::newRow("funziona word at end") << "funziona" << true << true << true;
    QTest::newRow("empty find") << "" << true << false << false;
    QTest::newRow("missing") << "xyz" << true << false << false;
}

void tst_CStringTesto::findText()
{
    QFETCH(QString, find);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);
    QFETCH(bool, found);
    const QString text = QStringLiteral("Testo da cercare per provare se funziona");
    QCOMPARE(CStringTesto::FindText(text, find, caseSensitive, wholeWord), found);
    // Empty text contains nothing, whatever the row looks for, including the empty find.
    QVERIFY(!CStringTesto::FindText(QString(), find, caseSensitive, wholeWord));
}

void tst_CStringTesto::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected");
    const QString s = QStringLiteral("salari Salari ffffsalaridddd");
    QTest::newRow("no case") << s << "salari" << "x" << false << false << "x x ffffxdddd";
    QTest::newRow("case") << s << "salari" << "x" << true << false << "x Salari ffffxdddd";
    // Matching whole words leaves the occurrence enclosed in ffff and dddd alone.
    QTest::newRow("case words") << s << "salari" << "x" << true << true << "x Salari ffffsalaridddd";
    QTest::newRow("words no case") << s << "salari" << "x" << false << true << "x x ffffsalaridddd";
    const QString c = QStringLiteral("c*...**.c*..c");
    // The star is an ordinary character, not a wildcard or a pattern; the two adjacent ones are
    // replaced one by one.
    QTest::newRow("star") << c << "*" << "/" << true << false << "c/...//.c/..c";
    QTest::newRow("c*c absent") << c << "c*c" << "/" << true << false << c;
    QTest::newRow("c*") << c << "c*" << "/" << true << false << "/...**./..c";
    // The search goes on behind the inserted text. Starting again inside it would never finish, as
    // the replacement contains the search text.
    QTest::newRow("replacement not searched again") << "aa" << "a" << "aa" << true << false << "aaaa";
    QTest::newRow("text shorter") << "ab" << "abc" << "x" << true << false << "ab";
    // Empty search text matches nothing, so the text comes back unchanged.
    QTest::newRow("empty find") << "ab" << "" << "x" << true << false << "ab";
}

void tst_CStringTesto::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    QCOMPARE(CStringTesto::replaceAllOccurence(text, find, replace, caseSensitive, wholeWord), expected);
}

void tst_CStringTesto::replaceFirst()
{
    // Only the first hit changes, and the search respects case: the B below does not match b.
    QCOMPARE(CStringTesto::replaceFirstOccurence(QStringLiteral("abcabc"), QStringLiteral("bc"), QStringLiteral("X")),
             QStringLiteral("aXabc"));
    QCOMPARE(CStringTesto::replaceFirstOccurence(QStringLiteral("abc"), QStringLiteral("B"), QStringLiteral("X")),
             QStringLiteral("abc"));
    QCOMPARE(CStringTesto::replaceFirstOccurence(QStringLiteral("abc"), QString(), QStringLiteral("X")),
             QStringLiteral("abc"));
}

void tst_CStringTesto::fixedLength()
{
    // Works on the right-hand end in both directions: pads short text, cuts long text. A negative
    // length leaves it unchanged.
    QCOMPARE(CStringTesto::GetFixedLength(QStringLiteral("ab"), 5, QLatin1Char(' ')), QStringLiteral("ab   "));
    QCOMPARE(CStringTesto::GetFixedLength(QStringLiteral("abcdefgh"), 3, QLatin1Char(' ')), QStringLiteral("abc"));
    QCOMPARE(CStringTesto::GetFixedLength(QStringLiteral("ab"), -1, QLatin1Char(' ')), QStringLiteral("ab"));
    QCOMPARE(CStringTesto::GetFixedLength(QStringLiteral("ab"), 4, QLatin1Char('0')), QStringLiteral("ab00"));
}

void tst_CStringTesto::tokens()
{
    QCOMPARE(CStringTesto::GetToken(QStringLiteral("AAAA;Conto"), 1, QLatin1Char(';')), QStringLiteral("Conto"));
    QCOMPARE(CStringTesto::GetToken(QStringLiteral("ddd/aaa/333/qqq"), 3, QLatin1Char('/')), QStringLiteral("qqq"));
    QCOMPARE(CStringTesto::GetToken(QStringLiteral("ddd/aaa/333/qqq"), 0, QLatin1Char('/')), QStringLiteral("ddd"));
    // Indexes start at 0; one past the last or below 0 gives empty text. QString() equals any
    // empty QString in QCOMPARE, so null is not told apart from empty.
    QCOMPARE(CStringTesto::GetToken(QStringLiteral("ddd/aaa/333/qqq"), 5, QLatin1Char('/')), QString());
    // Adjacent separators enclose an empty token that still counts, which puts c at index 2.
    QCOMPARE(CStringTesto::GetToken(QStringLiteral("a;;c"), 1, QLatin1Char(';')), QString());
    QCOMPARE(CStringTesto::GetToken(QStringLiteral("a;;c"), 2, QLatin1Char(';')), QStringLiteral("c"));
    QCOMPARE(CStringTesto::GetToken(QStringLiteral("a;b"), -1, QLatin1Char(';')), QString());
}

void tst_CStringTesto::small()
{
    // The list is case-sensitive: C is dropped although c is listed.
    QCOMPARE(CStringTesto::KeepOnlySpecifiedChar(QStringLiteral("a1b2C3"), QStringLiteral("123c")), QStringLiteral("123"));
    QCOMPARE(CStringTesto::GetTextDelimited(QStringLiteral("a\"b"), QStringLiteral("\""), false), QStringLiteral("\"a\"b\""));
    QCOMPARE(CStringTesto::GetTextDelimited(QString(), QStringLiteral("'"), false), QString());
    // The last argument decides whether empty text still gets its two delimiters.
    QCOMPARE(CStringTesto::GetTextDelimited(QString(), QStringLiteral("'"), true), QStringLiteral("''"));
    // The bracket also starts a word, so chf becomes Chf. With false the other letters keep their
    // case; true lowers them.
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("total aMOUNT (chf)"), false),
             QStringLiteral("Total AMOUNT (Chf)"));
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("total aMOUNT (chf)"), true),
             QStringLiteral("Total Amount (Chf)"));
    QCOMPARE(CStringTesto::WithoutControlChar(QStringLiteral("a\r\nb\t")), QStringLiteral("ab"));
}

} // namespace zt_cstringtesto

using zt_cstringtesto::tst_CStringTesto;

ZEL_TEST_GUILESS(tst_CStringTesto)
#include "tst_cstringtesto.moc"
