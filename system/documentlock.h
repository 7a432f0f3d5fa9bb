#pragma once

#include <QtCore/QString>

#include <functional>

// The lock that makes reading, changing and saving a document one step for
// every process of this program: whoever holds it as a writer for a
// document's path is the only one that reads that document in order to save
// it back. Runs that only read the document (an export, a query) hold it as
// readers: they share it with each other, and a writer waits for them, as
// they wait for a writer, so that no run finds the document held open by
// another and must take it read-only.
//
// It is tied to the path, not to the file a save replaces: the lock is a
// flock (exclusive for a writer, shared for a reader) on a small lock file
// beside the document, ".~zellock-<document name>", which no save touches.
// The last holder removes the lock file when it lets go: it removes it only
// while it has it alone (a reader first makes its lock exclusive, and leaves
// the file where another process still holds it). A taker checks that the
// file it locked is still the one named so (a holder may have just removed
// it) and otherwise tries again. A process that dies loses its lock with it.
//
// Inside one process the lock is counted: taking it again for the same
// document (by the same path, a link to it or another spelling) succeeds at
// once, and only the last release lets it go. A reader joins a writer of the
// same process; a writer whose process holds the lock only to read waits for
// those readers to let go, as for another process's (the flock cannot be
// made exclusive in place without being let go in between).
class DocumentLock
{
public:
    enum class Mode
    {
        Writer,
        Reader,
    };

    explicit DocumentLock(const QString &documentPath, Mode mode = Mode::Writer);
    ~DocumentLock();

    DocumentLock(const DocumentLock &) = delete;
    DocumentLock &operator=(const DocumentLock &) = delete;

    // Takes the lock, waiting at most waitMs milliseconds for a holder it
    // cannot share the lock with to let go. False when the wait ran out or
    // the lock file cannot be made (a folder without write rights). While it
    // waits it asks keepWaiting, when given, between two tries: false gives
    // up the wait as if it had run out (a person who stopped it).
    bool Lock(int waitMs, const std::function<bool()> &keepWaiting = {});
    bool Lock() { return Lock(GetAttesaMs()); }
    void UnLock();
    bool IsLocked() const { return m_locked; }
    // After a failed Lock: true when another holder kept the lock for the
    // whole wait, false when no lock file could be made at all (a folder
    // without write rights, where no save can succeed either).
    bool WasBusy() const { return m_busy; }

    // A path with links resolved, also for a file that does not exist yet
    // (its folder is resolved): the one name of a document for its lock and
    // for comparing it with other paths.
    static QString CanonicalPath(const QString &path);
    // The lock file of a document path.
    static QString GetNomeFileLock(const QString &documentPath);
    // How long a batch run waits for another one: the environment variable
    // ZELMAR_LOCK_WAIT in seconds, 60 seconds when it is not set.
    static int GetAttesaMs();

private:
    QString m_lockPath;
    Mode m_mode;
    bool m_locked = false;
    bool m_busy = false;
};
