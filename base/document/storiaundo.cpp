#include "base/document/storiaundo.h"

#include "base/settings/impostazionibase.h"
#include "base/messages/apptext.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "system/textutils.h"
#include "base/document/zelcartella.h"
#include "base/document/zeldataunit.h"

// ---------------------------------------------------------------------------
// One operation

OperazioneUndo::OperazioneUndo(qint32 kind, ZelCartella *document)
    : tipo(kind)
    , cartella(document)
{
}

OperazioneUndo::OperazioneUndo(qint32 kind, ZelDataUnit *u)
    : tipo(kind)
{
    firstRow = 0;
    rowCount = 0;
    initFromUnit(u);
}

OperazioneUndo::OperazioneUndo(qint32 kind, ZelDataUnit *u, qint32 first, qint32 count)
    : tipo(kind)
{
    firstRow = first;
    rowCount = count;
    initFromUnit(u);
    if (u)
        posizioneCursore = Posizione(first, 0);
}

OperazioneUndo::OperazioneUndo(qint32 kind, ZelDataUnit *u, qint32 first, qint32 count, qint32 column)
    : tipo(kind)
{
    firstRow = first;
    rowCount = count;
    initFromUnit(u);
    if (u)
        posizioneCursore = Posizione(first, column);
}

OperazioneUndo::~OperazioneUndo() = default;

void OperazioneUndo::initFromUnit(ZelDataUnit *u)
{
    unit = u;
    if (u) {
        cartella = u->GetZelCartella();
        unitModified = u->IsModified();
    }
}

void OperazioneUndo::SalvaRiga(const TipoRiga &row, quint64 index)
{
    righeSalvate.AddRiga(row, false);
    indiciSalvati.append(index);
}

OperazioneUndo *OperazioneUndo::UndoCreaOperazioneRedo(qint32 kind, qint32 firstRowOfRedo, qint32 rowCountOfRedo)
{
    if (unit)
        redo.reset(new OperazioneUndo(kind, unit, firstRowOfRedo, rowCountOfRedo));
    else
        redo.reset(new OperazioneUndo(kind, cartella));
    redo->isRedo = true;
    return redo.get();
}

// ---------------------------------------------------------------------------
// Undoing one operation

namespace {

QString restoreText()
{
    return AppMsg(AppMsg::RIPRISTINODATI).translate();
}

// Progress advances of an undo are not looked at: it cannot be cancelled
// half-way.
void advance(WaitToolAccess &wait)
{
    if (WaitTool *w = wait.GetWaitTool())
        w->Step();
}

} // namespace

bool OperazioneUndo::makeRedo(qint32 kind, qint32 firstRowOfRedo, qint32 rowCountOfRedo)
{
    if (redo || isRedo)
        return false;
    UndoCreaOperazioneRedo(kind, firstRowOfRedo, rowCountOfRedo);
    return true;
}

void OperazioneUndo::notify(bool before, qint64 row)
{
    ZelAction *action = cartella ? cartella->GetZelAction() : nullptr;
    if (!action || !unit)
        return;
    const qint32 table = qint32(unit->GetTipoDataUnit());
    if (before)
        action->ChangeNotifyRigaBefore(table, row, -1);
    else
        action->ChangeNotifyRigaAfter(table, row, -1);
}

void OperazioneUndo::restoreSysKeys()
{
    if (!sysKeySalvate || !cartella || !cartella->HasSysKeyTable())
        return;
    cartella->SysKey_SetSysKeyConValoriVariabili();
    ZDTabDati *keys = cartella->GetSysKeyTable();
    keys->NotifyViewBeginResetTable();
    RigaList *rows = keys->GetRigaList();
    if (redo && !isRedo && !redo->sysKeySalvate) {
        // The redo holds the current values of the same keys.
        redo->sysKeySalvate.reset(new RigaList(*sysKeySalvate));
        redo->sysKeySalvate->SysKey_ReplaceValueFromOther(*rows);
    }
    rows->SysKey_ReplaceValueFromOther(*sysKeySalvate);
    keys->SetModified(keys->IsModified(), true);
    cartella->SysKey_SetVaribiliConValoriSysKey();
    keys->NotifyViewEndResetTable();
}

