// ReportSezioniDoppiaGruppi: writing the computed tree into a report
// document: margins, style, colours of the amount columns, page header,
// footer, cover page, then the sections. Printing neither rebuilds the tree
// nor recomputes; it may be repeated.
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"

#include "base/data/marginistampa.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/periodseries/stampasezionigruppi.h"
#include "zelapp/reportlayout/stilireport.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/reportlayout/styletable.h"

#include <QtGlobal>

namespace {
// From this many columns in a list the statement proposes landscape.
const int kRsdgColonneOrizzontale = 7;

// Adds one rule for each column that has a text or background colour, with the selector td.<column
// id>.<tipo>: a column "c1" with tipo "instant" gives td.c1.instant. The type class keeps apart
// columns of the two statements that share an id.
void rsdgRegoleColori(Report::CssStyleSheet &sheet, const QList<ColonnaReport> &colonne, const QString &tipo)
{
    for (const ColonnaReport &c : colonne) {
        // A column with neither colour gets no rule, so its cells keep what the selected style
        // gives them.
        if (c.coloreTesto.isEmpty() && c.coloreSfondo.isEmpty())
            continue;
        auto *style = new Report::CssStyle(QStringLiteral("td.") + c.idColonna + QLatin1Char('.') + tipo);
        if (!c.coloreTesto.isEmpty())
            style->SetAttribute(QStringLiteral("color"), c.coloreTesto);
        if (!c.coloreSfondo.isEmpty())
            style->SetAttribute(QStringLiteral("background-color"), c.coloreSfondo);
        sheet.AddStyle(style);
    }
}
} // namespace

// Without printer margins the adapted margins are worked out from zero on all four sides.
bool ReportSezioniDoppiaGruppi::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet)
{
    return Stampa(document, sheet, QMarginsF(0, 0, 0, 0));
}

// The steps before the last only prepare the sheet and the document; the result returned is that
// of the section printing alone.
bool ReportSezioniDoppiaGruppi::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                       const QMarginsF &printer)
{
    const DatiStileReport &stile = m_opzioni.parametriStile;
    if (stile.rimuoviFormattazioneBase)
        m_root.Parametri()->Default()->UsaFormattazioneUtente(false);
    // The switch asks the printout to show the rows and groups the options
    // exclude.
    if (stile.rimuoviEsclusioneRighe)
        m_root.Parametri()->Default()->IgnoraEsclusioniRigaGruppo(true);
    // This must follow the switches above, because ApplicaStile asks the root's parameters whether
    // user formatting applies.
    ApplicaStile(sheet, StampaSezioniGruppi::MarginiAdattati(m_opzioni, printer));
    StampaIntestazionePagina(document);
    StampaPiePagina(document);
    if (m_opzioni.conPaginaIniziale)
        StampaPaginaIniziale(document);
    if (StampaPerPeriodo())
        document.AddClass(QStringLiteral("by-period"));
    // The tree goes in by address as it stands, so the sections show whatever the last computation
    // left in m_root.
    return ReportSezioni::Stampa(document, &m_root, sheet);
}

void ReportSezioniDoppiaGruppi::ApplicaStile(Report::CssStyleSheet &sheet, const MarginiStampa &margini)
{
    DatiStileReport &stile = m_opzioni.parametriStile;
    // With no selected style, margins, column colours, zoom, hidden empty rows and the proposed
    // orientation are all skipped, while the user's table formatting further down still applies.
    if (StyleBuilder *builder = stile.GetStileSelezionato()) {
        StampaSezioniGruppi::ApplicaMarginiEStile(*builder, sheet, margini);
        // Balance sheet columns are styled as "instant" and profit and loss columns as "duration".
        rsdgRegoleColori(sheet, m_datiBilancio.GetListaColonne(), QStringLiteral("instant"));
        rsdgRegoleColori(sheet, m_datiCE.GetListaColonne(), QStringLiteral("duration"));
        StampaSezioniGruppi::ApplicaZoomEParti(*builder, sheet, m_opzioni);
        if (m_root.Parametri()->EscludiRigheVuote().IsDefinedTrue())
            builder->HideEmptyRows(sheet);
        // The options outlive one printout, so the proposal goes back to portrait before the
        // columns are counted. Either list alone can turn it: 6 and 6 columns stay portrait, 7 and
        // 2 give landscape.
        stile.csOrientamentoAuto = QStringLiteral("portrait");
        if (m_datiBilancio.GetListaColonne().size() >= kRsdgColonneOrizzontale
            || m_datiCE.GetListaColonne().size() >= kRsdgColonneOrizzontale)
            stile.csOrientamentoAuto = QStringLiteral("landscape");
    }
    ZDTabDati *table = GetTabDati();
    // Row formatting needs a table and the user formatting switch, which Stampa turns off when the
    // style asks to drop the basic formatting.
    if (table && m_root.Parametri()->UsaFormattazioneUtente()) {
        StyleTable righe(table);
        righe.ApplyStyle(sheet);
    }
}

void ReportSezioniDoppiaGruppi::StampaIntestazionePagina(Report::DocumentNode &document)
{
    StampaSezioniGruppi::StampaIntestazionePagina(document, m_opzioni, m_titoloPeriodo);
}

void ReportSezioniDoppiaGruppi::StampaPiePagina(Report::DocumentNode &document)
{
    StampaSezioniGruppi::StampaPiePagina(document, m_opzioni);
}

void ReportSezioniDoppiaGruppi::StampaPaginaIniziale(Report::DocumentNode &document)
{
    StampaSezioniGruppi::StampaPaginaIniziale(document, m_opzioni, m_titoloPeriodo, false);
}
