/*
 * Calls the static path functions of TipoFile with a file name and, where needed, a folder, and
 * compares the returned text; no slot depends on another.
 */
#pragma once
// Regression suite of the path operations of TipoFile, which work on the
// text alone: no file of the cases exists.

#include "system/tipofile.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestCFile : public QObject
{
    Q_OBJECT

private slots:
    void testAggiungiPath()
    {
        // The name comes first, the folder second. Without a name the folder returns without its
        // closing slash; with both, "C:/Temp/" still yields one separator.
        QCOMPARE(TipoFile::AggiungiPath(QString(), QStringLiteral("C:/Temp/")), QStringLiteral("C:/Temp"));
        QCOMPARE(TipoFile::AggiungiPath(QStringLiteral("test.qv3"), QString()), QStringLiteral("test.qv3"));
        QCOMPARE(TipoFile::AggiungiPath(QStringLiteral("temp.qv3"), QStringLiteral("C:/Temp/")),
                 QStringLiteral("C:/Temp/temp.qv3"));
    }

    void testCambiaPath()
    {
        // An empty new folder leaves the text as it is. "C:/Test" has no closing slash, so the
        // function must add it before the name.
        QCOMPARE(TipoFile::CambiaPath(QString(), QString()), QString());
        QCOMPARE(TipoFile::CambiaPath(QStringLiteral("temp.qv3"), QString()), QStringLiteral("temp.qv3"));
        QCOMPARE(TipoFile::CambiaPath(QStringLiteral("C:/Temp/temp.qv3"), QString()),
                 QStringLiteral("C:/Temp/temp.qv3"));
        QCOMPARE(TipoFile::CambiaPath(QStringLiteral("C:/Temp/temp.qv3"), QStringLiteral("C:/Test")),
                 QStringLiteral("C:/Test/temp.qv3"));
    }

    void testEstraiPath()
    {
        // A bare name has no folder and gives an empty text; otherwise the closing slash stays in
        // the result.
        QCOMPARE(TipoFile::EstraiPath(QString()), QString());
        QCOMPARE(TipoFile::EstraiPath(QStringLiteral("temp.qv3")), QString());
        QCOMPARE(TipoFile::EstraiPath(QStringLiteral("C:/Temp x1/temp.qv3")), QStringLiteral("C:/Temp x1/"));
        QCOMPARE(TipoFile::EstraiPath(QStringLiteral("C:/Temp/temp.qv3")), QStringLiteral("C:/Temp/"));
    }

    void testRimuoviPath()
    {
        // The folder goes together with its slash, but only when it matches; another folder leaves
        // the full path unchanged.
        QCOMPARE(TipoFile::RimuoviPath(QString(), QString()), QString());
        QCOMPARE(TipoFile::RimuoviPath(QStringLiteral("temp.qv3"), QString()), QStringLiteral("temp.qv3"));
        QCOMPARE(TipoFile::RimuoviPath(QStringLiteral("C:/Temp/temp.qv3"), QStringLiteral("C:/Temp")),
                 QStringLiteral("temp.qv3"));
        QCOMPARE(TipoFile::RimuoviPath(QStringLiteral("C:/Temp/temp.qv3"), QStringLiteral("C:/Test")),
                 QStringLiteral("C:/Temp/temp.qv3"));
    }
};
