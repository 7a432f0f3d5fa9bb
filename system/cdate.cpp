/*
 * Converts stored date and time texts to numbers, QDate values and ISO texts and back, checks
 * dates, and looks up translated calendar names. Date checks meet in the numeric TestaData, which
 * gets the month length from GetUltimoGiornoMese; CreaData passes through it too. Date arithmetic
 * runs from ToQDate through QDate to FromQDate, so a bad input or a result out of range comes out
 * as the empty text. The name functions share nameFrom and translateName and differ in the table
 * they pass. Nothing is kept between calls, but the results for today, the current time and
 * GetAnnoConSecolo depend on the clock.
 */
#include "system/cdate.h"

#include "system/cstringw.h"
#include "system/languagedll.h"
#include "system/zelclock.h"

#include <QtCore/QCoreApplication>

namespace {

// Accepts ASCII digits only, which the digit arithmetic in TestaData relies on. An empty text
// passes, so callers must exclude it themselves.
bool allDigits(const QString &s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Failure and a real zero both give 0. toInt also takes a sign or surrounding spaces, so a caller
// that needs pure digits checks with allDigits first.
int readInt(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    return ok ? v : 0;
}

// Pads but never cuts: 5 at width 2 gives "05", while a value wider than the width keeps all its
// digits. Callers must check the range to keep the fixed text length.
QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Must equal the context literal in the QT_TRANSLATE_NOOP entries below, because Qt finds a
// translation by context and source text together.
const char *const kContext = "CDate";

QString translateName(const char *source, const LangModule *lang)
{
    if (lang)
        return lang->translate(kContext, source, nullptr);
    return QCoreApplication::translate(kContext, source);
}

// The null test serves the short tables, whose entry 0 is nullptr: index 0 gives the empty text
// there, but the general word, such as "Month", in the long tables.
QString nameFrom(const char *const *table, int count, int index, const LangModule *lang)
{
    if (index < 0 || index >= count || !table[index])
        return QString();
    return translateName(table[index], lang);
}

// The position is the calendar number, so the order must not change. QT_TRANSLATE_NOOP only marks
// the texts for extraction; translation happens at each lookup, so a language change takes effect
// without rebuilding the tables.
const char *const kMonths[] = {
    QT_TRANSLATE_NOOP("CDate", "Month"),
    QT_TRANSLATE_NOOP("CDate", "January"), QT_TRANSLATE_NOOP("CDate", "February"),
    QT_TRANSLATE_NOOP("CDate", "March"), QT_TRANSLATE_NOOP("CDate", "April"),
    QT_TRANSLATE_NOOP("CDate", "May"), QT_TRANSLATE_NOOP("CDate", "June"),
    QT_TRANSLATE_NOOP("CDate", "July"), QT_TRANSLATE_NOOP("CDate", "August"),
    QT_TRANSLATE_NOOP("CDate", "September"), QT_TRANSLATE_NOOP("CDate", "October"),
    QT_TRANSLATE_NOOP("CDate", "November"), QT_TRANSLATE_NOOP("CDate", "December"),
};
const char *const kMonthsShort[] = {
    nullptr,
    QT_TRANSLATE_NOOP("CDate", "Jan"), QT_TRANSLATE_NOOP("CDate", "Feb"),
    QT_TRANSLATE_NOOP("CDate", "Mar"), QT_TRANSLATE_NOOP("CDate", "Apr"),
    QT_TRANSLATE_NOOP("CDate", "May"), QT_TRANSLATE_NOOP("CDate", "Jun"),
    QT_TRANSLATE_NOOP("CDate", "Jul"), QT_TRANSLATE_NOOP("CDate", "Aug"),
    QT_TRANSLATE_NOOP("CDate", "Sep"), QT_TRANSLATE_NOOP("CDate", "Oct"),
    QT_TRANSLATE_NOOP("CDate", "Nov"), QT_TRANSLATE_NOOP("CDate", "Dec"),
};
// Numbered as QDate::dayOfWeek counts, Monday 1 to Sunday 7, so a result of GiornoSettimana can be
// used directly as the index.
const char *const kDays[] = {
    QT_TRANSLATE_NOOP("CDate", "Day"),
    QT_TRANSLATE_NOOP("CDate", "Monday"), QT_TRANSLATE_NOOP("CDate", "Tuesday"),
    QT_TRANSLATE_NOOP("CDate", "Wednesday"), QT_TRANSLATE_NOOP("CDate", "Thursday"),
    QT_TRANSLATE_NOOP("CDate", "Friday"), QT_TRANSLATE_NOOP("CDate", "Saturday"),
    QT_TRANSLATE_NOOP("CDate", "Sunday"),
};
const char *const kDaysShort[] = {
    nullptr,
    QT_TRANSLATE_NOOP("CDate", "Mon"), QT_TRANSLATE_NOOP("CDate", "Tue"),
    QT_TRANSLATE_NOOP("CDate", "Wed"), QT_TRANSLATE_NOOP("CDate", "Thu"),
    QT_TRANSLATE_NOOP("CDate", "Fri"), QT_TRANSLATE_NOOP("CDate", "Sat"),
    QT_TRANSLATE_NOOP("CDate", "Sun"),
};
const char *const kQuarters[] = {
    QT_TRANSLATE_NOOP("CDate", "Quarter"),
    QT_TRANSLATE_NOOP("CDate", "1. Quarter"), QT_TRANSLATE_NOOP("CDate", "2. Quarter"),
    QT_TRANSLATE_NOOP("CDate", "3. Quarter"), QT_TRANSLATE_NOOP("CDate", "4. Quarter"),
};
const char *const kQuartersShort[] = {
    nullptr,
    QT_TRANSLATE_NOOP("CDate", "1.Quart"), QT_TRANSLATE_NOOP("CDate", "2.Quart"),
    QT_TRANSLATE_NOOP("CDate", "3.Quart"), QT_TRANSLATE_NOOP("CDate", "4.Quart"),
};
const char *const kHalves[] = {
    QT_TRANSLATE_NOOP("CDate", "Semester"),
    QT_TRANSLATE_NOOP("CDate", "1. Semester"), QT_TRANSLATE_NOOP("CDate", "2. Semester"),
};
const char *const kHalvesShort[] = {
    nullptr,
    QT_TRANSLATE_NOOP("CDate", "1.Sem"), QT_TRANSLATE_NOOP("CDate", "2.Sem"),
};

// Takes the array by reference so that its length is deduced at compile time; a plain pointer
// would not compile. The bound given to nameFrom therefore follows the table.
template <int N>
constexpr int countOf(const char *const (&)[N]) { return N; }

} // namespace

// ---- reading and checking -------------------------------------------------

int CDate::GetAnno(const QString &date)
{
    if (date.length() != 8)
        return 0;
    return readInt(date.left(4));
}

int CDate::GetMese(const QString &date)
{
    if (date.length() != 8)
        return 0;
    const int m = readInt(date.mid(4, 2));
    return (m >= 1 && m <= 12) ? m : 0;
}

// Checks the day only against 1 to 31, not against its month: "20240230" gives 30. TestaData is
// the check for a real calendar date.
int CDate::GetGiorno(const QString &date)
{
    if (date.length() != 8)
        return 0;
    const int d = readInt(date.mid(6, 2));
    return (d >= 1 && d <= 31) ? d : 0;
}

int CDate::GetQuartale(const QString &date)
{
    const int m = GetMese(date);
    // Integer division groups the months by three: May gives (5 - 1) / 3 + 1 = 2. The zero month
    // is kept apart because (0 - 1) / 3 + 1 would give 1.
    return m == 0 ? 0 : (m - 1) / 3 + 1;
}

int CDate::GetUltimoGiornoMese(int year, int month)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return 0;
    static const int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return days[month - 1];
}

