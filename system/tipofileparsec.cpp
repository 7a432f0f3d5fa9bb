#include "system/tipofileparsec.h"

#include "system/mappedfile.h"

#include <QSysInfo>
#include <QVarLengthArray>
#include <QVector>

#include <memory>
#include <vector>

TipoFileParsec::TipoFileParsec(const QString &path)
    : TipoFile(path)
{
}

TipoFileParsec::~TipoFileParsec()
{
    TipoFileParsec::Close();
}

bool TipoFileParsec::Open(int openMode, int accessMode)
{
    m_level = 0;
    if (!TipoFile::Open(openMode, accessMode))
        return false;
    // A document is read from a mapping of its file where there is one:
    // no stream buffer in between, and the rows can later be read from the
    // same bytes. A file the system does not map (an empty one) is read
    // as a stream.
    if (openMode == ModeRead)
        MapForReading();
    return true;
}

bool TipoFileParsec::Close()
{
    m_fileSize = 0;
    return TipoFile::Close();
}

void TipoFileParsec::NotifyError()
{
    TipoFile::NotifyError();
    m_record = ContCampo();
    m_current = TipoSalvaSuDisco();
}

bool TipoFileParsec::writeHeader(const TipoSalvaSuDisco &header)
{
    // Each failing write has noted its error already.
    return WriteInt16(header.id) && WriteInt8(static_cast<qint8>(header.level))
        && WriteInt8(static_cast<qint8>(header.complement))
        && WriteInt32(header.length) && WriteInt16(static_cast<qint16>(header.reserved));
}

bool TipoFileParsec::WriteStru(int id)
{
    if (!IsOpen())
        return false;
    m_writeHeader = TipoSalvaSuDisco();
    m_writeHeader.id = static_cast<qint16>(id);
    m_writeHeader.level = static_cast<quint8>(m_level);
    return writeHeader(m_writeHeader);
}

bool TipoFileParsec::WriteStru(const ContCampo &record, int id)
{
    if (!IsOpen())
        return false;
    // The record's units are read where they stand (no copy of them), and
    // its header and complemented payload go out in one write: a table's
    // rows are written one record each.
    const QString data = record.toString();
    const int count = data.size();
    m_writeHeader = TipoSalvaSuDisco();
    m_writeHeader.id = static_cast<qint16>(id);
    m_writeHeader.level = static_cast<quint8>(m_level);
    m_writeHeader.complement = count > 0 ? 1 : 0;
    m_writeHeader.length = count;
    QVarLengthArray<unsigned char, 4096> bytes(10 + 2 * count);
    unsigned char *b = bytes.data();
    const quint16 headerId = static_cast<quint16>(m_writeHeader.id);
    const quint32 length = static_cast<quint32>(m_writeHeader.length);
    const quint16 reserved = static_cast<quint16>(m_writeHeader.reserved);
    b[0] = static_cast<unsigned char>(headerId & 0xFF);
    b[1] = static_cast<unsigned char>(headerId >> 8);
    b[2] = static_cast<unsigned char>(m_writeHeader.level);
    b[3] = static_cast<unsigned char>(m_writeHeader.complement);
    b[4] = static_cast<unsigned char>(length & 0xFF);
    b[5] = static_cast<unsigned char>((length >> 8) & 0xFF);
    b[6] = static_cast<unsigned char>((length >> 16) & 0xFF);
    b[7] = static_cast<unsigned char>(length >> 24);
    b[8] = static_cast<unsigned char>(reserved & 0xFF);
    b[9] = static_cast<unsigned char>(reserved >> 8);
    const ushort *units = data.utf16();
    for (int i = 0; i < count; ++i) {
        const quint16 u = static_cast<quint16>(~units[i]);
        b[10 + 2 * i] = static_cast<unsigned char>(u & 0xFF);
        b[11 + 2 * i] = static_cast<unsigned char>(u >> 8);
    }
    // Each failing write has noted its error already.
    return WriteBytes(b, bytes.size());
}

bool TipoFileParsec::WriteStruControl(int id)
{
    // The control record of an id is always the same: made once per id (a
    // table writes one before each of its rows).
    thread_local int lastId = 0;
    thread_local ContCampo last;
    if (last.IsEmpty() || id != lastId) {
        ContCampo control;
        control.CampoDatiSet(kControlField, QString::number(id));
        last = control;
        lastId = id;
    }
    return WriteStru(last, id);
}

