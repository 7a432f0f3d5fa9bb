// CssColor: a colour written as "#" with 3, 6, 9 or 12 hexadecimal digits,
// an SVG colour name or "transparent". Qt also reads "#AARRGGBB"; the style
// language does not, so such a text is not a valid colour.
#pragma once

#include "base/reportstyle/cssbasevalue.h"

#include <QColor>

namespace Report {

class CssColor : public CssBaseValue
{
public:
    static const QColor _TRANSPARENT; // transparent black, all channels 0

    CssColor() = default;
    explicit CssColor(const QString *text) { CssColor::Parse(text); }
    // Keeps the colour but is not valid: for building CSS text (HexValue).
    explicit CssColor(const QColor &value) : color(value) {}

    CssColor &Parse(const QString *text) override;

    const QColor &Value() const { return color; }
    // "#rrggbb", lower case.
    QString HexValue() const { return color.name(); }

private:
    QColor color = QColor(0, 0, 0, 0);
};

} // namespace Report
