// One message, one warning popup. A row check clears the row's messages and
// posts what it finds; a change that checks the row twice (a value that
// completes the row from the row above and checks it again, or the next
// value typed into a row whose fault still stands) posts the same message
// again, and the list holds it once. The popup comes for the message once:
// not again for the same message that replaces it, wherever the repost
// comes from (the same change, a later change, or code that runs while the
// popup is open), and again only for a message that is new.
#include "common/zeltest.h"

#include "base/messages/imsgluogo.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"

#include <QtTest>

#include <functional>

namespace zt_avvisounico {

class Documento : public IMsgCartella
{
public:
    QString MsgNomeCartella() const override { return QStringLiteral("books.ac2"); }
    bool MsgIsAperta() const override { return true; }
};

class Tabella : public IMsgDataUnit
{
public:
    explicit Tabella(IMsgCartella *document)
        : m_document(document)
    {
    }
    IMsgCartella *MsgCartella() const override { return m_document; }
    bool MsgIsAperta() const override { return true; }
    QString MsgIntestazione() const override { return QStringLiteral("Accounts"); }
    QString MsgNomeColonna(qint32) const override { return QString(); }

private:
    IMsgCartella *m_document;
};

// Notes the messages it shows, as "row:text:extra", and runs what a test
// gives it while it is open.
class Popup : public IDlgAvvisaMessaggi
{
public:
    QStringList shown;
    std::function<void()> whileOpen;
    bool AvvisaMessaggio(const TipoMessaggio &message) override
    {
        shown << QStringLiteral("%1:%2:%3").arg(message.nrRiga).arg(message.testo, message.testoAggiuntivo);
        if (whileOpen) {
            const std::function<void()> run = whileOpen;
            whileOpen = nullptr;
            run();
        }
        return false;
    }
};

class TestAvvisoUnico : public QObject
{
    Q_OBJECT

    Documento m_doc;
    Tabella m_accounts{&m_doc};
    Tabella m_totals{&m_doc};
    Popup m_popup;

    // Runs the steps on the manager:
    //   "check R T:X ..." the check of row R of Accounts: its messages
    //                     cleared, then an error with text T and extra X for
    //                     each T:X (none when the row is sound);
    //   "totals R T:X"    the same on the Totals table;
    //   "post R T:X"      an error posted to row R without clearing
    //                     ("totalspost" on Totals, "warningpost" a warning);
    //   "open R T:X"      a check of row R run while the next popup is open;
    //   "off", "on"       popups switched off and on;
    //   "clear"           the whole list cleared;
    //   "recheck"         the document's messages cleared, as the check of
    //                     the whole document does before it posts what it
    //                     finds;
    //   "warning R T:X"   as "check", with a warning instead of an error.
    void esegui(MsgMgr &mgr, const QString &step)
    {
        QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = words.takeFirst();
        if (verb == QLatin1String("off") || verb == QLatin1String("on")) {
            mgr.SetMsgDisplay(verb == QLatin1String("on"));
            return;
        }
        if (verb == QLatin1String("clear")) {
            mgr.ClearList();
            return;
        }
        if (verb == QLatin1String("recheck")) {
            mgr.ClearList(&m_doc);
            return;
        }
        const qint64 row = words.takeFirst().toLongLong();
        Tabella *table = verb.startsWith(QLatin1String("totals")) ? &m_totals : &m_accounts;
        const TipoMessaggio::Level level =
            verb.startsWith(QLatin1String("warning")) ? TipoMessaggio::Avviso : TipoMessaggio::Errore;
        const auto check = [&mgr, table, row, level, words] {
            mgr.ClearList(table->MsgCartella(), table, row);
            for (const QString &word : words)
                mgr.Aggiungi(TipoMessaggio(level, word.section(QLatin1Char(':'), 0, 0),
                                           word.section(QLatin1Char(':'), 1), table->MsgCartella(), table, row, 1014));
        };
        if (verb == QLatin1String("open")) {
            m_popup.whileOpen = check;
            return;
        }
        if (verb.endsWith(QLatin1String("post"))) {
            for (const QString &word : words)
                mgr.Aggiungi(TipoMessaggio(level, word.section(QLatin1Char(':'), 0, 0),
                                           word.section(QLatin1Char(':'), 1), &m_doc, table, row, 1014));
            return;
        }
        check();
    }

    // What the list holds, as "row:text:extra".
    static QStringList held(const MsgMgr &mgr)
    {
        QStringList out;
        for (quint64 id : mgr.GetListaMessaggi()) {
            const TipoMessaggio m = mgr.GetMessaggio(id);
            out << QStringLiteral("%1:%2:%3").arg(m.nrRiga).arg(m.testo, m.testoAggiuntivo);
        }
        return out;
    }

private slots:
    void init()
    {
        m_popup.shown.clear();
        m_popup.whileOpen = nullptr;
        MsgMgr::SetPopup(&m_popup);
    }
    void cleanup() { MsgMgr::SetPopup(nullptr); }

    void oneMessageOnePopup_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("popups");
        QTest::addColumn<QStringList>("list");

