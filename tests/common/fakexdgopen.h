// Stands in for the desktop's opener program in the tests of what opens a
// file, folder, mail or web page through the desktop: an "xdg-open" put
// first on PATH that notes its arguments and ends with the exit code given,
// as a desktop with (0) or without (non-zero) a program for the address
// ends it. The PATH comes back when it goes.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace ZelTestUi {

class FakeXdgOpen
{
public:
    explicit FakeXdgOpen(int exitCode)
        : m_oldPath(qgetenv("PATH"))
    {
        const QString program = m_dir.filePath(QStringLiteral("xdg-open"));
        QFile file(program);
        if (m_dir.isValid() && file.open(QIODevice::WriteOnly)) {
            // Each call: a line "xdg-open", then one line per argument.
            file.write(QStringLiteral("#!/bin/sh\necho xdg-open >> \"%1\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" "
                                      ">> \"%1\"; done\nexit %2\n")
                           .arg(log(), QString::number(exitCode))
                           .toUtf8());
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":/bin:/usr/bin");
    }
    ~FakeXdgOpen() { qputenv("PATH", m_oldPath); }
    FakeXdgOpen(const FakeXdgOpen &) = delete;
    FakeXdgOpen &operator=(const FakeXdgOpen &) = delete;

    bool isValid() const { return m_dir.isValid() && QFile::exists(m_dir.filePath(QStringLiteral("xdg-open"))); }

    // The calls so far, each "xdg-open" followed by its arguments.
    QStringList calls() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private:
    QString log() const { return m_dir.filePath(QStringLiteral("calls.log")); }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace ZelTestUi
