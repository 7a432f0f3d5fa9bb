#include "system/documentsavefile.h"

#include "system/documentlock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <cstdio> // renameat2
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kSavePrefix(".~zelsave-");
constexpr int kRandomChars = 8;
// A temporary file changed less than this many seconds ago is never taken
// for a leftover: its save may have just created it.
constexpr time_t kStaleAfterSeconds = 60;

QString folderOf(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath();
}

QString randomName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = kSavePrefix;
    for (int i = 0; i < kRandomChars; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return name;
}

// Makes a finished rename durable: the folder's entry is on the disk too.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// While a save exchanges names, the file it replaces (or the one it puts
// back) is under a temporary name for a moment, unlocked: RemoveStale must
// not take it for a killed save's leftover then. Saves hold their folder
// shared (a flock on the folder) over that moment; RemoveStale holds it
// exclusive while it looks at a leftover and removes it, and leaves a
// leftover it cannot hold for the next time. Where folders take no flock
// (EINVAL, EBADF, ENOLCK: some network file systems), both go on without.
class FolderHold
{
public:
    FolderHold(const QString &folder, bool exclusive)
    {
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        // RemoveStale holds it for a few system calls; another program that
        // holds it longer makes the save fail (its target kept), never wait
        // for ever.
        const int tries = exclusive ? 1 : 2000;
        for (int i = 0; i < tries; ++i) {
            if (::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
                return;
            if (errno == EINTR) {
                --i;
                continue;
            }
            if (errno != EWOULDBLOCK)
                return;
            if (i + 1 < tries) {
                const struct timespec pause = {0, 1000 * 1000};
                ::nanosleep(&pause, nullptr);
            }
        }
        m_busy = true;
    }
    ~FolderHold()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderHold(const FolderHold &) = delete;
    FolderHold &operator=(const FolderHold &) = delete;

    // Another holds the folder.
    bool Busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};

// renameat2 with its flags; false with errno set.
bool renameWith(const QByteArray &from, const QByteArray &to, unsigned int flags)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0;
}

// Whether the name names the file open on fd.
bool namesFile(const QByteArray &name, int fd)
{
    struct stat named;
    struct stat opened;
    return ::lstat(name.constData(), &named) == 0 && ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino;
}

// Whether the name names the same file as the other name.
bool sameFileAs(const QByteArray &name, const QByteArray &other)
{
    struct stat a;
    struct stat b;
    return ::lstat(name.constData(), &a) == 0 && ::lstat(other.constData(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

} // namespace

DocumentSaveFile::DocumentSaveFile(const QString &target, Replaces rule)
    : m_target(ResolveTarget(target))
    , m_rule(rule)
{
}

DocumentSaveFile::Refusal DocumentSaveFile::RefusalOf(Replaces rule, const FileContent &target)
{
    switch (target.GetKind()) {
    case FileContent::Nothing:
    case FileContent::Empty:
        return Refusal::Permitted;
    case FileContent::Document:
    case FileContent::OlderDocument:
        return rule == Replaces::Document ? Refusal::Permitted : Refusal::ADocument;
    case FileContent::NewerDocument:
        return rule == Replaces::Document ? Refusal::NewerDocument : Refusal::ADocument;
    case FileContent::Other:
        return rule == Replaces::NoDocument ? Refusal::Permitted : Refusal::NotADocument;
    case FileContent::Unknown:
        break;
    }
    return Refusal::Unreadable;
}

DocumentSaveFile::Replaces DocumentSaveFile::copyRule(const QString &existing)
{
    return FileContent::Of(existing).IsDocument() ? Replaces::Document : Replaces::NoDocument;
}

QString DocumentSaveFile::ResolveTarget(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    // A link to a file that does not exist yet: the save makes the file
    // where the link leads, as it replaces a file a link leads to, and the
    // link stays. Links to links are followed one at a time; a loop (more
    // hops than the system allows) leaves the link's own name, which the
    // callers refuse.
    QString target = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo hop(target);
        if (!hop.isSymLink())
            return hop.absoluteFilePath();
        target = hop.symLinkTarget();
        if (target.isEmpty())
            break;
    }
    return path;
}

bool DocumentSaveFile::SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (DocumentLock::CanonicalPath(ResolveTarget(a)) == DocumentLock::CanonicalPath(ResolveTarget(b)))
        return true;
    struct stat sa;
    struct stat sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

DocumentSaveFile::~DocumentSaveFile()
{
    Cancel();
}

bool DocumentSaveFile::Open()
{
    Cancel();
    m_error = 0;
    m_refused = false;
    m_replaced = FileContent();
    if (m_target.isEmpty()) {
        m_error = EINVAL;
        return false;
    }
    const QString folder = folderOf(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = QDir(folder).filePath(randomName());
        // 0666 less the user's umask: the mode a new file would get.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return false;
        }
        // Held until the save ends: the mark that this file is in use.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            m_error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(candidate).constData());
            return false;
        }
        // The writer and the read-back open the file by its name: its owner
        // may read and write it while the save runs, whatever the umask left
        // (0577 leaves write only, 0222 read only). The mode a new file
        // gets is set again when the save ends.
        struct stat made;
        if (::fstat(fd, &made) != 0
            || ((made.st_mode & 0600) != 0600 && ::fchmod(fd, (made.st_mode & 07777) | 0600) != 0)) {
            m_error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(candidate).constData());
            return false;
        }
        m_newMode = made.st_mode & 07777;
        m_fd = fd;
        m_temp = candidate;
        return true;
    }
    m_error = EEXIST;
    return false;
}

