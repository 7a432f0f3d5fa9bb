/*
 * Checks two date editors: a simple one that takes the order of the parts and their separator from
 * a format string, and one with a calendar and a shortcut for today. A table-driven test gets its
 * rows from the _data slot of the same name, which Qt Test runs first, and is then called once per
 * row. The clock is pinned for the whole class, so results that depend on today have a fixed
 * answer.
 */
#include "common/zeltest.h"
#include "system/zelclock.h"
#include "ui/widgets/zeldateedit.h"
#include "ui/widgets/zelsimpledateedit.h"

#include <QCalendarWidget>
#include <QtTest>

namespace zt_zeldateedit {

class TestZelDateEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void formatGivesOrderAndSeparator_data();
    void formatGivesOrderAndSeparator();
    void showsTheDateInTheOrder();
    void punctuationTypesTheSeparator_data();
    void punctuationTypesTheSeparator();
    void readsTheDate_data();
    void readsTheDate();
    void dateEditCalendar();
    void ctrlPeriodSetsToday();
    void monthNameSectionLeftToQt();
};

void TestZelDateEdit::initTestCase()
{
    // Qt takes month names and the week's first day from the default locale, so it is set before a
    // widget is made. US English starts the week on Sunday, so the Monday in dateEditCalendar has
    // to come from the editor.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The two Ctrl+. tests expect this date as today; they start from 1 January 2001, so an
    // ignored key can't pass for a working one.
    ZelClock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
}

void TestZelDateEdit::cleanupTestCase()
{
    ZelClock::reset();
}

void TestZelDateEdit::formatGivesOrderAndSeparator_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("separator");
    QTest::newRow("dd.MM.yyyy") << QStringLiteral("dd.MM.yyyy") << QStringLiteral("dmy") << QStringLiteral(".");
    QTest::newRow("yyyy-mm-dd") << QStringLiteral("yyyy-mm-dd") << QStringLiteral("ymd") << QStringLiteral("-");
    QTest::newRow("M/d/yy") << QStringLiteral("M/d/yy") << QStringLiteral("mdy") << QStringLiteral("/");
    // The last two rows hold the fallbacks: without a day letter the order is dmy, though the
    // slash is still picked up, and without punctuation the separator is a dot.
    QTest::newRow("no day letter") << QStringLiteral("MM/yyyy") << QStringLiteral("dmy") << QStringLiteral("/");
    QTest::newRow("letters only") << QStringLiteral("yyyymmdd") << QStringLiteral("ymd") << QStringLiteral(".");
}

void TestZelDateEdit::formatGivesOrderAndSeparator()
{
    QFETCH(QString, format);
    QFETCH(QString, order);
    QFETCH(QString, separator);
    ZelSimpleDateEdit edit(QDate(2012, 3, 5), format);
    QCOMPARE(edit.order(), order);
    QCOMPARE(QString(edit.separator()), separator);
}

void TestZelDateEdit::showsTheDateInTheOrder()
{
    ZelSimpleDateEdit edit(QDate(2012, 3, 5), QStringLiteral("yyyy-MM-dd"));
    // Day and month appear without leading zeros, although the format has two letters for each.
    QCOMPARE(edit.text(), QStringLiteral("2012-3-5"));
    edit.setDateFormat(QStringLiteral("dd.MM.yyyy"));
    edit.setDate(QDate(2026, 11, 30));
    QCOMPARE(edit.text(), QStringLiteral("30.11.2026"));
    // The date of construction still fills missing parts.
    edit.setText(QStringLiteral("1.2"));
    // Day 1 and month 2 come from the text, the year 2012 from the constructor, not 2026 from the
    // later setDate.
    QCOMPARE(edit.date(), QDate(2012, 2, 1));
}

void TestZelDateEdit::punctuationTypesTheSeparator_data()
{
    QTest::addColumn<QString>("typed");
    for (const QChar c : QStringLiteral(",;.:-_$/*+<>\\"))
        QTest::newRow(qPrintable(QStringLiteral("key %1").arg(c))) << QString(c);
}

