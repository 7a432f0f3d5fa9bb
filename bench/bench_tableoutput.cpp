// Times the output commands of a table tab on a table of 100,000 rows and 8
// columns: the text export of all rows, the text import of that file back
// (one undo step) and its undo, the Excel export of all rows, the page set-up (one undo
// step holding the views) and the table printout built as a report
// document. The dialogs are answered as soon as they are up; each figure is
// the best of three runs, from the command to its return.
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/exports/dlgdatitab.h"
#include "ui/tablecommands/dlgdeftabstampa.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/tableview/tabreportcreator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>

namespace {

// Has to be called before the command that opens the dialog, because that command does not return
// until the dialog is closed. The timer then fires inside the dialog's own event loop; while no
// modal widget is active it queues itself again. The lambda keeps a copy of act, since the
// reference may be gone by then. Each call answers one dialog.
void whenUp(const std::function<void(QWidget *)> &act)
{
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            whenUp(act);
        else
            act(w);
    });
}

// Clicks the real button, so the dialog runs its own acceptance code. It relies on a button box
// named buttonBox that has an Ok button.
void ok(QWidget *dialog)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    QTemporaryDir dir;

    OpzioniCreaCartella options;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella doc(options);
    auto *table = new ZDTabDati(&doc, 100);
    table->SetSaveData(true);
    doc.AddZelDataUnit(table);
    const int columns = 8;
    ColonnaList fields = table->GetColonnaList();
    for (int c = 0; c < columns; ++c) {
        TipoColonna column(QStringLiteral("Col%1").arg(c), 1000 + c, TipoDefCampo(TVC_Testo), 200);
        column.nomeCampoXML = QStringLiteral("Col%1").arg(c);
        fields.ColonnaInsertAt(column, -1);
    }
    fields.nrVista = 1;
    fields.nomeVista = QStringLiteral("Base");
    fields.nomeVistaXML = QStringLiteral("Base");
    table->VisteList().ColonnaListSet(fields);
    table->VisteList().SetDefaultNrVista(1);
    RigaList *rows = table->GetRigaList();
    for (int i = 0; i < n; ++i) {
        TipoRiga row;
        for (int c = 0; c < columns; ++c)
            row.CampoDatiSet(1000 + c, QStringLiteral("Text %1 of row %2").arg(c).arg(i));
        rows->AddRiga(row, false);
    }
    // Taken before any command runs, so that each run can start again from the same n rows.
    const RigaList original = *rows;

    auto *tab = new TabDatiView(table);
    tab->resize(1280, 800);
    tab->show();
    QApplication::processEvents();
    const QString txt = dir.filePath(QStringLiteral("rows.txt"));
    const QString xls = dir.filePath(QStringLiteral("rows.xls"));

    // The best times start at the largest value, so the first run always replaces them.
    qint64 bestTxt = LLONG_MAX;
    qint64 bestImport = LLONG_MAX;
    qint64 bestUndo = LLONG_MAX;
    qint64 bestExcel = LLONG_MAX;
    qint64 bestSetup = LLONG_MAX;
    qint64 bestPrintout = LLONG_MAX;
    qint64 txtSize = 0;
    qint64 xlsSize = 0;
    qint64 imported = 0;
    for (int run = 0; run < 3; ++run) {
        // Restoring the rows and removing the files gives every run the same start, and the sizes
        // read later belong to files written in this run.
        table->SetRighe(original);
        QFile::remove(txt);
        QFile::remove(xls);
        QApplication::processEvents();

        whenUp([&txt](QWidget *w) {
            // The cast is unchecked: the first modal widget to appear must be the export dialog.
            // The same holds for the import and page set-up dialogs below.
            auto *d = static_cast<DlgDatiTabExport *>(w);
            d->fileNameLineEdit->setText(txt);
            d->displayFileCheckBox->setChecked(false);
            ok(d);
        });
        QElapsedTimer t;
        t.start();
        tab->RigheEsportaTxt();
        // The time includes opening, filling in and closing the dialog, in whole milliseconds.
        bestTxt = std::min(bestTxt, t.elapsed());
        txtSize = QFileInfo(txt).size();

        whenUp([&txt](QWidget *w) {
            auto *d = static_cast<DlgDatiTabImport *>(w);
            // Reads the file the export has just written, so the order of these two steps matters.
            d->fileNameLineEdit->setText(txt);
            d->columnHeadersCheckBox->setChecked(true);
            d->clipboardCheckBox->setChecked(false);
            ok(d);
        });
        t.restart();
        tab->RigheImporta();
        bestImport = std::min(bestImport, t.elapsed());
        // Counted before the undo takes the rows away again. A complete import of the exported
        // rows gives n.
        imported = table->count() - n;
        t.restart();
        // Undoes the import, so the Excel export below works on the original n rows and not on
        // twice as many.
        doc.GetStoriaUndo()->UndoOperazione();
        bestUndo = std::min(bestUndo, t.elapsed());

        whenUp([&xls](QWidget *w) {
            // Here the fields are found by object name, so no dialog class is needed; renaming
            // them in the form would make findChild return null.
            w->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"))->setText(xls);
            w->findChild<QCheckBox *>(QStringLiteral("displayFileCheckBox"))->setChecked(false);
            ok(w);
        });
        t.restart();
        tab->RigheEsportaExcel();
        bestExcel = std::min(bestExcel, t.elapsed());
        xlsSize = QFileInfo(xls).size();

        whenUp([](QWidget *w) {
            // Toggling, rather than setting a fixed value, gives each run a real change to record.
            static_cast<DlgDefTabStampa *>(w)->landscapeCheckBox->toggle();
            ok(w);
        });
        t.restart();
        tab->FormatoPaginaModifica();
        bestSetup = std::min(bestSetup, t.elapsed());

        t.restart();
        // No dialog here: the clock covers reading the printable selection, setting up the creator
        // and building the document. The document and style sheet are new in each run, and they
        // are destroyed after the time is taken.
        TabReportCreator creator(table, tab->GetTabDatiPrintableSelection());
        Report::DocumentNode document;
        Report::CssStyleSheet styleSheet;
        creator.CreaDocumento(&document, &styleSheet, QSizeF(595, 842), QMarginsF(20, 20, 20, 20));
        bestPrintout = std::min(bestPrintout, t.elapsed());
    }
    // The view works on the table, so it goes while the document and the tool manager are still
    // there.
    delete tab;

    std::printf("rows %d\n", n);
    std::printf("text export of all rows: %lld ms (%lld bytes)\n", bestTxt, txtSize);
    std::printf("text import of that file: %lld ms (%lld rows)\n", bestImport, imported);
    std::printf("undo of that import: %lld ms\n", bestUndo);
    std::printf("Excel export of all rows: %lld ms (%lld bytes)\n", bestExcel, xlsSize);
    std::printf("page set-up: %lld ms\n", bestSetup);
    std::printf("printout document: %lld ms\n", bestPrintout);
    ToolMgr::Stop();
    return 0;
}
