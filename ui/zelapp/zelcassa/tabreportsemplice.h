// The first page ("Enhanced statement") of the enhanced statement dialog of
// income and expense books and cash books: the four page-header rows, the
// three column headers, which parts are printed and what each row includes.
//
// Row 4 and the two date headers have two sets of texts in the options:
// one for the whole accounting, one for a specified period. The page shows
// and stores the set that matches the period selection; whenever that
// selection changes, the period set is rewritten from the period (its date
// range and its start and end dates), and the previous-year header, the
// previous-year balances and the budget switch are disabled while a period
// is specified.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ReportSempliceOpzioni;

class TabReportSemplice : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabReportSemplice(ReportSempliceOpzioni &opzioni, QWidget *parent = nullptr);

    QGroupBox *paginaGroupBox = nullptr;
    QLineEdit *intest1LineEdit = nullptr;
    QLineEdit *intest2LineEdit = nullptr;
    QLineEdit *intest3LineEdit = nullptr;
    QLineEdit *intest4LineEdit = nullptr;
    QGroupBox *intestazioniColonneGroupBox = nullptr;
    QLineEdit *dataInizialeLineEdit = nullptr;
    QLineEdit *dataFinaleLineEdit = nullptr;
    QLineEdit *annoPrecedenteLineEdit = nullptr;
    QGroupBox *stampaGroupBox = nullptr;
    QCheckBox *contiCheckBox = nullptr;
    QCheckBox *categorieCheckBox = nullptr;
    QCheckBox *paginaInizialeCheckBox = nullptr;
    QCheckBox *finePaginaCheckBox = nullptr;
    QGroupBox *includiGroupBox = nullptr;
    QCheckBox *conNumeriContoCheckBox = nullptr;
    QCheckBox *conSaldiAZeroCheckBox = nullptr;
    QCheckBox *conPercentualiCheckBox = nullptr;
    QCheckBox *conMovimentoContoCheckBox = nullptr;
    QCheckBox *conSaldoPrecedenteCheckBox = nullptr;
    QCheckBox *dataCheckBox = nullptr;
    QCheckBox *budgetCheckBox = nullptr;
    QCheckBox *numeriPaginaCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaDatiPeriodo();

private:
    QList<QPair<QCheckBox *, bool ReportSempliceOpzioni::*>> caselle() const;

    ReportSempliceOpzioni &m_opzioni;
    DatiSelezionaPeriodo m_periodo;
};
