// The two text tables of the XBRL export. The English texts are the stored
// sources of the translations.
#include "zelapp/xbrl/xbrltext.h"

#include <QtGlobal>

namespace {

struct XbrlEntry
{
    const char *source;
    const char *key;
};

// An entry's position is its id. QT_TRANSLATE_NOOP marks the text for the translation tools and
// leaves it untranslated here.
const XbrlEntry kXbrlText[] = {
    {QT_TRANSLATE_NOOP("XbrlText", "Xbrl"), "CAPTION_TABXBRL"}, // 0
};

// An entry inserted in the middle would shift the ids after it and pair them with the wrong texts.
const XbrlEntry kXbrlMsg[] = {
    {QT_TRANSLATE_NOOP("XbrlMsg", "Linkbase not read: only files of at most 64 MiB inside the folder of the taxonomy schema are read"),
     "ERR_LINKBASE_RIFIUTATO"}, // 0
    {QT_TRANSLATE_NOOP("XbrlMsg", "The XBRL prefix is not a valid XML name"), "ERR_PREFISSO_NON_VALIDO"}, // 1
    {QT_TRANSLATE_NOOP("XbrlMsg", "The XBRL instance cannot replace a file of the taxonomy"),
     "ERR_SCHEMA_COME_USCITA"}, // 2
    {QT_TRANSLATE_NOOP("XbrlMsg", "The taxonomy schema is larger than 64 MiB and is not read; nothing is written"),
     "ERR_SCHEMA_TROPPO_GRANDE"}, // 3
};

// N is deduced from the array, so the bound follows the table: kXbrlMsg has four entries, ids 0 to
// 3 are found, -1 and 4 give null.
template <int N>
const XbrlEntry *findXbrl(const XbrlEntry (&table)[N], int id)
{
    return id >= 0 && id < N ? &table[id] : nullptr;
}

} // namespace

XbrlText::XbrlText(TextId id, int count)
    : TextDef("XbrlText", count)
{
    // For an id outside the table set is not called, and the object stays as the TextDef
    // constructor left it.
    if (const XbrlEntry *e = findXbrl(kXbrlText, int(id)))
        set(e->source, nullptr, e->key);
}

XbrlMsg::XbrlMsg(TextId id, int count)
    : TextDef("XbrlMsg", count)
{
    if (const XbrlEntry *e = findXbrl(kXbrlMsg, int(id)))
        set(e->source, nullptr, e->key);
}
