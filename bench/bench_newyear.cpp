// Times the year end and the conversions of large double-entry books (500
// accounts, 100,000 transactions): the next year's file with the profit
// allocated, a later update of its openings, and the conversion into
// multi-currency books and back into plain books. Every figure is checked:
// each balance-sheet opening equals the account's known closing balance,
// the openings balance, and the converted books keep every balance.
#include "benchavvio.h"
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

void riga(const char *what, qint64 ns, const QString &note)
{
    std::printf("%-48s %10.1f ms  %s\n", what, ns / 1e6, qPrintable(note));
}

// Cents in the stored form ("-1234.56"; zero is empty).
QString testoCents(qint64 cents)
{
    if (cents == 0)
        return QString();
    // The sign is split off first because division and remainder of a negative number both carry
    // it: -5 cents becomes a = 5 and prints as "-0.05", and -123456 gives "-1234.56".
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Every balance-sheet account's opening is its known closing balance
// (equity also takes the allocation); the count of accounts checked.
int aperture(const BooksGen &books, ContDoppia *conta, const QString &equity, const CStringW &allocation)
{
    ZDTabDati *accounts = conta->GetTabConti();
    int checked = 0;
    for (const BooksGen::Account &a : books.accounts()) {
        // Accounts with a class above 2 get no opening check and are left out of the returned
        // count.
        if (a.bclass > 2)
            continue;
        qint64 row = -1;
        // An account missing from the new table returns -1, the same result as a wrong opening;
        // the callers accept only a count above zero.
        if (!ContBase::TrovaPrimaRiga(accounts, 1011, a.id, row))
            return -1;
        QString opening;
        accounts->CampoDatiGet(row, 1024, opening);
        // The expected opening is the generator's closing balance, not one read back from the
        // program. For the equity account the allocation is added: a closing of -5000.00 with an
        // allocation of -200.00 must open at -5200.00.
        CStringW expected(testoCents(a.closing));
        if (a.id == equity)
            expected.ImportoAddiziona(allocation, CArrotonda(2, 3));
        // Both sides pass through CStringW and are compared as text, so a different written form
        // of the same amount would count as a mismatch.
        if (CStringW(opening).toString() != expected.toString())
            return -1;
        ++checked;
    }
    return checked;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    int failures = 0;
    {
        const BooksGen books;
        std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
        auto *conta = ContDoppia::GetContDoppia(doc->GetZelAction());
        books.fillDocument(conta);
        conta->RicalcolaTutto();
        QString equity;
        // The first account of class 2 takes the whole allocation. It must be an account that
        // aperture() visits, or the allocated amount would go unchecked.
        for (const BooksGen::Account &a : books.accounts())
            if (a.bclass == 2) {
                equity = a.id;
                break;
            }

        CD_RiportaSaldi_Parametri param;
        CStringW total = conta->UtileDaBilancio();
        // The sign is inverted before the amount is used, so a result of 200.00 is allocated as
        // -200.00. The same total goes into the parameters and into aperture(), which keeps the
        // expected equity opening in step with what was requested.
        total.ImportoInvertiSegno();
        param.contoAssegnazione[0] = equity;
        param.importoAssegnazione[0] = total.toString();

        QElapsedTimer t;
        t.start();
        ContDoppia *next = conta->CreaNuovoAnno(param);
        const qint64 newYearNs = t.nsecsElapsed();
        // If no new file was made, checked becomes -1 and the condition below stops at its first
        // operand, before next is dereferenced.
        int checked = next ? aperture(books, next, equity, total) : -1;
        bool ok = checked > 0 && next->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty()
                  && next->GetTabMov()->count() == 1;
        failures += ok ? 0 : 1;
        riga("new year, profit allocated", newYearNs,
             ok ? QStringLiteral("%1 openings as known, balanced").arg(checked) : "WRONG");

        if (next) {
            t.restart();
            // The update runs on the file that already has its openings and the allocation.
            // Checking against the same total again shows that the openings are replaced: adding
            // the allocation a second time would make the equity account differ.
            next->AggiornaSaldiApertura(conta, param);
            const qint64 updateNs = t.nsecsElapsed();
            checked = aperture(books, next, equity, total);
            ok = checked > 0 && next->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty();
            failures += ok ? 0 : 1;
            riga("update of the openings", updateNs, ok ? QStringLiteral("%1 openings again").arg(checked) : "WRONG");
            ToolMgr::cartMgr->RilasciaZelCartella(next->GetZelCartella(), false);
        }

        OpzioniCreaCartella multi(doc.get(), 0);
        // The two conversions differ only in the middle number, 120 on the way out and 100 on the
        // way back.
        multi.appDes = CartellaAppDes(100, 120, 100);
        t.restart();
        ContDoppia *converted = conta->ConvertiNuova_InDoppia(multi, false);
        const qint64 multiNs = t.nsecsElapsed();
        // The conversion must keep the number of transactions as well as the balances; the null
        // test comes first because both other operands need the converted books.
        ok = converted && converted->GetTabMov()->count() == books.transactionCount()
             && ContBase::Verifica_SaldiContiUguali(conta, converted, true);
        failures += ok ? 0 : 1;
        riga("convert into multi-currency books", multiNs, ok ? "every balance kept" : "WRONG");

        if (converted) {
            OpzioniCreaCartella plain(converted->GetZelCartella(), 0);
            plain.appDes = CartellaAppDes(100, 100, 100);
            t.restart();
            ContDoppia *back = converted->ConvertiNuova_InDoppia(plain, false);
            const qint64 backNs = t.nsecsElapsed();
            // The books converted back are compared with the original conta, not with the
            // intermediate ones, so a loss in either direction shows up here.
            ok = back && ContBase::Verifica_SaldiContiUguali(conta, back, true);
            failures += ok ? 0 : 1;
            riga("convert back into plain books", backNs, ok ? "every balance kept" : "WRONG");
            if (back)
                ToolMgr::cartMgr->RilasciaZelCartella(back->GetZelCartella(), false);
            // The converted books are the source of the second conversion, so they are released
            // only after it has finished and its result has been checked.
            ToolMgr::cartMgr->RilasciaZelCartella(converted->GetZelCartella(), false);
        }
    }
    ToolMgr::Stop();
    return failures == 0 ? 0 : 1;
}
