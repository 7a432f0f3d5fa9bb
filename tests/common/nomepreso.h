// What a test puts under a save's temporary name as soon as the save has
// made it (DocumentSaveFile::SetDopoAperturaDiProva), as another program
// could: a link to a file of its own, or a file of its own.
#pragma once

#include "common/testfiles.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtTest/QtTest>

#include <cstdio>
#include <unistd.h>

namespace ZelTest {

struct Planted
{
    QString temp;   // the temporary name, once the save made it
    QString victim; // the file a link put there leads to
    bool link = true;
};
inline Planted g_planted;

inline void plantAtOpen(const QString &temp)
{
    g_planted.temp = temp;
    const QByteArray side = QFile::encodeName(temp + QStringLiteral(".side"));
    const bool made = g_planted.link
                          ? ::symlink(QFile::encodeName(g_planted.victim).constData(), side.constData()) == 0
                          : writeFile(QFile::decodeName(side), "another program's");
    if (made)
        ::rename(side.constData(), QFile::encodeName(temp).constData());
}

// The rows of a test of what is put under the name: a link, a file.
inline void righePiantate()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("a link to another file") << true;
    QTest::newRow("a file of its own") << false;
}

} // namespace ZelTest