bool TipoFileParsec::readHeader()
{
    // Read straight into the current header: a read that fails at the end of
    // the file leaves its field 0, and NotifyError clears the rest.
    if (m_version >= kVersionRecordHeader) {
        // One read for the whole 10-byte header: id, level, complement,
        // length, reserved, least significant byte first. A header cut
        // short by the end of the file reads as all 0.
        unsigned char b[10];
        if (!ReadBytes(b, sizeof(b))) {
            m_current = TipoSalvaSuDisco();
            return true;
        }
        m_current.id = static_cast<qint16>(static_cast<quint16>(b[0] | (b[1] << 8)));
        m_current.level = b[2];
        m_current.complement = b[3];
        m_current.length = static_cast<qint32>(quint32(b[4]) | (quint32(b[5]) << 8) | (quint32(b[6]) << 16)
                                               | (quint32(b[7]) << 24));
        m_current.reserved = static_cast<quint16>(b[8] | (b[9] << 8));
        return true;
    }
    qint16 id = 0, level = 0, length = 0, reserved = 0;
    const bool complete = ReadInt16(id) && ReadInt16(level) && ReadInt16(length) && ReadInt16(reserved);
    // A header cut short by the end of the file reads as all 0, like the
    // cleared header of the newer form.
    if (!complete) {
        m_current = TipoSalvaSuDisco();
        return false;
    }
    m_current.id = id;
    m_current.level = static_cast<quint8>(level & 0xFF);
    m_current.complement = 0;
    m_current.length = length; // sign-extended
    m_current.reserved = static_cast<quint16>(reserved);
    return true;
}

bool TipoFileParsec::readLegacyPayload()
{
    QByteArray bytes;
    if (!ReadCStringA(bytes, m_current.length)) {
        NotifyError();
        return false;
    }
    if (m_legacyComplement) {
        for (char &b : bytes)
            b = static_cast<char>(~static_cast<unsigned char>(b));
    }
    m_record.ConvFromContCampoVer300(bytes);
    return true;
}

bool TipoFileParsec::ReadNextStru()
{
    // A closed file is a failure, not an empty end of file.
    if (!IsOpen()) {
        NotifyError();
        return false;
    }
    // Old files switch complementing on and off with records 900 and 901;
    // they are consumed here in a loop, so that any number of them in a row
    // cannot exhaust the stack.
    for (;;) {
        m_record = ContCampo();
        m_current = TipoSalvaSuDisco();
        m_currentOffset = GetFileOffset();
        readHeader();
        if (GetError() != 0) {
            NotifyError();
            return false;
        }
        if (m_version < kVersionRecordHeader
            && (m_current.id == kLegacyComplementOn || m_current.id == kLegacyComplementOff)) {
            m_legacyComplement = m_current.id == kLegacyComplementOn;
            continue;
        }
        break;
    }
    if (m_current.reserved != 0) {
        NotifyError();
        return false;
    }
    if (m_current.length <= 0)
        return true;

    // The length comes from the file: it must fit in what is left of it
    // before a buffer is made for it.
    const qint64 bytes = m_version >= kVersionRecordHeader ? qint64(m_current.length) * 2 : qint64(m_current.length);
    if (!VerificaMaxOffset(bytes)) {
        NotifyError();
        return false;
    }
    if (m_version < kVersionRecordHeader)
        return readLegacyPayload();

    const bool complemented = m_current.complement == 1;
    if (!ReadContCampo(m_record, m_current.length, complemented)) {
        NotifyError();
        return false;
    }
    if (complemented)
        m_current.complement = 0;
    m_record.TranslateCodePage(0, 0);
    return true;
}

bool TipoFileParsec::VerificaMaxOffset(qint64 n)
{
    // A mapped file is checked against what was mapped: the path may name
    // another file by now.
    if (m_fileSize == 0)
        m_fileSize = GetMapping() ? GetMapping()->Size() : GetFileSize(GetNomeFile());
    if (m_fileSize == 0)
        return false;
    const qint64 position = GetFileOffset();
    if (position < 0 || n < 0)
        return false;
    return position + n <= m_fileSize;
}

namespace {

inline quint16 unitAt(const uchar *p, qint64 i, quint16 mask)
{
    return quint16((quint16(p[2 * i]) | (quint16(p[2 * i + 1]) << 8)) ^ mask);
}

// True when count units read as whole entries (number, length in two
// halves, text), ending exactly at the end: the records ContCampo accepts.
bool entriesComplete(const uchar *p, qint64 count, quint16 mask)
{
    qint64 pos = 0;
    while (pos < count) {
        if (count - pos < 3)
            return false;
        const quint32 len = quint32(unitAt(p, pos + 1, mask)) | (quint32(unitAt(p, pos + 2, mask)) << 16);
        pos += 3;
        if (qint64(len) > count - pos)
            return false;
        pos += len;
    }
    return true;
}

} // namespace

bool TipoFileParsec::RecordInPlace::Decode(ContCampo &record) const
{
    record = ContCampo();
    const qint64 count = header.length;
    if (count <= 0)
        return true;
    const quint16 mask = header.complement == 1 ? 0xFFFF : 0;
    QVector<ushort> units(int(count) + 1);
    for (qint64 i = 0; i < count; ++i)
        units[int(i)] = unitAt(payload, i, mask);
    units[int(count)] = 0;
    return record.SetFromUtf16(units.constData(), int(count));
}

