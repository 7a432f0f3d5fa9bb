// The information pane of a double-entry cell: each call decodes the row
// again with the record of the checks, so the pane shows what the checks
// computed, and fills the caller's list.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/zelkeysequence.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/infomessages.h"
#include "system/cstringw.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/rows/tipomovdoppia.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/texts/cambimsg.h"
#include "zelapp/texts/doppiamsg.h"

namespace {

// The numbers belong to columns of different tables, so the same one can occur twice: 1011 is the
// account in the accounts table and the code in the VAT table.
enum {
    NCDI_GRUPPO = 1010,
    NCDI_CONTO = 1011,
    NCDI_DES = 1012,
    NCDI_APERTURA = 1024,
    NCDI_SALDO = 1025,
    NCDI_DIVISA = 1050,
    NCDI_APERTURADIVISA = 1051,
    NCDI_SALDODIVISA = 1052,
    NCDI_IVA_CODICE = 1011,
    NCDI_MOV_IMPORTO = 1352,
    NCDI_MOV_CONTROPARTITA = 1355,
    NCDI_MOV_IMPORTODIVISA = 1371,
    TAB_GIORNALE_SEMPLICE = 160
};

// Gives the key of a command as text for a message. The portable form spells the keys the same way
// on every platform.
QString shortcut(int which)
{
    return zelKeySequence::get(zelKeySequence::sequences(which)).toString(QKeySequence::PortableText);
}

} // namespace

// Sends the request to the function for the kind of table. The transactions, budget, VAT summary,
// account card and journal share one function because their rows are decoded alike. Tables not
// handled here leave the list as it came in.
void ContDoppia::RecuperaInfo(InfoMessages &info, qint32 table, qint64 row, qint32 column)
{
    switch (table) {
    case TAB_MOVIMENTI:
    case TAB_BUDGET:
    case TAB_RIASSUNTOIVA:
    case TAB_SCHEDACONTO:
    case TAB_GIORNALE_SEMPLICE: RecuperaInfoMov(info, table, row, column); return;
    case TAB_CONTI: RecuperaInfoConti(info, table, row, column); return;
    case TAB_CAMBI: RecuperaInfoCambi(info, row, column); return;
    case TAB_IVACOD: RecuperaInfoIvaCod(info, row, column); return;
    default:
        // The tables of recurring transactions are recognised by a test, not by one fixed number,
        // so they cannot be a case of the switch.
        if (IsTabExempiMov(table))
            RecuperaInfoMov(info, table, row, column);
        return;
    }
}

