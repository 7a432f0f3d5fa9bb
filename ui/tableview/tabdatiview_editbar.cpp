// The table tab's edit bar and cell editing: the link to the window's edit
// bar, the cell editor of the grid, and the keys the tab takes over from
// the grid and the edit bar.
#include "ui/tableview/tabdatiview.h"

#include "base/common/toolmgr.h"
#include "base/common/zelkeysequence.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/csystem.h"
#include "system/zelclock.h"
#include "ui/widgets/zeldelegate.h"
#include "ui/widgets/zellineedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>

namespace {

// Puts modifiers and key into one number, the form in which the shortcuts below are written, so
// that a press can be compared with them through exact().
QKeySequence sequenceOf(const QKeyEvent *event)
{
    return QKeySequence(int(event->modifiers()) | event->key());
}

// An unset shortcut, b empty, matches no key. A partial match, where the press is only the
// beginning of a longer sequence, counts as no match too.
bool exact(const QKeySequence &a, const QKeySequence &b)
{
    return !b.isEmpty() && a.matches(b) == QKeySequence::ExactMatch;
}

// Whether the key, pressed in the grid, does the work of an edit action:
// Delete and Backspace empty the cell (Backspace to edit it anew), and the
// key of "take the value from above" writes it.
bool editsLikeAnAction(const QKeyEvent *event)
{
    // The first two tests look at the key alone, so Delete or Backspace pressed together with a
    // modifier counts as well.
    return event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace
           || event->matches(QKeySequence::Delete)
           || exact(sequenceOf(event), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4));
}

} // namespace

// ---------------------------------------------------------------------------
// Edit bar and cell editing

void TabDatiView::disconnectEditBar()
{
    // Drops every connection from the bar to this tab at once, also editingFinished, which is
    // connected only while a cell is edited in the bar. The event filter is no connection and
    // stays installed.
    if (m_editBar)
        disconnect(m_editBar, nullptr, this, nullptr);
}

// Moves the tab from one edit bar to another; a null edit only detaches it. The old bar is
// released first. Since these connections are not unique ones, passing the same bar again without
// that would run each slot twice.
void TabDatiView::editBarSetEdit(ZelLineEdit *edit)
{
    if (m_editBar) {
        disconnectEditBar();
        m_editBar->removeEventFilter(this);
    }
    if (edit) {
        connect(edit, &QLineEdit::textChanged, this, &TabDatiView::editBarCellEditorTextChanged);
        connect(edit, &ZelLineEdit::clickOk, this, &TabDatiView::editBarCellEditorClickOk);
        connect(edit, &ZelLineEdit::clickReset, this, &TabDatiView::editBarCellEditorClickReset);
        connect(edit, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus);
        connect(edit, &ZelLineEdit::completionDone, this, &TabDatiView::editBarCellEditorCompletionDone);
        edit->installEventFilter(this);
    }
    m_editBar = edit;
    // The delegate is told of a null bar too, so it does not go on mirroring into the one just
    // given up.
    if (m_delegate)
        m_delegate->setMirroringEditor(edit);
}

void TabDatiView::editBarReset()
{
    if (!m_editBar)
        return;
    disconnectEditBar();
    // An edit may have cut the length down to that of a field (see editBarCellEditorGotFocus). The
    // bar is handed back with 32767, the usual limit of a QLineEdit.
    m_editBar->setMaxLength(32767);
    m_editBar = nullptr;
}

// Shows the current cell in the bar. The delegate learns the current index even when there is no
// bar or model. Without a current cell the bar is emptied and its read-only state stays as it was.
void TabDatiView::editBarUpdate()
{
    const QModelIndex current = tbvVista->currentIndex();
    if (m_delegate)
        m_delegate->setCurrentIndex(current);
    if (!m_editBar || !m_model)
        return;
    if (current.isValid()) {
        m_editBar->setEditingValue(m_model->data(current, Qt::EditRole).toString());
        m_editBar->setReadOnly(!(m_model->flags(current) & Qt::ItemIsEditable));
    } else {
        m_editBar->clear();
    }
}

