// The composition editor of the accounting report of income and expense
// books and cash books: it edits a report record in the report's dialog,
// stores it as a composition, and computes the report from its own record
// into the period table of accounts or of categories, as the record's
// visible table says. The accounting object is borrowed.
#pragma once

#include "ui/reportpages/prospettoeditorbase.h"

class AccountingReport;

class ContCassaProspettoEditor : public ProspettoEditorBase
{
public:
    using ProspettoEditorBase::ProspettoEditorBase;

    // The report on the editor's record: the period table it shows (kept by
    // the document), or null when it did not run or shows another table.
    ZDTabDati *CreaTabDati() override;

    // The period table of a computed report that the record shows: 100 the
    // accounts', 101 the categories', anything else none.
    static ZDTabDati *TabellaVisibile(const AccountingReport &report, const ProspettoParam &param);

protected:
    std::unique_ptr<DlgTabBase> CreaDialogo(ProspettoParam &record, QWidget *parent) override;
};
