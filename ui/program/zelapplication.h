// The application of the program with its windows. Every event passes its
// notify, whichever loop delivers it (the main loop, the progress of a
// long task, a script engine's event rounds, the print preview's progress,
// a box's own loop), and it is there that two things are done for the
// tasks that hold a document (TenutaCartella):
//
// - every delivery is counted (ConsegnaEventi): the document refuses
//   itself what the handling of an event delivered after the hold was
//   taken changes, unless the event is the person's input to a modal
//   window that shows no document (a box or a script's form of the task)
//   or to its progress display: that is the person's answer to the task,
//   and the task's;
// - the person's input to a window that shows a document a task holds
//   (IFinestraCartelle: the main window, a document window, a print
//   preview; a popup is its parent's window) is refused: a key or a
//   button pressed, with a beep, once per press (Ctrl and Alt are keys of
//   their own); a key released, a shortcut
//   override (so that no shortcut fires), a button released, a move, the
//   wheel, a context menu, a drag and a drop, without one; the text of an
//   input method and a close the window manager asks, with one. Escape asks
//   the task to stop. What goes to the progress display (WdgProgress, with
//   its cancel button) passes, and so does every input to a window that
//   shows no held document (the task's own boxes), and every event that is
//   not input (focus, activation, show, paint, expose): Qt's focus
//   handling stays whole, and after the task the next keys reach the
//   widget the cursor shows.
#pragma once

#include <QApplication>

class ZelApplication : public QApplication
{
    Q_OBJECT
public:
    ZelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
