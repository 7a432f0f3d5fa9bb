// Times what the script time limit costs and how soon it ends a loop.
//
// cost: five scripts (3 million calls of a script function, 3 million
// calls of Math.abs, 200,000 small objects built, filtered and joined,
// 100,000 evals of a short text, 10,000 functions made by Function) on a
// plain QScriptEngine, on one with an agent that does nothing (what the
// engine itself spends on any agent), and on an engine of the program (its
// bounds and its agent, under a limit of an hour, so that the look at the
// deadline reads the clock at every statement), side by side, round after
// round: the median processor time of each and the program's ratios to
// the other two. Processor time, which the machine's load stretches less
// than the time on the clock.
//
// end: loops of calls, each within the bounds and a second or more long,
// under the program's two-second limit (ZelScript::Evaluate): JSON.parse of
// a million numbers, trim of 8 Mi spaces, indexOf of a 17-character needle
// in 8 Mi characters, parseFloat of 8 Mi digits, /y$/.test of 8 Mi
// characters, localeCompare of two texts of 8 Mi characters. Prints how
// long each run took past the limit and why it ended. A loop that the limit
// does not end runs all its calls: [loops] sets how many (3000 by default).
//
// readme: the same for the single calls the README names among those that
// hold the program past the limit, each looped three times, beside the
// time of one call (with its set-up) without a limit.
//
// engine: loops whose turns the engine tells its agent nothing of (at the
// top level with an empty body, a body of a declaration only, in code eval
// runs, in a body Function makes), which only the engine's own check at
// its event rounds ends, beside a loop of the script's own statements;
// and a loop of trims of 8 Mi spaces in the step of an empty body after 30
// million empty turns, which the engine's check, spaced by then by the
// turns of the fast loop, does not see: it runs all its [loops] turns
// (1,000 by default). Prints how long each ran past the limit and the
// turn it ended at.
//
// The end part prints the turn each loop ended at too.
//
//     bench_scriptlimit [cost|end|readme|engine] [rounds|loops]
#include "benchmemoria.h"

#include "base/document/zelcartella.h"
#include "base/document/zelscript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScriptEngine>
#include <QScriptEngineAgent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Script
{
    const char *what;
    const char *code;
};

const Script kCost[] = {
    {"3,000,000 calls of a script function",
     "function f(x) { return x + 1; } var s = 0; for (var i = 0; i < 3000000; i++) s = f(s); s"},
    {"3,000,000 calls of Math.abs", "var s = 0; for (var i = 0; i < 3000000; i++) s += Math.abs(-i); s"},
    {"200,000 objects built, filtered, joined",
     "var a = []; for (var i = 0; i < 200000; i++) a.push({ n: i, t: 'x' + i }); "
     "a.filter(function (o) { return o.n % 2; }).map(function (o) { return o.t; }).join(',').length"},
    {"100,000 evals of a short text", "var s = 0; for (var i = 0; i < 100000; i++) s += eval('i + 1'); s"},
    {"10,000 functions Function makes, each called",
     "var s = 0; for (var i = 0; i < 10000; i++) s += Function('a', 'return a + 1;')(i); s"},
};

