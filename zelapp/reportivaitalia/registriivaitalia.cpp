/*
 * Passes the accounting object, taxpayer data and print parameters on to the base report.
 */
#include "zelapp/reportivaitalia/registriivaitalia.h"

RegistriIvaItalia::RegistriIvaItalia(ContBase *conta, const DatiContribuente &datiContribuente,
                                     ReportIvaItalia_Parametri &parametri)
    : ReportIvaItalia(conta, datiContribuente, parametri)
{
}
