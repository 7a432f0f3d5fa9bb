// Times the Swiss VAT forms as the accounting window runs them: generated
// double-entry VAT books (booksgen, VAT books type) exported into memory
// by the report plug-in adapter with each form's own options, then the
// form built from those bytes, as the print preview asks after every
// accepted change of the form's settings. Prints the export and form times
// (best of three), the export size and the peak resident memory.
//
//     bench_vatforms [transactions]   (default 100000)
#include "benchmemoria.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/reportplugins/reportpluginadapter.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/plugins/resocontoivach2011.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

template <class Form>
bool misura(const char *method, ZelCartella *doc, Form &form)
{
    form.arrotonda = doc->GetArrotonda();
    ReportPluginAdapter adapter(doc, &form);
    bool exported = true;
    const double exportMs = benchBestOf(3, [&] { exported = adapter.AggiornaDati() && exported; });
    bool built = true;
    const double formMs = benchBestOf(3, [&] {
        Report::DocumentNode d;
        Report::CssStyleSheet sheet;
        built = adapter.CreaDocumento(&d, &sheet, QSizeF(595.28, 841.89), QMarginsF(18, 18, 18, 18)) && built;
    });
    std::printf("%-9s export %8.1f ms, form %8.1f ms, export plus form %8.1f ms, peak memory %.0f MB%s\n", method,
                exportMs, formMs, exportMs + formMs, BenchMemoria::picco(),
                exported && built ? "" : " (FAILED)");
    return exported && built;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();
    qint64 n = 100000;
    if (app.arguments().size() > 1)
        n = app.arguments().at(1).toLongLong();

    BooksGenOptions options;
    options.transactions = n;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100, 110);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(conta);
    conta->RicalcolaTutto();
    std::printf("%lld transactions\n", static_cast<long long>(n));

    ResocontoIvaCh2011 effettivo;
    ResocontoIvaChASaldo2011 saldo;
    saldo.Param().percentualeAliquota1 = 6.1;
    saldo.Param().percentualeAliquota2 = 2.8;
    const bool ok = misura("effective", doc.get(), effettivo) && misura("flat rate", doc.get(), saldo);
    return ok ? 0 : 1;
}
