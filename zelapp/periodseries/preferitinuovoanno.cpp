/*
 * Moves the stored compositions to the new year: one record built from the books serves the shared
 * walk of the list, whose callback resets the period and rewrites the year in the header lines.
 */
#include "zelapp/periodseries/preferitinuovoanno.h"

#include "system/cstringtesto.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

void NuovoAnno_SostituisciAnno(QString &text, const QString &oldYear, const QString &newYear)
{
    text = CStringTesto::replaceFirstOccurence(text, oldYear, newYear);
}

void NuovoAnno_AggiornaPreferitiPerGruppi(IPreferiti list, ContBase *conta, const QString &oldYear,
                                         const QString &newYear)
{
    ReportBilancioPerGruppi_Parametri record(conta, ReportBilancioPerGruppi_Parametri::NCD_PARAMETRI_DEFAULT);
    NuovoAnno_AggiornaPreferiti(list, record, [&](ReportBilancioPerGruppi_Parametri &r) {
        r.paramContiPeriodo.periodo.InitValues();
        // Each line gets its own first replacement, whether or not another line had the year.
        for (QString *t : {&r.csIntestazione1, &r.csIntestazione2, &r.csIntestazione3, &r.csIntestazione4,
                           &r.csIntestazione4Periodo})
            NuovoAnno_SostituisciAnno(*t, oldYear, newYear);
    });
}