// Each sets up its text, then loops "%1" times over one call.
const Script kEnd[] = {
    {"JSON.parse of a million numbers",
     "var a = []; for (var i = 0; i < 1000000; i++) a.push(i); var t = '[' + a.join(',') + ']'; "
     "for (var k = 0; k < %1; k++) JSON.parse(t);"},
    {"trim of 8 Mi spaces", "var t = ' '; while (t.length < 8388608) t += t; for (var k = 0; k < %1; k++) t.trim();"},
    {"indexOf of a 17-character needle in 8 Mi",
     "var t = 'a'; while (t.length < 8388608) t += t; var n = 'aaaaaaaaaaaaaaaab'; "
     "for (var k = 0; k < %1; k++) t.indexOf(n);"},
    {"parseFloat of 8 Mi digits",
     "var t = '1'; while (t.length < 8388608) t += t; for (var k = 0; k < %1; k++) parseFloat(t);"},
    {"/y$/.test of 8 Mi", "var t = 'y'; while (t.length < 8388608) t += t; var e = /y$/; "
                          "for (var k = 0; k < %1; k++) e.test(t);"},
    {"localeCompare of two texts of 8 Mi", "var t = 'a'; while (t.length < 8388608) t += t; var u = t.slice(1) + 'b'; "
                                           "for (var k = 0; k < %1; k++) t.localeCompare(u);"},
    // No statement between two calls: the agent does not see built-ins.
    {"trim of 8 Mi in the test of an empty loop",
     "var t = ' '; while (t.length < 8388608) t += t; for (var k = 0; k < %1 && (t.trim(), true); k++) {}"},
    {"the same, the body { var q; }",
     "var t = ' '; while (t.length < 8388608) t += t; for (var k = 0; k < %1 && (t.trim(), true); k++) { var q; }"},
    {"the same, the body { function g() {} }", "var t = ' '; while (t.length < 8388608) t += t; "
                                                "for (var k = 0; k < %1 && (t.trim(), true); k++) { function g() {} }"},
    {"the same, the body { {} }",
     "var t = ' '; while (t.length < 8388608) t += t; for (var k = 0; k < %1 && (t.trim(), true); k++) { {} }"},
    // Code that eval runs or the Function constructor makes.
    {"trim of 8 Mi in code eval runs",
     "var t = ' '; while (t.length < 8388608) t += t; eval('for (var k = 0; k < %1; k++) t.trim();');"},
    {"the same, an indirect eval",
     "var t = ' '; while (t.length < 8388608) t += t; (0, eval)('for (var k = 0; k < %1; k++) t.trim();');"},
    {"JSON.parse of a million numbers in eval",
     "var a = []; for (var i = 0; i < 1000000; i++) a.push(i); var j = '[' + a.join(',') + ']', n = 0; "
     "eval('for (var k = 0; k < %1; k++) n += JSON.parse(j).length;');"},
    {"trim of 8 Mi in a body Function makes", "var t = ' '; while (t.length < 8388608) t += t; "
                                              "Function('t', 'for (k = 0; k < %1; k++) t.trim();')(t);"},
};

// Loops that only the engine's own check sees, and one of the script's
// own statements; "%1" is the most turns, where a loop has a most.
const Script kEngine[] = {
    {"for (;;) {} at the top level", "for (k = 0;; k++) {}"},
    {"while (1) { var q; }", "k = 0; while (++k) { var q; }"},
    {"eval('for (;;) {}')", "eval('for (k = 0;; k++) {}')"},
    {"new Function('for (;;) {}')()", "new Function('for (k = 0;; k++) {}')()"},
    {"for (;;) { x++; }, the script's statements", "var x = 0; for (k = 0;; k++) { x++; }"},
    {"trim of 8 Mi in an empty loop's step",
     "var t = ' '; while (t.length < 8388608) t += t; for (k = 0; k < %1; k++, t.trim()) {}"},
    {"the same after 30,000,000 empty turns", "for (var i = 0; i < 30000000; i++) {} "
                                              "var t = ' '; while (t.length < 8388608) t += t; "
                                              "for (k = 0; k < %1; k++, t.trim()) {}"},
};

// The README's examples of single calls within the bounds that hold the
// program for seconds: each looped three times, a call past the limit.
const Script kReadme[] = {
    {"for (k in ...) over 4 Mi names", "var s = 'x'; while (s.length < 4194304) s += s; var t = new String(s); "
                                       "for (var k = 0; k < %1; k++) for (var n in t) break;"},
    {"search of 10 M characters for a long needle",
     "var t = 'a'; while (t.length < 10000000) t += t; t = t.slice(0, 10000000); "
     "var n = t.slice(0, 100000) + 'b'; for (var k = 0; k < %1; k++) t.indexOf(n);"},
    {"expression looking ahead at each character",
     "var t = new Array(200001).join('a'); var e = /a(?=a*b)/; for (var k = 0; k < %1; k++) e.test(t);"},
};

