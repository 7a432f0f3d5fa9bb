#include "system/tipofile.h"

#include "system/checkedsavefile.h"
#include "system/contcampo.h"
#include "system/mappedfile.h"
#include "system/regularfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtCore/QTextCodec>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kStreamBufferSize = 8192;
// A document is written as a stream of many small records too: with the
// buffer of the other modes a save of a large table took tens of thousands
// of system calls (one per 8 KiB). Every write, the flush and the close are
// still checked.
constexpr size_t kWriteStreamBufferSize = 256 * 1024;
// A document is read as a stream of many small records: a larger buffer
// turns them into few large reads.
constexpr size_t kReadStreamBufferSize = 256 * 1024;
constexpr qint64 kReadHeadroom = 512;
// Pages of a mapping that were read are given back in steps of this size:
// a large document read once does not stay resident next to its rows.
constexpr qint64 kMapReleaseStep = 8 * 1024 * 1024;

QString modeLetters(int openMode)
{
    switch (openMode) {
    case TipoFile::ModeRead: return QStringLiteral("r");
    case TipoFile::ModeWrite: return QStringLiteral("w");
    case TipoFile::ModeAppend: return QStringLiteral("a");
    case TipoFile::ModeReadUpdate: return QStringLiteral("r+");
    case TipoFile::ModeWriteUpdate: return QStringLiteral("w+");
    case TipoFile::ModeAppendUpdate: return QStringLiteral("a+");
    default: return QString();
    }
}

// Bytes up to (not including) the first zero byte.
QByteArray upToZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QByteArray textBytes(const QString &text, bool utf8)
{
    // toLatin1 turns characters outside Latin-1 into "?".
    return utf8 ? text.toUtf8() : text.toLatin1();
}

} // namespace

TipoFile::TipoFile(const QString &path)
    : m_path(path)
{
}

TipoFile::~TipoFile()
{
    releaseLock();
    // Not virtual dispatch: a subclass is already gone here.
    TipoFile::Close();
}

bool TipoFile::SetNomeFile(const QString &path)
{
    if (m_stream)
        return false;
    m_path = path;
    return true;
}

void TipoFile::SetModoApertura(int openMode, int accessMode)
{
    const QString letters = modeLetters(openMode);
    if (letters.isEmpty()) {
        m_modeText.clear();
        return;
    }
    m_modeText = letters + (accessMode == AccessBinary ? QLatin1Char('b') : QLatin1Char('t'));
}

QIODevice::OpenMode TipoFile::SetQOpenMode(int openMode)
{
    switch (openMode) {
    case ModeRead: return QIODevice::ReadOnly;
    case ModeWrite: return QIODevice::WriteOnly;
    case ModeAppend: return QIODevice::Append;
    default: return QIODevice::ReadWrite;
    }
}

bool TipoFile::Open(int openMode, int accessMode)
{
    releaseLock();
    if (m_stream)
        Close();
    m_errno = 0;
    SetModoApertura(openMode, accessMode);
    if (m_path.isEmpty() || m_modeText.isEmpty())
        return false;
    if (openMode == ModeRead) {
        // A reader may be handed any name: a pipe would hold a plain open
        // until somebody writes to it, a device would be read for ever.
        // Only a regular file is read, judged on the file that was opened,
        // and the open never waits.
        int fd = -1;
        QString why;
        const RegularFile::Esito result = RegularFile::ApriDescrittore(m_path, -1, fd, nullptr, &why);
        if (result != RegularFile::Aperto) {
            m_error = result == RegularFile::NonRegolare ? ErrNotRegular : ErrNotOpened;
            if (result == RegularFile::NonRegolare)
                std::fprintf(stderr, "File error %s\n", qPrintable(why));
            return false;
        }
        m_stream = ::fdopen(fd, "rb");
        if (!m_stream) {
            ::close(fd);
            m_error = ErrNotOpened;
            return false;
        }
    } else {
        // The C library knows no "t"; text and binary are the same on this platform.
        QByteArray mode = m_modeText.toLatin1();
        mode.replace('t', "");
        m_stream = std::fopen(QFile::encodeName(m_path).constData(), mode.constData());
        if (!m_stream) {
            m_errno = errno;
            NotifyError();
            return false;
        }
    }
    prepareStream(openMode);
    return true;
}

