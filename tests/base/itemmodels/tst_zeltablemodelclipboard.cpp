// Cells on the clipboard: the forms a copy writes, the parsing of HTML and
// text, and the paste with its refusals, fill modes and undo step.
#include "common/watchdog.h"
#include "common/zeltest.h"
#include "modelfixture.h"

#include "base/data/stileriga.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/messages/apptext.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_zeltablemodelclipboard {

using Rows = QList<QStringList>;

// The other model test defines a function with the same name and body. The namespace around each
// file keeps the two definitions apart when they are linked into one program.
void protectRow(TipoRiga &r) { r.protezione = 1; }

// Puts only plain text on the clipboard, as another program would: with no internal form and no
// table id, the paste goes through the text parser and the rules for a copy from the same table do
// not apply.
void putText(const QString &text)
{
    auto *mime = new QMimeData;
    mime->setText(text);
    ZelClipboard::setMimeData(mime);
}

// A snapshot of a selection of the model.
TabViewSelection selectionOf(ZelTableModel *model, const QList<QRect> &ranges)
{
    // The selection model lives only inside this function, so the snapshot must hold all it needs
    // by the time it is returned. In the rectangles x is the column and y the row, both ends
    // included: QRect(QPoint(1, 0), QPoint(2, 2)) is rows 0 to 2 of columns 1 and 2.
    QItemSelectionModel selection(model);
    for (const QRect &r : ranges)
        selection.select(QItemSelection(model->index(r.top(), r.left()), model->index(r.bottom(), r.right())),
                         QItemSelectionModel::Select);
    return TabViewSelection(&selection);
}

// Joins the stored values of one field from top to bottom, without the bottom line. Empty cells
// stay visible between the bars: "||x|y" is four rows, the first two empty.
QString column(ModelFixture &f, qint32 ncd)
{
    QStringList values;
    for (qint64 r = 0; r < f.table->count(); ++r)
        values << f.cell(r, ncd);
    return values.join(QLatin1Char('|'));
}

