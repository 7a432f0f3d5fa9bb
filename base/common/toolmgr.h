// The program-wide services that every module reaches without passing them
// around: the settings, the document manager, the message manager, progress
// and cancellation, the find-and-replace record, the copied rows, the window
// manager, the printer used last and the moment the program started.
// ToolMgr has no instances: it is a namespace of pointers and operations.
// Ru2App starts it at construction and stops it at destruction, so the
// services exist during every batch command and during the whole life of
// the main window.
//
// Each pointer is declared by the module that defines its type, so that no
// module names a type of a module above it: ToolMgr::impostazioniBase in
// base/settings/impostazionibase.h, ToolMgr::msgMgr in
// base/messages/msgmgr.h, ToolMgr::cartMgr in base/document/zelcartmgr.h,
// ToolMgr::copyRigheBuffer in base/document/copiarighebuffer.h. Here are
// only the services of this module and of the layers below.
//
// The window manager is set by the main window and never deleted here. All
// services live on the GUI thread.
#pragma once

#include "base/common/igestorefinestre.h"

#include <QDateTime>
#include <QString>

class QPrinter;
class QObject;

class WaitTool;
class StruFindReplace;

namespace ToolMgr
{
    extern WaitTool *waitTool;
    extern StruFindReplace *datiFind;
    extern IGestoreFinestre *windowMgr;
    extern QString appPrinterName;
    extern QDateTime startTime;

    // Creates every service that is still missing, then reads the settings.
    // Defined in base/app (toolmgrstart.cpp), the module that knows them all.
    bool Start();
    // Deletes the services in reverse order of need and nulls the pointers.
    void Stop();

    inline WaitTool *GetWaitTool() { return waitTool; }

    // The last find-and-replace settings, shared by every table view so that
    // a search continues across tables and windows: a copy (defaults when
    // none is stored), and the record stored whole.
    StruFindReplace GetDatiFind();
    void SetDatiFind(const StruFindReplace &data);
    inline IGestoreFinestre *GetWinMgr() { return windowMgr; }

    // Stores the main window's window manager and has every change of the
    // settings redraw the document windows (its RifareVisualizzazione())
    // while the manager's QObject lives; the manager's QObject is given
    // apart (defined with Start, in base/app).
    void SetWinMgr(IGestoreFinestre *manager, QObject *managerObject);
    // The same, called where the window manager's class is known:
    //     ToolMgr::SetWinMgr(manager);
    template <class W>
    void SetWinMgr(W *manager)
    {
        SetWinMgr(manager, manager);
    }

    // Whole minutes elapsed since the program started, by the program clock
    // (ZelClock): 0 during the first 59 seconds, 1 at exactly 60.
    int GetMinutesFromStart();

    // Remembers the name of a valid printer with a name.
    void SaveAppPrinter(QPrinter *printer);
    // Selects the remembered printer, else the first valid one; without any,
    // or with one that reports no resolution, the output becomes PDF.
    // Both are defined with the windows (ui/dialogs/toolmgr_printer.cpp): only
    // they print, and a batch run never loads the printing library.
    void RestoreAppPrinter(QPrinter *printer);
} // namespace ToolMgr
