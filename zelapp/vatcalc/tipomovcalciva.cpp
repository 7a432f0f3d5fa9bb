/*
 * Turns an amount and a VAT rate into the full set of VAT texts and moves them between the
 * calculator and a transaction row. The texts and flags are loaded first, either from the row or
 * by setting the fields directly and then calling CompletaValoriLetti. CalcolaImportiIva_Calcola
 * then works on unsigned values through the static formulas, and applies signs at the end.
 * ScriviValoriInRigaMov finally stores the results through a table of field numbers and members.
 * The steps share state in public members, so rate, amount type and flags must be in place before
 * the computation.
 */
#include "zelapp/vatcalc/tipomovcalciva.h"

#include "base/data/tiporiga.h"
#include "base/document/appextention.h"

namespace {

// The text without its leading minus signs.
QString senzaMeno(const QString &text)
{
    // Skips a whole run of signs: "--5.00" gives "5.00", and a lone "-" gives an empty text.
    int k = 0;
    while (k < text.size() && text.at(k) == QLatin1Char('-'))
        ++k;
    return text.mid(k);
}

// The text made negative; an empty text stays empty.
CStringW negativo(const CStringW &text)
{
    // Stripping first keeps the function from doubling or flipping a sign: "7.70" and "-7.70" both
    // give "-7.70".
    const QString plain = senzaMeno(text);
    if (plain.isEmpty())
        return CStringW();
    return CStringW(QLatin1Char('-') + plain);
}

// Used for sums, differences and the effective rate; amounts obtained by applying a rate to VAT or
// a taxable amount go through arrotondaMin.
CStringW arrotonda(const CDecimal &value, const CArrotonda &rounding)
{
    CStringW out;
    out.ConvFromNum(value, rounding);
    return out;
}

// Also passes the VAT code's own minimum rounding, held as text in ArrotondamentoMinimo.
CStringW arrotondaMin(const CDecimal &value, const CArrotonda &rounding, const CStringW &minimum)
{
    CStringW out;
    out.ConvFromNum(value, rounding, minimum);
    return out;
}

// The seventeen fields the calculator writes, paired with its texts.
struct CampoScritto
{
    qint32 ncd;
    // A pointer to member, so one constant table serves every calculator: the object is supplied
    // at access time with this->*.
    CStringW TipoMovCalcIva::*valore;
};

// Drives both the comparison and the writing in ScriviValoriInRigaMov, so a field added here takes
// part in both. CodIva is absent, which leaves the code entered in the row untouched.
const CampoScritto kCampiScritti[] = {
    {TipoMovCalcIva::NCD_PERCIVA, &TipoMovCalcIva::PercIva},
    {TipoMovCalcIva::NCD_PERCIVAEFFETTIVA, &TipoMovCalcIva::PercIvaEffettiva},
    {TipoMovCalcIva::NCD_IMPONIBILE, &TipoMovCalcIva::Imponibile},
    {TipoMovCalcIva::NCD_IMPORTOIVA, &TipoMovCalcIva::ImportoIva},
    {TipoMovCalcIva::NCD_IMPORTOTRATTCC, &TipoMovCalcIva::ImportoTrattCC},
    {TipoMovCalcIva::NCD_SEGNONEGATIVO, &TipoMovCalcIva::SegnoNegativoTesto},
    {TipoMovCalcIva::NCD_ERROREIVA, &TipoMovCalcIva::ErroreIvaTesto},
    {TipoMovCalcIva::NCD_IVANONDEDUCIBILE, &TipoMovCalcIva::IvaNonDeducibile},
    {TipoMovCalcIva::NCD_IVADEDUCIBILE, &TipoMovCalcIva::IvaDeducibile},
    {TipoMovCalcIva::NCD_CONTOIVA, &TipoMovCalcIva::ContoIva},
    {TipoMovCalcIva::NCD_IVADOVUTA, &TipoMovCalcIva::IvaDovutaTesto},
    {TipoMovCalcIva::NCD_TIPOIMPORTO, &TipoMovCalcIva::TipoImportoTesto},
    {TipoMovCalcIva::NCD_PERCNONDEDUCIBILE, &TipoMovCalcIva::PercNonDeducibile},
    {TipoMovCalcIva::NCD_PERCIVASULLORDO, &TipoMovCalcIva::PercIvaSulLordo},
    {TipoMovCalcIva::NCD_ARROTONDAMENTOMINIMO, &TipoMovCalcIva::ArrotondamentoMinimo},
    {TipoMovCalcIva::NCD_IMPORTOLORDOREGISTRATO, &TipoMovCalcIva::ImportoLordoRegistrato},
    {TipoMovCalcIva::NCD_IMPORTOSENZAIVADEDUCIBILE, &TipoMovCalcIva::ImportoSenzaIvaDeducibile},
};

} // namespace

