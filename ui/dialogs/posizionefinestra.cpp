#include "ui/dialogs/posizionefinestra.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QErrorMessage>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLayoutItem>
#include <QList>
#include <QMargins>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QProgressDialog>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QSize>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QWizard>

#include <algorithm>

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

// The windows the person has had the keyboard in, the latest first (each
// once). Between a dialog closing and the window manager giving the
// keyboard to the window under it no window is active, and a dialog asked
// for then (the second of two in a row) has no window to come from but
// the latest of these that still shows.
QList<QPointer<QWidget>> &attive()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void eraAttiva(QWidget *window)
{
    QList<QPointer<QWidget>> &windows = attive();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const QPointer<QWidget> &w) { return !w || w == window; }),
                  windows.end());
    windows.prepend(window);
}

// The first window from `window` up through the windows they belong to
// that `usable` takes; without one, the application's active window when
// `usable` takes it, and without an active window the latest window that
// was active and `usable` takes.
template <typename Usable>
QWidget *finestraSopra(QWidget *window, Usable usable)
{
    while (window && !usable(window)) {
        QWidget *up = window->parentWidget();
        window = up ? up->window() : nullptr;
    }
    if (window)
        return window;
    if (QWidget *active = QApplication::activeWindow())
        return usable(active) ? active : nullptr;
    for (const QPointer<QWidget> &latest : attive())
        if (latest && usable(latest))
            return latest;
    return nullptr;
}

// The screen whose free area a window with a place of its own is kept in:
// the one its frame stands on most (its middle's), else the one Qt gives it.
const QScreen *screenOf(const QWidget *window)
{
    if (const QScreen *at = QGuiApplication::screenAt(window->frameGeometry().center()))
        return at;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The name of the scroll area a dialog's content goes into when it does
// not fit the screen; a dialog that has one has been given it already.
const char *const kScorrimento = "zelContentScroll";

// Qt's own dialogs lay themselves out and keep their hold on their layout;
// they are left as they are.
bool dialogoDiQt(const QWidget *w)
{
    return qobject_cast<const QMessageBox *>(w) || qobject_cast<const QFileDialog *>(w)
           || qobject_cast<const QProgressDialog *>(w) || qobject_cast<const QInputDialog *>(w)
           || qobject_cast<const QColorDialog *>(w) || qobject_cast<const QFontDialog *>(w)
           || qobject_cast<const QErrorMessage *>(w) || qobject_cast<const QWizard *>(w)
           || w->inherits("QAbstractPrintDialog") || w->inherits("QPageSetupDialog")
           || w->inherits("QPrintPreviewDialog");
}

// Whether the item, a layout or a widget, holds the widget (in a layout
// within it; not in another widget's own layout).
bool contiene(QLayoutItem *item, const QWidget *widget)
{
    if (item->widget())
        return item->widget() == widget;
    if (QLayout *inner = item->layout()) {
        for (int i = 0; i < inner->count(); ++i)
            if (contiene(inner->itemAt(i), widget))
                return true;
    }
    return false;
}

// Whether the item holds nothing but the widget and room (a row of the
// buttons with a stretch before them).
bool soloConSpazio(QLayoutItem *item, const QWidget *widget)
{
    if (item->spacerItem() || item->widget() == widget)
        return true;
    if (item->widget())
        return false;
    if (QLayout *inner = item->layout()) {
        for (int i = 0; i < inner->count(); ++i)
            if (!soloConSpazio(inner->itemAt(i), widget))
                return false;
        return true;
    }
    return false;
}

// Takes the widget out of the layout or one of the layouts within it: the
// item of the layout itself that holds it, where that holds nothing else
// but room, else the widget's own item. Null when it is not there.
QLayoutItem *togli(QLayout *layout, const QWidget *widget, bool whole = true)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!contiene(item, widget))
            continue;
        if (item->widget() || (whole && soloConSpazio(item, widget)))
            return layout->takeAt(i);
        return togli(item->layout(), widget, false);
    }
    return nullptr;
}

