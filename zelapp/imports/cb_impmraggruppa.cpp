// Rows of the same invoice, day, accounts, VAT code and cost centres merge
// into one before they reach the Transactions table; with an account for
// balance differences, each invoice and day that does not balance gets one
// row that books the remainder.
#include "zelapp/imports/cb_impmov.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "system/contcampo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/rows/tipomovbase.h"
#include "zelapp/texts/contatext.h"

#include <QHash>
#include <QVector>

#include <memory>

namespace {

constexpr qint32 rgData = 1010;
constexpr qint32 rgDescrizione = 1012;
constexpr qint32 rgDataValuta = 1018;
constexpr qint32 rgCc1 = 1020;
constexpr qint32 rgCc2 = 1021;
constexpr qint32 rgCc3 = 1022;
constexpr qint32 rgDocInvoice = 1031;
constexpr qint32 rgCodIva = 1111;
constexpr qint32 rgIvaCC = 1113;
constexpr qint32 rgIvaNonDed = 1116;

// Double entry: AccountDebit, AccountCredit, Amount, AmountCurrency.
// Income and expense: Account, Category, Income, Expenses.
struct Campi
{
    // The two accounts become part of the group key, while the columns in totali are added up; a
    // column must not be in both roles, or rows with different amounts would never meet in one
    // group.
    qint32 conto1, conto2;
    QVector<qint32> totali;
};

// The choice depends on the kind of accounting because 1351 changes its role: an account, and so
// part of the key, in double entry, but an amount to sum in income-expense.
Campi campi(const ContBase &conta)
{
    if (conta.IsDoppia())
        return Campi{1350, 1351, {1352, 1371}};
    return Campi{1357, 1350, {1351, 1352}};
}

// The separator keeps neighbouring fields apart, also when they are empty. Without it, invoice 10
// with account 1000 and invoice 101 with account 000 would both begin with 101000 and could fall
// into one group.
QString chiave(const TipoRiga &row, const Campi &c)
{
    const qint32 fields[] = {rgDocInvoice, c.conto1, c.conto2, rgCodIva, rgIvaNonDed, rgIvaCC, rgCc1, rgCc2, rgCc3, rgData};
    QString key;
    for (const qint32 ncd : fields) {
        if (ncd != rgDocInvoice)
            key += QLatin1Char('$');
        key += row.CampoDatiGet(ncd);
    }
    return key;
}

// Date comes first, then the invoice number, which puts the rows of one invoice and day next to
// each other, as the difference search requires.
void ordina(RigaList &rows)
{
    StruCampiChiaviSort keys;
    keys.SetKey(0, rgData, true, 3, true);
    keys.SetKey(1, rgDocInvoice, true, 0, true);
    rows.RigheSort(keys);
}

} // namespace

// Works in two passes: the first assigns each row to a group and adds up its amounts, the second
// rounds each sum once and writes it into the group's row. Rows of 10.00, 5.50 and 4.50 with the
// same key end as one row of 20.00.
void CD_ImportaMovimenti::RaggruppaDocInvoice(RigaList &rows)
{
    if (!m_conta)
        return;
    const Campi c = campi(*m_conta);
    // The groups are found through a hash of their key; each holds the
    // first row of the group and the sums of its amounts.
    QHash<QString, int> groups;
    QVector<TipoRiga> out;
    QVector<QVector<CDecimal>> sums;
    // The cap of 16,777,216 keeps the 64-bit row count within an int; with more rows the hash
    // simply grows as needed.
    groups.reserve(int(qMin<qint64>(rows.count(), 1 << 24)));
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        const QString key = chiave(row, c);
        auto it = groups.constFind(key);
        int g;
        if (it == groups.constEnd()) {
            // The size before the append is the index of the new group. The lists out and sums
            // must grow together, since g addresses both.
            g = out.size();
            groups.insert(key, g);
            out.append(row);
            sums.append(QVector<CDecimal>(c.totali.size()));
        } else {
            g = it.value();
        }
        for (int t = 0; t < c.totali.size(); ++t)
            sums[g][t].ImportoAddiziona(row.CampoDatiGet(c.totali.at(t)));
    }
    RigaList result;
    result.reserve(out.size());
    for (int g = 0; g < out.size(); ++g) {
        TipoRiga row = out.at(g);
        for (int t = 0; t < c.totali.size(); ++t) {
            const qint32 ncd = c.totali.at(t);
            // Currency amounts keep the currency's decimals.
            const QString total = ncd == 1371 ? m_conta->ArrotondaImportoInDivisa(sums.at(g).at(t))
                                              : m_conta->ArrotondaImporto(sums.at(g).at(t));
            // The row still carries the amount of the group's first row, so an empty total has to
            // clear it: 50.00 and -50.00 would otherwise leave 50.00 standing.
            if (total.isEmpty())
                row.CampoDatiVuota(ncd);
            else
                row.CampoDatiSet(ncd, total);
        }
        result.AddRiga(row, false);
    }
    rows = result;
}

