/*
 * Holds one table of a document: its columns and views, its rows, and a second row list, m_esempi.
 * The rows may stay in the file until needed: righe() loads them on first use, while ScorriRighe,
 * TrovaRiga and RigaGet can read them without loading. A cell write asks the guard, checks the
 * text, runs the action's hooks around the write, then marks the table modified and tells the
 * views. Two optional key indexes are only marked stale by changes and are rebuilt at the next
 * lookup. The NotifyView methods share one counter, m_heldBack, that joins nested changes.
 * FastGetNrRiga is a separate index over a plain row list.
 */
#include "base/document/zdtabdati.h"

#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/document/storagetype.h"
#include "base/document/storiaundo.h"
#include "base/common/strurigheestrai.h"
#include "base/data/tipodefcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "system/cstringconversione.h"
#include "system/csystem.h"

#include <QScopeGuard>
#include <QSet>

#include <memory>

ZDTabDati::ZDTabDati(ZelCartella *document, quint32 unitType)
    : ZelDataUnit(document, unitType)
{
    SetTabProtetta(false);
    // The field list doubles as the first view, numbered 1.
    ColonnaList first;
    first.nrVista = 1;
    m_viste.ColonnaListSet(first);
    m_righe.SetTipoLista(RigaList::ListaRighe);
    m_esempi.SetTipoLista(RigaList::ListaEsempi);
}

// Copying goes through other.righe(), so rows the source still has in its file are loaded into it
// first. The key columns are copied but the indexes are not: both start stale and are built at the
// first lookup.
ZDTabDati::ZDTabDati(const ZDTabDati &other)
    : ZelDataUnit(other)
    , m_viste(other.m_viste)
    , m_righe(other.righe())
    , m_esempi(other.m_esempi)
    , m_ncdChiave1(other.m_ncdChiave1)
    , m_chiave1Stale(true)
    , m_ncdChiave2(other.m_ncdChiave2)
    , m_chiave2Stale(true)
{
    SetTabProtetta(other.IsTabProtetta());
}

ZDTabDati::~ZDTabDati() = default;

// Every access that needs the rows in memory passes here. It is const because loading changes only
// where the rows are kept, not what the table holds, so even a plain read can trigger the load.
RigaList &ZDTabDati::righe() const
{
    if (m_righeNelFile) {
        // The source is taken out of the member before reading, so a call that comes back here
        // during the load finds no file to read and gets m_righe instead of starting a second
        // load. The local pointer keeps the source alive until the load is done.
        const std::shared_ptr<const RigheNelFile> source = std::move(m_righeNelFile);
        m_righeNelFile.reset();
        RigaList rows;
        // Reading the rows the table left in its file is no change of the
        // table: its guard is not asked.
        const GuardiaRighe *guard = m_righe.GetGuardia();
        m_righe.SetGuardia(nullptr);
        const auto guardBack = qScopeGuard([&] { m_righe.SetGuardia(guard); });
        if (StorageType::LeggiRigheNelFile(*source, rows)) {
            m_righe = rows;
            // Left in the file only as the table's rows, whatever kind the
            // file gave the list (none, when its record is absent).
            m_righe.SetTipoLista(RigaList::ListaRighe);
        } else {
            // The rows could not be read again from the copy the document
            // was read from: they are gone, and the document must not be
            // saved over its file as if it had none.
            m_righe = RigaList();
            m_righe.SetTipoLista(RigaList::ListaRighe);
            if (ZelCartella *document = GetZelCartella()) {
                document->SetReadOnly();
                if (ToolMgr::msgMgr)
                    ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO), document->GetNomeFile(),
                                              static_cast<ZelCartella *>(nullptr));
            }
        }
    }
    return m_righe;
}

// Works on m_righe directly, because going through righe() would load the rows just to set the
// guard. A later load takes the guard off and puts it back.
void ZDTabDati::SetGuardiaRighe(const GuardiaRighe *guard)
{
    m_righe.SetGuardia(guard);
    m_esempi.SetGuardia(guard);
}

// No guard means every change is allowed. The guard is read from m_righe directly, so asking for
// permission does not load rows from the file.
bool ZDTabDati::permesso() const
{
    const GuardiaRighe *guard = m_righe.GetGuardia();
    return !guard || guard->CambioPermesso();
}

