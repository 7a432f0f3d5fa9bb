/*
 * Works on a copy of one view's print layout, taken together with the document's two heading texts
 * when the object is built. The page set-up dialog edits the copy, CreaDocumento passes it to the
 * report builder along with the selection, and SalvaParametri writes it back into the table. An
 * edit accepted in ModificaParametri is therefore lost with the object unless SalvaParametri
 * follows.
 */
#include "ui/tableview/tabreportcreator.h"

#include "base/common/toolmgr.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/reportouttools/reporttabdati.h"
#include "base/settings/impostazionibase.h"
#include "system/tipofile.h"
#include "ui/tablecommands/dlgdeftabstampa.h"

#include <QStringList>

#include <memory>

TabReportCreator::TabReportCreator(ZDTabDati *table, const TabDatiSelection &selection)
    : m_tabella(table)
    , m_selezione(selection)
    , m_soloSelezione(!selection.tabellaIntera)
{
    // Without a table the members keep their defaults, view number 0 and empty names among them,
    // and the later calls test the pointer again.
    if (!m_tabella)
        return;
    const ColonnaList vista = m_selezione.vista;
    m_nrVista = vista.nrVista;
    m_nomeVista = vista.GetNomeVista();
    m_stampa = vista.defStampa;
    if (const ZelCartella *doc = m_tabella->GetZelCartella()) {
        m_intestazione1 = doc->GetDatiBase().intestazione1;
        m_intestazione2 = doc->GetDatiBase().intestazione2;
    }
}

ZelCartella *TabReportCreator::CartellaReport() const
{
    return m_tabella ? m_tabella->GetZelCartella() : nullptr;
}

QString TabReportCreator::TitoloReport()
{
    if (!m_tabella)
        return QString();
    QStringList parts;
    if (const ZelCartella *doc = m_tabella->GetZelCartella())
        parts << TipoFile::EstraiFileName(doc->GetNomeFile(), true);
    const QString header = m_tabella->GetHeader();
    parts << header;
    // A table headed "Costs" whose view is also named "Costs" gets the word once.
    if (m_nomeVista != header)
        parts << m_nomeVista;
    // A null string compares equal to an empty one, so this drops both kinds and join puts no
    // double blank between the rest.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

Qt::Orientation TabReportCreator::OrientamentoPagina()
{
    return m_stampa.orizzontale ? Qt::Horizontal : Qt::Vertical;
}

bool TabReportCreator::ModificaParametri(QWidget *parent)
{
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    DlgDefTabStampa dialog(m_stampa, settings && settings->printAllBW, m_nomeVista, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_modificati = true;
    // A program setting, not part of the view: it takes effect at once
    // and is written with the other settings.
    if (settings)
        settings->printAllBW = dialog.GetStampaBiancoNero();
    m_stampa = dialog.GetDefStruTabStampa();
    return true;
}

bool TabReportCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                     const QSizeF &pageSize, const QMarginsF &margins)
{
    if (!m_tabella || !document)
        return false;
    const ZelCartella *doc = m_tabella->GetZelCartella();
    Report::ReportTabDati report(*m_tabella, m_selezione, m_intestazione1, m_intestazione2,
                                 doc ? doc->LangCurrent() : nullptr);
    report.SetParametri(m_stampa);
    report.SetSoloSelezione(m_soloSelezione);
    return report.CreaDocumento(document, styleSheet, pageSize, margins);
}

bool TabReportCreator::SalvaParametri(bool undoable)
{
    if (!m_tabella)
        return false;
    // The view is fetched afresh by its number, so other changes made to it since construction
    // survive: defStampa alone is replaced.
    ColonnaList vista = m_tabella->GetVisteList().ColonnaListGet(m_nrVista);
    ZelCartella *doc = m_tabella->GetZelCartella();
    if (undoable && doc) {
        // The step has to copy the views before SetVisteList replaces them. release() then hands
        // the step over to the undo history.
        auto step = std::make_unique<ContenitoreUndo>(doc, AppText(AppText::UNDO_MODIFICAVISTA));
        OperazioneUndo *op = step->AddUndo(UNDO_OTHER, m_tabella);
        op->visteSalvate.reset(new TipoVisteList(m_tabella->GetVisteList()));
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    }
    m_tabella->SetModified(true);
    vista.defStampa = m_stampa;
    TipoVisteList viste = m_tabella->GetVisteList();
    viste.ColonnaListSet(vista);
    m_tabella->SetVisteList(viste);
    return true;
}