quint16 TipoFileParsec::RecordInPlace::Unit(qint64 i) const
{
    return unitAt(payload, i, header.complement == 1 ? 0xFFFF : 0);
}

bool TipoFileParsec::RecordInPlace::FindField(int ncd, qint64 &from, quint32 &length) const
{
    from = -1;
    length = 0;
    const qint64 count = header.length;
    const quint16 mask = header.complement == 1 ? 0xFFFF : 0;
    qint64 pos = 0;
    while (count > 0 && pos + 3 <= count) {
        const quint32 len = quint32(unitAt(payload, pos + 1, mask)) | (quint32(unitAt(payload, pos + 2, mask)) << 16);
        if (qint64(len) > count - pos - 3)
            return false;
        if (unitAt(payload, pos, mask) == ncd) {
            from = len == 0 ? -1 : pos + 3;
            length = len;
        }
        pos += 3 + qint64(len);
    }
    return true;
}

bool TipoFileParsec::RecordInPlace::FieldEquals(int ncd, QStringView text) const
{
    if (!ContCampo::IsNcdValid(ncd))
        return text.isEmpty();
    // A broken entry is not in a record ReadNextStru reads, never inside a
    // walked one: what the entries before it gave stands.
    qint64 found = -1;
    quint32 foundLength = 0;
    FindField(ncd, found, foundLength);
    if (found < 0)
        return text.isEmpty();
    if (qsizetype(foundLength) != text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (Unit(found + i) != text.at(i).unicode())
            return false;
    return true;
}

namespace {

// The bytes of a mapped file read into a buffer one window at a time.
class ReadWindow
{
public:
    explicit ReadWindow(const MappedFile &map)
        : m_map(map)
    {
    }
    // [from, from + n) of the file, or null when it cannot be read (then the
    // walk stops and leaves the rest to the record reader).
    const uchar *At(qint64 from, qint64 n)
    {
        if (from >= m_start && from + n <= m_end)
            return m_buffer.data() + (from - m_start);
        if (n > kLargest)
            return nullptr;
        const qint64 want = qMin(qMax(n, kWindow), m_map.Size() - from);
        if (want < n)
            return nullptr;
        if (qint64(m_buffer.size()) < want)
            m_buffer.resize(size_t(want));
        if (!m_map.ReadAt(from, m_buffer.data(), want)) {
            m_start = m_end = 0;
            return nullptr;
        }
        m_start = from;
        m_end = from + want;
        return m_buffer.data();
    }

private:
    // Small: every page of a fresh buffer costs a fault when first
    // written, which a short walk (a lookup in a small document) paid for
    // bytes it never read; a long walk costs no more with it.
    static constexpr qint64 kWindow = 64 * 1024;
    static constexpr qint64 kLargest = 64 * 1024 * 1024; // larger records are read as records
    const MappedFile &m_map;
    std::vector<uchar> m_buffer;
    qint64 m_start = 0;
    qint64 m_end = 0;
};

} // namespace

void TipoFileParsec::walk(VisitFn visit, void *context, bool checkFields, bool readCopies)
{
    const std::shared_ptr<const MappedFile> &map = GetMapping();
    if (!map || !IsOpen() || m_version < kVersionRecordHeader || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return;
    const uchar *data = map->Data();
    const qint64 size = map->Size();
    qint64 p = GetFileOffset();
    if (p < 0)
        return;
    std::unique_ptr<ReadWindow> window;
    if (readCopies)
        window.reset(new ReadWindow(*map));
    RecordInPlace r;
    // Each record is checked as ReadNextStru checks it; anything it would
    // not read as a whole record is left to it.
    while (size - p >= 10) {
        const uchar *b = window ? window->At(p, 10) : data + p;
        if (!b)
            break;
        r.header.id = static_cast<qint16>(static_cast<quint16>(b[0] | (b[1] << 8)));
        r.header.level = b[2];
        r.header.complement = b[3];
        r.header.length = static_cast<qint32>(quint32(b[4]) | (quint32(b[5]) << 8) | (quint32(b[6]) << 16)
                                              | (quint32(b[7]) << 24));
        r.header.reserved = static_cast<quint16>(b[8] | (b[9] << 8));
        if (r.header.reserved != 0)
            break;
        qint64 next = p + 10;
        r.offset = p;
        r.payload = nullptr;
        if (r.header.length > 0) {
            const qint64 bytes = qint64(r.header.length) * 2;
            if (bytes > size - next)
                break;
            r.payload = window ? window->At(next, bytes) : data + next;
            if (!r.payload)
                break;
            if (checkFields && !entriesComplete(r.payload, r.header.length, r.header.complement == 1 ? 0xFFFF : 0))
                break;
            next += bytes;
        }
        if (!visit(context, r))
            break;
        p = next;
        if (!window)
            ReleaseMappedUpTo(p);
    }
    SeekTo(p);
}