// Cont and ArrotondaImporti survive both modes, so the calculator stays bound and keeps its
// rounding.
void TipoMovCalcIva::AzzeraValori(bool all)
{
    CodIvaNonTrovato = false;
    ErroreIvaMaggioreImporto = false;
    NrRigaCodIva = -1;
    RigaModificata = false;
    CodIvaConMeno = false;
    IvaDovuta = false;
    RegistraNegativo = false;
    TipoImporto = 0;
    if (!all)
        return;
    // Lists every text member of the class. A new one has to be added here, or its value from an
    // earlier reading would remain after a full reset.
    for (CStringW *text : {&PercTrattCC, &ImportoTrattCC, &PercNonDeducibile, &IvaNonDeducibile, &IvaDeducibile,
                           &Imponibile, &ImportoLordo, &ImportoIva, &PercIva, &PercIvaPerCalcolo, &PercIvaEffettiva,
                           &PercIvaSulLordo, &CodIva, &ContoIva, &TipoImportoTesto, &IvaDovutaTesto,
                           &SegnoNegativoTesto, &ArrotondamentoMinimo, &ImportoMov, &ImportoLordoRegistrato,
                           &ImportoSenzaIvaDeducibile, &ErroreIvaTesto})
        text->clear();
}

// A non-empty PercIvaSulLordo means that PercIva is a percentage of the gross; the formulas expect
// a percentage of the net, so the rate is converted. Otherwise it is used as it stands.
void TipoMovCalcIva::completaPercPerCalcolo()
{
    PercIvaPerCalcolo = PercIva;
    if (!PercIvaSulLordo.isEmpty())
        CalcolaPercIvaPerCalcolo(PercIvaSulLordo, PercIva, PercIvaPerCalcolo, ArrotondaImporti);
}

bool TipoMovCalcIva::LeggiValoriDaRigaMov(const TipoRiga &row)
{
    // The full reset matters because CodIvaConMeno and TipoImporto are assigned below only when
    // their source text is not empty.
    AzzeraValori(true);
    QString code = row.CampoDatiGet(NCD_CODIVA);
    if (!code.isEmpty())
        CodIvaConMeno = AppExtention::ContabilitaTrasformaInCC(code, QChar());
    // Taken from the local variable after the call above, whose result is kept in CodIvaConMeno
    // and later decides signs.
    CodIva = code;
    PercIva = row.CampoDatiGet(NCD_PERCIVA);
    PercIvaEffettiva = row.CampoDatiGet(NCD_PERCIVAEFFETTIVA);
    Imponibile = row.CampoDatiGet(NCD_IMPONIBILE);
    ImportoIva = row.CampoDatiGet(NCD_IMPORTOIVA);
    ImportoTrattCC = row.CampoDatiGet(NCD_IMPORTOTRATTCC);
    SegnoNegativoTesto = row.CampoDatiGet(NCD_SEGNONEGATIVO);
    ErroreIvaTesto = row.CampoDatiGet(NCD_ERROREIVA);
    IvaNonDeducibile = row.CampoDatiGet(NCD_IVANONDEDUCIBILE);
    IvaDeducibile = row.CampoDatiGet(NCD_IVADEDUCIBILE);
    ContoIva = row.CampoDatiGet(NCD_CONTOIVA);
    IvaDovutaTesto = row.CampoDatiGet(NCD_IVADOVUTA);
    TipoImportoTesto = row.CampoDatiGet(NCD_TIPOIMPORTO);
    PercIvaSulLordo = row.CampoDatiGet(NCD_PERCIVASULLORDO);
    ArrotondamentoMinimo = row.CampoDatiGet(NCD_ARROTONDAMENTOMINIMO);
    ImportoLordoRegistrato = row.CampoDatiGet(NCD_IMPORTOLORDOREGISTRATO);
    ImportoSenzaIvaDeducibile = row.CampoDatiGet(NCD_IMPORTOSENZAIVADEDUCIBILE);
    // Has to follow the reading of PercIva and PercIvaSulLordo, its two inputs.
    completaPercPerCalcolo();
    // Presence is what counts: any non-empty text, even "0", sets the flag.
    IvaDovuta = !IvaDovutaTesto.isEmpty();
    if (!TipoImportoTesto.isEmpty())
        TipoImporto = TipoImportoTesto.ConvToi();
    return true;
}

