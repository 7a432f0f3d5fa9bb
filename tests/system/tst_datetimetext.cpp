/*
 * Checks how a text is converted in place between the compact stored digits of a date or time and
 * the forms that are shown, typed or written to XML. Most conversions return a flag and leave the
 * result in the string itself, so the slots check the flag first and then the text. Results can
 * depend on three things shared by the whole process: the default locale, the clock in ZelClock
 * and the set-up reached through CStart. A slot sets what it needs before converting, and clock
 * and locale are put back between slots.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/cstart.h"
#include "system/cstringw.h"
#include "system/csystem.h"
#include "system/languagedll.h"
#include "system/zelclock.h"

namespace zt_datetimetext {

// The date and time forms of cell texts: stored "yyyyMMdd" / "hhmmsszzz"
// against display and typed forms.
class tst_DateTimeText : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first slot. As cleanup() runs only after a slot, the first
    // one would otherwise start in the locale of the machine.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // QtTest calls this after every slot and every data row, also when a check has failed and left
    // the slot early. A slot may therefore end with a fixed clock or a foreign locale.
    void cleanup()
    {
        ZelClock::reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void clean()
    {
        CStringW d(QStringLiteral("2023-12-31"));
        d.ConvSNumPulisciPerData();
        QCOMPARE(d.toString(), QStringLiteral("20231231"));
        // Only six digits remain here, too few for a date, so the text is emptied. Surplus digits
        // are cut instead: "2023-12-31-99" keeps its first eight, 20231231.
        d = QStringLiteral("2023-12");
        d.ConvSNumPulisciPerData();
        QCOMPARE(d.toString(), QString());
        d = QStringLiteral("2023-12-31-99");
        d.ConvSNumPulisciPerData();
        QCOMPARE(d.toString(), QStringLiteral("20231231"));

        CStringW t(QStringLiteral("08:33:28.000"));
        t.ConvSNumPulisciPerTime();
        QCOMPARE(t.toString(), QStringLiteral("083328000"));
        // A short time is emptied here and not filled up with zeros, although ConvSNumToQTime()
        // accepts four digits.
        t = QStringLiteral("08:33");
        t.ConvSNumPulisciPerTime();
        QCOMPARE(t.toString(), QString());
    }

    void toQDate()
    {
        // The clock is fixed because a malformed text falls back to today: an empty one, one with
        // fewer than eight characters, or one with a letter among the digits.
        ZelClock::setFixed(QDateTime(QDate(2009, 7, 6), QTime(10, 0)));
        CStringW empty;
        QCOMPARE(empty.ConvSNumToQDate(), QDate(2009, 7, 6));
        CStringW shortText(QStringLiteral("2023"));
        QCOMPARE(shortText.ConvSNumToQDate(), QDate(2009, 7, 6));
        CStringW letters(QStringLiteral("2023a231"));
        QCOMPARE(letters.ConvSNumToQDate(), QDate(2009, 7, 6));
        CStringW longText(QStringLiteral("2023123199"));
        QCOMPARE(longText.ConvSNumToQDate(), QDate(2023, 12, 31));
        QCOMPARE(longText.toString(), QStringLiteral("20231231"));   // cut in place
        // Eight digits that name no calendar day give an invalid date. The fallback to today does
        // not apply, so callers still have to test isValid().
        CStringW noDate(QStringLiteral("20230230"));
        QVERIFY(!noDate.ConvSNumToQDate().isValid());
    }

    void toQTime_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QTime>("time");
        // Unlike the date conversion, an empty time does not fall back to the clock but gives a
        // null QTime.
        QTest::newRow("empty") << "" << QTime();
        // Missing seconds and milliseconds count as zero.
        QTest::newRow("hours and minutes") << "2301" << QTime(23, 1, 0, 0);
        QTest::newRow("full") << "230113005" << QTime(23, 1, 13, 5);
        // QTime ends at 23:59:59.999, so the stored end of day, hour 24, has no QTime value. It
        // can only be shown through ConvSNumToIntTime().
        QTest::newRow("hour 24") << "240000000" << QTime();
        QTest::newRow("minute 60") << "106000000" << QTime();
    }
    void toQTime()
    {
        QFETCH(QString, stored);
        QFETCH(QTime, time);
        QCOMPARE(CStringW(stored).ConvSNumToQTime(), time);
    }

    void fromQDateTime()
    {
        CStringW s;
        s.ConvFromQTime(QTime(9, 5, 3, 7));
        QCOMPARE(s.toString(), QStringLiteral("090503007"));
        s.ConvFromQDate(QDate(2004, 3, 1));
        QCOMPARE(s.toString(), QStringLiteral("20040301"));
        // The year is padded to four digits, 798 to 0798, because the stored form relies on fixed
        // positions.
        s.ConvFromQDate(QDate(798, 6, 15));
        QCOMPARE(s.toString(), QStringLiteral("07980615"));
        s.ConvFromQDate(QDate());
        QCOMPARE(s.toString(), QString());
    }

    // The "ok" column tells whether the stored text was acceptable, not whether a date is shown:
    // true with an empty text is a valid outcome.
    void dateToDisplay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ok");
        QTest::newRow("long weekday") << "20090706" << "dddd dd-mm-yy" << "Monday 06-07-09" << true;
        QTest::newRow("short weekday") << "20090706" << "ddd dd-mm-yy" << "Mon 06-07-09" << true;
        QTest::newRow("month name") << "20090706" << "ddd dd-mmm-yy" << "Mon 06-Jul-09" << true;
        QTest::newRow("four-digit year") << "20040301" << "dd-mm-yyyy" << "01-03-2004" << true;
        QTest::newRow("two-digit year") << "20040301" << "dd-mm-yy" << "01-03-04" << true;
        QTest::newRow("year first") << "20040301" << "yy-dd-mm" << "04-01-03" << true;
        // Without separators the number of letters sets the least width of each part: 1 March 2004
        // gives "1", "3" and "04", so "1304".
        QTest::newRow("short parts") << "20040301" << "dmyy" << "1304" << true;
        // The stored form holds digits only. A dash makes the call return false, whereas 30
        // February in the next row consists of digits and returns true; both leave the text empty.
        QTest::newRow("foreign character") << "2004-03-01" << "dd-mm-yy" << "" << false;
        QTest::newRow("no calendar date") << "20040230" << "dd-mm-yy" << "" << true;
        QTest::newRow("empty") << "" << "dd-mm-yy" << "" << true;
        // With an empty format and no set-up, the default dd.mm.yy applies.
        QTest::newRow("no set-up default") << "20040301" << "" << "01.03.04" << true;
    }
    void dateToDisplay()
    {
        QFETCH(QString, stored);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QFETCH(bool, ok);
        CStringW s(stored);
        QCOMPARE(s.ConvSNumToIntDate(format), ok);
        QCOMPARE(s.toString(), shown);
    }

    void dateToDisplayWithSetUp()
    {
        CStart start;
        // The set-up pattern is in Qt notation with a capital M for the month, while formats
        // passed as an argument use a small m. An empty argument selects the set-up pattern.
        CStart::setupInt->shortDateFormat = QStringLiteral("d MMM yyyy");
        CStringW s(QStringLiteral("20090706"));
        QVERIFY(s.ConvSNumToIntDate(QString()));
        QCOMPARE(s.toString(), QStringLiteral("6 Jul 2009"));

        CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yy");
        s = QStringLiteral("20090706");
        // The two-digit year of the set-up pattern is widened to four digits, so dd.MM.yy shows
        // 2009 and not 09.
        QVERIFY(s.ConvSNumToIntDate_YearThousand());
        QCOMPARE(s.toString(), QStringLiteral("06.07.2009"));
        s = QString();
        QVERIFY(s.ConvSNumToIntDate_YearThousand());
        QCOMPARE(s.toString(), QString());
    }

    void dateToDisplayInGerman()
    {
        // Weekday and month names follow the default locale; the dots and blanks of the format are
        // carried over as they stand.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CStringW s(QStringLiteral("20090706"));
        QVERIFY(s.ConvSNumToIntDate(QStringLiteral("dddd dd. mmmm yyyy")));
        QCOMPARE(s.toString(), QStringLiteral("Montag 06. Juli 2009"));
    }

    void dateToDisplaySameDateRunning()
    {
        // Rows running with one date: each shows it in the locale and the
        // format of its own call, never what the row before was shown as.
        const QString format = QStringLiteral("dddd dd. mmmm yyyy");
        // The locale is set before each conversion while date and format stay the same, so a
        // changed result can only come from the locale.
        auto shown = [&format](const QLocale &locale) {
            QLocale::setDefault(locale);
            CStringW s(QStringLiteral("20090706"));
            return s.ConvSNumToIntDate(format) ? s.toString() : QString();
        };
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        // The second English call repeats the first, then the language changes and changes back.
        // If a result is kept for reuse, it has to be tied to the locale, and to the format as
        // well, as the last conversion shows.
        QCOMPARE(shown(english), QStringLiteral("Monday 06. July 2009"));
        QCOMPARE(shown(english), QStringLiteral("Monday 06. July 2009"));
        QCOMPARE(shown(german), QStringLiteral("Montag 06. Juli 2009"));
        QCOMPARE(shown(english), QStringLiteral("Monday 06. July 2009"));
        CStringW other(QStringLiteral("20090706"));
        QVERIFY(other.ConvSNumToIntDate(QStringLiteral("dd-mm-yyyy")));
        QCOMPARE(other.toString(), QStringLiteral("06-07-2009"));
        QLocale::setDefault(english);
    }

    void dateToDisplayInModuleLanguage()
    {
        // A language module formats in its own locale, whatever the default.
        struct Italian : QTranslator
        {
            bool isEmpty() const override { return false; }
            QString translate(const char *context, const char *source, const char *, int) const override
            {
                // The module learns its locale by translating the source text "en_US" in this
                // context. Every other text returns a null string, which Qt takes as not
                // translated.
                if (qstrcmp(context, "LangModuleInfo") == 0 && qstrcmp(source, "en_US") == 0)
                    return QStringLiteral("it_IT");
                return QString();
            }
        };
        LangModule italian(new Italian, QStringLiteral("it.qm"));
        QCOMPARE(italian.Locale().language(), QLocale::Italian);
        CStringW s(QStringLiteral("20090706"));
        QVERIFY(s.ConvSNumToIntDate(QStringLiteral("dd mmmm yyyy"), &italian));
        QCOMPARE(s.toString(), QStringLiteral("06 luglio 2009"));
        s = QStringLiteral("20090706");
        // Without a module the default locale decides, here still en_US from the start of the
        // slot.
        QVERIFY(s.ConvSNumToIntDate(QStringLiteral("dd mmmm yyyy"), nullptr));
        QCOMPARE(s.toString(), QStringLiteral("06 July 2009"));
    }

    void xmlFormsIgnoreTheLocaleDigits()
    {
        // This locale writes numbers with Arabic-Indic digits, but XML dates and times need ASCII
        // digits whatever the default locale is.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        CStringW d(QStringLiteral("20040301"));
        QVERIFY(d.ConvSNumToXMLDate());
        QCOMPARE(d.toString(), QStringLiteral("2004-03-01"));
        CStringW t(QStringLiteral("083328000"));
        QVERIFY(t.ConvSNumToXMLTime());
        QCOMPARE(t.toString(), QStringLiteral("08:33:28.000"));
    }

    // Stored dates of every shape give what the C locale writes for them
    // (an empty text for what is not a date).
    void xmlDateMatchesTheLocale_data()
    {
        QTest::addColumn<QString>("stored");
        // The rows cover 29 February in a leap year and in a common one, the years 0000, 0999,
        // 1000 and 9999, month 13, 31 April, day 0, texts of seven and nine digits, and one with a
        // letter.
        for (const char *t : {"20040229", "20030229", "10000101", "09991231", "99991231", "20241301", "20240431",
                              "00000101", "2024010", "202401011", "2024a101", "20240100"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void xmlDateMatchesTheLocale()
    {
        QFETCH(QString, stored);
        CStringW d(stored);
        d.ConvSNumToXMLDate();
        // A second copy is needed because the first already holds the XML form, and
        // ConvSNumToQDate() may itself cut the text it reads.
        CStringW digits(stored);
        bool allDigits = !stored.isEmpty();
        for (const QChar c : stored)
            allDigits = allDigits && c.isDigit();
        const QDate date = digits.ConvSNumToQDate();
        // A text with a letter must give an empty result. Seven digits make ConvSNumToQDate()
        // return today, so today's date is expected in XML form. Nine digits are cut to eight:
        // "202401011" becomes 2024-01-01.
        const QString expected = !allDigits ? QString()
            : stored.size() < 8             ? QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"))
            : date.isValid()                ? QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"))
                                            : QString();
        QCOMPARE(d.toString(), expected);
    }

    void xmlForms()
    {
        CStringW d(QStringLiteral("20040301"));
        QVERIFY(d.ConvSNumToXMLDate());
        QCOMPARE(d.toString(), QStringLiteral("2004-03-01"));
        CStringW empty;
        // An empty text stays empty and counts as success; the fallback to today in
        // ConvSNumToQDate() must not show up here.
        QVERIFY(empty.ConvSNumToXMLDate());
        QCOMPARE(empty.toString(), QString());
        CStringW t(QStringLiteral("083328"));
        // Six digits are enough: the missing milliseconds are written as .000.
        QVERIFY(t.ConvSNumToXMLTime());
        QCOMPARE(t.toString(), QStringLiteral("08:33:28.000"));
    }

    void timeToDisplay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ok");
        QTest::newRow("one o'clock") << "010000000" << "hh:mm:ss" << "01:00:00" << true;
        // An empty format shows hours and minutes, so 032104555 becomes 03:21; the seconds are
        // dropped without rounding.
        QTest::newRow("default format") << "032104555" << "" << "03:21" << true;
        QTest::newRow("minutes only") << "190330015" << "hh:mm" << "19:03" << true;
        // Hour 24 is shown only as the exact end of the day. As soon as a later digit is not zero,
        // as in 241230121, the text becomes empty.
        QTest::newRow("end of day") << "240000000" << "hh:mm" << "24:00" << true;
        QTest::newRow("end of day with seconds") << "240000000" << "hh:mm:ss" << "24:00:00" << true;
        QTest::newRow("past end of day") << "240113005" << "hh:mm" << "" << true;
        QTest::newRow("hour 31") << "310000000" << "hh:mm" << "" << true;
        QTest::newRow("hour 24 with more") << "241230121" << "hh:mm" << "" << true;
        // Letters make the call return false, while digits that name no time, such as hour 31,
        // return true with an empty text.
        QTest::newRow("letters") << "24ab00000" << "hh:mm" << "" << false;
        QTest::newRow("empty") << "" << "hh:mm" << "" << true;
    }
    void timeToDisplay()
    {
        QFETCH(QString, stored);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QFETCH(bool, ok);
        CStringW s(stored);
        QCOMPARE(s.ConvSNumToIntTime(format), ok);
        QCOMPARE(s.toString(), shown);
    }

    void typedDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("stored");
        // Without separators the widths in the pattern split the text: 01, 03 and 2004.
        QTest::newRow("ddmmyyyy") << "01032004" << "ddmmyyyy" << "20040301";
        QTest::newRow("yymmdd") << "040301" << "yymmdd" << "20040301";
        QTest::newRow("separators") << "1.3.2004" << "dd-mm-yy" << "20040301";
        QTest::newRow("two-digit day") << "14.3.2001" << "dd-mm-yy" << "20010314";
        // The fields are 0, 3 and 2, and the fourth one, 001, is not used. Day 0 is stored as 00
        // and year 2 as 2002, since typing does not check the calendar.
        QTest::newRow("zero day") << "0.3.2.001" << "dd-mm-yy" << "20020300";
        // A month that is too long keeps its first two digits, 33, and is stored although no such
        // month exists.
        QTest::newRow("long month") << "0.333333.2.001" << "dd-mm-yy" << "20023300";
        // Nothing can be read from this text, so year, month and day all come from the defaults
        // passed by typedDate(): 2003, 10 and 11.
        QTest::newRow("only letters") << "aaaaaa" << "dd-mm-yy" << "20031011";
        // Only the month is unreadable, so only the month takes its default, 10.
        QTest::newRow("unknown month name") << "14.AA.2001" << "dd-mm-yy" << "20011014";
        QTest::newRow("month name") << "14.March.2010" << "dd-mm-yy" << "20100314";
        QTest::newRow("short month name") << "14 mar 2010" << "dd-mm-yy" << "20100314";
        QTest::newRow("day only") << "5" << "dd-mm-yy" << "20031005";
        QTest::newRow("leading separators") << "..5.6.07" << "dd-mm-yy" << "20070605";
        // Digits from outside ASCII count by their value and are stored as plain digits.
        QTest::newRow("full-width digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x94.3.2001") << "dd-mm-yy" << "20010314";
        // The pattern decides the order of the parts: 7/12/11 with the month first and 12.07.11
        // with the day first are both 12 July 2011.
        QTest::newRow("US order") << "7/12/11" << "m/d/yy" << "20110712";
        QTest::newRow("Swiss order") << "12.07.11" << "dd.mm.yy" << "20110712";
        QTest::newRow("ISO") << "2011-07-12" << "yyyy-mm-dd" << "20110712";
        QTest::newRow("short year 75") << "1.3.75" << "dd.mm.yy" << "19750301";
        QTest::newRow("short year 04") << "1.3.04" << "dd.mm.yy" << "20040301";
        // With the clock in 2024, 29 is the last short year placed in this century; 30 becomes
        // 1930.
        QTest::newRow("short year 29") << "1.3.29" << "dd.mm.yy" << "20290301";
        QTest::newRow("short year 30") << "1.3.30" << "dd.mm.yy" << "19300301";
        // When typed digits are split, a single d or m still takes two digits: 13, 07 and 04. For
        // display the same pattern writes as few as one.
        QTest::newRow("widths of a free pattern") << "130704" << "dmyy" << "20040713";
    }
    void typedDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, format);
        QFETCH(QString, stored);
        // The century of a two-digit year depends on the current year, so the clock has to be
        // fixed.
        ZelClock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        CStringW s(typed);
        QVERIFY(s.ConvIntDateToSNum(format, 2003, 10, 11));
        QCOMPARE(s.toString(), stored);
    }

    void typedDateDefaultsFromToday()
    {
        ZelClock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        // Without explicit defaults the missing parts come from the clock: day 7 is completed with
        // May 2024.
        CStringW s(QStringLiteral("7"));
        QVERIFY(s.ConvIntDateToSNum(QStringLiteral("dd.mm.yy")));
        QCOMPARE(s.toString(), QStringLiteral("20240507"));
        s = QStringLiteral("2011-07-12");
        QVERIFY(s.ConvIntDateYMDToSNum());
        QCOMPARE(s.toString(), QStringLiteral("20110712"));
    }

    void twoDigitYearAfter2029()
    {
        // From 2030 on, two digits always take the current century.
        ZelClock::setFixed(QDateTime(QDate(2031, 1, 1), QTime(9, 0)));
        // The same typed text gives 1975 in typedDate(), where the clock stands in 2024.
        CStringW s(QStringLiteral("1.3.75"));
        QVERIFY(s.ConvIntDateToSNum(QStringLiteral("dd.mm.yy")));
        QCOMPARE(s.toString(), QStringLiteral("20750301"));
    }

    void typedDateWithSetUp()
    {
        ZelClock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        CStart start;
        CStart::setupInt->shortDateFormat = QStringLiteral("M/d/yy");
        CStringW s(QStringLiteral("7/12/11"));
        QVERIFY(s.ConvIntDateToSNum(QString()));
        QCOMPARE(s.toString(), QStringLiteral("20110712"));
        // The set-up pattern is read at each call, so changing it between two conversions takes
        // effect at once.
        CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yy");
        s = QStringLiteral("12.07.11");
        QVERIFY(s.ConvIntDateToSNum(QString()));
        QCOMPARE(s.toString(), QStringLiteral("20110712"));
    }

    void typedTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("hour") << "1" << "010000000";
        QTest::newRow("full") << "3:21:4.555" << "032104555";
        // Milliseconds are read as a number and not as a decimal fraction: .5 is stored as 005 and
        // .15 as 015.
        QTest::newRow("past end of day") << "24:1:13.5" << "240113005";
        QTest::newRow("short milliseconds") << "19:3:30.15" << "190330015";
        QTest::newRow("end of day") << "24:00" << "240000000";
        // Typing does not check the range. Hour 31 is stored, and the display conversion later
        // turns it into an empty text.
        QTest::newRow("two digits") << "31" << "310000000";
        QTest::newRow("letters kept") << "24:ab" << "24ab00000";
        // The run 243 is split into 24 and 3, and the 3 is padded to 03. Then follow ab and 05,
        // and the text ends at nine characters, which leaves room for one x.
        QTest::newRow("run-on") << "243:ab:05xx623874987" << "2403ab05x";
        QTest::newRow("four digits") << "1234" << "123400000";
        // Midnight is stored as an empty text, so it cannot be told apart from an entry left
        // blank.
        QTest::newRow("midnight") << "00:00" << "";
        QTest::newRow("empty") << "" << "";
    }
    void typedTime()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        CStringW s(typed);
        QVERIFY(s.ConvIntTimeToSNum());
        QCOMPARE(s.toString(), stored);
    }

    void shortDateFormat_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("numeric");
        QTest::newRow("swiss") << "dd.MM.yy" << "dd.mm.yy" << "dd.mm.yy";
        // The numeric form shortens a month or weekday name to two letters, but only where blanks
        // or the ends of the pattern set it apart. In "dd.MMM.yy" the name is joined by dots and
        // stays mmm.
        QTest::newRow("month name word") << "d MMM yyyy" << "d mmm yyyy" << "d mm yyyy";
        QTest::newRow("month name glued") << "dd.MMM.yy" << "dd.mmm.yy" << "dd.mmm.yy";
        QTest::newRow("weekday word") << "ddd dd.MM.yyyy" << "ddd dd.mm.yyyy" << "dd dd.mm.yyyy";
    }
    void shortDateFormat()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QFETCH(QString, numeric);
        QCOMPARE(CSystem::GetFormatShortDateW(false), QStringLiteral("dd.mm.yy"));
        QCOMPARE(CSystem::GetFormatShortDateW(true), QStringLiteral("dd.mm.yy"));
        {
            // The inner block ends the life of this CStart before the last check, which expects
            // the default pattern again.
            CStart start;
            CStart::setupInt->shortDateFormat = pattern;
            QCOMPARE(CSystem::GetFormatShortDateW(false), shown);
            QCOMPARE(CSystem::GetFormatShortDateW(true), numeric);
        }
        QCOMPARE(CSystem::GetFormatShortDateW(false), QStringLiteral("dd.mm.yy"));
    }
};

} // namespace zt_datetimetext

using zt_datetimetext::tst_DateTimeText;

ZEL_TEST_GUILESS(tst_DateTimeText)
#include "tst_datetimetext.moc"
