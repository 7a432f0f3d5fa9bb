// Times the payment reminders (Richiami::Stampa: the customer journal and
// its open invoices, then the summary and one letter per customer written
// into a report document) and the append of the reminder transactions
// (one undo step) on generated double-entry books of 500 accounts, every
// transaction carrying an invoice number (20,000 numbers), the customers
// being the accounts of the first top group, as bench_clientifornitori.
// Prints wall and CPU time, the letters, the pending transactions and the
// memory: the resident high-water mark from the run's start (the kernel's
// mark reset first) and the process's peak.
//
//     bench_richiami [transactions ...]   (default 100000)
#include "benchavvio.h"
#include "benchmemoria.h"
#include "libroclientibench.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_richiami.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

void brRun(qint64 transactions)
{
    QString top;
    const std::unique_ptr<ZelCartella> doc = libroClientiBench(transactions, top);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    Richiami_Creator creator(conta);
    creator.GetClientiParam().csGruppo = top;

    const bool reset = BenchMemoria::azzeraPicco();
    QElapsedTimer timer;
    timer.start();
    double cpu0 = BenchMemoria::secondiCpu();
    Report::DocumentNode report;
    Report::CssStyleSheet sheet;
    const bool made = creator.CreaDocumento(&report, &sheet, QSizeF(595.28, 841.89), QMarginsF(18, 18, 18, 18));
    const double wall = timer.elapsed() / 1000.0;
    const double cpu = BenchMemoria::secondiCpu() - cpu0;
    int letters = 0;
    for (const Report::INode *node : report.GetChilds())
        if (node->GetClasses().contains(QStringLiteral("address")))
            ++letters;
    const qint64 pending = creator.GetRichiami().GetRegistrazioniRichiami().count();
    std::printf("%lld transactions, customers of group %s:\n", static_cast<long long>(transactions),
                qPrintable(top));
    std::printf("  reminders       %8.3f s wall %8.3f s cpu  %7d letters %8lld pending transactions%s\n", wall, cpu,
                letters, static_cast<long long>(pending), made ? "" : " (failed)");
    std::printf("  memory          %8.1f MB resident high-water mark from the start%s, %8.1f MB process peak\n",
                BenchMemoria::livelloMassimo(), reset ? "" : " (not reset)", BenchMemoria::picco());

    timer.restart();
    cpu0 = BenchMemoria::secondiCpu();
    const qint64 before = conta->GetTabMov()->count();
    const bool appended = creator.CreaRegistrazioniRichiami();
    std::printf("  append          %8.3f s wall %8.3f s cpu  %8lld rows appended%s\n", timer.elapsed() / 1000.0,
                BenchMemoria::secondiCpu() - cpu0, static_cast<long long>(conta->GetTabMov()->count() - before),
                appended ? "" : " (failed)");
    std::printf("  memory          %8.1f MB process peak\n", BenchMemoria::picco());
}

} // namespace

int main(int argc, char *argv[])
{
    return BenchAvvio::MisuraConTipi(argc, argv, 100000, brRun);
}
