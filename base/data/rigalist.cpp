/*
 * Holds a list of rows and the work done on it: changes by position or over a whole column,
 * lookups, sorting, extraction, a digest, and a keyed store whose entries are rows found by four
 * key texts. A typical change asks permesso(), calls sysKeyIndexStale(), notes m_scritture, writes
 * through scrivi() and then tells the column indexes what happened. An index that is not told
 * falls behind and is built again by IndiceTesti(). Key lookups go through a hash that
 * sysKeyFind() fills on demand. RigheRiscritte gathers changed rows and hands them to RigaSet() in
 * groups.
 */
#include "base/data/rigalist.h"

#include "base/messages/apptext.h"
#include "base/common/waittool.h"
#include "system/cstringw.h"
#include "base/common/strurigheestrai.h"
#include "base/common/tipochiave.h"
#include "system/cstringconversione.h"
#include "system/cstringtesto.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>

namespace {

// The key fields of a system-key entry, compared without copying texts.
struct SysKeyId
{
    QString k[4];
    explicit SysKeyId(const ContCampo &cc)
    {
        for (int i = 0; i < 4; ++i)
            cc.CampoDatiGet(RigaList::NCD_SYSKEY_KEY1 + i, k[i]);
    }
    QString joined() const
    {
        // The separator keeps the borders between the four texts in the joined key: without it
        // "ab" + "c" and "a" + "bc" would both give "abc".
        return k[0] + QChar(0x1F) + k[1] + QChar(0x1F) + k[2] + QChar(0x1F) + k[3];
    }
    bool matches(const ContCampo &cc) const
    {
        for (int i = 0; i < 4; ++i) {
            const auto text = cc.FindText(RigaList::NCD_SYSKEY_KEY1 + i);
            // A field the record does not hold counts as an empty text, so an entry without a
            // fourth key matches a wanted record whose fourth key is empty.
            if (text ? *text != QStringView(k[i]) : !k[i].isEmpty())
                return false;
        }
        return true;
    }
};

QString fieldOf(const TipoRiga &row, qint32 ncd)
{
    QString text;
    row.ccValori.CampoDatiGet(ncd, text);
    return text;
}

// The fourth key is left unset, and since matches() compares all four, a lookup with this record
// finds only entries whose fourth key is empty. SysKey_IsKeySet() adds the fourth key itself.
ContCampo sysKeyRecord(const QString &section, const QString &key, const QString &subKey)
{
    ContCampo cc;
    cc.CampoDatiSet(RigaList::NCD_SYSKEY_KEY1, section);
    cc.CampoDatiSet(RigaList::NCD_SYSKEY_KEY2, key);
    cc.CampoDatiSet(RigaList::NCD_SYSKEY_KEY3, subKey);
    return cc;
}

// MD5 of the text's UTF-16 code units in little-endian byte order, as 32
// lower-case hexadecimal digits; the empty text gives the empty digest.
QString md5Utf16Le(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // Two bytes per code unit, low byte first whatever the byte order of the machine, so the same
    // text gives the same digest on each: "A" becomes the bytes 41 00.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    uchar *out = reinterpret_cast<uchar *>(bytes.data());
    const ushort *units = text.utf16();
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(units[i], out + 2 * i);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

// ---------------------------------------------------------------------------
// The column indexes

template <class F>
void RigaList::indiciSeguono(quint64 before, F follow)
{
    // before is the value of m_scritture noted ahead of the write. Only an index that was level
    // with the rows at that moment can follow a single change: after a write that took the count
    // from 7 to 8, an index at 7 is updated and set to 8, while one at 6 has missed something and
    // stays behind. When follow returns false the index stays behind too, and IndiceTesti() builds
    // it again.
    for (IndiceTenuto &kept : m_indici) {
        if (kept.allineato == before && follow(*kept.indice))
            kept.allineato = m_scritture;
    }
}

// For writes that touch no field text, such as renumbering or reserving room: the indexes still
// describe the rows and only need the new count. Using this after a change of texts would leave an
// index that passes for current and gives old answers.
void RigaList::indiciSenzaCambi(quint64 before)
{
    indiciSeguono(before, [](IndiceTestiColonna &) { return true; });
}

// Call it after the cell is written, since the index reads the new text from the row. Indexes of
// other columns have nothing to update and are just brought level with the write.
void RigaList::cellaCambiata(quint64 before, qint64 pos, qint32 ncd)
{
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        if (index.Ncd() == ncd)
            index.RigaCambiata(pos, righe().at(int(pos)));
        return true;
    });
}

// Lets the index of this column fall behind instead of updating it row by row, so a change of the
// whole column costs one rebuild at the next request, and none if nobody asks. The other columns
// stay level.
void RigaList::colonnaCambiata(quint64 before, qint32 ncd)
{
    indiciSeguono(before, [ncd](IndiceTestiColonna &index) { return index.Ncd() != ncd; });
}

IndiceTestiColonna *RigaList::IndiceTesti(qint32 ncd) const
{
    if (!ContCampo::IsNcdValid(ncd))
        return nullptr;
    IndiceTenuto *kept = nullptr;
    for (IndiceTenuto &k : m_indici)
        if (k.indice->Ncd() == ncd)
            kept = &k;
    if (!kept) {
        // A new index starts one count behind, so the test below finds it out of step and fills
        // it. The pointer is taken again from back() because push_back may have moved the
        // elements.
        m_indici.push_back(IndiceTenuto{std::make_unique<IndiceTestiColonna>(ncd), m_scritture - 1});
        kept = &m_indici.back();
    }
    // Rebuilds when the rows changed without the index being told, or when the index itself asks
    // to be compacted. The caller gets a pointer to the object held by the unique_ptr, which stays
    // in place when m_indici grows but not when the indexes are replaced, as prendi() does.
    if (kept->allineato != m_scritture || kept->indice->DaCompattare()) {
        kept->indice->Costruisci(righe());
        kept->allineato = m_scritture;
    }
    return kept->indice.get();
}

// Answers whether IndiceTesti() would return at once, without building anything: a column that has
// no index yet, one left behind and one due for compacting all give false.
bool RigaList::IndiceTestiPronto(qint32 ncd) const
{
    for (const IndiceTenuto &k : m_indici)
        if (k.indice->Ncd() == ncd)
            return k.allineato == m_scritture && !k.indice->DaCompattare();
    return false;
}