// Starts the editing of the current cell in the bar. The model's edit bar index marks the cell
// being edited: while it is valid, the other slots take the bar's text as belonging to that cell,
// and each way of ending the edit sets it back to an invalid index.
void TabDatiView::editBarCellEditorGotFocus()
{
    const QModelIndex current = tbvVista->currentIndex();
    if (!isVisible() || !current.isValid() || !m_editBar || !m_model)
        return;
    if (!tableCheckBeforeEdit(current))
        return;
    m_cellEditorOpen = true;
    // Disconnected for the length of the edit: a second focus-in would load the stored value again
    // over the typed text. The slots that end the edit connect it again.
    disconnect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus);
    const QString text = m_model->data(current, Qt::EditRole).toString();
    m_model->setEditBarIndex(current);
    m_model->setEditBarText(text);
    m_editBar->setEditingValue(text);
    // The flag is cleared before the completer is set up, so that the test further down sees only
    // a loss of focus that happened meanwhile. The bar does not drop its completer by itself
    // during that time, which is why it is removed by hand there.
    m_editBar->setFocusLost(false);
    m_editBar->setDropCompleterOnFocusLoss(false);
    if (m_delegate)
        m_delegate->setCompleterToZelLineEdit(current, m_editBar, nullptr);
    // A field length of 0 or less means no limit of its own: 20 gives 20, 0 gives 32767.
    const int maxLength = m_model->retrieveColonna(current.column()).defCampo.maxLunghezza;
    m_editBar->setMaxLength(maxLength > 0 ? maxLength : 32767);
    m_editBar->emitEditDataSetted(text);
    if (m_editBar->focusLost())
        m_editBar->removeZelCompleter();
    else
        m_editBar->setDropCompleterOnFocusLoss(true);
    // Connected last, once the bar is fully prepared, and as a unique connection, so that leaving
    // the bar stores the text one time even if an earlier connection is still there.
    connect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished,
            Qt::UniqueConnection);
}

void TabDatiView::editBarCellEditorTextChanged(const QString &)
{
    // Without the focus in the bar the change comes from the program, such as editBarUpdate
    // loading another cell, and must not be taken for typing.
    if (!isVisible() || !m_editBar || !m_editBar->hasFocus() || !m_model)
        return;
    const QModelIndex cell = m_model->getEditBarIndex();
    if (!cell.isValid())
        return;
    // Only the model's copy of the typed text changes here and the cell is repainted. The value
    // itself is written when the edit ends.
    m_model->setEditBarText(m_editBar->text());
    tbvVista->update(cell);
}

// Stores the bar's text in the edited cell and gives the focus back to the grid. The event is the
// key press that asked for it, or null when the caller makes the next move itself, as eventFilter
// does for the block keys.
void TabDatiView::editBarCellEditorClickOk(QEvent *event)
{
    m_cellEditorOpen = false;
    if (!isVisible() || !m_model || !m_editBar)
        return;
    const QModelIndex cell = m_model->getEditBarIndex();
    if (!cell.isValid())
        return;
    // Painting is held until the index is reset and the selection cleared. There must be no return
    // between here and the line that switches it on again, or the grid would stay frozen.
    tbvVista->setUpdatesEnabled(false);
    // Must come before the store and the change of focus: a QLineEdit emits editingFinished when
    // it loses the focus, and the text would be stored a second time.
    disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
    if (m_delegate)
        m_delegate->setModelData(m_editBar, m_model, cell);
    m_model->setEditBarIndex(QModelIndex());
    connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus, Qt::UniqueConnection);
    tbvVista->clearSelection();
    tbvVista->setUpdatesEnabled(true);
    // The edited cell becomes current before Tab or Backtab is looked at, so the step right or
    // left starts from it. With Return the cell stays current.
    tbvVista->setCurrentIndex(cell);
    if (event && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab)
            tbvVista->selectNextCell(ZelTableView::directionRight);
        else if (key == Qt::Key_Backtab)
            tbvVista->selectNextCell(ZelTableView::directionLeft);
    }
    tbvVista->setFocus(Qt::OtherFocusReason);
}

// Ends the edit without storing. editingFinished is disconnected before the focus moves, otherwise
// leaving the bar would store the very text being given up.
void TabDatiView::editBarCellEditorClickReset()
{
    m_cellEditorOpen = false;
    if (!isVisible() || !m_model || !m_editBar)
        return;
    const QModelIndex cell = m_model->getEditBarIndex();
    if (!cell.isValid())
        return;
    disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
    tbvVista->setFocus(Qt::OtherFocusReason);
    m_model->setEditBarIndex(QModelIndex());
    tbvVista->update(cell);
    connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus, Qt::UniqueConnection);
}

