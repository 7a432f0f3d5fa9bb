#include "system/cstart.h"

SetupInternazionale *CStart::setupInt = nullptr;

SetupInternazionale::SetupInternazionale()
{
    AggiornaDati();
}

void SetupInternazionale::AggiornaDati(const QLocale &locale)
{
    listSeparator = QLatin1Char(';');
    // The C locale (a system without a configured locale, LANG=C) names the
    // month in its short date format, "d MMM yyyy". Its numeric form, which
    // editing and reading dates use, is then "d mm yyyy": one date read
    // "31 Dec 2026" in a table and "31 12 2026" in the edit line and the
    // headings. Its numbers are those of English (United States), and so is
    // its date.
    shortDateFormat = locale.language() == QLocale::C
                          ? QLocale(QLocale::English, QLocale::UnitedStates).dateFormat(QLocale::ShortFormat)
                          : locale.dateFormat(QLocale::ShortFormat);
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
