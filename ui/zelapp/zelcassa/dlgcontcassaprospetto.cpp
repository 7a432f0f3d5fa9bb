#include "ui/zelapp/zelcassa/dlgcontcassaprospetto.h"

#include "ui/zelapp/contbase/tabselezionaperiodo.h"
#include "ui/zelapp/contbase/tabselezionasuddivisioneperiodo.h"
#include "ui/zelapp/zelcassa/tabcontcassaprospetto.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/prospettoparam.h"

DlgContCassaProspetto::DlgContCassaProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent)
    : DlgTabBase(parent)
{
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    tabProspetto = new TabContCassaProspetto(conta, parametri, this);
    tabPeriodo = new TabSelezionaPeriodo(parametri.paramContiPeriodo.periodo, periodoConta, this);
    tabSuddivisione = new TabSelezionaSuddivisionePeriodo(conta, parametri.paramContiPeriodo, this);
    tabSuddivisione->CreaListaTipiIntestazioneSegmentoSenzaAltText();
    addTab(tabProspetto);
    addTab(tabPeriodo);
    addTab(tabSuddivisione);
    SetTitoloPreferito(QString());
}

QString DlgContCassaProspetto::GetDlgTitle() const
{
    return tr("Accounting report");
}
