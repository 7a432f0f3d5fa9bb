// The table tab's row styles and row heights: the commands of the Format
// menu.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/data/stileriga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "system/textutils.h"
#include "ui/tablecommands/dlgstileriga.h"

#include <QAction>

#include <functional>
#include <memory>

namespace {

// Gives the rows first to last of the table the line count wanted(row,
// current count) where it differs, as one undoable style step of the
// document; one progress step per row, none after a cancel.
void tdvImpostaNrLinee(ZDTabDati *table, int first, int last, TdvProgress &progress,
                       const std::function<int(int, int)> &wanted)
{
    // The step takes a copy of each row before that row is changed, so undo can bring back the old
    // line counts. Rows whose count already matches are neither saved nor written.
    ZelCartella *doc = cartellaOf(table);
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHESTILE)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFYSTYLE, table, first, 0);
    // Read before any row is written, so the step holds the table's modified state from before the
    // command.
    op->unitModified = table->IsModified();
    RigaList *list = table->GetRigaList();
    for (int r = first; r <= last; ++r) {
        // The range may reach past the stored rows, since one caller clamps to the model's row
        // count; such rows still take a progress step but change nothing.
        if (r < list->count()) {
            const int lines = wanted(r, list->at(r).nrLinee);
            if (list->at(r).nrLinee != lines) {
                TipoRiga row = list->at(r);
                op->SalvaRiga(row, quint64(r));
                row.nrLinee = lines;
                list->RigaSet(r, row);
            }
        }
        // A cancel stops here without rolling back: rows already changed stay changed, and the
        // step handed over below covers them.
        if (!progress.Step())
            break;
    }
    // Without a document there is no undo history to take the step, and the unique_ptr frees it on
    // return.
    if (doc) {
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->SetModified(true);
        doc->ChangeNotifyAfterCommand(true);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Row styles

void TabDatiView::setStile(const StileModifica &change)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    // Asks the base class for the raw selection. When nothing is selected, containsRow() could
    // match no row, so this flag lets the rows derived from the current row through.
    const bool none = selection.QItemSelection::isEmpty();
    TdvProgress progress(2 * qint64(rows.count()));
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHESTILE)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFYSTYLE, table, qMax(0, currentRow()), 0);
    op->unitModified = table->IsModified();
    RigaList *list = table->GetRigaList();
    // Tracks the last row visited, so that a cancel or a short list narrows the refresh. With rows
    // 4 to 9 and a list of 6, the loop ends with last = 5: heights are refreshed from 4 up to but
    // excluding 6, and 2 rows are notified. If no row is visited, last stays below top and the
    // heights are left alone.
    int last = rows.top - 1;
    for (int r = rows.top; r <= rows.bottom && r < list->count(); ++r) {
        last = r;
        // The range from top to bottom may have gaps; unselected rows inside it keep their style.
        if (none || selection.containsRow(r)) {
            TipoRiga row = list->at(r);
            op->SalvaRiga(row, quint64(r));
            row.stile = change.Applica(row.stile);
            list->RigaSet(r, row);
        }
        if (!progress.Step())
            break;
    }
    if (last >= rows.top)
        tbvVista->aggiornaAltezzaRighe(rows.top, last + 1, nullptr);
    table->NotifyViewHeaderDataChanged(Qt::Vertical, rows.top, qMax(1, last - rows.top + 1));
    table->NotifyViewRowsDataChanged(rows.top, qMax(1, last - rows.top + 1));
    table->SetModified(true);
    if (doc) {
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    progress.Step();
    progress.Riuscito();
    AggiornaFormatActions();
}

void TabDatiView::setTipoStile(int tipo, bool bold)
{
    StileModifica change;
    change.SetTipo(tipo);
    // False leaves bold out of the change altogether; it does not ask for bold to be removed.
    if (bold)
        change.SetBold(true);
    setStile(change);
}

