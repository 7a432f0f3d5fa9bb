/*
 * Carries the options of a statement by groups over to the page: margins, style sheet, running
 * header, footer and initial page. The functions keep no state and work on the builder, sheet or
 * document passed in. Margins from MarginiAdattati are meant as input for ApplicaMarginiEStile,
 * while ApplicaZoomEParti hides header or footer when the options leave nothing to show there.
 */
#include "zelapp/periodseries/stampasezionigruppi.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/reportpagina.h"
#include "zelapp/reportlayout/stilireport.h"
#include "zelapp/reportlayout/stylebuilder.h"

#include <QtGlobal>

namespace StampaSezioniGruppi {

MarginiStampa MarginiAdattati(const ReportBilancioPerGruppi_Parametri &opzioni, const QMarginsF &printer)
{
    return ReportPagina::MarginiAdattati(opzioni.ccMargini, printer);
}

// The margins are written to the sheet before the style, and callers get both in this fixed order.
void ApplicaMarginiEStile(StyleBuilder &builder, Report::CssStyleSheet &sheet, const MarginiStampa &margini)
{
    builder.ApplyMargins(sheet, margini);
    builder.ApplyStyle(sheet);
}

void ApplicaZoomEParti(StyleBuilder &builder, Report::CssStyleSheet &sheet,
                       const ReportBilancioPerGruppi_Parametri &opzioni)
{
    builder.SetZoom(sheet, opzioni.parametriStile.nZoom);
    // One filled line, or the period option alone, is enough to keep the header.
    if (opzioni.csIntestazione1.isEmpty() && opzioni.csIntestazione2.isEmpty() && opzioni.csIntestazione3.isEmpty()
        && opzioni.csIntestazione4.isEmpty() && !opzioni.conIntestazionePeriodo)
        builder.HideHeader(sheet);
    // The footer holds the date and the page numbers, so it goes only when both are off.
    if (!opzioni.conData && !opzioni.conNumeriPagina)
        builder.HideFooter(sheet);
}

void StampaIntestazionePagina(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni,
                              const QString &titoloPeriodo)
{
    const QString righe[4] = {opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
                              opzioni.csIntestazione4};
    for (int i = 0; i < 4; ++i) {
        if (righe[i].isEmpty())
            continue;
        auto *p = new Report::ParagraphNode(righe[i], QStringLiteral("header%1").arg(i + 1));
        document.AddHeaderChild(p);
        p->SetAttrTestNode(QStringLiteral("page_header%1").arg(i + 1));
    }
    // The period is added last and shares the class header4 with the fourth line. Both can appear
    // together, and the separate test name tells them apart.
    if (opzioni.conIntestazionePeriodo && !titoloPeriodo.isEmpty()) {
        auto *p = new Report::ParagraphNode(titoloPeriodo, QStringLiteral("header4"));
        document.AddHeaderChild(p);
        p->SetAttrTestNode(QStringLiteral("page_header4_period"));
    }
}

void StampaPiePagina(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni)
{
    ReportPagina::PiePagina(document, opzioni.conData, opzioni.conNumeriPagina);
}

void StampaPaginaIniziale(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni,
                          const QString &titoloPeriodo, bool primeDueSempre)
{
    // All four lines are passed on, empty ones included, so their positions are kept. A period
    // that is switched off goes in as an empty string.
    const QString righe[4] = {opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
                              opzioni.csIntestazione4};
    ReportPagina::Copertina(document, righe, primeDueSempre,
                            opzioni.conIntestazionePeriodo ? titoloPeriodo : QString());
}

} // namespace StampaSezioniGruppi
