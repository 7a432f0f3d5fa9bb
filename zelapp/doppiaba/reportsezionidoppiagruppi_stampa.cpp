// ReportSezioniDoppiaGruppi: writing the computed tree into a report
// document: margins, style, colours of the amount columns, page header,
// footer, cover page, then the sections. Printing neither rebuilds the tree
// nor recomputes; it may be repeated.
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"

#include "base/data/marginistampa.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "zelapp/doppiaba/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/stilireport.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/reportlayout/styletable.h"

#include <QtGlobal>

namespace {
// One point in millimetres, as the printer margins have always been
// converted (25.4 / 72 in single precision).
const double kRsdgPuntoInMm = 0.35277777910232544;
// From this many columns in a list the statement proposes landscape.
const int kRsdgColonneOrizzontale = 7;

void rsdgRegoleColori(Report::CssStyleSheet &sheet, const QList<ColonnaReport> &colonne, const QString &tipo)
{
    for (const ColonnaReport &c : colonne) {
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

bool ReportSezioniDoppiaGruppi::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet)
{
    return Stampa(document, sheet, QMarginsF(0, 0, 0, 0));
}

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
    // The options keep their own margins: only the copy is adapted.
    MarginiStampa margini(m_opzioni.ccMargini);
    if (margini.AdattaMargini()) {
        const QMarginsF stored = margini.GetMargins();
        margini.SetMargins(QMarginsF(qMax(stored.left(), printer.left() * kRsdgPuntoInMm),
                                     qMax(stored.top(), printer.top() * kRsdgPuntoInMm),
                                     qMax(stored.right(), printer.right() * kRsdgPuntoInMm),
                                     qMax(stored.bottom(), printer.bottom() * kRsdgPuntoInMm)));
    }
    ApplicaStile(sheet, margini);
    StampaIntestazionePagina(document);
    StampaPiePagina(document);
    if (m_opzioni.conPaginaIniziale)
        StampaPaginaIniziale(document);
    if (StampaPerPeriodo())
        document.AddClass(QStringLiteral("by-period"));
    return ReportSezioni::Stampa(document, &m_root, sheet);
}

void ReportSezioniDoppiaGruppi::ApplicaStile(Report::CssStyleSheet &sheet, const MarginiStampa &margini)
{
    DatiStileReport &stile = m_opzioni.parametriStile;
    if (StyleBuilder *builder = stile.GetStileSelezionato()) {
        builder->ApplyMargins(sheet, margini);
        builder->ApplyStyle(sheet);
        rsdgRegoleColori(sheet, m_datiBilancio.GetListaColonne(), QStringLiteral("instant"));
        rsdgRegoleColori(sheet, m_datiCE.GetListaColonne(), QStringLiteral("duration"));
        builder->SetZoom(sheet, stile.nZoom);
        if (m_opzioni.csIntestazione1.isEmpty() && m_opzioni.csIntestazione2.isEmpty()
            && m_opzioni.csIntestazione3.isEmpty() && m_opzioni.csIntestazione4.isEmpty()
            && !m_opzioni.conIntestazionePeriodo)
            builder->HideHeader(sheet);
        if (!m_opzioni.conData && !m_opzioni.conNumeriPagina)
            builder->HideFooter(sheet);
        if (m_root.Parametri()->EscludiRigheVuote().IsDefinedTrue())
            builder->HideEmptyRows(sheet);
        stile.csOrientamentoAuto = QStringLiteral("portrait");
        if (m_datiBilancio.GetListaColonne().size() >= kRsdgColonneOrizzontale
            || m_datiCE.GetListaColonne().size() >= kRsdgColonneOrizzontale)
            stile.csOrientamentoAuto = QStringLiteral("landscape");
    }
    ZDTabDati *table = GetTabDati();
    if (table && m_root.Parametri()->UsaFormattazioneUtente()) {
        StyleTable righe(table);
        righe.ApplyStyle(sheet);
    }
}

void ReportSezioniDoppiaGruppi::StampaIntestazionePagina(Report::DocumentNode &document)
{
    const QString righe[4] = {m_opzioni.csIntestazione1, m_opzioni.csIntestazione2, m_opzioni.csIntestazione3,
                              m_opzioni.csIntestazione4};
    for (int i = 0; i < 4; ++i) {
        if (righe[i].isEmpty())
            continue;
        auto *p = new Report::ParagraphNode(righe[i], QStringLiteral("header%1").arg(i + 1));
        document.AddHeaderChild(p);
        p->SetAttrTestNode(QStringLiteral("page_header%1").arg(i + 1));
    }
    if (m_opzioni.conIntestazionePeriodo && !m_titoloPeriodo.isEmpty()) {
        auto *p = new Report::ParagraphNode(m_titoloPeriodo, QStringLiteral("header4"));
        document.AddHeaderChild(p);
        p->SetAttrTestNode(QStringLiteral("page_header4_period"));
    }
}

void ReportSezioniDoppiaGruppi::StampaPiePagina(Report::DocumentNode &document)
{
    document.AddFooterChild(new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_LEFTBOX)));
    QString data;
    if (m_opzioni.conData) {
        CStringW oggi(CDate::DataOggi());
        oggi.ConvSNumToIntDate_YearThousand();
        data = oggi.toString();
    }
    document.AddFooterChild(new Report::ParagraphNode(data, QLatin1String(StiliReport::CLASS_PFOOT_DATETIME)));
    auto *pagina = new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_PAGENR));
    if (m_opzioni.conNumeriPagina) {
        pagina->AddText(QStringLiteral("-"));
        pagina->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR));
        pagina->AddText(QStringLiteral("-"));
    }
    document.AddFooterChild(pagina);
}

void ReportSezioniDoppiaGruppi::StampaPaginaIniziale(Report::DocumentNode &document)
{
    Report::SectionNode *copertina = document.AddSection(QStringLiteral("title"));
    copertina->AddClass(QLatin1String(StiliReport::CLASS_COVER_PAGE));
    const QString righe[4] = {m_opzioni.csIntestazione1, m_opzioni.csIntestazione2, m_opzioni.csIntestazione3,
                              m_opzioni.csIntestazione4};
    for (int i = 0; i < 4; ++i) {
        if (!righe[i].isEmpty())
            copertina->AddParagraph(righe[i], QStringLiteral("header%1").arg(i + 1));
    }
    if (m_opzioni.conIntestazionePeriodo && !m_titoloPeriodo.isEmpty())
        copertina->AddParagraph(m_titoloPeriodo, QStringLiteral("header4"));
    document.AddPageBreak(QString());
}
