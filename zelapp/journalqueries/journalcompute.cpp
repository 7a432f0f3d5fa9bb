/*
 * Answers balance, account card and VAT queries over the lines of a journal. A selector text is
 * first read into a kind, patterns and side conditions; a filter then turns these into positions
 * of journal lines, and the Get_ methods sum those positions into numbered fields or lay the lines
 * out as a card. Both filters go through collect, which scans the journal or, when an index was
 * handed in, takes the positions from its groups with the same result. Answers to pattern tests
 * are kept for the length of one query, while the groups stay in the index and can serve later
 * queries. Amounts share one rounding, applied at each addition.
 */
#include "zelapp/journalqueries/journalcompute.h"

#include "base/document/zelcartella.h"
#include "system/contcampo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/texts/contatext.h"

#include <QSet>

#include <algorithm>

namespace {

using JB = JournalBase;

// The prefixes are compared with their case and must open the condition, so "gr=4" is read as an
// account pattern and not as a group.
const QString kGr = QStringLiteral("Gr=");
const QString kBClass = QStringLiteral("BClass=");
const QString kMap = QStringLiteral("Map=");

// A pattern list with its answers so far: a journal repeats a few hundred
// account ids, groups and classes over many lines, so each distinct value
// is matched once per query.
class Matcher
{
public:
    // Patterns are wildcards that respect case. The default argument gives the class the default
    // constructor that QVector needs for its elements.
    explicit Matcher(const QStringList &patterns = QStringList())
        : m_patterns(patterns)
        , m_re(QString(), Qt::CaseSensitive, QRegExp::Wildcard)
    {
    }
    // Lets callers tell "no condition" from "nothing matches", since matches answers false for an
    // empty list in both cases.
    bool isEmpty() const { return m_patterns.isEmpty(); }
    bool matches(QStringView value)
    {
        if (m_patterns.isEmpty())
            return false;
        // Looked up without a copy of the text; copied only when kept.
        const QString raw = QString::fromRawData(value.data(), int(value.size()));
        auto it = m_cache.constFind(raw);
        if (it != m_cache.constEnd())
            return *it;
        // The lookup key above borrows the caller's characters, so it must not go into the cache:
        // the stored key has to own its text, because the cache outlives the view.
        const QString text = value.toString();
        const bool r = JournalCompute::MatchText(m_patterns, m_re, text);
        m_cache.insert(text, r);
        return r;
    }
    // One of the pieces of value split at sep (empty pieces dropped).
    bool matchesAnyPiece(QStringView value, QChar sep)
    {
        if (m_patterns.isEmpty())
            return false;
        // Works like matches, but one accepted piece is enough: with the pattern "B" and the
        // separator ';', the value "A;B" passes here and fails there. The separator is not part of
        // the cache key, so one Matcher must be asked with the same separator throughout.
        const QString raw = QString::fromRawData(value.data(), int(value.size()));
        auto it = m_pieceCache.constFind(raw);
        if (it != m_pieceCache.constEnd())
            return *it;
        const QString text = value.toString();
        bool r = false;
        const QStringList pieces = text.split(sep, Qt::SkipEmptyParts);
        for (const QString &p : pieces) {
            if (JournalCompute::MatchText(m_patterns, m_re, p)) {
                r = true;
                break;
            }
        }
        m_pieceCache.insert(text, r);
        return r;
    }

private:
    QStringList m_patterns;
    QRegExp m_re;
    QHash<QString, bool> m_cache;
    // Kept apart from m_cache because the same text can have one answer as a whole and another by
    // its pieces.
    QHash<QString, bool> m_pieceCache;
};

// The view borrows the text of the line, so it must not be kept beyond the line's own storage. A
// missing field gives a null view, which compares equal to an empty string: a query with an empty
// origin therefore accepts lines without that field.
QStringView field(const JournalLinee &lines, qint64 i, int ncd)
{
    const std::optional<QStringView> v = lines.FindText(i, ncd);
    return v ? *v : QStringView();
}

// The small integers of the journal's kind columns; 0 for an empty field
// or one that is not a plain integer.
qint64 fieldInt(const JournalLinee &lines, qint64 i, int ncd)
{
    // Eighteen characters at most keep the product below within 64 bits, so no overflow check is
    // needed in the loop. "-12" gives -12, while "-", "+5" and "1.5" give 0.
    const QStringView v = field(lines, i, ncd);
    if (v.isEmpty() || v.size() > 18)
        return 0;
    qint64 n = 0;
    int k = 0;
    const bool negative = v.at(0) == QLatin1Char('-');
    if (negative)
        k = 1;
    if (k >= v.size())
        return 0;
    for (; k < v.size(); ++k) {
        const ushort c = v.at(k).unicode();
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

CDecimal decimal(QStringView text)
{
    CDecimal d;
    if (!text.isEmpty())
        d.SetFromQString(text.data(), int(text.size()));
    return d;
}

// Judges the sign by the first character, without converting the text. An empty amount lands on
// the negative side, where it adds zero; "0.00" counts as positive.
bool isNegativeOrEmpty(QStringView amount)
{
    return amount.isEmpty() || amount.startsWith(QLatin1Char('-'));
}

// The document's rounding comes first, then that of the accounting's base currency; without an
// accounting, two decimals rounded half up.
CArrotonda amountRounding(const ContBase *conta)
{
    if (!conta)
        return CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    if (const ZelCartella *doc = conta->GetZelCartella())
        return doc->GetArrotonda();
    return conta->GetDatiBaseConta().ArrotondaDivisaBase;
}

bool multiCurrency(const ContBase *conta)
{
    return conta && conta->GetDatiBaseConta().MultiDivisa;
}

const LangModule *language(const ContBase *conta)
{
    const ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    return doc ? doc->LangCurrent() : nullptr;
}

DatiSelezionaPeriodo queryPeriod(const Param_JournalCompute_Balance &query)
{
    DatiSelezionaPeriodo p;
    p.SetPeriodo(CStringW(query.startDate), CStringW(query.endDate));
    return p;
}

// Decides from the date and the operation type whether a line belongs to the opening balance, to
// the period or to neither. The overload for rows must apply the same rule, or the card and the
// balance of one account would disagree.
ContBase::TipoRegistra classify(const JournalLinee &lines, qint64 i, const DatiSelezionaPeriodo &period)
{
    return CalcolaSeriePeriodi::GetTipoRegistra(field(lines, i, JB::JCTransactionDate).toString(),
                                                JB::OperationType(fieldInt(lines, i, JB::JCOperationType)), period);
}

ContBase::TipoRegistra classify(const TipoRiga &row, const DatiSelezionaPeriodo &period)
{
    return CalcolaSeriePeriodi::GetTipoRegistra(row.CampoDatiGet(JB::JCTransactionDate),
                                                JB::OperationType(row.CampoDatiGetli(JB::JCOperationType)), period);
}

// A running sum rounded at every step, as the stored fields are.
void add(CDecimal &sum, const CDecimal &value, const CArrotonda &r)
{
    // Rounding at each step is not the same as rounding the final sum: at two decimals, 0.004
    // added three times stays 0.00 here, while the sum 0.012 would round to 0.01.
    sum += value;
    sum = sum.Arrotonda(r);
}

void setAmount(ContCampo &record, int ncd, const CDecimal &value, const CArrotonda &r)
{
    // Zero is written as an empty text, so readers of the record must take an empty field as zero.
    // The test looks at the value before formatting, which is why callers pass values already
    // rounded.
    record.CampoDatiSet(ncd, value.IsZero() ? QString() : value.GetAsQString(r, false));
}

void setAmount(TipoRiga &row, int ncd, const CDecimal &value, const CArrotonda &r)
{
    row.CampoDatiSet(ncd, value.IsZero() ? QString() : value.GetAsQString(r, false));
}

// Whether the line's codes under the map (an entry for key, codes split at
// ';') match.
bool mapMatches(const QMap<QString, QString> &map, const QString &key, Matcher &m)
{
    // A key without an entry fails even against the pattern "*". With the entry "A;B" for the key,
    // the pattern "B" matches.
    auto it = map.constFind(key);
    if (it == map.constEnd())
        return false;
    return m.matchesAnyPiece(*it, QLatin1Char(';'));
}

} // namespace

// --- JournalSelector

QStringList JournalSelector::Alternatives(const QString &patterns)
{
    // Empty alternatives are dropped, so "|" or an empty text gives an empty list, which the
    // filters treat as selecting nothing.
    QStringList out = patterns.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // A run of stars means what one star means, but the wildcard engine
    // takes seconds over a long run: a selector typed or pasted with one
    // must not stall the query.
    for (QString &p : out) {
        // Compacts the text in place: r reads, w writes, and w never passes r, so no unread
        // character is overwritten. "10***" keeps "10*" with w at 3, and the truncation then
        // removes the leftover tail.
        int w = 0;
        for (int r = 0; r < p.size(); ++r) {
            if (p.at(r) == QLatin1Char('*') && w > 0 && p.at(w - 1) == QLatin1Char('*'))
                continue;
            p[w++] = p.at(r);
        }
        p.truncate(w);
    }
    return out;
}

JournalSelector JournalSelector::ReadAccountSelector(const QString &selector)
{
    // "1000|1010:A&Gr=5" becomes kind account with the patterns 1000 and 1010, the segment part A
    // for level 1, and a contra group with the pattern 5. Pieces after the second '&' part are not
    // read. A blank condition leaves the kind unset, and the filter then selects no line.
    JournalSelector s;
    const QStringList pieces = selector.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return s;
    const QString condition = pieces.at(0).trimmed();
    if (pieces.size() > 1) {
        const QString contra = pieces.at(1).trimmed();
        if (contra.startsWith(kGr)) {
            s.contraKind = ContraGroup;
            s.contraPatterns = Alternatives(contra.mid(kGr.size()).trimmed());
        } else if (contra.startsWith(kBClass)) {
            s.contraKind = ContraBClass;
            s.contraPatterns = Alternatives(contra.mid(kBClass.size()).trimmed());
        } else {
            s.contraKind = ContraAccount;
            s.contraPatterns = Alternatives(contra);
        }
    }
    if (condition.isEmpty())
        return s;

    const QStringList parts = condition.split(QLatin1Char(':'));
    bool withSegments = false;
    if (condition.startsWith(kGr)) {
        // The group kind asks for no account type and reads no segment parts, unlike the class,
        // map and account kinds below.
        s.kind = KindGroup;
        s.patterns = Alternatives(parts.at(0).mid(kGr.size()).trimmed());
    } else if (condition.startsWith(kBClass)) {
        s.kind = KindBClass;
        s.patterns = Alternatives(parts.at(0).mid(kBClass.size()).trimmed());
        s.requiredAccountType = JB::AccountTypeAccount;
        withSegments = true;
    } else if (condition.startsWith(kMap)) {
        s.kind = KindMap;
        s.patterns = Alternatives(parts.at(0).mid(kMap.size()).trimmed());
        s.requiredAccountType = JB::AccountTypeAccount;
        withSegments = true;
    } else if (condition.at(0) == QLatin1Char('.')) {
        // The leading mark stays in the patterns because cost centres are matched against the
        // account id column, mark included. The mark also decides the account type: '.' for the
        // first kind, ',' or ';' for the other.
        s.kind = KindCostCentre;
        s.patterns = Alternatives(condition);
        s.requiredAccountType = JB::AccountTypeCC1;
    } else if (condition.at(0) == QLatin1Char(',') || condition.at(0) == QLatin1Char(';')) {
        s.kind = KindCostCentre;
        s.patterns = Alternatives(condition);
        s.requiredAccountType = JB::AccountTypeCC2CC3;
    } else if (condition.at(0) == QLatin1Char(':')) {
        // The number of leading colons is the segment level, and also the index of the part that
        // follows them: "::B" splits into "", "" and "B", so n is 2 and part 2 is "B".
        int n = 0;
        while (n < condition.size() && condition.at(n) == QLatin1Char(':'))
            ++n;
        if (n == condition.size())
            return s; // colons only: no kind
        // Only the journal's ten segment columns exist.
        if (n > JB::JCSegment10 - JB::JCSegment1 + 1)
            return s;
        s.kind = KindSegment;
        s.segmentLevel = n;
        s.patterns = Alternatives(parts.value(n));
        s.requiredAccountType = JB::AccountTypeAccount;
    } else {
        s.kind = KindAccount;
        s.patterns = Alternatives(parts.at(0));
        s.requiredAccountType = JB::AccountTypeAccount;
        withSegments = true;
    }
    if (withSegments) {
        // Every part must match its own level. A part left empty between
        // others ("1000::B") places no condition on its level; an empty
        // last part ("1000:") matches nothing.
        // A part beyond the journal's ten segment columns tests a segment
        // no line has: it matches nothing.
        const int columns = JB::JCSegment10 - JB::JCSegment1 + 1;
        // Each list's place stands for its level, so empty parts are appended too: "1000::B" gives
        // an empty list for level 1 and B for level 2. Leaving out the empty list would move B to
        // level 1.
        for (int i = 1; i < parts.size(); ++i) {
            if (i <= columns)
                s.segmentParts << Alternatives(parts.at(i));
            else if (!Alternatives(parts.at(i)).isEmpty())
                s.unmatchable = true;
        }
        if (parts.size() > 1 && Alternatives(parts.last()).isEmpty())
            s.unmatchable = true;
    }
    return s;
}

// A VAT selector has no contra or segment parts: '&' and ':' are ordinary characters here and just
// '|' separates alternatives. An empty selector leaves the kind unset.
JournalSelector JournalSelector::ReadVatSelector(const QString &selector)
{
    JournalSelector s;
    if (selector.startsWith(kMap)) {
        s.kind = KindMap;
        s.patterns = Alternatives(selector.mid(kMap.size()).trimmed());
    } else if (!selector.isEmpty()) {
        s.kind = KindAccount;
        s.patterns = Alternatives(selector);
    }
    s.requiredAccountType = JB::AccountTypeAccount;
    return s;
}

// --- JournalLineIndex

JournalLineIndex::JournalLineIndex(const JournalTransactions &journal)
    : m_journal(journal)
{
}

// Groups the line positions by the value of a column, built at the first request for that column
// and reused afterwards, so the index relies on the journal's lines staying as they were. Values
// A, B, A give A with positions 0 and 2, and B with position 1. Lines without the field form a
// group with an empty value.
const QVector<JournalLineIndex::Group> &JournalLineIndex::Groups(int ncd)
{
    auto found = m_groups.constFind(ncd);
    if (found != m_groups.constEnd())
        return *found;
    QVector<Group> groups;
    QHash<QString, int> slot;
    const JournalLinee &lines = m_journal.GetLinee();
    const qint64 n = lines.count();
    for (qint64 i = 0; i < n; ++i) {
        const QStringView v = field(lines, i, ncd);
        const QString raw = QString::fromRawData(v.data(), int(v.size()));
        auto it = slot.constFind(raw);
        int k = 0;
        if (it == slot.constEnd()) {
            k = groups.size();
            groups.append(Group{v.toString(), {}});
            // The key is the group's own copy of the text, not the borrowed one used for the
            // lookup.
            slot.insert(groups.last().value, k);
        } else {
            k = *it;
        }
        groups[k].positions.append(int(i));
    }
    return *m_groups.insert(ncd, groups);
}

// --- JournalCompute

JournalCompute::JournalCompute(const JournalTransactions &journal, JournalLineIndex *index)
    : m_journal(journal)
    , m_index(index)
{
}

// The whole text must match: "10*" accepts "1000", "10" does not. The caller's expression is
// reused and keeps its syntax and case setting, but its pattern is overwritten at each try.
bool JournalCompute::MatchText(const QStringList &patterns, QRegExp &expression, const QString &text)
{
    for (const QString &p : patterns) {
        expression.setPattern(p);
        if (expression.exactMatch(text))
            return true;
    }
    return false;
}

template <typename ValueTest, typename LineTest>
void JournalCompute::collect(int ncd, ValueTest passes, LineTest line, QList<int> &positions) const
{
    // The first test may depend on nothing but the column's value, since with an index it runs
    // once per distinct value and not per line. Positions are appended in ascending order, and
    // what the list already held stays.
    if (!m_index) {
        const JournalLinee &lines = m_journal.GetLinee();
        const qint64 n = lines.count();
        for (qint64 i = 0; i < n; ++i) {
            if (passes(field(lines, i, ncd)) && line(i))
                positions.append(int(i));
        }
        return;
    }
    // Each line is in one group: the positions of the groups that pass,
    // put back in journal order, are the lines the scan would read.
    QVector<int> chosen;
    for (const JournalLineIndex::Group &g : m_index->Groups(ncd)) {
        if (passes(QStringView(g.value)))
            chosen += g.positions;
    }
    // Groups holding positions 0, 4 and 2 are joined as 0, 4, 2 and must become 0, 2, 4.
    std::sort(chosen.begin(), chosen.end());
    for (int i : qAsConst(chosen)) {
        if (line(i))
            positions.append(i);
    }
}

void JournalCompute::FilterAccountTransactions(const Param_JournalCompute_Balance &query,
                                               QList<int> &positions) const
{
    // The period is not tested here: lines before it are needed for the opening balance, so the
    // methods that read the positions sort them by period.
    const JournalSelector s = JournalSelector::ReadAccountSelector(query.selector);
    if (s.kind == JournalSelector::KindNone || s.patterns.isEmpty() || s.unmatchable)
        return;
    Matcher main(s.patterns);
    QVector<Matcher> segments;
    for (const QStringList &part : s.segmentParts)
        segments << Matcher(part);
    Matcher contra(s.contraPatterns);
    const bool withContra = s.contraKind != JournalSelector::ContraNone;
    // A contra part without patterns, as in "1000&Gr=", selects nothing instead of dropping the
    // condition.
    if (withContra && contra.isEmpty())
        return;

    // The kind's own test first: it reads one field and turns most lines
    // away (a selector names a few accounts of many).
    int ncd = JB::JCAccountID;
    if (s.kind == JournalSelector::KindGroup)
        ncd = JB::JCAccountGr;
    else if (s.kind == JournalSelector::KindBClass)
        ncd = JB::JCAccountClass;
    else if (s.kind == JournalSelector::KindSegment)
        ncd = JB::JCSegment1 + s.segmentLevel - 1;
    // Both tests capture by reference so that the matchers keep their cached answers across lines.
    // A group cell may name several groups split by '/', and the map is looked up by account id.
    const auto passes = [&](QStringView value) {
        switch (s.kind) {
        case JournalSelector::KindGroup:
            return main.matchesAnyPiece(value, QLatin1Char('/'));
        case JournalSelector::KindMap:
            return mapMatches(query.map, value.toString(), main);
        case JournalSelector::KindBClass:
        case JournalSelector::KindSegment:
        case JournalSelector::KindCostCentre:
        case JournalSelector::KindAccount:
            return main.matches(value);
        case JournalSelector::KindNone:
            break;
        }
        return false;
    };
    const JournalLinee &lines = m_journal.GetLinee();
    const auto line = [&](qint64 i) {
        if (fieldInt(lines, i, JB::JCValueOrigin) != query.valueOrigin
            || field(lines, i, JB::JCFileOrigin) != query.fileOrigin
            || (s.requiredAccountType && fieldInt(lines, i, JB::JCAccountType) != s.requiredAccountType))
            return false;
        // Entry k tests segment column k + 1. The check for an empty matcher is needed because an
        // empty list matches nothing, while here it stands for no condition.
        for (int k = 0; k < segments.size(); ++k) {
            if (!segments[k].isEmpty() && !segments[k].matches(field(lines, i, JB::JCSegment1 + k)))
                return false;
        }
        if (!withContra)
            return true;
        switch (s.contraKind) {
        case JournalSelector::ContraGroup:
            return contra.matchesAnyPiece(field(lines, i, JB::JCContraAccountGr), QLatin1Char('/'));
        case JournalSelector::ContraBClass:
            return contra.matches(field(lines, i, JB::JCContraAccountClass));
        default:
            return contra.matches(field(lines, i, JB::JCContraAccount));
        }
    };
    collect(ncd, passes, line, positions);
}

ContCampo JournalCompute::Get_AccountBalance(const Param_JournalCompute_Balance &query,
                                             const QList<int> &positions) const
{
    const DatiSelezionaPeriodo period = queryPeriod(query);
    const ContBase *conta = m_journal.GetContBase();
    const CArrotonda r = amountRounding(conta);
    const bool divisa = multiCurrency(conta);
    const JournalLinee &lines = m_journal.GetLinee();

    // Fields 1 to 5 are opening, positive amounts, size of the negative amounts, closing and
    // movement; 6 to 10 repeat them in account currency. An opening of 100 with amounts 50 and -30
    // gives 100, 50, 30, 120 and 20.
    CDecimal f[11];
    QSet<QString> currencies;
    for (int pos : positions) {
        // Positions can come from the caller, so those outside the journal are passed over.
        if (pos < 0 || pos >= lines.count())
            continue;
        const ContBase::TipoRegistra tipo = classify(lines, pos, period);
        if (tipo == ContBase::REGISTRA_NESSUNO)
            continue;
        // Only a multi-currency document shows account-currency fields.
        if (divisa && currencies.size() < 2)
            currencies.insert(field(lines, pos, JB::JCAccountCurrency).toString());
        const QStringView amount = field(lines, pos, JB::JCAmount);
        const QStringView amountCur = divisa ? field(lines, pos, JB::JCAmountCurrency) : QStringView();
        if (tipo == ContBase::REGISTRA_INIZIOPERIODO) {
            add(f[1], decimal(amount), r);
            if (divisa)
                add(f[6], decimal(amountCur), r);
            continue;
        }
        if (isNegativeOrEmpty(amount))
            add(f[3], decimal(amount).GetInvertSign(), r);
        else
            add(f[2], decimal(amount), r);
        if (divisa) {
            if (isNegativeOrEmpty(amountCur))
                add(f[8], decimal(amountCur).GetInvertSign(), r);
            else
                add(f[7], decimal(amountCur), r);
        }
    }
    f[4] = (f[1] + f[2] - f[3]).Arrotonda(r);
    f[5] = (f[2] - f[3]).Arrotonda(r);
    f[9] = (f[6] + f[7] - f[8]).Arrotonda(r);
    f[10] = (f[7] - f[8]).Arrotonda(r);

    ContCampo result;
    // Amounts in different currencies cannot be added meaningfully, so fields 6 to 10 are left out
    // once the lines show two currencies. An empty currency counts as a value of its own.
    const int last = divisa && currencies.size() <= 1 ? 10 : 5;
    for (int k = 1; k <= last; ++k)
        setAmount(result, k, f[k], r);
    return result;
}

ContCampo JournalCompute::Get_AccountBalance(const Param_JournalCompute_Balance &query) const
{
    QList<int> positions;
    FilterAccountTransactions(query, positions);
    return Get_AccountBalance(query, positions);
}

RigaList JournalCompute::Get_AccountCard(const Param_JournalCompute_Balance &query) const
{
    QList<int> positions;
    FilterAccountTransactions(query, positions);
    const DatiSelezionaPeriodo period = queryPeriod(query);
    const ContBase *conta = m_journal.GetContBase();
    const CArrotonda r = amountRounding(conta);
    const JournalLinee &lines = m_journal.GetLinee();

    RigaList work;
    work.reserve(positions.size());
    QSet<QString> currencies;
    for (int pos : positions) {
        work.AddRiga(lines.RigaCompleta(pos), true);
        currencies.insert(field(lines, pos, JB::JCAccountCurrency).toString());
    }
    const bool divisa = multiCurrency(conta) && currencies.size() == 1;

    StruCampiChiaviSort byDate;
    byDate.SetKey(0, JB::JCTransactionDate, true, 0, false);
    work.RigheSort(byDate);

    CDecimal balance, balanceCur;
    // Balances run over all the selected rows before any is left out by period, so the first row
    // of the period already includes what came before. Amounts 100, 50 and -30 give balances 100,
    // 150 and 120. This relies on the date sort above.
    for (qint64 i = 0; i < work.count(); ++i) {
        TipoRiga row = work.at(i);
        add(balance, row.CampoDatiGetDecimal(JB::JCAmount), r);
        setAmount(row, JB::JCBalance, balance, r);
        if (divisa) {
            add(balanceCur, row.CampoDatiGetDecimal(JB::JCAmountCurrency), r);
            setAmount(row, JB::JCBalanceCurrency, balanceCur, r);
        }
        work.RigaSet(i, row);
    }

    RigaList result;
    const LangModule *lang = language(conta);
    CDecimal debit, credit, debitCur, creditCur;
    // Points at a row inside work, so work must not change from here on.
    const TipoRiga *remembered = nullptr;
    bool firstOfPeriod = true;
    for (qint64 i = 0; i < work.count(); ++i) {
        const TipoRiga &row = work.at(i);
        const ContBase::TipoRegistra tipo = classify(row, period);
        if (tipo == ContBase::REGISTRA_INIZIOPERIODO) {
            remembered = &row;
            continue;
        }
        if (tipo == ContBase::REGISTRA_NESSUNO)
            break;
        if (firstOfPeriod) {
            firstOfPeriod = false;
            // Written just before the first row of the period, and only if a row precedes it; a
            // period without rows gets no carry-forward row. Its balance is the running balance of
            // the last earlier row.
            if (query.carryForwardRow && i > 0 && remembered) {
                TipoRiga carry;
                carry.CampoDatiSet(JB::JCTransactionDate, query.startDate);
                carry.CampoDatiSet(1012, ContaText(ContaText::TXT_RIPORTOPRECEDENTE).translate(lang));
                carry.CampoDatiSet(JB::JCBalance, remembered->CampoDatiGet(JB::JCBalance));
                if (divisa)
                    carry.CampoDatiSet(JB::JCBalanceCurrency, remembered->CampoDatiGet(JB::JCBalanceCurrency));
                result.AddRiga(carry, true);
            }
        }
        if (query.totalsRow) {
            const CDecimal a = row.CampoDatiGetDecimal(JB::JCAmount);
            if (a.GetSign() >= 0)
                add(debit, a, r);
            else
                add(credit, a.GetInvertSign(), r);
            const CDecimal ac = row.CampoDatiGetDecimal(JB::JCAmountCurrency);
            if (ac.GetSign() >= 0)
                add(debitCur, ac, r);
            else
                add(creditCur, ac.GetInvertSign(), r);
        }
        result.AddRiga(row, true);
        remembered = &row;
    }
    if (query.totalsRow) {
        TipoRiga totals;
        // Without an end date the totals take the date of the last row reached. When the period
        // has no rows this may be an earlier row, and the totals then show its balance with empty
        // debit and credit.
        QString date = query.endDate;
        if (date.isEmpty() && remembered)
            date = remembered->CampoDatiGet(JB::JCTransactionDate);
        totals.CampoDatiSet(JB::JCTransactionDate, date);
        totals.CampoDatiSet(1012, ContaText(ContaText::TXT_TOTALEMOVIMENTI).translate(lang));
        setAmount(totals, JB::JCDebit, debit, r);
        setAmount(totals, JB::JCCredit, credit, r);
        if (remembered)
            totals.CampoDatiSet(JB::JCBalance, remembered->CampoDatiGet(JB::JCBalance));
        if (divisa) {
            setAmount(totals, JB::JCDebitCurrency, debitCur, r);
            setAmount(totals, JB::JCCreditCurrency, creditCur, r);
            if (remembered)
                totals.CampoDatiSet(JB::JCBalanceCurrency, remembered->CampoDatiGet(JB::JCBalanceCurrency));
        }
        result.AddRiga(totals, true);
    }
    return result;
}

void JournalCompute::FilterVatTransactions(const Param_JournalCompute_Balance &query, QList<int> &positions) const
{
    const JournalSelector s = JournalSelector::ReadVatSelector(query.selector);
    if (s.kind == JournalSelector::KindNone || s.patterns.isEmpty())
        return;
    Matcher main(s.patterns);
    // The map is keyed here by the VAT code without sign, the same column that collect groups by.
    const auto passes = [&](QStringView code) {
        return s.kind == JournalSelector::KindMap ? mapMatches(query.map, code.toString(), main) : main.matches(code);
    };
    const JournalLinee &lines = m_journal.GetLinee();
    const auto line = [&](qint64 i) {
        return fieldInt(lines, i, JB::JCVatIsVatOperation) != 0
               && fieldInt(lines, i, JB::JCValueOrigin) == query.valueOrigin
               && field(lines, i, JB::JCFileOrigin) == query.fileOrigin
               && fieldInt(lines, i, JB::JCAccountType) == JB::AccountTypeAccount;
    };
    collect(JB::JCVatCodWithoutSign, passes, line, positions);
}

ContCampo JournalCompute::Get_VatBalance(const Param_JournalCompute_Balance &query, const QList<int> &positions) const
{
    const DatiSelezionaPeriodo period = queryPeriod(query);
    const CArrotonda r = amountRounding(m_journal.GetContBase());
    const JournalLinee &lines = m_journal.GetLinee();
    CDecimal positive, negative, taxable;
    for (int pos : positions) {
        if (pos < 0 || pos >= lines.count())
            continue;
        // Opening lines are left out here, unlike in the account balance: VAT is summed for the
        // period alone.
        if (classify(lines, pos, period) != ContBase::REGISTRA_PERIODO)
            continue;
        const QStringView vat = field(lines, pos, 1117);
        // The taxable amount of a line is written without sign: it takes
        // the sign of the VAT the line posts.
        const CDecimal base = decimal(field(lines, pos, 1100)).Abs();
        // A line without a VAT amount keeps its taxable amount positive, so it still counts in the
        // base; a negative VAT turns the base negative.
        if (isNegativeOrEmpty(vat)) {
            add(negative, decimal(vat), r);
            add(taxable, vat.isEmpty() ? base : base.GetInvertSign(), r);
        } else {
            add(positive, decimal(vat), r);
            add(taxable, base, r);
        }
    }
    // VAT 20 on 100 and VAT -5 on 25 give taxable 75, net 15, positive 20 and negative -5. Field 4
    // keeps its minus sign, which is why the net uses its absolute value.
    ContCampo result;
    setAmount(result, 1, taxable, r);
    setAmount(result, 3, positive, r);
    setAmount(result, 4, negative, r);
    // The net VAT: the positive amounts less the negative ones' size.
    setAmount(result, 2, (positive - negative.Abs()).Arrotonda(r), r);
    return result;
}

ContCampo JournalCompute::Get_VatBalance(const Param_JournalCompute_Balance &query) const
{
    QList<int> positions;
    FilterVatTransactions(query, positions);
    return Get_VatBalance(query, positions);
}
