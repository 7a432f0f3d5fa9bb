// The application type of income and expense accounting (group 110) and of
// the cash book (group 130), each with or without VAT/sales tax and a second
// currency. A VAT report of older versions (135.100) is opened as a cash
// book with VAT.
//
// A new document gets its tables from CreateAllDataUnits: Budget (when
// chosen), Categories, Accounts, Transactions, the account card and, with
// VAT, the VAT codes and the VAT report; a cash book's Accounts table is
// protected and holds only the cash account between two empty protected
// rows. The table builders are public because a document can gain its
// Budget table later and an old file reader rebuilds a missing accounts
// table with them.
#pragma once

#include "base/document/cartellaappdes.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/schedacontocache.h"
#include "zelapp/periodseries/icreaaccountingreport.h"

#include <memory>

class InfoMessages;
class StruCalcolaLivelli;
class StructFaiStatistica;
class ZelPairModel;
class ListaContCampo;
class TipoContiBase;
class TipoMovCassa;

class ContCassa : public ContBase, public ICreaAccountingReport
{
public:
    // The row of the Accounts table that is a cash book's cash account holds
    // this in its SysCod field (2).
    static const char *const SYSCOD_CONTOCASSA; // "ACCOUNT"

    ContCassa(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ContCassa() override;
    // The application object as an income-expense accounting or cash book,
    // null for any other type (or without one).
    static ContCassa *GetContCassa(ZelAction *action);

    // The type the object was created for.
    const CartellaAppDes &GetTipo() const { return m_tipo; }
    // Income and expense accounting (group 110), as opposed to the cash book.
    bool IsContaSemplice() const override { return m_datiBaseConta.ContaSemplice; }

    // Creates and adds the tables of a new document; true.
    bool CreateAllDataUnits() override;
    // Takes the tables after a read and marks the user tables as growing at
    // their end (not kept in the file).
    bool VerifyLettoTuttoDaFile() override;
    // A version-400 file kept the categories as table 100: they become
    // table 101, and a new empty accounts table 100 is added.
    void AggiornaVersion400_Tabelle() override;
    void V3Converti_DopoUnione() override;

    // Accounts (100) or Categories (101) with its views and rows.
    ZDTabDati *CreateUnitConti(qint32 table) const;
    // The base view of Accounts (100) or Categories (101): view 1, all
    // columns.
    ColonnaList CreateCampiConti(qint32 table) const;
    ZDTabDati *CreateUnitMov() const;
    ZDTabDati *CreateUnitBudget() const override;
    ZDTabDati *CreateUnitSchedaConto() const;
    // The base view of a transaction-like table: with the running balance
    // 1353, a flag kept for callers and not used, the budget variant.
    ColonnaList CreateCampiMov(bool balance, bool unused, bool budget) const;
    // The base view of the VAT report table.
    ColonnaList CreateCampiRiassuntoIva() const;
    // Adds the second-currency columns and views to Accounts, Categories,
    // Transactions and the account card, once per document; with undo the
    // step can be taken back.
    void CreateAllDataUnits_AggiungiDivisa2(bool undo);

    // The cash account of a cash book: its row in Accounts (-1 when none),
    // a cell of that row and its Account (both empty when none).
    qint64 GetContoCassa_Riga() const override;
    // Into double entry (group 100) the double-entry type takes this
    // document's data over; any other target as every type converts.
    ZelCartella *ConvertiInNuova(const CartellaAppDes &target) override;
    // --- From double-entry books (contcassa_converti.cpp). A new document
    // of this type (the options' type) filled from double-entry books:
    // cost and revenue accounts without opening become categories, each
    // transaction an income or expense of its account and category. Null
    // when creation was cancelled or gave another type.
    static ZelCartella *ConvertiDaDoppia_CreaNuovaTipoFornito(ContBase *source, const OpzioniCreaCartella &options,
                                                             bool dialog);
    // On the new document: the data taken over, locks and sections
    // removed, recalculated; true.
    bool ConvertiDaDoppia_Completa(ContBase *source) override;
    bool ConvertiDaDoppia_RiprendiDati(ContBase *source);
    // The class of an account of the new document: 1 in Accounts, 3 in
    // Categories (looked up first), 0 when absent; classe when not 0.
    int ConvertiDaDoppia_RiprendiDati_TrovaClasse(const QString &account, int classe) const;
    QString GetContoCassa_Value(qint32 ncd) const;
    QString GetContoCassa_ID() const;
    // Income minus expenses with the document's rounding ("" for zero).
    CStringW CalcolaImportoMov(const CStringW &income, const CStringW &expenses) const;
    // Writes the net of amount minus amount2 into Income (1351) and
    // Expenses (1352): with both columns visible a positive net goes to
    // Income and a negative one, made positive, to Expenses; with one
    // column the whole net goes there. False, and the row untouched, when
    // neither column is visible.
    bool RigaMovimenti_SetImporto(TipoRiga &row, CStringW amount, CStringW amount2, bool incomeVisible,
                                  bool expensesVisible) const;

    // Conversions with the second currency's fixed rate ("Divisa2_Molt",
    // "Divisa2_Cambio"): into the second currency with its rounding, into
    // the basic currency with the document's rounding. An empty or zero
    // rate gives an empty amount.
    bool Cambio_CambiaInDivisa2(const CStringW &amountBase, CStringW &amount2) const;
    using ContBase::Cambio_CambiaInDivisa2;
    bool Cambio_CambiaInDivisaBase(CStringW &amountBase, const CStringW &amount2) const;

    // --- Transaction rows: decoding, amounts, posting and messages
    // (contcassa_mov.cpp).
    TipoMovBase *CreaTipoMov() override;
    bool TipoMovBase_RiempiTipoMov(long row, TipoRiga &riga, TipoMovBase *record) override;
    // A transaction or budget row into its record; always true.
    bool TipoMov_RiempiTipoMov(long row, const TipoRiga &riga, TipoMovCassa &record);
    // Posting of one amount of the record (add false takes it back); true
    // when an amount was posted. Kind 1 also moves DifferenzaMovimenti.
    bool TipoMov_RegistraConto(const TipoMovCassa &record, bool add, qint32 kind);
    bool TipoMov_RegistraCategoria(const TipoMovCassa &record, bool add, qint32 kind);
    bool TipoMov_RegistraContoIva(const TipoMovCassa &record, bool add, qint32 kind);
    bool TipoMov_RegistraCC1(const TipoMovCassa &record, bool add, qint32 kind);
    bool TipoMov_RegistraCC2(const TipoMovCassa &record, bool add, qint32 kind);
    bool TipoMov_RegistraCC3(const TipoMovCassa &record, bool add, qint32 kind);
    // Replaces the messages of the record's row of the table (Transactions
    // or Budget).
    bool TipoMov_VisualizzaErrori(ZDTabDati *table, const TipoMovCassa &record);
    // The row amount (1359), the amounts of the account (1354) and of the
    // category (1355), the category id (1123) and the VAT fields; true when
    // the row changed.
    bool ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga &row, qint64 nrRiga) override;
    // Gives every transaction row without an account the one-based number
    // of the last row above it that has one (ProbableIndexGroup, 1200; empty
    // when none); rows with an account and rows without data are left alone.
    void CampiExtraMov_Riempi() override;
    // A budget row: its VAT amounts and the amounts of its account and
    // category; the journal decodes it as a transaction.
    bool Budget_CalcolaRiga(TipoRiga &row, qint64 pos) override;

