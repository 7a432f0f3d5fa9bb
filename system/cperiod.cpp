// Period arithmetic on date texts (the period members of CDate) and CPeriod.
#include "system/cperiod.h"

#include "system/cdate.h"
#include "system/languagedll.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace {

// Counts are read from user texts ("3M", "120Y"): a count this high already
// lies beyond the last representable year, so larger ones are capped to keep
// the arithmetic in range.
const int kMaxCount = 1000000;

// Keeps a period length within 1..12, so the callers can divide by it: 0 or a negative length
// counts as one month, 40 as twelve.
int clampLength(int n)
{
    return n < 1 ? 1 : (n > 12 ? 12 : n);
}

// The decimal digits of a text read as one number, capped.
int digitsCount(const QString &text)
{
    // Digits are gathered from the whole text, whatever stands between them: "12M" gives 12,
    // "1Y6M" gives 16, and a text without digits gives 0.
    qint64 v = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            v = v * 10 + (c.unicode() - '0');
            // Capping inside the loop keeps v small enough for the next multiplication by ten,
            // however many digits follow, and makes the final cast to int lossless.
            if (v > kMaxCount)
                v = kMaxCount;
        }
    }
    return static_cast<int>(v);
}

// Months per unit of a period text: M, B, Q, S, Y tested in this order;
// 0 when none of them is in the text.
int monthsPerUnit(const QString &period)
{
    // The test is for capital letters anywhere in the text, so the order decides when several
    // occur: "1Y6M" counts in months. A lower-case unit gives 0.
    if (period.contains(QLatin1Char('M'))) return 1;
    if (period.contains(QLatin1Char('B'))) return 2;
    if (period.contains(QLatin1Char('Q'))) return 3;
    if (period.contains(QLatin1Char('S'))) return 6;
    if (period.contains(QLatin1Char('Y'))) return 12;
    return 0;
}

QString firstOfMonth(const QString &date)
{
    return CDate::CreaData(CDate::GetAnno(date), CDate::GetMese(date), 1);
}

// The validity test matters because the day is read on its own: a text with day 1 but an
// impossible month must not pass.
bool isFirstOfMonth(const QString &date)
{
    return CDate::GetGiorno(date) == 1 && CDate::ToQDate(date).isValid();
}

// GetUltimaDataMese returns an empty text for a month it cannot resolve, so without the first test
// an empty date would equal it and count as a month end.
bool isLastOfMonth(const QString &date)
{
    return !date.isEmpty() && date == CDate::GetUltimaDataMese(date);
}

// True for a span of one or more complete calendar months, which may cross a year end, as 1
// November to 31 January does.
bool isWholeMonths(const QString &start, const QString &end)
{
    return isFirstOfMonth(start) && isLastOfMonth(end);
}

// Uses the given language module when there is one, otherwise the translators installed in the
// application.
QString translateIn(const char *context, const char *source, const LangModule *lang)
{
    if (lang)
        return lang->translate(context, source, nullptr);
    return QCoreApplication::translate(context, source);
}

// The year as written after a period name: an apostrophe and the last two
// digits, or the whole number for years of fewer than four digits.
QString shortYear(int year)
{
    // The padding keeps two digits for the first years of a century: 2005 gives '05, not '5.
    if (year >= 1000)
        return QLatin1Char('\'') + QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
    return QString::number(year);
}

} // namespace

// ---- boundaries -----------------------------------------------------------

int CDate::GetMesePeriodoInizio(int month, int n)
{
    if (month < 1 || month > 12)
        return 0;
    n = clampLength(n);
    // Periods are counted from January, so the remainder is the number of months already passed in
    // the current one: month 8 with n = 3 gives 8 - (7 % 3) = 7.
    return month - ((month - 1) % n);
}

int CDate::GetMesePeriodoFine(int month, int n)
{
    if (month < 1 || month > 12)
        return 0;
    n = clampLength(n);
    if (month % n == 0)
        return month;
    // Rounds up to the next multiple of n: month 8 with n = 3 gives 3 * (2 + 1) = 9. When n does
    // not divide 12 the result can pass December: month 11 with n = 5 gives 15, which the caller
    // has to handle.
    return n * (month / n + 1);
}

