/*
 * Keeps a record of numbered text fields in one UTF-16 string: each field is an entry of its
 * number, its length in two units and its text, the entries ascend by number, and an empty field
 * has no entry. Lookups walk the entries from the front. Single writes end in setValid or
 * removeValid, whose callers test the number first, while CampiDatiSet and ConvFromString build
 * the whole form in one pass. A view from FindText points into the string and lasts only until the
 * next write. The sort keys compare two records through such views and fall back on the sort
 * position.
 */
#include "system/contcampo.h"

#include "system/cstringconversione.h"
#include "system/cstringtesto.h"
#include "system/xmlserialiser.h"

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- storage

namespace {

// The low 16 bits come first: a length of 70000 is stored as 4464 and 1, and 4464 + 65536 gives it
// back.
inline quint32 entryLength(const ushort *e)
{
    return quint32(e[1]) | (quint32(e[2]) << 16);
}

inline const ushort *units(const QString &s)
{
    return reinterpret_cast<const ushort *>(s.constData());
}

// Above this many units a record is edited in place while its block has
// room, and a write that needs a new block gives it an eighth more
// (amortised appends for records of many fields); below it every write
// makes a block of the exact size, so the many small rows of a table carry
// no spare capacity.
constexpr int kExactSizeLimit = 512;

// A temporary QString over a stored text without copying it. setRawData
// reuses the string's own header, so a thread's scratch strings make no
// allocation per call. The view must stay valid while the string is used.
QString &rawText(QString &scratch, QStringView text)
{
    // An empty view may carry a null pointer, so it becomes an empty string instead of raw data.
    if (text.isEmpty())
        scratch.clear();
    else
        scratch.setRawData(text.data(), int(text.size()));
    return scratch;
}

} // namespace

// Returns the offset in units of the entry of n, not its rank, or -1. insertAt receives the place
// where n is or would go. With 2:"ab" and 5:"x" the units are 2,2,0,a,b,5,1,0,x: looking for 5
// returns 5, looking for 3 returns -1 with insertAt 5, and looking for 9 returns -1 with insertAt
// 9. The walk relies on complete, ascending entries; a wrong stored length would carry it past the
// end.
int ContCampo::findEntry(int n, int *insertAt) const
{
    const ushort *b = units(m_data);
    const ushort *p = b;
    const ushort *end = b + m_data.size();
    while (p < end) {
        const int ncd = p[0];
        if (ncd >= n)
            break;
        p += 3 + entryLength(p);
    }
    if (insertAt)
        *insertAt = int(p - b);
    return p < end && p[0] == n ? int(p - b) : -1;
}

bool ContCampo::hasRoom(int size) const
{
    // A record at its exact size has no spare capacity: only a record given
    // room by Reserve (and not shared) is edited in place.
    const int capacity = m_data.capacity();
    return capacity > m_data.size() && capacity >= size && m_data.isDetached();
}

// units counts the three header units of each field as well as its text: a field of 10 characters
// takes 13.
void ContCampo::Reserve(int units)
{
    if (units > m_data.size())
        m_data.reserve(units);
}

void ContCampo::AssignWithRoom(const ContCampo &other, int extra)
{
    // Copying from itself would empty the source at the resize below, so only room is added.
    if (&other == this) {
        Reserve(m_data.size() + extra);
        return;
    }
    // At least one spare unit, because hasRoom takes a block without spare capacity for one of
    // exact size and would not edit it in place.
    const int need = other.m_data.size() + qMax(1, extra);
    if (!m_data.isDetached() || m_data.capacity() < need) {
        // The old content is dropped before the reserve, so that it is not copied into the new
        // block only to be overwritten.
        m_data = QString();
        m_data.reserve(need);
    }
    // Unshared with room: the block is reused, nothing is allocated.
    m_data.resize(0);
    m_data.append(other.m_data.constData(), other.m_data.size());
    m_sortPosition = other.m_sortPosition;
}

void ContCampo::Squeeze()
{
    // Built from pointer and length to get a new block; a plain copy of the string would share the
    // old one with its spare capacity.
    if (m_data.capacity() > m_data.size())
        m_data = QString(m_data.constData(), m_data.size());
}

