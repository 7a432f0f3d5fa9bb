/*
 * Records the changes made to a document so that they can be taken back and repeated. An operation
 * notes what one change touched and keeps saved rows, a step owns a group of operations, and the
 * history owns two lists of steps, one for undo and one for redo. The current step of a list sits
 * at index 0, so the oldest undo step is the last and goes first when room is needed. Units are
 * held as plain pointers, so the history has to be told through NotifyDeleteDataUnit when one goes
 * away.
 */
#include "base/storiaundo.h"

#include "base/impostazionibase.h"
#include "base/toolmgr.h"
#include "base/zelcartella.h"
#include "base/zeldataunit.h"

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

// Takes the unit's document and its modified flag as they stand when the operation is recorded.
// With a null unit neither is touched.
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
    // The copy carries the row's index in rigaBase, so the saved row tells where it came from
    // while the caller's row stays unchanged.
    TipoRiga copy(row);
    copy.rigaBase = qint64(index);
    righeSalvate.AddRiga(copy, false);
}

// Builds the counterpart for the same unit, or for the document when there is no unit. This
// operation keeps ownership of it, and a second call replaces the first redo.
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
    // Going backwards keeps the indexes still to be visited valid when takeAt shifts the later
    // entries.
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

// Judged by the first operation alone; an empty step gives false.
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

StoriaUndo::~StoriaUndo()
{
    qDeleteAll(m_undo);
    qDeleteAll(m_redo);
}

// Takes ownership of the step in every case: one without operations, or any step while the limit
// is 0, is deleted here, so the caller must not use it after false.
bool StoriaUndo::AggiungiRilasciaOperazioneUndo(ContenitoreUndo *step)
{
    if (!step)
        return false;
    if (m_max == 0 || step->count() == 0) {
        delete step;
        return false;
    }
    // With a limit of 20 and 20 steps held, the oldest is deleted and the new one makes 20 again.
    if (m_undo.size() == m_max)
        FaPostoUndo();
    m_undo.prepend(step);
    // The redo steps start from a state that the new change has left behind.
    VuotaRedo();
    emit undoChanged();
    return true;
}

// Accepts 0 to MaxUndoLimit and ignores other values. Going from 20 held steps to a limit of 5
// deletes the fifteen oldest; 0 empties both lists and stops recording.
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

// A step made for the unit's document counts even when none of its operations touches the unit.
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

// Returns false when redo steps were dropped. With undo steps A, B, C from newest to oldest and
// the unit used in B, B and C are deleted and A stays.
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
