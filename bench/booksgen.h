// Deterministic double-entry books for the benches and the tests: the same
// seed and sizes always give the same accounts, groups, openings and
// transactions, so a bench can check every figure it computes against the
// closing balances known here, another tool can be timed on the very same
// books, and a test can give the same books to the program and to `ledger`.
//
// The books: `accounts` accounts of BClass 1 to 4 (an equal share each),
// five to a lowest group, in a three-level group tree (lowest groups under
// five per middle group, middle groups under one top group per class);
// openings on the balance-sheet accounts (classes 1 and 2) that sum to
// zero; and `transactions` two-account transactions (debit, credit, amount
// of 0.01 to 20,000.00) dated in order over `years` years from 1 January
// of `firstYear`. A transaction is computed from its index, so a million
// of them cost no memory until they are written somewhere.
//
// With variedAmounts the openings and transactions take one of four shapes
// instead: whole units, any cents up to 9,999.99, large amounts of ten to a
// thousand million, and halves; each is written in its shortest text
// ("250", "12.34", "12345678.9", "7.5") in the import texts and the journal.
//
// Amounts are integer cents throughout; text amounts are the stored form
// ("-1234.56").
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class ContBase;
class ZelCartella;

// The shortest of `runs` runs of work, in milliseconds.
double benchBestOf(int runs, const std::function<void()> &work);

// New empty books of an accounting group (100 double entry, 130 cash book),
// sub-type 100 unless given (110: with VAT), in US English with two
// decimals, every table made and the accounting object ready; the
// application types must be registered.
std::unique_ptr<ZelCartella> booksGenDocument(qint32 group, qint32 subtype = 100);

struct BooksGenOptions
{
    int accounts = 500;
    qint64 transactions = 100000;
    int firstYear = 2024;
    int years = 3;
    quint64 seed = 20241;
    bool variedAmounts = false;
};

class BooksGen
{
public:
    struct Account
    {
        QString id;
        QString description;
        QString gr;          // its lowest group
        int bclass = 0;      // 1 to 4
        qint64 opening = 0;  // cents
        qint64 closing = 0;  // cents: opening + debits - credits
    };
    struct Group
    {
        QString id;
        QString description;
        QString gr;          // empty for a top group
    };
    struct Transaction
    {
        QString date;        // "yyyyMMdd"
        QString description;
        int debit = 0;       // account index
        int credit = 0;
        qint64 amount = 0;   // cents: 1 to 2,000,000, or of a shape of variedAmounts
    };

    explicit BooksGen(const BooksGenOptions &options = BooksGenOptions());

    const BooksGenOptions &options() const { return m_options; }
    const QVector<Account> &accounts() const { return m_accounts; }
    // Lowest groups first, then the middle ones, then the tops.
    const QVector<Group> &groups() const { return m_groups; }
    qint64 transactionCount() const { return m_options.transactions; }
    Transaction transaction(qint64 index) const;
    // The sum of every closing balance of a class, in cents.
    qint64 classClosing(int bclass) const;

    // Cents as a stored amount: "-1234.56"; zero as "0.00".
    static QString amountText(qint64 cents);
    // Cents in the shortest text of the same value: "-1234.5", "12", "0.05";
    // zero as "0".
    static QString shortAmountText(qint64 cents);
    // The ledger account of an account (by index) or of a group (by id): its
    // groups from the top down and itself, under "BS" for the balance sheet
    // (classes 1 and 2) or "PL" for the profit and loss (3 and 4):
    // "BS:T1:M101:L1001:10001", "PL:T3:M301". Empty for an unknown group.
    QString ledgerAccount(int account) const;
    QString ledgerGroup(const QString &group) const;

    // Fills the Accounts table (accounts, then their groups) and the
    // Transactions table (Date, Description, AccountDebit, AccountCredit,
    // Amount) of an accounting document; the rows are set directly, with
    // no change hooks and no undo.
    void fillDocument(ContBase *conta) const;

    // The texts the program imports, tab-separated with the XML column
    // names as headers: the Accounts table (Group, Account, Description,
    // BClass, Gr, Opening: the accounts, then their groups) and the
    // Transactions table (Date as yyyy-MM-dd, Description, AccountDebit,
    // AccountCredit, Amount).
    bool writeImportTexts(const QString &accountsPath, const QString &transactionsPath) const;
    // The same books as a journal of the text-ledger tool `ledger`: one
    // opening entry, then one entry per transaction, on the accounts named
    // by ledgerAccount.
    bool writeLedger(const QString &path) const;

private:
    // The amount text of the import texts and the journal.
    QString inputText(qint64 cents) const;

    BooksGenOptions m_options;
    QVector<Account> m_accounts;
    QVector<Group> m_groups;
    qint64 m_days = 1;
};

// A deterministic cash book (type 130) for the same benches: one cash
// account with an opening balance, `categories` categories (the first
// third for income, the rest for expenses) five to a group, the groups
// under "INC" and "EXP" and both under "RES"; and `rows` transactions dated
// in order over `years` years, each an income or an expense of 0.01 to
// 500.00 on one category. The expected totals per category and the
// closing cash balance are known here.
struct CashBookGenOptions
{
    qint64 rows = 100000;
    int categories = 45;
    int firstYear = 2024;
    int years = 3;
    quint64 seed = 20242;
    qint64 opening = 1000000; // cents
};

class CashBookGen
{
public:
    struct Category
    {
        QString id;
        QString description;
        QString gr;
        qint64 income = 0;   // cents
        qint64 expenses = 0; // cents
    };
    struct Row
    {
        QString date;
        QString description;
        int category = 0;
        qint64 income = 0;   // cents; one of the two is zero
        qint64 expenses = 0;
    };

    explicit CashBookGen(const CashBookGenOptions &options = CashBookGenOptions());

    const CashBookGenOptions &options() const { return m_options; }
    const QVector<Category> &categories() const { return m_categories; }
    // Groups as (id, gr), lowest first.
    const QVector<QPair<QString, QString>> &groups() const { return m_groups; }
    Row row(qint64 index) const;
    // Opening + every income - every expense, in cents.
    qint64 cashClosing() const { return m_closing; }

    // Fills Accounts (the cash account "1000", SysCod "ACCOUNT"),
    // Categories (categories, then groups) and Transactions (Date,
    // Description, Category, Income, Expenses) directly, without hooks.
    void fillDocument(ContBase *conta) const;

private:
    CashBookGenOptions m_options;
    QVector<Category> m_categories;
    QVector<QPair<QString, QString>> m_groups;
    qint64 m_days = 1;
    qint64 m_closing = 0;
};
