// The option dialogs of the two journals: the journal by period that the
// accounting window shows as a table, and the single-entry journal offered
// as a composition. Both put together the period page and the sort column
// page (the choices of the account cards dialog: "None", then the date
// columns of the transactions); the single-entry journal adds its options
// page. They compute nothing: the callers read the results back.
#pragma once

#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"

class ContBase;
class QCheckBox;
class SingleEntryJournal_Param;
class TabSelezionaDaLista;
class TabSelezionaPeriodo;

class DlgGiornalePerPeriodo : public DlgTabBase
{
    Q_OBJECT
public:
    DlgGiornalePerPeriodo(ContBase *conta, const DatiSelezionaPeriodo &periodo, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;
    // Adds the period page and the sort column page.
    virtual void updateTabs();

    // The edited period: dates and specified flag as the period page left
    // them, the rest as passed in.
    DatiSelezionaPeriodo getDatiPeriodo() const { return m_periodo; }
    // The chosen sort key: a column number, or empty for "None".
    QString getSortField() const;

    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabSelezionaDaLista *tabSort = nullptr;

private:
    DatiSelezionaPeriodo m_periodo;
    DatiSelezionaPeriodo m_periodoConta;
};

class TabSingleEntryJournal : public TabWidgetBase
{
    Q_OBJECT
public:
    TabSingleEntryJournal(SingleEntryJournal_Param &opzioni, QWidget *parent = nullptr);

    QCheckBox *includiAperturaCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    SingleEntryJournal_Param &m_opzioni;
};

class DlgSingleEntryJournal : public DlgTabBase
{
    Q_OBJECT
public:
    DlgSingleEntryJournal(ContBase *conta, SingleEntryJournal_Param &opzioni, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;
    QString GetSortField() const;

    // Hands this dialog to the single-entry journal's composition editor.
    static void Install();

    TabSingleEntryJournal *tabOpzioni = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabSelezionaDaLista *tabSort = nullptr;
};
