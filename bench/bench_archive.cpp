// Times the archive of whole double-entry books from the command line: the
// generated books (about 60 accounts, 100,000 transactions over a year,
// fixed seed) are saved, then the program itself is run as a user would,
//
//     zelmar -cmd=export -cmd_file=books.qv3 -cmd_p1=books.<type> -cmd_p2=<type> -cmd_exit=1
//
// which opens the file, recalculates it and writes the archive, once to XML
// and once to PDF. Prints the wall time and the peak memory of each run.
// Peer: the same books as a `ledger` journal, timed with
// `ledger -f books.ledger csv` when `ledger` is installed.
//
//     bench_archive [transactions] [accounts]
// The program is looked for beside this one (../bin/zelmar) or in $ZELMAR.
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// The peak resident memory of the children waited for so far, in MB.
double childrenPeakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024.0;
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

// Runs a program to its end; the wall time in seconds, -1 when it failed.
double timed(const QString &program, const QStringList &args, const QString &workDir, int &code)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(workDir).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForFinished(-1)) {
        code = -1;
        return -1;
    }
    code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BooksGenOptions options;
    options.accounts = 60;
    options.years = 1;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    if (argc > 2)
        options.accounts = QString::fromLocal8Bit(argv[2]).toInt();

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

    const BooksGen gen(options);
    const QString books = dir.filePath(QStringLiteral("books.qv3"));
    QElapsedTimer timer;
    timer.start();
    {
        RegistraTipiApplicazione();
        CStart start;
        ToolMgr::Start();
        const bool saved = saveBooks(gen, books);
        ToolMgr::Stop();
        if (!saved) {
            std::fprintf(stderr, "bench_archive: cannot write the books\n");
            return 1;
        }
    }
    std::printf("%lld transactions, %d accounts: books written in %.2f s (%.1f MB)\n",
                static_cast<long long>(gen.transactionCount()), gen.accounts().size(), timer.nsecsElapsed() / 1e9,
                QFileInfo(books).size() / 1048576.0);

    double xmlSeconds = -1;
    for (const char *word : {"xml", "pdf"}) {
        const QString out = dir.filePath(QStringLiteral("books.") + QLatin1String(word));
        int code = 0;
        const double seconds = timed(zelmar,
                                     {QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=") + books,
                                      QStringLiteral("-cmd_p1=") + out, QStringLiteral("-cmd_p2=") + QLatin1String(word),
                                      QStringLiteral("-cmd_exit=1")},
                                     dir.path(), code);
        std::printf("archive to %-4s (open, recalculate, write): %7.2f s, exit %d, %.1f MB file, "
                    "peak of the runs so far %.0f MB\n",
                    word, seconds, code, QFileInfo(out).size() / 1048576.0, childrenPeakMegabytes());
        if (QLatin1String(word) == QLatin1String("xml") && code == 0)
            xmlSeconds = seconds;
    }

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
    int code = 0;
    const double peer = timed(ledger, {QStringLiteral("-f"), journal, QStringLiteral("csv")}, dir.path(), code);
    std::printf("peer: ledger -f books.ledger csv: %.2f s (exit %d)\n", peer, code);
    if (xmlSeconds >= 0 && peer > 0)
        std::printf("XML archive / peer: %.2f (target at most 0.5)\n", xmlSeconds / peer);
    return 0;
}
