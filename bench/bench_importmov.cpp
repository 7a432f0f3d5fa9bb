// Times the import of income-expense text into double-entry books: a text
// of 100,000 movements (fixed seed; dates over a year, amounts with cents,
// one invoice number for every few movements, 40 contra accounts) is
// written, then each form of the import runs in a process of its own:
//
//     plain     every movement a transaction
//     grouped   grouped by invoice number
//
// Prints the rows added, the wall time of the import (read, convert,
// post, append with undo) and the peak memory of its process. The grouping
// is meant to cost at most 1.5 times the import without it.
//
//     bench_importmov [movements]
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <random>

namespace {

bool scriviTesto(const QString &path, qint64 movements)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::mt19937 random(73);
    QByteArray text = "Date\tDescription\tIncome\tExpenses\tContraAccount\tDocInvoice\tExternalReference\n";
    text.reserve(int(movements * 64));
    for (qint64 i = 0; i < movements; ++i) {
        const int day = int(i * 365 / movements);
        const int cents = int(random() % 100000) + 1;
        const QByteArray amount = QByteArray::number(cents / 100) + '.'
            + QByteArray::number(cents % 100).rightJustified(2, '0');
        const bool income = random() % 3 == 0;
        text += QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        text += "\tMovement " + QByteArray::number(i) + '\t';
        text += income ? amount + "\t\t" : "\t" + amount + '\t';
        text += QByteArray::number(3000 + int(random() % 40) * 10) + '\t';
        text += "INV-" + QByteArray::number(i / 4) + '\t';
        text += "REF" + QByteArray::number(i) + '\n';
    }
    return file.write(text) == text.size();
}

int importa(const QString &path, bool grouped)
{
    OpzioniCreaCartella options{CartellaAppDes(QStringLiteral("100.100"))};
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    if (!conta)
        return 1;
    CD_ImportaMovimenti::SetDialogo([grouped](ImportaMov_Parametri &o, bool, bool) {
        o.contoDestinazione = QStringLiteral("1020");
        o.raggruppaDocInvoice = grouped;
        return true;
    });
    const qint64 before = conta->GetTabMov()->count();
    QElapsedTimer timer;
    timer.start();
    bool ok;
    {
        CD_ImportaMovimenti imp(conta, path, false);
        ok = imp.TxtEntrateUscite_Importa();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-8s %7lld rows  %6.2f s  %6.1f MB peak%s\n", grouped ? "grouped" : "plain",
                static_cast<long long>(conta->GetTabMov()->count() - before), seconds, usage.ru_maxrss / 1024.0,
                ok ? "" : "  FAILED");
    CD_ImportaMovimenti::SetDialogo(nullptr);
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
        result = importa(QString::fromLocal8Bit(argv[2]), QLatin1String(argv[3]) == QLatin1String("grouped"));
    } else {
        const qint64 movements = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
        QTemporaryDir dir;
        const QString text = dir.filePath(QStringLiteral("movements.txt"));
        if (!dir.isValid() || !scriviTesto(text, movements)) {
            std::fprintf(stderr, "bench_importmov: cannot write the text\n");
            result = 1;
        } else {
            std::printf("text of %lld movements written\n", static_cast<long long>(movements));
            std::fflush(stdout);
            for (const char *mode : {"plain", "grouped"}) {
                QProcess process;
                process.setProcessChannelMode(QProcess::ForwardedChannels);
                process.start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--run"), text, QLatin1String(mode)});
                process.waitForFinished(-1);
                result |= process.exitCode();
            }
        }
    }
    ToolMgr::Stop();
    return result;
}
