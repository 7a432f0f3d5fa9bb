#include "ui/zelapp/zelcassa/tabcontcassaprospetto.h"

#include "zelapp/periodseries/prospettoparam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TabContCassaProspetto::TabContCassaProspetto(ContBase *, ProspettoParam &parametri, QWidget *parent)
    : TabWidgetBase(parent)
    , m_parametri(parametri)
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

    optionsGroupBox = new QGroupBox(tr("Options"), this);
    optionsGroupBox->setObjectName(QStringLiteral("optionsGroupBox"));
    auto *options = new QVBoxLayout(optionsGroupBox);
    auto box = [&](QCheckBox *&target, const char *name, const QString &text) {
        target = new QCheckBox(text, optionsGroupBox);
        target->setObjectName(QLatin1String(name));
        options->addWidget(target);
    };
    box(SoloTotCheckBox, "SoloTotCheckBox", tr("&Exclude accounts"));
    box(conMovCheckBox, "conMovCheckBox", tr("Include accounts &with transactions"));
    box(saldoZeroCheckBox, "saldoZeroCheckBox", tr("Include accounts with &0 balance"));
    box(gruppiSenzaContiCheckBox, "gruppiSenzaContiCheckBox", tr("E&xclude groups without accounts"));
    layout->addWidget(optionsGroupBox);
    layout->addStretch();

    connect(reportAccountsRadioButton, &QRadioButton::clicked, this, &TabContCassaProspetto::CmButtonReportConti);
    connect(reportCategoriesRadioButton, &QRadioButton::clicked, this, &TabContCassaProspetto::CmButtonReportCat);
    connect(SoloTotCheckBox, &QCheckBox::clicked, this, &TabContCassaProspetto::CmButtonSoloTotali);
    AggiornaDatiDialog();
}

void TabContCassaProspetto::AggiornaControlliAttivi()
{
    const bool righe = !m_parametri.opzioneSoloTotali;
    conMovCheckBox->setEnabled(righe);
    saldoZeroCheckBox->setEnabled(righe);
    gruppiSenzaContiCheckBox->setEnabled(true);
}

void TabContCassaProspetto::AggiornaDatiDialog()
{
    // With a value that is neither table neither button stays checked.
    reportAccountsRadioButton->setAutoExclusive(false);
    reportCategoriesRadioButton->setAutoExclusive(false);
    reportAccountsRadioButton->setChecked(m_parametri.tabIdVisibile == 100);
    reportCategoriesRadioButton->setChecked(m_parametri.tabIdVisibile == 101);
    reportAccountsRadioButton->setAutoExclusive(true);
    reportCategoriesRadioButton->setAutoExclusive(true);
    saldoZeroCheckBox->setChecked(m_parametri.opzioneSaldoZero);
    conMovCheckBox->setChecked(m_parametri.opzioneConMovimento);
    SoloTotCheckBox->setChecked(m_parametri.opzioneSoloTotali);
    gruppiSenzaContiCheckBox->setChecked(m_parametri.opzioneEscludiGruppiSenzaConti);
    AggiornaControlliAttivi();
}

bool TabContCassaProspetto::LeggiDatiDialog()
{
    m_parametri.opzioneSaldoZero = saldoZeroCheckBox->isChecked();
    m_parametri.opzioneConMovimento = conMovCheckBox->isChecked();
    m_parametri.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    m_parametri.opzioneEscludiGruppiSenzaConti = gruppiSenzaContiCheckBox->isChecked();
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

void TabContCassaProspetto::CmButtonSoloTotali()
{
    m_parametri.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    AggiornaControlliAttivi();
}
