#include "qtrelated/qtscriptbounds.h"

#include <QCoreApplication>
#include <QScriptEngine>
#include <QScriptValue>

namespace {

// The file name the wrappers are evaluated under, which no script file can
// have: it marks their frames in a backtrace.
const char kFileName[] = "<zelmar built-in bounds>";

// The mark Installa leaves on an engine that got all its bounds: a
// property of the engine object itself, which dies with it and which no
// script can reach.
const char kBoundsMark[] = "_zelScriptBounds";

// Everything the wrappers use is taken from the fresh engine before any
// script runs, and called through a "call" that no script can replace: a
// script that redefines String, Function.prototype.apply or
// String.prototype.replace changes nothing here.
//
// The wrappers are defined neither writable nor configurable, so that no
// script can delete, redefine or overwrite one: a deleted built-in of
// Array.prototype or String.prototype would come back as the engine's own.
// The built-ins themselves are held only in closures. A script can read
// the arguments of the functions that called it (f.caller.arguments), so
// no wrapper function that may call script code holds a built-in among its
// arguments; run, which does, calls only built-ins, and the engine shows
// no caller to a function a built-in calls.
const char kWrappers[] = R"JS((function (tooLong, tooMany, maxChars, maxElements) {
    var AP = Array.prototype, SP = String.prototype;
    var apply = Function.prototype.apply;
    var defineProperty = Object.defineProperty;
    // A "call" of its own on apply, which no script can change: every call
    // below goes through it, whatever a script does to Function.prototype.
    defineProperty(apply, 'call', { value: Function.prototype.call });
    function run(f, self, args) { return apply.call(f, self, args); }
    var Str = String, Obj = Object, Arr = Array, Reg = RegExp, RangeErr = RangeError, TypeErr = TypeError;
    var replace = SP.replace, match = SP.match, split = SP.split, indexOf = SP.indexOf, charAt = SP.charAt;
    var stringValue = SP.valueOf, joinAll = AP.join, exec = Reg.prototype.exec;
    var objectText = Object.prototype.toString, hasOwn = Object.prototype.hasOwnProperty;
    // A property's description is read as any object, through its
    // prototype: one of its own, with none, so that a "get" a script put
    // on Object.prototype does not turn it into a getter.
    var create = Object.create;
    function field(value, open) {
        var d = create(null);
        d.value = value;
        d.writable = d.enumerable = d.configurable = open;
        return d;
    }
    function classOf(v) { return run(objectText, v, []); }
    // Stores into the wrappers' own objects: a setter a script put on
    // Object.prototype or Array.prototype is never called. The engine does
    // not grow an array's length for an element stored so: arrays get
    // their length when they are made.
    function put(o, key, value) {
        defineProperty(o, key, field(value, true));
    }

    // A check that refuses a call gives REFUSED and leaves the text here.
    // The error is thrown by the wrapper itself, after it has let go of the
    // call's arguments: the engine writes every argument of every frame
    // into the error's backtrace, and a text of many millions of characters
    // would take seconds to write.
    var REFUSED = {}, refusal = '';
    function refuse(text, name, bound) {
        refusal = run(replace, run(replace, text, ['%1', name]), ['%2', Str(bound)]);
        return REFUSED;
    }
    // The length of an array-like as the built-ins read it.
    function lengthOf(o) { return o.length >>> 0; }
    // The text a string method works on, made once: the built-in is then
    // handed this text, so that an object whose toString gives a short
    // text to the check and a long one to the call has no second turn.
    // A text made by doubling is kept in pieces, and String() of its object
    // would join them, which takes seconds for a long one: a String object
    // whose own text is past the bound gives that, its length at hand, and
    // the call is refused without the join.
    function textOf(self) {
        if (typeof self === 'string')
            return self;
        if (classOf(self) === '[object String]') {
            var own = run(stringValue, self, []);
            if (own.length > maxChars)
                return own;
        }
        return Str(self);
    }

