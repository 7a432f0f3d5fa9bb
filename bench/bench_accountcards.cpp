// Times the account cards of generated double-entry books (about 60
// accounts, 100,000 transactions over a year, fixed seed):
// - in this process: the cards of all accounts computed one after another
//   (as the archive makes them) and all at once in one table (as the PDF
//   archive and the card window make them), after a full recalculation;
// - from the command line, as a user would, the archive holding only the
//   cards:
//
//     zelmar -cmd=export -cmd_file=books.qv3 -cmd_p1=cards.xml -cmd_p2=xml -export_include=bcdefghilN -cmd_exit=1
//
//   which opens the file and writes one card table per account; and once
//   the same to PDF.
// Peer: the same books as a `ledger` journal, `ledger -f books.ledger reg`
// (every posting with its running total), run alternately with the
// archive; medians of the runs, each with its peak memory. The archive is
// meant to be no slower than the peer.
//
//     bench_accountcards [transactions] [accounts] [runs]
// The program is looked for beside this one (../bin/zelmar) or in $ZELMAR.
#include "benchprocesso.h"
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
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

// "--peak program args...": runs the program to its end and prints its
// exit code, wall time in seconds and peak memory in MB on one line.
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
    std::printf("%d %.3f %.1f\n", code, seconds, childrenPeakMegabytes());
    return 0;
}

struct Run
{
    int code = -1;
    double seconds = -1;
    double megabytes = -1;
};

// One run of a program, watched by a copy of this program so that the peak
// is the run's own.
Run watched(const QString &program, const QStringList &args, const QString &workDir)
{
    QProcess process;
    BenchProcesso::prepara(process, workDir);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardOutput);
    process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--peak"), program} + args);
    Run run;
    if (!process.waitForFinished(-1))
        return run;
    std::fputs(process.readAllStandardError().constData(), stderr);
    const QStringList parts = QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (parts.size() == 3) {
        run.code = parts.at(0).toInt();
        run.seconds = parts.at(1).toDouble();
        run.megabytes = parts.at(2).toDouble();
    }
    return run;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    if (n == 0)
        return -1;
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}


