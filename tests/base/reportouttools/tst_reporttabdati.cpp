// The printout of a table: the report tree it builds (headings, footer,
// sections with captions and column headers, row numbers and classes) and
// the style rules taken from the print layout; the cell text formats.
#include "common/pdfclient.h"
#include "common/zeltest.h"
#include "common/tabdatifixture.h"

#include "base/document/tabdatiselection.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/reportpdfout.h"
#include "base/reportouttools/reporttabdati.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/zelclock.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <new>

namespace zt_reporttabdati {

using namespace Report;

// The texts of a node's children, joined by "|".
QString rtdTexts(const INode *node)
{
    QStringList texts;
    for (const INode *child : node->GetChilds())
        texts << child->GetText();
    return texts.join(QLatin1Char('|'));
}

QList<const TableNode *> rtdTables(const DocumentNode &doc)
{
    QList<const TableNode *> tables;
    for (const INode *child : doc.GetChilds())
        if (const auto *table = dynamic_cast<const TableNode *>(child))
            tables << table;
    return tables;
}

QList<const INode *> rtdRows(const TableNode *table)
{
    QList<const INode *> rows;
    for (const INode *row : table->GetBody()->GetChilds())
        rows << row;
    return rows;
}

const CssStyle *rtdRule(const CssStyleSheet &sheet, const QString &selector)
{
    for (const CssStyle *style : sheet.GetStyles())
        if (style->GetSelector().trimmed() == selector)
            return style;
    return nullptr;
}

QString rtdValue(const CssStyleSheet &sheet, const QString &selector, const QString &attribute)
{
    const CssStyle *style = rtdRule(sheet, selector);
    if (!style)
        return QStringLiteral("<no rule>");
    const QString *value = style->GetAttribute(CssAttr::GetAttributeId(attribute));
    return value ? *value : QStringLiteral("<none>");
}

struct RtdRow
{
    QString key;
    QString marker;
    QString title;
    QString options;
    bool newPage = false;
};

// The runs of a printout, recording where each starts and ends.
class RecordedRuns : public IDocRuns
{
public:
    explicit RecordedRuns(IDocRuns &source) : source(source) {}
    qint64 End() const override { return source.End(); }
    qint64 MakeRun(DocumentNode &document, qint64 from, qint64 rows) override
    {
        if (++made == failAt)
            throw std::bad_alloc();
        const qint64 next = source.MakeRun(document, from, rows);
        runs << qMakePair(from, next);
        return next;
    }
    qint64 PositionOf(const INode *node) const override { return source.PositionOf(node); }

    QList<QPair<qint64, qint64>> runs;
    // The call of MakeRun (counting from 1) that fails as when memory runs
    // out while the run is made; 0 for none.
    int failAt = 0;

private:
    IDocRuns &source;
    int made = 0;
};

// The outline titles of a PDF in file order (the outline is not compressed).
QList<QByteArray> rtdOutlineTitles(const QByteArray &pdf)
{
    QList<QByteArray> titles;
    const QByteArray key("\n/Title ");
    for (int at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1))
        titles << pdf.mid(at + key.size(), pdf.indexOf('\n', at + 1) - at - key.size());
    return titles;
}

// Adds count rows "A0000", "Entry 0" and on: enough for many runs.
void rtdFillEntries(TabDatiFixture &fx, int count)
{
    for (int i = 0; i < count; ++i) {
        TipoRiga row;
        row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')));
        row.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("Entry %1").arg(i));
        fx.table->GetRigaList()->AddRiga(row, true);
    }
}

class TestReportTabDati : public QObject
{
    Q_OBJECT

    // Rows with a key and the print-control fields.
    static void fillRows(TabDatiFixture &fx, const QList<RtdRow> &rows)
    {
        for (const RtdRow &r : rows) {
            TipoRiga row;
            if (!r.key.isEmpty())
                row.CampoDatiSet(TabDatiFixture::NCD_CONTO, r.key);
            if (!r.marker.isEmpty())
                row.CampoDatiSet(3, r.marker);
            if (!r.title.isEmpty())
                row.CampoDatiSet(203, r.title);
            if (!r.options.isEmpty())
                row.CampoDatiSet(204, r.options);
            row.nuovaPagina = r.newPage;
            fx.table->GetRigaList()->AddRiga(row, true);
        }
    }