// Nothing is read here: the rows in memory are dropped and only the source is remembered, until
// righe() loads it or a scan reads it. A shared pointer holds it, so that a running scan can keep
// it after the table has let go.
void ZDTabDati::SetRigheNelFile(const RigheNelFile &rows)
{
    if (!permesso())
        return;
    m_righe = RigaList();
    m_righe.SetTipoLista(RigaList::ListaRighe);
    m_righeNelFile = std::make_shared<const RigheNelFile>(rows);
}

// The visitor returns false to stop. Stopping early is no failure: for rows in memory the result
// is always true, and for rows in the file it is what the storage reader reports.
bool ZDTabDati::ScorriRighe(const std::function<bool(qint64, const TipoRiga &)> &visit) const
{
    if (m_righeNelFile) {
        // Held by the scan: a visit that makes the table read its rows must
        // not pull the mapping from under it.
        const std::shared_ptr<const RigheNelFile> source = m_righeNelFile;
        return StorageType::ScorriRigheNelFile(*source, visit);
    }
    for (qint64 i = 0; i < m_righe.count(); ++i)
        if (!visit(i, m_righe.at(i)))
            break;
    return true;
}

// The result tells whether the search could be made, not whether the text was found: a miss also
// returns true, and callers must look at pos. False comes only from a file that could not be
// searched. row is optional and is written only on a hit.
bool ZDTabDati::TrovaRiga(qint32 ncd, const QString &text, qint64 &pos, TipoRiga *row) const
{
    pos = -1;
    if (m_righeNelFile) {
        const std::shared_ptr<const RigheNelFile> source = m_righeNelFile;
        TipoRiga found;
        if (!StorageType::TrovaRigaNelFile(*source, ncd, text, pos, found))
            return false;
        if (row && pos >= 0)
            *row = found;
        return true;
    }
    if (m_righe.GetNrRiga(ncd, text, pos) && row)
        *row = m_righe.at(pos);
    return true;
}

bool ZDTabDati::RigaGet(qint64 pos, TipoRiga &out) const
{
    if (pos < 0 || pos >= count())
        return false;
    if (!m_righeNelFile)
        return m_righe.RigaGet(pos, out);
    bool found = false;
    // The file is scanned from its first row. For pos 2, rows 0 and 1 return true to go on, row 2
    // is copied and returns false to stop. Each call costs a scan up to pos, so a loop over many
    // rows is better served by ScorriRighe. out is left untouched unless the row is reached.
    const bool read = ScorriRighe([&](qint64 i, const TipoRiga &row) {
        if (i < pos)
            return true;
        out = row;
        found = true;
        return false;
    });
    return read && found;
}

bool ZDTabDati::CopyAllFrom(const ZelDataUnit *unit)
{
    if (!permesso())
        return false;
    if (!unit)
        return false;
    ZelDataUnit::CopyAllFrom(unit);
    // A unit of another class gives only its common part, and the call still succeeds. For a
    // table, the replacement happens between the two reset notifications, so the views are told
    // once and not for each step.
    if (const auto *table = qobject_cast<const ZDTabDati *>(unit)) {
        NotifyViewBeginResetTable();
        m_viste = table->m_viste;
        righe() = table->righe();
        m_esempi = table->m_esempi;
        SetTabProtetta(table->IsTabProtetta());
        m_ncdChiave1 = table->m_ncdChiave1;
        m_ncdChiave2 = table->m_ncdChiave2;
        // The indexes are emptied instead of copied, since they can be rebuilt from the new rows.
        // Marking them stale makes the next lookup do so.
        m_chiave1.clear();
        m_chiave2.clear();
        m_chiave1Stale = true;
        m_chiave2Stale = true;
        NotifyViewEndResetTable();
    }
    return true;
}

// Marks both keys stale, because a caller of this form does not say which cells changed. Clearing
// the modified flag leaves the indexes as they are.
void ZDTabDati::SetModified(bool modified)
{
    ZelDataUnit::SetModified(modified);
    if (modified) {
        m_chiave1Stale = true;
        m_chiave2Stale = true;
    }
}

// For callers that know whether the keys are affected: with true and false the table counts as
// modified but both indexes stay in use, which saves a rebuild.
void ZDTabDati::SetModified(bool modified, bool keysStale)
{
    ZelDataUnit::SetModified(modified);
    if (keysStale) {
        m_chiave1Stale = true;
        m_chiave2Stale = true;
    }
}

