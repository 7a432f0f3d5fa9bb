// The messages of the exchange-rate module: the standard currency list, the
// check of a rate row, the import of rates and the conversion of old files.
#pragma once

#include "system/textdef.h"

class CambiMsg : public TextDef
{
public:
    enum TextId {
        DIVISANONTROVINSTORICO = 0,
        MOLTIPLICATOREDIVERSO = 1,
        CAMBIOCONDATA = 2,
        MANCA_FILECAMBI = 3,
        CAMBINONCOMPATIBILI = 4,
        MOLTNONCOMPATIBILE = 5,
        errCambioAperturaNonTrovato = 6,
        wrnCambioDoppio = 7,
        wrnCambioStoricoConMoltDiverso = 8,
    };
    // The entry of id with plural count count (-1: none); an id outside the
    // table gives an empty definition.
    CambiMsg(TextId id, int count = -1);
};