    // A wrapper with the arity of the built-in, so that its length stays.
    // makeCheck is given the one function that calls the built-in and
    // makes the check of a call: REFUSED, or the call's result.
    function install(holder, key, makeCheck) {
        var original = holder[key];
        if (typeof original !== 'function')
            throw new TypeErr('no built-in ' + key);
        var check = makeCheck(function (self, args) { return run(original, self, args); });
        var w;
        switch (original.length) {
        case 0: w = function () {
            var r = check(this, arguments);
            if (r === REFUSED) throw new RangeErr(refusal);
            return r; }; break;
        case 1: w = function (a) {
            var r = check(this, arguments);
            if (r === REFUSED) { a = undefined; throw new RangeErr(refusal); }
            return r; }; break;
        default: w = function (a, b) {
            var r = check(this, arguments);
            if (r === REFUSED) { a = b = undefined; throw new RangeErr(refusal); }
            return r; }; break;
        }
        // On the global object the engine keeps no attributes: a script may
        // delete or replace escape and the URI functions there, which takes
        // the function away, never its bound.
        defineProperty(holder, key, { value: w, writable: false, enumerable: false, configurable: false });
        if (holder[key] !== w)
            throw new TypeErr('built-in ' + key + ' not replaced');
    }
    var global = (function () { return this; })();

    // Array built-ins that go through every element up to the length; a
    // concat goes through the elements of its array arguments too.
    ['concat', 'every', 'filter', 'forEach', 'indexOf', 'lastIndexOf', 'map', 'reduce', 'reduceRight',
     'reverse', 'shift', 'slice', 'some', 'splice', 'unshift'].forEach(function (key) {
        var name = 'Array.prototype.' + key;
        install(AP, key, key === 'concat' ? function (call) {
            return function (self, args) {
                var total = lengthOf(self);
                for (var i = 0; i < args.length && total <= maxElements; i++)
                    total += classOf(args[i]) === '[object Array]' ? lengthOf(args[i]) : 1;
                return total > maxElements ? refuse(tooMany, name, maxElements) : call(self, args);
            };
        } : function (call) {
            return function (self, args) {
                return lengthOf(self) > maxElements ? refuse(tooMany, name, maxElements) : call(self, args);
            };
        });
    });

    // The engine sorts an array in n log n steps, but any other object
    // element by element against all others: 30,000 elements took a
    // minute and a half. Such an object has its elements sorted in an
    // array, which then go back in their new order; the missing ones
    // (holes) come last, deleted, as the built-in leaves them.
    install(AP, 'sort', function (call) {
        return function (self, args) {
            if (classOf(self) === '[object Array]')
                return lengthOf(self) > maxElements ? refuse(tooMany, 'Array.prototype.sort', maxElements)
                                                    : call(self, args);
            var o = Obj(self), n = lengthOf(o);
            if (n > maxElements)
                return refuse(tooMany, 'Array.prototype.sort', maxElements);
            // The engine stores an array's elements without looking at
            // Array.prototype: a setter there sees none of them.
            var values = [], present = 0;
            for (var i = 0; i < n; i++) {
                if (i in o)
                    values[present++] = o[i];
            }
            call(values, args);
            for (var k = 0; k < n; k++) {
                if (k < present)
                    o[k] = values[k];
                else
                    delete o[k];
            }
            return o;
        };
    });

