// The accounting report of income-expense books and cash books: the
// accounts-by-period and categories-by-period tables, each reduced by
// itself to the rows worth printing. Only the layout of the tables as they
// are: the by-class and external layouts are double-entry only.
//
// Esegui returns what the layout returned: a caller that gets false has
// nothing to show or export.
#pragma once

#include "zelapp/periodseries/accountingreport.h"

class AccountingReportCassa : public AccountingReport
{
public:
    AccountingReportCassa(ContBase *cont, const ProspettoParam &param);

    // Report_Normale for tipoProspetto 0; false, computing nothing, for any
    // other kind.
    bool Esegui() override;
    // Nothing unless the books are income-expense, cash or simple.
    void Filtra(ZDTabDati *table) override;
    void ImpostaTieni(ZDTabDati *table, bool titoli, bool conti, bool gruppi, bool righeVuote,
                      bool sezioni) override;
    // Computes, then marks and filters each period table that was made,
    // with its own group tree; false when the computation failed or made
    // neither table.
    bool Report_Normale() override;
};
