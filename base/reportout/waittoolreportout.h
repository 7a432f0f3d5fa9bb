// WaitToolReportOut: shows an output's layout progress in the program's
// wait dialog and carries the dialog's cancel to the output. It opens one
// wait step of WaitTool::PROGRESS_RANGE counts for its lifetime; the count
// only rises, so the progress a layout context resets to 0 never moves the
// bar back. The output must outlive the bridge.
#pragma once

#include "base/common/waittool.h"

#include <QObject>

namespace Report {

class IReportOut;

class WaitToolReportOut : public QObject
{
    Q_OBJECT

public:
    explicit WaitToolReportOut(IReportOut &output);
    ~WaitToolReportOut() override;

    long GetHighestProgress() const { return highest; }
    // The layout did what it was asked (see WaitToolAccess::Riuscito).
    bool Riuscito(bool done = true) { return access.Riuscito(done); }

protected slots:
    void SetProgress(long value);
    void SetStatus(const QString &text);

private:
    long highest = 0;
    WaitToolAccess access;
};

} // namespace Report
