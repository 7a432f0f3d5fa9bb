/*
 * Lays out and draws the pages of a report and works out the classes of each page.
 * PageView::Layout stores the size, settles the classes and with them the style, lays out header,
 * footer and watermark, and gives the body the height that is left; what the body returns becomes
 * the body of the next PageView. Draw relies on the sizes that Layout left behind. PageClassIndex
 * is filled by Build and only read by the pages, which find their place in it by node, so it also
 * serves views other than those it walked.
 */
#include "base/reportview/pageview.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstringvalue.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/layoutcontext.h"
#include "base/reportview/tableview.h"

#include <algorithm>
#include <cmath>

namespace Report {

const QString PageHeader::tag = QStringLiteral("phead");
const QString PageFooter::tag = QStringLiteral("pfoot");
const QString PageBody::tag = QStringLiteral("pbody");
const QString PageView::tag = QStringLiteral("@page");

// Makes a view of its own kind, so that the continuation keeps the tag and the style rules for
// that tag still match it.
IView *PageHeader::CreateSiblingView(const QList<IView *> &views)
{
    return AdoptInto(new PageHeader(node, styleSheet, parent), views);
}

IView *PageFooter::CreateSiblingView(const QList<IView *> &views)
{
    return AdoptInto(new PageFooter(node, styleSheet, parent), views);
}

IView *PageBody::CreateSiblingView(const QList<IView *> &views)
{
    return AdoptInto(new PageBody(node, styleSheet, parent), views);
}

// The node made here belongs to this view, which deletes it in its destructor.
VirtualNodeView::VirtualNodeView(const QString &tag, const ICssStyleSheet *styleSheet, IView *parent)
    : BlockView(new VirtualNode(tag), styleSheet, parent)
{
}

VirtualNodeView::VirtualNodeView(const QString &tag, const QString &classes, const ICssStyleSheet *styleSheet,
                                 IView *parent)
    : BlockView(new VirtualNode(tag, classes), styleSheet, parent)
{
}

// The base destructor runs only after this body, so the children must go here, while the node of
// their parent view is still alive.
VirtualNodeView::~VirtualNodeView()
{
    while (!childs.isEmpty())
        delete childs.takeLast();
    delete node;
}

PageView::PageView(const INode *node, const INode *watermark, const ICssStyleSheet *styleSheet, IView *parent)
    : BlockView(node, styleSheet, parent), watermark(watermark)
{
}

PageView::PageView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent)
    : BlockView(node, styleSheet, parent)
{
}

// These views hang on pointers of their own, not in the list of children. Those that were never
// made are null, which delete accepts. The watermark node and the class index are not owned and
// stay.
PageView::~PageView()
{
    delete header;
    delete footer;
    delete body;
    delete watermarkView;
}

// The page's own list serves only until there is a body, as on a first page before its layout.
const QList<IView *> &PageView::GetChilds()
{
    return body ? body->GetChilds() : childs;
}

const QList<IView *> &PageView::GetChilds() const
{
    return body ? body->GetChilds() : childs;
}

// A page answers with the top of its content box, whatever its body holds.
float PageView::GetBaseline(const IBaseDevice &) const
{
    return float(GetContentRect().y()) * scaling;
}

float PageView::GetLowerBaseline(const IBaseDevice &) const
{
    return float(GetContentRect().y()) * scaling;
}

void PageClassIndex::Clear()
{
    built = false;
    positions.clear();
    entryOfNode.clear();
    entries.clear();
    following.clear();
}

// A table supplies its own list in place of its children. The order must agree with
// FirstContentView, because ClassesFrom goes down the first views to find a position that Build
// counted with this method.
void PageClassIndex::ContentViews(IView *view, QList<IView *> &views)
{
    if (const TableView *table = dynamic_cast<const TableView *>(view))
        table->ContentViews(views);
    else
        views += view->GetChilds();
}

// Null means nothing lies below the view, which ends the descent in ClassesFrom.
IView *PageClassIndex::FirstContentView(IView *view)
{
    if (const TableView *table = dynamic_cast<const TableView *>(view))
        return table->FirstContentView();
    const QList<IView *> &childs = view->GetChilds();
    return childs.isEmpty() ? nullptr : childs.first();
}

