/*
 * Checks the date functions of CDate and the time functions of CTime, which hold a date as eight
 * digits, year first, and a time as nine digits down to milliseconds. Most tests are pairs: a slot
 * ending in _data fills a table, and QtTest runs the slot of the same name once for each row.
 * Where the result depends on today, the test first pins ZelClock to a fixed moment. The last
 * tests compare names in the source language, through an installed translator and through a
 * LangModule passed in.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/cdate.h"
#include "system/cperiod.h"
#include "system/languagedll.h"
#include "system/zelclock.h"

namespace zt_cdate {

namespace {
// A translator answering a few texts of one language, by context.
class FakeTranslator : public QTranslator
{
public:
    explicit FakeTranslator(const QHash<QString, QString> &texts) : m_texts(texts) {}
    // A QTranslator without a loaded file reports itself empty, so the override is needed for
    // texts that come from the hash.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        // The key joins context and source, as in "CDate|January". A missing key gives a null
        // string, which Qt takes as untranslated, so it goes on to the source text.
        return m_texts.value(QLatin1String(context) + QLatin1Char('|') + QLatin1String(source));
    }

private:
    QHash<QString, QString> m_texts;
};
}

class tst_CDate : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after every test function and data row, even a failed one, so a pinned
    // clock does not leak into the next test.
    void cleanup() { ZelClock::reset(); }

    void readParts_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("quarter");
        QTest::newRow("plain") << "20140415" << 2014 << 4 << 15 << 2;
        QTest::newRow("year end") << "20141231" << 2014 << 12 << 31 << 4;
        QTest::newRow("early year") << "07980615" << 798 << 6 << 15 << 2;
        // Any length other than eight makes all the parts 0; nothing is read from the piece that
        // is there.
        QTest::newRow("too short") << "2014" << 0 << 0 << 0 << 0;
        QTest::newRow("too long") << "201404150" << 0 << 0 << 0 << 0;
        // With the right length the parts are judged one by one: the year survives, while month 13
        // and day 32 become 0, and the quarter follows the month.
        QTest::newRow("month 13, day 32") << "20141332" << 2014 << 0 << 0 << 0;
        QTest::newRow("month 0") << "20140005" << 2014 << 0 << 5 << 0;
        QTest::newRow("empty") << "" << 0 << 0 << 0 << 0;
    }
    void readParts()
    {
        QFETCH(QString, date);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, quarter);
        QCOMPARE(CDate::GetAnno(date), year);
        QCOMPARE(CDate::GetMese(date), month);
        QCOMPARE(CDate::GetGiorno(date), day);
        QCOMPARE(CDate::GetQuartale(date), quarter);
    }

    void lastDayOfMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("Feb 2000") << 2000 << 2 << 29;
        QTest::newRow("Feb 2004") << 2004 << 2 << 29;
        QTest::newRow("Feb 2001") << 2001 << 2 << 28;
        QTest::newRow("Feb 2002") << 2002 << 2 << 28;
        // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is
        // one.
        QTest::newRow("Feb 1900") << 1900 << 2 << 28;
        QTest::newRow("April") << 2014 << 4 << 30;
        QTest::newRow("January") << 2014 << 1 << 31;
        // A month or year out of range gives 0 days, so a caller can use the result as a validity
        // test.
        QTest::newRow("month 13") << 2014 << 13 << 0;
        QTest::newRow("year 0") << 0 << 1 << 0;
        QTest::newRow("year 10000") << 10000 << 1 << 0;
    }
    void lastDayOfMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(CDate::GetUltimoGiornoMese(year, month), days);
    }

    void testaData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("after");
        // Text that does not read as a number is cleared and then counts as valid, because an
        // empty date is allowed.
        QTest::newRow("not a number is no date") << "abc" << true << "";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("zeros") << "00000000" << true << "";
        QTest::newRow("sign") << "+2014" << false << "+2014";
        // Ten digits that still fit in 32 bits are cut to the first eight; the twelve digits of
        // the last row do not fit and are cleared instead.
        QTest::newRow("cut to eight") << "2014013100" << true << "20140131";
        QTest::newRow("30 February") << "20140230" << false << "20140230";
        QTest::newRow("29 February leap") << "20000229" << true << "20000229";
        QTest::newRow("29 February 1900") << "19000229" << false << "19000229";
        QTest::newRow("year 0") << "00000101" << false << "00000101";
        QTest::newRow("short digits") << "2014013" << false << "2014013";
        QTest::newRow("beyond 32 bits") << "201401310000" << true << "";
    }
    void testaData()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, after);
        // TestaData may rewrite its argument, so the text is compared after the call. In the
        // rejected rows it must come back as it was.
        QCOMPARE(CDate::TestaData(text), valid);
        QCOMPARE(text, after);
    }

    void typedCellDate_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("date");
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("typed") << "14.3.2001" << true << "20010314";
        // Missing month and year are taken from the clock, pinned to 6 July 2009, so "5" becomes 5
        // July 2009.
        QTest::newRow("day only") << "5" << true << "20090705";
        QTest::newRow("no such day") << "31.4.2001" << false << "unchanged";
        QTest::newRow("month 13") << "1.13.2001" << false << "unchanged";
    }
    void typedCellDate()
    {
        QFETCH(QString, cell);
        QFETCH(bool, valid);
        QFETCH(QString, date);
        ZelClock::setFixed(QDateTime(QDate(2009, 7, 6), QTime(10, 0)));
        // The marker shows whether the output was written: a refused cell must leave it alone,
        // while an empty cell must replace it with an empty date.
        QString out = QStringLiteral("unchanged");
        QCOMPARE(CDate::TestaData_ConvIntDateToSNum(cell, out), valid);
        QCOMPARE(out, date);
    }

    void creaData_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("date");
        // A day the month does not have gives an empty text; it does not roll over into March.
        QTest::newRow("30 February") << 2014 << 2 << 30 << "";
        QTest::newRow("early year") << 798 << 6 << 15 << "07980615";
        QTest::newRow("plain") << 2014 << 1 << 5 << "20140105";
        QTest::newRow("negative year") << -5 << 1 << 1 << "";
        // The padded text "100010105" would read as 10 October 1000 once cut.
        QTest::newRow("five-digit year") << 10001 << 1 << 5 << "";
    }
    void creaData()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, date);
        QCOMPARE(CDate::CreaData(year, month, day), date);
    }

    void qdateRoundTrip()
    {
        QCOMPARE(CDate::ToQDate(QStringLiteral("07980615")), QDate(798, 6, 15));
        QCOMPARE(CDate::FromQDate(QDate(798, 6, 15)), QStringLiteral("07980615"));
        QCOMPARE(CDate::FromQDate(QDate(2004, 3, 1)), QStringLiteral("20040301"));
        QVERIFY(!CDate::ToQDate(QStringLiteral("20140230")).isValid());
        // Only the plain eight-digit form is read here; text with dashes has to go through
        // FromIsoDate first.
        QVERIFY(!CDate::ToQDate(QStringLiteral("2014-1-1")).isValid());
        QVERIFY(!CDate::ToQDate(QString()).isValid());
        QVERIFY(CDate::FromQDate(QDate()).isEmpty());
        // Weekdays count from Monday as 1 to Sunday as 7.
        QCOMPARE(CDate::GiornoSettimana(2009, 7, 6), 1);
        QCOMPARE(CDate::GiornoSettimana(2014, 1, 5), 7);
    }

    void iso()
    {
        QCOMPARE(CDate::ToIsoDate(QStringLiteral("20150102")), QStringLiteral("2015-01-02"));
        QCOMPARE(CDate::ToIsoDate(QStringLiteral("2015")), QString());
        QCOMPARE(CDate::FromIsoDate(QStringLiteral("2015")), QString());
        QCOMPARE(CDate::FromIsoDate(QStringLiteral("0798-06-15")), QStringLiteral("07980615"));
        // Eight digits without dashes are accepted as they are, but the dashed form needs
        // two-digit months and days, so "2015-1-2" gives an empty text.
        QCOMPARE(CDate::FromIsoDate(QStringLiteral("20150102")), QStringLiteral("20150102"));
        QCOMPARE(CDate::FromIsoDate(QStringLiteral("2015-1-2")), QString());
        QCOMPARE(CDate::FromIsoDate(CDate::ToIsoDate(QStringLiteral("19991231"))), QStringLiteral("19991231"));
    }

    void addMonths_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("to");
        QTest::newRow("31 Jan +1") << "19990131" << 1 << "19990228";
        // The months are added in one step from the original day. Going by way of 28 February
        // would lose the 31st and end on 28 March.
        QTest::newRow("31 Jan +2") << "19990131" << 2 << "19990331";
        QTest::newRow("31 Jan +3") << "19990131" << 3 << "19990430";
        QTest::newRow("31 Jan +36") << "19990131" << 36 << "20020131";
        QTest::newRow("29 Feb +12") << "20080229" << 12 << "20090228";
        QTest::newRow("29 Feb +24") << "20080229" << 24 << "20100228";
        // The day number is kept, not the position at the end of the month: 29 February leads to
        // 29 March, not to the 31st.
        QTest::newRow("29 Feb +1") << "20080229" << 1 << "20080329";
        QTest::newRow("29 Feb -1") << "20080229" << -1 << "20080129";
        QTest::newRow("invalid date") << "20080230" << 1 << "";
        // The result would need a five-digit year, which the eight-digit form cannot hold, so it
        // is empty.
        QTest::newRow("past year 9999") << "99991201" << 1 << "";
    }
    void addMonths()
    {
        QFETCH(QString, from);
        QFETCH(int, months);
        QFETCH(QString, to);
        QCOMPARE(CDate::AggiungiMesi(from, months), to);
    }

    void addDays_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("to");
        QTest::newRow("10") << 10 << "19991130";
        QTest::newRow("11") << 11 << "19991201";
        QTest::newRow("42") << 42 << "20000101";
        // From 20 November 1999, 42 days reach 1 January 2000; 31 more reach 1 February and 28
        // more the leap day, 101 in all.
        QTest::newRow("101") << 101 << "20000229";
        QTest::newRow("103") << 103 << "20000302";
        QTest::newRow("365") << 365 << "20001119";
        QTest::newRow("731") << 731 << "20011120";
        QTest::newRow("-1") << -1 << "19991119";
    }
    void addDays()
    {
        QFETCH(int, days);
        QFETCH(QString, to);
        QCOMPARE(CDate::AggiungiGiorni(QStringLiteral("19991120"), days), to);
    }

    void addYears()
    {
        // A leap day moved to a common year falls back to 28 February; four years on it is kept.
        QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20080229"), 1), QStringLiteral("20090228"));
        QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20080229"), 4), QStringLiteral("20120229"));
        QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20080115"), -10), QStringLiteral("19980115"));
        QCOMPARE(CDate::AggiungiAnni(QStringLiteral("2008"), 1), QString());
    }

    void yearWithCentury_data()
    {
        QTest::addColumn<int>("today");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("expected");
        // A short year is put in the current century unless that lies more than ten years ahead:
        // in 2024, 34 becomes 2034, but 35 would be eleven years off and becomes 1935.
        QTest::newRow("34 in 2024") << 2024 << 34 << 2034;
        QTest::newRow("35 in 2024") << 2024 << 35 << 1935;
        // Three digits are taken as a full year and left unchanged.
        QTest::newRow("101 in 2024") << 2024 << 101 << 101;
        QTest::newRow("0 in 2024") << 2024 << 0 << 2000;
        QTest::newRow("95 in 2090") << 2090 << 95 << 2095;
        // The next century is not tried: 2105 is only ten years away, yet the result is 2005.
        QTest::newRow("5 in 2095") << 2095 << 5 << 2005;
    }
    void yearWithCentury()
    {
        QFETCH(int, today);
        QFETCH(int, year);
        QFETCH(int, expected);
        ZelClock::setFixed(QDateTime(QDate(today, 6, 1), QTime(12, 0)));
        QCOMPARE(CDate::GetAnnoConSecolo(year), expected);
    }

    void todayFromClock()
    {
        ZelClock::setFixed(QDateTime(QDate(2009, 7, 6), QTime(3, 21, 4, 555)));
        QCOMPARE(CDate::DataOggi(), QStringLiteral("20090706"));
        QCOMPARE(CDate::AnnoOggi(), 2009);
        QCOMPARE(CDate::MeseOggi(), 7);
        QCOMPARE(CDate::GiornoOggi(), 6);
        // Hour, minute, second and millisecond are padded to 2, 2, 2 and 3 digits, so 3:21:04.555
        // has a leading zero.
        QCOMPARE(CTime::OraAdesso(), QStringLiteral("032104555"));
    }

    void toIsoTime_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("iso");
        QTest::newRow("with ms") << "152036001" << "15:20:36.001";
        // The fraction is left out when the milliseconds are zero, and midnight is written out in
        // full.
        QTest::newRow("midnight") << "000000000" << "00:00:00";
        QTest::newRow("short") << "1520" << "";
    }
    void toIsoTime()
    {
        QFETCH(QString, time);
        QFETCH(QString, iso);
        QCOMPARE(CTime::ToIsoTime(time), iso);
    }

    void fromIsoTime_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("time");
        // Colons, seconds and the fraction are all optional; the six spellings give the same nine
        // digits.
        const char *const fifteenTwenty[] = { "1520", "15:20", "152000", "15:20:00", "152000.000", "15:20:00.000" };
        for (const char *s : fifteenTwenty)
            QTest::newRow(s) << s << "152000000";
        // In this direction midnight becomes an empty text, so a midnight written by ToIsoTime
        // does not come back as nine zeros.
        const char *const zero[] = { "", "0000", "00:00", "000000", "00:00:00", "000000000", "000000.000", "00:00:00.000" };
        for (const char *s : zero)
            QTest::newRow(qPrintable(QStringLiteral("zero %1").arg(s))) << s << "";
        QTest::newRow("1 ms") << "00:00:00.001" << "000000001";
        // The digits are not held to the range of a clock: hour 24 passes through. What decides is
        // the number of digits, so the next two rows give an empty text.
        QTest::newRow("not checked") << "2400" << "240000000";
        QTest::newRow("bad length") << "15:2" << "";
        QTest::newRow("bad length no colon") << "15200" << "";
        QTest::newRow("nine digits") << "152036001" << "152036001";
    }
    void fromIsoTime()
    {
        QFETCH(QString, iso);
        QFETCH(QString, time);
        QCOMPARE(CTime::FromIsoTime(iso), time);
    }

    void names()
    {
        QCOMPARE(CDate::NomeMese(13), QString());
        QCOMPARE(CDate::NomeMese(-1), QString());
        // Index 0 gives the general word for the full month name, but an empty text for the short
        // one. Other numbers outside the range are empty too.
        QCOMPARE(CDate::NomeMese(0), QStringLiteral("Month"));
        QCOMPARE(CDate::NomeMese(12), QStringLiteral("December"));
        QCOMPARE(CDate::NomeMeseCorto(0), QString());
        QCOMPARE(CDate::NomeMeseCorto(9), QStringLiteral("Sep"));
        QCOMPARE(CDate::NomeGiorno(7), QStringLiteral("Sunday"));
        QCOMPARE(CDate::NomeGiorno(8), QString());
        QCOMPARE(CDate::NomeGiornoCorto(1), QStringLiteral("Mon"));
        QCOMPARE(CDate::NomeTrimestre(0), QStringLiteral("Quarter"));
        QCOMPARE(CDate::NomeTrimestre(3), QStringLiteral("3. Quarter"));
        QCOMPARE(CDate::NomeTrimestreCorto(4), QStringLiteral("4.Quart"));
        QCOMPARE(CDate::NomeTrimestreCorto(5), QString());
        QCOMPARE(CDate::NomeSemestre(2), QStringLiteral("2. Semester"));
        QCOMPARE(CDate::NomeSemestreCorto(1), QStringLiteral("1.Sem"));
        QCOMPARE(CDate::NomeSemestreCorto(3), QString());
        QCOMPARE(CDate::NomeSettimana(), QStringLiteral("Week"));
        QCOMPARE(CDate::NomeAnno(), QStringLiteral("Year"));
    }

    void namesThroughActiveTranslator()
    {
        // The third entry has the right text under another context and must not be used for CDate.
        FakeTranslator german({ { "CDate|January", "Januar" }, { "CDate|2.Quart", "2.Quartal" },
                                { "Other|March", "wrong context" } });
        QCoreApplication::installTranslator(&german);
        QCOMPARE(CDate::NomeMese(1), QStringLiteral("Januar"));
        QCOMPARE(CDate::NomeMese(3), QStringLiteral("March"));   // untranslated: the source text
        // These dates span exactly the second quarter, so the period text is built from CDate's
        // short quarter name and must pick up its translation.
        QCOMPARE(CPeriod(QStringLiteral("20140401"), QStringLiteral("20140630")).CreaString_PeriodoEsatto(true),
                 QStringLiteral("2.Quartal '14"));
        QCoreApplication::removeTranslator(&german);
        // Once the translator is removed the source text is back at once, so names are looked up
        // at each call and not kept.
        QCOMPARE(CDate::NomeMese(1), QStringLiteral("January"));
    }

    void namesThroughLanguageModule()
    {
        // The module translates into its own language whatever is active.
        LangModule italian(new FakeTranslator({ { "LangModuleInfo|en_US", "it_IT" },
                                                { "CDate|December", "Dicembre" },
                                                { "CDate|Sun", "Dom" },
                                                { "CPeriod|Yearly", "Annuale" },
                                                { "CPeriod|%1 Months", "%1 mesi" } }),
                           QStringLiteral("it.qm"));
        QCOMPARE(CDate::NomeMese(12, &italian), QStringLiteral("Dicembre"));
        QCOMPARE(CDate::NomeGiornoCorto(7, &italian), QStringLiteral("Dom"));
        // Without the module argument the same call stays in the source language, since no
        // translator is installed in the application here.
        QCOMPARE(CDate::NomeMese(12), QStringLiteral("December"));
        QCOMPARE(CPeriod::NomePeriodo(12, &italian), QStringLiteral("Annuale"));
        // The text is translated with its placeholder still in it and the number is filled in
        // afterwards; the other order would look for "18 Months" and find nothing.
        QCOMPARE(CPeriod::NomePeriodoMesi(18, &italian), QStringLiteral("18 mesi"));
        QCOMPARE(CDate::NomeMese(13, &italian), QString());
    }
};

} // namespace zt_cdate

using zt_cdate::tst_CDate;

// The class sits in a namespace, so the using line above brings its plain name to the macro. The
// .moc include below is needed because a class with Q_OBJECT is defined in a source file.
ZEL_TEST_GUILESS(tst_CDate)
#include "tst_cdate.moc"
