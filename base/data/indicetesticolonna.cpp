/*
 * Indexes the texts of one column, so that rows sharing a text share one number and proposals can
 * be searched without reading the rows. m_idRiga gives each row its text number, or -1 for an
 * empty text; m_voci holds the texts with their row counts, m_tabella finds a number by hash, and
 * m_maiuscole holds the upper-case forms that searches compare. After Costruisci the owner must
 * report inserted, removed, changed and reordered rows, or the positions drift apart. A change
 * takes a new version, which makes the results kept by Cerca stale.
 */
#include "base/data/indicetesticolonna.h"

#include "base/data/tiporiga.h"

#include <QHash>

#include <algorithm>
#include <atomic>

namespace {

// Texts that went before the index is made again, compact: more than the
// live ones, and more than a few.
constexpr qint64 kMorteTollerate = 4096;

// The numbers of the states of the indexes, all different.
std::atomic<quint64> g_versioni{0};

} // namespace

IndiceTestiColonna::IndiceTestiColonna(qint32 ncd)
    : m_ncd(ncd)
    , m_versione(++g_versioni)
{
}

void IndiceTestiColonna::cambiato()
{
    m_versione = ++g_versioni;
}

// Lists each text once, in the order of the first rows showing them. The views own no characters,
// so use them before the index changes.
std::vector<QStringView> IndiceTestiColonna::TestiNellOrdine() const
{
    std::vector<QStringView> out;
    out.reserve(size_t(m_vivi));
    std::vector<bool> seen(m_voci.size(), false);
    for (const qint32 id : m_idRiga) {
        if (id >= 0 && !seen[size_t(id)]) {
            seen[size_t(id)] = true;
            out.push_back(testo(id));
        }
    }
    return out;
}

QStringView IndiceTestiColonna::testoDi(const TipoRiga &row, qint32 ncd)
{
    const std::optional<QStringView> text = row.Valori().FindText(ncd);
    return text ? *text : QStringView();
}

// ---------------------------------------------------------------------------
// The distinct texts

qint32 IndiceTestiColonna::trova(QStringView text, uint hash) const
{
    if (m_tabella.empty())
        return -1;
    const size_t mask = m_tabella.size() - 1;
    // Linear probing from the slot the hash picks: with 1024 slots a hash of 5000 starts at 904.
    // The loop ends because the table is kept at most half full, and single entries are not taken
    // out, so an empty slot proves that the text is absent.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const qint32 id = m_tabella[slot];
        if (id < 0)
            return -1;
        if (m_voci[size_t(id)].hash == hash && testo(id) == text)
            return id;
    }
}

void IndiceTestiColonna::ingrandisciTabella()
{
    // The size stays a power of two, which the mask needs. The first text makes 1024 slots; the
    // 512th makes 2048, since 2 * 512 reaches the old size. Stored hashes are reused and the texts
    // are known to differ, so no text is compared.
    size_t size = m_tabella.empty() ? 1024 : m_tabella.size() * 2;
    while (size < 2 * m_voci.size() + 2)
        size *= 2;
    m_tabella.assign(size, -1);
    const size_t mask = size - 1;
    for (size_t id = 0; id < m_voci.size(); ++id) {
        size_t slot = m_voci[id].hash & mask;
        while (m_tabella[slot] >= 0)
            slot = (slot + 1) & mask;
        m_tabella[slot] = qint32(id);
    }
}

// Returns the number of a text, entering it when new; an empty text has none. The row is not
// counted here, so callers go on to aggiungi. Numbers are positions in m_voci and stay fixed until
// Costruisci, even while no row shows the text.
qint32 IndiceTestiColonna::idDi(QStringView text)
{
    if (text.isEmpty())
        return -1;
    const uint hash = qHash(text);
    const qint32 found = trova(text, hash);
    if (found >= 0)
        return found;
    Voce v;
    v.testo = text.toString();
    v.hash = hash;
    // The start is noted for each text because an upper-case form can be longer than its text: a
    // German sharp s becomes SS.
    v.inizioMaiuscolo = qint64(m_maiuscole.size());
    const QString upper = v.testo.toUpper();
    m_maiuscole.insert(m_maiuscole.end(), upper.begin(), upper.end());
    m_maiuscole.push_back(QChar(0));
    const qint32 id = qint32(m_voci.size());
    m_voci.push_back(std::move(v));
    // Put in order with the others at the next request, all at once: one
    // by one, the rows of a long paste would each move half the order.
    if (m_perTestoPronto)
        m_perTestoNuovi.push_back(id);
    if (2 * m_voci.size() >= m_tabella.size()) {
        ingrandisciTabella();
    } else {
        const size_t mask = m_tabella.size() - 1;
        size_t slot = hash & mask;
        while (m_tabella[slot] >= 0)
            slot = (slot + 1) & mask;
        m_tabella[slot] = id;
    }
    return id;
}

