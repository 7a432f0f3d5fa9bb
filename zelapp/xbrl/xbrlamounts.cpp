// The four amounts of every taxonomy element: from the accounts mapped to
// it, and summed along the calculation arcs.
#include "zelapp/xbrl/xbrldocument.h"

#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "system/contcampo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/journalqueries/journalcompute.h"

#include <QSet>
#include <QVector>

#include <algorithm>
#include <utility>

namespace {

using JB = JournalBase;

// Gives taxonomy elements their amounts in two passes over the caller's list, which must run in
// this order. The first reduces each account's mapping to the names it feeds, gathers the journal
// lines of each name and stores their balances in the elements as text. The second reads those
// texts back and adds the weighted totals of the child elements, from the leaves of the
// calculation graph upwards. The line positions by account and the set of category ids are built
// on first need and shared by the balance queries until the journal is loaded again.
const QString kMap = QStringLiteral("Map=");

// The map supplies the names that a "Map=" selector is matched against; a query by account id
// passes an empty one.
Param_JournalCompute_Balance domanda(const DatiSelezionaPeriodo &period, const QString &selector,
                                     const QMap<QString, QString> &map)
{
    Param_JournalCompute_Balance q;
    q.startDate = period.csPeriodo_DataInizio;
    q.endDate = period.csPeriodo_DataFine;
    q.selector = selector;
    q.valueOrigin = 0;
    q.map = map;
    return q;
}

// Whether "Map=" followed by the name selects exactly the accounts one of
// whose names equals it: a name with a character the selector language
// reads (wildcards, alternatives, segments, contra account) or with spaces
// at its ends is left to the query itself.
bool nomeSemplice(const QString &name)
{
    if (name.isEmpty() || name.trimmed() != name)
        return false;
    for (QChar c : name)
        switch (c.unicode()) {
        case '*': case '?': case '[': case ']': case '\\': case '|': case ':': case '&':
            return false;
        default:
            break;
        }
    return true;
}

QString invertiSegno(const QString &amount)
{
    // Works on the text, so no rounding or reformatting takes place: "12.50" becomes "-12.50" and
    // back. An empty amount stays empty instead of becoming a lone minus.
    if (amount.isEmpty())
        return amount;
    return amount.startsWith(QLatin1Char('-')) ? amount.mid(1) : QLatin1Char('-') + amount;
}

// An arc's weight; an empty or unreadable one counts as 1.
CDecimal peso(const QString &text)
{
    CDecimal one;
    one.SetToOne();
    if (text.trimmed().isEmpty())
        return one;
    CDecimal w(text.trimmed());
    // An unreadable weight can leave its conversion error in the decimal context, which outlives
    // this call; it is cleared so that later calculations do not find it.
    CDecimal::Context.Clear_Conversion_syntax_status();
    return w.IsFinite() ? w : one;
}

} // namespace

// The zero in the form of the other amounts: 2 decimals give "0.00". A negative count is raised to
// 0 before it becomes a string length.
QString XbrlFragment::TestoZero(int decimals)
{
    return QStringLiteral("0.") + QString(qMax(0, decimals), QLatin1Char('0'));
}

// Groups the positions of the mapped journal lines by account id, once per loaded journal; later
// calls return the same hash whatever compute object they pass. It also fills m_categorie, which
// saldo depends on. LoadJournal resets the flag, because the positions are valid only for the
// journal they were read from.
const QHash<QString, QList<int>> &XbrlFragment::posizioniPerConto(const JournalCompute &compute)
{
    if (m_posizioniFatte)
        return m_posizioni;
    m_posizioniFatte = true;
    m_categorie.clear();
    // Only in these kinds of accounting are category ids collected; otherwise the set stays empty
    // and saldo takes its short way.
    if (m_conta && m_conta->IsCassaOSemplice()) {
        const RigaList &categories = m_journal.GetCategorieCopia();
        for (qint64 i = 0; i < categories.count(); ++i) {
            const QString id = categories.at(i).CampoDatiGet(1011);
            if (!id.isEmpty())
                m_categorie.insert(id);
        }
    }
    QHash<QString, QList<int>> &out = m_posizioni;
    out.clear();
    QList<int> positions;
    Param_JournalCompute_Balance q;
    // One query with the wildcard reads the lines for all accounts together, in place of one query
    // for each account.
    q.selector = kMap + QLatin1Char('*');
    q.map = m_journal.GetMapXbrl();
    compute.FilterAccountTransactions(q, positions);
    const JournalLinee &lines = m_journal.GetLinee();
    for (int pos : positions) {
        const std::optional<QStringView> id = lines.FindText(pos, JB::JCAccountID);
        // Lines without an account id are gathered under the empty key.
        out[id ? id->toString() : QString()].append(pos);
    }
    return out;
}

