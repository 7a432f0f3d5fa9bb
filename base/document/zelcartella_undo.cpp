// The undo-aware edits of a document: changes of the rows of a table, and
// copies of system keys and whole tables taken before a change. Each edit
// records in the document's undo history what is needed to take it back,
// tells the application type before rows go and after rows come, and tells
// the table's views once per range.
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/document/storiaundo.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

#include <new>

#include <memory>

namespace {

void passo()
{
    // Progress only: a cancelled step does not interrupt these edits.
    if (WaitTool *w = ToolMgr::waitTool)
        w->Step();
}

void rifiuta(AppMsg::TextId id)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(id), static_cast<ZelCartella *>(nullptr));
}

} // namespace

bool ZelCartella::TabDatiSalvaRigaConUndoEConNotify(ZDTabDati *table, qint64 row, const TipoRiga &newRow)
{
    if (!table || !CambioPermesso())
        return false;
    TipoRiga old;
    table->GetRigaList()->RigaGet(row, old);
    auto *step = new ContenitoreUndo(this, AppText(AppText::UNDO_MODIFICA));
    step->AddUndo(UNDO_MODIFY, table, qint32(row), 1)->SalvaRiga(old, quint64(row));
    m_storiaUndo.AggiungiRilasciaOperazioneUndo(step);
    table->RigaSet(row, newRow);
    table->SetModified(true);
    return true;
}

bool ZelCartella::TabDatiRigheDeleteConUndoEConNotify(ZDTabDati *table, qint64 first, qint64 count, bool undo)
{
    if (!table || !CambioPermesso())
        return false;
    if (table->IsTabProtetta()) {
        rifiuta(AppMsg::ERR_TABPROT);
        return false;
    }
    RigaList *rows = table->GetRigaList();
    const qint64 total = rows->count();
    if (first < 0 || first >= total)
        return false;
    // The count is clamped to the rows present before any sum is formed, so
    // that a count near the largest number cannot overflow.
    const qint64 available = total - first;
    const qint64 last = count <= 0 ? first : first + (count < available ? count : available) - 1;
    if (table->RigheProtette(first, last)) {
        rifiuta(AppMsg::ERR_RIGHEPROT);
        return false;
    }
    const qint64 n = last - first + 1;
    // A task with a progress of its own: what its progress lets in does
    // not change the rows under it.
    const TenutaCartella hold(this);
    std::unique_ptr<ContenitoreUndo> step;
    OperazioneUndo *deleteOp = nullptr;
    if (undo && m_storiaUndo.isActiveUndo()) {
        step.reset(new ContenitoreUndo(this, AppText(AppText::UNDO_RIGHECANCELLA)));
        deleteOp = step->AddUndo(UNDO_DELETE, table, qint32(first), qint32(n));
    }
    table->NotifyViewBeginRemoveRows(first, n);
    WaitToolAccess progress(AppText(AppText::WAIT_ELIMINARIGHE).translate(LangCurrent()), 2 * n);
    m_storiaUndo.SetNuovaDataUnitRigheCopia(table);
    RigaList &copyBuffer = m_storiaUndo.GetRigheCopia();
    ZelAction *action = m_action;
    const qint32 type = qint32(table->GetTipoDataUnit());
    for (qint64 i = first; i <= last && rows->IsValidIndex(i); ++i) {
        passo();
        if (action)
            action->ChangeNotifyRigaBefore(type, i, -1);
        copyBuffer.AddRiga(rows->at(i), false);
        if (deleteOp)
            deleteOp->SalvaRiga(rows->at(i), quint64(i));
    }
    // One move of the following rows for the whole range.
    rows->DeleteRighe(first, n);
    for (qint64 i = 0; i < n; ++i)
        passo();
    table->NotifyViewEndRemoveRows();
    if (rows->isEmpty()) {
        // A table always keeps one row to type into.
        table->RigaAppend();
        if (step)
            step->AddUndo(UNDO_INSERT, table, 0, 1);
    }
    if (step)
        m_storiaUndo.AggiungiRilasciaOperazioneUndo(step.release());
    table->SetModified(true);
    progress.Riuscito();
    return true;
}

bool ZelCartella::TabDatiInsertRigheConUndoEConNotify(ZDTabDati *table, qint64 position, const RigaList &rows,
                                                     bool undo, const TextDef &undoText)
{
    // A copy of a list shares its rows: the table copies them only where
    // it must (to number them), as it always did.
    RigaList shared(rows);
    return TabDatiInsertRigheConUndoEConNotify(table, position, std::move(shared), undo, undoText);
}

