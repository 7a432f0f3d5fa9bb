// Progress and cancellation of long operations that run on the GUI thread.
//
// One WaitTool exists per process (ToolMgr::waitTool). A computation opens a
// step, advances it and closes it; steps nest, so a routine reporting
// progress can run inside another one and the whole still shows one value
// from 0 to 999 per mille. Every advance returns false once the user asked to
// cancel. The rest of the program uses the scoped helpers WaitToolAccess,
// WaitToolPauser and WaitToolDisabler rather than the tool directly.
//
// An operation ends as failed unless it ends saying it succeeded: the owner
// of the outermost step says so (WaitToolAccess::Riuscito) once it did what
// it was asked, and nothing else can make it read done. So a task, today's
// or a new one, that returns early on an error it reported, or that forgets
// to say anything, never reads done; the windows' status bars read GetEsito
// as the last step closes.
#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVector>

class WaitTool : public QObject
{
    Q_OBJECT
public:
    struct WaitStep
    {
        QString text;
        bool paused = false;
        // Its owner said it did what it was asked (read for the outermost).
        bool riuscito = false;
        qint64 maximum = 1;
        qint64 count = 0;
    };

    // Least time in milliseconds between two timed state signals.
    static int STEP_UPDATE_INTERVAL;
    // The count of a step that shows per-mille progress.
    static constexpr qint64 PROGRESS_RANGE = 1000;

    explicit WaitTool(QObject *parent = nullptr);
    ~WaitTool() override;

    void Start(const QString &text, qint64 maximum);
    void Start(qint64 maximum);
    void Stop();

    // How an operation ends.
    enum class Esito
    {
        Riuscito, // its outermost step's owner said it did what it was asked
        Fallito, // it did not say so, or a step said it failed
        Annullato, // the person asked to stop it
    };

    bool CancelPending() const { return m_cancelPending; }
    // Marks the running operation as failed: it ends without having been
    // done (what went wrong was told to the person by its own message). A
    // mark from a nested step fails the whole operation, whatever the
    // outermost step says. Cleared, like the cancel request, when the next
    // operation starts.
    void SetFallito();
    // The owner of the step at level (1 the outermost, as StepCount counted
    // when it opened) did what it was asked. Only the outermost step's word
    // makes the operation succeed; a nested step's is a routine's, whose
    // caller says for the whole.
    void SetRiuscito(int level);
    // The person declined to go on with the running operation (answered
    // a question or a dialog of it with Cancel): unless its outermost step
    // still says it succeeded (a caller that goes on another way), it ends
    // as canceled, not as failed. Nothing else is stopped: no cancel is
    // requested. Nothing without the tool or with no operation running.
    static void AnnullaInCorso();
    // While an operation runs, how it would end now; once its last step
    // closed (in the finished handler and after), how it ended, until the
    // next operation starts. A cancel request wins: the task was stopped.
    Esito GetEsito() const;
    bool Running() const { return !m_steps.isEmpty(); }
    bool Paused() const { return !m_steps.isEmpty() && m_steps.last().paused; }
    bool ShowStatusDetails() const { return m_details; }
    int StepCount() const { return m_steps.size(); }
    void Pause();
    void Resume();
    void Reset();
    void StopAll();

    int GetStatusProgress() const;
    QString GetStatusText() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Restarts the timer without counting the time since the last restart
    // (the time spent in a paused step).
    void RestartTimerUncounted();

signals:
    void canceled();
    void detailsEnabled(bool enabled);
    void started();
    void stateChanged(QString state, int progress);
    void finished(QString operation);

public slots:
    void Cancel();
    void SetActualCount(qint64 count);
    void SetMaxCount(qint64 _maxCount);
    void SetShowStatusDetails(bool showDetails);
    void SetText(QString cs);
    bool Step(qint64 incr);
    bool Step();
    bool Step(QString cs, qint64 incr);
    bool Step(QString cs);
    int TimeElapsed();
    int TimeToCompletion();

private:
    int nestedProgress() const;
    qint64 elapsedNow() const;
    void emitState();
    void emitStateTimed();
    void stepTimed();
    void setBusyCursor();
    void restoreCursor();

    bool m_cancelPending = false;
    bool m_fallito = false;
    // What the outermost step said, kept once it closed.
    bool m_riuscito = false;
    // The person declined a question or dialog of the operation.
    bool m_rinuncia = false;
    bool m_details = false;
    QVector<WaitStep> m_steps;
    QElapsedTimer m_timer;
    int m_total = 0;
    int m_cursorsSet = 0;
    // The coarse clock (ms) when a step last read the precise one.
    qint64 m_ultimoControllo = -1;
};

// Opens a progress step on the program's WaitTool for the lifetime of the
// access object. The WaitTool must exist (ToolMgr::Start).
class WaitToolAccess
{
public:
    WaitToolAccess(const QString &text, qint64 maximum);
    explicit WaitToolAccess(qint64 maximum);
    ~WaitToolAccess();
    WaitToolAccess(const WaitToolAccess &) = delete;
    WaitToolAccess &operator=(const WaitToolAccess &) = delete;

    WaitTool *operator->() const { return GetWaitTool(); }
    WaitTool *GetWaitTool() const;
    void Stop();
    // The operation this step belongs to failed (see WaitTool::SetFallito);
    // nothing once the step was closed.
    void Fallito();
    // This step did what it was asked: said by every task that succeeds,
    // before its step closes. Without it the operation ends as failed when
    // this is its outermost step (see WaitTool::SetRiuscito); nothing once
    // the step was closed. Said only when done; returns done.
    bool Riuscito(bool done = true);
    // Riuscito when done, else Fallito (which fails the whole operation
    // even from a nested step); returns done.
    bool Concludi(bool done);
    void EnableStatusDetails();
    void DisableStatusDetails();

private:
    bool m_stopped = false;
    bool m_detailsEnabled = false;
    // The level of this step (WaitTool::StepCount once it opened).
    int m_level = 0;
};

// A progress task for code that also runs without the progress tool (tools,
// batch helpers and tests): it reports only while the tool exists.
class WaitToolStep
{
public:
    WaitToolStep(const QString &text, qint64 maximum);
    explicit WaitToolStep(qint64 maximum);
    WaitToolStep(const WaitToolStep &) = delete;
    WaitToolStep &operator=(const WaitToolStep &) = delete;
    // Advances the step; false once the user asked to cancel (never without
    // the tool).
    bool Step(qint64 incr = 1);
    void SetMaxCount(qint64 maximum);
    // As WaitToolAccess::Riuscito and Concludi.
    bool Riuscito(bool done = true);
    bool Concludi(bool done);
    // The step, null without the tool.
    WaitToolAccess *access() const { return m_access.get(); }

private:
    std::unique_ptr<WaitToolAccess> m_access;
};

// Pauses the progress while a modal dialog or a script waits for the user.
class WaitToolPauser
{
public:
    WaitToolPauser();
    ~WaitToolPauser();
    WaitToolPauser(const WaitToolPauser &) = delete;
    WaitToolPauser &operator=(const WaitToolPauser &) = delete;
    void Resume();

private:
    bool m_paused = false;
};

// Blocks the progress signals (and the busy cursor) for its lifetime.
class WaitToolDisabler
{
public:
    WaitToolDisabler();
    ~WaitToolDisabler();
    WaitToolDisabler(const WaitToolDisabler &) = delete;
    WaitToolDisabler &operator=(const WaitToolDisabler &) = delete;
    void EnableSignals();
};
