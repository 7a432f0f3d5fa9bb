/*
 * Copies the ranges of a selection model once, at construction, and folds them into a bounding
 * rectangle and two shape flags. The other methods read only that copy, so later changes of the
 * live selection do not show here. Indexes come from the model kept beside it, which must
 * therefore outlive their use.
 */
#include "base/itemmodels/tabviewselection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

TabViewSelection::TabViewSelection(const QItemSelectionModel *selectionModel)
{
    if (!selectionModel)
        return;
    m_model = selectionModel->model();
    QItemSelection::operator=(selectionModel->selection());
    // Both flags start true and the first range that falls short withdraws them, so a selection
    // without ranges keeps both.
    m_rowSelection = true;
    m_columnSelection = true;
    const int rows = m_model ? m_model->rowCount() : 0;
    const int columns = m_model ? m_model->columnCount() : 0;
    for (const QItemSelectionRange &range : *this) {
        m_minRow = qMin(m_minRow, range.top());
        m_maxRow = qMax(m_maxRow, range.bottom());
        m_minColumn = qMin(m_minColumn, range.left());
        m_maxColumn = qMax(m_maxColumn, range.right());
        // Each range must span the full width by itself: of 5 columns, 0..4 passes (4 + 1 >= 5),
        // while 0..1 beside 2..4 clears the flag.
        if (!(range.left() == 0 && range.right() + 1 >= columns))
            m_rowSelection = false;
        if (!(range.top() == 0 && range.bottom() + 1 >= rows))
            m_columnSelection = false;
    }
}

QModelIndex TabViewSelection::topLeftIndex() const
{
    return m_model ? m_model->index(m_minRow, m_minColumn) : QModelIndex();
}

QModelIndex TabViewSelection::bottomRightIndex() const
{
    return m_model ? m_model->index(m_maxRow, m_maxColumn) : QModelIndex();
}

int TabViewSelection::rowCount() const
{
    // Computed wide: the initial bounds give 0 - 2147483647 + 1.
    return int(qint64(m_maxRow) - qint64(m_minRow) + 1);
}

bool TabViewSelection::containsRow(int row) const
{
    for (const QItemSelectionRange &range : *this)
        if (range.top() <= row && row <= range.bottom())
            return true;
    return false;
}

bool TabViewSelection::containsColumn(int column) const
{
    for (const QItemSelectionRange &range : *this)
        if (range.left() <= column && column <= range.right())
            return true;
    return false;
}

bool TabViewSelection::isContiguos() const
{
    if (size() < 2)
        return true;
    int top = 2147483647, left = 2147483647, bottom = 0, right = 0;
    qint64 areas = 0;
    for (const QItemSelectionRange &range : *this) {
        top = qMin(top, range.top());
        left = qMin(left, range.left());
        bottom = qMax(bottom, range.bottom());
        right = qMax(right, range.right());
        areas += qint64(range.height()) * range.width();
    }
    // Compares areas, relying on ranges that do not overlap: 2x2 beside 2x1 gives 6 in a 2x3
    // rectangle, so true; two diagonal cells give 2 against 4, so false.
    return qint64(bottom - top + 1) * (right - left + 1) == areas;
}

bool TabViewSelection::isEmpty() const
{
    if (QItemSelection::isEmpty())
        return true;
    return last().bottomRight() == first().topLeft();
}

QModelIndexList TabViewSelection::sortedIndexes() const
{
    QModelIndexList list = indexes();
    // indexes() lists the cells range by range, in the order of selection, hence the sort.
    std::sort(list.begin(), list.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    return list;
}
