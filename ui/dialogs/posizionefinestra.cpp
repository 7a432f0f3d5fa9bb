#include "ui/dialogs/posizionefinestra.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

// Where Posiziona last put a window: a window found elsewhere has been
// moved since.
const char kPosizionata[] = "zelPosizionataA";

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
    QWidget *under = FinestraSotto(window->parentWidget(), window);
    const QVariant placed = window->property(kPosizionata);
    // A window placed here is centred again (it has grown) until it is
    // moved. Before it is first placed, a window the program put somewhere
    // (a place it remembered) keeps that place; Qt has not centred a
    // dialog yet, and a plain window without a parent is the window
    // system's to place.
    const bool centre = placed.isValid() ? placed.toPoint() == window->pos()
                                         : !window->testAttribute(Qt::WA_Moved)
                                               && (qobject_cast<QDialog *>(window) || window->parentWidget());
    const QScreen *screen = under ? under->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameFor(window, under);
    const QSize most(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most).expandedTo(window->minimumSize()));
    QRect outer(window->pos(), window->size().grownBy(frame));
    if (centre)
        outer.moveCenter((under ? under->frameGeometry() : area).center());
    // Within the free area; where the window is bigger still (its least
    // size), its top left corner, with the title bar, stays on the screen.
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    if (outer.topLeft() != window->pos())
        window->move(outer.topLeft());
    if (centre)
        window->setProperty(kPosizionata, window->pos());
}

Guardia::Guardia(QObject *parent)
    : QObject(parent)
{
}

bool Guardia::eventFilter(QObject *watched, QEvent *event)
{
    // A window shown again by the window system (restored from the task
    // bar) stays where it was.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow())
            Posiziona(widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace PosizioneFinestra