bool ZelCartella::TabDatiInsertRigheConUndoEConNotify(ZDTabDati *table, qint64 position, RigaList &&rows, bool undo,
                                                     const TextDef &undoText)
{
    if (!table || rows.isEmpty() || !CambioPermesso())
        return false;
    RigaList *target = table->GetRigaList();
    if (position < 0 || position > target->count())
        position = target->count();
    const qint64 n = rows.count();
    const TenutaCartella hold(this);
    WaitToolAccess progress(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(LangCurrent()), 2 * n);
    table->NotifyViewBeginInsertRows(position, n);
    // Each copy gets the table's next unique number; the following rows
    // move once.
    target->InsertRigheAt(position, std::move(rows), true);
    for (qint64 i = 0; i < n; ++i)
        passo();
    table->NotifyViewEndInsertRows();
    const qint32 type = qint32(table->GetTipoDataUnit());
    try {
        for (qint64 j = 0; j < n; ++j) {
            if (m_action)
                m_action->ChangeNotifyRigaAfter(type, position + j, -1);
            passo();
        }
    } catch (const std::bad_alloc &) {
        // Memory ran out while the books took the rows in: the rows go
        // again, so that no half-taken import stays in the table and their
        // room is free for the caller to report the failure. What the rows
        // already changed is put right by the next recalculation.
        table->NotifyViewBeginRemoveRows(position, n);
        target->DeleteRighe(position, n);
        table->NotifyViewEndRemoveRows();
        throw;
    }
    if (undo && m_storiaUndo.isActiveUndo()) {
        auto *step = new ContenitoreUndo(this, undoText);
        step->AddUndo(UNDO_INSERT, table, qint32(position), qint32(n));
        m_storiaUndo.AggiungiRilasciaOperazioneUndo(step);
    }
    // Inserted rows are unsaved changes like any other: without the mark,
    // imported rows would be lost on closing without a question.
    table->SetModified(true);
    progress.Riuscito();
    return true;
}

bool ZelCartella::TabDatiAggiungiRigheConUndoEConNotify(ZDTabDati *table, const RigaList &rows, bool undo,
                                                       const TextDef &undoText)
{
    if (!table)
        return false;
    return TabDatiInsertRigheConUndoEConNotify(table, table->GetRigaList()->count(), rows, undo, undoText);
}

bool ZelCartella::Undo_AggiungiSysKey(const TextDef &text, const QString &section, const QString &key,
                                      const QString &subKey)
{
    if (!m_storiaUndo.isActiveUndo())
        return false;
    SysKey_SetSysKeyConValoriVariabili();
    auto *step = new ContenitoreUndo(this, text);
    OperazioneUndo *op = step->AddUndo(UNDO_OTHER, this);
    op->sysKeySalvate.reset(new RigaList);
    if (const RigaList *sysRows = sysKeyRows()) {
        if (!section.isEmpty() && !key.isEmpty())
            op->sysKeySalvate->SysKey_CopyFromOther(*sysRows, section, key, subKey);
        else
            *op->sysKeySalvate = *sysRows;
    }
    m_storiaUndo.AggiungiRilasciaOperazioneUndo(step);
    return true;
}

ContenitoreUndo *ZelCartella::Undo_AggiungiNoNotify(ContenitoreUndo *undo, ZDTabDati *table, bool withSysKeys,
                                                    bool withExamples)
{
    SysKey_SetSysKeyConValoriVariabili();
    undoAggiungiTabella(undo, table, withSysKeys, withExamples);
    return undo;
}

void ZelCartella::undoAggiungiTabella(ContenitoreUndo *undo, ZDTabDati *table, bool withSysKeys, bool withExamples)
{
    if (!m_storiaUndo.isActiveUndo() || !undo || !table)
        return;
    OperazioneUndo *op = undo->AddUndo(UNDO_REPLACEALL_NONOTIFY, table);
    op->righeSalvate = *table->GetRigaList();
    if (withSysKeys) {
        op->sysKeySalvate.reset(new RigaList);
        if (const RigaList *sysRows = sysKeyRows())
            *op->sysKeySalvate = *sysRows;
    }
    if (withExamples) {
        OperazioneUndo *examples = undo->AddUndo(UNDO_REPLACEESEMPI, table);
        examples->righeSalvate = *table->GetRigaListEsempi();
    }
}

ContenitoreUndo *ZelCartella::Undo_AggiungiAllTabelle(const TextDef &text, bool)
{
    if (!m_storiaUndo.isActiveUndo())
        return nullptr;
    SysKey_SetSysKeyConValoriVariabili();
    auto *step = new ContenitoreUndo(this, text);
    OperazioneUndo *op = step->AddUndo(UNDO_OTHER, this);
    op->sysKeySalvate.reset(new RigaList);
    if (const RigaList *sysRows = sysKeyRows())
        *op->sysKeySalvate = *sysRows;
    // The variables are in the system keys now and copying rows does not
    // change them: writing them again for each table (which asks every
    // unit) would cost the square of the tables and give the same keys.
    for (ZelDataUnit *unit : m_units) {
        auto *table = qobject_cast<ZDTabDati *>(GetZelDataUnit(unit->GetTipoDataUnit()));
        if (table && table != m_sysKey)
            undoAggiungiTabella(step, table, false, true);
    }
    m_storiaUndo.AggiungiRilasciaOperazioneUndo(step);
    return step;
}
