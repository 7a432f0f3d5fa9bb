// Times the account cards, the new-year carry-forward and the conversion
// into a cash book of large income-expense books (20 accounts, 200
// categories, 100,000 transactions over a year, fixed pattern): one card,
// the cards of every account and category in one run (as the archive makes
// them), the carry of the balances into Opening and Prior, and the
// conversion. Every figure is checked: each card ends on its Balance, the
// openings are the balances, the cash book keeps the category balances.
//
//     bench_cassacards [transactions]
#include "benchavvio.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// ns is a nanosecond count as QElapsedTimer gives it; dividing by 1e6 turns it into milliseconds,
// so 2500000 prints as 2.5.
void riga(const char *what, qint64 ns, const QString &note)
{
    std::printf("%-48s %10.1f ms  %s\n", what, ns / 1e6, qPrintable(note));
}

// Reads field 1025 as stored text. The callers compare these texts directly, so two amounts match
// only when they are written alike, decimals included.
QString balance(ZDTabDati *table, qint64 row)
{
    QString out;
    table->CampoDatiGet(row, 1025, out);
    return out;
}

// Replaces the rows of all three tables. Accounts get the ids 1000 to 1019 and categories 3000 to
// 3199, and the transactions refer to them by these ids, so the numbers here and below must stay
// in step. No balance is written: the caller has to recalculate before reading one.
void fill(ContCassa *conta, qint64 transactions)
{
    RigaList accounts;
    for (int i = 0; i < 20; ++i) {
        TipoRiga r;
        r.CampoDatiSet(1011, QString::number(1000 + i));
        r.CampoDatiSet(1012, QStringLiteral("Account %1").arg(i));
        // The opening grows with the row: account 0 starts at 0.00, account 5 at 500.00.
        r.CampoDatiSet(1024, QStringLiteral("%1.00").arg(100 * i));
        accounts.AddRiga(r, true);
    }
    conta->GetTabConti()->SetRighe(accounts);
    RigaList categories;
    for (int i = 0; i < 200; ++i) {
        TipoRiga r;
        r.CampoDatiSet(1011, QString::number(3000 + i));
        r.CampoDatiSet(1012, QStringLiteral("Category %1").arg(i));
        categories.AddRiga(r, true);
    }
    conta->GetTabCategorie()->SetRighe(categories);
    RigaList rows;
    rows.reserve(transactions);
    for (qint64 i = 0; i < transactions; ++i) {
        TipoRiga r;
        // Spreads the rows evenly over the days 0 to 364 in ascending order. With 100000 rows, the
        // last one gives 99999 * 365 / 100000 = 364, which is 31 December 2026. The product is
        // formed in 64 bits.
        const int day = int(i * 365 / transactions);
        r.CampoDatiSet(1010, QDate(2026, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")));
        r.CampoDatiSet(1012, QStringLiteral("Row %1").arg(i));
        r.CampoDatiSet(1357, QString::number(1000 + int(i % 20)));
        // 7 and 200 have no common factor, so each run of 200 consecutive rows touches every
        // category once: row 1 goes to 3007, row 2 to 3014.
        r.CampoDatiSet(1350, QString::number(3000 + int((i * 7) % 200)));
        // The cents are padded to two digits: row 15 gives 1 + 195 = 196 and 105 % 100 = 5, hence
        // 196.05.
        const QString amount = QStringLiteral("%1.%2").arg(1 + (i * 13) % 900).arg((i * 7) % 100, 2, 10, QLatin1Char('0'));
        // An amount goes into one of the two columns, never both: rows 0, 3, 6 and so on use 1351,
        // the others 1352.
        r.CampoDatiSet(i % 3 == 0 ? 1351 : 1352, amount);
        rows.AddRiga(r, true);
    }
    conta->GetTabMov()->SetRighe(rows);
    for (ZDTabDati *t : {conta->GetTabConti(), conta->GetTabCategorie(), conta->GetTabMov()})
        t->ChiaviDaRicostruire();
}

} // namespace

// The steps build on each other: the recalculation produces the balances that the cards and the
// conversion are checked against, and the carry-forward comes last because it rewrites the
// openings of these same books.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    const qint64 transactions = BenchAvvio::Dimensioni(app, 100000).first();
    int failures = 0;
    {
        // Lives in an inner block so that the document is destroyed before programma and app.
        // conta is only borrowed from it.
        std::unique_ptr<ZelCartella> doc = booksGenDocument(110);
        auto *conta = ContCassa::GetContCassa(doc->GetZelAction());
        fill(conta, transactions);
        QElapsedTimer t;
        t.start();
        conta->RicalcolaTutto();
        riga("full recalculation", t.nsecsElapsed(), QStringLiteral("%1 transactions").arg(transactions));

        SchedaConto_Parametri one;
        // Account 1005 is the sixth row that fill adds, hence row 5 in the check below.
        one.csContoAttuale = QStringLiteral("1005");
        t.restart();
        ZDTabDati *card = conta->SchedaContoCalcola(one);
        const qint64 oneNs = t.nsecsElapsed();
        // The tests run left to right, so the last row is read only when there is a card with more
        // than one row.
        bool ok = card && card->count() > 1
                  && card->GetRigaList()->at(card->count() - 1).CampoDatiGet(1353) == balance(conta->GetTabConti(), 5);
        failures += ok ? 0 : 1;
        riga("card of one account", oneNs, ok ? QStringLiteral("%1 rows, ends on Balance").arg(card->count()) : "WRONG");

        // Every card in one run, each checked against its Balance.
        t.restart();
        int checked = 0;
        // Opens the series that SchedaConto_FineSerie closes after the loop; the two calls belong
        // together around the whole run of cards.
        conta->SchedaConto_InizioSerie();
        for (ZDTabDati *table : {conta->GetTabConti(), conta->GetTabCategorie()}) {
            for (qint64 i = 0; i < table->count(); ++i) {
                SchedaConto_Parametri p;
                table->CampoDatiGet(i, 1011, p.csContoAttuale);
                ZDTabDati *c = conta->SchedaContoCalcola(p);
                if (c && c->GetRigaList()->at(c->count() - 1).CampoDatiGet(1353) == balance(table, i))
                    ++checked;
            }
        }
        conta->SchedaConto_FineSerie();
        // Unlike the single card above, this time includes the balance checks, since they run
        // inside the loop.
        const qint64 allNs = t.nsecsElapsed();
        // 220 is 20 accounts plus 200 categories. The series must also end without leaving a full
        // recalculation pending.
        ok = checked == 220 && !conta->GetDatiBaseConta().DeveRicalcolareTutto;
        failures += ok ? 0 : 1;
        riga("cards of all 220 accounts and categories", allNs,
             ok ? QStringLiteral("%1 end on Balance").arg(checked) : QStringLiteral("WRONG (%1)").arg(checked));

        // The conversion into a cash book keeps every category balance.
        ZelCartMgr mgr;
        // The global pointer refers to a local object, so it has to be cleared before this block
        // ends.
        ToolMgr::cartMgr = &mgr;
        t.restart();
        // The lambda builds the options while the clock is running, so their construction is part
        // of the measured time.
        ZelCartella *cash = conta->ConvertiNuova_CreaDaSemplice(
            [&] {
                OpzioniCreaCartella o(doc.get(), 0);
                o.appDes = CartellaAppDes(130, 100, 100);
                return o;
            }(),
            false);
        const qint64 convNs = t.nsecsElapsed();
        int same = 0;
        // A failed conversion leaves c null and same at 0, so it is reported as WRONG instead of
        // being dereferenced.
        if (auto *c = cash ? ContCassa::GetContCassa(cash->GetZelAction()) : nullptr) {
            // Rows are paired by position: the check needs the new book to keep the categories in
            // the same order as well as their balances.
            for (qint64 i = 0; i < 200; ++i)
                if (balance(c->GetTabCategorie(), i) == balance(conta->GetTabCategorie(), i))
                    ++same;
        }
        ok = same == 200;
        failures += ok ? 0 : 1;
        riga("into a cash book", convNs, ok ? QStringLiteral("200 category balances kept") : "WRONG");
        if (cash)
            mgr.RilasciaZelCartella(cash, false);
        ToolMgr::cartMgr = nullptr;

        // The carry-forward into the next year.
        QStringList before;
        // The balances are noted down before the carry, as they are what the openings must equal
        // afterwards.
        for (qint64 i = 0; i < 20; ++i)
            before << balance(conta->GetTabConti(), i);
        t.restart();
        conta->RiportaSaldiApertura(conta->GetTabCategorie(), false);
        conta->RiportaSaldiApertura(conta->GetTabConti(), true);
        const qint64 carryNs = t.nsecsElapsed();
        int carried = 0;
        for (qint64 i = 0; i < 20; ++i) {
            QString opening;
            // Field 1024 is the opening that fill wrote, so a match shows that the carry replaced
            // it.
            conta->GetTabConti()->CampoDatiGet(i, 1024, opening);
            if (opening == before.at(int(i)))
                ++carried;
        }
        ok = carried == 20;
        failures += ok ? 0 : 1;
        riga("balances carried into the new year", carryNs, ok ? QStringLiteral("20 openings") : "WRONG");
    }
    // The exit code is the number of failed checks: 0 when all is right, 4 at most.
    return failures;
}