void TabDatiView::editBarCellEditorEditingFinished()
{
    // The focus left the edit bar while a long task runs (the task's box,
    // another program's window): the text stays in the bar, to be stored
    // once the task is over, as the edit actions wait for it.
    if (longTaskRunning())
        return;
    editBarCellEditorLeaveEdit();
}

// Ends the edit when the bar is left: stores the text, or runs the cell's command with it, then
// shows the cell's value again. Besides the focus loss, editBarCellEditorCompletionDone and
// CloseAndCommitEditor come through here.
void TabDatiView::editBarCellEditorLeaveEdit()
{
    m_cellEditorOpen = false;
    if (!isVisible() || !m_model || !m_editBar)
        return;
    // Storing or running a command can open a box that takes the focus. With the signal still
    // connected this method would be entered again for the same cell.
    disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
    const QModelIndex cell = m_model->getEditBarIndex();
    if (cell.isValid() && m_editBar->getExecuteMacroOnCompletionDone()) {
        // The typed text is the cell command's input, not the cell's value.
        m_model->setEditBarIndex(QModelIndex());
        // The command runs with its own cell as the current one, and with the edit already closed
        // in the model.
        tbvVista->setCurrentIndex(cell);
        EseguiMacro(m_editBar->text());
    } else if (cell.isValid() && m_delegate) {
        m_delegate->setModelData(m_editBar, m_model, cell);
    }
    m_model->setEditBarIndex(QModelIndex());
    // Set once more after the store or the command, either of which may have moved the current
    // cell.
    if (cell.isValid())
        tbvVista->setCurrentIndex(cell);
    connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus, Qt::UniqueConnection);
    // The value is read back from the model, so the bar shows what the cell now holds and not what
    // was typed, for instance after a command that took the text as input.
    if (cell.isValid())
        m_editBar->setEditingValue(m_model->data(cell, Qt::EditRole).toString());
}

void TabDatiView::editBarCellEditorCompletionDone()
{
    if (!isVisible())
        return;
    editBarCellEditorLeaveEdit();
    tbvVista->setFocus(Qt::OtherFocusReason);
}

// Returning true swallows the event, false lets it go on to its object. Two objects are watched:
// the grid's viewport, for the modifiers of the last click, and the edit bar, for the keys that
// end an edit.
bool TabDatiView::eventFilter(QObject *object, QEvent *event)
{
    if (object == tbvVista->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        m_lastClickModifiers = static_cast<QMouseEvent *>(event)->modifiers();
        return false;
    }
    // editBarReset leaves the filter installed on the bar. With m_editBar null its keys pass
    // through here untouched.
    if (!m_editBar || object != m_editBar || event->type() != QEvent::KeyPress)
        return false;
    // While a long task runs the edit bar takes no key, as the edit actions
    // are disabled: a press refused with a beep.
    if (longTaskRunning()) {
        CSystem::MessageBeep();
        return true;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence sequence = sequenceOf(key);
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4))) {
        CampoRiprendiDaSopraPoiNext();
        return true;
    }
    // The whole combinations are tested before the switch, which looks at the key alone and would
    // treat a combination with Return or Tab as the plain key.
    const bool endOfBlock = exact(sequence, zelKeySequence::get(zelKeySequence::keyEndOfBlock));
    const bool startOfBlock = exact(sequence, zelKeySequence::get(zelKeySequence::keyStartOfBlock));
    if (endOfBlock || startOfBlock) {
        m_editBar->deselect();
        // Null instead of the event, so that no step for Tab is added to the move up or down made
        // on the next line.
        m_editBar->btnOkClicked(nullptr);
        tbvVista->selectNextCell(endOfBlock ? ZelTableView::directionDown : ZelTableView::directionUp);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_editBar->deselect();
        m_editBar->btnOkClicked(event);
        // Swallowed, or Tab would also move the focus along the window's widgets after the step in
        // the grid.
        return true;
    case Qt::Key_Escape:
        m_editBar->btnResetClicked();
        // The edit is already reset, yet the bar still receives Escape for its own handling.
        return false;
    default:
        return false;
    }
}

