// The table tab's cell commands: copy from above, rename, the links
// between rows and the cell commands of the application type.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/widgets/zellineedit.h"

#include <QApplication>

#include <memory>

// ---------------------------------------------------------------------------
// Cell commands

// Ends any editing before a cell command: the edit bar's pending text is
// dropped, an open cell editor is closed.
void TabDatiView::closeEditorsForCommand()
{
    // The signal is disconnected before anything else because a QLineEdit emits editingFinished
    // when it loses focus, and the setFocus() two steps down takes that focus away. In the
    // opposite order the slot would still run for text that is meant to be dropped.
    if (m_editBar && m_editBar->hasFocus()) {
        disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
        m_editBar->btnResetClicked();
        tbvVista->setFocus(Qt::OtherFocusReason);
    }
    const QModelIndex current = tbvVista->currentIndex();
    // An editor is closed only when m_cellEditorOpen is set and there is a current cell to close
    // it on; delegateEditorClosed() then brings the tab's own state into line with the closed
    // editor.
    if (current.isValid() && m_cellEditorOpen) {
        tbvVista->closePersistentEditor(current);
        delegateEditorClosed();
    }
}

// Fills the selected block, or the current cell if nothing is selected, with the values of the one
// row just above the block. With rows 3 to 5 selected, all three receive the values of row 2,
// column by column. The writes and a possible row append go into a single undo step.
void TabDatiView::CampoRiprendiDaSopra()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    closeEditorsForCommand();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    // Protected rows are refused here, before the undo step exists and before a row can be
    // appended, so a refusal leaves the table as it was.
    if (!tdvRigheNonProtette(*this, rows.top, rows.bottom, table, false))
        return;
    // Row 0 has no row above it to take values from.
    if (rows.top == 0)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    // The step belongs to this method until release() hands it to the undo history. If the table
    // has no document, the pointer deletes the step on return.
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_MODIFICA)));
    bool appended = false;
    // A block that reaches the empty bottom line needs a real row there before values can be
    // written. The append receives the same step, so that it is undone together with the values.
    if (m_model->isEmptyBottomLine(rows.bottom))
        appended = table->RigaAppendSePossibileConUndo(step.get(), currentNcd());
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, rows.top, 0, currentNcd());
    // The modified state is noted before the first cell is written, since the writes below may
    // change it.
    op->unitModified = table->IsModified();
    const QVector<TipoColonna> columns = m_model->getVistaAttuale().colonne;
    // The qualified call asks the Qt list of ranges whether it is empty. Without any range the
    // block shrinks to the column of the cursor.
    const int left = selection.QItemSelection::isEmpty() ? current.column() : selection.m_minColumn;
    const int right = selection.QItemSelection::isEmpty() ? current.column() : selection.m_maxColumn;
    // The bottom line may lie past the stored rows if nothing was appended. With 10 rows and a
    // bottom of 10, last becomes 9; after an append the count is 11 and last stays 10.
    const int last = int(qMin<qint64>(rows.bottom, table->count() - 1));
    for (int r = rows.top; r <= last; ++r) {
        // This must be a copy taken before the inner loop: it is the old content that SalvaRiga()
        // stores for the undo once the row has been changed.
        const TipoRiga before = table->GetRigaList()->at(r);
        for (int c = left; c <= right && c < columns.size(); ++c) {
            const TipoColonna &column = columns.at(c);
            // Columns without a positive field number and protected cells keep their value; the
            // rest of the row is still filled.
            if (column.nrCampoDati <= 0 || cellaProtetta(r, c))
                continue;
            QString value;
            table->CampoDatiGet(rows.top - 1, column.nrCampoDati, value);
            m_model->setCampoDati(r, c, value, false);
        }
        op->SalvaRiga(before, quint64(r));
    }
    if (doc) {
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    // The cursor goes first, because setCurrentIndex() may replace the selection according to the
    // view's selection mode; the block is then added to it with Select.
    if (appended) {
        tbvVista->setCurrentIndex(current);
        tbvVista->selectionModel()->select(
            QItemSelection(m_model->index(rows.top, left), m_model->index(rows.bottom, right)),
            QItemSelectionModel::Select);
    }
}

