// ToolMgr's services are created and wired here, at the top of base/, because they
// come from every module (settings, messages, documents); the modules below
// only read the pointers that ToolMgr holds.
#include "base/app/toolmgrstart.h"

#include "base/common/strufindreplace.h"
#include "base/common/waittool.h"
#include "base/converters/archiviato.h"
#include "base/document/copiarighebuffer.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"

namespace {
// The connection of the settings' change signal to the window manager.
QMetaObject::Connection g_winMgrConnection;
} // namespace

bool ToolMgr::Start()
{
    if (!impostazioniBase)
        impostazioniBase = new ImpostazioniBase(nullptr);
    if (!cartMgr)
        cartMgr = new ZelCartMgr();
    if (!msgMgr)
        msgMgr = new MsgMgr();
    if (!datiFind)
        datiFind = new StruFindReplace;
    if (!waitTool)
        waitTool = new WaitTool(nullptr);
    if (!copyRigheBuffer)
        copyRigheBuffer = new CopiaRigheBuffer;
    // The export of a whole document is made by the converters' driver.
    IArchiviaTo::SetFactory(&ArchiviaTo::CreaArchiviaToNormale);
    appPrinterName.clear();
    impostazioniBase->ReadImpostazioniFromProfile();
    // A change of settings reaches every open document (its undo limit).
    QObject::connect(impostazioniBase, &ImpostazioniBase::ImpostazioniChanged, cartMgr,
                     &ZelCartMgr::UpdateImpostazioniBaseChange, Qt::UniqueConnection);
    return true;
}

void ToolMgr::Stop()
{
    // The document manager closes every document still open.
    delete cartMgr;
    cartMgr = nullptr;
    delete impostazioniBase;
    impostazioniBase = nullptr;
    delete msgMgr;
    msgMgr = nullptr;
    delete datiFind;
    datiFind = nullptr;
    delete waitTool;
    waitTool = nullptr;
    delete copyRigheBuffer;
    copyRigheBuffer = nullptr;
}

void ToolMgr::SetWinMgr(IGestoreFinestre *manager, QObject *managerObject)
{
    QObject::disconnect(g_winMgrConnection);
    windowMgr = manager;
    // The manager's QObject is the connection's context: the connection ends
    // with it even when nobody resets the pointer.
    if (impostazioniBase && manager && managerObject)
        g_winMgrConnection = QObject::connect(impostazioniBase, &ImpostazioniBase::ImpostazioniChanged, managerObject,
                                              [manager] { manager->RifareVisualizzazione(); });
}
