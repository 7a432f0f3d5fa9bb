#include "zelapp/periodseries/stampasezionigruppi.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/stilireport.h"
#include "zelapp/reportlayout/stylebuilder.h"

#include <QtGlobal>

namespace {
// One point in millimetres, as the printer margins have always been
// converted (25.4 / 72 in single precision).
const double kSsgPuntoInMm = 0.35277777910232544;
} // namespace

namespace StampaSezioniGruppi {

MarginiStampa MarginiAdattati(const ReportBilancioPerGruppi_Parametri &opzioni, const QMarginsF &printer)
{
    MarginiStampa margini(opzioni.ccMargini);
    if (margini.AdattaMargini()) {
        const QMarginsF stored = margini.GetMargins();
        margini.SetMargins(QMarginsF(qMax(stored.left(), printer.left() * kSsgPuntoInMm),
                                     qMax(stored.top(), printer.top() * kSsgPuntoInMm),
                                     qMax(stored.right(), printer.right() * kSsgPuntoInMm),
                                     qMax(stored.bottom(), printer.bottom() * kSsgPuntoInMm)));
    }
    return margini;
}

void ApplicaMarginiEStile(StyleBuilder &builder, Report::CssStyleSheet &sheet, const MarginiStampa &margini)
{
    builder.ApplyMargins(sheet, margini);
    builder.ApplyStyle(sheet);
}

void ApplicaZoomEParti(StyleBuilder &builder, Report::CssStyleSheet &sheet,
                       const ReportBilancioPerGruppi_Parametri &opzioni)
{
    builder.SetZoom(sheet, opzioni.parametriStile.nZoom);
    if (opzioni.csIntestazione1.isEmpty() && opzioni.csIntestazione2.isEmpty() && opzioni.csIntestazione3.isEmpty()
        && opzioni.csIntestazione4.isEmpty() && !opzioni.conIntestazionePeriodo)
        builder.HideHeader(sheet);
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
    if (opzioni.conIntestazionePeriodo && !titoloPeriodo.isEmpty()) {
        auto *p = new Report::ParagraphNode(titoloPeriodo, QStringLiteral("header4"));
        document.AddHeaderChild(p);
        p->SetAttrTestNode(QStringLiteral("page_header4_period"));
    }
}

void StampaPiePagina(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni)
{
    document.AddFooterChild(new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_LEFTBOX)));
    QString data;
    if (opzioni.conData) {
        CStringW oggi(CDate::DataOggi());
        oggi.ConvSNumToIntDate_YearThousand();
        data = oggi.toString();
    }
    document.AddFooterChild(new Report::ParagraphNode(data, QLatin1String(StiliReport::CLASS_PFOOT_DATETIME)));
    auto *pagina = new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_PAGENR));
    if (opzioni.conNumeriPagina) {
        pagina->AddText(QStringLiteral("-"));
        pagina->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR));
        pagina->AddText(QStringLiteral("-"));
    }
    document.AddFooterChild(pagina);
}

void StampaPaginaIniziale(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni,
                          const QString &titoloPeriodo, bool primeDueSempre)
{
    Report::SectionNode *copertina = document.AddSection(QStringLiteral("title"));
    copertina->AddClass(QLatin1String(StiliReport::CLASS_COVER_PAGE));
    const QString righe[4] = {opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
                              opzioni.csIntestazione4};
    for (int i = 0; i < 4; ++i) {
        if (!righe[i].isEmpty() || (primeDueSempre && i < 2))
            copertina->AddParagraph(righe[i], QStringLiteral("header%1").arg(i + 1));
    }
    if (opzioni.conIntestazionePeriodo && !titoloPeriodo.isEmpty())
        copertina->AddParagraph(titoloPeriodo, QStringLiteral("header4"));
    document.AddPageBreak(QString());
}

} // namespace StampaSezioniGruppi
