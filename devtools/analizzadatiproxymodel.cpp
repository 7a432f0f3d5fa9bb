/*
 * Decides row by row what the data-analysis dialog shows. SetFiltroDati stores the operations and
 * invalidates the filter, after which Qt calls filterAcceptsRow for the source rows, and that asks
 * accetta about each operation in turn. The operations are joined by "and", the values inside one
 * operation by "or".
 */
#include "devtools/analizzadatiproxymodel.h"

AnalizzaDatiProxyModel::AnalizzaDatiProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void AnalizzaDatiProxyModel::SetFiltroDati(const QList<OperazioneFiltroDati> &filtro)
{
    m_filtro = filtro;
    invalidateFilter();
}

bool AnalizzaDatiProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // A row must pass every operation, so a later one can only hide more rows, never bring back
    // one rejected earlier.
    for (const OperazioneFiltroDati &op : m_filtro) {
        if (!accetta(op, sourceRow, sourceParent))
            return false;
    }
    return true;
}

bool AnalizzaDatiProxyModel::accetta(const OperazioneFiltroDati &op, int sourceRow,
                                     const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *src = sourceModel();
    if (!src)
        return true;
    // A cell without data reads as the empty text: it begins with, equals
    // and contains the empty value (a null text would do none of them).
    auto cellText = [&](int column) {
        const QString t = src->data(src->index(sourceRow, column, sourceParent), Qt::DisplayRole).toString();
        return t.isNull() ? QString(QLatin1String("")) : t;
    };
    // Only show-contains looks at every column when the operation names
    // none; the other comparisons then test an empty text.
    QString testo = QLatin1String("");
    QStringList testi;
    if (op.colonna < 0) {
        const int columns = src->columnCount(sourceParent);
        for (int c = 0; c < columns; ++c)
            testi.append(cellText(c));
    } else {
        testo = cellText(op.colonna);
        testi.append(testo);
    }

    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    // With an empty value list this is false, so a show operation then hides every row and a hide
    // operation hides none.
    auto anyValue = [&](auto pred) {
        for (const QString &v : op.valori) {
            if (pred(v))
                return true;
        }
        return false;
    };

    if (op.tipo == OperazioneFiltroDati::Visualizza) {
        switch (op.confronto) {
        case OperazioneFiltroDati::Contiene:
            // One value found in one column is enough: with values "rent" and "tax", a row with
            // "Tax 2020" in any examined column stays visible.
            return anyValue([&](const QString &v) {
                for (const QString &t : testi) {
                    if (t.contains(v, cs))
                        return true;
                }
                return false;
            });
        case OperazioneFiltroDati::IniziaPer:
            return anyValue([&](const QString &v) { return testo.startsWith(v, cs); });
        case OperazioneFiltroDati::Uguale:
            return anyValue([&](const QString &v) { return testo.compare(v, cs) == 0; });
        // An unknown comparison matches nothing: showing then rejects the row here, while hiding
        // accepts it below.
        default:
            return false;
        }
    }
    if (op.tipo == OperazioneFiltroDati::Nascondi) {
        switch (op.confronto) {
        case OperazioneFiltroDati::Contiene:
            return !anyValue([&](const QString &v) { return testo.contains(v, cs); });
        case OperazioneFiltroDati::IniziaPer:
            return !anyValue([&](const QString &v) { return testo.startsWith(v, cs); });
        case OperazioneFiltroDati::Uguale:
            return !anyValue([&](const QString &v) { return testo.compare(v, cs) == 0; });
        default:
            return true;
        }
    }
    return true;
}
