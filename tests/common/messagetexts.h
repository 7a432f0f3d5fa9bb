// The texts of the messages the program's message manager holds, oldest
// first; with `extras`, their additional texts in the same order.
#pragma once

#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/common/toolmgr.h"

#include <QStringList>

inline QStringList messageTexts(QStringList *extras = nullptr)
{
    QStringList texts;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        texts << m.testo;
        if (extras)
            *extras << m.testoAggiuntivo;
    }
    return texts;
}