// Copies a single value into the current cell and moves one cell to the right. Unlike
// CampoRiprendiDaSopra(), it takes the previous visible row of the view as its source, not simply
// the row index minus one: if the model answers 3 for row 5, row 3 is copied.
void TabDatiView::CampoRiprendiDaSopraPoiNext()
{
    if (!GetTabDati() || !m_model)
        return;
    closeEditorsForCommand();
    const QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid())
        return;
    const int source = m_model->getPreviousVisibleRowIndexInVista(current.row());
    // A negative answer means there is no row to copy from, and a source at or below the cursor
    // would not be a value from above.
    if (source < 0 || source >= current.row())
        return;
    if (!tableCheckBeforeEdit(current))
        return;
    m_model->copyValues(m_model->index(source, current.column()), current);
    tbvVista->clearSelection();
    tbvVista->setCurrentIndex(current);
    tbvVista->selectNextCell(ZelTableView::directionRight);
}

// Checks what can be judged from the cursor, then leaves the decision to the application logic.
// The row must be within the model and the field number positive before Rinomina_IsAvailable() is
// asked.
bool TabDatiView::rinominaDisponibile() const
{
    ZDTabDati *table = GetTabDati();
    ZelAction *logic = table ? table->GetZelAction() : nullptr;
    const QModelIndex current = tbvVista->currentIndex();
    if (!logic || !m_model || !current.isValid() || current.row() >= m_model->rowCount())
        return false;
    const qint32 ncd = currentNcd();
    return ncd > 0 && logic->Rinomina_IsAvailable(qint32(table->GetTipoDataUnit()), current.row(), ncd);
}

void TabDatiView::CampoRinomina()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    ZelAction *logic = table ? table->GetZelAction() : nullptr;
    const QModelIndex current = tbvVista->currentIndex();
    // A positive answer from rinominaDisponibile() also guarantees that table and logic are not
    // null and that the cursor is valid, which the code below relies on.
    if (!doc || !rinominaDisponibile())
        return;
    const qint32 ncd = currentNcd();
    const qint32 tableId = qint32(table->GetTipoDataUnit());
    QString value;
    table->CampoDatiGet(current.row(), ncd, value);
    if (value.isEmpty())
        return;
    TipoColonna column;
    table->GetColonnaList().NcdGetColonna(ncd, column);
    QString typed = value;
    const QString label = tr2("Rename %1 %2 to").arg(column.descrizione.isEmpty() ? column.GetNomeCampo()
                                                                                  : column.descrizione,
                                                      value);
    // The dialog starts with the present value and writes the answer back into typed; if it
    // returns false, nothing is changed.
    if (!InputDialog::InputText(label, typed, this))
        return;
    // The typed text is first converted with the document's current language and then passed
    // through the logic's own clean-up, so that the tests and the comparison below work on the
    // value that would be stored.
    QString newValue = column.defCampo.ConvertiFromInputDati(typed, doc->LangCurrent());
    logic->ChangeNotifyTestValore_Pulisci(tableId, ncd, newValue);
    // The tests get their own copy, so whatever they do to their argument cannot alter newValue,
    // which is still compared and passed to Rinomina().
    QString tested = newValue;
    // The order decides which message appears: validity first, then equality with the old value,
    // then emptiness. The logic's own check runs only if the column's test returned no error.
    if (column.defCampo.TestaValore(tested) != ErrCDSet(0) || !logic->ChangeNotifyTestValore_Verifica(tableId, ncd, tested))
        ZelMessageBox::Information(tr2("New value not valid."));
    else if (newValue == value)
        ZelMessageBox::Information(tr2("New value same as precedent."));
    else if (newValue.isEmpty())
        ZelMessageBox::Information(tr2("New value can't be empty."));
    else
        logic->Rinomina(tableId, current.row(), ncd, newValue);
}

