/*
 * Pins the shared locale set-up in CStart::setupInt while a test runs. InitTest overwrites six
 * fields of that one object, so other code reading it sees the test values too, until CleanUpTest
 * reloads it.
 */
#include "devtools/abstracttest.h"

#include "system/cstart.h"

AbstractTest::AbstractTest(const QString &name, ITestLogger *logger)
    : m_name(name)
    , m_logger(logger)
{
}

AbstractTest::AbstractTest(const QString &name, const QString &text, ITestLogger *logger)
    : m_name(name)
    , m_text3(text)
    , m_logger(logger)
{
}

AbstractTest::~AbstractTest() = default;

void AbstractTest::InitTest()
{
    SetupInternazionale *setup = CStart::setupInt;
    // With no set-up object, the test starts with nothing pinned.
    if (!setup)
        return;
    setup->shortDateFormat = QStringLiteral("dd.MM.yyyy");
    setup->decimalPoint = QLatin1Char('.');
    setup->groupSeparator = QLatin1Char('\'');
    setup->amountDecimals = 2;
    setup->listSeparator = QLatin1Char(';');
    setup->fieldSeparator = QLatin1Char('_');
}

void AbstractTest::CleanUpTest()
{
    if (CStart::setupInt)
        CStart::setupInt->AggiornaDati();
}
