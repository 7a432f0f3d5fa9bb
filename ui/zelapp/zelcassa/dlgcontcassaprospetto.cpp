/*
 * Builds the report page over the caller's record and passes it to the base dialog together with
 * that record.
 */
#include "ui/zelapp/zelcassa/dlgcontcassaprospetto.h"

#include "ui/zelapp/zelcassa/tabcontcassaprospetto.h"

DlgContCassaProspetto::DlgContCassaProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent)
    : DlgProspettoBase(parent)
{
    tabProspetto = new TabContCassaProspetto(conta, parametri, this);
    AggiungiPagine(conta, parametri, tabProspetto);
}