QString CDate::GetPrimaDataPeriodo(const QString &date, int n)
{
    const int month = GetMese(date);
    if (month == 0)
        return QString();
    return CreaData(GetAnno(date), GetMesePeriodoInizio(month, n), 1);
}

QString CDate::GetUltimaDataPeriodo(const QString &date, int n)
{
    const int month = GetMese(date);
    if (month == 0)
        return QString();
    const int last = GetMesePeriodoFine(month, n);
    // A last period cut off by the year end has no closing month within the year, so the result is
    // empty instead of a date in the following year.
    if (last > 12)
        return QString();
    const int year = GetAnno(date);
    return CreaData(year, last, GetUltimoGiornoMese(year, last));
}

// Only year and month of the date are used, so a day the month does not have does no harm;
// EndPeriod and AnnoPrecedente use this to move a date to its month end.
QString CDate::GetUltimaDataMese(const QString &date)
{
    const int year = GetAnno(date);
    const int month = GetMese(date);
    const int last = GetUltimoGiornoMese(year, month);
    if (last == 0)
        return QString();
    return CreaData(year, month, last);
}

QString CDate::GetPrimaDataProssimoMese(const QString &date)
{
    if (date.length() != 8)
        return QString();
    const int year = GetAnno(date);
    const int month = GetMese(date);
    // A date text of full length without a usable month is answered with 1 January of its own
    // year.
    if (month == 0)
        return CreaData(year, 1, 1);
    if (month == 12)
        return CreaData(year + 1, 1, 1);
    return CreaData(year, month + 1, 1);
}

// The last day of a period of the given length, where the month or day of date itself counts as
// the first one. From 15 January 2024, "1Q" adds 3 - 1 = 2 months and ends on 31 March, while
// "10D" adds 9 days and ends on 24 January.
QString CDate::EndPeriod(const QString &date, const QString &period)
{
    if (date.isEmpty() || period.isEmpty())
        return date;
    const int count = digitsCount(period);
    const int factor = monthsPerUnit(period);
    if (factor > 0) {
        const qint64 months = qint64(factor) * count;
        // A period text with a unit but no number, or with 0, gives zero months and ends here with
        // an empty result; the upper limit also makes the cast to int below lossless.
        if (months < 1 || months > kMaxCount)
            return QString();
        return GetUltimaDataMese(AggiungiMesi(date, static_cast<int>(months) - 1));
    }
    if (period.contains(QLatin1Char('D')))
        return AggiungiGiorni(date, count - 1);
    return QString();
}

// The first day of the last unit of the period, the counterpart of EndPeriod: from 15 January
// 2024, "3M" gives 1 March, and "3Q" moves 2 * 3 = 6 months to 1 July.
QString CDate::StartPeriod(const QString &date, const QString &period)
{
    if (date.isEmpty() || period.isEmpty())
        return date;
    const int count = digitsCount(period);
    // With a single unit the period starts on date itself, which is returned as it is, not moved
    // to the first of its month; the unit letter is not looked at.
    if (count <= 1)
        return date;
    const int k = count - 1;
    const int factor = monthsPerUnit(period);
    if (factor > 0) {
        const qint64 months = qint64(factor) * k;
        if (months > kMaxCount)
            return QString();
        return firstOfMonth(AggiungiMesi(date, static_cast<int>(months)));
    }
    if (period.contains(QLatin1Char('D')))
        return AggiungiGiorni(date, k);
    return QString();
}

