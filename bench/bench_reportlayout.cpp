// Times the pagination of a long table: 20,000 rows of five cells with a
// caption, a header row and a footer row, laid out in A4 pages by DocView
// on a QtDevice that measures text at 1200 dpi. Prints the total time, the
// number of pages and the time of the first and of the last 50 pages: the
// two should be about equal, since a page must not cost more the further
// into the document it lies.
#include "base/reportdevice/qtdevice.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportview/docview.h"
#include "base/reportview/layoutcontext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>
#include <memory>

namespace {

const int BENCH_ROWS = 20000;
const int BENCH_SPAN = 50;

std::unique_ptr<Report::DocumentNode> MakeTable(int rows)
{
    std::unique_ptr<Report::DocumentNode> doc(new Report::DocumentNode(QStringLiteral("Ledger")));
    auto *table = new Report::TableNode(QStringLiteral("ledger"));
    doc->AddChild(table);
    table->SetCaption(new Report::ParagraphNode(QStringLiteral("General ledger 2026")));
    Report::TableRowNode *head = table->AddHeaderRow(QString());
    for (const char *title : {"Date", "Doc", "Account", "Description", "Amount"})
        head->AddCell(QString::fromLatin1(title));
    Report::TableRowNode *foot = table->AddFooterRow(QString());
    foot->AddCell(QStringLiteral("Carried forward"), QString(), 4);
    foot->AddCell(QStringLiteral("1234567.89"), QStringLiteral("amount"), 1);
    for (int i = 0; i < rows; ++i) {
        Report::TableRowNode *row = table->AddRow();
        row->AddCell(QStringLiteral("2026-%1-%2")
                         .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        row->AddCell(QString::number(i + 1));
        row->AddCell(QString::number(1000 + i % 400));
        row->AddCell(QStringLiteral("Invoice %1 customer %2").arg(i).arg(i % 97));
        row->AddCell(QStringLiteral("%1.%2").arg((i * 7919) % 100003).arg(i % 100, 2, 10, QLatin1Char('0')),
                     QStringLiteral("amount"));
    }
    return doc;
}

// Notes the time at which each page joins the document view: the layout
// asks for cancellation at least once per page.
class PageClock : public Report::LayoutContext
{
public:
    PageClock(const Report::DocView &view, const QElapsedTimer &timer) : view(view), timer(timer) {}
    bool IsLayoutingCancelled() const override
    {
        while (starts.size() < view.TotalPages())
            starts.append(timer.nsecsElapsed());
        return Report::LayoutContext::IsLayoutingCancelled();
    }
    mutable QVector<qint64> starts; // starts[i]: page i + 1 joined

private:
    const Report::DocView &view;
    const QElapsedTimer &timer;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Report::CssStyleSheet sheet;
    sheet.Parse(QStringLiteral(".amount { text-align: right }"
                               " table { border: 1pt solid black }"
                               " td { border-bottom: 0.25pt dotted gray }"
                               " thead td { border-bottom: 1pt double black }"));
    std::unique_ptr<Report::DocumentNode> doc = MakeTable(BENCH_ROWS);

    QImage measure(8, 8, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(1200 / 0.0254);
    measure.setDotsPerMeterX(dotsPerMeter);
    measure.setDotsPerMeterY(dotsPerMeter);
    Report::QtDevice device(&measure);

    Report::DocView view(doc.get(), &sheet);
    QElapsedTimer timer;
    PageClock context(view, timer);
    timer.start();
    view.Layout(device, context, QSizeF(595.3, 841.9), 0);
    const qint64 total = timer.nsecsElapsed();
    context.IsLayoutingCancelled();
    QVector<qint64> starts = context.starts;
    starts.append(total); // the end of the last page
    const int pages = view.TotalPages();

    std::printf("layout %d rows x 5 columns: %d pages in %.1f ms (%.2f ms per page)%s\n", BENCH_ROWS, pages,
                total / 1e6, pages ? total / 1e6 / pages : 0.0, view.IsLayoutDone() ? "" : "  NOT DONE");
    if (pages > 2 * BENCH_SPAN) {
        // starts[0] ends the measuring pass over the whole document.
        const double first = (starts.at(BENCH_SPAN) - starts.at(0)) / 1e6;
        const double last = (starts.at(pages) - starts.at(pages - BENCH_SPAN)) / 1e6;
        std::printf("measuring pass: %.1f ms\n", starts.at(0) / 1e6);
        std::printf("first %d pages: %.1f ms; last %d pages: %.1f ms (%.2f vs %.2f ms per page)\n", BENCH_SPAN,
                    first, BENCH_SPAN, last, first / BENCH_SPAN, last / BENCH_SPAN);
    }
    return 0;
}
