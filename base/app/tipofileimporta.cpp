#include "base/app/tipofileimporta.h"

#include "base/messages/apptext.h"
#include "base/document/defstrutdatiexport.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "system/cstart.h"
#include "system/guiapplication.h"
#include "system/regularfile.h"
#include "system/systemtext.h"
#include "system/tipofile.h"

#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/cstringw.h"

#include <QVarLengthArray>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The messages of the import about its text and its values. The line is the
// line of the text (from 1, the header line included), so the user finds it
// in the file; the column is the column's XML name, as in the header.
class ImportMsg : public TextDef
{
public:
    enum TextId {
        ZEROBYTE,
        NOTUTF8,
        NOTUTF16,
        STRAYBOM,
        BADLINES,
        TOOLONG,
        ROUNDED,
        NOTANUMBER,
        NOTADATE,
        LEFTOUT,
        WOULDCHANGE,
        TOOLARGE,
        NOMEMORY,
        FILENONLEGGIBILE,
        ERRFILENONLEGGIBILE,
        NODATA,
        NOCOLUMN,
        COMPUTED,
        REFUSED
    };
    explicit ImportMsg(TextId id)
        : TextDef("ImportMsg", -1)
    {
        switch (id) {
        case FILENONLEGGIBILE:
            set(QT_TRANSLATE_NOOP("ImportMsg", "File cannot be read"), nullptr, "ERR_IMPFILENONLEGGIBILE");
            break;
        case ERRFILENONLEGGIBILE:
            set(QT_TRANSLATE_NOOP("ImportMsg", "File cannot be read: %1"), nullptr, "ERR_CMDFILENONLEGGIBILE");
            break;
        case NODATA:
            set(QT_TRANSLATE_NOOP("ImportMsg", "The text holds no data; nothing was imported"), nullptr,
                "ERR_IMPNODATA");
            break;
        case NOCOLUMN:
            set(QT_TRANSLATE_NOOP("ImportMsg",
                                  "The first line of the text names no column of the table; nothing was imported"),
                nullptr, "ERR_IMPNOCOLUMN");
            break;
        case ZEROBYTE:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1: the text holds a zero byte"), nullptr, "ERR_IMPZEROBYTE");
            break;
        case NOTUTF8:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1: the text is not valid UTF-8"), nullptr, "ERR_IMPNOTUTF8");
            break;
        case NOTUTF16:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1: the text is not valid UTF-16"), nullptr, "ERR_IMPNOTUTF16");
            break;
        case STRAYBOM:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1: a byte-order mark inside the text"), nullptr,
                "ERR_IMPSTRAYBOM");
            break;
        case BADLINES:
            set(QT_TRANSLATE_NOOP("ImportMsg", "%1 lines of the text cannot be read; nothing was imported"), nullptr,
                "ERR_IMPBADLINES");
            break;
        case TOOLONG:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1, column %2: the text is longer than %3 characters and was cut"),
                nullptr, "ERR_IMPTOOLONG");
            break;
        case ROUNDED:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1, column %2: the amount %3 was rounded to %4"), nullptr,
                "ERR_IMPROUNDED");
            break;
        case NOTANUMBER:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1, column %2: \"%3\" is not a number; nothing was imported"),
                nullptr, "ERR_IMPNOTANUMBER");
            break;
        case NOTADATE:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1, column %2: \"%3\" is not a date; nothing was imported"),
                nullptr, "ERR_IMPNOTADATE");
            break;
        case WOULDCHANGE:
            set(QT_TRANSLATE_NOOP("ImportMsg",
                                  "Line %1, column %2: the amount %3 would become %4; nothing was imported"),
                nullptr, "ERR_IMPWOULDCHANGE");
            break;
        case TOOLARGE:
            set(QT_TRANSLATE_NOOP("ImportMsg",
                                  "The text has more than %1 lines or more than %2 bytes, the most an import reads; "
                                  "nothing was imported"),
                nullptr, "ERR_IMPTOOLARGE");
            break;
        case NOMEMORY:
            set(QT_TRANSLATE_NOOP("ImportMsg", "There is not enough memory to import the text; nothing was imported"),
                nullptr, "ERR_IMPNOMEMORY");
            break;
        case LEFTOUT:
            set(QT_TRANSLATE_NOOP("ImportMsg", "Line %1, column %2: the value \"%3\" was left out"), nullptr,
                "ERR_IMPLEFTOUT");
            break;
        case COMPUTED:
            set(QT_TRANSLATE_NOOP("ImportMsg",
                                  "Line %1, column %2: the program computes this column; the value \"%3\" was left out"),
                nullptr, "ERR_IMPCOMPUTED");
            break;
        case REFUSED:
            set(QT_TRANSLATE_NOOP("ImportMsg",
                                  "Line %1, column %2: the value \"%3\" cannot be stored (%4); nothing was imported"),
                nullptr, "ERR_IMPREFUSED");
            break;
        }
    }
};

// At most this many lines are named one by one; the count covers them all.
constexpr int kMaxLinesNamed = 20;

// Collects the lines of a text that cannot be read, by line number.
class BadLines
{
public:
    void add(ImportMsg::TextId what, qint64 line)
    {
        if (!m_lines.isEmpty() && m_lines.constLast() == line)
            return;
        m_lines.append(line);
        if (m_lines.size() <= kMaxLinesNamed)
            m_named.append(qMakePair(what, line));
    }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void post(ZelCartella *document) const;

private:
    QVector<qint64> m_lines;
    QVector<QPair<ImportMsg::TextId, qint64>> m_named;
};

// Lines end at CR, LF or CR LF, as the records are split.
class LineCounter
{
public:
    void see(uint c)
    {
        if (c == '\n') {
            if (!m_afterCr)
                ++m_line;
            m_afterCr = false;
        } else if (c == '\r') {
            ++m_line;
            m_afterCr = true;
        } else {
            m_afterCr = false;
        }
    }
    qint64 line() const { return m_line; }
    // Characters that end no line.
    void seeOther() { m_afterCr = false; }

private:
    qint64 m_line = 1;
    bool m_afterCr = false;
};

// Eight bytes at a time, for the walks over a whole text: whether any of
// the eight bytes at p has the high bit, and whether any is one of up to
// four given values.
constexpr quint64 kOnes = 0x0101010101010101ULL;
constexpr quint64 kHighs = 0x8080808080808080ULL;

