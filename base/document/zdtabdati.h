// The data table of a document: a data unit that holds its view list (its
// columns and views), its rows and its example rows (two row lists), and up
// to two key indexes over its key columns.
//
// Every cell change from users, imports, scripts and application types goes
// through the table: it checks the value against the column's value type,
// lets the application type clean up, verify, allow and follow the change,
// keeps its indexes fresh, marks itself modified and tells its views through
// its signals. A count of held-back notifications turns a bracket of changes
// into one signal at its outermost end.
//
// The key indexes are hash indexes rebuilt lazily: a change only marks them
// stale, the next lookup rebuilds once. Range deletions and insertions move
// the rows once, not once per row.
#pragma once

#include "base/data/rigalist.h"
#include "base/common/tipochiave.h"
#include "base/data/tipovistelist.h"
#include "base/document/storagetype.h"
#include "base/document/zeldataunit.h"

#include <QString>

#include <functional>
#include <memory>

class CArrotonda;
class CStringW;
class ContenitoreUndo;
class StruCampiChiaviSort;
class StruRigheEstrai;
class TipoDefCampo;

class ZDTabDati : public ZelDataUnit
{
    Q_OBJECT
public:
    ZDTabDati(ZelCartella *document, quint32 unitType);
    ZDTabDati(const ZDTabDati &other);
    ~ZDTabDati() override;

    int GetTipoDU() const override { return 1; }
    bool CopyAllFrom(const ZelDataUnit *unit) override;
    bool MergeDati(ZelDataUnit *unit, bool addSystemColumns) override;
    void SetModified(bool modified) override;
    void SetModified(bool modified, bool keysStale);

    // Rows and views. The rows of a table read with its rows left in the
    // file are read from there the first time anything asks for them.
    RigaList *GetRigaList() { return &righe(); }
    const RigaList *GetRigaList() const { return &righe(); }
    RigaList *GetRigaListEsempi() { return &m_esempi; }
    const RigaList *GetRigaListEsempi() const { return &m_esempi; }
    qint64 count() const { return m_righeNelFile ? m_righeNelFile->count : m_righe.count(); }
    // The rows stay in the file until first needed; the list held so far
    // is dropped.
    void SetRigheNelFile(const RigheNelFile &rows);
    bool HasRigheNelFile() const { return m_righeNelFile != nullptr; }
    // Hands each row in order to visit until it returns false, without
    // building the table's rows when they are still in the file (each row
    // is then read on its own and dropped after the visit). False when the
    // file could not be read.
    bool ScorriRighe(const std::function<bool(qint64 pos, const TipoRiga &row)> &visit) const;
    // The first row whose cell ncd holds exactly text (an unset cell holds
    // ""): pos its position, -1 when none, and the row into *row when
    // given. Rows still in the file are searched there without being read
    // into row objects. False when the file could not be read.
    bool TrovaRiga(qint32 ncd, const QString &text, qint64 &pos, TipoRiga *row = nullptr) const;
    // Row pos (false for a position outside the table), read as ScorriRighe
    // reads.
    bool RigaGet(qint64 pos, TipoRiga &out) const;
    const TipoVisteList &GetVisteList() const { return m_viste; }
    TipoVisteList &VisteList() { return m_viste; }
    // The table's field list: every column the rows can hold.
    const ColonnaList &GetColonnaList() const;
    void SetVisteList(const TipoVisteList &views);
    void SetTestoProgr(const QString &text1, const QString &text2);

    // Compositions the table was generated from.
    void SetPreferiti(const QString &classId, const QString &paramId);
    void ClearPreferiti();
    QString GetPreferitiClassId() const { return m_preferitiClassId; }
    QString GetPreferitiParamId() const { return m_preferitiParamId; }

    // Column definitions.
    bool NcdGetDefCampo(qint32 ncd, TipoDefCampo &out) const;
    bool NcdGetCArrotonda(qint32 ncd, CArrotonda &out) const;
    // The field name of column ncd; empty when the table has none.
    QString NcdGetNomeCampo(qint32 ncd) const;
    void VisteNotifyDatiCampoChange(const ColonnaList &changedColumns);
    bool CampoDatiCambiaNcd(qint32 from, qint32 to);
    bool CampoDatiArrotondaImportiTutti(qint32 ncd, const CArrotonda &rounding, bool showZero);

    // Row attributes by position.
    bool IsRigaProtetta(qint64 pos) const;
    bool RigheProtette(qint64 first, qint64 last) const;
    qint32 GetStileNrRiga(qint64 pos) const;
    qint32 GetTipoErroreRiga(qint64 pos) const;
    bool SetTipoErroreRiga(qint64 pos, qint32 type);
    bool isRigaVisibile(qint64 pos) const;
    bool ContieneRigheConErrori() const;

    // Cells.
    bool CampoDatiGet(qint64 pos, qint32 ncd, QString &out) const;
    bool FormulaGet(qint64 pos, qint32 ncd, QString &out) const;
    // The checked, allowed and notified write; text may be cleaned up.
    bool CampoDatiSet(qint64 pos, qint32 ncd, QString &text);
    bool CampoDatiSet(qint64 pos, qint32 ncd, const QString &text);
    bool CampoDatiSetNumber(qint64 pos, qint32 ncd, CStringW &number, const CArrotonda &rounding, qint32 mode);
    // The check alone; posts the refusal with this table, row and column.
    bool TestaValore(qint64 pos, qint32 ncd, QString &text);
    // Sets a cell of a row that is not (yet) in the table, with the checks.
    bool CampoDatiSetRiga(TipoRiga &row, qint32 ncd, QString &text);
    bool CampoDatiGetIndexed(qint32 keyNcd, const QString &keyText, qint32 ncd, QString &out);

