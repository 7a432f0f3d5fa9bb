// Transactions from delimited text: text whose first line names the
// Transactions columns, and income-expense text (one bank or cash movement
// a line, with or without a header line, dates in a guessed form).
#include "zelapp/imports/cb_impmov.h"

#include "base/app/tipofileimporta.h"
#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/csystem.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"

namespace {

constexpr qint32 txData = 1010;

// Field numbers start at 1, which leaves 0 free for a name that is not found. The match is exact,
// and the first field with the name wins.
int txCampoHeader(const ContCampo &header, const QString &name)
{
    const int last = header.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const auto text = header.FindText(i);
        if (text && *text == name)
            return i;
    }
    return 0;
}

// Nothing to import: the text had no line (an empty file or clipboard) or
// no line after its header.
bool nessunDato(ContBase *conta)
{
    // The constant false result lets a caller post the message and fail in one statement.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(TipoFileImporta::TestoNessunDato(), QString(),
                                  conta ? conta->GetZelCartella() : nullptr);
    return false;
}

} // namespace

// The first record is turned into a map from text fields to table columns, through which the
// others become rows. These are collected in a local list and reach m_righe after the check of
// their values, so a refused text adds nothing to the working rows.
bool CD_ImportaMovimenti::ImportaTxtColHeader(bool dialog)
{
    if (!m_conta || !m_conta->GetTabMov())
        return false;
    ZDTabDati *table = m_conta->GetTabMov();
    SetUtf8Default(m_opzioni.utf8);
    ListaContCampo records;
    if (!ReadDataInListaCC(records))
        return false;
    // The first record is the header, so a single record holds no transaction.
    if (records.size() < 2)
        return nessunDato(m_conta);
    const ColonnaList &columns = table->GetColonnaList();
    qint32 ncd = 0;
    // The synonyms apply when the table knows neither of these two names itself; otherwise the
    // header is left as written, so that a real column is not renamed.
    const bool synonyms = !columns.NomeCampoXMLGetNcd(QStringLiteral("VatPercExempt"), ncd, true)
        && !columns.NomeCampoXMLGetNcd(QStringLiteral("AcctDebit"), ncd, true);
    if (synonyms) {
        struct Sinonimo
        {
            const char *name;
            const char *column;
            bool doubleEntryOnly;
        };
        const Sinonimo list[] = {{"VatPercExempt", "VatPercentNonDeductible", false},
                                 {"VatPercentExempt", "VatPercentNonDeductible", false},
                                 {"AcctDebit", "AccountDebit", true},
                                 {"AcctCredit", "AccountCredit", true},
                                 {"ExchRate", "ExchangeRate", true},
                                 {"ExchCurrency", "ExchangeCurrency", true}};
        ContCampo &header = records.first();
        for (const Sinonimo &s : list) {
            // The names of debit, credit and exchange columns are translated in double entry
            // alone; elsewhere they stay as they are in the header.
            if (s.doubleEntryOnly && !m_conta->IsDoppia())
                continue;
            const int field = txCampoHeader(header, QLatin1String(s.name));
            // The header is rewritten in place, before the field map is built from it: AcctDebit
            // in field 3 becomes AccountDebit in field 3, and the data records need no change.
            if (field > 0)
                header.CampoDatiSet(field, QLatin1String(s.column));
        }
    }
    ContCampo fieldMap;
    TipoFileImporta::ListaCC_CreaNdcField(table, records, fieldMap);
    // A header that names no column would bring only empty rows.
    bool anyColumn = false;
    for (int i = 1; i <= fieldMap.QueryMaxNcdUsed() && !anyColumn; ++i)
        anyColumn = ContCampo::IsNcdValid(fieldMap.CampoDatiGeti(i));
    if (!anyColumn)
        return false;
    RigaList rows;
    TipoFileImporta::ListaCC_ConvertiInRigaList(table, records, fieldMap, rows);
    if (!TipoFileImporta::RigaList_VerificaDati(table, 1, rows, false, 2))
        return false;
    // A blank line is no transaction.
    for (qint64 i = 0; i < rows.count(); ++i)
        if (!rows.at(i).IsRigaVuota())
            m_righe.AddRiga(rows.at(i), false);
    // Replaces the period of the loaded options with the span of these rows, so that the final
    // filter does not apply old dates to them.
    m_opzioni.dataInizio = AppExtention::GetDateMin(m_righe, txData, true);
    m_opzioni.dataFine = AppExtention::GetDateMax(m_righe, txData);
    m_opzioni.numeroRighe = m_righe.count();
    if (dialog && !DialogMov_Esegui(false))
        return false;
    return AggiungiRighe_TabMov();
}

