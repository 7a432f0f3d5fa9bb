// A regular file's bytes mapped read-only into memory, for reading a
// document without copying it through a stream buffer.
//
// What is mapped is a copy of the file taken when it is mapped, held in a
// memory file of this program's own and sealed against any change: the
// mapping shows the bytes the document was read from for as long as it
// lives, whatever happens to the file on disk. A file mapped directly would
// end the program (SIGBUS) when another program shortens it in place and a
// page past its new end is touched; no check before the access closes that
// window, so the file itself is never mapped. Shared ownership: whatever
// still refers to records in the mapping (a reader, rows not yet read)
// holds a reference, and the mapping goes away with the last one.
#pragma once

#include <QtGlobal>

#include <memory>

class MappedFile
{
public:
    // Copies and maps the whole regular, non-empty file open on fd (the
    // caller keeps its descriptor and its offset). Null for anything else (a
    // pipe, a device, an empty file, a file cut while copied) or when the
    // system refuses: the caller then reads the file as a stream.
    static std::shared_ptr<const MappedFile> Map(int fd);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    const uchar *Data() const { return m_data; }
    qint64 Size() const { return m_size; }
    // The descriptor of the mapped copy (closed with the mapping).
    int Descriptor() const { return m_fd; }
    // True while the mapped copy has the size and the modification time it
    // had when it was mapped (it is sealed, so this fails only if the system
    // misbehaves).
    bool IsIntact() const;
    // Gives the pages wholly inside [from, to) back to the system: bytes
    // already read need not stay resident. They are read again from the
    // copy if touched later, unchanged.
    void Release(qint64 from, qint64 to) const;

private:
    MappedFile(const uchar *data, qint64 size, int fd, qint64 modified);
    const uchar *m_data = nullptr;
    qint64 m_size = 0;
    int m_fd = -1;
    qint64 m_modified = 0; // nanoseconds

};
