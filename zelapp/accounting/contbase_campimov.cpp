// The column groups that the accounting object builds for the transactions
// table and the tables made like it. The numbers, XML names and value types
// are a stored and exchanged format.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "zelapp/accounting/colonneconta.h"
#include "zelapp/rows/tipomovbase.h"
#include "zelapp/texts/doppiatext.h"
#include "zelapp/texts/cassatext.h"

namespace {

using ColonneConta::testo;
using ColonneConta::mostra;

// Bits for the flags argument of creaColonna, joined with |. Sinistra | Nascosta, for example, is
// 10 and gives a left-aligned hidden column. Centro is tested first, so a column given both
// alignments is centred.
enum FlagColonna {
    Centro = 1,     // centred
    Sinistra = 2,   // left-aligned (dates are right-aligned by default)
    Protetta = 4,   // protected by the program
    Nascosta = 8,   // not visible as built
    APiuRighe = 16  // text wraps
};

// Appends at the end, so the order of the calls in a builder is the order of the columns in its
// list.
void aggiungi(ColonnaList &list, const TipoColonna &column)
{
    list.ColonnaInsertAt(column, list.count());
}

} // namespace

// Amounts follow the rounding of the document. While no document is set, the type keeps the
// rounding that TipoDefCampo gives it.
TipoDefCampo ContBase::defImporto() const
{
    TipoDefCampo def(TVC_Importo);
    if (m_cartella)
        def.arrotonda = m_cartella->GetArrotonda();
    return def;
}

// Two decimals in either case; just the rounding type comes from the document. Without one it is
// 3, rounding half up.
TipoDefCampo ContBase::defPercentuale() const
{
    TipoDefCampo def(TVC_Numero);
    def.arrotonda = CArrotonda(2, m_cartella ? m_cartella->GetArrotonda().GetRoundingType() : 3);
    return def;
}

// Common maker of the columns in these groups. A flag that is not given counts as its opposite:
// with flags 0 the column is visible, unprotected, not wrapped and aligned as its constructor left
// it. The column is marked as a system column whatever the flags are.
TipoColonna ContBase::creaColonna(ContaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width,
                                  int flags) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    TipoColonna column(TipoNomeCampoCrea(ContaText(text), lang), ncd, def, width);
    column.colonnaSistema = true;
    if (flags & Centro)
        column.allineamento = 2;
    else if (flags & Sinistra)
        column.allineamento = 0;
    column.protezioneSistema = (flags & Protetta) != 0;
    column.visibile = (flags & Nascosta) == 0;
    column.suPiuRighe = (flags & APiuRighe) != 0;
    return column;
}

// Builds the base group for the transactions or, with budget set, for the budget. The budget form
// gets the end date and repeat columns directly after the date, hides the document column 1011 and
// shows the notes 1026, which the other form hides.
ColonnaList ContBase::CreateCampiMovimenti_Base(bool budget) const
{
    ColonnaList list;
    aggiungi(list, creaColonna(ContaText::CD_MOV_DATA, 1010, TipoDefCampo(TVC_Data), 200, Sinistra));
    if (budget) {
        aggiungi(list, creaColonna(ContaText::CD_MOV_BUDGET_DATEEND, 1060, TipoDefCampo(TVC_Data), 200, 0));
        aggiungi(list, creaColonna(ContaText::CD_MOV_BUDGET_REPEAT, 1061, testo(true), 100, Centro));
    }
    aggiungi(list, creaColonna(ContaText::CD_MOV_DATA_DOC, 1015, TipoDefCampo(TVC_Data), 200, Sinistra | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DATA_VALUTA, 1018, TipoDefCampo(TVC_Data), 200, Sinistra | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DOC, 1011, testo(), 100, Centro | (budget ? Nascosta : 0)));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DOC_PROT, 1019, testo(), 100, Centro | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DOC_TYPE, 1030, testo(), 100, Centro | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DOC_ORI, 1024, testo(), 100, Centro | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DOC_INVOICE, 1031, testo(), 100, Centro | Nascosta));
    // creaColonna takes no display format, so the link column is completed here before it is
    // appended. The version 6 conversion sets the format of the same column 1027 in older files.
    TipoColonna link = creaColonna(ContaText::CD_MOV_DOC_LINK, 1027, testo(), 100, Nascosta);
    link.formato = QStringLiteral(":link:file:-16:");
    aggiungi(list, link);
    aggiungi(list, creaColonna(ContaText::CD_MOV_DOC_EXTERNAL_REF, 1032, testo(), 100, Centro | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DES, 1012, testo(), m_datiBaseConta.ConIva ? 600 : 850, APiuRighe));
    aggiungi(list, creaColonna(ContaText::CD_MOV_NOTES, 1026, testo(), 500, APiuRighe | (budget ? 0 : Nascosta)));
    return list;
}

