/*
 * Checks the text-level number helpers of CStringNumero: cutting trailing zeros, turning
 * full-width digits into ASCII, and two 32-bit checksums. zlib serves as an independent reference
 * for the CRC, while the expected hash values are put together by hand from the character codes.
 * No settings or locale are set up here; the decimal mark is passed in as an argument.
 */
#include "common/zeltest.h"
#include "system/cstringnumero.h"

#include <QCryptographicHash>
#include <QtTest>
#include <zlib.h>

namespace zt_cstringnumero {

class tst_CStringNumero : public QObject
{
    Q_OBJECT

private slots:
    void togliDecimaliZero_data();
    void togliDecimaliZero();
    void fullWidth_data();
    void fullWidth();
    void crc();
    void crcIsComplementOfZlib_data();
    void crcIsComplementOfZlib();
    void hashNumber();
};

void tst_CStringNumero::togliDecimaliZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keep 6") << "12.34500000000000000" << 6 << "12.345000";
    QTest::newRow("keep 3") << "12.34500000000000000" << 3 << "12.345";
    // The count is only a minimum to keep: zeros are cut from the right until another digit stops
    // it, so 0 still leaves 12.345.
    QTest::newRow("keep 0") << "12.34500000000000000" << 0 << "12.345";
    // With no decimals left, the point goes as well.
    QTest::newRow("drop point") << "12.00000000000000" << 0 << "12";
    QTest::newRow("already minimal") << "12.00" << 2 << "12.00";
    QTest::newRow("no point") << "100" << 0 << "100";
    QTest::newRow("negative count") << "12.3400" << -2 << "12.3400";
    QTest::newRow("empty") << "" << 2 << "";
    // The text is not parsed as a number; one character after the point is kept and the zeros
    // behind it go.
    QTest::newRow("not a number untouched") << "a.b00" << 1 << "a.b";
}

void tst_CStringNumero::togliDecimaliZero()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(text, decimals), expected);
}

void tst_CStringNumero::fullWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("expected");
    // Full-width minus, 1, 2, full stop and 5.
    const QString fw = QString::fromUtf8("\uff0d\uff11\uff12\uff0e\uff15");
    QTest::newRow("point") << fw << QChar('.') << "-12.5";
    // A null QChar means no replacement for the stop, while the sign and digits are still
    // converted.
    QTest::newRow("null decimal keeps stop") << fw << QChar() << QString::fromUtf8("-12\uff0e5");
    QTest::newRow("ideographic stop to comma") << QString::fromUtf8("\uff13\u3002\uff10\uff19") << QChar(',') << "3,09";
    QTest::newRow("all digits") << QString::fromUtf8("\uff10\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff19")
                                << QChar('.') << "0123456789";
    // An ASCII point is not touched even when the decimal mark is a comma.
    QTest::newRow("others unchanged") << "a-1.5" << QChar(',') << "a-1.5";
    QTest::newRow("empty") << "" << QChar('.') << "";
}

void tst_CStringNumero::fullWidth()
{
    QFETCH(QString, text);
    QFETCH(QChar, decimal);
    QFETCH(QString, expected);
    QCOMPARE(CStringNumero::ChineseNumberToOccidental(text, decimal), expected);
}

void tst_CStringNumero::crc()
{
    // The bitwise complement of the usual CRC-32 of abc, 0x352441C2.
    QCOMPARE(CStringNumero::CalculateCRC(QStringLiteral("abc")), 0xCADBBE3Du);
    QCOMPARE(CStringNumero::CalculateCRC(QStringLiteral("1234567890abcdefghilmno")), 0xDA85609Au);
    // Empty text gives 0, not the complement of zlib's 0, so an empty row would fail in the zlib
    // comparison below.
    QCOMPARE(CStringNumero::CalculateCRC(QString()), 0u);
    // A start other than 0 continues over several texts.
    const quint32 part = CStringNumero::CalculateCRC(QStringLiteral("12345"));
    QCOMPARE(CStringNumero::CalculateCRC(QStringLiteral("67890abcdefghilmno"), part), 0xDA85609Au);
    // A unit above 255 counts as the byte 0.
    QCOMPARE(CStringNumero::CalculateCRC(QString::fromUtf8("a\u20acb")),
             CStringNumero::CalculateCRC(QString::fromLatin1("a\0b", 3)));
}

void tst_CStringNumero::crcIsComplementOfZlib_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a") << QByteArray("a");
    QTest::newRow("sentence") << QByteArray("The quick brown fox jumps over the lazy dog");
    // Bytes above 127 survive fromLatin1 as units of the same value, so both sides see the same
    // bytes.
    QTest::newRow("latin1") << QByteArray("caf\xe9 \xff\x01");
}

void tst_CStringNumero::crcIsComplementOfZlib()
{
    QFETCH(QByteArray, bytes);
    const quint32 usual = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
    QCOMPARE(CStringNumero::CalculateCRC(QString::fromLatin1(bytes)), ~usual);
}

void tst_CStringNumero::hashNumber()
{
    QCOMPARE(CStringNumero::HashNumber(QString()), 0u);
    const QString four = QStringLiteral("abcd");
    // Two UTF-16 units packed into one word, the first in the low half: 0x00620061.
    const quint32 w0 = quint32('a') | (quint32('b') << 16);
    // The length seeds the hash. For four units only the first word enters, giving 0x00620065.
    QCOMPARE(CStringNumero::HashNumber(four), 4u ^ w0);
    // Two units: h = 2 XOR (w(0) AND 0xFFFF), the second unit masked away.
    QCOMPARE(CStringNumero::HashNumber(QStringLiteral("\x01\x02")), 2u ^ ((0x01u | (0x02u << 16)) & 0xFFFFu));
    QCOMPARE(CStringNumero::HashNumber(QStringLiteral("z")), 1u ^ quint32('z'));
    // Six units: k = 0, then the remainder 2 masks w(0) again.
    const QString six = QStringLiteral("abcdef");
    // The low half cancels itself out, which leaves 6 XOR 0x00620000 = 0x00620006.
    QCOMPARE(CStringNumero::HashNumber(six), 6u ^ w0 ^ (w0 & 0xFFFFu));
    QCOMPARE(CStringNumero::HashNumber(six), CStringNumero::HashNumber(QString(six)));
}

} // namespace zt_cstringnumero

using zt_cstringnumero::tst_CStringNumero;

ZEL_TEST_GUILESS(tst_CStringNumero)
#include "tst_cstringnumero.moc"
