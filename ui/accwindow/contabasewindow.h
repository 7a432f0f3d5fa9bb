// The document window of every accounting document (double-entry,
// income-expense, cash book). On top of the document window it puts the
// two accounting menus ("Account&1", "Account&2") with their actions, the
// four composition menus of the accounting reports, the enabling of all of
// them while a long task runs, and the dispatch of the compositions.
//
// The menus are built once, at construction, from the accounting's kind
// and flags: VAT entries only for a VAT accounting, the exchange-rate
// transaction only for a multi-currency one. Turning VAT on later does not
// rebuild them.
//
// The operations that the commands of the accounting reach are virtual so
// that the double-entry and cash-book windows give them their bodies.
// Every operation tolerates a window without an accounting: it returns
// false or null, without a message.
#pragma once

#include "system/cstringw.h"
#include "ui/docwindow/ifinestraconta.h"
#include "ui/docwindow/zeldatawindow.h"

#include <QList>
#include <QPair>

#include <memory>

class ClientiFornitori_Parametri;
class ContBase;
class IPreferiti;
class IReportCreator;
class Richiami_Creator;
class ProspettoEditorBase;
class ProspettoParam;
class ZDTabDati;
class DatiBaseCartella;
class DatiBaseConta;
class DatiSelezionaPeriodo;
class RiassuntoIva_Parametri;
class SchedaConto_Parametri;
class TabDatiView;
class DlgTabBase;
class IMenuPreferiti;
class ResocontoIvaChBase;
class QAction;
class TextDef;
class QMenu;
class XbrlDocumentParam;

class ContaBaseWindow : public ZelDataWindow, public IFinestraConta
{
    Q_OBJECT
public:
    ContaBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ContaBaseWindow() override;

    IFinestraConta *asContaWindow() override { return this; }
    ZelDataWindow *FinestraDati() override { return this; }
    // The accounting window that the window manager or a document window
    // answered with (null stays null).
    static ContaBaseWindow *Da(IFinestraConta *finestra) { return static_cast<ContaBaseWindow *>(finestra); }

    // The document's accounting object; null without one.
    ContBase *GetContaBase() const;

    // Hands the option dialogs of the imports (transactions, accounts and
    // categories, VAT codes, exchange rates) to the importers; once, at the
    // start-up of the windows.
    static void InstallaDialoghiImporta();
    // What the import dialog chose: the kind (a script filter task), the
    // format code, the filter id, the file (relative to the document's
    // folder or absolute), the UTF-8 and clipboard options.
    struct SceltaImporta
    {
        int tipo = 4;
        int formato = 0;
        QString idFiltro;
        QString nomeFile;
        bool utf8 = false;
        bool daClipboard = false;
    };
    // The import of a choice, from the filter run to the table shown.
    void ImportaFile_Esegui(const SceltaImporta &choice);

    // The menus, for the main window and the tests.
    QMenu *menuConta1() const { return m_menuConta1; }
    QMenu *menuConta2() const { return m_menuConta2; }
    // The composition menu of an id; null when not built.
    IMenuPreferiti *menuPreferiti(const QString &id) const;

