// The ordered list of rows on which every table, journal, import and report
// works. It owns its rows (by value; copies of a list share storage until
// one of them changes), hands out unique row numbers, gives cell access by
// position and field number, looks rows up and counts them by value, sorts,
// extracts rows by a condition, fills key indexes and computes a chained
// MD5 digest over rows.
//
// The same list carries the document's system-key table: entries stored as
// rows under up to four key texts (fields 32010..32013) with the value in
// field 32020. The SysKey_ operations work on any list of such rows; they
// find an entry through an index of the key texts, built on the first
// lookup and dropped by every other change of the list, so setting or
// reading n keys costs n lookups, not n * n row comparisons.
//
// The lists of a document's tables answer to the document: each change of
// their rows asks its guard first (GuardiaRighe), and a refused change
// leaves the list as it was. Copies answer to nobody.
//
// A list also keeps, on request, the index of the texts of a column
// (IndiceTesti) that the searches made at every key a person types read
// instead of the rows. Every write of the rows passes one door (scrivi) that
// counts it; the changes that say what they changed (a row or a cell set,
// rows added, inserted, removed or sorted) bring the indexes along with
// them, and after any other an index is made again at its next request.
// A copy of a list has no index of its own until it is asked for one.
#pragma once

#include "base/data/guardiarighe.h"
#include "base/data/indicetesticolonna.h"
#include "base/data/tiporiga.h"

#include <QHash>
#include <QVector>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

class StruCampiChiaviSort;
class StruRigheEstrai;
class TipoChiave;

class RigaList
{
public:
    enum TipoLista { ListaLibera = 0, ListaRighe = 1, ListaEsempi = 2 };
    enum SysKeyField {
        NCD_SYSKEY_KEY1 = 32010,
        NCD_SYSKEY_KEY2 = 32011,
        NCD_SYSKEY_KEY3 = 32012,
        NCD_SYSKEY_KEY4 = 32013,
        NCD_SYSKEY_VALUE = 32020
    };
    // Which rows ContaRighe counts.
    enum ContaRigheTipo {
        ContaErrori = 0,
        ContaWarning = 1,
        ContaProtette = 2,
        ContaBloccate = 3,
        ContaCampoUsato = 4
    };

    RigaList() = default;
    // A copy is a list of its own: it has no guard, whoever guards the
    // list it was made from.
    RigaList(const RigaList &other);
    // A move empties the list it takes from: a list whose guard refuses
    // that now is copied instead, and keeps its rows.
    RigaList(RigaList &&other) noexcept;
    // Takes the rows, number counter and kind of the other list and keeps
    // its own guard (nothing changes when the guard refuses; a move from a
    // list whose guard refuses copies it, as above).
    RigaList &operator=(const RigaList &other);
    RigaList &operator=(RigaList &&other) noexcept;
    ~RigaList();

    // Who says whether the list may change now; null (the default) for a
    // list of its own. Every operation below that changes the rows asks
    // first and, refused, changes nothing: false (a cell's
    // ERRCDSET_RIFIUTATO) or, for those that return nothing, no effect.
    void SetGuardia(const GuardiaRighe *guard) { m_guardia = guard; }
    const GuardiaRighe *GetGuardia() const { return m_guardia; }

    // Whole list.
    void clear();
    void EveryDelete();
    qint64 count() const { return m_vettore.size(); }
    qint64 size() const { return m_vettore.size(); }
    bool isEmpty() const { return m_vettore.isEmpty(); }
    // Makes room for count rows at once (a list read from a file knows its
    // size).
    void reserve(qint64 count);
    bool IsValidIndex(qint64 pos) const { return pos >= 0 && pos < m_vettore.size(); }
    // The next unique number, taken from the list's counter; 0 (no number)
    // when the list may not change now.
    qint64 GetNewNrUnico();
    // Gives the row the next unique number (the row unchanged when the
    // list may not change now).
    void SetNrUnico(TipoRiga &row);
    void NrUnicoResetAll();
    qint64 GetNrUnicoCounter() const { return m_nrUnico; }
    void SetNrUnicoCounter(qint64 counter);
    qint32 GetTipoLista() const { return m_tipoLista; }
    void SetTipoLista(qint32 type);

    // Direct read access to a row (pos must be valid).
    const TipoRiga &at(qint64 pos) const { return m_vettore.at(int(pos)); }

