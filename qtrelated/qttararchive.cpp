#include "qtrelated/qttararchive.h"

#include <QtCore/QFile>
#include <QtCore/QTextCodec>

#include <cstdio>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr int kBlock = 512;

quint64 dataBlocks(quint64 size)
{
    return (size + kBlock - 1) / kBlock;
}

} // namespace

struct QtTarArchive::Handle
{
    FILE *file = nullptr;
    gzFile gz = nullptr;
    QMap<QString, TarEntry> entries;
};

QtTarArchive::QtTarArchive(const QString &path)
    : m_path(path)
{
}

QtTarArchive::~QtTarArchive()
{
    Close();
}

bool QtTarArchive::Open()
{
    Close();
    m_handle.reset(new Handle);
    m_handle->file = std::fopen(QFile::encodeName(m_path).constData(), "rb");
    if (!m_handle->file) {
        m_error = QStringLiteral("failed to open file '%1'").arg(m_path);
        m_handle.reset();
        return false;
    }
    const int fd = ::dup(::fileno(m_handle->file));
    m_handle->gz = fd >= 0 ? gzdopen(fd, "rb") : nullptr;
    if (!m_handle->gz) {
        if (fd >= 0)
            ::close(fd);
        m_error = QString(); // zlib gives no text for a failed open
        std::fclose(m_handle->file);
        m_handle.reset();
        return false;
    }
    return FillEntryList();
}

bool QtTarArchive::Close()
{
    if (!m_handle)
        return true;
    bool ok = true;
    if (m_handle->gz && gzclose(m_handle->gz) != Z_OK)
        ok = false;
    if (m_handle->file && std::fclose(m_handle->file) != 0)
        ok = false;
    m_handle.reset();
    if (!ok)
        m_error = QStringLiteral("failed to close file");
    return ok;
}

int QtTarArchive::EntryCount() const
{
    return m_handle ? m_handle->entries.size() : 0;
}

QStringList QtTarArchive::GetEntryList() const
{
    return m_handle ? m_handle->entries.keys() : QStringList();
}

void QtTarArchive::setReadError()
{
    int code = Z_OK;
    const char *text = gzerror(m_handle->gz, &code);
    m_error = (code != Z_OK && text) ? QString::fromLocal8Bit(text) : QString();
}

void QtTarArchive::rewind()
{
    gzclearerr(m_handle->gz);
    gzrewind(m_handle->gz);
}

bool QtTarArchive::FillEntryList()
{
    m_handle->entries.clear();
    unsigned char block[kBlock];
    quint64 blockNumber = 0;
    quint64 dataToSkip = 0;
    bool nameBlockNext = false;
    QString longName;
    for (;;) {
        const int got = gzread(m_handle->gz, block, kBlock);
        if (got < 0) {
            setReadError();
            rewind();
            return false;
        }
        if (got < kBlock) {
            m_error = QStringLiteral("invalid block size");
            rewind();
            return false;
        }
        ++blockNumber;
        if (dataToSkip > 0) {
            --dataToSkip;
            continue;
        }
        if (nameBlockNext) {
            // The block after a long-name header holds the name of the entry
            // that follows it.
            nameBlockNext = false;
            if (block[99] != 0) {
                m_error = QStringLiteral("invalid long name block");
                rewind();
                return false;
            }
            longName = DecodeString(reinterpret_cast<const char *>(block), 100);
            continue;
        }
        if (block[0] == 0) {
            rewind();
            return true;
        }
        const char type = static_cast<char>(block[156]);
        if (type == '0' || type == '\0') {
            TarEntry entry;
            entry.blockIndex = blockNumber;
            entry.size = ToOct(reinterpret_cast<const char *>(block) + 124, 12);
            const QString name = longName.isEmpty() ? DecodeString(reinterpret_cast<const char *>(block), 100) : longName;
            longName.clear();
            m_handle->entries.insert(name, entry);
            dataToSkip = dataBlocks(entry.size);
        } else if (type == 'L') {
            nameBlockNext = true;
        } else {
            // Folders and every other kind: nothing recorded, the next block
            // is read as a header.
            longName.clear();
        }
    }
}

bool QtTarArchive::ReadEntry(const QString &name, QByteArray &data)
{
    data.clear();
    if (name.isEmpty()) {
        m_error = QStringLiteral("invalid or empty file name");
        return false;
    }
    QString key = name;
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!m_handle || !m_handle->entries.contains(key)) {
        m_error = QStringLiteral("entry '%1' not found in archive").arg(key);
        return false;
    }
    const TarEntry entry = m_handle->entries.value(key);
    unsigned char block[kBlock];
    const quint64 total = entry.blockIndex + dataBlocks(entry.size);
    quint64 left = entry.size;
    for (quint64 i = 0; i < total; ++i) {
        const int got = gzread(m_handle->gz, block, kBlock);
        if (got < 0 || got < kBlock) {
            if (got < 0)
                setReadError();
            else
                m_error = QStringLiteral("invalid block size");
            data.clear();
            rewind();
            return false;
        }
        if (i < entry.blockIndex)
            continue;
        // Grows with the bytes actually read: a size field that lies cannot
        // make it allocate more than the archive holds.
        const quint64 take = left < quint64(kBlock) ? left : quint64(kBlock);
        data.append(reinterpret_cast<const char *>(block), static_cast<int>(take));
        left -= take;
    }
    rewind();
    return true;
}

quint32 QtTarArchive::ToOct(const char *text, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c == '\0')
            break;
        if (c < '0' || c > '7')
            return quint32(-1);
        value = value * 8 + quint32(c - '0');
    }
    return value;
}

QString QtTarArchive::DecodeString(const char *bytes, int maxLength)
{
    int n = 0;
    while (n < maxLength && bytes[n] != '\0')
        ++n;
    const QByteArray raw(bytes, n);
    static QTextCodec *const cp850 = QTextCodec::codecForName("IBM 850");
    QTextCodec *codec = QTextCodec::codecForUtfText(raw, cp850);
    if (!codec)
        return QString::fromLatin1(raw);
    return codec->toUnicode(raw);
}

QString QtTarArchive::SafeEntryName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')))
        return QString();
    // A drive ("c:") anywhere in the first part, or any colon, could name a
    // place outside the target folder on some platform.
    if (n.contains(QLatin1Char(':')))
        return QString();
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return QString();
    }
    QStringList kept;
    for (const QString &part : parts) {
        if (part != QLatin1String("."))
            kept.append(part);
    }
    if (kept.isEmpty())
        return QString();
    return kept.join(QLatin1Char('/'));
}
