/*
 * Prints the registers' frame only after the journal is computed; otherwise nothing is printed.
 */
#include "zelapp/reportivaitalia/registriivaitalia.h"

bool RegistriIvaItalia::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini)
{
    if (!elencoRegistrazioni.Calcola())
        return false;
    StampaCornice(document, sheet, margini);
    return true;
}