// The balance of the given lines, with the lines of categories subtracted instead of added.
// Accounts with a balance of 500 and categories with 200 give 300. Without categories among the
// lines it is the plain result of the query.
ContCampo XbrlFragment::saldo(const JournalCompute &compute, const Param_JournalCompute_Balance &query,
                              const QList<int> &positions)
{
    // Called only for its side effect: m_categorie must be filled before it is tested, or category
    // lines would be added like those of accounts.
    posizioniPerConto(compute);
    if (m_categorie.isEmpty())
        return compute.Get_AccountBalance(query, positions);
    const JournalLinee &lines = m_journal.GetLinee();
    QList<int> accounts;
    QList<int> categories;
    for (int pos : positions) {
        const std::optional<QStringView> id = lines.FindText(pos, JB::JCAccountID);
        const QString key = id ? id->toString() : QString();
        (m_categorie.contains(key) ? categories : accounts).append(pos);
    }
    if (categories.isEmpty())
        return compute.Get_AccountBalance(query, accounts);
    const ContCampo a = compute.Get_AccountBalance(query, accounts);
    const ContCampo c = compute.Get_AccountBalance(query, categories);
    const ZelCartella *doc = m_conta->GetZelCartella();
    const CArrotonda r = doc ? doc->GetArrotonda() : m_conta->GetDatiBaseConta().ArrotondaDivisaBase;
    ContCampo out;
    // Only the fields read by the callers are carried over: 4 and 5 for the amount, 9 and 10 for
    // the currency amount. The others stay empty in the result.
    for (int ncd : {4, 5, 9, 10}) {
        const CDecimal v = (CDecimal(a.CampoDatiGet(ncd)) - CDecimal(c.CampoDatiGet(ncd))).Arrotonda(r);
        // A difference of zero is stored as an empty text, so 200 less 200 reads as no amount.
        out.CampoDatiSet(ncd, v.IsZero() ? QString() : v.GetAsQString(r, false));
    }
    return out;
}

// Returns a copy of the journal's map in which a mapping of the form "name1;name2" is reduced to
// one name, chosen by the sign of the account's balance. Entries with fewer than two parts, or
// with one of the first two empty, are left as they are and split later by
// MapElements_AddZelmarAmounts.
QMap<QString, QString> XbrlFragment::MapElements_AddZelmarAmounts_GetXbrlNames(QList<Element> &elements,
                                                                               JournalCompute &compute,
                                                                               DatiSelezionaPeriodo &period)
{
    QMap<QString, QString> names = m_journal.GetMapXbrl();
    for (auto it = names.begin(); it != names.end(); ++it) {
        const QStringList parts = it.value().split(QLatin1Char(';'));
        if (it.value().isEmpty() || parts.size() < 2)
            continue;
        const QString &name1 = parts.at(0);
        const QString &name2 = parts.at(1);
        if (name1.isEmpty() || name2.isEmpty())
            continue;
        // The account's own lines, as the selector of its id takes them.
        const ContCampo balance = saldo(compute, domanda(period, it.key(), QMap<QString, QString>()),
                                        posizioniPerConto(compute).value(it.key()));

        int period1 = Element::PeriodNone;
        int balance1 = Element::BalanceNone;
        int period2 = Element::PeriodNone;
        for (const Element &e : elements) {
            // The first element of that name with a known period type decides; later ones with the
            // same name are ignored.
            if (e.name == name1 && period1 == Element::PeriodNone) {
                period1 = e.periodType;
                balance1 = e.balance;
            }
            if (e.name == name2 && period2 == Element::PeriodNone)
                period2 = e.periodType;
            if (period1 != Element::PeriodNone && period2 != Element::PeriodNone)
                break;
        }
        // The period type of the first name picks the field, as for the elements themselves. If
        // that name is not in the taxonomy the amount stays empty.
        QString amount;
        if (period1 == Element::PeriodDuration)
            amount = balance.CampoDatiGet(5);
        else if (period1 == Element::PeriodInstant)
            amount = balance.CampoDatiGet(4);
        const bool negative = amount.startsWith(QLatin1Char('-'));
        // The first name is kept when the balance lies on its own side. With a credit element,
        // -500 keeps name1 and 500 goes to name2; with a debit element it is the reverse, and an
        // empty amount counts as not negative. A first name that is unknown or has no balance side
        // leads to name2.
        const bool first = (balance1 == Element::BalanceCredit && negative)
            || (balance1 == Element::BalanceDebit && !negative);
        it.value() = first ? name1 : name2;
    }
    return names;
}

