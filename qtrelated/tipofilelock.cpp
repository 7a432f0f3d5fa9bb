// The lock operations of TipoFile. They sit with the locked file they are
// built on; TipoFile itself (system/) only knows the lock by name.
#include "system/tipofile.h"

#include "qtrelated/tipolockfile.h"

bool TipoFile::Lock()
{
    if (m_stream || !Exists(m_path))
        return false;
    releaseLock();
    // Kept even when locking fails, until the next UnLock, Open or destruction.
    m_lock = new TipoLockFile(m_path);
    return m_lock->Lock();
}

bool TipoFile::UnLock()
{
    releaseLock();
    return true;
}

bool TipoFile::IsProtected(const QString &path)
{
    return TipoLockFile::isLocked(path);
}

void TipoFile::releaseLock()
{
    if (!m_lock)
        return;
    m_lock->UnLock();
    delete m_lock;
    m_lock = nullptr;
}
