// The table tab's row commands: insert, add, duplicate, delete, protect and
// unprotect rows, and the page break before a row.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "ui/dialogs/inputdialog.h"

#include <climits>
#include <memory>

// Runs the row commands on the bounds that tdvRowsOf takes from the selection, or on the current
// row when nothing is selected. Commands that use these bounds first refuse a selection with gaps;
// insert and delete also refuse a protected table. Unless whole rows are selected, the user is
// asked for the number of rows, except where the caller gives it. Insert and delete leave undo to
// the model and the document, while proteggi builds its own undo step. Cut and duplicate are put
// together from copy, delete and paste.
void TabDatiView::RigheInsert(bool dopo, int nrRighe)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    // With rows 3 to 5 selected, the new rows go to 6 when dopo is set, else to 3. Without a
    // current row, row 0 stands in for -1.
    const TdvRows rows = tdvRowsOf(selection, qMax(0, currentRow()));
    const int at = dopo ? rows.bottom + 1 : rows.top;
    int count = nrRighe;
    // A count below 1 means that the caller gave none: whole rows 3 to 5 then give 3 without a
    // question.
    if (count < 1) {
        count = rows.count();
        if (!rows.wholeRows) {
            // Capped: a typed count is allocated at once.
            count = qMin(count, kMaxRigheInsert);
            if (!InputDialog::InputInt(dopo ? tr2("Rows to add") : tr2("Rows to insert"), count, 0, kMaxRigheInsert,
                                       this))
                return;
        }
    }
    if (count <= 0)
        return;
    // Painting is off until the insertion, the cleared selection and the move to the new row are
    // all done, so no state in between is drawn.
    tbvVista->setUpdatesEnabled(false);
    m_model->insertRowsConUndo(at, count, tbvVista->currentIndex());
    tbvVista->clearSelection();
    tbvVista->setIndexAtRow(qMin(at, m_model->rowCount() - 1));
    tbvVista->setUpdatesEnabled(true);
    tbvVista->viewport()->update();
}

void TabDatiView::RigheAddOne()
{
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    // The count is at least 1, so RigheInsert never opens its dialog from here.
    RigheInsert(true, qMax(1, tdvRowsOf(selection, qMax(0, currentRow())).count()));
}

void TabDatiView::RigheDuplica()
{
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    RigheCopy(true);
    // The bounds were taken before the copy: rows 3 to 5 are pasted from row 6, right below the
    // originals.
    RighePaste(rows.bottom + 1);
}

void TabDatiView::RigheCut()
{
    // RigheDelete makes its own copy only after its checks, so this one puts the rows in the copy
    // even when the deletion is refused or cancelled.
    RigheCopy(true);
    RigheDelete();
}

void TabDatiView::RigheDelete()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    if (!tdvRigheNonProtette(*this, rows.top, rows.bottom, table, true))
        return;
    int count = rows.count();
    if (!rows.wholeRows && !InputDialog::InputInt(tr2("Rows to delete"), count, 0, INT_MAX, this))
        return;
    if (count == 0 || !doc)
        return;
    // The copy has to come before the deletion, while the rows still exist.
    RigheCopy(true);
    const QModelIndex shown = m_model->getEditBarIndex();
    if (shown.isValid())
        tbvVista->setCurrentIndex(shown);
    doc->TabDatiRigheDeleteConUndoEConNotify(table, rows.top, count, true);
    doc->ChangeNotifyAfterCommand(true);
}

void TabDatiView::proteggi(bool on)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    const qint64 tableRows = table->GetRigaList()->count();
    int count = rows.count();
    // The dialog's upper limit stops at the end of the table: with 10 rows and top 7, at most 3
    // can be entered.
    if (!rows.wholeRows
        && !InputDialog::InputInt(on ? tr2("Rows to protect") : tr2("Rows to unprotect"), count, 0,
                                  int(qMax<qint64>(0, tableRows - rows.top)), this))
        return;
    if (count <= 0)
        return;
    const qint64 first = rows.top;
    // The last row is included: from row 7, a count of 2 ends at 8.
    const qint64 last = qMin<qint64>(first + count - 1, tableRows - 1);
    RigaList *list = table->GetRigaList();
    // One row with protezione 2 refuses the whole range. Checking before the loop that writes
    // means no row is changed by then.
    if (!on) {
        for (qint64 r = first; r <= last; ++r) {
            if (list->at(r).protezione == 2) {
                postMessage(AppMsg(AppMsg::ERR_RIGHEBLOCCATE), table, false);
                return;
            }
        }
    }
    // The unique_ptr owns the step until the undo history takes it over. If no row changes, or
    // undo is inactive, the step is simply destroyed.
    std::unique_ptr<ContenitoreUndo> step(
        new ContenitoreUndo(doc, AppText(on ? AppText::UNDO_RIGHEPROTEGGI : AppText::UNDO_RIGHESPROTEGGI)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, qint32(first), 0);
    op->unitModified = table->IsModified();
    TdvProgress progress(last - first + 1);
    // Protecting changes 0 to 1 and unprotecting 1 to 0; rows in another state are skipped, so a 2
    // stays a 2.
    const qint32 from = on ? 0 : 1;
    bool changed = false;
    for (qint64 r = first; r <= last; ++r) {
        progress.Step();
        TipoRiga row = list->at(r);
        if (row.protezione != from)
            continue;
        // The old row must be saved before protezione changes, or undo would restore the new
        // state.
        op->SalvaRiga(row, quint64(r));
        row.protezione = on ? 1 : 0;
        list->RigaSet(r, row);
        changed = true;
    }
    // Rows that already were as asked are done as well.
    progress.Riuscito();
    if (!changed)
        return;
    table->SetModified(true);
    table->NotifyViewHeaderDataChanged(Qt::Vertical, first, last - first + 1);
    if (doc && doc->GetStoriaUndo()->isActiveUndo())
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
}

void TabDatiView::TogglePageBreak()
{
    if (!m_model)
        return;
    const QModelIndexList whole = tbvVista->GetSelectedRows();
    int row = currentRow();
    // The topmost selected row counts, whatever the order of the list: 7, 3, 5 gives 3.
    if (!whole.isEmpty()) {
        row = whole.first().row();
        for (const QModelIndex &index : whole)
            row = qMin(row, index.row());
    }
    if (row < 0)
        return;
    m_model->setNewPageStart(row, !m_model->isNewPageStart(row));
    AggiornaFormatActions();
}

void TabDatiView::RigaAppendedOnEdit()
{
    tbvVista->clearSelection();
    if (m_model) {
        const QModelIndex shown = m_model->getEditBarIndex();
        if (shown.isValid())
            tbvVista->setCurrentIndex(shown);
    }
}
