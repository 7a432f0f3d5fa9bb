// The decoded row of the VAT codes table: the code, its group, the VAT
// account and where that account was found, and the results of the row's
// checks. Filled by ContBase::TipoIva_RiempiTipoIva.
#pragma once

#include "zelapp/rows/tiporigabase.h"

class TipoRigaCodIva : public TipoRigaBase
{
public:
    // Everything empty, no table, both rows -1, no flag; gr is overwritten
    // by every fill.
    void AzzeraValori() override
    {
        TipoRigaBase::AzzeraValori();
        codice.clear();
        gruppo.clear();
        contoId.clear();
        contoScritto.clear();
        contoUsato.clear();
        contoDivisa.clear();
        contoTabella = 0;
        contoRiga = -1;
        grRiga = -1;
        contoNonTrovato = codiceDoppio = gruppoECodice = gruppoDoppio = grNonTrovato = grUgualeGruppo =
            contoNonInDivisaBase = false;
    }

    QString codice;       // VatCode
    QString gruppo;       // Group
    QString gr;           // Gr
    QString contoId;      // account id of the usable account (its part 0)
    QString contoScritto; // VatAccount as typed
    QString contoUsato;   // VatAccount, empty when commented out by "["
    QString contoDivisa;  // Currency of the account's row
    qint32 contoTabella = 0; // 100 or 101 where found; 0 not looked up
    qint64 contoRiga = -1;
    qint64 grRiga = -1;   // row of the VAT codes table whose Group is gr
    bool contoNonTrovato = false;
    bool codiceDoppio = false;
    bool gruppoECodice = false;
    bool gruppoDoppio = false;
    bool grNonTrovato = false;
    bool grUgualeGruppo = false;
    bool contoNonInDivisaBase = false;
};
