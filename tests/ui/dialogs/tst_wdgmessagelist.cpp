#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "base/app/imainwindow.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/dialogs/wdgmessagelist.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

namespace zt_wdgmessagelist {

// An application type that counts its full recalculations.
class CountingAction : public ZelAction
{
public:
    CountingAction(ZelCartella *document, const OpzioniCreaCartella &options)
        : ZelAction(document, options)
    {
    }
    // Does not call the base, so a request for a recalculation is counted and no data is touched.
    void RicalcolaTutto() override { ++recalcs; }
    int recalcs = 0;
};

// Writes down where the pane sends the user.
struct FakeMainWindow : IMainWindow
{
    // One entry for each call, in call order. init() empties it, because the window lives as long
    // as the test object.
    QStringList calls;
    void createUi() override {}
    void show() override {}
    void showStartPageWindow(bool) override {}
    bool open(const QString &) override { return true; }
    // Keeps the file name without its folder: "/books/a.qv3" is written down as "show a.qv3".
    void showZelCartella(ZelCartella *document) override
    {
        calls << QStringLiteral("show %1").arg(QFileInfo(document->GetNomeFile()).fileName());
    }
    // The overload for a single cell gives the longer entry, such as "show a.qv3 100 3 12", so the
    // text alone tells which overload was called.
    void showZelCartella(ZelCartella *document, int dataId, qint64 nrRiga, int ncd) override
    {
        calls << QStringLiteral("show %1 %2 %3 %4")
                     .arg(QFileInfo(document->GetNomeFile()).fileName())
                     .arg(dataId)
                     .arg(nrRiga)
                     .arg(ncd);
    }
};

// Double-clicks a line the way the user does.
void doubleClickLine(WdgMessageList &pane, int row)
{
    // The click position comes from the laid-out line, so the pane has to be on screen. A second
    // call for the same pane skips the wait.
    if (!pane.isVisible()) {
        pane.show();
        // QVERIFY returns from the function it stands in: on a timeout the clicks are skipped, but
        // the calling test goes on to its own checks.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
    }
    // visualItemRect() answers in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the pane. The row must exist, since item() gives null for any other.
    const QPoint at = pane.visualItemRect(pane.item(row)).center();
    // A real double-click begins with a plain press and release, so a single click is sent first
    // at the same point.
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Takes the addresses that would otherwise open in the desktop browser. QDesktopServices calls its
// handler by slot name, so this has to be a QObject, and renaming open() would still compile but
// break the string given in initTestCase().
class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test. Only the managers, the window and the URL receiver last for the whole run.
class TestWdgMessageList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void linesFollowTheFilter();
    void sameFilterDoesNotRebuild();
    void copyPutsSelectedLines();
    void recheckRecalculatesTheDocument();
    void goToRowShowsTheCell();
    void goToRowOfClosedTableOnlyActivates();
    void goToRowOfClosedDocumentDoesNothing();
    void countSignalOnceAfterBurst();
    void testModeFreezesThePane();
    void removalKeepsTopAndCurrentRows();
    void helpOfTheCurrentLine();
    void clearAllClearsTheFilterDocument();
    void screenshotWithContextMenu();

private:
    ZelCartella *makeDocument(const QString &file, CountingAction **action, ZDTabDati **table);

    // Owned here and deleted in cleanupTestCase(); ToolMgr holds the same two pointers in the
    // meantime.
    MsgMgr *m_msg = nullptr;
    ZelCartMgr *m_cartMgr = nullptr;
    FakeMainWindow m_window;
    BrowserCatcher m_browser;
    ZelCartella *m_a = nullptr;
    ZelCartella *m_b = nullptr;
    CountingAction *m_actionA = nullptr;
    // Points into document a, so it is good only while the table is still part of that document. A
    // test that removes the table sets it to null.
    ZDTabDati *m_tableA = nullptr;
};

// Builds a document with one table, data id 100, whose text column "Amount" has the id 12, and
// hands it to the document manager. These are the numbers that come back in "show a.qv3 100 3 12".
// Both output pointers may be null when the caller does not need them.
ZelCartella *TestWdgMessageList::makeDocument(const QString &file, CountingAction **action, ZDTabDati **table)
{
    auto *doc = new ZelCartella(OpzioniCreaCartella());
    doc->SetNomeFile(QStringLiteral("/books/") + file);
    auto *a = new CountingAction(doc, OpzioniCreaCartella());
    doc->SetZelAction(a);
    auto *t = new ZDTabDati(doc, 100);
    t->SetNameXML(QStringLiteral("Accounts"));
    t->SetHeader(QStringLiteral("Accounts"));
    doc->AddZelDataUnit(t);
    // The column goes into a local list first, and that list is then set on the table's views.
    ColonnaList fields = t->GetColonnaList();
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), 12, TipoDefCampo(TVC_Testo), 100), -1);
    t->VisteList().ColonnaListSet(fields);
    m_cartMgr->AddZelCartella(doc);
    if (action)
        *action = a;
    if (table)
        *table = t;
    return doc;
}

