/*
 * Checks a small progress widget with a bar, a status text and a cancel button. After its fixed
 * sizes and style, the tests follow SetProgress() and Reset() into the bar and the label, and the
 * Escape key and the button into one cancel signal. Each test builds its own widget, so no state
 * passes between them.
 */
#include "common/zeltest.h"
#include "ui/dialogs/wdgprogress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QToolButton>
#include <QtTest>

namespace zt_wdgprogress {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    // Returns false so that the label still gets the event and paints as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class TestWdgProgress : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void negativeProgressFillsTheBar();
    void textRepaintsOnlyOnChange();
    void escapeRequestsCancelOncePerPress();
    void resetEmptiesBarAndText();
};

void TestWdgProgress::form()
{
    WdgProgress progress;
    QCOMPARE(progress.maximumHeight(), 16);
    QCOMPARE(progress.progressStatusBar->maximum(), 1000);
    QCOMPARE(progress.progressStatusBar->size(), QSize(120, 16));
    QCOMPARE(progress.cancelButton->text(), QStringLiteral("X"));
    QCOMPARE(progress.progressStatusLabel->sizeHint(), QSize(200, 16));
    // Read from the running palette, so the check holds under any colour scheme.
    const QString dark = QApplication::palette().color(QPalette::Dark).name();
    QVERIFY(progress.styleSheet().endsWith(QStringLiteral("QToolButton:hover {\nborder: 1px solid ") + dark
                                           + QStringLiteral(";}")));
    auto *layout = qobject_cast<QHBoxLayout *>(progress.layout());
    QCOMPARE(layout->contentsMargins(), QMargins(6, 0, 0, 0));
    QCOMPARE(layout->spacing(), 6);
}

void TestWdgProgress::negativeProgressFillsTheBar()
{
    WdgProgress progress;
    progress.SetProgress(QStringLiteral("Reading"), 250);
    QCOMPARE(progress.progressStatusBar->value(), 250);
    QCOMPARE(progress.progressStatusLabel->text(), QStringLiteral("Reading"));
    // A negative value stands for a full bar, 1000 of 1000, and not for an empty one.
    progress.SetProgress(QStringLiteral("Reading"), -1);
    QCOMPARE(progress.progressStatusBar->value(), 1000);
}

void TestWdgProgress::textRepaintsOnlyOnChange()
{
    WdgProgress progress;
    progress.resize(400, 16);
    progress.show();
    // Waiting here keeps the paint of the opening window out of the count.
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    PaintCounter counter;
    progress.progressStatusLabel->installEventFilter(&counter);
    progress.SetProgress(QStringLiteral("Recalculating"), 100);
    QTRY_COMPARE(counter.paints, 1);
    // Only the number changes, so the bar moves but the label must not repaint. The 50 ms give a
    // needless paint time to arrive.
    progress.SetProgress(QStringLiteral("Recalculating"), 200);
    QTest::qWait(50);
    QCOMPARE(counter.paints, 1);
    progress.SetProgress(QStringLiteral("Checking"), 300);
    QTRY_COMPARE(counter.paints, 2);
}

void TestWdgProgress::escapeRequestsCancelOncePerPress()
{
    WdgProgress progress;
    progress.show();
    QSignalSpy cancel(&progress, &WdgProgress::canceledRequested);
    QTest::keyClick(&progress, Qt::Key_Escape);
    QCOMPARE(cancel.count(), 1);
    // Any other key leaves the count at 1.
    QTest::keyClick(&progress, Qt::Key_A);
    QCOMPARE(cancel.count(), 1);
    QTest::keyClick(&progress, Qt::Key_Escape);
    QCOMPARE(cancel.count(), 2);
    progress.cancelButton->click();
    QCOMPARE(cancel.count(), 3);
}

void TestWdgProgress::resetEmptiesBarAndText()
{
    WdgProgress progress;
    progress.SetProgress(QStringLiteral("Saving"), 700);
    progress.Reset();
    QCOMPARE(progress.progressStatusLabel->text(), QString());
    // One below the minimum is the value QProgressBar takes when reset, which differs from a bar
    // standing at its minimum.
    QCOMPARE(progress.progressStatusBar->value(), progress.progressStatusBar->minimum() - 1);
}

} // namespace zt_wdgprogress

using zt_wdgprogress::TestWdgProgress;

ZEL_TEST(TestWdgProgress)
#include "tst_wdgprogress.moc"
