/*
 * Sorts and filters on display texts read straight from the source model. The setters only store
 * their values, so an order or filter already worked out stands until the proxy is invalidated.
 */
#include "base/itemmodels/zelsortfilterproxymodel.h"

namespace {

// 1 left first, -1 right first, 0 undecided by the prefix.
int prefixOrder(const QString &left, const QString &right, const QString &prefix)
{
    const bool l = left.startsWith(prefix, Qt::CaseInsensitive);
    const bool r = right.startsWith(prefix, Qt::CaseInsensitive);
    // The prefix matches in any case, but the texts then compare case-sensitively. Equal texts
    // give -1, which lessThan turns into false, as a strict order needs.
    if (l && r)
        return left < right ? 1 : -1;
    if (l)
        return 1;
    if (r)
        return -1;
    return 0;
}

} // namespace

ZelSortfilterProxyModel::ZelSortfilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QString ZelSortfilterProxyModel::sourceText(int row, int column, const QModelIndex &parent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return QString();
    return source->data(source->index(row, column, parent), Qt::DisplayRole).toString();
}

bool ZelSortfilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QString l = sourceText(left.row(), m_firstColumn, left.parent());
    const QString r = sourceText(right.row(), m_firstColumn, right.parent());
    if (m_prefix.isEmpty())
        return l < r;
    const int first = prefixOrder(l, r, m_prefix);
    if (first != 0)
        return first > 0;
    if (m_oneColumnOnly)
        return l < r;
    // Reached when neither first text has the prefix: the second column then decides alone, first
    // by prefix, then by plain text.
    const QString l2 = sourceText(left.row(), m_secondColumn, left.parent());
    const QString r2 = sourceText(right.row(), m_secondColumn, right.parent());
    const int second = prefixOrder(l2, r2, m_prefix);
    if (second != 0)
        return second > 0;
    return l2 < r2;
}

bool ZelSortfilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QRegExp expression = filterRegExp();
    if (expression.isEmpty())
        return true;
    // The match may lie anywhere in the text; the second column is read only when the first fails.
    if (sourceText(sourceRow, m_firstColumn, sourceParent).indexOf(expression) >= 0)
        return true;
    if (m_oneColumnOnly)
        return false;
    return sourceText(sourceRow, m_secondColumn, sourceParent).indexOf(expression) >= 0;
}
