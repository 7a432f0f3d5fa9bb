/*
 * Brings the rates of one chosen date into the undated rows of an accounting document's rates
 * table. Text and document imports differ only in how they fill m_righe; both end in
 * Importa_Cambi, which asks for the options, updates existing rows, adds missing pairs and records
 * one undo step from a copy taken beforehand. m_righe must be filled before that, because the
 * dialog offers its dates and both steps read from it.
 */
#include "zelapp/imports/cb_impcambi.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/texts/cambimsg.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiamsg.h"

#include <QPair>
#include <QSet>


namespace {

using C = CambiConta;

CD_ImportaCambi::Dialogo &dialogoCambi()
{
    static CD_ImportaCambi::Dialogo d;
    return d;
}

// Two multipliers as numbers ("" and "0" are equal, "1" and "1.0" too); a
// text that is no number only equals the same text.
bool moltiplicatoriUguali(const QString &a, const QString &b)
{
    const CDecimal x(a.trimmed());
    const CDecimal y(b.trimmed());
    if (!x.IsFinite() || !y.IsFinite())
        return a.trimmed() == b.trimmed();
    return x == y;
}

} // namespace

void CD_ImportaCambi::SetDialogo(Dialogo dialog)
{
    dialogoCambi() = std::move(dialog);
}

bool CD_ImportaCambi::HasDialogo()
{
    return bool(dialogoCambi());
}

CD_ImportaCambi::CD_ImportaCambi(ContBase *accounting, const QString &fileName, bool fromClipboard)
    : CD_Importa(accounting, fileName, fromClipboard)
{
    if (m_conta)
        LeggiOpzioni(m_opzioni, m_conta->GetZelCartella(), QLatin1String(ImportaCambi_Parametri::SYSKEY_SEZIONE),
                     fileName);
    // Set after the load, so the name is that of this import whatever the stored options hold, and
    // also when there is no accounting.
    m_opzioni.nomeFile = fileName;
}

CD_ImportaCambi::~CD_ImportaCambi() = default;

bool CD_ImportaCambi::LeggiDialog()
{
    if (!m_conta || !m_conta->GetZelCartella())
        return false;
    ListaContCampo dates;
    C::CreaListaDate(m_righe, dates);
    // The dialog works on a copy, so cancelling leaves m_opzioni as it was.
    ImportaCambi_Parametri edited = m_opzioni;
    if (!dialogoCambi() || !dialogoCambi()(edited, dates))
        return false;
    m_opzioni = edited;
    // The dialog had the whole option set in hand, so the file name is put back before saving.
    m_opzioni.nomeFile = m_nomeFile;
    SalvaOpzioni(m_opzioni, ImportaCambi_Parametri::SYSKEY_SEZIONE);
    return true;
}

bool CD_ImportaCambi::ImportaTxtColHeader()
{
    if (!m_conta || !m_conta->GetTabCambi())
        return false;
    if (!TxtColHeader_LeggiRighe(m_conta->GetTabCambi()))
        return false;
    return Importa_Cambi();
}

bool CD_ImportaCambi::Importa_Cambi_QV3()
{
    if (!m_conta || !m_conta->GetTabCambi() || !ToolMgr::cartMgr)
        return false;
    // Once the document is open, every way out has to go through RilasciaDocumento.
    ZelCartella *source = ToolMgr::cartMgr->LeggiDaFile(m_nomeFile, QString(), false);
    if (!source)
        return false;
    // Double-entry books with a rates table, or an exchange-rate history
    // (the application type whose object is a rate keeper itself).
    ZDTabDati *rates = nullptr;
    ZelAction *action = source->GetZelAction();
    // The order counts: an accounting that is not double-entry ends in this branch without rates
    // and is not tried as a rate history.
    if (auto *conta = dynamic_cast<ContBase *>(action)) {
        if (conta->IsDoppia())
            rates = conta->GetTabCambi();
    } else if (dynamic_cast<CambiConta *>(action)) {
        rates = source->GetTabDati(C::TAB_CAMBI);
    }
    if (!rates) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            // Only the file name goes into the message, with a null document, because the source
            // is released right after it.
            ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::NON_TABCAMBI), source->GetNomeFile(),
                                      static_cast<ZelCartella *>(nullptr));
        }
        RilasciaDocumento(source);
        return false;
    }
    // The rows are copied because the table belongs to the source; after the release, rates must
    // not be used again.
    m_righe = *rates->GetRigaList();
    RilasciaDocumento(source);
    return Importa_Cambi();
}

bool CD_ImportaCambi::Importa_Cambi()
{
    ZDTabDati *table = m_conta ? m_conta->GetTabCambi() : nullptr;
    if (!table || !LeggiDialog())
        return false;
    // Both steps change the table's rows in place, so the state for undo has to be copied before
    // the first one.
    const RigaList before = *table->GetRigaList();
    // Each step has its own variable; joining them with || would skip the addition whenever the
    // update succeeded. The update goes first, so it does not walk over rows that were just added.
    const bool updated = m_opzioni.sostituisciCambi && Importa_Cambi_AggiornaCambi();
    const bool added = m_opzioni.aggiungiRighe && Importa_Cambi_AggiungiRighe();
    if (!updated && !added)
        return false;
    table->SetModified(true);
    table->NotifyViewResetTable();
    RegistraUndoRighe(table, before, ContaText(ContaText::UNDO_AGGIORNACAMBI));
    return true;
}

