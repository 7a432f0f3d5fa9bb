/*
 * Checks the conversions between text and numbers, booleans, XML, HTML, digests and field names in
 * CStringConversione. The table tests pair a _data function, which declares typed columns and
 * rows, with a test of the same name that fetches them once per row; column names and types must
 * agree in both. The field name test also depends on the shared settings being absent, because its
 * expected names contain the fallback separator.
 */
#include "common/zeltest.h"
#include "system/cstart.h"
#include "system/cstringconversione.h"

#include <QtTest>

namespace zt_cstringconversione {

class tst_CStringConversione : public QObject
{
    Q_OBJECT

private slots:
    void integers_data();
    void integers();
    void booleans();
    void xmlRoundTrip_data();
    void xmlRoundTrip();
    void xmlEntities();
    void html();
    void hash();
    void fieldName_data();
    void fieldName();
};

void tst_CStringConversione::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("12.7") << "12.7" << qint64(12);
    // Leading blanks and tabs are skipped, and parsing stops at the first character that does not
    // belong to the number, here the x.
    QTest::newRow("blank sign") << " \t-34x" << qint64(-34);
    QTest::newRow("plus") << "+5" << qint64(5);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("no digits") << "abc" << qint64(0);
    QTest::newRow("sign only") << "-" << qint64(0);
    QTest::newRow("long") << "9000000000" << qint64(9000000000LL);
    // Values outside 64 bits stop at the limit instead of wrapping round.
    QTest::newRow("saturates") << "99999999999999999999" << std::numeric_limits<qint64>::max();
    QTest::newRow("saturates low") << "-99999999999999999999" << std::numeric_limits<qint64>::min();
}

void tst_CStringConversione::integers()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(CStringConversione::toLong(text), value);
    // toInt has the same rules with 32-bit limits, so its expected value is derived: 9000000000
    // becomes 2147483647.
    const qint64 clamped = qBound<qint64>(std::numeric_limits<qint32>::min(), value, std::numeric_limits<qint32>::max());
    QCOMPARE(qint64(CStringConversione::toInt(text)), clamped);
}

void tst_CStringConversione::booleans()
{
    QVERIFY(CStringConversione::toBool(QStringLiteral(" ")));
    // Being non-empty is what counts, not the content. fromBool matches this by writing false as
    // empty text, since "0" would read back as true.
    QVERIFY(CStringConversione::toBool(QStringLiteral("0")));
    QVERIFY(!CStringConversione::toBool(QString()));
    QCOMPARE(CStringConversione::fromBool(true), QStringLiteral("1"));
    QCOMPARE(CStringConversione::fromBool(false), QString());
    QCOMPARE(CStringConversione::fromInt(0, false), QString());
    QCOMPARE(CStringConversione::fromInt(0, true), QStringLiteral("0"));
    QCOMPARE(CStringConversione::fromInt(-42, false), QStringLiteral("-42"));
}

void tst_CStringConversione::xmlRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << QString::fromUtf8("a<b>&\"c'd\" &lt; \u00e9");
    // Text that already looks escaped needs its ampersands escaped again, or decoding would turn
    // it into something else.
    QTest::newRow("entities as text") << "&amp;lt;&quot;";
    QTest::newRow("plain") << "plain";
    QTest::newRow("empty") << "";
}

void tst_CStringConversione::xmlRoundTrip()
{
    QFETCH(QString, text);
    const QString escaped = CStringConversione::StringToXMLText(text);
    QVERIFY(!escaped.contains(QLatin1Char('<')));
    QVERIFY(!escaped.contains(QLatin1Char('"')));
    QCOMPARE(CStringConversione::XmlToPlainString(escaped), text);
}

void tst_CStringConversione::xmlEntities()
{
    QCOMPARE(CStringConversione::StringToXMLText(QStringLiteral("<a href='x'>&\"")),
             QStringLiteral("&lt;a href=&apos;x&apos;&gt;&amp;&quot;"));
    // Decoding makes one pass: the ampersand it produces must not join the letters behind it to
    // form a new entity.
    QCOMPARE(CStringConversione::XmlToPlainString(QStringLiteral("&amp;lt;")), QStringLiteral("&lt;"));
    QCOMPARE(CStringConversione::XmlToPlainString(QStringLiteral("&lt;&gt;&quot;&apos;&amp;")),
             QStringLiteral("<>\"'&"));
    // A bare ampersand, an unknown name and an entity cut off at the end stay as they are.
    QCOMPARE(CStringConversione::XmlToPlainString(QStringLiteral("a & b &unknown; &am")),
             QStringLiteral("a & b &unknown; &am"));
}

void tst_CStringConversione::html()
{
    // Unlike the XML form, the HTML form leaves both kinds of quotes alone.
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("<b>\"x\" & 'y'</b>")),
             QStringLiteral("&lt;b&gt;\"x\" &amp; 'y'&lt;/b&gt;"));
    QCOMPARE(CStringConversione::HtmlToPlainString(QStringLiteral("<p>Total &amp; <b>VAT</b></p>")),
             QStringLiteral("Total & VAT"));
}

void tst_CStringConversione::hash()
{
    const QString text = QStringLiteral("1234567890abcdefghilmno");
    QByteArray utf16le;
    // Builds the byte sequence HashString is expected to digest: UTF-16 units, low byte first, so
    // 23 characters give 46 bytes.
    for (const QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(utf16le, QCryptographicHash::Md5).toHex());
    QCOMPARE(CStringConversione::HashString(text, QCryptographicHash::Md5, false), md5);
    QCOMPARE(CStringConversione::HashString(text, QCryptographicHash::Md5, true), md5.toUpper());
    QVERIFY(md5 != QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()));
    // Empty text gives empty text, not the digest of zero bytes.
    QCOMPARE(CStringConversione::HashString(QString(), QCryptographicHash::Md5, false), QString());
    // A unit above 255 contributes both of its bytes.
    QCOMPARE(CStringConversione::HashString(QString::fromUtf8("\u20ac"), QCryptographicHash::Sha1, false),
             QString::fromLatin1(QCryptographicHash::hash(QByteArray("\xac\x20", 2), QCryptographicHash::Sha1).toHex()));
}

void tst_CStringConversione::fieldName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("expected");
    // The blank is dropped and the next letter raised; the opening bracket turns into the
    // separator, and the closing one at the end disappears.
    QTest::newRow("total amount") << "total amount (CHF)" << false << "TotalAmount_CHF";
    QTest::newRow("upper") << "total amount (CHF)" << true << "TOTALAMOUNT_CHF";
    QTest::newRow("three separators become two") << "a...b" << false << "A__B";
    QTest::newRow("leading separators kept") << "(x)" << false << "_X";
    QTest::newRow("leading other removed") << QString::fromUtf8("\u00a7\u00a7name") << false << "Name";
    QTest::newRow("all special") << "()" << false << "";
}

void tst_CStringConversione::fieldName()
{
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QFETCH(QString, expected);
    // The expected names contain '_', the separator used when no settings are loaded.
    QVERIFY(CStart::setupInt == nullptr);
    QCOMPARE(CStringConversione::ConvertiPerNomeCampo(text, upper), expected);
}

} // namespace zt_cstringconversione

using zt_cstringconversione::tst_CStringConversione;

ZEL_TEST(tst_CStringConversione)
#include "tst_cstringconversione.moc"
