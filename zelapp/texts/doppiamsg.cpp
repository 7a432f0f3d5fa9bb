/*
 * Turns a numeric message id into a text definition holding an English source text and a stable
 * key. The constructor hands the context name and plural count to the TextDef base, then uses the
 * id as an index into a constant table and passes the row found there to set(). Nothing is
 * translated here: the table only marks its literals so that Qt's lupdate tool can collect them.
 * The table is the only shared state and is never written, so objects can be built in any order.
 */
#include "zelapp/texts/doppiamsg.h"

#include <QtGlobal>

namespace {

// One row of the message table. It is a plain aggregate filled by position, and both members have
// the same type, so swapping them here or in a row would still compile and would show keys to the
// user as if they were messages. Both pointers refer to string literals, which live as long as the
// program, so nothing has to be copied or freed.
struct DoppiaMsgEntry
{
    // English text, which also serves as the lookup key in Qt's translation files. Changing even a
    // space or a "\n" makes it a new text to Qt, and existing translations no longer match until
    // they are updated. Rows 23 and 27 have identical text in the same context, so lupdate merges
    // them into one entry and they cannot be translated differently.
    const char *source;
    // Untranslated name of the message, spelled like the enumerator in the header whose value is
    // the row's position. It stays outside QT_TRANSLATE_NOOP, so it is the same in every language.
    // It is also what tells apart rows with equal text: 23 is CAMBI_CISONOSBILANCI and 27 is
    // CHIUSURA_CISONOSBILANCI.
    const char *key;
};

// Indexed by id.
const DoppiaMsgEntry kDoppiaMsgEntries[] = {
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Recalculation suspended"), "RICALCOLOINTERRROTTO"}, // 0
    {QT_TRANSLATE_NOOP("DoppiaMsg", "DEBIT-CREDIT difference"), "DIFFDAREAVERE"}, // 1
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Accounting report not found"), "PROSPNONTROVATO"}, // 2
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Not an accounting report type file"), "NONFILEPROSP"}, // 3
    {QT_TRANSLATE_NOOP("DoppiaMsg", "The total for group '00' is different than the one in the Totals table"), "DIFFERENZA_GRUPPO_00"}, // 4
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Account 'Profit exchange rate' not found (check file and accounting properties)"), "CTUTILICNONTROVAT"}, // 5
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Account 'Loss exchange rate' not found (check file and accounting properties)"), "CTPERDCNONTROVAT"}, // 6
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Exchange rate differences account not in basic currency"), "CTDIFFCNONDIVBASE"}, // 7
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Account without grouping"), "CONTOSENZARAGR"}, // 8
    {QT_TRANSLATE_NOOP("DoppiaMsg", "This is not an accounting report file"), "NON_PROSPETTO"}, // 9
    {QT_TRANSLATE_NOOP("DoppiaMsg", "This file is not a cash book"), "NON_LIBROCASSA"}, // 10
    {QT_TRANSLATE_NOOP("DoppiaMsg", "This file is not a double-entry accounting"), "NON_DOPPIA"}, // 11
    {QT_TRANSLATE_NOOP("DoppiaMsg", "This file is not an income & expense accounting"), "NON_SEMPLICE"}, // 12
    {QT_TRANSLATE_NOOP("DoppiaMsg", "This file is not an exchange rate history file"), "NON_STORICOCAMBI"}, // 13
    {QT_TRANSLATE_NOOP("DoppiaMsg", "The file contains no exchange rates"), "NON_TABCAMBI"}, // 14
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: profit/loss not yet assigned"), "UTILE_NONRIPARTITO"}, // 15
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Different exchange rate multiplier"), "MOLT_CAMBIODIVERSO"}, // 16
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Account with different currencies"), "CONTOCONDIVISEDIVERSE"}, // 17
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Accounting file not of multi-currency type: cannot recover opening balances"), "RIPRENDISALDICONMULTI"}, // 18
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Before proceeding, you need to indicate the basic accounting currency (file and accounting properties)"), "CONVMULTI_MANCADIVISABASE"}, // 19
    {QT_TRANSLATE_NOOP("DoppiaMsg", "File with currency list not found or not valid"), "MANCA_FILECAMBI"}, // 20
    {QT_TRANSLATE_NOOP("DoppiaMsg", "No exchange rate differences"), "CAMBI_NESSUNADIFFERENZA"}, // 21
    {QT_TRANSLATE_NOOP("DoppiaMsg", "File and accounting properties: accounts exchange rate profit or exchange rate loss are missing. Continue anyway?"), "CAMBI_MANCANOCONTIUTILI"}, // 22
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: there are imbalances. \nContinue anyway?"), "CAMBI_CISONOSBILANCI"}, // 23
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Date of the transactions for the exchange rate differences"), "CAMBI_INSERIREDATA"}, // 24
    {QT_TRANSLATE_NOOP("DoppiaMsg", "There are exchange rate differences not entered. \nContinue anyway?"), "CHIUSURA_WRNDIFFCAMBI"}, // 25
    {QT_TRANSLATE_NOOP("DoppiaMsg", "There is a difference in the opening balances due to rounding. You have to balance the opening balances manually."), "APERTURA_WRNDIFFCAMBI_ARROT"}, // 26
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: there are imbalances. \nContinue anyway?"), "CHIUSURA_CISONOSBILANCI"}, // 27
    {QT_TRANSLATE_NOOP("DoppiaMsg", "No sections in accounting plan. \nDo you want to have it automatically added?"), "MANCANO_SEZIONI_AGGIUNGI"}, // 28
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Profit from balance sheet and profit & loss statement (balance column) don't match"), "REP_ERR_DIFFUTILEATTUALE"}, // 29
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Profit from balance sheet and profit & loss statement (balance from previous year column) don't match"), "REP_ERR_DIFFUTILEPREC"}, // 30
    {QT_TRANSLATE_NOOP("DoppiaMsg", "There are errors in the report, continue?"), "REP_CONFIRM_TO_CONTINUE"}, // 31
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Profit doesn't match the Totals table"), "REP_ERR_DIFFUTILETOT"}, // 32
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Currency symbol does not exist."), "errDivisaContoNonTrovata"}, // 33
    {QT_TRANSLATE_NOOP("DoppiaMsg", "For this currency the opening or current exchange rate is missing"), "errCambioNonTrovato"}, // 34
    {QT_TRANSLATE_NOOP("DoppiaMsg", "A cost center cannot have the BClass number"), "errCCeClasse"}, // 35
    {QT_TRANSLATE_NOOP("DoppiaMsg", "A group cannot have the BClass number"), "errClasseENomeGruppo"}, // 36
    {QT_TRANSLATE_NOOP("DoppiaMsg", "BClass number not valid"), "errClasseNonTrovata"}, // 37
    {QT_TRANSLATE_NOOP("DoppiaMsg", "A group cannot have a currency symbol"), "errNomeGruppoEDivisa"}, // 38
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Currency symbol exists but not the account"), "errDivisaSenzaConto"}, // 39
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: BClass 3 or 4 account not in basic currency"), "wrnContoClasse34NonInDivisaBase"}, // 40
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: account without BClass"), "wrnContoNormaleSenzaClasse"}, // 41
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Debit account not found"), "errContoDareNonTrovato"}, // 42
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Debit account not in transaction currency"), "errContoDareNonInDivisaReg"}, // 43
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Debit account with VAT/Sales tax and not in basic currency"), "errContoDareConIvaNonInDivisaBase"}, // 44
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: VAT/Sales tax with net amount not in basic currency"), "wrnIvaBaseImponibileConImportoNonInDivisaBase"}, // 45
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: VAT/Sales tax in debit without debit account"), "wrnIvaInDareSenzaContoDare"}, // 46
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: Debit account has no BClass"), "wrnContoDareSenzaClasse"}, // 47
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Credit account not found"), "errContoAvereNonTrovato"}, // 48
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Credit account not in transaction currency"), "errContoAvereNonInDivisaReg"}, // 49
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Credit account with VAT/Sales tax and not in basic currency"), "errContoAvereConIvaNonInDivisaBase"}, // 50
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: VAT/Sales tax in credit without credit account"), "wrnIvaInAvereSenzaContoAvere"}, // 51
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: Credit account has no BClass"), "wrnContoAvereSenzaClasse"}, // 52
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: BClass 1,2,3 or 4 without a Gr"), "wrnReportBClasse1234SenzaGr"}, // 53
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: BClass 1,2,3 or 4 without an account"), "wrnReportBClasse1234SenzaConto"}, // 54
    {QT_TRANSLATE_NOOP("DoppiaMsg", "This section already exists"), "errSezioneDoppia"}, // 55
    {QT_TRANSLATE_NOOP("DoppiaMsg", "The chart of accounts doesn't have any section"), "wrnPianoSenzaSezioni"}, // 56
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Chart of accounts doesn't have a group for Balance Sheet / Profit & Loss Statement"), "wrnPianoSenzaDiffZero"}, // 57
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Section has more than one total group"), "errSezioneConPiuTotali"}, // 58
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: Group without GR"), "wrnReportGruppo1234SenzaGr"}, // 59
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: Debit account segment not found"), "errRipartizioneContoDareNonTrovata"}, // 60
    {QT_TRANSLATE_NOOP("DoppiaMsg", "Warning: Credit account segment not found"), "errRipartizioneContoAvereNonTrovata"}, // 61
};

} // namespace

// The literal given to TextDef must stay equal to the first argument of QT_TRANSLATE_NOOP in the
// table, because Qt files translations under that context and a lookup under another name finds
// nothing. The base is built before the id is checked, so it receives context and count even when
// no row is found. The table texts contain no "%n", so count does not put a number into them.
DoppiaMsg::DoppiaMsg(TextId id, int count)
    : TextDef("DoppiaMsg", count)
{
    // The enum's underlying type is chosen by the compiler and may be unsigned. Converting to int
    // first keeps the test for negative values below meaningful.
    const int index = static_cast<int>(id);
    // The bound comes from the table itself, so it follows when rows are added: with 62 rows,
    // index 61 passes and 62 returns before set(). It does not check that ids and rows still
    // agree. If row 4 were removed, id 5 (CTUTILICNONTROVAT) would silently pick the text about
    // the loss account, and id 61 would fail the test and stay empty. New messages therefore go at
    // the end, with the next enumerator value.
    if (index < 0 || index >= int(sizeof(kDoppiaMsgEntries) / sizeof(kDoppiaMsgEntries[0])))
        return;
    set(kDoppiaMsgEntries[index].source, nullptr, kDoppiaMsgEntries[index].key);
}
