#include "ui/dialogs/coperturainput.h"

#include <QEvent>

CoperturaInput::CoperturaInput(QWidget *parent, QWidget *floor)
    : QWidget(parent)
    , m_floor(floor)
{
    setObjectName(QStringLiteral("coperturaInput"));
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    // Nothing painted: the windows below show through.
    setAttribute(Qt::WA_NoSystemBackground);
    parent->installEventFilter(this);
    if (floor)
        floor->installEventFilter(this);
    hide();
}

void CoperturaInput::Copri(bool on)
{
    if (!on) {
        hide();
        return;
    }
    adatta();
    raise();
    show();
}

void CoperturaInput::adatta()
{
    const QWidget *area = parentWidget();
    if (!area)
        return;
    const int bottom = m_floor && m_floor->isVisible() ? m_floor->y() : area->height();
    setGeometry(0, 0, area->width(), qMax(0, bottom));
}

bool CoperturaInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        if (isVisible() && (watched == parentWidget() || watched == m_floor))
            adatta();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // A drag the window itself is offered comes over what the cover
        // leaves free (the status bar, where the progress shows): the
        // window would open the dropped files in the middle of the task.
        if (isVisible() && watched == parentWidget()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool CoperturaInput::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
        // Taken here, so that no widget below (nor the window, which opens
        // dropped files) is offered it.
        event->accept();
        return true;
    case QEvent::DragMove:
    case QEvent::Drop:
        // And refused: the drag shows that it cannot drop here.
        event->ignore();
        return true;
    default:
        return QWidget::event(event);
    }
}
