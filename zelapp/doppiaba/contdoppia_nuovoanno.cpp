// The year end of double-entry books: the next year's document with the
// closing balances as openings, the later update of those openings from the
// corrected old file, and the year moved on in the stored report settings.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/ipreferiti.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/tipofile.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiamsg.h"
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"
#include "zelapp/periodseries/preferitinuovoanno.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"

namespace {

// Accounts (100) columns.
enum : qint32 {
    // Rows address their cells by these numbers. The same Accounts columns appear under NCDR_
    // names in contdoppia_registra.cpp, so a number changed here must be changed there too, or the
    // carry-forward would write where the posting does not read.
    kNaConto = 1011,
    kNaApertura = 1024,
    kNaSaldo = 1025,
    kNaDare = 1026,
    kNaAvere = 1027,
    kNaPrecedente = 1037,
    kNaDivisa = 1050,
    kNaAperturaDivisa = 1051,
    kNaSaldoDivisa = 1052,
    kNaDareDivisa = 1060,
    kNaAvereDivisa = 1061
};

// CStringW headings take the same first-occurrence change as texts.
void naSostituisci(CStringW &text, const QString &from, const QString &to)
{
    // The year replacement works on a QString, so the heading is converted, changed and converted
    // back.
    QString plain = text.toString();
    NuovoAnno_SostituisciAnno(plain, from, to);
    text = CStringW(plain);
}

} // namespace

// Strips a document down to its chart of accounts: the transactions are replaced by one blank row
// and the amounts of the accounts are emptied, while account ids, classes and groups stay.
// CreaNuovoAnno runs it on the copy before the openings are written. It records no undo step.
void ContDoppia::AzzeraRegistrazioni()
{
    // The count is taken before the null check on the table, so a document without accounts gives
    // zero steps instead of a null access.
    const qint64 accounts = m_tabConti ? m_tabConti->count() : 0;
    WaitToolStep progress(AppMsg(AppMsg::PREPARADATI).translate(), accounts);
    if (m_tabMov) {
        m_tabMov->NotifyViewBeginResetTable();
        // One empty row is left, so the table has a row to type in; the swap happens between the
        // begin and end notices because the views would otherwise show rows that are gone.
        RigaList one;
        one.AddRiga(TipoRiga(), true);
        m_tabMov->SetRighe(one);
        m_tabMov->NotifyViewEndResetTable();
        m_tabMov->SetModified(true, false);
    }
    if (!m_tabConti)
        return;
    RigaList *rows = m_tabConti->GetRigaList();
    // Openings and previous-year amounts are in the list because the carry-forward writes them
    // just for accounts it finds in the old file. Column 1035, the budget, is not in it, so budget
    // amounts survive.
    const qint32 amounts[] = {kNaDare,      kNaAvere,       1030,           1031,         1032,
                              1033,         1034,           kNaSaldo,       kNaDareDivisa, kNaAvereDivisa,
                              kNaSaldoDivisa, kNaApertura, kNaAperturaDivisa, kNaPrecedente};
    for (qint64 i = 0; i < rows->count(); ++i) {
        progress.Step();
        for (qint32 ncd : amounts)
            rows->CampoDatiVuota(i, ncd);
        // The cells were emptied in the row list and not through the table, hence the separate
        // notice for the views.
        m_tabConti->NotifyViewRowsDataChanged(i);
    }
    m_tabConti->SetModified(true, false);
    progress.Riuscito();
}

