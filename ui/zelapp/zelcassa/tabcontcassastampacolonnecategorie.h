// The "Columns" page of the categories in the statement with groups of
// income-expense books: the twin of the accounts page on the profit and
// loss group ("PL"), with the budget and year-to-date columns.
#pragma once

#include "ui/reportpages/tabcontbasestampacolonneconti.h"

class ContCassa;

class TabContCassaStampaColonneCategorie : public TabContBaseStampaColonneConti
{
    Q_OBJECT
public:
    TabContCassaStampaColonneCategorie(ContCassa *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                       QWidget *parent = nullptr);
};
