/*
 * Pins the program's clock to a moment, releases it and compares now() and today() with the
 * expected time in both states. The clock is reached through static calls, so a pinned moment
 * would outlast the test that set it; cleanup() releases it after each one.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/zelclock.h"

namespace zt_zelclock {

class tst_ZelClock : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ZelClock::reset(); }

    void followsSystemClockByDefault()
    {
        ZelClock::reset();
        QVERIFY(!ZelClock::isFixed());
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime seen = ZelClock::now();
        // The clock is read between two system readings, because an exact comparison would fail as
        // soon as a millisecond passed.
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(seen >= before && seen <= after);
    }

    void fixedMomentIsReturnedUntilReset()
    {
        const QDateTime moment(QDate(2009, 7, 6), QTime(13, 45, 10, 250));
        ZelClock::setFixed(moment);
        QVERIFY(ZelClock::isFixed());
        QCOMPARE(ZelClock::now(), moment);
        QCOMPARE(ZelClock::today(), QDate(2009, 7, 6));
        QTest::qWait(5);
        QCOMPARE(ZelClock::now(), moment);   // pinned: does not move

        ZelClock::reset();
        QVERIFY(!ZelClock::isFixed());
        QCOMPARE(ZelClock::today(), QDate::currentDate());
    }

    void invalidMomentReleasesTheClock()
    {
        ZelClock::setFixed(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        // An invalid moment acts as a release, even right after a valid one was set.
        ZelClock::setFixed(QDateTime());
        QVERIFY(!ZelClock::isFixed());
        QCOMPARE(ZelClock::today(), QDate::currentDate());
    }
};

} // namespace zt_zelclock

using zt_zelclock::tst_ZelClock;

ZEL_TEST_GUILESS(tst_ZelClock)
#include "tst_zelclock.moc"
