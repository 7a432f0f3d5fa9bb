// Times the archive of whole double-entry books from the command line: the
// generated books (about 60 accounts, 100,000 transactions over a year,
// fixed seed) are saved, then the program itself is run as a user would,
//
//     zelmar -cmd=export -cmd_file=books.qv3 -cmd_p1=books.<type> -cmd_p2=<type> -cmd_exit=1
//
// which opens the file, recalculates it and writes the archive, to XML and
// to PDF. Prints the wall time and the peak memory of each run, its own:
// each run is watched by a copy of this program (bench_archive --peak),
// whose children are that run alone. With several runs per export the
// median is printed, with the lowest and highest: on a machine shared with
// other work single runs scatter. Beside them the run's processor time
// (user and system), its minor page faults and the load average when it
// started: on a shared machine the same run's wall and even processor time
// scatter by half again, its page faults hardly at all, so growth with the
// rows is judged on those and on instruction counts, not on one clock.
// Peer: the same books as a `ledger` journal, timed with
// `ledger -f books.ledger csv` when `ledger` is installed; the XML archive
// is meant to take at most half of the peer's time and memory.
// The accounts by period alone (the letters that leave every other part
// out: open, recalc, the twelve-month report, write) are timed against
// `ledger -f books.ledger balance`.
//
//     bench_archive [transactions] [accounts] [runs] [what]
// what: "all" (the default), "xml" or "pdf" (that archive alone, no peer).
// With BENCH_ARCHIVE_KEEP set to a folder, the books are written there and
// kept, for a profiler or for pdftotext to look at the same books.
//
//     bench_archive --growth [transactions] [accounts] [what]
// judges how an archive grows with the rows: books of that many
// transactions and of ten times as many are written, and the large books'
// export runs while the small books' export runs again and again beside it,
// so that both meet the machine at the same minutes; it prints the large
// run's processor time and peak memory, the small runs' mean, and their
// ratios.
// The program is looked for beside this one (../bin/zelmar) or in $ZELMAR
// (another build of it, to compare).
#include "benchprocesso.h"
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVector>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// What the children waited for so far used: peak resident memory in MB,
// processor seconds (user and system), minor page faults.
struct ChildrenUsage
{
    double megabytes = 0;
    double cpuSeconds = 0;
    long minorFaults = 0;
};

ChildrenUsage childrenUsage()
{
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    ChildrenUsage result;
    result.megabytes = double(usage.ru_maxrss) / 1024.0;
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.minorFaults = usage.ru_minflt;
    return result;
}

// The load average of the last minute, a reading of the machine's other
// work; -1 when unknown.
double loadAverage()
{
    double load = -1;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

bool saveBooks(const BooksGen &gen, const QString &path)
{
    OpzioniCreaCartella options(CartellaAppDes(QStringLiteral("100.100.100")));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    auto *conta = document ? dynamic_cast<ContBase *>(document->GetZelAction()) : nullptr;
    if (!conta)
        return false;
    gen.fillDocument(conta);
    document->DatiBase().intestazione1 = QStringLiteral("Bench books");
    const bool ok = document->SalvaInFile(path, false, false);
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    return ok;
}

// "--peak program args...": runs the program to its end and prints its
// exit code, wall time in seconds, peak memory in MB, processor seconds and
// minor page faults on one line.
int watchOneRun(const QStringList &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(command.first(), command.mid(1));
    int code = -1;
    if (process.waitForFinished(-1))
        code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    const double seconds = timer.nsecsElapsed() / 1e9;
    const ChildrenUsage usage = childrenUsage();
    std::printf("%d %.3f %.1f %.3f %ld\n", code, seconds, usage.megabytes, usage.cpuSeconds, usage.minorFaults);
    return 0;
}

struct Run
{
    int code = -1;
    double seconds = -1;
    double megabytes = -1;
    double cpuSeconds = -1;
    double minorFaults = -1;
};

// One run of a program, watched by a copy of this program so that the peak
// is the run's own. Started, it runs on while the caller does other work.
class WatchedRun
{
public:
    void start(const QString &program, const QStringList &args, const QString &workDir)
    {
        BenchProcesso::prepara(process, workDir);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setReadChannel(QProcess::StandardOutput);
        process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--peak"), program} + args);
    }

    bool finished() { return process.state() == QProcess::NotRunning || process.waitForFinished(0); }

    // Waits for the end of the run and reads what its watcher measured.
    Run collect()
    {
        Run run;
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(-1))
            return run;
        std::fputs(process.readAllStandardError().constData(), stderr);
        const QStringList parts =
            QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        if (parts.size() == 5) {
            run.code = parts.at(0).toInt();
            run.seconds = parts.at(1).toDouble();
            run.megabytes = parts.at(2).toDouble();
            run.cpuSeconds = parts.at(3).toDouble();
            run.minorFaults = parts.at(4).toDouble();
        }
        return run;
    }

private:
    QProcess process;
};

