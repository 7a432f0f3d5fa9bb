// The application type of double-entry accounting (100.100 to 100.150: with
// or without VAT/sales tax, with foreign currencies). The constructor
// decides the variant from the sub-type; the tables of a new document and
// the handlers of each table build on the accounting object ContBase.
//
// A new document gets, in this order: Budget (only with the budget creation
// option), Accounts, Transactions, Totals, VAT codes (VAT), Exchange rates
// (multi-currency), Account card and VAT summary (VAT); then the DATEV
// columns of the accounts when asked for. The column numbers, XML names and
// value types of these tables are a stored and exchanged format.
#pragma once

#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/schedacontocache.h"
#include "zelapp/periodseries/icreaaccountingreport.h"

#include <memory>

class CD_RiportaSaldi_Parametri;
class CArrotonda;
class CartellaAppDes;
class OpzioniCreaCartella;
class ColonnaList;
class StruCalcolaLivelli;
class TipoContiDoppia;
class TipoMovDoppia;
class ZDTabDati;

class ContDoppia : public ContBase, public ICreaAccountingReport
{
public:
    // The groups of the preset rows of the totals table: the classes of the
    // balance sheet and the profit and loss statement ("1" to "9"), their
    // results ("01" balance sheet, "02" profit and loss) and the difference
    // group "00" that must stay zero. "10" and "11" are not preset.
    static const QString TOT_TEID1;
    static const QString TOT_TEID2;
    static const QString TOT_TEID3;
    static const QString TOT_TEID4;
    static const QString TOT_TEID5;
    static const QString TOT_TEID6;
    static const QString TOT_TEID7;
    static const QString TOT_TEID8;
    static const QString TOT_TEID9;
    static const QString TOT_TEID10;
    static const QString TOT_TEID11;
    static const QString TOT_TEIDUT1;
    static const QString TOT_TEIDUT2;
    static const QString TOT_TEIDDIFF;

    ContDoppia(ZelCartella *document, const OpzioniCreaCartella &options);
    // The application object as a double-entry accounting, null for any
    // other type (or without one).
    static ContDoppia *GetContDoppia(ZelAction *action);
    ~ContDoppia() override;

    // The exchange rate of the second currency has been resolved (set and
    // used by the multi-currency logic).
    bool IsCambioDivisa2Pronto() const { return m_cambioDivisa2Pronto; }
    void SetCambioDivisa2Pronto(bool ready) { m_cambioDivisa2Pronto = ready; }

    // Creates the tables of a new document, adds each to the document as it
    // is made and keeps the references; true.
    bool CreateAllDataUnits() override;
    // Takes the tables of a document read from a file (ContBase), then lets
    // the user add rows at the end of the entry tables.
    bool VerifyLettoTuttoDaFile() override;

    // The stored compositions of the balance sheet by class
    // ("ReportEnhancedSemplice").
    IPreferiti BilReport1_Preferiti() const;
    // The stored compositions of the statement per groups
    // ("ReportEnhancedGruppiJC").
    IPreferiti BilReportSezioniDoppiaJC_Preferiti() const;
    // The version-6 balance sheet per groups as the composition "From
    // Zelmar 6" of the current report (an undoable step).
    void ConversioneVersione7_BilancioPerGruppi() override;
    void ConversioneVersione5_IntestazioniCE() override;
    // After the data of a version-300 file were merged in: the multipliers
    // of the transactions in other currencies, the rounding of amounts.
    void V3Converti_DopoUnione() override;
    void V3Converti_MettiMoltCambiInMov();
    // For "ReportEnhancedGruppiJC" the statement per groups' creator.
    IReportCreator *CreaReportCreator(const QString &id) override;
    // The accounting report of this type's books.
    AccountingReport *CreaAccountingReport(const ProspettoParam &param) override;
    // The compositions of a statement of this type by id; other ids through
    // the accounting core.
    IPreferiti PreferitiGetParam(const QString &id) override;

