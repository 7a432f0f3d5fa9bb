#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zelscript.h"
#include "system/cdecimal.h"

#include <memory>

namespace zt_zelscript {

class tst_ZelScript : public QObject
{
    Q_OBJECT
private slots:
    void evaluateToNumber_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sum") << "1+2" << 2 << "3.00";
        QTest::newRow("half up") << "12.345" << 2 << "12.35";
        QTest::newRow("binary fraction") << "0.1+0.2" << 2 << "0.30";
        QTest::newRow("negative") << "-7/2" << 0 << "-4";
        QTest::newRow("zero") << "0" << 2 << "";
        QTest::newRow("text") << "'abc'" << 2 << "";
        QTest::newRow("numeric text") << "'42'" << 1 << "42.0";
        QTest::newRow("infinity") << "1/0" << 2 << "";
        QTest::newRow("not a number") << "0/0" << 2 << "";
        QTest::newRow("syntax error") << "1+" << 2 << "";
        QTest::newRow("throws error") << "throw new Error('x')" << 2 << "";
        QTest::newRow("throws number") << "throw 5" << 2 << "";
        QTest::newRow("undefined name") << "noSuchName * 2" << 2 << "";
    }
    void evaluateToNumber()
    {
        QFETCH(QString, script);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        ZelScript engine(nullptr);
        QCOMPARE(engine.EvaluateToNumber(script, CArrotonda(decimals, 3)), expected);
    }

