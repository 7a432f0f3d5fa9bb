// A full disk for the test's own process: for as long as a FileSizeLimit
// lives, every file the process writes meets a full disk at the given size
// (a write past it fails with EFBIG instead of raising SIGXFSZ).
#pragma once

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

namespace ZelTest {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = rlim_t(bytes);
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const { return m_ok; }

private:
    struct rlimit m_old;
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

} // namespace ZelTest
