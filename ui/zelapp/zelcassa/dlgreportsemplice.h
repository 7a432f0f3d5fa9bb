// The options dialog of the enhanced statement of income and expense books
// and cash books: the statement page, the period, the style, the texts and
// the margins, over one options record. A change of period refills the
// statement page at once, so it shows the dates of the new period. The
// caller adds the compositions page and runs it.
#pragma once

#include "ui/pageddialogs/dlgtabbase.h"

class ContCassa;
class ReportSempliceOpzioni;
class TabMargini;
class TabReportSemplice;
class TabSelezionaPeriodo;
class TabStile;
class TabTesti;

class DlgReportSemplice : public DlgTabBase
{
    Q_OBJECT
public:
    DlgReportSemplice(ContCassa *conta, ReportSempliceOpzioni &opzioni, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabReportSemplice *tabReport = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabStile *tabStile = nullptr;
    TabTesti *tabTesti = nullptr;
    TabMargini *tabMargini = nullptr;
};
