#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <array>

// What a file holds, as a write that would replace it must know it: nothing,
// an empty file, a document of this program (and whether this program reads
// it whole, reads it only by converting an older format, or would leave part
// of it unread), or anything else. It is looked at when asked, from the file
// itself: another program may have renamed, moved, copied or touched the
// file since the program last met it, and none of that changes the answer.
//
// A document is known by its 100-byte header (the checksum over its numbers
// and reserved bytes must hold), or, for the headerless files of the
// program's second generation, by the two records every such file starts
// with.
class FileContent
{
public:
    enum Kind {
        // No file under the name.
        Nothing,
        // A file without a byte.
        Empty,
        // A document of the version and sub-version this program writes.
        Document,
        // A document of an older format (version 400, version 300 or 0 of
        // sub-version 0, or the second generation's headerless file): read
        // only by converting it into the current format.
        OlderDocument,
        // A document this program does not read whole: a newer sub-version
        // (whose records it may skip), a newer version, or a version no
        // reader of this program reads.
        NewerDocument,
        // A file that is no document of this program (a bank statement, a
        // text, an export).
        Other,
        // A file that cannot be read, or no regular file: what it holds is
        // not known.
        Unknown
    };

    FileContent() = default;
    // What the path (links followed) holds now.
    static FileContent Of(const QString &path);

    Kind GetKind() const { return m_kind; }
    // A document of this program, of whatever version.
    bool IsDocument() const { return m_kind == Document || m_kind == OlderDocument || m_kind == NewerDocument; }
    // The header's version and sub-version as the messages name them
    // ("500.1"); empty for what has no header.
    QString GetVersion() const;

    // The sum that guards the header: 17, the nine numbers (group, sub-type,
    // variant, version, sub-version, system version, language, the two
    // reserved numbers) and each of the 40 reserved bytes taken as a signed
    // byte, in 64 bits. The stored checksum must equal it.
    static qint64 HeaderSum(const std::array<qint64, 9> &numbers, const quint8 *reserved40);

private:
    Kind m_kind = Nothing;
    qint64 m_version = -1;
    qint64 m_subVersion = -1;
};
