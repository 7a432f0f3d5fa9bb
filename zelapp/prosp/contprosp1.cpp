/*
 * Defines the document type whose data is a table of groups, TAB_PROSP, where a row can name
 * another group of the same table. A new document gets the table from CreateAllDataUnits, one read
 * from file has it looked up by VerifyLettoTuttoDaFile; both store it in m_tabProsp, and the smart
 * fills offer nothing until one of them has run. The other methods answer the program's requests
 * per table and column: cleaning typed values, completion lists, renaming a group and the help
 * topic. Requests for other tables are declined or leave the value alone.
 */
#include "zelapp/prosp/contprosp1.h"

#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/rinomina_parametri.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "zelapp/accounting/colonneconta.h"
#include "zelapp/reportlayout/sezionismartfill.h"
#include "zelapp/texts/contatext.h"

namespace {

// The caption is resolved in the given language, and the column is marked as a system column.
// Without centred the alignment keeps its default.
TipoColonna cp1Colonna(ContaText::TextId text, const LangModule *lang, qint32 ncd, const TipoDefCampo &def,
                       double width, bool centred)
{
    TipoColonna column(TipoNomeCampoCrea(ContaText(text), lang), ncd, def, width);
    column.colonnaSistema = true;
    if (centred)
        column.allineamento = 2;
    return column;
}

} // namespace

ContProsp1::ContProsp1(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
{
    // The document may be null, here and in the later methods, which test m_cartella before using
    // it.
    if (document)
        document->SetStartTable(TAB_PROSP);
}

ContProsp1::~ContProsp1() = default;

ColonnaList ContProsp1::CreateCampiProsp() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    ColonnaList list(TipoNomeCampoCrea(ContaText(ContaText::PROSP_NOMETAB), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    // The base columns go in first, so the columns of this table follow them in the view.
    AppExtention::CreateCampiBase(list, lang);
    const TipoDefCampo flag(TVC_Bool);
    list.colonne.append(cp1Colonna(ContaText::CD_CONTI_ID_GRUPPO, lang, NCD_GRUPPO, ColonneConta::testo(true), 150, false));
    list.colonne.append(cp1Colonna(ContaText::CD_CONTI_DES, lang, NCD_DES, ColonneConta::testo(), 600, false));
    list.colonne.append(cp1Colonna(ContaText::CD_CONTI_RAGR_GR0, lang, NCD_GR, ColonneConta::testo(true), 100, true));
    list.colonne.append(cp1Colonna(ContaText::CD_CONTI_RAGR_SOLOTOT, lang, 1018, flag, 200, true));
    list.colonne.append(cp1Colonna(ContaText::CD_CONTI_RAGR_TIENIRIGA, lang, 1019, flag, 200, true));
    list.colonne.append(cp1Colonna(ContaText::CD_CONTI_RAGR_TIENICONMOV, lang, 1020, flag, 200, true));
    return list;
}

ZDTabDati *ContProsp1::CreateUnitProsp() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, TAB_PROSP);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::PROSP_NOMETAB), lang));
    TipoVisteList views;
    views.ColonnaListSet(CreateCampiProsp());
    // Must match the nrVista set in CreateCampiProsp, the only view in the list.
    views.SetDefaultNrVista(1);
    table->SetVisteList(views);
    table->NrCampoChiaveSet(NCD_GRUPPO);
    table->SetSaveData(true);
    table->SetSaveStructure(true);
    table->SetVisible(true);
    RigaList rows;
    // A new table starts with one default row rather than with none.
    rows.AddRiga(TipoRiga(), true);
    table->SetRighe(rows);
    return table;
}

bool ContProsp1::CreateAllDataUnits()
{
    if (!m_cartella)
        return false;
    m_tabProsp = CreateUnitProsp();
    m_tabProsp->SetOrdine(1);
    m_cartella->AddZelDataUnit(m_tabProsp);
    return true;
}

// Fails when the file held no TAB_PROSP table; m_tabProsp is then null and GetSmartFills returns
// early.
bool ContProsp1::VerifyLettoTuttoDaFile()
{
    m_tabProsp = m_cartella ? m_cartella->GetTabDati(TAB_PROSP) : nullptr;
    return m_tabProsp != nullptr;
}

