#pragma once

#include <QtCore/QString>

// Whether a file can be written under a name, as the name stands on the disk
// when asked, and when not, why: a code that the layer which tells the person
// turns into words. A name takes a file when nothing stands under it yet in a
// folder that exists and lets this process make files, or when it names a
// regular file there. What the file holds (a document, a text) is another
// question (FileContent); this one is about the place.
//
// A name that is a symbolic link is looked at where the link leads, as a
// save writes there (DocumentSaveFile::ResolveTarget).
class WriteTarget
{
public:
    enum Fault {
        // A file can be written under the name.
        Writable,
        // No name, or one that ends in a folder separator.
        NoFileName,
        // The folder the file would be made in does not exist.
        FolderMissing,
        // A part of the path on the way to the file is no folder.
        PathNotFolder,
        // The name is a folder, a named pipe, a device, or something else
        // that is no regular file (a socket).
        IsFolder,
        IsPipe,
        IsDevice,
        NotRegular,
        // The name is a link whose links go round in a loop.
        LinkLoop,
        // The folder does not let this process make or replace a file.
        PermissionDenied,
        // The name is another user's file in a folder that lets only the
        // owner of a file replace it (its sticky bit set, as /tmp has it),
        // though it lets this process make files.
        OtherUsersFile,
        // The folder is on a disk mounted read-only.
        ReadOnlyDisk,
        // Only from the error of a step that failed (OfError).
        DiskFull,
        TooLarge,
        NameTooLong,
        // Another error of the system, GetError() names it.
        SystemError
    };

    WriteTarget() = default;

    // The name as it stands now.
    static WriteTarget Of(const QString &path);
    // Why a write of path failed whose failing step gave error (an errno, 0
    // when it gave none): the name looked at first (it is a folder, its
    // folder is gone), else what the error says. Writable when neither says
    // anything (no error, or one that tells nothing of the place).
    static WriteTarget OfError(const QString &path, int error);

    Fault GetFault() const { return m_fault; }
    // The errno behind a SystemError (and behind any fault read from an
    // error), 0 otherwise.
    int GetError() const { return m_error; }
    bool IsWritable() const { return m_fault == Writable; }

private:
    WriteTarget(Fault fault, int error)
        : m_fault(fault)
        , m_error(error)
    {
    }

    Fault m_fault = Writable;
    int m_error = 0;
};
