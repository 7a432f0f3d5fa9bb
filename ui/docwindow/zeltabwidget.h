// The tab widget of a document window: one tab per table shown. Any tab
// can be given or stripped of a close button; the button is tied to the
// tab's page, not to its index, so it still closes the right tab after
// other tabs were inserted or removed before it. A closed tab's page is
// deleted later, so code still running for it finishes first.
#pragma once

#include <QAbstractButton>
#include <QTabWidget>

class QSignalMapper;

// The small close button placed in the tab bar; it paints the style's own
// tab-close indicator.
class CloseTabButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CloseTabButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

class ZelTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit ZelTabWidget(QWidget *parent = nullptr);
    // Gives the tab at the index a close button, or removes its button; an
    // index past the last tab changes nothing.
    void SetTabClosable(int index, bool closable);

protected slots:
    // Removes the tab whose page is the widget (nothing for a stranger).
    void TabCloseRequested(QWidget *page);

private:
    QSignalMapper *m_mapper;
};
