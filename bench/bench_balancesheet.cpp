// Times the balance sheet by class on generated double-entry books: about
// 60 accounts of BClass 1 to 4 and 100,000 two-account transactions over
// one year from a fixed seed. It prints the time of the full recalculation
// and of the statement's computation (journal, period series, class totals,
// results, checks and percentages), first run and repeats, and the peak
// memory, the time of the journal build alone, and the time of printing the
// statement (Stampa) and of laying it out into a PDF. The class totals the
// statement shows are checked to the cent against the generator
// (liabilities and revenue with their sign turned), and so are both
// results; a mismatch makes the exit code non-zero.
//
// Then the statement per groups on the same books, the chart laid out by
// class under headings and sections: the computation (AggiornaDatiReport_Normale, a new
// statement each run, as each opening of the statement makes one),
// printing (Stampa) and the PDF; every group's end balance in the
// statement is checked to the cent against the recalculated accounts
// table, and the time is set against the balance sheet by class.
//
//     bench_balancesheet [transactions ...]     (default 100000)
#include "benchavvio.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/contcampo.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancio.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"
#include "base/document/zdtabdati.h"
#include "base/data/rigalist.h"
#include "system/cdecimal.h"
#include "zelapp/registratipiapplicazione.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QLocale>
#include <QStandardPaths>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

double bsPeakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString bsAmount(qint64 cents)
{
    return cents ? BooksGen::amountText(cents) : QString();
}

// The statement's figures against the generator; the number of mismatches
// (each printed).
int bsCheck(const BooksGen &gen, const ReportBilancio &report)
{
    int bad = 0;
    const int first = report.GetNcdPrimoCampo(report.IdSerieCorrente());
    if (first < 0) {
        std::printf("  MISMATCH: no period series\n");
        return 1;
    }
    auto compare = [&](const char *what, const QString &got, qint64 wantCents) {
        const QString want = bsAmount(wantCents);
        if (got != want) {
            std::printf("  MISMATCH %s: %s, expected %s\n", what, qPrintable(got), qPrintable(want));
            ++bad;
        }
    };
    // Assets and liabilities at their end balance, expenses and revenue at
    // the movement of the year; credit classes shown positive.
    const qint64 c1 = gen.classClosing(1);
    const qint64 c2 = -gen.classClosing(2);
    const qint64 c3 = gen.classClosing(3);
    const qint64 c4 = -gen.classClosing(4);
    compare("class 1", report.TotaleClasse(1).CampoDatiGet(first + ReportBilancio::GetNcdIncr(1)), c1);
    compare("class 2", report.TotaleClasse(2).CampoDatiGet(first + ReportBilancio::GetNcdIncr(2)), c2);
    compare("class 3", report.TotaleClasse(3).CampoDatiGet(first + ReportBilancio::GetNcdIncr(3)), c3);
    compare("class 4", report.TotaleClasse(4).CampoDatiGet(first + ReportBilancio::GetNcdIncr(4)), c4);
    compare("balance-sheet result", report.RisultatoBilancio().CampoDatiGet(first + 3), c1 - c2);
    compare("profit and loss result", report.RisultatoCE().CampoDatiGet(first + 4), c4 - c3);
    if (report.Errori()) {
        for (const TipoMessaggio &m : report.GetErrori())
            std::printf("  MISMATCH: message %s\n", qPrintable(m.id));
        ++bad;
    }
    return bad;
}

