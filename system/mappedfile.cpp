#include "system/mappedfile.h"

#include <limits>

#include <fcntl.h>
#include <sys/mman.h>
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
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return nullptr;
    void *p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, own, 0);
    if (p == MAP_FAILED) {
        ::close(own);
        return nullptr;
    }
#ifdef MADV_SEQUENTIAL
    ::madvise(p, size_t(st.st_size), MADV_SEQUENTIAL);
#endif
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const uchar *>(p), qint64(st.st_size), own, modifiedNs(st)));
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
