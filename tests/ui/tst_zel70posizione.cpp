// Where the windows of the real main window open: File > Open from the
// start page, "Manage JavaScripts..." from its menu, and every window that
// an entry of the menus ending in "..." opens over each kind of books,
// each over the window it came from and whole on the screen (title bar
// included); a dialog with the buttons of its button boxes within reach
// (on the offscreen platform's screen of 800 x 600 too) and the keys in
// a field of it.
#include "common/filedialogcolumns.h"
#include "common/finestreaperte.h"
#include "common/finestraprincipale.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/settings/impostazionibase.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/imenufiltri.h"
#include "ui/program/winstartpage.h"
#include "ui/zel70.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace zt_zel70posizione {

QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// What is wrong with where a window stands: empty when its frame lies
// within the screen's free area and its middle over the window given.
QString misplaced(const QWidget *window, const QWidget *over)
{
    const QRect frame = window->frameGeometry();
    QStringList wrong;
    if (!ZelTestUi::nellArea(frame, freeArea()))
        wrong << QStringLiteral("off the screen");
    if (!over->frameGeometry().contains(frame.center()))
        wrong << QStringLiteral("not over \"%1\"").arg(over->windowTitle());
    if (wrong.isEmpty())
        return QString();
    return QStringLiteral("%1 (%2): %3; frame %4, under it %5, screen %6")
        .arg(window->windowTitle(), QString::fromLatin1(window->metaObject()->className()),
             wrong.join(QLatin1String(", ")), ZelTestUi::testoRettangolo(frame),
             ZelTestUi::testoRettangolo(over->frameGeometry()), ZelTestUi::testoRettangolo(freeArea()));
}

// Notes every window that shows, with the window it comes from; once the
// window runs (its own loop, for a modal one), checks where it stands and
// closes it.
class Watcher : public ZelTestUi::FinestreAperte
{
public:
    using ZelTestUi::FinestreAperte::FinestreAperte;

    QStringList faults;
    QStringList seen;
    QString during;

private:
    void guarda(const QPointer<QWidget> &window, const QPointer<QWidget> &under) override
    {
        if (!window || !window->isVisible())
            return;
        seen << during + QStringLiteral(": ") + window->windowTitle();
        const QString wrong = misplaced(window, under ? under.data() : m_main);
        if (!wrong.isEmpty())
            faults << during + QStringLiteral(": ") + wrong;
        // A dialog fits the screen, its buttons within reach, whatever its
        // least size: what does not fit scrolls.
        if (qobject_cast<QDialog *>(window.data())) {
            const QString out = ZelTestUi::fuoriPortata(window, freeArea());
            if (!out.isEmpty())
                faults << during + QStringLiteral(": \"%1\" (%2x%3 at its least): ")
                                       .arg(window->windowTitle())
                                       .arg(window->minimumSizeHint().width())
                                       .arg(window->minimumSizeHint().height())
                              + out;
            // As a form does, it opens with the keys in its first field,
            // where it has one: not on a button or a tab bar.
            const QString keys = ZelTestUi::tastiDove(window);
            if (!keys.isEmpty())
                faults << during + QStringLiteral(": \"%1\": ").arg(window->windowTitle()) + keys;
        } else if (!freeArea().contains(window->frameGeometry())) {
            // Another window that cannot be made as small as the screen is
            // told here for a person to read.
            qInfo("%s: \"%s\" is %dx%d at its least, bigger than the screen", qPrintable(during),
                  qPrintable(window->windowTitle()), window->minimumSizeHint().width(),
                  window->minimumSizeHint().height());
        }
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
    }
};

// The entries of the menu and its sub-menus that open a window, with the
// path to them ("&File > &Open...").
void entries(QMenu *menu, const QString &path, QList<QPair<QString, QPointer<QAction>>> &found)
{
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString here = path + QStringLiteral(" > ") + action->text();
        if (action->menu())
            entries(action->menu(), here, found);
        else if (action->text().remove(QLatin1Char('&')).endsWith(QLatin1String("...")))
            found << qMakePair(here, QPointer<QAction>(action));
    }
    emit menu->aboutToHide();
}

class TestZel70Posizione : public QObject
{
    Q_OBJECT
    ZelTest::ShellEnvConCartella m_env;

private slots:
    void initTestCase()
    {
        m_env.up();
    }
    void cleanupTestCase() { m_env.down(); }

    // File > Open from the start page, with the main window to the right
    // of the screen: the dialog widens for its columns after it shows, and
    // still lies over the main window, on the screen.
    void openFromTheStartPage()
    {
        const QString folder = m_env.dir.filePath(QStringLiteral("wide"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(ZelTestUi::fillWideEntries(folder));
        ToolMgr::impostazioniBase->openFileLastDirectory = folder;
        zel70 w;
        QVERIFY(placeToTheRight(w));
        w.showStartPageWindow(true);
        auto *page = qobject_cast<WinStartPage *>(w.mdiArea->activeSubWindow()->widget());
        QVERIFY(page);
        QString wrong = QStringLiteral("no file dialog");
        QStringList cut;
        ZelTestUi::whenModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                cut = ZelTestUi::cutColumns(dialog, ZelTestUi::kWideEntries);
                wrong = misplaced(dialog, &w);
            }
            static_cast<QDialog *>(modal)->reject();
        });
        emit page->openFile();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

