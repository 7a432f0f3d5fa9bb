/*
 * Builds the parts of a printed statement that do not depend on its tables. MarginiAdattati works
 * out the margins, while PiePagina and Copertina add nodes to the document they are given. The
 * three functions share no state, but Copertina appends at the current end of the document, so it
 * must run before the body is added.
 */
#include "zelapp/reportlayout/reportpagina.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "zelapp/reportlayout/stilireport.h"

#include <QtGlobal>

namespace {
// One point in millimetres, as the printer margins have always been
// converted (25.4 / 72 in single precision).
const double kRpPuntoInMm = 0.35277777910232544;
} // namespace

namespace ReportPagina {

MarginiStampa MarginiAdattati(const MarginiStampa &salvati, const QMarginsF &printer)
{
    MarginiStampa margini(salvati);
    if (margini.AdattaMargini()) {
        const QMarginsF stored = margini.GetMargins();
        // Each side is compared on its own, in millimetres. A printer margin of 18 points is 6.35
        // mm, so a stored 5 becomes 6.35 while a stored 10 stays 10.
        margini.SetMargins(QMarginsF(qMax(stored.left(), printer.left() * kRpPuntoInMm),
                                     qMax(stored.top(), printer.top() * kRpPuntoInMm),
                                     qMax(stored.right(), printer.right() * kRpPuntoInMm),
                                     qMax(stored.bottom(), printer.bottom() * kRpPuntoInMm)));
    }
    return margini;
}

void PiePagina(Report::DocumentNode &document, bool conData, bool conNumeriPagina)
{
    document.AddFooterChild(new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_LEFTBOX)));
    QString data;
    if (conData) {
        CStringW oggi(CDate::DataOggi());
        oggi.ConvSNumToIntDate_YearThousand();
        data = oggi.toString();
    }
    // The box is added even without a date, so that the page number stays the third box.
    document.AddFooterChild(new Report::ParagraphNode(data, QLatin1String(StiliReport::CLASS_PFOOT_DATETIME)));
    auto *pagina = new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_PAGENR));
    if (conNumeriPagina) {
        pagina->AddText(QStringLiteral("-"));
        pagina->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR));
        pagina->AddText(QStringLiteral("-"));
    }
    document.AddFooterChild(pagina);
}

void Copertina(Report::DocumentNode &document, const QString (&righe)[4], bool primeDueSempre,
               const QString &titoloPeriodo)
{
    Report::SectionNode *copertina = document.AddSection(QStringLiteral("title"));
    copertina->AddClass(QLatin1String(StiliReport::CLASS_COVER_PAGE));
    for (int i = 0; i < 4; ++i) {
        // The class number follows the position, not the count: if the second text is empty and
        // not forced, header1 is followed by header3.
        if (!righe[i].isEmpty() || (primeDueSempre && i < 2))
            copertina->AddParagraph(righe[i], QStringLiteral("header%1").arg(i + 1));
    }
    if (!titoloPeriodo.isEmpty())
        copertina->AddParagraph(titoloPeriodo, QStringLiteral("header4"));
    document.AddPageBreak(QString());
}

} // namespace ReportPagina
