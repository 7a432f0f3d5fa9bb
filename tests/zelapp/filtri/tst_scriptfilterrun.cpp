// Running a script filter: what a run returns for each outcome, the time
// limit and the cancel, the included scripts and packages.
#include "common/scriptpackage.h"
#include "common/watchdog.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/messages/msgmgr.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptobjects.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

#include <sys/stat.h>

namespace zt_scriptfilterrun {

// Creates a file with its bytes for a test. A failed check returns from this helper alone: the
// running test is marked as failed but goes on with its next statement.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile does not create missing folders, and the tests pass paths such as "filters/lib/a.js"
    // in a fresh folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Runs scripts through ScriptFilter::Esegui and checks its three outcomes: the returned flag, the
// context's outData, and the filter's error message and line. The tables go from ordinary results
// over the time limit and cancel to the bounds on single built-in calls, then to includes and
// packages. init() arms a watchdog for each row and cleanup() removes it and restores what is
// shared by the whole process, the wait tool and the file dialog hook. Rows whose result or
// message proves the point run with "@timeout = -1", so that a loaded machine cannot end them
// early.
class TestScriptFilterRun : public QObject
{
    Q_OBJECT
    // Most steps run scripts that loop for ever until their time limit or
    // cancel ends them: a removed limit fails here, not by hanging.
    std::unique_ptr<ZelTest::Watchdog> m_watchdog;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The tools hang on static pointers of ToolMgr, so they are made only if none are there
        // yet. Test mode is set just on a message manager made here.
        if (!ToolMgr::msgMgr) {
            ToolMgr::msgMgr = new MsgMgr;
            ToolMgr::msgMgr->SetTestMode(true);
        }
        if (!ToolMgr::waitTool)
            ToolMgr::waitTool = new WaitTool;
    }
    // QtTest calls init and cleanup round every row of a table, so each row gets the watchdog's
    // full time.
    void init() { m_watchdog.reset(new ZelTest::Watchdog("the script's time limit or cancel")); }
    void cleanup()
    {
        m_watchdog.reset();
        // The wait tool is shared by all tests: without this, the cancel asked for in
        // cancelWithoutLimit could reach the script of a later test.
        ToolMgr::waitTool->Reset();
        // Removes the dialog function a test has set. The one in limitRunOutBeforeADialog refers
        // to a local variable, so it must not outlive its test.
        ScriptObjects::Application::SetOpenFileDialog(nullptr);
    }

