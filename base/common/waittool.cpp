/*
 * Keeps a stack of nested progress steps and turns it into one per-mille value, one status text
 * and one outcome, told to listeners by Qt signals. Start on an empty stack begins an operation,
 * further ones nest inside it, and the Stop that empties the stack ends it with finished. Step and
 * the setters change the innermost entry, then emit stateChanged only if enough time has passed.
 * Cancelling just sets a flag, which the working code learns of when Step returns false. Stop
 * removes whatever step is last, so the scoped helpers must close in reverse order of opening.
 */
#include "base/common/waittool.h"

#include "base/common/toolmgr.h"
#include "system/csystem.h"
#include "system/guiapplication.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include <time.h>

int WaitTool::STEP_UPDATE_INTERVAL = 80;

WaitTool::WaitTool(QObject *parent)
    : QObject(parent)
{
}

WaitTool::~WaitTool()
{
    // Never leave the busy cursor behind when the tool goes away mid-step.
    while (m_cursorsSet > 0)
        restoreCursor();
}

void WaitTool::setBusyCursor()
{
    if (signalsBlocked() || !GuiApplication())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    ++m_cursorsSet;
}

void WaitTool::restoreCursor()
{
    if (m_cursorsSet <= 0)
        return;
    if (GuiApplication())
        QGuiApplication::restoreOverrideCursor();
    // Counted down even when there is no GUI application to restore, or the loops in Reset and the
    // destructor would not end.
    --m_cursorsSet;
}

qint64 WaitTool::elapsedNow() const
{
    return m_timer.isValid() ? m_timer.elapsed() : 0;
}

void WaitTool::Start(const QString &text, qint64 maximum)
{
    WaitStep step;
    step.text = text;
    // nestedProgress divides by the maximum, so zero and negative values become 1.
    step.maximum = maximum < 1 ? 1 : maximum;
    m_steps.append(step);
    if (m_steps.size() == 1) {
        m_timer.start();
        m_total = 0;
        m_cancelPending = false;
        m_fallito = false;
        m_riuscito = false;
        m_rinuncia = false;
        if (!signalsBlocked())
            setBusyCursor();
        emit started();
        emitState();
    } else {
        emitStateTimed();
    }
}

void WaitTool::Start(qint64 maximum)
{
    Start(QString(), maximum);
}

void WaitTool::Stop()
{
    if (m_steps.isEmpty())
        return;
    const WaitStep removed = m_steps.takeLast();
    if (m_steps.isEmpty()) {
        // The mark leaves with the step, so it is copied first: a finished handler that calls
        // GetEsito finds the stack already empty and reads m_riuscito.
        m_riuscito = removed.riuscito;
        if (!signalsBlocked())
            restoreCursor();
        emit finished(removed.text);
        return;
    }
    const bool innerPaused = m_steps.last().paused;
    if (removed.paused != innerPaused && !signalsBlocked()) {
        if (innerPaused)
            restoreCursor();
        else
            setBusyCursor();
    }
}

void WaitTool::Pause()
{
    if (m_steps.isEmpty())
        return;
    if (!m_steps.last().paused && !signalsBlocked())
        restoreCursor();
    // A pause is an ordinary step with maximum 1 and count 0, so nestedProgress keeps its value:
    // the share is divided by 1 and nothing is added.
    WaitStep step;
    step.paused = true;
    step.maximum = 1;
    m_steps.append(step);
    // The time worked so far is banked here, so that Resume can drop only the time spent waiting.
    m_total += int(elapsedNow());
    m_timer.start();
    emitState();
}

void WaitTool::RestartTimerUncounted()
{
    m_timer.start();
}

void WaitTool::Resume()
{
    RestartTimerUncounted();
    // The paused step must be the last one: steps opened during the pause have to be closed
    // before, or one of them would be removed instead.
    Stop();
}

void WaitTool::Reset()
{
    m_steps.clear();
    m_cancelPending = false;
    m_fallito = false;
    // Nothing said the operations thrown away were done.
    m_riuscito = false;
    m_rinuncia = false;
    while (m_cursorsSet > 0)
        restoreCursor();
    emit finished(QString());
}

void WaitTool::StopAll()
{
    Reset();
}

void WaitTool::Cancel()
{
    m_cancelPending = true;
    emit canceled();
}

void WaitTool::AnnullaInCorso()
{
    if (WaitTool *wait = ToolMgr::waitTool)
        if (wait->Running())
            wait->m_rinuncia = true;
}

void WaitTool::SetFallito()
{
    if (!m_steps.isEmpty())
        m_fallito = true;
}

void WaitTool::SetRiuscito(int level)
{
    // Levels count from 1, the list from 0. A level past the end, as after Reset emptied the list,
    // is ignored.
    if (level >= 1 && level <= m_steps.size())
        m_steps[level - 1].riuscito = true;
}

