// The process-wide locale settings through which numbers and dates are read
// and written, and the one-time set-up that owns them.
//
// SetupInternazionale holds the separators, the short date format and the
// number of decimals of amounts taken from a locale. CStart creates the one
// instance at start-up and publishes it in CStart::setupInt; every reader
// checks that pointer for null and falls back on fixed values, so the cell
// text conversions work before start-up and after shut-down.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

class SetupInternazionale
{
public:
    // Starts empty, then takes every value from the system locale.
    SetupInternazionale();

    // Takes every value from the given locale (see the member comments).
    void AggiornaDati(const QLocale &locale);
    // Takes every value from the system locale.
    void AggiornaDati();

    QChar listSeparator;      // always ';'
    QString shortDateFormat;  // the locale's short date format, e.g. "dd.MM.yy" (English (United States)'s for C)
    QChar groupSeparator;     // the locale's group separator ('\u2019' read as '\'')
    QChar decimalPoint;       // the locale's decimal point
    QChar fieldSeparator;     // always '_'
    int amountDecimals = 0;   // always 2
};

class CStart
{
public:
    // The first construction in the process creates the settings from the
    // system locale; every later construction leaves them as they are.
    CStart();
    // Deletes the settings and clears setupInt.
    ~CStart();

    CStart(const CStart &) = delete;
    CStart &operator=(const CStart &) = delete;

    // The one locale set-up of the process; null while no CStart exists.
    static SetupInternazionale *setupInt;
};
