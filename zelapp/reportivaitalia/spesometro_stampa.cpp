/*
 * Empties the stored names and rows, and prints the frame only once the register list has been
 * calculated.
 */
#include "zelapp/reportivaitalia/spesometro.h"

void Spesometro::AggiornaDati()
{
    nominativi.clear();
    listaRighe.clear();
}

bool Spesometro::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini)
{
    if (!elencoRegistrazioni.Calcola())
        return false;
    StampaCornice(document, sheet, margini);
    return true;
}