bool CDate::TestaData(int year, int month, int day)
{
    // An invalid year or month makes the last day 0, so no day can satisfy both conditions and no
    // separate test is needed.
    return day >= 1 && day <= GetUltimoGiornoMese(year, month);
}

bool CDate::TestaData(QString &date)
{
    bool ok = false;
    const int asNumber = date.toInt(&ok, 10);
    if (!ok || asNumber == 0) {
        date.clear();
        return true;
    }
    // Rejects what toInt tolerates, such as a sign or spaces, before the characters are read by
    // position.
    if (!allDigits(date))
        return false;
    // The cut comes before the calendar check, so the caller's text can be shortened even when the
    // result is false: "2024133112" becomes "20241331" and fails on month 13.
    if (date.length() > 8)
        date.truncate(8);
    if (date.length() < 8)
        return false;   // a stored date always has all eight digits
    // Eight digits: read where they stand (every imported date comes here).
    const auto digits = [&date](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (date.at(i).unicode() - '0');
        return v;
    };
    return TestaData(digits(0, 4), digits(4, 2), digits(6, 2));
}

bool CDate::TestaData(CStringW &date)
{
    QString text = date.toString();
    const bool ok = TestaData(text);
    // Written back whatever the result, so the emptying or cutting done by the QString form
    // reaches the caller on false too.
    date = text;
    return ok;
}