// Counts the monthly dates, beginning with start itself, that fall on or before end. From 1
// January to 31 March these are 1 January, 1 February and 1 March, so the result is 3.
int CDate::ContaMesi(const QString &start, const QString &end)
{
    const QDate s = ToQDate(start);
    if (!s.isValid() || s.year() > 9999)
        return 0;
    // Each step adds one month to the previous one, so a start on the 31st
    // continues on the 28th after February: the day of step k is the
    // smallest of the start day and the lengths of the months passed. The
    // steps grow, so the last one not past the end is found by halving.
    const auto step = [&s](int k) {
        const int months = s.month() - 1 + k;
        int day = s.day();
        // The walk can stop once the day is 28 or less, since every month has that day. From 31
        // January 2024, k = 2 passes February (29) and then March, giving 29 March.
        for (int j = 1; j <= k && day > 28; ++j) {
            // Months are numbered from 0 at January of the start year, so m / 12 gives the years
            // to add and m % 12 the month.
            const int m = s.month() - 1 + j;
            day = std::min(day, GetUltimoGiornoMese(s.year() + m / 12, m % 12 + 1));
        }
        return CreaData(s.year() + months / 12, months % 12 + 1, day);
    };
    // Dates are compared as texts. An end before the start gives 0; past this test, step(0) is
    // known to lie within the end, which the halving relies on.
    if (step(0) > end)
        return 0;
    int lo = 0;                                            // step(lo) <= end
    // This is the step that would land in January of year 10000. It serves only as a bound: mid
    // stays below hi, so step is not called for it.
    int hi = (9999 - s.year()) * 12 + (12 - s.month()) + 1; // past the last date
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (step(mid) <= end)
            lo = mid;
        else
            hi = mid;
    }
    // Step numbers begin at 0, so the count is one more than the last step that fits: 1 to 31
    // January gives lo = 0 and the result 1.
    return lo + 1;
}

// Moves date on by one repetition such as "2W" or "1M". The unit is the first letter after the
// leading digits, and what follows it is ignored. The reference, when given, is the date whose day
// of the month the series should keep.
QString CDate::AggiungiRipetizione(const QString &date, const QString &repetition, const QString &reference)
{
    if (date.length() != 8)
        return QString();
    QString r;
    const QString upper = repetition.trimmed().toUpper();
    // Everything except digits and the four unit letters is dropped, so " 2 w." is read as "2W".
    for (const QChar c : upper)
        if (QStringLiteral("0123456789DWMY").contains(c))
            r += c;
    if (r.isEmpty())
        return QString();

    int pos = 0;
    while (pos < r.size() && r.at(pos).isDigit())
        ++pos;
    // Only the leading digits are passed on, because digitsCount would otherwise join in digits
    // standing after the unit. A missing number or 0 counts as one: "M" means "1M".
    int n = digitsCount(r.left(pos));
    if (n == 0)
        n = 1;
    if (pos >= r.size())
        return QString();   // digits only: no unit

    const QChar unit = r.at(pos);
    if (unit == QLatin1Char('D'))
        return AggiungiGiorni(date, n);
    // The limit applies to the days, not the weeks: 142857 weeks are 999999 days and pass, one
    // week more gives an empty text.
    if (unit == QLatin1Char('W'))
        return qint64(n) * 7 > kMaxCount ? QString() : AggiungiGiorni(date, n * 7);

    QString next;
    if (unit == QLatin1Char('M'))
        next = AggiungiMesi(date, n);
    else if (unit == QLatin1Char('Y'))
        next = AggiungiAnni(date, n);
    else
        return QString();

    // A series started on a later day of the month (the 31st, the 29th of
    // February) returns to that day whenever the month has it.
    const int wantedDay = GetGiorno(reference);
    if (!reference.isEmpty() && !next.isEmpty()) {
        int day = GetGiorno(next);
        const int last = GetUltimoGiornoMese(GetAnno(next), GetMese(next));
        // Moves forward only, and not past the month end: with a wanted day of 31, 29 March
        // becomes 31 March, while 28 April stops at 30 April.
        while (day < wantedDay && day < last) {
            next = AggiungiGiorni(next, 1);
            day = GetGiorno(next);
        }
    }
    return next;
}

QString CDate::GetFrequencySymbol(int code)
{
    // Positive codes are months and negative codes days: 3 gives "3M", -7 gives "7D", and 0 has no
    // symbol.
    if (code > 0)
        return QString::number(code) + QLatin1Char('M');
    // The code is widened before the sign is changed, because the smallest int has no positive
    // counterpart in int.
    if (code < 0)
        return QString::number(-qint64(code)) + QLatin1Char('D');
    return QString();
}

// ---- exact periods --------------------------------------------------------

int CDate::GetPeriodoEsatto_Anno(const QString &start, const QString &end)
{
    // The year is itself the success value, so years below 1 are refused to keep 0 free for "not
    // an exact year".
    const int year = GetAnno(start);
    if (year < 1 || GetAnno(end) != year)
        return 0;
    if (start == CreaData(year, 1, 1) && end == CreaData(year, 12, 31))
        return year;
    return 0;
}

