#pragma once
// Regression suite of the removal of trailing zero decimals from a number
// text: zeros go only down to the decimals asked for, other digits never,
// and the point goes with the last decimal; a negative count changes nothing.

#include "system/cstringnumero.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCStringNumero : public QObject
{
    Q_OBJECT

private slots:
    void importoTogliDecimaliZero()
    {
        struct Case { const char *base; int decimals; const char *expected; };
        // A null "base" keeps the text of the row above.
        static const Case cases[] = {
            { "12.34500000000000000", 6, "12.345000" },
            { nullptr, 3, "12.345" },
            { nullptr, 0, "12.345" },
            { "12.00000000000000", 0, "12" },
            { nullptr, -2, "12.00000000000000" },
        };
        QString csBase;
        QString cs;
        for (const Case &c : cases) {
            if (c.base)
                csBase = QString::fromLatin1(c.base);
            cs = CStringNumero::ImportoTogliDecimaliZero(csBase, c.decimals);
            QCOMPARE(cs, QString::fromLatin1(c.expected));
        }
    }
};
