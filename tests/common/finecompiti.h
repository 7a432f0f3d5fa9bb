// How the progress tasks that ended during a run ended, as the window's
// status bar would tell: "text|failed|canceled" for each, the flags 0 or 1.
#pragma once

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace ZelTest {

inline QStringList FineDeiCompiti(const std::function<void()> &run)
{
    QStringList ends;
    WaitTool *wait = ToolMgr::GetWaitTool();
    QObject listener;
    if (wait)
        QObject::connect(wait, &WaitTool::finished, &listener, [&](const QString &operation) {
            const WaitTool::Esito end = wait->GetEsito();
            ends << QStringLiteral("%1|%2|%3")
                        .arg(operation)
                        .arg(int(end == WaitTool::Esito::Fallito))
                        .arg(int(end == WaitTool::Esito::Annullato));
        });
    run();
    return ends;
}

} // namespace ZelTest
