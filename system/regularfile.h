// Opens a file to be read only when it is a regular file of bounded size.
//
// What a name points to is judged on the file that was opened, not only on
// the name before the open (a check and then an open leave a gap in which
// the name may be turned to something else). The name is looked at first all
// the same, so that a pipe is not opened at all; the open never waits (a
// pipe swapped in after that look, or a device, would block an open made the
// plain way), and the opened file is looked at again. Symbolic links
// are followed; what counts is the file they lead to.
#pragma once

#include <QString>

#include <sys/stat.h>

class QFile;

class RegularFile
{
public:
    enum Esito {
        Aperto = 0,   // open for reading, a regular file within the bound
        NonTrovato,   // no such file (or a dangling link)
        NonRegolare,  // a folder, a pipe, a device, a socket
        TroppoGrande, // larger than the bound
        NonLeggibile  // there, but could not be opened or looked at
    };

    // Opens path for reading into file (closed first; on success it owns the
    // descriptor, unbuffered and blocking again). maxBytes < 0 means no bound. info,
    // when given, receives what the open file was found to be. error, when
    // given, receives a plain text that names the file and the cause.
    static Esito Apri(const QString &path, qint64 maxBytes, QFile &file, struct stat *info = nullptr,
                      QString *error = nullptr);
    // As Apri, for a reader of its own kind: on success fd is a descriptor
    // of the file, blocking again and closed on exec, which the caller owns
    // (-1 otherwise).
    static Esito ApriDescrittore(const QString &path, qint64 maxBytes, int &fd, struct stat *info = nullptr,
                                 QString *error = nullptr);
    // As Apri, only to look: the file is opened, judged and closed again.
    static Esito Verifica(const QString &path, qint64 maxBytes, QString *error = nullptr);

    // For tests only: called with the path after it was looked at by name
    // and before it is opened, where a test turns the name into something
    // else, as another program may at that moment. Null (nothing called) in
    // the program.
    using PrimaDiAprire = void (*)(const QString &path);
    static void SetPrimaDiAprireDiProva(PrimaDiAprire hook);
};
