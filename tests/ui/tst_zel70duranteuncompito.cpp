// While a task works on the books in the real main window (a save, a
// recalculation), nothing changes them but the task: not a right click and
// the menu it would open, not a command left in the queue (Insert copied
// rows, Delete rows, Undo, Redo), not a drop, not a script of the
// JavaScripts menu. The books, and the file the save writes, stay as they
// were when the task began, and once it is over the keys the person types
// land in the cell the cursor shows. The same holds for the keys the person
// types while a script runs (from "Execute JavaScript..." or from the
// menu's own entry, or as an import's filter) or the print preview exports,
// whichever loop of the task lets them in: each is refused with a beep.
#include "common/popupmostrati.h"
#include "common/finestraprincipale.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/testfiles.h"
#include "common/whenmodal.h"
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
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/msgmgr.h"
#include "system/contcampo.h"
#include "system/csystem.h"
#include "ui/accimports/dlgimportafile.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/filtertools.h"
#include "ui/filtri/imenufiltri.h"
#include "ui/filtri/scriptui.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include <QDialog>
#include "ui/printing/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/filterlibrary.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QAction>
#include <QVBoxLayout>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <atomic>
#include <functional>
#include <thread>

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

// A script's call of qDebug with this text is the test's hook: the keys
// come in the engine's next event round.
const char kScriptHook[] = "zel-busy-loop";
std::function<void()> g_onScriptHook;
QtMessageHandler g_handlerBefore = nullptr;
void scriptHook(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String(kScriptHook)) && g_onScriptHook)
        QTimer::singleShot(0, g_onScriptHook);
    else if (g_handlerBefore)
        g_handlerBefore(type, context, message);
}

// While it listens, the beeps are counted and a script's call of the hook
// brings what is to come during the task.
class Ascolto
{
public:
    explicit Ascolto(std::function<void()> during)
    {
        g_beeps = 0;
        CSystem::SetBeeper(countBeep);
        g_onScriptHook = std::move(during);
        g_handlerBefore = qInstallMessageHandler(scriptHook);
    }
    ~Ascolto() { stop(); }
    Ascolto(const Ascolto &) = delete;
    Ascolto &operator=(const Ascolto &) = delete;
    void stop()
    {
        if (!m_on)
            return;
        m_on = false;
        qInstallMessageHandler(g_handlerBefore);
        g_onScriptHook = nullptr;
        CSystem::SetBeeper(nullptr);
    }

private:
    bool m_on = true;
};

// A script that keeps the engine busy for two and a half seconds (its
// engine lets the events in every half second meanwhile), after calling
// the hook.
QByteArray busyScript(const char *task)
{
    return QByteArray("// @id = test.busy.") + task + "\n// @description = Busy for a while\n// @task = " + task
        + "\n// @inputdatasource = none\n// @timeout = 60000\n"
          "function exec(s) {\n  qDebug('" + kScriptHook + "');\n"
          "  var end = Date.now() + 2500;\n  while (Date.now() < end) {}\n  return '';\n}\n";
}

