// A snapshot of a table view's selection at one moment: the selected ranges
// with their bounding rectangle and two shape flags (whole rows, whole
// columns). The table tab takes one before each command that works on the
// selection and hands it on by value; copies share nothing that changes.
#pragma once

#include <QItemSelection>
#include <QModelIndexList>
#include <QTableView>

#include <algorithm>

class QAbstractItemModel;
class QItemSelectionModel;

class TabViewSelection : public QItemSelection
{
public:
    TabViewSelection() = default;
    explicit TabViewSelection(const QItemSelectionModel *selectionModel);

    bool isRowSelection() const { return m_rowSelection; }
    bool isColumnSelection() const { return m_columnSelection; }
    QModelIndex topLeftIndex() const;
    QModelIndex bottomRightIndex() const;
    int rowCount() const;
    bool containsRow(int row) const;
    bool containsColumn(int column) const;
    // One range, or ranges that together fill their bounding rectangle.
    bool isContiguos() const;
    // No range, or a single cell.
    bool isEmpty() const;
    // The selected cells row by row, left to right.
    QModelIndexList sortedIndexes() const;
    // The same without the cells of columns the view hides.
    // Written inline so that only the windows that pass a view link the
    // widgets library: a batch run of the program never loads it.
    QModelIndexList sortedVisiblesIndexes(const QTableView *view) const
    {
        QModelIndexList list = sortedIndexes();
        if (view)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [view](const QModelIndex &i) { return view->isColumnHidden(i.column()); }),
                       list.end());
        return list;
    }

    // The bounds and flags, read directly by the commands.
    const QAbstractItemModel *m_model = nullptr;
    int m_minRow = 2147483647;
    int m_minColumn = 2147483647;
    int m_maxRow = 0;
    int m_maxColumn = 0;
    bool m_rowSelection = false;
    bool m_columnSelection = false;
};
