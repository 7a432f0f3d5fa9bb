/*
 * Turns the journal's customer or supplier lines into lists of open invoices, balances per account
 * and invoices by due period, either as a formatted table or as plain rows. Each request first
 * runs the journal, then filters and groups its transactions in seleziona, and last hands the
 * grouped rows to a formatting method. The grouping marks its total rows in the JCGroup column,
 * and the formatting depends on those marks and on detail lines standing before their total.
 * Placeholder and opening marks in the invoice column also steer the formatting, so the tables
 * clear them at the very end.
 */
#include "zelapp/clientifornitori/cb_clientifornitori.h"

#include "base/data/tipodefcampo.h"
#include "system/contcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_clientifornitori_text.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"
#include "zelapp/journalqueries/journalbaseselection.h"
#include "zelapp/texts/contatext.h"

#include <QVector>

#include <algorithm>
#include <functional>

namespace {

using JB = JournalBase;
using CFG = ClientiFornitoriGiornale;

enum { NCD_CF_DESCRIPTION = 1012, NCD_CF_DOCINVOICE = 1031 };

// Total rows carry a group mark; a detail line has an empty one.
bool isTotale(const TipoRiga &row)
{
    return !row.CampoDatiGet(JB::JCGroup).isEmpty();
}

// The level follows the order of the grouping columns: "_L1" is the account total in the balance
// and open invoice tables, but the due period total in the ageing table. A detail line matches no
// level.
bool livello(const TipoRiga &row, const char *prefix)
{
    return row.CampoDatiGet(JB::JCGroup).startsWith(QLatin1String(prefix));
}

// Grand totals of debit, credit and balance.
struct Totali
{
    QString dare, avere, saldo;
    // Callers pass level-1 totals alone. Two accounts of 100 and 50 give 150; adding their invoice
    // totals as well would count the same amounts twice.
    void aggiungi(const CFG &g, const TipoRiga &row)
    {
        dare = g.Somma(dare, row.CampoDatiGet(JB::JCDebit));
        avere = g.Somma(avere, row.CampoDatiGet(JB::JCCredit));
        saldo = g.Somma(saldo, row.CampoDatiGet(JB::JCBalance));
    }
    // The balance is the sum of the balances added, not worked out again from debit and credit.
    TipoRiga riga(const QString &description) const
    {
        TipoRiga total;
        total.CampoDatiSet(NCD_CF_DESCRIPTION, description);
        total.CampoDatiSet(JB::JCDebit, dare);
        total.CampoDatiSet(JB::JCCredit, avere);
        total.CampoDatiSet(JB::JCBalance, saldo);
        total.stile = ClientiFornitori::STILE_GRASSETTO;
        return total;
    }
};

// The descriptions of the rows in order: a level-1 total takes its own, any
// other total the first detail line's description since the last total.
void descrizioni(RigaList &rows, const std::function<QString(const TipoRiga &)> &livello1)
{
    QString remembered;
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        // This case comes before the general one because a level-1 row is a total as well.
        if (livello(row, "_L1")) {
            row.CampoDatiSet(NCD_CF_DESCRIPTION, livello1(row));
        } else if (isTotale(row)) {
            row.CampoDatiSet(NCD_CF_DESCRIPTION, remembered);
            // Cleared so that the next group starts with its own first line.
            remembered.clear();
        } else if (remembered.isEmpty()) {
            // While nothing is remembered the next detail line is tried, so a first line without a
            // description does not leave the total blank. Lines "Invoice 10" and "Payment"
            // followed by a total give that total "Invoice 10".
            remembered = row.CampoDatiGet(NCD_CF_DESCRIPTION);
        }
        // The row was changed as a copy and has to be written back.
        rows.RigaSet(i, row);
    }
}

// In a full listing each total is bold to stand out from its lines. In a summary the invoice
// totals are themselves the ordinary lines, so just level 1 stays bold.
qint32 stile(const TipoRiga &row, bool summary)
{
    if (!isTotale(row))
        return ClientiFornitori::STILE_NORMALE;
    if (!summary)
        return ClientiFornitori::STILE_GRASSETTO;
    return livello(row, "_L1") ? ClientiFornitori::STILE_GRASSETTO : ClientiFornitori::STILE_NORMALE;
}