void OperazioneUndo::restoreViews()
{
    auto *table = qobject_cast<ZDTabDati *>(unit);
    if (!visteSalvate || !table)
        return;
    if (redo && !isRedo && !redo->visteSalvate)
        redo->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
    table->SetVisteList(*visteSalvate);
}

void OperazioneUndo::restoreHeader()
{
    if (!headerSalvato || !unit)
        return;
    if (redo && !isRedo && !redo->headerSalvato)
        redo->headerSalvato.reset(new QString(unit->GetHeader()));
    unit->SetHeader(*headerSalvato);
}

void OperazioneUndo::finish()
{
    if (auto *table = qobject_cast<ZDTabDati *>(unit)) {
        // The rows changed behind the table's back: its key indexes are
        // rebuilt at the next lookup, also when the table goes back to
        // "not modified".
        table->SetModified(unitModified, true);
        if (table->GetZelCartella())
            table->GetZelCartella()->SetModified(true);
    } else if (unit) {
        unit->SetModified(unitModified);
        if (unit->GetZelCartella())
            unit->GetZelCartella()->SetModified(true);
    } else if (cartella) {
        cartella->SetModified(true);
    }
}

bool OperazioneUndo::UndoOperazione()
{
    switch (tipo) {
    case UNDO_DELETE: return undoDelete();
    case UNDO_INSERT: return undoInsert();
    case UNDO_MODIFY: return undoModify();
    case UNDO_REPLACEALL_NONOTIFY: return undoReplaceAll(false);
    case UNDO_REPLACEALL: return undoReplaceAll(true);
    case UNDO_REPLACEESEMPI: return undoReplaceEsempi();
    case UNDO_OTHER: return undoOther();
    case UNDO_MODIFYSTYLE: return undoStyle();
    default: return false;
    }
}

bool OperazioneUndo::undoDelete()
{
    auto *table = qobject_cast<ZDTabDati *>(unit);
    if (!table)
        return false;
    const qint64 n = righeSalvate.count();
    makeRedo(UNDO_INSERT, firstRow, qint32(n));
    restoreSysKeys();
    restoreViews();
    restoreHeader();
    WaitToolAccess wait(restoreText(), 2 * n);
    RigaList *rows = table->GetRigaList();
    // The saved rows go back in one block at the first row, in their former
    // order and with their former unique numbers: the following rows move
    // once, not once per restored row (which made undoing the deletion of a
    // large table quadratic).
    table->NotifyViewBeginInsertRows(firstRow, n);
    rows->InsertRigheAt(firstRow, righeSalvate, false);
    for (qint64 i = 0; i < n; ++i)
        advance(wait);
    table->NotifyViewEndInsertRows();
    for (qint64 i = 0; i < n; ++i) {
        notify(false, firstRow + i);
        advance(wait);
    }
    wait.Riuscito();
    finish();
    return true;
}

bool OperazioneUndo::undoInsert()
{
    auto *table = qobject_cast<ZDTabDati *>(unit);
    if (!table)
        return false;
    const bool madeRedo = makeRedo(UNDO_DELETE, firstRow, 1);
    WaitToolAccess wait(restoreText(), 2 * qint64(rowCount) + 2);
    RigaList *rows = table->GetRigaList();
    if (madeRedo) {
        advance(wait);
        for (qint64 i = firstRow; i < qint64(firstRow) + rowCount && rows->IsValidIndex(i); ++i)
            redo->SalvaRiga(rows->at(i), 0);
    }
    restoreSysKeys();
    restoreViews();
    restoreHeader();
    // Only rows that exist are announced to the views and removed.
    const qint64 removable = qBound(qint64(0), qint64(rowCount), rows->count() - firstRow);
    table->NotifyViewBeginRemoveRows(firstRow, removable);
    for (qint64 i = 0; i < removable; ++i) {
        advance(wait);
        notify(true, firstRow + i);
    }
    // One block: the following rows move once, not once per removed row
    // (which made undoing a large import quadratic).
    rows->DeleteRighe(firstRow, removable);
    table->NotifyViewEndRemoveRows();
    wait.Riuscito();
    finish();
    return true;
}

