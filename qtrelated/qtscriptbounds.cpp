#include "qtrelated/qtscriptbounds.h"

#include <QScriptEngine>
#include <QScriptValue>

namespace {

// The file name the wrappers are evaluated under, which no script file can
// have: it marks their frames in a backtrace.
const char kFileName[] = "<zelmar built-in bounds>";

// Everything the wrappers use is taken from the fresh engine before any
// script runs, and called through a "call" that no script can replace: a
// script that redefines String, Function.prototype.apply or
// String.prototype.replace changes nothing here.
const char kWrappers[] = R"JS((function (tooLong, tooMany, maxChars, maxElements) {
    var AP = Array.prototype, SP = String.prototype;
    var apply = Function.prototype.apply;
    Object.defineProperty(apply, 'call', { value: Function.prototype.call });
    function run(f, self, args) { return apply.call(f, self, args); }
    var Str = String, RangeErr = RangeError, defineProperty = Object.defineProperty;
    var replace = SP.replace, split = SP.split, objectText = Object.prototype.toString;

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
    // The length of the text a string method works on. A text made by
    // doubling is kept in pieces; String() of its object would join them,
    // which takes seconds for a long one, while its length is at hand.
    function textLength(self) {
        if (typeof self === 'string')
            return self.length;
        return run(objectText, self, []) === '[object String]' ? self.length : Str(self).length;
    }
    // A wrapper with the arity of the built-in, so that its length stays.
    function install(holder, key, check) {
        var original = holder[key];
        var w;
        switch (original.length) {
        case 0: w = function () {
            var r = check(this, arguments, original);
            if (r === REFUSED) throw new RangeErr(refusal);
            return r; }; break;
        case 1: w = function (a) {
            var r = check(this, arguments, original);
            if (r === REFUSED) { a = undefined; throw new RangeErr(refusal); }
            return r; }; break;
        default: w = function (a, b) {
            var r = check(this, arguments, original);
            if (r === REFUSED) { a = b = undefined; throw new RangeErr(refusal); }
            return r; }; break;
        }
        defineProperty(holder, key, { value: w, writable: true, enumerable: false, configurable: true });
    }

    // Array built-ins that go through every element up to the length.
    ['concat', 'every', 'filter', 'forEach', 'indexOf', 'lastIndexOf', 'map', 'reduce', 'reduceRight',
     'reverse', 'shift', 'slice', 'some', 'sort', 'splice', 'unshift'].forEach(function (key) {
        var name = 'Array.prototype.' + key;
        install(AP, key, key === 'concat' ? function (self, args, original) {
            var total = lengthOf(self);
            for (var i = 0; i < args.length && total <= maxElements; i++)
                total += run(objectText, args[i], []) === '[object Array]' ? lengthOf(args[i]) : 1;
            return total > maxElements ? refuse(tooMany, name, maxElements) : run(original, self, args);
        } : function (self, args, original) {
            return lengthOf(self) > maxElements ? refuse(tooMany, name, maxElements) : run(original, self, args);
        });
    });

    // Joins: the elements, and the text made of the separators and, for a
    // short array, of the texts among the elements (reading each element
    // of a long one costs more than the join). A nested array goes through
    // a wrapped join itself.
    function joined(key, separatorOf) {
        var name = 'Array.prototype.' + key;
        install(AP, key, function (self, args, original) {
            var n = lengthOf(self);
            if (n > maxElements)
                return refuse(tooMany, name, maxElements);
            var total = n > 1 ? (n - 1) * separatorOf(args) : 0;
            for (var i = 0; i < n && i < 4096 && total <= maxChars; i++) {
                var v = self[i];
                if (typeof v === 'string')
                    total += v.length;
            }
            return total > maxChars ? refuse(tooLong, name, maxChars) : run(original, self, args);
        });
    }
    joined('join', function (args) { return args[0] === undefined ? 1 : Str(args[0]).length; });
    joined('toString', function () { return 1; });
    joined('toLocaleString', function () { return 1; });