// The statement per groups on the same books.
int bsGruppi(ContDoppia *cont, qint64 transactions, double bestClasse, double stampaClasse, double pdfClasse)
{
    std::printf("statement per groups\n");
    QElapsedTimer timer;
    timer.start();
    // The generated chart has no profit groups, from which the automatic
    // Section column would start: the accounts are laid out here by class
    // under the headings and sections a user writes, the groups after them.
    {
        const RigaList &rows = *cont->GetTabConti()->GetRigaList();
        RigaList laid;
        auto code = [&laid](const char *section, const char *description) {
            TipoRiga r;
            r.CampoDatiSet(4, QString::fromLatin1(section));
            r.CampoDatiSet(1012, QString::fromLatin1(description));
            laid.AddRiga(r, true);
        };
        const char *const sections[4][2] = {{"1", "Assets"}, {"2", "Liabilities"}, {"3", "Expenses"}, {"4", "Revenue"}};
        for (int c = 1; c <= 4; ++c) {
            if (c == 1)
                code("*", "Balance Sheet");
            if (c == 3)
                code("*", "Profit and Loss Statement");
            code(sections[c - 1][0], sections[c - 1][1]);
            for (qint64 i = 0; i < rows.count(); ++i)
                if (rows.at(i).CampoDatiGet(1013) == QString::number(c))
                    laid.AddRiga(rows.at(i), false);
        }
        for (qint64 i = 0; i < rows.count(); ++i)
            if (!rows.at(i).CampoDatiGet(1010).isEmpty())
                laid.AddRiga(rows.at(i), false);
        cont->GetTabConti()->SetRighe(laid);
        cont->GetTabConti()->ChiaviDaRicostruire();
    }
    cont->RicalcolaTutto();
    std::printf("  chart laid out by class  %8.3f s\n", timer.nsecsElapsed() / 1e9);
    ReportBilancioPerGruppi_Parametri opzioni(cont, 15000);
    double best = 1e30;
    int bad = 0;
    std::unique_ptr<ReportSezioniDoppiaGruppi> report;
    for (int run = 0; run < 3; ++run) {
        report.reset(new ReportSezioniDoppiaGruppi(cont, opzioni, 15000));
        timer.restart();
        report->AggiornaDatiReport_Normale();
        const double s = timer.nsecsElapsed() / 1e9;
        best = qMin(best, s);
        // Every group's end balance against the recalculated accounts.
        ZDTabDati *t = report->GetTabDati();
        ZDTabDati *conti = cont->GetTabConti();
        int mismatches = 0;
        const QList<ColonnaReport> &cols = report->Serie().GetCalcolaSerie().ColonneBalance();
        const int ncd = cols.isEmpty() ? -1 : cols.last().ncd;
        if (!t || ncd < 0 || t->count() != conti->count()) {
            ++mismatches;
        } else {
            for (qint64 i = 0; i < t->count(); ++i) {
                const TipoRiga &r = t->GetRigaList()->at(i);
                if (r.CampoDatiGet(1010).isEmpty())
                    continue;
                const CDecimal a(r.CampoDatiGet(ncd));
                const CDecimal b(conti->GetRigaList()->at(i).CampoDatiGet(1025));
                if (!(a == b)) {
                    if (++mismatches < 5)
                        std::printf("  MISMATCH group %s: %s, accounts %s\n", qPrintable(r.CampoDatiGet(1010)),
                                    qPrintable(r.CampoDatiGet(ncd)),
                                    qPrintable(conti->GetRigaList()->at(i).CampoDatiGet(1025)));
                }
            }
        }
        bad += mismatches;
        std::printf("  AggiornaDatiReport %-7s %8.3f s  %6.0f ns per transaction  groups %s  %d messages\n",
                    run == 0 ? "first" : "repeat", s, s * 1e9 / double(qMax<qint64>(1, transactions)),
                    mismatches ? "WRONG" : "exact", int(report->GetErrori().size()));
    }
    for (const TipoMessaggio &m : report->GetErrori())
        std::printf("  message: %s (row %lld)\n", qPrintable(m.testo), static_cast<long long>(m.nrRiga));
    Report::DocumentNode node(QStringLiteral("Enhanced balance sheet"));
    Report::CssStyleSheet sheet;
    timer.restart();
    report->Stampa(node, sheet);
    const double stampa = timer.nsecsElapsed() / 1e9;
    std::printf("  Stampa                   %8.3f s  (%d nodes in the body)\n", stampa, int(node.GetChilds().size()));
    QTemporaryDir dir;
    timer.restart();
    const bool saved = Report::ReportExporterTool(node, sheet).ExportPdf(dir.filePath(QStringLiteral("g.pdf")));
    const double pdf = timer.nsecsElapsed() / 1e9;
    std::printf("  PDF export               %8.3f s  %s  peak %.0f MB\n", pdf, saved ? "saved" : "NOT SAVED",
                bsPeakMegabytes());
    if (!saved)
        ++bad;
    const double classe = bestClasse + stampaClasse + pdfClasse;
    const double gruppi = best + stampa + pdf;
    std::printf("  best computation + Stampa + PDF: by groups %.3f s, by class %.3f s, ratio %.2f\n", gruppi, classe,
                classe > 0 ? gruppi / classe : 0.0);
    return bad;
}

