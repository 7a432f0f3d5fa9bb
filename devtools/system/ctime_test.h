/*
 * Two table-driven Qt Test slots pass literal text to the static CTime conversions and compare the
 * complete result, so a row is an input beside its exact expected output. The slots share no
 * state, so neither depends on the other having run.
 */
#pragma once
// Regression suite of the two time conversions: the stored form
// "hhmmsszzz" and the ISO form "hh:mm:ss[.zzz]". Midnight is not symmetric:
// stored midnight shows as "00:00:00", but every ISO shape of midnight reads
// as no time; the hour 24 passes both ways.

#include "system/cdate.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCTime : public QObject
{
    Q_OBJECT

private slots:
    // A result needs all nine digits: "1520" and "152000" give empty text, while "152000000" gives
    // "15:20:00". Milliseconds show only when they are not zero, so "152036001" ends in ".001".
    void toIsoTime()
    {
        static const char *const cases[][2] = {
            { "", "" },
            { "1520", "" },
            { "152000", "" },
            { "152000000", "15:20:00" },
            { "152036000", "15:20:36" },
            { "152036001", "15:20:36.001" },
            { "000000000", "00:00:00" },
            { "000001000", "00:00:01" },
            { "000000001", "00:00:00.001" },
            { "240000000", "24:00:00" },
        };
        // QCOMPARE returns from the slot at the first mismatch, so the rows after a failing one
        // are not checked in that run.
        for (const auto &c : cases)
            QCOMPARE(CTime::ToIsoTime(QString::fromLatin1(c[0])), QString::fromLatin1(c[1]));
    }

    // Colons are optional and absent seconds or milliseconds are filled with zeros: "1520" and
    // "15:20" both become "152000000". Input already in stored form is accepted too.
    void fromIsoTime()
    {
        // One millisecond is enough to count as a time: "00:00:00.001" gives "000000001".
        static const char *const cases[][2] = {
            { "", "" },
            { "1520", "152000000" },
            { "15:20", "152000000" },
            { "152000", "152000000" },
            { "15:20:00", "152000000" },
            { "152000000", "152000000" },
            { "152000.000", "152000000" },
            { "15:20:00.000", "152000000" },
            { "152036000", "152036000" },
            { "152036.000", "152036000" },
            { "15:20:36.000", "152036000" },
            { "152036001", "152036001" },
            { "152036.001", "152036001" },
            { "15:20:36.001", "152036001" },
            { "0000", "" },
            { "00:00", "" },
            { "000000", "" },
            { "00:00:00", "" },
            { "000000000", "" },
            { "000000.000", "" },
            { "00:00:00.000", "" },
            { "000001000", "000001000" },
            { "000001.000", "000001000" },
            { "00:00:01.000", "000001000" },
            { "000000001", "000000001" },
            { "000000.001", "000000001" },
            { "00:00:00.001", "000000001" },
            { "2400", "240000000" },
            { "24:00", "240000000" },
            { "240000000", "240000000" },
            { "240000.000", "240000000" },
            { "24:00:00.000", "240000000" },
        };
        for (const auto &c : cases)
            QCOMPARE(CTime::FromIsoTime(QString::fromLatin1(c[0])), QString::fromLatin1(c[1]));
    }
};
