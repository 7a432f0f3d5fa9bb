// IView: one laid-out fragment of one report node. A view has a size, a
// position in its parent's content coordinates, a computed style and, for
// containers, owned child views. The style sheet matches views as it
// matches nodes (tag, id and classes of the node; the pseudo-classes and
// parent of the view), so a style can tell a node's first fragment
// ("first-view") from its continuations ("following-view").
//
// Layout protocol: Layout lays the view out in the available size and
// returns null (all fitted) or a continuation, a new view of the same node
// holding what did not fit, which the caller owns. Draw paints the view in
// its parent's content coordinates.
#pragma once

#include "base/reportdom/icssnode.h"
#include "base/reportstyle/csskeywordvalues.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace Report {

class IBaseDevice;
class ICssStyle;
class INode;
class LayoutContext;

class IView : public ICssNode
{
public:
    // The layout flags.
    enum LayoutFlag : quint32 {
        MEASURE_MAX_WIDTH = 1,  // nothing wraps; the block records its maximum width
        UNLIMITED_HEIGHT = 2,   // content past the available height still fits
        MEASURE_MIN_WIDTH = 4,  // every inline item starts a line; texts take their longest word
        SHRINK_WIDTH = 8,       // an inline block with automatic width shrinks to its content
        OVERFLOW_HIDDEN = 16,   // what does not fit is cut and reported, not continued
        SCALED_PASS = 128,      // second pass of a block scaled down to fit
        NO_PAGE_BREAK = 256     // breaks, continuations and the available height are ignored
    };
    // The bit of the hints word: the content can wrap.
    static const quint32 HINT_CAN_WRAP = 1;

    static const QString PSEUDO_FIRST_VIEW;     // "first-view"
    static const QString PSEUDO_FOLLOWING_VIEW; // "following-view"
    static const QString PSEUDO_FIRST_CHILD;    // "first-child"

    ~IView() override = default;

    virtual void SetParent(IView *parent) = 0;
    virtual void AddPseudoClass(const QString &name) = 0;
    // Lands on the root of the view tree.
    virtual void SetString(const QString &name, const QString &text) = 0;
    virtual void SetLocalString(const QString &name, const QString &text) = 0;
    // Looked up towards the root; a name no view holds gives "{name}".
    virtual QString GetString(const QString &name) const = 0;
    virtual void ClearContent(const QString &name) = 0;
    // The node list is not owned.
    virtual void SetContent(const QString &name, const QList<INode *> *nodes) = 0;
    virtual const QList<INode *> *GetContent(const QString &name) const = 0;
    // The nodes this view lays out as its children; null for none.
    virtual const QList<INode *> *GetContent() const = 0;
    virtual void NotifyContentChange() = 0;
    virtual void ApplyContent(bool recursive) = 0;
    virtual const INode *GetDocNode() const = 0;

    virtual void Draw(IBaseDevice &device) const = 0;
    // A new view for the node under the given parent, with this view's
    // style sheet; not added to the parent's children.
    virtual IView *CreateView(const INode *node, IView *parent) const = 0;
    virtual const ICssStyle *GetStyle() const = 0;
    virtual bool IsVisible() const = 0;
    virtual quint16 GetColSpan() const = 0;
    virtual quint16 GetRowSpan() const = 0;
    virtual IView *Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                          quint32 flags) = 0;

    virtual CssBreak ColumnBreakAfter() const = 0;
    virtual CssBreak LineBreakAfter() const = 0;
    virtual CssBreak PageBreakAfter() const = 0;
    virtual CssBreak ColumnBreakBefore() const = 0;
    virtual CssBreak LineBreakBefore() const = 0;
    virtual CssBreak PageBreakBefore() const = 0;
    virtual void CollectAttributes(int id, QStringList &values) const = 0;
    virtual void UpdateStyle() const = 0;
    // The rectangle in which an absolutely positioned child is laid out.
    virtual QRectF GetAbsoluteRect(const IView *child) const = 0;

    // Distances from the top of the view's box, scaled.
    virtual float GetBaseline(const IBaseDevice &device) const = 0;
    virtual float GetLowerBaseline(const IBaseDevice &device) const = 0;
    // The stored size times the scaling: what the parent sees.
    virtual QSizeF GetSize() const = 0;
    virtual void SetSize(const QSizeF &size) = 0;
    virtual QSizeF GetContentSize() const = 0;
    virtual float GetMinWidth() const = 0;
    virtual float GetMaxWidth() const = 0;
    // A container takes the view over; leaves ignore it.
    virtual void AddChild(IView *child) = 0;
    virtual const QList<IView *> &GetChilds() = 0;
    // Takes the view out of the children without deleting it.
    virtual void RemoveChild(IView *child) = 0;

    virtual QPointF GetPos() const = 0;
    virtual void SetPos(const QPointF &pos) = 0;
    virtual float GetScaling() const = 0;
    virtual void SetScaling(float scaling) = 0;
    virtual void ShiftPos(float dx, float dy) = 0;
    virtual IView *GetParentView() const = 0;
};

} // namespace Report