// ---------------------------------------------------------------------------
// Whole list

RigaList::RigaList(const RigaList &other)
    : m_vettore(other.righe())
    , m_nrUnico(other.m_nrUnico)
    , m_tipoLista(other.m_tipoLista)
    , m_sysKeyIndex(other.m_sysKeyIndex)
    , m_sysKeyIndexValid(other.m_sysKeyIndexValid)
{
}

RigaList::RigaList(RigaList &&other) noexcept
{
    // A list that may not be emptied now is copied.
    if (other.permesso())
        prendi(std::move(other));
    else
        *this = static_cast<const RigaList &>(other);
}

RigaList::~RigaList() = default;

RigaList &RigaList::operator=(const RigaList &other)
{
    if (this == &other || !permesso())
        return *this;
    scrivi() = other.righe();
    indiciVia();
    m_nrUnico = other.m_nrUnico;
    m_tipoLista = other.m_tipoLista;
    m_sysKeyIndex = other.m_sysKeyIndex;
    m_sysKeyIndexValid = other.m_sysKeyIndexValid;
    return *this;
}

// When this list refuses changes it stays as it is. When the source refuses them it must not be
// emptied, so its content is copied instead of moved.
RigaList &RigaList::operator=(RigaList &&other) noexcept
{
    if (this == &other || !permesso())
        return *this;
    if (!other.permesso())
        return *this = static_cast<const RigaList &>(other);
    prendi(std::move(other));
    return *this;
}

void RigaList::prendi(RigaList &&other)
{
    // The rows come with their indexes, which still describe them.
    scrivi() = std::move(other.m_vettore);
    m_indici = std::move(other.m_indici);
    // The counts of the two lists are unrelated, so alignment is translated: an index level with
    // the other list becomes level with this one, the rest are put one count behind. This has to
    // come after the write above, or the count they are compared with would no longer be the
    // current one.
    for (IndiceTenuto &kept : m_indici)
        kept.allineato = kept.allineato == other.m_scritture ? m_scritture : m_scritture - 1;
    other.m_indici.clear();
    // The source has lost its rows, so its count moves on, and its key index is marked invalid
    // further down because its positions point at rows that are gone.
    ++other.m_scritture;
    m_nrUnico = other.m_nrUnico;
    m_tipoLista = other.m_tipoLista;
    m_sysKeyIndex = std::move(other.m_sysKeyIndex);
    m_sysKeyIndexValid = other.m_sysKeyIndexValid;
    other.m_sysKeyIndexValid = false;
}

// Numbers start from 1 after the counter was reset, since it is raised before it is returned. 0 is
// the answer of a list that refuses changes.
qint64 RigaList::GetNewNrUnico()
{
    if (!permesso())
        return 0;
    return ++m_nrUnico;
}

void RigaList::SetNrUnico(TipoRiga &row)
{
    if (permesso())
        numera(row);
}

// The counter is the last number given, not the next one: after setting 41, GetNewNrUnico()
// returns 42. A value below a number already in the list leads to duplicates, and GetNrRiga() then
// finds the first of them.
void RigaList::SetNrUnicoCounter(qint64 counter)
{
    if (permesso())
        m_nrUnico = counter;
}

void RigaList::SetTipoLista(qint32 type)
{
    if (permesso())
        m_tipoLista = type;
}

void RigaList::clear()
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    scrivi().clear();
    indiciVia();
    m_nrUnico = 0;
    m_tipoLista = ListaLibera;
}

// Unlike clear(), it keeps the list type; the rows, the indexes and the number counter go in both.
void RigaList::EveryDelete()
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    scrivi().clear();
    indiciVia();
    m_nrUnico = 0;
}

void RigaList::reserve(qint64 count)
{
    const quint64 before = m_scritture;
    // QVector counts in int, so a larger request is cut to half the int range before the
    // conversion, which could otherwise overflow.
    scrivi().reserve(int(qMin<qint64>(count, std::numeric_limits<int>::max() / 2)));
    indiciSenzaCambi(before);
}

// Renumbers the rows 1, 2, 3 and so on in their present order and leaves the counter at the last
// one. A number kept elsewhere from before the call may now belong to another row.
void RigaList::NrUnicoResetAll()
{
    if (!permesso())
        return;
    const quint64 before = m_scritture;
    m_nrUnico = 0;
    for (TipoRiga &row : scrivi())
        row.nrUnico = ++m_nrUnico;
    indiciSenzaCambi(before);
}

// ---------------------------------------------------------------------------
// Rows by position

bool RigaList::RigaGet(qint64 pos, TipoRiga &out) const
{
    if (!IsValidIndex(pos))
        return false;
    out = righe().at(int(pos));
    return true;
}

bool RigaList::RigaSet(qint64 pos, const TipoRiga &row)
{
    if (!permesso())
        return false;
    // Replacing a row can change its key texts, so the system-key index is given up before the
    // write and sysKeyFind() fills it again when next needed.
    sysKeyIndexStale();
    if (!IsValidIndex(pos))
        return false;
    const quint64 before = m_scritture;
    scrivi()[int(pos)] = row;
    // The row is read back from the list after the write, so the indexes see exactly what was
    // stored. This matters in the overload that moves the row in, where the argument no longer
    // holds its content.
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigaCambiata(pos, righe().at(int(pos)));
        return true;
    });
    return true;
}

bool RigaList::RigaSet(qint64 pos, TipoRiga &&row)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    if (!IsValidIndex(pos))
        return false;
    const quint64 before = m_scritture;
    scrivi()[int(pos)] = std::move(row);
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigaCambiata(pos, righe().at(int(pos)));
        return true;
    });
    return true;
}

// The row is numbered inside the list, not in the caller's object, which stays untouched. By the
// time the indexes are told, count() already includes the new row, so it stands at count() - 1.
void RigaList::AddRiga(const TipoRiga &row, bool newNumber)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    const quint64 before = m_scritture;
    QVector<TipoRiga> &rows = scrivi();
    rows.append(row);
    if (newNumber)
        numera(rows.last());
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigheInserite(count() - 1, 1, righe());
        return true;
    });
}

void RigaList::AddRiga(TipoRiga &&row, bool newNumber)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    const quint64 before = m_scritture;
    QVector<TipoRiga> &rows = scrivi();
    rows.append(std::move(row));
    if (newNumber)
        numera(rows.last());
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigheInserite(count() - 1, 1, righe());
        return true;
    });
}

