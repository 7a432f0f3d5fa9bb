// A watchdog that aborts the evaluation running on a script engine after a
// time limit.
//
// Scripts run on the GUI thread; the engine processes events at intervals
// while it evaluates (QScriptEngine::setProcessEventsInterval), and that is
// when the watchdog's timers fire. An abort makes the running evaluation
// return an invalid value. Destroying the watchdog cancels its pending
// timers, so a watchdog made for one evaluation never fires into a later one.
#pragma once

#include <QObject>

class QScriptEngine;

class InterrompiScriptEngine : public QObject
{
    Q_OBJECT
public:
    // With timeOut 0 or more, a single-shot timer of timeOut milliseconds
    // calls Interrompi; a negative timeOut starts no timer. The engine is not
    // owned and must outlive the watchdog.
    InterrompiScriptEngine(QScriptEngine &engine, int timeOut);
    ~InterrompiScriptEngine() override;

signals:
    // Interrompi found an evaluation running and aborted it: the engine's
    // owner can tell the time limit from other reasons to stop.
    void evaluazioneInterrotta();

public slots:
    // Aborts the engine's running evaluation (nothing when none runs).
    void Interrompi();
    // One more single-shot timer of timeOut milliseconds that calls Interrompi.
    void InterrompiRitardato(int timeOut);
    void InterrompiRitardato();

private:
    QScriptEngine &m_engine;
};
