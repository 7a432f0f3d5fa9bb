#include "system/documentsavefile.h"

#include "system/documentlock.h"
#include "system/mappedfile.h"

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
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const QLatin1String kSavePrefix(".~zelsave-");
constexpr int kRandomChars = 8;
// A temporary file changed less than this many seconds ago is never taken
// for a leftover: its save may have just created it.
constexpr time_t kStaleAfterSeconds = 60;
// The mark of an unfinished save: borne by a temporary file from its making
// to the moment it takes its target's place. The file that comes out of
// the target's place under a temporary name never bears it, so the removal
// of leftovers can tell a killed save's file from the one a save replaced.
const char kUnfinished[] = "user.zelmar.unfinished-save";

DocumentSaveFile::PrimaDiBloccareCartella g_primaDiBloccare = nullptr;
DocumentSaveFile::DopoApertura g_dopoApertura = nullptr;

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
// leftover it cannot hold for the next time. A lock that fails for another
// reason than another holder (EINVAL, EBADF, ENOLCK: some network file
// systems take no flock) is not held: RemoveStale then removes nothing, and
// a save goes on without it, since the file it replaces bears no mark of an
// unfinished save, which RemoveStale also asks for.
class FolderHold
{
public:
    FolderHold(const QString &folder, bool exclusive)
    {
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        if (g_primaDiBloccare)
            g_primaDiBloccare(m_fd);
        // RemoveStale holds it for a few system calls; another program that
        // holds it longer makes the save fail (its target kept), never wait
        // for ever.
        const int tries = exclusive ? 1 : 2000;
        for (int i = 0; i < tries; ++i) {
            if (::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
                m_state = HeldHere;
                return;
            }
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
        m_state = HeldElsewhere;
    }
    ~FolderHold()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderHold(const FolderHold &) = delete;
    FolderHold &operator=(const FolderHold &) = delete;

    // This one holds the folder.
    bool Held() const { return m_state == HeldHere; }
    // Another holds the folder.
    bool Busy() const { return m_state == HeldElsewhere; }

private:
    enum State { NotHeld, HeldHere, HeldElsewhere };
    int m_fd = -1;
    State m_state = NotHeld;
};

// renameat2 with its flags; false with errno set.
bool renameWith(const QByteArray &from, const QByteArray &to, unsigned int flags)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0;
}

bool sameIdentity(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name itself (no link followed) names the file described.
bool isNamed(const QByteArray &name, const struct stat &file)
{
    struct stat named;
    return ::lstat(name.constData(), &named) == 0 && sameIdentity(named, file);
}

// Whether the name names the file open on fd.
bool namesFile(const QByteArray &name, int fd)
{
    struct stat opened;
    return ::fstat(fd, &opened) == 0 && isNamed(name, opened);
}

// Puts the file that came out of target's place, now under fresh, back
// under target's name (also when that name was taken away meanwhile).
// Where neither can be done (the folder made read-only meanwhile), the file
// stays under fresh: it bears no mark of an unfinished save there, so no
// removal of leftovers takes it, and keptAs names it, while fresh still
// names that file (came, when known).
void putBack(const QByteArray &fresh, const QByteArray &target, const struct stat *came, QString &keptAs)
{
    if (renameWith(fresh, target, RENAME_EXCHANGE))
        return;
    if (errno == ENOENT && renameWith(fresh, target, RENAME_NOREPLACE))
        return;
    if (came && isNamed(fresh, *came))
        keptAs = QFile::decodeName(fresh);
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
    m_look = Look();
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
        // Its owner may read and write it while the save runs, whatever the
        // umask left (0577 leaves write only, 0222 read only): the mark of
        // an unfinished save is set and removed through the descriptor,
        // which needs the owner's write bit. The mode a new file gets is
        // set again when the save ends.
        struct stat made;
        if (::fstat(fd, &made) != 0
            || ((made.st_mode & 0600) != 0600 && ::fchmod(fd, (made.st_mode & 07777) | 0600) != 0)) {
            m_error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(candidate).constData());
            return false;
        }
        // Unfinished until it takes the target's place. A file system that
        // takes no mark leaves the file unmarked: a leftover there is never
        // removed, which costs room, never a file.
        ::fsetxattr(fd, kUnfinished, "", 0, 0);
        m_newMode = made.st_mode & 07777;
        m_fd = fd;
        m_temp = candidate;
        if (g_dopoApertura)
            g_dopoApertura(m_temp);
        return true;
    }
    m_error = EEXIST;
    return false;
}

