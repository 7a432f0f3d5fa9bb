// The system layer's own text tables: the application name and captions
// (SystemText) and the file messages (SystemMsg).
#pragma once

#include "system/textdef.h"

class SystemText : public TextDef
{
public:
    enum TextId {
        NAME_APP = 0,
        CAPTION_APP = 1,
        CAPTION_APP_STAMPA = 2,
    };
    SystemText(TextId id, int count = -1);
};

class SystemMsg : public TextDef
{
public:
    enum TextId {
        ERR_FILENONTROVATO = 0,
        ERR_ACCESSOCANCELLA = 1,
        ERR_CANCELLA = 2,
    };
    SystemMsg(TextId id, int count = -1);
};
