// The table tab's extract and sort: rows extracted into the document's
// Extract table (also for the window's extract of linked rows), and the
// sort of the rows.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/common/strurigheestrai.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "ui/tablecommands/dlgordinarighe.h"
#include "ui/tablecommands/dlgselezionarighe.h"

// The origin row of an extraction: the current row, or the origin index it
// carries when this tab shows copied rows.
int TabDatiView::origineRiga() const
{
    const int row = currentRow();
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return row;
    // Example: current row 3 with a rigaBase of 41 gives 41, with -1 it gives 3. A row outside the
    // model is returned unchanged, so a negative result means that there is no origin.
    const qint64 base = m_model->retrieveRiga(row).rigaBase;
    return base >= 0 ? int(base) : row;
}

// Fills the extract table by taking rows away: it is created first, then the rows not wanted are
// deleted, either those outside the selection or those that fail the condition. With tutteLeRighe
// set nothing is deleted. Null is returned if the table, its document or the extract is missing.
ZDTabDati *TabDatiView::RigheEstrai(const StruRigheEstrai &condition, int rigaOrigine)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return nullptr;
    // Taken before the extract table may replace this very table's rows.
    const TabViewSelection selection(tbvVista->selectionModel());
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    ZDTabDati *extract = doc->CreateWindowSelezione(table->GetTipoDataUnit());
    if (!extract)
        return nullptr;
    SysKey_SetSysKeyConValoriVariabili(extract->GetDataID_CsKey1());
    if (!condition.tutteLeRighe) {
        if (condition.righeSelezionate) {
            const qint64 n = extract->count();
            if (rows.top >= 0) {
                // Rows go from the bottom up, so that the positions still to be handled do not
                // shift. With 10 rows and 2, 4 and 6 selected, 7 to 9 go first, then 5, then 3,
                // and last the two rows above row 2.
                if (rows.bottom + 1 < n)
                    extract->RigheDelete(rows.bottom + 1, n - rows.bottom - 1);
                for (int r = qMin<qint64>(rows.bottom, n - 1); r > rows.top; --r)
                    if (!selection.containsRow(r))
                        extract->RigheDelete(r, 1);
                if (rows.top > 0)
                    extract->RigheDelete(0, rows.top);
            }
        } else {
            extract->RigheEstrai(condition);
        }
    }
    // Looks for the extracted row that came from the origin row, to have it shown with the
    // condition's column. If it was not extracted, or the caller passed -1, the table is shown
    // without a position.
    if (rigaOrigine >= 0) {
        const RigaList *list = extract->GetRigaList();
        for (qint64 i = 0; i < list->count(); ++i) {
            if (list->at(i).rigaBase == rigaOrigine) {
                emit ShowZelDataUnitRequested(ZelDataUnit::TIPO_ESTRAI, int(i), condition.ncd);
                return extract;
            }
        }
    }
    emit ShowZelDataUnitRequested(ZelDataUnit::TIPO_ESTRAI, -1, -1);
    return extract;
}

// Asks for the condition in a dialog that starts from equality with the current cell's value. The
// inner block ends the progress before the dialog opens, so it is not kept running while the user
// decides.
ZDTabDati *TabDatiView::RigheEstrai()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return nullptr;
    StruRigheEstrai condition;
    bool moreRows = false;
    {
        TdvProgress progress(1);
        const TabViewSelection selection(tbvVista->selectionModel());
        const TdvRows rows = tdvRowsOf(selection, currentRow());
        const QModelIndex current = tbvVista->currentIndex();
        condition.ncd = current.isValid() ? currentNcd() : 0;
        condition.tipoConfronto = StruRigheEstrai::confrontoUguale;
        if (current.isValid())
            condition.valore = m_model->data(current, Qt::EditRole).toString();
        condition.righeSelezionate = rows.wholeRows && !selection.QItemSelection::isEmpty();
        // With a single row, extracting the selection is not offered in the dialog.
        moreRows = rows.count() > 1;
        progress.Riuscito();
    }
    DlgSelezionaRighe dialog(condition, cartellaOf(table), table->GetVisteList().ColonnaListGet(0), this);
    dialog.AbilitaEstraiSelezione(moreRows);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return RigheEstrai(condition, origineRiga());
}

