#include "ui/zelapp/doppiaba/dlgdoppiabaseprospetto.h"

#include "ui/zelapp/contbase/tabselezionaperiodo.h"
#include "ui/zelapp/contbase/tabselezionasuddivisioneperiodo.h"
#include "ui/zelapp/doppiaba/tabdoppiabaseprospetto.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/prospettoparam.h"

DlgDoppiabaseProspetto::DlgDoppiabaseProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent)
    : DlgTabBase(parent)
{
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    tabProspetto = new TabDoppiabaseProspetto(conta, parametri, this);
    tabPeriodo = new TabSelezionaPeriodo(parametri.paramContiPeriodo.periodo, periodoConta, this);
    tabSuddivisione = new TabSelezionaSuddivisionePeriodo(conta, parametri.paramContiPeriodo, this);
    tabSuddivisione->CreaListaTipiIntestazioneSegmentoSenzaAltText();
    addTab(tabProspetto);
    addTab(tabPeriodo);
    addTab(tabSuddivisione);
    SetTitoloPreferito(QString());
}

QString DlgDoppiabaseProspetto::GetDlgTitle() const
{
    return tr("Accounting report");
}
