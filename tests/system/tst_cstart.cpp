/*
 * Checks the lifetime of the shared locale settings behind CStart::setupInt and the values
 * SetupInternazionale takes from a QLocale. The first two tests create and destroy CStart objects
 * and watch the pointer; the others fill a SetupInternazionale of their own and leave the pointer
 * alone. The tests need a process in which no CStart is alive at the start.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/cstart.h"
#include "system/csystem.h"

namespace zt_cstart {

class tst_CStart : public QObject
{
    Q_OBJECT
private slots:
    void noSetupFallsBack();
    void secondStartKeepsSettings();
    void aggiornaDati_data();
    void aggiornaDati();
    void systemRefresh();
};

void tst_CStart::noSetupFallsBack()
{
    QVERIFY(CStart::setupInt == nullptr);
    QCOMPARE(CSystem::GetFieldSeparator(), QChar('_'));
    {
        CStart start;
        QVERIFY(CStart::setupInt != nullptr);
        // CSystem must read the live settings: '#' shows through at once, and '_' returns when the
        // CStart is gone.
        CStart::setupInt->fieldSeparator = QLatin1Char('#');
        QCOMPARE(CSystem::GetFieldSeparator(), QChar('#'));
    }
    QVERIFY(CStart::setupInt == nullptr);
    QCOMPARE(CSystem::GetFieldSeparator(), QChar('_'));
}

void tst_CStart::secondStartKeepsSettings()
{
    // On the heap, so that it can outlive the second object and be destroyed last.
    CStart *first = new CStart;
    SetupInternazionale *setup = CStart::setupInt;
    QVERIFY(setup);
    // A marker that none of the locales below uses; a second CStart that refilled the settings
    // would wipe it out.
    setup->decimalPoint = QLatin1Char('!');
    {
        CStart second;
        QCOMPARE(CStart::setupInt, setup);
        QCOMPARE(CStart::setupInt->decimalPoint, QChar('!'));
    }
    // Whichever set-up goes first takes the settings with it.
    QVERIFY(CStart::setupInt == nullptr);
    // The settings are already gone, so this destructor meets a null pointer and must leave it
    // null.
    delete first;
    QVERIFY(CStart::setupInt == nullptr);
}

void tst_CStart::aggiornaDati_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<QString>("shortDate");

    QTest::newRow("de_CH") << "de_CH" << QChar('.') << QChar('\'') << "dd.MM.yy";
    QTest::newRow("de_DE") << "de_DE" << QChar(',') << QChar('.') << "dd.MM.yy";
    QTest::newRow("en_US") << "en_US" << QChar('.') << QChar(',') << "M/d/yy";
    QTest::newRow("it_IT") << "it_IT" << QChar(',') << QChar('.') << "dd/MM/yy";
    // U+202F is the narrow no-break space, which looks like a plain blank but does not compare
    // equal to it.
    QTest::newRow("fr_CH") << "fr_CH" << QChar(',') << QChar(0x202f) << "dd.MM.yy";
    // The C locale's own short form names the month ("d MMM yyyy").
    QTest::newRow("C") << "C" << QChar('.') << QChar(',') << "M/d/yy";
}

void tst_CStart::aggiornaDati()
{
    QFETCH(QString, locale);
    QFETCH(QChar, decimal);
    QFETCH(QChar, group);
    QFETCH(QString, shortDate);

    SetupInternazionale setup;
    setup.AggiornaDati(QLocale(locale));
    QCOMPARE(setup.decimalPoint, decimal);
    QCOMPARE(setup.groupSeparator, group);
    QCOMPARE(setup.shortDateFormat, shortDate);
    QCOMPARE(setup.listSeparator, QChar(';'));
    QCOMPARE(setup.fieldSeparator, QChar('_'));
    QCOMPARE(setup.amountDecimals, 2);
}

void tst_CStart::systemRefresh()
{
    SetupInternazionale setup;
    // Loads de_CH first so that the refresh without argument has values to overwrite.
    setup.AggiornaDati(QLocale("de_CH"));
    setup.AggiornaDati();
    SetupInternazionale fromSystem;
    fromSystem.AggiornaDati(QLocale::system());
    QCOMPARE(setup.shortDateFormat, fromSystem.shortDateFormat);
    QCOMPARE(setup.decimalPoint, QLocale::system().decimalPoint());
}

} // namespace zt_cstart

using zt_cstart::tst_CStart;

ZEL_TEST_GUILESS(tst_CStart)
#include "tst_cstart.moc"