// One key the person presses: a character, or a key with its modifiers
// (which are pressed and released around it).
struct Tasto
{
    char character = 0;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

QVector<Tasto> keysOf(const char *text)
{
    QVector<Tasto> keys;
    for (const char *c = text; *c; ++c)
        keys.append({*c, Qt::Key_unknown, Qt::NoModifier});
    return keys;
}

// A box the person answered has gone: the window manager gives the keyboard
// back to the window the person works in (the offscreen platform has no
// window manager to do it).
void backTo(QWidget *window)
{
    window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
}

// Types the keys where the person's keys go: into the window that has the
// keyboard, as the window system hands them over.
void typeKeys(const QVector<Tasto> &keys)
{
    for (const Tasto &k : keys) {
        QWindow *window = QGuiApplication::focusWindow();
        QVERIFY(window);
        if (k.character)
            QTest::keyClick(window, k.character);
        else
            QTest::keyClick(window, k.key, k.modifiers);
    }
}

// Types keys as the window system hands them over: from a thread of its
// own, into the queue from which the program's loop takes them, whatever
// loop it is in (a box's own). Keys typed from inside the handling of an
// event (a timer of the test's) would come inside that handling instead.
class TastieraDelSistema
{
public:
    ~TastieraDelSistema()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    void type(QWindow *window, const QVector<Tasto> &keys)
    {
        m_thread = std::thread([this, window, keys] {
            for (int i = 0; i < keys.size(); ++i) {
                const Tasto &k = keys.at(i);
                // The last key closes the window as it goes down: it is
                // not let up into a window that may be gone.
                const QTest::KeyAction action = i + 1 < keys.size() ? QTest::Click : QTest::Press;
                if (k.character)
                    QTest::keyEvent(action, window, k.character);
                else
                    QTest::keyEvent(action, window, k.key, k.modifiers);
            }
            m_done = true;
        });
    }
    bool done() const { return m_done; }

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
};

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
    // The script, made one of the books' own and confirmed, as the entry of
    // the JavaScripts menu that runs it; null when it cannot be added.
    QAction *menuEntry(const QString &script)
    {
        {
            CartFilterLibrary library(d);
            if (!library.AddFilter(script))
                return nullptr;
            library.SaveFilters();
        }
        FilterTools::SegnaScriptConfermato(d, script);
        MenuFiltriCartella *scripts = w.javaScriptsMenu();
        emit scripts->aboutToShow();
        return scripts->actions().value(0);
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

    // What the person types while a task that lets the window's events in
    // through a loop of its own holds the books (a script's engine lets them
    // in at its event rounds, the preview at its export's progress) changes
    // nothing: each key is refused with a beep, wherever it was typed (the
    // grid, the edit bar, the preview), and once the task is over the keys
    // land where the cursor shows.
    void keysDuringATaskChangeNothing_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("input");
        for (const char *task : {"Execute JavaScript...", "a script of the menu", "an import's script filter",
                                 "the preview's export"})
            for (const char *input : {"Delete", "a text and Return", "Ctrl+V", "Backspace", "F2 and a text",
                                      "the edit bar"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(task), QLatin1String(input))))
                    << QString::fromLatin1(task) << QString::fromLatin1(input);
    }
    void keysDuringATaskChangeNothing()
    {
        QFETCH(QString, task);
        QFETCH(QString, input);
        BooksInWindow books;
        QVERIFY(books.open(exampleBooks()));
        zel70 &w = books.w;
        ZelCartella *d = books.d;
        TabDatiView *tab = books.tab;
        ZelTableView *view = books.view;
        const bool importing = task == QLatin1String("an import's script filter");
        const QString script = books.dir.filePath(QStringLiteral("busy.js"));
        QVERIFY(ZelTest::writeFile(script, busyScript(importing ? "import.transactions" : "app.command")));
        const QString bank = books.dir.filePath(QStringLiteral("bank.csv"));
        QVERIFY(ZelTest::writeFile(bank, QByteArrayLiteral("raw;bank;lines\n")));
        QApplication::clipboard()->setText(QStringLiteral("Pasted"));
        QAction *entry = task == QLatin1String("a script of the menu") ? books.menuEntry(script) : nullptr;

        // The cursor on a description, the keyboard in the grid or in the
        // edit bar.
        tab->SetCurrentPosition(2, books.description);
        const QModelIndex target = view->currentIndex();
        QVERIFY(!view->model()->data(target, Qt::DisplayRole).toString().isEmpty());
        const bool editBar = input == QLatin1String("the edit bar");
        QWidget *keyboard = editBar ? static_cast<QWidget *>(w.cellEditor()) : view;
        keyboard->setFocus();
        QTRY_VERIFY(keyboard->hasFocus());

        QVector<Tasto> keys;
        if (input == QLatin1String("Delete"))
            keys = {{0, Qt::Key_Delete, Qt::NoModifier}};
        else if (input == QLatin1String("Ctrl+V"))
            keys = {{0, Qt::Key_V, Qt::ControlModifier}};
        else if (input == QLatin1String("Backspace"))
            keys = {{0, Qt::Key_Backspace, Qt::NoModifier}};
        else if (input == QLatin1String("F2 and a text"))
            keys = QVector<Tasto>{{0, Qt::Key_F2, Qt::NoModifier}} + keysOf("During");
        else
            keys = keysOf("During") + QVector<Tasto>{{0, Qt::Key_Return, Qt::NoModifier}};

        // The keys come from inside the task's own event rounds: the
        // script's engine lets them in after the script called the hook, the
        // preview's export at its first progress report. The person types
        // into the window in front: the main window, or the preview.
        const QStringList before = contents(d);
        WaitTool *wait = ToolMgr::GetWaitTool();
        QWidget *preview = nullptr;
        bool delivered = false;
        bool duringTheTask = false;
        const auto during = [&] {
            duringTheTask = wait->Running() && d->IsTenuta();
            backTo(preview ? preview : static_cast<QWidget *>(&w));
            typeKeys(keys);
            delivered = true;
        };
        Ascolto listening(during);

        if (task == QLatin1String("Execute JavaScript...")) {
            MenuFiltriCartella *scripts = w.javaScriptsMenu();
            emit scripts->aboutToShow();
            QAction *execute = nullptr;
            for (QAction *a : scripts->actions())
                if (a->text() == QLatin1String("Execute JavaScript..."))
                    execute = a;
            QVERIFY(execute);
            ZelTestUi::whenModal([&](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                QVERIFY(dialog);
                dialog->selectFile(script);
                QMetaObject::invokeMethod(dialog, "accept");
            });
            execute->trigger();
        } else if (entry) {
            QCOMPARE(entry->text(), QStringLiteral("Busy for a while"));
            entry->trigger();
        } else if (importing) {
            auto filter = std::make_shared<ScriptFilter>(script);
            DlgImportaFile::SetFonteFiltri([filter](int) { return QList<std::shared_ptr<IFilter>>{filter}; });
            auto *accounting = dynamic_cast<ContaBaseWindow *>(books.dw);
            QVERIFY(accounting);
            ContaBaseWindow::SceltaImporta choice;
            choice.formato = DlgImportaFile::FMT_SCRIPT;
            choice.idFiltro = filter->GetId();
            choice.nomeFile = bank;
            accounting->ImportaFile_Esegui(choice);
            DlgImportaFile::SetFonteFiltri(nullptr);
        } else {
            // The table's preview, and its PDF export; the keys come at the
            // export's first progress report, in the preview.
            const QString pdf = books.dir.filePath(QStringLiteral("table.pdf"));
            ZelTestUi::whenModal([&](QWidget *modal) {
                auto *dialog = qobject_cast<DlgPrintPreview2 *>(modal);
                QVERIFY(dialog);
                preview = dialog;
                // A check that fails here still ends the preview.
                const auto end = qScopeGuard([dialog] { dialog->reject(); });
                backTo(dialog);
                ZelTestUi::whenModal([&](QWidget *save) {
                    auto *name = qobject_cast<DlgSaveAndDisplay *>(save);
                    QVERIFY(name);
                    name->fileNameEdit->setText(pdf);
                    name->displayAfterSaveCheckBox->setChecked(false);
                    name->buttonBox->button(QDialogButtonBox::Ok)->click();
                }, dialog);
                const QMetaObject::Connection started
                    = connect(wait, &WaitTool::started, dialog, [&] { QTimer::singleShot(0, during); });
                dialog->exportPdfAction->trigger();
                disconnect(started);
                QVERIFY(QFileInfo(pdf).size() > 0);
                // Still in the preview, the books as they were; the next key
                // typed there closes it.
                QVERIFY(delivered);
                QCOMPARE(contents(d), before);
                backTo(dialog);
                typeKeys({{0, Qt::Key_Escape, Qt::NoModifier}});
                QVERIFY(!dialog->isVisible());
            });
            tab->Anteprima();
            QVERIFY(preview);
        }
        QVERIFY(delivered);
        QVERIFY(duringTheTask);
        QVERIFY(!wait->Running());

        // The books as they were, each key heard refused (Ctrl a key of its
        // own), and nothing typed left waiting in an editor.
        QCOMPARE(contents(d), before);
        QCOMPARE(g_beeps, keys.size() + (input == QLatin1String("Ctrl+V") ? 1 : 0));
        QVERIFY(!tab->IsCellEditorOpen() || editBar);
        QVERIFY(!w.cellEditor()->text().contains(QLatin1String("During")));
        listening.stop();

        // The keys typed now land where the cursor shows: in the cell, or
        // in the edit bar, which stores them into the cell. The keyboard is
        // where it was, but after an import, which shows its first new row,
        // and after the preview, which ends the editing first.
        backTo(&w);
        QWidget *focus = QApplication::focusWidget();
        if (importing || preview)
            QCOMPARE(focus, static_cast<QWidget *>(view));
        else
            QCOMPARE(focus, keyboard);
        const QModelIndex now = view->currentIndex();
        QVERIFY(now.isValid());
        const QString barNow = w.cellEditor()->text();
        typeKeys(keysOf("Typed after") + QVector<Tasto>{{0, Qt::Key_Return, Qt::NoModifier}});
        QTRY_COMPARE(view->model()->data(now, Qt::DisplayRole).toString(),
                     focus == w.cellEditor() ? barNow + QStringLiteral("Typed after") : QStringLiteral("Typed after"));
    }

    // While a script of the menu holds the books, the main window takes
    // none of the person's input, whatever it is for: a click on a cell is
    // refused with a beep, Alt+F opens no menu, the window manager's close
    // leaves the window and its documents open; Escape asks the script to
    // stop. Each press is heard once.
    void theWindowRefusesDuringAScript_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("a click on another cell") << "a click on another cell";
        QTest::newRow("Alt+F") << "Alt+F";
        QTest::newRow("the window manager's close") << "the window manager's close";
    }
    // A task that holds no document (a paste of rows, a format of the
    // table, an export of it) lets the window's events in from its
    // progress all the same: the person's keys to the window of documents
    // then change nothing, one beep each, and Escape asks the task to stop;
    // once it ends, the keys land where the cursor shows.
    void aTaskThatHoldsNothingLetsNoKeysIn()
    {
        BooksInWindow books;
        QVERIFY(books.open(exampleBooks()));
        zel70 &w = books.w;
        ZelCartella *d = books.d;
        ZelTableView *view = books.view;
        books.tab->SetCurrentPosition(2, books.description);
        const QModelIndex target = view->currentIndex();
        backTo(&w);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QStringList before = contents(d);
        g_beeps = 0;
        CSystem::SetBeeper(countBeep);
        WaitTool *wait = ToolMgr::GetWaitTool();
        {
            WaitToolAccess progress(10);
            QVERIFY(wait->Running() && !d->IsTenuta());
            typeKeys(keysOf("Typed during") + QVector<Tasto>{{0, Qt::Key_Return, Qt::NoModifier}});
            typeKeys({{0, Qt::Key_F2, Qt::NoModifier}, {0, Qt::Key_Delete, Qt::NoModifier}});
            QCoreApplication::processEvents();
            QCOMPARE(contents(d), before);
            QVERIFY(!books.tab->IsCellEditorOpen());
            QCOMPARE(g_beeps, 15);
            typeKeys({{0, Qt::Key_Escape, Qt::NoModifier}});
            QVERIFY(!progress->Step(1));
        }
        CSystem::SetBeeper(nullptr);
        QVERIFY(!wait->Running());
        QCOMPARE(view->currentIndex(), target);
        typeKeys(keysOf("Typed after") + QVector<Tasto>{{0, Qt::Key_Return, Qt::NoModifier}});
        QTRY_COMPARE(view->model()->data(target, Qt::DisplayRole).toString(), QStringLiteral("Typed after"));
    }

    // A text dragged onto the open cell editor of a held document's window
    // that has no cover of the main window over it (a document window of
    // its own): Qt's drag events are not marked as the window system's, and
    // the door refuses them all the same (silently, as the cover does: a
    // drag moves on many events); the editor keeps its text.
    void aDropOnAHeldDocumentsEditorIsRefused()
    {
        LibroConta books(100, 100);
        books.set(103, {rigaConta({{1010, "20260105"}, {1012, "Rent"}, {1350, "1000"}, {1351, "1000"}, {1352, "10.00"}})});
        books.doc->ReferenceAdd();
        ZelDataWindow window(books.doc.get(), nullptr);
        TabDatiView *tab = window.ShowZelDataUnit(books.doc->GetTabDati(103));
        window.resize(900, 420);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ZelTableView *view = tab->GetTableView();
        const QModelIndex cell = tab->GetModel()->indexNcd(0, 1012);
        view->setCurrentIndex(cell);
        view->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
        QVERIFY(editor);
        const QString typed = editor->text();
        QMimeData data;
        data.setText(QStringLiteral("Dropped"));
        const QPoint at = editor->rect().center();
        {
            TenutaCartella hold(books.doc.get());
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(editor, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(editor, &drop);
            QVERIFY(!drop.isAccepted());
        }
        QCOMPARE(editor->text(), typed);
    }

    void theWindowRefusesDuringAScript()
    {
        QFETCH(QString, input);
        BooksInWindow books;
        QVERIFY(books.open(exampleBooks()));
        zel70 &w = books.w;
        ZelCartella *d = books.d;
        ZelTableView *view = books.view;
        const QString script = books.dir.filePath(QStringLiteral("busy.js"));
        QVERIFY(ZelTest::writeFile(script, busyScript("app.command")));
        QAction *busy = books.menuEntry(script);
        QVERIFY(busy);
        books.tab->SetCurrentPosition(2, books.description);
        const QModelIndex target = view->currentIndex();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QPoint otherCell
            = view->viewport()->mapTo(&w, view->visualRect(view->model()->index(4, target.column())).center());
        const int windows = w.windowManager()->listZelWindows().size();

        const QStringList before = contents(d);
        WaitTool *wait = ToolMgr::GetWaitTool();
        bool delivered = false;
        const auto during = [&] {
            QVERIFY(wait->Running() && d->IsTenuta());
            backTo(&w);
            if (input == QLatin1String("Escape")) {
                typeKeys({{0, Qt::Key_Escape, Qt::NoModifier}});
            } else if (input == QLatin1String("Alt+F")) {
                typeKeys({{0, Qt::Key_F, Qt::AltModifier}});
            } else if (input == QLatin1String("a click on another cell")) {
                QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, otherCell);
            } else {
                // As the window system hands over the window manager's
                // request (and as QtTest hands over a widget's keys).
                QCloseEvent close;
                QSpontaneKeyEvent::setSpontaneous(&close);
                qApp->notify(&w, &close);
            }
            delivered = true;
        };
        Ascolto listening(during);
        busy->trigger();
        QVERIFY(delivered);
        QVERIFY(!wait->Running());

        // One beep a press, Alt being a key of its own.
        QCOMPARE(contents(d), before);
        QCOMPARE(g_beeps, input == QLatin1String("Alt+F") ? 2 : 1);
        QCOMPARE(wait->GetEsito(), input == QLatin1String("Escape") ? WaitTool::Esito::Annullato
                                                                     : WaitTool::Esito::Riuscito);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowManager()->listZelWindows().size(), windows);
        QCOMPARE(view->currentIndex(), target);
        listening.stop();

        backTo(&w);
        QTRY_VERIFY(view->hasFocus());
        typeKeys(keysOf("Typed after") + QVector<Tasto>{{0, Qt::Key_Return, Qt::NoModifier}});
        QTRY_COMPARE(view->model()->data(target, Qt::DisplayRole).toString(), QStringLiteral("Typed after"));
    }

    // A script's own form that it waits for (modal) is a box of the task:
    // what the person types into it reaches it, and what the script's code
    // does when the person answers (its callback, inside the form's own
    // loop) is the script's, which the books it holds take. A form the
    // script shows beside its work (not modal: the person may still reach
    // every other window meanwhile) is no answer the task waits for: what
    // its callback would change in the held books, as the engine's rounds
    // deliver the keys, the books refuse with a beep.
    void aScriptsForm_data()
    {
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<bool>("taken");
        QTest::newRow("waited for: the person's answer")
            << QByteArray("  form.nameEdit.returnPressed.connect(function() {\n"
                          "    Zelmar.document.scriptSaveSettings(form.nameEdit.text);\n"
                          "    form.accept();\n  });\n"
                          "  qDebug('") + kScriptHook + "');\n  form.exec();\n"
            << true;
        QTest::newRow("beside the task: changes nothing")
            << QByteArray("  var done = false;\n"
                          "  form.nameEdit.returnPressed.connect(function() {\n"
                          "    Zelmar.document.scriptSaveSettings(form.nameEdit.text);\n"
                          "    done = true;\n  });\n"
                          "  form.show();\n  qDebug('") + kScriptHook + "');\n"
                          "  while (!done) {}\n  form.close();\n"
            << false;
    }
    void aScriptsForm()
    {
        QFETCH(QByteArray, shown);
        QFETCH(bool, taken);
        BooksInWindow books;
        QVERIFY(books.open(exampleBooks()));
        ZelCartella *d = books.d;
        QVERIFY(ZelTest::writeFile(books.dir.filePath(QStringLiteral("form.ui")),
                                   QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
                                                     " <class>Form</class>\n <widget class=\"QDialog\" name=\"Form\">\n"
                                                     "  <layout class=\"QVBoxLayout\" name=\"layout\">\n"
                                                     "   <item><widget class=\"QLineEdit\" name=\"nameEdit\"/></item>\n"
                                                     "  </layout>\n </widget>\n</ui>\n")));
        const QString script = books.dir.filePath(QStringLiteral("form.js"));
        QVERIFY(ZelTest::writeFile(script, "// @id = test.form\n// @description = Ask a name\n"
                                           "// @task = app.command\n// @timeout = 60000\n"
                                           "function exec(s) {\n"
                                           "  var form = Zelmar.Ui.createUi('form.ui');\n"
                                           + shown + "  return '';\n}\n"));
        QAction *ask = books.menuEntry(script);
        QVERIFY(ask);
        QCOMPARE(ask->text(), QStringLiteral("Ask a name"));
        d->SetModified(false);
        ScriptObjects::ScriptUi::Install();
        const auto uninstall = qScopeGuard([] { ScriptObjects::ScriptUi::Uninstall(); });
        bool typed = false;
        TastieraDelSistema keyboard;
        // Once the form is up (a modal one once its own loop runs), the
        // person types into it.
        std::function<void()> whenUp = [&] {
            QDialog *form = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("Form") && top->isVisible())
                    form = qobject_cast<QDialog *>(top);
            if (!form || (taken && QApplication::activeModalWidget() != form)) {
                QTimer::singleShot(0, whenUp);
                return;
            }
            QCOMPARE(form->isModal(), taken);
            QVERIFY(d->IsTenuta());
            backTo(form);
            QTRY_VERIFY(form->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->hasFocus());
            typed = true;
            keyboard.type(form->windowHandle(), keysOf("Answered") + QVector<Tasto>{{0, Qt::Key_Return, Qt::NoModifier}});
        };
        Ascolto listening(whenUp);
        ask->trigger();
        QVERIFY(typed);
        QTRY_VERIFY(keyboard.done());
        QString kept;
        d->SysKey_GetValue(kept, QStringLiteral("PREFERITI"), QStringLiteral("SCRIPT"), QStringLiteral("test.form"));
        QCOMPARE(kept, taken ? QStringLiteral("Answered") : QString());
        QCOMPARE(d->IsModified(), taken);
        if (taken)
            QCOMPARE(g_beeps, 0);
        else
            QVERIFY(g_beeps > 0);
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
