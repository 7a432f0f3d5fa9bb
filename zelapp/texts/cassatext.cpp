// The two text tables of the income-expense and cash-book type. The English
// texts are the stored sources of the translations: they stay as they are,
// spelling included.
#include "zelapp/texts/cassamsg.h"
#include "zelapp/texts/cassatext.h"

#include <QtGlobal>

namespace {

// One row type serves both tables; the constructors add what differs, the context and the choice
// of table.
struct CassaEntry
{
    // In kCassaText a source holds two or three parts split by semicolons, as in
    // "PeriodIncome;Income Per.;Period Income"; in kCassaMsg it is one plain sentence.
    const char *source;
    const char *key;
};

// Indexed by id.
const CassaEntry kCassaText[] = {
    {QT_TRANSLATE_NOOP("CassaText", "AAAA;Account"), "CONTI_CONTOCASSA"}, // 0
    {QT_TRANSLATE_NOOP("CassaText", "Category;Category"), "CD_CONTI_CAT"}, // 1
    {QT_TRANSLATE_NOOP("CassaText", "Category2;Category2"), "CD_CONTI_ID_CONTO_DOPPIA"}, // 2
    {QT_TRANSLATE_NOOP("CassaText", "Income;Income"), "CD_CONTI_IMP_ENTRATE"}, // 3
    {QT_TRANSLATE_NOOP("CassaText", "Expenses;Expenses"), "CD_CONTI_IMP_USCITE"}, // 4
    {QT_TRANSLATE_NOOP("CassaText", "PeriodIncome;Income Per.;Period Income"), "CD_CONTI_IMP_PERIODO_ENTRATE"}, // 5
    {QT_TRANSLATE_NOOP("CassaText", "PeriodExpenses;Expenses Per.;Period Expenses"), "CD_CONTI_IMP_PERIODO_USCITE"}, // 6
    {QT_TRANSLATE_NOOP("CassaText", "IncomeCurrency2;Income"), "CD_CONTI_IMP_ENTRATE_DIVISA2"}, // 7
    {QT_TRANSLATE_NOOP("CassaText", "ExpensesCurrency2;Expenses"), "CD_CONTI_IMP_USCITE_DIVISA2"}, // 8
    {QT_TRANSLATE_NOOP("CassaText", "Category;Category"), "CD_MOV_CAT"}, // 9
    {QT_TRANSLATE_NOOP("CassaText", "CategoryDes;Category Des.;Category Description"), "CD_MOV_CAT_DES"}, // 10
    {QT_TRANSLATE_NOOP("CassaText", "Account;Account"), "CD_MOV_CONTO"}, // 11
    {QT_TRANSLATE_NOOP("CassaText", "AccountDes;Account Des.;Account Description"), "CD_MOV_CONTO_DES"}, // 12
    {QT_TRANSLATE_NOOP("CassaText", "Income;Income"), "CD_MOV_IMP_ENTRATE"}, // 13
    {QT_TRANSLATE_NOOP("CassaText", "Expenses;Expenses"), "CD_MOV_IMP_USCITE"}, // 14
    {QT_TRANSLATE_NOOP("CassaText", "Balance;Balance"), "CD_MOV_IMP_SALDO"}, // 15
    {QT_TRANSLATE_NOOP("CassaText", "AmountCurrency2;Amount"), "CD_MOV_IMP_CONTO_DIVISA2"}, // 16
    {QT_TRANSLATE_NOOP("CassaText", "BalanceCurrency2;Balance"), "CD_MOV_IMP_SALDO_DIVISA2"}, // 17
    {QT_TRANSLATE_NOOP("CassaText", "AccountAmount;Account Amt.;Amount registered on the account"), "CD_MOV_EXTRA_IMPORTO_CONTO"}, // 18
    {QT_TRANSLATE_NOOP("CassaText", "CategoryAmount;Category Amt;Amount registred on the category"), "CD_MOV_EXTRA_IMPORTO_CAT"}, // 19
};

// The position of a row is its id, and the numbers at the line ends are not checked by the
// compiler. A row put in the middle would shift the later messages: one added before row 6 would
// make errContoNonTrovato answer with the new text. New rows go at the end, together with their
// TextId.
const CassaEntry kCassaMsg[] = {
    {QT_TRANSLATE_NOOP("CassaMsg", "Estate increase from accounts and profit from categories don't corrispond. Continue?"), "REP_MESS_ERR_DIFFUTILE"}, // 0
    {QT_TRANSLATE_NOOP("CassaMsg", "Warning: Account without GR"), "REP_MESS_WARNING_CONTOSENZAGR"}, // 1
    {QT_TRANSLATE_NOOP("CassaMsg", "Warning: Category without GR"), "REP_MESS_WARNING_CATEGORIASENZAGR"}, // 2
    {QT_TRANSLATE_NOOP("CassaMsg", "Warning: Group without GR"), "REP_MESS_WARNING_GRUPPOSENZAGR"}, // 3
    {QT_TRANSLATE_NOOP("CassaMsg", "Difference between accounts and categories"), "DIFFREGISTRSUCONTO"}, // 4
    {QT_TRANSLATE_NOOP("CassaMsg", "Transaction balance not at zero"), "errSaldoOperazioneCassaNonZero"}, // 5
    {QT_TRANSLATE_NOOP("CassaMsg", "Account not found"), "errContoNonTrovato"}, // 6
    {QT_TRANSLATE_NOOP("CassaMsg", "Account Segment not found"), "errRipartizioneContoNonTrovata"}, // 7
    {QT_TRANSLATE_NOOP("CassaMsg", "Category not found"), "errCategoriaNonTrovata"}, // 8
    {QT_TRANSLATE_NOOP("CassaMsg", "Category Segment not found"), "errRipartizioneCategoriaNonTrovata"}, // 9
};

// Taking the array by reference lets the compiler deduce N, so each table is checked against its
// own length: 20 rows for kCassaText, 10 for kCassaMsg.
template <int N>
const CassaEntry *findCassa(const CassaEntry (&table)[N], int id)
{
    // The lower bound matters because an enum value cast to int may be negative. With kCassaMsg, 9
    // gives the last row and 10 gives null.
    return id >= 0 && id < N ? &table[id] : nullptr;
}

} // namespace

// The context must equal the one in the QT_TRANSLATE_NOOP marks of kCassaText, or the translations
// would not be found.
CassaText::CassaText(TextId id, int count)
    : TextDef("CassaText", count)
{
    // A null result skips set, so an unknown id leaves only context and count.
    if (const CassaEntry *e = findCassa(kCassaText, int(id)))
        set(e->source, nullptr, e->key);
}

CassaMsg::CassaMsg(TextId id, int count)
    : TextDef("CassaMsg", count)
{
    // The two enums number their entries separately, so the table must match the class: id 6 is
    // "Account not found" here but the period expenses column in kCassaText.
    if (const CassaEntry *e = findCassa(kCassaMsg, int(id)))
        set(e->source, nullptr, e->key);
}
