// The popups of the message manager as the person sees them, recorded: for
// its lifetime it is the program's popup, with the test mode, the sound and
// the "don't warn" of the manager set as on the desktop; each message shown
// is noted (and handed to `mostrato`, when set) and answered at once.
#pragma once

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"

#include <QStringList>

#include <functional>

class BoxesShown : public IDlgAvvisaMessaggi
{
public:
    BoxesShown()
        : m_before(MsgMgr::GetPopup())
    {
        MsgMgr::SetPopup(this);
        ToolMgr::msgMgr->SetTestMode(false);
        ToolMgr::msgMgr->SetSuonoOn(false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    ~BoxesShown() override
    {
        ToolMgr::msgMgr->SetTestMode(true);
        MsgMgr::SetPopup(m_before);
    }
    BoxesShown(const BoxesShown &) = delete;
    BoxesShown &operator=(const BoxesShown &) = delete;
    bool AvvisaMessaggio(const TipoMessaggio &message) override
    {
        texts << message.testo;
        if (mostrato)
            mostrato(message);
        return false;
    }
    QStringList texts;
    std::function<void(const TipoMessaggio &)> mostrato;

private:
    IDlgAvvisaMessaggi *m_before;
};
