#pragma once
// ZelClock: the program's one clock.
//
// Every piece of logic that needs "today" or "now" (two-digit year rules,
// period defaults, time stamps written into documents) asks this clock
// instead of QDate::currentDate()/QDateTime::currentDateTime(). Tests pin it
// with setFixed() so that results do not depend on the day the suite runs,
// and release it with reset().
//
// The clock is process-wide and safe to read from several threads.

#include <QtCore/QDate>
#include <QtCore/QDateTime>

class ZelClock
{
public:
    // The current date: the fixed date when the clock is pinned,
    // the system's local date otherwise.
    static QDate today();
    // The current local date and time: the fixed moment when the clock
    // is pinned, the system's local time otherwise.
    static QDateTime now();

    // Pins the clock to a moment (local time). An invalid QDateTime
    // releases the clock, like reset().
    static void setFixed(const QDateTime &moment);
    // Returns to the system clock.
    static void reset();
    // True while the clock is pinned.
    static bool isFixed();

private:
    ZelClock() = delete;
};
