/*
 * Reads a tar archive through zlib, which passes an uncompressed file through as it is, in blocks
 * of 512 bytes. Open builds a map from each name to its header position and size; ReadEntry looks
 * a name up there, reads again from the first block and keeps the blocks after the header. Both
 * passes end with a rewind, because each counts its blocks from the start of the stream.
 * ExtractEntry puts the path checks and the write to disk around ReadEntry. A failing call leaves
 * its text, sometimes empty, in m_error; a success does not clear it.
 */
#include "qtrelated/qttararchive.h"

#include "system/checkedsavefile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextCodec>

#include <limits>

#include <cstdio>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr int kBlock = 512;

// Without the sum size + 511, which wraps for the largest sizes.
quint64 dataBlocks(quint64 size)
{
    // 700 bytes take 2 blocks, 512 take 1 and 0 take none.
    return size / kBlock + (size % kBlock != 0 ? 1 : 0);
}

// The largest data a QByteArray holds.
constexpr quint64 kLargestByteArray = quint64(std::numeric_limits<int>::max()) - 64;

} // namespace

// gz reads through a duplicate of file's descriptor. The map is sorted by name, so GetEntryList
// gives that order, not the archive's.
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
    // gzclose closes the descriptor it was given and fclose closes its own, so sharing one would
    // close it twice. When gzdopen fails it leaves the duplicate open, hence the close below.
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
    // A damaged archive lists nothing, not the entries before the damage.
    if (!FillEntryList()) {
        // The handle stays: ReadEntry then answers that the entry is not found, and Close still
        // has both files to release.
        m_handle->entries.clear();
        return false;
    }
    return true;
}

// Without an open handle this succeeds, so Open and the destructor may call it at any time. Both
// files are closed even when the first close fails, and the entry list goes with the handle.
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

// To be called before rewind, which clears the stream's error and with it this text.
void QtTarArchive::setReadError()
{
    int code = Z_OK;
    const char *text = gzerror(m_handle->gz, &code);
    m_error = (code != Z_OK && text) ? QString::fromLocal8Bit(text) : QString();
}

void QtTarArchive::rewind()
{
    // gzrewind refuses a stream that is in error, so the error is cleared first; without that, one
    // damaged read would make the later ones fail too.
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
        // An empty or cut-off archive ends here, as does one without a closing block: the list
        // counts as complete only once a header position starts with a zero byte.
        if (got < kBlock) {
            m_error = QStringLiteral("invalid block size");
            rewind();
            return false;
        }
        ++blockNumber;
        // Data blocks are counted but not looked at, or a file's content would be taken for a
        // header.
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
            // A size field that is not octal gives the largest 64-bit number: the skip then runs
            // into the end of the archive and Open fails.
            entry.size = ToOct(reinterpret_cast<const char *>(block) + 124, 12);
            QString name = longName.isEmpty() ? DecodeString(reinterpret_cast<const char *>(block), 100) : longName;
            // A long name serves one entry only.
            longName.clear();
            // Listed as ReadEntry looks names up: an archive made where the
            // separator is a backslash lists its files by the names they
            // are read with.
            name.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // A name stored twice keeps its last entry, and counts once.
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
    // Refused before any block is read: a gzip archive may inflate to far
    // more than the file's own size.
    if (entry.size > m_maxEntrySize) {
        m_error = QStringLiteral("entry '%1' is larger than the limit of %2 bytes").arg(key).arg(m_maxEntrySize);
        return false;
    }
    unsigned char block[kBlock];
    // With the header in block 1 and 700 bytes of data, total is 3: block 0 of the loop is passed
    // over, the next gives 512 bytes and the last 188.
    const quint64 total = entry.blockIndex + dataBlocks(entry.size);
    quint64 left = entry.size;
    for (quint64 i = 0; i < total; ++i) {
        const int got = gzread(m_handle->gz, block, kBlock);
        if (got < 0 || got < kBlock) {
            if (got < 0)
                setReadError();
            else
                m_error = QStringLiteral("invalid block size");
            // The caller gets the whole entry or nothing, never its first part.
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

quint64 QtTarArchive::ToOct(const char *text, int length)
{
    quint64 value = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c == '\0')
            break;
        if (c < '0' || c > '7')
            return quint64(-1);
        // Checked before multiplying: up to this bound, value * 8 + 7 still fits in 64 bits.
        if (value > (std::numeric_limits<quint64>::max() >> 3))
            return quint64(-1);
        value = value * 8 + quint64(c - '0');
    }
    return value;
}

void QtTarArchive::SetMaxEntrySize(quint64 bytes)
{
    if (bytes == 0)
        bytes = kDefaultMaxEntrySize;
    // The upper bound keeps the size of an accepted entry within the int that QByteArray counts
    // with.
    m_maxEntrySize = bytes < kLargestByteArray ? bytes : kLargestByteArray;
}

bool QtTarArchive::ExtractEntry(const QString &name, const QString &targetFolder, QString *writtenPath)
{
    if (writtenPath)
        writtenPath->clear();
    const QString safe = SafeEntryName(name);
    if (safe.isEmpty()) {
        m_error = name.isEmpty() ? QStringLiteral("invalid or empty file name")
                                 : QStringLiteral("unsafe entry name '%1'").arg(name);
        return false;
    }
    QByteArray data;
    // Looked up by the name as given, not the safe one: an entry stored as "./a.txt" is listed so,
    // but written as "a.txt". Reading comes before any folder is made, so a failed read leaves
    // none behind.
    if (!ReadEntry(name, data))
        return false;
    const QDir target(targetFolder);
    const QString root = target.canonicalPath();
    // canonicalPath is empty for a folder that does not exist: the target must be there already.
    if (root.isEmpty()) {
        m_error = QStringLiteral("failed to open file '%1'").arg(targetFolder);
        return false;
    }
    const QString path = QDir(root).filePath(safe);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("failed to open file '%1'").arg(path);
        return false;
    }
    // A folder of the name that is a link to elsewhere must not carry the
    // file out of the target.
    const QString realFolder = QDir(folder).canonicalPath();
    // The added "/" keeps a sibling such as "/x/out2" from passing as inside "/x/out".
    if (realFolder != root && !realFolder.startsWith(root + QLatin1Char('/'))) {
        m_error = QStringLiteral("unsafe entry name '%1'").arg(name);
        return false;
    }
    // The folder check does not cover the last part of the path, which may itself be a link.
    if (QFileInfo(path).isSymLink()) {
        m_error = QStringLiteral("unsafe entry name '%1'").arg(name);
        return false;
    }
    CheckedSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        m_error = QStringLiteral("failed to open file '%1'").arg(path);
        return false;
    }
    if (writtenPath)
        *writtenPath = path;
    return true;
}

QString QtTarArchive::DecodeString(const char *bytes, int maxLength)
{
    int n = 0;
    // A name that fills its whole field has no zero byte after it, so maxLength must stop the
    // scan.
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
    // Parts that are "." are dropped, as empty ones were by the split: "a/./b//c" becomes "a/b/c".
    // A name of nothing else is refused.
    QStringList kept;
    for (const QString &part : parts) {
        if (part != QLatin1String("."))
            kept.append(part);
    }
    if (kept.isEmpty())
        return QString();
    return kept.join(QLatin1Char('/'));
}
