/*
 * Supplies the fixed wording of accounting tables, reports and key hints as text definitions,
 * selected by number. An id is used directly as an index into a constant table, and the row's
 * source text and key are passed to set() on the TextDef base. Rows 0 to 36 pack two or three
 * parts into one string separated by semicolons, while rows 37 to 69 are plain texts. The strings
 * go on whole: this code neither splits them nor fills in placeholders.
 */
#include "zelapp/texts/doppiatext.h"

#include <QtGlobal>

namespace {

// One row of the text table, filled by position with two members of the same type, so their order
// has to match the order in the rows; the compiler would not notice a swap. The rows consist only
// of literal addresses, so the table is initialised before any constructor of a static object runs
// and can be read from there.
struct DoppiaEntry
{
    // Source text with its semicolons, collected by lupdate as a single string, so a translator
    // sees all parts together. In row 2 the parts are "PeriodDebit", "Debit Per." and "Total debit
    // for period"; row 4 has only two. Spaces count too, such as the one before the second
    // semicolon in row 8. Rows 60 to 63 carry a "%1" that is still in the text when it reaches
    // set(), and a translation needs to keep it.
    const char *source;
    // Language-independent name of the row, and the only member that is unique. Rows 32 and 35
    // both hold "Balance;Balance" but are CD_MOV_IMP_MOV_RIPORTO and CD_TOT_SALDO; rows 4 and 21
    // likewise share "DebitCurrency2;Debit". Code that must tell such rows apart cannot rely on
    // the source text.
    const char *key;
};

// Indexed by id.
const DoppiaEntry kDoppiaTextEntries[] = {
    {QT_TRANSLATE_NOOP("DoppiaText", "Debit;Debit;Total debit transactions"), "CD_CONTI_IMP_DARE"}, // 0
    {QT_TRANSLATE_NOOP("DoppiaText", "Credit;Credit;Total credit transactions"), "CD_CONTI_IMP_AVERE"}, // 1
    {QT_TRANSLATE_NOOP("DoppiaText", "PeriodDebit;Debit Per.;Total debit for period"), "CD_CONTI_IMP_PERIODO_DARE"}, // 2
    {QT_TRANSLATE_NOOP("DoppiaText", "PeriodCredit;Credit Per.;Total credit for period"), "CD_CONTI_IMP_PERIODO_AVERE"}, // 3
    {QT_TRANSLATE_NOOP("DoppiaText", "DebitCurrency2;Debit"), "CD_CONTI_IMP_DARE_DIVISA2"}, // 4
    {QT_TRANSLATE_NOOP("DoppiaText", "CreditCurrency2;Credit"), "CD_CONTI_IMP_AVERE_DIVISA2"}, // 5
    {QT_TRANSLATE_NOOP("DoppiaText", "BasicCurrency;Basic Currency"), "MOV_NOMEVISTA_DIVISABASE"}, // 6
    {QT_TRANSLATE_NOOP("DoppiaText", "Currency;Currency"), "MOV_NOMEVISTA_DIVISA"}, // 7
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountDebit;Debit A/C ;Debit account"), "CD_MOV_CD"}, // 8
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountCredit;Credit A/C ;Credit account"), "CD_MOV_CA"}, // 9
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountDebitDes;Debit A/C Des."), "CD_MOV_CD_DES"}, // 10
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountCreditDes;Credit A/C Des."), "CD_MOV_CA_DES"}, // 11
    {QT_TRANSLATE_NOOP("DoppiaText", "Amount;Amount"), "CD_MOV_IMPORTO"}, // 12
    {QT_TRANSLATE_NOOP("DoppiaText", "ExchangeCurrency;Currency"), "CD_MOV_SIGLA_DIVISA"}, // 13
    {QT_TRANSLATE_NOOP("DoppiaText", "ExchangeRate;Exchange Rate"), "CD_MOV_CAMBIO"}, // 14
    {QT_TRANSLATE_NOOP("DoppiaText", "ExchangeMultiplier;Mult.;Multiplier"), "CD_MOV_CAMBIO_MOLT"}, // 15
    {QT_TRANSLATE_NOOP("DoppiaText", "ExchangeIsFixed;Fixed;Fixed exchange rate"), "CD_MOV_CAMBIO_FISSO"}, // 16
    {QT_TRANSLATE_NOOP("DoppiaText", "AmountCurrency;Currency Amount;Amount in currency"), "CD_MOV_IMP_DIVISA"}, // 17
    {QT_TRANSLATE_NOOP("DoppiaText", "DebitCurrency;Debit Currency"), "CD_MOV_IMP_MOV_DARE_DIVISA"}, // 18
    {QT_TRANSLATE_NOOP("DoppiaText", "CreditCurrency;Credit Currency"), "CD_MOV_IMP_MOV_AVERE_DIVISA"}, // 19
    {QT_TRANSLATE_NOOP("DoppiaText", "BalanceCurrency;Balance Currency"), "CD_MOV_IMP_MOV_RIPORTO_DIVISA"}, // 20
    {QT_TRANSLATE_NOOP("DoppiaText", "DebitCurrency2;Debit"), "CD_MOV_IMP_MOV_DARE_DIVISA2"}, // 21
    {QT_TRANSLATE_NOOP("DoppiaText", "CreditCurrency2;Credit"), "CD_MOV_IMP_MOV_AVERE_DIVISA2"}, // 22
    {QT_TRANSLATE_NOOP("DoppiaText", "BalanceCurrency2;Balance"), "CD_MOV_IMP_MOV_RIPORTO_DIVISA2"}, // 23
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountDebitAmount;Amt. Debit;Amount registered on debit account"), "CD_MOV_EXTRA_IMPORTO_CD"}, // 24
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountDebitAmountCurrency;Amt. Cur. Debit;Amount in currency registered on debit account"), "CD_MOV_EXTRA_IMPORTO_CD_DIVISA"}, // 25
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountCreditAmount;Amt. Credit;Amount registered on credit account"), "CD_MOV_EXTRA_IMPORTO_CA"}, // 26
    {QT_TRANSLATE_NOOP("DoppiaText", "AccountCreditAmountCurrency;Amt. Cur. Credit;Amount in currency registered on credit account"), "CD_MOV_EXTRA_IMPORTO_CA_DIVISA"}, // 27
    {QT_TRANSLATE_NOOP("DoppiaText", "ContraAccount;C-Acct.;Contra Account"), "CD_MOV_CTRP"}, // 28
    {QT_TRANSLATE_NOOP("DoppiaText", "ContraAccountDes;C-Acct. Des.;Contra Account Description"), "CD_MOV_CTRP_DES"}, // 29
    {QT_TRANSLATE_NOOP("DoppiaText", "Debit;Debit;Debit Movements"), "CD_MOV_IMP_MOV_DARE"}, // 30
    {QT_TRANSLATE_NOOP("DoppiaText", "Credit;Credit;Credit Movements"), "CD_MOV_IMP_MOV_AVERE"}, // 31
    {QT_TRANSLATE_NOOP("DoppiaText", "Balance;Balance"), "CD_MOV_IMP_MOV_RIPORTO"}, // 32
    {QT_TRANSLATE_NOOP("DoppiaText", "Totals;Totals"), "TOT_NOMETAB"}, // 33
    {QT_TRANSLATE_NOOP("DoppiaText", "Group;Group;Group name"), "CD_TOT_GRUPPO"}, // 34
    {QT_TRANSLATE_NOOP("DoppiaText", "Balance;Balance"), "CD_TOT_SALDO"}, // 35
    {QT_TRANSLATE_NOOP("DoppiaText", "Gr;Gr"), "CD_TOT_RAGR_GR0"}, // 36
    {QT_TRANSLATE_NOOP("DoppiaText", "Total Assets"), "TOT_TEID1DES"}, // 37
    {QT_TRANSLATE_NOOP("DoppiaText", "Total Liabilities"), "TOT_TEID2DES"}, // 38
    {QT_TRANSLATE_NOOP("DoppiaText", "Total Expenses"), "TOT_TEID3DES"}, // 39
    {QT_TRANSLATE_NOOP("DoppiaText", "Total Revenue"), "TOT_TEID4DES"}, // 40
    {QT_TRANSLATE_NOOP("DoppiaText", "Total off balance sheet: Assets"), "TOT_TEID5DES"}, // 41
    {QT_TRANSLATE_NOOP("DoppiaText", "Total off balance sheet: Liabilities"), "TOT_TEID6DES"}, // 42
    {QT_TRANSLATE_NOOP("DoppiaText", "Total class 7"), "TOT_TEID7DES"}, // 43
    {QT_TRANSLATE_NOOP("DoppiaText", "Total class 8"), "TOT_TEID8DES"}, // 44
    {QT_TRANSLATE_NOOP("DoppiaText", "Total class 9"), "TOT_TEID9DES"}, // 45
    {QT_TRANSLATE_NOOP("DoppiaText", "Net Profit(+) Loss(-) from Balance Sheet"), "TOT_TEIDUT1DES"}, // 46
    {QT_TRANSLATE_NOOP("DoppiaText", "Loss(+)  Profit(-) from Profit & Loss Statement"), "TOT_TEIDUT2DES"}, // 47
    {QT_TRANSLATE_NOOP("DoppiaText", "Difference should be = 0 (or empty)"), "TOT_TEIDDIFFDES"}, // 48
    {QT_TRANSLATE_NOOP("DoppiaText", "DEBIT-CREDIT difference (should be = 0)"), "TOT_TEID10DES"}, // 49
    {QT_TRANSLATE_NOOP("DoppiaText", "Basic Currency"), "PRO_TXT_DIVISABASE"}, // 50
    {QT_TRANSLATE_NOOP("DoppiaText", "Currency 2"), "PRO_TXT_DIVISA2"}, // 51
    {QT_TRANSLATE_NOOP("DoppiaText", "Assets"), "REP_SEC_ATTIVI"}, // 52
    {QT_TRANSLATE_NOOP("DoppiaText", "Liabilities"), "REP_SEC_PASSIVI"}, // 53
    {QT_TRANSLATE_NOOP("DoppiaText", "Expenses"), "REP_SEC_COSTI"}, // 54
    {QT_TRANSLATE_NOOP("DoppiaText", "Revenue"), "REP_SEC_RICAVI"}, // 55
    {QT_TRANSLATE_NOOP("DoppiaText", "Similar to Assets"), "REP_SEC_VISTA_ATTIVI"}, // 56
    {QT_TRANSLATE_NOOP("DoppiaText", "Similar to Liabilities"), "REP_SEC_VISTA_PASSIVI"}, // 57
    {QT_TRANSLATE_NOOP("DoppiaText", "Similar to Expenses"), "REP_SEC_VISTA_COSTI"}, // 58
    {QT_TRANSLATE_NOOP("DoppiaText", "Similar to Revenues"), "REP_SEC_VISTA_RICAVI"}, // 59
    {QT_TRANSLATE_NOOP("DoppiaText", "%1 key = calculate exchange rate and amount in basic currency"), "TXT_F6_CAMBIOAUT"}, // 60
    {QT_TRANSLATE_NOOP("DoppiaText", "%1 key = calculate exchange rate"), "TXT_F6_CALCCAMBIO"}, // 61
    {QT_TRANSLATE_NOOP("DoppiaText", "%1 key = calculate amount in basic currency"), "TXT_F6_CALCIMP"}, // 62
    {QT_TRANSLATE_NOOP("DoppiaText", "%1 key = swap debit and credit accounts"), "TXT_F6_SWAPCONTI"}, // 63
    {QT_TRANSLATE_NOOP("DoppiaText", "Exchange rate loss"), "TXT_PERDCAMBIO"}, // 64
    {QT_TRANSLATE_NOOP("DoppiaText", "Exchange rate profit"), "TXT_UTILECAMBIO"}, // 65
    {QT_TRANSLATE_NOOP("DoppiaText", "Loss"), "TXT_PERDITA"}, // 66
    {QT_TRANSLATE_NOOP("DoppiaText", "Profit"), "TXT_UTILE"}, // 67
    {QT_TRANSLATE_NOOP("DoppiaText", "Balance"), "TXT_BILANCIO"}, // 68
    {QT_TRANSLATE_NOOP("DoppiaText", "Income statement"), "TXT_CONTOECONOMICO"}, // 69
};

} // namespace

// Works in two steps: the base first gets the context name and the count, then the body adds text
// and key if the id has a row. The context has to match the one in the table's QT_TRANSLATE_NOOP
// calls, since Qt looks translations up by context and source text together. An id without a row
// leaves the object as the base constructor made it, with no error reported to the caller.
DoppiaText::DoppiaText(TextId id, int count)
    : TextDef("DoppiaText", count)
{
    // The number behind the id is the row position, so the order of the table is part of its
    // meaning. Taking out row 30 would make id 30 yield the "Credit" column instead of "Debit",
    // with no compile error.
    const int index = static_cast<int>(id);
    // Dividing the table's size by that of one row gives 70, so 0 to 69 are accepted and 70
    // returns early. The cast to int keeps the comparison signed, as sizeof yields an unsigned
    // type. This test has to come before the table is read, because an index past the end would
    // read foreign memory.
    if (index < 0 || index >= int(sizeof(kDoppiaTextEntries) / sizeof(kDoppiaTextEntries[0])))
        return;
    set(kDoppiaTextEntries[index].source, nullptr, kDoppiaTextEntries[index].key);
}