// Walks the sorted rows once and accumulates their differences until the date or invoice changes.
// Differences of 100.00 and -99.98 within one invoice leave 0.02, for which one row is created.
// The new rows are collected apart, so the list does not change while it is being read.
void CD_ImportaMovimenti::RaggruppaDocInvoice_CreaRigheDifferenza(RigaList &rows)
{
    if (!m_conta || !m_opzioni.raggruppaDocInvoice || m_opzioni.contoDifferenze.isEmpty())
        return;
    std::unique_ptr<TipoMovBase> record(m_conta->CreaTipoMov());
    if (!record)
        return;
    // The loop compares a row with its predecessor alone; unsorted, the scattered rows of a
    // balanced invoice would be taken for several unbalanced ones.
    ordina(rows);
    RigaList differences;
    CDecimal accumulated;
    TipoRiga previous;
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        // The VAT amounts are computed on a copy for the sake of the difference; the row in the
        // list keeps its values.
        m_conta->ChangeNotifyTabMov_CalcolaImportiIva(row, -1);
        m_conta->TipoMovBase_RiempiTipoMov(-1, row, record.get());
        // The first row has no predecessor to close. A group that ends at zero needs no reset
        // either, as nothing is carried into the next.
        if (i > 0
            && (row.CampoDatiGet(rgData) != previous.CampoDatiGet(rgData)
                || row.CampoDatiGet(rgDocInvoice) != previous.CampoDatiGet(rgDocInvoice))
            && !accumulated.IsZero()) {
            RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(previous, accumulated, differences);
            accumulated.SetToZero();
        }
        accumulated.ImportoAddiziona(record->GetImportoDifferenza());
        previous = row;
    }
    // No further row follows to close the last group, so it is closed here.
    if (!accumulated.IsZero())
        RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(previous, accumulated, differences);
    if (differences.isEmpty())
        return;
    // The new rows are completed before they join the others, which this call therefore does not
    // touch.
    m_conta->CompletaRigaList(ContBase::TAB_MOVIMENTI, differences);
    rows.AddRighe(differences, false);
    ordina(rows);
}

// Takes date, value date and invoice from the group's last row and puts the remainder on the side
// that its sign selects. In double entry 0.02 credits the differences account and -0.02 debits it,
// each with the amount 0.02. In income-expense that account becomes the category, with a positive
// remainder in Income and a negative one in Expenses.
void CD_ImportaMovimenti::RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(const TipoRiga &last,
                                                                         const CDecimal &difference, RigaList &out)
{
    if (!m_conta || difference.IsZero() || !difference.IsFinite())
        return;
    TipoRiga row;
    row.CampoDatiSetCopy(rgData, last);
    row.CampoDatiSetCopy(rgDataValuta, last);
    row.CampoDatiSetCopy(rgDocInvoice, last);
    if (ZelCartella *document = m_conta->GetZelCartella())
        row.CampoDatiSet(rgDescrizione, document->GetResString(ContaText(ContaText::TXT_DIFFERENZA_ARROTONDAMENTO)));
    const QString amount = m_conta->ArrotondaImporto(difference.Abs());
    const bool positive = difference.GetSign() > 0;
    if (m_conta->IsDoppia()) {
        row.CampoDatiSet(m_conta->GetDatiBaseConta().MultiDivisa ? 1371 : 1352, amount);
        row.CampoDatiSet(positive ? 1351 : 1350, m_opzioni.contoDifferenze);
    } else {
        row.CampoDatiSet(1350, m_opzioni.contoDifferenze);
        row.CampoDatiSet(positive ? 1351 : 1352, amount);
    }
    out.AddRiga(row, false);
}
