/*
 * Builds double-entry books and cash books out of a seed and hands them to an accounting document,
 * to import texts or to a ledger journal. Both constructors make their accounts or categories with
 * the groups first, then replay each transaction once to learn the closing figures. No transaction
 * is stored: the replay and the writers call the same const function with an index and get the
 * same result. This works because the options, the day span and the account or category list are
 * set before the replay and not resized afterwards. Two helpers create an empty document to fill
 * and time a piece of work.
 */
#include "booksgen.h"

#include "base/data/rigalist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zelcartella.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

#include <QDate>
#include <QFile>
#include "system/checkedsavefile.h"
#include <QTextStream>

#include <algorithm>

namespace {

// splitmix64: a fixed, portable sequence from a seed.
quint64 bgMix(quint64 x)
{
    // Unsigned arithmetic wraps modulo 2^64, which the mixing relies on. Each step can be undone,
    // so two different inputs never give the same output, and neighbouring indexes still give
    // unrelated values.
    x += Q_UINT64_C(0x9E3779B97F4A7C15);
    x = (x ^ (x >> 30)) * Q_UINT64_C(0xBF58476D1CE4E5B9);
    x = (x ^ (x >> 27)) * Q_UINT64_C(0x94D049BB133111EB);
    return x ^ (x >> 31);
}

// An amount of one of the four shapes of variedAmounts, in cents.
qint64 bgVariedAmount(quint64 random)
{
    // The two low bits pick the shape, so they are shifted out before the rest picks the value;
    // otherwise each shape would see only one remainder of four.
    const quint64 x = random >> 2;
    switch (random & 3) {
    case 0: // whole units, 1 to 99,999
        return qint64(x % 99999 + 1) * 100;
    case 1: // any cents, 0.01 to 9,999.99
        return qint64(x % 999999) + 1;
    case 2: // large, 10,000,000.00 to 999,999,999.99
        // The span is 99,000,000,000 cents on top of 1,000,000,000, so the largest result is
        // 99,999,999,999 cents. Both constants need 64 bits.
        return Q_INT64_C(1000000000) + qint64(x % Q_UINT64_C(99000000000));
    default: // halves, 0.50 to 9,998.50
        return qint64(x % 9999) * 100 + 50;
    }
}

// Expects exactly "yyyyMMdd", as transaction() makes it: "20240131" becomes "2024-01-31". Nothing
// is checked here.
QString bgIsoDate(const QString &yyyyMMdd)
{
    return yyyyMMdd.left(4) + QLatin1Char('-') + yyyyMMdd.mid(4, 2) + QLatin1Char('-') + yyyyMMdd.mid(6, 2);
}


} // namespace

