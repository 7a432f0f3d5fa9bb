/*
 * Prints both reports as a bare frame: the entry list is calculated first, a failure returns false
 * before the document is touched, and StampaCornice does the rest. The gathering here only empties
 * the headings and the rows.
 */
#include "zelapp/reportivaitalia/clientifornitoriitalia.h"

bool ClientiFornitoriItalia_Totali::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                           const QMarginsF &margini)
{
    if (!elencoRegistrazioni.Calcola())
        return false;
    StampaCornice(document, sheet, margini);
    return true;
}

void ClientiFornitoriItalia_Dettaglio::AggiornaDati()
{
    intestazioni.clear();
    listaRighe.clear();
}

bool ClientiFornitoriItalia_Dettaglio::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                              const QMarginsF &margini)
{
    if (!elencoRegistrazioni.Calcola())
        return false;
    StampaCornice(document, sheet, margini);
    return true;
}