// Fills amountZelmar and amountCurrencyZelmar from the journal. The names are resolved first, so
// that an account with two alternative names adds its lines to the chosen one only.
void XbrlFragment::MapElements_AddZelmarAmounts(QList<Element> &elements)
{
    if (!m_conta)
        return;
    DatiSelezionaPeriodo period = DatiSelezionaPeriodo::GetPeriodoConta(m_conta, false);
    JournalCompute compute(m_journal);
    const QMap<QString, QString> names = MapElements_AddZelmarAmounts_GetXbrlNames(elements, compute, period);

    // The lines of each name, gathered once: asking the journal once per
    // element would read all of it for each of thousands of elements.
    const QHash<QString, QList<int>> &byAccount = posizioniPerConto(compute);
    QHash<QString, QList<int>> byName;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        const QList<int> own = byAccount.value(it.key());
        if (own.isEmpty())
            continue;
        // A name repeated in one mapping must not count the account twice: ";A;A" adds its lines
        // to A once.
        QSet<QString> seen;
        for (const QString &piece : it.value().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (seen.contains(piece))
                continue;
            seen.insert(piece);
            byName[piece] += own;
        }
    }
    // The lines were appended account by account; sorting brings the positions of each name back
    // into journal order.
    for (auto it = byName.begin(); it != byName.end(); ++it)
        std::sort(it->begin(), it->end());

    for (Element &e : elements) {
        // The query carries the resolved names, not the journal's own map, so that a name left to
        // the selector follows the same choice as the grouped ones.
        const Param_JournalCompute_Balance q = domanda(period, kMap + e.name, names);
        QList<int> positions;
        if (nomeSemplice(e.name))
            positions = byName.value(e.name);
        else
            compute.FilterAccountTransactions(q, positions);
        const ContCampo balance = saldo(compute, q, positions);
        QString amount;
        QString currency;
        if (e.periodType == Element::PeriodDuration) {
            amount = balance.CampoDatiGet(5);
            currency = balance.CampoDatiGet(10);
        } else if (e.periodType == Element::PeriodInstant) {
            amount = balance.CampoDatiGet(4);
            currency = balance.CampoDatiGet(9);
        }
        // Credit balances are negative in the journal, while a credit element reports them as
        // positive: "-500.00" becomes "500.00".
        if (e.balance == Element::BalanceCredit) {
            amount = invertiSegno(amount);
            currency = invertiSegno(currency);
        }
        e.amountZelmar = amount;
        e.amountCurrencyZelmar = currency;
    }
}