    // The table builders. Column lists come numbered 1 and named "Base";
    // tables are new objects for the caller to add to the document. Amount
    // decimals are read from the document and the accounting properties
    // when the list is built.
    ColonnaList CreateCampiConti() const;
    ZDTabDati *CreateUnitConti() const;
    // The transactions columns; with budget true those of the budget table
    // (end date and repetition, no lock columns).
    ColonnaList CreateCampiMov(bool budget) const;
    ZDTabDati *CreateUnitMov() const;
    ZDTabDati *CreateUnitBudget() const override;
    // The totals table holds the preset total groups, every row bold.
    ColonnaList CreateCampiTot() const;
    ZDTabDati *CreateUnitTot() const;
    ZDTabDati *CreateUnitCambi() const;
    // The account card: the transactions columns with the contra account
    // and the running debit, credit and balance after Notes; it follows the
    // column changes of the transactions table and keeps no rows in the file.
    ColonnaList CreateCampiSchedaConto() const;
    ZDTabDati *CreateUnitSchedaConto() const;
    // The transactions columns the VAT summary table is built on.
    ColonnaList CreateCampiRiassuntoIva() const;

    // --- Year end (contdoppia_nuovoanno.cpp).
    // The next year's document, made from this one: the same chart, options
    // and settings, no transactions, the closing balances carried as the
    // options say, the year moved on, dated rates dropped, recalculated and
    // linked back to this file. One reference for the caller; null when no
    // double-entry document could be made (nothing is left open then).
    ContDoppia *CreaNuovoAnno(CD_RiportaSaldi_Parametri &param);
    // Takes the opening balances (and Prior) of this year's accounts from
    // the closing balances of the previous year's object, allocates the
    // result to the chosen accounts, and warns when the openings do not
    // balance (a real difference, or one caused only by a change of
    // rounding). Undoable as one step.
    void AggiornaSaldiApertura(ContDoppia *previous, CD_RiportaSaldi_Parametri &param);
    // Empties the transactions (one empty row stays) and every amount of
    // the accounts.
    void AzzeraRegistrazioni();
    // The stored statements' headings and periods follow the new year.
    void CambiaValoriPerNuovoAnno() override;
    // Whether the openings would not balance with these roundings (base
    // amounts, account currency), answered on a private recalculated copy.
    bool Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(const CArrotonda &base, const CArrotonda &divisa);

    // --- Conversions into a new document (contdoppia_converti.cpp).
    // Target group 100: new double-entry books of the chosen kind; group
    // 110 or 130: an income and expense document or a cash book filled by
    // that type, its balances compared with these; any other group: null.
    // The source is unchanged.
    ZelCartella *ConvertiInNuova(const CartellaAppDes &target) override;
    // New double-entry books with this document's data adapted to the new
    // kind: rounded to its decimals, currencies added or dropped, VAT and
    // address data dropped where it has no room, locks removed,
    // recalculated. Null when creation was cancelled or gave another type.
    ContDoppia *ConvertiNuova_InDoppia(const OpzioniCreaCartella &options, bool dialog);
    // Every account in the basic currency with its opening, every
    // transaction at rate 1.00 in the basic currency.
    void ConvertiNuova_ConvertiDatiInMultidivisa();
    // The currency columns and the exchange accounts emptied.
    void ConvertiNuova_ConvertiDatiSenzaMultidivisa();
    // New double-entry books from an income and expense or cash-book object.
    static ZelCartella *ConvertiDaCassa_CreaNuova(ContBase *source, const OpzioniCreaCartella &options, bool dialog);
    bool ConvertiDaCassa_Completa(ContBase *source) override;
    // Accounts, categories (as classes 3 and 4) and transactions (income
    // and expense turned into debit and credit) of the source.
    void ConvertiDaCassa_RiprendiDati(ContBase *source);
    bool ConvertiNuova_Verifica(const CartellaAppDes &target);
    // Merged data this kind has no room for (VAT, currencies) goes.
    bool MergeDatiNotifyEndMerge(ZelCartella *source) override;

private:
    // The tables users fill row by row (budget, accounts, transactions, VAT
    // codes, exchange rates) accept new rows at their end unless protected;
    // the computed ones (totals, account card, VAT summary) do not.
    void ImpostaAppendRighe();
    ZDTabDati *creaUnitMovimenti(quint32 type, bool budget) const;
    // The transactions columns with the posting columns (accounts, amount,
    // and in multi-currency the currency columns) hidden, as the account
    // card and the VAT summary show them.
    ColonnaList campiMovSenzaRegistrazione() const;

    bool m_cambioDivisa2Pronto = false;

