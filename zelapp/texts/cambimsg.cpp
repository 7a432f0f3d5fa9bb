/*
 * Turns a message id of the exchange-rate module into a text definition with its English source
 * and its key. The constructor first hands context and plural count to the base class, then uses
 * the id as a position in a constant table. The order of the rows must therefore follow the TextId
 * values in the header.
 */
#include "zelapp/texts/cambimsg.h"

#include <QtGlobal>

namespace {

struct CambiMsgEntry
{
    // Marked under the context "CambiMsg", which must stay equal to the one given to TextDef.
    const char *source;
    const char *key;
};

// Indexed by id.
const CambiMsgEntry kCambiMsgEntries[] = {
    {QT_TRANSLATE_NOOP("CambiMsg", "Currency not found in the exchange rate history file"), "DIVISANONTROVINSTORICO"}, // 0
    {QT_TRANSLATE_NOOP("CambiMsg", "Currency found but multiplier is different"), "MOLTIPLICATOREDIVERSO"}, // 1
    {QT_TRANSLATE_NOOP("CambiMsg", "If the exchange rate has a date, this exchange rate is being used to fill out new transactions"), "CAMBIOCONDATA"}, // 2
    {QT_TRANSLATE_NOOP("CambiMsg", "File with currency list not found or not valid"), "MANCA_FILECAMBI"}, // 3
    {QT_TRANSLATE_NOOP("CambiMsg", "This file uses incompatible exchange rates.\nSome calculated amounts can differ from previous versions of the program.\nYou have to correct the exchange rates manually."), "CAMBINONCOMPATIBILI"}, // 4
    {QT_TRANSLATE_NOOP("CambiMsg", "Possible incompatible indirect exchange rate when multiplier is greater than 1.0."), "MOLTNONCOMPATIBILE"}, // 5
    {QT_TRANSLATE_NOOP("CambiMsg", "Exchange rate without date not found"), "errCambioAperturaNonTrovato"}, // 6
    {QT_TRANSLATE_NOOP("CambiMsg", "Warning: exchange rate already exists"), "wrnCambioDoppio"}, // 7
    {QT_TRANSLATE_NOOP("CambiMsg", "Warning: historical exchange rate with different multiplier"), "wrnCambioStoricoConMoltDiverso"}, // 8
};

} // namespace

CambiMsg::CambiMsg(TextId id, int count)
    : TextDef("CambiMsg", count)
{
    // As an int the id can be tested at both ends; 8 is the last valid one, and 9 leaves source
    // and key unset.
    const int index = static_cast<int>(id);
    if (index < 0 || index >= int(sizeof(kCambiMsgEntries) / sizeof(kCambiMsgEntries[0])))
        return;
    set(kCambiMsgEntries[index].source, nullptr, kCambiMsgEntries[index].key);
}
