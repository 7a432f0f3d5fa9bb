#pragma once

#include "system/documentsavefile.h"

#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <functional>
#include <memory>

// The device through which the program writes every file it replaces whole
// (exports, reports, logs, caches, extracted files): the document save's
// DocumentSaveFile behind the QIODevice interface a writer expects, used like
// QSaveFile (open for writing, write, then commit or cancelWriting).
//
// QSaveFile is not enough: its commit ignores a failed flush of the last
// buffered bytes, so a full disk can leave a cut file in the target's place
// and report success. Here every write is checked and the first failure is
// kept; commit then checks the flush and the close, and the temporary file
// must be on the disk with exactly the bytes written before it takes the
// target's place. On any failure the target stays as it was, commit returns
// false and errorString says why.
//
// What it writes is never a document of this program, so it never replaces
// one: commit looks at the target when it would replace it, and refuses a
// document of any version (or a file it cannot read) under whatever name it
// is given.
//
// The device is written front to back (it is sequential and cannot be read).
// A target that is a symbolic link is written through the link, which stays a
// link; a target that exists and is no regular file (a folder, a device, a
// pipe) is refused. close() without commit gives the writing up.
class CheckedSaveFile : public QIODevice
{
public:
    explicit CheckedSaveFile(const QString &target, QObject *parent = nullptr);
    ~CheckedSaveFile() override;

    // The name the writer was given.
    QString fileName() const { return m_target; }

    // WriteOnly (Truncate and Text are accepted); reading and appending are refused.
    bool open(OpenMode mode) override;
    // Replaces the target by what was written; see the class comment.
    // beforeReplace runs when the new file is complete, just before it
    // replaces the target.
    bool commit(const std::function<void()> &beforeReplace = std::function<void()>());
    // As commit, but replaceNow, run at the same point, decides whether the
    // target is replaced; false gives the writing up (see DocumentSaveFile::CommitIf).
    bool commitIf(const std::function<bool()> &replaceNow);
    // Gives the writing up: the temporary file is removed, the target kept,
    // and a later commit fails.
    void cancelWriting();
    void close() override;
    bool isSequential() const override { return true; }

    // Replaces the file at target by bytes, whole or not at all; false (the
    // old file kept) when anything failed, error then receiving the errno of
    // the step that failed (see error()), and met what another program did
    // meanwhile (see interference()).
    static bool WriteAll(const QString &target, const QByteArray &bytes, int *error = nullptr,
                         DocumentSaveFile::Interference *met = nullptr);

    // The number of bytes written so far.
    qint64 size() const override { return m_written; }
    // The errno of the step that failed (EIO when the step gave none), 0 while all went well.
    int error() const { return m_error; }
    // What another program did to the names when the commit failed for it
    // (see DocumentSaveFile::GetInterference).
    const DocumentSaveFile::Interference &interference() const { return m_met; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void fail(int error, const QString &what);
    void discard();

    QString m_target;
    std::unique_ptr<DocumentSaveFile> m_save;
    QFile m_file;
    qint64 m_written = 0;
    int m_error = 0;
    DocumentSaveFile::Interference m_met;
};
