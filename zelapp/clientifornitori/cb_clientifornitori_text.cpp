/*
 * Turns the ids of the two text enums into a source text and a key, both handed to the TextDef
 * base through set(). Each constructor uses its id directly as an index into a static array, so
 * the order of the entries is bound to the enum values in the header. An id outside the array
 * leaves the definition as the TextDef constructor made it.
 */
#include "zelapp/clientifornitori/cb_clientifornitori_text.h"

#include <QtGlobal>

namespace {

struct CfEntry
{
    // QT_TRANSLATE_NOOP only marks the literal for extraction and yields it unchanged, so this
    // stays the untranslated English text.
    const char *source;
    const char *key;
};

// Indexed by id.
const CfEntry kCfTextEntries[] = {
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Customers Open Invoices"), "CAPTION_CUSTOMERSOPENINVOICES"}, // 0
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Customers Balance Detail"), "CAPTION_CUSTOMERSBALANCEDETAIL"}, // 1
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Suppliers Open Invoices"), "CAPTION_SUPPLIERSOPENINVOICES"}, // 2
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Suppliers Balance Detail"), "CAPTION_SUPPLIERSBALANCEDETAIL"}, // 3
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Invoices"), "CAPTION_TABFATTURE"}, // 4
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Overall total"), "TXT_OVERALLTOTAL"}, // 5
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Carry forward"), "TXT_CARRYFORWARD"}, // 6
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Opening amount"), "TXT_OPENINGAMOUNT"}, // 7
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Opening amount cancellation"), "TXT_OPENINGAMOUNTCANCELLATION"}, // 8
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Automatic settlement"), "TXT_AUTOMATICSETTLEMENT"}, // 9
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Payment %1"), "TXT_DESCRIPTIONPREFIXFORPAYMENT"}, // 10
    {QT_TRANSLATE_NOOP("ClientiFornitoriText", "Payment reminders"), "TXT_PAYMENTREMINDERS"}, // 11
};

// Also indexed by id: a new entry goes at the end together with its enum value, since one inserted
// between would shift every later message onto the wrong id.
const CfEntry kCfMsgEntries[] = {
    {QT_TRANSLATE_NOOP("ClientiFornitoriMsg", "Customers' group or account missing. Set it up now?"),
     "wrnMancaGruppoClienti"}, // 0
    {QT_TRANSLATE_NOOP("ClientiFornitoriMsg", "Suppliers' group or account missing. Set it up now?"),
     "wrnMancaGruppoFornitori"}, // 1
    {QT_TRANSLATE_NOOP("ClientiFornitoriMsg",
                       "Customers' and/or suppliers' group or account missing (Customers/Suppliers and Settings)"),
     "wrnMancanoGruppi"}, // 2
    {QT_TRANSLATE_NOOP("ClientiFornitoriMsg",
                       "The selected account does not belong to any customer's or supplier's group"),
     "wrnContoNonAppartieneAlGruppo"}, // 3
    {QT_TRANSLATE_NOOP("ClientiFornitoriMsg", "Open the invoice document %1?"), "qstApriDocumentoFattura"}, // 4
    {QT_TRANSLATE_NOOP("ClientiFornitoriMsg",
                       "Reminder transactions are recorded only in double-entry accounting: none was recorded"),
     "wrnRichiamiSoloPartitaDoppia"}, // 5
};

} // namespace

ClientiFornitoriText::ClientiFornitoriText(TextId id, int count)
    : TextDef("ClientiFornitoriText", count)
{
    const int index = static_cast<int>(id);
    // The bound follows the array size: with 12 entries, ids 0 to 11 pass and 12 or a negative
    // value returns before the array is read.
    if (index < 0 || index >= int(sizeof(kCfTextEntries) / sizeof(kCfTextEntries[0])))
        return;
    set(kCfTextEntries[index].source, nullptr, kCfTextEntries[index].key);
}

ClientiFornitoriMsg::ClientiFornitoriMsg(TextId id, int count)
    : TextDef("ClientiFornitoriMsg", count)
{
    // The same number means another text here than in the table above: 4 is the question about
    // opening an invoice document, there it is "Invoices".
    const int index = static_cast<int>(id);
    if (index < 0 || index >= int(sizeof(kCfMsgEntries) / sizeof(kCfMsgEntries[0])))
        return;
    set(kCfMsgEntries[index].source, nullptr, kCfMsgEntries[index].key);
}
