// The options dialog of the enhanced balance sheet by class: the statement
// page, the period, the style, the texts and the margins, in that order,
// over one options record. The caller adds the compositions page and runs
// it; a change of period refills the statement page at once, because its
// headings follow the period.
#pragma once

#include "ui/pageddialogs/dlgtabbase.h"

class ContDoppia;
class ReportBilancioOpzioni;
class TabDoppiabaseStampa;
class TabMargini;
class TabSelezionaPeriodo;
class TabStile;
class TabTesti;

class DlgDoppiabaseStampa : public DlgTabBase
{
    Q_OBJECT
public:
    DlgDoppiabaseStampa(ContDoppia *conta, ReportBilancioOpzioni &opzioni, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabDoppiabaseStampa *tabStampa = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabStile *tabStile = nullptr;
    TabTesti *tabTesti = nullptr;
    TabMargini *tabMargini = nullptr;
};
