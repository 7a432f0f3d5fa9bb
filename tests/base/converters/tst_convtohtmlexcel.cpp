/*
 * Checks the XHTML page and the Excel XML workbook that the two converters make from small tables
 * held in memory. A typical test fills a TabDatiFixture, adjusts it with setColumn and setRow,
 * sets the options and exports through convEsportaComunque; tests about groups, null tables or
 * cancelling call Add_Tabella, AddToListaCStringTabelle and WriteAll themselves, in that order.
 * The bytes are compared with exact fragments and read by xmllint, and one workbook is also opened
 * by LibreOffice. Messages pile up in the manager shared by a class's tests, so tests about
 * warnings compare counts from before and after.
 */
#include "common/zeltest.h"
#include "common/calcreader.h"
#include "common/tabdatifixture.h"
#include "convfixture.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/converters/convertitabellatohtml.h"
#include "base/converters/convtoexcel.h"
#include "base/data/stileriga.h"
#include "base/messages/msgmgr.h"

#include <QBuffer>
#include <functional>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <QXmlStreamReader>

namespace zt_convtohtmlexcel {

// Runs a program to its end, however long a loaded machine takes: the
// bound is the test's CTest TIMEOUT (tests/CMakeLists.txt).
QString run(const QString &program, const QStringList &args, int *exitCode)
{
    // Gives back standard error alone; what the program prints to standard output is dropped. The
    // exit code is -1 when the program did not start or crashed, so a caller testing for 0 covers
    // these cases too. The pointer must not be null.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1)) {
        *exitCode = -1;
        return program + QStringLiteral(" did not run: ") + p.errorString();
    }
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardError());
}

// xmllint's verdict on a page checked against the XHTML 1.0 Strict DTD of
// the system catalog; empty when the page is valid.
QString convXhtml(const QByteArray &page)
{
    // convXmllint adds --nonet, so the DTD has to be found on the machine. Without a local copy
    // the verdict is an error text, not a download.
    return convXmllint(page, {QStringLiteral("--valid")}, QStringLiteral("page.html"));
}

// LibreOffice's reading of a workbook: per sheet name, its rows as lists of
// cells (CSV, UTF-8). Empty when it could not be read.
QMap<QString, QList<QStringList>> readWorkbook(const QByteArray &bytes, QString *error)
{
    QMap<QString, QList<QStringList>> sheets;
    QTemporaryDir dir;
    // The name matters: LibreOffice builds the names of the CSV files from it, and the loop below
    // cuts off "book-" by its length.
    const QString in = dir.filePath(QStringLiteral("book.xml"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly))
        return sheets;
    f.write(bytes);
    // Closed before the start of soffice, which opens the file by its path and would otherwise
    // miss what is still buffered.
    f.close();
    // The run gets a profile inside the temporary directory, so it neither uses nor changes the
    // user's own LibreOffice settings, and the profile goes away with the directory.
    int rc = 0;
    // Comma, double quote, UTF-8 (76), from line 1, every sheet to a file.
    const QString err = run(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
         QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
         QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), in},
        &rc);
    const QStringList files = QDir(dir.filePath(QStringLiteral("out"))).entryList({QStringLiteral("*.csv")});
    // An exit code of 0 without any CSV file also counts as a failure, and the caller gets the
    // program's messages through error, which must not be null.
    if (rc != 0 || files.isEmpty()) {
        *error = QStringLiteral("soffice exit %1: %2").arg(rc).arg(err);
        return sheets;
    }
    // The sheet name is what remains of the file name without "book-" (5 characters) and ".csv"
    // (4). "book-Accounts_3.csv" has 19 characters, so 19 - 9 = 10 are taken from position 5:
    // "Accounts_3".
    for (const QString &name : files) {
        QFile csv(dir.filePath(QStringLiteral("out/") + name));
        if (!csv.open(QIODevice::ReadOnly))
            continue;
        QList<QStringList> rows;
        // A line feed at the end of the text leaves one more, empty entry after the split. Callers
        // therefore ask for a least number of rows and not for an exact one.
        const QString text = QString::fromUtf8(csv.readAll());
        // Cells here hold no line breaks, so lines are rows.
        for (const QString &line : text.split(QLatin1Char('\n')))
            rows << ZelTest::splitCsvLine(line);
        // "book-Sheet.csv"
        sheets.insert(name.mid(5, name.size() - 9), rows);
    }
    return sheets;
}

bool haveSoffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// Changes one column in the table's first view. The view and the column are local copies, so the
// change reaches the table only through ColonnaReplace and the final ColonnaListSet. Earlier
// changes are kept, since each call starts from the view as it then stands.
void setColumn(ZDTabDati *table, qint32 ncd, const std::function<void(TipoColonna &)> &change)
{
    ColonnaList view = table->GetVisteList().ColonnaListGet(0);
    TipoColonna c = view.NcdReturnColonna(ncd);
    change(c);
    view.ColonnaReplace(c, true);
    table->VisteList().ColonnaListSet(view);
}

// Changes one row, counted from 0, in the same way: read into a local row, let the caller change
// it, write it back. Without RigaSet the table would keep the old values.
void setRow(ZDTabDati *table, qint64 pos, const std::function<void(TipoRiga &)> &change)
{
    TipoRiga r;
    table->GetRigaList()->RigaGet(pos, r);
    change(r);
    table->GetRigaList()->RigaSet(pos, r);
}

