/*
 * Drives an export run from the first byte to the last and supplies the text helpers used to
 * compose rows. A run is open while m_device is set: ScriviInizio sets it, ScriviTabella and
 * ScriviTesto write to it, and ScriviFine or Ritira clears it. If m_tabelleInAttesa exists, table
 * text goes there instead, and Add_FileBegin is called only in ScriviFine, once the converter has
 * seen the tables. WriteAll uses none of this state, just the texts in m_tabelle. Row text passes
 * from TestoRighe to FlushRighe, and WriteUtf8 turns it into bytes.
 */
#include "base/converters/converttabellato.h"

#include "system/cstringconversione.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QTextStream>

#include <limits>

ConvertTabellaTo::ConvertTabellaTo(const ConvertTo_Parametri &options)
    : m_param(options)
{
}

ConvertTabellaTo::~ConvertTabellaTo() = default;

// The virtual hooks here succeed and write nothing, so a converter overrides just those its format
// needs.
bool ConvertTabellaTo::Add_ColonnaAndViewList(QTextStream &, ZDTabDati *)
{
    return true;
}

bool ConvertTabellaTo::Add_FileBegin(QTextStream &, const ZelCartella *)
{
    return true;
}

bool ConvertTabellaTo::Add_FileEnd(QTextStream &)
{
    return true;
}

bool ConvertTabellaTo::Add_Doc(Report::DocumentNode *, Report::CssStyleSheet *)
{
    return true;
}

bool ConvertTabellaTo::Add_Tabella(QTextStream &, ZDTabDati *, qint32)
{
    return true;
}

bool ConvertTabellaTo::WriteAll(QIODevice *device, const ZelCartella *document)
{
    if (!device)
        return false;
    // The beginning is made in memory first, so that a failing beginning
    // leaves the device untouched.
    QString begin;
    QTextStream head(&begin);
    if (!Add_FileBegin(head, document))
        return false;
    head.flush();
    bool written = WriteUtf8(device, begin);
    begin.clear();
    // After one failed write the && skips the remaining texts, so no later table lands behind a
    // gap.
    for (const QString &text : m_tabelle)
        written = written && WriteUtf8(device, text);
    QTextStream out(device);
    out.setCodec("UTF-8");
    const bool ok = Add_FileEnd(out);
    out.flush();
    return written && ok && out.status() == QTextStream::Ok;
}

// The device comes first because setDevice resets the codec. The byte order mark must stay off:
// ScriviTabella opens a new stream for each table, so a mark would land in the middle of the file,
// and FlushRighe would lose its direct path.
void ConvertTabellaTo::ApriStreamUtf8(QTextStream &out, QIODevice *device)
{
    out.setDevice(device);
    out.setCodec("UTF-8");
    out.setGenerateByteOrderMark(false);
}

bool ConvertTabellaTo::ScriviInizio(QIODevice *device, const ZelCartella *document)
{
    // State of an earlier run is dropped first, so that the converter can start again and
    // IsErroreScrittura speaks of the current run alone.
    m_tabelleInAttesa.reset();
    m_device = nullptr;
    m_erroreScrittura = false;
    m_erroreScritturaTesto.clear();
    if (!device)
        return false;
    m_device = device;
    // Just the pointer is kept, and ScriviFine hands it to Add_FileBegin when the tables waited,
    // so the document must outlive the run.
    m_documento = document;
    m_inizioDevice = device->isSequential() ? 0 : device->pos();
    if (InizioDopoTabelle()) {
        // Private and removed with the object: kept open from creation on.
        m_tabelleInAttesa.reset(new QTemporaryFile);
        if (m_tabelleInAttesa->open())
            return true;
        // The error text is read from the temporary file, so this must come before the reset that
        // destroys it.
        erroreTabelleInAttesa();
        m_tabelleInAttesa.reset();
        m_device = nullptr;
        return false;
    }
    // The beginning is made in memory first, so that a failing beginning
    // leaves the device untouched.
    QString begin;
    QTextStream head(&begin);
    if (!Add_FileBegin(head, document)) {
        m_device = nullptr;
        return false;
    }
    head.flush();
    if (WriteUtf8(device, begin))
        return true;
    // Part of the beginning may already be in the device, so it is cut back here and the run is
    // closed.
    Ritira();
    return false;
}

void ConvertTabellaTo::erroreTabelleInAttesa()
{
    m_erroreScrittura = true;
    if (m_tabelleInAttesa)
        m_erroreScritturaTesto = m_tabelleInAttesa->errorString();
}

