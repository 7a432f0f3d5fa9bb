#include "base/reportview/boxview.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssbasevalue.h"
#include "base/reportstyle/cssborder.h"
#include "base/reportstyle/csscolor.h"
#include "base/reportstyle/cssstyle.h"

namespace Report {

float BoxView::Edge(quint32 flag, const CssLength &length, bool horizontal) const
{
    if (boxFlags & flag)
        return 0;
    return horizontal ? ComputeAbsoluteWidth(length).Value() : ComputeAbsoluteHeight(length).Value();
}

namespace {

// How many times its width a border side takes inside the box: what
// CssBorder draws there. A side whose style is absent, "none" or
// "hidden" draws nothing and takes no room, whatever width the style
// gives it; every node inherits the width "medium" with the style "none"
// from the default rules, and counting it would move every box's
// content, and every nested box's border, half a point per level away
// from the edge. The two-line styles fill a band of three ("double") or
// four ("double-strong") widths, which the content must not overlap.
// Other styles that draw nothing keep their width, as CSS would.
float BorderRoomFactor(const QString *styleText)
{
    if (!styleText || *styleText == CssBaseValue::STR_NONE || *styleText == CssBorder::STR_HIDDEN)
        return 0.0f;
    if (*styleText == CssBorder::STR_DOUBLE)
        return 3.0f;
    if (*styleText == CssBorder::STR_DOUBLE_STRONG)
        return 4.0f;
    return 1.0f;
}

} // namespace

// A view without style has no edges.
#define ZEL_BOX_EDGE(Name, Flag, Horizontal)                                                                  \
    float BoxView::GetCss##Name() const                                                                       \
    {                                                                                                         \
        const ICssStyle *style = GetStyle();                                                                  \
        return style ? Edge(Flag, style->Get##Name(), Horizontal) : 0.0f;                                     \
    }

ZEL_BOX_EDGE(MarginLeft, NO_MARGIN, true)
ZEL_BOX_EDGE(MarginTop, NO_MARGIN, false)
ZEL_BOX_EDGE(MarginRight, NO_MARGIN, true)
ZEL_BOX_EDGE(MarginBottom, NO_MARGIN, false)
ZEL_BOX_EDGE(PaddingLeft, NO_PADDING, true)
ZEL_BOX_EDGE(PaddingTop, NO_PADDING, false)
ZEL_BOX_EDGE(PaddingRight, NO_PADDING, true)
ZEL_BOX_EDGE(PaddingBottom, NO_PADDING, false)

#undef ZEL_BOX_EDGE

#define ZEL_BORDER_EDGE(Name, StyleAttr, Horizontal)                                                          \
    float BoxView::GetCss##Name() const                                                                       \
    {                                                                                                         \
        const ICssStyle *style = GetStyle();                                                                  \
        if (!style)                                                                                           \
            return 0.0f;                                                                                      \
        const float factor = BorderRoomFactor(style->GetAttribute(StyleAttr));                                \
        return factor == 0.0f ? 0.0f : factor * Edge(NO_BORDER, style->Get##Name(), Horizontal);              \
    }

ZEL_BORDER_EDGE(BorderWidthLeft, CssAttr::BORDER_LEFT_STYLE, true)
ZEL_BORDER_EDGE(BorderWidthTop, CssAttr::BORDER_TOP_STYLE, false)
ZEL_BORDER_EDGE(BorderWidthRight, CssAttr::BORDER_RIGHT_STYLE, true)
ZEL_BORDER_EDGE(BorderWidthBottom, CssAttr::BORDER_BOTTOM_STYLE, false)

#undef ZEL_BORDER_EDGE

QSizeF BoxView::GetSize(const QSizeF &c) const
{
    const qreal w = c.width() + GetCssMarginLeft() + GetCssBorderWidthLeft() + GetCssPaddingLeft()
        + GetCssPaddingRight() + GetCssBorderWidthRight() + GetCssMarginRight();
    const qreal h = c.height() + GetCssMarginTop() + GetCssBorderWidthTop() + GetCssPaddingTop()
        + GetCssPaddingBottom() + GetCssBorderWidthBottom() + GetCssMarginBottom();
    return QSizeF(w, h);
}

QRectF BoxView::GetBorderRect(const QSizeF &outer) const
{
    const qreal w = outer.width(), h = outer.height();
    const qreal ml = GetCssMarginLeft(), mr = GetCssMarginRight();
    const qreal mt = GetCssMarginTop(), mb = GetCssMarginBottom();
    QRectF r;
    if (ml + mr > w) {
        r.setX(0);
        r.setWidth(w);
    } else {
        r.setX(ml);
        r.setWidth(w - ml - mr);
    }
    if (mt + mb > h) {
        r.setY(0);
        r.setHeight(h);
    } else {
        r.setY(mt);
        r.setHeight(h - mt - mb);
    }
    return r;
}

QRectF BoxView::GetContentRect(const QSizeF &outer) const
{
    const qreal w = outer.width(), h = outer.height();
    const qreal left = GetCssMarginLeft() + GetCssBorderWidthLeft() + GetCssPaddingLeft();
    const qreal right = GetCssMarginRight() + GetCssBorderWidthRight() + GetCssPaddingRight();
    const qreal top = GetCssMarginTop() + GetCssBorderWidthTop() + GetCssPaddingTop();
    const qreal bottom = GetCssMarginBottom() + GetCssBorderWidthBottom() + GetCssPaddingBottom();
    QRectF r;
    if (left + right > w) {
        r.setX(0);
        r.setWidth(w);
    } else {
        r.setX(left);
        r.setWidth(w - left - right);
    }
    if (top + bottom > h) {
        r.setY(0);
        r.setHeight(h);
    } else {
        r.setY(top);
        r.setHeight(h - top - bottom);
    }
    return r;
}

QSizeF BoxView::GetContentSize() const
{
    return GetContentRect(size).size();
}

bool BoxView::DrawBorder(IBaseDevice &device) const
{
    const ICssStyle *style = GetStyle();
    if (!style)
        return false;
    const QRectF r = GetBorderRect();
    if (!(boxFlags & NO_BACKGROUND)) {
        const CssColor background(style->GetAttribute(CssAttr::BACKGROUND_COLOR));
        if (background.Value() != CssColor::_TRANSPARENT)
            device.DrawFill(background.Value(), r);
    }
    if (!(boxFlags & NO_BORDER)) {
        // Clockwise, so each side's lines fall inside the box.
        CssBorder(style, CssSide::LEFT).Draw(device, r.bottomLeft(), r.topLeft(), CssBorder::INSIDE);
        CssBorder(style, CssSide::TOP).Draw(device, r.topLeft(), r.topRight(), CssBorder::INSIDE);
        CssBorder(style, CssSide::RIGHT).Draw(device, r.topRight(), r.bottomRight(), CssBorder::INSIDE);
        CssBorder(style, CssSide::BOTTOM).Draw(device, r.bottomRight(), r.bottomLeft(), CssBorder::INSIDE);
    }
    return CssOverflow(style->GetAttribute(CssAttr::OVERFLOW)).Hidden();
}

void BoxView::BeginDraw(IBaseDevice &device) const
{
    DrawBookmarks(device);
    device.SaveTransformation();
    device.ConcatTransformation(scaling, 0, 0, scaling, float(pos.x()), float(pos.y()));
    DrawBorder(device);
}

} // namespace Report
