// The first page ("Report") of the accounting report dialog of income and
// expense books and cash books: which period table the report shows
// (accounts or categories) and which rows it lists. The table choice and
// "Exclude accounts" go into the record the moment they are clicked, the
// other switches on LeggiDatiDialog. While only totals are shown the two
// include switches are disabled and keep the states they show.
#pragma once

#include "ui/reportpages/tabprospettobase.h"

class ContBase;
class QRadioButton;

class TabContCassaProspetto : public TabProspettoBase
{
    Q_OBJECT
public:
    TabContCassaProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent = nullptr);

    QGroupBox *reportGroupBox = nullptr;
    QRadioButton *reportAccountsRadioButton = nullptr;
    QRadioButton *reportCategoriesRadioButton = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaControlliAttivi() override;
    void CmButtonReportConti();
    void CmButtonReportCat();
};
