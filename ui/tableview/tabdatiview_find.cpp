// The table tab's find and replace: the search over the cells of the view
// shown, and the replacements the find-and-replace dialog asks for.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/common/toolmgr.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/posizione.h"

#include <QSet>

#include <limits>
#include <memory>

// Looks through a rectangle, not a run of text: each row is searched from from.column to
// to.column, which is why TestoFindNext splits its way into several calls. The first match goes
// into trovatoIn, as row and column position in the view. False means not found, an empty area or
// a search that was stopped.
bool TabDatiView::scanCells(const Posizione &from, const Posizione &to, StruFindReplace &record)
{
    const ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return false;
    const qint64 rows = m_model->rowCount();
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    // The end may lie far beyond the table, as openFindDialog uses the largest number for "to the
    // end". Both limits are cut to what exists.
    const qint64 lastColumn = qMin<qint64>(to.column, columns.size() - 1);
    const qint64 firstColumn = qMax<qint64>(0, from.column);
    if (from.row < 0 || from.row > to.row || from.row >= rows || firstColumn > lastColumn)
        return false;
    const LangModule *lang = tdvLang(table);
    TdvProgress progress(qMin<qint64>(to.row, rows) - from.row);
    QString stored;
    for (qint64 r = from.row; r <= to.row && r < rows; ++r) {
        for (qint64 c = firstColumn; c <= lastColumn; ++c) {
            const TipoColonna &column = columns.at(int(c));
            if (!colonnaVisibile(int(c)))
                continue;
            if (!table->CampoDatiGet(r, column.nrCampoDati, stored))
                stored.clear();
            QString text;
            switch (record.formaTesto) {
            case StruFindReplace::TestoInput: text = column.defCampo.ConvertiPerInputDati(stored, lang); break;
            case StruFindReplace::TestoOutput:
                text = column.defCampo.ConvertiPerOutput(stored, column.formato, lang);
                break;
            default: text = stored; break;
            }
            if (record.FindTesto(text)) {
                record.trovatoIn.row = r;
                record.trovatoIn.column = c;
                progress.Riuscito();
                return true;
            }
        }
        if (!progress.Step())
            return false;
    }
    // Looked through, the text is not there: the search is done.
    progress.Riuscito();
    return false;
}

// Searches in up to four parts: the rest of the start row, the rows below, the rows above, and the
// start row up to the start. In an area of rows 0 to 9 and columns 0 to 4, starting at 3,2, these
// are 3,2 to 3,4, then 4,0 to 9,4, then 0,0 to 2,4, then 3,0 to 3,2. The start cell itself is
// included, so callers that want the next match start one column further.
bool TabDatiView::TestoFindNext(StruFindReplace &record, bool noWrap)
{
    if (!m_model || !GetTabDati())
        return false;
    TdvProgress progress(4);
    // A search that looked through its area did what it was asked, whether
    // it found the text or not (not found is told by its own message); one
    // that was stopped reads canceled.
    const auto looked = [&progress](bool found) {
        progress.Riuscito();
        return found;
    };
    const Posizione start = record.continuaDa;
    if (scanCells(start, Posizione(start.row, record.areaFine.column), record))
        return looked(true);
    if (!progress.Step())
        return false;
    Posizione below(start.row + 1, record.areaInizio.column);
    if (scanCells(below, record.areaFine, record))
        return looked(true);
    if (!progress.Step())
        return false;
    // Without wrapping the search ends at the bottom of the area. TestoReplaceAll needs this to
    // come to an end.
    if (noWrap)
        return looked(false);
    // From the first row this part is empty, its end being row -1, and scanCells returns at once.
    if (scanCells(record.areaInizio, Posizione(start.row - 1, record.areaFine.column), record))
        return looked(true);
    if (!progress.Step())
        return false;
    return looked(scanCells(Posizione(start.row, record.areaInizio.column), start, record));
}

// Prepares a search with the options and history of the last one, the current cell's text as the
// text to find, and the selection as the area.
void TabDatiView::openFindDialog(bool replace)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    StruFindReplace record(qint32(table->GetTipoDataUnit()), replace);
    const StruFindReplace last = ToolMgr::GetDatiFind();
    record.flag = replace;
    record.paroleIntere = last.paroleIntere;
    record.matchCase = last.matchCase;
    record.storiaCerca = last.storiaCerca;
    record.storiaSostituisci = last.storiaSostituisci;
    record.formaTesto = StruFindReplace::TestoInput;
    record.soloSelezione = false;
    const QModelIndex current = tbvVista->currentIndex();
    if (current.isValid() && m_model->retrieveColonna(current.column()).nrCampoDati > 0) {
        QString stored;
        m_model->getCampoDati(current.row(), current.column(), stored);
        // The text is put in the form used for typing, the same form that formaTesto chooses for
        // the cells it is compared with.
        record.testoCerca =
            m_model->retrieveColonna(current.column()).defCampo.ConvertiPerInputDati(stored, tdvLang(table));
    }
    const QModelIndexList selected = tbvVista->selectionModel()->selectedIndexes();
    // One selected cell is merely the current one and does not limit the search. From two on, the
    // area is the rectangle between the first and last index, ordered with qMin and qMax because
    // either can be the upper or the left one.
    if (selected.size() >= 2) {
        const QModelIndex a = selected.first();
        const QModelIndex b = selected.last();
        record.areaInizio = Posizione(qMin(a.row(), b.row()), qMin(a.column(), b.column()));
        record.areaFine = Posizione(qMax(a.row(), b.row()), qMax(a.column(), b.column()));
        record.soloSelezione = true;
    } else {
        record.areaInizio = Posizione(0, 0);
        record.areaFine.row = std::numeric_limits<qint64>::max();
        record.areaFine.column = std::numeric_limits<qint64>::max();
    }
    // Without a current cell its row and column are -1 and the search starts at 0. For a replace
    // it starts one column further.
    record.continuaDa = Posizione(qMax(0, current.row()), qMax(0, current.column()) + (replace ? 1 : 0));
    // Gone before this function returns: its destructor selects the area
    // again in this tab, which must still exist then.
    DlgFindAndReplace dialog(record, this, this);
    dialog.exec();
}

