#include "ui/zelapp/zelcassa/dlgreportsemplicegruppi.h"

#include "base/document/zelcartella.h"
#include "ui/base/tabtesti.h"
#include "ui/zelapp/contbase/tabcontbasestampacolonneconti.h"
#include "ui/zelapp/contbase/tablayout.h"
#include "ui/zelapp/contbase/tabmargini.h"
#include "ui/zelapp/contbase/tabselezionaperiodo.h"
#include "ui/zelapp/contbase/tabselezionasuddivisioneperiodo.h"
#include "ui/zelapp/contbase/tabstile.h"
#include "ui/zelapp/contbase/tabstilenumeri.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampaincludi.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampapagina.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampasezionijc.h"
#include "ui/zelapp/zelcassa/tabcontcassastampacolonnecategorie.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/zelcassa/contcassa.h"

DlgReportSempliceGruppi::DlgReportSempliceGruppi(ContCassa *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                                 IReportItem *rootConti, IReportItem *rootCategorie,
                                                 QWidget *parent)
    : DlgTreeTabBase(parent)
{
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    const QString fileName = doc ? doc->GetNomeFile() : QString();
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);

    tabPagina = new TabDoppiabaseStampaPagina(parametri, this);
    tabLayout = new TabLayout(parametri.parametriStile, this);
    tabMargini = new TabMargini(parametri.ccMargini, this);
    tabSezioniConti = new TabDoppiabaseStampaSezioniJC(conta, parametri, rootConti, this);
    tabIncludiConti =
        new TabDoppiabaseStampaIncludi(parametri, rootConti ? rootConti->Parametri() : nullptr, this);
    tabColonneConti = new TabContBaseStampaColonneConti(conta, parametri, this);
    tabColonneCategorie = new TabContCassaStampaColonneCategorie(conta, parametri, this);
    tabSezioniCategorie = new TabDoppiabaseStampaSezioniJC(conta, parametri, rootCategorie, this);
    tabIncludiCategorie =
        new TabDoppiabaseStampaIncludi(parametri, rootCategorie ? rootCategorie->Parametri() : nullptr, this);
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
    openGroup(tr("Accounts"));
    addTab(tabSezioniConti, tr("Sections"));
    addTab(tabIncludiConti, tr("Rows"));
    addTab(tabColonneConti, tr("Columns"));
    closeGroup();
    openGroup(tr("Categories"));
    addTab(tabSezioniCategorie, tr("Sections"));
    addTab(tabIncludiCategorie, tr("Rows"));
    addTab(tabColonneCategorie, tr("Columns"));
    closeGroup();
    addTab(tabSuddivisione, tr("Subdivision"));
    addTab(tabPeriodo, tr("Period"));
    openGroup(tr("Style"));
    addTab(tabStile, tr("General"));
    addTab(tabStileNumeri, tr("Number Formats"));
    closeGroup();
    addTab(tabTesti, tr("Texts"));

    connect(tabSezioniConti, &TabDoppiabaseStampaSezioniJC::sezioniChanged, tabIncludiConti,
            &TabDoppiabaseStampaIncludi::AggiornaDatiDialog);
    connect(tabSezioniCategorie, &TabDoppiabaseStampaSezioniJC::sezioniChanged, tabIncludiCategorie,
            &TabDoppiabaseStampaIncludi::AggiornaDatiDialog);
    // What changes the computed columns: the sections' texts and bases, the
    // subdivision, the period and the texts.
    connect(tabSezioniConti, &TabDoppiabaseStampaSezioniJC::listaColonneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabSezioniCategorie, &TabDoppiabaseStampaSezioniJC::listaColonneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabColonneConti, &TabContBaseStampaColonneConti::listaColonneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabColonneCategorie, &TabContBaseStampaColonneConti::listaColonneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabSuddivisione, &TabSelezionaSuddivisionePeriodo::suddivisioneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, this, &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabTesti, &TabTesti::testoChanged, this, &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabSuddivisione,
            &TabSelezionaSuddivisionePeriodo::AbilitaPeriodoAnnoCompleto);
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabPagina,
            &TabDoppiabaseStampaPagina::AggiornaDatiPeriodo);
    SetTitoloPreferito(QString());
    m_serieValide = true;
}

QString DlgReportSempliceGruppi::GetDlgTitle() const
{
    return tr("Enhanced statement with groups");
}