Run watched(const QString &program, const QStringList &args, const QString &workDir)
{
    WatchedRun run;
    run.start(program, args, workDir);
    return run.collect();
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    if (n == 0)
        return -1;
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Runs the program runs times; the median run (time and memory each their
// own median), printed with the lowest and highest.
Run measured(const char *label, const QString &program, const QStringList &args, const QString &workDir, int runs,
             const QString &output = QString())
{
    QVector<double> seconds;
    QVector<double> megabytes;
    QVector<double> cpuSeconds;
    QVector<double> faults;
    QVector<double> loads;
    Run result;
    for (int i = 0; i < runs; ++i) {
        loads << loadAverage();
        const Run run = watched(program, args, workDir);
        result.code = run.code;
        if (run.code != 0)
            break;
        seconds << run.seconds;
        megabytes << run.megabytes;
        cpuSeconds << run.cpuSeconds;
        faults << run.minorFaults;
    }
    if (result.code != 0 || seconds.isEmpty()) {
        std::printf("%-34s failed (exit %d)\n", label, result.code);
        return result;
    }
    result.seconds = median(seconds);
    result.megabytes = median(megabytes);
    result.cpuSeconds = median(cpuSeconds);
    result.minorFaults = median(faults);
    std::printf("%-34s %7.2f s (%.2f-%.2f), peak %6.0f MB (%.0f-%.0f), %d run%s",
                label, result.seconds, *std::min_element(seconds.begin(), seconds.end()),
                *std::max_element(seconds.begin(), seconds.end()), result.megabytes,
                *std::min_element(megabytes.begin(), megabytes.end()),
                *std::max_element(megabytes.begin(), megabytes.end()), int(seconds.size()),
                seconds.size() == 1 ? "" : "s, medians");
    if (!output.isEmpty())
        std::printf(", %.1f MB file", QFileInfo(output).size() / 1048576.0);
    std::printf("\n%-34s cpu %7.2f s, %.0f minor page faults, load %.2f at the start\n", "", result.cpuSeconds,
                result.minorFaults, median(loads));
    return result;
}

QStringList exportArguments(const QString &books, const QString &out, const QString &type)
{
    return {QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=") + books, QStringLiteral("-cmd_p1=") + out,
            QStringLiteral("-cmd_p2=") + type, QStringLiteral("-cmd_exit=1")};
}

// The growth of one archive with the rows, on one machine at one time: the
// large books' export runs while the small books' export runs again and
// again beside it until the large one ends, so that both meet the same
// machine. On a shared machine the same run's processor time moves by half
// again over minutes; a lone long run meets more of that than a short one
// and two lone runs minutes apart compare the machine, not the program.
// The small runs' processor times are averaged over the window.
bool growth(const QString &zelmar, const QString &small, const QString &large, const QString &type, qint64 factor,
            const QString &workDir)
{
    const QString outLarge = QDir(workDir).filePath(QStringLiteral("large.") + type);
    const QString outSmall = QDir(workDir).filePath(QStringLiteral("small.") + type);
    WatchedRun largeRun;
    largeRun.start(zelmar, exportArguments(large, outLarge, type), workDir);
    QVector<double> cpu;
    QVector<double> megabytes;
    do {
        const Run run = watched(zelmar, exportArguments(small, outSmall, type), workDir);
        if (run.code != 0) {
            std::printf("archive to %s of the small books failed (exit %d)\n", qPrintable(type), run.code);
            largeRun.collect();
            return false;
        }
        cpu << run.cpuSeconds;
        megabytes << run.megabytes;
    } while (!largeRun.finished());
    const Run big = largeRun.collect();
    QFile::remove(outSmall);
    QFile::remove(outLarge);
    if (big.code != 0) {
        std::printf("archive to %s of the large books failed (exit %d)\n", qPrintable(type), big.code);
        return false;
    }
    double sum = 0;
    for (double seconds : cpu)
        sum += seconds;
    const double mean = sum / cpu.size();
    const double peak = median(megabytes);
    std::printf("archive to %s, large books: cpu %8.2f s, peak %6.0f MB\n", qPrintable(type), big.cpuSeconds,
                big.megabytes);
    std::printf("archive to %s, small books: cpu %8.2f s (mean of %d runs beside it, %.2f-%.2f), peak %6.0f MB\n",
                qPrintable(type), mean, int(cpu.size()), *std::min_element(cpu.begin(), cpu.end()),
                *std::max_element(cpu.begin(), cpu.end()), peak);
    std::printf("archive to %s, %lld times the transactions: %.2f times the processor time, %.2f times the memory\n",
                qPrintable(type), static_cast<long long>(factor), big.cpuSeconds / mean, big.megabytes / peak);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--peak"))
        return watchOneRun(app.arguments().mid(2));
    // "--growth [transactions] [accounts] [what]": the books of that many
    // transactions and of ten times as many, exported side by side.
    const bool growthMode = argc > 1 && QLatin1String(argv[1]) == QLatin1String("--growth");
    const int first = growthMode ? 2 : 1;
    const auto argument = [&](int i) { return argc > first + i ? QString::fromLocal8Bit(argv[first + i]) : QString(); };
    BooksGenOptions options;
    options.accounts = 60;
    options.years = 1;
    options.transactions = argument(0).isEmpty() ? 100000 : argument(0).toLongLong();
    if (!argument(1).isEmpty())
        options.accounts = argument(1).toInt();
    const int runs = growthMode || argument(2).isEmpty() ? 3 : qMax(1, argument(2).toInt());
    QString what = argument(growthMode ? 2 : 3);
    if (what.isEmpty())
        what = QStringLiteral("all");
    if (what != QLatin1String("all") && what != QLatin1String("xml") && what != QLatin1String("pdf")) {
        std::fprintf(stderr, "bench_archive: what is all, xml or pdf\n");
        return 1;
    }

    QString zelmar = qEnvironmentVariable("ZELMAR");
    if (zelmar.isEmpty())
        zelmar = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/zelmar"));
    if (!QFileInfo(zelmar).isExecutable()) {
        std::fprintf(stderr, "bench_archive: the program %s is missing (build zelmar or set ZELMAR)\n",
                     qPrintable(zelmar));
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString keep = qEnvironmentVariable("BENCH_ARCHIVE_KEEP");
    const auto booksPath = [&](const QString &name) {
        return keep.isEmpty() ? dir.filePath(name) : QDir(keep).absoluteFilePath(name);
    };
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    const auto writeBooks = [&](const BooksGen &gen, const QString &path) {
        QElapsedTimer timer;
        timer.start();
        if (!saveBooks(gen, path)) {
            std::fprintf(stderr, "bench_archive: cannot write the books\n");
            return false;
        }
        std::printf("%lld transactions, %d accounts: books written in %.2f s (%.1f MB); program %s\n",
                    static_cast<long long>(gen.transactionCount()), gen.accounts().size(),
                    timer.nsecsElapsed() / 1e9, QFileInfo(path).size() / 1048576.0,
                    qPrintable(QFileInfo(zelmar).canonicalFilePath()));
        std::fflush(stdout);
        return true;
    };

    if (growthMode) {
        const qint64 factor = 10;
        BooksGenOptions larger = options;
        larger.transactions = options.transactions * factor;
        const QString small = booksPath(QStringLiteral("books-small.qv3"));
        const QString large = booksPath(QStringLiteral("books-large.qv3"));
        bool written;
        {
            const BooksGen smallGen(options);
            written = writeBooks(smallGen, small);
        }
        if (written) {
            const BooksGen largeGen(larger);
            written = writeBooks(largeGen, large);
        }
        ToolMgr::Stop();
        if (!written)
            return 1;
        bool ok = true;
        for (const char *word : {"xml", "pdf"}) {
            if (what == QLatin1String("all") || what == QLatin1String(word))
                ok = growth(zelmar, small, large, QLatin1String(word), factor, dir.path()) && ok;
            std::fflush(stdout);
        }
        return ok ? 0 : 1;
    }

    const QString books = booksPath(QStringLiteral("books.qv3"));
    const BooksGen gen(options);
    const bool saved = writeBooks(gen, books);
    ToolMgr::Stop();
    if (!saved)
        return 1;

    Run xml;
    Run periodi;
    if (what == QLatin1String("all")) {
        const QString out = dir.filePath(QStringLiteral("periods.xml"));
        periodi = measured("accounts by period to xml", zelmar,
                           {QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=") + books,
                            QStringLiteral("-cmd_p1=") + out, QStringLiteral("-cmd_p2=xml"),
                            QStringLiteral("-export_include=bcdefghnlI"), QStringLiteral("-cmd_exit=1")},
                           dir.path(), runs, out);
        QFile::remove(out);
    }
    for (const char *word : {"xml", "pdf"}) {
        if (what != QLatin1String("all") && what != QLatin1String(word))
            continue;
        const QString out = dir.filePath(QStringLiteral("books.") + QLatin1String(word));
        const QString label = QStringLiteral("archive to %1 (open, recalc, write)").arg(QLatin1String(word));
        const Run run = measured(qPrintable(label), zelmar,
                                 {QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=") + books,
                                  QStringLiteral("-cmd_p1=") + out, QStringLiteral("-cmd_p2=") + QLatin1String(word),
                                  QStringLiteral("-cmd_exit=1")},
                                 dir.path(), runs, out);
        if (QLatin1String(word) == QLatin1String("xml"))
            xml = run;
        QFile::remove(out);
    }

    if (what != QLatin1String("all"))
        return 0;
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    if (!gen.writeLedger(journal)) {
        std::fprintf(stderr, "bench_archive: cannot write the ledger journal\n");
        return 1;
    }
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (ledger.isEmpty()) {
        std::printf("peer missing: `ledger` is not installed, so `ledger -f books.ledger csv` was not timed\n");
        return 0;
    }
    const Run peer = measured("peer: ledger -f books.ledger csv", ledger, {QStringLiteral("-f"), journal, QStringLiteral("csv")},
                              dir.path(), runs);
    if (xml.code == 0 && peer.code == 0 && peer.seconds > 0 && peer.megabytes > 0)
        std::printf("XML archive / peer: time %.2f, peak memory %.2f (target at most 0.5 each)\n",
                    xml.seconds / peer.seconds, xml.megabytes / peer.megabytes);
    const Run balance = measured("peer: ledger -f books.ledger balance", ledger,
                                 {QStringLiteral("-f"), journal, QStringLiteral("balance")}, dir.path(), runs);
    if (periodi.code == 0 && balance.code == 0 && balance.seconds > 0)
        std::printf("accounts by period / ledger balance: time %.2f (target at most 0.5)\n",
                    periodi.seconds / balance.seconds);
    return 0;
}