// Calls the base class on purpose: SetModified(true) of this class would mark both keys stale
// after every cell write. The cell setters follow this with markKeyStale, so writing to a column
// that is no key costs no rebuild.
void ZDTabDati::setUnitModified()
{
    ZelDataUnit::SetModified(true);
}

const ColonnaList &ZDTabDati::GetColonnaList() const
{
    return m_viste.GetDefinizioneColonne();
}

void ZDTabDati::SetVisteList(const TipoVisteList &views)
{
    if (!permesso())
        return;
    m_viste = views;
    if (notify())
        emit ResetTable();
}

void ZDTabDati::SetTestoProgr(const QString &text1, const QString &text2)
{
    for (ColonnaList &view : m_viste.viste) {
        view.defStampa.testoProgr1 = text1;
        view.defStampa.testoProgr2 = text2;
    }
}

void ZDTabDati::SetPreferiti(const QString &classId, const QString &paramId)
{
    m_preferitiClassId = classId;
    m_preferitiParamId = paramId;
    emit PreferitiChanged();
}

void ZDTabDati::ClearPreferiti()
{
    m_preferitiClassId.clear();
    m_preferitiParamId.clear();
    emit PreferitiChanged();
}

// --- Column definitions ---

bool ZDTabDati::NcdGetDefCampo(qint32 ncd, TipoDefCampo &out) const
{
    return GetColonnaList().NcdGetDefCampo(ncd, out);
}

bool ZDTabDati::NcdGetCArrotonda(qint32 ncd, CArrotonda &out) const
{
    return GetColonnaList().NcdGetCArrotonda(ncd, out);
}

QString ZDTabDati::NcdGetNomeCampo(qint32 ncd) const
{
    TipoColonna column;
    if (!GetColonnaList().NcdGetColonna(ncd, column))
        return QString();
    return column.GetNomeCampo();
}

void ZDTabDati::VisteNotifyDatiCampoChange(const ColonnaList &changedColumns)
{
    for (int i = 0; i < changedColumns.count(); ++i) {
        const TipoColonna &column = changedColumns.at(i);
        // Cells and formulas of a deleted column are emptied in both row lists before the views
        // learn of the change, so no value stays behind under its number.
        if (column.cancellata) {
            righe().CampoDatiVuotaTutti(column.nrCampoDati);
            righe().FormulaVuotaTutti(column.nrCampoDati);
            m_esempi.CampoDatiVuotaTutti(column.nrCampoDati);
            m_esempi.FormulaVuotaTutti(column.nrCampoDati);
        }
    }
    m_viste.NotifyDatiCampoChange(changedColumns);
}

bool ZDTabDati::CampoDatiCambiaNcd(qint32 from, qint32 to)
{
    if (!permesso())
        return false;
    if (from == m_ncdChiave1) {
        m_ncdChiave1 = to;
        m_chiave1Stale = true;
    } else if (from == m_ncdChiave2) {
        m_ncdChiave2 = to;
        m_chiave2Stale = true;
    }
    ColonnaList &fields = m_viste.definizioneColonne;
    if (!fields.NcdColExist(from) || !fields.CampoDatiCambiaNcd(from, to))
        return false;
    for (ColonnaList &view : m_viste.viste)
        view.CampoDatiCambiaNcd(from, to);
    righe().CampoDatiCambiaNcdTutti(from, to);
    m_esempi.CampoDatiCambiaNcdTutti(from, to);
    return true;
}

bool ZDTabDati::CampoDatiArrotondaImportiTutti(qint32 ncd, const CArrotonda &rounding, bool showZero)
{
    if (!permesso())
        return false;
    righe().CampoDatiArrotondaImportiTutti(ncd, rounding, showZero);
    m_esempi.CampoDatiArrotondaImportiTutti(ncd, rounding, showZero);
    return true;
}

// --- Row attributes ---

bool ZDTabDati::IsRigaProtetta(qint64 pos) const
{
    return righe().IsRigaProtetta(pos);
}

// Both ends count: 3 to 5 looks at rows 3, 4 and 5. The search ends at the first protected row
// with true, or at the first row that does not exist with false; an empty range gives false.
bool ZDTabDati::RigheProtette(qint64 first, qint64 last) const
{
    for (qint64 i = first; i <= last; ++i) {
        if (!righe().IsValidIndex(i))
            return false;
        if (righe().at(i).protezione != 0)
            return true;
    }
    return false;
}