// m_vivi counts the texts shown by at least one row, so it moves only when a count leaves 0 here,
// or returns to it in togli. A text whose count is 0 keeps its number and is counted again if it
// comes back.
void IndiceTestiColonna::aggiungi(qint32 id)
{
    if (id >= 0 && m_voci[size_t(id)].righe++ == 0)
        ++m_vivi;
}

void IndiceTestiColonna::togli(qint32 id)
{
    if (id >= 0 && --m_voci[size_t(id)].righe == 0)
        --m_vivi;
}

// ---------------------------------------------------------------------------
// Kept by the list

void IndiceTestiColonna::Costruisci(const QVector<TipoRiga> &rows)
{
    // Made afresh, not in the room of the old one: a compact index is
    // also a smaller one.
    m_idRiga = std::vector<qint32>();
    m_voci = std::vector<Voce>();
    m_maiuscole = std::vector<QChar>();
    m_tabella = std::vector<qint32>();
    m_segni = std::vector<quint8>();
    m_perTesto = std::vector<qint32>();
    m_perTestoNuovi = std::vector<qint32>();
    m_perTestoPronto = false;
    m_vivi = 0;
    for (Trovati *found : {&m_trovati[0], &m_trovati[1], &m_tutti})
        *found = Trovati();
    // The texts are numbered from the last row back: the order in which
    // the latest rows show them, which the lists of proposals mostly keep,
    // so that a list reads its texts one after the other in memory.
    m_idRiga.assign(size_t(rows.size()), -1);
    // Rows A, B, A give A the number 0 and B the number 1, so m_idRiga becomes 0, 1, 0.
    for (qint64 pos = rows.size() - 1; pos >= 0; --pos) {
        const qint32 id = idDi(testoDi(rows.at(int(pos)), m_ncd));
        aggiungi(id);
        m_idRiga[size_t(pos)] = id;
    }
    m_maiuscole.shrink_to_fit();
    cambiato();
}

void IndiceTestiColonna::RigaCambiata(qint64 pos, const TipoRiga &row)
{
    if (pos < 0 || pos >= Righe())
        return;
    const QStringView text = testoDi(row, m_ncd);
    const qint32 old = m_idRiga[size_t(pos)];
    // An unchanged text returns before cambiato, so an edit in another column leaves the kept
    // results usable.
    if (old >= 0 ? testo(old) == text : text.isEmpty())
        return;
    togli(old);
    const qint32 id = idDi(text);
    aggiungi(id);
    m_idRiga[size_t(pos)] = id;
    cambiato();
}

void IndiceTestiColonna::RigheInserite(qint64 pos, qint64 count, const QVector<TipoRiga> &rows)
{
    if (count <= 0)
        return;
    std::vector<qint32> ids;
    ids.reserve(size_t(count));
    // rows must already contain the new rows at pos. Their numbers are collected first and
    // inserted in one go, so the rows behind are moved once.
    for (qint64 i = pos; i < pos + count; ++i) {
        const qint32 id = idDi(testoDi(rows.at(int(i)), m_ncd));
        aggiungi(id);
        ids.push_back(id);
    }
    m_idRiga.insert(m_idRiga.begin() + pos, ids.begin(), ids.end());
    cambiato();
}

void IndiceTestiColonna::RigheTolte(qint64 first, qint64 count)
{
    const qint64 end = qMin(first + count, Righe());
    if (first < 0 || first >= end)
        return;
    // The counts are lowered from the stored numbers, not from the rows, so it does not matter
    // whether the list has dropped them yet. Of 10 rows, first 8 and count 5 removes the last two.
    for (qint64 i = first; i < end; ++i)
        togli(m_idRiga[size_t(i)]);
    m_idRiga.erase(m_idRiga.begin() + first, m_idRiga.begin() + end);
    cambiato();
}

bool IndiceTestiColonna::RigheRiordinate(const QVector<TipoRiga> &rows, qint64 first, qint64 last)
{
    if (last < first)
        return true;
    if (first < 0 || last >= Righe())
        return false;
    // Each row carries the position it had before the sort, and its number is fetched from there.
    // The copy is needed because the range is overwritten while it is read. A position outside the
    // range gives false with part of the range possibly written already, after which Costruisci
    // has to make the index again. Row counts stay as they are, as no text comes or goes.
    const std::vector<qint32> before(m_idRiga.begin() + first, m_idRiga.begin() + last + 1);
    for (qint64 j = first; j <= last; ++j) {
        const qint64 from = rows.at(int(j)).Valori().GetSortPosition();
        if (from < first || from > last)
            return false;
        m_idRiga[size_t(j)] = before[size_t(from - first)];
    }
    cambiato();
    return true;
}