    // Case mappings copy the whole text.
    ['toUpperCase', 'toLowerCase', 'toLocaleUpperCase', 'toLocaleLowerCase'].forEach(function (key) {
        var name = 'String.prototype.' + key;
        install(SP, key, function (self, args, original) {
            return textLength(self) > maxChars ? refuse(tooLong, name, maxChars) : run(original, self, args);
        });
    });

    // A split makes one text per piece: it is asked for one piece more than
    // the bound, and refused when it found that many.
    install(SP, 'split', function (self, args, original) {
        var limit = args[1] === undefined ? maxElements + 1 : Math.min(args[1] >>> 0, maxElements + 1);
        var pieces = run(original, self, [args[0], limit]);
        return pieces.length > maxElements ? refuse(tooMany, 'String.prototype.split', maxElements) : pieces;
    });

    // A global regular expression makes one piece of text per match, and a
    // replacement function is called for each: more matches than the
    // bound are refused. They are counted by a split asked for one piece
    // more than the bound, which stops there.
    function tooManyMatches(self, pattern) {
        // A regular expression can be called here: its typeof is 'function'.
        if (pattern === null || pattern === undefined || run(objectText, pattern, []) !== '[object RegExp]'
            || !pattern.global)
            return false;
        return run(split, self, [pattern, maxElements + 2]).length > maxElements + 1;
    }
    ['replace', 'match'].forEach(function (key) {
        var name = 'String.prototype.' + key;
        install(SP, key, function (self, args, original) {
            return tooManyMatches(self, args[0]) ? refuse(tooMany, name, maxElements) : run(original, self, args);
        });
    });

    // The escapes of the global object walk the whole text and make at
    // least as many characters; escape makes up to six for one, and takes
    // that much longer.
    var global = (function () { return this; })();
    [['escape', 6], ['unescape', 1], ['encodeURI', 1], ['encodeURIComponent', 1], ['decodeURI', 1],
     ['decodeURIComponent', 1]].forEach(function (entry) {
        var key = entry[0], factor = entry[1];
        install(global, key, function (self, args, original) {
            return textLength(args[0]) * factor > maxChars ? refuse(tooLong, key, maxChars) : run(original, self, args);
        });
    });

    // The size of a JSON text is known only while it is made: a replacer
    // counts the texts of the keys and values it is shown (after the
    // script's own replacer and toJSON). Past the bound it drops every
    // value, so that the walk ends at once, and the call is refused. A list
    // of keys as replacer is kept as it is.
    install(JSON, 'stringify', function (self, args, original) {
        var replacer = args[1];
        if (replacer !== null && typeof replacer === 'object' && run(objectText, replacer, []) === '[object Array]')
            return run(original, self, args);
        var own = typeof replacer === 'function' ? replacer : null;
        var total = 0;
        var counting = function () {
            if (total > maxChars)
                return undefined;
            var value = own ? run(own, this, arguments) : arguments[1];
            total += Str(arguments[0]).length + 4;
            if (typeof value === 'string')
                total += value.length;
            return total > maxChars ? undefined : value;
        };
        var text = run(original, self, args.length > 2 ? [args[0], counting, args[2]] : [args[0], counting]);
        return total > maxChars ? refuse(tooLong, 'JSON.stringify', maxChars) : text;
    });
}))JS";

} // namespace

void QtScriptBounds::Installa(QScriptEngine &engine, const QString &tooLong, const QString &tooMany)
{
    QScriptValue setUp = engine.evaluate(QString::fromLatin1(kWrappers), QString::fromLatin1(kFileName), 1);
    setUp.call(QScriptValue(), QScriptValueList{tooLong, tooMany, kMaxTextChars, kMaxElements});
    // The set-up itself cannot fail on a fresh engine; should it, the
    // engine keeps its plain built-ins rather than a half-made state.
    if (engine.hasUncaughtException())
        engine.clearExceptions();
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
