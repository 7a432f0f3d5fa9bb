#pragma once

#include <QtCore/QFile>

// A Qt file with an advisory, exclusive, whole-file lock held by its own open
// file description (the BSD flock kind): two descriptors of one file conflict
// even inside one process, and closing another descriptor of the file leaves
// the lock in place. Locking never waits.
class QtLockedFile : public QFile
{
public:
    enum LockMode { NoLock = 0, ReadLock = 1, WriteLock = 2 };

    QtLockedFile();
    explicit QtLockedFile(const QString &name);
    ~QtLockedFile() override;

    // Refuses truncation: a lock file must never destroy what it guards.
    bool open(OpenMode mode) override;

    // Takes an exclusive lock without waiting, for both lock modes (block is
    // not used). NoLock releases.
    bool lock(LockMode mode, bool block = false);
    bool unlock();
    bool isLocked() const { return m_lockMode != NoLock; }
    LockMode lockMode() const { return m_lockMode; }

private:
    LockMode m_lockMode = NoLock;
};
