// The "Rows" page of the statements per groups: which kinds of rows the
// statement includes. It edits the row options of one report item (the
// root of the statement's tree, or none) and writes every click into them
// at once, so LeggiDatiDialog has nothing left to do. The boxes show the
// effective values (an option not set on the item shows what it inherits,
// unset counting as off); "Accounts" and "Empty rows" are the inverse of
// their options. The two account boxes are enabled only while "Accounts"
// is checked. Without row options the page only keeps its check marks and
// that rule.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ParametriReport;
class QCheckBox;
class QGroupBox;
class ReportBilancioPerGruppi_Parametri;

class TabDoppiabaseStampaIncludi : public TabWidgetBase
{
    Q_OBJECT
public:
    TabDoppiabaseStampaIncludi(ReportBilancioPerGruppi_Parametri &parametri, ParametriReport *opzioni,
                               QWidget *parent = nullptr);

    QGroupBox *includeGroupBox = nullptr;
    QCheckBox *accountsCheckBox = nullptr;
    QCheckBox *accountsZeroCheckBox = nullptr;
    QCheckBox *accountsWithTransCheckBox = nullptr;
    QCheckBox *groupsZeroCheckBox = nullptr;
    QCheckBox *emptyRowsCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override { return true; }
    void EvClicked_IncludiConti(bool checked);
    void EvClicked_IncludiContiConSaldiZero(bool checked);
    void EvClicked_IncludiContiConMovimenti(bool checked);
    void EvClicked_IncludiGruppiConSaldoZero(bool checked);
    void EvClicked_IncludiRigheVuote(bool checked);

private:
    ReportBilancioPerGruppi_Parametri &m_parametri;
    ParametriReport *m_opzioni = nullptr;
};
