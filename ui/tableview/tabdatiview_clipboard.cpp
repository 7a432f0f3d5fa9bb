// The table tab's clipboard and row buffer: copy, cut and paste of cells
// and rows, the frame of the copied area; and undo and redo.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/copiarighebuffer.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "system/posizione.h"
#include "ui/widgets/zeldelegate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

// ---------------------------------------------------------------------------
// Clipboard and row buffer

void TabDatiView::connectClipboard(bool on)
{
    // The flag makes repeated calls harmless: a second call with true adds no second connection.
    // The copy methods switch the connection off while they write to the clipboard, because their
    // own dataChanged would otherwise reset the area they are about to mark.
    QClipboard *clipboard = QApplication::clipboard();
    if (on && !m_clipboardConnected)
        connect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
    else if (!on && m_clipboardConnected)
        disconnect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
    m_clipboardConnected = on;
}

QRect TabDatiView::copiedArea() const
{
    // Both corners are included, so columns 1 to 3 give a width of 3. After a reset all four
    // values are -1, which gives a rectangle of 1 by 1 at (-1, -1) and not an empty one.
    return QRect(QPoint(m_copiedLeft, m_copiedTop), QPoint(m_copiedRight, m_copiedBottom));
}

void TabDatiView::setCopiedArea(int view, int top, int bottom, int left, int right)
{
    // A view of 0 or more ties the area to that view, -2 marks whole rows, which apply in every
    // view, and -1 means that nothing is marked.
    m_copiedView = view;
    m_copiedTop = top;
    m_copiedBottom = bottom;
    m_copiedLeft = left;
    m_copiedRight = right;
}

void TabDatiView::restoreCopiedFrame()
{
    if (!m_delegate || !m_model)
        return;
    // Column numbers from a cell copy are only meaningful in the view they were taken from, so in
    // other views the frame is hidden but the area is kept for a later return.
    if (m_copiedView >= 0 && m_copiedView == m_model->getNrVistaAttuale()) {
        m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
    } else if (m_copiedView == -2) {
        // Whole rows stay marked in every view, so the left and right edges are worked out again
        // from the columns visible in the present one.
        m_copiedLeft = m_model->getNextVisibleColumnIndexInVista(-1);
        m_copiedRight = m_model->getLastVisibleColumn();
        m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
    } else {
        m_delegate->resetCopiedCells();
    }
}

