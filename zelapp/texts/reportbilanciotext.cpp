/*
 * Pairs each balance-sheet caption's English text with a string key in one constant table, and
 * fills the TextDef base from the row that an id selects. The constructor first hands the
 * translation context and the count to the base, then uses the id as a plain array index, so row
 * order here and enum order in the header must stay in step.
 */
#include "zelapp/texts/reportbilanciotext.h"

#include <QtGlobal>

namespace {

// One table row. Both pointers refer to string literals, so nothing is copied or freed.
struct ReportBilancioTextEntry
{
    // English source text. QT_TRANSLATE_NOOP marks it for extraction and yields the literal
    // unchanged. Qt finds translations by context and source text, so rewording a row detaches its
    // existing translations.
    const char *source;
    // Spelled exactly like the enumerator of the same row.
    const char *key;
};

// Indexed by id.
const ReportBilancioTextEntry kReportBilancioTextEntries[] = {
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Enhanced balance sheet"), "REP_DIALOG_CAPTION"}, // 0
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Enhanced balance sheet per groups"), "REP_DIALOG_CAPTION2"}, // 1
    {QT_TRANSLATE_NOOP("ReportBilancioText", "ASSETS"), "REP_NCD_TXT_ATTIVI"}, // 2
    {QT_TRANSLATE_NOOP("ReportBilancioText", "TOTAL ASSETS"), "REP_NCD_TXT_TOTATTIVI"}, // 3
    {QT_TRANSLATE_NOOP("ReportBilancioText", "LIABILITIES"), "REP_NCD_TXT_PASSIVI"}, // 4
    {QT_TRANSLATE_NOOP("ReportBilancioText", "TOTAL LIABILITIES"), "REP_NCD_TXT_TOTPASSIVI"}, // 5
    {QT_TRANSLATE_NOOP("ReportBilancioText", "EXPENSES"), "REP_NCD_TXT_COSTI"}, // 6
    {QT_TRANSLATE_NOOP("ReportBilancioText", "TOTAL EXPENSES"), "REP_NCD_TXT_TOTCOSTI"}, // 7
    {QT_TRANSLATE_NOOP("ReportBilancioText", "REVENUES"), "REP_NCD_TXT_RICAVI"}, // 8
    {QT_TRANSLATE_NOOP("ReportBilancioText", "TOTAL REVENUE"), "REP_NCD_TXT_TOTRICAVI"}, // 9
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Profit"), "REP_NCD_TXT_UTILE"}, // 10
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Loss"), "REP_NCD_TXT_PERDITA"}, // 11
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Profit and Loss"), "REP_NCD_TXT_UTILEPERDITA"}, // 12
    {QT_TRANSLATE_NOOP("ReportBilancioText", "-.-"), "REP_NCD_TXT_IMPORTOZERO"}, // 13
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Budget"), "REP_NCD_TXT_BUDGET"}, // 14
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Balance Sheet"), "REP_NCD_TXT_BILANCIO"}, // 15
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Profit & Loss Statement"), "REP_NCD_TXT_CONTO_ECONOMICO"}, // 16
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Attachements"), "REP_NCD_TXT_ALLEGATI"}, // 17
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Clients"), "REP_NCD_TXT_CLIENTI"}, // 18
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Suppliers"), "REP_NCD_TXT_FORNITORI"}, // 19
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Classes off balance sheet"), "REP_NCD_TXT_FUORIBILANCIO"}, // 20
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Off balance sheet assets"), "REP_NCD_TXT_FUORIBILANCIO_ATTIVI"}, // 21
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Total off balance sheet assets"), "REP_NCD_TXT_FUORIBILANCIO_ATTIVI_TOT"}, // 22
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Off balance sheet liabilities"), "REP_NCD_TXT_FUORIBILANCIO_PASSIVI"}, // 23
    {QT_TRANSLATE_NOOP("ReportBilancioText", "Total off balance sheet liabilities"), "REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT"}, // 24
};

} // namespace

// The context must equal the one in the table's QT_TRANSLATE_NOOP marks, because Qt keeps
// translations apart by context.
ReportBilancioText::ReportBilancioText(TextId id, int count)
    : TextDef("ReportBilancioText", count)
{
    // Converted to a signed int so that a negative value cast to TextId is caught below.
    const int index = static_cast<int>(id);
    // The bound comes from the table size: with 25 rows, 24 is accepted and 25 returns early.
    if (index < 0 || index >= int(sizeof(kReportBilancioTextEntries) / sizeof(kReportBilancioTextEntries[0])))
        return;
    set(kReportBilancioTextEntries[index].source, nullptr, kReportBilancioTextEntries[index].key);
}