    // --- Accounts and Categories rows (contcassa.cpp): a TipoContiCassa
    // for the record of this type; any account record is decoded by
    // TipoConti_RiempiTipoConti, which adds to the common checks that an id
    // may not be in both tables (always true).
    TipoContiBase *CreaTipoConti() override;
    bool TipoContiBase_RiempiTipoConti(ZDTabDati *table, long row, TipoRiga &riga, TipoContiBase *record) override;
    bool TipoConti_RiempiTipoConti(ZDTabDati *table, long row, const TipoRiga &riga, TipoContiBase &record);
    // Replaces the messages of the record's row of the table; true.
    bool TipoConti_VisualizzaErrori(ZDTabDati *table, const TipoContiBase &record);

    // --- Cell changes and recalculation (contcassa_ricalcola.cpp).
    // Every change of a cell is announced before (the old row's postings
    // come off) and after (the new row's go on), so that the balances of
    // accounts and categories stay right without a recalculation.
    bool ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column) override;
    bool ChangeNotifyCampoAfter(qint32 table, qint64 row, qint32 column) override;
    // A transaction row: after the change it leaves its lock, takes the VAT
    // code of its category, gets its amounts, messages, extra columns and
    // descriptions; before and after, unless excluded, its postings.
    void ChangeNotifyTabMov(bool after, qint64 row, qint32 column);
    // A budget row: completed and checked as a transaction, never posted.
    void ChangeNotifyTabBudget(bool after, qint64 row, qint32 column);
    // An Accounts (100) or Categories (101) row after a change: a new id
    // takes the Gr of the row above, Opening recomputes Balance, and the
    // row's messages and error type are refreshed.
    void ChangeNotifyTabConti(bool after, qint32 table, qint64 row, qint32 column);
    // The VatCode of the row's category into the row (force: even over a
    // code already typed); true when the row's code changed.
    bool ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(TipoRiga &row, qint64 nrRiga, bool force);
    // The shared extra columns, then AccountAmount (1400) and
    // CategoryAmount (1401); true when a cell changed.
    bool CampiExtraMov_Riempi_RigaCassa(TipoRiga &row, const TipoMovCassa &record) const;

    // The messages of this type's records, for the row checks of ContBase.
    bool TipoContiBase_VisualizzaErrori(ZDTabDati *table, const TipoContiBase &record) override;
    bool TipoMovBase_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &record) override;
    bool ChangeNotifyMov_Riprendi(TipoRiga &row, const TipoMovBase &record) override;

    bool IsRicalcoloDisponibile() const override { return true; }
    // Categories, Accounts, VAT codes and Transactions walked row by row
    // from empty balances, then the running balance and the group totals.
    // A cancelled run keeps what it posted, leaves the totals as they were
    // and marks the document for a full recalculation.
    void RicalcolaTutto() override;
    // Running balance, group totals and row checks only.
    void RicalcolaSemplice() override;
    // After each command, when totals are pending and recalculation is not
    // manual: running balance, group totals and row error types.
    void ChangeNotifyAfterCommand(bool flag) override;
    // The running balance (1353) of every row of a cash book, from the cash
    // account's Opening; nothing in an income-expense accounting.
    void RicalcolaSaldo(bool messaggi);
    // The journal table, the running balances recomputed first when asked.
    ZDTabDati *GiornaleCalcola(bool ricalcolaCassa) override;
    // Group totals and differences of Accounts or Categories (extra: more
    // total fields, may be null).
    void RicalcolaTotaliCat(ZDTabDati *table, StruCalcolaLivelli *extra = nullptr);
    // The second-currency columns of the rows with an Account, converted.
    void RicalcolaTotaliCat_CalcolaDivisa2(ZDTabDati *table);
    void GetCampiTotale(StruCalcolaLivelli &livelli) const;
    // Re-decodes every row of the table and refreshes its error type.
    void RicontrollaCat(ZDTabDati *table, bool messaggi);
    // Rounds the typed amounts again with the document's rounding; true.
    bool ArrotondaImportiTutti();
    bool Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco &result) override;

    // --- Account cards (contcassa_schedaconto.cpp). The card of an
    // account, category, VAT account or cost centre (".", "," or ";"
    // prefix): every transaction that moves it, its amount as income or
    // expenses, the running balance from the opening, and the totals row.
    // Without a period a final balance that differs from the account's
    // Balance marks the books for a full recalculation and warns.
    using ContBase::SchedaContoCalcola;
    ZDTabDati *SchedaContoCalcola(SchedaConto_Parametri &param, ZDTabDati *table) override;
    // The header, no rows, and the opening row when the id is an account or
    // category with an Opening; tabella and rigaConto where the id was
    // found (0 and -1 when not).
    void SchedaContoPreparaTabella(SchedaConto_Parametri &param, ZDTabDati *table, qint32 &tabella,
                                   long &rigaConto);
    // Adds an amount to the row: positive to Income, negative (made
    // positive) to Expenses; with a second currency its conversion to
    // AmountCurrency2.
    void SchedaContoCalcola_MettiMovimentiRiga(TipoRiga &row, CStringW importo);
    // Running balances, the totals row of the period, the carried-forward
    // row, the rows outside the period removed, and the balance check.
    void SchedaContoCalcolaTotali_e_Riporti(SchedaConto_Parametri &param, ZDTabDati *table, qint32 tabella,
                                            long rigaConto);
    bool SchedaConto_IsDisponibile() const override { return true; }
    void SchedaConto_InizioSerie() override { m_schedaCache.InizioSerie(); }
    void SchedaConto_FineSerie() override { m_schedaCache.FineSerie(); }

    // --- New year (contcassa_nuovoanno.cpp). Each row's Balance into
    // Prior, and into Opening when conOpening; Balance emptied. Group rows
    // end empty.
    void RiportaSaldiApertura(ZDTabDati *table, bool conOpening);
    // The balances of the previous year's Accounts (100) or Categories
    // (101) into Prior (and, for Accounts, Opening) of the same ids here;
    // an id this document lacks is reported as "Account not found".
    void AggiornaSaldiApertura(ContCassa *previous, qint32 tableId);
    // The compositions of the enhanced statement: period reset and the old
    // year turned into the new one in their headers; then the common part.
    void CambiaValoriPerNuovoAnno() override;

    // --- Between income-expense and cash-book variants
    // (contcassa_converti.cpp): a new document of the options' type with
    // this document's data; null when creation was cancelled or gave
    // another type. This document is left as it is.
    ZelCartella *ConvertiNuova_CreaDaSemplice(const OpzioniCreaCartella &options, bool dialog);
    // On the new document (an income-expense accounting): every transaction
    // with an amount or category gets source's cash account as Account.
    void ConvertiNuova_ConvertiDaCassaPerSemplice(ContCassa *source);
    // On the new document: every transaction unlocked, without SysCod, its
    // net amount written back for the new Income/Expenses columns.
    void ConvertiNuova_CassaAggiustaMovimenti();
    // On the new document (a cash book): every transaction's Account
    // emptied.
    void ConvertiNuova_ConvertiDatiSenzaSemplice();
    // No verification and no currency change in this type.
    bool ConvertiNuova_Verifica(const CartellaAppDes &) { return true; }
    void ConvertiNuova_ConvertiDatiInMultidivisa() {}
    void ConvertiNuova_ConvertiDatiSenzaMultidivisa() {}

    // --- The enhanced statement (reportsemplicecreator.cpp): its
    // compositions ("ReportEnhancedSemplice") and its report creator.
    IPreferiti EnhancedReport_Preferiti() const;
    // The compositions of the statement with groups
    // ("ReportEnhancedSempliceGruppiJC").
    IPreferiti EnhancedReportGruppi_Preferiti() const;
    // "ReportEnhancedSemplice" and "ReportEnhancedSempliceGruppiJC" are this
    // type's; any other id is the accounting core's.
    IPreferiti PreferitiGetParam(const QString &id) override;
    IReportCreator *CreaReportCreator(const QString &id) override;
    // The accounting report of this type's books.
    AccountingReport *CreaAccountingReport(const ProspettoParam &param) override;

    // --- The automatic Section column of the statement with groups
    // (contcassa_sezioni.cpp). Fills column 4 of Accounts or Categories when
    // no row has a code: true when the table has codes (nothing asked) or
    // was filled; false without table or document, or when the user did
    // not answer Yes. chiedi asks the question and is cleared when it is
    // asked, so that a caller passing one flag for both tables asks once.
    bool EnhancedReportGruppi_InizializzaColSezioni(ZDTabDati *table, bool &chiedi);
    // The row carrying the title of the block of the account row riga: the
    // topmost title row above the block, else the nearest empty row, else
    // -1 (also for a row that is no account, cost centre or segment).
    long EnhancedReportGruppi_InizializzaColSezioni_GetRigaDes(ZDTabDati *table, long riga);
    // Inserts a bold "*" heading with the text at the top, and an empty row
    // under it when the former first row is not empty; the rows inserted.
    int EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(ZDTabDati *table, QString testo);

    // --- The information pane of a cell (contcassa_info.cpp): computed
    // afresh from the row each time; asking never changes the document.
    void RecuperaInfo(InfoMessages &info, qint32 table, qint64 row, qint32 column) override;
    virtual void RecuperaInfoConti(InfoMessages &info, qint32 table, qint64 row, qint32 column);
    virtual void RecuperaInfoConti_Errori(InfoMessages &info, ZDTabDati *table, const TipoContiBase &record);
    virtual void RecuperaInfoMov(InfoMessages &info, qint32 table, qint64 row, qint32 column);
    // A value line for the account of the table: description, the amount
    // given and its Balance; nothing when the id is not in the table.
    virtual void RecuperaInfoMov_Conto(InfoMessages &info, qint32 table, const QString &account,
                                       const CStringW &amount);
    virtual void RecuperaInfoMov_Errori(InfoMessages &info, const TipoMovCassa &record);
    using ContBase::RecuperaInfoMov_Errori;

    // --- Editing aids, file statistics and merge (contcassa_editing.cpp).
    // An imported transaction takes the VAT code of its category.
    void CompletaRiga(qint32 table, TipoRiga &row) override;
    // Category and Account of the transaction-like tables list the
    // accounts (segments after the first part); Section of Accounts and
    // Categories the statement sections.
    bool HasSmartFill(qint32 table, qint64 row, qint32 column) override;
    void GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor, bool filter,
                       ZelPairModel &model) override;
    bool SmartFillPropria(qint32 table, qint32 column) const override;
    void GetSmartFills_Sezione(const QString &text, uint cursor, qint64 row, ZelPairModel &model) override;
    ListaContCampo GetSmartFills_SezioniReport() const override;
    bool IsCampoConParti(qint32 table, qint32 column) override;
    bool IsTextSeparatorChar(qint32 table, qint64 row, qint32 column, QChar c) override;
    // Income and Expenses of Transactions: the key inverts the row's net
    // amount (Budget too); everything else as every accounting.
    bool EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column) override;
    bool EseguiMacro(StruEseguiMacro &macro) override;
    bool EseguiMacroMov_SuCampoDocInvoice(qint64, QString) override { return true; }
    void FaiStatistica(StructFaiStatistica &stat) override;
    // After another document was merged in: a cash book takes the other
    // cash book's cash account; columns this document does not keep are
    // emptied; everything recalculated.
    bool MergeDatiNotifyEndMerge(ZelCartella *source) override;

private:
    ZDTabDati *creaTabellaMov(qint32 type, bool budget) const;
    bool changeNotifyMovCompleta(TipoRiga &row, qint64 nrRiga, qint32 column);

    CartellaAppDes m_tipo;
    // The transactions as a card reads them, kept while a run of cards
    // lasts (SchedaConto_InizioSerie).
    struct SchedaContoDati;
    SchedaContoCache<SchedaContoDati> m_schedaCache;
    std::shared_ptr<SchedaContoDati> schedaContoDati();
};
