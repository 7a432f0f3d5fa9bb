// What a save or a command tells while it waits for a document's lock that
// another program holds (DocumentLock::Lock waits up to a minute, see
// ZELMAR_LOCK_WAIT). Once a try has found the lock held, the running
// progress step says what it waits for, "Waiting for another program to
// release <file> ...", which the window's status bar shows; a batch command
// (the messages in command mode) says it once on standard error, as no
// window shows its progress. Between two tries it asks the progress whether
// the person gave the wait up (Escape, the cancel button). When the wait
// ends the step shows its own text again.
#pragma once

#include <QString>

class AttesaLock
{
public:
    // path: the document (or target) whose lock is awaited; stepText: the
    // text of the running progress step the wait belongs to, shown again
    // after it (empty: the wait belongs to no step, whose text it changes).
    AttesaLock(const QString &path, const QString &stepText);
    ~AttesaLock();
    AttesaLock(const AttesaLock &) = delete;
    AttesaLock &operator=(const AttesaLock &) = delete;

    // DocumentLock::Lock's keepWaiting: called between two tries; false
    // when the person gave the wait up.
    bool operator()();

    // "Waiting for another program to release %1 ...", %1 the file.
    static QString Testo(const QString &path);

private:
    QString m_path;
    QString m_stepText;
    bool m_told = false;
};
