#pragma once
// Posizione: a row and column position in a table view (the cursor, the
// undo history, find and replace). Rows and columns count from 0.

#include <QtCore/QtGlobal>

class QModelIndex;

class Posizione
{
public:
    Posizione(long row = 0, long column = 0) : row(row), column(column) {}
    // The index's row and column, or 0, 0 for an invalid index.
    explicit Posizione(const QModelIndex &index);
    virtual void SetPosizione(long r, long c) { row = r; column = c; }
    virtual ~Posizione() = default;

    Posizione(const Posizione &) = default;
    Posizione &operator=(const Posizione &) = default;

    bool operator==(const Posizione &o) const { return row == o.row && column == o.column; }
    bool operator!=(const Posizione &o) const { return !(*this == o); }
    // Both row and column smaller (or both greater): a partial order.
    bool operator<(const Posizione &o) const { return row < o.row && column < o.column; }
    bool operator>(const Posizione &o) const { return row > o.row && column > o.column; }

    qint64 row = 0;
    qint64 column = 0;
};
