// CssAttr: the numbered attributes of the report style language (ids 1 to
// 71 with their CSS names; 0 is unknown and has the empty name), and the
// expansion of the shorthand attributes ("font", "margin", "padding",
// "border" and its four sides) into single attributes. Other parts of the
// program set attributes by these numbers, so they never change.
#pragma once

#include <QList>
#include <QString>

namespace Report {

// One attribute id with its value text.
struct CssAttribute
{
    // Gives id 0, which is CssAttr::UNKNOW, with an empty text. QList needs a default constructor
    // for calls such as resize().
    CssAttribute() = default;
    // Takes any id as it is; a number outside the known range is not refused here.
    CssAttribute(int attrId, const QString &attrValue) : id(attrId), value(attrValue) {}
    // Compares the texts and not their meaning: "10mm" and "10.0mm" count as different values.
    bool operator==(const CssAttribute &other) const { return id == other.id && value == other.value; }

    // One of CssAttr::Id, kept as an int because the functions of CssAttr take and return plain
    // ints.
    int id = 0;
    QString value;
};

// Groups constants and static functions; there is no object state. Each attribute exists in three
// places that must agree: its number in Id, its static text, and its row in the name table of
// cssattr.cpp.
class CssAttr
{
public:
    // A new attribute goes after ORPHANS with the next number, 72, and LAST rises with it.
    // Inserting one in the middle would shift the numbers that others rely on. The enum is
    // unscoped so that its values convert to int without a cast.
    enum Id {
        // Also the answer of GetAttributeId for a name it does not find, so the result can be
        // tested like a bool.
        UNKNOW = 0,
        FONT = 1,
        FONT_FAMILY = 2,
        FONT_SIZE = 3,
        FONT_STYLE = 4,
        FONT_WEIGHT = 5,
        MARGIN = 6,
        // The sides are numbered top, bottom, left, right here and for padding, but a shorthand
        // text lists them top, right, bottom, left. Never pair words with ids by counting up from
        // MARGIN_TOP.
        MARGIN_TOP = 7,
        MARGIN_BOTTOM = 8,
        MARGIN_LEFT = 9,
        MARGIN_RIGHT = 10,
        PADDING = 11,
        PADDING_TOP = 12,
        PADDING_BOTTOM = 13,
        PADDING_LEFT = 14,
        PADDING_RIGHT = 15,
        HANGING_IDENT = 16,
        TEXT_ALIGN = 17,
        TEXT_DECORATION = 18,
        TEXT_ELLIPSIS = 19,
        VERTICAL_ALIGN = 20,
        COLOR = 21,
        BACKGROUND_COLOR = 22,
        // Stands for all four sides. Each side is a shorthand too and is followed by its style,
        // colour and width, so for BORDER_LEFT = 32 these are 33, 34 and 35.
        BORDER = 23,
        BORDER_TOP = 24,
        BORDER_TOP_STYLE = 25,
        BORDER_TOP_COLOR = 26,
        BORDER_TOP_WIDTH = 27,
        BORDER_BOTTOM = 28,
        BORDER_BOTTOM_STYLE = 29,
        BORDER_BOTTOM_COLOR = 30,
        BORDER_BOTTOM_WIDTH = 31,
        BORDER_LEFT = 32,
        BORDER_LEFT_STYLE = 33,
        BORDER_LEFT_COLOR = 34,
        BORDER_LEFT_WIDTH = 35,
        BORDER_RIGHT = 36,
        BORDER_RIGHT_STYLE = 37,
        BORDER_RIGHT_COLOR = 38,
        BORDER_RIGHT_WIDTH = 39,
        DISPLAY = 40,
        OVERFLOW = 41,
        OVERFLOW_SHRINK_MAX = 42,
        POSFLOAT = 43,
        WIDTH = 44,
        MAX_WIDTH = 45,
        MIN_WIDTH = 46,
        FLEXIBLE_WIDTH = 47,
        WIDTH_SYM = 48,
        LAYOUT_SYM = 49,
        HEIGHT = 50,
        PAGE_BREAK_AFTER = 51,
        COLUMN_BREAK_AFTER = 52,
        LINE_BREAK_AFTER = 53,
        PAGE_BREAK_BEFORE = 54,
        COLUMN_BREAK_BEFORE = 55,
        LINE_BREAK_BEFORE = 56,
        PAGE_BREAK_INSIDE = 57,
        LINE_BREAK_INSIDE = 58,
        PAGE_SIZE = 59,
        CONTENT = 60,
        MOVE_TO = 61,
        COPY_TO = 62,
        CLEAR_CONTENT = 63,
        PAGE_CLASSES = 64,
        COUNTER_RESET = 65,
        POSITION = 66,
        LEFT = 67,
        TOP = 68,
        RIGHT = 69,
        BOTTOM = 70,
        ORPHANS = 71,
        // Not an attribute of its own but the highest id in use. It sets the size of the name
        // table and bounds both lookups. Raising it without adding a row to the table leaves a
        // null entry that the lookups would dereference.
        LAST = 71
    };

