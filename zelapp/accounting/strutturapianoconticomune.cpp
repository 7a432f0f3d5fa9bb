/*
 * Walks a chart of accounts as a tree, following each row's belongs-to code through a map to the
 * row that defines that group, and combines the lists of codes such walks give. creaMapGruppi has
 * to fill the map from the same rows before any walk. FindRigaZero or impostaDiffZero then sets
 * the zero-difference code and row, and from that moment GetSommatoria stops at that code, so its
 * result depends on which of them ran before.
 */
#include "zelapp/accounting/strutturapianoconticomune.h"

#include "base/data/rigalist.h"
#include "base/document/strucalcolalivelli.h"
#include "base/messages/tipomessaggio.h"

#include <algorithm>

StrutturaPianoContiComune::StrutturaPianoContiComune(qint32 ncdGruppo, qint32 ncdGr, qint32 ncdConto)
    : m_ncdGruppo(ncdGruppo)
    , m_ncdGr(ncdGr)
    , m_ncdConto(ncdConto)
{
}

StrutturaPianoContiComune::~StrutturaPianoContiComune() = default;

void StrutturaPianoContiComune::azzera()
{
    m_codiceDiffZero.clear();
    m_rigaDiffZero = -1;
    m_mapGruppi.clear();
}

void StrutturaPianoContiComune::creaMapGruppi(const RigaList &rows)
{
    m_mapGruppi.clear();
    StruCalcolaLivelli::RicalcolaTotali_CreaMapGruppi(rows, m_mapGruppi, m_ncdGruppo);
}

QList<qint64> StrutturaPianoContiComune::GetGruppoDiffZero() const
{
    QList<qint64> list;
    if (!m_codiceDiffZero.isEmpty())
        list.append(m_rigaDiffZero);
    return list;
}

qint64 StrutturaPianoContiComune::FindRiga(const QString &code) const
{
    return m_mapGruppi.value(code, -1);
}

// With row 5 belonging to A, A defined at row 2 and belonging to T, and T defined at row 0 with an
// empty Gr, the walk visits 5, 2 and 0 and leaves row 0 with code T.
bool StrutturaPianoContiComune::FindRigaZero(const RigaList &rows, qint64 row)
{
    // A chain without repeats passes each group row once; more steps than
    // that mean rows that no longer match the map (a loop): no top.
    for (qint64 steps = qint64(m_mapGruppi.size()) + 1; steps >= 0; --steps) {
        if (row < 0 || row >= rows.count())
            break;
        const QString gr = rows.at(row).CampoDatiGet(m_ncdGr);
        m_rigaDiffZero = row;
        if (gr.isEmpty())
            return true;
        m_codiceDiffZero = gr;
        // A code missing from the map gives -1, which the range check above turns into a failed
        // walk.
        row = m_mapGruppi.value(gr, -1);
    }
    // The loop has overwritten both members on its way up, so a failed walk resets them; otherwise
    // GetGruppoDiffZero would return a row halfway up the tree.
    m_codiceDiffZero.clear();
    m_rigaDiffZero = -1;
    return false;
}

QStringList StrutturaPianoContiComune::GetSommatoria(const RigaList &rows, qint64 row) const
{
    QStringList sum;
    // The same bound as in FindRigaZero, but a loop in the groups here ends with the codes
    // collected so far, repeats included.
    for (qint64 steps = qint64(m_mapGruppi.size()) + 1; steps >= 0; --steps) {
        if (row < 0 || row >= rows.count())
            break;
        const QString gr = rows.at(row).CampoDatiGet(m_ncdGr);
        if (gr.isEmpty())
            break;
        sum.append(gr);
        if (!m_codiceDiffZero.isEmpty() && gr == m_codiceDiffZero)
            break;
        const auto it = m_mapGruppi.constFind(gr);
        if (it == m_mapGruppi.constEnd())
            break;
        row = it.value();
    }
    return sum;
}

QStringList StrutturaPianoContiComune::MergeSommatorie(QStringList a, QStringList b)
{
    // The first code of b found in a decides, and the rest of a is taken without comparing it with
    // b: (A, C, T) and (B, C, T) give (C, T).
    for (const QString &code : qAsConst(b)) {
        const int i = a.indexOf(code);
        if (i >= 0)
            return a.mid(i);
    }
    return QStringList();
}

QStringList StrutturaPianoContiComune::DiffSommatorie(QStringList a, QStringList b)
{
    QStringList result;
    for (const QString &code : qAsConst(a))
        if (!b.contains(code))
            result.append(code);
    return result;
}

// With a = (A, C, T) and b = (B, D, C, T) the shared tail is (C, T) and the result is (A, B, D, C,
// T). b's own codes are inserted from last to first at one fixed place, which keeps their order.
QStringList StrutturaPianoContiComune::UnioneSommatorie(QStringList a, QStringList b)
{
    int ia = a.size() - 1;
    int ib = b.size() - 1;
    int matched = 0;
    while (ia >= 0 && ib >= 0 && a.at(ia) == b.at(ib)) {
        ++matched;
        --ia;
        --ib;
    }
    // An empty list on either side also ends here, so an empty a stays empty whatever b holds.
    if (matched == 0)
        return a;
    // b's own part (before the shared tail) goes in just before a's tail.
    for (int k = ib; k >= 0; --k)
        a.insert(ia + 1, b.at(k));
    return a;
}

QList<qint64> StrutturaPianoContiComune::righeDeiCodici(const QStringList &codes) const
{
    QList<qint64> rows;
    for (const QString &code : codes)
        rows.append(FindRiga(code));
    return rows;
}

void StrutturaPianoContiComune::impostaDiffZero(const QStringList &common)
{
    if (common.isEmpty()) {
        m_rigaDiffZero = -1;
        m_codiceDiffZero.clear();
        return;
    }
    // The list runs lowest first: for (C, T) the row is that of T and the code is C, so
    // GetSommatoria stops at the lowest group all sides share.
    m_rigaDiffZero = GetRigaGruppo(common.last());
    m_codiceDiffZero = common.first();
}

void StrutturaPianoContiComune::aggiungi(const TextDef &text, const QString &extra, qint64 row, qint32 column)
{
    AggiungiMessaggio(TipoMessaggio(text, extra, nullptr, nullptr, row, column));
}

QStringList StrutturaPianoContiComune::ordinati(const QSet<QString> &codes)
{
    // A QSet has no fixed order of iteration; the sort makes the result the same from run to run.
    QStringList list(codes.cbegin(), codes.cend());
    // QString's operator< compares UTF-16 code units, not the locale.
    std::sort(list.begin(), list.end());
    return list;
}