// Rebuilds the openings from the closing balances of the previous accounting. The order is fixed:
// save for undo, empty the old values, take over the rates, copy the balances, add the allocated
// result, recalculate, then report a remaining difference. Running it twice gives the same
// openings, since they are emptied first and not added to.
void ContDoppia::AggiornaSaldiApertura(ContDoppia *previous, CD_RiportaSaldi_Parametri &param)
{
    if (!previous)
        return;
    DatiBaseConta &d = m_datiBaseConta;
    MsgMgr *msg = ToolMgr::msgMgr;
    // Both files must be of the same kind, because the balance is read from 1025 in one case and
    // from the currency column 1052 in the other.
    if (d.MultiDivisa != previous->GetDatiBaseConta().MultiDivisa) {
        if (msg)
            msg->Aggiungi(DoppiaMsg(DoppiaMsg::RIPRENDISALDICONMULTI), static_cast<ZelCartella *>(nullptr));
        return;
    }
    ZDTabDati *conti = m_tabConti;
    ZDTabDati *contiPrec = previous->GetTabConti();
    if (!conti || !contiPrec)
        return;
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
    WaitToolStep progress(AppMsg(AppMsg::PREPARADATI).translate(), conti->count() + contiPrec->count());

    // Left null in single-currency books, which switches off both the undo copy of the rates and
    // their update further down.
    ZDTabDati *cambi = d.MultiDivisa ? m_tabCambi : nullptr;
    if (m_cartella && m_cartella->GetStoriaUndo()->isActiveUndo()) {
        // The step holds what this command changes: the accounts, the group
        // totals the openings feed, the opening difference kept with the
        // accounting values, and the opening rates; an undo puts them back
        // together, so the totals never disagree with the restored accounts.
        m_cartella->SysKey_SetSysKeyConValoriVariabili();
        auto *step = new ContenitoreUndo(m_cartella, ContaText(ContaText::UNDO_RIPRENDISALDIAPERTURA));
        OperazioneUndo *op = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, conti);
        // The rows are copied before the first cell is emptied; a copy taken later would save
        // openings already lost.
        op->righeSalvate = *conti->GetRigaList();
        op->sysKeySalvate.reset(new RigaList);
        if (ZDTabDati *keys = m_cartella->GetSysKeyTable()) {
            const QString section = QString::fromLatin1(DatiBaseConta::SEZIONE);
            op->sysKeySalvate->SysKey_CopyFromOther(*keys->GetRigaList(), section, QStringLiteral("VARIA"),
                                                    QString());
            op->sysKeySalvate->SysKey_CopyFromOther(*keys->GetRigaList(), section, QStringLiteral("CONTAVALORI"),
                                                    QString());
        }
        if (m_tabTotali) {
            OperazioneUndo *tot = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, m_tabTotali);
            tot->righeSalvate = *m_tabTotali->GetRigaList();
        }
        if (cambi) {
            OperazioneUndo *rates = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, cambi);
            rates->righeSalvate = *cambi->GetRigaList();
        }
        m_cartella->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }

    // Emptied for the whole column, so an account that no longer exists in the old file does not
    // keep an amount from an earlier run.
    conti->GetRigaList()->CampoDatiVuotaTutti(kNaPrecedente);
    conti->NotifyViewColumnDataChanged(kNaPrecedente);
    // In multi-currency books the opening is entered in the account's currency and the one in base
    // currency is derived from it, so just the currency column is written here.
    const qint32 ncdApertura = d.MultiDivisa ? kNaAperturaDivisa : kNaApertura;
    for (qint64 i = 0; i < conti->count(); ++i) {
        progress.Step();
        // This also empties accounts of classes the user did not select: they end up with a blank
        // opening, though the previous-year amount is still filled in.
        conti->CampoDatiSet(i, ncdApertura, QString());
    }

    if (cambi) {
        // The conditional yields a temporary list whose life the const reference extends to the
        // end of the block. An old file without a rate table gives an empty list, so no rate is
        // found.
        const RigaList &prevRates = previous->GetTabCambi() ? *previous->GetTabCambi()->GetRigaList() : RigaList();
        for (qint64 i = 0; i < cambi->count(); ++i) {
            const TipoRiga row = cambi->GetRigaList()->at(i);
            const QString currency = row.CampoDatiGet(CambiConta::NCD_DIVISA);
            // Opening rates belong to the rows without a date; dated rows are passed over.
            if (currency.isEmpty() || !row.CampoDatiGet(CambiConta::NCD_DATA).isEmpty())
                continue;
            TipoRiga found;
            if (!CambiConta::TrovaRigaCambio_Diretto(prevRates, CStringW(), row.CampoDatiGet(CambiConta::NCD_DIVISARIF),
                                                     currency, found))
                continue;
            // A rate means something only together with its multiplier: 95 with multiplier 100 and
            // 0.95 with multiplier 1 can state the same rate, so copying 95 beside a 1 would be
            // wrong a hundredfold. The row is reported and keeps its opening rate.
            if (found.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE)
                != row.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE)) {
                if (msg)
                    msg->Aggiungi(DoppiaMsg(DoppiaMsg::MOLT_CAMBIODIVERSO), cambi, i, 0);
                continue;
            }
            // The old year's current rate becomes the new year's opening rate, so that the
            // openings convert at the rate the old year closed with.
            cambi->CampoDatiSet(i, CambiConta::NCD_CAMBIOAPERTURA, found.CampoDatiGet(CambiConta::NCD_CAMBIO));
        }
    }

    const RigaList &prevRows = *contiPrec->GetRigaList();
    for (qint64 i = 0; i < prevRows.count(); ++i) {
        progress.Step();
        const TipoRiga &prevRow = prevRows.at(i);
        TipoContiDoppia rec;
        // The row is decoded by the previous accounting, since its class and cost centre flags
        // must be read against that file's own tables and settings.
        previous->TipoConti_RiempiTipoConti(contiPrec, long(i), prevRow, rec);
        const QString account = prevRow.CampoDatiGet(kNaConto);
        const QString saldo = prevRow.CampoDatiGet(kNaSaldo);
        const QString saldoDivisa = prevRow.CampoDatiGet(kNaSaldoDivisa);
        // Group and title rows drop out here, and so do accounts without a balance; an account
        // removed from the new chart is therefore reported just when it still had an amount.
        if (account.isEmpty() || (saldo.isEmpty() && saldoDivisa.isEmpty()))
            continue;
        const int classe = rec.NrClasse;
        // A row qualifies by its class or by being a cost centre. With riportaBilancio alone, an
        // account of class 4 gets its previous-year amount but no opening.
        const bool selected = (param.riportaBilancio && (classe == 1 || classe == 2))
                              || (param.riportaContoEconomico && (classe == 3 || classe == 4))
                              || (param.riportaFuoriBilancio && classe >= 5 && classe <= 9)
                              || (param.riportaCC1 && rec.isCC1) || (param.riportaCC2 && rec.isCC2)
                              || (param.riportaCC3 && rec.isCC3);
        qint64 row = -1;
        // An account that is not in this chart is reported and skipped, not created, whether or
        // not its class was selected.
        if (!TrovaConto(conti, account, row) || row < 0) {
            if (msg)
                msg->Aggiungi(ContaMsg(ContaMsg::CONTONONTR), account, conti, -1, 0);
            continue;
        }
        if (d.MultiDivisa) {
            QString currency;
            conti->CampoDatiGet(row, kNaDivisa, currency);
            // With different currencies the amount would be read in the wrong one, so neither the
            // opening nor the previous-year amount is written.
            if (currency != prevRow.CampoDatiGet(kNaDivisa)) {
                if (msg)
                    msg->Aggiungi(DoppiaMsg(DoppiaMsg::CONTOCONDIVISEDIVERSE), account, conti, row, kNaDivisa);
                continue;
            }
        }
        // The previous-year column takes the balance in base currency even in multi-currency
        // books.
        conti->CampoDatiSet(row, kNaPrecedente, saldo);
        if (selected)
            conti->CampoDatiSet(row, ncdApertura, d.MultiDivisa ? saldoDivisa : saldo);
    }

    // The result of the old year is spread over up to three accounts. The amount is added to the
    // opening just copied, so this must follow the loop above: an opening of -1000.00 with -250.00
    // assigned becomes -1250.00. Blank or unknown accounts are skipped.
    if (param.assegnaUtile) {
        const CArrotonda rounding = d.MultiDivisa ? d.ArrotondaDivisaBase
                                                  : (m_cartella ? m_cartella->GetArrotonda() : CArrotonda(2, 3));
        for (int k = 0; k < 3; ++k) {
            const QString &account = param.contoAssegnazione[k];
            qint64 row = -1;
            if (account.isEmpty() || !TrovaConto(conti, account, row) || row < 0)
                continue;
            QString current;
            conti->CampoDatiGet(row, ncdApertura, current);
            CStringW value(current);
            value.ImportoAddiziona(CStringW(param.importoAssegnazione[k]), rounding);
            conti->CampoDatiSet(row, ncdApertura, value.toString());
        }
    }

    RicalcolaTotaliConti(conti, nullptr, true);
    RicontrollaTabConti(conti, true);
    if (m_cartella)
        m_cartella->ChangeNotifyAfterCommand(true);
    // What did not balance or was not found is told below and above.
    progress.Riuscito();

    // The variable d refers to the stored values, so this reads the difference as it stands after
    // the recalculation. A blank amount means that the openings balance.
    if (!d.DifferenzaSaldiIniziali.isEmpty() && msg) {
        const DatiBaseConta &p = previous->GetDatiBaseConta();
        const CArrotonda baseRounding =
            previous->GetZelCartella() ? previous->GetZelCartella()->GetArrotonda() : p.ArrotondaDivisaBase;
        // The check is repeated with the old file's rounding. If a difference remains, the result
        // was not allocated and the amount is shown; if it disappears, it came from the rounding
        // alone and a milder notice is enough.
        if (Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(baseRounding, p.ArrotondaDivisaBase))
            msg->Aggiungi(DoppiaMsg(DoppiaMsg::UTILE_NONRIPARTITO), d.DifferenzaSaldiIniziali.toString(), conti, -1,
                          0);
        else
            msg->Aggiungi(DoppiaMsg(DoppiaMsg::APERTURA_WRNDIFFCAMBI_ARROT), static_cast<ZelCartella *>(nullptr));
    }
}

