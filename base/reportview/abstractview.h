// AbstractView: what every view shares: its node and style sheet, its own
// pseudo-classes and parent, the lazily fetched computed style, named
// strings (field values such as the page number, kept at the root), named
// content slots ("move-to", "copy-to", "content", "clear-content"),
// geometry and scaling, break queries, absolute positioning, bookmarks and
// the view factory. A view never owns its node or its style sheet.
#pragma once

#include "base/reportdom/nodearena.h"
#include "base/reportview/iview.h"

#include <QMap>
#include <QStringList>

namespace Report {

class CssLength;
class ICssStyleSheet;

class AbstractView : public IView
{
public:
    AbstractView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent);
    ~AbstractView() override = default;

    AbstractView(const AbstractView &) = delete;
    AbstractView &operator=(const AbstractView &) = delete;

    // Inside an open NodeArena scope, from the run's arena.
    static void *operator new(std::size_t size) { return NodeArena::Allocate(size); }
    static void operator delete(void *pointer) noexcept { NodeArena::Deallocate(pointer); }

    // ICssNode
    const QString &GetTag() const override;
    QString GetId() const override;
    const QStringList &GetClasses() const override;
    const QStringList &GetPseudoClasses() const override { return pseudoClasses; }
    const ICssNode *GetParent() const override { return parent; }

    void SetParent(IView *parent) override;
    void AddPseudoClass(const QString &name) override;
    void SetString(const QString &name, const QString &text) override;
    void SetLocalString(const QString &name, const QString &text) override;
    QString GetString(const QString &name) const override;
    void ClearContent(const QString &name) override;
    void SetContent(const QString &name, const QList<INode *> *nodes) override;
    const QList<INode *> *GetContent(const QString &name) const override;
    const QList<INode *> *GetContent() const override;
    void NotifyContentChange() override { contentChanged = true; }
    void ApplyContent(bool recursive) override;
    const INode *GetDocNode() const override { return node; }

    IView *CreateView(const INode *node, IView *parent) const override;
    const ICssStyle *GetStyle() const override;
    bool IsVisible() const override;
    quint16 GetColSpan() const override;
    quint16 GetRowSpan() const override;

    CssBreak ColumnBreakAfter() const override;
    CssBreak LineBreakAfter() const override;
    CssBreak PageBreakAfter() const override;
    CssBreak ColumnBreakBefore() const override;
    CssBreak LineBreakBefore() const override;
    CssBreak PageBreakBefore() const override;
    void CollectAttributes(int id, QStringList &values) const override;
    void UpdateStyle() const override;
    QRectF GetAbsoluteRect(const IView *child) const override;

    QSizeF GetSize() const override;
    void SetSize(const QSizeF &newSize) override { size = newSize; }
    QSizeF GetContentSize() const override { return size; }
    float GetMinWidth() const override { return minWidth; }
    float GetMaxWidth() const override { return maxWidth; }

    QPointF GetPos() const override { return pos; }
    void SetPos(const QPointF &newPos) override { pos = newPos; }
    float GetScaling() const override { return scaling; }
    void SetScaling(float newScaling) override { scaling = newScaling; }
    void ShiftPos(float dx, float dy) override;
    IView *GetParentView() const override { return parent; }

    virtual void DrawBookmarks(IBaseDevice &device) const;
    // The stored size; box views add their edges to the content size.
    virtual QSizeF GetSize(const QSizeF &contentSize) const;
    virtual void ClearContentBuffer() { contentBuffer.clear(); }
    // Hands every slot to the parent, by ascending name, and empties the
    // buffer: a slot moves one level up each time an enclosing view ends.
    virtual void FlushContentBuffer();

    // Em lengths take this view's font size, percentages the parent's
    // content width (heights: the parent's absolute height when it has one).
    CssLength ComputeAbsoluteWidth(const CssLength &length) const;
    CssLength ComputeAbsoluteHeight(const CssLength &length) const;
    // The attribute of the other view's style, resolved for this view.
    CssLength ComputeAbsoluteWidth(const IView *view, int attrId) const;
    CssLength ComputeAbsoluteHeight(const IView *view, int attrId) const;

    const ICssStyleSheet *GetStyleSheet() const { return styleSheet; }
    bool IsContentChanged() const { return contentChanged; }

protected:
    CssBreak ReadBreak(int attrId) const;

    const INode *node;
    const ICssStyleSheet *styleSheet;
    QStringList pseudoClasses;
    IView *parent;
    QSizeF size;
    float minWidth = -1;
    float maxWidth = -1;
    QPointF pos;
    float scaling = 1;
    QMap<QString, QString> localStrings;
    QMap<QString, const QList<INode *> *> contentBuffer;
    bool contentChanged = false;
    mutable const ICssStyle *computedStyle = nullptr;
    mutable bool styleDirty = true;
};

} // namespace Report
