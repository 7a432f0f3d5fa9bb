/*
 * Turns a message id into a text definition by taking the source text and key at that position in
 * a fixed table. The public constructor delegates to the protected one with the context "RubrMsg";
 * a derived class can pass another context and share the same entries. Because the id is the array
 * index, the order of the entries must match TextId, and a new message goes at the same place in
 * both.
 */
#include "zelapp/rubrica/rubricamsg.h"

#include <QtGlobal>

namespace {

struct RubricaMsgEntry
{
    const char *source;
    const char *key;
};

// Indexed by id.
const RubricaMsgEntry kRubricaMsgEntries[] = {
    {QT_TRANSLATE_NOOP("RubrMsg", "Number of horizontal or vertical labels incorrectly inserted"), "NONRLABEL"}, // 0
    {QT_TRANSLATE_NOOP("RubrMsg", "Value exceeding the number of existing labels"), "NOVALINIZIOLABEL"}, // 1
    {QT_TRANSLATE_NOOP("RubrMsg", "Some texts length exceeds label size. Continue anyway?"), "CANNOTPRINTLABEL"}, // 2
    {QT_TRANSLATE_NOOP("RubrMsg", "Label size incorrect: check margins and borders."), "DIMLABELWRONG"}, // 3
    {QT_TRANSLATE_NOOP("RubrMsg", "Selection fields area for printing labels is blank"), "CAMPILABELVUOTO"}, // 4
    {QT_TRANSLATE_NOOP("RubrMsg", "Too wide"), "ERR_NONCISTA"}, // 5
    {QT_TRANSLATE_NOOP("RubrMsg", "Text length exceeds label size"), "TEXTEXCEEDSSIZE"}, // 6
    {QT_TRANSLATE_NOOP("RubrMsg", "Wait: Printing rectangle...."), "INITSTAMPARETT"}, // 7
    {QT_TRANSLATE_NOOP("RubrMsg", "Field not found: %1"), "ERR_CAMPONONTROVATO"}, // 8
};

} // namespace

RubricaMsg::RubricaMsg(TextId id, int count)
    : RubricaMsg("RubrMsg", id, count)
{
}

RubricaMsg::RubricaMsg(const char *context, TextId id, int count)
    : TextDef(context, count)
{
    const int index = static_cast<int>(id);
    // With nine entries 8 is the last valid id; -1 or 9 returns before set, with only the context
    // and count given.
    if (index < 0 || index >= int(sizeof(kRubricaMsgEntries) / sizeof(kRubricaMsgEntries[0])))
        return;
    set(kRubricaMsgEntries[index].source, nullptr, kRubricaMsgEntries[index].key);
}
