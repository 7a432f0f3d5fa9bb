// The rectangle of a view that printing and exporting work on: a copy of the
// view (its columns in order), the first and last row and the first and last
// column position. Without a range it covers the whole table.
#pragma once

#include "base/data/colonnalist.h"

#include <limits>

class TabDatiSelection
{
public:
    static constexpr qint32 MAX = std::numeric_limits<qint32>::max();

    explicit TabDatiSelection(const ColonnaList &view)
        : vista(view)
        , tabellaIntera(true)
    {
    }
    TabDatiSelection(const ColonnaList &view, qint32 firstRow, qint32 lastRow)
        : vista(view)
        , primaRiga(firstRow)
        , ultimaRiga(lastRow)
        , tabellaIntera(false)
    {
    }
    TabDatiSelection(const ColonnaList &view, qint32 firstRow, qint32 lastRow, qint32 firstColumn,
                     qint32 lastColumn)
        : vista(view)
        , primaRiga(firstRow)
        , ultimaRiga(lastRow)
        , primaColonna(firstColumn)
        , ultimaColonna(lastColumn)
        , tabellaIntera(false)
    {
    }

    ColonnaList vista;
    qint32 primaRiga = 0;
    qint32 ultimaRiga = MAX;
    qint32 primaColonna = 0;
    qint32 ultimaColonna = MAX;
    bool tabellaIntera = true;
};