// Pairs of a cost centre code, open to input, and its description, protected by the program. All
// six are hidden as built; AggiungiVisteCCScad makes the three codes visible in a view of their
// own and leaves the descriptions as they are.
ColonnaList ContBase::CreateCampiMovimenti_CentriCosto() const
{
    ColonnaList list;
    aggiungi(list, creaColonna(ContaText::CD_MOV_CC1, 1020, testo(true), 150, Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_CC1_DES, 1028, testo(), 300, Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_CC2, 1021, testo(true), 150, Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_CC2_DES, 1029, testo(), 300, Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_CC3, 1022, testo(true), 150, Nascosta));
    // 1030 is the document type, so the third description is 1025.
    aggiungi(list, creaColonna(ContaText::CD_MOV_CC3_DES, 1025, testo(), 300, Protetta | Nascosta));
    return list;
}

// Due date and payment date stay hidden until a view shows them, as view 12 of AggiungiVisteCCScad
// does together with the document date 1015.
ColonnaList ContBase::CreateCampiMovimenti_DataScad() const
{
    ColonnaList list;
    aggiungi(list, creaColonna(ContaText::CD_MOV_DATA_SCAD, 1016, TipoDefCampo(TVC_Data), 200, Sinistra | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_DATA_PAG, 1017, TipoDefCampo(TVC_Data), 200, Sinistra | Nascosta));
    return list;
}

// The four lock columns are protected and hidden as built. The amount 1052 stands before the hash
// 1051: position follows the calls, not the numbers.
ColonnaList ContBase::CreateCampiMovimenti_Blocco() const
{
    ColonnaList list;
    aggiungi(list, creaColonna(ContaText::CD_MOV_BLOCCO_NUM, 1050, testo(), 100, Centro | Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_BLOCCO_IMP, 1052, defImporto(), 200, Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_BLOCCO_HASHPROGR, 1051, testo(), 380, Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_BLOCCO_HASHRIGA, 1053, testo(), 150, Protetta | Nascosta));
    return list;
}

// Builds the VAT group. Entry columns such as the code 1111 and the non-deductible percentage 1116
// are unprotected, while rates, amounts and the VAT account are protected. Just 1131 is visible as
// built, and it exists only with the option utenteModificaIvaImportoBaseIs; the
// ShowTabMovColonneIva methods make a selection of the others visible in a given view.
ColonnaList ContBase::CreateCampiIvaMov() const
{
    ColonnaList list;
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_COD, 1111, testo(true), 100, Centro | Nascosta));
    if (m_datiBaseConta.utenteModificaIvaImportoBaseIs) {
        TipoDefCampo type(TVC_Numero);
        type.valMin = QStringLiteral("0");
        type.valMax = QStringLiteral("2");
        aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_IMPORTOBASEIS, 1131, type, 150, Centro));
    }
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_EXTRAINFO, 1110, testo(true), 200, Centro | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_PERC, 1112, defPercentuale(), 100, Protetta | Nascosta));
    TipoDefCampo effective = defPercentuale();
    effective.valMin = QStringLiteral("0");
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_PERC_EFF, 1119, effective, 100, Protetta | Nascosta));
    // No lower limit here: the taxable amount is negative under a VAT code with a minus, as the
    // version 5 conversion makes it.
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_IMPONIB, 1100, defImporto(), 200, Protetta | Nascosta));
    TipoDefCampo vat = defImporto();
    vat.valMin = QStringLiteral("0");
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_IMPORTO, 1115, vat, 200, Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_CONTO, 1114, testo(true), 150, Centro | Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_CONTO_DES, 1120, testo(), 300, Protetta | Nascosta));
    TipoDefCampo nonDeductible = defPercentuale();
    nonDeductible.valMin = QStringLiteral("0");
    nonDeductible.valMax = QStringLiteral("100");
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_PERCNONDED, 1116, nonDeductible, 120, Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_IMPORTO_NONDED, 1126, defImporto(), 200, Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_IMP_CONTAB, 1117, defImporto(), 200, Protetta | Nascosta));
    aggiungi(list, creaColonna(ContaText::CD_MOV_IVA_PARTITA_FISCALE, 1118, testo(), 200, Nascosta));
    return list;
}

