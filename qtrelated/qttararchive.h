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
// Names are returned as stored in the archive. Code that writes an entry to
// disk must pass its name through SafeEntryName first, which refuses absolute
// names and ".." parts.
class QtTarArchive
{
public:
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
    QString GetLastError() const { return m_error; }

    // The octal number in the first length characters: blanks are skipped, a
    // zero character ends it, any other non-octal character gives -1 (as an
    // unsigned value).
    static quint32 ToOct(const char *text, int length);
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
    std::unique_ptr<Handle> m_handle;
};