    // What a join would make: the separators and the texts among the
    // elements, those of nested arrays too, which the join turns into
    // texts by joins of their own. An array that is being joined already
    // (one that holds itself) adds nothing, as in the built-in.
    function measure(a, separatorLength, path, depth, state) {
        var n = lengthOf(a);
        state.elements += n;
        if (state.elements > maxElements)
            return;
        if (n > 1)
            state.chars += (n - 1) * separatorLength;
        put(path, depth, a);
        for (var i = 0; i < n && state.chars <= maxChars && state.elements <= maxElements; i++) {
            var v = a[i];
            if (typeof v === 'string') {
                state.chars += v.length;
            } else if (v !== null && typeof v === 'object') {
                var kind = classOf(v);
                if (kind === '[object String]') {
                    state.chars += v.length;
                } else if (kind === '[object Array]') {
                    var inside = false;
                    for (var d = 0; d <= depth && !inside; d++)
                        inside = path[d] === v;
                    if (!inside)
                        measure(v, 1, path, depth + 1, state);
                }
            }
        }
    }
    function joined(key, separatorOf) {
        var name = 'Array.prototype.' + key;
        install(AP, key, function (call) {
            return function (self, args) {
                if (lengthOf(self) > maxElements)
                    return refuse(tooMany, name, maxElements);
                var state = { elements: 0, chars: 0 };
                measure(self, separatorOf(args), {}, 0, state);
                if (state.elements > maxElements)
                    return refuse(tooMany, name, maxElements);
                return state.chars > maxChars ? refuse(tooLong, name, maxChars) : call(self, args);
            };
        });
    }
    // The separator is made a text once, here: its toString has no second
    // turn to give the built-in a longer one than was measured.
    joined('join', function (args) {
        if (args[0] === undefined)
            return 1;
        args[0] = Str(args[0]);
        return args[0].length;
    });
    joined('toString', function () { return 1; });
    joined('toLocaleString', function () { return 1; });

    // Case mappings copy the whole text.
    ['toUpperCase', 'toLowerCase', 'toLocaleUpperCase', 'toLocaleLowerCase'].forEach(function (key) {
        var name = 'String.prototype.' + key;
        install(SP, key, function (call) {
            return function (self, args) {
                var text = textOf(self);
                return text.length > maxChars ? refuse(tooLong, name, maxChars) : call(text, args);
            };
        });
    });

    // A split makes one text per piece: it is asked for one piece more than
    // the bound, and refused when it found that many.
    install(SP, 'split', function (call) {
        return function (self, args) {
            var limit = args[1] === undefined ? maxElements + 1 : args[1] >>> 0;
            if (limit > maxElements + 1)
                limit = maxElements + 1;
            var pieces = call(self, [args[0], limit]);
            return pieces.length > maxElements ? refuse(tooMany, 'String.prototype.split', maxElements) : pieces;
        };
    });

    // A global regular expression makes one piece of text per match, and a
    // replacement function is called for each: more matches than the
    // bound are refused. They are counted by a split asked for one piece
    // more than the bound, which stops there. The text is made once and
    // handed to the built-in, as for the case mappings.
    function isRegExp(v) { return v !== null && v !== undefined && classOf(v) === '[object RegExp]'; }
    function tooManyMatches(text, pattern) {
        // A regular expression can be called here: its typeof is 'function'.
        if (!isRegExp(pattern) || !pattern.global)
            return false;
        return run(split, text, [pattern, maxElements + 2]).length > maxElements + 1;
    }
    install(SP, 'match', function (call) {
        return function (self, args) {
            var text = textOf(self);
            return tooManyMatches(text, args[0]) ? refuse(tooMany, 'String.prototype.match', maxElements)
                                                 : call(text, args);
        };
    });

