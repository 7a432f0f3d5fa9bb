/*
 * Replaces a renamed key in the cells that refer to it, in three layers: one method decides on a
 * single cell text, one walks the rows and columns of a list, and one applies the result to a
 * table and records it for undo. The caller fills valoreNuovo and the two parts first. Errors
 * travel through m_errore, not the return value, and nothing here clears that flag, so it must be
 * tested after each table.
 */
#include "base/document/rinomina_parametri.h"

#include "base/messages/apptext.h"
#include "base/common/domandautente.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/document/storiaundo.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

Rinomina_Parametri::Rinomina_Parametri(ZelCartella *document, qint32 tableNr, qint64 row, qint32 column)
    : m_cartella(document)
    , m_nrTab(tableNr)
    , m_riga(row)
    , m_colonna(column)
    , m_undo(new ContenitoreUndo(document, AppText(AppText::UNDO_RINOMINA)))
{
    // Without a table valoreVecchio stays empty, and IsValoriValidi then refuses the rename.
    if (leggiCella())
        valoreVecchio = testoAttuale;
}

Rinomina_Parametri::~Rinomina_Parametri()
{
    // The history takes the step over (and drops it when it is empty).
    if (m_cartella)
        m_cartella->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(m_undo);
    else
        delete m_undo;
}

bool Rinomina_Parametri::leggiCella()
{
    ZDTabDati *table = m_cartella ? m_cartella->GetTabDati(quint32(m_nrTab)) : nullptr;
    if (!table)
        return false;
    // Cleared first, so that the text of an earlier reading cannot pass for the cell's present
    // one.
    testoAttuale.clear();
    table->GetRigaList()->CampoDatiGet(m_riga, m_colonna, testoAttuale);
    return true;
}

bool Rinomina_Parametri::Rinomina_IsAvailable()
{
    if (!leggiCella())
        return false;
    return !testoAttuale.isEmpty();
}

void Rinomina_Parametri::setErrore(const TextDef &text, qint64 row)
{
    m_errore = true;
    testoErrore = text;
    erroreRiga = row;
}

bool Rinomina_Parametri::Rinomina_CambiaConto(QString &text, int partIndex, bool allowMinus)
{
    QString part = campoConParti.GetPartByIndex(text, partIndex);
    if (part.isEmpty())
        return false;
    // With old part "1000" and new part "1100", "-1000" becomes "-1100" when allowMinus is set.
    // Without it the sign stays in the comparison, and the cell does not match.
    const bool minus = allowMinus && part.startsWith(QLatin1Char('-'));
    if (minus)
        part.remove(0, 1);
    if (part == parteVecchia) {
        campoConParti.SetPartByIndex(text, partIndex, minus ? QLatin1Char('-') + parteNuova : parteNuova);
        return true;
    }
    // The cell needs no change, but the flag records that the new value was already in use.
    if (part == parteNuova)
        valoreNuovoTrovato = true;
    return false;
}

bool Rinomina_Parametri::Rinomina_CambiaValoreNcd(RigaList &rows, const QList<qint32> &columns, int partIndex,
                                                  bool allowMinus)
{
    bool changed = false;
    for (qint64 i = 0; i < rows.count(); ++i) {
        for (qint32 ncd : columns) {
            QString text = rows.at(i).CampoDatiGet(ncd);
            if (!Rinomina_CambiaConto(text, partIndex, allowMinus))
                continue;
            // Protection is tested only after a match, so protected rows without the old value do
            // not stop the rename.
            if (rows.IsRigaProtetta(i)) {
                setErrore(AppMsg(AppMsg::ERR_RIGHEPROT), i);
                // False also means that nothing matched, so the caller has to look at m_errore.
                // Rows changed before this one stay changed in the list passed in.
                return false;
            }
            rows.CampoDatiSet(i, ncd, text);
            changed = true;
        }
    }
    return changed;
}

