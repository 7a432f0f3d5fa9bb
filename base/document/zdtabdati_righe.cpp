// The operations of the data table that change its rows as a whole:
// replace, insert, append, delete, replace all, sort, extract and merge.
#include "base/document/zdtabdati.h"

#include "base/data/datisalvati.h"

#include "base/messages/apptext.h"
#include "base/document/storagetype.h"
#include "base/document/storiaundo.h"
#include "base/common/strurigheestrai.h"
#include "base/data/tipodefcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

#include <memory>

namespace {

// The merging code below treats a column number under this limit as a system column and the rest
// as user columns: 4095 is system, 4096 is the first user number.
const qint32 NCD_UTENTE_FIRST = 4096;

} // namespace

// Replaces one whole row in place. The application is asked before the write, so a refusal there
// leaves the row as it was; the views are told last, once the new row is stored.
bool ZDTabDati::RigaSet(qint64 pos, const TipoRiga &row)
{
    if (!permesso())
        return false;
    ZelAction *action = GetZelAction();
    const qint32 unitType = qint32(GetTipoDataUnit());
    if (action && !action->ChangeNotifyCampoBefore(unitType, pos, -2))
        return false;
    if (!righe().RigaSet(pos, row))
        return false;
    SetModified(true);
    if (action && !action->ChangeNotifyCampoAfter(unitType, pos, -2))
        return false;
    NotifyViewRowsDataChanged(pos, 1);
    return true;
}

// Unlike the block insertions below, a position outside 0..count is refused here, not turned into
// an append. The position equal to count is valid and appends.
bool ZDTabDati::RigheInsert(qint64 pos, const TipoRiga &row, bool newNumber)
{
    if (!permesso())
        return false;
    if (pos < 0 || pos > righe().count())
        return false;
    NotifyViewBeginInsertRows(pos, 1);
    righe().InsertRigaAt(pos, row, newNumber);
    NotifyViewEndInsertRows();
    SetModified(true);
    return true;
}

bool ZDTabDati::RigheInsert(qint64 pos, qint64 n)
{
    if (!permesso())
        return false;
    // A position out of range, such as -1, means append at the end.
    if (pos < 0 || pos > righe().count())
        pos = righe().count();
    // Nothing to insert still counts as success and still marks the table modified.
    if (n <= 0) {
        SetModified(true);
        return true;
    }
    // Inserting one row n times at the same position leaves the block in
    // reverse order of numbering: built that way and moved in once.
    QVector<TipoRiga> block(static_cast<int>(n));
    // Numbers are handed out from the last row back to the first: with n = 3, block[2] is numbered
    // first, then block[1], then block[0]. The rows therefore enter the list already numbered.
    for (qint64 i = n - 1; i >= 0; --i)
        righe().SetNrUnico(block[int(i)]);
    NotifyViewBeginInsertRows(pos, n);
    righe().InsertRigheAt(pos, block, false);
    NotifyViewEndInsertRows();
    SetModified(true);
    return true;
}

// Inserts copies of ready-made rows as one block. An empty list returns true without marking the
// table modified or sending a signal.
bool ZDTabDati::RigheInsert(qint64 pos, const RigaList &rows)
{
    if (!permesso())
        return false;
    const qint64 k = rows.count();
    if (k == 0)
        return true;
    if (pos < 0 || pos > righe().count())
        pos = righe().count();
    NotifyViewBeginInsertRows(pos, k);
    righe().InsertRigheAt(pos, rows, true);
    NotifyViewEndInsertRows();
    // The application hears of the new rows only when they are all in place, one call per row at
    // its final position: three rows inserted at 5 are reported as 5, 6 and 7. The results of
    // these calls are not used.
    if (ZelAction *action = GetZelAction()) {
        const qint32 unitType = qint32(GetTipoDataUnit());
        for (qint64 i = 0; i < k; ++i)
            action->ChangeNotifyRigaAfter(unitType, pos + i, -1);
    }
    SetModified(true);
    return true;
}

bool ZDTabDati::RigaAppend()
{
    if (!permesso())
        return false;
    // Taken before the append, the old count is the position the new row will get.
    const qint64 pos = righe().count();
    NotifyViewBeginInsertRows(pos, 1);
    righe().AddRiga(TipoRiga(), true);
    NotifyViewEndInsertRows();
    SetModified(true);
    return true;
}

