// A table kept as a tree of groups: a row that defines a group carries the
// group's id in the group column, and every row that belongs to a group
// carries that id in its belongs-to column ("Gr"). StrutturaGruppi reads
// such a table into a tree of row indices, collects duplicate group ids and
// loops as errors, and answers questions about parents, roots, levels,
// members and membership. The chart-of-accounts structures of the
// accounting types derive from it and attach data of their own to rows.
//
// Row -1 stands for no row everywhere. A loop is cut at the row where it
// closed: that row has no parent for every query, so every walk up the tree
// ends. The tree posts nothing itself; callers pass its errors on.
#pragma once

#include "base/messages/msgmgr.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

class RigaList;

class StrutturaGruppi
{
public:
    StrutturaGruppi();
    virtual ~StrutturaGruppi();

    // Reads every row; true when no error was collected.
    virtual bool LeggiRighe(const RigaList &rows, qint32 ncdGruppo, qint32 ncdGr);
    virtual bool Errori() const { return !m_errori.isEmpty(); }
    virtual QList<TipoMessaggio> GetErrori() const { return m_errori; }

    // Adds one row (its group id and belongs-to id may be empty); false for no row.
    bool AggiungiRiga(qint64 row, const QString &groupId, const QString &parentId, void *data);
    // The loop check from one row, or from every group row in id order.
    void MarcaRigheRecursive(qint64 row);
    void MarcaRigheRecursive();

    qint64 GetRigaGruppo(const QString &groupId) const;
    qint64 GetRigaParent(qint64 row) const;
    qint64 GetRigaRoot(qint64 row) const;
    int GetLivello(qint64 row) const;
    int GetLivello(qint64 row, qint64 stopRow) const;
    int GetLivello(qint64 row, const QString &groupId) const;
    bool AppartieneAlGruppo(qint64 row, qint64 groupRow) const;
    bool AppartieneAlGruppo(qint64 row, const QString &groupId) const;
    // Appends the parent, grandparent ... (before the stop row) from the
    // recorded parents, loop rows included; false when a row repeats.
    bool GetParentList(qint64 row, QList<qint64> &list, qint64 stopRow) const;
    QMap<QString, qint64> GetGruppi() const { return m_gruppi; }
    bool IsGruppo(qint64 row) const;
    QString GetIdGruppo(qint64 row) const;
    bool HaSottoConti(qint64 row) const;
    QList<qint64> GetSottoConti(qint64 row) const;
    bool SottoContiDopo(qint64 row) const;
    void *GetData(qint64 row) const { return m_data.value(row, nullptr); }

protected:
    // For the structures built on the tree: their own findings join the
    // same list, after the tree's.
    void AggiungiMessaggio(const TipoMessaggio &message) { m_errori.append(message); }

private:
    void clear();
    bool aggiungi(qint64 row, const QString &groupId, const QString &parentId, void *data, bool checkLoop);
    // Cuts every loop among rows 0..n-1 once all are added.
    void tagliaLoop(qint64 n);
    void aggiungiErrore(const TextDef &text, const QString &extra, qint64 row);
    // The rows whose recorded parent id is id, ascending.
    const QVector<qint64> *membri(const QString &id) const;
    // The most steps a walk up the tree can take without repeating a row.
    int maxSteps() const { return m_parents.size() + 1; }

    QMap<QString, qint64> m_gruppi;          // group id -> defining row
    QMap<qint64, QString> m_parents;         // row -> belongs-to id
    QMap<qint64, void *> m_data;             // not owned
    QList<TipoMessaggio> m_errori;
    QList<qint64> m_righeLoop;
    QSet<qint64> m_righeLoopSet;
    // Reverse indexes, kept with the maps above.
    QHash<qint64, QSet<QString>> m_idsDellaRiga;  // row -> ids it defines
    QHash<QString, QVector<qint64>> m_membri;     // belongs-to id -> rows
};