bool OperazioneUndo::undoModify()
{
    auto *table = qobject_cast<ZDTabDati *>(unit);
    if (!table)
        return false;
    const bool madeRedo = makeRedo(UNDO_MODIFY, firstRow, rowCount);
    const qint64 n = righeSalvate.count();
    WaitToolAccess wait(restoreText(), 2 * n);
    for (qint64 i = n - 1; i >= 0; --i) {
        advance(wait);
        notify(true, qint64(GetIndiceSalvato(i)));
    }
    restoreSysKeys();
    restoreViews();
    restoreHeader();
    RigaList *rows = table->GetRigaList();
    for (qint64 i = n - 1; i >= 0; --i) {
        advance(wait);
        const qint64 index = qint64(GetIndiceSalvato(i));
        if (madeRedo && rows->IsValidIndex(index))
            redo->SalvaRiga(rows->at(index), quint64(index));
        rows->RigaSet(index, righeSalvate.at(i));
        table->NotifyViewRowsDataChanged(index, 1);
        table->NotifyViewHeaderDataChanged(Qt::Vertical, index, 1);
        notify(false, index);
    }
    wait.Riuscito();
    finish();
    return true;
}

bool OperazioneUndo::undoReplaceAll(bool withNotices)
{
    auto *table = qobject_cast<ZDTabDati *>(unit);
    if (!table)
        return false;
    RigaList *rows = table->GetRigaList();
    if (makeRedo(tipo, 0, 0))
        redo->righeSalvate = *rows;
    restoreSysKeys();
    const qint32 listType = rows->GetTipoLista();
    table->NotifyViewBeginResetTable();
    if (withNotices) {
        WaitToolAccess wait(restoreText(), 2 * rows->count());
        for (qint64 i = 0; i < rows->count(); ++i) {
            notify(true, i);
            advance(wait);
        }
        *rows = righeSalvate;
        rows->SetTipoLista(listType);
        for (qint64 i = 0; i < rows->count(); ++i) {
            notify(false, i);
            advance(wait);
        }
        wait.Riuscito();
    } else {
        *rows = righeSalvate;
        rows->SetTipoLista(listType);
    }
    table->NotifyViewEndResetTable();
    restoreViews();
    restoreHeader();
    finish();
    return true;
}

bool OperazioneUndo::undoReplaceEsempi()
{
    auto *table = qobject_cast<ZDTabDati *>(unit);
    if (!table)
        return false;
    restoreSysKeys();
    RigaList *examples = table->GetRigaListEsempi();
    if (makeRedo(UNDO_REPLACEESEMPI, 0, 0))
        redo->righeSalvate = *examples;
    const qint32 listType = examples->GetTipoLista();
    table->NotifyViewBeginResetTable();
    *examples = righeSalvate;
    examples->SetTipoLista(listType);
    table->NotifyViewEndResetTable();
    restoreViews();
    restoreHeader();
    finish();
    return true;
}

bool OperazioneUndo::undoOther()
{
    makeRedo(UNDO_OTHER, 0, 0);
    restoreSysKeys();
    restoreViews();
    restoreHeader();
    finish();
    return true;
}

bool OperazioneUndo::undoStyle()
{
    auto *table = qobject_cast<ZDTabDati *>(unit);
    if (!table)
        return false;
    const bool madeRedo = makeRedo(UNDO_MODIFYSTYLE, firstRow, rowCount);
    RigaList *rows = table->GetRigaList();
    const qint64 n = righeSalvate.count();
    WaitToolAccess wait(restoreText(), n);
    for (qint64 i = n - 1; i >= 0; --i) {
        const qint64 index = qint64(GetIndiceSalvato(i));
        TipoRiga current;
        if (rows->RigaGet(index, current)) {
            if (madeRedo)
                redo->SalvaRiga(current, quint64(index));
            // A style step covers the row's look: its style and the
            // number of text lines it is shown with.
            current.stile = righeSalvate.at(i).stile;
            current.nrLinee = righeSalvate.at(i).nrLinee;
            rows->RigaSet(index, current);
            if (n < rows->count())
                table->NotifyViewHeaderDataChanged(Qt::Vertical, index, 1);
        }
        advance(wait);
    }
    // As many saved rows as the table has: one notice for all of them.
    if (n >= rows->count() && rows->count() > 0)
        table->NotifyViewHeaderDataChanged(Qt::Vertical, 0, rows->count());
    wait.Riuscito();
    finish();
    return true;
}

