/*
 * Turns a numeric message id of the accounting into a text definition made of an English source
 * text and a textual key. The texts sit in one constant table whose row number is the id, so the
 * constructor finds a message by plain indexing, without a search. The class name and the plural
 * count go to the TextDef base first; text and key follow through set() only when the id has a
 * filled row. The order of the rows and the numbers of ContaMsg::TextId depend on each other and
 * must change together.
 */
#include "base/messages/contamsg.h"

#include <QtGlobal>

namespace {

// Both pointers refer to string literals, so a row owns nothing and its texts last for the whole
// run. A row is either filled in both fields or null in both; the constructor tests just the key,
// so a row with a text but a null key would count as unlisted. The id itself is not stored:
// message 28 is found only because exactly 28 rows, 0 to 27, stand before it. Taking a row out of
// the middle would shift every later message to a wrong id, so a retired id needs a null row in
// its place.
struct ContaMsgEntry
{
    // QT_TRANSLATE_NOOP yields the literal unchanged and merely marks it for lupdate in the
    // context ContaMsg, so the table holds English whatever language is loaded. Qt's translation
    // files match on the source text: rewording an entry separates it from its existing
    // translations. Placeholders are passed on unfilled; id 3 has %1, id 18 has %1 and %2.
    const char *source;
    // Spelled like the enumerator with the same number, and not marked for translation. The key
    // tells apart messages that share a text: ids 0 and 34 both read "VAT/Sales tax code not
    // found", but carry CODIVANONTROVATO and errCodiceIvaNonTrovato. Since it is part of the
    // message's id(), renaming it gives the message another identity even when its number stays.
    const char *key;
};

// Indexed by id; id 27 is not used.
const ContaMsgEntry kContaMsgEntries[] = {
    {QT_TRANSLATE_NOOP("ContaMsg", "VAT/Sales tax code not found"), "CODIVANONTROVATO"}, // 0
    {QT_TRANSLATE_NOOP("ContaMsg", "This VAT/Sales tax code already exists"), "CODIVADOPPIO"}, // 1
    {QT_TRANSLATE_NOOP("ContaMsg", "VAT/Sales tax group not found"), "GRUPPOIVANONTROVATO"}, // 2
    {QT_TRANSLATE_NOOP("ContaMsg", "Totals not updated: Recalculate %1"), "TOTALINONAGG_RICALC"}, // 3
    {QT_TRANSLATE_NOOP("ContaMsg", "Difference in opening balances (should be nil)"), "TOT_TEID11DES"}, // 4
    {QT_TRANSLATE_NOOP("ContaMsg", "Due to some changes it's necessary to recheck the accounting (%1)"), "DEVERICALCOLARETUTTO"}, // 5
    {QT_TRANSLATE_NOOP("ContaMsg", "Errors within the rows: recheck the accounting (%1)"), "TABCONERRORIRICALCOLARE"}, // 6
    {QT_TRANSLATE_NOOP("ContaMsg", "Account balance and account card total don't match: Recheck accounting (%1)"), "SALCOSCHEDADIVERSO"}, // 7
    {QT_TRANSLATE_NOOP("ContaMsg", "Account not found"), "CONTONONTR"}, // 8
    {QT_TRANSLATE_NOOP("ContaMsg", "Merge: same VAT/Sales tax code but with different values"), "MERGE_CODIVAUGUALEVALORIDIVERSI"}, // 9
    {QT_TRANSLATE_NOOP("ContaMsg", "Transaction errors: Impossible to lock"), "BLOCCO_TROVATIERRORI"}, // 10
    {QT_TRANSLATE_NOOP("ContaMsg", "Last lock not valid: Impossible to lock"), "BLOCCO_ULTIMONONVALIDO"}, // 11
    {QT_TRANSLATE_NOOP("ContaMsg", "Invalid date: Impossible to lock"), "BLOCCO_DATANONVALIDA"}, // 12
    {QT_TRANSLATE_NOOP("ContaMsg", "Continue to unlock transactions?"), "SBLOCCO_CONTINUA"}, // 13
    {QT_TRANSLATE_NOOP("ContaMsg", "Hash not valid"), "BLOCCO_HASHNONVALIDO"}, // 14
    {QT_TRANSLATE_NOOP("ContaMsg", "Hash algorithm not supported: Impossible to lock or to verify the lock"), "BLOCCO_ALGORITMOHASHNONSUPPORTATO"}, // 15
    {QT_TRANSLATE_NOOP("ContaMsg", "Previous year file not available or not valid"), "FILEANNOPREC_NONTROV"}, // 16
    {QT_TRANSLATE_NOOP("ContaMsg", "Reading previous year file: %1"), "FILEANNOPREC_LETTURA"}, // 17
    {QT_TRANSLATE_NOOP("ContaMsg", "Possible difference (from row: %1  - to row: %2)"), "POSSIBILEDIFF"}, // 18
    {QT_TRANSLATE_NOOP("ContaMsg", "Difference starts at row"), "DIFFSTARTATLINE"}, // 19
    {QT_TRANSLATE_NOOP("ContaMsg", "Transaction difference not found (alternative command Recheck accounting %1)"), "NONTROVATADIFF"}, // 20
    {QT_TRANSLATE_NOOP("ContaMsg", "Last year's file cannot be the current one"), "RIPRENDIPREC_UGUALECORRENTE"}, // 21
    {QT_TRANSLATE_NOOP("ContaMsg", "Accounting Lock is active: can't proceed"), "BLOCCO_ATTIVO"}, // 22
    {QT_TRANSLATE_NOOP("ContaMsg", "The file doesn't have a VAT codes table"), "NON_CODIVA"}, // 23
    {QT_TRANSLATE_NOOP("ContaMsg", "Opening date and/or closing date not valid or missing (file and accounting properties)"), "MANCANO_DATEINIZIOFINE"}, // 24
    {QT_TRANSLATE_NOOP("ContaMsg", "Cannot find recurring transaction to copy"), "MOVRICORRENTINONTROVATI"}, // 25
    {QT_TRANSLATE_NOOP("ContaMsg", "Smart Fill: previous year file not available or not valid"), "SMARTFILL_FILEANNOPREC_NONTROV"}, // 26
    {nullptr, nullptr}, // 27
    {QT_TRANSLATE_NOOP("ContaMsg", "Flat tax rate: vat codes that belong to the same group number have different rates defined"), "IVAASALDO_ALIQUOTEDIVERSE"}, // 28
    {QT_TRANSLATE_NOOP("ContaMsg", "Flat tax rate: vat codes are missing"), "IVAASALDO_CODICIIVANONTROVATI"}, // 29
    {QT_TRANSLATE_NOOP("ContaMsg", "Flat tax rate: 'VAT% on Gross' must be 'Yes'"), "IVAASALDO_PERCENTUALEALLORDONONVALIDA"}, // 30
    {QT_TRANSLATE_NOOP("ContaMsg", "Flat tax rate: VAT codes Table is not valid"), "IVAASALDO_TABELLANONVALIDA"}, // 31
    {QT_TRANSLATE_NOOP("ContaMsg", "Flat tax rate: 'Amount type' must be void"), "IVAASALDO_TIPOIMPORTONONVALIDO"}, // 32
    {QT_TRANSLATE_NOOP("ContaMsg", "This ISO 20022 file doesn't contain a bank customer statement (camt.052/053/054)"), "ISO20022_NOTCAMT053"}, // 33
    {QT_TRANSLATE_NOOP("ContaMsg", "VAT/Sales tax code not found"), "errCodiceIvaNonTrovato"}, // 34
    {QT_TRANSLATE_NOOP("ContaMsg", "VAT/Sales tax parameters are different from the ones defined for the VAT/Sales tax code"), "errDatiIvaDiversiDaRigaCodice"}, // 35
    {QT_TRANSLATE_NOOP("ContaMsg", "Credit card percentage not used (the Amount type column of the VAT/Sales tax code is not with VAT/Sales tax)"), "wrnPercCCNonUsata"}, // 36
    {QT_TRANSLATE_NOOP("ContaMsg", "This account/category already exists"), "errContoDoppio"}, // 37
    {QT_TRANSLATE_NOOP("ContaMsg", "This group already exists"), "errGruppoDoppio"}, // 38
    {QT_TRANSLATE_NOOP("ContaMsg", "Group not found"), "errGruppoNonTrovato"}, // 39
    {QT_TRANSLATE_NOOP("ContaMsg", "Group and Gr cannot be the same"), "errGruppoEGrUguale"}, // 40
    {QT_TRANSLATE_NOOP("ContaMsg", "If there's a group there cannot be an account"), "errContoENomeGruppo"}, // 41
    {QT_TRANSLATE_NOOP("ContaMsg", "If there's a group there cannot be a VAT/Sales tax Code"), "errCodIvaENomeGruppo"}, // 42
    {QT_TRANSLATE_NOOP("ContaMsg", "VAT/Sales tax account not found"), "errContoIvaNonTrovato"}, // 43
    {QT_TRANSLATE_NOOP("ContaMsg", "CC1 not found"), "errCC1NonTrovato"}, // 44
    {QT_TRANSLATE_NOOP("ContaMsg", "CC2 not found"), "errCC2NonTrovato"}, // 45
    {QT_TRANSLATE_NOOP("ContaMsg", "CC3 not found"), "errCC3NonTrovato"}, // 46
    {QT_TRANSLATE_NOOP("ContaMsg", "Date prior to opening date of the accounting (file and accounting properties)"), "errDataInferioreDataInizioConta"}, // 47
    {QT_TRANSLATE_NOOP("ContaMsg", "Date after closing date of the accounting (file and accounting properties)"), "errDataSuperioreDataFineConta"}, // 48
    {QT_TRANSLATE_NOOP("ContaMsg", "Transaction ignored: date prior or equal to the lock date"), "errDataInferioreDataBloccoConta"}, // 49
    {QT_TRANSLATE_NOOP("ContaMsg", "Transaction ignored: no entry date"), "errNessunaDataRegistrazione"}, // 50
    {QT_TRANSLATE_NOOP("ContaMsg", "There is an opening balance but no account"), "errAperturaSenzaConto"}, // 51
    {QT_TRANSLATE_NOOP("ContaMsg", "Account number cannot contain a minus sign (-)"), "errSegnoMenoNelConto"}, // 52
    {QT_TRANSLATE_NOOP("ContaMsg", "Exchange rate below minimum exchange rate"), "errCambioInferioreAlMinimo"}, // 53
    {QT_TRANSLATE_NOOP("ContaMsg", "Exchange rate above maximum exchange rate"), "errCambioSuperioreAlMassimo"}, // 54
    {QT_TRANSLATE_NOOP("ContaMsg", "The exchange rate input is not the one actually calculated"), "errCambioInesatto"}, // 55
    {QT_TRANSLATE_NOOP("ContaMsg", "Currency symbol not found"), "errDivisaMovNonTrovata"}, // 56
    {QT_TRANSLATE_NOOP("ContaMsg", "Basic currency amount missing"), "errMancaImportoInDivisaBase"}, // 57
    {QT_TRANSLATE_NOOP("ContaMsg", "Foreign currency amount missing"), "errMancaImportoInDivisa"}, // 58
    {QT_TRANSLATE_NOOP("ContaMsg", "There are two different amounts, both in basic currency"), "errImportoDivisaBaseDiverso"}, // 59
    {QT_TRANSLATE_NOOP("ContaMsg", "An exchange rate has been input, but all amounts are in basic currency"), "errCambioDivisaBase"}, // 60
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: This isn't the fixed rate"), "wrnCambioDiversoDaCambioFisso"}, // 61
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: transaction multiplier is not the one from the Exchange rates table"), "wrnMoltDiversoDaTabCambio"}, // 62
    {QT_TRANSLATE_NOOP("ContaMsg", "VAT/Sales tax account not in basic currency"), "errContoIvaNonInDivisaBase"}, // 63
    {QT_TRANSLATE_NOOP("ContaMsg", "VAT/Sales tax amount greater than transaction amount"), "errIvaMaggioreImportoReg"}, // 64
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: VAT Account segment not found"), "errRipartizioneContoIvaNonTrovata"}, // 65
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: recoverable VAT/Sales tax is not entered correctly"), "wrnPossibileErrRegIvaRecuperabile"}, // 66
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: due VAT/Sales tax is not entered correctly"), "wrnPossibileErrRegIvaDovuta"}, // 67
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: VAT/Sales tax account is used more then once"), "wrnContoIvaUsatoAncheNellaReg"}, // 68
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: Credit Card % will not be supported in future program's versions"), "wrnPercCCFunzioneDefunta"}, // 69
    {QT_TRANSLATE_NOOP("ContaMsg", "CC1 not in the transaction currency"), "errCC1NonInDivisaReg"}, // 70
    {QT_TRANSLATE_NOOP("ContaMsg", "CC2 not in the transaction currency"), "errCC2NonInDivisaReg"}, // 71
    {QT_TRANSLATE_NOOP("ContaMsg", "CC3 not in the transaction currency"), "errCC3NonInDivisaReg"}, // 72
    {QT_TRANSLATE_NOOP("ContaMsg", "Minus sign in cost centers is not used"), "wrnCCSegnoMenoNonUsato"}, // 73
    {QT_TRANSLATE_NOOP("ContaMsg", "CC1 account not in basic currency and with VAT/Sales tax splitting"), "errCC1RegConIvaNonScomponibile"}, // 74
    {QT_TRANSLATE_NOOP("ContaMsg", "CC2 account not in basic currency and with VAT/Sales tax splitting"), "errCC2RegConIvaNonScomponibile"}, // 75
    {QT_TRANSLATE_NOOP("ContaMsg", "CC3 account not in basic currency and with VAT/Sales tax splitting"), "errCC3RegConIvaNonScomponibile"}, // 76
    {QT_TRANSLATE_NOOP("ContaMsg", "Conversion: the account balance is different"), "CONVERSIONE_SALDODIVERSO"}, // 77
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: there are two or more transactions with identical data"), "wrnPossibileRigaDuplicata"}, // 78
    {QT_TRANSLATE_NOOP("ContaMsg", "Warning: Transactions without date will not be included in the balances of the Balance Sheet and the Profit & Loss Statement"), "wrnRegistrazioneSenzaDataNonInclusaInStampa"}, // 79
};

} // namespace

