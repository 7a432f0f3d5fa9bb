// Balances, account cards and VAT balances of the journal lines an account
// (or VAT-code) selector chooses: the one answer the script objects, the
// customer lists, the VAT registers and the XBRL instance ask for, so that
// they all agree with the balance sheet to the cent.
//
// The selector language, read by JournalSelector below:
//   1000|1010        alternatives, each a whole wildcard pattern ('*', '?',
//                    '[...]'), case-sensitive, not trimmed
//   Gr=10            any of the groups the account belongs to
//   BClass=1|2       the base class of the account
//   Map=CODE         the codes the query's map gives the account id
//   .P1|.P2 ,X ;Y    cost centres (each alternative with its prefix)
//   :A  ::B          the segment of level 1, 2, ...
//   1000:A:B         an account (or BClass=, Map=) restricted by its
//                    segments of level 1, 2, ...: every part must match
//   1000&4000        a second condition on the contra account (also
//                    &Gr=..., &BClass=...)
// Nothing here reports an error: a selector that says nothing sensible
// selects no line. Reading is one pass over the text, without recursion,
// and matching is linear in the journal (with an index, in the distinct
// values of the field tested and the lines they hold).
//
// JournalCompute only reads the journal and must not outlive it. Given a
// JournalLineIndex of the same journal, it reads only the lines whose
// value passes the selector's own test instead of every line: the same
// positions, in the same order.
#pragma once

#include "base/data/rigalist.h"
#include "system/contcampo.h"

#include <QHash>
#include <QList>
#include <QVector>
#include <QMap>
#include <QRegExp>
#include <QString>
#include <QStringList>

class JournalTransactions;

// One query: the period, the selector and what the card should hold.
class Param_JournalCompute_Balance
{
public:
    // Stored dates "yyyyMMdd"; empty is open at that end.
    QString startDate;
    QString endDate;
    QString selector;
    // JournalBase::ValueOrigin: 0 the year's transactions, 1 the budget.
    int valueOrigin = 0;
    // Compared with each line's JCFileOrigin: "C" the document itself.
    QString fileOrigin = QStringLiteral("C");
    // For "Map=" selectors: account id (or VAT code) -> codes joined by ';'.
    QMap<QString, QString> map;
    // Card only.
    bool carryForwardRow = false;
    bool totalsRow = false;
};

// A selector read once: what it tests, with which patterns. Patterns are
// lists of alternatives; an empty list matches nothing.
class JournalSelector
{
public:
    enum Kind { KindNone, KindGroup, KindBClass, KindMap, KindCostCentre, KindSegment, KindAccount };
    enum ContraKind { ContraNone, ContraGroup, ContraBClass, ContraAccount };

    // Reads an account selector.
    static JournalSelector ReadAccountSelector(const QString &selector);
    // Reads a VAT-code selector ("Map=..." or the code patterns).
    static JournalSelector ReadVatSelector(const QString &selector);

    // The alternatives of a pattern list: split at '|', empty ones dropped.
    static QStringList Alternatives(const QString &patterns);

    Kind kind = KindNone;
    QStringList patterns;
    // 0 none, else the JCAccountType a line must have.
    int requiredAccountType = 0;
    // KindSegment: the level tested (1..).
    int segmentLevel = 0;
    // Parts 1, 2, ... of an account, base-class or map condition, each
    // tested on its own level; every part must match. An empty part between
    // others places no condition on its level ("1000::B").
    QList<QStringList> segmentParts;
    // The selector can match no line (an empty last part, a part beyond the
    // journal's segment levels).
    bool unmatchable = false;
    ContraKind contraKind = ContraNone;
    QStringList contraPatterns;
};

// The journal's lines grouped by the text of one field (account id,
// group, class, segment, VAT code), for a caller asking many selectors of
// one journal: a selector's own test then runs once per distinct value and
// only the lines of the values that pass are read. Each field's groups are
// built at their first use from the journal as it is then: the index must
// be dropped with its journal, and whenever the journal is rebuilt.
class JournalLineIndex
{
public:
    struct Group
    {
        QString value;
        // Ascending.
        QVector<int> positions;
    };

    explicit JournalLineIndex(const JournalTransactions &journal);
    const QVector<Group> &Groups(int ncd);

private:
    const JournalTransactions &m_journal;
    QHash<int, QVector<Group>> m_groups;
};

class JournalCompute
{
public:
    // index, when given, must be of this journal and outlive this object.
    explicit JournalCompute(const JournalTransactions &journal, JournalLineIndex *index = nullptr);

    // Appends to positions, ascending, the journal positions of the lines
    // the selector chooses (not cleared first; dates play no part).
    void FilterAccountTransactions(const Param_JournalCompute_Balance &query, QList<int> &positions) const;
    // Fields 1..5: opening, debit, credit (positive), balance, period total;
    // 6..10 the same in account currency (multi-currency documents, one
    // account currency only). A zero is an absent field.
    ContCampo Get_AccountBalance(const Param_JournalCompute_Balance &query, const QList<int> &positions) const;
    ContCampo Get_AccountBalance(const Param_JournalCompute_Balance &query) const;
    // The lines of the period in date order with running balances, after an
    // optional carry-forward row and before an optional totals row.
    RigaList Get_AccountCard(const Param_JournalCompute_Balance &query) const;

    void FilterVatTransactions(const Param_JournalCompute_Balance &query, QList<int> &positions) const;
    // Field 1 the taxable amount (signed as the VAT of its line), field 3
    // the positive VAT posted, field 4 the negative one (with its sign),
    // field 2 the net balance: field 3 + field 4.
    ContCampo Get_VatBalance(const Param_JournalCompute_Balance &query, const QList<int> &positions) const;
    ContCampo Get_VatBalance(const Param_JournalCompute_Balance &query) const;

    // True at the first pattern that matches text exactly, the expression
    // keeping its syntax and case sensitivity; false for none or an empty
    // list.
    static bool MatchText(const QStringList &patterns, QRegExp &expression, const QString &text);

private:
    // Appends the positions whose field ncd passes passes(value) and whose
    // line passes line(position), ascending: from the index when there is
    // one, else over every line.
    template <typename ValueTest, typename LineTest>
    void collect(int ncd, ValueTest passes, LineTest line, QList<int> &positions) const;

    const JournalTransactions &m_journal;
    JournalLineIndex *m_index = nullptr;
};