bool CD_ImportaMovimenti::TxtEntrateUscite_Importa()
{
    if (!m_conta || !m_conta->GetTabMov())
        return false;
    if (!TxtEntrateUscite_Importa_LeggiDaFile())
        return false;
    // An empty text passes the read without an error, so it is caught and reported here.
    if (m_righe.isEmpty())
        return nessunDato(m_conta);
    return RigaListEntrateUscite_ConvertiRegistra(true);
}

bool CD_ImportaMovimenti::TxtEntrateUscite_Importa_LeggiDaFile()
{
    ListaContCampo records;
    if (!ReadDataInListaCC(records))
        return false;
    // Having no records is not a read failure: true is returned with no rows, and
    // TxtEntrateUscite_Importa posts the message.
    if (records.isEmpty())
        return true;
    int dateField = txCampoHeader(records.first(), QStringLiteral("Date"));
    m_primaLinea = 2;
    if (dateField == 0) {
        records.prepend(GetCC_FieldHeader_EntrateUscite());
        dateField = 1;
        m_primaLinea = 1;
    }
    // An empty format means that the dates are already in stored form, so the conversion is
    // skipped.
    const QString format = CampoDataGetFormato(records, dateField);
    if (!format.isEmpty())
        CampoDataConvertiToSNum(records, dateField, format, false);
    return ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(records);
}

// The header need not be skipped, since a name such as Date has no leading digits and matches
// neither form. 20240131 has 8 leading digits and gives the empty format; 2024-01-31 has 4 in 10
// characters and gives yyyy-mm-dd; 31.01.2024 has 2, so the search goes on to the next record.
QString CD_ImportaMovimenti::CampoDataGetFormato(const ListaContCampo &records, int field)
{
    for (const ContCampo &record : records) {
        const QString value = record.CampoDatiGet(field).trimmed();
        int leading = 0;
        // The test against 128 limits the count to ASCII digits, because isDigit also accepts
        // those of other scripts.
        while (leading < value.size() && value.at(leading).isDigit() && value.at(leading).unicode() < 128)
            ++leading;
        if (value.size() == 8 && leading == 8)
            return QString();
        if (value.size() == 10 && leading == 4)
            return QStringLiteral("yyyy-mm-dd");
    }
    return CSystem::GetFormatShortDateW(true);
}

void CD_ImportaMovimenti::CampoDataConvertiToSNum(ListaContCampo &records, int field, const QString &format,
                                                  bool headerIncluded)
{
    // Starting at 1 protects the header: its column name is no date and would be emptied, and the
    // later conversion could no longer find the column.
    for (int i = headerIncluded ? 0 : 1; i < records.size(); ++i) {
        const QString value = records.at(i).CampoDatiGet(field).trimmed();
        if (value.isEmpty())
            continue;
        CStringW date(value);
        QString stored;
        // No part of an imported date comes from today: a missing part
        // makes the date unreadable, hence empty.
        if (date.ConvIntDateToSNum(format, -1, -1, -1)) {
            stored = date.toString();
            // A successful conversion must still pass the date test; if it does not, the field is
            // emptied as after a failed one.
            if (!CDate::TestaData(stored))
                stored.clear();
        }
        // Just the field is emptied; the record stays in the list with its other values.
        if (stored.isEmpty())
            records[i].CampoDatiVuota(field);
        else
            records[i].CampoDatiSet(field, stored);
    }
}