    // The index of the texts of column ncd, brought up to date with the
    // rows (made on the first request, and again after a change that did
    // not bring it along); null for a field number outside 1..32700. It
    // stays the list's, valid until the list changes or goes. Searching it
    // keeps what it found for the next search, hence not const.
    IndiceTestiColonna *IndiceTesti(qint32 ncd) const;
    // Whether the index of column ncd is there and up to date, so that a
    // request makes nothing.
    bool IndiceTestiPronto(qint32 ncd) const;
    // How many times the rows were written: what was worked out from the
    // rows of this list holds while the number stands.
    quint64 Scritture() const { return m_scritture; }

    // Rows by position.
    bool RigaGet(qint64 pos, TipoRiga &out) const;
    bool RigaSet(qint64 pos, const TipoRiga &row);
    bool RigaSet(qint64 pos, TipoRiga &&row);
    void AddRiga(const TipoRiga &row, bool newNumber);
    void AddRiga(TipoRiga &&row, bool newNumber);
    void AddRighe(const RigaList &other, bool newNumber);
    bool InsertRigaAt(qint64 pos, const TipoRiga &row, bool newNumber);
    bool DeleteRiga(qint64 pos);
    // Ranges move the following rows once: count rows from first (clipped to
    // the list), and a block of rows inserted at pos (clamped to 0..count).
    bool DeleteRighe(qint64 first, qint64 count);
    void InsertRigheAt(qint64 pos, const QVector<TipoRiga> &rows, bool newNumber);
    void InsertRigheAt(qint64 pos, const RigaList &rows, bool newNumber);
    // The same, taking the rows: an empty list takes them without a copy,
    // and a list of fewer rows moves its own into their vector.
    void InsertRigheAt(qint64 pos, RigaList &&rows, bool newNumber);
    bool IsRigaProtetta(qint64 pos) const;
    bool SetTipoErroreRiga(qint64 pos, qint32 type);
    bool GetNrRiga(qint64 nrUnico, qint64 &out) const;
    qint64 GetNrRigaOrigine(qint64 rigaBase) const;

    // Cells by position.
    bool CampoDatiGet(qint64 pos, qint32 ncd, QString &out) const;
    bool FormulaGet(qint64 pos, qint32 ncd, QString &out) const;
    ErrCDSet CampoDatiSet(qint64 pos, qint32 ncd, const QString &text);
    ErrCDSet FormulaSet(qint64 pos, qint32 ncd, const QString &text);
    ErrCDSet CampoDatiSetNumber(qint64 pos, qint32 ncd, CStringW &number, const CArrotonda &rounding, qint32 mode);
    bool CampoDatiVuota(qint64 pos, qint32 ncd);

    // One field in every row.
    bool CampoDatiVuotaTutti(qint32 ncd);
    bool FormulaVuotaTutti(qint32 ncd);
    void CampoDatiCambiaNcdTutti(qint32 from, qint32 to);
    void CampoDatiTrimmedTutti(qint32 ncd);
    void CampoDatiArrotondaImportiTutti(qint32 ncd, const CArrotonda &rounding, bool showZero);
    bool CampoDatiReplaceTextAllRighe(qint32 ncd, const QString &oldText, const QString &newText);

    // Lookups and counts.
    bool GetNrRiga(qint32 ncd, const QString &text, qint64 &out) const;
    bool GetNrRiga(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2, qint64 &out) const;
    bool GetNrRiga(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2, qint32 ncd3,
                   const QString &text3, qint64 &out) const;
    bool GetNrRiga(const TipoRiga &model, qint32 ncd1, qint32 ncd2, qint32 ncd3, qint64 &out) const;
    bool GetNrRigaProgr(qint32 ncd, const QString &text, qint64 n, qint64 &out) const;
    qint64 ContaValoriUguali(qint32 ncd, const QString &text, qint64 max = 0) const;
    qint64 ContaValoriUguali(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2,
                             qint64 max = 0) const;
    qint64 ContaValoriUguali(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2, qint32 ncd3,
                             const QString &text3, qint64 max = 0) const;
    bool IsCampoDatiUsed(qint32 a, qint32 b, qint32 c) const;
    qint64 ContaRighe(qint32 kind, qint32 ncd = 0) const;

    // Sorting, extraction, indexes, digest.
    void RigheSort(const StruCampiChiaviSort &keys);
    bool RigheEstrai(const StruRigheEstrai &condition);
    bool RigheEstrai(const StruRigheEstrai &condition, RigaList &out) const;
    bool RiempiMultiChiaviContainer(TipoChiave &index, qint32 ncd) const;
    bool RiempiChiaviContainer(TipoChiave &index, qint32 ncd) const;
    QString CalcolaMd5(const ContCampo &fieldList, bool lockedOnly) const;