// Numbers the views in document order, the body being 0. A view without a node uses up a position
// too, but cannot be looked up.
void PageClassIndex::Build(IView *body)
{
    Clear();
    if (!body)
        return;
    int position = 0;
    // Depth first without recursion: content can nest deeply.
    QList<IView *> stack{body};
    QList<IView *> childs;
    while (!stack.isEmpty()) {
        IView *view = stack.takeLast();
        const INode *node = view->GetDocNode();
        if (node)
            positions.append({node, position});
        if (const ICssStyle *style = view->GetStyle()) {
            const CssStringListValue values(style->GetAttribute(CssAttr::PAGE_CLASSES));
            if (!values.Values().isEmpty()) {
                // Several views can share a node; only the first one's entry is kept for the
                // lookup.
                if (node && !entryOfNode.contains(node))
                    entryOfNode.insert(node, entries.size());
                entries.append({position, node, values.Values()});
            }
        }
        ++position;
        childs.clear();
        ContentViews(view, childs);
        // Pushed last to first, so that the first child comes off the stack next and the walk
        // stays in document order.
        for (int i = childs.size() - 1; i >= 0; --i)
            stack.append(childs.at(i));
    }
    // By node, then position: the first of each node is its first position.
    std::sort(positions.begin(), positions.end());
    following.resize(entries.size());
    QStringList distinct;
    // From the end, so that each list is the entry's own values followed by the new ones of the
    // list after it. Entries (a), (b) and (a, c) give (a, c), then (b, a, c), then (a, b, c).
    for (int k = entries.size() - 1; k >= 0; --k) {
        QStringList here;
        for (const QString &value : entries.at(k).values) {
            if (!here.contains(value))
                here.append(value);
        }
        for (const QString &value : distinct) {
            if (!here.contains(value))
                here.append(value);
        }
        distinct = here;
        following[k] = distinct;
    }
    built = true;
}

int PageClassIndex::PositionOf(const INode *node) const
{
    // Positions start at 0, so a pair with -1 sorts before all pairs of the node and the search
    // lands on its first position.
    const auto found = std::lower_bound(positions.cbegin(), positions.cend(), qMakePair(node, -1));
    return found != positions.cend() && found->first == node ? found->second : -1;
}

// Finds where the body's content starts in the walk, then adds the classes of the outer views
// already begun and those of everything from there on. Say a section at position 1 asks for x and
// its paragraph at 3 for y: a page that continues the section with that paragraph starts at 3,
// takes x from the section and y from the list that follows.
bool PageClassIndex::ClassesFrom(IView *body, QStringList &classes) const
{
    if (!built || !body)
        return false;
    // Down the first views to the first content still to come; the views
    // on the way are partly still to come themselves.
    if (const ICssStyle *style = body->GetStyle())
        classes += CssStringListValue(style->GetAttribute(CssAttr::PAGE_CLASSES)).Values();
    QList<const INode *> chain;
    for (IView *view = FirstContentView(body); view; view = FirstContentView(view)) {
        if (view->GetDocNode())
            chain.append(view->GetDocNode());
    }
    if (chain.isEmpty())
        return true;
    int start = -1;
    // Deepest node first, as it lies closest to the start of the content; the first position of an
    // outer node may be pages back.
    for (int i = chain.size() - 1; i >= 0 && start < 0; --i)
        start = PositionOf(chain.at(i));
    if (start < 0)
        return false;
    for (const INode *node : chain) {
        const int entry = entryOfNode.value(node, -1);
        // An entry before the start belongs to an outer view begun on an earlier page, whose
        // classes still apply. Entries from the start on come with the list below.
        if (entry >= 0 && entries.at(entry).position < start) {
            for (const QString &value : entries.at(entry).values) {
                if (!classes.contains(value))
                    classes.append(value);
            }
        }
    }
    // Entries were appended during the walk, so they are sorted by position, as the binary search
    // needs.
    const auto first = std::lower_bound(entries.cbegin(), entries.cend(), start,
                                        [](const Entry &e, int p) { return e.position < p; });
    if (first != entries.cend()) {
        for (const QString &value : following.at(int(first - entries.cbegin()))) {
            if (!classes.contains(value))
                classes.append(value);
        }
    }
    return true;
}

// Without an index, or when the index cannot place the body's content, the body itself is walked.
// The style comes last, because the classes decide which page rules match.
void PageView::UpdatePageClasses()
{
    pageClasses.clear();
    if (body && !(classIndex && classIndex->ClassesFrom(body, pageClasses)))
        body->CollectAttributes(CssAttr::PAGE_CLASSES, pageClasses);
    if (node)
        pageClasses.append(node->GetClasses());
    UpdateStyle();
}

// Takes the views over: the first becomes the body, any others are deleted. Header and footer are
// not handed on, since Layout makes them anew for each page. The next page shares the watermark
// node and the class index, so both must outlive it.
IView *PageView::CreateSiblingView(const QList<IView *> &views)
{
    PageView *next = new PageView(node, styleSheet, parent);
    next->AddPseudoClass(PSEUDO_FOLLOWING_VIEW);
    next->watermark = watermark;
    next->classIndex = classIndex;
    for (int i = 0; i < views.size(); ++i) {
        IView *view = views.at(i);
        if (i == 0 && !next->body) {
            view->SetParent(next);
            next->body = view;
        } else {
            delete view;
        }
    }
    return next;
}

