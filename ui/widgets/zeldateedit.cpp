#include "ui/widgets/zeldateedit.h"

#include "system/zelclock.h"

#include <QCalendarWidget>
#include <QKeyEvent>

ZelDateEdit::ZelDateEdit(const QString &format, QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(format);
    setCalendarPopup(true);
    if (QCalendarWidget *calendar = calendarWidget()) {
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    }
}

void ZelDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (displayFormat().contains(QLatin1String("MMM")) && currentSection() == QDateTimeEdit::MonthSection) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_Period) {
        setDate(ZelClock::today());
        return;
    }
    QDateEdit::keyPressEvent(event);
    // A key that moved the focus away is handed to the editor once more,
    // without text, so that its effect on the date still applies.
    if (!hasFocus()) {
        QKeyEvent again(event->type(), event->key(), event->modifiers(), QString());
        QDateEdit::keyPressEvent(&again);
    }
}

void ZelDateEdit::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
}
