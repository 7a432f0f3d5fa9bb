/*
 * Lays out, draws and splits the container views of a report. Layout runs the inline flow over the
 * children, derives the block's size from its style or from their extent, and wraps whatever the
 * flow hands back in a continuation of the same node that the caller receives and lays out
 * elsewhere. A block that shrinks its overflow runs Layout a second time through itself, with the
 * scaling found by the first pass. That scaling also enters drawing and baselines, so a block's
 * inner lengths are in its own units until it is applied.
 */
#include "base/reportview/blockview.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportdom/inode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/flowlayout.h"
#include "base/reportview/layoutcontext.h"

namespace Report {

namespace {

// Takes over ownership of the views; used where a list of leftovers will get no continuation to
// hold them.
void DeleteViews(const QList<IView *> &views)
{
    for (int i = views.size() - 1; i >= 0; --i)
        delete views.at(i);
}

// An unset length and "auto" both leave the size to the content.
bool IsFixed(const CssLength &length)
{
    return length.Valid() && !length.Auto();
}

} // namespace

BlockView::~BlockView()
{
    // Each child leaves the list before it is deleted, so the list never holds a dangling pointer.
    while (!childs.isEmpty())
        delete childs.takeLast();
}

void BlockView::AddChild(IView *child)
{
    if (!child)
        return;
    child->SetParent(this);
    childs.append(child);
}

void BlockView::InsertChild(int index, IView *child)
{
    if (!child)
        return;
    child->SetParent(this);
    // The index is clamped only after SetParent, which can shorten this very list when the child
    // already belonged to it.
    childs.insert(qBound(0, index, childs.size()), child);
}

void BlockView::MoveFirstChildsTo(BlockView &target, int count, bool toFront)
{
    // A count beyond the list moves everything; a negative one moves nothing.
    count = qBound(0, count, childs.size());
    if (count == 0 || &target == this)
        return;
    QList<IView *> moved;
    moved.reserve(count);
    for (int i = 0; i < count; ++i) {
        IView *child = childs.first();
        // Takes it out of this list while it is still the first.
        child->SetParent(&target);
        if (!childs.isEmpty() && childs.first() == child)
            childs.removeFirst();
        moved.append(child);
    }
    // The moved views are joined to the target in one step, since inserting them at the front one
    // by one would shift its list each time.
    if (toFront)
        target.childs = moved + target.childs;
    else
        target.childs += moved;
}

void BlockView::RemoveChild(IView *child)
{
    // Only unlinks the child; whoever removes it must keep or delete it.
    childs.removeOne(child);
}

void BlockView::NotifyContentChange()
{
    BoxView::NotifyContentChange();
    for (IView *child : childs)
        child->NotifyContentChange();
}

void BlockView::ApplyContent(bool recursive)
{
    BoxView::ApplyContent(recursive);
    if (recursive) {
        for (IView *child : childs)
            child->ApplyContent(true);
    }
}

void BlockView::CollectAttributes(int id, QStringList &values) const
{
    BoxView::CollectAttributes(id, values);
    for (IView *child : childs)
        child->CollectAttributes(id, values);
}

// The first value that is not auto wins on the way down the chain of first children; an empty
// block answers with a default break.
CssBreak BlockView::PageBreakBefore() const
{
    const CssBreak own = BoxView::PageBreakBefore();
    if (!own.Auto())
        return own;
    return childs.isEmpty() ? CssBreak() : childs.first()->PageBreakBefore();
}

CssBreak BlockView::ColumnBreakBefore() const
{
    const CssBreak own = BoxView::ColumnBreakBefore();
    if (!own.Auto())
        return own;
    return childs.isEmpty() ? CssBreak() : childs.first()->ColumnBreakBefore();
}

CssBreak BlockView::PageBreakAfter() const
{
    const CssBreak own = BoxView::PageBreakAfter();
    if (!own.Auto())
        return own;
    return childs.isEmpty() ? CssBreak() : childs.last()->PageBreakAfter();
}

CssBreak BlockView::ColumnBreakAfter() const
{
    const CssBreak own = BoxView::ColumnBreakAfter();
    if (!own.Auto())
        return own;
    return childs.isEmpty() ? CssBreak() : childs.last()->ColumnBreakAfter();
}

// Baseline of the first child as the parent sees it: with a top edge of 5, a child at 10 whose
// baseline is 12, and scaling 0.5, the result is 13.5.
float BlockView::GetBaseline(const IBaseDevice &device) const
{
    const float top = float(GetContentRect().y());
    if (childs.isEmpty())
        return top * scaling;
    const IView *first = childs.first();
    return (top + float(first->GetPos().y()) + first->GetBaseline(device)) * scaling;
}

float BlockView::GetLowerBaseline(const IBaseDevice &device) const
{
    const float top = float(GetContentRect().y());
    if (childs.isEmpty())
        return top * scaling;
    const IView *last = childs.last();
    return (top + float(last->GetPos().y()) + last->GetLowerBaseline(device)) * scaling;
}

// Measures from the leftmost to the rightmost edge, not from the origin: children at x 10 (30
// wide) and x 50 (20 wide) give a width of 60, not 70.
QSizeF BlockView::GetChildsExtention() const
{
    if (!GetStyle() || childs.isEmpty())
        return QSizeF(0, 0);
    bool any = false;
    qreal left = 0, right = 0, top = 0, bottom = 0;
    for (const IView *child : childs) {
        const ICssStyle *style = child->GetStyle();
        if (style && style->GetPosition().Absolute())
            continue;
        const QPointF p = child->GetPos();
        const QSizeF s = child->GetSize();
        // The first child in the flow seeds the bounds, so the initial zeros don't count as a left
        // or top edge.
        if (!any) {
            left = p.x();
            top = p.y();
            right = qMax<qreal>(0, p.x() + s.width());
            bottom = qMax<qreal>(0, p.y() + s.height());
            any = true;
            continue;
        }
        left = qMin(left, p.x());
        top = qMin(top, p.y());
        right = qMax(right, p.x() + s.width());
        bottom = qMax(bottom, p.y() + s.height());
    }
    if (!any)
        return QSizeF(0, 0);
    return QSizeF(right - left, bottom - top);
}

IView *BlockView::AdoptInto(BlockView *continuation, const QList<IView *> &views)
{
    continuation->AddPseudoClass(PSEUDO_FOLLOWING_VIEW);
    for (IView *view : views)
        continuation->AddChild(view);
    return continuation;
}

IView *BlockView::CreateSiblingView(const QList<IView *> &views)
{
    return AdoptInto(new BlockView(node, styleSheet, parent), views);
}

IView *ParagraphView::CreateSiblingView(const QList<IView *> &views)
{
    return AdoptInto(new ParagraphView(node, styleSheet, parent), views);
}

IView *LineBreakView::Layout(const IBaseDevice &, LayoutContext &context, const QSizeF &, quint32 &, quint32)
{
    size = QSizeF(0, 0);
    context.IncrLayoutStep(1);
    return nullptr;
}

// Nothing continues a line break, but the views were handed over, so they have to be deleted here.
IView *LineBreakView::CreateSiblingView(const QList<IView *> &views)
{
    DeleteViews(views);
    return nullptr;
}

void BlockView::Draw(IBaseDevice &device) const
{
    BeginDraw(device);
    const QRectF content = GetContentRect();
    device.ConcatTransformation(1, 0, 0, 1, float(content.x()), float(content.y()));
    for (const IView *child : childs)
        child->Draw(device);
    // Pairs with the SaveTransformation in BeginDraw and drops both the scaling and the content
    // offset.
    device.RestoreTrasformation();
}

IView *BlockView::Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                         quint32 flags)
{
    const ICssStyle *style = GetStyle();
    if (!style)
        return nullptr;
    // Provisional, but needed before the flow runs: children resolve percentages against this
    // block's content size.
    size = available;

    // The children's flags.
    quint32 g = flags;
    const CssOverflow overflow(style->GetAttribute(CssAttr::OVERFLOW));
    if (overflow.Hidden()) {
        g |= OVERFLOW_HIDDEN;
        g &= ~quint32(SHRINK_WIDTH);
        if (available.height() > 0)
            g &= ~quint32(UNLIMITED_HEIGHT);
    } else if (overflow.Scale()) {
        // The first pass lifts the height limit to learn the natural extent; the scaled pass
        // restores it, so content that still doesn't fit comes back as a remainder.
        if (flags & SCALED_PASS) {
            g &= ~quint32(UNLIMITED_HEIGHT | SHRINK_WIDTH | OVERFLOW_HIDDEN);
        } else {
            g |= UNLIMITED_HEIGHT;
            g &= ~quint32(SHRINK_WIDTH | OVERFLOW_HIDDEN);
        }
    }

    const CssLength width = ComputeAbsoluteWidth(style->GetWidth());
    if (IsFixed(width)) {
        // The style gives the width the parent sees. At scaling 0.5 a width of 100 becomes 200
        // inside, which drawing brings back to 100.
        size.setWidth(width.Value() / scaling);
        g &= ~quint32(MEASURE_MAX_WIDTH | SHRINK_WIDTH);
    } else if (style->GetDisplay().Inline()) {
        g |= SHRINK_WIDTH;
    }
    const CssLength height = ComputeAbsoluteHeight(style->GetHeight());
    if (IsFixed(height)) {
        // A shrinking block keeps its own height too (scaled back to what
        // the parent sees), not the room it was offered; its first pass
        // still measures without a height limit.
        size.setHeight(height.Value() / scaling);
        if (!overflow.Scale())
            g &= ~quint32(UNLIMITED_HEIGHT);
    }

    FlowLayout flow(this, styleSheet, GetContentRect(size).size(), g);
    const QList<IView *> rest = flow.Layout(device, context, hints);
    IView *continuation = nullptr;
    // The flow's remainder belongs to this block now: it goes into a continuation, or is deleted
    // when the run was cancelled.
    if (!rest.isEmpty()) {
        if (context.IsLayoutingCancelled())
            DeleteViews(rest);
        else
            continuation = CreateSiblingView(rest);
    }

    // Children's extent plus this block's own margins, borders and padding.
    QSizeF extent = GetSize(GetChildsExtention());
    if (g & (MEASURE_MIN_WIDTH | SHRINK_WIDTH))
        size.setWidth(extent.width());
    if (!IsFixed(height))
        size.setHeight(extent.height());

    if (overflow.Scale()) {
        extent = GetSize(GetChildsExtention());
        const QSizeF reference(IsFixed(width) ? width.Value() : available.width(),
                               IsFixed(height) ? height.Value() : available.height());
        const QRectF room = GetContentRect(reference);
        bool again = false;
        // Sizes pass through single precision on the way down, so content
        // exactly as wide as the room may come back a hair wider.
        const qreal tolerance = 0.01;
        if (room.width() > 0 && extent.width() > room.width() + tolerance) {
            scaling = float(room.width() / extent.width());
            again = !(flags & SCALED_PASS);
        }
        // The tighter direction decides: ratios of 0.8 for the width and 0.5 for the height give
        // 0.5.
        if (room.height() > 0 && extent.height() > room.height() + tolerance) {
            scaling = qMin(scaling, float(room.height() / extent.height()));
            again = again || !(flags & SCALED_PASS);
        }
        // A lower limit for the scaling: with 0.7 in the style, a computed 0.5 is raised to 0.7,
        // and the content may then still overflow.
        const CssLength smallest(style->GetAttribute(CssAttr::OVERFLOW_SHRINK_MAX));
        if (scaling != 1 && smallest.Absolute() && smallest.Value() > scaling)
            scaling = smallest.Value();
        // Messages from the first pass would describe a layout that is being replaced, so they go
        // first. At scaling 0.5 an available width of 200 is offered as 400. The recursion is one
        // level deep, since SCALED_PASS keeps "again" false.
        if (again) {
            delete continuation;
            context.RemoveMessages(this);
            continuation = Layout(device, context, QSizeF(available.width() / scaling, available.height() / scaling),
                                  hints, flags | SCALED_PASS);
        } else if (continuation) {
            context.AddMessage(
                LayoutMsg(LayoutMsg::CONTENT_DROPPED, QString(), this, node ? node->GetDataRef() : -1));
        }
        // A scaled block never continues: what does not fit is lost.
        delete continuation;
        continuation = nullptr;
    }

    FlushContentBuffer();

    // When nothing can wrap, one pass settles both widths. Otherwise a maximum pass that measures
    // 120 stores 121 if wrapping is possible and 120 if not.
    if (flags & MEASURE_MIN_WIDTH) {
        minWidth = float(size.width());
        if (!(hints & HINT_CAN_WRAP))
            maxWidth = minWidth;
    } else if (flags & MEASURE_MAX_WIDTH) {
        maxWidth = float(size.width()) + ((hints & HINT_CAN_WRAP) ? 1.0f : 0.0f);
    }
    // A fragment that hands on a continuation is not finished, so the step is left to the fragment
    // that completes the block.
    if (!continuation)
        context.IncrLayoutStep(1);
    return continuation;
}

} // namespace Report