// A text found here is never empty, since empty fields have no entry. The view points into the
// record's block and must not be used after a write to the record.
std::optional<QStringView> ContCampo::FindText(int n) const
{
    const int at = findEntry(n);
    if (at < 0)
        return std::nullopt;
    const ushort *e = units(m_data) + at;
    return QStringView(reinterpret_cast<const QChar *>(e + 3), qsizetype(entryLength(e)));
}

// n must already be valid, as it is cut to 16 bits in the header. text must not be a view of this
// record's own block: the edits in place move the units under it. An empty text removes the field,
// which keeps empty entries out of the record.
void ContCampo::setValid(int n, QStringView text)
{
    if (text.isEmpty()) {
        removeValid(n);
        return;
    }
    const int len = int(text.size());
    int insertAt = 0;
    const int at = findEntry(n, &insertAt);
    int from = insertAt; // the units [from, to) are replaced by the new entry
    int to = insertAt;
    if (at >= 0) {
        const int oldLen = int(entryLength(units(m_data) + at));
        if (oldLen == len) {
            // Same length: overwrite the text (the block is copied first
            // when shared).
            QChar *d = m_data.data() + at + 3;
            std::copy(text.begin(), text.end(), d);
            return;
        }
        from = at;
        to = at + 3 + oldLen;
    }
    // The text length is split as entryLength reads it, low half first.
    const QChar head[3] = {QChar(ushort(n)), QChar(ushort(quint32(len) & 0xFFFF)), QChar(ushort(quint32(len) >> 16))};
    const int size = m_data.size();
    // With 2:"ab" and 5:"x" (9 units), setting 5 to "abc" replaces the 4 units from 5 to 9 by 6,
    // which gives 11.
    const int newSize = size - (to - from) + 3 + len;
    const bool grande = newSize > kExactSizeLimit;
    // The second test differs from hasRoom in that it accepts a large block without spare
    // capacity, so a large record at its exact size can still be shortened in place. Both need an
    // unshared block.
    if (hasRoom(newSize) || (grande && m_data.isDetached() && m_data.capacity() >= newSize)) {
        // A working record given room, or a large record that has room for
        // the write: edit in place.
        if (from == size) {
            m_data.append(head, 3);
            m_data.append(text.data(), len);
        } else {
            // The old entry gives way to the header alone, then the text goes in after it. Neither
            // step needs more than newSize units, so the block is not outgrown.
            m_data.replace(from, to - from, head, 3);
            m_data.insert(from + 3, text.data(), len);
        }
        return;
    }
    // A new block: of the exact size for a small record; for a large one
    // with an eighth more, so that the writes after it are made in place.
    // Left to QString, a large record copied from a shared block (a row of
    // a list, written once) would take the next power of two, up to twice
    // its size, and keep it wherever it is stored.
    QString out;
    if (grande) {
        // A record growing to 800 units gets room for 900, so about 100 more units can be added
        // before the next allocation.
        out.reserve(newSize + newSize / 8);
        out.resize(newSize);
    } else {
        out = QString(newSize, Qt::Uninitialized);
    }
    QChar *d = out.data();
    const QChar *src = m_data.constData();
    d = std::copy(src, src + from, d);
    d = std::copy(head, head + 3, d);
    d = std::copy(text.begin(), text.end(), d);
    std::copy(src + to, src + size, d);
    // The old block is let go only now, after the units before and after the entry have been
    // copied from it.
    m_data = std::move(out);
}

// Does nothing when the field is missing, and then leaves a shared block shared.
void ContCampo::removeValid(int n)
{
    const int at = findEntry(n);
    if (at < 0)
        return;
    const int len = 3 + int(entryLength(units(m_data) + at));
    // The last field is going: the block itself is released, along with any room that Reserve gave
    // it.
    if (len == m_data.size()) {
        m_data = QString();
        return;
    }
    // A shared block is copied at the size that remains.
    if ((m_data.size() > kExactSizeLimit && m_data.isDetached()) || hasRoom(m_data.size() - len)) {
        m_data.remove(at, len);
        return;
    }
    QString out(m_data.size() - len, Qt::Uninitialized);
    const QChar *src = m_data.constData();
    QChar *d = std::copy(src, src + at, out.data());
    std::copy(src + at + len, src + m_data.size(), d);
    m_data = std::move(out);
}

// ---------------------------------------------------------------- queries

