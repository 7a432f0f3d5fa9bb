/*
 * Gives a view its node data, computed style, named strings, content slots and geometry, leaning
 * on the parent link for much of it. Strings and slots are searched from the view towards the
 * root, so the nearest entry wins. The style is fetched lazily: a new parent or pseudo-class marks
 * it dirty and the next GetStyle asks the sheet again. ApplyContent fills slots as the style
 * tells, FlushContentBuffer hands them to the parent, and GetContent() picks the nodes the view
 * shows.
 */
#include "base/reportview/abstractview.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportdom/inode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstringvalue.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportview/blockview.h"
#include "base/reportview/imageview.h"
#include "base/reportview/pageview.h"
#include "base/reportview/tableview.h"
#include "base/reportview/textview.h"

namespace Report {

const QString IView::PSEUDO_FIRST_VIEW = QStringLiteral("first-view");
const QString IView::PSEUDO_FOLLOWING_VIEW = QStringLiteral("following-view");
const QString IView::PSEUDO_FIRST_CHILD = QStringLiteral("first-child");

namespace {

// The getters return references, so a view without a node needs an object that outlives the call;
// this static one is built on first use and shared.
const QString &EmptyText()
{
    static const QString empty;
    return empty;
}

const QStringList &EmptyList()
{
    static const QStringList empty;
    return empty;
}

} // namespace

AbstractView::AbstractView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent)
    : node(node), styleSheet(styleSheet), parent(parent)
{
}

// A view may have no node. It then answers with an empty tag, no id and no classes, so the style
// lookup still has something to build its key from.
const QString &AbstractView::GetTag() const
{
    return node ? node->GetTag() : EmptyText();
}

QString AbstractView::GetId() const
{
    return node ? node->GetId() : QString();
}

const QStringList &AbstractView::GetClasses() const
{
    return node ? node->GetClasses() : EmptyList();
}

quint16 AbstractView::GetColSpan() const
{
    // Without a node the span is 1, not 0, so the view still counts as one column.
    return node ? node->GetColSpan() : 1;
}

quint16 AbstractView::GetRowSpan() const
{
    return node ? node->GetRowSpan() : 1;
}

void AbstractView::SetParent(IView *newParent)
{
    if (newParent == parent)
        return;
    // The old parent lets go of the view while the parent pointer still names it. The new parent
    // is only recorded here; this method does not add the view to its children.
    if (parent)
        parent->RemoveChild(this);
    parent = newParent;
    // The sheet looks styles up by the node's ancestry, so a computed style from the old place may
    // not fit the new one.
    styleDirty = true;
}

void AbstractView::AddPseudoClass(const QString &name)
{
    pseudoClasses.append(name);
    // Pseudo-classes are part of the key the sheet caches styles by, so the next GetStyle must
    // look up again.
    styleDirty = true;
}

// Named strings ----------------------------------------------------------------

void AbstractView::SetString(const QString &name, const QString &text)
{
    // Climbs to the root and stores there, which makes the string readable from the whole tree.
    // SetLocalString stores at this view instead, where it hides a string of the same name set
    // higher up.
    if (parent)
        parent->SetString(name, text);
    else
        SetLocalString(name, text);
}

void AbstractView::SetLocalString(const QString &name, const QString &text)
{
    localStrings.insert(name, text);
    NotifyContentChange();
}

QString AbstractView::GetString(const QString &name) const
{
    const auto found = localStrings.constFind(name);
    if (found != localStrings.constEnd())
        return found.value();
    if (parent)
        return parent->GetString(name);
    // A name found nowhere up to the root comes back in braces: asking for an unset "total" gives
    // "{total}".
    return QLatin1Char('{') + name + QLatin1Char('}');
}

// Content slots ------------------------------------------------------------------

void AbstractView::SetContent(const QString &name, const QList<INode *> *nodes)
{
    // Keeps the pointer and not a copy of the list, so the nodes' owner must outlive the entry. A
    // second list under the same name replaces the first.
    contentBuffer.insert(name, nodes);
    NotifyContentChange();
}

