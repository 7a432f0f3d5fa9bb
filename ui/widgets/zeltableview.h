// The spreadsheet-like grid in which every data table of a document is
// shown and edited: a QTableView over a ZelTableModel, drawn by
// ZelDelegate. It adds its own header views, keys tuned for data entry
// (Enter and Tab advance, a new row is asked for at the end of the table,
// Ctrl+Home/End, jumps to the edge of a data region, Shift extension of
// whole-row and whole-column selections that keeps the rectangle), a
// "before" signal through which the table tab can take a key press or a
// double click over, column widths changed by the mouse, row heights from
// the row's font, the zoom, the screen resolution and the row's line count,
// and selection helpers. Restyled by setPopupStyle it is the completer's
// pop-up list.
//
// The grid accepts no drops: text reaches cells only by typing or by the
// paste command.
#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QTableView>

class WaitTool;

// Shows a tool tip that came from a document as plain text: Qt's rich-text
// guess never renders it. True when the event was a tool tip and handled.
bool zelShowPlainToolTip(QEvent *event, const QString &text, QWidget *widget);

// A key press offered to receivers before the view (or the line editor)
// handles it; a receiver sets handled to take it over.
struct beforeQKeyEvent
{
    bool handled = false;
    QKeyEvent *keyEvent = nullptr;
};

// The same for other events (the double click of the view).
struct beforeQEvent
{
    bool handled = false;
    QEvent *event = nullptr;
};

// Reports every mouse-button release on the watched object; passes all on.
class mouseReleaseEventsCatcher : public QObject
{
    Q_OBJECT
public:
    explicit mouseReleaseEventsCatcher(QObject *parent = nullptr) : QObject(parent) {}
    bool eventFilter(QObject *watched, QEvent *event) override;
signals:
    void MouseReleased(QObject *sender);
};

// The text split at its blanks into at most `lines` lines so that its
// widest line is as narrow as it can be: a header wrapped at that line's
// width takes no more lines. One line when lines is below 2 or the text has
// no blank.
QStringList zelRigheIntestazione(const QString &text, int lines, const QFontMetrics &metrics);

class ZelHorizontalHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZelHorizontalHeaderView(QWidget *parent = nullptr);
    // The least width at which the section's header shows whole, wrapped
    // in the lines the model gives it (HeaderLinesRole), in bold as the
    // header of the current column is drawn.
    int larghezzaMinima(int logicalIndex) const;
    // The header text as it is drawn: a header with a second line (the
    // period of a period column) breaks between its two texts, so the
    // line break never falls inside the period's name; any other text is
    // left to the word wrap.
    QString testoDisegnato(int logicalIndex, const QString &text) const;
protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool viewportEvent(QEvent *event) override;
};

class ZelVerticalHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZelVerticalHeaderView(QWidget *parent = nullptr);
protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

class ZelTableView : public QTableView
{
    Q_OBJECT
public:
    enum selectNextDirection { directionUp = 0, directionDown = 1, directionLeft = 2, directionRight = 3 };

    explicit ZelTableView(QWidget *parent = nullptr);
    ~ZelTableView() override;

    void setModel(QAbstractItemModel *model) override;
    void setNoSingleClickEditOnMultiSelection(bool on) { m_noSingleClickEditOnMultiSelection = on; }
    bool isMouseOver() const;
    void CallKeyPress(QKeyEvent *event) { keyPressEvent(event); }
    void setIndexAtRow(int row);
    // Makes the cell current and the only cell selected, as a command
    // that moves the cursor means it (undo and redo, go to, a view shown
    // again). The keys the person still holds, the Ctrl or Shift of the
    // command's shortcut, would otherwise add the cell to the selection
    // or stretch the selection from its old anchor up to it, leaving cells
    // highlighted that the command never touched.
    void setCurrentCell(const QModelIndex &index);
    bool isMultiSelection() const;
    bool isLastVisibleRow(const QModelIndex &index) const;
    bool isLastVisibleColumn(const QModelIndex &index) const;
    bool isLastVisibleCell(const QModelIndex &index) const;
    QModelIndexList GetSelectedRows() const;
    QModelIndexList GetSelectedColumns() const;
    QModelIndexList GetSelectedCells() const;
    int GetSelectedCellsCount() const;
    QList<int> getRowsInSelection() const;
    QList<int> getColumnsInSelection() const;
    int getDefaultRowHeight(int rowStyle) const;
    // The least width of a column at which nothing is cut of its header
    // and of its widest date or amount (ZelTableModel::testiPiuLarghi);
    // other texts may be cut. With testiFinoA > 0 the texts of a text
    // column count too, each up to that width.
    int larghezzaMinimaColonna(int column, int testiFinoA = 0) const;
    int getDesiredRowHeight(int row);
    void aggiornaAltezzaRighe(int first, int last, WaitTool *progress = nullptr);
    void setContentFont(const QFont &font) { setFont(font); }
    void setPopupStyle();

