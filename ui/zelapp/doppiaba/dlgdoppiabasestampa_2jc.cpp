#include "ui/zelapp/doppiaba/dlgdoppiabasestampa_2jc.h"

#include "base/document/zelcartella.h"
#include "ui/base/tabtesti.h"
#include "ui/zelapp/contbase/tablayout.h"
#include "ui/zelapp/contbase/tabmargini.h"
#include "ui/zelapp/contbase/tabselezionaperiodo.h"
#include "ui/zelapp/contbase/tabselezionasuddivisioneperiodo.h"
#include "ui/zelapp/contbase/tabstile.h"
#include "ui/zelapp/contbase/tabstilenumeri.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampacolonnedefault.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampaincludi.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampapagina.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampasezionijc.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/texts/reportbilanciotext.h"
#include "zelapp/reportlayout/ireportitem.h"

DlgDoppiabaseStampa_2JC::DlgDoppiabaseStampa_2JC(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                                 IReportItem *root, QWidget *parent)
    : DlgTreeTabBase(parent)
{
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    const QString fileName = doc ? doc->GetNomeFile() : QString();
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);

    tabPagina = new TabDoppiabaseStampaPagina(parametri, this);
    tabLayout = new TabLayout(parametri.parametriStile, this);
    tabMargini = new TabMargini(parametri.ccMargini, this);
    tabSezioni = new TabDoppiabaseStampaSezioniJC(conta, parametri, root, this);
    tabIncludi = new TabDoppiabaseStampaIncludi(parametri, root ? root->Parametri() : nullptr, this);
    tabColonne = new TabDoppiabaseStampaColonneDefault(conta, parametri, this);
    tabSuddivisione = new TabSelezionaSuddivisionePeriodo(conta, parametri.paramContiPeriodo, this);
    tabPeriodo = new TabSelezionaPeriodo(parametri.paramContiPeriodo.periodo, periodoConta, this);
    tabStile = new TabStile(parametri.parametriStile, fileName, this);
    tabStileNumeri = new TabStileNumeri(parametri.parametriStile, this);
    tabTesti = new TabTesti(parametri.ccTestiOri, parametri.ccTesti, this);
    tabTesti->SetKeyAddDeleteEnabled(false);

    openGroup(tr("Page"));
    addTab(tabPagina, tr("Header And Footer"));
    addTab(tabLayout, tr("Layout"));
    addTab(tabMargini, tr("Margins"));
    closeGroup();
    openGroup(tr("Chart of accounts"));
    addTab(tabSezioni, tr("Sections"));
    addTab(tabIncludi, tr("Rows"));
    closeGroup();
    addTab(tabColonne, tr("Columns"));
    addTab(tabSuddivisione, tr("Subdivision"));
    addTab(tabPeriodo, tr("Period"));
    openGroup(tr("Style"));
    addTab(tabStile, tr("General"));
    addTab(tabStileNumeri, tr("Number Formats"));
    closeGroup();
    addTab(tabTesti, tr("Texts"));

    connect(tabSezioni, &TabDoppiabaseStampaSezioniJC::sezioniChanged, tabIncludi,
            &TabDoppiabaseStampaIncludi::AggiornaDatiDialog);
    // A section's alternative text or percentage base changes what the
    // columns page shows of the statement.
    connect(tabSezioni, &TabDoppiabaseStampaSezioniJC::listaColonneChanged, tabColonne,
            &TabDoppiabaseStampaColonneDefault::AggiornaDatiDialog);
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabSuddivisione,
            &TabSelezionaSuddivisionePeriodo::AbilitaPeriodoAnnoCompleto);
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabPagina,
            &TabDoppiabaseStampaPagina::AggiornaDatiPeriodo);
    SetTitoloPreferito(QString());
}

QString DlgDoppiabaseStampa_2JC::GetDlgTitle() const
{
    return ReportBilancioText(ReportBilancioText::REP_DIALOG_CAPTION2).translate();
}