// The model decides: an empty refusal text means the cell may be edited, any other text is the
// message posted to the user. The focus leaves the bar on a refusal, so that typing cannot go on
// there for a cell that takes no change.
bool TabDatiView::tableCheckBeforeEdit(const QModelIndex &index)
{
    if (!m_model)
        return false;
    const QString refusal = m_model->data(index, ZelTableModel::EditRefusalRole).toString();
    if (refusal.isEmpty())
        return true;
    if (m_editBar && m_editBar->hasFocus())
        tbvVista->setFocus(Qt::OtherFocusReason);
    if (MsgMgr *msg = ToolMgr::GetMsgMgr())
        msg->Aggiungi(refusal, GetTabDati(), -1, 0);
    return false;
}

void TabDatiView::tableBeforeDoubleClick(QModelIndex index, beforeQEvent &e)
{
    if (tableCheckBeforeEdit(index))
        tbvVista->edit(index);
    // Handled for a refused cell as well: the editor is opened here or not at all.
    e.handled = true;
}

void TabDatiView::delegateEditorCreated()
{
    // The same flag serves the grid's editor and the edit bar. storeTypedText and holdsTypedText
    // look for an editor in the grid only when it is set.
    m_cellEditorOpen = true;
    if (m_tbrFloating)
        m_tbrFloating->hide();
}

void TabDatiView::delegateEditorClosed()
{
    m_cellEditorOpen = false;
    // Brings the bar back to the value the model now holds for the current cell.
    editBarUpdate();
}

// Stores what is being typed, in the bar or else in the grid's editor. True means that nothing is
// left waiting, also when there was nothing to store. False means the text could not be stored now
// and its editor stays open, so the caller should not go on.
bool TabDatiView::storeTypedText()
{
    if (!m_model || !m_delegate)
        return true;
    const QModelIndex barCell = m_editBar ? m_model->getEditBarIndex() : QModelIndex();
    if (barCell.isValid()) {
        if (m_editBar->getExecuteMacroOnCompletionDone()) {
            // Text meant as input of a cell command is no value: it is dropped, and the command is
            // not run.
            editBarCellEditorClickReset();
            return true;
        }
        if (m_model->data(barCell, ZelTableModel::ChangeHeldRole).toBool())
            return false;
        // As Return in the edit bar: its editingFinished, which the box of
        // a refusal would set off as it takes the focus, stores nothing
        // a second time.
        disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
        if (!m_delegate->storeText(m_editBar, m_model, barCell)) {
            // Refused: the edit goes on as before, so the signal disconnected above is restored
            // and the bar gets the focus back with the typed text.
            connect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished,
                    Qt::UniqueConnection);
            m_editBar->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_cellEditorOpen = false;
        m_model->setEditBarIndex(QModelIndex());
        connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus, Qt::UniqueConnection);
        tbvVista->setCurrentIndex(barCell);
        tbvVista->setFocus(Qt::OtherFocusReason);
        editBarUpdate();
        return true;
    }
    auto *editor = m_cellEditorOpen ? qobject_cast<ZelLineEdit *>(tbvVista->indexWidget(tbvVista->currentIndex()))
                                    : nullptr;
    if (!editor)
        return true;
    if (editor->getExecuteMacroOnCompletionDone()) {
        tbvVista->closePersistentEditor(tbvVista->currentIndex());
        delegateEditorClosed();
        return true;
    }
    return m_delegate->commitKeepingRefused(editor);
}

// Compares the open editor's text with the cell's edit value, so text changed and then typed back
// counts as nothing held. With "12" stored, "123" in the editor gives true and "12" gives false.
// The bar comes first, the grid's editor only when no cell is edited in the bar.
bool TabDatiView::holdsTypedText() const
{
    if (!m_model)
        return false;
    QModelIndex cell = m_editBar ? m_model->getEditBarIndex() : QModelIndex();
    const QLineEdit *editor = m_editBar;
    if (!cell.isValid()) {
        cell = tbvVista->currentIndex();
        editor = m_cellEditorOpen ? qobject_cast<QLineEdit *>(tbvVista->indexWidget(cell)) : nullptr;
    }
    return editor && cell.isValid() && editor->text() != m_model->data(cell, Qt::EditRole).toString();
}