int bsRun(qint64 transactions)
{
    BooksGenOptions options;
    options.accounts = 60;
    options.transactions = transactions;
    options.firstYear = 2026;
    options.years = 1;
    const BooksGen gen(options);

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = ContDoppia::GetContDoppia(doc->GetZelAction());
    gen.fillDocument(cont);
    std::printf("%lld transactions, %d accounts, %d groups; loaded, peak %.0f MB\n",
                static_cast<long long>(transactions), gen.accounts().size(), gen.groups().size(),
                bsPeakMegabytes());

    QElapsedTimer timer;
    timer.start();
    cont->RicalcolaTutto();
    std::printf("  RicalcolaTutto          %8.3f s  peak %.0f MB\n", timer.nsecsElapsed() / 1e9, bsPeakMegabytes());

    ReportBilancioOpzioni opzioni(doc.get());
    ReportBilancio report(cont, opzioni);
    int bad = 0;
    double bestClasse = 1e30;
    double stampaClasse = 0;
    double pdfClasse = 0;
    // The first run, then repeats (the machine may be shared: the best
    // repeat is the one to compare).
    for (int run = 0; run < 3; ++run) {
        timer.restart();
        report.AggiornaDati();
        const qint64 ns = timer.nsecsElapsed();
        const int mismatches = bsCheck(gen, report);
        bad += mismatches;
        bestClasse = qMin(bestClasse, ns / 1e9);
        std::printf("  AggiornaDati %-7s    %8.3f s  %6.0f ns per transaction  totals %s  peak %.0f MB\n",
                    run == 0 ? "first" : "repeat", ns / 1e9, double(ns) / double(qMax<qint64>(1, transactions)),
                    mismatches ? "WRONG" : "exact", bsPeakMegabytes());
    }
    // The printing depends on the accounts only.
    {
        Report::DocumentNode node(QStringLiteral("Balance sheet"));
        Report::CssStyleSheet sheet;
        timer.restart();
        report.Stampa(&node, &sheet);
        stampaClasse = timer.nsecsElapsed() / 1e9;
        std::printf("  Stampa                   %8.3f s  (%d nodes in the body)\n", timer.nsecsElapsed() / 1e9,
                    int(node.GetChilds().size()));
        QTemporaryDir dir;
        timer.restart();
        const bool saved = Report::ReportExporterTool(node, sheet).ExportPdf(dir.filePath(QStringLiteral("b.pdf")));
        pdfClasse = timer.nsecsElapsed() / 1e9;
        std::printf("  PDF export               %8.3f s  %s  peak %.0f MB\n", timer.nsecsElapsed() / 1e9,
                    saved ? "saved" : "NOT SAVED", bsPeakMegabytes());
        if (!saved)
            ++bad;
    }
    // Where the time goes: the journal alone, built with the statement's
    // options.
    {
        CalcolaSeriePeriodi calcolo(cont);
        JournalTransactionsParam &param = calcolo.GetJournal().GetParam();
        param.addOpeningAmounts = true;
        param.addTransactions = true;
        param.addAccountInfo = true;
        param.includiAnnoPrecedente = true;
        timer.restart();
        JTransactionsCrea(cont, calcolo.GetJournal()).Start();
        std::printf("  of which the journal     %8.3f s  (%lld lines)\n", timer.nsecsElapsed() / 1e9,
                    static_cast<long long>(calcolo.GetJournal().GetRighe().count()));
    }
    bad += bsGruppi(cont, transactions, bestClasse, stampaClasse, pdfClasse);
    return bad;
}

} // namespace

int main(int argc, char **argv)
{
    // The PDF layout measures text with fonts: a GUI application, headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    ToolMgr::msgMgr = new MsgMgr;
    ToolMgr::msgMgr->SetTestMode(true);
    RegistraTipiApplicazione();

    int bad = 0;
    for (qint64 n : BenchAvvio::Dimensioni(app, 100000))
        bad += bsRun(n);
    delete ToolMgr::msgMgr;
    ToolMgr::msgMgr = nullptr;
    std::printf(bad ? "FAILED: %d mismatches\n" : "all figures exact\n", bad);
    return bad ? 1 : 0;
}