BooksGen::BooksGen(const BooksGenOptions &options)
    : m_options(options)
{
    // At least four accounts, so that each class gets one and the opening balances have a class 2
    // account to take the rest.
    const int n = qMax(4, options.accounts);
    const QDate first(options.firstYear, 1, 1);
    // Length of the period in days, leap days included: three years from 2024 give 366 + 365 + 365
    // = 1096. transaction() spreads the dates over it.
    m_days = qMax<qint64>(1, first.daysTo(first.addYears(qMax(1, options.years))));

    // Accounts: an equal share per class, ids class * 10000 + k.
    const int perClass = n / 4;
    for (int c = 1; c <= 4; ++c) {
        // Class 4 takes what the division leaves over: with 10 accounts, classes 1 to 3 get 2 each
        // and class 4 gets 4.
        const int count = c < 4 ? perClass : n - 3 * perClass;
        for (int k = 0; k < count; ++k) {
            Account a;
            a.bclass = c;
            // Class 2 starts at 20001. Ids stay distinct as long as no class has more than 10000
            // accounts.
            a.id = QString::number(c * 10000 + k + 1);
            a.description = QStringLiteral("Account %1").arg(a.id);
            // Five accounts to a lowest group of their class.
            a.gr = QStringLiteral("L%1%2").arg(c).arg(k / 5 + 1, 3, 10, QLatin1Char('0'));
            // Accounts are appended class by class and group by group; the loop that builds the
            // groups depends on this order.
            m_accounts.append(a);
        }
    }
    // Openings on classes 1 (debit) and 2 (credit), summing to zero: the
    // last class-2 account takes the rest.
    qint64 sum = 0;
    int lastLiability = -1;
    for (int i = 0; i < m_accounts.size(); ++i) {
        Account &a = m_accounts[i];
        if (a.bclass > 2)
            continue;
        // Mixed from the seed and the account's position, so an opening does not depend on the
        // other accounts. Without variedAmounts it lies between 1.00 and 50,000.99.
        const quint64 x = bgMix(options.seed ^ (Q_UINT64_C(0xA11) + quint64(i)));
        const qint64 v = options.variedAmounts ? bgVariedAmount(x) : qint64(x % 5000000) + 100;
        a.opening = a.bclass == 1 ? v : -v;
        sum += a.opening;
        if (a.bclass == 2)
            lastLiability = i;
    }
    // The sum already includes this account's own opening, so subtracting it brings the total to
    // zero: 500, 300, -200, -100 add up to 500, and the last becomes -600. This account can
    // therefore fall outside the range of the others.
    if (lastLiability >= 0)
        m_accounts[lastLiability].opening -= sum;

    // Groups: lowest (as the accounts name them), middle (five lowest
    // each), top (one per class).
    QVector<Group> middle, top;
    QString previous;
    int lowestInClass = 0;
    int lastClass = 0;
    for (const Account &a : qAsConst(m_accounts)) {
        // Accounts of one group are adjacent, so comparing with the previous name is enough to
        // meet each lowest group once.
        if (a.gr == previous)
            continue;
        previous = a.gr;
        if (a.bclass != lastClass) {
            lastClass = a.bclass;
            lowestInClass = 0;
            Group t;
            t.id = QStringLiteral("T%1").arg(a.bclass);
            t.description = QStringLiteral("Class %1").arg(a.bclass);
            top.append(t);
        }
        // Lowest groups are counted from 0 within the class: the first five go to M101, the sixth
        // (5 / 5 + 1 = 2) to M102. The class is part of the id, so a new class also begins a new
        // middle group.
        const QString mid = QStringLiteral("M%1%2").arg(a.bclass).arg(lowestInClass / 5 + 1, 2, 10, QLatin1Char('0'));
        if (middle.isEmpty() || middle.last().id != mid) {
            Group m;
            m.id = mid;
            m.description = QStringLiteral("Group %1").arg(mid);
            m.gr = QStringLiteral("T%1").arg(a.bclass);
            middle.append(m);
        }
        Group l;
        l.id = a.gr;
        l.description = QStringLiteral("Group %1").arg(a.gr);
        l.gr = mid;
        m_groups.append(l);
        ++lowestInClass;
    }
    m_groups += middle;
    m_groups += top;

    // Closing balances.
    for (Account &a : m_accounts)
        a.closing = a.opening;
    // transaction() reads the number of accounts and m_days, so both must be final here. Each
    // transaction adds and subtracts the same amount, so the closing balances still sum to zero.
    // The cost of construction grows with the number of transactions.
    for (qint64 i = 0; i < options.transactions; ++i) {
        const Transaction t = transaction(i);
        m_accounts[t.debit].closing += t.amount;
        m_accounts[t.credit].closing -= t.amount;
    }
}