bool TipoFile::OpenWritingTo(int fd)
{
    releaseLock();
    if (m_stream)
        Close();
    m_errno = 0;
    SetModoApertura(ModeWrite, AccessBinary);
    if (fd < 0) {
        m_errno = EBADF;
        NotifyError();
        return false;
    }
    m_stream = ::fdopen(fd, "wb");
    if (!m_stream) {
        m_errno = errno;
        ::close(fd);
        NotifyError();
        return false;
    }
    prepareStream(ModeWrite);
    return true;
}

void TipoFile::prepareStream(int openMode)
{
    const size_t bufferSize = openMode == ModeRead ? kReadStreamBufferSize
        : openMode == ModeWrite                    ? kWriteStreamBufferSize
                                                   : kStreamBufferSize;
    m_streamBuffer = static_cast<char *>(std::malloc(bufferSize));
    if (m_streamBuffer)
        std::setvbuf(m_stream, m_streamBuffer, _IOFBF, bufferSize);
    std::free(m_bytes);
    m_bytes = nullptr;
    m_byteCapacity = 0;
    std::free(m_units);
    m_units = nullptr;
    m_unitCapacity = 0;
}

bool TipoFile::Close()
{
    m_map.reset();
    m_mapPos = 0;
    m_mapReleased = 0;
    m_mapEof = false;
    bool ok = true;
    if (m_stream) {
        // Buffered bytes reach the disk only here: a failed flush or close is
        // a failed write, and the caller must hear of it.
        if (std::fflush(m_stream) != 0)
            ok = false;
        if (std::fclose(m_stream) != 0)
            ok = false;
        m_stream = nullptr;
        if (!ok) {
            m_errno = errno;
            m_error = errno ? errno : 20;
            std::fprintf(stderr, "File error %s\n", std::strerror(errno));
        }
    }
    std::free(m_streamBuffer);
    m_streamBuffer = nullptr;
    std::free(m_bytes);
    m_bytes = nullptr;
    m_byteCapacity = 0;
    std::free(m_units);
    m_units = nullptr;
    m_unitCapacity = 0;
    return ok;
}

void TipoFile::NotifyError()
{
    if (!m_stream) {
        m_error = 20;
        return;
    }
    if (m_map) {
        // A mapping has no read errors; the end of the file is none either.
        m_error = 0;
        return;
    }
    m_error = std::ferror(m_stream);
    if (m_error) {
        m_errno = errno;
        std::fprintf(stderr, "File error %s\n", std::strerror(errno));
    }
    std::clearerr(m_stream);
}

bool TipoFile::ClearError()
{
    m_error = 0;
    return true;
}

qint64 TipoFile::GetFileOffset() const
{
    if (!m_stream)
        return -1;
    if (m_map)
        return m_mapPos;
    return static_cast<qint64>(ftello(m_stream));
}