    // The progress text of a command: its menu text without "..." and
    // without accelerator marks.
    static QString testoProgresso(const QAction *action);

public slots:
    void retranslateUi() override;
    void AggiornaActions() override;
    void AggiornaViewActions() override;
    void AggiungiFunzioni() override;
    // The copy keeps what DlgContaCopia asks; its default folder is this
    // document's. The caller shows its window and releases the creation
    // reference.
    ZelCartella *CreaCopiaFile() override;
    // The file and accounting properties of this window's accounting, or of
    // any accounting (also of another open document): one undo step.
    void ProprietaFileModifica() override;
    virtual void ProprietaFileModifica(ContBase *conta);
    bool EsportaFileExcel(const QString &name, VisualizzaFlags flags) override;
    bool EsportaFileHtml(const QString &name, VisualizzaFlags flags) override;
    bool EsportaFileXml(const QString &name, VisualizzaFlags flags) override;
    bool EsportaFilePdf(const QString &name, VisualizzaFlags flags) override;
    // The PDF dossier of the default composition, always through its dialog.
    void EsportaFilePdf() override;
    // The whole accounting into one file of the export type (1 HTML, 2 XML,
    // 3 Excel, 5 PDF) through the composition of that name; with flag 1 the
    // composition's dialog runs first. The composition becomes the one in
    // use and the list is saved into the document. The file is written
    // whole or not at all: an existing file is replaced only after the
    // export succeeded and the user agreed to rewrite it. True when the
    // file was written.
    virtual bool EsportaFile(const QString &name, int tipo, VisualizzaFlags flags);
    virtual void RicalcolaTotali();
    void RicontrollaContabilita() override;
    // Opens the document of the invoice number text: the customers' link
    // template (the suppliers' in a supplier list) made a file of the
    // document's folder, after a confirmation; a number that could leave
    // the folder is refused with a beep. Nothing runs through a shell.
    void DocInvoiceOpen(int dataId, int row, int ncd, const QString &text) override;
    virtual void SchedaContoVisualizza();
    // The cards of the stored options; with flag 1 through the cards dialog
    // first (accepted: stored, document modified), with flag 2 the view
    // re-reads its display settings. True when a view was shown.
    virtual bool SchedaContoVisualizza(VisualizzaFlags flags);
    // The cards of the options in a tab, the cursor on the card line made
    // from the source row linkedRow (-1 none); null when nothing was made.
    virtual TabDatiView *SchedaContoVisualizza(SchedaConto_Parametri &param, qint64 linkedRow);
    // The card of one account (kept as the stored options' only account,
    // the document not marked modified); an empty account asks through the
    // cards of the selection.
    virtual bool SchedaContoVisualizza(const QString &account, qint64 linkedRow);
    // The card of a cell (the floating button, Alt+click): an account or a
    // cost centre shows its card, a VAT code or VAT cell the VAT report, a
    // link cell opens or adds the link; other cells as any document window.
    void SchedaVisualizza(int dataId, int row, int ncd, const QString &text) override;
    virtual void SchedaFatturaVisualizza(int dataId, int row, int ncd, const QString &text);
    bool PreferitiVisualizza(const QString &id, const QString &name) override
    {
        return ZelDataWindow::PreferitiVisualizza(id, name);
    }
    bool PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags) override;

    // The accounting commands; those of the reports stay false here and the
    // double-entry and cash-book windows give them their bodies.
    virtual bool BilancioVisualizza(const QString &name) { Q_UNUSED(name) return false; }
    virtual bool BilancioConGruppiVisualizza() { return false; }
    virtual bool BilancioConGruppiVisualizzaJC(const QString &name) { Q_UNUSED(name) return false; }
    virtual void BloccaMovimenti();
    virtual void BloccoInfoVisualizza();
    virtual void CreaMovimentiDifferenzeCambio() {}
    virtual ZelCartella *CreaNuovoAnno() { return nullptr; }
    // The accounts as an XBRL instance: the taxonomy and the entity asked
    // on the "Xbrl" page (kept for the next export from this window), the
    // file asked, an existing file replaced only when the user agrees.
    virtual void EsportaFileXbrl();
    // The journal by period, through its dialog; the document is marked
    // modified only when the period or sort column changed.
    virtual void GiornaleVisualizza();
    // Asks what to import (DlgImportaFile), runs a script filter or takes a
    // statement out of an archive when the format needs it, runs the
    // importer and shows the receiving table at its first new row.
    virtual void ImportaFile();
    // The link commands of the current table tab; false when the tab does
    // not offer the command.
    virtual bool LinkAdd();
    virtual bool LinkOpen();
    virtual bool LinkRemove();
    virtual void MovimentiRicorrentiVisualizza();
    virtual void OrdinaMovimentiPerData();
    virtual bool ResocontoVisualizza(const QString &name) { Q_UNUSED(name) return false; }
    virtual bool RiassuntoIvaCHVisualizza(const QString &codiceIva = QString(), int ncd = -1, int row = -1);
    virtual bool RiassuntoIvaCHASaldoVisualizza(const QString &codiceIva = QString(), int ncd = -1, int row = -1);
    // The VAT report of one code, stored as the single code of the default
    // composition; an empty code opens the report's dialog on the default
    // composition. No defaults here: the composition form below takes
    // (name, flags).
    virtual bool RiassuntoIvaVisualizza(const QString &codiceIva, int ncd, int row);
    // The VAT report of a composition, through its editor with flag 1; the
    // composition becomes the one in use and the list is saved.
    virtual bool RiassuntoIvaVisualizza(const QString &name, VisualizzaFlags flags);
    // The report table (protected, every row too) in a tab; null when none.
    virtual TabDatiView *RiassuntoIvaVisualizza(const RiassuntoIva_Parametri &param, const QString &name, int ncd,
                                                qint64 linkedRow);
    virtual void SbloccaMovimenti();
    // The expiry dates (table 1000) in view 12.
    virtual void ScadenzeVisualizza();
    // The cards of the accounts and cost centres of the selected cells,
    // through the cards dialog; false when nothing was shown.
    virtual bool SchedaContoSelezioneVisualizza();
    virtual void TrovaDifferenzeRegistrazioni();
    // The customer and supplier lists (contabasewindow_clienti.cpp), each
    // shown as the invoices table in a protected tab: the statement by
    // invoice after the choice of one account or all, the open invoices,
    // and the open invoices by due date. Without a group set they offer the
    // settings first. The settings are kept in the document ("ClientiParam",
    // "FornitoriParam"); Impostazioni edits them, true when accepted.
    virtual void Clienti_Estratto();
    virtual void Clienti_FattureAperte();
    virtual void Clienti_FattureApertePerScadenza();
    virtual bool Clienti_Impostazioni();
    // The payment reminders: the customer settings (asked for while no
    // group is set), the reminder dialog, the print preview, and after a
    // printout the reminder transactions. False when cancelled.
    virtual bool Clienti_Richiami();
    virtual void Fornitori_Estratto();
    virtual void Fornitori_FattureAperte();
    virtual void Fornitori_FattureApertePerScadenza();
    virtual bool Fornitori_Impostazioni();

    // The composition editor of an id, which the caller deletes; null for
    // an id without one here.
    IParametriEditor *PreferitiGetEditor(const QString &id) override;

