// Small file helpers of the tests that check what saves leave on the disk.
#pragma once

#include "system/documentsavefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace ZelTest {

// The bytes of a file; "<missing>" when it cannot be read.
inline QByteArray fileBytes(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeFile(const QString &p, const QByteArray &bytes)
{
    QFile f(p);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The temporary files of saves left in a folder.
inline QStringList saveLeftovers(const QString &folder)
{
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (DocumentSaveFile::IsNomeFileTemp(name))
            found << name;
    return found;
}

} // namespace ZelTest
