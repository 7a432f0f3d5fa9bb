/*
 * Builds the shared pages of the grouped statements in two stages: the Crea methods construct
 * pages over the caller's record, and the AddTabs methods place them in the tree. The page
 * pointers are null until their Crea method has run, so each AddTabs call must follow its
 * counterpart. A derived dialog can put pages of its own between the two AddTabs calls.
 */
#include "ui/reportpages/dlgreportgruppibase.h"

#include "base/document/zelcartella.h"
#include "ui/printing/tabtesti.h"
#include "ui/reportpages/tablayout.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "ui/reportpages/tabstile.h"
#include "ui/reportpages/tabstilenumeri.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

DlgReportGruppiBase::DlgReportGruppiBase(QWidget *parent)
    : DlgTreeTabBase(parent)
{
}

void DlgReportGruppiBase::CreaTabLayout(ReportBilancioPerGruppi_Parametri &parametri)
{
    tabLayout = new TabLayout(parametri.parametriStile, this);
    tabMargini = new TabMargini(parametri.ccMargini, this);
}

void DlgReportGruppiBase::CreaTabPeriodoStile(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri)
{
    // With no accounting object, or one without a document, the style page receives an empty file
    // name.
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    const QString fileName = doc ? doc->GetNomeFile() : QString();
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);

    tabSuddivisione = new TabSelezionaSuddivisionePeriodo(conta, parametri.paramContiPeriodo, this);
    tabPeriodo = new TabSelezionaPeriodo(parametri.paramContiPeriodo.periodo, periodoConta, this);
    tabStile = new TabStile(parametri.parametriStile, fileName, this);
    tabStileNumeri = new TabStileNumeri(parametri.parametriStile, this);
    tabTesti = new TabTesti(parametri.ccTestiOri, parametri.ccTesti, this);
    tabTesti->SetKeyAddDeleteEnabled(false);
}

void DlgReportGruppiBase::AddTabsPagina(TabWidgetBase *pagina)
{
    openGroup(tr("Page"));
    addTab(pagina, tr("Header And Footer"));
    addTab(tabLayout, tr("Layout"));
    addTab(tabMargini, tr("Margins"));
    // Closing the group ends "Page", so that pages added later do not land under it.
    closeGroup();
}

void DlgReportGruppiBase::AddTabsPeriodoStile()
{
    addTab(tabSuddivisione, tr("Subdivision"));
    addTab(tabPeriodo, tr("Period"));
    openGroup(tr("Style"));
    addTab(tabStile, tr("General"));
    addTab(tabStileNumeri, tr("Number Formats"));
    closeGroup();
    addTab(tabTesti, tr("Texts"));

    // Both pages must exist by now. The connection ends by itself when either page is destroyed.
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabSuddivisione,
            &TabSelezionaSuddivisionePeriodo::AbilitaPeriodoAnnoCompleto);
}
