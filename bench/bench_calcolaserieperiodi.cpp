// Times the period-series calculator on generated double-entry books: the
// journal of one year (the transactions as actual lines, the same
// transactions again as budget lines, and the openings), then twelve
// monthly actual and twelve monthly budget series and the twelve monthly
// differences between them computed by Esegui, which also totals the
// groups and builds the views; then the row percentages, the totals and the
// views on their own, and a run with the balance check. Every
// account's December end balance is checked against the closing balance the
// generator knows.
//
//     bench_calcolaserieperiodi [transactions] [accounts]
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "booksgen.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/journal/jtransactionscreasinglefile.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    using J = JournalBase;
    BooksGenOptions options;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    options.accounts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    options.years = 1;
    const BooksGen gen(options);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = ContDoppia::GetContDoppia(doc->GetZelAction());
    gen.fillDocument(cont);
    cont->RicalcolaTutto();

    CalcolaSeriePeriodi calc(cont);
    JournalTransactions &journal = calc.GetJournal();
    QElapsedTimer timer;
    timer.start();
    {
        JTransactionsCreaSingleFile builder(cont, journal, QStringLiteral("C"));
        RigaList &rows = *cont->GetTabMov()->GetRigaList();
        builder.FromTransaction(J::Accounting, J::Movement, rows);
        builder.FromTransaction(J::Budget, J::Movement, rows);
        journal.GetRighe().AddRighe(builder.GetRighe(), true);
    }
    for (const BooksGen::Account &a : gen.accounts()) {
        if (!a.opening)
            continue;
        TipoRiga line;
        line.CampoDatiSet(J::JCAccountID, a.id);
        line.CampoDatiSet(J::JCAmount, BooksGen::amountText(a.opening));
        line.CampoDatiSet(J::JCOperationType, QString::number(J::Opening));
        line.CampoDatiSet(J::JCFileOrigin, QStringLiteral("C"));
        journal.GetRighe().AddRiga(line, true);
    }
    journal.GetContiCopia() = *cont->GetTabConti()->GetRigaList();
    const qint64 lines = journal.GetRighe().count();
    std::printf("%lld transactions, %d accounts: journal of %lld lines built in %.1f ms\n",
                static_cast<long long>(options.transactions), gen.accounts().size(), static_cast<long long>(lines),
                timer.nsecsElapsed() / 1e6);

    for (int run = 0; run < 3; ++run) {
        calc.Clear();
        for (int origin = J::Accounting; origin <= J::Budget; ++origin) {
            for (int month = 1; month <= 12; ++month) {
                ParametriCalcoloSerie s;
                s.origineValori = origin;
                s.siglaFile = QStringLiteral("C");
                s.periodo.SetDateDaPeriodoNumero(QStringLiteral("%10101").arg(options.firstYear), 1, month);
                s.periodo.periodoSpecificato = true;
                calc.AggiungiSerie(s);
            }
        }
        // The year's actual against its budget, month by month.
        for (int month = 1; month <= 12; ++month) {
            ParametriCalcoloSerie d;
            d.tipoSerie = ParametriCalcoloSerie::SerieDifferenza;
            d.idSerieA = month;
            d.idSerieB = 12 + month;
            d.periodo = calc.GetSerie().value(month).periodo;
            calc.AggiungiSerie(d);
        }
        timer.restart();
        calc.Esegui();
        const qint64 ns = timer.nsecsElapsed();
        std::printf("  Esegui, 24 series + 12 differences %-7s %10.1f ms  %6.0f ns per line and value series\n",
                    run == 0 ? "first" : "repeat", ns / 1e6, double(ns) / double(qMax<qint64>(1, lines * 24)));
    }
    {
        // Every row in percent of the first account row.
        ZDTabDati *t = calc.GetTabContiPeriodo();
        RigaList *rows = t->GetRigaList();
        for (qint64 i = 0; i < rows->count(); ++i)
            rows->CampoDatiSet(i, 15002, QStringLiteral("1"));
        timer.restart();
        calc.EseguiPercentualiRiga();
        std::printf("  row percentages, 36 series, %lld rows %10.1f ms\n", static_cast<long long>(rows->count()),
                    timer.nsecsElapsed() / 1e6);
        timer.restart();
        calc.RicalcolaTotali();
        std::printf("  group totals again %24.1f ms\n", timer.nsecsElapsed() / 1e6);
        timer.restart();
        calc.CreaViste();
        std::printf("  views again %31.1f ms  (%d views, %d columns)\n", timer.nsecsElapsed() / 1e6,
                    t->GetVisteList().count(), t->GetVisteList().GetDefinizioneColonne().count());
    }
    {
        // With the balance check: forty check columns and four views more.
        calc.GetJournal().GetParam().controlloSaldi = true;
        JTransactionsSingleYearInfo current;
        current.siglaFile = QStringLiteral("C");
        calc.GetJournal().GetAnni().insert(current.siglaFile, current);
        timer.restart();
        calc.Esegui();
        std::printf("  Esegui with balance check %17.1f ms  (%d views)\n", timer.nsecsElapsed() / 1e6,
                    calc.GetTabContiPeriodo()->GetVisteList().count());
        calc.GetJournal().GetParam().controlloSaldi = false;
    }

    // December's end balance of every account is its closing balance, in
    // the actual and in the budget series.
    ZDTabDati *t = calc.GetTabContiPeriodo();
    int bad = 0;
    for (const BooksGen::Account &a : gen.accounts()) {
        long row = -1;
        if (calc.TrovaTabConti(a.id, row) != t) {
            ++bad;
            continue;
        }
        const QString want = a.closing ? BooksGen::amountText(a.closing) : QString();
        const QString actual = t->GetRigaList()->at(row).CampoDatiGet(calc.GetSerie().value(12).ncdIniziale + 3);
        if (actual != want)
            ++bad;
        // The budget lines repeat the transactions without the openings,
        // so December's end difference is the opening.
        const QString opening = a.opening ? BooksGen::amountText(a.opening) : QString();
        if (t->GetRigaList()->at(row).CampoDatiGet(calc.GetSerie().value(36).ncdIniziale) != opening)
            ++bad;
    }
    std::printf("  December balances and differences: %s (%d mismatches), %d messages\n", bad ? "WRONG" : "exact", bad,
                msgMgr.GetCount());
    return bad ? 1 : 0;
}
