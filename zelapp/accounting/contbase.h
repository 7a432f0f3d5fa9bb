// The application-type object of every accounting document, and the base of
// the double-entry type (ContDoppia) and of the income-expense and cash-book
// type (ContCassa). It holds the accounting properties (DatiBaseConta), the
// report settings kept in the system keys, and a borrowed pointer to each
// standard table of an accounting document (the document owns the tables;
// a pointer is null while the document has no such table).
//
// After a file has been read the document calls, in this order,
// VerifyLettoTuttoDaFile (which takes the tables and refuses a file that
// lacks one its accounting needs), SysKey_SetVaribiliConValoriSysKey (which
// takes the properties from the system keys) and
// VerifyLettoTutto_AggiornaValori. So the first of them sees the
// properties as the constructors left them, not as stored in the file.
//
// The type tests answer from the accounting kind and the simple flag that
// the derived types set in their constructors, so this folder names neither
// of them.
#pragma once

#include "base/data/rigalist.h"
#include "base/document/iarchiviato.h"
#include "base/document/zelaction.h"
#include "base/messages/contamsg.h"
#include "system/contcampo.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/periods/icontaperiodo.h"
#include "zelapp/rows/icontamovbase.h"
#include "zelapp/vatcalc/icontacalciva.h"

#include <QStringList>

#include <functional>

class CDecimal;
class ColonnaList;
class ContenitoreUndo;
class DatiBaseCartella;
class LangModule;
class MsgMgr;
class StruCalcolaLivelli;
class StructFaiStatistica;
class TipoCampoConParti;
class TipoColonna;
class TipoContiBase;
class TipoDefCampo;
class TipoMovBase;
class TipoRigaCodIva;
class TipoVisteList;
class InfoMessages;
class ListaContCampo;
class ParamAddToListBox;
class ParametriDlgXML;
class IPreferiti;
class IReportCreator;
class RiassuntoIva_Parametri;
class Rinomina_Parametri;

class ContBase : public ZelAction, public IContaCalcIva, public IContaPeriodo, public IContaMovBase
{
public:
    // Table numbers of an accounting document.
    enum TabellaConta {
        TAB_CONTI = 100,
        TAB_CATEGORIE = 101,
        TAB_MOVIMENTI = 103,
        TAB_CAMBI = 105,
        TAB_BUDGET = 106,
        TAB_IVACOD = 110,
        TAB_RIASSUNTOIVA = 111,
        TAB_SCHEDACONTO = 120,
        TAB_TOTALI = 150
    };

    // Protection state of a transaction row locked by the transaction lock.
    static constexpr qint32 PROTEZIONE_BLOCCO = 2;

    // Column format of the document-link column of transactions.
    static const QString DEFAULT_LINK_FORMAT;           // ":link:symbol:"
    // XML names of the DATEV columns of the accounts table.
    static const QString DATEV_FIELD_ACCOUNT_XMLNAME;     // "DatevAccount"
    static const QString DATEV_FIELD_ISAUTOMATIC_XMLNAME; // "DatevAuto"

    // Kind 0 and no table yet; the document opens on the transactions; both
    // roundings take the options' rounding type.
    ContBase(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ContBase() override;

    // The five creation options and, as the decimals of currency amounts,
    // those of the basic-currency rounding; the other options stay.
    void GetOpzioniCreazione(OpzioniCreaCartella &options) const override;
    // Appends or skips a row of another document during a merge: a locked
    // transaction arrives unlocked, an account or group already present is
    // skipped, a VAT code present with equal values is skipped and one with
    // other values is added with a warning.
    bool MergeDatiAddRiga(ZDTabDati &table, TipoRiga &row) override;
    // The document's rounding type and that of both accounting roundings;
    // their decimals stay.
    void SetRoundingType(qint32 roundingType) override;
    // The accounting properties and the four report records from the
    // system-key table, and back.
    void SysKey_SetVaribiliConValoriSysKey() override;
    void SysKey_SetSysKeyConValoriVariabili() override;
    bool VerifyCompatibility(bool flag) override { return true; }
    // Takes the tables after a read; false when one the accounting needs is
    // missing, and the document then refuses the file.
    bool VerifyLettoTuttoDaFile() override;
    // Brings a document of an older version up to date after the read.
    void VerifyLettoTutto_AggiornaValori() override;

    // The conversion of version-400 documents (see ZelAction).
    qint32 GetTipoContabilita() const override { return m_datiBaseConta.TipoContabilita; }
    void AggiornaVersion400_CampoDatiCambiaNcd() override;
    void AggiornaVersion400_SysKey(const RigaList &oldKeys, const ContCampo *record400) override;
    bool AggiornaVersion400_Colonne(ZelCartella *modello) override;
    // The conversion of version-300 documents (see ZelAction).
    bool V3Converti_MovTogliBlocchi() override;
    bool V3Converti_InvertiMoltCambi() override;
    void V3Converti_Semplice() override;
    void V3Converti_ValoriDaVecchia(ZelCartella *vecchia, const ContCampo *record300) override;
    void V3Converti_DopoUnione() override;
    bool IsContaSemplice() const override { return IsSemplice(); }
    void V2Converti_Impostazioni(const ContCampo &applicazione) override;
    // The VAT amount type of each transaction from its VAT code.
    void AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs();
    // The balance sheet per groups of version 6 (the default composition of
    // "ReportEnhancedGruppi") stored as a composition of the current report;
    // the double-entry type does it, the default does nothing.
    virtual void ConversioneVersione7_BilancioPerGruppi() {}
    // Files saved before 5.0.7: the profit and loss statement takes the
    // column headings of the balance sheet (the report record "Variabili");
    // the double-entry type does it, the default does nothing.
    virtual void ConversioneVersione5_IntestazioniCE() {}

    // The check before a lock: every transaction with an error (the date
    // made mandatory for the check) gets its messages and error type 2;
    // true, and the result's flag set, when there is one.
    virtual bool Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco &result);
    // Hooks that the accounting types override; the defaults do nothing.
    // Fills the computed extra fields of every transaction row (the probable
    // multi-row group, the amounts each account receives); the accounting
    // types override it, the journal calls it before reading the rows.
    virtual void CampiExtraMov_Riempi() {}
    // The definitions of those computed columns, for the document's type
    // and options (system columns, width 220): 1200; 1205 and 1123 with
    // VAT; 1207, 1209, 1211; 1208, 1210, 1212 when multi-currency; then
    // 1400, 1402 (1401, 1403 multi-currency) for double entry, or 1400 and
    // 1401 for income-expense and cash books. A new list; no table changes.
    virtual ColonnaList CampiExtraMov_CreaColonne() const;
    // Makes a row of the Budget table ready for its journal lines as an
    // edit makes a transaction (pos: its place in the expanded budget): its
    // VAT amounts and computed extra amounts. False, changing nothing, for
    // a type that makes no budget lines (here).
    virtual bool Budget_CalcolaRiga(TipoRiga &row, qint64 pos) { return false; }
    virtual bool EseguiMacroMov_SuCampoDocInvoice(qint64 row, QString text) { return false; }

