#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QRegularExpression>
#include <QScriptEngine>
#include <QSignalSpy>
#include <QTimer>

#include "qtrelated/qtscriptagent.h"
#include "qtrelated/qtscriptbounds.h"
#include "qtrelated/qtscripttimeout.h"

namespace zt_qtscriptbounds {

// Small bounds, so that a call past them takes no memory to speak of.
constexpr int kChars = 1000;
constexpr int kElements = 100;

// What a script gives: its result as text, or the text of what it threw
// (its line in line, when asked: -1 for none). An engine with the bounds
// evaluates it as the program does.
QString outcome(QScriptEngine &engine, const QString &code, int *line = nullptr)
{
    const QScriptValue result =
        QtScriptBounds::HaLimiti(engine) ? QtScriptBounds::Valuta(engine, code) : engine.evaluate(code);
    if (line)
        *line = QtScriptAgent::Riga(engine);
    if (engine.hasUncaughtException()) {
        const QString thrown = engine.uncaughtException().toString();
        engine.clearExceptions();
        return thrown;
    }
    return result.toString();
}

// The scripts below make their texts by repeating, in steps of their
// own, which no bound counts, and define getters through a description
// without a prototype, which the hooks below leave alone.
const char kRepeat[] = "function repeat(s, n) { var r = ''; for (var i = 0; i < n; i++) r += s; return r; } "
                       "function getter(o, k, f) { var d = Object.create(null); d.get = f; "
                       "Object.defineProperty(o, k, d); } ";

QString bounded(const QString &code)
{
    QScriptEngine engine;
    if (!QtScriptBounds::Installa(engine, kChars, kElements))
        return QStringLiteral("no bounds");
    return outcome(engine, QString::fromLatin1(kRepeat) + code);
}

QString unbounded(const QString &code)
{
    QScriptEngine engine;
    return outcome(engine, QString::fromLatin1(kRepeat) + code);
}

// Gives a script expire(), which makes the limit of the engine's watchdog
// pass there and then (no clock), when it has one, and native() and
// timeUp(), native functions that do nothing (TimeUp gives timeUp its
// work).
void giveNatives(QScriptEngine &engine, InterrompiScriptEngine *limited)
{
    engine.globalObject().setProperty(QStringLiteral("native"),
                                      engine.newFunction([](QScriptContext *, QScriptEngine *) {
                                          return QScriptValue(true);
                                      }));
    engine.globalObject().setProperty(QStringLiteral("timeUp"),
                                      engine.newFunction([](QScriptContext *, QScriptEngine *e) {
                                          return e->undefinedValue();
                                      }));
    engine.globalObject().setProperty(
        QStringLiteral("expire"), engine.newFunction(
                                      [](QScriptContext *, QScriptEngine *e, void *watchdog) {
                                          // A limit of no time has passed as soon as it is set.
                                          if (watchdog)
                                              static_cast<InterrompiScriptEngine *>(watchdog)->ImpostaScadenza(0);
                                          return e->undefinedValue();
                                      },
                                      limited));
}

// An engine with the small bounds and a watchdog without a limit, which
// expire() makes pass; the evaluations the watchdog ended are counted.
struct LimitedEngine
{
    QScriptEngine engine;
    bool bounded;
    InterrompiScriptEngine watchdog;
    QSignalSpy aborted;
    LimitedEngine()
        : bounded(QtScriptBounds::Installa(engine, kChars, kElements))
        , watchdog(engine, -1)
        , aborted(&watchdog, &InterrompiScriptEngine::evaluazioneInterrotta)
    {
        giveNatives(engine, &watchdog);
    }
};

// The turns of its loops after which the engine's own check comes at the
// latest, counted from the start of an evaluation or of the code its eval
// runs (then 1,024 turns later, then as many as it counted in one event
// interval).
constexpr int kEngineTurns = 512;

// Gives a limited engine's scripts timeUp(): the time of its limit is up
// there and then, its look's deadline passed and its timer due (no clock).
// The turn it is called at (the global k) is kept, and the engine's event
// rounds are counted from then on: a repeating timer of no interval fires
// once in each.
struct TimeUp
{
    explicit TimeUp(LimitedEngine &limited)
        : limited(limited)
    {
        QObject::connect(&timer, &QTimer::timeout, [this]() { ++rounds; });
        timer.start(0);
        limited.engine.globalObject().setProperty(
            QStringLiteral("timeUp"), limited.engine.newFunction(
                                          [](QScriptContext *, QScriptEngine *e, void *data) {
                                              auto *up = static_cast<TimeUp *>(data);
                                              up->turn = e->globalObject().property(QStringLiteral("k")).toInt32();
                                              up->roundsAt = up->rounds;
                                              up->limited.watchdog.InterrompiRitardato(0);
                                              return e->undefinedValue();
                                          },
                                          this));
    }
    // The rounds since the time was up.
    int roundsSince() const { return roundsAt < 0 ? -1 : rounds - roundsAt; }

    LimitedEngine &limited;
    QTimer timer;
    int rounds = 0;
    int roundsAt = -1;
    int turn = -1;
};

// Accessors seen by every object and every array, for every name the
// wrappers' own work could go through: their counts, states and key lists,
// the fields of a property's description, of a match, of an expression,
// and the first indices. A getter or setter on Object.prototype or
// Array.prototype itself is refused, so they stand on objects put in as
// the prototypes of those two. Each getter answers 0 and each setter keeps
// nothing, so that a count kept in an ordinary object reads 0.
const char kHooks[] =
    "(function () {"
    "  var names = ['elements', 'chars', 'literal', 'patterns', 'match', 'before', 'after', 'digits', 'keys',"
    "    'nkeys', 'names', 'count', 'seen', 'origin', 'parent', 'state', 'texts', 'separator', 'plan', 'groups',"
    "    'index', 'input', 'global', 'source', 'ignoreCase', 'multiline', 'lastIndex', 'caller', 'callee',"
    "    'value', 'writable', 'enumerable', 'configurable', 'get', 'set', '0', '1', '2', '3'];"
    "  var define = Object.defineProperty;"
    "  var objects = Object.create(null), arrays = Object.create(Object.prototype), hooks = [objects, arrays];"
    "  for (var p = 0; p < hooks.length; p++) {"
    "    for (var i = 0; i < names.length; i++) {"
    "      var d = Object.create(null);"
    "      d.get = function () { return 0; };"
    "      d.set = function () {};"
    "      d.configurable = true;"
    "      define(hooks[p], names[i], d);"
    "    }"
    "  }"
    "  Object.prototype.__proto__ = objects;"
    "  Array.prototype.__proto__ = arrays;"
    "})();";


// The set-up of the bounds on an engine: it tells whether the engine got
// them all, so that no caller runs scripts on an engine left with part.
class tst_QtScriptBounds : public QObject
{
    Q_OBJECT
private slots:
    void setUpOnAFreshEngine()
    {
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        QVERIFY(!engine.hasUncaughtException());
        const QScriptValue refused = engine.evaluate(QStringLiteral(
            "try { new Array(100000001).join('x'); } catch (e) { (e instanceof RangeError) + ' ' + e.message }"));
        QCOMPARE(refused.toString(),
                 QStringLiteral("true Array.prototype.join would go through more than 1048576 elements"));
    }

    // Whatever the engine held before, a set-up that could not wrap every
    // built-in says so.
    void failedSetUpIsTold_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("a built-in replaced") << "String.prototype.toUpperCase = null;";
        QTest::newRow("the definition of properties gone") << "Object.defineProperty = null;";
        QTest::newRow("JSON gone") << "JSON = undefined;";
    }
    void failedSetUpIsTold()
    {
        QFETCH(QString, before);
        QScriptEngine engine;
        engine.evaluate(before);
        QVERIFY(!engine.hasUncaughtException());
        QVERIFY(!QtScriptBounds::Installa(engine));
        // The failure leaves no pending exception to a later evaluation.
        QVERIFY(!engine.hasUncaughtException());
        QCOMPARE(engine.evaluate(QStringLiteral("1 + 1")).toInt32(), 2);
    }

