// Tables and columns that newer documents get at creation, added on request
// to a document made by an older release: the address columns of the
// accounts, the DATEV columns, the Budget table and the VAT amount type of
// each transaction. Each addition is made once; the base data remember it.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/languagedll.h"

#include <memory>

namespace {

constexpr qint32 NF_NCD_PRIMO_INDIRIZZO = 1100;
constexpr qint32 NF_VISTA_INDIRIZZI = 21;
constexpr qint32 NF_NCD_IVA_CODICE = 1111;
constexpr qint32 NF_NCD_IVA_IMPORTOBASEIS = 1131;
constexpr qint32 NF_NCD_IVACOD_PERC_ALLORDO = 1019;
constexpr qint32 NF_NCD_IVACOD_PERCNONDED = 1026;
constexpr qint32 NF_VISTA_MOV_IVA = 14;
constexpr qint32 NF_VISTA_IVACOD_COMPLETA = 10;

// One operation of an "Add new functionality" step on a table: its views
// and, when asked, every system key (the flags the addition sets live
// there).
void salvaVisteTabella(ContenitoreUndo *step, ZelCartella *doc, ZDTabDati *table, bool withSysKeys)
{
    if (!step || !table)
        return;
    OperazioneUndo *op = step->AddUndo(UNDO_OTHER, table);
    op->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
    if (withSysKeys && doc->HasSysKeyTable())
        op->sysKeySalvate.reset(new RigaList(*doc->GetSysKeyTable()->GetRigaList()));
}

// The undo step of an addition, or null when the document keeps no undo.
std::unique_ptr<ContenitoreUndo> nuovoPasso(ZelCartella *doc)
{
    doc->SysKey_SetSysKeyConValoriVariabili();
    if (!doc->GetStoriaUndo()->isActiveUndo())
        return nullptr;
    return std::make_unique<ContenitoreUndo>(doc, AppMsg(AppMsg::TXT_AGGIUNGINUOVAFUNZIONALITA));
}

void registraPasso(ZelCartella *doc, std::unique_ptr<ContenitoreUndo> step)
{
    if (step)
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
}

// The column ncd of a list, hidden; false when the list lacks it.
bool colonnaNascosta(const ColonnaList &list, qint32 ncd, TipoColonna &out)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i).nrCampoDati == ncd) {
            out = list.at(i);
            out.visibile = false;
            return true;
        }
    }
    return false;
}

bool haColonna(const ZDTabDati *table, qint32 ncd)
{
    return table && table->GetVisteList().GetDefinizioneColonne().NcdColExist(ncd);
}

} // namespace

bool ContBase::AggiungiNuoveFunzionalita_EnableCmd()
{
    if (IsCassa())
        return false;
    ZDTabDati *accounts = m_cartella ? m_cartella->GetTabDati(TAB_CONTI) : nullptr;
    return accounts && !haColonna(accounts, NF_NCD_PRIMO_INDIRIZZO);
}

void ContBase::AggiungiNuoveFunzionalita_ListaIndirizziInTabConti()
{
    ZDTabDati *accounts = m_cartella ? m_cartella->GetTabDati(TAB_CONTI) : nullptr;
    if (!accounts || m_datiBaseConta.ConIndirizziInTabConti)
        return;
    std::unique_ptr<ContenitoreUndo> step = nuovoPasso(m_cartella);
    salvaVisteTabella(step.get(), m_cartella, accounts, true);
    m_datiBaseConta.ConIndirizziInTabConti = true;

    ColonnaList address = CreateCampiConti_Address();
    for (int i = 0; i < address.count(); ++i)
        address.colonne[i].visibile = false;
    TipoVisteList &views = accounts->VisteList();
    // Appended, hidden, to the definitions and to every view that lacks them.
    views.NotifyDatiCampoChange(address);

    const ColonnaList definitions = views.GetDefinizioneColonne();
    ColonnaList view = views.ColonnaListGet(1);
    view.nrVista = NF_VISTA_INDIRIZZI;
    view.vistaSistema = true;
    view.visibile = true;
    view.SetNomeVista(TipoNomeCampoCrea(ContaText(ContaText::CONTI_VISTA_INDIRIZZI), m_cartella->LangCurrent()),
                      true);
    view.defStampa.orizzontale = true;
    CreateCampiConti_Address_VisualizzaCampi(view);
    views.ColonnaListSet(view);
    // Storing a view makes it the definitions; they stay the table's own.
    views.definizioneColonne = definitions;

    accounts->SetModified(true);
    accounts->NotifyViewResetTable();
    m_cartella->SysKey_SetSysKeyConValoriVariabili();
    registraPasso(m_cartella, std::move(step));
    m_cartella->ChangeNotifyAfterCommand(true);
}