qint32 ZDTabDati::GetStileNrRiga(qint64 pos) const
{
    return righe().IsValidIndex(pos) ? righe().at(pos).stile : 0;
}

qint32 ZDTabDati::GetTipoErroreRiga(qint64 pos) const
{
    return righe().IsValidIndex(pos) ? righe().at(pos).tipoErrore : 0;
}

// True means that the value changed. A refused change, a missing row and a type the row already
// has all return false and send no signal.
bool ZDTabDati::SetTipoErroreRiga(qint64 pos, qint32 type)
{
    if (!permesso())
        return false;
    if (!righe().IsValidIndex(pos) || righe().at(pos).tipoErrore == type)
        return false;
    righe().SetTipoErroreRiga(pos, type);
    if (notify())
        emit HeaderDataChanged(Qt::Vertical, pos, 1);
    return true;
}

bool ZDTabDati::isRigaVisibile(qint64 pos) const
{
    return righe().IsValidIndex(pos) && righe().at(pos).isVisible();
}

// Only ErroreErrore counts; rows with any other error type do not make the table one with errors.
bool ZDTabDati::ContieneRigheConErrori() const
{
    for (qint64 i = 0; i < righe().count(); ++i) {
        if (righe().at(i).tipoErrore == TipoRiga::ErroreErrore)
            return true;
    }
    return false;
}

// --- Cells ---

bool ZDTabDati::CampoDatiGet(qint64 pos, qint32 ncd, QString &out) const
{
    return righe().CampoDatiGet(pos, ncd, out);
}

bool ZDTabDati::FormulaGet(qint64 pos, qint32 ncd, QString &out) const
{
    return righe().FormulaGet(pos, ncd, out);
}

void ZDTabDati::postErr(ErrCDSet code, qint64 row, qint32 ncd)
{
    if (MsgMgr *msgMgr = ToolMgr::GetMsgMgr())
        msgMgr->Aggiungi(TipoDefCampo::GetResourceMessErr(code), this, row, ncd);
}

// text is a reference because the checks may rewrite it, and the caller then stores the rewritten
// text. The order matters: the action first cleans the text, the column then checks the cleaned
// text, and the action has the last word on what the column accepted.
bool ZDTabDati::TestaValore(qint64 pos, qint32 ncd, QString &text)
{
    // The column's definition is read where it stands: this runs for every
    // cell an import or an edit checks.
    const TipoColonna *column = GetColonnaList().NcdFindColonna(ncd);
    if (!column) {
        postErr(ERRCDSET_COLONNAINESISTENTE, pos, ncd);
        return false;
    }
    ZelAction *action = GetZelAction();
    if (action)
        action->ChangeNotifyTestValore_Pulisci(qint32(GetTipoDataUnit()), ncd, text);
    const ErrCDSet code = column->defCampo.TestaValore(text);
    if (code != ERRCDSET_OK) {
        postErr(code, pos, ncd);
        return false;
    }
    return action ? action->ChangeNotifyTestValore_Verifica(qint32(GetTipoDataUnit()), ncd, text) : true;
}

// Takes a copy because the other overload may rewrite the text; a caller that wants to see the
// rewritten text uses that one.
bool ZDTabDati::CampoDatiSet(qint64 pos, qint32 ncd, const QString &text)
{
    QString copy = text;
    return CampoDatiSet(pos, ncd, copy);
}

bool ZDTabDati::CampoDatiSet(qint64 pos, qint32 ncd, QString &text)
{
    if (!permesso())
        return false;
    if (!TestaValore(pos, ncd, text))
        return false;
    ZelAction *action = GetZelAction();
    const qint32 unitType = qint32(GetTipoDataUnit());
    // The action can stop the write here, before the cell is touched.
    if (action && !action->ChangeNotifyCampoBefore(unitType, pos, ncd))
        return false;
    const ErrCDSet code = righe().CampoDatiSet(pos, ncd, text);
    // Called even when the write failed, so that an action which prepared something in the
    // before-hook gets its after-hook too. The error code is looked at only afterwards.
    const bool afterOk = action ? action->ChangeNotifyCampoAfter(unitType, pos, ncd) : true;
    if (code != ERRCDSET_OK)
        return false;
    righe().FormulaSet(pos, ncd, QString());
    // A refusal of the after-hook leaves the value written, so the table is
    // still marked and the views are still told before reporting failure.
    setUnitModified();
    markKeyStale(ncd);
    if (notify())
        emit FieldDataChanged(pos, ncd);
    return afterOk;
}

