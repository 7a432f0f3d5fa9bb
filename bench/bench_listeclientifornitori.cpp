// Times the Italian customer and supplier lists on generated double-entry
// VAT books (booksgen, 500 accounts, one year): every account a party with
// a VAT number (every seventh in San Marino), transactions alternately
// sales and purchases at 22%. Prints, best of three, the communication
// list, the totals and the VAT-rate summary as the print preview builds
// them (the Italian VAT journal computed by each), the communication
// list's gathering of both kinds as the file writer runs it (journal
// computed once, no limit with invoice), the rows gathered and the peak
// memory. The gathering is measured first, once, in CPU time (the load
// of the machine stretches wall time, not CPU time), with the resident
// memory of the process holding the document alone (made and
// recalculated), then with its Italian VAT journal, and the high-water
// mark the gathering reaches: the lists' memory against the document's.
// With BENCH_STRUTTURA it also prints what the journal, VAT journal and
// transactions tables hold (rows, cell blocks, busiest columns) and the C
// library's heap at each step, to tell where the memory goes.
//
//     bench_listeclientifornitori [transactions ...]   (default 50000)
#include "benchavvio.h"
#include "benchmemoria.h"
#include "libroivaitaliabench.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"

#include <QCoreApplication>

#include <QFile>

#include <cstdio>

namespace {

template<class Creator>
void stampa(const char *nome, ContBase *conta, const DatiContribuente &dati)
{
    Creator creator(conta, dati);
    qint64 righe = 0;
    const double ms = benchBestOf(3, [&] {
        Report::DocumentNode d;
        Report::CssStyleSheet sheet;
        creator.CreaDocumento(&d, &sheet, QSizeF(841.89, 595.28), QMarginsF(18, 18, 18, 18));
        righe = creator.GetReport().listaRighe.count();
    });
    std::printf("  %-28s %9.1f ms  %8lld rows of the suppliers' list\n", nome, ms, static_cast<long long>(righe));
}

void misura(qint64 transactions)
{
    const std::unique_ptr<ZelCartella> doc = libroIva(transactions);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    const DatiContribuente dati;
    // The process with the document alone, as opening it would leave it.
    const double documento = BenchMemoria::residente();
    if (qEnvironmentVariableIsSet("BENCH_STRUTTURA"))
        stampaHeap("with the document alone");
    std::printf("%lld transactions:\n", static_cast<long long>(transactions));

    // The file writer's gathering first, while the process has held no
    // more than the document: its CPU time and the high-water mark it
    // reaches from there (the Italian VAT journal, then both lists).
    ReportIvaItalia_Parametri parametri;
    parametri.limiteImportoConFattura = CDecimal(0);
    Spesometro lista(conta, dati, parametri);
    BenchMemoria::azzeraPicco();
    double cpu = BenchMemoria::secondiCpu();
    const double journalMs = benchBestOf(1, [&] { lista.GetElencoRegistrazioni().Calcola(); });
    const double journalCpuMs = (BenchMemoria::secondiCpu() - cpu) * 1000.0;
    const double conGiornale = BenchMemoria::residente();
    if (qEnvironmentVariableIsSet("BENCH_STRUTTURA")) {
        stampaHeap("with the VAT journal");
        if (const ZDTabDati *giornale = doc->GetTabDati(quint32(JournalBase::TAB_JOURNAL)))
            stampaStrutturaRighe("journal table", *giornale->GetRigaList());
        if (const ZDTabDati *iva = lista.GetElencoRegistrazioni().GetTabDati())
            stampaStrutturaRighe("Italian VAT journal table", *iva->GetRigaList());
        if (const ZDTabDati *mov = conta->GetTabMov())
            stampaStrutturaRighe("transactions table", *mov->GetRigaList());
    }
    qint64 clienti = 0, fornitori = 0;
    cpu = BenchMemoria::secondiCpu();
    lista.tipologia = QStringLiteral("C");
    lista.AggiornaDati();
    clienti = lista.listaRighe.count();
    if (qEnvironmentVariableIsSet("BENCH_STRUTTURA")) {
        stampaHeap("after the customers' list");
        std::printf("  resident after the customers' list %.0f MB, high-water mark %.0f MB\n",
                    BenchMemoria::residente(), BenchMemoria::livelloMassimo());
    }
    lista.tipologia = QStringLiteral("F");
    lista.AggiornaDati();
    fornitori = lista.listaRighe.count();
    const double cpuMs = (BenchMemoria::secondiCpu() - cpu) * 1000.0;
    const double picco = BenchMemoria::livelloMassimo();
    if (qEnvironmentVariableIsSet("BENCH_STRUTTURA"))
        stampaHeap("after both lists");
    std::printf("  %-28s %9.1f ms CPU  (VAT journal %.1f ms CPU, %.1f ms)  %lld + %lld rows, %d accounts with "
                "codes\n",
                "file writer's gathering", cpuMs, journalCpuMs, journalMs, static_cast<long long>(clienti),
                static_cast<long long>(fornitori), int(lista.datiFiscali.size()));
    std::printf("  resident: document alone %.0f MB, with its VAT journal %.0f MB, high-water mark of the "
                "gathering %.0f MB (x%.2f the document alone)\n",
                documento, conGiornale, picco, picco / documento);

    const double ms = benchBestOf(3, [&] {
        lista.tipologia = QStringLiteral("C");
        lista.AggiornaDati();
        lista.tipologia = QStringLiteral("F");
        lista.AggiornaDati();
    });
    std::printf("  %-28s %9.1f ms\n", "file writer's gathering", ms);
    stampa<Spesometro_Creator>("communication list print", conta, dati);
    stampa<ClientiFornitoriItalia_Totali_Creator>("totals print", conta, dati);
    stampa<ClientiFornitoriItalia_Dettaglio_Creator>("VAT-rate summary print", conta, dati);
    std::printf("  peak memory %.0f MB\n", BenchMemoria::picco());
}

} // namespace

int main(int argc, char *argv[])
{
    return BenchAvvio::MisuraConTipi(argc, argv, 50000, misura);
}