void RigaList::AddRighe(const RigaList &other, bool newNumber)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    // Appending a list to itself would walk a vector that grows during the loop. The copy fixes
    // the rows to add.
    if (&other == this) {
        const RigaList copy(other);
        AddRighe(copy, newNumber);
        return;
    }
    // Room for the new rows, growing by at least half of what is there:
    // an exact reserve would copy the whole list at every call, and a list
    // built by many appends of a few rows would grow in quadratic time.
    const int needed = righe().size() + other.righe().size();
    // For example, 1000 rows in a vector of capacity 1000, with 10 to add, reserve 1500 places
    // rather than 1010, so the next 49 calls of that size need no new allocation.
    if (needed > righe().capacity())
        reserve(qMax(needed, righe().size() + righe().size() / 2));
    for (const TipoRiga &row : other.righe())
        AddRiga(row, newNumber);
}

bool RigaList::InsertRigaAt(qint64 pos, const TipoRiga &row, bool newNumber)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    // A position outside the list is not an error here: a negative one means the start, one past
    // the end means append. The clamped value is also what the indexes receive.
    if (pos < 0)
        pos = 0;
    if (pos > righe().size())
        pos = righe().size();
    const quint64 before = m_scritture;
    QVector<TipoRiga> &rows = scrivi();
    rows.insert(int(pos), row);
    if (newNumber)
        numera(rows[int(pos)]);
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigheInserite(pos, 1, righe());
        return true;
    });
    return true;
}

bool RigaList::DeleteRiga(qint64 pos)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    if (!IsValidIndex(pos))
        return false;
    const quint64 before = m_scritture;
    scrivi().remove(int(pos));
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigheTolte(pos, 1);
        return true;
    });
    return true;
}

bool RigaList::DeleteRighe(qint64 first, qint64 count)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    if (!IsValidIndex(first) || count <= 0)
        return false;
    // A count that runs past the end is cut to the rows there are: with 10 rows, first 8 and count
    // 5 remove 2. The indexes must be told this n and not the count asked for.
    const qint64 n = qMin(count, qint64(righe().size()) - first);
    const quint64 before = m_scritture;
    scrivi().remove(int(first), int(n));
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigheTolte(first, n);
        return true;
    });
    return true;
}

void RigaList::InsertRigheAt(qint64 pos, const QVector<TipoRiga> &rows, bool newNumber)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    if (rows.isEmpty())
        return;
    // Noted once ahead of both ways through the function. The branch for an empty list may call
    // scrivi() twice, and the indexes have to be compared with the state before the first call.
    const quint64 before = m_scritture;
    if (righe().isEmpty()) {
        // Into an empty list the rows are taken as they are: the vector is
        // shared, not copied, and numbering makes the one copy needed.
        scrivi() = rows;
        if (newNumber)
            for (TipoRiga &row : scrivi())
                numera(row);
        indiciSeguono(before, [&](IndiceTestiColonna &index) {
            index.RigheInserite(0, righe().size(), righe());
            return true;
        });
        return;
    }
    pos = qBound(qint64(0), pos, qint64(righe().size()));
    const int at = int(pos);
    const int k = rows.size();
    // Open the gap once, then fill it.
    QVector<TipoRiga> &own = scrivi();
    own.insert(at, k, TipoRiga());
    for (int i = 0; i < k; ++i) {
        TipoRiga &target = own[at + i];
        target = rows.at(i);
        if (newNumber)
            numera(target);
    }
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigheInserite(pos, k, righe());
        return true;
    });
}

void RigaList::InsertRigheAt(qint64 pos, const RigaList &rows, bool newNumber)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    // Inserting a list into itself goes through a copy, because the rows to read and the vector
    // being opened up would otherwise be the same object.
    if (&rows == this) {
        const RigaList copy(rows);
        InsertRigheAt(pos, copy.righe(), newNumber);
        return;
    }
    InsertRigheAt(pos, rows.righe(), newNumber);
}

void RigaList::InsertRigheAt(qint64 pos, RigaList &&rows, bool newNumber)
{
    if (!permesso())
        return;
    // Rows of a list that may not be emptied now are copied.
    if (&rows == this || rows.righe().isEmpty() || !rows.permesso()) {
        InsertRigheAt(pos, static_cast<const RigaList &>(rows), newNumber);
        return;
    }
    const quint64 before = m_scritture;
    if (righe().isEmpty()) {
        // Into an empty list the rows move: numbering them then needs no
        // copy of the list they came in.
        sysKeyIndexStale();
        rows.sysKeyIndexStale();
        // The swap leaves the former empty vector of this list in the source, which is then
        // cleared through its own scrivi(), so that indexes of the source do not go on passing for
        // current.
        scrivi().swap(rows.scrivi());
        rows.scrivi().clear();
        if (newNumber)
            for (TipoRiga &row : scrivi())
                numera(row);
        indiciSeguono(before, [&](IndiceTestiColonna &index) {
            index.RigheInserite(0, righe().size(), righe());
            return true;
        });
        return;
    }
    // Many rows into a list of a few (an import into a table that holds its
    // one empty row): the list's own rows move around the new ones, in the
    // vector the new ones came in, instead of both being copied into a third
    // one of their joint size. A caller that reserved room for the list's
    // rows (an import does) so never holds the new rows twice. Rows shared
    // with another list are copied as before.
    if (!rows.righe().isDetached() || righe().size() > rows.righe().size()) {
        InsertRigheAt(pos, static_cast<const RigaList &>(rows), newNumber);
        return;
    }
    sysKeyIndexStale();
    rows.sysKeyIndexStale();
    QVector<TipoRiga> &joined = rows.scrivi();
    // Numbering happens before the list's own rows join the vector, so they keep the numbers they
    // have and only the incoming ones get new ones.
    if (newNumber)
        for (TipoRiga &row : joined)
            numera(row);
    const int at = int(qBound(qint64(0), pos, qint64(righe().size())));
    const int own = righe().size();
    const int k = joined.size();
    // Room for both lists is made ahead of the insert and the appends, so neither has to
    // reallocate halfway.
    if (joined.capacity() < joined.size() + own)
        joined.reserve(joined.size() + own);
    QVector<TipoRiga> &mine = scrivi();
    // With own rows A, B, incoming X, Y, Z and at = 1: one blank row goes in front, A is moved
    // into it, and B is appended after Z, giving A, X, Y, Z, B. The swap then hands that vector to
    // this list and leaves the moved-out shells in the source, where they are cleared.
    if (at > 0) {
        joined.insert(0, at, TipoRiga());
        for (int i = 0; i < at; ++i)
            joined[i] = std::move(mine[i]);
    }
    for (int i = at; i < own; ++i)
        joined.append(std::move(mine[i]));
    mine.swap(joined);
    joined.clear();
    // Seen from this list, k rows were inserted at position at, however the vectors were
    // exchanged, so the indexes get the same message as after a plain insert.
    indiciSeguono(before, [&](IndiceTestiColonna &index) {
        index.RigheInserite(at, k, righe());
        return true;
    });
}