// Does not reset anything first: with an empty CodIva or TipoImportoTesto, the matching
// CodIvaConMeno or TipoImporto keeps its previous value.
void TipoMovCalcIva::CompletaValoriLetti()
{
    if (!CodIva.isEmpty()) {
        QString code = CodIva;
        CodIvaConMeno = AppExtention::ContabilitaTrasformaInCC(code, QChar());
        CodIva = code;
    }
    IvaDovuta = !IvaDovutaTesto.isEmpty();
    if (!TipoImportoTesto.isEmpty())
        TipoImporto = TipoImportoTesto.ConvToi();
    completaPercPerCalcolo();
}

// ---------------------------------------------------------------------------
// The computations

bool TipoMovCalcIva::CalcolaPercIvaPerCalcolo(const CStringW &percSulLordo, const CStringW &perc, CStringW &out,
                                              const CArrotonda &)
{
    out = perc;
    if (percSulLordo.isEmpty() || perc.isEmpty())
        return true;
    const CDecimal p = perc.ConvToDecimal();
    const CDecimal hundred(QStringLiteral("100"));
    // The rate must lie strictly between 0 and 100; at 100 the divisor below would be zero.
    // Outside the range the output is empty, which the formulas treat as no VAT.
    if (!(p > CDecimal()) || !(p < hundred)) {
        out.clear();
        return true;
    }
    // A rate of 20 on the gross becomes 20 / 80 * 100 = 25 on the net. The amount rounding is not
    // applied, so the rate is not cut to the amount's decimals.
    out = (p / (hundred - p) * hundred).GetAsQString(false);
    return true;
}

bool TipoMovCalcIva::CalcolaImportoLordoIvaSenzaTrattCC(const CStringW &importo, const CStringW &percTrattCC,
                                                        CStringW &importoLordo, CStringW &importoTrattCC,
                                                        const CArrotonda &rounding)
{
    importoTrattCC.clear();
    importoLordo = importo;
    if (importo.isEmpty() || percTrattCC.isEmpty())
        return true;
    const CDecimal c = percTrattCC.ConvToDecimal();
    if (!(c > CDecimal()))
        return true;
    // Share left after the commission. With 97 received and 3 percent, q is 0.97, the gross 100
    // and the commission 3.
    const CDecimal q = CDecimal(QStringLiteral("1")) - c / CDecimal(QStringLiteral("100"));
    const CDecimal amount = importo.ConvToDecimal();
    // A commission of 100 percent or more makes q zero or negative; the gross is then set to zero
    // instead of dividing.
    const CDecimal g = q > CDecimal() ? amount / q : CDecimal();
    importoLordo = arrotonda(g, rounding);
    importoTrattCC = arrotonda(g - amount, rounding);
    return true;
}

bool TipoMovCalcIva::CalcolaImportoLordoIvaDaImportoIva(const CStringW &importoIva, const CStringW &perc,
                                                        CStringW &imponibile, CStringW &importoLordo,
                                                        const CArrotonda &rounding, const CStringW &minimum)
{
    // Both outputs are cleared before the inputs are read, so a caller must not pass the same
    // object as input and output.
    imponibile.clear();
    importoLordo.clear();
    if (importoIva.isEmpty() || perc.isEmpty())
        return true;
    const CDecimal p = perc.ConvToDecimal();
    // A zero rate cannot give back a taxable amount and would divide by zero, so both outputs stay
    // empty.
    if (p.IsZero())
        return true;
    const CDecimal r = (p / CDecimal(QStringLiteral("100"))).Abs();
    const CDecimal vat = importoIva.ConvToDecimal();
    imponibile = arrotondaMin(vat / r, rounding, minimum);
    // Adds the already rounded taxable amount, so that the parts agree with the total: VAT 7.70 at
    // 7.7 percent gives 100 and 107.70.
    importoLordo = arrotonda(vat + imponibile.ConvToDecimal(), rounding);
    return true;
}