inline quint64 eightBytes(const unsigned char *p)
{
    quint64 x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

inline bool hasByte(quint64 x, unsigned char value)
{
    const quint64 y = x ^ (kOnes * value);
    return ((y - kOnes) & ~y & kHighs) != 0;
}

// Plain ASCII that ends no line: no zero byte, no byte above 0x7F, no CR
// or LF.
inline bool plainAscii8(const unsigned char *p)
{
    const quint64 x = eightBytes(p);
    return (x & kHighs) == 0 && !hasByte(x, 0) && !hasByte(x, '\r') && !hasByte(x, '\n');
}

// Finds the bytes of a UTF-8 text that are no well-formed UTF-8 (stray
// continuation bytes, cut or overlong sequences, surrogates, values above
// U+10FFFF) and the zero bytes. With boms, the same walk also finds what
// checkText would find in the decoded text of well-formed UTF-8 (only a
// byte-order mark can be there), counting lines as checkText counts them:
// the text is looked at once, not once as bytes and again decoded.
//
// A text read in pieces is checked piece by piece, each piece ending right
// after a line break that the next piece does not pair with: the counts go
// on in counters the caller keeps (lineCounters).
void checkUtf8(const unsigned char *u, int n, int start, BadLines &bad, BadLines *boms = nullptr,
               LineCounter *lineCounters = nullptr)
{
    LineCounter ownCounters[2];
    LineCounter &lines = lineCounters ? lineCounters[0] : ownCounters[0];
    LineCounter &textLines = lineCounters ? lineCounters[1] : ownCounters[1];
    int i = start;
    while (i < n) {
        if (i + 8 <= n && plainAscii8(u + i)) {
            lines.seeOther();
            textLines.seeOther();
            i += 8;
            continue;
        }
        const unsigned char c = u[i];
        if (c >= 0x01 && c < 0x80) {
            lines.see(c);
            textLines.see(c);
            ++i;
            continue;
        }
        if (c == 0) {
            bad.add(ImportMsg::ZEROBYTE, lines.line());
            ++i;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            bad.add(ImportMsg::NOTUTF8, lines.line());
            ++i;
            continue;
        }
        int k = 1;
        bool ok = true;
        for (; k <= more; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            const unsigned char d = u[i + k];
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (d < lo || d > hi) {
                ok = false;
                break;
            }
        }
        if (!ok) {
            bad.add(ImportMsg::NOTUTF8, lines.line());
            i += k; // the bytes after the bad one are looked at again
            continue;
        }
        if (boms) {
            // As checkText: a mark and a pair of surrogates (a character
            // of four bytes) are not seen by its line count.
            if (c == 0xEF && u[i + 1] == 0xBB && u[i + 2] == 0xBF)
                boms->add(ImportMsg::STRAYBOM, textLines.line());
            else if (more < 3)
                textLines.see(0x80);
        }
        i += more + 1;
    }
}

// Decodes well-formed UTF-8 (checked by checkUtf8) into 16-bit units;
// out has room for n units. Returns the units written.
int decodeUtf8(const unsigned char *u, int n, ushort *out)
{
    ushort *o = out;
    int i = 0;
    while (i < n) {
        if (i + 8 <= n && (eightBytes(u + i) & kHighs) == 0) {
            for (int k = 0; k < 8; ++k)
                o[k] = u[i + k];
            o += 8;
            i += 8;
            continue;
        }
        const unsigned c = u[i];
        if (c < 0x80) {
            *o++ = ushort(c);
            ++i;
        } else if (c < 0xE0) {
            *o++ = ushort(((c & 0x1F) << 6) | (u[i + 1] & 0x3F));
            i += 2;
        } else if (c < 0xF0) {
            *o++ = ushort(((c & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F));
            i += 3;
        } else {
            const uint v = ((c & 0x07) << 18) | ((u[i + 1] & 0x3F) << 12) | ((u[i + 2] & 0x3F) << 6)
                | (u[i + 3] & 0x3F);
            *o++ = QChar::highSurrogate(v);
            *o++ = QChar::lowSurrogate(v);
            i += 4;
        }
    }
    return int(o - out);
}

// An 8-bit text holds one character per byte: only a zero byte is no text.
// Lines are counted as checkText counts them in the decoded text.
void checkLatin1(const unsigned char *u, int n, BadLines &bad, LineCounter *counter = nullptr)
{
    LineCounter own;
    LineCounter &lines = counter ? *counter : own;
    for (int i = 0; i < n; ++i) {
        if (u[i] == 0)
            bad.add(ImportMsg::ZEROBYTE, lines.line());
        else
            lines.see(u[i]);
    }
}

// Finds, in decoded text, the characters no import text may hold: zero
// characters, byte-order marks after the start, and surrogates without
// their pair (an odd or damaged UTF-16 text).
void checkText(const QString &text, BadLines &bad)
{
    LineCounter lines;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        if (c == 0) {
            bad.add(ImportMsg::ZEROBYTE, lines.line());
        } else if (c == 0xFEFF) {
            bad.add(ImportMsg::STRAYBOM, lines.line());
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode()))
                ++i;
            else
                bad.add(ImportMsg::NOTUTF16, lines.line());
        } else if (QChar::isLowSurrogate(c)) {
            bad.add(ImportMsg::NOTUTF16, lines.line());
        } else {
            lines.see(c);
        }
    }
}

// The guess: a tab anywhere wins; else the first other candidate seen right
// after a quote; else the first other candidate seen at all.
class SeparatorGuess
{
public:
    SeparatorGuess()
    {
        m_candidates.append(QLatin1Char('\t'));
        if (CStart::setupInt && !CStart::setupInt->listSeparator.isNull())
            m_candidates.append(CStart::setupInt->listSeparator);
        m_candidates.append(QLatin1Char(';'));
        m_candidates.append(QLatin1Char(','));
        m_seen.fill(false, m_candidates.size());
        m_afterQuote.fill(false, m_candidates.size());
    }

    void look(const QString &line)
    {
        QChar previous;
        for (const QChar c : line) {
            for (int i = 0; i < m_candidates.size(); ++i) {
                if (c == m_candidates.at(i)) {
                    m_seen[i] = true;
                    if (previous == QLatin1Char('"'))
                        m_afterQuote[i] = true;
                }
            }
            previous = c;
        }
    }

    QChar answer() const
    {
        if (m_seen.at(0))
            return m_candidates.at(0);
        for (int i = 1; i < m_candidates.size(); ++i)
            if (m_afterQuote.at(i))
                return m_candidates.at(i);
        for (int i = 1; i < m_candidates.size(); ++i)
            if (m_seen.at(i))
                return m_candidates.at(i);
        return QChar();
    }

private:
    QVector<QChar> m_candidates;
    QVector<bool> m_seen;
    QVector<bool> m_afterQuote;
};

void postMessage(const TextDef &text, const QString &extra, ZelCartella *document)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, extra, document);
}

void BadLines::post(ZelCartella *document) const
{
    for (const auto &named : m_named) {
        ImportMsg text(named.first);
        text.addArg(named.second);
        postMessage(text, QString(), document);
    }
    ImportMsg total(ImportMsg::BADLINES);
    total.addArg(m_lines.size());
    postMessage(total, QString(), document);
}

// A number as the import reads it: an optional sign, digits in groups of
// three split by the group separator (or no group separator at all), and
// decimals after the decimal separator; in the typed form also the "m"
// shorthands at the end. The result is the text with the group separators
// removed, for the column's own conversion; false for anything else, so
// that "1,234.56" is never read as 1.
bool plainNumber(const QString &raw, QChar decimal, QChar group, bool shorthands, QString &plain)
{
    // Read where it stands and written once at its most: every amount cell
    // of an import comes through here.
    const QStringView t = QStringView(raw).trimmed();
    int end = int(t.size());
    if (shorthands) {
        while (end > 0 && t.at(end - 1) == QLatin1Char('m'))
            --end;
    }
    int i = 0;
    QString out;
    out.reserve(int(t.size()));
    if (i < end && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        if (t.at(i) == QLatin1Char('-'))
            out += t.at(i);
        ++i;
    }
    int digitsInGroup = 0;
    int groups = 0;
    bool anyDigit = false;
    bool grouped = false;
    for (; i < end; ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digitsInGroup;
            anyDigit = true;
            out += c;
        } else if (c == group && group != decimal) {
            // The first group holds 1 to 3 digits, every later one 3.
            if (digitsInGroup == 0 || digitsInGroup > 3 || (groups > 0 && digitsInGroup != 3))
                return false;
            ++groups;
            grouped = true;
            digitsInGroup = 0;
        } else {
            break;
        }
    }
    if (grouped && digitsInGroup != 3)
        return false;
    if (i < end) {
        if (t.at(i) != decimal)
            return false;
        out += t.at(i);
        for (++i; i < end; ++i) {
            const QChar c = t.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            anyDigit = true;
            out += c;
        }
    }
    if (!anyDigit)
        return false;
    if (end < t.size())
        out.append(t.data() + end, int(t.size()) - end);
    plain = std::move(out);
    return true;
}