WaitTool::Esito WaitTool::GetEsito() const
{
    // The order of the tests is the precedence: cancel request, failure mark, the outermost step's
    // word, then a declined question. An operation marked both failed and succeeded therefore
    // reads Fallito.
    if (m_cancelPending)
        return Esito::Annullato;
    if (m_fallito)
        return Esito::Fallito;
    const bool said = m_steps.isEmpty() ? m_riuscito : m_steps.first().riuscito;
    if (said)
        return Esito::Riuscito;
    return m_rinuncia ? Esito::Annullato : Esito::Fallito;
}

void WaitTool::SetActualCount(qint64 count)
{
    if (m_steps.isEmpty())
        return;
    m_steps.last().count = count;
    emitStateTimed();
}

void WaitTool::SetMaxCount(qint64 _maxCount)
{
    if (m_steps.isEmpty())
        return;
    m_steps.last().maximum = _maxCount < 1 ? 1 : _maxCount;
    emitStateTimed();
}

void WaitTool::SetShowStatusDetails(bool showDetails)
{
    m_details = showDetails;
    emit detailsEnabled(showDetails);
}

void WaitTool::SetText(QString cs)
{
    if (m_steps.isEmpty())
        return;
    m_steps.last().text = cs;
    emitStateTimed();
}

bool WaitTool::Step(qint64 incr)
{
    if (!m_steps.isEmpty()) {
        m_steps.last().count += incr;
        stepTimed();
    }
    return !m_cancelPending;
}

bool WaitTool::Step()
{
    return Step(qint64(1));
}

bool WaitTool::Step(QString cs, qint64 incr)
{
    if (!m_steps.isEmpty()) {
        m_steps.last().text = cs;
        m_steps.last().count += incr;
        stepTimed();
    }
    return !m_cancelPending;
}

bool WaitTool::Step(QString cs)
{
    return Step(cs, 1);
}

int WaitTool::nestedProgress() const
{
    float share = 1000.0f;
    float progress = 0.0f;
    // One unit of a step is the whole range of the step inside it. With an outer step at 1 of 4
    // and an inner one at 5 of 10, share goes 250 then 25, and progress 250 then 250 + 125 = 375.
    for (const WaitStep &s : m_steps) {
        share = share / float(s.maximum);
        progress = progress + float(s.count) * share;
        if (share < 1.0f)
            break;
    }
    int p = int(progress);
    if (p < 0)
        p = 0;
    // A step whose count reached its maximum would give 1000, the value that stands for no
    // operation running.
    if (p > 999)
        p = 999;
    return p;
}

int WaitTool::GetStatusProgress() const
{
    if (m_cancelPending)
        return 999;
    if (m_steps.isEmpty())
        return 1000;
    return nestedProgress();
}

QString WaitTool::GetStatusText() const
{
    if (m_cancelPending)
        return tr("Canceling operation ...");
    if (m_steps.isEmpty())
        return tr("No pending operation ...");
    if (m_details) {
        QStringList texts;
        for (const WaitStep &s : m_steps)
            if (!s.text.isEmpty())
                texts.append(s.text);
        return texts.join(QStringLiteral("; "));
    }
    return m_steps.first().text;
}

int WaitTool::TimeElapsed()
{
    if (m_steps.isEmpty())
        return m_total;
    return m_total + int(elapsedNow());
}

int WaitTool::TimeToCompletion()
{
    if (m_steps.isEmpty())
        return 0;
    const int t = m_total + int(elapsedNow());
    if (m_cancelPending)
        return t / 999;
    const int p = nestedProgress();
    if (p == 0)
        return t;
    // Average time per mille so far, times the mille left: 5000 ms at 250 gives 20 * 750 = 15000
    // ms. At 0 there is no average to take, hence the return above.
    return (t / p) * (1000 - p);
}

void WaitTool::emitState()
{
    if (m_cancelPending)
        return;
    const int progress = m_steps.isEmpty() ? 1000 : nestedProgress();
    emit stateChanged(GetStatusText(), progress);
    // Elapsed time moves into the total and the timer restarts, so the same timer tells
    // emitStateTimed how long ago the last signal was.
    m_total += int(elapsedNow());
    m_timer.start();
}

void WaitTool::stepTimed()
{
    // Steps come by the hundred thousand (one per journal line and series):
    // the precise clock is read at most once per tick of the coarse one,
    // which costs a fraction of it. Its tick (a few milliseconds) is far
    // below the update interval. With no interval every step shows.
#ifdef CLOCK_MONOTONIC_COARSE
    if (STEP_UPDATE_INTERVAL > 0) {
        timespec now;
        if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0) {
            // Whole milliseconds: 12 s and 345678901 ns give 12345. A further step in the same
            // tick stops at the comparison below; if the clock cannot be read, the precise one
            // decides.
            const qint64 ms = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
            if (ms == m_ultimoControllo)
                return;
            m_ultimoControllo = ms;
        }
    }
