#pragma once

#include <QtCore/QString>

#include "system/tipofile.h"

#include <memory>

class QtLockedFile;

// The lock of one document path: an exclusive, non-waiting lock held on a
// descriptor opened only for locking, released when this object goes.
class TipoLockFile : public ITipoFileLock
{
public:
    explicit TipoLockFile(const QString &path);
    ~TipoLockFile() override;

    TipoLockFile(const TipoLockFile &) = delete;
    TipoLockFile &operator=(const TipoLockFile &) = delete;

    bool Lock() override;
    bool UnLock();
    // Locks the path of the file for it (TipoFile::Lock): the lock is kept by
    // the file until its next UnLock, Open or destruction.
    static bool Lock(TipoFile &file);
    // True when the program may not write the path (read-only file or folder
    // rights). A lock held by someone else does not count.
    static bool isLocked(const QString &path);

private:
    QString m_path;
    std::unique_ptr<QtLockedFile> m_file;
};
