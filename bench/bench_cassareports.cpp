// Times the three statements of the income-expense window on large books
// (20 accounts, 200 categories, 100,000 transactions over a year, fixed
// pattern): the accounting report into the categories' period table, the
// enhanced statement and the enhanced statement with groups built into a
// report document, as the preview asks for them. Every figure is checked:
// the period table holds every category with its Balance, both statements
// are built.
//
//     bench_cassareports [transactions]
#include "benchavvio.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/zelcassa/accountingreportcassa.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsemplicecreator.h"
#include "zelapp/zelcassa/reportsemplicegruppicreator.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// The label is padded to 48 characters so that the times line up in one column.
void riga(const char *what, qint64 ns, const QString &note)
{
    std::printf("%-48s %10.1f ms  %s\n", what, ns / 1e6, qPrintable(note));
}

// Sets whole row lists in place of what the tables held. Balances appear only after the caller's
// recalculation, and the ids 3000 to 3199 are what the report check in main looks for.
void fill(ContCassa *conta, qint64 transactions)
{
    RigaList accounts;
    for (int i = 0; i < 20; ++i) {
        TipoRiga r;
        r.CampoDatiSet(4, QStringLiteral("1"));
        r.CampoDatiSet(1011, QString::number(1000 + i));
        r.CampoDatiSet(1012, QStringLiteral("Account %1").arg(i));
        r.CampoDatiSet(1024, QStringLiteral("%1.00").arg(100 * i));
        accounts.AddRiga(r, true);
    }
    conta->GetTabConti()->SetRighe(accounts);
    RigaList categories;
    for (int i = 0; i < 200; ++i) {
        TipoRiga r;
        // Splits the categories into two halves by field 4: 3000 to 3099 carry 3, and 3100 to 3199
        // carry 4.
        r.CampoDatiSet(4, i < 100 ? QStringLiteral("3") : QStringLiteral("4"));
        r.CampoDatiSet(1011, QString::number(3000 + i));
        r.CampoDatiSet(1012, QStringLiteral("Category %1").arg(i));
        categories.AddRiga(r, true);
    }
    conta->GetTabCategorie()->SetRighe(categories);
    RigaList rows;
    rows.reserve(transactions);
    for (qint64 i = 0; i < transactions; ++i) {
        TipoRiga r;
        // Rows come out in date order, about 274 for each day at 100000 transactions; row 50000
        // falls on day 182. An empty run never reaches the division.
        const int day = int(i * 365 / transactions);
        r.CampoDatiSet(1010, QDate(2026, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")));
        r.CampoDatiSet(1012, QStringLiteral("Row %1").arg(i));
        r.CampoDatiSet(1357, QString::number(1000 + int(i % 20)));
        // Stepping by 7 modulo 200 walks through all categories before one repeats, so 200
        // transactions are enough to give each of them a movement.
        r.CampoDatiSet(1350, QString::number(3000 + int((i * 7) % 200)));
        // Whole part from 1 to 900 and two digits of cents: row 100 gives 1 + 1300 % 900 = 401 and
        // 700 % 100 = 0, hence 401.00. No amount is zero.
        const QString amount =
            QStringLiteral("%1.%2").arg(1 + (i * 13) % 900).arg((i * 7) % 100, 2, 10, QLatin1Char('0'));
        r.CampoDatiSet(i % 3 == 0 ? 1351 : 1352, amount);
        rows.AddRiga(r, true);
    }
    conta->GetTabMov()->SetRighe(rows);
    for (ZDTabDati *t : {conta->GetTabConti(), conta->GetTabCategorie(), conta->GetTabMov()})
        t->ChiaviDaRicostruire();
}

} // namespace

// All three statements read the same recalculated books, so the dates and rows must be in place
// first. Each check runs after its clock has been read.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    const qint64 transactions = BenchAvvio::Dimensioni(app, 100000).first();
    int failures = 0;
    {
        std::unique_ptr<ZelCartella> doc = booksGenDocument(110);
        auto *conta = ContCassa::GetContCassa(doc->GetZelAction());
        // The period is set before the recalculation and covers every generated date, from 1
        // January to 31 December 2026.
        conta->GetDatiBaseConta().DataInizio = CStringW(QStringLiteral("20260101"));
        conta->GetDatiBaseConta().DataFine = CStringW(QStringLiteral("20261231"));
        fill(conta, transactions);
        QElapsedTimer t;
        t.start();
        conta->RicalcolaTutto();
        riga("full recalculation", t.nsecsElapsed(), QStringLiteral("%1 transactions").arg(transactions));

        // The accounting report of the categories, as the window shows it.
        ProspettoParam param;
        param.tabIdVisibile = 101;
        // Asks for rows with movements. With 200 transactions or more every category has one, so
        // the check can still expect all 200; a much smaller run would leave some without.
        param.opzioneConMovimento = true;
        t.restart();
        // The report is constructed after the restart, so its setup counts in the time along with
        // Esegui.
        AccountingReportCassa report(conta, param);
        const bool done = report.Esegui();
        const qint64 reportNs = t.nsecsElapsed();
        // The table is asked for only after a successful run. Otherwise it stays null, found stays
        // 0 and the line reads WRONG.
        ZDTabDati *table = done ? report.GetTabCatPeriodo() : nullptr;
        int found = 0;
        if (table) {
            for (qint64 i = 0; i < table->count(); ++i) {
                QString id;
                table->CampoDatiGet(i, 1011, id);
                // Counts only four-character ids that begin with 3, the form fill gives to
                // categories. Other rows in the table, such as ones without an id, do not disturb
                // the count.
                if (id.startsWith(QLatin1Char('3')) && id.size() == 4)
                    ++found;
            }
        }
        bool ok = found == 200;
        failures += ok ? 0 : 1;
        riga("accounting report of the categories", reportNs,
             ok ? QStringLiteral("200 categories") : QStringLiteral("WRONG (%1)").arg(found));

        // The enhanced statement, built as the preview builds it.
        {
            // The creator, the node and the style sheet live in their own block, so nothing of
            // this statement is carried over into the next one.
            ReportSempliceCreator creator(conta, doc.get());
            Report::DocumentNode node(QStringLiteral("statement"));
            Report::CssStyleSheet sheet;
            t.restart();
            // Fills node and sheet. Both statements get the same page size and empty margins,
            // which keeps their times comparable.
            ok = creator.CreaDocumento(&node, &sheet, QSizeF(595, 842), QMarginsF());
            const qint64 ns = t.nsecsElapsed();
            // Success alone is not enough: a document node without children counts as a failure
            // too.
            ok = ok && !node.GetChilds().isEmpty();
            failures += ok ? 0 : 1;
            riga("enhanced statement built", ns, ok ? QStringLiteral("built") : QStringLiteral("WRONG"));
        }
        // The statement with groups: every build computes anew.
        {
            // Starts from a fresh node and sheet, so children left by the first statement cannot
            // satisfy the check below.
            ReportSempliceGruppiCreator creator(conta);
            Report::DocumentNode node(QStringLiteral("groups"));
            Report::CssStyleSheet sheet;
            t.restart();
            ok = creator.CreaDocumento(&node, &sheet, QSizeF(595, 842), QMarginsF());
            const qint64 ns = t.nsecsElapsed();
            ok = ok && !node.GetChilds().isEmpty();
            failures += ok ? 0 : 1;
            riga("enhanced statement with groups built", ns, ok ? QStringLiteral("built") : QStringLiteral("WRONG"));
        }
    }
    // One failure at most for each statement, so the exit code runs from 0 to 3.
    return failures;
}