// The base is built before the id is looked at, so the count reaches it for an unlisted id too.
// For errGruppoDoppio the index is 38, which is below 80 and has a key, so set() receives "This
// group already exists", a null pointer and "errGruppoDoppio". An unlisted id skips set() without
// a log line or an exception from this body, so a caller has to pass an id that has a row if it
// wants a text.
ContaMsg::ContaMsg(TextId id, int count)
    : TextDef("ContaMsg", count)
{
    // As an int the id can be tested against both ends of the table, which matters when a plain
    // number was cast to TextId. The upper bound is computed from the table itself: with 80 rows,
    // 79 passes and 80 returns early. A row appended at the end widens the range without an edit
    // here. Converting the row count to int keeps the comparison between signed values.
    const int index = static_cast<int>(id);
    if (index < 0 || index >= int(sizeof(kContaMsgEntries) / sizeof(kContaMsgEntries[0])))
        return;
    // The row is bound by reference, not copied. Index 27 gets this far because its row exists and
    // the range test accepts it; the null key is what stops it, and without that test set() would
    // be handed a null text and a null key. The second argument of set() is null for every
    // message, as the table has no column for it.
    const ContaMsgEntry &e = kContaMsgEntries[index];
    if (e.key)
        set(e.source, nullptr, e.key);
}
