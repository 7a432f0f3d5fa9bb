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
//     bench_accountingreport --dump <folder>
//
// The second form writes, for books of every shape the report reads
// (openings, groups, a previous year's file beside, amounts of every
// shape), the computed period tables of the report by months, by quarters
// with a total, and of the archive's filtered report, each as text: their
// titles, columns and every field of every row, to compare the outputs of
// two builds of the program.
#include "benchavvio.h"
#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "booksgen.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <cstdio>
#include <memory>

namespace {

class BenchReport : public AccountingReportDoppia
{
public:
    using AccountingReportDoppia::AccountingReportDoppia;
    bool Esegui() override { return Calcola(); }
};

// The peak resident memory of this process so far, in MB (VmHWM).
double piccoMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// CPU time (user + system) and minor page faults of this process or of its
// finished children, so far.
struct Uso
{
    double cpu = 0;
    long faults = 0;
};
Uso uso(int who)
{
    struct rusage u;
    getrusage(who, &u);
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
            u.ru_minflt};
}

// One run of `ledger -f journal bal --monthly`, its output discarded.
struct CorsaLedger
{
    double secondi = 0;
    double cpu = 0;
    int exitCode = -1;
};

// Started with posix_spawn, which does not copy this process: a fork (as
// QProcess makes) marks every page of the books and of the report copy-on-
// write, and the report run after it then takes a fault on each page it
// writes, the reference counts of the rows it shares included: some 16,000
// faults per run at 100,000 transactions, which made every run after the
// first two to four times slower than the report is in a process that
// starts no other program.
CorsaLedger eseguiLedger(const QString &ledger, const QString &journal)
{
    CorsaLedger esito;
    const QByteArray programma = QFile::encodeName(ledger);
    const QByteArray file = QFile::encodeName(journal);
    char *argv[] = {const_cast<char *>(programma.constData()), const_cast<char *>("-f"),
                    const_cast<char *>(file.constData()), const_cast<char *>("bal"),
                    const_cast<char *>("--monthly"), nullptr};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = -1;
    const int errore = posix_spawn(&pid, argv[0], &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (errore != 0)
        return esito;
    int stato = 0;
    struct rusage u;
    if (wait4(pid, &stato, 0, &u) != pid)
        return esito;
    esito.secondi = timer.nsecsElapsed() / 1e9;
    esito.cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    esito.exitCode = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    return esito;
}

double median(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// A computed table as text: title, attributes, columns, then each row's
// fields in number order.
void scriviTabella(QTextStream &out, const QString &titolo, ZDTabDati *t)
{
    out << "== " << titolo << "\n";
    if (!t) {
        out << "(none)\n";
        return;
    }
    out << "name " << t->GetName() << "\nheader " << t->GetHeader() << "\n";
    for (int a = 1; a <= 17; ++a)
        out << "attribute " << a << ' ' << t->GetAttribute(a) << "\n";
    const ColonnaList &colonne = t->GetColonnaList();
    for (int c = 0; c < colonne.count(); ++c) {
        const TipoColonna &col = colonne.at(c);
        out << "column " << col.nrCampoDati << '|' << col.nomeCampo << '|' << col.nomeCampoXML << '|'
            << col.intestazione1 << '|' << col.intestazione2 << '|' << col.visibile << "\n";
    }
    const RigaList &righe = *t->GetRigaList();
    for (qint64 r = 0; r < righe.count(); ++r) {
        out << "row " << r;
        for (const ContCampo::FieldRef &f : righe.at(r).Valori().Fields())
            out << " [" << f.ncd << '=' << f.text.toString() << ']';
        out << "\n";
    }
}

// The report with every column of the catalogue (previous year, budget,
// differences, currency) when asked.
class ReportCompleto : public AccountingReportDoppia
{
public:
    ReportCompleto(ContBase *cont, const ProspettoParam &param, bool catalogo)
        : AccountingReportDoppia(cont, param)
    {
        if (catalogo)
            m_listaColonne = ListaColonneReport::CreaListaCompletaColonne(
                cont->GetDatiBaseConta().MultiDivisa, cont->GetZelCartella()->LangCurrent());
    }
    bool Esegui() override { return Calcola(); }
};

// The three reports of one book into the file.
bool scriviReport(ContBase *cont, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&f);
    out.setCodec("UTF-8");
    ProspettoParam mesi;
    mesi.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
    mesi.paramContiPeriodo.contiPeriodiNrMesi = 1;
    {
        ReportCompleto report(cont, mesi, false);
        out << "Calcola by months: " << report.Esegui() << "\n";
        scriviTabella(out, QStringLiteral("accounts"), report.GetTabContiPeriodo());
        scriviTabella(out, QStringLiteral("categories"), report.GetTabCatPeriodo());
    }
    {
        ProspettoParam trimestri = mesi;
        trimestri.paramContiPeriodo.contiPeriodiNrMesi = 3;
        trimestri.paramContiPeriodo.colonnaTotalePeriodi = true;
        ReportCompleto report(cont, trimestri, true);
        out << "Calcola by quarters with total, every column: " << report.Esegui() << "\n";
        scriviTabella(out, QStringLiteral("accounts"), report.GetTabContiPeriodo());
        scriviTabella(out, QStringLiteral("categories"), report.GetTabCatPeriodo());
    }
    {
        ProspettoParam archivio = mesi;
        archivio.opzioneConMovimento = true;
        archivio.paramContiPeriodo.colonnaTotalePeriodi = true;
        AccountingReportDoppia report(cont, archivio);
        out << "archive's filtered report: " << report.Esegui() << "\n";
        scriviTabella(out, QStringLiteral("accounts"), report.GetTabContiPeriodo());
        scriviTabella(out, QStringLiteral("categories"), report.GetTabCatPeriodo());
    }
    return out.status() == QTextStream::Ok && f.error() == QFile::NoError;
}

int dump(const QString &folder)
{
    QDir().mkpath(folder);
    int bad = 0;
    for (const bool varied : {false, true}) {
        BooksGenOptions options;
        options.transactions = 20000;
        options.accounts = 200;
        options.years = 1;
        options.firstYear = 2026;
        options.variedAmounts = varied;
        // The previous year: the same generator a year before, saved beside.
        BooksGenOptions prima = options;
        prima.firstYear = 2025;
        prima.seed = options.seed + 7;
        const QString precedente = QDir(folder).filePath(varied ? "previous-varied.ac2" : "previous.ac2");
        {
            std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
            auto *cont = dynamic_cast<ContBase *>(doc->GetZelAction());
            BooksGen(prima).fillDocument(cont);
            cont->GetDatiBaseConta().DataInizio = QStringLiteral("20250101");
            cont->GetDatiBaseConta().DataFine = QStringLiteral("20251231");
            cont->RicalcolaTutto();
            if (!doc->SalvaInFile(precedente, false, false))
                ++bad;
        }
        for (const bool conPrecedente : {false, true}) {
            std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
            auto *cont = dynamic_cast<ContBase *>(doc->GetZelAction());
            BooksGen(options).fillDocument(cont);
            cont->GetDatiBaseConta().DataInizio = QStringLiteral("20260101");
            cont->GetDatiBaseConta().DataFine = QStringLiteral("20261231");
            if (conPrecedente && !varied)
                cont->GetDatiBaseConta().NomeFileAnnoPrecedente = precedente;
            if (conPrecedente && varied) {
                // The previous year from the Prior column of every third
                // account.
                RigaList *conti = doc->GetTabDati(ContBase::TAB_CONTI)->GetRigaList();
                for (qint64 r = 0; r < conti->count(); r += 3) {
                    if (!conti->at(r).CampoDatiGet(1011).isEmpty())
                        conti->CampoDatiSet(r, 1037, QStringLiteral("%1.%2").arg(r * 37 - 900).arg(r % 100));
                }
            }
            cont->RicalcolaTutto();
            const QString nome = QStringLiteral("bench%1%2.txt")
                                     .arg(varied ? QStringLiteral("-varied") : QString())
                                     .arg(conPrecedente ? QStringLiteral("-previous") : QString());
            if (!scriviReport(cont, QDir(folder).filePath(nome)))
                ++bad;
        }
    }
    return bad;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--dump") {
        // The document manager opens the previous year's file.
        BenchAvvio::Programma programma;
        return dump(QString::fromLocal8Bit(argv[2]));
    }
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
    const double piccoLibri = piccoMb();

    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    const bool withLedger = !ledger.isEmpty() && gen.writeLedger(journal);
    if (!withLedger)
        std::printf("`ledger` is not installed (or the journal could not be written): the report alone is timed\n");

    QVector<double> ours, theirs, ratios;
    // The same as CPU time (user + system), which other work on the machine
    // disturbs less than the elapsed time; and our minor faults per run.
    QVector<double> oursCpu, theirsCpu, ratiosCpu;
    QVector<long> faults;
    bool ok = true;
    for (int i = 0; i < pairs; ++i) {
        QElapsedTimer timer;
        const Uso prima = uso(RUSAGE_SELF);
        timer.start();
        ok = report.Esegui() && ok;
        ours << timer.nsecsElapsed() / 1e9;
        const Uso dopo = uso(RUSAGE_SELF);
        oursCpu << dopo.cpu - prima.cpu;
        faults << dopo.faults - prima.faults;
        if (withLedger) {
            const CorsaLedger corsa = eseguiLedger(ledger, journal);
            theirs << corsa.secondi;
            theirsCpu << corsa.cpu;
            if (corsa.exitCode != 0)
                std::printf("ledger exit code %d\n", corsa.exitCode);
            ratios << ours.last() / theirs.last();
            if (theirsCpu.last() > 0)
                ratiosCpu << oursCpu.last() / theirsCpu.last();
        }
    }

    // The peak of the report's runs, before the bench's own journal below.
    const double piccoReport = piccoMb();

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
    std::printf("    every run:");
    for (double s : ours)
        std::printf(" %.3f", s);
    std::printf(" s\n");
    std::printf("    every run, CPU time:");
    for (double s : oursCpu)
        std::printf(" %.3f", s);
    std::printf(" s\n    every run, minor page faults:");
    for (long f : faults)
        std::printf(" %ld", f);
    std::printf("\n");
    std::printf("    of which the journal build   %.3f s\n", journalSeconds);
    if (withLedger)
        std::printf("  ledger bal --monthly        median %.3f s\n  ratio report/ledger        median of pairs %.2f"
                    " (goal at most 0.25)\n",
                    median(theirs), median(ratios));
    if (!ratiosCpu.isEmpty())
        std::printf("  CPU time: report median %.3f s, ledger median %.3f s, ratio median of pairs %.2f\n",
                    median(oursCpu), median(theirsCpu), median(ratiosCpu));
    std::printf("  year-end balances: %s\n", bad ? "WRONG" : "exact to the cent");
    std::printf("  peak memory: books alone %.0f MB, with the report %.0f MB (the report's share %.0f MB;"
                " goal: the whole at most half of ledger's)\n",
                piccoLibri, piccoReport, piccoReport - piccoLibri);
    if (withLedger) {
        struct rusage figli;
        getrusage(RUSAGE_CHILDREN, &figli);
        std::printf("  ledger bal --monthly peak memory %.0f MB\n", figli.ru_maxrss / 1024.0);
    }

    // The report as the archive makes it: twelve months and a total, the
    // accounts with movements kept, filtered.
    {
        ProspettoParam archivio = param;
        archivio.opzioneConMovimento = true;
        archivio.paramContiPeriodo.colonnaTotalePeriodi = true;
        QVector<double> filtered, filteredRatios;
        for (int i = 0; i < pairs; ++i) {
            AccountingReportDoppia doppia(cont, archivio);
            QElapsedTimer timer;
            timer.start();
            if (!doppia.Esegui())
                ++bad;
            filtered << timer.nsecsElapsed() / 1e9;
            if (withLedger) {
                const CorsaLedger corsa = eseguiLedger(ledger, journal);
                if (corsa.secondi > 0)
                    filteredRatios << filtered.last() / corsa.secondi;
            }
        }
        std::printf("  AccountingReportDoppia::Esegui (archive's options)  median %.3f s\n", median(filtered));
        if (withLedger)
            std::printf("  ratio filtered report/ledger bal --monthly  median of pairs %.2f (goal at most 0.25)\n",
                        median(filteredRatios));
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
