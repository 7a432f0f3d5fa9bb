// The message pane of the main window: one line per message of the message
// manager, restricted to the messages of one document (the active window's)
// or showing all of them. From a line the user goes to the cell the message
// concerns, opens its help, copies lines, clears the messages or has the
// document recalculate and check itself again.
//
// The pane follows the manager's signals; in test mode it stands still.
// messageCountChanged comes once, 250 ms after the last change of a burst.
// Lines are plain text: they carry cell values and file names.
#pragma once

#include <QListWidget>
#include <QPointer>
#include <QTimer>

class QAction;
class TipoMessaggio;
class ZelCartella;

class WdgMessageList : public QListWidget
{
    Q_OBJECT
public:
    explicit WdgMessageList(QWidget *parent = nullptr);

    // Shows the place of the message: its window at the table, row and
    // column; only the window when the table was closed; nothing when the
    // document was closed.
    void goToRow(const TipoMessaggio &message);

    // The filter document; null for all documents, or once it was destroyed.
    ZelCartella *FiltroCartella() const;

    QAction *goToRowAction = nullptr;
    QAction *helpAction = nullptr;
    QAction *ricontrollaAction = nullptr;
    QAction *copyAction = nullptr;
    QAction *clearAction = nullptr;

signals:
    void messageCountChanged();

public slots:
    void aggiorna();
    void setFiltroCartella(ZelCartella *document);
    // Opens the help of the current line's message; false (and a beep) when
    // there is none.
    bool openHelp();

protected slots:
    void addMessage(qulonglong msgId);
    void deleteMessage(qulonglong msgId);
    void copyMessages();
    void clearClicked();
    void goToRowClicked();
    void ricontrollaClicked();
    void itemDoubleClicked(QListWidgetItem *item);
    void itemSelectionChanged();
    void testModeChanged(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void follow(bool on);
    TipoMessaggio messageOf(const QListWidgetItem *item) const;

    // The filter as given, and its object watched: the pointer counts only
    // while the object lives.
    ZelCartella *m_filtro = nullptr;
    QPointer<QObject> m_filtroObj;
    bool m_conFiltro = false;
    QTimer m_countTimer;
    bool m_following = false;
};