// ---------------------------------------------------------------------------
// One step

ContenitoreUndo::ContenitoreUndo(ZelCartella *document, const TextDef &description)
    : m_cartella(document)
    , m_descrizione(description)
{
}

ContenitoreUndo::ContenitoreUndo(const TextDef &description)
    : m_descrizione(description)
{
}

ContenitoreUndo::~ContenitoreUndo()
{
    VuotaUndo();
}

OperazioneUndo *ContenitoreUndo::AddUndo(qint32 kind, ZelCartella *document)
{
    auto *op = new OperazioneUndo(kind, document);
    m_operazioni.append(op);
    return op;
}

OperazioneUndo *ContenitoreUndo::AddUndo(qint32 kind, ZelDataUnit *unit)
{
    auto *op = new OperazioneUndo(kind, unit);
    m_operazioni.append(op);
    return op;
}

OperazioneUndo *ContenitoreUndo::AddUndo(qint32 kind, ZelDataUnit *unit, qint32 firstRow, qint32 rowCount)
{
    auto *op = new OperazioneUndo(kind, unit, firstRow, rowCount);
    m_operazioni.append(op);
    return op;
}

OperazioneUndo *ContenitoreUndo::AddUndo(qint32 kind, ZelDataUnit *unit, qint32 firstRow, qint32 rowCount,
                                         qint32 column)
{
    auto *op = new OperazioneUndo(kind, unit, firstRow, rowCount, column);
    m_operazioni.append(op);
    return op;
}

void ContenitoreUndo::AggiungiOperazioneUndo(OperazioneUndo *op)
{
    if (op)
        m_operazioni.append(op);
}

void ContenitoreUndo::VuotaUndo()
{
    qDeleteAll(m_operazioni);
    m_operazioni.clear();
}

bool ContenitoreUndo::RimuoviDataUnitDaUndo(ZelDataUnit *unit)
{
    bool removed = false;
    for (int i = m_operazioni.size() - 1; i >= 0; --i) {
        if (m_operazioni.at(i)->unit == unit) {
            delete m_operazioni.takeAt(i);
            removed = true;
        }
    }
    return removed;
}

bool ContenitoreUndo::IsZelDataUnitUsed(const ZelDataUnit *unit) const
{
    for (const OperazioneUndo *op : m_operazioni)
        if (op->unit == unit)
            return true;
    return false;
}

bool ContenitoreUndo::IsOperazioneRedo() const
{
    return !m_operazioni.isEmpty() && m_operazioni.first()->redo != nullptr;
}

// ---------------------------------------------------------------------------
// The history

StoriaUndo::StoriaUndo(QObject *parent)
    : QObject(parent)
    , m_max(ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->maxUndo : 20)
{
}

ZelCartella *StoriaUndo::cartella() const
{
    return qobject_cast<ZelCartella *>(parent());
}

StoriaUndo::~StoriaUndo()
{
    qDeleteAll(m_undo);
    qDeleteAll(m_redo);
}

bool StoriaUndo::AggiungiRilasciaOperazioneUndo(ContenitoreUndo *step)
{
    if (!step)
        return false;
    // The step of a refused change (the change was heard refused) would
    // take back nothing and would drop what can be redone.
    const ZelCartella *document = cartella();
    if (m_max == 0 || step->count() == 0 || (document && !document->CambioPermessoMuto())) {
        delete step;
        return false;
    }
    if (m_undo.size() == m_max)
        FaPostoUndo();
    m_undo.prepend(step);
    VuotaRedo();
    emit undoChanged();
    return true;
}

bool StoriaUndo::UndoOperazione()
{
    if (m_undo.isEmpty())
        return false;
    ZelCartella *document = cartella();
    if (document && !document->CambioPermesso())
        return false;
    ContenitoreUndo *step = m_undo.first();
    {
        // Undoing is a task on the document of its own.
        const TenutaCartella hold(document);
        WaitToolAccess wait(TextUtils::StrippedTextMenu(AppText(AppText::UNDO_DEFAULT).translate()), step->count());
        for (int i = step->count() - 1; i >= 0; --i) {
            OperazioneUndo *op = step->at(i);
            op->UndoOperazione();
            m_posizione = op->posizioneCursore;
            m_posizioneUnit = op->unit;
            if (WaitTool *w = wait.GetWaitTool())
                w->Step();
        }
        wait.Riuscito();
    }
    m_undo.removeFirst();
    if (step->IsOperazioneRedo())
        m_redo.prepend(step);
    else
        delete step;
    emit undoChanged();
    return true;
}