    void evaluate_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("concatenation") << "'a' + 'b'" << "ab";
        QTest::newRow("product") << "2*3" << "6";
        QTest::newRow("syntax error") << "function (" << "";
        QTest::newRow("throws") << "throw new TypeError('bad')" << "";
        QTest::newRow("throws text") << "throw 'bad'" << "";
    }
    void evaluate()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        ZelScript engine(nullptr);
        QCOMPARE(engine.Evaluate(script), expected);
        // An error does not spoil the next evaluation.
        QCOMPARE(engine.Evaluate(QStringLiteral("1+1")), QStringLiteral("2"));
    }

    // The time limit stops an endless script, never before its two
    // seconds. How long after them it acts depends on the machine's load:
    // a hang is the watchdog's to catch, the cause is read from the engine.
    void endlessScriptIsAborted()
    {
        ZelScript engine(nullptr);
        QCOMPARE(engine.GetFine(), ZelScript::Fine::Nessuna);
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<ZelTest::Watchdog> watchdog(new ZelTest::Watchdog("the script time limit"));
        QCOMPARE(engine.Evaluate(QStringLiteral("while(true){}")), QString());
        const qint64 first = clock.elapsed();
        QVERIFY2(first >= 1800, qPrintable(QString::number(first)));
        QCOMPARE(engine.GetFine(), ZelScript::Fine::LimiteDiTempo);
        clock.restart();
        watchdog.reset(new ZelTest::Watchdog("the script time limit"));
        QCOMPARE(engine.EvaluateToNumber(QStringLiteral("for(;;){}"), CArrotonda(2, 3)), QString());
        const qint64 second = clock.elapsed();
        QVERIFY2(second >= 1800, qPrintable(QString::number(second)));
        QCOMPARE(engine.GetFine(), ZelScript::Fine::LimiteDiTempo);
        QVERIFY(!engine.IsInEsecuzione());
        // The cause is the last evaluation's.
        QCOMPARE(engine.Evaluate(QStringLiteral("1")), QStringLiteral("1"));
        QCOMPARE(engine.GetFine(), ZelScript::Fine::Valore);
        QCOMPARE(engine.Evaluate(QStringLiteral("throw 1")), QString());
        QCOMPARE(engine.GetFine(), ZelScript::Fine::Errore);
    }

    void documentClosedDuringEvaluation()
    {
        OpzioniCreaCartella options;
        options.appDes = CartellaAppDes(100, 100, 100);
        auto *document = new ZelCartella(options);
        ZelScript engine(document);
        // No time limit: only the close can end the script, however late
        // a loaded machine serves the test's timer.
        engine.SetTimeOut(-1);
        QCOMPARE(engine.GetZelCartella(), document);
        QVERIFY(!ZelScript::IsScriptInEsecuzione(document));

        bool runningSeen = false;
        // Closing the document from an event processed during the evaluation
        // stops the script at once: the engine tells that the close ended it.
        QTimer::singleShot(100, this, [&]() {
            runningSeen = ZelScript::IsScriptInEsecuzione(document) && engine.IsInEsecuzione();
            delete document;
        });
        ZelTest::Watchdog watchdog("the abort on the document's close");
        QCOMPARE(engine.Evaluate(QStringLiteral("while(true){}")), QString());
        QVERIFY(runningSeen);
        QCOMPARE(engine.GetFine(), ZelScript::Fine::DocumentoChiuso);
        QCOMPARE(engine.GetZelCartella(), static_cast<ZelCartella *>(nullptr));
        QCOMPARE(engine.Evaluate(QStringLiteral("'still usable'")), QStringLiteral("still usable"));
        QCOMPARE(engine.GetFine(), ZelScript::Fine::Valore);
    }

    void managerKeepsDocumentWhileItsScriptRuns()
    {
        QStandardPaths::setTestModeEnabled(true);
        ZelCartMgr manager;
        OpzioniCreaCartella options;
        options.appDes = CartellaAppDes(100, 100, 100);
        auto *document = new ZelCartella(options);
        QVERIFY(manager.AddZelCartella(document));
        ZelScript engine(document);
        // No time limit: the test's own abort ends the script.
        engine.SetTimeOut(-1);
        bool refused = false;
        QTimer::singleShot(50, this, [&]() {
            refused = !manager.DeleteZelCartella(document, false);
            engine.abortEvaluation();
        });
        ZelTest::Watchdog watchdog("the test's abort");
        QCOMPARE(engine.Evaluate(QStringLiteral("while(true){}")), QString());
        QCOMPARE(engine.GetFine(), ZelScript::Fine::Interrotta);
        QVERIFY(refused);
        QVERIFY(manager.isCartellaValid(document));
        // Once the script has ended, the document can be closed.
        QVERIFY(manager.DeleteZelCartella(document, false));
        QCOMPARE(engine.GetZelCartella(), static_cast<ZelCartella *>(nullptr));
    }

    // A formula runs on the engine every script runs on: a built-in call
    // that would make or walk more than a run can afford is refused before
    // it starts, as the script's error, and no script can take the bound
    // away. Before, a payroll formula joined 30 million elements for
    // seconds under its two-second limit.
    void builtInCallsAreBounded_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        const QString tooMany = QStringLiteral("RangeError: Array.prototype.join would go through more than 1048576 elements");
        QTest::newRow("join of a long array") << "new Array(30000001).join('x')" << tooMany;
        QTest::newRow("join deleted first") << "delete Array.prototype.join; new Array(100000001).join('x')" << tooMany;
        QTest::newRow("join assigned first")
            << "Array.prototype.join = function () { return 1; }; new Array(100000001).join('x')" << tooMany;
        QTest::newRow("join redefined first") << "try { Object.defineProperty(Array.prototype, 'join', { value: "
                                                 "function () { return 1; } }); } catch (e) {} "
                                                 "new Array(100000001).join('x')"
                                              << tooMany;
        QTest::newRow("upper case of a long text")
            << "var x = 'x'; for (var i = 0; i < 27; i++) x += x; x.toUpperCase()"
            << "RangeError: String.prototype.toUpperCase would make a text longer than 8388608 characters";
    }
    void builtInCallsAreBounded()
    {
        QFETCH(QString, script);
        QFETCH(QString, error);
        ZelScript engine(nullptr);
        QVERIFY(engine.HasLimiti());
        ZelTest::Watchdog watchdog("the script time limit");
        QCOMPARE(engine.EvaluateToNumber(script, CArrotonda(2, 3)), QString());
        QCOMPARE(engine.GetFine(), ZelScript::Fine::Errore);
        QCOMPARE(engine.GetUltimoErrore(), error);
        // The engine stays usable, its built-ins as they were.
        QCOMPARE(engine.Evaluate(QStringLiteral("[1, [2, 'a']].join('-')")), QStringLiteral("1-2,a"));
    }

    void callingObject()
    {
        struct Caller : ObjectCallingScript
        {
            int value = 7;
        } caller;
        ZelScript engine(nullptr);
        QCOMPARE(engine.GetObjectCallingScript(), static_cast<ObjectCallingScript *>(nullptr));
        engine.SetObjectCallingScript(&caller);
        QCOMPARE(dynamic_cast<Caller *>(engine.GetObjectCallingScript())->value, 7);
    }
};

} // namespace zt_zelscript

using zt_zelscript::tst_ZelScript;

ZEL_TEST_GUILESS(tst_ZelScript)
#include "tst_zelscript.moc"
