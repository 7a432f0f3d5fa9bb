// ErrCDSet: the result of writing or checking one cell value.
// 0 means the value is valid; the other codes name why it was refused.
// The table that writes the cell posts the matching message
// (TipoDefCampo::GetResourceMessErr) with the place of the cell.
#pragma once

#include <QtGlobal>

typedef qint32 ErrCDSet;

enum ErrCDSetCode : qint32 {
    ERRCDSET_OK = 0,
    ERRCDSET_TIPOSCONOSCIUTO = 1, // the value type is not one of 0 to 5
    ERRCDSET_COLONNAINESISTENTE = 2, // the column does not exist
    ERRCDSET_INDICEERRATO = 3, // the row position is out of range
    ERRCDSET_INFERIOREMIN = 4, // below the lowest value
    ERRCDSET_SUPERIOREMAX = 5, // above the highest value
    ERRCDSET_DATAINESATTA = 6, // not a valid date
    ERRCDSET_VALNUMERICO = 7, // not a number
    ERRCDSET_ORAINESATTA = 8, // not a valid time
    ERRCDSET_MAXLUNCAMPO = 9, // the row has become too long
    ERRCDSET_RIFIUTATO = 10 // the row list may not change now (its guard said so)
};