const QList<INode *> *AbstractView::GetContent(const QString &name) const
{
    const auto found = contentBuffer.constFind(name);
    if (found != contentBuffer.constEnd())
        return found.value();
    return parent ? parent->GetContent(name) : nullptr;
}

void AbstractView::ClearContent(const QString &name)
{
    // Stops at the nearest view that holds the name. A slot of the same name further up stays, and
    // later lookups find that one.
    if (contentBuffer.remove(name) == 0 && parent)
        parent->ClearContent(name);
}

const QList<INode *> *AbstractView::GetContent() const
{
    const ICssStyle *style = GetStyle();
    if (parent && style) {
        // The "content" attribute comes first: the view shows the named slot, searched from the
        // parent up, in place of its own children. A slot found nowhere gives null, with no return
        // to the children.
        const CssStringValue content(style->GetAttribute(CssAttr::CONTENT));
        if (!content.Empty())
            return parent->GetContent(content.Value());
    }
    // Children under "move-to" are shown where the slot is used, so showing them here as well
    // would double them. "copy-to" has no such test, and its children appear in both places.
    if (style && style->GetAttribute(CssAttr::MOVE_TO))
        return nullptr;
    return node ? &node->GetChilds() : nullptr;
}

void AbstractView::ApplyContent(bool)
{
    const ICssStyle *style = GetStyle();
    if (!style || !node)
        return;
    // "move-to" wins when both attributes are set, and "copy-to" is then not read. Both store the
    // same child list; the difference lies in GetContent(), which hides only moved children.
    if (const QString *moveTo = style->GetAttribute(CssAttr::MOVE_TO)) {
        const CssStringValue name(moveTo);
        if (!name.Empty())
            SetContent(name.Value(), &node->GetChilds());
    } else if (const QString *copyTo = style->GetAttribute(CssAttr::COPY_TO)) {
        const CssStringValue name(copyTo);
        if (!name.Empty())
            SetContent(name.Value(), &node->GetChilds());
    }
    // Runs after the storing, so a name that is both stored and cleared here loses the fresh
    // entry, while an older one in an ancestor stays.
    if (const QString *clear = style->GetAttribute(CssAttr::CLEAR_CONTENT)) {
        const CssStringListValue names(clear);
        for (const QString &name : names.Values())
            ClearContent(name);
    }
}

// Passes the slots one level up, replacing the parent's entries of the same name. To reach the
// root, each view on the way has to flush in turn. At the root nothing happens and the slots stay.
void AbstractView::FlushContentBuffer()
{
    if (!parent || contentBuffer.isEmpty())
        return;
    // QMap iterates by ascending key.
    for (auto it = contentBuffer.constBegin(); it != contentBuffer.constEnd(); ++it)
        parent->SetContent(it.key(), it.value());
    ClearContentBuffer();
}

// Style --------------------------------------------------------------------------

void AbstractView::UpdateStyle() const
{
    // Reset before the lookup, which gets this view as its node: a GetStyle call made during it
    // returns the style held so far and does not start another lookup.
    styleDirty = false;
    if (styleSheet)
        computedStyle = styleSheet->GetCurrentStyle(this);
}

const ICssStyle *AbstractView::GetStyle() const
{
    if (styleDirty)
        UpdateStyle();
    return computedStyle;
}

bool AbstractView::IsVisible() const
{
    const ICssStyle *style = GetStyle();
    // Without a style the view counts as visible; only a display of none hides it.
    return !style || !style->GetDisplay().None();
}

void AbstractView::CollectAttributes(int id, QStringList &values) const
{
    const ICssStyle *style = GetStyle();
    if (!style)
        return;
    const CssStringListValue list(style->GetAttribute(id));
    // Adds to what the caller has already collected, so one list can be passed through several
    // views. An absent attribute adds nothing.
    values.append(list.Values());
}

CssBreak AbstractView::ReadBreak(int attrId) const
{
    const ICssStyle *style = GetStyle();
    return style ? CssBreak(style->GetAttribute(attrId)) : CssBreak();
}

