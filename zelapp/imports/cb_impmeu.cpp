// Movements in the income/expense column set (a bank statement, an
// income-expense text) become transactions: first working rows that keep
// the movement's amounts and accounts aside, then the posting of the
// document's kind.
#include "zelapp/imports/cb_impmov.h"

#include "base/app/tipofileimporta.h"
#include "base/data/colonnalist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"

namespace {

// Working fields of the rows between the conversion and the posting; no
// table has columns under these numbers.
constexpr qint32 euScIncome = 203;
constexpr qint32 euScExpenses = 204;
constexpr qint32 euScAccount = 205;
constexpr qint32 euScContra = 206;
constexpr qint32 euScDetail = 207;
// Any non-empty text here marks the row, even "0". This is also the end of the range takeScratch
// clears, so the working fields must stay contiguous from euScIncome to here.
constexpr qint32 euScIsDetail = 208;

constexpr qint32 euData = 1010;
constexpr qint32 euDoc = 1011;
// Double entry.
constexpr qint32 euDare = 1350;
constexpr qint32 euAvere = 1351;
constexpr qint32 euImporto = 1352;
constexpr qint32 euImportoDivisa = 1371;
// Income and expense, cash book.
constexpr qint32 euCategoria = 1350;
// Number 1351 means income here but an account in double entry, so each row must go through just
// one of the two conversions.
constexpr qint32 euEntrate = 1351;
constexpr qint32 euUscite = 1352;
constexpr qint32 euConto = 1357;

// Returns the position of the first field whose text equals the name exactly, case included.
// Positions start at 1, so 0 means absent and callers test for > 0.
int euCampoHeader(const ContCampo &header, const QString &name)
{
    const int last = header.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const auto text = header.FindText(i);
        if (text && *text == name)
            return i;
    }
    return 0;
}

struct Scratch
{
    QString income, expenses, account, contra, detail, isDetail;
};

// Copies the working fields out and removes them from the row, so that the final table check and
// the posting don't meet them. A second call on the same row would give empty values.
Scratch takeScratch(TipoRiga &row)
{
    Scratch s;
    s.income = row.CampoDatiGet(euScIncome);
    s.expenses = row.CampoDatiGet(euScExpenses);
    s.account = row.CampoDatiGet(euScAccount);
    s.contra = row.CampoDatiGet(euScContra);
    s.detail = row.CampoDatiGet(euScDetail);
    s.isDetail = row.CampoDatiGet(euScIsDetail);
    for (qint32 ncd = euScIncome; ncd <= euScIsDetail; ++ncd)
        row.CampoDatiVuota(ncd);
    return s;
}

// The next document number: a whole number counts on, a code with letters
// continues its trailing number ("A009", "A010").
QString docSuccessivo(const QString &doc)
{
    return AppExtention::GetNextValoreAlphaNum(doc);
}

} // namespace

ContCampo CD_ImportaMovimenti::GetCC_FieldHeader_EntrateUscite()
{
    ContCampo header;
    const char *const names[] = {"Date", "Description", "Income", "Expenses", "DescrOriginal", "DateValue",
                                 "ExternalReference"};
    // The position in this list is the field number of the records that follow: the ISO 20022
    // reader puts the date in 1, income in 3 and the external reference in 7. Reordering the names
    // would shift its values into other columns.
    for (int i = 0; i < 7; ++i)
        header.CampoDatiSet(i + 1, QLatin1String(names[i]));
    return header;
}

