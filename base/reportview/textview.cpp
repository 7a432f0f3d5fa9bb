/*
 * Lays out and draws the text of a node, one piece per view. Layout decides how many characters
 * from start belong to this view, keeps the count in length, and returns a follow-up view while
 * text is left, so a long text becomes a chain of views on one node that differ in start. Drawing
 * reads the start, length and ellipsis that Layout left behind, so Layout must run first. The
 * field variant formats the node's text and otherwise takes the same path.
 */
#include "base/reportview/textview.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportdom/inode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/csscolor.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/cssviewfont.h"
#include "base/reportview/layoutcontext.h"

#include <cmath>

namespace Report {

// Draw multiplies both factors by the height of the laid-out text, not by a font size.
const float TextView::UNDERLINE_EM_DISTANCE = 0.2f;
const float TextView::UNDERLINE_EM_WIDTH = 0.02f;

QString TextView::GetText() const
{
    return node ? node->GetText() : QString();
}

QString FieldView::GetText() const
{
    return node ? GetString(node->GetText()) : QString();
}

// A break may fall before a space, newline or slash, after a hyphen, and after a point or comma
// unless a digit follows, so "1,234.50" stays whole. Position 0 is refused, so a piece is never
// empty.
bool TextView::CanBreakBefore(const QString &text, int i) const
{
    if (i <= 0 || i >= text.length())
        return false;
    const QChar a = text.at(i - 1);
    const QChar b = text.at(i);
    if (b == QLatin1Char(' ') || b == QLatin1Char('\n') || b == QLatin1Char('\\') || b == QLatin1Char('/'))
        return true;
    if (a == QLatin1Char('-'))
        return true;
    if (a == QLatin1Char('.') || a == QLatin1Char(','))
        return !b.isDigit();
    return false;
}

// Takes the last break at or before n, the count of characters that fit. For "12/31/2026" and n =
// 4, positions 4 and 3 fail and 2, before the slash, is returned. If there is none, the first
// break after n is used, or the whole text, so an unbreakable word overflows instead of being
// split.
int TextView::WordBreak(const QString &text, int n) const
{
    const int L = text.length();
    if (L <= 1 || n >= L)
        return L;
    for (int i = n; i >= 1; --i) {
        if (CanBreakBefore(text, i))
            return i;
    }
    for (int i = n + 1; i <= L - 1; ++i) {
        if (CanBreakBefore(text, i))
            return i;
    }
    return L;
}

// Cached by style pointer: the request is read again only when GetStyle returns a different
// object, not when the same object changes in place.
const CssViewFont::Request &TextView::FontRequest() const
{
    const ICssStyle *style = GetStyle();
    if (style != requestStyle) {
        request = CssViewFont::Request::Read(style);
        requestStyle = style;
    }
    return request;
}

TextView *TextView::CreateFollowing(int startAt) const
{
    TextView *next = new TextView(node, styleSheet, parent);
    next->start = startAt;
    return next;
}

// The follow-up must be a FieldView too, because startAt counts characters of the formatted text,
// not of the node's raw text.
TextView *FieldView::CreateFollowing(int startAt) const
{
    FieldView *next = new FieldView(node, styleSheet, parent);
    next->start = startAt;
    return next;
}

IView *TextView::Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                        quint32 flags)
{
    size = QSizeF(0, 0);
    const ICssStyle *style = GetStyle();
    if (!style)
        return nullptr;
    const QString T = GetText();
    if (start >= T.length())
        return nullptr;
    length = 0;
    ellipsis = false;
    const CssViewFont viewFont(device, FontRequest());
    const IBaseFont *font = viewFont.GetDeviceFont();
    const CssBreak breakInside(style->GetAttribute(CssAttr::LINE_BREAK_INSIDE));
    const CssOverflow overflow(style->GetAttribute(CssAttr::OVERFLOW));
    const QString R = T.mid(start);
    const float aw = float(available.width());
    bool needsContinuation = false;

    // The order matters: hidden overflow wins over both measuring flags, and a style that forbids
    // breaks takes all the remaining text even when the minimum width is asked for.
    if ((flags & OVERFLOW_HIDDEN) || overflow.Hidden()) {
        length = device.GetTextExtend(font, R, aw);
        if (length < T.length()) {
            ellipsis = true;
            const CssAlign ellipsisSide(style->GetAttribute(CssAttr::TEXT_ELLIPSIS));
            if (ellipsisSide.Left())
                start = T.length() - length;
            context.AddMessage(LayoutMsg(LayoutMsg::TEXT_CUT, QString(), this, node ? node->GetDataRef() : -1));
        }
    } else if ((flags & MEASURE_MAX_WIDTH) || breakInside.Never()) {
        length = R.length();
    } else if (flags & MEASURE_MIN_WIDTH) {
        // The longest piece between single spaces, from the start.
        int longest = 0;
        int piece = 0;
        for (const QChar c : R) {
            if (c == QLatin1Char(' ')) {
                longest = qMax(longest, piece);
                piece = 0;
            } else {
                ++piece;
            }
        }
        // The last piece has no space after it, so it is compared here: "Net amount" gives 3 in
        // the loop and 6 now.
        length = qMax(longest, piece);
        if (length < T.length())
            hints |= HINT_CAN_WRAP;
    } else {
        int n = device.GetTextExtend(font, R, aw);
        // A text exactly as wide as its room (a column made as wide as its
        // widest text) fits: the device's count of fitting characters can
        // fall one short there by rounding, and "12/31/2026" would break
        // before its last slash.
        if (n < R.length() && float(device.GetTextMeasure(font, R).width()) <= aw)
            n = R.length();
        length = WordBreak(R, n);
        needsContinuation = start + length < T.length();
    }

    size = GetSize(device.GetTextMeasure(font, T.mid(start, length)));

    if (needsContinuation) {
        int i = start + length;
        // Spaces at the break are dropped, so the next view doesn't start indented; if only spaces
        // remain, no view is made.
        while (i < T.length() && T.at(i) == QLatin1Char(' '))
            ++i;
        if (i < T.length()) {
            TextView *next = CreateFollowing(i);
            next->AddPseudoClass(PSEUDO_FOLLOWING_VIEW);
            return next;
        }
    }
    context.IncrLayoutStep(1);
    return nullptr;
}

