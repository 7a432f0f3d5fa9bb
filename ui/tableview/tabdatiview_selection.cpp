// The table tab's position and selection: the current cell, moving to a
// cell or row, the selection and its sum, and the information on the
// current cell that the window shows.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "base/messages/infomessages.h"
#include "base/settings/impostazionibase.h"
#include "system/cstringw.h"
#include "system/posizione.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/widgets/zellineedit.h"

#include <QCursor>
#include <QScrollBar>
#include <QToolTip>

// ---------------------------------------------------------------------------
// Position and selection

QPair<int, qint32> TabDatiView::GetCurrentPosition()
{
    // Without a current cell the result is row -1 and column number 0.
    const QModelIndex current = tbvVista->currentIndex();
    return qMakePair(current.isValid() ? current.row() : -1, currentNcd());
}

// Row -1 and column number 0 match anything: (4, 0) is true for every cell of row 4.
bool TabDatiView::IsCurrentPosition(int row, qint32 ncd)
{
    const QPair<int, qint32> at = GetCurrentPosition();
    return (row == -1 || row == at.first) && (ncd == 0 || ncd == at.second);
}

int TabDatiView::currentRow() const
{
    // An invalid index has row -1, which callers use as "no current row".
    return tbvVista->currentIndex().row();
}

// Returns a default TipoColonna when there is no model or no current cell.
TipoColonna TabDatiView::currentColumn() const
{
    const QModelIndex current = tbvVista->currentIndex();
    if (!m_model || !current.isValid())
        return TipoColonna();
    return m_model->retrieveColonna(current.column());
}

ColonnaList TabDatiView::currentColumnList() const
{
    return m_model ? m_model->getVistaAttuale() : ColonnaList();
}

// The argument is a position in the current view, not a column number. Positions outside the view
// count as not visible.
bool TabDatiView::colonnaVisibile(int column) const
{
    if (!m_model || column < 0 || column >= m_model->getVistaAttuale().colonne.size())
        return false;
    return isRealVisible(m_model->getVistaAttuale().colonne.at(column));
}

bool TabDatiView::colonnaProtetta(int column) const
{
    if (!m_model || column < 0 || column >= m_model->getVistaAttuale().colonne.size())
        return false;
    return m_model->getVistaAttuale().colonne.at(column).IsProtetta();
}

// The end is exclusive, unlike in righeProtette: first 2 and last 5 check columns 2, 3 and 4. The
// search ends at the first position past the view.
bool TabDatiView::colonneProtette(int first, int last) const
{
    for (int c = qMax(0, first); c < last; ++c) {
        if (!m_model || c >= m_model->getVistaAttuale().colonne.size())
            return false;
        if (colonnaProtetta(c))
            return true;
    }
    return false;
}

bool TabDatiView::cellaProtetta(int row, int column) const
{
    return rigaProtetta(row) || colonnaProtetta(column);
}

bool TabDatiView::rigaProtetta(int row) const
{
    return m_model && m_model->isRigaProtetta(row);
}

// Both ends are included and are cut to the stored rows, so -1 to -1 checks nothing and gives
// false. Any protezione other than 0 counts, both the 1 that proteggi sets and the 2 that it
// refuses to lift.
bool TabDatiView::righeProtette(int first, int last) const
{
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return false;
    const int end = int(qMin<qint64>(last, table->GetRigaList()->count() - 1));
    for (int r = qMax(0, first); r <= end; ++r)
        if (table->GetRigaList()->at(r).protezione != 0)
            return true;
    return false;
}

// Returns the column's number, not its position in the view; 0 means no current column.
int TabDatiView::currentNcd() const
{
    if (!m_model)
        return 0;
    const QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid())
        return 0;
    return m_model->retrieveColonna(current.column()).nrCampoDati;
}

// The first column with this number decides; a number that is not in the view counts as not
// visible.
bool TabDatiView::campoVisibile(qint32 ncd) const
{
    if (!m_model)
        return false;
    for (const TipoColonna &column : m_model->getVistaAttuale().colonne)
        if (column.nrCampoDati == ncd)
            return column.visibile;
    return false;
}

// Finds the view position of a column number and goes there. If that column is hidden or absent,
// the row still changes: the current column is kept when it is shown, else the first visible one
// is used.
void TabDatiView::SetCurrentPosition(int row, qint32 ncd)
{
    if (!m_model)
        return;
    tbvVista->setFocus(Qt::OtherFocusReason);
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).nrCampoDati == ncd && colonnaVisibile(i)) {
            tbvVista->setCurrentCell(m_model->index(row, i));
            return;
        }
    }
    const QModelIndex current = tbvVista->currentIndex();
    if (current.isValid() && !tbvVista->isColumnHidden(current.column()))
        tbvVista->setCurrentCell(m_model->index(row, current.column()));
    else
        tbvVista->setCurrentCell(m_model->index(row, m_model->getNextVisibleColumnIndexInVista(-1)));
}

