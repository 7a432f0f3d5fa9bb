// Times the information pane of a cash book of 100,000 transactions (200
// categories with groups): the lines of a transaction cell and of a
// category cell, as each cursor move asks them. Also the slowest case of
// the checks behind the pane: books with a difference between accounts and
// categories whose only categorised transaction is the last one. Each
// figure is the median and the worst of 200 requests on rows spread over
// the table; every answer is checked.
//
//     bench_cellinfo [transactions]
#include "benchavvio.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/infomessages.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds books with a single account. When categorised is false, all transactions but the last
// lack a category, which is what sets the accounts and the categories apart.
void fill(ContCassa *conta, qint64 transactions, bool categorised)
{
    RigaList accounts;
    TipoRiga cash;
    // The account is marked by its system code. The transactions below name no account of their
    // own.
    cash.CampoDatiSet(2, QString::fromLatin1(ContCassa::SYSCOD_CONTOCASSA));
    cash.CampoDatiSet(1011, QStringLiteral("1000"));
    cash.CampoDatiSet(1012, QStringLiteral("Cash"));
    cash.CampoDatiSet(1024, QStringLiteral("1000.00"));
    accounts.AddRiga(cash, true);
    conta->GetTabConti()->SetRighe(accounts);
    RigaList categories;
    for (int i = 0; i < 200; ++i) {
        TipoRiga r;
        r.CampoDatiSet(1011, QString::number(3000 + i));
        r.CampoDatiSet(1012, QStringLiteral("Category %1").arg(i));
        // Twenty categories share a group: categories 0 to 19 belong to G0, and category 45 to G2.
        r.CampoDatiSet(1014, QStringLiteral("G%1").arg(i / 20));
        categories.AddRiga(r, true);
    }
    // The group rows are added after the categories, so rows 0 to 199 of the table are plain
    // categories. The category measurement in main relies on this.
    for (int g = 0; g < 10; ++g) {
        TipoRiga r;
        r.CampoDatiSet(1010, QStringLiteral("G%1").arg(g));
        r.CampoDatiSet(1012, QStringLiteral("Group %1").arg(g));
        categories.AddRiga(r, true);
    }
    conta->GetTabCategorie()->SetRighe(categories);
    RigaList rows;
    rows.reserve(transactions);
    for (qint64 i = 0; i < transactions; ++i) {
        TipoRiga r;
        const int day = int(i * 365 / transactions);
        r.CampoDatiSet(1010, QDate(2026, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")));
        r.CampoDatiSet(1012, QStringLiteral("Row %1").arg(i));
        // With 100000 transactions, the last row gives 99999 * 7 % 200 = 193, so category 3193 is
        // the only one used in the uncategorised books.
        if (categorised || i == transactions - 1)
            r.CampoDatiSet(1350, QString::number(3000 + int((i * 7) % 200)));
        const QString amount =
            QStringLiteral("%1.%2").arg(1 + (i * 13) % 900).arg((i * 7) % 100, 2, 10, QLatin1Char('0'));
        r.CampoDatiSet(i % 3 == 0 ? 1351 : 1352, amount);
        rows.AddRiga(r, true);
    }
    conta->GetTabMov()->SetRighe(rows);
    for (ZDTabDati *t : {conta->GetTabConti(), conta->GetTabCategorie(), conta->GetTabMov()})
        t->ChiaviDaRicostruire();
}

// Times are in milliseconds. ok starts true and can only be turned off, so one wrong answer marks
// the whole series.
struct Figure
{
    double median = 0;
    double worst = 0;
    bool ok = true;
};

// 200 requests on rows spread over the table; check tells whether an
// answer is right.
Figure misura(ContCassa *conta, qint32 table, qint64 rows, const std::function<bool(const InfoMessages &)> &check)
{
    std::vector<double> times;
    Figure f;
    for (int i = 0; i < 200; ++i) {
        // Reaches from the first row to the last: request 0 gives row 0 and request 199 gives rows
        // - 1. With 100000 rows the step is about 502; with 200 rows each one is asked exactly
        // once. rows must be at least 1.
        const qint64 row = (rows - 1) * i / 199;
        // A new object for each request, so that check sees the messages of this answer alone.
        InfoMessages info;
        QElapsedTimer t;
        t.start();
        conta->RecuperaInfo(info, table, row, 1350);
        // The clock is read before check runs, so the checking costs nothing in the figures.
        times.push_back(t.nsecsElapsed() / 1e6);
        f.ok = f.ok && check(info);
    }
    std::sort(times.begin(), times.end());
    // Needs the sorted order. For 200 times this is element 100, the upper of the two middle
    // values, and the last element is the worst.
    f.median = times[times.size() / 2];
    f.worst = times.back();
    return f;
}

// The label must match in full; a message that merely contains it does not count.
bool haEtichetta(const InfoMessages &info, const QString &label)
{
    for (const InfoMessage *m : info.GetMessages())
        if (m->label == label)
            return true;
    return false;
}

// Also an exact comparison, against the message text. Main uses it in both directions, to require
// a text and to require its absence.
bool haTesto(const InfoMessages &info, const QString &text)
{
    for (const InfoMessage *m : info.GetMessages())
        if (m->text == text)
            return true;
    return false;
}

void stampa(const char *what, const Figure &f)
{
    std::printf("%-58s median %7.3f ms  worst %7.3f ms  %s\n", what, f.median, f.worst, f.ok ? "ok" : "WRONG");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    const qint64 transactions = BenchAvvio::Dimensioni(app, 100000).first();
    int failures = 0;
    // Compared letter for letter with the message text, so it must follow any change in the
    // wording of that message.
    const QString difference = QStringLiteral("Difference between accounts and categories");
    // Each pass builds its own document, so the second one starts without data or results from the
    // first.
    for (bool categorised : {true, false}) {
        std::unique_ptr<ZelCartella> doc = booksGenDocument(130);
        auto *conta = ContCassa::GetContCassa(doc->GetZelAction());
        fill(conta, transactions, categorised);
        conta->RicalcolaTutto();
        // Read after the recalculation. It then serves as the expected answer for both kinds of
        // cell.
        const bool diff = !conta->GetDatiBaseConta().DifferenzaMovimenti.isEmpty();
        std::printf("%s (%lld transactions, difference %s)\n",
                    categorised ? "every transaction with a category" : "only the last one with a category",
                    static_cast<long long>(transactions), diff ? "shown" : "none");
        // The pane must name account 1000 and must show the difference exactly when the books have
        // one: showing it without need is as wrong as leaving it out.
        Figure mov = misura(conta, ContBase::TAB_MOVIMENTI, transactions, [&](const InfoMessages &info) {
            return haEtichetta(info, QStringLiteral("1000")) && haTesto(info, difference) == diff;
        });
        stampa("  transaction cell", mov);
        Figure cat = misura(conta, ContBase::TAB_CATEGORIE, 200, [&](const InfoMessages &info) {
            return haTesto(info, difference) == diff && !info.GetMessages().isEmpty();
        });
        stampa("  category cell", cat);
        // The last term checks the books themselves: categorised ones must show no difference and
        // the others must show one, so diff equal to categorised is a failure. A pass can add up
        // to 3.
        failures += (mov.ok ? 0 : 1) + (cat.ok ? 0 : 1) + (diff == categorised ? 1 : 0);
    }
    return failures;
}
