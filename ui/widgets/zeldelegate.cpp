#include "ui/widgets/zeldelegate.h"

#include "base/app/imainwindow.h"
#include "base/app/ru2app.h"
#include "base/common/zelkeysequence.h"
#include "base/data/tipocolonna.h"
#include "base/document/zelaction.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/widgets/zelcompleter.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDoubleValidator>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

namespace {

bool columnOf(const QModelIndex &index, TipoColonna &column)
{
    const QVariant value = index.data(ZelTableModel::ColumnRole);
    if (!value.isValid() || !value.canConvert<TipoColonna>())
        return false;
    column = value.value<TipoColonna>();
    return true;
}

bool isMouseEvent(int type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
           || type == QEvent::MouseButtonDblClick;
}

// The wait cursor on the main window (or nothing without one) for the
// lifetime of the object; the window's previous cursor comes back.
class MainWindowWaitCursor
{
public:
    MainWindowWaitCursor()
    {
        m_window = Ru2App::MainWindow ? Ru2App::MainWindow->asWidget() : nullptr;
        if (m_window) {
            m_hadCursor = m_window->testAttribute(Qt::WA_SetCursor);
            m_previous = m_window->cursor();
            m_window->setCursor(Qt::WaitCursor);
        }
    }
    ~MainWindowWaitCursor()
    {
        if (!m_window)
            return;
        if (m_hadCursor)
            m_window->setCursor(m_previous);
        else
            m_window->unsetCursor();
    }

private:
    QWidget *m_window = nullptr;
    QCursor m_previous;
    bool m_hadCursor = false;
};

} // namespace

ZelDelegate::ZelDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ZelDelegate::setCopiedCells(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    m_copiedFirstColumn = firstColumn;
    m_copiedLastColumn = lastColumn;
    m_copiedFirstRow = firstRow;
    m_copiedLastRow = lastRow;
}

void ZelDelegate::resetCopiedCells()
{
    setCopiedCells(-1, -1, -1, -1);
}

// --- painting

void ZelDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    TipoColonna column;
    if (columnOf(index, column) && column.suPiuRighe
        && index.model()->headerData(index.row(), Qt::Vertical, ZelTableModel::HeaderLinesRole).toInt() >= 2)
        opt.features |= QStyleOptionViewItem::WrapText;
    QStyledItemDelegate::paint(painter, opt, index);

    const QRect r = option.rect;
    const int row = index.row();
    const int col = index.column();
    if (m_copiedFirstColumn >= 0) {
        const bool inRows = row >= m_copiedFirstRow && row <= m_copiedLastRow;
        const bool inColumns = col >= m_copiedFirstColumn && col <= m_copiedLastColumn;
        if (inRows || inColumns) {
            const QPen saved = painter->pen();
            painter->setPen(QPen(QApplication::palette().color(QPalette::Text), 1, Qt::DashLine));
            if (inRows && col == m_copiedFirstColumn)
                painter->drawLine(r.topLeft(), r.bottomLeft());
            if (inRows && col == m_copiedLastColumn)
                painter->drawLine(r.topRight(), r.bottomRight());
            if (inColumns && row == m_copiedFirstRow)
                painter->drawLine(r.topLeft(), r.topRight());
            if (inColumns && row == m_copiedLastRow)
                painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->setPen(saved);
        }
    }
    if (index.data(ZelTableModel::NewPageRole).toBool()) {
        const QPen saved = painter->pen();
        painter->setPen(QPen(QBrush(Qt::black), 1, Qt::DashLine));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->setPen(saved);
    }
    if (m_floatingBar && index.isValid() && index == m_currentIndex) {
        bool show = false;
        emit const_cast<ZelDelegate *>(this)->paintedCurrentIndex(show);
        if (show)
            placeFloatingBar(r);
        else
            m_floatingBar->hide();
    }
}

void ZelDelegate::placeFloatingBar(const QRect &cell) const
{
    QToolBar *bar = m_floatingBar;
    bar->show();
    const int h = cell.height();
    if (QAction *action = bar->actionAt(bar->rect().center())) {
        const QSize wanted = action->icon().actualSize(QSize(h, h / 2), QIcon::Normal, QIcon::Off);
        if (wanted != bar->iconSize() && wanted.isValid()) {
            // This runs inside the table's paint: the bar takes its new
            // size now (so that it is placed by its real height) and is
            // painted later by the event loop. A repaint() here painted the
            // bar inside the table's paint and left the table's painter
            // without a device, which crashed the window's next paint.
            bar->setIconSize(wanted);
            bar->adjustSize();
        }
    }
    const int y = cell.top() - bar->height() / 2;
    const int x = cell.width() < bar->width() ? cell.left() : cell.right() - bar->width();
    bar->move(x, y);
}

