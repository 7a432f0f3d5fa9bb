/*
 * Puts flock() on the handle of an open QFile, so a file must be opened before lock() or unlock()
 * can work. m_lockMode remembers the last mode granted: asking for it again succeeds without a
 * system call, and unlock() resets it.
 */
#include "qtrelated/qtlockedfile.h"

#include <QtCore/QtGlobal>

#include <cerrno>
#include <cstring>
#include <sys/file.h>

QtLockedFile::QtLockedFile() = default;

QtLockedFile::QtLockedFile(const QString &name)
    : QFile(name)
{
}

QtLockedFile::~QtLockedFile()
{
    // Runs before the QFile base is destroyed, while handle() is still usable.
    if (isOpen())
        unlock();
}

bool QtLockedFile::open(OpenMode mode)
{
    if (mode & QIODevice::Truncate) {
        qWarning("QtLockedFile::open(): Truncate mode not allowed.");
        return false;
    }
    return QFile::open(mode);
}

bool QtLockedFile::unlock()
{
    if (!isOpen()) {
        qWarning("QtLockedFile::unlock(): file is not opened");
        return false;
    }
    if (!isLocked())
        return true;
    if (::flock(handle(), LOCK_UN) != 0) {
        qWarning("QtLockedFile::unlock(): flock: %s", std::strerror(errno));
        return false;
    }
    // Reached only once flock() has released: after a failure the old mode stands.
    m_lockMode = NoLock;
    return true;
}

bool QtLockedFile::lock(LockMode mode, bool block)
{
    Q_UNUSED(block)
    if (!isOpen()) {
        qWarning("QtLockedFile::lock(): file is not opened");
        return false;
    }
    if (mode == NoLock)
        return unlock();
    if (mode == m_lockMode)
        return true;
    // Changing between ReadLock and WriteLock gives up the old lock first, so a refusal then
    // leaves NoLock.
    if (m_lockMode != NoLock)
        unlock();
    // Exclusive for both modes: a document is either held or free.
    if (::flock(handle(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // EWOULDBLOCK means another descriptor holds the lock, an ordinary answer that the caller
        // reads from errno.
        if (error != EINTR && error != EWOULDBLOCK && error != EBADF)
            qWarning("QtLockedFile::lock(): flock: %s", std::strerror(error));
        errno = error; // for the caller, past the warning
        return false;
    }
    m_lockMode = mode;
    return true;
}
