/*
 * Keeps the report tree linked and lets visitors walk it. AddChild is the way to attach a node: it
 * goes through SetParent, which takes the node off its former parent's list, and then appends it
 * here. Ids, bookmarks, links and test marks share one attribute map, so their setters funnel into
 * SetAttribute. A data reference is inherited from the nearest ancestor that has one, while text
 * is gathered from the children.
 */
#include "base/reportdom/basenode.h"

#include "base/reportdom/idocvisitor.h"

#include <QFileInfo>

namespace Report {

const QString ICssNode::ATTR_INTERNAL_ID = QStringLiteral("__id");
const QString INode::ATTR_INTERNAL_LINK = QStringLiteral("__link");
const QString INode::ATTR_INTERNAL_URLLINK = QStringLiteral("__urllink");
const QString INode::ATTR_INTERNAL_BOOKMARK = QStringLiteral("__bookmark");
const QString INode::ATTR_TEST_SECTION = QStringLiteral("data-test-section");
const QString INode::ATTR_TEST_NODE = QStringLiteral("data-test-node");
const QString INode::ATTR_TEST_VALUE = QStringLiteral("data-test-value");

qint64 BaseNode::nextUniqueNodeId = 0xa00000;

BaseNode::BaseNode() : uniqueId(nextUniqueNodeId++) {}

BaseNode::BaseNode(const QString &classNames) : BaseNode()
{
    // During construction a virtual call reaches BaseNode's own version, so a subclass override of
    // AddClass is not used here.
    AddClass(classNames);
}

BaseNode::~BaseNode()
{
    DeleteChilds();
}

QString BaseNode::GetId() const
{
    return attributes.value(ATTR_INTERNAL_ID);
}

void BaseNode::AddClass(const QString &classNames)
{
    // Without this test an empty string would be appended as a class name. When two spaces
    // separate a and b, the split below drops the empty part between them.
    if (classNames.isEmpty())
        return;
    // Only the space separates names: a tab stays part of a name. A single
    // name is kept as given, sharing its text.
    if (!classNames.contains(QLatin1Char(' ')))
        classes.append(classNames);
    else
        classes.append(classNames.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void BaseNode::AddClass(const QStringList &classNames)
{
    classes.append(classNames);
}

void BaseNode::AddChild(INode *child)
{
    if (!child)
        return;
    child->SetParent(this);
    childs.append(child);
}

void BaseNode::SetParent(INode *newParent)
{
    // The node leaves the old list but does not enter the new parent's one; AddChild does that.
    // Adding a again to a parent holding a, b therefore gives b, a.
    if (parent)
        parent->RemoveChild(this);
    parent = newParent;
}

void BaseNode::RemoveChild(INode *child)
{
    if (!child)
        return;
    const int i = childs.indexOf(child);
    // The child is only unlisted: it keeps its parent pointer, and the caller now has to delete it
    // or add it elsewhere.
    if (i >= 0)
        childs.removeAt(i);
}

void BaseNode::DeleteChilds()
{
    while (!childs.isEmpty())
        delete childs.takeLast();
}

void BaseNode::AcceptChilds(IDocVisitor &visitor, const QList<INode *> &walked) const
{
    // The list is a copy but the nodes are not, so a visitor must not delete a node still to be
    // walked.
    for (const INode *child : walked)
        child->Accept(visitor);
}

void BaseNode::AcceptAsBase(IDocVisitor &visitor) const
{
    // The children of the list as it was when the walk began: what the
    // visitor adds or removes meanwhile does not change the walk.
    const QList<INode *> walked = childs;
    if (visitor.VisitNodeEnter(*this))
        AcceptChilds(visitor, walked);
    // Leave is reported even when enter declined the children, so visitors can pair the two calls.
    visitor.VisitNodeLeave(*this);
}

void BaseNode::Accept(IDocVisitor &visitor) const
{
    AcceptAsBase(visitor);
}

QString BaseNode::GetText() const
{
    QString text;
    for (const INode *child : childs)
        text += child->GetText();
    return text;
}

QString BaseNode::GetBookmark() const
{
    return attributes.value(ATTR_INTERNAL_BOOKMARK);
}

qint64 BaseNode::GetDataRef() const
{
    // Iterative walk to the root: a deep tree must not exhaust the stack.
    for (const INode *node = this; node;) {
        const BaseNode *base = dynamic_cast<const BaseNode *>(node);
        if (!base)
            return node->GetDataRef();
        // Here -1 means not set: a node with -1 under a section with 7 reports 7.
        if (base->dataRef != -1)
            return base->dataRef;
        node = base->parent;
    }
    return -1;
}

QString BaseNode::GetAttribute(const QString &name) const
{
    return attributes.value(name);
}

QStringList BaseNode::GetAttributes() const
{
    // QMap keeps its keys in QString order, that is by UTF-16 code units.
    return attributes.keys();
}

QString BaseNode::GetLink() const
{
    return attributes.value(ATTR_INTERNAL_LINK);
}

QString BaseNode::GetUrlLink() const
{
    return attributes.value(ATTR_INTERNAL_URLLINK);
}

QString BaseNode::GetInternalId() const
{
    return QString::number(uniqueId, 16);
}

void BaseNode::SetAttrTestSection(const QString &name)
{
    SetAttribute(ATTR_TEST_SECTION, name);
}

void BaseNode::SetAttrTestNode(const QString &name)
{
    SetAttribute(ATTR_TEST_NODE, name);
}

void BaseNode::SetAttrTestValue(const QString &name, const QString &value)
{
    // The name total gives the attribute data-test-value-total.
    SetAttribute(ATTR_TEST_VALUE + QLatin1Char('-') + name, value);
}

void BaseNode::SetId(const QString &id)
{
    SetAttribute(ATTR_INTERNAL_ID, id);
}

void BaseNode::SetOutline(int level)
{
    outlineLevel = level;
}

void BaseNode::SetAttribute(const QString &name, const QString &value)
{
    // An empty value is stored as an existing, empty attribute.
    attributes.insert(name, value.isNull() ? QString(QLatin1String("")) : value);
}

void BaseNode::SetBookmark(const QString &name)
{
    SetAttribute(ATTR_INTERNAL_BOOKMARK, name);
}

void BaseNode::SetDataRef(qint64 ref)
{
    dataRef = ref;
}

void BaseNode::SetLink(const QString &bookmark)
{
    SetAttribute(ATTR_INTERNAL_LINK, bookmark);
}

void BaseNode::SetUrlLink(const QString &url)
{
    // On Unix the path /docs/a.pdf gets the prefix, while docs/a.pdf is relative and stays as it
    // is.
    if (url.isEmpty() || url.contains(QLatin1String("://")) || QFileInfo(url).isRelative())
        SetAttribute(ATTR_INTERNAL_URLLINK, url);
    else
        SetAttribute(ATTR_INTERNAL_URLLINK, QStringLiteral("file://localhost") + url);
}

} // namespace Report
