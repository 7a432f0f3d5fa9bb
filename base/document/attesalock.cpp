/*
 * Reports a lock wait through the running progress step: the first call of the functor announces
 * it, later calls only poll for a cancel, and the destructor restores the step's text if an
 * announcement was made.
 */
#include "base/document/attesalock.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/messages/msgmgr.h"
#include "system/textdef.h"

#include <QtGlobal>

#include <cstdio>

namespace {

class AttesaMsg : public TextDef
{
public:
    AttesaMsg()
        : TextDef("AttesaLock", -1)
    {
        set(QT_TRANSLATE_NOOP("AttesaLock", "Waiting for another program to release %1 ..."), nullptr,
            "ATTESALOCK");
    }
};

} // namespace

AttesaLock::AttesaLock(const QString &path, const QString &stepText)
    : m_path(path)
    , m_stepText(stepText)
{
}

AttesaLock::~AttesaLock()
{
    WaitTool *wait = ToolMgr::GetWaitTool();
    // A lock obtained at the first try never sets m_told, so the step's text is then left
    // untouched.
    if (m_told && !m_stepText.isEmpty() && wait && wait->Running())
        wait->SetText(m_stepText);
}

QString AttesaLock::Testo(const QString &path)
{
    AttesaMsg text;
    text.addArg(path);
    return text.translate();
}

bool AttesaLock::operator()()
{
    WaitTool *wait = ToolMgr::GetWaitTool();
    if (!m_told) {
        m_told = true;
        const QString text = Testo(m_path);
        if (!m_stepText.isEmpty() && wait && wait->Running())
            wait->SetText(text);
        const MsgMgr *messages = ToolMgr::msgMgr;
        if (messages && messages->IsCmdMode()) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            std::fflush(stderr);
        }
    }
    // Without a wait tool nothing can cancel, so the answer is to keep waiting and the limit is
    // left to the caller.
    return !wait || wait->Step(qint64(0));
}
