// A regular file mapped read-only into memory, for reading a document
// without copying it through a stream buffer.
//
// The mapping is private and never written, so it shows the bytes the file
// held when it was mapped as long as the file is only replaced (a save
// writes a new file and renames it over the old one: the old inode stays
// alive while it is mapped). Shared ownership: whatever still refers to
// records in the mapping (a reader, rows not yet read) holds a reference,
// and the mapping goes away with the last one.
//
// The one hazard of a mapping is a file shortened in place by another
// program: touching a page past its new end raises SIGBUS. The size is taken
// at map time from the open file and readers check every length against it;
// IsIntact() tells whether the file is still as it was mapped, for code that
// comes back to the mapping later. A window remains between that check
// and the access; it is closed only by never shortening a mapped document in
// place, which this program never does.
#pragma once

#include <QtGlobal>

#include <memory>

class MappedFile
{
public:
    // Maps the whole regular, non-empty file open on fd (the descriptor is
    // duplicated, the caller keeps its own). Null for anything else (a pipe,
    // a device, an empty file) or when the system refuses: the caller then
    // reads the file as a stream.
    static std::shared_ptr<const MappedFile> Map(int fd);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    const uchar *Data() const { return m_data; }
    qint64 Size() const { return m_size; }
    // The mapped file's own descriptor (closed with the mapping).
    int Descriptor() const { return m_fd; }
    // True while the file has the size and the modification time it had
    // when it was mapped: it was not written in place since (a write within
    // the clock's tick of the mapping, at the same size, is not seen).
    bool IsIntact() const;
    // Gives the pages wholly inside [from, to) back to the system: bytes
    // already read need not stay resident. They are read again from the
    // file's cache if touched later, unchanged.
    void Release(qint64 from, qint64 to) const;

private:
    MappedFile(const uchar *data, qint64 size, int fd, qint64 modified);
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
    int m_fd = -1;
    qint64 m_modified = 0; // nanoseconds

};