// Expects the header as the first record and appends the rest to m_righe as rows. That happens
// only after the amounts and the table check have passed, so a refusal adds no rows, though the
// header has been altered by then.
bool CD_ImportaMovimenti::ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(ListaContCampo &records)
{
    if (records.isEmpty())
        return true;
    ZDTabDati *table = m_conta ? m_conta->GetTabMov() : nullptr;
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    ContCampo header = records.first();
    const char *const extra[] = {"Income", "Expenses", "Account", "ContraAccount", "DetailAmount", "IsDetail",
                                 "DescrOriginal"};
    // Column numbers in the order of the names above, 0 when a column is absent. The indexes 0, 1
    // and 4 used below for the amounts depend on that order.
    int fields[7] = {};
    for (int i = 0; i < 7; ++i) {
        fields[i] = euCampoHeader(header, QLatin1String(extra[i]));
        // Masks the name so that the field mapping below doesn't see it; the values travel in the
        // working fields instead. The position has to be looked up first, as the name is gone
        // afterwards.
        if (fields[i] > 0)
            header.CampoDatiSet(fields[i], QStringLiteral("$$$"));
    }
    records.first() = header;
    if (euCampoHeader(header, QStringLiteral("VatAmountType")) > 0)
        m_tipoImportoIva = false;
    if (euCampoHeader(header, QStringLiteral("VatNonDeductible")) > 0)
        m_percNonDeducibile = false;

    // The amounts are read before anything else: one that is no number
    // refuses the whole import, named by line and column.
    const int amountFields[3] = {fields[0], fields[1], fields[4]};
    const char *const amountNames[3] = {"Income", "Expenses", "DetailAmount"};
    // Three slots per data record, without the header: the DetailAmount (a = 2) of the second data
    // record (r = 2) is at 3 * 1 + 2 = 5. An empty slot means a blank or absent amount.
    QVector<QString> amounts(3 * (records.size() - 1));
    bool accepted = true;
    for (int r = 1; r < records.size(); ++r) {
        for (int a = 0; a < 3; ++a) {
            if (amountFields[a] <= 0)
                continue;
            const QString value = records.at(r).CampoDatiGet(amountFields[a]).trimmed();
            if (value.isEmpty())
                continue;
            QString stored;
            if (!TipoFileImporta::LeggiImporto(value, stored)) {
                TipoFileImporta::SegnalaNonNumero(m_primaLinea + r - 1, QLatin1String(amountNames[a]), value,
                                                  document);
                // The loop goes on after a failure, so that one run reports each unreadable
                // amount.
                accepted = false;
                continue;
            }
            amounts[3 * (r - 1) + a] = stored;
        }
    }
    if (!accepted)
        return false;

    ContCampo fieldMap;
    ListaContCampo body = records;
    TipoFileImporta::ListaCC_CreaNdcField(table, body, fieldMap);
    RigaList rows;
    TipoFileImporta::ListaCC_ConvertiInRigaList(table, body, fieldMap, rows);
    if (!TipoFileImporta::RigaList_VerificaDati(table, 1, rows, false, m_primaLinea))
        return false;
    const qint64 first = m_righe.count();
    m_righe.reserve(first + rows.count());
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        // Row i, record i and the amounts from 3 * i must belong to the same line. The amounts
        // start at the first data record, so this pairing relies on body no longer holding the
        // header here.
        const ContCampo &record = body.at(int(i));
        const qint32 scratch[6] = {euScIncome, euScExpenses, euScAccount, euScContra, euScDetail, euScIsDetail};
        const int from[6] = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
        for (int k = 0; k < 6; ++k) {
            if (from[k] <= 0)
                continue;
            QString value;
            if (k == 0)
                value = amounts.at(3 * int(i));
            else if (k == 1)
                value = amounts.at(3 * int(i) + 1);
            else if (k == 4)
                value = amounts.at(3 * int(i) + 2);
            else
                value = record.CampoDatiGet(from[k]);
            // Empty values are not set, so a blank line gets no working field that could make it
            // look filled to the test below.
            if (!value.isEmpty())
                row.CampoDatiSet(scratch[k], value);
        }
        // A blank line is no movement.
        if (!row.IsRigaVuota())
            m_righe.AddRiga(row, false);
    }
    return true;
}

// The period and row count are set before the dialog, and the conversion comes after it because it
// reads the starting document number and default account from the options. A cancelled dialog
// leaves the rows unconverted.
bool CD_ImportaMovimenti::RigaListEntrateUscite_ConvertiRegistra(bool dialog)
{
    if (!m_conta || !m_conta->GetTabMov())
        return false;
    m_opzioni.dataInizio = AppExtention::GetDateMin(m_righe, euData, true);
    m_opzioni.dataFine = AppExtention::GetDateMax(m_righe, euData);
    m_opzioni.numeroRighe = m_righe.count();
    if (dialog && !DialogMov_Esegui(!m_conta->IsCassa()))
        return false;
    if (m_conta->IsDoppia())
        RigaListEntrateUscite_ConvertiPerDoppia();
    else
        RigaListEntrateUscite_ConvertiPerCassa();
    // The amounts were read and rounded here; a value the table would
    // change now refuses the import rather than being dropped unseen.
    if (!TipoFileImporta::RigaList_VerificaDati(m_conta->GetTabMov(), 0, m_righe, false, m_primaLinea))
        return false;
    return AggiungiRighe_TabMov();
}