bool TipoMovCalcIva::CalcolaImportoLordoIvaDaImponibile(const CStringW &imponibile, const CStringW &perc,
                                                        CStringW &importoIva, CStringW &importoLordo,
                                                        const CArrotonda &rounding, const CStringW &minimum)
{
    importoIva.clear();
    // Without a rate, or with a zero one, the gross equals the net and the VAT stays empty.
    importoLordo = imponibile;
    if (imponibile.isEmpty() || perc.isEmpty())
        return true;
    const CDecimal p = perc.ConvToDecimal();
    if (p.IsZero())
        return true;
    const CDecimal r = (p / CDecimal(QStringLiteral("100"))).Abs();
    const CDecimal net = imponibile.ConvToDecimal();
    // The sign of the rate is dropped, that of the amount kept. At two decimals, 200 at 8.1
    // percent gives 16.20 and a gross of 216.20.
    importoIva = arrotondaMin(net * r, rounding, minimum);
    importoLordo = arrotonda(net + importoIva.ConvToDecimal(), rounding);
    return true;
}

bool TipoMovCalcIva::CalcolaImponibileIvaDaImportoLordo(const CStringW &importoLordo, const CStringW &perc,
                                                        CStringW &importoIva, CStringW &imponibile,
                                                        const CArrotonda &rounding, const CStringW &minimum)
{
    importoIva.clear();
    imponibile = importoLordo;
    if (importoLordo.isEmpty() || perc.isEmpty())
        return true;
    CDecimal f = CDecimal(QStringLiteral("1")) + perc.ConvToDecimal() / CDecimal(QStringLiteral("100"));
    // Reached with a rate of -100, where the division below would be by zero.
    if (f.IsZero())
        return true;
    f = f.Abs();
    const CDecimal gross = importoLordo.ConvToDecimal();
    // VAT is rounded first and the taxable amount is the remainder, so the two add up to the
    // gross: 108.10 at 8.1 percent gives 8.10 and 100.
    importoIva = arrotondaMin(gross - gross / f, rounding, minimum);
    imponibile = arrotonda(gross - importoIva.ConvToDecimal(), rounding);
    return true;
}

bool TipoMovCalcIva::CalcolaImportoIvaDeducibileDaImportoIva(const CStringW &importoIva,
                                                             const CStringW &percNonDeducibile,
                                                             CStringW &ivaDeducibile, const CArrotonda &rounding,
                                                             const CStringW &minimum)
{
    ivaDeducibile = importoIva;
    if (importoIva.isEmpty() || percNonDeducibile.isEmpty())
        return true;
    const CDecimal n = percNonDeducibile.ConvToDecimal().Abs();
    if (n.IsZero())
        return true;
    const CDecimal hundred(QStringLiteral("100"));
    // VAT of 8.00 with 25 percent non-deductible leaves 8 * 75 / 100 = 6.00.
    const CDecimal d = importoIva.ConvToDecimal() * (hundred - n) / hundred;
    // Zero, as with 100 percent non-deductible, becomes an empty text without passing through the
    // minimum rounding.
    ivaDeducibile = d.IsZero() ? CStringW() : arrotondaMin(d, rounding, minimum);
    return true;
}