// Shows the full VAT set in one view and hides the credit card columns 1113 and 1142. Columns not
// named, such as 1110 or 1120, keep the visibility they had.
void ContBase::ShowTabMovColonneIvaTutti(ColonnaList &view)
{
    mostra(view, {1111}, true);
    mostra(view, {1113, 1142}, false);
    mostra(view, {1115, 1100, 1112, 1119, 1114, 1116, 1126, 1117, 1118}, true);
}

// As ShowTabMovColonneIvaTutti but without 1115, 1114 and 1126. These three are not hidden here,
// so they stay visible in a view that already shows them.
void ContBase::ShowTabMovColonneIvaParz(ColonnaList &view)
{
    mostra(view, {1111}, true);
    mostra(view, {1113, 1142}, false);
    mostra(view, {1112, 1100, 1116, 1117, 1118, 1119}, true);
}

// Shows four columns and hides none, so the view has to come in with the other VAT columns hidden
// to end up minimal.
void ContBase::ShowTabMovColonneIvaMinimo(ColonnaList &view)
{
    mostra(view, {1111, 1112, 1116, 1117}, true);
}

// Derives two views from the same column list: the cost centres under the number the caller gives
// and the due dates under 12. Columns are switched on in the local list before ColonnaListSet
// hands it to the views.
void ContBase::AggiungiVisteCCScad(TipoVisteList &views, const ColonnaList &list, qint32 ccView,
                                   const LangModule *lang)
{
    ColonnaList centres = ColonneConta::vista(list, ccView, ContaText(ContaText::MOV_NOMEVISTA_CC), lang);
    mostra(centres, {1020, 1021, 1022}, true);
    views.ColonnaListSet(centres);
    ColonnaList dates = ColonneConta::vista(list, 12, ContaText(ContaText::MOV_NOMEVISTA_SCAD), lang);
    mostra(dates, {1015, 1016, 1017}, true);
    views.ColonnaListSet(dates);
}

// Empties 150 field numbers, 1350 to 1499 inclusive. Among them are the extra amounts 1400 to 1403
// of CampiExtraMov_CreaColonne and the currency fields 1370 and 1371, so the row keeps none of
// these afterwards.
void ContBase::Cancella_DatiNcd1350(TipoRiga &row)
{
    for (qint32 ncd = 1350; ncd <= 1499; ++ncd)
        row.CampoDatiVuota(ncd);
}

// Builds the extra columns, whose set depends on the accounting: VAT adds 1205 and 1123, several
// currencies add the currency amounts, and the accounting type decides the 1400 numbers.
// CampiExtraMov_Riempi_RigaBase writes part of them, so a number changed here has to change there.
ColonnaList ContBase::CampiExtraMov_CreaColonne() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const bool iva = m_datiBaseConta.ConIva;
    const bool multi = m_datiBaseConta.MultiDivisa;
    TipoDefCampo divisa(TVC_Importo);
    divisa.arrotonda = m_datiBaseConta.ArrotondaDivisaBase;
    ColonnaList list;
    auto sistema = [&list](TipoColonna column) {
        column.colonnaSistema = true;
        aggiungi(list, column);
    };
    auto conta = [&](ContaText::TextId text, qint32 ncd, const TipoDefCampo &def) {
        sistema(TipoColonna(TipoNomeCampoCrea(ContaText(text), lang), ncd, def, 220));
    };
    conta(ContaText::CD_MOV_EXTRA_GRUPPO_MOV, 1200, testo());
    if (iva) {
        conta(ContaText::CD_MOV_EXTRA_IMPORTO_CONTOIVA, 1205, defImporto());
        conta(ContaText::CD_MOV_IVA_CONTO_CONTR_IVA, 1123, testo());
    }
    // The odd numbers 1207, 1209 and 1211 hold the basic amounts and leave the even ones after
    // them to the currency amount of the same centre.
    conta(ContaText::CD_MOV_EXTRA_IMPORTO_CC1, 1207, defImporto());
    conta(ContaText::CD_MOV_EXTRA_IMPORTO_CC2, 1209, defImporto());
    conta(ContaText::CD_MOV_EXTRA_IMPORTO_CC3, 1211, defImporto());
    if (multi) {
        conta(ContaText::CD_MOV_EXTRA_IMPORTO_CC1_DIVISA, 1208, divisa);
        conta(ContaText::CD_MOV_EXTRA_IMPORTO_CC2_DIVISA, 1210, divisa);
        conta(ContaText::CD_MOV_EXTRA_IMPORTO_CC3_DIVISA, 1212, divisa);
    }
    // The amounts each account of the row receives; the texts are those of
    // the accounting type's own columns.
    if (IsDoppia()) {
        auto doppia = [&](DoppiaText::TextId text, qint32 ncd, const TipoDefCampo &def) {
            sistema(TipoColonna(TipoNomeCampoCrea(DoppiaText(text), lang), ncd, def, 220));
        };
        doppia(DoppiaText::CD_MOV_EXTRA_IMPORTO_CD, 1400, defImporto());
        doppia(DoppiaText::CD_MOV_EXTRA_IMPORTO_CA, 1402, defImporto());
        if (multi) {
            doppia(DoppiaText::CD_MOV_EXTRA_IMPORTO_CD_DIVISA, 1401, divisa);
            doppia(DoppiaText::CD_MOV_EXTRA_IMPORTO_CA_DIVISA, 1403, divisa);
        }
    } else if (IsCassaOSemplice()) {
        auto cassa = [&](CassaText::TextId text, qint32 ncd) {
            sistema(TipoColonna(TipoNomeCampoCrea(CassaText(text), lang), ncd, defImporto(), 220));
        };
        // Here 1401 is the category amount, whereas in double entry it is the currency amount that
        // goes with 1400. Code that reads 1401 has to know the accounting type.
        cassa(CassaText::CD_MOV_EXTRA_IMPORTO_CONTO, 1400);
        cassa(CassaText::CD_MOV_EXTRA_IMPORTO_CAT, 1401);
    }
    return list;
}

