// Why a write left the file it would replace as it was, or could not put a
// file under its name at all, as the person is told it. Two kinds of why:
// - what the file holds, when that is why: the write looks at the file when
//   it is about to replace it (DocumentSaveFile::RefusalOf gives the reason
//   code); a document's save over a file of an older format also stops when
//   that file cannot be kept as its backup copy. Told before the message of
//   the refused write, as it was told when these refusals came.
// - why the name takes no file, in plain words: its folder does not exist,
//   it is a folder or a pipe, the folder is read-only, it is the document's
//   own backup copy, ... (WriteTarget gives the code of the place), or what
//   another program did to the names while the write replaced the file (it
//   put a file of its own in the new file's place) and where the old file
//   is kept when it could not go back under its name. Told after the
//   message of the refused write.
// Every refused write is told the same way, in the window and in a batch
// command's log and error text, by this one class: the reason, when one is
// known, "Error: saving to disk not possible" (or the message of the step
// that failed), the cause, each with the file's name.
#pragma once

#include "system/documentsavefile.h"
#include "system/textdef.h"

#include <QString>

class CheckedSaveFile;
class FileContent;
class IMsgCartella;
class WriteTarget;

class WriteRefusal
{
public:
    // What a name is to the document or the command, when that is why no
    // write of the command (or of the document's windows) replaces it.
    enum class Kept {
        // The document's own file, under any of its names.
        Document,
        // The document's backup copy (its name followed by ".bak").
        Backup,
        // The document's lock file.
        Lock,
        // The bank statement the books were made from.
        Statement,
        // The file of an older version the document was converted from.
        OlderSource,
        // The text an import command reads.
        ImportText,
        // Another file the same command writes.
        OtherOutput
    };

    // No reason known: only "Error: saving to disk not possible" is told.
    WriteRefusal() = default;
    // What a write under the rule found in the file it would replace, when
    // that is why it left the file as it was: a document this program does
    // not read whole, a file that is no document (for a document's save), a
    // document (for any other write); a file that cannot be read.
    static WriteRefusal Of(DocumentSaveFile::Replaces rule, const FileContent &found);
    // A document's save over a file of an older format whose backup copy
    // cannot be made.
    static WriteRefusal OlderWithoutBackup();
    // Why the name takes no file as it stands (nothing when it does).
    static WriteRefusal Of(const WriteTarget &place);
    // The name is kept from the write because of what it is.
    static WriteRefusal Of(Kept what);
    // Why a write of path under the rule failed: what the file held when the
    // write looked at it (found; when the write's error says that it refused
    // the file for it, as the file holds it now), else why the name takes no
    // file, looked at now, else what error (an errno of the step that
    // failed, 0 when none is known) says. What another program did to the
    // names (met) is told as the cause, and where the old file is kept when
    // it could not go back, whatever else is why.
    static WriteRefusal OfFailure(const QString &path, DocumentSaveFile::Replaces rule, const FileContent &found,
                                  int error = 0,
                                  const DocumentSaveFile::Interference &met = DocumentSaveFile::Interference());
    static WriteRefusal OfFailure(const QString &path, DocumentSaveFile::Replaces rule, int error = 0);
    // The same for a checked save file whose open, write or commit failed
    // (it writes no document, so it replaces none).
    static WriteRefusal OfFailure(const CheckedSaveFile &file);
    // A write whose own temporary file failed (a full disk where temporary
    // files go): where that file was, and what the system said of it (the
    // file's error text; nothing is said when it is empty or unknown).
    static WriteRefusal OfTemporaryFile(const QString &systemText);

    // What the file holds, told before; empty when that is not why.
    const TextDef &Reason() const { return m_reason; }
    // Why the name takes no file, told after; empty when that is not why.
    const TextDef &Cause() const { return m_cause; }

    // Tells the person that path was not written, as messages of the
    // document (null: of the program), shown in the popup: an answer to what
    // the person just did. The second form tells it with the message of the
    // step that failed instead of "Error: saving to disk not possible" (a
    // backup copy that could not be made).
    void Post(const QString &path, IMsgCartella *place) const;
    void Post(const TextDef &message, const QString &path, IMsgCartella *place) const;
    // One text for a box of its own: the reason, told, then the cause, each
    // on a line of its own.
    QString Told(const QString &told) const;

private:
    WriteRefusal(const TextDef &reason, const TextDef &cause)
        : m_reason(reason)
        , m_cause(cause)
    {
    }

    TextDef m_reason;
    TextDef m_cause;
};
