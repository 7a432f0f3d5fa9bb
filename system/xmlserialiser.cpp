/*
 * Builds and reads DOM trees in which a value is the text of a named child element. The value
 * writers turn their value into text and end in CreateNode, which makes the element in the
 * parent's own document and appends it. The readers go through elementText, whose result tells a
 * missing element from an empty one. A finished document becomes text in WriteDoc or WriteDocUTF8.
 */
#include "system/xmlserialiser.h"

#include <QDomImplementation>
#include <QHash>
#include <QDomProcessingInstruction>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" ?>";

bool elementText(const QDomNode &parent, const QString &name, QString &text)
{
    if (parent.isNull())
        return false;
    const QDomElement e = parent.firstChildElement(name);
    if (e.isNull())
        return false;
    // text() gathers the text of nested elements too; an element without a text node gives "" and
    // still counts as found.
    text = e.text();
    return true;
}

bool hasOwnDeclaration(const QDomDocument &doc)
{
    const QDomNode first = doc.firstChild();
    // QDom keeps an XML declaration as a processing instruction with the target "xml", and XML
    // allows it only at the very start, so the first node decides.
    return first.isProcessingInstruction() && first.toProcessingInstruction().target() == QLatin1String("xml");
}

} // namespace

QDomDocument XmlSerialiser::CreateDoc(const QString &name)
{
    QDomImplementation impl;
    const QDomDocumentType type = impl.createDocumentType(name, QString(), QString());
    QDomDocument doc(type);
    doc.appendChild(doc.createElement(name));
    return doc;
}

QDomDocument XmlSerialiser::ThreadDoc(const QString &name)
{
    // QDomDocument is a shared handle, so callers on one thread work on the same document for a
    // name; thread_local makes a lock needless.
    thread_local QHash<QString, QDomDocument> docs;
    auto it = docs.find(name);
    if (it == docs.end())
        it = docs.insert(name, CreateDoc(name));
    return it.value();
}

QDomNode XmlSerialiser::ChildOrSelf(const QDomNode &node, const QString &name)
{
    if (node.isNull())
        return QDomNode();
    const QDomElement child = node.firstChildElement(name);
    return child.isNull() ? node : QDomNode(child);
}

QDomElement XmlSerialiser::CreateNode(const QString &name, const QString &text, QDomNode parent)
{
    if (parent.isNull())
        return QDomElement();
    // An element must be made by the document that is to hold it, and the parent may be that
    // document itself.
    QDomDocument doc = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement e = doc.createElement(name);
    if (!text.isEmpty())
        e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
    return e;
}

void XmlSerialiser::AppendCopy(QDomNode parent, const QDomNode &node)
{
    if (parent.isNull() || node.isNull())
        return;
    QDomDocument doc = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    // The source tree keeps its node: appending node itself would take it out of its old place.
    parent.appendChild(doc.importNode(node, true));
}

QDomElement XmlSerialiser::NodeToXml(const QString &name, const QDomNode &node, QDomNode parent)
{
    QDomElement holder = CreateNode(name, QString(), parent);
    AppendCopy(holder, node);
    return holder;
}

QDomElement XmlSerialiser::StringToXml(const QString &name, const QString &text, QDomNode parent)
{
    return CreateNode(name, text, parent);
}

QDomElement XmlSerialiser::liToXml(const QString &name, qint64 value, QDomNode parent)
{
    return CreateNode(name, QString::number(value), parent);
}

QDomElement XmlSerialiser::DecimalToXml(const QString &name, const CDecimal &value, QDomNode parent)
{
    return CreateNode(name, value.GetAsQString(false), parent);
}

QDomElement XmlSerialiser::BoolToXml(const QString &name, bool value, QDomNode parent)
{
    // XmlToBool tests only for text, so false has to be an empty element: a "0" would read back as
    // true.
    return CreateNode(name, value ? QStringLiteral("1") : QString(), parent);
}

void XmlSerialiser::XmlToQString(const QDomNode &parent, const QString &name, QString &text)
{
    QString t;
    if (elementText(parent, name, t))
        text = t;
}

void XmlSerialiser::XmlToi(const QDomNode &parent, const QString &name, int &value)
{
    QString t;
    if (!elementText(parent, name, t))
        return;
    bool ok = false;
    const int v = t.trimmed().toInt(&ok, 10);
    // A number outside the range of int gives 0 as well: "2147483648" reads as 0, " 12 " as 12.
    value = ok ? v : 0;
}

void XmlSerialiser::XmlToli(const QDomNode &parent, const QString &name, qint64 &value)
{
    QString t;
    if (!elementText(parent, name, t))
        return;
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok, 10);
    value = ok ? v : 0;
}

void XmlSerialiser::XmlToDecimal(const QDomNode &parent, const QString &name, CDecimal &value)
{
    QString t;
    if (elementText(parent, name, t))
        value.SetFromQString(t);
}

void XmlSerialiser::XmlToDouble(const QDomNode &parent, const QString &name, double &value)
{
    QString t;
    if (elementText(parent, name, t))
        value = CDecimal(t).GetAsDouble();
}

void XmlSerialiser::XmlToBool(const QDomNode &parent, const QString &name, bool &value)
{
    QString t;
    if (elementText(parent, name, t))
        value = !t.isEmpty();
}

QByteArray XmlSerialiser::WriteDocUTF8(const QDomDocument &doc)
{
    // A second declaration would make the XML malformed.
    if (hasOwnDeclaration(doc))
        return doc.toByteArray(1);
    return QByteArray(kDeclaration) + doc.toByteArray(1);
}

QString XmlSerialiser::WriteDoc(const QDomDocument &doc)
{
    if (hasOwnDeclaration(doc))
        return doc.toString(1);
    return QLatin1String(kDeclaration) + doc.toString(1);
}
