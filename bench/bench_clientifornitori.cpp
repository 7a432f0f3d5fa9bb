// Times the customers' open invoices (ClientiFornitori::GetTabOpenInvoices:
// the whole customer journal, its settlement and ageing, the selection,
// grouping and the invoices table) on generated double-entry books of 500
// accounts, every transaction carrying an invoice number (20,000 numbers,
// so that each invoice gathers several lines), the customers being the
// accounts of the first top group. Prints wall and CPU time, the lines of
// the customer journal, the rows of the table and the memory: the resident
// high-water mark from the report's start (the kernel's mark reset first)
// and the process's peak.
//
//     bench_clientifornitori [transactions ...]   (default 100000)
#include "benchavvio.h"
#include "benchmemoria.h"
#include "libroclientibench.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_clientifornitori.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

void bcfRun(qint64 transactions)
{
    QString top;
    const std::unique_ptr<ZelCartella> doc = libroClientiBench(transactions, top);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    ClientiFornitori_Parametri param;
    param.csGruppo = top;
    ClientiFornitori report(conta, param);

    const bool reset = BenchMemoria::azzeraPicco();
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = BenchMemoria::secondiCpu();
    ZDTabDati *table = report.GetTabOpenInvoices(false, false);
    const double wall = timer.elapsed() / 1000.0;
    const double cpu = BenchMemoria::secondiCpu() - cpu0;
    std::printf("%lld transactions, customers of group %s:\n", static_cast<long long>(transactions),
                qPrintable(top));
    std::printf("  open invoices   %8.3f s wall %8.3f s cpu  %9lld journal lines  %7lld table rows\n", wall, cpu,
                static_cast<long long>(report.GetGiornale().GetJournal().GetRighe().count()),
                static_cast<long long>(table ? table->count() : 0));
    std::printf("  memory          %8.1f MB resident high-water mark from the start%s, %8.1f MB process peak\n",
                BenchMemoria::livelloMassimo(), reset ? "" : " (not reset)", BenchMemoria::picco());

    // The customer journal's steps one by one, then the selection and
    // grouping of the list, so that the note can say where the time goes.
    ClientiFornitoriGiornale &g = report.GetGiornale();
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"RunJournalCalc", [&] { g.RunJournalCalc(); }},
        {"FixOpeningBalances", [&] { g.FixOpeningBalances(); }},
        {"SettlementByInvoiceNumber", [&] { g.SettlementByInvoiceNumber(); }},
        {"SettlementToOpening", [&] { g.SettlementToOpening(); }},
        {"CompleteRows", [&] { g.CompleteRows(); }},
        {"CompleteRows_UpdateLastReminder", [&] { g.CompleteRows_UpdateLastReminderColumn(); }},
        {"CheckCustomerBalances", [&] { g.CheckCustomerBalances(); }},
        {"GetTransactions + select/group", [&] { report.GetTabOpenInvoices_SelectRows(g.GetTransactions(false), false); }},
    };
    for (const auto &step : steps) {
        QElapsedTimer t;
        t.start();
        step.second();
        std::printf("    %-34s %8.3f s\n", step.first, t.elapsed() / 1000.0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return BenchAvvio::MisuraConTipi(argc, argv, 100000, bcfRun);
}
