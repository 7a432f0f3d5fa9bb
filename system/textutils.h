// Helpers on user-interface texts.
#pragma once

#include <QString>

class TextUtils
{
public:
    // A menu command's text as plain text: "..." removed, accelerator marks
    // removed ("&&" stands for one "&"), trimmed. "&Open..." gives "Open".
    static QString StrippedTextMenu(const QString &text);
};
