#include "system/mappedfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 modifiedNs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
}

// The file's own pages mapped under a read lease. The kernel tells the
// holder of a lease (by SIGIO) before another process may open the file
// for writing or cut it, and holds that process back until the lease is
// given up: the signal handler then puts a sealed copy of the still
// untouched bytes in place of the mapping, at the same address, and gives
// the lease up. Reading costs nothing more than a plain mapping, and the
// copy is made only for a file that is about to change.
//
// The watched mappings live in a fixed table that the signal handler can
// walk without a lock: each slot's state is claimed with an atomic
// exchange, by the handler or by the owner, never both.
enum SlotState : int {
    SlotFree,
    SlotClaimed,  // held by its owner while it is set up or taken down
    SlotWatched,  // lease held, the file's own pages mapped
    SlotSwapping, // the handler is putting the copy in place
    SlotSwapped,  // the copy is mapped (or could not be made: failed)
};

struct Slot
{
    std::atomic<int> state{SlotFree};
    int leaseFd = -1;
    void *address = nullptr;
    size_t size = 0;
    std::atomic<int> copyFd{-1};
    std::atomic<bool> failed{false};
};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs lock-free atomics");

constexpr int kSlots = 64;
Slot g_slots[kSlots];

// Copies the whole of fd's size bytes into a new sealed memory file; -1
// when that cannot be done. Only system calls: safe in a signal handler.
int sealedCopy(int fd, off_t size)
{
    const int own = ::memfd_create("document", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (own < 0)
        return -1;
    off_t from = 0;
    while (from < size) {
        const ssize_t n = ::sendfile(own, fd, &from, size_t(size - from));
        if (n <= 0)
            break; // cut while copied, or unreadable
    }
    if (from != size || ::fcntl(own, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        ::close(own);
        return -1;
    }
    return own;
}

// For a watched slot whose lease is being broken: the copy in place of the
// file's pages, then the lease given up so that the other process goes on.
// The caller has moved the slot to SlotSwapping.
void swapToCopy(Slot &slot)
{
    const int copy = sealedCopy(slot.leaseFd, off_t(slot.size));
    if (copy >= 0
        && ::mmap(slot.address, slot.size, PROT_READ, MAP_PRIVATE | MAP_FIXED, copy, 0) != MAP_FAILED) {
        slot.copyFd.store(copy);
        ::fcntl(slot.leaseFd, F_SETLEASE, F_UNLCK);
    } else {
        if (copy >= 0)
            ::close(copy);
        // No memory for the copy: the lease is kept, so the other process
        // waits the system's lease-break time before it may change the
        // file, and the mapping says it is no longer to be trusted.
        slot.failed.store(true);
    }
    slot.state.store(SlotSwapped);
}

// Serves every watched slot whose lease is being broken. One signal may
// stand for several breaks (ordinary signals do not queue), so each slot
// is asked.
void serveBreaks()
{
    for (Slot &slot : g_slots) {
        int expected = SlotWatched;
        if (!slot.state.compare_exchange_strong(expected, SlotSwapping))
            continue;
        if (::fcntl(slot.leaseFd, F_GETLEASE) == F_RDLCK) {
            slot.state.store(SlotWatched); // not this one
            continue;
        }
        swapToCopy(slot);
    }
}

void onLeaseBreak(int, siginfo_t *, void *)
{
    const int saved = errno;
    serveBreaks();
    errno = saved;
}

// Installs the handler once; false when SIGIO already belongs to someone
// else (then no lease is taken and the copy is made at once instead).
bool handlerInstalled()
{
    static const bool installed = [] {
        struct sigaction old;
        if (::sigaction(SIGIO, nullptr, &old) != 0)
            return false;
        if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
            return false;
        struct sigaction action = {};
        action.sa_sigaction = onLeaseBreak;
        // A blocked truncate or open in this very program is started again
        // once the lease is given up, instead of failing with EINTR.
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGIO, &action, nullptr) == 0;
    }();
    return installed;
}

int claimSlot()
{
    for (int i = 0; i < kSlots; ++i) {
        int expected = SlotFree;
        if (g_slots[i].state.compare_exchange_strong(expected, SlotClaimed))
            return i;
    }
    return -1;
}

// Takes slot i back from the handler (waiting while it swaps, which it
// does without blocking) and leaves it claimed.
void reclaimSlot(Slot &slot)
{
    for (;;) {
        int state = slot.state.load();
        if (state == SlotSwapping) {
            ::sched_yield();
            continue;
        }
        if (slot.state.compare_exchange_strong(state, SlotClaimed))
            return;
    }
}

} // namespace