    // The heights of the formulas, for a resolution and a point size. A row
    // of two lines or more takes per line the font's size plus 4 pixels, or
    // the height of a drawn line of its font (drawnLine) where that is
    // taller: a font whose lines are higher than its size plus 4 would have
    // its last line cut.
    static int defaultRowHeight(int dotsPerInch, int pointSize);
    static int linesRowHeight(int dotsPerInch, int pointSize, int lines, int drawnLine = 0);
    // The height in pixels that the cell delegate's text layout gives one
    // line of text in font: the unit in which the lines of a cell are counted.
    static int drawnLineHeight(const QFont &font);

signals:
    void beforeKeyPress(beforeQKeyEvent &e);
    void newLineRequired();
    void columnMouseResized(int logicalIndex, int newSize);
    void beforeDoubleClick(QModelIndex index, beforeQEvent &e);
    void indexChanged();
    void resized();

public slots:
    void edit(const QModelIndex &index) { QTableView::edit(index); }
    void StartTemporaryDisableEditOnClick() { m_temporaryDisableEditOnClick = true; }
    void selectNextCell(int direction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

protected slots:
    void sectionResizing(int logicalIndex, int oldSize, int newSize);
    void mouseHeaderReleased(QObject *sender);
    void headerChanged(Qt::Orientation orientation, int first, int last);
    void headerDoubleClicked(int logicalIndex);
    void headerMousePressed(int logicalIndex);

private:
    // Asks the table's document to make its proposals ready (once idle).
    void preparaSmartFillAnticipo();
    // A mouse press that moves the focus out of an open editor stores the
    // editor's value first; when that adds a row (the bottom line typed
    // into), the rows may move under the mouse before the press reaches
    // the view. The press is then taken where the person pressed, in the
    // rows as they stood; so are the moves of a drag until the view shows
    // the rows in their new places (it paints, or it scrolls: a wheel
    // turn, a window resized at the end of the table), and a release where
    // the press was with nothing moved or scrolled since, which ends the
    // click on the pressed cell. Anything later is where the person sees it.
    void keepLayoutForPress();
    QMouseEvent pressWhereSeen(const QMouseEvent *event) const;
    bool pressStillSeenAsItStood() const;
    struct Box
    {
        int top = INT_MAX;
        int bottom = 0;
        int left = INT_MAX;
        int right = 0;
    };
    Box selectionBox() const;
    bool shiftExtension(QKeyEvent *event, const Box &box, bool rows, bool columns);
    int dpiY() const;

    mouseReleaseEventsCatcher *m_releaseCatcher = nullptr;
    int m_resizedColumn = -1;
    int m_resizedWidth = -1;
    bool m_noSingleClickEditOnMultiSelection = false;
    bool m_temporaryDisableEditOnClick = false;
    // Set while setCurrentCell moves the cursor.
    bool m_cellByCommand = false;
    // The scroll offsets from before rows came or went in the event now
    // being handled, and whether the press now held was taken back to
    // where the rows stood (by the difference of the offsets then and now).
    bool m_layoutKept = false;
    QPoint m_keptOffset;
    bool m_pressTakenBack = false;
    // Where that press came; whether the rows have been shown in their new
    // places since; whether the mouse and the rows are still as they were.
    QPoint m_pressAt;
    bool m_pressShown = false;
    bool m_pressStill = false;
};
