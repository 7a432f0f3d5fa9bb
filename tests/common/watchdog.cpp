#include "common/watchdog.h"

#include <QtTest/QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace ZelTest {

Watchdog::Watchdog(const char *what, int seconds)
{
    // The names are read now, on the test's thread: QtTest's state is not
    // to be read from the watchdog's.
    const QByteArray where = QByteArray(QTest::currentTestFunction() ? QTest::currentTestFunction() : "?") + '('
        + (QTest::currentDataTag() ? QTest::currentDataTag() : "") + ')';
    const QByteArray message = "FAIL!  : " + where + " did not end within " + QByteArray::number(seconds)
        + " s: " + what + " did not stop it (watchdog)\n";
    m_thread = std::thread([this, message, seconds] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
            return;
        std::fflush(stdout);
        std::fputs(message.constData(), stderr);
        std::fflush(stderr);
        // The main thread is stuck in the step: nothing can unwind it.
        std::_Exit(EXIT_FAILURE);
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

} // namespace ZelTest
