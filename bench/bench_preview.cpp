// Times the print preview on a table printout of about 1,000 pages (54,000
// rows of 6 columns, A4 portrait): opening the window (building the report,
// the first and only layout, painting the pages into the page area), a page
// change, a zoom change, and the PDF export from the window's Export
// command (the save dialog answered at once). Prints each time, the number
// of layouts the window made (paging and zoom must make none) and the peak
// memory.
//
//     bench_preview [rows]
#include "base/app/toolmgrstart.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/tabdatiselection.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportouttools/reporttabdati.h"
#include "base/settings/impostazionibase.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/printing/reportqtout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

// On Linux ru_maxrss is in kilobytes, so 2,097,152 gives 2048 MB. It is a high-water mark for the
// whole process and never falls: the figure taken after opening already includes filling the
// table, and later ones can only equal or exceed it.
long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Adapts a table printout to the report interface the preview window takes, forwarding the layout
// and the title to the printout it holds. The column selection is made in the constructor, so the
// table needs its columns before this object is created.
class TablePrintout : public IReportCreator
{
public:
    explicit TablePrintout(ZDTabDati &table)
        : printout(table, TabDatiSelection(table.GetColonnaList()), QStringLiteral("Bench"), QString(), nullptr)
    {
    }
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override
    {
        return printout.CreaDocumento(document, styleSheet, pageSize, margins);
    }
    QString TitoloReport() override { return printout.TitoloReport(); }

    Report::ReportTabDati printout;
};

// Paints what the page area shows now.
void repaint(DlgPrintPreview2 &dlg)
{
    // A widget's repaint() paints at once, where update() would only queue the work and let it
    // slip past the clock. Without a view in the page area only the pending events are handled.
    if (auto *view = dlg.pageArea->findChild<QGraphicsView *>())
        view->viewport()->repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Text that is not a number converts to 0 and gives a table without rows.
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 54000;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    ToolMgr::impostazioniBase->previewWindow.clear();

    OpzioniCreaCartella options;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella doc(options);
    auto *table = new ZDTabDati(&doc, 100);
    table->SetHeader(QStringLiteral("Transactions"));
    table->SetSaveData(true);
    doc.AddZelDataUnit(table);
    const qint32 kinds[] = {TVC_Data, TVC_Testo, TVC_Testo, TVC_Testo, TVC_Importo, TVC_Importo};
    ColonnaList fields = table->GetColonnaList();
    for (int c = 0; c < 6; ++c) {
        // The ids run from 1000 to 1005 and are the keys under which the row loop below stores its
        // cells.
        TipoColonna column(QStringLiteral("Col%1").arg(c), 1000 + c, TipoDefCampo(kinds[c]), 100);
        column.defCampo.arrotonda.SetDecimals(2);
        fields.ColonnaInsertAt(column, -1);
    }
    table->VisteList().ColonnaListSet(fields);
    for (int i = 0; i < n; ++i) {
        TipoRiga row;
        // Row 13 gets month 1 + 13 % 12 = 2 and day 1 + 13 % 28 = 14, hence 20260214. Days stop at
        // 28, so the date exists in every month.
        row.CampoDatiSet(1000, QStringLiteral("2026%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        row.CampoDatiSet(1001, QStringLiteral("D%1").arg(i));
        row.CampoDatiSet(1002, QStringLiteral("Invoice %1 of customer %2").arg(i).arg(i % 97));
        row.CampoDatiSet(1003, QString::number(1000 + i % 50));
        row.CampoDatiSet(1004, QString::number(i % 1000) + QStringLiteral(".25"));
        // Row 1234 gets 234.25 here and, from 1234 % 333 = 235, 235.80 in the next column.
        row.CampoDatiSet(1005, QString::number(i % 333) + QStringLiteral(".80"));
        table->GetRigaList()->AddRiga(row, false);
    }

    TablePrintout creator(*table);
    QTemporaryDir dir;
    DlgPrintPreview2 dlg(&creator, nullptr);
    dlg.resize(1000, 760);
    dlg.setBaseDirForExport(dir.path());

    QElapsedTimer t;
    t.start();
    dlg.show();
    repaint(dlg);
    const qint64 open = t.elapsed();
    const int pages = dlg.pageArea->pageCount();
    // Baseline for the last check: paging and zooming must leave this count unchanged.
    const int layoutsAfterOpen = dlg.layoutCount();
    const long peakOpen = peakMb();

    t.restart();
    dlg.nextPageAction->trigger();
    repaint(dlg);
    const qint64 pageChange = t.elapsed();
    t.restart();
    dlg.lastPageAction->trigger();
    repaint(dlg);
    const qint64 lastPage = t.elapsed();

    t.restart();
    // The text has to match an entry of the box exactly, since findText returns -1 otherwise and
    // no zoom would be selected.
    dlg.zoomBox->setCurrentIndex(dlg.zoomBox->findText(QStringLiteral("150%")));
    repaint(dlg);
    const qint64 zoom = t.elapsed();
    t.restart();
    dlg.fitPageAction->trigger();
    repaint(dlg);
    const qint64 fit = t.elapsed();
    const int layoutsAfterViewing = dlg.layoutCount();

    // The save dialog answered as soon as it is up.
    QTimer answer;
    // The export command does not return while its modal dialog is open, so the answer must come
    // from a timer that the dialog's own event loop serves. It polls every millisecond until that
    // dialog is the active modal widget.
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        if (auto *save = qobject_cast<DlgSaveAndDisplay *>(QApplication::activeModalWidget())) {
            // Stopped before the click, so that events handled during the export cannot run this
            // answer a second time.
            answer.stop();
            save->fileNameEdit->setText(QStringLiteral("bench.pdf"));
            save->displayAfterSaveCheckBox->setChecked(false);
            save->buttonBox->button(QDialogButtonBox::Ok)->click();
        }
    });
    answer.start();
    t.restart();
    dlg.exportPdfAction->trigger();
    const qint64 pdf = t.elapsed();
    // A missing file has size 0, so a failed export shows as 0 KB, as does a file under 1024
    // bytes.
    const QFileInfo written(dir.filePath(QStringLiteral("bench.pdf")));

    std::printf("rows %d, pages %d\n", n, pages);
    std::printf("open (build, layout, paint)   %7lld ms, layouts %d, peak %ld MB\n", (long long)open,
                layoutsAfterOpen, peakOpen);
    std::printf("page change (next page)       %7lld ms\n", (long long)pageChange);
    std::printf("page change (last page)       %7lld ms\n", (long long)lastPage);
    std::printf("zoom change (150%%)            %7lld ms\n", (long long)zoom);
    std::printf("zoom change (fit page)        %7lld ms\n", (long long)fit);
    // The count was read before the export, so layouts made for the PDF do not affect this line.
    std::printf("layouts after paging and zoom %7d (no second layout: %s)\n", layoutsAfterViewing,
                layoutsAfterViewing == layoutsAfterOpen ? "yes" : "NO");
    std::printf("PDF export                    %7lld ms, %lld KB\n", (long long)pdf,
                (long long)(written.size() / 1024));
    std::printf("peak memory                   %7ld MB\n", peakMb());
    dlg.hide();
    ToolMgr::Stop();
    return 0;
}
