/*
 * Table-driven checks of Base32String, which turns raw bytes into base-32 text; each row is
 * encoded from pointer and length and again from the QByteArray, and both must match.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/base32string.h"

namespace zt_base32string {

class tst_Base32String : public QObject
{
    Q_OBJECT
private slots:
    void encode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("five bytes, eight characters") << QByteArray::fromHex("C9769603AD") << "JW5MZBUV";
        // Six characters take 30 of the 32 bits; the last two bits make a seventh, with no padding
        // sign.
        QTest::newRow("four bytes, short last group") << QByteArray::fromHex("C9769603") << "JW5MZBA";
        // Least significant bit first: the standard order would give "MY".
        QTest::newRow("not the standard bit order") << QByteArray("f") << "GD";
        // The low five bits give 31, "7"; the three left give 7, "H".
        QTest::newRow("all ones") << QByteArray::fromHex("FF") << "7H";
        QTest::newRow("zero byte") << QByteArray(1, '\0') << "AA";
        QTest::newRow("nothing") << QByteArray() << "";
    }
    void encode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Base32String(bytes.constData(), unsigned(bytes.size())).ToString(), text);
        QCOMPARE(Base32String(bytes).ToString(), text);
    }
    // With a null pointer the length 12 is ignored.
    void nullPointerIsEmpty() { QCOMPARE(Base32String(nullptr, 12).ToString(), QString()); }
};

} // namespace zt_base32string

using zt_base32string::tst_Base32String;

ZEL_TEST_GUILESS(tst_Base32String)
#include "tst_base32string.moc"
