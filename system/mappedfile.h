// A regular file's bytes mapped read-only into memory, for reading a
// document without copying it through a stream buffer.
//
// The mapping shows the bytes the document was read from for as long as it
// lives, whatever happens to the file on disk. A file mapped plainly would
// end the program (SIGBUS) when another program shortens it in place and a
// page past its new end is touched, and no check before the access closes
// that window. So the file's own pages are mapped only under a read lease:
// before another process may open the file for writing or cut it, the
// system tells this one and holds the other back, and a sealed in-memory
// copy of the untouched bytes then takes the place of the mapping at the
// same address. Reading costs what a plain mapping costs; the copy is made
// only for a file about to change. Where no lease can be had (a file of
// another owner, a file system without leases) the sealed copy is made at
// once, when the file is mapped. Shared ownership: whatever still refers
// to records in the mapping (a reader, rows not yet read) holds a
// reference, and the mapping goes away with the last one.
#pragma once

#include <QtGlobal>

#include <memory>

class MappedFile
{
public:
    // Maps the whole regular, non-empty file open on fd (the caller keeps
    // its descriptor and its offset). Null for anything else (a pipe, a
    // device, an empty file, a file cut while copied) or when the system
    // refuses: the caller then reads the file as a stream.
    static std::shared_ptr<const MappedFile> Map(int fd);
    // The same bytes as a sealed copy made at once, read through fd itself
    // (never by a name, and no other descriptor of the file is opened): for
    // a file this program is still writing, which no lease would hold (a
    // descriptor open for writing refuses one), and which must be read as
    // the very file fd holds, whatever names another program has given it
    // meanwhile. Null as for Map.
    static std::shared_ptr<const MappedFile> Copy(int fd);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    const uchar *Data() const { return m_data; }
    qint64 Size() const { return m_size; }
    // The descriptor of what is mapped, the file or its copy (closed with
    // the mapping).
    int Descriptor() const;
    // True while what is mapped holds the bytes it held when it was mapped:
    // false only if the system misbehaves, or if the copy a change of the
    // file called for could not be made (no memory left).
    bool IsIntact() const;
    // The file's own pages are mapped under a lease (no copy was made when
    // it was mapped).
    bool IsLeased() const;
    // Gives the pages wholly inside [from, to) back to the system: bytes
    // already read need not stay resident. They are read again from what
    // is mapped if touched later, unchanged.
    void Release(qint64 from, qint64 to) const;
    // Copies [from, from + n) of what is mapped into buffer with plain
    // reads, without touching the mapping's pages: the bytes the mapping
    // shows there, even when the file changes meanwhile. False when they
    // cannot be read (then the mapping is no longer intact either).
    bool ReadAt(qint64 from, uchar *buffer, qint64 n) const;

private:
    MappedFile(const uchar *data, qint64 size, int fd, qint64 modified);
    static std::shared_ptr<const MappedFile> mapLeased(int fd, qint64 size);
    static std::shared_ptr<const MappedFile> mapCopy(int fd, qint64 size);
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
    int m_fd = -1;
    qint64 m_modified = 0; // nanoseconds
    int m_slot = -1;       // the watched lease, or -1 for a copy made at once

};
