/*
 * Creates the report page first, because AggiungiPagine takes it as an argument along with the
 * same report parameters.
 */
#include "ui/zelapp/doppiaba/dlgdoppiabaseprospetto.h"

#include "ui/zelapp/doppiaba/tabdoppiabaseprospetto.h"

DlgDoppiabaseProspetto::DlgDoppiabaseProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent)
    : DlgProspettoBase(parent)
{
    tabProspetto = new TabDoppiabaseProspetto(conta, parametri, this);
    AggiungiPagine(conta, parametri, tabProspetto);
}
