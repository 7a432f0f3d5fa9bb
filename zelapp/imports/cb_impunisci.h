// Merging imported rows into a table that keeps the rows it has (accounts,
// categories, VAT codes): the merge looks rows up by key columns and inserts
// new rows in the middle of the table, each after the row the previous
// imported row matched.
//
// A lookup answers "the first row in table order whose cell holds exactly
// this text", as a scan of the table would, but from an index of each key
// column built once: inserting a row updates the indexes instead of making
// the table rebuild them, so a merge of n rows into a table of m rows costs
// about n + m lookups, not n * m comparisons. Rows are kept by their unique
// row numbers, whose positions the merger follows as inserts move them.
//
// While the merger lives, the table holds its view notices back; its end
// gives the views one reset. Inserted rows are handed to the accounting's
// row hook by Completa, at the positions they have after the whole merge.
#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class TipoRiga;
class ZDTabDati;
class ZelAction;

class UnisciRighe
{
public:
    // keyColumns: the columns Trova is asked about.
    UnisciRighe(ZDTabDati *table, const QVector<qint32> &keyColumns);
    ~UnisciRighe();
    UnisciRighe(const UnisciRighe &) = delete;
    UnisciRighe &operator=(const UnisciRighe &) = delete;

    qint64 count() const;
    // The position of the first row whose key column holds text (an empty
    // text finds nothing); -1 when none.
    qint64 Trova(qint32 keyColumn, const QString &text);
    // Inserts a copy of row with a new unique number at pos, clamped to the
    // end of the table; the position it went to.
    qint64 Inserisci(qint64 pos, const TipoRiga &row);
    qint64 ContaInserite() const { return m_inserite.size(); }
    // The row hook (column -1) on every inserted row, in the order they were
    // inserted, at their positions now. False when a hook refused.
    bool Completa(ZelAction *action);

private:
    // The position of the row with the unique number now.
    qint64 posizione(qint64 nrUnico);

    ZDTabDati *m_table;
    QVector<qint32> m_colonne;
    // Per key column: key text to the unique number of its first row.
    QVector<QHash<QString, qint64>> m_indici;
    // Unique number to the position it had when last seen; rows only move
    // towards the end while the merge inserts.
    QHash<qint64, qint64> m_posizioni;
    QVector<qint64> m_inserite;
};
