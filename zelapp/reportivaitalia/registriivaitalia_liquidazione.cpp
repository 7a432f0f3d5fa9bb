// The VAT settlement of the registers.
#include "zelapp/reportivaitalia/registriivaitalia.h"

bool RegistriIvaItalia::StampaRegistroLiquidazione(Report::DocumentNode &document, bool annuale)
{
    // The settlement is not printed yet: the registers' pass and the
    // whole-year run see it as printing nothing.
    Q_UNUSED(document);
    Q_UNUSED(annuale);
    return false;
}