    // System keys.
    bool SysKey_SetValue(const QString &value, const QString &section, const QString &key, const QString &subKey);
    bool SysKey_SetValue(qint64 number, const QString &section, const QString &key, const QString &subKey);
    bool SysKey_GetValue(QString &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(bool &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(qint32 &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(qint64 &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_ContCampoSet(const ContCampo &record);
    bool SysKey_ContCampoSet(const ContCampo &record, const QString &section, const QString &key,
                             const QString &subKey);
    bool SysKey_ContCampoGet(ContCampo &record) const;
    bool SysKey_ContCampoGet(ContCampo &record, const QString &section, const QString &key,
                             const QString &subKey) const;
    bool SysKey_IsKeySet(const QString &section, const QString &key, const QString &subKey,
                         const QString &fourthKey = QString()) const;
    bool SysKey_DeleteAllKey(const QString &section, const QString &key = QString(),
                             const QString &subKey = QString());
    bool SysKey_CopyFromOther(const RigaList &other, const QString &section = QString(),
                              const QString &key = QString(), const QString &subKey = QString());
    bool SysKey_ReplaceValueFromOther(const RigaList &other);
    bool SysKey_AddReplaceFromOther(const RigaList &other);
    static void SysKey_ContCampoVuotaKey(ContCampo &record);

private:
    bool permesso() const { return !m_guardia || m_guardia->CambioPermesso(); }
    // Numbers a row of an operation that asked already.
    void numera(TipoRiga &row) { row.nrUnico = ++m_nrUnico; }
    // Takes the other list's rows, counter and kind, emptying it.
    void prendi(RigaList &&other);
    qint64 sysKeyFind(const ContCampo &keys) const;
    void sysKeyIndexStale() { m_sysKeyIndexValid = false; }

    // The rows, for reading.
    const QVector<TipoRiga> &righe() const { return m_vettore; }
    // The rows, for writing: every write counts, so that an index that was
    // not told what changed knows it is behind.
    QVector<TipoRiga> &scrivi()
    {
        ++m_scritture;
        return m_vettore;
    }
    // After the writes of one change, which began when the count stood at
    // before: each index that was up to date then is brought along by
    // follow (which answers false when it cannot be), and is up to date
    // again.
    template <class F>
    void indiciSeguono(quint64 before, F follow);
    // The same when the writes changed no text (numbers, error marks, room).
    void indiciSenzaCambi(quint64 before);
    // The same when they changed one cell of row pos, or column ncd in
    // any rows (the index of that column falls behind).
    void cellaCambiata(quint64 before, qint64 pos, qint32 ncd);
    void colonnaCambiata(quint64 before, qint32 ncd);
    void indiciVia() { m_indici.clear(); }

    struct IndiceTenuto
    {
        std::unique_ptr<IndiceTestiColonna> indice;
        quint64 allineato = 0; // the count of writes it matches
    };

    QVector<TipoRiga> m_vettore;       // read through righe(), written through scrivi()
    quint64 m_scritture = 0;
    mutable std::vector<IndiceTenuto> m_indici;
    qint64 m_nrUnico = 0;
    qint32 m_tipoLista = ListaLibera;
    // The first row of each set of four key texts (joined by sysKeyIndexKey).
    mutable QHash<QString, int> m_sysKeyIndex;
    mutable bool m_sysKeyIndexValid = false;
    const GuardiaRighe *m_guardia = nullptr;
};

// Rewrites many rows of a list, batch by batch: the new rows of a batch are
// all made before the old ones are let go. Rows rewritten one by one each
// take a new block among the old ones just freed, and a million rewritten
// rows leave the heap with hundreds of thousands of small holes that every
// later allocation of the program then pays for; a batch frees its old rows
// together, as one stretch that the next batch fills. What is given is
// written at the latest when the rewriter goes, in the order given.
class RigheRiscritte
{
public:
    explicit RigheRiscritte(RigaList &rows, int batch = 4096);
    ~RigheRiscritte();
    RigheRiscritte(const RigheRiscritte &) = delete;
    RigheRiscritte &operator=(const RigheRiscritte &) = delete;

    // Row pos becomes row (written with the batch).
    void Set(qint64 pos, TipoRiga &&row);
    // Writes what is waiting.
    void Flush();

private:
    RigaList &m_rows;
    int m_batch;
    std::vector<std::pair<qint64, TipoRiga>> m_pending;
};