void TestZelDateEdit::punctuationTypesTheSeparator()
{
    QFETCH(QString, typed);
    ZelSimpleDateEdit edit(QDate(2012, 3, 5), QStringLiteral("dd.MM.yyyy"));
    // Emptied first, as the editor opens with its date in it. The keys then go in one at a time,
    // so the key handling is tested and not setText.
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("5"));
    QTest::keyClicks(&edit, typed);
    QTest::keyClicks(&edit, QStringLiteral("3"));
    QCOMPARE(edit.text(), QStringLiteral("5.3"));
}

void TestZelDateEdit::readsTheDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("two-digit year 12") << QStringLiteral("5.3.12") << QDate(2012, 3, 5);
    QTest::newRow("four-digit year") << QStringLiteral("5.3.2012") << QDate(2012, 3, 5);
    // The century turns between 29 and 30: 29 is read as 2029, 30 as 1930.
    QTest::newRow("95") << QStringLiteral("5.3.95") << QDate(1995, 3, 5);
    QTest::newRow("30") << QStringLiteral("5.3.30") << QDate(1930, 3, 5);
    QTest::newRow("29") << QStringLiteral("5.3.29") << QDate(2029, 3, 5);
    QTest::newRow("blanks") << QStringLiteral(" 5 . 3 . 2012 ") << QDate(2012, 3, 5);
    QTest::newRow("two parts take the year") << QStringLiteral("5.3") << QDate(2008, 3, 5);
    // Text that gives no date is expected as a null QDate, not as the date of construction.
    QTest::newRow("impossible") << QStringLiteral("31.2.2012") << QDate();
    QTest::newRow("no number") << QStringLiteral("x.3.2012") << QDate();
}

void TestZelDateEdit::readsTheDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // The dates expected share no day or month with 9 July 2008, so a part filled in from it by
    // mistake shows up.
    ZelSimpleDateEdit edit(QDate(2008, 7, 9), QStringLiteral("dd.MM.yyyy"));
    edit.setText(text);
    QCOMPARE(edit.date(), date);
}

void TestZelDateEdit::dateEditCalendar()
{
    ZelDateEdit edit(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(edit.displayFormat(), QStringLiteral("dd.MM.yyyy"));
    QVERIFY(edit.calendarPopup());
    QCOMPARE(edit.calendarWidget()->firstDayOfWeek(), Qt::Monday);
    QCOMPARE(edit.calendarWidget()->horizontalHeaderFormat(), QCalendarWidget::SingleLetterDayNames);
}

void TestZelDateEdit::ctrlPeriodSetsToday()
{
    ZelDateEdit edit(QStringLiteral("dd.MM.yyyy"));
    edit.setDate(QDate(2001, 1, 1));
    edit.show();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Period, Qt::ControlModifier);
    QCOMPARE(edit.date(), QDate(2026, 12, 14));
}

void TestZelDateEdit::monthNameSectionLeftToQt()
{
    ZelDateEdit edit(QStringLiteral("dd MMM yyyy"));
    edit.setDate(QDate(2001, 1, 1));
    edit.show();
    edit.setFocus();
    // With the month shown by name, Ctrl+. in this section must leave the date alone, while
    // letters typed here choose the month.
    edit.setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(&edit, Qt::Key_Period, Qt::ControlModifier);
    QCOMPARE(edit.date(), QDate(2001, 1, 1));
    edit.setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(&edit, QStringLiteral("Mar"));
    QCOMPARE(edit.date().month(), 3);
    // Elsewhere in the same editor Ctrl+. still sets today.
    edit.setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&edit, Qt::Key_Period, Qt::ControlModifier);
    QCOMPARE(edit.date(), QDate(2026, 12, 14));
}

} // namespace zt_zeldateedit

using zt_zeldateedit::TestZelDateEdit;

ZEL_TEST(TestZelDateEdit)
#include "tst_zeldateedit.moc"