int ContCampo::CountNcdUsed() const
{
    int count = 0;
    for (const_iterator it = Fields().begin(), end = Fields().end(); it != end; ++it)
        ++count;
    return count;
}

// The entries ascend, so the number of the last one is the highest; an empty record gives 0.
int ContCampo::QueryMaxNcdUsed() const
{
    int last = 0;
    for (const FieldRef f : Fields())
        last = f.ncd;
    return last;
}

// Steps through the used numbers: start with 0, stop when 0 comes back. With fields 2 and 5 the
// calls give 2, 5, 0. A number that is not in the record also gives 0 rather than the next higher
// one, so removing the current field during such a loop ends it. Each call searches again from the
// front.
int ContCampo::GetNcd_Next(int n) const
{
    if (m_data.isEmpty())
        return 0;
    const ushort *b = units(m_data);
    if (n == 0)
        return b[0];
    const int at = findEntry(n);
    if (at < 0)
        return 0;
    const int next = at + 3 + int(entryLength(b + at));
    return next < m_data.size() ? b[next] : 0;
}

// Gives the lowest number whose text is equal, or 0. An empty text cannot be found, as empty
// fields are not stored.
int ContCampo::GetNcd_FindExact(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    for (const FieldRef f : Fields())
        if (f.text == QStringView(text))
            return f.ncd;
    return 0;
}

int ContCampo::GetNcd_FindExactUpperCase(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    QString scratch;
    for (const FieldRef f : Fields())
        if (CStringTesto::compareString(text, rawText(scratch, f.text), false) == 0)
            return f.ncd;
    return 0;
}

// An invalid number counts as not used.
bool ContCampo::IsCampoDatiUsed(int first, int second, int third) const
{
    return (IsNcdValid(first) && findEntry(first) >= 0) || (IsNcdValid(second) && findEntry(second) >= 0)
           || (IsNcdValid(third) && findEntry(third) >= 0);
}

// ---------------------------------------------------------------- reading

bool ContCampo::CampoDatiGet(int n, CStringW &out) const
{
    out = CampoDatiGet(n);
    return true;
}

// The result is true whether or not the field exists; a missing field or an invalid number leaves
// out empty.
bool ContCampo::CampoDatiGet(int n, QString &out) const
{
    const auto t = IsNcdValid(n) ? FindText(n) : std::nullopt;
    if (t)
        out.setUnicode(t->data(), int(t->size()));
    else
        out.clear();
    return true;
}

QString ContCampo::CampoDatiGet(int n) const
{
    const auto t = IsNcdValid(n) ? FindText(n) : std::nullopt;
    return t ? t->toString() : QString();
}

// A missing field equals an empty text, in line with setValid, which stores an empty text by
// removing the field.
bool ContCampo::AssertValue(int n, const QString &text) const
{
    const auto t = IsNcdValid(n) ? FindText(n) : std::nullopt;
    return t ? *t == QStringView(text) : text.isEmpty();
}

// The sort position is not part of the comparison.
bool ContCampo::ContentIsSame(const ContCampo &other) const
{
    // Both are in the canonical form: the same fields means the same units.
    return m_data == other.m_data;
}

qint32 ContCampo::CampoDatiGeti(int n) const
{
    const auto t = IsNcdValid(n) ? FindText(n) : std::nullopt;
    if (!t)
        return 0;
    QString scratch;
    return CStringConversione::toInt(rawText(scratch, *t));
}

qint64 ContCampo::CampoDatiGetli(int n) const
{
    const auto t = IsNcdValid(n) ? FindText(n) : std::nullopt;
    if (!t)
        return 0;
    QString scratch;
    return CStringConversione::toLong(rawText(scratch, *t));
}

double ContCampo::CampoDatiGetd(int n) const
{
    const auto t = IsNcdValid(n) ? FindText(n) : std::nullopt;
    return t ? CStringW(t->toString()).ConvTod() : 0.0;
}

CDecimal ContCampo::CampoDatiGetDecimal(int n) const
{
    const auto t = IsNcdValid(n) ? FindText(n) : std::nullopt;
    if (!t)
        return CDecimal();
    QString scratch;
    return CDecimal(rawText(scratch, *t));
}

// ---------------------------------------------------------------- writing

ErrCDSet ContCampo::CampoDatiSet(int n, const QString &text)
{
    // An invalid number is ignored and the result is the same as for a write that was made.
    if (IsNcdValid(n))
        setValid(n, text);
    return ERRCDSET_OK;
}

