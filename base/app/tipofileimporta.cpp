#include "base/app/tipofileimporta.h"

#include "base/messages/apptext.h"
#include "base/document/defstrutdatiexport.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstart.h"
#include "system/largepageheap.h"
#include "system/systemtext.h"
#include "system/tipofile.h"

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
        LEFTOUT,
        WOULDCHANGE,
        TOOLARGE,
        NOMEMORY,
        FILENONLEGGIBILE,
        ERRFILENONLEGGIBILE,
        NODATA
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

private:
    qint64 m_line = 1;
    bool m_afterCr = false;
};

// Finds the bytes of a UTF-8 text that are no well-formed UTF-8 (stray
// continuation bytes, cut or overlong sequences, surrogates, values above
// U+10FFFF) and the zero bytes.
void checkUtf8(const QByteArray &bytes, int start, BadLines &bad)
{
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int n = bytes.size();
    LineCounter lines;
    int i = start;
    while (i < n) {
        const unsigned char c = u[i];
        if (c >= 0x01 && c < 0x80) {
            lines.see(c);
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
        i += more + 1;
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
    QString t = raw.trimmed();
    int end = t.size();
    if (shorthands) {
        while (end > 0 && t.at(end - 1) == QLatin1Char('m'))
            --end;
    }
    int i = 0;
    QString out;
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
    plain = out + t.mid(end);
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
    const QFileInfo info(path);
    if (!info.exists())
        return fail(LETTURA_NONTROVATO);
    // A folder opens on some systems and reads as nothing: it is no text.
    if (info.isDir())
        return fail(LETTURA_NONLEGGIBILE);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(LETTURA_NONLEGGIBILE);
    // The size is checked before anything is read, and the reading stops at
    // the limit: a pipe or a device tells no size and may never end.
    const qint64 limit = g_limiteByte;
    if (file.size() > limit) {
        postTooLarge(document);
        return fail(LETTURA_TROPPOGRANDE);
    }
    QByteArray bytes;
    bytes.reserve(int(file.size()));
    {
        char chunk[65536];
        for (;;) {
            const qint64 got = file.read(chunk, sizeof chunk);
            if (got < 0)
                return fail(LETTURA_NONLEGGIBILE);
            if (got == 0)
                break;
            if (bytes.size() + got > limit) {
                postTooLarge(document);
                return fail(LETTURA_TROPPOGRANDE);
            }
            bytes.append(chunk, int(got));
        }
    }
    if (file.error() != QFileDevice::NoError)
        return fail(LETTURA_NONLEGGIBILE);
    file.close();

    BadLines bad;
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    // The lines are counted in the bytes, before the text is decoded.
    const bool utf16 = size >= 2 && ((u[0] == 0xFE && u[1] == 0xFF) || (u[0] == 0xFF && u[1] == 0xFE));
    const qint64 lines = utf16 ? countLines(
                                     [u, big = u[0] == 0xFE](qint64 i) {
                                         const uint a = u[2 + 2 * i];
                                         const uint b = u[3 + 2 * i];
                                         return big ? (a << 8) | b : (b << 8) | a;
                                     },
                                     (size - 2) / 2)
                               : countLines([u](qint64 i) { return uint(u[i]); }, size);
    if (lines > g_limiteRighe) {
        postTooLarge(document);
        return fail(LETTURA_TROPPOGRANDE);
    }
    if (size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        checkUtf8(bytes, 3, bad);
        text = QString::fromUtf8(bytes.constData() + 3, size - 3);
    } else if (size >= 2 && ((u[0] == 0xFE && u[1] == 0xFF) || (u[0] == 0xFF && u[1] == 0xFE))) {
        const bool bigEndian = u[0] == 0xFE;
        const int body = size - 2;
        text.resize(body / 2);
        QChar *out = text.data();
        for (int i = 0; i + 1 < body; i += 2) {
            const ushort first = u[2 + i];
            const ushort second = u[2 + i + 1];
            out[i / 2] = QChar(bigEndian ? ushort((first << 8) | second) : ushort((second << 8) | first));
        }
        if (body % 2 != 0) {
            // A last half character: the text was cut.
            text.append(QChar(0xDC00));
        }
    } else if (utf8) {
        checkUtf8(bytes, 0, bad);
        if (bad.isEmpty())
            text = QString::fromUtf8(bytes.constData(), size);
    } else {
        // With its length: the QByteArray overload stops at a zero byte.
        text = QString::fromLatin1(bytes.constData(), size);
    }
    if (bad.isEmpty())
        checkText(text, bad);
    if (!bad.isEmpty()) {
        bad.post(document);
        return fail(LETTURA_TESTONONVALIDO);
    }
    return true;
}

bool TipoFileImporta::LeggiTestoClipboard(QString &text, ZelCartella *document)
{
    text.clear();
    // A batch run has no clipboard: it runs on a plain core application.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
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
            if (error == LETTURA_NONTROVATO)
                postMessage(SystemMsg(SystemMsg::ERR_FILENONTROVATO), param.fileName, nullptr);
            else if (error == LETTURA_NONLEGGIBILE)
                postMessage(TestoFileNonLeggibile(), param.fileName, nullptr);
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
        if ((i & 63) == 0)
            LargePageHeap::StepCurrent();
    }
    return accepted;
}

bool TipoFileImporta::Riga_VerificaDati(ZDTabDati *table, int valueForm, TipoRiga &row, qint64 line)
{
    if (!table)
        return true;
    bool accepted = true;
    const ColonnaList &columns = table->GetColonnaList();
    ZelCartella *document = table->GetZelCartella();
    const LangModule *lang = document ? document->LangCurrent() : nullptr;
    // The cells that stay, in ascending field number as the row holds them.
    // Most rows come through unchanged: those keep their record as it is;
    // a row that lost or changed a cell is written anew in one block.
    struct Kept
    {
        qint32 ncd;
        QString text;
    };
    QVarLengthArray<Kept, 16> kept;
    int cells = 0;
    bool changed = false;
    for (const ContCampo::FieldRef field : row.Valori().Fields()) {
        ++cells;
        // The column is looked at where it stands, not copied per cell.
        const TipoColonna *column = columns.NcdFindColonna(field.ncd);
        if (!column || column->protezioneSistema)
            continue;
        QString value = field.text.trimmed().toString();
        if (value.isEmpty())
            continue;
        const TipoDefCampo &def = column->defCampo;
        const bool numeric = def.tipoValore == TVC_Numero || def.tipoValore == TVC_Importo;
        auto report = [&](ImportMsg::TextId id, const QString &a3 = QString(), const QString &a4 = QString()) {
            ImportMsg text(id);
            text.addArg(line).addArg(columnName(*column));
            if (id == ImportMsg::TOOLONG)
                text.addArg(def.LimiteLunghezza());
            else
                text.addArg(a3);
            if (id == ImportMsg::ROUNDED || id == ImportMsg::WOULDCHANGE)
                text.addArg(a4);
            postMessage(text, QString(), document);
        };
        QString source = value;
        if (numeric) {
            // The stored and XML forms have the point as decimal separator;
            // the typed form the locale's, with its "m" shorthands.
            const bool typed = valueForm != 0 && valueForm != 1;
            const QChar decimal = typed ? CStringW::GetLocaleDecimalSeparator() : QLatin1Char('.');
            const QChar group = CStringW::GetLocaleGroupSeparator();
            QString plain;
            const QString digits = typed ? CStringNumero::ChineseNumberToOccidental(value, decimal) : value;
            // An amount that cannot be read would be stored empty: the
            // import is refused, as for an amount it would change.
            if (!plainNumber(digits, decimal, group, typed, plain)) {
                report(ImportMsg::NOTANUMBER, value);
                accepted = false;
                continue;
            }
            source = plain;
        }
        QString converted;
        if (valueForm == 0)
            converted = def.ConvertiFromInternal(source);
        else if (valueForm == 1)
            converted = def.ConvertiFromXML(source);
        else
            converted = def.ConvertiFromInputDati(source, lang);
        // A text the conversion could not read is tested as it came, so that
        // the column's test reports it instead of it vanishing unseen.
        if (converted.isEmpty())
            converted = value;
        const QString beforeTest = converted;
        if (def.tipoValore == TVC_Testo && def.LimiteLunghezza() >= 0 && converted.size() > def.LimiteLunghezza())
            report(ImportMsg::TOOLONG);
        const bool tested = table->TestaValore(-1, field.ncd, converted);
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
                    accepted = false;
                    continue;
                }
            }
        }
        if (!tested) {
            report(ImportMsg::LEFTOUT, value);
            continue;
        }
        if (!converted.isEmpty()) {
            if (QStringView(converted) != field.text)
                changed = true;
            kept.append(Kept{field.ncd, converted});
        }
    }
    if (!changed && kept.size() == cells)
        return accepted;
    QString block;
    for (const Kept &k : kept) {
        const quint32 len = quint32(k.text.size());
        block += QChar(ushort(k.ncd));
        block += QChar(ushort(len & 0xFFFF));
        block += QChar(ushort(len >> 16));
        block += k.text;
    }
    ContCampo values;
    values.SetFromUtf16(block);
    row.Valori() = values;
    return accepted;
}

// ---------------------------------------------------------------------------
// ImportaFileCSV

bool ImportaFileCSV::ReadDataFromSource(QStringList &lines)
{
    lines.clear();
    if (m_param.fromClipboard) {
        const QString text = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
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
