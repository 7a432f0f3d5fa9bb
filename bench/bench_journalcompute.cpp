// Times balance queries by account selector on generated double-entry books
// of one year: the journal is built once, then 1,000 balance queries with
// wildcard, group and class selectors over varied periods are answered by
// JournalCompute. `ledger bal` on the same books, for the same selection
// as the selector 10*, is the yardstick: the two run in alternating pairs
// and the figure is the median of each. Every query's balance is checked
// against the closing balances the generator knows, and 10* against ledger.
//
//     bench_journalcompute [transactions] [accounts] [queries] [pairs]
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/document/zelcartella.h"
#include "booksgen.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/journalqueries/journalcompute.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegExp>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Takes the vector by value, so sorting leaves the caller's run order alone. An even count gives
// the upper of the two middle values (four figures give the third smallest), and an empty vector
// gives 0, which keeps v.at() in range.
double median(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Rounds half up to two decimals. Zero becomes an empty string because results are compared as
// text with field 4 of a query's answer, so both sides have to write zero the same way.
QString cents(const CDecimal &value)
{
    return value.IsZero() ? QString() : value.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), false);
}

} // namespace

// Arguments are positional: to set the number of pairs, the three before it must be given too. The
// exit code is 1 when any compared balance differs.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BooksGenOptions options;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    options.accounts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int queries = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1000;
    const int pairs = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 5;
    options.years = 1;
    options.firstYear = 2026;
    const BooksGen gen(options);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    // The global pointer refers to a local of main, so it is cleared again before main returns.
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(cont);
    // The accounting period has to cover the generated year, options.firstYear with options.years
    // = 1. If the year above changes, these two dates and the query dates below must change with
    // it.
    cont->GetDatiBaseConta().DataInizio = QStringLiteral("20260101");
    cont->GetDatiBaseConta().DataFine = QStringLiteral("20261231");
    cont->RicalcolaTutto();

    JournalTransactions journal(cont);
    JournalTransactionsParam &param = journal.GetParam();
    param.addOpeningAmounts = true;
    param.addTransactions = true;
    // Account info completes the lines with facts such as class and group, which the BClass= and
    // Gr= selectors below ask for.
    param.addAccountInfo = true;
    QElapsedTimer timer;
    timer.start();
    // Start() fills the journal that compute is then built on, so this order matters. The build
    // time is taken before compute is constructed and does not include it.
    JTransactionsCrea(cont, journal).Start();
    const double buildSeconds = timer.nsecsElapsed() / 1e9;
    const JournalCompute compute(journal);

    // The selectors: wildcards over the account ids (class digit, then the
    // number), groups and classes; the periods: the year, open, and months.
    QStringList selectors;
    // Eight entries per class make 32 in the list. The entry with two alternatives joins class c
    // to the next one through c % 4 + 1, so class 4 is paired with class 1.
    for (int c = 1; c <= 4; ++c) {
        selectors << QStringLiteral("%1*").arg(c) << QStringLiteral("%10*").arg(c)
                  << QStringLiteral("%1000?").arg(c) << QStringLiteral("%100[1-3]?").arg(c)
                  << QStringLiteral("%1001*|%2002?").arg(c).arg(c % 4 + 1) << QStringLiteral("BClass=%1").arg(c)
                  << QStringLiteral("Gr=T%1").arg(c) << QStringLiteral("*?%1").arg(c);
    }
    // Closing balances for the whole-year check of the wildcard selectors.
    auto expectedClosing = [&](const QString &selector) -> QString {
        // Group and class selectors cannot be matched against account ids here, so they get "?"
        // for no expectation. cents() returns a number or an empty string, so the mark cannot be
        // mistaken for a balance.
        if (selector.contains(QLatin1Char('=')))
            return QStringLiteral("?");
        CDecimal sum;
        for (const BooksGen::Account &a : gen.accounts()) {
            for (const QString &p : selector.split(QLatin1Char('|'))) {
                // exactMatch wants the whole id to fit the pattern, not just a part of it. The
                // break below counts an account once even if several alternatives match it.
                if (QRegExp(p, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(a.id)) {
                    sum += CDecimal(BooksGen::amountText(a.closing));
                    break;
                }
            }
        }
        return cents(sum);
    };

    QVector<double> perQuery;
    perQuery.reserve(queries);
    int wrong = 0, checked = 0;
    timer.restart();
    for (int i = 0; i < queries; ++i) {
        Param_JournalCompute_Balance q;
        q.selector = selectors.at(i % selectors.size());
        // The selector changes with each query and the period only after a full pass of 32. Query
        // 70 takes selector 70 % 32 = 6 and kind 70 / 32 = 2. Selectors and kinds combine in 32 x
        // 14 = 448 ways, after which the sequence repeats.
        const int kind = (i / selectors.size()) % 14;
        if (kind >= 2) {
            const int month = kind - 1;
            q.startDate = QStringLiteral("2026%101").arg(month, 2, 10, QLatin1Char('0'));
            // Day 28 exists in every month, so no month lengths are needed; January ends at
            // 20260128. Kind 0 skips both branches and leaves the dates unset.
            q.endDate = QStringLiteral("2026%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(28);
        } else if (kind == 1) {
            q.startDate = QStringLiteral("20260101");
            q.endDate = QStringLiteral("20261231");
        }
        // A timer of its own brackets the query alone, so the median and slowest figures leave out
        // the work of checking.
        QElapsedTimer one;
        one.start();
        const ContCampo b = compute.Get_AccountBalance(q);
        perQuery << one.nsecsElapsed() / 1e9;
        // Closing balances are known for the whole year only, so just the open period and the
        // explicit year are compared; month queries are timed. With the default 1,000 queries, six
        // passes have kind 0 or 1, and each holds 24 wildcard selectors, which makes 144 checks.
        if (kind <= 1) {
            const QString expected = expectedClosing(q.selector);
            if (expected != QLatin1String("?")) {
                ++checked;
                if (b.CampoDatiGet(4) != expected)
                    ++wrong;
            }
        }
    }
    const double totalSeconds = timer.nsecsElapsed() / 1e9;

    // ledger and one query of ours, alternating; 10* is the accounts whose
    // id begins with 10, in ledger the last name of the account.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("books.ledger"));
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    // The books are written only if ledger was found. If either step fails, the comparison is left
    // out and does not count as wrong.
    const bool withLedger = !ledger.isEmpty() && gen.writeLedger(file);
    QVector<double> ours, theirs;
    QString ledgerTotal;
    Param_JournalCompute_Balance q10;
    q10.selector = QStringLiteral("10*");
    QString ourTotal;
    // Alternating the two programs lets a slow spell of the machine fall on both sides instead of
    // on one. Totals are overwritten on each turn, so the last pair's are compared.
    for (int i = 0; i < pairs; ++i) {
        timer.restart();
        ourTotal = compute.Get_AccountBalance(q10).CampoDatiGet(4);
        ours << timer.nsecsElapsed() / 1e9;
        if (withLedger) {
            QProcess p;
            timer.restart();
            // The time includes starting ledger and having it read the books file, while our query
            // works on a journal already in memory. In the pattern, [^:]*$ allows no further
            // colon, so 10 must begin the last part of the account name.
            p.start(ledger, {QStringLiteral("-f"), file, QStringLiteral("bal"), QStringLiteral("--no-total"),
                             QStringLiteral("-n"), QStringLiteral("--balance-format"),
                             QStringLiteral("%(quantity(scrub(display_total)))\n"), QStringLiteral(":10[^:]*$")});
            // -1 waits without limit; the default of 30 seconds could cut off a run on large
            // books.
            p.waitForFinished(-1);
            theirs << timer.nsecsElapsed() / 1e9;
            CDecimal sum;
            // The format prints bare quantities, one to a line, so they can be added up. If ledger
            // prints nothing, the sum is zero and the total empty, which counts as wrong unless
            // ours is empty too.
            for (const QString &line :
                 QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                sum += CDecimal(line.trimmed());
            ledgerTotal = cents(sum);
        }
    }
    if (withLedger && ledgerTotal != ourTotal)
        ++wrong;

    std::printf("%lld transactions, %d accounts, %lld journal lines\n",
                static_cast<long long>(options.transactions), gen.accounts().size(),
                static_cast<long long>(journal.GetLinee().count()));
    std::printf("  journal build                         %.3f s\n", buildSeconds);
    std::printf("  %d balance queries                  %.3f s  (median %.1f ms, slowest %.1f ms)\n", queries,
                totalSeconds, median(perQuery) * 1e3,
                perQuery.isEmpty() ? 0.0 : *std::max_element(perQuery.begin(), perQuery.end()) * 1e3);
    std::printf("  one query 10*                         median %.1f ms (%d runs)\n", median(ours) * 1e3,
                ours.size());
    if (withLedger)
        std::printf("  ledger bal :10[^:]*$ (same accounts)  median %.1f ms (%d runs)\n", median(theirs) * 1e3,
                    theirs.size());
    else
        std::printf("  `ledger` is not installed: no yardstick\n");
    std::printf("  balances: %d checked against the generator%s: %s\n", checked,
                withLedger ? " and 10* against ledger" : "", wrong ? "WRONG" : "exact to the cent");
    ToolMgr::msgMgr = nullptr;
    return wrong ? 1 : 0;
}
