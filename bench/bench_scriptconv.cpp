// Times the converter library of script filters on a comma-separated text of
// 100,000 lines and 8 columns (some values quoted, holding commas): a filter
// run without time limit splits it with Zelmar.Converter.csvToTable and
// joins the table again with tableToTsv. The peer is Python's csv.reader
// doing the same over the same file (read into lists, written as TSV); the
// ratio of the two times is the figure to watch. Peak memory is the
// maximum resident size of this process and of the Python child.
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/messages/msgmgr.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kLines = 100000;
constexpr int kColumns = 8;

// On Linux ru_maxrss is in KiB. It is a high-water mark that never falls, so a figure from before
// a step has to be read before that step. RUSAGE_CHILDREN covers only children already waited for.
long peakKb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

QByteArray makeCsv()
{
    QByteArray csv;
    // Only a size hint that saves reallocations; the array still grows when the lines need more.
    csv.reserve(kLines * 80);
    for (int i = 0; i < kLines; ++i) {
        for (int c = 0; c < kColumns; ++c) {
            if (c)
                csv += ',';
            switch (c) {
            case 0: csv += QByteArray::number(20240000 + 101 + (i % 12) * 100 + i % 28); break;
            // The comma inside the quotes makes the splitter honour quoting; cutting at every
            // comma would give nine fields instead of eight.
            case 1: csv += "\"Customer " + QByteArray::number(i % 977) + ", invoice " + QByteArray::number(i) + '"'; break;
            case 3:
            case 4: csv += QByteArray::number((i * 7919 + c) % 100003 - 50000) + ".25"; break;
            case 7: csv += "note " + QByteArray::number(i % 13); break;
            default: csv += "v" + QByteArray::number(c) + '_' + QByteArray::number(i % 101); break;
            }
        }
        csv += "\r\n";
    }
    return csv;
}

// Prints rows, TSV length, reading time and joining time in the order the script filter returns
// them, so both results are picked apart by the same positions. The first time includes opening
// and reading the file, but not the imports. Tabs and line ends inside values become spaces, so
// they cannot add columns or rows.
const char kPeer[] = "import csv, sys, time\n"
                     "t0 = time.perf_counter()\n"
                     "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                     "    rows = list(csv.reader(f))\n"
                     "t1 = time.perf_counter()\n"
                     "clean = lambda v: v.replace('\\t', ' ').replace('\\n', ' ').replace('\\r', ' ')\n"
                     "out = ''.join('\\t'.join(clean(v) for v in r) + '\\n' for r in rows)\n"
                     "t2 = time.perf_counter()\n"
                     "print(len(rows), len(out), (t1 - t0) * 1000, (t2 - t1) * 1000)\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    WaitTool waitTool;
    ToolMgr::waitTool = &waitTool;

    // The directory and the file in it are removed when dir is destroyed, so dir has to outlive
    // the Python run.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    const QByteArray csv = makeCsv();
    {
        // The block closes the file, and so flushes it, before Python opens it by its path.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(csv) != csv.size()) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("input: %d lines, %d columns, %.1f MB\n", kLines, kColumns, csv.size() / 1e6);
    // Taken once the CSV exists but before the filter is built, so the later peak can be set
    // against it.
    const long baseKb = peakKb(RUSAGE_SELF);

    // The script measures its two steps itself; the outer clock adds the
    // engine, the converter's set-up and the hand-over of the texts.
    ScriptFilter filter(QStringLiteral("// @timeout = -1\n"
                                       "function exec(s) {\n"
                                       "  var t0 = Date.now();\n"
                                       "  var table = Zelmar.Converter.csvToTable(s);\n"
                                       "  var t1 = Date.now();\n"
                                       "  var tsv = Zelmar.Converter.tableToTsv(table);\n"
                                       "  var t2 = Date.now();\n"
                                       "  return table.length + ' ' + tsv.length + ' ' + (t1 - t0) + ' ' + (t2 - t1);\n"
                                       "}\n"),
                        QStringLiteral("."));
    // The text is converted to UTF-16 here, ahead of the clock, so that conversion is not in the
    // whole-run time. No document is passed, as the script works on its input text alone.
    FilterContext context(QString::fromUtf8(csv), nullptr, QString(), -1, QString());
    QElapsedTimer clock;
    clock.start();
    if (!filter.Esegui(context)) {
        std::printf("filter failed: %s\n", qPrintable(filter.GetErrorMsg()));
        return 1;
    }
    const double oursMs = clock.nsecsElapsed() / 1e6;
    // Four fields: rows, TSV length and the two step times. value() gives an empty string for a
    // field that is absent, where at() would require it to exist.
    const QStringList ours = context.outData.split(QLatin1Char(' '));
    std::printf("filter:  %s rows, TSV %s chars; csvToTable %s ms, tableToTsv %s ms; whole run %.0f ms; "
                "peak %.0f MB (%.0f MB before the run)\n",
                qPrintable(ours.value(0)), qPrintable(ours.value(1)), qPrintable(ours.value(2)),
                qPrintable(ours.value(3)), oursMs, peakKb(RUSAGE_SELF) / 1024.0, baseKb / 1024.0);

    QProcess python;
    // From here the clock also counts the start of the interpreter and its imports, which the two
    // step times leave out.
    clock.restart();
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kPeer), path});
    // -1 waits without limit in place of Qt's default of 30 seconds. The wait also fails when
    // python3 could not be started.
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::printf("python3 peer failed: %s\n", python.readAllStandardError().constData());
        return 1;
    }
    const double peerMs = clock.nsecsElapsed() / 1e6;
    // simplified() drops the newline that print adds, so the last field holds just its number.
    const QStringList peer = QString::fromLatin1(python.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    std::printf("python3: %s rows, TSV %s chars; csv.reader %.0f ms, TSV join %.0f ms; whole run %.0f ms; "
                "peak %.0f MB\n",
                qPrintable(peer.value(0)), qPrintable(peer.value(1)), peer.value(2).toDouble(),
                peer.value(3).toDouble(), peerMs, peakKb(RUSAGE_CHILDREN) / 1024.0);
    // Date.now() counts whole milliseconds, so the filter's steps are coarser than Python's
    // fractional ones.
    const double oursSteps = ours.value(2).toDouble() + ours.value(3).toDouble();
    const double peerSteps = peer.value(2).toDouble() + peer.value(3).toDouble();
    // Without usable step times from Python the sum is 0, and the division is skipped.
    if (peerSteps > 0)
        std::printf("ratio filter/python3: %.1f (both steps), %.1f (whole runs)\n", oursSteps / peerSteps,
                    oursMs / peerMs);
    // Compares row counts and text lengths, not the contents. The lengths are comparable because
    // the generated text is ASCII, where UTF-16 units and Python characters count alike. A
    // difference is printed but leaves the exit code at 0.
    if (ours.value(0) != peer.value(0) || ours.value(1) != peer.value(1))
        std::printf("MISMATCH: the two disagree on the table\n");

    // Both pointers refer to locals of main, so they are cleared before those objects go out of
    // scope.
    ToolMgr::waitTool = nullptr;
    ToolMgr::msgMgr = nullptr;
    return 0;
}