// The same extract without a dialog: selected whole rows are taken as they are, otherwise the rows
// whose field equals that of the current cell.
ZDTabDati *TabDatiView::RigheEstraiStessoContentuto()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return nullptr;
    StruRigheEstrai condition;
    {
        TdvProgress progress(1);
        const TabViewSelection selection(tbvVista->selectionModel());
        if (selection.isRowSelection() && !selection.QItemSelection::isEmpty()) {
            condition.righeSelezionate = true;
        } else {
            const QModelIndex current = tbvVista->currentIndex();
            condition.ncd = current.isValid() ? currentNcd() : 0;
            condition.tipoConfronto = StruRigheEstrai::confrontoUguale;
            if (current.isValid())
                condition.valore = m_model->data(current, Qt::EditRole).toString();
            TipoColonna column;
            if (condition.ncd > 0 && table->GetVisteList().ColonnaListGet(0).NcdGetColonna(condition.ncd, column)) {
                // The edit value is in the form the user types, so it is converted to the stored
                // form for the comparison. Without a field number, or with a column the list does
                // not have, it stays as it is.
                condition.valore = column.defCampo.ConvertiFromInputDati(condition.valore, tdvLang(table));
                condition.numerico = column.defCampo.IsNumeric();
            }
        }
        progress.Riuscito();
    }
    return RigheEstrai(condition, origineRiga());
}

// Extracts from this tab's table the rows whose field ncd equals the one in the given row of the
// table dataId, which can be another table.
ZDTabDati *TabDatiView::SchedaVisualizza(int dataId, int row, int ncd, const QString &, int &rigaDaSelezionare)
{
    rigaDaSelezionare = row;
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!doc)
        return nullptr;
    ZDTabDati *source = doc->GetTabDati(quint32(dataId));
    if (!source)
        return nullptr;
    // Read before the extract below, which may replace the rows of the source. The caller gets the
    // origin row if the row is a copy, otherwise the row itself.
    if (row >= 0 && row < source->count() && source->GetRigaList()->at(row).rigaBase >= 0)
        rigaDaSelezionare = int(source->GetRigaList()->at(row).rigaBase);
    StruRigheEstrai condition;
    condition.ncd = ncd;
    condition.tipoConfronto = StruRigheEstrai::confrontoUguale;
    source->CampoDatiGet(row, ncd, condition.valore);
    // No origin row is passed: the row to select belongs to the source table and goes back through
    // rigaDaSelezionare.
    return RigheEstrai(condition, -1);
}

void TabDatiView::RigheSort()
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    StruCampiChiaviSort keys;
    for (int k = 0; k < StruCampiChiaviSort::MAX_KEYS; ++k)
        keys.ncd[k] = 0;
    // The current column is the proposal when nothing is selected; a selection overwrites it from
    // the first key on.
    if (tbvVista->currentIndex().isValid())
        keys.ncd[0] = currentNcd();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    if (!selection.isEmpty()) {
        const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
        int key = 0;
        // Up to three visible columns become the keys, from left to right. With columns 2 to 5
        // selected and 3 hidden, the keys are 2, 4 and 5. Keys not filled stay 0.
        for (int c = selection.m_minColumn; c <= selection.m_maxColumn && c < columns.size() && key < 3; ++c)
            if (colonnaVisibile(c))
                keys.ncd[key++] = columns.at(c).nrCampoDati;
        // Several rows selected, but not as whole columns, limit the sort to those rows: a block
        // over rows 4 to 9 leaves the others in place. One row or whole columns sort the entire
        // table.
        if (selection.rowCount() > 1 && !selection.isColumnSelection()) {
            keys.rangeOnly = true;
            keys.rangeFirst = selection.m_minRow;
            keys.rangeLast = selection.m_maxRow;
        }
    }
    DlgOrdinaRighe dialog(keys, m_model->getVistaAttuale(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    StruCampiChiaviSort chosen = dialog.m_sortKeys;
    RigheSort(chosen);
}

void TabDatiView::RigheSort(StruCampiChiaviSort &keys)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!m_model || !table)
        return;
    if (doc && doc->GetStoriaUndo()->isActiveUndo()) {
        auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHESORT));
        OperazioneUndo *op = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, table);
        // A sort can move every row, so the whole list is copied, and it must be copied before the
        // sort. The modified state is saved with it.
        op->righeSalvate = *table->GetRigaList();
        op->unitModified = table->IsModified();
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }
    // The two notifications enclose the sort, so the views are told of the reset before the rows
    // move and read them again afterwards.
    table->NotifyViewBeginResetTable();
    table->RigheSort(keys);
    table->NotifyViewEndResetTable();
    // The reset dropped the heights of rows of several lines or styles.
    aggiornaAltezzaRighe(nullptr);
    if (doc)
        doc->ChangeNotifyAfterCommand(true);
}
