// Bounds on what one call of a built-in script function may make or walk.
//
// The time limit of a run (InterrompiScriptEngine) ends it before a
// statement (QtScriptAgent, which Installa sets first); a built-in
// function such as Array.prototype.join runs within one statement, however
// long it takes. A join of an array of a hundred million empty slots, or an
// upper-case copy of a text of a hundred million characters doubled up from
// one letter, kept the program busy for tens of seconds under a limit of
// two. So the built-ins whose cost is not bounded by the script's own work
// are wrapped when an engine is made (ZelScript does it for every engine of
// the program): each wrapper checks what it can know cheaply (the length of
// the array or text, of the separator, of the texts to join or concat,
// those of nested arrays too, the count of pieces or matches, what a
// replace's "$" patterns or replacement function give, the characters a
// URI coding or JSON.stringify writes with its escapes and indentation,
// the argument list of an apply, the text the Function constructor joins,
// the texts print joins, the tags and texts of a markup method such as
// anchor, the name and message of an error made a text)
// and throws a RangeError before the call
// when it would make a text longer than kMaxTextChars or go through more
// than kMaxElements elements. An expression made from a text (RegExp,
// compile, a match or search of a text) is refused when its groups nest
// deeper than the engine can compile. Calls within the bounds give the same
// results and exceptions as the built-ins; a sort of an object that is no
// array runs on an array of its elements, which the engine sorts in
// n log n steps instead of n squared. The built-ins that list an object's
// own names count a String object's as its length, and an array's as its
// length too.
//
// The engine fills the array of one match (exec, a match without the "g"
// flag) on its first read, and ends the program on a full stack when an
// object among the prototypes of arrays has, or ever had, a getter or
// setter. So no getter or setter may be put on Object.prototype or
// Array.prototype (a TypeError), and exec and match are refused while
// either has another prototype than at the start.
//
// The wrappers are a script of their own, qtscriptbounds.js, a resource of
// this library, evaluated once on every engine; the counts that would take
// a script seconds on a long text (escapes, URI bytes, an expression's
// groups) are native, here.
//
// The wrappers use only what they took from the fresh engine: no global,
// prototype or Math function a script may have replaced since. Every
// object they make has no prototype, so that no getter or setter a script
// put on Object.prototype sees their counts; they take their arguments
// before any script code can run; and each text a check measures is the
// one handed to the built-in, made once (a join joins the texts of its
// elements, read once). The calls a script makes most (a replace, split,
// join or case mapping of a short text, a walk of a short array) are told
// within the bounds by one expression and handed on at once: the engine's
// agent costs time for every statement a wrapper runs. No wrapper keeps
// a state between calls that an evaluation ended by the time limit, in the
// middle of a wrapper, could leave behind for the next.
//
// The wrappers are fixed in place: a script can neither delete nor
// redefine them, and assigning to them changes nothing. The built-ins they
// call are held only inside them. On the global object (escape and the
// URI functions) the engine keeps no such attribute: a script may delete
// or replace those names, which takes the function away, never the bound.
#pragma once

#include <QScriptValue>
#include <QString>
#include <QStringList>