    // An evaluation happens only on an engine that got all its bounds: on
    // a plain engine, or one whose set-up failed, the script never runs.
    void evaluationNeedsTheBounds_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("runs");
        QTest::newRow("plain engine") << "" << false << false;
        QTest::newRow("set-up failed") << "String.prototype.toLowerCase = null;" << true << false;
        QTest::newRow("bounds installed") << "" << true << true;
    }
    void evaluationNeedsTheBounds()
    {
        QFETCH(QString, before);
        QFETCH(bool, installed);
        QFETCH(bool, runs);
        QScriptEngine engine;
        if (!before.isEmpty())
            engine.evaluate(before);
        if (installed)
            QtScriptBounds::Installa(engine);
        QCOMPARE(QtScriptBounds::HaLimiti(engine), runs);
        const QScriptValue result = QtScriptBounds::Valuta(engine, QStringLiteral("ran = 6 * 7"));
        QVERIFY(!engine.hasUncaughtException());
        QCOMPARE(result.isValid(), runs);
        QCOMPARE(engine.globalObject().property(QStringLiteral("ran")).toInt32(), runs ? 42 : 0);
    }

    // A script that puts accessors on the prototypes first, for every name
    // the wrappers use, takes no bound away: each call past a bound is
    // still refused. A count kept in an object literal read 0 here, and a
    // join of 40 texts of 300 characters, or a replace repeating a long
    // match, went through.
    void hookedPrototypesLeaveTheBounds_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        const QString t = QStringLiteral("var t = repeat('x', 300); ");
        const QString tooLong = QStringLiteral("RangeError: %1 would make a text longer than 1000 characters");
        const QString tooMany = QStringLiteral("RangeError: %1 would go through more than 100 elements");
        QTest::newRow("join of texts") << t + "var a = []; for (var i = 0; i < 40; i++) a.push(t); a.join('');"
                                       << tooLong.arg("Array.prototype.join");
        QTest::newRow("join of many elements") << "new Array(200).join('');" << tooMany.arg("Array.prototype.join");
        QTest::newRow("join of nested arrays") << t + "var a = []; for (var i = 0; i < 8; i++) a.push([[t]]); a.join();"
                                               << tooLong.arg("Array.prototype.join");
        QTest::newRow("array as text") << t + "String([t, t, t, t]);" << tooLong.arg("Array.prototype.toString");
        QTest::newRow("array as local text") << t + "[t, t, t, t].toLocaleString();"
                                             << tooLong.arg("Array.prototype.toLocaleString");
        QTest::newRow("replace repeating the match") << t + "t.replace(/x+/, '$&$&$&$&');"
                                                     << tooLong.arg("String.prototype.replace");
        QTest::newRow("replace repeating a group") << t + "t.replace(/(x+)/, '$1$1$1$1');"
                                                   << tooLong.arg("String.prototype.replace");
        QTest::newRow("replace repeating the text around") << t + "t.replace(/x/, \"$`$'$`$'$'$'$'\");"
                                                           << tooLong.arg("String.prototype.replace");
        QTest::newRow("replace of a text repeating it") << t + "t.replace('x', '$&' + t + t + t);"
                                                        << tooLong.arg("String.prototype.replace");
        QTest::newRow("global replace by a longer text") << t + "t.replace(/xxx/g, 'yyyyyyyyyyyy');"
                                                         << tooLong.arg("String.prototype.replace");
        QTest::newRow("replacement function") << t + "t.replace(/x+/, function (m) { return m + m + m + m; });"
                                              << tooLong.arg("String.prototype.replace");
        QTest::newRow("replace of many matches") << t + "t.replace(/x/g, '');" << tooMany.arg("String.prototype.replace");
        QTest::newRow("global match") << t + "t.match(/x/g).length;" << tooMany.arg("String.prototype.match");
        QTest::newRow("split") << t + "t.split('').length;" << tooMany.arg("String.prototype.split");
        QTest::newRow("split with a group") << t + "t.split(/(x)/).length;" << tooMany.arg("String.prototype.split");
        QTest::newRow("concat") << t + "''.concat(t, t, t, t);" << tooLong.arg("String.prototype.concat");
        QTest::newRow("case mapping") << t + "(t + t + t + t).toUpperCase();"
                                      << tooLong.arg("String.prototype.toUpperCase");
        QTest::newRow("escape") << t + "escape(t);" << tooLong.arg("escape");
        QTest::newRow("JSON") << t + "JSON.stringify([t, t, t, t]);" << tooLong.arg("JSON.stringify");
        QTest::newRow("JSON with a key list")
            << t + "var a = []; for (var i = 0; i < 4; i++) a.push({ k: t }); JSON.stringify(a, ['k']);"
            << tooLong.arg("JSON.stringify");
        QTest::newRow("array concat") << "new Array(60).concat(new Array(60)).length;"
                                      << tooMany.arg("Array.prototype.concat");
        QTest::newRow("forEach") << "new Array(200).forEach(function () {});" << tooMany.arg("Array.prototype.forEach");
        QTest::newRow("sort of an object") << "Array.prototype.sort.call({ length: 200 });"
                                           << tooMany.arg("Array.prototype.sort");
        // A text object has an own index for each character.
        QTest::newRow("keys of a text object") << t + "Object.keys(new String(t)).length;" << tooMany.arg("Object.keys");
        QTest::newRow("own names of a text object") << t + "Object.getOwnPropertyNames(Object(t)).length;"
                                                    << tooMany.arg("Object.getOwnPropertyNames");
        QTest::newRow("properties defined from a text object") << t + "Object.defineProperties({}, new String(t));"
                                                               << tooMany.arg("Object.defineProperties");
        QTest::newRow("object made with a text object's properties") << t + "Object.create(null, new String(t));"
                                                                     << tooMany.arg("Object.create");
        QTest::newRow("slice of a text object") << t + "Array.prototype.slice.call(new String(t)).length;"
                                                << tooMany.arg("Array.prototype.slice");
        QTest::newRow("map over a text") << t + "Array.prototype.map.call(t, function (c) { return c; }).length;"
                                         << tooMany.arg("Array.prototype.map");
    }
    void hookedPrototypesLeaveTheBounds()
    {
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        QCOMPARE(bounded(QString::fromLatin1(kHooks) + code), refusal);
    }

    // What a call gives under the bounds is what the engine gives without
    // them, with the prototypes hooked or not: "$0" and "$00" stay as
    // written, an expression's groups do not count as matches, a split
    // with groups gives the engine's pieces, and a concat, a join and a
    // local text give the engine's texts.
    void callsGiveTheEnginesResults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("$0 and $00 stay as written") << "repeat('x', 400).replace(/x+/, '$0$00$0');"
                                                   << "$0$00$0";
        QTest::newRow("$ patterns with a group")
            << "'axb'.replace(/(x)/, \"[$0|$00|$01|$1|$10|$2|$001|$$|$&|$`|$'|$]\");" << "a[$0|$00|x|x|x0|$2|$001|$|x|a|b|$]b";
        QTest::newRow("$ patterns of a text search") << "'axb'.replace('x', '[$&|$1|$0|$$]');" << "a[x|$1|$0|$]b";
        QTest::newRow("$nn past the groups")
            << "'abcdefghijkl'.replace(/(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)/, '$11$12$111');" << "ka2k1l";
        // Each of these texts is longer than the bound of elements, and
        // has fewer matches than it.
        QTest::newRow("matches of an expression with a group")
            << "repeat('xy', 60).match(/(x)/g).length;" << "60";
        QTest::newRow("matches of an expression with nine groups")
            << "repeat('x', 150).match(/(x)(x)(x)(x)(x)(x)(x)(x)(x)/g).length;" << "16";
        QTest::newRow("replace with groups")
            << "repeat('xy', 60).replace(/(x)(y)/g, '$2$1').length;" << "120";
        QTest::newRow("the most matches") << "repeat('x', 100).match(/x/g).length;" << "100";
        QTest::newRow("one match more") << "repeat('x', 101).match(/x/g).length;"
                                       << "RangeError: String.prototype.match would go through more than 100 elements";
        QTest::newRow("the most empty matches") << "repeat('x', 99).match(/y*/g).length;" << "100";
        QTest::newRow("empty matches after others")
            << "repeat('aab', 40).replace(/a*/g, '-');" << QString();
        QTest::newRow("split with groups stopping at its limit") << "repeat('x', 60).split(/(x)/, 4).join();"
                                                                << ",x,,x";
        QTest::newRow("split with an empty group") << "'aab'.split(/(a*)/).join('|');" << "|aa||b";
        QTest::newRow("split with groups under the bound") << "repeat('xy', 30).split(/(x)/).length;" << "61";
        QTest::newRow("concat") << "'a'.concat('b', 1, null, [2, 3]);" << "ab1null2,3";
        QTest::newRow("join of an array holding itself")
            << "var a = [1, [2]]; a.push(a); a[1].push(a); a.join('|') + ' ' + String(a);" << "1|2,| 1,2,,";
        QTest::newRow("local text") << "[1, [2, 'x'], null, undefined].toLocaleString();" << "1,2,x,,";
        QTest::newRow("join of a text") << "Array.prototype.join.call('abc', '-');" << "a-b-c";
        QTest::newRow("keys of a text object") << "Object.keys(new String('abc')).join();" << "0,1,2";
        QTest::newRow("own names of a text object") << "Object.getOwnPropertyNames(new String('ab')).join();"
                                                    << "0,1,length";
        QTest::newRow("keys of a text object at the bound") << "Object.keys(new String(repeat('x', 100))).length;"
                                                            << "100";
        QTest::newRow("object made with a text object's properties")
            << "try { Object.create(null, new String('a')); } catch (e) { String(e); }" << QString();
        // A string method called with a null or undefined this works on
        // the text "null" or "undefined", through call and apply alike.
        QTest::newRow("string methods of null and undefined")
            << "var S = String.prototype; [S.toUpperCase.call(null), S.toLowerCase.apply(undefined), "
               "S.concat.call(null, 'a'), S.split.call(undefined, 'n').join('|'), S.replace.apply(null, ['u', 'U']), "
               "S.search.call(undefined, 'f'), S.toUpperCase.call(this)].join()"
            << "NULL,undefined,nulla,u|defi|ed,nUll,4,[OBJECT GLOBAL]";
        // Given no this at all, a string method works on "null"; an
        // array's toString and toLocaleString take no separator.
        QTest::newRow("string methods given no this, arrays made texts given an argument")
            << "var S = String.prototype; [S.toUpperCase.call(), S.concat.apply(), S.toLowerCase.apply(undefined, []), "
               "[1, 2].toString('-'), [3, [4, 5]].toString('|'), [1, [2, 3]].toLocaleString('-')].join(' ')"
            << "NULL null undefined 1,2 3,4,5 1,2,3";
        QTest::newRow("call and apply")
            << "function f(a, b) { return this.v + a + b; } "
               "[f.call({ v: 1 }, 2, 3), f.apply({ v: 1 }, [2, 3]), Math.max.apply(null, (repeat('7,', 99) + 7).split(',')), "
               "Array.prototype.join.call(null, '-'), typeof Function.prototype.apply.call(f, { v: 0 }, [1, 1])].join()"
            << "6,6,7,,number";
        QTest::newRow("URI codings within the bound")
            << "[encodeURI(repeat('/', 400)).length, encodeURIComponent('a b\\u00e9\\u4e00\\ud83d\\ude00;/'), "
               "encodeURI('\\u00e9#;'), decodeURIComponent(encodeURIComponent('\\u4e00x'))].join(' ')"
            << QString();
        QTest::newRow("JSON within the bounds")
            << "JSON.stringify({ a: [1, 'x\\n\\u0001', { b: null }, , undefined], c: 'q\"\\\\', d: new String('s'), "
               "e: new Number(3), f: new Boolean(false), g: undefined, h: function () {}, "
               "i: { toJSON: function () { return [2]; } }, j: new Date(0), '\\u0002k': -0.5 }, null, 2)"
            << QString();
        QTest::newRow("JSON with a replacer, a key list and indentation")
            << "[JSON.stringify({ a: 1, b: [1, { a: 2, c: 3 }] }, function (k, v) { return k === 'c' ? undefined : v; }, "
               "new Number(12)), JSON.stringify({ a: 1, b: [1, { a: 2, c: 3 }] }, ['b', 'a'], '----------x'), "
               "JSON.stringify([[[]], {}], null, ' '), JSON.stringify('\\u2028\\ud800'), JSON.stringify(new Array(3)), "
               "JSON.stringify([[1]], null, 2.7), JSON.stringify([1], null, new Number(-1)), JSON.stringify([1], null, true)].join('|')"
            << QString();
        // 961 characters: the members of an array have no names to count
        // (with a name each, as an object's, it would pass the bound).
        QTest::newRow("JSON of an array near the bound")
            << "var a = []; for (var i = 0; i < 10; i++) a.push(repeat('x', 93)); JSON.stringify(a).length"
            << "961";
        QTest::newRow("JSON of a cycle") << "var a = [1]; a.push([a]); try { JSON.stringify(a); } catch (e) { e.name; }"
                                         << "TypeError";
        QTest::newRow("Function constructor")
            << "[new Function('a', 'b', 'return a + b')(1, 2), Function('return 5')(), "
               "(function () {}).constructor('return 7')(), Function.prototype.constructor === Function, "
               "(function () {}) instanceof Function, Function.length, typeof Function.prototype.call, "
               "Object.getPrototypeOf(Function('')) === Function.prototype].join()"
            << "3,5,7,true,true,1,function,true";
        QTest::newRow("expressions made from texts")
            << "var r = new RegExp('(a)+', 'g'); 'xb'.replace(/(b)/, ''); "
               "[r instanceof RegExp, RegExp.$1, RegExp.lastMatch, RegExp(r) === r, RegExp.prototype.constructor === RegExp, "
               "RegExp('x').source, new RegExp('x', 'gi').flags, RegExp.length, new RegExp(repeat('(', 999) + 'a' + repeat(')', 999)).test('a'), "
               "new RegExp(repeat('(?:', 6) + 'a' + repeat(')+', 6)).test('a'), "
               "new RegExp('[(]' + repeat('\\\\(', 20) + repeat('(a)+', 20)).test('a'), 'x(y'.search('\\\\('), "
               "(function () { var q = /q/; q.compile('(b)+', 'g'); return q.global + q.source; })(), "
               "new RegExp().source].join()"
            << QString();
        QTest::newRow("markup of texts")
            << "['x'.anchor('a\"b'), 'x'.fontsize(7), 'x'.fontsize('7'), 'x'.fontcolor(), 'x'.link(null), 'x'.big(), "
               "'x'.small(1), String.prototype.bold.call(5), String.prototype.sup.call(null), new String('s').sub(), "
               "''.anchor.length, ''.bold.length].join('|')"
            << QString();
        QTest::newRow("errors as texts")
            << "[new Error('m'), new Error(), new TypeError('t'), String(new RangeError()), "
               "Error.prototype.toString.call({ name: '', message: 'm' }), Error.prototype.toString.call(5), "
               "Error.prototype.toString.call({ name: 1, message: { toString: function () { return 'o'; } } }), "
               "(function () { var e = new Error('x'); e.name = undefined; return e.toString(); })(), "
               "Error.prototype.toString.length, TypeError.prototype.toString === Error.prototype.toString].join('|')"
            << QString();
        QTest::newRow("print") << "[typeof print(1, 'a', [2, 3], null), print.length, typeof print()].join()"
                               << "undefined,1,undefined";
        QTest::newRow("names of arrays")
            << "var a = [1, 2]; a.x = 3; a[99] = 4; [Object.keys(a), Object.getOwnPropertyNames(a), "
               "Object.keys([])].join('|')"
            << QString();
        // The decodings make one character of one at most, whatever the
        // text: none is refused within the bound of texts.
        QTest::newRow("decodings of wide characters")
            << "var w = repeat('\\u00e9', 200); [unescape(w), decodeURI(w), decodeURIComponent(w)].join('').length"
            << "600";
    }
    void callsGiveTheEnginesResults()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const QString engines = unbounded(code);
        if (!expected.startsWith(QLatin1String("RangeError")))
            QCOMPARE(engines, expected.isEmpty() ? engines : expected);
        QCOMPARE(bounded(code), expected.isEmpty() ? engines : expected);
        QCOMPARE(bounded(QString::fromLatin1(kHooks) + code), expected.isEmpty() ? engines : expected);
    }

    // A script means what the engine makes of it: on an engine of the
    // program (its bounds set up by Installa, the text evaluated through
    // Valuta) it gives what a bare engine gives, value or error, with the
    // error's line. Nothing reads or rewrites the text, and eval and the
    // code the Function constructor compiles are the engine's own: their
    // scopes (a with or a catch block around eval, the global scope of an
    // eval called under another name), their texts (a loop inside a
    // string, a function's text), and what the engine refuses to compile
    // (300,000 nested blocks: its SyntaxError, where a reader of the text
    // of the program's own ran out of stack and ended the program). Code
    // made from a text reaches none of the wrappers' own names either.
    void scriptsMeanWhatTheEngineMakesOfThem_data()
    {
        QTest::addColumn<QString>("code");
        // The value both engines give, when the row states it.
        QTest::addColumn<QString>("expected");
        QTest::newRow("eval inside a with block at the top level") << "with ({ a: 5 }) { eval('a') }" << "5";
        QTest::newRow("eval inside a catch block at the top level") << "try { throw 1 } catch (ex) { eval('ex + 1') }"
                                                                    << "2";
        QTest::newRow("a var an indirect eval declares in a function")
            << "(function () { var e = eval; e('var hh = 1'); })(); typeof hh + hh" << "number1";
        QTest::newRow("a function an indirect eval declares in a function")
            << "(function () { var e = eval; e('function hf() { return 2; }'); })(); typeof hf + hf()"
            << "function2";
        QTest::newRow("(0, eval) defining a global in a function")
            << "(function () { (0, eval)('var g = 1'); })(); g" << "1";
        QTest::newRow("a loop inside a string after for(;{}/1;)")
            << "for(;{}/1;);var t = \"/ + 'x'; for(;;){} ); //\"; t" << "/ + 'x'; for(;;){} ); //";
        QTest::newRow("a loop inside a string after for(;function(){}/1;)")
            << "for(;function(){}/1;);var t = \"/ + 'x'; for(;;){} ); //\"; t" << "/ + 'x'; for(;;){} ); //";
        QTest::newRow("an expression after ++") << "++/'/.lastIndex" << "1";
        const QString blocks = QString(300000, QLatin1Char('{')) + QString(300000, QLatin1Char('}'));
        QTest::newRow("300,000 nested blocks in a loop body")
            << "for (var i = 0; i < 1; i++)" + blocks << "SyntaxError: Parse error";
        QTest::newRow("300,000 nested blocks in a loop body through eval")
            << "eval('for (var i = 0; i < 1; i++)' + Array(300001).join('{') + Array(300001).join('}'))"
            << "SyntaxError: Parse error";
        QTest::newRow("eval('arguments') at the top level") << "eval('arguments')" << QString();
        QTest::newRow("a getter returning eval") << "var o = { get e() { return eval; } }; o.e('1 + 2')" << QString();
        QTest::newRow("the text of a function Function makes") << "String(new Function('for(;;){}'))" << QString();
        QTest::newRow("the text of a function with an empty loop")
            << "String(function () { for (;;) {} while (0) { var q; } })" << QString();
        QTest::newRow("eval's own text and kind")
            << "[String(eval), typeof eval.prototype, eval === this.eval, Object.keys(this).indexOf('eval')].join('|')"
            << QString();
        // Code made from a text, however it is made and whoever calls
        // eval, finds none of the names the wrappers use.
        const QString names = QStringLiteral("typeof run + typeof maxElements + typeof refusal");
        const QString none = QStringLiteral("undefinedundefinedundefined");
        QTest::newRow("names the wrappers use, from Function") << "Function('return " + names + "')()" << none;
        QTest::newRow("names the wrappers use, from eval through call") << "eval.call(null, '" + names + "')" << none;
        QTest::newRow("names the wrappers use, from eval through apply")
            << "eval.apply(null, ['" + names + "'])" << none;
        QTest::newRow("names the wrappers use, from eval called by a built-in")
            << "['" + names + "'].map(eval)[0]" << QString();
        QTest::newRow("names the wrappers use, from an indirect eval") << "(0, eval)('" + names + "')" << none;
        // The sort of an object that is no array puts the text of its
        // second element through the setter of its first (eval).
        QTest::newRow("eval as a setter a wrapper's store meets")
            << "var o = { length: 2, 1: 'leak = " + names + "' }, leak; Object.defineProperty(o, 0, { get: function () { "
               "return 'z'; }, set: eval, configurable: true }); "
               "try { Array.prototype.sort.call(o); } catch (e) { leak = String(e); } leak"
            << QString();
        // eval and the Function constructor in the scope, with the this,
        // the names, lengths, texts and errors the engine gives them.
        QTest::newRow("eval in the scope of its caller")
            << "function f() { var x = 1; eval('x = x + 1; var y = 10'); return x + y + ' ' + typeof y; } "
               "f() + ' ' + typeof y + ' ' + eval('var b = 5; b') + ' ' + b"
            << "12 number undefined 5 5";
        QTest::newRow("eval with the this of its caller")
            << "var o = { m: function () { return eval('this') === o; } }; "
               "[o.m(), eval('this') === (function () { return this; })()].join()"
            << "true,true";
        QTest::newRow("eval inside with and catch")
            << "var w = { x: 5 }; function g() { var x = 1; with (w) { return eval('x'); } } "
               "[g(), (function () { try { throw 7; } catch (e) { return eval('e'); } })()].join()"
            << "5,7";
        QTest::newRow("functions eval makes")
            << "function h() { var k = 3; return eval('(function () { return k; })')(); } "
               "function f3() { eval('function q2() { return 2; }'); return q2(); } "
               "eval('function q() { return 1; }'); [h(), f3(), typeof q2, q()].join()"
            << "3,2,undefined,1";
        QTest::newRow("eval's arguments and eval in eval")
            << "function a1() { return eval('arguments.length'); } function ne() { var nn = 4; return eval('eval(\"nn\")'); } "
               "[a1(1, 2), ne()].join()"
            << "2,4";
        QTest::newRow("what eval throws")
            << "var r = []; try { eval('throw 9'); } catch (e) { r.push(e); } "
               "try { eval('('); } catch (e) { r.push(e instanceof SyntaxError); } "
               "try { eval('\\n\\nx.y'); } catch (e) { r.push(e.lineNumber, e); } r.join()"
            << "9,true,3,ReferenceError: Can't find variable: x";
        QTest::newRow("eval of no text")
            << "[eval(5), eval({ a: 1 }).a, typeof eval(), typeof eval(new String('1 + 1')), eval('1;;'), "
               "typeof eval('')].join()"
            << "5,1,undefined,object,1,undefined";
        QTest::newRow("eval called by a built-in or through call, in the global scope")
            << "var loc = 'global'; (function () { var loc = 1; "
               "return [['typeof loc + loc'].map(eval)[0], eval.call(null, 'typeof loc + loc'), "
               "eval.apply(null, ['typeof loc'])].join(); })()"
            << "stringglobal,stringglobal,string";
        QTest::newRow("eval's name and length") << "[eval.name, eval.length].join()" << "eval,1";
        QTest::newRow("Function's text, name and length")
            << "var f = Function('a', 'b', 'return a + b'); [f(2, 3), f.length, f.name, String(f), "
               "String(Function()), String(Function('a, b', 'return a'))].join('|')"
            << QString();
        QTest::newRow("Function in the global scope")
            << "var x = 5, g = this; (function () { var x = 1; "
               "return [Function('return x')(), Function('return this === g')(), "
               "Function('return arguments.length')(1, 2, 3), typeof Function('return anonymous')].join(); })()"
            << "5,true,3,function";
        QTest::newRow("Function made by new and by a function's constructor")
            << "[new Function('a', 'return a * 2')(4), (function () {}).constructor('return 5')(), "
               "Function.prototype.constructor === Function, Function('// a comment')()].join()"
            << "8,5,true,";
        QTest::newRow("what Function throws")
            << "var r = []; try { Function('a', '}, 1, function () {'); } catch (e) { r.push(String(e)); } "
               "try { Function('a b', 'return 1'); } catch (e) { r.push(String(e), e.lineNumber); } "
               "try { Function('\\n\\nthrow new Error(\"x\")')(); } catch (e) { r.push(e.lineNumber); } "
               "try { Function('return anonymous')(); } catch (e) { r.push(String(e)); } r.join('|')"
            << "SyntaxError: Syntax error|SyntaxError: Parse error|1|3|ReferenceError: Can't find variable: anonymous";
        // A loop whose body held no statement keeps its meaning and its
        // value with the statement it gets.
        QTest::newRow("values of loops without statements")
            << "var n = 0; [eval('5; for (var i = 0; i < 2; i++) {}'), eval('6; for (var i = 0; i < 2; i++) { var q; }'), "
               "eval('7; while (n++ < 2) { {} }'), Function('for (var i = 0; i < 0; i++) function g() { return 3; } "
               "return g();')()].join()"
            << "5,6,7,3";
    }
    void scriptsMeanWhatTheEngineMakesOfThem()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QScriptEngine bare;
        int enginesLine = -1;
        const QString engines = outcome(bare, code, &enginesLine);
        if (!expected.isEmpty())
            QCOMPARE(engines, expected);
        QScriptEngine program;
        QVERIFY(QtScriptBounds::Installa(program));
        int line = -1;
        QCOMPARE(outcome(program, code, &line), engines);
        QCOMPARE(line, enginesLine);
    }

    // What a call makes is counted as the engine makes it: the characters
    // of a URI coding (up to nine for one), of a JSON text (escapes,
    // indentation at every depth, the places of an array however sparse),
    // a concat's own text, a replacement's "$nn", the argument list of an
    // apply, the joined text of the Function constructor, and the groups
    // of an expression made from a text. The engine itself makes each of
    // these past the bound (its length where it has one), or, for the
    // expressions, compiles them recursively: a few more nested groups
    // than these end the program.
    void countsWhatTheEngineMakes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("enginesLength");
        const QString tooLong = QStringLiteral("RangeError: %1 would make a text longer than 1000 characters");
        const QString tooMany = QStringLiteral("RangeError: %1 would go through more than 100 elements");
        const QString tooDeep = QStringLiteral("RangeError: %1 would nest its groups deeper than %2");
        QTest::newRow("URI component of wide characters")
            << "encodeURIComponent(repeat('\\u4e00', 200))" << tooLong.arg("encodeURIComponent") << 1800;
        QTest::newRow("URI of two-byte characters") << "encodeURI(repeat('\\u00e9', 200))" << tooLong.arg("encodeURI")
                                                   << 1200;
        QTest::newRow("URI component of reserved characters")
            << "encodeURIComponent(repeat('/?', 200))" << tooLong.arg("encodeURIComponent") << 1200;
        QTest::newRow("URI of characters outside the first plane")
            << "encodeURI(repeat('\\ud83d\\ude00', 100))" << tooLong.arg("encodeURI") << 1200;
        QTest::newRow("JSON of a sparse array") << "JSON.stringify(new Array(150))" << tooMany.arg("JSON.stringify")
                                                << 751;
        QTest::newRow("JSON of nested arrays") << "var a = [1]; for (var i = 0; i < 150; i++) a = [a]; JSON.stringify(a)"
                                               << tooMany.arg("JSON.stringify") << 303;
        QTest::newRow("JSON of arrays side by side")
            << "var a = []; for (var i = 0; i < 60; i++) a.push([i, i]); JSON.stringify(a)"
            << tooMany.arg("JSON.stringify") << 461;
        QTest::newRow("JSON indented deep")
            << "var a = []; for (var i = 0; i < 20; i++) a.push(i); for (var i = 0; i < 10; i++) a = [a]; "
               "JSON.stringify(a, null, 10)"
            << tooLong.arg("JSON.stringify") << 3412;
        QTest::newRow("JSON indented by a text object")
            << "var o = {}; for (var i = 0; i < 20; i++) o['k' + i] = { v: { w: i } }; "
               "JSON.stringify(o, null, new String('\\t\\t\\t\\t\\t'))"
            << tooLong.arg("JSON.stringify") << 1462;
        QTest::newRow("JSON indented with a key list")
            << "var o = { k: 0 }; for (var i = 0; i < 40; i++) o = { k: o }; JSON.stringify(o, ['k'], 8)"
            << tooLong.arg("JSON.stringify") << 13818;
        // The engine goes through the objects it is writing, from the
        // outermost, for each object it starts: objects nested 200,000
        // deep took ten seconds.
        QTest::newRow("JSON of nested objects")
            << "var o = {}; for (var i = 0; i < 20; i++) o = { k: o }; JSON.stringify(o)"
            << tooMany.arg("JSON.stringify") << 122;
        QTest::newRow("JSON of objects nested in arrays")
            << "var o = 1; for (var i = 0; i < 15; i++) o = [{ k: o }]; JSON.stringify(o)"
            << tooMany.arg("JSON.stringify") << 121;
        // With a list of keys each object is gone through for every key
        // listed: fifty objects and a million keys took a minute and a half.
        QTest::newRow("JSON of objects with a long key list")
            << "var k = []; for (var i = 0; i < 60; i++) k.push('k' + i); "
               "JSON.stringify([{ k0: 0 }, { k0: 1 }], k)"
            << tooMany.arg("JSON.stringify") << 19;
        QTest::newRow("JSON of control characters") << "JSON.stringify(repeat('\\u0001', 200))"
                                                    << tooLong.arg("JSON.stringify") << 1202;
        QTest::newRow("JSON of quotes in a key") << "var o = {}; o[repeat('\"', 300)] = repeat('\\\\', 200); JSON.stringify(o)"
                                                 << tooLong.arg("JSON.stringify") << 1007;
        QTest::newRow("JSON of a text object's escapes")
            << "JSON.stringify([new String(repeat('\\n', 600))])" << tooLong.arg("JSON.stringify") << 1204;
        QTest::newRow("concat of a long text") << "repeat('x', 600).concat(repeat('y', 600))"
                                               << tooLong.arg("String.prototype.concat") << 1200;
        // Calls whose text or array is short enough for the wrappers' quick
        // look to pass them straight on, were they a little shorter.
        QTest::newRow("replace of a short text by a long replacement")
            << "repeat('x', 90).replace(/x/g, '$&$&$&$&$&$&$&$&$&$&$&$&')" << tooLong.arg("String.prototype.replace")
            << 1080;
        QTest::newRow("split of a short text by an expression with a group")
            << "repeat('x', 60).split(/(x)/).join('')" << tooMany.arg("String.prototype.split") << 60;
        QTest::newRow("split of a text into its characters") << "repeat('x', 150).split('').join('')"
                                                             << tooMany.arg("String.prototype.split") << 150;
        QTest::newRow("upper case of a long text") << "repeat('x', 1001).toUpperCase()"
                                                   << tooLong.arg("String.prototype.toUpperCase") << 1001;
        QTest::newRow("upper case of an object's long text")
            << "String.prototype.toUpperCase.call({ toString: function () { return repeat('x', 1001); } })"
            << tooLong.arg("String.prototype.toUpperCase") << 1001;
        QTest::newRow("join of texts") << "var a = [], t = repeat('x', 300); for (var i = 0; i < 4; i++) a.push(t); "
                                          "a.join('')"
                                       << tooLong.arg("Array.prototype.join") << 1200;
        QTest::newRow("map of a long array") << "new Array(101).map(String)" << tooMany.arg("Array.prototype.map")
                                             << -1;
        QTest::newRow("concat of two arrays") << "new Array(60).concat(new Array(60))"
                                              << tooMany.arg("Array.prototype.concat") << -1;
        QTest::newRow("sort of a long array") << "new Array(101).sort()" << tooMany.arg("Array.prototype.sort") << -1;
        QTest::newRow("replace by the eleventh group")
            << "repeat('x', 300).replace(/()()()()()()()()()()(x+)/, '$11$11$11$11')"
            << tooLong.arg("String.prototype.replace") << 1200;
        QTest::newRow("apply of a long array") << "Math.max.apply(null, new Array(200))"
                                               << tooMany.arg("Function.prototype.apply") << -1;
        QTest::newRow("apply of an arguments object")
            << "(function () { return Math.min.apply(null, arguments); }).apply(null, new Array(101))"
            << tooMany.arg("Function.prototype.apply") << -1;
        QTest::newRow("Function constructor through apply") << "Function.apply(null, new Array(200))"
                                                            << tooMany.arg("Function.prototype.apply") << -1;
        QTest::newRow("Function constructor") << "Function(repeat('a', 600), 'return ' + repeat('b', 600))"
                                              << tooLong.arg("Function") << -1;
        QTest::newRow("Function constructor with new") << "new Function('a', 'b', repeat(' ', 1000))"
                                                       << tooLong.arg("Function") << -1;
        QTest::newRow("Function constructor of a function")
            << "(function () {}).constructor(repeat('x', 500), repeat('y', 500))" << tooLong.arg("Function") << -1;
        QTest::newRow("expression of nested groups")
            << "new RegExp(repeat('(', 1001) + 'a' + repeat(')', 1001)).source" << tooDeep.arg("RegExp").arg(1000)
            << 2003;
        QTest::newRow("expression of nested repeated groups")
            << "RegExp(repeat('(?:', 11) + 'a' + repeat(')+', 11)).source" << tooDeep.arg("RegExp").arg(10) << 56;
        QTest::newRow("expression of nested counted groups")
            << "new RegExp(repeat('(', 11) + 'a' + repeat('){1,}', 11)).source" << tooDeep.arg("RegExp").arg(10)
            << 67;
        QTest::newRow("expression of nested repeated groups after an empty class")
            << "new RegExp('[]' + repeat('(?:', 11) + 'a' + repeat(')+', 11) + ']').source"
            << tooDeep.arg("RegExp").arg(10) << 59;
        QTest::newRow("expression of nested counted groups after any character")
            << "new RegExp('[^]' + repeat('(', 11) + 'a' + repeat('){2}', 11) + ']').source"
            << tooDeep.arg("RegExp").arg(10) << 60;
        QTest::newRow("expression of a long repeated group")
            << "new RegExp('(' + repeat('a', 600) + ')+').source" << tooLong.arg("RegExp") << 603;
        QTest::newRow("match of a text of nested groups")
            << "'a'.match(repeat('(', 1001) + 'a' + repeat(')', 1001)).length"
            << tooDeep.arg("String.prototype.match").arg(1000) << -1;
        QTest::newRow("search of a text of nested repeated groups")
            << "'a'.search(repeat('(', 11) + 'a' + repeat('){2,}', 11))"
            << tooDeep.arg("String.prototype.search").arg(10) << -1;
        QTest::newRow("expression's constructor, its global name deleted")
            << "delete RegExp; /x/.constructor(repeat('(', 1001) + repeat(')', 1001)).source"
            << tooDeep.arg("RegExp").arg(1000) << 2002;
        QTest::newRow("expression compiled again")
            << "/x/.compile(repeat('(', 1001) + repeat(')', 1001))"
            << tooDeep.arg("RegExp.prototype.compile").arg(1000) << -1;
        // The print of the script engine joins its arguments with spaces:
        // an apply hands it as many as the bound of elements, each as long
        // as the bound of texts.
        QTest::newRow("print of long texts") << "var t = repeat('x', 400); print(t, t, t)" << tooLong.arg("print") << -1;
        QTest::newRow("print through apply")
            << "var a = []; for (var i = 0; i < 90; i++) a.push(repeat('x', 20)); print.apply(null, a)"
            << tooLong.arg("print") << -1;
        QTest::newRow("anchor of a long name") << "repeat('x', 600).anchor(repeat('y', 600))"
                                               << tooLong.arg("String.prototype.anchor") << 1215;
        QTest::newRow("font size of a long size") << "repeat('x', 500).fontsize(repeat('1', 500))"
                                                  << tooLong.arg("String.prototype.fontsize") << 1021;
        QTest::newRow("bold text") << "repeat('x', 995).bold()" << tooLong.arg("String.prototype.bold") << 1002;
        QTest::newRow("link of a text object")
            << "String.prototype.link.call(new String(repeat('x', 600)), repeat('u', 600))"
            << tooLong.arg("String.prototype.link") << 1215;
        QTest::newRow("error as text")
            << "var e = new Error(repeat('m', 600)); e.name = repeat('n', 600); e.toString()"
            << tooLong.arg("Error.prototype.toString") << 1202;
        QTest::newRow("error of another kind made a text")
            << "var e = new TypeError(repeat('m', 600)); e.name = repeat('n', 600); String(e)"
            << tooLong.arg("Error.prototype.toString") << 1202;
        QTest::newRow("keys of a long array")
            << "var a = []; for (var i = 0; i < 150; i++) a[i] = i; Object.keys(a).length"
            << tooMany.arg("Object.keys") << -1;
        QTest::newRow("own names of a long array")
            << "var a = []; for (var i = 0; i < 150; i++) a[i] = i; Object.getOwnPropertyNames(a).length"
            << tooMany.arg("Object.getOwnPropertyNames") << -1;
        QTest::newRow("properties defined from a long array")
            << "var a = []; for (var i = 0; i < 150; i++) a[i] = {}; Object.defineProperties({}, a)"
            << tooMany.arg("Object.defineProperties") << -1;
    }
    void countsWhatTheEngineMakes()
    {
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        QFETCH(int, enginesLength);
        if (enginesLength >= 0)
            QCOMPARE(unbounded(code).size(), enginesLength);
        QCOMPARE(bounded(code), refusal);
        QCOMPARE(bounded(QString::fromLatin1(kHooks) + code), refusal);
    }

    // An expression's classes are read as the engine reads them: the first
    // "]" closes a class, also right after "[" or "[^" ("[]" is an empty
    // class, "[^]" any character), and an escaped one does not. Groups
    // after a class are groups to the engine and count; within a class
    // they are characters. The engine itself says which: the groups of a
    // short expression of the same form. With a thousand and one nested
    // groups after "[]" the engine ran, and some twenty thousand ended the
    // program.
    void expressionClassesReadAsTheEngine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("groups");
        QTest::newRow("empty class") << "[]" << "]" << true;
        QTest::newRow("any character") << "[^]" << "]" << true;
        QTest::newRow("empty class, then a bracket") << "[]]" << "" << true;
        QTest::newRow("any character, then a bracket") << "[^]]" << "" << true;
        QTest::newRow("class of an escaped bracket") << "[\\\\]]" << "" << true;
        QTest::newRow("escaped bracket, the class going on") << "[\\\\]" << "]" << false;
        QTest::newRow("escaped backslash closing") << "[a\\\\\\\\]" << "" << true;
        QTest::newRow("escapes inside a class") << "[\\\\(\\\\b\\\\-]" << "" << true;
    }
    void expressionClassesReadAsTheEngine()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, groups);
        const QString quoted = QStringLiteral("'%1' + %2 + '%3'").arg(before);
        // The groups the engine sees in a short expression of the form.
        const QString few = QStringLiteral("new RegExp(%1 + '|').exec('').length - 1")
                                .arg(quoted.arg(QStringLiteral("'((x))'"), after));
        QCOMPARE(unbounded(few), QString::number(groups ? 2 : 0));
        const QString many = QStringLiteral("new RegExp(%1).source")
                                 .arg(quoted.arg(QStringLiteral("repeat('(', 1001) + repeat(')', 1001)"), after));
        QCOMPARE(bounded(many), groups ? QStringLiteral("RangeError: RegExp would nest its groups deeper than 1000")
                                       : unbounded(many));
    }

    // JSON.stringify writes every place of an array, a hole or a value it
    // is no longer given as "null", each on its own indented line: a
    // sparse array of a million places inside 150 arrays ended the program,
    // a hundred thousand numbers a hundred arrays deep took ten seconds
    // and 600 MB. The places are counted, with their indentation, before
    // the built-in walks them: refused, it never reads one (a getter on
    // the last place says whether it did).
    void jsonArraysCountedBeforeTheWalk_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("call");
        const QString last = QStringLiteral("getter(a, a.length - 1, function () { read = true; }); ");
        QTest::newRow("sparse array, indented") << "var a = new Array(80); " + last << "JSON.stringify(a, null, 10)";
        QTest::newRow("sparse array inside arrays, indented")
            << "var a = new Array(60); " + last + "var o = a; for (var i = 0; i < 3; i++) o = [o]; "
            << "JSON.stringify(o, null, 10)";
        QTest::newRow("numbers inside arrays, indented")
            << "var a = []; for (var i = 0; i < 60; i++) a.push(i); " + last
                   + "var o = a; for (var i = 0; i < 3; i++) o = [o]; "
            << "JSON.stringify(o, null, 10)";
        QTest::newRow("sparse array inside objects, indented by a text object")
            << "var a = new Array(60); " + last + "var o = a; for (var i = 0; i < 3; i++) o = { k: o }; "
            << "JSON.stringify(o, null, new String('\\t\\t\\t\\t\\t\\t\\t\\t\\t\\t'))";
        QTest::newRow("sparse array inside objects, with a key list")
            << "var a = new Array(60); " + last + "var o = a; for (var i = 0; i < 3; i++) o = { k: o }; "
            << "JSON.stringify(o, ['k'], 10)";
        QTest::newRow("sparse array, indented, given by the script's replacer")
            << "var a = new Array(80); " + last
            << "JSON.stringify([7], function (k, v) { return v === 7 ? a : v; }, 10)";
    }
    void jsonArraysCountedBeforeTheWalk()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, call);
        const QString run = QStringLiteral("var read = false, r; ") + setUp + QStringLiteral("try { r = ") + call
                            + QStringLiteral("; } catch (e) { r = e; } r + ' ' + read");
        const QString refused =
            QStringLiteral("RangeError: JSON.stringify would make a text longer than 1000 characters false");
        QCOMPARE(bounded(run), refused);
        QCOMPARE(bounded(QString::fromLatin1(kHooks) + run), refused);
        // The engine itself writes past the bound, and reads the place.
        const QString free = unbounded(run);
        QVERIFY2(free.endsWith(QLatin1String(" true")) && free.size() > 1000, qPrintable(free.left(80)));
    }

    // Once the time limit has passed, the next statement ends the run,
    // whatever it calls: the engine spaces its own looks by the steps it
    // counts, and a loop of calls, each within the bounds, ran many times
    // its limit before it looked. The limit passes in the middle of the
    // script, from a native function (expire, no clock): what ran before
    // stays, and nothing after it runs.
    void callAfterTheLimitEndsTheRun_data()
    {
        QTest::addColumn<QString>("code");
        const QString after = QStringLiteral("expire(); %1");
        QTest::newRow("case mapping") << after.arg("repeat('x', 900).toUpperCase()");
        QTest::newRow("URI coding") << after.arg("encodeURIComponent(repeat('x', 900))");
        QTest::newRow("join") << after.arg("new Array(90).join('-')");
        QTest::newRow("array walk") << after.arg("new Array(90).map(String)");
        QTest::newRow("JSON") << after.arg("JSON.stringify(repeat('x', 900))");
        QTest::newRow("apply") << after.arg("Math.max.apply(null, new Array(90))");
        QTest::newRow("split") << after.arg("repeat('x,', 40).split(',')");
        QTest::newRow("expression") << after.arg("new RegExp(repeat('x', 900))");
        QTest::newRow("markup") << after.arg("repeat('x', 900).bold()");
        QTest::newRow("error as text") << after.arg("String(new Error(repeat('x', 900)))");
        QTest::newRow("print") << after.arg("print(repeat('x', 100))");
        // Loops of calls that no bound counts as large, each call small
        // here, and many seconds long each on texts of millions; the limit
        // passes while the loop runs.
        const QString loop = QStringLiteral("for (var i = 0; i < 3000; i++) { if (i == 10) expire(); %1; }");
        QTest::newRow("JSON.parse") << loop.arg("JSON.parse('[1, 2, 3]')");
        QTest::newRow("trim") << loop.arg("'   x   '.trim()");
        QTest::newRow("indexOf") << loop.arg("'a needle in a haystack'.indexOf('needle')");
        QTest::newRow("parseFloat") << loop.arg("parseFloat('12345.678')");
        QTest::newRow("test") << loop.arg("/y$/.test('xxy')");
        QTest::newRow("localeCompare") << loop.arg("'a'.localeCompare('b')");
        QTest::newRow("Math") << loop.arg("Math.abs(-i)");
        QTest::newRow("script function") << "function f(v) { return v + 1; } " + loop.arg("f(i)");
        QTest::newRow("callback of a built-in") << after.arg("[1, 2, 3].forEach(function (v) { after = v; })");
        QTest::newRow("assignments") << after.arg("var n = 0; n = 1; n = 2; n = 3; after = n");
        // A native function the program gave the engine, called only in the
        // test of a loop whose body is an empty block: no statement runs
        // between two calls.
        QTest::newRow("native function in the test of an empty loop")
            << "for (var i = 0; i < 3000 && (i != 10 || expire() === undefined) && native(); i++) {}";
    }
    void callAfterTheLimitEndsTheRun()
    {
        QFETCH(QString, code);
        LimitedEngine limited;
        QVERIFY(limited.bounded);
        QScriptEngine &engine = limited.engine;
        QSignalSpy passed(&limited.watchdog, &InterrompiScriptEngine::scadenzaPassata);
        const QScriptValue result = engine.evaluate(
            QString::fromLatin1(kRepeat)
            + QStringLiteral("var before = 'ab'.toUpperCase() + [1, 2].join('-'), after, caught; try { ") + code
            + QStringLiteral("; after = 'went on'; } catch (e) { caught = e; } 'went on'"));
        QVERIFY(!engine.hasUncaughtException());
        QVERIFY(!result.isValid());
        QCOMPARE(engine.globalObject().property(QStringLiteral("before")).toString(), QStringLiteral("AB1-2"));
        QVERIFY(engine.globalObject().property(QStringLiteral("after")).isUndefined());
        QVERIFY(engine.globalObject().property(QStringLiteral("caught")).isUndefined());
        QCOMPARE(passed.count(), 1);
        QCOMPARE(limited.aborted.count(), 1);
        // Without a limit, the same run goes on to its end.
        QScriptEngine free;
        QVERIFY(QtScriptBounds::Installa(free, kChars, kElements));
        InterrompiScriptEngine none(free, -1);
        giveNatives(free, nullptr);
        QCOMPARE(outcome(free, QString::fromLatin1(kRepeat) + QStringLiteral("var after; ") + code
                                   + QStringLiteral("; 'went on'")),
                 QStringLiteral("went on"));
    }

    // An evaluation that the limit ends stops between any two statements,
    // those of a wrapper too, and leaves its frames without running their
    // finally. The same engine is evaluated again after that (a payroll
    // evaluates every formula of a table on one engine, each under a limit
    // of its own): nothing a wrapper was doing when its evaluation ended
    // changes a later call. The limit passes inside a call, in script code
    // the wrapper runs (a toString, a getter; no clock); the next
    // evaluation gives the engine's own result.
    void endedCallLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("ended");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("expected");
        QTest::newRow("join ended inside an element's text")
            << "var a = [{ toString: function () { expire(); return 'x'; } }, 'y']; a.join('-');"
            << "a[0] = 'p'; a.join('-') + ' ' + String(a);" << "p-y p,y";
        QTest::newRow("nested join ended inside an element's text")
            << "var b = ['q', { toString: function () { expire(); return 'x'; } }], a = ['p', b]; a.join('-');"
            << "b[1] = 'r'; a.join('-') + ' ' + b.join('+');" << "p-q,r q+r";
        QTest::newRow("string method ended while apply read its list")
            << "var f = String.prototype.toUpperCase, list = [0]; "
               "getter(list, 0, function () { expire(); return 'x'; }); f.apply(null, list);"
            << "f();" << "[OBJECT GLOBAL]";
    }
    void endedCallLeavesNothingBehind()
    {
        QFETCH(QString, ended);
        QFETCH(QString, after);
        QFETCH(QString, expected);
        LimitedEngine limited;
        QVERIFY(limited.bounded);
        QVERIFY(!limited.engine.evaluate(QString::fromLatin1(kRepeat) + ended).isValid());
        QVERIFY(!limited.engine.hasUncaughtException());
        QVERIFY(limited.aborted.count() > 0);
        limited.watchdog.ImpostaScadenza(-1);
        QCOMPARE(outcome(limited.engine, after), expected);
        // The engine itself, its first evaluation not ended.
        QScriptEngine free;
        giveNatives(free, nullptr);
        outcome(free, QString::fromLatin1(kRepeat) + ended);
        QCOMPARE(outcome(free, after), expected);
    }

    // Once the limit's time is up, the run ends in code of every kind, at
    // the latest at the engine's next event round. Its agent sees each
    // statement of the script's own code, and the first one past the
    // limit ends the run, at once where it calls anything. Of the code
    // the engine's eval runs (called by the script, indirectly, by a
    // built-in, through call, inside another eval), of a body its
    // Function constructor makes, and of a loop whose body holds no
    // statement and that calls built-ins only in its test or step, the
    // engine tells the agent nothing: its own check ends the run there, at
    // a loop's back edge, where it processes events and the limit's timer
    // aborts the evaluation. It comes after the turns it counts: at the
    // start of an evaluation within kEngineTurns of them. The time is up
    // at the loop's tenth turn (timeUp(): the look's deadline passed and
    // the limit's timer due, no clock); the rounds counted from then on
    // (a repeating timer of no interval fires once in each) and the turns
    // that follow are bounded: the end comes at the first round or the
    // next, and the loop does not go on to its 3000th turn.
    void limitEndsCodeOfEveryKind_data()
    {
        QTest::addColumn<QString>("code");
        // The most turns the loop may make once the time is up.
        QTest::addColumn<int>("turns");
        const QString loop = QStringLiteral("for (k = 0; k < 3000; k++) { if (k == 10) timeUp(); t.trim(); }");
        QTest::newRow("the script's own loop") << loop << 0;
        QTest::newRow("the script's own loop in a function") << "(function () { " + loop + " })()" << 0;
        // The agent's end is taken at the next call or event round.
        QTest::newRow("the script's own loop of assignments")
            << "for (k = 0; k < 3000; k++) { if (k == 10) timeUp(); x++; }" << kEngineTurns;
        QTest::newRow("eval") << "eval('" + loop + "')" << kEngineTurns;
        QTest::newRow("eval in a function")
            << "function f() { var n = 0; eval('for (k = 0; k < 3000; k++) { if (k == 10) timeUp(); "
               "n += t.trim().length; }'); return n; } f()"
            << kEngineTurns;
        QTest::newRow("indirect eval") << "(0, eval)('" + loop + "')" << kEngineTurns;
        QTest::newRow("indirect eval in a function") << "(function () { var e = eval; e('" + loop + "'); })()"
                                                     << kEngineTurns;
        QTest::newRow("eval called by a built-in") << "['" + loop + "'].forEach(eval)" << kEngineTurns;
        QTest::newRow("eval through call") << "eval.call(null, '" + loop + "')" << kEngineTurns;
        QTest::newRow("eval in eval") << "var inner = '" + loop + "'; eval('eval(inner)')" << kEngineTurns;
        QTest::newRow("function eval declares") << "eval('function g() { " + loop + " }'); g()" << kEngineTurns;
        QTest::newRow("Function") << "Function('t', '" + loop + "')(t)" << kEngineTurns;
        QTest::newRow("new Function in a function") << "(function () { return new Function('" + loop + "')(); })()"
                                                    << kEngineTurns;
        QTest::newRow("a function's constructor") << "(function () {}).constructor('" + loop + "')()" << kEngineTurns;
        QTest::newRow("an empty loop in eval") << "eval('for (k = 0; k < 3000; k++, k == 10 && timeUp()) {}')"
                                               << kEngineTurns;
        QTest::newRow("an empty loop in a body Function makes")
            << "new Function('for (k = 0; k < 3000; k++, k == 10 && timeUp()) {}')()" << kEngineTurns;
        const QString bare =
            QStringLiteral("for (k = 0; k < 3000 && (t.trim(), true); k++, k == 10 && timeUp()) %1");
        QTest::newRow("body {}") << bare.arg("{}") << kEngineTurns;
        QTest::newRow("body { var q; }") << bare.arg("{ var q; }") << kEngineTurns;
        QTest::newRow("body { function g() {} }") << bare.arg("{ function g() {} }") << kEngineTurns;
        QTest::newRow("body { {} }") << bare.arg("{ {} }") << kEngineTurns;
        QTest::newRow("body { ; }") << bare.arg("{ ; }") << kEngineTurns;
        QTest::newRow("body { try {} finally {} }") << bare.arg("{ try {} finally {} }") << kEngineTurns;
        QTest::newRow("body { debugger; }") << bare.arg("{ debugger; }") << kEngineTurns;
        QTest::newRow("body function g() {}") << bare.arg("function g() {}") << kEngineTurns;
        QTest::newRow("body { var q; } in a function") << "(function () { " + bare.arg("{ var q; }") + " })()"
                                                       << kEngineTurns;
        QTest::newRow("while, body {}")
            << QStringLiteral("k = 0; while ((k++, k == 10 && timeUp(), k < 3000) && (t.trim(), true)) {}")
            << kEngineTurns;
        QTest::newRow("while, body { var q; }")
            << QStringLiteral("k = 0; while (k++, k == 10 && timeUp(), k < 3000) { var q; }")
            << kEngineTurns;
        QTest::newRow("for (;;) {} after an expression read as one after ++")
            << QStringLiteral("++/'/.lastIndex; for (k = 0; k < 3000 && (t.trim(), true); k++, k == 10 && timeUp()) {}")
            << kEngineTurns;
        QTest::newRow("body {} in code eval runs") << "eval('" + bare.arg("{}") + "')" << kEngineTurns;
        QTest::newRow("body { var q; } in a body Function makes") << "Function('" + bare.arg("{ var q; }") + "')()"
                                                                   << kEngineTurns;
    }
    void limitEndsCodeOfEveryKind()
    {
        QFETCH(QString, code);
        QFETCH(int, turns);
        const ZelTest::Watchdog hang("the time limit in the loop");
        const QString run = QStringLiteral("var t = '  x  ', x = 0, k, after, caught; try { ") + code
            + QStringLiteral("; after = 'went on'; } catch (e) { caught = e; } 'went on'");
        LimitedEngine limited;
        QVERIFY(limited.bounded);
        QScriptEngine &engine = limited.engine;
        TimeUp up(limited);
        const QScriptValue result = QtScriptBounds::Valuta(engine, run);
        QVERIFY(!engine.hasUncaughtException());
        QVERIFY(!result.isValid());
        QCOMPARE(up.turn, 10);
        const int turn = engine.globalObject().property(QStringLiteral("k")).toInt32();
        QVERIFY2(turn - up.turn <= turns, qPrintable(QStringLiteral("the loop went on to turn %1").arg(turn)));
        QVERIFY2(up.roundsSince() <= 2, qPrintable(QStringLiteral("%1 event rounds").arg(up.roundsSince())));
        QVERIFY(engine.globalObject().property(QStringLiteral("after")).isUndefined());
        QVERIFY(engine.globalObject().property(QStringLiteral("caught")).isUndefined());
        // The agent's end and the timer's may both come.
        QVERIFY(limited.aborted.count() >= 1);
        // Without a limit, the same loop runs all its turns.
        QScriptEngine free;
        QVERIFY(QtScriptBounds::Installa(free, kChars, kElements));
        InterrompiScriptEngine none(free, -1);
        giveNatives(free, nullptr);
        QCOMPARE(outcome(free, run), QStringLiteral("went on"));
        QCOMPARE(free.globalObject().property(QStringLiteral("k")).toInt32(), 3000);
    }

    // An engine given its bounds and nothing else (no event rounds of its
    // own) holds its time limit, evaluation after evaluation: the bounds
    // bring what the look needs. The limit passes while the loop runs
    // (the loops never end by themselves); the evaluation ends, by the
    // limit. Without the engine's event rounds, the first loop of
    // assignments ended seconds past its limit and the second, at times,
    // never did; the look asked for the end again at every statement till
    // the engine took it, each time with an exception of its own (millions).
    void limitHoldsOnAnEngineSetUpAlone_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("assignments in a function") << "function h() { for (;;) { x++; } } h();";
        QTest::newRow("empty body") << "for (;;) {}";
        QTest::newRow("body without statements in a function") << "(function () { while (true) { var q; } })()";
        QTest::newRow("built-in calls in the step of an empty body") << "for (;; '  x  '.trim()) {}";
        QTest::newRow("code eval runs") << "eval('for (;;) { x++; }')";
        QTest::newRow("code eval runs in a function") << "(function () { var n = 0; eval('while (true) { n++; }'); })()";
        QTest::newRow("a body Function makes") << "Function('for (;;) { x++; }')()";
    }
    void limitHoldsOnAnEngineSetUpAlone()
    {
        QFETCH(QString, code);
        const ZelTest::Watchdog hang("the time limit of an engine set up alone");
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        engine.globalObject().setProperty(QStringLiteral("x"), 0);
        for (int run = 1; run <= 2; ++run) {
            InterrompiScriptEngine limit(engine, 100);
            QSignalSpy ended(&limit, &InterrompiScriptEngine::evaluazioneInterrotta);
            QSignalSpy asked(&limit, &InterrompiScriptEngine::scadenzaPassata);
            const QScriptValue result = engine.evaluate(code);
            QVERIFY2(!result.isValid(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(result.toString())));
            QVERIFY(!engine.hasUncaughtException());
            // The limit's timer may come round before the engine takes the
            // end the look asked for.
            QVERIFY(ended.count() >= 1);
            QVERIFY2(asked.count() <= 1, qPrintable(QStringLiteral("run %1: asked %2 times").arg(run).arg(asked.count())));
        }
    }

    // The backtrace of an error no script catches, thrown in code that the
    // engine's eval runs or in a body its Function constructor makes, has
    // the frames the engine gives it, and the engine's line, where the
    // thrown value has one (an error object). The engine tells the agent
    // of no statement of such code, and once an agent is set it gives no
    // line for a thrown value that is no error object: the line is then
    // that of the script's statement that ran the code (line).
    void backtraceOfCodeMadeFromText_data()
    {
        QTest::addColumn<QString>("code");
        // The line the program gives where it is not the engine's; 0 else.
        QTest::addColumn<int>("line");
        QTest::newRow("error in eval") << "function outer() { eval('\\n\\nthrow new Error(\"in eval\")'); }\nouter()" << 0;
        QTest::newRow("text thrown in eval") << "function outer() { eval('\\n\\nthrow \"text\"'); }\nouter()" << 1;
        QTest::newRow("error in a Function body")
            << "function outer() { Function('a', '\\n\\nthrow new Error(\"in body\")')(1); }\nouter()" << 0;
        QTest::newRow("error in eval in eval") << "function outer() { eval('eval(\"\\\\nnull.x\")'); }\nouter()" << 0;
    }
    void backtraceOfCodeMadeFromText()
    {
        QFETCH(QString, code);
        QFETCH(int, line);
        QScriptEngine plain;
        plain.evaluate(code, QStringLiteral("file.js"));
        QVERIFY(plain.hasUncaughtException());
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        QtScriptBounds::Valuta(engine, code, QStringLiteral("file.js"));
        QVERIFY(engine.hasUncaughtException());
        // Taken before the error is made a text, which runs the bounds'
        // code: an evaluation of its own.
        const QStringList backtrace = QtScriptAgent::Backtrace(engine);
        QCOMPARE(QtScriptAgent::Riga(engine), line ? line : plain.uncaughtExceptionLineNumber());
        QCOMPARE(engine.uncaughtException().toString(), plain.uncaughtException().toString());
        // Each frame's function and arguments, without where it stands:
        // the engine wrote -1 for the line of eval's caller.
        const auto frames = [](const QStringList &backtrace) {
            QStringList names;
            for (const QString &frame : backtrace)
                names << frame.left(frame.lastIndexOf(QLatin1String(" at ")));
            return names;
        };
        const QStringList engines = plain.uncaughtExceptionBacktrace();
        QCOMPARE(frames(backtrace), frames(engines));
        QCOMPARE(backtrace.first(), line ? frames(engines).first() + " at " + QString::number(line) : engines.first());
    }

    // A check and its call see the same values: an element, an argument or
    // a wrapper's own arguments object changed by script code that the
    // check runs (a getter, a toString) cannot make the call longer than
    // what was counted.
    void noSecondTurn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        const QString t = QStringLiteral("var t = repeat('x', 300); ");
        const QString tooLong = QStringLiteral("RangeError: %1 would make a text longer than 1000 characters");
        QTest::newRow("element short to the count, long to the join")
            << t + "var n = 0, o = { length: 40 }; for (var i = 0; i < 40; i++) getter(o, i, "
                   "function () { return n++ < 40 ? '' : t; }); Array.prototype.join.call(o, '').length;"
            << "0";
        QTest::newRow("separator put into the join's arguments by a getter")
            << t + "var o = { length: 20 }; for (var i = 1; i < 20; i++) getter(o, i, function () { return ''; }); "
                   "getter(o, 0, function () { "
                   "var a = Array.prototype.join.arguments; if (a) a[0] = t; return ''; }); "
                   "Array.prototype.join.call(o, '').length;"
            << "0";
        QTest::newRow("elements whose toString gives long texts")
            << t + "var a = []; for (var i = 0; i < 4; i++) a.push({ toString: function () { return t; } }); a.join('');"
            << tooLong.arg("Array.prototype.join");
        QTest::newRow("concat of a text short to the count, long to the call")
            << t + "var n = 0, o = { toString: function () { return n++ ? t + t + t + t : ''; } }; "
                   "''.concat(o).length;"
            << "0";
        QTest::newRow("concat of many texts through apply")
            << t + "var a = []; for (var i = 0; i < 80; i++) a.push(t); ''.concat.apply('', a).length;"
            << tooLong.arg("String.prototype.concat");
        QTest::newRow("replace's arguments changed by its text's toString")
            << t + "var o = { toString: function () { var a = String.prototype.replace.arguments; "
                   "if (a) a[1] = '$&$&$&$&$&'; return t; } }; String.prototype.replace.call(o, /x+/, '').length;"
            << "0";
    }
    void noSecondTurn()
    {
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        QCOMPARE(bounded(code), refusal);
        QCOMPARE(bounded(QString::fromLatin1(kHooks) + code), refusal);
    }

    // The engine writes the arguments of every frame into the backtrace
    // of an error: a refused call, and a call or apply that passed a long
    // text on, leave none of their texts there (the engine took a tenth
    // of a second for each eight million characters).
    void refusalsLeaveNoTextInTheBacktrace_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("arguments past the parameters") << "escape(u, t);";
        QTest::newRow("text of a call") << "String.prototype.toUpperCase.call(u);";
        QTest::newRow("argument of a call") << "escape.call(null, u, t, t);";
        QTest::newRow("argument of an apply") << "escape.apply(null, [u, t]);";
        QTest::newRow("argument list of an apply") << "var a = []; for (var i = 0; i < 200; i++) a.push(t); "
                                                      "Math.max.apply(null, a, t);";
        QTest::newRow("parameters of a function made") << "Function(t, u);";
    }
    void refusalsLeaveNoTextInTheBacktrace()
    {
        QFETCH(QString, code);
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine, kChars, kElements));
        engine.evaluate(QString::fromLatin1(kRepeat)
                        + QStringLiteral("var t = repeat('y', 300), u = repeat('x', 1200); ") + code);
        QVERIFY(engine.hasUncaughtException());
        QVERIFY(engine.uncaughtException().toString().startsWith(QLatin1String("RangeError")));
        const QString backtrace = QtScriptAgent::Backtrace(engine).join(QLatin1Char('\n'));
        QVERIFY2(!backtrace.contains(QLatin1String("yyyyy")) && !backtrace.contains(QLatin1String("xxxxx")),
                 qPrintable(backtrace.left(300)));
    }

    // The backtrace of an error no script catches writes the arguments of
    // every frame: a long text only as its first characters, cut with an
    // ellipsis, and all of them together within a bound, whatever their
    // number. The engine wrote each whole: 300 frames each given a text of
    // eight million characters took gigabytes. The frames all stay.
    void backtraceOfLongArgumentsIsBounded_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("frames");
        const QString deep = QStringLiteral("function f(n, t) { if (n === 0) throw %1; return f(n - 1, t); } "
                                            "f(300, repeat('x', 3000));");
        QTest::newRow("300 frames, a long text each") << deep.arg("new Error('deep')") << 302;
        QTest::newRow("300 frames, a long text each, a text thrown") << deep.arg("'deep'") << 302;
        QTest::newRow("one call given a thousand long texts")
            << "var a = [], t = repeat('x', 3000); for (var i = 0; i < 1000; i++) a.push(t); "
               "(function () { throw new Error('many'); }).apply(null, a);"
            << 2;
    }
    void backtraceOfLongArgumentsIsBounded()
    {
        QFETCH(QString, code);
        QFETCH(int, frames);
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        engine.evaluate(QString::fromLatin1(kRepeat) + code);
        QVERIFY(engine.hasUncaughtException());
        const QStringList backtrace = QtScriptAgent::Backtrace(engine);
        QVERIFY2(backtrace.size() >= frames, qPrintable(QString::number(backtrace.size())));
        const QString all = backtrace.join(QLatin1Char('\n'));
        // The texts together hold three million characters or more.
        QVERIFY2(all.size() < 200000, qPrintable(QString::number(all.size())));
        QVERIFY(!all.contains(QString(1000, QLatin1Char('x'))));
        QVERIFY2(all.contains(QRegularExpression(QStringLiteral("'x{100,}\u2026'"))), qPrintable(all.left(300)));
        // Each frame keeps its form: name(arguments) at where it stands.
        for (const QString &frame : backtrace)
            QVERIFY2(frame.contains(QRegularExpression(QStringLiteral("^\\S+\\(.*\\) at \\S.*$"))),
                     qPrintable(frame.left(300)));
    }

    // The array of a match (exec, a match without the "g" flag, an
    // expression called as a function) is filled in by the engine on its
    // first read, through the prototypes of arrays: with a getter or setter
    // among them it went back into the filling until the program ended on
    // signal 11. A getter or setter on Object.prototype or Array.prototype
    // is refused, and so are exec and a match while either has another
    // prototype, where an object with one may stand; a script error, never
    // the end of the program. Without these refusals each row ends the
    // test program.
    void matchArrayCannotEndTheProgram_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        const QString accessor =
            QStringLiteral("TypeError: %1 cannot put a getter or setter on Object.prototype or Array.prototype");
        const QString changed =
            QStringLiteral("TypeError: %1 cannot run while Object.prototype or Array.prototype has another prototype");
        const QString other = QStringLiteral("var other = { get q() { return 1; } }; ");
        QTest::newRow("getter on Object.prototype, then exec")
            << "getter(Object.prototype, 'index', function () { return 0; }); /(a)/.exec('xa')[0];"
            << accessor.arg("Object.defineProperty");
        QTest::newRow("setter on Array.prototype, then a match without g")
            << "var d = Object.create(null); d.set = function () {}; Object.defineProperty(Array.prototype, 'input', d); "
               "'xa'.match(/(a)/)[0];"
            << accessor.arg("Object.defineProperty");
        QTest::newRow("getter of an index by defineProperties, then an expression called")
            << "Object.defineProperties(Array.prototype, { '0': { get: function () { return 0; } } }); /(a)/('xa')[0];"
            << accessor.arg("Object.defineProperties");
        QTest::newRow("__defineGetter__ on Array.prototype, then a match of a text")
            << "Array.prototype.__defineGetter__('x', function () { return 0; }); 'xa'.match('a')[0];"
            << accessor.arg("Object.prototype.__defineGetter__");
        QTest::newRow("__defineSetter__ called on Object.prototype, then exec")
            << "Object.prototype.__defineSetter__.call(Object.prototype, 'y', function () {}); /a/.exec('a')[0];"
            << accessor.arg("Object.prototype.__defineSetter__");
        QTest::newRow("description inheriting its get")
            << "Object.prototype.get = function () { return 0; }; Object.defineProperty(Array.prototype, 'z', {}); "
               "delete Object.prototype.get; /(a)/('xa')[0];"
            << accessor.arg("Object.defineProperty");
        QTest::newRow("description given its get while it is read")
            << "var d = {}; getter(d, 'enumerable', function () { d.get = function () { return 0; }; return false; }); "
               "Object.defineProperty(Array.prototype, 'z', d); /(a)/('xa')[0];"
            << accessor.arg("Object.defineProperty");
        QTest::newRow("Array.prototype given another prototype, then exec")
            << other + "Array.prototype.__proto__ = other; /(a)/.exec('xa')[0];" << changed.arg("RegExp.prototype.exec");
        QTest::newRow("Object.prototype given another prototype, then a match without g")
            << other + "other.__proto__ = null; Object.prototype.__proto__ = other; 'xa'.match(/(a)/)[0];"
            << changed.arg("String.prototype.match");
        QTest::newRow("another prototype, then a match of a text")
            << other + "Array.prototype.__proto__ = other; 'xa'.match('a')[0];" << changed.arg("String.prototype.match");
        QTest::newRow("exec's text changing the prototypes")
            << other + "/(a)/.exec({ toString: function () { Array.prototype.__proto__ = other; return 'xa'; } })[0];"
            << changed.arg("RegExp.prototype.exec");
        QTest::newRow("a match's pattern changing the prototypes")
            << other + "'xa'.match({ toString: function () { Array.prototype.__proto__ = other; return 'a'; } })[0];"
            << changed.arg("String.prototype.match");
        QTest::newRow("a match's text changing the prototypes")
            << other + "String.prototype.match.call({ toString: function () { Array.prototype.__proto__ = other; "
                       "return 'xa'; } }, /(a)/)[0];"
            << changed.arg("String.prototype.match");
    }
    void matchArrayCannotEndTheProgram()
    {
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        QCOMPARE(bounded(code), refusal);
    }

    // What stays allowed gives the engine's results: the arrays of matches
    // with their index and input, exec without an argument (the last text
    // searched), a getter on any other object, a value on the prototypes,
    // the prototypes put back, and with another prototype in place the
    // calls that make no array of a match.
    void matchArraysGiveTheEnginesResults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exec with groups")
            << "var m = /(a)(b)?/.exec('xab'); [m.join('|'), m.index, m.input, m.length].join(' ');" << "ab|a|b 1 xab 3";
        QTest::newRow("exec without an argument") << "/b/.exec('abc'); String(/c/.exec());" << "c";
        QTest::newRow("global exec in a loop")
            << "var re = /a/g, n = 0; while (re.exec('aXaXa')) n++; n + ' ' + re.lastIndex;" << "3 0";
        QTest::newRow("match of a text") << "var m = 'x.y'.match('.'); m.index + m[0];" << "0x";
        QTest::newRow("match without g") << "var m = 'xab'.match(/(a)(c)?/); [m[1], m[2], m.index, m.length].join('|');"
                                         << "a||1|3";
        QTest::newRow("getters elsewhere, values on the prototypes")
            << "Object.defineProperty(Array.prototype, 'q', { value: 5, configurable: true }); "
               "var o = {}; o.__defineGetter__('g', function () { return 7; }); "
               "Object.defineProperties(Object.prototype, { r: { value: 1, configurable: true } }); "
               "var p = Object.create(null, { h: { get: function () { return 8; } } }); "
               "[[].q, o.g, ({}).r, p.h, /(a)/.exec('a')[1], /(b)/('b')[1]].join();"
            << "5,7,1,8,a,b";
        QTest::newRow("prototypes put back")
            << "var o = Object.getPrototypeOf(Array.prototype); Array.prototype.__proto__ = { get q() { return 1; } }; "
               "Array.prototype.__proto__ = o; /(a)/.exec('xa').join();"
            << "a,a";
        QTest::newRow("another prototype, calls without an array of a match")
            << "Array.prototype.__proto__ = { get q() { return 1; } }; [/a/.test('xa'), "
               "'xa'.replace(/(a)/, function (m, g, i) { return g + i; }), 'xaya'.split(/(a)/).join('|'), "
               "'xa'.search(/a/), 'xaa'.match(/a/g).join(), 'xa'.replace(/(a)/, '$1$1')].join(' ');"
            << "true xa1 x|a|y|a| 1 a,a xaa";
    }
    void matchArraysGiveTheEnginesResults()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(unbounded(code), expected);
        QCOMPARE(bounded(code), expected);
    }

    // The wrappers of a first set-up stay: a second one cannot put its own
    // over them and fails, never leaving the first ones half replaced.
    void secondSetUpFails()
    {
        QScriptEngine engine;
        QVERIFY(QtScriptBounds::Installa(engine));
        const QScriptValue join = engine.evaluate(QStringLiteral("Array.prototype.join"));
        QVERIFY(!QtScriptBounds::Installa(engine));
        QVERIFY(engine.evaluate(QStringLiteral("Array.prototype.join")).strictlyEquals(join));
        QCOMPARE(engine.evaluate(QStringLiteral("[1, 2].join('-')")).toString(), QStringLiteral("1-2"));
    }
};

} // namespace zt_qtscriptbounds

using zt_qtscriptbounds::tst_QtScriptBounds;

ZEL_TEST_GUILESS(tst_QtScriptBounds)
#include "tst_qtscriptbounds.moc"