// No placeholder of the grouping and no opening mark in a cell people read.
void pulisci(RigaList &rows)
{
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        // The formatting methods still test the opening mark in this column, so this function must
        // run after they have placed their rows.
        const QString invoice = row.CampoDatiGet(NCD_CF_DOCINVOICE);
        bool changed = false;
        if (invoice.contains(CFG::INVOICE_VOID_TEXT) || invoice.contains(CFG::INVOICE_OPENBALANCE)) {
            // The whole cell is emptied, not just the mark within it.
            row.CampoDatiSet(NCD_CF_DOCINVOICE, QString());
            changed = true;
        }
        if (row.CampoDatiGet(JB::JCInvoiceStatus).contains(CFG::INVOICE_VOID_TEXT)) {
            row.CampoDatiSet(JB::JCInvoiceStatus, QString());
            changed = true;
        }
        if (changed)
            rows.RigaSet(i, row);
    }
}

} // namespace

ClientiFornitori::ClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param)
    : m_conta(conta)
    , m_param(param)
    , m_giornale(conta, param)
{
}

// ---- selections -------------------------------------------------------------

RigaList ClientiFornitori::seleziona(const RigaList &lines, bool openOnly, bool emptyStatusOnly, bool overdueOnly,
                                     QList<int> columns)
{
    // No lines give an empty list, without setting up a selection.
    if (lines.isEmpty())
        return RigaList();
    JournalBaseSelection selection(m_giornale.GetJournal());
    JournalCalcSelection criteria;
    // The status values added below are alternatives for one column, while the overdue test is a
    // further condition on another column: each column must match, but one of its values is
    // enough.
    criteria.allColumns = true;
    criteria.allValues = false;
    if (openOnly || emptyStatusOnly)
        criteria.AddCriteria(JB::JCInvoiceStatus, QString());
    // Open invoices also include the lines marked as carried forward, exchange rate difference or
    // opening balance; emptyStatusOnly leaves these out.
    if (openOnly) {
        criteria.AddCriteria(JB::JCInvoiceStatus, CFG::INVOICE_CARRYFORWARD);
        criteria.AddCriteria(JB::JCInvoiceStatus, CFG::INVOICE_EXCHANGERATE);
        criteria.AddCriteria(JB::JCInvoiceStatus, CFG::INVOICE_OPENBALANCE);
    }
    if (overdueOnly)
        criteria.AddCriteria(JB::JCInvoiceDaysPastDue, QStringLiteral("1"));
    selection.SetSelection(lines, criteria, true);
    JournalCalcGrouping grouping;
    // The order of the columns sets the total levels. With due period, account and invoice, the
    // period total is "_L1" and the account total "_L2", which the formatting methods count on.
    for (int ncd : columns)
        grouping.AddColumn(ncd, QString());
    selection.SetGrouping(grouping);
    return selection.GetSelection();
}

RigaList ClientiFornitori::GetTabOpenInvoices_SelectRows(const RigaList &lines, bool overdueOnly)
{
    return seleziona(lines, true, false, overdueOnly, {JB::JCAccountID, NCD_CF_DOCINVOICE});
}

RigaList ClientiFornitori::GetTabCustomerBalanceDetail_SelectRows(const RigaList &lines)
{
    return seleziona(lines, false, false, false, {JB::JCAccountID, NCD_CF_DOCINVOICE});
}

RigaList ClientiFornitori::GetTabAgingDetail_SelectRows(const RigaList &lines)
{
    return seleziona(lines, true, false, false, {JB::JCInvoiceDuePeriod, JB::JCAccountID, NCD_CF_DOCINVOICE});
}

// Stricter than GetTabOpenInvoices_SelectRows: lines whose status carries one of the marks are not
// taken.
RigaList ClientiFornitori::GetRigaListOpenInvoices_SelectRows(const RigaList &lines)
{
    return seleziona(lines, false, true, false, {JB::JCAccountID, NCD_CF_DOCINVOICE});
}

// The invoice is the single grouping column here, so its total is level 1 and there are no account
// totals.
RigaList ClientiFornitori::GetRigaListInvoiceDetails_SelectRows(const RigaList &lines)
{
    return seleziona(lines, false, false, false, {NCD_CF_DOCINVOICE});
}

// ---- tables -----------------------------------------------------------------

