/*
 * Lays out small documents, writes them through a PDF printer or a PDF export, and reads the files
 * back with poppler's tools to check page counts, text, sizes and document information. The first
 * class drives ReportQtOut directly: WriteDoc makes the layout, PaintDocument paints it, and the
 * printer is destroyed before the file is read. The second goes through ReportExporterTool, which
 * prints by way of a registered output function and reports progress to the global
 * ToolMgr::waitTool, where a test can cancel it. Both classes keep their files in a temporary
 * folder of their own.
 */
#include "common/pdfclient.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportout/reportexportertool.h"
#include "ui/printing/reportqtout.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cprogrversion.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zt_reportexporter {

using namespace Report;
using ZelTest::PageText;
using ZelTest::RunClient;

// A value pdfinfo gives for the file.
QString InfoValue(const QString &file, const QString &key)
{
    // Starts pdfinfo anew for each value, so the file must be complete on disk by then.
    return ZelTest::InfoLine(RunClient(QStringLiteral("pdfinfo"), {file}), key);
}

// Builds a document that the caller owns. A break goes before each page except the first, so three
// pages take two breaks, and page 2 of the default document reads "body page 2". The footer holds
// the page number, which makes it the last text on a page.
DocumentNode *MakeDoc(int pages, const QString &name = QStringLiteral("body"))
{
    DocumentNode *doc = new DocumentNode(name);
    doc->AddFooterChild(new FieldNode(DocumentFields::PAGE_NR));
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            doc->AddPageBreak();
        doc->AddParagraph(QStringLiteral("%1 page %2").arg(name).arg(i));
    }
    return doc;
}

