/*
 * Picks by id the English source text and key that the TextDef base works from when asked to
 * translate.
 */
#include "system/systemtext.h"

SystemText::SystemText(TextId id, int count)
    : TextDef("SystemText", count)
{
    // There is no default case, so an id outside the enum reaches no set() call.
    switch (id) {
    case NAME_APP:
        set("Zelmar Accounting",
            "Localised application name", "NAME_APP");
        break;
    case CAPTION_APP:
        set("Zelmar", "Main windows caption",
            "CAPTION_APP");
        break;
    case CAPTION_APP_STAMPA:
        set("Zelmar", "Print preview caption",
            "CAPTION_APP_STAMPA");
        break;
    }
}

SystemMsg::SystemMsg(TextId id, int count)
    : TextDef("SystemMsg", count)
{
    // These messages pass null where the captions above pass a descriptive note.
    switch (id) {
    case ERR_FILENONTROVATO:
        set("File not found", nullptr, "ERR_FILENONTROVATO");
        break;
    case ERR_ACCESSOCANCELLA:
        set("Deleting not permitted", nullptr, "ERR_ACCESSOCANCELLA");
        break;
    case ERR_CANCELLA:
        set("Deleting error", nullptr, "ERR_CANCELLA");
        break;
    }
}
