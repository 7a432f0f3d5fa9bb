// The texts of the XBRL export: the caption of its page, and the message
// of a linkbase the reader would not follow or a schema it would not read.
#pragma once

#include "system/textdef.h"

class XbrlText : public TextDef
{
public:
    enum TextId { CAPTION_TABXBRL = 0 };
    // Any other id gives a definition with context and count only.
    XbrlText(TextId id, int count = -1);
};

class XbrlMsg : public TextDef
{
public:
    enum TextId { ERR_LINKBASE_RIFIUTATO = 0, ERR_PREFISSO_NON_VALIDO = 1, ERR_SCHEMA_COME_USCITA = 2,
                  ERR_SCHEMA_TROPPO_GRANDE = 3 };
    // Any other id gives a definition with context and count only.
    XbrlMsg(TextId id, int count = -1);
};
