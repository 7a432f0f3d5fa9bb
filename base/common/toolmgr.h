// The program-wide services that every module reaches without passing them
// around: the settings, the document manager, the message manager, progress
// and cancellation, the printer used last and the moment the program
// started. ToolMgr has no instances; Ru2App starts it at construction and
// stops it at destruction, so the services exist during every batch command
// and during the whole life of the main window.
//
// The window manager is set by the main window and never deleted here. All
// services live on the GUI thread.
#pragma once

#include "base/common/igestorefinestre.h"

#include <QDateTime>
#include <QString>

class QPrinter;
class QObject;

class ImpostazioniBase;
class WaitTool;
class ZelCartMgr;
class MsgMgr;
class StruFindReplace;
class CopiaRigheBuffer;

class ToolMgr
{
public:
    static ImpostazioniBase *impostazioniBase;
    static ZelCartMgr *cartMgr;
    static MsgMgr *msgMgr;
    static WaitTool *waitTool;
    static StruFindReplace *datiFind;
    static CopiaRigheBuffer *copyRigheBuffer;
    static IGestoreFinestre *windowMgr;
    static QString appPrinterName;
    static QDateTime startTime;

    // Creates every service that is still missing, then reads the settings.
    // Defined in base/app (toolmgrstart.cpp), the module that knows them all.
    static bool Start();
    // Deletes the services in reverse order of need and nulls the pointers.
    static void Stop();

    static ImpostazioniBase *GetImpostazioniBase() { return impostazioniBase; }
    static ZelCartMgr *GetCartMgr() { return cartMgr; }
    static MsgMgr *GetMsgMgr() { return msgMgr; }
    static WaitTool *GetWaitTool() { return waitTool; }
    static CopiaRigheBuffer *GetCopyRigheBuffer() { return copyRigheBuffer; }

    // The last find-and-replace settings, shared by every table view so that
    // a search continues across tables and windows: a copy (defaults when
    // none is stored), and the record stored whole.
    static StruFindReplace GetDatiFind();
    static void SetDatiFind(const StruFindReplace &data);
    static IGestoreFinestre *GetWinMgr() { return windowMgr; }

    // Stores the main window's window manager and has every change of the
    // settings redraw the document windows (its RifareVisualizzazione())
    // while the manager's QObject lives. Called where the window manager's
    // class is known:
    //     ToolMgr::SetWinMgr(manager);
    template <class W>
    static void SetWinMgr(W *manager)
    {
        SetWinMgr(manager, manager);
    }
    // The same with the window manager's QObject given apart (defined with
    // Start, in base/app).
    static void SetWinMgr(IGestoreFinestre *manager, QObject *managerObject);

    // Whole minutes elapsed since the program started, by the program clock
    // (ZelClock): 0 during the first 59 seconds, 1 at exactly 60.
    static int GetMinutesFromStart();

    // Remembers the name of a valid printer with a name.
    static void SaveAppPrinter(QPrinter *printer);
    // Selects the remembered printer, else the first valid one; without any,
    // or with one that reports no resolution, the output becomes PDF.
    // Both are defined with the windows (ui/base/toolmgr_printer.cpp): only
    // they print, and a batch run never loads the printing library.
    static void RestoreAppPrinter(QPrinter *printer);

private:
    ToolMgr() = delete;
};
