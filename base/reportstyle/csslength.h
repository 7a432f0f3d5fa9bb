// CssLength: a length in points, a percentage (kept as a fraction), a size
// relative to the font (em) or auto. Units: none, "pt" and "px" are points,
// "m..." millimetres, "c..." centimetres, "i..." inches, "e..." em, "%";
// there is no sign, and a digit must stand before the decimal point.
// CssFontSize adds the size keywords; CssBorderWidth "thin", "medium" and
// "thick".
#pragma once

#include "base/reportstyle/cssbasevalue.h"

namespace Report {

class CssLength : public CssBaseValue
{
public:
    enum Unit { ABSOLUTE = 0, PERCENTAGE = 1, RELATIVE_TO_FONT = 2, AUTO = 3 };

    CssLength() = default;
    explicit CssLength(const QString *text) { CssLength::Parse(text); }
    explicit CssLength(const QString &text) { CssLength::Parse(&text); }

    CssLength &Parse(const QString *text) override;

    virtual bool Absolute() const { return valid && unit == ABSOLUTE; }
    virtual bool Auto() const { return valid && unit == AUTO; }
    virtual bool Percentage() const { return valid && unit == PERCENTAGE; }
    virtual bool RelativeToFont() const { return valid && unit == RELATIVE_TO_FONT; }
    // A valid percentage or em length becomes absolute relative to the
    // reference; other lengths stay as they are.
    virtual void ToAbsolute(const float &reference);
    virtual float Value() const { return number; }

    int GetUnit() const { return unit; }

protected:
    float number = 0;
    int unit = ABSOLUTE;
};

class CssFontSize : public CssLength
{
public:
    CssFontSize() = default;
    explicit CssFontSize(const QString *text) { CssFontSize::Parse(text); }

    // "xx-small" 5 to "xx-large" 17 points, "smaller" 0.85 and "larger"
    // 1.2 em, otherwise a length; a size of 0 or less is not valid.
    CssFontSize &Parse(const QString *text) override;
    // True for percentages and em, valid or not.
    bool RelativeToFont() const override { return unit == PERCENTAGE || unit == RELATIVE_TO_FONT; }
};

class CssBorderWidth : public CssLength
{
public:
    CssBorderWidth() = default;
    explicit CssBorderWidth(const QString *text) { CssBorderWidth::Parse(text); }

    CssBorderWidth &Parse(const QString *text) override;
};

} // namespace Report
