/*
 * Keeps "no date" inside the QDateEdit itself as its minimum date, so emptiness is tested from the
 * value and needs no separate flag. SetTesto and Testo translate between stored text and that
 * value, while typing and stepping leave the empty state through Inizia. m_originale and
 * m_svuotata matter only while the box is empty: they decide which text it reads back.
 */
#include "ui/italianvat/dataopzionaleedit.h"

#include "system/cdate.h"
#include "system/zelclock.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The empty state is the editor's minimum, shown as the special text; a
// date that early never belongs to a taxpayer.
const QDate kVuota(1752, 9, 14);
} // namespace

DataOpzionaleEdit::DataOpzionaleEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setMinimumDate(kVuota);
    // A blank (not an empty text, which would turn the special value off).
    setSpecialValueText(QStringLiteral(" "));
    Svuota();
}

void DataOpzionaleEdit::SetTesto(const QString &date)
{
    m_originale = date;
    m_svuotata = false;
    const QDate d = CDate::ToQDate(date);
    // A valid date not later than kVuota also shows as empty, but its text survives in m_originale
    // for Testo().
    if (d.isValid() && d > kVuota)
        setDate(d);
    else
        Svuota();
}

QString DataOpzionaleEdit::Testo() const
{
    if (IsVuota())
        return m_svuotata ? QString() : m_originale;
    return CDate::FromQDate(date());
}

bool DataOpzionaleEdit::IsVuota() const
{
    return date() <= kVuota;
}

void DataOpzionaleEdit::Svuota()
{
    setDate(kVuota);
}

void DataOpzionaleEdit::Inizia()
{
    setDate(ZelClock::today());
}

void DataOpzionaleEdit::keyPressEvent(QKeyEvent *event)
{
    const bool cancella = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (cancella && !IsVuota() && lineEdit()->selectedText() == lineEdit()->text()) {
        Svuota();
        m_svuotata = true;
        event->accept();
        return;
    }
    // Today is set before the base class sees the digit, so the digit edits the first section of a
    // real date and not the blank text.
    if (IsVuota() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        Inizia();
        selectAll();
        setCurrentSectionIndex(0);
    }
    QDateEdit::keyPressEvent(event);
}

void DataOpzionaleEdit::stepBy(int steps)
{
    if (IsVuota()) {
        Inizia();
        return;
    }
    QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled DataOpzionaleEdit::stepEnabled() const
{
    // Either direction lands on today in stepBy(), so both stay enabled although the value sits at
    // the minimum.
    if (IsVuota())
        return StepUpEnabled | StepDownEnabled;
    return QDateEdit::stepEnabled();
}