void ContBase::AggiungiNuoveFunzionalita_ColonneDatev()
{
    if (!m_cartella || m_datiBaseConta.ConColonneDatev)
        return;
    std::unique_ptr<ContenitoreUndo> step = nuovoPasso(m_cartella);
    salvaVisteTabella(step.get(), m_cartella, m_cartella->GetTabDati(TAB_CONTI), true);
    salvaVisteTabella(step.get(), m_cartella, m_cartella->GetTabDati(TAB_IVACOD), true);
    ColonneDatevCreate();
    m_cartella->SysKey_SetSysKeyConValoriVariabili();
    registraPasso(m_cartella, std::move(step));
}

void ContBase::AggiungiNuoveFunzionalita_TabellaBudget()
{
    if (!m_cartella || m_cartella->GetTabDati(TAB_BUDGET))
        return;
    ZDTabDati *budget = CreateUnitBudget();
    if (!budget)
        return;
    m_cartella->AddZelDataUnit(budget);
    m_tabBudget = budget;
    m_datiBaseConta.ConTabBudget = true;
}

void ContBase::AggiungiNuoveFunzionalita_ModificaIvaImportoBaseIs()
{
    DatiBaseConta &d = m_datiBaseConta;
    if (!m_cartella || !d.ConIva || !m_tabIvaCod || !m_tabRiassuntoIva || !m_tabMov || d.utenteModificaIvaImportoBaseIs)
        return;
    std::unique_ptr<ContenitoreUndo> step = nuovoPasso(m_cartella);
    salvaVisteTabella(step.get(), m_cartella, m_tabMov, true);
    salvaVisteTabella(step.get(), m_cartella, m_tabRiassuntoIva, false);
    salvaVisteTabella(step.get(), m_cartella, m_tabSchedaConto, false);
    salvaVisteTabella(step.get(), m_cartella, m_tabIvaCod, false);

    // The column groups give both columns once the flag is set.
    d.utenteModificaIvaImportoBaseIs = true;
    TipoColonna amountType;
    if (!haColonna(m_tabMov, NF_NCD_IVA_IMPORTOBASEIS)
        && colonnaNascosta(CreateCampiIvaMov(), NF_NCD_IVA_IMPORTOBASEIS, amountType)) {
        for (ZDTabDati *table : {m_tabMov, m_tabRiassuntoIva, m_tabSchedaConto}) {
            if (!table)
                continue;
            table->VisteList().ColonnaInsertAfterNcd(amountType, NF_NCD_IVA_CODICE);
            if (table != m_tabRiassuntoIva)
                table->VisteList().VistaNcdSetVisibile(NF_VISTA_MOV_IVA, NF_NCD_IVA_IMPORTOBASEIS, true);
            table->SetModified(true);
            table->NotifyViewResetTable();
        }
    }
    TipoColonna nonDeductible;
    if (!haColonna(m_tabIvaCod, NF_NCD_IVACOD_PERCNONDED)
        && colonnaNascosta(CreateCampiIvaCod(), NF_NCD_IVACOD_PERCNONDED, nonDeductible)) {
        m_tabIvaCod->VisteList().ColonnaInsertAfterNcd(nonDeductible, NF_NCD_IVACOD_PERC_ALLORDO);
        m_tabIvaCod->VisteList().VistaNcdSetVisibile(NF_VISTA_IVACOD_COMPLETA, NF_NCD_IVACOD_PERCNONDED, true);
        m_tabIvaCod->SetModified(true);
        m_tabIvaCod->NotifyViewResetTable();
    }
    m_cartella->SysKey_SetSysKeyConValoriVariabili();
    registraPasso(m_cartella, std::move(step));
}