bool Rinomina_Parametri::Rinomina_CambiaValoreNcd(ZDTabDati *table, const QList<qint32> &columns, int partIndex,
                                                  bool allowMinus)
{
    if (!table)
        return false;
    if (ZelAction *action = table->GetZelAction()) {
        // Compare like typed values of each column.
        for (qint32 ncd : columns) {
            action->ChangeNotifyTestValore_Pulisci(qint32(table->GetTipoDataUnit()), ncd, parteVecchia);
            action->ChangeNotifyTestValore_Pulisci(qint32(table->GetTipoDataUnit()), ncd, parteNuova);
        }
    }

    bool result = false;
    // The work is done on a copy: if a protected row stops it halfway, the table's own rows are
    // untouched.
    RigaList rows(*table->GetRigaList());
    const bool rowsChanged = Rinomina_CambiaValoreNcd(rows, columns, partIndex, allowMinus);
    if (m_errore) {
        erroreTab = table;
        return false;
    }
    if (rowsChanged) {
        OperazioneUndo *op = m_undo->AddUndo(UNDO_REPLACEALL_NONOTIFY, table);
        // The old rows must be saved before SetRighe replaces them, or the undo step would hold
        // the new ones.
        op->righeSalvate = *table->GetRigaList();
        table->SetRighe(rows);
        result = true;
    }

    RigaList examples(*table->GetRigaListEsempi());
    const bool examplesChanged = Rinomina_CambiaValoreNcd(examples, columns, partIndex, allowMinus);
    if (m_errore) {
        erroreTab = table;
        return false;
    }
    if (examplesChanged) {
        OperazioneUndo *op = m_undo->AddUndo(UNDO_REPLACEESEMPI, table);
        op->righeSalvate = *table->GetRigaListEsempi();
        table->SetRigheEsempi(examples);
        result = true;
    }
    if (rowsChanged || examplesChanged)
        table->NotifyViewResetTable();
    return result;
}

bool Rinomina_Parametri::ContinuaElaborazione()
{
    if (!m_errore)
        return true;
    // Without a message manager the error goes unreported, but the rename still stops.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(testoErrore, QString(), erroreTab, erroreRiga, 0);
    m_undo->VuotaUndo();
    return false;
}

bool Rinomina_Parametri::Rinomina_Gruppo(ZDTabDati *table, qint32 ncdGr)
{
    if (!IsValoriValidi() || !table)
        return false;
    qint64 existing = -1;
    // Asked before any cell changes, so a refusal leaves the table as it was. Only the existence
    // of the value matters; the position found is not used.
    if (table->GetRigaList()->GetNrRiga(m_colonna, valoreNuovo, existing)) {
        if (!DomandaUtente::Continue(AppText(AppText::RINOMINA_VALOREESISTENTE)))
            return false;
        valoreNuovoTrovato = true;
    }
    parteVecchia = valoreVecchio;
    parteNuova = valoreNuovo;
    // The result is ignored because a group that no cell refers to is no failure; m_errore alone
    // tells of one.
    Rinomina_CambiaValoreNcd(table, QList<qint32>{ncdGr}, 0, false);
    if (m_errore) {
        ContinuaElaborazione();
        return false;
    }

    QString text;
    // Read again from the table, because the call above may have replaced its rows. testoAttuale
    // keeps this text as it is before the id changes.
    table->GetRigaList()->CampoDatiGet(m_riga, m_colonna, text);
    testoAttuale = text;
    if (table->GetRigaList()->IsValidIndex(m_riga) && Rinomina_CambiaConto(text, 0, false)) {
        OperazioneUndo *op = m_undo->AddUndo(UNDO_MODIFY, table, qint32(m_riga), 1, m_colonna);
        op->SalvaRiga(table->GetRigaList()->at(m_riga), quint64(m_riga));
        table->CampoDatiSet(m_riga, m_colonna, text);
    }
    // The action is notified last, when the references and the id have both been processed.
    if (ZelAction *action = table->GetZelAction())
        action->ChangeNotifyAfterCommand(true);
    table->NotifyViewResetTable();
    return true;
}
