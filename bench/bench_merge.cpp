// Times the document operations on large double-entry books (500 accounts,
// 100,000 transactions): the file information with its digests, a copy of
// the books with everything kept, a copy for a new year (transactions and
// openings removed, recalculated), and a merge of a second such book into
// the first (200,000 transactions, then recalculated). Every figure is
// checked: the row counts and the balance digest of the copy.
#include "benchavvio.h"
#include "booksgen.h"

#include "base/common/domandautente.h"
#include "base/app/toolmgrstart.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/accounting/contbase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Scans the rows from the top and returns the value of the first one whose section and id both
// match. An absent entry gives an empty string instead of an error; the checks in main rely on
// this, since an empty value has neither the 32 characters of a digest nor the text of the row
// count.
QString valore(const RigaList &rows, const QString &section, const QString &id)
{
    for (qint64 i = 0; i < rows.count(); ++i)
        if (rows.at(i).CampoDatiGet(StructFaiStatistica::NcdSectionXml) == section
            && rows.at(i).CampoDatiGet(StructFaiStatistica::NcdIdXml) == id)
            return rows.at(i).CampoDatiGet(StructFaiStatistica::NcdValue);
    return QString();
}

// Takes nanoseconds as QElapsedTimer delivers them and divides by 1e6 for the output: 1,500,000 ns
// prints as 1.5 ms.
void riga(const char *what, qint64 ns, const QString &note)
{
    std::printf("%-44s %10.1f ms  %s\n", what, ns / 1e6, qPrintable(note));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    // Each failed check adds one and the run goes on, so the later figures are still printed; any
    // number of failures ends in exit code 1.
    int failures = 0;
    {
        // The inner block destroys the books and both documents before ToolMgr::Stop() runs below.
        const BooksGen books;
        std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
        std::unique_ptr<ZelCartella> other = booksGenDocument(100);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        books.fillDocument(conta);
        // The second document gets the same generated books as the first, which is why the merge
        // at the end must give exactly twice the transaction count.
        books.fillDocument(dynamic_cast<ContBase *>(other->GetZelAction()));
        conta->RicalcolaTutto();
        const qint64 count = books.transactionCount();

        QElapsedTimer t;
        t.start();
        StructFaiStatistica stat(doc.get());
        doc->FaiStatistica(stat);
        const qint64 infoNs = t.nsecsElapsed();
        // This digest is also the reference for the full copy further down, which must yield the
        // same text.
        const QString digest = valore(stat.righe, QStringLiteral("Accounts"), QStringLiteral("HashAccountsBalance"));
        const bool infoOk = digest.trimmed().size() == 32
                            && valore(stat.righe, QStringLiteral("Transactions"), QStringLiteral("CountRows"))
                                   == QString::number(count);
        failures += infoOk ? 0 : 1;
        riga("file information", infoNs, infoOk ? QStringLiteral("balance digest ") + digest : "WRONG");

        t.restart();
        ZelCartella *copy = doc->CreaCopiaFile(true, true, true);
        // The time is taken before the checks, so the second round of statistics on the copy does
        // not count as copying.
        const qint64 copyNs = t.nsecsElapsed();
        // A null copy stops at the first operand, and the digest is compared only when the row
        // count already agrees.
        bool copyOk = copy && copy->GetTabDati(103)->count() == count;
        if (copyOk) {
            StructFaiStatistica again(copy);
            copy->FaiStatistica(again);
            copyOk = valore(again.righe, QStringLiteral("Accounts"), QStringLiteral("HashAccountsBalance")) == digest;
        }
        failures += copyOk ? 0 : 1;
        riga("copy, everything kept", copyNs, copyOk ? QStringLiteral("same balance digest") : "WRONG");
        if (copy)
            ToolMgr::cartMgr->RilasciaZelCartella(copy, false);

        t.restart();
        ZelCartella *newYear = doc->CreaCopiaFile(false, false, true);
        const qint64 newYearNs = t.nsecsElapsed();
        // A cleared transactions table still holds one row, so success is a count of 1, not 0.
        const bool newYearOk = newYear && newYear->GetTabDati(103)->count() == 1;
        failures += newYearOk ? 0 : 1;
        riga("copy for a new year (cleared, recalculated)", newYearNs, newYearOk ? "1 empty transaction" : "WRONG");
        if (newYear)
            ToolMgr::cartMgr->RilasciaZelCartella(newYear, false);

        DomandaUtente::AccodaBottone(DomandaUtente::No);
        t.restart();
        // The merge changes doc itself, so it comes last: both copies above had to be taken while
        // doc still held only its own transactions.
        const bool merged = doc->ZelAppMerge(other.get(), true, true, 0, true);
        const qint64 mergeNs = t.nsecsElapsed();
        const bool mergeOk = merged && doc->GetTabDati(103)->count() == 2 * count;
        failures += mergeOk ? 0 : 1;
        riga("merge 100,000 more, with undo and recalculation", mergeNs,
             mergeOk ? QStringLiteral("%1 transactions").arg(2 * count) : "WRONG");
    }
    ToolMgr::Stop();
    return failures == 0 ? 0 : 1;
}
