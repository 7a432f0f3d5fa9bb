// Times the merges of a chart of accounts and of exchange rates into open
// books, each in a process of its own:
//
//     accounts  5,000 accounts (half of them in the chart, half new and
//               placed between them) into a chart of 5,000 accounts
//     rates     2,000 rates (half for pairs of the table, substituted;
//               half for new pairs, added) into a table of 2,000 rates
//
// Prints the rows of the table after the merge, the wall time of the import
// (read, check, merge, undo step) and the peak memory of its process. Each
// is meant to take at most a second.
//
//     bench_importconti [rows]
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impcambi.h"
#include "zelapp/imports/cb_impconti.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

QString conto(qint64 n)
{
    return QStringLiteral("%1").arg(100000 + n);
}

QString divisa(qint64 n)
{
    return QStringLiteral("X%1").arg(n, 5, 10, QLatin1Char('0'));
}

bool scrivi(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The chart holds the even numbers; the text every number from a quarter
// in, so that half of it matches and half is placed between.
bool scriviTesti(const QString &folder, qint64 rows)
{
    QByteArray accounts = "Account\tDescription\tOpening\n";
    for (qint64 i = 0; i < rows; ++i) {
        const qint64 n = rows / 2 + i;
        accounts += conto(n).toLatin1() + "\tAccount " + QByteArray::number(n) + '\t'
                    + QByteArray::number(n % 1000) + ".25\n";
    }
    QByteArray rates = "Currency\tCurrencyReference\tMultiplier\tRate\n";
    for (qint64 i = 0; i < rows * 2 / 5; ++i) {
        const qint64 n = rows / 5 + i;
        rates += divisa(n).toLatin1() + "\tCHF\t1\t" + QByteArray::number(1 + n % 97) + ".125\n";
    }
    return scrivi(folder + QStringLiteral("/accounts.txt"), accounts)
           && scrivi(folder + QStringLiteral("/rates.txt"), rates);
}

int importa(const QString &folder, bool accounts, qint64 rows)
{
    OpzioniCreaCartella options{CartellaAppDes(QStringLiteral("100.120"))};
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    if (!conta || !conta->GetTabConti() || !conta->GetTabCambi())
        return 1;
    conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
    ZDTabDati *table = accounts ? conta->GetTabConti() : conta->GetTabCambi();
    RigaList list;
    const qint64 tableRows = accounts ? rows : rows * 2 / 5;
    for (qint64 i = 0; i < tableRows; ++i) {
        TipoRiga row;
        if (accounts) {
            row.CampoDatiSet(1011, conto(2 * i));
            row.CampoDatiSet(1012, QStringLiteral("Chart %1").arg(i));
        } else {
            row.CampoDatiSet(1010, divisa(i));
            row.CampoDatiSet(1018, QStringLiteral("CHF"));
            row.CampoDatiSet(1013, QStringLiteral("1"));
            row.CampoDatiSet(1014, QStringLiteral("1.5"));
        }
        list.AddRiga(row, true);
    }
    table->SetRighe(list);
    CD_ImportaConti::SetDialogo([](ImportaConti_Parametri &, bool) { return true; });
    CD_ImportaCambi::SetDialogo([](ImportaCambi_Parametri &o, const ListaContCampo &) {
        o.sostituisciCambi = true;
        o.aggiungiRighe = true;
        o.data.clear();
        return true;
    });
    QElapsedTimer timer;
    timer.start();
    bool ok;
    if (accounts) {
        CD_ImportaConti imp(conta, folder + QStringLiteral("/accounts.txt"), false);
        ok = imp.ImportaTxtColHeader(table);
    } else {
        CD_ImportaCambi imp(conta, folder + QStringLiteral("/rates.txt"), false);
        ok = imp.ImportaTxtColHeader();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-8s %6lld -> %6lld rows  %6.3f s  %6.1f MB peak%s\n", accounts ? "accounts" : "rates",
                static_cast<long long>(tableRows), static_cast<long long>(table->count()), seconds,
                usage.ru_maxrss / 1024.0, ok ? "" : "  FAILED");
    CD_ImportaConti::SetDialogo(nullptr);
    CD_ImportaCambi::SetDialogo(nullptr);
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
    if (argc > 4 && QLatin1String(argv[1]) == QLatin1String("--run")) {
        result = importa(QString::fromLocal8Bit(argv[2]), QLatin1String(argv[3]) == QLatin1String("accounts"),
                         QString::fromLocal8Bit(argv[4]).toLongLong());
    } else {
        const qint64 rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 5000;
        QTemporaryDir dir;
        if (rows < 10 || !dir.isValid() || !scriviTesti(dir.path(), rows)) {
            std::fprintf(stderr, "bench_importconti: cannot write the texts\n");
            result = 1;
        } else {
            for (const char *mode : {"accounts", "rates"}) {
                QProcess process;
                process.setProcessChannelMode(QProcess::ForwardedChannels);
                process.start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--run"), dir.path(), QLatin1String(mode), QString::number(rows)});
                process.waitForFinished(-1);
                result |= process.exitCode();
            }
        }
    }
    ToolMgr::Stop();
    return result;
}
