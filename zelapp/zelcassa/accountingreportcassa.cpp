/*
 * Makes the period report of income-expense and cash books by reducing the computed tables in
 * place. Esegui accepts one kind of layout and runs Report_Normale under a progress display; that
 * calls Calcola first, then clears, marks and filters the rows of each table that came out.
 * ContCassa is joined to it at the end, where its factory hands out this report type and a cast
 * finds the ContCassa behind a general application object.
 */
#include "zelapp/zelcassa/accountingreportcassa.h"

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/zelcassa/contcassa.h"

AccountingReportCassa::AccountingReportCassa(ContBase *cont, const ProspettoParam &param)
    : AccountingReport(cont, param)
{
}

bool AccountingReportCassa::Esegui()
{
    if (m_param.tipoProspetto != ProspettoParam::PROSPETTO_NORMALE)
        return false;
    const LangModule *lang = m_cont && m_cont->GetZelCartella() ? m_cont->GetZelCartella()->LangCurrent() : nullptr;
    WaitToolAccess progress(TipoNomeCampoCrea(ContaText(ContaText::PROSP_CONTI_NOMETAB), lang).nome, 1);
    const bool ok = Report_Normale();
    if (WaitTool *tool = progress.GetWaitTool())
        tool->Step();
    return progress.Riuscito(ok);
}

bool AccountingReportCassa::Report_Normale()
{
    if (!Calcola())
        return false;
    ZDTabDati *tabelle[] = {GetTabContiPeriodo(), GetTabCatPeriodo()};
    // One missing table is accepted and skipped in the loop below; only the lack of both fails.
    if (!tabelle[0] && !tabelle[1])
        return false;
    for (ZDTabDati *tabella : tabelle) {
        if (!tabella)
            continue;
        tabella->NotifyViewBeginResetTable();
        // Marks are emptied before ImpostaTieni sets them, so that this pass alone decides which
        // rows Filtra finds marked.
        tabella->GetRigaList()->CampoDatiVuotaTutti(NCD_TIENI);
        ImpostaTieni(tabella, true, false, !m_param.opzioneEscludiGruppiSenzaConti, false, true);
        Filtra(tabella);
        tabella->NotifyViewEndResetTable(false);
    }
    return true;
}

void AccountingReportCassa::ImpostaTieni(ZDTabDati *table, bool titoli, bool conti, bool gruppi, bool righeVuote,
                                         bool sezioni)
{
    ImpostaTieniRighe(table, titoli, conti, gruppi, righeVuote, sezioni);
}

void AccountingReportCassa::Filtra(ZDTabDati *table)
{
    if (table && m_cont && m_cont->IsCassaOSemplice())
        FiltraRighe(table);
}

ContCassa *ContCassa::GetContCassa(ZelAction *action)
{
    return dynamic_cast<ContCassa *>(action);
}

AccountingReport *ContCassa::CreaAccountingReport(const ProspettoParam &param)
{
    return new AccountingReportCassa(this, param);
}
