/*
 * Supplies derived report pages with a box of four option switches and the code that copies them
 * to and from the report's parameter record. A derived page calls CreaOpzioni first, since the
 * other methods use the check boxes it creates. AggiornaOpzioni leaves the enabled states alone,
 * so AggiornaControlliAttivi has to follow it.
 */
#include "ui/reportpages/tabprospettobase.h"

#include "zelapp/periodseries/prospettoparam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

TabProspettoBase::TabProspettoBase(ProspettoParam &parametri, QWidget *parent)
    : TabWidgetBase(parent)
    , m_parametri(parametri)
{
}

QGroupBox *TabProspettoBase::CreaOpzioni(const QString &titolo, const QString &testoSoloTotali)
{
    optionsGroupBox = new QGroupBox(titolo, this);
    optionsGroupBox->setObjectName(QStringLiteral("optionsGroupBox"));
    auto *options = new QVBoxLayout(optionsGroupBox);
    auto box = [&](QCheckBox *&target, const char *name, const QString &text) {
        target = new QCheckBox(text, optionsGroupBox);
        target->setObjectName(QLatin1String(name));
        options->addWidget(target);
    };
    box(SoloTotCheckBox, "SoloTotCheckBox", testoSoloTotali);
    box(conMovCheckBox, "conMovCheckBox", tr("Include accounts &with transactions"));
    box(saldoZeroCheckBox, "saldoZeroCheckBox", tr("Include accounts with &0 balance"));
    box(gruppiSenzaContiCheckBox, "gruppiSenzaContiCheckBox", tr("E&xclude groups without accounts"));
    // Uses clicked, which setChecked does not emit, so filling the page from the record does not
    // run the slot.
    connect(SoloTotCheckBox, &QCheckBox::clicked, this, &TabProspettoBase::CmButtonSoloTotali);
    return optionsGroupBox;
}

void TabProspettoBase::AggiornaOpzioni()
{
    saldoZeroCheckBox->setChecked(m_parametri.opzioneSaldoZero);
    conMovCheckBox->setChecked(m_parametri.opzioneConMovimento);
    SoloTotCheckBox->setChecked(m_parametri.opzioneSoloTotali);
    gruppiSenzaContiCheckBox->setChecked(m_parametri.opzioneEscludiGruppiSenzaConti);
}

void TabProspettoBase::LeggiOpzioni()
{
    m_parametri.opzioneSaldoZero = saldoZeroCheckBox->isChecked();
    m_parametri.opzioneConMovimento = conMovCheckBox->isChecked();
    m_parametri.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    m_parametri.opzioneEscludiGruppiSenzaConti = gruppiSenzaContiCheckBox->isChecked();
}

void TabProspettoBase::AggiornaControlliAttivi()
{
    // Reads the record, not the check box, so the record must be up to date before the call.
    const bool righe = !m_parametri.opzioneSoloTotali;
    conMovCheckBox->setEnabled(righe);
    saldoZeroCheckBox->setEnabled(righe);
}

void TabProspettoBase::CmButtonSoloTotali()
{
    // Stored first because AggiornaControlliAttivi decides from the record; being virtual, that
    // call also reaches a derived page's override.
    m_parametri.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    AggiornaControlliAttivi();
}
