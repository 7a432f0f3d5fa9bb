// Progress and cancellation: nested progress, timed state signals, cancel,
// pause and the scoped helpers.
#include "common/zeltest.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_waittool {

class TestWaitTool : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ToolMgr::waitTool = new WaitTool;
        WaitTool::STEP_UPDATE_INTERVAL = 80;
    }
    void cleanup()
    {
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
    }

    void singleStepReportsHalfWay()
    {
        WaitTool *w = ToolMgr::waitTool;
        QSignalSpy state(w, &WaitTool::stateChanged);
        w->Start(200);
        for (int i = 0; i < 100; ++i)
            QVERIFY(w->Step(1));
        QCOMPARE(w->GetStatusProgress(), 500);
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        w->Step(0);
        QCOMPARE(state.last().at(1).toInt(), 500);
    }

    void nestedProgress_data()
    {
        QTest::addColumn<qint64>("outerMax");
        QTest::addColumn<qint64>("outerCount");
        QTest::addColumn<qint64>("innerMax");
        QTest::addColumn<qint64>("innerCount");
        QTest::addColumn<int>("expected");
        QTest::newRow("3 of 10, 2 of 4") << qint64(10) << qint64(3) << qint64(4) << qint64(2) << 350;
        QTest::newRow("count beyond maximum stops at 999") << qint64(2) << qint64(5) << qint64(1) << qint64(0) << 999;
        QTest::newRow("maximum below 1 is 1") << qint64(0) << qint64(0) << qint64(-5) << qint64(1) << 999;
    }
    void nestedProgress()
    {
        QFETCH(qint64, outerMax);
        QFETCH(qint64, outerCount);
        QFETCH(qint64, innerMax);
        QFETCH(qint64, innerCount);
        QFETCH(int, expected);
        WaitTool *w = ToolMgr::waitTool;
        w->Start(outerMax);
        w->SetActualCount(outerCount);
        w->Start(innerMax);
        w->SetActualCount(innerCount);
        QCOMPARE(w->GetStatusProgress(), expected);
    }

    void deeperStepsIgnoredOnceShareBelowOne()
    {
        WaitTool *w = ToolMgr::waitTool;
        w->Start(10);
        w->SetActualCount(1);
        w->Start(2000);
        w->SetActualCount(1000);
        const int before = w->GetStatusProgress();
        QCOMPARE(before, 150);
        w->Start(2);
        w->SetActualCount(1);
        QCOMPARE(w->GetStatusProgress(), before);
    }

    void firstStartEmitsStartedThenState()
    {
        WaitTool *w = ToolMgr::waitTool;
        QStringList order;
        connect(w, &WaitTool::started, this, [&order] { order << "started"; });
        connect(w, &WaitTool::stateChanged, this, [&order](QString, int) { order << "state"; });
        w->Start(QStringLiteral("Reading"), 10);
        QCOMPARE(order, QStringList() << "started" << "state");
        // Steps closer together than the interval emit nothing more.
        w->Step();
        w->Step();
        QCOMPARE(order.size(), 2);
    }

    void cancelStopsStepsAndState()
    {
        WaitTool *w = ToolMgr::waitTool;
        QSignalSpy canceled(w, &WaitTool::canceled);
        w->Start(10);
        w->Cancel();
        QCOMPARE(canceled.count(), 1);
        QSignalSpy state(w, &WaitTool::stateChanged);
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        QVERIFY(!w->Step());
        QCOMPARE(state.count(), 0);
        QCOMPARE(w->GetStatusProgress(), 999);
        QCOMPARE(w->GetStatusText(), QStringLiteral("Canceling operation ..."));
        w->Stop();
        // A new outermost step clears the request.
        w->Start(10);
        QVERIFY(w->Step());
    }

    // A step that fails marks its whole operation failed until the next
    // operation starts; a step that already closed marks nothing.
    void failureMarksTheOperation()
    {
        WaitTool *w = ToolMgr::waitTool;
        QStringList ends;
        connect(w, &WaitTool::finished, w, [&](const QString &operation) {
            ends << operation + (w->GetEsito() == WaitTool::Esito::Fallito ? " failed" : " done");
        });
        {
            WaitToolAccess outer(QStringLiteral("Outer"), 2);
            {
                WaitToolAccess inner(QStringLiteral("Inner"), 1);
                inner.Fallito();
            }
            outer.Riuscito();
            QCOMPARE(w->GetEsito(), WaitTool::Esito::Fallito);
        }
        {
            WaitToolAccess next(QStringLiteral("Next"), 1);
            QCOMPARE(w->GetEsito(), WaitTool::Esito::Fallito);
            WaitToolAccess closed(1);
            closed.Stop();
            closed.Fallito();
            next.Riuscito();
            QCOMPARE(w->GetEsito(), WaitTool::Esito::Riuscito);
        }
        w->Start(QStringLiteral("Reset"), 1);
        w->SetFallito();
        w->Reset();
        // With no operation running there is nothing to mark.
        w->SetFallito();
        w->SetRiuscito(1);
        QCOMPARE(ends, (QStringList{"Outer failed", "Next done", " failed"}));
    }

    // An operation ends done only when the owner of its outermost step said
    // so before the step closed; it ends failed when nobody said so, when
    // only a nested routine did, or when any step said it failed; canceled
    // when the person asked to stop it. The words are those of the steps
    // of a save and of a routine nested in it: "done", "failed", "done once
    // closed" (said after the step closed) or nothing.
    void outcomeOfAnOperation_data()
    {
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("ends");
        QTest::newRow("the task says it succeeded") << "done" << "" << false << "done";
        QTest::newRow("nothing said") << "" << "" << false << "failed";
        QTest::newRow("only the nested routine says it succeeded") << "" << "done" << false << "failed";
        QTest::newRow("the nested routine failed, the task says done") << "done" << "failed" << false << "failed";
        QTest::newRow("both say done") << "done" << "done" << false << "done";
        QTest::newRow("said once the step had closed") << "done once closed" << "" << false << "failed";
        QTest::newRow("the task says it failed") << "failed" << "done" << false << "failed";
        QTest::newRow("canceled, nothing said") << "" << "" << true << "canceled";
        QTest::newRow("canceled, the task still says done") << "done" << "" << true << "canceled";
        QTest::newRow("canceled, a step failed") << "" << "failed" << true << "canceled";
    }
    void outcomeOfAnOperation()
    {
        QFETCH(QString, outer);
        QFETCH(QString, inner);
        QFETCH(bool, cancel);
        QFETCH(QString, ends);
        WaitTool *w = ToolMgr::waitTool;
        const auto text = [w] {
            switch (w->GetEsito()) {
            case WaitTool::Esito::Riuscito: return QStringLiteral("done");
            case WaitTool::Esito::Fallito: return QStringLiteral("failed");
            case WaitTool::Esito::Annullato: return QStringLiteral("canceled");
            }
            return QString();
        };
        const auto say = [](WaitToolAccess &step, const QString &word) {
            if (word == QLatin1String("done"))
                step.Riuscito();
            else if (word == QLatin1String("failed"))
                step.Fallito();
        };
        // What the last operation left says nothing about this one.
        {
            WaitToolAccess before(QStringLiteral("Before"), 1);
            before.Fallito();
            before->Cancel();
        }
        QStringList finished;
        connect(w, &WaitTool::finished, this, [&](const QString &operation) { finished << operation + ' ' + text(); });
        {
            WaitToolAccess save(QStringLiteral("Saving"), 2);
            {
                WaitToolAccess routine(QStringLiteral("Writing"), 4);
                // A box the routine asks between does not end anything.
                {
                    WaitToolPauser pause;
                }
                say(routine, inner);
                if (cancel)
                    routine->Cancel();
            }
            QVERIFY(finished.isEmpty());
            if (outer == QLatin1String("done once closed")) {
                save.Stop();
                save.Riuscito();
            } else {
                say(save, outer);
            }
        }
        QCOMPARE(finished, QStringList{QStringLiteral("Saving ") + ends});
        // Kept once the operation ended, for whoever reads it after.
        QCOMPARE(text(), ends);
    }

    // Concludi says either word; Riuscito(false) says nothing, so that a
    // nested routine's "not done" leaves the whole to its caller.
    void concludiAndRiuscitoOfAResult()
    {
        WaitTool *w = ToolMgr::waitTool;
        {
            WaitToolAccess task(QStringLiteral("Export"), 1);
            {
                WaitToolAccess routine(1);
                QVERIFY(!routine.Riuscito(false));
            }
            QVERIFY(task.Concludi(true));
        }
        QCOMPARE(w->GetEsito(), WaitTool::Esito::Riuscito);
        {
            WaitToolAccess task(QStringLiteral("Export"), 1);
            {
                WaitToolAccess routine(1);
                QVERIFY(!routine.Concludi(false));
            }
            QVERIFY(task.Riuscito(true));
        }
        QCOMPARE(w->GetEsito(), WaitTool::Esito::Fallito);
        // A step of a routine that runs without the tool says nothing and
        // gives the result back.
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        WaitToolStep alone(QStringLiteral("alone"), 2);
        QVERIFY(alone.Step());
        QVERIFY(alone.Riuscito(true));
        QVERIFY(!alone.Concludi(false));
        ToolMgr::waitTool = new WaitTool;
    }

    // The person declined a question or dialog of the task: it ends
    // canceled, without a cancel request that would stop anything else; a
    // caller that goes on another way and says it succeeded ends done, a
    // step that failed still fails it. With nothing running there is
    // nothing to decline.
    void declinedTaskEndsCanceled_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("ends");
        QTest::newRow("declined") << "" << "canceled";
        QTest::newRow("declined, the task goes on and succeeds") << "done" << "done";
        QTest::newRow("declined, a step failed") << "failed" << "failed";
    }
    void declinedTaskEndsCanceled()
    {
        QFETCH(QString, then);
        QFETCH(QString, ends);
        WaitTool *w = ToolMgr::waitTool;
        WaitTool::AnnullaInCorso();
        {
            WaitToolAccess task(QStringLiteral("Convert"), 1);
            QCOMPARE(w->GetEsito(), WaitTool::Esito::Fallito);
            {
                WaitToolAccess question(1);
                WaitTool::AnnullaInCorso();
                if (then == QLatin1String("failed"))
                    question.Fallito();
            }
            QVERIFY(!w->CancelPending());
            QVERIFY(task->Step());
            if (then == QLatin1String("done"))
                task.Riuscito();
        }
        const WaitTool::Esito expected = ends == QLatin1String("done")     ? WaitTool::Esito::Riuscito
                                         : ends == QLatin1String("failed") ? WaitTool::Esito::Fallito
                                                                           : WaitTool::Esito::Annullato;
        QCOMPARE(w->GetEsito(), expected);
        // The next operation starts without it.
        {
            WaitToolAccess next(QStringLiteral("Next"), 1);
        }
        QCOMPARE(w->GetEsito(), WaitTool::Esito::Fallito);
    }

    void closingStepsSignals()
    {
        WaitTool *w = ToolMgr::waitTool;
        QSignalSpy finished(w, &WaitTool::finished);
        w->Start(QStringLiteral("Outer"), 2);
        w->Start(QStringLiteral("Inner"), 2);
        w->Stop();
        QCOMPARE(finished.count(), 0);
        w->Stop();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("Outer"));
        // Closing more than was opened does nothing.
        w->Stop();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(w->GetStatusProgress(), 1000);
        QCOMPARE(w->GetStatusText(), QStringLiteral("No pending operation ..."));
    }

    void statusTextWithAndWithoutDetails()
    {
        WaitTool *w = ToolMgr::waitTool;
        w->Start(QStringLiteral("Saving"), 2);
        w->Start(QString(), 2);
        w->Start(QStringLiteral("Table 3"), 2);
        QCOMPARE(w->GetStatusText(), QStringLiteral("Saving"));
        QSignalSpy details(w, &WaitTool::detailsEnabled);
        w->SetShowStatusDetails(true);
        QCOMPARE(details.count(), 1);
        QCOMPARE(w->GetStatusText(), QStringLiteral("Saving; Table 3"));
    }

    void accessClosesItsStepOnce()
    {
        WaitTool *w = ToolMgr::waitTool;
        {
            WaitToolAccess outer(QStringLiteral("Outer"), 4);
            {
                WaitToolAccess inner(2);
                QCOMPARE(w->StepCount(), 2);
                inner.Stop();
                QCOMPARE(w->StepCount(), 1);
            }
            QCOMPARE(w->StepCount(), 1);
            QVERIFY(outer->Step());
        }
        QVERIFY(!w->Running());
    }

    void accessWithoutToolDoesNothing()
    {
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        WaitToolAccess access(QStringLiteral("x"), 3);
        QVERIFY(access.GetWaitTool() == nullptr);
    }

    void pauserDoesNotCountPausedTime()
    {
        WaitTool *w = ToolMgr::waitTool;
        w->Start(QStringLiteral("Run"), 10);
        {
            WaitToolPauser pauser;
            QVERIFY(w->Paused());
            QTest::qSleep(300);
        }
        QVERIFY(!w->Paused());
        QVERIFY(w->Running());
        QVERIFY2(w->TimeElapsed() < 250, qPrintable(QString::number(w->TimeElapsed())));
    }

    void disablerBlocksSignals()
    {
        WaitTool *w = ToolMgr::waitTool;
        QSignalSpy started(w, &WaitTool::started);
        {
            WaitToolDisabler disabler;
            WaitToolDisabler nested;
            w->Start(3);
            nested.EnableSignals();
            w->Stop();
        }
        QCOMPARE(started.count(), 0);
        w->Start(3);
        QCOMPARE(started.count(), 1);
    }

    void busyCursorFollowsTheSteps()
    {
        WaitTool *w = ToolMgr::waitTool;
        auto shape = [] { return QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1; };
        QCOMPARE(shape(), -1);
        w->Start(QStringLiteral("Saving"), 4);
        QCOMPARE(shape(), int(Qt::BusyCursor));
        w->Start(2);
        w->Stop(); // a nested step leaves the cursor alone
        QCOMPARE(shape(), int(Qt::BusyCursor));
        {
            WaitToolPauser pauser;
            QCOMPARE(shape(), -1); // the user is asked something: normal cursor
        }
        QCOMPARE(shape(), int(Qt::BusyCursor));
        w->Stop();
        QCOMPARE(shape(), -1);
        {
            WaitToolDisabler disabler;
            w->Start(3);
            QCOMPARE(shape(), -1);
            w->Stop();
        }
        QCOMPARE(shape(), -1);
    }

    void escapeCancelsWhileRunning()
    {
        WaitTool *w = ToolMgr::waitTool;
        QObject target;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(!w->eventFilter(&target, &esc)); // idle: nothing filtered
        QVERIFY(!w->CancelPending());
        w->Start(5);
        QVERIFY(w->eventFilter(&target, &esc));
        QVERIFY(w->CancelPending());
        QEvent other(QEvent::Timer);
        QVERIFY(!w->eventFilter(&target, &other));
    }
};

} // namespace zt_waittool

using zt_waittool::TestWaitTool;

ZEL_TEST(TestWaitTool)
#include "tst_waittool.moc"