ZDTabDati *ClientiFornitori::tabella(bool balanceDetail)
{
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    // The captions need the document's current language; without it there is no table and callers
    // get null.
    if (!document || !document->LangCurrent())
        return nullptr;
    using T = ClientiFornitoriText;
    const bool suppliers = m_param.IsFornitori();
    T::TextId name;
    if (balanceDetail)
        name = suppliers ? T::CAPTION_SUPPLIERSBALANCEDETAIL : T::CAPTION_CUSTOMERSBALANCEDETAIL;
    else
        name = suppliers ? T::CAPTION_SUPPLIERSOPENINVOICES : T::CAPTION_CUSTOMERSOPENINVOICES;
    // The new table is not added to the document here; it is passed back through lista to the
    // caller.
    ZDTabDati *table = m_conta->CreateUnitFatture();
    if (!table)
        return nullptr;
    // The name people read is the whole text; the XML name its own form.
    TipoNomeCampoCrea names(T(name), document->LangCurrent());
    names.nome = T(name).translate(document->LangCurrent());
    table->SetName(names);
    table->SetAttribute(ATTR_GRUPPO, m_param.csGruppo);
    return table;
}

// Common path of the three tables. The select function is called before this method returns, so
// the callers' lambdas may capture their arguments by reference. Both formatting methods are asked
// for the summary form, in which detail lines are left out.
ZDTabDati *ClientiFornitori::lista(bool balanceDetail, bool filters,
                                    const std::function<RigaList(const RigaList &)> &select, bool ageing)
{
    if (!m_conta)
        return nullptr;
    // Has to come first, since the transactions and the journal used by seleziona come from this
    // run.
    m_giornale.Esegui();
    const RigaList grouped = select(m_giornale.GetTransactions(filters));
    ZDTabDati *table = tabella(balanceDetail);
    if (table && ageing)
        GetTabAgingDetail_AddFormattedRows(table, grouped, true);
    else if (table)
        GetTabCustomerBalanceDetail_AddFormattedRows(table, grouped, true);
    return table;
}

ZDTabDati *ClientiFornitori::GetTabOpenInvoices(bool filters, bool overdueOnly)
{
    return lista(false, filters,
                 [&](const RigaList &lines) { return GetTabOpenInvoices_SelectRows(lines, overdueOnly); }, false);
}

ZDTabDati *ClientiFornitori::GetTabCustomerBalanceDetail()
{
    return lista(true, true, [&](const RigaList &lines) { return GetTabCustomerBalanceDetail_SelectRows(lines); },
                 false);
}

// Reads the transactions without the filters and takes the formatting that is headed by due period
// instead of by account.
ZDTabDati *ClientiFornitori::GetTabAgingDetail()
{
    return lista(false, false, [&](const RigaList &lines) { return GetTabAgingDetail_SelectRows(lines); }, true);
}

// Gives plain rows without headers, styles or an overall total, and needs no table: the detail
// lines are folded into their totals.
RigaList ClientiFornitori::GetRigaListOpenInvoices()
{
    m_giornale.Esegui();
    RigaList rows = GetRigaListOpenInvoices_SelectRows(m_giornale.GetTransactions(false));
    GetRigaListOpenInvoices_FormatRows(rows);
    return rows;
}

// Keeps the detail lines next to their invoice totals, unlike GetRigaListOpenInvoices.
RigaList ClientiFornitori::GetRigaListInvoiceDetails()
{
    m_giornale.Esegui();
    RigaList rows = GetRigaListInvoiceDetails_SelectRows(m_giornale.GetTransactions(true));
    GetRigaListInvoiceDetails_FormatRows(rows);
    return rows;
}

// ---- formatting -------------------------------------------------------------

