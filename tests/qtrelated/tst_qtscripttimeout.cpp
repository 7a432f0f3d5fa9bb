#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QScriptEngine>

#include "qtrelated/qtscripttimeout.h"

#include <memory>

namespace zt_qtscripttimeout {

// The watchdog aborts an endless script only through the engine's event
// rounds, so every engine here processes events while it evaluates.
class tst_QtScriptTimeout : public QObject
{
    Q_OBJECT
    // The endless scripts below end only by the abort under test.
    std::unique_ptr<ZelTest::Watchdog> m_watchdog;

private slots:
    void init() { m_watchdog.reset(new ZelTest::Watchdog("the script's abort")); }
    void cleanup() { m_watchdog.reset(); }
    void abortsAfterTimeOut()
    {
        QScriptEngine engine;
        engine.setProcessEventsInterval(20);
        InterrompiScriptEngine watchdog(engine, 150);
        QElapsedTimer clock;
        clock.start();
        const QScriptValue result = engine.evaluate(QStringLiteral("while(true){}"));
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!result.isValid());
        // Never before the time-out; how late after it is the load's, and a
        // hang is the watchdog's to catch.
        QVERIFY2(elapsed >= 140, qPrintable(QString::number(elapsed)));
    }

    void negativeTimeOutNeverAbortsUntilAsked()
    {
        QScriptEngine engine;
        engine.setProcessEventsInterval(20);
        InterrompiScriptEngine watchdog(engine, -1);
        // A script that ends by itself after a while is left alone.
        QCOMPARE(engine.evaluate(QStringLiteral("var n=0; for (var i=0;i<200000;i++) n+=i; n")).toNumber(),
                 19999900000.0);
        // A delayed abort requested later stops an endless script.
        watchdog.InterrompiRitardato(100);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!engine.evaluate(QStringLiteral("while(true){}")).isValid());
        QVERIFY(clock.elapsed() >= 90);
    }

    void destroyedWatchdogNeverFiresIntoLaterEvaluation()
    {
        QScriptEngine engine;
        engine.setProcessEventsInterval(20);
        {
            InterrompiScriptEngine watchdog(engine, 50);
            QCOMPARE(engine.evaluate(QStringLiteral("1+1")).toInt32(), 2);
        }
        // The first watchdog is gone: a later evaluation running past its
        // time-out finishes with its own value.
        const QScriptValue result = engine.evaluate(QStringLiteral(
            "var end = Date.now() + 200; var k = 0; while (Date.now() < end) { k++; } 'done'"));
        QCOMPARE(result.toString(), QStringLiteral("done"));
    }
};

} // namespace zt_qtscripttimeout

using zt_qtscripttimeout::tst_QtScriptTimeout;

ZEL_TEST_GUILESS(tst_QtScriptTimeout)
#include "tst_qtscripttimeout.moc"
