#include "system/zelclock.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace {

// Built on first use: the clock is read while the program's static data is
// initialised (the process start time), before other files' globals exist.
struct ClockState
{
    QMutex mutex;
    QDateTime fixed; // invalid = follow the system clock
};

ClockState &state()
{
    static ClockState s;
    return s;
}

} // namespace

QDate ZelClock::today()
{
    return now().date();
}

QDateTime ZelClock::now()
{
    {
        QMutexLocker lock(&state().mutex);
        if (state().fixed.isValid())
            return state().fixed;
    }
    return QDateTime::currentDateTime();
}

void ZelClock::setFixed(const QDateTime &moment)
{
    QMutexLocker lock(&state().mutex);
    state().fixed = moment.isValid() ? moment.toLocalTime() : QDateTime();
}

void ZelClock::reset()
{
    QMutexLocker lock(&state().mutex);
    state().fixed = QDateTime();
}

bool ZelClock::isFixed()
{
    QMutexLocker lock(&state().mutex);
    return state().fixed.isValid();
}
