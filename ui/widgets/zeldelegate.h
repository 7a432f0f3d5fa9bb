// Draws and edits the cells of every data table view. Painting is Qt's
// styled delegate with three additions: word wrap for multi-line columns
// in rows of several lines, a dashed frame around the block of cells last
// copied, and a dashed line above rows that start a new print page; it also
// places the table tab's floating tool bar on the current cell. The editor
// is always a ZelLineEdit set up from the cell's column record (font,
// alignment, maximum length, a number validator, a completer when the
// application type offers completion for the column, the edit bar as
// mirror). Its filter on the editor turns Escape, Tab, Return, Enter and
// the data-region jumps into commit, close and cursor moves.
#pragma once

#include <QModelIndex>
#include <QPoint>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QToolBar;
class ZelCompleter;
class ZelLineEdit;

class ZelDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ZelDelegate(QObject *parent = nullptr);

    void setMirroringEditor(ZelLineEdit *editor) { m_mirror = editor; }
    void resetMirroringEditor() { m_mirror = nullptr; }
    void setCopiedCells(int firstColumn, int lastColumn, int firstRow, int lastRow);
    bool hasCopiedCells() const { return m_copiedFirstColumn >= 0; }
    ZelCompleter *getCompleter(const QModelIndex &index, ZelLineEdit *editor, int unused = 0) const;
    void setCompleterToZelLineEdit(const QModelIndex &index, ZelLineEdit *editor, ZelCompleter *completer = nullptr);

    // Written by the table tab. The modifiers tell the edit key (Ctrl+2)
    // from the plain digit 2, which has the same key code.
    void setLastKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_lastKey = key;
        m_lastModifiers = modifiers;
    }
    void setLastEventType(int type) { m_lastEventType = type; }
    void setCurrentIndex(const QModelIndex &index) { m_currentIndex = index; }
    void setFloatingToolBar(QToolBar *bar) { m_floatingBar = bar; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // Every editor of a view goes through here when the view lets it go,
    // whatever closed it. An editor that still holds its window's keyboard
    // hands it to its view first (see the definition).
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // Writes the text of an editor (a cell's own, or the edit bar that
    // stands for one) into the cell as setModelData does; false when the
    // table refused it (it said why).
    bool storeText(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const;
    // Stores an open cell editor's text as Return does, its checks and
    // boxes included, for a window that closes or a save that is to hold
    // it: true when the table took it, and the editor is closed. False
    // when the table refused it: the person was told why, and the editor
    // stays open with the text, for it to be corrected rather than lost;
    // false as well while a task holds the document, when the editor keeps
    // its text and nothing is written.
    bool commitKeepingRefused(QWidget *editor);

signals:
    void editorCreated();
    void eseguiMacro();
    void paintedCurrentIndex(bool &showFloatingBar);
    // A ZelTableView::selectNextDirection value.
    void moveCursorRequired(int direction);

public slots:
    void resetCopiedCells();
    void completionDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Stores the editor's value through its view; false when the table
    // refused the value (it said why).
    bool commit(QWidget *editor);
    // Stores the editor's value and closes it; false when the table
    // refused the value (it said why).
    bool commitAndClose(QWidget *editor);
    // The item view the editor stands in; null when none.
    static QAbstractItemView *viewOf(const QWidget *editor);
    // Whether a task holds the document of the editor's table: the editor
    // keeps its text meanwhile.
    static bool changeHeld(const QWidget *editor);
    void placeFloatingBar(const QRect &cell) const;

    int m_copiedFirstColumn = -1;
    int m_copiedLastColumn = -1;
    int m_copiedFirstRow = -1;
    int m_copiedLastRow = -1;
    int m_lastKey = -1;
    Qt::KeyboardModifiers m_lastModifiers = Qt::NoModifier;
    int m_lastEventType = 0;
    QPoint m_lastClickPos;
    // Set by setModelData when the model refused the value.
    mutable bool m_refused = false;
    ZelLineEdit *m_mirror = nullptr;
    QModelIndex m_currentIndex;
    QToolBar *m_floatingBar = nullptr;
};