QString columnName(const TipoColonna &column)
{
    return column.nomeCampoXML.isEmpty() ? column.nomeCampo : column.nomeCampoXML;
}

// The most an import reads. A text takes in memory many times its size
// once it is split into records and rows (about 800 bytes a line for a
// transaction), so a text above either limit is refused before it is
// decoded or split, never left to run the program out of memory.
constexpr qint64 kLimiteByteDefault = 128ll * 1024 * 1024;
constexpr qint64 kLimiteRigheDefault = 2000000;
qint64 g_limiteByte = kLimiteByteDefault;
qint64 g_limiteRighe = kLimiteRigheDefault;

// The lines of a text as the records are split (ends at CR, LF or CR LF; a
// last line without its end counts), given its code units.
template <typename Unit>
qint64 countLines(Unit unitAt, qint64 n)
{
    qint64 lines = 0;
    bool open = false;
    for (qint64 i = 0; i < n; ++i) {
        const uint c = unitAt(i);
        if (c == '\r' || c == '\n') {
            ++lines;
            open = false;
            if (c == '\r' && i + 1 < n && unitAt(i + 1) == '\n')
                ++i;
        } else {
            open = true;
        }
    }
    return lines + (open ? 1 : 0);
}

void postTooLarge(ZelCartella *document)
{
    ImportMsg text(ImportMsg::TOOLARGE);
    text.addArg(g_limiteRighe).addArg(g_limiteByte);
    postMessage(text, QString(), document);
}

} // namespace

TextDef TipoFileImporta::TestoFileNonLeggibile()
{
    return ImportMsg(ImportMsg::FILENONLEGGIBILE);
}

TextDef TipoFileImporta::ErrFileNonLeggibile()
{
    return ImportMsg(ImportMsg::ERRFILENONLEGGIBILE);
}

TextDef TipoFileImporta::TestoNessunDato()
{
    return ImportMsg(ImportMsg::NODATA);
}

TextDef TipoFileImporta::TestoNessunaColonna()
{
    return ImportMsg(ImportMsg::NOCOLUMN);
}

bool TipoFileImporta::LeggiImporto(const QString &value, QString &stored)
{
    QString plain;
    // The stored form first: "1.234" is one point two three four in every
    // locale, as the column's own form says.
    if (plainNumber(value, QLatin1Char('.'), QLatin1Char('.'), false, plain)) {
        stored = plain;
        return true;
    }
    const QChar decimal = CStringW::GetLocaleDecimalSeparator();
    if (!plainNumber(value, decimal, CStringW::GetLocaleGroupSeparator(), false, plain))
        return false;
    if (decimal != QLatin1Char('.'))
        plain.replace(decimal, QLatin1Char('.'));
    stored = plain;
    return true;
}

void TipoFileImporta::SegnalaNonNumero(qint64 line, const QString &column, const QString &value,
                                       ZelCartella *document)
{
    ImportMsg text(ImportMsg::NOTANUMBER);
    text.addArg(line).addArg(column).addArg(value);
    postMessage(text, QString(), document);
}

TextDef TipoFileImporta::TestoMemoriaInsufficiente()
{
    return ImportMsg(ImportMsg::NOMEMORY);
}

qint64 TipoFileImporta::LimiteByte()
{
    return g_limiteByte;
}

qint64 TipoFileImporta::LimiteRighe()
{
    return g_limiteRighe;
}

void TipoFileImporta::SetLimiti(qint64 bytes, qint64 lines)
{
    g_limiteByte = bytes > 0 ? bytes : kLimiteByteDefault;
    g_limiteRighe = lines > 0 ? lines : kLimiteRigheDefault;
}

// How the bytes of a text become characters.
enum class Forma { Utf8, Latin1, Utf16 };

namespace {

// Reads a file's bytes under the limits: the size is checked before
// anything is read, and the reading stops at the limit (a pipe or a device
// tells no size and may never end); the lines are counted in the bytes,
// before anything is decoded. Also tells the form of the text, where its
// characters start and, for UTF-16, which byte order.
TipoFileImporta::ErroreLettura leggiByte(const QString &path, ZelCartella *document, QByteArray &bytes,
                                         qint64 &lines)
{
    using E = TipoFileImporta::ErroreLettura;
    const QFileInfo info(path);
    if (!info.exists())
        return E::LETTURA_NONTROVATO;
    // A folder opens on some systems and reads as nothing: it is no text.
    if (info.isDir())
        return E::LETTURA_NONLEGGIBILE;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return E::LETTURA_NONLEGGIBILE;
    const qint64 limit = g_limiteByte;
    if (file.size() > limit) {
        postTooLarge(document);
        return E::LETTURA_TROPPOGRANDE;
    }
    bytes.reserve(int(file.size()));
    {
        // Each piece is read straight into the bytes, at most 64 KiB at a
        // time; the reading stops at the first piece past the limit.
        constexpr int kChunk = 65536;
        char spill[kChunk];
        for (;;) {
            const int at = bytes.size();
            const int room = int(qMin<qint64>(kChunk, bytes.capacity() - at));
            qint64 got = 0;
            if (room > 0) {
                bytes.resize(at + room);
                got = file.read(bytes.data() + at, room);
                bytes.resize(at + int(qMax<qint64>(got, 0)));
            } else {
                // Beyond the size the file told (a pipe, a file that grew):
                // read aside, kept only within the limit.
                got = file.read(spill, kChunk);
                if (got > 0 && at + got <= limit)
                    bytes.append(spill, int(got));
            }
            if (got < 0)
                return E::LETTURA_NONLEGGIBILE;
            if (got == 0)
                break;
            if (at + got > limit) {
                postTooLarge(document);
                return E::LETTURA_TROPPOGRANDE;
            }
        }
    }
    if (file.error() != QFileDevice::NoError)
        return E::LETTURA_NONLEGGIBILE;
    file.close();

    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    const bool utf16 = size >= 2 && ((u[0] == 0xFE && u[1] == 0xFF) || (u[0] == 0xFF && u[1] == 0xFE));
    lines = utf16 ? countLines(
                        [u, big = u[0] == 0xFE](qint64 i) {
                            const uint a = u[2 + 2 * i];
                            const uint b = u[3 + 2 * i];
                            return big ? (a << 8) | b : (b << 8) | a;
                        },
                        (size - 2) / 2)
                  : countLines([u](qint64 i) { return uint(u[i]); }, size);
    if (lines > g_limiteRighe) {
        postTooLarge(document);
        return E::LETTURA_TROPPOGRANDE;
    }
    return E::LETTURA_OK;
}

// The form of the bytes: a byte-order mark decides UTF-8 (its characters
// after the mark) or UTF-16, else the flag UTF-8 or 8-bit.
Forma formaDi(const QByteArray &bytes, bool utf8, int &start)
{
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    start = 0;
    if (size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        start = 3;
        return Forma::Utf8;
    }
    if (size >= 2 && ((u[0] == 0xFE && u[1] == 0xFF) || (u[0] == 0xFF && u[1] == 0xFE)))
        return Forma::Utf16;
    return utf8 ? Forma::Utf8 : Forma::Latin1;
}

// A UTF-16 text with its mark, decoded whole; a last half character (a cut
// text) becomes a lone surrogate that checkText reports.
QString decodeUtf16(const QByteArray &bytes)
{
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const bool bigEndian = u[0] == 0xFE;
    const int body = bytes.size() - 2;
    QString text(body / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i + 1 < body; i += 2) {
        const ushort first = u[2 + i];
        const ushort second = u[2 + i + 1];
        out[i / 2] = QChar(bigEndian ? ushort((first << 8) | second) : ushort((second << 8) | first));
    }
    if (body % 2 != 0)
        text.append(QChar(0xDC00));
    return text;
}

// Checks the characters of the bytes in one walk (for UTF-16 the decoded
// text, which it then keeps): the lines that cannot be read go into bad.
void checkBytes(const QByteArray &bytes, Forma form, int start, BadLines &bad, QString *utf16Text)
{
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    switch (form) {
    case Forma::Utf8: {
        BadLines boms;
        checkUtf8(u, bytes.size(), start, bad, &boms);
        if (bad.isEmpty())
            bad = boms;
        break;
    }
    case Forma::Latin1:
        checkLatin1(u, bytes.size(), bad);
        break;
    case Forma::Utf16:
        *utf16Text = decodeUtf16(bytes);
        checkText(*utf16Text, bad);
        break;
    }
}

// The messages of a file that is not there or cannot be read.
void postNonLetto(TipoFileImporta::ErroreLettura error, const QString &path)
{
    if (error == TipoFileImporta::LETTURA_NONTROVATO)
        postMessage(SystemMsg(SystemMsg::ERR_FILENONTROVATO), path, nullptr);
    else if (error == TipoFileImporta::LETTURA_NONLEGGIBILE)
        postMessage(TipoFileImporta::TestoFileNonLeggibile(), path, nullptr);
}

} // namespace