    // Each row gives a script and its input, then the flag, the output and the error that one run
    // must leave behind.
    void results_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("returned text") << "function exec(s) { return \"I'm lucky\"; }" << "x" << true << "I'm lucky"
                                       << "";
        QTest::newRow("input handed over") << "function exec(s) { return s + '!'; }" << "abc" << true << "abc!" << "";
        // A function without a return statement is no failure: the value undefined is turned into
        // its text.
        QTest::newRow("no return") << "function exec(s) { var a = 1; }" << "" << true << "undefined" << "";
        QTest::newRow("no exec") << "function other(s) { return 1; }" << "" << false << ""
                                 << "Function 'exec(string)' not found";
        // A name that exists but cannot be called is told with the same message as a missing one.
        QTest::newRow("exec not a function") << "var exec = 3;" << "" << false << ""
                                             << "Function 'exec(string)' not found";
        // A result that starts with "@Error:" makes the run fail, and yet the output keeps the
        // returned text whole. The message is what follows the prefix, with the blanks at both
        // ends cut off.
        QTest::newRow("@Error") << "function exec(s) { return '@Error:  Errore xyz  '; }" << "" << false
                                << "@Error:  Errore xyz  " << "Errore xyz";
        QTest::newRow("@Error is case-sensitive") << "function exec(s) { return '@error: x'; }" << "" << true
                                                  << "@error: x" << "";
        // For an uncaught exception the line is appended to the text after "; ".
        QTest::newRow("throw on line 3") << "function exec(s) {\n  var a = 1;\n  throw new Error('boom');\n}" << ""
                                         << false << "" << "Error: boom; Line: 3";
        // A text that already ends with a point gets just a blank before "Line:", and one that
        // ends with a semicolon, in the next row, likewise; "stopped.; Line: 2" must not appear.
        QTest::newRow("throw text with point") << "function exec(s) {\n  throw 'stopped.';\n}" << "" << false << ""
                                               << "stopped. Line: 2";
        QTest::newRow("throw text with semicolon") << "function exec(s) {\n  throw 'stopped;';\n}" << "" << false
                                                   << "" << "stopped; Line: 2";
        QTest::newRow("throw while loading") << "\n\nthrow 'at load'\nfunction exec(s) { return 1; }" << "" << false
                                             << "" << "at load; Line: 3";
        QTest::newRow("syntax error") << "function exec(s) { return ; ) }" << "" << false << ""
                                      << "SyntaxError: Parse error; Line: 1";
        // typeof on a name that is not declared gives "undefined" without an exception, so the
        // joined text shows that both objects are absent.
        QTest::newRow("no file system object") << "function exec(s) { return typeof File + typeof XMLHttpRequest; }"
                                               << "" << true << "undefinedundefined" << "";
        QTest::newRow("Zelmar members") << "function exec(s) { return typeof Zelmar.application + typeof "
                                           "Zelmar.document + typeof Zelmar.Converter + typeof Zelmar.Ui; }"
                                        << "" << true << "objectobjectobjectobject" << "";
        // The result becomes text by the usual conversion, which calls the script's own toString.
        QTest::newRow("result with a text of its own")
            << "function exec(s) { return { toString: function () { return 'mine'; } }; }" << "" << true << "mine"
            << "";
        // The conversion runs after exec has returned, and an exception in it still fails the run.
        // The line is that of the throw inside toString, not of the return.
        QTest::newRow("result whose text throws")
            << "function exec(s) {\n  return { toString: function () {\n    throw 'no text'; } };\n}" << "" << false
            << "" << "no text; Line: 3";
        // The rule for the final point also holds for a text that a thrown object makes itself.
        QTest::newRow("thrown object with a text of its own")
            << "function exec(s) {\n  throw { toString: function () { return 'mine.'; } };\n}" << "" << false << ""
            << "mine. Line: 2";
        // The function can be called from a script and returns nothing; String() makes the missing
        // value visible.
        QTest::newRow("qDebug gives undefined") << "function exec(s) { return String(qDebug('x')); }" << "" << true
                                                << "undefined" << "";
        // The script means what the engine makes of it: nothing reads or
        // rewrites its text, and eval is the engine's own.
        // Without a limit: building and compiling the text may take longer
        // than two seconds on a loaded machine. The line is the engine's,
        // inside the text eval compiles.
        QTest::newRow("300,000 nested blocks through eval, the engine's error")
            << "// @timeout = -1\nfunction exec(s) { return eval('for (;;)' + Array(300001).join('{') + Array(300001).join('}')); }"
            << "" << false << "" << "SyntaxError: Parse error; Line: 1";
        // The first loop ends at once, because {}/1 is not a number and so counts as false. Its
        // slash is a division; code that scanned the text and took it for the start of a regular
        // expression would lose its place and see a loop within the string.
        QTest::newRow("a loop inside a string after for(;{}/1;)")
            << "for(;{}/1;);var t = \"/ + 'x'; for(;;){} ); //\";\nfunction exec(s) { return t; }" << "" << true
            << "/ + 'x'; for(;;){} ); //" << "";
        // A direct eval sees the scope it is called in, here the member a of the with object. A
        // replacement called in its place would look for a global a and fail.
        QTest::newRow("eval inside a with block at the top level")
            << "var r; with ({ a: 5 }) { r = eval('a'); }\nfunction exec(s) { return r; }" << "" << true << "5" << "";
        // Called through (0, eval) the code runs in the global scope, so the variable is still
        // known after the call.
        QTest::newRow("a global an indirect eval declares")
            << "function exec(s) { (0, eval)('var g = 7'); return g; }" << "" << true << "7" << "";
    }
    void results()
    {
        QFETCH(QString, script);
        QFETCH(QString, input);
        QFETCH(bool, ok);
        ScriptFilter f(script, QStringLiteral("."));
        // This constructor takes the input text first; the tests that need no input use the
        // shorter one, which starts with the null pointer.
        FilterContext c(input, nullptr, QString(), -1, QString());
        // A leftover from before the run: the failing rows that expect an empty output show that
        // Esegui clears it.
        c.outData = QStringLiteral("stale");
        QCOMPARE(f.Esegui(c), ok);
        QTEST(c.outData, "output");
        QTEST(f.GetErrorMsg(), "error");
        // The message of this row carries no line, and the line getter must say so with -1. The
        // QByteArray makes the comparison one of contents; two plain char pointers would be
        // compared by address.
        if (QTest::currentDataTag() == QByteArray("@Error"))
            QCOMPARE(f.GetErrorLine(), -1);
    }

    void unreadableFile()
    {
        // Building a filter on a path that cannot be read does not fail by itself. The script is
        // then empty, and the run tells of the missing function, not of the file.
        ScriptFilter f(QStringLiteral("/nonexistent/folder/filter.js"));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(c));
        QCOMPARE(f.GetErrorMsg(), QStringLiteral("Function 'exec(string)' not found"));
    }

    void errorsClearedByNextRun()
    {
        // Both runs use the same filter, so an error kept from the first would show in the second.
        ScriptFilter f(QStringLiteral("var n = 0; function exec(s) { if (s == 'bad') throw 'x'; return 'ok'; }"),
                       QStringLiteral("."));
        FilterContext bad(QStringLiteral("bad"), nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(bad));
        FilterContext good(QStringLiteral("good"), nullptr, QString(), -1, QString());
        QVERIFY(f.Esegui(good));
        QVERIFY(f.GetErrorMsg().isEmpty());
        // Without an error there is no line, and -1 stands for that.
        QCOMPARE(f.GetErrorLine(), -1);
    }

    // Timers fire when the engine processes events (every 500 ms). What
    // matters is that the loop ends by the limit (the message says so), and
    // not before it; how late after it depends on the machine's load, and
    // a loop that never ends is the watchdog's to report.
    void timeLimit_data()
    {
        // The header under test, and the least time in milliseconds the run must take. No upper
        // bound is checked.
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("least");
        QTest::newRow("default 2000") << "" << 2000;
        // With a limit of 0 the row can ask for no least time; it shows that the loop ends and
        // that the message names the timeout.
        QTest::newRow("limit 0") << "// @timeout = 0\n" << 0;
        QTest::newRow("limit 1000") << "// @timeout = 1000\n" << 1000;
    }
    void timeLimit()
    {
        QFETCH(QString, header);
        QFETCH(int, least);
        ScriptFilter f(header + QStringLiteral("function exec(s) { while (true) {} }"), QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!f.Esegui(c));
        // Taken right after the run, before any check adds time of its own.
        const qint64 ms = clock.elapsed();
        QCOMPARE(f.GetErrorMsg(), QStringLiteral("Script aborted by timeout"));
        QVERIFY2(ms >= least, qPrintable(QString::number(ms)));
        QVERIFY(c.outData.isEmpty());
    }

    // The text of the result and of an uncaught exception comes from the
    // script's own toString: it runs under the limit like the rest.
    void limitCoversTheTexts_data()
    {
        // Each row puts the endless or huge work into the making of a text, after or outside the
        // plain body of exec.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("error");
        const QString timeout = QStringLiteral("Script aborted by timeout");
        // An object literal whose conversion to text never returns; the rows paste it in as a
        // result or as a thrown value.
        const QString looping = QStringLiteral("{ toString: function () { while (true) {} } }");
        QTest::newRow("result") << "function exec(s) { return " + looping + "; }" << 100 << timeout;
        QTest::newRow("thrown by exec") << "function exec(s) { throw " + looping + "; }" << 100 << timeout;
        // Thrown by the top-level code, so the limit must already be running while the script
        // loads.
        QTest::newRow("thrown while loading") << "throw " + looping + ";\nfunction exec(s) { return 1; }" << 100
                                              << timeout;
        // Turning the first thrown object into text throws a second one, whose own text loops. The
        // limit has to hold for that inner conversion as well.
        QTest::newRow("thrown by the text of a thrown object")
            << "function exec(s) { throw { toString: function () { throw " + looping + "; } }; }" << 100 << timeout;
        // Where toString cannot be called, the conversion goes on to valueOf: that second way to
        // script code is covered too.
        QTest::newRow("result's valueOf") << "function exec(s) { return { toString: null, valueOf: function () { "
                                             "while (true) {} } }; }"
                                          << 100 << timeout;
        // A plain text runs no script code when it is copied out, but a text
        // doubled to 268 million characters takes many seconds to copy: it is
        // refused before the copy. The refusal's text proves it, so these
        // rows have no limit, which the doubling could reach on a loaded
        // machine.
        const QString huge = QStringLiteral("var x = 'x'; for (var i = 0; i < 28; i++) x += x;");
        const QString tooLong = QStringLiteral("The script's text is longer than 8388608 characters");
        QTest::newRow("huge text result") << "function exec(s) { " + huge + " return x; }" << -1 << tooLong;
        // Here the line is appended, as for any exception. It is 2 because the test puts the
        // timeout header on a line of its own before the script.
        QTest::newRow("huge text thrown") << "function exec(s) { " + huge + " throw x; }" << -1
                                          << tooLong + QStringLiteral("; Line: 2");
        // The object is small and its conversion returns at once; it is the text it gives that has
        // to be measured.
        QTest::newRow("huge text of a result object")
            << "function exec(s) { " + huge + " return { toString: function () { return x; } }; }" << -1 << tooLong;
        // 23 doublings of one character give 8,388,608, which is just allowed; the added "y" makes
        // it 8,388,609.
        QTest::newRow("one character more than the bound")
            << QStringLiteral("function exec(s) { var x = 'x'; for (var i = 0; i < 23; i++) x += x; return x + 'y'; }")
            << -1 << tooLong;
    }
    void limitCoversTheTexts()
    {
        QFETCH(QString, script);
        QFETCH(int, limit);
        QFETCH(QString, error);
        // Every script gets its header here, in a first line that moves the script's own lines
        // down by one.
        ScriptFilter f(QStringLiteral("// @timeout = %1\n").arg(limit) + script, QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(c));
        QCOMPARE(f.GetErrorMsg(), error);
        QVERIFY(c.outData.isEmpty());
    }

    // The longest text allowed comes back whole (no time limit: the result
    // proves the point, whatever the load).
    void textAtTheBoundIsKept()
    {
        ScriptFilter f(QStringLiteral("// @timeout = -1\n"
                                      "function exec(s) { var x = 'x'; for (var i = 0; i < 23; i++) x += x; return x; }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        // 8 * 1024 * 1024 is 8,388,608, the 23 doublings of the script: the bound itself is still
        // allowed.
        QCOMPARE(c.outData.size(), 8 * 1024 * 1024);
        // Counting the characters shows that the text was copied whole, not just that its size was
        // kept.
        QCOMPARE(c.outData.count(QLatin1Char('x')), c.outData.size());
    }

    // One call of a built-in function cannot be stopped by the time limit
    // once it has started: calls that would make or walk more than a run can
    // afford are refused before they start, as an error the script can catch.
    // Before that bound, each of these ran for 7 to 42 seconds under a limit
    // of one second.
    void hugeCallsAreRefused_data()
    {
        // The code is the body of exec alone; the test adds the header and the function round it.
        // There are two bounds: 8,388,608 characters for a text and 1,048,576 elements or matches
        // for a walk.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        // %1 is the number of doublings: 20 give 1,048,576 characters, 22 give 4,194,304, 23 give
        // 8,388,608 and 24 give 16,777,216.
        const QString doubled = QStringLiteral("var x = 'x'; for (var i = 0; i < %1; i++) x += x; ");
        // %1 is the name of the function that refuses. The line is 3 throughout, because the
        // timeout header and the opening of exec take the first two.
        const QString tooLong = QStringLiteral("RangeError: %1 would make a text longer than 8388608 characters; Line: 3");
        const QString tooMany = QStringLiteral("RangeError: %1 would go through more than 1048576 elements; Line: 3");
        QTest::newRow("join of a huge array") << "return new Array(100000001).join('x');"
                                              << tooMany.arg("Array.prototype.join");
        // The array is small, so the text bound must catch it: 999 separators of 9,999 dashes are
        // 9,989,001 characters.
        QTest::newRow("join with a long separator") << "return new Array(1000).join(new Array(10000).join('-'));"
                                                    << tooLong.arg("Array.prototype.join");
        // One x would fit, but three are 12,582,912 characters before the commas are counted.
        QTest::newRow("join of long texts") << doubled.arg(22) + "return [x, x, x].join();"
                                            << tooLong.arg("Array.prototype.join");
        // Setting the length stores no elements. The bound goes by length, because the call would
        // walk over the gaps too.
        QTest::newRow("array as text") << "var a = []; a.length = 100000000; return a.toString();"
                                       << tooMany.arg("Array.prototype.toString");
        // The engine knows no line for the conversion it makes itself.
        QTest::newRow("array converted to text")
            << "var a = []; a.length = 100000000; return a + '';"
            << "RangeError: Array.prototype.toString would go through more than 1048576 elements";
        // A case mapping is counted by the length of the text it is called on, here 134,217,728
        // characters, as are the three rows that follow.
        QTest::newRow("toUpperCase") << doubled.arg(27) + "return x.toUpperCase();"
                                     << tooLong.arg("String.prototype.toUpperCase");
        QTest::newRow("toLowerCase") << doubled.arg(27) + "return x.toLowerCase();"
                                     << tooLong.arg("String.prototype.toLowerCase");
        QTest::newRow("toLocaleUpperCase") << doubled.arg(27) + "return x.toLocaleUpperCase();"
                                           << tooLong.arg("String.prototype.toLocaleUpperCase");
        QTest::newRow("toLocaleLowerCase") << doubled.arg(27) + "return x.toLocaleLowerCase();"
                                           << tooLong.arg("String.prototype.toLocaleLowerCase");
        // The text itself is allowed to exist; what is refused is the array of 16,777,216
        // one-letter pieces.
        QTest::newRow("split into characters") << doubled.arg(24) + "return x.split('').length;"
                                               << tooMany.arg("String.prototype.split");
        QTest::newRow("JSON.stringify of a text") << doubled.arg(26) + "return JSON.stringify(x);"
                                                  << tooLong.arg("JSON.stringify");
        // The same text is reached three times through the members, 12,582,912 characters
        // together, though one alone would pass.
        QTest::newRow("JSON.stringify of an object") << doubled.arg(22) + "return JSON.stringify({ a: x, b: [x, x] });"
                                                     << tooLong.arg("JSON.stringify");
        QTest::newRow("reverse") << "var a = []; a.length = 100000000; return a.reverse().length;"
                                 << tooMany.arg("Array.prototype.reverse");
        QTest::newRow("indexOf") << "var a = []; a.length = 100000000; return a.indexOf(1);"
                                 << tooMany.arg("Array.prototype.indexOf");
        QTest::newRow("slice") << "var a = []; a.length = 100000000; return a.slice(0).length;"
                               << tooMany.arg("Array.prototype.slice");
        QTest::newRow("splice") << "var a = []; a.length = 100000000; return a.splice(0, 0, 1).length;"
                                << tooMany.arg("Array.prototype.splice");
        QTest::newRow("forEach") << "var a = []; a.length = 100000000; a.forEach(function () {}); return 1;"
                                 << tooMany.arg("Array.prototype.forEach");
        // The array is walked once as "this" and once as the argument, 30,000,000 elements each
        // time.
        QTest::newRow("concat") << "var a = []; a.length = 30000000; return a.concat(a).length;"
                                << tooMany.arg("Array.prototype.concat");
        // Each match of a global expression counts as one element, and here all 16,777,216 letters
        // match.
        QTest::newRow("replace with a global expression") << doubled.arg(24) + "return x.replace(/x/g, 'y').length;"
                                                          << tooMany.arg("String.prototype.replace");
        QTest::newRow("replace calling a function") << doubled.arg(24)
                + "return x.replace(/x/g, function () { return 'y'; }).length;"
                                                    << tooMany.arg("String.prototype.replace");
        QTest::newRow("match") << doubled.arg(24) + "return x.match(/x/g).length;"
                               << tooMany.arg("String.prototype.match");
        // One match can make a long text too: what "$" patterns and a
        // replacement function give counts, not only the number of matches.
        const QString replaceTooLong = tooLong.arg("String.prototype.replace");
        // A single match, so the element bound says nothing: 64 times "$&" for a match of
        // 1,048,576 characters would give 67,108,864.
        QTest::newRow("replace repeating the match") << doubled.arg(20)
                + "return x.replace(/x+/, new Array(65).join('$&')).length;" << replaceTooLong;
        // The text is exactly at the bound. One "x" goes and 1,024 "y" come, which makes 8,389,631
        // characters.
        QTest::newRow("replace past the bound by a longer text") << doubled.arg(23)
                + "return x.replace('x', new Array(1025).join('y')).length;" << replaceTooLong;
        // Nine times the group of 1,048,576 characters gives 9,437,184.
        QTest::newRow("replace repeating a group") << doubled.arg(20)
                + "return x.replace(/(x+)/, new Array(10).join('$1')).length;" << replaceTooLong;
        // With one group in the expression, "$10" means "$1" and then the digit 0. The eight
        // groups alone would be exactly at the bound; the eight zeros take the text past it, to
        // 8,388,616.
        QTest::newRow("replace repeating a group and a digit") << doubled.arg(20)
                + "return x.replace(/(x+)/, new Array(9).join('$10')).length;" << replaceTooLong;
        // Only the first letter matches, so each "$'" stands for the 1,048,575 letters after it.
        // Nine of them and the untouched rest make 10,485,750.
        QTest::newRow("replace repeating the text after the match") << doubled.arg(20)
                + "return x.replace(/x/, new Array(10).join(\"$'\")).length;" << replaceTooLong;
        // The mirror case: the last letter matches, and "$`" stands for the 1,048,575 letters
        // before it.
        QTest::newRow("replace repeating the text before the match") << doubled.arg(20)
                + "return x.replace(/x$/, new Array(10).join('$`')).length;" << replaceTooLong;
        // The number of matches, 1,048,576, is just allowed; nine characters for each give
        // 9,437,184, so the text bound has to refuse it.
        QTest::newRow("global replace by a longer text") << doubled.arg(20)
                + "return x.replace(/x/g, 'yyyyyyyyy').length;" << replaceTooLong;
        // The expression matches the empty text at positions 0, 1 and 2 of "ab". Three times
        // 4,194,304 characters are too many, although nothing in the short text is consumed.
        QTest::newRow("global replace of empty matches")
            << "var y = 'y'; for (var i = 0; i < 22; i++) y += y; return 'ab'.replace(/x*/g, y).length;"
            << replaceTooLong;
        // What a replacement function returns is known only once it has run, so its results are
        // counted as they come: here one of 9,437,184 characters.
        QTest::newRow("replacement function giving a long text") << doubled.arg(20)
                + "return x.replace(/x+/, function (m) { return m + m + m + m + m + m + m + m + m; }).length;"
                                                                 << replaceTooLong;
        // 1,024 matches of 1,024 characters, each giving 9,216: no single result is long, but
        // their sum is 9,437,184.
        QTest::newRow("global replacement function giving long texts") << doubled.arg(20)
                + "return x.replace(/x{1024}/g, function (m) { return m + m + m + m + m + m + m + m + m; }).length;"
                                                                       << replaceTooLong;
        // Already too long before any character is escaped: the 16,777,216 letters pass as they
        // are.
        QTest::newRow("escape") << doubled.arg(24) + "return escape(x).length;" << tooLong.arg("escape");
        QTest::newRow("encodeURIComponent") << doubled.arg(24) + "return encodeURIComponent(x).length;"
                                            << tooLong.arg("encodeURIComponent");
        // Every element of a join counts, however many come first; so do
        // the texts inside nested arrays, which the join writes too.
        QTest::newRow("join of long texts after many empty ones")
            << doubled.arg(22) + "var a = []; for (var i = 0; i < 4096; i++) a.push(''); "
                                 "for (var i = 0; i < 96; i++) a.push(x); return a.join('').length;"
            << tooLong.arg("Array.prototype.join");
        // The array has 96 short elements; the long text lies two arrays deeper and is written
        // once for each of them.
        QTest::newRow("join of nested arrays")
            << doubled.arg(22) + "var a = []; for (var i = 0; i < 96; i++) a.push([[x]]); return a.join('').length;"
            << tooLong.arg("Array.prototype.join");
        // String() leaves the conversion to the engine, so the message names toString and has no
        // line, as in the row "array converted to text".
        QTest::newRow("nested arrays as text")
            << doubled.arg(22) + "var a = []; for (var i = 0; i < 96; i++) a.push(['', [x]]); return String(a).length;"
            << "RangeError: Array.prototype.toString would make a text longer than 8388608 characters";
        // The same array of 1,000 gaps is reached 2,000 times. Neither array is long, but the join
        // would walk through 2,000,000 elements.
        QTest::newRow("join of many nested arrays")
            << "var a = []; a.length = 1000; var b = []; for (var i = 0; i < 2000; i++) b.push(a); "
               "return b.join().length;"
            << tooMany.arg("Array.prototype.join");
        // A list of keys as second argument is a way of its own through the object: 48 members of
        // 4,194,304 characters each.
        QTest::newRow("JSON.stringify with a key list")
            << doubled.arg(22) + "var a = []; for (var i = 0; i < 48; i++) a.push({ k: x }); "
                                 "return JSON.stringify(a, ['k']).length;"
            << tooLong.arg("JSON.stringify");
        // JSON writes a String object as its text, so the length inside the object must count.
        QTest::newRow("JSON.stringify of text objects")
            << doubled.arg(22) + "var a = []; for (var i = 0; i < 48; i++) a.push(new String(x)); "
                                 "return JSON.stringify(a).length;"
            << tooLong.arg("JSON.stringify");
        // The array the method is called on has one element: the arguments have to be measured as
        // well.
        QTest::newRow("concat of a long array") << "var a = []; a.length = 100000000; return [1].concat(a).length;"
                                                << tooMany.arg("Array.prototype.concat");
        // Array methods accept any object with a length. This one has no elements at all, yet its
        // length alone decides.
        QTest::newRow("sort called on an object") << "return Array.prototype.sort.call({ length: 100000000 }).length;"
                                                  << tooMany.arg("Array.prototype.sort");
        QTest::newRow("unshift called on an object")
            << "return Array.prototype.unshift.call({ length: 100000000 }, 1);"
            << tooMany.arg("Array.prototype.unshift");
    }
    void hugeCallsAreRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, error);
        // A call that ran to its end would give its result; the refusal's
        // own text tells that it never started. No time limit: preparing a
        // row takes a good second on a loaded machine, and a limit would
        // then end it before the call. A call left running for ever is the
        // watchdog's to report.
        m_watchdog.reset(new ZelTest::Watchdog("the refusal of the huge call"));
        // The code stands on the third line, after the header and the opening of exec; the
        // expected messages depend on that.
        ScriptFilter f(QStringLiteral("// @timeout = -1\nfunction exec(s) {\n") + code + QStringLiteral("\n}"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(c));
        QCOMPARE(f.GetErrorMsg(), error);
        QVERIFY(c.outData.isEmpty());
    }

    // What a script may do to the built-ins before a huge call: the bound
    // stays, or the function is gone. Each row tries one way round it.
    void boundsCannotBeTakenAway_data()
    {
        // Each row first changes a built-in or something a check might lean on, then makes the
        // huge call. The expected message shows whether the bound still answered.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        const QString huge = QStringLiteral("new Array(100000001).join('x')");
        const QString tooMany =
            QStringLiteral("RangeError: Array.prototype.join would go through more than 1048576 elements; Line: 3");
        const QString doubled = QStringLiteral("var x = 'x'; for (var i = 0; i < 24; i++) x += x; ");
        // Outside strict mode a delete that cannot be done gives false and goes on, so the later
        // call still meets the bounded function.
        QTest::newRow("delete") << "delete Array.prototype.join; return " + huge + ".length;" << tooMany;
        // The reference is saved before the delete. Were it the engine's own function, the call
        // would run; the message shows that it is the bounded one.
        QTest::newRow("delete, then the engine's own through a saved reference")
            << "var j = Array.prototype.join; delete Array.prototype.join; return j.call(new Array(100000001), "
               "'x').length;"
            << tooMany;
        // An assignment to a fixed property is ignored without an exception outside strict mode.
        QTest::newRow("assign") << "Array.prototype.join = null; return " + huge + ".length;" << tooMany;
        // Unlike an assignment, defineProperty throws for a fixed property. The catch lets the
        // script go on to the call that matters.
        QTest::newRow("redefine") << "try { Object.defineProperty(Array.prototype, 'join', { value: null }); } catch "
                                     "(e) {} return " + huge + ".length;"
                                  << tooMany;
        QTest::newRow("redefine as a getter")
            << "try { Object.defineProperty(Array.prototype, 'join', { get: function () { return null; } }); } "
               "catch (e) {} return " + huge + ".length;"
            << tooMany;
        QTest::newRow("delete on String.prototype")
            << doubled + "delete String.prototype.toUpperCase; x = x + x + x; return x.toUpperCase().length;"
            << "RangeError: String.prototype.toUpperCase would make a text longer than 8388608 characters; Line: 3";
        QTest::newRow("delete JSON.stringify")
            << doubled + "delete JSON.stringify; return JSON.stringify([x, x]).length;"
            << "RangeError: JSON.stringify would make a text longer than 8388608 characters; Line: 3";
        // The array no longer inherits from Array.prototype and gets its join from a plain object,
        // but the function put there carries the bound with it.
        QTest::newRow("another prototype for the array")
            << "var a = new Array(100000001); a.__proto__ = { join: Array.prototype.join }; return a.join('x').length;"
            << tooMany;
        // Tries to uncover something further up the chain: the prototype above Array.prototype is
        // exchanged before the delete.
        QTest::newRow("another prototype for Array.prototype")
            << "Array.prototype.__proto__ = {}; delete Array.prototype.join; return " + huge + ".length;" << tooMany;
        // If the bounded functions reached the engine's through the script's call or apply, these
        // replacements would answer with "call" or "apply" and no error would come.
        QTest::newRow("call and apply replaced")
            << "Function.prototype.call = function () { return 'call'; }; Function.prototype.apply = function () { "
               "return 'apply'; }; return " + huge + ".length;"
            << tooMany;
        // The same idea one step deeper: apply is itself a function, so a "call" set on it would
        // be found before the inherited one.
        QTest::newRow("apply's own call replaced")
            << "var a = Function.prototype.apply; a.call = null; delete a.call; return " + huge + ".length;"
            << tooMany;
        // The wrappers use only what they took from the fresh engine.
        const QString mega = QStringLiteral("var x = 'x'; for (var i = 0; i < 20; i++) x += x; ");
        // 64 copies of a match of 1,048,576 characters, the same call as in
        // hugeCallsAreRefused_data; the next rows each replace one thing a count of it could use.
        const QString manyDollars = QStringLiteral("return x.replace(/x+/, new Array(65).join('$&')).length;");
        const QString replaceTooLong =
            QStringLiteral("RangeError: String.prototype.replace would make a text longer than 8388608 characters; Line: 3");
        // The text has 2,097,152 characters, twice the bound on elements. The replaced Math.min
        // gives back its first argument, whatever the second is, so a count made with it could
        // come out wrong.
        QTest::newRow("Math.min replaced")
            << "var x = 'x'; for (var i = 0; i < 21; i++) x += x; Math.min = function (a) { return a; }; "
               "return x.split('', 4294967295).length;"
            << "RangeError: String.prototype.split would go through more than 1048576 elements; Line: 3";
        // An exec that finds nothing would make a check believe that there is no match and so no
        // text to count.
        QTest::newRow("exec replaced") << mega + "RegExp.prototype.exec = function () { return null; }; " + manyDollars
                                       << replaceTooLong;
        // Expressions built through the global name would then look for "y", which the text does
        // not hold.
        QTest::newRow("RegExp replaced") << mega + "RegExp = function () { return /y/; }; " + manyDollars
                                         << replaceTooLong;
        // A search for the "$" patterns through this charAt would see nothing but "z" and take the
        // replacement for a plain short text.
        QTest::newRow("charAt replaced") << mega + "String.prototype.charAt = function () { return 'z'; }; " + manyDollars
                                         << replaceTooLong;
        // Eight times 1,048,576 characters are exactly the bound, and the replacement adds 1,023.
        // An indexOf that answers -1 would hide the one match.
        QTest::newRow("indexOf replaced")
            << mega + "String.prototype.indexOf = function () { return -1; }; x = x + x + x + x + x + x + x + x; "
                      "return x.replace('x', new Array(1025).join('y')).length;"
            << replaceTooLong;
        // Through this String each result of the replacement function would turn into an empty
        // text and count as nothing.
        QTest::newRow("String replaced")
            << mega + "String = function () { return ''; }; "
                      "return x.replace(/x+/, function (m) { return m + m + m + m + m + m + m + m + m; }).length;"
            << replaceTooLong;
        // If the flag were read as false, the replacement would count once, for nine characters,
        // while the engine would make it 1,048,576 times.
        QTest::newRow("global flag read through the prototype")
            << mega + "try { Object.defineProperty(RegExp.prototype, 'global', { get: function () { return false; } "
                      "}); } catch (e) {} return x.replace(/x/g, 'yyyyyyyyy').length;"
            << replaceTooLong;
        // Here the delete does take effect. What must not happen is that the engine's unbounded
        // function comes to light: the name is simply gone.
        QTest::newRow("escape deleted")
            << doubled + "delete escape; return escape(x).length;" << "ReferenceError: Can't find variable: escape; Line: 3";
        // The reference saved before the assignment still leads to the bounded function.
        QTest::newRow("escape assigned")
            << doubled + "var e = escape; escape = null; return e(x).length;"
            << "RangeError: escape would make a text longer than 8388608 characters; Line: 3";
    }
    void boundsCannotBeTakenAway()
    {
        QFETCH(QString, code);
        QFETCH(QString, error);
        // As for hugeCallsAreRefused: the refusal's text proves the point,
        // so no time limit races the machine's load.
        m_watchdog.reset(new ZelTest::Watchdog("the refusal of the huge call"));
        ScriptFilter f(QStringLiteral("// @timeout = -1\nfunction exec(s) {\n") + code + QStringLiteral("\n}"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(c));
        QCOMPARE(f.GetErrorMsg(), error);
    }

    // The bounds take nothing from ordinary scripts that touch the
    // built-ins: an assignment to one is ignored as to any fixed property.
    void builtInsStayUsable()
    {
        // The first line is the usual way to supply a missing method, and it must neither fail nor
        // change anything. The second adds a method of a new name, which stays possible.
        ScriptFilter f(QStringLiteral("function exec(s) {\n"
                                      "Array.prototype.indexOf = Array.prototype.indexOf || function () {};\n"
                                      "Array.prototype.myOwn = function () { return this.join('+'); };\n"
                                      "return [1, [2, 3]].myOwn() + ' ' + [1, 2].indexOf(2) + ' ' + "
                                      "JSON.stringify({ b: [{ a: 1, b: 2 }], a: 3 }, ['a', 'b']); }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        // The own method joins with "+" and leaves the inner array to its commas, 2 stands at
        // index 1, and the key list sets the order a, b in the outer and in the inner object.
        QCOMPARE(c.outData, QStringLiteral("1+2,3 1 {\"a\":3,\"b\":[{\"a\":1,\"b\":2}]}"));
    }

    // The refusal is an ordinary exception: the script can catch it and go on.
    void refusalCanBeCaught()
    {
        // The object caught is a true RangeError of the script's engine. Its message has neither
        // the name in front nor the line behind: these come with the report of an uncaught
        // exception.
        ScriptFilter f(QStringLiteral("function exec(s) { try { new Array(100000001).join('x'); } catch (e) { "
                                      "return (e instanceof RangeError) + ' ' + e.message; } }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        QCOMPARE(c.outData,
                 QStringLiteral("true Array.prototype.join would go through more than 1048576 elements"));
    }

    // Calls up to the bound keep their results, their "this" and their
    // exceptions.
    void callsUnderTheBound_data()
    {
        // These rows guard against checks that are too strict or that change what a script can
        // see. Many sit exactly on a bound, where one more character or element would be refused.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("output");
        // 23 doublings give 8,388,608 characters, the longest text allowed.
        const QString doubled = QStringLiteral("var x = 'x'; for (var i = 0; i < 23; i++) x += x; ");
        // null and undefined become empty pieces, and the inner array uses its own comma, not the
        // separator given.
        QTest::newRow("join") << "return [1, 'a', null, undefined, [2, 3]].join('-');" << "1-a---2,3";
        QTest::newRow("join default separator") << "return [1, 2].join();" << "1,2";
        QTest::newRow("join of an object") << "return Array.prototype.join.call({ length: 2, 0: 'a', 1: 'b' }, '+');"
                                           << "a+b";
        // The bound refuses more than 1,048,576 elements, so an array of just that length passes.
        QTest::newRow("join of the largest array") << "return new Array(1048576).join('').length;" << "0";
        QTest::newRow("join up to the bound") << doubled + "return [x].join('').length;" << "8388608";
        QTest::newRow("toString") << "return String([1, [2, 'b']]);" << "1,2,b";
        QTest::newRow("toUpperCase") << "return 'abc'.toUpperCase() + 'ÄB'.toLowerCase();" << "ABCäb";
        // "this" may be a number: it is made a text first, and digits have no upper case.
        QTest::newRow("toUpperCase of a number") << "return String.prototype.toUpperCase.call(12);" << "12";
        // The letter at index 5 shows that the text was mapped and not just handed back.
        QTest::newRow("toUpperCase up to the bound") << doubled + "var u = x.toUpperCase(); return u.length + u.charAt(5);"
                                                     << "8388608X";
        QTest::newRow("split") << "return 'a,b,,c'.split(',').length + ' ' + 'a1b2c'.split(/\\d/).join('|');"
                               << "4 a|b|c";
        QTest::newRow("split with a limit") << "return 'a,b,c'.split(',', 2).join('|');" << "a|b";
        // What a group captures stands between the pieces and so adds to their number.
        QTest::newRow("split with captures") << "return 'a1b'.split(/(\\d)/).join('|');" << "a|1|b";
        QTest::newRow("split without separator") << "return 'abc'.split().length;" << "1";
        // 1,048,575 dashes separate 1,048,576 empty pieces, the most that are allowed.
        QTest::newRow("split into the most pieces") << "var t = new Array(1048576).join('-'); return "
                                                       "t.split('-').length;"
                                                    << "1048576";
        // Pieces are bounded, not the text that is searched: 16,777,216 characters without a "y"
        // make one piece.
        QTest::newRow("split of a long text") << doubled + "return (x + x).split('y').length;" << "1";
        // Traced in order: "$$" gives a dollar and "$&" the dash; "$1" is the group; the empty
        // matches in "abc" lie at 0, 1, 2 and 3; a plain text replaces its first hit; the function
        // gets the match and its index, so the 1 at index 1 gives <11> and the 2 at index 3 gives
        // <23>.
        QTest::newRow("replace") << "return 'a-b-c'.replace(/-/g, '$$$&') + 'a-b'.replace(/(-)/g, '[$1]') + "
                                    "'abc'.replace(/x*/g, '-') + 'ab'.replace('b', 'c') + "
                                    "'a1b2'.replace(/\\d/g, function (m, i) { return '<' + m + i + '>'; });"
                                 << "a$-b$-c" "a[-]b" "-a-b-c-" "ac" "a<11>b<23>";
        // Counting the matches beforehand must leave no trace on the script's expression: its
        // lastIndex is still 5 after the call.
        QTest::newRow("replace keeps lastIndex") << "var r = /b/g; r.lastIndex = 5; return 'abab'.replace(r, 'c') + "
                                                    "r.lastIndex;"
                                                 << "acac5";
        QTest::newRow("replace up to the bound") << "var t = new Array(1048576).join('-'); "
                                                    "return t.replace(/-/g, '+').length;"
                                                 << "1048575";
        // Eight times 1,048,576 characters are exactly the bound; the refused case in
        // hugeCallsAreRefused_data has 64 copies.
        QTest::newRow("replace up to the bound repeating the match")
            << "var y = 'x'; for (var i = 0; i < 20; i++) y += y; return y.replace(/x+/, '$&$&$&$&$&$&$&$&').length;"
            << "8388608";
        QTest::newRow("global replace up to the bound")
            << "var y = 'x'; for (var i = 0; i < 20; i++) y += y; return y.replace(/x/g, 'yyyyyyyy').length;"
            << "8388608";
        // Without its first letter y has 2,097,151 characters. Four empty matches and the three
        // letters of "abc" give 4 * 2,097,151 + 3 = 8,388,607.
        QTest::newRow("global replace of empty matches up to the bound")
            << "var y = 'y'; for (var i = 0; i < 21; i++) y += y; y = y.substring(1); "
               "return 'abc'.replace(/x*/g, y).length;"
            << "8388607";
        QTest::newRow("replacement function up to the bound")
            << "var y = 'x'; for (var i = 0; i < 20; i++) y += y; "
               "return y.replace(/x+/, function (m) { return m + m + m + m + m + m + m + m; }).length;"
            << "8388608";
        // The match is "b" between "a" and "c". "$01" is the first group, "$10" is that group and
        // a 0, and "$2", "$x" and the last "$" stay as written because they mean nothing here.
        QTest::newRow("replace patterns") << "return 'abc'.replace(/(b)/, \"[$$|$&|$`|$'|$1|$01|$10|$2|$x|$]\");"
                                          << "a[$|b|a|c|b|b|b0|$2|$x|$]c";
        // The arguments are the match, the group, the index and the whole text: 1, 1, 1, a1b2 for
        // the first hit and 2, 2, 3, a1b2 for the second.
        QTest::newRow("replacement function's arguments")
            << "return 'a1b2'.replace(/(\\d)/g, function (m, g, i, s) { return '<' + m + g + i + s + '>'; });"
            << "a<111a1b2>b<223a1b2>";
        // The text has 2,097,152 characters, and one "b" becomes seven, which makes 2,097,158. An
        // expression without the global flag keeps the lastIndex of 2 the script gave it.
        QTest::newRow("replace leaves the expression's lastIndex")
            << "var r = /b/; r.lastIndex = 2; var y = 'ab'; for (var i = 0; i < 20; i++) y += y; "
               "return y.replace(r, '$&$&$&$&$&$&$&').length + ' ' + r.lastIndex;"
            << "2097158 2";
        // Each text is made once: a toString that answers differently the
        // second time is never asked twice.
        QTest::newRow("case mapping makes its text once")
            << "var n = 0, o = { toString: function () { return n++ ? 'long' : 'a'; } }; "
               "return String.prototype.toUpperCase.call(o) + n;"
            << "A1";
        // The object holds "a" but calls itself "b". All three functions must go by its toString,
        // which gives B, b and c.
        QTest::newRow("case mapping of a text object with its own toString")
            << "var s = new String('a'); s.toString = function () { return 'b'; }; "
               "return s.toUpperCase() + escape(s) + s.replace(/b/g, 'c');"
            << "Bbc";
        // A separator converted once for the check and again for the join would be measured as "-"
        // and written as "--". The 1 at the end is the number of conversions.
        QTest::newRow("join makes its separator once")
            << "var n = 0, s = { toString: function () { return n++ ? '--' : '-'; } }; return [1, 2, 3].join(s) + n;"
            << "1-2-31";
        QTest::newRow("escape makes its text once")
            << "var n = 0, o = { toString: function () { return n++ ? 'long' : 'a'; } }; return escape(o) + n;"
            << "a1";
        QTest::newRow("replace makes its text once")
            << "var n = 0, o = { toString: function () { return n++ ? 'long' : 'a'; } }; "
               "return String.prototype.replace.call(o, /a/g, 'b') + n;"
            << "b1";
        // The match is turned into the text "a", and n shows that the object was asked once.
        QTest::newRow("match makes its text once")
            << "var n = 0, o = { toString: function () { return n++ ? 'long' : 'a'; } }; "
               "return String.prototype.match.call(o, /a/g) + n;"
            << "a1";
        // A wrapper asks nothing of the script's globals when it runs.
        QTest::newRow("split without Math.min")
            << "var x = 'x'; for (var i = 0; i < 21; i++) x += x; var used = 0; "
               "Math.min = function (a) { used++; return a; }; "
               "try { x.split('', 4294967295); } catch (e) { return used + ' ' + e.message; }"
            << "0 String.prototype.split would go through more than 1048576 elements";
        // The wrappers' own stores are no business of Object.prototype.
        QTest::newRow("join after Object.prototype.get")
            << "Object.prototype.get = function () { return 1; }; Object.prototype.set = function () {}; "
               "return [1, [2, 'a']].join('-') + ' ' + JSON.stringify({ a: [1, { a: 2, b: 3 }] }, ['a']);"
            << "1-2,a {\"a\":[1,{\"a\":2}]}";
        // An object is sorted as an array is, in n log n steps.
        QTest::newRow("sort of an object as of an array")
            << "var a = ['b', , undefined, 'a', , 'c', 10, 9]; var o = { length: 8 }; for (var k in a) o[k] = a[k]; "
               "a.sort(); Array.prototype.sort.call(o); var r = []; for (var i = 0; i < 8; i++) "
               "r[i] = (i in a) + ':' + a[i] + '/' + (i in o) + ':' + o[i]; return r.join(' ');"
            << "true:10/true:10 true:9/true:9 true:a/true:a true:b/true:b true:c/true:c "
               "true:undefined/true:undefined false:undefined/false:undefined false:undefined/false:undefined";
        // The order is by number, so 10 follows 2. The member 3 lies beyond the length and must
        // not be moved, and the call returns the very object it was given.
        QTest::newRow("sort of an object with a comparator")
            << "var o = { length: 3, 0: 2, 1: 10, 2: 1, 3: 0 }; "
               "return (Array.prototype.sort.call(o, function (a, b) { return a - b; }) === o) + ' ' + "
               "[o[0], o[1], o[2], o[3], o.length].join();"
            << "true 1,2,10,0,3";
        // 7919 and 30,000 have no common factor, so the start values are the numbers 0 to 29,999,
        // each once, well mixed. Sorted, each one stands at its own index.
        QTest::newRow("sort of a large object")
            << "var o = { length: 30000 }; for (var i = 0; i < 30000; i++) o[i] = (i * 7919) % 30000; "
               "Array.prototype.sort.call(o, function (a, b) { return a - b; }); "
               "return o[0] + ' ' + o[1] + ' ' + o[29999] + ' ' + o.length;"
            << "0 1 29999 30000";
        // With the global flag the result holds the matches, without it the match and its groups.
        // Without a hit it is null, and so it is here when no expression is given.
        QTest::newRow("match") << "return 'a1b2'.match(/\\d/g).join() + ' ' + 'a1b2'.match(/(\\d)/)[1] + ' ' + "
                                  "'ab'.match(/x/g) + ' ' + 'ab'.match();"
                               << "1,2 1 null null";
        QTest::newRow("escapes") << "return [escape('\u00e4 b'), unescape('%E4%20b'), encodeURIComponent('\u00e4 b'), "
                                    "decodeURIComponent('%C3%A4'), encodeURI('a b/'), decodeURI('a%20b')].join('|');"
                                 << QString::fromUtf8("%E4%20b|ä b|%C3%A4%20b|ä|a%20b/|a b");
        QTest::newRow("JSON.stringify") << "return JSON.stringify({ a: [1, 'x', null], b: { c: true } });"
                                        << "{\"a\":[1,\"x\",null],\"b\":{\"c\":true}}";
        // A replacement function that gives undefined drops the member, and a space of 1 indents
        // by one blank.
        QTest::newRow("JSON.stringify with replacer and space")
            << "return JSON.stringify({ a: 1, b: 2 }, function (k, v) { return k == 'b' ? undefined : v; }, 1);"
            << "{\n \"a\": 1\n}";
        // The keys come out in the order of the list, not in that of the object.
        QTest::newRow("JSON.stringify with a key list") << "return JSON.stringify({ a: 1, b: 2, c: 3 }, ['c', 'a']);"
                                                        << "{\"c\":3,\"a\":1}";
        // The list applies at every depth and does without the second "a" and the empty object;
        // the number 1 and the String object count as keys. The key 1 is found just on the
        // prototype of p, so it is not written. The member b is left out with all it holds.
        QTest::newRow("JSON.stringify with a key list, nested")
            << "var o = { a: 1, b: { a: 2, c: 3 }, c: [1, { a: 4, b: 5 }, null], d: 6 }; var p = Object.create({ 1: "
               "'inherited' }); p.a = 7; return JSON.stringify([o, p], ['a', 'c', 'a', 1, new String('d'), {}]) + "
               "JSON.stringify({ a: [1, { a: 2 }] }, ['a'], 1);"
            << "[{\"a\":1,\"c\":[1,{\"a\":4},null],\"d\":6},{\"a\":7}]{\n \"a\": [\n  1,\n  {\n   "
               "\"a\": 2\n  }\n ]\n}";
        // The same object twice side by side is no cycle and is written twice. toJSON gets the key
        // it stands under, here "a".
        QTest::newRow("JSON.stringify with a key list, toJSON and shared objects")
            << "var s = { a: 1 }; var d = { a: { toJSON: function (k) { return 'json ' + k; } } }; "
               "return JSON.stringify({ a: [s, s, d] }, ['a']);"
            << "{\"a\":[{\"a\":1},{\"a\":1},{\"a\":\"json a\"}]}";
        // An object that does hold itself must end in a TypeError as in the engine, not in an
        // endless walk.
        QTest::newRow("JSON.stringify with a key list of a cyclic object")
            << "var c = { a: [] }; c.a.push(c); try { JSON.stringify(c, ['a']); } catch (e) { return e instanceof "
               "TypeError; }"
            << "true";
        // An array met again inside its own join gives an empty text. So the inner array is "2,",
        // and the outer one ends with its separator and nothing after it.
        QTest::newRow("join of an array holding itself") << "var a = [1, [2]]; a.push(a); a[1].push(a); "
                                                            "return a.join('-') + ' ' + String(a);"
                                                         << "1-2,- 1,2,,";
        QTest::newRow("JSON.stringify with toJSON")
            << "return JSON.stringify({ d: { toJSON: function (k) { return 'key ' + k; } } });"
            << "{\"d\":\"key d\"}";
        QTest::newRow("JSON.stringify of undefined") << "return typeof JSON.stringify(undefined);" << "undefined";
        // 22 doublings give 4,194,304 characters, and the two quotes round the text are part of
        // the result.
        QTest::newRow("JSON.stringify up to the bound") << "var y = 'x'; for (var i = 0; i < 22; i++) y += y; "
                                                           "return JSON.stringify(y).length;"
                                                        << "4194306";
        // An exception passes through the bounded function as the object that was thrown, not as a
        // text or as another error.
        QTest::newRow("exception of a callback") << "try { [1].map(function () { throw new TypeError('t'); }); } "
                                                    "catch (e) { return e instanceof TypeError; }"
                                                 << "true";
        // The second argument still becomes "this" in the callback: 1 and 2 times 3.
        QTest::newRow("thisArg of a callback") << "return [1, 2].map(function (v) { return v * this.k; }, { k: 3 }).join();"
                                               << "3,6";
        // Step by step: reversed a is 2, 1, 3, so b is 1, 3; sorted and spliced a is 1, x, 3;
        // concat then adds b and the 9.
        QTest::newRow("reverse, sort, slice, splice, concat")
            << "var a = [3, 1, 2]; a.reverse(); var b = a.slice(1); a.sort(); a.splice(1, 1, 'x'); return "
               "a.concat(b, [9]).join();"
            << "1,x,3,1,3,9";
        QTest::newRow("indexOf and lastIndexOf") << "return [1, 2, 1].indexOf(1) + ' ' + [1, 2, 1].lastIndexOf(1);"
                                                 << "0 2";
        QTest::newRow("shift and unshift") << "var a = [1, 2]; a.unshift(0); return a.shift() + ' ' + a.join();"
                                           << "0 1,2";
        // The start value '' of reduceRight turns the sum into a text built from the right, 321,
        // while reduce without one adds up to 6.
        QTest::newRow("filter, every, some, reduce")
            << "var a = [1, 2, 3]; return a.filter(function (v) { return v > 1; }).join() + ' ' + "
               "a.every(function (v) { return v > 0; }) + ' ' + a.some(function (v) { return v > 2; }) + ' ' + "
               "a.reduce(function (s, v) { return s + v; }) + ' ' + a.reduceRight(function (s, v) { return s + v; }, "
               "'');"
            << "2,3 true true 6 321";
        // Functions set on a prototype by plain assignment would turn up in every for-in loop over
        // an array or a text, and break scripts that use one.
        QTest::newRow("not enumerated") << "var n = []; for (var k in []) n.push(k); for (var k in '') n.push(k); "
                                           "for (var k in JSON) n.push(k); return n.length;"
                                        << "0";
        // The length of a function is the number of arguments it declares; a script can read it,
        // so the bounded functions keep that of the engine's.
        QTest::newRow("function lengths") << "return [].join.length + ' ' + ''.split.length + ' ' + "
                                             "JSON.stringify.length + ' ' + [].map.length + ' ' + ''.replace.length + "
                                             "' ' + escape.length;"
                                          << "1 2 1 1 2 1";
    }
    void callsUnderTheBound()
    {
        QFETCH(QString, code);
        // The result proves the point: no time limit, which some of these
        // rows (a million pieces, a sort of thirty thousand) could reach on
        // a loaded machine.
        ScriptFilter f(QStringLiteral("// @timeout = -1\nfunction exec(s) {\n") + code + QStringLiteral("\n}"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        QTEST(c.outData, "output");
    }

    // Even a limit of 0 does not end a script before it starts: it acts at the first event
    // processing, and this one is done by then.
    void limitZeroSparesAShortScript()
    {
        ScriptFilter f(QStringLiteral("// @timeout = 0\nfunction exec(s) { return 'quick'; }"), QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(f.Esegui(c));
        QCOMPARE(c.outData, QStringLiteral("quick"));
    }

    // The limit also covers the code outside exec, which runs first; the function is never
    // reached.
    void endlessLoopInTopLevelCode()
    {
        ScriptFilter f(QStringLiteral("// @timeout = 100\nwhile (true) {}\nfunction exec(s) { return 1; }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(c));
        QCOMPARE(f.GetErrorMsg(), QStringLiteral("Script aborted by timeout"));
    }

    void cancelWithoutLimit()
    {
        ScriptFilter f(QStringLiteral("// @timeout = -1\nfunction exec(s) { while (true) {} }"), QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        // The timer fires from within the run, when the engine processes events. It may come 30 ms
        // early, at 570, and with the 2,000 ms until the abort that gives the 2,570 checked below.
        QTimer::singleShot(600, ToolMgr::waitTool, &WaitTool::Cancel);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!f.Esegui(c));
        const qint64 ms = clock.elapsed();
        QCOMPARE(f.GetErrorMsg(), QStringLiteral("Script aborted by user"));
        // The cancel is seen at an event processing, the abort 2000 ms later;
        // the test's own 600 ms timer is a coarse one (up to 5% early).
        QVERIFY2(ms >= 2570, qPrintable(QString::number(ms)));
    }

    void debuggingHasNoLimit()
    {
        // The script is busy for 1,200 ms, longer than two event rounds of 500 ms, so a limit of 0
        // would end it if it still applied.
        ScriptFilter f(QStringLiteral("// @timeout = 0\nfunction exec(s) { var t = Date.now(); while (Date.now() - t "
                                      "< 1200) {} return 'done'; }"),
                       QStringLiteral("."));
        // Has to be set before the run; nothing else differs from a script that times out.
        f.EnableDebugging(true);
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        QCOMPARE(c.outData, QStringLiteral("done"));
    }

    // A dialog opened for the script (here the file dialog of openDocument)
    // suspends the limit: the user's slow answer is not a timeout.
    void dialogSuspendsLimit()
    {
        // Stands in for the user. It waits longer than the limit of 1,000 ms and processes events
        // meanwhile, so a timer left running could fire. The empty name it returns means that no
        // file was chosen.
        ScriptObjects::Application::SetOpenFileDialog([](const QString &, const QString &, const QString &) {
            QTest::qWait(1800);
            return QString();
        });
        // After a dialog without a choice the script gets undefined and goes on to its own result.
        ScriptFilter f(QStringLiteral("// @timeout = 1000\nfunction exec(s) { var d = "
                                      "Zelmar.application.openDocument(''); return d === undefined ? 'cancelled' : "
                                      "'opened'; }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        QCOMPARE(c.outData, QStringLiteral("cancelled"));
    }

    // A script whose time ran out inside one long built-in call (between
    // two event rounds), and that then opens a dialog to show its result:
    // the run is told as aborted, and the dialog does not show a result
    // as if the script went on. Within its time, the same script shows the
    // dialog and ends with its result (dialogSuspendsLimit).
    void limitRunOutBeforeADialog()
    {
        bool shown = false;
        // Notes whether the dialog was asked for. The reference to the local variable holds
        // because cleanup() takes the function away after the test.
        ScriptObjects::Application::SetOpenFileDialog([&](const QString &, const QString &, const QString &) {
            shown = true;
            return QString();
        });
        // The busy loop calls a built-in that keeps the engine from its
        // event rounds for a while each time; it lasts until the 100 ms
        // limit has passed for sure, however slow the machine.
        ScriptFilter f(QStringLiteral("// @timeout = 100\nfunction exec(s) {\n"
                                      "var x = 'x'; for (var i = 0; i < 23; i++) x += x;\n"
                                      "var t = Date.now(); while (Date.now() - t < 300) x.toUpperCase();\n"
                                      "Zelmar.application.openDocument('');\n"
                                      "return 'done'; }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(c));
        QCOMPARE(f.GetErrorMsg(), QStringLiteral("Script aborted by timeout"));
        // The refusal comes before the dialog function is called, not after its answer.
        QVERIFY(!shown);
        QVERIFY(c.outData.isEmpty());
    }

    void includes_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        // b.js adds to the array that a.js declares, so loading them the other way round would
        // fail.
        QTest::newRow("sub folder, empty skipped, text order")
            << "// @includejs = lib/a.js\n// @includejs =\n// @includejs = lib/b.js\n" << true << "a,b";
        // The file does exist in the folder above, so it is the path that is refused and not a
        // missing file.
        QTest::newRow("parent folder") << "// @includejs = ../outside.js\n" << false
                                       << "Security error: path contains '..'";
        // %1 stands for the script's folder, which is known only once the test has made it.
        QTest::newRow("missing") << "// @includejs = lib/missing.js\n" << false
                                 << "File not found: %1/lib/missing.js";
        // The line counts from the top of the included file, where the throw stands on the second
        // one. The run stops there, so a.js and exec are not run.
        QTest::newRow("throw in include, later not loaded")
            << "// @includejs = lib/throws.js\n// @includejs = lib/a.js\n" << false << "include failed; Line: 2";
        // A leading slash does not mean the root of the file system: the value is taken as a path
        // below the script's folder.
        QTest::newRow("absolute value stays below folder") << "// @includejs = /lib/a.js\n" << true << "a,undefined";
        // Links: what counts is where the file really lies.
        QTest::newRow("link to a file outside") << "// @includejs = lib/out.js\n" << false
                                                << "Security error: %1/lib/out.js lies outside the script's folder";
        // The last part of the path is an ordinary file; it is the folder before it that leads
        // out. The message names the path as written, not where the link points.
        QTest::newRow("link to a folder outside") << "// @includejs = ext/outside.js\n" << false
                                                  << "Security error: %1/ext/outside.js lies outside the script's folder";
        // A link is not refused for being one: this one ends at a.js in the same folder.
        QTest::newRow("link inside the folder") << "// @includejs = lib/inner.js\n" << true << "a,undefined";
        // A pipe would block the load for ever, a folder cannot be read.
        QTest::newRow("pipe") << "// @includejs = lib/pipe.js\n" << false
                              << "%1/lib/pipe.js is not a regular file of at most 268435456 bytes";
        QTest::newRow("folder") << "// @includejs = lib\n" << false
                                << "%1/lib is not a regular file of at most 268435456 bytes";
    }
    void includes()
    {
        QFETCH(QString, header);
        QFETCH(bool, ok);
        QFETCH(QString, result);
        QTemporaryDir dir;
        // Lies beside "filters", the script's folder, and is thus the target of every attempt to
        // leave it.
        writeFile(dir.filePath("outside.js"), "var order = ['outside'];\n");
        writeFile(dir.filePath("filters/lib/a.js"), "var order = ['a'];\n");
        writeFile(dir.filePath("filters/lib/b.js"), "order.push('b');\n");
        writeFile(dir.filePath("filters/lib/throws.js"), "var x = 1;\nthrow 'include failed'\n");
        // QFile::link takes the existing target first and the name of the new link second.
        QVERIFY(QFile::link(dir.filePath("outside.js"), dir.filePath("filters/lib/out.js")));
        QVERIFY(QFile::link(dir.path(), dir.filePath("filters/ext")));
        QVERIFY(QFile::link(dir.filePath("filters/lib/a.js"), dir.filePath("filters/lib/inner.js")));
        // Nobody writes to this pipe, so opening it for reading would wait without end. The kind
        // of file has to be checked before it is opened.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("filters/lib/pipe.js")).constData(), 0600), 0);
        const QString path = dir.filePath("filters/f.js");
        // Shows through "order" which includes ran: "none" without any, "a,undefined" after a.js
        // alone, "a,b" after both.
        writeFile(path, (header + "function exec(s) { return typeof order == 'undefined' ? 'none' : order.length == "
                                  "1 ? order[0] + ',undefined' : order.join(','); }\n")
                            .toUtf8());
        ScriptFilter f(path);
        FilterContext c(nullptr, QString(), -1, QString());
        QCOMPARE(f.Esegui(c), ok);
        if (ok)
            QCOMPARE(c.outData, result);
        else
            QCOMPARE(f.GetErrorMsg(), result.contains("%1") ? result.arg(dir.filePath("filters")) : result);
    }

    // A package is a set of scripts in one resource file: the header of main.js is read from it,
    // and its include is found inside it too.
    void package()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("pkg/main.js"), "// @id = pkg.test\n// @includejs = lib.js\nfunction exec(s) { return "
                                               "helper(s); }\n");
        writeFile(dir.filePath("pkg/lib.js"), "function helper(s) { return 'pkg:' + s; }\n");
        const QString out = dir.filePath("filter.rcc");
        // The helper gives back an error text, so an empty one means that the package was built.
        QCOMPARE(ZelTest::buildScriptPackage(dir.filePath("pkg"), {"main.js", "lib.js"}, out), QString());
        // The place follows from the path of the package alone, so it can be asked for before a
        // filter exists.
        const QString mount = ScriptFilter::MountPoint(out);
        {
            // Lives in a block of its own: its destructor has to run before the check below that
            // the mounted file is gone.
            ScriptFilter f(out);
            QCOMPARE(f.GetId(), QStringLiteral("pkg.test"));
            // The folder is the place in the resources, not the one on the disk, and "lib.js" is
            // looked up from there.
            QCOMPARE(f.GetFolder(), mount);
            FilterContext c(QStringLiteral("in"), nullptr, QString(), -1, QString());
            QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
            QCOMPARE(c.outData, QStringLiteral("pkg:in"));
        }
        // Unmounted with its filter.
        QVERIFY(!QFile::exists(mount + "/main.js"));
    }

    void unreadablePackage()
    {
        QTemporaryDir dir;
        // The lower-case ending makes the filter treat the file as a package, which its content
        // then is not.
        const QString path = dir.filePath("broken.rcc");
        writeFile(path, "not a resource package");
        ScriptFilter f(path);
        // Nothing falls back to reading the bytes as a script: the text stays empty, and the run
        // ends as for a file that cannot be read.
        QVERIFY(f.GetScriptText().isEmpty());
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY(!f.Esegui(c));
        QCOMPARE(f.GetErrorMsg(), QStringLiteral("Function 'exec(string)' not found"));
    }

    // The place is named by a hash over the characters of the path, so the same path leads to the
    // same place. The length 2 is needed because the second byte is a zero.
    void mountPoint()
    {
        // MD5 of "a" as UTF-16 little-endian (61 00).
        QCOMPARE(ScriptFilter::MountPoint("a"),
                 ":/scripts/" + QString::fromLatin1(QCryptographicHash::hash(QByteArray("a\0", 2),
                                                                            QCryptographicHash::Md5).toHex()));
    }
};

} // namespace zt_scriptfilterrun

using zt_scriptfilterrun::TestScriptFilterRun;
// As in the other test program, the macro takes the class without its namespace, and the moc
// output is included after the class it belongs to.
ZEL_TEST_GUILESS(TestScriptFilterRun)
#include "tst_scriptfilterrun.moc"
