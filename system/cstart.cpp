#include "system/cstart.h"

SetupInternazionale *CStart::setupInt = nullptr;

SetupInternazionale::SetupInternazionale()
{
    AggiornaDati();
}

void SetupInternazionale::AggiornaDati(const QLocale &locale)
{
    listSeparator = QLatin1Char(';');
    shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    groupSeparator = locale.groupSeparator();
    // Recent locale data gives the Swiss locales a right single quotation
    // mark as group separator; the program's texts and stored forms expect
    // the plain apostrophe there.
    if (groupSeparator == QChar(0x2019))
        groupSeparator = QLatin1Char('\'');
    decimalPoint = locale.decimalPoint();
    fieldSeparator = QLatin1Char('_');
    amountDecimals = 2;
}

void SetupInternazionale::AggiornaDati()
{
    AggiornaDati(QLocale::system());
}

CStart::CStart()
{
    if (!setupInt)
        setupInt = new SetupInternazionale();
}

CStart::~CStart()
{
    delete setupInt;
    setupInt = nullptr;
}
