#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// Reads files out of a tar archive, plain or gzip-compressed, without
// unpacking it: lists the regular files by name and reads one into memory.
// Every read starts from the beginning of the archive, so entries can be read
// in any order and any number of times.
//
// Names are returned as stored in the archive, each backslash made a "/"
// (as ReadEntry takes them). An entry is written to disk
// only through ExtractEntry, which passes the name through SafeEntryName
// (refusing absolute names and ".." parts) before it becomes a path.
//
// Sizes are 64-bit. An entry is read only up to its declared size, and only
// when that size is within the reader's limit (MaxEntrySize), so a gzip
// archive that inflates far beyond its file cannot make a read grow without
// bound.
class QtTarArchive
{
public:
    // The default largest entry that ReadEntry and ExtractEntry accept.
    static constexpr quint64 kDefaultMaxEntrySize = quint64(256) * 1024 * 1024;

    struct TarEntry
    {
        quint64 blockIndex = 0; // blocks up to and including the entry's header
        quint64 size = 0;       // data bytes
    };

    explicit QtTarArchive(const QString &path);
    ~QtTarArchive();

    QtTarArchive(const QtTarArchive &) = delete;
    QtTarArchive &operator=(const QtTarArchive &) = delete;

    bool Open();
    bool Close();
    int EntryCount() const;
    QStringList GetEntryList() const;
    bool ReadEntry(const QString &name, QByteArray &data);
    // Reads the entry and writes it under the target folder at its safe name,
    // making the folders of that name; an unsafe name ("unsafe entry name
    // '%1'"), a path that would leave the target folder through a link, or a
    // failed write gives false and writes nothing. The file written is
    // returned in writtenPath.
    bool ExtractEntry(const QString &name, const QString &targetFolder, QString *writtenPath = nullptr);
    QString GetLastError() const { return m_error; }

    quint64 MaxEntrySize() const { return m_maxEntrySize; }
    // At most the largest QByteArray; 0 keeps the default.
    void SetMaxEntrySize(quint64 bytes);

    // The octal number in the first length characters: blanks are skipped, a
    // zero character ends it, any other non-octal character, or a number
    // that does not fit in 64 bits, gives -1 (as an unsigned value).
    static quint64 ToOct(const char *text, int length);
    // The bytes up to the first zero byte or maxLength, decoded by their
    // byte-order mark, or else as code page 850.
    static QString DecodeString(const char *bytes, int maxLength);
    // The name as a relative path with "/" separators when it is safe to
    // create under a target folder; empty for an empty or absolute name, a
    // drive or share name, or a name with a ".." part.
    static QString SafeEntryName(const QString &name);

private:
    struct Handle;

    bool FillEntryList();
    void setReadError();
    void rewind();

    QString m_path;
    QString m_error;
    quint64 m_maxEntrySize = kDefaultMaxEntrySize;
    std::unique_ptr<Handle> m_handle;
};