void TabDatiView::StileSetBold()
{
    CloseAndCommitEditor();
    StileModifica change;
    // The new value is the opposite of the current style's and goes to all affected rows alike, so
    // a mixed selection ends up uniform instead of each row being flipped.
    change.SetBold(!StileRiga::IsStileNrBold(GetCurrentStile()));
    setStile(change);
}

void TabDatiView::StileSetItalic()
{
    StileModifica change;
    change.SetItalic(!StileRiga::IsStileNrItalic(GetCurrentStile()));
    setStile(change);
}

void TabDatiView::StileModificaDefault()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc)
        return;
    const int current = doc->GetDatiBase().stileDefault;
    const QAction *command = action(QStringLiteral("actStileModificaDefault"));
    const QString title = TextUtils::StrippedTextMenu(command ? command->text() : QString());
    DlgStileRiga dialog(current, this);
    dialog.setWindowTitle(title);
    // Accepting the style already in force counts as no change and adds no undo entry.
    if (dialog.exec() != QDialog::Accepted || dialog.GetStile() == current)
        return;
    TdvProgress progress(title, 1);
    // Must come before SetDatiBase(), while the document still holds the old base data.
    doc->Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICADATIBASE), QStringLiteral("CARTELLA"),
                             QStringLiteral("DATIBASECARTELLA"), QString());
    DatiBaseCartella base = doc->GetDatiBase();
    base.stileDefault = dialog.GetStile();
    doc->SetDatiBase(base, nullptr);
    doc->NotifyDefaultFontChange();
    progress.Riuscito();
}

// ---------------------------------------------------------------------------
// Row heights

void TabDatiView::RigheCalcolaAltezza(int first, int last)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    // Two steps for each row: rows 3 to 7 give (7 - 3) * 2 + 2 = 10. Widening to qint64 first
    // keeps the product from overflowing int.
    TdvProgress progress((qint64(last) - first) * 2 + 2);
    tdvImpostaNrLinee(table, qMax(0, first), qMin(last, m_model->rowCount() - 1), progress,
                      [this](int r, int) { return tbvVista->getDesiredRowHeight(r); });
    tbvVista->aggiornaAltezzaRighe(qMax(0, first), last + 1, progress.access() ? progress.access()->GetWaitTool()
                                                                                : nullptr);
    tbvVista->scrollTo(tbvVista->currentIndex(), QAbstractItemView::EnsureVisible);
    progress.Step();
    progress.Riuscito();
}

void TabDatiView::RigheCalcolaAltezza()
{
    if (!m_model || m_model->rowCount() < 1)
        return;
    tbvVista->setUpdatesEnabled(false);
    RigheCalcolaAltezza(0, m_model->rowCount() - 1);
    tbvVista->setUpdatesEnabled(true);
}

void TabDatiView::RigaCalcolaAltezza()
{
    // Unlike setStile(), this passes on the whole span, so unselected rows between the first and
    // last selected ones are recalculated too.
    const TdvRows rows = tdvRowsOf(TabViewSelection(tbvVista->selectionModel()), currentRow());
    if (rows.top >= 0)
        RigheCalcolaAltezza(rows.top, rows.bottom);
}

// Counts of two or more become 0, while 0 and 1 stay: 3 turns into 0, 1 remains 1. Only rows that
// change are saved for undo.
void TabDatiView::RigheAzzeraAltezza()
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    const int n = m_model->rowCount();
    TdvProgress progress(qint64(n) * 2);
    // Heights of one line are left as they are.
    tdvImpostaNrLinee(table, 0, qMin(n, int(table->GetRigaList()->count())) - 1, progress,
                      [](int, int lines) { return lines >= 2 ? 0 : lines; });
    tbvVista->setUpdatesEnabled(false);
    tbvVista->aggiornaAltezzaRighe(0, n, progress.access() ? progress.access()->GetWaitTool() : nullptr);
    tbvVista->setUpdatesEnabled(true);
    tbvVista->scrollTo(tbvVista->currentIndex(), QAbstractItemView::EnsureVisible);
    progress.Step();
    progress.Riuscito();
}
