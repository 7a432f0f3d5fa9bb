/*
 * Builds the options pages over one shared parameter record in three phases: the pages are
 * created, then hung in the tree in display order, then connected so that a change on one
 * refreshes those that depend on it. The layout, period and style pages come through helpers of
 * the base class, which is why its calls are interleaved with the pages created here.
 */
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa_2jc.h"

#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampacolonnedefault.h"
#include "ui/reportpages/tabdoppiabasestampaincludi.h"
#include "ui/reportpages/tabdoppiabasestampapagina.h"
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/texts/reportbilanciotext.h"
#include "zelapp/reportlayout/ireportitem.h"

DlgDoppiabaseStampa_2JC::DlgDoppiabaseStampa_2JC(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                                 IReportItem *root, QWidget *parent)
    : DlgReportGruppiBase(parent)
{
    tabPagina = new TabDoppiabaseStampaPagina(parametri, this);
    CreaTabLayout(parametri);
    tabSezioni = new TabDoppiabaseStampaSezioniJC(conta, parametri, root, this);
    // The root may be null; the rows page then receives a null pointer in place of the root's
    // parameters.
    tabIncludi = new TabDoppiabaseStampaIncludi(parametri, root ? root->Parametri() : nullptr, this);
    tabColonne = new TabDoppiabaseStampaColonneDefault(conta, parametri, this);
    CreaTabPeriodoStile(conta, parametri);

    AddTabsPagina(tabPagina);
    openGroup(tr("Chart of accounts"));
    addTab(tabSezioni, tr("Sections"));
    addTab(tabIncludi, tr("Rows"));
    closeGroup();
    addTab(tabColonne, tr("Columns"));
    AddTabsPeriodoStile();

    connect(tabSezioni, &TabDoppiabaseStampaSezioniJC::sezioniChanged, tabIncludi,
            &TabDoppiabaseStampaIncludi::AggiornaDatiDialog);
    // A section's alternative text or percentage base changes what the
    // columns page shows of the statement.
    connect(tabSezioni, &TabDoppiabaseStampaSezioniJC::listaColonneChanged, tabColonne,
            &TabDoppiabaseStampaColonneDefault::AggiornaDatiDialog);
    // connect() needs both objects to exist, so the wiring stays after the creation of the pages;
    // tabPeriodo comes from the base class.
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabPagina,
            &TabDoppiabaseStampaPagina::AggiornaDatiPeriodo);
    SetTitoloPreferito(QString());
}

QString DlgDoppiabaseStampa_2JC::GetDlgTitle() const
{
    return ReportBilancioText(ReportBilancioText::REP_DIALOG_CAPTION2).translate();
}