// Fills the pane for a transaction row: first the messages, then a line for the debit account, the
// credit account, the VAT account and finally the cost centers and segments. The column plays no
// part, so every cell of the row shows the same.
void ContDoppia::RecuperaInfoMov(InfoMessages &info, qint32 table, qint64 row, qint32 column)
{
    Q_UNUSED(column)
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    TipoRiga riga;
    if (!data || row < 0 || !data->RigaGet(row, riga))
        return;
    const bool esempio = IsTabExempiMov(table);
    // The amounts are emptied in the local copy, not in the table, and before the decoding, so
    // that the checks already see the row without them.
    if (esempio) {
        // A recurring transaction has no amount of its own yet.
        riga.CampoDatiSet(NCDI_MOV_IMPORTO, QString());
        riga.CampoDatiSet(NCDI_MOV_IMPORTODIVISA, QString());
    }
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(row), riga, r);
    // These flags are results of the decoding, so they can be cleared only after it, and must be
    // before the messages are collected below.
    if (esempio) {
        // Its date and VAT values are those of the day it is pasted.
        r.datiIvaDiversi = false;
        r.senzaData = false;
        r.inPeriodoBloccato = false;
        r.primaDataInizio = false;
    }
    RecuperaInfoMov_Errori(info, table, r);

    CStringW importo;
    CStringW importoDivisa;
    // The same two amount variables serve debit, credit and VAT in turn, so each account has to be
    // added before the next call overwrites them.
    const bool dare = r.GetImportoRegistraContoDare(importo, importoDivisa);
    // What counts for the line is that the account has a row in the accounts table, not whether an
    // amount is posted to it. The returned flags are used further down for the contra account.
    if (r.NrRigaContoDare >= 0)
        RecuperaInfoMov_Conto(info, r.ContoDare, importo, importoDivisa);
    const bool avere = r.GetImportoRegistraContoAvere(importo, importoDivisa);
    if (r.NrRigaContoAvere >= 0)
        RecuperaInfoMov_Conto(info, r.ContoAvere, importo, importoDivisa);
    // On an account card one side may have no posting. The account in the contra column is then
    // shown as well, without amounts, unless the row is ignored in the accounting.
    if (table == TAB_SCHEDACONTO && !r.ignorata && (!dare || !avere)) {
        const QString contra = SchedaContoPulisciContoCtrp(riga.CampoDatiGet(NCDI_MOV_CONTROPARTITA));
        if (!contra.isEmpty())
            RecuperaInfoMov_Conto(info, contra, CStringW(), CStringW());
    }
    if (r.contoIvaRiga >= 0) {
        r.GetImportoRegistraContoIva(importo, importoDivisa);
        RecuperaInfoMov_Conto(info, r.contoIva, importo, importoDivisa);
    }
    // Each id found goes through the same function as the accounts, so one that is missing from
    // the accounts table adds no line.
    RecuperaInfoMov_CCIvaSegmenti(info, r, {r.ContoDareConSegmenti, r.ContoAvereConSegmenti, r.contoIvaScritto},
                                  [&](const QString &id, qint32, const CStringW &amount, const CStringW &currency) {
                                      RecuperaInfoMov_Conto(info, id, amount, currency);
                                  });
}