// Takes the VAT account amount and the cost centre amounts from the record and writes them into
// the row. It returns true if at least one field differed, so the caller can tell whether the row
// changed. The 1400 amounts and the texts 1200 and 1123 are not written here.
bool ContBase::CampiExtraMov_Riempi_RigaBase(TipoRiga &row, const TipoMovBase &record) const
{
    bool changed = false;
    CStringW amount;
    CStringW amountCurrency;
    if (m_datiBaseConta.ConIva) {
        record.GetImportoRegistraContoIva(amount, amountCurrency);
        // Of the two amounts only the basic one has a column for the VAT account. The |= evaluates
        // its right side even when changed is already true, so no later field is skipped.
        changed |= row.CampoDatiSetIfDifferent(1205, amount.toString());
    }
    // Cost centre k: basic amount in 1207 + 2k, account currency in 1208 + 2k.
    for (int k = 0; k < 3; ++k) {
        if (k == 0)
            record.GetImportoRegistraCC1(amount, amountCurrency);
        else if (k == 1)
            record.GetImportoRegistraCC2(amount, amountCurrency);
        else
            record.GetImportoRegistraCC3(amount, amountCurrency);
        // For the third centre k is 2, so the basic amount goes to 1211 and the currency amount to
        // 1212, the numbers CampiExtraMov_CreaColonne gives these columns.
        changed |= row.CampoDatiSetIfDifferent(1207 + 2 * k, amount.toString());
        if (m_datiBaseConta.MultiDivisa)
            changed |= row.CampoDatiSetIfDifferent(1208 + 2 * k, amountCurrency.toString());
    }
    return changed;
}

