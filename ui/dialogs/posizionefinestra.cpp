#include "ui/dialogs/posizionefinestra.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Windows that are no place to stand over, nor placed here: menus, combo
// box lists, tool tips, the splash screen.
bool isPopup(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return true;
    default:
        return false;
    }
}

// The windows placed here: dialogs and plain windows (a tool window, such
// as a floating tool bar, goes where it is dragged).
bool isPlaced(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
        return true;
    default:
        return false;
    }
}

QMargins frameOf(const QWidget *w)
{
    const QRect inner = w->geometry();
    const QRect outer = w->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The frame around a window: before the window manager has framed it, as
// wide as the frame of the window it opens over.
QMargins frameFor(const QWidget *window, const QWidget *under)
{
    const QMargins own = frameOf(window);
    if (!own.isNull() || !under)
        return own;
    return frameOf(under);
}

// The first window from `window` up through the windows they belong to
// that `usable` takes; without one, the application's active window when
// `usable` takes it.
template <typename Usable>
QWidget *finestraSopra(QWidget *window, Usable usable)
{
    while (window && !usable(window)) {
        QWidget *up = window->parentWidget();
        window = up ? up->window() : nullptr;
    }
    if (!window) {
        window = QApplication::activeWindow();
        if (window && !usable(window))
            window = nullptr;
    }
    return window;
}

// The screen whose free area a window with a place of its own is kept in:
// the one its frame stands on most (its middle's), else the one Qt gives it.
const QScreen *screenOf(const QWidget *window)
{
    if (const QScreen *at = QGuiApplication::screenAt(window->frameGeometry().center()))
        return at;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// Puts the window whose frame (margins `frame`) should stand at `outer`
// within `area`, made smaller where it is bigger (NellArea where even its
// least size is). The window's own rectangle is given, not its frame's:
// before the window manager has framed a window, Qt takes a place given
// for the frame as the window's own.
void put(QWidget *window, QRect outer, const QMargins &frame, const QRect &area)
{
    const QSize most(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    if (window->width() > most.width() || window->height() > most.height()) {
        const QSize size = window->size().boundedTo(most).expandedTo(window->minimumSize());
        outer.setSize(size.grownBy(frame));
    }
    window->setGeometry(PosizioneFinestra::NellArea(outer, area).marginsRemoved(frame));
}

} // namespace

namespace PosizioneFinestra {

QWidget *Genitore(QWidget *parent)
{
    QWidget *window = parent ? parent->window() : nullptr;
    if (!window || !isPopup(window))
        return parent;
    QWidget *up = finestraSopra(window, [](const QWidget *w) { return !isPopup(w); });
    return up ? up : parent;
}

QRect NellArea(QRect rect, const QRect &area)
{
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    return rect;
}

QWidget *FinestraSotto(QWidget *parent, const QWidget *except)
{
    return finestraSopra(parent ? parent->window() : nullptr, [except](const QWidget *w) {
        return w != except && !isPopup(w) && w->isVisible() && !w->isMinimized();
    });
}

void Posiziona(QWidget *window)
{
    if (!window || !window->isWindow() || !isPlaced(window)
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // A place of its own: the program's before the first showing, or the
    // one the window had when it last showed. Qt's own centring of a
    // dialog, just before, leaves a dialog without one.
    const bool centre = !window->testAttribute(Qt::WA_Moved)
                        && (qobject_cast<QDialog *>(window) || window->parentWidget());
    QWidget *under = FinestraSotto(window->parentWidget(), window);
    const QScreen *screen = !centre ? screenOf(window) : under ? under->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameFor(window, under);
    QRect outer = window->geometry().marginsAdded(frame);
    if (centre)
        outer.moveCenter((under ? under->frameGeometry() : area).center());
    else if (area.contains(outer))
        return;
    // Given even where it is where the window stands: the place is the
    // window's own from now on, and Qt does not centre it again.
    put(window, outer, frame, area);
}

void TieniSulloSchermo(QWidget *window)
{
    if (!window || !window->isWindow() || !window->windowHandle() || !window->windowHandle()->isExposed()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect outer = window->frameGeometry();
    if (!area.contains(outer))
        put(window, outer, frameOf(window), area);
}

Guardia::Guardia(QObject *parent)
    : QObject(parent)
{
}

bool Guardia::eventFilter(QObject *watched, QEvent *event)
{
    // The show event of a widget's native window comes once the widget has
    // handled its own, just before the window system shows the window. A
    // window shown again by the window system (restored from the task bar)
    // gets none.
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        QWidget *widget = QWidget::find(static_cast<QWindow *>(watched)->winId());
        if (widget && widget->isWindow() && widget->windowHandle() == watched)
            Posiziona(widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace PosizioneFinestra
