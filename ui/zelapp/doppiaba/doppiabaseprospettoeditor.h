// The composition editor of the accounting report of double-entry books:
// it edits a report record in the report's dialog, stores it as a
// composition, and computes the report's accounts-by-period table from its
// own record. The accounting object is borrowed.
#pragma once

#include "ui/reportpages/prospettoeditorbase.h"

class DoppiaBaseProspettoEditor : public ProspettoEditorBase
{
public:
    using ProspettoEditorBase::ProspettoEditorBase;

    // The double-entry report on the editor's record: its accounts table by
    // period (kept by the document), or null when it did not run.
    ZDTabDati *CreaTabDati() override;

protected:
    std::unique_ptr<DlgTabBase> CreaDialogo(ProspettoParam &record, QWidget *parent) override;
};
