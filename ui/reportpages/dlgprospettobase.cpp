/*
 * Assembles the pages of the accounting report dialog around the report page that a derived dialog
 * passes to AggiungiPagine, with both shared pages editing the caller's parameter record.
 */
#include "ui/reportpages/dlgprospettobase.h"

#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/prospettoparam.h"

DlgProspettoBase::DlgProspettoBase(QWidget *parent)
    : DlgTabBase(parent)
{
}

void DlgProspettoBase::AggiungiPagine(ContBase *conta, ProspettoParam &parametri, TabWidgetBase *tabProspetto)
{
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    // The period page gets the period inside the same object that the subdivision page gets whole,
    // so both work on one state.
    tabPeriodo = new TabSelezionaPeriodo(parametri.paramContiPeriodo.periodo, periodoConta, this);
    tabSuddivisione = new TabSelezionaSuddivisionePeriodo(conta, parametri.paramContiPeriodo, this);
    tabSuddivisione->CreaListaTipiIntestazioneSegmentoSenzaAltText();
    addTab(tabProspetto);
    addTab(tabPeriodo);
    addTab(tabSuddivisione);
    SetTitoloPreferito(QString());
}

QString DlgProspettoBase::GetDlgTitle() const
{
    return tr("Accounting report");
}
