#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QScriptEngine>

#include "base/document/zdtabdati.h"
#include "qtrelated/qtscriptbounds.h"
#include "qtrelated/qtscripttimeout.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptobjects.h"

#include <memory>

namespace zt_scripttimelimit {

using ScriptObjects::TimeLimit;

// A script whose one large call (a case mapping of a text longer than a
// sixteenth of the text bound) comes after a small one: it ends with
// "went on" when nothing stops it.
const char kScript[] = "var small = 'ab'.toUpperCase(); var s = 'x'; while (s.length < 600000) s += s; "
                       "s.toUpperCase(); 'went on'";

// What a filter run's loop told the test.
struct Calls
{
    int runOut = 0;
    int finished = 0;
};

// The Ui object a test gives a filter run: runOut() makes the run's time
// limit pass there and then, without a clock; finished() says that a loop
// went through all its rounds.
class RunOut : public QObject
{
    Q_OBJECT
public:
    RunOut(QObject *parent, Calls &calls, bool runsOut)
        : QObject(parent)
        , m_calls(calls)
        , m_runsOut(runsOut)
    {
    }
public slots:
    void runOut()
    {
        ++m_calls.runOut;
        if (m_runsOut)
            TimeLimit::RunOutForTest();
    }
    bool finished()
    {
        ++m_calls.finished;
        return true;
    }

private:
    Calls &m_calls;
    bool m_runsOut;
};

// A filter's time limit tells its deadline to the engine's look, which
// every statement meets: once it has passed, the run ends at the next
// statement, between the engine's event rounds (the engine processes none
// here); while a dialog pauses the limit there is no deadline, and it
// comes back with the rest of the time.
class tst_ScriptTimeLimit : public QObject
{
    Q_OBJECT
    std::unique_ptr<LibroConta> m_book;

    // Runs a filter on the books whose exec runs the loop, which calls
    // Zelmar.Ui.runOut() once on its way; the run's error, or its result.
    QString run(const QString &setUp, const QString &loop, bool runsOut, Calls &calls)
    {
        ScriptFilter::SetUiMaker([&calls, runsOut](const QString &, const QString &, QScriptEngine *engine) {
            return new RunOut(engine, calls, runsOut);
        });
        // A limit of an hour: only runOut makes it pass in the test.
        ScriptFilter f(QStringLiteral("// @timeout = 3600000\nfunction exec(s) {\n") + setUp
                           + QStringLiteral("\n") + loop
                           + QStringLiteral("\nreturn 'went on';\n}\n"),
                       QStringLiteral("."));
        FilterContext c(m_book->doc.get(), QStringLiteral("Transactions"), 0, QStringLiteral("Description"));
        const bool ok = f.Esegui(c);
        ScriptFilter::SetUiMaker(nullptr);
        return ok ? c.outData : f.GetErrorMsg();
    }

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init()
    {
        m_book.reset(new LibroConta(100, 100));
        auto *transactions = qobject_cast<ZDTabDati *>(
            m_book->doc->GetZelDataUnitFromNameXml(QStringLiteral("Transactions"), Qt::CaseSensitive));
        QVERIFY(transactions);
        qint32 description = 0;
        QVERIFY(transactions->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("Description"), description, true));
        RigaList rows;
        for (const QString &text : {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}) {
            TipoRiga row;
            row.CampoDatiSet(description, text);
            rows.AddRiga(row, true);
        }
        transactions->SetRighe(rows);
        transactions->ChiaviDaRicostruire();
    }
    void cleanup() { m_book.reset(); }