// Goes the same way as the text setter through guard, hooks, marking and signal, but TestaValore
// is not run: the number and its rounding go straight to the row list.
bool ZDTabDati::CampoDatiSetNumber(qint64 pos, qint32 ncd, CStringW &number, const CArrotonda &rounding,
                                   qint32 mode)
{
    if (!permesso())
        return false;
    ZelAction *action = GetZelAction();
    const qint32 unitType = qint32(GetTipoDataUnit());
    if (action && !action->ChangeNotifyCampoBefore(unitType, pos, ncd))
        return false;
    const ErrCDSet code = righe().CampoDatiSetNumber(pos, ncd, number, rounding, mode);
    const bool afterOk = action ? action->ChangeNotifyCampoAfter(unitType, pos, ncd) : true;
    if (code != ERRCDSET_OK)
        return false;
    setUnitModified();
    markKeyStale(ncd);
    if (notify())
        emit FieldDataChanged(pos, ncd);
    return afterOk;
}

// Fills a row the caller holds, not one of the table. Therefore the guard and the before and after
// hooks are not asked, nothing is marked modified and no signal is sent; all of that is due when
// the row enters the table.
bool ZDTabDati::CampoDatiSetRiga(TipoRiga &row, qint32 ncd, QString &text)
{
    ZelAction *action = GetZelAction();
    const qint32 unitType = qint32(GetTipoDataUnit());
    if (action) {
        action->ChangeNotifyTestValore_Pulisci(unitType, ncd, text);
        if (!action->ChangeNotifyTestValore_Verifica(unitType, ncd, text))
            return false;
    }
    TipoDefCampo def;
    ErrCDSet code = ERRCDSET_COLONNAINESISTENTE;
    if (NcdGetDefCampo(ncd, def)) {
        code = def.TestaValore(text);
        if (code == ERRCDSET_OK)
            code = row.CampoDatiSet(ncd, text);
    }
    if (code != ERRCDSET_OK) {
        // The row has no position in the table, so the message is posted for row -1.
        postErr(code, -1, ncd);
        return false;
    }
    return true;
}

// True means that the key was found, even when the wanted field of that row has no value; out is
// then empty. An empty key text finds nothing.
bool ZDTabDati::CampoDatiGetIndexed(qint32 keyNcd, const QString &keyText, qint32 ncd, QString &out)
{
    out.clear();
    qint64 pos = -1;
    if (!GetNrRiga(keyNcd, keyText, pos))
        return false;
    righe().CampoDatiGet(pos, ncd, out);
    return true;
}

// --- Key indexes ---

void ZDTabDati::markKeyStale(qint32 ncd)
{
    // Column 0 stands for "no key set" in both key members, so it must not match them.
    if (ncd == 0)
        return;
    if (ncd == m_ncdChiave1)
        m_chiave1Stale = true;
    else if (ncd == m_ncdChiave2)
        m_chiave2Stale = true;
}

// Run before every indexed lookup, and cheap when nothing is stale. The force flag refills both
// indexes even if they count as current. A key without a column is skipped and stays marked stale.
void ZDTabDati::rebuildStaleKeys(bool force)
{
    if ((m_chiave1Stale || force) && m_ncdChiave1 != 0) {
        righe().RiempiMultiChiaviContainer(m_chiave1, m_ncdChiave1);
        m_chiave1Stale = false;
    }
    if ((m_chiave2Stale || force) && m_ncdChiave2 != 0) {
        righe().RiempiMultiChiaviContainer(m_chiave2, m_ncdChiave2);
        m_chiave2Stale = false;
    }
}

// Only notes the column; the index is built at the next lookup, so setting a key on a large table
// costs nothing by itself.
void ZDTabDati::NrCampoChiaveSet(qint32 ncd)
{
    m_ncdChiave1 = ncd;
    m_chiave1Stale = true;
}

void ZDTabDati::NrCampoChiaveSet2(qint32 ncd)
{
    m_ncdChiave2 = ncd;
    m_chiave2Stale = true;
}

