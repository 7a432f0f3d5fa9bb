#pragma once

// The fields of a row of the VAT codes table, as the decoding of a
// transaction row and the VAT calculator both read them.
struct CampiTabCodIva
{
    enum {
        NCD_CODICE_CODICE = 1011,
        NCD_CODICE_DOVUTA = 1015,
        NCD_CODICE_PERC = 1016,
        NCD_CODICE_CONTO = 1017,
        NCD_CODICE_TIPOIMPORTO = 1018,
        NCD_CODICE_SULLORDO = 1019,
        NCD_CODICE_SENZAAVVISO = 1020,
        NCD_CODICE_ROUNDMIN = 1021
    };
};