void ClientiFornitori::GetTabCustomerBalanceDetail_AddFormattedRows(ZDTabDati *table, const RigaList &grouped,
                                                                   bool summary)
{
    if (!table || !m_conta)
        return;
    // Views are told of one reset instead of many inserts. The early return stands before this
    // call, so each begin gets its end.
    table->NotifyViewBeginResetTable();
    RigaList &out = *table->GetRigaList();
    Totali grand;
    for (qint64 i = 0; i < grouped.count(); ++i)
        if (livello(grouped.at(i), "_L1"))
            grand.aggiungi(m_giornale, grouped.at(i));

    // A working copy, because the descriptions are rewritten and the caller's list is constant.
    RigaList rows = grouped;
    const QString total = m_giornale.Testo(ContaText(ContaText::TXT_TOTALE));
    descrizioni(rows, [&total](const TipoRiga &row) {
        return total + QLatin1Char(' ') + row.CampoDatiGet(JB::JCAccountDes);
    });

    // Collected after descrizioni, so that opening totals already carry their description.
    const std::map<QString, QList<TipoRiga>> openings = aperture(rows, summary);
    int accounts = 0;
    QString previous;
    for (qint64 k = 0; k < rows.count(); ++k) {
        TipoRiga row = rows.at(k);
        row.stile = stile(row, summary);
        const QString account = row.CampoDatiGet(JB::JCAccountID);
        // Tested before detail lines are skipped, because the first row of an account is normally
        // a detail line that a summary does not show. Rows without an account get no header.
        if (account != previous && !account.isEmpty()) {
            if (k > 0)
                out.AddRiga(TipoRiga(), true);
            TipoRiga header;
            header.CampoDatiSet(NCD_CF_DESCRIPTION, row.CampoDatiGet(JB::JCAccountDes));
            header.CampoDatiSet(JB::JCAccountDes, row.CampoDatiGet(JB::JCAccountDes));
            header.CampoDatiSet(JB::JCAccountID, account);
            header.stile = STILE_GRASSETTO;
            out.AddRiga(header, true);
            // The account's opening rows (GetTabCustomerBalanceDetail_AddOpeningRows),
            // found once for every account.
            const auto opening = openings.find(account);
            if (opening != openings.end())
                for (const TipoRiga &openingRow : opening->second)
                    out.AddRiga(openingRow, true);
            ++accounts;
        }
        previous = account;
        // Opening rows were already written right under the account header, so they are not
        // repeated at their place in the sequence.
        if (row.CampoDatiGet(NCD_CF_DOCINVOICE).contains(CFG::INVOICE_OPENBALANCE))
            continue;
        if (summary && !isTotale(row))
            continue;
        out.AddRiga(row, true);
    }
    if (!out.isEmpty()) {
        RigaList sorted = GetTabCustomerBalanceDetail_SortRowsByIssueDate(out);
        // With a single account the overall total would only repeat the account total.
        if (accounts > 1) {
            sorted.AddRiga(TipoRiga(), true);
            sorted.AddRiga(grand.riga(m_giornale.Testo(ClientiFornitoriText(ClientiFornitoriText::TXT_OVERALLTOTAL))),
                           true);
        }
        pulisci(sorted);
        // The reference out is the table's own list, so this assignment puts the sorted rows into
        // the table.
        out = std::move(sorted);
    }
    table->NotifyViewEndResetTable();
}

// Gathers the opening balance rows by account id in one pass, keeping their order within each
// account. A summary takes just the totals among them, in normal style; a full listing takes the
// lines too and sets the totals in bold.
std::map<QString, QList<TipoRiga>> ClientiFornitori::aperture(const RigaList &grouped, bool summary)
{
    std::map<QString, QList<TipoRiga>> openings;
    for (qint64 i = 0; i < grouped.count(); ++i) {
        const TipoRiga &source = grouped.at(i);
        if (!source.CampoDatiGet(NCD_CF_DOCINVOICE).contains(CFG::INVOICE_OPENBALANCE))
            continue;
        const bool total = isTotale(source);
        if (summary && !total)
            continue;
        TipoRiga row = source;
        row.stile = total && !summary ? STILE_GRASSETTO : STILE_NORMALE;
        openings[row.CampoDatiGet(JB::JCAccountID)].append(row);
    }
    return openings;
}

// Scans all grouped rows at each call, so it suits a single account. An account without opening
// rows adds nothing.
void ClientiFornitori::GetTabCustomerBalanceDetail_AddOpeningRows(ZDTabDati *table, const RigaList &grouped,
                                                                  bool summary, const QString &account)
{
    if (!table || account.isEmpty())
        return;
    const auto openings = aperture(grouped, summary);
    const auto it = openings.find(account);
    if (it != openings.end())
        for (const TipoRiga &row : it->second)
            table->GetRigaList()->AddRiga(row, true);
}

// Sorts only within runs of adjacent level-2 rows; headers, empty rows, detail lines and account
// totals stay where they are and end a run. A header, invoices of March and February and the
// account total come out as header, February, March, total. In a full listing the detail lines
// separate the invoice totals, which therefore keep their places.
RigaList ClientiFornitori::GetTabCustomerBalanceDetail_SortRowsByIssueDate(const RigaList &rows)
{
    RigaList out;
    // The result replaces the table's list, so it takes over the type and the number counter of
    // the old one.
    out.SetTipoLista(rows.GetTipoLista());
    out.SetNrUnicoCounter(rows.GetNrUnicoCounter());
    QVector<TipoRiga> run;
    auto flush = [&]() {
        // A stable sort keeps invoices of the same issue date in their former order.
        std::stable_sort(run.begin(), run.end(), [](const TipoRiga &a, const TipoRiga &b) {
            return a.CampoDatiGet(JB::JCInvoiceIssueDate) < b.CampoDatiGet(JB::JCInvoiceIssueDate);
        });
        for (const TipoRiga &row : run)
            out.AddRiga(row, false);
        run.clear();
    };
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (livello(rows.at(i), "_L2")) {
            run.append(rows.at(i));
            continue;
        }
        flush();
        out.AddRiga(rows.at(i), false);
    }
    // The last run has no following row to end it.
    flush();
    return out;
}