    // --- Cell commands (contbase_eseguimacro.cpp), run by the table tab's
    // execute-macro key on the current cell. Only cells of the Transactions
    // table get a menu text (%1: the shortcut); the sign inversion of the
    // opening and budget amounts of Accounts and Categories and the
    // description completion of the Budget run all the same. A command
    // never rewrites a protected (or locked) row: it is refused with
    // "Protected rows: cannot delete or edit". Every row change is one undo
    // step "Edit" with the row hooks (the row is posted again).
    bool EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column) override;
    bool EseguiMacro(StruEseguiMacro &macro) override;
    // The amount of the cell (or the typed text) with the sign inverted.
    bool EseguiMacro_InvertiImporto(qint32 table, qint64 row, const QString &text, qint32 column);
    // The typed date (display form), else the first date of the column in
    // the row and the 19 rows above, plus one day; false without a date.
    bool EseguiMacroMov_SuCampoData(qint32 table, qint64 row, qint32 column, const QString &text);
    // The row's Date into its DateDocument.
    bool EseguiMacroMov_SuCampoDataDoc(qint32 table, qint64 row);
    // An empty text numbers the Doc; another text pastes the recurring
    // transactions whose Doc it is (rows whose description starts with
    // "**" are never pasted, a leading "*" or "\*" loses its first
    // character), as one undo step "Copy rows". False with a message when
    // none exists.
    bool EseguiMacroMov_SuCampoDoc(qint32 table, qint64 row, const QString &text);
    // The next free code of the column after the text (or after the last
    // code above the row), "1" when there is none.
    bool EseguiMacroMov_SuCampoDocProt(qint32 table, qint64 row, qint32 column, const QString &text);
    // Adds (amount type 0) or takes out (type 1) the VAT of the typed code
    // to the row's amount, keeping its sign; false for an empty amount or
    // amount type 2.
    bool EseguiMacroMov_SuCampoCodIva(qint32 table, qint64 row, const QString &text);
    // Takes the values of the transaction whose description starts with the
    // text (case ignored; the smallest description wins, the later row on
    // ties), then of the previous year's transactions when allowed.
    bool EseguiMacroMov_CercaRigaConDesUguale(qint32 table, qint64 row, const QString &text);
    bool EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(const RigaList &rows, qint64 escludi, const QString &text,
                                                       TipoRiga &out) const;
    // Inserts a transaction with the dates, document columns and
    // description of the current one (below it), or of the nearest one
    // within 20 rows above an empty current row (in its place); the cursor
    // goes to its description.
    bool EseguiMacro_Mov_AggiungiMovUguale(StruEseguiMacro &macro);
    // After a command changed the amount of a multi-currency row: the type
    // fills its missing exchange values. Nothing here.
    virtual void EseguiMacro_RiempiCampiDivisa(TipoRiga &row) {}
    // The previous year's transactions for description completion, read
    // once when "RiprendiDesMovAnnoPrec" is set; when the file cannot be
    // opened, a message and the setting turned off.
    void AggiornaListaMovAnnoPrec();
    const RigaList &GetListaMovAnnoPrec() const { return m_movAnnoPrecedente; }

protected:
    // The commands every accounting type shares, without the protection
    // test (the types test first, then run these before their own).
    bool EseguiMacro_Comuni(StruEseguiMacro &macro);
    // True, with the message, when the row is protected.
    bool EseguiMacro_RigaProtetta(qint32 table, qint64 row) const;
    bool EseguiMacro_SalvaRiga(qint32 table, qint64 row, const TipoRiga &newRow);
    QString EseguiMacroMov_ProssimoCodice(ZDTabDati *data, qint64 row, qint32 column, QString text) const;