const char *why(ZelScript::Fine end)
{
    switch (end) {
    case ZelScript::Fine::Valore:
        return "ran all its calls";
    case ZelScript::Fine::LimiteDiTempo:
        return "ended by the limit";
    case ZelScript::Fine::Errore:
        return "threw";
    default:
        return "stopped";
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// An agent that does nothing.
class IdleAgent : public QScriptEngineAgent
{
public:
    explicit IdleAgent(QScriptEngine *engine)
        : QScriptEngineAgent(engine)
    {
    }
};

void cost(int rounds)
{
    std::printf("%-42s %10s %10s %10s %8s %8s\n", "median of the rounds", "plain ms", "agent ms", "program ms",
                "/plain", "/agent");
    for (const Script &script : kCost) {
        std::vector<double> plain, idle, program;
        for (int round = 0; round < rounds; ++round) {
            {
                QScriptEngine engine;
                const double start = BenchMemoria::secondiCpu();
                engine.evaluate(QString::fromLatin1(script.code));
                plain.push_back(BenchMemoria::secondiCpu() - start);
            }
            {
                QScriptEngine engine;
                engine.setAgent(new IdleAgent(&engine));
                const double start = BenchMemoria::secondiCpu();
                engine.evaluate(QString::fromLatin1(script.code));
                idle.push_back(BenchMemoria::secondiCpu() - start);
            }
            {
                ZelScript engine(nullptr);
                engine.SetTimeOut(3600 * 1000);
                const double start = BenchMemoria::secondiCpu();
                engine.Evaluate(QString::fromLatin1(script.code));
                program.push_back(BenchMemoria::secondiCpu() - start);
                if (engine.GetFine() != ZelScript::Fine::Valore)
                    std::printf("  %s: %s\n", script.what, why(engine.GetFine()));
            }
        }
        const double p = median(plain), a = median(idle), q = median(program);
        std::printf("%-42s %10.1f %10.1f %10.1f %8.2f %8.2f\n", script.what, p * 1e3, a * 1e3, q * 1e3, q / p, q / a);
    }
}

// The turn a loop stands at: the global k, -1 without one.
long long turnOf(ZelScript &engine)
{
    const QScriptValue k = engine.globalObject().property(QStringLiteral("k"));
    return k.isNumber() ? static_cast<long long>(k.toNumber()) : -1;
}

// A script's code with its most turns in place of "%1", where it has one.
QString withTurns(const Script &script, int turns)
{
    const QString code = QString::fromLatin1(script.code);
    return code.contains(QLatin1String("%1")) ? code.arg(turns) : code;
}

// With once, each script is also run with one call and no limit: what one
// call takes, with the set-up, beside how long the loop ran past the limit.
template <size_t N>
void end(const Script (&scripts)[N], int loops, bool once)
{
    std::printf("%-42s %12s %12s %12s  %s\n", "under the 2,000 ms limit", once ? "one call ms" : "", "ms past it",
                "turn", "");
    for (const Script &script : scripts) {
        QElapsedTimer clock;
        qint64 one = -1;
        if (once) {
            ZelScript engine(nullptr);
            engine.SetTimeOut(-1);
            clock.start();
            engine.Evaluate(withTurns(script, 1));
            one = clock.elapsed();
        }
        ZelScript engine(nullptr);
        clock.start();
        engine.Evaluate(withTurns(script, loops));
        const qint64 past = clock.elapsed() - 2000;
        if (once)
            std::printf("%-42s %12lld %12lld %12lld  %s\n", script.what, static_cast<long long>(one),
                        static_cast<long long>(past), turnOf(engine), why(engine.GetFine()));
        else
            std::printf("%-42s %12s %12lld %12lld  %s\n", script.what, "", static_cast<long long>(past),
                        turnOf(engine), why(engine.GetFine()));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const char *part = argc > 1 ? argv[1] : "";
    const bool all = !*part;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 0;
    if (all || std::strcmp(part, "cost") == 0)
        cost(count ? count : 5);
    if (all || std::strcmp(part, "end") == 0)
        end(kEnd, count ? count : 3000, false);
    if (all || std::strcmp(part, "readme") == 0)
        end(kReadme, count ? count : 3, true);
    if (all || std::strcmp(part, "engine") == 0)
        end(kEngine, count ? count : 1000, false);
    return 0;
}
