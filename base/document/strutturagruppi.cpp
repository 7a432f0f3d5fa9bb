/*
 * Keeps rows as a forest: a row may define group ids and may belong to one group, named by id.
 * LeggiRighe loads a whole list, AggiungiRiga adds single rows, and both store the links through
 * aggiungi. Parents are resolved by id at the time of the question, so a member may arrive before
 * its group. A row that closes a loop is marked, and GetRigaParent then treats it as having no
 * parent, which ends the climbs for level, root and membership. Row numbers below 0 mean "no row",
 * and problems are gathered as errors while the structure stays usable.
 */
#include "base/document/strutturagruppi.h"

#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/data/rigalist.h"
#include "base/common/waittool.h"

#include <algorithm>

StrutturaGruppi::StrutturaGruppi() = default;

StrutturaGruppi::~StrutturaGruppi() = default;

void StrutturaGruppi::clear()
{
    m_errori.clear();
    m_righeLoop.clear();
    m_righeLoopSet.clear();
    m_gruppi.clear();
    m_parents.clear();
    m_idsDellaRiga.clear();
    m_membri.clear();
}

void StrutturaGruppi::aggiungiErrore(const TextDef &text, const QString &extra, qint64 row)
{
    m_errori.append(TipoMessaggio(TipoMessaggio::Errore, text, extra, nullptr, nullptr, row, 0));
}

// Reads the list twice: first to learn whether a group id occurs more than once, which decides how
// loops are searched, then to store the rows. False means that errors were recorded; the rows are
// loaded all the same.
bool StrutturaGruppi::LeggiRighe(const RigaList &rows, qint32 ncdGruppo, qint32 ncdGr)
{
    clear();
    const qint64 n = rows.count();
    WaitToolAccess progress(n);
    QSet<QString> ids;
    bool duplicates = false;
    for (qint64 i = 0; i < n && !duplicates; ++i) {
        const QString id = rows.at(i).CampoDatiGet(ncdGruppo);
        if (!id.isEmpty() && !ids.contains(id))
            ids.insert(id);
        else if (!id.isEmpty())
            duplicates = true;
    }
    for (qint64 i = 0; i < n; ++i) {
        const TipoRiga &row = rows.at(i);
        // With a duplicate id a group moves from row to row while reading,
        // so the loop check follows every addition; otherwise one pass over
        // the finished tree finds the same loops in linear time.
        aggiungi(i, row.CampoDatiGet(ncdGruppo), row.CampoDatiGet(ncdGr), nullptr, duplicates);
        if (WaitTool *wait = progress.GetWaitTool())
            wait->Step(1);
    }
    if (duplicates)
        MarcaRigheRecursive();
    else
        tagliaLoop(n);
    // Read whole: what is wrong in the groups is in the errors, for the
    // caller to tell.
    progress.Riuscito();
    return !Errori();
}

// Each row has at most one parent, so every loop is a ring that the walks
// from its rows reach. Read row by row, a ring closes when its highest row
// arrives, and the check from that row cuts it there: the same row is cut
// here, and the errors come in the order of those rows.
void StrutturaGruppi::tagliaLoop(qint64 n)
{
    // Nuova is not yet visited, InCammino lies on the current walk, Fatta belongs to an earlier
    // walk. Stopping at finished rows keeps the whole search linear.
    enum { Nuova = 0, InCammino = 1, Fatta = 2 };
    QVector<qint64> parent(static_cast<int>(n), -1);
    // Parents are resolved before any row is marked, so the walks see the uncut links.
    for (qint64 i = 0; i < n; ++i)
        parent[int(i)] = GetRigaParent(i);
    QVector<char> state(static_cast<int>(n), Nuova);
    QVector<int> posInPath(static_cast<int>(n), -1);
    QVector<qint64> path;
    QList<qint64> cut;
    for (qint64 start = 0; start < n; ++start) {
        if (state[int(start)] != Nuova)
            continue;
        path.clear();
        qint64 j = start;
        while (j >= 0 && j < n && state[int(j)] == Nuova) {
            state[int(j)] = InCammino;
            posInPath[int(j)] = path.size();
            path.append(j);
            j = parent[int(j)];
        }
        // Meeting a row of the current walk closes a ring; rows before its position merely lead
        // into it. With parents 0 to 2, 2 to 4, 4 to 3 and 3 to 2, the path is 0, 2, 4, 3, the
        // ring starts at position 1, and row 4 is cut.
        if (j >= 0 && j < n && state[int(j)] == InCammino) {
            qint64 highest = j;
            for (int k = posInPath[int(j)]; k < path.size(); ++k)
                highest = qMax(highest, path.at(k));
            cut.append(highest);
        }
        // Must follow the ring test, which relies on InCammino meaning this walk alone.
        for (qint64 row : qAsConst(path))
            state[int(row)] = Fatta;
    }
    // Rings are found in the order of the walks' starting rows, so the cut rows need sorting to
    // give errors in row order.
    std::sort(cut.begin(), cut.end());
    for (qint64 row : qAsConst(cut)) {
        m_righeLoop.append(row);
        m_righeLoopSet.insert(row);
        aggiungiErrore(AppMsg(AppMsg::ERR_RICORSIONEINF), QString(), row);
    }
}

