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
        for (const QString &family : families->split(QLatin1Char(','))) {
            font = device.GetFont(family, size, bold, italic);
            if (font)
                return;
        }
    }
    font = device.GetFont(size, bold, italic);
}

} // namespace Report