bool ZDTabDati::RiordinaChiavi(bool force)
{
    rebuildStaleKeys(force);
    return true;
}

bool ZDTabDati::GetNrRiga(qint32 ncd, const QString &text, qint64 &out)
{
    out = -1;
    if (text.isEmpty())
        return false;
    rebuildStaleKeys(false);
    const TipoChiave *index = nullptr;
    // The test for 0 keeps a search in column 0 from matching a key that was never set: it would
    // look in an unfilled index instead of the rows. A column that is no key is searched in the
    // row list itself.
    if (ncd != 0 && ncd == m_ncdChiave1)
        index = &m_chiave1;
    else if (ncd != 0 && ncd == m_ncdChiave2)
        index = &m_chiave2;
    if (!index)
        return righe().GetNrRiga(ncd, text, out);
    // Equal keys are all kept; the most recently indexed (the highest
    // position) is found first.
    const auto it = index->constFind(text);
    if (it == index->constEnd())
        return false;
    out = it.value();
    return true;
}

// Takes the same three ways as GetNrRiga. Because the indexes keep equal keys, counting entries
// counts rows: a key text found in three rows gives 3.
qint64 ZDTabDati::ContaRighe(qint32 ncd, const QString &text)
{
    if (text.isEmpty())
        return 0;
    rebuildStaleKeys(false);
    if (ncd != 0 && ncd == m_ncdChiave1)
        return m_chiave1.count(text);
    if (ncd != 0 && ncd == m_ncdChiave2)
        return m_chiave2.count(text);
    return righe().ContaValoriUguali(ncd, text, 0);
}

// Returned by value: later changes to the table do not reach the container the caller holds.
TipoChiave ZDTabDati::GetChiaviContainer()
{
    rebuildStaleKeys(false);
    return m_chiave1;
}

TipoChiave ZDTabDati::GetChiaviContainer2()
{
    rebuildStaleKeys(false);
    return m_chiave2;
}

// Writes an index text into field 1 of each row. Without a given prefix the table's XML name
// serves; if that is empty too, the existing indexes are removed instead.
bool ZDTabDati::Index_SetAll(const QString &prefixGiven)
{
    if (!permesso())
        return false;
    QString prefix = prefixGiven.isEmpty() ? GetNameXML() : prefixGiven;
    if (prefix.isEmpty())
        return Index_RemoveAll();
    const qint64 n = righe().count();
    WaitToolStep progress(QString(), n);
    const QString separator(CSystem::GetFieldSeparator());
    ZelAction *action = GetZelAction();
    QSet<QString> used;
    used.reserve(int(n));
    for (qint64 i = 0; i < n; ++i) {
        progress.Step();
        TipoRiga row = righe().at(i);
        QString index;
        // The action may supply the index. If it declines, the prefix and the first key are
        // joined: prefix Acc and key 1000 give Acc, the separator and 1000. A row without a key
        // adds nothing here.
        if (!(action && action->IndexGet(this, row, prefix, index))) {
            const QString key = m_ncdChiave1 != 0 ? row.CampoDatiGet(m_ncdChiave1) : QString();
            if (!key.isEmpty())
                index = prefix + separator + key;
        }
        // Converted before the duplicate test, because the converted text is what gets stored: two
        // different keys that convert to the same name must be seen as equal.
        index = CStringConversione::ConvertiPerNomeCampo(index, false);
        if (!index.isEmpty() && used.contains(index)) {
            for (qint64 k = 2;; k += 2) {
                const QString candidate = index + separator + QString::number(k);
                if (!used.contains(candidate)) {
                    index = candidate;
                    break;
                }
            }
        }
        // A row without an index has field 1 emptied, so that no index from an earlier run
        // remains. An empty text is not entered in used, as many rows may have none.
        if (index.isEmpty()) {
            righe().CampoDatiVuota(i, 1);
        } else {
            used.insert(index);
            righe().CampoDatiSet(i, 1, index);
        }
    }
    progress.Riuscito();
    return true;
}

bool ZDTabDati::Index_RemoveAll()
{
    if (!permesso())
        return false;
    righe().CampoDatiVuotaTutti(1);
    righe().FormulaVuotaTutti(1);
    return true;
}

// --- Notifications ---

void ZDTabDati::NotifyViewAllDataChanged()
{
    if (notify())
        emit AllDataChanged();
}