bool ContCampo::CampoDatiSetIfDifferent(int n, const QString &text)
{
    return CampoDatiSetIfDifferent(n, QStringView(text));
}

bool ContCampo::CampoDatiSetIfDifferent(int n, QStringView text)
{
    if (!IsNcdValid(n))
        return false;
    // True is returned only when the record changed. Setting a missing field to an empty text is
    // no change, and an equal text leaves a shared block shared.
    const auto t = FindText(n);
    if (t ? *t == text : text.isEmpty())
        return false;
    setValid(n, text);
    return true;
}

// Applies many writes in one merge instead of one search and one move per field. The caller's
// array is sorted in place; of several writes to one number the last wins, and an empty text
// removes the field. With 2:"ab" and 5:"x", the writes 5:"", 3:"q", 3:"z" leave 2:"ab" and 3:"z".
// The result is count, with skipped and repeated numbers included.
int ContCampo::CampiDatiSet(Scrittura *fields, int count)
{
    if (count <= 0)
        return 0;
    // Few fields: an insertion sort, stable so that the last of the same
    // number is the last of its run.
    for (int i = 1; i < count; ++i) {
        const Scrittura f = fields[i];
        int j = i;
        while (j > 0 && fields[j - 1].ncd > f.ncd) {
            fields[j] = fields[j - 1];
            --j;
        }
        fields[j] = f;
    }
    // The new form is merged in a scratch buffer first: the texts may be
    // views of the present one.
    thread_local std::vector<ushort> scratch;
    // Clearing keeps the capacity, so later calls on the same thread allocate only when a record
    // is larger than those before.
    scratch.clear();
    const ushort *p = units(m_data);
    const ushort *const end = p + m_data.size();
    auto append = [](qint32 ncd, const ushort *text, quint32 len) {
        scratch.push_back(ushort(ncd));
        scratch.push_back(ushort(len & 0xFFFF));
        scratch.push_back(ushort(len >> 16));
        scratch.insert(scratch.end(), text, text + len);
    };
    for (int i = 0; i < count; ++i) {
        const qint32 n = fields[i].ncd;
        // An invalid number is skipped, and so is a write followed by another to the same number.
        if (!IsNcdValid(n) || (i + 1 < count && fields[i + 1].ncd == n))
            continue;
        // The fields before n stay as they are.
        const ushort *from = p;
        // Record and writes both ascend, so p only moves forward and the record is walked once for
        // all the writes.
        while (p < end && p[0] < n)
            p += 3 + entryLength(p);
        scratch.insert(scratch.end(), from, p);
        // The old entry of n is passed over without being copied, whether a new text replaces it
        // or the field is being emptied.
        if (p < end && p[0] == n)
            p += 3 + entryLength(p);
        const QStringView text = fields[i].text;
        if (!text.isEmpty())
            append(n, reinterpret_cast<const ushort *>(text.data()), quint32(text.size()));
    }
    scratch.insert(scratch.end(), p, end);
    const int newSize = int(scratch.size());
    // Nothing changed: the block is kept, and stays shared if it was.
    if (newSize == m_data.size() && std::equal(scratch.begin(), scratch.end(), units(m_data)))
        return count;
    // From here on the record is overwritten or replaced, so any texts in fields that were views
    // of it are no longer valid.
    if (newSize == 0) {
        m_data = QString();
    } else if (hasRoom(newSize)) {
        // A working record given room keeps its block.
        m_data.resize(newSize);
        std::copy(scratch.begin(), scratch.end(), reinterpret_cast<ushort *>(m_data.data()));
    } else {
        m_data = QString(reinterpret_cast<const QChar *>(scratch.data()), newSize);
    }
    return count;
}

bool ContCampo::CampoDatiSetCopy(int n, const ContCampo &other)
{
    if (!IsNcdValid(n))
        return false;
    if (&other == this)
        return true;
    // The view may lie in a block that both records share. The write then gives this record a
    // block of its own, and the units of other stay where they are. A field missing in other is
    // removed here too.
    const auto t = other.FindText(n);
    if (t)
        setValid(n, *t);
    else
        removeValid(n);
    return true;
}