        QTest::newRow("the check run twice by one change")
            << QStringList{"check 1", "check 1 Group-not-found:10", "check 1 Group-not-found:10"}
            << QStringList{"1:Group-not-found:10"} << QStringList{"1:Group-not-found:10"};
        QTest::newRow("the next value typed while the fault stands")
            << QStringList{"check 0 Group-not-found:10", "check 0 Group-not-found:10", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        QTest::newRow("the check run again while its popup is open")
            << QStringList{"open 0 Group-not-found:10", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        QTest::newRow("other checks between")
            << QStringList{"check 0 Group-not-found:10", "check 1 Class-not-found:7", "totals 0 Empty:",
                           "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "1:Class-not-found:7", "0:Empty:"}
            << QStringList{"1:Class-not-found:7", "0:Empty:", "0:Group-not-found:10"};
        QTest::newRow("a new fault of the row comes first")
            << QStringList{"check 0 Group-not-found:10", "check 0 Class-not-found:7 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Class-not-found:7"}
            << QStringList{"0:Class-not-found:7", "0:Group-not-found:10"};

        // What is new comes up.
        QTest::newRow("another value in the same fault")
            << QStringList{"check 0 Group-not-found:10", "check 0 Group-not-found:20"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:20"} << QStringList{"0:Group-not-found:20"};
        QTest::newRow("the same fault in another row")
            << QStringList{"check 0 Group-not-found:10", "check 1 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "1:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "1:Group-not-found:10"};
        QTest::newRow("the same row of another table")
            << QStringList{"check 0 Group-not-found:10", "totals 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"};
        QTest::newRow("a fault mended and made again")
            << QStringList{"check 0 Group-not-found:10", "check 0", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        QTest::newRow("an error where a warning stood")
            << QStringList{"warning 0 Group-not-found:10", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        QTest::newRow("posted twice without a check: two messages")
            << QStringList{"post 0 Group-not-found:10", "post 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"};
        QTest::newRow("twice in one check where it stood once")
            << QStringList{"check 0 Group-not-found:10", "check 0 Group-not-found:10 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"};
        QTest::newRow("the list cleared by the person")
            << QStringList{"check 0 Group-not-found:10", "clear", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        // A message never shown was not seen: once popups are on again, it
        // comes up.
        QTest::newRow("posted while popups were off")
            << QStringList{"off", "check 0 Group-not-found:10", "on", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
    }

    // A message of a table or document with no row stands until the whole
    // document is checked again, while every change that recalculates the
    // table posts it again as it was (an exchange difference with no
    // account to book it on, found by each recalculation of the balances).
    void standingMessagesWithNoRow_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("popups");
        QTest::addColumn<QStringList>("list");

        QTest::newRow("posted again by each recalculation")
            << QStringList{"post -1 Loss-account-not-found:", "post -1 Loss-account-not-found:",
                           "post -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
        QTest::newRow("row checks between")
            << QStringList{"post -1 Loss-account-not-found:", "check 0", "check 0 Group-not-found:10",
                           "post -1 Loss-account-not-found:", "check 0 Group-not-found:10",
                           "post -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "0:Group-not-found:10"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:", "0:Group-not-found:10",
                           "-1:Loss-account-not-found:"};

        // What is new comes up.
        QTest::newRow("the profit account after the loss account")
            << QStringList{"post -1 Loss-account-not-found:", "post -1 Profit-account-not-found:",
                           "post -1 Profit-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Profit-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Profit-account-not-found:",
                           "-1:Profit-account-not-found:"};
        QTest::newRow("another account named")
            << QStringList{"post -1 Loss-account-not-found:6950", "post -1 Loss-account-not-found:6960"}
            << QStringList{"-1:Loss-account-not-found:6950", "-1:Loss-account-not-found:6960"}
            << QStringList{"-1:Loss-account-not-found:6950", "-1:Loss-account-not-found:6960"};
        QTest::newRow("the same on another table")
            << QStringList{"post -1 Loss-account-not-found:", "totalspost -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
        QTest::newRow("an error where a warning stood")
            << QStringList{"warningpost -1 Loss-account-not-found:", "post -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
        QTest::newRow("the list cleared by the person")
            << QStringList{"post -1 Loss-account-not-found:", "clear", "post -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:"};
        // The person asked for the whole document to be checked again: what
        // it finds comes up again.
        QTest::newRow("the whole document checked again")
            << QStringList{"post -1 Loss-account-not-found:", "recheck", "post -1 Loss-account-not-found:",
                           "post -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
        QTest::newRow("posted while popups were off")
            << QStringList{"off", "post -1 Loss-account-not-found:", "on", "post -1 Loss-account-not-found:",
                           "post -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
    }

    void standingMessagesWithNoRow() { oneMessageOnePopup(); }

    void oneMessageOnePopup()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, popups);
        QFETCH(QStringList, list);
        MsgMgr mgr;
        for (const QString &step : steps)
            esegui(mgr, step);
        QCOMPARE(m_popup.shown, popups);
        QCOMPARE(held(mgr), list);
    }
};

} // namespace zt_avvisounico

using zt_avvisounico::TestAvvisoUnico;
ZEL_TEST_GUILESS(TestAvvisoUnico)
#include "tst_avvisounico.moc"