bool IndiceTestiColonna::DaCompattare() const
{
    // With 3000 live and 7000 dead texts it is time to rebuild; with 5 live and 100 dead, or 5000
    // of each, it is not.
    const qint64 morti = qint64(m_voci.size()) - m_vivi;
    return morti > m_vivi && morti > kMorteTollerate;
}

// ---------------------------------------------------------------------------
// Reading

QString IndiceTestiColonna::TestoDellaRiga(qint64 pos) const
{
    if (pos < 0 || pos >= Righe() || m_idRiga[size_t(pos)] < 0)
        return QString();
    return m_voci[size_t(m_idRiga[size_t(pos)])].testo;
}

bool IndiceTestiColonna::RigaHaTesto(qint64 pos, QStringView text) const
{
    if (pos < 0 || pos >= Righe())
        return false;
    const qint32 id = m_idRiga[size_t(pos)];
    return id >= 0 ? testo(id) == text : text.isEmpty();
}

qint64 IndiceTestiColonna::Occorrenze(QStringView text) const
{
    if (text.isEmpty())
        return 0;
    const qint32 id = trova(text, qHash(text));
    return id >= 0 ? m_voci[size_t(id)].righe : 0;
}

qint64 IndiceTestiColonna::MemoriaTrovati() const
{
    // What one entry shares with another is counted once; the strings of
    // the pairs are the index's own.
    qint64 bytes = 0;
    QVector<const void *> seen;
    const auto once = [&seen](const void *data) {
        if (seen.contains(data))
            return false;
        seen.append(data);
        return true;
    };
    for (const Trovati *found : {&m_trovati[0], &m_trovati[1], &m_tutti}) {
        if (once(found->id.constData()))
            bytes += qint64(found->id.capacity()) * qint64(sizeof(qint32));
        if (once(found->inizi.constData()))
            bytes += qint64(found->inizi.capacity()) * qint64(sizeof(Inizio));
        if (once(found->coppie.coppie().constData()))
            bytes += qint64(found->coppie.coppie().capacity()) * qint64(sizeof(stringPair));
        if (once(found->coppie.righe().constData()))
            bytes += qint64(found->coppie.righe().capacity()) * qint64(sizeof(qint32));
    }
    return bytes;
}

qint64 IndiceTestiColonna::Memoria() const
{
    qint64 bytes = qint64(sizeof(*this));
    bytes += qint64(m_idRiga.capacity() * sizeof(qint32));
    bytes += qint64(m_voci.capacity() * sizeof(Voce));
    // Each text's own block: its header, the characters and the ending 0,
    // and what the allocator keeps beside a block.
    for (const Voce &v : m_voci)
        bytes += qint64(sizeof(QArrayData)) + 2 * (v.testo.capacity() + 1) + 16;
    bytes += qint64(m_maiuscole.capacity() * sizeof(QChar));
    bytes += qint64(m_tabella.capacity() * sizeof(qint32));
    bytes += qint64(m_segni.capacity());
    bytes += qint64((m_perTesto.capacity() + m_perTestoNuovi.capacity()) * sizeof(qint32));
    return bytes + MemoriaTrovati();
}

// ---------------------------------------------------------------------------
// Searching

IndiceTestiColonna::Inizio IndiceTestiColonna::inizio(qint32 id) const
{
    Inizio start{};
    const QStringView upper = maiuscolo(id);
    for (int i = 0; i < kInizio && i < upper.size(); ++i)
        start[size_t(i)] = upper.at(i).unicode();
    return start;
}

bool IndiceTestiColonna::concorda(const Ricerca &before, const Ricerca &search)
{
    // A kept result can be narrowed only if the new text extends the old one: RO serves ROS, but
    // going back from ROS to RO needs another search, as texts were already dropped. The other
    // settings must be equal, since they decide the order, the row left out and the flags of the
    // pairs.
    return before.contenuto == search.contenuto && before.ordinati == search.ordinati
           && before.dallaFine == search.dallaFine && before.rigaEsclusa == search.rigaEsclusa
           && before.flags == search.flags
           && (search.contenuto ? search.testo.contains(before.testo) : search.testo.startsWith(before.testo));
}