// Adds the undo entry to a step the caller owns; without a step the row is appended with no undo
// entry. A protected table is refused before anything is recorded.
bool ZDTabDati::RigaAppendSePossibileConUndo(ContenitoreUndo *undoStep, qint32 column)
{
    if (!permesso())
        return false;
    if (IsTabProtetta())
        return false;
    // Recorded before the append, while the row count still equals the position of the row about
    // to be added.
    if (undoStep)
        undoStep->AddUndo(UNDO_INSERT, this, qint32(righe().count()), 1, column);
    return RigaAppend();
}

bool ZDTabDati::RigaAppendSePossibileConUndo(qint32 column)
{
    if (!permesso())
        return false;
    if (IsTabProtetta())
        return false;
    // This variant makes its own undo step. With a document the step is passed to the undo history
    // and must not be used here afterwards; without one there is no history to take it, so it is
    // deleted.
    auto *step = new ContenitoreUndo(GetZelCartella(), AppText(AppText::UNDO_RIGHEINSERISCI));
    step->AddUndo(UNDO_INSERT, this, qint32(righe().count()), 1, column);
    RigaAppend();
    if (ZelCartella *document = GetZelCartella())
        document->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    else
        delete step;
    return true;
}

bool ZDTabDati::RigheDelete(qint64 first, qint64 n)
{
    if (!permesso())
        return false;
    const qint64 total = righe().count();
    if (first < 0 || first >= total)
        return false;
    // A count of zero or less deletes just the first row, and a range past the end is cut short.
    // With 10 rows, first = 7 and n = 5, last becomes 11, is cut to 9, and k is 3.
    qint64 last = n > 0 ? first + n - 1 : first;
    if (last > total - 1)
        last = total - 1;
    const qint64 k = last - first + 1;
    const TenutaCartella hold(GetZelCartella());
    NotifyViewBeginRemoveRows(first, k);
    // Two steps are planned per row because two passes follow: one while the application is told,
    // one just before the range is removed.
    WaitToolStep progress(AppText(AppText::WAIT_ELIMINARIGHE).translate(), 2 * k);
    // This must come before the deletion, while the undo history can still find the rows in the
    // table.
    if (ZelCartella *document = GetZelCartella())
        document->GetStoriaUndo()->SetNuovaDataUnitRigheCopia(this);
    if (ZelAction *action = GetZelAction()) {
        const qint32 unitType = qint32(GetTipoDataUnit());
        for (qint64 i = first; i <= last; ++i) {
            progress.Step();
            // The application is told but cannot refuse a deletion here.
            action->ChangeNotifyRigaBefore(unitType, i, -1);
        }
    } else {
        for (qint64 i = first; i <= last; ++i)
            progress.Step();
    }
    for (qint64 i = 0; i < k; ++i)
        progress.Step();
    // The whole range leaves the list in one move.
    righe().DeleteRighe(first, k);
    NotifyViewEndRemoveRows();
    SetModified(true);
    progress.Riuscito();
    return true;
}

// Replaces all rows and tells the views only the difference in length as inserted or removed rows
// at the end. Going from 10 rows to 12 reports 2 inserted at 10; going from 10 to 7 reports 3
// removed at 7.
void ZDTabDati::SetRighe(const RigaList &rows)
{
    if (!permesso())
        return;
    // Rows made again as they were (a computed table refreshed to be
    // looked at) are no change to save.
    const bool same = StessiDatiSalvati(righe(), rows);
    const qint64 k = righe().count();
    const qint64 m = rows.count();
    if (m > k) {
        NotifyViewBeginInsertRows(k, m - k);
        righe() = rows;
        NotifyViewEndInsertRows();
    } else if (m < k) {
        NotifyViewBeginRemoveRows(m, k - m);
        righe() = rows;
        NotifyViewEndRemoveRows();
    } else {
        righe() = rows;
    }
    // Rows at positions present before and after may hold other values, which the insert and
    // remove signals don't cover.
    NotifyViewAllDataChanged();
    if (!same)
        SetModified(true);
}

void ZDTabDati::SetRigheEsempi(const RigaList &rows)
{
    if (!permesso())
        return;
    m_esempi = rows;
    SetModifiedFlag(true);
}

