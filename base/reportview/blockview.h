// BlockView: the container view (sections, paragraphs, page parts and
// every tag without a class of its own). It owns its child views and lays
// them out with the inline flow, takes its size from the style or from its
// children, and splits into a continuation (a sibling fragment of the same
// node holding the children that did not fit), which is how content moves
// to the next page. Overflow "hidden" cuts and reports; "shrink" scales the
// whole block down until it fits and never continues.
// ParagraphView continues as a paragraph; LineBreakView is an empty,
// zero-sized block that never continues.
#pragma once

#include "base/reportview/boxview.h"

namespace Report {

class BlockView : public BoxView
{
public:
    using BoxView::BoxView;
    // Deletes the children, last first.
    ~BlockView() override;

    void NotifyContentChange() override;
    void ApplyContent(bool recursive) override;
    void Draw(IBaseDevice &device) const override;
    IView *Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                  quint32 flags) override;
    // Unset page and column breaks are asked of the first (before) or the
    // last (after) child, so a forced break reaches the enclosing flow.
    CssBreak ColumnBreakAfter() const override;
    CssBreak PageBreakAfter() const override;
    CssBreak ColumnBreakBefore() const override;
    CssBreak PageBreakBefore() const override;
    void CollectAttributes(int id, QStringList &values) const override;
    float GetBaseline(const IBaseDevice &device) const override;
    float GetLowerBaseline(const IBaseDevice &device) const override;
    // Takes the view out of its old parent's children first.
    void AddChild(IView *child) override;
    // Room for count children at once (the rows of a long table).
    void ReserveChilds(int count) { childs.reserve(count); }
    const QList<IView *> &GetChilds() override { return childs; }
    void RemoveChild(IView *child) override;

    virtual const QList<IView *> &GetChilds() const { return childs; }
    // The box enclosing the children that are not absolutely positioned.
    virtual QSizeF GetChildsExtention() const;
    // The continuation: a new view of the same node, parent and sheet, with
    // the pseudo-class "following-view", taking the views in order.
    virtual IView *CreateSiblingView(const QList<IView *> &views);

    // Inserts at the index, as the inline flow places a new view among
    // children kept from an earlier layout.
    void InsertChild(int index, IView *child);
    // Moves the first count children, in order, to the front or the end of
    // the target's children; linear in the count, however long the lists.
    void MoveFirstChildsTo(BlockView &target, int count, bool toFront);

protected:
    // Moves the views into the continuation.
    IView *AdoptInto(BlockView *continuation, const QList<IView *> &views);

    QList<IView *> childs;
};

class ParagraphView : public BlockView
{
public:
    using BlockView::BlockView;
    ~ParagraphView() override = default;

    IView *CreateSiblingView(const QList<IView *> &views) override;
};

class LineBreakView : public BlockView
{
public:
    using BlockView::BlockView;
    ~LineBreakView() override = default;

    IView *Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                  quint32 flags) override;
    IView *CreateSiblingView(const QList<IView *> &views) override;
};

} // namespace Report
