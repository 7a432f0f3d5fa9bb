/*
 * Moves the cash-book options between members and numbered text fields, the base class's fields
 * first. Reading and writing must use the same base and the same offsets, or stored options are
 * not found again.
 */
#include "zelapp/imports/cd_riprendicassa_parametri.h"

#include "system/contcampo.h"

namespace {

// These numbers are part of the stored form: renumbering one would make options already kept in
// documents unreadable. With base 2000, dataInizio is field 3001.
enum Campo {
    kRcDataInizio = 1001,
    kRcDataFine = 1002,
    kRcConto = 1003,
    kRcNumeroDocumento = 1004,
    kRcUnaPerConto = 1005,
    kRcRaggruppamento = 1006
};

bool leggiCampoRc(const ContCampo &record, int ncd, QString &out)
{
    // Read into a local first, so that out is untouched when the field is missing.
    QString text;
    if (!record.CampoDatiGet(ncd, text))
        return false;
    out = text;
    return true;
}

} // namespace

void CD_RiprendiCassa_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    leggiCampoRc(record, base + kRcDataInizio, dataInizio);
    leggiCampoRc(record, base + kRcDataFine, dataFine);
    leggiCampoRc(record, base + kRcConto, contoDestinazione);
    leggiCampoRc(record, base + kRcNumeroDocumento, numeroDocumento);
    QString text;
    // Text that is no number converts to 0 and so reads as false, as does a field that is present
    // but empty.
    if (leggiCampoRc(record, base + kRcUnaPerConto, text))
        unaRegistrazionePerConto = text.trimmed().toLongLong() != 0;
    // Unreadable text gives 0 here, which means one row per transaction, not the default of 1.
    if (leggiCampoRc(record, base + kRcRaggruppamento, text))
        raggruppamento = qint32(text.trimmed().toLongLong());
}

void CD_RiprendiCassa_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + kRcDataInizio, dataInizio);
    record.CampoDatiSet(base + kRcDataFine, dataFine);
    record.CampoDatiSet(base + kRcConto, contoDestinazione);
    record.CampoDatiSet(base + kRcNumeroDocumento, numeroDocumento);
    record.CampoDatiSet(base + kRcUnaPerConto, unaRegistrazionePerConto ? QStringLiteral("1") : QStringLiteral("0"));
    record.CampoDatiSet(base + kRcRaggruppamento, QString::number(raggruppamento));
}
