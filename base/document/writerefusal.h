// Why a write left the file it would replace as it was, as the person is
// told it. The write looks at the file when it is about to replace it
// (DocumentSaveFile::RefusalOf gives the reason code); a document's save
// over a file of an older format also stops when that file cannot be kept
// as its backup copy. Every refused write is told the same way, in the
// window and in a batch command's log: the reason, when one is known, then
// "Error: saving to disk not possible", each with the file's name.
#pragma once

#include "system/documentsavefile.h"
#include "system/textdef.h"

class FileContent;
class IMsgCartella;

class WriteRefusal
{
public:
    // No reason known (a full disk, a folder that takes no file, a file that
    // cannot be read): only "Error: saving to disk not possible" is told.
    WriteRefusal() = default;
    // What a write under the rule found in the file it would replace, when
    // that is why it left the file as it was: a document this program does
    // not read whole, a file that is no document (for a document's save), a
    // document (for any other write).
    static WriteRefusal Of(DocumentSaveFile::Replaces rule, const FileContent &found);
    // A document's save over a file of an older format whose backup copy
    // cannot be made.
    static WriteRefusal OlderWithoutBackup();

    // The message that says why; empty when no reason is known.
    const TextDef &Reason() const { return m_reason; }

    // Tells the person that path was not written, as messages of the
    // document (null: of the program), shown in the popup: an answer to what
    // the person just did.
    void Post(const QString &path, IMsgCartella *place) const;

private:
    explicit WriteRefusal(const TextDef &reason)
        : m_reason(reason)
    {
    }

    TextDef m_reason;
};
