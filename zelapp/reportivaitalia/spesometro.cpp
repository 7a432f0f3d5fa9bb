/*
 * Passes the three constructor arguments on to the base class report.
 */
#include "zelapp/reportivaitalia/spesometro.h"

Spesometro::Spesometro(ContBase *conta, const DatiContribuente &datiContribuente, ReportIvaItalia_Parametri &parametri)
    : ReportIvaItalia(conta, datiContribuente, parametri)
{
}