int DocumentSaveFile::DescrittorePerScrivere() const
{
    return m_fd >= 0 ? ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0) : -1;
}

std::shared_ptr<const MappedFile> DocumentSaveFile::MapWritten() const
{
    return m_fd >= 0 ? MappedFile::Copy(m_fd) : nullptr;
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
    // Complete: from here on the file may come out under another name (or
    // back under its own), and it is no unfinished save's file any more. A
    // mark that cannot be taken off would make a leftover of the document
    // later. (Before the file takes its final mode, which may forbid its
    // owner to write it, marks included.)
    if (::fremovexattr(m_fd, kUnfinished) != 0 && errno != ENODATA && errno != ENOTSUP)
        return fail(errno);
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
    m_look.replaced = FileContent::Of(m_target);
    if (!Permits(m_rule, m_look.replaced)) {
        m_look.refused = true;
        return fail(EEXIST);
    }
    if (replaceNow && !replaceNow())
        return fail(ECANCELED);
    const int error = takePlace(QFile::encodeName(m_temp), target, m_rule, written, m_fd, m_look, keepReplaced);
    if (error != 0)
        return fail(error);
    ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
    syncFolder(folderOf(m_target));
    return true;
}

int DocumentSaveFile::takePlace(const QByteArray &fresh, const QByteArray &target, Replaces rule,
                                const struct stat &own, int modeFd, Look &look,
                                const std::function<bool(const QString &)> &keepReplaced)
{
    const FolderHold hold(folderOf(QFile::decodeName(target)), false);
    if (hold.Busy())
        return EWOULDBLOCK;
    // Another program may take the target away or put one there between
    // two steps: each round looks again, a few rounds at most.
    for (int round = 0; round < 16; ++round) {
        // A file another program renamed onto the temporary name (after
        // the read-back, say) is not the save's: nothing moves.
        if (!isNamed(fresh, own)) {
            look.met.displaced = true;
            struct stat old;
            look.met.noOldFile = ::lstat(target.constData(), &old) != 0 && errno == ENOENT;
            return ESTALE;
        }
        struct stat there;
        if (::lstat(target.constData(), &there) != 0) {
            if (errno != ENOENT)
                return errno;
            // No file to exchange with: one is made, and a file that
            // appears meanwhile is never replaced by it.
            if (renameWith(fresh, target, RENAME_NOREPLACE)) {
                look.replaced = FileContent();
                // What came to the name must be the save's own file, not
                // one another program put under the temporary name: that
                // one goes back where it was put.
                if (isNamed(target, own))
                    return 0;
                look.met.displaced = true;
                look.met.noOldFile = true;
                look.met.foreignInPlace = !renameWith(target, fresh, RENAME_NOREPLACE);
                return ESTALE;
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
            struct stat came;
            const bool cameOut = ::lstat(fresh.constData(), &came) == 0;
            struct stat mine;
            int error = 0;
            if (outExists && !S_ISREG(outStat.st_mode)) {
                error = EISDIR;
            } else {
                look.replaced = FileContent::Of(out);
                if (!Permits(rule, look.replaced)) {
                    look.refused = true;
                    error = EEXIST;
                } else if (modeFd >= 0 && outExists && ::fstat(modeFd, &mine) == 0
                           && (mine.st_mode & 07777) != (outStat.st_mode & 07777)
                           && ::fchmod(modeFd, outStat.st_mode & 07777) != 0) {
                    // The new file has the mode of the file it replaced.
                    error = errno;
                } else if (keepReplaced && !keepReplaced(out)) {
                    error = ECANCELED;
                } else if (!isNamed(target, own)) {
                    // The file in the target's place must be the one the
                    // save wrote, as it is when the save ends: a file
                    // another program renamed onto the temporary name just
                    // before the exchange, or onto the target since, goes
                    // back out.
                    look.met.displaced = true;
                    error = ESTALE;
                }
            }
            if (error == 0) {
                // The old file, or the name it kept beside its backup's
                // (while the name is still that file).
                if (cameOut && isNamed(fresh, came))
                    ::unlink(fresh.constData());
                return 0;
            }
            // Back where it was: the very file, under its own name.
            putBack(fresh, target, cameOut ? &came : nullptr, look.met.keptAs);
            // A displaced file stays in the target's place when the old
            // one could not go back there.
            if (look.met.displaced && !look.met.keptAs.isEmpty())
                look.met.foreignInPlace = true;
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
        // rename, which another program can still come between. A file
        // another program puts under the temporary name meanwhile cannot go
        // back once it is renamed, but the save does not end as done.
        look.replaced = FileContent::Of(QFile::decodeName(target));
        if (!Permits(rule, look.replaced)) {
            look.refused = true;
            return EEXIST;
        }
        if (look.replaced.GetKind() != FileContent::Nothing && keepReplaced
            && !keepReplaced(QFile::decodeName(target)))
            return ECANCELED;
        if (::rename(fresh.constData(), target.constData()) != 0)
            return errno;
        if (!isNamed(target, own)) {
            // Put in place by the plain rename: it cannot go back, and the
            // old file is gone.
            look.met.displaced = true;
            look.met.foreignInPlace = true;
            look.met.noOldFile = look.replaced.GetKind() == FileContent::Nothing;
            return ESTALE;
        }
        return 0;
    }
    return EAGAIN;
}

bool DocumentSaveFile::LinkAs(const QString &existing, const QString &target)
{
    const QByteArray from = QFile::encodeName(existing);
    const QByteArray to = QFile::encodeName(target);
    const QString folder = folderOf(target);
    const Replaces rule = copyRule(existing);
    Look look;
    look.replaced = FileContent::Of(target);
    if (!Permits(rule, look.replaced))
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
        // The second name must be of the file the existing name names now:
        // that is the file that must come to the target's place. Looked at
        // once the link is made, so that a file renamed onto the existing
        // name in between is not taken for it, and its stray second name
        // goes.
        struct stat own;
        if (::lstat(temp.constData(), &own) != 0 || !isNamed(from, own)) {
            ::unlink(temp.constData());
            return false;
        }
        const int error = takePlace(temp, to, rule, own, -1, look, std::function<bool(const QString &)>());
        // Refused or failed, the name made here goes (only while it is still
        // the existing file's second name).
        if (error != 0 && isNamed(temp, own))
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
    // Through the save's own file, never by its temporary name.
    const int fd = save.DescrittorePerScrivere();
    if (fd < 0)
        return false;
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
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

void DocumentSaveFile::SetPrimaDiBloccareCartellaDiProva(PrimaDiBloccareCartella hook)
{
    g_primaDiBloccare = hook;
}

void DocumentSaveFile::SetDopoAperturaDiProva(DopoApertura hook)
{
    g_dopoApertura = hook;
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
        // the name may be the one it replaced or puts back. A folder that
        // cannot be held for another reason is not held either.
        const FolderHold hold(folder, true);
        if (!hold.Held())
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat opened;
        // A running save holds its lock; a file changed a moment ago may
        // belong to a save that has not taken it yet; a file without the
        // mark of an unfinished save is the one a save took out of its
        // target's place (or another program's). The name must still be the
        // file that was checked when it is removed.
        const bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0
            && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() && now - opened.st_mtime >= kStaleAfterSeconds
            && ::fgetxattr(fd, kUnfinished, nullptr, 0) >= 0 && isNamed(path, opened);
        if (stale && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}