bool ConvertTabellaTo::ScriviTabella(ZDTabDati *table, qint32 nrVista)
{
    QIODevice *target = m_tabelleInAttesa ? m_tabelleInAttesa.get() : m_device;
    if (!target)
        return false;
    QTextStream out;
    ApriStreamUtf8(out, target);
    const bool ok = Add_Tabella(out, table, nrVista);
    // The stream buffers its text, so a failed write may show in the status only after this flush.
    out.flush();
    // Only a failure of the temporary file is recorded as the run's own write error; a failure of
    // the device shows just in the return value.
    if (out.status() == QTextStream::WriteFailed && target == m_tabelleInAttesa.get())
        erroreTabelleInAttesa();
    return ok && out.status() == QTextStream::Ok;
}

bool ConvertTabellaTo::ScriviTesto(const QString &text)
{
    QIODevice *target = m_tabelleInAttesa ? m_tabelleInAttesa.get() : m_device;
    if (!target)
        return false;
    if (WriteUtf8(target, text))
        return true;
    if (target == m_tabelleInAttesa.get())
        erroreTabelleInAttesa();
    return false;
}

bool ConvertTabellaTo::ScriviFine()
{
    if (!m_device)
        return false;
    if (m_tabelleInAttesa) {
        QString begin;
        QTextStream head(&begin);
        // All tables have been converted by now, so the beginning can use what they left in the
        // converter, such as index entries.
        if (!Add_FileBegin(head, m_documento))
            return false;
        head.flush();
        // This and the other early returns leave m_device set, which Ritira needs to cut the
        // device back.
        if (!WriteUtf8(m_device, begin))
            return false;
        // The temporary file stands at its end after the last table; without the seek the copy
        // loop would read nothing.
        if (!m_tabelleInAttesa->flush() || !m_tabelleInAttesa->seek(0)) {
            erroreTabelleInAttesa();
            return false;
        }
        begin.clear();
        // The waiting tables are already UTF-8, so they are copied as raw bytes, up to 1 MiB at a
        // time, with no decoding.
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = m_tabelleInAttesa->read(chunk.data(), chunk.size());
            if (n < 0) {
                erroreTabelleInAttesa();
                return false;
            }
            if (n == 0)
                break;
            if (m_device->write(chunk.constData(), n) != n)
                return false;
        }
        m_tabelleInAttesa.reset();
    }
    QTextStream out;
    ApriStreamUtf8(out, m_device);
    const bool ok = Add_FileEnd(out);
    out.flush();
    m_device = nullptr;
    return ok && out.status() == QTextStream::Ok;
}

void ConvertTabellaTo::Ritira()
{
    m_tabelleInAttesa.reset();
    QIODevice *device = m_device;
    // Cleared before anything else can return, so a second call does nothing and later table
    // writes are refused.
    m_device = nullptr;
    if (!device || device->isSequential())
        return;
    // A buffer has no resize of its own, so its byte array is cut. With a start of 100 and 350
    // bytes held, the position goes back to 100 and the last 250 bytes go.
    if (auto *buffer = qobject_cast<QBuffer *>(device)) {
        if (buffer->seek(m_inizioDevice) && m_inizioDevice < buffer->buffer().size())
            buffer->buffer().truncate(int(m_inizioDevice));
    } else if (auto *file = qobject_cast<QFileDevice *>(device)) {
        if (file->resize(m_inizioDevice))
            file->seek(m_inizioDevice);
    }
}

bool ConvertTabellaTo::WriteUtf8(QIODevice *device, const QString &text)
{
    // One reused buffer of a slice: no fresh memory per slice.
    const int slice = 1 << 14;
    // One code unit needs at most 3 bytes, and a surrogate pair 4 bytes for two units. The 4 spare
    // bytes cover a pair that starts on the last unit of a slice and takes one more.
    QByteArray bytes(3 * slice + 4, Qt::Uninitialized);
    const ushort *p = reinterpret_cast<const ushort *>(text.constData());
    const ushort *const end = p + text.size();
    // A pair of surrogates may take a slice one unit past its end.
    while (p < end) {
        char *o = bytes.data();
        // The remaining length is compared, rather than p + slice with end, so that no pointer is
        // formed beyond the text.
        const ushort *const stop = end - p > slice ? p + slice : end;
        while (p < stop) {
            const uint u = *p++;
            if (u < 0x80) {
                *o++ = char(u);
            } else if (u < 0x800) {
                *o++ = char(0xC0 | (u >> 6));
                *o++ = char(0x80 | (u & 0x3F));
            } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
                // The pair D83D DE00 gives U+1F600, written as the bytes F0 9F 98 80.
                const uint c = QChar::surrogateToUcs4(ushort(u), *p++);
                *o++ = char(0xF0 | (c >> 18));
                *o++ = char(0x80 | ((c >> 12) & 0x3F));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isSurrogate(u)) {
                *o++ = '?'; // a lone half of a pair, as the UTF-8 codec writes it
            } else {
                *o++ = char(0xE0 | (u >> 12));
                *o++ = char(0x80 | ((u >> 6) & 0x3F));
                *o++ = char(0x80 | (u & 0x3F));
            }
        }
        const qint64 n = o - bytes.constData();
        if (device->write(bytes.constData(), n) != n)
            return false;
    }
    return true;
}