void TestWdgMessageList::initTestCase()
{
    // Keeps any text that depends on the locale the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    // The pane is built without arguments, so it can't be handed the managers: they must be in
    // ToolMgr before the first pane or document is made.
    ToolMgr::msgMgr = m_msg;
    m_cartMgr = new ZelCartMgr;
    ToolMgr::cartMgr = m_cartMgr;
    Ru2App::MainWindow = &m_window;
    Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
    // The handler is registered for https alone, so the portal address above must use that scheme
    // to end in m_browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
}

void TestWdgMessageList::cleanupTestCase()
{
    // The URL handler and the main window are members of this object and must be taken out of the
    // globals before it goes. Each manager's global is cleared before the manager is deleted, and
    // the message manager goes last, so it is still there while the document manager is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    Ru2App::MainWindow = nullptr;
    ToolMgr::cartMgr = nullptr;
    delete m_cartMgr;
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestWdgMessageList::init()
{
    m_msg->SetTestMode(false);
    m_a = makeDocument(QStringLiteral("a.qv3"), &m_actionA, &m_tableA);
    m_b = makeDocument(QStringLiteral("b.qv3"), nullptr, nullptr);
    // Cleared after the documents are made, so that nothing recorded while they were set up counts
    // for the test.
    m_window.calls.clear();
    m_browser.opened.clear();
}

void TestWdgMessageList::cleanup()
{
    // A failed check leaves a test at once, so testModeFreezesThePane() can end with the mode
    // still on. cleanup() runs even then. The messages go before the documents they refer to.
    m_msg->SetTestMode(false);
    m_msg->ClearList(true);
    m_cartMgr->DeleteAllZelCartella(false);
}

void TestWdgMessageList::linesFollowTheFilter()
{
    WdgMessageList pane;
    pane.setFiltroCartella(nullptr);
    m_msg->Aggiungi(QStringLiteral("Amount missing"), m_tableA, 3, 12);
    m_msg->Aggiungi(QStringLiteral("Other book"), m_b);
    // The cast chooses the overload that takes a document; a bare nullptr has no type to choose
    // by.
    m_msg->Aggiungi(QStringLiteral("No book"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(pane.count(), 3);
    const QList<quint64> ids = m_msg->GetListaMessaggi();
    // With all documents shown, the place names the file; one line per
    // message, oldest first.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pane.item(i)->text(), m_msg->GetMessaggio(ids.at(i)).FormattaMessaggio(true, false));
        // Each line carries the id of its message, the link from a row back to the manager.
        QCOMPARE(pane.item(i)->data(Qt::UserRole).toULongLong(), ids.at(i));
    }
    QVERIFY2(pane.item(0)->text().startsWith(QLatin1String("[a, Accounts")), qPrintable(pane.item(0)->text()));

    // With a single document shown, the file name is left out: the same message now starts with
    // "[Accounts" and no longer with "[a, Accounts".
    pane.setFiltroCartella(m_a);
    QCOMPARE(pane.count(), 1);
    QCOMPARE(pane.item(0)->text(), m_msg->GetMessaggio(ids.at(0)).FormattaMessaggio(false, false));
    QVERIFY2(pane.item(0)->text().startsWith(QLatin1String("[Accounts")), qPrintable(pane.item(0)->text()));
    QVERIFY(pane.item(0)->text().contains(QLatin1String("Amount missing")));
    // New messages of other documents do not show.
    m_msg->Aggiungi(QStringLiteral("More of b"), m_b);
    QCOMPARE(pane.count(), 1);
    // "More of b" arrived while document a was shown, yet it appears now beside "Other book",
    // which makes two.
    pane.setFiltroCartella(m_b);
    QCOMPARE(pane.count(), 2);
}

void TestWdgMessageList::sameFilterDoesNotRebuild()
{
    WdgMessageList pane;
    m_msg->Aggiungi(QStringLiteral("one"), m_a);
    pane.setFiltroCartella(m_a);
    // A rebuild would replace the line objects, so meeting the same pointer again shows that the
    // list was left alone.
    QListWidgetItem *line = pane.item(0);
    pane.setFiltroCartella(m_a);
    QCOMPARE(pane.item(0), line);
    QVERIFY(pane.ricontrollaAction->isEnabled());
    pane.setFiltroCartella(nullptr);
    QVERIFY(!pane.ricontrollaAction->isEnabled());
}

void TestWdgMessageList::copyPutsSelectedLines()
{
    WdgMessageList pane;
    pane.setFiltroCartella(m_b);
    for (const char *text : {"first", "second", "third", "fourth"})
        m_msg->Aggiungi(QString::fromLatin1(text), m_b);
    // Needs a selection mode that allows several lines; with single selection each call would drop
    // the one before. Row 1 stays out, so the copy has to skip a line in the middle.
    pane.item(0)->setSelected(true);
    pane.item(2)->setSelected(true);
    pane.item(3)->setSelected(true);
    QApplication::clipboard()->clear();
    QTest::keySequence(&pane, QKeySequence::Copy);
    // Every copied line ends with a newline, the last one too: three lines, three newlines.
    const QString expected = pane.item(0)->text() + QLatin1Char('\n') + pane.item(2)->text() + QLatin1Char('\n')
        + pane.item(3)->text() + QLatin1Char('\n');
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QCOMPARE(expected.count(QLatin1Char('\n')), 3);
    // Emptied again so that the action can't pass on the text the shortcut left behind.
    QApplication::clipboard()->clear();
    pane.copyAction->trigger();
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void TestWdgMessageList::recheckRecalculatesTheDocument()
{
    WdgMessageList pane;
    // Without a filter document there is nothing to recalculate, and the action is disabled.
    QVERIFY(!pane.ricontrollaAction->isEnabled());
    pane.setFiltroCartella(m_a);
    pane.ricontrollaAction->trigger();
    QCOMPARE(m_actionA->recalcs, 1);
}

void TestWdgMessageList::goToRowShowsTheCell()
{
    WdgMessageList pane;
    pane.setFiltroCartella(m_a);
    m_msg->Aggiungi(QStringLiteral("Amount missing"), m_tableA, 3, 12);
    // Fails only if the action is enabled while some line is already current.
    QVERIFY(!pane.goToRowAction->isEnabled() || pane.currentItem() == nullptr);
    doubleClickLine(pane, 0);
    QCOMPARE(m_window.calls, QStringList{QStringLiteral("show a.qv3 100 3 12")});
    // The action works on the current line and leads to the same window as the double-click, so a
    // second call is recorded.
    pane.setCurrentRow(0);
    QVERIFY(pane.goToRowAction->isEnabled());
    pane.goToRowAction->trigger();
    QCOMPARE(m_window.calls.size(), 2);
}

// The message outlives its table. With the table gone the pane falls back to the overload that
// takes the document alone, and the entry has no numbers.
void TestWdgMessageList::goToRowOfClosedTableOnlyActivates()
{
    WdgMessageList pane;
    pane.setFiltroCartella(m_a);
    m_msg->Aggiungi(QStringLiteral("Amount missing"), m_tableA, 3, 12);
    QVERIFY(m_a->DeleteZelDataUnit(m_tableA));
    m_tableA = nullptr;
    QCOMPARE(pane.count(), 1);
    doubleClickLine(pane, 0);
    QCOMPARE(m_window.calls, QStringList{QStringLiteral("show a.qv3")});
}

void TestWdgMessageList::goToRowOfClosedDocumentDoesNothing()
{
    // A document the manager no longer lists (closing one also clears its
    // messages, so the pane can only meet one in between).
    ZelCartella closed{OpzioniCreaCartella()};
    WdgMessageList pane;
    m_msg->Aggiungi(QStringLiteral("Book message"), &closed);
    m_msg->Aggiungi(QStringLiteral("No book"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(pane.count(), 2);
    doubleClickLine(pane, 0);
    doubleClickLine(pane, 1);
    QVERIFY(m_window.calls.isEmpty());
    // The local document ends with this function, before cleanup() runs, so its message has to be
    // removed here.
    m_msg->ClearList(true);
}

void TestWdgMessageList::countSignalOnceAfterBurst()
{
    WdgMessageList pane;
    pane.setFiltroCartella(m_a);
    QSignalSpy spy(&pane, &WdgMessageList::messageCountChanged);
    // The refresh of the filter change announces its count once: waited
    // for, so that it is never taken for the burst's.
    QTRY_COMPARE(spy.count(), 1);
    spy.clear();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2000; ++i)
        m_msg->Aggiungi(QStringLiteral("Burst %1").arg(i), m_a);
    // No events are processed during the loop, so a signal counted here would have been sent
    // straight from a message.
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE(spy.count(), 1);
    // Measured from before the first message: the count is held back for at least 250 ms.
    QVERIFY(clock.elapsed() >= 250);
    // Waits longer than that delay once more, so a second signal for the same burst would be seen.
    QTest::qWait(300);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(pane.count(), 2000);
}

void TestWdgMessageList::testModeFreezesThePane()
{
    WdgMessageList pane;
    pane.setFiltroCartella(m_a);
    m_msg->Aggiungi(QStringLiteral("before"), m_a);
    m_msg->SetTestMode(true);
    m_msg->Aggiungi(QStringLiteral("during"), m_a);
    m_msg->Aggiungi(QStringLiteral("of b"), m_b);
    QCOMPARE(pane.count(), 1);
    m_msg->SetTestMode(false);
    // Nothing runs the event loop after the mode is switched off, so the refresh has to happen
    // inside that call. "during" was kept and now shows; "of b" belongs to the other document, so
    // the count is 2 and not 3.
    QCOMPARE(pane.count(), 2);
    QVERIFY(pane.item(1)->text().contains(QLatin1String("during")));
}

void TestWdgMessageList::removalKeepsTopAndCurrentRows()
{
    WdgMessageList pane;
    pane.setFiltroCartella(m_a);
    // Too low for 60 lines, so the list has to scroll.
    pane.resize(300, 120);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    for (int row = 0; row < 60; ++row)
        m_msg->Aggiungi(QStringLiteral("Check %1").arg(row), m_tableA, row, 12);
    QCOMPARE(pane.count(), 60);
    // Making a row current can scroll the list by itself, so the top row is set after it and not
    // before.
    pane.setCurrentRow(30);
    pane.scrollToItem(pane.item(20), QAbstractItemView::PositionAtTop);
    const int top = pane.indexAt(pane.viewport()->rect().topLeft()).row();
    QCOMPARE(top, 20);
    const QString belowRemoved = pane.item(6)->text();
    m_msg->ClearList(m_a, m_tableA, 5); // the message of row 5
    QCOMPARE(pane.count(), 59);
    // The row numbers are kept, not the messages: row 20 held "Check 20" and holds "Check 21" once
    // row 5 is gone.
    QCOMPARE(pane.indexAt(pane.viewport()->rect().topLeft()).row(), 20);
    QCOMPARE(pane.currentRow(), 30);
    QCOMPARE(pane.item(5)->text(), belowRemoved);
}

void TestWdgMessageList::helpOfTheCurrentLine()
{
    WdgMessageList pane;
    pane.setFiltroCartella(m_a);
    QVERIFY(!pane.openHelp()); // no current line
    m_msg->Aggiungi(QStringLiteral("No help"), m_a);
    m_msg->Aggiungi(QStringLiteral("err_datainesatta"), QStringLiteral("With help"), QString(), m_tableA, 1, 12);
    pane.setCurrentRow(0);
    // The action is enabled for any current line, even one without help; it is openHelp() that
    // returns false for it.
    QVERIFY(pane.helpAction->isEnabled());
    QVERIFY(!pane.openHelp());
    QVERIFY(m_browser.opened.isEmpty());
    pane.setCurrentRow(1);
    QVERIFY(pane.openHelp());
    QCOMPARE(m_browser.opened.size(), 1);
    QVERIFY(m_browser.opened.first().toString().contains(QLatin1String("err_datainesatta")));
}

void TestWdgMessageList::clearAllClearsTheFilterDocument()
{
    WdgMessageList pane;
    m_msg->Aggiungi(QStringLiteral("of a"), m_a);
    m_msg->Aggiungi(QStringLiteral("of b"), m_b);
    pane.setFiltroCartella(m_a);
    pane.clearAction->trigger();
    QCOMPARE(pane.count(), 0);
    // With a filter only that document's messages are removed from the manager, so "of b" is left.
    // Without one the same action removes the rest.
    QCOMPARE(m_msg->GetCount(), 1);
    pane.setFiltroCartella(nullptr);
    QCOMPARE(pane.count(), 1);
    pane.clearAction->trigger();
    QCOMPARE(m_msg->GetCount(), 0);
    QCOMPARE(pane.count(), 0);
}

void TestWdgMessageList::screenshotWithContextMenu()
{
    WdgMessageList pane;
    pane.setFiltroCartella(nullptr);
    m_msg->Aggiungi(QStringLiteral("Amount missing"), m_tableA, 3, 12);
    m_msg->Aggiungi(QStringLiteral("The account 1020 does not exist"), QStringLiteral("1020"), m_tableA, 7, 12);
    m_msg->Aggiungi(QStringLiteral("The period is not closed"), m_b);
    pane.resize(640, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.setCurrentRow(1);
    QMenu menu;
    // Qt builds the menu for Qt::ActionsContextMenu from the widget's own actions, so this menu
    // has the entries and the order the user gets.
    menu.addActions(pane.actions());
    // In pane coordinates, used both to open the menu and to place its image in the picture.
    const QPoint at(420, 44);
    menu.popup(pane.mapToGlobal(at));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QStringList texts = [&] {
        QStringList t;
        for (QAction *a : menu.actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }();
    QCOMPARE(texts, (QStringList{QStringLiteral("Go to row"), QStringLiteral("View help"), QStringLiteral("-"),
                                 QStringLiteral("Recheck"), QStringLiteral("Copy"), QStringLiteral("Clear all")}));
    QCOMPARE(pane.contextMenuPolicy(), Qt::ActionsContextMenu);
    const QPixmap picture = ZelTestUi::overlay(pane.grab(), menu.grab(), at);
    menu.close();
    QVERIFY(ZelTestUi::saveScreenshot(picture, QStringLiteral("messages.png")));
}

} // namespace zt_wdgmessagelist

using zt_wdgmessagelist::TestWdgMessageList;

// The macro takes the plain class name, which the using line above brings out of the namespace.
// The .moc file is included after it because the Q_OBJECT classes are defined in this .cpp.
ZEL_TEST(TestWdgMessageList)
#include "tst_wdgmessagelist.moc"