// Sends nothing by itself: it only raises the counter, and the matching end sends one
// AllDataChanged.
void ZDTabDati::NotifyViewBeginAllDataChange()
{
    ++m_heldBack;
}

void ZDTabDati::NotifyViewBeginInsertRows(qint64 first, qint64 count)
{
    if (notify() && count != 0)
        emit BeginInsertRows(first, count);
}

void ZDTabDati::NotifyViewBeginRemoveRows(qint64 first, qint64 count)
{
    if (notify() && count != 0)
        emit BeginRemoveRows(first, count);
}

// Only the outermost begin sends the signal. With two nested resets the counter goes 0, 1, 2 and
// back to 0, and the views see one begin and one end.
void ZDTabDati::NotifyViewBeginResetTable()
{
    if (m_heldBack == 0)
        emit BeginResetTable();
    ++m_heldBack;
}

void ZDTabDati::NotifyViewColumnDataChanged(qint32 ncd)
{
    if (notify())
        emit ColumnDataChanged(ncd);
}

void ZDTabDati::NotifyViewFieldDataChanged(qint64 row, qint32 ncd)
{
    if (notify())
        emit FieldDataChanged(row, ncd);
}

// Shares the counter with the table reset. A reset nested in an all-data change finds the counter
// at 1, goes to 2 and back to 1 without a signal, and the outer end then sends AllDataChanged
// alone.
void ZDTabDati::NotifyViewEndAllDataChange(bool forceReset)
{
    if (forceReset)
        m_heldBack = 0;
    else if (m_heldBack > 0)
        --m_heldBack;
    if (m_heldBack == 0)
        emit AllDataChanged();
}

void ZDTabDati::NotifyViewEndInsertRows()
{
    if (notify())
        emit EndInsertRows();
}

void ZDTabDati::NotifyViewEndRemoveRows()
{
    if (notify())
        emit EndRemoveRows();
}

// forceReset ends every open level at once and always sends the signal. Ends of outer levels that
// come later find the counter at 0, leave it there and send their signal again.
void ZDTabDati::NotifyViewEndResetTable(bool forceReset)
{
    if (forceReset)
        m_heldBack = 0;
    else if (m_heldBack > 0)
        --m_heldBack;
    if (m_heldBack == 0)
        emit EndResetTable();
}

void ZDTabDati::NotifyViewHeaderDataChanged(Qt::Orientation orientation, qint64 first, qint64 count)
{
    if (notify())
        emit HeaderDataChanged(orientation, first, count);
}

void ZDTabDati::NotifyViewRowsDataChanged(qint64 row, qint64 count)
{
    if (notify() && count != 0)
        emit RowDataChanged(row, count);
}

void ZDTabDati::NotifyViewResetTable()
{
    if (notify())
        emit ResetTable();
}

// --- FastGetNrRiga ---

FastGetNrRiga::FastGetNrRiga(const RigaList *list, qint32 ncd1, qint32 ncd2)
    : m_ncd1(ncd1)
    , m_ncd2(ncd2)
    , m_list(list)
{
    Aggiorna();
}

// Both indexes show the list as it was at this call. After the list changes, Aggiorna must run
// again before the next lookup; the list is only pointed to and must outlive this object.
void FastGetNrRiga::Aggiorna()
{
    m_chiave1.clear();
    m_chiave2.clear();
    if (!m_list)
        return;
    if (m_ncd1 > 0)
        m_list->RiempiChiaviContainer(m_chiave1, m_ncd1);
    if (m_ncd2 > 0)
        m_list->RiempiChiaviContainer(m_chiave2, m_ncd2);
}

// Only the two columns given to the constructor use the indexes; any other column is searched in
// the list as it is now. Every miss in an index, and a missing list, sets out to -1.
bool FastGetNrRiga::GetNrRiga(qint32 ncd, const QString &text, qint64 &out) const
{
    const TipoChiave *index = nullptr;
    if (ncd > 0 && ncd == m_ncd1)
        index = &m_chiave1;
    else if (ncd > 0 && ncd == m_ncd2)
        index = &m_chiave2;
    if (!index) {
        if (!m_list) {
            out = -1;
            return false;
        }
        return m_list->GetNrRiga(ncd, text, out);
    }
    const auto it = index->constFind(text);
    if (it == index->constEnd()) {
        out = -1;
        return false;
    }
    out = it.value();
    return true;
}
