/*
 * Builds the page that chooses between the accounts and the categories table and shows the row
 * options supplied by the base page. AggiornaDatiDialog() fills the widgets from the shared
 * ProspettoParam record, the radio button slots write the table straight back, and
 * LeggiDatiDialog() collects the options through the base.
 */
#include "ui/zelapp/zelcassa/tabcontcassaprospetto.h"

#include "zelapp/periodseries/prospettoparam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TabContCassaProspetto::TabContCassaProspetto(ContBase *, ProspettoParam &parametri, QWidget *parent)
    : TabProspettoBase(parametri, parent)
{
    setWindowTitle(tr("Report"));
    auto *layout = new QVBoxLayout(this);
    reportGroupBox = new QGroupBox(tr("Show"), this);
    reportGroupBox->setObjectName(QStringLiteral("reportGroupBox"));
    auto *report = new QVBoxLayout(reportGroupBox);
    reportAccountsRadioButton = new QRadioButton(tr("&Accounts"), reportGroupBox);
    reportAccountsRadioButton->setObjectName(QStringLiteral("reportAccountsRadioButton"));
    reportCategoriesRadioButton = new QRadioButton(tr("&Categories"), reportGroupBox);
    reportCategoriesRadioButton->setObjectName(QStringLiteral("reportCategoriesRadioButton"));
    report->addWidget(reportAccountsRadioButton);
    report->addWidget(reportCategoriesRadioButton);
    layout->addWidget(reportGroupBox);

    layout->addWidget(CreaOpzioni(tr("Options"), tr("&Exclude accounts")));
    layout->addStretch();

    // clicked() comes from the user and not from setChecked(), so refreshing the page never writes
    // to the record.
    connect(reportAccountsRadioButton, &QRadioButton::clicked, this, &TabContCassaProspetto::CmButtonReportConti);
    connect(reportCategoriesRadioButton, &QRadioButton::clicked, this, &TabContCassaProspetto::CmButtonReportCat);
    AggiornaDatiDialog();
}

void TabContCassaProspetto::AggiornaControlliAttivi()
{
    TabProspettoBase::AggiornaControlliAttivi();
    // Set after the base call, so that this box ends up enabled whatever the base decided.
    gruppiSenzaContiCheckBox->setEnabled(true);
}

void TabContCassaProspetto::AggiornaDatiDialog()
{
    // With a value that is neither table neither button stays checked.
    reportAccountsRadioButton->setAutoExclusive(false);
    reportCategoriesRadioButton->setAutoExclusive(false);
    // An exclusive radio button ignores setChecked(false) while it is the checked one, so
    // exclusivity stays off until both states are set. With 102, say, both end unchecked.
    reportAccountsRadioButton->setChecked(m_parametri.tabIdVisibile == 100);
    reportCategoriesRadioButton->setChecked(m_parametri.tabIdVisibile == 101);
    reportAccountsRadioButton->setAutoExclusive(true);
    reportCategoriesRadioButton->setAutoExclusive(true);
    AggiornaOpzioni();
    AggiornaControlliAttivi();
}

bool TabContCassaProspetto::LeggiDatiDialog()
{
    LeggiOpzioni();
    return true;
}

void TabContCassaProspetto::CmButtonReportConti()
{
    m_parametri.tabIdVisibile = 100;
    AggiornaControlliAttivi();
}

void TabContCassaProspetto::CmButtonReportCat()
{
    m_parametri.tabIdVisibile = 101;
    AggiornaControlliAttivi();
}
