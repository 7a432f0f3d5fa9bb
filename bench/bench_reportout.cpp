// Times the report outputs on a large table: a report of one table with
// 20,000 rows of four cells goes to PDF (layout, drawing and writing) and
// to XHTML. The PDF run is repeated with a quarter of the rows, so the
// cost per page can be compared: it should stay flat as the report grows.
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportout/reporthtmlout.h"
#include "base/reportout/reportpdfout.h"
#include "base/reportstyle/cssstylesheet.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>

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
    std::printf("PDF   %6d rows: %5d pages, %9lld bytes, layout+draw %8.1f ms, save %7.1f ms, %6.2f ms per page%s\n",
                rows, pages, static_cast<long long>(bytes.size()), layoutNs / 1e6, (totalNs - layoutNs) / 1e6,
                pages ? totalNs / 1e6 / pages : 0.0, written && saved ? "" : "  FAILED");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Report::CssStyleSheet sheet;
    sheet.Parse(QStringLiteral(".amount { text-align: right } td { border-bottom: 0.5pt solid gray }"));

    RunPdf(5000, sheet);
    RunPdf(20000, sheet);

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
