// The journal lines of one year file ("C" the current document, "Pn" a
// previous year): it turns each transaction row into one line per account
// the row moves, and passes every line, whatever made it, through the same
// two steps: the account step splits the amount into debit and credit and
// writes the segments, the final step applies the account filter, dates
// the line and appends it. The lines collect here and join the journal only
// when their year file is complete.
//
// Every line is a copy of the row it was made from, so that it keeps the
// row's own columns (date, description, document, VAT code ...) beside the
// journal columns of JournalBase. An amount is positive on the debit side
// of its account, negative on the credit side.
#pragma once

#include "base/data/rigalist.h"
#include "zelapp/contbase/journaltransactions.h"

#include <QString>

class CStringW;
class ContBase;
class TipoMovBase;
class TipoRiga;
class ZDTabDati;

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
    RigaList &GetRighe() { return m_righe; }
    const RigaList &GetRighe() const { return m_righe; }
    const QString &GetSiglaFile() const { return m_siglaFile; }
    // A movement line without date was added.
    bool IsTrovatoNonDatato() const { return m_trovatoNonDatato; }

    // The lines of the transaction rows, by the accounting type: the
    // double-entry or the income-expense form; nothing for another type.
    // The rows are read after the accounting has refreshed the extra fields
    // of its transactions table, so a caller passing that table's rows
    // passes them by reference.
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
    // and a copy is appended under a new row number.
    void AddJournalLine(TipoRiga &line);
    // True when the account filter is empty or holds the id; never for an
    // empty id.
    bool IncludeAccount(const QString &id) const;

    // Closing amounts are not turned into lines; kept for the callers that
    // name them.
    void FromClosingAmounts(JournalBase::ValueOrigin) {}
    void FromClosingAmounts_Cassa(ZDTabDati *, JournalBase::ValueOrigin) {}
    void FromClosingAmounts_Doppia(ZDTabDati *, JournalBase::ValueOrigin) {}
    void AddAmountsInAlernateCurrency() {}

private:
    // The lines of one decoded row that both forms share, made from the
    // working line (a copy of the row at position pos): its journal fields,
    // VAT columns and cost-centre codes, the lines of the two accounts the
    // form supplies (debit and credit, or account and category), the VAT
    // line and the cost-centre lines. ccCurrency holds three currencies.
    struct ContoRiga;
    void fromRiga(JournalBase::ValueOrigin origin, JournalBase::OperationType operation, qint64 pos,
                  TipoRiga &line, const TipoMovBase &record, const ContoRiga &first, const ContoRiga &second,
                  const QString &ivaCurrency, const QString *ccCurrency);

    JournalTransactions &m_journal;
    ContBase *m_conta = nullptr;
    RigaList m_righe;
    QString m_siglaFile;
    bool m_trovatoNonDatato = false;
};