CssBreak AbstractView::ColumnBreakAfter() const { return ReadBreak(CssAttr::COLUMN_BREAK_AFTER); }
CssBreak AbstractView::LineBreakAfter() const { return ReadBreak(CssAttr::LINE_BREAK_AFTER); }
CssBreak AbstractView::PageBreakAfter() const { return ReadBreak(CssAttr::PAGE_BREAK_AFTER); }
CssBreak AbstractView::ColumnBreakBefore() const { return ReadBreak(CssAttr::COLUMN_BREAK_BEFORE); }
CssBreak AbstractView::LineBreakBefore() const { return ReadBreak(CssAttr::LINE_BREAK_BEFORE); }
CssBreak AbstractView::PageBreakBefore() const { return ReadBreak(CssAttr::PAGE_BREAK_BEFORE); }

// Geometry -------------------------------------------------------------------------

QSizeF AbstractView::GetSize() const
{
    // The size is stored unscaled and this is its extent as seen from outside: 200 by 100 with a
    // scaling of 0.5 gives 100 by 50. The overload taking a size ignores its argument and returns
    // the unscaled value.
    return QSizeF(size.width() * scaling, size.height() * scaling);
}

QSizeF AbstractView::GetSize(const QSizeF &) const
{
    return size;
}

void AbstractView::ShiftPos(float dx, float dy)
{
    pos += QPointF(dx, dy);
}

CssLength AbstractView::ComputeAbsoluteWidth(const CssLength &length) const
{
    // Works on a copy, so the length in the style keeps its unit and can be resolved again later.
    // An invalid length is returned as it is, and callers test Valid() before using the value.
    CssLength result(length);
    if (!result.Valid())
        return result;
    if (result.RelativeToFont()) {
        const ICssStyle *style = GetStyle();
        if (parent && style)
            result.ToAbsolute(style->GetFontSize().Value());
    } else if (result.Percentage()) {
        if (parent)
            result.ToAbsolute(float(parent->GetContentSize().width()));
    }
    return result;
}

CssLength AbstractView::ComputeAbsoluteHeight(const CssLength &length) const
{
    CssLength result(length);
    if (!result.Valid())
        return result;
    if (result.RelativeToFont()) {
        if (const ICssStyle *style = GetStyle())
            result.ToAbsolute(style->GetFontSize().Value());
    } else if (result.Percentage() && parent) {
        const ICssStyle *parentStyle = parent->GetStyle();
        if (parentStyle && parentStyle->GetHeight().Absolute())
            result.ToAbsolute(parentStyle->GetHeight().Value());
        else
            result.ToAbsolute(float(parent->GetContentSize().width()));
    }
    return result;
}

CssLength AbstractView::ComputeAbsoluteWidth(const IView *view, int attrId) const
{
    const ICssStyle *style = view ? view->GetStyle() : nullptr;
    return ComputeAbsoluteWidth(style ? CssLength(style->GetAttribute(attrId)) : CssLength());
}

CssLength AbstractView::ComputeAbsoluteHeight(const IView *view, int attrId) const
{
    const ICssStyle *style = view ? view->GetStyle() : nullptr;
    return ComputeAbsoluteHeight(style ? CssLength(style->GetAttribute(attrId)) : CssLength());
}

