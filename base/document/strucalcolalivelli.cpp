/*
 * Computes total rows in a list in two separate ways, for the columns registered in m_campiTotale
 * with their rounding. RicalcolaLivelli goes down a table once and writes, in a row with a level
 * from 1 to 10, the sum of what stands above it and is not yet taken up. RicalcolaTotali follows
 * group ids instead: a row gives its own id in ncdGruppo and the group it belongs to in ncdGr, and
 * amounts climb from members to groups. It can then pass the rows to RiordinaLivelli, which sorts
 * members ahead of their group. The columns must be registered before either calculation.
 */
#include "base/document/strucalcolalivelli.h"

#include "base/document/appextention.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstringconversione.h"

#include <algorithm>

namespace {

// Bounds both the level passes and the walk up the parents, so that groups containing each other
// cannot loop forever.
constexpr int kMaxLevel = 100;

// Without a message manager the error is dropped. Row -1 is passed when the error belongs to no
// single row.
void postErrore(const TextDef &text, const QString &extra, ZDTabDati *table, qint64 row)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(text, extra, table, row, 0);
}

QString storedAmount(const CDecimal &value, const CArrotonda &rounding)
{
    return value.GetAsQString(rounding, false);
}

} // namespace

StruCalcolaLivelli::StruCalcolaLivelli(const CArrotonda &defaultRounding)
    : m_arrotDefault(defaultRounding)
{
}

void StruCalcolaLivelli::AddCampoTotale(qint32 ncd, const CArrotonda &rounding)
{
    m_campiTotale.insert(ncd, rounding);
}

void StruCalcolaLivelli::AddCampoTotale(qint32 ncd)
{
    m_campiTotale.insert(ncd, m_arrotDefault);
}

void StruCalcolaLivelli::RemoveCampoTotale(qint32 ncd)
{
    m_campiTotale.remove(ncd);
}

void StruCalcolaLivelli::ClearListaCampiTolale()
{
    m_campiTotale.clear();
    // The currency links are keyed by total column, so they go together with the columns.
    m_monetaUguale.clear();
}

void StruCalcolaLivelli::AddCampiTotale(const StruCalcolaLivelli &other)
{
    // A column present in both takes the rounding of the other object; currency links are not
    // taken over.
    for (auto it = other.m_campiTotale.cbegin(); it != other.m_campiTotale.cend(); ++it)
        m_campiTotale.insert(it.key(), it.value());
}

QSet<qint32> StruCalcolaLivelli::GetListaCampiTotale() const
{
    QSet<qint32> out;
    for (auto it = m_campiTotale.cbegin(); it != m_campiTotale.cend(); ++it)
        out.insert(it.key());
    return out;
}

void StruCalcolaLivelli::AddCampoSiglaMonetaUguale(qint32 ncdTotale, qint32 ncdMoneta)
{
    m_monetaUguale.insert(ncdTotale, ncdMoneta);
}

// Levels up to 2 use base 100, levels 3 and 4 use 120, deeper ones 140. Italic separates levels
// that share a base: level 3 gives 120 bold, level 4 gives 120 bold italic. A highestLevel of 1
// means that no group has a member, and the style is plain 100.
int StruCalcolaLivelli::GetStile(int level, int highestLevel)
{
    if (highestLevel <= 1)
        return 100;
    int style = level <= 2 ? 100 : (level <= 4 ? 120 : 140);
    if (level > 0)
        style |= StileRiga::StileBold;
    if (level == 2 || level == 4 || level > 5)
        style |= StileRiga::StileItalic;
    return style;
}

// Gives the id under which a row's group is looked up. The minus result can be true only with
// grConSegno, and makes the sum subtract the member.
QString StruCalcolaLivelli::idGruppo(const QString &text, bool *minus) const
{
    QString id = text;
    bool negative = false;
    if (grConSegno)
        negative = AppExtention::ContabilitaTrasformaInCC(id, QChar());
    if (minus)
        *minus = negative;
    return id;
}

void StruCalcolaLivelli::RicalcolaTotali_CreaMapGruppi(const RigaList &rows, QMap<QString, qint64> &map,
                                                       qint32 ncd)
{
    map.clear();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString id = rows.at(i).CampoDatiGet(ncd);
        // The first row with an id stands for the group; later rows with the same id receive no
        // sums.
        if (!id.isEmpty() && !map.contains(id))
            map.insert(id, i);
    }
}

// ---------------------------------------------------------------------------
// Totals by levels