// ---------------------------------------------------------------------------
// Linked rows and cell commands of the application type

qint64 TabDatiView::rigaOriginale() const
{
    // Gives the row of the source table that the current row stands for, or -1 if the table is not
    // a copy of another one or the cursor is not on a row of the model.
    const ZDTabDati *table = GetTabDati();
    const QModelIndex current = tbvVista->currentIndex();
    if (!table || !m_model || table->GetCopiaDi() == 0 || !current.isValid()
        || current.row() >= m_model->rowCount())
        return -1;
    return m_model->retrieveRiga(current.row()).rigaBase;
}

// A row number of 0 or more is used directly as the target, with -1 as the field. A negative one
// means "from the cursor": the target comes from rigaOriginale() and the field from the current
// column. The move itself is left to whoever receives the signal.
void TabDatiView::VaiAllaRigaCollegata(int currentRiga)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    qint64 target = currentRiga;
    qint32 ncd = -1;
    if (currentRiga < 0) {
        target = rigaOriginale();
        ncd = currentNcd();
    }
    if (target >= 0 && table->GetCopiaDi() != 0)
        emit ShowZelDataUnitRequested(table->GetCopiaDi(), int(target), ncd);
}

// Goes the opposite way to rigaOriginale(): it looks for the row here whose rigaBase equals the
// given one. With rigaBase values 4, 7 and 9, a request for 7 selects row 1, while 8 is not found
// and selects row 0. If several rows match, the first is taken.
void TabDatiView::setIndexAllaRigaCollegata(qint64 row, qint32 ncd)
{
    if (!m_model)
        return;
    int target = 0;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->retrieveRiga(r).rigaBase == row) {
            target = r;
            break;
        }
    }
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).nrCampoDati == ncd && colonnaVisibile(c)) {
            tbvVista->setCurrentCell(m_model->index(target, c));
            return;
        }
    }
    // Reached when no visible column carries the requested field, as can happen with the -1 sent
    // by VaiAllaRigaCollegata(). The cursor then goes to the first visible column of the row
    // found.
    tbvVista->setCurrentCell(m_model->index(target, m_model->getNextVisibleColumnIndexInVista(-1)));
}

bool TabDatiView::EseguiMacroEnabled(QString &macroText)
{
    // Cleared before the checks, so that every early return leaves the caller with an empty text
    // and not an old one.
    macroText.clear();
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return false;
    const QModelIndex current = tbvVista->currentIndex();
    ZelAction *logic = table->GetZelAction();
    if (!current.isValid() || !logic)
        return false;
    return logic->EseguiMacroEnabled(macroText, qint32(table->GetTipoDataUnit()), current.row(), currentNcd());
}

// Runs the application's command on the current cell, with inputText as its input. It returns true
// only if the logic carried the command out; the cursor move, the focus change and the document
// notification happen in that case alone.
bool TabDatiView::EseguiMacro(const QString &inputText)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    const QModelIndex current = tbvVista->currentIndex();
    if (!table || !m_model || !current.isValid())
        return false;
    if (rigaProtetta(current.row())) {
        postMessage(AppMsg(AppMsg::ERR_RIGHEPROT), table, false);
        return false;
    }
    // The command is given a row number, so the empty bottom line is turned into a stored row
    // before the logic is called. The index is then built anew from row and column for the cursor.
    if (m_model->isEmptyBottomLine(current.row())) {
        table->RigaAppendSePossibileConUndo(currentNcd());
        tbvVista->clearSelection();
        tbvVista->setCurrentIndex(m_model->index(current.row(), current.column()));
    }
    ZelAction *logic = table->GetZelAction();
    if (!logic)
        return false;
    StruEseguiMacro macro;
    macro.tipo = 1;
    macro.tabDati = qint32(table->GetTipoDataUnit());
    macro.riga = current.row();
    macro.ncd = currentNcd();
    macro.testo = inputText;
    macro.view = this;
    if (!logic->EseguiMacro(macro))
        return false;
    // Row 0 is a valid destination, but a column counts only above 0. Whichever is not given is
    // filled from the cursor: nuovaRiga 4 with nuovaColonna 0 goes to row 4 in the current field.
    if (macro.nuovaRiga >= 0 || macro.nuovaColonna > 0) {
        const int row = macro.nuovaRiga >= 0 ? int(macro.nuovaRiga) : current.row();
        SetCurrentPosition(row, macro.nuovaColonna > 0 ? qint32(macro.nuovaColonna) : currentNcd());
    }
    tbvVista->setFocus(Qt::OtherFocusReason);
    if (doc)
        doc->ChangeNotifyAfterCommand(true);
    return true;
}