public:

    // The archive of the whole accounting from the command line: the type
    // word of "cmd_p2" (html, xml, excel, pdf; any other: false), the
    // archive's defaults, the stored "__default__" composition only with
    // "export_use_param", the command options, then the file ("cmd_p1" or
    // the proposed name), replaced only by a complete archive.
    bool ArchiviaParam(CmdExecute_param &param) override;
    // The maker of that archive's driver (CB_ArchiviaTo), which the archive
    // module above this one installs at start-up; without it the archive
    // fails as for an unknown type word.
    static void SetArchiviaFactory(IArchiviaTo::Factory factory);
    // The composition lists of the accounting by id: the four archive lists
    // "ArchiviaExcel", "ArchiviaHtml", "ArchiviaPdf", "ArchiviaXml" and the
    // VAT report's "RiassuntoIva", the single-entry journal's
    // "SingleEntryJournal"; an empty list for any other id.
    IPreferiti PreferitiGetParam(const QString &id) override;
    // A new report creator for the compositions of the id (the caller owns
    // it), or null when the accounting has no report of that id. The
    // accounting types answer for their statements; the archive reaches the
    // enhanced reports through it.
    virtual IReportCreator *CreaReportCreator(const QString &id);
    // The archive list of an export type (5 Pdf, 3 Excel, 2 Xml, else
    // Html), described "Export" and the type.
    IPreferiti Archivia_Preferiti(int tipo);
    IPreferiti FaiRiassuntoIva_Preferiti();
    // The compositions of the accounting report ("AccountingReport") and of
    // the single-entry journal ("SingleEntryJournal").
    IPreferiti Resoconto_Preferiti() const;
    IPreferiti SingleEntryJournal_Preferiti() const;

    // --- Journal table and period codes (contbase_giornale.cpp); the
    // invoices table (journal/contbase_fatture.cpp, beside the journal
    // columns it is made of).
    // The journal table (160, a copy of the Transactions' columns and
    // views): the transactions dated within the journal period of the base
    // data ("GIORNALE"), each keeping its row index, sorted by the period's
    // sort column when above 0; one empty row when none falls in the
    // period; headed with its name and the period, kind 97. Null when the
    // user cancelled or there are no transactions to copy. The
    // income-expense type recomputes its running balances first when asked.
    ZDTabDati *GiornaleCalcola(bool ricalcolaCassa) override;
    // Writes the period into a computed table: the attributes, " [period]"
    // after its header and the long period text as attribute 17.
    void GiornaleCalcola_SetInfoPeriodo(const DatiSelezionaPeriodo &periodo, ZDTabDati *table) const;
    // The same for every computed table (contbase_schedainfo.cpp), and the
    // print running texts of every view: the header before the period and
    // the long period text; with setColumnHeader the second heading line of
    // the description (1012) in every view becomes " [long period]", or
    // empty without a period.
    void Scheda_SetInfoPeriodo(const DatiSelezionaPeriodo &periodo, ZDTabDati *table, bool setColumnHeader) const;
    // The dates of a period code ("2Q", "3M") counted from the opening
    // date; an empty code gives the opening, respectively the closing date.
    QString StartPeriod(const QString &code) const;
    QString EndPeriod(const QString &code) const;
    // The invoices table (162): the Transactions' columns as they are now
    // followed by the journal columns, views 1 "Base", 16 "Currency" (only
    // multi-currency) and 2 "Complete", display order 96, rows not saved.
    // A second call reuses the table and empties it. Null without a
    // Transactions table.
    ZDTabDati *CreateUnitFatture();

    // --- Account cards (contbase_schedaconto.cpp). A card lists the
    // transactions of one account (or cost centre) with the running
    // balance, between an opening or carried-forward row and a totals row;
    // the accounting types compute the transaction rows, this object the
    // shared parts. A card never changes the accounting tables: its only
    // trace outside the card table is the balance-check warning and the
    // must-recalculate flag the type may set.
    enum { TAB_SCHEDACONTO_LAVORO = 1002 };
    // The card of param's current account into the account card table.
    ZDTabDati *SchedaContoCalcola(SchedaConto_Parametri &param);
    // The card of param's current account into table; null (nothing
    // computed) for a type without cards.
    virtual ZDTabDati *SchedaContoCalcola(SchedaConto_Parametri &param, ZDTabDati *table);
    // Date column Date (1010) when a period has none, the has-rows flag
    // reset, the table sharing the Transactions' column numbers, the key
    // indexes of Accounts, Categories and VAT codes fresh.
    void SchedaContoCalcola_Prepara(SchedaConto_Parametri &param, ZDTabDati *table);
    // Whether a card row belongs to the selection: its date (the chosen
    // date column, else Date) is not after the period's end. A kept row gets
    // that date in field 1999, protection and no page break; rows before
    // the period are kept for the carried-forward amount.
    bool SchedaContoCalcola_RigaTieni(const SchedaConto_Parametri &param, TipoRiga &row) const;
    // The special rows: protected, kind 2, key in SysCod (field 2) and text
    // in Description, in the document's language.
    TipoRiga SchedaContoCalcola_GetRigaSaldoIniziale(const SchedaConto_Parametri &param) const;
    TipoRiga SchedaContoCalcola_GetRigaRiporto(const SchedaConto_Parametri &param) const;
    TipoRiga SchedaContoCalcola_GetRigaTotali(const SchedaConto_Parametri &param) const;
    // Header of a card table: the account, its currency (multi-currency)
    // and description, or "[Account not found]"; attribute 10 the account;
    // then the period texts.
    virtual void SchedaConto_SetInfo(SchedaConto_Parametri &param, ZDTabDati *table);
    // The cards of every account of param's list one after another in the
    // account card table, each in a section of its own when there are
    // several; null when the user cancelled or the type makes no cards.
    virtual ZDTabDati *SchedaContoVisualizza_CreaSchede(SchedaConto_Parametri &param);
    // The card of one account with the stored card options (kept back
    // with that account as the only one listed); true when it was made. An
    // empty account makes nothing here: choosing accounts is the window's.
    bool SchedaContoVisualizza(QString account, qint64 flags) override;
    // Whether the type computes cards (the archive offers them only then).
    virtual bool SchedaConto_IsDisponibile() const { return false; }
    // Brackets a run of many cards over unchanged books (all cards, the
    // archive): a type may keep what it decoded of the transactions until
    // the end. Calls nest.
    virtual void SchedaConto_InizioSerie() {}
    virtual void SchedaConto_FineSerie() {}

    // The accounting properties.
    const DatiBaseConta &GetDatiBaseConta() const { return m_datiBaseConta; }
    DatiBaseConta &GetDatiBaseConta() { return m_datiBaseConta; }

    // The type tests.
    bool IsDoppia() const { return m_datiBaseConta.TipoContabilita == 1; }
    bool IsCassaOSemplice() const { return m_datiBaseConta.TipoContabilita == 2; }
    // Income and expense accounting.
    bool IsSemplice() const { return IsCassaOSemplice() && m_datiBaseConta.ContaSemplice; }
    // Cash book.
    bool IsCassa() const { return IsCassaOSemplice() && !m_datiBaseConta.ContaSemplice; }

    // The second currency of a multi-currency double-entry book, for the
    // computations of this layer (the VAT summary): the rate is refreshed
    // from the rate table, then amounts are converted with it. Without a
    // second currency nothing is refreshed and no conversion succeeds.
    virtual void Cambi_MettiCambioDivisa2() {}
    virtual bool Cambio_CambiaInDivisa2(const QString &currency, const CStringW &amountCurrency,
                                        const CStringW &basicAmount, CStringW &out) const;

    // The report settings kept under "CONTBASE" / "REPORT1".
    const ContCampo &GetReportVariabili() const { return m_ccVariabili; }
    const ContCampo &GetReportMargini() const { return m_ccMargini; }
    const ContCampo &GetReportTesti() const { return m_ccTesti; }
    const ContCampo &GetReportStile() const { return m_ccStile; }
    void SetReportVariabili(const ContCampo &record) { m_ccVariabili = record; }
    void SetReportMargini(const ContCampo &record) { m_ccMargini = record; }
    void SetReportTesti(const ContCampo &record) { m_ccTesti = record; }
    void SetReportStile(const ContCampo &record) { m_ccStile = record; }

    // The column groups of the transaction-like tables, in the document's
    // current language; each returns a new unnamed column list and changes
    // no table. The base group (budget variant: the end date and the
    // repetition after the date, Doc hidden, Notes shown), cost centres,
    // due dates, the transaction lock (1050, 1052, 1051, 1053) and VAT
    // (the amount type 1131 only when "utenteModificaIvaImportoBaseIs").
    ColonnaList CreateCampiMovimenti_Base(bool budget) const;
    ColonnaList CreateCampiMovimenti_CentriCosto() const;
    ColonnaList CreateCampiMovimenti_DataScad() const;
    ColonnaList CreateCampiMovimenti_Blocco() const;
    ColonnaList CreateCampiIvaMov() const;
    // The journal columns (view "Base", System): 63 visible, unprotected
    // System columns of width 220 whose numbers and XML names are the
    // format of a journal line (contbase_campimov.cpp).
    ColonnaList CreateCampiJournalCalc() const;
    // The VAT columns a view shows: all, partial, minimum. Other columns and
    // column numbers the view lacks are left alone.
    static void ShowTabMovColonneIvaTutti(ColonnaList &view);
    static void ShowTabMovColonneIvaParz(ColonnaList &view);
    static void ShowTabMovColonneIvaMinimo(ColonnaList &view);
    // Adds to views the cost-centre view (number ccView) and the due-date
    // view (12) of the transaction columns.
    static void AggiungiVisteCCScad(TipoVisteList &views, const ColonnaList &list, qint32 ccView,
                                    const LangModule *lang);
    // Empties (value and formula) the fields 1350 to 1499 of a transaction:
    // the account, amount and currency columns of each accounting type.
    static void Cancella_DatiNcd1350(TipoRiga &row);
    // When a file becomes a new file of a kind without room for some data,
    // the data go: these empty whole fields (value and formula) in every
    // row, keeping the columns and the views, with no undo step and no
    // message; a table the accounting lacks is skipped.
    // Field 4 (Section) of Accounts and Categories.
    void Cancella_DatiColonneSezioni();
    // The address fields of Accounts, except Company (1102), LastName (1116)
    // and Code (1122), which also name the account of a supplier or client.
    void Cancella_DatiIndirizziTabConti();
    // The VAT properties (VAT account, VAT rounding, the amount posted to
    // the cost centres of a VAT transaction) and the VAT fields of Accounts,
    // Categories, Transactions and Budget. The VAT and fiscal numbers of the
    // accounts (1040, 1041) stay; ConIva is the caller's.
    void Cancella_DatiColonneIva();

    // The VAT codes table: its columns (a system view numbered 1, after the
    // base columns of every table; 1026 only with
    // "utenteModificaIvaImportoBaseIs"), and a new table 110 with one empty
    // row, views 1 "Base" and 10 "Complete", key 1011, for the caller to add
    // to the document.
    ColonnaList CreateCampiIvaCod() const;
    ZDTabDati *CreateUnitIvaCod() const;

    // The VAT summary table: completes the column list the accounting type
    // gives (name, VAT code, taxable and rate shown, the group and total
    // columns appended, the second-currency totals only when multi-currency),
    // and builds a new table 111 on the completed list with views 1, 15, 12,
    // 13, 14 (and 16 when multi-currency), for the caller to add.
    void CreateCampiRiassuntoIva(ColonnaList &list) const;
    ZDTabDati *CreateUnitRiassuntoIva(ColonnaList &list) const;
    // The VAT summary of the options' period and codes computed into the
    // VAT summary table (riassuntoiva.h), which is returned; null when the
    // document lacks a table it needs or the user cancelled, and then the
    // table is as it was.
    ZDTabDati *FaiRiassuntoIva(const RiassuntoIva_Parametri &params);
    // Whether a double click on a cell opens the VAT summary, and for
    // which code: on VatCode (1111 of Transactions, VAT summary and
    // Account card; 1011 of VAT codes) the text becomes the bare code
    // (brackets and a leading "-" removed), on the rate (1112; 1016 of VAT
    // codes) it is emptied; any other cell: false, text unchanged.
    static bool NotifyMouseDblClk_isRiassuntoIva(qint32 table, qint32 column, QString &text);

    // The columns of an exchange-rate table (system view 1 "Base"): for the
    // exchange-rate history document (history true) with a visible date and
    // without the opening rate.
    static ColonnaList CreateCampiCambi(const LangModule *lang, bool history);
    // The same in the language of a language identifier.
    static ColonnaList CreateCampiCambi(quint32 langId, bool history);

    // --- Address and DATEV columns of the accounts table
    // The address columns an accounts table gets with the creation option
    // "ConIndirizziInTabConti" (a system view "Base"): texts of at most 1024
    // characters, every column hidden but Code and Notes.
    ColonnaList CreateCampiConti_Address() const;
    // Turns a view of the accounts table into the address view: the account,
    // its description and the address columns people read shown, the rest
    // hidden. Columns the view lacks are ignored.
    static void CreateCampiConti_Address_VisualizzaCampi(ColonnaList &view);
    // True when the accounts table has both DATEV columns (XML names
    // compared with case); false without an accounts table.
    bool ColonneDatevExist() const;
    // Adds the missing DATEV columns to the accounts table as user columns,
    // shows both in its view 18 and, once both exist, sets the creation
    // option "ConColonneDatev". Nothing without an accounts table.
    void ColonneDatevCreate();

    // The standard tables (null when absent).
    ZDTabDati *GetTabBudget() const { return m_tabBudget; }
    ZDTabDati *GetTabConti() const { return m_tabConti; }
    ZDTabDati *GetTabCategorie() const { return m_tabCategorie; }
    ZDTabDati *GetTabMov() const { return m_tabMov; }
    ZDTabDati *GetTabIvaCod() const { return m_tabIvaCod; }
    ZDTabDati *GetTabCambi() const { return m_tabCambi; }
    ZDTabDati *GetTabSchedaConto() const { return m_tabSchedaConto; }
    ZDTabDati *GetTabRiassuntoIva() const { return m_tabRiassuntoIva; }
    ZDTabDati *GetTabTotali() const { return m_tabTotali; }

    // --- What the VAT calculator reads (contbase_ivacod.cpp). The rule
    // of a commented-out account, ContoCommentato_Rimuovi, is the row
    // records' own (IContaMovBase).
    bool CalcIva_Arrotonda(CArrotonda &rounding) const override;
    ZDTabDati *CalcIva_TabCodici() const override;
    QString CalcIva_ContoIva() const override;
    CStringW CalcIva_RoundingIva() const override;
    bool CalcIva_TipoImportoInRiga() const override;
    // --- What the whole period of the document is computed from
    // (DatiSelezionaPeriodo::GetPeriodoConta; contbase_datibase.cpp).
    const ZDTabDati *Periodo_TabMov() const override;
    CStringW Periodo_DataInizio() const override;
    CStringW Periodo_DataFine() const override;
    // --- What the shared decoding of a transaction row reads
    // (TipoMovBase::Riempi_Inizio, Riempi_Fine; contbase_tipoconti.cpp).
    DatiBase MovBase_DatiBase() const override;
    ZDTabDati *MovBase_TabCodiciIva() const override;
    bool MovBase_TrovaPrimaRiga(ZDTabDati *table, qint32 ncd, const QString &text, qint64 &row) const override;
    QString MovBase_Conto(const QString &text) const override;
    bool MovBase_TrovaConto(const QString &id, qint32 &tableId, qint64 &row) const override;
    bool MovBase_SegmentiMancanti(const QString &account, QStringList &missing) const override;

    // ---- Transaction locks (contbase_blocco.cpp) and base data
    // (contbase_datibase.cpp) ----
    //
    // A lock numbers the dated transactions up to a date in table order,
    // stamps each with a running amount, a digest of its own content and a
    // digest chained to the previous locked row, and protects it (2). When
    // the lock has a password, locking anew and unlocking take the current
    // password and refuse a wrong one with "Invalid password"; such steps,
    // and those that set a password, record no undo and end the undo
    // history, so that Undo cannot lift a protected lock. Without a password
    // each step is one undo step.

    // Locks up to lockDate ("yyyyMMdd") and keeps password (empty: none) as
    // the new lock password; currentPassword is the password in force.
    // True when done or when nothing had to change.
    bool Blocco_BloccaConta(const CStringW &lockDate, const QString &password,
                            const QString &currentPassword = QString());
    // The numbering itself, without the checks of Blocco_BloccaConta.
    bool Blocco_BloccaConta_NumeraMovimenti(const CStringW &lockDate, const QString &password);
    // True when the chain of stamps is intact or nothing is locked.
    bool Blocco_VerificaBlocco(DatiVerificaBlocco &result);
    // The lock section of the file information (with the document's own
    // header rows first when asked).
    void Blocco_FaiStatistica(StructFaiStatistica &stat, const DatiVerificaBlocco &result, bool withHeader);

    // The accounting lines of the file information, for the types to call
    // in their order. Inizio asks about a full recalculation when the
    // record says so (Cancel leaves the base data section out) and writes
    // the base data; TabConto the counts and digests of an account table;
    // TabMov the transactions (columns: the field numbers of the digests);
    // IvaCod and Cambi their tables when present; Fine the lock.
    void FaiStatistica_Inizio(StructFaiStatistica &stat);
    void FaiStatistica_TabConto(StructFaiStatistica &stat, ZDTabDati *table);
    void FaiStatistica_TabMov(StructFaiStatistica &stat, const ContCampo &columns);
    void FaiStatistica_TabIvaCod(StructFaiStatistica &stat);
    void FaiStatistica_TabCambi(StructFaiStatistica &stat);
    void FaiStatistica_Fine(StructFaiStatistica &stat);
    // The two digests of a transaction: columns is the column list of the
    // Transactions table sorted by field number; progressive comes in as
    // that of the previous locked row and goes out as this row's.
    bool Blocco_CalcolaMd5Riga(const ColonnaList &columns, const TipoRiga &row, QString &progressive,
                               QString &rowHash) const;
    // Removes every lock; currentPassword is checked when a password is set.
    bool Blocco_SbloccaConta(const QString &currentPassword = QString());
    // Removes every lock without asking; false when there is no
    // Transactions table or no lock date.
    bool Blocco_SbloccaConta_Rimuovi(bool undoable);
    // Clears the stamps that reached a row that is not locked (a copied
    // locked row); true when it cleared them.
    bool ChangeNotifyTabMov_ModificaBlocco(TipoRiga &row) const;

    // Takes over new document and accounting base data from the properties
    // dialog; undo may be null. The type flags and the transaction lock
    // (date and password) stay as they are: only the lock operations
    // change the lock.
    void SetDatiBase(const DatiBaseCartella &datiBase, const DatiBaseConta &datiConta, ContenitoreUndo *undo);
    // Re-heads the columns of the basic and of the second currency.
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase(ContenitoreUndo *undo);
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase_Doppia(QString base, QString second);
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase_Cassa(QString base, QString second);
    void DlgBaseModify_AggiornaIntestazioniColDivisaBase_Iva(QString base, QString second);
    // Copies the base data of another accounting document; the report
    // records too when withoutReport is 0.
    void CopiaDatiBase(ZelCartella *source, int withoutReport) override;
    // Clears the openings, the transactions (and their locks) and the
    // recurring transactions as chosen, for a new period; true.
    bool CancellaDati(bool openings, bool transactions, bool recurring) override;
    // Resets the stored period selections.
    virtual void CancellaDati_InitPeriodo();
    // Moves the base data on by one year (on the new year's document).
    virtual void CambiaValoriPerNuovoAnno();
    // The cash account of a cash book: its row in Accounts; -1 for every
    // other kind of accounting and without one.
    virtual qint64 GetContoCassa_Riga() const { return -1; }
    // A conversion between the accounting types fills a document the
    // target type has just made from the source's data: into double entry
    // from an income and expense or cash book, and the reverse. False (the
    // caller releases the new document) where the type does not convert.
    virtual bool ConvertiDaCassa_Completa(ContBase *source) { return false; }
    virtual bool ConvertiDaDoppia_Completa(ContBase *source) { return false; }
    // Rebuilds the key indexes of Accounts, Categories and VAT codes.
    void RiordinaChiavi(bool force);

    // The previous year's document named by "NomeFileAnnoPrecedente": the
    // name as it stands beside this document's folder, else the same file
    // name in this document's folder. Only an existing regular file of a
    // compatible type other than this document is opened, read-only,
    // without a lock on its file and outside the recent files. A protected
    // file opens only on its password, asked once per file and run through
    // the installed prompt and kept in memory only (no prompt: not opened).
    // One reference for the caller, given back with
    // ZelCartMgr::RilasciaZelCartella; null when not available, and then,
    // with report, "Previous year file not available or not valid".
    ZelCartella *GetCartAnnoPrec(bool report);
    // The accounting object of that document (the caller releases its
    // document), or null, the document released when it is not an
    // accounting.
    ContBase *GetContBaseAnnoPrec(bool report);

    // --- Rows of the accounting tables: clean-up, content kinds, record
    // decoding and checks. Implemented in contbase_pulisci.cpp,
    // contbase_tipoconti.cpp and contbase_verifiche.cpp.

    // Cleans a typed or imported value before it is checked and stored: keys
    // lose blanks and full-width punctuation, accounts and cost centres lose
    // the leading characters that would change their kind. Never refuses.
    void ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value) override;
    // Full-width digits, minus and punctuation of Chinese input to ASCII.
    static void ChangeNotifyTestValore_Pulisci_ConvChinesePunctuation(QString &text);
    // Whether the column of the table holds a key (account, group, code).
    bool IsCampoChiave(qint32 table, qint32 column) const;
    // 0 nothing special, 1 account, 2-4 cost centre 1-3, 5 VAT code, 6 VAT
    // rate, 7 link to an external file.
    qint32 GetTipoContenutoCampoDati(qint32 table, qint32 column) override;
    // A whole row of a recurring-transactions table changed (column -1):
    // empties its program-computed fields 1000 to 1999.
    void ChangeNotifyAfter_TabEsempi(qint32 table, qint64 row, qint32 column);

    // Account kinds: by the first character of an account text.
    enum TipoConto {
        TIPOCONTO_NESSUNO = 0,      // empty text
        TIPOCONTO_CONTO = 1,        // plain account
        TIPOCONTO_CC1 = 2,          // "."
        TIPOCONTO_CC2 = 3,          // ","
        TIPOCONTO_CC3 = 4,          // ";"
        TIPOCONTO_SEGMENTO = 5,     // ":" and something else
        TIPOCONTO_SOLODUEPUNTI = 6  // colons only
    };
    static qint32 GetTipoConto(const QString &text);
    // The number of leading ":" (0 for a plain account).
    static qint32 GetNumeroSegmento(const QString &text);
    // 9 for a group starting with "*", 7 otherwise.
    static qint32 GetTipoGruppo(const QString &text);
    // The splitter of an account text into account id and segments: "-" or
    // ":" as "usaSegnoMenoComeSeparatoreSegmenti" says.
    TipoCampoConParti GetCampoConParti() const;

    // Bracket conventions: "[*]" stands for several contra accounts; a
    // bracketed account is a contra account; a leading "[" comments out.
    static QString ContoDiversi_GetTestoCtrp() { return QStringLiteral("[*]"); }
    static QChar ContoDiversi_GetCharInizio() { return QLatin1Char('['); }
    static QString ContoDiversi_CreateContropartita(const QString &text);
    static QString ContoDiversi_Ritrasforma(const QString &text);
    static QString ContoDiversi_ResetIfDiversi(const QString &text);
    // A part (0 the account, n the segment n) of a commented-out text;
    // empty for a text that is not commented out.
    QString ContoCommentato_Get(const QString &text, int index) const;
    // A cost-centre id as the account of a posting: brackets and the
    // leading ".,;-" removed, "-" in front when asked.
    static QString TrasformaContoCCperRegistrazione(const QString &text, bool conMeno);
    static bool IsContoCentroDiCosto(const QString &id);

    // Lookups of an account (Account 1011); false and row -1 when the table
    // is missing or the id absent. TrovaContoTabContoID looks in the
    // Categories first, then in the Accounts (tableId 101 or 100, else 0).
    ZDTabDati *GetTabConto(qint32 tableId) const;
    // The first row whose column holds the text (the key index alone may
    // answer a later row of a duplicated key); false and -1 when none.
    static bool TrovaPrimaRiga(ZDTabDati *table, qint32 ncd, const QString &text, qint64 &row);
    bool TrovaConto(ZDTabDati *table, const QString &id, qint64 &row) const;
    bool TrovaContoTabConti1(const QString &id, qint64 &row) const;
    bool TrovaContoTabConti2(const QString &id, qint64 &row) const;
    bool TrovaContoTabContoID(const QString &id, qint32 &tableId, qint64 &row) const;
    bool CampoDatiGetTabConto(qint32 tableId, qint64 row, qint32 column, QString &text) const;
    // True for table 1001 when the document has it and it holds the
    // recurring transactions of the Transactions table.
    bool IsTabExempiMov(qint32 tableId) const;
    // Decodes and checks a VAT codes row; false (record cleared) without a
    // VAT codes table.
    bool TipoIva_RiempiTipoIva(long row, TipoRiga &riga, TipoRigaCodIva &record);
    // Appends the ids (n ":" and the part) of the segments of the account
    // text that no table has, or that are the not-assigned mark; true when
    // one was appended.
    bool TipoMovBase_ControllaEsistenzaSegmenti(const QString &account, QStringList &missing) const;
    // Refreshes VatAmountType (first flag) and VatPercentNonDeductible
    // (second flag) of a transaction from its VAT code; false, changing
    // nothing, while the per-transaction amount type is off.
    bool ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(TipoRiga &row, bool tipoImporto,
                                                                 bool percNonDeducibile);

    // The records of the document's accounting type, made and filled
    // through these virtuals, which the accounting types override with their
    // own records and decoders. Here: no record (null), and a fill that
    // clears the record and answers false, as for an unknown type.
    virtual TipoMovBase *CreaTipoMov();
    // The VAT amounts of a transaction row computed into the row (row index
    // -1 for a row of no table); the accounting types with VAT override it.
    // Here: nothing changes, false.
    virtual bool ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga &, qint64) { return false; }
    virtual TipoContiBase *CreaTipoConti();
    virtual bool TipoMovBase_RiempiTipoMov(long row, TipoRiga &riga, TipoMovBase *record);
    virtual bool TipoContiBase_RiempiTipoConti(ZDTabDati *table, long row, TipoRiga &riga, TipoContiBase *record);
    // The common start and end of decoding an Accounts or Categories row;
    // the start is false (record cleared) without a table, the end sets
    // state 2 when one of the seven errors is set.
    bool TipoConti_RiempiTipoConti_Inizio(ZDTabDati *table, long row, TipoRiga &riga, TipoContiBase &record);
    bool TipoConti_RiempiTipoConti_Fine(TipoContiBase &record);
    // A value rounded as the document's amounts / as foreign-currency
    // amounts, in internal form; zero gives an empty text.
    QString ArrotondaImporto(const CDecimal &value) const;
    QString ArrotondaImportoInDivisa(const CDecimal &value) const;

    // The extra amounts every accounting type shares, written into a
    // transaction row from its decoded record, each only when it differs:
    // the VAT account's amount (1205, files with VAT) and the amount of each
    // cost centre (1207, 1209, 1211; in account currency 1208, 1210, 1212
    // in multi-currency files). True when a field changed.
    bool CampiExtraMov_Riempi_RigaBase(TipoRiga &row, const TipoMovBase &record) const;

    // --- Posting of transaction amounts on account rows, the user columns
    // that are totalled and the common row messages (contbase_registra.cpp).
    // Kinds of posting: 0 none, 1 the year's Debit, Credit and Balance, 2 the
    // balance before a period (PeriodBegin), 3 the movements of a period.
    enum TipoRegistra { REGISTRA_NESSUNO = 0, REGISTRA_MOVIMENTO = 1, REGISTRA_INIZIOPERIODO = 2,
                        REGISTRA_PERIODO = 3 };
    // Posts a signed amount on a row of Accounts (100) or Categories (101):
    // positive on the debit (income) side, negative, by its absolute value,
    // on the credit (expenses) side; add false takes the posting back. A
    // cell that becomes zero is emptied. False only for another table.
    bool RegistraMovPositivoNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind);
    bool RegistraMovPositivo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind);
    bool RegistraMovNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind);
    // Copies the description (1012) of a row of Accounts (100) or
    // Categories (101) into a column of a transaction row; an empty text for
    // any other table, a negative row or an absent table. True when the
    // transaction's value was replaced.
    bool RiprendiDesContoInMov(qint64 rowConto, qint32 tableId, TipoRiga &rowMov, qint32 ncd) const;
    // The same for the VAT account (into 1120) and the three cost centres
    // (1028, 1029, 1025) of a decoded transaction; true when one changed.
    bool RiprendiDesIvaCCInMov(const TipoMovBase &record, TipoRiga &rowMov) const;
    // The messages of a decoded row through the accounting type's own
    // record: transactions (by default the common checks) and accounts.
    virtual bool TipoMovBase_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &record);
    virtual bool TipoContiBase_VisualizzaErrori(ZDTabDati *table, const TipoContiBase &record) { return true; }

    // After a change of a transaction or budget row: with after, its
    // messages (TipoMovBase_VisualizzaErrori) and error type, and with
    // refresh the columns the type takes from the record
    // (ChangeNotifyMov_Riprendi); the row is stored without the row hooks
    // (this is the hook), the table marked (ChangeNotifyMov_Modificata) and
    // its views told, when anything changed.
    void ChangeNotifyMovDopo(ZDTabDati *table, qint64 nrRiga, TipoRiga &row, const TipoMovBase &record,
                             bool after, bool refresh, bool changed);
    // Writes into a transaction row the columns the type takes from its
    // decoded record (extra amounts, descriptions); true when a field
    // changed. None here.
    virtual bool ChangeNotifyMov_Riprendi(TipoRiga &row, const TipoMovBase &record) { return false; }
    // Marks the table as modified after ChangeNotifyMovDopo stored a row.
    virtual void ChangeNotifyMov_Modificata(ZDTabDati *table);

    // --- Document numbers offered for the Doc column (contbase_smartfilldoc.cpp).
    // The next numbers of the Doc column (GetSmartFills_DocProt on 1011)
    // and, with recurring, the recurring transactions whose Doc starts with
    // the typed text. The memorized-text table is stored back first; the
    // typed text counts upper-cased. Nothing without a Transactions table.
    void GetSmartFills_Doc(const QString &typed, bool recurring, ZelPairModel &model);
    // For every leading text of the column's values in the Transactions
    // table, the value after the highest one (trailing number plus one,
    // zero-padded to its length) as key, "Automatic progressive number" as
    // value, when it starts with the typed text (case ignored).
    void GetSmartFills_DocProt(const QString &typed, qint32 column, ZelPairModel &model);

    // --- Smart fill of the accounting cells (contbase_smartfill.cpp). The
    // cell editor asks which cells have a list and, while the user types,
    // for the list that fits the typed text (upper-cased here); "filter"
    // false lists everything where noted. The description and account lists
    // are bounded by the program setting "LimitSmartFill" (0: no limit).
    bool HasSmartFill(qint32 table, qint64 row, qint32 column) override;
    // Reads the previous year's transactions (once, when the setting asks
    // for them) when a cell of the transactions with proposals becomes
    // current, and brings up to date the indexes of the texts the cell's
    // proposals search.
    void PreparaSmartFill(qint32 table, qint64 row, qint32 column) override;
    // Reads the previous year's transactions ahead, when the setting asks
    // for them, without a question or a message: a file that cannot be
    // read, or a password not yet given in this run, waits for the cell.
    // Makes the index of the descriptions, the texts typed most.
    void PreparaSmartFillAnticipo(qint32 table) override;
    // Brings up to date the indexes of the column texts that the proposals
    // of the table's column search, so that its first key makes none; false
    // when the column's proposals search no texts of a column.
    bool PreparaIndiciSmartFill(qint32 table, qint32 column);
    // Whether the type answers the proposals of the column itself, not as
    // this class does (the accounts of a transaction): nothing here.
    virtual bool SmartFillPropria(qint32 table, qint32 column) const;
    void GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor, bool filter,
                       ZelPairModel &model) override;
    // "usaSegnoMenoComeSeparatoreSegmenti": the editor then splits account
    // texts at "-".
    bool IsSmartFillSeparatorMinus() override;
    // The texts of one column of rows (key-only), skipping a row; with
    // previousYear also those of the previous year's transactions, when
    // "RiprendiDesMovAnnoPrec" is set.
    void GetSmartFills_Texts(RigaList *rows, qint32 column, const QString &text, ZelPairModel &model, qint64 skipRow,
                             bool previousYear);
    // Transaction descriptions, newest first, then the previous year's.
    void GetSmartFills_Des(const QString &text, ZelPairModel &model, qint64 row);
    // The typed date completed from the nearest date above the row (at
    // most 20 rows up), else the opening date, else today; shown as typed
    // (a leading zero that was not typed is dropped).
    void GetSmartFills_Data(ZDTabDati *table, const DatiBaseConta &datiBase, const QString &text, qint64 row,
                            qint32 column, ZelPairModel &model);
    // Document types 01 to 29, repetition codes (whatever was typed) and
    // the three VAT amount types.
    void GetSmartFills_TipoDoc(const QString &text, ZelPairModel &model);
    void GetSmartFills_Ripetizione(const QString &text, ZelPairModel &model);
    void GetSmartFills_ImportoBaseIs(ZelPairModel &model);
    // Cost centres of the marker ".", "," or ";" (a typed leading "-" is
    // kept in front of every key).
    void GetSmartFills_ContoCC(const QString &text, QChar marker, ZelPairModel &model);
    // Accounts (and categories) for the part of an account text that holds
    // the cursor: the account part offers no cost centres and segments, a
    // segment part of level n only segments of that level (":*" never).
    void GetSmartFills_ContoNormale(const QString &text, uint cursor, bool accounts, bool categories,
                                    ZelPairModel &model);
    // The currencies of the Exchange rates table, with the basic and the
    // reference currencies; nothing without that table.
    void GetSmartFills_Divisa(const QString &text, ZelPairModel &model);
    // The report sections whose code starts with the text (case kept),
    // each "code<tab>description"; the list comes from
    // GetSmartFills_SezioniReport.
    virtual void GetSmartFills_Sezione(const QString &text, uint cursor, qint64 row, ZelPairModel &model);
    // The sections of this type's statements (field 2 the code, field 3 the
    // description); none here, the accounting types give theirs.
    virtual ListaContCampo GetSmartFills_SezioniReport() const;
    // The columns an account list is also searched in: the description, the
    // number (under a limit), VAT data and the address columns.
    void GetSmartFills_Conto_AddNcdCercaIn(ZDTabDati *table, ParamAddToListBox &query) const;
    virtual void GetSmartFills_DocInvoice(const QString &text, ZelPairModel &model, qint64 row) {}
    // The index key of a row of the accounts, categories, VAT codes, VAT
    // summary and exchange-rate tables (S the field separator).
    bool IndexGet(ZDTabDati *table, TipoRiga &row, const QString &key, QString &index) override;
    // The tip shown while the vertical scroll bar is dragged: the date
    // (four-digit year) and Doc of a transaction, the account and
    // description of an account, the currency and text of a rate.
    bool NotifyVScrollThumbTrack(qint32 table, qint64 row, QString &text) const override;

    // --- Recalculation steps the accounting types share.
    // Opening, Income (Debit), Expenses (Credit), Balance, Budget and Prior
    // with their differences, and the five period columns, as total fields
    // with the document's rounding.
    void GetCampiTotaleConti(StruCalcolaLivelli &livelli) const;
    // Sums the rows of an accounts table into their group rows (Group 1010,
    // Gr 1014) on the total fields of livelli, those of extra (may be null)
    // and the user columns to total; then BudgetDifference and
    // PriorDifference; tells the views.
    void RicalcolaTotaliTabConti(ZDTabDati *table, StruCalcolaLivelli &livelli, const StruCalcolaLivelli *extra);
    // Re-decodes every row of an accounts table and refreshes its error
    // type (and, with messaggi, its messages).
    void RicontrollaTabConti(ZDTabDati *table, bool messaggi);
    // The after-change handler of the whole row (column -1) on every row
    // of a table, a progress step before each; false when the progress was
    // cancelled or a handler failed.
    bool RicalcolaTutto_Righe(qint32 tableId, ZDTabDati *table);

    // A user column (field 4096 or above) of the table holding amounts.
    virtual bool ColonnaUtenteDaTotalizzare(qint32 tableId, qint32 ncd) const;
    // Such columns of the table in definition order; empty without a table.
    virtual QList<qint32> ColonneUtenteDaTotalizzare(qint32 tableId) const;
    // Posts the messages of one row of a table, for the checks of every
    // accounting type and those of each type alike. Without a message
    // manager or a table there is nowhere to post: attivo() is false and
    // nothing is posted.
    class MessaggiRiga
    {
    public:
        MessaggiRiga(ZDTabDati *table, qint64 row);
        bool attivo() const { return m_msg && m_table; }
        // Empties the row's list, before its checks post their messages again.
        void azzera(ZelCartella *cartella) const;
        // An error, or a warning when errore is false, on a column of the row:
        // a check's finding (MsgMgr::AggiungiVerifica), which the row's
        // check run again within the same change posts again without a
        // second popup.
        void aggiungi(bool errore, const TextDef &text, const QString &extra, qint32 column) const;
        void errore(ContaMsg::TextId id, const QString &extra, qint32 column) const;
        void avviso(ContaMsg::TextId id, const QString &extra, qint32 column) const;

    private:
        MsgMgr *m_msg;
        ZDTabDati *m_table;
        qint64 m_row;
    };
    // Replaces the messages of a transaction row with those of the checks
    // that every accounting shares (date, lock, VAT, cost centres).
    bool TipoMov_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &record);
    // The same checks as lines of the information pane of the current cell
    // (the date checks as warnings there).
    virtual void RecuperaInfoMov_Errori(InfoMessages &info, const TipoMovBase &record);
    // One information line per distinct segment of the account texts, keyed
    // "level.part" and ordered by key, with the segment's description.
    virtual void RecuperaInfoMov_Segmenti(InfoMessages &info, const QStringList &accounts);
    // The lines of a transaction that follow its own accounts in every
    // accounting: each cost centre used, through conto with the amount it
    // registers (in the base and in the row's currency); the VAT code with
    // its description; the segments of accounts.
    void RecuperaInfoMov_CCIvaSegmenti(
        InfoMessages &info, const TipoMovBase &record, const QStringList &accounts,
        const std::function<void(const QString &id, qint32 table, const CStringW &amount,
                                 const CStringW &amountCurrency)> &conto);
    // The sentence that explains the gr of an accounts row: the account, or
    // else the group, totalled into it. Only for a gr that was found.
    void RecuperaInfoConti_SpiegaGr(InfoMessages &info, const TipoContiBase &record);
    // Replaces the messages of a VAT codes row with those of its checks.
    bool TipoIva_VisualizzaErrori(const TipoRigaCodIva &record);
    // The information lines of a cell of the VAT codes table: the recheck
    // request, the row's errors, the meaning of the amount types on
    // AmountType, and the descriptions of its VAT account and of its gr.
    // Nothing without a VAT codes table or for a row it does not have.
    virtual void RecuperaInfoIvaCod(InfoMessages &info, qint64 row, qint32 column);
    // After an edit of the VAT codes table: stores the row's error type,
    // posts its messages and asks for a recheck when the edit changes what
    // transactions read from the code.
    void ChangeNotifyTabIva(bool changed, qint64 row, qint32 column);

    // --- Renaming a code everywhere it is used (contbase_rinomina.cpp).
    // An account, category, cost centre or segment (Accounts or Categories,
    // Account 1011), a group (Group 1010 of Accounts, Categories or VAT
    // codes), a VAT code (1011 of VAT codes) or a currency (1010 or 1018 of
    // Exchange rates) gets a new text in its own cell and in every cell,
    // base-data setting and stored report composition that refers to it, as
    // one undo step "Rename". Before anything changes every row that would
    // change is checked: one protected row refuses the whole rename with
    // "Protected rows: cannot delete or edit", and then no table, setting or
    // undo step is touched.
    bool Rinomina_IsAvailable(qint32 table, qint64 row, qint32 column) override;
    bool Rinomina(qint32 table, qint64 row, qint32 column, const QString &newValue) override;
    virtual bool Rinomina_Conto(Rinomina_Parametri &rename);
    bool Rinomina_Conto_Normale(Rinomina_Parametri &rename);
    bool Rinomina_Conto_CentroDiCosto(Rinomina_Parametri &rename, qint32 tipoConto);
    bool Rinomina_Gruppo(Rinomina_Parametri &rename);
    bool Rinomina_CodiceIva(Rinomina_Parametri &rename);
    bool Rinomina_CodiceMoneta(Rinomina_Parametri &rename);
    // Renames the code inside the stored compositions of the report by
    // groups (kind 1 a group, 2 an account); true when one changed.
    bool Rinomina_RinominaParametriReport(Rinomina_Parametri &rename, qint32 tipoOggetto);

    // --- Finding where the books stop balancing (contbase_differenze.cpp).
    // Walks the transactions in table order: posts "Difference starts at
    // row" at the first row of the final unbalanced stretch and "Possible
    // difference (from row ...)" for each run of equal dates that does not
    // balance; returns that first row, or -1 when the books balance. Only
    // messages and the rows' error types change.
    virtual qint64 TrovaDifferenzaRegistrazioni();
    static QString TrovaDifferenzaRegistrazioni_GetMessage(qint64 fromRow, qint64 toRow);
    // Compares account by account the balances of two accounting documents
    // (also debit and credit when asked), as after converting one into the
    // other; each differing account is reported on the first document.
    // False when one differs or a document is missing.
    static bool Verifica_SaldiContiUguali(ContBase *first, ContBase *second, bool alsoDebitCredit);

    // --- Due dates and sorting by date (contbase_scadenze.cpp).
    // The computed table "Expiry Dates" (1000, view 12): protected copies of
    // the transactions with an expiration date and no payment date, sorted
    // by expiration date (ties in table order); one empty row when none.
    bool VisualizzaScadenze();
    // The open-invoice hooks: accounting documents keep no such list (the
    // customer and supplier features read the journal).
    void AggiornaListaFattureAperte() {}
    void ChangeNotifyListaFattureAperte(bool, qint32, qint64, qint32) override {}
    RigaList GetListaFattureAperte() const { return m_listaFattureAperte; }
    static bool ContoAppartieneAlGruppo(const QString &, const QString &) { return false; }
    static bool ContoAppartieneAlGruppoClienti(const QString &) { return false; }
    static bool ContoAppartieneAlGruppoFornitori(const QString &) { return false; }
    // The invoice card takes nothing from the books: its settings and the
    // table stay as they are.
    void SchedaFattura_SetInfo(ParametriDlgXML &, qint32) {}
    // Splits "text [account]" at the last "[": both trimmed; false (both
    // empty) when the key has no such form.
    static bool LeggiChiaveListaFattureAperte(const QString &key, QString &text, QString &account);
    // Sorts the transactions by date (undated rows first, ties in table
    // order) as one undo step "Sort rows", and drops the empty rows that
    // end up at the top.
    void OrdinaMovimentiPerData();

    // --- Tables and columns a newer document gets at creation, added to an
    // older one (contbase_nuovefunzionalita.cpp). Each addition happens
    // once; the first two and the last are one undo step "Add new
    // functionality" each.
    bool AggiungiNuoveFunzionalita_EnableCmd() override;
    void AggiungiNuoveFunzionalita_ListaIndirizziInTabConti();
    void AggiungiNuoveFunzionalita_ColonneDatev();
    void AggiungiNuoveFunzionalita_TabellaBudget();
    void AggiungiNuoveFunzionalita_ModificaIvaImportoBaseIs();
    // A new Budget table of the document's type, for the caller to add;
    // null for a type without budget (here).
    virtual ZDTabDati *CreateUnitBudget() const { return nullptr; }