#include <functional>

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

    // The event rounds every engine with bounds has while it evaluates
    // (QScriptEngine::setProcessEventsInterval), at least as often: the
    // timers of its time limit fire at them, the window answers, and the
    // engine takes there the end of an evaluation that the agent asked
    // for at a statement that calls nothing ("x++"). They are also the
    // only look at the limit in code whose statements the engine tells
    // the agent nothing of (the code its eval runs, the bodies its
    // Function constructor makes, a loop whose body holds no statement):
    // the engine's own check, at a loop's back edge, processes the events
    // (the limit's timer aborts the evaluation there) and ends the
    // evaluation. It spaces its checks by the turns of loops it counts:
    // the first after 512 (from the start of an evaluation, or of the code
    // eval runs), the next 1,024 later, then as many as the loops before
    // made in one such interval, so that a loop slower in each turn than
    // those is seen that much later. Installa sets them, and so does
    // Valuta when the engine's owner made them rarer.
    static constexpr int kGiroEventiMs = 500;

    // The texts of a refused call (%1 names the call, "Array.prototype.join",
    // %2 gives the bound) and of an engine without bounds. They are script
    // messages, translated in that context with the others.
    static constexpr const char kTestoTroppoLungo[] = "%1 would make a text longer than %2 characters";
    static constexpr const char kTestoTroppiElementi[] = "%1 would go through more than %2 elements";
    // A call that would put a getter or setter on Object.prototype or
    // Array.prototype, and one that makes the array of a match while
    // either has another prototype than at the start (%1 names the call):
    // the engine cannot fill that array then, and ends the program.
    static constexpr const char kTestoAccessoreSuPrototipo[] =
        "%1 cannot put a getter or setter on Object.prototype or Array.prototype";
    static constexpr const char kTestoPrototipiCambiati[] =
        "%1 cannot run while Object.prototype or Array.prototype has another prototype";
    // An expression made at run time whose groups nest deeper than the
    // engine can compile (%1 names the call, %2 gives the bound).
    static constexpr const char kTestoGruppiAnnidati[] = "%1 would nest its groups deeper than %2";
    static constexpr const char kTestoSenzaLimiti[] =
        "The script engine could not be given its bounds: no script runs on it";
    static constexpr const char kContestoTesti[] = "ScriptMsg";

    // Gives a fresh engine its agent (QtScriptAgent), its event rounds,
    // and wraps its built-ins, before any script runs; once per engine.
    // eval stays the engine's own, and the Function constructor's
    // wrapper only counts its text: the built-in compiles it. False when
    // the set-up failed (another agent is set, too): the engine may then hold
    // some of the wrappers but not all, and no script may run on it
    // (ZelScript refuses to evaluate anything then). A second call on the
    // same engine fails too, since the wrappers of the first stay.
    static bool Installa(QScriptEngine &engine);
    // The same with bounds of the caller's: tests give an engine small
    // ones, so that a call past them needs no gigabytes to be tried.
    static bool Installa(QScriptEngine &engine, int maxTextChars, int maxElements);

    // True when Installa gave this engine all of its bounds, and its agent
    // is still the one it set.
    static bool HaLimiti(const QScriptEngine &engine);

    // Every evaluation of the program goes through here: an engine that
    // Installa did not give all its bounds (a plain QScriptEngine, or one
    // whose set-up failed) evaluates nothing, and the result is an invalid
    // value with no exception pending. The text is evaluated as it is
    // written: nothing here reads or changes it.
    static QScriptValue Valuta(QScriptEngine &engine, const QString &program, const QString &fileName = QString(),
                               int lineNumber = 1);

    // The program's own script objects (a table made a text, a report, the
    // messages of a run) count what a call of theirs would make, walk or
    // keep against the same bounds, before they do it, and refuse it as a
    // wrapper refuses a built-in's call: a RangeError of the same text,
    // naming their call ("Table.toTsv"). An engine without bounds of its
    // own has the default ones.
    static int MaxCaratteri(const QScriptEngine &engine);
    static int MaxElementi(const QScriptEngine &engine);
    // Throws the refusal of a call that would make a text longer than the
    // engine's bound, or go through more elements, in the engine's running
    // call; gives the value to hand back.
    static QScriptValue RifiutaTesto(QScriptEngine &engine, const QString &name);
    static QScriptValue RifiutaElementi(QScriptEngine &engine, const QString &name);
    // Whether a call may go through that many elements; the refusal is
    // thrown when it may not.
    static bool ElementiEntroLimiti(QScriptEngine &engine, const QString &name, qint64 elements);
    // A script's list of texts, read as the engine hands one to a call (an
    // array's elements made texts, a hole the empty text; no text for any
    // other value), counted as it is read: a list longer than the engine's
    // bound of elements is refused before it is read, one whose texts
    // together pass the bound of texts as soon as they do. False then.
    static bool ListaTesti(QScriptEngine &engine, const QString &name, const QScriptValue &list, QStringList &texts);
    // A text a call makes of pieces: write hands each piece, in order, to
    // the function it is given, and may stop when that answers false. It
    // runs once to count the pieces' characters (stopped past the bound)
    // and, within the bound, once more to join them into out. False, out
    // empty and the refusal thrown, past it.
    using Pezzi = std::function<void(const std::function<bool(const QString &)> &put)>;
    static bool TestoEntroLimiti(QScriptEngine &engine, const QString &name, const Pezzi &write, QString &out);
    // The texts the program keeps from one run for later (the messages it
    // posts, the texts of its reports) count together against the bound of
    // texts, on the run's engine: true when chars more fit, and counted;
    // false and the refusal thrown when not.
    static bool Conserva(QScriptEngine &engine, const QString &name, qint64 chars);

    // An error thrown by a wrapper comes from the wrappers' own code: its
    // backtrace starts with their frames and its line is theirs. Drops
    // those frames and gives the line of the script's call instead.
    static void NascondiInvolucri(QStringList &backtrace, int &line);
};
