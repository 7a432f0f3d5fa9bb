// Small payroll documents for the payroll tests: rows given as cells by
// field number, written straight into a table, and look-ups of the
// calculated lines by group, period and line id.
#pragma once

#include "common/avviodocumenti.h"

#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "zelapp/payroll/payroll.h"

#include <QList>
#include <QMap>
#include <QString>

namespace payrollprova {

using Celle = QMap<qint32, QString>;

// A new payroll document made by the document manager; null when none.
inline Payroll *nuovoPayroll(AvvioDocumenti &avvio)
{
    ZelCartella *doc = avvio.nuovo(QStringLiteral("400.200"));
    return doc ? dynamic_cast<Payroll *>(doc->GetZelAction()) : nullptr;
}

// The rows replace those of the table (its empty first row among them).
inline void metti(ZDTabDati *table, const QList<Celle> &rows)
{
    RigaList *list = table->GetRigaList();
    list->DeleteRighe(0, list->count());
    for (const Celle &cells : rows) {
        TipoRiga row;
        for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
            row.CampoDatiSet(it.key(), it.value());
        list->AddRiga(row, true);
    }
    table->ChiaviDaRicostruire();
}

// A formula line: id, base amount or base script, the quantity operator
// and quantity; the factor "* 1", so that the total is base op quantity.
inline Celle linea(const QString &id, const QString &baseScript, const QString &base = QString(),
                   const QString &quantityOp = QStringLiteral("*"), const QString &quantity = QStringLiteral("1"))
{
    Celle cells{{Payroll::NCD_ID, id}, {Payroll::NCD_QUANTITY_OPERATOR, quantityOp},
                {Payroll::NCD_QUANTITY_NUMBER, quantity}, {Payroll::NCD_FACTOR_OPERATOR, QStringLiteral("*")},
                {Payroll::NCD_FACTOR_NUMBER, QStringLiteral("1")}};
    if (!baseScript.isEmpty())
        cells.insert(Payroll::NCD_BASE_SCRIPT, baseScript);
    if (!base.isEmpty())
        cells.insert(Payroll::NCD_BASE_AMOUNT, base);
    return cells;
}

inline Celle con(Celle cells, qint32 ncd, const QString &value)
{
    cells.insert(ncd, value);
    return cells;
}

// A transaction: group, progressive number, command, line id, column, value.
inline Celle movimento(const QString &group, const QString &progressive, const QString &command,
                       const QString &id = QString(), const QString &column = QString(),
                       const QString &value = QString(), bool permanent = false)
{
    Celle cells{{Payroll::NCD_GROUP_ID, group}, {Payroll::NCD_PROGRESSIVE_ID, progressive},
                {Payroll::NCD_COMMAND, command}, {Payroll::NCD_ID, id}, {Payroll::NCD_COLUMN, column},
                {Payroll::NCD_VARIABLE_VALUE, value}};
    if (permanent)
        cells.insert(Payroll::NCD_PERMANENT, QStringLiteral("1"));
    return cells;
}

// The cell of the first row with that line id (and, when given, group and
// progressive number text); "<none>" when there is no such row.
inline QString cella(const ZDTabDati *table, const QString &id, qint32 ncd, const QString &group = QString(),
                     const QString &progressive = QString())
{
    const RigaList *list = table->GetRigaList();
    for (qint64 i = 0; i < list->count(); ++i) {
        const TipoRiga &row = list->at(i);
        if (row.CampoDatiGet(Payroll::NCD_ID) != id)
            continue;
        if (!group.isEmpty() && row.CampoDatiGet(Payroll::NCD_GROUP_ID) != group)
            continue;
        if (!progressive.isEmpty() && row.CampoDatiGet(Payroll::NCD_PROGRESSIVE_ID) != progressive)
            continue;
        return row.CampoDatiGet(ncd);
    }
    return QStringLiteral("<none>");
}

} // namespace payrollprova
