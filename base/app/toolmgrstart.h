// The start and stop of ToolMgr's services, and the window manager's hand-over.
// They live at the top of base/ because they create or wire services of
// every module (settings, messages, documents); the modules below only read
// the pointers that ToolMgr holds (base/common/toolmgr.h and the pointers
// each module declares beside its type).
#pragma once

#include "base/common/toolmgr.h"

class QObject;

namespace ToolMgr
{
    // Creates every service that is still missing, then reads the settings.
    bool Start();
    // Deletes the services in reverse order of need and nulls the pointers.
    void Stop();

    // Stores the main window's window manager and has every change of the
    // settings redraw the document windows (its RifareVisualizzazione())
    // while the manager's QObject lives; the manager's QObject is given
    // apart.
    void SetWinMgr(IGestoreFinestre *manager, QObject *managerObject);
    // The same, called where the window manager's class is known:
    //     ToolMgr::SetWinMgr(manager);
    template <class W>
    void SetWinMgr(W *manager)
    {
        SetWinMgr(manager, manager);
    }
} // namespace ToolMgr