bool CDate::TestaData_ConvIntDateToSNum(const QString &cellText, QString &date)
{
    if (cellText.isEmpty()) {
        date.clear();
        return true;
    }
    CStringW typed(cellText);
    typed.ConvIntDateToSNum(QString());
    // The check may modify its argument, so it works on a local text; this is what keeps the
    // output unchanged on failure.
    QString stored = typed.toString();
    if (!TestaData(stored))
        return false;
    date = stored;
    return true;
}

// An impossible date gives 0, for which NomeGiorno returns the general word "Day" rather than an
// empty text.
int CDate::GiornoSettimana(int year, int month, int day)
{
    return QDate(year, month, day).dayOfWeek();
}

// ---- building and converting ---------------------------------------------

QString CDate::CreaData(int year, int month, int day)
{
    // Checked on the numbers: a padded text of an out-of-range year could
    // otherwise be cut into some other valid date.
    if (!TestaData(year, month, day))
        return QString();
    return pad(year, 4) + pad(month, 2) + pad(day, 2);
}

// The form is checked here and the calendar by QDate: "20240230" passes the first test but still
// gives an invalid QDate, so callers test isValid().
QDate CDate::ToQDate(const QString &date)
{
    if (date.length() != 8 || !allDigits(date))
        return QDate();
    return QDate(readInt(date.left(4)), readInt(date.mid(4, 2)), readInt(date.mid(6, 2)));
}

QString CDate::FromQDate(const QDate &date)
{
    // QDate also holds negative years and years above 9999, which would break the eight-character
    // form; arithmetic that leaves the range ends here as the empty text.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QString();
    return pad(date.year(), 4) + pad(date.month(), 2) + pad(date.day(), 2);
}

QString CDate::ToIsoDate(const QString &date)
{
    if (date.length() != 8)
        return QString();
    return date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2);
}

QString CDate::FromIsoDate(const QString &iso)
{
    // A text without hyphens is taken as already stored and returned unchanged if it has eight
    // characters; its content is not checked.
    if (!iso.contains(QLatin1Char('-')))
        return iso.length() == 8 ? iso : QString();
    if (iso.length() != 10)
        return QString();
    // Skips positions 4 and 7 without looking at them: "2024-01-15" gives "20240115".
    return iso.left(4) + iso.mid(5, 2) + iso.mid(8, 2);
}

QString CDate::AggiungiGiorni(const QString &date, int days)
{
    const QDate d = ToQDate(date);
    if (!d.isValid())
        return QString();
    return FromQDate(d.addDays(days));
}

// QDate moves a day missing from the target month back to its last day: "20240131" plus 1 month
// gives "20240229". Adding months one at a time can therefore differ from adding them at once.
QString CDate::AggiungiMesi(const QString &date, int months)
{
    const QDate d = ToQDate(date);
    if (!d.isValid())
        return QString();
    return FromQDate(d.addMonths(months));
}

// February 29 becomes February 28 when the target year is not a leap year.
QString CDate::AggiungiAnni(const QString &date, int years)
{
    const QDate d = ToQDate(date);
    if (!d.isValid())
        return QString();
    return FromQDate(d.addYears(years));
}

int CDate::GetAnnoConSecolo(int year)
{
    if (year > 100)
        return year;
    const int current = AnnoOggi();
    int result = year + (current - current % 100);
    // With 2024 as the current year, 34 gives 2034 and stays, 35 gives 2035 and becomes 1935, and
    // 100 gives 2100 and becomes 2000.
    if (result > current + 10)
        result -= 100;
    return result;
}

