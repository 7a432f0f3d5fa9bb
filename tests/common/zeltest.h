// Test classes of one top folder share one executable (tests/CMakeLists.txt):
// each file ends with ZEL_TEST(Class) or ZEL_TEST_GUILESS(Class) instead of
// QTEST_MAIN / QTEST_GUILESS_MAIN. The executable runs the class named by
// its first argument ("tst_base TestTipoRiga -v2"); CTest lists and runs
// every class as its own test, in a process of its own.
//
// ZEL_TEST creates the program's application (ZelApplication: widgets
// available, offscreen in tests), ZEL_TEST_GUILESS the program's core
// application (ZelCoreApplication), as QTEST_MAIN and QTEST_GUILESS_MAIN
// make theirs.
//
// A test that starts its own executable as a child process registers the
// child's entry point with ZEL_TEST_CHILD("--flag", function): when the
// first argument is the flag, function(argc, argv) runs instead of a test
// class and its result is the exit code.
//
// A test waits for every program it starts (QProcess::waitForFinished(-1)),
// however long a loaded machine takes: the bound is its CTest TIMEOUT. A
// class that starts LibreOffice or a virtual X server says so in its file
// with a comment line "// ZEL_TEST_STARTS(Class, soffice)" (or "xvfb"):
// CTest then never runs two tests that start the same program at once
// (RESOURCE_LOCK) and gives the test 900 s instead of 300. A class that
// needs more than 300 s on a loaded machine for another reason (it starts
// the real program dozens of times) declares its own limit with a comment
// line "// ZEL_TEST_TIMEOUT(Class, seconds)".
//
// Every test process runs with a home folder of its own (zeltestmain.cpp):
// its settings and data are never another test's.
#pragma once

#include <QObject>
#include <QtTest/QtTest>

// QTRY_VERIFY and QTRY_COMPARE wait up to a minute instead of QtTest's five
// seconds. They end as soon as their condition holds, so a passing test
// takes no longer; but on a machine busy with other tests the events a
// test waits for (a timer, a deferred delete, a repaint) can come later
// than five seconds. A test that wants a bound of its own says it with the
// _WITH_TIMEOUT form.
#define ZEL_TEST_TRY_TIMEOUT 60000
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), ZEL_TEST_TRY_TIMEOUT)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), ZEL_TEST_TRY_TIMEOUT)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, ZEL_TEST_TRY_TIMEOUT)

namespace ZelTest {

enum class AppKind { Widgets, Core };
using Factory = QObject *(*)();
using ChildMain = int (*)(int argc, char **argv);

// Registration happens while the executable's static data is initialised.
bool registerClass(const char *name, AppKind kind, Factory factory);
bool registerChild(const char *flag, ChildMain entry);

} // namespace ZelTest

#define ZEL_TEST_REGISTER_(Class, Kind)                                                                     \
    namespace {                                                                                           \
    const bool zelTestRegistered_##Class =                                                                \
        ZelTest::registerClass(#Class, Kind, []() -> QObject * { return new Class; });                    \
    }

#define ZEL_TEST(Class) ZEL_TEST_REGISTER_(Class, ZelTest::AppKind::Widgets)
#define ZEL_TEST_GUILESS(Class) ZEL_TEST_REGISTER_(Class, ZelTest::AppKind::Core)
#define ZEL_TEST_CHILD(Flag, Function)                                                                    \
    namespace {                                                                                           \
    const bool zelTestChild_##Function = ZelTest::registerChild(Flag, Function);                          \
    }
