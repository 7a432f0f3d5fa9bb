#include "qtrelated/qtscripttimeout.h"

#include <QList>
#include <QScriptEngine>
#include <QScriptValue>
#include <QTimer>

namespace {
constexpr int kDefaultTimeOutMs = 2000;

// The watchdogs alive, each with its engine: the program's scripts all run
// on the GUI thread.
QList<InterrompiScriptEngine *> &watchdogs()
{
    static QList<InterrompiScriptEngine *> all;
    return all;
}
} // namespace

InterrompiScriptEngine::InterrompiScriptEngine(QScriptEngine &engine, int timeOut)
    : QObject(nullptr)
    , m_engine(engine)
{
    watchdogs().append(this);
    if (timeOut >= 0)
        InterrompiRitardato(timeOut);
}

// The timers have this object as their context: destroying it stops them.
InterrompiScriptEngine::~InterrompiScriptEngine()
{
    watchdogs().removeAll(this);
}

void InterrompiScriptEngine::ImpostaScadenza(int timeOut)
{
    m_scadenza = timeOut < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeOut);
}

bool InterrompiScriptEngine::Scaduto() const
{
    return m_scadenza.hasExpired();
}

bool InterrompiScriptEngine::InterrompiSeScaduto(QScriptEngine &engine)
{
    for (InterrompiScriptEngine *watchdog : watchdogs()) {
        if (&watchdog->m_engine == &engine && watchdog->Scaduto() && engine.isEvaluating()) {
            emit watchdog->scadenzaPassata();
            watchdog->Interrompi();
            return true;
        }
    }
    return false;
}

void InterrompiScriptEngine::Interrompi()
{
    const bool running = m_engine.isEvaluating();
    m_engine.abortEvaluation(QScriptValue());
    if (running)
        emit evaluazioneInterrotta();
}

void InterrompiScriptEngine::InterrompiRitardato(int timeOut)
{
    // Never earlier than promised: a coarse timer may fire 5% early.
    const QDeadlineTimer deadline(qMax(0, timeOut));
    if (deadline < m_scadenza)
        m_scadenza = deadline;
    QTimer::singleShot(qMax(0, timeOut), Qt::PreciseTimer, this, &InterrompiScriptEngine::Interrompi);
}

void InterrompiScriptEngine::InterrompiRitardato()
{
    InterrompiRitardato(kDefaultTimeOutMs);
}