std::shared_ptr<const MappedFile> MappedFile::mapLeased(int fd, qint64 size)
{
    if (!handlerInstalled())
        return nullptr;
    // A descriptor of our own, read-only whatever the caller's is: the
    // lease belongs to it, and a descriptor open for writing (even ours)
    // refuses a read lease.
    char path[40];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const int own = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (own < 0)
        return nullptr;
    struct stat theirs;
    struct stat ours;
    const int index = claimSlot();
    if (index < 0 || ::fstat(fd, &theirs) != 0 || ::fstat(own, &ours) != 0 || theirs.st_dev != ours.st_dev
        || theirs.st_ino != ours.st_ino || ::fcntl(own, F_SETOWN, ::getpid()) != 0
        || ::fcntl(own, F_SETLEASE, F_RDLCK) != 0) {
        if (index >= 0)
            g_slots[index].state.store(SlotFree);
        ::close(own);
        return nullptr;
    }
    // Under the lease nobody writes the file: its size now is the size for
    // as long as the lease lasts.
    void *p = MAP_FAILED;
    if (::fstat(own, &ours) == 0 && ours.st_size == size)
        p = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, own, 0);
    if (p == MAP_FAILED) {
        ::fcntl(own, F_SETLEASE, F_UNLCK);
        g_slots[index].state.store(SlotFree);
        ::close(own);
        return nullptr;
    }
    Slot &slot = g_slots[index];
    slot.leaseFd = own;
    slot.address = p;
    slot.size = size_t(size);
    slot.copyFd.store(-1);
    slot.failed.store(false);
    slot.state.store(SlotWatched);
    // A break that came while the slot was still being set up found it
    // claimed and left it: served here.
    serveBreaks();
    auto *mapped = new MappedFile(static_cast<const uchar *>(p), size, own, modifiedNs(ours));
    mapped->m_slot = index;
    return std::shared_ptr<const MappedFile>(mapped);
}

namespace {

// Whether fd holds a regular, non-empty file small enough to map whole; st
// receives what it is.
bool mappable(int fd, struct stat &st)
{
    return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0
        && quint64(st.st_size) <= quint64(std::numeric_limits<size_t>::max() / 2);
}

} // namespace

std::shared_ptr<const MappedFile> MappedFile::Map(int fd)
{
    struct stat st;
    if (!mappable(fd, st))
        return nullptr;
    std::shared_ptr<const MappedFile> leased = mapLeased(fd, qint64(st.st_size));
    if (leased) {
#ifdef MADV_SEQUENTIAL
        ::madvise(const_cast<uchar *>(leased->m_data), size_t(st.st_size), MADV_SEQUENTIAL);
#endif
        return leased;
    }
    // No lease (a file of another owner, a file system without leases):
    // the bytes are copied at once.
    return mapCopy(fd, st.st_size);
}

std::shared_ptr<const MappedFile> MappedFile::Copy(int fd)
{
    struct stat st;
    return mappable(fd, st) ? mapCopy(fd, st.st_size) : nullptr;
}

std::shared_ptr<const MappedFile> MappedFile::mapCopy(int fd, qint64 size)
{
    // Into a memory file of our own, sealed against any change, and that
    // copy is mapped.
    const int own = sealedCopy(fd, off_t(size));
    struct stat copy;
    if (own < 0)
        return nullptr;
    if (::fstat(own, &copy) != 0) {
        ::close(own);
        return nullptr;
    }
    void *p = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, own, 0);
    if (p == MAP_FAILED) {
        ::close(own);
        return nullptr;
    }
#ifdef MADV_SEQUENTIAL
    ::madvise(p, size_t(size), MADV_SEQUENTIAL);
#endif
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const uchar *>(p), size, own, modifiedNs(copy)));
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
    if (m_slot >= 0) {
        Slot &slot = g_slots[m_slot];
        reclaimSlot(slot);
        ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
        ::munmap(const_cast<uchar *>(m_data), size_t(m_size));
        const int copy = slot.copyFd.exchange(-1);
        if (copy >= 0)
            ::close(copy);
        ::close(m_fd);
        slot.leaseFd = -1;
        slot.address = nullptr;
        slot.size = 0;
        slot.state.store(SlotFree);
        return;
    }
    ::munmap(const_cast<uchar *>(m_data), size_t(m_size));
    ::close(m_fd);
}

int MappedFile::Descriptor() const
{
    if (m_slot >= 0) {
        const int copy = g_slots[m_slot].copyFd.load();
        if (copy >= 0)
            return copy;
    }
    return m_fd;
}

bool MappedFile::IsIntact() const
{
    if (m_slot >= 0) {
        const Slot &slot = g_slots[m_slot];
        if (slot.failed.load())
            return false;
        if (slot.copyFd.load() >= 0)
            return true; // the sealed copy of the bytes as they were mapped
    }
    struct stat st;
    return ::fstat(m_fd, &st) == 0 && st.st_size == m_size && modifiedNs(st) == m_modified;
}

bool MappedFile::IsLeased() const
{
    return m_slot >= 0;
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

namespace {

bool readWhole(int fd, qint64 from, uchar *buffer, qint64 n)
{
    while (n > 0) {
        const ssize_t got = ::pread(fd, buffer, size_t(n), off_t(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer += got;
        from += got;
        n -= got;
    }
    return true;
}

} // namespace

bool MappedFile::ReadAt(qint64 from, uchar *buffer, qint64 n) const
{
    if (from < 0 || n < 0 || from > m_size || n > m_size - from)
        return false;
    if (m_slot < 0)
        return readWhole(m_fd, from, buffer, n); // our own sealed copy
    // Under the lease nobody changes the file: the lease is given up only
    // after the copy was put in place, so bytes read while no copy is
    // there are the file's bytes as mapped. Once a copy is there (even if
    // it came in the middle of this read), the bytes are read from it.
    const Slot &slot = g_slots[m_slot];
    if (slot.failed.load())
        return false;
    if (slot.copyFd.load() < 0 && readWhole(m_fd, from, buffer, n) && slot.copyFd.load() < 0
        && !slot.failed.load())
        return true;
    const int copy = slot.copyFd.load();
    return copy >= 0 && readWhole(copy, from, buffer, n);
}
