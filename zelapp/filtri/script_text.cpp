// The English texts are the sources of the translations: keep them as they are.
#include "zelapp/filtri/script_text.h"

#include <QtGlobal>

namespace {

// One row of a text table. The id is not stored in it: a row's position is its id, so it must
// stand at the index equal to its enum value.
struct ScriptEntry
{
    // QT_TRANSLATE_NOOP leaves the literal unchanged and only marks it for extraction; its context
    // must equal the one the constructor passes to TextDef.
    const char *source;
    const char *key;
};

const ScriptEntry kScriptText[] = {
    {QT_TRANSLATE_NOOP("ScriptText", "Line: %1"), "LINE_NUMBER"}, // 0
};

// A row inserted in the middle would shift every later message to the wrong id; add new ones at
// the end together with their enum value. The %1 and %2 marks are stored as they are, and nothing
// here fills them.
const ScriptEntry kScriptMsg[] = {
    {QT_TRANSLATE_NOOP("ScriptMsg", "Script aborted by user"), "SCRIPT_ABORTED_BY_USER"}, // 0
    {QT_TRANSLATE_NOOP("ScriptMsg", "Script aborted by timeout"), "SCRIPT_ABORTED_BY_TIMEOUT"}, // 1
    {QT_TRANSLATE_NOOP("ScriptMsg", "Function 'exec(string)' not found"), "ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND"}, // 2
    {QT_TRANSLATE_NOOP("ScriptMsg", "File not found: %1"), "ERROR_SCRIPT_FILE_NOT_FOUND"}, // 3
    {QT_TRANSLATE_NOOP("ScriptMsg", "Ui file not valid: %1"), "ERROR_SCRIPT_UI_FILE_NOT_VALID"}, // 4
    {QT_TRANSLATE_NOOP("ScriptMsg", "Security error: path contains '..'"), "SECURITY_ERROR_PATH_WITH_PARENT_FOLDER"}, // 5
    {QT_TRANSLATE_NOOP("ScriptMsg", "Security error: qml outside a .rcc resource file"), "SECURITY_ERROR_QML_OUTSIDE_RESOURCE"}, // 6
    {QT_TRANSLATE_NOOP("ScriptMsg", "Security error: %1 lies outside the script's folder"), "SECURITY_ERROR_PATH_OUTSIDE_FOLDER"}, // 7
    {QT_TRANSLATE_NOOP("ScriptMsg", "%1 is not a regular file of at most %2 bytes"), "ERROR_SCRIPT_FILE_NOT_REGULAR"}, // 8
    {QT_TRANSLATE_NOOP("ScriptMsg", "The script's text is longer than %1 characters"), "ERROR_SCRIPT_TEXT_TOO_LONG"}, // 9
    // 10 to 15 are the texts of QtScriptBounds, which every script engine
    // translates in this context when it is made: keep them equal.
    {QT_TRANSLATE_NOOP("ScriptMsg", "%1 would make a text longer than %2 characters"), "ERROR_SCRIPT_CALL_TEXT_TOO_LONG"}, // 10
    {QT_TRANSLATE_NOOP("ScriptMsg", "%1 would go through more than %2 elements"), "ERROR_SCRIPT_CALL_TOO_MANY_ELEMENTS"}, // 11
    {QT_TRANSLATE_NOOP("ScriptMsg", "The script engine could not be given its bounds: no script runs on it"), "ERROR_SCRIPT_ENGINE_WITHOUT_BOUNDS"}, // 12
    {QT_TRANSLATE_NOOP("ScriptMsg", "%1 cannot put a getter or setter on Object.prototype or Array.prototype"), "ERROR_SCRIPT_ACCESSOR_ON_PROTOTYPE"}, // 13
    {QT_TRANSLATE_NOOP("ScriptMsg", "%1 cannot run while Object.prototype or Array.prototype has another prototype"), "ERROR_SCRIPT_PROTOTYPES_CHANGED"}, // 14
    {QT_TRANSLATE_NOOP("ScriptMsg", "%1 would nest its groups deeper than %2"), "ERROR_SCRIPT_GROUPS_TOO_DEEP"}, // 15
};

// Taking the array by reference lets the compiler deduce N, so the bound follows the table when
// rows are added.
template <int N>
const ScriptEntry *find(const ScriptEntry (&table)[N], int id)
{
    // With the 16 messages, id 15 gives the last row, while 16 and -1 give null.
    return id >= 0 && id < N ? &table[id] : nullptr;
}

} // namespace

ScriptText::ScriptText(TextId id, int count)
    : TextDef("ScriptText", count)
{
    if (const ScriptEntry *e = find(kScriptText, id))
        set(e->source, nullptr, e->key);
}

ScriptMsg::ScriptMsg(TextId id, int count)
    : TextDef("ScriptMsg", count)
{
    // For an id without a row, set is not called and the base keeps what its constructor gave it.
    if (const ScriptEntry *e = find(kScriptMsg, id))
        set(e->source, nullptr, e->key);
}