bool TipoFile::SeekTo(qint64 offset)
{
    if (!m_stream)
        return false;
    if (m_map) {
        if (offset < 0)
            return false;
        m_mapPos = offset;
        m_mapEof = false;
        return true;
    }
    return fseeko(m_stream, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool TipoFile::SeekToEnd()
{
    if (!m_stream)
        return false;
    if (m_map) {
        m_mapPos = m_map->Size();
        m_mapEof = false;
        return true;
    }
    return fseeko(m_stream, 0, SEEK_END) == 0;
}

bool TipoFile::EndOfFile()
{
    if (!m_stream) {
        m_error = 1;
        return false;
    }
    if (m_map)
        return m_mapEof;
    return std::feof(m_stream) != 0;
}

// --- writing -----------------------------------------------------------------

bool TipoFile::writeRaw(const void *data, size_t count)
{
    if (!m_stream)
        return false;
    if (count == 0)
        return true;
    if (std::fwrite(data, 1, count, m_stream) != count) {
        NotifyError();
        return false;
    }
    return true;
}

bool TipoFile::WriteBytes(const void *data, qint64 count)
{
    if (!m_stream)
        return false;
    if (!data || count <= 0)
        return true;
    return writeRaw(data, static_cast<size_t>(count));
}

bool TipoFile::WriteInt8(qint8 value)
{
    const unsigned char b = static_cast<unsigned char>(value);
    return writeRaw(&b, 1);
}

bool TipoFile::WriteInt16(qint16 value)
{
    const quint16 v = static_cast<quint16>(value);
    const unsigned char b[2] = { static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8) };
    return writeRaw(b, 2);
}

bool TipoFile::WriteInt32(qint32 value)
{
    return WriteUInt32(static_cast<quint32>(value));
}

bool TipoFile::WriteUInt32(quint64 value)
{
    const quint32 v = static_cast<quint32>(value);
    const unsigned char b[4] = { static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF),
                                 static_cast<unsigned char>((v >> 16) & 0xFF), static_cast<unsigned char>(v >> 24) };
    return writeRaw(b, 4);
}