// Builds next year's document from a copy of this one and returns the accounting attached to it,
// or null when the copy cannot be made or is not double-entry. This document's rows are not
// changed. The caller's choices are stored in the new document's keys.
ContDoppia *ContDoppia::CreaNuovoAnno(CD_RiportaSaldi_Parametri &param)
{
    if (!m_cartella || !ToolMgr::cartMgr)
        return nullptr;
    ZelCartella *nuova = m_cartella->CreateNuovaZelCartellaUguale();
    if (!nuova)
        return nullptr;
    auto *conta = ContDoppia::GetContDoppia(nuova->GetZelAction());
    if (!conta || !conta->IsDoppia()) {
        // A half-made document must neither stay listed nor be saved.
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, true);
        return nullptr;
    }
    nuova->DatiBase().password = m_cartella->GetDatiBase().password;
    param.SysKey_SetValue(nuova, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"));
    const CArrotonda rounding = nuova->GetArrotonda();
    // The older rounding mode is replaced before any opening is computed, so the new year's
    // amounts are rounded one way from the start.
    if (rounding.IsCompatibleV4())
        conta->SetRoundingType(rounding.ToNormale().GetRoundingType());
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(conta);
    // Emptying must precede the carry-forward, because it clears the opening and previous-year
    // columns too.
    conta->AzzeraRegistrazioni();
    conta->AggiornaSaldiApertura(this, param);
    DatiBaseConta &d = conta->GetDatiBaseConta();
    // A document that was not saved yet has no name, and the link to the previous year is then
    // left blank instead of being completed to a path.
    d.NomeFileAnnoPrecedente = m_cartella->GetNomeFile().isEmpty()
                                   ? QString()
                                   : TipoFile::GetNomeFileCompleto(m_cartella->GetNomeFile());
    d.RiprendiDesMovAnnoPrec = true;
    conta->CambiaValoriPerNuovoAnno();
    conta->Cambi_RimuoviCambiStorico();
    // The full recalculation starts the new document's message list anew;
    // what the carry-forward reported (openings that do not balance, an
    // account not found) must still reach the user.
    QList<TipoMessaggio> carried;
    // The messages are copied whole, not by id, because the recalculation discards the originals.
    if (MsgMgr *msg = ToolMgr::msgMgr)
        for (quint64 id : msg->GetListaMessaggi(nuova))
            carried << msg->GetMessaggio(id);
    conta->RicalcolaTutto();
    if (MsgMgr *msg = ToolMgr::msgMgr) {
        // The recalculation may have posted the same warning again.
        auto chiave = [](const TipoMessaggio &m) {
            // Two messages count as the same when text, added text, row and column all agree, so
            // one warning on two different rows is kept twice.
            return QStringList{m.testo, m.testoAggiuntivo, QString::number(m.nrRiga), QString::number(m.ncd)};
        };
        QList<QStringList> present;
        for (quint64 id : msg->GetListaMessaggi(nuova))
            present << chiave(msg->GetMessaggio(id));
        // Put back, not told again: the user saw each of them when it was
        // first posted.
        IDlgAvvisaMessaggi *popup = MsgMgr::GetPopup();
        MsgMgr::SetPopup(nullptr);
        for (const TipoMessaggio &m : qAsConst(carried))
            if (!present.contains(chiave(m)))
                msg->Aggiungi(m);
        MsgMgr::SetPopup(popup);
    }
    nuova->SysKey_SetSysKeyConValoriVariabili();
    ChangeNotifyAfterCommand(true);
    return conta;
}

