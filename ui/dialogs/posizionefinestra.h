// Where the program's windows open: each dialog and each window that
// belongs to another one opens over the window a person sees it come from,
// and every window opens whole on the screen, its frame (title bar
// included) within the screen's free area.
//
// Qt centres a dialog over its parent's window as it was when the dialog
// was asked for: over a menu that has closed meanwhile (a dialog opened
// from a menu's entry), over a window not shown yet, and before the dialog
// grows to fit its tabs or its columns. The rule here takes the window that
// is shown, and places again after such growth, as long as the person has
// not moved the window.
#pragma once

#include <QObject>

class QWidget;

namespace PosizioneFinestra {

// The parent a dialog asked for from `parent` takes: a menu or another
// popup gives way to the window it belongs to (a popup closes as the
// dialog opens, and would leave the dialog without a window to stand by).
// Anything else is kept as it is.
QWidget *Genitore(QWidget *parent);

// The window a window with the parent given opens over: the parent's
// window, where that is a closed popup, a hidden or a minimised window the
// window it belongs to, and so on up; without any, the application's
// active window (never `except` itself). Null when none is shown.
QWidget *FinestraSotto(QWidget *parent, const QWidget *except = nullptr);

// Places a top-level window: centred over the window FinestraSotto gives
// for its parent (centred on the screen without one), and then moved (and,
// if bigger than the screen's free area, made smaller) until its frame lies
// within that area. A window moved since it was last placed here (by the
// person, or by the program before it first shows) is only kept within the
// screen.
void Posiziona(QWidget *window);

// Does Posiziona for every dialog, and every window that has a parent, as
// it shows; the other top-level windows are kept within the screen. One is
// installed on the application by the main window.
class Guardia : public QObject
{
    Q_OBJECT
public:
    explicit Guardia(QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace PosizioneFinestra
