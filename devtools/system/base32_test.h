#pragma once
// Regression suite of the stored base-32 text: bits least significant
// first, a last short group written with zero high bits, no fill.

#include "system/base32string.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestBase32 : public QObject
{
    Q_OBJECT

private slots:
    void testConstructorByteArray()
    {
        const char bytes[] = { char(0xC9), char(0x76), char(0x96), char(0x03), char(0xAD) };
        QCOMPARE(Base32String(bytes, 5).ToString(), QStringLiteral("JW5MZBUV"));
        QCOMPARE(Base32String(bytes, 4).ToString(), QStringLiteral("JW5MZBA"));
    }
};
