// The journal lines of one year file ("C" the current document, "Pn" a
// previous year): it turns each transaction row into one line per account
// the row moves, and passes every line, whatever made it, through the same
// two steps: the account step splits the amount into debit and credit and
// writes the segments, the final step applies the account filter, dates
// the line and appends it. The lines collect here and join the journal only
// when their year file is complete.
//
// Every line reads as a copy of the row it was made from, so that it keeps
// the row's own columns (date, description, document, VAT code ...) beside
// the journal columns of JournalBase; it stores only its own fields and
// shares the row's record (JournalLinee). An amount is positive on the debit side
// of its account, negative on the credit side.
//
// Besides the transactions, the lines of a year file come from the opening
// balances of the accounts, the Budget table (its rows repeated as their
// Repeat column says) or, without one, the Budget column of the accounts
// spread over the months, and, for a previous year without a document of
// its own, the Prior column of the accounts.
#pragma once

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "system/cstringw.h"
#include "zelapp/journal/journaltransactions.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <set>

class ContBase;
class TipoContiBase;
class TipoMovBase;
class TipoMovCassa;
class TipoMovDoppia;
class TipoRiga;
class ZDTabDati;

// A progress step of the journal build that also runs without the progress
// tool (batch, tests): Step is false once the user asked to cancel, never
// without the tool.
using JournalProgress = WaitToolStep;

class JTransactionsCreaSingleFile
{
public:
    // A builder for the year file of that accounting object under that file
    // code; no lines yet, no undated line found.
    JTransactionsCreaSingleFile(ContBase *conta, JournalTransactions &journal, const QString &siglaFile);
    JTransactionsCreaSingleFile(const JTransactionsCreaSingleFile &) = delete;
    JTransactionsCreaSingleFile &operator=(const JTransactionsCreaSingleFile &) = delete;

    JournalTransactions &GetJournal() { return m_journal; }
    ContBase *GetContBase() const { return m_conta; }
    // The lines' own fields; GetLinee reads them whole.
    RigaList &GetRighe() { return m_linee.righe; }
    const RigaList &GetRighe() const { return m_linee.righe; }
    JournalLinee &GetLinee() { return m_linee; }
    const JournalLinee &GetLinee() const { return m_linee; }
    const QString &GetSiglaFile() const { return m_siglaFile; }
    // A movement line without date was added.
    bool IsTrovatoNonDatato() const { return m_trovatoNonDatato; }

    // The lines of the transaction rows, by the accounting type: the
    // double-entry or the income-expense form; nothing for another type.
    // The rows are read after the accounting has refreshed the extra fields
    // of its transactions table (not for lines of amounts only, which do
    // not carry them), so a caller passing that table's rows passes them by
    // reference.
    void FromTransaction(JournalBase::ValueOrigin origin, JournalBase::OperationType operation, RigaList &rows);
    // Per row: the debit, credit and VAT-account lines, then the cost-centre
    // lines when the options ask for them. Nothing unless the accounting is
    // double-entry.
    void FromTransaction_Doppia(JournalBase::ValueOrigin origin, JournalBase::OperationType operation,
                                RigaList &rows);
    // Per row: the account, category and VAT-account lines, then the
    // cost-centre lines. Nothing unless the accounting is income-expense or
    // a cash book.
    void FromTransaction_Cassa(JournalBase::ValueOrigin origin, JournalBase::OperationType operation,
                               RigaList &rows);
    // Writes the VAT columns of the line from its VatCode (1111): the code
    // without brackets and sign, whether it had a minus, its description,
    // the posted-negative mark and the taxable amount with the posted sign.
    // Nothing for a line without VAT code.
    void FromTransaction_VatInfo(TipoRiga &line);

    // The account step: account, currency and amounts into the line, the
    // amount as debit or (sign turned) as credit, the segments of the
    // account text when the options ask for them; then the final step.
    // Outside a multi-currency accounting the amount in account currency is
    // the amount.
    void AddJournalLine(TipoRiga &line, const QString &account, const QString &currency, const CStringW &amount,
                        const CStringW &amountCurrency, const QString &accountText);
    // The final step: a line whose account the filter excludes is dropped;
    // otherwise it gets its date, year, quarter and month and the file code,
    // and a copy is appended under a new row number, sharing the fields of
    // the row being turned into lines, if any.
    void AddJournalLine(TipoRiga &line);
    // True when the account filter is empty or holds the id; never for an
    // empty id.
    bool IncludeAccount(const QString &id) const;

    // The lines of the year file, as the journal options ask: openings,
    // transactions, then the budget (from the Budget table when it has a
    // non-empty row, else from the Budget column). Stops early, with the
    // lines made so far, when the progress reports a cancellation; false
    // then.
    bool StartCreaListTransactions();
    // Adds to ids every account id of the lines that known lacks, and the
    // id of each segment of a line (":" repeated by its level, then the
    // segment) that known lacks; true when it added any.
    bool TrovaContiDaAggiungere(const std::set<QString> &known, std::set<QString> &ids) const;

