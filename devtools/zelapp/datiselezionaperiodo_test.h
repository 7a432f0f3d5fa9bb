#pragma once
// Regression suite of the period selection of reports: the abbreviation of a
// period given by its dates ("2010Q03"), the previous period and the previous
// year of an abbreviation, and the dates of the n-th period of months or days
// counted from a reference date. Month periods follow the calendar; day
// periods start on the reference date.

#include "system/cstringw.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestDatiSelezionaPeriodo : public QObject
{
    Q_OBJECT

private slots:
    void testGetPrevious()
    {
        DatiSelezionaPeriodo periodo;
        static const struct { const char *start, *end, *expected; } cases[] = {
            { "20100101", "20101231", "2010Y01" },
            { "20100701", "20101231", "2010S02" },
            { "20100701", "20100930", "2010Q03" },
            { "20100901", "20100930", "2010M09" },
        };
        for (const auto &c : cases) {
            periodo.csPeriodo_DataInizio = QString::fromLatin1(c.start);
            periodo.csPeriodo_DataFine = QString::fromLatin1(c.end);
            periodo.SetPeriodo_IfDatePeriodo();
            QCOMPARE(periodo.AbbrevPeriodo_Get(), QString::fromLatin1(c.expected));
        }
    }

    void testGetAbbrevPeriodo()
    {
        QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousYear(QStringLiteral("2010Y01")),
                 QStringLiteral("2009Y01"));
        static const struct { const char *abbreviation, *expected; } previous[] = {
            { "2010S01", "2009S02" }, { "2010S02", "2010S01" }, { "2010Q01", "2009Q04" }, { "2010Q04", "2010Q03" },
            { "2010M01", "2009M12" }, { "2010M06", "2010M05" }, { "2010M12", "2010M11" },
        };
        for (const auto &c : previous)
            QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod(QString::fromLatin1(c.abbreviation)),
                     QString::fromLatin1(c.expected));
    }

    void testSetDateDaPeriodoNumero()
    {
        DatiSelezionaPeriodo datiPeriodo;
        static const struct { const wchar_t *date; int length, number; const char *start, *end; } cases[] = {
            { L"20080103", 1, 2, "20080201", "20080229" },
            { L"20080103", 3, 1, "20080101", "20080331" },
            { L"20080103", 3, 4, "20081001", "20081231" },
            { L"20080103", 6, 4, "20090701", "20091231" },
            { L"20080103", 12, 1, "20080101", "20081231" },
            { L"20080603", 12, 11, "20180101", "20181231" },
            { L"20080103", 0, 1, "20080103", "20080103" },
            { L"20080103", 0, 365, "20090101", "20090101" },
            { L"20080103", -7, 10, "20080306", "20080312" },
        };
        for (const auto &c : cases) {
            datiPeriodo.SetDateDaPeriodoNumero(CStringW(c.date), c.length, c.number);
            QCOMPARE(datiPeriodo.GetDataInizio().toString(), QString::fromLatin1(c.start));
            QCOMPARE(datiPeriodo.GetDataFine().toString(), QString::fromLatin1(c.end));
        }
    }
};
