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
//     bench_recalc --process [transactions] [pairs]
//                                               whole processes, as a user
//                                               runs them: the books saved,
//                                               then `zelmar -cmd=calc_all
//                                               -cmd_exit=1` on them and
//                                               `ledger bal` on the same
//                                               books as a journal,
//                                               in alternating pairs (default
//                                               100000 and 7 pairs); prints
//                                               each side's min and median
//                                               and the median and lowest
//                                               ratio of the pairs. The
//                                               program is ../bin/zelmar
//                                               beside this one or $ZELMAR;
//                                               BENCH_RECALC_KEEP=folder
//                                               keeps the books there.
#include "benchprocesso.h"
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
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
    auto *cont = ContDoppia::GetContDoppia(doc->GetZelAction());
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
    auto *cont = ContCassa::GetContCassa(doc->GetZelAction());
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

double medianOf(QVector<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// One whole run of a program, its wall time in seconds (negative when it
// failed).
double timedRun(const QString &program, const QStringList &args, const QString &workDir)
{
    QProcess p;
    BenchProcesso::prepara(p, workDir);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("  %s failed (exit %d)\n", qPrintable(QFileInfo(program).fileName()), p.exitCode());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// The batch recalculation of saved books against `ledger bal` on the same
// books, whole processes in alternating pairs.
int runProcesses(qint64 transactions, int pairs)
{
    QString zelmar = qEnvironmentVariable("ZELMAR");
    if (zelmar.isEmpty())
        zelmar = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/zelmar"));
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (!QFileInfo(zelmar).isExecutable() || ledger.isEmpty()) {
        std::printf("needs the program (%s) and `ledger`\n", qPrintable(zelmar));
        return 1;
    }
    // With BENCH_RECALC_KEEP set to a folder the books are written there
    // and kept, for a profiler to run the program on the same books.
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("BENCH_RECALC_KEEP");
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    const QString books = dir.filePath(QStringLiteral("books.ac2"));
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    BooksGenOptions options;
    options.transactions = transactions;
    const BooksGen gen(options);
    {
        CStart start;
        ToolMgr::Start();
        ToolMgr::msgMgr->SetTestMode(true);
        OpzioniCreaCartella o(CartellaAppDes(QStringLiteral("100.100.100")));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.decimaliImporto = 2;
        o.decimaliImportoValuta = 2;
        ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
        auto *conta = document ? dynamic_cast<ContBase *>(document->GetZelAction()) : nullptr;
        if (!conta)
            return 1;
        gen.fillDocument(conta);
        const bool saved = document->SalvaInFile(books, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
        ToolMgr::Stop();
        if (!saved || !gen.writeLedger(journal)) {
            std::printf("the books could not be written\n");
            return 1;
        }
    }
    const QStringList calcAll{QStringLiteral("-cmd=calc_all"), QStringLiteral("-cmd_file=") + books,
                              QStringLiteral("-cmd_exit=1")};
    const QStringList bal{QStringLiteral("-f"), journal, QStringLiteral("bal")};
    // The first run completes the rows and saves them; later runs find
    // them computed, as a user's books are after their first save.
    const double first = timedRun(zelmar, calcAll, dir.path());
    std::printf("%lld transactions, %d accounts (%.1f MB file); first calc_all %.3f s (completes and saves)\n",
                static_cast<long long>(transactions), gen.accounts().size(), QFileInfo(books).size() / 1048576.0,
                first);
    QVector<double> ours, theirs, ratios;
    for (int i = 0; i < pairs; ++i) {
        // Alternate which side runs first, so that neither always meets a
        // warm or a cold cache.
        double a = -1, b = -1;
        if (i % 2 == 0) {
            a = timedRun(zelmar, calcAll, dir.path());
            b = timedRun(ledger, bal, dir.path());
        } else {
            b = timedRun(ledger, bal, dir.path());
            a = timedRun(zelmar, calcAll, dir.path());
        }
        if (a < 0 || b <= 0)
            return 1;
        ours << a;
        theirs << b;
        ratios << a / b;
    }
    std::printf("  zelmar -cmd=calc_all  min %.3f s  median %.3f s\n", *std::min_element(ours.begin(), ours.end()),
                medianOf(ours));
    std::printf("  ledger bal            min %.3f s  median %.3f s\n",
                *std::min_element(theirs.begin(), theirs.end()), medianOf(theirs));
    std::printf("  ratio calc_all/ledger bal  median of %d pairs %.2f, lowest %.2f (goal at most 0.25)\n", pairs,
                medianOf(ratios), *std::min_element(ratios.begin(), ratios.end()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("--process")) {
        QStandardPaths::setTestModeEnabled(true);
        RegistraTipiApplicazione();
        const QStringList args = app.arguments().mid(2);
        return runProcesses(args.size() > 0 ? args[0].toLongLong() : 100000,
                            args.size() > 1 ? qMax(1, args[1].toInt()) : 7);
    }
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
