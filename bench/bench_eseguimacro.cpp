// Times the cell commands of the transactions table on large double-entry
// books (100,000 transactions): description completion on the last row
// (every row compared), the next document number, the next date, and, in
// multi-currency books, the completion of 100,000 imported foreign rows and
// the exchange-rate profit and loss transactions over every account.
#include "benchavvio.h"
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Runs two separate scenarios, each in its own block with its own document, which is destroyed
// before ToolMgr::Stop. The first fills generated books and sends single-cell commands through
// esegui, all on the last transaction. The second sets up currencies, rates and accounts by hand,
// completes a list of foreign rows, then creates the exchange differences. Each step is timed and
// passed to report with a check of its result. A failed check prints WRONG but leaves the exit
// code at 0, so the output has to be read.
void report(const char *what, qint64 ns, bool ok)
{
    std::printf("%-44s %10.1f ms  %s\n", what, ns / 1e6, ok ? "ok" : "WRONG");
}

// The commands timed here share type 1 and the transactions table; the column tells them apart.
// Text is what is typed in the cell, and is empty for the document number and the date.
bool esegui(ContBase *conta, qint64 row, qint32 column, const QString &text)
{
    StruEseguiMacro macro;
    macro.tipo = 1;
    macro.tabDati = ContBase::TAB_MOVIMENTI;
    macro.riga = row;
    macro.ncd = column;
    macro.testo = text;
    return conta->EseguiMacro(macro);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    {
        BooksGen books;
        std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        books.fillDocument(conta);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        const qint64 last = mov->count() - 1;
        std::printf("books: %lld transactions\n", static_cast<long long>(mov->count()));
        // The first row's description supplies the prefix to complete, so at least one row is
        // known to match it.
        const QString wanted = mov->GetRigaList()->at(0).CampoDatiGet(1012);

        // Emptied before the timer starts, so that text found in the cell afterwards must come
        // from the completion.
        mov->GetRigaList()->CampoDatiSet(last, 1012, QString());
        QElapsedTimer t;
        t.start();
        bool ok = esegui(conta, last, 1012, wanted.left(3));
        report("description completion, last row", t.nsecsElapsed(),
               ok && !mov->GetRigaList()->at(last).CampoDatiGet(1012).isEmpty());

        t.restart();
        ok = esegui(conta, last, 1011, QString());
        report("next document number", t.nsecsElapsed(),
               ok && !mov->GetRigaList()->at(last).CampoDatiGet(1011).isEmpty());

        t.restart();
        ok = esegui(conta, last, 1010, QString());
        report("next date", t.nsecsElapsed(), ok);
    }
    {
        OpzioniCreaCartella o(CartellaAppDes(100, 120, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.decimaliImporto = 2;
        o.decimaliImportoValuta = 2;
        std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
        // The action is attached before CreateAllDataUnits, and the tables fetched below have to
        // exist by then.
        doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
        doc->CreateAllDataUnits();
        auto *cont = ContDoppia::GetContDoppia(doc->GetZelAction());
        cont->VerifyLettoTuttoDaFile();
        // A reference, so the assignments below change the settings held by cont, not a copy. They
        // come before the completion and the exchange differences that are timed.
        DatiBaseConta &d = cont->GetDatiBaseConta();
        d.DivisaBase = QStringLiteral("CHF");
        d.ContoPerditeDiCambio = QStringLiteral("LOSS");
        d.ContoUtiliDiCambio = QStringLiteral("PROFIT");
        // Rates of 12 months for EUR and USD; 500 accounts, half in EUR.
        RigaList rates;
        for (const char *currency : {"EUR", "USD"}) {
            TipoRiga undated;
            undated.CampoDatiSet(1010, QLatin1String(currency));
            undated.CampoDatiSet(1013, QStringLiteral("-1"));
            undated.CampoDatiSet(1014, QStringLiteral("1.10"));
            rates.AddRiga(undated, true);
            for (int m = 1; m <= 12; ++m) {
                // Starts from the undated row, so the currency and the -1 in 1013 carry over. The
                // rate runs from 1.01 for m = 1 to 1.12 for m = 12. With the undated row that
                // makes 13 rows per currency, 26 in all.
                TipoRiga r = undated;
                r.CampoDatiSet(1019, QStringLiteral("2026%101").arg(m, 2, 10, QLatin1Char('0')));
                r.CampoDatiSet(1014, QStringLiteral("1.%1").arg(m, 2, 10, QLatin1Char('0')));
                rates.AddRiga(r, true);
            }
        }
        doc->GetTabDati(ContBase::TAB_CAMBI)->SetRighe(rates);
        RigaList accounts;
        // Odd i gives a EUR account, even i a CHF one. For i = 37 the account is 1037, with 2 in
        // column 1013, EUR, 100.00 in 1052 and 117.00 in 1025.
        for (int i = 0; i < 500; ++i) {
            TipoRiga a;
            a.CampoDatiSet(1011, QString::number(1000 + i));
            a.CampoDatiSet(1012, QStringLiteral("Account %1").arg(i));
            a.CampoDatiSet(1013, QString::number(1 + i % 4));
            a.CampoDatiSet(1050, i % 2 ? QStringLiteral("EUR") : QStringLiteral("CHF"));
            a.CampoDatiSet(1052, QStringLiteral("100.00"));
            a.CampoDatiSet(1025, QStringLiteral("%1.00").arg(100 + i % 20));
            accounts.AddRiga(a, true);
        }
        doc->GetTabDati(ContBase::TAB_CONTI)->SetRighe(accounts);
        // Follows the replacement of the rows, because the transactions below refer to these
        // accounts by number.
        doc->GetTabDati(ContBase::TAB_CONTI)->ChiaviDaRicostruire();
        RigaList rows;
        for (int i = 0; i < 100000; ++i) {
            TipoRiga r;
            r.CampoDatiSet(1010, QStringLiteral("2026%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            // Steps through the odd numbers 1001 to 1499, which are the EUR accounts, while 1351
            // stays on 1000, a CHF account. The last row, i = 99999, has 99999 % 250 = 249 and so
            // uses account 1499.
            r.CampoDatiSet(1350, QString::number(1001 + 2 * (i % 250)));
            r.CampoDatiSet(1351, QStringLiteral("1000"));
            r.CampoDatiSet(1371, QStringLiteral("%1.50").arg(i % 1000));
            rows.AddRiga(r, true);
        }
        QElapsedTimer t;
        t.start();
        // Columns 1370 and 1352 were not set above, so the check on the last row passes only if
        // the completion filled them, with EUR matching account 1499.
        cont->CompletaRigaList(ContBase::TAB_MOVIMENTI, rows);
        const qint64 ns = t.nsecsElapsed();
        report("complete 100,000 foreign rows", ns,
               rows.at(99999).CampoDatiGet(1370) == QLatin1String("EUR")
                   && !rows.at(99999).CampoDatiGet(1352).isEmpty());

        // Counted just before the call, so the check needs at least one transaction to have been
        // added.
        const qint64 before = doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count();
        t.restart();
        cont->CreaRegistrazioni_DiffCambio(CStringW(QStringLiteral("20261231")));
        report("exchange differences over 500 accounts", t.nsecsElapsed(),
               doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count() > before);
    }
    ToolMgr::Stop();
    return 0;
}
