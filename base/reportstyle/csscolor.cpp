#include "base/reportstyle/csscolor.h"

namespace Report {

const QColor CssColor::_TRANSPARENT = QColor(0, 0, 0, 0);

CssColor &CssColor::Parse(const QString *text)
{
    color = QColor(0, 0, 0, 0);
    valid = false;
    inherited = false;
    if (!text)
        return *this;
    if (text->startsWith(QLatin1Char('#'))) {
        // Only 3, 6, 9 or 12 digits; Qt's "#AARRGGBB" is refused.
        const int digits = text->size() - 1;
        if (digits != 3 && digits != 6 && digits != 9 && digits != 12)
            return *this;
    }
    QColor parsed;
    parsed.setNamedColor(*text);
    if (parsed.isValid()) {
        color = parsed;
        valid = true;
    }
    return *this;
}

} // namespace Report
