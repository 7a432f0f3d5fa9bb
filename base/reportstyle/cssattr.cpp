/*
 * Links attribute ids with their CSS names in both directions and turns shorthand values into
 * single attributes. One table of pointers, indexed by id, serves both lookups: GetAttributeName
 * indexes it, GetAttributeId searches it. GetSingleAttributes cuts margin and padding values at
 * spaces and assigns the words by position, while border words are assigned by what each one reads
 * as. BORDER goes through the same function again for each of its sides. The
 * BuildShorthandAttributeMM overloads work the other way and write a text that the margin and
 * padding cases can split again. Nothing here changes shared state.
 */
#include "base/reportstyle/cssattr.h"

#include "base/reportstyle/csscolor.h"
#include "base/reportstyle/csskeywordvalues.h"
#include "base/reportstyle/csslength.h"

#include <QStringList>

namespace Report {

// Left without a text on purpose: GetAttributeName returns a reference to this string for ids it
// does not know, so callers can test the result with isEmpty().
const QString CssAttr::unknow;
const QString CssAttr::font = QStringLiteral("font");
const QString CssAttr::font_family = QStringLiteral("font-family");
const QString CssAttr::font_size = QStringLiteral("font-size");
const QString CssAttr::font_style = QStringLiteral("font-style");
const QString CssAttr::font_weight = QStringLiteral("font-weight");
const QString CssAttr::margin = QStringLiteral("margin");
const QString CssAttr::margin_top = QStringLiteral("margin-top");
const QString CssAttr::margin_bottom = QStringLiteral("margin-bottom");
const QString CssAttr::margin_left = QStringLiteral("margin-left");
const QString CssAttr::margin_right = QStringLiteral("margin-right");
const QString CssAttr::padding = QStringLiteral("padding");
const QString CssAttr::padding_top = QStringLiteral("padding-top");
const QString CssAttr::padding_bottom = QStringLiteral("padding-bottom");
const QString CssAttr::padding_left = QStringLiteral("padding-left");
const QString CssAttr::padding_right = QStringLiteral("padding-right");
const QString CssAttr::hanging_ident = QStringLiteral("hanging-ident");
const QString CssAttr::text_align = QStringLiteral("text-align");
const QString CssAttr::text_decoration = QStringLiteral("text-decoration");
const QString CssAttr::text_ellipsis = QStringLiteral("text-ellipsis");
const QString CssAttr::vertical_align = QStringLiteral("vertical-align");
const QString CssAttr::color = QStringLiteral("color");
const QString CssAttr::background_color = QStringLiteral("background-color");
const QString CssAttr::border = QStringLiteral("border");
const QString CssAttr::border_top = QStringLiteral("border-top");
const QString CssAttr::border_top_style = QStringLiteral("border-top-style");
const QString CssAttr::border_top_color = QStringLiteral("border-top-color");
const QString CssAttr::border_top_width = QStringLiteral("border-top-width");
const QString CssAttr::border_bottom = QStringLiteral("border-bottom");
const QString CssAttr::border_bottom_style = QStringLiteral("border-bottom-style");
const QString CssAttr::border_bottom_color = QStringLiteral("border-bottom-color");
const QString CssAttr::border_bottom_width = QStringLiteral("border-bottom-width");
const QString CssAttr::border_left = QStringLiteral("border-left");
const QString CssAttr::border_left_style = QStringLiteral("border-left-style");
const QString CssAttr::border_left_color = QStringLiteral("border-left-color");
const QString CssAttr::border_left_width = QStringLiteral("border-left-width");
const QString CssAttr::border_right = QStringLiteral("border-right");
const QString CssAttr::border_right_style = QStringLiteral("border-right-style");
const QString CssAttr::border_right_color = QStringLiteral("border-right-color");
const QString CssAttr::border_right_width = QStringLiteral("border-right-width");
const QString CssAttr::display = QStringLiteral("display");
const QString CssAttr::overflow = QStringLiteral("overflow");
const QString CssAttr::overflow_shrink_max = QStringLiteral("overflow-shrink-max");
// The member cannot be called "float", which is a C++ keyword, so only the text carries the CSS
// name.
const QString CssAttr::posfloat = QStringLiteral("float");
const QString CssAttr::width = QStringLiteral("width");
const QString CssAttr::max_width = QStringLiteral("max-width");
const QString CssAttr::min_width = QStringLiteral("min-width");
const QString CssAttr::flexible_width = QStringLiteral("flexible-width");
const QString CssAttr::width_sym = QStringLiteral("width-sym");
const QString CssAttr::layout_sym = QStringLiteral("layout-sym");
const QString CssAttr::height = QStringLiteral("height");
const QString CssAttr::page_break_after = QStringLiteral("page-break-after");
const QString CssAttr::column_break_after = QStringLiteral("column-break-after");
const QString CssAttr::line_break_after = QStringLiteral("line-break-after");
const QString CssAttr::page_break_before = QStringLiteral("page-break-before");
const QString CssAttr::column_break_before = QStringLiteral("column-break-before");
const QString CssAttr::line_break_before = QStringLiteral("line-break-before");
const QString CssAttr::page_break_inside = QStringLiteral("page-break-inside");
const QString CssAttr::line_break_inside = QStringLiteral("line-break-inside");
// The text is "size", not "page-size": GetAttributeId("size") gives 59 and
// GetAttributeId("page-size") gives 0.
const QString CssAttr::page_size = QStringLiteral("size");
const QString CssAttr::content = QStringLiteral("content");
const QString CssAttr::move_to = QStringLiteral("move-to");
const QString CssAttr::copy_to = QStringLiteral("copy-to");
const QString CssAttr::clear_content = QStringLiteral("clear-content");
const QString CssAttr::page_classes = QStringLiteral("page-classes");
const QString CssAttr::counter_reset = QStringLiteral("counter-reset");
const QString CssAttr::position = QStringLiteral("position");
const QString CssAttr::left = QStringLiteral("left");
const QString CssAttr::top = QStringLiteral("top");
const QString CssAttr::right = QStringLiteral("right");
const QString CssAttr::bottom = QStringLiteral("bottom");
const QString CssAttr::orphans = QStringLiteral("orphans");

namespace {

// Built on first use, so it never depends on the order in which the static
// texts of other files are made.
const QString *const *NameTable()
{
    // The position in this list is the id, so the order must follow CssAttr::Id exactly; two
    // swapped rows would silently swap two attributes. One row too many does not compile, but one
    // too few leaves a null pointer at the end, which both lookups would dereference. Addresses
    // are stored instead of copies, so GetAttributeName can hand out a reference to the static
    // text itself.
    static const QString *const table[CssAttr::LAST + 1] = {
        &CssAttr::unknow,
        &CssAttr::font,
        &CssAttr::font_family,
        &CssAttr::font_size,
        &CssAttr::font_style,
        &CssAttr::font_weight,
        &CssAttr::margin,
        &CssAttr::margin_top,
        &CssAttr::margin_bottom,
        &CssAttr::margin_left,
        &CssAttr::margin_right,
        &CssAttr::padding,
        &CssAttr::padding_top,
        &CssAttr::padding_bottom,
        &CssAttr::padding_left,
        &CssAttr::padding_right,
        &CssAttr::hanging_ident,
        &CssAttr::text_align,
        &CssAttr::text_decoration,
        &CssAttr::text_ellipsis,
        &CssAttr::vertical_align,
        &CssAttr::color,
        &CssAttr::background_color,
        &CssAttr::border,
        &CssAttr::border_top,
        &CssAttr::border_top_style,
        &CssAttr::border_top_color,
        &CssAttr::border_top_width,
        &CssAttr::border_bottom,
        &CssAttr::border_bottom_style,
        &CssAttr::border_bottom_color,
        &CssAttr::border_bottom_width,
        &CssAttr::border_left,
        &CssAttr::border_left_style,
        &CssAttr::border_left_color,
        &CssAttr::border_left_width,
        &CssAttr::border_right,
        &CssAttr::border_right_style,
        &CssAttr::border_right_color,
        &CssAttr::border_right_width,
        &CssAttr::display,
        &CssAttr::overflow,
        &CssAttr::overflow_shrink_max,
        &CssAttr::posfloat,
        &CssAttr::width,
        &CssAttr::max_width,
        &CssAttr::min_width,
        &CssAttr::flexible_width,
        &CssAttr::width_sym,
        &CssAttr::layout_sym,
        &CssAttr::height,
        &CssAttr::page_break_after,
        &CssAttr::column_break_after,
        &CssAttr::line_break_after,
        &CssAttr::page_break_before,
        &CssAttr::column_break_before,
        &CssAttr::line_break_before,
        &CssAttr::page_break_inside,
        &CssAttr::line_break_inside,
        &CssAttr::page_size,
        &CssAttr::content,
        &CssAttr::move_to,
        &CssAttr::copy_to,
        &CssAttr::clear_content,
        &CssAttr::page_classes,
        &CssAttr::counter_reset,
        &CssAttr::position,
        &CssAttr::left,
        &CssAttr::top,
        &CssAttr::right,
        &CssAttr::bottom,
        &CssAttr::orphans
    };
    return table;
}

// Runs of spaces count as one separator, and an empty or blank text gives an empty list. Only the
// space character separates: a tab stays inside its word.
QStringList SplitAtSpaces(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Sorts the words of one border side by kind, so they may come in any order, and the output keeps
// the order of the words. A word that none of the three classes accepts is dropped without notice.
// A kind that is not mentioned adds no entry, so nothing here resets it, and a kind given twice
// adds two entries.
void AddBorderSide(QList<CssAttribute> &out, int colorId, int styleId, int widthId, const QString &value)
{
    for (const QString &token : SplitAtSpaces(value)) {
        // The first class that accepts the word gets it, so the colour test has priority: "black"
        // or "transparent" becomes the colour and is never tried as a style or width.
        if (CssColor(&token).Valid())
            out.append(CssAttribute(colorId, token));
        else if (CssBorderStyle(&token).Valid())
            out.append(CssAttribute(styleId, token));
        else if (CssBorderWidth(&token).Valid())
            out.append(CssAttribute(widthId, token));
    }
}

// Applies the CSS rule for one to four box values. The words are passed on as they are, without
// checking that they are lengths. Entries are appended in the order top, right, bottom, left.
void AddBox(QList<CssAttribute> &out, int top, int right, int bottom, int left, const QString &value)
{
    const QStringList t = SplitAtSpaces(value);
    QString v[4]; // top, right, bottom, left
    switch (t.size()) {
    case 1:
        v[0] = v[1] = v[2] = v[3] = t[0];
        break;
    // Two values are vertical, then horizontal: "1mm 2mm" gives top and bottom 1mm, right and left
    // 2mm.
    case 2:
        v[0] = v[2] = t[0];
        v[1] = v[3] = t[1];
        break;
    // With three values the left side copies the right one: "1mm 2mm 3mm" gives top 1mm, right and
    // left 2mm, bottom 3mm.
    case 3:
        v[0] = t[0];
        v[1] = v[3] = t[1];
        v[2] = t[2];
        break;
    case 4:
        v[0] = t[0];
        v[1] = t[1];
        v[2] = t[2];
        v[3] = t[3];
        break;
    // No words or more than four: nothing is appended, so the caller gets an empty list and not a
    // partly filled box.
    default:
        return;
    }
    out.append(CssAttribute(top, v[0]));
    out.append(CssAttribute(right, v[1]));
    out.append(CssAttribute(bottom, v[2]));
    out.append(CssAttribute(left, v[3]));
}

} // namespace

const QString &CssAttr::GetAttributeName(int id)
{
    // The table has entries for 0 to LAST only, so this test must come before the indexing. The
    // returned reference points to a static text and not to a temporary.
    if (id < 0 || id > LAST)
        return unknow;
    return *NameTable()[id];
}

// Compares the name with the table entries one after another, up to 71 comparisons for an unknown
// name. The names all differ, so the first match is the only one.
int CssAttr::GetAttributeId(const QString &name)
{
    if (name.isEmpty())
        return 0;
    const QString *const *table = NameTable();
    // Starts at 1 because entry 0 is the empty name, which stands for "unknown" and is not an
    // attribute.
    for (int id = 1; id <= LAST; ++id) {
        if (*table[id] == name)
            return id;
    }
    return 0;
}

// Must list the same ids that have their own case in GetSingleAttributes. A new shorthand has to
// be added in both places, or the two functions disagree about it. Ids out of range simply give
// false.
bool CssAttr::IsShorthandAttribute(int id)
{
    switch (id) {
    case FONT:
    case MARGIN:
    case PADDING:
    case BORDER:
    case BORDER_TOP:
    case BORDER_BOTTOM:
    case BORDER_LEFT:
    case BORDER_RIGHT:
        return true;
    default:
        return false;
    }
}

// The entries made from a shorthand carry single ids only, so the result needs no second
// expansion. The list can be empty, for example for a margin with five words.
QList<CssAttribute> CssAttr::GetSingleAttributes(int id, const QString &value)
{
    QList<CssAttribute> out;
    switch (id) {
    case FONT:
        for (const QString &token : SplitAtSpaces(value)) {
            if (token == CssFontWeigth::NORMAL || token == CssFontWeigth::BOLD)
                out.append(CssAttribute(FONT_WEIGHT, token));
            if (token == CssFontStyle::NORMAL || token == CssFontStyle::ITALIC)
                out.append(CssAttribute(FONT_STYLE, token));
            if (CssFontSize(&token).Valid())
                out.append(CssAttribute(FONT_SIZE, token));
            else
                out.append(CssAttribute(FONT_FAMILY, token));
        }
        break;
    case MARGIN:
        // The sides are passed clockwise, as AddBox expects, while the ids are numbered top,
        // bottom, left, right. All are plain ints, so the compiler would not notice a wrong order.
        AddBox(out, MARGIN_TOP, MARGIN_RIGHT, MARGIN_BOTTOM, MARGIN_LEFT, value);
        break;
    case PADDING:
        AddBox(out, PADDING_TOP, PADDING_RIGHT, PADDING_BOTTOM, PADDING_LEFT, value);
        break;
    // Each side splits and reads the whole value again. With three recognised words the result has
    // 4 x 3 = 12 entries, those of the left side first.
    case BORDER:
        out.append(GetSingleAttributes(BORDER_LEFT, value));
        out.append(GetSingleAttributes(BORDER_TOP, value));
        out.append(GetSingleAttributes(BORDER_RIGHT, value));
        out.append(GetSingleAttributes(BORDER_BOTTOM, value));
        break;
    case BORDER_TOP:
        // AddBorderSide takes colour, style, width, whereas the ids run style, colour, width.
        AddBorderSide(out, BORDER_TOP_COLOR, BORDER_TOP_STYLE, BORDER_TOP_WIDTH, value);
        break;
    case BORDER_BOTTOM:
        AddBorderSide(out, BORDER_BOTTOM_COLOR, BORDER_BOTTOM_STYLE, BORDER_BOTTOM_WIDTH, value);
        break;
    case BORDER_LEFT:
        AddBorderSide(out, BORDER_LEFT_COLOR, BORDER_LEFT_STYLE, BORDER_LEFT_WIDTH, value);
        break;
    case BORDER_RIGHT:
        AddBorderSide(out, BORDER_RIGHT_COLOR, BORDER_RIGHT_STYLE, BORDER_RIGHT_WIDTH, value);
        break;
    // A single attribute comes back unchanged as a list of one, so callers need not ask
    // IsShorthandAttribute first. Neither the id nor the value is checked.
    default:
        out.append(CssAttribute(id, value));
        break;
    }
    return out;
}

// All four values are written even when they are equal, so reading the text back always takes the
// four-value case of AddBox.
QString CssAttr::BuildShorthandAttributeMM(float top, float right, float bottom, float left)
{
    QStringList parts;
    // Six significant digits hide the rounding error of float: 0.1f gives "0.1mm", and 10 gives
    // "10mm" without trailing zeros. From 1000000 on, the 'g' format switches to an exponent,
    // "1e+06mm". QString::number ignores the user's locale, so the decimal mark is always a dot.
    for (float v : {top, right, bottom, left})
        parts.append(QString::number(double(v), 'g', 6) + QLatin1String("mm"));
    return parts.join(QLatin1Char(' '));
}

QString CssAttr::BuildShorthandAttributeMM(int top, int right, int bottom, int left)
{
    QStringList parts;
    // Whole numbers are written in full, with no exponent however large they are.
    for (int v : {top, right, bottom, left})
        parts.append(QString::number(v) + QLatin1String("mm"));
    return parts.join(QLatin1Char(' '));
}

} // namespace Report