protected:
    RigaList m_listaFattureAperte;
    DatiBaseConta m_datiBaseConta;
    // The transactions of the previous year's file, read when first needed.
    RigaList m_movAnnoPrecedente;
    // The highest code of each text part of a numbering column of the
    // transactions (what its next numbers are made of), with the rows it
    // was worked out from as they stood (their count of writes).
    struct MassimiNumerazione
    {
        const RigaList *righe = nullptr;
        quint64 scritture = 0;
        qint32 ncd = 0;
        QStringList massimi;
    };
    MassimiNumerazione m_massimiNumerazione;
    // While the previous year is read ahead: no password question.
    bool m_annoPrecSenzaDomande = false;
    ContCampo m_ccVariabili;
    ContCampo m_ccMargini;
    ContCampo m_ccTesti;
    ContCampo m_ccStile;
    ZDTabDati *m_tabBudget = nullptr;
    ZDTabDati *m_tabConti = nullptr;
    ZDTabDati *m_tabCategorie = nullptr;
    ZDTabDati *m_tabMov = nullptr;
    ZDTabDati *m_tabIvaCod = nullptr;
    ZDTabDati *m_tabCambi = nullptr;
    ZDTabDati *m_tabSchedaConto = nullptr;
    ZDTabDati *m_tabRiassuntoIva = nullptr;
    ZDTabDati *m_tabTotali = nullptr;

private:
    static inline IArchiviaTo::Factory s_archiviaFactory = nullptr;

    bool registraMovLato(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind, bool credit);
    // A system column of this object's groups; see the flags in the source.
    TipoColonna creaColonna(ContaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width,
                            int flags) const;
    TipoDefCampo defImporto() const;
    TipoDefCampo defPercentuale() const;
    bool mergeRigaConti(ZDTabDati &table, const TipoRiga &row);
    bool mergeRigaIvaCod(ZDTabDati &table, const TipoRiga &row);
};
