// Times the income and expense statement on generated income-expense books:
// 100,000 transactions (fixed seed) over a year on 5 accounts and 40
// categories. Prints the times of the full recalculation, of the statement's
// computation (journal, series, rows, totals), of writing its report tree
// and of the PDF, checks that the estate increase equals the profit and
// that both equal the sums made here, to the cent, and prints the peak
// memory.
//
//     bench_incomestatement [transactions] [categories]
#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsemplice.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <random>

// Builds the books in memory, times four steps over them in one process and checks the statement's
// totals against a sum kept apart from the books. The tables of accounts and categories are filled
// first, then the transactions that refer to them by number, then the recalculation, the statement
// and its PDF run in that order. The exit code is 0 only if the computation, the report tree and
// the PDF succeed and the totals agree.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    const qint64 transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    // Text that is not a number gives 0, which is raised to 2 here; the count is a divisor below,
    // where each transaction draws its category, so it must not be 0.
    const int categories = argc > 2 ? qMax(2, QString::fromLocal8Bit(argv[2]).toInt()) : 40;

    OpzioniCreaCartella options{CartellaAppDes(QStringLiteral("110.100"))};
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    auto *conta = doc ? ContCassa::GetContCassa(doc->GetZelAction()) : nullptr;
    if (!conta) {
        std::printf("no income-expense books\n");
        return 1;
    }
    // The period must cover the dates generated below, which run through the whole of 2024.
    conta->GetDatiBaseConta().DataInizio = QStringLiteral("20240101");
    conta->GetDatiBaseConta().DataFine = QStringLiteral("20241231");

    RigaList accounts;
    for (int i = 0; i < 5; ++i) {
        TipoRiga row;
        row.CampoDatiSet(1011, QString::number(1000 + i * 10));
        row.CampoDatiSet(1012, QStringLiteral("Account %1").arg(i));
        row.CampoDatiSet(1024, QStringLiteral("1000.00"));
        accounts.AddRiga(row, true);
    }
    conta->GetTabConti()->SetRighe(accounts);
    RigaList cats;
    for (int i = 0; i < categories; ++i) {
        TipoRiga row;
        // Numbers go up in tens from 3000, so 40 categories end at 3390. The transactions build
        // their category with the same formula, and the two must change together.
        row.CampoDatiSet(1011, QString::number(3000 + i * 10));
        row.CampoDatiSet(1012, QStringLiteral("Category %1").arg(i));
        cats.AddRiga(row, true);
    }
    conta->GetTabCategorie()->SetRighe(cats);
    // The fixed seed gives the same books on every run for the same arguments. Each draw is a
    // statement of its own, so adding or moving one changes all the rows after it.
    std::mt19937 random(68);
    RigaList rows;
    rows.reserve(transactions);
    CDecimal net;
    for (qint64 i = 0; i < transactions; ++i) {
        TipoRiga row;
        // Multiplying before dividing spreads the rows in date order over the 366 days of the leap
        // year: with 100,000 rows the last one gets 99999 * 366 / 100000 = 365, which is 31
        // December.
        const int day = int(i * 366 / transactions);
        row.CampoDatiSet(1010, QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")));
        row.CampoDatiSet(1012, QStringLiteral("Transaction %1").arg(i));
        const int cents = int(random() % 100000) + 1;
        // The cents are padded to two digits, so 1205 becomes "12.05" and not "12.5".
        const QString amount = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        const bool income = random() % 3 == 0;
        row.CampoDatiSet(income ? 1351 : 1352, amount);
        // Expenses are subtracted, and as about two rows in three are expenses the net is normally
        // negative.
        net += income ? CDecimal(amount) : CDecimal(QStringLiteral("0")) - CDecimal(amount);
        row.CampoDatiSet(1357, QString::number(1000 + int(random() % 5) * 10));
        row.CampoDatiSet(1350, QString::number(3000 + int(random() % categories) * 10));
        rows.AddRiga(row, true);
    }
    conta->GetTabMov()->SetRighe(rows);

    QElapsedTimer timer;
    timer.start();
    conta->RicalcolaTutto();
    const qint64 recalc = timer.elapsed();

    ReportSempliceOpzioni opzioni(doc);
    ReportSemplice statement(conta, opzioni);
    timer.restart();
    const bool computed = statement.Calcola();
    const qint64 compute = timer.elapsed();
    Report::DocumentNode node(QStringLiteral("Statement"));
    Report::CssStyleSheet sheet;
    timer.restart();
    // The tree and the style sheet filled here are the input of the PDF export, so this step must
    // come before it. Its time includes a computation, so it overlaps the figure above.
    const bool printed = statement.Stampa(&node, &sheet);
    const qint64 stampa = timer.elapsed();
    QTemporaryDir dir;
    timer.restart();
    const bool pdf = Report::ReportExporterTool(node, sheet).ExportPdf(dir.filePath(QStringLiteral("s.pdf")));
    const qint64 pdfMs = timer.elapsed();

    // The amounts have whole cents, so rounding to two decimals loses nothing and the results can
    // be compared as text.
    const QString expected = net.GetAsQString(CArrotonda(2, ARROT_HALF_UP), false);
    const bool exact = statement.Utile().toString() == expected
                       && statement.AumentoPatrimonio().toString() == expected && statement.Differenza().isEmpty();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("transactions %lld, categories %d\n", static_cast<long long>(transactions), categories);
    std::printf("recalculation            %8.3f s\n", recalc / 1000.0);
    std::printf("statement computation    %8.3f s\n", compute / 1000.0);
    std::printf("Stampa (compute + tree)  %8.3f s\n", stampa / 1000.0);
    std::printf("PDF                      %8.3f s\n", pdfMs / 1000.0);
    std::printf("profit %s, estate increase %s, expected %s: %s\n", qPrintable(statement.Utile().toString()),
                qPrintable(statement.AumentoPatrimonio().toString()), qPrintable(expected),
                exact ? "exact" : "DIFFERENT");
    // On Linux ru_maxrss is in kilobytes. The peak covers the whole process, the generation of the
    // books included.
    std::printf("peak memory %ld MB\n", usage.ru_maxrss / 1024);
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    return computed && printed && pdf && exact ? 0 : 1;
}