void DocumentSaveFile::Cancel()
{
    if (m_fd < 0)
        return;
    // Only while the name is still this save's file: a file put back under
    // it that is not (another program moved names meanwhile) is left alone.
    const QByteArray temp = QFile::encodeName(m_temp);
    if (namesFile(temp, m_fd))
        ::unlink(temp.constData());
    ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
}

bool DocumentSaveFile::Commit(qint64 expectedSize, const std::function<void()> &beforeReplace)
{
    return CommitIf(expectedSize, [&beforeReplace]() {
        if (beforeReplace)
            beforeReplace();
        return true;
    });
}

bool DocumentSaveFile::CommitIf(qint64 expectedSize, const std::function<bool()> &replaceNow,
                                const std::function<bool(const QString &)> &keepReplaced)
{
    if (m_fd < 0) {
        if (m_error == 0)
            m_error = EBADF;
        return false;
    }
    auto fail = [this](int error) {
        m_error = error ? error : EIO;
        Cancel();
        return false;
    };
    // The writer has closed its own stream; what it wrote must now be on the
    // disk before the file may take the target's place.
    if (::fsync(m_fd) != 0)
        return fail(errno);
    struct stat written;
    if (::fstat(m_fd, &written) != 0)
        return fail(errno);
    if (expectedSize >= 0 && qint64(written.st_size) != expectedSize)
        return fail(EIO);
    const QByteArray target = QFile::encodeName(m_target);
    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return fail(EISDIR);
    const mode_t mode = exists ? mode_t(old.st_mode & 07777) : m_newMode;
    if ((written.st_mode & 07777) != mode && ::fchmod(m_fd, mode) != 0)
        return fail(errno);
    // What the target holds now, from the file itself, whatever name it had
    // before and whatever the program knew of it: a file the save may not
    // replace is refused before anything moves (and before replaceNow, which
    // may change other files). The file that actually comes out is looked
    // at again when it is replaced.
    m_replaced = FileContent::Of(m_target);
    if (!Permits(m_rule, m_replaced)) {
        m_refused = true;
        return fail(EEXIST);
    }
    if (replaceNow && !replaceNow())
        return fail(ECANCELED);
    const int error = takePlace(QFile::encodeName(m_temp), target, m_rule, m_fd, m_replaced, m_refused, keepReplaced);
    if (error != 0)
        return fail(error);
    ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
    syncFolder(folderOf(m_target));
    return true;
}

