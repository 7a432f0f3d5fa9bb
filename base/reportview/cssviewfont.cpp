#include "base/reportview/cssviewfont.h"

#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/iview.h"

namespace Report {

CssViewFont::CssViewFont(const IBaseDevice &device, const IView *view)
{
    const ICssStyle *style = view ? view->GetStyle() : nullptr;
    if (!style)
        return;
    const float size = style->GetFontSize().Value();
    const QString *weight = style->GetAttribute(CssAttr::FONT_WEIGHT);
    const QString *slant = style->GetAttribute(CssAttr::FONT_STYLE);
    const bool bold = weight && weight->contains(QLatin1String("bold"));
    const bool italic = slant && slant->contains(QLatin1String("italic"));
    if (const QString *families = style->GetAttribute(CssAttr::FONT_FAMILY)) {
        // The parts one at a time: the first usually loads, and every text
        // asks for its font several times per layout and drawing.
        int from = 0;
        for (;;) {
            const int comma = families->indexOf(QLatin1Char(','), from);
            const QString family =
                from == 0 && comma < 0 ? *families : families->mid(from, comma < 0 ? -1 : comma - from);
            font = device.GetFont(family, size, bold, italic);
            if (font || comma < 0)
                break;
            from = comma + 1;
        }
        if (font)
            return;
    }
    font = device.GetFont(size, bold, italic);
}

} // namespace Report
