// One key for one entry: in every menu of the main window and of the
// document windows (the menu bar, each of its menus and submenus as they
// are filled when they open, each table's own menus and its context menu),
// no two entries share the letter a person presses with Alt or inside the
// open menu (the mnemonic, the letter after "&"). With two entries on one
// letter the key only moves between them, and the one the person meant is
// never chosen by it. Walked with no document open and with a new document
// of every kind the New dialog makes.
#include "common/shellenv.h"
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/contcampo.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/docwindow/zeltabwidget.h"
#include "ui/program/uibaseseams.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zel70.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QtTest>

#include <memory>

namespace zt_zel70tastimenu {

// The entries of a list of actions (a menu, the menu bar) that share a
// mnemonic, one line per clash: "where: Alt+A: Close &all | Save &as...".
QStringList clashesOf(const QList<QAction *> &actions, const QString &where)
{
    QMap<QString, QStringList> byKey;
    for (const QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (!key.isEmpty())
            byKey[key.toString(QKeySequence::PortableText)] << action->text();
    }
    QStringList clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1: %2: %3").arg(where, it.key(), it.value().join(QStringLiteral(" | ")));
    return clashes;
}

// A menu as it shows when it opens (its aboutToShow fills it), then each
// of its submenus, once each.
QStringList clashesInMenu(QMenu *menu, const QString &where, QSet<QMenu *> &seen)
{
    if (!menu || seen.contains(menu))
        return {};
    seen.insert(menu);
    emit menu->aboutToShow();
    const QString here = where + QStringLiteral(" > ") + menu->title();
    QStringList clashes = clashesOf(menu->actions(), here);
    for (QAction *action : menu->actions())
        if (action->isVisible())
            clashes << clashesInMenu(action->menu(), here, seen);
    return clashes;
}

QStringList clashesInMenuBar(QMenuBar *bar, const QString &where, QSet<QMenu *> &seen)
{
    QStringList clashes = clashesOf(bar->actions(), where + QStringLiteral(" menu bar"));
    for (QAction *action : bar->actions())
        if (action->isVisible())
            clashes << clashesInMenu(action->menu(), where, seen);
    return clashes;
}

class TestZel70TastiMenu : public QObject
{
    Q_OBJECT
    ZelTest::ShellEnv m_env;

private slots:
    void initTestCase()
    {
        m_env.up();
        UiBaseSeams::Install();
    }
    void cleanupTestCase()
    {
        UiBaseSeams::Uninstall();
        m_env.down();
    }

    // The kinds of document the New dialog offers, the other kinds of
    // window (exchange rates, payroll, the groups the dialog does not
    // list), and no document at all.
    void oneKeyForOneEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no document") << QString();
        ListaContCampo kinds;
        GruppiApplicazioni::GetAppListAll(kinds);
        QStringList all;
        for (int i = 0; i < kinds.count(); ++i)
            all << kinds.at(i).CampoDatiGet(1);
        for (const char *other : {"100.200.100", "400.200.100"})
            if (!all.contains(QLatin1String(other)))
                all << QLatin1String(other);
        for (const QString &kind : qAsConst(all))
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void oneKeyForOneEntry()
    {
        QFETCH(QString, kind);
        zel70 w;
        w.createUi();
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ZelCartella *document = nullptr;
        if (!kind.isEmpty()) {
            OpzioniCreaCartella options{CartellaAppDes(kind)};
            options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
            document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
            QVERIFY(document);
            w.showZelCartella(document);
            // The window holds the books now; the reference made here goes.
            ToolMgr::cartMgr->RilasciaZelCartella(document, true);
            QVERIFY(w.windowManager()->currentZelWindow());
        }
        QStringList clashes;
        QSet<QMenu *> seen;
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        if (!window) {
            clashes << clashesInMenuBar(w.QMainWindow::menuBar(), QStringLiteral("main window"), seen);
        } else {
            // Each table's menus stand in the menu bar while it shows.
            for (int i = 0; i < window->tabWidget->count(); ++i) {
                window->tabWidget->setCurrentIndex(i);
                QApplication::processEvents();
                QVERIFY(QMetaObject::invokeMethod(&w, "updateMenus"));
                const QString where = kind + QLatin1Char(' ') + window->tabWidget->tabText(i);
                seen.clear();
                clashes << clashesInMenuBar(w.QMainWindow::menuBar(), where, seen);
                if (auto *view = qobject_cast<TabDatiView *>(window->tabWidget->widget(i))) {
                    std::unique_ptr<QMenu> context(view->contextMenuForTest());
                    clashes << clashesInMenu(context.get(), where + QStringLiteral(" context menu"), seen);
                }
            }
        }
        clashes.removeDuplicates();
        if (document) {
            document->SetModified(false);
            w.windowManager()->closeAllZelWindows();
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }
};

} // namespace zt_zel70tastimenu

using zt_zel70tastimenu::TestZel70TastiMenu;
ZEL_TEST(TestZel70TastiMenu)

#include "tst_zel70tastimenu.moc"
