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
        QCOMPARE(engine.GetZelCartella(), document);
        QVERIFY(!ZelScript::IsScriptInEsecuzione(document));

        bool runningSeen = false;
        // Closing the document from an event processed during the evaluation
        // stops the script at once: the engine tells that the close ended it,
        // not the time limit, however late a loaded machine processes it.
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
        bool refused = false;
        QTimer::singleShot(50, this, [&]() {
            refused = !manager.DeleteZelCartella(document, false);
            engine.abortEvaluation();
        });
        QCOMPARE(engine.Evaluate(QStringLiteral("while(true){}")), QString());
        QCOMPARE(engine.GetFine(), ZelScript::Fine::Interrotta);
        QVERIFY(refused);
        QVERIFY(manager.isCartellaValid(document));
        // Once the script has ended, the document can be closed.
        QVERIFY(manager.DeleteZelCartella(document, false));
        QCOMPARE(engine.GetZelCartella(), static_cast<ZelCartella *>(nullptr));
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