bool TipoFileImporta::LeggiTesto(const QString &path, bool utf8, QString &text, ZelCartella *document,
                                 ErroreLettura *error)
{
    text.clear();
    auto fail = [&](ErroreLettura kind) {
        if (error)
            *error = kind;
        text.clear();
        return false;
    };
    if (error)
        *error = LETTURA_OK;
    QByteArray bytes;
    qint64 lines = 0;
    const ErroreLettura read = leggiByte(path, document, bytes, lines);
    if (read != LETTURA_OK)
        return fail(read);
    int start = 0;
    const Forma form = formaDi(bytes, utf8, start);
    BadLines bad;
    checkBytes(bytes, form, start, bad, &text);
    if (!bad.isEmpty()) {
        bad.post(document);
        return fail(LETTURA_TESTONONVALIDO);
    }
    if (form == Forma::Utf8) {
        // Checked: decoded once, straight into the text.
        text.resize(bytes.size() - start);
        text.resize(decodeUtf8(reinterpret_cast<const unsigned char *>(bytes.constData()) + start,
                               bytes.size() - start, reinterpret_cast<ushort *>(text.data())));
    } else if (form == Forma::Latin1) {
        // With its length: the QByteArray overload stops at a zero byte.
        text = QString::fromLatin1(bytes.constData(), bytes.size());
    }
    return true;
}

bool TipoFileImporta::LeggiTestoClipboard(QString &text, ZelCartella *document)
{
    text.clear();
    // A batch run has no clipboard: it runs on a plain core application.
    if (GuiApplication())
        text = QGuiApplication::clipboard()->text();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The clipboard's text is checked as a file's: a zero character would
    // end what later steps see of it.
    BadLines bad;
    checkText(text, bad);
    if (!bad.isEmpty()) {
        bad.post(document);
        text.clear();
        return false;
    }
    const QChar *c = text.constData();
    if (2 * qint64(text.size()) > g_limiteByte
        || countLines([c](qint64 i) { return uint(c[i].unicode()); }, text.size()) > g_limiteRighe) {
        postTooLarge(document);
        text.clear();
        return false;
    }
    return true;
}

bool TipoFileImporta::FileReadInListaCC(const DefStrutDatiExport &param, ListaContCampo &list)
{
    list.clear();
    QString text;
    if (param.fromClipboard) {
        if (!LeggiTestoClipboard(text, nullptr))
            return false;
    } else {
        if (param.fileName.isEmpty())
            return false;
        ErroreLettura error = LETTURA_OK;
        if (!LeggiTesto(param.fileName, param.utf8, text, nullptr, &error)) {
            postNonLetto(error, param.fileName);
            return false;
        }
    }
    list.ConvFromString(text, param.separator, true);
    return true;
}

QChar TipoFileImporta::IndovinaSeparatore(const QString &text)
{
    SeparatorGuess guess;
    int lines = 0;
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n && lines < 10; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        guess.look(text.mid(start, i - start));
        ++lines;
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return guess.answer();
}

QChar TipoFileImporta::IndovinaSeparatore(const QStringList &lines)
{
    SeparatorGuess guess;
    for (const QString &line : lines)
        guess.look(line);
    return guess.answer();
}

void TipoFileImporta::ListaCC_CreaNdcField(ZDTabDati *table, ListaContCampo &list, ContCampo &fieldMap)
{
    fieldMap = ContCampo();
    if (list.isEmpty())
        return;
    const ContCampo header = list.takeFirst();
    const int last = header.QueryMaxNcdUsed();
    QSet<QString> reported;
    for (int i = 1; i <= last; ++i) {
        if (!table) {
            fieldMap.CampoDatiSetli(i, i);
            continue;
        }
        const QString name = header.CampoDatiGet(i).trimmed();
        qint32 ncd = 0;
        if (!name.isEmpty() && table->GetColonnaList().NomeCampoXMLGetNcd(name, ncd, true) && ncd > 0) {
            fieldMap.CampoDatiSetli(i, ncd);
        } else if (name != QLatin1String("$$$") && !reported.contains(name)) {
            reported.insert(name);
            postMessage(AppMsg(AppMsg::ERR_CAMPONONTROVATO), name, table->GetZelCartella());
        }
    }
}

void TipoFileImporta::ListaCC_ConvertiInRigaList(ZDTabDati *table, const ListaContCampo &list,
                                                 const ContCampo &fieldMap, RigaList &rows)
{
    // The map from text field to column is read once, in the order of the
    // columns' numbers: each row is then written in one piece, its cells
    // taken as views of the record's texts. When two text fields go to the
    // same column, the later non-empty one wins, as cell by cell (the
    // record reads repeated numbers in order).
    struct Target
    {
        qint32 ncd;
        int field;
    };
    QVector<Target> targets;
    const int last = fieldMap.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const qint32 ncd = fieldMap.CampoDatiGeti(i);
        if (ContCampo::IsNcdValid(ncd))
            targets.append(Target{ncd, i});
    }
    std::stable_sort(targets.begin(), targets.end(), [](const Target &a, const Target &b) { return a.ncd < b.ncd; });
    rows.reserve(rows.count() + list.size());
    QString block;
    for (const ContCampo &record : list) {
        block.resize(0);
        for (int t = 0; t < targets.size(); ++t) {
            const auto text = record.FindText(targets.at(t).field);
            const QStringView value = text ? text->trimmed() : QStringView();
            if (value.isEmpty())
                continue;
            const quint32 len = quint32(value.size());
            block += QChar(ushort(targets.at(t).ncd));
            block += QChar(ushort(len & 0xFFFF));
            block += QChar(ushort(len >> 16));
            block.append(value.data(), int(len));
        }
        TipoRiga row;
        if (!block.isEmpty())
            row.Valori().SetFromUtf16(QString(block.constData(), block.size()));
        if (table)
            table->GetRigaList()->SetNrUnico(row);
        rows.AddRiga(row, !table);
    }
}

bool TipoFileImporta::RigaList_VerificaDati(ZDTabDati *table, int valueForm, RigaList &rows, bool, qint64 firstLine)
{
    if (!table)
        return true;
    bool accepted = true;
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        accepted = Riga_VerificaDati(table, valueForm, row, firstLine + i) && accepted;
        rows.RigaSet(i, row);
    }
    return accepted;
}

