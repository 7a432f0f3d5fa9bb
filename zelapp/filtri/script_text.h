// The text tables of the script module: ScriptText (texts) and ScriptMsg
// (messages, whose key is also the help id). The script dialogs share them.
#pragma once

#include "system/textdef.h"

class ScriptText : public TextDef
{
public:
    enum TextId { LINE_NUMBER = 0 };
    // An id outside the table gives a definition with context and count only.
    ScriptText(TextId id, int count = -1);
};

class ScriptMsg : public TextDef
{
public:
    enum TextId {
        SCRIPT_ABORTED_BY_USER = 0,
        SCRIPT_ABORTED_BY_TIMEOUT = 1,
        ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND = 2,
        ERROR_SCRIPT_FILE_NOT_FOUND = 3,
        ERROR_SCRIPT_UI_FILE_NOT_VALID = 4,
        SECURITY_ERROR_PATH_WITH_PARENT_FOLDER = 5,
        SECURITY_ERROR_QML_OUTSIDE_RESOURCE = 6,
        SECURITY_ERROR_PATH_OUTSIDE_FOLDER = 7,
        ERROR_SCRIPT_FILE_NOT_REGULAR = 8,
        ERROR_SCRIPT_TEXT_TOO_LONG = 9,
        ERROR_SCRIPT_CALL_TEXT_TOO_LONG = 10,
        ERROR_SCRIPT_CALL_TOO_MANY_ELEMENTS = 11,
        ERROR_SCRIPT_ENGINE_WITHOUT_BOUNDS = 12,
        ERROR_SCRIPT_ACCESSOR_ON_PROTOTYPE = 13,
        ERROR_SCRIPT_PROTOTYPES_CHANGED = 14,
        ERROR_SCRIPT_GROUPS_TOO_DEEP = 15
    };
    ScriptMsg(TextId id, int count = -1);
};
