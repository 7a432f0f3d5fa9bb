/*
 * Turns a text id into its source string and key by using the id as the position in one constant
 * table, so the rows must keep the order of the enum values.
 */
#include "zelapp/exchangerates/cambitext.h"

#include <QtGlobal>

namespace {

struct CambiTextEntry
{
    const char *source;
    const char *key;
};

// Indexed by id.
const CambiTextEntry kCambiTextEntries[] = {
    {QT_TRANSLATE_NOOP("CambiText", "New exchange rate series"), "NUOVASERIE"}, // 0
    {QT_TRANSLATE_NOOP("CambiText", "Select the desired date"), "SCEGLIDATACAMBIO"}, // 1
    {QT_TRANSLATE_NOOP("CambiText", "Most recent exchange rates"), "ULTIMICAMBI"}, // 2
    {QT_TRANSLATE_NOOP("CambiText", "Table %1"), "CAMBIODATABELLA"}, // 3
    {QT_TRANSLATE_NOOP("CambiText", "Table %1 as %2"), "CAMBIODATABELLAALLADATA"}, // 4
};

} // namespace

CambiText::CambiText(TextId id, int count)
    : TextDef("CambiText", count)
{
    const int index = static_cast<int>(id);
    // With five rows, ids 0 to 4 pass, while -1 or 5 returns before the array is read.
    if (index < 0 || index >= int(sizeof(kCambiTextEntries) / sizeof(kCambiTextEntries[0])))
        return;
    set(kCambiTextEntries[index].source, nullptr, kCambiTextEntries[index].key);
}
