// The calling object of a payroll table's script engine: the state of the
// line being evaluated (position, group, progressive number, pass) and the
// four functions the line scripts call to read other lines of the
// calculation tables ("SumOnColumn", "SumByTag", "SumById", "GetById").
//
// The functions decide whether the calling line must wait for a later pass
// (missing flag: a line it needs is not yet calculated in this pass) or
// whether the table's recalculation must stop (error flag: the line reads
// itself). The error flag, once set, stays set for the whole table.
#pragma once

#include "base/document/zelscript.h"

#include <QHash>
#include <QString>

class Payroll;
class QScriptEngine;
class RigaList;
class TipoRiga;

class PayrollCallingScript : public ObjectCallingScript
{
public:
    explicit PayrollCallingScript(Payroll *payroll);

    // The engine's calling object when it is a payroll one; null otherwise.
    static PayrollCallingScript *GetCallingObject(QScriptEngine *engine);

    // Defines the four functions on the engine's global object and
    // evaluates "payroll.js" of the document's folder (absent, unreadable
    // or faulty: ignored).
    void InitScript(ZelScript &engine);

    // Before each pass and each row (the row also clears the missing flag).
    void SetPassaggio(int pass) { m_passaggio = pass; }
    void SetRiga(qint64 pos, const QString &group, const QString &progressive);
    Payroll *GetPayroll() const { return m_payroll; }
    int GetPassaggio() const { return m_passaggio; }
    qint64 GetRiga() const { return m_riga; }
    bool IsMissing() const { return m_missing; }
    bool IsError() const { return m_error; }
    void SetMissing() { m_missing = true; }
    void SetError() { m_error = true; }
    QString GetGruppo() const { return m_gruppo; }
    QString GetProgressivo() const { return m_progressivo; }

    // The field number of a column name: "TotalAmount" 1140, "BaseAmount"
    // and "Quantity" 1115, else the column of table 101 with that XML
    // name, 0 when none.
    qint32 GetColumnNcd(const QString &name) const;
    // The row is calculated in this pass or an earlier one.
    bool IsPassaggioValid(const TipoRiga &row) const;
    // Q: the largest progressive number of the group's periods ("Create"
    // transactions) below progressive; 0 when none.
    double GetPreviousProgressiveId(const QString &group, double progressive);

    // The row-level functions; current: table 101, else table 112. Sums
    // are amount texts (empty for zero); GetById the cell text.
    QString Function_SumByTag(bool current, qint32 ncd, const QString &tag, const QString &group,
                              double progressive);
    QString Function_SumById(bool current, qint32 ncd, const QString &id, const QString &group,
                             double progressive);
    QString Function_SumOnColumn(bool current, qint32 ncd, qint32 filterNcd, const QString &group,
                                 double progressive);
    QString Function_GetById(bool current, qint32 ncd, const QString &id, const QString &group,
                             double progressive);

private:
    // What the row functions share: rows chosen by select, then the
    // self-reference test, the group and progressive tests and the pass
    // test; sums every chosen row's cell, or stops at the first (get).
    enum class Gruppo { Esatto, SeNonVuoto };
    template <class Select>
    QString scorri(bool current, qint32 ncd, Select select, bool selfFirst, Gruppo groupTest,
                   const QString &group, double progressive, bool get);
    const RigaList *tabella(bool current) const;

    Payroll *m_payroll;
    qint64 m_riga = -1;
    QString m_gruppo;
    QString m_progressivo;
    int m_passaggio = 0;
    bool m_missing = true;
    bool m_error = false;
    // Q by group and progressive number: the transactions do not change
    // during a recalculation.
    QHash<QString, double> m_precedenti;
};
