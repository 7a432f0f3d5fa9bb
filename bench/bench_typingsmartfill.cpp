// Times the proposals of the cell editor as a person types into big books:
// the real main window (offscreen) with the books opened on their
// Transactions tab, keys sent one at a time to the window that has the
// keyboard, each once the program has done with the one before. For each
// key the processor time of this thread from the key's send until the
// program is idle again with the list of proposals shown (the editor opened
// by the first key, its list built, laid out and painted), and the median
// and worst key of each text.
//
// The books: bench/gen_books.py writes a chart of accounts and N
// transactions as tab-delimited text, zelmar-example makes double-entry
// books of 2026 and the batch "import" reads both texts into them, as the
// README's main job does. The texts typed, letter by letter:
//   - into the Description of an existing row (row 4) and of the last row
//     (the empty bottom line): "Office supplies", which 5 % of the rows
//     hold, and "Payment Zorro", which no row holds (a third of the rows
//     start with "Payment", none holds "Payment Z");
//   - into the AccountDebit of the same rows: "6500", an account of the
//     chart, and "Zorro", which no account holds.
// Escape twice after each text leaves the row as it was. The memory the
// descriptions' index holds is printed after opening and after typing.
//
//     bench_typingsmartfill [transactions...]     (default 100000 1000000)
//
// With BENCH_TYPING_BOOKS set to a folder, the books are made there once
// (books-<n>.ac2) and taken again by later runs, so that two builds time
// the same files. The programs are looked for beside this one
// (../bin/zelmar, ../bin/zelmar-example) or in $ZELMAR_BIN; the generator
// in $ZEL_GEN_BOOKS or ../../bench/gen_books.py from this program's folder
// (a build folder inside the source tree).
#include "benchprocesso.h"
#include "common/finestratabella.h"
#include "common/shellenv.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/data/indicetesticolonna.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/smartlistmodel.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zelcompleter.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Resident memory of the process in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024 * 1024) : 0;
}

