/*
 * Getting a font takes two steps: Read turns a style into a plain request, and Load asks the
 * device for a font that meets it. Both constructors end in Load, so a request kept from an
 * earlier Read gives the same lookup as reading the view's style afresh.
 */
#include "base/reportview/cssviewfont.h"

#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/iview.h"

namespace Report {

CssViewFont::Request CssViewFont::Request::Read(const ICssStyle *style)
{
    // A fresh request has none set, so a view without a style makes Load return before it asks the
    // device.
    Request request;
    if (!style)
        return request;
    request.none = false;
    request.size = style->GetFontSize().Value();
    const QString *weight = style->GetAttribute(CssAttr::FONT_WEIGHT);
    const QString *slant = style->GetAttribute(CssAttr::FONT_STYLE);
    request.bold = weight && weight->contains(QLatin1String("bold"));
    request.italic = slant && slant->contains(QLatin1String("italic"));
    if (const QString *families = style->GetAttribute(CssAttr::FONT_FAMILY)) {
        request.hasFamilies = true;
        // The same few family lists come back for every text of a report:
        // the last one split is shared instead of split again.
        thread_local QString lastFamilies;
        thread_local QStringList lastSplit;
        // A null QString compares equal to an empty one, so without the isNull test an empty
        // family text on a thread's first call would skip the split.
        if (lastFamilies.isNull() || *families != lastFamilies) {
            lastFamilies = *families;
            lastSplit = families->split(QLatin1Char(','));
        }
        request.families = lastSplit;
    }
    return request;
}

CssViewFont::CssViewFont(const IBaseDevice &device, const IView *view)
{
    Load(device, Request::Read(view ? view->GetStyle() : nullptr));
}

CssViewFont::CssViewFont(const IBaseDevice &device, const Request &request)
{
    Load(device, request);
}

void CssViewFont::Load(const IBaseDevice &device, const Request &request)
{
    if (request.none)
        return;
    if (request.hasFamilies) {
        for (const QString &family : request.families) {
            font = device.GetFont(family, request.size, request.bold, request.italic);
            if (font)
                return;
        }
    }
    // Reached when no family was named or the device returned null for each of them.
    font = device.GetFont(request.size, request.bold, request.italic);
}

} // namespace Report