    // A replacement text gives, for each match, its own characters and
    // those its "$" patterns stand for: "$$" one, "$&" the match, "$`" and
    // "$'" the text before and after it, "$n" and "$nn" a group. It is read
    // once into counts of each pattern. Where the engine may read a "$" and
    // digits in more than one way (a group of one digit and a digit, or
    // the characters as they are), the longest of these counts.
    function readReplacement(rep) {
        var r = { literal: 0, patterns: 0, match: 0, before: 0, after: 0, digits: {}, keys: {}, nkeys: 0 };
        var n = rep.length, at = 0;
        function digit(c) { return c >= '0' && c <= '9'; }
        function count(key) {
            if (!run(hasOwn, r.digits, [key])) {
                put(r.digits, key, 0);
                put(r.keys, r.nkeys++, key);
            }
            r.digits[key]++;
        }
        for (;;) {
            var d = run(indexOf, rep, ['$', at]);
            if (d < 0 || d + 1 >= n) {
                r.literal += n - at;
                return r;
            }
            r.literal += d - at;
            var c = run(charAt, rep, [d + 1]);
            at = d + 2;
            if (c === '$') {
                r.literal++;
            } else if (c === '&') {
                r.match++;
            } else if (c === '`') {
                r.before++;
            } else if (c === "'") {
                r.after++;
            } else if (digit(c)) {
                var c2 = d + 2 < n ? run(charAt, rep, [d + 2]) : '';
                if (digit(c2)) {
                    count(c + c2);
                    at = d + 3;
                } else {
                    count(c);
                }
            } else {
                // A "$" the engine leaves as it is; the next character is
                // read on its own.
                r.literal++;
                at = d + 1;
            }
            r.patterns++;
        }
    }
    function groupLength(m, k) {
        var g = k < m.length ? m[k] : undefined;
        return typeof g === 'string' ? g.length : 0;
    }
    // What the replacement gives for the match m (as exec gives it).
    function expansion(r, m, text) {
        var total = r.literal + r.match * m[0].length + r.before * m.index
            + r.after * (text.length - m.index - m[0].length);
        for (var i = 0; i < r.nkeys; i++) {
            var key = r.keys[i], longest = key.length + 1, d = +run(charAt, key, [0]);
            if (key.length === 1) {
                longest = groupLength(m, d) > longest ? groupLength(m, d) : longest;
            } else {
                var both = +key;
                if (groupLength(m, d) + 1 > longest)
                    longest = groupLength(m, d) + 1;
                if (groupLength(m, both) > longest)
                    longest = groupLength(m, both);
            }
            total += r.digits[key] * longest;
        }
        return total;
    }
    // The length of the text a replace makes with a replacement text, found
    // by going through its matches on a copy of the expression, so that
    // the script's own keeps its lastIndex; -1 when it has more matches
    // than the bound, 0 when it has none (the text is given back as it is).
    function replacedLength(text, pattern, r) {
        var m, total = text.length, found = 0;
        if (!isRegExp(pattern)) {
            var at = run(indexOf, text, [pattern]);
            if (at < 0)
                return 0;
            m = new Arr(1);
            put(m, 0, pattern);
            put(m, 'index', at);
            return total - pattern.length + expansion(r, m, text);
        }
        // A copy of its own: the engine hands back the same object for
        // new RegExp(r).
        var global = pattern.global;
        var re = new Reg(pattern.source, (global ? 'g' : '') + (pattern.ignoreCase ? 'i' : '')
                                            + (pattern.multiline ? 'm' : ''));
        if (global && r.before === 0 && r.after === 0 && r.nkeys === 0) {
            // Only the matches' number and length count: the built-ins
            // give them, a text no longer than this one among them.
            var all = run(match, text, [re]);
            if (all === null)
                return 0;
            if (all.length > maxElements)
                return -1;
            var matched = run(joinAll, all, ['']).length;
            return total - matched + all.length * r.literal + r.match * matched;
        }
        while ((m = run(exec, re, [text])) !== null) {
            if (++found > maxElements)
                return -1;
            total += expansion(r, m, text) - m[0].length;
            if (!global)
                break;
            // The rest of the text can take off no more than its length.
            if (total - (text.length - m.index - m[0].length) > maxChars)
                break;
            if (m[0].length === 0)
                re.lastIndex = m.index + 1;
        }
        return found === 0 ? 0 : total;
    }
    install(SP, 'replace', function (call) {
        var name = 'String.prototype.replace';
        return function (self, args) {
            var text = textOf(self), pattern = args[0], rep = args[1];
            if (tooManyMatches(text, pattern))
                return refuse(tooMany, name, maxElements);
            // A search that is no expression is made a text once, here.
            if (!isRegExp(pattern))
                pattern = Str(pattern);
            if (typeof rep === 'function') {
                // What the function gives is known only as it gives it:
                // each result is counted, made a text here, and past the
                // bound the rest are left empty, so that the call ends at
                // once and is refused. The function is called by a
                // built-in, as by the engine's replace: it sees no caller.
                var own = rep, total = text.length, over = false;
                var counting = function (matched) {
                    if (over)
                        return '';
                    var piece = Str(run(own, undefined, arguments));
                    total += piece.length - Str(matched).length;
                    if (total > maxChars) {
                        over = true;
                        return '';
                    }
                    return piece;
                };
                var made = call(text, [pattern, counting]);
                own = undefined;
                return over ? refuse(tooLong, name, maxChars) : made;
            }
            rep = Str(rep);
            var r = readReplacement(rep);
            // Most calls are small enough to need no count: at most one
            // match more than the text has characters, none giving more
            // than its characters and the whole text for each pattern.
            var most = text.length > 2 ? text.length : 3;
            var matches = isRegExp(pattern) && pattern.global ? text.length + 1 : 1;
            if (text.length + matches * (r.literal + r.patterns * most) > maxChars) {
                var length = replacedLength(text, pattern, r);
                if (length < 0)
                    return refuse(tooMany, name, maxElements);
                if (length > maxChars)
                    return refuse(tooLong, name, maxChars);
            }
            return call(text, [pattern, rep]);
        };
    });

