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

// The Ui object a test gives a filter run: runOut() makes the run's time
// limit pass there and then, without a clock.
class RunOut : public QObject
{
    Q_OBJECT
public:
    RunOut(QObject *parent, int &calls, bool runsOut)
        : QObject(parent)
        , m_calls(calls)
        , m_runsOut(runsOut)
    {
    }
public slots:
    void runOut()
    {
        ++m_calls;
        if (m_runsOut)
            TimeLimit::RunOutForTest();
    }

private:
    int &m_calls;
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

    // Runs a filter on the books whose exec calls Zelmar.Ui.runOut() and
    // then loops over call; the run's error, or its result.
    QString loop(const QString &setUp, const QString &call, bool runsOut, int &calls)
    {
        ScriptFilter::SetUiMaker([&calls, runsOut](const QString &, const QString &, QScriptEngine *engine) {
            return new RunOut(engine, calls, runsOut);
        });
        // A limit of an hour: only runOut makes it pass in the test.
        ScriptFilter f(QStringLiteral("// @timeout = 3600000\nfunction exec(s) {\n") + setUp
                           + QStringLiteral("\nZelmar.Ui.runOut();\nfor (var i = 0; i < 3000; i++) ") + call
                           + QStringLiteral(";\nreturn 'went on';\n}\n"),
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

    void largeCallsLookAtTheDeadline()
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
        QTest::addColumn<QString>("call");
        QTest::newRow("JSON.parse") << "var t = '[1, 2, 3]';" << "JSON.parse(t)";
        QTest::newRow("trim") << "var t = '   x   ';" << "t.trim()";
        QTest::newRow("indexOf") << "var t = 'a needle in a haystack';" << "t.indexOf('needle')";
        QTest::newRow("parseFloat") << "var t = '12345.678';" << "parseFloat(t)";
        QTest::newRow("test") << "var t = 'xxy', y = /y$/;" << "y.test(t)";
        QTest::newRow("localeCompare") << "var t = 'a';" << "t.localeCompare('b')";
        const QString table = QStringLiteral("var t = Zelmar.document.table('Transactions');");
        QTest::newRow("table value") << table << "t.value(1, 'Description')";
        QTest::newRow("table row") << table << "t.row(2).value('Description')";
        QTest::newRow("table findRowByValue") << table << "t.findRowByValue('Description', 'third')";
        QTest::newRow("table toTsv") << table << "t.toTsv(['Description'])";
        QTest::newRow("table toHtml") << table << "t.toHtml(['Description'])";
        QTest::newRow("style sheet parse") << "var t = Zelmar.Report.newStyleSheet();"
                                           << "t.parse('p { color: red; }')";
    }
    void loopEndsAtTheLimit()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, call);
        int calls = 0;
        QCOMPARE(loop(setUp, call, false, calls), QStringLiteral("went on"));
        QCOMPARE(calls, 1);
        calls = 0;
        QCOMPARE(loop(setUp, call, true, calls), QStringLiteral("Script aborted by timeout"));
        QCOMPARE(calls, 1);
    }
};

} // namespace zt_scripttimelimit

using zt_scripttimelimit::tst_ScriptTimeLimit;

ZEL_TEST_GUILESS(tst_ScriptTimeLimit)
#include "tst_scripttimelimit.moc"
