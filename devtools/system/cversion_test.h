/*
 * Three independent slots parse the same three texts, an empty one, a four-part one and a
 * three-part one, and check in turn the parsed fields, the ordering and the text built back from
 * them. Each slot constructs its own objects, so no state passes between them.
 */
#pragma once
// Regression suite of the dotted version number: parts in the order major,
// sub, minor, build; leading zeros dropped; the first differing part
// decides a comparison; a build of 0 is left out of the text.

#include "system/cprogrversion.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCProgrVersionNum : public QObject
{
    Q_OBJECT

private slots:
    void testCProgrVersionNum()
    {
        CProgrVersionNum prgVersion(QStringLiteral(""));
        CProgrVersionNum prgVersion2(QStringLiteral("4.90.07.122"));
        CProgrVersionNum prgVersion3(QStringLiteral("7.0.02"));

        // Empty text parses to four zeros, and IsValid() is what marks it as no version.
        QCOMPARE(prgVersion.major, 0);
        QCOMPARE(prgVersion.sub, 0);
        QCOMPARE(prgVersion.minor, 0);
        QCOMPARE(prgVersion.build, 0);
        QVERIFY(!prgVersion.IsValid());

        QCOMPARE(prgVersion2.major, 4);
        QCOMPARE(prgVersion2.sub, 90);
        QCOMPARE(prgVersion2.minor, 7);
        QCOMPARE(prgVersion2.build, 122);
        QVERIFY(prgVersion2.IsValid());

        // The absent fourth part reads as 0, and "02" becomes 2; a zero sub in the middle does not
        // make the version invalid.
        QCOMPARE(prgVersion3.major, 7);
        QCOMPARE(prgVersion3.sub, 0);
        QCOMPARE(prgVersion3.minor, 2);
        QCOMPARE(prgVersion3.build, 0);
        QVERIFY(prgVersion3.IsValid());
    }

    // Pairs are tested in both directions, so an operator that ignored operand order would fail.
    void testCompare()
    {
        CProgrVersionNum prgVersion(QStringLiteral(""));
        CProgrVersionNum prgVersion2(QStringLiteral("4.90.07.122"));
        CProgrVersionNum prgVersion3(QStringLiteral("7.0.02"));

        QCOMPARE(prgVersion > prgVersion2, false);
        // Major decides here: 4 is below 7, although sub 90 is above sub 0.
        QCOMPARE(prgVersion2 > prgVersion3, false);
        QCOMPARE(prgVersion2 > prgVersion, true);
        QCOMPARE(prgVersion3 > prgVersion2, true);
        QCOMPARE(prgVersion3 > prgVersion, true);
        QCOMPARE(prgVersion < prgVersion2, true);
        QCOMPARE(prgVersion2 < prgVersion3, true);
        QCOMPARE(prgVersion2 < prgVersion, false);
        QCOMPARE(prgVersion3 < prgVersion2, false);
        QCOMPARE(prgVersion3 < prgVersion, false);
        QCOMPARE(prgVersion == prgVersion2, false);
        QCOMPARE(prgVersion == prgVersion, true);
        QCOMPARE(prgVersion2 == prgVersion2, true);
        QCOMPARE(prgVersion3 == prgVersion3, true);
    }

    void testGetVersionString()
    {
        CProgrVersionNum prgVersion(QStringLiteral(""));
        CProgrVersionNum prgVersion2(QStringLiteral("4.90.07.122"));
        CProgrVersionNum prgVersion3(QStringLiteral("7.0.02"));

        // An invalid version gives empty text, not "0.0.0"; QString's equality treats null and
        // empty alike, so either passes.
        QCOMPARE(prgVersion.GetVersionString(), QString());
        QCOMPARE(prgVersion2.GetVersionString(), QStringLiteral("4.90.7.122"));
        // The zero sub stays in the text, since dropping it would shift minor 2 into its place;
        // only the trailing build is omitted.
        QCOMPARE(prgVersion3.GetVersionString(), QStringLiteral("7.0.2"));
    }
};
