// The table tab's structure commands: the columns set-up of the current
// view and the views set-up of the table. Each applies the dialog's result
// as one undo step "Edit view". A column deleted there takes its data with
// it, so that step then keeps every row (and the example rows) as well, and
// undo brings back the column and its values.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/document/copiarighebuffer.h"
#include "base/document/storiaundo.h"
#include "system/csystem.h"
#include "ui/tablecommands/dlglistacampi.h"
#include "ui/tablecommands/dlglistaviste.h"

#include <QSet>

#include <memory>

namespace {

// Every column number the table's views and definitions use: a column
// added in a set-up dialog never takes one of them.
QSet<qint32> tdvNcdUsati(const TipoVisteList &viste)
{
    QSet<qint32> out;
    for (const TipoColonna &c : viste.GetDefinizioneColonne().colonne)
        out.insert(c.nrCampoDati);
    for (const ColonnaList &vista : viste.viste) {
        for (const TipoColonna &c : vista.colonne)
            out.insert(c.nrCampoDati);
    }
    return out;
}

bool tdvStessaDefinizione(const TipoColonna &a, const TipoColonna &b)
{
    const TipoDefCampo &x = a.defCampo;
    const TipoDefCampo &y = b.defCampo;
    return a.GetNomeCampo() == b.GetNomeCampo() && a.GetNomeCampoXML() == b.GetNomeCampoXML()
           && x.tipoValore == y.tipoValore && x.maxLunghezza == y.maxLunghezza && x.minLunghezza == y.minLunghezza
           && x.arrotonda == y.arrotonda && x.maiuscolo == y.maiuscolo && x.valMin == y.valMin && x.valMax == y.valMax;
}

// The column definitions that the views set-up changed: the columns deleted
// in any view (with their deleted mark), then the columns new to the table
// and those whose definition differs from the table's, each once.
ColonnaList tdvColonneCambiate(const ZDTabDati *table, const TipoVisteList &nuove)
{
    ColonnaList out;
    QSet<qint32> presi;
    for (const ColonnaList &vista : nuove.viste) {
        for (const TipoColonna &c : vista.colonne) {
            if (c.cancellata && !presi.contains(c.nrCampoDati)) {
                presi.insert(c.nrCampoDati);
                out.colonne.append(c);
            }
        }
    }
    const TipoVisteList &vecchie = table->GetVisteList();
    for (const ColonnaList &vista : nuove.viste) {
        for (const TipoColonna &c : vista.colonne) {
            if (presi.contains(c.nrCampoDati))
                continue;
            const TipoColonna *prima = vecchie.GetDefinizioneColonne().NcdFindColonna(c.nrCampoDati);
            for (int i = 0; !prima && i < vecchie.count(); ++i)
                prima = vecchie.at(i).NcdFindColonna(c.nrCampoDati);
            if (!prima || !tdvStessaDefinizione(*prima, c)) {
                presi.insert(c.nrCampoDati);
                out.colonne.append(c);
            }
        }
    }
    return out;
}

} // namespace

void TabDatiView::ListaCampiModifica()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model) {
        CSystem::MessageBeep();
        return;
    }
    closeEditorsForCommand();
    const ColonnaList vista = table->GetVisteList().ColonnaListGet(m_model->getNrVistaAttuale());
    int position = -1;
    const qint32 ncd = currentNcd();
    if (ncd <= 0 || !vista.NcdGetNCol(ncd, position))
        position = -1;
    DlgListaCampi dialog(vista, position, table->GetHeader(), this);
    dialog.SetColonneBloccate(table->GetColonneBloccate() != 0);
    dialog.SetNcdRiservati(tdvNcdUsati(table->GetVisteList()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    TipoVisteList nuove = table->GetVisteList();
    nuove.ColonnaListSet(dialog.Colonne());
    applicaStruttura(nuove, dialog.Colonne(), table->GetHeader());
}

void TabDatiView::ListaVisteModifica()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model) {
        CSystem::MessageBeep();
        return;
    }
    closeEditorsForCommand();
    DlgListaViste dialog(table->GetVisteList(), table->GetName(), table->GetNameXML(), table->GetHeader(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applicaStruttura(dialog.m_viste, tdvColonneCambiate(table, dialog.m_viste), dialog.GetTableHeader());
}

void TabDatiView::applicaStruttura(const TipoVisteList &viste, const ColonnaList &cambiate, const QString &header)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    bool cancellate = false;
    for (const TipoColonna &c : cambiate.colonne)
        cancellate = cancellate || c.cancellata;
    const bool nuovoHeader = header != table->GetHeader();

    if (doc) {
        auto step = std::make_unique<ContenitoreUndo>(doc, AppText(AppText::UNDO_MODIFICAVISTA));
        OperazioneUndo *op = step->AddUndo(cancellate ? UNDO_REPLACEALL_NONOTIFY : UNDO_OTHER, table);
        op->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
        if (nuovoHeader)
            op->headerSalvato.reset(new QString(table->GetHeaderProprio()));
        if (cancellate) {
            op->righeSalvate = *table->GetRigaList();
            if (table->GetRigaListEsempi()->count() > 0) {
                OperazioneUndo *esempi = step->AddUndo(UNDO_REPLACEESEMPI, table);
                esempi->righeSalvate = *table->GetRigaListEsempi();
            }
        }
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    }
    table->SetModified(true);
    table->SetVisteList(viste);
    if (nuovoHeader)
        table->SetHeader(header);
    if (cambiate.count() > 0) {
        table->VisteNotifyDatiCampoChange(cambiate);
        if (doc)
            doc->VisteNotifyDatiCampoChange(table->GetTipoDataUnit(), cambiate);
    }
    table->NotifyViewResetTable();
    if (doc)
        doc->ChangeNotifyAfterCommand(true);
    aggiornaViste();
    // Copied areas and copied rows refer to columns that may be gone.
    ClipboardAreaReset();
    if (CopiaRigheBuffer *buffer = ToolMgr::GetCopyRigheBuffer())
        buffer->clear();
    AggiornaEditActions();
    emit headerChanged();
}
