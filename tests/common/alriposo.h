// Waiting for the program to be done with what a test just gave it (a
// key, a click), as a person waits before the next one, without a clock:
//
//   QTest::keyClick(window, Qt::Key_Tab);
//   ZelTest::alRiposo();
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace ZelTest {

// Counts the events a round of alRiposo delivers that show the program at
// work: all but the timers' own (a test's poll at a person's pace fires
// for ever; a timer that does something shows it by the events that
// brings: a posted call, a layout, a paint).
class ContaEventi : public QObject
{
public:
    ContaEventi() { qApp->installEventFilter(this); }
    ~ContaEventi() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Timer)
            ++contati;
        return QObject::eventFilter(watched, event);
    }
    int contati = 0;
};

// Returns once the program has done with what it was just given (a key, a
// click) before a person's next one comes: its posted events, the timers
// due at once (a cell editor closing, a list of proposals opening, what
// those start in turn) and its deferred deletions, handled round after
// round (each ended by a timer due at once started last) until a round
// after the first delivers nothing. As fast as the machine lets the
// program work, and never before it is done, however slow the machine.
inline void alRiposo()
{
    QTimer mark;
    mark.setSingleShot(true);
    mark.setInterval(0);
    ContaEventi events;
    for (int round = 0;; ++round) {
        events.contati = 0;
        mark.start();
        while (mark.isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (round > 0 && events.contati == 0)
            return;
    }
}

} // namespace ZelTest
