// The options of taking the transactions of a cash book over into the open
// books: the account that stands for the cash book and the first document
// number, the period taken, and the grouping into totals per month,
// quarter, semester or year (optionally one per category). It edits the
// importer's record in place; the two lists belong to the importer.
#pragma once

#include "ui/dialogs/dlgbase.h"

class CD_RiprendiCassa_Parametri;
class PeriodoAdvancedSelector;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ZelPairModel;

class DlgDoppiaRiprendiCassa : public DlgBase
{
    Q_OBJECT
public:
    DlgDoppiaRiprendiCassa(CD_RiprendiCassa_Parametri &options, ZelPairModel &accounts, ZelPairModel &documentNumbers,
                           QWidget *parent = nullptr);

    // Hands this dialog to the cash-book import (start-up of the windows).
    static void Install();

    QComboBox *destAccountComboBox = nullptr;
    QComboBox *startDocComboBox = nullptr;
    QLineEdit *startDateEdit = nullptr;
    QLineEdit *endDateEdit = nullptr;
    QComboBox *periodMonthComboBox = nullptr;
    QComboBox *periodYearComboBox = nullptr;
    QRadioButton *groupNoneButton = nullptr;
    QRadioButton *groupByMonthRadioButton = nullptr;
    QRadioButton *groupBySemesterRadioButton = nullptr;
    QRadioButton *groupByQuarterRadioButton = nullptr;
    QRadioButton *groupByYearRadioButton = nullptr;
    QCheckBox *oneTransactionPerAccountCheckBox = nullptr;

public slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void accept() override;
    void SetRagruppamento();
    void Cm_Tutti();
    void Cm_Mensile();
    void Cm_Trimestrale();
    void Cm_Semestrale();
    void Cm_Annuale();

private:
    void raggruppa(int months);

    CD_RiprendiCassa_Parametri &m_param;
    ZelPairModel &m_conti;
    ZelPairModel &m_documenti;
    PeriodoAdvancedSelector *m_selector = nullptr;
};
