// The exchange-rate history document: its rate table, new rate series,
// sorts and the list of dates.
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "zelapp/exchangerates/cambitext.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/accounting/contbase.h"

#include <QMap>

namespace {

// Row style of the title row of a new series: default size, bold.
const qint32 STILE_TITOLO = 0x400;

} // namespace

// A null document is accepted: the members that need one test m_cartella before they use it.
StoricoCambi::StoricoCambi(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
{
    if (document)
        document->SetStartTable(TAB_CAMBI);
}

StoricoCambi::~StoricoCambi() = default;

// Works without a document too, the names then being made with a null language. The member
// m_tabCambi stays as it is; CreateAllDataUnits sets it once the document holds the table.
ZDTabDati *StoricoCambi::CreateUnitCambi() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, TAB_CAMBI);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::CAMBI_NOMETAB), lang));
    table->GetRigaList()->AddRiga(TipoRiga(), true);

    ColonnaList base = ContBase::CreateCampiCambi(lang, true);
    base.nrVista = 1;
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang), true);
    TipoVisteList views;
    views.ColonnaListSet(base);
    // The complete view starts as a copy of the finished base view, so a column change meant for
    // both views belongs above this line. The two differ in number, name and the visible minimum
    // and maximum rate columns.
    ColonnaList complete = base;
    complete.nrVista = 12;
    complete.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA), lang), true);
    complete.NcdSetVisibile(NCD_CAMBIOMIN, true);
    complete.NcdSetVisibile(NCD_CAMBIOMAX, true);
    views.ColonnaListSet(complete);
    views.SetDefaultNrVista(1);
    views.SetNrRigheAltTitCol(2);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetSaveStructure(false);
    table->SetVisible(true);
    table->SetOrdine(1);
    return table;
}

bool StoricoCambi::CreateAllDataUnits()
{
    if (!m_cartella)
        return false;
    // A document that already has table 105 keeps it, so a second call adds no second rate table.
    if (!m_cartella->GetTabDati(TAB_CAMBI)) {
        ZDTabDati *table = CreateUnitCambi();
        m_cartella->AddZelDataUnit(table);
    }
    // Looked up in the document again, so that the pointer is set the same way for a table just
    // made and for one that was there before.
    m_tabCambi = m_cartella->GetTabDati(TAB_CAMBI);
    m_tabCambi->SetOrdine(1);
    m_cartella->SetStartTable(TAB_CAMBI);
    return true;
}

// Creates nothing. When the table is missing m_tabCambi becomes null, and CreaNuovaSerieCambi and
// the sorts then return without doing anything.
bool StoricoCambi::VerifyLettoTuttoDaFile()
{
    m_tabCambi = m_cartella ? m_cartella->GetTabDati(TAB_CAMBI) : nullptr;
    return m_tabCambi != nullptr;
}

void StoricoCambi::ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value)
{
    // Tables other than the rate table keep their values untouched; the column plays no part.
    if (table == TAB_CAMBI)
        value = value.trimmed();
}

// Walks once through the rows and appends the copies behind them, so all new rows form one block
// that a single insert operation can describe. With 10 rows of which 3 are undated rates, the
// empty row becomes index 10, the title 11 and the copies 12 to 14; the undo step records first
// row 10 and 5 rows.
void StoricoCambi::CreaNuovaSerieCambi(const CStringW &date)
{
    ZDTabDati *table = m_tabCambi;
    if (!table || !m_cartella)
        return;
    // Read before anything changes, because SetModified below would hide the earlier state that
    // the undo operation has to carry.
    const bool wasModified = table->IsModified();
    RigaList *rows = table->GetRigaList();
    const qint64 n = rows->count();
    WaitToolAccess progress(AppText(AppText::WAIT_COPIARIGHE).translate(m_cartella->LangCurrent()), n);
    const qint64 firstAdded = n;
    qint64 added = 0;
    // The bound is the row count from before the loop, so the copies appended meanwhile are not
    // visited.
    for (qint64 i = 0; i < n; ++i) {
        if (WaitTool *w = ToolMgr::waitTool)
            w->Step();
        const TipoRiga &source = rows->at(i);
        const bool quoted = !source.CampoDatiGet(NCD_DIVISA).isEmpty() || !source.CampoDatiGet(NCD_DIVISARIF).isEmpty();
        // Rows without any currency, such as empty and title rows, are passed over, and so are
        // dated rates, which belong to a series already made.
        if (!quoted || !source.CampoDatiGet(NCD_DATA).isEmpty())
            continue;
        // The empty row and the title wait for the first rate found, so a table without undated
        // rates gets no title standing alone.
        if (added == 0) {
            table->NotifyViewBeginInsertRows(rows->count(), 2);
            rows->AddRiga(TipoRiga(), true);
            TipoRiga title;
            title.CampoDatiSet(NCD_DESCRIZIONE, CambiText(CambiText::NUOVASERIE).translate(m_cartella->LangCurrent()));
            title.CampoDatiSet(NCD_DATA, date);
            title.stile = STILE_TITOLO;
            rows->AddRiga(title, true);
            table->NotifyViewEndInsertRows();
            added = 2;
        }
        // Fetched again by index: source refers into the list, and the rows appended above may
        // have moved its storage.
        TipoRiga copy = rows->at(i);
        // The copy does not inherit the row protection of the rate it was made from.
        copy.protezione = 0;
        copy.CampoDatiSet(NCD_DATA, date);
        // Taken before the row is added, so it is both the insert position for the views and the
        // index of the copy in the notification that follows.
        const qint64 at = rows->count();
        table->NotifyViewBeginInsertRows(at, 1);
        rows->AddRiga(copy, true);
        table->NotifyViewEndInsertRows();
        ++added;
        ChangeNotifyRigaAfter(TAB_CAMBI, at, -1);
    }
    // No rate to copy is nothing left undone.
    progress.Riuscito();
    // Leaves the modified flag and the undo history untouched when no row was added.
    if (added == 0)
        return;
    table->SetModified(true);
    StoriaUndo *history = m_cartella->GetStoriaUndo();
    if (history->isActiveUndo()) {
        auto *step = new ContenitoreUndo(m_cartella, AppText(AppText::UNDO_RIGHEINSERISCI));
        // The counter added includes the empty row and the title, so undoing removes them together
        // with the copies.
        OperazioneUndo *op = step->AddUndo(UNDO_INSERT, table, qint32(firstAdded), qint32(added));
        op->unitModified = wasModified;
        history->AggiungiRilasciaOperazioneUndo(step);
    }
}

