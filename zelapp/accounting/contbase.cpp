/*
 * Holds the shared life cycle of an accounting document: its construction, the transfer of its
 * settings to and from the system keys, the checks after a read, and the merging of rows from
 * another document. The properties in m_datiBaseConta drive most of it, since the accounting kind
 * and the option flags decide which tables a file must have. VerifyLettoTuttoDaFile fills the
 * borrowed table pointers that the later steps rely on, such as the column test in
 * VerifyLettoTutto_AggiornaValori. A merge passes each row through MergeDatiAddRiga, whose answer
 * is true to add the row and false to skip it.
 */
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include "base/common/toolmgr.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"

const QString ContBase::DEFAULT_LINK_FORMAT = QStringLiteral(":link:symbol:");
// ColonneDatevExist finds the columns by these exact names, so changing one, even only its case,
// makes the columns of existing documents go unrecognised.
const QString ContBase::DATEV_FIELD_ACCOUNT_XMLNAME = QStringLiteral("DatevAccount");
const QString ContBase::DATEV_FIELD_ISAUTOMATIC_XMLNAME = QStringLiteral("DatevAuto");

namespace {

// Columns read here (the schemas of the accounting tables).
enum {
    NCD_GRUPPO = 1010,          // accounts, categories: Group
    NCD_CONTO = 1011,           // accounts, categories: Account; VAT codes: VatCode
    NCD_IVACOD_DOVUTA = 1015,   // VAT codes: IsDue
    NCD_IVACOD_PERC = 1016,     // VAT codes: VatRate
    NCD_IVACOD_CONTO = 1017,    // VAT codes: VatAccount
    NCD_MOV_IVAIMPORTOBASEIS = 1131 // transactions: VatAmountType
};
// The lock columns of a transaction: LockNumber, LockAmount,
// LockProgressive, LockLine.
const qint32 kColonneBlocco[] = {1050, 1052, 1051, 1053};

// Section and key under which the four report records are filed. Reading and writing must use the
// same pair and the same record names, or settings already saved are no longer found.
const char *const kReportSezione = "CONTBASE";
const char *const kReportChiave = "REPORT1";

} // namespace

