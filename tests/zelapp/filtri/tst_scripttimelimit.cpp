#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QScriptEngine>

#include "qtrelated/qtscriptbounds.h"
#include "qtrelated/qtscripttimeout.h"
#include "zelapp/filtri/scriptobjects.h"

namespace zt_scripttimelimit {

using ScriptObjects::TimeLimit;

// A script whose one large call (a case mapping of a text longer than a
// sixteenth of the text bound) comes after a small one: it ends with
// "went on" when nothing stops it.
const char kScript[] = "var small = 'ab'.toUpperCase(); var s = 'x'; while (s.length < 600000) s += s; "
                       "s.toUpperCase(); 'went on'";

// A filter's time limit tells its deadline to the bounds of the large
// calls, which end the run once it has passed, between the engine's event
// rounds (the engine processes none here); while a dialog pauses the
// limit there is no deadline, and it comes back with the rest of the time.
class tst_ScriptTimeLimit : public QObject
{
    Q_OBJECT
private slots:
    void largeCallsLookAtTheDeadline()
    {
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        InterrompiScriptEngine interrupter(engine, -1);
        // No time at all: the limit has passed as soon as it starts.
        TimeLimit limit(interrupter, 0);
        QVERIFY(!limit.Expired());
        QVERIFY(!QtScriptBounds::Valuta(engine, QString::fromLatin1(kScript)).isValid());
        QVERIFY(!engine.hasUncaughtException());
        QCOMPARE(engine.globalObject().property(QStringLiteral("small")).toString(), QStringLiteral("AB"));
        QVERIFY(limit.Expired());

        // Paused, the limit sets no deadline: the run goes on to its end.
        limit.Pause();
        QCOMPARE(QtScriptBounds::Valuta(engine, QString::fromLatin1(kScript)).toString(), QStringLiteral("went on"));
        // Resumed with no time left, the next large call ends the run.
        limit.Resume();
        QVERIFY(!QtScriptBounds::Valuta(engine, QString::fromLatin1(kScript)).isValid());
    }
};

} // namespace zt_scripttimelimit

using zt_scripttimelimit::tst_ScriptTimeLimit;

ZEL_TEST_GUILESS(tst_ScriptTimeLimit)
#include "tst_scripttimelimit.moc"
