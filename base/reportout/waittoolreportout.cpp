/*
 * Links two signal paths: layout progress runs from the output to the wait tool as a count that
 * only rises, and the tool's cancel runs back to the output's CancelTask.
 */
#include "base/reportout/waittoolreportout.h"

#include "base/common/toolmgr.h"
#include "base/messages/apptext.h"
#include "base/reportout/ireportout.h"

namespace Report {

WaitToolReportOut::WaitToolReportOut(IReportOut &output)
    : access(AppText(AppText::WAIT_LAYOUT_IN_PROGRESS).translate(), WaitTool::PROGRESS_RANGE)
{
    connect(&output, &IReportOut::LayoutProgressChanged, this, &WaitToolReportOut::SetProgress);
    if (WaitTool *tool = access.GetWaitTool())
        connect(tool, &WaitTool::canceled, &output, &IReportOut::CancelTask);
}

WaitToolReportOut::~WaitToolReportOut()
{
    access.Stop();
}

void WaitToolReportOut::SetProgress(long value)
{
    // After 400, a reset to 0 or a repeated 400 is dropped; 401 is the next count shown.
    if (value <= highest)
        return;
    highest = value;
    if (WaitTool *tool = access.GetWaitTool())
        tool->SetActualCount(value);
}

void WaitToolReportOut::SetStatus(const QString &text)
{
    if (WaitTool *tool = access.GetWaitTool())
        tool->SetText(text);
}

} // namespace Report
