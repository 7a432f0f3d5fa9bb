// Small DOM helpers with which records and table structures write themselves
// to XML and read themselves back: one named child element per value.
//
// Writers append to a parent node and do nothing for a null parent. Readers
// (XmlTo...) leave their output untouched when the parent is null or has no
// child element of that name; a present but empty element reads as "", 0,
// zero or false.
#pragma once

#include "system/cdecimal.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>

class XmlSerialiser
{
public:
    // A new document whose document type and root element bear the name.
    static QDomDocument CreateDoc(const QString &name);
    // The document of that name that lives as long as the calling thread.
    // A record's ToXml makes the element it hands out here: a DOM element
    // must not outlive its document, and these elements stay outside the
    // document's tree and go away with their last reference.
    static QDomDocument ThreadDoc(const QString &name);

    // The first child element of node with that name, else node itself, so
    // that a record reads both its own element and an element that holds it.
    // A null node gives a null node.
    static QDomNode ChildOrSelf(const QDomNode &node, const QString &name);
    // Reads the first child element of node with that name into a record
    // (anything with FromXml); without such a child the record keeps its
    // values.
    template <class Record>
    static void ChildFromXml(const QDomNode &node, const QString &name, Record &record)
    {
        const QDomElement e = node.firstChildElement(name);
        if (!e.isNull())
            record.FromXml(e);
    }

    // A child element of the parent's document with the tag and, when the
    // text is not empty, a text node; appended to the parent and returned.
    static QDomElement CreateNode(const QString &name, const QString &text, QDomNode parent);
    // Appends to parent a deep copy of node made in the parent's document
    // (nothing for a null node or parent).
    static void AppendCopy(QDomNode parent, const QDomNode &node);
    // An element with the tag holding a deep copy of node (empty for a null
    // node), appended to the parent and returned: the XML form of a
    // sub-record inside its owner's.
    static QDomElement NodeToXml(const QString &name, const QDomNode &node, QDomNode parent);

    static QDomElement StringToXml(const QString &name, const QString &text, QDomNode parent);
    static QDomElement liToXml(const QString &name, qint64 value, QDomNode parent);
    // The decimal's stored text (zero gives an element without text).
    static QDomElement DecimalToXml(const QString &name, const CDecimal &value, QDomNode parent);
    // "1" for true, no text for false.
    static QDomElement BoolToXml(const QString &name, bool value, QDomNode parent);

    static void XmlToQString(const QDomNode &parent, const QString &name, QString &text);
    // Text that is not a decimal integer reads as 0.
    static void XmlToi(const QDomNode &parent, const QString &name, int &value);
    static void XmlToli(const QDomNode &parent, const QString &name, qint64 &value);
    static void XmlToDecimal(const QDomNode &parent, const QString &name, CDecimal &value);
    // Read as a decimal, stored as a double.
    static void XmlToDouble(const QDomNode &parent, const QString &name, double &value);
    // True when the element's text is not empty ("0" included).
    static void XmlToBool(const QDomNode &parent, const QString &name, bool &value);

    // The document as UTF-8 with an indent of 1, preceded by the declaration
    // <?xml version="1.0" ?> (no encoding, no line break) unless the document
    // starts with its own declaration.
    static QByteArray WriteDocUTF8(const QDomDocument &doc);
    static QString WriteDoc(const QDomDocument &doc);
};
