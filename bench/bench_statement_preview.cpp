// Times the two statements of the double-entry window on generated books
// (about 60 accounts, 100,000 two-account transactions over one year, the
// books of bench_balancesheet, the chart laid out by class under headings
// and sections): the balance sheet with groups built and laid out for the
// print preview, then five zoom changes (which must paint from the layout
// the preview has: no new build, no new layout); and the accounting report
// computed into its protected table from the window's command, then
// refreshed as the table tab's refresh button does. Prints each time, the
// number of layouts and builds, and the peak memory.
//
//     bench_statement_preview [transactions]     (default 100000)
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QLocale>
#include <QPrintPreviewWidget>
#include <QStandardPaths>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void repaint(DlgPrintPreview2 &dlg)
{
    if (auto *view = dlg.pageArea->findChild<QGraphicsView *>())
        view->viewport()->repaint();
    QApplication::processEvents();
}

// The creator of the statement that counts its builds.
class Creator : public DoppiaBaseStampa2JCCreatorDlg
{
public:
    using DoppiaBaseStampa2JCCreatorDlg::DoppiaBaseStampa2JCCreatorDlg;
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override
    {
        ++builds;
        return DoppiaBaseStampa2JCCreatorDlg::CreaDocumento(document, styleSheet, pageSize, margins);
    }
    int builds = 0;
};

// Headings and sections over the accounts by class, the groups after them.
void layOutByClass(ContDoppia *cont)
{
    const RigaList &rows = *cont->GetTabConti()->GetRigaList();
    RigaList laid;
    auto code = [&laid](const char *section, const char *description) {
        TipoRiga r;
        r.CampoDatiSet(4, QString::fromLatin1(section));
        r.CampoDatiSet(1012, QString::fromLatin1(description));
        laid.AddRiga(r, true);
    };
    const char *const sections[4][2] = {{"1", "Assets"}, {"2", "Liabilities"}, {"3", "Expenses"}, {"4", "Revenue"}};
    for (int c = 1; c <= 4; ++c) {
        if (c == 1)
            code("*", "Balance Sheet");
        if (c == 3)
            code("*", "Profit and Loss Statement");
        code(sections[c - 1][0], sections[c - 1][1]);
        for (qint64 i = 0; i < rows.count(); ++i)
            if (rows.at(i).CampoDatiGet(1013) == QString::number(c))
                laid.AddRiga(rows.at(i), false);
    }
    for (qint64 i = 0; i < rows.count(); ++i)
        if (!rows.at(i).CampoDatiGet(1010).isEmpty())
            laid.AddRiga(rows.at(i), false);
    cont->GetTabConti()->SetRighe(laid);
    cont->GetTabConti()->ChiaviDaRicostruire();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    ToolMgr::Start();
    ToolMgr::msgMgr->SetTestMode(true);
    ToolMgr::impostazioniBase->previewWindow.clear();
    RegistraTipiApplicazione();
    const qint64 transactions = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;

    BooksGenOptions options;
    options.accounts = 60;
    options.transactions = transactions;
    options.firstYear = 2026;
    options.years = 1;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = ContDoppia::GetContDoppia(doc->GetZelAction());
    gen.fillDocument(cont);
    // The window's statements need the accounting period.
    cont->GetDatiBaseConta().DataInizio = CStringW(QStringLiteral("20260101"));
    cont->GetDatiBaseConta().DataFine = CStringW(QStringLiteral("20261231"));
    layOutByClass(cont);
    QElapsedTimer t;
    t.start();
    cont->RicalcolaTutto();
    std::printf("%lld transactions; RicalcolaTutto %lld ms, peak %ld MB\n", static_cast<long long>(transactions),
                static_cast<long long>(t.elapsed()), peakMb());
    int bad = 0;

    // The balance sheet with groups in the print preview.
    {
        IPreferiti list = cont->BilReportSezioniDoppiaJC_Preferiti();
        Creator creator(cont);
        creator.SetParametri(list, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
        DlgPrintPreview2 dlg(&creator, &list, nullptr);
        dlg.resize(1000, 760);
        t.restart();
        dlg.show();
        repaint(dlg);
        const qint64 open = t.elapsed();
        const int layouts = dlg.layoutCount();
        const int builds = creator.builds;
        std::printf("groups statement: build + layout + paint %7lld ms, %d pages, builds %d, layouts %d, peak %ld MB\n",
                    static_cast<long long>(open), dlg.pageArea->pageCount(), builds, layouts, peakMb());
        const char *const zooms[] = {"150%", "50%", "200%", "75%", "100%"};
        qint64 worst = 0;
        for (const char *zoom : zooms) {
            const int index = dlg.zoomBox->findText(QString::fromLatin1(zoom));
            t.restart();
            dlg.zoomBox->setCurrentIndex(index < 0 ? 0 : index);
            repaint(dlg);
            const qint64 ms = t.elapsed();
            worst = qMax(worst, ms);
            std::printf("  zoom %-5s %7lld ms\n", zoom, static_cast<long long>(ms));
        }
        const bool noRebuild = creator.builds == builds && dlg.layoutCount() == layouts;
        std::printf("  worst zoom %lld ms = %.3f of the first layout; no new build or layout: %s\n",
                    static_cast<long long>(worst), open ? double(worst) / double(open) : 0.0,
                    noRebuild ? "yes" : "NO");
        if (!noRebuild)
            ++bad;
        dlg.hide();
    }

    // The accounting report from the window's command, then refreshed.
    {
        ProspettoParam param;
        param.apriDialogoImpostazioni = false;
        IPreferiti list = cont->Resoconto_Preferiti();
        list.SetParametriPreferito(QStringLiteral("Bench"), param);
        list.Salva(false);
        DoppiaBaseWindow window(doc.get());
        t.restart();
        const bool shown = window.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Bench"));
        const qint64 first = t.elapsed();
        const ZDTabDati *table = doc->GetTabDati(151);
        std::printf("accounting report: computed and shown %7lld ms, %lld rows, peak %ld MB\n",
                    static_cast<long long>(first), table ? static_cast<long long>(table->count()) : -1LL, peakMb());
        t.restart();
        const bool refreshed = window.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Bench"),
                                                          ZelDataWindow::VisualizzaAggiorna);
        std::printf("  refreshed                          %7lld ms, peak %ld MB\n",
                    static_cast<long long>(t.elapsed()), peakMb());
        if (!shown || !refreshed || !table || !table->IsTabProtetta())
            ++bad;
    }
    // The window handed the document back to the document manager when it
    // closed, which deleted it.
    doc.release();
    ToolMgr::Stop();
    std::printf(bad ? "FAILED\n" : "done\n");
    return bad ? 1 : 0;
}
