// Where the program's windows open: each dialog and each window that
// belongs to another one opens over the window a person sees it come from,
// and every window opens whole on the screen, its frame (title bar
// included) within the screen's free area; a dialog bigger than the screen
// scrolls its content and keeps its buttons within reach.
//
// A window is placed once, as it is about to show for the first time:
// its place goes to the window manager with the window, which honours it.
// From then on only the window manager and the person move it; the
// program moves a window that shows only to keep it on the screen after it
// has grown. A place asked for later would race the window manager: until
// it has framed the window, the program's idea of where the window stands
// is the frame's corner of the screen, and a move or a resize sent then
// takes the window there.
//
// Qt centres a dialog itself, but over its parent's window even where that
// is a menu that has closed or a window not shown, with the place of the
// frame given to the window inside it (a title bar off the middle under a
// window manager), and again at each showing, taking back a dialog the
// person moved. The rule here takes the window that is shown, centres the
// frame, and keeps a window's place once it has one.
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
// active window (never `except` itself), and while no window is active the
// latest one that was and still shows (as the Guardia saw them). Null when
// none is shown.
QWidget *FinestraSotto(QWidget *parent, const QWidget *except = nullptr);

// The rectangle moved, its size kept, until it lies within the area;
// where it is bigger, its top left corner at the area's (a window's title
// bar stays on the screen).
QRect NellArea(QRect rect, const QRect &area);

// Places a top-level window that is about to show. One with a place of its
// own keeps it, kept within the screen it stands on: one the program put
// somewhere before it first showed (a place it remembered), and every
// window that has shown before (where it was placed, or where the person
// moved it, on whichever screen). Any other dialog, and any other window
// that has a parent, is centred over the window FinestraSotto gives for
// its parent (over the screen without one), its frame within that
// screen's free area (made smaller where it is bigger). A dialog of the
// program that cannot be made as small as that area has its content put
// in a scroll area, its button boxes below it outside the scroll area, so
// that it fits the screen with its buttons within reach.
void Posiziona(QWidget *window);

// A top-level window that shows and has just grown: moved back (and made
// smaller where it is bigger) only where its frame now passes the free
// area of the screen it stands on (its content scrolled as Posiziona does
// where it cannot be made small enough); otherwise left where it is. Nothing is
// done before the window manager has shown the window, when the program
// does not know yet where it stands.
void TieniSulloSchermo(QWidget *window);

// Does Posiziona for every top-level window as the window system is about
// to show it: after the window has handled its own show event (a dialog
// that grows to fit its tabs has its size), before the window manager maps
// it. One is installed on the application by the main window.
class Guardia : public QObject
{
    Q_OBJECT
public:
    explicit Guardia(QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace PosizioneFinestra