// Unchanged characters are copied in runs: run marks the first one not yet appended, and the run
// is flushed only at a character to replace or drop. For a<b the run "a" goes out, then the
// entity, then "b" after the loop.
void ConvertTabellaTo::AppendXmlText(QString &buf, const QString &text)
{
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    const QChar *run = p;
    for (; p != end; ++p) {
        const ushort u = p->unicode();
        // Fast path for most letters: nothing between '>' and the surrogates is escaped or
        // forbidden.
        if (u > '>' && u < 0xD800)
            continue;
        if (u > '>' || u < 0x20) {
            // An allowed unit stays in the run, and for a pair the second half is stepped over
            // too. With 0 the code falls through to the switch, whose default drops the unit.
            const int n = XmlUnita(p, end);
            if (n == 2)
                ++p;
            if (n)
                continue;
        } else if (u != '&' && u != '"' && u != '\'' && u != '<' && u != '>') {
            continue;
        }
        buf.append(run, int(p - run));
        switch (u) {
        case '&': buf += QLatin1String("&amp;"); break;
        case '"': buf += QLatin1String("&quot;"); break;
        case '\'': buf += QLatin1String("&apos;"); break;
        case '<': buf += QLatin1String("&lt;"); break;
        case '>': buf += QLatin1String("&gt;"); break;
        default: break; // forbidden in XML 1.0: left out
        }
        run = p + 1;
    }
    buf.append(run, int(end - run));
}

QString ConvertTabellaTo::XmlText(const QString &text)
{
    QString r;
    r.reserve(text.size() + 16);
    AppendXmlText(r, text);
    return r;
}

bool ConvertTabellaTo::HaXmlVietati(const QString &text)
{
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    for (; p != end; ++p) {
        const ushort u = p->unicode();
        if (u >= 0x20 && u < 0xD800)
            continue;
        const int n = XmlUnita(p, end);
        if (!n)
            return true;
        // The loop adds 1 itself, so a pair needs one step more and a single unit none.
        p += n - 1;
    }
    return false;
}

QString ConvertTabellaTo::XmlAmmesso(const QString &text)
{
    if (!HaXmlVietati(text))
        return text;
    QString r;
    r.reserve(text.size());
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    while (p != end) {
        const int n = XmlUnita(p, end);
        if (n)
            r.append(p, n);
        // A forbidden unit is skipped alone: a lone high surrogate before "a" goes, and "a" stays.
        p += n ? n : 1;
    }
    return r;
}

// Digits are filled in from the back of the array: -305 stores 5, 0, 3 and the sign, leaving i at
// 20 and 4 characters to append. The do loop runs once even for 0, which gives "0".
void ConvertTabellaTo::AppendNumero(QString &buf, qint64 value)
{
    QChar digits[24];
    int i = 24;
    // Negating as unsigned also works for the smallest qint64, whose magnitude does not fit in a
    // qint64.
    quint64 v = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[--i] = QLatin1Char(char('0' + v % 10));
        v /= 10;
    } while (v);
    if (value < 0)
        digits[--i] = QLatin1Char('-');
    buf.append(digits + i, 24 - i);
}

// FlushRighe and PrevediRighe recognise the stream's own text by its address, so callers must pass
// on the reference returned here, not a copy. The flush puts what the stream already holds ahead
// of the rows.
QString &ConvertTabellaTo::TestoRighe(QTextStream &out, QString &own)
{
    if (QString *text = out.string()) {
        out.flush();
        return *text;
    }
    own.reserve(1 << 17);
    return own;
}

void ConvertTabellaTo::FlushRighe(QTextStream &out, QString &buf, bool force)
{
    if (&buf == out.string()) {
        // Small texts grow as texts do: a table text is kept until the
        // file is written, and many small tables must not keep big rooms.
        if (buf.size() >= (1 << 20) && buf.capacity() - buf.size() < (1 << 16))
            RiservaTesto(buf, 1 << 16);
        return;
    }
    // A slice goes out from 65536 characters on, half of what TestoRighe reserves, so the row that
    // crosses the mark normally fits without growth.
    if (!force && buf.size() < (1 << 16))
        return;
    if (!buf.isEmpty()) {
        // A UTF-8 stream on a device gets the bytes straight, without its
        // own copy of the text.
        QIODevice *device = out.device();
        // 106 is the registered number of UTF-8. Any other codec, a byte order mark or an earlier
        // error takes the slower way through the stream.
        if (device && out.codec() && out.codec()->mibEnum() == 106 && !out.generateByteOrderMark()
            && out.status() == QTextStream::Ok) {
            // Text still buffered in the stream must reach the device before the bytes written
            // past it, or the order would change.
            out.flush();
            // The stream took no part in this write, so its status is set by hand; ScriviTabella
            // reads it to report the failure.
            if (!WriteUtf8(device, buf))
                out.setStatus(QTextStream::WriteFailed);
        } else {
            out << buf;
        }
    }
    // The stream may share the text: a fresh slice keeps its own room.
    const int room = buf.capacity();
    buf = QString();
    buf.reserve(room);
}