// A printer that writes a PDF file, which poppler then reads.
std::unique_ptr<QPrinter> PdfPrinter(const QString &file)
{
    // Callers reset the returned pointer before they read the file, since destroying the printer
    // is what surely finishes it.
    std::unique_ptr<QPrinter> printer(new QPrinter(QPrinter::HighResolution));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

class TestReportQtOut : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of the class. Data rows of one test reuse the same file name, so each
    // row overwrites the file of the row before.
    QTemporaryDir dir;

private slots:
    void pageRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("firstPage");
        // The columns are the range asked for, the pages expected in the file and the document
        // page that comes first. The document has three pages: 0 to 0 is Qt's "no range" and
        // prints all, 2 to 9 is cut to pages 2 and 3, and a range starting at 5, past the end,
        // prints all three.
        QTest::newRow("all") << 0 << 0 << 3 << 1;
        QTest::newRow("2 to 9") << 2 << 9 << 2 << 2;
        QTest::newRow("from 5") << 5 << 9 << 3 << 1;
        QTest::newRow("only 2") << 2 << 2 << 1 << 2;
    }
    void pageRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        QFETCH(int, firstPage);
        std::unique_ptr<DocumentNode> doc(MakeDoc(3));
        CssStyleSheet sheet;
        const QString file = dir.filePath(QStringLiteral("range.pdf"));
        std::unique_ptr<QPrinter> printer = PdfPrinter(file);
        printer->setFromTo(from, to);
        ReportQtOut out(QStringLiteral("Range job"), QSizeF(595, 842));
        QCOMPARE(out.GetPageCount(), 0);
        QVERIFY(out.WriteDoc(*doc, &sheet, printer.get()));
        // Counts the pages laid out, not those printed. For "only 2" it is still 3, while the file
        // gets one page; the range takes effect in PaintDocument.
        QCOMPARE(out.GetPageCount(), 3);
        out.PaintDocument(printer.get());
        printer.reset(); // finishes the file
        QCOMPARE(InfoValue(file, QStringLiteral("Pages")), QString::number(pages));
        QCOMPARE(InfoValue(file, QStringLiteral("Title")), QStringLiteral("Range job"));
        // Page 1 of the file is the first page printed, so its text tells which document page the
        // range began with.
        const QString text = PageText(file, 1);
        QVERIFY2(text.startsWith(QStringLiteral("body page %1").arg(firstPage)), qPrintable(text));
    }

    void layoutSizeDecidesOrientation_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << QSizeF(842, 595) << true;
        QTest::newRow("portrait") << QSizeF(595, 842) << false;
        // Equal sides count as portrait: only a width greater than the height turns the page.
        QTest::newRow("square") << QSizeF(600, 600) << false;
    }
    void layoutSizeDecidesOrientation()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, landscape);
        std::unique_ptr<DocumentNode> doc(MakeDoc(1));
        const QString file = dir.filePath(QStringLiteral("orientation.pdf"));
        std::unique_ptr<QPrinter> printer = PdfPrinter(file);
        ReportQtOut out(QString(), size);
        // A null style sheet is accepted here; the document is laid out without one.
        QVERIFY(out.WriteDoc(*doc, nullptr, printer.get()));
        out.PaintDocument(printer.get());
        // PdfPrinter leaves the printer upright, so a landscape result comes from the output
        // turning it to suit the layout size. It is read before the reset, while the printer still
        // exists.
        QCOMPARE(printer->pageLayout().orientation() == QPageLayout::Landscape, landscape);
        printer.reset();
        const QString pageSize = InfoValue(file, QStringLiteral("Page size"));
        // The square row expects 595 x 842 too: the layout size decides the orientation, while the
        // paper remains the printer's A4.
        QVERIFY2(pageSize.startsWith(landscape ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842")), qPrintable(pageSize));
    }

    void anotherDocumentGetsANewLayout()
    {
        std::unique_ptr<DocumentNode> first(MakeDoc(1, QStringLiteral("First")));
        std::unique_ptr<DocumentNode> second(MakeDoc(2, QStringLiteral("Second")));
        CssStyleSheet sheet;
        ReportQtOut out(QString(), QSizeF(595, 842));
        // No printer is passed, so the layout can be made before one exists; PaintDocument gets
        // its printer later.
        QVERIFY(out.WriteDoc(*first, &sheet));
        QCOMPARE(out.GetPageCount(), 1);
        first.reset(); // the first document is gone
        QVERIFY(out.WriteDoc(*second, &sheet));
        // A count of 2 shows that the new layout replaced the old one. A kept layout would give 1,
        // an appended one 3.
        QCOMPARE(out.GetPageCount(), 2);
        const QString file = dir.filePath(QStringLiteral("second.pdf"));
        std::unique_ptr<QPrinter> printer = PdfPrinter(file);
        out.PaintDocument(printer.get());
        printer.reset();
        QVERIFY(PageText(file, 2).startsWith(QStringLiteral("Second page 2")));
    }

    // The printed (and previewed) output lays out with the same box views
    // as the PDF output: a paragraph's top border lies on the first rows of
    // the page's content area and the text follows right under it.
    void topBorderStartsAtTheContentAreaEdge_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<int>("borderRows");
        // The second column is the number of pixel rows the border should cover. The page is
        // rendered at 72 dpi, where one point is one pixel, so 4pt gives four rows.
        QTest::newRow("1pt") << "p { border-top: 1pt solid black }" << 1;
        QTest::newRow("4pt") << "p { border-top: 4pt solid black }" << 4;
    }
    void topBorderStartsAtTheContentAreaEdge()
    {
        QFETCH(QString, css);
        QFETCH(int, borderRows);
        std::unique_ptr<DocumentNode> doc(new DocumentNode(QStringLiteral("Border")));
        doc->AddParagraph(QStringLiteral("Border"));
        CssStyleSheet sheet;
        // The margin puts the top of the content area at row 100 and the left edge of the text at
        // column 100.
        sheet.Parse(QStringLiteral("@page { margin: 100pt } ") + css);
        const QString file = dir.filePath(QStringLiteral("border.pdf"));
        std::unique_ptr<QPrinter> printer = PdfPrinter(file);
        ReportQtOut out(QString(), QSizeF(595, 842));
        QVERIFY(out.WriteDoc(*doc, &sheet, printer.get()));
        out.PaintDocument(printer.get());
        printer.reset();
        // With -singlefile, pdftoppm adds no page number to the name, so the picture is
        // border.pgm, the name read next.
        RunClient(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                               QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("border"))});
        const QImage page =
            QImage(dir.filePath(QStringLiteral("border.pgm"))).convertToFormat(QImage::Format_Grayscale8);
        // A height of 842 rows for A4 confirms one pixel per point, on which the row numbers below
        // depend.
        QCOMPARE(page.height(), 842);
        const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
        QList<int> rows;
        // Column 300 lies to the right of the short word "Border", so the only ink expected there
        // is the border line, which spans the content width.
        for (int y = 0; y < page.height(); ++y) {
            if (dark(300, y))
                rows << y;
        }
        // A border of 4 points must darken rows 100, 101, 102 and 103 and no others in this
        // column.
        QList<int> expected;
        for (int y = 100; y < 100 + borderRows; ++y)
            expected << y;
        QCOMPARE(rows, expected);
        int inkTop = -1;
        // Finds the first row with ink in the left 200 columns while column 300 is light. That
        // second condition skips the rows of the border itself, so the row found belongs to the
        // text. Without any text inkTop stays -1 and the check below fails.
        for (int y = 0; y < page.height() && inkTop < 0; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (dark(x, y) && !dark(300, y)) {
                    inkTop = y;
                    break;
                }
            }
        }
        // The screen font's capitals start about a point under the line's
        // top (its baseline is the ascent less one point).
        QVERIFY2(inkTop >= 100 + borderRows && inkTop <= 102 + borderRows, qPrintable(QString::number(inkTop)));
    }

    void printerMargins()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(12, 20, 12, 30), QPageLayout::Point);
        // The margins set are 12, 20, 12 and 30 points, and 30 comes back for all four sides: the
        // largest one applies all round.
        const QMarginsF margins = ReportQtOut::GetPrinterMargins(&printer);
        QVERIFY2(margins == QMarginsF(30, 30, 30, 30),
                 qPrintable(QStringLiteral("%1 %2 %3 %4 paper %5 page %6 %7 %8 %9")
                                .arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom())
                                .arg(printer.paperRect(QPrinter::Point).width())
                                .arg(printer.pageRect(QPrinter::Point).left()).arg(printer.pageRect(QPrinter::Point).top())
                                .arg(printer.pageRect(QPrinter::Point).width()).arg(printer.pageRect(QPrinter::Point).height())));
        // Without a printer the margins are zero.
        QCOMPARE(ReportQtOut::GetPrinterMargins(nullptr), QMarginsF(0, 0, 0, 0));

        QMarginsF narrow(10, 10, 10, 10);
        // The margins to check are in millimetres, the minimum in points: 36 pt / 72 * 25.4 = 12.7
        // mm. Sides below the minimum are raised in place, and false reports that something was
        // changed.
        QVERIFY(!ReportQtOut::VerifyMargins(narrow, QMarginsF(36, 36, 36, 36)));
        // Compared as float, because the conversion from points need not give exactly 12.7 as a
        // double.
        for (qreal side : {narrow.left(), narrow.top(), narrow.right(), narrow.bottom()})
            QCOMPARE(float(side), 12.7f);
        QMarginsF wide(15, 15, 15, 15);
        // 15 mm is above 12.7 mm on all sides, so the result is true and the margins stay as they
        // were.
        QVERIFY(ReportQtOut::VerifyMargins(wide, QMarginsF(36, 36, 36, 36)));
        QCOMPARE(wide, QMarginsF(15, 15, 15, 15));
        QMarginsF one(10, 20, 10, 20);
        // Each side is judged by itself: the left margin of 10 mm is raised to the printer's
        // minimum, the top one of 20 mm is kept.
        QVERIFY(!ReportQtOut::VerifyMargins(one, &printer)); // 30 pt = 10.58 mm
        QCOMPARE(one.top(), 20.0);
        QVERIFY(qAbs(one.left() - 10.583) < 0.001);
    }

    void printSizes()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The printer stays upright; the orientation passed in decides which side is the width.
        // The tolerance of one point is needed because A4 measures about 595.28 x 841.89 points.
        const QSizeF across = ReportQtOut::GetPrintSize(&printer, Qt::Horizontal).SizeF();
        QVERIFY(qAbs(across.width() - 842) < 1 && qAbs(across.height() - 595) < 1);
        const QSizeF upright = ReportQtOut::GetPrintSize(&printer).SizeF();
        QVERIFY(qAbs(upright.width() - 595) < 1 && qAbs(upright.height() - 842) < 1);

        CssStyleSheet plain;
        // A sheet without an "@page" size gives an automatic size instead of some default paper.
        QVERIFY(ReportQtOut::GetPrintSize(plain).Auto());
        CssStyleSheet a5;
        a5.Parse(QStringLiteral("@page { size: A5 landscape }"));
        // A5 is 148 x 210 mm, about 420 x 595 points, and "landscape" makes the longer side the
        // width.
        const QSizeF size = ReportQtOut::GetPrintSize(a5).SizeF();
        QVERIFY2(qAbs(size.width() - 595) < 1 && qAbs(size.height() - 420) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
};