// Finds the input text for the command, closes whatever editor holds it, and passes it on to the
// overload above. The text comes from the focused edit bar, from another focused line edit taken
// as the cell editor, or else from the unfocused edit bar.
bool TabDatiView::EseguiMacro()
{
    QString text;
    QWidget *focus = QApplication::focusWidget();
    // Without a focused widget the cast gets a null pointer and returns null, which leads to the
    // last branch.
    auto *editor = qobject_cast<QLineEdit *>(focus);
    const QModelIndex current = tbvVista->currentIndex();
    if (editor && editor == m_editBar) {
        // The typed text is the command's input: it is not stored first.
        text = editor->text();
        // The disconnect has to come before setFocus() below, because the loss of focus emits
        // editingFinished and its slot would otherwise run.
        disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
        if (m_model)
            m_model->setEditBarIndex(QModelIndex());
        m_cellEditorOpen = false;
        // The edit bar is made ready for its next use; the unique connection keeps repeated
        // commands from calling the slot several times.
        connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus,
                Qt::UniqueConnection);
        editor->clear();
        tbvVista->setFocus(Qt::OtherFocusReason);
    } else if (editor) {
        // The text is read before the editor is cleared and closed, as it is gone afterwards.
        text = editor->text();
        editor->clear();
        if (current.isValid())
            tbvVista->closePersistentEditor(current);
        delegateEditorClosed();
        tbvVista->setFocus(Qt::OtherFocusReason);
    } else {
        if (m_editBar)
            text = m_editBar->text();
        if (m_model && m_model->getEditBarIndex().isValid())
            tbvVista->update(m_model->getEditBarIndex());
    }
    return EseguiMacro(text);
}

// Sends the request even without a table or a cursor; the receiver then gets table 0 or row -1.
// The value is read only if no more than one row is selected, so with several rows it arrives
// empty.
void TabDatiView::creaSchedaContoTriggered()
{
    const ZDTabDati *table = GetTabDati();
    const QModelIndex current = tbvVista->currentIndex();
    QString value;
    if (table && current.isValid() && TabViewSelection(tbvVista->selectionModel()).rowCount() <= 1)
        table->CampoDatiGet(current.row(), currentNcd(), value);
    emit SchedaContoRequested(table ? int(table->GetTipoDataUnit()) : 0, current.row(), currentNcd(), value);
}

// Follows the same rules as creaSchedaContoTriggered(), including the empty value for several
// selected rows, but emits the request for the invoice document.
void TabDatiView::apriDocInvoiceTriggered()
{
    const ZDTabDati *table = GetTabDati();
    const QModelIndex current = tbvVista->currentIndex();
    QString value;
    if (table && current.isValid() && TabViewSelection(tbvVista->selectionModel()).rowCount() <= 1)
        table->CampoDatiGet(current.row(), currentNcd(), value);
    emit DocInvoiceOpenRequested(table ? int(table->GetTipoDataUnit()) : 0, current.row(), currentNcd(), value);
}
