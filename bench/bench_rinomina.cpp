// Times the commands that walk every transaction of large double-entry
// books (500 accounts, 100,000 transactions): renaming an account in every
// table and undoing it, a rename that a protected last row refuses, the
// difference search, the due-date table and sorting by date with its undo.
#include "benchavvio.h"
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// How many transactions name the account on either side.
qint64 uses(ZDTabDati *mov, const QString &account)
{
    // Each side adds 0 or 1, so a transaction with the account in both fields counts as 2; the sum
    // is of postings rather than of rows.
    qint64 n = 0;
    const RigaList *rows = mov->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i)
        n += (rows->at(i).CampoDatiGet(1350) == account) + (rows->at(i).CampoDatiGet(1351) == account);
    return n;
}

void report(const char *what, qint64 ns, const QString &check)
{
    std::printf("%-34s %10.1f ms  %s\n", what, ns / 1e6, qPrintable(check));
}

} // namespace

// The steps share one document and each starts from the state the previous one left: the rename
// has to be undone before the second attempt, which looks for the old id again, and the due dates
// and the sort work on the rows with the changed last transaction. Each time is taken before the
// check that follows, so the walks in uses() are not counted.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    // Set inside the block and returned after it: the block ends first so that the document and
    // the generated books are destroyed before ToolMgr::Stop().
    int result = 0;
    {
        BooksGen books;
        std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        books.fillDocument(conta);
        ZDTabDati *accounts = doc->GetTabDati(ContBase::TAB_CONTI);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        const QString oldId = books.accounts().at(0).id;
        const QString newId = oldId + QStringLiteral("X");
        qint64 row = -1;
        // row receives the account's position and serves both renames, so the order of the
        // accounts table has to stay the same until the second.
        ContBase::TrovaPrimaRiga(accounts, 1011, oldId, row);
        const qint64 before = uses(mov, oldId);
        std::printf("books: %d accounts, %lld transactions; account %s in %lld postings\n",
                    int(books.accounts().size()), static_cast<long long>(mov->count()), qPrintable(oldId),
                    static_cast<long long>(before));

        QElapsedTimer t;
        t.start();
        const bool renamed = conta->Rinomina(ContBase::TAB_CONTI, row, 1011, newId);
        qint64 ns = t.nsecsElapsed();
        const bool renameOk = renamed && uses(mov, newId) == before && uses(mov, oldId) == 0;
        report("rename an account", ns, renameOk ? QStringLiteral("ok") : QStringLiteral("WRONG"));

        t.restart();
        const bool undone = doc->GetStoriaUndo()->UndoOperazione();
        ns = t.nsecsElapsed();
        const bool undoOk = undone && uses(mov, oldId) == before && uses(mov, newId) == 0;
        report("undo the rename", ns, undoOk ? QStringLiteral("ok") : QStringLiteral("WRONG"));

        // The protected row must name the account, or the rename would have no reason to touch it;
        // as the last row, it is met only after all the others in a walk from the top.
        TipoRiga last = mov->GetRigaList()->at(mov->count() - 1);
        last.protezione = 1;
        last.CampoDatiSet(1350, oldId);
        mov->GetRigaList()->RigaSet(mov->count() - 1, last);
        // Counted anew, because writing the account into the last row may have added a posting.
        const qint64 withLast = uses(mov, oldId);
        t.restart();
        const bool refused = !conta->Rinomina(ContBase::TAB_CONTI, row, 1011, newId);
        ns = t.nsecsElapsed();
        // The first rename was undone, so an undo count of 0 shows that the refused one stored no
        // step; the unchanged postings show that no transaction lost the old id.
        const bool refuseOk = refused && uses(mov, oldId) == withLast && doc->GetStoriaUndo()->UndoCount() == 0;
        report("rename refused by the last row", ns, refuseOk ? QStringLiteral("ok") : QStringLiteral("WRONG"));

        t.restart();
        const qint64 difference = conta->TrovaDifferenzaRegistrazioni();
        ns = t.nsecsElapsed();
        report("difference search", ns,
               difference == -1 ? QStringLiteral("balanced") : QStringLiteral("from row %1").arg(difference));

        // Every tenth transaction falls due, every other of those is paid.
        RigaList rows = *mov->GetRigaList();
        for (qint64 i = 0; i < rows.count(); i += 10) {
            TipoRiga r = rows.at(i);
            r.CampoDatiSet(1016, r.CampoDatiGet(1010));
            if (i % 20 == 0)
                r.CampoDatiSet(1017, r.CampoDatiGet(1010));
            rows.RigaSet(i, r);
        }
        mov->SetRighe(rows);
        t.restart();
        const bool dueDates = conta->VisualizzaScadenze();
        ns = t.nsecsElapsed();
        // A printed -1 means that the call failed; the number is for reading and does not affect
        // the exit code.
        const qint64 open = dueDates ? doc->GetTabDati(1000)->count() : -1;
        report("due dates", ns, QStringLiteral("%1 open").arg(open));

        // Reversed, the rows need the whole sort.
        RigaList reversed;
        for (qint64 i = rows.count() - 1; i >= 0; --i)
            reversed.AddRiga(rows.at(i), true);
        mov->SetRighe(reversed);
        t.restart();
        conta->OrdinaMovimentiPerData();
        ns = t.nsecsElapsed();
        bool sorted = true;
        // Dates are stored as yyyyMMdd, so comparing them as text gives their order in time. Equal
        // dates pass, and the loop ends at the first pair out of order.
        for (qint64 i = 1; i < mov->count() && sorted; ++i)
            sorted = mov->GetRigaList()->at(i - 1).CampoDatiGet(1010) <= mov->GetRigaList()->at(i).CampoDatiGet(1010);
        report("sort by date", ns, sorted ? QStringLiteral("ok") : QStringLiteral("WRONG"));
        t.restart();
        doc->GetStoriaUndo()->UndoOperazione();
        ns = t.nsecsElapsed();
        report("undo the sort", ns,
               mov->GetRigaList()->at(0).CampoDatiGet(1010) == reversed.at(0).CampoDatiGet(1010)
                   ? QStringLiteral("ok")
                   : QStringLiteral("WRONG"));
        result = renameOk && undoOk && refuseOk && difference == -1 && sorted ? 0 : 1;
    }
    ToolMgr::Stop();
    return result;
}
