// The agent of every script engine the program makes, set when the engine
// gets its bounds (QtScriptBounds::Installa), before any script is compiled
// on it. The engine owns it; no script can reach it.
//
// It looks at the time limit: the engine calls it before each statement of
// the code it loaded through its own evaluation (the script's, a callback
// a built-in calls, the bounds' own wrappers), and before each call of a
// native function of the program's (a slot or a property of its objects);
// once the deadline of one of the engine's watchdogs
// (InterrompiScriptEngine) has passed, it ends the evaluation there,
// whatever the statement is about to call, native or script. The engine's
// own look, at its event rounds, is spaced by the steps it counts: a loop
// of calls of half a second each ran many times its limit before a round
// came. A call that has started runs to its end: the engine cannot stop
// inside it. The end is an exception that the engine takes at its next
// call, or at its next event round, which the bounds give every engine
// (QtScriptBounds::Installa): statements that call nothing, such as
// "x++", run on until then, half a second at most.
//
// The engine tells the agent of no statement of the code that its own
// eval or Function constructor compile, nor of a loop body that holds no
// statement with a hook of its own ("{}", "{ var q; }"), and calls it for
// no built-in of its own (JSON.parse, a text's trim): such code meets the
// limit only at the engine's own check, at its event rounds
// (QtScriptBounds::kGiroEventiMs). Nothing reads or changes a script's
// text to make it meet the agent.
//
// It also keeps what the engine gave of an exception no script caught and
// gives no more once an agent is set: the backtrace, and the line of a
// thrown value that is no error object (the engine then says 0): the line
// of the last statement the engine told it of, which for a value thrown in
// code the engine's eval runs is the line of the script's statement that
// ran it, where the engine without an agent gave the line inside that
// code. The backtrace writes the frames as the engine did, but their arguments
// within bounds: a long text cut after its first two hundred characters,
// with an ellipsis, and all arguments together to some sixty thousand
// characters, past which a frame's arguments are an ellipsis.
//
// An agent costs speed: the engine compiles every statement with a call
// of the agent before it, and every function with a scope of its own.
#pragma once

#include <QStringList>

#include <limits>

class QScriptEngine;

class QtScriptAgent
{
public:
    // Sets the agent on a fresh engine; true when the engine has it (also
    // when it had it already), false when it has another agent.
    static bool Installa(QScriptEngine &engine);
    // True while the engine's agent is this one: no other took its place.
    static bool Installato(const QScriptEngine &engine);

    // The clock of the deadlines, in nanoseconds: a coarse monotonic clock,
    // which costs a few nanoseconds where the precise one cost about a
    // hundred on this program's machines, at every statement. It moves in
    // ticks of a few milliseconds and shows the last one.
    static qint64 Adesso();
    // Its tick: a deadline one tick later than the time it is given is
    // never earlier than promised.
    static qint64 Tick();
    // No deadline.
    static constexpr qint64 kSenzaScadenza = std::numeric_limits<qint64>::max();
    // The earliest deadline of the engine's watchdogs, set by them.
    static void ImpostaScadenza(QScriptEngine &engine, qint64 scadenza);

    // The backtrace and the line of the exception the engine's last
    // evaluation did not catch, as an engine without an agent gives them
    // (QScriptEngine::uncaughtExceptionBacktrace and
    // uncaughtExceptionLineNumber); empty and -1 without one.
    static QStringList Backtrace(const QScriptEngine &engine);
    static int Riga(const QScriptEngine &engine);
};
