/*
 * Converts values to and from the child elements of an XML node and checks both directions. The
 * reading slots parse literal bytes with parse() and ask XmlSerialiser for a child by name,
 * seeding the output variable so that a value left alone can be told from one that was written.
 * The writing slot starts from CreateDoc(), adds children to the root and reads them back from the
 * serialised bytes. The remaining slots cover a null parent and the declaration and doctype at the
 * head of the output.
 */
#include "common/zeltest.h"
#include "system/xmlserialiser.h"

#include <QtTest>

namespace zt_xmlserialiser {

class tst_XmlSerialiser : public QObject
{
    Q_OBJECT

private slots:
    void readIntegers();
    void readBool();
    void readString_data();
    void readString();
    void writeAndReadBack();
    void nullParent();
    void declaration_data();
    void declaration();
    void createDoc();
};

// Malformed input only logs a warning and the document is returned all the same, so the caller's
// comparisons have to notice it.
static QDomDocument parse(const QByteArray &xml)
{
    QDomDocument doc;
    QString error;
    if (!doc.setContent(xml, &error))
        qWarning("parse failed: %s", qPrintable(error));
    return doc;
}

void tst_XmlSerialiser::readIntegers()
{
    const QDomDocument doc =
        parse("<int><value1>1204</value1><value2>-34</value2><value3></value3><value4 /><value5>12a</value5></int>");
    const QDomElement root = doc.documentElement();
    // One entry for each of value1 to value5. An empty element, a self-closing one and text that
    // is not wholly a number give 0, so 12a does not yield 12.
    const int expected[] = {1204, -34, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        // 99 is in no expected entry, so a reader that left v alone would fail even where 0 is
        // expected.
        int v = 99;
        XmlSerialiser::XmlToi(root, QStringLiteral("value%1").arg(i + 1), v);
        QCOMPARE(v, expected[i]);
        qint64 l = 99;
        XmlSerialiser::XmlToli(root, QStringLiteral("value%1").arg(i + 1), l);
        QCOMPARE(l, qint64(expected[i]));
    }
    // There is no valueX child. An absent element leaves the caller's value as it was, unlike an
    // empty one, which writes 0.
    int kept = -234;
    XmlSerialiser::XmlToi(root, QStringLiteral("valueX"), kept);
    QCOMPARE(kept, -234);
    qint64 keptLong = -234;
    XmlSerialiser::XmlToli(root, QStringLiteral("valueX"), keptLong);
    QCOMPARE(keptLong, qint64(-234));
    // 9000000000 is above 2147483647, the largest signed 32-bit value, so it survives only if the
    // conversion is done in 64 bits.
    qint64 big = 0;
    const QDomDocument bigDoc = parse("<r><v>9000000000</v></r>");
    XmlSerialiser::XmlToli(bigDoc.documentElement(), QStringLiteral("v"), big);
    QCOMPARE(big, qint64(9000000000LL));
}

void tst_XmlSerialiser::readBool()
{
    const QDomDocument doc = parse("<b><value1>1</value1><value2></value2><value3/><value4>0</value4></b>");
    const QDomElement root = doc.documentElement();
    bool v = false;
    XmlSerialiser::XmlToBool(root, QStringLiteral("value1"), v);
    QVERIFY(v);
    XmlSerialiser::XmlToBool(root, QStringLiteral("value2"), v);
    QVERIFY(!v);
    // Back to true, so that the false expected for value3 cannot be left over from value2.
    v = true;
    XmlSerialiser::XmlToBool(root, QStringLiteral("value3"), v);
    QVERIFY(!v);
    // v is false here, so the true that follows comes from the call: the text 0 counts as true,
    // and false is expressed by an element without text.
    XmlSerialiser::XmlToBool(root, QStringLiteral("value4"), v);
    QVERIFY(v);
    // Tried with true and then with false in v, since a single start value could not tell keeping
    // it from setting it.
    XmlSerialiser::XmlToBool(root, QStringLiteral("missing"), v);
    QVERIFY(v);
    v = false;
    XmlSerialiser::XmlToBool(root, QStringLiteral("missing"), v);
    QVERIFY(!v);
}

void tst_XmlSerialiser::readString_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("with encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QTest::newRow("without encoding") << QByteArray("<?xml version=\"1.0\" ?>");
    QTest::newRow("no declaration") << QByteArray();
}

void tst_XmlSerialiser::readString()
{
    QFETCH(QByteArray, xml);
    // The escapes are the UTF-8 bytes of the three accented letters. A hex escape runs on over any
    // hex digits after it, so each one here is ended by a backslash or an ampersand.
    xml += "<s><t>Testo &lt;\xc3\xa9\xc3\xbc\xc3\xa8&gt;</t><e></e></s>";
    const QDomDocument doc = parse(xml);
    const QDomElement root = doc.documentElement();
    QString t = QStringLiteral("xxx");
    XmlSerialiser::XmlToQString(root, QStringLiteral("t"), t);
    QCOMPARE(t, QString::fromUtf8("Testo <\u00e9\u00fc\u00e8>"));
    // t still holds the first child's text, so an empty result proves that an empty element
    // overwrites it.
    XmlSerialiser::XmlToQString(root, QStringLiteral("e"), t);
    QCOMPARE(t, QString());
    t = QStringLiteral("xxx");
    XmlSerialiser::XmlToQString(root, QStringLiteral("missing"), t);
    QCOMPARE(t, QStringLiteral("xxx"));
}

