// The write side of the table model: cell edits, row styles, page marks,
// inserted and emptied rows and cells, each as one undo step of the
// document followed by its after-command notice; and the two read
// operations of editing, the sum of a selection and the Ctrl+arrow move.
#include "base/itemmodels/zeltablemodel.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/cstringw.h"

#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// A progress step for the loops here: opened only when the program's
// progress tool runs; Step answers false once the user cancelled.
class Progress : public WaitToolStep
{
public:
    explicit Progress(qint64 maximum)
        : WaitToolStep(AppMsg(AppMsg::PREPARADATI).translate(), maximum)
    {
    }
};

// Sorting by row first keeps the cells of one row together, which resetCellsConUndo relies on to
// handle a row in a single pass: (2,0), (1,3), (1,1) become (1,1), (1,3), (2,0).
bool indexLess(const QModelIndex &a, const QModelIndex &b)
{
    return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
}

} // namespace

// The commands that call this do so last, when the table holds its new content and the undo step
// has been handed over, so whoever is notified sees the finished state. A table without a document
// has nobody to notify.
void ZelTableModel::afterCommand()
{
    if (ZelCartella *doc = cartella())
        doc->ChangeNotifyAfterCommand(true);
}

bool ZelTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole) {
        if (!m_table)
            return false;
        // Typed text is converted with the document's current language before it is stored. For an
        // invalid column it stays as typed, and setCampoDati then refuses it.
        QString text = value.toString();
        const TipoColonna &column = colonnaAt(index.column());
        if (isValid(column)) {
            const ZelCartella *doc = cartella();
            text = column.defCampo.ConvertiFromInputDati(text, doc ? doc->LangCurrent() : nullptr);
        }
        return setCampoDati(index.row(), index.column(), text, true);
    }
    if (role == Qt::FontRole) {
        const int row = index.row();
        // A row the table does not hold, such as the empty bottom line, counts as handled: the
        // answer is true and nothing is written.
        if (!isTableRow(row))
            return true;
        ZelCartella *doc = cartella();
        // The copy goes into the undo step while it still has the old style; only then is it
        // changed and written back through RigaSet.
        TipoRiga copy = *rigaAt(row);
        auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHESTILE));
        OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, m_table, row, 0);
        op->SalvaRiga(copy, quint64(row));
        // The document's history takes over the step, so it is deleted here only when there is no
        // history to receive it.
        if (doc)
            doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
        else
            delete step;
        copy.stile = value.toInt();
        m_table->RigaSet(row, copy);
        if (doc)
            doc->SetModified(true);
        afterCommand();
        return true;
    }
    return QAbstractTableModel::setData(index, value, role);
}

// Writes one cell, where position is the column index of the view and the table itself is
// addressed by the column's nrCampoDati. With withUndo, writing on the bottom line first appends a
// row. The answer is false when the column is invalid or the table refuses the value, and then no
// undo step is kept.
bool ZelTableModel::setCampoDati(int row, int position, const QString &text, bool withUndo)
{
    const TipoColonna &column = colonnaAt(position);
    if (!m_table || !isValid(column))
        return false;
    const qint32 ncd = column.nrCampoDati;
    // The plain path writes straight to the table: no row is appended here, nothing is recorded
    // and no notice is sent.
    if (!withUndo)
        return m_table->CampoDatiSet(row, ncd, text);

    ZelCartella *doc = cartella();
    // The row made on the bottom line marks the table and the document
    // modified; when the value is refused that row goes again, and so must
    // the marks it made: closing would otherwise ask to save a change that
    // was never made.
    const bool docWasModified = doc && doc->IsModified();
    const bool tableWasModified = m_table->IsModified();
    // The step stays owned here until the value is accepted, so a refusal drops it on return,
    // together with anything the append put into it.
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_MODIFICA)));
    bool appended = false;
    // Rows count from 0, so in a table of 5 rows the bottom line is row 5, equal to tableRows().
    // The flag is raised only around the append and falls back when the block ends, on whatever
    // path.
    if (row == tableRows()) {
        const QScopedValueRollback<bool> bottomLine(m_editingBottomLine, true);
        appended = m_table->RigaAppendSePossibileConUndo(step.get(), ncd);
    }
    // Sent before the value is written: a directly connected slot finds the new row, but not yet
    // the text being entered.
    if (appended)
        emit RigaAppendedOnSetCampoDati();
    // Read after the append and before the write, so that the row exists and the undo record gets
    // its content without the new text.
    const TipoRiga before = retrieveRiga(row);
    const bool wasModified = m_table->IsModified();
    if (!m_table->CampoDatiSet(row, ncd, text)) {
        if (appended) {
            const QScopedValueRollback<bool> bottomLine(m_editingBottomLine, true);
            m_table->RigheDelete(row, 1);
            // The document going back to unmodified takes its tables along.
            if (doc && !docWasModified)
                doc->SetModified(false);
            else if (!tableWasModified)
                m_table->SetModified(false, false);
        }
        return false;
    }
    // Recorded only once the write has succeeded, from the row and the modified mark read before
    // it.
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, m_table, row, 0, ncd);
    op->SalvaRiga(before, quint64(row));
    op->unitModified = wasModified;
    if (doc)
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    afterCommand();
    return true;
}