// True means the row was stored, not that it is free of errors: a duplicate id or a loop is
// reported in the error list. A negative row is refused.
bool StrutturaGruppi::AggiungiRiga(qint64 row, const QString &groupId, const QString &parentId, void *data)
{
    return aggiungi(row, groupId, parentId, data, true);
}

bool StrutturaGruppi::aggiungi(qint64 row, const QString &groupId, const QString &parentId, void *data,
                               bool checkLoop)
{
    if (row < 0)
        return false;
    if (!groupId.isEmpty()) {
        const auto it = m_gruppi.constFind(groupId);
        if (it != m_gruppi.constEnd()) {
            aggiungiErrore(ContaMsg(ContaMsg::errGruppoDoppio), groupId, row);
            // The last definition wins: the earlier row no longer defines it.
            auto ids = m_idsDellaRiga.find(it.value());
            if (ids != m_idsDellaRiga.end()) {
                // If row 2 defines "A" and row 5 does so again, the error names row 5 and row 2
                // loses the id. Its entry goes once no id is left, because IsGruppo tests for the
                // entry alone.
                ids->remove(groupId);
                if (ids->isEmpty())
                    m_idsDellaRiga.erase(ids);
            }
        }
        m_gruppi.insert(groupId, row);
        m_idsDellaRiga[row].insert(groupId);
    }
    if (!parentId.isEmpty()) {
        // A row has one parent, so naming a different one first takes it out of the old member
        // list. An empty parent id leaves an earlier link in place.
        const auto old = m_parents.constFind(row);
        if (old != m_parents.constEnd() && old.value() != parentId) {
            QVector<qint64> &was = m_membri[old.value()];
            was.erase(std::remove(was.begin(), was.end(), row), was.end());
        }
        if (old == m_parents.constEnd() || old.value() != parentId) {
            QVector<qint64> &members = m_membri[parentId];
            // Rows usually arrive in ascending order: appending keeps the order.
            if (members.isEmpty() || members.last() < row)
                members.append(row);
            else
                members.insert(std::lower_bound(members.begin(), members.end(), row), row);
        }
        m_parents.insert(row, parentId);
    }
    m_data.insert(row, data);
    // The check comes after both links of the row are stored, since either can close a loop.
    if (checkLoop)
        MarcaRigheRecursive(row);
    return true;
}

// Climbs from the row until it meets one already passed, and cuts there. Once marked, that row has
// no parent for later walks, so the same ring is not reported again.
void StrutturaGruppi::MarcaRigheRecursive(qint64 row)
{
    QSet<qint64> passed;
    while (row >= 0) {
        if (passed.contains(row)) {
            m_righeLoop.append(row);
            m_righeLoopSet.insert(row);
            aggiungiErrore(AppMsg(AppMsg::ERR_RICORSIONEINF), QString(), row);
            return;
        }
        passed.insert(row);
        row = GetRigaParent(row);
    }
}

void StrutturaGruppi::MarcaRigheRecursive()
{
    // Starting from group rows is enough: in a ring each row is the parent of another and so
    // defines a group.
    const QList<qint64> groupRows = m_gruppi.values();
    for (qint64 row : groupRows)
        MarcaRigheRecursive(row);
}

qint64 StrutturaGruppi::GetRigaGruppo(const QString &groupId) const
{
    if (groupId.isEmpty())
        return -1;
    return m_gruppi.value(groupId, -1);
}

// Gives -1 for a row cut out of a loop, a row without a parent id, and a row whose group id is not
// defined. In all three cases the row acts as a root.
qint64 StrutturaGruppi::GetRigaParent(qint64 row) const
{
    if (row < 0 || m_righeLoopSet.contains(row))
        return -1;
    const auto it = m_parents.constFind(row);
    if (it == m_parents.constEnd())
        return -1;
    return GetRigaGruppo(it.value());
}

