// ZelTest::Watchdog bounds a test step that could otherwise only fail by
// never ending: the tests of the guards against endless loops and deep or
// huge input (script time limits, nesting limits, cycles in groups). Without
// it, a removed guard shows as a test that CTest kills after minutes with no
// word about what hung.
//
// The step under watch runs on the main thread and may never return to the
// event loop, so no timer of that thread could fire and no QFAIL could be
// reached. The watchdog waits on a thread of its own instead; when the step
// is not over in time it prints which test hung and what it waited for, in
// QtTest's form, and ends the process with a failure code. Disarmed by its
// destructor (normally at the end of the step, or in cleanup()).
//
// "In time" is counted in the processor time of the watched thread, not on
// the clock: a guard that fails leaves the thread spinning, which uses its
// time whatever the load, while a loaded machine only makes a sound step
// wait longer for a processor. A step whose work runs elsewhere (a child
// process) is bounded by the clock only, just under CTest's time-out.
//
// Arm one per test function or data row, e.g. from init() into a member:
//     void init() { m_watchdog.reset(new ZelTest::Watchdog("the script's time limit")); }
//     void cleanup() { m_watchdog.reset(); }
#pragma once

#include <QByteArray>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ZelTest {

class Watchdog
{
public:
    // Processor seconds: far above what the watched steps use, far below
    // CTest's time-out of the test.
    static constexpr int DefaultSeconds = 20;
    // Clock seconds, whatever the step: just under CTest's time-out of an
    // ordinary test (300 s), so that a step that hangs without spinning is
    // named too.
    static constexpr int ClockSeconds = 270;

    // what says which guard should have ended the step; seconds is the
    // processor time of the thread that arms the watchdog.
    explicit Watchdog(const char *what, int seconds = DefaultSeconds);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace ZelTest
