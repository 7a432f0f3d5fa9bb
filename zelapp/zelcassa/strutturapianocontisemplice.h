// The chart of one income-expense table (accounts or categories) read as a
// tree of groups: the groups every plain account or category totals into,
// the zero-difference group at their top and its chain as the profit
// groups. Reading it also checks the table: an account or category without
// Gr, and rows that end in more than one top group. Every finding is a
// message record (row and column, no document or table) and makes the
// reading false. A table without any group code is not read as a tree at
// all: the reading is true at once.
#pragma once

#include "zelapp/accounting/strutturapianoconticomune.h"

class StrutturaPianoContiSemplice : public StrutturaPianoContiComune
{
public:
    // Group, Gr and account columns (both tables: 1010, 1014, 1011).
    StrutturaPianoContiSemplice(qint32 ncdGruppo, qint32 ncdGr, qint32 ncdConto);
    // Group 1010 and Gr 1014, no account column.
    StrutturaPianoContiSemplice();
    ~StrutturaPianoContiSemplice() override;

    using StrutturaPianoContiComune::LeggiRighe;
    bool LeggiRighe(const RigaList &rows) override;

    QList<qint64> GetGruppoUtile() const { return m_utile; }

    // "Warning: Group without GR" for every top code, in code order, on the
    // row that defines it (-1 when none).
    void InserisciErroriSommatoriaSpezzata(const QSet<QString> &tops);

private:
    QList<qint64> m_utile;
};