// Tests of the HTML page. QObject comes first among the bases because moc requires it; the second
// base brings the message manager and the xmllint check.
class TestConvertTabellaToHtml : public QObject, ConvTestMessaggi
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, since nearly every page here is judged by
        // xmllint. The messages are installed first, so cleanupTestCase finds something to take
        // down in either case.
        avviaMessaggi();
        if (!haveXmllint())
            QSKIP("xmllint is not installed (package libxml2-utils)");
    }
    void cleanupTestCase() { chiudiMessaggi(); }

    // Hostile texts in every place a document or the options can put text:
    // the page stays valid and none of them becomes markup.
    void wholePageEscapesEverything()
    {
        TabDatiFixture f;
        f.table->SetHeader(QStringLiteral("Accounts <b>&</b>"));
        // Two rows named by their account: an ordinary one, which gets more values below, and one
        // whose account text tries to close its cell and open a script.
        f.fill({QStringLiteral("1000"), QStringLiteral("</td><script>alert(1)</script>")});
        setRow(f.table, 0, [](TipoRiga &r) {
            r.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("Rent & \"fees\""));
            r.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("-12.50"));
        });
        // The header cell expected below joins both texts, the heading "Acc<i>" and the value of
        // attribute 101, so each has to be escaped on its way into it.
        setColumn(f.table, TabDatiFixture::NCD_CONTO, [](TipoColonna &c) {
            c.intestazione1 = QStringLiteral("Acc<i>");
            c.SetAttribute(101, QStringLiteral("\"><script>"));
        });
        ConvertTo_Parametri options(ConvertTo_Parametri::Html);
        options.titolo = QStringLiteral("</title><script>x</script>");
        options.csIntestazione1 = QStringLiteral("Company <&> \"Ltd\"");
        options.csIntestazione2 = QStringLiteral("2026");
        ConvertTabellaToHtml conv(options);
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXhtml(bytes), QString());
        const QString page = QString::fromUtf8(bytes);
        // Searched without regard to case, so a tag that slipped through in another spelling is
        // found too. The escaped form starts with an entity and does not match.
        QVERIFY(!page.contains(QLatin1String("<script"), Qt::CaseInsensitive));
        QVERIFY(!page.contains(QLatin1String("<b>")) && !page.contains(QLatin1String("<i>")));
        QVERIFY(page.startsWith(
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"));
        // The language attribute is optional in the pattern, so the check holds whether or not the
        // converter writes one. The rest of the head must match to the letter, including the
        // escaped title.
        QVERIFY(page.contains(QRegularExpression("\n<html xmlns=\"http://www\\.w3\\.org/1999/xhtml\"( lang=\"[a-z]{1,2}\")?>\n<head>\n"
                                                 "<meta content=\"text/html; charset=UTF-8\" http-equiv=\"content-type\"/>\n"
                                                 "<title>&lt;/title&gt;&lt;script&gt;x&lt;/script&gt;</title>\n<style type=\"text/css\">\n")));
        QVERIFY(page.contains("</style>\n</head>\n<body>\n<div id=\"header\">\n<a id=\"gototop\"></a>\n<h1>\n"
                              "<span class=\"heading1\">Company &lt;&amp;&gt; \"Ltd\"</span>\n"
                              "<span class=\"heading2\">2026</span>\n</h1>\n</div>\n<div id=\"mainContent\">\n"
                              "<h2>Index</h2><ul><li><a href=\"#Accounts\">Accounts &lt;b&gt;&amp;&lt;/b&gt;</a></li>\n</ul>\n"));
        // The same company text appears in two forms: as element text its double quotes stay as
        // they are, while inside the summary attribute they become entities, since a bare quote
        // would end the attribute. Four visible columns of equal width give 25% each.
        QVERIFY(page.contains("<div class=\"top\"><a href=\"#gototop\">^</a></div><div id=\"Accounts\">\n\n\n"
                              "<p class=\"STable_caption\">\n<span class=\"heading1\">Company &lt;&amp;&gt; \"Ltd\"</span>\n"
                              "<span class=\"heading2\">2026</span>\n"
                              "<span class=\"h_tableheader\">Accounts &lt;b&gt;&amp;&lt;/b&gt;</span>\n</p>\n"
                              "<table id=\"Table_Accounts\" summary=\"Company &lt;&amp;&gt; &quot;Ltd&quot; 2026 "
                              "Accounts &lt;b&gt;&amp;&lt;/b&gt;\" class=\"STable\" border=\"1\">\n<colgroup>\n"
                              "<col class=\"Account SNoWrap\" width=\"25%\"/>\n"));
        QVERIFY(page.contains("<thead>\n<tr class=\"SHeading\"><th scope=\"col\" class=\"Account\">"
                              "Acc&lt;i&gt;\"&gt;&lt;script&gt;</th>\n"));
        // Style 0 adds no style class, which leaves the leading blank in " SDefault" and the run
        // of three blanks after the column name. These blanks are part of the expected bytes.
        QVERIFY(page.contains("<tbody>\n<tr class=\" SDefault\">\n<td> <div class=\"Account   STText SALeft SNoWrap\">1000</div></td>\n"
                              "<td> <div class=\"Description   STText SALeft SNoWrap\">Rent &amp; \"fees\"</div></td>\n"));
        QVERIFY(page.contains("SMinus\">-12.50</div>"));
        // The second row has an account and nothing else, so the cells after it take the form for
        // an empty value: a non-breaking space without the inner div.
        QVERIFY(page.contains("&lt;/td&gt;&lt;script&gt;alert(1)&lt;/script&gt;</div></td>\n<td class=\"Description\">&#160;</td>\n"));
        QVERIFY(page.endsWith("</tbody>\n</table>\n</div>\n<!-- end mainContent -->\n</div>\n<div id=\"footer\">\n</div>\n</body></html>"));
        // The converter reports through its options that it wrote the headings; bareDataNoHeadings
        // expects the opposite.
        QVERIFY(conv.Parametri().intestazioniScritte);

        // A second converter over the same table and options must give the same bytes, so the
        // first run may leave nothing behind that changes the page.
        ConvertTabellaToHtml again(options);
        QCOMPARE(convEsportaComunque(again, {f.table}, &f.doc), bytes);
    }

    void cellClasses_data()
    {
        // Alignment 0 gives SALeft, 1 SARight and 2 SACenter; other numbers, such as the 7 below,
        // give no alignment class. SNoWrap appears for text columns that do not wrap, but not for
        // the amount, number and yes/no columns, although these have wrapping off as well.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text nowrap") << int(TVC_Testo) << 0 << false << 0 << "a&b"
                                     << "<td> <div class=\"C   STText SALeft SNoWrap\">a&amp;b</div></td>\n";
        QTest::newRow("text wraps") << int(TVC_Testo) << 2 << true << 0 << "x"
                                    << "<td> <div class=\"C   STText SACenter\">x</div></td>\n";
        // A leading minus in a text column is just a character: SMinus must not appear, unlike in
        // the amount and number rows that follow.
        QTest::newRow("text minus") << int(TVC_Testo) << 1 << true << 0 << "-x"
                                    << "<td> <div class=\"C   STText SARight\">-x</div></td>\n";
        QTest::newRow("amount minus") << int(TVC_Importo) << 1 << false << 0 << "-5.00"
                                      << "<td> <div class=\"C   STAmount SARight SMinus\">-5.00</div></td>\n";
        // The style packs a number and flags into one value: 120 combined with the bold flag gives
        // "Style120 SBold". At 120 the class SDefault is absent, while the style 80 of the next
        // row has it.
        QTest::newRow("number style") << int(TVC_Numero) << 7 << false << (120 | StileRiga::StileBold) << "-3"
                                      << "<td> <div class=\"C  Style120 SBold STNumeric  SMinus\">-3</div></td>\n";
        // Only the beginning of the cell is given here, up to the end of the opening div. The text
        // shown for a yes/no value is left open.
        QTest::newRow("bool") << int(TVC_Bool) << 0 << false << 80 << "1"
                              << "<td> <div class=\"C  Style80 SDefault STBool SALeft\">";
        // An empty value wins over everything else: neither style 140 nor the alignment shows up,
        // just the column's class and a non-breaking space.
        QTest::newRow("empty") << int(TVC_Importo) << 1 << false << 140 << ""
                               << "<td class=\"C\">&#160;</td>\n";
        // The literal stops right after \x0b because a hex escape takes in every hex digit that
        // follows, and the "c" of the text would become part of it. U+0001, U+000B and U+FFFF have
        // to vanish, while the markup characters are escaped and kept.
        QTest::newRow("not for XML") << int(TVC_Testo) << 0 << true << 0
                                     << (QStringLiteral("a\x01<b>\"\x0b") + QChar(0xFFFF) + QStringLiteral("c"))
                                     << "<td> <div class=\"C   STText SALeft\">a&lt;b&gt;\"c</div></td>\n";
    }
    void cellClasses()
    {
        QFETCH(int, type);
        QFETCH(int, align);
        QFETCH(bool, wrap);
        QFETCH(int, style);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TipoColonna c(QStringLiteral("C"), 10, TipoDefCampo(type), 100);
        c.allineamento = align;
        c.suPiuRighe = wrap;
        c.stileNr = style;
        TipoRiga r;
        r.CampoDatiSet(10, stored);
        // The cell writer is called directly on a converter that has seen no table, so the result
        // depends on the row, the column and the options alone.
        ConvertTabellaToHtml conv{ConvertTo_Parametri(ConvertTo_Parametri::Html)};
        QString text;
        QTextStream out(&text);
        conv.Add_Tabella_TestoCella(r, c, out);
        out.flush();
        // A comparison of the beginning, because the yes/no row gives no more than that.
        QVERIFY2(text.startsWith(expected), qPrintable(text));

        // A table of that column writes the same cell.
        TabDatiFixture f;
        // The same column now goes into a real table, moved to data field 20 so that it does not
        // clash with the fields the fixture already uses.
        ColonnaList fields = f.table->GetColonnaList();
        c.nrCampoDati = 20;
        fields.ColonnaInsertAt(c, -1);
        f.table->VisteList().ColonnaListSet(fields);
        r.CampoDatiSet(20, stored);
        r.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("1000"));
        f.table->GetRigaList()->AddRiga(r, true);
        ConvertTabellaToHtml page{ConvertTo_Parametri(ConvertTo_Parametri::Html)};
        const QString written = QString::fromUtf8(convEsportaComunque(page, {f.table}, &f.doc));
        // The column was appended as the last one, so its cell must be followed directly by the
        // end of the row. Searching for both together proves the place as well as the content.
        QVERIFY2(written.contains(text + QLatin1String("</tr>\n")), qPrintable(written.right(400)));
    }

    void rowClasses_data()
    {
        // SDefault goes with 0, 80 and 100 but not with 120 and 140. Flags alone, as in the last
        // row, leave the number at 0, so SDefault stays and the leading blank with it.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << 0 << " SDefault";
        QTest::newRow("80") << 80 << "Style80 SDefault";
        QTest::newRow("100 italic") << (100 | StileRiga::StileItalic) << "Style100 SDefault SItalic";
        QTest::newRow("120 bold italic") << (120 | StileRiga::StileBoldItalic) << "Style120 SBold SItalic";
        QTest::newRow("140") << 140 << "Style140";
        QTest::newRow("bold only") << int(StileRiga::StileBold) << " SDefault SBold";
    }
    void rowClasses()
    {
        QFETCH(int, style);
        QFETCH(QString, expected);
        QCOMPARE(ConvertTabellaToHtml::GetClassStyle(style), expected);
    }

    // Groups in the index, an empty table, a split table and two tables of
    // the same name: identifiers stay unique and the page valid.
    void indexGroupsAndSplits()
    {
        TabDatiFixture f;
        f.fill({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        // Field 3 holding SECTION_HEADER marks a section row, which starts a new piece of the
        // table. Row 0 asks for a split in two ways at once and must get none, since an empty
        // piece would come before it.
        setRow(f.table, 0, [](TipoRiga &r) { r.CampoDatiSet(3, QStringLiteral("SECTION_HEADER")); r.nuovaPagina = true; });
        setRow(f.table, 2, [](TipoRiga &r) { r.CampoDatiSet(3, QStringLiteral("SECTION_HEADER")); });
        setRow(f.table, 3, [](TipoRiga &r) { r.nuovaPagina = true; });
        // Deliberately has the same XML name as the first table, so its identifier must avoid the
        // name itself and also the identifiers given to the split pieces.
        auto *empty = new ZDTabDati(&f.doc, 101);
        empty->SetNameXML(QStringLiteral("Accounts"));
        empty->SetHeader(QStringLiteral("Empty <one>"));
        // The empty table takes over the four columns of the first one, which is why its filler
        // row is expected to have four blank cells.
        empty->VisteList().ColonnaListSet(f.table->GetVisteList().ColonnaListGet(0));
        f.doc.AddZelDataUnit(empty);

        ConvertTo_Parametri options(ConvertTo_Parametri::Html);
        // Makes the page break of row 3 count as a split.
        options.conSaltoPagina = true;
        ConvertTabellaToHtml conv(options);
        QString text;
        QTextStream t(&text);
        // A group has to be opened before the tables that belong to it: each later Add_Tabella
        // puts its index entry under the group opened last.
        QVERIFY(conv.Open_Gruppo_Tabelle(QStringLiteral("Cards & <more>")));
        QVERIFY(conv.Add_Tabella(t, f.table, 0));
        QVERIFY(conv.Open_Gruppo_Tabelle(QStringLiteral("Second")));
        QVERIFY(conv.Add_Tabella(t, empty, 0));
        // A null table is accepted and leaves no trace; the index below has no entry for it.
        QVERIFY(conv.Add_Tabella(t, nullptr, 0));
        auto *bare = new ZDTabDati(&f.doc, 102);
        // A name that cannot serve as an identifier: it starts with a digit and holds a blank and
        // a quote. It becomes "T9Bare_X": a "T" in front, the blank dropped with the next letter
        // raised, the quote turned into an underscore.
        bare->SetNameXML(QStringLiteral("9 bare\"x"));
        f.doc.AddZelDataUnit(bare);
        bare->GetRigaList()->AddRiga(TipoRiga(), true);
        QVERIFY(conv.Add_Tabella(t, bare, 0));
        // Flushed before the text is handed over, because the stream may still hold its last part.
        // All the tables share one text here, while convEsporta hands over one text per table.
        t.flush();
        conv.AddToListaCStringTabelle(text);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(conv.WriteAll(&buffer, &f.doc));
        const QByteArray bytes = buffer.data();
        QCOMPARE(convXhtml(bytes), QString());
        const QString page = QString::fromUtf8(bytes);
        // The split table appears once in the index, under the identifier of its first piece. The
        // last entry has an empty link text because that table has neither header nor columns.
        QVERIFY(page.contains("<h2>Index</h2><h2>Cards &amp; &lt;more&gt;</h2>\n<ul><li><a href=\"#Accounts\">Accounts</a></li>\n"
                              "</ul><h2>Second</h2>\n<ul><li><a href=\"#Accounts_4\">Empty &lt;one&gt;</a></li>\n"
                              "<li><a href=\"#T9Bare_X\"></a></li>\n</ul>\n"));
        // Row 0 asks for a break but nothing precedes it; row 2 is the second
        // section header; row 3 asks for a break.
        QCOMPARE(page.count("<table "), 5);
        // Rules stand between pieces and not after the last one: the rows fall into a-b, c and d,
        // so three pieces give two rules. With the empty and the bare table that makes the five
        // tables counted above.
        QCOMPARE(page.count("<hr/>"), 2);
        // The splits of the first table take the next free identifiers.
        QVERIFY(page.contains("<div id=\"Accounts\">") && page.contains("<div id=\"Accounts_2\">")
                && page.contains("<div id=\"Accounts_3\">") && page.contains("<table id=\"Table_Accounts_4\""));
        // The empty table still has a body row.
        QVERIFY(page.contains("<tbody>\n<tr><td>&#160;</td><td>&#160;</td><td>&#160;</td><td>&#160;</td></tr>\n</tbody>"));
        // Four rows of the first table and one of the bare one. The filler row of the empty table
        // has no class and is not counted.
        QCOMPARE(page.count("<tr class=\" SDefault\">"), 5);
        // A table without columns: one empty cell per row, no header row.
        QVERIFY(page.contains("<colgroup>\n</colgroup>\n<tbody>\n<tr class=\" SDefault\">\n<td>&#160;</td>\n</tr>\n</tbody>"));
    }

    // Tables of one name take the name, then "_2", "_3" ... skipping the
    // identifiers already taken, however many there are and whichever
    // table took an identifier first.
    void equalNamesTakeTheNextFreeIdentifiers()
    {
        TabDatiFixture f;
        ConvertTo_Parametri options(ConvertTo_Parametri::Html);
        ConvertTabellaToHtml conv(options);
        QString text;
        QTextStream t(&text);
        // Worked through: "Same_3" is taken first, then "Same" and "Same_2" are free, and the
        // third "Same" has to skip 3 and becomes "Same_4". "Same_5" and "Same_6" follow, "Same_7"
        // gets its own name, and the next "Same" goes on with "Same_8".
        const QStringList names = {"Same_3", "Same", "Same", "Same", "Same", "Same", "Same_7", "Same", "Same", "Same"};
        for (int i = 0; i < names.size(); ++i) {
            auto *table = new ZDTabDati(&f.doc, quint32(200 + i));
            table->SetNameXML(names.at(i));
            f.doc.AddZelDataUnit(table);
            QVERIFY(conv.Add_Tabella(t, table, 0));
        }
        t.flush();
        conv.AddToListaCStringTabelle(text);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(conv.WriteAll(&buffer, &f.doc));
        // The identifiers are collected from the index links, which stand in the order the tables
        // were added, so the comparison checks both the names and their order.
        QStringList ids;
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("<li><a href=\"#([^\"]+)\">")).globalMatch(QString::fromUtf8(buffer.data()));
        while (it.hasNext())
            ids << it.next().captured(1);
        QCOMPARE(ids, QStringList({"Same_3", "Same", "Same_2", "Same_4", "Same_5", "Same_6", "Same_7", "Same_8",
                                   "Same_9", "Same_10"}));
    }

    void bareDataNoHeadings()
    {
        TabDatiFixture f;
        f.table->SetHeader(QStringLiteral("H<"));
        f.fill({QStringLiteral("1")});
        ConvertTo_Parametri options(ConvertTo_Parametri::Html);
        // Export as plain data leaves out the style sheet, the page header, the index, the links
        // to the top and the caption. The column titles stay, as the check for the table head
        // shows.
        options.esportaComeDati = true;
        options.conTableBorder = false;
        ConvertTabellaToHtml conv(options);
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXhtml(bytes), QString());
        const QString page = QString::fromUtf8(bytes);
        // Without the two heading lines the summary still carries the table's header, after the
        // blank that would have joined them. There is no border attribute, because conTableBorder
        // is off.
        QVERIFY(page.contains("<title></title>\n</head>\n<body>\n<div id=\"mainContent\">\n<div id=\"Accounts\">\n\n\n"
                              "<table id=\"Table_Accounts\" summary=\" H&lt;\" class=\"STable\">\n<colgroup>\n"));
        QVERIFY(!page.contains("<style") && !page.contains("gototop") && !page.contains("Index")
                && !page.contains("STable_caption"));
        QVERIFY(page.contains("<thead>"));
        QVERIFY(!conv.Parametri().intestazioniScritte);
    }

    void columnsAndWidths_data()
    {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<QString>("expected");
        // Three visible columns of 100 give 100 / 300, cut to 33%. If the hidden date column
        // counted in the total, each would get 25%. The row of zero widths covers a total of 0,
        // which must not be divided by.
        QTest::newRow("equal") << qint64(100) << "width=\"33%\"";
        QTest::newRow("zero") << qint64(0) << "width=\"0%\"";
    }
    void columnsAndWidths()
    {
        QFETCH(qint64, width);
        QFETCH(QString, expected);
        TabDatiFixture f;
        f.fill({QStringLiteral("1")});
        ColonnaList view = f.table->GetVisteList().ColonnaListGet(0);
        // Hidden before the widths are set. Its width is changed along with the others, so it
        // would show in the percentages if it were not left out.
        view.NcdSetVisibile(TabDatiFixture::NCD_DATA, false);
        f.table->VisteList().ColonnaListSet(view);
        for (qint32 ncd : {10, 11, 12, 13})
            setColumn(f.table, ncd, [width](TipoColonna &c) { c.largUnit = width; });
        ConvertTo_Parametri options(ConvertTo_Parametri::Html);
        // With the column titles off the page has no table head, so the search for the class
        // "Date" looks only at places where a hidden column should not appear.
        options.conTitoliColonne = false;
        ConvertTabellaToHtml conv(options);
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXhtml(bytes), QString());
        const QString page = QString::fromUtf8(bytes);
        QCOMPARE(page.count(expected), 3);
        QVERIFY(!page.contains("<thead>"));
        QVERIFY(!page.contains("class=\"Date"));
    }

    void columnAndRowSelection()
    {
        TabDatiFixture f;
        f.fill({QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")});
        setRow(f.table, 2, [](TipoRiga &r) { r.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("d2")); });
        ConvertTo_Parametri options(ConvertTo_Parametri::Html);
        // Rows and columns have separate switches. Both ranges count from 0 and include their
        // ends: rows 1 to 2 are r1 and r2, and column 1 alone is the description.
        options.soloSelezione = true;
        options.selezioneColonne = true;
        options.primaRiga = 1;
        options.ultimaRiga = 2;
        options.primaColonna = 1;
        options.ultimaColonna = 1;
        ConvertTabellaToHtml conv(options);
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXhtml(bytes), QString());
        const QString page = QString::fromUtf8(bytes);
        QCOMPARE(page.count("<tr class=\" SDefault"), 2);
        QCOMPARE(page.count("<col "), 1);
        // Row r1 has no description and still takes its place as a row with a blank cell. An empty
        // row inside the range must not be dropped.
        QVERIFY(page.contains("<td class=\"Description\">&#160;</td>\n</tr>\n<tr class=\" SDefault\">\n"
                              "<td> <div class=\"Description   STText SALeft SNoWrap\">d2</div></td>\n</tr>\n</tbody>"));
        // The texts r0 to r3 are in the account column, which lies outside the column range, so
        // none of them may appear.
        QVERIFY(!page.contains(">r"));
    }

    void styleSheets()
    {
        QTemporaryDir dir;
        const QString css = dir.filePath(QStringLiteral("mine.css"));
        {
            QFile f(css);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file brings its own style element, and the page is expected to hold this text
            // unchanged between the title and the end of the head.
            f.write("<style type=\"text/css\">\nbody { color: blue; }\n</style>\n");
        }
        // A readable file without any style element. Its content must not get into the page,
        // although it is named as the style sheet.
        const QString secret = dir.filePath(QStringLiteral("secret.txt"));
        {
            QFile f(secret);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("password=swordfish\n");
        }
        TabDatiFixture f;
        f.fill({QStringLiteral("1")});
        ConvertTo_Parametri options(ConvertTo_Parametri::Html);
        options.useInternalStyleSheet = false;
        options.embedStyleSheet = true;
        options.csFileNameStyleSheet = css;
        {
            ConvertTabellaToHtml conv(options);
            const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
            QCOMPARE(convXhtml(bytes), QString());
            QVERIFY(bytes.contains("</title>\n<style type=\"text/css\">\nbody { color: blue; }\n</style>\n</head>"));
        }
        // Not a style sheet, or missing: "File not found", the page goes on.
        for (const QString &name : {secret, dir.filePath(QStringLiteral("missing.css")), dir.path()}) {
            // The loop goes through a file that is no style sheet, a missing file and a directory.
            // In each case the page stays valid, simply without a style, and exactly one message
            // is added.
            options.csFileNameStyleSheet = name;
            const int before = m_msg->GetCount();
            ConvertTabellaToHtml conv(options);
            const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
            QCOMPARE(convXhtml(bytes), QString());
            QVERIFY(!bytes.contains("swordfish"));
            QVERIFY(bytes.contains("</title>\n</head>"));
            QCOMPARE(m_msg->GetCount(), before + 1);
            // The newest message is the last in the list. Its main text says what happened, and
            // the name of the file travels in the additional text.
            const TipoMessaggio m = m_msg->GetMessaggio(m_msg->GetListaMessaggi().last());
            QVERIFY2(m.testo.contains("File not found") && m.testoAggiuntivo == name, qPrintable(m.testo));
        }
        // An empty name: nothing, no message.
        options.csFileNameStyleSheet.clear();
        {
            const int before = m_msg->GetCount();
            ConvertTabellaToHtml conv(options);
            QVERIFY(convEsportaComunque(conv, {f.table}, &f.doc).contains("</title>\n</head>"));
            QCOMPARE(m_msg->GetCount(), before);
        }
        // Linked: the name cannot end its attribute.
        options.embedStyleSheet = false;
        options.csFileNameStyleSheet = QStringLiteral("C:\\s\"<x>&.css");
        ConvertTabellaToHtml conv(options);
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXhtml(bytes), QString());
        QVERIFY(bytes.contains("<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///C:/s&quot;&lt;x&gt;&amp;.css\"/>\n"));
    }

    // Code points XML 1.0 forbids in a cell: left out, the page stays
    // well-formed and valid, the rest of the text is kept.
    void forbiddenCodePointsLeftOut()
    {
        TabDatiFixture f;
        // The text goes in as the account of the second row, so it takes the ordinary way through
        // the cell writer.
        f.fill({QStringLiteral("1000"), convTestoVietato()});
        ConvertTabellaToHtml conv{ConvertTo_Parametri(ConvertTo_Parametri::Html)};
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes, {}, QStringLiteral("page.html")), QString());
        QCOMPARE(convXhtml(bytes), QString());
        // Checks that the filter is not too eager: the words and the valid surrogate pair must
        // still stand together, in order, once the forbidden characters between them are gone.
        QVERIFY(QString::fromUtf8(bytes).contains(convTestoAmmesso()));
    }

    // Read without the DTD and without the network, as a parser that knows
    // no XHTML entities reads it: well-formed, blank cells as &#160;, the
    // XHTML namespace on the root.
    void wellFormedWithoutTheDtd()
    {
        TabDatiFixture f;
        f.fill({QStringLiteral("1000"), QStringLiteral("2000")});
        ConvertTabellaToHtml conv{ConvertTo_Parametri(ConvertTo_Parametri::Html)};
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        // The same bytes are read twice by xmllint: here for well-formedness alone, next against
        // the DTD. An entity that only the DTD declares, such as nbsp, would pass the second check
        // and fail this one.
        QCOMPARE(convXmllint(bytes, {}, QStringLiteral("page.html")), QString());
        QCOMPARE(convXhtml(bytes), QString());
        const QString page = QString::fromUtf8(bytes);
        QVERIFY(!page.contains(QLatin1String("&nbsp;")));
        QVERIFY(page.contains(QLatin1String("&#160;")));
        QVERIFY(page.contains(QRegularExpression("\n<html xmlns=\"http://www\\.w3\\.org/1999/xhtml\"( lang=\"[a-z]{1,2}\")?>\n")));
        // Reads the root element by means of a namespace-aware parser, so the name and namespace
        // are confirmed by meaning and not just by the text of the tag.
        QXmlStreamReader r(bytes);
        QVERIFY(r.readNextStartElement());
        QCOMPARE(r.name().toString(), QStringLiteral("html"));
        QCOMPARE(r.namespaceUri().toString(), QStringLiteral("http://www.w3.org/1999/xhtml"));
    }

    void links()
    {
        // The anchor and the page are trimmed. The blank around "a" disappears, and in the next
        // line a page of one blank counts as empty, so with no target left the plain text comes
        // back without a link.
        QCOMPARE(ConvertTabellaToHtml::GetLink("t", " a ", ""), QStringLiteral("<a href=\"#a\">t</a>"));
        QCOMPARE(ConvertTabellaToHtml::GetLink("t", "", " "), QStringLiteral("t"));
        QCOMPARE(ConvertTabellaToHtml::GetLink("t", "a", "p.html"), QStringLiteral("<a href=\"p.html#a\">t</a>"));
    }

};