// ---- today ----------------------------------------------------------------

QString CDate::DataOggi() { return FromQDate(ZelClock::today()); }
// Each of these functions reads the clock separately, so year, month and day fetched one by one
// around midnight may belong to different days; splitting one DataOggi text avoids that.
int CDate::AnnoOggi() { return ZelClock::today().year(); }
int CDate::MeseOggi() { return ZelClock::today().month(); }
int CDate::GiornoOggi() { return ZelClock::today().day(); }

// ---- names ----------------------------------------------------------------

QString CDate::NomeMese(int month, const LangModule *lang)
{
    return nameFrom(kMonths, countOf(kMonths), month, lang);
}

QString CDate::NomeMeseCorto(int month, const LangModule *lang)
{
    return nameFrom(kMonthsShort, countOf(kMonthsShort), month, lang);
}

QString CDate::NomeGiorno(int weekday, const LangModule *lang)
{
    return nameFrom(kDays, countOf(kDays), weekday, lang);
}

QString CDate::NomeGiornoCorto(int weekday, const LangModule *lang)
{
    return nameFrom(kDaysShort, countOf(kDaysShort), weekday, lang);
}

QString CDate::NomeTrimestre(int quarter, const LangModule *lang)
{
    return nameFrom(kQuarters, countOf(kQuarters), quarter, lang);
}

QString CDate::NomeTrimestreCorto(int quarter, const LangModule *lang)
{
    return nameFrom(kQuartersShort, countOf(kQuartersShort), quarter, lang);
}

QString CDate::NomeSemestre(int half, const LangModule *lang)
{
    return nameFrom(kHalves, countOf(kHalves), half, lang);
}

QString CDate::NomeSemestreCorto(int half, const LangModule *lang)
{
    return nameFrom(kHalvesShort, countOf(kHalvesShort), half, lang);
}

QString CDate::NomeSettimana(const LangModule *lang)
{
    return translateName(QT_TRANSLATE_NOOP("CDate", "Week"), lang);
}

QString CDate::NomeAnno(const LangModule *lang)
{
    return translateName(QT_TRANSLATE_NOOP("CDate", "Year"), lang);
}

// ---- CTime ----------------------------------------------------------------

QString CTime::OraAdesso()
{
    // One reading supplies all the fields, so they belong to the same instant; 09:05:03.007 gives
    // "090503007".
    const QTime t = ZelClock::now().time();
    return pad(t.hour(), 2) + pad(t.minute(), 2) + pad(t.second(), 2) + pad(t.msec(), 3);
}

QString CTime::ToIsoTime(const QString &time)
{
    if (time.length() != 9)
        return QString();
    QString iso = time.left(2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':') + time.mid(4, 2);
    if (time.mid(6, 3) != QLatin1String("000"))
        iso += QLatin1Char('.') + time.mid(6, 3);
    return iso;
}

// The length alone selects the layout, and missing seconds or milliseconds are filled with zeros:
// "14:30" gives "143000000". Apart from the search for a colon, separators and digits are not
// checked.
QString CTime::FromIsoTime(const QString &iso)
{
    QString t;
    if (!iso.contains(QLatin1Char(':'))) {
        switch (iso.length()) {
        case 4: t = iso + QLatin1String("00000"); break;
        case 6: t = iso + QLatin1String("000"); break;
        case 9: t = iso; break;
        // Position 6 holds the separator and is skipped: "143005.250" gives "143005250".
        case 10: t = iso.left(6) + iso.mid(7, 3); break;
        default: return QString();
        }
    } else {
        switch (iso.length()) {
        case 5: t = iso.left(2) + iso.mid(3, 2) + QLatin1String("00000"); break;
        case 8: t = iso.left(2) + iso.mid(3, 2) + iso.mid(6, 2) + QLatin1String("000"); break;
        case 12: t = iso.left(2) + iso.mid(3, 2) + iso.mid(6, 2) + iso.mid(9, 3); break;
        default: return QString();
        }
    }
    // Midnight to the millisecond therefore cannot be told from no time: "00:00" gives the empty
    // text.
    if (t == QLatin1String("000000000"))
        return QString();
    return t;
}