// Fills the calculated amounts, starting from those that MapElements_AddZelmarAmounts has stored.
// An element that no arc names keeps its calculated amounts untouched, and SetFacts then falls
// back to amountZelmar.
void XbrlFragment::MapElements_AddCalculatedAmounts(QList<Element> &elements, QList<CalculationArc> &arcs)
{
    const ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    if (!doc || arcs.isEmpty())
        return;
    const CArrotonda r = doc->GetArrotonda();
    const CArrotonda rc = m_conta->GetDatiBaseConta().ArrotondaDivisaBase;

    // The graph of the arcs: every summation parent and every target is a
    // node; an arc gives one edge per target, so a target of two arcs is
    // summed into each of its parents.
    QHash<QString, int> index;
    QVector<QString> ids;
    QVector<QVector<std::pair<int, CDecimal>>> children;
    // Returns the number of an id, adding it on first sight. ids and children grow together, so
    // one number is valid in both.
    auto node = [&](const QString &id) {
        auto it = index.constFind(id);
        if (it != index.constEnd())
            return *it;
        const int n = ids.size();
        index.insert(id, n);
        ids << id;
        children.append(QVector<std::pair<int, CDecimal>>());
        return n;
    };
    for (const CalculationArc &arc : arcs) {
        // An arc whose from label names no locator has no parent to sum
        // into.
        if (arc.fromLocator.elementId.isEmpty())
            continue;
        const int parent = node(arc.fromLocator.elementId);
        const CDecimal w = peso(arc.weight);
        for (const Locator &to : arc.toLocators) {
            if (to.elementId.isEmpty())
                continue;
            // The child's node is made before children[parent] is taken, because node() may
            // enlarge children and move its contents.
            const int child = node(to.elementId);
            children[parent].append(std::make_pair(child, w));
        }
    }
    if (ids.isEmpty())
        return;

    // Each node's own amounts: those of the first element of its id.
    QVector<CDecimal> total(ids.size());
    QVector<CDecimal> totalCurrency(ids.size());
    // -1 marks an id without an element: such a node still passes the sum of its children upwards
    // but has nowhere to store it.
    QVector<int> elementOf(ids.size(), -1);
    for (int k = 0; k < elements.size(); ++k) {
        auto it = index.constFind(elements.at(k).id);
        if (it == index.constEnd() || elementOf[*it] >= 0)
            continue;
        elementOf[*it] = k;
    }

    // Children before parents, without recursion: a taxonomy's depth is the
    // taxonomy's to choose. An edge back to a node still open (a cycle)
    // adds nothing.
    enum { Nuovo, Aperto, Fatto };
    QVector<int> state(ids.size(), Nuovo);
    QVector<std::pair<int, int>> stack;
    for (int start = 0; start < ids.size(); ++start) {
        if (state[start] != Nuovo)
            continue;
        // Each stack entry holds a node and the index of its next edge to follow.
        stack.append(std::make_pair(start, 0));
        state[start] = Aperto;
        while (!stack.isEmpty()) {
            auto &top = stack.last();
            const int n = top.first;
            if (top.second < children[n].size()) {
                // The edge index is advanced before the append below, which may move the stack's
                // storage and leave top dangling.
                const int c = children[n][top.second++].first;
                if (state[c] == Nuovo) {
                    state[c] = Aperto;
                    stack.append(std::make_pair(c, 0));
                }
                continue;
            }
            CDecimal sum;
            CDecimal sumCurrency;
            // A node starts from its own amount, to which the children are added: own 100 with
            // children of 50 at weight 1 and 20 at weight -1 gives 130.
            if (elementOf[n] >= 0) {
                sum = CDecimal(elements.at(elementOf[n]).amountZelmar).Arrotonda(r);
                sumCurrency = CDecimal(elements.at(elementOf[n]).amountCurrencyZelmar).Arrotonda(rc);
            }
            for (const auto &edge : children[n]) {
                // Here all edges of n have been followed, so a child not yet finished is part of a
                // cycle. With A and B pointing at each other, own amounts 10 and 5 and A reached
                // first, B ends at 5 and A at 15.
                if (state[edge.first] != Fatto)
                    continue;
                // Each weighted share is rounded before it is added: at two decimals, 10.00 with
                // weight 0.3333 adds 3.33.
                sum += (total[edge.first] * edge.second).Arrotonda(r);
                sumCurrency += (totalCurrency[edge.first] * edge.second).Arrotonda(rc);
            }
            total[n] = sum.Arrotonda(r);
            totalCurrency[n] = sumCurrency.Arrotonda(rc);
            state[n] = Fatto;
            stack.removeLast();
        }
    }

    for (int n = 0; n < ids.size(); ++n) {
        if (elementOf[n] < 0)
            continue;
        Element &e = elements[elementOf[n]];
        // A zero is written out rather than left empty, because SetFacts takes an empty text as
        // not calculated and would report amountZelmar instead.
        e.amountCalculated = total[n].IsZero() ? TestoZero(r.GetDecimals()) : total[n].GetAsQString(r, false);
        e.amountCurrencyCalculated =
            totalCurrency[n].IsZero() ? TestoZero(rc.GetDecimals()) : totalCurrency[n].GetAsQString(rc, false);
    }
}
