// Small file helpers of the tests that check what saves leave on the disk.
#pragma once

#include "system/documentsavefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The first bytes of a document of this program: the 100-byte header of
// books (100.100) of the version and sub-version given, whose checksum sums
// 17 and its numbers, and a few bytes of records after it.
inline QByteArray documentBytes(quint32 version, quint32 subVersion)
{
    const quint32 numbers[7] = {100, 100, 100, version, subVersion, 0, 2};
    QByteArray bytes;
    const auto put = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    quint32 sum = 17;
    for (quint32 n : numbers) {
        put(n);
        sum += n;
    }
    bytes.append(QByteArray(40, '\0'));
    put(0);
    put(0);
    put(sum);
    bytes.append(QByteArray(20, '\0'));
    return bytes + QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);
}

// What another program does to a file while the program has it open, as
// far as it leaves the file's bytes elsewhere: mv to another disk (or a
// file manager's move) copies the file with its permissions and times and
// then removes the old name, as "cp -p" and "rm" do. The copy is a new file
// (a new inode, on another disk another device too), whatever disk it is
// on: done here within the test's own folder, where no second disk can be
// mounted.
inline bool moveAsAcrossDisks(const QString &from, const QString &to)
{
    struct stat st;
    const QByteArray bytes = fileBytes(from);
    if (::stat(QFile::encodeName(from).constData(), &st) != 0 || !writeFile(to, bytes))
        return false;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return ::chmod(QFile::encodeName(to).constData(), st.st_mode & 07777) == 0
        && ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0) == 0 && QFile::remove(from);
}

// The file given another time of change ("touch" with a date, a fixed one a
// day before its own, so that it differs whatever the clock), then renamed.
inline bool touchAndRename(const QString &from, const QString &to)
{
    struct stat st;
    if (::stat(QFile::encodeName(from).constData(), &st) != 0)
        return false;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= 86400;
    return ::utimensat(AT_FDCWD, QFile::encodeName(from).constData(), times, 0) == 0 && QFile::rename(from, to);
}

// The file moved from one name to another as another program moves it:
// "disk" as to another disk, "touch" touched and renamed, else renamed.
inline bool moveAsAnotherProgram(const QString &how, const QString &from, const QString &to)
{
    if (how == QLatin1String("disk"))
        return moveAsAcrossDisks(from, to);
    if (how == QLatin1String("touch"))
        return touchAndRename(from, to);
    return QFile::rename(from, to);
}

} // namespace ZelTest
