// Times what the user waits for when a table command opens one of the
// export option, page set-up and rows text dialogs: building the dialog
// from its form, filling it from the record, and reading it back as OK
// does (without showing it). Prints the mean of 200 openings of each, the
// best of five runs.
#include "base/app/toolmgrstart.h"
#include "base/data/defstrutabstampa.h"
#include "base/document/cartellaappdes.h"
#include "base/document/convertto_parametri.h"
#include "base/document/defstrutdatiexport.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/exports/dlgconvertto.h"
#include "ui/exports/dlgdatitab.h"
#include "ui/tablecommands/dlgdeftabstampa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Measures each dialog through a table of labels and functions, where one call builds a dialog,
// accepts it and destroys it. main prepares a document and a paper size list shared by these
// functions, then passes each function to bestMeanMs and prints the result. The application object
// and ToolMgr are started before any dialog is built. kOpenings is both the loop count and the
// divisor of the mean, so changing it keeps the figures per opening.
const int kOpenings = 200;

// Times a whole run and divides, as one opening may be too short to time well: a run of 500 ms
// gives 2.5 ms per opening. Taking the smallest mean leaves out runs slowed by other load.
double bestMeanMs(const std::function<void()> &open)
{
    // Larger than any real time, so the first run replaces it.
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kOpenings; ++i)
            open();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6 / kOpenings);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, which picks its platform plugin when constructed. It replaces
    // any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    ZelCartella doc{OpzioniCreaCartella()};
    doc.SetNomeFile(QStringLiteral("/tmp/books/Books.qv3"));

    ListaContCampo sizes;
    for (const char *key : {"A4", "letter"}) {
        ContCampo entry;
        entry.CampoDatiSet(1, QString::fromLatin1(key));
        entry.CampoDatiSet(3, QString::fromLatin1(key));
        sizes.AddContCampo(entry);
    }

    // The functions capture by reference, so doc and sizes must live as long as they can be
    // called.
    const struct {
        const char *name;
        std::function<void()> open;
    } dialogs[] = {
        {"Excel export options", [&] {
             // A new record for each opening, so none starts from values read back by the one
             // before. The dialog's destruction falls within the timed call too.
             ConvertTo_Parametri r(ConvertTo_Parametri::Excel);
             DlgConvertToExcelBase d(&doc, r);
             d.SetTabIncludeBase(false);
             d.accept();
         }},
        {"Html export options", [&] {
             ConvertTo_Parametri r(ConvertTo_Parametri::Html);
             DlgConvertToHtmlBase d(&doc, r);
             d.SetTabIncludeBase(false);
             d.accept();
         }},
        {"Xml export options", [&] {
             ConvertTo_Parametri r(ConvertTo_Parametri::Xml);
             DlgConvertToXmlBase d(&doc, r, 0);
             d.SetTabIncludeBase(false);
             d.accept();
         }},
        {"Pdf export options", [&] {
             ConvertTo_Parametri r(ConvertTo_Parametri::Pdf);
             DlgConvertToPdfBase d(&doc, r, sizes);
             d.accept();
         }},
        {"Page set-up", [&] {
             // Default records are used here and for the rows dialogs, so these times are for
             // unchanged settings.
             DlgDefTabStampa d(DefStruTabStampa(), false, QStringLiteral("Base"));
             d.accept();
         }},
        {"Rows export", [&] {
             DlgDatiTabExport d(DefStrutDatiExport(), QStringLiteral("/tmp/books"));
             d.accept();
         }},
        {"Rows import", [&] {
             DlgDatiTabImport d(DefStrutDatiExport(), QStringLiteral("/tmp/books"));
             d.accept();
         }},
    };
    std::printf("dialog opened, filled and read back (mean of %d, best of 5 runs)\n", kOpenings);
    for (const auto &d : dialogs)
        std::printf("  %-22s %8.3f ms\n", d.name, bestMeanMs(d.open));
    ToolMgr::Stop();
    return 0;
}