namespace {

// What the check of a row needs of its table, looked up once per row.
struct Verifica
{
    ZDTabDati *table;
    const ColonnaList &columns;
    ZelCartella *document;
    const LangModule *lang;
    int valueForm;
};

// Whether a date cell reads as written. The conversions keep only the
// digits of a stored or XML date, and the typed form skips what precedes
// the first number: a sign or any other text around the date would vanish
// unseen ("-2026-01-01" stored as 2026-01-01). The stored and XML forms are
// four, two and two digits, with or without one same separator, and an
// optional time after "T" or a space; a typed date begins with its first
// number or the name of its month.
bool dataLeggibile(const QString &value, int valueForm)
{
    if (value.isEmpty() || !value.at(0).isLetterOrNumber())
        return false;
    if (valueForm != 0 && valueForm != 1)
        return true;
    const auto digit = [&value](int i) {
        return i < value.size() && value.at(i) >= QLatin1Char('0') && value.at(i) <= QLatin1Char('9');
    };
    int i = 0;
    QChar separator;
    for (const int group : {4, 2, 2}) {
        if (group != 4 && i < value.size() && !digit(i)) {
            const QChar c = value.at(i);
            if (i == 4 && (c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.')))
                separator = c;
            else if (separator.isNull() || c != separator)
                return false;
            ++i;
        } else if (group != 4 && !separator.isNull()) {
            return false;
        }
        for (int n = 0; n < group; ++n, ++i)
            if (!digit(i))
                return false;
    }
    return i == value.size() || value.at(i) == QLatin1Char('T') || value.at(i) == QLatin1Char(' ');
}

// The check of one cell of column ncd (its column looked up by the
// caller, present and not protected by the program) on line `line`. False
// when the value refuses the import. keep says whether the cell stays,
// with the text converted.
bool verificaCella(const Verifica &v, const TipoColonna *column, qint32 ncd, QStringView text, qint64 line,
                   QString &converted, bool &keep)
{
    keep = false;
    QString value = text.trimmed().toString();
    if (value.isEmpty())
        return true;
    const TipoDefCampo &def = column->defCampo;
    const int valueForm = v.valueForm;
    const bool numeric = def.tipoValore == TVC_Numero || def.tipoValore == TVC_Importo;
    // A message is formatted only when it is posted.
    auto report = [&](ImportMsg::TextId id, const QString &a3 = QString(), const QString &a4 = QString()) {
        ImportMsg message(id);
        message.addArg(line).addArg(columnName(*column));
        if (id == ImportMsg::TOOLONG)
            message.addArg(def.LimiteLunghezza());
        else
            message.addArg(a3);
        if (id == ImportMsg::ROUNDED || id == ImportMsg::WOULDCHANGE)
            message.addArg(a4);
        postMessage(message, QString(), v.document);
    };
    // A date that does not read as written is refused, as an amount is.
    if (def.tipoValore == TVC_Data && !dataLeggibile(value, valueForm)) {
        report(ImportMsg::NOTADATE, value);
        return false;
    }
    QString plain;
    if (numeric) {
        // The stored and XML forms have the point as decimal separator;
        // the typed form the locale's, with its "m" shorthands.
        const bool typed = valueForm != 0 && valueForm != 1;
        const QChar decimal = typed ? CStringW::GetLocaleDecimalSeparator() : QLatin1Char('.');
        const QChar group = CStringW::GetLocaleGroupSeparator();
        const QString digits = typed ? CStringNumero::ChineseNumberToOccidental(value, decimal) : value;
        // An amount that cannot be read would be stored empty: the import
        // is refused, as for an amount it would change.
        if (!plainNumber(digits, decimal, group, typed, plain)) {
            report(ImportMsg::NOTANUMBER, value);
            return false;
        }
    }
    const QString &source = numeric ? plain : value;
    if (valueForm == 0)
        converted = def.ConvertiFromInternal(source);
    else if (valueForm == 1)
        converted = def.ConvertiFromXML(source);
    else
        converted = def.ConvertiFromInputDati(source, v.lang);
    // A text the conversion could not read is tested as it came, so that
    // the column's test reports it instead of it vanishing unseen.
    if (converted.isEmpty())
        converted = value;
    // A date of the right shape that no calendar has (2026-02-30, all
    // zeros) would be stored as no date at all, the row kept without it:
    // it is refused as a date that cannot be read.
    if (def.tipoValore == TVC_Data) {
        QString date = converted;
        if (!CDate::TestaData(date) || date.isEmpty()) {
            report(ImportMsg::NOTADATE, value);
            return false;
        }
    }
    // What the column's test is given, for the comparison of amounts.
    QString beforeTest;
    if (numeric)
        beforeTest = converted;
    if (def.tipoValore == TVC_Testo && def.LimiteLunghezza() >= 0 && converted.size() > def.LimiteLunghezza())
        report(ImportMsg::TOOLONG);
    const bool tested = v.table->TestaValore(-1, ncd, converted);
    if (numeric) {
        // An import never changes what an amount means: the column's
        // clean-up and check may round it to the column's decimals (a
        // change that is reported), but a dropped sign, an amount out of
        // range that is emptied or any other new magnitude refuses the
        // whole import. Both sides are compared as decimals.
        const CDecimal read(beforeTest);
        const CDecimal stored(tested ? converted : QString());
        if (read.IsFinite() && !(read == stored)) {
            const CDecimal rounded = read.Arrotonda(def.arrotonda);
            if (tested && rounded.IsFinite() && rounded == stored) {
                report(ImportMsg::ROUNDED, value, converted.isEmpty() ? QStringLiteral("0") : converted);
            } else {
                const QString became = !tested || converted.isEmpty() ? QStringLiteral("0") : converted;
                report(ImportMsg::WOULDCHANGE, value, became);
                return false;
            }
        }
    }
    if (!tested) {
        report(ImportMsg::LEFTOUT, value);
        return true;
    }
    keep = !converted.isEmpty();
    return true;
}

// The values the row gives for columns the program computes (protected by
// the program): none of them vanishes unseen. The application type puts
// each where it keeps that figure (into another cell of the row, checked
// afterwards as the row's own), refuses it (false: nothing is imported) or
// leaves it out, and the import names each one it does not store.
bool valoriCalcolati(const Verifica &v, TipoRiga &row, qint64 line)
{
    struct Valore
    {
        qint32 ncd;
        QString text;
        const TipoColonna *column;
    };
    QVarLengthArray<Valore, 4> values;
    for (const ContCampo::FieldRef field : row.Valori().Fields()) {
        const TipoColonna *column = v.columns.NcdFindColonna(field.ncd);
        const QStringView text = field.text.trimmed();
        if (column && column->protezioneSistema && !text.isEmpty())
            values.append(Valore{field.ncd, text.toString(), column});
    }
    ZelAction *action = v.document ? v.document->GetZelAction() : nullptr;
    bool accepted = true;
    for (const Valore &value : qAsConst(values)) {
        QString reason;
        const ZelAction::ValoreCalcolato what =
            action ? action->ImportaValoreCalcolato(qint32(v.table->GetTipoDataUnit()), value.ncd, value.text, row,
                                                    reason)
                   : ZelAction::ValoreTralasciato;
        if (what == ZelAction::ValoreSpostato)
            continue;
        const bool refused = what == ZelAction::ValoreRifiutato;
        ImportMsg message(refused ? ImportMsg::REFUSED : ImportMsg::COMPUTED);
        message.addArg(line).addArg(columnName(*value.column)).addArg(value.text);
        if (refused) {
            message.addArg(reason);
            accepted = false;
        }
        postMessage(message, QString(), v.document);
    }
    return accepted;
}

// A cell that stays, in ascending field number as the row holds them.
struct CellaTenuta
{
    qint32 ncd;
    QString text;
};

// The row's cells in their compact form, in one block of their exact size.
ContCampo bloccoDi(const CellaTenuta *cells, int count)
{
    int units = 0;
    for (int i = 0; i < count; ++i)
        units += 3 + cells[i].text.size();
    ContCampo values;
    if (units == 0)
        return values;
    QString block(units, Qt::Uninitialized);
    ushort *o = reinterpret_cast<ushort *>(block.data());
    for (int i = 0; i < count; ++i) {
        const quint32 len = quint32(cells[i].text.size());
        *o++ = ushort(cells[i].ncd);
        *o++ = ushort(len & 0xFFFF);
        *o++ = ushort(len >> 16);
        std::copy(cells[i].text.utf16(), cells[i].text.utf16() + len, o);
        o += len;
    }
    values.SetFromUtf16(block);
    return values;
}

} // namespace

bool TipoFileImporta::Riga_VerificaDati(ZDTabDati *table, int valueForm, TipoRiga &row, qint64 line)
{
    if (!table)
        return true;
    ZelCartella *document = table->GetZelCartella();
    const Verifica v{table, table->GetColonnaList(), document, document ? document->LangCurrent() : nullptr,
                     valueForm};
    bool accepted = valoriCalcolati(v, row, line);
    // Most rows come through unchanged: those keep their record as it is;
    // a row that lost or changed a cell is written anew in one block.
    QVarLengthArray<CellaTenuta, 16> kept;
    int cells = 0;
    bool changed = false;
    for (const ContCampo::FieldRef field : row.Valori().Fields()) {
        ++cells;
        // The column is looked at where it stands, not copied per cell.
        const TipoColonna *column = v.columns.NcdFindColonna(field.ncd);
        if (!column || column->protezioneSistema)
            continue;
        QString converted;
        bool keep = false;
        if (!verificaCella(v, column, field.ncd, field.text, line, converted, keep))
            accepted = false;
        if (keep) {
            if (QStringView(converted) != field.text)
                changed = true;
            kept.append(CellaTenuta{field.ncd, std::move(converted)});
        }
    }
    if (!changed && kept.size() == cells)
        return accepted;
    row.Valori() = bloccoDi(kept.constData(), kept.size());
    return accepted;
}

// ---------------------------------------------------------------------------
// TestoImporta

namespace {

// The next record of a text from pos, as ListaContCampo::ConvFromString
// splits them: CR, LF, CR LF and LF CR end a record, except inside double
// quotes (\" being a literal quote); text after the last break is a last
// record. The bytes of UTF-8 and 8-bit texts are split as they are: the
// characters that matter are ASCII and no byte of another character is.
// Of a text read in pieces, d holds the part read so far (atEnd false): a
// record that reaches its end, or whose break is its last unit (the next
// one may pair with it), needs more of the text (Found::More; pos is kept).
enum class Found { None, Record, More };

template <typename Unit>
Found nextRecord(const Unit *d, int n, int &pos, int &from, int &to, bool atEnd = true)
{
    if (pos >= n)
        return atEnd ? Found::None : Found::More;
    from = pos;
    bool inQuotes = false;
    for (int i = pos; i < n; ++i) {
        if constexpr (sizeof(Unit) == 1) {
            // Bytes that are no backslash, quote, CR or LF change nothing.
            while (i + 8 <= n) {
                const quint64 x = eightBytes(d + i);
                if (hasByte(x, '\\') || hasByte(x, '"') || hasByte(x, '\r') || hasByte(x, '\n'))
                    break;
                i += 8;
            }
            if (i >= n)
                break;
        }
        const uint c = d[i];
        if (c == '\\' && i + 1 < n && uint(d[i + 1]) == '"') {
            ++i;
            continue;
        }
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes || (c != '\r' && c != '\n'))
            continue;
        if (i + 1 >= n && !atEnd)
            return Found::More;
        to = i;
        if (i + 1 < n && (uint(d[i + 1]) == '\r' || uint(d[i + 1]) == '\n') && uint(d[i + 1]) != c)
            ++i;
        pos = i + 1;
        return Found::Record;
    }
    if (!atEnd)
        return Found::More;
    to = n;
    pos = n;
    return Found::Record;
}

// The pieces a UTF-8 or 8-bit file is read in; a smaller file is read
// whole, in a buffer of its size (a read asks for at least the smaller
// piece, should the file have grown since it was opened).
constexpr int kPezzo = 1 << 20;
constexpr int kPezzoMinimo = 64 << 10;

inline bool isBreak(unsigned char c)
{
    return c == '\r' || c == '\n';
}

// Where a piece of n bytes read so far can end for the check of its lines:
// right after a line break followed by a byte that is none (so that no
// CR LF pair and no character is cut); 0 when there is no such place.
int fineRighe(const unsigned char *u, int n)
{
    for (int c = n - 1; c > 0; --c)
        if (isBreak(u[c - 1]) && !isBreak(u[c]))
            return c;
    return 0;
}

// The memory an import takes, per byte of its text: its characters as
// 16-bit units, the blocks and records of the rows, and the saving of the
// document after it. Measured at 7 to 8 for an address book of short texts
// (bench/peers.sh: 59 MB above start-up for a text of 8.3 MB).
constexpr qint64 kMemoriaPerByte = 8;

// The memory this program can still take: what the system has free (swap
// included), within the limits set on the process. -1 when unknown.
qint64 memoriaDisponibile()
{
    qint64 free = -1;
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        qint64 available = -1;
        qint64 swap = 0;
        for (const QByteArray &line : info.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() < 2)
                continue;
            if (parts.at(0) == "MemAvailable:")
                available = parts.at(1).toLongLong() * 1024;
            else if (parts.at(0) == "SwapFree:")
                swap = parts.at(1).toLongLong() * 1024;
        }
        if (available >= 0)
            free = available + swap;
    }
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // The address space already taken, from the process's own figures.
        qint64 used = 0;
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (statm.open(QIODevice::ReadOnly))
            used = statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
        const qint64 room = qMax<qint64>(0, qint64(limit.rlim_cur) - used);
        free = free < 0 ? room : qMin(free, room);
    }
    return free;
}


} // namespace

