// Test classes of one top folder share one executable (tests/CMakeLists.txt):
// each file ends with ZEL_TEST(Class) or ZEL_TEST_GUILESS(Class) instead of
// QTEST_MAIN / QTEST_GUILESS_MAIN. The executable runs the class named by
// its first argument ("tst_base TestTipoRiga -v2"); CTest lists and runs
// every class as its own test, in a process of its own.
//
// ZEL_TEST creates a QApplication (widgets available, offscreen in tests),
// ZEL_TEST_GUILESS a QCoreApplication, as QTEST_MAIN and
// QTEST_GUILESS_MAIN do.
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
// (RESOURCE_LOCK) and gives the test 900 s instead of 300.
#pragma once

#include <QObject>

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