void tst_XmlSerialiser::writeAndReadBack()
{
    QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("Test"));
    // QDomElement is a handle to shared data: children added through root become part of doc,
    // which is serialised below.
    QDomElement root = doc.documentElement();
    const QString tricky = QString::fromUtf8("\u00e0\u00e9 <tag> & 100% \"quoted\" it's");
    XmlSerialiser::StringToXml(QStringLiteral("s"), tricky, root);
    XmlSerialiser::liToXml(QStringLiteral("l1"), 1003, root);
    XmlSerialiser::liToXml(QStringLiteral("l2"), -34, root);
    XmlSerialiser::liToXml(QStringLiteral("l3"), 0, root);
    XmlSerialiser::DecimalToXml(QStringLiteral("d1"), CDecimal(QStringLiteral("1.25")), root);
    XmlSerialiser::DecimalToXml(QStringLiteral("d2"), CDecimal(QStringLiteral("-5.00")), root);
    XmlSerialiser::DecimalToXml(QStringLiteral("d3"), CDecimal(), root);
    XmlSerialiser::BoolToXml(QStringLiteral("b1"), true, root);
    XmlSerialiser::BoolToXml(QStringLiteral("b2"), false, root);

    // Through the bytes, as a file would carry them.
    const QDomDocument back = parse(XmlSerialiser::WriteDocUTF8(doc));
    const QDomElement r = back.documentElement();
    QString s;
    XmlSerialiser::XmlToQString(r, QStringLiteral("s"), s);
    QCOMPARE(s, tricky);
    // Read as plain element text, without a reader, to check the written form itself: a minus sign
    // in front, and a 0 that is written out.
    QCOMPARE(r.firstChildElement(QStringLiteral("l1")).text(), QStringLiteral("1003"));
    QCOMPARE(r.firstChildElement(QStringLiteral("l2")).text(), QStringLiteral("-34"));
    QCOMPARE(r.firstChildElement(QStringLiteral("l3")).text(), QStringLiteral("0"));
    CDecimal d;
    XmlSerialiser::XmlToDecimal(r, QStringLiteral("d1"), d);
    QCOMPARE(d.GetAsQString(false), QStringLiteral("1.25"));
    XmlSerialiser::XmlToDecimal(r, QStringLiteral("d2"), d);
    QCOMPARE(d.GetAsQString(false), QStringLiteral("-5.00"));
    // A default CDecimal gives an element without a text node. Reading it must then replace the
    // -5.00 still held in d by zero.
    QVERIFY(r.firstChildElement(QStringLiteral("d3")).firstChild().isNull());
    XmlSerialiser::XmlToDecimal(r, QStringLiteral("d3"), d);
    QVERIFY(d.IsZero());
    double x = 7;
    XmlSerialiser::XmlToDouble(r, QStringLiteral("d1"), x);
    QCOMPARE(x, 1.25);
    XmlSerialiser::XmlToDouble(r, QStringLiteral("missing"), x);
    QCOMPARE(x, 1.25);
    bool b = false;
    XmlSerialiser::XmlToBool(r, QStringLiteral("b1"), b);
    QVERIFY(b);
    XmlSerialiser::XmlToBool(r, QStringLiteral("b2"), b);
    QVERIFY(!b);
    // False is written without text, in line with readBool(), where even a 0 reads as true.
    QVERIFY(r.firstChildElement(QStringLiteral("b2")).firstChild().isNull());
}

// A null parent is accepted: creating under it gives a null node, and reading from it acts like a
// missing child.
void tst_XmlSerialiser::nullParent()
{
    QVERIFY(XmlSerialiser::CreateNode(QStringLiteral("x"), QStringLiteral("t"), QDomNode()).isNull());
    QString s = QStringLiteral("keep");
    XmlSerialiser::XmlToQString(QDomNode(), QStringLiteral("x"), s);
    QCOMPARE(s, QStringLiteral("keep"));
    int i = 5;
    XmlSerialiser::XmlToi(QDomNode(), QStringLiteral("x"), i);
    QCOMPARE(i, 5);
}

void tst_XmlSerialiser::declaration_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("with encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><a><b>x</b></a>");
    QTest::newRow("plain declaration") << QByteArray("<?xml version=\"1.0\" ?><a><b>x</b></a>");
    QTest::newRow("none") << QByteArray("<a><b>x</b></a>");
}

// Whatever the source carried, one declaration comes out: an existing one is not doubled and a
// missing one is added.
void tst_XmlSerialiser::declaration()
{
    QFETCH(QByteArray, xml);
    const QDomDocument doc = parse(xml);
    const QByteArray bytes = XmlSerialiser::WriteDocUTF8(doc);
    QCOMPARE(bytes.count("<?xml"), 1);
    QCOMPARE(XmlSerialiser::WriteDoc(doc).count(QStringLiteral("<?xml")), 1);
    if (!xml.startsWith("<?xml")) {
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" ?><a>"));
        // Measures the literal, not the output: 5 + 1 + 13 + 1 + 2 characters make 22.
        QCOMPARE(QByteArray("<?xml version=\"1.0\" ?>").size(), 22);
    }
    // Indent 1.
    QVERIFY(bytes.contains("\n <b>x</b>\n"));
}

// The one name given serves both as the doctype and as the root tag.
void tst_XmlSerialiser::createDoc()
{
    const QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("ParametriDlgCC"));
    QCOMPARE(doc.doctype().name(), QStringLiteral("ParametriDlgCC"));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("ParametriDlgCC"));
    const QString text = XmlSerialiser::WriteDoc(doc);
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" ?><!DOCTYPE ParametriDlgCC>")));
}

} // namespace zt_xmlserialiser

using zt_xmlserialiser::tst_XmlSerialiser;

ZEL_TEST_GUILESS(tst_XmlSerialiser)
#include "tst_xmlserialiser.moc"