    static void build(TabDatiFixture &fx, const TabDatiSelection &selection, bool onlySelection, DocumentNode &doc,
                      CssStyleSheet *sheet, const DefStruTabStampa &layout = DefStruTabStampa(),
                      const QMarginsF &margins = QMarginsF())
    {
        ReportTabDati printout(*fx.table, selection, QStringLiteral("Heading one"), QStringLiteral("Heading two"),
                               nullptr);
        printout.SetParametri(layout);
        printout.SetSoloSelezione(onlySelection);
        QVERIFY(printout.CreaDocumento(&doc, sheet, QSizeF(), margins));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(9, 5)));
    }

    void textFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString path = QStringLiteral("C:/Documenti/test.pdf");
        QTest::newRow("link") << ":link:" << path << path;
        QTest::newRow("symbol") << ":link:symbol:" << path << ">>";
        QTest::newRow("symbol without link") << ":symbol:" << path << path;
        QTest::newRow("link file") << ":link:file:" << path << "test.pdf";
        QTest::newRow("file") << ":file:" << path << "test.pdf";
        QTest::newRow("file first 4") << ":link:file:4:" << path << "test";
        QTest::newRow("file last 4") << ":link:file:-4:" << path << ".pdf";
        QTest::newRow("file first 3") << ":file:3:" << path << "tes";
        QTest::newRow("file last 5") << ":file:-5:" << path << "t.pdf";
        QTest::newRow("first 6 ellipsis") << ":6:ellipsis:" << path << "C:/...";
        QTest::newRow("last 7 ellipsis") << ":-7:ellipsis:" << path << "....pdf";
        QTest::newRow("1 ellipsis") << ":1:ellipsis:" << path << "...";
        QTest::newRow("outer colons") << "::link:file:7:ellipsis:" << path << "test...";
        QTest::newRow("first 6") << ":6:" << path << "C:/Doc";
        QTest::newRow("last 7") << ":-7:" << path << "est.pdf";
        QTest::newRow("last 1") << ":-1:" << path << "f";
        QTest::newRow("short ellipsis") << ":6:ellipsis:" << "aaa" << "aaa";
        QTest::newRow("short") << ":6:" << "aaa" << "aaa";
        QTest::newRow("empty") << ":6:ellipsis:" << "" << "";
        QTest::newRow("blanks and order") << " ellipsis : 6 " << path << "C:/...";
        QTest::newRow("ellipsis reads whole text") << ":file:-10:ellipsis:" << path << "...t.pdf";
        QTest::newRow("case sensitive words") << ":LINK:File:" << path << path;
        QTest::newRow("zero ignored") << ":0:" << path << path;
    }
    void textFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const TextFormat f(format);
        QVERIFY(f.IsValid());
        QCOMPARE(f.Format(text), expected);
    }

    void textFormatFlags()
    {
        const TextFormat blank;
        QVERIFY(blank.IsValid());
        QVERIFY(!blank.IsLink());
        QVERIFY(!blank.ShowSymbol());
        QCOMPARE(blank.Format(QStringLiteral("abc")), QStringLiteral("abc"));
        TextFormat f(QStringLiteral("link:symbol:12"));
        QVERIFY(f.IsLink());
        QVERIFY(f.ShowSymbol());
        QCOMPARE(f.Length(), 12);
        // A new format forgets the old one.
        QVERIFY(f.SetFormat(QStringLiteral("file")));
        QVERIFY(!f.IsLink());
        QVERIFY(!f.HasLength());
    }

    void headerAndFooter()
    {
        TabDatiFixture fx;
        fx.fill({QStringLiteral("1000")});
        DefStruTabStampa layout;
        layout.stIntData = true;
        layout.stIntOra = true;
        layout.intestTab1 = QStringLiteral("Left");
        layout.intestCartella2 = QStringLiteral("Second only");
        DocumentNode doc;
        build(fx, TabDatiSelection(fx.table->GetColonnaList()), false, doc, nullptr, layout);
        QCOMPARE(doc.GetTitle(), QStringLiteral("Accounts"));
        const QList<INode *> &heads = doc.GetHeader()->GetChilds();
        QCOMPARE(heads.size(), 3);
        QCOMPARE(heads[0]->GetClasses(), QStringList{"hfile"});
        QCOMPARE(rtdTexts(heads[0]), QStringLiteral("Heading one|Heading two"));
        // The first paragraph is there, empty, when only the second has text.
        QCOMPARE(heads[1]->GetClasses(), QStringList{"hcart"});
        QCOMPARE(heads[1]->GetChilds().size(), 2);
        QCOMPARE(heads[1]->GetChilds()[0]->GetClasses(), QStringList{"hcart1"});
        QCOMPARE(rtdTexts(heads[1]), QStringLiteral("|Second only"));
        QCOMPARE(rtdTexts(heads[2]), QStringLiteral("Left"));

        const QList<INode *> &feet = doc.GetFooter()->GetChilds();
        QCOMPARE(feet.size(), 3);
        QCOMPARE(feet[0]->GetClasses(), QStringList{"leftbox"});
        QCOMPARE(feet[1]->GetClasses(), QStringList{"printdate"});
        // The date in the short form of the locale set-up, with a four-digit year.
        QCOMPARE(feet[1]->GetText(), QStringLiteral("04.03.2026 09:05"));
        QCOMPARE(feet[2]->GetClasses(), QStringList{"pagenr"});
        QCOMPARE(feet[2]->GetChilds().size(), 3);
        QCOMPARE(feet[2]->GetChilds()[1]->GetTag(), QStringLiteral("field"));
        QCOMPARE(feet[2]->GetText(), QStringLiteral("-page-nr-"));
    }

    void titleWithPeriod()
    {
        TabDatiFixture fx;
        ReportTabDati plain(*fx.table, TabDatiSelection(fx.table->GetColonnaList()), QString(), QString(), nullptr);
        QCOMPARE(plain.TitoloReport(), QStringLiteral("Accounts"));
        fx.table->SetAttribute(8, QStringLiteral("2026"));
        QCOMPARE(plain.TitoloReport(), QStringLiteral("Accounts  [ 2026 ]"));
    }

    void sectionsAndRows()
    {
        TabDatiFixture fx;
        fillRows(fx, {{"", "SECTION_HEADER", "Cash", "NO_INTCOLSEZ", false},
                      {"1000", "", "", "", false},
                      {"1001", "NOPRINT", "", "", false},
                      {"1002", "", "", "", false},
                      {"", "SECTION_HEADER", "Bank", "", true},
                      {"1020", "", "", "", false}});
        fx.table->SetAttribute(17, QStringLiteral("January"));
        DocumentNode doc;
        build(fx, TabDatiSelection(fx.table->GetColonnaList()), false, doc, nullptr);
        const QList<const TableNode *> tables = rtdTables(doc);
        QCOMPARE(tables.size(), 2);

        // The first table: no page break, no column headers, captioned Cash.
        QVERIFY(!tables[0]->GetClasses().contains("tablepagebreak"));
        QVERIFY(tables[0]->GetHeader()->GetChilds().isEmpty());
        const INode *caption = tables[0]->GetCaption()->GetChilds().value(0);
        QVERIFY(caption);
        QCOMPARE(caption->GetClasses(), QStringList{"tablecaption"});
        QCOMPARE(rtdTexts(caption), QStringLiteral("Cash|January"));
        QCOMPARE(caption->GetOutline(), 1);
        QCOMPARE(caption->GetChilds()[0]->GetClasses(), QStringList{"tablecaption1"});
        QCOMPARE(caption->GetChilds()[1]->GetClasses(), QStringList{"tablecaption2"});
        // The row marked NOPRINT is skipped but counted.
        const QList<const INode *> first = rtdRows(tables[0]);
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[0]->GetChilds()[0]->GetText(), QStringLiteral("2"));
        QCOMPARE(first[1]->GetChilds()[0]->GetText(), QStringLiteral("4"));
        QCOMPARE(first[1]->GetChilds()[1]->GetText(), QStringLiteral("1002"));

        // The second: new page, its own caption and column headers.
        QVERIFY(tables[1]->GetClasses().contains("tablepagebreak"));
        QCOMPARE(rtdTexts(tables[1]->GetCaption()->GetChilds()[0]), QStringLiteral("Bank|January"));
        const QList<INode *> &headerRows = tables[1]->GetHeader()->GetChilds();
        QCOMPARE(headerRows.size(), 1);
        QCOMPARE(headerRows[0]->GetClasses(), QStringList{"colheader"});
        QCOMPARE(headerRows[0]->GetChilds()[0]->GetClasses(), QStringList{"rownr"});
        QCOMPARE(headerRows[0]->GetChilds()[1]->GetClasses(), QStringList{"Account"});
        QCOMPARE(headerRows[0]->GetChilds()[1]->GetText(), QStringLiteral("Account"));
        QCOMPARE(rtdRows(tables[1]).first()->GetChilds()[0]->GetText(), QStringLiteral("6"));
    }

    void plainTableHasOneHeaderRow()
    {
        TabDatiFixture fx;
        fx.fill({QStringLiteral("1"), QStringLiteral("2")});
        DocumentNode doc;
        build(fx, TabDatiSelection(fx.table->GetColonnaList()), false, doc, nullptr);
        const QList<const TableNode *> tables = rtdTables(doc);
        QCOMPARE(tables.size(), 1);
        QCOMPARE(tables[0]->GetHeader()->GetChilds().size(), 1);
        QCOMPARE(rtdRows(tables[0]).size(), 2);
        // The row-number column and one column per view column, by XML name.
        QCOMPARE(tables[0]->GetColumns().size(), 5);
        QCOMPARE(tables[0]->GetColumns()[0]->GetClasses(), QStringList{"rownr"});
        QCOMPARE(tables[0]->GetColumns()[3]->GetClasses(), QStringList{"Amount"});
    }

    void selectionRows_data()
    {
        QTest::addColumn<bool>("onlySelection");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("selection only") << true << "11,12,13";
        QTest::newRow("whole table") << false << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
    }
    void selectionRows()
    {
        QFETCH(bool, onlySelection);
        QFETCH(QString, numbers);
        TabDatiFixture fx;
        QStringList keys;
        for (int i = 1; i <= 15; ++i)
            keys << QString::number(i * 10);
        fx.fill(keys);
        DocumentNode doc;
        build(fx, TabDatiSelection(fx.table->GetColonnaList(), 10, 12, 1, 2), onlySelection, doc, nullptr);
        const QList<const TableNode *> tables = rtdTables(doc);
        QCOMPARE(tables.size(), 1);
        QStringList seen;
        for (const INode *row : rtdRows(tables[0]))
            seen << row->GetChilds()[0]->GetText();
        QCOMPARE(seen.join(QLatin1Char(',')), numbers);
        // Only the selected columns: the row number, Description, Amount.
        QCOMPARE(tables[0]->GetColumns().size(), 3);
        QCOMPARE(tables[0]->GetColumns()[1]->GetClasses(), QStringList{"Description"});
    }

    void cellClasses()
    {
        TabDatiFixture fx;
        ColonnaList view = fx.table->GetColonnaList();
        TipoColonna *description = const_cast<TipoColonna *>(view.NcdFindColonna(TabDatiFixture::NCD_DESCR));
        QVERIFY(description);
        description->formato = QStringLiteral(":link:file:");
        TipoRiga linked;
        linked.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("/home/a/test.pdf"));
        linked.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("-1200.00"));
        linked.stile = 0x400;
        fx.table->GetRigaList()->AddRiga(linked, true);
        TipoRiga textMinus;
        textMinus.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("-5"));
        fx.table->GetRigaList()->AddRiga(textMinus, true);
        TipoRiga nothing;
        nothing.nuovaPagina = true;
        fx.table->GetRigaList()->AddRiga(nothing, true);

        DocumentNode doc;
        build(fx, TabDatiSelection(view), false, doc, nullptr);
        const QList<const INode *> rows = rtdRows(rtdTables(doc).first());
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0]->GetClasses().contains("rs1024"));
        const INode *link = rows[0]->GetChilds()[2];
        QCOMPARE(link->GetClasses(), QStringList{"Description"});
        QCOMPARE(link->GetText(), QStringLiteral("test.pdf"));
        QCOMPARE(link->GetChilds()[0]->GetClasses(), QStringList{"urllink"});
        QVERIFY(link->GetChilds()[0]->GetUrlLink().endsWith(QStringLiteral("/home/a/test.pdf")));
        QVERIFY(rows[0]->GetChilds()[3]->GetClasses().contains("negative"));
        QVERIFY(!rows[1]->GetChilds()[1]->GetClasses().contains("negative"));
        QVERIFY(rows[2]->GetClasses().contains("empty"));
        QVERIFY(rows[2]->GetClasses().contains("tablepagebreak"));
        QVERIFY(!rows[1]->GetClasses().contains("empty"));
    }

    void linkNumbers()
    {
        TabDatiFixture fx;
        ReportTabDati printout(*fx.table, TabDatiSelection(fx.table->GetColonnaList()), QString(), QString(), nullptr);
        QCOMPARE(printout.GetUrlLinkNumber(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(printout.GetUrlLinkNumber(QStringLiteral("b")), QStringLiteral("2"));
        QCOMPARE(printout.GetUrlLinkNumber(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(printout.GetUrlLinkNumber(QString()), QString());
    }

    void styleRules_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("largeFont");
        QTest::addColumn<float>("scaling");
        QTest::addColumn<bool>("maxWidth");
        QTest::newRow("fit width") << -100 << false << 1.0f << true;
        QTest::newRow("80 large") << 80 << true << 1.04f << false;
        QTest::newRow("zero ignored") << 0 << false << 1.0f << false;
    }
    void styleRules()
    {
        QFETCH(int, zoom);
        QFETCH(bool, largeFont);
        QFETCH(float, scaling);
        QFETCH(bool, maxWidth);
        TabDatiFixture fx;
        TipoRiga styled;
        styled.stile = 0x400;
        styled.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("1"));
        fx.table->GetRigaList()->AddRiga(styled, true);
        DefStruTabStampa layout;
        layout.zoom = zoom;
        layout.largeFont = largeFont;
        DocumentNode doc;
        CssStyleSheet sheet;
        build(fx, TabDatiSelection(fx.table->GetColonnaList()), false, doc, &sheet, layout);
        QVERIFY(qAbs(sheet.GetFontScaling() - scaling) < 0.0001f);
        QCOMPARE(rtdRule(sheet, QStringLiteral("table")) != nullptr
                     && rtdValue(sheet, QStringLiteral("table"), QStringLiteral("max-width")) == QLatin1String("100%"),
                 maxWidth);
        QCOMPARE(rtdValue(sheet, QStringLiteral(".rs1024"), QStringLiteral("font-size")), QStringLiteral("10pt"));
        QCOMPARE(rtdValue(sheet, QStringLiteral(".rs1024"), QStringLiteral("font-weight")), QStringLiteral("bold"));
        QCOMPARE(rtdValue(sheet, QStringLiteral(".tablepagebreak"), QStringLiteral("page-break-before")),
                 QStringLiteral("always"));
        // A document whose default row style is 0 gets no body rule.
        QVERIFY(!rtdRule(sheet, QStringLiteral("body")));
        QCOMPARE(rtdValue(sheet, QStringLiteral("td.Amount"), QStringLiteral("text-align")), QStringLiteral("right"));
        QCOMPARE(rtdValue(sheet, QStringLiteral("td.Description"), QStringLiteral("text-align")), QStringLiteral("<none>"));
        QCOMPARE(rtdValue(sheet, QStringLiteral("tbody td.Amount"), QStringLiteral("line-break-inside")),
                 QStringLiteral("avoid"));
    }

    // A long table written a run of rows at a time gives the pages of the
    // whole table: the same text on every page (so the same page breaks),
    // the same outline, although runs end in the middle of pages and
    // sections, a section starts on a page by a break, a row asks for a
    // new page, and some runs are shorter than a page.
    void runsGiveThePagesOfTheWholeTable_data()
    {
        QTest::addColumn<int>("sectionRows"); // rows of a section, 0 for one table
        QTest::addColumn<int>("runRows");
        QTest::addColumn<int>("breakEvery"); // rows that open a page
        QTest::newRow("one table") << 0 << 37 << 0;
        QTest::newRow("sections, breaks") << 90 << 41 << 0;
        QTest::newRow("runs shorter than a page") << 90 << 10 << 0;
        QTest::newRow("rows that open pages") << 0 << 25 << 23;
        // As the cards of all accounts: many short sections, runs across them.
        QTest::newRow("many short sections") << 7 << 30 << 0;
    }

    void runsGiveThePagesOfTheWholeTable()
    {
        QFETCH(int, sectionRows);
        const bool sections = sectionRows > 0;
        QFETCH(int, runRows);
        QFETCH(int, breakEvery);
        TabDatiFixture fx;
        for (int i = 0; i < 320; ++i) {
            if (sections && i % sectionRows == 0)
                fillRows(fx, {{QString(), QStringLiteral("SECTION_HEADER"),
                               QStringLiteral("Part %1").arg(i / sectionRows),
                               i == 2 * sectionRows ? QStringLiteral("NO_INTCOLSEZ") : QString(), i == sectionRows}});
            TipoRiga row;
            row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')));
            // Descriptions of one to three lines, so that rows differ in height.
            row.CampoDatiSet(TabDatiFixture::NCD_DESCR,
                             QStringLiteral("Entry %1 ").arg(i)
                                 + QStringLiteral("with a longer description ").repeated(int(i % 7 == 0) * 4));
            // One late amount widens its column on every page: the early
            // runs must be laid out with it.
            row.CampoDatiSet(TabDatiFixture::NCD_IMPORTO,
                             i == 310 ? QStringLiteral("987654321098.25") : QStringLiteral("%1.25").arg(i * 37 % 1000));
            row.nuovaPagina = (sections && i == 140) || (breakEvery && i % breakEvery == breakEvery - 1);
            fx.table->GetRigaList()->AddRiga(row, true);
        }
        const TabDatiSelection selection(fx.table->GetColonnaList());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        CssStyleSheet sheet;
        DocumentNode whole;
        build(fx, selection, false, whole, &sheet);
        ReportPdfOut one;
        one.InsertTitleInBookmarks(true);
        QVERIFY(one.WriteDoc(whole, &sheet));
        const QString wholeFile = dir.filePath(QStringLiteral("whole.pdf"));
        QVERIFY(one.Save(wholeFile));

        ReportTabDati printout(*fx.table, selection, QStringLiteral("Heading one"), QStringLiteral("Heading two"),
                               nullptr);
        printout.SetParametri(DefStruTabStampa());
        RecordedRuns recorded(printout);
        ReportPdfOut inRuns;
        inRuns.InsertTitleInBookmarks(true);
        inRuns.SetRunRows(runRows);
        QVERIFY(inRuns.WriteDocRuns(recorded, &sheet));
        const QString runsFile = dir.filePath(QStringLiteral("runs.pdf"));
        QVERIFY(inRuns.Save(runsFile));

        // Runs that start before the end of the run made before them begin
        // on a page that the earlier run laid out and left undrawn.
        int relaid = 0;
        for (int i = 1; i < recorded.runs.size(); ++i)
            relaid += recorded.runs.at(i).first > 0 && recorded.runs.at(i).first < recorded.runs.at(i - 1).second;
        QVERIFY2(relaid >= 3, qPrintable(QString::number(relaid)));
        if (breakEvery) {
            // Some run starts with a row that asks for a new page: at the
            // top of the run's first page, it must not add an empty page.
            bool startsOnBreak = false;
            for (const auto &run : recorded.runs)
                startsOnBreak |= run.first > 0 && run.first % breakEvery == breakEvery - 1;
            QVERIFY(startsOnBreak);
        }

        const int pages = ZelTest::InfoLine(ZelTest::RunClient(QStringLiteral("pdfinfo"), {wholeFile}),
                                            QStringLiteral("Pages")).toInt();
        QVERIFY2(pages >= 6, qPrintable(QString::number(pages)));
        QCOMPARE(inRuns.GetPagesWritten(), pages);
        for (int p = 1; p <= pages; ++p)
            QCOMPARE(ZelTest::PageText(runsFile, p), ZelTest::PageText(wholeFile, p));
        QCOMPARE(ZelTest::PageText(runsFile, pages + 1), QString());
        QFile a(wholeFile);
        QFile b(runsFile);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QList<QByteArray> titles = rtdOutlineTitles(a.readAll());
        // The document's title and one a section.
        QCOMPARE(titles.size(), sections ? 1 + (320 + sectionRows - 1) / sectionRows : 1);
        QCOMPARE(rtdOutlineTitles(b.readAll()), titles);
    }

    // The runs' progress reaches its listeners on the caller's thread while
    // the runs go on, and a cancel asked for there (as the window's progress
    // bar does) stops them and fails the printout.
    void progressAndCancelDuringRuns_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("to the end") << false;
        QTest::newRow("cancelled") << true;
    }

    void progressAndCancelDuringRuns()
    {
        QFETCH(bool, cancel);
        TabDatiFixture fx;
        rtdFillEntries(fx, 600);
        const TabDatiSelection selection(fx.table->GetColonnaList());
        CssStyleSheet sheet;
        ReportTabDati printout(*fx.table, selection, QStringLiteral("Heading one"), QStringLiteral("Heading two"),
                               nullptr);
        printout.SetParametri(DefStruTabStampa());
        RecordedRuns recorded(printout);
        ReportPdfOut out;
        out.SetRunRows(20);
        QThread *const caller = QThread::currentThread();
        int heard = 0;
        bool elsewhere = false;
        connect(&out, &IReportOut::LayoutProgressChanged, this, [&](long) {
            ++heard;
            elsewhere = elsewhere || QThread::currentThread() != caller;
            if (cancel && heard == 1)
                out.CancelTask();
        });
        const bool written = out.WriteDocRuns(recorded, &sheet);
        QVERIFY(!elsewhere);
        QVERIFY2(heard >= 1, qPrintable(QString::number(heard)));
        QCOMPARE(written, !cancel);
        // Every run of 20 rows is measured (30 runs), then laid out; the
        // cancel came while they were measured.
        if (cancel)
            QVERIFY2(recorded.runs.size() < 30, qPrintable(QString::number(recorded.runs.size())));
        else
            QVERIFY2(recorded.runs.size() > 30, qPrintable(QString::number(recorded.runs.size())));
    }

    // A run that fails while it is made (memory runs out) fails the
    // printout in the caller, whether the run was being measured or laid
    // out.
    void failedRunReachesTheCaller_data()
    {
        QTest::addColumn<int>("failAt");
        QTest::newRow("a run measured") << 2;
        // 30 runs of 20 rows are measured first.
        QTest::newRow("the first run laid out") << 31;
        QTest::newRow("a later run laid out") << 33;
    }

    void failedRunReachesTheCaller()
    {
        QFETCH(int, failAt);
        TabDatiFixture fx;
        rtdFillEntries(fx, 600);
        const TabDatiSelection selection(fx.table->GetColonnaList());
        CssStyleSheet sheet;
        ReportTabDati printout(*fx.table, selection, QStringLiteral("Heading one"), QStringLiteral("Heading two"),
                               nullptr);
        printout.SetParametri(DefStruTabStampa());
        RecordedRuns recorded(printout);
        recorded.failAt = failAt;
        ReportPdfOut out;
        out.SetRunRows(20);
        QVERIFY_EXCEPTION_THROWN(out.WriteDocRuns(recorded, &sheet), std::bad_alloc);
        QCOMPARE(recorded.runs.size(), failAt - 1);
    }

    void pageMarginsRaisedToPrinter_data()
    {
        QTest::addColumn<double>("printerLeft");
        QTest::addColumn<QString>("margin");
        QTest::newRow("layout wins") << 0.0 << "10mm 10mm 10mm 10mm";
        // 56.69 points are 20 mm: the left side of the printer is larger.
        QTest::newRow("printer left") << 56.692914 << "10mm 10mm 10mm 20mm";
    }
    void pageMarginsRaisedToPrinter()
    {
        QFETCH(double, printerLeft);
        QFETCH(QString, margin);
        TabDatiFixture fx;
        fx.fill({QStringLiteral("1")});
        DocumentNode doc;
        CssStyleSheet sheet;
        build(fx, TabDatiSelection(fx.table->GetColonnaList()), false, doc, &sheet, DefStruTabStampa(), QMarginsF(printerLeft, 0, 0, 0));
        const CssStyle *page = rtdRule(sheet, QStringLiteral("@page"));
        QVERIFY(page);
        QStringList sides;
        for (const char *name : {"margin-top", "margin-right", "margin-bottom", "margin-left"}) {
            const QString *v = page->GetAttribute(CssAttr::GetAttributeId(QLatin1String(name)));
            sides << (v ? *v : QStringLiteral("?"));
        }
        QCOMPARE(sides.join(QLatin1Char(' ')), margin);
    }

    // Printed cells keep their neighbours' texts apart: the widest text of
    // one column (left or right aligned) ends at least a cell's padding
    // before the text of the next column starts, read back from the PDF.
    void printedNeighbourCellsDoNotTouch_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("key before text") << "ACCOUNT-00000000001" << "Purchase";
        // The fixture's document formats amounts and dates in its own way.
        QTest::newRow("amount before date") << "987'654'321'098.25" << "31.12.26";
    }
    void printedNeighbourCellsDoNotTouch()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        TabDatiFixture fx;
        TipoRiga row;
        row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("ACCOUNT-00000000001"));
        row.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("Purchase of goods from Rossi"));
        row.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("987654321098.25"));
        row.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("20261231"));
        fx.table->GetRigaList()->AddRiga(row, true);
        TipoRiga shorter;
        shorter.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("1000"));
        shorter.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("5.00"));
        fx.table->GetRigaList()->AddRiga(shorter, true);
        // Columns as narrow as their widest text, as a person sets them.
        for (qint32 ncd : {int(TabDatiFixture::NCD_CONTO), int(TabDatiFixture::NCD_DESCR),
                           int(TabDatiFixture::NCD_IMPORTO), int(TabDatiFixture::NCD_DATA)})
            fx.table->VisteList().SetColonnaParametro(ncd, TipoColonna::ColLargPx, QStringLiteral("1"));
        DocumentNode doc;
        CssStyleSheet sheet;
        build(fx, TabDatiSelection(fx.table->GetColonnaList()), false, doc, &sheet);
        ReportPdfOut out;
        QVERIFY(out.WriteDoc(doc, &sheet));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("table.pdf"));
        QVERIFY(out.Save(file));

        const QList<ZelTest::PdfWord> words = ZelTest::PageWords(file, 1);
        QRectF a;
        QRectF b;
        for (const ZelTest::PdfWord &w : words) {
            if (w.text == left)
                a = w.box;
            else if (w.text == right)
                b = w.box;
        }
        QStringList seen;
        for (const ZelTest::PdfWord &w : words)
            seen << w.text;
        QVERIFY2(!a.isNull() && !b.isNull(), qPrintable(seen.join(QLatin1Char('|'))));
        // On one line, the left text first.
        QVERIFY(qAbs(a.center().y() - b.center().y()) < a.height() / 2);
        // The padding the printout gives each side of a cell, in points:
        // the right one of the first cell and the left one of the next lie
        // between the texts, beside whatever spacing the table keeps.
        const qreal padding = 2.0;
        QVERIFY2(b.left() - a.right() >= 2 * padding,
                 qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                .arg(left).arg(a.right()).arg(right).arg(b.left())));
    }
};

} // namespace zt_reporttabdati

using zt_reporttabdati::TestReportTabDati;
ZEL_TEST(TestReportTabDati)
#include "tst_reporttabdati.moc"
