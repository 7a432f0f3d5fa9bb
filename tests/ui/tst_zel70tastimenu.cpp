// One key for one entry: in every menu of the main window and of the
// document windows (the menu bar, each of its menus and submenus as they
// are filled when they open, each table's own menus and its context menu),
// no two entries share the letter a person presses with Alt or inside the
// open menu (the mnemonic, the letter after "&"), and every menu of the bar
// has a letter. With two entries on one letter the key only moves between
// them, and the one the person meant is never chosen by it. Walked with no
// document open and with a new document of every kind the New dialog makes.
//
// And an entry of a table's Data menu that works on the current cell
// ("Rename...", "Go to original row") is enabled exactly where it does
// something, as the cursor moves and as the table changes under it, and
// its keys reach it there and only there.
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/tasti.h"
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/contcampo.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/docwindow/zeltabwidget.h"
#include "ui/program/uibaseseams.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"
#include "zelapp/accounting/contbase.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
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
    // A menu of the bar without a letter of its own opens with no Alt key:
    // the key pressed for it goes to whatever else the window binds to it.
    for (const QAction *action : bar->actions())
        if (!action->isSeparator() && action->isVisible() && QKeySequence::mnemonic(action->text()).isEmpty())
            clashes << QStringLiteral("%1 menu bar: no letter: %2").arg(where, action->text());
    for (QAction *action : bar->actions())
        if (action->isVisible())
            clashes << clashesInMenu(action->menu(), where, seen);
    return clashes;
}

using ZelTestUi::press;

// The field number of a table's column by its XML name; 0 when it has none.
qint32 ncdOf(const ZDTabDati *table, const char *xmlName)
{
    qint32 ncd = 0;
    if (!table || !table->GetColonnaList().NomeCampoXMLGetNcd(QLatin1String(xmlName), ncd, false))
        return 0;
    return ncd;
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

    // table: "accounts", "transactions", or "extract" (the transactions of
    // the first row's date, extracted); column: its XML name; row: -1 the
    // empty line below the rows; typed: what the person stores in the cell
    // first, cursor on it (null: nothing); rename, original: whether the
    // entries apply there.
    void cellEntriesWorkWhereOffered_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("rename");
        QTest::addColumn<bool>("original");
        QTest::newRow("a transaction's date") << "transactions" << "Date" << 0 << QString() << false << false;
        QTest::newRow("a transaction's description")
            << "transactions" << "Description" << 0 << QString() << false << false;
        QTest::newRow("a transaction's account")
            << "transactions" << "AccountDebit" << 0 << QString() << false << false;
        QTest::newRow("an account") << "accounts" << "Account" << 0 << QString() << true << false;
        QTest::newRow("an account's description") << "accounts" << "Description" << 0 << QString() << false << false;
        QTest::newRow("a row without an account") << "accounts" << "Account" << 2 << QString() << false << false;
        QTest::newRow("an account typed in under the cursor")
            << "accounts" << "Account" << 2 << "4000" << true << false;
        QTest::newRow("an account emptied under the cursor")
            << "accounts" << "Account" << 1 << "" << false << false;
        QTest::newRow("an extracted row's date") << "extract" << "Date" << 0 << QString() << false << true;
        QTest::newRow("an extracted row's description")
            << "extract" << "Description" << 0 << QString() << false << true;
    }
    void cellEntriesWorkWhereOffered()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(bool, rename);
        QFETCH(bool, original);
        zel70 w;
        w.createUi();
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ZelCartella *document =
            LibriEsempio(QStringLiteral("100.100"))
                .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                        rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}}),
                        rigaConta({{1012, "Heading"}})})
                .registrazioni({rigaConta({{1010, "20260102"}, {1350, "1000"}, {1351, "3000"}, {1352, "100.00"}}),
                                rigaConta({{1010, "20260103"}, {1350, "1000"}, {1351, "3000"}, {1352, "40.00"}})})
                .nelGestore();
        QVERIFY(document);
        ZDTabDati *transactions = document->GetTabDati(ContBase::TAB_MOVIMENTI);
        QVERIFY(transactions);
        QVERIFY(transactions->CampoDatiSet(0, ncdOf(transactions, "Description"), QStringLiteral("Sale")));
        w.showZelCartella(document);
        ToolMgr::cartMgr->RilasciaZelCartella(document, true);
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        QVERIFY(window);
        struct Closing
        {
            zel70 &w;
            ZelCartella *document;
            ~Closing()
            {
                document->SetModified(false);
                w.windowManager()->closeAllZelWindows();
            }
        } closing{w, document};

        TabDatiView *source = window->ShowZelDataUnit(transactions);
        QVERIFY(source);
        TabDatiView *view = source;
        if (table == QLatin1String("accounts")) {
            view = window->ShowZelDataUnit(document->GetTabDati(ContBase::TAB_CONTI));
        } else if (table == QLatin1String("extract")) {
            source->SetCurrentPosition(0, ncdOf(transactions, "Date"));
            QVERIFY(source->RigheEstraiStessoContentuto());
            view = window->CurrentZelDataView();
            QVERIFY(view && view != source);
        }
        QVERIFY(view);
        ZDTabDati *shown = view->GetTabDati();
        const qint32 ncd = ncdOf(shown, qPrintable(column));
        QVERIFY(ncd > 0);
        ZelTableModel *model = view->GetModel();
        QVERIFY(row < model->rowCount());
        view->SetCurrentPosition(row, ncd);
        view->GetTableView()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(view->GetTableView()->hasFocus());
        const QModelIndex cell = view->GetTableView()->currentIndex();
        QCOMPARE(cell.row(), row);
        if (!typed.isNull()) {
            // Stored while the keys are in another window (as a script's
            // dialog has them): the entries follow the table, not only what
            // the grid is told.
            QLineEdit elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QVERIFY(model->setData(cell, typed, Qt::EditRole));
            elsewhere.hide();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            view->GetTableView()->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(view->GetTableView()->hasFocus());
        }
        QCOMPARE(view->GetTableView()->currentIndex(), cell);

        QAction *renameAction = view->action(QStringLiteral("actCampoRinomina"));
        QAction *originalAction = view->action(QStringLiteral("actVaiAllaRigaCollegata"));
        QCOMPARE(renameAction->isEnabled(), rename);
        QCOMPARE(originalAction->isEnabled(), original);

        // Alt+D, M: the input box of the rename (answered unseen in test
        // mode), or nothing but the open menu, which Escape closes.
        QSignalSpy renamed(renameAction, &QAction::triggered);
        press(Qt::Key_D, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("menuData"));
        press(Qt::Key_M);
        QCOMPARE(renamed.count(), rename ? 1 : 0);
        while (QApplication::activePopupWidget())
            press(Qt::Key_Escape);

        // Ctrl+Shift+5: the transaction the row was extracted from, or
        // nothing at all.
        QSignalSpy went(originalAction, &QAction::triggered);
        view->GetTableView()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(view->GetTableView()->hasFocus());
        press(Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(went.count(), original ? 1 : 0);
        if (original) {
            QCOMPARE(window->CurrentZelDataView(), source);
            QCOMPARE(source->GetTableView()->currentIndex().row(), int(shown->GetRigaList()->at(row).rigaBase));
        } else {
            QCOMPARE(window->CurrentZelDataView(), view);
        }
    }
};

} // namespace zt_zel70tastimenu

using zt_zel70tastimenu::TestZel70TastiMenu;
ZEL_TEST(TestZel70TastiMenu)

#include "tst_zel70tastimenu.moc"
