/*
 * Sets the two flags of the base value class from a text.
 */
#include "base/reportstyle/cssbasevalue.h"

namespace Report {

const QString CssBaseValue::STR_AUTO = QStringLiteral("auto");
const QString CssBaseValue::STR_INHERIT = QStringLiteral("inherit");
const QString CssBaseValue::STR_NONE = QStringLiteral("none");

CssBaseValue &CssBaseValue::Parse(const QString *text)
{
    // The qualified call bypasses virtual dispatch, so a Reset overridden in a derived class does
    // not run here.
    CssBaseValue::Reset();
    if (!text)
        return *this;
    valid = true;
    inherited = (*text == STR_INHERIT);
    return *this;
}

void CssBaseValue::Reset()
{
    valid = false;
    inherited = false;
}

} // namespace Report
