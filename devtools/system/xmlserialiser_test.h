/*
 * Checks XmlSerialiser from both sides: its writers fill a QDomElement built in memory, its
 * readers work on short XML texts parsed by QDomDocument. A writer test hangs a root element in a
 * document, lets the serialiser add children, finds them again by name and compares their text or
 * the value read back. A reader test walks a table of start value, element name and expected
 * value: the variable is preset, the reader is called, and the result shows whether it was
 * overwritten or left alone. The slots share no state, so they can run alone or in another order.
 */
#pragma once
// Regression suite of the XML serialiser through which every stored option
// is written and read: each writer's element text, each reader on a filled,
// empty, self-closing and missing element (a missing one leaves the variable
// as it was), null nodes on both sides, and exactly one declaration in a
// written document.

#include "devtools/testtostring.h"
#include "system/cdecimal.h"
#include "system/xmlserialiser.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

// QtTest runs the private slots as test functions, so a new slot joins the suite without being
// registered here. Slots named like the serialiser's functions hide them inside the class, which
// is why the calls below are qualified with XmlSerialiser.
class TestXmlSerialiser : public QObject
{
    Q_OBJECT

private slots:
    // Parses the same body under three different openings and writes it out again, counting
    // markers in the bytes instead of comparing the whole text, so indentation and attribute order
    // stay free.
    void WriteDoc()
    {
        // The hex escapes are the UTF-8 bytes of three accented letters, two bytes each. They are
        // spelled out so that the encoding of this source file has no influence on the test.
        const QByteArray bodies = "<string><value1>Testo &lt;\xc3\xa9\xc3\xbc\xc3\xa8&gt;</value1><value2></value2>"
                                  "<value3/></string>";
        // A declaration with an encoding, one without, and none at all: the writer must neither
        // double an existing declaration nor leave out one that was not there.
        const QByteArray documents[] = {
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" + bodies,
            "<?xml version=\"1.0\" ?>" + bodies,
            bodies,
        };
        for (const QByteArray &bytes : documents) {
            QDomDocument doc;
            doc.setContent(bytes);
            const QByteArray docContent = XmlSerialiser::WriteDocUTF8(doc);
            // Decoding as Latin-1 turns every byte into one character, so the ASCII markers can be
            // counted whatever the accented letters look like.
            QVERIFY(QString::fromLatin1(docContent.constData()).count(QStringLiteral("<?xml")) == 1);
            // One element gives two hits, "<value1>" and "</value1>". It also shows that parsing
            // worked, since a document that failed to load would give none.
            QCOMPARE(QString::fromLatin1(docContent.constData()).count(QStringLiteral("value1>")), 2);
        }
    }

    // True must give some text and false an element that is present but empty. The exact text for
    // true is left open here; the reader's test uses "1".
    void BoolToXml()
    {
        QDomDocument doc(QStringLiteral("bool"));
        QDomElement parent = doc.createElement(QStringLiteral("bool"));
        doc.appendChild(parent);
        // QDomNode objects are handles to shared nodes, so what the writer appends through its
        // argument is visible through "parent" afterwards.
        XmlSerialiser::BoolToXml(QStringLiteral("bool-1"), true, parent);
        XmlSerialiser::BoolToXml(QStringLiteral("bool-2"), false, parent);
        const QDomElement valueNode1 = parent.firstChildElement(QStringLiteral("bool-1"));
        QVERIFY(!valueNode1.isNull());
        QVERIFY(!valueNode1.text().isEmpty());
        const QDomElement valueNode2 = parent.firstChildElement(QStringLiteral("bool-2"));
        QVERIFY(!valueNode2.isNull());
        QVERIFY(valueNode2.text().isEmpty());
        // With a null parent there is nowhere to put the element, and the writer has to answer
        // with a null node.
        QVERIFY(XmlSerialiser::BoolToXml(QStringLiteral("valueX"), false, QDomNode()).isNull());
    }

    // Compares numbers and not texts: each value is written, parsed back from the element's text
    // and compared as CDecimal, so the count of decimals written may change without breaking the
    // test.
    void DecimalToXml()
    {
        QDomDocument doc(QStringLiteral("decimal"));
        QDomElement parent = doc.createElement(QStringLiteral("decimal"));
        doc.appendChild(parent);
        const double values[] = { 1.25, -5.00, 0 };
        const char *const names[] = { "dec-1", "dec-2", "dec-3" };
        for (int k = 0; k < 3; ++k)
            XmlSerialiser::DecimalToXml(QLatin1String(names[k]), CDecimal(values[k]), parent);
        // The empty text of "dec-3" goes through SetFromQString as well and must come back equal
        // to zero.
        for (int k = 0; k < 3; ++k) {
            const QDomElement valueNode = parent.firstChildElement(QLatin1String(names[k]));
            QVERIFY(!valueNode.isNull());
            CDecimal decValue;
            decValue.SetFromQString(valueNode.text());
            QCOMPARE(decValue, CDecimal(values[k]));
        }
        // Zero is written as an element without text.
        QVERIFY(parent.firstChildElement(QStringLiteral("dec-3")).firstChild().isNull());
        QVERIFY(XmlSerialiser::DecimalToXml(QStringLiteral("valueX"), CDecimal(0.0), QDomNode()).isNull());
    }