    // Key indexes and lookups.
    qint32 GetNrCampoChiave() const { return m_ncdChiave1; }
    qint32 GetNrCampoChiave2() const { return m_ncdChiave2; }
    void NrCampoChiaveSet(qint32 ncd);
    void NrCampoChiaveSet2(qint32 ncd);
    bool RiordinaChiavi(bool force = false);
    // The key indexes are built again on their next use (after the rows
    // were replaced as a whole, for example by reading them from a file).
    // A batch query that never looks a key up never pays for an index.
    void ChiaviDaRicostruire()
    {
        m_chiave1Stale = true;
        m_chiave2Stale = true;
    }
    bool GetNrRiga(qint32 ncd, const QString &text, qint64 &out);
    qint64 ContaRighe(qint32 ncd, const QString &text);
    TipoChiave GetChiaviContainer();
    TipoChiave GetChiaviContainer2();
    bool Index_SetAll(const QString &prefix);
    bool Index_RemoveAll();

    // Row operations.
    bool RigaSet(qint64 pos, const TipoRiga &row);
    bool RigheInsert(qint64 pos, const TipoRiga &row, bool newNumber);
    bool RigheInsert(qint64 pos, qint64 n);
    bool RigheInsert(qint64 pos, const RigaList &rows);
    bool RigaAppend();
    bool RigaAppendSePossibileConUndo(ContenitoreUndo *undoStep, qint32 column);
    bool RigaAppendSePossibileConUndo(qint32 column);
    bool RigheDelete(qint64 first, qint64 n);
    void SetRighe(const RigaList &rows);
    void SetRigheEsempi(const RigaList &rows);
    void RigheSort(StruCampiChiaviSort &sortSpec);
    bool RigheEstrai(const StruRigheEstrai &condition);
    bool MergeColList(ZelDataUnit *unit, bool addSystemColumns);
    void AddUserColumnsFromTabDati(const ZDTabDati *table);

    quint32 GetHeldBackCount() const { return m_heldBack; }

    // The rows and example rows answer to the guard (the document that
    // takes the table in sets it, ZelCartella::AddZelDataUnit). Every
    // change above asks it before it touches anything or tells a view.
    void SetGuardiaRighe(const GuardiaRighe *guard);

signals:
    void AllDataChanged();
    void BeginInsertRows(qint64 first, qint64 count);
    void BeginRemoveRows(qint64 first, qint64 count);
    void BeginResetTable();
    void ColumnDataChanged(qint32 ncd);
    void FieldDataChanged(qint64 row, qint32 ncd);
    void EndInsertRows();
    void EndRemoveRows();
    void EndResetTable();
    void HeaderDataChanged(Qt::Orientation orientation, qint64 first, qint64 count);
    void PreferitiChanged();
    void ResetTable();
    void RowDataChanged(qint64 row, qint64 count);

public slots:
    void NotifyViewAllDataChanged();
    void NotifyViewBeginAllDataChange();
    void NotifyViewBeginInsertRows(qint64 first, qint64 count);
    void NotifyViewBeginRemoveRows(qint64 first, qint64 count);
    void NotifyViewBeginResetTable();
    void NotifyViewColumnDataChanged(qint32 ncd);
    void NotifyViewFieldDataChanged(qint64 row, qint32 ncd);
    void NotifyViewEndAllDataChange(bool forceReset = false);
    void NotifyViewEndInsertRows();
    void NotifyViewEndRemoveRows();
    void NotifyViewEndResetTable(bool forceReset = false);
    void NotifyViewHeaderDataChanged(Qt::Orientation orientation, qint64 first, qint64 count = 1);
    void NotifyViewRowsDataChanged(qint64 row, qint64 count = 1);
    void NotifyViewResetTable();

private:
    // The rows, read from the file first when they are still there.
    RigaList &righe() const;
    bool notify() const { return m_heldBack == 0; }
    // Whether the guard lets the table change now (a refusal beeps).
    bool permesso() const;
    void markKeyStale(qint32 ncd);
    void rebuildStaleKeys(bool force);
    void postErr(ErrCDSet code, qint64 row, qint32 ncd);
    // Marks the unit modified without touching the key indexes.
    void setUnitModified();
    void mergeColonne(ZDTabDati &copy, bool addSystemColumns, bool userColumnsOnly);
    void mergeRighe(ZDTabDati &copy);
    void mergeRigheEsempi(ZDTabDati &copy);

    TipoVisteList m_viste;
    mutable RigaList m_righe;
    mutable std::shared_ptr<const RigheNelFile> m_righeNelFile;
    RigaList m_esempi;
    qint32 m_ncdChiave1 = 0;
    bool m_chiave1Stale = false;
    TipoChiave m_chiave1;
    qint32 m_ncdChiave2 = 0;
    bool m_chiave2Stale = false;
    TipoChiave m_chiave2;
    QString m_preferitiClassId;
    QString m_preferitiParamId;
    quint32 m_heldBack = 0;
};

// Constant-time lookups on one or two fields of any row list, for loops that
// look up many texts. It indexes the list as it is when built (or at the
// last Aggiorna); it owns nothing.
class FastGetNrRiga
{
public:
    FastGetNrRiga(const RigaList *list, qint32 ncd1, qint32 ncd2 = 0);
    void Aggiorna();
    bool GetNrRiga(qint32 ncd, const QString &text, qint64 &out) const;

private:
    qint32 m_ncd1 = 0;
    TipoChiave m_chiave1;
    qint32 m_ncd2 = 0;
    TipoChiave m_chiave2;
    const RigaList *m_list = nullptr;
};
