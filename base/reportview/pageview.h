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
};

} // namespace Report
