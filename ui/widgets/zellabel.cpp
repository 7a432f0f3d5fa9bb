/*
 * Emits linkClicked for mouse presses and the three activation keys, and writes the link state to
 * a member and a dynamic property together, so that linkState() and the style sheet agree.
 */
#include "ui/widgets/zellabel.h"

#include "ui/widgets/uistylezelmar.h"

#include <QKeyEvent>
#include <QMouseEvent>

ZelLabel::ZelLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    setTextFormat(Qt::PlainText);
    uiStyleZelmar::instance()->setZelStyle(this, QStringLiteral("zelLabel.qss"));
}

void ZelLabel::setLinkState(int state, Qt::CursorShape cursor)
{
    setCursor(cursor);
    m_linkState = state;
    setProperty("linkState", state);
    // A changed property alone does not restyle the widget.
    uiStyleZelmar::instance()->updateWidgetStyle(this);
}

void ZelLabel::setTabLinkStyle()
{
    setLinkState(1, Qt::PointingHandCursor);
}

void ZelLabel::setTabLinkSelectedStyle()
{
    setLinkState(2, Qt::ArrowCursor);
}

void ZelLabel::mousePressEvent(QMouseEvent *event)
{
    // Slots connected directly run before the base class sees the press and must not delete the
    // label, which the next line still uses.
    emit linkClicked();
    QLabel::mousePressEvent(event);
}

void ZelLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit linkClicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}
