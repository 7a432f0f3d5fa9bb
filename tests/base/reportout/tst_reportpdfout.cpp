/*
 * Writes small reports to PDF and checks the result from outside, with the poppler command line
 * clients, as well as through the output's own state. The usual path is a DocumentNode and a
 * CssStyleSheet given to WriteDoc, then Save to a file or buffer, then a client that reads pages,
 * text, outline, images or pixels back. Settings such as title, numbering and permissions are made
 * before WriteDoc, and Save comes last because it ends the writing. A second, smaller class tests
 * the bridge that carries layout progress and cancelling between an output and the global wait
 * tool.
 */
#include "common/pdfclient.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/imagenode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportout/reportpdfout.h"
#include "base/reportout/waittoolreportout.h"
#include "base/reportstyle/cssstylesheet.h"

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zt_reportpdfout {

using namespace Report;
using ZelTest::PageText;
using ZelTest::RunClient;

// The value of a "Key:   value" line of pdfinfo.
inline QString InfoValue(const QString &info, const QString &key)
{
    return ZelTest::InfoLine(info, key);
}

// A document of the given pages, each "<name> page i" with a page-number
// footer; page breaks separate them.
DocumentNode *MakeDoc(int pages, const QString &name = QStringLiteral("body"))
{
    // The caller owns the document; the tests here put it into a unique_ptr at once.
    DocumentNode *doc = new DocumentNode(name);
    doc->AddFooterChild(new FieldNode(DocumentFields::PAGE_NR));
    for (int i = 1; i <= pages; ++i) {
        // The break goes in front of each page but the first, so 3 pages get 2 breaks and no blank
        // page trails. The document's first child is therefore a paragraph, which the outline
        // tests rely on when they cast it.
        if (i > 1)
            doc->AddPageBreak();
        doc->AddParagraph(QStringLiteral("%1 page %2").arg(name).arg(i));
    }
    return doc;
}

// An output whose signals a test can fire.
class ScriptedOut : public IReportOut
{
public:
    QString GetError() const override { return QString(); }
    QList<LayoutMsg> GetLayoutMessages() const override { return {}; }
    bool HasError() const override { return false; }
    bool WriteDoc(const DocumentNode &, const ICssStyleSheet *) override { return true; }
    void CancelTask() override { ++cancels; }
    // Emits the signal directly, so a test can send values in an order that a real layout would
    // not choose, such as a step backwards.
    void Progress(long value) { emit LayoutProgressChanged(value); }
    int cancels = 0;
};

// A report's rows as paragraphs that name their row; every third row's
// text is longer than its line, and its paragraph cuts what does not fit.
// The paragraphs' margins give a page a few rows, so that runs of rows
// span pages.
class CutRows : public IDocRuns
{
public:
    // With 60 rows and every third one cut, the rows 1, 4, 7 and so on up to 58 are cut, 20 in
    // all. Row 0 and the last row, 59, are whole.
    static constexpr qint64 ROWS = 60;
    static bool IsCut(qint64 row) { return row % 3 == 1; }
    static QString Rules()
    {
        return QStringLiteral("p { margin-top: 70pt } p.cut { overflow: hidden }");
    }

    // Shared by the one-document case, which passes no map, and by MakeRun, which needs each
    // paragraph's row for PositionOf.
    static void AddRow(DocumentNode &document, qint64 row, QHash<const INode *, qint64> *made = nullptr)
    {
        // The 400 letters hold no blank, so there is no place between words where the line could
        // wrap.
        const QString text = QStringLiteral("row %1 ").arg(row) + (IsCut(row) ? QString(400, QLatin1Char('x')) : QString());
        ParagraphNode *paragraph = document.AddParagraph(text, IsCut(row) ? QStringLiteral("cut") : QString());
        // The row number travels with the node as its data reference. A layout message can hand it
        // back after the paragraph itself is gone.
        paragraph->SetDataRef(row);
        if (made)
            made->insert(paragraph, row);
    }

    qint64 End() const override { return ROWS; }
    // Adds the rows from "from" on and returns the first position after them. The last run is
    // clipped: with runs of 7, the one from row 56 makes 4 rows and returns 60, which equals End.
    qint64 MakeRun(DocumentNode &document, qint64 from, qint64 rows) override
    {
        // The keys are addresses of the previous run's nodes. A new node may get the same address,
        // so an entry left over could answer with a wrong row.
        made.clear();
        ++runsMade;
        const qint64 to = qMin(ROWS, from + rows);
        for (qint64 row = from; row < to; ++row)
            AddRow(document, row, &made);
        return to;
    }
    // Knows the nodes of the latest run; for any other node the answer is -1.
    qint64 PositionOf(const INode *node) const override { return made.value(node, -1); }

    int runsMade = 0;

private:
    QHash<const INode *, qint64> made;
};

// Tests the bridge between an output and the wait tool. The bridge opens a step when it is made
// and closes it when it is destroyed, so the inner scopes in these tests decide when the step
// ends.
class TestWaitToolReportOut : public QObject
{
    Q_OBJECT

private slots:
    // The bridge is given just the output, and the tests look for its step in this global tool. A
    // new one for each test makes the step count start at 0.
    void init() { ToolMgr::waitTool = new WaitTool; }
    void cleanup()
    {
        delete ToolMgr::waitTool;
        // Without this the global pointer would dangle between the tests.
        ToolMgr::waitTool = nullptr;
    }

    void progressOnlyRises()
    {
        ScriptedOut out;
        WaitTool *tool = ToolMgr::waitTool;
        {
            // The bridge lives in this inner scope so that its destructor runs before the step
            // count is compared with 0 below.
            WaitToolReportOut bridge(out);
            QCOMPARE(tool->StepCount(), 1);
            QCOMPARE(tool->GetStatusText(), QStringLiteral("Layouting"));
            out.Progress(10);
            QCOMPARE(bridge.GetHighestProgress(), 10L);
            QCOMPARE(tool->GetStatusProgress(), 10);
            // A value below the highest one seen is not passed on: the sequence 10, 5, 20, 0 shows
            // as 10, 10, 20, 20.
            out.Progress(5);
            QCOMPARE(tool->GetStatusProgress(), 10);
            out.Progress(20);
            QCOMPARE(tool->GetStatusProgress(), 20);
            out.Progress(0); // a reset layout context
            QCOMPARE(tool->GetStatusProgress(), 20);
            QCOMPARE(bridge.GetHighestProgress(), 20L);
        }
        QCOMPARE(tool->StepCount(), 0);
    }

    void cancelStopsTheLayoutAndClosesTheStepOnce()
    {
        WaitTool *tool = ToolMgr::waitTool;
        tool->Start(QStringLiteral("outer"), 10); // the step of the caller stays open
        // Long enough that cancelling at the first progress leaves pages unwritten.
        std::unique_ptr<DocumentNode> doc(MakeDoc(40));
        CssStyleSheet sheet;
        ReportPdfOut out;
        bool writeResult = true;
        {
            WaitToolReportOut bridge(out);
            // Stands in for a user who cancels during the layout. The signal can come again before
            // the layout stops, so the pending check keeps Cancel from being called twice.
            connect(&out, &IReportOut::LayoutProgressChanged, tool, [tool](long pos) {
                if (pos > 0 && !tool->CancelPending())
                    tool->Cancel();
            });
            writeResult = out.WriteDoc(*doc, &sheet);
            // Cancelling does not close the step by itself: the outer step and the bridge's are
            // both open until the bridge goes.
            QCOMPARE(tool->StepCount(), 2);
        }
        // One step is left, the caller's. Had the bridge closed its step a second time, the outer
        // one would have gone with it.
        QCOMPARE(tool->StepCount(), 1);
        QVERIFY(!writeResult);
        QVERIFY(out.GetPagesWritten() < 40);
        // A cancelled layout makes WriteDoc return false but is not recorded as an error.
        QVERIFY(!out.HasError());
    }
};

// Tests the PDF output from settings to finished file. Most slots follow one pattern: build a
// document, set options, WriteDoc, Save, then read the file with a client.
class TestReportPdfOut : public QObject
{
    Q_OBJECT

private:
    // One folder serves all slots and is removed with the test object. Data rows of the same slot
    // may overwrite each other's file, since each reads its own back before the next one runs.
    QTemporaryDir dir;

    QString PathOf(const QString &name) const { return dir.filePath(name); }

private slots:
    void defaultPageSize_data()
    {
        QTest::addColumn<QSizeF>("given");
        QTest::addColumn<QSizeF>("stored");
        // A4 in points, at 72 to the inch: 210 mm / 25.4 * 72 is about 595.28, and 297 mm gives
        // about 841.89.
        const QSizeF a4(595.2755737304688, 841.8897705078125);
        // One unusable side replaces the whole size: the height becomes that of A4 too, not the
        // 842 that was given.
        QTest::newRow("zero width") << QSizeF(0, 842) << a4;
        QTest::newRow("negative") << QSizeF(-1, -1) << a4;
        QTest::newRow("landscape") << QSizeF(842, 595) << QSizeF(842, 595);
    }
    void defaultPageSize()
    {
        QFETCH(QSizeF, given);
        QFETCH(QSizeF, stored);
        QCOMPARE(ReportPdfOut::DEFAULT_PAGE_SIZE, QSizeF(595.2755737304688, 841.8897705078125));
        ReportPdfOut out;
        out.SetDefaultPageSize(given);
        QCOMPARE(out.GetDefaultPageSize(), stored);
    }

    void readersSeePagesTextAndInformation()
    {
        std::unique_ptr<DocumentNode> doc(MakeDoc(3, QStringLiteral("Ledger")));
        CssStyleSheet sheet;
        ReportPdfOut out;
        out.SetInfoTitle(QStringLiteral("Year end"));
        out.SetInfoAuthor(QStringLiteral("Anna Rossi"));
        out.SetInfoKeywords(QStringLiteral("balance audit"));
        out.SetInfoCreator(QStringLiteral("Zelmar 1.0"));
        out.SetInfoDate(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
        out.SetPrefixNumbering(QStringLiteral("p."));
        // Page i is numbered 6 + i, so the three footers read p.7, p.8 and p.9.
        out.SetStartNumbering(7);
        QVERIFY(out.WriteDoc(*doc, &sheet));
        const QString file = PathOf(QStringLiteral("info.pdf"));
        QVERIFY(out.Save(file));

        const QString info = RunClient(QStringLiteral("pdfinfo"), {file});
        QCOMPARE(InfoValue(info, QStringLiteral("Pages")), QStringLiteral("3"));
        QCOMPARE(InfoValue(info, QStringLiteral("Title")), QStringLiteral("Year end"));
        QCOMPARE(InfoValue(info, QStringLiteral("Author")), QStringLiteral("Anna Rossi"));
        QCOMPARE(InfoValue(info, QStringLiteral("Keywords")), QStringLiteral("balance audit"));
        QCOMPARE(InfoValue(info, QStringLiteral("Creator")), QStringLiteral("Zelmar 1.0"));
        // The day is padded to two places, hence the two blanks before the 4.
        QVERIFY2(InfoValue(info, QStringLiteral("CreationDate")).contains(QStringLiteral("Mar  4 10:20:30 2026")),
                 qPrintable(info));
        // Compared by its start, because pdfinfo writes the unit after the numbers.
        QVERIFY(InfoValue(info, QStringLiteral("Page size")).startsWith(QStringLiteral("595.276 x 841.89")));
        QCOMPARE(InfoValue(info, QStringLiteral("Encrypted")), QStringLiteral("no"));
        for (int i = 1; i <= 3; ++i) {
            const QString text = PageText(file, i);
            QVERIFY2(text.contains(QStringLiteral("Ledger page %1").arg(i)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("p.%1").arg(6 + i)), qPrintable(text));
        }
        // Neither the document nor the empty style sheet names a font, so this is the output's
        // default.
        const QString fonts = RunClient(QStringLiteral("pdffonts"), {file});
        QVERIFY2(fonts.contains(QStringLiteral("Helvetica")), qPrintable(fonts));
    }

    void longTableRepeatsCaptionHeaderAndFooterOnEveryPage()
    {
        std::unique_ptr<DocumentNode> doc(new DocumentNode(QStringLiteral("Journal")));
        TableNode *table = new TableNode(QStringLiteral("journal"));
        doc->AddChild(table);
        table->SetCaption(new ParagraphNode(QStringLiteral("Journal 2026")));
        TableRowNode *head = table->AddHeaderRow(QString());
        head->AddCell(QStringLiteral("Entry"));
        head->AddCell(QStringLiteral("Account"));
        head->AddCell(QStringLiteral("Amount"));
        // One cell over all three columns; its text must appear on each page although it was added
        // once.
        table->AddFooterRow(QString())->AddCell(QStringLiteral("Carried forward"), QString(), 3);
        const int rows = 150;
        for (int i = 1; i <= rows; ++i) {
            TableRowNode *row = table->AddRow();
            // Padded to four digits, E0001 to E0150, so that one entry's number is not the
            // beginning of another's: E0001 cannot match inside E0010.
            row->AddCell(QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')));
            row->AddCell(QString::number(1000 + i));
            row->AddCell(QStringLiteral("%1.50").arg(i * 3), QStringLiteral("amount"), 1);
        }
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("table { border: 1pt solid black } td { border-bottom: 0.5pt solid gray }"
                                   " .amount { text-align: right }"));
        ReportPdfOut out;
        QVERIFY(out.WriteDoc(*doc, &sheet));
        const QString file = PathOf(QStringLiteral("table.pdf"));
        QVERIFY(out.Save(file));
        const int pages = InfoValue(RunClient(QStringLiteral("pdfinfo"), {file}), QStringLiteral("Pages")).toInt();
        // With at least three pages there is one that holds neither the table's start nor its end,
        // and that page must repeat the caption, header and footer as well.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(out.GetPagesWritten(), pages);
        // The number of the next row not yet found. It is carried over from page to page, which is
        // how a row lost at a page break comes to light.
        int next = 1;
        for (int p = 1; p <= pages; ++p) {
            const QString text = PageText(file, p);
            for (const char *part : {"Journal 2026", "Entry", "Account", "Amount", "Carried forward"})
                QVERIFY2(text.contains(QLatin1String(part)), qPrintable(QStringLiteral("page %1: %2").arg(p).arg(text)));
            // The rows continue where the previous page stopped.
            const QString first = QStringLiteral("E%1").arg(next, 4, 10, QLatin1Char('0'));
            // Entry and account are looked for together, so the row's cells must have stayed on
            // one line: for row 1 the text is "E0001 1001".
            QVERIFY2(text.contains(first + QLatin1Char(' ') + QString::number(1000 + next)),
                     qPrintable(QStringLiteral("page %1 lacks %2: %3").arg(p).arg(first, text)));
            // Counts on through the rows of this page and stops at the first one missing; the next
            // page has to begin with that row.
            while (next <= rows && text.contains(QStringLiteral("E%1").arg(next, 4, 10, QLatin1Char('0'))))
                ++next;
        }
        // One past the last row, 151, means that the pages together hold all 150 rows.
        QCOMPARE(next, rows + 1);
    }

    // A table over many pages with everything that takes its own path
    // through layout and drawing: caption, header and footer repeated on
    // every page, texts that wrap inside their column, right-aligned and
    // bold cells, a spanning cell, texts in three code pages and a page
    // number field. The digests are those of the output before the table
    // layout and the text encoding were made faster, taken again once the
    // table's columns left room for its gaps and border (before, its right
    // edge ran 4pt past the paper); any change in what is drawn, where, or
    // how it is encoded changes them.
    void multiPageTableIsDrawnAsBefore()
    {
        std::unique_ptr<DocumentNode> doc(new DocumentNode(QStringLiteral("Journal")));
        doc->AddFooterChild(new FieldNode(DocumentFields::PAGE_NR));
        TableNode *table = new TableNode(QStringLiteral("journal"));
        doc->AddChild(table);
        table->SetCaption(new ParagraphNode(QStringLiteral("Journal 2026")));
        TableRowNode *head = table->AddHeaderRow(QString());
        for (const char *title : {"Date", "Account", "Description", "Amount"})
            head->AddCell(QString::fromLatin1(title));
        table->AddFooterRow(QString())->AddCell(QStringLiteral("Carried forward"), QString(), 4);
        const QStringList words = {QStringLiteral("Invoice"), QStringLiteral("Caf\u00e9 Z\u00fcrich"),
                                   QStringLiteral("\u0395\u03bb\u03bb\u03ac\u03b4\u03b1"),
                                   QStringLiteral("\u20ac 12,50 M\u00fcller & S\u00f6hne")};
        const int rows = 260;
        for (int i = 0; i < rows; ++i) {
            // The rows 24, 49 and so on up to 249 are bold totals, ten of them.
            TableRowNode *row = table->AddRow(i % 25 == 24 ? QStringLiteral("total") : QString());
            // The modulo keeps every date valid: the month runs from 1 to 12 and the day stops at
            // 28. Row 27, for example, gets 2026-04-28.
            row->AddCell(QStringLiteral("2026-%1-%2")
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            row->AddCell(QString::number(1000 + i % 400));
            QString text = words.at(i % words.size()) + QStringLiteral(" %1").arg(i);
            // Wider than its column: the text wraps onto further lines.
            if (i % 9 == 0)
                text += QStringLiteral(" settlement of the balance carried over from the previous year, second part,"
                                       " with the interest of the third quarter and the fees of the bank");
            // The words change with i % 4, and the row number after them makes each text unique;
            // row 2 is the first Greek one and is looked for by name below.
            row->AddCell(text);
            // Spreads the amounts without a random source, so each run draws the same ones. Row 13
            // gives 102947 % 100003 = 2944 and is written as 2944.13.
            row->AddCell(QStringLiteral("%1.%2").arg((i * 7919) % 100003).arg(i % 100, 2, 10, QLatin1Char('0')),
                         QStringLiteral("amount"));
        }
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("table { border: 1pt solid black } td { border-bottom: 0.5pt solid gray }"
                                   " .amount { text-align: right } .total { font-weight: bold }"));
        ReportPdfOut out;
        QVERIFY(out.WriteDoc(*doc, &sheet));
        const QString file = PathOf(QStringLiteral("journal.pdf"));
        QVERIFY(out.Save(file));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The digest is taken over the file as saved, not over a buffer, so it covers what a
        // reader would open.
        const QByteArray bytes = written.readAll();

        const QString info = RunClient(QStringLiteral("pdfinfo"), {file});
        const QString text =
            RunClient(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // Pages and a sample text are compared before the digests, because they say more about
        // what went wrong than two unequal hashes.
        QCOMPARE(InfoValue(info, QStringLiteral("Pages")), QStringLiteral("5"));
        QCOMPARE(out.GetPagesWritten(), InfoValue(info, QStringLiteral("Pages")).toInt());
        QVERIFY2(text.contains(QStringLiteral("\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 2")), qPrintable(text.left(2000)));
        // The page has no margins: the bordered table, its gaps and its
        // wrapped texts all stay on the paper.
        for (int page = 1; page <= out.GetPagesWritten(); ++page) {
            QSizeF paper;
            // PageWords also fills in the paper's size. Half a point of tolerance allows for
            // rounding in the word boxes.
            for (const ZelTest::PdfWord &w : ZelTest::PageWords(file, page, &paper))
                QVERIFY2(w.box.right() <= paper.width() + 0.5,
                         qPrintable(QStringLiteral("page %1: %2 ends at %3 of %4")
                                        .arg(page)
                                        .arg(w.text)
                                        .arg(w.box.right())
                                        .arg(paper.width())));
        }
        // The extracted text is compared first. If this digest holds and the next one fails, the
        // words and their layout are the same and the difference lies in the drawing or the
        // encoding.
        QCOMPARE(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex(),
                 QByteArray("5457f904d18fa4f95345cb4869b150f470e3f60311aadb9b0cb44179913fc917"));
        // This can hold from run to run only while nothing in the file depends on the clock; the
        // test sets no date.
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
                 QByteArray("210621876bc4ffdf13651672940eaf5babfd0d39c720af4e9679f475aea31533"));
    }

    void appendedDocumentsNumberTheirPages_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QStringList>("numbers");
        // Three pages and then two: counting on gives 4 and 5 for the second document, restarting
        // gives 1 and 2.
        QTest::newRow("progressive") << true << QStringList({"1", "2", "3", "4", "5"});
        QTest::newRow("restart") << false << QStringList({"1", "2", "3", "1", "2"});
    }
    void appendedDocumentsNumberTheirPages()
    {
        QFETCH(bool, progressive);
        QFETCH(QStringList, numbers);
        std::unique_ptr<DocumentNode> first(MakeDoc(3, QStringLiteral("A")));
        std::unique_ptr<DocumentNode> second(MakeDoc(2, QStringLiteral("B")));
        CssStyleSheet sheet;
        ReportPdfOut out;
        out.SetProgrPageNumber(progressive);
        // The prefix marks the footer's number, so that it can be told from the number in "A page
        // 1".
        out.SetPrefixNumbering(QStringLiteral("n"));
        QVERIFY(out.WriteDoc(*first, &sheet));
        QVERIFY(out.WriteDoc(*second, &sheet));
        const QString file = PathOf(QStringLiteral("append.pdf"));
        QVERIFY(out.Save(file));
        QCOMPARE(InfoValue(RunClient(QStringLiteral("pdfinfo"), {file}), QStringLiteral("Pages")), QStringLiteral("5"));
        QStringList found;
        for (int i = 1; i <= 5; ++i) {
            const QString text = PageText(file, i);
            const int at = text.lastIndexOf(QStringLiteral(" n"));
            // Steps over the blank and the "n": from "A page 1 n1" it keeps "1". If the prefix is
            // absent the whole text is put in, and the failed comparison then shows what the page
            // held.
            found << (at >= 0 ? text.mid(at + 2) : text);
        }
        QCOMPARE(found, numbers);
        // In both modes the second document starts on a new page, right after the three of the
        // first.
        QVERIFY(PageText(file, 4).startsWith(QStringLiteral("B page 1")));
    }

    void outlineGroupsDocumentsUnderAHeading()
    {
        std::unique_ptr<DocumentNode> first(MakeDoc(2, QStringLiteral("Alpha")));
        std::unique_ptr<DocumentNode> second(MakeDoc(1, QStringLiteral("Beta")));
        // The cast holds because MakeDoc adds the paragraph of page 1 before anything else; the
        // footer field is kept apart from these children.
        static_cast<ParagraphNode *>(second->GetChilds().first())->SetOutline(1);
        CssStyleSheet sheet;
        ReportPdfOut out;
        out.InsertTitleInBookmarks(true);
        // The heading is opened before the first document and closed after the second, so both
        // titles hang below it.
        out.OpenOutline(QStringLiteral("Group"));
        QVERIFY(out.WriteDoc(*first, &sheet));
        QVERIFY(out.WriteDoc(*second, &sheet));
        out.CloseOutline();
        const QString file = PathOf(QStringLiteral("outline.pdf"));
        QVERIFY(out.Save(file));
        // pdftohtml lists the outline with the page of each destination.
        const QString xml = RunClient(QStringLiteral("pdftohtml"),
                                      {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                                       QStringLiteral("-q"), file});
        const int outlineAt = xml.indexOf(QStringLiteral("<outline>"));
        QVERIFY2(outlineAt >= 0, qPrintable(xml));
        // Line breaks and indents become single blanks, so the expected outline can be written as
        // one string.
        const QString outline = xml.mid(outlineAt).simplified();
        // "Group" has no page, as it is a heading without a destination. Alpha fills pages 1 and
        // 2, so Beta and its paragraph both point to page 3.
        QVERIFY2(outline.startsWith(QStringLiteral("<outline> <item>Group</item> <outline> "
                                                   "<item page=\"1\">Alpha</item> <item page=\"3\">Beta</item> "
                                                   "<outline> <item page=\"3\">Beta page 1</item>")),
                 qPrintable(outline));
    }

    void withoutBookmarksThereIsNoOutline()
    {
        std::unique_ptr<DocumentNode> doc(MakeDoc(1));
        // The paragraph asks for an outline entry, so its absence below is due to
        // InsertBookmarks(false).
        static_cast<ParagraphNode *>(doc->GetChilds().first())->SetOutline(1);
        CssStyleSheet sheet;
        ReportPdfOut out;
        out.InsertBookmarks(false);
        QVERIFY(out.WriteDoc(*doc, &sheet));
        const QString file = PathOf(QStringLiteral("nooutline.pdf"));
        QVERIFY(out.Save(file));
        const QString xml = RunClient(QStringLiteral("pdftohtml"),
                                      {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                                       QStringLiteral("-q"), file});
        // Shows that the client did read the page; an empty answer would pass the next check as
        // well.
        QVERIFY(xml.contains(QStringLiteral("body page 1")));
        QVERIFY(!xml.contains(QStringLiteral("<outline>")));
    }

    void emptyDocumentGivesOnePage()
    {
        DocumentNode doc;
        ReportPdfOut out;
        // Neither content nor a style sheet is needed: WriteDoc succeeds and the file still has a
        // page.
        QVERIFY2(out.WriteDoc(doc, nullptr), qPrintable(out.GetError()));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Saves to a device here; the bytes are then put into a file because pdfinfo is given a
        // path.
        QVERIFY(out.Save(&buffer));
        const QString file = PathOf(QStringLiteral("empty.pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(buffer.data());
        f.close();
        QCOMPARE(InfoValue(RunClient(QStringLiteral("pdfinfo"), {file}), QStringLiteral("Pages")), QStringLiteral("1"));
    }

    void libharuErrorFailsAndKeepsTheOldFile()
    {
        const QString file = PathOf(QStringLiteral("kept.pdf"));
        {
            // The block closes the file before the output is asked to save over it.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content");
        }
        // An output that has had no error reports zeros, which gives the form of the text expected
        // below.
        QCOMPARE(ReportPdfOut().GetError(), QStringLiteral("HPDF Error no 0, 0"));
        std::unique_ptr<DocumentNode> doc(MakeDoc(1));
        ReportPdfOut out;
        out.SetDefaultPageSize(QSizeF(20000, 842)); // libharu pages end at 14400 points
        QVERIFY(!out.WriteDoc(*doc, nullptr));
        QVERIFY(out.HasError());
        QCOMPARE(out.GetError(), QStringLiteral("HPDF Error no %1, 0").arg(HPDF_PAGE_INVALID_SIZE));
        // The recorded error makes Save refuse, and it must do so before it touches the file that
        // is already there.
        QVERIFY(!out.Save(file));
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old content"));
        // The first error stays the one reported.
        out.SaveError(1, 2);
        QCOMPARE(out.GetError(), QStringLiteral("HPDF Error no %1, 0").arg(HPDF_PAGE_INVALID_SIZE));
    }

    // An interlaced PNG (2x2, palette), which libharu refuses: its image
    // loader resets libharu's own error state and draws a placeholder, but
    // the refusal is not one of the ignored "unreadable image" codes, so
    // the output keeps it. libharu itself would go on and save the
    // document; only the output's own record stops Save.
    void recordedErrorStopsSaveWhileLibharuCouldGoOn()
    {
        // A folder of its own, hiding the member of the same name: the list of files below must
        // hold nothing from other slots.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString image = dir.filePath(QStringLiteral("interlaced.png"));
        {
            QFile png(image);
            QVERIFY(png.open(QIODevice::WriteOnly));
            png.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000020000000201030000013f7faff1"
                                          "00000003504c5445ff000019e209370000000b4944415408d76360000100000600"
                                          "0166f4c96c0000000049454e44ae426082"));
        }
        const QString file = dir.filePath(QStringLiteral("kept.pdf"));
        // Not a PDF, with a zero and a high byte: any rewrite shows.
        const QByteArray oldBytes = QByteArray("earlier export\n") + QByteArray(1, '\0') + QByteArray(1, '\xff');
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(oldBytes), qint64(oldBytes.size()));
        }
        std::unique_ptr<DocumentNode> doc(MakeDoc(1));
        doc->AddChild(new ImageNode(image));
        CssStyleSheet sheet;
        ReportPdfOut out;
        // The refusal of the image makes WriteDoc fail, unlike the damaged images in the next
        // test, which are left out without an error.
        QVERIFY(!out.WriteDoc(*doc, &sheet));
        QVERIFY(out.HasError());
        QCOMPARE(out.GetError(), QStringLiteral("HPDF Error no %1, 0").arg(HPDF_LIBPNG_ERROR));

        QVERIFY(!out.Save(file));
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), oldBytes);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Saving to a device obeys the same record, and not even a first few bytes may reach the
        // buffer.
        QVERIFY(!out.Save(&buffer));
        QCOMPARE(buffer.data(), QByteArray());
        // Hidden files are listed too, so a temporary file left behind by the refused Save would
        // show up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({QStringLiteral("interlaced.png"), QStringLiteral("kept.pdf")}));

        // Once the record is cleared the same document saves: the record
        // alone was what stopped it.
        out.ClearError();
        QVERIFY(out.Save(file));
        // Closed and opened again so that the new content is read from the start, and through the
        // path rather than through a handle on the old file.
        kept.close();
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().startsWith("%PDF-"));
    }

    // Image files in a report: sound ones are embedded, damaged ones are
    // skipped. libharu passes PNG data to libpng in a way that aborts the
    // whole process on damaged data, so a damaged PNG must never reach it.
    void damagedImagesAreSkippedSoundOnesEmbedded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("images");

        QImage picture(24, 16, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            // The colours stay in range: x * 10 ends at 230 and y * 15 at 225, while x * y reaches
            // 345 and needs the modulo.
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 10, y * 15, (x * y) % 256));
        }
        QByteArray png;
        QByteArray jpeg;
        {
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        }
        {
            QBuffer buffer(&jpeg);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPEG"));
        }
        // The eight bytes that open a PNG file. They are reused for the noise case, which has to
        // look like a PNG at first sight.
        const QByteArray signature = png.left(8);
        QCOMPARE(signature, QByteArray("\x89PNG\r\n\x1a\n", 8));
        // One byte inside the IDAT data changed: the chunk's CRC no longer fits.
        const int idat = png.indexOf("IDAT");
        QVERIFY(idat > 0);
        QByteArray flipped = png;
        // Four bytes for the chunk's name and two more lead to the third byte of its data. An XOR
        // with a value other than 0 is certain to change the byte.
        flipped[idat + 4 + 2] = char(flipped.at(idat + 4 + 2) ^ 0x5a);
        QByteArray noise;
        for (int i = 0; i < 200; ++i)
            noise.append(char((i * 73 + 41) % 256));

        // The last column is the number of images expected in the finished PDF.
        QTest::newRow("sound png") << "sound.png" << png << 1;
        QTest::newRow("sound jpg") << "sound.jpg" << jpeg << 1;
        QTest::newRow("flipped IDAT byte") << "flipped.png" << flipped << 0;
        // The signature and the first chunks are intact; the damage is that the end is missing.
        QTest::newRow("truncated png") << "truncated.png" << png.left(png.size() / 2) << 0;
        QTest::newRow("noise after signature") << "noise.png" << (signature + noise) << 0;
        // Interlaced PNG (Qt writes none): 2x2, palette, an IDAT byte changed.
        QByteArray interlaced = QByteArray::fromHex(
            "89504e470d0a1a0a0000000d49484452000000020000000201030000013f7faff1"
            "00000003504c5445ff000019e209370000000b4944415408d76360000100000600"
            "0166f4c96c0000000049454e44ae426082");
        // Byte 28 is the interlace method in a PNG header: 8 bytes of signature, 8 of chunk length
        // and name, then the 13th byte of the header's data.
        QCOMPARE(int(interlaced.at(28)), 1);
        const int interlacedIdat = interlaced.indexOf("IDAT");
        interlaced[interlacedIdat + 4 + 3] = char(interlaced.at(interlacedIdat + 4 + 3) ^ 0x5a);
        // Undamaged, this kind of image is recorded as an error, as the test above shows. Damaged,
        // it has to be skipped before libharu sees it, so the writing succeeds.
        QTest::newRow("interlaced, flipped IDAT byte") << "interlaced.png" << interlaced << 0;
        // The two bytes kept are the marker that starts every JPEG file.
        QTest::newRow("noise after jpeg start") << "noise.jpg" << (jpeg.left(2) + noise) << 0;
    }

    void damagedImagesAreSkippedSoundOnesEmbedded()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, images);

        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString image = temp.filePath(name);
        {
            QFile file(image);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        }
        std::unique_ptr<DocumentNode> doc(MakeDoc(1));
        doc->AddChild(new ImageNode(image));
        // Text behind the image shows that the layout went on after a skipped one.
        doc->AddParagraph(QStringLiteral("after the image"));
        CssStyleSheet sheet;
        ReportPdfOut out;
        // Must succeed for the damaged images too: a skipped image is not an error of the output.
        QVERIFY2(out.WriteDoc(*doc, &sheet), qPrintable(out.GetError()));
        const QString file = temp.filePath(QStringLiteral("out.pdf"));
        QVERIFY2(out.Save(file), qPrintable(out.GetError()));

        QVERIFY(PageText(file, 1).contains(QStringLiteral("after the image")));
        // pdfimages -list: two header lines, then one line per image.
        const QStringList lines = RunClient(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size() - 2, images);
    }

    void writeDocAfterSaveAddsNothing()
    {
        std::unique_ptr<DocumentNode> doc(MakeDoc(2));
        CssStyleSheet sheet;
        ReportPdfOut out;
        QVERIFY(out.WriteDoc(*doc, &sheet));
        QBuffer first;
        first.open(QIODevice::WriteOnly);
        QVERIFY(out.Save(&first));
        // Save has closed the document, so a further WriteDoc is refused instead of adding pages.
        QVERIFY(!out.WriteDoc(*doc, nullptr));
        QBuffer second;
        second.open(QIODevice::WriteOnly);
        QVERIFY(out.Save(&second));
        // Saving twice is allowed and gives the same bytes, without a trace of the refused writing
        // in between.
        QCOMPARE(second.data(), first.data());
        // The cast picks the overload that takes a device; a null device makes Save return false.
        QVERIFY(!out.Save(static_cast<QIODevice *>(nullptr)));
    }

    void sameInputGivesSameBytes()
    {
        QByteArray results[2];
        // Document, style sheet and output are all made anew in each round, so nothing can be
        // carried over from the first.
        for (QByteArray &result : results) {
            std::unique_ptr<DocumentNode> doc(MakeDoc(2));
            CssStyleSheet sheet;
            ReportPdfOut out;
            out.SetInfoTitle(QStringLiteral("Same"));
            // A fixed date, since the time of writing would differ between the rounds.
            out.SetInfoDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
            QVERIFY(out.WriteDoc(*doc, &sheet));
            QBuffer buffer(&result);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(out.Save(&buffer));
        }
        QVERIFY(results[0].startsWith("%PDF-"));
        // Guards the comparison below, which two empty or broken results would pass as well.
        QVERIFY(results[0].size() > 1000);
        QCOMPARE(results[0], results[1]);
    }

    void permissions_data()
    {
        QTest::addColumn<bool>("editAll");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("encrypted");
        // Without either permission set the file is not encrypted at all.
        QTest::newRow("none") << false << false << QStringLiteral("no");
        // The first flag allows changes and the second allows notes, each independently of the
        // other. Printing and copying are allowed in all encrypted cases.
        QTest::newRow("edit all") << true << false
                                  << QStringLiteral("yes (print:yes copy:yes change:yes addNotes:no algorithm:RC4)");
        QTest::newRow("edit") << false << true
                              << QStringLiteral("yes (print:yes copy:yes change:no addNotes:yes algorithm:RC4)");
        QTest::newRow("both") << true << true
                              << QStringLiteral("yes (print:yes copy:yes change:yes addNotes:yes algorithm:RC4)");
    }
    void permissions()
    {
        QFETCH(bool, editAll);
        QFETCH(bool, edit);
        QFETCH(QString, encrypted);
        std::unique_ptr<DocumentNode> doc(MakeDoc(1));
        CssStyleSheet sheet;
        ReportPdfOut out;
        out.SetPermissions(editAll, edit);
        QVERIFY(out.WriteDoc(*doc, &sheet));
        const QString file = PathOf(QStringLiteral("perm.pdf"));
        QVERIFY(out.Save(file));
        const QString info = RunClient(QStringLiteral("pdfinfo"), {file});
        QCOMPARE(InfoValue(info, QStringLiteral("Encrypted")), encrypted);
        // The file opens without a password.
        QVERIFY(PageText(file, 1).contains(QStringLiteral("body page 1")));
    }

    // A paragraph's top border lies inside its box, on the first rows of
    // the page's content area; the text starts right under the border and
    // its padding. Rendered by poppler at 72 dpi, one pixel per point; the
    // content area is 100..300 across and 100..200 down.
    //
    // The device draws every line with round ends, which reach half the
    // line's width beyond the box's sides: for 1 pt too little to darken a
    // pixel, for 4 pt a 2 pt half disc that darkens one more column on
    // each side.
    void topBorderStartsAtTheContentAreaEdge_data()
    {
        using Rows = QList<int>;
        QTest::addColumn<QString>("css");
        QTest::addColumn<QList<int>>("borderRows");
        QTest::addColumn<int>("borderLeft");
        QTest::addColumn<int>("borderRight");
        QTest::addColumn<int>("textTop");
        QTest::addColumn<int>("textLeft");
        // The columns are the border's rows, its first and last dark column, the text's first row
        // and its left edge. Here the 1 pt line fills row 100 and the text starts at 101.
        QTest::newRow("1pt") << "p { border-top: 1pt solid black }" << Rows{100} << 100 << 299 << 101 << 100;
        QTest::newRow("4pt") << "p { border-top: 4pt solid black }" << Rows{100, 101, 102, 103} << 99 << 300 << 104
                             << 100;
        // The text starts at 100 + 1 + 6 = 107: border first, then padding.
        QTest::newRow("1pt, 6pt top padding")
            << "p { border-top: 1pt solid black; padding-top: 6pt }" << Rows{100} << 100 << 299 << 107 << 100;
        // Padding on the left moves the text to column 103 but not the border, which still spans
        // the whole width.
        QTest::newRow("4pt, 3pt padding all round")
            << "p { border-top: 4pt solid black; padding: 3pt }" << Rows{100, 101, 102, 103} << 99 << 300 << 107
            << 103;
        // Two 1 pt lines with a 1 pt gap: the text starts under the second.
        QTest::newRow("1pt double") << "p { border-top: 1pt double black }" << Rows{100, 102} << 100 << 299 << 103
                                    << 100;
        // A 2 pt line (round ends of 1 pt), a 1 pt gap and a 1 pt line.
        QTest::newRow("1pt double-strong")
            << "p { border-top: 1pt double-strong black }" << Rows{100, 101, 103} << 99 << 300 << 104 << 100;
    }
    void topBorderStartsAtTheContentAreaEdge()
    {
        QFETCH(QString, css);
        QFETCH(QList<int>, borderRows);
        QFETCH(int, borderLeft);
        QFETCH(int, borderRight);
        QFETCH(int, textTop);
        QFETCH(int, textLeft);
        std::unique_ptr<DocumentNode> doc(new DocumentNode(QStringLiteral("Border")));
        doc->AddParagraph(QStringLiteral("Border"));
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("@page { margin: 100pt } ") + css);
        ReportPdfOut out;
        // The 100 pt margins leave 400 - 200 = 200 points across and 300 - 200 = 100 down.
        out.SetDefaultPageSize(QSizeF(400, 300)); // content area 100..300 across, 100..200 down
        QVERIFY(out.WriteDoc(*doc, &sheet));
        const QString file = PathOf(QStringLiteral("border.pdf"));
        QVERIFY(out.Save(file));
        // At 72 dpi a pixel is a point, so the coordinates can be compared directly. "-singlefile"
        // leaves the page number out of the name, which makes the result border.pgm.
        RunClient(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                               QStringLiteral("-singlefile"), file, PathOf(QStringLiteral("border"))});
        const QImage page = QImage(PathOf(QStringLiteral("border.pgm"))).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(page.size(), QSize(400, 300));
        // A pixel counts as ink when it is more than about half covered. The round end of a 1 pt
        // line covers some 0.39 of its pixel and so stays light.
        const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };

        // Right of the text only the border is drawn: rows 100 on.
        QList<int> rows;
        for (int y = 0; y < page.height(); ++y) {
            if (dark(250, y))
                rows << y;
        }
        QCOMPARE(rows, borderRows);
        // The gap of a two-line border stays clear above the text too.
        for (int y = borderRows.first(); y < borderRows.last(); ++y) {
            // Just the rows between the lines are checked: row 101 for borders at 100 and 102. For
            // a border without a gap nothing is left to check.
            if (borderRows.contains(y))
                continue;
            for (int x = 0; x < page.width(); ++x)
                QVERIFY2(!dark(x, y), qPrintable(QStringLiteral("ink in the gap at %1, %2").arg(x).arg(y)));
        }
        // The border covers the content area's columns (and its round ends).
        int left = -1;
        int right = -1;
        for (int x = 0; x < page.width(); ++x) {
            // Row 100 is the border's top row, where the round end of a 4 pt line is narrower than
            // in the middle rows; the expected columns belong to this row.
            if (dark(x, 100)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        QCOMPARE(left, borderLeft);
        QCOMPARE(right, borderRight);

        // The text's first ink row is the content top: Helvetica's capitals
        // reach its ascent. The "B" starts 0.74 pt into its advance, so its
        // first fully dark column is one after the content's left edge.
        int inkTop = -1;
        // Starts at a value no pixel can reach, so the first ink found replaces it.
        int inkLeft = page.width();
        // Starts below the border's last row, so that its ink is not taken for the text's.
        for (int y = borderRows.last() + 1; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (dark(x, y)) {
                    if (inkTop < 0)
                        inkTop = y;
                    // The smallest column over all rows of the text, since its first ink row need
                    // not reach furthest to the left.
                    inkLeft = qMin(inkLeft, x);
                }
            }
        }
        QCOMPARE(inkTop, textTop);
        QCOMPARE(inkLeft, textLeft + 1);
        // Nothing above the border.
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < page.width(); ++x)
                QVERIFY2(!dark(x, y), qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
        }
    }

    // The messages of a layout outlive its views: the output hands on
    // every row whose text was cut, and no message names a view, nor the
    // node of one, that went with its document or its run (the runs' views
    // take the addresses of the last run's).
    void layoutMessagesOutliveTheirViews_data()
    {
        // A value of 0 stands for one document written with WriteDoc; the others set the size of
        // the runs.
        QTest::addColumn<qint64>("runRows");
        QTest::newRow("one document") << qint64(0);
        QTest::newRow("runs of 20 rows") << qint64(20);
        // Seven does not divide 60: eight full runs are followed by one of 4 rows.
        QTest::newRow("runs of 7 rows") << qint64(7);
    }
    void layoutMessagesOutliveTheirViews()
    {
        QFETCH(qint64, runRows);
        CssStyleSheet sheet;
        sheet.Parse(CutRows::Rules());
        ReportPdfOut out;
        // Document and runs live inside these branches, so they are destroyed before the messages
        // are read below.
        if (runRows == 0) {
            DocumentNode doc;
            for (qint64 row = 0; row < CutRows::ROWS; ++row)
                CutRows::AddRow(doc, row);
            QVERIFY(out.WriteDoc(doc, &sheet));
        } else {
            CutRows runs;
            // Runs of 20 cut the report into three. The rows are made once for measuring and again
            // for the layout, so MakeRun is called more than four times.
            out.SetRunRows(runRows);
            QVERIFY(out.WriteDocRuns(runs, &sheet));
            // Measured and laid out a run at a time, more than one run.
            QVERIFY2(runs.runsMade > 2 * 2, qPrintable(QString::number(runs.runsMade)));
        }
        // With several pages and runs, messages must come from more than the last one to make the
        // sets equal.
        QVERIFY2(out.GetPagesWritten() >= 4, qPrintable(QString::number(out.GetPagesWritten())));

        QSet<qint64> cut;
        for (qint64 row = 0; row < CutRows::ROWS; ++row) {
            if (CutRows::IsCut(row))
                cut.insert(row);
        }
        // A set, because what counts is which rows are reported and not how often.
        QSet<qint64> reported;
        const QList<LayoutMsg> messages = out.GetLayoutMessages();
        for (const LayoutMsg &message : messages) {
            QCOMPARE(message.GetCategory(), LayoutMsg::TEXT_CUT);
            // The pointers must be null, as what they named is gone; the data reference is what
            // still identifies the row.
            QVERIFY(!message.GetView());
            QVERIFY(!message.GetNode());
            reported.insert(message.GetDataRef());
        }
        // Equal sets mean that no cut row is missing and no whole row is reported.
        QCOMPARE(reported, cut);
        const QString file = PathOf(QStringLiteral("cut-%1.pdf").arg(runRows));
        QVERIFY(out.Save(file));
        // Only the cut rows lose their text's end.
        const QString text = RunClient(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        // The last row is not a cut one, so finding it shows that the text was written to the end.
        QVERIFY(text.contains(QStringLiteral("row 59")));
        QVERIFY(!text.contains(QString(400, QLatin1Char('x'))));
    }

    void greekTitleUsesItsCodePage()
    {
        ReportPdfOut out;
        const QString title = QStringLiteral("Ισολογισμός");
        out.SetInfoTitle(title);
        // An empty subject leaves no entry, and pdfinfo is expected to give no value for it below.
        out.SetInfoSubject(QString()); // nothing written
        DocumentNode doc;
        QVERIFY(out.WriteDoc(doc, nullptr));
        const QString file = PathOf(QStringLiteral("greek.pdf"));
        QVERIFY(out.Save(file));
        const QString info = RunClient(QStringLiteral("pdfinfo"), {file});
        QVERIFY(InfoValue(info, QStringLiteral("Subject")).isEmpty());
        // The Greek letters must come back unchanged through a reader, which shows that the
        // encoding in the file can be decoded.
        QCOMPARE(InfoValue(info, QStringLiteral("Title")), title);
    }
};

} // namespace zt_reportpdfout

using zt_reportpdfout::TestWaitToolReportOut;
using zt_reportpdfout::TestReportPdfOut;
// Both classes carry Q_OBJECT and are declared in this source, so the moc output is included after
// them.
ZEL_TEST(TestWaitToolReportOut)
ZEL_TEST(TestReportPdfOut)
#include "tst_reportpdfout.moc"