void TabDatiView::EditCopy()
{
    if (!m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    // A cell copy also fills the row buffer, so the same rows can be pasted as rows later. This
    // call leaves the area marked as whole rows, which is why it is reset next and then set to the
    // cells really selected.
    RigheCopy(false);
    ClipboardAreaReset();
    connectClipboard(false);
    m_model->copyToClipboard(selection);
    connectClipboard(true);
    setCopiedArea(m_model->getNrVistaAttuale(), selection.m_minRow, selection.m_maxRow, selection.m_minColumn,
                  selection.m_maxColumn);
    if (m_delegate)
        m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
    ClipboardAreaUpdate();
}

// Copies, removes the frame and then empties the cells. UNDO_TAGLIA names the undo step and also
// tells eliminaContenutoSelezioneConUndo() to leave the clipboard alone, which holds the only copy
// still to be pasted.
void TabDatiView::EditCut()
{
    EditCopy();
    ClipboardAreaReset();
    eliminaContenutoSelezioneConUndo(AppText::UNDO_TAGLIA);
}

void TabDatiView::EditInsert()
{
    EditPaste(true);
}

void TabDatiView::EditPaste(bool insertRows)
{
    if (!m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    // Painting stays off until the paste and the new selection are both done; no return may be
    // placed between here and the matching call that turns it on again.
    tbvVista->setUpdatesEnabled(false);
    const QModelIndex current = tbvVista->currentIndex();
    QModelIndex topLeft = selection.isEmpty() ? current : selection.topLeftIndex();
    if (!topLeft.isValid())
        topLeft = current;
    QModelIndex written;
    // The model reports the last cell it wrote through written. An index that is still invalid
    // means there is no block to select, and the old selection remains.
    const ZelTableModel::PasteResult result = m_model->pasteFromClipboard(current, selection, written, insertRows);
    if (written.isValid()) {
        tbvVista->clearSelection();
        tbvVista->selectionModel()->select(QItemSelection(topLeft, written), QItemSelectionModel::Select);
        // NoUpdate moves the cursor without touching the selection made one line before.
        tbvVista->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        tbvVista->scrollTo(current, QAbstractItemView::EnsureVisible);
    }
    tbvVista->setUpdatesEnabled(true);
    tbvVista->viewport()->update();
    // Messages come after painting is back on. Results other than these three are passed over
    // without a message.
    switch (result) {
    case ZelTableModel::protectedRow:
        postMessage(AppMsg(AppMsg::ERR_RIGHEPROT), GetTabDati(), true);
        break;
    case ZelTableModel::protectedTable:
        postMessage(AppMsg(AppMsg::ERR_TABPROT), GetTabDati(), true);
        break;
    case ZelTableModel::destinationBeyondLimits:
        postMessage(AppMsg(AppMsg::ERR_ZONACOPIAGRANDE), GetTabDati(), true);
        break;
    default:
        break;
    }
}

// Puts the selected rows, or the current row if nothing is selected, into the shared row buffer.
// Only with copyToClipboard are they also written to the system clipboard and framed; EditCopy()
// passes false because it does both itself for its cells.
void TabDatiView::RigheCopy(bool copyToClipboard)
{
    ZDTabDati *table = GetTabDati();
    CopiaRigheBuffer *buffer = ToolMgr::GetCopyRigheBuffer();
    if (!table || !m_model || !buffer)
        return;
    // The old frame is removed while its limits are still known, before setCopiedArea() below
    // replaces them.
    ClipboardAreaReset();
    buffer->clear();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    int top = selection.m_minRow;
    int bottom = selection.m_maxRow;
    if (selection.QItemSelection::isEmpty()) {
        top = bottom = currentRow();
    }
    setCopiedArea(-2, top, bottom, m_model->getNextVisibleColumnIndexInVista(-1), m_model->getLastVisibleColumn());
    // The empty bottom line is not in the row list and cannot be buffered: with 10 rows and a
    // selection from 8 to 10, rows 8 and 9 are copied. A negative top means no row at all.
    if (top >= 0)
        buffer->CopiaRighe(table, top, qMin<qint64>(bottom, table->GetRigaList()->count() - 1));
    if (copyToClipboard) {
        connectClipboard(false);
        m_model->copyToClipboard(m_copiedTop, m_copiedBottom, m_copiedLeft, m_copiedRight);
        connectClipboard(true);
        if (m_delegate)
            m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
        ClipboardAreaUpdate();
    }
    aggiornaRighePaste();
}

// Inserts the buffered rows before the given row. A negative argument means before the selection,
// or before the cursor if nothing is selected.
void TabDatiView::RighePaste(int insertDaRiga)
{
    ZDTabDati *table = GetTabDati();
    CopiaRigheBuffer *buffer = ToolMgr::GetCopyRigheBuffer();
    if (!table || !m_model || !buffer || buffer->isEmpty())
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    WaitToolStep progress(AppText(AppText::WAIT_OPERAZIONEINCORSO), buffer->count());
    int at = insertDaRiga;
    if (at < 0) {
        const TabViewSelection selection(tbvVista->selectionModel());
        if (!selezioneContigua(selection))
            return;
        at = selection.isEmpty() ? currentRow() : selection.m_minRow;
    }
    if (at < 0)
        at = 0;
    // The position may equal the row count, which adds the rows at the end. With 10 rows, a
    // request for 12 becomes 10.
    at = int(qMin<qint64>(at, table->GetRigaList()->count()));
    ZelCartella *doc = cartellaOf(table);
    auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHEINCOLLA));
    qint64 inserted = 0;
    for (qint64 i = 0; i < buffer->count(); ++i) {
        TipoRiga row;
        buffer->RigaGet(i, row, table);
        // The pasted row does not take over the protection of its source, and its field 2 is
        // emptied before the insert.
        row.protezione = 0;
        row.CampoDatiSet(2, QString());
        if (!table->RigheInsert(at + i, row, true))
            break;
        ++inserted;
        // The logic is told about each row right after its insert, when the row already stands at
        // the index passed here.
        if (ZelAction *action = table->GetZelAction())
            action->ChangeNotifyRigaAfter(qint32(table->GetTipoDataUnit()), at + i, -1);
        progress.Step();
        // Cancelling is checked after the row has been counted, so rows already inserted stay and
        // are covered by the undo entry below.
        if (ToolMgr::GetWaitTool() && ToolMgr::GetWaitTool()->CancelPending())
            break;
    }
    // Success is reported only if the whole buffer went in, not after a refusal or a cancel.
    if (inserted == buffer->count())
        progress.Riuscito();
    if (inserted == 0) {
        // Refused from the first row on (the document may not change
        // now): nothing was pasted, and the cursor stays where it was.
        delete step;
        return;
    }
    // One entry covers the rows really inserted. If five rows are pasted at row 7 and the user
    // cancels after three, it records row 7 and a count of 3.
    step->AddUndo(UNDO_INSERT, table, at, qint32(inserted));
    tbvVista->clearSelection();
    tbvVista->setIndexAtRow(at);
    // The history takes over the step; without a document there is no history, and the step is
    // deleted here.
    if (doc) {
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
        doc->ChangeNotifyAfterCommand(true);
    } else {
        delete step;
    }
    tbvVista->viewport()->update();
}