    // --- Currency conversions of the document (contdoppia_cambi.cpp): the
    // exchange-rate lookups and conversions bound to this accounting's
    // properties, its rate table (105) and its roundings.
public:
    // The rate row of a currency against the basic currency: undated / valid
    // at the date.
    bool Cambio_TrovaRiga(const QString &currency, TipoRiga &out) const;
    bool Cambio_Storico_TrovaRiga(const QString &currency, const CStringW &date, TipoRiga &out) const;
    // An amount in the row's currency into the basic currency, rounded by
    // the document's amount rounding; Aper at the row's opening rate (the
    // row itself is left as it is).
    bool Cambio_CambiaInDivisaBase(const TipoRiga &row, const CStringW &amount, CStringW &out) const;
    bool Cambio_CambiaInDivisaBaseAper(const TipoRiga &row, const CStringW &amount, CStringW &out) const;
    // A basic amount into the row's currency, by the currency rounding.
    bool Cambio_CambiaInDivisa(const TipoRiga &row, CStringW &out, const CStringW &basicAmount) const;
    // The rate linking two amounts (12 decimals, the document's rounding type).
    bool Cambio_TrovaIlCambio(const CStringW &multiplier, CStringW &out, const CStringW &amountCurrency,
                              const CStringW &basicAmount) const;
    // An amount in the basic currency brought to the document's decimals.
    bool Cambio_ArrotondaInDivisaBase(const CStringW &in, CStringW &out) const;
    // Keeps only the undated rows of the rate table.
    void Cambi_RimuoviCambiStorico();
    // Refreshes the stored multiplier and rate of the second currency from
    // the rate table; conversions into the second currency wait for it.
    void Cambi_MettiCambioDivisa2() override;
    // An amount into the second currency; false before Cambi_MettiCambioDivisa2.
    bool Cambio_CambiaInDivisa2(const QString &currency, const CStringW &amountCurrency, const CStringW &basicAmount,
                                CStringW &out) const override;

