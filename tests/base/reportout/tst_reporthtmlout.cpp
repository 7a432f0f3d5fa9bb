#include "common/zeltest.h"
#include "common/calcreader.h"
#include <QtTest/QtTest>

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/imagenode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportout/reporthtmlout.h"
#include "base/reportstyle/cssstylesheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zt_reporthtmlout {

using namespace Report;

// xmllint's complaints about an XHTML page read with its DTD from the
// system catalog; a missing client fails the test.
// With loadDtd false, the page read without its DTD (and without the
// network), as a parser that knows no XHTML entities reads it.
QString XmlLintErrors(const QString &file, bool loadDtd = true)
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (path.isEmpty())
        return QStringLiteral("xmllint is not installed");
    QProcess process;
    QStringList args{QStringLiteral("--noout"), QStringLiteral("--nonet")};
    if (loadDtd)
        args << QStringLiteral("--loaddtd");
    process.start(path, args << file);
    // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
    process.waitForFinished(-1);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitCode() != 0 && errors.isEmpty())
        return QStringLiteral("xmllint exit code %1").arg(process.exitCode());
    return errors;
}

// A statement of three columns whose middle one, "previous", a style sheet
// may hide: a title over all three, a heading row, a heading "Years" over
// the last two, a row of amounts and a total spanning the first two.
DocumentNode *MakeHiddenColumnReport()
{
    DocumentNode *doc = new DocumentNode(QStringLiteral("statement"));
    TableNode *table = new TableNode(QStringLiteral("balance"));
    doc->AddChild(table);
    table->AddColumn(QStringLiteral("description"));
    table->AddColumn(QStringLiteral("previous"));
    table->AddColumn(QStringLiteral("amount"));
    table->AddHeaderRow(QString())->AddCell(QStringLiteral("Balance sheet"), QString(), 3);
    TableRowNode *years = table->AddHeaderRow(QString());
    years->AddCell(QStringLiteral("Account"));
    years->AddCell(QStringLiteral("Years"), QString(), 2);
    TableRowNode *heading = table->AddHeaderRow(QString());
    heading->AddCell(QString());
    heading->AddCell(QStringLiteral("PREVIOUS-HEAD"));
    heading->AddCell(QStringLiteral("Amount"));
    TableRowNode *row = table->AddRow();
    row->AddCell(QStringLiteral("Cash"));
    TableCellNode *previous = row->AddCell(QStringLiteral("PREVIOUS-YEAR"));
    previous->SetAttribute(QStringLiteral("style"), QStringLiteral("color:red"));
    row->AddCell(QStringLiteral("10.00 CHF"));
    TableRowNode *total = table->AddRow();
    total->AddCell(QStringLiteral("Total"), QString(), 2);
    total->AddCell(QStringLiteral("10.00 CHF"));
    return doc;
}

// A small report: a paragraph with markup characters, a blank text, a
// page header (never written), a table with a caption, a column, a header
// row, a spanning cell, a cell of two texts and a cell of class "zero",
// an image, a field, a line break, a page break and an address link.
DocumentNode *MakeReport()
{
    DocumentNode *doc = new DocumentNode(QStringLiteral("Q1 \"A&B\" <draft>"));
    doc->AddHeaderChild(new ParagraphNode(QStringLiteral("page header")));
    ParagraphNode *p = doc->AddParagraph(QStringLiteral("Tom & Jerry <Ltd>"), QStringLiteral("title"));
    p->SetAttribute(QStringLiteral("data-test-node"), QStringLiteral("say \"hi\""));
    p->SetAttribute(QStringLiteral("b-attr"), QString());
    ParagraphNode *q = doc->AddParagraph(QString());
    q->AddText(QStringLiteral("   "));
    q->AddLineBreak();
    q->AddChild(new FieldNode(DocumentFields::PAGE_NR));
    q->AddChild(new ImageNode(QStringLiteral("/tmp/logo.png"), QStringLiteral("logo")));
    TableNode *table = new TableNode(QStringLiteral("grid"));
    doc->AddChild(table);
    table->SetCaption(new TextNode(QStringLiteral("Accounts")));
    table->AddColumn(QStringLiteral("c1"));
    table->AddHeaderRow(QString())->AddCell(QStringLiteral("Name"), QString(), 2);
    TableRowNode *row = table->AddRow();
    TableCellNode *cell = row->AddCell();
    cell->AddText(QStringLiteral("Cash"));
    cell->AddText(QStringLiteral("box"));
    row->AddCell(QStringLiteral("0.00"), QStringLiteral("amount zero"), 1);
    doc->AddPageBreak();
    ParagraphNode *link = doc->AddParagraph(QStringLiteral("site"));
    link->SetUrlLink(QStringLiteral("https://example.org/?a=1&b=\"2\""));
    return doc;
}

