// Times the accounting report by period on generated double-entry books of
// one year: twelve monthly series and their total, from building the
// journal to the titled accounts-by-period table (AccountingReport::
// Calcola), and the same books printed by `ledger bal --monthly` when it is
// installed. The two run in alternating pairs; the figure is the median of
// the ratios of each pair. Every account's total end balance is checked
// against the closing balance the generator knows, to the cent.
//
// Then the filtered report the archive writes (the double-entry report with
// accounts with movements kept, its rows marked and filtered), and the row
// filter alone on charts of growing size, to show that it grows linearly.
//
//     bench_accountingreport [transactions] [accounts] [pairs]
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "booksgen.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

class BenchReport : public AccountingReportDoppia
{
public:
    using AccountingReportDoppia::AccountingReportDoppia;
    bool Esegui() override { return Calcola(); }
};

double median(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BooksGenOptions options;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    options.accounts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int pairs = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 5;
    options.years = 1;
    options.firstYear = 2026;
    const BooksGen gen(options);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(cont);
    cont->GetDatiBaseConta().DataInizio = QStringLiteral("20260101");
    cont->GetDatiBaseConta().DataFine = QStringLiteral("20261231");
    cont->RicalcolaTutto();

    ProspettoParam param;
    param.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
    param.paramContiPeriodo.contiPeriodiNrMesi = 1;
    BenchReport report(cont, param);

    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    const bool withLedger = !ledger.isEmpty() && gen.writeLedger(journal);
    if (!withLedger)
        std::printf("`ledger` is not installed (or the journal could not be written): the report alone is timed\n");

    QVector<double> ours, theirs, ratios;
    bool ok = true;
    for (int i = 0; i < pairs; ++i) {
        QElapsedTimer timer;
        timer.start();
        ok = report.Esegui() && ok;
        ours << timer.nsecsElapsed() / 1e9;
        if (withLedger) {
            QProcess p;
            timer.restart();
            p.start(ledger, {QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("--monthly")});
            p.waitForFinished(-1);
            theirs << timer.nsecsElapsed() / 1e9;
            if (p.exitCode() != 0)
                std::printf("ledger exit code %d\n", p.exitCode());
            ratios << ours.last() / theirs.last();
        }
    }

    // The share of the journal build in one run: the same build alone.
    double journalSeconds = 0;
    {
        JournalTransactions journal(cont);
        journal.GetParam() = report.GetCalcolaSerie().GetJournal().GetParam();
        QElapsedTimer timer;
        timer.start();
        JTransactionsCrea(cont, journal).Start();
        journalSeconds = timer.nsecsElapsed() / 1e9;
    }

    // The total series (the last) ends the year: its end balance of every
    // account is the generator's closing balance.
    ZDTabDati *t = report.GetTabContiPeriodo();
    const QList<int> saldi = report.TestGetNcdColonneFineSaldo();
    int bad = ok && t && saldi.count() == 13 ? 0 : 1;
    if (t && !saldi.isEmpty()) {
        QHash<QString, qint64> riga;
        for (qint64 r = 0; r < t->count(); ++r)
            riga.insert(t->GetRigaList()->at(r).CampoDatiGet(1011), r);
        for (const BooksGen::Account &a : gen.accounts()) {
            const QString expected = a.closing ? BooksGen::amountText(a.closing) : QString();
            const qint64 r = riga.value(a.id, -1);
            if (r < 0 || t->GetRigaList()->at(r).CampoDatiGet(saldi.last()) != expected)
                ++bad;
        }
    }

    std::printf("%lld transactions, %d accounts, 12 monthly series + total (%d series)\n",
                static_cast<long long>(options.transactions), gen.accounts().size(), saldi.count());
    std::printf("  AccountingReport::Calcola  median %.3f s  (first %.3f s, %d runs)\n", median(ours),
                ours.isEmpty() ? 0.0 : ours.first(), ours.size());
    std::printf("    of which the journal build   %.3f s\n", journalSeconds);
    if (withLedger)
        std::printf("  ledger bal --monthly        median %.3f s\n  ratio report/ledger        median %.2f\n",
                    median(theirs), median(ratios));
    std::printf("  year-end balances: %s\n", bad ? "WRONG" : "exact to the cent");

    // The report as the archive makes it: twelve months and a total, the
    // accounts with movements kept, filtered.
    {
        ProspettoParam archivio = param;
        archivio.opzioneConMovimento = true;
        archivio.paramContiPeriodo.colonnaTotalePeriodi = true;
        QVector<double> filtered;
        for (int i = 0; i < pairs; ++i) {
            AccountingReportDoppia doppia(cont, archivio);
            QElapsedTimer timer;
            timer.start();
            if (!doppia.Esegui())
                ++bad;
            filtered << timer.nsecsElapsed() / 1e9;
        }
        std::printf("  AccountingReportDoppia::Esegui (archive's options)  median %.3f s\n", median(filtered));
        if (withLedger && !theirs.isEmpty())
            std::printf("  ratio filtered report/ledger bal --monthly  %.2f (target at most 0.5)\n",
                        median(filtered) / median(theirs));
    }

    // The row filter alone, on the period table repeated to larger charts:
    // the time per row stays flat when the filter is linear.
    if (ZDTabDati *periodi = report.GetTabContiPeriodo()) {
        const RigaList base = *periodi->GetRigaList();
        for (int factor : {10, 40, 160}) {
            RigaList grande;
            for (int k = 0; k < factor; ++k) {
                for (qint64 r = 0; r < base.count(); ++r) {
                    TipoRiga riga = base.at(r);
                    // Each copy its own accounts and groups.
                    for (qint32 ncd : {1010, 1011, 1014}) {
                        const QString v = riga.CampoDatiGet(ncd);
                        if (!v.isEmpty())
                            riga.CampoDatiSet(ncd, v + QLatin1Char('_') + QString::number(k));
                    }
                    grande.AddRiga(riga, true);
                }
            }
            periodi->SetRighe(grande);
            periodi->GetRigaList()->CampoDatiVuotaTutti(1019);
            // The report that made the table knows its series columns.
            report.ImpostaTieni(periodi, true, false, true, false, true);
            const qint64 righe = periodi->count();
            QElapsedTimer timer;
            timer.start();
            report.Filtra(periodi);
            const double s = timer.nsecsElapsed() / 1e9;
            std::printf("  Filtra on %7lld rows  %.3f s  (%.2f us per row)\n", static_cast<long long>(righe), s,
                        s * 1e6 / double(righe));
        }
    }
    ToolMgr::msgMgr = nullptr;
    return bad ? 1 : 0;
}
