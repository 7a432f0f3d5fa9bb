// A label that acts as a link: the table tab shows one per view of the
// table. A click with any button, or Space, Return or Enter, emits
// linkClicked. Its look follows the dynamic property "linkState" (0 plain,
// 1 link, 2 selected link), which the style sheet "zelLabel.qss" reads.
// Texts shown come from documents (view names): they are plain text.
#pragma once

#include <QLabel>

class ZelLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZelLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setTabLinkStyle();
    void setTabLinkSelectedStyle();
    int linkState() const { return m_linkState; }

signals:
    void linkClicked();

public slots:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setLinkState(int state, Qt::CursorShape cursor);

    int m_linkState = 0;
};