QString TextView::GetShownText() const
{
    const QString T = GetText();
    if (start >= T.length())
        return QString();
    QString S = (start + length > T.length()) ? T.mid(start) : T.mid(start, length);
    // The dots replace three characters instead of being added: "Quarterly" becomes "Quarte..."
    // or, on the left, "...rterly".
    if (ellipsis) {
        const ICssStyle *style = GetStyle();
        const CssAlign side(style ? style->GetAttribute(CssAttr::TEXT_ELLIPSIS) : nullptr);
        if (side.Left())
            S = QStringLiteral("...") + S.mid(qMin(3, S.length()));
        else
            S = S.left(qMax(0, S.length() - 3)) + QStringLiteral("...");
    }
    return S;
}

void TextView::Draw(IBaseDevice &device) const
{
    const ICssStyle *style = GetStyle();
    if (!style)
        return;
    const CssViewFont viewFont(device, FontRequest());
    const IBaseFont *font = viewFont.GetDeviceFont();
    const CssColor color(style->GetAttribute(CssAttr::COLOR));
    if (start >= GetText().length())
        return;
    const QString S = GetShownText();

    // The early returns come before this call, so the restore at the end always has its matching
    // start.
    BeginDraw(device);
    const QRectF content = GetContentRect();
    device.ConcatTransformation(1, 0, 0, 1, float(content.x()), float(content.y()));
    const float w = float(size.width());
    const float h = float(size.height());
    device.DrawText(S, QRectF(0, 0, w, h), font, color.Value());

    const CssTextDecoration decoration(style->GetAttribute(CssAttr::TEXT_DECORATION));
    if (decoration.IsUnderline() || decoration.IsDoubleUnderline() || decoration.IsDoubleStrongUnderline()) {
        const float y = device.GetTextBaseLine(font) + UNDERLINE_EM_DISTANCE * h;
        const float lw = qMax(1.0f, UNDERLINE_EM_WIDTH * h);
        device.DrawLine(color.Value(), lw, IBaseDevice::SOLID, QPointF(0, y), QPointF(w, y));
        if (decoration.IsDoubleUnderline()) {
            const float dy = std::floor(1.75f * lw);
            device.DrawLine(color.Value(), lw, IBaseDevice::SOLID, QPointF(0, y + dy), QPointF(w, y + dy));
        } else if (decoration.IsDoubleStrongUnderline()) {
            const float dy = std::floor(2.25f * lw);
            device.DrawLine(color.Value(), 1.75f * lw, IBaseDevice::SOLID, QPointF(0, y + dy), QPointF(w, y + dy));
        }
    }
    device.RestoreTrasformation();
}

float TextView::GetBaseline(const IBaseDevice &device) const
{
    const CssViewFont viewFont(device, FontRequest());
    // The content offset is added before scaling, so both parts are scaled alike.
    return (device.GetTextBaseLine(viewFont.GetDeviceFont()) + float(GetContentRect().y())) * scaling;
}

} // namespace Report