bool StruCalcolaLivelli::RicalcolaLivelli(ZDTabDati *table, qint32 ncdLivello)
{
    if (!table)
        return false;
    const ZelCartella *document = table->GetZelCartella();
    // The decimals come from the column definition and the rounding type from the document. Both
    // are written into m_campiTotale, so they replace the registered values for later calculations
    // too.
    for (auto it = m_campiTotale.begin(); it != m_campiTotale.end(); ++it) {
        TipoDefCampo def;
        if (table->NcdGetDefCampo(it.key(), def))
            it->SetDecimals(def.arrotonda.GetDecimals());
        if (document)
            it->SetRoundingType(document->GetArrotonda().GetRoundingType());
    }

    // Slot 0 collects the rows without a usable level; slots 1 to 10 hold the totals of that level
    // which no higher row has taken up yet.
    constexpr int kSlots = 11;
    QMap<qint32, QVector<CDecimal>> sums;
    for (auto it = m_campiTotale.cbegin(); it != m_campiTotale.cend(); ++it)
        sums.insert(it.key(), QVector<CDecimal>(kSlots));

    bool levelOneSeen = false;
    for (qint64 i = 0; i < table->count(); ++i) {
        const TipoRiga &row = table->GetRigaList()->at(i);
        const int level = CStringConversione::toInt(row.CampoDatiGet(ncdLivello));
        if (level == 1) {
            // A second row of level 1 is reported, but its total is still computed.
            if (levelOneSeen)
                postErrore(AppMsg(AppMsg::PIUDIUNLIVELLOUNO), QString(), table, i);
            levelOneSeen = true;
        }
        if (level < 1 || level > 10) {
            for (auto it = sums.begin(); it != sums.end(); ++it)
                (*it)[0] += row.CampoDatiGetDecimal(it.key());
            continue;
        }
        // Details 10 and 20 before a level 2 row give it 30; a detail 5 before the next level 2
        // row gives 5, and slot 2 now holds 35. A level 1 row after them takes that 35.
        for (auto it = sums.begin(); it != sums.end(); ++it) {
            QVector<CDecimal> &slot = *it;
            CDecimal total;
            for (int deeper = level + 1; deeper < kSlots; ++deeper) {
                total += slot[deeper];
                // Emptied once taken up, otherwise the next higher row would count the amount
                // twice.
                slot[deeper].SetToZero();
            }
            total += slot[0];
            slot[0].SetToZero();
            // Only added here, never read for a row of the same level, so sibling totals stay
            // apart. The slot keeps the number itself, not the text stored in the row.
            slot[level] += total;
            table->CampoDatiSet(i, it.key(), storedAmount(total, m_campiTotale.value(it.key())));
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Totals by groups

void StruCalcolaLivelli::RicalcolaTotali(ZDTabDati *table)
{
    if (table)
        RicalcolaTotali(*table->GetRigaList(), table);
}

void StruCalcolaLivelli::RicalcolaTotali(RigaList &rows, ZDTabDati *table)
{
    // Without both columns there are no groups to follow, and the rows stay as they are.
    if (ncdGruppo == 0 || ncdGr == 0)
        return;
    const qint64 n = rows.count();
    for (qint64 i = 0; i < n; ++i) {
        // Only group rows are emptied, because the sums are built up in them; the amounts of
        // simple rows are the input.
        if (rows.at(i).CampoDatiGet(ncdGruppo).isEmpty())
            continue;
        for (auto it = m_campiTotale.cbegin(); it != m_campiTotale.cend(); ++it) {
            rows.CampoDatiVuota(i, it.key());
        }
    }
    RicalcolaTotali_CreaMapGruppi(rows, m_righeGruppo, ncdGruppo);
    WaitToolAccess progress(AppMsg(AppMsg::RICALCOLOINCORSO), n);

    // Levels: a group's level is the longest chain of members below it.
    rows.CampoDatiVuotaTutti(NcdLivello);
    QVector<int> level(static_cast<int>(n), 0);
    QVector<bool> missingPosted(static_cast<int>(n), false);
    QString lastId;
    int pass = 0;
    // Pass p lifts the group of each row at level p to p + 1. With A in B and B in C, C ends at
    // level 2 and pass 2 changes nothing. If A is in B and B in A, they keep lifting each other
    // until the limit ends the calculation, with the group totals left empty.
    for (;; ++pass) {
        if (pass >= kMaxLevel) {
            postErrore(AppMsg(AppMsg::ERR_RICORSIONEINF), lastId, table, -1);
            if (table)
                table->VisteList().definizioneColonne.NcdColDelete(NcdLivello);
            rows.CampoDatiVuotaTutti(NcdLivello);
            return;
        }
        bool changed = false;
        for (qint64 i = 0; i < n; ++i) {
            // A group lifted during this pass no longer matches and waits for the next one.
            if (level[int(i)] != pass)
                continue;
            const QString id = idGruppo(rows.at(i).CampoDatiGet(ncdGr), nullptr);
            lastId = id;
            const auto g = m_righeGruppo.constFind(id);
            if (!id.isEmpty() && g != m_righeGruppo.constEnd()) {
                if (level[int(g.value())] != pass + 1) {
                    level[int(g.value())] = pass + 1;
                    rows.CampoDatiSet(g.value(), NcdLivello, QString::number(pass + 1));
                    changed = true;
                }
            } else if (table && !id.isEmpty() && segnalaGruppoMancante && !missingPosted[int(i)]) {
                // A row that is itself a group can come up again in later passes; the mark keeps
                // its error to one.
                missingPosted[int(i)] = true;
                postErrore(AppMsg(AppMsg::GRUPPOTOTNONTR), id, table, i);
            }
        }
        if (!changed)
            break;
    }
    // One more than the highest level reached, so it is 1 when no row has a group that was found,
    // and 2 with a single layer of groups.
    const int highest = pass + 1;

    // Sums, bottom-up: every member is complete before it is added.
    QVector<QVector<qint64>> byLevel(highest + 1);
    for (qint64 i = 0; i < n; ++i)
        byLevel[qMin(level[int(i)], highest)].append(i);
    for (int l = 0; l <= highest; ++l) {
        for (qint64 i : qAsConst(byLevel[l])) {
            const TipoRiga &member = rows.at(i);
            const bool isGroup = !member.CampoDatiGet(ncdGruppo).isEmpty();
            if (stiliPerLivello) {
                TipoRiga styled(member);
                // A group without members is at level 0 like a simple row; bold keeps it
                // recognizable when other groups have members.
                if (isGroup && l == 0)
                    styled.stile = 100 | (highest > 1 ? int(StileRiga::StileBold) : 0);
                else
                    styled.stile = GetStile(l, highest);
                rows.RigaSet(i, styled);
            }
            bool minus = false;
            // Read through the list again, since RigaSet has just written this row.
            const QString id = idGruppo(rows.at(i).CampoDatiGet(ncdGr), &minus);
            const auto g = m_righeGruppo.constFind(id);
            if (id.isEmpty() || g == m_righeGruppo.constEnd())
                continue;
            const qint64 groupRow = g.value();
            for (auto it = m_campiTotale.cbegin(); it != m_campiTotale.cend(); ++it) {
                const QString text = rows.at(i).CampoDatiGet(it.key());
                // Empty amounts are skipped, so a group whose members have no amounts stays empty
                // instead of showing zero.
                if (text.isEmpty())
                    continue;
                // The running total lives in the group row itself and is read back for each
                // member.
                CDecimal total = rows.at(groupRow).CampoDatiGetDecimal(it.key());
                if (minus)
                    total -= CDecimal(text);
                else
                    total += CDecimal(text);
                rows.CampoDatiSet(groupRow, it.key(), storedAmount(total, it.value()));
            }
            if (ncdIndicatore > 0) {
                // Flags are joined bit by bit and climb with the levels: 2 in the group and 4 in
                // the member give 6, or 7 when the member is a simple row and
                // indicatoreDaRigheSemplici is set.
                qint64 flags = CStringConversione::toLong(rows.at(groupRow).CampoDatiGet(ncdIndicatore))
                               | CStringConversione::toLong(rows.at(i).CampoDatiGet(ncdIndicatore));
                if (indicatoreDaRigheSemplici && !isGroup)
                    flags |= 1;
                rows.CampoDatiSet(groupRow, ncdIndicatore, CStringConversione::fromInt(flags, false));
            }
        }
    }

    // Done after all sums: if a total were emptied while summing, the next member would start it
    // again and leave a partial amount.
    if (!m_monetaUguale.isEmpty()) {
        for (qint64 i = 0; i < n; ++i) {
            const QString id = idGruppo(rows.at(i).CampoDatiGet(ncdGr), nullptr);
            const auto g = m_righeGruppo.constFind(id);
            if (id.isEmpty() || g == m_righeGruppo.constEnd())
                continue;
            for (auto link = m_monetaUguale.cbegin(); link != m_monetaUguale.cend(); ++link) {
                const QString currency = rows.at(i).CampoDatiGet(link.value());
                // One member with an empty or different currency is enough to empty the group's
                // total in the linked column.
                if (currency.isEmpty() || currency != rows.at(g.value()).CampoDatiGet(link.value()))
                    rows.CampoDatiVuota(g.value(), link.key());
            }
        }
    }

    if (riordina)
        RiordinaLivelli(rows);
    // The level column is only needed during the calculation; the exit on recursion empties it as
    // well.
    rows.CampoDatiVuotaTutti(NcdLivello);
    progress.Riuscito();
}

// ---------------------------------------------------------------------------
// Reordering

void StruCalcolaLivelli::RiordinaLivelli(RigaList &rows)
{
    const qint64 n = rows.count();
    QMap<QString, qint64> groups;
    RicalcolaTotali_CreaMapGruppi(rows, groups, ncdGruppo);

    // Row indices are padded to one width, so that row 10 sorts after row 2.
    const int width = QString::number(qMax<qint64>(0, n - 1)).size();
    QVector<QString> order(static_cast<int>(n));
    for (qint64 i = 0; i < n; ++i) {
        const QString given = rows.at(i).CampoDatiGet(NcdOrdine);
        // With 12 rows the width is 2, so row 2 becomes "02". A text given in NcdOrdine is used
        // unpadded.
        order[int(i)] = given.isEmpty() ? QString::number(i).rightJustified(width, QLatin1Char('0')) : given;
    }

    QHash<QString, QString> paths;
    // The path of a group id: the path of its parent group, ".", the order
    // text of its row; at most 100 steps up.
    auto pathOf = [&](const QString &start) {
        const auto cached = paths.constFind(start);
        if (cached != paths.constEnd())
            return cached.value();
        QStringList chain;
        QString id = start;
        QString prefix;
        for (int steps = 0; steps < kMaxLevel; ++steps) {
            const auto g = groups.constFind(id);
            if (id.isEmpty() || g == groups.constEnd())
                break;
            // An ancestor whose path is already known supplies the whole upper part, and the walk
            // can stop there.
            const auto known = paths.constFind(id);
            if (known != paths.constEnd()) {
                prefix = known.value();
                break;
            }
            // The walk goes upward, so prepending leaves the topmost group first.
            chain.prepend(order[int(g.value())]);
            id = idGruppo(rows.at(g.value()).CampoDatiGet(ncdGr), nullptr);
        }
        QString path = prefix;
        for (const QString &part : qAsConst(chain))
            path = path.isEmpty() ? part : path + QLatin1Char('.') + part;
        paths.insert(start, path);
        return path;
    };

    // A group with order 02 gets "02.ZZZZ" and its member 00 gets "02.00.ZZZZ", which sorts before
    // it because digits come before Z. Rows with neither a group nor an own id keep an empty key
    // and come first. If the named group is not found, the path is empty and the key starts with a
    // dot.
    QVector<QString> keys(static_cast<int>(n));
    for (qint64 i = 0; i < n; ++i) {
        const TipoRiga &row = rows.at(i);
        const QString id = idGruppo(row.CampoDatiGet(ncdGr), nullptr);
        if (!id.isEmpty())
            keys[int(i)] = pathOf(id) + QLatin1Char('.') + order[int(i)] + QStringLiteral(".ZZZZ");
        else if (!row.CampoDatiGet(ncdGruppo).isEmpty())
            keys[int(i)] = order[int(i)] + QStringLiteral(".ZZZZ");
    }

    QVector<qint64> sorted(static_cast<int>(n));
    for (qint64 i = 0; i < n; ++i)
        sorted[int(i)] = i;
    // Stability matters for equal keys, above all the empty ones: those rows keep their previous
    // order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&keys](qint64 a, qint64 b) { return keys[int(a)] < keys[int(b)]; });
    RigaList result;
    // The new list starts empty, so the list type and the unique number counter have to be carried
    // over.
    result.SetTipoLista(rows.GetTipoLista());
    result.SetNrUnicoCounter(rows.GetNrUnicoCounter());
    result.reserve(n);
    for (qint64 i : qAsConst(sorted)) {
        TipoRiga row = rows.at(i);
        row.CampoDatiVuota(NcdChiaveOrdine);
        result.AddRiga(row, false);
    }
    // Row indices taken earlier, such as those in m_righeGruppo, may no longer match after this.
    rows = result;
}
