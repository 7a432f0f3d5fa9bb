#pragma once
// Regression suite of the rounding rule's equality: two rules are equal
// exactly when both their decimals and their rounding types agree.

#include "system/cdecimal.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCArrotonda : public QObject
{
    Q_OBJECT

private slots:
    void compare()
    {
        const CArrotonda arrontonda1(2, ARROT_HALF_EVEN_COMPATIBILITYV4);
        const CArrotonda arrontonda2(2, ARROT_HALF_EVEN_COMPATIBILITYV4);
        const CArrotonda arrontonda3(0, ARROT_HALF_EVEN_COMPATIBILITYV4);
        const CArrotonda arrontonda4(2, ARROT_HALF_UP);
        QCOMPARE(arrontonda1 == arrontonda2, true);
        QCOMPARE(arrontonda1 != arrontonda2, false);
        QCOMPARE(arrontonda1 == arrontonda3, false);
        QCOMPARE(arrontonda1 != arrontonda3, true);
        QCOMPARE(arrontonda1 == arrontonda4, false);
        QCOMPARE(arrontonda1 != arrontonda4, true);
    }
};