void ClientiFornitori::GetTabAgingDetail_AddFormattedRows(ZDTabDati *table, const RigaList &grouped, bool summary)
{
    if (!table || !m_conta)
        return;
    table->NotifyViewBeginResetTable();
    RigaList &out = *table->GetRigaList();
    RigaList rows;
    Totali grand;
    for (qint64 i = 0; i < grouped.count(); ++i) {
        const TipoRiga &row = grouped.at(i);
        // Account totals are left out, because this table goes from the due period straight to the
        // invoices.
        if (livello(row, "_L2"))
            continue;
        if (livello(row, "_L1"))
            grand.aggiungi(m_giornale, row);
        rows.AddRiga(row, false);
    }
    const QString total = m_giornale.Testo(ContaText(ContaText::TXT_TOTALE));
    // Must run before the sort below: it relies on each total following its own detail lines, an
    // order the sort does not keep. The period's first two characters are cut from the shown text
    // but stay in the cell that is sorted.
    descrizioni(rows, [&total](const TipoRiga &row) {
        return total + QLatin1Char(' ') + row.CampoDatiGet(JB::JCInvoiceDuePeriod).mid(2);
    });
    StruCampiChiaviSort keys;
    keys.SetKey(0, JB::JCInvoiceDuePeriod, true, 0, true);
    keys.SetKey(1, JB::JCInvoiceDaysPastDue, false, 0, true);
    rows.RigheSort(keys);

    QString previous;
    for (qint64 k = 0; k < rows.count(); ++k) {
        TipoRiga row = rows.at(k);
        row.stile = stile(row, summary);
        const QString period = row.CampoDatiGet(JB::JCInvoiceDuePeriod);
        if (period != previous && !period.isEmpty()) {
            if (k > 0)
                out.AddRiga(TipoRiga(), true);
            TipoRiga header;
            header.CampoDatiSet(NCD_CF_DESCRIPTION, period.mid(2));
            header.stile = STILE_GRASSETTO;
            out.AddRiga(header, true);
        }
        previous = period;
        if (summary && !isTotale(row))
            continue;
        out.AddRiga(row, true);
    }
    if (!out.isEmpty()) {
        // Unlike the balance table, the overall total is written even when there is a single
        // period.
        out.AddRiga(TipoRiga(), true);
        out.AddRiga(grand.riga(m_giornale.Testo(ClientiFornitoriText(ClientiFornitoriText::TXT_OVERALLTOTAL))), true);
        pulisci(out);
    }
    table->NotifyViewEndResetTable();
}

// Replaces the list by its totals, each described by the first described line of its group. An
// account total coming right after its last invoice total finds nothing remembered and gets an
// empty description.
void ClientiFornitori::GetRigaListOpenInvoices_FormatRows(RigaList &rows)
{
    RigaList kept;
    QString remembered;
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        if (!isTotale(row)) {
            if (remembered.isEmpty())
                remembered = row.CampoDatiGet(NCD_CF_DESCRIPTION);
            continue;
        }
        row.CampoDatiSet(NCD_CF_DESCRIPTION, remembered);
        remembered.clear();
        // Removes the placeholder alone; an opening balance mark stays in the cell for the caller,
        // whereas pulisci would empty it.
        if (row.CampoDatiGet(NCD_CF_DOCINVOICE).contains(CFG::INVOICE_VOID_TEXT))
            row.CampoDatiSet(NCD_CF_DOCINVOICE, QString());
        kept.AddRiga(row, false);
    }
    rows = std::move(kept);
}

// Detail lines keep their invoice number and each total loses it, so a number in that column marks
// a real line. The number of rows and their order do not change.
void ClientiFornitori::GetRigaListInvoiceDetails_FormatRows(RigaList &rows)
{
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (!isTotale(rows.at(i)))
            continue;
        TipoRiga row = rows.at(i);
        row.CampoDatiSet(NCD_CF_DOCINVOICE, QString());
        rows.RigaSet(i, row);
    }
}
