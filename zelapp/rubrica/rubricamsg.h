// The messages of the address book's labels: wrong label counts and sizes,
// texts too long for a label, an empty composition, a field not found.
#pragma once

#include "system/textdef.h"

class RubricaMsg : public TextDef
{
public:
    enum TextId {
        NONRLABEL = 0,
        NOVALINIZIOLABEL = 1,
        CANNOTPRINTLABEL = 2,
        DIMLABELWRONG = 3,
        CAMPILABELVUOTO = 4,
        ERR_NONCISTA = 5,
        TEXTEXCEEDSSIZE = 6,
        INITSTAMPARETT = 7,
        ERR_CAMPONONTROVATO = 8,
    };
    // The entry of id with plural count count (-1: none); an id outside the
    // table gives an empty definition.
    RubricaMsg(TextId id, int count = -1);

protected:
    // The same entries in another translation context.
    RubricaMsg(const char *context, TextId id, int count);
};
