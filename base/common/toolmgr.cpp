#include "base/common/toolmgr.h"

#include "base/common/strufindreplace.h"
#include "base/common/waittool.h"
#include "system/zelclock.h"


WaitTool *ToolMgr::waitTool = nullptr;
StruFindReplace *ToolMgr::datiFind = nullptr;
IGestoreFinestre *ToolMgr::windowMgr = nullptr;
QString ToolMgr::appPrinterName;
// Taken when the program's static data is initialised, before main runs.
QDateTime ToolMgr::startTime = ZelClock::now();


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

int ToolMgr::GetMinutesFromStart()
{
    // Read on every change of a cell. A local time would read the time-zone
    // file again on each call (mktime), so both moments are compared as UTC
    // milliseconds, and the unpinned clock is read without a local time.
    static const qint64 startMs = startTime.toMSecsSinceEpoch();
    const qint64 nowMs =
        ZelClock::isFixed() ? ZelClock::now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
    return int((nowMs - startMs) / 60000);
}