// Collects the messages from the general to the particular: the state of the whole book, the
// checks shared with the base class, then currency, debit and credit. Several can appear together,
// because the row checks do not exclude one another.
void ContDoppia::RecuperaInfoMov_Errori(InfoMessages &info, qint32 table, const TipoMovDoppia &r)
{
    const DatiBaseConta &d = m_datiBaseConta;
    if (d.DeveRicalcolareTutto) {
        ContaMsg recheck(ContaMsg::DEVERICALCOLARETUTTO);
        recheck.addArg(shortcut(zelKeySequence::keyRecheckAll));
        info.AddError(recheck, QString());
    }
    // The difference between debit and credit belongs to a table as a whole. It is shown on any
    // row of the transactions or the budget, each with its own difference, and not in the derived
    // tables such as the account card.
    if (table == TAB_MOVIMENTI && !d.DifferenzaDareAvere.isEmpty())
        info.AddError(DoppiaMsg(DoppiaMsg::DIFFDAREAVERE), d.DifferenzaDareAvere.toString());
    else if (table == TAB_BUDGET && !d.BudgetDifferenzaDareAvere.isEmpty())
        info.AddError(DoppiaMsg(DoppiaMsg::DIFFDAREAVERE), d.BudgetDifferenzaDareAvere.toString());

    ContBase::RecuperaInfoMov_Errori(info, r);

    // The label is the value the message is about, such as the rate or the account number, so the
    // reader can see which part of the row is meant.
    auto conta = [&](ContaMsg::TextId id, const QString &label) { info.AddValueError(label, ContaMsg(id)); };
    auto doppiaErr = [&](DoppiaMsg::TextId id, const QString &label) { info.AddValueError(label, DoppiaMsg(id)); };
    auto doppiaWrn = [&](DoppiaMsg::TextId id, const QString &label) {
        info.AddValueWarning(label, DoppiaMsg(id));
    };
    // All three rate errors, unlike the message list that shows one.
    if (r.CambioSottoMinimo)
        conta(ContaMsg::errCambioInferioreAlMinimo, r.Cambio.toString());
    if (r.CambioSopraMassimo)
        conta(ContaMsg::errCambioSuperioreAlMassimo, r.Cambio.toString());
    if (r.CambioInesatto)
        conta(ContaMsg::errCambioInesatto, r.Cambio.toString());
    if (r.DueImportiDivisaBase)
        conta(ContaMsg::errImportoDivisaBaseDiverso, QString());
    if (r.CambioConDivisaBase)
        conta(ContaMsg::errCambioDivisaBase, QString());
    if (r.DivisaNonTrovata)
        conta(ContaMsg::errDivisaMovNonTrovata, r.SiglaDivisa);
    if (r.NonCambioFisso)
        info.AddWarning(ContaMsg(ContaMsg::wrnCambioDiversoDaCambioFisso), QString());
    if (r.MoltDiversoDaTabella)
        info.AddWarning(ContaMsg(ContaMsg::wrnMoltDiversoDaTabCambio), QString());
    if (r.ContoDareNonTrovato)
        doppiaErr(DoppiaMsg::errContoDareNonTrovato, r.ContoDare);
    if (r.ContoDareNonInDivisaReg)
        doppiaErr(DoppiaMsg::errContoDareNonInDivisaReg, r.ContoDare);
    if (r.ContoDareIvaNonInDivisaBase)
        doppiaErr(DoppiaMsg::errContoDareConIvaNonInDivisaBase, r.ContoDare);
    if (r.IvaInDareSenzaContoDare)
        info.AddWarning(DoppiaMsg(DoppiaMsg::wrnIvaInDareSenzaContoDare), QString());
    if (r.IvaImponibileNonInDivisaBase)
        info.AddWarning(DoppiaMsg(DoppiaMsg::wrnIvaBaseImponibileConImportoNonInDivisaBase), QString());
    if (r.ContoDareSenzaClasse)
        doppiaWrn(DoppiaMsg::wrnContoDareSenzaClasse, r.ContoDare);
    // The missing segments are joined by spaces into one label, giving a single message for the
    // side instead of one for each segment.
    if (r.SegmentiContoDareMancanti)
        doppiaErr(DoppiaMsg::errRipartizioneContoDareNonTrovata, r.ListaSegmentiContoDare.join(QLatin1Char(' ')));
    if (r.ContoAvereNonTrovato)
        doppiaErr(DoppiaMsg::errContoAvereNonTrovato, r.ContoAvere);
    if (r.ContoAvereNonInDivisaReg)
        doppiaErr(DoppiaMsg::errContoAvereNonInDivisaReg, r.ContoAvere);
    if (r.ContoAvereIvaNonInDivisaBase)
        doppiaErr(DoppiaMsg::errContoAvereConIvaNonInDivisaBase, r.ContoAvere);
    if (r.IvaInAvereSenzaContoAvere)
        info.AddWarning(DoppiaMsg(DoppiaMsg::wrnIvaInAvereSenzaContoAvere), QString());
    if (r.ContoAvereSenzaClasse)
        doppiaWrn(DoppiaMsg::wrnContoAvereSenzaClasse, r.ContoAvere);
    if (r.SegmentiContoAvereMancanti)
        doppiaErr(DoppiaMsg::errRipartizioneContoAvereNonTrovata, r.ListaSegmentiContoAvere.join(QLatin1Char(' ')));
}

// Adds one line with the description, amount and balance of an account. An empty or unknown
// account adds nothing, so callers need not test for it. If a number occurs twice, the first row
// found is used.
void ContDoppia::RecuperaInfoMov_Conto(InfoMessages &info, const QString &account, const CStringW &amount,
                                       const CStringW &amountCurrency)
{
    qint64 row = -1;
    if (account.isEmpty() || !m_tabConti || !TrovaPrimaRiga(m_tabConti, NCDI_CONTO, account, row))
        return;
    QString description, balance, currency, balanceCurrency;
    m_tabConti->CampoDatiGet(row, NCDI_DES, description);
    m_tabConti->CampoDatiGet(row, NCDI_SALDO, balance);
    m_tabConti->CampoDatiGet(row, NCDI_DIVISA, currency);
    // An account in a foreign currency gets the longer line, with amount and balance in that
    // currency too. In a CHF book a EUR account shows both pairs, while a CHF account, or one
    // without a currency, shows only the basic one.
    if (m_datiBaseConta.MultiDivisa && !currency.isEmpty() && currency != m_datiBaseConta.DivisaBase) {
        m_tabConti->CampoDatiGet(row, NCDI_SALDODIVISA, balanceCurrency);
        info.AddValueInfo(account, description, amount.toString(), balance, currency, amountCurrency.toString(),
                          balanceCurrency);
        return;
    }
    info.AddValueInfo(account, description, amount.toString(), balance);
}

