#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QScriptEngine>

#include "qtrelated/qtscriptbounds.h"

namespace zt_qtscriptbounds {

// The set-up of the bounds on an engine: it tells whether the engine got
// them all, so that no caller runs scripts on an engine left with part.
class tst_QtScriptBounds : public QObject
{
    Q_OBJECT
private slots:
    void setUpOnAFreshEngine()
    {
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        QVERIFY(!engine.hasUncaughtException());
        const QScriptValue refused = engine.evaluate(QStringLiteral(
            "try { new Array(100000001).join('x'); } catch (e) { (e instanceof RangeError) + ' ' + e.message }"));
        QCOMPARE(refused.toString(),
                 QStringLiteral("true Array.prototype.join would go through more than 1048576 elements"));
    }

    // Whatever the engine held before, a set-up that could not wrap every
    // built-in says so.
    void failedSetUpIsTold_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("a built-in replaced") << "String.prototype.toUpperCase = null;";
        QTest::newRow("the definition of properties gone") << "Object.defineProperty = null;";
        QTest::newRow("JSON gone") << "JSON = undefined;";
    }
    void failedSetUpIsTold()
    {
        QFETCH(QString, before);
        QScriptEngine engine;
        engine.evaluate(before);
        QVERIFY(!engine.hasUncaughtException());
        QVERIFY(!QtScriptBounds::Installa(engine));
        // The failure leaves no pending exception to a later evaluation.
        QVERIFY(!engine.hasUncaughtException());
        QCOMPARE(engine.evaluate(QStringLiteral("1 + 1")).toInt32(), 2);
    }

    // An evaluation happens only on an engine that got all its bounds: on
    // a plain engine, or one whose set-up failed, the script never runs.
    void evaluationNeedsTheBounds_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("runs");
        QTest::newRow("plain engine") << "" << false << false;
        QTest::newRow("set-up failed") << "String.prototype.toLowerCase = null;" << true << false;
        QTest::newRow("bounds installed") << "" << true << true;
    }
    void evaluationNeedsTheBounds()
    {
        QFETCH(QString, before);
        QFETCH(bool, installed);
        QFETCH(bool, runs);
        QScriptEngine engine;
        if (!before.isEmpty())
            engine.evaluate(before);
        if (installed)
            QtScriptBounds::Installa(engine);
        QCOMPARE(QtScriptBounds::HaLimiti(engine), runs);
        const QScriptValue result = QtScriptBounds::Valuta(engine, QStringLiteral("ran = 6 * 7"));
        QVERIFY(!engine.hasUncaughtException());
        QCOMPARE(result.isValid(), runs);
        QCOMPARE(engine.globalObject().property(QStringLiteral("ran")).toInt32(), runs ? 42 : 0);
    }

    // The wrappers of a first set-up stay: a second one cannot put its own
    // over them and fails, never leaving the first ones half replaced.
    void secondSetUpFails()
    {
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        const QScriptValue join = engine.evaluate(QStringLiteral("Array.prototype.join"));
        QVERIFY(!QtScriptBounds::Installa(engine));
        QVERIFY(engine.evaluate(QStringLiteral("Array.prototype.join")).strictlyEquals(join));
        QCOMPARE(engine.evaluate(QStringLiteral("[1, 2].join('-')")).toString(), QStringLiteral("1-2"));
    }
};

} // namespace zt_qtscriptbounds

using zt_qtscriptbounds::tst_QtScriptBounds;

ZEL_TEST_GUILESS(tst_QtScriptBounds)
#include "tst_qtscriptbounds.moc"
