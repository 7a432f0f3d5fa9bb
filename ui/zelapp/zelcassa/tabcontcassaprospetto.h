// The first page ("Report") of the accounting report dialog of income and
// expense books and cash books: which period table the report shows
// (accounts or categories) and which rows it lists. The table choice and
// "Exclude accounts" go into the record the moment they are clicked, the
// other switches on LeggiDatiDialog. While only totals are shown the two
// include switches are disabled and keep the states they show.
#pragma once

#include "ui/base/tabwidgetbase.h"

class ContBase;
class ProspettoParam;
class QCheckBox;
class QGroupBox;
class QRadioButton;

class TabContCassaProspetto : public TabWidgetBase
{
    Q_OBJECT
public:
    TabContCassaProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent = nullptr);

    QGroupBox *reportGroupBox = nullptr;
    QRadioButton *reportAccountsRadioButton = nullptr;
    QRadioButton *reportCategoriesRadioButton = nullptr;
    QGroupBox *optionsGroupBox = nullptr;
    QCheckBox *SoloTotCheckBox = nullptr;
    QCheckBox *conMovCheckBox = nullptr;
    QCheckBox *saldoZeroCheckBox = nullptr;
    QCheckBox *gruppiSenzaContiCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaControlliAttivi();
    void CmButtonReportConti();
    void CmButtonReportCat();
    void CmButtonSoloTotali();

private:
    ProspettoParam &m_parametri;
};