// Fills the pane for an account row: messages first, then the names behind the class, the group
// and the currency the row refers to.
void ContDoppia::RecuperaInfoConti(InfoMessages &info, qint32 table, qint64 row, qint32 column)
{
    TipoRiga riga;
    if (table != TAB_CONTI || !m_tabConti || row < 0 || !m_tabConti->RigaGet(row, riga))
        return;
    TipoContiDoppia r;
    TipoConti_RiempiTipoConti(m_tabConti, long(row), riga, r);
    RecuperaInfoConti_Errori(info, r);

    const DatiBaseConta &d = m_datiBaseConta;
    // The explanation of the opening balance hangs on the column where it is entered, which is the
    // one in account currency in a multi-currency book and the basic one otherwise.
    if (!r.conto.isEmpty() && column == (d.MultiDivisa ? NCDI_APERTURADIVISA : NCDI_APERTURA))
        info.AddInfo(m_cartella->GetResString(ContaText(ContaText::TXT_CONTISPIEGAAPERTURA)));
    qint64 found = -1;
    // The class is looked up among the groups of the totals table, while the group the account is
    // summed in is looked up in the accounts table itself.
    if (!r.Classe.isEmpty() && m_tabTotali && TrovaPrimaRiga(m_tabTotali, NCDI_GRUPPO, r.Classe, found)) {
        QString description;
        m_tabTotali->CampoDatiGet(found, NCDI_DES, description);
        info.AddValueInfo(r.Classe, description);
    }
    bool grTrovato = false;
    if (!r.gr.isEmpty() && TrovaPrimaRiga(m_tabConti, NCDI_GRUPPO, r.gr, found)) {
        grTrovato = true;
        QString description;
        m_tabConti->CampoDatiGet(found, NCDI_DES, description);
        info.AddValueInfo(r.gr, description);
    }
    // The currency gets its line even when the rate table has no row for it; the description is
    // then empty.
    if (d.MultiDivisa && !r.Divisa.isEmpty()) {
        QString description;
        qint64 rate = -1;
        if (m_tabCambi && TrovaPrimaRiga(m_tabCambi, CambiConta::NCD_DIVISA, r.Divisa, rate))
            m_tabCambi->CampoDatiGet(rate, CambiConta::NCD_DESCRIZIONE, description);
        info.AddValueInfo(r.Divisa, description);
    }
    // The explanation of the group needs an existing group row. Where none was found, the error
    // list has its own message for that.
    if (grTrovato)
        RecuperaInfoConti_SpiegaGr(info, r);
}

