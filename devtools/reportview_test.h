#pragma once
// Regression suite of line breaking in report text: a break falls before a
// space, after a hyphen, and after a full stop or comma not followed by a
// digit ("1000.45" stays whole); a line always holds at least one word, and
// a position at or past the end gives the text's length.

#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportview/textview.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestTextView : public QObject
{
    Q_OBJECT

    Report::DocumentNode *documentNode = nullptr;
    Report::CssStyleSheet *styleSheet = nullptr;

private slots:
    void init()
    {
        documentNode = new Report::DocumentNode(QStringLiteral("test word break"));
        styleSheet = new Report::CssStyleSheet();
    }

    void cleanup()
    {
        delete documentNode;
        delete styleSheet;
        documentNode = nullptr;
        styleSheet = nullptr;
    }

    void testWordBreak()
    {
        const Report::TextView textView(documentNode, styleSheet, nullptr);
        struct Case { const char *text; int n; int expected; };
        static const Case cases[] = {
            { "Una casa. Una citt\xc3\xa0.", 6, 3 },  { "Una casa. Una citt\xc3\xa0.", 8, 3 },
            { "Una casa. Una citt\xc3\xa0.", 9, 9 },  { "Una casa. Una citt\xc3\xa0.", 0, 3 },
            { "Una casa. Una citt\xc3\xa0.", 19, 13 }, { "Una casa. Una citt\xc3\xa0.", 20, 20 },
            { "Una casa. Una citt\xc3\xa0.", 21, 20 }, { "Una casa. Una citt\xc3\xa0.", 1, 3 },
            { "Saldo 1000.45 o 1000,34. Test Numeri.", 12, 5 },
            { "Saldo 1000.45 o 1000,34. Test Numeri.", 13, 13 },
            { "Saldo 1000.45 o 1000,34. Test Numeri.", 22, 15 },
            { "Saldo 1000.45 o 1000,34. Test Numeri.", 24, 24 },
            { "Cod.TVA", 6, 4 }, { "Cod.TVA", 0, 4 }, { "Cod.TVA", 1, 4 },
            { "Cod.010", 6, 7 }, { "Cod.010", 0, 7 }, { "Cod.010", 1, 7 },
            { "Cod-TVA", 6, 4 }, { "Cod-TVA", 0, 4 }, { "Cod-TVA", 1, 4 },
        };
        QString testString;
        for (const Case &c : cases) {
            testString = QString::fromUtf8(c.text);
            QCOMPARE(textView.WordBreak(testString, c.n), c.expected);
        }
    }
};
