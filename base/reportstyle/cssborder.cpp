/*
 * Resolves one border side from a style, ranks it against other borders and paints it as one or
 * two lines. Set copies what it needs into the fields, and everything after that works on those
 * fields alone. GetWeight decides which border Superpose keeps. GetWidth and Draw share the same
 * geometry for the double styles, so a change to one needs the same change in the other.
 */
#include "base/reportstyle/cssborder.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/csscolor.h"
#include "base/reportstyle/cssstyle.h"

namespace Report {

const QString CssBorder::STR_HIDDEN = QStringLiteral("hidden");
const QString CssBorder::STR_SOLID = QStringLiteral("solid");
const QString CssBorder::STR_DASHED = QStringLiteral("dashed");
const QString CssBorder::STR_DOTTED = QStringLiteral("dotted");
const QString CssBorder::STR_DOUBLE = QStringLiteral("double");
const QString CssBorder::STR_DOUBLE_STRONG = QStringLiteral("double-strong");

namespace {

int Sign(qreal value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

} // namespace

// Starts from an empty border, so nothing of an earlier side survives. A null style, an unknown
// side or a missing style text leaves it without a style, with weight 0 and width 0.
void CssBorder::Set(const ICssStyle *style, int side)
{
    *this = CssBorder();
    if (!style)
        return;
    int styleId, colorId;
    const CssBorderWidth *sideWidth;
    switch (side) {
    case CssSide::LEFT:
        styleId = CssAttr::BORDER_LEFT_STYLE;
        colorId = CssAttr::BORDER_LEFT_COLOR;
        sideWidth = &style->GetBorderWidthLeft();
        break;
    case CssSide::TOP:
        styleId = CssAttr::BORDER_TOP_STYLE;
        colorId = CssAttr::BORDER_TOP_COLOR;
        sideWidth = &style->GetBorderWidthTop();
        break;
    case CssSide::RIGHT:
        styleId = CssAttr::BORDER_RIGHT_STYLE;
        colorId = CssAttr::BORDER_RIGHT_COLOR;
        sideWidth = &style->GetBorderWidthRight();
        break;
    case CssSide::BOTTOM:
        styleId = CssAttr::BORDER_BOTTOM_STYLE;
        colorId = CssAttr::BORDER_BOTTOM_COLOR;
        sideWidth = &style->GetBorderWidthBottom();
        break;
    default:
        return;
    }
    const QString *text = style->GetAttribute(styleId);
    if (!text)
        return;
    hasStyle = true;
    styleText = *text;
    // "hidden" still weighs; "none" and "hidden" keep width 0.
    if (styleText == CssBaseValue::STR_NONE || styleText == STR_HIDDEN)
        return;
    width = sideWidth->Value();
    // Without a readable colour the border stays transparent: Draw paints nothing, yet GetWidth
    // still reports its thickness.
    const CssColor sideColor(style->GetAttribute(colorId));
    if (sideColor.Valid() && sideColor.Value().isValid())
        color = sideColor.Value();
}

bool CssBorder::IsOff() const
{
    return !hasStyle || styleText == CssBaseValue::STR_NONE || styleText == STR_HIDDEN;
}

int CssBorder::GetWeight() const
{
    if (!hasStyle || styleText == CssBaseValue::STR_NONE)
        return 0;
    if (styleText == STR_HIDDEN)
        return 1000000;
    int rank = 0;
    if (styleText == STR_DOTTED)
        rank = 1;
    else if (styleText == STR_DASHED)
        rank = 2;
    else if (styleText == STR_SOLID)
        rank = 3;
    else if (styleText == STR_DOUBLE)
        rank = 4;
    else if (styleText == STR_DOUBLE_STRONG)
        rank = 5;
    // Width counts before style: a dotted border of 1.5 points weighs 1 + 1500 = 1501 and beats a
    // solid one of 1 point with 3 + 1000 = 1003. The style decides only between nearly equal
    // widths. An unknown style has rank 0.
    return rank + int(width * 1000.0f);
}

int CssBorder::CmpWeigth(const CssBorder &other) const
{
    const int mine = GetWeight();
    const int theirs = other.GetWeight();
    return mine > theirs ? 1 : (mine < theirs ? -1 : 0);
}

float CssBorder::GetWidth() const
{
    if (IsOff() || width == 0)
        return 0;
    if (styleText == STR_SOLID || styleText == STR_DASHED || styleText == STR_DOTTED)
        return width;
    // Line, gap and line, each as thick as the width: 1 point takes up 3.
    if (styleText == STR_DOUBLE)
        return 3 * width;
    // A line of twice the width, a gap and a line of single width: 2 + 1 + 1 = 4.
    if (styleText == STR_DOUBLE_STRONG)
        return 4 * width;
    return 0;
}

bool CssBorder::Visible() const
{
    return !IsOff() && width != 0 && color != CssColor::_TRANSPARENT;
}

CssBorder &CssBorder::Superpose(const CssBorder &other)
{
    if (GetWeight() < other.GetWeight())
        *this = other;
    return *this;
}

CssBorder CssBorder::SuperposeBy(const CssBorder &other) const
{
    CssBorder copy(*this);
    return copy.Superpose(other);
}

void CssBorder::Draw(IBaseDevice &device, const QPointF &from, const QPointF &to, int alignement) const
{
    if (!hasStyle || styleText == CssBaseValue::STR_NONE || width == 0 || color == CssColor::_TRANSPARENT)
        return;
    int lineStyle;
    bool twoLines = false;
    bool strong = false;
    if (styleText == STR_SOLID) {
        lineStyle = IBaseDevice::SOLID;
    } else if (styleText == STR_DASHED) {
        lineStyle = IBaseDevice::DASHED;
    } else if (styleText == STR_DOTTED) {
        lineStyle = IBaseDevice::DOTTED;
    } else if (styleText == STR_DOUBLE) {
        lineStyle = IBaseDevice::SOLID;
        twoLines = true;
    } else if (styleText == STR_DOUBLE_STRONG) {
        lineStyle = IBaseDevice::SOLID;
        twoLines = true;
        strong = true;
    } else {
        return; // "hidden" and unknown styles draw nothing
    }
    const float w = width;
    const float total = GetWidth();
    // A step of one unit to the right of the direction of travel, with y growing downwards: left
    // to right gives (0, 1), top to bottom gives (-1, 0). It has length 1 only for horizontal and
    // vertical segments.
    const QPointF normal(Sign(from.y() - to.y()), Sign(to.x() - from.x()));

    // INSIDE moves the line inwards by half its own thickness: 0.5w, or w for the 2w line of
    // "double-strong".
    float first;
    if (alignement == OUTSIDE)
        first = -total;
    else if (alignement == CENTERED)
        first = twoLines ? -0.5f * total : 0.0f;
    else
        first = strong ? w : 0.5f * w;

    QPointF a = from + normal * first;
    QPointF b = to + normal * first;
    device.DrawLine(color, strong ? 2 * w : w, lineStyle, a, b);
    if (!twoLines)
        return;
    // Distance between the middles of the two lines, half of each plus the gap w: 0.5w + w + 0.5w
    // = 2w, or w + w + 0.5w = 2.5w for "double-strong". It is added to points that are already
    // shifted by first.
    const float second = strong ? 2.5f * w : 2.0f * w;
    a += normal * second;
    b += normal * second;
    device.DrawLine(color, w, IBaseDevice::SOLID, a, b);
}

} // namespace Report