// A row without a parent is its own root.
qint64 StrutturaGruppi::GetRigaRoot(qint64 row) const
{
    if (row < 0)
        return -1;
    for (int steps = maxSteps(); steps > 0; --steps) {
        const qint64 parent = GetRigaParent(row);
        if (parent < 0)
            break;
        row = parent;
    }
    return row;
}

int StrutturaGruppi::GetLivello(qint64 row) const
{
    return GetLivello(row, qint64(-1));
}

// Counts the steps up to stopRow. With row 7 in 4 and 4 in 1, the level of 7 is 2 without a stop
// and 1 with stop 4. If stopRow is not above the row, the count runs to the root.
int StrutturaGruppi::GetLivello(qint64 row, qint64 stopRow) const
{
    if (row < 0)
        return -1;
    int level = 0;
    for (int steps = maxSteps(); steps > 0 && row != stopRow; --steps) {
        row = GetRigaParent(row);
        if (row < 0)
            break;
        ++level;
    }
    return level;
}

int StrutturaGruppi::GetLivello(qint64 row, const QString &groupId) const
{
    const qint64 groupRow = GetRigaGruppo(groupId);
    if (row < 0 || groupRow < 0)
        return -1;
    return GetLivello(row, groupRow);
}

// Looks at ancestors at any depth but starts with the parent, so a row does not belong to its own
// group.
bool StrutturaGruppi::AppartieneAlGruppo(qint64 row, qint64 groupRow) const
{
    if (groupRow < 0)
        return false;
    for (int steps = maxSteps(); steps > 0; --steps) {
        row = GetRigaParent(row);
        if (row < 0)
            return false;
        if (row == groupRow)
            return true;
    }
    return false;
}

bool StrutturaGruppi::AppartieneAlGruppo(qint64 row, const QString &groupId) const
{
    const qint64 groupRow = GetRigaGruppo(groupId);
    return groupRow >= 0 && AppartieneAlGruppo(row, groupRow);
}

// Follows the stored links directly, ignoring the loop marks, so that it can report a loop itself
// by returning false. Parents are appended nearest first, without stopRow. For rows 1 and 2 in
// each other, starting at 1 gives 2, 1 and then false. Entries already in the list count as
// visited.
bool StrutturaGruppi::GetParentList(qint64 row, QList<qint64> &list, qint64 stopRow) const
{
    for (;;) {
        const auto it = m_parents.constFind(row);
        if (it == m_parents.constEnd())
            return true;
        const qint64 parent = GetRigaGruppo(it.value());
        if (parent < 0 || parent == stopRow)
            return true;
        if (list.contains(parent))
            return false;
        list.append(parent);
        row = parent;
    }
}

bool StrutturaGruppi::IsGruppo(qint64 row) const
{
    return m_idsDellaRiga.contains(row);
}

// A row can hold several ids through repeated additions. A set has no fixed order, so the smallest
// id is taken to get the same answer each time.
QString StrutturaGruppi::GetIdGruppo(qint64 row) const
{
    const auto it = m_idsDellaRiga.constFind(row);
    if (it == m_idsDellaRiga.constEnd() || it->isEmpty())
        return QString();
    return *std::min_element(it->constBegin(), it->constEnd());
}

// The pointer leads into the member map and must not be kept across changes. A list can also be
// present but empty, after its last member moved to another group.
const QVector<qint64> *StrutturaGruppi::membri(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    const auto it = m_membri.constFind(id);
    return it == m_membri.constEnd() ? nullptr : &it.value();
}

bool StrutturaGruppi::HaSottoConti(qint64 row) const
{
    const QVector<qint64> *members = membri(GetIdGruppo(row));
    return members && !members->isEmpty();
}

// Direct members only, in ascending row order, and only those of the id that GetIdGruppo picks.
QList<qint64> StrutturaGruppi::GetSottoConti(qint64 row) const
{
    const QVector<qint64> *members = membri(GetIdGruppo(row));
    return members ? QList<qint64>(members->cbegin(), members->cend()) : QList<qint64>();
}

// Tells whether more direct members lie below the row than above it; the row itself counts on
// neither side. For row 5 with members 2, 6 and 8 it compares 2 after with 1 before and gives
// true. A tie gives false.
bool StrutturaGruppi::SottoContiDopo(qint64 row) const
{
    const QVector<qint64> *members = membri(GetIdGruppo(row));
    if (!members)
        return false;
    const auto split = std::upper_bound(members->cbegin(), members->cend(), row);
    const qint64 before = std::lower_bound(members->cbegin(), members->cend(), row) - members->cbegin();
    const qint64 after = members->cend() - split;
    return after > before;
}
