#pragma once
// Static DOM helpers with which records and table structures write
// themselves to XML: make a document, add a named child element holding a
// typed value under a node.

#include <QtCore/QString>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

class XmlSerialiser
{
public:
    // A new document whose document type and root element bear the name.
    static QDomDocument CreateDoc(const QString &name);
    // An element of the parent's document with that tag and, when the text
    // is not empty, a text node; appended to the parent and returned. A null
    // parent creates nothing and gives a null element.
    static QDomElement CreateNode(const QString &name, const QString &text, const QDomNode &parent);
    static QDomElement StringToXml(const QString &name, const QString &text, const QDomNode &parent);
    // The integer in decimal ("-34", "0").
    static QDomElement liToXml(const QString &name, qint64 value, const QDomNode &parent);
};
