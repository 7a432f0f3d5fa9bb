// The messages and questions of the income-expense and cash-book type. The
// id() of a message ("CassaMsg::" and its key) is also its help topic.
#pragma once

#include "system/textdef.h"

class CassaMsg : public TextDef
{
public:
    enum TextId {
        REP_MESS_ERR_DIFFUTILE = 0,
        REP_MESS_WARNING_CONTOSENZAGR = 1,
        REP_MESS_WARNING_CATEGORIASENZAGR = 2,
        REP_MESS_WARNING_GRUPPOSENZAGR = 3,
        DIFFREGISTRSUCONTO = 4,
        errSaldoOperazioneCassaNonZero = 5,
        errContoNonTrovato = 6,
        errRipartizioneContoNonTrovata = 7,
        errCategoriaNonTrovata = 8,
        errRipartizioneCategoriaNonTrovata = 9
    };
    // The entry of id with plural count count (-1: none); an id outside
    // 0..9 gives a definition with context and count only.
    CassaMsg(TextId id, int count = -1);
};