    // The number beside each text is its index in the name table. Change a text and GetAttributeId
    // no longer finds the attribute under its old name, while its id stays the same.
    static const QString unknow; // 0, the empty name
    static const QString font; // 1
    static const QString font_family; // 2
    static const QString font_size; // 3
    static const QString font_style; // 4
    static const QString font_weight; // 5
    static const QString margin; // 6
    static const QString margin_top; // 7
    static const QString margin_bottom; // 8
    static const QString margin_left; // 9
    static const QString margin_right; // 10
    static const QString padding; // 11
    static const QString padding_top; // 12
    static const QString padding_bottom; // 13
    static const QString padding_left; // 14
    static const QString padding_right; // 15
    static const QString hanging_ident; // 16
    static const QString text_align; // 17
    static const QString text_decoration; // 18
    static const QString text_ellipsis; // 19
    static const QString vertical_align; // 20
    static const QString color; // 21
    static const QString background_color; // 22
    static const QString border; // 23
    static const QString border_top; // 24
    static const QString border_top_style; // 25
    static const QString border_top_color; // 26
    static const QString border_top_width; // 27
    static const QString border_bottom; // 28
    static const QString border_bottom_style; // 29
    static const QString border_bottom_color; // 30
    static const QString border_bottom_width; // 31
    static const QString border_left; // 32
    static const QString border_left_style; // 33
    static const QString border_left_color; // 34
    static const QString border_left_width; // 35
    static const QString border_right; // 36
    static const QString border_right_style; // 37
    static const QString border_right_color; // 38
    static const QString border_right_width; // 39
    static const QString display; // 40
    static const QString overflow; // 41
    static const QString overflow_shrink_max; // 42
    static const QString posfloat; // 43
    static const QString width; // 44
    static const QString max_width; // 45
    static const QString min_width; // 46
    static const QString flexible_width; // 47
    static const QString width_sym; // 48
    static const QString layout_sym; // 49
    static const QString height; // 50
    static const QString page_break_after; // 51
    static const QString column_break_after; // 52
    static const QString line_break_after; // 53
    static const QString page_break_before; // 54
    static const QString column_break_before; // 55
    static const QString line_break_before; // 56
    static const QString page_break_inside; // 57
    static const QString line_break_inside; // 58
    static const QString page_size; // 59
    static const QString content; // 60
    static const QString move_to; // 61
    static const QString copy_to; // 62
    static const QString clear_content; // 63
    static const QString page_classes; // 64
    static const QString counter_reset; // 65
    static const QString position; // 66
    static const QString left; // 67
    static const QString top; // 68
    static const QString right; // 69
    static const QString bottom; // 70
    static const QString orphans; // 71

    // The name of an id; the empty name for 0 and ids outside 1-71.
    static const QString &GetAttributeName(int id);
    // The id of a name (exact, case-sensitive); 0 when unknown.
    static int GetAttributeId(const QString &name);
    // Tells whether GetSingleAttributes splits the value of this id or hands it back as one entry.
    // The value itself plays no part.
    static bool IsShorthandAttribute(int id);
    // The single attributes that setting the id to the text stands for.
    static QList<CssAttribute> GetSingleAttributes(int id, const QString &value);
    // "10mm 12.5mm 10mm 20mm" from top, right, bottom, left.
    static QString BuildShorthandAttributeMM(float top, float right, float bottom, float left);
    // Chosen when all four arguments are ints. A mix of int and float arguments, or four doubles,
    // is ambiguous between the two overloads and does not compile, so convert the arguments first.
    static QString BuildShorthandAttributeMM(int top, int right, int bottom, int left);

private:
    CssAttr() = delete;
};

} // namespace Report
