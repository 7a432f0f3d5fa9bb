// The keyword values of the style language. CssDisplay, CssTextDecoration,
// CssOverflow, CssBreak and CssPosition read any other text by the base
// rule, as their default kind (a display of "table" is a valid block);
// CssFontStyle, CssFontWeigth, CssAlign, CssVAlign and CssBorderStyle accept
// only their keywords.
#pragma once

#include "base/reportstyle/cssbasevalue.h"

namespace Report {

class CssDisplay : public CssBaseValue
{
public:
    static const QString STR_BLOCK;  // "block"
    static const QString STR_INLINE; // "inline"
    enum Kind { NONE = 0, BLOCK = 1, INLINE = 2 };

    CssDisplay() = default;
    explicit CssDisplay(const QString *text) { CssDisplay::Parse(text); }
    CssDisplay &Parse(const QString *text) override;

    bool None() const { return kind == NONE; }
    bool Block() const { return kind == BLOCK; }
    bool Inline() const { return kind == INLINE; }
    int Kind() const { return kind; }

private:
    int kind = BLOCK;
};

class CssTextDecoration : public CssBaseValue
{
public:
    static const QString STR_UNDERLINE;               // "underline"
    static const QString STR_DOUBLE_UNDERLINE;        // "double-underline"
    static const QString STR_DOUBLE_STRONG_UNDERLINE; // "double-strong-underline"

    CssTextDecoration() = default;
    explicit CssTextDecoration(const QString *text) { CssTextDecoration::Parse(text); }
    CssTextDecoration &Parse(const QString *text) override;

    bool IsUnderline() const { return valid && kind == 1; }
    bool IsDoubleUnderline() const { return valid && kind == 2; }
    bool IsDoubleStrongUnderline() const { return valid && kind == 3; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

class CssFontStyle : public CssBaseValue
{
public:
    static const QString NORMAL; // "normal"
    static const QString ITALIC; // "italic"

    CssFontStyle() = default;
    explicit CssFontStyle(const QString *text) { CssFontStyle::Parse(text); }
    CssFontStyle &Parse(const QString *text) override;

    bool IsItalic() const { return valid && kind == 1; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

class CssFontWeigth : public CssBaseValue
{
public:
    static const QString NORMAL; // "normal"
    static const QString BOLD;   // "bold"

    CssFontWeigth() = default;
    explicit CssFontWeigth(const QString *text) { CssFontWeigth::Parse(text); }
    CssFontWeigth &Parse(const QString *text) override;

    bool IsBold() const { return valid && kind == 1; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

class CssAlign : public CssBaseValue
{
public:
    static const QString STR_LEFT;   // "left"
    static const QString STR_CENTER; // "center"
    static const QString STR_RIGHT;  // "right"

    CssAlign() = default;
    explicit CssAlign(const QString *text) { CssAlign::Parse(text); }
    // A text that is not a keyword leaves the earlier kind.
    CssAlign &Parse(const QString *text) override;

    bool Left() const { return valid && kind == 1; }
    bool Right() const { return valid && kind == 2; }
    bool Center() const { return valid && kind == 3; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

class CssVAlign : public CssBaseValue
{
public:
    static const QString STR_TOP;            // "top"
    static const QString STR_BOTTOM;         // "bottom"
    static const QString STR_MIDDLE;         // "middle"
    static const QString STR_BASELINE;       // "baseline"
    static const QString STR_LOWER_BASELINE; // "baseline-lower"

    CssVAlign() = default;
    explicit CssVAlign(const QString *text) { CssVAlign::Parse(text); }
    // A text that is not a keyword leaves the earlier kind.
    CssVAlign &Parse(const QString *text) override;

    bool Top() const { return kind == 1; }
    bool Bottom() const { return kind == 2; }
    bool Middle() const { return kind == 3; }
    bool Baseline() const { return kind == 4; }
    bool BaselineBottom() const { return kind == 5; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

class CssOverflow : public CssBaseValue
{
public:
    static const QString STR_HIDDEN;  // "hidden"
    static const QString STR_SHRINK;  // "shrink"
    static const QString STR_VISIBLE; // "visible"

    CssOverflow() = default;
    explicit CssOverflow(const QString *text) { CssOverflow::Parse(text); }
    CssOverflow &Parse(const QString *text) override;

    bool Auto() const { return !valid || kind == 0; }
    bool Hidden() const { return valid && kind == 1; }
    bool Scale() const { return valid && kind == 2; }
    bool Visible() const { return valid && kind == 3; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

class CssBreak : public CssBaseValue
{
public:
    static const QString STR_ALWAYS; // "always"
    static const QString STR_NEVER;  // "avoid"

    CssBreak() = default;
    explicit CssBreak(const QString *text) { CssBreak::Parse(text); }
    CssBreak &Parse(const QString *text) override;

    bool Auto() const { return !valid || kind == 0; }
    bool Always() const { return valid && kind == 1; }
    bool Never() const { return valid && kind == 2; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

class CssPosition : public CssBaseValue
{
public:
    static const QString STR_STATIC;   // "static"
    static const QString STR_ABSOLUTE; // "absolute"

    CssPosition() = default;
    explicit CssPosition(const QString *text) { CssPosition::Parse(text); }
    CssPosition &Parse(const QString *text) override;

    bool Static() const { return valid && kind == 0; }
    bool Absolute() const { return valid && kind == 1; }
    int Kind() const { return kind; }

private:
    int kind = 0;
};

// A border style: "solid", "dashed", "dotted", "double", "double-strong".
// "none" and "hidden" switch a border off and are not valid styles here.
class CssBorderStyle : public CssBaseValue
{
public:
    enum Kind { SOLID = 0, DASHED = 1, DOTTED = 2, DOUBLE = 3, DOUBLE_STRONG = 4 };

    CssBorderStyle() = default;
    explicit CssBorderStyle(const QString *text) { CssBorderStyle::Parse(text); }
    CssBorderStyle &Parse(const QString *text) override;

    int Kind() const { return kind; }

private:
    int kind = SOLID;
};

} // namespace Report
