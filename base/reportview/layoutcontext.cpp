/*
 * Turns step counts into a progress value in thousandths, and keeps the messages and the shared
 * column layouts of a run. Apart from Reset, which clears the numbers itself, each change of
 * position or maximum ends in UpdateProgress, which emits only when the computed value differs
 * from the last one.
 */
#include "base/reportview/layoutcontext.h"

#include "base/reportview/iview.h"

namespace Report {

const INode *LayoutMsg::GetNode() const
{
    return view ? view->GetDocNode() : nullptr;
}

void LayoutContext::RemoveMessages(const IView *view)
{
    // Backwards, so that a removal shifts only entries that were already tested.
    for (int i = messages.size() - 1; i >= 0; --i) {
        if (messages.at(i).GetView() == view)
            messages.removeAt(i);
    }
}

QList<LayoutMsg> LayoutContext::TakeMessages()
{
    QList<LayoutMsg> taken;
    taken.reserve(messages.size());
    for (const LayoutMsg &message : qAsConst(messages))
        taken.append(LayoutMsg(message.GetCategory(), message.GetDescrizione(), nullptr, message.GetDataRef()));
    messages.clear();
    return taken;
}

int LayoutContext::ComputeProgress() const
{
    if (maxSteps == 0)
        return stepPos != 0 ? 1000 : 0;
    // In 64 bits, since the position times 1000 overflows an int above 2147483. 3 of 8 steps give
    // 375.
    const qint64 value = qint64(stepPos) * 1000 / maxSteps;
    // A started layout never shows 0, an overrun never more than 1000.
    if (value <= 0)
        return 1;
    return value > 1000 ? 1000 : int(value);
}

void LayoutContext::UpdateProgress()
{
    const int now = ComputeProgress();
    if (now != progress) {
        progress = now;
        emit LayoutProgressChanged(progress);
    }
}

void LayoutContext::SetLayoutStepPos(int position)
{
    stepPos = position;
    UpdateProgress();
}

void LayoutContext::SetLayoutMaxSteps(int maximum)
{
    maxSteps = maximum;
    UpdateProgress();
}

void LayoutContext::IncrLayoutStep(int steps)
{
    // The maximum goes up first and without a signal: from 4 of 4, one step leads straight to 5 of
    // 5 and stays at 1000, with no 800 in between.
    if (incrementMaxWithPos)
        maxSteps += steps;
    SetLayoutStepPos(stepPos + steps);
}

void LayoutContext::IncrLayoutMaxStep(int steps)
{
    SetLayoutMaxSteps(maxSteps + steps);
}

SegmentConstraintLayout *LayoutContext::GetTableColLayout(const QString &name, float totalLength)
{
    auto found = columnLayouts.find(name);
    if (found == columnLayouts.end())
        found = columnLayouts.insert(name, SegmentConstraintLayout(totalLength));
    return &found.value();
}

// Messages, column layouts and the cancelled flag stay. The signal goes out even if the progress
// was 0 already.
void LayoutContext::Reset(int)
{
    stepPos = 0;
    maxSteps = 0;
    progress = 0;
    emit LayoutProgressChanged(0);
}

} // namespace Report
