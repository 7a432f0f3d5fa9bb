/*
 * Carries the period selection to and from a stored record, using the same four offsets in both
 * directions so that what one method writes the other reads back; the base class moves its own
 * fields first.
 */
#include "zelapp/contbase/datiselezionaperiodo.h"

#include "system/contcampo.h"

namespace {
// Offsets from base: with base 100 the start date is field 120 and the sort column field 123.
enum { kInizio = 20, kFine = 21, kSpecificato = 22, kSort = 23 };
}

DatiSelezionaPeriodo::DatiSelezionaPeriodo() = default;

void DatiSelezionaPeriodo::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(record, base);
    csPeriodo_DataInizio = record.CampoDatiGet(base + kInizio);
    csPeriodo_DataFine = record.CampoDatiGet(base + kFine);
    periodoSpecificato = record.CampoDatiGetli(base + kSpecificato) != 0;
    // An absent field gives 0 here, replacing the default column.
    ncdCampoPerSort = qint32(record.CampoDatiGetli(base + kSort));
}

void DatiSelezionaPeriodo::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + kInizio, csPeriodo_DataInizio);
    record.CampoDatiSet(base + kFine, csPeriodo_DataFine);
    record.CampoDatiSetli(base + kSpecificato, periodoSpecificato ? 1 : 0);
    record.CampoDatiSetli(base + kSort, ncdCampoPerSort);
}

void DatiSelezionaPeriodo::InitValues()
{
    ParametriDlgXML::InitValues();
    periodoSpecificato = false;
    csPeriodo_DataInizio.clear();
    csPeriodo_DataFine.clear();
}
