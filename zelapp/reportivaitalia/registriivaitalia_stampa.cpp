#include "zelapp/reportivaitalia/registriivaitalia.h"

bool RegistriIvaItalia::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini)
{
    return IniziaStampa(document, sheet, margini);
}