bool StoriaUndo::RedoOperazione()
{
    if (m_redo.isEmpty())
        return false;
    ContenitoreUndo *step = m_redo.first();
    if (m_max == 0 || !step->IsOperazioneRedo()) {
        m_redo.removeFirst();
        delete step;
        return false;
    }
    ZelCartella *document = cartella();
    if (document && !document->CambioPermesso())
        return false;
    {
        const TenutaCartella hold(document);
        WaitToolAccess wait(TextUtils::StrippedTextMenu(AppText(AppText::REDO_DEFAULT).translate()), step->count());
        for (int i = 0; i < step->count(); ++i) {
            OperazioneUndo *op = step->at(i);
            if (op->redo)
                op->redo->UndoOperazione();
            m_posizione = op->posizioneCursore;
            m_posizioneUnit = op->unit;
            if (WaitTool *w = wait.GetWaitTool())
                w->Step();
        }
        wait.Riuscito();
    }
    m_redo.removeFirst();
    m_undo.prepend(step);
    emit undoChanged();
    return true;
}

void StoriaUndo::SetNrMaxUndo(int n)
{
    if (n > MaxUndoLimit || n < 0)
        return;
    m_max = n;
    if (n > 0) {
        while (m_undo.size() > n)
            FaPostoUndo();
    } else {
        VuotaUndo();
        VuotaRedo();
    }
    emit undoChanged();
}

bool StoriaUndo::stepConcerns(const ContenitoreUndo *step, const ZelDataUnit *unit)
{
    if (step->GetCartella() && step->GetCartella() == unit->GetZelCartella())
        return true;
    return step->IsZelDataUnitUsed(unit);
}

bool StoriaUndo::IsUndoValid(const ZelDataUnit *unit) const
{
    return unit && !m_undo.isEmpty() && stepConcerns(m_undo.first(), unit);
}

bool StoriaUndo::IsRedoValid(const ZelDataUnit *unit) const
{
    return unit && !m_redo.isEmpty() && stepConcerns(m_redo.first(), unit);
}

QString StoriaUndo::GetStringUndo() const
{
    return m_undo.isEmpty() ? QString() : m_undo.first()->GetDescrizione().translate();
}

QString StoriaUndo::GetStringRedo() const
{
    return m_redo.isEmpty() ? QString() : m_redo.first()->GetDescrizione().translate();
}

void StoriaUndo::VuotaUndo()
{
    m_righeCopiaUnit = nullptr;
    m_righeCopia.EveryDelete();
    qDeleteAll(m_undo);
    m_undo.clear();
    VuotaRedo();
}

void StoriaUndo::VuotaRedo()
{
    qDeleteAll(m_redo);
    m_redo.clear();
}

void StoriaUndo::FaPostoUndo()
{
    if (!m_undo.isEmpty())
        delete m_undo.takeLast();
}

void StoriaUndo::SetNuovaDataUnitRigheCopia(ZelDataUnit *unit)
{
    m_righeCopiaUnit = unit;
    m_righeCopia.EveryDelete();
}

bool StoriaUndo::NotifyDeleteDataUnit(ZelDataUnit *unit)
{
    if (unit && unit == m_righeCopiaUnit) {
        m_righeCopia.EveryDelete();
        m_righeCopiaUnit = nullptr;
    }
    if (unit == m_posizioneUnit)
        m_posizioneUnit = nullptr;
    // The first step that touches the unit and every older step go.
    auto dropFrom = [unit](QList<ContenitoreUndo *> &list) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i)->IsZelDataUnitUsed(unit)) {
                while (list.size() > i)
                    delete list.takeLast();
                return true;
            }
        }
        return false;
    };
    dropFrom(m_undo);
    return !dropFrom(m_redo);
}