void ContCampo::CampoDatiSetli(int n, qint64 value)
{
    if (!IsNcdValid(n))
        return;
    // Zero is stored as a missing field, which CampoDatiGetli reads back as 0.
    if (value == 0)
        removeValid(n);
    else
        setValid(n, QString::number(value));
}

// TIPOSCRIVI_SOSTITUISCI also rewrites number, the caller's object, in its rounded form. The
// adding and subtracting modes work on the value already in the field and remove the field when
// the result is zero, as with 10 less 10. A mode that is none of the named ones writes the present
// value back with the given rounding.
void ContCampo::CampoDatiSetNumber(int n, CStringW &number, const CArrotonda &rounding, int mode)
{
    if (!IsNcdValid(n))
        return;
    switch (mode) {
    case TIPOSCRIVI_VUOTA:
        removeValid(n);
        return;
    case TIPOSCRIVI_SOSTITUISCI:
        number.ConvFromNum(number.ConvToDecimal(), rounding, false);
        setValid(n, number.toString());
        return;
    default:
        break;
    }
    CDecimal value = CampoDatiGetDecimal(n);
    if (mode == TIPOSCRIVI_AGGIUNGI)
        value += number.ConvToDecimal();
    else if (mode == TIPOSCRIVI_SOTTRAI)
        value -= number.ConvToDecimal();
    if (value.IsZero()) {
        removeValid(n);
        return;
    }
    setValid(n, value.GetAsQString(rounding, false));
}

void ContCampo::CampoDatiSetNumber(int n, const CStringW &number, const CArrotonda &rounding, int mode)
{
    // Works on a copy because the overload may rewrite its argument.
    CStringW copy = number;
    CampoDatiSetNumber(n, copy, rounding, mode);
}

void ContCampo::ImportoInvertiSegno(int n)
{
    if (!IsNcdValid(n) || m_data.isEmpty())
        return;
    const auto t = FindText(n);
    if (!t)
        return;
    CStringW s(t->toString());
    s.ImportoInvertiSegno();
    setValid(n, s.toString());
}

void ContCampo::CampoDatiVuota(int n)
{
    if (IsNcdValid(n))
        removeValid(n);
}

// True only when there was a text to remove.
bool ContCampo::TogliTestoCampo(int n)
{
    if (!IsNcdValid(n) || findEntry(n) < 0)
        return false;
    removeValid(n);
    return true;
}

// Removes the fields from first to last, both included. Neither bound has to be in use, because
// findEntry gives the place where a missing number would go. With 2:"ab", 5:"x" and 7:"yz" (14
// units), the range 3 to 6 gives a = 5 and b = 9, and the units from 5 to 9 are cut out.
void ContCampo::CampoDatiVuotaTutti(int first, int last)
{
    if (first > last || m_data.isEmpty())
        return;
    int a = 0;
    findEntry(first, &a);
    int b = m_data.size();
    if (last < NCD_MAX)
        findEntry(last + 1, &b);
    if (a >= b)
        return;
    if (a == 0 && b == m_data.size())
        m_data = QString();
    else
        m_data = m_data.left(a) + m_data.midRef(b);
}

// Afterwards the field to holds what from held: its earlier text is lost, and it is removed when
// from is missing.
void ContCampo::CampoDatiCambiaNcd(int from, int to)
{
    if (!IsNcdValid(from) || !IsNcdValid(to) || from == to || m_data.isEmpty())
        return;
    const auto t = FindText(from);
    if (t) {
        // Copied out first, since removing the field changes the block that the view points into.
        const QString text = t->toString();
        removeValid(from);
        setValid(to, text);
    } else {
        removeValid(to);
    }
}

// ---------------------------------------------------------------- forms

QString ContCampo::toString() const
{
    // These are the stored units, headers included, in the form SetFromUtf16 reads; the string
    // shares the record's block until one of them changes.
    return m_data;
}

// The caller owns the array and frees it with delete[]. count leaves out the closing zero and is
// the only reliable end: the high half of a length below 65536 is itself a zero unit.
ushort *ContCampo::toUtf16(int &count) const
{
    const int total = m_data.size();
    ushort *out = new ushort[size_t(total) + 1];
    std::copy(units(m_data), units(m_data) + total, out);
    out[total] = 0;
    count = total;
    return out;
}

void ContCampo::AppendUtf16(QVector<ushort> &out) const
{
    const int at = out.size();
    out.resize(at + m_data.size());
    std::copy(units(m_data), units(m_data) + m_data.size(), out.data() + at);
}