#endif
    emitStateTimed();
}

void WaitTool::emitStateTimed()
{
    if (elapsedNow() >= STEP_UPDATE_INTERVAL)
        emitState();
}

bool WaitTool::eventFilter(QObject *watched, QEvent *event)
{
    if (m_steps.isEmpty())
        return QObject::eventFilter(watched, event);
    // Returning true makes Qt drop the event, so these presses do not reach the watched object
    // while a step is open. Escape also does what Cancel does.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        CSystem::MessageBeep();
        return true;
    case QEvent::KeyPress: {
        CSystem::MessageBeep();
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            m_cancelPending = true;
            emit canceled();
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

// ---------------------------------------------------------------------------

WaitToolStep::WaitToolStep(const QString &text, qint64 maximum)
{
    if (ToolMgr::GetWaitTool())
        m_access.reset(text.isEmpty() ? new WaitToolAccess(maximum) : new WaitToolAccess(text, maximum));
}

WaitToolStep::WaitToolStep(qint64 maximum)
    : WaitToolStep(QString(), maximum)
{
}

bool WaitToolStep::Step(qint64 incr)
{
    return !m_access || (*m_access)->Step(incr);
}

void WaitToolStep::SetMaxCount(qint64 maximum)
{
    if (m_access)
        (*m_access)->SetMaxCount(maximum);
}

bool WaitToolStep::Riuscito(bool done)
{
    if (m_access)
        m_access->Riuscito(done);
    return done;
}

bool WaitToolStep::Concludi(bool done)
{
    if (m_access)
        m_access->Concludi(done);
    return done;
}

WaitToolAccess::WaitToolAccess(const QString &text, qint64 maximum)
{
    if (WaitTool *w = GetWaitTool()) {
        w->Start(text, maximum);
        // Read right after Start, the count is this step's own level: 1 when it opened the
        // operation.
        m_level = w->StepCount();
    } else {
        m_stopped = true;
    }
}

WaitToolAccess::WaitToolAccess(qint64 maximum)
{
    if (WaitTool *w = GetWaitTool()) {
        w->Start(maximum);
        m_level = w->StepCount();
    } else {
        m_stopped = true;
    }
}

WaitToolAccess::~WaitToolAccess()
{
    Stop();
}

WaitTool *WaitToolAccess::GetWaitTool() const
{
    return ToolMgr::waitTool;
}

void WaitToolAccess::Stop()
{
    if (m_stopped)
        return;
    // Set so that the destructor, running after an explicit Stop, does not remove a second step,
    // which would be the parent's.
    m_stopped = true;
    if (WaitTool *w = GetWaitTool())
        w->Stop();
}

void WaitToolAccess::Fallito()
{
    if (m_stopped)
        return;
    if (WaitTool *w = GetWaitTool())
        w->SetFallito();
}

bool WaitToolAccess::Riuscito(bool done)
{
    if (!done || m_stopped)
        return done;
    if (WaitTool *w = GetWaitTool())
        w->SetRiuscito(m_level);
    return done;
}

bool WaitToolAccess::Concludi(bool done)
{
    if (done)
        Riuscito();
    else
        Fallito();
    return done;
}

void WaitToolAccess::EnableStatusDetails()
{
    m_detailsEnabled = true;
    if (WaitTool *w = GetWaitTool())
        w->SetShowStatusDetails(true);
}

void WaitToolAccess::DisableStatusDetails()
{
    m_detailsEnabled = false;
    if (WaitTool *w = GetWaitTool())
        w->SetShowStatusDetails(false);
}

WaitToolPauser::WaitToolPauser()
{
    if (WaitTool *w = ToolMgr::waitTool) {
        w->Pause();
        m_paused = true;
    }
}

WaitToolPauser::~WaitToolPauser()
{
    Resume();
}

void WaitToolPauser::Resume()
{
    // After an explicit Resume the destructor calls this again; m_paused then keeps it from
    // closing a step that is not the pause.
    if (m_paused && ToolMgr::waitTool)
        ToolMgr::waitTool->Resume();
    m_paused = false;
}

WaitToolDisabler::WaitToolDisabler()
{
    if (ToolMgr::waitTool)
        ToolMgr::waitTool->blockSignals(true);
}

WaitToolDisabler::~WaitToolDisabler()
{
    EnableSignals();
}

void WaitToolDisabler::EnableSignals()
{
    if (ToolMgr::waitTool)
        ToolMgr::waitTool->blockSignals(false);
}