// Copies are checked on the raw clipboard data, pastes by the table's stored values, the returned
// code, the last written index and the number of undo steps. The two parsers are static and are
// tested on their own without a model.
class TestZelTableModelClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ModelEnvironment::start();
        // A copy writes the application name as zelAppName, so it is given a known value before
        // the first test compares it.
        QCoreApplication::setApplicationName(QStringLiteral("zelmar-test"));
    }
    void cleanupTestCase() { ModelEnvironment::stop(); }
    void init()
    {
        ModelEnvironment::reset();
        // The clipboard outlives the fixture of a test. Clearing it keeps one test from pasting
        // what another has copied, and emptyClipboardDoesNothing depends on it.
        ZelClipboard::clear();
    }

    // One copy is written in several forms with different duties: three identifying entries, an
    // internal form for an exact paste, and text, HTML and RTF for other programs.
    void copyWritesEveryFormInOrder()
    {
        ModelFixture f(3);
        f.setCell(0, TabDatiFixture::NCD_DESCR, QStringLiteral("a<b & c"));
        f.setCell(1, TabDatiFixture::NCD_DESCR, QStringLiteral("two\nlines"));
        f.setCell(0, TabDatiFixture::NCD_IMPORTO, QStringLiteral("1234.50"));
        // The arguments are first row, last row, first column and last column, each included: two
        // of the three rows, with account, description and amount.
        f.model->copyToClipboard(0, 1, 0, 2);
        const QMimeData *mime = ZelClipboard::mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->formats().mid(0, 3),
                 (QStringList{ "zelAppName", "zelAppPid", "zelTableId" }));
        QCOMPARE(mime->formats().mid(3), (QStringList{ "zelmarInternal", "text/plain", "text/html", "text/rtf" }));
        QCOMPARE(mime->data(QStringLiteral("zelAppName")), QByteArray("zelmar-test"));
        QCOMPARE(mime->data(QStringLiteral("zelAppPid")), QByteArray::number(QCoreApplication::applicationPid()));
        QCOMPARE(mime->data(QStringLiteral("zelTableId")), QByteArray::number(f.model->getTableId()));
        // The mark for full columns is set only when all rows are copied, and row 2 is missing.
        QVERIFY(!mime->hasFormat(QStringLiteral("FullColumns")));
        // Plain text uses the display form, hence 1,234.50. Tabs part the cells and line feeds the
        // rows, with none after the last row. The cell that contains a line feed is put in quotes,
        // as it would otherwise read as two rows.
        QCOMPARE(mime->text(), QStringLiteral("A0\ta<b & c\t1,234.50\nA1\t\"two\nlines\"\t"));
        // The internal form holds the edit form, 1234.50 without a separator, so a paste need not
        // undo the display format. Markup characters are escaped because this form is read back by
        // the HTML parser.
        QCOMPARE(QString::fromUtf8(mime->data(QStringLiteral("zelmarInternal"))),
                 QStringLiteral("<tr><td>A0</td><td>a&lt;b &amp; c</td><td>1234.50</td></tr>"
                                "<tr><td>A1</td><td>two\nlines</td><td></td></tr>"));
        const QString html = mime->html();
        // The font family depends on the system, so only the parts before and after it are
        // compared.
        QVERIFY(html.startsWith(QStringLiteral("<html><body><table><tr><td style='font-family:")));
        QVERIFY(html.contains(QStringLiteral(";font-size:10'>a&lt;b &amp; c</td>")));
        QVERIFY(html.endsWith(QStringLiteral("</tr></table></body></html>")));
        const QString rtf = QString::fromLatin1(mime->data(QStringLiteral("text/rtf")));
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1 \\ansi {\\fonttbl {\\f0 ")));
        // RTF counts font sizes in half points: \fs20 is the same 10 points that the HTML form
        // writes as font-size:10.
        QVERIFY(rtf.contains(QStringLiteral("\\trowd \n\\intbl \\fs20 A0 \\cell \n")));
        QVERIFY(rtf.endsWith(QStringLiteral("\\row \n}")));
    }

    void rtfEscapes()
    {
        ModelFixture f(1);
        f.setCell(0, TabDatiFixture::NCD_CONTO, QStringLiteral("a\\b{c}") + QChar(0x20AC));
        f.setRow(0, [](TipoRiga &r) { r.stile = StileRiga::StileBoldItalic; });
        f.model->copyToClipboard(0, 0, 0, 0);
        const QString rtf = QString::fromLatin1(ZelClipboard::mimeData()->data(QStringLiteral("text/rtf")));
        QVERIFY2(rtf.contains(QStringLiteral("\\fs20 \\b \\i a\\\\b\\{c\\}\\u8364? \\b0 \\i0 \\cell")), qPrintable(rtf));
        QVERIFY(ZelClipboard::mimeData()->html().contains(QStringLiteral("font-weight:bold;;font-style:italic;'>")));
    }

    void htmlCellStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("after");
        // Each part of the style brings its own separators: a plain cell
        // has none after its size.
        QTest::newRow("plain") << 0 << "10'>";
        QTest::newRow("bold") << int(StileRiga::StileBold) << "10;font-weight:bold;'>";
        QTest::newRow("italic") << int(StileRiga::StileItalic) << "10;font-style:italic;'>";
        // The double semicolon comes from joining two complete parts, ";font-weight:bold;" and
        // ";font-style:italic;". It is harmless in CSS, and the test compares the exact text.
        QTest::newRow("bold italic") << int(StileRiga::StileBoldItalic)
                                     << "10;font-weight:bold;;font-style:italic;'>";
    }

    void htmlCellStyle()
    {
        QFETCH(int, style);
        QFETCH(QString, after);
        ModelFixture f(1);
        f.setCell(0, TabDatiFixture::NCD_CONTO, QStringLiteral("x"));
        // The lambda given to setRow captures nothing, and without a capture it can read a static
        // local variable but not an ordinary one. The value is assigned on a line of its own
        // because an initialiser would run only for the first data row.
        static int rowStyle;
        rowStyle = style;
        f.setRow(0, [](TipoRiga &r) { r.stile = rowStyle; });
        f.model->copyToClipboard(0, 0, 0, 0);
        // The family is taken from the model, so the whole HTML text can be compared on any
        // system.
        const QString family = f.model->data(f.model->index(0, 0), Qt::FontRole).value<QFont>().family();
        QCOMPARE(ZelClipboard::mimeData()->html(),
                 QStringLiteral("<html><body><table><tr><td style='font-family:") + family
                     + QStringLiteral(";font-size:") + after + QStringLiteral("x</td></tr></table></body></html>"));
    }

    // Rows 0 to 2 are the two stored rows and the bottom line, which makes it a copy of full
    // columns. The bottom line then counts towards "all rows" but is not written: two lines of
    // text and two table rows.
    void copyOfAllRowsLeavesBottomLineOut()
    {
        ModelFixture f(2);
        f.model->copyToClipboard(0, 2, 0, 0);
        const QMimeData *mime = ZelClipboard::mimeData();
        QCOMPARE(mime->data(QStringLiteral("FullColumns")), QByteArray("1"));
        QCOMPARE(mime->text(), QStringLiteral("A0\nA1"));
        QCOMPARE(mime->html().count(QStringLiteral("<tr>")), 2);
        // Not all rows: a bottom line inside the block is a row of empty cells.
        f.model->copyToClipboard(1, 2, 0, 1);
        QVERIFY(!ZelClipboard::mimeData()->hasFormat(QStringLiteral("FullColumns")));
        // Row 1 gives "A1", a tab and an empty cell; the bottom line gives two empty cells, which
        // leaves a single tab after the line feed.
        QCOMPARE(ZelClipboard::mimeData()->text(), QStringLiteral("A1\t\n\t"));
    }

    void copyOfWholeTableStopsAtTheModel()
    {
        // A whole-table rectangle reaches the largest integer; the copy
        // stops at the model's last row and column.
        ModelFixture f(3);
        {
            // A copy that walked the whole rectangle would not end.
            ZelTest::Watchdog watchdog("the copy of a whole-table rectangle, stopped at the model", 120);
            // The end must be cut to the model before any arithmetic on it: a row count taken as
            // last - first + 1 would already overflow an int with this value.
            f.model->copyToClipboard(0, 2147483647, 0, 2147483647);
        }
        // Two line feeds mean three rows, so the bottom line is left out here as well. Four tabs
        // in each row mean five columns.
        QCOMPARE(ZelClipboard::mimeData()->text().count(QLatin1Char('\n')), 2);
        QCOMPARE(ZelClipboard::mimeData()->text().count(QLatin1Char('\t')), 3 * 4);
    }

    // A last row before the first is an empty range. The clipboard still gets a data object, but
    // its HTML and RTF are empty and not a frame without rows.
    void copyWithoutRowsHasEmptyForms()
    {
        ModelFixture f(2);
        f.model->copyToClipboard(5, 4, 0, 0);
        QVERIFY(ZelClipboard::mimeData()->html().isEmpty());
        QVERIFY(ZelClipboard::mimeData()->data(QStringLiteral("text/rtf")).isEmpty());
    }

    // The parser must cope with HTML from other programs: tags in capitals, attributes on cells,
    // markup inside cells and missing row tags.
    void htmlRows_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("lower case") << "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"
                                    << Rows{ { "a", "b" }, { "c" } };
        QTest::newRow("capitals") << "<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR></TABLE>"
                                  << Rows{ { "a", "b" }, { "c" } };
        // Cells without any row around them are gathered into one row.
        QTest::newRow("cells without rows") << "<td>x</td><td class='q'>y</td>" << Rows{ { "x", "y" } };
        // A row without cells is kept as an empty list, so the rows after it would not move up.
        QTest::newRow("second row without cells") << "<tr><td>a</td></tr><tr>nothing</tr>" << Rows{ { "a" }, {} };
        // Inner tags are dropped and entities decoded, in that order: if &lt; became "<" first,
        // the text after it could be taken for a tag.
        QTest::newRow("entities and tags") << "<tr><td style='x'><b>1 &lt; 2</b> &amp; 3</td></tr>"
                                           << Rows{ { "1 < 2 & 3" } };
        QTest::newRow("nothing") << "<p>text</p>" << Rows{};
    }
    void htmlRows()
    {
        QFETCH(QString, html);
        QFETCH(Rows, rows);
        QCOMPARE(ZelTableModel::pastePrepareFromHtml(html), rows);
    }

    void textRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("two rows") << "a\tb\nc" << Rows{ { "a", "b" }, { "c" } };
        // A line feed ends a row and does not start a new one, so the text of a program that
        // closes its last line gives no extra empty row.
        QTest::newRow("final line feed") << "a\tb\n" << Rows{ { "a", "b" } };
        QTest::newRow("empty cells") << "\tx\t\ny" << Rows{ { "", "x", "" }, { "y" } };
        // Only the line feed parts rows; a carriage return before it stays in the cell's text.
        QTest::newRow("carriage return kept") << "a\r\nb" << Rows{ { "a\r" }, { "b" } };
        QTest::newRow("quoted with line feed") << "\"one\ntwo\"\tz\nq" << Rows{ { "one\ntwo", "z" }, { "q" } };
        // Inside a quoted cell a doubled quote stands for one quote, and the closing quote may be
        // the last thing before the end of the row.
        QTest::newRow("quoted to the end") << "x\t\"p\"\"q\"\n" << Rows{ { "x", "p\"q" } };
        QTest::newRow("tab at the very end") << "a\t" << Rows{ { "a\t" } };
    }
    void textRows()
    {
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        QCOMPARE(ZelTableModel::pastePrepareFromString(text), rows);
    }

    // Two source rows start at row 2 of a table with rows 0 to 2, so the second needs an appended
    // row and the count becomes 4. Amounts are brought to their stored form on the way: 1.5
    // becomes 1.50.
    void pasteTextAtCursorAppendsAndUndoes()
    {
        ModelFixture f(3);
        putText(QStringLiteral("x\t1.5\ny\t2"));
        QModelIndex written;
        QSignalSpy all(f.table, &ZDTabDati::AllDataChanged);
        QSignalSpy field(f.table, &ZDTabDati::FieldDataChanged);
        // With an empty selection the index of the cursor is the upper left corner of the paste.
        // The last argument chooses between overwriting, as here, and inserting rows.
        const auto result = f.model->pasteFromClipboard(f.model->index(2, ModelFixture::COL_DESCR),
                                                         TabViewSelection(), written, false);
        QCOMPARE(result, ZelTableModel::pasteOk);
        QCOMPARE(f.table->count(), qint64(4));
        QCOMPARE(column(f, TabDatiFixture::NCD_DESCR), QStringLiteral("||x|y"));
        QCOMPARE(column(f, TabDatiFixture::NCD_IMPORTO), QStringLiteral("||1.50|2.00"));
        // The output index is the last cell written, at the lower right of the pasted block.
        QCOMPARE(written, f.model->index(3, ModelFixture::COL_IMPORTO));
        // The table's notices were held back and released as one change.
        QCOMPARE(field.count(), 0);
        QCOMPARE(all.count(), 1);
        // The appended row and the four cells form one undo step, so a single undo brings back
        // both the old row count and the empty cells.
        QCOMPARE(f.undoCount(), 1);
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_INCOLLA).translate());
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.table->count(), qint64(3));
        QCOMPARE(column(f, TabDatiFixture::NCD_DESCR), QStringLiteral("||"));
    }

    // The table's notices are held back during a paste, so the model must still announce the added
    // rows itself. The test counts rows as a view would, from the signals alone, and compares with
    // the model's own count.
    void pasteKeepsModelConsistent()
    {
        ModelFixture f(2);
        QAbstractItemModelTester tester(f.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The row count a view knows from the model's signals.
        int known = f.model->rowCount();
        ZelTableModel *model = f.model.get();
        // Both ends of the signalled range are included, hence the + 1. A reset gives no range, so
        // the third connection reads the count afresh; the test accepts either way of announcing.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [&known](const QModelIndex &, int first, int last) { known += last - first + 1; });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [&known](const QModelIndex &, int first, int last) { known -= last - first + 1; });
        connect(model, &QAbstractItemModel::modelReset, this, [&known, model]() { known = model->rowCount(); });
        putText(QStringLiteral("a\nb\nc"));
        QModelIndex written;
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(1, 0), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
        // Three values from row 1 on fill rows 1 to 3. That makes 4 stored rows, and the bottom
        // line is the fifth.
        QCOMPARE(f.model->rowCount(), 5);
        QCOMPARE(known, 5);
        QCOMPARE(f.model->data(f.model->index(3, 0)).toString(), QStringLiteral("c"));
        // The lambdas hold a reference to the local counter, which is destroyed before the fixture
        // because it was declared later. They are disconnected first, so no signal sent while the
        // fixture is taken down can reach it.
        disconnect(model, nullptr, this, nullptr);
    }

    // A refusal covers the whole paste: the checks come before the first write, so no cell, no
    // undo step and no output index may change.
    void pasteRefusals()
    {
        ModelFixture f(3);
        putText(QStringLiteral("a\nb"));
        // The output starts with a valid index, which makes it visible at the end that a refused
        // paste left it alone.
        QModelIndex written = f.model->index(0, 0);
        const QModelIndex before = written;
        f.table->SetTabProtetta(true);
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(2, 0), TabViewSelection(), written, false),
                 ZelTableModel::protectedTable);
        QCOMPARE(f.table->count(), qint64(3));
        QCOMPARE(f.cell(2, TabDatiFixture::NCD_CONTO), QStringLiteral("A2"));
        f.table->SetTabProtetta(false);
        f.setRow(1, protectRow);
        // Only the second of the two source rows would meet the protected row 1, yet row 0 must
        // keep its "A0" too.
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 0), TabViewSelection(), written, false),
                 ZelTableModel::protectedRow);
        // A protected row inside a selection refuses too.
        const TabViewSelection sel = selectionOf(f.model.get(), { QRect(QPoint(0, 1), QPoint(0, 2)) });
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 0), sel, written, false), ZelTableModel::protectedRow);
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_CONTO), QStringLiteral("A0"));
        QCOMPARE(written, before);
        QCOMPARE(f.undoCount(), 0);
    }

    // Full columns copied from the same table may only go back to the top. Starting at row 2, the
    // four rows would run past the end, and the paste is refused instead of adding rows as it does
    // for ordinary text.
    void wholeColumnsOfSameTable()
    {
        ModelFixture f(4);
        f.model->copyToClipboard(0, 4, 1, 1);
        QVERIFY(ZelClipboard::mimeData()->hasFormat(QStringLiteral("FullColumns")));
        QModelIndex written;
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(2, 0), TabViewSelection(), written, false),
                 ZelTableModel::destinationBeyondLimits);
        QCOMPARE(f.undoCount(), 0);
        f.setCell(0, TabDatiFixture::NCD_DESCR, QStringLiteral("d0"));
        // The copy is taken again because the clipboard holds the values of the moment of copying,
        // and those from before do not contain "d0".
        f.model->copyToClipboard(0, 4, 1, 1);
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 0), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_CONTO), QStringLiteral("d0"));
        // Another model of the same table is another table on the clipboard.
        ZelTableModel other(f.table, nullptr);
        other.copyToClipboard(0, 4, 1, 1);
        // The table is the same but the model's id differs, so the limit for full columns does not
        // apply and the start at row 2 is accepted.
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(2, 0), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
    }

    // A single source cell is repeated over every selected cell, here 3 rows by 2 columns. Each
    // column stores it in its own form, "7" as text and 7.00 as an amount, and cells outside the
    // selection keep their values.
    void oneCellFillsSelection()
    {
        ModelFixture f(4);
        putText(QStringLiteral("7"));
        // Rows 0 to 2, columns 1 and 2.
        const TabViewSelection sel = selectionOf(f.model.get(), { QRect(QPoint(1, 0), QPoint(2, 2)) });
        QModelIndex written;
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 1), sel, written, false), ZelTableModel::pasteOk);
        QCOMPARE(column(f, TabDatiFixture::NCD_DESCR), QStringLiteral("7|7|7|"));
        QCOMPARE(column(f, TabDatiFixture::NCD_IMPORTO), QStringLiteral("7.00|7.00|7.00|"));
        QCOMPARE(column(f, TabDatiFixture::NCD_CONTO), QStringLiteral("A0|A1|A2|A3"));
        QCOMPARE(written, f.model->index(2, 2));
        QCOMPARE(f.undoCount(), 1);
    }

    // With more than one source row the selection only gives the starting point: two rows are
    // selected, but all three values are written, the third below the selection.
    void moreSourceRowsThanSelection()
    {
        ModelFixture f(5);
        putText(QStringLiteral("1\n2\n3"));
        const TabViewSelection sel = selectionOf(f.model.get(), { QRect(QPoint(1, 0), QPoint(1, 1)) });
        QModelIndex written;
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 1), sel, written, false), ZelTableModel::pasteOk);
        QCOMPARE(column(f, TabDatiFixture::NCD_DESCR), QStringLiteral("1|2|3||"));
    }

    // In this mode new rows go in at the cursor's row and nothing is overwritten: "A1" moves from
    // row 1 to row 3. Undo removes the inserted rows together with their text.
    void insertRowsMode()
    {
        ModelFixture f(2);
        putText(QStringLiteral("n1\nn2"));
        QModelIndex written;
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(1, 0), TabViewSelection(), written, true),
                 ZelTableModel::pasteOk);
        QCOMPARE(column(f, TabDatiFixture::NCD_CONTO), QStringLiteral("A0|n1|n2|A1"));
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(column(f, TabDatiFixture::NCD_CONTO), QStringLiteral("A0|A1"));
    }

    // The forms are tried from the most exact to the plainest: internal, then HTML, then text.
    // Each form carries different content, so the cell shows which one was read.
    void internalFormWinsAndRefusedCellsAreSkipped()
    {
        ModelFixture f(2);
        auto *mime = new QMimeData;
        mime->setText(QStringLiteral("plain"));
        mime->setHtml(QStringLiteral("<tr><td>html</td></tr>"));
        mime->setData(QStringLiteral("zelmarInternal"), QByteArray("<tr><td>in&amp;ternal</td><td>oops</td></tr>"));
        ZelClipboard::setMimeData(mime);
        QModelIndex written;
        // The paste starts at column 1, so the second source cell falls on the amount column. A
        // value that column does not accept is passed over, and the result is still pasteOk.
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 1), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_DESCR), QStringLiteral("in&ternal"));
        // "oops" is no amount: nothing of it reaches the cell.
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_IMPORTO), QString());

        auto *html = new QMimeData;
        html->setHtml(QStringLiteral("<table><tr><td>a&nbsp;b</td></tr></table>"));
        html->setText(QStringLiteral("plain"));
        ZelClipboard::setMimeData(html);
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(1, 1), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
        // The letters come from the HTML form, not from "plain", and the &nbsp; between them
        // leaves nothing in the cell.
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_DESCR), QStringLiteral("ab"));
    }

    // Covers a cleared clipboard and a data object without any form. Both count as success with
    // nothing to do: no undo step is made and the output index stays invalid.
    void emptyClipboardDoesNothing()
    {
        ModelFixture f(2);
        QModelIndex written;
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 0), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
        ZelClipboard::setMimeData(new QMimeData);
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(0, 0), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
        QVERIFY(!written.isValid());
        QCOMPARE(f.undoCount(), 0);
    }

    // Copies the description, amount and date of row 0 onto row 1. Each value is one that a detour
    // through the display form could damage: a negative amount with a thousands separator, a leap
    // day, and text full of markup characters. The internal form must bring all three back exactly
    // as stored.
    void roundTripThroughClipboard()
    {
        ModelFixture f(2);
        f.setCell(0, TabDatiFixture::NCD_IMPORTO, QStringLiteral("-1234.50"));
        f.setCell(0, TabDatiFixture::NCD_DATA, QStringLiteral("20240229"));
        f.setCell(0, TabDatiFixture::NCD_DESCR, QStringLiteral("<a> & \"b\""));
        f.model->copyToClipboard(0, 0, 1, 3);
        QModelIndex written;
        QCOMPARE(f.model->pasteFromClipboard(f.model->index(1, 1), TabViewSelection(), written, false),
                 ZelTableModel::pasteOk);
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_DESCR), QStringLiteral("<a> & \"b\""));
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_IMPORTO), QStringLiteral("-1234.50"));
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_DATA), QStringLiteral("20240229"));
    }
};

} // namespace zt_zeltablemodelclipboard

using zt_zeltablemodelclipboard::TestZelTableModelClipboard;

ZEL_TEST(TestZelTableModelClipboard)
#include "tst_zeltablemodelclipboard.moc"