    void statementsLookAtTheDeadline()
    {
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        InterrompiScriptEngine interrupter(engine, -1);
        // No time at all: the limit has passed as soon as it starts, and
        // the run ends at its first statement.
        TimeLimit limit(interrupter, 0);
        QVERIFY(!limit.Expired());
        QVERIFY(!QtScriptBounds::Valuta(engine, QString::fromLatin1(kScript)).isValid());
        QVERIFY(!engine.hasUncaughtException());
        QVERIFY(engine.globalObject().property(QStringLiteral("small")).isUndefined());
        QVERIFY(limit.Expired());

        // Paused, the limit sets no deadline: the run goes on to its end.
        limit.Pause();
        QCOMPARE(QtScriptBounds::Valuta(engine, QString::fromLatin1(kScript)).toString(), QStringLiteral("went on"));
        QCOMPARE(engine.globalObject().property(QStringLiteral("small")).toString(), QStringLiteral("AB"));
        // Resumed with no time left, the first call ends the run.
        limit.Resume();
        QVERIFY(!QtScriptBounds::Valuta(engine, QStringLiteral("small = 'again'.toUpperCase(); 'went on'")).isValid());
        QCOMPARE(engine.globalObject().property(QStringLiteral("small")).toString(), QStringLiteral("AB"));
    }

    // A loop of calls of one built-in, or of one slot of the program's own
    // objects, each call too small for a bound to count but seconds long
    // on large texts: once the limit has passed, the run ends with the
    // limit's message, whatever the loop calls. The same run whose limit
    // does not pass goes on to its end.
    void loopEndsAtTheLimit_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("loop");
        // The limit passes while the loop runs; a loop that goes through
        // all its rounds says so.
        const auto each = [](const char *call) {
            return QStringLiteral("for (var i = 0; i < 3000 || !Zelmar.Ui.finished(); i++) { "
                                  "if (i == 10) Zelmar.Ui.runOut(); %1; }")
                .arg(call);
        };
        QTest::newRow("JSON.parse") << "var t = '[1, 2, 3]';" << each("JSON.parse(t)");
        QTest::newRow("trim") << "var t = '   x   ';" << each("t.trim()");
        QTest::newRow("indexOf") << "var t = 'a needle in a haystack';" << each("t.indexOf('needle')");
        QTest::newRow("parseFloat") << "var t = '12345.678';" << each("parseFloat(t)");
        QTest::newRow("test") << "var t = 'xxy', y = /y$/;" << each("y.test(t)");
        QTest::newRow("localeCompare") << "var t = 'a';" << each("t.localeCompare('b')");
        const QString table = QStringLiteral("var t = Zelmar.document.table('Transactions');");
        QTest::newRow("table value") << table << each("t.value(1, 'Description')");
        QTest::newRow("table row") << table << each("t.row(2).value('Description')");
        QTest::newRow("table findRowByValue") << table << each("t.findRowByValue('Description', 'third')");
        QTest::newRow("table toTsv") << table << each("t.toTsv(['Description'])");
        QTest::newRow("table toHtml") << table << each("t.toHtml(['Description'])");
        QTest::newRow("style sheet parse") << "var t = Zelmar.Report.newStyleSheet();"
                                           << each("t.parse('p { color: red; }')");
        // A slot called only in the loop's test, the body an empty block:
        // no statement runs between two calls.
        const auto test = [](const char *call) {
            return QStringLiteral("for (var i = 0; (i < 3000 || !Zelmar.Ui.finished()) && "
                                  "(i != 10 || Zelmar.Ui.runOut() === undefined) && %1; i++) {}")
                .arg(call);
        };
        QTest::newRow("table value in the test of an empty loop") << table << test("t.value(1, 'Description')");
        QTest::newRow("table row count in the test of an empty loop") << table << test("t.rowCount");
    }
    void loopEndsAtTheLimit()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, loop);
        Calls free;
        QCOMPARE(run(setUp, loop, false, free), QStringLiteral("went on"));
        QCOMPARE(free.runOut, 1);
        QCOMPARE(free.finished, 1);
        Calls limited;
        QCOMPARE(run(setUp, loop, true, limited), QStringLiteral("Script aborted by timeout"));
        QCOMPARE(limited.runOut, 1);
        QCOMPARE(limited.finished, 0);
    }
};

} // namespace zt_scripttimelimit

using zt_scripttimelimit::tst_ScriptTimeLimit;

ZEL_TEST_GUILESS(tst_ScriptTimeLimit)
#include "tst_scripttimelimit.moc"
