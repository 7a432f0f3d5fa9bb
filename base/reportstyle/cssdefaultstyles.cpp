/*
 * Builds the ten built-in style rules and appends them to the caller's list, from the rule for
 * every node to those for single elements and one class. Each rule is a selector with attribute
 * texts, and the later ones state only what differs from the first. The rules are created with new
 * and not deleted here, so whoever holds the list has to free them.
 */
#include "base/reportstyle/cssdefaultstyles.h"

#include "base/reportstyle/cssstyle.h"

namespace Report {

// These are the class names as they appear in selectors. Of the six, only CLASS_PAGE_BREAK_BEFORE
// gets a rule below.
const QString CssDefaultStyles::CLASS_AMOUNT = QStringLiteral("amount");
const QString CssDefaultStyles::CLASS_AMOUNT_ZERO = QStringLiteral("zero");
const QString CssDefaultStyles::CLASS_PERCENTAGE = QStringLiteral("percentage");
const QString CssDefaultStyles::CLASS_WATERMARK = QStringLiteral("watermark");
const QString CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE = QStringLiteral("pagebreakbefore");
const QString CssDefaultStyles::CLASS_EMPTY = QStringLiteral("empty");

// Appends without clearing the list first, so a second call with the same list adds all ten rules
// again.
void CssDefaultStyles::CreateDefaultStyles(QList<CssStyle *> &defaults)
{
    const QString zero = QStringLiteral("0");
    const QString transparent = QStringLiteral("transparent");
    const QString &inherit = CssBaseValue::STR_INHERIT;
    const QString &autoValue = CssBaseValue::STR_AUTO;

    // 1. Every node: a neutral block box; font and text attributes inherited.
    CssStyle *all = new CssStyle(CssSelector().El(QStringLiteral("*")));
    for (int id : {CssAttr::MARGIN_TOP, CssAttr::MARGIN_BOTTOM, CssAttr::MARGIN_LEFT, CssAttr::MARGIN_RIGHT,
                   CssAttr::PADDING_TOP, CssAttr::PADDING_BOTTOM, CssAttr::PADDING_LEFT, CssAttr::PADDING_RIGHT})
        all->SetAttribute(id, zero);
    all->SetAttribute(CssAttr::VERTICAL_ALIGN, CssVAlign::STR_BASELINE);
    all->SetAttribute(CssAttr::BACKGROUND_COLOR, transparent);
    // Each row holds style, colour and width in this order; the loop below picks them by index.
    const int sides[4][3] = {
        {CssAttr::BORDER_TOP_STYLE, CssAttr::BORDER_TOP_COLOR, CssAttr::BORDER_TOP_WIDTH},
        {CssAttr::BORDER_BOTTOM_STYLE, CssAttr::BORDER_BOTTOM_COLOR, CssAttr::BORDER_BOTTOM_WIDTH},
        {CssAttr::BORDER_LEFT_STYLE, CssAttr::BORDER_LEFT_COLOR, CssAttr::BORDER_LEFT_WIDTH},
        {CssAttr::BORDER_RIGHT_STYLE, CssAttr::BORDER_RIGHT_COLOR, CssAttr::BORDER_RIGHT_WIDTH},
    };
    for (const auto &side : sides) {
        // While the style is "none", CssBorder keeps width 0 whatever the width attribute says.
        // "medium" matters once another style is set, but CssBorder::Draw still paints nothing as
        // long as the colour remains transparent.
        all->SetAttribute(side[0], CssBaseValue::STR_NONE);
        all->SetAttribute(side[1], transparent);
        all->SetAttribute(side[2], QStringLiteral("medium"));
    }
    all->SetAttribute(CssAttr::DISPLAY, CssDisplay::STR_BLOCK);
    all->SetAttribute(CssAttr::OVERFLOW, autoValue);
    all->SetAttribute(CssAttr::WIDTH, autoValue);
    all->SetAttribute(CssAttr::HEIGHT, autoValue);
    all->SetAttribute(CssAttr::HANGING_IDENT, zero);
    all->SetAttribute(CssAttr::POSITION, CssPosition::STR_STATIC);
    // "inherit" is stored as an ordinary text, which CssBaseValue::Parse turns into the inherited
    // flag. The body rule below gives concrete values to nine of these ten; TEXT_ELLIPSIS is the
    // one it leaves alone.
    for (int id : {CssAttr::FONT_FAMILY, CssAttr::FONT_SIZE, CssAttr::FONT_STYLE, CssAttr::FONT_WEIGHT,
                   CssAttr::TEXT_ALIGN, CssAttr::TEXT_DECORATION, CssAttr::TEXT_ELLIPSIS, CssAttr::COLOR,
                   CssAttr::LINE_BREAK_INSIDE, CssAttr::PAGE_BREAK_INSIDE})
        all->SetAttribute(id, inherit);
    defaults.append(all);

    // 2. The document body: the base font and text.
    CssStyle *body = new CssStyle(CssSelector().El(QStringLiteral("body")));
    body->SetAttribute(CssAttr::FONT_FAMILY, QStringLiteral("arial,helvetica"));
    body->SetAttribute(CssAttr::FONT_SIZE, QStringLiteral("10"));
    body->SetAttribute(CssAttr::FONT_STYLE, CssFontStyle::NORMAL);
    body->SetAttribute(CssAttr::FONT_WEIGHT, CssFontWeigth::NORMAL);
    body->SetAttribute(CssAttr::TEXT_ALIGN, CssAlign::STR_LEFT);
    body->SetAttribute(CssAttr::TEXT_DECORATION, CssBaseValue::STR_NONE);
    body->SetAttribute(CssAttr::COLOR, QStringLiteral("black"));
    // Replaces the "auto" of the first rule, as the page header and footer rules do too.
    body->SetAttribute(CssAttr::WIDTH, QStringLiteral("100%"));
    body->SetAttribute(CssAttr::LINE_BREAK_INSIDE, autoValue);
    body->SetAttribute(CssAttr::PAGE_BREAK_INSIDE, autoValue);
    body->SetAttribute(CssAttr::POSITION, CssPosition::STR_ABSOLUTE);
    defaults.append(body);

    // 3. The page.
    CssStyle *page = new CssStyle(CssSelector().El(QStringLiteral("@page")));
    page->SetAttribute(CssAttr::POSITION, CssPosition::STR_ABSOLUTE);
    defaults.append(page);

    // 4, 5. Page header and footer span the page.
    for (const char *tag : {"phead", "pfoot"}) {
        CssStyle *part = new CssStyle(CssSelector().El(QLatin1String(tag)));
        part->SetAttribute(CssAttr::WIDTH, QStringLiteral("100%"));
        defaults.append(part);
    }

    // 6, 7. Texts and fields flow inline.
    for (const char *tag : {"span", "field"}) {
        CssStyle *flow = new CssStyle(CssSelector().El(QLatin1String(tag)));
        // The first rule makes every node a block, so these two elements need "inline" stated
        // explicitly.
        flow->SetAttribute(CssAttr::DISPLAY, CssDisplay::STR_INLINE);
        defaults.append(flow);
    }

    // 8. A line break breaks the line.
    CssStyle *br = new CssStyle(CssSelector().El(QStringLiteral("br")));
    br->SetAttribute(CssAttr::LINE_BREAK_BEFORE, CssBreak::STR_ALWAYS);
    defaults.append(br);

    // 9. The class of DocumentNode::AddPageBreak starts a new page.
    CssStyle *pageBreak = new CssStyle(CssSelector().Class(CLASS_PAGE_BREAK_BEFORE));
    // Selected by class and not by element name, so the break can be attached to different kinds
    // of node.
    pageBreak->SetAttribute(CssAttr::PAGE_BREAK_BEFORE, CssBreak::STR_ALWAYS);
    defaults.append(pageBreak);

    // 10. Cells: top 2 points, right 0, bottom 1 point, left 0.2 em.
    CssStyle *cell = new CssStyle(CssSelector().El(QStringLiteral("td")));
    // Uses the shorthand id, whereas the first rule sets the four paddings one by one.
    // CssAttr::GetSingleAttributes splits this text into PADDING_TOP "2px", PADDING_RIGHT "0.em",
    // PADDING_BOTTOM "1px" and PADDING_LEFT "0.2em". The em unit ties the left padding to the font
    // size, while the others do not grow with it.
    cell->SetAttribute(CssAttr::PADDING, QStringLiteral("2px 0.em 1px 0.2em"));
    defaults.append(cell);
}

} // namespace Report
