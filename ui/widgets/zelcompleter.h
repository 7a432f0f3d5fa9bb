// The pop-up list of candidates of a ZelLineEdit while the user types.
// The candidates come from the document's application type (its smart-fill
// hooks), which fills a SmartListModel for the typed text and the cursor
// position at every edit. The completer shows that list under the editor,
// completes the typed text in place with the first candidate that starts
// with it (the added characters selected, so that typing on replaces
// them), and writes a candidate chosen with the arrow keys or the mouse
// into the editor. Values made of parts joined by a separator (":" or "-")
// are completed part by part. A True/False column always has a completer
// with the two texts of the document's language.
//
// The editor owns its completer; the completer owns its pop-up, a child of
// the main window (the editor's top-level widget without one).
#pragma once

#include "base/data/tipocolonna.h"

#include <QItemSelection>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QKeyEvent;
class SmartListModel;
class ZelAction;
class ZelLineEdit;
class ZelTableView;

class ZelCompleter : public QObject
{
    Q_OBJECT
public:
    ZelCompleter(ZelLineEdit *editor, const TipoColonna &column, const QString &unused, int tableType, int row,
                 ZelAction *action);
    ~ZelCompleter() override;

    void updateList(const QString &text);
    void resizePopup();
    void resizePopupHeight();
    void setPopupPosition();
    bool isPopupVisible() const;
    // Takes the list away; the next text typed shows it again.
    void hidePopup();
    bool hasSelected() const;
    QString currentSelected() const;
    void setSelectionChangeEvent(bool on);
    void setCursorPositionEvent(bool on);
    void setTextEditedEvent(bool on);
    void setEditTextSettedEvent(bool on);

    ZelTableView *popup() const { return m_popup; }
    SmartListModel *listModel() const { return m_model; }
    QWidget *mainWindow() const { return m_mainWindow; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void completionDone();

public slots:
    void popupSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void SetAutoCompletion();
    void parentCursorChanged(int oldPos, int newPos);
    void popupClicked(const QModelIndex &index);
    void parentTextEdited(const QString &text = QString());
    void parentEditTextSetted(const QString &text = QString());

private:
    bool editorKeyPress(QKeyEvent *event);
    void selectPopupRow(int row);
    int separatorsBefore(int position) const;
    void showPopup();
    // The list's widths widened to the rows the pop-up shows now; the
    // pop-up widened with them when they grew.
    void measureShownRows();

    ZelLineEdit *m_editor;
    TipoColonna m_column;
    int m_tableType;
    int m_row;
    ZelAction *m_action;
    bool m_parts = false;
    int m_valueType = 0;
    QChar m_separator;
    bool m_autoComplete = true;
    QString m_text;
    QStringList m_segments;
    int m_segmentIndex = -1;
    QPointer<QWidget> m_mainWindow;
    QPointer<ZelTableView> m_popup;
    SmartListModel *m_model = nullptr;
    bool m_resizing = false;
};
