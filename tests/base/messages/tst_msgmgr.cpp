/*
 * Checks the message manager: the place a message names, the list with its limit, the signals, the
 * popup and the help link. Documents and tables are registered with a shared ZelCartMgr before
 * messages refer to them, because a message follows its document pointer only while the document
 * is open. Two scope objects change how posting works: during a Serie, messages may wait until
 * something reads the list, and during a Risposta, popups are held back and joined into one at its
 * end. The popup and the ToolMgr pointers are shared by the whole program, so tests that set them
 * must reset them.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrlQuery>

#include <memory>

#include "base/messages/apptext.h"
#include "base/document/cartellaappdes.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/messages/msgmgr.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cprogrversion.h"

namespace zt_msgmgr {

// A message with an argument, as an import posts one for each line.
class LineText : public TextDef
{
public:
    LineText(int line, const QString &amount)
        : TextDef("TestMsgMgr", -1)
    {
        set("Line %1: the amount %2 was rounded", nullptr, "ROUNDED");
        addArg(line).addArg(amount);
    }
};

// What a list holds, message by message, numbers included.
QStringList held(const MsgMgr &manager)
{
    QStringList lines;
    for (quint64 id : manager.GetListaMessaggi()) {
        const TipoMessaggio message = manager.GetMessaggio(id);
        // The fields are number, text, help id, extra text, row, and 1 or 0 for whether the
        // message has a document. Two managers given the same posts can then be compared as plain
        // string lists.
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(id)
                     .arg(message.testo, message.id, message.testoAggiuntivo)
                     .arg(message.nrRiga)
                     .arg(message.GetCartella() != nullptr);
    }
    return lines;
}

// A popup that notes the texts it was shown (and the level, help topic
// and extra text of each); with dontWarn, the person ticks "Don't warn".
class ShownPopup : public IDlgAvvisaMessaggi
{
public:
    QStringList texts;
    QStringList details;
    bool dontWarn = false;
    // The return value is the "Don't warn" answer: true tells the manager to stop showing popups.
    // Both lists get one entry for each call, so equal indexes belong to the same popup.
    bool AvvisaMessaggio(const TipoMessaggio &message) override
    {
        texts << message.testo;
        details << QStringLiteral("%1|%2|%3").arg(message.level).arg(message.id, message.testoAggiuntivo);
        return dontWarn;
    }
};

// Stands in for the browser, as in the help tests. Both classes have the same name, and their
// separate namespaces keep them apart.
class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestMsgMgr : public QObject
{
    Q_OBJECT

private:
    ZelCartMgr *m_cartMgr = nullptr;
    ZelCartella *m_books = nullptr;
    ZDTabDati *m_transactions = nullptr;
    BrowserCatcher m_browser;

    // Creates a document, names it and registers it with the manager. The tests do not delete it
    // themselves: they close it through DeleteZelCartella() or leave it to the manager. An empty
    // fileName gives a document without a name.
    ZelCartella *newDocument(const QString &fileName)
    {
        auto *document = new ZelCartella(OpzioniCreaCartella(CartellaAppDes(100, 100, 100)));
        document->SetNomeFile(fileName);
        m_cartMgr->AddZelCartella(document);
        return document;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_cartMgr = new ZelCartMgr();
        // The global pointer is set before the first document is built, and stays set while
        // messages format their places.
        ToolMgr::cartMgr = m_cartMgr;
        m_books = newDocument(QStringLiteral("/data/books.qv3"));
        m_transactions = new ZDTabDati(m_books, 200);
        m_transactions->SetHeader(QStringLiteral("Transactions"));
        m_books->AddZelDataUnit(m_transactions);
        ColonnaList columns;
        // The column's number is 3, which the position tests use as the known column, while 5 is
        // unknown and 0 means no column. A failure here, in initTestCase(), keeps the other tests
        // from running.
        QVERIFY(columns.ColonnaInsertAt(TipoColonna(QStringLiteral("Date"), 3, TipoDefCampo(), 100), 0));
        TipoVisteList views;
        views.ColonnaListSet(columns);
        m_transactions->SetVisteList(views);
        Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Cleared before the manager is deleted, so the global never points to a deleted object.
        ToolMgr::cartMgr = nullptr;
        delete m_cartMgr;
    }

    void positionText_data()
    {
        QTest::addColumn<bool>("onTable");
        // Rows count from 0 in the message and from 1 in the text, so 11 reads "Row 12" and 3
        // reads "Row 4". A row of -1 means that the message has none.
        QTest::addColumn<qlonglong>("row");
        QTest::addColumn<int>("ncd");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table, row, column, file") << true << 11LL << 3 << true
                                                  << "[books, Transactions: Row 12, Column Date] ";
        QTest::newRow("table, row, column") << true << 11LL << 3 << false << "[Transactions: Row 12, Column Date] ";
        QTest::newRow("table, column") << true << -1LL << 3 << false << "[Transactions: Column Date] ";
        QTest::newRow("table, row, file") << true << 11LL << 0 << true << "[books, Transactions: Row 12] ";
        QTest::newRow("table, row") << true << 11LL << 0 << false << "[Transactions: Row 12] ";
        // A column number without a matching column still brings the colon and space, with no name
        // after them.
        QTest::newRow("table, unknown column") << true << -1LL << 5 << false << "[Transactions: ] ";
        QTest::newRow("table only") << true << -1LL << 0 << true << "[books, Transactions] ";
        QTest::newRow("document, file") << false << -1LL << 0 << true << "[books] ";
        QTest::newRow("document, no file") << false << -1LL << 0 << false << "";
        // Without a table, the row stands after the bracket instead of inside it.
        QTest::newRow("document, row") << false << 3LL << 0 << true << "[books] Row 4 ";
    }
    void positionText()
    {
        QFETCH(bool, onTable);
        QFETCH(qlonglong, row);
        QFETCH(int, ncd);
        QFETCH(bool, withFile);
        QFETCH(QString, expected);
        // For a table message the document is passed as null, yet "books" is expected: the message
        // has to find the document through its table.
        const TipoMessaggio message(QStringLiteral("text"), QString(), onTable ? nullptr : m_books,
                                    onTable ? m_transactions : nullptr, row, ncd);
        QCOMPARE(message.FormattaRigaColonna(withFile), expected);
    }

    void closedDocument()
    {
        ZelCartella *closed = newDocument(QStringLiteral("/data/old.qv3"));
        auto *table = new ZDTabDati(closed, 200);
        table->SetHeader(QStringLiteral("Accounts"));
        closed->AddZelDataUnit(table);
        // Both messages name column 3, but this table has no columns. With a row present the
        // column is left out, so the text while the document is open is "[old, Accounts: Row 5] ".
        const TipoMessaggio onRow(QStringLiteral("t"), QString(), closed, table, 4, 3);
        const TipoMessaggio noRow(QStringLiteral("t"), QString(), closed, table, -1, 3);
        QCOMPARE(onRow.FormattaRigaColonna(true), QStringLiteral("[old, Accounts: Row 5] "));
        QVERIFY(m_cartMgr->DeleteZelCartella(closed, false));
        // The pointers are dangling now: they must not be followed.
        QCOMPARE(onRow.FormattaRigaColonna(true), QStringLiteral("Row 5 "));
        QCOMPARE(noRow.FormattaRigaColonna(true), QString());
    }

    void unnamedDocumentUsesTypeDescription()
    {
        ZelCartella *unnamed = newDocument(QString());
        const TipoMessaggio message(QStringLiteral("t"), QString(), unnamed, nullptr, -1, 0);
        // The description of the document's type takes the place of the missing file name, both
        // here and in the name proposed for saving, which adds the program's extension.
        QCOMPARE(message.FormattaRigaColonna(true), QStringLiteral("[Double-entry] "));
        QCOMPARE(unnamed->GetNomePerSalvataggio(true), QStringLiteral("Double-entry.") + CProgrVersion::GetFileExtention());
        QCOMPARE(m_books->GetNomePerSalvataggio(true), QStringLiteral("books.qv3"));
        QVERIFY(m_cartMgr->DeleteZelCartella(unnamed, false));
        // A second call with the same pointer must return false. The document is gone by then, so
        // the manager can decide this only from the pointer's value, not by reading through it.
        QVERIFY(!m_cartMgr->DeleteZelCartella(unnamed, false));
    }

    void messageLine_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("newLine");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extra") << "" << false << "[Transactions: Row 1] Amount missing";
        // The extra text is put in quotes as it is, so a quote inside it is not doubled or
        // escaped.
        QTest::newRow("extra") << "x\"y" << false << "[Transactions: Row 1] \"x\"y\" Amount missing";
        // The line break replaces the space between the extra text and the message; the place
        // stays on the first line.
        QTest::newRow("extra, new line") << "v" << true << "[Transactions: Row 1] \"v\"\r\nAmount missing";
    }
    void messageLine()
    {
        QFETCH(QString, extra);
        QFETCH(bool, newLine);
        QFETCH(QString, expected);
        const TipoMessaggio message(QStringLiteral("Amount missing"), extra, m_books, m_transactions, 0, 0);
        QCOMPARE(message.FormattaMessaggio(false, newLine), expected);
    }

    void logText()
    {
        MsgMgr manager;
        manager.SetTestMode(true);
        QCOMPARE(manager.GetLogMessaggi(), QString());
        manager.Aggiungi(QStringLiteral("First"), QStringLiteral("e"), m_transactions, 1, 0);
        manager.Aggiungi(QStringLiteral("Second"), m_books);
        // Log lines leave the file name out, so a message on the document alone has no place in
        // front. The last line ends with a line break too.
        QCOMPARE(manager.GetLogMessaggi(),
                 QStringLiteral("[Transactions: Row 2] \"e\" First\r\nSecond\r\n"));
    }

    void addingAndLimit()
    {
        MsgMgr manager;
        manager.SetTestMode(true);
        QSignalSpy added(&manager, &MsgMgr::MessageAdded);
        QSignalSpy deleted(&manager, &MsgMgr::MessageDeleted);
        for (int i = 0; i < MsgMgr::MaxMessaggi; ++i)
            manager.Aggiungi(QString::number(i), m_books);
        // Read before the next post, which drops this message from the full list.
        const qulonglong oldest = manager.GetListaMessaggi().first();
        manager.Aggiungi(QStringLiteral("one more"), m_books);
        QCOMPARE(manager.GetCount(), MsgMgr::MaxMessaggi);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toULongLong(), oldest);
        QCOMPARE(manager.GetMessaggio(manager.GetListaMessaggi().last()).testo, QStringLiteral("one more"));
        // Asking for a dropped number is allowed and returns an empty message with row 0. The
        // number 0 itself must not turn up in the list, as the last check shows.
        QCOMPARE(manager.GetMessaggio(oldest).testo, QString());
        QCOMPARE(manager.GetMessaggio(oldest).nrRiga, 0);
        QVERIFY(!manager.GetListaMessaggi().contains(0));
    }

    // A full list keeps dropping its oldest message for each new one: the
    // messages of each place stay found by their place, in order, however
    // many were dropped before them, and a dropped one is never found.
    void fullListKeepsPlaces()
    {
        MsgMgr manager;
        manager.SetTestMode(true);
        // Fills the list to its limit with messages on row 1, so the next three posts drop the
        // first three of them.
        for (int i = 0; i < MsgMgr::MaxMessaggi; ++i)
            manager.Aggiungi(QString::number(i), m_transactions, 1, 0);
        const QList<quint64> first = manager.GetListaMessaggi();
        manager.Aggiungi(QStringLiteral("row 2 a"), m_transactions, 2, 0);
        manager.Aggiungi(QStringLiteral("books"), m_books);
        manager.Aggiungi(QStringLiteral("row 2 b"), m_transactions, 2, 0);
        QCOMPARE(manager.GetCount(), MsgMgr::MaxMessaggi);
        const QList<quint64> ids = manager.GetListaMessaggi();
        // The three oldest are gone, so what was the fourth message is now the first.
        QCOMPARE(ids.first(), first.at(3));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(manager.GetMessaggio(first.at(i)).testo, QString());
        QCOMPARE(manager.GetMessaggio(ids.last()).testo, QStringLiteral("row 2 b"));
        QCOMPARE(manager.GetMessaggio(ids.last()).nrRiga, qint64(2));
        QCOMPARE(manager.GetMessaggio(ids.last()).GetDataUnit(), static_cast<IMsgDataUnit *>(m_transactions));

        QSignalSpy deleted(&manager, &MsgMgr::MessageDeleted);
        // Clears one place, here row 2 of the table. Its two messages are not next to each other,
        // and the one between them, on the document alone, must stay.
        manager.ClearList(m_books, m_transactions, 2, true);
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(manager.GetCount(), MsgMgr::MaxMessaggi - 2);
        QCOMPARE(manager.GetMessaggio(manager.GetListaMessaggi().last()).testo, QStringLiteral("books"));
        manager.ClearList(m_books, m_transactions, 1, true);
        // Two were deleted for row 2, and the list then held MaxMessaggi - 3 for row 1 plus
        // "books". Together that makes MaxMessaggi - 1 deletions, and the survivor is the message
        // that was last but one.
        QCOMPARE(deleted.count(), MsgMgr::MaxMessaggi - 1);
        QCOMPARE(manager.GetListaMessaggi(), QList<quint64>({ids.at(ids.size() - 2)}));
    }

    // The messages of a run come out as if each had been stored when
    // posted: the same texts, places and numbers, the oldest dropped,
    // whatever else was posted or read in between.
    void runHoldsWhatPostingEachHolds_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("inRun");
        // The index within the run before which another kind of message is posted; -1 matches no
        // index, so there is none.
        QTest::addColumn<int>("otherAt");
        QTest::addColumn<QString>("amount");

        const QString amount = QStringLiteral("1234.56");
        // Arguments longer than a waiting message keeps beside it.
        const QString longAmount = QString(200, QLatin1Char('9')) + QStringLiteral(".5");
        QTest::newRow("fewer than the list keeps") << 5 << 100 << -1 << amount;
        // Seven more than the limit, so messages must also be dropped among those of the run
        // itself, not just the ones stored before it.
        QTest::newRow("more than the list keeps") << 5 << MsgMgr::MaxMessaggi + 7 << -1 << amount;
        QTest::newRow("many more, another message between")
            << 3 << 2 * MsgMgr::MaxMessaggi + 11 << MsgMgr::MaxMessaggi + 2 << amount;
        QTest::newRow("another message first") << 0 << 40 << 0 << amount;
        QTest::newRow("long arguments") << 2 << MsgMgr::MaxMessaggi + 3 << 7 << longAmount;
        QTest::newRow("no argument text") << 0 << 3 << -1 << QString();
    }
    void runHoldsWhatPostingEachHolds()
    {
        QFETCH(int, before);
        QFETCH(int, inRun);
        QFETCH(int, otherAt);
        QFETCH(QString, amount);
        MsgMgr direct;
        MsgMgr inRunManager;
        // The count read between the run's messages, by each manager.
        QMap<MsgMgr *, int> countSeen;
        for (MsgMgr *manager : {&direct, &inRunManager}) {
            manager->SetCmdMode(true);
            manager->SetSuonoOn(false);
            for (int i = 0; i < before; ++i)
                manager->Aggiungi(QStringLiteral("before %1").arg(i), m_transactions, i, 0);
            // Declared inside the loop, so the run ends with this manager's turn. The comparisons
            // below then look at two managers with no run open.
            std::unique_ptr<MsgMgr::Serie> run;
            if (manager == &inRunManager)
                run.reset(new MsgMgr::Serie(manager));
            for (int i = 0; i < inRun; ++i) {
                if (i == otherAt) {
                    manager->Aggiungi(QStringLiteral("between"), QStringLiteral("x"), m_transactions, 9, 1);
                    // The count is read while messages may still be waiting, and it must include
                    // them. With nothing before and the other message first, both managers answer
                    // 1.
                    countSeen[manager] = manager->GetCount();
                }
                manager->Aggiungi(LineText(i + 2, amount + QString::number(i % 10)), QStringLiteral("extra"), m_books);
            }
        }
        // Cases without a message in between never read the count, so both sides fall back to -1
        // and are equal.
        QCOMPARE(countSeen.value(&inRunManager, -1), countSeen.value(&direct, -1));
        QCOMPARE(held(inRunManager), held(direct));
        QCOMPARE(inRunManager.GetLogMessaggi(), direct.GetLogMessaggi());
        // The newest message and the following number are the same too.
        direct.Aggiungi(QStringLiteral("after"), m_books);
        inRunManager.Aggiungi(QStringLiteral("after"), m_books);
        // The numbers of the newest messages are compared, which shows that a run uses up as many
        // numbers as posting one by one.
        QCOMPARE(inRunManager.GetListaMessaggi().constLast(), direct.GetListaMessaggi().constLast());
    }

    // Where something watches the list, each message of a run is announced
    // when it is posted; a run hides nothing from a receiver, nor from the
    // user where the popup shows each message.
    void runPostsAtOnceWhenWatched_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::newRow("a receiver of the list") << false;
        QTest::newRow("the popup") << true;
    }
    void runPostsAtOnceWhenWatched()
    {
        QFETCH(bool, popup);
        MsgMgr manager;
        manager.SetSuonoOn(false);
        ShownPopup shown;
        // The spy's connection is what makes the list watched, so it is created just for that
        // case. With the popup the list has no receiver, and the popup must be reason enough to
        // post at once.
        std::unique_ptr<QSignalSpy> added;
        if (popup)
            MsgMgr::SetPopup(&shown);
        else
            added.reset(new QSignalSpy(&manager, &MsgMgr::MessageAdded));
        // Used as a guard: its deleter removes the popup when the test ends, also after a failing
        // QCOMPARE that returns early. It takes the address of shown because unique_ptr does not
        // call a deleter for a null pointer. It stands after shown and before the run, so the run
        // ends first, then the popup is removed, and shown is destroyed last.
        const std::unique_ptr<void, void (*)(void *)> noPopupAfter(&shown, [](void *) { MsgMgr::SetPopup(nullptr); });
        MsgMgr::Serie run(&manager);
        for (int i = 0; i < 3; ++i) {
            manager.Aggiungi(LineText(i, QStringLiteral("1")), QString(), m_books);
            if (popup) {
                // Checked inside the loop while the run is open, so a message that waited for the
                // end of the run would fail at once.
                QCOMPARE(shown.texts.size(), i + 1);
                QCOMPARE(shown.texts.last(), LineText(i, QStringLiteral("1")).translate());
            } else {
                QCOMPARE(added->count(), i + 1);
            }
        }
    }

    // A receiver that connects during a run sees the messages posted before
    // it in the list, and each later one announced.
    void runStoresBeforeAReceiverConnects()
    {
        MsgMgr manager;
        manager.SetCmdMode(true);
        manager.SetSuonoOn(false);
        MsgMgr::Serie run(&manager);
        manager.Aggiungi(LineText(1, QStringLiteral("1")), QString(), m_books);
        QSignalSpy added(&manager, &MsgMgr::MessageAdded);
        // The first message is not announced to a receiver that came after it. Storing it late
        // must not send a signal for it either, so the next post brings the count to 1, not 2.
        QCOMPARE(added.count(), 0);
        manager.Aggiungi(LineText(2, QStringLiteral("2")), QString(), m_books);
        QCOMPARE(added.count(), 1);
        // Both messages are in the list, though the spy heard of one.
        QCOMPARE(held(manager).size(), 2);
    }

    // Every way of reading or clearing the list finds the messages of a run
    // that are still waiting, as it would find them had each been stored
    // when posted: a reader that forgot them would see an old list, and a
    // clear would leave them to turn up after it.
    void readersFindAWaitingRun_data()
    {
        QTest::addColumn<QString>("reader");
        // The first five cases expect what the reader returns during the run. The three clearing
        // cases expect the count taken after it, so a message left waiting would make it more than
        // 0.
        QTest::addColumn<QString>("expected");
        QTest::newRow("list") << "list" << "1,2,3";
        QTest::newRow("list of the document") << "document list" << "1,2,3";
        // Numbers start at 1 in a new manager, so the third message has number 3, which is also
        // its line and amount.
        QTest::newRow("message by number") << "message" << "Line 3: the amount 3 was rounded";
        QTest::newRow("log") << "log" << "3 lines";
        QTest::newRow("count") << "count" << "3";
        QTest::newRow("clear all") << "clear" << "0 after the run";
        QTest::newRow("clear the document") << "clear document" << "0 after the run";
        QTest::newRow("clear the place") << "clear place" << "0 after the run";
    }
    void readersFindAWaitingRun()
    {
        QFETCH(QString, reader);
        QFETCH(QString, expected);
        MsgMgr manager;
        manager.SetCmdMode(true);
        manager.SetSuonoOn(false);
        QString seen;
        {
            // The inner block ends the run before the count for the clearing cases is read.
            MsgMgr::Serie run(&manager);
            for (int i = 1; i <= 3; ++i)
                manager.Aggiungi(LineText(i, QString::number(i)), QString(), m_books);
            if (reader == QLatin1String("list") || reader == QLatin1String("document list")) {
                const QList<quint64> ids = reader == QLatin1String("list") ? manager.GetListaMessaggi()
                                                                           : manager.GetListaMessaggi(m_books);
                QStringList numbers;
                for (quint64 id : ids)
                    numbers << QString::number(id);
                seen = numbers.join(QLatin1Char(','));
            } else if (reader == QLatin1String("message")) {
                seen = manager.GetMessaggio(3).testo;
            } else if (reader == QLatin1String("log")) {
                seen = QStringLiteral("%1 lines").arg(manager.GetLogMessaggi().count(QLatin1String("\r\n")));
            } else if (reader == QLatin1String("count")) {
                seen = QString::number(manager.GetCount());
            } else {
                // The last argument, true, forces the clearing: in command mode a clear without it
                // leaves the list as it is.
                if (reader == QLatin1String("clear"))
                    manager.ClearList(true);
                else if (reader == QLatin1String("clear document"))
                    manager.ClearList(m_books, true);
                else
                    manager.ClearList(m_books, nullptr, -1, true);
            }
        }
        // The clearing branches leave seen empty, which marks them here. A reader that wrongly
        // returned an empty text would also get the count text and so still fail the comparison.
        if (seen.isEmpty())
            seen = QStringLiteral("%1 after the run").arg(manager.GetCount());
        QCOMPARE(seen, expected);
    }

    // A popup installed during a run shows what is posted after it, not the
    // messages that waited because nothing showed them then.
    void popupInstalledDuringARunShowsOnlyLaterMessages()
    {
        MsgMgr manager;
        manager.SetSuonoOn(false);
        MsgMgr *const program = ToolMgr::msgMgr;
        // SetPopup() is static and takes no manager, so this one is made the program's manager
        // while the popup is installed in the middle of the run.
        ToolMgr::msgMgr = &manager;
        ShownPopup shown;
        // Removes the popup on each way out of the test, before shown is destroyed. The popup is
        // installed later, but a null popup is harmless to set again.
        const std::unique_ptr<void, void (*)(void *)> restore(&shown, [](void *) { MsgMgr::SetPopup(nullptr); });
        {
            MsgMgr::Serie run(&manager);
            manager.Aggiungi(LineText(1, QStringLiteral("1")), QString(), m_books);
            manager.Aggiungi(LineText(2, QStringLiteral("2")), QString(), m_books);
            // Two messages are waiting at this point. They must reach the list without coming up
            // in the popup, now or when the run ends.
            MsgMgr::SetPopup(&shown);
            manager.Aggiungi(LineText(3, QStringLiteral("3")), QString(), m_books);
        }
        // Put back before the comparisons, since a failing one returns and would leave the global
        // pointing to the local manager.
        ToolMgr::msgMgr = program;
        QCOMPARE(shown.texts, QStringList{LineText(3, QStringLiteral("3")).translate()});
        QCOMPARE(held(manager).size(), 3);
        // The parentheses keep the preprocessor from splitting the macro's arguments at the commas
        // in the braces. The numbers show that waiting and later messages stay in the order
        // posted.
        QCOMPARE(manager.GetListaMessaggi(), (QList<quint64>{1, 2, 3}));
    }

    // The messages of one answer are listed one by one as they are posted,
    // and come up once, together, when the answer ends: as the gravest of
    // them, the texts in the order posted, a message about another file
    // naming it. Answers inside one another are one; after the answer,
    // each message comes up on its own again.
    void oneAnswerOnePopup()
    {
        MsgMgr manager;
        manager.SetSuonoOn(false);
        ShownPopup shown;
        MsgMgr::SetPopup(&shown);
        const std::unique_ptr<void, void (*)(void *)> restore(&shown, [](void *) { MsgMgr::SetPopup(nullptr); });
        {
            // The object needs a name: a temporary would end with its own statement, and the
            // messages below would be outside the answer.
            const MsgMgr::Risposta answer(&manager);
            manager.Aggiungi(QStringLiteral("Why"), QStringLiteral("/data/a.qv3"), m_books);
            {
                // The end of this inner answer must not show anything. The check after its block
                // finds no popup, because the outer answer is still open.
                const MsgMgr::Risposta inner(&manager);
                manager.AggiungiErrore(AppMsg(AppMsg::ERR_FILENONSCRIVE), QStringLiteral("/data/a.qv3"), m_books);
            }
            QVERIFY(shown.texts.isEmpty());
            // The extra text differs from the one of the gravest message, so this line of the
            // joined text gets its file in quotes in front.
            manager.Aggiungi(QStringLiteral("The backup"), QStringLiteral("/data/a.qv3.bak"), m_books);
            // Joining concerns the popup alone: the list already holds the three separate messages
            // before the answer ends.
            QCOMPARE(manager.GetCount(), 3);
        }
        QCOMPARE(shown.texts, QStringList{QStringLiteral("Why\n") + AppMsg(AppMsg::ERR_FILENONSCRIVE).translate()
                                          + QStringLiteral("\n\"/data/a.qv3.bak\" The backup")});
        // Level, help id and extra text come from the error, the gravest of the three, although it
        // was posted second and inside the inner answer.
        QCOMPARE(shown.details, QStringList{QStringLiteral("2|AppMsg::ERR_FILENONSCRIVE|/data/a.qv3")});
        manager.Aggiungi(QStringLiteral("Alone"), QString(), m_books);
        QCOMPARE(shown.texts.size(), 2);
        QCOMPARE(shown.texts.last(), QStringLiteral("Alone"));
        // An answer with nothing to show shows nothing; "Don't warn" in its
        // popup switches the popups off.
        { const MsgMgr::Risposta empty(&manager); }
        QCOMPARE(shown.texts.size(), 2);
        // From here on the popup answers "Don't warn". The pair below is still shown, as one
        // popup, and its answer then switches the display off for this manager.
        shown.dontWarn = true;
        {
            const MsgMgr::Risposta answer(&manager);
            manager.Aggiungi(QStringLiteral("One"), QString(), m_books);
            manager.Aggiungi(QStringLiteral("Two"), QString(), m_books);
        }
        QCOMPARE(shown.texts.last(), QStringLiteral("One\nTwo"));
        QVERIFY(!manager.IsMsgDisplay());
    }

    void levelsAndIds()
    {
        MsgMgr manager;
        manager.SetTestMode(true);
        const AppMsg text(AppMsg::ERR_FILENONVALIDO);
        // Only the table is passed, and the document is worked out from it: GetCartella() returns
        // m_books below, and the message counts towards that document's highest level.
        manager.AggiungiAvviso(text, QStringLiteral("x"), m_transactions, 2, 0);
        QCOMPARE(manager.GetMaxLevelMessaggi(m_books), 1);
        manager.AggiungiErrore(text, m_books);
        // The warning gave level 1 and the error raises it to 2. The highest level counts,
        // whichever message was posted first.
        QCOMPARE(manager.GetMaxLevelMessaggi(m_books), 2);
        const TipoMessaggio first = manager.GetMessaggio(manager.GetListaMessaggi().first());
        QCOMPARE(first.id, text.id());
        QCOMPARE(first.GetCartella(), m_books);
        QCOMPARE(int(first.level), 1);
    }

    void clearing()
    {
        MsgMgr manager;
        manager.SetTestMode(true); // command mode too: clearing needs force
        manager.Aggiungi(QStringLiteral("a"), m_books);
        manager.Aggiungi(QStringLiteral("b"), m_transactions, 3, 0);
        QSignalSpy cleared(&manager, &MsgMgr::MessagesCleared);
        QSignalSpy deleted(&manager, &MsgMgr::MessageDeleted);
        // Neither call passes force, so in command mode both leave the two messages in place.
        manager.ClearList();
        manager.ClearList(m_books);
        QCOMPARE(manager.GetCount(), 2);
        // Names the document with no table and no row, so it removes "a" and leaves "b", which
        // belongs to row 3 of the table.
        manager.ClearList(m_books, nullptr, -1, true);
        QCOMPARE(manager.GetCount(), 1);
        QCOMPARE(deleted.count(), 1);
        // Clearing a place announces each removed message with MessageDeleted. MessagesCleared
        // comes when the whole list is cleared, as the next step shows.
        QCOMPARE(cleared.count(), 0);
        manager.ClearList(true);
        QCOMPARE(manager.GetCount(), 0);
        QCOMPARE(cleared.count(), 1);
    }

    void helpOnMessage()
    {
        MsgMgr manager;
        manager.SetTestMode(true);
        const AppMsg text(AppMsg::ERR_FILENONVALIDO);
        manager.AggiungiErrore(text, m_books);
        m_browser.opened.clear();
        // The argument is a position in the list, not a message number. With one message, -1 and 1
        // are both out of range and must open nothing, while 0 opens its topic.
        manager.GetHelpOnMessage(-1);
        manager.GetHelpOnMessage(1);
        QVERIFY(m_browser.opened.isEmpty());
        manager.GetHelpOnMessage(0);
        QCOMPARE(m_browser.opened.size(), 1);
        // The topic in the address is the message's id in lower case.
        QVERIFY(m_browser.opened.at(0).path().endsWith(QStringLiteral("/topic/") + text.id().toLower()));
    }

};

} // namespace zt_msgmgr

using zt_msgmgr::TestMsgMgr;

ZEL_TEST(TestMsgMgr)
#include "tst_msgmgr.moc"
