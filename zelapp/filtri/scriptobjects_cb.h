// The document object a script gets for an accounting document
// (double-entry or income and expense): every member of Document, and the
// accounting queries: the journal, the VAT report and the accounts report
// as tables of the document, balances of accounts, groups and VAT codes,
// account cards, the dates of accounting periods and the VAT of an amount.
//
// The computations are those of the accounting modules; this object only
// reads the script's arguments and hands back what they give. No call
// raises a script error: a document that is not accounting, a missing
// table or an unknown account give a table whose isValid is false, an
// empty map, undefined (cards) or an empty text.
//
// Balances and cards come from one journal built at the first such call,
// with an index of its lines by account, so that a script asking for many
// balances builds them once and each balance reads only its own lines.
// Both are dropped and built again at the next call after any change of
// the document's data: a script that edits the book, then asks, gets the
// new figure.
#pragma once

#include "zelapp/filtri/scriptobjects.h"

#include <memory>

class ContBase;
class JournalLineIndex;
class JournalTransactions;
class Param_JournalCompute_Balance;

namespace ScriptObjects {

class DocContaBase : public Document
{
    Q_OBJECT
public:
    DocContaBase(ZelCartella *document, const QString &scriptId, QScriptEngine *engine);
    ~DocContaBase() override;

    // The accounting object of the document, null when there is none.
    ContBase *GetContBase() const;

public slots:
    QScriptValue journal(const QScriptValue &startDate = QScriptValue(),
                         const QScriptValue &endDate = QScriptValue());
    QScriptValue vatReport(const QScriptValue &startDate = QScriptValue(),
                           const QScriptValue &endDate = QScriptValue());
    QScriptValue accountsReport(const QScriptValue &startDate = QScriptValue(),
                                const QScriptValue &endDate = QScriptValue());

    QScriptValue currentBalance(const QString &account, const QScriptValue &startDate = QScriptValue(),
                                const QScriptValue &endDate = QScriptValue(),
                                const QScriptValue &extraParam = QScriptValue());
    QScriptValue currentBalanceCurrency(const QString &account, const QScriptValue &startDate = QScriptValue(),
                                        const QScriptValue &endDate = QScriptValue(),
                                        const QScriptValue &extraParam = QScriptValue());
    QScriptValue budgetBalance(const QString &account, const QScriptValue &startDate = QScriptValue(),
                               const QScriptValue &endDate = QScriptValue(),
                               const QScriptValue &extraParam = QScriptValue());
    QScriptValue budgetBalanceCurrency(const QString &account, const QScriptValue &startDate = QScriptValue(),
                                       const QScriptValue &endDate = QScriptValue(),
                                       const QScriptValue &extraParam = QScriptValue());
    QScriptValue vatCurrentBalance(const QString &vatCode, const QScriptValue &startDate,
                                   const QScriptValue &endDate, const QScriptValue &extraParam);
    QScriptValue vatBudgetBalance(const QString &vatCode, const QScriptValue &startDate, const QScriptValue &endDate,
                                  const QScriptValue &extraParam);

    QScriptValue currentCard(const QString &account, const QScriptValue &startDate = QScriptValue(),
                             const QScriptValue &endDate = QScriptValue());
    QScriptValue budgetCard(const QString &account, const QScriptValue &startDate = QScriptValue(),
                            const QScriptValue &endDate = QScriptValue());

    QString startPeriod(const QString &period = QString());
    QString endPeriod(const QString &period = QString());

    QScriptValue vatAmountsCalc(const QString &vatCode, const QString &amountTransaction,
                                const QScriptValue &vatPercentNonDeductible = QScriptValue());

private:
    // The journal of the balances and cards, built at the first call and
    // again after the document changed; null without an accounting object.
    JournalTransactions *journalCache();
    Param_JournalCompute_Balance query(const QString &selector, int origin, const QScriptValue &startDate,
                                       const QScriptValue &endDate, const QScriptValue &extraParam) const;
    QScriptValue accountBalance(const QString &account, int origin, bool currency, const QScriptValue &startDate,
                                const QScriptValue &endDate, const QScriptValue &extraParam);
    QScriptValue vatBalance(const QString &vatCode, int origin, const QScriptValue &startDate,
                            const QScriptValue &endDate, const QScriptValue &extraParam);
    QScriptValue card(const QString &account, int origin, const QScriptValue &startDate,
                      const QScriptValue &endDate);
    QScriptValue tableObject(ZDTabDati *table) const;

    std::unique_ptr<JournalTransactions> m_journal;
    // Index of m_journal's lines; dropped with it.
    std::unique_ptr<JournalLineIndex> m_index;
    // The document's change count when m_journal was built.
    quint64 m_journalChanges = 0;
};

} // namespace ScriptObjects