// Finds the area for an absolutely positioned child by climbing to the nearest view with absolute
// position, or to the root, and converting the result back on the way down. In a block 200 wide, a
// left of 10 and a right of 30 give x 10 and width 160.
QRectF AbstractView::GetAbsoluteRect(const IView *child) const
{
    const QSizeF outer = GetSize();
    const qreal W = outer.width();
    const qreal H = outer.height();
    const ICssStyle *style = GetStyle();
    if ((style && style->GetPosition().Absolute()) || !parent) {
        // This view is the containing block (a root without absolute
        // position answers the same, for want of anything above it).
        QRectF r(0, 0, W, H);
        // Without a child, or with one that has no style, the whole block is the answer.
        if (child && child->GetStyle()) {
            qreal left = 0, top = 0;
            const CssLength l = ComputeAbsoluteWidth(child, CssAttr::LEFT);
            if (l.Valid()) {
                left = l.Value();
                r.setX(left); // keeps the right edge at W
            }
            const CssLength t = ComputeAbsoluteHeight(child, CssAttr::TOP);
            if (t.Valid()) {
                top = t.Value();
                r.setY(top);
            }
            const CssLength rt = ComputeAbsoluteWidth(child, CssAttr::RIGHT);
            if (rt.Valid())
                r.setWidth(W - left - rt.Value());
            // Needs top to be known already: with a height of 100, a top of 20 and a bottom of 5,
            // 75 is left.
            const CssLength b = ComputeAbsoluteHeight(child, CssAttr::BOTTOM);
            if (b.Valid())
                r.setHeight(H - top - b.Value());
            // Comes after the edges so that an explicit size overrides them: with left 10, right
            // 30 and width 50 the width is 50, not 160. An "auto" size leaves the result of the
            // edges.
            const CssLength w = ComputeAbsoluteWidth(child, CssAttr::WIDTH);
            if (w.Valid() && !w.Auto())
                r.setWidth(w.Value());
            const CssLength h = ComputeAbsoluteHeight(child, CssAttr::HEIGHT);
            if (h.Valid() && !h.Auto())
                r.setHeight(h.Value());
        }
        return r;
    }
    QRectF r = parent->GetAbsoluteRect(child);
    // The left and top edges move into this view's coordinates; the right
    // and bottom edges stay where they were.
    r.setLeft(r.left() - pos.x());
    r.setTop(r.top() - pos.y());
    // Undoes the factor that GetSize() applies, giving lengths in the view's own units: at a
    // scaling of 0.5, 100 outside is 200 inside.
    if (scaling != 1)
        r = QRectF(r.x() / scaling, r.y() / scaling, r.width() / scaling, r.height() / scaling);
    return r;
}

// Bookmarks and the factory --------------------------------------------------------

void AbstractView::DrawBookmarks(IBaseDevice &device) const
{
    if (!node)
        return;
    const QRectF rect(pos, size);
    const QString bookmark = node->GetBookmark();
    // Null stands for no bookmark, so a text that is empty but not null still reaches the device;
    // the two links below follow the same rule.
    if (!bookmark.isNull())
        device.CreateBookmark(bookmark, pos);
    const QString url = node->GetUrlLink();
    if (!url.isNull())
        device.CreateUrlLink(url, rect);
    const QString link = node->GetLink();
    if (!link.isNull())
        device.CreateLink(link, rect);
    // Comes in addition to the node's own bookmark, at the same point but under the internal id.
    if (node->GetOutline() != 0)
        device.CreateBookmark(node->GetInternalId(), pos);
}

// Chooses the view class by exact, case-sensitive tag and passes on this view's style sheet, so a
// whole tree works with one sheet. The object is made with new and handed to the caller; a null
// node gives null.
IView *AbstractView::CreateView(const INode *forNode, IView *forParent) const
{
    if (!forNode)
        return nullptr;
    const QString &tag = forNode->GetTag();
    if (tag == QLatin1String("span"))
        return new TextView(forNode, styleSheet, forParent);
    if (tag == QLatin1String("p"))
        return new ParagraphView(forNode, styleSheet, forParent);
    if (tag == QLatin1String("br"))
        return new LineBreakView(forNode, styleSheet, forParent);
    if (tag == QLatin1String("field"))
        return new FieldView(forNode, styleSheet, forParent);
    if (tag == QLatin1String("img"))
        return new ImageView(forNode, styleSheet, forParent);
    if (tag == QLatin1String("table"))
        return new TableView(forNode, styleSheet, forParent);
    if (tag == QLatin1String("tr"))
        return new RowView(forNode, styleSheet, forParent);
    if (tag == QLatin1String("td"))
        return new CellView(forNode, styleSheet, forParent);
    if (tag == PageBody::tag)
        return new PageBody(forNode, styleSheet, forParent);
    if (tag == PageHeader::tag)
        return new PageHeader(forNode, styleSheet, forParent);
    if (tag == PageFooter::tag)
        return new PageFooter(forNode, styleSheet, forParent);
    // Any other tag becomes a plain block, so an unknown tag is still laid out; a new tag with its
    // own view class needs a test above this line.
    return new BlockView(forNode, styleSheet, forParent);
}

} // namespace Report
