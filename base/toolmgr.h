// The program-wide services that every module reaches without passing them
// around: settings, progress and cancellation, the printer used last and the
// moment the program started. ToolMgr has no instances; Ru2App starts it at
// construction and stops it at destruction, so the services exist during
// every batch command and during the whole life of the main window.
//
// The document manager, the message manager, the shared find-and-replace
// settings, the copied-rows buffer and the window manager are held here as
// well; each is created here once its class exists in the program (the
// window manager is set by the main window and never deleted here).
#pragma once

#include <QDateTime>
#include <QString>

class ImpostazioniBase;
class WaitTool;
class ZelCartMgr;
class MsgMgr;
class StruFindReplace;
class CopiaRigheBuffer;
class ZDWindowMangager;
class QPrinter;

class ToolMgr
{
public:
    static ImpostazioniBase *impostazioniBase;
    static ZelCartMgr *cartMgr;
    static MsgMgr *msgMgr;
    static WaitTool *waitTool;
    static StruFindReplace *datiFind;
    static CopiaRigheBuffer *copyRigheBuffer;
    static ZDWindowMangager *windowMgr;
    static QString appPrinterName;
    static QDateTime startTime;

    // Creates every service that is still missing, then reads the settings.
    static bool Start();
    // Deletes the services in reverse order of need and nulls the pointers.
    static void Stop();

    static ImpostazioniBase *GetImpostazioniBase() { return impostazioniBase; }
    static ZelCartMgr *GetCartMgr() { return cartMgr; }
    static MsgMgr *GetMsgMgr() { return msgMgr; }
    static WaitTool *GetWaitTool() { return waitTool; }
    static CopiaRigheBuffer *GetCopyRigheBuffer() { return copyRigheBuffer; }
    static ZDWindowMangager *GetWinMgr() { return windowMgr; }

    // Whole minutes elapsed since the program started (by the program clock).
    static int GetMinutesFromStart();

    static void SaveAppPrinter(QPrinter *printer);
    static void RestoreAppPrinter(QPrinter *printer);

private:
    ToolMgr() = delete;
};