namespace {

// True when the units are a record in the canonical form: complete entries
// of valid, strictly ascending numbers with non-empty texts.
bool isCanonical(const ushort *u, int count)
{
    // last starts at 0, so the number 0 is refused like a repeated or descending one.
    int pos = 0;
    int last = 0;
    while (pos < count) {
        if (count - pos < 3)
            return false;
        const int ncd = u[pos];
        const quint32 len = entryLength(u + pos);
        // The length is compared unsigned with the units left before it is turned into an int, so
        // a huge one cannot wrap. In 5 units, a first entry claiming 3 characters is refused
        // because only 2 follow its header.
        if (ncd <= last || !ContCampo::IsNcdValid(ncd) || len == 0 || len > quint32(count - pos - 3))
            return false;
        last = ncd;
        pos += 3 + int(len);
    }
    return true;
}

} // namespace

// Merges the entries into the record: fields not named are kept, a length of 0 removes a field,
// and of repeated numbers the last wins. Entries cut short give false, but those before them have
// already been applied.
bool ContCampo::SetFromUtf16(const ushort *u, int count)
{
    if (count <= 0)
        return count == 0;
    // Only an empty record may take the units as a whole, since this replaces the content. Units
    // in another form, such as 5,1,0,x,2,1,0,y with descending numbers, go through setValid one by
    // one and end up in order.
    if (m_data.isEmpty() && isCanonical(u, count)) {
        m_data = QString(reinterpret_cast<const QChar *>(u), count);
        return true;
    }
    int pos = 0;
    while (pos < count) {
        if (count - pos < 3)
            return false;
        const int ncd = u[pos];
        const quint32 len = entryLength(u + pos);
        pos += 3;
        if (len > quint32(count - pos))
            return false;
        if (IsNcdValid(ncd)) {
            if (len == 0)
                removeValid(ncd);
            else
                setValid(ncd, QStringView(reinterpret_cast<const QChar *>(u + pos), qsizetype(len)));
        }
        pos += int(len);
    }
    return true;
}

bool ContCampo::SetFromUtf16(const QString &text)
{
    if (m_data.isEmpty() && isCanonical(units(text), text.size())) {
        // Shares the block of text instead of copying it.
        m_data = text;
        return true;
    }
    return SetFromUtf16(units(text), text.size());
}

// Writes one position for each number from 1 to the highest used or to minFields, whichever is
// larger. With 2:"ab", 5:"x" and the separator ';' the result is ";ab;;;x", and minFields 6 adds
// one more ';'. With quote set, only a text containing the separator is put in quotes.
void ContCampo::ConvToString(QString &out, QChar separator, bool quote, int minFields) const
{
    out.clear();
    const int n = qMax(minFields, QueryMaxNcdUsed());
    if (n <= 0)
        return;
    out.reserve(m_data.size() + n);
    const_iterator f = Fields().begin();
    const const_iterator end = Fields().end();
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            out += separator;
        if (f != end && (*f).ncd == i) {
            const QStringView text = (*f).text;
            if (quote && text.contains(separator)) {
                out += QLatin1Char('"');
                out.append(text.data(), int(text.size()));
                out += QLatin1Char('"');
            } else {
                out.append(text.data(), int(text.size()));
            }
            ++f;
        }
    }
}

void ContCampo::ConvFromString(const QString &text, QChar separator, bool quote)
{
    ConvFromString(QStringView(text), separator, quote);
}