// The text read goes directly to setCampoDati and so skips the conversion of typed input that
// setData makes. Each call is an undo step of its own.
void ZelTableModel::copyValues(const QModelIndex &source, const QModelIndex &target)
{
    QString text;
    getCampoDati(source.row(), source.column(), text);
    setCampoDati(target.row(), target.column(), text, true);
}

// The plain insertion, without undo or notice; insertRowsConUndo wraps it for commands.
bool ZelTableModel::insertRows(int row, int count, const QModelIndex &)
{
    if (!m_table)
        return false;
    // A position past the end is pulled back to it: in a table of 5 rows, row 9 becomes 5 and the
    // new rows follow the last one.
    m_table->RigheInsert(qMin(row, tableRows()), count);
    return true;
}

bool ZelTableModel::removeRows(int row, int count, const QModelIndex &)
{
    if (!m_table)
        return false;
    // The deletion is left to the document, which is asked for undo and notice in the same call;
    // that is why afterCommand does not follow.
    if (ZelCartella *doc = cartella())
        doc->TabDatiRigheDeleteConUndoEConNotify(m_table, row, count, true);
    return true;
}

// The current cell only supplies the field number kept in the undo record, 0 when its column is
// not valid; the place of insertion comes from row alone.
bool ZelTableModel::insertRowsConUndo(int row, int count, const QModelIndex &current)
{
    if (!m_table)
        return false;
    const TipoColonna &column = colonnaAt(current.column());
    const qint32 ncd = isValid(column) ? column.nrCampoDati : 0;
    // Clamped before the record is made, although insertRows clamps too: undo must know the row
    // really used, 5 and not 9 in a table of 5 rows.
    row = qMin(row, tableRows());
    ZelCartella *doc = cartella();
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHEINSERISCI)));
    OperazioneUndo *op = step->AddUndo(UNDO_INSERT, m_table, row, count, ncd);
    if (!insertRows(row, count))
        return false;
    op->posizioneCursore.row = row;
    if (doc)
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    afterCommand();
    return true;
}

// Empties whole rows, however few of their cells are in the list; appTextId chooses the title of
// the undo step.
void ZelTableModel::resetRowsConUndo(const QModelIndexList &indexes, int appTextId)
{
    if (!m_table || indexes.isEmpty())
        return;
    ZelCartella *doc = cartella();
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::TextId(appTextId))));
    // Opened for the look of a long command; the loop is not cancelled.
    Progress progress(indexes.size());
    QSet<int> done;
    for (const QModelIndex &index : indexes) {
        const int row = index.row();
        // A selection lists cells, so a row can come up several times: (3,0), (3,1), (4,0) give
        // rows 3 and 4 once each. A second pass over row 3 would save the already emptied row as
        // its old content.
        if (!isTableRow(row) || done.contains(row))
            continue;
        done.insert(row);
        TipoRiga copy = *rigaAt(row);
        OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, m_table, row, 1);
        op->SalvaRiga(copy, quint64(row));
        op->unitModified = m_table->IsModified();
        copy.clear();
        m_table->RigaSet(row, copy);
    }
    progress.Riuscito();
    if (doc)
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    afterCommand();
}

