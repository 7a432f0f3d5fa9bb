// The journal of the customers (or suppliers) of an accounting document:
// the journal lines of the accounts of the configured group or account,
// with the openings of several years reduced to one, invoices matched with
// their payments by invoice number, openings settled against the oldest open
// invoices, and every line completed with its invoice status, due date, days
// past due, ageing bucket, issue and payment date and last reminder level.
//
// The lines live in the journal the object owns, each one whole (its row's
// fields and the journal's), so that every step below may rewrite and
// append lines freely. Lines the steps add are journal lines of operation
// type 21. Esegui runs the seven steps in their order; each works on the
// journal as the previous one left it. Nothing else of the document
// changes, except the recheck flag and the warnings of the balance check.
#pragma once

#include "base/data/rigalist.h"
#include "zelapp/journal/journaltransactions.h"

#include <QString>
#include <QStringList>

#include <map>

class ClientiFornitori_Parametri;
class ContBase;
class LangModule;
class TextDef;

class ClientiFornitoriGiornale
{
public:
    // Status texts of the lines (JCInvoiceStatus); never translated.
    static const QString INVOICE_OPENBALANCE;  // "openBalance"
    static const QString INVOICE_CANCELEDROW;  // "canceledRow"
    static const QString INVOICE_CARRYFORWARD; // "carryForward"
    static const QString INVOICE_EXCHANGERATE; // "exchangeRate"
    static const QString INVOICE_PAID_NUMBER;  // "paidInvoice"
    static const QString INVOICE_PAID_OPENING; // "paidOpening"
    static const QString INVOICE_VOID_TEXT;    // "_void_"
    // Joins the parts of an invoice key: a character no cell holds, so that
    // invoice "1" of account "00" and invoice "10" of account "0" stay apart.
    static const QChar KEY_SEPARATOR;

    ClientiFornitoriGiornale(ContBase *conta, ClientiFornitori_Parametri &param);
    ClientiFornitoriGiornale(const ClientiFornitoriGiornale &) = delete;
    ClientiFornitoriGiornale &operator=(const ClientiFornitoriGiornale &) = delete;

    // The seven steps in order; true.
    bool Esegui();

    void RunJournalCalc();
    void FixOpeningBalances();
    void SettlementByInvoiceNumber();
    void SettlementToOpening();
    void CompleteRows();
    void CompleteRows_UpdateLastReminderColumn();
    void CheckCustomerBalances();

    // Copies of the lines for a report: none while no group is set; with
    // filter, narrowed to the single account and invoice of the settings;
    // then only those of the journal options' period.
    RigaList GetTransactions(bool filter);
    // Whether the line belongs to this journal: a book amount, a movement,
    // opening or line of ours, of the configured account (the account flag)
    // or of an account whose group path holds the configured group as a
    // whole element. isOpening tells whether it is an opening line, also
    // when the answer is false.
    bool IsValidRow(const TipoRiga &row, bool &isOpening) const;

    // A copy of the line that cancels it (amounts reversed, operation 21).
    TipoRiga CreateReversalTransaction(const TipoRiga &row, const QString &description, const QString &status) const;
    // A copy of the line carrying an opening's residue forward.
    TipoRiga CreateCarryForwardTransaction(const TipoRiga &row, const QString &amountCurrency, const QString &amount,
                                           const QString &date) const;
    static bool SettlementToOpening_InvoiceExists(const std::map<QString, QStringList> &invoices,
                                                  const QString &account, const QString &invoice);
    void CompleteRows_ExchangeRate(TipoRiga &row) const;
    void CompleteRows_FillMapDueDate(TipoRiga &row, std::map<QString, QString> &dueDates) const;
    void CompleteRows_FillMapIssueDate(const TipoRiga &row, std::map<QString, QString> &issueDates) const;
    // Days past due and the ageing bucket from the line's due date and today.
    void CompleteRows_AddDays(TipoRiga &row) const;

    // The invoice key of a line: its invoice number ("openBalance" for an
    // opening) and its account.
    static QString InvoiceKey(const QString &invoice, const QString &account)
    {
        return invoice + KEY_SEPARATOR + account;
    }

    JournalTransactions &GetJournal() { return m_journal; }
    const JournalTransactions &GetJournal() const { return m_journal; }
    ContBase *GetContBase() const { return m_conta; }
    ClientiFornitori_Parametri &GetParam() const { return m_param; }
    bool IsGruppoConto() const { return m_gruppoIsConto; }

    // The amount of a line that the due dates read: the supplier lists read
    // it with its sign turned, their invoices being credits.
    QString ImportoPerScadenza(const TipoRiga &row) const;
    // a + b in the document's rounding; empty when zero.
    QString Somma(const QString &a, const QString &b) const;
    // A text of the document's language (untranslated without one).
    QString Testo(const TextDef &text) const;
    // The document type code of a reminder transaction ("16"; the level
    // follows after a dot).
    QString codiceRichiamo() const;

private:
    RigaList &righe() { return m_journal.GetRighe(); }

    ContBase *m_conta = nullptr;
    ClientiFornitori_Parametri &m_param;
    JournalTransactions m_journal;
    bool m_gruppoIsConto = false;
};
