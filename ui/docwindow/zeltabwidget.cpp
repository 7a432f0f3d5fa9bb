/*
 * Puts a close button on single tabs and closes a tab when its button is clicked. SetTabClosable
 * maps a new button to the tab's page; the click runs through the signal mapper to
 * TabCloseRequested, which looks up the page's present index, has a table view store its typed
 * text, and then removes the tab. The button is drawn by the style from its own state and that of
 * its tab.
 */
#include "ui/docwindow/zeltabwidget.h"

#include "ui/tableview/zelunitview.h"

#include <QPainter>
#include <QSignalMapper>
#include <QStyleOption>
#include <QTabBar>

CloseTabButton::CloseTabButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
#ifndef QT_NO_CURSOR
    setCursor(Qt::ArrowCursor);
#endif
#ifndef QT_NO_TOOLTIP
    setToolTip(tr("Close Tab"));
#endif
    ensurePolished();
    resize(sizeHint());
}

QSize CloseTabButton::sizeHint() const
{
    ensurePolished();
    const int width = style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this);
    const int height = style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this);
    return QSize(width, height);
}

// paintEvent gives the raised look only under the mouse, so entering and leaving each need a
// repaint; a disabled button never has that look.
void CloseTabButton::enterEvent(QEvent *event)
{
    if (isEnabled())
        update();
    QAbstractButton::enterEvent(event);
}

void CloseTabButton::leaveEvent(QEvent *event)
{
    if (isEnabled())
        update();
    QAbstractButton::leaveEvent(event);
}

void CloseTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.init(this);
    option.state |= QStyle::State_AutoRaise;
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
        option.state |= QStyle::State_Raised;
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    // setTabButton makes the tab bar the button's parent, and the cast fails before that. Only the
    // current tab's button is drawn as selected.
    if (const QTabBar *bar = qobject_cast<const QTabBar *>(parent())) {
        const int index = bar->currentIndex();
        const auto side = QTabBar::ButtonPosition(
            style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
        if (bar->tabButton(index, side) == this)
            option.state |= QStyle::State_Selected;
    }
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
}

ZelTabWidget::ZelTabWidget(QWidget *parent) : QTabWidget(parent), m_mapper(new QSignalMapper(this))
{
    connect(m_mapper, SIGNAL(mapped(QWidget *)), this, SLOT(TabCloseRequested(QWidget *)));
}

void ZelTabWidget::SetTabClosable(int index, bool closable)
{
    if (index < 0 || index >= count())
        return;
    const auto side = QTabBar::ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
    QWidget *button = nullptr;
    if (closable) {
        auto *close = new CloseTabButton(this);
        connect(close, SIGNAL(clicked()), m_mapper, SLOT(map()));
        m_mapper->setMapping(close, widget(index));
        button = close;
    } else if (QWidget *old = tabBar()->tabButton(index, side)) {
        // Deleted from the event loop, so a call made during the button's own click does not
        // destroy it under its feet.
        old->deleteLater();
    }
    tabBar()->setTabButton(index, side, button);
}

void ZelTabWidget::TabCloseRequested(QWidget *page)
{
    const int index = indexOf(page);
    if (index == -1)
        return;
    // What is typed into the tab's cell goes in first, as Return would put
    // it; a text its table refuses keeps the tab, current, with its editor.
    if (auto *view = qobject_cast<ZelUnitView *>(page); view && !view->storeTypedText()) {
        setCurrentWidget(page);
        return;
    }
    // removeTab deletes no page, so the deletion is asked for here; it waits for the event loop,
    // and the page is still whole when its tab goes.
    page->deleteLater();
    removeTab(index);
}