    // The escapes of the global object walk the whole text and make at
    // least as many characters; escape makes up to six for one, and takes
    // that much longer.
    [['escape', 6], ['unescape', 1], ['encodeURI', 1], ['encodeURIComponent', 1], ['decodeURI', 1],
     ['decodeURIComponent', 1]].forEach(function (entry) {
        var key = entry[0], factor = entry[1];
        install(global, key, function (call) {
            return function (self, args) {
                var text = textOf(args[0]);
                return text.length * factor > maxChars ? refuse(tooLong, key, maxChars) : call(self, [text]);
            };
        });
    });

    // The size of a JSON text is known only while it is made: a replacer
    // counts the texts of the keys and values it is shown (after the
    // script's own replacer and toJSON). Past the bound it drops every
    // value, so that the walk ends at once, and the call is refused.
    //
    // A list of keys is kept by handing the built-in, in place of each
    // object, a copy of the listed keys in the list's order, which it
    // writes as it would have written the object. Each copy knows the
    // object it was made from and the copy that holds it: an object inside
    // itself is refused as the built-in refuses it.
    function keyList(list) {
        var n = lengthOf(list);
        if (n > maxElements)
            return null;
        var keys = { names: {}, count: 0, seen: {} };
        for (var i = 0; i < n; i++) {
            var v = list[i], kind = typeof v;
            if (kind === 'object' && v !== null)
                kind = classOf(v);
            if (kind !== 'string' && kind !== 'number' && kind !== '[object String]' && kind !== '[object Number]')
                continue;
            var key = Str(v);
            if (run(hasOwn, keys.seen, ['$' + key]))
                continue;
            put(keys.seen, '$' + key, true);
            put(keys.names, keys.count++, key);
        }
        return keys;
    }
    install(JSON, 'stringify', function (call) {
        return function (self, args) {
            var replacer = args[1];
            var own = typeof replacer === 'function' ? replacer : null;
            var keys = null, link = '\u0001';
            if (!own && replacer !== null && typeof replacer === 'object' && classOf(replacer) === '[object Array]') {
                keys = keyList(replacer);
                if (!keys)
                    return refuse(tooMany, 'JSON.stringify', maxElements);
                while (run(hasOwn, keys.seen, ['$' + link]))
                    link += '\u0001';
            }
            var total = 0, tooManyElements = false;
            function copy(holder, value, kind) {
                var up = run(hasOwn, holder, [link]) ? holder[link] : null;
                for (var from = up; from; from = from.parent) {
                    if (from.origin === value)
                        throw new TypeErr('JSON.stringify cannot serialize cyclic structures.');
                }
                var made;
                if (kind === '[object Array]') {
                    var n = lengthOf(value);
                    if (n > maxElements) {
                        tooManyElements = true;
                        return undefined;
                    }
                    made = new Arr(n);
                    for (var i = 0; i < n; i++)
                        put(made, i, value[i]);
                } else {
                    made = {};
                    // The built-in writes the listed keys the object has
                    // of its own, enumerable or not.
                    for (var k = 0; k < keys.count; k++) {
                        var key = keys.names[k];
                        if (run(hasOwn, value, [key]))
                            put(made, key, value[key]);
                    }
                }
                defineProperty(made, link, field({ origin: value, parent: up }, false));
                return made;
            }
            var counting = function () {
                if (total > maxChars || tooManyElements)
                    return undefined;
                var value = own ? run(own, this, arguments) : arguments[1];
                total += Str(arguments[0]).length + 4;
                if (typeof value === 'string') {
                    total += value.length;
                } else if (value !== null && typeof value === 'object') {
                    var kind = classOf(value);
                    if (kind === '[object String]')
                        total += value.length;
                    else if (keys && kind !== '[object Number]' && kind !== '[object Boolean]')
                        value = copy(this, value, kind);
                }
                return total > maxChars || tooManyElements ? undefined : value;
            };
            var text = call(self, args.length > 2 ? [args[0], counting, args[2]] : [args[0], counting]);
            if (tooManyElements)
                return refuse(tooMany, 'JSON.stringify', maxElements);
            return total > maxChars ? refuse(tooLong, 'JSON.stringify', maxChars) : text;
        };
    });
}))JS";

} // namespace

