/*
 * Converts the options of three imports and the period of an export to and from numbered fields.
 * Each pair of methods calls the base class first and then handles its own fields at fixed offsets
 * from base, so both directions must agree on base and offsets. The shared helpers give the flags
 * one text form.
 */
#include "zelapp/imports/importa_parametri.h"

#include "system/contcampo.h"

namespace {

// Offsets added to base: with base 0 the flags start at field 1000 and the period's own form at
// 1100.
enum { kIpPrimo = 1000, kIpPeriodo = 1100 };

// A field the record lacks keeps the current value.
void leggiBoolIp(const ContCampo &record, int ncd, bool &out)
{
    // "1", " 2 " and "-1" read as true; "0", an empty field and a word such as "true" read as
    // false, because toLongLong gives 0 for text that is no number.
    if (const std::optional<QStringView> text = record.FindText(ncd))
        out = text->trimmed().toLongLong() != 0;
}

void scriviBoolIp(ContCampo &record, int ncd, bool on)
{
    record.CampoDatiSet(ncd, on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

// These names are the sections under which options are looked up in saved documents, so changing
// one would leave the options kept so far unfound.
const char *const ImportaConti_Parametri::SYSKEY_SEZIONE = "IMPORTACONTA_CONTI";
const char *const ImportaCodIva_Parametri::SYSKEY_SEZIONE = "IMPORTACONTA_CODIVA";
const char *const ImportaCambi_Parametri::SYSKEY_SEZIONE = "IMPORTACONTA_CAMBI";

void ImportaConti_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    // The position of a flag is its identity in the stored form. A new flag needs a number not yet
    // used, such as kIpPrimo + 5, and the same one in ConvertTo_ContCampo; reordering would give
    // old values to the wrong options.
    leggiBoolIp(record, base + kIpPrimo, sostituisciDescrizione);
    leggiBoolIp(record, base + kIpPrimo + 1, sostituisciApertura);
    leggiBoolIp(record, base + kIpPrimo + 2, aggiungiNuoviConti);
    leggiBoolIp(record, base + kIpPrimo + 3, includiCentriCosto);
    leggiBoolIp(record, base + kIpPrimo + 4, quintaOpzione);
}

void ImportaConti_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    scriviBoolIp(record, base + kIpPrimo, sostituisciDescrizione);
    scriviBoolIp(record, base + kIpPrimo + 1, sostituisciApertura);
    scriviBoolIp(record, base + kIpPrimo + 2, aggiungiNuoviConti);
    scriviBoolIp(record, base + kIpPrimo + 3, includiCentriCosto);
    // Written although the import does not use it, so that a stored 0 is still 0 after the options
    // are read and saved again.
    scriviBoolIp(record, base + kIpPrimo + 4, quintaOpzione);
}

void ImportaCodIva_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    // Field base + 1000 means aggiungiNuovi here but sostituisciDescrizione for accounts. Only the
    // section keeps the two apart, so options must be read back by the class that wrote them.
    leggiBoolIp(record, base + kIpPrimo, aggiungiNuovi);
    leggiBoolIp(record, base + kIpPrimo + 1, sostituisciTutteRighe);
}

void ImportaCodIva_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    scriviBoolIp(record, base + kIpPrimo, aggiungiNuovi);
    scriviBoolIp(record, base + kIpPrimo + 1, sostituisciTutteRighe);
}

void ImportaCambi_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    // The chosen date is not among the fields, so data keeps whatever the caller put there.
    leggiBoolIp(record, base + kIpPrimo, sostituisciCambi);
    leggiBoolIp(record, base + kIpPrimo + 1, aggiungiRighe);
}

void ImportaCambi_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    scriviBoolIp(record, base + kIpPrimo, sostituisciCambi);
    scriviBoolIp(record, base + kIpPrimo + 1, aggiungiRighe);
}

void EsportaMov_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    // The period gets a shifted base and adds its own offsets to it: with base 0 it receives 1100,
    // and its start date, at offset 20, lands in field 1120. Writing must apply the same shift.
    periodo.ConvertFrom_ContCampo(record, base + kIpPeriodo);
}

void EsportaMov_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    periodo.ConvertTo_ContCampo(record, base + kIpPeriodo);
}