// Here the column is a position in the view, so it is used as it stands, without the look-up or
// fallback of the other overload.
void TabDatiView::SetCurrentPosition(const Posizione &position)
{
    if (!m_model)
        return;
    tbvVista->setCurrentCell(m_model->index(int(position.row), int(position.column)));
}

void TabDatiView::SetSelection(const Posizione &position, QItemSelectionModel::SelectionFlags flags)
{
    if (!m_model)
        return;
    const QModelIndex index = m_model->index(int(position.row), int(position.column));
    if (!index.isValid())
        return;
    // This moves the current cell whatever the flags are. They decide what is selected and,
    // through Current, whether the view scrolls to the cell.
    tbvVista->selectionModel()->setCurrentIndex(index, flags);
    if (flags & QItemSelectionModel::Current)
        tbvVista->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TabDatiView::SetFocusOnFirstVisibleCell()
{
    if (!m_model)
        return;
    // Starting from -1 makes each search begin before the first row or column, so that 0 can be
    // found too.
    tbvVista->setCurrentCell(m_model->index(m_model->getNextVisibleRowIndexInVista(-1),
                                            m_model->getNextVisibleColumnIndexInVista(-1)));
}

void TabDatiView::VaiAllaRiga()
{
    if (!m_model)
        return;
    // The dialog counts rows from 1 and the model from 0: current row 4 is offered as 5, and an
    // entered 12 goes to row 11.
    int value = qMax(0, currentRow()) + 1;
    if (!InputDialog::InputInt(tr2("Go to row"), value, 1, m_model->rowCount(), this))
        return;
    const int column = tbvVista->currentIndex().isValid() ? tbvVista->currentIndex().column()
                                                          : m_model->getNextVisibleColumnIndexInVista(-1);
    tbvVista->setCurrentCell(m_model->index(value - 1, column));
}

void TabDatiView::SelectAll()
{
    tbvVista->selectAll();
}

void TabDatiView::tableClicked(const QModelIndex &index)
{
    if (!index.isValid() || !m_model)
        return;
    // The clicked signal of a Qt view carries no modifier keys, so they are read from the member.
    if (!(m_lastClickModifiers & Qt::AltModifier))
        return;
    const ZDTabDati *table = GetTabDati();
    emit SchedaContoRequested(table ? int(table->GetTipoDataUnit()) : 0, index.row(),
                              m_model->retrieveColonna(index.column()).nrCampoDati,
                              m_model->data(index, Qt::DisplayRole).toString());
}

void TabDatiView::tableSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    // Cleared before any check, so that an early return leaves no sum of the previous selection
    // for RecuperaInfo to show.
    m_selectionSum.clear();
    m_selectionCount = 0;
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (!m_model || !settings || !settings->sumSelection)
        return;
    // Counted from the ranges: no list of every selected cell for a
    // selection of whole rows or of the whole table.
    const QItemSelection selection = tbvVista->selectionModel()->selection();
    // 64 bits, because 500,000 rows by 5,000 columns make 2,500,000,000 cells, more than an int
    // holds.
    qint64 cells = 0;
    for (const QItemSelectionRange &range : selection)
        cells += qint64(range.width()) * range.height();
    if (cells < 2)
        return;
    // The visible Number and Amount columns of each range, summed down
    // their rows in the table.
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return;
    CStringW sum;
    long count = 0;
    for (const QItemSelectionRange &range : selection) {
        for (int c = range.left(); c <= range.right(); ++c) {
            const TipoColonna column = m_model->retrieveColonna(c);
            // A range also spans the hidden columns between its edges; their values must not enter
            // the sum.
            if (!colonnaVisibile(c)
                || (column.defCampo.tipoValore != TVC_Numero && column.defCampo.tipoValore != TVC_Importo))
                continue;
            // A range may reach below the stored rows, so the loop ends at the last one in the
            // table.
            const qint64 last = qMin<qint64>(range.bottom(), table->GetRigaList()->count() - 1);
            QString stored;
            for (qint64 r = range.top(); r <= last; ++r) {
                // Unreadable and empty cells are not counted: 10, an empty cell and 5 give a count
                // of 2, although three cells are selected.
                if (!table->CampoDatiGet(r, column.nrCampoDati, stored) || stored.isEmpty())
                    continue;
                sum.ImportoAddiziona(CStringW(stored), column.defCampo.arrotonda);
                ++count;
            }
        }
    }
    // Gives a selection without any number a sum of "0"; its count stays 0.
    if (sum.isEmpty())
        sum = QStringLiteral("0");
    m_selectionSum = sum.toString();
    m_selectionCount = count;
}

// Posts the message itself, so callers just return on false.
bool TabDatiView::selezioneContigua(const TabViewSelection &selection)
{
    if (selection.isContiguos())
        return true;
    postMessage(AppMsg(AppMsg::ERR_SELEZIONENONCONTIGUA), GetTabDati(), false);
    return false;
}

TabViewSelection TabDatiView::GetTabViewSelection() const
{
    return TabViewSelection(tbvVista->selectionModel());
}

