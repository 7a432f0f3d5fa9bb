/*
 * Moves the import options between the members and the numbered fields of a record, and works out
 * and checks the balances of a bank statement. Reading and writing both start with the base class
 * and then use the same field offsets, so a change to one needs the same change in the other.
 * ClearImportValue empties the statement values before a read; once they are filled again,
 * VerificaSaldi sets closing minus opening balance against the entries' total and marks
 * statoLettura when they differ.
 */
#include "zelapp/imports/importamov_parametri.h"

#include "system/contcampo.h"
#include "system/cstringw.h"

namespace {

enum CampoImportaMov {
    kImConto = 1000,
    kImExtra = 1001,
    kImUtf8 = 1002,
    kImAutocompleta = 1003,
    kImAutocompletaContropartita = 1004,
    kImRaggruppa = 1005,
    kImContoDifferenze = 1007
};

// A field the record lacks keeps the current value (CampoDatiGet would
// read it as empty, turning an option of an older record off).
void leggiTestoIm(const ContCampo &record, int ncd, QString &out)
{
    if (const std::optional<QStringView> text = record.FindText(ncd))
        out = text->toString();
}

void leggiBoolIm(const ContCampo &record, int ncd, bool &out)
{
    // Text that is no whole number converts to 0 and so reads as false; numbers other than 0 read
    // as true.
    if (const std::optional<QStringView> text = record.FindText(ncd))
        out = text->trimmed().toLongLong() != 0;
}

QString boolIm(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void ImportaMov_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    leggiTestoIm(record, base + kImConto, contoDestinazione);
    leggiBoolIm(record, base + kImExtra, opzioneExtra);
    leggiBoolIm(record, base + kImUtf8, utf8);
    leggiBoolIm(record, base + kImAutocompleta, autocompletaValori);
    leggiBoolIm(record, base + kImAutocompletaContropartita, autocompletaContropartita);
    leggiBoolIm(record, base + kImRaggruppa, raggruppaDocInvoice);
    leggiTestoIm(record, base + kImContoDifferenze, contoDifferenze);
}

void ImportaMov_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + kImConto, contoDestinazione);
    record.CampoDatiSet(base + kImExtra, boolIm(opzioneExtra));
    record.CampoDatiSet(base + kImUtf8, boolIm(utf8));
    record.CampoDatiSet(base + kImAutocompleta, boolIm(autocompletaValori));
    record.CampoDatiSet(base + kImAutocompletaContropartita, boolIm(autocompletaContropartita));
    record.CampoDatiSet(base + kImRaggruppa, boolIm(raggruppaDocInvoice));
    record.CampoDatiSet(base + kImContoDifferenze, contoDifferenze);
}

void ImportaMov_Parametri::ClearImportValue()
{
    numeroRighe = 0;
    // VerificaSaldi sets the status on a mismatch and otherwise leaves it alone, so without this
    // reset an earlier mismatch would outlive the next good read.
    statoLettura = LETTURA_AZZERATA;
    saldoIniziale.clear();
    dataSaldoIniziale.clear();
    saldoFinale.clear();
    dataSaldoFinale.clear();
    totaleMovimenti.clear();
    divisa.clear();
    idConto.clear();
    iban.clear();
    nomeTitolare.clear();
    dataCreazione.clear();
    idMessaggio.clear();
}

QString ImportaMov_Parametri::GetBalanceDifference(const CArrotonda &rounding) const
{
    CStringW difference(saldoFinale);
    difference.ImportoSottrae(CStringW(saldoIniziale), rounding);
    return difference.toString();
}

QString ImportaMov_Parametri::GetInizialAmount(const CArrotonda &rounding) const
{
    if (!saldoIniziale.isEmpty() || !dataSaldoIniziale.isEmpty())
        return saldoIniziale;
    if (saldoFinale.isEmpty())
        return QString();
    // A closing balance of 1250.50 with entries of 250.50 gives an opening balance of 1000.00.
    CStringW opening(saldoFinale);
    opening.ImportoSottrae(CStringW(totaleMovimenti), rounding);
    return opening.toString();
}

bool ImportaMov_Parametri::VerificaSaldi()
{
    const CArrotonda dueDecimali(2, CArrotonda::ARROT_HALF_UP);
    // Both sides compared as numbers: "250.5" and "250.50" agree.
    const CDecimal difference = CStringW(GetBalanceDifference(dueDecimali)).ConvToDecimal();
    // The total is rounded in the same way as the difference: entries adding up to 250.505 count
    // as 250.51, where the unrounded number could not equal a difference of two decimals.
    CStringW total;
    total.ConvFromNum(CStringW(totaleMovimenti).ConvToDecimal(), dueDecimali);
    if (difference == total.ConvToDecimal())
        return true;
    statoLettura = LETTURA_SALDI_DIVERSI;
    return false;
}
