#include "system/writetarget.h"

#include "system/documentsavefile.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

WriteTarget WriteTarget::Of(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return WriteTarget(NoFileName, 0);
    // Where a save of the name writes: through a link, beside the real file.
    const QString target = DocumentSaveFile::ResolveTarget(path);
    struct stat st;
    bool exists = false;
    uid_t owner = 0;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        exists = true;
        owner = st.st_uid;
        if (S_ISDIR(st.st_mode))
            return WriteTarget(IsFolder, 0);
        if (S_ISFIFO(st.st_mode))
            return WriteTarget(IsPipe, 0);
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return WriteTarget(IsDevice, 0);
        if (!S_ISREG(st.st_mode))
            return WriteTarget(NotRegular, 0);
    } else if (errno != ENOENT) {
        return OfError(QString(), errno);
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (::stat(folder.constData(), &st) != 0)
        return errno == ENOENT ? WriteTarget(FolderMissing, 0) : OfError(QString(), errno);
    if (!S_ISDIR(st.st_mode))
        return WriteTarget(PathNotFolder, 0);
    // The new file is made beside the name and renamed over it: the folder
    // must take a file, whatever the old file's own rights are.
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return WriteTarget(errno == EROFS ? ReadOnlyDisk : PermissionDenied, errno);
    // In a folder with the sticky bit the system lets only the owner of a
    // file, or of the folder, rename another file over it (root aside):
    // the write right on the folder is not enough.
    const uid_t self = ::geteuid();
    if (exists && (st.st_mode & S_ISVTX) && self != 0 && owner != self && st.st_uid != self)
        return WriteTarget(OtherUsersFile, EPERM);
    return WriteTarget();
}

WriteTarget WriteTarget::OfError(const QString &path, int error)
{
    if (!path.isEmpty() || error == 0) {
        const WriteTarget place = Of(path);
        if (!place.IsWritable())
            return place;
    }
    switch (error) {
    case 0:
    // Given up (ECANCELED) or refused for what the file holds (EEXIST): the
    // place is not why.
    case ECANCELED:
    case EEXIST:
        return WriteTarget();
    case EACCES:
    case EPERM:
        return WriteTarget(PermissionDenied, error);
    case EROFS:
        return WriteTarget(ReadOnlyDisk, error);
    case ENOSPC:
    case EDQUOT:
        return WriteTarget(DiskFull, error);
    case EFBIG:
        return WriteTarget(TooLarge, error);
    case ENAMETOOLONG:
        return WriteTarget(NameTooLong, error);
    case ELOOP:
        return WriteTarget(LinkLoop, error);
    case ENOENT:
        return WriteTarget(FolderMissing, error);
    case ENOTDIR:
        return WriteTarget(PathNotFolder, error);
    case EISDIR:
        return WriteTarget(IsFolder, error);
    default:
        return WriteTarget(SystemError, error);
    }
}
