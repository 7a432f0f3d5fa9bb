// Times taking a cash book into double-entry books: a cash book of 50,000
// transactions over a year in 40 categories (fixed seed) is written, then
// each form of the transfer runs in a process of its own, opening the cash
// book from its file as the Import command does:
//
//     totals    monthly totals, one per category
//     rows      one row per transaction
//
// Prints the wall time of each transfer and the peak memory of its process.
// The totals are meant to take no longer than the rows.
//
//     bench_cashtransfer [transactions] [categories]
#include "base/app/toolmgrstart.h"
#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmcassa.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <random>

namespace {

ZelCartella *nuovo(const char *type)
{
    OpzioniCreaCartella options{CartellaAppDes(QString::fromLatin1(type))};
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    return ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
}

bool scriviCassa(const QString &path, qint64 transactions, int categories)
{
    ZelCartella *doc = nuovo("130.100");
    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    if (!conta)
        return false;
    RigaList cats;
    for (int i = 0; i < categories; ++i) {
        TipoRiga row;
        row.CampoDatiSet(1011, QString::number(3000 + i * 10));
        row.CampoDatiSet(1012, QStringLiteral("Category %1").arg(i));
        cats.AddRiga(row, true);
    }
    conta->GetTabCategorie()->SetRighe(cats);
    std::mt19937 random(76);
    RigaList rows;
    rows.reserve(transactions);
    for (qint64 i = 0; i < transactions; ++i) {
        TipoRiga row;
        const int day = int(i * 365 / transactions);
        row.CampoDatiSet(1010, QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")));
        row.CampoDatiSet(1011, QString::number(i + 1));
        row.CampoDatiSet(1012, QStringLiteral("Transaction %1").arg(i));
        const int cents = int(random() % 100000) + 1;
        const QString amount = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        row.CampoDatiSet(random() % 3 == 0 ? 1351 : 1352, amount);
        row.CampoDatiSet(1350, QString::number(3000 + int(random() % categories) * 10));
        rows.AddRiga(row, true);
    }
    conta->GetTabMov()->SetRighe(rows);
    const bool ok = doc->SalvaInFile(path, false, false);
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    return ok;
}

// One transfer of the cash book into new double-entry books; prints the
// rows added, the seconds and the peak memory of this process.
int trasferisci(const QString &cash, bool totals)
{
    ZelCartella *doc = nuovo("100.100");
    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    if (!conta)
        return 1;
    CD_ImportaMovCassa::SetDialogo([totals](CD_RiprendiCassa_Parametri &o, ZelPairModel &, ZelPairModel &) {
        o.raggruppamento = totals ? 1 : 0;
        o.unaRegistrazionePerConto = true;
        o.contoDestinazione = QStringLiteral("1020");
        return true;
    });
    const qint64 before = conta->GetTabMov()->count();
    QElapsedTimer timer;
    timer.start();
    bool ok;
    {
        CD_ImportaMovCassa imp(conta, cash);
        ok = imp.Importa();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-8s %7lld rows  %6.2f s  %6.1f MB peak%s\n", totals ? "totals" : "rows",
                static_cast<long long>(conta->GetTabMov()->count() - before), seconds, usage.ru_maxrss / 1024.0,
                ok ? "" : "  FAILED");
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    int result = 0;
    if (argc > 3 && QLatin1String(argv[1]) == QLatin1String("--run")) {
        result = trasferisci(QString::fromLocal8Bit(argv[2]), QLatin1String(argv[3]) == QLatin1String("totals"));
    } else {
        const qint64 transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 50000;
        const int categories = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 40;
        QTemporaryDir dir;
        const QString cash = dir.filePath(QStringLiteral("cash.qv3"));
        QElapsedTimer timer;
        timer.start();
        if (!dir.isValid() || !scriviCassa(cash, transactions, categories)) {
            std::fprintf(stderr, "bench_cashtransfer: cannot write the cash book\n");
            result = 1;
        } else {
            std::printf("cash book of %lld transactions in %d categories written in %.2f s\n",
                        static_cast<long long>(transactions), categories, timer.nsecsElapsed() / 1e9);
            std::fflush(stdout);
            for (const char *mode : {"totals", "rows"}) {
                QProcess process;
                process.setProcessChannelMode(QProcess::ForwardedChannels);
                process.start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--run"), cash, QLatin1String(mode)});
                process.waitForFinished(-1);
                result |= process.exitCode();
            }
        }
    }
    CD_ImportaMovCassa::SetDialogo(nullptr);
    ToolMgr::Stop();
    return result;
}
