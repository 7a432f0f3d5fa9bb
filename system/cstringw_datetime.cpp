// The date and time forms of a cell text: cleaning, display by a date or
// time format, parsing of what the user typed, and conversion to and from
// calendar dates and clock times. Stored dates are "yyyyMMdd", stored times
// "hhmmsszzz" ("240000000" is 24:00, the end of a day).
#include "system/cstringw.h"

#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/csystem.h"
#include "system/languagedll.h"
#include "system/zelclock.h"

#include <QtCore/QLocale>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString onlyDigits(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text)
        if (isAsciiDigit(c))
            r += c;
    return r;
}

// The leading integer of a text: digits up to the first other character.
int leadingInt(const QString &text)
{
    int v = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QLocale localeOf(const LangModule *lang)
{
    return lang ? lang->Locale() : QLocale();
}

// Our date formats write months with "m"; Qt's with "M".
QString toQtDateFormat(QString format)
{
    format.replace(QLatin1Char('m'), QLatin1Char('M'));
    return format;
}

bool dateToDisplay(QString &text, const QString &format, const QLocale &locale)
{
    if (text.isEmpty())
        return true;
    if (text.size() > 8)
        text.truncate(8);
    for (const QChar c : text) {
        if (!c.isNumber()) {
            text.clear();
            return false;
        }
    }
    const QString given = format.isEmpty() ? CSystem::GetFormatShortDateW(false) : format;
    // A report or an export shows the same date on many rows running: the
    // last full date shown is kept with what it became. (A shorter text
    // stands for today, which the clock may change: never kept.)
    thread_local QString lastText;
    thread_local QString lastFormat;
    thread_local QLocale lastLocale;
    thread_local QString lastShown;
    const bool full = text.size() == 8;
    if (full && !lastText.isNull() && text == lastText && given == lastFormat && locale == lastLocale) {
        text = lastShown;
        return true;
    }
    const QString f = toQtDateFormat(given);
    CStringW stored(text);
    const QDate date = stored.ConvSNumToQDate();
    const QString shown = date.isValid() ? locale.toString(date, f) : QString();
    if (full) {
        lastText = text;
        lastFormat = given;
        lastLocale = locale;
        lastShown = shown;
    }
    text = shown;
    return true;
}

bool timeToDisplay(QString &text, const QString &format, const QLocale &locale)
{
    if (text.isEmpty())
        return true;
    if (text.size() > 9)
        text.truncate(9);
    for (const QChar c : text) {
        if (!isAsciiDigit(c)) {
            text.clear();
            return false;
        }
    }
    const QString f = format.isEmpty() ? QStringLiteral("hh:mm") : format;
    if (text == QLatin1String("240000000")) {
        // 24:00, the end of a day, which no clock time can hold: format the
        // last minute of the day and rewrite its digits.
        QString s = locale.toString(QTime(23, 59, 0, 0), f);
        s.replace(QLatin1String("23"), QLatin1String("24"));
        s.replace(QLatin1String("59"), QLatin1String("00"));
        text = s;
        return true;
    }
    const QTime time = CStringW(text).ConvSNumToQTime();
    text = time.isValid() ? locale.toString(time, f) : QString();
    return true;
}

// Where the day, month and year are in a typed date and how many characters
// each takes when the date is typed without separators.
struct DateLayout
{
    int dayGroup = 0, monthGroup = 0, yearGroup = 0;
    int width[3] = { 0, 0, 0 };
};

DateLayout layoutOf(const QString &f)
{
    DateLayout l;
    auto set = [&l](int d, int m, int y, int w0, int w1, int w2) {
        l.dayGroup = d; l.monthGroup = m; l.yearGroup = y;
        l.width[0] = w0; l.width[1] = w1; l.width[2] = w2;
    };
    if (f == QLatin1String("ddmmyy")) {
        set(0, 1, 2, 2, 2, 2);
        return l;
    }
    if (f == QLatin1String("yymmdd")) {
        set(2, 1, 0, 2, 2, 2);
        return l;
    }
    if (f == QLatin1String("ddmmyyyy")) {
        set(0, 1, 2, 2, 2, 4);
        return l;
    }
    if (f == QLatin1String("yyyymmdd")) {
        set(2, 1, 0, 4, 2, 2);
        return l;
    }

    bool dayFixed = false, monthFixed = false, yearFixed = false;
    int group = -1;
    QChar previous;
    for (const QChar c : f) {
        if (c != previous) {
            ++group;
            if (group > 2)
                break;   // a fourth run ends the scan
            previous = c;
            if (c == QLatin1Char('d') && !dayFixed) {
                l.dayGroup = group;
                dayFixed = true;
            } else if (c == QLatin1Char('m') && !monthFixed) {
                l.monthGroup = group;
                monthFixed = true;
            } else if (c == QLatin1Char('y') && !yearFixed) {
                l.yearGroup = group;
                yearFixed = true;
            }
        }
        ++l.width[group];
    }
    for (int g : { l.dayGroup, l.monthGroup, l.yearGroup })
        if (l.width[g] < 2)
            l.width[g] = 2;
    if (l.yearGroup == 2 && l.width[2] < 4)
        l.width[2] = 4;
    return l;
}

// A typed month name in the locale's short or long form, as a number text;
// empty when no month has that name.
QString monthFromName(const QString &name)
{
    const QLocale locale;
    for (int m = 1; m <= 12; ++m) {
        if (name.compare(locale.monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0
            || name.compare(locale.monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
            return QString::number(m);
    }
    return QString();
}

QString dayOrMonthPart(QString part, int fallback)
{
    if (part.isEmpty())
        part = QString::number(fallback);
    if (part.size() == 1)
        part.prepend(QLatin1Char('0'));
    else if (part.size() > 2)
        part.truncate(2);
    return part;
}

QString yearPart(QString part, int fallback, int currentYear)
{
    if (part.isEmpty())
        part = QString::number(fallback);
    if (part.size() == 1)
        part.prepend(QLatin1Char('0'));
    if (part.size() == 2) {
        QString century;
        if (currentYear > 2029)
            century = QString::number(currentYear).left(2);
        else
            century = leadingInt(part) > 29 ? QStringLiteral("19") : QStringLiteral("20");
        part.prepend(century);
    } else if (part.size() > 4) {
        part.truncate(4);
    }
    return part;
}

} // namespace

void CStringW::ConvSNumPulisciPerData()
{
    QString digits = onlyDigits(m_text);
    if (digits.size() > 8)
        digits.truncate(8);
    m_text = digits.size() < 8 ? QString() : digits;
}

void CStringW::ConvSNumPulisciPerTime()
{
    QString digits = onlyDigits(m_text);
    if (digits.size() > 9)
        digits.truncate(9);
    m_text = digits.size() < 9 ? QString() : digits;
}

QDate CStringW::ConvSNumToQDate()
{
    if (m_text.isEmpty())
        return ZelClock::today();
    if (m_text.size() > 8)
        m_text.truncate(8);
    if (m_text.size() < 8)
        return ZelClock::today();
    for (const QChar c : m_text)
        if (!isAsciiDigit(c))
            return ZelClock::today();
    return QDate(leadingInt(m_text.left(4)), leadingInt(m_text.mid(4, 2)), leadingInt(m_text.mid(6, 2)));
}

QTime CStringW::ConvSNumToQTime() const
{
    if (m_text.isEmpty())
        return QTime();
    const int h = leadingInt(m_text.mid(0, 2));
    const int m = leadingInt(m_text.mid(2, 2));
    const int s = leadingInt(m_text.mid(4, 2));
    const int ms = leadingInt(m_text.mid(6, 3));
    if (!QTime::isValid(h, m, s, ms))
        return QTime();
    return QTime(h, m, s, ms);
}

void CStringW::ConvFromQDate(const QDate &date)
{
    if (!date.isValid() || date.year() < 1) {
        m_text.clear();
        return;
    }
    m_text = pad(date.year(), 4) + pad(date.month(), 2) + pad(date.day(), 2);
}

void CStringW::ConvFromQTime(const QTime &time)
{
    if (!time.isValid()) {
        m_text.clear();
        return;
    }
    m_text = pad(time.hour(), 2) + pad(time.minute(), 2) + pad(time.second(), 2) + pad(time.msec(), 3);
}

bool CStringW::ConvSNumToIntDate(const QString &format, const LangModule *lang)
{
    return dateToDisplay(m_text, format, localeOf(lang));
}

bool CStringW::ConvSNumToIntDate(const QString &format)
{
    return dateToDisplay(m_text, format.isEmpty() ? CSystem::GetFormatShortDateW(false) : format, QLocale());
}

bool CStringW::ConvSNumToIntDate_YearThousand()
{
    if (m_text.isEmpty())
        return true;
    QString f = CSystem::GetFormatShortDateW(true);
    if (!f.contains(QLatin1String("yyyy"))) {
        const int at = f.indexOf(QLatin1String("yy"));
        if (at >= 0)
            f.replace(at, 2, QLatin1String("yyyy"));
    }
    return ConvSNumToIntDate(f);
}

bool CStringW::ConvSNumToXMLDate()
{
    // XML is read by programs: always ASCII digits, whatever the locale.
    // The usual stored form, eight ASCII digits of a valid date with a
    // four-digit year, is rearranged without a locale round trip (exports
    // write one per cell); what the locale writes for it is the same.
    if (m_text.size() == 8) {
        const QChar *c = m_text.constData();
        bool digits = true;
        for (int i = 0; i < 8 && digits; ++i)
            digits = isAsciiDigit(c[i]);
        if (digits) {
            auto num = [c](int at, int n) {
                int v = 0;
                for (int i = at; i < at + n; ++i)
                    v = v * 10 + (c[i].unicode() - '0');
                return v;
            };
            if (num(0, 4) >= 1000 && QDate::isValid(num(0, 4), num(4, 2), num(6, 2))) {
                const QChar out[10] = {c[0], c[1], c[2], c[3], QLatin1Char('-'), c[4], c[5], QLatin1Char('-'), c[6], c[7]};
                m_text = QString(out, 10);
                return true;
            }
        }
    }
    return dateToDisplay(m_text, QStringLiteral("yyyy-mm-dd"), QLocale::c());
}

bool CStringW::ConvSNumToIntTime(const QString &format, const LangModule *lang)
{
    return timeToDisplay(m_text, format, localeOf(lang));
}

bool CStringW::ConvSNumToIntTime(const QString &format)
{
    return timeToDisplay(m_text, format, QLocale());
}

bool CStringW::ConvSNumToXMLTime()
{
    return timeToDisplay(m_text, QStringLiteral("hh:mm:ss.zzz"), QLocale::c());
}

bool CStringW::ConvIntDateToSNum(const QString &format, int defaultYear, int defaultMonth, int defaultDay)
{
    const QString t = CStringNumero::ChineseNumberToOccidental(m_text, QChar());
    const QString f = CStringTesto::KeepOnlySpecifiedChar(
        format.isEmpty() ? CSystem::GetFormatShortDateW(true) : format, QStringLiteral("dmy"));
    const DateLayout layout = layoutOf(f);

    // Split at separators; a letter is part of the text only in the month.
    QString parts[3];
    bool hasSeparators = false;
    int current = 0;
    for (const QChar c : t) {
        if (isAsciiDigit(c) || (c.isLetter() && current == layout.monthGroup)) {
            parts[current] += c;
        } else {
            hasSeparators = true;
            if (!parts[current].isEmpty() && ++current > 2)
                break;
        }
    }

    // Without any separator the parts are cut by their widths.
    if (!hasSeparators) {
        current = 0;
        for (QString &p : parts)
            p.clear();
        for (const QChar c : t) {
            if (!parts[current].isEmpty() && parts[current].size() == layout.width[current]) {
                if (++current > 2)
                    break;
            }
            parts[current] += c;
        }
    }

    QString day = parts[layout.dayGroup];
    QString month = parts[layout.monthGroup];
    QString year = parts[layout.yearGroup];

    if (!month.isEmpty() && month.at(0).isLetter())
        month = monthFromName(month);

    const QDate today = ZelClock::today();
    day = dayOrMonthPart(day, defaultDay ? defaultDay : today.day());
    month = dayOrMonthPart(month, defaultMonth ? defaultMonth : today.month());
    year = yearPart(year, defaultYear ? defaultYear : today.year(), today.year());

    m_text = year + month + day;
    return true;
}

bool CStringW::ConvIntDateToSNum(const QString &format)
{
    return ConvIntDateToSNum(format, 0, 0, 0);
}

bool CStringW::ConvIntDateYMDToSNum()
{
    return ConvIntDateToSNum(QStringLiteral("yyyy-mm-dd"), 0, 0, 0);
}

bool CStringW::ConvIntTimeToSNum()
{
    QString parts[4];
    int current = 0;
    for (const QChar c : m_text) {
        if (c.isLetter() || c.isDigit()) {
            if (current < 3 && parts[current].size() == 2)
                ++current;
            parts[current] += c;
        } else if (++current > 3) {
            break;
        }
    }
    QString ms = parts[3].rightJustified(3, QLatin1Char('0'));
    ms.truncate(3);
    const QString t = parts[0].rightJustified(2, QLatin1Char('0')) + parts[1].rightJustified(2, QLatin1Char('0'))
        + parts[2].rightJustified(2, QLatin1Char('0')) + ms;
    m_text = (t == QLatin1String("000000000")) ? QString() : t;
    return true;
}
