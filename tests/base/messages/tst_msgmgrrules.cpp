#include "common/zeltest.h"
#include "base/messages/apptext.h"
#include "base/document/cartellaappdes.h"
#include "base/messages/msgmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <new>

namespace zt_msgmgrrules {

namespace {

// Counts the beeps instead of sounding them.
class CountingMsgMgr : public MsgMgr
{
public:
    int beeps = 0;

protected:
    // Only the sound itself is replaced; the decision whether to beep stays in MsgMgr and is what
    // the tests measure.
    void Beep() override { ++beeps; }
};

// A popup that only counts and answers as told.
class FakePopup : public IDlgAvvisaMessaggi
{
public:
    int shown = 0;
    // Returned to the manager as the user's answer; true makes the manager switch its message
    // display off.
    bool tickDontWarn = false;
    bool AvvisaMessaggio(const TipoMessaggio &) override
    {
        ++shown;
        return tickDontWarn;
    }
};

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data, which supplies its rows. Since Q_OBJECT stands in a .cpp file, the generated moc file has
// to be included at the end.
class TestMsgMgrRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row of a test
    // that has them.
    void init();
    void cleanup();

    void defaultRecord();
    void postingFormsSetLevelIdAndPlace_data();
    void postingFormsSetLevelIdAndPlace();
    void oldestDroppedAtLimit();
    void beepOncePerBurst();
    void soundOffNeverBeeps();
    void clearInCommandMode_data();
    void clearInCommandMode();
    void clearDocumentWithoutMessagesEmitsNothing();
    void clearPlaceRemovesExactlyThatPlace();
    void clearPlaceAfterManyRows();
    void closedDocumentMatchesNoLaterDocument_data();
    void closedDocumentMatchesNoLaterDocument();
    void maxLevelPerDocument();
    void popupAndDontWarn();
    void noPopupInTestOrCommandMode();
    void formatPositionAndLog();
    void placeTurnsBackIntoDocumentAndTable_data();
    void placeTurnsBackIntoDocumentAndTable();

private:
    OpzioniCreaCartella m_opzioni;
};

void TestMsgMgrRules::init()
{
    // Fixes the default locale so that text built through a default QLocale does not vary with the
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MsgMgr::SetPopup(nullptr);
}

void TestMsgMgrRules::cleanup()
{
    // Some tests install a FakePopup that lives on their own stack. A failed check returns early
    // from the test, so the pointer is dropped here, where it happens on failure too.
    MsgMgr::SetPopup(nullptr);
}

void TestMsgMgrRules::defaultRecord()
{
    MsgMgr mgr;
    // The typed null selects the overload that takes a document, so this message belongs to none.
    mgr.Aggiungi(QStringLiteral("one"), static_cast<ZelCartella *>(nullptr));
    // Looking up a number that no held message has gives a default record instead of failing. Its
    // row is 0, unlike the -1 of a message posted without a row.
    const TipoMessaggio missing = mgr.GetMessaggio(999999);
    QVERIFY(!missing.HasCartella());
    QVERIFY(!missing.HasDataUnit());
    QCOMPARE(missing.nrRiga, qint64(0));
    QCOMPARE(missing.ncd, 0);
    QVERIFY(missing.testo.isEmpty());
    QVERIFY(missing.testoAggiuntivo.isEmpty());
    QVERIFY(missing.id.isEmpty());
    QCOMPARE(int(missing.level), 0);
    // Numbers are never 0.
    QVERIFY(!mgr.GetListaMessaggi().contains(0));
}

void TestMsgMgrRules::postingFormsSetLevelIdAndPlace_data()
{
    // The form column picks the posting call in the switch; the other columns are the expected
    // results, and row and column are also the arguments where the form takes them. For example,
    // "error on table" posts with form 4 at row 0, column 9 and expects level 2 and an id.
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<bool>("onTable");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("plain on table") << 0 << 0 << false << true << qint64(4) << 7;
    // The document forms take no row or column, so -1 and 0 are the values the manager fills in.
    QTest::newRow("plain on document") << 1 << 0 << false << false << qint64(-1) << 0;
    QTest::newRow("text def on table") << 2 << 0 << true << true << qint64(2) << 3;
    QTest::newRow("warning on document") << 3 << 1 << true << false << qint64(-1) << 0;
    QTest::newRow("error on table") << 4 << 2 << true << true << qint64(0) << 9;
    // The debug form has no document, yet it keeps the row and column it was given.
    QTest::newRow("debug") << 5 << 0 << false << false << qint64(6) << 2;
}

void TestMsgMgrRules::postingFormsSetLevelIdAndPlace()
{
    QFETCH(int, form);
    QFETCH(int, level);
    QFETCH(bool, withId);
    QFETCH(bool, onTable);
    QFETCH(qint64, row);
    QFETCH(int, column);

    ZelCartella doc(m_opzioni);
    // Declared after the document, so it is destroyed first, while the document it was built on
    // still exists.
    ZDTabDati table(&doc, 100);
    MsgMgr mgr;
    const AppMsg text(AppMsg::ERR_FILENONVALIDO);
    switch (form) {
    case 0: mgr.Aggiungi(QStringLiteral("plain"), QStringLiteral("x"), &table, row, column); break;
    case 1: mgr.Aggiungi(QStringLiteral("plain"), QStringLiteral("x"), &doc); break;
    case 2: mgr.Aggiungi(text, QStringLiteral("x"), &table, row, column); break;
    case 3: mgr.AggiungiAvviso(text, QStringLiteral("x"), &doc); break;
    case 4: mgr.AggiungiErrore(text, QStringLiteral("x"), &table, row, column); break;
    case 5: mgr.DebugAggiungi("x", row, column); break;
    }
    QCOMPARE(mgr.GetCount(), 1);
    const TipoMessaggio m = mgr.GetMessaggio(mgr.GetListaMessaggi().first());
    QCOMPARE(int(m.level), level);
    // Only messages posted from an AppMsg carry an id; plain strings leave it empty.
    QCOMPARE(m.id, withId ? text.id() : QString());
    QCOMPARE(m.nrRiga, row);
    QCOMPARE(m.ncd, column);
    QCOMPARE(m.testoAggiuntivo, QStringLiteral("x"));
    // The debug form puts a fixed heading in the main text and its own argument in the additional
    // text.
    if (form == 5) {
        QCOMPARE(m.testo, QStringLiteral("ZEL_DEBUG :"));
        QVERIFY(!m.HasCartella());
    } else {
        // The table forms take the document from the table.
        QCOMPARE(m.GetCartella(), &doc);
        QCOMPARE(m.GetDataUnit(), onTable ? static_cast<ZelDataUnit *>(&table) : nullptr);
        QCOMPARE(m.testo, withId ? text.translate() : QStringLiteral("plain"));
    }
}

void TestMsgMgrRules::oldestDroppedAtLimit()
{
    MsgMgr mgr;
    // Each text is the message's index, so after one drop the first message left must read "1".
    for (int i = 0; i < MsgMgr::MaxMessaggi; ++i)
        mgr.Aggiungi(QString::number(i), static_cast<ZelCartella *>(nullptr));
    const QList<quint64> before = mgr.GetListaMessaggi();
    QCOMPARE(before.size(), MsgMgr::MaxMessaggi);

    QList<QPair<QString, quint64>> order;
    // Connected after the filling, so only the signals of the one extra post are recorded. Both
    // handlers append to the same list because the order matters: the drop must be announced
    // before the addition, which two separate spies would not show.
    connect(&mgr, &MsgMgr::MessageDeleted, this, [&](qulonglong id) { order.append({"deleted", id}); });
    connect(&mgr, &MsgMgr::MessageAdded, this, [&](qulonglong id) { order.append({"added", id}); });
    mgr.Aggiungi(QStringLiteral("last"), static_cast<ZelCartella *>(nullptr));

    QCOMPARE(order.size(), 2);
    QCOMPARE(order.at(0).first, QStringLiteral("deleted"));
    QCOMPARE(order.at(0).second, before.first());
    QCOMPARE(order.at(1).first, QStringLiteral("added"));
    QCOMPARE(mgr.GetCount(), MsgMgr::MaxMessaggi);
    // The dropped number now finds nothing, so the default record with empty text comes back.
    QCOMPARE(mgr.GetMessaggio(before.first()).testo, QString());
    QCOMPARE(mgr.GetMessaggio(mgr.GetListaMessaggi().first()).testo, QStringLiteral("1"));
    QCOMPARE(mgr.GetMessaggio(order.at(1).second).testo, QStringLiteral("last"));
    // Numbers stay unique among the held messages.
    const QList<quint64> after = mgr.GetListaMessaggi();
    QCOMPARE(QSet<quint64>(after.begin(), after.end()).size(), after.size());
}

void TestMsgMgrRules::beepOncePerBurst()
{
    CountingMsgMgr mgr;
    // The pause counts from creation, so without this wait the first message could stay silent.
    // The count then goes 1 after "a", still 1 after "b" 20 ms later, and 2 after "c" once the
    // pause has passed again.
    QTest::qSleep(600);
    mgr.Aggiungi(QStringLiteral("a"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(mgr.beeps, 1);
    // Well inside the pause, even on a busy machine.
    QTest::qSleep(20);
    mgr.Aggiungi(QStringLiteral("b"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(mgr.beeps, 1);
    QTest::qSleep(600);
    mgr.Aggiungi(QStringLiteral("c"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(mgr.beeps, 2);
}

void TestMsgMgrRules::soundOffNeverBeeps()
{
    CountingMsgMgr mgr;
    QSignalSpy spy(&mgr, &MsgMgr::SuonoOnChanged);
    mgr.SetSuonoOn(false);
    mgr.SetSuonoOn(false);
    QCOMPARE(spy.count(), 2); // emitted also when unchanged
    // Waits out the pause, so that the silence below can only come from the switch.
    QTest::qSleep(600);
    mgr.Aggiungi(QStringLiteral("a"), static_cast<ZelCartella *>(nullptr));
    // A direct request for the sound obeys the switch as well.
    mgr.Suona();
    QCOMPARE(mgr.beeps, 0);
    // Switched on again, the pause counts from the last check made with
    // sound on (here: creation), so the next message beeps.
    mgr.SetSuonoOn(true);
    mgr.Aggiungi(QStringLiteral("b"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(mgr.beeps, 1);
}

void TestMsgMgrRules::clearInCommandMode_data()
{
    // Three messages are posted: one on the document, one on its table and one without document.
    // Unforced clears in command mode remove nothing, so 3 remain. Forced, the document clear also
    // takes the table's message and leaves 1, while the place clear takes only the table row and
    // leaves 2.
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("remaining");
    QTest::newRow("all") << 0 << false << 3;
    QTest::newRow("document") << 1 << false << 3;
    QTest::newRow("place") << 2 << false << 3;
    QTest::newRow("all forced") << 0 << true << 0;
    QTest::newRow("document forced") << 1 << true << 1;
    QTest::newRow("place forced") << 2 << true << 2;
}

void TestMsgMgrRules::clearInCommandMode()
{
    QFETCH(int, form);
    QFETCH(bool, force);
    QFETCH(int, remaining);
    ZelCartella doc(m_opzioni);
    ZDTabDati table(&doc, 100);
    MsgMgr mgr;
    mgr.Aggiungi(QStringLiteral("a"), &doc);
    mgr.Aggiungi(QStringLiteral("b"), &table, 3, 5);
    mgr.Aggiungi(QStringLiteral("c"), static_cast<ZelCartella *>(nullptr));
    mgr.SetCmdMode(true);
    QSignalSpy cleared(&mgr, &MsgMgr::MessagesCleared);
    switch (form) {
    case 0: mgr.ClearList(force); break;
    case 1: mgr.ClearList(&doc, force); break;
    // The place is document, table and row. The message was posted at column 5 and still goes,
    // because the column plays no part in the match.
    case 2: mgr.ClearList(&doc, &table, 3, force); break;
    }
    QCOMPARE(mgr.GetCount(), remaining);
    // MessagesCleared announces clears of the whole list or of a document. A place clear does not
    // emit it, and neither does a clear that command mode ignored.
    QCOMPARE(cleared.count(), (force && form != 2) ? 1 : 0);
}

void TestMsgMgrRules::clearDocumentWithoutMessagesEmitsNothing()
{
    ZelCartella doc(m_opzioni);
    MsgMgr mgr;
    QSignalSpy cleared(&mgr, &MsgMgr::MessagesCleared);
    // A document clear that finds nothing to remove stays silent, unlike the clear of the whole
    // list below.
    mgr.ClearList(&doc);
    QCOMPARE(cleared.count(), 0);
    mgr.ClearList();
    QCOMPARE(cleared.count(), 1); // an empty list still announces it
}

void TestMsgMgrRules::clearPlaceRemovesExactlyThatPlace()
{
    ZelCartella doc(m_opzioni);
    ZDTabDati table(&doc, 100);
    MsgMgr mgr;
    mgr.Aggiungi(QStringLiteral("doc 1"), &doc);
    mgr.Aggiungi(QStringLiteral("table"), &table, 1, 2);
    mgr.Aggiungi(QStringLiteral("table no row"), &table, -1, 2);
    mgr.Aggiungi(QStringLiteral("doc 2"), &doc);
    mgr.Aggiungi(QStringLiteral("none"), static_cast<ZelCartella *>(nullptr));
    QSignalSpy deleted(&mgr, &MsgMgr::MessageDeleted);
    QSignalSpy cleared(&mgr, &MsgMgr::MessagesCleared);
    // Taken before the clear, since the numbers of removed messages can no longer be read from the
    // list afterwards.
    const QList<quint64> ids = mgr.GetListaMessaggi();

    // A null table with row -1 means the document itself, not everything in it. "table no row"
    // also has row -1 but keeps its table, and "none" has no document, so only the messages at
    // positions 0 and 3 go, each with its own MessageDeleted.
    mgr.ClearList(&doc, nullptr, -1);
    QCOMPARE(deleted.count(), 2);
    QCOMPARE(deleted.at(0).at(0).toULongLong(), ids.at(0));
    QCOMPARE(deleted.at(1).at(0).toULongLong(), ids.at(3));
    QCOMPARE(cleared.count(), 0);
    QCOMPARE(mgr.GetListaMessaggi(), (QList<quint64>{ids.at(1), ids.at(2), ids.at(4)}));
}

void TestMsgMgrRules::clearPlaceAfterManyRows()
{
    // Row checks clear a row's messages before they check it again; each
    // clear touches only that row's messages.
    ZelCartella doc(m_opzioni);
    ZDTabDati table(&doc, 100);
    MsgMgr mgr;
    for (int row = 0; row < 2000; ++row)
        mgr.Aggiungi(QStringLiteral("e"), &table, row, 1);
    for (int row = 0; row < 2000; row += 2)
        mgr.ClearList(&doc, &table, row);
    // Of 2000 messages the 1000 on even rows are gone. This also relies on MaxMessaggi being at
    // least 2000; with a lower limit the oldest rows would be dropped while posting and the count
    // would differ.
    QCOMPARE(mgr.GetCount(), 1000);
    for (quint64 id : mgr.GetListaMessaggi())
        QCOMPARE(mgr.GetMessaggio(id).nrRiga % 2, qint64(1));
}

void TestMsgMgrRules::closedDocumentMatchesNoLaterDocument_data()
{
    QTest::addColumn<bool>("inRun");
    QTest::newRow("posted at once") << false;
    // Waiting in a run while the document closes and the later one is
    // built, and stored only when the run ends.
    QTest::newRow("posted in a run") << true;
}

void TestMsgMgrRules::closedDocumentMatchesNoLaterDocument()
{
    QFETCH(bool, inRun);
    // A later document built at the very address of a closed one must not
    // inherit its messages.
    alignas(ZelCartella) unsigned char storage[sizeof(ZelCartella)];
    // The document living in the storage, destroyed however the test ends.
    struct InStorage
    {
        // Null while no document lives in the storage, so the destructor neither misses a living
        // document nor destroys one twice.
        ZelCartella *document = nullptr;
        ~InStorage()
        {
            if (document)
                document->~ZelCartella();
        }
    } living;
    MsgMgr mgr;
    mgr.SetSuonoOn(false);
    // While a Serie exists the messages wait in it. Declared after the manager, it is also
    // destroyed before it if a check returns early. Without a run the pointer is null and the
    // reset below does nothing.
    std::unique_ptr<MsgMgr::Serie> run(inRun ? new MsgMgr::Serie(&mgr) : nullptr);
    living.document = new (storage) ZelCartella(m_opzioni);
    mgr.Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO), QStringLiteral("old"), living.document);
    // Placement new needs an explicit destructor call. The storage itself stays, which is what
    // lets the second document take the same address.
    living.document->~ZelCartella();
    living.document = nullptr;

    auto *second = new (storage) ZelCartella(m_opzioni);
    living.document = second;
    // Confirms the premise of the test: equal addresses, so a comparison by address alone would
    // confuse the two documents.
    QCOMPARE(static_cast<void *>(second), static_cast<void *>(storage));
    // Ends the run, so its message is stored only now, when the second document already stands at
    // the old address.
    run.reset();
    const TipoMessaggio kept = mgr.GetMessaggio(mgr.GetListaMessaggi().first());
    QCOMPARE(kept.testoAggiuntivo, QStringLiteral("old"));
    // HasCartella remembers that the message was posted on a document, while GetCartella gives
    // null once that document is closed. Together they tell a closed document from none at all.
    QVERIFY(kept.HasCartella());
    QCOMPARE(kept.GetCartella(), static_cast<ZelCartella *>(nullptr));
    QVERIFY(mgr.GetListaMessaggi(second).isEmpty());
    QCOMPARE(mgr.GetMaxLevelMessaggi(second), 0);
    // Forced, so that nothing but the failed match can keep the message in the list.
    mgr.ClearList(second, true);
    mgr.ClearList(second, nullptr, -1, true);
    // Nor is it a message without document.
    mgr.ClearList(nullptr, nullptr, -1, true);
    QCOMPARE(mgr.GetCount(), 1);
    QCOMPARE(mgr.GetMessaggio(mgr.GetListaMessaggi().first()).FormattaRigaColonna(true), QString());
}

void TestMsgMgrRules::maxLevelPerDocument()
{
    ZelCartella doc(m_opzioni);
    ZelCartella other(m_opzioni);
    MsgMgr mgr;
    const AppMsg text(AppMsg::ERR_FILENONVALIDO);
    // 0 is the answer both for no messages and for plain messages only, so it does not show
    // whether the document has any.
    QCOMPARE(mgr.GetMaxLevelMessaggi(&doc), 0);
    mgr.Aggiungi(text, &doc);
    QCOMPARE(mgr.GetMaxLevelMessaggi(&doc), 0);
    mgr.AggiungiAvviso(text, &doc);
    // The error on the other document must not count here: the maximum for doc stays at 1, the
    // warning's level.
    mgr.AggiungiErrore(text, &other);
    QCOMPARE(mgr.GetMaxLevelMessaggi(&doc), 1);
    mgr.AggiungiErrore(text, &doc);
    QCOMPARE(mgr.GetMaxLevelMessaggi(&doc), 2);
    QCOMPARE(mgr.GetListaMessaggi(&doc).size(), 3);
    // Here null means no filter and lists all four messages, three of doc and one of other. In the
    // place form of ClearList a null document means messages without document instead.
    QCOMPARE(mgr.GetListaMessaggi(nullptr).size(), 4);
}

void TestMsgMgrRules::popupAndDontWarn()
{
    FakePopup popup;
    MsgMgr::SetPopup(&popup);
    MsgMgr mgr;
    QSignalSpy display(&mgr, &MsgMgr::MsgDisplayChanged);
    mgr.Aggiungi(QStringLiteral("a"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(popup.shown, 1);
    QCOMPARE(display.count(), 0);
    // The answer is given while the popup is shown, so "b" still appears and only later messages
    // are held back. The change is announced once, with false.
    popup.tickDontWarn = true;
    mgr.Aggiungi(QStringLiteral("b"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(popup.shown, 2);
    QCOMPARE(display.count(), 1);
    QCOMPARE(display.at(0).at(0).toBool(), false);
    QVERIFY(!mgr.IsMsgDisplay());
    mgr.Aggiungi(QStringLiteral("c"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(popup.shown, 2);
    QCOMPARE(mgr.GetCount(), 3); // still listed
    // Switching the display on again brings the popup back for the next message.
    mgr.SetMsgDisplay(true);
    mgr.Aggiungi(QStringLiteral("d"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(popup.shown, 3);
}

void TestMsgMgrRules::noPopupInTestOrCommandMode()
{
    FakePopup popup;
    MsgMgr::SetPopup(&popup);
    CountingMsgMgr mgr;
    QSignalSpy testMode(&mgr, &MsgMgr::TestModeChanged);
    // Test mode brings command mode with it and turns the sound off; leaving it turns the sound on
    // again.
    mgr.SetTestMode(true);
    QVERIFY(mgr.IsTestMode());
    QVERIFY(mgr.IsCmdMode());
    QVERIFY(!mgr.IsSuonoOn());
    // Waits out the beep pause, so that test mode alone accounts for the missing beep.
    QTest::qSleep(600);
    mgr.Aggiungi(QStringLiteral("a"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(popup.shown, 0);
    QCOMPARE(mgr.beeps, 0);
    mgr.SetTestMode(false);
    QCOMPARE(testMode.count(), 2);
    QVERIFY(mgr.IsSuonoOn());
    // Command mode is set by itself here, to show that it holds the popup back without test mode.
    mgr.SetCmdMode(true);
    mgr.Aggiungi(QStringLiteral("b"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(popup.shown, 0);
    mgr.SetCmdMode(false);
    mgr.Aggiungi(QStringLiteral("c"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(popup.shown, 1);
}

void TestMsgMgrRules::formatPositionAndLog()
{
    ZelCartella doc(m_opzioni);
    ZDTabDati table(&doc, 100);
    table.SetHeader(QStringLiteral("Transactions"));
    MsgMgr mgr;
    // The word for "row" comes from the same translated text the manager's output is compared
    // with, so it is not fixed to one language.
    const QString row = AppText(AppText::SEGNORIGA).translate();
    // A column number the table does not hold: header and ": " only.
    mgr.Aggiungi(QStringLiteral("Bad"), QString(), &table, -1, 5);
    // Rows count from 0 inside and from 1 in the text, so row 11 is shown as 12.
    mgr.Aggiungi(QStringLiteral("Bad"), QStringLiteral("x"), &table, 11, 0);
    mgr.Aggiungi(QStringLiteral("Note"), QString(), static_cast<ZelCartella *>(nullptr));
    const QList<quint64> ids = mgr.GetListaMessaggi();
    QCOMPARE(mgr.GetMessaggio(ids.at(0)).FormattaRigaColonna(false), QStringLiteral("[Transactions: ] "));
    QCOMPARE(mgr.GetMessaggio(ids.at(1)).FormattaMessaggio(false, true),
             QStringLiteral("[Transactions: ") + row + QStringLiteral(" 12] \"x\"\r\nBad"));
    // The log has one line per message in posting order, each ending in CR LF. The additional text
    // stands in quotes before the main text, joined by a space, where FormattaMessaggio above
    // breaks the line. The message without document gets no bracket.
    QCOMPARE(mgr.GetLogMessaggi(),
             QStringLiteral("[Transactions: ] Bad\r\n[Transactions: ") + row + QStringLiteral(" 12] \"x\" Bad\r\n")
                 + QStringLiteral("Note\r\n"));
}

void TestMsgMgrRules::placeTurnsBackIntoDocumentAndTable_data()
{
    QTest::addColumn<bool>("onDocument");
    QTest::addColumn<bool>("onTable");
    QTest::newRow("table") << true << true;
    QTest::newRow("document") << true << false;
    QTest::newRow("nowhere") << false << false;
}

void TestMsgMgrRules::placeTurnsBackIntoDocumentAndTable()
{
    // The message pane goes to a message's row: the place a message keeps
    // must be the very document and table it was posted on, as their own
    // classes, and nothing once the table is gone.
    QFETCH(bool, onDocument);
    QFETCH(bool, onTable);
    ZelCartella doc(m_opzioni);
    // Created with new so that the table can be deleted while the document and the message live
    // on.
    auto *table = new ZDTabDati(&doc, 100);
    MsgMgr mgr;
    if (onTable)
        mgr.Aggiungi(QStringLiteral("t"), table, 3, 0);
    else
        mgr.Aggiungi(QStringLiteral("d"), onDocument ? &doc : static_cast<ZelCartella *>(nullptr));
    const TipoMessaggio m = mgr.GetMessaggio(mgr.GetListaMessaggi().first());
    QCOMPARE(qobject_cast<ZelCartella *>(m.GetCartella()), onDocument ? &doc : nullptr);
    QCOMPARE(qobject_cast<ZDTabDati *>(m.GetDataUnit()), onTable ? table : nullptr);
    QCOMPARE(m.IsCartella(&doc), onDocument);
    QCOMPARE(m.IsDataUnit(table), onTable);

    delete table;
    // Read again after the delete: the table pointer is now null, but HasDataUnit still says that
    // there was one. The document is unaffected by the loss of its table.
    const TipoMessaggio after = mgr.GetMessaggio(mgr.GetListaMessaggi().first());
    QCOMPARE(after.GetDataUnit(), static_cast<IMsgDataUnit *>(nullptr));
    QCOMPARE(after.HasDataUnit(), onTable);
    QCOMPARE(qobject_cast<ZelCartella *>(after.GetCartella()), onDocument ? &doc : nullptr);
}

} // namespace zt_msgmgrrules

using zt_msgmgrrules::TestMsgMgrRules;

ZEL_TEST(TestMsgMgrRules)
#include "tst_msgmgrrules.moc"
