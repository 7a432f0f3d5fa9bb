/*
 * Turns numeric text ids into translatable text definitions for the VAT reports. Two constant
 * tables, one for the caption and column names and one for the messages, hold a source text and a
 * key per row, and the row's position is the id. Both constructors take the same path: the base
 * class gets the translation context, entryAt finds the row with a range check, and set receives
 * its source and key. The tables and the enums of the two classes therefore have to change
 * together, since a row inserted in the middle would shift the meaning of the ids after it.
 */
#include "zelapp/reportivaitalia/reportivaitalia_text.h"

#include <QtGlobal>

namespace {

// One row of either table. No id is stored, so nothing at run time detects a row in the wrong
// place: row 17 of kMsgs must be the text of errContenutoCampoLungo because that enumerator is 17.
// A row added at the end with a new highest enumerator leaves the existing ids as they are. Both
// pointers refer to string literals, which live as long as the program.
struct Entry
{
    // The Italian source text. QT_TRANSLATE_NOOP only marks the literal for Qt's extraction tool
    // and yields it unchanged, so no translation takes place while the tables are built. Its first
    // argument must equal the context name that the matching constructor gives TextDef, or the
    // text would be collected under one context and belong to another. %1, %2 and %3 are the
    // places for the caller's arguments.
    const char *source;
    // Spelled like the enumerator of the same position. It is handed to set along with the source
    // and takes no part in finding the row, so after renaming an enumerator the key has to be
    // renamed by hand; the compiler does not compare the two.
    const char *key;
};

// Indexed by id; column names are identifiers, left as they are.
const Entry kTexts[] = {
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "Registrazioni IVA Italia"), "CAPTION_GIORNALEITALIA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AccountCustomer"), "CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMER"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AccountCustomerDes"), "CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMERDES"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AccountCustomerType"), "CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMERTYPE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "Registro"), "CD_MOV_GIORNALEITALIA_REGISTRO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "ProgRegistro"), "CD_MOV_GIORNALEITALIA_PROGREGISTRO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "FiscalNumber"), "CD_MOV_GIORNALEITALIA_FISCALNUMBER"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AmountLordo"), "CD_MOV_GIORNALEITALIA_AMOUNTLORDO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AmountImponibile"), "CD_MOV_GIORNALEITALIA_AMOUNTIMPONIBILE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AmountNonImponibile"), "CD_MOV_GIORNALEITALIA_AMOUNTNONIMPONIBILE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AmountEsente"), "CD_MOV_GIORNALEITALIA_AMOUNTESENTE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "AmountNonEsposto"), "CD_MOV_GIORNALEITALIA_AMOUNTNONESPOSTO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "NVAP AmountLordo"), "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTLORDO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "NVAP AmountImponibile"), "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTIMPONIBILE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "NVAP AmountNonImponibile"), "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTNONIMPONIBILE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "NVAP AmountEsente"), "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTESENTE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "NVAP AmountNonEsposto"), "CD_MOV_GIORNALEITALIA_NVAP_AMOUNTNONESPOSTO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CustomerHeader"), "CD_MOV_GIORNALEITALIA_CUSTOMERHEADER"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "NotaDiVariazione"), "CD_MOV_GIORNALEITALIA_NOTADIVARIAZIONE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "GrIva"), "CD_MOV_GIORNALEITALIA_GRIVA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "Gr1Iva"), "CD_MOV_GIORNALEITALIA_GR1IVA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "PercIvaAssoluto"), "CD_MOV_GIORNALEITALIA_PERCIVAASSOLUTO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CRContraAccount"), "CD_MOV_GIORNALEITALIA_CRCONTRAACCOUNT"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CRContraAccountDes"), "CD_MOV_GIORNALEITALIA_CRCONTRAACCOUNTDES"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CRAmount"), "CD_MOV_GIORNALEITALIA_CRAMOUNT"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrFattureNormali"), "CD_MOV_GIORNALEITALIA_CORR_FATTURENORMALI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrFattureFiscali"), "CD_MOV_GIORNALEITALIA_CORR_FATTUREFISCALI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrFattureScontrini"), "CD_MOV_GIORNALEITALIA_CORR_FATTURESCONTRINI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrFattureDifferite"), "CD_MOV_GIORNALEITALIA_CORR_FATTUREDIFFERITE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrCorrispettiviNormali"), "CD_MOV_GIORNALEITALIA_CORR_CORRISPETTIVINORMALI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrCorrispettiviScontrini"), "CD_MOV_GIORNALEITALIA_CORR_CORRISPETTIVISCONTRINI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrRicevuteFiscali"), "CD_MOV_GIORNALEITALIA_CORR_RICEVUTEFISCALI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaText", "CorrTotaleGiornaliero"), "CD_MOV_GIORNALEITALIA_CORR_TOTALEGIORNALIERO"},
};