ContBase::ContBase(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
    , m_datiBaseConta(options)
{
    // Kind 0 makes both IsDoppia and IsCassaOSemplice false until a derived constructor sets 1 or
    // 2.
    m_datiBaseConta.TipoContabilita = 0;
    if (document)
        document->SetStartTable(TAB_MOVIMENTI);
    m_datiBaseConta.ArrotondaDivisaBase.SetRoundingType(options.tipoArrotondamento);
    m_datiBaseConta.ArrotondaDivisa2.SetRoundingType(options.tipoArrotondamento);
}

ContBase::~ContBase() = default;

void ContBase::GetOpzioniCreazione(OpzioniCreaCartella &options) const
{
    const DatiBaseConta &d = m_datiBaseConta;
    options.conIndirizziInTabConti = d.ConIndirizziInTabConti;
    options.conCentriCosto = d.ConCentriDiCosto;
    options.conColonneDatev = d.ConColonneDatev;
    options.conValuta2 = d.ConDivisa2;
    options.conBudget = d.ConTabBudget;
    // Only the basic currency's decimals are handed on; those of the second currency's rounding
    // are not part of the options.
    options.decimaliImportoValuta = d.ArrotondaDivisaBase.GetDecimals();
}

// The rounding type lives in three places, the base class and the two accounting roundings, and
// all three must change together or amounts of one document would round differently.
void ContBase::SetRoundingType(qint32 roundingType)
{
    ZelAction::SetRoundingType(roundingType);
    m_datiBaseConta.ArrotondaDivisaBase.SetRoundingType(roundingType);
    m_datiBaseConta.ArrotondaDivisa2.SetRoundingType(roundingType);
}

// ---------------------------------------------------------------------------
// System keys

void ContBase::SysKey_SetVaribiliConValoriSysKey()
{
    ZelAction::SysKey_SetVaribiliConValoriSysKey();
    // Without a document or a system-key table the properties and report records keep the values
    // they had.
    ZDTabDati *table = m_cartella ? m_cartella->GetSysKeyTable() : nullptr;
    if (!table)
        return;
    const RigaList &rows = *table->GetRigaList();
    m_datiBaseConta.SysKey_SetVaribiliConValoriSysKey(rows);
    const QString section = QString::fromLatin1(kReportSezione);
    const QString key = QString::fromLatin1(kReportChiave);
    // A missing row leaves the record empty.
    rows.SysKey_ContCampoGet(m_ccMargini, section, key, QStringLiteral("Margini"));
    rows.SysKey_ContCampoGet(m_ccTesti, section, key, QStringLiteral("Testi"));
    rows.SysKey_ContCampoGet(m_ccVariabili, section, key, QStringLiteral("Variabili"));
    rows.SysKey_ContCampoGet(m_ccStile, section, key, QStringLiteral("Stile"));
}

void ContBase::SysKey_SetSysKeyConValoriVariabili()
{
    ZelAction::SysKey_SetSysKeyConValoriVariabili();
    ZDTabDati *table = m_cartella ? m_cartella->GetSysKeyTable() : nullptr;
    if (!table)
        return;
    // A reference to the table's own rows, so the writes below land directly in the document.
    RigaList &rows = *table->GetRigaList();
    m_datiBaseConta.SysKey_SetSysKeyConValoriVariabili(rows);
    const QString section = QString::fromLatin1(kReportSezione);
    const QString key = QString::fromLatin1(kReportChiave);
    // An empty record is stored too, as a row of keys only.
    rows.SysKey_ContCampoSet(m_ccMargini, section, key, QStringLiteral("Margini"));
    rows.SysKey_ContCampoSet(m_ccTesti, section, key, QStringLiteral("Testi"));
    rows.SysKey_ContCampoSet(m_ccVariabili, section, key, QStringLiteral("Variabili"));
    rows.SysKey_ContCampoSet(m_ccStile, section, key, QStringLiteral("Stile"));
}

// ---------------------------------------------------------------------------
// After a read

bool ContBase::VerifyLettoTuttoDaFile()
{
    ZelCartella *doc = m_cartella;
    // Without a document every pointer becomes null, and the first test below then refuses the
    // file. All nine are taken again at each call, so none is left from an earlier read.
    auto take = [doc](int type) { return doc ? doc->GetTabDati(quint32(type)) : nullptr; };
    m_tabBudget = take(TAB_BUDGET);
    m_tabConti = take(TAB_CONTI);
    m_tabCategorie = take(TAB_CATEGORIE);
    m_tabMov = take(TAB_MOVIMENTI);
    m_tabIvaCod = take(TAB_IVACOD);
    m_tabSchedaConto = take(TAB_SCHEDACONTO);
    m_tabRiassuntoIva = take(TAB_RIASSUNTOIVA);
    m_tabTotali = take(TAB_TOTALI);
    m_tabCambi = take(TAB_CAMBI);
    // The group column is the second key of the accounts tables.
    if (m_tabConti)
        m_tabConti->NrCampoChiaveSet2(NCD_GRUPPO);
    if (m_tabCategorie)
        m_tabCategorie->NrCampoChiaveSet2(NCD_GRUPPO);

    const DatiBaseConta &d = m_datiBaseConta;
    // These three tables are needed by every kind of accounting; the tests that follow add what
    // the options and the kind require. For example, kind 1 without multi-currency needs the
    // totals table but passes with no exchange-rate table.
    if (!m_tabConti || !m_tabMov || !m_tabSchedaConto)
        return false;
    if (d.ConTabBudget && !m_tabBudget)
        return false;
    if (d.ConIva && (!m_tabIvaCod || !m_tabRiassuntoIva))
        return false;
    if (IsCassaOSemplice() && !m_tabCategorie)
        return false;
    // Only double-entry keeps exchange rates: an income-expense book with a
    // second currency has no such table.
    if (IsDoppia() && (!m_tabTotali || (d.MultiDivisa && !m_tabCambi)))
        return false;
    // Reached only when every required table is present. It runs before the stored properties are
    // taken from the system keys, unlike the conversions in VerifyLettoTutto_AggiornaValori.
    ContBase_CompatibilityOldVersions::ConversioneVersione7_CambiMultimoneta(this);
    return true;
}

void ContBase::VerifyLettoTutto_AggiornaValori()
{
    ZelAction::VerifyLettoTutto_AggiornaValori();
    // Documents saved by older versions, once per read file.
    ContBase_CompatibilityOldVersions::ConversioneVersione5(this);
    ContBase_CompatibilityOldVersions::ConversioneVersione6(this);
    ContBase_CompatibilityOldVersions::ConversioneVersione7(this);
    // The per-transaction VAT amount type is usable only when the column is
    // there.
    if (!m_tabMov || !m_tabMov->GetVisteList().GetDefinizioneColonne().NcdColExist(NCD_MOV_IVAIMPORTOBASEIS))
        m_datiBaseConta.utenteModificaIvaImportoBaseIs = false;
}

// ---------------------------------------------------------------------------
// Merge

bool ContBase::MergeDatiAddRiga(ZDTabDati &table, TipoRiga &row)
{
    switch (table.GetTipoDataUnit()) {
    case TAB_MOVIMENTI:
        // The lock of the other document means nothing here.
        if (row.protezione == ContBase::PROTEZIONE_BLOCCO) {
            // Only protection 2 is lifted; a row with another protection state keeps it, together
            // with its lock columns.
            row.protezione = 0;
            for (qint32 ncd : kColonneBlocco)
                row.CampoDatiVuota(ncd);
        }
        return true;
    case TAB_CONTI:
    case TAB_CATEGORIE:
        return mergeRigaConti(table, row);
    case TAB_IVACOD:
        return mergeRigaIvaCod(table, row);
    default:
        // Rows of all other tables are added as they come, with no search for duplicates.
        return true;
    }
}

// A row is skipped when either its account or its group is already in the table. With account 1000
// present, an incoming 1000 is skipped even if its group is new. Rows with both fields empty, such
// as titles or blank lines, pass both tests and are added each time.
bool ContBase::mergeRigaConti(ZDTabDati &table, const TipoRiga &row)
{
    // GetNrRiga needs somewhere to put the row position; only its true or false answer counts
    // here.
    qint64 found = -1;
    const QString account = row.CampoDatiGet(NCD_CONTO);
    if (!account.isEmpty() && table.GetNrRiga(NCD_CONTO, account, found))
        return false;
    const QString group = row.CampoDatiGet(NCD_GRUPPO);
    if (!group.isEmpty() && table.GetNrRiga(NCD_GRUPPO, group, found))
        return false;
    return true;
}

bool ContBase::mergeRigaIvaCod(ZDTabDati &table, const TipoRiga &row)
{
    const QString code = row.CampoDatiGet(NCD_CONTO);
    qint64 found = -1;
    // Rows without a code are kept, since they cannot clash with an existing one.
    if (code.isEmpty() || !table.GetNrRiga(NCD_CONTO, code, found))
        return true;
    const TipoRiga &existing = table.GetRigaList()->at(found);
    bool same = true;
    // Only the rate, the VAT account and the due flag are compared. A row that differs just in its
    // description counts as equal and is skipped, so the description already in this document
    // wins.
    for (qint32 ncd : {NCD_IVACOD_PERC, NCD_IVACOD_CONTO, NCD_IVACOD_DOVUTA})
        same = same && existing.CampoDatiGet(ncd) == row.CampoDatiGet(ncd);
    if (same)
        return false;
    // Both rows stay; the warning points at the place the new one takes.
    if (MsgMgr *messages = ToolMgr::msgMgr)
        messages->AggiungiAvviso(ContaMsg(ContaMsg::MERGE_CODIVAUGUALEVALORIDIVERSI), code, &table, table.count(), 0);
    return true;
}