// Replaces the whole content. text must not be a view of this record, whose block is released
// before the text is read. "ab;;x" gives field 1 "ab" and field 3 "x": the empty field uses up its
// number but stores nothing.
void ContCampo::ConvFromString(QStringView text, QChar separator, bool quote)
{
    // The fields are numbered 1, 2, ... in the order of the text, so the
    // compact form is written straight into one block: at most the text
    // plus three units per field.
    m_data = QString();
    const QChar *d = text.data();
    const int n = int(text.size());
    if (n == 0)
        return;
    const ushort sep = separator.unicode();
    int fields = 1;
    for (int i = 0; i < n; ++i)
        if (d[i].unicode() == sep)
            ++fields;
    // Separators inside quotes are counted too, which only makes the estimate larger. The last
    // three units are for the header space that is set aside after the last stored field.
    QString out(n + 3 * qMin(fields, int(NCD_MAX)) + 3, Qt::Uninitialized);
    ushort *o = reinterpret_cast<ushort *>(out.data());
    ushort *const begin = o;
    int current = 1;
    ushort *entry = o;
    o += 3;
    // entry marks the header of the field being read and o the next free unit. The header is
    // filled in only here, once the length is known, and space for the next one is then skipped.
    // Moving current on is left to the caller.
    auto close = [&]() {
        const quint32 len = quint32(o - entry - 3);
        if (len > 0 && IsNcdValid(current)) {
            entry[0] = ushort(current);
            entry[1] = ushort(len & 0xFFFF);
            entry[2] = ushort(len >> 16);
            entry = o;
        } else {
            o = entry; // an empty field (or one past the last number) leaves nothing
        }
        o += 3;
    };
    if (!quote) {
        int i = 0;
        while (i < n) {
            int j = i;
            while (j < n && d[j].unicode() != sep)
                ++j;
            std::copy(reinterpret_cast<const ushort *>(d + i), reinterpret_cast<const ushort *>(d + j), o);
            o += j - i;
            if (j < n) {
                close();
                // Stops one past NCD_MAX, so that the fields beyond it are all dropped and the
                // number cannot wrap in its 16 bits.
                if (current <= NCD_MAX)
                    ++current;
            }
            i = j + 1;
        }
    } else {
        // A separator inside quotes is text: "a;b";c gives a;b and c. A quote that is never closed
        // takes the rest of the text into its field. The quotes themselves are not stored, so the
        // output stays within the estimate.
        bool inQuotes = false;
        for (int i = 0; i < n; ++i) {
            const ushort c = d[i].unicode();
            // A backslash before a quote gives a plain quote, inside quotes or out; any other
            // backslash is kept as text.
            if (c == '\\' && i + 1 < n && d[i + 1].unicode() == '"') {
                *o++ = '"';
                ++i;
                continue;
            }
            if (c == '"') {
                if (inQuotes && i + 1 < n && d[i + 1].unicode() == '"') {
                    *o++ = '"';
                    ++i;
                    continue;
                }
                inQuotes = !inQuotes;
                continue;
            }
            if (c == sep && !inQuotes) {
                close();
                if (current <= NCD_MAX)
                    ++current;
                continue;
            }
            *o++ = c;
        }
    }
    // The last field has no separator after it and is closed here; after a trailing separator it
    // is empty and leaves nothing.
    close();
    // entry stands just after the last stored field, so the header space set aside beyond it is
    // not counted.
    const int used = int(entry - begin);
    if (used == 0)
        return;
    out.resize(used);
    // Up to 16 spare units are tolerated, to save one more allocation and copy.
    if (out.capacity() > used + 16)
        out.squeeze();
    m_data = std::move(out);
}

QDomElement ContCampo::ToXml() const
{
    QDomDocument own = XmlSerialiser::ThreadDoc(QStringLiteral("ContCampo"));
    return ToXml(own);
}

// The element is created by doc but not placed in its tree; the caller has to append it.
QDomElement ContCampo::ToXml(QDomDocument &doc) const
{
    QDomElement root = doc.createElement(QStringLiteral("ContCampo"));
    for (const FieldRef f : Fields()) {
        QDomElement cc = XmlSerialiser::CreateNode(QStringLiteral("cc"), QString(), root);
        XmlSerialiser::liToXml(QStringLiteral("nrColonna"), f.ncd, cc);
        XmlSerialiser::StringToXml(QStringLiteral("valore"), f.text.toString(), cc);
    }
    return root;
}

void ContCampo::FromXml(const QDomNode &node)
{
    const QDomNode record = XmlSerialiser::ChildOrSelf(node, QStringLiteral("ContCampo"));
    if (record.isNull())
        return;
    // Fields are merged into the record: those the node does not name are kept, and an empty value
    // removes its field. A child without a readable, valid number is skipped.
    for (QDomNode child = record.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement nr = child.firstChildElement(QStringLiteral("nrColonna"));
        if (nr.isNull())
            continue;
        bool ok = false;
        const int ncd = nr.text().trimmed().toInt(&ok);
        if (!ok || !IsNcdValid(ncd))
            continue;
        QString value;
        XmlSerialiser::XmlToQString(child, QStringLiteral("valore"), value);
        setValid(ncd, value);
    }
}

