/*
 * Compares the static functions of CDate with fixed tables of inputs and expected date texts. No
 * state passes between the tests, and a slot stops at its first mismatch, so the rows after it are
 * not run. Most expected values lie next to a boundary, which makes the neighbouring rows worth
 * reading together.
 */
#pragma once
// Regression suite of the calendar arithmetic of date texts ("yyyyMMdd"):
// month lengths, days and months added, repetitions of recurring entries,
// the first and last day of periods, and the QDate and ISO conversions.
// Month ends, leap years, year ends and years below 1000 are where a change
// moves a day without anyone noticing.

#include "system/cdate.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCDate : public QObject
{
    Q_OBJECT

private:
    // A null pointer in a table becomes a null QString and stands for "no date". QString treats
    // null and empty as equal, so these rows accept either. It is not a slot, so Qt Test does not
    // run it as a test.
    static QString text(const char *s) { return s ? QString::fromLatin1(s) : QString(); }

private slots:
    void getUltimoGiornoMese()
    {
        // 2000 is a leap year although it is a century, because it divides by 400; a rule that
        // stopped at 100 would give 28 here.
        static const int days2000[12] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(CDate::GetUltimoGiornoMese(2000, month), days2000[month - 1]);
        QCOMPARE(CDate::GetUltimoGiornoMese(2001, 2), 28);
        QCOMPARE(CDate::GetUltimoGiornoMese(2002, 2), 28);
        QCOMPARE(CDate::GetUltimoGiornoMese(2004, 2), 29);
    }

    void aggiungiGiorni()
    {
        const QString start = CDate::CreaData(1999, 11, 20);
        QCOMPARE(start, QStringLiteral("19991120"));
        // 42 days are 10 to the end of November, 31 for December and 1 more, giving 1 January. 365
        // days end on 19 November, one day short of the anniversary, because 29 February 2000 lies
        // between; 731 is 366 + 365 and falls on the 20th again.
        static const struct { int days; const char *expected; } cases[] = {
            { 10, "19991130" }, { 11, "19991201" }, { 42, "20000101" }, { 101, "20000229" },
            { 103, "20000302" }, { 365, "20001119" }, { 731, "20011120" },
        };
        for (const auto &c : cases)
            QCOMPARE(CDate::AggiungiGiorni(start, c.days), text(c.expected));
    }

    void aggiungiMesi()
    {
        const QString start1 = CDate::CreaData(1999, 1, 31);
        // Day 31 is cut to the last day of a shorter month, but the cut does not add up: two
        // months at once give 31 March, not 28 March.
        static const struct { int months; const char *expected; } cases1[] = {
            { 1, "19990228" }, { 2, "19990331" }, { 3, "19990430" }, { 36, "20020131" },
        };
        for (const auto &c : cases1)
            QCOMPARE(CDate::AggiungiMesi(start1, c.months), text(c.expected));

        QString start2 = CDate::CreaData(2008, 2, 29);
        QVERIFY(CDate::TestaData(start2));
        // The day number is kept, not the fact of being a month end: 29 February plus one month is
        // 29 March, not 31 March. The negative row goes back over the start of the month.
        static const struct { int months; const char *expected; } cases2[] = {
            { 12, "20090228" }, { 1, "20080329" }, { 24, "20100228" }, { -1, "20080129" },
        };
        for (const auto &c : cases2)
            QCOMPARE(CDate::AggiungiMesi(start2, c.months), text(c.expected));
    }

    void aggiungiRipetizione()
    {
        const QString date = CDate::CreaData(1999, 1, 31);
        // A letter without a number counts as one. 13M and 25M both reach February, with 29 days
        // in 2000 and 28 in 2001. An empty repetition and the unit Q, which EndPeriod does accept,
        // give no date.
        static const struct { const char *repetition; const char *expected; } single[] = {
            { "D", "19990201" },   { "W", "19990207" },    { "M", "19990228" },    { "Y", "20000131" },
            { "15D", "19990215" }, { "4W", "19990228" },   { "13M", "20000229" },  { "25M", "20010228" },
            { "10Y", "20090131" }, { "", nullptr },        { "10Q", nullptr },
        };
        for (const auto &c : single)
            QCOMPARE(CDate::AggiungiRipetizione(date, text(c.repetition), QString()), text(c.expected));

        // Each step starts from the result of the one before; the reference
        // date brings the day back when the month reached has it.
        static const struct { int y, m, d; const char *repetition; const char *steps[5]; } series[] = {
            { 1999, 1, 31, "M", { "19990228", "19990331", "19990430", "19990531", "19990630" } },
            { 1999, 1, 30, "M", { "19990228", "19990330", "19990430", "19990530", "19990630" } },
            { 1999, 1, 29, "M", { "19990228", "19990329", "19990429", "19990529", "19990629" } },
            { 1999, 1, 28, "M", { "19990228", "19990328", "19990428", "19990528", "19990628" } },
            { 1999, 1, 27, "M", { "19990227", "19990327", "19990427", "19990527", "19990627" } },
            { 2012, 2, 29, "Y", { "20130228", "20140228", "20150228", "20160229", "20170228" } },
        };
        for (const auto &s : series) {
            const QString reference = CDate::CreaData(s.y, s.m, s.d);
            // For 31 January the first step gives 28 February. The second starts from that 28th,
            // and only the reference lets it return to 31 March. In the yearly series the 29th
            // comes back in 2016, after three years on the 28th.
            QString running = reference;
            for (const char *expected : s.steps) {
                running = CDate::AggiungiRipetizione(running, text(s.repetition), reference);
                QCOMPARE(running, text(expected));
            }
        }
    }

    void endPeriod()
    {
        // The month of the date counts as the first, and its day does not matter for month-based
        // units: 10 January with 3M ends on 31 March. B spans two months, Q three, S six and Y
        // twelve, so 4Q from May 2014 ends in April 2015 rather than at a calendar quarter. The
        // number may also follow the letter, as in B12. 1D is the date itself.
        static const struct { const char *date, *period, *expected; } cases[] = {
            { "20140101", "1M", "20140131" },  { "20140101", "2M", "20140228" },
            { "20140110", "3M", "20140331" },  { "20140228", "4M", "20140531" },
            { "20140101", "12M", "20141231" }, { "20140101", "24M", "20151231" },
            { "20140101", "1B", "20140228" },  { "20140110", "2B", "20140430" },
            { "20140510", "3B", "20141031" },  { "20140101", "6B", "20141231" },
            { "20140101", "B12", "20151231" }, { "20140101", "1Q", "20140331" },
            { "20140101", "2Q", "20140630" },  { "20140110", "3Q", "20140930" },
            { "20140501", "4Q", "20150430" },  { "20140710", "8Q", "20160630" },
            { "20140101", "1S", "20140630" },  { "20140101", "2S", "20141231" },
            { "20140101", "4S", "20151231" },  { "20140101", "Y1", "20141231" },
            { "20140510", "Y1", "20150430" },  { "20140101", "Y2", "20151231" },
            { "20140101", "Y3", "20161231" },  { "20140101", "1D", "20140101" },
            { "20140101", "2D", "20140102" },
        };
        for (const auto &c : cases)
            QCOMPARE(CDate::EndPeriod(text(c.date), text(c.period)), text(c.expected));
    }

    void getMesePeriodoInizio()
    {
        static const int lengths[5] = { 1, 2, 3, 6, 12 };
        // The periods are counted from January, not from the month asked for: with length 2, March
        // opens the pair March-April; with length 3 it belongs to January-March.
        static const int expected[5] = { 3, 3, 1, 1, 1 };
        for (int k = 0; k < 5; ++k)
            QCOMPARE(CDate::GetMesePeriodoInizio(3, lengths[k]), expected[k]);
    }

    void getMesePeriodoFine()
    {
        static const int lengths[5] = { 1, 2, 3, 6, 12 };
        // These are the last months of the same periods as above, so start and end must be changed
        // together: for length 2 they are 3 and 4, for length 6 they are 1 and 6.
        static const int expected[5] = { 3, 4, 3, 6, 12 };
        for (int k = 0; k < 5; ++k)
            QCOMPARE(CDate::GetMesePeriodoFine(3, lengths[k]), expected[k]);
    }

    void startPeriod()
    {
        // The number selects which period, not how many: the start moves by one period less than
        // the number. 3B moves two pairs of months, from January to May, and 5Q moves twelve
        // months, to January 2015. The first period begins on the given date itself, so 10 January
        // stays the 10th and is not moved to the first.
        static const struct { const char *date, *period, *expected; } cases[] = {
            { "20140101", "1M", "20140101" },  { "20140101", "1B", "20140101" },
            { "20140101", "1Q", "20140101" },  { "20140101", "1S", "20140101" },
            { "20140101", "1Y", "20140101" },
            { "20140110", "1M", "20140110" },  { "20140110", "1B", "20140110" },
            { "20140110", "1Q", "20140110" },  { "20140110", "1S", "20140110" },
            { "20140110", "1Y", "20140110" },
            { "20140101", "1M", "20140101" },  { "20140101", "2M", "20140201" },
            { "20140101", "3M", "20140301" },  { "20140101", "7M", "20140701" },
            { "20140101", "12M", "20141201" }, { "20140101", "24M", "20151201" },
            { "20140101", "1B", "20140101" },  { "20140101", "2B", "20140301" },
            { "20140101", "3B", "20140501" },  { "20140101", "6B", "20141101" },
            { "20140101", "12B", "20151101" },
            { "20140101", "1Q", "20140101" },  { "20140101", "2Q", "20140401" },
            { "20140101", "3Q", "20140701" },  { "20140101", "5Q", "20150101" },
            { "20140101", "8Q", "20151001" },
            { "20140101", "1S", "20140101" },  { "20140101", "2S", "20140701" },
            { "20140101", "3S", "20150101" },  { "20140101", "5S", "20160101" },
            { "20140101", "1Y", "20140101" },  { "20140101", "2Y", "20150101" },
            { "20140101", "6Y", "20190101" },
            { "20140101", "1D", "20140101" },  { "20140101", "2D", "20140102" },
        };
        for (const auto &c : cases)
            QCOMPARE(CDate::StartPeriod(text(c.date), text(c.period)), text(c.expected));
    }

    void toAndFromQDate()
    {
        // Year 798 needs its leading zero in both directions: without it the text would have seven
        // characters and the month and day would shift.
        QCOMPARE(CDate::ToQDate(QStringLiteral("07980615")), QDate(798, 6, 15));
        QCOMPARE(CDate::ToQDate(QStringLiteral("20100523")), QDate(2010, 5, 23));
        QCOMPARE(CDate::ToQDate(QStringLiteral("20241204")), QDate(2024, 12, 4));
        QCOMPARE(CDate::FromQDate(QDate(798, 6, 15)), QStringLiteral("07980615"));
        QCOMPARE(CDate::FromQDate(QDate(2010, 5, 23)), QStringLiteral("20100523"));
        QCOMPARE(CDate::FromQDate(QDate(2024, 12, 4)), QStringLiteral("20241204"));
    }

    void toIsoDate()
    {
        // A year alone is not completed to a date; it gives no date, just like an empty text.
        static const struct { const char *input, *expected; } cases[] = {
            { "", nullptr }, { "2015", nullptr }, { "07980615", "0798-06-15" },
            { "20100523", "2010-05-23" }, { "20241204", "2024-12-04" },
        };
        for (const auto &c : cases)
            QCOMPARE(CDate::ToIsoDate(text(c.input)), text(c.expected));
    }

    void fromIsoDate()
    {
        // The compact form is accepted as well as the one with hyphens, so a text already
        // converted passes through unchanged.
        static const struct { const char *input, *expected; } cases[] = {
            { "", nullptr },
            { "2015", nullptr },
            { "07980615", "07980615" },
            { "0798-06-15", "07980615" },
            { "20100523", "20100523" },
            { "2010-05-23", "20100523" },
            { "2024-12-04", "20241204" },
        };
        for (const auto &c : cases)
            QCOMPARE(CDate::FromIsoDate(text(c.input)), text(c.expected));
    }
};