class TestoImporta::Dati
{
public:
    struct Span
    {
        int start;
        int len;
    };

    Forma form = Forma::Utf8;
    QByteArray bytes; // UTF-8 and 8-bit texts, checked (of a file read in pieces, the piece)
    QString text;     // UTF-16 and clipboard texts, decoded and checked
    int pos = 0;
    int end = 0;
    qint64 lines = 0;
    // A UTF-8 or 8-bit file is read in pieces: checked whole first, then
    // read again piece by piece as its records are made into rows.
    QFile file;
    bool inPieces = false;
    bool atEnd = true;   // nothing of the file is left to read
    bool failed = false; // the file could not be read again as it was checked
    struct stat checked = {}; // the file as it was checked
    ushort separator = '\t';
    QVector<ushort> units; // the record decoded
    QVector<ushort> out;   // its fields, unquoted, one after the other
    QVector<Span> spans;   // by field number: where it is in out
    QVector<int> touched;  // the field numbers set in spans

    // Reads the next piece of the file after what is left of the last one
    // (at least as much again as is left, so that a long record takes a
    // few reads); false at its end or on a failure.
    bool more()
    {
        if (atEnd)
            return false;
        const int left = end - pos;
        if (pos > 0 && left > 0)
            std::memmove(bytes.data(), bytes.constData() + pos, size_t(left));
        pos = 0;
        end = left;
        const qint64 want = pezzo(left);
        if (qint64(end) + want > qint64(INT_MAX) - 16)
            throw std::bad_alloc(); // one record of more than 1 GiB
        if (bytes.size() < end + int(want))
            bytes.resize(end + int(want));
        const qint64 got = file.read(bytes.data() + end, want);
        if (got <= 0) {
            atEnd = true;
            if (got < 0)
                failed = true;
            return false;
        }
        end += int(got);
        return true;
    }