    // --- Transaction and account rows: decoding, checks, posting and the
    // change handlers of the Accounts table (contdoppia_registra.cpp).
    // Decoding the same stored row always gives the same record, so the
    // call before a change takes off exactly what the call after the
    // previous change put on.
    TipoMovBase *CreaTipoMov() override;
    TipoContiBase *CreaTipoConti() override;
    bool TipoMovBase_RiempiTipoMov(long row, TipoRiga &riga, TipoMovBase *record) override;
    bool TipoContiBase_RiempiTipoConti(ZDTabDati *table, long row, TipoRiga &riga, TipoContiBase *record) override;
    bool ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column) override;
    bool ChangeNotifyCampoAfter(qint32 table, qint64 row, qint32 column) override;

    // A transaction or budget row into its record; always true.
    bool TipoMov_RiempiTipoMov(long row, const TipoRiga &riga, TipoMovDoppia &record);
    // Replaces the messages of the record's row of the table.
    bool TipoMov_VisualizzaErrori(ZDTabDati *table, const TipoMovDoppia &record);
    // Posting of one record (add false takes it back), kind as in
    // ContBase::TipoRegistra.
    bool TipoMov_RegistraContoDare(const TipoMovDoppia &record, bool add, qint32 kind);
    bool TipoMov_RegistraContoAvere(const TipoMovDoppia &record, bool add, qint32 kind);
    bool TipoMov_RegistraContoIva(const TipoMovDoppia &record, bool add, qint32 kind);
    bool TipoMov_RegistraCC1(const TipoMovDoppia &record, bool add, qint32 kind);
    bool TipoMov_RegistraCC2(const TipoMovDoppia &record, bool add, qint32 kind);
    bool TipoMov_RegistraCC3(const TipoMovDoppia &record, bool add, qint32 kind);
    // A currency amount on an account row's currency columns (kind 1 only).
    bool RegistraMovDivisaPositivoNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind);
    bool RegistraMovDivisaPositivo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind);
    bool RegistraMovDivisaNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind);
    // An amount into the Totals rows of a class (opening true: the Opening
    // column, else Balance); the rows are found by their Group, a missing
    // one is left out.
    bool RegistraTabTotali_NrClasse(int classe, const CStringW &amount, bool add, bool opening);
    // The VAT fields of a transaction row and the amounts its debit (1353)
    // and credit (1354) accounts receive, with the VAT contra account
    // (1123); true when the row changed.
    bool ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga &row, qint64 nrRiga) override;

    // An Accounts row into its record; true.
    bool TipoConti_RiempiTipoConti(ZDTabDati *table, long row, const TipoRiga &riga, TipoContiDoppia &record);
    // Replaces the messages of the record's row of the table.
    bool TipoConti_VisualizzaErrori(ZDTabDati *table, const TipoContiDoppia &record);
    // Keeps balances, class totals and the opening difference in step with
    // an edit of an Accounts row; called before and after each change.
    void ChangeNotifyTabConti(bool after, qint64 row, qint32 column);

    // --- Recalculation, transaction and budget change handling, balance
    // checks (contdoppia_ricalcola.cpp).
    bool IsRicalcoloDisponibile() const override { return true; }
    // Every row of Accounts, VAT codes, Exchange rates, Transactions and
    // Budget re-checked and re-posted from empty balances, then the group
    // totals rebuilt. A cancelled run keeps what it posted, leaves the
    // totals as they were and marks the document for a full recalculation.
    void RicalcolaTutto() override;
    // Group totals and account checks only.
    void RicalcolaSemplice() override;
    // After each command: the group totals and account states, once, when a
    // transaction was posted since the last refresh (and recalculation is
    // not manual).
    void ChangeNotifyAfterCommand(bool flag) override;
    // A new transaction row takes the VAT code of its accounts and, in a
    // multi-currency book, its missing currency fields.
    void CompletaRiga(qint32 table, TipoRiga &row) override;
    // An imported Opening in a multi-currency book: the book keeps the
    // opening in the account's currency and computes the basic one from
    // it, so an account in the basic currency (or naming none, which then
    // takes the basic currency) gets the value as its OpeningCurrency. An
    // account in another currency without its OpeningCurrency, or a book
    // without a basic currency, refuses it; beside an OpeningCurrency of
    // another amount it is left out. Every other computed column is left
    // out.
    ValoreCalcolato ImportaValoreCalcolato(qint32 table, qint32 column, const QString &value, TipoRiga &row,
                                           QString &reason) override;
    // Group totals of an accounts table (extra summed columns optional;
    // marker: accounts mark their groups in field 1019).
    void RicalcolaTotaliConti(ZDTabDati *table, StruCalcolaLivelli *extra = nullptr, bool marker = true);
    void GetCampiTotale(StruCalcolaLivelli &livelli) const;
    // Multi-currency: calculated balances, exchange differences (their sum
    // onto the exchange profit or loss account) and second-currency columns.
    void RicalcolaSaldoCalc(ZDTabDati *table, bool messaggio);
    // The messages of a record of this type (the row checks of ContBase
    // reach them through these).
    bool TipoContiBase_VisualizzaErrori(ZDTabDati *table, const TipoContiBase &record) override;
    bool TipoMovBase_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &record) override;
    bool ChangeNotifyMov_Riprendi(TipoRiga &row, const TipoMovBase &record) override;
    void ChangeNotifyMov_Modificata(ZDTabDati *table) override;
    // Rounds every stored amount (after reading a file of an old version).
    void ArrotondaImportiTutti();

    // --- Cell commands and currency fields of transactions
    // (contdoppia_eseguimacro.cpp). The accounting's commands first; then
    // the swap of debit and credit accounts and, in multi-currency books,
    // the currency (1370), currency amount (1371), rate (1372) and basic
    // amount (1352) commands. A command that cannot compute (no rate row,
    // no currency) leaves the row unchanged and answers false.
    bool EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column) override;
    bool EseguiMacro(StruEseguiMacro &macro) override;
    bool EseguiMacroMov_SuCampoDocInvoice(qint64, QString) override { return true; }
    // Debit = the debit text when given, else the row's; credit likewise;
    // written crosswise.
    bool EseguiMacroMov_SuCampoConto(qint64 row, const QString &debit = QString(),
                                     const QString &credit = QString());
    // Each in two forms: on a row (true when it changed it) and on the
    // row of the table (stored as one undo step "Edit"). Texts in display
    // form.
    bool EseguiMacroMov_SuCampoSiglaDivisa(TipoRiga &riga, qint64 row, const QString &text);
    bool EseguiMacroMov_SuCampoSiglaDivisa(qint64 row, const QString &text);
    // The rate without sign, at 12 decimals; the basic amount from it.
    bool EseguiMacroMov_SuCampoCambio(TipoRiga &riga, qint64 row, const QString &text);
    bool EseguiMacroMov_SuCampoCambio(qint64 row, const QString &text);
    // The basic amount without sign; the rate from it.
    bool EseguiMacroMov_SuCampoImpDivisaBase(TipoRiga &riga, qint64 row, const QString &text);
    bool EseguiMacroMov_SuCampoImpDivisaBase(qint64 row, const QString &text);
    // The currency amount without sign; every other currency field again
    // from the accounts and the rates.
    bool EseguiMacroMov_SuCampoImpDivisa(qint64 row, const QString &text);
    void EseguiMacro_RiempiCampiDivisa(TipoRiga &row) override;
    // The currency of a row: its own, else the debit account's, else (when
    // still empty or basic) the credit account's.
    QString Cambi_DivisaMov(const TipoRiga &row, const TipoMovDoppia &r) const;
    // Fills what is missing of the currency fields (a completed row).
    bool Cambi_MovRiempiCampiMancanti(TipoRiga &row, const TipoMovDoppia &r);
    // Recomputes the currency fields from the currency amount.
    bool Cambi_MovRiempiTuttiCampiDivisa(TipoRiga &row, const TipoMovDoppia &r);
    bool ChangeNotifyTabMov_CalcolaImportiMultiDivisa(TipoRiga &row, qint64 nrRiga);
    // The exchange-rate profit and loss transactions at a date: one per
    // account of class 1 to 4 with an exchange difference, appended as one
    // undo step and posted. Nothing unless multi-currency with a date.
    bool CreaRegistrazioni_DiffCambio_CreaLista(const CStringW &date, RigaList &out);
    bool CreaRegistrazioni_DiffCambio(const CStringW &date);
    // After a change of an exchange-rate row: its error type, and its
    // messages when it is an error.
    void ChangeNotifyTabCambi(bool after, qint64 row, qint32 column);

    // Before (after false) and after a cell of Transactions / Budget changes.
    void ChangeNotifyTabMov(bool after, qint64 row, qint32 column);
    void ChangeNotifyTabBudget(bool after, qint64 row, qint32 column);
    // The VAT code of the accounts into the row (force: even over a code
    // already typed); true when the row's code changed.
    bool ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(TipoRiga &row, qint64 nrRiga, bool force);

    // The file-information lines of a set of double-entry books.
    void FaiStatistica(StructFaiStatistica &stat) override;
    bool Verifica_CiSonoSbilanci();
    bool Verifica_CiSonoSbilanci_Apertura();
    bool Verifica_CiSonoDifferenzeCambio();
    // The Balance of the Totals row "01"; empty without it.
    CStringW UtileDaBilancio() const;
    // During a full recalculation: sums a posting of a plain account (add
    // false takes it back) instead of writing its cells; false when the
    // posting must be written as usual.
    bool RegistraContoDoppia_Accumula(const CStringW &amount, qint64 row, int classe, bool add, qint32 kind);
    bool RegistraTabTotali_Accumula(int classe, const CStringW &amount, bool add, bool opening);

    // --- Computed extra fields of the transactions (contdoppia_registra.cpp).
    // Marks the probable multi-row transactions in every transaction row: a
    // row with one account opens a group that the following rows join until
    // their differences balance it (or a row of another date comes); 1200 is
    // the one-based row where the row's group begins, 1201 the account of
    // that first row, the contra account the journal gives a row without a
    // contra account of its own (empty on the first row). Rows without data
    // are left alone.
    void CampiExtraMov_Riempi() override;
    // The shared extra amounts, then what the row posts to its debit (1400;
    // in account currency 1401, multi-currency only) and its credit account
    // (1402, 1403), each written only when it differs; true when a field
    // changed.
    bool CampiExtraMov_Riempi_RigaDoppia(TipoRiga &row, const TipoMovDoppia &record) const;
    // A budget row: its VAT amounts, decoded, then its extra amounts.
    bool Budget_CalcolaRiga(TipoRiga &row, qint64 pos) override;

    // --- The automatic Section column of the accounts table
    // (contdoppia_sezioni.cpp). When no row has a section code, asks
    // whether to fill the column from the chart and, on Yes only, fills it
    // as one undo step that restores the whole table: section codes on the
    // title rows, "Balance" and "Income statement" headings inserted where
    // the chart turns from one statement to the other. True when filled.
    bool BilReportSezioniDoppia_InizializzaColSezioni();
    // The fill, from the last row up: codes on titles, headings inserted.
    void BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    // After row n: an empty row and a bold "*" heading when the section
    // below (classCode) belongs to the other statement than the nearest
    // BClass at or above n; titleCode is cleared when it inserts.
    void BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(QString &classCode, QString &titleCode, qint64 n);
    // From the top: one code per class and per statement, title texts moved
    // onto the code rows inserted under them.
    void BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();

    // --- Account cards (contdoppia_schedaconto.cpp). The card of an
    // account, cost centre or VAT account: each transaction that posts to
    // it, with the contra account, the debit and credit amounts and the
    // running balance, after the opening (or carried-forward) row and
    // before the totals row. Rows are copies of the transactions.
    using ContBase::SchedaContoCalcola;
    ZDTabDati *SchedaContoCalcola(SchedaConto_Parametri &param, ZDTabDati *table) override;
    // The shared headings, then the account's currency as the second
    // heading line of the account-currency columns (multi-currency).
    void SchedaConto_SetInfo(SchedaConto_Parametri &param, ZDTabDati *table) override;
    // Headings, the account's row in Accounts (-1 when missing) and the
    // opening row when the account has an opening balance.
    void SchedaContoPreparaTabella(SchedaConto_Parametri &param, ZDTabDati *table, long &rigaConto);
    void SchedaContoCalcola_ContoNormale(SchedaConto_Parametri &param, ZDTabDati *table);
    // ncdCC: the transaction column of the cost centre (1020, 1021, 1022).
    void SchedaContoCalcola_ContoCC(SchedaConto_Parametri &param, ZDTabDati *table, int ncdCC);
    // A posted amount into the row's debit (positive) or credit (negative,
    // shown positive) columns, added to what they hold.
    void SchedaContoCalcola_MettiMovimentiRiga(TipoRiga &row, const CStringW &importo, const CStringW &importoDivisa,
                                               const QString &divisa);
    // Running balances, period filter, carried-forward and totals rows and
    // the check against the account's balance.
    void SchedaContoCalcola_TotaliRiporti(SchedaConto_Parametri &param, ZDTabDati *table, long rigaConto);
    // A contra-account text without brackets; "[*]" gives an empty text.
    static QString SchedaContoPulisciContoCtrp(const QString &text);
    bool SchedaConto_IsDisponibile() const override { return true; }
    void SchedaConto_InizioSerie() override { m_schedaCache.InizioSerie(); }
    void SchedaConto_FineSerie() override { m_schedaCache.FineSerie(); }

    // --- Smart fill of the double-entry cells (contdoppia_smartfill.cpp).
    // BClass, Currency, VatCode and Section of the accounts; the debit and
    // credit accounts (with their segments), ExchangeCurrency and
    // ExchangeRate of transactions, budget and recurring transactions;
    // every other cell as the accounting object answers it.
    bool HasSmartFill(qint32 table, qint64 row, qint32 column) override;
    // Also the earlier transaction whose rate an ExchangeRate cell
    // proposes, looked for when the cell becomes current.
    void PreparaSmartFill(qint32 table, qint64 row, qint32 column) override;
    bool SmartFillPropria(qint32 table, qint32 column) const override;
    void GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor, bool filter,
                       ZelPairModel &model) override;
    // Debit and credit accounts of every transaction-like table hold an
    // account followed by segments; so does VatAccount of the VAT codes.
    bool IsCampoConParti(qint32 table, qint32 column) override;
    // The segment separator splits the debit and credit account texts of
    // Transactions and Budget (not of the recurring transactions).
    bool IsTextSeparatorChar(qint32 table, qint64 row, qint32 column, QChar c) override;
    // There a chosen account or segment replaces only the part under the
    // cursor.
    void InsertSmartFillText(qint32 table, qint64 row, qint32 column, QString &cellText, uint &cursor,
                             const QString &chosen) override;
    // The twelve sections of the statements by sections, code or start of
    // code, case ignored.
    void GetSmartFills_Sezione(const QString &text, uint cursor, qint64 row, ZelPairModel &model) override;
    ListaContCampo GetSmartFills_SezioniReport() const override;
    // The rate proposals of a transaction-like row (of the edited table):
    // the rate table's rate valid at the row's date, and the rate of the
    // latest earlier transaction in the same currency and multiplier.
    // Nothing without a currency.
    virtual void GetSmartFills_Cambio(qint32 table, qint64 row, const QString &typed, ZelPairModel &model);

    // --- The information pane of a cell (contdoppia_info.cpp): what an
    // account row is and what a transaction posts, the errors and warnings
    // of the row as the checks decoded them, the hints of a rate row.
    void RecuperaInfo(InfoMessages &info, qint32 table, qint64 row, qint32 column) override;
    virtual void RecuperaInfoMov(InfoMessages &info, qint32 table, qint64 row, qint32 column);
    virtual void RecuperaInfoMov_Errori(InfoMessages &info, qint32 table, const TipoMovDoppia &record);
    // One line for an account of the Accounts table: its description, the
    // amount posted by the row and its balance (in account currency too
    // when it is not kept in the basic currency).
    virtual void RecuperaInfoMov_Conto(InfoMessages &info, const QString &account, const CStringW &amount,
                                       const CStringW &amountCurrency);
    virtual void RecuperaInfoConti(InfoMessages &info, qint32 table, qint64 row, qint32 column);
    virtual void RecuperaInfoConti_Errori(InfoMessages &info, const TipoContiDoppia &record);
    virtual void RecuperaInfoCambi(InfoMessages &info, qint64 row, qint32 column);
    using ContBase::RecuperaInfoMov_Errori;