// Moves the year in the stored report settings, then lets the common part change its own values. A
// closing date of 20241231 gives 2024 and 2025, and a heading with "31.12.2024" becomes
// "31.12.2025".
void ContDoppia::CambiaValoriPerNuovoAnno()
{
    const QString closing = m_datiBaseConta.DataFine.toString();
    // Eight characters with a numeric year are required, since toInt yields 0 on other text.
    // Without them the report settings stay as they are, but the common part still runs.
    const bool validClosing = closing.size() == 8 && closing.left(4).toInt() > 0;
    if (validClosing && m_cartella) {
        const QString oldYear = closing.left(4);
        const QString newYear = QString::number(oldYear.toInt() + 1);
        ReportBilancioOpzioni semplice(m_cartella);
        NuovoAnno_AggiornaPreferiti(BilReport1_Preferiti(), semplice, [&](ReportBilancioOpzioni &r) {
            // The stored period is reset, because its dates would still lie in the closed year.
            r.periodo.InitValues();
            for (QString *t : {&r.csIntestazione1, &r.csIntestazione2, &r.csIntestazione3, &r.csIntestazione4})
                NuovoAnno_SostituisciAnno(*t, oldYear, newYear);
            for (CStringW *t : {&r.csInt_CurrentBil, &r.csInt_CurrentBilPeriodo, &r.csInt_CurrentCE,
                                &r.csInt_CurrentCEPeriodo, &r.csInt_PrecBil, &r.csInt_PrecCE})
                naSostituisci(*t, oldYear, newYear);
        });
        NuovoAnno_AggiornaPreferitiPerGruppi(BilReportSezioniDoppiaJC_Preferiti(), this, oldYear, newYear);
    }
    ContBase::CambiaValoriPerNuovoAnno();
}

