// A row of the Accounts or Categories table of an income-expense document
// or cash book decoded for checking: the common account record, whose
// duplicate flag here also covers an id that the other of the two tables
// holds. ContCassa fills it (TipoConti_RiempiTipoConti) and posts its
// messages (TipoConti_VisualizzaErrori). Built per call and discarded.
#pragma once

#include "base/data/tiporiga.h"
#include "zelapp/rows/tipocontibase.h"

class TipoContiCassa : public TipoContiBase
{
public:
    TipoContiCassa() = default;

    bool IsConSaldo() const { return !saldo.isEmpty(); }
    // An opening, or Income (1026) or Expenses (1027) on the row.
    bool IsConMovimento(const TipoRiga &row) const
    {
        return !apertura.isEmpty() || !row.CampoDatiGet(1026).isEmpty() || !row.CampoDatiGet(1027).isEmpty();
    }
};