int DocumentSaveFile::takePlace(const QByteArray &fresh, const QByteArray &target, Replaces rule, int fd,
                                FileContent &replaced, bool &refused,
                                const std::function<bool(const QString &)> &keepReplaced)
{
    const FolderHold hold(folderOf(QFile::decodeName(target)), false);
    if (hold.Busy())
        return EWOULDBLOCK;
    // Another program may take the target away or put one there between
    // two steps: each round looks again, a few rounds at most.
    for (int round = 0; round < 16; ++round) {
        struct stat there;
        if (::lstat(target.constData(), &there) != 0) {
            if (errno != ENOENT)
                return errno;
            // No file to exchange with: one is made, and a file that
            // appears meanwhile is never replaced by it.
            if (renameWith(fresh, target, RENAME_NOREPLACE)) {
                replaced = FileContent();
                return 0;
            }
            if (errno == EEXIST)
                continue;
            if (errno != EINVAL && errno != ENOSYS)
                return errno;
        } else if (renameWith(fresh, target, RENAME_EXCHANGE)) {
            const QString out = QFile::decodeName(fresh);
            // The target's old file now has the name fresh had: what it
            // holds decides, whatever was looked at before.
            struct stat outStat;
            const bool outExists = ::stat(fresh.constData(), &outStat) == 0;
            struct stat mine;
            int error = 0;
            if (outExists && !S_ISREG(outStat.st_mode)) {
                error = EISDIR;
            } else {
                replaced = FileContent::Of(out);
                if (!Permits(rule, replaced)) {
                    refused = true;
                    error = EEXIST;
                } else if (fd >= 0 && outExists && ::fstat(fd, &mine) == 0
                           && (mine.st_mode & 07777) != (outStat.st_mode & 07777)
                           && ::fchmod(fd, outStat.st_mode & 07777) != 0) {
                    // The new file has the mode of the file it replaced.
                    error = errno;
                } else if (keepReplaced && !keepReplaced(out)) {
                    error = ECANCELED;
                }
            }
            if (error == 0) {
                // The old file, or the name it kept beside its backup's.
                ::unlink(fresh.constData());
                return 0;
            }
            // Back where it was: the very file, under its own name (also
            // when its name was taken away meanwhile).
            if (!renameWith(fresh, target, RENAME_EXCHANGE) && errno == ENOENT)
                renameWith(fresh, target, RENAME_NOREPLACE);
            return error;
        } else {
            const int error = errno;
            // The target went away meanwhile: the next round makes it.
            if (error == ENOENT && ::lstat(fresh.constData(), &there) == 0)
                continue;
            if (error != EINVAL && error != ENOSYS)
                return error;
        }
        // This file system exchanges no names: the look just before a plain
        // rename, which another program can still come between.
        replaced = FileContent::Of(QFile::decodeName(target));
        if (!Permits(rule, replaced)) {
            refused = true;
            return EEXIST;
        }
        if (replaced.GetKind() != FileContent::Nothing && keepReplaced && !keepReplaced(QFile::decodeName(target)))
            return ECANCELED;
        return ::rename(fresh.constData(), target.constData()) == 0 ? 0 : errno;
    }
    return EAGAIN;
}

bool DocumentSaveFile::LinkAs(const QString &existing, const QString &target)
{
    const QByteArray from = QFile::encodeName(existing);
    const QByteArray to = QFile::encodeName(target);
    const QString folder = folderOf(target);
    const Replaces rule = copyRule(existing);
    FileContent replaced = FileContent::Of(target);
    if (!Permits(rule, replaced))
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = QFile::encodeName(QDir(folder).filePath(randomName()));
        // The second name is made and put in place while the folder is held,
        // so that RemoveStale takes neither it nor the old backup that comes
        // out under it for a leftover.
        const FolderHold hold(folder, false);
        if (hold.Busy())
            return false;
        if (::link(from.constData(), temp.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        bool refused = false;
        const int error = takePlace(temp, to, rule, -1, replaced, refused, std::function<bool(const QString &)>());
        // Refused or failed, the name made here goes (only while it is still
        // the existing file's second name).
        if (error != 0 && sameFileAs(temp, from))
            ::unlink(temp.constData());
        if (error != 0)
            return false;
        syncFolder(folder);
        return true;
    }
    return false;
}

bool DocumentSaveFile::CopyAs(const QString &existing, const QString &target)
{
    QFile in(existing);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    DocumentSaveFile save(target, copyRule(existing));
    if (!save.Open())
        return false;
    QFile out(save.GetNomeFileTemp());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    qint64 total = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
        total += chunk.size();
    }
    if (in.error() != QFileDevice::NoError)
        return false;
    out.close();
    if (out.error() != QFileDevice::NoError)
        return false;
    return save.Commit(total);
}

bool DocumentSaveFile::IsNomeFileTemp(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    if (!name.startsWith(kSavePrefix) || name.size() != kSavePrefix.size() + kRandomChars)
        return false;
    for (int i = kSavePrefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

int DocumentSaveFile::RemoveStale(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    // Every open of a document passes here: the names are matched by hand,
    // as a name filter would compile a regular expression on each call.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    int removed = 0;
    const time_t now = std::time(nullptr);
    for (const QString &name : names) {
        if (!name.startsWith(kSavePrefix) || !IsNomeFileTemp(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // Not while a save exchanges names in the folder: the file under
        // the name may be the one it replaced or puts back.
        const FolderHold hold(folder, true);
        if (hold.Busy())
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat opened;
        struct stat named;
        // A running save holds its lock; a file changed a moment ago may
        // belong to a save that has not taken it yet. The name must still be
        // the file that was checked when it is removed.
        const bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0
            && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() && now - opened.st_mtime >= kStaleAfterSeconds
            && ::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino;
        if (stale && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}
