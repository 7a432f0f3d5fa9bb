#include "qtrelated/tipolockfile.h"

#include "qtrelated/qtlockedfile.h"
#include "system/regularfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>

#include <fcntl.h>

#include <unistd.h>

TipoLockFile::TipoLockFile(const QString &path)
    : m_path(path)
    , m_file(new QtLockedFile)
{
}

TipoLockFile::~TipoLockFile()
{
    UnLock();
}

bool TipoLockFile::Lock()
{
    m_file->setFileName(m_path);
    // An open that fails shows as a failing lock ("file is not opened").
    // Never creates the file: a lock on a missing document must not leave an
    // empty one behind. Opened for reading only: the lock needs no more,
    // and a document held open for writing (even by this program) could no
    // longer be read from its own pages under a lease (MappedFile) but
    // would be copied into memory whole.
    // A file this program may not write cannot be locked, as when it was
    // opened for writing to be locked.
    if (!m_file->isOpen() && ::faccessat(AT_FDCWD, QFile::encodeName(m_path).constData(), W_OK, AT_EACCESS) != 0
        && errno != ENOENT)
        return false;
    // The name may have been turned into a pipe or a device since the
    // document was read: opened without waiting, and only a regular file.
    if (!m_file->isOpen()) {
        const RegularFile::Esito opened = RegularFile::Apri(m_path, -1, *m_file);
        if (opened == RegularFile::NonRegolare)
            return false;
    }
    if (m_file->lock(QtLockedFile::WriteLock, false))
        return true;
    // Where the lock is emulated with record locks (NFS), an exclusive one
    // needs a descriptor open for writing.
    if (errno != EBADF)
        return false;
    m_file->close();
    m_file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
    return m_file->lock(QtLockedFile::WriteLock, false);
}

bool TipoLockFile::Lock(TipoFile &file)
{
    return file.Lock(std::make_unique<TipoLockFile>(file.GetNomeFile()));
}

bool TipoLockFile::UnLock()
{
    if (m_file->isLocked())
        return m_file->unlock();
    return true;
}

bool TipoLockFile::isLocked(const QString &path)
{
    return TipoFile::IsProtected(path);
}