void TabDatiView::ClipboardAreaUpdate()
{
    if (m_copiedView == -1 || !m_model)
        return;
    // Only the border cells are repainted, as the frame runs along them. For rows 2 to 4 and
    // columns 1 to 3, this loop takes columns 1 and 3 and the next one rows 2 and 4; cell (3, 2)
    // is left out.
    for (int r = m_copiedTop; r <= m_copiedBottom; ++r) {
        tbvVista->update(m_model->index(r, m_copiedLeft));
        tbvVista->update(m_model->index(r, m_copiedRight));
    }
    for (int c = m_copiedLeft; c <= m_copiedRight; ++c) {
        tbvVista->update(m_model->index(m_copiedTop, c));
        tbvVista->update(m_model->index(m_copiedBottom, c));
    }
}

void TabDatiView::ClipboardAreaReset()
{
    // The order matters: the delegate forgets the frame first, then the border cells are repainted
    // without it, and only then are the limits overwritten that the repaint needs.
    if (m_delegate)
        m_delegate->resetCopiedCells();
    ClipboardAreaUpdate();
    setCopiedArea(-1, -1, -1, -1, -1);
}

void TabDatiView::eliminaContenutoSelezioneConUndo(int textId)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    // Deleting while a copied area is framed gives up that copy, except in a cut, where the
    // clipboard must keep its content.
    if (m_delegate && m_delegate->hasCopiedCells() && textId != AppText::UNDO_TAGLIA)
        ZelClipboard::clear();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    // Without a selection only the current cell is emptied, by a normal edit through the model. A
    // cell that already shows nothing is not written, so no needless change arises.
    if (selection.isEmpty()) {
        const QModelIndex current = tbvVista->currentIndex();
        if (!current.isValid() || !tableCheckBeforeEdit(current))
            return;
        if (!m_model->data(current, Qt::DisplayRole).toString().isEmpty())
            m_model->setData(current, QString(), Qt::EditRole);
        return;
    }
    if (!tdvRigheNonProtette(*this, selection.m_minRow, selection.m_maxRow, table, true))
        return;
    tbvVista->setUpdatesEnabled(false);
    // Whole selected rows are reset as rows; for any other selection only the cells visible in the
    // view are reset, so hidden columns keep their data.
    if (selection.isRowSelection())
        m_model->resetRowsConUndo(selection.sortedIndexes(), textId);
    else
        m_model->resetCellsConUndo(selection.sortedVisiblesIndexes(tbvVista), textId);
    tbvVista->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// Undo and redo

bool TabDatiView::UndoEnabled(QString &text) const
{
    return undoRedoEnabled(false, text);
}

bool TabDatiView::RedoEnabled(QString &text) const
{
    return undoRedoEnabled(true, text);
}

// Undo and redo read the same history from its two ends.
bool TabDatiView::undoRedoEnabled(bool redo, QString &text) const
{
    // Fills text in both outcomes, so a menu entry can show it even when disabled. A step without
    // a name of its own gets the default wording; a named one is inserted into the composed
    // wording.
    const ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    StoriaUndo *history = doc ? doc->GetStoriaUndo() : nullptr;
    if (table && history && (redo ? history->IsRedoValid(table) : history->IsUndoValid(table))) {
        const QString step = redo ? history->GetStringRedo() : history->GetStringUndo();
        if (step.isEmpty())
            text = AppText(redo ? AppText::REDO_DEFAULT : AppText::UNDO_DEFAULT).translate();
        else
            text = AppText(redo ? AppText::REDO_COMPOSE : AppText::UNDO_COMPOSE).addArg(step).translate();
        return true;
    }
    text = AppText(redo ? AppText::REDO_NIENTE : AppText::UNDO_NIENTE).translate();
    return false;
}

void TabDatiView::Undo()
{
    undoRedo(false);
}

void TabDatiView::Redo()
{
    undoRedo(true);
}

void TabDatiView::undoRedo(bool redo)
{
    tbvVista->clearSelection();
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    StoriaUndo *history = doc->GetStoriaUndo();
    // The history is asked again here, as the call may come when no valid step for this table
    // exists.
    if (redo ? !history->IsRedoValid(table) : !history->IsUndoValid(table))
        return;
    tbvVista->setUpdatesEnabled(false);
    if (redo)
        history->RedoOperazione();
    else
        history->UndoOperazione();
    doc->ChangeNotifyAfterCommand(true);
    // The view is set again before the cursor is placed, since the step may have changed the rows
    // that the position refers to.
    setVista(m_model->getNrVistaAttuale());
    // The stored position is used only if it belongs to this table; a step on another table leaves
    // the cursor alone.
    if (history->GetPosizioneDataUnit() == table) {
        const Posizione at = history->GetPosizioneCursore();
        // A row of -1 and a column of 0 mean "not given" and keep the present row or field: row 4
        // with column 0 goes to row 4 in the current field.
        const int row = at.row == -1 ? currentRow() : int(at.row);
        const qint32 ncd = at.column == 0 ? currentNcd() : qint32(at.column);
        SetCurrentPosition(row, ncd);
    }
    tbvVista->setUpdatesEnabled(true);
    AggiornaUndoRedoActions();
}