bool RigaList::IsRigaProtetta(qint64 pos) const
{
    return IsValidIndex(pos) && righe().at(int(pos)).protezione != 0;
}

bool RigaList::SetTipoErroreRiga(qint64 pos, qint32 type)
{
    if (!permesso())
        return false;
    if (!IsValidIndex(pos))
        return false;
    // The comparison reads through righe(), so setting the type a row already has counts as no
    // write and returns false. A false result therefore covers a refused change, a bad position
    // and a type that was already there.
    if (righe().at(int(pos)).tipoErrore == type)
        return false;
    const quint64 before = m_scritture;
    const bool set = scrivi()[int(pos)].SetTipoErroreRiga(type);
    indiciSenzaCambi(before);
    return set;
}

bool RigaList::GetNrRiga(qint64 nrUnico, qint64 &out) const
{
    for (int i = 0; i < righe().size(); ++i) {
        if (righe().at(i).nrUnico == nrUnico) {
            out = i;
            return true;
        }
    }
    out = -1;
    return false;
}

// Finds the first row extracted from source row rigaBase, the position that the extracting
// RigheEstrai() stores in its copies. Negative values are turned away at once, so rows that carry
// a negative rigaBase cannot be found this way.
qint64 RigaList::GetNrRigaOrigine(qint64 rigaBase) const
{
    if (rigaBase < 0)
        return -1;
    for (int i = 0; i < righe().size(); ++i)
        if (righe().at(i).rigaBase == rigaBase)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Cells by position

bool RigaList::CampoDatiGet(qint64 pos, qint32 ncd, QString &out) const
{
    out.clear();
    if (!IsValidIndex(pos))
        return false;
    return righe().at(int(pos)).CampoDatiGet(ncd, out);
}

bool RigaList::FormulaGet(qint64 pos, qint32 ncd, QString &out) const
{
    out.clear();
    if (!IsValidIndex(pos))
        return false;
    return righe().at(int(pos)).FormulaGet(ncd, out);
}

// A list that refuses changes answers ERRCDSET_RIFIUTATO even for a bad position, as permission is
// tested first. The index is refreshed whatever the row's own result is: it reads the cell again,
// so a write that was turned down does no harm.
ErrCDSet RigaList::CampoDatiSet(qint64 pos, qint32 ncd, const QString &text)
{
    if (!permesso())
        return ERRCDSET_RIFIUTATO;
    sysKeyIndexStale();
    if (!IsValidIndex(pos))
        return ERRCDSET_INDICEERRATO;
    const quint64 before = m_scritture;
    const ErrCDSet result = scrivi()[int(pos)].CampoDatiSet(ncd, text);
    cellaCambiata(before, pos, ncd);
    return result;
}

ErrCDSet RigaList::FormulaSet(qint64 pos, qint32 ncd, const QString &text)
{
    if (!permesso())
        return ERRCDSET_RIFIUTATO;
    sysKeyIndexStale();
    if (!IsValidIndex(pos))
        return ERRCDSET_INDICEERRATO;
    const quint64 before = m_scritture;
    const ErrCDSet result = scrivi()[int(pos)].FormulaSet(ncd, text);
    cellaCambiata(before, pos, ncd);
    return result;
}

ErrCDSet RigaList::CampoDatiSetNumber(qint64 pos, qint32 ncd, CStringW &number, const CArrotonda &rounding,
                                      qint32 mode)
{
    if (!permesso())
        return ERRCDSET_RIFIUTATO;
    sysKeyIndexStale();
    if (!IsValidIndex(pos))
        return ERRCDSET_INDICEERRATO;
    const quint64 before = m_scritture;
    scrivi()[int(pos)].CampoDatiSetNumber(ncd, number, rounding, mode);
    cellaCambiata(before, pos, ncd);
    return ERRCDSET_OK;
}

bool RigaList::CampoDatiVuota(qint64 pos, qint32 ncd)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    if (!IsValidIndex(pos))
        return false;
    const quint64 before = m_scritture;
    scrivi()[int(pos)].CampoDatiVuota(ncd);
    cellaCambiata(before, pos, ncd);
    return true;
}

// ---------------------------------------------------------------------------
// One field in every row

bool RigaList::CampoDatiVuotaTutti(qint32 ncd)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    const quint64 before = m_scritture;
    // Goes over the rows through one call of scrivi(), so the whole pass needs one noted count and
    // one message to the indexes at the end.
    for (TipoRiga &row : scrivi())
        row.CampoDatiVuota(ncd);
    colonnaCambiata(before, ncd);
    return true;
}

bool RigaList::FormulaVuotaTutti(qint32 ncd)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    const quint64 before = m_scritture;
    for (TipoRiga &row : scrivi())
        row.FormulaVuota(ncd);
    colonnaCambiata(before, ncd);
    return true;
}

void RigaList::CampoDatiCambiaNcdTutti(qint32 from, qint32 to)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    const quint64 before = m_scritture;
    for (TipoRiga &row : scrivi())
        row.CampoDatiCambiaNcd(from, to);
    // The change touches two columns: one loses its texts and the other receives them, so the
    // indexes of both are left behind for a rebuild.
    indiciSeguono(before, [&](IndiceTestiColonna &index) { return index.Ncd() != from && index.Ncd() != to; });
}

void RigaList::CampoDatiTrimmedTutti(qint32 ncd)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    const quint64 before = m_scritture;
    for (TipoRiga &row : scrivi()) {
        const QString text = fieldOf(row, ncd);
        if (text.isEmpty())
            continue;
        const QString trimmed = text.trimmed();
        // Cells without blanks at the ends are not written again. A cell made of blanks alone
        // becomes empty.
        if (trimmed != text)
            row.CampoDatiSet(ncd, trimmed);
    }
    colonnaCambiata(before, ncd);
}

