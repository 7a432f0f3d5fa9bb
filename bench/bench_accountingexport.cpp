// Times the export of whole double-entry books from the accounting window:
// opening the four export dialogs and the VAT report dialog on the books
// (built, filled and accepted, without showing them), and the window's
// export of the default composition to XML, HTML and Excel, file written
// through the checked save file. The books: about 60 accounts and 100,000
// transactions (fixed seed). Prints the best of five openings and of three
// exports.
//
//     bench_accountingexport [transactions]
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/convertto_parametri.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accexports/contbaseeditori.h"
#include "ui/accexports/dlgcontbaseconvertto.h"
#include "ui/accexports/tabopzioniiva.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/archive/cb_archiviato.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    RegistraTipiApplicazione();
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    BooksGenOptions options;
    options.accounts = 60;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    options.years = 1;
    BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    if (!conta)
        return 1;
    gen.fillDocument(conta);
    QTemporaryDir dir;
    doc->SetNomeFile(dir.filePath(QStringLiteral("books.ac2")));
    // The VAT page is built for a VAT accounting.
    conta->GetDatiBaseConta().ConIva = true;

    std::printf("%lld transactions\n", static_cast<long long>(options.transactions));
    const struct {
        const char *name;
        int tipo;
    } dialogs[] = {{"Excel", 3}, {"Html", 1}, {"Pdf", 5}, {"Xml", 2}};
    for (const auto &d : dialogs) {
        const double ms = benchBestOf(5, [&] {
            CB_ArchiviaTo_parametri p(d.tipo, doc.get(), nullptr);
            std::unique_ptr<DlgTabBase> dialog;
            switch (d.tipo) {
            case 3: dialog.reset(new DlgConvertToExcel(conta, p)); break;
            case 1: dialog.reset(new DlgConvertToHtml(conta, p)); break;
            case 5: dialog.reset(new DlgConvertToPdf(conta, p, CovertToPdfEditor::FormatiPagina())); break;
            default: dialog.reset(new DlgConvertToXml(conta, p)); break;
            }
            dialog->accept();
        });
        std::printf("%s export dialog opened and accepted: %.1f ms\n", d.name, ms);
    }
    const double vat = benchBestOf(5, [&] {
        RiassuntoIva_Parametri p;
        DlgRiassuntoIva dialog(conta, p);
        dialog.accept();
    });
    std::printf("VAT report dialog opened and accepted: %.1f ms\n", vat);
    conta->GetDatiBaseConta().ConIva = false;
    ZelCartella *books = doc.get();

    // The window hands the books back to the document manager when it
    // closes, which deletes them.
    auto *window = new ContaBaseWindow(doc.release());
    const struct {
        const char *name;
        int tipo;
        const char *file;
    } exports[] = {{"XML", 2, "books.xml"}, {"HTML", 1, "books.html"}, {"Excel", 3, "books.xls"}};
    for (const auto &e : exports) {
        IPreferiti list = conta->Archivia_Preferiti(e.tipo);
        CB_ArchiviaTo_parametri p(e.tipo, books, nullptr);
        p.csFileName = QLatin1String(e.file);
        p.shellExecute = false;
        list.SetParametriPreferito(QStringLiteral("__default__"), p);
        list.Salva(false);
        bool ok = true;
        const double ms = benchBestOf(3, [&] { ok = window->EsportaFile(QStringLiteral("__default__"), e.tipo, 0) && ok; });
        std::printf("%s export from the window%s: %.0f ms, %.1f MB\n", e.name, ok ? "" : " (FAILED)", ms,
                    QFileInfo(dir.filePath(QLatin1String(e.file))).size() / 1e6);
    }
    std::fflush(stdout);
    delete window;
    return 0;
}
