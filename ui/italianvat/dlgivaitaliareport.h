// The settings dialogs of the Italian VAT reports, each on the options
// record of its report creator: an options page of its own, then the
// period page and the margins page. The pages write into the record only
// when the dialog is accepted; "&Stampa definitiva" is shown, never edited.
//
// InstallaDialoghiIvaItalia() hands the dialogs to the report creators
// (ReportIvaItalia_Creator::SetDialogo), which live below the windows;
// RimuoviDialoghiIvaItalia() takes them back.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui_tabivaitaliaopzioniclientifornitori.h"
#include "ui_tabivaitaliaopzioniclientifornitoridettaglio.h"
#include "ui_tabivaitaliaopzioniregistri.h"
#include "ui_tabivaitaliaopzionispesometro.h"

class ContBase;
class QCheckBox;
class ReportIvaItalia_Parametri;
class ZelPairModel;

// What the four options pages share: the print date and time and the
// (read-only) final printing.
class TabIvaItaliaOpzioniBase : public TabWidgetBase
{
    Q_OBJECT
public:
    ReportIvaItalia_Parametri &Parametri() { return m_parametri; }

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected:
    TabIvaItaliaOpzioniBase(ReportIvaItalia_Parametri &parametri, QWidget *parent);
    // The form's two check boxes, once it is built.
    void Collega(QCheckBox *visualizzaDataOra, QCheckBox *stampaDefinitiva);

    ReportIvaItalia_Parametri &m_parametri;

private:
    QCheckBox *m_visualizzaDataOra = nullptr;
    QCheckBox *m_stampaDefinitiva = nullptr;
};

class TabIvaItaliaOpzioniClientiFornitori : public TabIvaItaliaOpzioniBase,
                                            public Ui_TabIvaitaliaOpzioniclientifornitori
{
    Q_OBJECT
public:
    TabIvaItaliaOpzioniClientiFornitori(ReportIvaItalia_Parametri &parametri, QWidget *parent = nullptr);
};

class TabIvaItaliaOpzioniClientiFornitoriDettaglio : public TabIvaItaliaOpzioniBase,
                                                     public Ui_TabIvaitaliaOpzioniclientifornitoridettaglio
{
    Q_OBJECT
public:
    TabIvaItaliaOpzioniClientiFornitoriDettaglio(ReportIvaItalia_Parametri &parametri, QWidget *parent = nullptr);
};

class TabIvaItaliaOpzioniSpesometro : public TabIvaItaliaOpzioniBase, public Ui_TabIvaitaliaOpzioniSpesometro
{
    Q_OBJECT
public:
    TabIvaItaliaOpzioniSpesometro(ReportIvaItalia_Parametri &parametri, QWidget *parent = nullptr);
};

// The register to print (the five registers of the report, an unknown
// name shown and stored as the single register) and the protocol
// numbering.
class TabIvaItaliaOpzioniRegistri : public TabIvaItaliaOpzioniBase, public Ui_TabIvaitaliaOpzioniregistri
{
    Q_OBJECT
public:
    TabIvaItaliaOpzioniRegistri(ReportIvaItalia_Parametri &parametri, QWidget *parent = nullptr);

    const ListaContCampo &ListaTipiRegistro() const { return m_listaTipiRegistro; }

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected slots:
    void CreaListaTipiRegistro();

private:
    ListaContCampo m_listaTipiRegistro;
    ZelPairModel *m_model = nullptr;
};

// The frame of the four dialogs: its options page, the period page bounded
// by the accounting's period, the margins page.
class DlgIvaItaliaReportBase : public DlgTabBase
{
    Q_OBJECT
protected:
    DlgIvaItaliaReportBase(ContBase *conta, ReportIvaItalia_Parametri &parametri, QWidget *parent);
    void AggiungiPagine(const QString &title, TabWidgetBase *opzioni);

    ReportIvaItalia_Parametri &m_parametri;

private:
    ContBase *m_conta;
};

class DlgIvaItaliaRegistri : public DlgIvaItaliaReportBase
{
    Q_OBJECT
public:
    DlgIvaItaliaRegistri(ContBase *conta, ReportIvaItalia_Parametri &parametri, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;
};

class DlgIvaItaliaClientiFornitori : public DlgIvaItaliaReportBase
{
    Q_OBJECT
public:
    DlgIvaItaliaClientiFornitori(ContBase *conta, ReportIvaItalia_Parametri &parametri, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;
};

class DlgIvaItaliaClientiFornitoriDettaglio : public DlgIvaItaliaReportBase
{
    Q_OBJECT
public:
    DlgIvaItaliaClientiFornitoriDettaglio(ContBase *conta, ReportIvaItalia_Parametri &parametri,
                                          QWidget *parent = nullptr);
    QString GetDlgTitle() const override;
};

class DlgIvaItaliaSpesometro : public DlgIvaItaliaReportBase
{
    Q_OBJECT
public:
    DlgIvaItaliaSpesometro(ContBase *conta, ReportIvaItalia_Parametri &parametri, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;
};

void InstallaDialoghiIvaItalia();
void RimuoviDialoghiIvaItalia();