protected:
    void CreateActions() override;
    // The properties dialog of an accounting on the two working copies; the
    // double-entry window gives its own variant.
    virtual DlgTabBase *CreaDlgImpostazioni(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, ContBase &conta);
    // Opens a written export with the desktop's application; the tests
    // replace it.
    virtual void ApriFileEsportato(const QString &fileName);
    // The settings of the XBRL export in their dialog; false on cancel.
    virtual bool ChiediParametriXbrl(XbrlDocumentParam &param);
    // The cards and journal dialogs on the options; false on cancel.
    virtual bool ChiediSchedaConto(SchedaConto_Parametri &param);
    virtual bool ChiediGiornale(DatiSelezionaPeriodo &periodo);
    // The questions of the commands; the tests answer them.
    // An OK/Cancel box with Help: true for OK.
    virtual bool ChiediConferma(const TextDef &text);
    virtual void Informa(const TextDef &text);
    // The unlock password; false when cancelled.
    virtual bool ChiediPassword(QString &password);
    // The lock date proposed: the later date of the first and the last
    // selected transaction, raised to the current lock date.
    CStringW BloccoDataProposta();
    // The first steps of every accounting command: the accounting object,
    // and an open cell editor committed when the command recomputes.
    ContBase *contaPerComando(bool recomputes);
    // Both dates of the accounting period are set; otherwise the box says
    // so and the answer is false.
    bool ControllaPeriodo();
    // The composition of an accounting report chosen: its dialog first
    // when asked (false when cancelled), then its record read into param,
    // marked in use and the list saved.
    bool ScegliResoconto(ProspettoEditorBase &editor, IPreferiti &list, QString &name, ProspettoParam &param,
                         VisualizzaFlags flags);
    // The table of an accounting report in a tab, protected (every row
    // too) and tagged with the composition's ids for the tab's buttons; no
    // table: a beep and false.
    bool MostraResoconto(ZDTabDati *table, const QString &listId, const QString &name, VisualizzaFlags flags);
    // Hands an invoice's document to the desktop; the tests record it.
    virtual void ApriDocumentoFattura(const QString &path);
    // The customer and supplier dialogs on the record; false on cancel.
    virtual bool ChiediImpostazioniClientiFornitori(ClientiFornitori_Parametri &param);
    virtual bool ChiediSchedaClientiFornitori(ClientiFornitori_Parametri &param);
    // The reminder dialog on the creator's two records; false on cancel.
    virtual bool ChiediRichiami(Richiami_Creator &creator);
    // The print preview of the reminders; true when the document was
    // printed from it (the tests answer for the preview).
    virtual bool EseguiAnteprimaRichiami(Richiami_Creator &creator);
    // The shared steps of the Swiss VAT forms: the plug-in takes the
    // document's language and rounding, its default composition is edited,
    // the form shown and the compositions saved; false without a document,
    // on cancel, or when the net tax rates cannot be read.
    bool ReportPluginVisualizza(ResocontoIvaChBase &plugin, const QString &listId, const QString &description);
    // The shared steps of the customer and supplier commands: the settings
    // read from the document (and asked for while no group is set; false
    // when none is set then), and one of the lists (1 statement, 2 open
    // invoices, 3 by due date) shown.
    bool ClientiFornitori_Parametri_Pronti(ClientiFornitori_Parametri &param);
    bool ClientiFornitori_Impostazioni(ClientiFornitori_Parametri &param);
    void ClientiFornitori_Visualizza(ClientiFornitori_Parametri &param, int lista);

    QAction *actSchedaConto = nullptr;
    QAction *actGiornale = nullptr;
    QAction *actRicalcolaTotali = nullptr;
    QAction *actRicontrolla = nullptr;
    QAction *actTrovaDifferenze = nullptr;
    QAction *actBilancio = nullptr;
    QAction *actBilancioGruppi = nullptr;
    QAction *actResoconto = nullptr;
    QAction *actRiassuntoIva = nullptr;
    QAction *actIvaCHEffettivo = nullptr;
    QAction *actIvaCHSaldo = nullptr;
    QAction *actImporta = nullptr;
    QAction *actOrdinaMovimenti = nullptr;
    QAction *actScadenze = nullptr;
    QAction *actMovimentiRicorrenti = nullptr;
    QAction *actLinkAdd = nullptr;
    QAction *actLinkOpen = nullptr;
    QAction *actLinkRemove = nullptr;
    QAction *actBlocca = nullptr;
    QAction *actBloccoInfo = nullptr;
    QAction *actSblocca = nullptr;
    QAction *actDifferenzeCambio = nullptr;
    QAction *actNuovoAnno = nullptr;
    QAction *actSaldiApertura = nullptr;
    QAction *actEsportaXbrl = nullptr;
    QAction *actClientiFattureAperte = nullptr;
    QAction *actClientiFattureApertePerScadenza = nullptr;
    QAction *actClientiEstratto = nullptr;
    QAction *actClientiRichiami = nullptr;
    QAction *actClientiImpostazioni = nullptr;
    QAction *actFornitoriFattureAperte = nullptr;
    QAction *actFornitoriFattureApertePerScadenza = nullptr;
    QAction *actFornitoriEstratto = nullptr;
    QAction *actFornitoriImpostazioni = nullptr;

private:
    void CreateMenus();

    QMenu *m_menuConta1 = nullptr;
    QMenu *m_menuConta2 = nullptr;
    QMenu *m_menuIvaCH = nullptr;
    QMenu *m_menuLinks = nullptr;
    QMenu *m_menuBlocco = nullptr;
    QMenu *m_menuClienti = nullptr;
    QMenu *m_menuFornitori = nullptr;
    QList<IMenuPreferiti *> m_menusPreferiti;
    std::unique_ptr<XbrlDocumentParam> m_xbrlParam;
};
