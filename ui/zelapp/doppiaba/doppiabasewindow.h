// The document window of a double-entry accounting. It gives the bodies of
// the reports that the accounting window leaves empty: the enhanced
// balance sheets by class and with groups, shown in the print preview and
// edited through their compositions; the accounting report, computed into
// a protected table shown in a tab whose composition buttons refresh it or
// reopen its dialog; and the routing of those compositions and of the help.
//
// Every report first needs the opening and closing dates of the accounting
// period; without them it explains so and does nothing.
#pragma once

#include "ui/accwindow/contabasewindow.h"

class CD_RiportaSaldi_Parametri;
class ContDoppia;
class DatiContribuente;
class DlgPrintPreview2;
class IPreferiti;
class IReportCreator;

class DoppiaBaseWindow : public ContaBaseWindow
{
    Q_OBJECT
public:
    DoppiaBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DoppiaBaseWindow() override;

    ContDoppia *GetContDoppia() const;

    // The one-argument forms of the window's reports stay callable beside
    // the forms with flags declared below.
    using ContaBaseWindow::BilancioConGruppiVisualizzaJC;
    using ContaBaseWindow::ResocontoVisualizza;

    // The help topic of the window when the current tab has none of its own.
    QString helpTopic() const;

public slots:
    void retranslateUi() override;
    bool OpenHelp() override;
    void SchedaFatturaVisualizza(int, int, int, const QString &) override {}
    bool PreferitiVisualizza(const QString &id, const QString &name) override
    {
        return ContaBaseWindow::PreferitiVisualizza(id, name);
    }
    bool PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags) override;
    bool BilancioConGruppiVisualizza() override;
    bool BilancioVisualizza(const QString &name) override { return BilancioVisualizza(name, VisualizzaFlags(0)); }
    virtual bool BilancioVisualizza(const QString &name, VisualizzaFlags flags);
    // The balance sheet per groups: the Section column of the chart is
    // offered to be filled on first use, then as the balance sheet by class.
    virtual bool BilancioConGruppiVisualizzaJC(const QString &name, VisualizzaFlags flags);
    // The accounting report into its table (protected, every row too, with
    // the composition's ids for the tab's buttons); no table: a beep and
    // false.
    virtual bool ResocontoVisualizza(const QString &name, VisualizzaFlags flags);
    IParametriEditor *PreferitiGetEditor(const QString &id) override;
    // The Italian VAT commands (doppiabasewindow_ivaitalia.cpp), in the
    // submenu of the Italian VAT reports of a VAT book. Each reads the
    // taxpayer record from the document. The four reports (the registers,
    // the customer and supplier totals and summary, the communication list
    // and its 2012 edition) run in the preview through the document's
    // compositions of the creator's class id: an empty name takes the one in
    // use (else "__default__"); from the menu their dialog opens first.
    bool ReportIvaItaliaRegistriIva(const QString &name = QString(),
                                    VisualizzaFlags flags = VisualizzaModificaImpostazioni);
    bool ReportIvaItaliaCFTotali(const QString &name = QString(), VisualizzaFlags flags = VisualizzaModificaImpostazioni);
    bool ReportIvaItaliaCFDettaglio(const QString &name = QString(),
                                    VisualizzaFlags flags = VisualizzaModificaImpostazioni);
    bool ReportIvaItaliaSpesometro(const QString &name = QString(),
                                   VisualizzaFlags flags = VisualizzaModificaImpostazioni);
    bool ReportIvaItaliaSpesometro2012(const QString &name = QString(),
                                       VisualizzaFlags flags = VisualizzaModificaImpostazioni);
    // "Dati contribuente" on the record; accepted, the record is stored in
    // the document as one undo step.
    bool ReportIvaItaliaDatiContribuente();
    // The Italian VAT journal computed and its table shown (protected) in a
    // tab whose refresh button computes it again; false, with a beep, when
    // no table results.
    bool ReportIvaItaliaLibroGiornale(const QString &name = QString(), VisualizzaFlags flags = VisualizzaFlags(0));
    // "Compilazione spesometro" on the record (stored as one undo step when
    // accepted), then the communication file into a file asked for: never
    // the document or its companions, an existing file replaced only after
    // the question, written whole or not at all. The writer's messages go
    // to the message list. True when the file was written.
    bool ReportIvaItaliaSpesometro2012InvioTelematico();
    // The next year's file: after the questions about exchange differences
    // and imbalances, the carry-forward options (kept in this document under
    // "CONTA"/"RIPORTASALDI"); the new document opens in its own window with
    // its properties dialog, in this document's folder. Null when cancelled
    // or when it could not be made.
    ZelCartella *CreaNuovoAnno() override;
    // The opening balances taken again from the previous year's file (kept
    // relative to this document's folder when it lies there); the previous
    // document is given back on every path.
    void AggiornaSaldiApertura() override;
    // A set of books converts into income and expense books or any kind of
    // double-entry books.
    void ConvertiFile_Tipi(ListaContCampo &list) const override;
    // The base conversion, and a warning when the change of rounding alone
    // unbalanced the opening balances.
    ZelCartella *ConvertiFile() override;
    // The exchange-rate profit and loss transactions at a date asked for;
    // the cursor goes to the first of them.
    void CreaMovimentiDifferenzeCambio() override;

protected:
    void CreateActions() override {}
    // The double-entry variant of the properties dialog; the second
    // currency's stored rate is refreshed from the rate table first.
    DlgTabBase *CreaDlgImpostazioni(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, ContBase &conta) override;
    // The questions of the year-end commands; the tests answer them.
    virtual bool ChiediData(const QString &label, QString &date);
    virtual bool ChiediFile(const QString &label, QString &fileName, const QString &filter, const QString &baseDir);
    // Runs the carry-forward dialog on param; true (param updated) on OK.
    virtual bool EseguiRiportaSaldi(CD_RiportaSaldi_Parametri &param, const QString &amount, ContDoppia *conta);
    // Shows a new document's window and its properties dialog.
    virtual void MostraFinestra(ZelCartella *document, ContBase *conta);

private:
    void AggiornaSaldiApertura_Da(ZelCartella *previous, ContDoppia *conta, ZelCartella *document);
    // The Italian VAT submenu, after the Swiss one.
    void CreaMenuIvaItalia();
    enum class RapportoIvaItalia { Registri, CFTotali, CFDettaglio, Spesometro, Spesometro2012 };
    bool ReportIvaItaliaVisualizza(RapportoIvaItalia report, const QString &name, VisualizzaFlags flags);
    // The first steps of the Italian VAT commands: the double-entry
    // accounting (null without it, or without the period's dates when
    // periodo asks for them) and the taxpayer record read from the document.
    ContDoppia *ContaIvaItalia(DatiContribuente &dati, bool periodo);
    // The record accepted in a taxpayer dialog into the document.
    bool ScriviDatiContribuente(const DatiContribuente &dati, const QString &title);

    QMenu *m_menuIvaItalia = nullptr;
};
