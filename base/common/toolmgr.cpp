#include "base/common/toolmgr.h"

#include "base/document/copiarighebuffer.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/common/strufindreplace.h"
#include "base/document/zelcartmgr.h"
#include "base/common/waittool.h"
#include "system/zelclock.h"

#include <QPrinter>
#include <QPrinterInfo>

ImpostazioniBase *ToolMgr::impostazioniBase = nullptr;
ZelCartMgr *ToolMgr::cartMgr = nullptr;
MsgMgr *ToolMgr::msgMgr = nullptr;
WaitTool *ToolMgr::waitTool = nullptr;
StruFindReplace *ToolMgr::datiFind = nullptr;
CopiaRigheBuffer *ToolMgr::copyRigheBuffer = nullptr;
ZDWindowMangager *ToolMgr::windowMgr = nullptr;
QString ToolMgr::appPrinterName;
// Taken when the program's static data is initialised, before main runs.
QDateTime ToolMgr::startTime = ZelClock::now();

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

StruFindReplace ToolMgr::GetDatiFind()
{
    return datiFind ? *datiFind : StruFindReplace();
}

void ToolMgr::SetDatiFind(const StruFindReplace &data)
{
    if (datiFind)
        *datiFind = data;
    else
        datiFind = new StruFindReplace(data);
}

void ToolMgr::SetWinMgr(ZDWindowMangager *manager, QObject *managerObject)
{
    QObject::disconnect(g_winMgrConnection);
    windowMgr = manager;
    if (impostazioniBase && managerObject)
        g_winMgrConnection = QObject::connect(impostazioniBase, SIGNAL(ImpostazioniChanged()), managerObject,
                                              SLOT(RifareVisualizzazione()));
}

int ToolMgr::GetMinutesFromStart()
{
    const qint64 secs = startTime.secsTo(ZelClock::now());
    return int(secs / 60);
}

void ToolMgr::SaveAppPrinter(QPrinter *printer)
{
    if (!printer || !printer->isValid())
        return;
    const QString name = printer->printerName();
    if (!name.isEmpty())
        appPrinterName = name;
}

void ToolMgr::RestoreAppPrinter(QPrinter *printer)
{
    if (!printer)
        return;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (!appPrinterName.isEmpty()) {
        for (const QPrinterInfo &info : printers) {
            if (info.printerName() == appPrinterName) {
                printer->setPrinterName(info.printerName());
                break;
            }
        }
    }
    if (!printer->isValid()) {
        for (const QPrinterInfo &info : printers) {
            printer->setPrinterName(info.printerName());
            if (printer->isValid())
                break;
        }
    }
    if (!printer->isValid() || printer->logicalDpiX() == 0 || printer->logicalDpiY() == 0)
        printer->setOutputFormat(QPrinter::PdfFormat);
}
