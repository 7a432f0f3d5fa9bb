/*
 * Sets up the general columns page for the profit and loss group. A static table describes the
 * check boxes, the constructor passes it to the base class with the column ids, and the widgets
 * made by the base then get names of their own. The page adds data and names; its behaviour is
 * that of the base class.
 */
#include "ui/zelapp/zelcassa/tabcontcassastampacolonnecategorie.h"

#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>

namespace {

// Marks the labels for the translation tools but leaves them untranslated, because the table is
// static data. A later lookup finds the translation only under this same context name.
#define TCSCC_T(text) QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", text)
// The fourth field is the id of the box's column. These 13 ids also stand in the list given to the
// base constructor, which adds VIRTUAL_DESCRIPTION, a column without a box. The last two numbers
// keep related boxes together: Budget, Change and % Change have 2 with 0, 1 and 2.
const TabContBaseStampaColonneConti::Casella kCategorie[] = {
    {12, "plAccountNumberCheckBox", TCSCC_T("Account numbers"), "VIRTUAL_ACCOUNT", "PL", 0, 0},
    {13, "plCurrentCheckBox", TCSCC_T("Current"), "ACTUAL", "PL", 1, 0},
    {14, "plPercCheckBox", TCSCC_T("% of row"), "ACTUAL_ROWPERCENTAGE", "PL", 1, 1},
    {22, "plBudgetCheckBox", TCSCC_T("Budget"), "BUDGET", "PL", 2, 0},
    {23, "plBudgetChangeCheckBox", TCSCC_T("Change"), "BUDGET_DIFF_ACTUAL", "PL", 2, 1},
    {24, "plBudgetPercCheckBox", TCSCC_T("% Change"), "BUDGET_DIFFPERC_ACTUAL", "PL", 2, 2},
    {15, "plPrevCheckBox", TCSCC_T("Previous period"), "ACTUAL_PREVPERIOD", "PL", 3, 0},
    {16, "plPrevChangeCheckBox", TCSCC_T("Change"), "ACTUAL_DIFF_PREVPERIOD", "PL", 3, 1},
    {17, "plPrevPercCheckBox", TCSCC_T("% Change"), "ACTUAL_DIFFPERC_PREVPERIOD", "PL", 3, 2},
    {18, "plPrevYearCheckBox", TCSCC_T("Previous year"), "ACTUAL_PREVYEAR", "PL", 4, 0},
    {19, "plPrevYearChangeCheckBox", TCSCC_T("Change"), "ACTUAL_DIFF_PREVYEAR", "PL", 4, 1},
    {20, "plPrevYearPercCheckBox", TCSCC_T("% Change"), "ACTUAL_DIFFPERC_PREVYEAR", "PL", 4, 2},
    {21, "plYtdCheckBox", TCSCC_T("Year-to-date"), "ACTUAL_YTD", "PL", 5, 0},
};
#undef TCSCC_T

} // namespace

TabContCassaStampaColonneCategorie::TabContCassaStampaColonneCategorie(ContCassa *conta,
                                                                       ReportBilancioPerGruppi_Parametri &parametri,
                                                                       QWidget *parent)
    : TabContBaseStampaColonneConti(
          conta, parametri, ColonnaReport::GR_PL,
          QCoreApplication::translate("TabContCassaStampaColonneCategorie", "Profit and loss statement"),
          QList<Casella>(std::begin(kCategorie), std::end(kCategorie)),
          QStringList{"VIRTUAL_ACCOUNT", "VIRTUAL_DESCRIPTION", "ACTUAL", "ACTUAL_ROWPERCENTAGE", "ACTUAL_PREVPERIOD",
                      "ACTUAL_DIFF_PREVPERIOD", "ACTUAL_DIFFPERC_PREVPERIOD", "ACTUAL_PREVYEAR", "ACTUAL_DIFF_PREVYEAR",
                      "ACTUAL_DIFFPERC_PREVYEAR", "ACTUAL_YTD", "BUDGET", "BUDGET_DIFF_ACTUAL",
                      "BUDGET_DIFFPERC_ACTUAL"},
          parent)
{
    // The base constructor has already created these widgets. The "pl" prefix matches the boxes in
    // the table.
    setObjectName(QStringLiteral("TabContCassaStampaColonneCategorie"));
    mainGroupBox->setObjectName(QStringLiteral("plGroupBox"));
    moreColumnsCheckBox->setObjectName(QStringLiteral("plMoreColumnsCheckBox"));
    moreOptionsPushButton->setObjectName(QStringLiteral("plMoreOptionsPushButton"));
}
