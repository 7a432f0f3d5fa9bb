// INode: a node of a report document. A node owns its children; its
// attributes (a name-to-text map) also carry its id, links, bookmark and the
// test attributes that report writers attach for the regression suites.
#pragma once

#include "base/reportdom/icssnode.h"

#include <QList>

namespace Report {

class IDocVisitor;

class INode : public ICssNode
{
public:
    static const QString ATTR_INTERNAL_LINK;     // "__link"
    static const QString ATTR_INTERNAL_URLLINK;  // "__urllink"
    static const QString ATTR_INTERNAL_BOOKMARK; // "__bookmark"
    static const QString ATTR_TEST_SECTION;      // "data-test-section"
    static const QString ATTR_TEST_NODE;         // "data-test-node"
    static const QString ATTR_TEST_VALUE;        // "data-test-value", prefix

    ~INode() override = default;

    const INode *GetParent() const override = 0;
    virtual const QList<INode *> &GetChilds() const = 0;
    // Adds the space-separated class names of the text.
    virtual void AddClass(const QString &classes) = 0;
    virtual void AddChild(INode *child) = 0;
    virtual void SetParent(INode *parent) = 0;
    virtual quint16 GetColSpan() const = 0;
    virtual quint16 GetRowSpan() const = 0;
    virtual void Accept(IDocVisitor &visitor) const = 0;
    virtual QString GetText() const = 0;
    virtual int GetOutline() const = 0;
    // Null texts when absent.
    virtual QString GetBookmark() const = 0;
    virtual qint64 GetDataRef() const = 0;
    virtual QString GetAttribute(const QString &name) const = 0;
    virtual QStringList GetAttributes() const = 0;
    virtual QString GetLink() const = 0;
    virtual QString GetUrlLink() const = 0;
    virtual QString GetInternalId() const = 0;
    virtual void RemoveChild(INode *child) = 0;
    virtual void SetAttrTestSection(const QString &name) = 0;
    virtual void SetAttrTestNode(const QString &name) = 0;
    virtual void SetAttrTestValue(const QString &name, const QString &value) = 0;
};

} // namespace Report
