/*
 * Turns an attribute's text into a whole string or a list of names; the old value is dropped
 * first, and a null or inherited text leaves the result empty.
 */
#include "base/reportstyle/cssstringvalue.h"

namespace Report {

CssStringValue &CssStringValue::Parse(const QString *text)
{
    value.clear();
    CssBaseValue::Reset();
    if (!text)
        return *this;
    CssBaseValue::Parse(text);
    if (!inherited)
        value = *text;
    return *this;
}

CssStringListValue &CssStringListValue::Parse(const QString *text)
{
    values.clear();
    CssBaseValue::Reset();
    if (!text)
        return *this;
    CssBaseValue::Parse(text);
    if (!inherited)
        values = text->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return *this;
}

} // namespace Report
