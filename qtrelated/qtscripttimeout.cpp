#include "qtrelated/qtscripttimeout.h"

#include <QScriptEngine>
#include <QScriptValue>
#include <QTimer>

namespace {
constexpr int kDefaultTimeOutMs = 2000;
}

InterrompiScriptEngine::InterrompiScriptEngine(QScriptEngine &engine, int timeOut)
    : QObject(nullptr)
    , m_engine(engine)
{
    if (timeOut >= 0)
        InterrompiRitardato(timeOut);
}

// The timers have this object as their context: destroying it stops them.
InterrompiScriptEngine::~InterrompiScriptEngine() = default;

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
    QTimer::singleShot(qMax(0, timeOut), Qt::PreciseTimer, this, &InterrompiScriptEngine::Interrompi);
}

void InterrompiScriptEngine::InterrompiRitardato()
{
    InterrompiRitardato(kDefaultTimeOutMs);
}
