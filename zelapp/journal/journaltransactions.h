// The journal of an accounting document: one line per amount that reaches
// an account (a transaction row's account, an opening balance, a budget
// amount, an amount of a previous year, a closing entry). Every balance,
// account card, VAT list and statement is computed from it. It is never
// stored: its owner clears it and has it rebuilt whenever it needs current
// figures, and may show its lines as the document's journal table (161).
//
// A line reads as a row whose fields carry the columns of the transaction
// it was made from and the journal columns below; their numbers are the
// format every consumer reads. It is stored as JournalLinee says: its own
// fields, the records of its account's facts shared with the other lines of
// the account, and the record of its row shared with the table.
#pragma once

#include "base/data/rigalist.h"
#include "system/cdecimal.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/journal/journaltransactionsparam.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <set>
#include <vector>

// One line of a journal built for its amounts only (JournalTransactionsParam::
// soloImporti): the fields that sums per account and period read, as the
// whole line would give them.
class JournalImporto
{
public:
    // JournalBase::ValueOrigin and OperationType.
    qint32 origine = 0;
    qint32 operazione = 0;
    // The file code, the date ("yyyyMMdd", empty for none) and the account.
    QString sigla;
    QString data;
    QString conto;
    // The amount and the amount in account currency: set, and written with
    // a leading minus.
    bool conImporto = false;
    bool importoNegativo = false;
    bool conImportoDivisa = false;
    bool importoDivisaNegativo = false;
    CDecimal valore;
    CDecimal valoreDivisa;
    // The segments of levels 1 upwards as the account text gives them; a
    // level beyond the list has none.
    QStringList segmenti;
};

// The texts that lines repeat (file code, date, account) kept once: a text
// shares the string of the last text equal to it in its slot, so that a
// million lines do not cost a million copies of a few hundred texts.
class JournalTestiCondivisi
{
public:
    QString Prendi(std::optional<QStringView> testo);
    QString Prendi(const QString &testo) { return Prendi(std::optional<QStringView>(QStringView(testo))); }

private:
    static constexpr uint kSlot = 1021;
    QString m_slot[kSlot];
};

// The lines of a journal, or of one year file while it is built. A line
// made from a table row stores only the fields it has of its own (the
// journal columns, and any field whose text differs from the row's) and,
// at the same position of `origini`, the record of that row: a handle on
// the row's one shared buffer, so a million transaction lines do not copy
// a million rows. The handle is a snapshot: a later edit of the table gives
// the table a copy of its own and the line keeps what it was made from,
// which is what the journal shows until it is rebuilt.
//
// The facts of a line's account and of its contra account (descriptions,
// class, section, groups) are records of their own too, made once per
// account and shared by every line of that account: a line refers to them
// by number (`AddFatti`, `SetFatti`).
//
// A field is read from the line's own record first, then from its
// account's facts, its contra account's facts, and last from its row. A
// line whose sources have a field the line lacks (a field the line
// removed) stores all its fields and neither row nor facts, so reading
// never shows a field the line does not have. Lines without a row (openings, budget and prior
// amounts, closing entries, lines added straight to `righe`) are whole in
// `righe`; `origini` may be shorter than `righe`. Lines are appended only
// through AddLinea and Accoda (or to `righe` without a row): a change of
// their order in `righe` alone would part lines from their rows.
class JournalLinee
{
public:
    qint64 count() const { return righe.count(); }
    bool isEmpty() const { return righe.isEmpty(); }
    void clear();

    // The record of the row line i was made from; empty when none.
    const ContCampo &Origine(qint64 i) const;
    // Field ncd of line i as a view (valid while the line and its row
    // record live), or none when the line does not have it.
    std::optional<QStringView> FindText(qint64 i, int ncd) const;
    QString CampoDatiGet(qint64 i, int ncd) const;
    qint64 CampoDatiGetli(qint64 i, int ncd) const;
    // Line i as one whole row: its row's fields with its own written over
    // them. For the places that need whole rows (the journal table).
    TipoRiga RigaCompleta(qint64 i) const;
    // Every line as a whole row, in order and with the lines' numbers.
    RigaList RigheComplete() const;

    // Appends a line under a new number: line holds every field the line
    // has, origine the record of the row it was made from (null for none).
    // Only the fields that differ from the row are stored.
    void AddLinea(const TipoRiga &line, const ContCampo *origine, int room = 0);
    // Writes field ncd of line i into its own record. Emptying a field its
    // row has makes the line whole first.
    void CampoDatiSet(qint64 i, int ncd, const QString &text);
    // Appends the lines of other under new numbers (moved as they are into
    // an empty list whose numbering has not started) and empties other.
    void Accoda(JournalLinee &other);

    // Keeps a record of facts for lines to share; its number for SetFatti
    // (0 for an empty record, which no line needs).
    qint32 AddFatti(const ContCampo &record);
    // Line i reads the facts records conto (its account) and contro (its
    // contra account) after its own fields; 0 for none, a negative number
    // leaves that one as it is.
    void SetFatti(qint64 i, qint32 conto, qint32 contro);
    // The facts records line i reads; empty when none.
    const ContCampo &FattiConto(qint64 i) const;
    const ContCampo &FattiContro(qint64 i) const;

