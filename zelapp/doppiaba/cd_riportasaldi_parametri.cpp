/*
 * Moves the carry-forward options between the object's members and a record of numbered text
 * fields, and tells whether two sets of choices differ. Both conversions first let ParametriDlgCC
 * handle its own part under the same base, then go through the same fields in the same order, so a
 * field added to one must be added to the other under the same number. Flags travel as the texts 1
 * and 0.
 */
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"

#include "system/contcampo.h"

namespace {

enum CampoRs {
    kRsTotale = 1001,
    kRsBilancio = 1002,
    kRsContoEconomico = 1003,
    kRsFuoriBilancio = 1004,
    kRsCC1 = 1005,
    kRsCC2 = 1006,
    kRsCC3 = 1007
};
// Absolute field numbers of the three allocations: account, then amount.
const qint32 kRsAssegnazione[3] = {1100, 1110, 1120};

void rsLeggiTesto(const ContCampo &record, int ncd, QString &out)
{
    QString text;
    if (record.CampoDatiGet(ncd, text))
        out = text;
}

void rsLeggiBool(const ContCampo &record, int ncd, bool &out)
{
    QString text;
    // Text that is not a whole number, an empty one included, converts to 0 and so overwrites the
    // flag with false.
    if (record.CampoDatiGet(ncd, text))
        out = text.trimmed().toLongLong() != 0;
}

QString rsBool(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void CD_RiportaSaldi_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    for (int i = 0; i < 3; ++i) {
        // The base is left out here: with base 2000 the total is read from field 3001, but the
        // first account still from 1100 and its amount from 1101.
        rsLeggiTesto(record, kRsAssegnazione[i], contoAssegnazione[i]);
        rsLeggiTesto(record, kRsAssegnazione[i] + 1, importoAssegnazione[i]);
    }
    rsLeggiTesto(record, base + kRsTotale, totaleDaAssegnare);
    rsLeggiBool(record, base + kRsBilancio, riportaBilancio);
    rsLeggiBool(record, base + kRsContoEconomico, riportaContoEconomico);
    rsLeggiBool(record, base + kRsFuoriBilancio, riportaFuoriBilancio);
    rsLeggiBool(record, base + kRsCC1, riportaCC1);
    rsLeggiBool(record, base + kRsCC2, riportaCC2);
    rsLeggiBool(record, base + kRsCC3, riportaCC3);
}

void CD_RiportaSaldi_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    for (int i = 0; i < 3; ++i) {
        record.CampoDatiSet(kRsAssegnazione[i], contoAssegnazione[i]);
        record.CampoDatiSet(kRsAssegnazione[i] + 1, importoAssegnazione[i]);
    }
    record.CampoDatiSet(base + kRsTotale, totaleDaAssegnare);
    record.CampoDatiSet(base + kRsBilancio, rsBool(riportaBilancio));
    record.CampoDatiSet(base + kRsContoEconomico, rsBool(riportaContoEconomico));
    record.CampoDatiSet(base + kRsFuoriBilancio, rsBool(riportaFuoriBilancio));
    record.CampoDatiSet(base + kRsCC1, rsBool(riportaCC1));
    record.CampoDatiSet(base + kRsCC2, rsBool(riportaCC2));
    record.CampoDatiSet(base + kRsCC3, rsBool(riportaCC3));
}

bool CD_RiportaSaldi_Parametri::operator!=(const CD_RiportaSaldi_Parametri &other) const
{
    // assegnaUtile takes part although no field carries it, so a set just read compares with
    // whatever the member held before. Fields inherited from ParametriDlgCC are not looked at.
    if (assegnaUtile != other.assegnaUtile || riportaBilancio != other.riportaBilancio
        || riportaContoEconomico != other.riportaContoEconomico || riportaFuoriBilancio != other.riportaFuoriBilancio
        || riportaCC1 != other.riportaCC1 || riportaCC2 != other.riportaCC2 || riportaCC3 != other.riportaCC3)
        return true;
    for (int i = 0; i < 3; ++i)
        if (contoAssegnazione[i] != other.contoAssegnazione[i])
            return true;
    return false;
}
