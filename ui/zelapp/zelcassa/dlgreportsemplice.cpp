/*
 * Assembles the five pages of the statement dialog over one options record. The pages are children
 * of the dialog and work on parts of that record, so it has to outlive the dialog. A change on the
 * period page refreshes the statement page by signal.
 */
#include "ui/zelapp/zelcassa/dlgreportsemplice.h"

#include "base/document/zelcartella.h"
#include "ui/printing/tabtesti.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabstile.h"
#include "ui/zelapp/zelcassa/tabreportsemplice.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"

DlgReportSemplice::DlgReportSemplice(ContCassa *conta, ReportSempliceOpzioni &opzioni, QWidget *parent)
    : DlgTabBase(parent)
{
    // Without an accounting object the style page simply gets an empty file name.
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    tabReport = new TabReportSemplice(opzioni, this);
    tabPeriodo = new TabSelezionaPeriodo(opzioni.periodo, periodoConta, this);
    tabStile = new TabStile(opzioni.parametriStile, doc ? doc->GetNomeFile() : QString(), this);
    tabTesti = new TabTesti(opzioni.ccTestiOri, opzioni.ccTesti, this);
    // The statement uses a fixed set of texts, so keys can be neither added nor deleted.
    tabTesti->SetKeyAddDeleteEnabled(false);
    tabMargini = new TabMargini(opzioni.ccMargini, this);
    addTab(tabReport);
    addTab(tabPeriodo);
    addTab(tabStile);
    addTab(tabTesti);
    addTab(tabMargini);
    connect(tabPeriodo, &TabSelezionaPeriodo::periodoChanged, tabReport, &TabReportSemplice::AggiornaDatiDialog);
    SetTitoloPreferito(QString());
}

QString DlgReportSemplice::GetDlgTitle() const
{
    return tr("Enhanced statement");
}