// Repeats the last search without the dialog. The selected area is kept only if the record belongs
// to this kind of table; otherwise the whole table is searched from the cell after the current
// one. As the search wraps, a text that occurs once is found again in the same cell.
void TabDatiView::TestoFindNext()
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    StruFindReplace record = ToolMgr::GetDatiFind();
    if (record.soloSelezione && record.tabDatiId == qint32(table->GetTipoDataUnit())) {
        record.continuaDa = Posizione(record.trovatoIn.row, record.trovatoIn.column + 1);
    } else {
        record.areaInizio = Posizione(0, 0);
        record.areaFine = Posizione(m_model->rowCount() - 1, m_model->columnCount() - 1);
        const QModelIndex current = tbvVista->currentIndex();
        record.continuaDa = Posizione(qMax(0, current.row()), qMax(0, current.column()) + 1);
    }
    if (TestoFindNext(record, false)) {
        // The match becomes the current cell, the only one selected, and
        // the cell Shift and the arrows stretch the selection from.
        SetCurrentPosition(record.trovatoIn);
        tbvVista->scrollTo(m_model->index(int(record.trovatoIn.row), int(record.trovatoIn.column)),
                           QAbstractItemView::EnsureVisible);
    } else if (MsgMgr *msg = ToolMgr::GetMsgMgr()) {
        msg->Aggiungi(AppMsg(AppMsg::ERR_TESTONONTROV), record.testoCerca, static_cast<ZelCartella *>(nullptr));
    }
    // Saved whether found or not, so that the next call continues from this match.
    ToolMgr::SetDatiFind(record);
}

// Writes the replacement into a matched cell (the record's last matched
// text), without the model's own undo.
bool TabDatiView::replaceCell(StruFindReplace &record, qint64 row, int position)
{
    const TipoColonna &column = m_model->getVistaAttuale().colonne.at(position);
    // Relies on the search having just matched this cell. The result is converted as if it had
    // been typed, so the cell receives the stored form.
    const QString replaced = record.ReplaceTesto(record.ultimoTesto);
    const QString stored = column.defCampo.ConvertiFromInputDati(replaced, tdvLang(GetTabDati()));
    return m_model->setCampoDati(int(row), position, stored, false);
}

// Replaces in the one cell at continuaDa. An area of a single cell is searched first, so the cell
// is changed only if it still matches, and the record then holds its text for replaceCell.
bool TabDatiView::TestoReplace(StruFindReplace &record)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return false;
    if (!scanCells(record.continuaDa, record.continuaDa, record))
        return false;
    const qint64 row = record.trovatoIn.row;
    const int position = int(record.trovatoIn.column);
    const TipoColonna &column = m_model->getVistaAttuale().colonne.at(position);
    if (cellaProtetta(int(row), position) || !m_model->isIndexEditable(m_model->index(int(row), position))) {
        if (MsgMgr *msg = ToolMgr::GetMsgMgr())
            msg->Aggiungi(AppMsg(AppMsg::ERR_CELLAPROT), table, row, column.nrCampoDati);
        return false;
    }
    ZelCartella *doc = cartellaOf(table);
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_SOSTITUISCI)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, qint32(row), 0, column.nrCampoDati);
    op->unitModified = table->IsModified();
    // The row is saved before replaceCell changes it. A row beyond the table's list has no
    // contents to save.
    if (row < table->GetRigaList()->count())
        op->SalvaRiga(table->GetRigaList()->at(row), quint64(row));
    replaceCell(record, row, position);
    if (doc) {
        if (doc->GetStoriaUndo()->isActiveUndo())
            doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    return true;
}

// Replaces every match in the area as a single undo step. Protected cells are passed over without
// a message. The result is false in each case, so it says nothing about the number of
// replacements.
bool TabDatiView::TestoReplaceAll(StruFindReplace &record)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return false;
    ZelCartella *doc = cartellaOf(table);
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_SOSTITUISCI)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, 0, 0);
    op->unitModified = table->IsModified();
    TdvProgress progress(table->GetRigaList()->count());
    QSet<qint64> saved;
    record.continuaDa = record.areaInizio;
    while (TestoFindNext(record, true)) {
        const qint64 row = record.trovatoIn.row;
        const int position = int(record.trovatoIn.column);
        const bool inTable = row < table->GetRigaList()->count();
        if (inTable && !cellaProtetta(int(row), position)) {
            // Each row is saved once, before its first change. Saving it again at a second match
            // in the same row would put a half-replaced row into the undo.
            if (!saved.contains(row)) {
                saved.insert(row);
                op->SalvaRiga(table->GetRigaList()->at(row), quint64(row));
            }
            replaceCell(record, row, position);
        }
        // Continues after the cell just handled, also when it was protected. Starting at the same
        // cell would never end when the new text contains the searched one, as with "a" replaced
        // by "aa".
        record.continuaDa = Posizione(row, position + 1);
        // When the user stops, the replacements already made remain and can be undone together.
        if (!progress.Step())
            break;
    }
    progress.Riuscito();
    if (doc) {
        // With no row saved there is nothing to undo, and no empty step enters the history.
        if (doc->GetStoriaUndo()->isActiveUndo() && !saved.isEmpty())
            doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    return false;
}
