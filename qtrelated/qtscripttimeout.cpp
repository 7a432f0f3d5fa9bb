#include "qtrelated/qtscripttimeout.h"

#include "qtrelated/qtscriptagent.h"

#include <QList>
#include <QPointer>
#include <QScriptEngine>
#include <QScriptValue>
#include <QTimer>

namespace {
constexpr int kDefaultTimeOutMs = 2000;

// No time at all has passed at once; any other deadline lies one tick of
// the clock beyond its time, never earlier than promised.
qint64 scadenzaFra(int timeOut)
{
    if (timeOut < 0)
        return QtScriptAgent::kSenzaScadenza;
    if (timeOut == 0)
        return 0;
    return QtScriptAgent::Adesso() + qint64(timeOut) * 1000000 + QtScriptAgent::Tick();
}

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
    , m_scadenza(QtScriptAgent::kSenzaScadenza)
{
    watchdogs().append(this);
    if (timeOut >= 0)
        InterrompiRitardato(timeOut);
}

// The timers have this object as their context: destroying it stops them.
InterrompiScriptEngine::~InterrompiScriptEngine()
{
    watchdogs().removeAll(this);
    aggiornaAgente(m_engine);
}

void InterrompiScriptEngine::ImpostaScadenza(int timeOut)
{
    m_scadenza = scadenzaFra(timeOut);
    aggiornaAgente(m_engine);
}

bool InterrompiScriptEngine::Scaduto() const
{
    return m_scadenza != QtScriptAgent::kSenzaScadenza && QtScriptAgent::Adesso() >= m_scadenza;
}

void InterrompiScriptEngine::aggiornaAgente(QScriptEngine &engine)
{
    qint64 earliest = QtScriptAgent::kSenzaScadenza;
    for (const InterrompiScriptEngine *watchdog : qAsConst(watchdogs())) {
        if (&watchdog->m_engine == &engine)
            earliest = qMin(earliest, watchdog->m_scadenza);
    }
    QtScriptAgent::ImpostaScadenza(engine, earliest);
}

bool InterrompiScriptEngine::InterrompiSeScaduto(QScriptEngine &engine)
{
    if (!engine.isEvaluating())
        return false;
    for (InterrompiScriptEngine *watchdog : qAsConst(watchdogs())) {
        if (&watchdog->m_engine == &engine && watchdog->Scaduto()) {
            // Its owner hears of it first, and may let it go then.
            const QPointer<InterrompiScriptEngine> guard(watchdog);
            emit watchdog->scadenzaPassata();
            if (guard)
                guard->Interrompi();
            else
                engine.abortEvaluation(QScriptValue());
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
    const qint64 deadline = scadenzaFra(qMax(0, timeOut));
    if (deadline < m_scadenza) {
        m_scadenza = deadline;
        aggiornaAgente(m_engine);
    }
    QTimer::singleShot(qMax(0, timeOut), Qt::PreciseTimer, this, &InterrompiScriptEngine::Interrompi);
}

void InterrompiScriptEngine::InterrompiRitardato()
{
    InterrompiRitardato(kDefaultTimeOutMs);
}
