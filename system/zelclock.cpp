#include "system/zelclock.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace {
QMutex g_clockMutex;
QDateTime g_fixed;   // invalid = follow the system clock
}

QDate ZelClock::today()
{
    return now().date();
}

QDateTime ZelClock::now()
{
    {
        QMutexLocker lock(&g_clockMutex);
        if (g_fixed.isValid())
            return g_fixed;
    }
    return QDateTime::currentDateTime();
}

void ZelClock::setFixed(const QDateTime &moment)
{
    QMutexLocker lock(&g_clockMutex);
    g_fixed = moment.isValid() ? moment.toLocalTime() : QDateTime();
}

void ZelClock::reset()
{
    QMutexLocker lock(&g_clockMutex);
    g_fixed = QDateTime();
}

bool ZelClock::isFixed()
{
    QMutexLocker lock(&g_clockMutex);
    return g_fixed.isValid();
}
