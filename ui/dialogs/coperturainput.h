// What lies over a window while a long task runs: the window above a
// widget left open (the status bar, with the task's progress and its
// cancel button) takes no mouse input. A click, a right click and the menu
// Qt would open for it, a wheel, a drag and its drop land on the cover,
// in front of every widget of the documents, their menus and tool bars,
// and go no further. The cover paints nothing, takes no focus and leaves
// the keyboard alone: the focus and the activation of the windows stay as
// Qt keeps them, and after the task the next keys reach the widget that
// had them. (The keys, and any input the cover does not take, are refused
// at the door every event passes, ZelApplication; what reaches a document
// anyway, the document itself refuses while a task holds it.)
#pragma once

#include <QPointer>
#include <QWidget>

class CoperturaInput : public QWidget
{
    Q_OBJECT
public:
    // Covers parent above floor (a child of parent).
    CoperturaInput(QWidget *parent, QWidget *floor);

    // Puts the cover on (in front of every other child) or takes it off.
    void Copri(bool on);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adatta();

    QPointer<QWidget> m_floor;
};
