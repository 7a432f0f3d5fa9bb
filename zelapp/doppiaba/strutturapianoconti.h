// The chart of a double-entry accounts table read as a tree of groups, with
// the three groups the statements per groups single out: the
// zero-difference group (where the balance sheet and the profit and loss
// statement meet), the profit groups of the balance sheet and of the profit
// and loss statement. Reading it also checks the chart: every finding is a
// message record (row and column, no document or table) and makes the
// reading false, but the structure is complete whatever was found. It
// computes nothing on amounts.
//
// The sides are the base classes (BClass, read by its leading integer): 1
// assets and 2 liabilities make the balance sheet, 3 costs and 4 revenue the
// profit and loss statement. For each class the reading keeps the groups
// every row of the class totals into (its common sum), the groups any of
// them totals into (its union) and the tops its rows reach.
#pragma once

#include "zelapp/accounting/strutturapianoconticomune.h"

class StrutturaPianoConti : public StrutturaPianoContiComune
{
public:
    // Group, Gr, BClass and account columns (the accounts table: 1010,
    // 1014, 1013, 1011).
    StrutturaPianoConti(qint32 ncdGruppo, qint32 ncdGr, qint32 ncdClasse, qint32 ncdConto);
    // Group 1010 and Gr 1014, no BClass and no account column.
    StrutturaPianoConti();
    ~StrutturaPianoConti() override;

    using StrutturaPianoContiComune::LeggiRighe;
    bool LeggiRighe(const RigaList &rows) override;

    QList<qint64> GetGruppoUtileBilancio() const { return m_utileBilancio; }
    QList<qint64> GetGruppoUtileCE() const { return m_utileCE; }

    // One message per top code, in code order: "Group not found" (row -1)
    // for a code no row defines, else "Warning: Group without GR" on the
    // row that defines it.
    void InserisciErroriSommatoriaSpezzata(const QSet<QString> &tops);
    // False when a row whose Gr is the code has the BClass text exactly "1"
    // or "2" (onlyBalance) or "1" to "4" (otherwise).
    bool SommatoriaNonUsataPer1234(const RigaList &rows, const QString &code, bool onlyBalance) const;

private:
    qint32 m_ncdClasse;
    QList<qint64> m_utileBilancio;
    QList<qint64> m_utileCE;
};
