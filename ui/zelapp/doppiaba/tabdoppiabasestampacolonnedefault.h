// The "Columns" page of the double-entry statements by groups: one check
// box for each of the most used columns of the balance sheet, of the
// profit and loss statement and of the notes, a "More columns" mark per
// group that shows whether further columns are defined, an "Advanced..."
// button per group that opens the full column list, and the choice of the
// amounts a foreign-currency column shows.
//
// It edits the statement's parameter record: a toggled box adds its column
// at its catalogue place (or makes a listed one visible again) or removes
// it altogether, at once; an accepted column list replaces the list whole
// (a cancelled one changes nothing). Only the currency choice waits for
// LeggiDatiDialog. listaColonneChanged() tells every change of the list.
#pragma once
#include "ui/reportpages/tabcolonnereportbase.h"

class ContDoppia;
class QComboBox;
class QGroupBox;
class QPushButton;

class TabDoppiabaseStampaColonneDefault : public TabColonneReportBase
{
    Q_OBJECT
public:
    enum { NR_CASELLE = 25, CASELLA_DIVISA = 4 };

    TabDoppiabaseStampaColonneDefault(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                      QWidget *parent = nullptr);

    // The boxes' ids are their numbers, 1 to 25: casella() answers null
    // outside.
    using TabColonneReportBase::CmImpostaColonna;

    QGroupBox *bsGroupBox = nullptr;
    QGroupBox *plGroupBox = nullptr;
    QGroupBox *notesGroupBox = nullptr;
    QComboBox *bsForeignComboBox = nullptr;
    QCheckBox *bcMoreColumnsCheckBox = nullptr;
    QCheckBox *plMoreColumnsCheckBox = nullptr;
    QCheckBox *notesMoreColumnsCheckBox = nullptr;
    QPushButton *bsMoreOptionsPushButton = nullptr;
    QPushButton *plMoreOptionsPushButton = nullptr;
    QPushButton *notesMoreOptionsPushButton = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmImpostaColonna(int idCheckBoxSelezionato) override;
    void ControllaColonneDefiniteUtente() override;
};