void ContProsp1::ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value)
{
    Q_UNUSED(column)
    if (table == TAB_PROSP)
        value = value.trimmed();
}

// Must name the same columns as the branches of GetSmartFills: a column added to only one of them
// gets no list.
bool ContProsp1::HasSmartFill(qint32 table, qint64 row, qint32 column)
{
    Q_UNUSED(row)
    return table == TAB_PROSP && (column == NCD_GR || column == NCD_SEZIONE);
}

void ContProsp1::GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor,
                               bool filter, ZelPairModel &model)
{
    if (table != TAB_PROSP || !m_tabProsp)
        return;
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // The row count lets the settings turn completion off for this table; without settings the
    // list is always built.
    if (settings && !settings->DoSmartFill(m_tabProsp->count()))
        return;
    // Without the filter the search is empty, whatever was typed. With it, "ab" searches as "AB",
    // matching the upper case of the Group column.
    const QString search = filter ? typed.toUpper() : QString();
    if (column == NCD_GR) {
        // Candidates for NCD_GR are the table's own rows, searched by group code and description.
        ParamAddToListBox query(m_tabProsp->GetRigaList(), search, NCD_GRUPPO, NCD_DES);
        query.aggiungiTutte = true;
        AppExtention::TrovaRighe(query, model);
    } else if (column == NCD_SEZIONE) {
        GetSmartFills_Sezione(search, cursor, row, model);
    }
}

void ContProsp1::GetSmartFills_Sezione(const QString &search, uint cursor, qint64 row, ZelPairModel &model)
{
    Q_UNUSED(cursor)
    Q_UNUSED(row)
    SezioniSmartFill::GetSmartFills_Sezione(search, model);
}

bool ContProsp1::Rinomina_IsAvailable(qint32 table, qint64 row, qint32 column)
{
    if (table != TAB_PROSP || column != NCD_GRUPPO || !m_cartella)
        return false;
    Rinomina_Parametri rename(m_cartella, table, row, column);
    return rename.Rinomina_IsAvailable();
}

// Cleans the new value before Rinomina_Gruppo validates it: " 1a " is trimmed to "1a", then
// becomes "1A".
bool ContProsp1::Rinomina(qint32 table, qint64 row, qint32 column, const QString &newValue)
{
    if (table != TAB_PROSP || column != NCD_GRUPPO || !m_cartella)
        return false;
    Rinomina_Parametri rename(m_cartella, table, row, column);
    QString value = newValue;
    ChangeNotifyTestValore_Pulisci(table, column, value);
    // The Group column holds upper case, as a typed value would.
    rename.valoreNuovo = value.toUpper();
    return Rinomina_Gruppo(rename);
}

bool ContProsp1::Rinomina_Gruppo(Rinomina_Parametri &rename)
{
    if (!rename.IsValoriValidi() || !m_cartella)
        return false;
    m_cartella->SysKey_SetSysKeyConValoriVariabili();
    ZDTabDati *table = m_cartella->GetTabDati(quint32(rename.GetNrTab()));
    if (!table)
        return false;
    // NCD_GR is passed because its cells refer to group codes, the values being renamed.
    const bool renamed = rename.Rinomina_Gruppo(table, NCD_GR);
    // An error outranks the result: even if renamed is true, the caller gets false. The table is
    // recorded before processing continues, so the error can be tied to it.
    if (rename.HasErrore()) {
        rename.erroreTab = table;
        rename.ContinuaElaborazione();
        return false;
    }
    return renamed;
}

// Gives null for a null document and for one whose action is of another type, so callers must test
// the result.
ContProsp1 *ContProsp1::GetProspetto(ZelCartella *document)
{
    return document ? dynamic_cast<ContProsp1 *>(document->GetZelAction()) : nullptr;
}

// A table with the XML name "Abc" gives "externalreport::Abc"; no table gives an empty topic.
QString ContProsp1::GetHelpTopic(const ZDTabDati *table)
{
    return table ? QStringLiteral("externalreport::") + table->GetNameXML() : QString();
}
