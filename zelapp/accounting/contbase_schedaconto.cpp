// The parts of an account card that every accounting type shares: the
// preparation, the period test of a row, the special rows, the card's
// header and period texts, and the table of the cards of many accounts.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/contcampo.h"
#include "zelapp/accounting/schedacontocomune.h"

#include <QVarLengthArray>

namespace {

// Builds account cards from parts that the accounting types share, and joins the cards of several
// accounts into one table. For each account in the list the calculation fills a work table, whose
// rows are appended to one list; the visible card table changes only after the whole series has
// succeeded. The parameters carry state between the steps: the current account is set before each
// calculation, and the flag for an account with rows is reset by the preparation and read
// afterwards. Showing one account is the same run with a list of one.
constexpr qint32 kScNcdSysCod = 2;
constexpr qint32 kScNcdModoStampa = 3;
constexpr qint32 kScNcdTitoloSezione = 203;
constexpr qint32 kScNcdNoIntestazioni = 204;
constexpr qint32 kScNcdRigheMinime = 205;
constexpr qint32 kScNcdData = 1010;
constexpr qint32 kScNcdDescrizione = 1012;
constexpr qint32 kScNcdDataScheda = 1999;

TipoRiga scRigaSpeciale(const QString &sysCod, const QString &description)
{
    // The code in column 2 is a fixed, untranslated word, so a special row can be recognised in
    // any language; only the description is translated by the callers.
    TipoRiga row;
    row.protezione = 1;
    row.tipoRiga = 2;
    row.CampoDatiSet(kScNcdSysCod, sysCod);
    row.CampoDatiSet(kScNcdDescrizione, description);
    return row;
}

// The row with only the fields of keep (ascending) among its values, and
// no formulas; a row that would be left empty is kept whole, so that it
// still reads as a row with content.
TipoRiga scRigaRidotta(const TipoRiga &row, const QVector<qint32> &keep)
{
    // Fields and keep are walked together once, which works only if both ascend. With fields 1010,
    // 1012, 1114 and keep 1012, 1115, the first field is passed over, 1012 is taken, and at 1114
    // the keep position moves on to 1115 and nothing matches.
    QVarLengthArray<ContCampo::Scrittura, 32> fields;
    auto k = keep.cbegin();
    for (const ContCampo::FieldRef field : row.Valori().Fields()) {
        while (k != keep.cend() && *k < field.ncd)
            ++k;
        if (k == keep.cend())
            break;
        if (*k == field.ncd)
            fields.append(ContCampo::Scrittura{field.ncd, field.text});
    }
    if (fields.isEmpty())
        return row;
    // Everything besides the values is copied property by property, so a row property not listed
    // here is lost in a reduced card.
    TipoRiga reduced;
    reduced.tipoRiga = row.tipoRiga;
    reduced.protezione = row.protezione;
    reduced.tipoErrore = row.tipoErrore;
    reduced.nuovaPagina = row.nuovaPagina;
    reduced.stile = row.stile;
    reduced.rigaBase = row.rigaBase;
    reduced.nrLinee = row.nrLinee;
    // Built at once, so its text takes no more room than it needs.
    reduced.ccValori.CampiDatiSet(fields.data(), fields.size());
    return reduced;
}

} // namespace

ZDTabDati *ContBase::SchedaContoCalcola(SchedaConto_Parametri &param)
{
    return m_tabSchedaConto ? SchedaContoCalcola(param, m_tabSchedaConto) : nullptr;
}

ZDTabDati *ContBase::SchedaContoCalcola(SchedaConto_Parametri &, ZDTabDati *)
{
    // The base version computes nothing. The series below treats this null like a cancelled run.
    return nullptr;
}

void ContBase::SchedaContoCalcola_Prepara(SchedaConto_Parametri &param, ZDTabDati *table)
{
    // A period needs a date column to test against; one already chosen is kept, otherwise 1010 is
    // used.
    if (param.periodo.periodoSpecificato && param.periodo.ncdCampoPerSort <= 0)
        param.periodo.ncdCampoPerSort = kScNcdData;
    // Cleared for each account, so that rows found for the previous one do not make an empty
    // account look used.
    param.contoConRighe = false;
    if (table)
        table->SetCopiaDi(TAB_MOVIMENTI);
    RiordinaChiavi(false);
}