void RigaList::CampoDatiArrotondaImportiTutti(qint32 ncd, const CArrotonda &rounding, bool showZero)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    const quint64 before = m_scritture;
    for (TipoRiga &row : scrivi()) {
        const QString text = fieldOf(row, ncd);
        // Empty cells are passed over, so they stay empty instead of being read as a number and
        // written back as whatever text zero gets.
        if (text.isEmpty())
            continue;
        const QString rounded = CDecimal(text).GetAsQString(rounding, showZero);
        if (rounded != text)
            row.CampoDatiSet(ncd, rounded);
    }
    colonnaCambiata(before, ncd);
}

bool RigaList::CampoDatiReplaceTextAllRighe(qint32 ncd, const QString &oldText, const QString &newText)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    bool changed = false;
    const quint64 before = m_scritture;
    for (TipoRiga &row : scrivi()) {
        // The whole cell has to equal oldText; a part of a longer text is not replaced. An empty
        // oldText matches empty cells and fills them with newText. Equal old and new texts change
        // nothing and return false.
        if (fieldOf(row, ncd) == oldText && oldText != newText) {
            row.CampoDatiSet(ncd, newText);
            changed = true;
        }
    }
    colonnaCambiata(before, ncd);
    return changed;
}

// ---------------------------------------------------------------------------
// Lookups and counts

bool RigaList::GetNrRiga(qint32 ncd, const QString &text, qint64 &out) const
{
    for (int i = 0; i < righe().size(); ++i) {
        if (righe().at(i).AssertValue(ncd, text)) {
            out = i;
            return true;
        }
    }
    out = -1;
    return false;
}

bool RigaList::GetNrRiga(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2, qint64 &out) const
{
    for (int i = 0; i < righe().size(); ++i) {
        const TipoRiga &row = righe().at(i);
        if (row.AssertValue(ncd1, text1) && row.AssertValue(ncd2, text2)) {
            out = i;
            return true;
        }
    }
    out = -1;
    return false;
}

bool RigaList::GetNrRiga(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2, qint32 ncd3,
                         const QString &text3, qint64 &out) const
{
    for (int i = 0; i < righe().size(); ++i) {
        const TipoRiga &row = righe().at(i);
        if (row.AssertValue(ncd1, text1) && row.AssertValue(ncd2, text2) && row.AssertValue(ncd3, text3)) {
            out = i;
            return true;
        }
    }
    out = -1;
    return false;
}

// The first of the three fields with a text in the model decides; fields before it are empty in
// the model and must match as empty in the row too. With the model holding "", "X", "Y", a row
// with an empty ncd1 and "X" in ncd2 is found, and ncd3 is not looked at. Field numbers of 0 or
// less are skipped, and a model without any text finds nothing.
bool RigaList::GetNrRiga(const TipoRiga &model, qint32 ncd1, qint32 ncd2, qint32 ncd3, qint64 &out) const
{
    out = -1;
    const qint32 fields[3] = {ncd1, ncd2, ncd3};
    QString wanted[3];
    for (int f = 0; f < 3; ++f)
        if (fields[f] > 0)
            wanted[f] = fieldOf(model, fields[f]);
    for (int i = 0; i < righe().size(); ++i) {
        const TipoRiga &row = righe().at(i);
        for (int f = 0; f < 3; ++f) {
            if (fields[f] <= 0)
                continue;
            if (!row.AssertValue(fields[f], wanted[f]))
                break;
            if (!wanted[f].isEmpty()) {
                out = i;
                return true;
            }
        }
    }
    return false;
}

// n counts the matches from 0. With matches in rows 2, 5 and 9 of a list of 10, n = 1 gives 5 and
// n = 3 gives -1, but n = 10 lies outside the list, is taken as 0 and gives 2.
bool RigaList::GetNrRigaProgr(qint32 ncd, const QString &text, qint64 n, qint64 &out) const
{
    if (n < 0 || n >= righe().size())
        n = 0;
    qint64 found = 0;
    for (int i = 0; i < righe().size(); ++i) {
        if (righe().at(i).AssertValue(ncd, text)) {
            if (found == n) {
                out = i;
                return true;
            }
            ++found;
        }
    }
    out = -1;
    return false;
}

qint64 RigaList::ContaValoriUguali(qint32 ncd, const QString &text, qint64 max) const
{
    if (ncd < 1)
        return 0;
    qint64 n = 0;
    for (const TipoRiga &row : righe()) {
        // The count rises only on a match, before it is compared with max. A max of 1 thus stops
        // at the first match, while 0 or a negative max is not reached and counts through the
        // whole list.
        if (row.AssertValue(ncd, text) && ++n == max)
            break;
    }
    return n;
}

qint64 RigaList::ContaValoriUguali(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2,
                                   qint64 max) const
{
    if (ncd1 < 1)
        return 0;
    qint64 n = 0;
    for (const TipoRiga &row : righe()) {
        if (row.AssertValue(ncd1, text1) && row.AssertValue(ncd2, text2) && ++n == max)
            break;
    }
    return n;
}

qint64 RigaList::ContaValoriUguali(qint32 ncd1, const QString &text1, qint32 ncd2, const QString &text2,
                                   qint32 ncd3, const QString &text3, qint64 max) const
{
    if (ncd1 < 1)
        return 0;
    qint64 n = 0;
    for (const TipoRiga &row : righe()) {
        if (row.AssertValue(ncd1, text1) && row.AssertValue(ncd2, text2) && row.AssertValue(ncd3, text3)
            && ++n == max)
            break;
    }
    return n;
}

bool RigaList::IsCampoDatiUsed(qint32 a, qint32 b, qint32 c) const
{
    for (const TipoRiga &row : righe())
        if (row.ccValori.IsCampoDatiUsed(a, b, c))
            return true;
    return false;
}