// Each row gets one positive amount, and the sign of income less expenses picks the sides. Income
// 100 puts the own account in euDare and the contra account in euAvere; expenses 30 give -30,
// stored as 30 with the two swapped.
void CD_ImportaMovimenti::RigaListEntrateUscite_ConvertiPerDoppia()
{
    if (!m_conta || !m_conta->IsDoppia())
        return;
    const bool multi = m_conta->GetDatiBaseConta().MultiDivisa;
    QString doc = m_opzioni.numeroDocumentoIniziale;
    for (qint64 i = 0; i < m_righe.count(); ++i) {
        TipoRiga row = m_righe.at(i);
        // A row with its own number keeps it and uses none from the series: starting at "10", the
        // rows blank, "X", blank become 10, X, 11.
        if (row.CampoDatiGet(euDoc).isEmpty() && !doc.isEmpty()) {
            row.CampoDatiSet(euDoc, doc);
            doc = docSuccessivo(doc);
        }
        Scratch s = takeScratch(row);
        bool postOwn = true;
        // A detail amount replaces both income and expenses, and only the contra account is
        // posted. It may be signed: -20 is stored as 20 with the contra account in euDare.
        if (!s.detail.isEmpty()) {
            s.income = s.detail;
            s.expenses.clear();
            postOwn = false;
        } else {
            // A row marked as detail but without a detail amount keeps its income and expenses,
            // yet also goes without the own account.
            postOwn = s.isDetail.isEmpty();
        }
        CDecimal amount;
        amount.ImportoAddiziona(s.income);
        amount.ImportoSottrai(s.expenses);
        if (s.account.isEmpty() && !m_opzioni.contoDestinazione.isEmpty())
            s.account = m_opzioni.contoDestinazione;
        qint32 own = euDare;
        qint32 contra = euAvere;
        // A zero amount is not negative, so it stays on the income side.
        if (amount.GetSign() < 0) {
            amount = amount.GetInvertSign();
            own = euAvere;
            contra = euDare;
        }
        row.CampoDatiSet(contra, s.contra);
        if (postOwn)
            row.CampoDatiSet(own, s.account);
        // With several currencies the amount goes into the currency field only, and euImporto is
        // left as it was.
        if (multi)
            row.CampoDatiSet(euImportoDivisa, m_conta->ArrotondaImportoInDivisa(amount));
        else
            row.CampoDatiSet(euImporto, m_conta->ArrotondaImporto(amount));
        m_righe.RigaSet(i, row);
    }
}

// The contra account becomes the category, and the net amount goes to whichever of the income and
// expenses columns the table has.
void CD_ImportaMovimenti::RigaListEntrateUscite_ConvertiPerCassa()
{
    if (!m_conta || !m_conta->IsCassaOSemplice() || !m_conta->GetTabMov())
        return;
    const ColonnaList &columns = m_conta->GetTabMov()->GetColonnaList();
    const bool hasIncome = columns.NcdFindColonna(euEntrate) != nullptr;
    const bool hasExpenses = columns.NcdFindColonna(euUscite) != nullptr;
    const bool cassa = m_conta->IsCassa();
    // A number with letters continues as in double entry ("A009", "A010"),
    // rather than restarting at 0.
    QString doc = m_opzioni.numeroDocumentoIniziale;
    for (qint64 i = 0; i < m_righe.count(); ++i) {
        TipoRiga row = m_righe.at(i);
        if (row.CampoDatiGet(euDoc).isEmpty() && !doc.isEmpty()) {
            row.CampoDatiSet(euDoc, doc);
            doc = docSuccessivo(doc);
        }
        Scratch s = takeScratch(row);
        // The own account is written only outside a cash book, and only for rows that are no
        // detail in either way.
        const bool postOwn = !cassa && s.isDetail.isEmpty() && s.detail.isEmpty();
        if (!s.detail.isEmpty()) {
            s.income = s.detail;
            s.expenses.clear();
        }
        if (s.account.isEmpty() && !m_opzioni.contoDestinazione.isEmpty())
            s.account = m_opzioni.contoDestinazione;
        row.CampoDatiSet(euCategoria, s.contra);
        if (postOwn)
            row.CampoDatiSet(euConto, s.account);
        CDecimal net;
        net.ImportoAddiziona(s.income);
        net.ImportoSottrai(s.expenses);
        if (hasIncome && hasExpenses) {
            // Only one of the two columns stays filled: income 20 with expenses 50 nets to -30, so
            // 30 goes to expenses and income is emptied. Zero counts as income.
            if (net.GetSign() >= 0) {
                row.CampoDatiSet(euEntrate, m_conta->ArrotondaImporto(net));
                row.CampoDatiVuota(euUscite);
            } else {
                row.CampoDatiSet(euUscite, m_conta->ArrotondaImporto(net.GetInvertSign()));
                row.CampoDatiVuota(euEntrate);
            }
        } else if (hasExpenses) {
            // With only an expenses column the sign is turned round, so income of 100 is written
            // as -100.
            row.CampoDatiSet(euUscite, m_conta->ArrotondaImporto(net.GetInvertSign()));
        } else if (hasIncome) {
            // With only an income column the net keeps its sign, so expenses of 40 are written as
            // -40. A table with neither column gets no amount.
            row.CampoDatiSet(euEntrate, m_conta->ArrotondaImporto(net));
        }
        // The changes were made on a copy of the row, so they count only once it is put back.
        m_righe.RigaSet(i, row);
    }
}
