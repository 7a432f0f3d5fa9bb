// The "Columns" pages of the account and category prints of the statement
// with groups: a check box per predefined column of the main group
// ("BALANCE" beside the accounts, "PL" beside the categories) and the
// notes' description column. Checking a box adds the column (visible, at
// its catalogue place, the account numbers first); clearing it removes the
// column with its settings. "Advanced..." edits a copy of the whole list in
// the column list dialog of one group; the disabled "More columns" boxes
// show whether the list holds other columns of the group than the page
// offers. Every change is applied to the record at once and announced by
// listaColonneChanged(); filling the boxes never changes the list.
//
// TabContBaseStampaColonneConti is the accounts page; the categories page
// (TabContCassaStampaColonneCategorie) is its twin with another table.
#pragma once

#include "ui/base/tabwidgetbase.h"

#include <QList>

class ContBase;
class ListaColonneReport;
class QCheckBox;
class QGroupBox;
class QPushButton;
class ReportBilancioPerGruppi_Parametri;

class TabContBaseStampaColonneConti : public TabWidgetBase
{
    Q_OBJECT
public:
    // One check box: its id, the column and group it stands for.
    struct Casella
    {
        int id;
        const char *nome;
        const char *testo;
        const char *colonna;
        const char *gruppo;
        int riga;
        int colonnaGriglia;
    };

    TabContBaseStampaColonneConti(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                  QWidget *parent = nullptr);

    // The box of an id of this page; null for another.
    QCheckBox *casella(int id) const;

    QGroupBox *mainGroupBox = nullptr;
    QCheckBox *moreColumnsCheckBox = nullptr;
    QPushButton *moreOptionsPushButton = nullptr;
    QGroupBox *notesGroupBox = nullptr;
    QCheckBox *notesMoreColumnsCheckBox = nullptr;
    QPushButton *notesMoreOptionsPushButton = nullptr;

signals:
    void listaColonneChanged();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override { return true; }
    void CmImpostaColonna(int idCheckBoxSelezionato);
    bool CmImpostaColonna(const QString &idColonna, const QString &idGruppo, bool aggiungi);
    void CmVisualizzaElencoColonne(const QString &idGruppo);
    void CmVisualizzaElencoColonneBilancio();
    void CmVisualizzaElencoColonneCE();
    void CmVisualizzaElencoColonneNote();
    void ControllaColonneDefiniteUtente();

protected:
    // The twin pages: the group box, its boxes and the group's ids that do
    // not count as more columns.
    TabContBaseStampaColonneConti(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                  const char *gruppo, const QString &titolo, const QList<Casella> &caselle,
                                  const QStringList &offerte, QWidget *parent);
    // Runs the column list dialog on the copy; the tests answer it.
    virtual bool EseguiElencoColonne(ListaColonneReport &copia, const QString &idGruppo);

private:
    void costruisci(const QString &titolo);

    ContBase *m_conta = nullptr;
    ReportBilancioPerGruppi_Parametri &m_parametri;
    QString m_gruppo;
    QList<Casella> m_tabella;
    QStringList m_offerte;
    QList<QCheckBox *> m_caselle;
};
