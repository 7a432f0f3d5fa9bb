/*
 * Reads length texts into a number and a unit, converting physical units to points at once.
 * Percentages and em stay relative until ToAbsolute is given a reference. The font size and border
 * width classes try their own keywords first and fall back to CssLength::Parse for the rest.
 */
#include "base/reportstyle/csslength.h"

namespace Report {

namespace {
// Points per millimetre: 72 points to the inch divided by 25.4.
const float MM_TO_PT = 2.8346457f;
const float CM_TO_PT = 28.346458f;
} // namespace

CssLength &CssLength::Parse(const QString *text)
{
    number = 0;
    unit = ABSOLUTE;
    valid = false;
    inherited = false;
    if (!text || text->isEmpty())
        return *this;
    CssBaseValue::Reset();
    if (*text == STR_INHERIT)
        inherited = true;
    // An inherited length is valid with number 0 and unit ABSOLUTE, so Absolute() is true for it
    // as well; test inherited first.
    valid = true;
    if (inherited)
        return *this;
    if (*text == STR_AUTO) {
        number = 0;
        unit = AUTO;
        valid = true;
        return *this;
    }
    // From here only a digit before the decimal point makes the length valid, so "-5" and "pt"
    // stay invalid.
    valid = false;
    const QChar *c = text->constData();
    const QChar *end = c + text->size();
    while (c < end && *c == QLatin1Char(' '))
        ++c;
    while (c < end && c->unicode() >= '0' && c->unicode() <= '9') {
        number = number * 10 + float(c->unicode() - '0');
        valid = true;
        ++c;
    }
    if (c < end && *c == QLatin1Char('.')) {
        ++c;
        // Each digit weighs a tenth of the one before: "12.25" is 12 + 0.2 + 0.05.
        float scale = 0.1f;
        while (c < end && c->unicode() >= '0' && c->unicode() <= '9') {
            number += scale * float(c->unicode() - '0');
            scale *= 0.1f;
            ++c;
        }
    }
    while (c < end && *c == QLatin1Char(' '))
        ++c;
    if (c == end)
        return *this;
    // Only the first letter of the unit counts, in lower case. "10mm" becomes about 28.35 points,
    // "50%" becomes 0.5 and "1.2em" keeps 1.2.
    switch (c->unicode()) {
    case '%':
        number /= 100;
        unit = PERCENTAGE;
        break;
    case 'c':
        number *= CM_TO_PT;
        break;
    case 'e':
        unit = RELATIVE_TO_FONT;
        break;
    case 'i':
        number *= 72;
        break;
    case 'm':
        number *= MM_TO_PT;
        break;
    default:
        break; // "pt", "px", "pc" and anything else: points
    }
    return *this;
}

void CssLength::ToAbsolute(const float &reference)
{
    // The unit turns absolute with the number, so a second call changes nothing. 0.5 from "50%"
    // with a reference of 12 gives 6.
    if (valid && (unit == PERCENTAGE || unit == RELATIVE_TO_FONT)) {
        number *= reference;
        unit = ABSOLUTE;
    }
}

CssFontSize &CssFontSize::Parse(const QString *text)
{
    number = 0;
    unit = ABSOLUTE;
    valid = false;
    inherited = false;
    if (!text)
        return *this;
    // Sizes in points, except the last two, which are factors for ToAbsolute: "larger" with a
    // reference of 10 gives 12.
    static const struct
    {
        const char *name;
        float size;
        int unit;
    } keywords[] = {
        {"xx-small", 5, ABSOLUTE}, {"x-small", 7, ABSOLUTE}, {"small", 9, ABSOLUTE},
        {"medium", 11, ABSOLUTE},  {"large", 13, ABSOLUTE},  {"x-large", 15, ABSOLUTE},
        {"xx-large", 17, ABSOLUTE}, {"smaller", 0.85f, RELATIVE_TO_FONT}, {"larger", 1.2f, RELATIVE_TO_FONT},
    };
    bool found = false;
    for (const auto &k : keywords) {
        if (*text == QLatin1String(k.name)) {
            number = k.size;
            unit = k.unit;
            valid = true;
            found = true;
            break;
        }
    }
    if (!found)
        CssLength::Parse(text);
    // An inherited size has number 0 and must be spared; "auto" and "0pt" also have 0 and become
    // invalid.
    if (!inherited && number <= 0)
        valid = false;
    return *this;
}

CssBorderWidth &CssBorderWidth::Parse(const QString *text)
{
    valid = false;
    inherited = false;
    if (!text)
        return *this;
    if (*text == QLatin1String("thin")) {
        number = 0.25f;
        valid = true;
    } else if (*text == QLatin1String("medium")) {
        number = 0.5f;
        valid = true;
    } else if (*text == QLatin1String("thick")) {
        number = 1.0f;
        valid = true;
    } else {
        // CssLength::Parse clears number and unit itself and also handles inherit and auto.
        CssLength::Parse(text);
    }
    return *this;
}

} // namespace Report