// Decides whether a transaction belongs to the card and, if so, prepares the row for it. A
// rejected row is left unchanged.
bool ContBase::SchedaContoCalcola_RigaTieni(const SchedaConto_Parametri &param, TipoRiga &row) const
{
    const qint32 ncd = param.periodo.ncdCampoPerSort;
    QString date = ncd > 0 ? row.CampoDatiGet(ncd) : QString();
    // A row with nothing in the chosen date column is judged by its 1010 date: with 1016 chosen
    // but empty, the value of 1010 is tested.
    if (date.isEmpty())
        date = row.CampoDatiGet(kScNcdData);
    if (param.periodo.periodoSpecificato && param.periodo.DataOltre_Periodo(date))
        return false;
    // Column 1999 records the date that was really used, including one taken from the fallback.
    row.CampoDatiSet(kScNcdDataScheda, date);
    row.protezione = 1;
    // A page break set in the transactions would otherwise split the card at the same row.
    row.nuovaPagina = false;
    return true;
}

TipoRiga ContBase::SchedaContoCalcola_GetRigaSaldoIniziale(const SchedaConto_Parametri &) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    return scRigaSpeciale(QStringLiteral("Opening"), ContaText(ContaText::TXT_SALDOINIZIALE).translate(lang));
}

TipoRiga ContBase::SchedaContoCalcola_GetRigaRiporto(const SchedaConto_Parametri &param) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    TipoRiga row =
        scRigaSpeciale(QStringLiteral("CarryForward"), ContaText(ContaText::TXT_RIPORTOPRECEDENTE).translate(lang));
    // The start date goes into the column the period is tested on, while the totals row puts the
    // end date in 1010 whatever that column is.
    const qint32 ncd = param.periodo.ncdCampoPerSort > 0 ? param.periodo.ncdCampoPerSort : kScNcdData;
    if (param.periodo.periodoSpecificato)
        row.CampoDatiSet(ncd, param.periodo.GetDataInizio().toString());
    return row;
}

TipoRiga ContBase::SchedaContoCalcola_GetRigaTotali(const SchedaConto_Parametri &param) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    QString text = ContaText(ContaText::TXT_TOTALEMOVIMENTI).translate(lang);
    const DatiSelezionaPeriodo &periodo = param.periodo;
    if (periodo.periodoSpecificato) {
        QString name = periodo.CreaString_PeriodoEsatto(false, lang);
        // A period without an exact name is shown by its general text instead.
        if (name.isEmpty())
            name = periodo.CreaString_Periodo();
        text += QStringLiteral(" [") + name + QLatin1Char(']');
    }
    TipoRiga row = scRigaSpeciale(QStringLiteral("Totals"), text);
    if (periodo.periodoSpecificato)
        row.CampoDatiSet(kScNcdData, periodo.GetDataFine().toString());
    row.stile = StileRiga::StileNrGetDefaultBold();
    return row;
}

void ContBase::SchedaConto_SetInfo(SchedaConto_Parametri &param, ZDTabDati *table)
{
    if (!table)
        return;
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const QString account = param.csContoAttuale;
    QString header;
    if (account.isEmpty()) {
        header = TipoNomeCampoCrea(ContaText(ContaText::SCHEDACONTO_NOMETAB), lang).header;
    } else {
        header = account;
        ZDTabDati *found = nullptr;
        qint64 row = -1;
        // The categories are searched first, so an id present in both tables gets its texts from
        // there.
        for (ZDTabDati *t : {m_tabCategorie, m_tabConti}) {
            if (t && TrovaConto(t, account, row)) {
                found = t;
                break;
            }
        }
        if (!found) {
            // An unknown account keeps its id in the header, followed by the message in brackets.
            header += QStringLiteral(" [") + ContaMsg(ContaMsg::CONTONONTR).translate(lang) + QLatin1Char(']');
        } else {
            QString value;
            if (m_datiBaseConta.MultiDivisa && found->CampoDatiGet(row, 1050, value) && !value.isEmpty())
                header += QLatin1Char(' ') + value;
            // Emptied so that the currency just read cannot appear again as the description.
            // Account 1000 in EUR named Cash gives "1000 EUR Cash", or "1000 Cash" without
            // multiple currencies.
            value.clear();
            found->CampoDatiGet(row, kScNcdDescrizione, value);
            header += QLatin1Char(' ') + value;
        }
    }
    table->SetHeader(header);
    table->SetAttribute(10, account);
    Scheda_SetInfoPeriodo(param.periodo, table, true);
}

