/*
 * Gives the class names shared by report nodes and style rules as compile-time text constants,
 * with no state or behaviour. A rule takes effect when the text on the node equals the text in its
 * selector. The style builders in stylebuilder.cpp spell many of these names out inside selector
 * strings, so a value changed here must be changed there as well.
 */
#ifndef ZELAPP_CONTBASE_STILIREPORT_H
#define ZELAPP_CONTBASE_STILIREPORT_H

// Class names written on the nodes of accounting reports. The report
// columns, section tree, row printers and statements write them; the style
// builders and the predefined style sheets style them, so a name changed here
// changes the look of every stored style sheet.

class StiliReport
{
public:
    // Serves twice in the base style: as the class of a div, and as the page class that div
    // assigns, through which page header and footer are hidden.
    static constexpr const char *CLASS_COVER_PAGE = "cover-page";
    static constexpr const char *CLASS_PAGE_BREAK = "page-break";
    static constexpr const char *CLASS_GROUP_HAS_CHILDS = "has-childs";
    static constexpr const char *CLASS_CHILDS_AFTER_GROUP = "childs-after-total";
    // A prefix rather than a full name: the style rules select on it with the depth appended, such
    // as "level1" or "level3".
    static constexpr const char *CLASS_GROUP_LEVEL = "level";
    static constexpr const char *CLASS_FIRST_CHILD = "first";
    static constexpr const char *CLASS_LAST_CHILD = "last";
    static constexpr const char *CLASS_NEGATIVE = "negative";
    static constexpr const char *CLASS_GROUP = "group";
    static constexpr const char *CLASS_ACCOUNT = "account";
    static constexpr const char *CLASS_THEADER1 = "theader1";
    static constexpr const char *CLASS_THEADER2 = "theader2";
    static constexpr const char *CLASS_THEADER3 = "theader3";
    static constexpr const char *CLASS_SECTION_ADD_SPACES = "sectionAddSpaces";
    static constexpr const char *CLASS_SECTION_BALANCE = "sectionBalance";
    static constexpr const char *CLASS_SECTION_PROFITLOSS = "sectionProfitLoss";
    static constexpr const char *CLASS_SECTION_NOTES = "sectionNotes";
    static constexpr const char *CLASS_PFOOT_DATETIME = "printdate";
    static constexpr const char *CLASS_PFOOT_LEFTBOX = "leftbox";
    static constexpr const char *CLASS_PFOOT_PAGENR = "pagenr";
    static constexpr const char *CLASS_ACCOUNTNR = "accountnr";
    static constexpr const char *CLASS_BALANCE = "balance";
    static constexpr const char *CLASS_BUDGET = "budget";
    static constexpr const char *CLASS_DESCRIPTION = "description";
    static constexpr const char *CLASS_DIFFERENCE = "difference";
    static constexpr const char *CLASS_FOREIGN = "foreign";
    // The base style colours td cells with this class red; it has no rule for "negative".
    static constexpr const char *CLASS_RED = "red";
    static constexpr const char *CLASS_OPENING = "opening";
    static constexpr const char *CLASS_PERIOD = "by-period";
    static constexpr const char *CLASS_PREVIOUS = "previous";
    static constexpr const char *CLASS_PREVIOUSYEAR = "previous-year";
    static constexpr const char *CLASS_PREVIOUS2YEARS = "previous-2years";
    static constexpr const char *CLASS_YTD = "ytd";
    static constexpr const char *CLASS_INSTANT = "instant";
    static constexpr const char *CLASS_DURATION = "duration";
    static constexpr const char *CLASS_ACTUAL_AMOUNT = "actual-amount";
    static constexpr const char *CLASS_BUDGET_AMOUNT = "budget-amount";
    static constexpr const char *CLASS_ACTUAL_PERC = "actual-perc";
    static constexpr const char *CLASS_BUDGET_PERC = "budget-perc";
    static constexpr const char *CLASS_GROUP_DIFF_SHOULD_BE_ZERO = "should-be-zero";
    // The text differs from the constant's name: selectors must say ".profit", not ".profitloss".
    static constexpr const char *CLASS_GROUP_PROFITLOSS = "profit";
    // Equals the level prefix with 1 appended, so the two must change together. The predefined
    // styles give rows of this level their total look.
    static constexpr const char *CLASS_TOTAL_LEVEL = "level1";
};

#endif // ZELAPP_CONTBASE_STILIREPORT_H
