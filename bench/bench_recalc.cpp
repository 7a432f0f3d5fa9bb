// Times the full recalculation of double-entry books (RicalcolaTutto) on
// generated books of 500 accounts: the first run (which also completes
// every transaction row with its posted amounts and account descriptions)
// and a repeat; then one Amount edit with the refresh after the command.
// Every closing balance is checked to the cent against the generator, and
// the peak memory of the process is printed.
//
//     bench_recalc [transactions ...]          (default 100000)
//     bench_recalc --cash [rows ...]            a cash book (default 100000
//                                               and 1000000 rows): the same
//                                               runs, every category and the
//                                               cash balance checked, and
//                                               one Expenses edit with the
//                                               running balance of all rows
//     bench_recalc --ledger FILE [transactions] writes the books as a
//                                               `ledger` journal and, when
//                                               `ledger` is installed, times
//                                               its balance report
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

double peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double cpuSeconds()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Compares every account's Balance with the generator; the number of
// mismatches (each printed, up to five).
int checkBalances(const BooksGen &gen, ContDoppia *cont)
{
    ZDTabDati *conti = cont->GetTabConti();
    int bad = 0;
    for (int i = 0; i < gen.accounts().size(); ++i) {
        const BooksGen::Account &a = gen.accounts()[i];
        QString got;
        conti->CampoDatiGet(i, 1025, got);
        const QString want = a.closing ? BooksGen::amountText(a.closing) : QString();
        if (got != want && ++bad <= 5)
            std::printf("  MISMATCH account %s: %s, expected %s\n", qPrintable(a.id), qPrintable(got), qPrintable(want));
    }
    qint64 pos = -1;
    cont->GetTabTotali()->GetNrRiga(1010, ContDoppia::TOT_TEIDDIFF, pos);
    QString diff;
    if (pos >= 0)
        cont->GetTabTotali()->CampoDatiGet(pos, 1025, diff);
    if (!diff.isEmpty() || cont->Verifica_CiSonoSbilanci()) {
        std::printf("  MISMATCH: the books do not balance (00: '%s')\n", qPrintable(diff));
        ++bad;
    }
    for (int c = 1; c <= 4; ++c) {
        QString total;
        pos = -1;
        cont->GetTabTotali()->GetNrRiga(1010, QString::number(c), pos);
        if (pos >= 0)
            cont->GetTabTotali()->CampoDatiGet(pos, 1025, total);
        const qint64 want = gen.classClosing(c);
        if (total != (want ? BooksGen::amountText(want) : QString())) {
            std::printf("  MISMATCH class %d total %s, expected %s\n", c, qPrintable(total),
                        qPrintable(BooksGen::amountText(want)));
            ++bad;
        }
    }
    return bad;
}

int runOne(qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    const BooksGen gen(options);

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = dynamic_cast<ContDoppia *>(doc->GetZelAction());
    gen.fillDocument(cont);
    std::printf("%lld transactions, %d accounts, %d groups; loaded, peak %.0f MB\n",
                static_cast<long long>(transactions), gen.accounts().size(), gen.groups().size(), peakMegabytes());

    int bad = 0;
    // The first run, then repeats (the machine may be shared: the best
    // repeat is the one to compare).
    for (int run = 0; run < 4; ++run) {
        QElapsedTimer timer;
        const double cpu0 = cpuSeconds();
        timer.start();
        cont->RicalcolaTutto();
        const qint64 ns = timer.nsecsElapsed();
        const double cpu = cpuSeconds() - cpu0;
        const int mismatches = checkBalances(gen, cont);
        bad += mismatches;
        std::printf("  RicalcolaTutto %-7s %8.3f s wall %8.3f s cpu  %6.0f ns per transaction  balances %s  "
                    "peak %.0f MB\n",
                    run == 0 ? "first" : "repeat", ns / 1e9, cpu, double(ns) / double(qMax<qint64>(1, transactions)),
                    mismatches ? "WRONG" : "exact", peakMegabytes());
    }

    // One Amount edit of a transaction in the middle, with the refresh
    // that follows a command.
    const qint64 row = transactions / 2;
    const BooksGen::Transaction t = gen.transaction(row);
    const qint64 newAmount = t.amount + 1234;
    QElapsedTimer timer;
    timer.start();
    cont->GetTabMov()->CampoDatiSet(row, 1352, BooksGen::amountText(newAmount));
    doc->ChangeNotifyAfterCommand(true);
    const qint64 ns = timer.nsecsElapsed();
    QString debit;
    cont->GetTabConti()->CampoDatiGet(t.debit, 1025, debit);
    const qint64 want = gen.accounts()[t.debit].closing + 1234;
    const bool ok = debit == (want ? BooksGen::amountText(want) : QString());
    if (!ok)
        ++bad;
    std::printf("  Amount edit + ChangeNotifyAfterCommand %8.3f ms  debit balance %s\n", ns / 1e6,
                ok ? "exact" : "WRONG");
    return bad;
}