    // "Manage JavaScripts..." is an entry of a menu of the menu bar that
    // has closed when its dialog opens: the dialog opens in the middle of
    // the main window, not of the menu.
    void manageJavaScriptsFromItsMenu()
    {
        const QString book = m_env.dir.filePath(QStringLiteral("scripts.ac2"));
        zel70 w;
        QRect place(0, 0, freeArea().width() * 3 / 4, freeArea().height() * 3 / 4);
        place.moveCenter(freeArea().center());
        QVERIFY(ZelTest::mostraFinestraPrincipale(w, place.size(), place.topLeft()));
        QVERIFY(openBooks(w, book));
        MenuFiltriCartella *menu = w.javaScriptsMenu();
        QVERIFY(menu);
        QMenuBar *bar = w.QMainWindow::menuBar();
        menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction *manage = menu->actions().value(menu->actions().size() - 1);
        QVERIFY(manage);
        QCOMPARE(manage->text(), QStringLiteral("Manage JavaScripts..."));
        menu->hide();
        QString wrong = QStringLiteral("no dialog");
        QPoint middle;
        ZelTestUi::whenModal([&](QWidget *modal) {
            wrong = misplaced(modal, &w);
            middle = modal->frameGeometry().center();
            static_cast<QDialog *>(modal)->reject();
        });
        manage->trigger();
        QVERIFY2((middle - w.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("middle at %1,%2").arg(middle.x()).arg(middle.y())));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        w.windowManager()->closeAllZelWindows();
    }

    // Every entry of the menus that opens a window, over each kind of
    // books (their menus and dialogs differ): multi-currency books made by
    // the program's tools with the example rows, and new books of the
    // other kinds as File > New makes them.
    void everyWindowOfTheMenus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("double-entry, multi-currency, from a file") << "100.120";
        QTest::newRow("double-entry") << "100.100";
        QTest::newRow("double-entry with VAT") << "100.110";
        QTest::newRow("double-entry, multi-currency with VAT") << "100.130";
        QTest::newRow("income and expense") << "110.100";
        QTest::newRow("income and expense with VAT") << "110.110";
        QTest::newRow("cash book") << "130.100";
    }
    void everyWindowOfTheMenus()
    {
        QFETCH(QString, kind);
        const QString book = m_env.dir.filePath(QStringLiteral("sweep.ac2"));
        zel70 w;
        QVERIFY(placeToTheRight(w));
        auto books = [&] {
            if (kind == QLatin1String("100.120"))
                return openBooks(w, book);
            ZelCartella *document = LibriEsempio(kind)
                                        .daImpostazioni()
                                        .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                                        .nelGestore();
            if (!document)
                return false;
            w.showZelCartella(document);
            ToolMgr::cartMgr->RilasciaZelCartella(document, true);
            return w.windowManager()->currentZelWindow() != nullptr;
        };
        QVERIFY(books());
        QList<QPair<QString, QPointer<QAction>>> found;
        for (QAction *top : w.QMainWindow::menuBar()->actions())
            if (top->menu())
                entries(top->menu(), top->text(), found);
        QVERIFY(found.size() > 10);
        Watcher watcher(&w);
        for (const auto &entry : qAsConst(found)) {
            if (!entry.second || !entry.second->isEnabled())
                continue;
            watcher.during = entry.first;
            entry.second->trigger();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            watcher.chiudiTutte();
            // The books stay the one window open.
            if (w.windowManager()->listZelWindows().isEmpty())
                QVERIFY(books());
        }
        QVERIFY2(watcher.seen.size() > 10, qPrintable(watcher.seen.join(QLatin1Char('\n'))));
        QVERIFY2(watcher.faults.isEmpty(), qPrintable(watcher.faults.join(QLatin1Char('\n'))));
        // The new books are given up unsaved.
        for (ZelDataWindow *window : w.windowManager()->listZelWindows())
            if (window->GetZelCartella())
                window->GetZelCartella()->SetModified(false);
        w.windowManager()->closeAllZelWindows();
    }

private:
    // The main window smaller than the screen and at its right: a window
    // centred over it that grows to the right leaves the screen.
    static bool placeToTheRight(zel70 &w)
    {
        const QRect area = freeArea();
        QRect place(0, 0, area.width() * 2 / 3, area.height() * 3 / 4);
        place.moveTopRight(area.topRight() + QPoint(-4, area.height() / 8));
        return ZelTest::mostraFinestraPrincipale(w, place.size(), place.topLeft());
    }

    // Multi-currency books (basic currency USD) made by the program's own
    // tools, opened in the main window.
    bool openBooks(zel70 &w, const QString &path)
    {
        if (!QFileInfo::exists(path)) {
            const QString made = LibriEsempio(QStringLiteral("100.120"))
                                     .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                     .contiEsempio()
                                     .registrazioniEsempio()
                                     .fileConProgrammi(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
            if (made.isEmpty())
                return false;
        }
        return w.open(path) && w.windowManager()->currentZelWindow();
    }
};

} // namespace zt_zel70posizione

using zt_zel70posizione::TestZel70Posizione;
ZEL_TEST(TestZel70Posizione)
#include "tst_zel70posizione.moc"