void ZDTabDati::RigheSort(StruCampiChiaviSort &sortSpec)
{
    if (!permesso())
        return;
    // Fills in the value type of each key from the table's own column definitions, changing the
    // caller's sortSpec. Keys with no column number, or with a column that has no definition, keep
    // the type they came with.
    for (int i = 0; i < StruCampiChiaviSort::MAX_KEYS; ++i) {
        TipoDefCampo def;
        if (sortSpec.ncd[i] > 0 && NcdGetDefCampo(sortSpec.ncd[i], def))
            sortSpec.valueType[i] = def.tipoValore;
    }
    righe().RigheSort(sortSpec);
    NotifyViewAllDataChanged();
    SetModified(true);
}

bool ZDTabDati::RigheEstrai(const StruRigheEstrai &condition)
{
    if (!permesso())
        return false;
    const TenutaCartella hold(GetZelCartella());
    // How many rows will remain, and which, isn't known beforehand, so the views get a full reset
    // instead of row ranges.
    NotifyViewBeginResetTable();
    const bool result = righe().RigheEstrai(condition);
    NotifyViewEndResetTable();
    SetModified(true);
    return result;
}

// --- Merging ---

bool ZDTabDati::MergeDati(ZelDataUnit *unit, bool addSystemColumns)
{
    if (!permesso())
        return false;
    // The cast gives null for a null unit as well as for one that is not a data table; both are
    // refused before anything changes.
    auto *other = qobject_cast<ZDTabDati *>(unit);
    if (!other)
        return false;
    // Work on a copy so that the other table never changes.
    ZDTabDati copy(*other);
    // Columns go first: this step also renumbers cells in the copy, so that the rows merged next
    // already use this table's column numbers.
    mergeColonne(copy, addSystemColumns, false);
    mergeRighe(copy);
    mergeRigheEsempi(copy);
    if (ZelAction *action = GetZelAction())
        action->ChangeNotifyWindowBaseEsempi(qint32(GetTipoDataUnit()));
    SetModified(true);
    return true;
}

bool ZDTabDati::MergeColList(ZelDataUnit *unit, bool addSystemColumns)
{
    if (!permesso())
        return false;
    auto *other = qobject_cast<ZDTabDati *>(unit);
    if (!other)
        return false;
    // Only the columns are merged, but the copy is still needed because mergeColonne renumbers and
    // clears cells in the table it is given.
    ZDTabDati copy(*other);
    mergeColonne(copy, addSystemColumns, false);
    if (ZelAction *action = GetZelAction())
        action->ChangeNotifyWindowBaseEsempi(qint32(GetTipoDataUnit()));
    SetModified(true);
    return true;
}

// Matches each incoming column by number, then user columns also by name. A match of the same
// value type is shared, an unmatched user column keeps its number, and a type clash gets a new
// number. System columns that are missing or clash in type are taken over, under a new number,
// only with addSystemColumns.
void ZDTabDati::mergeColonne(ZDTabDati &copy, bool addSystemColumns, bool userColumnsOnly)
{
    ColonnaList mine = GetColonnaList();
    const ColonnaList theirs = copy.GetColonnaList();
    for (int i = 0; i < theirs.count(); ++i) {
        const TipoColonna &c = theirs.at(i);
        const qint32 n = c.nrCampoDati;
        const bool system = n < NCD_UTENTE_FIRST;
        bool nuova = false;
        TipoColonna existing;
        if (mine.NcdGetColonna(n, existing)) {
            if (existing.defCampo.tipoValore == c.defCampo.tipoValore)
                continue;
            if (system && !addSystemColumns)
                continue;
            nuova = true;
        } else if (system) {
            if (!addSystemColumns)
                continue;
            nuova = true;
        } else {
            qint32 m = 0;
            if (!mine.NomeCampoGetNcd(c.GetNomeCampo(), m, true)) {
                mine.ColonnaInsertAt(c, -1);
                continue;
            }
            TipoColonna named;
            mine.NcdGetColonna(m, named);
            // Same name and type under another number: the copy's cells move to our number and no
            // column is added. If "Note" is 4100 there and 4098 here, its values go from 4100 to
            // 4098.
            if (named.defCampo.tipoValore == c.defCampo.tipoValore) {
                copy.righe().CampoDatiCambiaNcdTutti(n, m);
                copy.m_esempi.CampoDatiCambiaNcdTutti(n, m);
                continue;
            }
            nuova = true;
        }
        if (!nuova || (system && userColumnsOnly))
            continue;
        const qint32 m = mine.GetNuovoNcd();
        if (m == 0) {
            // No free user column: the values of this column are dropped,
            // and the log names them.
            if (copy.righe().IsCampoDatiUsed(n, 0, 0) || copy.m_esempi.IsCampoDatiUsed(n, 0, 0))
                StorageType::Conversione_SegnalaNonTenuta(GetHeader(), c, AppMsg::UNIONE_COLONNASENZANUMERO);
            // Values and formulas are both cleared, since this number may belong to a column of
            // another type here and the rows would carry them into it.
            copy.righe().CampoDatiVuotaTutti(n);
            copy.righe().FormulaVuotaTutti(n);
            copy.m_esempi.CampoDatiVuotaTutti(n);
            copy.m_esempi.FormulaVuotaTutti(n);
            continue;
        }
        TipoColonna renumbered = c;
        renumbered.nrCampoDati = m;
        // The column now lives under a user number, so it drops its system marks.
        renumbered.colonnaSistema = false;
        renumbered.protezioneSistema = false;
        mine.ColonnaInsertAt(renumbered, -1);
        copy.righe().CampoDatiCambiaNcdTutti(n, m);
        copy.m_esempi.CampoDatiCambiaNcdTutti(n, m);
    }
    m_viste.ColonnaListSet(mine);
    VisteNotifyDatiCampoChange(mine);
}

