// A look at the time limit in every loop of a script.
//
// The engine's agent (QtScriptAgent) looks at the time limit before each
// statement it runs, but the engine compiles no statement hook into a
// block, a "var" without a value inside a block, a function declaration,
// an empty statement inside a block, a "try" or a "debugger", nor into a
// "for" or "while" itself past its first round. A loop whose body holds
// nothing else ("for (...) {}", "while (...) { var q; }", "{ {} }",
// "{ function g() {} }") met no look however long it ran: a loop of
// built-in calls in its test or step, each within the bounds and seconds
// long, ran many times its limit, until the engine's own count of steps
// came round, some five hundred steps later.
//
// So every text the engine compiles as code passes here first (the
// program's evaluations, QtScriptBounds::Valuta; a text given to eval;
// the body given to the Function constructor): each such body gets at its
// start one statement that does nothing and gives no value, "if(0);",
// written on the same line, so that every line keeps its number and every
// statement and value its meaning. The text of a function (its toString)
// shows it. A body that holds a statement with a hook is left alone: that
// statement meets the look at every round.
//
// The text is read as the engine reads it: strings, comments (those of
// HTML too), regular expressions, and the "/" of a division told from
// the start of an expression by what stands before it. A text this
// reading cannot follow to its end (a string, an expression or a comment
// left open, a bracket closed that was not opened or left open) is
// handed back as it is: the engine refuses it then, or it runs unchanged.
#pragma once

#include <QString>

class QtScriptLoops
{
public:
    // The statement each body that holds none gets.
    static constexpr const char kSguardo[] = "if(0);";

    // The text with that statement in every loop body that holds no
    // statement of its own; the same text when there is none.
    static QString Prepara(const QString &program);
};
