// The completion lists of the double-entry cells: classes, currencies,
// sections, accounts with segments and exchange rates. Everything else is
// answered by the accounting object.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/cstringw.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/exchangerates/cambitext.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/reportlayout/sezionismartfill.h"

namespace {

// Column numbers count only within one table, so values may repeat: 1010 is the group column of
// the totals rows and also the date column of the transaction rows. Use the NCDS_MOV_ names only
// with transaction, budget or recurring rows.
enum {
    NCDS_GRUPPO = 1010,
    NCDS_CONTO = 1011,
    NCDS_DES = 1012,
    NCDS_CLASSE = 1013,
    NCDS_CODIVA = 1042,
    NCDS_DIVISA = 1050,
    NCDS_SEZIONE = 4,
    NCDS_IVA_CONTO = 1017,
    NCDS_MOV_DATA = 1010,
    NCDS_MOV_DATAVALUTA = 1018,
    NCDS_MOV_CD = 1350,
    NCDS_MOV_CA = 1351,
    NCDS_MOV_SIGLADIVISA = 1370,
    NCDS_MOV_CAMBIO = 1372,
    NCDS_MOV_MOLTIPLICATORE = 1373
};

// A rate in display form: trailing zero decimals dropped, but at least six
// decimals kept; locale separators.
QString cambioVisualizzato(const QString &stored)
{
    QString text = stored.trimmed();
    if (text.isEmpty())
        return text;
    int point = text.indexOf(QLatin1Char('.'));
    // A rate without decimals gets a point at its end, so that the decimal count below starts at
    // zero.
    if (point < 0) {
        text += QLatin1Char('.');
        point = text.size() - 1;
    }
    // Both loops count decimals as size - point - 1. "1.23456789000" has eleven and loses its
    // three zeros; "2" has become "2." and is padded to "2.000000". Significant digits past the
    // sixth stay, so nothing is rounded.
    while (text.size() - point - 1 > 6 && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    while (text.size() - point - 1 < 6)
        text += QLatin1Char('0');
    // The locale conversion has to come last, because the steps above look for '.' as the decimal
    // point.
    CStringW shown(text);
    shown.ConvSNumToIntImporto();
    return shown.toString();
}

QString dataVisualizzata(const QString &stored)
{
    CStringW date(stored);
    date.ConvSNumToIntDate();
    return date.toString();
}

QString dataRiga(const TipoRiga &row)
{
    const QString value = row.CampoDatiGet(NCDS_MOV_DATAVALUTA);
    return value.isEmpty() ? row.CampoDatiGet(NCDS_MOV_DATA) : value;
}

// A cell's text read in place (empty when unset).
QStringView vistaCella(const TipoRiga &row, qint32 ncd)
{
    // The view owns no text: it holds only while the row's cell is unchanged. Copy it with
    // toString() before keeping it.
    const std::optional<QStringView> text = row.Valori().FindText(ncd);
    return text ? *text : QStringView();
}

// Must keep the same precedence as dataRiga: the search for an earlier rate compares candidate
// dates from here with the edited row's date from there.
QStringView vistaDataRiga(const TipoRiga &row)
{
    const QStringView value = vistaCella(row, NCDS_MOV_DATAVALUTA);
    return value.isEmpty() ? vistaCella(row, NCDS_MOV_DATA) : value;
}

} // namespace

// The currency, rate and VAT code columns count only while their table exists; otherwise the
// question goes on to ContBase instead of being answered with no.
bool ContDoppia::HasSmartFill(qint32 table, qint64 row, qint32 column)
{
    if (table == TAB_CONTI) {
        if (column == NCDS_CLASSE)
            return true;
        if (column == NCDS_DIVISA && m_tabCambi)
            return true;
        if (column == NCDS_CODIVA && m_tabIvaCod)
            return true;
    }
    if (table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) {
        if (column == NCDS_MOV_CD || column == NCDS_MOV_CA)
            return true;
        if ((column == NCDS_MOV_SIGLADIVISA || column == NCDS_MOV_CAMBIO) && m_tabCambi)
            return true;
    }
    return ContBase::HasSmartFill(table, row, column);
}

// Mirrors the branches of GetSmartFills that return, so change both together. The currency column
// of the accounts is absent because GetSmartFills fills in the currencies there and then still
// calls ContBase.
bool ContDoppia::SmartFillPropria(qint32 table, qint32 column) const
{
    // The columns GetSmartFills answers without handing them on.
    if (table == TAB_CONTI)
        return column == NCDS_CLASSE || column == NCDS_SEZIONE || (column == NCDS_CODIVA && m_tabIvaCod);
    if (table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table))
        return column == NCDS_MOV_CD || column == NCDS_MOV_CA
               || ((column == NCDS_MOV_SIGLADIVISA || column == NCDS_MOV_CAMBIO) && m_tabCambi);
    return false;
}