// Each comparison adds 1 or 0. Protected and locked rows are counted apart, by protezione 1 and 2,
// whereas IsRigaProtetta() accepts any value but 0. An unknown kind gives 0 at the first row.
qint64 RigaList::ContaRighe(qint32 kind, qint32 ncd) const
{
    qint64 n = 0;
    for (const TipoRiga &row : righe()) {
        switch (kind) {
        case ContaErrori: n += row.tipoErrore == 2; break;
        case ContaWarning: n += row.tipoErrore == 1; break;
        case ContaProtette: n += row.protezione == 1; break;
        case ContaBloccate: n += row.protezione == 2; break;
        case ContaCampoUsato: n += row.IsCampoDatiUsed(ncd, 0, 0); break;
        default: return 0;
        }
    }
    return n;
}

// ---------------------------------------------------------------------------
// Sorting, extraction, indexes, digest

void RigaList::RigheSort(const StruCampiChiaviSort &keys)
{
    if (!permesso())
        return;
    sysKeyIndexStale();
    if (righe().isEmpty())
        return;
    const quint64 before = m_scritture;
    QVector<TipoRiga> &rows = scrivi();
    // Written before anything moves: RigheRiordinate() reads these positions afterwards to learn
    // where each row came from. All rows get one, even when just a range is sorted.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].ccValori.SetSortPosition(i);
    int first = 0;
    int last = rows.size() - 1;
    if (keys.rangeOnly) {
        const qint64 n = rows.size();
        // Both ends are pulled into the list: with 10 rows, a range from 4 to 20 becomes 4 to 9,
        // and negative ends become 0. A range still reversed after that sorts nothing, but the
        // sort positions have been written, so the indexes are brought level.
        qint64 f = keys.rangeFirst >= n ? n - 1 : keys.rangeFirst;
        qint64 l = keys.rangeLast >= n ? n - 1 : keys.rangeLast;
        first = int(std::max<qint64>(f, 0));
        last = int(std::max<qint64>(l, 0));
        if (last < first) {
            indiciSenzaCambi(before);
            return;
        }
    }
    auto less = [&keys](const TipoRiga &a, const TipoRiga &b) { return keys.IsLess(a.ccValori, b.ccValori); };
    std::sort(rows.begin() + first, rows.begin() + last + 1, less);
    // Each row's sort position tells where it stood: the indexes move their
    // rows the same way.
    indiciSeguono(before, [&](IndiceTestiColonna &index) { return index.RigheRiordinate(righe(), first, last); });
}

bool RigaList::RigheEstrai(const StruRigheEstrai &condition)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    // Taking all rows means there is nothing to drop, and the result tells whether rows went,
    // hence false.
    if (condition.tutteLeRighe)
        return false;
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(), righe().size());
    WaitTool *tool = wait.GetWaitTool();
    // Rows are kept in a new vector rather than deleted one by one, so the
    // extraction stays linear in the number of rows.
    QVector<TipoRiga> kept;
    kept.reserve(righe().size());
    bool removed = false;
    int i = 0;
    for (; i < righe().size(); ++i) {
        const TipoRiga &row = righe().at(i);
        if (condition.CondizioneVera(fieldOf(row, condition.ncd)))
            kept.append(row);
        else
            removed = true;
        if (tool && !tool->Step()) {
            // Row i has already been judged when the step is refused, so i moves on before
            // leaving. The loop below then keeps the remaining rows unjudged: an interrupted
            // extraction removes no row it has not examined.
            ++i;
            break;
        }
    }
    for (; i < righe().size(); ++i)
        kept.append(righe().at(i));
    // Without a dropped row the list is not written at all. With one, the column indexes are not
    // told which rows went and are built again at the next request.
    if (removed)
        scrivi() = kept;
    wait.Riuscito();
    return removed;
}

bool RigaList::RigheEstrai(const StruRigheEstrai &condition, RigaList &out) const
{
    // out is emptied before the rows are read, so extracting a list into itself goes through a
    // separate result.
    if (&out == this) {
        RigaList result;
        const bool ok = RigheEstrai(condition, result);
        out = result;
        return ok;
    }
    if (condition.tutteLeRighe) {
        out = *this;
        return true;
    }
    // Also sets the number counter of out back to 0, so the extracted rows are numbered from 1.
    // When the run is interrupted, out keeps the rows found so far.
    out.EveryDelete();
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(), righe().size());
    WaitTool *tool = wait.GetWaitTool();
    for (int i = 0; i < righe().size(); ++i) {
        const TipoRiga &row = righe().at(i);
        if (condition.CondizioneVera(fieldOf(row, condition.ncd))) {
            TipoRiga copy(row);
            // The copies are marked protected and remember their position in this list, which is
            // how GetNrRigaOrigine() finds them again. The position is the one at extraction time
            // and does not follow later changes here. With tutteLeRighe the rows are copied as
            // they stand, without these marks.
            copy.protezione = 1;
            copy.rigaBase = i;
            out.AddRiga(copy, true);
        }
        if (tool && !tool->Step())
            break;
    }
    wait.Riuscito();
    return true;
}

bool RigaList::RiempiMultiChiaviContainer(TipoChiave &index, qint32 ncd) const
{
    index.clear();
    if (ncd == 0)
        return false;
    for (int i = 0; i < righe().size(); ++i) {
        const QString text = fieldOf(righe().at(i), ncd);
        if (!text.isEmpty()) {
            // Every duplicate is kept; a lookup yields the newest pair.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            index.insertMulti(text, i);
            QT_WARNING_POP
        }
    }
    return true;
}

// Keeps one row per text, the first that holds it, where RiempiMultiChiaviContainer() keeps them
// all. Empty texts get no entry. Field 0 returns false with the index already emptied.
bool RigaList::RiempiChiaviContainer(TipoChiave &index, qint32 ncd) const
{
    index.clear();
    if (ncd == 0)
        return false;
    for (int i = 0; i < righe().size(); ++i) {
        const QString text = fieldOf(righe().at(i), ncd);
        if (text.isEmpty())
            continue;
        auto it = index.find(text);
        if (it == index.end())
            index.insert(text, i);
        else if (it.value() == -1)
            it.value() = i;
    }
    index.DeleteNrRigaNotValid();
    return true;
}

