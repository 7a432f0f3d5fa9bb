/*
 * Turns the keyword texts of the style language into small integer kinds, held by one value class
 * per property. A Parse call resets the base state, looks the text up through FindKeyword and, on
 * a hit, stores the kind and sets valid. A miss is where the classes differ: those built by the
 * macro hand the text on to CssBaseValue::Parse, while the written-out ones stop there. A null
 * text ends the call right after the reset. Each Parse returns the object itself.
 */
#include "base/reportstyle/csskeywordvalues.h"

#include <initializer_list>

namespace Report {

// The tables in the Parse methods repeat these texts as their own literals, so a constant and its
// table entry must be changed together or a text written from the constant is no longer
// recognised.
const QString CssDisplay::STR_BLOCK = QStringLiteral("block");
const QString CssDisplay::STR_INLINE = QStringLiteral("inline");
const QString CssTextDecoration::STR_UNDERLINE = QStringLiteral("underline");
const QString CssTextDecoration::STR_DOUBLE_UNDERLINE = QStringLiteral("double-underline");
const QString CssTextDecoration::STR_DOUBLE_STRONG_UNDERLINE = QStringLiteral("double-strong-underline");
const QString CssFontStyle::NORMAL = QStringLiteral("normal");
const QString CssFontStyle::ITALIC = QStringLiteral("italic");
const QString CssFontWeigth::NORMAL = QStringLiteral("normal");
const QString CssFontWeigth::BOLD = QStringLiteral("bold");
const QString CssAlign::STR_LEFT = QStringLiteral("left");
const QString CssAlign::STR_CENTER = QStringLiteral("center");
const QString CssAlign::STR_RIGHT = QStringLiteral("right");
const QString CssVAlign::STR_TOP = QStringLiteral("top");
const QString CssVAlign::STR_BOTTOM = QStringLiteral("bottom");
const QString CssVAlign::STR_MIDDLE = QStringLiteral("middle");
const QString CssVAlign::STR_BASELINE = QStringLiteral("baseline");
const QString CssVAlign::STR_LOWER_BASELINE = QStringLiteral("baseline-lower");
const QString CssOverflow::STR_HIDDEN = QStringLiteral("hidden");
const QString CssOverflow::STR_SHRINK = QStringLiteral("shrink");
const QString CssOverflow::STR_VISIBLE = QStringLiteral("visible");
const QString CssBreak::STR_ALWAYS = QStringLiteral("always");
// The word in the style text is "avoid", not "never"; CssBreak::Parse maps it to kind 2, which
// Never() tests.
const QString CssBreak::STR_NEVER = QStringLiteral("avoid");
const QString CssPosition::STR_STATIC = QStringLiteral("static");
const QString CssPosition::STR_ABSOLUTE = QStringLiteral("absolute");

namespace {

// One row of a lookup table. Kinds must be 0 or greater, because FindKeyword returns -1 for a miss
// and the callers test for >= 0.
struct Keyword
{
    // Compared as Latin-1, so keywords must stay within that character set.
    const char *text;
    int kind;
};

// The kind of a keyword of the list, or -1.
int FindKeyword(const QString &text, std::initializer_list<Keyword> keywords)
{
    // The whole text must be equal, case included: "Bold" or "bold " does not find "bold". The
    // first matching row wins.
    for (const Keyword &k : keywords) {
        if (text == QLatin1String(k.text))
            return k.kind;
    }
    return -1;
}

} // namespace

// The classes that fall back to the base rule: reset to the default kind;
// a keyword sets its kind, any other text is valid as the default.
#define ZEL_CSS_PARSE_LENIENT(Class, defaultKind, ...)                                                \
    Class &Class::Parse(const QString *text)                                                          \
    {                                                                                                 \
        kind = defaultKind;                                                                           \
        CssBaseValue::Reset();                                                                        \
        if (!text)                                                                                    \
            return *this;                                                                             \
        const int found = FindKeyword(*text, {__VA_ARGS__});                                          \
        if (found >= 0) {                                                                             \
            kind = found;                                                                             \
            valid = true;                                                                             \
        } else {                                                                                      \
            CssBaseValue::Parse(text);                                                                \
        }                                                                                             \
        return *this;                                                                                 \
    }

// The test for a hit is >= 0 because "none" is a real result of 0. For CssDisplay, "inline" gives
// kind 2 and valid; "table" finds nothing, so kind stays at BLOCK and the base Parse decides about
// validity. The names BLOCK, NONE and INLINE resolve inside the member function, so the rows can
// use the class's own enum.
ZEL_CSS_PARSE_LENIENT(CssDisplay, BLOCK, {"none", NONE}, {"block", BLOCK}, {"inline", INLINE})
ZEL_CSS_PARSE_LENIENT(CssTextDecoration, 0, {"none", 0}, {"underline", 1}, {"double-underline", 2},
                      {"double-strong-underline", 3})
ZEL_CSS_PARSE_LENIENT(CssOverflow, 0, {"hidden", 1}, {"shrink", 2}, {"visible", 3})
ZEL_CSS_PARSE_LENIENT(CssBreak, 0, {"auto", 0}, {"always", 1}, {"avoid", 2})
ZEL_CSS_PARSE_LENIENT(CssPosition, 0, {"static", 0}, {"absolute", 1})

// The strict classes: only a keyword is valid.
CssFontStyle &CssFontStyle::Parse(const QString *text)
{
    // Cleared before the null check, so an object that is parsed again does not keep the kind of
    // its earlier text.
    kind = 0;
    CssBaseValue::Reset();
    if (!text)
        return *this;
    const int found = FindKeyword(*text, {{"normal", 0}, {"italic", 1}});
    if (found >= 0) {
        // This branch alone sets valid; kind 0 by itself can mean "normal" or a text that was not
        // recognised.
        kind = found;
        valid = true;
    }
    return *this;
}

CssFontWeigth &CssFontWeigth::Parse(const QString *text)
{
    // Back to "normal" first; "bold" gives 1, while a numeric weight such as "700" is not in the
    // table and leaves 0 without setting valid.
    kind = 0;
    CssBaseValue::Reset();
    if (!text)
        return *this;
    const int found = FindKeyword(*text, {{"normal", 0}, {"bold", 1}});
    if (found >= 0) {
        kind = found;
        valid = true;
    }
    return *this;
}

CssAlign &CssAlign::Parse(const QString *text)
{
    // Only the base state is reset here, not kind. Left(), Right() and Center() also test valid,
    // but Kind() returns the stored number whatever valid says.
    CssBaseValue::Reset();
    if (!text)
        return *this;
    const int found = FindKeyword(*text, {{"left", 1}, {"right", 2}, {"center", 3}});
    if (found >= 0) {
        kind = found;
        valid = true;
    }
    return *this;
}

CssVAlign &CssVAlign::Parse(const QString *text)
{
    // As in CssAlign, kind survives a null or unknown text. Top() and the other tests here read
    // kind without valid, so after "middle" and then an unknown text Middle() is still true.
    CssBaseValue::Reset();
    if (!text)
        return *this;
    const int found = FindKeyword(
        *text, {{"top", 1}, {"bottom", 2}, {"middle", 3}, {"baseline", 4}, {"baseline-lower", 5}});
    if (found >= 0) {
        kind = found;
        valid = true;
    }
    return *this;
}

CssBorderStyle &CssBorderStyle::Parse(const QString *text)
{
    // SOLID is both the fallback and the value of the keyword "solid", so Kind() alone cannot tell
    // a miss from a real solid border; valid can.
    kind = SOLID;
    CssBaseValue::Reset();
    if (!text)
        return *this;
    const int found = FindKeyword(*text, {{"solid", SOLID},
                                          {"dashed", DASHED},
                                          {"dotted", DOTTED},
                                          {"double", DOUBLE},
                                          {"double-strong", DOUBLE_STRONG}});
    if (found >= 0) {
        kind = found;
        valid = true;
    }
    return *this;
}

} // namespace Report