// Shared by both sort orders; key1 decides first, key2 and key3 settle ties.
void StoricoCambi::ordina(qint32 key1, qint32 key2, qint32 key3)
{
    ZDTabDati *table = m_tabCambi;
    if (!table || !m_cartella)
        return;
    auto *step = new ContenitoreUndo(m_cartella, AppText(AppText::UNDO_RIGHESORT));
    // The table goes into the undo step before RigheSort moves its rows, otherwise the step would
    // hold the new order.
    m_cartella->Undo_AggiungiNoNotify(step, table, false, false);
    m_cartella->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    StruCampiChiaviSort keys;
    keys.SetKey(0, key1, true);
    keys.SetKey(1, key2, true);
    keys.SetKey(2, key3, true);
    table->RigheSort(keys);
}

void StoricoCambi::OrdinaPerDivisa()
{
    // Brings the rates of one currency pair together, in date order within the pair.
    ordina(NCD_DIVISARIF, NCD_DIVISA, NCD_DATA);
}

void StoricoCambi::OrdinaPerData()
{
    // Brings the rates of one date together, which keeps a series made by CreaNuovaSerieCambi in
    // one place.
    ordina(NCD_DATA, NCD_DIVISARIF, NCD_DIVISA);
}

void StoricoCambi::CreaRigheDiviseStandard(RigaList &out)
{
    // ISO 4217: code, name, decimals of amounts.
    static const struct
    {
        const char *code;
        const char *name;
        // Kept as text because it goes into the cell as it stands, for example "3" for BHD and "0"
        // for JPY.
        const char *decimals;
    } kDivise[] = {
        {"AED", "UAE Dirham", "2"},         {"ARS", "Argentine Peso", "2"},   {"AUD", "Australian Dollar", "2"},
        {"BGN", "Bulgarian Lev", "2"},      {"BHD", "Bahraini Dinar", "3"},   {"BRL", "Brazilian Real", "2"},
        {"CAD", "Canadian Dollar", "2"},    {"CHF", "Swiss Franc", "2"},      {"CLP", "Chilean Peso", "0"},
        {"CNY", "Yuan Renminbi", "2"},      {"COP", "Colombian Peso", "2"},   {"CZK", "Czech Koruna", "2"},
        {"DKK", "Danish Krone", "2"},       {"EGP", "Egyptian Pound", "2"},   {"EUR", "Euro", "2"},
        {"GBP", "Pound Sterling", "2"},     {"HKD", "Hong Kong Dollar", "2"}, {"HUF", "Forint", "2"},
        {"IDR", "Rupiah", "2"},             {"ILS", "New Israeli Sheqel", "2"}, {"INR", "Indian Rupee", "2"},
        {"ISK", "Iceland Krona", "0"},      {"JPY", "Yen", "0"},              {"KRW", "Won", "0"},
        {"KWD", "Kuwaiti Dinar", "3"},      {"MAD", "Moroccan Dirham", "2"},  {"MXN", "Mexican Peso", "2"},
        {"MYR", "Malaysian Ringgit", "2"},  {"NOK", "Norwegian Krone", "2"},  {"NZD", "New Zealand Dollar", "2"},
        {"PHP", "Philippine Peso", "2"},    {"PLN", "Zloty", "2"},            {"RON", "Romanian Leu", "2"},
        {"RSD", "Serbian Dinar", "2"},      {"SAR", "Saudi Riyal", "2"},      {"SEK", "Swedish Krona", "2"},
        {"SGD", "Singapore Dollar", "2"},   {"THB", "Baht", "2"},             {"TND", "Tunisian Dinar", "3"},
        {"TRY", "Turkish Lira", "2"},       {"TWD", "New Taiwan Dollar", "2"}, {"UAH", "Hryvnia", "2"},
        {"USD", "US Dollar", "2"},          {"ZAR", "Rand", "2"},
    };
    // Whatever the caller's list held is dropped; the result follows the order of the table above,
    // which is alphabetical by code.
    out.clear();
    for (const auto &d : kDivise) {
        // With a currency and no date, such a row counts as an undated rate for
        // CreaNuovaSerieCambi.
        TipoRiga row;
        row.CampoDatiSet(NCD_DIVISA, QString::fromLatin1(d.code));
        row.CampoDatiSet(NCD_DESCRIZIONE, QString::fromLatin1(d.name));
        row.CampoDatiSet(NCD_DECIMALI, QString::fromLatin1(d.decimals));
        out.AddRiga(row, true);
    }
}


bool StoricoCambi::V3Converti_InvertiMoltCambi()
{
    // Asks the document for the table instead of using m_tabCambi, so it does not depend on
    // VerifyLettoTuttoDaFile having run. Without a document there is nothing to convert and the
    // result is still true.
    if (m_cartella)
        ContBase_CompatibilityOldVersions::InvertiMoltCambi(m_cartella->GetTabDati(105), false);
    return true;
}
