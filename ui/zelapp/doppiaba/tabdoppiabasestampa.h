// The first page ("Base") of the options of the enhanced balance sheet by
// class: the four heading rows, cover page, date and page numbers, the
// column headers of the current and previous year, which classes are
// printed and what the rows include.
//
// With a specified period the fourth heading row and the current-year
// headers are edited in their period variants, which the page makes anew
// from the period each time the period changes (so texts typed for them do
// not survive a new period); the previous-year headers and balances do not
// apply then and are disabled, but they are still written back as shown.
// A single-currency book hides the foreign-currency switch and keeps its
// stored value.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ReportBilancioOpzioni;

class TabDoppiabaseStampa : public TabWidgetBase
{
    Q_OBJECT
public:
    TabDoppiabaseStampa(ReportBilancioOpzioni &opzioni, bool conDivisa, QWidget *parent = nullptr);

    QGroupBox *pageGroupBox = nullptr;
    QLabel *intest1Label = nullptr;
    QLabel *intest2Label = nullptr;
    QLabel *intest3Label = nullptr;
    QLabel *intest4Label = nullptr;
    QLineEdit *intest1LineEdit = nullptr;
    QLineEdit *intest2LineEdit = nullptr;
    QLineEdit *intest3LineEdit = nullptr;
    QLineEdit *intest4LineEdit = nullptr;
    QCheckBox *coverPageCheckBox = nullptr;
    QCheckBox *dateCheckBox = nullptr;
    QCheckBox *pageNumberCheckBox = nullptr;
    QGroupBox *columnHeaderGroupBox = nullptr;
    QLabel *intCurrentLabel = nullptr;
    QLabel *intPreviousLabel = nullptr;
    QLineEdit *intCurrentBilLineEdit = nullptr;
    QLineEdit *intCurrentCeLineEdit = nullptr;
    QLineEdit *intPrecBilLineEdit = nullptr;
    QLineEdit *intPrecCeLineEdit = nullptr;
    QGroupBox *printPagesGroupBox = nullptr;
    QCheckBox *stampaAttiviCheckBox = nullptr;
    QCheckBox *stampaPassiviCheckBox = nullptr;
    QCheckBox *stampaCostiCheckBox = nullptr;
    QCheckBox *stampaRicaviCheckBox = nullptr;
    QCheckBox *stampaFuoriBilancioAttiviCheckBox = nullptr;
    QCheckBox *stampaFuoriBilancioPassiviCheckBox = nullptr;
    QCheckBox *perditaNeiPassiviCheckBox = nullptr;
    QCheckBox *dueclassiPerPaginaCheckBox = nullptr;
    QGroupBox *includeGroupBox = nullptr;
    QCheckBox *conNumeriContoCheckBox = nullptr;
    QCheckBox *conPercentualiCheckBox = nullptr;
    QCheckBox *conSaldiAZeroCheckBox = nullptr;
    QCheckBox *conImportiInDivisaCheckBox = nullptr;
    QCheckBox *conSaldoPrecedenteCheckBox = nullptr;
    QCheckBox *conMovimentoContoCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    // Makes the period variants of the texts when the period changed since
    // they were last made.
    void AggiornaDatiPeriodo();

private:
    void setupUi();
    // The check boxes and the record's fields they show, in one table.
    QList<QPair<QCheckBox *, bool *>> caselle();

    ReportBilancioOpzioni &m_opzioni;
    DatiSelezionaPeriodo periodoVisto;
    bool conDivisa = false;
};
