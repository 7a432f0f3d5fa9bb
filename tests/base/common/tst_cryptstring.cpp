/*
 * Checks a reversible text scrambling that adds a repeating key to the text, unit by unit, modulo
 * 0xFFFF, and writes each sum as four hexadecimal digits. Decoding reads groups of four digits and
 * subtracts the same key units. The tests first send texts both ways, then pin exact results, the
 * wrap-around, the empty key and malformed input, so a change of the stored form shows even when
 * both directions still agree with each other.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/cryptstring.h"

namespace zt_cryptstring {

class tst_CryptString : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty text") << QString() << QStringLiteral("key");
        QTest::newRow("key shorter than text") << QStringLiteral("Hello, world") << QStringLiteral("ab");
        QTest::newRow("key longer than text") << QStringLiteral("x") << QStringLiteral("a long key");
        QTest::newRow("non-latin") << QString::fromUtf8("Zürich € 東京") << QString::fromUtf8("ключ");
        // Forces the wrap with a large key: 0x61 + 0xFFFE = 0x1005F, which is 0x60 modulo 0xFFFF,
        // and decoding must come back to 0x61.
        QTest::newRow("high units in key") << QStringLiteral("abc") << QString(QChar(0xFFFE));
        QTest::newRow("control chars") << QString(QChar(0)) + QChar(1) + QChar(0xFFFE) << QStringLiteral("k");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        CryptString c;
        const QString scrambled = c.SimpleEnCrypt(text, key);
        // Four digits for each UTF-16 unit, leading zeros included; decoding depends on this fixed
        // width to find the groups.
        QCOMPARE(scrambled.size(), text.size() * 4);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(scrambled).hasMatch());
        // An empty text gives an empty result, so the two can differ only when there is something
        // to scramble.
        if (!text.isEmpty())
            QVERIFY(scrambled != text);
        QCOMPARE(c.SimpleDeCrypt(scrambled, key), text);
    }

    void knownValues()
    {
        CryptString c;
        // 'A' (0x41) + 'a' (0x61) = 0xA2; 'B' (0x42) + 'a' again: the key repeats.
        QCOMPARE(c.SimpleEnCrypt(QStringLiteral("AB"), QStringLiteral("a")), QStringLiteral("00A200A3"));
        // The key's second unit applies to the second text unit.
        QCOMPARE(c.SimpleEnCrypt(QStringLiteral("AAA"), QStringLiteral("ab")), QStringLiteral("00A200A300A2"));
        // Upper-case digits.
        QCOMPARE(c.SimpleEnCrypt(QString(QChar(0x00FA)), QString(QChar(1))), QStringLiteral("00FB"));
    }

    void wrapsAroundModulo0xFFFF()
    {
        CryptString c;
        const QString key(QChar(0x0010));
        // 0xFFEF + 0x10 = 0xFFFF, which wraps to 0 (modulo 0xFFFF, not 0x10000).
        const QString text(QChar(0xFFEF));
        QCOMPARE(c.SimpleEnCrypt(text, key), QStringLiteral("0000"));
        // The way back goes below zero and has 0xFFFF added: 0 - 0x10 + 0xFFFF = 0xFFEF.
        QCOMPARE(c.SimpleDeCrypt(QStringLiteral("0000"), key), text);
        // 0xFFFE + 0x10 = 0x1000E, modulo 0xFFFF = 0x000F.
        QCOMPARE(c.SimpleEnCrypt(QString(QChar(0xFFFE)), key), QStringLiteral("000F"));
        QCOMPARE(c.SimpleDeCrypt(QStringLiteral("000F"), key), QString(QChar(0xFFFE)));
    }

    // Without a key both directions hand the input back as it is; the digits "00A2" are not even
    // decoded.
    void emptyKeyReturnsInput()
    {
        CryptString c;
        QCOMPARE(c.SimpleEnCrypt(QStringLiteral("plain"), QString()), QStringLiteral("plain"));
        QCOMPARE(c.SimpleDeCrypt(QStringLiteral("00A2"), QString()), QStringLiteral("00A2"));
    }

    void malformedInput_data()
    {
        QTest::addColumn<QString>("scrambled");
        QTest::addColumn<QString>("expected");
        const QString key = QStringLiteral("a"); // 0x61
        // A short last group is read with the digits it has: "A2" = 0xA2 - 0x61 = 'A'.
        QTest::newRow("short last group") << QStringLiteral("00A2A2") << QStringLiteral("AA");
        // A group that is not hexadecimal reads as 0: 0 - 0x61 + 0xFFFF.
        QTest::newRow("not hexadecimal") << QStringLiteral("zz12") << QString(QChar(0xFFFF - 0x61));
        // Number parsers often accept a sign or a "0x" prefix. Here such a group must count as 0:
        // read as 0x62, the next row would give the unit 1 instead of 0xFF9E.
        QTest::newRow("sign is not a digit") << QStringLiteral("-001") << QString(QChar(0xFFFF - 0x61));
        QTest::newRow("hex prefix is not a digit") << QStringLiteral("0x62") << QString(QChar(0xFFFF - 0x61));
        // Encoding writes upper-case digits, but decoding takes both: 0xA2 - 0x61 = 0x41, the
        // letter A.
        QTest::newRow("lower case digits") << QStringLiteral("00a2") << QStringLiteral("A");
    }
    void malformedInput()
    {
        QFETCH(QString, scrambled);
        QFETCH(QString, expected);
        QCOMPARE(CryptString().SimpleDeCrypt(scrambled, QStringLiteral("a")), expected);
    }
};

} // namespace zt_cryptstring

using zt_cryptstring::tst_CryptString;

ZEL_TEST_GUILESS(tst_CryptString)
#include "tst_cryptstring.moc"
