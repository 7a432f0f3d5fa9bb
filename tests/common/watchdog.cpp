#include "common/watchdog.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <time.h>

namespace ZelTest {

Watchdog::Watchdog(const char *what, int seconds)
{
    // The names are read now, on the test's thread: QtTest's state is not
    // to be read from the watchdog's.
    const QByteArray where = QByteArray(QTest::currentTestFunction() ? QTest::currentTestFunction() : "?") + '('
        + (QTest::currentDataTag() ? QTest::currentDataTag() : "") + ')';
    // The thread's processor time so far, from which the step's is counted.
    clockid_t watched;
    timespec armed{};
    const bool haveClock =
        pthread_getcpuclockid(pthread_self(), &watched) == 0 && clock_gettime(watched, &armed) == 0;
    m_thread = std::thread([this, where, what = QByteArray(what), seconds, haveClock, watched, armed] {
        const auto start = std::chrono::steady_clock::now();
        const auto clockLimit = std::chrono::seconds(std::max(seconds, int(ClockSeconds)));
        QByteArray over;
        std::unique_lock<std::mutex> lock(m_mutex);
        while (over.isEmpty()) {
            if (m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; }))
                return;
            timespec used{};
            if (haveClock && clock_gettime(watched, &used) == 0 && used.tv_sec - armed.tv_sec >= seconds)
                over = QByteArray::number(seconds) + " s of processor time";
            else if (std::chrono::steady_clock::now() - start >= clockLimit)
                over = QByteArray::number(qint64(clockLimit.count())) + " s";
        }
        const QByteArray message =
            "FAIL!  : " + where + " did not end within " + over + ": " + what + " did not stop it (watchdog)\n";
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
