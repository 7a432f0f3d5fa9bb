#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QScriptEngine>
#include <QTimer>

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

// What a filter run's loop told the test: the calls of the Ui object's
// slots, and from runOut() on, the engine's event rounds and the loop's
// turn (the global "turn") at runOut() and at the last round.
struct Calls
{
    int runOut = 0;
    int finished = 0;
    int rounds = 0;
    int turnAtRunOut = -1;
    int lastTurn = -1;
};

// The Ui object a test gives a filter run: runOut() makes the run's time
// limit pass there and then, without a clock; finished() says that a loop
// went through all its turns. From runOut() on, a repeating timer of no
// interval, which fires once in each event round of the engine, counts
// them.
class RunOut : public QObject
{
    Q_OBJECT
public:
    RunOut(QScriptEngine *engine, Calls &calls, bool runsOut)
        : QObject(engine)
        , m_engine(*engine)
        , m_calls(calls)
        , m_runsOut(runsOut)
    {
        connect(&m_rounds, &QTimer::timeout, this, [this]() {
            ++m_calls.rounds;
            m_calls.lastTurn = turn();
        });
    }
public slots:
    void runOut()
    {
        ++m_calls.runOut;
        m_calls.turnAtRunOut = turn();
        m_rounds.start(0);
        if (m_runsOut)
            TimeLimit::RunOutForTest();
    }
    bool finished()
    {
        ++m_calls.finished;
        return true;
    }

private:
    int turn() const { return m_engine.globalObject().property(QStringLiteral("turn")).toInt32(); }

    QScriptEngine &m_engine;
    Calls &m_calls;
    bool m_runsOut;
    QTimer m_rounds;
};

// A filter's time limit tells its deadline to the engine's look, which
// every statement the engine tells its agent of meets: once it has passed,
// the run ends at the next such statement, between the engine's event
// rounds; where the engine tells the agent nothing (the code its eval
// runs, a body its Function constructor makes, a loop body without a
// statement), at the engine's own check, at its next event round, where
// the limit's timer fires. While a dialog pauses the limit there is no
// deadline, and it comes back with the rest of the time.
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
        // Loops the engine tells the agent nothing of; the loop's turn is
        // the global "turn".
        const QString loop = QStringLiteral("for (turn = 0; turn < 3000 || !Zelmar.Ui.finished(); turn++) { "
                                            "if (turn == 10) Zelmar.Ui.runOut(); t.trim(); }");
        const QString trim = QStringLiteral("var t = '   x   ';");
        QTest::newRow("code eval runs") << trim << "eval('" + loop + "');";
        // An indirect eval's code runs in the global scope.
        QTest::newRow("code an indirect eval runs") << "t = '   x   ';" << "var e = eval; e('" + loop + "');";
        QTest::newRow("a body Function makes") << trim << "Function('t', '" + loop + "')(t);";
        QTest::newRow("an empty body")
            << trim
            << "for (turn = 0; (turn < 3000 || !Zelmar.Ui.finished()) && (t.trim(), true); "
               "turn++, turn == 10 && Zelmar.Ui.runOut()) {}";
        QTest::newRow("a body { var q; }")
            << trim
            << "turn = 0; while (turn++, turn == 10 && Zelmar.Ui.runOut(), turn < 3000 || !Zelmar.Ui.finished()) "
               "{ var q; }";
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
        // The end comes at the engine's first event round after the limit
        // ran out, or the next, and the engine's check within its first
        // 512 turns of a loop.
        QVERIFY2(limited.rounds <= 2, qPrintable(QString::number(limited.rounds)));
        if (limited.rounds > 0)
            QVERIFY2(limited.lastTurn - limited.turnAtRunOut <= 512,
                     qPrintable(QStringLiteral("%1 turns").arg(limited.lastTurn - limited.turnAtRunOut)));
    }
};

} // namespace zt_scripttimelimit

using zt_scripttimelimit::tst_ScriptTimeLimit;

ZEL_TEST_GUILESS(tst_ScriptTimeLimit)
#include "tst_scripttimelimit.moc"
