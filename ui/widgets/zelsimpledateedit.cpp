/*
 * Edits a date as three numbers in a text field. The format is reduced to a separator and an order
 * of the letters d, m and y; textOf writes with these two and date() reads with them, so both must
 * be set before either runs. Parts not typed come from the date given to the constructor.
 */
#include "ui/widgets/zelsimpledateedit.h"

#include <QKeyEvent>

#include <algorithm>
#include <utility>

ZelSimpleDateEdit::ZelSimpleDateEdit(const QDate &date, const QString &format, QWidget *parent)
    : ZelSimpleDateEditBase(parent)
    , m_year(date.year())
    , m_month(date.month())
    , m_day(date.day())
{
    // Must precede textOf, which needs the order and the separator.
    setDateFormat(format);
    setText(textOf(m_year, m_month, m_day));
}

void ZelSimpleDateEdit::setDateFormat(const QString &format)
{
    const QString lower = format.toLower();
    QString rest = lower;
    rest.remove(QLatin1Char('d')).remove(QLatin1Char('m')).remove(QLatin1Char('y'));
    // The first character that is no d, m or y separates the parts: "dd/MM/yyyy" gives a slash,
    // "ddMMyyyy" a full stop.
    m_separator = rest.isEmpty() ? QLatin1Char('.') : rest.at(0);

    std::pair<int, QChar> parts[3] = {{int(lower.indexOf(QLatin1Char('d'))), QLatin1Char('d')},
                                      {int(lower.indexOf(QLatin1Char('m'))), QLatin1Char('m')},
                                      {int(lower.indexOf(QLatin1Char('y'))), QLatin1Char('y')}};
    if (parts[0].first < 0 || parts[1].first < 0 || parts[2].first < 0) {
        m_order = QStringLiteral("dmy");
        return;
    }
    // Sorted by first appearance, so "yyyy-MM-dd" becomes "ymd".
    std::sort(std::begin(parts), std::end(parts),
              [](const std::pair<int, QChar> &a, const std::pair<int, QChar> &b) { return a.first < b.first; });
    m_order = QString(parts[0].second) + parts[1].second + parts[2].second;
}

QString ZelSimpleDateEdit::textOf(int year, int month, int day) const
{
    // Numbers are written without leading zeros; an invalid QDate, whose parts are 0, gives three
    // zeros.
    QStringList numbers;
    for (const QChar letter : m_order) {
        if (letter == QLatin1Char('y'))
            numbers << QString::number(year);
        else if (letter == QLatin1Char('m'))
            numbers << QString::number(month);
        else
            numbers << QString::number(day);
    }
    return numbers.join(m_separator);
}

void ZelSimpleDateEdit::setDate(const QDate &date)
{
    setText(textOf(date.year(), date.month(), date.day()));
}

QDate ZelSimpleDateEdit::date() const
{
    QString value = text();
    value.remove(QLatin1Char(' '));
    const QStringList parts = value.split(m_separator, Qt::KeepEmptyParts);
    int year = m_year;
    int month = m_month;
    int day = m_day;
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const int number = part.toInt(); // 0 when it is no number
        const QChar letter = m_order.at(i);
        if (letter == QLatin1Char('y')) {
            // Up to 29 means 20xx, so "29" is 2029; "30" is 1930 and "1985" stays. An empty part
            // counts as 0 and gives 2000.
            year = number;
            if (number <= 29)
                year = 2000 + number;
            else if (part.size() <= 2)
                year = 1900 + number;
        } else if (letter == QLatin1Char('m')) {
            month = number;
        } else {
            day = number;
        }
    }
    // Ranges are not checked here: 31 February yields an invalid QDate, which callers can detect
    // with isValid().
    return QDate(year, month, day);
}

void ZelSimpleDateEdit::keyPressEvent(QKeyEvent *event)
{
    static const QString punctuation = QStringLiteral(",;.:-_$/*+<>\\");
    const QString typed = event->text();
    // Any of these characters enters the format's separator, so the user need not know which one
    // applies.
    if (!typed.isEmpty() && punctuation.contains(typed.at(0))) {
        insert(QString(m_separator));
        event->accept();
        return;
    }
    ZelSimpleDateEditBase::keyPressEvent(event);
}