void ZelTableModel::resetCellsConUndo(const QModelIndexList &indexes, int appTextId)
{
    if (!m_table || indexes.isEmpty())
        return;
    // A single cell takes the way of an ordinary edit through setData, so its step carries the
    // title of an edit and appTextId is not used.
    if (indexes.size() == 1) {
        const QModelIndex &index = indexes.first();
        if (isEmptyBottomLine(index.row()) || !isIndexEditable(index))
            return;
        setData(index, QString(), Qt::EditRole);
        return;
    }
    QModelIndexList sorted = indexes;
    std::sort(sorted.begin(), sorted.end(), indexLess);
    ZelCartella *doc = cartella();
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::TextId(appTextId))));
    // Read once before the first write, so that the record of each row carries the state from
    // before the command.
    const bool wasModified = m_table->IsModified();
    Progress progress(sorted.size());

    // One working copy of a row collects the emptied cells; the row is
    // saved for undo and written back once, when the next row starts.
    int workRow = -1;
    TipoRiga work;
    qint32 workFirstNcd = 0;
    QSet<int> saved;
    // Closes the row being collected. For (1,1), (1,3), (2,0), both cells of row 1 are emptied in
    // the working copy, reaching row 2 writes row 1, and the call after the loop writes row 2 as
    // the last one.
    auto finish = [&](bool last) {
        if (workRow < 0)
            return;
        if (!saved.contains(workRow)) {
            saved.insert(workRow);
            OperazioneUndo *op = last ? step->AddUndo(UNDO_MODIFY, m_table, workRow, 1)
                                      : step->AddUndo(UNDO_MODIFY, m_table, workRow, 0, workFirstNcd);
            // The table still holds the old row at this point, because the cells were emptied only
            // in the working copy; after RigaSet it would be too late to save it.
            op->SalvaRiga(*rigaAt(workRow), quint64(workRow));
            op->unitModified = wasModified;
        }
        m_table->RigaSet(workRow, work);
    };
    for (const QModelIndex &index : sorted) {
        const int row = index.row();
        const TipoColonna &column = colonnaAt(index.column());
        // Tested before the change of row, so a row without an editable cell is neither recorded
        // nor written.
        if (isEmptyBottomLine(row) || !isIndexEditable(index) || !isValid(column) || !isTableRow(row))
            continue;
        if (row != workRow) {
            finish(false);
            workRow = row;
            work = *rigaAt(row);
            workFirstNcd = column.nrCampoDati;
        }
        QString empty;
        m_table->CampoDatiSetRiga(work, column.nrCampoDati, empty);
        // Cancelling stops the loop but takes nothing back: the row in work is still written with
        // the cells emptied so far, and the step goes into the history, so the part done can be
        // undone.
        if (!progress.Step())
            break;
    }
    finish(true);
    progress.Riuscito();
    if (doc)
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    afterCommand();
}

// Follows the pattern of the row style in setData: the old row goes into the undo step, and only
// then is the mark changed and the row written.
void ZelTableModel::setNewPageStart(int row, bool mark)
{
    if (!isTableRow(row))
        return;
    ZelCartella *doc = cartella();
    TipoRiga copy = *rigaAt(row);
    auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_DEFAULT));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, m_table, row, 0);
    op->SalvaRiga(copy, quint64(row));
    if (doc)
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    else
        delete step;
    copy.nuovaPagina = mark;
    m_table->RigaSet(row, copy);
    afterCommand();
}

bool ZelTableModel::isNewPageStart(int row) const
{
    const TipoRiga *r = rigaAt(row);
    return r && r->nuovaPagina;
}