bool IndiceTestiColonna::corrisponde(qint32 id, const Inizio &start, const Ricerca &search) const
{
    // search.testo is compared as given with upper-case forms, so it has to arrive in upper case.
    const QString &typed = search.testo;
    if (search.contenuto)
        return maiuscolo(id).contains(QStringView(typed));
    // The first characters decide alone for a short typed text: the
    // padding 0 of a shorter form differs from any typed character.
    const int n = qMin(typed.size(), kInizio);
    for (int i = 0; i < n; ++i)
        if (start[size_t(i)] != typed.at(i).unicode())
            return false;
    // A typed 0 could equal the padding, so such a text, like one longer than kInizio, is checked
    // against the whole form.
    return typed.size() <= kInizio && !typed.contains(QChar(0)) ? true : maiuscolo(id).startsWith(QStringView(typed));
}

// Numbers in the order of their texts, including those no row shows, which the caller filters out.
// After the first full sort only the numbers added since are sorted and merged in.
const std::vector<qint32> &IndiceTestiColonna::perTesto()
{
    const auto less = [this](qint32 a, qint32 b) { return m_voci[size_t(a)].testo < m_voci[size_t(b)].testo; };
    if (!m_perTestoPronto) {
        m_perTesto.resize(m_voci.size());
        for (size_t id = 0; id < m_voci.size(); ++id)
            m_perTesto[id] = qint32(id);
        std::sort(m_perTesto.begin(), m_perTesto.end(), less);
        m_perTestoNuovi.clear();
        m_perTestoPronto = true;
    } else if (!m_perTestoNuovi.empty()) {
        std::sort(m_perTestoNuovi.begin(), m_perTestoNuovi.end(), less);
        const auto added = m_perTesto.insert(m_perTesto.end(), m_perTestoNuovi.begin(), m_perTestoNuovi.end());
        std::inplace_merge(m_perTesto.begin(), added, m_perTesto.end(), less);
        m_perTestoNuovi.clear();
    }
    return m_perTesto;
}

// Puts ids in the order of the rows or, when that is not asked for, leaves their order. In both
// cases a text that only the excluded row shows drops out. For rows A, B, A, C read from the end
// the order is C, A, B; with the last row excluded it is A, B.
void IndiceTestiColonna::ordina(std::vector<qint32> &ids, const Ricerca &search, bool every)
{
    const qint64 skip = search.rigaEsclusa;
    if (!search.ordinati) {
        // Only the row left out can take a text away: when it is the one
        // row holding it.
        const qint32 own = skip >= 0 && skip < Righe() ? m_idRiga[size_t(skip)] : -1;
        if (own >= 0 && m_voci[size_t(own)].righe == 1) {
            const auto it = std::find(ids.begin(), ids.end(), own);
            if (it != ids.end())
                ids.erase(it);
        }
        return;
    }
    if (ids.empty())
        return;
    if (m_segni.size() < m_voci.size())
        m_segni.assign(m_voci.size(), 0);
    // Candidates are marked 1 (every live text is one when every is set),
    // and 2 once the walk met them.
    quint8 *marks = m_segni.data();
    // With every set the marks stay 0 and count as wanted, which saves marking each candidate.
    const quint8 wanted = every ? 0 : 1;
    if (!every)
        for (qint32 id : ids)
            marks[id] = 1;
    std::vector<qint32> ordered;
    ordered.reserve(ids.size());
    const qint32 *rows = m_idRiga.data();
    const qint64 n = Righe();
    const size_t all = ids.size();
    if (search.dallaFine) {
        for (qint64 r = n - 1; r >= 0 && ordered.size() < all; --r) {
            const qint32 id = rows[r];
            if (id >= 0 && marks[id] == wanted && r != skip) {
                marks[id] = 2;
                ordered.push_back(id);
            }
        }
    } else {
        for (qint64 r = 0; r < n && ordered.size() < all; ++r) {
            const qint32 id = rows[r];
            if (id >= 0 && marks[id] == wanted && r != skip) {
                marks[id] = 2;
                ordered.push_back(id);
            }
        }
    }
    // Resets all candidates, including those the walk did not meet, because the next call relies
    // on marks of 0.
    for (qint32 id : ids)
        marks[id] = 0;
    ids.swap(ordered);
}

