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
#include "ui/base/tabwidgetbase.h"

class ContDoppia;
class ListaColonneReport;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class ReportBilancioPerGruppi_Parametri;

class TabDoppiabaseStampaColonneDefault : public TabWidgetBase
{
    Q_OBJECT
public:
    enum { NR_CASELLE = 25, CASELLA_DIVISA = 4 };

    TabDoppiabaseStampaColonneDefault(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                      QWidget *parent = nullptr);

    // The box of a number from 1 to 25; null outside.
    QCheckBox *casella(int numero) const;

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

signals:
    void listaColonneChanged();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmImpostaColonna(int idCheckBoxSelezionato);
    bool CmImpostaColonna(const QString &idColonna, const QString &idGruppo, bool aggiungi);
    void CmVisualizzaElencoColonne(const QString &idGruppo);
    void CmVisualizzaElencoColonneBilancio();
    void CmVisualizzaElencoColonneCE();
    void CmVisualizzaElencoColonneNote();
    void ControllaColonneDefiniteUtente();

protected:
    // Runs the column list dialog on the copy; true when accepted.
    virtual bool EseguiElencoColonne(ListaColonneReport &copia, const QString &idGruppo);

private:
    ContDoppia *m_conta = nullptr;
    ReportBilancioPerGruppi_Parametri &m_parametri;
    QCheckBox *m_caselle[NR_CASELLE] = {};
};
