// A line editor that holds a date as plain text: day, month and year in the
// order of a date format, joined by the format's separator. Any of the
// punctuation keys ,;.:-_$/*+<>\ types the separator. Reading the text
// fills missing parts from the date given at construction and widens
// two-digit years (up to 29 to 20xx, from 30 to 19xx).
#pragma once

#include <QDate>
#include <QString>

// The program's line editor. (Included plainly: a header chosen by
// __has_include is invisible to ccache's direct mode, which then reuses an
// object compiled against the other choice.)
#include "ui/widgets/zellineedit.h"
using ZelSimpleDateEditBase = ZelLineEdit;

class ZelSimpleDateEdit : public ZelSimpleDateEditBase
{
    Q_OBJECT
public:
    ZelSimpleDateEdit(const QDate &date, const QString &format, QWidget *parent = nullptr);

    // Order ("dmy", "ymd", ...) and separator from the format.
    void setDateFormat(const QString &format);
    // Shows the date's numbers (no leading zeros) in the order.
    void setDate(const QDate &date);
    // The date of the text; invalid when the text makes none.
    QDate date() const;

    QString order() const { return m_order; }
    QChar separator() const { return m_separator; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString textOf(int year, int month, int day) const;

    QString m_order = QStringLiteral("dmy");
    QChar m_separator = QLatin1Char('.');
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
};