    RigaList righe;
    QVector<ContCampo> origini;
    // The lines of a journal built for its amounts only, in line order;
    // righe is then empty.
    QVector<JournalImporto> importi;

private:
    // The record line i's field ncd is read from: its own, a facts record
    // or its row (possibly without the field).
    const ContCampo &Fonte(qint64 i, int ncd) const;

    std::vector<QChar> m_scratch;
    // The shared facts records, [0] empty, and per line the numbers of its
    // two; both lists are shorter than the lines or empty when the last
    // lines (or all) have none.
    QVector<ContCampo> m_fatti;
    std::vector<qint32> m_fattiConto;
    std::vector<qint32> m_fattiContro;
};

class ContBase;
class CPeriod;
class ZDTabDati;

// One year file that fed the journal: "C" the current file, "Pn" the n-th
// previous year.
class JTransactionsSingleYearInfo
{
public:
    QString nomeFile;
    QString siglaFile;
    DatiSelezionaPeriodo periodo;
    // 0 for "C", n for "Pn".
    qint32 indiceFile = 0;
    // indiceFile * 50 + 15050: the first of the year's forty check cells.
    qint32 ncdInizioControllo = 0;
    // At least one movement line of that year has no date.
    bool nonDatato = false;
};

// The facts of one account, category or segment as its row gives them.
class AccountInfo
{
public:
    QString id;
    QString descrizione;
    QString gr;
    QString grDescrizione;
    // The groups from the top down, each followed by "/" ("A/A1/A10/");
    // "/" for an account without group.
    QString grPath;
    QString bClass;
    QString sezione;
};

class JournalBase
{
public:
    // Where a line's value comes from (JCValueOrigin).
    enum ValueOrigin { Accounting = 0, Budget = 1 };
    // What a line is (JCOperationType).
    enum OperationType { Movement = 0, Opening = 1, ClosingEntry = 20, CarryForwardEntry = 21 };
    // The account kind of a line (JCAccountType). Cost centres 2 and 3 share
    // 4 and are told apart by the first character of JCAccountID.
    enum AccountType { AccountTypeAccount = 1, AccountTypeCC1 = 2, AccountTypeCC2CC3 = 4 };

    // The journal columns (field numbers of a line).
    enum JournalColumn {
        JCTransactionDate = 1999,
        JCTransactionRowNumber = 2000,
        JCGroup = 2001,
        JCGr = 2002,
        JCAccountType = 2003,
        JCValueOrigin = 2004,
        JCOperationType = 2005,
        JCFileOrigin = 2006,
        JCC1 = 2010,
        JCC2 = 2011,
        JCC3 = 2012,
        JCAccountID = 2013,
        JCAccountCurrency = 2014,
        JCAccountDes = 2015,
        JCAccountClass = 2016,
        JCAccountSection = 2017,
        JCAccountGrOriginal = 2018,
        JCAccountGrDes = 2019,
        JCAccountGr = 2020,
        JCAmount = 2022,
        JCAmountSection = 2024,
        JCContraAccount = 2025,
        JCContraAccountDes = 2026,
        JCContraAccountClass = 2027,
        JCContraAccountGr = 2028,
        JCDebit = 2030,
        JCCredit = 2031,
        // Running balance after the line, written by the balance check; no
        // column shows it.
        JCRunningBalance = 2032,
        JCBalance = 2034,
        JCAmountCurrency = 2035,
        JCDebitCurrency = 2036,
        JCCreditCurrency = 2037,
        JCBalanceCurrency = 2038,
        JCRunningBalanceCurrency = 2039,
        JCInvoiceStatus = 2043,
        JCInvoiceDueDate = 2044,
        JCInvoiceDaysPastDue = 2045,
        JCInvoiceLastReminder = 2046,
        JCInvoiceIssueDate = 2047,
        JCInvoicePaymentDate = 2048,
        JCInvoiceDuePeriod = 2049,
        JCSegment1 = 2060,
        JCSegment10 = 2069,
        JCCashFlowAmount = 2080,
        JCCashFlowContraAccount = 2081,
        JCCashFlowBalance = 2082,
        JCPeriodYear = 2085,
        JCPeriodQuarter = 2086,
        JCPeriodMonth = 2087,
        JCVatIsVatOperation = 2100,
        JCVatCodWithoutSign = 2101,
        JCVatCodDescription = 2102,
        JCVatCodWithMinus = 2103,
        JCVatSignPostedNegative = 2114,
        JCVatTaxableSignPosted = 2115
    };
    enum { TAB_JOURNAL = 161 };

    explicit JournalBase(ContBase *conta);
    // Virtual so that an owner may delete a journal through this base.
    virtual ~JournalBase();
    JournalBase(const JournalBase &) = delete;
    JournalBase &operator=(const JournalBase &) = delete;

