#include "ui/dialogs/coperturainput.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>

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
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CoperturaInput::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CoperturaInput::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void CoperturaInput::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void CoperturaInput::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void CoperturaInput::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void CoperturaInput::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void CoperturaInput::dragEnterEvent(QDragEnterEvent *event)
{
    // Taken here, so that no window below is offered it, and refused.
    event->accept();
}

void CoperturaInput::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
}

void CoperturaInput::dropEvent(QDropEvent *event)
{
    event->ignore();
}
