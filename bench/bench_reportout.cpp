// Times the report outputs on a large table: a report of one table with
// 20,000 rows of four cells goes to PDF (layout, drawing and writing) and
// to XHTML. The PDF run is repeated with a quarter of the rows, so the
// cost per page can be compared: it should stay flat as the report grows.
// Each PDF line ends with the start of the file's SHA-256, so two builds
// can be checked to write the same bytes.
//
// The pages of the 20,000-row table are then timed one by one (layout of
// the page plus its drawing) and the mean cost per page is printed for the
// first and the last 50 pages: flat means the two agree. The first page
// also carries the measuring pass over the whole table, so it is shown on
// its own and the first block starts at page 2. That run is repeated
// (the first argument, default 5) and medians are printed, as the machine
// may be shared with other work.
//
// Usage: bench_reportout [runs]
#include "base/reportdevice/pdfdevice.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportout/reporthtmlout.h"
#include "base/reportout/reportpdfout.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportview/docview.h"
#include "base/reportview/layoutcontext.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QVector>

#include <hpdf.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<Report::DocumentNode> MakeReport(int rows)
{
    std::unique_ptr<Report::DocumentNode> doc(new Report::DocumentNode(QStringLiteral("Journal")));
    auto *table = new Report::TableNode(QStringLiteral("journal"));
    doc->AddChild(table);
    Report::TableRowNode *head = table->AddHeaderRow(QString());
    for (const char *title : {"Date", "Account", "Description", "Amount"})
        head->AddCell(QString::fromLatin1(title));
    for (int i = 0; i < rows; ++i) {
        Report::TableRowNode *row = table->AddRow();
        row->AddCell(QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        row->AddCell(QStringLiteral("%1").arg(1000 + i % 400));
        row->AddCell(QStringLiteral("Invoice %1 customer %2").arg(i).arg(i % 97));
        row->AddCell(QStringLiteral("%1.%2").arg((i * 7919) % 100003).arg(i % 100, 2, 10, QLatin1Char('0')), QStringLiteral("amount"));
    }
    return doc;
}

void RunPdf(int rows, const Report::CssStyleSheet &sheet)
{
    std::unique_ptr<Report::DocumentNode> doc = MakeReport(rows);
    QElapsedTimer t;
    t.start();
    Report::ReportPdfOut out;
    const bool written = out.WriteDoc(*doc, &sheet);
    const qint64 layoutNs = t.nsecsElapsed();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool saved = out.Save(&buffer);
    const qint64 totalNs = t.nsecsElapsed();
    const int pages = out.GetPagesWritten();
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    std::printf("PDF   %6d rows: %5d pages, %9lld bytes, layout+draw %8.1f ms, save %7.1f ms, %6.2f ms per page, sha256 %s%s\n",
                rows, pages, static_cast<long long>(bytes.size()), layoutNs / 1e6, (totalNs - layoutNs) / 1e6,
                pages ? totalNs / 1e6 / pages : 0.0, digest.constData(), written && saved ? "" : "  FAILED");
}

// Notes the time at the end of every page's layout.
class PageClock : public Report::LayoutContext
{
public:
    explicit PageClock(const QElapsedTimer &timer) : timer(timer) {}
    void PageLaidOut(int) override { ends.append(timer.nsecsElapsed()); }

    QVector<qint64> ends;

private:
    const QElapsedTimer &timer;
};

struct PageTimes
{
    int pages = 0;
    double firstPageMs = 0;         // layout (with the measuring pass) and drawing of page 1
    double firstLayoutMs = 0;       // per page, pages 2-51
    double firstDrawMs = 0;
    double lastLayoutMs = 0;        // per page, the last 50 pages
    double lastDrawMs = 0;
};

void HPDF_STDCALL IgnoreError(HPDF_STATUS, HPDF_STATUS, void *) {}

// One layout and drawing of the report, as ReportPdfOut drives them, with
// every page timed.
PageTimes TimePages(const Report::DocumentNode &doc, const Report::CssStyleSheet &sheet)
{
    PageTimes result;
    HPDF_Doc pdf = HPDF_New(&IgnoreError, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetPagesConfiguration(pdf, 16);
    {
        Report::PdfDevice device(pdf);
        QElapsedTimer timer;
        PageClock clock(timer);
        Report::DocView view(&doc, &sheet);
        const QSizeF size = Report::ReportPdfOut::DEFAULT_PAGE_SIZE;
        device.AddPage(size);
        timer.start();
        view.Layout(device, clock, size, 0);
        device.SetPageSize(view.GetPageSize(1));
        const int pages = view.TotalPages();
        QVector<qint64> draw(pages + 1, 0);
        for (int i = 1; i <= pages; ++i) {
            const qint64 start = timer.nsecsElapsed();
            if (i > 1)
                device.AddPage(view.GetPageSize(i));
            view.Draw(device, i);
            draw[i] = timer.nsecsElapsed() - start;
        }
        result.pages = pages;
        if (pages >= 101 && clock.ends.size() == pages) {
            auto layoutOf = [&clock](int page) { return clock.ends.at(page - 1) - clock.ends.at(page - 2); };
            qint64 layout = 0, drawn = 0;
            for (int i = 2; i <= 51; ++i) {
                layout += layoutOf(i);
                drawn += draw.at(i);
            }
            result.firstLayoutMs = layout / 1e6 / 50;
            result.firstDrawMs = drawn / 1e6 / 50;
            layout = drawn = 0;
            for (int i = pages - 49; i <= pages; ++i) {
                layout += layoutOf(i);
                drawn += draw.at(i);
            }
            result.lastLayoutMs = layout / 1e6 / 50;
            result.lastDrawMs = drawn / 1e6 / 50;
            result.firstPageMs = (clock.ends.at(0) + draw.at(1)) / 1e6;
        }
    }
    HPDF_Free(pdf);
    return result;
}

double Median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n == 0 ? 0 : (n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2);
}

void RunPages(int rows, int runs, const Report::CssStyleSheet &sheet)
{
    std::unique_ptr<Report::DocumentNode> doc = MakeReport(rows);
    QVector<double> first, firstLayout, firstDraw, last, lastLayout, lastDraw, pageOne;
    int pages = 0;
    for (int r = 0; r < runs; ++r) {
        const PageTimes t = TimePages(*doc, sheet);
        pages = t.pages;
        first << t.firstLayoutMs + t.firstDrawMs;
        firstLayout << t.firstLayoutMs;
        firstDraw << t.firstDrawMs;
        last << t.lastLayoutMs + t.lastDrawMs;
        lastLayout << t.lastLayoutMs;
        lastDraw << t.lastDrawMs;
        pageOne << t.firstPageMs;
    }
    std::printf("Pages %6d rows: %5d pages, medians of %d runs, ms per page (layout + draw):\n", rows, pages, runs);
    std::printf("      pages 2-51:      %6.3f  (%6.3f + %6.3f)\n", Median(first), Median(firstLayout), Median(firstDraw));
    std::printf("      pages %d-%d: %6.3f  (%6.3f + %6.3f)\n", pages - 49, pages, Median(last), Median(lastLayout),
                Median(lastDraw));
    std::printf("      page 1 with the measuring pass of the whole table: %8.1f ms\n", Median(pageOne));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    Report::CssStyleSheet sheet;
    sheet.Parse(QStringLiteral(".amount { text-align: right } td { border-bottom: 0.5pt solid gray }"));

    RunPdf(5000, sheet);
    RunPdf(20000, sheet);
    RunPages(20000, runs, sheet);

    std::unique_ptr<Report::DocumentNode> doc = MakeReport(20000);
    QElapsedTimer t;
    t.start();
    Report::ReportHtmlOut html;
    html.WriteDoc(*doc, &sheet);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    html.Save(&buffer);
    std::printf("XHTML %6d rows: %9lld bytes, %8.1f ms\n", 20000, static_cast<long long>(bytes.size()),
                t.nsecsElapsed() / 1e6);
    return 0;
}
