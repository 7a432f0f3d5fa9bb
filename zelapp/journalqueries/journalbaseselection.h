// Selection, sorting and grouping of journal lines for the customer and
// supplier reports and the VAT registers: rows chosen by accepted values of
// columns and by a period, sorted, grouped into a tree of total rows with
// totals and running balances, and read back as rows, sums, account
// descriptions or invoices. The selection always holds copies: the journal
// is never changed.
#pragma once

#include "base/data/rigalist.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>

class JournalBase;
class JournalLinee;
class ZDTabDati;

// Which rows a selection takes.
class JournalCalcSelection
{
public:
    // Appends an accepted text to the column's list.
    void AddCriteria(int ncd, const QString &text) { criteria[ncd].append(text); }

    // Within one column every accepted value must match (true) or one is
    // enough (false).
    bool allValues = false;
    // Every column of the criteria must match (true) or one is enough.
    bool allColumns = true;
    // A value matches when the cell begins with it, instead of equalling it.
    bool prefixMatch = false;
    // Rows before the period (or without a date) are summed into one
    // carry-forward row at the top instead of being selected.
    bool carryForward = false;
    // Column -> accepted texts, columns visited in ascending number.
    QMap<int, QStringList> criteria;
    // Applies only when it is a specified period.
    DatiSelezionaPeriodo period;
};

// How a selection is grouped.
class JournalCalcGrouping
{
public:
    // Appends a grouping column (level 1 first); numbers of 0 or less are
    // ignored.
    void AddColumn(int ncd, const QString &name)
    {
        if (ncd > 0)
            columns.append(qMakePair(ncd, name));
    }

    // Only the total rows remain.
    bool totalsOnly = false;
    // Each group's rows together, its total row after them.
    bool groupOrder = true;
    QList<QPair<int, QString>> columns;
    // Further columns totalled in the total rows (the document's amount
    // rounding is used for every total).
    QMap<int, CArrotonda> furtherTotals;
};

class JournalBaseSelection
{
public:
    // The mark the group totals leave on total rows that hold detail rows.
    enum { NCD_MARK = 204 };

    explicit JournalBaseSelection(JournalBase &journal);
    virtual ~JournalBaseSelection() = default;
    JournalBaseSelection(const JournalBaseSelection &) = delete;
    JournalBaseSelection &operator=(const JournalBaseSelection &) = delete;

    // Appends to target copies of the source rows that pass (target emptied
    // first with clear).
    void SetSelection(const RigaList &source, RigaList &target, const JournalCalcSelection &selection,
                      bool clear);
    void SetSelection(const RigaList &source, const JournalCalcSelection &selection, bool clear);
    // The journal's lines as source.
    void SetSelection(const JournalCalcSelection &selection, bool clear);

    // Sorts by the first column, then the second, ascending and naturally
    // (digit runs by value); equal rows keep their order.
    void SetSort(int ncd1, int ncd2);
    // Groups the selection into total rows (see the .cpp).
    void SetGrouping(const JournalCalcGrouping &grouping);
    void SetGrouping_Totals_CalculateBalance(const JournalCalcGrouping &grouping);
    // Completes the total rows with the account descriptions and invoice
    // data of the selection's detail rows.
    void _UpdateInvoiceTexts();

    // Copies of the selected rows under new numbers.
    RigaList GetListSelectionCopy() const;
    const RigaList &GetSelection() const { return m_selection; }
    // Account id -> description, from rows that have both.
    std::map<QString, QString> GetMapAccountId() const;
    // Account id + invoice number -> invoice record (fields 1 invoice, 2
    // account, 3 date, 4 amount in account currency, 5 amount, 6 account
    // currency, 7 days past due, 8 due date, 9 due period, 10 issue date, 11
    // payment date, 12 status, 13 last reminder): the earliest date and the
    // amount booked on it. An empty account takes every account.
    std::map<QString, TipoRiga> GetMapInvoiceId(const QString &account) const;
    // The sum of a column, rounded as the document's amounts (base) or as
    // the accounting's currency amounts; empty when zero or no row has it.
    QString GetSelectionSum(int ncd, bool baseCurrency) const;
    void GetSelectionAmountsSum(QString &base, QString &currency) const;
    // The selection shown as the document's journal table (made or
    // refilled by the journal, owned by the document) with the journal's
    // columns; null when the journal cannot make one.
    virtual ZDTabDati *CreateDataUnitFromSelection();

private:
    void updateInvoiceTexts(const std::map<QString, QString> &accounts, const std::map<QString, TipoRiga> &invoices);
    template<class Source>
    void select(const Source &source, RigaList &target, const JournalCalcSelection &selection, bool clear);

    JournalBase &m_journal;
    RigaList m_selection;
};