bool TipoMovCalcIva::CalcolaImportiIva_Calcola(const CStringW &amount)
{
    // The sign of the amount is discarded; the signs of the results come from the flags further
    // down.
    ImportoMov = senzaMeno(amount);
    const CArrotonda &r = ArrotondaImporti;
    switch (TipoImporto) {
    case 0:
        ImportoLordo = ImportoMov;
        // The commission is added back before VAT is extracted, so VAT is computed on the full
        // price and not on the sum received.
        CalcolaImportoLordoIvaSenzaTrattCC(ImportoMov, PercTrattCC, ImportoLordo, ImportoTrattCC, r);
        CalcolaImponibileIvaDaImportoLordo(ImportoLordo, PercIvaPerCalcolo, ImportoIva, Imponibile, r,
                                           ArrotondamentoMinimo);
        break;
    case 1:
        Imponibile = ImportoMov;
        CalcolaImportoLordoIvaDaImponibile(Imponibile, PercIvaPerCalcolo, ImportoIva, ImportoLordo, r,
                                           ArrotondamentoMinimo);
        break;
    case 2:
        ImportoIva = ImportoMov;
        CalcolaImportoLordoIvaDaImportoIva(ImportoIva, PercIvaPerCalcolo, Imponibile, ImportoLordo, r,
                                           ArrotondamentoMinimo);
        break;
    default:
        break;
    }
    // Can happen with a net amount and a rate above 100, such as 100 at 120 percent. For type 2
    // the two are equal and pass. On failure just the VAT and the taxable amount are cleared; the
    // other texts keep what they held.
    if (ImportoMov.ConvToDecimal() < ImportoIva.ConvToDecimal()) {
        ImportoIva.clear();
        Imponibile.clear();
        ErroreIvaMaggioreImporto = true;
        return false;
    }
    CalcolaImportoIvaDeducibileDaImportoIva(ImportoIva, PercNonDeducibile, IvaDeducibile, r, ArrotondamentoMinimo);
    // Computed as the remainder, so the two parts add up to the VAT whatever rounding the
    // deductible part received.
    IvaNonDeducibile = arrotonda(ImportoIva.ConvToDecimal() - IvaDeducibile.ConvToDecimal(), r);
    // The posted gross by amount type. Type 0 takes the transaction amount without the commission
    // added back; type 2 posts the VAT itself, so the next result equals its non-deductible part.
    switch (TipoImporto) {
    case 0:
        ImportoLordoRegistrato = ImportoMov;
        break;
    case 1:
        ImportoLordoRegistrato = arrotonda(ImportoMov.ConvToDecimal() + ImportoIva.ConvToDecimal(), r);
        break;
    case 2:
        ImportoLordoRegistrato = ImportoIva;
        break;
    default:
        break;
    }
    ImportoSenzaIvaDeducibile =
        arrotonda(ImportoLordoRegistrato.ConvToDecimal() - IvaDeducibile.ConvToDecimal(), r);
    // True when exactly one flag is set: VAT due with a plain code, or VAT not due with a minus
    // code. With both set the signs cancel. The flag is raised but not lowered here, so
    // AzzeraValori must precede reuse for another row.
    if (IvaDovuta != CodIvaConMeno)
        RegistraNegativo = true;
    // Signs come after the sums above, which rely on unsigned values.
    if (RegistraNegativo) {
        SegnoNegativoTesto = QStringLiteral("1");
        PercIva = negativo(PercIva);
        ImportoIva = negativo(ImportoIva);
        IvaDeducibile = negativo(IvaDeducibile);
        IvaNonDeducibile = negativo(IvaNonDeducibile);
    }
    PercIvaEffettiva = PercIva;
    // A zero result is an empty text, so this test also prevents a division by zero;
    // PercIvaEffettiva then stays at the nominal rate.
    if (!ImportoIva.isEmpty() && !Imponibile.isEmpty()) {
        // Rounding shifts the real rate: VAT 0.08 on 0.95 gives 8.42 where the code says 8.1.
        // ImportoIva already has its sign and Imponibile does not, so the rate takes the sign of
        // the VAT.
        const CDecimal rate = ImportoIva.ConvToDecimal() / Imponibile.ConvToDecimal() * CDecimal(QStringLiteral("100"));
        PercIvaEffettiva = arrotonda(rate, CArrotonda(2, r.GetRoundingType()));
    }
    // Left until last, because a negative taxable amount would reverse the sign of the effective
    // rate.
    if (CodIvaConMeno)
        Imponibile = negativo(Imponibile);
    return true;
}

bool TipoMovCalcIva::ScriviValoriInRigaMov(TipoRiga &row)
{
    // Compares before writing, so that a row already holding these values is not touched and the
    // caller gets false.
    bool equal = true;
    for (const CampoScritto &f : kCampiScritti) {
        if (row.CampoDatiGet(f.ncd) != (this->*f.valore).toString()) {
            equal = false;
            break;
        }
    }
    if (equal)
        return false;
    // One difference rewrites all the fields, empty texts included, which replaces values left
    // from an earlier computation.
    for (const CampoScritto &f : kCampiScritti)
        row.CampoDatiSet(f.ncd, (this->*f.valore).toString());
    return true;
}