void ContDoppia::RecuperaInfoConti_Errori(InfoMessages &info, const TipoContiDoppia &r)
{
    const DatiBaseConta &d = m_datiBaseConta;
    // At most one of these three is shown, the most far-reaching first. If the whole book must be
    // rechecked and the totals are out of date as well, only the recheck is named.
    if (d.DeveRicalcolareTutto) {
        ContaMsg text(ContaMsg::DEVERICALCOLARETUTTO);
        text.addArg(shortcut(zelKeySequence::keyRecheckAll));
        info.AddError(text, QString());
    } else if (m_tabConti && m_tabConti->ContieneRigheConErrori()) {
        ContaMsg text(ContaMsg::TABCONERRORIRICALCOLARE);
        text.addArg(shortcut(zelKeySequence::keyRecheckAll));
        info.AddError(text, QString());
    } else if (d.DeveRicalcolareTotali) {
        ContaMsg text(ContaMsg::TOTALINONAGG_RICALC);
        text.addArg(shortcut(zelKeySequence::keyRecalculate));
        info.AddError(text, QString());
    }
    // A difference in the opening balances is independent of the chain above and can appear next
    // to any of its messages.
    if (!d.DifferenzaSaldiIniziali.isEmpty())
        info.AddError(ContaMsg(ContaMsg::TOT_TEID11DES), d.DifferenzaSaldiIniziali.toString());

    auto conta = [&](ContaMsg::TextId id, const QString &label) { info.AddValueError(label, ContaMsg(id)); };
    auto doppia = [&](DoppiaMsg::TextId id, const QString &label) { info.AddValueError(label, DoppiaMsg(id)); };
    if (r.DivisaContoNonTrovata)
        doppia(DoppiaMsg::errDivisaContoNonTrovata, r.Divisa);
    if (r.CambioNonTrovato)
        doppia(DoppiaMsg::errCambioNonTrovato, r.Divisa);
    if (r.CCeClasse)
        doppia(DoppiaMsg::errCCeClasse, r.conto);
    if (r.contoDoppio)
        conta(ContaMsg::errContoDoppio, r.conto);
    if (r.gruppoEConto)
        conta(ContaMsg::errContoENomeGruppo, r.conto);
    if (r.gruppoDoppio)
        conta(ContaMsg::errGruppoDoppio, r.gruppo);
    if (r.ClasseENomeGruppo)
        doppia(DoppiaMsg::errClasseENomeGruppo, r.gruppo);
    if (r.ClasseNonTrovata)
        doppia(DoppiaMsg::errClasseNonTrovata, r.Classe);
    if (r.grNonTrovato)
        conta(ContaMsg::errGruppoNonTrovato, r.gr);
    if (r.grUgualeGruppo)
        conta(ContaMsg::errGruppoEGrUguale, r.gr);
    if (r.aperturaSenzaConto)
        conta(ContaMsg::errAperturaSenzaConto, QString());
    if (r.menoNelConto)
        conta(ContaMsg::errSegnoMenoNelConto, r.conto);
    // These last two are warnings, unlike the findings before them, which are added as errors.
    if (r.ContoClasse34NonInDivisaBase)
        info.AddValueWarning(r.conto, DoppiaMsg(DoppiaMsg::wrnContoClasse34NonInDivisaBase));
    if (r.ContoNormaleSenzaClasse)
        info.AddValueWarning(r.conto, DoppiaMsg(DoppiaMsg::wrnContoNormaleSenzaClasse));
}

// Fills the pane for a rate row. In a single-currency book it stays empty.
void ContDoppia::RecuperaInfoCambi(InfoMessages &info, qint64 row, qint32 column)
{
    Q_UNUSED(column)
    TipoRiga riga;
    if (!m_datiBaseConta.MultiDivisa || !m_tabCambi || row < 0 || !m_tabCambi->RigaGet(row, riga))
        return;
    // A row with a date is a historical rate, and a note says so before any findings.
    if (!riga.CampoDatiGet(CambiConta::NCD_DATA).isEmpty())
        info.AddInfo(m_cartella->GetResString(CambiMsg(CambiMsg::CAMBIOCONDATA)));
    // The same check as after an edit in the rate table, but here its single findings are read
    // instead of the overall state, so several can be listed for one row.
    TipoCambiConta check;
    CambiConta::TipoCambi_RiempiTipoCambi(m_tabCambi, long(row), riga, check);
    if (check.CambioSenzaDataMancante)
        info.AddError(CambiMsg(CambiMsg::errCambioAperturaNonTrovato), QString());
    if (check.CambioDoppio)
        info.AddWarning(CambiMsg(CambiMsg::wrnCambioDoppio), QString());
    if (check.MoltiplicatoreDiverso)
        info.AddWarning(CambiMsg(CambiMsg::wrnCambioStoricoConMoltDiverso), QString());
}