QString RigaList::CalcolaMd5(const ContCampo &fieldList, bool lockedOnly) const
{
    const int n = fieldList.QueryMaxNcdUsed();
    QVector<qint32> fields;
    fields.reserve(n);
    // The values of fieldList are themselves field numbers, read from its fields 1 to n. Their
    // order is the order in which the texts are joined, so the same fields listed differently can
    // give another digest.
    for (int i = 1; i <= n; ++i) {
        QString number;
        fieldList.CampoDatiGet(i, number);
        fields.append(CStringConversione::toInt(number));
    }
    QString digest;
    for (const TipoRiga &row : righe()) {
        if (lockedOnly && row.protezione != 2)
            continue;
        QString text;
        for (qint32 ncd : fields)
            if (ncd > 0)
                text += fieldOf(row, ncd);
        // The digests form a chain: with rows "A" and "B" the result is the MD5 of "B" followed by
        // the 32 digits of the MD5 of "A". The last digest thus depends on every counted row and
        // on their order. Rows at the start whose listed fields are all empty leave it empty, as
        // does a list without counted rows.
        text += digest;
        digest = md5Utf16Le(text);
    }
    return digest;
}

// ---------------------------------------------------------------------------
// System keys

qint64 RigaList::sysKeyFind(const ContCampo &keys) const
{
    const SysKeyId wanted(keys);
    // The hash is filled at the first lookup after it went stale, so a series of changes costs one
    // rebuild and not one each.
    if (!m_sysKeyIndexValid) {
        m_sysKeyIndex.clear();
        m_sysKeyIndex.reserve(righe().size());
        for (int i = 0; i < righe().size(); ++i) {
            const QString key = SysKeyId(righe().at(i).ccValori).joined();
            // Of rows with the same key the first is kept, which is also the one the walk further
            // down would find. Without this test a later insert would replace its position.
            if (!m_sysKeyIndex.contains(key))
                m_sysKeyIndex.insert(key, i);
        }
        m_sysKeyIndexValid = true;
    }
    // Rows with the same four texts have the same joined key; the joined
    // key of texts holding the separator may also be another row's, so a
    // hit is checked and, when it is not the entry, the rows are walked.
    const auto it = m_sysKeyIndex.constFind(wanted.joined());
    if (it == m_sysKeyIndex.constEnd())
        return -1;
    if (wanted.matches(righe().at(it.value()).ccValori))
        return it.value();
    for (int i = 0; i < righe().size(); ++i)
        if (wanted.matches(righe().at(i).ccValori))
            return i;
    return -1;
}

bool RigaList::SysKey_ContCampoSet(const ContCampo &record)
{
    if (!permesso())
        return false;
    QString section;
    record.CampoDatiGet(NCD_SYSKEY_KEY1, section);
    if (section.isEmpty())
        return false;
    // The lookup compares all four keys, so in the branch below the record replaces an entry with
    // the same keys and the positions in the key index stay right.
    const qint64 pos = sysKeyFind(record);
    if (pos >= 0) {
        TipoRiga &row = scrivi()[int(pos)];
        // The entry is replaced whole: fields it held that record lacks are gone afterwards. An
        // identical record returns false, so the result means that something changed.
        if (row.ccValori.ContentIsSame(record))
            return false;
        row.ccValori = record;
        return true;
    }
    // A new entry goes at the end: the index stays good with it added.
    const bool indexed = m_sysKeyIndexValid;
    TipoRiga row;
    row.ccValori = record;
    AddRiga(row, true);
    // AddRiga() has marked the key index stale, so the flag noted before the call decides whether
    // it can be kept. sysKeyFind() above leaves it valid; adding this one key spares a full refill
    // for each entry when many are added in a row.
    if (indexed) {
        const QString key = SysKeyId(record).joined();
        if (!m_sysKeyIndex.contains(key))
            m_sysKeyIndex.insert(key, int(righe().size() - 1));
        m_sysKeyIndexValid = true;
    }
    return true;
}

bool RigaList::SysKey_ContCampoSet(const ContCampo &record, const QString &section, const QString &key,
                                   const QString &subKey)
{
    if (section.isEmpty())
        return false;
    ContCampo copy(record);
    copy.CampoDatiSet(NCD_SYSKEY_KEY1, section);
    copy.CampoDatiSet(NCD_SYSKEY_KEY2, key);
    copy.CampoDatiSet(NCD_SYSKEY_KEY3, subKey);
    return SysKey_ContCampoSet(copy);
}

bool RigaList::SysKey_ContCampoGet(ContCampo &record) const
{
    ContCampo keys;
    for (qint32 ncd = NCD_SYSKEY_KEY1; ncd <= NCD_SYSKEY_KEY4; ++ncd)
        keys.CampoDatiSetCopy(ncd, record);
    // The record is cut down to its four keys before the search, so after a miss the caller gets
    // it back with the keys alone. After a hit it holds the entire entry, keys included.
    record = keys;
    QString section;
    record.CampoDatiGet(NCD_SYSKEY_KEY1, section);
    if (section.isEmpty())
        return false;
    const qint64 pos = sysKeyFind(record);
    if (pos < 0)
        return false;
    record = righe().at(int(pos)).ccValori;
    return true;
}

bool RigaList::SysKey_ContCampoGet(ContCampo &record, const QString &section, const QString &key,
                                   const QString &subKey) const
{
    record = ContCampo();
    if (section.isEmpty())
        return false;
    ContCampo found = sysKeyRecord(section, key, subKey);
    if (!SysKey_ContCampoGet(found))
        return false;
    // This overload hands back the entry without its keys, which the caller already knows. On a
    // miss record is left empty, not as it came in.
    SysKey_ContCampoVuotaKey(found);
    record = found;
    return true;
}

bool RigaList::SysKey_SetValue(const QString &value, const QString &section, const QString &key,
                               const QString &subKey)
{
    if (section.isEmpty())
        return false;
    ContCampo record = sysKeyRecord(section, key, subKey);
    record.CampoDatiSet(NCD_SYSKEY_VALUE, value);
    return SysKey_ContCampoSet(record);
}

bool RigaList::SysKey_SetValue(qint64 number, const QString &section, const QString &key, const QString &subKey)
{
    return SysKey_SetValue(QString::number(number), section, key, subKey);
}

bool RigaList::SysKey_GetValue(QString &out, const QString &section, const QString &key,
                               const QString &subKey) const
{
    // Cleared ahead of the search, so a failed call does not leave an old value behind. The
    // overloads for bool and numbers do the same with false and 0; the return value tells a
    // missing entry from one that holds such a value.
    out.clear();
    if (section.isEmpty())
        return false;
    const qint64 pos = sysKeyFind(sysKeyRecord(section, key, subKey));
    if (pos < 0)
        return false;
    righe().at(int(pos)).ccValori.CampoDatiGet(NCD_SYSKEY_VALUE, out);
    return true;
}

