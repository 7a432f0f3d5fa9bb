// Times the tool of the Test menu that fills the missing amounts in
// currency of a multi-currency double-entry book: 100,000 transactions in
// basic currency (one in ten on an account kept in EUR) are filled, with
// their undo step and the recalculation, and the step is undone.
#include "benchavvio.h"

#include "base/app/toolmgrstart.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "devtools/testmenu.h"
#include "system/cdate.h"
#include "zelapp/accounting/contbase.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

// Builds the book in memory through the document manager, recalculates it, then times the fill and
// the undo separately and exits with 0 only if the checks on both pass. The two calls work on the
// same document in that order, since the undo takes back the step that the fill has just stored.
// The counts in between are read from the transactions table itself, outside both timings.
int main(int argc, char *argv[])
{
    // Qt picks the platform plugin while QApplication is constructed, so the variable has to be
    // set before; offscreen lets the run do without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAvvio::Programma programma;
    const qint64 count = 100000;
    int result = 1;
    {
        OpzioniCreaCartella options(CartellaAppDes(100, 120, 0));
        options.decimaliImporto = 2;
        options.decimaliImportoValuta = 2;
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
        RigaList accounts;
        for (int a = 0; a < 100; ++a) {
            TipoRiga row;
            row.CampoDatiSet(1011, QString::number(1000 + a));
            row.CampoDatiSet(1012, QStringLiteral("Account %1").arg(a));
            row.CampoDatiSet(1013, QString::number(1 + a % 4));
            if (a % 10 == 0)
                row.CampoDatiSet(1050, QStringLiteral("EUR"));
            accounts.AddRiga(row, true);
        }
        doc->GetTabDati(ContBase::TAB_CONTI)->SetRighe(accounts);
        TipoRiga rate;
        rate.CampoDatiSet(1011, QStringLiteral("EUR"));
        rate.CampoDatiSet(1013, QStringLiteral("1"));
        rate.CampoDatiSet(1014, QStringLiteral("0.95"));
        RigaList rates;
        rates.AddRiga(rate, true);
        doc->GetTabDati(ContBase::TAB_CAMBI)->SetRighe(rates);
        RigaList rows;
        for (qint64 i = 0; i < count; ++i) {
            TipoRiga row;
            row.CampoDatiSet(1010, CDate::AggiungiGiorni(QStringLiteral("20240101"), int(i % 365)));
            row.CampoDatiSet(1012, QStringLiteral("Transaction %1").arg(i));
            // 7i ends in 0 for every tenth i, which puts an EUR account in 1350 (i = 10 gives
            // 1070); 1351 meets one at i = 3, 13, 23 (3 gives 1040). The two accounts of a row
            // never coincide, as 7i and 13i + 1 differ by an odd number.
            row.CampoDatiSet(1350, QString::number(1000 + (i * 7) % 100));
            row.CampoDatiSet(1351, QString::number(1000 + (i * 13 + 1) % 100));
            row.CampoDatiSet(1352, QString::number((i * 7919) % 100003) + QStringLiteral(".25"));
            rows.AddRiga(row, true);
        }
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        mov->SetRighe(rows);
        // Brings the book up to date before the clock starts, so the fill is not charged for the
        // first calculation.
        conta->RicalcolaTutto();

        QElapsedTimer t;
        t.start();
        const bool done = TestMenu::RiempiImportiMonetaMancanti(doc);
        const qint64 fillNs = t.nsecsElapsed();
        qint64 withCurrency = 0, withAmount = 0;
        QString text;
        // Counted after the fill time is taken and before the undo, which is meant to empty the
        // fields again.
        for (qint64 i = 0; i < count; ++i) {
            mov->CampoDatiGet(i, 1370, text);
            withCurrency += !text.isEmpty();
            mov->CampoDatiGet(i, 1371, text);
            withAmount += !text.isEmpty();
        }
        t.restart();
        const bool undone = doc->GetStoriaUndo()->UndoOperazione();
        const qint64 undoNs = t.nsecsElapsed();
        mov->CampoDatiGet(0, 1371, text);
        std::printf("fill %lld transactions      %10.1f ms (%lld currencies, %lld amounts)\n",
                    static_cast<long long>(count), fillNs / 1e6, static_cast<long long>(withCurrency),
                    static_cast<long long>(withAmount));
        std::printf("undo the step              %10.1f ms (%s)\n", undoNs / 1e6,
                    undone && text.isEmpty() ? "restored" : "NOT RESTORED");
        result = done && undone && text.isEmpty() && withCurrency + withAmount == count ? 0 : 1;
        // doc is a raw pointer and has to be released through the manager before ToolMgr::Stop().
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    ToolMgr::Stop();
    return result;
}
