// BaseNode: what every kind of report node shares: a unique id from one
// process-wide counter, the parent and the owned children, classes,
// attributes, outline level and data reference. A node deletes its children
// and never detaches itself from its parent, so only roots (or nodes their
// parent no longer lists) are deleted from outside.
#pragma once

#include "base/reportdom/inode.h"
#include "base/reportdom/nodearena.h"

#include <QMap>

namespace Report {

class BaseNode : public INode
{
public:
    // The next unique id; it only grows while the program runs, so the first
    // node of a run is a00000 and ids never repeat across documents.
    static qint64 nextUniqueNodeId;

    BaseNode();
    explicit BaseNode(const QString &classes);
    ~BaseNode() override;

    BaseNode(const BaseNode &) = delete;
    BaseNode &operator=(const BaseNode &) = delete;

    // Inside an open NodeArena scope, from the run's arena.
    static void *operator new(std::size_t size) { return NodeArena::Allocate(size); }
    static void operator delete(void *pointer) noexcept { NodeArena::Deallocate(pointer); }

    // ICssNode
    const QString &GetTag() const override = 0;
    QString GetId() const override;
    const QStringList &GetClasses() const override { return classes; }
    const QStringList &GetPseudoClasses() const override { return pseudoClasses; }
    const INode *GetParent() const override { return parent; }

    // INode
    const QList<INode *> &GetChilds() const override { return childs; }
    void AddClass(const QString &classes) override;
    void AddChild(INode *child) override;
    // Room for count children at once: a long run of rows then grows its
    // list once instead of a dozen times, each a large block the heap must
    // find room for.
    void ReserveChilds(int count) { childs.reserve(count); }
    void SetParent(INode *parent) override;
    quint16 GetColSpan() const override { return 1; }
    quint16 GetRowSpan() const override { return 1; }
    void Accept(IDocVisitor &visitor) const override;
    QString GetText() const override;
    int GetOutline() const override { return outlineLevel; }
    QString GetBookmark() const override;
    qint64 GetDataRef() const override;
    QString GetAttribute(const QString &name) const override;
    QStringList GetAttributes() const override;
    QString GetLink() const override;
    QString GetUrlLink() const override;
    QString GetInternalId() const override;
    void RemoveChild(INode *child) override;
    void SetAttrTestSection(const QString &name) override;
    void SetAttrTestNode(const QString &name) override;
    void SetAttrTestValue(const QString &name, const QString &value) override;

    // Appends the names unchanged (no splitting, no dropping).
    virtual void AddClass(const QStringList &classes);
    virtual void SetId(const QString &id);
    virtual void SetOutline(int level);
    virtual void SetAttribute(const QString &name, const QString &value);
    virtual void SetBookmark(const QString &name);
    virtual void SetDataRef(qint64 ref);
    virtual void SetLink(const QString &bookmark);
    // An absolute file path becomes a "file://localhost" address; other
    // texts are stored as given.
    virtual void SetUrlLink(const QString &url);
    // Deletes the children, last first; each is out of the list before its
    // own destructor runs.
    virtual void DeleteChilds();

    qint64 GetUniqueId() const { return uniqueId; }

protected:
    // Walks the given children (a copy of the list taken when the walk of
    // this node began).
    void AcceptChilds(IDocVisitor &visitor, const QList<INode *> &walked) const;
    // Enter, the children when wanted, then leave.
    void AcceptAsBase(IDocVisitor &visitor) const;

private:
    qint64 uniqueId;
    INode *parent = nullptr;
    int outlineLevel = 0;
    qint64 dataRef = -1;
    QList<INode *> childs;
    QStringList classes;
    QStringList pseudoClasses;
    QMap<QString, QString> attributes;
};

} // namespace Report