bool RigaList::SysKey_GetValue(bool &out, const QString &section, const QString &key, const QString &subKey) const
{
    out = false;
    QString text;
    if (!SysKey_GetValue(text, section, key, subKey))
        return false;
    out = CStringConversione::toBool(text);
    return true;
}

bool RigaList::SysKey_GetValue(qint32 &out, const QString &section, const QString &key,
                               const QString &subKey) const
{
    out = 0;
    QString text;
    if (!SysKey_GetValue(text, section, key, subKey))
        return false;
    out = CStringConversione::toInt(text);
    return true;
}

bool RigaList::SysKey_GetValue(qint64 &out, const QString &section, const QString &key,
                               const QString &subKey) const
{
    out = 0;
    QString text;
    if (!SysKey_GetValue(text, section, key, subKey))
        return false;
    out = CStringConversione::toLong(text);
    return true;
}

// The lookup that takes all four keys from its arguments: an empty fourthKey finds only an entry
// whose fourth key is empty, and does not stand for any value.
bool RigaList::SysKey_IsKeySet(const QString &section, const QString &key, const QString &subKey,
                               const QString &fourthKey) const
{
    if (section.isEmpty())
        return false;
    ContCampo keys = sysKeyRecord(section, key, subKey);
    keys.CampoDatiSet(NCD_SYSKEY_KEY4, fourthKey);
    return sysKeyFind(keys) >= 0;
}

bool RigaList::SysKey_DeleteAllKey(const QString &section, const QString &key, const QString &subKey)
{
    if (!permesso())
        return false;
    sysKeyIndexStale();
    // Empty keys widen the deletion from the right: a section alone takes all its entries, section
    // and key all their subkeys. A subkey without its key is refused. True means the request was
    // acceptable, even when no row matched.
    if (section.isEmpty() || (key.isEmpty() && !subKey.isEmpty()))
        return false;
    QVector<TipoRiga> kept;
    kept.reserve(righe().size());
    for (const TipoRiga &row : righe()) {
        const bool match = fieldOf(row, NCD_SYSKEY_KEY1) == section
                           && (key.isEmpty() || fieldOf(row, NCD_SYSKEY_KEY2) == key)
                           && (subKey.isEmpty() || fieldOf(row, NCD_SYSKEY_KEY3) == subKey);
        if (!match)
            kept.append(row);
    }
    if (kept.size() != righe().size())
        scrivi() = kept;
    return true;
}

bool RigaList::SysKey_CopyFromOther(const RigaList &other, const QString &section, const QString &key,
                                    const QString &subKey)
{
    if (!permesso())
        return false;
    // The filters must be given from the left: a key needs its section and a subkey its key. With
    // all three empty, the entries of the other list are all offered for copying.
    if ((!key.isEmpty() && section.isEmpty()) || (!subKey.isEmpty() && key.isEmpty()))
        return false;
    const RigaList source(other); // safe when other is this list
    bool changed = false;
    for (const TipoRiga &row : source.righe()) {
        if (!section.isEmpty() && fieldOf(row, NCD_SYSKEY_KEY1) != section)
            continue;
        if (!key.isEmpty() && fieldOf(row, NCD_SYSKEY_KEY2) != key)
            continue;
        if (!subKey.isEmpty() && fieldOf(row, NCD_SYSKEY_KEY3) != subKey)
            continue;
        // Whole records travel, fourth key and further fields included. Rows with an empty section
        // are turned down by SysKey_ContCampoSet() and count as no change.
        if (SysKey_ContCampoSet(row.ccValori))
            changed = true;
    }
    return changed;
}

bool RigaList::SysKey_ReplaceValueFromOther(const RigaList &other)
{
    if (!permesso())
        return false;
    bool changed = false;
    for (TipoRiga &row : scrivi()) {
        ContCampo entry(row.ccValori);
        // The search replaces its argument even on a miss, so it works on a copy of the row. A hit
        // has the same four keys, so the whole record can be exchanged without upsetting the key
        // index; entries unknown to the other list stay as they are.
        if (other.SysKey_ContCampoGet(entry) && !entry.ContentIsSame(row.ccValori)) {
            row.ccValori = entry;
            changed = true;
        }
    }
    return changed;
}

bool RigaList::SysKey_AddReplaceFromOther(const RigaList &other)
{
    if (!permesso())
        return false;
    const RigaList source(other);
    bool changed = false;
    for (const TipoRiga &row : source.righe()) {
        // Each record is put together from the value and the first three keys, so other fields do
        // not come along, whereas SysKey_CopyFromOther() carries the full record.
        if (SysKey_SetValue(fieldOf(row, NCD_SYSKEY_VALUE), fieldOf(row, NCD_SYSKEY_KEY1),
                            fieldOf(row, NCD_SYSKEY_KEY2), fieldOf(row, NCD_SYSKEY_KEY3)))
            changed = true;
    }
    return changed;
}

void RigaList::SysKey_ContCampoVuotaKey(ContCampo &record)
{
    for (qint32 ncd = NCD_SYSKEY_KEY1; ncd <= NCD_SYSKEY_KEY4; ++ncd)
        record.CampoDatiVuota(ncd);
}

// Holds a reference to the list, which therefore has to outlive this object, as the destructor
// still writes to it. A batch below 1 is taken as 1, and each Set() then writes at once.
RigheRiscritte::RigheRiscritte(RigaList &rows, int batch)
    : m_rows(rows)
    , m_batch(qMax(1, batch))
{
    m_pending.reserve(size_t(m_batch));
}

RigheRiscritte::~RigheRiscritte()
{
    Flush();
}

// Until the next Flush() the list still shows the old row. The position is used only then, so rows
// must not be inserted, removed or sorted in between, or the new content lands on another row.
void RigheRiscritte::Set(qint64 pos, TipoRiga &&row)
{
    m_pending.emplace_back(pos, std::move(row));
    if (int(m_pending.size()) >= m_batch)
        Flush();
}

void RigheRiscritte::Flush()
{
    // Rows are written in the order they were set, so of two for the same position the later one
    // stands.
    for (auto &[pos, row] : m_pending)
        m_rows.RigaSet(pos, std::move(row));
    m_pending.clear();
}