    // Opening lines ("Initial balance") of the accounts table, by the
    // accounting type. A cancellation through the progress ends them.
    void FromOpeningAmounts(JournalBase::ValueOrigin origin);
    void FromOpeningAmounts_Doppia(ZDTabDati *table, JournalBase::ValueOrigin origin);
    void FromOpeningAmounts_Cassa(ZDTabDati *table, JournalBase::ValueOrigin origin);
    // Lines of the Prior column ("Previous year amount") dated date: the
    // accounts table, and the categories table of an income-expense book.
    void FromPreviousAmounts(const QString &date);
    void FromPreviousAmounts(ZDTabDati *table, const QString &date);
    // Lines of the Budget column ("Budget amount"), each amount spread over
    // the months of the period: the accounts table, and the categories
    // table of an income-expense book.
    void FromBudgetAmountsTabAccounts();
    void FromBudgetAmounts(ZDTabDati *table);
    // Every row of the Budget table into rows, each copy numbered by its
    // row's position (2000) and repeated as its Repeat (1061) says up to
    // its DateEnd (1060) or the end of the period; sorted by date, then by
    // position.
    void BudgetRepetition(ZDTabDati *table, RigaList &rows);
    // The lines of an expanded budget: each row computed as an edited
    // transaction, then turned into lines with value origin Budget.
    void Budget_RisolviFormule(RigaList &rows);

    // Closing amounts are not turned into lines; kept for the callers that
    // name them.
    void FromClosingAmounts(JournalBase::ValueOrigin) {}
    void FromClosingAmounts_Cassa(ZDTabDati *, JournalBase::ValueOrigin) {}
    void FromClosingAmounts_Doppia(ZDTabDati *, JournalBase::ValueOrigin) {}
    void AddAmountsInAlernateCurrency() {}

private:
    // The one walk over an accounts table (or the categories) that the
    // openings, the Prior column and the Budget column share: each row is
    // decoded into record, and every included account whose line has an
    // account type is handed to aggiungi with that type and, for a walk
    // over a column, the column's text. The walk's differences:
    struct PercorsoConti
    {
        // Only the rows with a text in this column; 0 for every row.
        qint32 colonna = 0;
        // The account types of prior-year lines (tipoContoLinea).
        bool prior = false;
        // A cancellation through the progress ends the walk.
        bool annullabile = false;
    };
    using AggiungiConto = std::function<void(const QString &id, qint32 tipo, const QString &valore)>;
    void percorriConti(ZDTabDati *table, TipoContiBase &record, const PercorsoConti &percorso,
                       const AggiungiConto &aggiungi);
    // What a book form reads as the opening of the decoded account: the
    // operation, currency and both amounts; false for none.
    struct Apertura
    {
        JournalBase::OperationType operazione = JournalBase::Opening;
        QString divisa;
        CStringW importo;
        CStringW importoDivisa;
    };
    using AperturaDi = std::function<bool(Apertura &apertura)>;
    // The opening lines of the table ("Initial balance", dated at the start
    // of the lines), record decoded by the book form, aperturaDi reading it.
    void fromAperture(ZDTabDati *table, JournalBase::ValueOrigin origin, TipoContiBase &record,
                      const AperturaDi &aperturaDi);
    // The walk over a column of the table, in a record of the book's kind;
    // nothing outside a double-entry or income-expense book.
    void fromColonna(ZDTabDati *table, qint32 colonna, bool prior, const AggiungiConto &aggiungi);
    // The tables with Prior and Budget columns: the accounts, and the
    // categories of an income-expense book; none for another type.
    QVector<ZDTabDati *> tabelleConti() const;
    // The lines of one decoded row that both forms share, made from the
    // working line (a copy of the row at position pos): its journal fields,
    // VAT columns and cost-centre codes, the lines of the two accounts the
    // form supplies (debit and credit, or account and category), the VAT
    // line and the cost-centre lines. ccCurrency holds three currencies.
    struct ContoRiga;
    void fromRiga(JournalBase::ValueOrigin origin, JournalBase::OperationType operation, qint64 pos,
                  TipoRiga &line, const TipoMovBase &record, const ContoRiga &first, const ContoRiga &second,
                  const QString &ivaCurrency, const QString *ccCurrency);

    // The lines of every row of a list, each row decoded into one record
    // of the accounting's kind by the given maker; the working line is
    // reused row after row.
    template <class TipoMov>
    void fromRighe(JournalBase::ValueOrigin origin, JournalBase::OperationType operation, RigaList &rows,
                   void (JTransactionsCreaSingleFile::*maker)(JournalBase::ValueOrigin, JournalBase::OperationType,
                                                              qint64, TipoRiga &, TipoMov &));
    // The lines of one row (a copy, at position pos of its list), decoded
    // into the given record; no refresh of the transactions' extra fields.
    void fromRigaDoppia(JournalBase::ValueOrigin origin, JournalBase::OperationType operation, qint64 pos,
                        TipoRiga &line, TipoMovDoppia &record);
    void fromRigaCassa(JournalBase::ValueOrigin origin, JournalBase::OperationType operation, qint64 pos,
                       TipoRiga &line, TipoMovCassa &record);
    // The account type of a line of that account kind, 0 for none.
    qint32 tipoContoLinea(const QString &id, bool prior) const;
    // The date generated lines start from: the start of the options' whole
    // period when specified, else the opening date; and the matching end.
    QString dataInizioLinee() const;
    QString dataFineLinee() const;

    JournalTransactions &m_journal;
    ContBase *m_conta = nullptr;
    JournalLinee m_linee;
    // A line of a journal for amounts only, from the line being made and
    // its account step's values.
    void aggiungiImporto(const TipoRiga &line, const QString &account, const CStringW &amount,
                         const CStringW &amountCurrency, const QString *segmenti, int livelli);

    // The record of the row whose lines are being made; null for lines
    // made from no row.
    const ContCampo *m_origine = nullptr;
    QString m_siglaFile;
    bool m_trovatoNonDatato = false;
    // The lines are kept as amounts only (JournalImporto): a row's lines
    // then write nothing into the working line, and the row's value origin
    // and operation are these (-1 when the line carries its own).
    bool m_soloImporti = false;
    qint32 m_origineRiga = -1;
    qint32 m_operazioneRiga = 0;
    JournalTestiCondivisi m_testi;
};