// Describes the selection by positions among the visible columns only, in three forms: the columns
// alone when nothing or a selection with gaps is selected, a row range for whole rows, or else a
// block of cells.
TabDatiSelection TabDatiView::GetTabDatiSelection() const
{
    ColonnaList visible = m_model ? m_model->getVistaAttuale() : ColonnaList();
    visible.TogliColonneNonVisibili();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (selection.QItemSelection::isEmpty() || !selection.isContiguos())
        return TabDatiSelection(visible);
    if (selection.isRowSelection())
        return TabDatiSelection(visible, selection.m_minRow, selection.m_maxRow);
    int left = 0;
    int right = 0;
    if (m_model) {
        // Positions in the model and in the reduced list differ once a column is hidden, so the
        // column number links them: with column 0 hidden, model column 2 becomes 1.
        visible.NcdGetNCol(m_model->retrieveColonna(selection.m_minColumn).nrCampoDati, left);
        visible.NcdGetNCol(m_model->retrieveColonna(selection.m_maxColumn).nrCampoDati, right);
    }
    return TabDatiSelection(visible, selection.m_minRow, selection.m_maxRow, left, right);
}

bool TabDatiView::IsInCurrentSelection(int row, qint32)
{
    const TabDatiSelection selection = GetTabDatiSelection();
    // Just the row is compared, and tabellaIntera never counts as a match.
    return !selection.tabellaIntera && row >= selection.primaRiga && row <= selection.ultimaRiga;
}

void TabDatiView::modelDataHasChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // The edit bar is filled again on every change, even one outside the current cell, and its
    // reset value follows so that both hold the same text.
    if (m_editBar && m_model) {
        const QModelIndex current = tbvVista->currentIndex();
        const QString text = current.isValid() ? m_model->data(current, Qt::EditRole).toString() : QString();
        m_editBar->setText(text);
        m_editBar->setResetValue(text);
    }
    // The grid is the tab's focus proxy: this is true while it has the keys.
    if (!hasFocus())
        return;
    const int row = currentRow();
    // Compares rows alone: a change in another column of the current row is announced as well.
    if (row >= topLeft.row() && row <= bottomRight.row())
        emit currentChanged();
}

void TabDatiView::showEvent(QShowEvent *event)
{
    ZelUnitView::showEvent(event);
    // A tab shown without a current cell takes the one at the top left corner of the view; an
    // existing current cell is kept.
    if (!tbvVista->currentIndex().isValid())
        tbvVista->setCurrentIndex(tbvVista->indexAt(QPoint(1, 1)));
}

// ---------------------------------------------------------------------------
// Information and help

QString TabDatiView::scrollTip(int row) const
{
    // Rows are shown counted from 1: row 4 of 200 reads "5/200".
    QString text = QStringLiteral("%1/%2").arg(row + 1).arg(m_model ? m_model->rowCount() : 0);
    ZDTabDati *table = GetTabDati();
    ZelAction *action = table ? table->GetZelAction() : nullptr;
    if (action && row >= 0)
        action->NotifyVScrollThumbTrack(qint32(table->GetTipoDataUnit()), row, text);
    return text;
}

void TabDatiView::scrollValueChanged(int)
{
    // Only while the thumb is dragged: the view has scrolled already, so
    // its top row is the one the thumb stands for.
    QScrollBar *bar = tbvVista->verticalScrollBar();
    if (!bar->isSliderDown())
        return;
    // Gives -1 when no row lies at the top edge, and then no tip is shown.
    const int row = tbvVista->rowAt(0);
    if (row >= 0)
        QToolTip::showText(QCursor::pos(), scrollTip(row), bar);
}

void TabDatiView::RecuperaInfo(InfoMessages &info)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    const qint32 tableType = qint32(table->GetTipoDataUnit());
    if (ZelAction *action = table->GetZelAction()) {
        QString command;
        if (action->EseguiMacroEnabled(command, tableType, current.row(), currentNcd()))
            info.AddInfo(command, QString());
        action->RecuperaInfo(info, tableType, current.row(), currentNcd());
    }
    // Without a current cell the row is -1, so the text begins with 0, as in "0/200".
    info.m_position = QStringLiteral("%1/%2").arg(current.row() + 1).arg(m_model->rowCount());
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // The setting is tested again because the stored sum may date from before it was switched off.
    // At least two counted values are needed, not just two selected cells.
    if (settings && settings->sumSelection && m_selectionCount > 1) {
        // The conversion for display works on a local copy, so m_selectionSum keeps its stored
        // form for the next call.
        CStringW sum(m_selectionSum);
        sum.ConvSNumToIntImporto();
        info.m_selection = tr2("Count: %1").arg(m_selectionCount) + QStringLiteral("     ")
                           + tr2("Sum: %1").arg(sum.toString());
    } else {
        info.m_selection.clear();
    }
}

// Collects the same information as the window shows and opens the topic of its first message.
// False tells the caller that there was no id and nothing was opened.
bool TabDatiView::OpenHelp()
{
    InfoMessages info;
    RecuperaInfo(info);
    const QString id = info.GetIdFirstMessage();
    if (id.isEmpty())
        return false;
    HelpMgr::ShowTopic(id);
    return true;
}