// The setting is held twice, in the model's own view and in the table's list of views, and both
// must change together or they would disagree. No undo step is made; the document is only marked
// modified.
void ZelTableModel::SetColonnaParametro(qint32 ncd, int code, const QString &text)
{
    if (!m_table)
        return;
    m_vista.SetColonnaParametro(ncd, code, text);
    m_table->VisteList().SetColonnaParametro(m_vista.nrVista, ncd, code, text);
    if (ZelCartella *doc = cartella())
        doc->SetModified(true);
}

// Adds up the visible number and amount columns of a selection. Fewer than two cells give an empty
// text and a count of 0; a larger selection with nothing to add gives "0".
QString ZelTableModel::sumSelection(const QModelIndexList &indexes, int *count) const
{
    int n = 0;
    CStringW sum;
    if (indexes.size() >= 2 && m_table) {
        for (const QModelIndex &index : indexes) {
            const TipoColonna &column = colonnaAt(index.column());
            if (!isValid(column) || !column.visibile)
                continue;
            if (column.defCampo.tipoValore != TVC_Numero && column.defCampo.tipoValore != TVC_Importo)
                continue;
            QString stored;
            m_table->CampoDatiGet(index.row(), column.nrCampoDati, stored);
            // Empty cells pass through the addition but are not counted: for the cells 10, empty
            // and 5 the count is 2.
            sum.ImportoAddiziona(CStringW(stored), column.defCampo.arrotonda);
            if (!stored.isEmpty())
                ++n;
        }
        if (sum.isEmpty())
            sum = QStringLiteral("0");
    }
    if (count)
        *count = n;
    return sum.toString();
}

// Moves like Ctrl+arrow in a spreadsheet. With rows 0 to 5 holding A, B, empty, empty, C, D, Down
// goes from 0 to 1, the end of the block, from 1 to 4, the start of the next, and from 4 to 5, the
// edge. Any other key returns the index unchanged.
QModelIndex ZelTableModel::getNextWord(int key, const QModelIndex &index) const
{
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    if (!horizontal && key != Qt::Key_Up && key != Qt::Key_Down)
        return index;
    if (!m_table)
        return index;
    auto filled = [this](int row, int column) {
        QString text;
        getCampoDati(row, column, text);
        return !text.isEmpty();
    };
    // The next position in the key's direction; false at the edge (the
    // bottom line is never entered).
    auto next = [&](int row, int column, int &nextRow, int &nextColumn) {
        nextRow = row;
        nextColumn = column;
        switch (key) {
        case Qt::Key_Left: nextColumn = getPreviousVisibleColumnIndexInVista(column); break;
        case Qt::Key_Right: nextColumn = getNextVisibleColumnIndexInVista(column); break;
        case Qt::Key_Up: nextRow = getPreviousVisibleRowIndexInVista(row); break;
        default: nextRow = getNextVisibleRowIndexInVista(row); break;
        }
        // The column helpers answer with the same column when there is none further, and that is
        // the sign of the edge.
        if (horizontal)
            return nextColumn != column;
        return nextRow != row && isTableRow(nextRow);
    };
    int row = index.row();
    int column = index.column();
    // The bottom line counts as empty without being read, so Up from it stops at once on a filled
    // last row.
    const bool startFilled = isTableRow(row) && filled(row, column);
    bool first = true;
    bool firstNextEmpty = false;
    for (;;) {
        int nr = 0, nc = 0;
        // At the edge the move ends where it stands, even on an empty cell when only empty ones
        // lay on the way.
        if (!next(row, column, nr, nc))
            return this->index(row, column);
        const bool nextFilled = filled(nr, nc);
        if (first) {
            // From an empty cell a filled neighbour is already the start of a block: in the
            // example above, Down from row 3 stops at row 4.
            if (nextFilled && !startFilled)
                return this->index(nr, nc);
            // The first neighbour settles the mode for the whole move: if it is empty, skip on to
            // the next filled cell; if it is filled, run on to the last filled cell before a gap.
            firstNextEmpty = !nextFilled;
            first = false;
        }
        if (firstNextEmpty && nextFilled)
            return this->index(nr, nc);
        if (!firstNextEmpty && !nextFilled)
            return this->index(row, column);
        row = nr;
        column = nc;
    }
}