// Compares every category's Income, Expenses and Balance, the cash
// account's Balance and the last row's running balance with the
// generator; the number of mismatches.
int checkCashBook(const CashBookGen &gen, ContCassa *cont, qint64 extraExpense = 0, int extraCategory = -1)
{
    int bad = 0;
    auto text = [](qint64 cents) { return cents ? BooksGen::amountText(cents) : QString(); };
    auto compare = [&bad](const QString &what, const QString &got, const QString &want) {
        if (got != want && ++bad <= 5)
            std::printf("  MISMATCH %s: %s, expected %s\n", qPrintable(what), qPrintable(got), qPrintable(want));
    };
    ZDTabDati *cat = cont->GetTabCategorie();
    for (int i = 0; i < gen.categories().size(); ++i) {
        const CashBookGen::Category &c = gen.categories()[i];
        const qint64 expenses = c.expenses + (i == extraCategory ? extraExpense : 0);
        QString got;
        cat->CampoDatiGet(i, 1026, got);
        compare(c.id + QStringLiteral(" income"), got, text(c.income));
        cat->CampoDatiGet(i, 1027, got);
        compare(c.id + QStringLiteral(" expenses"), got, text(expenses));
        cat->CampoDatiGet(i, 1025, got);
        compare(c.id + QStringLiteral(" balance"), got, text(c.income - expenses));
    }
    const qint64 closing = gen.cashClosing() - extraExpense;
    QString got;
    cont->GetTabConti()->CampoDatiGet(0, 1025, got);
    compare(QStringLiteral("cash balance"), got, text(closing));
    cont->GetTabMov()->CampoDatiGet(cont->GetTabMov()->count() - 1, 1353, got);
    compare(QStringLiteral("running balance of the last row"), got, text(closing));
    return bad;
}

int runCash(qint64 rows)
{
    CashBookGenOptions options;
    options.rows = rows;
    const CashBookGen gen(options);

    std::unique_ptr<ZelCartella> doc = booksGenDocument(130);
    auto *cont = dynamic_cast<ContCassa *>(doc->GetZelAction());
    gen.fillDocument(cont);
    std::printf("cash book: %lld rows, %d categories; loaded, peak %.0f MB\n", static_cast<long long>(rows),
                gen.categories().size(), peakMegabytes());

    int bad = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        const double cpu0 = cpuSeconds();
        timer.start();
        cont->RicalcolaTutto();
        const qint64 ns = timer.nsecsElapsed();
        const double cpu = cpuSeconds() - cpu0;
        const int mismatches = checkCashBook(gen, cont);
        bad += mismatches;
        std::printf("  RicalcolaTutto %-7s %8.3f s wall %8.3f s cpu  %6.0f ns per row  balances %s  peak %.0f MB\n",
                    run == 0 ? "first" : "repeat", ns / 1e9, cpu, double(ns) / double(qMax<qint64>(1, rows)),
                    mismatches ? "WRONG" : "exact", peakMegabytes());
    }

    // One Expenses edit in the middle (an expense row), with the refresh
    // after the command, which walks the running balance of every row.
    qint64 row = rows / 2;
    while (row < rows && gen.row(row).expenses == 0)
        ++row;
    if (row >= rows)
        return bad;
    const CashBookGen::Row t = gen.row(row);
    QElapsedTimer timer;
    timer.start();
    cont->GetTabMov()->CampoDatiSet(row, 1352, BooksGen::amountText(t.expenses + 1234));
    const qint64 nsEdit = timer.nsecsElapsed();
    doc->ChangeNotifyAfterCommand(true);
    const qint64 ns = timer.nsecsElapsed();
    const int mismatches = checkCashBook(gen, cont, 1234, t.category);
    bad += mismatches;
    std::printf("  Expenses edit %8.3f ms, + ChangeNotifyAfterCommand %8.3f ms  balances %s  peak %.0f MB\n",
                nsEdit / 1e6, ns / 1e6, mismatches ? "WRONG" : "exact", peakMegabytes());
    return bad;
}

void runLedger(const QString &path, qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    const BooksGen gen(options);
    if (!gen.writeLedger(path)) {
        std::printf("cannot write %s\n", qPrintable(path));
        return;
    }
    std::printf("ledger journal of %lld transactions written to %s\n", static_cast<long long>(transactions),
                qPrintable(path));
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (ledger.isEmpty()) {
        std::printf("`ledger` is not installed. Reference (ledger 3.3, balance): about 0.6 s at 100,000 "
                    "transactions, 10 s and 2.3 GB at 1,000,000; targets here: 0.15 s and 2.5 s, under 0.5 GB.\n");
        return;
    }
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(ledger, {QStringLiteral("-f"), path, QStringLiteral("balance")});
    p.waitForFinished(-1);
    std::printf("ledger balance: %.3f s (exit %d)\n", timer.nsecsElapsed() / 1e9, p.exitCode());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("--ledger")) {
        runLedger(args[1], args.size() > 2 ? args[2].toLongLong() : 100000);
        return 0;
    }
    const bool cash = !args.isEmpty() && args[0] == QLatin1String("--cash");
    QList<qint64> sizes;
    for (const QString &a : args.mid(cash ? 1 : 0))
        sizes << a.toLongLong();
    if (cash) {
        if (sizes.isEmpty())
            sizes << 100000 << 1000000;
        int bad = 0;
        for (qint64 n : sizes)
            bad += runCash(n);
        return bad ? 1 : 0;
    }
    if (sizes.isEmpty())
        sizes << 100000;
    int bad = 0;
    for (qint64 n : sizes)
        bad += runOne(n);
    return bad ? 1 : 0;
}
