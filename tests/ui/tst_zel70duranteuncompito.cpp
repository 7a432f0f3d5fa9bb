// While a task works on the books in the real main window (a save, a
// recalculation), nothing changes them but the task: not a right click and
// the menu it would open, not a command left in the queue (Insert copied
// rows, Delete rows, Undo, Redo), not a drop, not a script of the
// JavaScripts menu. The books, and the file the save writes, stay as they
// were when the task began, and once it is over the keys the person types
// land in the cell the cursor shows.
#include "common/popupmostrati.h"
#include "common/finestraprincipale.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/testfiles.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/settings/impostazionibase.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/contcampo.h"
#include "system/csystem.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/filtertools.h"
#include "ui/filtri/imenufiltri.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/filterlibrary.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace zt_zel70duranteuncompito {

// What the books hold, as text: each row of each saved table, field by
// field.
QStringList contents(ZelCartella *d)
{
    QStringList out;
    for (int i = 0; i < d->GetZelDataUnitCount(); ++i) {
        auto *table = qobject_cast<ZDTabDati *>(d->GetZelDataUnitAt(i));
        if (!table || !table->IsSaveData())
            continue;
        for (qint64 r = 0; r < table->count(); ++r) {
            QStringList fields;
            for (const ContCampo::FieldRef &f : table->GetRigaList()->at(r).ccValori.Fields())
                fields << QString::number(f.ncd) + QLatin1Char('=') + f.text.toString();
            out << table->GetNameXML() + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
    }
    return out;
}

int g_beeps = 0;
void countBeep()
{
    ++g_beeps;
}

// Books copied from made into a folder of their own, open in the real main
// window on their transactions, the cursor's column Description at hand.
struct BooksInWindow
{
    QTemporaryDir dir;
    QString path;
    zel70 w;
    ZelDataWindow *dw = nullptr;
    ZelCartella *d = nullptr;
    TabDatiView *tab = nullptr;
    ZDTabDati *table = nullptr;
    ZelTableView *view = nullptr;
    QWindow *window = nullptr;
    qint32 description = 0;

    bool open(const QString &made)
    {
        path = dir.filePath(QStringLiteral("books.qv3"));
        if (made.isEmpty() || !dir.isValid() || !QFile::copy(made, path)
            || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
            return false;
        if (!ZelTest::mostraFinestraPrincipale(w, QSize(1200, 800)) || !w.open(path)
            || !QTest::qWaitForWindowActive(&w))
            return false;
        dw = w.windowManager()->currentZelWindow();
        d = dw ? dw->GetZelCartella() : nullptr;
        tab = dw ? dw->ShowZelDataUnit(int(ContBase::TAB_MOVIMENTI)) : nullptr;
        if (!tab)
            return false;
        table = tab->GetTabDati();
        view = tab->GetTableView();
        window = w.windowHandle();
        return table->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("Description"), description, false);
    }
    ~BooksInWindow()
    {
        if (d)
            d->SetModified(false);
        w.windowManager()->closeAllZelWindows();
    }
};

class TestZel70DuranteUnCompito : public QObject
{
    Q_OBJECT
    ZelTest::ShellEnvConCartella m_env;

    // Double-entry books with the example accounts and transactions, made
    // once by the program's own tools.
    QString exampleBooks()
    {
        const QString path = m_env.dir.filePath(QStringLiteral("example.qv3"));
        if (QFile::exists(path))
            return path;
        return LibriEsempio(QStringLiteral("100.100"))
            .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
            .contiEsempio()
            .registrazioniEsempio()
            .fileConProgrammi(m_env.dir.path(), QStringLiteral("example.qv3"));
    }

private slots:
    void initTestCase() { m_env.up(); }
    void cleanupTestCase() { m_env.down(); }
    void cleanup()
    {
        CSystem::SetBeeper(nullptr);
        ToolMgr::msgMgr->ClearList(true);
    }

    void changesNothing_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("route");
        for (const char *task : {"save", "recalculation"})
            for (const char *route : {"right click, Insert copied rows from its menu", "Insert copied rows",
                                      "Delete rows", "Undo", "Redo", "a drop", "a drop on the status bar",
                                      "a script of the menu"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(task), QLatin1String(route))))
                    << QString::fromLatin1(task) << QString::fromLatin1(route);
    }
    void changesNothing()
    {
        QFETCH(QString, task);
        QFETCH(QString, route);
        const QString made = exampleBooks();
        BooksInWindow books;
        QVERIFY(books.open(made));
        QTemporaryDir &dir = books.dir;
        const QString &path = books.path;
        const QString other = dir.filePath(QStringLiteral("other.qv3"));
        QVERIFY(QFile::copy(made, other));
        zel70 &w = books.w;
        ZelCartella *d = books.d;
        TabDatiView *tab = books.tab;
        ZDTabDati *table = books.table;
        ZelTableView *view = books.view;
        QWindow *window = books.window;
        const qint32 description = books.description;
        QVERIFY(table->count() >= 6);

        // Something to undo and something to redo, two rows copied, a
        // script of the books' own in the JavaScripts menu, and the cursor
        // on a description with three rows selected.
        const auto edit = [&](qint64 row, const QString &text) {
            TipoRiga changed = table->GetRigaList()->at(row);
            changed.CampoDatiSet(description, text);
            return d->TabDatiSalvaRigaConUndoEConNotify(table, row, changed);
        };
        QVERIFY(edit(0, QStringLiteral("First edit")));
        QVERIFY(edit(1, QStringLiteral("Second edit")));
        QVERIFY(d->GetStoriaUndo()->UndoOperazione());
        QItemSelectionModel *selection = view->selectionModel();
        const auto selectRows = [&](int top, int bottom) {
            selection->select(QItemSelection(view->model()->index(top, 0),
                                             view->model()->index(bottom, view->model()->columnCount() - 1)),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        };
        selectRows(0, 1);
        tab->action(QStringLiteral("actRigheCopy"))->trigger();
        const QString script = dir.filePath(QStringLiteral("keep.js"));
        QVERIFY(ZelTest::writeFile(script, QByteArrayLiteral("// @id = test.keep.settings\n"
                                                             "// @description = Keep settings\n"
                                                             "// @task = app.command\n"
                                                             "function exec(s) {\n"
                                                             "  Zelmar.document.scriptSaveSettings('kept');\n"
                                                             "  return '';\n}\n")));
        {
            CartFilterLibrary library(d);
            QVERIFY(library.AddFilter(script));
            library.SaveFilters();
        }
        FilterTools::SegnaScriptConfermato(d, script);
        MenuFiltriCartella *scripts = w.javaScriptsMenu();
        emit scripts->aboutToShow();
        QAction *keep = scripts->actions().value(0);
        QVERIFY(keep);
        QCOMPARE(keep->text(), QStringLiteral("Keep settings"));
        if (task == QLatin1String("recalculation"))
            w.findAction("&Recheck accounting")->trigger();
        tab->SetCurrentPosition(2, description);
        selectRows(2, 4);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QModelIndex target = view->currentIndex();
        QCOMPARE(table->NcdGetNomeCampo(tab->GetCurrentPosition().second), QStringLiteral("Description"));
        const QPoint cell = view->viewport()->mapTo(&w, view->visualRect(target).center());
        const int windows = w.windowManager()->listZelWindows().size();

        // What comes while the task runs, as the window system or a timer
        // hands it over.
        std::function<void()> input;
        if (route.startsWith(QLatin1String("right click"))) {
            input = [&] {
                // The menu, when one opens, is answered as a person does.
                QTimer::singleShot(0, &w, [] {
                    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                    if (!menu)
                        return;
                    for (QAction *a : menu->actions())
                        if (a->objectName() == QLatin1String("actRighePaste"))
                            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
                });
                QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, cell);
            };
        } else if (route == QLatin1String("Insert copied rows")) {
            input = [&] { tab->action(QStringLiteral("actRighePaste"))->trigger(); };
        } else if (route == QLatin1String("Delete rows")) {
            input = [&] { tab->action(QStringLiteral("actRigheDelete"))->trigger(); };
        } else if (route == QLatin1String("Undo")) {
            input = [&] { tab->action(QStringLiteral("actUndo"))->trigger(); };
        } else if (route == QLatin1String("Redo")) {
            input = [&] { tab->action(QStringLiteral("actRedo"))->trigger(); };
        } else if (route.startsWith(QLatin1String("a drop"))) {
            // A text and a document dropped on the cell, or on the status
            // bar (where the progress shows), through the window.
            const QPoint at = route == QLatin1String("a drop")
                                  ? cell
                                  : w.QMainWindow::statusBar()->mapTo(&w, w.QMainWindow::statusBar()->rect().center());
            input = [&, at] {
                QMimeData data;
                data.setText(QStringLiteral("Dropped"));
                data.setUrls({QUrl::fromLocalFile(other)});
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(window, &enter);
                QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(window, &move);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(window, &drop);
            };
        } else if (route == QLatin1String("a script of the menu")) {
            input = [&] { keep->trigger(); };
        }
        QVERIFY(input);

        // Every step of the task shows (no clock decides); from the fourth
        // on, the input waits in the queue and the task's next step lets it
        // through, as it lets through what the window system hands over.
        g_beeps = 0;
        CSystem::SetBeeper(countBeep);
        WaitTool *wait = ToolMgr::GetWaitTool();
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        // The books computed as the recalculation will leave them.
        const QStringList before = contents(d);
        QStringList atStart;
        int steps = 0;
        bool delivered = false;
        const QMetaObject::Connection during = connect(wait, &WaitTool::stateChanged, [&] {
            if (++steps != 4)
                return;
            atStart = contents(d);
            QMetaObject::invokeMethod(&w, [&] {
                input();
                delivered = true;
            }, Qt::QueuedConnection);
        });
        w.findAction(task == QLatin1String("save") ? "&Save" : "&Recheck accounting")->trigger();
        disconnect(during);
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        CSystem::SetBeeper(nullptr);
        QVERIFY2(steps > 5, qPrintable(QString::number(steps)));
        QVERIFY(delivered);
        QVERIFY(!wait->Running());
        QCoreApplication::processEvents();

        // The books are as they were when the task began (as it leaves
        // them, for the recalculation of computed books); a refusal was
        // heard (a drop refused shows as the cursor that forbids it).
        QVERIFY(!atStart.isEmpty());
        QCOMPARE(contents(d), task == QLatin1String("save") ? atStart : before);
        QVERIFY(route.startsWith(QLatin1String("a drop")) || g_beeps > 0);
        QCOMPARE(w.windowManager()->listZelWindows().size(), windows);
        QVERIFY(!w.cellEditor()->text().contains(QLatin1String("Dropped")));
        QVERIFY(!QApplication::activePopupWidget());
        if (task == QLatin1String("save")) {
            // The file holds them as they were, and the save is done.
            QVERIFY(!d->IsModified());
            const QString copy = dir.filePath(QStringLiteral("copy.qv3"));
            QVERIFY(QFile::copy(path, copy));
            ZelCartella *saved = ToolMgr::cartMgr->LeggiDaFile(copy, QString(), false);
            QVERIFY(saved);
            const QStringList inFile = contents(saved);
            ToolMgr::cartMgr->RilasciaZelCartella(saved, false);
            QCOMPARE(inFile, atStart);
        }

        // The keys typed now land in the cell the cursor shows.
        const QModelIndex now = view->currentIndex();
        QVERIFY(now.isValid());
        QVERIFY(view->hasFocus());
        for (const char c : QByteArray("Typed after"))
            QTest::keyClick(window, c);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(view->model()->data(now, Qt::DisplayRole).toString(), QStringLiteral("Typed after"));
    }

    // A cell editor open when a task starts by its shortcut while the
    // person types (a save, a recalculation): the command takes the text
    // before it begins, and nothing of it is lost while another program's
    // window or the task's own box has the focus (the person turned to it
    // during a long task). An editor still open while a task holds the
    // document keeps its text: tst_zel70chiusura.cpp.
    void anOpenEditorKeepsItsText_data()
    {
        QTest::addColumn<QString>("task");
        // Another program's window comes while the task lets the window's
        // events in, or the task's own box (no backup could be made)
        // takes the keyboard.
        QTest::addColumn<bool>("ownBox");
        QTest::newRow("save") << QStringLiteral("save") << false;
        QTest::newRow("save, its own box") << QStringLiteral("save") << true;
        QTest::newRow("recalculation") << QStringLiteral("recalculation") << false;
    }
    void anOpenEditorKeepsItsText()
    {
        QFETCH(QString, task);
        QFETCH(bool, ownBox);
        BooksInWindow books;
        QVERIFY(books.open(exampleBooks()));
        zel70 &w = books.w;
        TabDatiView *tab = books.tab;
        ZelTableView *view = books.view;
        QWindow *window = books.window;
        tab->SetCurrentPosition(2, books.description);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QModelIndex target = view->currentIndex();
        for (const char c : QByteArray("Kept"))
            QTest::keyClick(window, c);
        QVERIFY(tab->IsCellEditorOpen());

        // Another program's window, or the box, takes the focus while the
        // task runs.
        QWidget other;
        other.resize(200, 100);
        bool away = false;
        const auto takeTheFocus = [&] {
            other.show();
            QApplication::setActiveWindow(&other);
            away = QApplication::activeWindow() == &other;
        };
        BoxesShown boxes;
        const bool backupBefore = ToolMgr::impostazioniBase->createBackup;
        if (ownBox) {
            // What holds the backup's place takes no backup: the save goes
            // on and says so in a box of its own.
            QVERIFY(QDir().mkpath(tab->GetTabDati()->GetZelCartella()->GetNomeFile() + QStringLiteral(".bak")));
            ToolMgr::impostazioniBase->createBackup = true;
            boxes.mostrato = [&](const TipoMessaggio &) { takeTheFocus(); };
        }
        WaitTool *wait = ToolMgr::GetWaitTool();
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        int steps = 0;
        const QMetaObject::Connection during = connect(wait, &WaitTool::stateChanged, [&] {
            if (++steps == 4 && !ownBox)
                QMetaObject::invokeMethod(&w, takeTheFocus, Qt::QueuedConnection);
        });
        w.findAction(task == QLatin1String("save") ? "&Save" : "&Recheck accounting")->trigger();
        disconnect(during);
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        ToolMgr::impostazioniBase->createBackup = backupBefore;
        QVERIFY2(steps > 5, qPrintable(QString::number(steps)));
        QVERIFY(away);
        QVERIFY(!wait->Running());
        if (ownBox)
            QVERIFY2(boxes.texts.join('\n').contains(QStringLiteral("Error: cannot create backup file")),
                     qPrintable(boxes.texts.join('|')));

        // Back in the books, nothing typed is lost: the command took the
        // text before it began (the save stores it first, the recalculation
        // ends the editing first).
        other.hide();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!tab->IsCellEditorOpen());
        QTRY_COMPARE(view->model()->data(target, Qt::DisplayRole).toString(), QStringLiteral("Kept"));
        // Saved with the rest, the text leaves nothing to save.
        if (task == QLatin1String("save"))
            QVERIFY(!tab->GetTabDati()->GetZelCartella()->IsModified());
    }
};

} // namespace zt_zel70duranteuncompito

using zt_zel70duranteuncompito::TestZel70DuranteUnCompito;
ZEL_TEST(TestZel70DuranteUnCompito)
#include "tst_zel70duranteuncompito.moc"
