// Times the file and accounting properties where their work grows with the
// books: the VAT page and the foreign-currency page list accounts of the
// chart, so they are built on a chart of 20,000 accounts (and 1,000
// transactions); the whole dialog is built, accepted and applied to the
// books as one undo step. Prints the best of five runs of each.
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "ui/accsettings/dlgcontbaseimpostazionibase.h"
#include "ui/zelapp/doppiaba/dlgdoppiabaseimpostazionibase.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    RegistraTipiApplicazione();
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    BooksGenOptions options;
    options.accounts = 20000;
    options.transactions = 1000;
    BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    if (!conta)
        return 1;
    gen.fillDocument(conta);

    int listed = 0;
    const double vat = benchBestOf(5, [&] {
        DatiBaseConta copy = conta->GetDatiBaseConta();
        TabContBaseIva page(copy, *conta);
        listed = page.vatAccountComboBox->count();
    });
    int profitLoss = 0;
    const double foreign = benchBestOf(5, [&] {
        DatiBaseConta copy = conta->GetDatiBaseConta();
        TabDoppiaBaseMulti page(copy, *conta);
        profitLoss = page.accountProfitComboBox->count();
    });
    int steps = 0;
    const double whole = benchBestOf(5, [&] {
        DatiBaseCartella datiBase = doc->GetDatiBase();
        DatiBaseConta datiConta = conta->GetDatiBaseConta();
        DlgDoppiaBaseImpostazioniBase dialog(datiBase, datiConta, *conta);
        dialog.accept();
        auto *step = new ContenitoreUndo(doc.get(), AppText(AppText::UNDO_MODIFICADATIBASE));
        conta->SetDatiBase(datiBase, datiConta, step);
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
        steps = doc->GetStoriaUndo()->UndoCount();
    });
    std::printf("VAT page, 20,000 accounts (%d entries): %.1f ms\n", listed, vat);
    std::printf("foreign-currency page (%d profit/loss entries): %.1f ms\n", profitLoss, foreign);
    std::printf("whole dialog of plain double-entry books built, accepted and applied (%d undo steps): %.1f ms\n", steps, whole);
    return 0;
}