// Reads fields made of the byte 0x01, a code byte and Latin-1 text, and replaces the content. The
// bytes 01 03 41 42 give the text "AB" for field 2.
void ContCampo::ConvFromContCampoVer300(const QByteArray &bytes)
{
    m_data = QString();
    int current = 0;
    QString pending;
    // An empty text is not stored and does not remove an earlier text of the same number.
    auto store = [&]() {
        if (IsNcdValid(current) && !pending.isEmpty())
            setValid(current, pending);
        pending.clear();
    };
    const int n = bytes.size();
    for (int i = 0; i < n; ++i) {
        const uchar b = uchar(bytes.at(i));
        if (b == 0x01) {
            store();
            current = 0;
            if (i + 1 < n) {
                // The byte after the marker is taken as a code whatever its value, so 01 01 is one
                // marker with code 1. Codes 1 to 128 give 0 to 127, and codes 129 to 255 give 512
                // to 638.
                const uchar code = uchar(bytes.at(++i));
                if (code >= 1 && code <= 128)
                    current = code - 1;
                else if (code >= 129)
                    current = code + 383;
            }
            continue;
        }
        pending += QChar(ushort(b)); // Latin-1
    }
    // No marker follows the last field, so it is stored here.
    store();
}

// ---------------------------------------------------------------- sort keys

StruCampiChiaviSort::StruCampiChiaviSort()
{
    for (int i = 0; i < MAX_KEYS; ++i) {
        // A number below 1 ends the list of keys in IsLess, so without any SetKey only the sort
        // position decides.
        ncd[i] = 0;
        ascending[i] = true;
        alphaNumeric[i] = true;
        valueType[i] = 0;
    }
}

StruCampiChiaviSort::~StruCampiChiaviSort() = default;

// Keys have to be set from 0 upwards without a gap, because IsLess stops at the first unset one.
// An index out of range is ignored.
void StruCampiChiaviSort::SetKey(int i, int field, bool asc, int type, bool alpha)
{
    if (i < 0 || i >= MAX_KEYS)
        return;
    ncd[i] = field;
    ascending[i] = asc;
    valueType[i] = type;
    alphaNumeric[i] = alpha;
}

// Takes the keys in order, and the first one that differs decides; a missing field compares as an
// empty text. Type 0 with alphaNumeric uses the alphanumeric comparison, types 1 to 5 compare as
// decimals, and the rest compare as plain strings.
bool StruCampiChiaviSort::IsLess(const ContCampo &a, const ContCampo &b) const
{
    // The texts are compared where they are stored, through two scratch
    // strings that reuse their own headers (no allocation per comparison).
    thread_local QString scratchA;
    thread_local QString scratchB;
    for (int i = 0; i < MAX_KEYS; ++i) {
        const int n = ncd[i];
        if (n < 1)
            break;
        const auto pa = a.FindText(n);
        const auto pb = b.FindText(n);
        // Both texts are in use at once, hence two scratch strings. They still point into the
        // records after the return, so they must be set again before they are read.
        const QString &ta = rawText(scratchA, pa ? *pa : QStringView());
        const QString &tb = rawText(scratchB, pb ? *pb : QStringView());
        const int type = valueType[i];
        if (type == 0 && alphaNumeric[i]) {
            const int c = CStringTesto::compareStringAlphaNumeric(ta, tb, true);
            if (c == 0)
                continue;
            return ascending[i] ? c < 0 : c > 0;
        }
        if (type >= 1 && type <= 5) {
            if (ta == tb) {
                // The same text: equal, unless it is no number at all, which
                // compares neither less nor equal.
                if (ta.isEmpty() || !CDecimal(ta).IsNaN())
                    continue;
                return false;
            }
            const CDecimal da(ta);
            const CDecimal db(tb);
            if (ascending[i] ? da < db : db < da)
                return true;
            // Different texts can give the same number; the next key then decides.
            if (da == db)
                continue;
            return false;
        }
        const int c = ta.compare(tb);
        if (c == 0)
            continue;
        return ascending[i] ? c < 0 : c > 0;
    }
    // All keys are equal: the sort position decides, ascending even when the keys are descending.
    return a.GetSortPosition() < b.GetSortPosition();
}
