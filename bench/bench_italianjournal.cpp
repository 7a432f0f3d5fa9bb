// Times the Italian VAT journal (ElencoRegistrazioniIvaItalia::Calcola:
// the journal build, the journal table, the table of VAT lines and its 32
// Italian columns) on generated double-entry VAT books of 4,000 accounts,
// the 2,000 of classes 1 and 2 being customers and suppliers with a VAT
// number, every transaction carrying one of five VAT codes. For scale, the
// journal build alone with the same options on the same books is timed
// first. Prints wall and CPU time, the rows, the ratio of the two and the
// memory: the resident high-water mark from the step's start (the
// kernel's mark reset first) and the process's peak.
//
//     bench_italianjournal [transactions ...]   (default 100000)
#include "benchavvio.h"
#include "benchmemoria.h"
#include "booksgen.h"
#include "libroivaitaliabench.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Misura
{
    double wall = 0;
    double cpu = 0;
    double picco = -1;
    bool azzerato = false;
};

template <class F>
Misura bijMisura(F &&work)
{
    Misura m;
    m.azzerato = BenchMemoria::azzeraPicco();
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = BenchMemoria::secondiCpu();
    work();
    m.wall = timer.elapsed() / 1000.0;
    m.cpu = BenchMemoria::secondiCpu() - cpu0;
    m.picco = BenchMemoria::livelloMassimo();
    return m;
}

void bijStampa(const char *what, const Misura &m, qint64 rows, const char *unit)
{
    std::printf("  %-16s %8.3f s wall %8.3f s cpu  %9lld %s  %8.1f MB high-water mark%s\n", what, m.wall, m.cpu,
                static_cast<long long>(rows), unit, m.picco, m.azzerato ? "" : " (not reset)");
}

std::unique_ptr<ZelCartella> bijLibro(qint64 transactions)
{
    BooksGenOptions options;
    options.accounts = 4000;
    options.transactions = transactions;
    options.years = 1;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = libroIvaAnnuo(gen);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());

    RigaList codes;
    const char *const defs[][3] = {{"V22", "V-IM", "22"}, {"V10", "V-IM", "10"}, {"VNI", "V-NI", ""},
                                   {"A22", "A-IM", "22"}, {"CVEN", "C-VEN", "10"}};
    for (const auto &c : defs) {
        TipoRiga r;
        r.CampoDatiSet(1011, QString::fromLatin1(c[0]));
        r.CampoDatiSet(1013, QString::fromLatin1(c[1]));
        r.CampoDatiSet(1016, QString::fromLatin1(c[2]));
        r.CampoDatiSet(1017, gen.accounts().first().id);
        if (c[1][0] != 'A')
            r.CampoDatiSet(1015, QStringLiteral("1"));
        codes.AddRiga(r, true);
    }
    conta->GetTabIvaCod()->SetRighe(codes);
    conta->GetTabIvaCod()->ChiaviDaRicostruire();

    RigaList &accounts = *conta->GetTabConti()->GetRigaList();
    int parties = 0;
    for (qint64 i = 0; i < accounts.count(); ++i) {
        const qint64 bclass = accounts.at(i).CampoDatiGetli(1013);
        if (accounts.at(i).CampoDatiGet(1011).isEmpty() || (bclass != 1 && bclass != 2))
            continue;
        accounts.CampoDatiSet(i, 1040, QStringLiteral("IT%1").arg(i, 11, 10, QLatin1Char('0')));
        ++parties;
    }
    RigaList &rows = *conta->GetTabMov()->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i)
        rows.CampoDatiSet(i, 1111, QString::fromLatin1(defs[i % 5][0]));
    conta->GetTabConti()->ChiaviDaRicostruire();
    conta->RicalcolaTutto();
    std::printf("%lld transactions, %d accounts, %d of them with a VAT number:\n",
                static_cast<long long>(transactions), options.accounts, parties);
    return doc;
}

void bijRun(qint64 transactions)
{
    const std::unique_ptr<ZelCartella> doc = bijLibro(transactions);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());

    JournalTransactions journal(conta);
    const Misura build = bijMisura([&] {
        JournalTransactionsParam &p = journal.GetParam();
        p.addOpeningAmounts = true;
        p.addTransactions = true;
        p.addInfoIva = true;
        p.addBudget = false;
        p.addAccountInfo = true;
        JTransactionsCrea(conta, journal).Start();
    });
    bijStampa("journal build", build, journal.GetRighe().count(), "lines     ");
    journal.Clear();

    const DatiContribuente dati;
    ElencoRegistrazioniIvaItalia elenco(conta, dati);
    bool ok = false;
    const Misura calcola = bijMisura([&] { ok = elenco.Calcola(); });
    const ZDTabDati *table = elenco.GetTabDati();
    bijStampa("Calcola", calcola, table ? table->count() : 0, "table rows");
    if (!ok || !table)
        std::printf("  FAILED: no table\n");
    std::printf("  ratio            %8.2f (wall, Calcola / journal build)\n",
                build.wall > 0 ? calcola.wall / build.wall : 0.0);
    std::printf("  process peak     %8.1f MB\n", BenchMemoria::picco());

    // The steps of Calcola after the journal build, one by one on the
    // journal just built, so that the note can say where the time goes.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"CreaTabella", [&] { elenco.CreaTabella(); }},
        {"CampiIvaAggiungi", [&] { elenco.CampiIvaAggiungi(); }},
        {"CampiIvaRiempi_Doppia", [&] { elenco.CampiIvaRiempi_Doppia(); }},
        {"CreaVisteBase", [&] { elenco.CreaVisteBase(); }},
    };
    for (const auto &step : steps) {
        QElapsedTimer t;
        t.start();
        step.second();
        std::printf("    %-24s %8.3f s\n", step.first, t.elapsed() / 1000.0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return BenchAvvio::MisuraConProgramma(argc, argv, 100000, bijRun);
}