const QString HEAD = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<title>Q1 \"A&amp;B\" &lt;draft&gt;</title>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
    "<meta http-equiv=\"Content-Language\" content=\"en\" />\n"
    "</head>\n");

// The body of MakeReport's page: the header is not written, the image has
// no address, "colspan" only from 2, the link wraps the content.
const QString BODY = QStringLiteral(
            "\n"
            "<body>\n"
            "   <p class=\"title\" b-attr=\"\" data-test-node=\"say &quot;hi&quot;\">\n"
            "      <span>Tom &amp; Jerry &lt;Ltd&gt;</span>\n"
            "   </p>\n"
            "   <p>\n"
            "      <span>&#160;</span>\n"
            "      <br />\n"
            "      <field></field>\n"
            "      <img class=\"logo\"></img>\n"
            "   </p>\n"
            "   <table class=\"grid\">\n"
            "      <caption>\n"
            "         <span>Accounts</span>\n"
            "      </caption>\n"
            "      <col class=\"c1\" />\n"
            "      <thead>\n"
            "         <tr>\n"
            "            <td colspan=\"2\">\n"
            "               <span>Name</span>\n"
            "            </td>\n"
            "         </tr>\n"
            "      </thead>\n"
            "      <tbody>\n"
            "         <tr>\n"
            "            <td>\n"
            "               <span>Cash</span>\n"
            "               <span>box</span>\n"
            "            </td>\n"
            "            <td class=\"amount zero\">\n"
            "               <span>0.00</span>\n"
            "            </td>\n"
            "         </tr>\n"
            "      </tbody>\n"
            "   </table>\n"
            "   <div class=\"pagebreakbefore\"></div>\n"
            "   <p __urllink=\"https://example.org/?a=1&amp;b=&quot;2&quot;\"><a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">\n"
            "      <span>site</span>\n"
            "   </a></p>\n"
            "</body></html>\n");

class TestReportHtmlOut : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