// Indexed by id. The shown text decodes the source as UTF-8, as the other
// tables do. Ids 26 to 28 keep their double blank before %1.
const Entry kMsgs[] = {
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il codice attività '%1' è valido."), "CODICEATTIVITA_VALIDO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Codice attività - campo assente."), "CODICEATTIVITA_NULLO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il codice attività '%1' non è della lunghezza esatta."), "CODICEATTIVITA_LUNGHEZZA_NONVALIDA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il codice attività '%1' contiene caratteri non validi."), "CODICEATTIVITA_CARATTERI_NONVALIDI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il codice fiscale '%1' è valido."), "CODICEFISCALE_VALIDO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Codice fiscale - campo assente."), "CODICEFISCALE_NULLO"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il codice fiscale '%1' non è della lunghezza esatta."), "CODICEFISCALE_LUNGHEZZA_NONVALIDA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il codice fiscale '%1' contiene caratteri non validi."), "CODICEFISCALE_CARATTERI_NONVALIDI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "La partita IVA '%1' è valida."), "PARTITAIVA_VALIDA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Partita IVA - campo assente."), "PARTITAIVA_NULLA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "La partita IVA '%1' non è della lunghezza esatta."), "PARTITAIVA_LUNGHEZZA_NONVALIDA"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "La partita IVA '%1' contiene caratteri non validi."), "PARTITAIVA_CARATTERI_NONVALIDI"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "L'anno di riferimento '%1' non è valido."), "errAnnoRiferimentoNonValido"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "La partita IVA/codice fiscale della registrazione non corrisponde alla partita IVA/codice fiscale del soggetto cui si riferisce la comunicazione."), "errAutofattura"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "La partita IVA della registrazione non corrisponde alla partita IVA del soggetto cui si riferisce la comunicazione."), "errAutofatturaPartitaIva"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il codice fiscale della registrazione non corrisponde al codice fiscale del soggetto cui si riferisce la comunicazione."), "errAutofatturaCodiceFiscale"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Continuare con l'esportazione?"), "errContinuareEsportazione"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il contenuto del campo '%1' è troppo lungo. Il contenuto originale '%2' è stato modificato in '%3'."), "errContenutoCampoLungo"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Data dell'impegno alla trasmissione telematica - campo assente."), "errDataImpegnoObbligatoria"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "L'importo deve essere uguale o superiore a %1 euro."), "errImportoInferioreLimite"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca cognome cliente %1."), "errIndirizziMancaCognome"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca nome cliente %1."), "errIndirizziMancaNome"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca data nascita cliente %1."), "errIndirizziMancaDataNascita"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca comune o stato estero di nascita cliente %1."), "errIndirizziMancaComuneNascita"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca provincia cliente %1."), "errIndirizziMancaProvincia"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca codice nazione cliente %1."), "errIndirizziMancaCodiceNazione"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca Denominazione/ragione sociale ditta cliente  %1."), "errIndirizziMancaRagioneSociale"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca Città estera della sede legale cliente  %1."), "errIndirizziMancaCittaSedeLegale"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Manca indirizzo della sede legale cliente  %1."), "errIndirizziMancaIndirizzoSedeLegale"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "È obbligatorio indicare la data di registrazione."), "errMancaDataRegistrazione"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Partita IVA del cliente o Codice Fiscale obbligatori."), "errMancanoCodici"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "È obbligatorio indicare almeno un valore tra: Imponibile/Importo e Imposta."), "errMancanoImporti"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "N. fattura/Documento è obbligatorio."), "errMancaNumeroDocumento"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Le Note di Variazione per i non residenti non sono oggetto di comunicazione. Registrazione esclusa."), "errNoteVariazioneQuadriFN_SE"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Acquisti di San Marino non supportati. Registrazione esclusa."), "errAcquistiSanMarino"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Nessun valore imponibile e/o imposta. Registrazione esclusa."), "errRigaNonInclusa"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Stampa registri"), "waitToolStampaRegistri"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Stampa registro annuale"), "waitToolStampaRegistriAnnuale"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Stampa registro trimestrale"), "waitToolStampaRegistriTrimestrale"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Stampa registro liquidazione"), "waitToolStampaRegistroLiquidazione"},
    {QT_TRANSLATE_NOOP("ReportIvaItaliaMsg", "Il contenuto del campo '%1' contiene caratteri che il file non può contenere (lettere fuori dall'alfabeto latino, a capo o tabulazioni): '%2'. Il file non è stato scritto."), "errContenutoCampoNonValido"},
};

// The entry of index, or null outside the table.
template <size_t N>
const Entry *entryAt(const Entry (&table)[N], int index)
{
    // N is deduced from the array, so the limit follows the table when rows are added: the 33 rows
    // of kTexts accept 0 to 32, the 41 rows of kMsgs 0 to 40. N is cast to int to keep the
    // comparison signed. The pointer leads into the static table and is not to be deleted.
    return index >= 0 && index < int(N) ? &table[index] : nullptr;
}

} // namespace

// The base class receives the context and the count before the row is looked up, so a definition
// has both even when its id matches no row.
ReportIvaItaliaText::ReportIvaItaliaText(TextId id, int count)
    : TextDef("ReportIvaItaliaText", count)
{
    // The id is cast to int because an enum variable can also hold a number that has no
    // enumerator, for instance one computed from a column number. Journal column 16003 is id 4 and
    // gives "Registro". When entryAt returns null, set is not called and the object stays as the
    // base constructor left it.
    if (const Entry *e = entryAt(kTexts, static_cast<int>(id)))
        set(e->source, nullptr, e->key);
}

// The same steps with another context and table, so a number means different texts in the two
// classes: 8 is the column name "AmountImponibile" there and the message of a valid VAT number
// here.
ReportIvaItaliaMsg::ReportIvaItaliaMsg(TextId id, int count)
    : TextDef("ReportIvaItaliaMsg", count)
{
    // Nothing is substituted here: id 17 arrives with its places %1 to %3 still open, and the
    // caller fills them with addArg, in that order. Id 41 would find no row.
    if (const Entry *e = entryAt(kMsgs, static_cast<int>(id)))
        set(e->source, nullptr, e->key);
}