// Appends the copy's rows. A table holding a single blank row counts as empty: that row is removed
// first, and then every incoming row is added, whatever the application answers.
void ZDTabDati::mergeRighe(ZDTabDati &copy)
{
    const qint64 k = copy.righe().count();
    if (k == 0)
        return;
    bool empty = false;
    if (righe().count() == 1 && righe().at(0).IsRigaVuota()) {
        righe().DeleteRiga(0);
        empty = true;
    }
    const qint64 before = righe().count();
    WaitToolStep progress(QString(), k);
    ZelAction *action = GetZelAction();
    for (qint64 i = 0; i < k; ++i) {
        progress.Step();
        TipoRiga row = copy.righe().at(i);
        const bool add = action ? action->MergeDatiAddRiga(*this, row) : true;
        if (add || empty)
            righe().AddRiga(row, true);
    }
    if (!empty) {
        // Trims blank rows from the end but never goes below the rows held before the merge. With
        // 5 rows before and 4 added, the last two blank, end drops from 9 to 7 and two rows are
        // deleted.
        qint64 end = righe().count();
        while (end > before && righe().at(end - 1).IsRigaVuota())
            --end;
        if (end < righe().count())
            righe().DeleteRighe(end, righe().count() - end);
    }
    progress.Riuscito();
}

// Follows the same steps as mergeRighe for the example rows, but without asking the application
// about each one.
void ZDTabDati::mergeRigheEsempi(ZDTabDati &copy)
{
    const qint64 k = copy.m_esempi.count();
    if (k == 0)
        return;
    bool empty = false;
    if (m_esempi.count() == 1 && m_esempi.at(0).IsRigaVuota()) {
        m_esempi.DeleteRiga(0);
        empty = true;
    }
    const qint64 before = m_esempi.count();
    for (qint64 i = 0; i < k; ++i)
        m_esempi.AddRiga(copy.m_esempi.at(i), true);
    if (!empty) {
        qint64 end = m_esempi.count();
        while (end > before && m_esempi.at(end - 1).IsRigaVuota())
            --end;
        if (end < m_esempi.count())
            m_esempi.DeleteRighe(end, m_esempi.count() - end);
    }
}

void ZDTabDati::AddUserColumnsFromTabDati(const ZDTabDati *table)
{
    if (!permesso())
        return;
    if (!table)
        return;
    ColonnaList mine = GetColonnaList();
    const ColonnaList &theirs = table->GetColonnaList();
    for (int i = 0; i < theirs.count(); ++i) {
        const TipoColonna &c = theirs.at(i);
        // Only the number decides: a user column whose number exists here is skipped even if its
        // name or type differs. No cell values are copied.
        if (c.nrCampoDati >= NCD_UTENTE_FIRST && !mine.NcdColExist(c.nrCampoDati))
            mine.ColonnaInsertAt(c, -1);
    }
    m_viste.ColonnaListSet(mine);
    VisteNotifyDatiCampoChange(mine);
}
