// Times the account cards dialog on a long chart and the card commands of
// the accounting window on large books: opening the dialog over a stored
// selection of half the chart (rebuilt list, marks restored, page filled)
// and accepting it; "Select all" on the page; one account's card from a
// cell; the journal by period. The books: 5,000 accounts and 100,000
// transactions (fixed seed). Prints the best of five runs.
//
//     bench_cardsdialog [accounts] [transactions]
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/cards/dlggiornaleperperiodo.h"
#include "ui/cards/dlgschedaconto.h"
#include "ui/cards/tabschedacontobase.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    RegistraTipiApplicazione();
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    BooksGenOptions options;
    options.accounts = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    options.transactions = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 100000;
    options.years = 1;
    BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    if (!conta)
        return 1;
    gen.fillDocument(conta);
    conta->RicalcolaTutto();
    std::printf("%d accounts, %lld transactions\n", options.accounts, static_cast<long long>(options.transactions));

    // Every other account of the chart stored as selected.
    SchedaConto_Parametri stored;
    {
        SchedaConto_Parametri all;
        all.listaConti.AddConti(doc->GetTabDati(ContBase::TAB_CONTI), ClasseListaConti::ParamAddConti());
        const ListaContCampo &entries = all.listaConti.GetLista();
        for (int i = 0; i < entries.size(); i += 2)
            stored.listaConti.AddConto(entries.at(i).CampoDatiGet(ClasseListaConti::NCD_ID));
    }
    int kept = 0;
    const double open = bestOf(5, [&] {
        SchedaConto_Parametri p = stored;
        DlgSchedaConto dialog(conta, p);
        dialog.accept();
        kept = p.listaConti.GetLista().size();
    });
    std::printf("cards dialog opened over %d selected and accepted: %.1f ms (%d kept)\n",
                int(stored.listaConti.GetLista().size()), open, kept);

    SchedaConto_Parametri p = stored;
    DlgSchedaConto dialog(conta, p);
    const double all = bestOf(5, [&] {
        dialog.tabConti->selectAllButton->click();
        dialog.tabConti->deselectAllButton->click();
    });
    std::printf("select all and deselect all: %.1f ms\n", all);

    // The window takes the document over.
    auto *window = new DoppiaBaseWindow(doc.release());
    const QString account = stored.listaConti.GetLista().at(1).CampoDatiGet(ClasseListaConti::NCD_ID);
    const double card = bestOf(5, [&] { window->SchedaVisualizza(ContBase::TAB_MOVIMENTI, 5, 1350, account); });
    std::printf("card of a cell (%s): %.1f ms\n", qPrintable(account), card);

    const double journal = bestOf(5, [&] {
        DatiSelezionaPeriodo periodo = conta->GetDatiBaseConta().Giornale;
        DlgGiornalePerPeriodo dlg(conta, periodo);
        dlg.accept();
        conta->GetDatiBaseConta().Giornale = dlg.getDatiPeriodo();
        conta->GiornaleCalcola(true);
    });
    std::printf("journal by period (dialog and table): %.1f ms\n", journal);
    std::fflush(stdout);
    delete window;
    return 0;
}