// Gives the half-year number, 1 or 2, when both dates are exactly its limits within one year,
// otherwise 0. Callers use the result both as a test and as the number to name.
int CDate::GetPeriodoEsatto_Sem(const QString &start, const QString &end)
{
    const int year = GetAnno(start);
    if (year < 1 || GetAnno(end) != year)
        return 0;
    if (start == CreaData(year, 1, 1) && end == CreaData(year, 6, 30))
        return 1;
    if (start == CreaData(year, 7, 1) && end == CreaData(year, 12, 31))
        return 2;
    return 0;
}

int CDate::GetPeriodoEsatto_Trim(const QString &start, const QString &end)
{
    const int year = GetAnno(start);
    if (year < 1 || GetAnno(end) != year)
        return 0;
    // Quarter q covers months q * 3 - 2 to q * 3, so q = 2 is tested as 1 April to 30 June.
    for (int q = 1; q <= 4; ++q) {
        const int first = q * 3 - 2, last = q * 3;
        if (start == CreaData(year, first, 1) && end == CreaData(year, last, GetUltimoGiornoMese(year, last)))
            return q;
    }
    return 0;
}

int CDate::GetPeriodoEsatto_Mese(const QString &start, const QString &end)
{
    const int year = GetAnno(start);
    const int month = GetMese(start);
    if (year < 1 || month == 0 || GetAnno(end) != year)
        return 0;
    if (start == CreaData(year, month, 1) && end == CreaData(year, month, GetUltimoGiornoMese(year, month)))
        return month;
    return 0;
}

// ---- CPeriod --------------------------------------------------------------

CPeriod CPeriod::AnnoPrecedente(const QString &start, const QString &end, int years)
{
    if (years <= 0)
        return CPeriod();
    // Both ends move back by the same number of years, each on its own, so the result may still
    // need the month end correction below.
    const QString s = CDate::AggiungiAnni(start, -years);
    const QString e = CDate::AggiungiAnni(end, -years);
    // An exact month, quarter or half must remain exact. 1 to 28 February 2023 moved back three
    // years would end on 28 February 2020, and is extended to the 29th. Full years need no such
    // step, as 31 December exists in each year.
    if (CDate::GetPeriodoEsatto_Mese(start, end) || CDate::GetPeriodoEsatto_Trim(start, end)
        || CDate::GetPeriodoEsatto_Sem(start, end))
        return CPeriod(s, CDate::GetUltimaDataMese(e));
    return CPeriod(s, e);
}

CPeriod CPeriod::PeriodoPrecedente(const QString &start, const QString &end)
{
    const QDate s = CDate::ToQDate(start);
    const QDate e = CDate::ToQDate(end);
    if (!s.isValid() || !e.isValid())
        return CPeriod();
    // The previous period ends the day before this one starts, so the two adjoin without gap or
    // overlap. For a start on the first of a month this is already a month end.
    const QString newEnd = CDate::AggiungiGiorni(start, -1);
    QString newStart;
    // Calendar periods move back by months, because their lengths in days differ: 1 April to 31
    // May counts 2 months and becomes 1 February to 31 March. Other spans keep their number of
    // days, both ends included: 11 to 20 March is 9 + 1 = 10 days and becomes 1 to 10 March.
    if (CDate::GetPeriodoEsatto_Anno(start, end))
        newStart = CDate::AggiungiAnni(start, -1);
    else if (CDate::GetPeriodoEsatto_Mese(start, end))
        newStart = CDate::AggiungiMesi(start, -1);
    else if (CDate::GetPeriodoEsatto_Trim(start, end))
        newStart = CDate::AggiungiMesi(start, -3);
    else if (CDate::GetPeriodoEsatto_Sem(start, end))
        newStart = CDate::AggiungiMesi(start, -6);
    else if (isWholeMonths(start, end))
        newStart = CDate::AggiungiMesi(start, -CDate::ContaMesi(start, end));
    else
        newStart = CDate::AggiungiGiorni(start, -static_cast<int>(s.daysTo(e) + 1));
    return CPeriod(newStart, newEnd);
}