// Answers whether the openings still differ when computed with the given roundings. The trial runs
// on a throwaway copy, so this document's amounts stay as they are. When no copy can be made the
// answer is false, which the caller treats as a rounding difference.
bool ContDoppia::Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(const CArrotonda &base,
                                                                    const CArrotonda &divisa)
{
    if (!m_cartella || !ToolMgr::cartMgr)
        return false;
    MsgMgr *msg = ToolMgr::msgMgr;
    // The copy is recalculated out of the user's sight: no pop-up, and none
    // of its messages is left behind for a document that no longer exists.
    IDlgAvvisaMessaggi *popup = MsgMgr::GetPopup();
    // Pop-up and display state are remembered here and put back at the end; an early return added
    // in between would leave the messages of the whole program silenced.
    const bool display = msg && msg->IsMsgDisplay();
    MsgMgr::SetPopup(nullptr);
    if (msg)
        msg->SetMsgDisplay(false);
    bool result = false;
    ZelCartella *copy = m_cartella->CreaCopiaFile(true, false, false);
    if (copy) {
        auto *conta = ContDoppia::GetContDoppia(copy->GetZelAction());
        if (conta && conta->IsDoppia()) {
            copy->DatiBase().arrotonda = base;
            conta->GetDatiBaseConta().ArrotondaDivisaBase = divisa;
            conta->RicalcolaTutto();
            // Read before the copy is released, because the accounting goes away with it.
            result = !conta->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty();
        }
        // The list is cleared while the pointer to the copy is still valid, as the messages are
        // found by document.
        if (msg)
            msg->ClearList(copy, true);
        ToolMgr::cartMgr->RilasciaZelCartella(copy, false);
    }
    MsgMgr::SetPopup(popup);
    if (msg)
        msg->SetMsgDisplay(display);
    return result;
}
