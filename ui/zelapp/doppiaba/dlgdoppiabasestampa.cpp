/*
 * Assembles the print options dialog from five pages, added in the order their tabs appear. The
 * first page receives the whole options object and the others the part they deal with. A period
 * change is signalled to the first page, which then refreshes itself.
 */
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa.h"

#include "base/document/zelcartella.h"
#include "ui/printing/tabtesti.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabstile.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampa.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/texts/reportbilanciotext.h"

DlgDoppiabaseStampa::DlgDoppiabaseStampa(ContDoppia *conta, ReportBilancioOpzioni &opzioni, QWidget *parent)
    : DlgTabBase(parent)
{
    // A null accounting object counts as single-currency.
    const bool multiCurrency = conta && conta->GetDatiBaseConta().MultiDivisa;
    // Options without a document give the style page an empty file name.
    const QString fileName = opzioni.Cartella() ? opzioni.Cartella()->GetNomeFile() : QString();
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);

    tabStampa = new TabDoppiabaseStampa(opzioni, multiCurrency, this);
    tabPeriodo = new TabSelezionaPeriodo(opzioni.periodo, periodoConta, this);
    tabStile = new TabStile(opzioni.parametriStile, fileName, this);
    tabTesti = new TabTesti(opzioni.ccTestiOri, opzioni.ccTesti, this);
    tabTesti->SetKeyAddDeleteEnabled(false);
    tabMargini = new TabMargini(opzioni.ccMargini, this);
    addTab(tabStampa);
    addTab(tabPeriodo);
    addTab(tabStile);
    addTab(tabTesti);
    addTab(tabMargini);
    // Both pages must exist before this connection is made.
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabStampa, &TabDoppiabaseStampa::AggiornaDatiDialog);
    SetTitoloPreferito(QString());
}

QString DlgDoppiabaseStampa::GetDlgTitle() const
{
    return ReportBilancioText(ReportBilancioText::REP_DIALOG_CAPTION).translate();
}
