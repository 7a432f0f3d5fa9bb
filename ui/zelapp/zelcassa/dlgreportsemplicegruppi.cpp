/*
 * Builds the dialog of the statement with groups in three phases: the pages are created over one
 * parameter record, then added as tabs, then connected. Accounts and categories each have their
 * own pages for sections, rows and columns, while the page setup and the period are shared.
 * Changes in the sections refresh the rows page of the same side, and whatever touches the
 * computed columns ends in AggiornaColonneGiornale.
 */
#include "ui/zelapp/zelcassa/dlgreportsemplicegruppi.h"

#include "ui/printing/tabtesti.h"
#include "ui/reportpages/tabcontbasestampacolonneconti.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "ui/reportpages/tabdoppiabasestampaincludi.h"
#include "ui/reportpages/tabdoppiabasestampapagina.h"
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"
#include "ui/zelapp/zelcassa/tabcontcassastampacolonnecategorie.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/zelcassa/contcassa.h"

DlgReportSempliceGruppi::DlgReportSempliceGruppi(ContCassa *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                                 IReportItem *rootConti, IReportItem *rootCategorie,
                                                 QWidget *parent)
    : DlgReportGruppiBase(parent)
{
    tabPagina = new TabDoppiabaseStampaPagina(parametri, this);
    CreaTabLayout(parametri);
    tabSezioniConti = new TabDoppiabaseStampaSezioniJC(conta, parametri, rootConti, this);
    // A missing root item passes null parameters on to the rows page instead of being
    // dereferenced; the categories are treated the same way.
    tabIncludiConti =
        new TabDoppiabaseStampaIncludi(parametri, rootConti ? rootConti->Parametri() : nullptr, this);
    tabColonneConti = new TabContBaseStampaColonneConti(conta, parametri, this);
    tabColonneCategorie = new TabContCassaStampaColonneCategorie(conta, parametri, this);
    tabSezioniCategorie = new TabDoppiabaseStampaSezioniJC(conta, parametri, rootCategorie, this);
    tabIncludiCategorie =
        new TabDoppiabaseStampaIncludi(parametri, rootCategorie ? rootCategorie->Parametri() : nullptr, this);
    // The period, subdivision and text pages connected below are not created in this constructor
    // itself, so the base class calls that make them have to come before the connections.
    CreaTabPeriodoStile(conta, parametri);

    AddTabsPagina(tabPagina);
    // Tabs added up to closeGroup belong to this group, which is why both groups can use the same
    // three titles.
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
    AddTabsPeriodoStile();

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
    // The signal is named through the class that declares it; the categories page inherits it.
    connect(tabColonneCategorie, &TabContBaseStampaColonneConti::listaColonneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabSuddivisione, &TabSelezionaSuddivisionePeriodo::suddivisioneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, this, &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(tabTesti, &TabTesti::testoChanged, this, &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    // This is the second slot on periodoChanged. Qt calls directly connected slots in the order of
    // connection, so the columns are updated before the page setup.
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabPagina,
            &TabDoppiabaseStampaPagina::AggiornaDatiPeriodo);
    SetTitoloPreferito(QString());
    // Set only when all pages and connections exist.
    m_serieValide = true;
}

QString DlgReportSempliceGruppi::GetDlgTitle() const
{
    return tr("Enhanced statement with groups");
}
