// BoxView: the box model of a view: margins, borders and paddings around
// the content, and a background. The stored size of a box view is its
// outer size, margins included. When the edges of one direction together
// exceed the size they are dropped for that rectangle (the margins for the
// border rectangle, all edges for the content rectangle), so a narrow box
// never gets a negative width. A border side takes the room its drawing
// fills: none when its style is absent, "none" or "hidden", whatever its
// width; three widths for "double" and four for "double-strong". Box
// flags switch parts of the box off (table cells and rows use them).
#pragma once

#include "base/reportview/abstractview.h"

namespace Report {

class BoxView : public AbstractView
{
public:
    enum BoxFlag : quint32 {
        NO_MARGIN = 1,     // the four margins are 0
        NO_BORDER = 2,     // the border widths are 0 and no border is drawn
        NO_PADDING = 4,    // the four paddings are 0
        NO_BACKGROUND = 8  // no background is filled
    };

    using AbstractView::AbstractView;
    ~BoxView() override = default;

    QSizeF GetSize() const override { return AbstractView::GetSize(); }
    QSizeF GetContentSize() const override;
    QSizeF GetSize(const QSizeF &contentSize) const override;

    // Fills the background and draws the four borders inside the border
    // rectangle; returns whether "overflow" is "hidden".
    virtual bool DrawBorder(IBaseDevice &device) const;
    virtual QRectF GetBorderRect() const { return GetBorderRect(size); }
    virtual QRectF GetBorderRect(const QSizeF &outer) const;
    virtual QRectF GetContentRect() const { return GetContentRect(size); }
    virtual QRectF GetContentRect(const QSizeF &outer) const;
    virtual float GetCssMarginLeft() const;
    virtual float GetCssMarginTop() const;
    virtual float GetCssMarginRight() const;
    virtual float GetCssMarginBottom() const;
    virtual float GetCssBorderWidthLeft() const;
    virtual float GetCssBorderWidthTop() const;
    virtual float GetCssBorderWidthRight() const;
    virtual float GetCssBorderWidthBottom() const;
    virtual float GetCssPaddingLeft() const;
    virtual float GetCssPaddingTop() const;
    virtual float GetCssPaddingRight() const;
    virtual float GetCssPaddingBottom() const;

    quint32 GetBoxFlags() const { return boxFlags; }
    void SetBoxFlags(quint32 flags) { boxFlags = flags; }

protected:
    // Draws the protocol's common start: bookmarks, save, the view's own
    // transformation and its border.
    void BeginDraw(IBaseDevice &device) const;

private:
    float Edge(quint32 flag, const CssLength &length, bool horizontal) const;

    quint32 boxFlags = 0;
};

} // namespace Report