// The cards computed in this process on the saved books' content.
void timeInProcess(const BooksGen &gen)
{
    OpzioniCreaCartella options(CartellaAppDes(QStringLiteral("100.100.100")));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    auto *conta = document ? dynamic_cast<ContBase *>(document->GetZelAction()) : nullptr;
    if (!conta)
        return;
    gen.fillDocument(conta);
    conta->RicalcolaTutto();
    SchedaConto_Parametri param;
    param.listaConti.AddConti(conta->GetTabConti(), ClasseListaConti::ParamAddConti());
    const ListaContCampo &list = param.listaConti.GetLista();
    QElapsedTimer timer;
    timer.start();
    qint64 rows = 0;
    conta->SchedaConto_InizioSerie();
    for (int i = 0; i < list.size(); ++i) {
        param.csContoAttuale = list.at(i).CampoDatiGet(ClasseListaConti::NCD_ID);
        if (ZDTabDati *card = conta->SchedaContoCalcola(param))
            rows += card->count();
    }
    conta->SchedaConto_FineSerie();
    std::printf("%-40s %7.2f s, %d cards, %lld rows\n", "cards one by one (in process)", timer.nsecsElapsed() / 1e9,
                int(list.size()), static_cast<long long>(rows));
    timer.restart();
    param.includiContiSenzaMovimenti = true;
    ZDTabDati *all = conta->SchedaContoVisualizza_CreaSchede(param);
    struct rusage self;
    getrusage(RUSAGE_SELF, &self);
    std::printf("%-40s %7.2f s, %lld rows; this process's peak so far %.0f MB\n", "all cards in one table (in process)",
                timer.nsecsElapsed() / 1e9, static_cast<long long>(all ? all->count() : -1), self.ru_maxrss / 1024.0);
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--peak"))
        return watchOneRun(app.arguments().mid(2));
    BooksGenOptions options;
    options.accounts = 60;
    options.years = 1;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    if (argc > 2)
        options.accounts = QString::fromLocal8Bit(argv[2]).toInt();
    const int runs = argc > 3 ? qMax(1, QString::fromLocal8Bit(argv[3]).toInt()) : 5;

    QString zelmar = qEnvironmentVariable("ZELMAR");
    if (zelmar.isEmpty())
        zelmar = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/zelmar"));
    if (!QFileInfo(zelmar).isExecutable()) {
        std::fprintf(stderr, "bench_accountcards: the program %s is missing (build zelmar or set ZELMAR)\n",
                     qPrintable(zelmar));
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    const BooksGen gen(options);
    const QString books = dir.filePath(QStringLiteral("books.qv3"));
    {
        RegistraTipiApplicazione();
        CStart start;
        ToolMgr::Start();
        const bool saved = saveBooks(gen, books);
        if (saved)
            timeInProcess(gen);
        ToolMgr::Stop();
        if (!saved) {
            std::fprintf(stderr, "bench_accountcards: cannot write the books\n");
            return 1;
        }
    }
    std::printf("%lld transactions, %d accounts (%.1f MB books); program %s\n",
                static_cast<long long>(gen.transactionCount()), gen.accounts().size(),
                QFileInfo(books).size() / 1048576.0, qPrintable(QFileInfo(zelmar).canonicalFilePath()));

    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (!ledger.isEmpty() && !gen.writeLedger(journal)) {
        std::fprintf(stderr, "bench_accountcards: cannot write the ledger journal\n");
        return 1;
    }
    const QString out = dir.filePath(QStringLiteral("cards.xml"));
    const QStringList archive{QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=") + books,
                              QStringLiteral("-cmd_p1=") + out, QStringLiteral("-cmd_p2=xml"),
                              QStringLiteral("-export_include=bcdefghilN"), QStringLiteral("-cmd_exit=1")};
    // Alternating runs, so that both see the same machine.
    QVector<double> ours, oursMb, peer, peerMb;
    bool failed = false;
    for (int i = 0; i < runs && !failed; ++i) {
        const Run a = watched(zelmar, archive, dir.path());
        failed = a.code != 0;
        ours << a.seconds;
        oursMb << a.megabytes;
        if (ledger.isEmpty())
            continue;
        const Run b = watched(ledger, {QStringLiteral("-f"), journal, QStringLiteral("reg")}, dir.path());
        failed = failed || b.code != 0;
        peer << b.seconds;
        peerMb << b.megabytes;
    }
    if (failed) {
        std::printf("a run failed\n");
        return 1;
    }
    std::printf("%-40s %7.2f s, peak %6.0f MB, %.1f MB file, %d runs, medians\n", "cards archive to xml",
                median(ours), median(oursMb), QFileInfo(out).size() / 1048576.0, int(ours.size()));
    // The PDF of the same cards (one captioned table per account), once.
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    QStringList pdfArgs = archive;
    pdfArgs[2] = QStringLiteral("-cmd_p1=") + pdf;
    pdfArgs[3] = QStringLiteral("-cmd_p2=pdf");
    const Run p = watched(zelmar, pdfArgs, dir.path());
    if (p.code == 0)
        std::printf("%-40s %7.2f s, peak %6.0f MB, %.1f MB file, 1 run\n", "cards archive to pdf", p.seconds,
                    p.megabytes, QFileInfo(pdf).size() / 1048576.0);
    else
        std::printf("cards archive to pdf failed (exit %d)\n", p.code);
    if (ledger.isEmpty()) {
        std::printf("peer missing: `ledger` is not installed\n");
        return 0;
    }
    std::printf("%-40s %7.2f s, peak %6.0f MB, %d runs, medians\n", "peer: ledger -f books.ledger reg", median(peer),
                median(peerMb), int(peer.size()));
    std::printf("cards archive / peer: time %.2f (target at most 1), peak memory %.2f\n", median(ours) / median(peer),
                median(oursMb) / median(peerMb));
    return 0;
}
