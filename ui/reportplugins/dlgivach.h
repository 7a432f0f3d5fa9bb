// The settings dialogs of the two Swiss VAT forms: DlgIvaCh (effective
// method) with the period page, DlgIvaChASaldo (net tax rate method) with
// the rates page "Options" and then the period page. Help opens the topic
// named by the form's class id.
//
// InstallaDialoghiIvaCh() hands both dialogs to the forms (which live below
// the windows and reach them only through this seam); RimuoviDialoghiIvaCh()
// takes them back.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui_tabivachasaldo.h"
#include "zelapp/periods/datiselezionaperiodo.h"

class ResocontoIvaCh2011;
class ResocontoIvaChASaldo2011;
class ResocontoIvaChASaldoParam;
class TabSelezionaPeriodo;

// The four net tax rates of the record, one spin box each ("%", 0 to
// 99.99, two decimals). A disabled spin box is written back like the others.
class TabIvaChASaldo : public TabWidgetBase, public Ui_TabIvaChASaldo
{
    Q_OBJECT
public:
    TabIvaChASaldo(ResocontoIvaChASaldoParam &param, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ResocontoIvaChASaldoParam &m_param;
};

class DlgIvaCh : public DlgTabBase
{
    Q_OBJECT
public:
    DlgIvaCh(DatiSelezionaPeriodo &periodo, const DatiSelezionaPeriodo &limiti, ResocontoIvaCh2011 *plugin,
             QWidget *parent = nullptr);

    // The working period; after an accepted exec() the user's choice.
    DatiSelezionaPeriodo GetDatiPeriodo() const { return m_periodo; }
    QString GetDlgTitle() const override;

    TabSelezionaPeriodo *tabPeriodo = nullptr;

protected slots:
    void helpRequested() override;

private:
    DatiSelezionaPeriodo m_periodo;
    ResocontoIvaCh2011 *m_plugin;
};

class DlgIvaChASaldo : public DlgTabBase
{
    Q_OBJECT
public:
    // Edits the record in place (the form hands over a working copy).
    DlgIvaChASaldo(ResocontoIvaChASaldo2011 *plugin, ResocontoIvaChASaldoParam &param,
                   const DatiSelezionaPeriodo &limiti, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    // Each disables the spin box and the label of one rate.
    void DisabilitaAliquota1();
    void DisabilitaAliquota2();
    void DisabilitaAliquota1_2010();
    void DisabilitaAliquota2_2010();

    TabIvaChASaldo *tabAliquote = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;

protected slots:
    void helpRequested() override;

private:
    void Disabilita(QWidget *spinBox, QWidget *label);

    ResocontoIvaChASaldo2011 *m_plugin;
};

void InstallaDialoghiIvaCh();
void RimuoviDialoghiIvaCh();