    // Tests a plain text and one with characters that have a meaning in XML, first on the tree in
    // memory, then after a trip through bytes.
    void StringToXml()
    {
        QDomDocument doc(QStringLiteral("string"));
        QDomElement parent = doc.createElement(QStringLiteral("string"));
        doc.appendChild(parent);
        // "<", ">", "&" and the quotes need escaping in a file but not in the tree. The
        // comparisons therefore expect them unescaped, as text() returns them.
        const QString qsValue2 = QString::fromUtf8("Testo <\xc3\xa9\xc3\xbc\xc3\xa8> :?-&%\"'");
        XmlSerialiser::StringToXml(QStringLiteral("string-1"), QStringLiteral("Testo 1"), parent);
        XmlSerialiser::StringToXml(QStringLiteral("string-2"), qsValue2, parent);
        const QDomElement valueNode1 = parent.firstChildElement(QStringLiteral("string-1"));
        QVERIFY(!valueNode1.isNull());
        QCOMPARE(valueNode1.text(), QString("Testo 1"));
        const QDomElement valueNode2 = parent.firstChildElement(QStringLiteral("string-2"));
        QVERIFY(!valueNode2.isNull());
        QCOMPARE(valueNode2.text(), qsValue2);
        // Through a written and re-read document as well.
        QDomDocument reread;
        // Here the escaping really counts: a bare "<" or "&" in the written bytes would make
        // setContent fail.
        QVERIFY(reread.setContent(XmlSerialiser::WriteDocUTF8(doc)));
        // documentElement() is needed because the written document begins with a declaration, so
        // its first child is not the root element.
        QCOMPARE(reread.documentElement().firstChildElement(QStringLiteral("string-2")).text(), qsValue2);
        QVERIFY(XmlSerialiser::StringToXml(QStringLiteral("valueX"), QStringLiteral("test"), QDomNode()).isNull());
    }

    // Unlike the decimal writer, this one writes zero as the text "0", so the loop can compare all
    // three texts with QString::number.
    void liToXml()
    {
        QDomDocument doc(QStringLiteral("long"));
        QDomElement parent = doc.createElement(QStringLiteral("long"));
        doc.appendChild(parent);
        const qint64 values[] = { 1003, -34, 0 };
        const char *const names[] = { "long-1", "long-2", "long-3" };
        for (int k = 0; k < 3; ++k)
            XmlSerialiser::liToXml(QLatin1String(names[k]), values[k], parent);
        for (int k = 0; k < 3; ++k) {
            const QDomElement valueNode = parent.firstChildElement(QLatin1String(names[k]));
            QVERIFY(!valueNode.isNull());
            QCOMPARE(valueNode.text(), QString::number(values[k]));
        }
        QVERIFY(XmlSerialiser::liToXml(QStringLiteral("valueX"), 1003, QDomNode()).isNull());
    }

    void XmlToBool()
    {
        QDomDocument xmlDoc(QStringLiteral("int"));
        QString errorString;
        QVERIFY2(xmlDoc.setContent(QStringLiteral("<int><value1>1</value1><value2></value2><value3/></int>"),
                                   &errorString),
                 qPrintable(errorString));
        // The text has no declaration, so the first child is the root element itself.
        const QDomNode root = xmlDoc.firstChild();
        // Where an element exists the start value is the opposite of the expected one, so a reader
        // that did nothing would fail. For "valueX", which does not exist, both start values must
        // survive.
        static const struct { bool start; const char *name; bool expected; } rows[] = {
            { false, "value1", true }, { true, "value2", false }, { true, "value3", false },
            { true, "valueX", true },  { false, "valueX", false },
        };
        for (const auto &r : rows) {
            bool boolValue = r.start;
            XmlSerialiser::XmlToBool(root, QLatin1String(r.name), boolValue);
            QCOMPARE(boolValue, r.expected);
        }
        // A null parent counts like a missing element: the variable keeps its value.
        bool untouched = true;
        XmlSerialiser::XmlToBool(QDomNode(), QStringLiteral("valueX"), untouched);
        QCOMPARE(untouched, true);
    }

