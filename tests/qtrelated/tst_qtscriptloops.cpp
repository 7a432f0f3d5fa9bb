/*
 * Checks QtScriptLoops::Prepara from two sides: the text it makes is compared with a table of
 * expected texts, and it is run beside the text given to compare values and counts of statements.
 * Either text runs in an engine of its own, so no global variable passes between them. Qt Test
 * fills the rows from the method whose name ends in _data before it runs the test of the same
 * name. The tests do not stop a running script themselves, so a new row must end by itself or fail
 * to parse.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QScriptEngine>
#include <QScriptEngineAgent>

#include "qtrelated/qtscriptloops.h"

namespace zt_qtscriptloops {

// Counts the statements the engine reports.
class Statements : public QScriptEngineAgent
{
public:
    // The base class ties the agent to the engine, which becomes its owner, but reports arrive
    // only after setAgent.
    explicit Statements(QScriptEngine *engine)
        : QScriptEngineAgent(engine)
    {
    }
    // The engine calls this before it runs a statement, so a statement inside a loop counts once a
    // round.
    void positionChange(qint64, int, int) override { ++count; }
    int count = 0;
};

// Every loop body that holds no statement with a hook of the engine's
// gets one that does nothing ("if(0);"), on its own line, and nothing else
// in the text changes: what only looks like such a loop (in a string, a
// comment, an expression, a property's name) stays as it is, a body that
// holds a statement stays as it is, and a text the reading cannot follow
// comes back whole. The engine gives the text made the value it gives the
// text given.
class tst_QtScriptLoops : public QObject
{
    Q_OBJECT
private slots:
    // Where both columns hold the same text, the script must come back unchanged.
    void bodiesGetTheirLook_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // Bodies that hold no statement with a hook.
        QTest::newRow("empty block") << "var n = 0; for (var i = 0; i < 3; i++) {} i"
                                     << "var n = 0; for (var i = 0; i < 3; i++) {if(0);} i";
        // The condition sees 0, 1, 2 and then 3, which ends the loop with i at 4; the added
        // statement must leave that so.
        QTest::newRow("while") << "var i = 0; while (i++ < 3) {} i" << "var i = 0; while (i++ < 3) {if(0);} i";
        QTest::newRow("for in") << "var n = 0; for (var k in { a: 1, b: 2 }) {} k"
                                << "var n = 0; for (var k in { a: 1, b: 2 }) {if(0);} k";
        // A var without a value has nothing to run. The new statement goes right behind the brace,
        // and the text after it keeps its own space.
        QTest::newRow("var without a value") << "for (var i = 0; i < 3; i++) { var q; } typeof q"
                                             << "for (var i = 0; i < 3; i++) {if(0); var q; } typeof q";
        QTest::newRow("vars without values, the last without its semicolon")
            << "for (var i = 0; i < 3; i++) { var q, r\n} typeof r" << "for (var i = 0; i < 3; i++) {if(0); var q, r\n} typeof r";
        // The return belongs to g and not to the loop: declaring g in the body runs nothing of it.
        QTest::newRow("function declaration") << "for (var i = 0; i < 3; i++) { function g() { return 7; } } g()"
                                              << "for (var i = 0; i < 3; i++) {if(0); function g() { return 7; } } g()";
        QTest::newRow("blocks") << "for (var i = 0; i < 3; i++) { {} { {} } } i"
                                << "for (var i = 0; i < 3; i++) {if(0); {} { {} } } i";
        QTest::newRow("empty statements") << "for (var i = 0; i < 3; i++) { ; ; } i"
                                          << "for (var i = 0; i < 3; i++) {if(0); ; ; } i";
        QTest::newRow("try without statements")
            << "for (var i = 0; i < 3; i++) { try {} finally {} } i"
            << "for (var i = 0; i < 3; i++) {if(0); try {} finally {} } i";
        // The catch block runs only after a throw, which nothing in the
        // try block makes.
        QTest::newRow("try with statements in its catch block only")
            << "var n = 0; for (var i = 0; i < 3; i++) { try {} catch (e) { n++; } } n"
            << "var n = 0; for (var i = 0; i < 3; i++) {if(0); try {} catch (e) { n++; } } n";
        QTest::newRow("debugger") << "for (var i = 0; i < 3; i++) { debugger; } i"
                                  << "for (var i = 0; i < 3; i++) {if(0); debugger; } i";
        // A loop takes a single statement as its body, so braces are put round the function too.
        // Without them if(0); would be the whole body and the function would stand after the loop.
        QTest::newRow("function declaration as the body")
            << "for (var i = 0; i < 3; i++) function g() { return i; } g()"
            << "for (var i = 0; i < 3; i++) {if(0);function g() { return i; }} g()";
        QTest::newRow("try as the body") << "for (var i = 0; i < 3; i++) try {} finally {} i"
                                         << "for (var i = 0; i < 3; i++) {if(0);try {} finally {}} i";
        // n equals i whenever the inner condition is tested (0 and 0, 1 and 1, 2 and 2), so the
        // inner loop makes no round and n ends at 3. The outer body has n++ and needs nothing.
        QTest::newRow("loop inside a loop's body") << "var n = 0; for (var i = 0; i < 3; i++) { while (n < i) {} n++; } n"
                                                   << "var n = 0; for (var i = 0; i < 3; i++) { while (n < i) {if(0);} n++; } n";
        QTest::newRow("labelled loop") << "outer: for (var i = 0; i < 3; i++) {} i"
                                       << "outer: for (var i = 0; i < 3; i++) {if(0);} i";
        QTest::newRow("inside a function expression and a getter")
            << "var f = function () { for (var i = 0; i < 3; i++) {} return i; }, "
               "o = { get x() { for (var i = 0; i < 4; i++) {} return i; } }; f() + o.x"
            << "var f = function () { for (var i = 0; i < 3; i++) {if(0);} return i; }, "
               "o = { get x() { for (var i = 0; i < 4; i++) {if(0);} return i; } }; f() + o.x";
        QTest::newRow("inside a case") << "var i = 0; switch (1) { case 1: while (i < 3) { i++; } while (i < 0) {} } i"
                                       << "var i = 0; switch (1) { case 1: while (i < 3) { i++; } while (i < 0) {if(0);} } i";
        // f() gives 1, so 1 > 2 is false at once and the outer body does not run. Both loops get
        // the statement all the same.
        QTest::newRow("loop in a loop's header")
            << "for (var f = function () { while (false) {} return 1; }; f() > 2;) {} typeof f"
            << "for (var f = function () { while (false) {if(0);} return 1; }; f() > 2;) {if(0);} typeof f";
        // The addition stands before the line break inside the braces, so later lines keep their
        // numbers.
        QTest::newRow("lines kept") << "var i = 0;\nwhile (i < 3)\n{\n  i++;\n}\nfor (;i < 5;\n i++) {\n}\ni"
                                    << "var i = 0;\nwhile (i < 3)\n{\n  i++;\n}\nfor (;i < 5;\n i++) {if(0);\n}\ni";
        // What stands before a "/" tells a division from an expression.
        QTest::newRow("division after parentheses, then a loop")
            << "var a = 4, b = 2; var x = (a + b) / 2, i = 0; for (; i < 3; i++) {} x / i"
            << "var a = 4, b = 2; var x = (a + b) / 2, i = 0; for (; i < 3; i++) {if(0);} x / i";
        // These closing braces end a value, so the slash divides. After a block or a declared
        // function, as in rows below, the same brace is followed by an expression.
        QTest::newRow("division after an object and a function expression")
            << "var x = { a: 1 } / 2, y = function () {} / 2, i = 0; while (i < 3) { i++; } for (; false;) {} i"
            << "var x = { a: 1 } / 2, y = function () {} / 2, i = 0; while (i < 3) { i++; } for (; false;) {if(0);} i";
        // 6 / 2 / 1 makes x 3, so the first loop runs three rounds.
        QTest::newRow("division after a name, a number, a closing square bracket")
            << "var a = [6], i = 0; var x = a[0] / 2 / 1; for (;i < x;) { i++; } while (false) {} i"
            << "var a = [6], i = 0; var x = a[0] / 2 / 1; for (;i < x;) { i++; } while (false) {if(0);} i";
        // Texts that only look like loops.
        QTest::newRow("strings") << "var s = 'for (;;) {}' + \"while (1) { var q; }\" + 'it\\'s while (x) {}'; s"
                                 << "var s = 'for (;;) {}' + \"while (1) { var q; }\" + 'it\\'s while (x) {}'; s";
        QTest::newRow("comments") << "// for (;;) {}\n/* while (1) {} */ 1" << "// for (;;) {}\n/* while (1) {} */ 1";
        // A parenthesis that closes an if header is followed by a statement, so this slash opens
        // an expression, unlike the one after (a + b).
        QTest::newRow("expression after a header's parentheses")
            << "var k = 0; if (1) /for (;;) {}/.test('for (;;) {}') && k++; k"
            << "var k = 0; if (1) /for (;;) {}/.test('for (;;) {}') && k++; k";
        QTest::newRow("expression after a block")
            << "{} /while (x) {}/.source" << "{} /while (x) {}/.source";
        QTest::newRow("expression after a declared function")
            << "function f() {}\n/for (;;) { var q; }/.source" << "function f() {}\n/for (;;) { var q; }/.source";
        // Inside square brackets a slash does not end the expression, so the loop text still
        // belongs to it.
        QTest::newRow("expression with a class holding a slash")
            << "/[/]for (;;) {}/.test('/for (;;) {}')" << "/[/]for (;;) {}/.test('/for (;;) {}')";
        QTest::newRow("expression after return") << "(function () { return /while (1) {}/.source; })()"
                                                  << "(function () { return /while (1) {}/.source; })()";
        // Either mark makes a comment of the rest of its line, the second one because it stands at
        // the line's start.
        QTest::newRow("comments of HTML") << "var a = 1; <!-- for (;;) {}\n--> while (1) {}\na"
                                          << "var a = 1; <!-- for (;;) {}\n--> while (1) {}\na";
        QTest::newRow("property names") << "var o = { f: 1 }; o.for = 2; o.while = 3; o.for + o.while"
                                        << "var o = { f: 1 }; o.for = 2; o.while = 3; o.for + o.while";
        // Bodies that hold a statement with a hook stay as they are.
        QTest::newRow("statement in the body") << "var n = 0; for (var i = 0; i < 3; i++) { n++; } n"
                                               << "var n = 0; for (var i = 0; i < 3; i++) { n++; } n";
        // Giving q its value is work done at every round, which the engine reports.
        QTest::newRow("var with a value") << "for (var i = 0; i < 3; i++) { var q = i; } q"
                                          << "for (var i = 0; i < 3; i++) { var q = i; } q";
        QTest::newRow("label") << "for (var i = 0; i < 3; i++) { l: ; } i" << "for (var i = 0; i < 3; i++) { l: ; } i";
        // A bare semicolon as the whole body stays, while semicolons inside a block, as in the row
        // "empty statements", get the addition.
        QTest::newRow("empty statement as the body") << "var i = 0; while (i++ < 3) ; i" << "var i = 0; while (i++ < 3) ; i";
        QTest::newRow("var as the body") << "for (var i = 0; i < 3; i++) var q; i" << "for (var i = 0; i < 3; i++) var q; i";
        QTest::newRow("do while") << "var i = 0; do {} while (i++ < 3); i" << "var i = 0; do {} while (i++ < 3); i";
        // The line break ends the var, so n++ is a statement of its own and the body needs
        // nothing.
        QTest::newRow("a statement after a var without a value")
            << "var n = 0; for (var i = 0; i < 3; i++) { var q\n n++ } n"
            << "var n = 0; for (var i = 0; i < 3; i++) { var q\n n++ } n";
        // Texts the reading cannot follow to their end.
        QTest::newRow("string left open") << "for (;;) {} 'abc" << "for (;;) {} 'abc";
        // The loop before the open end would get the statement in a complete text, so an unchanged
        // result shows that nothing is altered halfway. The engine refuses such a text before
        // running it, and the endless loop does not start.
        QTest::newRow("comment left open") << "for (;;) {} /* abc" << "for (;;) {} /* abc";
        QTest::newRow("bracket closed that was not opened") << "for (;;) {} )" << "for (;;) {} )";
        QTest::newRow("bracket left open") << "for (;;) {} (" << "for (;;) {} (";
        QTest::newRow("no loop") << "var a = 1; a" << "var a = 1; a";
    }
    // Compares the text first and the engine's values after it, so a wrong text fails before it is
    // run.
    void bodiesGetTheirLook()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const QString made = QtScriptLoops::Prepara(code);
        QCOMPARE(made, expected);
        // An equal number of line breaks keeps the line numbers in the engine's messages right. As
        // made equals expected by now, this also checks the table itself.
        QCOMPARE(made.count(QLatin1Char('\n')), code.count(QLatin1Char('\n')));
        // The engine gives the same value, or refuses both alike.
        QScriptEngine given, changed;
        // A refused script gives an error value, whose text is compared like any other result.
        QCOMPARE(changed.evaluate(made).toString(), given.evaluate(code).toString());
    }

    // The statement given is one the engine's agent meets at every round
    // of the loop, and its value is none: a loop's value stays the value
    // before it.
    void theLookIsMetAtEveryRound_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("for") << "5; for (var i = 0; i < 50; i++) { var q; }";
        // The condition lets 0 to 49 through, which makes the 50 rounds the test counts on.
        QTest::newRow("while") << "var i = 0; 5; while (i++ < 50) { {} }";
        // The first loop fills o with 50 keys and has a statement of its own. The 5 comes after
        // it, because its assignments would otherwise leave their value as the script's.
        QTest::newRow("for in") << "var o = {}; for (var i = 0; i < 50; i++) o['k' + i] = i; 5; for (var k in o) {}";
        QTest::newRow("function as the body") << "5; for (var i = 0; i < 50; i++) function g() {}";
    }
    void theLookIsMetAtEveryRound()
    {
        QFETCH(QString, code);
        const QString made = QtScriptLoops::Prepara(code);
        QScriptEngine given, changed;
        // Not deleted here: the engine owns its agent from construction on.
        auto *givenAgent = new Statements(&given);
        auto *changedAgent = new Statements(&changed);
        given.setAgent(givenAgent);
        changed.setAgent(changedAgent);
        // if(0); yields no value, so the 5 from before the loop must still be the script's result.
        QCOMPARE(changed.evaluate(made).toInt32(), 5);
        QCOMPARE(given.evaluate(code).toInt32(), 5);
        // One more report for each of the 50 rounds is the least allowed: if the text given makes
        // 3 reports, the text made needs 53 or more.
        QVERIFY2(changedAgent->count >= givenAgent->count + 50,
                 qPrintable(QStringLiteral("%1 statements, %2 before").arg(changedAgent->count).arg(givenAgent->count)));
    }
};

} // namespace zt_qtscriptloops

using zt_qtscriptloops::tst_QtScriptLoops;

// The moc output has to be included below because the Q_OBJECT class is declared in a .cpp file.
ZEL_TEST_GUILESS(tst_QtScriptLoops)
#include "tst_qtscriptloops.moc"
