// The first page of the accounting report dialog, whatever the book type:
// the options box that says which rows the report lists. "Only totals" goes
// into the record the moment it is clicked, the other switches on
// LeggiDatiDialog. While only totals are shown the two include switches are
// disabled and keep the states they show. The book type's page adds how
// the report is laid out above the options.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ProspettoParam;
class QCheckBox;
class QGroupBox;

class TabProspettoBase : public TabWidgetBase
{
    Q_OBJECT
public:
    QGroupBox *optionsGroupBox = nullptr;
    QCheckBox *SoloTotCheckBox = nullptr;
    QCheckBox *conMovCheckBox = nullptr;
    QCheckBox *saldoZeroCheckBox = nullptr;
    QCheckBox *gruppiSenzaContiCheckBox = nullptr;

public slots:
    // Enables the controls that the record's choices leave open.
    virtual void AggiornaControlliAttivi();
    void CmButtonSoloTotali();

protected:
    TabProspettoBase(ProspettoParam &parametri, QWidget *parent);

    // The options box, titled `titolo`, with the only-totals switch named
    // `testoSoloTotali`; the caller places it.
    QGroupBox *CreaOpzioni(const QString &titolo, const QString &testoSoloTotali);
    // Record to the option switches.
    void AggiornaOpzioni();
    // Option switches to record.
    void LeggiOpzioni();

    ProspettoParam &m_parametri;
};
