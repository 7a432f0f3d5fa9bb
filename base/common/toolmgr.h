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
// only the services of this module and of the layers below. The operations
// that need a module above are declared there too: Start, Stop and
// SetWinMgr in base/app/toolmgrstart.h, the printer choice in
// ui/dialogs/toolmgr_printer.h.
//
// The window manager is set by the main window and never deleted here. All
// services live on the GUI thread.
#pragma once

#include "base/common/igestorefinestre.h"

#include <QDateTime>
#include <QString>

class WaitTool;
class StruFindReplace;

namespace ToolMgr
{
    extern WaitTool *waitTool;
    extern StruFindReplace *datiFind;
    extern IGestoreFinestre *windowMgr;
    // The printer used last, by name: kept by the windows' printer choice
    // (ui/dialogs/toolmgr_printer.h), forgotten at Start.
    extern QString appPrinterName;
    extern QDateTime startTime;

    inline WaitTool *GetWaitTool() { return waitTool; }

    // The last find-and-replace settings, shared by every table view so that
    // a search continues across tables and windows: a copy (defaults when
    // none is stored), and the record stored whole.
    StruFindReplace GetDatiFind();
    void SetDatiFind(const StruFindReplace &data);
    inline IGestoreFinestre *GetWinMgr() { return windowMgr; }

    // Whole minutes elapsed since the program started, by the program clock
    // (ZelClock): 0 during the first 59 seconds, 1 at exactly 60.
    int GetMinutesFromStart();
} // namespace ToolMgr