    // The bytes to read next after the `have` already in the buffer: a
    // piece, or what is left of the file and one byte more (to see its
    // end) when that is less, never less than `have` (a line longer than a
    // piece doubles the buffer, as before).
    qint64 pezzo(qint64 have)
    {
        const qint64 left = qint64(checked.st_size) - file.pos();
        return qMax<qint64>(have, qMin<qint64>(kPezzo, qMax<qint64>(left + 1, kPezzoMinimo)));
    }

    // The file was read again as it was checked: the same size and times.
    bool unchanged()
    {
        struct stat now;
        return ::fstat(file.handle(), &now) == 0 && now.st_size == checked.st_size
            && now.st_mtim.tv_sec == checked.st_mtim.tv_sec && now.st_mtim.tv_nsec == checked.st_mtim.tv_nsec
            && now.st_ctim.tv_sec == checked.st_ctim.tv_sec && now.st_ctim.tv_nsec == checked.st_ctim.tv_nsec;
    }

    // Whether a record is still as checked (the file cannot have changed
    // unseen between the check and now): decoding relies on it.
    bool stillChecked(const unsigned char *u, int n)
    {
        if (!inPieces)
            return true;
        BadLines bad;
        if (form == Forma::Utf8)
            checkUtf8(u, n, 0, bad);
        else
            checkLatin1(u, n, bad);
        return bad.isEmpty();
    }

    // The next record's characters; false when none is left.
    bool next(QStringView &record)
    {
        int from = 0;
        int to = 0;
        if (form == Forma::Utf16) {
            if (nextRecord(text.utf16(), end, pos, from, to) != Found::Record)
                return false;
            record = QStringView(text.constData() + from, to - from);
            return true;
        }
        for (;;) {
            const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
            const Found found = nextRecord(u, end, pos, from, to, atEnd);
            if (found == Found::Record)
                break;
            if (found == Found::None || !more()) {
                if (found == Found::None || failed)
                    return false;
                // The end of the file: what is left is its last record.
            }
        }
        const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
        if (!stillChecked(u + from, to - from)) {
            failed = true;
            pos = end;
            return false;
        }
        // At most one unit per byte: a character of four bytes is two.
        const int n = to - from;
        if (units.size() < n + 1)
            units.resize(n + 1);
        int count = n;
        if (form == Forma::Utf8)
            count = decodeUtf8(u + from, n, units.data());
        else
            std::copy(u + from, u + to, units.data());
        record = QStringView(reinterpret_cast<const QChar *>(units.constData()), count);
        return true;
    }

    // Splits a record into fields 1, 2, ... as ContCampo::ConvFromString
    // with quotes does; the fields up to lastField can then be found in
    // spans.
    void split(QStringView record, int lastField)
    {
        for (int f : qAsConst(touched))
            spans[f] = Span{0, 0};
        touched.resize(0);
        if (spans.size() < lastField + 1)
            spans.resize(lastField + 1);
        const int n = int(record.size());
        if (out.size() < n + 1)
            out.resize(n + 1);
        const ushort *d = reinterpret_cast<const ushort *>(record.utf16());
        ushort *o = out.data();
        int written = 0;
        int textStart = 0;
        int current = 1;
        auto close = [&]() {
            const int len = written - textStart;
            if (len > 0 && ContCampo::IsNcdValid(current)) {
                if (current <= lastField) {
                    spans[current] = Span{textStart, len};
                    touched.append(current);
                }
                textStart = written;
            } else {
                written = textStart; // an empty field (or one past the last number) leaves nothing
            }
        };
        if (n == 0)
            return;
        const ushort sep = separator;
        bool inQuotes = false;
        for (int i = 0; i < n; ++i) {
            const ushort c = d[i];
            if (c == '\\' && i + 1 < n && d[i + 1] == '"') {
                o[written++] = '"';
                ++i;
                continue;
            }
            if (c == '"') {
                if (inQuotes && i + 1 < n && d[i + 1] == '"') {
                    o[written++] = '"';
                    ++i;
                    continue;
                }
                inQuotes = !inQuotes;
                continue;
            }
            if (c == sep && !inQuotes) {
                close();
                if (current <= ContCampo::NCD_MAX)
                    ++current;
                continue;
            }
            o[written++] = c;
        }
        close();
    }

    // Opens a regular UTF-8 or 8-bit file to be read in pieces and checks
    // it whole, one piece at a time, with the messages of LeggiTesto: 1 when
    // its records can be read, 0 when it was refused (the messages are
    // posted), -1 when it is to be read whole instead (no such file, a
    // folder, a pipe or a device, a UTF-16 text).
    int apriAPezzi(const DefStrutDatiExport &param)
    {
        // Only a regular file, judged once it is open: a pipe gives what
        // could not be read a second time, and its open never waits here.
        if (RegularFile::Apri(param.fileName, -1, file, &checked) != RegularFile::Aperto)
            return -1;
        unsigned char head[3] = {0, 0, 0};
        const qint64 headSize = file.read(reinterpret_cast<char *>(head), 3);
        if (headSize >= 2 && ((head[0] == 0xFE && head[1] == 0xFF) || (head[0] == 0xFF && head[1] == 0xFE))) {
            file.close();
            return -1;
        }
        // Only the rows stay in memory: a text is refused by its size only
        // when there is not memory enough for them.
        const qint64 room = memoriaDisponibile();
        if (room >= 0 && qint64(checked.st_size) > room / kMemoriaPerByte) {
            postMessage(TipoFileImporta::TestoMemoriaInsufficiente(), QString(), nullptr);
            return 0;
        }
        int start = 0;
        form = param.utf8 ? Forma::Utf8 : Forma::Latin1;
        if (headSize == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
            form = Forma::Utf8;
            start = 3;
        }
        if (headSize < 0 || !file.seek(0)) {
            postNonLetto(TipoFileImporta::LETTURA_NONLEGGIBILE, param.fileName);
            return 0;
        }
        BadLines bad;
        BadLines boms;
        LineCounter counters[2];
        QByteArray piece;
        int have = 0;
        bool first = true;
        for (bool last = false; !last;) {
            const qint64 want = pezzo(have);
            if (qint64(have) + want > qint64(INT_MAX) - 16)
                throw std::bad_alloc(); // one line of more than 1 GiB
            if (piece.size() < have + int(want))
                piece.resize(have + int(want));
            const qint64 got = file.read(piece.data() + have, want);
            if (got < 0) {
                postNonLetto(TipoFileImporta::LETTURA_NONLEGGIBILE, param.fileName);
                return 0;
            }
            last = got == 0;
            have += int(got);
            const auto *u = reinterpret_cast<const unsigned char *>(piece.constData());
            const int cut = last ? have : fineRighe(u, have);
            if (cut == 0)
                continue; // a line longer than what was read
            if (form == Forma::Utf8)
                checkUtf8(u, cut, first ? start : 0, bad, &boms, counters);
            else
                checkLatin1(u, cut, bad, counters);
            first = false;
            if (have > cut)
                std::memmove(piece.data(), piece.constData() + cut, size_t(have - cut));
            have -= cut;
        }
        if (form == Forma::Utf8 && bad.isEmpty())
            bad = boms;
        if (!bad.isEmpty()) {
            bad.post(nullptr);
            return 0;
        }
        lines = counters[0].line();
        if (!file.seek(start)) {
            postNonLetto(TipoFileImporta::LETTURA_NONLEGGIBILE, param.fileName);
            return 0;
        }
        bytes = std::move(piece);
        pos = end = 0;
        atEnd = false;
        inPieces = true;
        return 1;
    }

