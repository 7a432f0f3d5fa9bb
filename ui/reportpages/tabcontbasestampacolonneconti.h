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

#include "ui/reportpages/tabcolonnereportbase.h"

class QGroupBox;
class QPushButton;

class TabContBaseStampaColonneConti : public TabColonneReportBase
{
    Q_OBJECT
public:
    TabContBaseStampaColonneConti(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                  QWidget *parent = nullptr);

    QGroupBox *mainGroupBox = nullptr;
    QCheckBox *moreColumnsCheckBox = nullptr;
    QPushButton *moreOptionsPushButton = nullptr;
    QGroupBox *notesGroupBox = nullptr;
    QCheckBox *notesMoreColumnsCheckBox = nullptr;
    QPushButton *notesMoreOptionsPushButton = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override { return true; }
    void ControllaColonneDefiniteUtente() override;

protected:
    // The twin pages: the group box, its boxes and the group's ids that do
    // not count as more columns.
    TabContBaseStampaColonneConti(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                  const char *gruppo, const QString &titolo, const QList<Casella> &caselle,
                                  const QStringList &offerte, QWidget *parent);

private:
    void costruisci(const QString &titolo, const QList<Casella> &caselle);

    QString m_gruppo;
    QStringList m_offerte;
};