const CoppieScelte &IndiceTestiColonna::Cerca(const Ricerca &search)
{
    Trovati &kept = m_trovati[search.contenuto ? 1 : 0];
    const auto valid = [this, &search](const Trovati &found) {
        return found.valido && found.versione == m_versione && concorda(found.ricerca, search);
    };
    // m_tutti, the result for an empty typed text, can start any prefix search with the same
    // settings, so that erasing a word and typing another does not need a search from scratch.
    const Trovati *from = valid(kept) ? &kept : (!search.contenuto && valid(m_tutti)) ? &m_tutti : nullptr;

    Trovati found;
    found.valido = true;
    found.ricerca = search;
    found.versione = m_versione;
    if (from) {
        // What the text typed further matches is among what the text
        // before matched, in the same order: the same pairs, fewer of them.
        const int count = from->id.size();
        const qint32 *ids = from->id.constData();
        const Inizio *starts = from->inizi.constData();
        QVector<qint32> matching;
        matching.reserve(count);
        for (int i = 0; i < count; ++i)
            if (corrisponde(ids[i], starts[i], search))
                matching.append(i);
        if (matching.size() == count) {
            found.id = from->id;
            found.inizi = from->inizi;
            found.coppie = from->coppie;
        } else {
            const int n = matching.size();
            found.id.resize(n);
            found.inizi.resize(n);
            QVector<qint32> rows(n);
            qint32 *outIds = found.id.data();
            Inizio *outStarts = found.inizi.data();
            qint32 *outRows = rows.data();
            const bool every = from->coppie.tutte();
            const qint32 *fromRows = from->coppie.righe().constData();
            // The pairs are not copied: rows points into the pairs of the first result. If 1 and 3
            // matched in a full result, rows is 1, 3; when only the second of them matches the
            // next text, i is 1 and fromRows[1] gives 3 again.
            for (int k = 0; k < n; ++k) {
                const int i = matching.at(k);
                outIds[k] = ids[i];
                outStarts[k] = starts[i];
                outRows[k] = every ? i : fromRows[i];
            }
            found.coppie = CoppieScelte(from->coppie.coppie(), rows);
        }
    } else {
        std::vector<qint32> ids;
        const qint32 count = qint32(m_voci.size());
        const QStringView typed(search.testo);
        const bool every = !search.contenuto && typed.isEmpty();
        if (!search.ordinati && !search.contenuto) {
            // In the order of the texts, for the list that is sorted so.
            for (qint32 id : perTesto())
                if (m_voci[size_t(id)].righe > 0 && (every || corrisponde(id, inizio(id), search)))
                    ids.push_back(id);
        } else if (every) {
            ids.reserve(size_t(m_vivi));
            for (qint32 id = 0; id < count; ++id)
                if (m_voci[size_t(id)].righe > 0)
                    ids.push_back(id);
        } else if (search.contenuto && !typed.isEmpty() && !typed.contains(QChar(0))) {
            // One walk over the upper-case forms, which lie one after the
            // other, each ended by a 0 that no typed text holds.
            const QStringView all(m_maiuscole.data(), qsizetype(m_maiuscole.size()));
            qsizetype at = 0;
            // A hit belongs to the last text starting at or before it. With starts 0, 5 and 9 a
            // hit at 6 is in text 1, whose form of 3 characters and its 0 end at 8; the search
            // goes on at 9, so a text is listed once however often it matches.
            while ((at = all.indexOf(typed, at)) >= 0) {
                const auto it = std::upper_bound(m_voci.begin(), m_voci.end(), qint64(at),
                                                 [](qint64 p, const Voce &v) { return p < v.inizioMaiuscolo; });
                const qint32 id = qint32(it - m_voci.begin()) - 1;
                if (m_voci[size_t(id)].righe > 0)
                    ids.push_back(id);
                at = m_voci[size_t(id)].inizioMaiuscolo + maiuscolo(id).size() + 1;
            }
        } else {
            for (qint32 id = 0; id < count; ++id)
                if (m_voci[size_t(id)].righe > 0 && corrisponde(id, inizio(id), search))
                    ids.push_back(id);
        }
        ordina(ids, search, every && search.ordinati);
        const int n = int(ids.size());
        found.id.resize(n);
        found.inizi.resize(n);
        QVector<stringPair> pairs(n);
        for (int k = 0; k < n; ++k) {
            const qint32 id = ids[size_t(k)];
            found.id[k] = id;
            found.inizi[k] = inizio(id);
            const QString &text = m_voci[size_t(id)].testo;
            pairs[k] = stringPair(text, text, search.flags);
        }
        found.coppie = CoppieScelte(pairs);
        if (every)
            m_tutti = found;
    }
    // Stored last, because from may point at kept and is read until here. The returned reference
    // shows this result until the next search of the same kind or Costruisci.
    kept = std::move(found);
    return kept.coppie;
}
