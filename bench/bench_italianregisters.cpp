// Times the Italian VAT registers' whole-year monthly run
// (RegistriIvaItalia::Stampa with the accounting period and monthly
// settlement): generated double-entry VAT books of one year, every
// transaction carrying one of six VAT codes (sales at 22 and 10 per cent,
// purchases for resale at 22 and 10, receipts to ventilate and receipts at
// their own rate), so that each month prints the sales, purchases and
// receipts registers with their totals and ventilation, and its settlement.
// The settlements are also timed alone: twelve months and the year on the
// journal the run built. Prints wall and CPU time, the VAT lines, the tables
// printed and the memory: the resident high-water mark from the run's start
// and the process's peak.
//
//     bench_italianregisters [transactions ...]   (default 20000)
#include "benchavvio.h"
#include "benchmemoria.h"
#include "booksgen.h"
#include "libroivaitaliabench.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/registriivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "system/cdate.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

void birRun(qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    options.years = 1;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = libroIvaAnnuo(gen);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    const DatiBaseConta &d = conta->GetDatiBaseConta();

    const QString vatAccount = gen.accounts().first().id;
    struct Code
    {
        const char *id;
        const char *gr;
        const char *rate;
        bool due;
    };
    const Code codes[] = {{"V22", "V-IM", "22.00", true},   {"V10", "V-IM", "10.00", true},
                          {"A22", "A-IM-RI", "22.00", false}, {"A10", "A-IM-RI", "10.00", false},
                          {"CV", "C-VEN", "", true},         {"CN", "C-NVE", "10.00", true}};
    RigaList &vat = *conta->GetTabIvaCod()->GetRigaList();
    vat.clear();
    for (const Code &c : codes) {
        TipoRiga r;
        r.CampoDatiSet(1011, QLatin1String(c.id));
        r.CampoDatiSet(1012, QLatin1String(c.id));
        r.CampoDatiSet(1013, QLatin1String(c.gr));
        r.CampoDatiSet(1015, c.due ? QStringLiteral("1") : QString());
        r.CampoDatiSet(1016, QLatin1String(c.rate));
        r.CampoDatiSet(1017, vatAccount);
        vat.AddRiga(r, true);
    }
    RigaList &rows = *conta->GetTabMov()->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i)
        rows.CampoDatiSet(i, 1111, QLatin1String(codes[i % 6].id));
    conta->RicalcolaTutto();

    DatiContribuente dati;
    dati.liqTipoVersamento = QStringLiteral("1");
    ReportIvaItalia_Parametri parametri;
    parametri.periodo.SetPeriodo(d.DataInizio, d.DataFine);
    RegistriIvaItalia report(conta, dati, parametri);

    Report::DocumentNode out;
    Report::CssStyleSheet sheet;
    const bool reset = BenchMemoria::azzeraPicco();
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = BenchMemoria::secondiCpu();
    const bool ok = report.Stampa(out, sheet);
    const double wall = timer.elapsed() / 1000.0;
    const double cpu = BenchMemoria::secondiCpu() - cpu0;
    int tables = 0;
    for (const Report::INode *n : out.GetChilds())
        tables += n->GetTag() == Report::TableNode::tag ? 1 : 0;
    const ZDTabDati *table = report.GetElencoRegistrazioni().GetTabDati();
    // The journal alone, as the run builds it once.
    QElapsedTimer journal;
    journal.start();
    report.GetElencoRegistrazioni().Calcola();
    const double journalWall = journal.elapsed() / 1000.0;
    // The settlements alone on that journal: twelve months, then the year.
    Report::DocumentNode settlements;
    QElapsedTimer settlement;
    settlement.start();
    int settled = 0;
    for (int month = 1; month <= 12; ++month) {
        parametri.periodo.SetPeriodo(CDate::CreaData(options.firstYear, month, 1),
                                     CDate::CreaData(options.firstYear, month,
                                                     CDate::GetUltimoGiornoMese(options.firstYear, month)));
        settled += report.StampaRegistroLiquidazione(settlements, false) ? 1 : 0;
    }
    parametri.periodo.SetPeriodo(d.DataInizio, d.DataFine);
    settled += report.StampaRegistroLiquidazione(settlements, true) ? 1 : 0;
    const double settlementWall = settlement.elapsed() / 1000.0;
    std::printf("%lld transactions, whole year, monthly:\n", static_cast<long long>(transactions));
    std::printf("  registers       %8.3f s wall %8.3f s cpu  %7lld VAT lines  %4d tables%s\n", wall, cpu,
                static_cast<long long>(table ? table->GetRigaList()->count() : 0), tables, ok ? "" : "  (failed)");
    std::printf("    of which the VAT journal  %8.3f s wall\n", journalWall);
    std::printf("  settlements     %8.3f s wall  (%d of 13: twelve months and the year, on the journal built)\n",
                settlementWall, settled);
    std::printf("  memory          %8.1f MB resident high-water mark from the start%s, %8.1f MB process peak\n",
                BenchMemoria::livelloMassimo(), reset ? "" : " (not reset)", BenchMemoria::picco());
}

} // namespace

int main(int argc, char *argv[])
{
    return BenchAvvio::MisuraConProgramma(argc, argv, 20000, birRun);
}
