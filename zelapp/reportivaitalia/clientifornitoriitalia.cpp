/*
 * Constructs the two customer and supplier reports by handing the accounting object, the taxpayer
 * data and the parameters straight to ReportIvaItalia. The detail report starts with an empty
 * tipologia, so it gathers nothing until a kind is set.
 */
#include "zelapp/reportivaitalia/clientifornitoriitalia.h"

ClientiFornitoriItalia_Totali::ClientiFornitoriItalia_Totali(ContBase *conta, const DatiContribuente &datiContribuente,
                                                             ReportIvaItalia_Parametri &parametri)
    : ReportIvaItalia(conta, datiContribuente, parametri)
{
}

ClientiFornitoriItalia_Dettaglio::ClientiFornitoriItalia_Dettaglio(ContBase *conta,
                                                                   const DatiContribuente &datiContribuente,
                                                                   ReportIvaItalia_Parametri &parametri)
    : ReportIvaItalia(conta, datiContribuente, parametri)
{
}