QString CPeriod::CreaString_PeriodoEsatto(bool shortNames, const LangModule *lang) const
{
    const int startYear = CDate::GetAnno(dataInizio);
    const int endYear = CDate::GetAnno(dataFine);
    if (startYear == 0 || endYear == 0)
        return QString();
    // The exact forms are tried first, and each returns 0 when it does not match, so the result
    // serves as condition and as number. A full year is written with its whole number, the others
    // with the short year.
    if (CDate::GetPeriodoEsatto_Anno(dataInizio, dataFine))
        return QString::number(startYear);

    const QString yy = shortYear(startYear);
    if (const int h = CDate::GetPeriodoEsatto_Sem(dataInizio, dataFine))
        return (shortNames ? CDate::NomeSemestreCorto(h, lang) : CDate::NomeSemestre(h, lang)) + QLatin1Char(' ') + yy;
    if (const int q = CDate::GetPeriodoEsatto_Trim(dataInizio, dataFine))
        return (shortNames ? CDate::NomeTrimestreCorto(q, lang) : CDate::NomeTrimestre(q, lang)) + QLatin1Char(' ') + yy;
    if (const int m = CDate::GetPeriodoEsatto_Mese(dataInizio, dataFine))
        return (shortNames ? CDate::NomeMeseCorto(m, lang) : CDate::NomeMese(m, lang)) + QLatin1Char(' ') + yy;

    const bool whole = isWholeMonths(dataInizio, dataFine);
    // Writes one end of a free span. The day is left out when the span consists of whole months,
    // since it would add nothing.
    auto end = [&](const QString &date) {
        const int m = CDate::GetMese(date);
        const QString month = shortNames ? CDate::NomeMeseCorto(m, lang) : CDate::NomeMese(m, lang);
        return whole ? month : QString::number(CDate::GetGiorno(date)) + QLatin1Char(' ') + month;
    };
    QString first = end(dataInizio);
    // The start year is written only when it differs from the end year: January to February 2023
    // shows '23 once, at the end, while November 2023 to January 2024 shows '23 and '24.
    if (startYear != endYear)
        first += QLatin1Char(' ') + shortYear(startYear);
    return first + QLatin1String(" / ") + end(dataFine) + QLatin1Char(' ') + shortYear(endYear);
}

QString CPeriod::NomePeriodo(int code, const LangModule *lang)
{
    const char *source = nullptr;
    // Codes follow the sign rule of GetFrequencySymbol, months positive and days negative.
    // QT_TRANSLATE_NOOP only marks the literals for the translation tools; the lookup happens
    // once, after the switch, so a new name needs the same "CPeriod" context.
    switch (code) {
    case 0: source = QT_TRANSLATE_NOOP("CPeriod", "None"); break;
    case 1: source = QT_TRANSLATE_NOOP("CPeriod", "1 Month"); break;
    case 2: source = QT_TRANSLATE_NOOP("CPeriod", "2 Months"); break;
    case 3: source = QT_TRANSLATE_NOOP("CPeriod", "3 Months (Quarter)"); break;
    case 4: source = QT_TRANSLATE_NOOP("CPeriod", "4 Months"); break;
    case 6: source = QT_TRANSLATE_NOOP("CPeriod", "6 Months (Semester)"); break;
    case 12: source = QT_TRANSLATE_NOOP("CPeriod", "Yearly"); break;
    case -7: source = QT_TRANSLATE_NOOP("CPeriod", "Weekly"); break;
    case -1: source = QT_TRANSLATE_NOOP("CPeriod", "Daily"); break;
    // A code without a name of its own, such as 5, gives an empty text.
    default: return QString();
    }
    return translateIn("CPeriod", source, lang);
}

QString CPeriod::NomePeriodoMesi(int months, const LangModule *lang)
{
    // The number is put in after the translation, so the lookup uses the fixed text with %1 and a
    // translation can place the number where its language needs it.
    return translateIn("CPeriod", QT_TRANSLATE_NOOP("CPeriod", "%1 Months"), lang).arg(months);
}

QString CPeriod::NomePeriodoGiorni(int days, const LangModule *lang)
{
    return translateIn("CPeriod", QT_TRANSLATE_NOOP("CPeriod", "%1 Days"), lang).arg(days);
}
