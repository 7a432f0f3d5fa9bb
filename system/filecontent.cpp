#include "system/filecontent.h"

#include "system/tipofileparsecver2.h"

#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header's numbers and reserved bytes, as far as the checksum covers
// them: seven numbers, forty bytes, then the two reserved numbers and the
// checksum.
constexpr int kHeaderBytes = 80;
constexpr int kReservedAt = 28;
constexpr int kReserved = 40;

quint64 uint32At(const unsigned char *bytes, int at)
{
    return quint64(bytes[at]) | (quint64(bytes[at + 1]) << 8) | (quint64(bytes[at + 2]) << 16)
        | (quint64(bytes[at + 3]) << 24);
}

// The first bytes of the file, as many as it has up to count.
qint64 readStart(int fd, unsigned char *bytes, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, bytes + done, size_t(count - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Whether the file starts as every headerless file of the second generation
// does: its first record (1114) and the base data's (1), both at the top.
bool secondGeneration(const QString &path)
{
    TipoFileParsecVer2 file(path);
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
        return false;
    const bool starts = file.ReadNextStru() && file.CurrentId() == 1114 && file.CurrentLevel() == 0
        && file.ReadNextStru() && file.CurrentId() == 1 && file.CurrentLevel() == 0;
    file.Close();
    return starts;
}

} // namespace

qint64 FileContent::HeaderSum(const std::array<qint64, 9> &numbers, const quint8 *reserved40)
{
    qint64 sum = 17;
    for (qint64 n : numbers)
        sum += n;
    for (int i = 0; i < kReserved; ++i)
        sum += static_cast<qint8>(reserved40[i]);
    return sum;
}

FileContent FileContent::Of(const QString &path)
{
    FileContent content;
    if (path.isEmpty())
        return content;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        content.m_kind = errno == ENOENT || errno == ENOTDIR ? Nothing : Unknown;
        return content;
    }
    struct stat st;
    unsigned char bytes[kHeaderBytes];
    qint64 read = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        read = readStart(fd, bytes, kHeaderBytes);
    ::close(fd);
    if (read < 0) {
        content.m_kind = Unknown;
        return content;
    }
    if (read == 0) {
        content.m_kind = Empty;
        return content;
    }
    if (read == kHeaderBytes) {
        const std::array<qint64, 9> numbers = {
            qint64(uint32At(bytes, 0)),  qint64(uint32At(bytes, 4)),  qint64(uint32At(bytes, 8)),
            qint64(uint32At(bytes, 12)), qint64(uint32At(bytes, 16)), qint64(uint32At(bytes, 20)),
            qint64(uint32At(bytes, 24)), qint64(uint32At(bytes, 68)), qint64(uint32At(bytes, 72))};
        if (qint64(uint32At(bytes, 76)) == HeaderSum(numbers, bytes + kReservedAt)) {
            const qint64 v = numbers[3];
            const qint64 s = numbers[4];
            content.m_version = v;
            content.m_subVersion = s;
            // As the reader dispatches on them: version 500 is read whole only
            // at sub-version 0; 400 (of any sub-version), 300 and 0 (of
            // sub-version 0) are converted; nothing else is read whole.
            if (v == 500 && s == 0)
                content.m_kind = Document;
            else if (v == 400 || ((v == 300 || v == 0) && s == 0))
                content.m_kind = OlderDocument;
            else
                content.m_kind = NewerDocument;
            return content;
        }
    }
    content.m_kind = secondGeneration(path) ? OlderDocument : Other;
    return content;
}

QString FileContent::GetVersion() const
{
    if (m_version < 0)
        return QString();
    return QStringLiteral("%1.%2").arg(m_version).arg(m_subVersion);
}