private:
    // The earlier transaction whose rate the ExchangeRate cell of a row
    // proposes, with what it was looked for with: the rows as they stood
    // (their count of writes), the row, its currency, multiplier and date.
    // Every key typed into the cell asks the same.
    struct CambioPrecedente
    {
        const RigaList *righe = nullptr;
        quint64 scritture = 0;
        qint64 riga = -1;
        QString divisa;
        QString moltiplicatore;
        QString data;
        qint64 scelta = -1;
        QString dataScelta;
    };
    CambioPrecedente m_cambioPrecedente;
    struct Accumulo;
    // Set only while RicalcolaTutto walks the transactions: postings of
    // plain (single-currency) accounts are summed here and written once.
    Accumulo *m_accumulo = nullptr;
    // An Accounts row with movements about to change as a whole or in its
    // id: the transactions were posted on that id and are not posted again,
    // so the change asks for the recheck unless the row comes back with the
    // same id (its previous request is then put back).
    struct ContoInModifica {
        qint64 riga = -1;
        QString conto;
        bool ricalcoloPrima = false;
    };
    ContoInModifica m_contoInModifica;
    void changeNotifyContoConMovimenti(bool after, qint64 nrRiga, const TipoRiga &riga);
    // What the cards read of each transaction, decoded once and kept while
    // a run of cards lasts (SchedaConto_InizioSerie).
    struct SchedaContoDati;
    SchedaContoCache<SchedaContoDati> m_schedaCache;
    std::shared_ptr<SchedaContoDati> schedaContoDati();
    void scriviAccumulo();
    bool registraMovDoppia(const TipoMovDoppia &r, bool add);
    bool ricontrollaDescrizioni(TipoRiga &row, const TipoMovDoppia &r) const;
    bool changeNotifyMovCompleta(TipoRiga &row, qint64 nrRiga, qint32 column, bool budget);
    // The currency step of a transaction edit, on stored values.
    bool changeNotifyMovMultiDivisa(TipoRiga &row, qint64 nrRiga, qint32 column);
    bool suCampoSiglaDivisa(TipoRiga &riga, qint64 row, const QString &sigla);
    bool suCampoCambio(TipoRiga &riga, qint64 row, const CStringW &stored);
    bool suCampoImpDivisaBase(TipoRiga &riga, qint64 row, const CStringW &stored);
    bool leggiRigaMov(qint64 row, TipoRiga &out) const;
};
