// Times the communication file to the Italian tax agency on generated
// double-entry VAT books (libroivaitaliabench.h: 500 parties with VAT
// numbers, every seventh in San Marino, sales and purchases at 22%).
// Prints the first GeneraFile into memory (the journal computed, both
// lists gathered, the D records, records A, B, E, Z) in CPU time with the
// high-water mark of resident memory it reaches, beside the resident
// memory of the process holding the document alone (made and
// recalculated); then, best of three, the same run, the file's size and
// records, the problems reported and the peak memory. With
// BENCH_SPESOMETRO_FILE=path the first run's file is also written to
// path.<transactions>, and the rows it leaves in the Italian VAT journal
// table (both lists) and in the journal table to .liste and .giornale
// beside it. With BENCH_STRUTTURA the first run is followed by what the
// tables and the last list hold and by the C library's heap.
//
//     bench_spesometro2012 [transactions ...]   (default 50000)
#include "benchavvio.h"
#include "benchmemoria.h"
#include "libroivaitaliabench.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>

#include <QFile>

#include <cstdio>

namespace {

void misura(qint64 transactions)
{
    const double prima = BenchMemoria::residente();
    const std::unique_ptr<ZelCartella> doc = libroIva(transactions);
    const double documento = BenchMemoria::residente() - prima;
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    DatiContribuente dati;
    dati.codiceFiscale = QStringLiteral("RSSMRA80A01F205X");
    dati.partitaIva = QStringLiteral("12345678901");
    dati.codiceAttivita = QStringLiteral("620100");
    dati.annoRiferimento = QStringLiteral("2026");
    dati.tipoFornitore = DatiContribuente::TIPOFORNITORE_PROPRIACOMUNICAZIONE;
    Spesometro2012_InvioTelematico writer(conta, dati);

    // The first run, while the process has held no more than the
    // document: its CPU time and the high-water mark of resident memory it
    // reaches from there, against the document alone (resident memory of
    // the process as opening it would leave it).
    const double residenteDocumento = BenchMemoria::residente();
    BenchMemoria::azzeraPicco();
    const double cpu = BenchMemoria::secondiCpu();
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QTextStream stream(&buffer);
        writer.GeneraFile(stream);
        stream.flush();
        // The file itself, for comparing two builds byte for byte.
        const QString copia = qEnvironmentVariable("BENCH_SPESOMETRO_FILE");
        if (!copia.isEmpty()) {
            QFile out(copia + QLatin1Char('.') + QString::number(transactions));
            if (!out.open(QIODevice::WriteOnly) || out.write(buffer.data()) != buffer.size())
                std::printf("  cannot write %s\n", qPrintable(out.fileName()));
            // The tables the run leaves, every row's cells in their compact
            // form: the lists' rows (the Italian VAT journal table shows them
            // after a run) and the journal table.
            const auto scriviTabella = [&](const char *suffisso, quint32 tipo) {
                const ZDTabDati *tabella = doc->GetTabDati(tipo);
                QFile righe(out.fileName() + QLatin1String(suffisso));
                if (!tabella || !righe.open(QIODevice::WriteOnly))
                    return;
                const RigaList &lista = *tabella->GetRigaList();
                for (qint64 i = 0; i < lista.count(); ++i)
                    righe.write(lista.at(i).Valori().toString().toUtf8() + '\n');
            };
            scriviTabella(".liste", quint32(ElencoRegistrazioniIvaItalia::TAB_GIORNALEITALIA));
            scriviTabella(".giornale", quint32(JournalBase::TAB_JOURNAL));
        }
    }
    const double cpuMs = (BenchMemoria::secondiCpu() - cpu) * 1000.0;
    const double picco = BenchMemoria::livelloMassimo();
    const double dopo = BenchMemoria::residente();
    if (qEnvironmentVariableIsSet("BENCH_STRUTTURA")) {
        stampaHeap("after the run");
        if (const ZDTabDati *giornale = doc->GetTabDati(quint32(JournalBase::TAB_JOURNAL)))
            stampaStrutturaRighe("journal table", *giornale->GetRigaList());
        if (const ZDTabDati *iva = doc->GetTabDati(quint32(ElencoRegistrazioniIvaItalia::TAB_GIORNALEITALIA)))
            stampaStrutturaRighe("Italian VAT journal table (both lists)", *iva->GetRigaList());
        stampaStrutturaRighe("last list", writer.GetSpesometro().listaRighe);
    }

    qint64 bytes = 0;
    // BENCH_UNA_VOLTA: the first run alone (under a heap profiler); the
    // timed runs and their figures are left out.
    const double ms = benchBestOf(qEnvironmentVariableIsSet("BENCH_UNA_VOLTA") ? 0 : 3, [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QTextStream stream(&buffer);
        writer.GeneraFile(stream);
        stream.flush();
        bytes = buffer.size();
    });
    std::printf("%lld transactions:\n", static_cast<long long>(transactions));
    std::printf("  %-28s %9.1f ms  %lld bytes, %d D records, %lld rows, %d messages\n", "GeneraFile", ms,
                static_cast<long long>(bytes), int(writer.GetContatoreRecordD()),
                static_cast<long long>(writer.GetRighe().count()), int(writer.GetErrori().size()));
    std::printf("  %-28s %9.1f ms CPU (first run)\n", "GeneraFile", cpuMs);
    std::printf("  resident: document alone %.0f MB (%.0f MB above the empty process), high-water mark of the "
                "first run %.0f MB (x%.2f the document alone), %.0f MB after it\n",
                residenteDocumento, documento, picco, picco / residenteDocumento, dopo);
    std::printf("  peak memory %.0f MB\n", BenchMemoria::picco());
}

} // namespace

int main(int argc, char *argv[])
{
    return BenchAvvio::MisuraConTipi(argc, argv, 50000, misura);
}