void ContDoppia::PreparaSmartFill(qint32 table, qint64 row, qint32 column)
{
    ContBase::PreparaSmartFill(table, row, column);
    if ((table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) && column == NCDS_MOV_CAMBIO
        && m_tabCambi) {
        // The pairs are thrown away; what remains is the search result in m_cambioPrecedente,
        // which the next request for the same cell reuses. The typed text can be empty because
        // GetSmartFills_Cambio ignores it.
        ZelPairModel model;
        GetSmartFills_Cambio(table, row, QString(), model);
    }
}

void ContDoppia::GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor,
                               bool filter, ZelPairModel &model)
{
    // Without a settings object the lists are offered; only an explicit refusal stops them.
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (settings && !settings->DoSmartFill(0))
        return;
    const QString text = typed.toUpper();
    // With filter off the search text is empty, so the lists that take it are not narrowed by what
    // was typed.
    const QString search = filter ? text : QString();

    if (table == TAB_CONTI) {
        switch (column) {
        case NCDS_CLASSE: {
            if (!m_tabTotali)
                return;
            // The result groups ("01", "02") and the difference group "00"
            // are computed, never a class of an account.
            ParamAddToListBox query(m_tabTotali->GetRigaList(), search, NCDS_GRUPPO, NCDS_DES);
            query.caratteriEsclusi = QStringLiteral("0");
            query.aggiungiTutte = true;
            AppExtention::TrovaRighe(query, model);
            return;
        }
        case NCDS_DIVISA:
            if (m_tabCambi)
                GetSmartFills_Divisa(search, model);
            // Leaves the switch rather than the method, so ContBase::GetSmartFills receives the
            // model with the currencies already in it.
            break;
        case NCDS_CODIVA:
            if (m_tabIvaCod) {
                ParamAddToListBox query(m_tabIvaCod->GetRigaList(), search, NCDS_CONTO, NCDS_DES);
                query.aggiungiTutte = true;
                AppExtention::TrovaRighe(query, model);
                return;
            }
            break;
        case NCDS_SEZIONE: GetSmartFills_Sezione(search, cursor, row, model); return;
        default: break;
        }
    } else if (table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table)) {
        if (column == NCDS_MOV_CD || column == NCDS_MOV_CA) {
            // Takes text, not search: the typed text and the cursor in it are passed even when
            // filter is off.
            GetSmartFills_ContoNormale(text, cursor, true, false, model);
            return;
        }
        if (column == NCDS_MOV_SIGLADIVISA && m_tabCambi) {
            GetSmartFills_Divisa(search, model);
            return;
        }
        if (column == NCDS_MOV_CAMBIO && m_tabCambi) {
            GetSmartFills_Cambio(table, row, typed, model);
            return;
        }
    }
    // The base gets the upper-case text, not the text as typed.
    ContBase::GetSmartFills(table, row, column, text, cursor, filter, model);
}

// Answers without asking ContBase, so a further table with such account cells has to be added
// here.
bool ContDoppia::IsCampoConParti(qint32 table, qint32 column)
{
    if ((table == TAB_MOVIMENTI || table == TAB_BUDGET || IsTabExempiMov(table))
        && (column == NCDS_MOV_CD || column == NCDS_MOV_CA))
        return true;
    return table == TAB_IVACOD && column == NCDS_IVA_CONTO;
}

// The separator is read from GetCampoConParti, the same object InsertSmartFillText splits the cell
// with, so typing and inserting agree on where a part ends.
bool ContDoppia::IsTextSeparatorChar(qint32 table, qint64 row, qint32 column, QChar c)
{
    Q_UNUSED(row)
    if ((table == TAB_MOVIMENTI || table == TAB_BUDGET) && (column == NCDS_MOV_CD || column == NCDS_MOV_CA))
        return c == GetCampoConParti().GetSeparator();
    return false;
}

// In the account cells of transactions and budget only the part under the cursor is replaced, so
// the other parts of the cell survive; other cells go to ContBase.
void ContDoppia::InsertSmartFillText(qint32 table, qint64 row, qint32 column, QString &cellText, uint &cursor,
                                     const QString &chosen)
{
    if (!((table == TAB_MOVIMENTI || table == TAB_BUDGET) && (column == NCDS_MOV_CD || column == NCDS_MOV_CA))) {
        ContBase::InsertSmartFillText(table, row, column, cellText, cursor, chosen);
        return;
    }
    const TipoCampoConParti parts = GetCampoConParti();
    QString part = chosen;
    // A segment is offered with its level mark (":A"); the separator
    // before the part already stands for it.
    if (parts.GetIndextAtPos(cellText, int(cursor)) > 0) {
        // Strips every leading colon: ":A" and "::A" both become "A". In the first part, index 0,
        // the chosen text stays as it is.
        while (part.startsWith(QLatin1Char(':')))
            part.remove(0, 1);
    }
    // An empty cell has no part to replace, so the chosen text becomes the whole cell and the
    // cursor goes behind it: "1000" puts it at 4.
    if (cellText.isEmpty()) {
        cellText = part;
        cursor = uint(part.size());
        return;
    }
    TipoCampoConPartiInfo info;
    // When the part is found the cursor moves to its end, limited to the length of the new text;
    // otherwise it stays where it was.
    parts.SetPartAtPos(cellText, int(cursor), part, &info);
    if (info.found())
        cursor = uint(qMin(info.end, cellText.size()));
}