    QStringView field(int f) const
    {
        const Span s = spans.at(f);
        return QStringView(reinterpret_cast<const QChar *>(out.constData()) + s.start, s.len);
    }
};

TestoImporta::TestoImporta()
    : d(new Dati)
{
}

TestoImporta::~TestoImporta()
{
    delete d;
}

bool TestoImporta::Apri(const DefStrutDatiExport &param)
{
    delete d;
    d = new Dati;
    d->separator = param.separator.unicode();
    if (param.fromClipboard) {
        if (!TipoFileImporta::LeggiTestoClipboard(d->text, nullptr))
            return false;
        d->form = Forma::Utf16;
        d->end = d->text.size();
        d->lines = countLines([c = d->text.constData()](qint64 i) { return uint(c[i].unicode()); }, d->end);
        return true;
    }
    if (param.fileName.isEmpty())
        return false;
    // A UTF-8 or 8-bit file is never held whole: no limit of lines or
    // bytes, only the memory its rows need.
    const int inPieces = d->apriAPezzi(param);
    if (inPieces >= 0)
        return inPieces == 1;
    delete d;
    d = new Dati;
    d->separator = param.separator.unicode();
    const TipoFileImporta::ErroreLettura read = leggiByte(param.fileName, nullptr, d->bytes, d->lines);
    if (read != TipoFileImporta::LETTURA_OK) {
        d->bytes = QByteArray();
        postNonLetto(read, param.fileName);
        return false;
    }
    int start = 0;
    d->form = formaDi(d->bytes, param.utf8, start);
    BadLines bad;
    checkBytes(d->bytes, d->form, start, bad, &d->text);
    if (!bad.isEmpty()) {
        bad.post(nullptr);
        d->bytes = QByteArray();
        d->text = QString();
        return false;
    }
    if (d->form == Forma::Utf16) {
        d->bytes = QByteArray();
        d->end = d->text.size();
    } else {
        d->pos = start;
        d->end = d->bytes.size();
    }
    return true;
}

bool TestoImporta::IsEmpty() const
{
    while (d->pos >= d->end)
        if (!d->more())
            return true;
    return false;
}

ContCampo TestoImporta::TakeFirst()
{
    ContCampo record;
    QStringView text;
    if (d->next(text))
        record.ConvFromString(text, QChar(d->separator), true);
    return record;
}

bool TestoImporta::CreaRighe(ZDTabDati *table, const ContCampo &fieldMap, int valueForm, qint64 firstLine,
                             RigaList &rows)
{
    // The map from text field to column, in the order of the columns'
    // numbers, as ListaCC_ConvertiInRigaList reads it: when two text
    // fields go to the same column, the later non-empty one wins.
    ZelCartella *document = table->GetZelCartella();
    const Verifica v{table, table->GetColonnaList(), document, document ? document->LangCurrent() : nullptr,
                     valueForm};
    // A text may name a rounded amount on each of its lines: in a batch run
    // only the messages the list keeps are formed.
    MsgMgr::Serie messages(ToolMgr::msgMgr);
    // Each target's column is looked up once, not once per cell: the rows
    // made here change no column.
    struct Target
    {
        qint32 ncd;
        int field;
        const TipoColonna *column;
    };
    QVector<Target> targets;
    int lastField = 0;
    const int last = fieldMap.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const qint32 ncd = fieldMap.CampoDatiGeti(i);
        if (ContCampo::IsNcdValid(ncd)) {
            targets.append(Target{ncd, i, v.columns.NcdFindColonna(ncd)});
            lastField = i;
        }
    }
    std::stable_sort(targets.begin(), targets.end(), [](const Target &a, const Target &b) { return a.ncd < b.ncd; });

    RigaList *tableRows = table->GetRigaList();
    // Room also for the table's own rows: the rows are taken into the table
    // by moving its few rows into this vector, never by copying all of them
    // into a new one (two vectors of every row at the peak).
    rows.reserve(rows.count() + d->lines + tableRows->count());
    struct Cella
    {
        qint32 ncd;
        QStringView text;
        const TipoColonna *column;
    };
    QVarLengthArray<Cella, 16> cells;
    QVarLengthArray<CellaTenuta, 16> kept;
    bool accepted = true;
    qint64 line = firstLine;
    QStringView record;
    while (d->next(record)) {
        d->split(record, lastField);
        // The row's cells: trimmed, non-empty, one per column.
        cells.clear();
        for (const Target &t : qAsConst(targets)) {
            const QStringView value = d->field(t.field).trimmed();
            if (value.isEmpty())
                continue;
            if (!cells.isEmpty() && cells.last().ncd == t.ncd)
                cells.last().text = value;
            else
                cells.append(Cella{t.ncd, value, t.column});
        }
        // A value for a column the program computes (rare: a text written
        // by hand or by another program) takes the row's full check, which
        // may place it in another cell.
        bool computed = false;
        for (const Cella &cell : qAsConst(cells))
            computed = computed || (cell.column && cell.column->protezioneSistema);
        if (computed) {
            TipoRiga row;
            for (const Cella &cell : qAsConst(cells))
                row.CampoDatiSet(cell.ncd, cell.text.toString());
            if (!TipoFileImporta::Riga_VerificaDati(table, valueForm, row, line))
                accepted = false;
            tableRows->SetNrUnico(row);
            rows.AddRiga(std::move(row), false);
            ++line;
            continue;
        }
        // Checked as they come; the row is written once, in its final block.
        kept.clear();
        for (const Cella &cell : qAsConst(cells)) {
            const TipoColonna *column = cell.column;
            if (!column || column->protezioneSistema)
                continue;
            QString converted;
            bool keep = false;
            if (!verificaCella(v, column, cell.ncd, cell.text, line, converted, keep))
                accepted = false;
            if (keep)
                kept.append(CellaTenuta{cell.ncd, std::move(converted)});
        }
        TipoRiga row;
        row.Valori() = bloccoDi(kept.constData(), kept.size());
        tableRows->SetNrUnico(row);
        rows.AddRiga(std::move(row), false);
        ++line;
    }
    if (d->inPieces && (d->failed || !d->unchanged())) {
        // Changed or cut by another program while it was imported: what was
        // read is no longer the text that was checked.
        postMessage(TipoFileImporta::TestoFileNonLeggibile(), QString(), document);
        accepted = false;
    }
    d->file.close();
    d->bytes = QByteArray();
    d->text = QString();
    d->pos = d->end = 0;
    return accepted;
}

// ---------------------------------------------------------------------------
// ImportaFileCSV

bool ImportaFileCSV::ReadDataFromSource(QStringList &lines)
{
    lines.clear();
    if (m_param.fromClipboard) {
        const QString text = GuiApplication()
            ? QGuiApplication::clipboard()->text()
            : QString();
        lines = text.split(QStringLiteral("<END>"));
        return true;
    }
    if (m_param.fileName.isEmpty())
        return false;
    if (!TipoFile::Exists(m_param.fileName)) {
        postMessage(SystemMsg(SystemMsg::ERR_FILENONTROVATO), m_param.fileName, nullptr);
        return false;
    }
    QFile file(m_param.fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setCodec(m_param.codecName.toLatin1().constData());
    while (!in.atEnd())
        lines.append(in.readLine());
    return true;
}

bool ImportaFileCSV::ReadData_FileTypeCSV()
{
    if (!ReadDataFromSource(m_lines))
        return false;
    if (!m_param.guessSeparator)
        return true;
    m_param.typeValue = 4;
    m_param.separator = IndovinaSeparatore(m_lines);
    return !m_param.separator.isNull();
}

bool ImportaFileCSV::ReadData_FileTypeFixed()
{
    return ReadDataFromSource(m_lines);
}
