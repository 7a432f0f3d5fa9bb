/*
 * Picks journal rows by column criteria and period into m_selection, then sorts, groups and sums
 * them. The SetSelection overloads share one template, select, which reads either a row list or
 * the journal's lines. SetGrouping gives each row a nested group key, appends one total row per
 * key, lets StruCalcolaLivelli work out the totals, and then writes running balances and invoice
 * texts. From then on a filled JCGroup tells a total row from a detail row. SetSort sorts whatever
 * rows are there, totals included, so it belongs between selection and grouping.
 */
#include "zelapp/journalqueries/journalbaseselection.h"

#include "base/common/waittool.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"

namespace {

using JB = JournalBase;

const int NCD_DATE = 1010;
const int NCD_DESCRIPTION = 1012;
const int NCD_INVOICE = 1031;

// Any source of rows read field by field: a row list, or the journal's
// lines (whose fields partly live in their rows).
struct ListSource
{
    // Held by reference: the list must outlive the call to select and must not be its target,
    // which is cleared and appended to while this one is read.
    const RigaList &rows;
    qint64 count() const { return rows.count(); }
    QString get(qint64 i, int ncd) const { return rows.at(i).CampoDatiGet(ncd); }
    TipoRiga row(qint64 i) const { return rows.at(i); }
};

struct JournalSource
{
    const JournalLinee &lines;
    qint64 count() const { return lines.count(); }
    QString get(qint64 i, int ncd) const { return lines.CampoDatiGet(i, ncd); }
    // The criteria read single fields, and the whole row is put together only for a line that has
    // passed them.
    TipoRiga row(qint64 i) const { return lines.RigaCompleta(i); }
};

// The integer a text begins with (blanks, a sign, digits); 0 when none.
// Saturates instead of overflowing.
qint64 leadingInteger(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    const qint64 limit = std::numeric_limits<qint64>::max() / 10 - 10;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        // Below the limit one more digit cannot overflow. From the limit on, further digits are
        // read but dropped, so the number stops growing. For shorter texts, "  -12 days" gives -12
        // and "abc" gives 0.
        if (value < limit)
            value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

CArrotonda selectionRounding(const ContBase *conta)
{
    if (!conta)
        return CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    if (const ZelCartella *doc = conta->GetZelCartella())
        return doc->GetArrotonda();
    return conta->GetDatiBaseConta().ArrotondaDivisaBase;
}

// Unlike selectionRounding, this does not ask the document for its rounding; both fall back to two
// decimals, half up.
CArrotonda currencyRounding(const ContBase *conta)
{
    return conta ? conta->GetDatiBaseConta().ArrotondaDivisaBase : CArrotonda(2, CArrotonda::ARROT_HALF_UP);
}

// Zero becomes an empty text, so a cleared sum looks like a field never filled. The test sees the
// value as given, not as printed, so callers round it first.
QString sumText(const CDecimal &value, const CArrotonda &r)
{
    return value.IsZero() ? QString() : value.GetAsQString(r, false);
}

// One level of a group: its key, parent key, description and the values of
// its levels, kept beside the key so that nothing is read back from it.
struct Group
{
    QString parent;
    QString description;
    QStringList values; // level 1 first, up to this group's level
};

} // namespace

JournalBaseSelection::JournalBaseSelection(JournalBase &journal)
    : m_journal(journal)
{
}

// Appends to target, in source order, the rows that pass the column criteria and then the period.
// The criteria come first because rows before the period are carried forward only if they meet
// them.
template<class Source>
void JournalBaseSelection::select(const Source &source, RigaList &target, const JournalCalcSelection &selection,
                                  bool clear)
{
    if (clear) {
        target.clear();
        target.SetNrUnicoCounter(0);
    }
    const ContBase *conta = m_journal.GetContBase();
    const CArrotonda r = selectionRounding(conta);
    const CArrotonda rc = currencyRounding(conta);
    const bool periodOn = selection.period.periodoSpecificato;
    const QString start = selection.period.csPeriodo_DataInizio.toString();
    CDecimal sum, sumCurrency;

    const qint64 n = source.count();
    WaitToolStep progress(QString(), n);
    for (qint64 i = 0; i < n; ++i) {
        progress.Step();
        // With no criteria at all this value stands: every row passes when allColumns is set, and
        // none when it is not. columnResult treats an empty list of accepted values in the same
        // way, following allValues.
        bool rowResult = selection.allColumns;
        bool first = true;
        for (auto c = selection.criteria.cbegin(); c != selection.criteria.cend(); ++c) {
            const QString cell = source.get(i, c.key());
            bool columnResult = selection.allValues;
            for (const QString &accepted : c.value()) {
                bool test;
                if (selection.prefixMatch)
                    test = cell.startsWith(accepted);
                else if (c.key() == JB::JCInvoiceDaysPastDue)
                    test = leadingInteger(cell) >= leadingInteger(accepted);
                else
                    test = cell == accepted;
                if (selection.allValues) {
                    if (!test) {
                        columnResult = false;
                        break;
                    }
                } else if (test) {
                    columnResult = true;
                    break;
                }
            }
            if (first) {
                rowResult = columnResult;
                first = false;
            } else if (selection.allColumns) {
                rowResult = rowResult && columnResult;
            } else {
                rowResult = rowResult || columnResult;
            }
            // Stops as soon as the remaining columns cannot change the result: at the first
            // failure when all must match, at the first match otherwise.
            if (selection.allColumns ? !rowResult : rowResult)
                break;
        }
        if (!rowResult)
            continue;
        if (periodOn) {
            const QString date = source.get(i, JB::JCTransactionDate);
            // Rows before the start, and rows without a date, go into the carried sums instead of
            // the target. Dates are compared as texts, so they must be in a form whose text order
            // is the date order. With an empty start only undated rows are carried, and without a
            // period nothing is.
            if (selection.carryForward && (date.isEmpty() || (!start.isEmpty() && date < start))) {
                const QString a = source.get(i, JB::JCAmount);
                const QString ac = source.get(i, JB::JCAmountCurrency);
                if (!a.isEmpty())
                    sum = (sum + CDecimal(a)).Arrotonda(r);
                if (!ac.isEmpty())
                    sumCurrency = (sumCurrency + CDecimal(ac)).Arrotonda(rc);
                continue;
            }
            if (!selection.period.DataEntro_Periodo(date))
                continue;
        }
        target.AddRiga(source.row(i), true);
    }
    // No row is added when both sums are zero, be it that nothing was carried or that the amounts
    // cancelled out. Earlier amounts of 100 and -130 give an amount of -30 and a credit of 30.
    if (selection.carryForward && (!sum.IsZero() || !sumCurrency.IsZero())) {
        TipoRiga carry;
        carry.CampoDatiSet(JB::JCAmount, sumText(sum, r));
        carry.CampoDatiSet(JB::JCAmountCurrency, sumText(sumCurrency, rc));
        carry.CampoDatiSet(NCD_DESCRIPTION, QStringLiteral("CarryForward"));
        // Debit and credit each follow the sign of their own sum, so that
        // grouping moves the running balances by the carried amounts.
        if (sum.GetSign() > 0)
            carry.CampoDatiSet(JB::JCDebit, sumText(sum, r));
        else if (sum.GetSign() < 0)
            carry.CampoDatiSet(JB::JCCredit, sumText(sum.GetInvertSign(), r));
        if (sumCurrency.GetSign() > 0)
            carry.CampoDatiSet(JB::JCDebitCurrency, sumText(sumCurrency, rc));
        else if (sumCurrency.GetSign() < 0)
            carry.CampoDatiSet(JB::JCCreditCurrency, sumText(sumCurrency.GetInvertSign(), rc));
        // The sums are known only after the loop, so the row is put in at the front now. With
        // clear off it also stands before the rows that were in the target already.
        target.InsertRigaAt(0, carry, true);
    }
    progress.Riuscito();
}

void JournalBaseSelection::SetSelection(const RigaList &source, RigaList &target,
                                        const JournalCalcSelection &selection, bool clear)
{
    select(ListSource{source}, target, selection, clear);
}

void JournalBaseSelection::SetSelection(const RigaList &source, const JournalCalcSelection &selection, bool clear)
{
    // The source may be the selection itself: read a copy.
    const RigaList copy = source;
    select(ListSource{copy}, m_selection, selection, clear);
}

void JournalBaseSelection::SetSelection(const JournalCalcSelection &selection, bool clear)
{
    select(JournalSource{m_journal.GetLinee()}, m_selection, selection, clear);
}

void JournalBaseSelection::SetSort(int ncd1, int ncd2)
{
    StruCampiChiaviSort keys;
    keys.SetKey(0, ncd1, true, 0, true);
    if (ncd2 > 0)
        keys.SetKey(1, ncd2, true, 0, true);
    m_selection.RigheSort(keys);
}

void JournalBaseSelection::SetGrouping(const JournalCalcGrouping &grouping)
{
    const int levels = grouping.columns.size();
    if (levels == 0 || m_selection.isEmpty())
        return;

    // Keyed by the full group key, so a group met in many rows gets one entry. The total rows are
    // later appended in the text order of these keys.
    std::map<QString, Group> groups;
    const qint64 n = m_selection.count();
    {
        WaitToolStep progress(QString(), n);
        for (qint64 i = 0; i < n; ++i) {
            progress.Step();
            TipoRiga row = m_selection.at(i);
            QString key;
            QStringList values;
            for (int l = 0; l < levels; ++l) {
                const int ncd = grouping.columns.at(l).first;
                QString value = row.CampoDatiGet(ncd);
                if (value.isEmpty()) {
                    // Rows with an empty value form a group of their own. The placeholder is
                    // written into the row as well, so detail and total show the same value;
                    // column 1010 gives "_void_1010".
                    value = QStringLiteral("_void_") + QString::number(ncd);
                    row.CampoDatiSet(ncd, value);
                }
                values << value;
                const QString parent = key;
                // The parent's key is appended, so equal values under different parents stay
                // apart. For the values 1000 and CHF, level 1 has the key "_L1_1000" and level 2
                // "_L2_CHF_L1_1000".
                key = QStringLiteral("_L") + QString::number(l + 1) + QLatin1Char('_') + value + parent;
                QString des;
                if (ncd == JB::JCAccountID)
                    des = row.CampoDatiGet(JB::JCAccountDes);
                else if (ncd == JB::JCAccountGrOriginal)
                    des = row.CampoDatiGet(JB::JCAccountGrDes);
                Group &g = groups[key];
                g.parent = parent;
                // Written again for each row of the group, so the description comes from the last
                // one; for columns other than the two account columns above, des is empty.
                g.description = QStringLiteral("Total ") + grouping.columns.at(l).second + QLatin1Char(' ') + value
                                + QLatin1Char(' ') + des;
                g.values = values;
            }
            // After the inner loop key is that of the deepest level, so the row adds to the
            // innermost group only; the outer ones are reached through the parent keys of the
            // total rows.
            row.CampoDatiSet(JB::JCGr, key);
            m_selection.RigaSet(i, row);
        }
        progress.Riuscito();
    }
    for (const auto &entry : groups) {
        // JCGroup holds the group's own key and JCGr the key of the group it adds to, which is
        // empty at level 1. Together they form the chain that the totals are worked out along.
        TipoRiga total;
        total.CampoDatiSet(JB::JCGroup, entry.first);
        total.CampoDatiSet(NCD_DESCRIPTION, entry.second.description);
        total.CampoDatiSet(JB::JCGr, entry.second.parent);
        // The total row also gets the values it was grouped by, down to its own level.
        // updateInvoiceTexts needs them to look up the account and the invoice.
        for (int l = 0; l < entry.second.values.size(); ++l)
            total.CampoDatiSet(grouping.columns.at(l).first, entry.second.values.at(l));
        m_selection.AddRiga(total, true);
    }
    // The account and invoice data come from the detail rows, which a
    // totals-only grouping removes: read them first.
    const std::map<QString, QString> accounts = GetMapAccountId();
    const std::map<QString, TipoRiga> invoices = GetMapInvoiceId(QString());
    SetGrouping_Totals_CalculateBalance(grouping);
    updateInvoiceTexts(accounts, invoices);
}

void JournalBaseSelection::SetGrouping_Totals_CalculateBalance(const JournalCalcGrouping &grouping)
{
    const CArrotonda r = selectionRounding(m_journal.GetContBase());
    StruCalcolaLivelli calc(r);
    for (int ncd : {int(JB::JCAmountCurrency), int(JB::JCAmount), int(JB::JCDebitCurrency), int(JB::JCDebit),
                    int(JB::JCCreditCurrency), int(JB::JCCredit)})
        calc.AddCampoTotale(ncd, r);
    for (auto it = grouping.furtherTotals.cbegin(); it != grouping.furtherTotals.cend(); ++it)
        calc.AddCampoTotale(it.key(), r);
    calc.ncdGruppo = JB::JCGroup;
    calc.ncdGr = JB::JCGr;
    calc.ncdIndicatore = NCD_MARK;
    calc.stiliPerLivello = true;
    calc.riordina = grouping.groupOrder;
    calc.RicalcolaTotali(m_selection, nullptr);

    if (grouping.totalsOnly) {
        RigaList kept;
        // Keeping only rows with a filled mark relies on the column handed to calc as
        // ncdIndicatore, so it must follow RicalcolaTotali. The list type and counter are set on
        // kept because the assignment below replaces the whole list.
        kept.SetTipoLista(m_selection.GetTipoLista());
        kept.SetNrUnicoCounter(m_selection.GetNrUnicoCounter());
        for (qint64 i = 0; i < m_selection.count(); ++i) {
            if (!m_selection.at(i).CampoDatiGet(NCD_MARK).trimmed().isEmpty())
                kept.AddRiga(m_selection.at(i), false);
        }
        m_selection = kept;
    }

    // Running balances that start again at every total row; a total row
    // carries its own debit less credit. Each row is written where it
    // stands: a copy written and set back would give every row a second
    // block and leave its first one free.
    CDecimal balance, balanceCurrency;
    for (qint64 i = 0; i < m_selection.count(); ++i) {
        // This refers to the row in the list that is written to below, so everything needed from
        // it is read before the two CampoDatiSet calls.
        const TipoRiga &row = m_selection.at(i);
        const bool total = !row.CampoDatiGet(JB::JCGroup).isEmpty();
        if (total) {
            balance.SetToZero();
            balanceCurrency.SetToZero();
        }
        // A total row works on these copies and does not store them back, so the next detail
        // starts at zero. Debit 100 and credit 30 give 100 and 70, their total row shows 70, and a
        // following debit of 20 gives 20.
        CDecimal b = balance, bc = balanceCurrency;
        // The base currency fields decide for both balances: a row with neither debit nor credit
        // there leaves the currency balance unmoved too.
        if (!row.CampoDatiGet(JB::JCDebit).isEmpty() || !row.CampoDatiGet(JB::JCCredit).isEmpty()) {
            bc = (bc + row.CampoDatiGetDecimal(JB::JCDebitCurrency)).Arrotonda(r);
            b = (b + row.CampoDatiGetDecimal(JB::JCDebit)).Arrotonda(r);
            bc = (bc - row.CampoDatiGetDecimal(JB::JCCreditCurrency)).Arrotonda(r);
            b = (b - row.CampoDatiGetDecimal(JB::JCCredit)).Arrotonda(r);
        }
        if (!total) {
            balance = b;
            balanceCurrency = bc;
        }
        m_selection.CampoDatiSet(i, JB::JCBalanceCurrency, sumText(bc, r));
        m_selection.CampoDatiSet(i, JB::JCBalance, sumText(b, r));
    }
}

// Reads both maps from the selection as it is now. After a totals-only grouping the detail rows
// are gone, so SetGrouping does not use this method but passes on maps it read beforehand.
void JournalBaseSelection::_UpdateInvoiceTexts()
{
    updateInvoiceTexts(GetMapAccountId(), GetMapInvoiceId(QString()));
}

void JournalBaseSelection::updateInvoiceTexts(const std::map<QString, QString> &accounts,
                                              const std::map<QString, TipoRiga> &invoices)
{
    for (qint64 i = 0; i < m_selection.count(); ++i) {
        if (m_selection.at(i).CampoDatiGet(JB::JCGroup).isEmpty())
            continue;
        TipoRiga row = m_selection.at(i);
        const QString account = row.CampoDatiGet(JB::JCAccountID);
        if (!account.isEmpty()) {
            const auto a = accounts.find(account);
            row.CampoDatiSet(JB::JCAccountDes, a == accounts.end() ? QString() : a->second);
        }
        const QString invoice = row.CampoDatiGet(NCD_INVOICE);
        if (!invoice.isEmpty()) {
            // The key is the account followed directly by the invoice, exactly as GetMapInvoiceId
            // builds it; the two must change together. Without a match an empty record is used,
            // which empties all the fields copied below.
            const auto f = invoices.find(account + invoice);
            const TipoRiga record = f == invoices.end() ? TipoRiga() : f->second;
            // Each pair is a column of the total row and the field number in the record made by
            // GetMapInvoiceId. The record's amounts, fields 4 and 5, are not copied.
            static const std::pair<int, int> copied[] = {
                {NCD_DATE, 3},
                {JB::JCAccountCurrency, 6},
                {JB::JCInvoiceDaysPastDue, 7},
                {JB::JCInvoiceDueDate, 8},
                {JB::JCInvoiceDuePeriod, 9},
                {JB::JCInvoiceIssueDate, 10},
                {JB::JCInvoicePaymentDate, 11},
                {JB::JCInvoiceStatus, 12},
                {JB::JCInvoiceLastReminder, 13},
            };
            for (const auto &c : copied)
                row.CampoDatiSet(c.first, record.CampoDatiGet(c.second));
        }
        m_selection.RigaSet(i, row);
    }
}

RigaList JournalBaseSelection::GetListSelectionCopy() const
{
    RigaList copy;
    copy.reserve(m_selection.count());
    WaitToolStep progress(QString(), m_selection.count());
    for (qint64 i = 0; i < m_selection.count(); ++i) {
        progress.Step();
        copy.AddRiga(m_selection.at(i), true);
    }
    progress.Riuscito();
    return copy;
}

std::map<QString, QString> JournalBaseSelection::GetMapAccountId() const
{
    std::map<QString, QString> map;
    WaitToolStep progress(QString(), m_selection.count());
    for (qint64 i = 0; i < m_selection.count(); ++i) {
        progress.Step();
        const TipoRiga &row = m_selection.at(i);
        const QString id = row.CampoDatiGet(JB::JCAccountID);
        const QString des = row.CampoDatiGet(JB::JCAccountDes);
        // A later description replaces an earlier one for the same account, but an empty one never
        // does.
        if (!id.isEmpty() && !des.isEmpty())
            map[id] = des;
    }
    progress.Riuscito();
    return map;
}

// Makes one record per account and invoice, with fields numbered 1 to 13. Date and amounts are
// those of the earliest date found, while currency, due date, status and the other details stay as
// the first row met gave them. An empty account takes in all accounts.
std::map<QString, TipoRiga> JournalBaseSelection::GetMapInvoiceId(const QString &account) const
{
    const CArrotonda r = selectionRounding(m_journal.GetContBase());
    std::map<QString, TipoRiga> map;
    WaitToolStep progress(QString(), m_selection.count());
    for (qint64 i = 0; i < m_selection.count(); ++i) {
        progress.Step();
        const TipoRiga &row = m_selection.at(i);
        // Total rows are left out, since they would count the amounts of their details a second
        // time.
        if (!row.CampoDatiGet(JB::JCGroup).isEmpty())
            continue;
        const QString invoice = row.CampoDatiGet(NCD_INVOICE);
        const QString id = row.CampoDatiGet(JB::JCAccountID);
        const QString date = row.CampoDatiGet(NCD_DATE);
        if (invoice.isEmpty() || id.isEmpty() || date.isEmpty())
            continue;
        if (!account.isEmpty() && id != account)
            continue;
        auto it = map.find(id + invoice);
        if (it == map.end()) {
            TipoRiga record;
            record.CampoDatiSet(1, invoice);
            record.CampoDatiSet(2, id);
            record.CampoDatiSet(3, date);
            record.CampoDatiSet(4, row.CampoDatiGet(JB::JCAmountCurrency));
            record.CampoDatiSet(5, row.CampoDatiGet(JB::JCAmount));
            record.CampoDatiSet(6, row.CampoDatiGet(JB::JCAccountCurrency));
            record.CampoDatiSet(7, row.CampoDatiGet(JB::JCInvoiceDaysPastDue));
            record.CampoDatiSet(8, row.CampoDatiGet(JB::JCInvoiceDueDate));
            record.CampoDatiSet(9, row.CampoDatiGet(JB::JCInvoiceDuePeriod));
            record.CampoDatiSet(10, row.CampoDatiGet(JB::JCInvoiceIssueDate));
            record.CampoDatiSet(11, row.CampoDatiGet(JB::JCInvoicePaymentDate));
            record.CampoDatiSet(12, row.CampoDatiGet(JB::JCInvoiceStatus));
            record.CampoDatiSet(13, row.CampoDatiGet(JB::JCInvoiceLastReminder));
            map.emplace(id + invoice, record);
            continue;
        }
        TipoRiga &record = it->second;
        const QString known = record.CampoDatiGet(3);
        // An earlier date starts the amounts afresh, the same date adds to them, and a later one
        // changes nothing. Amounts of 50 in February, then 200 and -20 on one day in January,
        // leave the January date and 180.
        if (date < known) {
            record.CampoDatiSet(3, date);
            record.CampoDatiSet(4, row.CampoDatiGet(JB::JCAmountCurrency));
            record.CampoDatiSet(5, row.CampoDatiGet(JB::JCAmount));
        } else if (date == known && !row.CampoDatiGet(JB::JCAmount).isEmpty()) {
            record.CampoDatiSet(4, sumText((record.CampoDatiGetDecimal(4)
                                               + row.CampoDatiGetDecimal(JB::JCAmountCurrency)).Arrotonda(r), r));
            record.CampoDatiSet(5, sumText((record.CampoDatiGetDecimal(5)
                                               + row.CampoDatiGetDecimal(JB::JCAmount)).Arrotonda(r), r));
        }
    }
    progress.Riuscito();
    return map;
}

QString JournalBaseSelection::GetSelectionSum(int ncd, bool baseCurrency) const
{
    const ContBase *conta = m_journal.GetContBase();
    const CArrotonda r = baseCurrency ? selectionRounding(conta) : currencyRounding(conta);
    bool any = false;
    CDecimal sum;
    for (qint64 i = 0; i < m_selection.count(); ++i) {
        const QString text = m_selection.at(i).CampoDatiGet(ncd);
        if (text.isEmpty())
            continue;
        any = true;
        // Added up exactly and rounded once at the end, whereas GetSelectionAmountsSum rounds
        // after each row, so the two can differ slightly. Both take in total rows as well, so for
        // the details alone they must be called before SetGrouping.
        sum += CDecimal(text);
    }
    return any ? sumText(sum.Arrotonda(r), r) : QString();
}

void JournalBaseSelection::GetSelectionAmountsSum(QString &base, QString &currency) const
{
    base.clear();
    currency.clear();
    const ContBase *conta = m_journal.GetContBase();
    const CArrotonda r = selectionRounding(conta);
    const CArrotonda rc = currencyRounding(conta);
    CDecimal sum, sumCurrency;
    for (qint64 i = 0; i < m_selection.count(); ++i) {
        const TipoRiga &row = m_selection.at(i);
        sum = (sum + row.CampoDatiGetDecimal(JB::JCAmount)).Arrotonda(r);
        sumCurrency = (sumCurrency + row.CampoDatiGetDecimal(JB::JCAmountCurrency)).Arrotonda(rc);
    }
    base = sumText(sum, r);
    currency = sumText(sumCurrency, rc);
}

ZDTabDati *JournalBaseSelection::CreateDataUnitFromSelection()
{
    // Takes the rows as they stand, so totals and balances are in the table only if SetGrouping
    // has run before.
    return m_journal.CreateDataUnit(m_selection);
}
