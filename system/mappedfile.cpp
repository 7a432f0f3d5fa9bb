#include "system/mappedfile.h"

#include <limits>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 modifiedNs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
}

} // namespace

std::shared_ptr<const MappedFile> MappedFile::Map(int fd)
{
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
        return nullptr;
    if (quint64(st.st_size) > quint64(std::numeric_limits<size_t>::max() / 2))
        return nullptr;
    // The bytes are copied into a memory file of our own, sealed against any
    // change, and that copy is mapped: another program that cuts the
    // document's file while it is open cannot take pages from under us.
    const int own = ::memfd_create("document", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (own < 0)
        return nullptr;
    off_t from = 0;
    while (from < st.st_size) {
        const ssize_t n = ::sendfile(own, fd, &from, size_t(st.st_size - from));
        if (n <= 0)
            break; // cut while copied, or unreadable: read as a stream
    }
    struct stat copy;
    if (from != st.st_size
        || ::fcntl(own, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0
        || ::fstat(own, &copy) != 0) {
        ::close(own);
        return nullptr;
    }
    void *p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, own, 0);
    if (p == MAP_FAILED) {
        ::close(own);
        return nullptr;
    }
#ifdef MADV_SEQUENTIAL
    ::madvise(p, size_t(st.st_size), MADV_SEQUENTIAL);
#endif
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const uchar *>(p), qint64(st.st_size), own, modifiedNs(copy)));
}

MappedFile::MappedFile(const uchar *data, qint64 size, int fd, qint64 modified)
    : m_data(data)
    , m_size(size)
    , m_fd(fd)
    , m_modified(modified)
{
}

MappedFile::~MappedFile()
{
    ::munmap(const_cast<uchar *>(m_data), size_t(m_size));
    ::close(m_fd);
}

bool MappedFile::IsIntact() const
{
    struct stat st;
    return ::fstat(m_fd, &st) == 0 && st.st_size == m_size && modifiedNs(st) == m_modified;
}

void MappedFile::Release(qint64 from, qint64 to) const
{
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return;
    from = qMax<qint64>(0, (from + page - 1) / page * page);
    to = qMin(m_size, to) / page * page;
    if (to > from)
        ::madvise(const_cast<uchar *>(m_data) + from, size_t(to - from), MADV_DONTNEED);
}