BooksGen::Transaction BooksGen::transaction(qint64 index) const
{
    Transaction t;
    // The seed is multiplied before the index is added, so that nearby seeds do not simply give
    // the same sequence moved by a few places.
    const quint64 r = bgMix(m_options.seed * Q_UINT64_C(0x100000001B3) + quint64(index));
    const int n = m_accounts.size();
    t.debit = int(r % quint64(n));
    // Credit is drawn from one account fewer and moved up past the debit, so the two always
    // differ. With 4 accounts and debit 1, the draws 0, 1, 2 become 0, 2, 3.
    t.credit = int((r >> 20) % quint64(n - 1));
    if (t.credit >= t.debit)
        ++t.credit;
    // The plain amount uses the top 24 bits, enough for 2,000,000 values. The varied shapes need
    // more bits than that, so r is mixed once more.
    t.amount = m_options.variedAmounts ? bgVariedAmount(bgMix(r)) : qint64((r >> 40) % 2000000) + 1;
    // Dates never go backwards and stay inside the period for any index below the count: with
    // 100000 transactions over 1096 days, index 50000 falls on day 548 and the last on day 1095.
    // The test avoids a division by zero.
    const qint64 day = m_options.transactions > 0 ? index * m_days / m_options.transactions : 0;
    t.date = QDate(m_options.firstYear, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd"));
    t.description = QStringLiteral("Transaction %1").arg(index + 1);
    return t;
}

// Debits count as positive, so the results for classes 1 to 4 add up to zero. A class without
// accounts gives 0.
qint64 BooksGen::classClosing(int bclass) const
{
    qint64 sum = 0;
    for (const Account &a : m_accounts)
        if (a.bclass == bclass)
            sum += a.closing;
    return sum;
}

QString BooksGen::amountText(qint64 cents)
{
    // The sign is taken off first, so that amounts under one unit keep it and the remainder is not
    // negative: -5 gives "-", 0 and "05", that is "-0.05".
    const bool negative = cents < 0;
    const quint64 v = negative ? quint64(-cents) : quint64(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(v / 100)
        .arg(int(v % 100), 2, 10, QLatin1Char('0'));
}

QString BooksGen::shortAmountText(qint64 cents)
{
    QString text = amountText(cents);
    // The decimal point stops the loop, so zeros of the whole part survive: "100.00" becomes
    // "100." and then "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Used by the text writers only; fillDocument() always stores the two-decimal form.
QString BooksGen::inputText(qint64 cents) const
{
    return m_options.variedAmounts ? shortAmountText(cents) : amountText(cents);
}

QString BooksGen::ledgerGroup(const QString &group) const
{
    QString name;
    QString id = group;
    // The tree is three levels deep; the bound guards against a cycle.
    for (int depth = 0; !id.isEmpty() && depth < 8; ++depth) {
        // Climbs from the group to its parents, putting each id in front of the name: L1006, then
        // M102:L1006, then T1:M102:L1006. An id missing at any level makes the whole result empty.
        auto it = std::find_if(m_groups.begin(), m_groups.end(), [&id](const Group &g) { return g.id == id; });
        if (it == m_groups.end())
            return QString();
        name = name.isEmpty() ? id : id + QLatin1Char(':') + name;
        id = it->gr;
    }
    // Top groups are named T and their class.
    const QString top = name.section(QLatin1Char(':'), 0, 0);
    const bool balanceSheet = top == QLatin1String("T1") || top == QLatin1String("T2");
    return (balanceSheet ? QStringLiteral("BS:") : QStringLiteral("PL:")) + name;
}

QString BooksGen::ledgerAccount(int account) const
{
    const Account &a = m_accounts.at(account);
    return ledgerGroup(a.gr) + QLatin1Char(':') + a.id;
}

void BooksGen::fillDocument(ContBase *conta) const
{
    // Without the document or one of its two tables nothing is filled, and the caller gets no sign
    // of it.
    if (!conta || !conta->GetTabConti() || !conta->GetTabMov())
        return;
    RigaList accounts;
    accounts.reserve(m_accounts.size() + m_groups.size());
    for (const Account &a : m_accounts) {
        TipoRiga row;
        row.CampoDatiSet(1011, a.id);
        row.CampoDatiSet(1012, a.description);
        row.CampoDatiSet(1013, QString::number(a.bclass));
        row.CampoDatiSet(1014, a.gr);
        // A zero opening leaves the field unset instead of storing "0.00".
        if (a.opening != 0)
            row.CampoDatiSet(1024, amountText(a.opening));
        accounts.AddRiga(row, true);
    }
    for (const Group &g : m_groups) {
        // Group rows carry their id in 1010 and leave 1011 unset, the reverse of the account rows
        // above.
        TipoRiga row;
        row.CampoDatiSet(1010, g.id);
        row.CampoDatiSet(1012, g.description);
        row.CampoDatiSet(1014, g.gr);
        accounts.AddRiga(row, true);
    }
    conta->GetTabConti()->SetRighe(accounts);
    conta->GetTabConti()->ChiaviDaRicostruire();

    RigaList mov;
    // Here every transaction becomes a row in memory at once, unlike the text writers, which hold
    // one at a time.
    mov.reserve(m_options.transactions);
    for (qint64 i = 0; i < m_options.transactions; ++i) {
        const Transaction t = transaction(i);
        TipoRiga row;
        row.CampoDatiSet(1010, t.date);
        row.CampoDatiSet(1012, t.description);
        row.CampoDatiSet(1350, m_accounts[t.debit].id);
        row.CampoDatiSet(1351, m_accounts[t.credit].id);
        row.CampoDatiSet(1352, amountText(t.amount));
        mov.AddRiga(row, true);
    }
    conta->GetTabMov()->SetRighe(mov);
    conta->GetTabMov()->ChiaviDaRicostruire();
}

bool BooksGen::writeImportTexts(const QString &accountsPath, const QString &transactionsPath) const
{
    CheckedSaveFile fa(accountsPath);
    if (!fa.open(QIODevice::WriteOnly))
        return false;
    {
        QTextStream out(&fa);
        // Set explicitly, because the stream would otherwise use the codec of the system's locale
        // and the bytes could differ between machines.
        out.setCodec("UTF-8");
        out << "Group\tAccount\tDescription\tBClass\tGr\tOpening\n";
        for (const Account &a : m_accounts)
            out << '\t' << a.id << '\t' << a.description << '\t' << a.bclass << '\t' << a.gr << '\t'
                << (a.opening ? inputText(a.opening) : QString()) << '\n';
        // Account and BClass stay empty for a group, and so does Opening; each line still has the
        // five tabs of the header, so the columns line up.
        for (const Group &g : m_groups)
            out << g.id << "\t\t" << g.description << "\t\t" << g.gr << "\t\n";
        // The stream buffers its text, so a write error may show only after the flush. The block
        // then ends the stream's life before the file is committed.
        out.flush();
        if (out.status() != QTextStream::Ok)
            return false;
    }
    if (!fa.commit())
        return false;

    // The accounts file is already committed at this point: a failure from here on returns false
    // but leaves it in place.
    CheckedSaveFile ft(transactionsPath);
    if (!ft.open(QIODevice::WriteOnly))
        return false;
    {
        QTextStream out(&ft);
        out.setCodec("UTF-8");
        out << "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n";
        for (qint64 i = 0; i < m_options.transactions; ++i) {
            const Transaction t = transaction(i);
            out << bgIsoDate(t.date) << '\t' << t.description << '\t' << m_accounts[t.debit].id << '\t'
                << m_accounts[t.credit].id << '\t' << inputText(t.amount) << '\n';
        }
        out.flush();
        if (out.status() != QTextStream::Ok)
            return false;
    }
    return ft.commit();
}

bool BooksGen::writeLedger(const QString &path) const
{
    CheckedSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    {
        QTextStream out(&f);
        const QString first = QDate(m_options.firstYear, 1, 1).toString(QStringLiteral("yyyy/MM/dd"));
        // The names are made once: a million transactions reuse them.
        QVector<QString> names;
        // Each name needs a climb through the group tree with a search per level. names has the
        // same indexes as m_accounts, so debit and credit select from it directly.
        names.reserve(m_accounts.size());
        for (int i = 0; i < m_accounts.size(); ++i)
            names.append(ledgerAccount(i));
        out << first << " Opening balances\n";
        // All amounts are written out here; the entry balances because the openings sum to zero,
        // and skipping zeros does not change that.
        for (int i = 0; i < m_accounts.size(); ++i)
            if (m_accounts[i].opening != 0)
                out << "    " << names[i] << "    " << inputText(m_accounts[i].opening) << '\n';
        out << '\n';
        for (qint64 i = 0; i < m_options.transactions; ++i) {
            const Transaction t = transaction(i);
            // The credit line has no amount: ledger works out the balancing one itself. Ledger
            // also needs at least two spaces between account and amount, and the empty line closes
            // the entry.
            out << t.date.left(4) << '/' << t.date.mid(4, 2) << '/' << t.date.mid(6, 2) << ' ' << t.description
                << "\n    " << names[t.debit] << "    " << inputText(t.amount) << "\n    " << names[t.credit]
                << "\n\n";
        }
        out.flush();
        if (out.status() != QTextStream::Ok)
            return false;
    }
    return f.commit();
}

CashBookGen::CashBookGen(const CashBookGenOptions &options)
    : m_options(options)
{
    // At least two categories, so that there is one for income and one for expenses. The default
    // 45 gives 15 for income and 30 for expenses.
    const int n = qMax(2, options.categories);
    const int incomeCount = qMax(1, n / 3);
    const QDate first(options.firstYear, 1, 1);
    m_days = qMax<qint64>(1, first.daysTo(first.addYears(qMax(1, options.years))));
    for (int k = 0; k < n; ++k) {
        const bool income = k < incomeCount;
        const int local = income ? k : k - incomeCount;
        Category c;
        // Income ids run from 3001 and expense ids from 4001. row() tells the two apart by the
        // first digit, which holds for up to 999 income categories.
        c.id = QString::number((income ? 3000 : 4000) + local + 1);
        c.description = QStringLiteral("Category %1").arg(c.id);
        c.gr = QStringLiteral("%1%2").arg(income ? QStringLiteral("GI") : QStringLiteral("GE")).arg(local / 5 + 1);
        // local restarts at 0 for expenses and the categories come in order, so a group is new
        // exactly when it differs from the last one added.
        if (m_groups.isEmpty() || m_groups.last().first != c.gr)
            m_groups.append(qMakePair(c.gr, income ? QStringLiteral("INC") : QStringLiteral("EXP")));
        m_categories.append(c);
    }
    m_groups.append(qMakePair(QStringLiteral("INC"), QStringLiteral("RES")));
    m_groups.append(qMakePair(QStringLiteral("EXP"), QStringLiteral("RES")));
    m_groups.append(qMakePair(QStringLiteral("RES"), QString()));
    m_closing = options.opening;
    // row() needs the complete category list and m_days, so this replay comes last. It goes
    // through the same rows that fillDocument() writes.
    for (qint64 i = 0; i < options.rows; ++i) {
        const Row r = row(i);
        m_categories[r.category].income += r.income;
        m_categories[r.category].expenses += r.expenses;
        m_closing += r.income - r.expenses;
    }
}

CashBookGen::Row CashBookGen::row(qint64 index) const
{
    Row t;
    const quint64 r = bgMix(m_options.seed * Q_UINT64_C(0x100000001B3) + quint64(index));
    t.category = int(r % quint64(m_categories.size()));
    const qint64 amount = qint64((r >> 20) % 50000) + 1;
    // The side follows from the category, and the amount is at least 1 cent, so exactly one of
    // income and expenses is above zero.
    if (m_categories[t.category].id.startsWith(QLatin1Char('3')))
        t.income = amount;
    else
        t.expenses = amount;
    const qint64 day = m_options.rows > 0 ? index * m_days / m_options.rows : 0;
    t.date = QDate(m_options.firstYear, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd"));
    t.description = QStringLiteral("Row %1").arg(index + 1);
    return t;
}

void CashBookGen::fillDocument(ContBase *conta) const
{
    // All three tables must be there before any is touched, so a document is not left partly
    // filled for want of a table.
    if (!conta || !conta->GetTabConti() || !conta->GetTabCategorie() || !conta->GetTabMov())
        return;
    RigaList accounts;
    TipoRiga cash;
    cash.CampoDatiSet(2, QStringLiteral("ACCOUNT"));
    cash.CampoDatiSet(1011, QStringLiteral("1000"));
    cash.CampoDatiSet(1012, QStringLiteral("Cash"));
    if (m_options.opening)
        cash.CampoDatiSet(1024, BooksGen::amountText(m_options.opening));
    accounts.AddRiga(cash, true);
    conta->GetTabConti()->SetRighe(accounts);
    conta->GetTabConti()->ChiaviDaRicostruire();

    RigaList categories;
    for (const Category &c : m_categories) {
        TipoRiga row;
        row.CampoDatiSet(1011, c.id);
        row.CampoDatiSet(1012, c.description);
        row.CampoDatiSet(1014, c.gr);
        categories.AddRiga(row, true);
    }
    for (const auto &g : m_groups) {
        TipoRiga row;
        row.CampoDatiSet(1010, g.first);
        row.CampoDatiSet(1014, g.second);
        categories.AddRiga(row, true);
    }
    conta->GetTabCategorie()->SetRighe(categories);
    conta->GetTabCategorie()->ChiaviDaRicostruire();

    RigaList mov;
    mov.reserve(m_options.rows);
    for (qint64 i = 0; i < m_options.rows; ++i) {
        const Row t = row(i);
        TipoRiga r;
        r.CampoDatiSet(1010, t.date);
        r.CampoDatiSet(1012, t.description);
        r.CampoDatiSet(1350, m_categories[t.category].id);
        // Only the side that has an amount is written; the other field stays unset.
        if (t.income)
            r.CampoDatiSet(1351, BooksGen::amountText(t.income));
        if (t.expenses)
            r.CampoDatiSet(1352, BooksGen::amountText(t.expenses));
        mov.AddRiga(r, true);
    }
    conta->GetTabMov()->SetRighe(mov);
    conta->GetTabMov()->ChiaviDaRicostruire();
}

std::unique_ptr<ZelCartella> booksGenDocument(qint32 group, qint32 subtype)
{
    OpzioniCreaCartella o(CartellaAppDes(group, subtype, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    // The action is created for an existing document and set on it before the data units are made;
    // the accounting object is prepared last.
    std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
    doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
    doc->CreateAllDataUnits();
    // If the action is not a ContBase this step is skipped and the document is returned all the
    // same.
    if (auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction()))
        conta->VerifyLettoTuttoDaFile();
    return doc;
}

double benchBestOf(int runs, const std::function<void()> &work)
{
    // The minimum is kept because other load on the machine can only lengthen a run. work is
    // repeated, so it must stand being run again; with runs at 0 or below it is not called and the
    // largest double comes back.
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
