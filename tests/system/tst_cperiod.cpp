/*
 * Checks the calendar arithmetic of CDate and CPeriod, which take and return dates as text of
 * eight digits, year first, so 20140815 is 15 August 2014. Most checks are tables: Qt Test calls
 * the function ending in _data to fill the rows, then runs the function of the same name once per
 * row, fetching the columns by name. The calls under test build on a few shared rules: what a
 * block of months is, how a code such as 3M is read, and what happens to a day the target month
 * lacks. Input that cannot be used is expected to come back as an empty text or 0. No state passes
 * from one check to another, so their order is free.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/cdate.h"
#include "system/cperiod.h"

namespace zt_cperiod {

class tst_CPeriod : public QObject
{
    Q_OBJECT
private slots:
    // The year is cut into blocks of n months counted from January, and the answer is the block
    // that holds the month. For month 3 and n 2 the blocks are 1-2, 3-4 and so on, giving 3 to 4;
    // for n 3 the first block, 1 to 3, holds it.
    void monthBoundaries_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("3/1") << 3 << 1 << 3 << 3;
        QTest::newRow("3/2") << 3 << 2 << 3 << 4;
        QTest::newRow("3/3") << 3 << 3 << 1 << 3;
        QTest::newRow("3/6") << 3 << 6 << 1 << 6;
        QTest::newRow("3/12") << 3 << 12 << 1 << 12;
        // Blocks of 5 start at months 1, 6 and 11, so the last one ends at 11 + 5 - 1 = 15. The
        // number is not wrapped to 3: a caller must expect an end above 12 and not put it into a
        // date as it is.
        QTest::newRow("11/5 runs past December") << 11 << 5 << 11 << 15;
        // A length outside 1 to 12 is brought to the nearest limit, while a month outside 1 to 12
        // is refused with 0 for both ends.
        QTest::newRow("n 0 taken as 1") << 7 << 0 << 7 << 7;
        QTest::newRow("n 20 taken as 12") << 7 << 20 << 1 << 12;
        QTest::newRow("month 0") << 0 << 3 << 0 << 0;
        QTest::newRow("month 13") << 13 << 3 << 0 << 0;
    }
    void monthBoundaries()
    {
        QFETCH(int, month);
        QFETCH(int, n);
        QFETCH(int, first);
        QFETCH(int, last);
        QCOMPARE(CDate::GetMesePeriodoInizio(month, n), first);
        QCOMPARE(CDate::GetMesePeriodoFine(month, n), last);
    }

    // The same blocks turned into dates: August with n 3 lies in July to September, whatever the
    // day. The end takes the real length of its month, so February 2000 ends on the 29th, a year
    // divisible by 400 being a leap year.
    void dateBoundaries()
    {
        QCOMPARE(CDate::GetPrimaDataPeriodo(QStringLiteral("20140815"), 3), QStringLiteral("20140701"));
        QCOMPARE(CDate::GetUltimaDataPeriodo(QStringLiteral("20140815"), 3), QStringLiteral("20140930"));
        QCOMPARE(CDate::GetUltimaDataPeriodo(QStringLiteral("20000115"), 2), QStringLiteral("20000229"));
        // November with n 5 would end in month 15, which has no date in that year, so the end is
        // empty even though the input date is valid.
        QCOMPARE(CDate::GetUltimaDataPeriodo(QStringLiteral("20141115"), 5), QString());
        // Seven characters, and below a month 13, are refused with an empty text instead of being
        // completed or carried over.
        QCOMPARE(CDate::GetPrimaDataPeriodo(QStringLiteral("2014081"), 3), QString());
        QCOMPARE(CDate::GetPrimaDataPeriodo(QStringLiteral("20141315"), 3), QString());
        QCOMPARE(CDate::GetUltimaDataMese(QStringLiteral("20040210")), QStringLiteral("20040229"));
        // Year 0000 is refused, although the month and day are good.
        QCOMPARE(CDate::GetUltimaDataMese(QStringLiteral("00000210")), QString());
        QCOMPARE(CDate::GetPrimaDataProssimoMese(QStringLiteral("20141215")), QStringLiteral("20150101"));
        QCOMPARE(CDate::GetPrimaDataProssimoMese(QStringLiteral("20140131")), QStringLiteral("20140201"));
        // A month above 12 is not carried into later years: month 14 of 2014 gives 1 January of
        // that same year. The next two lines show that year 0000 and a text that is too short
        // still give an empty result.
        QCOMPARE(CDate::GetPrimaDataProssimoMese(QStringLiteral("20141415")), QStringLiteral("20140101"));
        QCOMPARE(CDate::GetPrimaDataProssimoMese(QStringLiteral("00001415")), QString());
        QCOMPARE(CDate::GetPrimaDataProssimoMese(QStringLiteral("2014")), QString());
    }

    // The result is the start of the last of the counted units, so the date moves by count - 1
    // units. A B is two months, a Q three, an S six: 3B from January moves 2 * 2 = 4 months to
    // May, and 8Q moves 7 * 3 = 21 months to October of the next year.
    void startPeriod_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("start");
        // A count of 1 moves nothing, whatever the unit. Qt Test stores a C string given to a row
        // as a QString, which is why p can fill a QString column.
        for (const char *p : { "1M", "1B", "1Q", "1S", "1Y" })
            QTest::newRow(p) << "20140101" << p << "20140101";
        QTest::newRow("2M") << "20140101" << "2M" << "20140201";
        QTest::newRow("3M") << "20140101" << "3M" << "20140301";
        QTest::newRow("7M") << "20140101" << "7M" << "20140701";
        QTest::newRow("12M") << "20140101" << "12M" << "20141201";
        QTest::newRow("24M") << "20140101" << "24M" << "20151201";
        QTest::newRow("3B") << "20140101" << "3B" << "20140501";
        QTest::newRow("6B") << "20140101" << "6B" << "20141101";
        QTest::newRow("12B") << "20140101" << "12B" << "20151101";
        QTest::newRow("2Q") << "20140101" << "2Q" << "20140401";
        QTest::newRow("5Q") << "20140101" << "5Q" << "20150101";
        QTest::newRow("8Q") << "20140101" << "8Q" << "20151001";
        QTest::newRow("5S") << "20140101" << "5S" << "20160101";
        QTest::newRow("6Y") << "20140101" << "6Y" << "20190101";
        QTest::newRow("2D") << "20140101" << "2D" << "20140102";
        // With a count of 1 the day survives; as soon as months are added the result falls on the
        // first of the month, so 10 January with 2M gives 1 February and not 10 February.
        QTest::newRow("count 1 keeps day") << "20140110" << "1M" << "20140110";
        QTest::newRow("later months go to the first") << "20140110" << "2M" << "20140201";
        // The letter may stand before or after the number, but only in upper case. A code without
        // a known unit gives an empty text, while an empty code gives the date back unchanged.
        QTest::newRow("letter first") << "20140101" << "M3" << "20140301";
        QTest::newRow("no unit") << "20140101" << "3X" << "";
        QTest::newRow("lower case is no unit") << "20140101" << "3m" << "";
        QTest::newRow("empty period") << "20140101" << "" << "20140101";
        QTest::newRow("empty date") << "" << "3M" << "";
        // The count does not fit in 32 bits; it must give an empty text and not a date made from a
        // wrapped number.
        QTest::newRow("huge count") << "20140101" << "99999999999M" << "";
    }
    void startPeriod()
    {
        QFETCH(QString, date);
        QFETCH(QString, period);
        QFETCH(QString, start);
        QCOMPARE(CDate::StartPeriod(date, period), start);
    }

    // The last day of the counted span, with the month of the date as the first one. For month
    // units the end is a month end even when the date is in mid month: 3M from 10 January covers
    // January, February and March and ends on 31 March.
    void endPeriod_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("end");
        QTest::newRow("1M") << "20140101" << "1M" << "20140131";
        QTest::newRow("2M") << "20140101" << "2M" << "20140228";
        QTest::newRow("12M") << "20140101" << "12M" << "20141231";
        QTest::newRow("24M") << "20140101" << "24M" << "20151231";
        QTest::newRow("2Q") << "20140101" << "2Q" << "20140630";
        QTest::newRow("Y3") << "20140101" << "Y3" << "20161231";
        QTest::newRow("3M mid month") << "20140110" << "3M" << "20140331";
        // February counts as month one, so four months reach May, and the end is the 31st although
        // the start was on the 28th.
        QTest::newRow("4M end Feb") << "20140228" << "4M" << "20140531";
        QTest::newRow("3B") << "20140510" << "3B" << "20141031";
        QTest::newRow("4Q") << "20140501" << "4Q" << "20150430";
        QTest::newRow("8Q") << "20140710" << "8Q" << "20160630";
        QTest::newRow("B12") << "20140101" << "B12" << "20151231";
        // Days count the start as well: 30 January plus 5 - 1 days is 3 February.
        QTest::newRow("5D") << "20140130" << "5D" << "20140203";
        // A count of 0 and a missing count are both refused here, unlike in AggiungiRipetizione,
        // where both stand for 1.
        QTest::newRow("0M") << "20140101" << "0M" << "";
        QTest::newRow("M alone") << "20140101" << "M" << "";
        QTest::newRow("no unit") << "20140101" << "12" << "";
        QTest::newRow("empty period") << "20140101" << "" << "20140101";
    }
    void endPeriod()
    {
        QFETCH(QString, date);
        QFETCH(QString, period);
        QFETCH(QString, end);
        QCOMPARE(CDate::EndPeriod(date, period), end);
    }

    // Here the whole count is added, not count - 1: M from 31 January gives 28 February, the day
    // being cut to the length of the target month. 13M reaches February 2000 and stops at the
    // 29th.
    void repetition_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("next");
        QTest::newRow("D") << "19990131" << "D" << "" << "19990201";
        QTest::newRow("W") << "19990131" << "W" << "" << "19990207";
        QTest::newRow("M") << "19990131" << "M" << "" << "19990228";
        QTest::newRow("Y") << "19990131" << "Y" << "" << "20000131";
        QTest::newRow("15D") << "19990131" << "15D" << "" << "19990215";
        QTest::newRow("13M") << "19990131" << "13M" << "" << "20000229";
        QTest::newRow("25M") << "19990131" << "25M" << "" << "20010228";
        QTest::newRow("10Y") << "19990131" << "10Y" << "" << "20090131";
        QTest::newRow("empty") << "19990131" << "" << "" << "";
        // Of the period codes, Q is no unit for a repetition. Blanks and lower case, on the other
        // hand, are accepted, which StartPeriod does not do for lower case.
        QTest::newRow("10Q") << "19990131" << "10Q" << "" << "";
        QTest::newRow("blanks and lower case") << "19990131" << " 2w " << "" << "19990214";
        QTest::newRow("0 counts as 1") << "19990131" << "0D" << "" << "19990201";
        // Once a day has been cut, the date alone no longer tells which day was meant, so the
        // reference supplies it: 28 February plus a month goes to 31 March with a reference on the
        // 31st and to 30 March with one on the 30th. In the yearly row the 29th returns as soon as
        // the year has one.
        QTest::newRow("back to the 31st") << "19990228" << "M" << "19990131" << "19990331";
        QTest::newRow("back to the 30th") << "19990228" << "M" << "19990130" << "19990330";
        QTest::newRow("back to 29 February") << "20150228" << "Y" << "20120229" << "20160229";
        QTest::newRow("not 8 characters") << "1999013" << "M" << "" << "";
    }
    void repetition()
    {
        QFETCH(QString, date);
        QFETCH(QString, repetition);
        QFETCH(QString, reference);
        QFETCH(QString, next);
        QCOMPARE(CDate::AggiungiRipetizione(date, repetition, reference), next);
    }

    // Counts the monthly steps from the start that do not pass the end, the start itself being the
    // first. From 31 January the steps fall on 28 February, 28 March and 28 April, so an end of 30
    // April gives 4 and 27 April gives 3. An empty start, or an end before the start, gives 0.
    void countMonths()
    {
        QCOMPARE(CDate::ContaMesi(QStringLiteral("20140101"), QStringLiteral("20140331")), 3);
        QCOMPARE(CDate::ContaMesi(QStringLiteral("20140131"), QStringLiteral("20140430")), 4);
        QCOMPARE(CDate::ContaMesi(QStringLiteral("20140131"), QStringLiteral("20140427")), 3);
        QCOMPARE(CDate::ContaMesi(QString(), QStringLiteral("20140430")), 0);
        QCOMPARE(CDate::ContaMesi(QStringLiteral("20140501"), QStringLiteral("20140430")), 0);
        QCOMPARE(CDate::ContaMesi(QStringLiteral("00010101"), QStringLiteral("99991231")), 9999 * 12);
        // As text, 2015 sorts after every date of 2014 but before 20150128, so the twelve steps of
        // 2014 count and the next one does not.
        QCOMPARE(CDate::ContaMesi(QStringLiteral("20140131"), QStringLiteral("2015")), 12);   // compared as text
    }

    void countMonthsMatchesStepByStep()
    {
        // Against the chain of one-month steps, over starts on every kind
        // of month end and ends around them.
        const QDate starts[] = { QDate(2014, 1, 31), QDate(2015, 12, 31), QDate(2016, 1, 30), QDate(2016, 2, 29),
                                 QDate(2014, 3, 28), QDate(2014, 5, 1), QDate(1999, 8, 31) };
        for (const QDate &s : starts) {
            // The first end lies three days before the start, where the count must be 0. Steps of
            // 7 days then let the ends fall on varying days of the month over more than two years.
            for (int days = -3; days < 800; days += 7) {
                const QDate e = s.addDays(days);
                int expected = 0;
                // Each step starts from the previous result, not from s, so a day once cut stays
                // cut: 31 January, 28 February, 28 March. Adding 1, 2, 3 months to s would give 31
                // March and could differ by one for ends near a month end.
                for (QDate d = s; d <= e; d = d.addMonths(1))
                    ++expected;
                QCOMPARE(CDate::ContaMesi(CDate::FromQDate(s), CDate::FromQDate(e)), expected);
            }
        }
    }

    // The sign carries the unit: positive lengths are months, negative ones are days, and 0 is no
    // frequency. NomePeriodo, tested below, reads its argument the same way.
    void frequencySymbol()
    {
        QCOMPARE(CDate::GetFrequencySymbol(3), QStringLiteral("3M"));
        QCOMPARE(CDate::GetFrequencySymbol(-7), QStringLiteral("7D"));
        QCOMPARE(CDate::GetFrequencySymbol(0), QString());
    }

    // A span is recognised by the one unit it fills exactly, and the other three answers stay 0: a
    // full year is not also reported as a half. The year answer is the year itself, the others are
    // numbers counted from 1.
    void exactPeriods_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<int>("month");
        QTest::newRow("year") << "20140101" << "20141231" << 2014 << 0 << 0 << 0;
        QTest::newRow("first half") << "20140101" << "20140630" << 0 << 1 << 0 << 0;
        QTest::newRow("second half") << "20140701" << "20141231" << 0 << 2 << 0 << 0;
        QTest::newRow("second quarter") << "20140401" << "20140630" << 0 << 0 << 2 << 0;
        QTest::newRow("fourth quarter") << "20141001" << "20141231" << 0 << 0 << 4 << 0;
        QTest::newRow("February leap") << "20160201" << "20160229" << 0 << 0 << 0 << 2;
        // In a leap year 1 to 28 February leaves a day out, so it is no exact month.
        QTest::newRow("February short") << "20160201" << "20160228" << 0 << 0 << 0 << 0;
        QTest::newRow("two years") << "20140101" << "20151231" << 0 << 0 << 0 << 0;
        QTest::newRow("empty") << "" << "" << 0 << 0 << 0 << 0;
    }
    void exactPeriods()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, year);
        QFETCH(int, half);
        QFETCH(int, quarter);
        QFETCH(int, month);
        QCOMPARE(CDate::GetPeriodoEsatto_Anno(start, end), year);
        QCOMPARE(CDate::GetPeriodoEsatto_Sem(start, end), half);
        QCOMPARE(CDate::GetPeriodoEsatto_Trim(start, end), quarter);
        QCOMPARE(CDate::GetPeriodoEsatto_Mese(start, end), month);
    }

    // The span just before, of the same length. Whole months are moved by months, so February to
    // April becomes November to January although the days differ in number. Other spans are moved
    // by days: 10 to 20 January is 11 days, and 30 December to 9 January is 11 days too.
    void previousPeriod_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("prevStart");
        QTest::addColumn<QString>("prevEnd");
        QTest::newRow("whole months") << "20140201" << "20140430" << "20131101" << "20140131";
        QTest::newRow("days") << "20140110" << "20140120" << "20131230" << "20140109";
        QTest::newRow("quarter") << "20140401" << "20140630" << "20140101" << "20140331";
        QTest::newRow("year") << "20140101" << "20141231" << "20130101" << "20131231";
        QTest::newRow("month") << "20140301" << "20140331" << "20140201" << "20140228";
        QTest::newRow("half") << "20140701" << "20141231" << "20140101" << "20140630";
        // One unusable date empties both ends, even if the other is good.
        QTest::newRow("invalid") << "2014" << "20141231" << "" << "";
    }
    void previousPeriod()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, prevStart);
        QFETCH(QString, prevEnd);
        const CPeriod p = CPeriod::PeriodoPrecedente(start, end);
        QCOMPARE(p.GetDataInizio(), prevStart);
        QCOMPARE(p.GetDataFine(), prevEnd);
    }

    // Both ends go back by the number of years. When the span is made of whole months, its end
    // stays a month end: 28 February 2017 becomes 29 February 2016, and 29 February 2016 becomes
    // 28 February 2015.
    void previousYear_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("prevStart");
        QTest::addColumn<QString>("prevEnd");
        QTest::newRow("leap February back") << "20160201" << "20160229" << 1 << "20150201" << "20150228";
        QTest::newRow("February into leap year") << "20170201" << "20170228" << 1 << "20160201" << "20160229";
        QTest::newRow("not exact keeps the day") << "20170201" << "20170228" << 1 << "20160201" << "20160229";
        // The start on the 10th makes this a span of days, so the 28th stays the 28th although
        // February 2016 has one day more.
        QTest::newRow("days") << "20170210" << "20170228" << 1 << "20160210" << "20160228";
        QTest::newRow("two years") << "20170101" << "20171231" << 2 << "20150101" << "20151231";
        QTest::newRow("zero years") << "20170101" << "20171231" << 0 << "" << "";
    }
    void previousYear()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, years);
        QFETCH(QString, prevStart);
        QFETCH(QString, prevEnd);
        const CPeriod p = CPeriod::AnnoPrecedente(start, end, years);
        QCOMPARE(p.GetDataInizio(), prevStart);
        QCOMPARE(p.GetDataFine(), prevEnd);
    }

    // An exact year, half, quarter or month gets a name of its own; other spans are written as
    // start / end. The flag given to CreaString_PeriodoEsatto chooses short or long words, not a
    // different layout.
    void periodName_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("longName");
        QTest::newRow("year") << "20140101" << "20141231" << "2014" << "2014";
        QTest::newRow("quarter") << "20140401" << "20140630" << "2.Quart '14" << "2. Quarter '14";
        QTest::newRow("half") << "20140701" << "20141231" << "2.Sem '14" << "2. Semester '14";
        QTest::newRow("month") << "20140101" << "20140131" << "Jan '14" << "January '14";
        // The two digits after the apostrophe keep their zero, while a year such as 798 is written
        // whole and without an apostrophe.
        QTest::newRow("year 2005") << "20050301" << "20050331" << "Mar '05" << "March '05";
        QTest::newRow("early year") << "07980301" << "07980331" << "Mar 798" << "March 798";
        // A year common to both ends is written once, after the end; when the years differ each
        // end carries its own. Days are left out if the span is made of whole months.
        QTest::newRow("days") << "20140115" << "20140320" << "15 Jan / 20 Mar '14" << "15 January / 20 March '14";
        QTest::newRow("whole months across years") << "20131201" << "20140131" << "Dec '13 / Jan '14" << "December '13 / January '14";
        QTest::newRow("days across years") << "20131205" << "20140110" << "5 Dec '13 / 10 Jan '14" << "5 December '13 / 10 January '14";
        QTest::newRow("no year") << "" << "20140131" << "" << "";
    }
    void periodName()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, shortName);
        QFETCH(QString, longName);
        const CPeriod p(start, end);
        QCOMPARE(p.CreaString_PeriodoEsatto(true), shortName);
        QCOMPARE(p.CreaString_PeriodoEsatto(false), longName);
    }

    // NomePeriodo knows only certain lengths and answers an empty text for others, here 5 months
    // and 2 days. The two functions at the end take a plain positive number and write it out for
    // lengths such as 18 or 10.
    void lengthNames()
    {
        QCOMPARE(CPeriod::NomePeriodo(0), QStringLiteral("None"));
        QCOMPARE(CPeriod::NomePeriodo(3), QStringLiteral("3 Months (Quarter)"));
        QCOMPARE(CPeriod::NomePeriodo(6), QStringLiteral("6 Months (Semester)"));
        QCOMPARE(CPeriod::NomePeriodo(12), QStringLiteral("Yearly"));
        QCOMPARE(CPeriod::NomePeriodo(-7), QStringLiteral("Weekly"));
        QCOMPARE(CPeriod::NomePeriodo(-1), QStringLiteral("Daily"));
        QCOMPARE(CPeriod::NomePeriodo(5), QString());
        QCOMPARE(CPeriod::NomePeriodo(-2), QString());
        QCOMPARE(CPeriod::NomePeriodoMesi(18), QStringLiteral("18 Months"));
        QCOMPARE(CPeriod::NomePeriodoGiorni(10), QStringLiteral("10 Days"));
    }
};

} // namespace zt_cperiod

using zt_cperiod::tst_CPeriod;

ZEL_TEST_GUILESS(tst_CPeriod)
#include "tst_cperiod.moc"
