#include "system/documentlock.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kLockPrefix(".~zellock-");
constexpr int kMaxNameBytes = 200;
constexpr int kPollMs = 20;

struct Held
{
    int fd = -1;
    int count = 0;
    // The flock is exclusive: a writer of this process took it first.
    bool exclusive = false;
};

QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

// The locks this process holds, by lock file path.
QHash<QString, Held> &registry()
{
    static QHash<QString, Held> held;
    return held;
}

// Opens the lock file and takes its flock (exclusive or shared) without
// waiting: 1 taken, 0 held by another, -1 cannot be made.
int tryTake(const QByteArray &path, bool exclusive, int &fdOut)
{
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK || error == EINTR ? 0 : -1;
    }
    // The holder before us may have removed the file between our open and
    // our lock: then we hold a lock on a file nobody else will look at.
    struct stat opened;
    struct stat named;
    if (::fstat(fd, &opened) != 0 || ::stat(path.constData(), &named) != 0 || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino) {
        ::close(fd);
        return 0;
    }
    fdOut = fd;
    return 1;
}

} // namespace

DocumentLock::DocumentLock(const QString &documentPath, Mode mode)
    : m_lockPath(documentPath.isEmpty() ? QString() : GetNomeFileLock(documentPath))
    , m_mode(mode)
{
}

DocumentLock::~DocumentLock()
{
    UnLock();
}

QString DocumentLock::GetNomeFileLock(const QString &documentPath)
{
    const QString canonical = DocumentLock::CanonicalPath(documentPath);
    const QFileInfo info(canonical);
    QString name = kLockPrefix + info.fileName();
    // A file name near the system's limit gets a fixed-length lock name.
    if (QFile::encodeName(name).size() > kMaxNameBytes)
        name = kLockPrefix
            + QString::fromLatin1(
                  QCryptographicHash::hash(QFile::encodeName(info.fileName()), QCryptographicHash::Sha256).toHex());
    return QDir(info.absolutePath()).filePath(name);
}

int DocumentLock::GetAttesaMs()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ZELMAR_LOCK_WAIT", &ok);
    if (!ok || seconds < 0)
        return 60 * 1000;
    return seconds > 24 * 3600 ? 24 * 3600 * 1000 : seconds * 1000;
}

bool DocumentLock::Lock(int waitMs, const std::function<bool()> &keepWaiting)
{
    m_busy = false;
    if (m_locked)
        return true;
    if (m_lockPath.isEmpty())
        return false;
    const bool exclusive = m_mode == Mode::Writer;
    const QByteArray path = QFile::encodeName(m_lockPath);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        bool heldToRead = false;
        {
            QMutexLocker guard(&registryMutex());
            auto found = registry().find(m_lockPath);
            if (found != registry().end()) {
                if (found->exclusive || !exclusive) {
                    ++found->count;
                    m_locked = true;
                    return true;
                }
                heldToRead = true;
            }
        }
        if (!heldToRead) {
            int fd = -1;
            const int taken = tryTake(path, exclusive, fd);
            if (taken < 0)
                return false;
            if (taken > 0) {
                QMutexLocker guard(&registryMutex());
                Held &held = registry()[m_lockPath];
                if (held.count == 0) {
                    held.fd = fd;
                    held.exclusive = exclusive;
                    ++held.count;
                    m_locked = true;
                    return true;
                }
                // Another thread of this process took it meanwhile: ours
                // goes, theirs serves (it is shared as ours, or stronger).
                ::close(fd);
                if (held.exclusive || !exclusive) {
                    ++held.count;
                    m_locked = true;
                    return true;
                }
            }
        }
        if (timer.elapsed() >= waitMs || (keepWaiting && !keepWaiting())) {
            m_busy = true;
            return false;
        }
        QThread::msleep(kPollMs);
    }
}

void DocumentLock::UnLock()
{
    if (!m_locked)
        return;
    m_locked = false;
    QMutexLocker guard(&registryMutex());
    auto found = registry().find(m_lockPath);
    if (found == registry().end())
        return;
    if (--found->count > 0)
        return;
    const int fd = found->fd;
    const bool exclusive = found->exclusive;
    registry().erase(found);
    // The lock file is removed while held alone, so that no other process
    // can lock the name and then lose it to us. A reader that cannot make
    // its lock exclusive shares the file with another holder and leaves it.
    // (A failed conversion has let the shared lock go already: no matter,
    // it is being let go.)
    if (exclusive || ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(fd);
}

QString DocumentLock::CanonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}
