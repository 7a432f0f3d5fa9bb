#pragma once
// Regression suite of the code helpers that propose the next document number
// or account code: the next code after a code (width kept, carry grows it),
// the next free code of a column for a given text part, and the split of a
// code into its text part and trailing number.

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"

#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtTest/QtTest>

class TestAppExtention : public QObject
{
    Q_OBJECT

private slots:
    void testGetNextValoreAlphaNum()
    {
        static const struct { const char *code, *expected; } cases[] = {
            { "", "" },       { "ZZZ", "ZZZ1" }, { "2", "3" },           { "99", "100" },
            { "009", "010" }, { "B8", "B9" },     { "N0.003", "N0.004" }, { "-1", "-2" },
        };
        for (const auto &c : cases)
            QCOMPARE(AppExtention::GetNextValoreAlphaNum(QString::fromLatin1(c.code)), QString::fromLatin1(c.expected));
    }

    void testGetNextValoreAlphaNum_RigaList()
    {
        RigaList rigalist;
        TipoRiga riga;
        for (const char *text : { "12", "15", "V01", "B-2", "c.01", "c.02" }) {
            riga.CampoDatiSet(1, QString::fromLatin1(text));
            rigalist.AddRiga(riga, false);   // a plain append: no row number given
        }
        QCOMPARE(rigalist.count(), qint64(6));
        const struct { QString code; const char *expected; } cases[] = {
            { QString(), "16" },       { QStringLiteral("V"), "V02" },  { QStringLiteral("V3"), "V02" },
            { QStringLiteral("B-"), "B-3" }, { QStringLiteral("c."), "c.03" }, { QStringLiteral("c000"), "c1" },
            { QStringLiteral("c"), "c1" },
        };
        for (const auto &c : cases)
            QCOMPARE(AppExtention::GetNextValoreAlphaNum(rigalist, 1, c.code), QString::fromLatin1(c.expected));
    }

    void testScomponiValoreAlphaNum()
    {
        static const struct { const char *code, *text; long number; } cases[] = {
            { "", "", -1 },      { "ZELMAR", "ZELMAR", -1 }, { "1", "", 1 },         { "004123", "", 4123 },
            { "B90", "B", 90 },  { "9000-001", "9000-", 1 },  { "0041.23", "0041.", 23 },
        };
        for (const auto &c : cases) {
            QPair<QString, long> result;
            qint64 number = 0;
            AppExtention::ScomponiValoreAlphaNum(QString::fromLatin1(c.code), result.first, number);
            result.second = static_cast<long>(number);
            QCOMPARE(result.first, QString::fromLatin1(c.text));
            QCOMPARE(result.second, c.number);
        }
    }
};