// Everything the program has to do now: posted events, deferred deletes,
// timers that are due.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// A program run to its end in the folder, headless, with settings of its
// own there; its exit code, -1 when it did not end normally.
int runProgram(const QString &program, const QStringList &args, const QString &workDir)
{
    QProcess process;
    BenchProcesso::prepara(process, workDir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QString makeBooks(qint64 n, const QDir &dir)
{
    const QString books = dir.filePath(QStringLiteral("books-%1.ac2").arg(n));
    if (QFileInfo::exists(books))
        return books;
    QString bin = qEnvironmentVariable("ZELMAR_BIN");
    if (bin.isEmpty())
        bin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin"));
    QString generator = qEnvironmentVariable("ZEL_GEN_BOOKS");
    if (generator.isEmpty())
        generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../bench/gen_books.py"));
    const QString zelmar = QDir(bin).filePath(QStringLiteral("zelmar"));
    const QString example = QDir(bin).filePath(QStringLiteral("zelmar-example"));
    if (!QFileInfo(zelmar).isExecutable() || !QFileInfo(example).isExecutable() || !QFileInfo::exists(generator)) {
        std::fprintf(stderr, "bench_typingsmartfill: zelmar, zelmar-example (%s) or gen_books.py (%s) missing\n",
                     qPrintable(bin), qPrintable(generator));
        return QString();
    }
    const QString made = dir.filePath(QStringLiteral("making-%1.ac2").arg(n));
    QFile::remove(made);
    const QVector<QPair<QString, QStringList>> steps = {
        {QStringLiteral("python3"), {generator, dir.absolutePath(), QString::number(n)}},
        {example, {made, QStringLiteral("100.100"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")}},
        {zelmar,
         {QStringLiteral("-cmd=import"), QStringLiteral("-cmd_file=") + made, QStringLiteral("-cmd_table=Accounts"),
          QStringLiteral("-cmd_p1=accounts.txt"), QStringLiteral("-cmd_exit=1")}},
        {zelmar,
         {QStringLiteral("-cmd=import"), QStringLiteral("-cmd_file=") + made,
          QStringLiteral("-cmd_table=Transactions"), QStringLiteral("-cmd_p1=transactions.txt"),
          QStringLiteral("-cmd_exit=1")}}};
    QElapsedTimer t;
    t.start();
    for (const auto &step : steps) {
        if (runProgram(step.first, step.second, dir.absolutePath()) != 0) {
            std::fprintf(stderr, "bench_typingsmartfill: making the books failed at %s %s\n", qPrintable(step.first),
                         qPrintable(step.second.join(QLatin1Char(' '))));
            return QString();
        }
    }
    if (!QFile::rename(made, books))
        return QString();
    QFile::remove(made + QStringLiteral(".bak"));
    std::printf("books of %lld transactions made in %.1f s\n", static_cast<long long>(n), t.elapsed() / 1000.0);
    return books;
}

// The main window on the books' Transactions, as the tests of the window
// use it, with what the bench reads of it.
struct Window : ZelTest::FinestraTabella
{
    // The cell of the row and column, the empty bottom line included.
    QModelIndex cell(int row, const char *column) const { return cella(row, QLatin1String(column)); }
    QWindow *keyboard() const { return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : window(); }
    ZelLineEdit *editor() const
    {
        for (ZelLineEdit *e : view()->viewport()->findChildren<ZelLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};

struct Keys
{
    double moveMs = 0;   // the move onto the cell, before the first key
    std::vector<double> ms;
    int entries = 0;
    bool shown = true;
    QString first;
};

Keys type(Window &win, int row, const char *column, const QString &text)
{
    Keys out;
    const qint64 m0 = threadCpuNs();
    win.view()->setCurrentIndex(win.cell(row, column));
    settle();
    out.moveMs = (threadCpuNs() - m0) / 1e6;
    if (win.view()->currentIndex() != win.cell(row, column))
        std::printf("  the cursor did not go to row %d\n", row + 1);
    for (const QChar c : text) {
        const qint64 t0 = threadCpuNs();
        QTest::keyClick(win.keyboard(), c.toLatin1());
        settle();
        const qint64 t1 = threadCpuNs();
        out.ms.push_back((t1 - t0) / 1e6);
    }
    ZelLineEdit *editor = win.editor();
    const ZelCompleter *completer = editor ? editor->zelCompleter() : nullptr;
    if (completer) {
        out.entries = completer->listModel()->rowCount();
        out.first = completer->listModel()->zelGetKey(0);
        out.shown = completer->isPopupVisible() || out.entries == 0;
    } else {
        out.shown = false;
    }
    QTest::keyClick(win.keyboard(), Qt::Key_Escape);
    settle();
    QTest::keyClick(win.keyboard(), Qt::Key_Escape);
    settle();
    return out;
}

void print(const char *cell, const QString &text, const Keys &k)
{
    std::vector<double> sorted = k.ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("  %-26s %-17s first %8.2f  median %8.2f  worst %8.2f ms  (%d entries, first \"%s\")%s\n", cell,
                qPrintable(QLatin1Char('"') + text + QLatin1Char('"')), k.ms.front(), sorted[sorted.size() / 2],
                sorted.back(), k.entries, qPrintable(k.first), k.shown ? "" : "  LIST NOT SHOWN");
    QString each;
    for (double ms : k.ms)
        each += QString::number(ms, 'f', 1) + QLatin1Char(' ');
    std::printf("  %-26s   per key: %s  (move onto the cell %.1f ms)\n", "", qPrintable(each), k.moveMs);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<qint64> sizes;
    for (const QString &arg : app.arguments().mid(1))
        sizes << arg.toLongLong();
    if (sizes.isEmpty())
        sizes << 100000 << 1000000;

    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("BENCH_TYPING_BOOKS");
    if (!temporary.isValid() || (!keep.isEmpty() && !QDir().mkpath(keep)))
        return 1;
    const QDir dir(keep.isEmpty() ? temporary.path() : QDir(keep).absolutePath());

    // The program's services as the tests of the main window have them.
    ZelTest::ShellEnv env;
    env.up();
    std::printf("LimitSmartFill %lld; processor time of this thread per key, from the key's send to the list shown\n",
                static_cast<long long>(ToolMgr::impostazioniBase->limitSmartFill));

    for (qint64 n : sizes) {
        const QString books = makeBooks(n, dir);
        if (books.isEmpty())
            return 1;
        const double before = residentMiB();
        Window win;
        QElapsedTimer t;
        t.start();
        const qint64 c0 = threadCpuNs();
        // Opened, and idle after opening.
        if (!win.apri(books, 103)) {
            std::fprintf(stderr, "bench_typingsmartfill: %s did not open\n", qPrintable(books));
            return 1;
        }
        settle();
        const qint64 rows = win.table->count();
        std::printf("books of %lld transactions: opened and idle in %.2f s wall, %.2f s processor; %.0f MiB more "
                    "memory\n",
                    static_cast<long long>(rows), t.elapsed() / 1000.0, (threadCpuNs() - c0) / 1e9,
                    residentMiB() - before);
        const RigaList *list = win.table->GetRigaList();
        if (list->IndiceTestiPronto(1012)) {
            const IndiceTestiColonna *index = list->IndiceTesti(1012);
            std::printf("  the descriptions' index, made once idle: %lld distinct texts, %.1f MiB (%.1f of them what "
                        "the last searches found)\n",
                        static_cast<long long>(index->TestiVivi()), index->Memoria() / 1048576.0,
                        index->MemoriaTrovati() / 1048576.0);
        }
        const int existing = 3;
        const int last = int(win.model()->rowCount()) - 1;
        const double beforeTyping = residentMiB();
        struct Case
        {
            const char *what;
            int row;
            const char *column;
            QString text;
        };
        const QVector<Case> cases = {
            {"Description, row 4", existing, "Description", QStringLiteral("Office supplies")},
            {"Description, row 4", existing, "Description", QStringLiteral("Payment Zorro")},
            {"Description, last row", last, "Description", QStringLiteral("Office supplies")},
            {"Description, last row", last, "Description", QStringLiteral("Payment Zorro")},
            {"AccountDebit, row 4", existing, "AccountDebit", QStringLiteral("6500")},
            {"AccountDebit, row 4", existing, "AccountDebit", QStringLiteral("Zorro")},
            {"AccountDebit, last row", last, "AccountDebit", QStringLiteral("6500")},
            {"AccountDebit, last row", last, "AccountDebit", QStringLiteral("Zorro")},
            {"Doc, row 4", existing, "Doc", QStringLiteral("1000")},
            {"Doc, last row", last, "Doc", QStringLiteral("1000")},
        };
        for (const Case &c : cases)
            print(c.what, c.text, type(win, c.row, c.column, c.text));
        std::printf("  memory after typing: %.0f MiB more than before the first key\n", residentMiB() - beforeTyping);
        if (list->IndiceTestiPronto(1012))
            std::printf("  the descriptions' index after typing: %.1f MiB (%.1f of them what the last searches found)\n",
                        list->IndiceTesti(1012)->Memoria() / 1048576.0,
                        list->IndiceTesti(1012)->MemoriaTrovati() / 1048576.0);
        if (win.table->count() != rows)
            std::printf("  ROWS CHANGED: %lld\n", static_cast<long long>(win.table->count()));
    }
    env.down();
    return 0;
}
