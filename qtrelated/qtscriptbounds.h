// Bounds on what one call of a built-in script function may make or walk.
//
// The time limit of a run (InterrompiScriptEngine) takes effect when the
// engine processes events, between script instructions; a built-in
// function such as Array.prototype.join runs as one instruction, however
// long it takes. A join of an array of a hundred million empty slots, or an
// upper-case copy of a text of a hundred million characters doubled up from
// one letter, kept the program busy for tens of seconds under a limit of
// two. So the built-ins whose cost is not bounded by the script's own work
// are wrapped at engine set-up: each wrapper checks what it can know
// cheaply (the length of the array or text, of the separator, of the texts
// to join, the count of pieces) and throws a RangeError before the call
// when it would make a text longer than kMaxTextChars or go through more
// than kMaxElements elements. Calls within the bounds give the same results
// and exceptions as the built-ins.
#pragma once

#include <QString>
#include <QStringList>

class QScriptEngine;

class QtScriptBounds
{
public:
    // The longest text one call may make; also the longest text a run
    // hands back: copying such a text out takes about half a second, the
    // engine's own event interval.
    static constexpr int kMaxTextChars = 8 * 1024 * 1024;
    // The most elements one call may go through. An array of empty slots
    // costs some 400 ns a slot to walk: about half a second here too.
    static constexpr int kMaxElements = 1024 * 1024;

    // Wraps the built-ins of a fresh engine, before any script runs.
    // tooLong and tooMany are the texts of the thrown errors: %1 names the
    // call ("Array.prototype.join"), %2 gives the bound.
    static void Installa(QScriptEngine &engine, const QString &tooLong, const QString &tooMany);

    // An error thrown by a wrapper comes from the wrappers' own code: its
    // backtrace starts with their frames and its line is theirs. Drops
    // those frames and gives the line of the script's call instead.
    static void NascondiInvolucri(QStringList &backtrace, int &line);
};
