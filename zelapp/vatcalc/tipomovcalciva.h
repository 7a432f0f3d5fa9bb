// The VAT of one transaction row: from the row's VAT code and amount it
// derives the taxable amount, the VAT, its deductible and non-deductible
// parts, the effective rate, a credit-card commission and the two gross
// amounts a posting needs, and writes them into the row's VAT fields.
//
// A calculator serves one row and lives on the caller's stack: build it,
// call CalcolaImportiIva with the row and its amount, read the public
// fields. Every amount and rate is a text in stored form (an empty text is
// zero); arithmetic runs in CDecimal and every result is written back
// through the amount rounding, so a zero result is an empty text.
#pragma once

#include "system/cstringw.h"
#include "zelapp/rows/campitabcodiva.h"
#include "zelapp/vatcalc/icontacalciva.h"

#include <QString>

class TipoRiga;

// The fields of a row of the VAT codes table (NCD_CODICE_...) come from
// CampiTabCodIva.
class TipoMovCalcIva : public CampiTabCodIva
{
public:
    // Fields of a transaction row that hold the VAT of the row.
    enum CampoMov {
        NCD_IMPONIBILE = 1100,
        NCD_CODIVA = 1111,
        NCD_PERCIVA = 1112,
        NCD_PERCTRATTCC = 1113,
        NCD_CONTOIVA = 1114,
        NCD_IMPORTOIVA = 1115,
        NCD_PERCNONDEDUCIBILE = 1116,
        NCD_IVADEDUCIBILE = 1117,
        NCD_PERCIVAEFFETTIVA = 1119,
        NCD_IMPORTOLORDOREGISTRATO = 1121,
        NCD_IMPORTOSENZAIVADEDUCIBILE = 1122,
        NCD_SEGNONEGATIVO = 1124,
        NCD_ERROREIVA = 1125,
        NCD_IVANONDEDUCIBILE = 1126,
        NCD_IVADOVUTA = 1130,
        NCD_TIPOIMPORTO = 1131,
        NCD_ARROTONDAMENTOMINIMO = 1141,
        NCD_IMPORTOTRATTCC = 1142,
        NCD_PERCIVASULLORDO = 1144
    };

    // The members that read the accounting object (this constructor, both
    // LeggiValoriDaTabCodIva, CalcolaImportiIva, VuotaValoriInRigaMov) are
    // in tipomovcalciva_conta.cpp.
    // Binds to the accounting object (may be null); the amount rounding is
    // the document's, or 0 decimals half up without one.
    explicit TipoMovCalcIva(IContaCalcIva *cont);

    // Clears the flags; with all also every text.
    void AzzeraValori(bool all);
    // The row's VAT code and the values of that code; false without a VAT
    // codes table, for an empty or commented-out code and for an unknown
    // code (CodIvaNonTrovato).
    bool LeggiValoriDaTabCodIva(const TipoRiga &row);
    // The same for a code given as text; CodIva is left as it was.
    bool LeggiValoriDaTabCodIva(const QString &code);
    // The calculator read back from the row's VAT fields.
    bool LeggiValoriDaRigaMov(const TipoRiga &row);
    // The flags derived after the text fields were set directly.
    void CompletaValoriLetti();
    // The computation on the transaction amount; false when the VAT exceeds
    // the amount.
    bool CalcolaImportiIva_Calcola(const CStringW &amount);
    // Reads, computes and writes the row; on failure the row's VAT fields
    // are cleared.
    bool CalcolaImportiIva(TipoRiga &row, const CStringW &amount);
    // True when the row was changed.
    bool ScriviValoriInRigaMov(TipoRiga &row);
    bool VuotaValoriInRigaMov(TipoRiga &row);

    // The computations alone; each returns true and overwrites its outputs.
    static bool CalcolaPercIvaPerCalcolo(const CStringW &percSulLordo, const CStringW &perc, CStringW &out,
                                         const CArrotonda &rounding);
    static bool CalcolaImportoIvaDeducibileDaImportoIva(const CStringW &importoIva, const CStringW &percNonDeducibile,
                                                        CStringW &ivaDeducibile, const CArrotonda &rounding,
                                                        const CStringW &minimum);
    static bool CalcolaImportoLordoIvaSenzaTrattCC(const CStringW &importo, const CStringW &percTrattCC,
                                                   CStringW &importoLordo, CStringW &importoTrattCC,
                                                   const CArrotonda &rounding);
    static bool CalcolaImportoLordoIvaDaImportoIva(const CStringW &importoIva, const CStringW &perc,
                                                   CStringW &imponibile, CStringW &importoLordo,
                                                   const CArrotonda &rounding, const CStringW &minimum);
    static bool CalcolaImportoLordoIvaDaImponibile(const CStringW &imponibile, const CStringW &perc,
                                                   CStringW &importoIva, CStringW &importoLordo,
                                                   const CArrotonda &rounding, const CStringW &minimum);
    static bool CalcolaImponibileIvaDaImportoLordo(const CStringW &importoLordo, const CStringW &perc,
                                                   CStringW &importoIva, CStringW &imponibile,
                                                   const CArrotonda &rounding, const CStringW &minimum);

    IContaCalcIva *Cont = nullptr;
    CArrotonda ArrotondaImporti;
    CStringW PercTrattCC;
    CStringW ImportoTrattCC;
    CStringW PercNonDeducibile;
    CStringW IvaNonDeducibile;
    CStringW IvaDeducibile;
    CStringW Imponibile;
    CStringW ImportoLordo;
    CStringW ImportoIva;
    CStringW PercIva;
    CStringW PercIvaPerCalcolo;
    CStringW PercIvaEffettiva;
    CStringW PercIvaSulLordo;
    CStringW CodIva;
    CStringW ContoIva;
    CStringW TipoImportoTesto;
    CStringW IvaDovutaTesto;
    CStringW SegnoNegativoTesto;
    CStringW ArrotondamentoMinimo;
    CStringW ImportoMov;
    CStringW ImportoLordoRegistrato;
    CStringW ImportoSenzaIvaDeducibile;
    CStringW ErroreIvaTesto;
    qint64 NrRigaCodIva = -1;
    bool CodIvaNonTrovato = false;
    bool ErroreIvaMaggioreImporto = false;
    bool RigaModificata = false;
    bool CodIvaConMeno = false;
    bool IvaDovuta = false;
    bool RegistraNegativo = false;
    // 0 the amount includes VAT, 1 it is net of VAT, 2 it is the VAT.
    qint32 TipoImporto = 0;

private:
    bool leggiCodice(const QString &code, const TipoRiga *row);
    void completaPercPerCalcolo();
};