// A dialog of the program whose least size is bigger than `most` (the
// screen's free area less its frame) gets its content in a scroll area,
// its buttons (the button boxes of its own layout) below it, outside:
// it can then be made as small as the screen, and the buttons stay within
// reach while the rest scrolls. The widgets keep their window, and so the
// order the keys take through them, and the field that had the focus has
// it again; a key that takes the focus to a field out of sight scrolls it
// into view. Its size stays as
// it was where the screen has room for it, with room for the scroll bar
// it needs. True when the dialog was rearranged.
bool inScorrimento(QWidget *window, const QSize &most)
{
    auto *dialog = qobject_cast<QDialog *>(window);
    QLayout *old = dialog ? dialog->layout() : nullptr;
    if (!old || dialogoDiQt(dialog) || old->sizeConstraint() == QLayout::SetFixedSize
        || dialog->findChild<QScrollArea *>(QLatin1String(kScorrimento), Qt::FindDirectChildrenOnly))
        return false;
    const QSize least = dialog->minimumSize().expandedTo(old->totalMinimumSize());
    if (least.width() <= most.width() && least.height() <= most.height())
        return false;
    const QSize before = dialog->size();
    const QMargins margins = old->contentsMargins();
    // Qt takes the focus off a widget that moves to another parent: it is
    // given back once all of them have moved.
    const QPointer<QWidget> focus = dialog->focusWidget();
    // The buttons, in the order they stand.
    QList<QLayoutItem *> buttons;
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        if (QLayoutItem *item = togli(old, box))
            buttons << item;
    }
    auto *content = new QWidget(dialog);
    content->setObjectName(QStringLiteral("zelScrolledContent"));
    // The widgets go over to the content as the layout does; the focus
    // stays where it is, as the window does not change.
    content->setLayout(old);
    auto *scroll = new QScrollArea(dialog);
    scroll->setObjectName(QLatin1String(kScorrimento));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);
    if (!buttons.isEmpty()) {
        auto *row = new QVBoxLayout;
        row->setContentsMargins(margins.left(), margins.bottom() / 2, margins.right(), margins.bottom());
        for (QLayoutItem *item : qAsConst(buttons))
            row->addItem(item);
        outer->addLayout(row);
    }
    // What the layout of old asked of the dialog is the content's now.
    dialog->setMinimumSize(0, 0);
    outer->activate();
    scroll->show();
    if (focus && dialog->focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    // The same size where the screen has room, and room for the bar of a
    // side that scrolls.
    const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    QSize size = before.expandedTo(dialog->minimumSize());
    if (least.height() > most.height())
        size.rwidth() += bar;
    if (least.width() > most.width())
        size.rheight() += bar;
    dialog->resize(size.boundedTo(most).expandedTo(dialog->minimumSize()));
    return true;
}

// Puts the window whose frame (margins `frame`) should stand at `outer`
// within `area`, made smaller where it is bigger: a dialog whose least
// size is bigger too gets its content scrolled (inScorrimento); another
// window stands at the area's corner (NellArea), as big as it must. The
// window's own rectangle is given, not its frame's: before the window
// manager has framed a window, Qt takes a place given for the frame as the
// window's own.
void put(QWidget *window, QRect outer, const QMargins &frame, const QRect &area)
{
    const QSize most(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QPoint middle = outer.center();
    if (inScorrimento(window, most)) {
        outer.setSize(window->size().grownBy(frame));
        outer.moveCenter(middle);
    }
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
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && isPlaced(widget))
            eraAttiva(widget);
    }
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        QWidget *widget = QWidget::find(static_cast<QWindow *>(watched)->winId());
        if (widget && widget->isWindow() && widget->windowHandle() == watched)
            Posiziona(widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace PosizioneFinestra
