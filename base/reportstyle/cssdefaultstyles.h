// CssDefaultStyles: the class names that report writers put on nodes and
// that the engine and the style builders agree on, and the ten default rules
// every style sheet starts with: a neutral box for every node, font and
// text attributes passed from parent to child, the body's base font, inline
// texts and fields, line breaks, forced page breaks and cell padding.
#pragma once

#include <QList>
#include <QString>

namespace Report {

class CssStyle;

class CssDefaultStyles
{
public:
    static const QString CLASS_AMOUNT;            // "amount"
    static const QString CLASS_AMOUNT_ZERO;       // "zero"
    static const QString CLASS_PERCENTAGE;        // "percentage"
    static const QString CLASS_WATERMARK;         // "watermark"
    static const QString CLASS_PAGE_BREAK_BEFORE; // "pagebreakbefore"
    static const QString CLASS_EMPTY;             // "empty"

    // Appends the ten default rules, in their fixed order.
    static void CreateDefaultStyles(QList<CssStyle *> &defaults);

private:
    CssDefaultStyles() = delete;
};

} // namespace Report