    void XmlToDecimal()
    {
        // A positive and a small negative amount; the element texts are made from them with
        // GetAsQString, so reader and formatter are tested as a pair.
        const CDecimal value1(25.99);
        const CDecimal value2(-0.01);
        const QString xmlString =
            QStringLiteral("<decimal><value1>%1</value1><value2>%2</value2><value3></value3><value4 /></decimal>")
                .arg(value1.GetAsQString(false), value2.GetAsQString(false));
        // Pins the form of the text fed to the reader: a point and six decimals, 25.99 becoming
        // "25.990000".
        QCOMPARE(xmlString.count(QStringLiteral("25.990000")), 1);
        QDomDocument xmlDoc(QStringLiteral("decimal"));
        QString errorString;
        QVERIFY2(xmlDoc.setContent(xmlString, &errorString), qPrintable(errorString));
        const QDomNode root = xmlDoc.firstChild();
        // 999.99 matches none of the expected values. If it is still there after reading "value3"
        // or "value4", the reader skipped the empty element instead of setting zero.
        const struct { double start; const char *name; CDecimal expected; } rows[] = {
            { 999.99, "value1", value1 },          { 999.99, "value2", value2 },
            { 999.99, "value3", CDecimal(0.0) },   { 999.99, "value4", CDecimal(0.0) },
            { 0, "valueX", CDecimal(0.0) },        { 234.56, "valueX", CDecimal(234.56) },
        };
        for (const auto &r : rows) {
            CDecimal value(r.start);
            XmlSerialiser::XmlToDecimal(root, QLatin1String(r.name), value);
            QCOMPARE(value, r.expected);
        }
        CDecimal untouched(1.5);
        XmlSerialiser::XmlToDecimal(QDomNode(), QStringLiteral("value1"), untouched);
        QCOMPARE(untouched, CDecimal(1.5));
    }

    void XmlToString()
    {
        const QByteArray body = "<string><value1>Testo &lt;\xc3\xa9\xc3\xbc\xc3\xa8&gt;</value1><value2></value2>"
                                "<value3/></string>";
        // Loaded as bytes, so that the parser does the decoding, once with the encoding named and
        // once relying on the UTF-8 default of XML.
        const QByteArray loads[] = { "<?xml version=\"1.0\" ?>" + body,
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" + body };
        for (const QByteArray &bytes : loads) {
            QDomDocument xmlDoc(QStringLiteral("string"));
            QString errorString;
            QVERIFY2(xmlDoc.setContent(bytes, &errorString), qPrintable(errorString));
            // Skips the declaration, which firstChild() would return here.
            const QDomNode root = xmlDoc.firstChildElement();
            // A null and an empty QString compare equal, so the rows for empty elements accept
            // either from the reader.
            const struct { const char *start; const char *name; QString expected; } rows[] = {
                { "xxx", "value1", QString::fromUtf8("Testo <\xc3\xa9\xc3\xbc\xc3\xa8>") },
                { "xxx", "value2", QString() },
                { "xxx", "value3", QString() },
                { nullptr, "valueX", QString() },
                { "xxx", "valueX", QString("xxx") },
            };
            for (const auto &r : rows) {
                // A null start in the table stands for a null QString, the state of an option
                // never set.
                QString stringValue = r.start ? QString::fromLatin1(r.start) : QString();
                XmlSerialiser::XmlToQString(root, QLatin1String(r.name), stringValue);
                QCOMPARE(stringValue, r.expected);
            }
            QString untouched = QStringLiteral("yyy");
            XmlSerialiser::XmlToQString(QDomNode(), QStringLiteral("value1"), untouched);
            QCOMPARE(untouched, QStringLiteral("yyy"));
        }
    }

    void XmlToli()
    {
        QDomDocument xmlDoc(QStringLiteral("long"));
        QString errorString;
        QVERIFY2(xmlDoc.setContent(QStringLiteral("<long><value1>1204</value1><value2>-34</value2><value3></value3>"
                                                  "<value4 /></long>"),
                                   &errorString),
                 qPrintable(errorString));
        const QDomNode root = xmlDoc.firstChild();
        // Covers both signs, the two spellings of an empty element (which give 0, not 999) and a
        // missing element, where -234 must stay -234.
        static const struct { qint64 start; const char *name; qint64 expected; } rows[] = {
            { 999, "value1", 1204 }, { 999, "value2", -34 }, { 999, "value3", 0 },
            { 999, "value4", 0 },    { 0, "valueX", 0 },     { -234, "valueX", -234 },
        };
        for (const auto &r : rows) {
            qint64 value = r.start;
            XmlSerialiser::XmlToli(root, QLatin1String(r.name), value);
            QCOMPARE(value, r.expected);
        }
        qint64 untouched = 7;
        XmlSerialiser::XmlToli(QDomNode(), QStringLiteral("value1"), untouched);
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(untouched, qint64(7));
    }

    // Same cases as for the 64-bit reader, but through an int variable, since XmlToi writes its
    // result into the variable passed to it.
    void XmlToi()
    {
        QDomDocument xmlDoc(QStringLiteral("int"));
        QString errorString;
        QVERIFY2(xmlDoc.setContent(QStringLiteral("<int><value1>1204</value1><value2>-34</value2><value3></value3>"
                                                  "<value4 /></int>"),
                                   &errorString),
                 qPrintable(errorString));
        const QDomNode root = xmlDoc.firstChild();
        static const struct { int start; const char *name; int expected; } rows[] = {
            { 999, "value1", 1204 }, { 999, "value2", -34 }, { 999, "value3", 0 },
            { 999, "value4", 0 },    { 0, "valueX", 0 },     { -234, "valueX", -234 },
        };
        for (const auto &r : rows) {
            int value = r.start;
            XmlSerialiser::XmlToi(root, QLatin1String(r.name), value);
            QCOMPARE(value, r.expected);
        }
        int untouched = 7;
        XmlSerialiser::XmlToi(QDomNode(), QStringLiteral("value1"), untouched);
        QCOMPARE(untouched, 7);
    }
};