ZDTabDati *ContBase::SchedaContoVisualizza_CreaSchede(SchedaConto_Parametri &param)
{
    if (!m_cartella || !m_tabSchedaConto)
        return nullptr;
    // Between the cards of several accounts: a row the printout skips, and
    // the header of each account's section.
    TipoRiga separatore;
    separatore.CampoDatiSet(kScNcdModoStampa, QStringLiteral("NOPRINT"));
    separatore.tipoRiga = 2;
    separatore.protezione = 1;
    TipoRiga sezione;
    sezione.CampoDatiSet(kScNcdModoStampa, QStringLiteral("SECTION_HEADER"));
    sezione.tipoRiga = 2;
    sezione.protezione = 1;
    sezione.stile = StileRiga::StileNrGetDefaultBold();
    if (param.righePrimaFinePagina != 0)
        sezione.CampoDatiSetli(kScNcdRigheMinime, param.righePrimaFinePagina);
    if (!param.ripetiIntestazioni)
        sezione.CampoDatiSet(kScNcdNoIntestazioni, QStringLiteral("NO_INTCOLSEZ"));
    sezione.nuovaPagina = param.unContoPerPagina;

    // The sort reorders the list inside the caller's parameters, not a copy.
    if (param.ordinaPerNumeroConto)
        param.listaConti.SortPerNumeroConto();
    else
        param.listaConti.SortPerPosizioneNellaTabConti();
    const ListaContCampo &lista = param.listaConti.GetLista();
    const qint64 count = lista.size();

    // The work table must be deleted again on every path after this point, which is why the loop
    // below leaves by break and not by return.
    ZDTabDati *lavoro = m_cartella->CreateTabDatiCopia(TAB_SCHEDACONTO_LAVORO, TAB_SCHEDACONTO);
    if (!lavoro)
        return nullptr;
    RigaList righe;
    // The cards of all the accounts hold each transaction about twice: one
    // reserve for them all, so that the list is not copied as it grows.
    if (count > 1 && GetTabMov())
        righe.reserve(2 * GetTabMov()->count() + 4 * count);
    bool annullato = false;
    // Pairs with the end call after the loop, which is reached after a cancellation too.
    SchedaConto_InizioSerie();
    {
        SchedaContoProgresso progress(AppMsg(AppMsg::PREPARADATI).translate(m_cartella->LangCurrent()), count);
        bool prima = true;
        for (qint64 i = 0; i < count; ++i) {
            if (!progress.Step()) {
                annullato = true;
                break;
            }
            param.csContoAttuale = lista.at(int(i)).CampoDatiGet(ClasseListaConti::NCD_ID);
            if (!SchedaContoCalcola(param, lavoro)) {
                annullato = true;
                break;
            }
            // Skipping comes before the separator is added, so an empty account leaves no trace:
            // with A, B, C and B empty, the rows are section A, card A, separator, section C, card
            // C. A single requested account is shown even without rows.
            if (count > 1 && !param.includiContiSenzaMovimenti && !param.contoConRighe)
                continue;
            // No reserve per card: an exact one copied every earlier card
            // again at each account; past the reserve above the list grows
            // geometrically.
            if (!prima)
                righe.AddRiga(separatore, true);
            prima = false;
            // The title is read from the work table's first view after this account's calculation,
            // since the next account reuses the same table.
            const ColonnaList vista = lavoro->GetVisteList().ColonnaListGet(0);
            sezione.CampoDatiSet(kScNcdDescrizione, vista.defStampa.testoProgr1);
            sezione.CampoDatiSet(kScNcdTitoloSezione, vista.defStampa.testoProgr1);
            if (count > 1)
                righe.AddRiga(sezione, true);
            if (param.soloCampi.isEmpty()) {
                righe.AddRighe(*lavoro->GetRigaList(), true);
            } else {
                const RigaList &card = *lavoro->GetRigaList();
                for (qint64 r = 0; r < card.count(); ++r)
                    righe.AddRiga(scRigaRidotta(card.at(r), param.soloCampi), true);
            }
        }
        progress.Riuscito(!annullato);
    }
    SchedaConto_FineSerie();
    m_cartella->DeleteZelDataUnit(lavoro);
    // A cancelled run shows nothing rather than a part of the accounts.
    if (annullato)
        return nullptr;

    ZDTabDati *table = m_tabSchedaConto;
    // The preparation so far is repeated for the visible table, which needs its own mark as a copy
    // of the transactions.
    SchedaContoCalcola_Prepara(param, table);
    // With several accounts the header falls back to the general table name; with one, the account
    // left by the loop names the card.
    if (count > 1)
        param.csContoAttuale.clear();
    // Header and rows change between the begin and end calls, so the views reload once with both
    // in place.
    table->NotifyViewBeginResetTable();
    SchedaConto_SetInfo(param, table);
    table->SetRighe(righe);
    table->NotifyViewEndResetTable();
    return table;
}

bool ContBase::SchedaContoVisualizza(QString account, qint64)
{
    if (account.isEmpty() || !m_tabSchedaConto)
        return false;
    SchedaConto_Parametri &stored = m_datiBaseConta.SchedaContoTutte;
    SchedaConto_Parametri param = stored;
    param.listaConti.VuotaLista();
    param.listaConti.AddConto(account);
    // The single account replaces the stored list before the run, so it stays stored even if the
    // run is cancelled. The run itself works on the local copy, and its later changes are not
    // stored.
    stored = param;
    return SchedaContoVisualizza_CreaSchede(param) != nullptr;
}