// The journal columns: the format of a journal line, which the journal build
// writes and every consumer reads.
ColonnaList ContBase::CreateCampiJournalCalc() const
{
    enum Kind { T, D, N, A, B }; // text, date, number, amount, amount in basic currency
    struct Def
    {
        ContaText::TextId text;
        qint32 ncd;
        Kind kind;
    };
    using C = ContaText;
    // The rows stand in column order, which is not the order of the numbers. The table holds text
    // ids and no texts, so although it is built once, each call still produces names in the
    // current language. The last two entries reuse 1200 and 1123, the numbers these columns have
    // among the extra transaction columns.
    static const Def defs[] = {
        {C::CD_MOV_JOURNALCALC_DATA, 1999, D},
        {C::CD_MOV_JOURNALCALC_NRRIGAORIGINE, 2000, T},
        {C::CD_MOV_JOURNALCALC_ID_GRUPPO, 2001, T},
        {C::CD_MOV_JOURNALCALC_RAGR_GR0, 2002, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_ID, 2013, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_DES, 2015, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_CLASS, 2016, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_SECTION, 2017, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNTTYPE, 2003, T},
        {C::CD_MOV_JOURNALCALC_VALUEORIGIN, 2004, T},
        {C::CD_MOV_JOURNALCALC_OPERATIONTYPE, 2005, T},
        {C::CD_MOV_JOURNALCALC_SIGLAFILE, 2006, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_GR, 2018, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_GR_PATH, 2020, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_GR_DES, 2019, T},
        {C::CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY, 2014, T},
        {C::CD_MOV_JOURNALCALC_AMOUNT_CURRENCY, 2035, B},
        {C::CD_MOV_JOURNALCALC_AMOUNT, 2022, A},
        {C::CD_MOV_JOURNALCALC_AMOUNT_SECTION, 2024, A},
        {C::CD_MOV_JOURNALVAT_ISVATOPERATION, 2100, T},
        {C::CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN, 2101, T},
        {C::CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION, 2102, T},
        {C::CD_MOV_JOURNALVAT_VATCODE_WITHMINUS, 2103, T},
        {C::CD_MOV_JOURNALVAT_SIGN_POSTED_NEGATIVE, 2114, T},
        {C::CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED, 2115, A},
        {C::CD_MOV_JOURNALCALC_CONTRAACCOUNT, 2025, T},
        {C::CD_MOV_JOURNALCALC_CONTRAACCOUNT_DES, 2026, T},
        {C::CD_MOV_JOURNALCALC_CONTRAACCOUNT_CLASS, 2027, T},
        {C::CD_MOV_JOURNALCALC_CONTRAACCOUNT_GR_PATH, 2028, T},
        {C::CD_MOV_JOURNALCALC_CASHFLOW_CONTRAACCOUNT, 2081, T},
        {C::CD_MOV_JOURNALCALC_CASHFLOW_AMOUNT, 2080, A},
        {C::CD_MOV_JOURNALCALC_CASHFLOW_BALANCE, 2082, A},
        {C::CD_MOV_JOURNALCALC_CC1, 2010, T},
        {C::CD_MOV_JOURNALCALC_CC2, 2011, T},
        {C::CD_MOV_JOURNALCALC_CC3, 2012, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT1, 2060, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT2, 2061, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT3, 2062, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT4, 2063, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT5, 2064, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT6, 2065, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT7, 2066, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT8, 2067, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT9, 2068, T},
        {C::CD_MOV_JOURNALCALC_SEGMENT10, 2069, T},
        {C::CD_MOV_JOURNALCALC_AMOUNT_DEBIT_CURRENCY, 2036, A},
        {C::CD_MOV_JOURNALCALC_AMOUNT_CREDIT_CURRENCY, 2037, A},
        {C::CD_MOV_JOURNALCALC_BALANCE_CURRENCY, 2038, A},
        {C::CD_MOV_JOURNALCALC_AMOUNT_DEBIT, 2030, A},
        {C::CD_MOV_JOURNALCALC_AMOUNT_CREDIT, 2031, A},
        {C::CD_MOV_JOURNALCALC_BALANCE, 2034, A},
        {C::CD_MOV_JOURNALCALC_INVOICE_STATUS, 2043, T},
        {C::CD_MOV_JOURNALCALC_INVOICE_DUEDATE, 2044, D},
        {C::CD_MOV_JOURNALCALC_INVOICE_DAYSPASTDUE, 2045, N},
        {C::CD_MOV_JOURNALCALC_INVOICE_LASTREMINDER, 2046, T},
        {C::CD_MOV_JOURNALCALC_INVOICE_ISSUEDATE, 2047, D},
        {C::CD_MOV_JOURNALCALC_INVOICE_PAYMENTDATE, 2048, D},
        {C::CD_MOV_JOURNALCALC_INVOICE_DUEPERIOD, 2049, T},
        {C::CD_MOV_JOURNALCALC_PERIOD_YEAR, 2085, T},
        {C::CD_MOV_JOURNALCALC_PERIOD_QUARTER, 2086, T},
        {C::CD_MOV_JOURNALCALC_PERIOD_MONTH, 2087, T},
        {C::CD_MOV_EXTRA_GRUPPO_MOV, 1200, T},
        {C::CD_MOV_IVA_CONTO_CONTR_IVA, 1123, T},
    };

    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const TipoDefCampo amount = defImporto();
    TipoDefCampo basic(TVC_Importo);
    basic.arrotonda = m_datiBaseConta.ArrotondaDivisaBase;

    ColonnaList list;
    list.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang), true);
    list.vistaSistema = true;
    // The element count comes from the array itself, so a new row in the table needs no change
    // here.
    list.colonne.reserve(int(sizeof defs / sizeof defs[0]));
    for (const Def &d : defs) {
        TipoDefCampo def;
        switch (d.kind) {
        case T: def = TipoDefCampo(TVC_Testo); break;
        case D: def = TipoDefCampo(TVC_Data); break;
        case N: def = TipoDefCampo(TVC_Numero); break;
        case A: def = amount; break;
        case B: def = basic; break;
        }
        // Flags 0: visible, not protected, alignment from the value type.
        list.ColonnaInsertAt(creaColonna(d.text, d.ncd, def, 220, 0), list.count());
    }
    return list;
}