// --- editor

ZelCompleter *ZelDelegate::getCompleter(const QModelIndex &index, ZelLineEdit *editor, int) const
{
    auto *action = static_cast<ZelAction *>(index.data(ZelTableModel::ActionRole).value<void *>());
    if (!action)
        return nullptr;
    MainWindowWaitCursor wait;
    const int tableType = index.data(ZelTableModel::TableTypeRole).toInt();
    TipoColonna column;
    if (!columnOf(index, column))
        return nullptr;
    if (action->HasSmartFill(tableType, index.row(), column.nrCampoDati) || column.defCampo.tipoValore == TVC_Bool)
        return new ZelCompleter(editor, column, QString(), tableType, index.row(), action);
    return nullptr;
}

void ZelDelegate::setCompleterToZelLineEdit(const QModelIndex &index, ZelLineEdit *editor, ZelCompleter *completer)
{
    if (!completer)
        completer = getCompleter(index, editor);
    if (completer)
        editor->setZelCompleter(completer);
}

QWidget *ZelDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!parent || !parent->isVisible())
        return nullptr;
    TipoColonna column;
    const bool hasColumn = columnOf(index, column);
    const QString value = index.data(Qt::EditRole).toString();
    const QVariant font = index.data(Qt::FontRole);

    auto *editor = new ZelLineEdit(parent);
    if (font.isValid())
        editor->setFont(qvariant_cast<QFont>(font));
    editor->setForTable(true);
    if (m_mirror)
        editor->setMirroringEditor(m_mirror);
    if (isMouseEvent(m_lastEventType))
        editor->setEditStartWithMouseClick(m_lastClickPos);
    // Only the edit key itself keeps the cell's text with the cursor at its
    // end; any other typed key, the digit 2 included, replaces the text.
    const QKeySequence lastSequence(m_lastKey | int(m_lastModifiers & ~Qt::KeypadModifier));
    if (m_lastEventType == QEvent::KeyPress && m_lastKey >= 0 && lastSequence == zelKeySequence::getEditKey())
        editor->setEditStartWithEditKey();
    editor->setResetValue(value);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        editor->setAlignment(Qt::Alignment(alignment.toInt()));

    if (ZelCompleter *completer = getCompleter(index, editor))
        editor->setZelCompleter(completer);

    if (hasColumn) {
        const int type = column.defCampo.tipoValore;
        if (type == 100)
            editor->setEnabled(false);
        if (type == TVC_Numero || type == TVC_Importo)
            editor->setValidator(new QDoubleValidator(editor));
    }
    connect(editor, &ZelLineEdit::completionDone, this, &ZelDelegate::completionDone);
    const int maximum = hasColumn ? column.defCampo.maxLunghezza : 0;
    editor->setMaxLength(maximum > 0 ? maximum : 32767);
    emit const_cast<ZelDelegate *>(this)->editorCreated();
    return editor;
}

void ZelDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QString text = index.data(Qt::EditRole).toString();
    // The typed key replaces the cell's content.
    if (m_lastKey == Qt::Key_Space || m_lastKey == Qt::Key_Backspace)
        text.clear();
    if (auto *line = qobject_cast<ZelLineEdit *>(editor)) {
        line->setEditingValue(text);
        line->emitEditDataSetted(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ZelDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    TipoColonna column;
    if (!columnOf(index, column))
        return;
    auto *line = qobject_cast<ZelLineEdit *>(editor);
    if (column.defCampo.tipoValore <= TVC_Bool && line) {
        // The value is chosen: its list of proposals goes before the table
        // answers, so that the message of a refused value does not come up
        // with the list still open behind it.
        if (ZelCompleter *completer = line->zelCompleter())
            completer->hidePopup();
        m_refused = !model->setData(index, line->text(), Qt::EditRole);
        // Writing a cell ends the copied marking (the table tab watches the
        // clipboard).
        if (m_copiedFirstColumn >= 0)
            ZelClipboard::clear();
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool ZelDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    m_lastEventType = event->type();
    m_lastKey = -1;
    m_lastModifiers = Qt::NoModifier;
    if (isMouseEvent(event->type())) {
        m_lastClickPos = static_cast<QMouseEvent *>(event)->globalPos();
    } else if (event->type() == QEvent::KeyPress) {
        m_lastKey = static_cast<QKeyEvent *>(event)->key();
        m_lastModifiers = static_cast<QKeyEvent *>(event)->modifiers();
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void ZelDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The view takes the keyboard back from a closing editor only when the
    // editor has the application's focus then. A box that the cell's value
    // brought up while the editor stood open (a value refused, the row's
    // check, the recalculation) took that focus; once it closed, no window
    // has it until the window manager activates the window again, and the
    // window still names the editor as the widget with its keyboard. Gone,
    // the editor leaves the window naming none, and the window, active
    // again, hands the keyboard to the first widget of its tab chain (the
    // tabs of the documents) while the cursor shows on a cell of the grid.
    // So the window's own record is looked at as the editor goes: the grid
    // takes the editor's place in it, and has the keyboard the moment the
    // window is active again.
    const QWidget *focus = editor ? editor->window()->focusWidget() : nullptr;
    if (focus && (focus == editor || editor->isAncestorOf(focus))) {
        QAbstractItemView *view = viewOf(editor);
        if (view && view->isVisible() && view->isEnabled() && view->focusPolicy() != Qt::NoFocus)
            view->setFocus(Qt::OtherFocusReason);
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

QAbstractItemView *ZelDelegate::viewOf(const QWidget *editor)
{
    for (QWidget *w = editor->parentWidget(); w; w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            return view;
    return nullptr;
}

bool ZelDelegate::changeHeld(const QWidget *editor)
{
    const QAbstractItemView *view = viewOf(editor);
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    return current.isValid() && current.data(ZelTableModel::ChangeHeldRole).toBool();
}

bool ZelDelegate::commit(QWidget *editor)
{
    m_refused = false;
    emit commitData(editor);
    const bool taken = !m_refused;
    m_refused = false;
    return taken;
}

bool ZelDelegate::commitAndClose(QWidget *editor)
{
    const bool taken = commit(editor);
    // A value refused keeps the cursor on its cell, for the person to type
    // it again at once: the keyboard goes back to the grid with the editor
    // (destroyEditor), though the message that said why took it meanwhile.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return taken;
}

bool ZelDelegate::storeText(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    m_refused = false;
    setModelData(editor, model, index);
    const bool taken = !m_refused;
    m_refused = false;
    return taken;
}

bool ZelDelegate::commitKeepingRefused(QWidget *editor)
{
    // The view's commit takes this filter off the editor meanwhile: the
    // box of a refusal, which takes the focus, does not close the editor.
    if (!editor || changeHeld(editor) || !commit(editor))
        return false;
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool ZelDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    if (editor && event->type() == QEvent::FocusOut && changeHeld(editor)) {
        // The focus leaves the editor while a task holds its document (the
        // person turned to another program during a long save): what was
        // typed could not be written now and would be lost with the editor.
        // The editor stays open with its text, and has the keyboard again
        // when its window is active again.
        return false;
    }
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const QKeySequence sequence(key->key() | int(modifiers & ~Qt::KeypadModifier));
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    auto *line = qobject_cast<ZelLineEdit *>(editor);
    switch (key->key()) {
    case Qt::Key_Escape:
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A refused value (an impossible date) keeps the cursor on its
        // cell, for the person to type it again; the key moves on only
        // from a value the table took.
        if (commitAndClose(editor))
            key->ignore();
        return true;
    default:
        break;
    }
    if (enter && line && line->getExecuteMacroOnCompletionDone()) {
        emit eseguiMacro();
        key->accept();
        return true;
    }
    if (enter && (modifiers & Qt::AltModifier)) {
        commitAndClose(editor);
        emit moveCursorRequired(ZelTableView::directionDown);
        return true;
    }
    if (enter) {
        if (commitAndClose(editor))
            key->ignore();
        return true;
    }
    if (sequence == zelKeySequence::get(zelKeySequence::keyEndOfBlock)) {
        commitAndClose(editor);
        emit moveCursorRequired(ZelTableView::directionDown);
        return true;
    }
    if (sequence == zelKeySequence::get(zelKeySequence::keyStartOfBlock)) {
        commitAndClose(editor);
        emit moveCursorRequired(ZelTableView::directionUp);
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void ZelDelegate::completionDone()
{
    auto *line = qobject_cast<ZelLineEdit *>(sender());
    if (!line)
        return;
    if (line->getExecuteMacroOnCompletionDone()) {
        emit eseguiMacro();
        return;
    }
    commitAndClose(line);
}