private slots:
    void pageWithoutStyleSheet()
    {
        std::unique_ptr<DocumentNode> doc(MakeReport());
        ReportHtmlOut out;
        QVERIFY(out.WriteDoc(*doc, nullptr));
        QCOMPARE(out.GetPageText(), QString(HEAD + BODY));
        const QString file = dir.filePath(QStringLiteral("page.html"));
        QVERIFY(out.Save(file));
        QCOMPARE(XmlLintErrors(file), QString());
        // Well-formed without the DTD: no named entity, the XHTML namespace.
        QCOMPARE(XmlLintErrors(file, false), QString());
        QVERIFY(out.GetPageText().contains(QLatin1String("<html xmlns=\"http://www.w3.org/1999/xhtml\">")));
        QVERIFY(!out.GetPageText().contains(QLatin1String("&nbsp;")));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), (HEAD + BODY).toUtf8());
    }

    void styleBlockHoldsTheSheetsOwnRules()
    {
        std::unique_ptr<DocumentNode> doc(MakeReport());
        CssStyleSheet empty;
        ReportHtmlOut bare;
        bare.WriteDoc(*doc, &empty);
        QVERIFY(bare.GetPageText().contains(QStringLiteral(
            "<style type=\"text/css\">\ntable{border-collapse:collapse;}\ntd{vertical-align: top;}\n"
            "caption{text-align: left;}\n\n</style></head>\n")));

        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral(".amount { text-align: right; font-weight: bold }"));
        ReportHtmlOut out;
        out.WriteDoc(*doc, &sheet);
        const QString page = out.GetPageText();
        const int from = page.indexOf(QStringLiteral("caption{text-align: left;}\n"));
        QVERIFY(from > 0);
        const QString css = page.mid(from, page.indexOf(QStringLiteral("</style>")) - from);
        QVERIFY2(css.contains(QStringLiteral("\n   .amount {\n      ")), qPrintable(css));
        QVERIFY2(css.contains(QStringLiteral("      text-align:right;\n")), qPrintable(css));
        QVERIFY2(css.endsWith(QStringLiteral("   }\n\n")), qPrintable(css));
        const QString file = dir.filePath(QStringLiteral("styled.html"));
        QVERIFY(out.Save(file));
        QCOMPARE(XmlLintErrors(file), QString());
    }

    // A column hidden by its style: browsers ignore display:none on "col",
    // so the page hides the column's cells themselves; a cell that spans a
    // visible column too stays, and so do tables without such a rule.
    // A hidden column's heading, its cells and the cell spanning only it are
    // not written; the spans that also cover it are one shorter, so that
    // the columns written stay under their headings.
    void hiddenColumnsHideTheirCells()
    {
        std::unique_ptr<DocumentNode> doc(MakeHiddenColumnReport());
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("col.previous { display: none }"));
        ReportHtmlOut out;
        out.WriteDoc(*doc, &sheet);
        const QString page = out.GetPageText();
        const QString body = page.mid(page.indexOf(QStringLiteral("</head>")));
        QVERIFY2(!body.contains(QStringLiteral("PREVIOUS")), qPrintable(page));
        QVERIFY2(!body.contains(QStringLiteral("display")), qPrintable(page));
        QVERIFY2(!body.contains(QStringLiteral("color:red")), qPrintable(page));
        QCOMPARE(body.count(QStringLiteral("<col ")), 2);
        QVERIFY2(!body.contains(QStringLiteral("class=\"previous\"")), qPrintable(page));
        // "Balance sheet" over three columns, two of them written.
        QCOMPARE(body.count(QStringLiteral("<td colspan=\"2\">")), 1);
        QVERIFY2(!body.contains(QStringLiteral("colspan=\"3\"")), qPrintable(page));
        // "Years" and "Total" spanned two columns, one of them hidden.
        QVERIFY2(body.contains(QStringLiteral("<td>\n               <span>Years</span>")), qPrintable(page));
        QVERIFY2(body.contains(QStringLiteral("<td>\n               <span>Total</span>")), qPrintable(page));
        QCOMPARE(body.count(QStringLiteral("<tr")), 5);
        const QString file = dir.filePath(QStringLiteral("hidden.html"));
        QVERIFY(out.Save(file));
        QCOMPARE(XmlLintErrors(file), QString());

        CssStyleSheet plain;
        ReportHtmlOut shown;
        shown.WriteDoc(*doc, &plain);
        const QString all = shown.GetPageText();
        QVERIFY(!all.contains(QStringLiteral("display")));
        QCOMPARE(all.count(QStringLiteral("PREVIOUS")), 2);
        QVERIFY(all.contains(QStringLiteral("<td colspan=\"3\">")));
        QCOMPARE(all.count(QStringLiteral("<td colspan=\"2\">")), 2);
    }

    // A table all of whose columns are hidden leaves no table behind: rows
    // and parts emptied by the hidden cells would not be valid XHTML.
    void aTableOfHiddenColumnsOnlyIsLeftOut()
    {
        DocumentNode doc(QStringLiteral("statement"));
        doc.AddParagraph(QStringLiteral("Before"));
        TableNode *table = new TableNode(QStringLiteral("balance"));
        doc.AddChild(table);
        table->AddColumn(QStringLiteral("previous"));
        table->AddHeaderRow(QString())->AddCell(QStringLiteral("PREVIOUS-HEAD"));
        table->AddRow()->AddCell(QStringLiteral("PREVIOUS-YEAR"));
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("col.previous { display: none }"));
        ReportHtmlOut out;
        out.WriteDoc(doc, &sheet);
        const QString page = out.GetPageText();
        QVERIFY2(page.contains(QStringLiteral("Before")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("PREVIOUS")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("<table")), qPrintable(page));
        const QString file = dir.filePath(QStringLiteral("allhidden.html"));
        QVERIFY(out.Save(file));
        QCOMPARE(XmlLintErrors(file), QString());
    }

    // A row whose cells all lie in hidden columns goes with them: a "tr"
    // without cells is not valid XHTML. A header left without rows goes
    // too, while the table and its visible rows stay. A row the report
    // itself made without cells is no row a hidden column emptied: it is
    // written as it is when nothing is hidden.
    void aRowOfHiddenCellsOnlyIsLeftOut_data()
    {
        QTest::addColumn<bool>("inHeader");
        QTest::addColumn<bool>("rowWithoutCells");
        QTest::addColumn<int>("rows");
        QTest::newRow("a row of the body") << false << false << 1;
        QTest::newRow("the header's only row") << true << false << 1;
        QTest::newRow("beside a row made without cells") << false << true << 2;
    }
    void aRowOfHiddenCellsOnlyIsLeftOut()
    {
        QFETCH(bool, inHeader);
        QFETCH(bool, rowWithoutCells);
        QFETCH(int, rows);
        DocumentNode doc(QStringLiteral("statement"));
        TableNode *table = new TableNode(QStringLiteral("balance"));
        doc.AddChild(table);
        table->AddColumn(QStringLiteral("previous"));
        table->AddColumn(QStringLiteral("amount"));
        // One cell, in the first column: the hidden one.
        (inHeader ? table->AddHeaderRow(QString()) : table->AddRow())->AddCell(QStringLiteral("PREVIOUS-ONLY"));
        TableRowNode *row = table->AddRow();
        row->AddCell(QStringLiteral("PREVIOUS-YEAR"));
        row->AddCell(QStringLiteral("10.00 CHF"));
        if (rowWithoutCells)
            table->AddRow();
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("col.previous { display: none }"));
        ReportHtmlOut out;
        out.WriteDoc(doc, &sheet);
        const QString page = out.GetPageText();
        const QString body = page.mid(page.indexOf(QStringLiteral("</head>")));
        QVERIFY2(!body.contains(QStringLiteral("PREVIOUS")), qPrintable(page));
        QVERIFY2(body.contains(QStringLiteral("10.00 CHF")), qPrintable(page));
        QCOMPARE(body.count(QStringLiteral("<tr")), rows);
        QCOMPARE(body.count(QStringLiteral("<thead")), 0);
        const QString file = dir.filePath(QStringLiteral("hiddenrow.html"));
        QVERIFY(out.Save(file));
        QCOMPARE(XmlLintErrors(file), QString());
    }

    // Calc's HTML import ignores display:none: what it shows of the page is
    // what the page writes. The hidden column must be absent there too,
    // and every amount under its own heading.
    void calcShowsNoHiddenColumn()
    {
        if (!ZelTest::haveCalc())
            QSKIP("soffice (package libreoffice-calc-nogui) is not installed");
        std::unique_ptr<DocumentNode> doc(MakeHiddenColumnReport());
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("col.previous { display: none }"));
        ReportHtmlOut out;
        out.WriteDoc(*doc, &sheet);
        const QString file = dir.filePath(QStringLiteral("calc.html"));
        QVERIFY(out.Save(file));
        QString error;
        const QList<QStringList> rows =
            ZelTest::readWithCalc(file, QStringLiteral("HTML (StarCalc)"), dir.path(), &error);
        QVERIFY2(!rows.isEmpty(), qPrintable(error));
        QString shown;
        for (const QStringList &row : rows)
            shown += row.join(QLatin1Char('|')) + QLatin1Char('\n');
        QVERIFY2(!shown.contains(QStringLiteral("PREVIOUS")), qPrintable(shown));
        // Each heading's column holds its amounts. Calc keeps the blanks
        // that indent the page's lines around a cell's text.
        auto columnOf = [](const QStringList &row, const QString &text) {
            for (int c = 0; c < row.size(); ++c)
                if (row.at(c).trimmed() == text)
                    return c;
            return -1;
        };
        auto find = [&rows, &columnOf](const QString &text, int *column) {
            for (int r = 0; r < rows.size(); ++r) {
                const int c = columnOf(rows.at(r), text);
                if (c >= 0) {
                    *column = c;
                    return r;
                }
            }
            return -1;
        };
        int account = -1, amount = -1, years = -1, cash = -1, cashAmount = -1, total = -1, totalAmount = -1;
        QVERIFY2(find(QStringLiteral("Account"), &account) >= 0, qPrintable(shown));
        const int headingRow = find(QStringLiteral("Amount"), &amount);
        QVERIFY2(headingRow >= 0, qPrintable(shown));
        QVERIFY2(find(QStringLiteral("Years"), &years) >= 0, qPrintable(shown));
        const int cashRow = find(QStringLiteral("Cash"), &cash);
        QVERIFY2(cashRow >= 0, qPrintable(shown));
        cashAmount = columnOf(rows.at(cashRow), QStringLiteral("10.00 CHF"));
        const int totalRow = find(QStringLiteral("Total"), &total);
        QVERIFY2(totalRow >= 0, qPrintable(shown));
        totalAmount = columnOf(rows.at(totalRow), QStringLiteral("10.00 CHF"));
        int title = -1;
        QVERIFY2(find(QStringLiteral("Balance sheet"), &title) >= 0, qPrintable(shown));
        QCOMPARE(title, account);
        QCOMPARE(cash, account);
        QCOMPARE(years, amount);
        QVERIFY2(amount == account + 1, qPrintable(shown));
        QCOMPARE(cashAmount, amount);
        QCOMPARE(totalAmount, amount);
    }

    void storedStyleTextCannotLeaveTheStyleBlock()
    {
        DocumentNode doc(QStringLiteral("x"));
        doc.AddParagraph(QStringLiteral("text"));
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("p { font-family: a</style><script>alert(1)</script>&amp }"));
        ReportHtmlOut out;
        out.WriteDoc(doc, &sheet);
        const QString page = out.GetPageText();
        QVERIFY2(page.contains(QStringLiteral("\\3c /style")), qPrintable(page));
        QCOMPARE(page.count(QStringLiteral("</style>")), 1);
        QVERIFY(!page.contains(QStringLiteral("<script>")));
        const QString file = dir.filePath(QStringLiteral("script.html"));
        QVERIFY(out.Save(file));
        QCOMPARE(XmlLintErrors(file), QString());
    }

    void excelLeavesZeroElementsEmpty()
    {
        std::unique_ptr<DocumentNode> doc(MakeReport());
        ReportExcelOut out;
        QVERIFY(out.WriteDoc(*doc, nullptr));
        QString expected = HEAD + BODY;
        expected.replace(QStringLiteral("<td class=\"amount zero\">\n               <span>0.00</span>\n            </td>"),
                         QStringLiteral("<td class=\"amount zero\"></td>"));
        QVERIFY(expected != HEAD + BODY);
        QCOMPARE(out.GetPageText(), expected);
        // Writing appends a second page.
        out.WriteDoc(*doc, nullptr);
        QCOMPARE(out.GetPageText(), expected + expected);
    }

    void plainTextAndClipboard()
    {
        std::unique_ptr<DocumentNode> doc(MakeReport());
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        ReportClipboardOut out;
        QVERIFY(out.WriteDoc(*doc, nullptr));
        const QString text = QStringLiteral(
            "Tom & Jerry <Ltd>\r\n\r\n"    // the span, then the paragraph
            "   \r\n\r\n\r\n\r\n"         // blank text as it is, the field, the image, the paragraph
            "Accounts\r\n\r\n"            // the caption's span and the caption
            "Name\t\r\n\r\n"             // row, header group
            "Cash box\t0.00\t\r\n\r\n"  // two texts joined, row, body group
            "\r\n"                          // the table
            "\r\n"                          // the page-break section
            "site\r\n\r\n"                // the linked paragraph
            "\r\n");                        // the body
        QCOMPARE(out.GetPlainText(), text);
        QVERIFY(out.SaveToClipboard());
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), text);
        QCOMPARE(data->html(), HEAD + BODY);
        QVERIFY(!out.HasError());
        QVERIFY(out.GetError().isEmpty());
    }

    void saveFailsWithoutFolder()
    {
        DocumentNode doc;
        ReportHtmlOut out;
        out.WriteDoc(doc, nullptr);
        QVERIFY(!out.Save(dir.filePath(QStringLiteral("no/such/folder/page.html"))));
        QString target;
        QTextStream stream(&target);
        QVERIFY(out.Save(stream));
        QCOMPARE(target, out.GetPageText());
        QVERIFY(!out.Save(static_cast<QIODevice *>(nullptr)));
    }
};

} // namespace zt_reporthtmlout

using zt_reporthtmlout::TestReportHtmlOut;
ZEL_TEST(TestReportHtmlOut)
// ZEL_TEST_STARTS(TestReportHtmlOut, soffice)
#include "tst_reporthtmlout.moc"