bool TipoFile::WriteUtf16(const quint16 *units, qint64 count)
{
    if (!m_stream)
        return false;
    if (count <= 0)
        return true;
    if (!units)
        return false;
    // The file holds the units little-endian: on such a machine they are
    // written as they are, else turned a piece at a time (no buffer of
    // the whole text: a table's records go through here one by one).
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return writeRaw(units, static_cast<size_t>(count) * 2);
#else
    unsigned char piece[4096];
    while (count > 0) {
        const qint64 n = qMin<qint64>(count, sizeof piece / 2);
        for (qint64 i = 0; i < n; ++i) {
            piece[2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
            piece[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
        }
        if (!writeRaw(piece, static_cast<size_t>(n) * 2))
            return false;
        units += n;
        count -= n;
    }
    return true;
#endif
}

bool TipoFile::Write(const void *data, qint64 itemSize, qint64 itemCount)
{
    if (!m_stream || !data || itemSize <= 0)
        return false;
    if (itemCount <= 0)
        return true;
    return writeRaw(data, static_cast<size_t>(itemSize * itemCount));
}

bool TipoFile::WriteCStringA(const QByteArray &bytes, bool utf8)
{
    if (!m_stream)
        return false;
    if (bytes.isEmpty())
        return true;
    if (!utf8)
        return writeRaw(bytes.constData(), static_cast<size_t>(bytes.size()));
    const QByteArray encoded = QString::fromLatin1(upToZero(bytes)).toUtf8();
    return writeRaw(encoded.constData(), static_cast<size_t>(encoded.size()));
}

bool TipoFile::WriteCStringA(const QString &text, bool utf8)
{
    if (!m_stream)
        return false;
    const QByteArray bytes = textBytes(text, utf8);
    return writeRaw(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool TipoFile::WriteEOL()
{
    return writeRaw("\r\n", 2);
}

bool TipoFile::WriteCStringA(const QString &path, const QString &text, bool utf8)
{
    if (path.isEmpty())
        return false;
    // A save file replaces its target by a new regular file: a device, a
    // pipe or a folder under that name must never be replaced (for root even
    // a device node would be).
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        std::fprintf(stderr, "File error %s is not a regular file\n", qPrintable(path));
        return false;
    }
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "File error %s\n", qPrintable(file.errorString()));
        return false;
    }
    const QByteArray bytes = textBytes(text, utf8);
    if (file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "File error %s\n", qPrintable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        std::fprintf(stderr, "File error %s\n", qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// --- reading -----------------------------------------------------------------

bool TipoFile::readRaw(void *data, size_t count)
{
    if (!m_stream)
        return false;
    if (count == 0)
        return true;
    if (m_map) {
        // As a stream would: what is there is read, and a read that ends
        // beyond the file fails at its end without an error code.
        const qint64 size = m_map->Size();
        const qint64 from = qMin(m_mapPos, size);
        const qint64 available = size - from;
        const qint64 n = qMin<qint64>(available, qint64(count));
        if (n > 0)
            std::memcpy(data, m_map->Data() + from, size_t(n));
        m_mapPos = from + n;
        ReleaseMappedUpTo(m_mapPos);
        if (n < qint64(count)) {
            m_mapEof = true;
            NotifyError();
            return false;
        }
        return true;
    }
    if (std::fread(data, 1, count, m_stream) != count) {
        NotifyError();
        return false;
    }
    return true;
}

bool TipoFile::ReadNextChar(char &byte)
{
    byte = 0;
    return readRaw(&byte, 1);
}

bool TipoFile::ReadBytes(void *buffer, qint64 count)
{
    if (!m_stream || !buffer)
        return false;
    if (count <= 0)
        return count == 0;
    return readRaw(buffer, static_cast<size_t>(count));
}

bool TipoFile::ReadInt8(qint8 &value)
{
    value = 0;
    unsigned char b = 0;
    if (!readRaw(&b, 1))
        return false;
    value = static_cast<qint8>(b);
    return true;
}

bool TipoFile::ReadInt16(qint16 &value)
{
    value = 0;
    unsigned char b[2];
    if (!readRaw(b, 2))
        return false;
    value = static_cast<qint16>(static_cast<quint16>(b[0] | (b[1] << 8)));
    return true;
}

bool TipoFile::ReadInt32(qint32 &value)
{
    value = 0;
    quint64 v = 0;
    if (!ReadUInt32(v))
        return false;
    value = static_cast<qint32>(static_cast<quint32>(v));
    return true;
}

bool TipoFile::ReadUInt32(quint64 &value)
{
    value = 0;
    unsigned char b[4];
    if (!readRaw(b, 4))
        return false;
    value = quint64(b[0]) | (quint64(b[1]) << 8) | (quint64(b[2]) << 16) | (quint64(b[3]) << 24);
    return true;
}

char *TipoFile::byteBuffer(qint64 count)
{
    if (!m_bytes || m_byteCapacity <= count) {
        std::free(m_bytes);
        m_byteCapacity = 0;
        m_bytes = static_cast<char *>(std::malloc(static_cast<size_t>(count + kReadHeadroom)));
        if (!m_bytes)
            return nullptr;
        m_byteCapacity = count + kReadHeadroom;
    }
    return m_bytes;
}

quint16 *TipoFile::unitBuffer(qint64 count)
{
    if (!m_units || m_unitCapacity <= count) {
        std::free(m_units);
        m_unitCapacity = 0;
        m_units = static_cast<quint16 *>(std::malloc(static_cast<size_t>(count + kReadHeadroom) * sizeof(quint16)));
        if (!m_units)
            return nullptr;
        m_unitCapacity = count + kReadHeadroom;
    }
    return m_units;
}

bool TipoFile::ReadCStringA(QByteArray &bytes, qint64 count)
{
    bytes.clear();
    if (!m_stream)
        return false;
    if (count == 0)
        return true;
    if (count < 0)
        return false;
    char *buffer = byteBuffer(count);
    if (!buffer)
        return false;
    if (!readRaw(buffer, static_cast<size_t>(count)))
        return false;
    buffer[count] = '\0';
    bytes = QByteArray(buffer); // up to the first zero byte
    return true;
}

bool TipoFile::ReadContCampo(ContCampo &record, qint64 count, bool complement)
{
    record = ContCampo();
    if (!m_stream)
        return false;
    if (count == 0)
        return true;
    if (count < 0 || count > std::numeric_limits<int>::max())
        return false;
    quint16 *units = unitBuffer(count);
    if (!units)
        return false;
    unsigned char *raw = reinterpret_cast<unsigned char *>(units);
    if (!readRaw(raw, static_cast<size_t>(count) * 2))
        return false;
    // Stored least significant byte first, whatever this machine's order.
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (qint64 i = 0; i < count; ++i)
            units[i] = static_cast<quint16>(raw[2 * i] | (raw[2 * i + 1] << 8));
    }
    if (complement)
        bitwiseComplement(units, count);
    else
        units[count] = 0;
    // A record in the canonical form (every record this program writes) is
    // taken as one block in one copy.
    return record.SetFromUtf16(units, static_cast<int>(count));
}

void TipoFile::bitwiseComplement(quint16 *units, qint64 count)
{
    if (!units)
        return;
    for (qint64 i = 0; i < count; ++i)
        units[i] = static_cast<quint16>(~units[i]);
    units[count > 0 ? count : 0] = 0;
}

bool TipoFile::readWhole(const QString &path, QByteArray &all)
{
    all.clear();
    TipoFile file(path);
    if (!file.Open(ModeRead, AccessBinary))
        return false;
    char chunk[8192];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.m_stream)) > 0)
        all.append(chunk, static_cast<int>(n));
    const bool failed = std::ferror(file.m_stream) != 0;
    file.Close();
    return !failed;
}

