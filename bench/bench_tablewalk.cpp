// Times the work that walks over every table of a document, on documents
// of many tables: the example books (made as scripts/run.sh makes them:
// zelmar-example, then the chart of accounts and the transactions of
// resources/examples imported by `zelmar -cmd=import`), and the same books
// with 10,000 and 100,000 empty tables added (type 0, no name, no column,
// no row: what a file of that many empty table groups reads as). For each
// document:
//   - the walk in display sequence alone (GetNextZelDataUnit from the first
//     unit to the last), in this process, best of three;
//   - the archive as a user runs it, to XML and to PDF:
//         zelmar -cmd=export -cmd_file=<books> -cmd_p1=<out> -cmd_p2=xml|pdf -cmd_exit=1
//     (opens the file, recalculates, writes), wall and processor time of
//     the whole run, median of the runs;
//   - the check, for every table, that it is in the document (what every
//     message about a table asks), in this process;
//   - the undo step that records every table (the one a whole-document
//     change records), in this process.
// Then the ratio of the largest count's figures to the smallest's: a walk
// that costs in proportion to the tables gives about the ratio of the counts
// (10 for 10,000 and 100,000), one that costs their square a hundred.
//
//     bench_tablewalk [counts] [runs]
// counts: comma-separated numbers of empty tables (default 10000,100000);
// runs: runs of each export (default 3).
// With BENCH_TABLEWALK_KEEP set to a folder, the books are written there and
// kept, for the command line or a profiler to take the same files.
// The programs are looked for beside this one (../bin/zelmar and
// ../bin/zelmar-example) or in $ZELMAR_BIN (another build's bin folder, to
// compare); the example texts in $ZEL_EXAMPLES or ../../resources/examples
// from this program's folder (a build folder inside the source tree).
#include "benchprocesso.h"
#include "base/app/toolmgrstart.h"
#include "base/common/toolmgr.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double childrenCpuSeconds()
{
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    if (n == 0)
        return -1;
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

double bestOf(int runs, const std::function<void()> &work)
{
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

struct Run
{
    int code = -1;
    double seconds = -1;
    double cpuSeconds = -1;
};

// One run of a program to its end, in its own settings folder, headless.
Run runProgram(const QString &program, const QStringList &args, const QString &workDir)
{
    QProcess process;
    BenchProcesso::prepara(process, workDir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    Run run;
    if (!process.waitForFinished(-1))
        return run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.cpuSeconds = childrenCpuSeconds() - cpuBefore;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return run;
}

// The median of runs of one export; the code of the first failed run.
Run measured(const QString &label, const QString &program, const QStringList &args, const QString &workDir,
             int runs)
{
    QVector<double> seconds;
    QVector<double> cpu;
    Run result;
    for (int i = 0; i < runs; ++i) {
        const Run run = runProgram(program, args, workDir);
        result.code = run.code;
        if (run.code != 0)
            break;
        seconds << run.seconds;
        cpu << run.cpuSeconds;
    }
    if (result.code != 0) {
        std::printf("  %-40s failed (exit %d)\n", qPrintable(label), result.code);
        return result;
    }
    result.seconds = median(seconds);
    result.cpuSeconds = median(cpu);
    std::printf("  %-40s %8.2f s (%.2f-%.2f), cpu %8.2f s, %d run%s\n", qPrintable(label), result.seconds,
                *std::min_element(seconds.begin(), seconds.end()), *std::max_element(seconds.begin(), seconds.end()),
                result.cpuSeconds, int(seconds.size()), seconds.size() == 1 ? "" : "s, medians");
    std::fflush(stdout);
    return result;
}

struct Figures
{
    int tables = 0;
    double walkMs = -1;
    double validMs = -1;
    double undoMs = -1;
    Run xml;
    Run pdf;
};

// Opens the books, adds the empty tables, times the walk and the undo step
// of all tables on them, and saves them under another name.
bool makeDocument(const QString &books, int emptyTables, const QString &target, Figures &figures)
{
    ZelCartella *document = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
    if (!document)
        return false;
    for (int i = 0; i < emptyTables; ++i) {
        auto *table = new ZDTabDati(document, 0);
        // Written with the file, as a table read from it is.
        table->SetSaveStructure(true);
        document->AddZelDataUnit(table);
    }
    figures.tables = document->GetZelDataUnitCount();
    // The first walk after the tables came: the one that puts them in
    // sequence.
    int visited = 0;
    figures.walkMs = bestOf(1, [&] {
        for (ZelDataUnit *u = document->GetNextZelDataUnit(nullptr); u; u = document->GetNextZelDataUnit(u))
            ++visited;
    });
    if (visited != figures.tables) {
        std::fprintf(stderr, "bench_tablewalk: the walk visited %d of %d tables\n", visited, figures.tables);
        return false;
    }
    // What every message about a table asks of its document.
    int valid = 0;
    figures.validMs = bestOf(1, [&] {
        for (int i = 0; i < document->GetZelDataUnitCount(); ++i)
            valid += document->isZelDataUnitValid(document->GetZelDataUnitAt(i)) ? 1 : 0;
    });
    if (valid != figures.tables)
        return false;
    figures.undoMs = bestOf(1, [&] {
        document->Undo_AggiungiAllTabelle(AppText(AppText::ARCHIVIA), false);
        document->GetStoriaUndo()->VuotaUndo();
    });
    const bool saved = target.isEmpty() || document->SalvaInFile(target, false, false);
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QVector<int> counts;
    for (const QString &n : QString::fromLocal8Bit(argc > 1 ? argv[1] : "10000,100000").split(QLatin1Char(',')))
        counts << n.toInt();
    const int runs = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;

    QString bin = qEnvironmentVariable("ZELMAR_BIN");
    if (bin.isEmpty())
        bin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin"));
    const QString zelmar = QDir(bin).filePath(QStringLiteral("zelmar"));
    const QString example = QDir(bin).filePath(QStringLiteral("zelmar-example"));
    QString examples = qEnvironmentVariable("ZEL_EXAMPLES");
    if (examples.isEmpty())
        examples = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../resources/examples"));
    if (!QFileInfo(zelmar).isExecutable() || !QFileInfo(example).isExecutable()) {
        std::fprintf(stderr, "bench_tablewalk: zelmar or zelmar-example is missing in %s (build them or set ZELMAR_BIN)\n",
                     qPrintable(bin));
        return 1;
    }
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("BENCH_TABLEWALK_KEEP");
    if (!temporary.isValid() || (!keep.isEmpty() && !QDir().mkpath(keep)))
        return 1;
    const QDir dir(keep.isEmpty() ? temporary.path() : QDir(keep).absolutePath());
    for (const char *text : {"accounts.txt", "transactions.txt"}) {
        QFile::remove(dir.filePath(QLatin1String(text)));
        if (!QFile::copy(QDir(examples).filePath(QLatin1String(text)), dir.filePath(QLatin1String(text)))) {
            std::fprintf(stderr, "bench_tablewalk: %s not found in %s (set ZEL_EXAMPLES)\n", text,
                         qPrintable(examples));
            return 1;
        }
    }

    // The example books, as the run script makes them.
    const QString books = dir.filePath(QStringLiteral("books.qv3"));
    QFile::remove(books);
    const QVector<QPair<QString, QStringList>> steps = {
        {example, {books, QStringLiteral("100.100"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")}},
        {zelmar,
         {QStringLiteral("-cmd=import"), QStringLiteral("-cmd_file=") + books, QStringLiteral("-cmd_table=Accounts"),
          QStringLiteral("-cmd_p1=accounts.txt"), QStringLiteral("-cmd_exit=1")}},
        {zelmar,
         {QStringLiteral("-cmd=import"), QStringLiteral("-cmd_file=") + books,
          QStringLiteral("-cmd_table=Transactions"), QStringLiteral("-cmd_p1=transactions.txt"),
          QStringLiteral("-cmd_exit=1")}}};
    for (const auto &step : steps) {
        if (runProgram(step.first, step.second, dir.absolutePath()).code != 0) {
            std::fprintf(stderr, "bench_tablewalk: making the example books failed at %s\n",
                         qPrintable(step.second.join(QLatin1Char(' '))));
            return 1;
        }
    }

    QVector<Figures> all;
    QStringList files;
    {
        RegistraTipiApplicazione();
        CStart start;
        ToolMgr::Start();
        for (int n : QVector<int>{0} + counts) {
            Figures figures;
            const QString file = n == 0 ? books : dir.filePath(QStringLiteral("books-%1.qv3").arg(n));
            if (!makeDocument(books, n, n == 0 ? QString() : file, figures)) {
                std::fprintf(stderr, "bench_tablewalk: cannot make the books with %d empty tables\n", n);
                ToolMgr::Stop();
                return 1;
            }
            all << figures;
            files << file;
        }
        ToolMgr::Stop();
    }
    std::printf("program %s\n", qPrintable(QFileInfo(zelmar).canonicalFilePath()));
    for (int i = 0; i < all.size(); ++i) {
        Figures &f = all[i];
        std::printf("%s: %d tables, %.2f MB file\n", i == 0 ? "example books" : "books with empty tables", f.tables,
                    QFileInfo(files.at(i)).size() / 1048576.0);
        std::printf("  %-40s %8.2f ms\n", "walk in display sequence", f.walkMs);
        std::printf("  %-40s %8.2f ms\n", "each table checked as in the document", f.validMs);
        std::printf("  %-40s %8.2f ms\n", "undo step of all tables", f.undoMs);
        for (const char *word : {"xml", "pdf"}) {
            const QString out = dir.filePath(QStringLiteral("out.") + QLatin1String(word));
            const Run run = measured(QStringLiteral("export to %1 (open, recalc, write)").arg(QLatin1String(word)),
                                     zelmar,
                                     {QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=") + files.at(i),
                                      QStringLiteral("-cmd_p1=") + out, QStringLiteral("-cmd_p2=") + QLatin1String(word),
                                      QStringLiteral("-cmd_exit=1")},
                                     dir.absolutePath(), runs);
            (QLatin1String(word) == QLatin1String("xml") ? f.xml : f.pdf) = run;
            QFile::remove(out);
        }
    }
    if (all.size() >= 3) {
        const Figures &small = all.at(1);
        const Figures &large = all.last();
        auto ratio = [](double a, double b) { return b > 0 && a >= 0 ? a / b : -1; };
        std::printf("%d tables / %d tables (the counts' ratio is %.1f):\n", large.tables, small.tables,
                    double(large.tables) / small.tables);
        std::printf("  walk %.1f, check %.1f, undo step %.1f, xml export cpu %.1f (beyond the example books' own %.1f), "
                    "pdf export cpu %.1f (beyond %.1f)\n",
                    ratio(large.walkMs, small.walkMs), ratio(large.validMs, small.validMs),
                    ratio(large.undoMs, small.undoMs),
                    ratio(large.xml.cpuSeconds, small.xml.cpuSeconds),
                    ratio(large.xml.cpuSeconds - all.first().xml.cpuSeconds,
                          small.xml.cpuSeconds - all.first().xml.cpuSeconds),
                    ratio(large.pdf.cpuSeconds, small.pdf.cpuSeconds),
                    ratio(large.pdf.cpuSeconds - all.first().pdf.cpuSeconds,
                          small.pdf.cpuSeconds - all.first().pdf.cpuSeconds));
    }
    return 0;
}