bool QtScriptBounds::Installa(QScriptEngine &engine)
{
    const QString tooLong = QCoreApplication::translate(kContestoTesti, kTestoTroppoLungo);
    const QString tooMany = QCoreApplication::translate(kContestoTesti, kTestoTroppiElementi);
    QScriptValue setUp = engine.evaluate(QString::fromLatin1(kWrappers), QString::fromLatin1(kFileName), 1);
    if (!engine.hasUncaughtException())
        setUp.call(QScriptValue(), QScriptValueList{tooLong, tooMany, kMaxTextChars, kMaxElements});
    // A set-up that threw (a built-in missing, or the wrappers of an
    // earlier set-up in place) is told to the caller, who runs no script on
    // an engine left with part of its bounds.
    if (engine.hasUncaughtException()) {
        engine.clearExceptions();
        return false;
    }
    engine.setProperty(kBoundsMark, true);
    return true;
}

bool QtScriptBounds::HaLimiti(const QScriptEngine &engine)
{
    return engine.property(kBoundsMark).toBool();
}

QScriptValue QtScriptBounds::Valuta(QScriptEngine &engine, const QString &program, const QString &fileName,
                                    int lineNumber)
{
    if (!HaLimiti(engine))
        return QScriptValue();
    return engine.evaluate(program, fileName, lineNumber);
}

void QtScriptBounds::NascondiInvolucri(QStringList &backtrace, int &line)
{
    const QString marker = QStringLiteral(" at ") + QString::fromLatin1(kFileName) + QLatin1Char(':');
    int dropped = 0;
    while (dropped < backtrace.size() && backtrace.at(dropped).contains(marker))
        ++dropped;
    if (dropped == 0)
        return;
    backtrace = backtrace.mid(dropped);
    line = -1;
    if (backtrace.isEmpty())
        return;
    // A frame reads "name(arguments) at file:line", or "... at line" for a
    // script evaluated without a file name.
    const QString &frame = backtrace.first();
    const int at = frame.lastIndexOf(QLatin1String(" at "));
    if (at < 0)
        return;
    const QString where = frame.mid(at + 4);
    bool ok = false;
    const int number = where.mid(where.lastIndexOf(QLatin1Char(':')) + 1).toInt(&ok);
    if (ok)
        line = number;
}
