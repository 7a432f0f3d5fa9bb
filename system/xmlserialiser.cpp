#include "system/xmlserialiser.h"

QDomDocument XmlSerialiser::CreateDoc(const QString &name)
{
    QDomDocument doc(name);
    doc.appendChild(doc.createElement(name));
    return doc;
}

QDomElement XmlSerialiser::CreateNode(const QString &name, const QString &text, const QDomNode &parent)
{
    if (parent.isNull())
        return QDomElement();
    // A document is its own owner; any other node has one.
    QDomDocument doc = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = doc.createElement(name);
    if (!text.isEmpty())
        element.appendChild(doc.createTextNode(text));
    QDomNode p = parent;
    p.appendChild(element);
    return element;
}

QDomElement XmlSerialiser::StringToXml(const QString &name, const QString &text, const QDomNode &parent)
{
    return CreateNode(name, text, parent);
}

QDomElement XmlSerialiser::liToXml(const QString &name, qint64 value, const QDomNode &parent)
{
    return CreateNode(name, QString::number(value), parent);
}