bool TipoFile::ReadCStringA(const QString &path, QString &text, bool utf8)
{
    text.clear();
    QByteArray all;
    if (!readWhole(path, all))
        return false;

    const auto *u = reinterpret_cast<const unsigned char *>(all.constData());
    const int size = all.size();
    if (size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        text = QString::fromUtf8(upToZero(all.mid(3)));
    } else if (size >= 2 && ((u[0] == 0xFE && u[1] == 0xFF) || (u[0] == 0xFF && u[1] == 0xFE))) {
        const bool bigEndian = u[0] == 0xFE;
        const int body = size - 2;
        QString out;
        out.reserve((body + 1) / 2);
        for (int i = 2; i < size; i += 2) {
            const quint16 first = u[i];
            const quint16 second = i + 1 < size ? u[i + 1] : 0;
            out.append(QChar(bigEndian ? quint16((first << 8) | second) : quint16((second << 8) | first)));
        }
        text = out;
    } else if (utf8) {
        text = QString::fromUtf8(upToZero(all));
    } else {
        text = QString::fromLatin1(upToZero(all));
    }
    return true;
}

bool TipoFile::ReadCStringA(const QString &path, QString &text)
{
    text.clear();
    QByteArray all;
    if (!readWhole(path, all))
        return false;
    text = QString::fromLatin1(all.constData(), all.size()); // zero bytes included
    return true;
}

bool TipoFile::OpenMapping(const std::shared_ptr<const MappedFile> &mapping)
{
    releaseLock();
    if (m_stream)
        Close();
    if (!mapping)
        return false;
    SetModoApertura(ModeRead, AccessBinary);
    const int fd = ::fcntl(mapping->Descriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    m_stream = ::fdopen(fd, "rb");
    if (!m_stream) {
        ::close(fd);
        NotifyError();
        return false;
    }
    m_error = 0;
    m_map = mapping;
    m_mapPos = 0;
    m_mapReleased = 0;
    m_mapEof = false;
    return true;
}

void TipoFile::ReleaseMappedUpTo(qint64 pos)
{
    if (m_map && pos - m_mapReleased >= kMapReleaseStep) {
        m_map->Release(m_mapReleased, pos);
        m_mapReleased = pos;
    }
}

bool TipoFile::MapForReading()
{
    m_map.reset();
    if (!m_stream)
        return false;
    m_map = MappedFile::Map(fileno(m_stream));
    m_mapPos = 0;
    m_mapReleased = 0;
    m_mapEof = false;
    return m_map != nullptr;
}

bool TipoFile::Lock(std::unique_ptr<ITipoFileLock> lock)
{
    if (!lock || m_stream || !Exists(m_path))
        return false;
    releaseLock();
    // Kept even when locking fails, until the next UnLock, Open or destruction.
    m_lock = lock.release();
    return m_lock->Lock();
}

bool TipoFile::UnLock()
{
    releaseLock();
    return true;
}

void TipoFile::releaseLock()
{
    // The lock's destructor releases it.
    delete m_lock;
    m_lock = nullptr;
}

bool TipoFile::IsProtected(const QString &path)
{
    // Only the rights count: a lock held by someone else does not make a
    // file protected.
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    return ::access(native.constData(), W_OK) != 0 && QFileInfo::exists(path);
}
