// A watchdog that aborts the evaluation running on a script engine after a
// time limit.
//
// Scripts run on the GUI thread; the engine processes events at intervals
// while it evaluates (QScriptEngine::setProcessEventsInterval), and that is
// when the watchdog's timers fire. An abort makes the running evaluation
// return an invalid value. Destroying the watchdog cancels its pending
// timers, so a watchdog made for one evaluation never fires into a later one.
//
// The engine spaces its event rounds by the steps it counts, and one step
// may be a built-in call of half a second. So the watchdog also hands its
// deadline to the engine's agent (QtScriptAgent), which every statement
// the engine tells it of meets: once the deadline has passed, the next
// such statement ends the evaluation as the timer would, whatever it
// calls. Code the engine tells the agent nothing of (what its eval runs,
// the bodies its Function constructor makes, a loop body without a
// statement), and an engine without that agent (a plain QScriptEngine),
// have the timers only.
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

    // The moment from which the running evaluation is to end: timeOut
    // milliseconds from now, none when negative, already passed when 0.
    // The timers set it too; a caller with a clock of its own (one that
    // pauses) sets it here.
    void ImpostaScadenza(int timeOut);
    // Whether the deadline has passed.
    bool Scaduto() const;
    // Ends the evaluation running on the engine when the deadline of one
    // of its watchdogs has passed, as its timer would at the next event
    // round; true then. The engine's agent calls it.
    static bool InterrompiSeScaduto(QScriptEngine &engine);

signals:
    // Interrompi found an evaluation running and aborted it: the engine's
    // owner can tell the time limit from other reasons to stop.
    void evaluazioneInterrotta();
    // InterrompiSeScaduto found the deadline passed, before it aborts.
    void scadenzaPassata();

public slots:
    // Aborts the engine's running evaluation (nothing when none runs).
    void Interrompi();
    // One more single-shot timer of timeOut milliseconds that calls Interrompi.
    void InterrompiRitardato(int timeOut);
    void InterrompiRitardato();

private:
    // Hands the earliest deadline of the engine's watchdogs to its agent.
    static void aggiornaAgente(QScriptEngine &engine);

    QScriptEngine &m_engine;
    // On the agent's clock (QtScriptAgent::Adesso).
    qint64 m_scadenza;
};