void ContDoppia::GetSmartFills_Sezione(const QString &text, uint cursor, qint64 row, ZelPairModel &model)
{
    Q_UNUSED(cursor)
    Q_UNUSED(row)
    SezioniSmartFill::GetSmartFills_Sezione(text, model);
}

ListaContCampo ContDoppia::GetSmartFills_SezioniReport() const
{
    return ParametriReportSezioniDoppia().GetSezioni();
}

// Offers at most two rates: first the one of the exchange rate table for the row's currency and
// date, then the one used by the nearest other row with the same currency and multiplier. The
// typed text does not filter them.
void ContDoppia::GetSmartFills_Cambio(qint32 table, qint64 row, const QString &typed, ZelPairModel &model)
{
    Q_UNUSED(typed)
    if (!m_tabCambi || !m_tabMov || !m_cartella)
        return;
    // The row and the earlier rates come from the edited table: a budget
    // or recurring row is not the transaction of the same index.
    ZDTabDati *data = m_cartella->GetTabDati(quint32(table));
    if (!data)
        data = m_tabMov;
    // A reference on purpose: the list's address is part of the cache key below, and the views
    // used in the search point into its rows.
    const RigaList &rows = *data->GetRigaList();
    if (row < 0 || row >= rows.count())
        return;
    const TipoRiga &current = rows.at(row);
    const QString currency = current.CampoDatiGet(NCDS_MOV_SIGLADIVISA);
    if (currency.isEmpty())
        return;
    const QString date = dataRiga(current);

    auto valore = [](const QString &header, const QString &rateDate) {
        if (rateDate.isEmpty()) {
            CambiText label(CambiText::CAMBIODATABELLA);
            label.addArg(header);
            return label.translate();
        }
        CambiText label(CambiText::CAMBIODATABELLAALLADATA);
        label.addArg(header);
        label.addArg(dataVisualizzata(rateDate));
        return label.translate();
    };

    // Stays empty when the rate table has no matching row; the search below then accepts only rows
    // whose multiplier is empty too.
    QString multiplier;
    TipoRiga rateRow;
    if (Cambio_Storico_TrovaRiga(currency, CStringW(date), rateRow)) {
        multiplier = rateRow.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE);
        const QString rate = rateRow.CampoDatiGet(CambiConta::NCD_CAMBIO);
        if (!rate.isEmpty())
            model.zelAddPair(cambioVisualizzato(rate),
                             valore(m_tabCambi->GetHeader(), rateRow.CampoDatiGet(CambiConta::NCD_DATA)));
    }

    // The rate of the transaction on the same date, else of the latest one
    // before it (the lower row among equal dates). Looked for once for the
    // rows as they stand: the keys typed into the cell ask the same. The
    // cells are read in place.
    CambioPrecedente &found = m_cambioPrecedente;
    // The stored search is reused only while all six values agree. Scritture() is among them
    // because the address alone would not reveal a list whose content has changed. Anything new
    // that influences the search must join this key.
    if (found.righe != &rows || found.scritture != rows.Scritture() || found.riga != row || found.divisa != currency
        || found.moltiplicatore != multiplier || found.data != date) {
        qint64 chosen = -1;
        QStringView chosenDate;
        // Goes from the bottom up, so the first row with the same date is the lowest one and ends
        // the search.
        for (qint64 i = rows.count() - 1; i >= 0; --i) {
            if (i == row)
                continue;
            const TipoRiga &candidate = rows.at(i);
            if (vistaCella(candidate, NCDS_MOV_SIGLADIVISA) != currency
                || vistaCella(candidate, NCDS_MOV_MOLTIPLICATORE) != multiplier)
                continue;
            const QStringView candidateDate = vistaDataRiga(candidate);
            if (candidateDate == date) {
                chosen = i;
                chosenDate = candidateDate;
                break;
            }
            // Dates are compared as stored text. For a row of the 15th, a row of the 10th is taken
            // first, another 10th further up does not replace it because the test is strict, and a
            // 12th does. If the edited row has no date, the latest date wins unless an undated row
            // is met first.
            if ((date.isEmpty() || candidateDate < date) && (chosen < 0 || candidateDate > chosenDate)) {
                chosen = i;
                chosenDate = candidateDate;
            }
        }
        // The date is copied out of its view, since the cache outlives this call. A search without
        // a match is stored as well, with -1, and is not repeated.
        found = CambioPrecedente{&rows, rows.Scritture(), row, currency, multiplier, date, chosen,
                                 chosenDate.toString()};
    }
    const qint64 chosen = found.scelta;
    const QString chosenDate = found.dataScelta;
    if (chosen >= 0) {
        // The search does not look at the rate cell: if the chosen row has none, no second rate is
        // offered and no other row is tried.
        const QString rate = rows.at(chosen).CampoDatiGet(NCDS_MOV_CAMBIO);
        if (!rate.isEmpty())
            model.zelAddPair(cambioVisualizzato(rate), valore(data->GetHeader(), chosenDate));
    }
}
