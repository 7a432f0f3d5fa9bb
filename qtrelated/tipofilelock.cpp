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
    TipoLockFile *lock = new TipoLockFile(m_path);
    m_lock = lock;
    return lock->Lock();
}

bool TipoFile::UnLock()
{
    releaseLock();
    return true;
}
