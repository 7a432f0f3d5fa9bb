#include "base/document/writerefusal.h"

#include "base/common/toolmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/filecontent.h"

WriteRefusal WriteRefusal::Of(DocumentSaveFile::Replaces rule, const FileContent &found)
{
    switch (DocumentSaveFile::RefusalOf(rule, found)) {
    case DocumentSaveFile::Refusal::NewerDocument:
        return WriteRefusal(AppMsg(AppMsg::VERSIONEPIURECENTE).addArg(found.GetVersion()));
    case DocumentSaveFile::Refusal::NotADocument:
        return WriteRefusal(AppMsg(AppMsg::ERR_FILENONDOCUMENTO));
    case DocumentSaveFile::Refusal::ADocument:
        return WriteRefusal(AppMsg(AppMsg::ERR_FILEDOCUMENTO));
    case DocumentSaveFile::Refusal::Permitted:
    case DocumentSaveFile::Refusal::Unreadable:
        break;
    }
    return WriteRefusal();
}

WriteRefusal WriteRefusal::OlderWithoutBackup()
{
    return WriteRefusal(AppMsg(AppMsg::ERR_FILEPRECEDENTESENZABAK));
}

void WriteRefusal::Post(const QString &path, IMsgCartella *place) const
{
    MsgMgr *messages = ToolMgr::msgMgr;
    if (!messages)
        return;
    messages->SetMsgDisplay(true);
    if (!m_reason.isEmpty())
        messages->Aggiungi(m_reason, path, place);
    messages->Aggiungi(AppMsg(AppMsg::ERR_FILENONSCRIVE), path, place);
}
