// One message, one warning popup, for as long as the person's change lasts.
// A row check clears the row's messages and posts what it finds; a change
// that checks the row twice (a value that completes the row from the row
// above and checks it again) posts the same finding again, and its popup
// comes once, also when the check runs again while the popup is open. The
// person's next change (the next key) that finds it again brings it up
// again. An answer to the person (a refused value, a refused save) is no
// check's finding: it comes up every time, however often the same text came
// before.
#include "common/zeltest.h"

#include "base/messages/imsgluogo.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/textdef.h"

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

// A message as the tables below write it: "row:text:extra", with
// "@column" after it when its column is not 1014.
QString nota(const TipoMessaggio &message)
{
    QString note = QStringLiteral("%1:%2:%3").arg(message.nrRiga).arg(message.testo, message.testoAggiuntivo);
    if (message.ncd != 1014)
        note += QLatin1Char('@') + QString::number(message.ncd);
    return note;
}

// The text of a step's word, as a text table gives one.
class Testo : public TextDef
{
public:
    explicit Testo(const QString &text)
        : TextDef("TestAvvisoUnico", -1)
    {
        set("%1", nullptr, "TESTO");
        addArg(text);
    }
};

// Notes the messages it shows and runs what a test gives it while it is
// open.
class Popup : public IDlgAvvisaMessaggi
{
public:
    QStringList shown;
    std::function<void()> whileOpen;
    bool AvvisaMessaggio(const TipoMessaggio &message) override
    {
        shown << nota(message);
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
    //   "change"          the person's next change begins (a key, a click);
    //   "end"             the change ends: the program waits for the person;
    //   "check R T:X ..." the check of row R of Accounts: its messages
    //                     cleared, then an error with text T and extra X for
    //                     each T:X (none when the row is sound), posted as
    //                     the check's findings; "T:X@C" on column C instead
    //                     of 1014;
    //   "totals R T:X"    the same on the Totals table;
    //   "warning R T:X"   as "check", with a warning instead of an error;
    //   "found R T:X"     a check's finding posted without clearing, as the
    //                     recalculation of the balances posts it
    //                     ("totalsfound" on Totals, "warningfound" a
    //                     warning);
    //   "post R T:X"      an error posted as an answer to the person (a
    //                     refused value), without clearing ("filepost" with
    //                     no document and no table, as a refused save);
    //   "open R T:X"      a check of row R run while the next popup is open;
    //   "answer"          while the next popup is open, the program waits
    //                     for the person and the key that answers it comes;
    //   "off", "on"       popups switched off and on;
    //   "clear"           the whole list cleared;
    //   "recheck"         the document's messages cleared, as the check of
    //                     the whole document does before it posts what it
    //                     finds.
    void esegui(MsgMgr &mgr, const QString &step)
    {
        QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = words.takeFirst();
        if (verb == QLatin1String("change")) {
            mgr.InizioModifica();
            return;
        }
        if (verb == QLatin1String("end")) {
            mgr.FineModifica();
            return;
        }
        if (verb == QLatin1String("answer")) {
            m_popup.whileOpen = [&mgr] {
                mgr.FineModifica();
                mgr.InizioModifica();
            };
            return;
        }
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
        struct Parola
        {
            QString text;
            QString extra;
            qint32 column;
        };
        QVector<Parola> parole;
        for (const QString &word : words) {
            const QString message = word.section(QLatin1Char('@'), 0, 0);
            const QString column = word.section(QLatin1Char('@'), 1);
            parole.append(Parola{message.section(QLatin1Char(':'), 0, 0), message.section(QLatin1Char(':'), 1),
                                 column.isEmpty() ? 1014 : column.toInt()});
        }
        const auto trova = [&mgr, table, row, level, parole] {
            for (const Parola &p : parole)
                mgr.AggiungiVerifica(level, Testo(p.text), p.extra, table, row, p.column);
        };
        const auto check = [&mgr, table, row, trova] {
            mgr.ClearList(table->MsgCartella(), table, row);
            trova();
        };
        if (verb == QLatin1String("open")) {
            m_popup.whileOpen = check;
            return;
        }
        if (verb.endsWith(QLatin1String("found"))) {
            trova();
            return;
        }
        if (verb.endsWith(QLatin1String("post"))) {
            const bool file = verb == QLatin1String("filepost");
            for (const Parola &p : parole)
                mgr.Aggiungi(TipoMessaggio(level, Testo(p.text), p.extra, file ? nullptr : &m_doc,
                                           file ? nullptr : table, row, file ? 0 : p.column));
            return;
        }
        check();
    }

    // What the list holds, written as the popups.
    static QStringList held(const MsgMgr &mgr)
    {
        QStringList out;
        for (quint64 id : mgr.GetListaMessaggi())
            out << nota(mgr.GetMessaggio(id));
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

        // Within one change a finding comes up once.
        QTest::newRow("the check run twice by one change")
            << QStringList{"change", "check 1", "check 1 Group-not-found:10", "check 1 Group-not-found:10"}
            << QStringList{"1:Group-not-found:10"} << QStringList{"1:Group-not-found:10"};
        QTest::newRow("the check run again while its popup is open")
            << QStringList{"change", "open 0 Group-not-found:10", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        // The key that answers the popup belongs to the change that
        // brought it.
        QTest::newRow("the popup answered, the check run again")
            << QStringList{"change", "answer", "check 1 Group-not-found:10", "check 1 Group-not-found:10"}
            << QStringList{"1:Group-not-found:10"} << QStringList{"1:Group-not-found:10"};
        QTest::newRow("other checks between")
            << QStringList{"change", "check 0 Group-not-found:10", "check 1 Class-not-found:7", "totals 0 Empty:",
                           "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "1:Class-not-found:7", "0:Empty:"}
            << QStringList{"1:Class-not-found:7", "0:Empty:", "0:Group-not-found:10"};
        QTest::newRow("a new fault of the row comes first")
            << QStringList{"change", "check 0 Group-not-found:10", "check 0 Class-not-found:7 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Class-not-found:7"}
            << QStringList{"0:Class-not-found:7", "0:Group-not-found:10"};
        // The column is part of the place: the same text on the debit and
        // on the credit account are two findings.
        QTest::newRow("one account missing in the debit and in the credit column")
            << QStringList{"change", "check 1 Account-not-found:1020@1350 Account-not-found:1020@1351",
                           "check 1 Account-not-found:1020@1350 Account-not-found:1020@1351"}
            << QStringList{"1:Account-not-found:1020@1350", "1:Account-not-found:1020@1351"}
            << QStringList{"1:Account-not-found:1020@1350", "1:Account-not-found:1020@1351"};
        // A finding posted while popups were off was not seen: posted again
        // once they are on, it comes up.
        QTest::newRow("posted while popups were off")
            << QStringList{"change", "off", "check 0 Group-not-found:10", "on", "check 0 Group-not-found:10",
                           "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};

        // The next change that finds it brings it up again.
        QTest::newRow("the next value typed while the fault stands")
            << QStringList{"change", "check 0 Group-not-found:10", "change", "check 0 Group-not-found:10", "change",
                           "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10", "0:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10"};
        QTest::newRow("a debit-account error, then a credit-account error")
            << QStringList{"change", "check 1 Account-not-found:1020@1350", "change",
                           "check 1 Account-not-found:1020@1350 Account-not-found:1020@1351"}
            << QStringList{"1:Account-not-found:1020@1350", "1:Account-not-found:1020@1350",
                           "1:Account-not-found:1020@1351"}
            << QStringList{"1:Account-not-found:1020@1350", "1:Account-not-found:1020@1351"};
        QTest::newRow("twice in one check where it stood once")
            << QStringList{"change", "check 0 Group-not-found:10", "change",
                           "check 0 Group-not-found:10 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"};
        QTest::newRow("a fault mended and made again")
            << QStringList{"change", "check 0 Group-not-found:10", "change", "check 0", "change",
                           "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        QTest::newRow("the list cleared by the person")
            << QStringList{"change", "check 0 Group-not-found:10", "change", "clear", "change",
                           "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        // Outside a change nothing is remembered.
        QTest::newRow("no change under way")
            << QStringList{"check 0 Group-not-found:10", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};
        QTest::newRow("after the change ended")
            << QStringList{"change", "check 0 Group-not-found:10", "end", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};

        // What is new comes up.
        QTest::newRow("another value in the same fault")
            << QStringList{"change", "check 0 Group-not-found:10", "check 0 Group-not-found:20"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:20"} << QStringList{"0:Group-not-found:20"};
        QTest::newRow("the same fault in another row")
            << QStringList{"change", "check 0 Group-not-found:10", "check 1 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "1:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "1:Group-not-found:10"};
        QTest::newRow("the same row of another table")
            << QStringList{"change", "check 0 Group-not-found:10", "totals 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"};
        QTest::newRow("an error where a warning stood")
            << QStringList{"change", "warning 0 Group-not-found:10", "check 0 Group-not-found:10"}
            << QStringList{"0:Group-not-found:10", "0:Group-not-found:10"} << QStringList{"0:Group-not-found:10"};

        // An answer to the person comes up every time, in one change too.
        QTest::newRow("an answer posted twice")
            << QStringList{"change", "post 0 Invalid-date:", "post 0 Invalid-date:"}
            << QStringList{"0:Invalid-date:", "0:Invalid-date:"}
            << QStringList{"0:Invalid-date:", "0:Invalid-date:"};
        QTest::newRow("an answer after the same finding")
            << QStringList{"change", "check 0 Invalid-date:", "post 0 Invalid-date:"}
            << QStringList{"0:Invalid-date:", "0:Invalid-date:"}
            << QStringList{"0:Invalid-date:", "0:Invalid-date:"};
        // The valid date makes the row and checks it, which clears the
        // refusal; the date refused again is told again.
        QTest::newRow("a date refused, a valid date, a date refused")
            << QStringList{"change", "post 0 Invalid-date:", "change", "check 0", "change", "post 0 Invalid-date:"}
            << QStringList{"0:Invalid-date:", "0:Invalid-date:"} << QStringList{"0:Invalid-date:"};
    }

    // A finding with no row, of a table or a document, is cleared by no row
    // check: it stands until the whole document is checked again, and each
    // recalculation of the table that finds the fault still there posts it
    // again (an exchange difference with no account to book it on). An
    // answer with no row (a refused save, a number the table refuses) comes
    // up every time.
    void standingMessagesWithNoRow_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("popups");
        QTest::addColumn<QStringList>("list");

        QTest::newRow("recalculated again within one change")
            << QStringList{"change", "found -1 Loss-account-not-found:", "found -1 Loss-account-not-found:",
                           "found -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
        QTest::newRow("row checks between")
            << QStringList{"change", "found -1 Loss-account-not-found:", "check 0", "check 0 Group-not-found:10",
                           "found -1 Loss-account-not-found:", "check 0 Group-not-found:10",
                           "found -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "0:Group-not-found:10"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:", "0:Group-not-found:10",
                           "-1:Loss-account-not-found:"};
        QTest::newRow("posted while popups were off")
            << QStringList{"change", "off", "found -1 Loss-account-not-found:", "on",
                           "found -1 Loss-account-not-found:", "found -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};

        // Each value typed recalculates, and says it again.
        QTest::newRow("recalculated for each value typed")
            << QStringList{"change", "found -1 Loss-account-not-found:", "change", "found -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
        QTest::newRow("the list cleared by the person")
            << QStringList{"change", "found -1 Loss-account-not-found:", "change", "clear", "change",
                           "found -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:"};
        QTest::newRow("the whole document checked again")
            << QStringList{"change", "found -1 Loss-account-not-found:", "change", "recheck",
                           "found -1 Loss-account-not-found:", "found -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};

        // What is new comes up.
        QTest::newRow("the profit account after the loss account")
            << QStringList{"change", "found -1 Loss-account-not-found:", "found -1 Profit-account-not-found:",
                           "found -1 Profit-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Profit-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Profit-account-not-found:",
                           "-1:Profit-account-not-found:"};
        QTest::newRow("another account named")
            << QStringList{"change", "found -1 Loss-account-not-found:6950", "found -1 Loss-account-not-found:6960"}
            << QStringList{"-1:Loss-account-not-found:6950", "-1:Loss-account-not-found:6960"}
            << QStringList{"-1:Loss-account-not-found:6950", "-1:Loss-account-not-found:6960"};
        QTest::newRow("the same on another table")
            << QStringList{"change", "found -1 Loss-account-not-found:", "totalsfound -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};
        QTest::newRow("an error where a warning stood")
            << QStringList{"change", "warningfound -1 Loss-account-not-found:", "found -1 Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"}
            << QStringList{"-1:Loss-account-not-found:", "-1:Loss-account-not-found:"};

        // Answers.
        QTest::newRow("a save refused three times")
            << QStringList{"change", "filepost -1 Save-refused:books.ac2", "change",
                           "filepost -1 Save-refused:books.ac2", "change", "filepost -1 Save-refused:books.ac2"}
            << QStringList{"-1:Save-refused:books.ac2@0", "-1:Save-refused:books.ac2@0",
                           "-1:Save-refused:books.ac2@0"}
            << QStringList{"-1:Save-refused:books.ac2@0", "-1:Save-refused:books.ac2@0",
                           "-1:Save-refused:books.ac2@0"};
        QTest::newRow("a progressive number refused twice")
            << QStringList{"change", "post -1 Progressive-out-of-range:2e11@1010", "change",
                           "post -1 Progressive-out-of-range:2e11@1010"}
            << QStringList{"-1:Progressive-out-of-range:2e11@1010", "-1:Progressive-out-of-range:2e11@1010"}
            << QStringList{"-1:Progressive-out-of-range:2e11@1010", "-1:Progressive-out-of-range:2e11@1010"};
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
