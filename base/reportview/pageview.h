// PageView: one page of a paginated report (tag "@page"): its header and
// footer (laid out again on every page and never continued), its watermark
// (drawn first, turned to the page diagonal and scaled to fit between
// header and footer) and its body, which takes as much of the document as
// fits and hands the rest to the next page. The page's classes are those
// its content asks for ("page-classes") and the document's own, so "@page"
// rules can pick pages by content (a landscape table, say).
//
// PageHeader, PageFooter, PageBody: blocks that only change the tag (and
// continue as their own kind). VirtualNodeView: a block with a node of its
// own, made from a tag: the root of the view tree ("body").
#pragma once

#include "base/reportview/blockview.h"

#include <QHash>
#include <QVector>

namespace Report {

class PageHeader : public BlockView
{
public:
    static const QString tag; // "phead"

    using BlockView::BlockView;
    const QString &GetTag() const override { return tag; }
    IView *CreateSiblingView(const QList<IView *> &views) override;
};

class PageFooter : public BlockView
{
public:
    static const QString tag; // "pfoot"

    using BlockView::BlockView;
    const QString &GetTag() const override { return tag; }
    IView *CreateSiblingView(const QList<IView *> &views) override;
};

// Its node is the document itself, so its content is the document's.
class PageBody : public BlockView
{
public:
    static const QString tag; // "pbody"

    using BlockView::BlockView;
    const QString &GetTag() const override { return tag; }
    IView *CreateSiblingView(const QList<IView *> &views) override;
};

class VirtualNodeView : public BlockView
{
public:
    VirtualNodeView(const QString &tag, const ICssStyleSheet *styleSheet, IView *parent);
    VirtualNodeView(const QString &tag, const QString &classes, const ICssStyleSheet *styleSheet, IView *parent);
    // Deletes the children, then its node.
    ~VirtualNodeView() override;
};

// PageClassIndex: the "page-classes" of a whole document, gathered in one
// walk over the views of the document's measuring pass. A page then finds
// the classes of the content still to come from where its content starts,
// without walking that content again, so the cost of a page does not grow
// with the length of the document. The classes come in document order,
// each name once.
class PageClassIndex
{
public:
    void Clear();
    void Build(IView *body);
    bool IsBuilt() const { return built; }
    // The classes of the body's content and of all that follows it; false
    // when the body starts with content the walk did not see.
    bool ClassesFrom(IView *body, QStringList &classes) const;
    // The node's first position in the walk; -1 for a node it did not see.
    int PositionOf(const INode *node) const;

    // The views below the view in document order, as the walk sees them.
    static void ContentViews(IView *view, QList<IView *> &views);
    // The first view whose content is still to come below the view.
    static IView *FirstContentView(IView *view);

private:
    struct Entry
    {
        int position;
        const INode *node;
        QStringList values;
    };

    bool built = false;
    // (node, first position in the walk), by node: one sorted array costs
    // far less than a hash of every node of a long document.
    QVector<QPair<const INode *, int>> positions;
    QHash<const INode *, int> entryOfNode;  // its first entry
    QVector<Entry> entries;                 // views with page classes, in walk order
    QVector<QStringList> following;         // distinct values of entries k and after
};

class PageView : public BlockView
{
public:
    static const QString tag; // "@page"

    PageView(const INode *node, const INode *watermark, const ICssStyleSheet *styleSheet, IView *parent);
    PageView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent);
    ~PageView() override;

    const QString &GetTag() const override { return tag; }
    const QStringList &GetClasses() const override { return pageClasses; }
    void Draw(IBaseDevice &device) const override;
    IView *Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                  quint32 flags) override;
    float GetBaseline(const IBaseDevice &device) const override;
    float GetLowerBaseline(const IBaseDevice &device) const override;
    // The body's children.
    const QList<IView *> &GetChilds() override;
    const QList<IView *> &GetChilds() const override;
    // The next page, whose body is the first view of the list.
    IView *CreateSiblingView(const QList<IView *> &views) override;

    virtual void SetPageNr(const QString &text) { pageNr = text; }
    virtual void UpdatePageClasses();

    void SetWatermark(const INode *watermarkNode) { watermark = watermarkNode; }
    // Page classes from the index (not owned) instead of a walk of the body.
    void SetPageClassIndex(const PageClassIndex *index) { classIndex = index; }
    void LayoutWatermark(const IBaseDevice &device, LayoutContext &context, const QSizeF &size);
    void DrawWatermark(IBaseDevice &device) const;

    const QString &GetPageNr() const { return pageNr; }
    IView *GetHeader() const { return header; }
    IView *GetFooter() const { return footer; }
    IView *GetBody() const { return body; }
    IView *GetWatermarkView() const { return watermarkView; }

private:
    QString pageNr;
    QStringList pageClasses;
    IView *header = nullptr;
    IView *footer = nullptr;
    IView *body = nullptr;
    const INode *watermark = nullptr;
    IView *watermarkView = nullptr;
    const PageClassIndex *classIndex = nullptr;
};

} // namespace Report