// Tests of the Excel XML workbook. Data rows begin at worksheet row 12, below eleven header rows,
// and the table's columns begin at sheet column 6, after five columns of the export's own. The row
// and column numbers expected below follow from these two offsets.
class TestConvToExcel : public QObject, ConvTestMessaggi
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        avviaMessaggi();
        if (!haveXmllint())
            QSKIP("xmllint is not installed (package libxml2-utils)");
    }
    void cleanupTestCase() { chiudiMessaggi(); }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // An underscore before a point, comma or semicolon marks that character for keeping, as
        // CC1, CC2 or CC3. A point without the underscore turns into a plain underscore, as the
        // last row shows. Blanks are dropped and the next letter is raised.
        QTest::newRow("point") << "a_.b" << "A_CC1_B";
        QTest::newRow("comma") << "x_,y" << "X_CC2_Y";
        QTest::newRow("semicolon") << "x_;y" << "X_CC3_Y";
        QTest::newRow("plain") << "total amount (CHF)" << "TotalAmount_CHF";
        QTest::newRow("point alone") << "a.b" << "A_B";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ConvToExcel{ConvertTo_Parametri(ConvertTo_Parametri::Excel)}.ConvertiPerNomeCampo(name), expected);
    }

    void dates()
    {
        // The stored form yyyymmdd becomes a date with a time of midnight. 1899-12-31 gives an
        // empty text like a missing date; in the workbook that day serves as the date part of
        // plain times.
        QCOMPARE(ConvToExcel::ConvertiPerDataExcel(QStringLiteral("20260131")), QStringLiteral("2026-01-31T00:00:00.000"));
        QCOMPARE(ConvToExcel::ConvertiPerDataExcel(QStringLiteral("18991231")), QString());
        QCOMPARE(ConvToExcel::ConvertiPerDataExcel(QString()), QString());
    }

    // A workbook with every kind of value: its text, and LibreOffice's
    // reading of it cell by cell.
    void wholeWorkbook()
    {
        TabDatiFixture f;
        // Attribute 1 turns up in two places: it is added to the sheet name, making "Accounts_3",
        // and it is written as a number in header row 7. The date in attribute 4 goes to header
        // row 8.
        f.table->SetAttribute(1, QStringLiteral("3"));
        f.table->SetAttribute(4, QStringLiteral("20260101"));
        ColonnaList view = f.table->GetVisteList().ColonnaListGet(0);
        // The added columns follow the fixture's four, so Time, Done and Key land in sheet columns
        // 10, 11 and 12. Key reads data field 1, which the workbook fills with the row's name.
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("Time"), 14, TipoDefCampo(TVC_Ora), 50), -1);
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("Done"), 15, TipoDefCampo(TVC_Bool), 50), -1);
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("Key"), 1, TipoDefCampo(TVC_Testo), 50), -1);
        f.table->VisteList().ColonnaListSet(view);
        setColumn(f.table, TabDatiFixture::NCD_IMPORTO, [](TipoColonna &c) { c.intestazione1 = QStringLiteral("Amount <CHF>"); });
        f.fill({QStringLiteral("1000"), QStringLiteral("A&B \"q\" <x>"), QStringLiteral("old")});
        setRow(f.table, 0, [](TipoRiga &r) {
            r.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("-12.50"));
            r.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("20261231"));
            r.CampoDatiSet(14, QStringLiteral("103000"));
            r.CampoDatiSet(15, QStringLiteral("1"));
            // The number 120 with the bold flag selects the row style "s12b". The second and third
            // rows keep style 0 and get an empty StyleID.
            r.stile = 120 | StileRiga::StileBold;
            r.tipoErrore = 2;
        });
        // The date treated as "no date": the third row must have no date cell at all, which is
        // checked in the bytes and again in LibreOffice's reading.
        setRow(f.table, 2, [](TipoRiga &r) { r.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("18991231")); });

        ConvertTo_Parametri options(ConvertTo_Parametri::Excel);
        options.creaNomiCelle = true;
        ConvToExcel conv(options);
        bool ok = false;
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc, &ok);
        QVERIFY(ok);
        QCOMPARE(convXmllint(bytes), QString());
        const QString book = QString::fromUtf8(bytes);
        QVERIFY(book.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                                "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" \n"));
        QVERIFY(book.contains("xmlns:html=\"http://www.W3.ORG/TR/REC-html40\">\n<DocumentProperties "));
        QCOMPARE(book.count(QRegularExpression("dt:dt=\"(string|float|boolean)\"")), 15);
        QVERIFY(book.contains("<ColumnDataBegin dt:dt=\"float\">6</ColumnDataBegin><ColumnTableInfo dt:dt=\"float\">1</ColumnTableInfo>\n"
                              "<UseNameXml dt:dt=\"boolean\">1</UseNameXml>\n</CustomDocumentProperties>\n<Styles>\n"
                              "<Style  ss:ID=\"s0b\"><Font  ss:Size=\"10\" ss:Bold=\"1\" /></Style>\n"));
        // The two searches differ by one blank after the word Style. The first finds the font
        // styles such as s0b and s14bi, the second the fixed ones such as Default.
        QCOMPARE(book.count("<Style  ss:ID="), 19);
        QCOMPARE(book.count("<Style ss:ID="), 6);
        QVERIFY(book.contains("<Style  ss:ID=\"s14bi\"><Font  ss:Size=\"14\" ss:Bold=\"1\" ss:Italic=\"1\" /></Style>\n"
                              "<Style ss:ID=\"Default\" ss:Name=\"Normal\">"));
        // The range of the table runs from row 1, column 2 to one past the end both ways. The
        // three data rows take sheet rows 12 to 14, so it ends at R15, and the last column is 12,
        // so it ends at C13.
        QVERIFY(book.contains("</Styles>\n<Names>\n<NamedRange  ss:Name=\"DB_Accounts_3\" ss:RefersTo=\"&apos;Accounts_3&apos;!R1C2:R15C13\"/>\n"
                              "<NamedRange  ss:Name=\"Accounts_3_Account_Description\" ss:RefersTo=\"&apos;Accounts_3&apos;!R2C6\"/>\n"));
        // A cell name consists of the sheet name, the row's key and the column. Account 1000 is
        // the first data row, hence row 12, and Amount is the third of the columns that start at
        // 6, hence 8.
        QVERIFY(book.contains("<NamedRange  ss:Name=\"Accounts_3_1000_Amount\" ss:RefersTo=\"&apos;Accounts_3&apos;!R12C8\"/>\n"));
        QVERIFY(book.contains("</Names>\n<Worksheet  ss:Protected=\"1\" ss:Name=\"Accounts_3\">\n<Table>\n\n"
                              "<Column ss:Index=\"1\" ss:Hidden=\"1\"/><Column ss:Index=\"2\" ss:Hidden=\"1\"/>"));
        // Widths are scaled by 0.3: 100 units become 30.00 and the added columns' 50 become 15.00.
        QVERIFY(book.contains("<Column ss:Index=\"6\" ss:Width=\"30.00\"/>\n"));
        QVERIFY(book.contains("<Column ss:Index=\"8\" ss:StyleID=\"sAmount\" ss:Width=\"30.00\"/>\n"
                              "<Column ss:Index=\"9\" ss:StyleID=\"sDate\" ss:Width=\"30.00\"/>\n"
                              "<Column ss:Index=\"10\" ss:StyleID=\"sDate\" ss:Width=\"15.00\"/>\n"));
        // The Key column is written but hidden, and it keeps its width.
        QVERIFY(book.contains("<Column ss:Index=\"12\" ss:Hidden=\"1\" ss:Width=\"15.00\"/>\n"));
        QVERIFY(book.contains("<Row ss:Index=\"2\" ss:Hidden=\"1\" ss:StyleID=\"sHeader\" ss:AutoFitHeight=\"0\">"));
        QVERIFY(book.contains("<Row ss:Index=\"7\" ss:Hidden=\"1\" ss:StyleID=\"sHeader\" ss:AutoFitHeight=\"0\">"
                              "<Cell ss:Index=\"1\"><Data ss:Type=\"Number\">3</Data>\n</Cell>\n</Row>\n"));
        QVERIFY(book.contains("<Row ss:Index=\"8\" ss:Hidden=\"1\" ss:StyleID=\"sHeader\" ss:AutoFitHeight=\"0\">"
                              "<Cell ss:Index=\"1\" ss:StyleID=\"sHeaderDate\"><Data ss:Type=\"DateTime\">2026-01-01T00:00:00.000</Data>\n"));
        // Column 2 holds the row number counted from 1, and column 3 the row's error type, 2 here.
        QVERIFY(book.contains("<Row ss:Index=\"12\" ss:StyleID=\"s12b\"><Cell ss:Index=\"2\"><Data ss:Type=\"Number\">1</Data>\n"
                              "</Cell>\n<Cell ss:Index=\"3\"><Data ss:Type=\"Number\">2</Data>\n"));
        QVERIFY(book.contains("<Row ss:Index=\"13\" ss:StyleID=\"\">"));
        // Unlike the HTML page, the workbook also escapes double quotes in element text.
        QVERIFY(book.contains("<Data ss:Type=\"String\">A&amp;B &quot;q&quot; &lt;x&gt;</Data>"));
        QVERIFY(book.contains("<Data ss:Type=\"String\">Amount &lt;CHF&gt;</Data>"));
        // A time has no date of its own, so 103000 is written with the day 1899-12-31. The check
        // two lines below makes sure that this day does not appear with midnight, as the blank
        // date of the third row would have it.
        QVERIFY(book.contains("<Cell ss:Index=\"10\"><Data ss:Type=\"DateTime\">1899-12-31T10:30:00.000</Data>"));
        QVERIFY(book.contains("<Cell ss:Index=\"11\"><Data ss:Type=\"Boolean\">1</Data>"));
        QVERIFY(!book.contains("1899-12-31T00"));
        QVERIFY(book.contains("<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n<Selected/>\n<FreezePanes/>\n"
                              "<FrozenNoSplit/>\n<SplitHorizontal>11</SplitHorizontal>\n"));
        QVERIFY(book.contains("<Pane>\n<Number>2</Number>\n<ActiveRow>12</ActiveRow>\n<ActiveCol>2</ActiveCol>\n</Pane>\n</Panes>\n"
                              "<ProtectObjects>True</ProtectObjects>\n"));
        QVERIFY(book.endsWith("<AllowUsePivotTables/>\n</WorksheetOptions>\n</Worksheet>\n\n</Workbook>"));
        // The workbook shows "Accounts_3_1000" in the Key column, which reads data field 1. The
        // table's own field must be as empty after the export as it was before.
        QVERIFY(f.cell(0, 1).isEmpty());

        // Also a check that the first export left the table unchanged: any value it had left
        // behind would show up in the second set of bytes.
        ConvToExcel again(options);
        QCOMPARE(convEsportaComunque(again, {f.table}, &f.doc), bytes);

        // Placed after the checks on the bytes, so a machine without LibreOffice still runs those
        // and skips only the reading back.
        if (!haveSoffice())
            QSKIP("soffice is not installed (package libreoffice-calc-nogui): the workbook was not opened");
        QString error;
        const auto sheets = readWorkbook(bytes, &error);
        QVERIFY2(sheets.contains("Accounts_3"), qPrintable(error + QStringList(sheets.keys()).join(',')));
        const QList<QStringList> rows = sheets.value("Accounts_3");
        // Eleven header rows and three data rows make 14. The list counts from 0, so rows.at(11)
        // is worksheet row 12, the first data row.
        QVERIFY(rows.size() >= 14);
        QCOMPARE(rows.at(0).mid(0, 7), QStringList({"TableInfo", "Row", "Error", "Unique", "Base Row", "Account", "Description"}));
        QCOMPARE(rows.at(2).at(7), QStringLiteral("Amount <CHF>"));
        // In the first column two header rows carry the range of the data: worksheet row 12 for
        // the first data row and 14 for the last.
        QCOMPARE(rows.at(2).at(0), QStringLiteral("12"));
        QCOMPARE(rows.at(3).at(0), QStringLiteral("14"));
        QCOMPARE(rows.at(10).at(7), QStringLiteral("Number"));
        const QStringList first = rows.at(11);
        QCOMPARE(first.at(1), QStringLiteral("1"));
        QCOMPARE(first.at(2), QStringLiteral("2"));
        QCOMPARE(first.at(4), QStringLiteral("0"));
        QCOMPARE(first.at(5), QStringLiteral("1000"));
        // Compared as a number, because the text of -12.50 in the CSV depends on the number format
        // LibreOffice applies.
        QCOMPARE(first.at(7).toDouble(), -12.5);
        // Dates and times as LibreOffice's day numbers (day 0 is 1899-12-30).
        QCOMPARE(first.at(8), QStringLiteral("46387"));
        // One whole day past day 0 is 1899-12-31, the date written for times, and 10:30 is 10.5 /
        // 24 = 0.4375 of a day. In the same count 2026-12-31 is day 46387.
        QCOMPARE(first.at(9), QStringLiteral("1.4375"));
        // The Boolean cell is pinned in the bytes above. How LibreOffice's
        // CSV export writes the logical value it reads (blank with the
        // version here, TRUE is its other form) is LibreOffice's choice;
        // either way the cells after it must still be in their place.
        QVERIFY2(first.at(10).isEmpty() || first.at(10) == "TRUE", qPrintable(first.at(10)));
        // The cell after the yes/no value still holds the row's name, so an empty reading of that
        // value did not shift the columns.
        QCOMPARE(first.at(11), QStringLiteral("Accounts_3_1000"));
        QCOMPARE(rows.at(12).at(5), QStringLiteral("A&B \"q\" <x>"));
        QCOMPARE(rows.at(13).at(5), QStringLiteral("old"));
        QCOMPARE(rows.at(13).at(8), QString());
    }

    void columnElements()
    {
        TabDatiFixture f;
        f.fill({QStringLiteral("1")});
        ColonnaList one;
        one.ColonnaInsertAt(f.table->GetColonnaList().at(0), -1);
        ConvToExcel conv{ConvertTo_Parametri(ConvertTo_Parametri::Excel)};
        QString text;
        QTextStream out(&text);
        // For this list of one column the method answers false and must leave the stream
        // untouched, so the caller has nothing to take back.
        QVERIFY(!conv.Add_ColonnaList(out, one, false, false));
        out.flush();
        QVERIFY(text.isEmpty());
        // 333 units times 0.3 give 99.90, a value that shows the two decimals. Attribute 200 set
        // to "1" hides the column in the workbook, which still gets its element at sheet column 6.
        setColumn(f.table, TabDatiFixture::NCD_CONTO, [](TipoColonna &c) { c.largUnit = 333; c.SetAttribute(200, "1"); });
        QVERIFY(conv.Add_ColonnaList(out, f.table->GetVisteList().ColonnaListGet(0), false, false));
        out.flush();
        QVERIFY(text.contains("<Column ss:Index=\"6\" ss:Hidden=\"1\" ss:Width=\"99.90\"/>\n"));
    }

    // Rows 10 to 19 are worksheet rows 12 to 21; a column with a period
    // shows header rows 7 to 9.
    void forbiddenCodePointsLeftOut()
    {
        TabDatiFixture f;
        // The same text as in the HTML test. Here xmllint checks well-formedness, which one
        // forbidden character would break for the whole workbook.
        f.fill({QStringLiteral("1000"), convTestoVietato()});
        ConvToExcel conv{ConvertTo_Parametri(ConvertTo_Parametri::Excel)};
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        QVERIFY(QString::fromUtf8(bytes).contains(convTestoAmmesso()));
    }

    void selectionAndPeriods()
    {
        TabDatiFixture f;
        QStringList keys;
        for (int i = 0; i < 30; ++i)
            keys << QString::number(i);
        f.fill(keys);
        // Attributes 103 and 101 give the Amount column a period. With one present, header rows 7
        // to 9 are shown, whereas wholeWorkbook expects row 7 to be hidden.
        setColumn(f.table, TabDatiFixture::NCD_IMPORTO, [](TipoColonna &c) {
            c.SetAttribute(103, QStringLiteral("20260101"));
            c.SetAttribute(101, QStringLiteral("1"));
        });
        ConvertTo_Parametri options(ConvertTo_Parametri::Excel);
        options.soloSelezione = true;
        // Counted from 0 with both ends included, so ten rows go out. They move up to the first
        // data row of the sheet, while column 2 keeps their number in the table: row 10 stands in
        // sheet row 12 with number 11, and row 19 in sheet row 21 with number 20.
        options.primaRiga = 10;
        options.ultimaRiga = 19;
        ConvToExcel conv(options);
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        const QString book = QString::fromUtf8(bytes);
        QVERIFY(book.contains("<Row ss:Index=\"12\" ss:StyleID=\"\"><Cell ss:Index=\"2\"><Data ss:Type=\"Number\">11</Data>"));
        QVERIFY(book.contains("<Row ss:Index=\"21\" ss:StyleID=\"\"><Cell ss:Index=\"2\"><Data ss:Type=\"Number\">20</Data>"));
        QVERIFY(!book.contains("<Row ss:Index=\"22\""));
        QVERIFY(book.contains("<Row ss:Index=\"7\" ss:StyleID=\"sHeader\""));
        QVERIFY(book.contains("<Row ss:Index=\"9\" ss:StyleID=\"sHeader\""));
        // The period opens rows 7 to 9 and no more; the header row after them stays hidden.
        QVERIFY(book.contains("<Row ss:Index=\"10\" ss:Hidden=\"1\""));
        QVERIFY(book.contains("<Cell ss:Index=\"8\" ss:StyleID=\"sHeaderDate\"><Data ss:Type=\"DateTime\">2026-01-01T00:00:00.000</Data>"));
        // The table name covers the whole table, whatever the range.
        QVERIFY(book.contains("ss:Name=\"DB_Accounts\" ss:RefersTo=\"&apos;Accounts&apos;!R1C2:R42C10\""));
        // creaNomiCelle is not set here, so there are no names for single cells. The name of the
        // whole table is written all the same.
        QVERIFY(!book.contains("_Account_Description"));
    }

    void firstOfEqualNamesWins()
    {
        TabDatiFixture f;
        // The key "k" is in the second row on purpose. The name that wins must point to sheet row
        // 13, which tells it apart from row 12, where the other table has its first "k".
        f.fill({QStringLiteral("x"), QStringLiteral("k")});
        auto *other = new ZDTabDati(&f.doc, 101);
        other->SetNameXML(QStringLiteral("Accounts"));
        other->VisteList().ColonnaListSet(f.table->GetVisteList().ColonnaListGet(0));
        // Tells the added table which field holds the key of its rows, so that they compete for
        // the same names.
        other->NrCampoChiaveSet(TabDatiFixture::NCD_CONTO);
        f.doc.AddZelDataUnit(other);
        TipoRiga row;
        row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("k"));
        other->GetRigaList()->AddRiga(row, true);
        // The same row twice, so the name collides within one table as well as between the two.
        other->GetRigaList()->AddRiga(row, true);
        ConvertTo_Parametri options(ConvertTo_Parametri::Excel);
        options.creaNomiCelle = true;
        ConvToExcel conv(options);
        const QByteArray bytes = convEsportaComunque(conv, {f.table, other}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        const QString book = QString::fromUtf8(bytes);
        // The first table's row 2 (sheet row 13) wins over the second's row 1.
        QCOMPARE(book.count("ss:Name=\"Accounts_K_Amount\""), 1);
        QVERIFY(book.contains("ss:Name=\"Accounts_K_Amount\" ss:RefersTo=\"&apos;Accounts&apos;!R13C8\""));
        QCOMPARE(book.count("ss:Name=\"DB_Accounts\""), 1);
        QVERIFY(book.contains("ss:Name=\"DB_Accounts\" ss:RefersTo=\"&apos;Accounts&apos;!R1C2:R14C10\""));
        // Collects the names in a set, where equal ones fall together. The same size as the list
        // of names means that no name was given twice, including those not searched for above.
        QSet<QString> distinct;
        for (const auto &name : conv.GetNomi())
            distinct.insert(name.first);
        QCOMPARE(conv.GetNomi().size(), distinct.size());
    }

    // More rows than a worksheet holds: the sheet ends at its last row, the
    // names stop at their maximum, and both are told.
    void sheetAndNameLimits()
    {
        TabDatiFixture f;
        // Five rows too many. Data starts in row 12 of a sheet with 65536 rows, so 65536 - 11 =
        // 65525 rows fit, and the message further down must speak of the 5 left out.
        const qint64 n = ConvToExcel::MaxDatiRighe + 5;
        f.table->RigheInsert(0, n);
        RigaList *list = f.table->GetRigaList();
        for (qint64 i = 0; i < n; ++i) {
            TipoRiga r;
            list->RigaGet(i, r);
            // Each row gets a key of its own. With equal or empty keys the names would fall
            // together and their maximum would not be reached.
            r.CampoDatiSet(TabDatiFixture::NCD_CONTO, QString::number(i));
            list->RigaSet(i, r);
        }
        ConvertTo_Parametri options(ConvertTo_Parametri::Excel);
        options.creaNomiCelle = true;
        ConvToExcel conv(options);
        const int before = m_msg->GetCount();
        bool ok = false;
        const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc, &ok);
        // Reaching a limit is no failure: the export is written and reported as successful, and
        // the two messages carry the news.
        QVERIFY(ok);
        QCOMPARE(conv.GetNomi().size(), ConvToExcel::MaxNomi);
        const QString book = QString::fromUtf8(bytes);
        QCOMPARE(book.count("<NamedRange "), ConvToExcel::MaxNomi);
        QVERIFY(book.contains("<Row ss:Index=\"65536\""));
        QVERIFY(!book.contains("<Row ss:Index=\"65537\""));
        QCOMPARE(m_msg->GetCount(), before + 2);
        // The texts are joined so that the check does not depend on which message came first. The
        // blank in " 5 rows" keeps a number such as 15 from matching.
        QString texts;
        for (quint64 id : m_msg->GetListaMessaggi().mid(before))
            texts += m_msg->GetMessaggio(id).testo + QLatin1Char('|');
        QVERIFY2(texts.contains("maximum number of cell names") && texts.contains(" 5 rows"), qPrintable(texts));
    }

    void cancelWritesNothing()
    {
        TabDatiFixture f;
        f.fill({QStringLiteral("1"), QStringLiteral("2")});
        WaitTool wait;
        // The wait tool is reached through a global pointer, so the converters see the cancelling
        // without being given the object. The pointer must be cleared before the local object goes
        // away, which the last line of the function does.
        ToolMgr::waitTool = &wait;
        ConvertTo_Parametri options(ConvertTo_Parametri::Excel);
        options.creaNomiCelle = true;
        // Cancelled while the rows are made.
        {
            ConvToExcel conv(options);
            // Cancelled before the export begins, so the converter must notice it in the wait that
            // is already open, without a step of its own having started.
            wait.Start(QStringLiteral("outer"), 1);
            wait.Cancel();
            // Starts as true, so the false expected below must have been set by the export.
            bool ok = true;
            const QByteArray bytes = convEsportaComunque(conv, {f.table}, &f.doc, &ok);
            wait.StopAll();
            QVERIFY(!ok);
            QVERIFY(bytes.isEmpty());
            // The field that an export fills with the row's name must be empty after a cancelled
            // export too, not just after a complete one.
            QVERIFY(f.cell(0, 1).isEmpty());
        }
        // Cancelled while the names are written.
        {
            ConvToExcel conv(options);
            QString text;
            QTextStream t(&text);
            // The rows are finished before Cancel is called, so here the cancelling can take
            // effect in WriteAll alone.
            QVERIFY(conv.Add_Tabella(t, f.table, 0));
            t.flush();
            conv.AddToListaCStringTabelle(text);
            wait.Start(QStringLiteral("outer"), 1);
            wait.Cancel();
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(!conv.WriteAll(&buffer, &f.doc));
            wait.StopAll();
            // The device stays completely empty: a cancelled WriteAll may not leave the beginning
            // of a workbook behind.
            QVERIFY(buffer.data().isEmpty());
        }
        ToolMgr::waitTool = nullptr;
    }

    void nullTable()
    {
        ConvToExcel conv{ConvertTo_Parametri(ConvertTo_Parametri::Excel)};
        QString text;
        QTextStream t(&text);
        // Success without output, as for the HTML converter: a null table is passed over and does
        // not end the export.
        QVERIFY(conv.Add_Tabella(t, nullptr, 0));
        t.flush();
        QVERIFY(text.isEmpty());
    }

};

} // namespace zt_convtohtmlexcel

using zt_convtohtmlexcel::TestConvertTabellaToHtml;
using zt_convtohtmlexcel::TestConvToExcel;
// The using declarations above let the bare class names be used here. The moc output is included
// at the very end because the classes with Q_OBJECT are declared in this source and must be
// complete by then.
ZEL_TEST(TestConvertTabellaToHtml)
// Programs a test class starts that need its test to wait for them alone
// (tests/CMakeLists.txt gives it a CTest RESOURCE_LOCK per program and a
// longer TIMEOUT):
// ZEL_TEST_STARTS(TestConvToExcel, soffice)
ZEL_TEST(TestConvToExcel)
#include "tst_convtohtmlexcel.moc"
