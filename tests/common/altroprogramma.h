// Another program that holds a document's lock as it holds it while it
// saves the same file (a lock of its own on the lock file beside the
// document), and how long a save waits for it.
#pragma once

#include "system/documentlock.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ZelTest {

class AltroProgramma
{
public:
    explicit AltroProgramma(const QString &document)
        : m_fd(::open(QFile::encodeName(DocumentLock::GetNomeFileLock(document)).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
    }
    ~AltroProgramma()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    AltroProgramma(const AltroProgramma &) = delete;
    AltroProgramma &operator=(const AltroProgramma &) = delete;
    bool blocca() { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
};

// The wait of a save for another holder of the lock, in seconds, while it
// lives (ZELMAR_LOCK_WAIT); then as it was.
class AttesaDelLock
{
public:
    explicit AttesaDelLock(const QByteArray &seconds)
        : m_value(qgetenv("ZELMAR_LOCK_WAIT"))
        , m_set(qEnvironmentVariableIsSet("ZELMAR_LOCK_WAIT"))
    {
        qputenv("ZELMAR_LOCK_WAIT", seconds);
    }
    ~AttesaDelLock()
    {
        if (m_set)
            qputenv("ZELMAR_LOCK_WAIT", m_value);
        else
            qunsetenv("ZELMAR_LOCK_WAIT");
    }
    AttesaDelLock(const AttesaDelLock &) = delete;
    AttesaDelLock &operator=(const AttesaDelLock &) = delete;

private:
    QByteArray m_value;
    bool m_set;
};

} // namespace ZelTest
