#pragma once
// Regression suite of style lengths ("auto", "50", "0.5 em", "20%"): each
// parse starts from a blank length, a valid length has exactly one kind, a
// percentage is held as a fraction; with a benchmark of three parses.

#include "base/reportstyle/csslength.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCssLength : public QObject
{
    Q_OBJECT

private slots:
    void testParse()
    {
        Report::CssLength cssLength;
        QString text;
        struct Case { const char *text; bool valid, isAuto, percentage, relative, absolute; float value; };
        static const Case cases[] = {
            { nullptr, false, false, false, false, false, 0.0f },
            { "a", false, false, false, false, false, 0.0f },
            { "auto", true, true, false, false, false, 0.0f },
            { "50", true, false, false, false, true, 50.0f },
            { "0.5 em", true, false, false, true, false, 0.5f },
            { "20%", true, false, true, false, false, 0.2f },
        };
        for (const Case &c : cases) {
            if (c.text)
                text = QString::fromLatin1(c.text);
            else
                text.clear();
            cssLength.Parse(&text);
            QCOMPARE(cssLength.Valid(), c.valid);
            QCOMPARE(cssLength.Auto(), c.isAuto);
            QCOMPARE(cssLength.Percentage(), c.percentage);
            QCOMPARE(cssLength.RelativeToFont(), c.relative);
            QCOMPARE(cssLength.Absolute(), c.absolute);
            QCOMPARE(cssLength.Value(), c.value);
        }

        const QString empty(QStringLiteral(""));
        const QString fifty(QStringLiteral("50"));
        const QString millimetres(QStringLiteral("12.50mm"));
        QBENCHMARK {
            cssLength.Parse(&empty);
            cssLength.Parse(&fifty);
            cssLength.Parse(&millimetres);
        }
    }
};