// Tests of the export tool. The wait tool and the print output are global state, so they are set
// up before each test and taken down after it.
class TestReportExporterTool : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

private slots:
    void init()
    {
        // A new wait tool for each test keeps a cancel or a connected handler of one test from
        // reaching the next.
        ToolMgr::waitTool = new WaitTool;
        // The tool prints through this registered function, so tests that print need it set first.
        ReportExporterTool::SetPrintOutput(&ReportQtOut::Print);
    }
    void cleanup()
    {
        ReportExporterTool::SetPrintOutput(nullptr);
        delete ToolMgr::waitTool;
        // The pointer is global, so it is cleared after the delete; otherwise it would still point
        // at the deleted object.
        ToolMgr::waitTool = nullptr;
    }

    void printWithoutPrinterOutputPrintsNothing()
    {
        std::unique_ptr<DocumentNode> doc(MakeDoc(1));
        CssStyleSheet sheet;
        ReportExporterTool tool(*doc, sheet, QSizeF(595, 842));
        // Takes away the output that init() registered, after the tool was built: Print must go by
        // what is registered when it is called. The next init() registers it again.
        ReportExporterTool::SetPrintOutput(nullptr);
        const QString file = dir.filePath(QStringLiteral("no-output.pdf"));
        std::unique_ptr<QPrinter> printer = PdfPrinter(file);
        QVERIFY(!tool.Print(printer.get()));
        printer.reset();
        // Naming an output file does not create it; that happens only when painting begins, so a
        // missing file shows that nothing was painted.
        QVERIFY(!QFile::exists(file));
        QVERIFY(!tool.Print(nullptr));
    }

    void pdfGetsNumberingAndInformation()
    {
        std::unique_ptr<DocumentNode> doc(MakeDoc(2, QStringLiteral("Report")));
        doc->SetTitle(QStringLiteral("Trial balance"));
        doc->SetAuthor(QStringLiteral("Office"));
        doc->AddKeywords(QStringLiteral("ledger"));
        doc->SetDate(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));
        CssStyleSheet sheet;
        ReportExporterTool tool(*doc, sheet);
        QCOMPARE(tool.GetLayoutSize(), CssPageSize().SizeF()); // no "@page" size: auto
        // The first page gets number 5 and the prefix stands before it, so the two footers read
        // "pg5" and "pg6".
        tool.SetStartNumbering(5);
        tool.SetPrefixNumbering(QStringLiteral("pg"));
        const QString file = dir.filePath(QStringLiteral("export.pdf"));
        QVERIFY(tool.ExportPdf(file));
        QCOMPARE(InfoValue(file, QStringLiteral("Title")), QStringLiteral("Trial balance"));
        QCOMPARE(InfoValue(file, QStringLiteral("Author")), QStringLiteral("Office"));
        QCOMPARE(InfoValue(file, QStringLiteral("Keywords")), QStringLiteral("ledger"));
        QCOMPARE(InfoValue(file, QStringLiteral("Creator")),
                 CProgrVersion::GetCaptionName() + QLatin1Char(' ')
                     + CProgrVersion::GetCurrentVersion().GetVersionString());
        // Only the middle of the value is compared, since pdfinfo puts the weekday before it and
        // may add a time zone after it.
        QVERIFY(InfoValue(file, QStringLiteral("CreationDate")).contains(QStringLiteral("Dec 31 23:59:58 2025")));
        QVERIFY(PageText(file, 1).endsWith(QStringLiteral("pg5")));
        QVERIFY(PageText(file, 2).endsWith(QStringLiteral("pg6")));
        // No wait step is left open once the export has finished.
        QCOMPARE(ToolMgr::waitTool->StepCount(), 0);

        // The text outputs have no pages: numbering plays no part.
        const QString html = dir.filePath(QStringLiteral("export.html"));
        QVERIFY(tool.ExportHtml(html));
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray page = f.readAll();
        QVERIFY(page.contains("Report page 2"));
        QVERIFY(!page.contains("pg5"));
        QVERIFY(tool.ExportExcel(dir.filePath(QStringLiteral("export.xls"))));
        QVERIFY(tool.ExportClipboard());
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Report page 1")));
        // The export does not create missing folders: it fails and returns false.
        QVERIFY(!tool.ExportHtml(dir.filePath(QStringLiteral("missing/folder/x.html"))));
    }

    void cancelledExportKeepsTheOldFile()
    {
        const QString file = dir.filePath(QStringLiteral("cancelled.pdf"));
        {
            // The block closes the file, so its content is on disk before the export starts.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous export");
        }
        // Thirty pages give the layout enough steps to report progress before it is done.
        std::unique_ptr<DocumentNode> doc(MakeDoc(30));
        CssStyleSheet sheet;
        ReportExporterTool tool(*doc, sheet, QSizeF(595, 842));
        WaitTool *wait = ToolMgr::waitTool;
        // The first progress of the layout shown in the wait dialog cancels.
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        // The interval is static and shared by all wait tools. At 0 the progress signals aren't
        // held back; the old value is put back before the first check, because a failing QVERIFY
        // leaves the function at once.
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        // The test of CancelPending makes the handler cancel once, although more progress may
        // arrive before the export stops.
        connect(wait, &WaitTool::stateChanged, wait, [wait](QString, int progress) {
            if (progress > 0 && !wait->CancelPending())
                wait->Cancel();
        });
        bool cancelled = false;
        QMetaObject::Connection c = connect(wait, &WaitTool::canceled, wait, [&cancelled]() { cancelled = true; });
        const bool exported = tool.ExportPdf(file);
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        // The handler writes to a local variable through a reference, while the wait tool lives on
        // until cleanup(), so the connection must end with this function.
        disconnect(c);
        QVERIFY(!exported);
        QVERIFY(cancelled);
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The cancelled export must leave the earlier file whole, neither emptied nor half
        // overwritten.
        QCOMPARE(kept.readAll(), QByteArray("previous export"));
        QCOMPARE(wait->StepCount(), 0);
    }

    void cancelledPrintPaintsNothing()
    {
        std::unique_ptr<DocumentNode> doc(MakeDoc(30));
        CssStyleSheet sheet;
        ReportExporterTool tool(*doc, sheet, QSizeF(595, 842));
        WaitTool *wait = ToolMgr::waitTool;
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        // Cancels at the first progress of the layout, as in the export test above, so the print
        // stops before any painting.
        connect(wait, &WaitTool::stateChanged, wait, [wait](QString, int progress) {
            if (progress > 0 && !wait->CancelPending())
                wait->Cancel();
        });
        const QString file = dir.filePath(QStringLiteral("cancelled-print.pdf"));
        std::unique_ptr<QPrinter> printer = PdfPrinter(file);
        const bool printed = tool.Print(printer.get());
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        printer.reset();
        QVERIFY(!printed);
        // The printer is already destroyed, so a file from begun painting would be there by now.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(wait->StepCount(), 0);
    }

    void printPaintsTheLayout()
    {
        std::unique_ptr<DocumentNode> doc(MakeDoc(3));
        CssStyleSheet sheet;
        ReportExporterTool tool(*doc, sheet, QSizeF(595, 842));
        tool.SetStartNumbering(5);
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        std::unique_ptr<QPrinter> printer = PdfPrinter(file);
        QVERIFY(tool.Print(printer.get()));
        printer.reset();
        QCOMPARE(InfoValue(file, QStringLiteral("Pages")), QStringLiteral("3"));
        // Numbering starts at 5, so the three pages carry 5, 6 and 7. The start number thus holds
        // for printing as well as for the PDF export, here without a prefix.
        QVERIFY(PageText(file, 3).endsWith(QStringLiteral("7")));
    }
};

} // namespace zt_reportexporter

using zt_reportexporter::TestReportQtOut;
using zt_reportexporter::TestReportExporterTool;
ZEL_TEST(TestReportQtOut)
ZEL_TEST(TestReportExporterTool)
#include "tst_reportexporter.moc"
