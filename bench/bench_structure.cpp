// Times the structure commands of a table tab on a table of 100,000 rows and
// 8 columns: the columns set-up that deletes a column (its data cleared in
// every row, all rows kept for undo), its undo, the columns set-up that adds
// a column (views only), and the views set-up that adds a view. The dialogs
// are answered as soon as they are up; each figure is the best of three
// runs, from the command to its return.
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/tablecommands/dlglistacampi.h"
#include "ui/tablecommands/dlglistaviste.h"
#include "ui/tablecommands/dlgnuovocampo.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>

namespace {

// Waits for a dialog by re-arming a zero timer until a modal widget other than `except` is active,
// then calls `act` once. Arm it before the command that opens the dialog: that command blocks, and
// the dialog's own event loop runs the timer. The lambda copies its captures because this function
// has long returned by then.
void whenUp(const std::function<void(QWidget *)> &act, QWidget *except = nullptr)
{
    QTimer::singleShot(0, [act, except] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == except)
            whenUp(act, except);
        else
            act(w);
    });
}

// Needs a button box named "buttonBox" with an OK button. The click may close the dialog, so call
// it as the last step.
void ok(QWidget *dialog)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    OpzioniCreaCartella options;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella doc(options);
    auto *table = new ZDTabDati(&doc, 100);
    table->SetSaveData(true);
    doc.AddZelDataUnit(table);
    const int columns = 8;
    ColonnaList fields = table->GetColonnaList();
    for (int c = 0; c < columns; ++c)
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Col%1").arg(c), 1000 + c, TipoDefCampo(TVC_Testo), 200), -1);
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
    // These copies are the starting state that each run puts back.
    const TipoVisteList views = table->GetVisteList();
    const RigaList original = *rows;

    auto *tab = new TabDatiView(table);
    tab->resize(1280, 800);
    tab->show();
    // Handles the events pending from the first show here, so that they are not charged to the
    // first timed command.
    QApplication::processEvents();
    QAction *columnsSetup = tab->action(QStringLiteral("actListaCampiModifica"));
    QAction *viewsSetup = tab->action(QStringLiteral("actListaVisteModifica"));

    qint64 bestDelete = LLONG_MAX;
    qint64 bestUndo = LLONG_MAX;
    qint64 bestAdd = LLONG_MAX;
    qint64 bestView = LLONG_MAX;
    QString check;
    for (int run = 0; run < 3; ++run) {
        // The previous run left an added column and an added view behind; without this reset each
        // run would measure a different table.
        table->SetVisteList(views);
        table->SetRighe(original);
        QApplication::processEvents();

        // Armed ahead of the timer and the trigger, this selects the third entry of the list,
        // deletes it and confirms.
        whenUp([](QWidget *w) {
            auto *d = static_cast<DlgListaCampi *>(w);
            d->fieldsList->setCurrentIndex(d->fieldsList->model()->index(2, 0));
            d->deleteFieldButton->click();
            ok(d);
        });
        QElapsedTimer t;
        t.start();
        // The figure includes building the dialog and answering it, as well as the change to the
        // table.
        columnsSetup->trigger();
        bestDelete = std::min(bestDelete, t.elapsed());

        t.restart();
        doc.GetStoriaUndo()->UndoOperazione();
        bestUndo = std::min(bestUndo, t.elapsed());
        // Read after the undo time is taken. With 100000 rows, a restored cell reads "Text 2 of
        // row 99999".
        rows->CampoDatiGet(n - 1, 1002, check);

        // Two dialogs are nested here. The inner answer is armed before the click that opens the
        // inner dialog, with `w` excepted because the outer dialog is still the active modal
        // widget until the inner one appears. Once the inner one closes, the click returns and the
        // outer one is confirmed.
        whenUp([](QWidget *w) {
            whenUp([](QWidget *inner) { ok(inner); }, w);
            static_cast<DlgListaCampi *>(w)->addFieldButton->click();
            ok(w);
        });
        t.restart();
        columnsSetup->trigger();
        bestAdd = std::min(bestAdd, t.elapsed());

        // Nested like the column case, but the new view is given both its names before its dialog
        // is confirmed.
        whenUp([](QWidget *w) {
            whenUp(
                [](QWidget *inner) {
                    static_cast<DlgNuovaVista *>(inner)->nameLineEdit->setText(QStringLiteral("Short"));
                    static_cast<DlgNuovaVista *>(inner)->xmlNameLineEdit->setText(QStringLiteral("Short"));
                    ok(inner);
                },
                w);
            static_cast<DlgListaViste *>(w)->addViewButton->click();
            ok(w);
        });
        t.restart();
        viewsSetup->trigger();
        bestView = std::min(bestView, t.elapsed());
    }
    // The tab works on a table of `doc`, so it goes first, while the document and the tool manager
    // still exist.
    delete tab;

    std::printf("rows %d\n", n);
    std::printf("columns set-up deleting a column: %lld ms\n", bestDelete);
    std::printf("undo of it: %lld ms (last row's cell back: \"%s\")\n", bestUndo, qPrintable(check));
    std::printf("columns set-up adding a column: %lld ms\n", bestAdd);
    // The count shows the state after the last run, whose added view is not taken back.
    std::printf("views set-up adding a view: %lld ms (views now %d)\n", bestView, table->GetVisteList().count());
    ToolMgr::Stop();
    return 0;
}