// Returns the next page, not yet laid out, or null when the body has fitted. Null also comes back
// for a page without a style, a node that is not a document, an invisible body and a cancelled
// run.
IView *PageView::Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                        quint32 flags)
{
    if (!GetStyle())
        return nullptr;
    // Size and classes must be settled before the content size is read, as the style chosen by the
    // classes can change the room inside the page.
    size = available;
    UpdatePageClasses();
    QSizeF room = GetContentSize();
    const DocumentNode *document = dynamic_cast<const DocumentNode *>(node);
    if (!document)
        return nullptr;

    if (document->GetHeader()) {
        // Laying the page out again replaces the header of the earlier layout.
        delete header;
        header = CreateView(document->GetHeader(), this);
        // An invisible header is kept but takes no height, and Draw skips it.
        if (header->IsVisible()) {
            delete header->Layout(device, context, room, hints, flags); // a header never continues
            room.setHeight(room.height() - header->GetSize().height());
        }
    }
    if (document->GetFooter()) {
        delete footer;
        footer = CreateView(document->GetFooter(), this);
        if (footer->IsVisible()) {
            delete footer->Layout(device, context, room, hints, flags);
            room.setHeight(room.height() - footer->GetSize().height());
        }
    }
    // Comes after header and footer, so that the watermark is laid out in the height they leave.
    LayoutWatermark(device, context, room);

    // A following page already got its body from CreateSiblingView; only a first page makes one
    // here, from the document node.
    if (!body)
        body = new PageBody(node, styleSheet, this);
    if (!body->IsVisible())
        return nullptr;
    IView *rest = body->Layout(device, context, room, hints, flags);
    if (!rest)
        return nullptr;
    // After a cancellation the rest is thrown away and the chain of pages ends. Null then looks
    // like a finished report, so a caller has to test the flag to tell them apart.
    if (context.IsLayoutingCancelled()) {
        delete rest;
        return nullptr;
    }
    return CreateSiblingView({rest});
}

void PageView::LayoutWatermark(const IBaseDevice &device, LayoutContext &context, const QSizeF &room)
{
    if (!watermark)
        return;
    delete watermarkView;
    watermarkView = CreateView(watermark, this);
    // Separate hints and no flags, so that the watermark does not affect the hints of the page's
    // content.
    quint32 ownHints = 0;
    delete watermarkView->Layout(device, context, room, ownHints, 0);
}

void PageView::DrawWatermark(IBaseDevice &device) const
{
    if (!watermarkView)
        return;
    const float W = float(size.width());
    const float H = float(size.height());
    const QSizeF mark = watermarkView->GetSize();
    const float ww = float(mark.width());
    const float wh = float(mark.height());
    const float d = std::sqrt(W * W + H * H);
    if (d <= 0 || ww <= 0 || wh <= 0)
        return;
    // Cosine and sine of the angle of the page diagonal: a page of 300 by 400 has the diagonal
    // 500, so 0.6 and 0.8.
    const float c = W / d;
    const float s = H / d;
    // Width B and height A of the upright box around the turned mark. With 0.6 and 0.8, a mark of
    // 100 by 50 gives B = 60 + 40 = 100 and A = 80 + 30 = 110.
    const float B = ww * c + wh * s;
    const float A = ww * s + wh * c;
    const QSizeF outer = GetSize();
    float ph = float(outer.height());
    if (header)
        ph -= float(header->GetSize().height());
    if (footer)
        ph -= float(footer->GetSize().height());
    // The largest scale at which that box fits both ways. For the page of 300 by 400 at scaling 1,
    // without header and footer, it is the smaller of 300 / 100 and 400 / 110, so 3.
    const float k = qMin(float(outer.width()) / B, ph / A);
    device.SaveTransformation();
    // Read from the last call back: the mark is scaled, shifted by half its scaled size to centre
    // it on the origin, turned, and moved to the middle of the page.
    device.ConcatTransformation(1, 0, 0, 1, W * 0.5f, H * 0.5f);
    device.ConcatTransformation(c, -s, s, c, 0, 0);
    device.ConcatTransformation(1, 0, 0, 1, -0.5f * ww * k, -0.5f * wh * k);
    device.ConcatTransformation(k, 0, 0, k, 0, 0);
    watermarkView->Draw(device);
    device.RestoreTrasformation();
}

void PageView::Draw(IBaseDevice &device) const
{
    DrawBookmarks(device);
    DrawWatermark(device);
    const QRectF r = GetContentRect();
    device.SaveTransformation();
    device.ConcatTransformation(scaling, 0, 0, scaling, float(pos.x()), float(pos.y()));
    DrawBorder(device);
    device.ConcatTransformation(1, 0, 0, 1, float(r.x()), float(r.y()));
    float hh = 0;
    if (header && header->IsVisible()) {
        hh = float(header->GetSize().height());
        header->Draw(device);
        // Moves the origin below the header; the body and the footer's offset both count from
        // here.
        device.ConcatTransformation(1, 0, 0, 1, 0, hh);
    }
    if (body)
        body->Draw(device);
    if (footer && footer->IsVisible()) {
        const float fh = float(footer->GetSize().height());
        // Counted from the top of the body. With a content height of 700, a header of 50 and a
        // footer of 30, the footer starts 620 further down and ends exactly at the bottom of the
        // content.
        device.ConcatTransformation(1, 0, 0, 1, 0, float(r.height()) - hh - fh);
        footer->Draw(device);
    }
    device.RestoreTrasformation();
}

} // namespace Report