void TabDatiView::CloseAndCommitEditor()
{
    if (!m_model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    if (m_editBar && m_editBar->hasFocus()) {
        // The edit bar first: its editingFinished would otherwise store the
        // cleared text when the focus moves.
        disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
        if (m_model->getEditBarIndex().isValid())
            editBarCellEditorLeaveEdit();
        tbvVista->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    auto *editor = qobject_cast<ZelLineEdit *>(focus);
    if (!editor || !current.isValid())
        return;
    // Read before the editor is closed, since closing releases the widget that holds the text.
    const QString text = editor->text();
    // Closing drops the delegate's filter first: nothing is committed on the
    // way, the text is stored once below.
    tbvVista->closePersistentEditor(current);
    tbvVista->setFocus(Qt::OtherFocusReason);
    m_model->setData(current, text, Qt::EditRole);
    delegateEditorClosed();
}

// ---------------------------------------------------------------------------
// Keys

void TabDatiView::TableBeforeKeyPress(beforeQKeyEvent &e)
{
    QKeyEvent *event = e.keyEvent;
    if (!event || !m_model)
        return;
    // While a long task runs these keys do nothing, as the edit actions
    // they stand beside are disabled: a press refused with a beep.
    if (longTaskRunning() && editsLikeAnAction(event)) {
        CSystem::MessageBeep();
        e.handled = true;
        return;
    }
    const QKeySequence sequence = sequenceOf(event);
    const int key = event->key();
    const bool editKey = exact(sequence, zelKeySequence::getEditKey());
    bool startEdit = false;
    // Keys that stand for characters have codes below Key_Escape, special keys start there. The
    // edit key can be set to either kind, which is why it is tested in this branch and again at
    // the end of the chain.
    if (key < Qt::Key_Escape) {
        if (key == Qt::Key_Space || editKey)
            startEdit = true;
    } else if (key == Qt::Key_Escape) {
        // The clipboard is emptied only while the delegate has copied cells of this grid, so
        // Escape leaves other contents alone.
        if (m_delegate && m_delegate->hasCopiedCells())
            ZelClipboard::clear();
        return;
    } else if (key == Qt::Key_Backspace) {
        startEdit = true;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (event->modifiers() & Qt::AltModifier) {
            tbvVista->selectNextCell(ZelTableView::directionDown);
            e.handled = true;
        }
        // Without Alt, Return is left to the grid.
        return;
    } else if (editKey) {
        startEdit = true;
    }

    const QModelIndex current = tbvVista->currentIndex();
    if (startEdit) {
        e.handled = true;
        if (!current.isValid() || !tableCheckBeforeEdit(current))
            return;
        if (m_delegate) {
            // Passed on before edit() runs, because that call makes the delegate create the
            // editor, which can then depend on the key that opened it.
            m_delegate->setLastKey(key, event->modifiers());
            m_delegate->setLastEventType(QEvent::KeyPress);
        }
        tbvVista->edit(current);
        if (editKey)
            e.handled = false;
        return;
    }

    const bool editable = current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable);
    if (event->matches(QKeySequence::Delete)) {
        eliminaContenutoSelezioneConUndo(AppText::UNDO_MODIFICA);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::Key_PageDown))) {
        emit gotoTab(true);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::Key_PageUp))) {
        emit gotoTab(false);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::ALT | Qt::Key_PageDown))) {
        stepViewLabel(true);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::ALT | Qt::Key_PageUp))) {
        stepViewLabel(false);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4))) {
        CampoRiprendiDaSopraPoiNext();
        e.handled = true;
        return;
    }
    // Keys without text, such as the arrows, are left to the grid.
    if (event->text().isEmpty())
        return;
    if (!current.isValid())
        return;
    if (!editable) {
        // Called for its message alone: the key is swallowed whatever it returns, as the cell
        // takes no typing.
        tableCheckBeforeEdit(current);
        e.handled = true;
        return;
    }
    // A point typed on a date column writes today's date, on a time column the present time,
    // without opening an editor. On other columns it is left to the grid like any other character.
    if (event->text().startsWith(QLatin1Char('.'))) {
        const qint32 kind = m_model->retrieveColonna(current.column()).defCampo.tipoValore;
        if (kind == TVC_Data) {
            m_model->setData(current, QLocale().toString(ZelClock::today(), QLocale::ShortFormat), Qt::EditRole);
            e.handled = true;
        } else if (kind == TVC_Ora) {
            m_model->setData(current, ZelClock::now().time(), Qt::EditRole);
            e.handled = true;
        }
    }
}