bool CD_ImportaCambi::Importa_Cambi_AggiornaCambi()
{
    ZDTabDati *table = m_conta ? m_conta->GetTabCambi() : nullptr;
    if (!table)
        return false;
    RigaList &rows = *table->GetRigaList();
    WaitToolStep progress(rows.count());
    const QString base = m_conta->GetDatiBaseConta().DivisaBase;
    const CStringW date(m_opzioni.data);
    bool updated = false;
    for (qint64 r = 0; r < rows.count(); ++r) {
        const TipoRiga &row = rows.at(r);
        const QString currency = row.CampoDatiGet(C::NCD_DIVISA);
        // Dated rows and rows without a currency are left alone and get no warning.
        if (!row.CampoDatiGet(C::NCD_DATA).isEmpty() || currency.isEmpty())
            continue;
        QString reference = row.CampoDatiGet(C::NCD_DIVISARIF);
        // Only the local value is filled in: with CHF as basic currency a row with just EUR is
        // looked up as CHF/EUR, and its own reference stays empty.
        if (reference.isEmpty())
            reference = base;
        TipoRiga found;
        // A rate is only meaningful with its multiplier: one quoted for 100 units, copied into a
        // row with multiplier 1, would be wrong by a factor of 100. Such a row stays unchanged and
        // gets the same warning as a pair that was not found.
        if (C::TrovaRigaCambio_Diretto(m_righe, date, reference, currency, found)
            && moltiplicatoriUguali(found.CampoDatiGet(C::NCD_MOLTIPLICATORE),
                                    row.CampoDatiGet(C::NCD_MOLTIPLICATORE))) {
            // Taken over as they are, without the checks of a typed value:
            // the rates come from a rate table of the program.
            for (qint32 ncd : {qint32(C::NCD_CAMBIO), qint32(C::NCD_CAMBIOMIN), qint32(C::NCD_CAMBIOMAX)})
                rows.CampoDatiSet(r, ncd, found.CampoDatiGet(ncd));
            // Set for each matched row, even if its three values were already the same, so such an
            // import still gets an undo step.
            updated = true;
        } else if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->AggiungiAvviso(CambiMsg(CambiMsg::DIVISANONTROVINSTORICO), currency, table, r, 0);
        }
    }
    // The rates not found are told one by one; the walk is done.
    progress.Riuscito();
    return updated;
}

bool CD_ImportaCambi::Importa_Cambi_AggiungiRighe()
{
    ZDTabDati *table = m_conta ? m_conta->GetTabCambi() : nullptr;
    if (!table)
        return false;
    RigaList &rows = *table->GetRigaList();
    // The undated pairs the table had, looked up in a copy made once (its
    // lookup index too), with the basic currency written where a row has no
    // reference, as every rate lookup reads it; the pairs added meanwhile in
    // a set.
    const QString base = m_conta->GetDatiBaseConta().DivisaBase;
    RigaList had;
    had.reserve(rows.count());
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (!row.CampoDatiGet(C::NCD_DATA).isEmpty())
            continue;
        if (row.CampoDatiGet(C::NCD_DIVISARIF).isEmpty() && !base.isEmpty()) {
            // The basic currency is written into a copy, so the rows of the real table keep their
            // empty reference.
            TipoRiga copy(row);
            copy.CampoDatiSet(C::NCD_DIVISARIF, base);
            had.AddRiga(copy, false);
        } else {
            had.AddRiga(row, false);
        }
    }
    QSet<QPair<QString, QString>> addedPairs;
    bool added = false;
    for (qint64 i = 0; i < m_righe.count(); ++i) {
        const TipoRiga &row = m_righe.at(i);
        const QString reference = row.CampoDatiGet(C::NCD_DIVISARIF);
        const QString currency = row.CampoDatiGet(C::NCD_DIVISA);
        // Here an empty reference is not read as the basic currency: an imported row has to name
        // both currencies and carry exactly the chosen date.
        if (reference.isEmpty() || currency.isEmpty() || row.CampoDatiGet(C::NCD_DATA) != m_opzioni.data)
            continue;
        TipoRiga found;
        // The copy in had is not extended during the walk, so the set catches repeats within the
        // import: once CHF/EUR is added, a later CHF/EUR or EUR/CHF is skipped.
        if (C::TrovaRigaCambio_Diretto(had, CStringW(), reference, currency, found)
            || addedPairs.contains(qMakePair(reference, currency)) || addedPairs.contains(qMakePair(currency, reference)))
            continue;
        TipoRiga copy(row);
        // Without its date the row counts as a current rate, and the next import finds it among
        // the undated pairs.
        copy.CampoDatiVuota(C::NCD_DATA);
        rows.AddRiga(copy, true);
        addedPairs.insert(qMakePair(reference, currency));
        added = true;
    }
    return added;
}
