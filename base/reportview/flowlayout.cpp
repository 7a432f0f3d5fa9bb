/*
 * Runs one loop over the block's views, in which the current view is taken from the kept children
 * or created from content, measured, and then placed, retried on a new line or left for the next
 * page. A view that is split hands back a continuation, which becomes the current view of the next
 * round. Positions are kept relative to the widest line so far and corrected as it grows, with a
 * last shift to the full width at the end. When the loop stops, the pending view and the children
 * behind the last placed one form the overflow.
 */
#include "base/reportview/flowlayout.h"

#include "base/reportdom/inode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/blockview.h"
#include "base/reportview/layoutcontext.h"

namespace Report {

void FlowLayout::ShiftChilds(const ViewRow &views, float dx, float dy)
{
    for (IView *v : views)
        v->ShiftPos(dx, dy);
}

namespace {

// Gives the indent in layout units, or 0 when none is set. A percentage value of 0.1 at a width of
// 500 gives 50; a font-relative value of 2 at a font size of 12 gives 24.
float HangingIndent(const IView *block, float width)
{
    const ICssStyle *style = block->GetStyle();
    if (!style)
        return 0;
    const CssLength indent(style->GetAttribute(CssAttr::HANGING_IDENT));
    if (!indent.Valid())
        return 0;
    if (indent.Percentage())
        return indent.Value() * width;
    if (indent.RelativeToFont())
        return indent.Value() * style->GetFontSize().Value();
    return indent.Absolute() ? indent.Value() : 0;
}

} // namespace

QList<IView *> FlowLayout::Layout(const IBaseDevice &device, LayoutContext &context, quint32 &hints)
{
    QList<IView *> overflow;
    if (!view || !styleSheet)
        return overflow;

    const float W = float(size.width());
    const float H = float(size.height());
    const quint32 F = flags;
    float x = 0, y = 0, lineBaseline = 0, bottom = 0, widest = 0;
    bool newLinePending = false, pageFull = false, pageBreakPending = false, notFirst = false, reused = false;
    ViewRow line, centers, rights;
    IView *current = nullptr;
    int k = 0;
    // Takes the current view out of the children, keeping k on the same
    // next child.
    auto removeCurrent = [&]() {
        // A new view that is not inserted yet is not found here, and nothing changes. Removing the
        // child at index 2 while k is 3 moves k to 2.
        const int at = view->GetChilds().indexOf(current);
        if (at >= 0) {
            view->RemoveChild(current);
            if (at < k)
                --k;
        }
    };

    const QList<INode *> *content = view->GetContent();
    if (content) {
        int c = 0;
        const ICssStyle *blockStyle = view->GetStyle();
        const CssBreak breakInside(blockStyle ? blockStyle->GetAttribute(CssAttr::LINE_BREAK_INSIDE) : nullptr);
        const CssAlign textAlign(blockStyle ? blockStyle->GetAttribute(CssAttr::TEXT_ALIGN) : nullptr);

        for (;;) {
            // Content may be used up while a continuation is still waiting in current, so both
            // have to be finished.
            if (c >= content->size() && !current)
                break;
            if (context.IsLayoutingCancelled()) {
                if (current) {
                    removeCurrent();
                    context.RemoveMessages(current);
                    delete current;
                    current = nullptr;
                }
                break;
            }

            // The next view: a child kept from an earlier layout, or a new one.
            if (!current) {
                const QList<IView *> &kids = view->GetChilds();
                if (k < kids.size()) {
                    current = kids.at(k);
                    reused = true;
                    ++k;
                    // Fragments of the same node left from an earlier layout.
                    while (k < view->GetChilds().size() && view->GetChilds().at(k)->GetDocNode() == current->GetDocNode()) {
                        IView *old = view->GetChilds().at(k);
                        view->RemoveChild(old);
                        delete old;
                    }
                    // Continue creating views behind this child's node, so that a node that
                    // already has a view does not get a second one.
                    const int at = content->indexOf(const_cast<INode *>(current->GetDocNode()));
                    c = at < 0 ? content->size() : at + 1;
                } else {
                    current = view->CreateView(content->at(c), view);
                    reused = false;
                    ++c;
                    if (!current)
                        continue;
                    current->AddPseudoClass(IView::PSEUDO_FIRST_CHILD);
                    current->AddPseudoClass(IView::PSEUDO_FIRST_VIEW);
                }
                // A break before the first placed view is ignored, as it would only leave an empty
                // page.
                if (current->PageBreakBefore().Always() && !(F & IView::NO_PAGE_BREAK) && notFirst)
                    pageBreakPending = true;
            }
            // Leaves current set: it becomes the first view of the overflow.
            if (pageBreakPending || pageFull)
                break;

            const ICssStyle *style = current->GetStyle();
            if (style && style->GetDisplay().None()) {
                removeCurrent();
                delete current;
                current = nullptr;
                continue;
            }

            // Line start.
            const bool isBlock = style && style->GetDisplay().Block();
            // When measuring the minimum width each view gets a line of its own, so widest ends up
            // as the width of the widest single view.
            if (newLinePending || current->LineBreakBefore().Always() || isBlock || (F & IView::MEASURE_MIN_WIDTH)) {
                line.clear();
                // Only lines that follow a wrap or a split view are indented; a line started for
                // another reason begins at 0.
                x = newLinePending ? HangingIndent(view, W) : 0;
                newLinePending = false;
                lineBaseline = 0;
                y = bottom;
            }

            // Absolutely positioned: its own rectangle, outside the lines.
            if (style && style->GetPosition().Absolute()) {
                const QRectF r = view->GetAbsoluteRect(current);
                IView *rest = current->Layout(device, context, r.size(), hints, F);
                current->SetPos(r.topLeft());
                if (!reused)
                    view->InsertChild(k++, current);
                // An absolute view is never continued: what does not fit its rectangle is deleted.
                // It also leaves x, bottom and notFirst as they were.
                delete rest;
                current = nullptr;
                continue;
            }

            // Measure.
            IView *continuation = current->Layout(device, context, QSizeF(W - x, H - y), hints, F);
            const QSizeF measured = current->GetSize();
            const float cw = float(measured.width());
            const float ch = float(measured.height());
            const float b = current->GetBaseline(device);

            // Half a unit of overhang is tolerated. With H 100 and y 60, a height of 40.4 fits
            // (99.9 < 100) and 40.5 does not.
            const bool fitsVertically = (y + ch - 0.5f < H) || (F & (IView::UNLIMITED_HEIGHT | IView::NO_PAGE_BREAK));
            if (fitsVertically) {
                // The first view of a line is accepted even when it is too wide; otherwise it
                // would be moved to a new line forever.
                const bool fitsLine = (x + cw - 0.5f < W) || (F & (IView::MEASURE_MAX_WIDTH | IView::MEASURE_MIN_WIDTH))
                    || line.isEmpty() || breakInside.Never();
                if (!fitsLine) {
                    // The view is laid out again at the start of the next line, which produces a
                    // new continuation, so this one must go.
                    delete continuation;
                    newLinePending = true;
                    continue;
                }
            } else if (notFirst) {
                // Try once more from a fresh line, where the view has more width; if it still does
                // not fit, the line is empty and the cases below decide.
                if (!line.isEmpty()) {
                    delete continuation;
                    newLinePending = true;
                    continue;
                }
                if (F & IView::OVERFLOW_HIDDEN) {
                    context.AddMessage(LayoutMsg(LayoutMsg::CONTENT_DROPPED, QString(), view,
                                                 view->GetDocNode() ? view->GetDocNode()->GetDataRef() : -1));
                    removeCurrent();
                    delete current;
                    delete continuation;
                    current = nullptr;
                    break;
                }
                delete continuation;
                // The next round stops at the pageFull test with current still set, which sends
                // the view to the overflow.
                pageFull = true;
                continue;
            } else {
                // The first item is always placed, even when it is too tall.
                pageFull = true;
            }

            // Place.
            CssAlign align = textAlign;
            if (isBlock) {
                const CssAlign own(style->GetAttribute(CssAttr::TEXT_ALIGN));
                if (own.Valid())
                    align = own;
                if (own.Right() || own.Center())
                    hints |= IView::HINT_CAN_WRAP;
            }
            line.append(current);
            // Puts the view's baseline on the line's. If b is 14 and the line's baseline is 10,
            // the view starts 4 above y, and the shift of the whole line below brings it back to
            // y.
            current->SetPos(QPointF(0, y + lineBaseline - b));
            // Right-aligned views of widths 30 and 20: the first ends at 0 with widest 30. The
            // second is set to 30, the line moves left by 20 (-20 and 10), then growth to 50 moves
            // both right by 20 (0 and 30). With W 100 the last shift of 50 gives 50 and 80, so the
            // line ends at 100.
            if (align.Right()) {
                rights.append(current);
                current->ShiftPos(widest, 0);
                ShiftChilds(line, -cw, 0);
            } else if (align.Center()) {
                centers.append(current);
                current->ShiftPos((widest + x) * 0.5f, 0);
                ShiftChilds(line, -cw * 0.5f, 0);
            } else {
                current->ShiftPos(x, 0);
            }
            x += cw;
            if (x > widest) {
                ShiftChilds(rights, x - widest, 0);
                ShiftChilds(centers, (x - widest) * 0.5f, 0);
                widest = x;
            }
            if (b > lineBaseline) {
                ShiftChilds(line, 0, b - lineBaseline);
                lineBaseline = b;
            }
            bottom = qMax(bottom, y + lineBaseline - b + ch);
            if (!reused)
                view->InsertChild(k++, current);

            if (!continuation) {
                // Takes effect only when another view follows; after the last one the loop ends
                // first and no empty page results.
                if (current->PageBreakAfter().Always() && !(F & (IView::UNLIMITED_HEIGHT | IView::NO_PAGE_BREAK)))
                    pageBreakPending = true;
            } else {
                // The rest of a split block goes to the next page, while the rest of an inline
                // view, such as wrapped text, goes on in a new line here.
                if ((continuation->PageBreakBefore().Always() || isBlock) && !(F & IView::NO_PAGE_BREAK))
                    pageFull = true;
                newLinePending = true;
            }
            current = continuation;
            reused = false;
            notFirst = true;
        }
    }

    view->ApplyContent(false);
    // Skipped when the block shrinks to its content: the views are then already aligned within
    // widest.
    if (!(F & (IView::MEASURE_MIN_WIDTH | IView::SHRINK_WIDTH)) && widest < W) {
        ShiftChilds(rights, W - widest, 0);
        ShiftChilds(centers, (W - widest) * 0.5f, 0);
    }
    while (view->GetChilds().size() > k) {
        IView *rest = view->GetChilds().at(k);
        view->RemoveChild(rest);
        overflow.append(rest);
    }
    if (current && !overflow.contains(current)) {
        // A pending view kept from an earlier layout is still a child: it
        // leaves the block with the rest, so it is never owned twice.
        removeCurrent();
        // It precedes the remaining children in the document, so it goes to the front.
        overflow.prepend(current);
    }
    return overflow;
}

} // namespace Report
