/*
 * Supplies the statement's translatable texts from a static table that the constructor indexes
 * with the text id. It passes the chosen entry to TextDef, whose translate then gives the text in
 * the wanted language.
 */
#include "zelapp/zelcassa/reportsemplicetext.h"

#include <QtGlobal>

namespace {

// One row per TextId value, in the same order: id 13, REP_NCD_TXT_IMPORTOZERO, must be the
// fourteenth row. A row inserted in the middle without renumbering the enum would shift every text
// after it.
struct ReportSempliceTextEntry
{
    // Source text, only marked for extraction by QT_TRANSLATE_NOOP; the macro itself translates
    // nothing.
    const char *source;
    // Distinguishes equal source texts for the translator; null where the source alone is enough.
    const char *comment;
    const char *key;
};

// Indexed by id. The two "Total" entries differ by their comment only, so
// that a translation can tell them apart.
const ReportSempliceTextEntry kReportSempliceTextEntries[] = {
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Operating result"), nullptr, "REP_NCD_TXT_CAT_TIT"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Income"), nullptr, "REP_NCD_TXT_CAT_TIT_IMPORTO1"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Expenses"), nullptr, "REP_NCD_TXT_CAT_TIT_IMPORTO2"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Total"), "Categories Total", "REP_NCD_TXT_CAT_TOT"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Profit"), nullptr, "REP_NCD_TXT_CAT_UTILE"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Loss"), nullptr, "REP_NCD_TXT_CAT_PERDITA"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "%"), nullptr, "REP_NCD_TXT_PERC_TIT"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Estate"), nullptr, "REP_NCD_TXT_CONTI_TIT"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Total"), "Accounts Total", "REP_NCD_TXT_CONTI_TOT"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Estate increase"), nullptr, "REP_NCD_TXT_CONTI_UTILE"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Estate decrease"), nullptr, "REP_NCD_TXT_CONTI_PERDITA"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Difference (Error)"), nullptr, "REP_NCD_TXT_DIFFERENZA"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "Budget"), nullptr, "REP_NCD_TXT_BUDGET"},
    {QT_TRANSLATE_NOOP("ReportSempliceText", "-.-"), nullptr, "REP_NCD_TXT_IMPORTOZERO"},
};

} // namespace

// The context given to TextDef has to equal the one in the QT_TRANSLATE_NOOP entries, or
// translations would be looked up under another name.
ReportSempliceText::ReportSempliceText(TextId id, int count)
    : TextDef("ReportSempliceText", count)
{
    const int index = static_cast<int>(id);
    // The limit comes from the table's size: with 14 rows, index 13 is the last accepted and 14
    // returns before set is called.
    if (index < 0 || index >= int(sizeof(kReportSempliceTextEntries) / sizeof(kReportSempliceTextEntries[0])))
        return;
    set(kReportSempliceTextEntries[index].source, kReportSempliceTextEntries[index].comment,
        kReportSempliceTextEntries[index].key);
}