    // Shows the lines as the document's journal table 161: made anew, or
    // emptied and refilled inside one reset of its views. Null without an
    // accounting object, document or transactions table.
    virtual ZDTabDati *CreateDataUnit(RigaList &lines);
    // The same for lines that share their rows' fields: each line is shown
    // whole.
    ZDTabDati *CreateDataUnit(const JournalLinee &lines);
    // Empties the lines and the year files.
    virtual void Clear();
    // CreateDataUnit of the journal's own lines.
    virtual ZDTabDati *CreateDataUnitFromJournal();

    ContBase *GetContBase() const { return m_conta; }
    // Each line's own fields (see JournalLinee): the journal columns are
    // always there; the fields of the transaction row are read through
    // CampoDatiGet / FindText or a whole line (RigaCompleta).
    RigaList &GetRighe() { return m_linee.righe; }
    const RigaList &GetRighe() const { return m_linee.righe; }
    JournalLinee &GetLinee() { return m_linee; }
    const JournalLinee &GetLinee() const { return m_linee; }
    // Field ncd of line i, own or of its row.
    QString CampoDatiGet(qint64 i, int ncd) const { return m_linee.CampoDatiGet(i, ncd); }
    std::optional<QStringView> FindText(qint64 i, int ncd) const { return m_linee.FindText(i, ncd); }
    TipoRiga RigaCompleta(qint64 i) const { return m_linee.RigaCompleta(i); }
    QMap<QString, JTransactionsSingleYearInfo> &GetAnni() { return m_anni; }
    const QMap<QString, JTransactionsSingleYearInfo> &GetAnni() const { return m_anni; }

    // The record of a file code; null when none.
    JTransactionsSingleYearInfo *GetJournalList(const QString &siglaFile);
    // The code of the year file the period falls in: each year file in
    // code order, widened to whole months, is tried with the period's start
    // and then its end. Empty when none matches.
    QString GetSiglaFilePeriod(const CPeriod &period) const;

protected:
    ContBase *m_conta = nullptr;
    JournalLinee m_linee;
    QMap<QString, JTransactionsSingleYearInfo> m_anni;

private:
    // The journal table with its columns and views and no row, inside a
    // reset of its views that the caller ends once the rows are in; null
    // as for CreateDataUnit.
    ZDTabDati *PreparaDataUnit();
};

class JournalTransactions : public JournalBase
{
public:
    // Column 4 of the accounts table: the section of the rows below it.
    enum { NCD_SEZIONE = 4 };

    explicit JournalTransactions(ContBase *conta);

    // Also empties the two copies, the known-account set and both maps.
    // The options and the highest segment level stay.
    void Clear() override;
    // Forgets the highest segment level; the build calls it first, so that
    // a rebuild without segments keeps no old level.
    void ResetLivelloSegmentoMax() { m_livelloSegmentoMax = 0; }
    qint32 GetLivelloSegmentoMax() const { return m_livelloSegmentoMax; }
    // Raises the highest segment level to level when it is lower.
    void AggiornaLivelloSegmentoMax(qint32 level)
    {
        if (level > m_livelloSegmentoMax)
            m_livelloSegmentoMax = level;
    }

    // The column number of "XbrlName" in the accounts, respectively
    // categories table; -1 without accounting object, table or column.
    int GetNcdXbrlTabConti() const;
    int GetNcdXbrlTabCat() const;

    // Rebuilds the account-info map from the accounts copy and then the
    // categories copy, and gives every line the facts of its account and of
    // its contra account: one shared record per account, and the amount by
    // section in the line itself.
    void CompletaAccountInfo();
    // Adds the facts of every row with an account id; the first row of an
    // id wins. Group lookups use an index on the Group column.
    void CreaMapAccountInfo(const RigaList &rows);
    // Gives each account of the map whose section is still empty the
    // section of its row, or of the nearest row above that has one.
    void CreaMapAccountInfo_Sezioni(const RigaList &rows);

    RigaList &GetContiCopia() { return m_contiCopia; }
    RigaList &GetCategorieCopia() { return m_categorieCopia; }
    std::set<QString> &GetContiConosciuti() { return m_contiConosciuti; }
    QMap<QString, AccountInfo> &GetMapAccountInfo() { return m_accountInfo; }
    const QMap<QString, AccountInfo> &GetMapAccountInfo() const { return m_accountInfo; }
    QMap<QString, QString> &GetMapXbrl() { return m_xbrl; }
    const QMap<QString, QString> &GetMapXbrl() const { return m_xbrl; }
    JournalTransactionsParam &GetParam() { return m_param; }
    const JournalTransactionsParam &GetParam() const { return m_param; }

private:
    RigaList m_contiCopia;
    RigaList m_categorieCopia;
    std::set<QString> m_contiConosciuti;
    QMap<QString, AccountInfo> m_accountInfo;
    QMap<QString, QString> m_xbrl;
    qint32 m_livelloSegmentoMax = 0;
    JournalTransactionsParam m_param;
};
