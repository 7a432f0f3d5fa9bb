// The texts of the exchange-rate module: the title of a new rate series,
// the undated entry of the date list, the rate suggestions of a rate table.
#pragma once

#include "system/textdef.h"

class CambiText : public TextDef
{
public:
    enum TextId {
        NUOVASERIE = 0,
        SCEGLIDATACAMBIO = 1,
        ULTIMICAMBI = 2,
        CAMBIODATABELLA = 3,
        CAMBIODATABELLAALLADATA = 4,
    };
    // The entry of id with plural count count (-1: none); an id outside the
    // table gives an empty definition.
    CambiText(TextId id, int count = -1);
};