void ConvertTabellaTo::PrevediRighe(QTextStream &out, QString &buf, int startSize, qint64 done, qint64 rest)
{
    if (&buf != out.string() || done <= 0 || rest <= 0)
        return;
    // The average row so far, rounded up, plus a sixteenth and 65536 characters to spare. If 100
    // rows added 20000 characters, perRow is 201, and 9900 further rows ask for 2179804.
    const qint64 perRow = (buf.size() - startSize) / done + 1;
    RiservaTesto(buf, perRow * rest + perRow * rest / 16 + (1 << 16));
}

void ConvertTabellaTo::RiservaTesto(QString &text, qint64 more)
{
    const qint64 need = qint64(text.size()) + more;
    if (need <= text.capacity())
        return;
    // A full text of 1000000 characters asked for 65536 more gets room for 1500000, so repeated
    // small requests do not copy it each time. The upper bound is 1073741759 characters.
    const qint64 wanted = qMin<qint64>(std::numeric_limits<int>::max() / 2 - 64,
                                       qMax<qint64>(need, text.size() + text.size() / 2));
    if (wanted < need)
        return; // left to the text's own growth, and its own limit
    text.reserve(int(wanted));
}

bool ConvertTabellaTo::Open_Gruppo_Tabelle(const QString &)
{
    return true;
}

bool ConvertTabellaTo::Close_Gruppo_Tabelle()
{
    return true;
}

QString ConvertTabellaTo::GetDettaglioErrore() const
{
    return QString();
}

void ConvertTabellaTo::AddToListaCStringTabelle(const QString &text)
{
    m_tabelle.append(text);
}

bool ConvertTabellaTo::WriteListaTabelle(QTextStream &out) const
{
    for (const QString &text : m_tabelle)
        out << text;
    return true;
}

// Only the value is escaped; the name is written as given, so callers must pass a valid XML name.
void ConvertTabellaTo::Add_Element(QTextStream &out, const QString &name, const QString &value, bool writeEmpty)
{
    if (name.isEmpty())
        return;
    if (value.isEmpty()) {
        if (writeEmpty)
            out << '<' << name << "/>\n";
        return;
    }
    out << '<' << name << '>' << XmlText(value) << "</" << name << ">\n";
}

void ConvertTabellaTo::Add_Element(QTextStream &out, const QString &name, qint64 value, bool zeroAsText)
{
    // Zero without zeroAsText becomes an empty value, which the other overload then leaves out
    // because writeEmpty is false.
    const QString text = value != 0 ? QString::number(value) : (zeroAsText ? QStringLiteral("0") : QString());
    Add_Element(out, name, text, false);
}

void ConvertTabellaTo::Add_ElementBegin(QTextStream &out, const QString &name)
{
    out << '<' << name << ">\n";
}

void ConvertTabellaTo::Add_ElementEnd(QTextStream &out, const QString &name)
{
    out << "</" << name << ">\n";
}

void ConvertTabellaTo::Add_ElementBeginEnd(QTextStream &out, const QString &name)
{
    out << '<' << name << "/>\n";
}

QString ConvertTabellaTo::ConvFileName_Stylesheet(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.contains(QLatin1Char(':')) && !name.contains(QLatin1String("://")))
        name.prepend(QLatin1String("file:///"));
    // Ampersands go first; after the quotes, they would escape the ampersand of the quote entity
    // again.
    name.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    name.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The bounds are inclusive, so a table without rows gets 0 to -1, an empty range. They are
// overwritten in m_param, so they hold for one table and must be set again for the next.
void ConvertTabellaTo::TuttoSenzaSelezione(qint64 rowCount, qint64 columnCount)
{
    if (!m_param.soloSelezione) {
        m_param.primaRiga = 0;
        m_param.ultimaRiga = rowCount - 1;
    }
    if (columnCount >= 0 && (!m_param.soloSelezione || !m_param.selezioneColonne)) {
        m_param.primaColonna = 0;
        m_param.ultimaColonna = columnCount - 1;
    }
}
