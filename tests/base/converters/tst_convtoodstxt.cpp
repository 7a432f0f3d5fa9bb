/*
 * Tests for two exporters that turn a program table into a spreadsheet content document
 * (ConvToOds) or into separated text (ConvToTxt). The spreadsheet tests export a small fixture
 * table through convEsporta, parse the bytes back into sheets, rows and cells with leggiFogli, and
 * compare cells by position; one test hands the result to LibreOffice. The text tests run the
 * exporter on a string or a file stream and compare whole texts, and the last one feeds the file
 * to the program's own import. Column settings are edited on a copy of the column list, which must
 * be put back with ColonnaListSet before the export sees them. The two test classes start the
 * message log before their first test and close it after the last.
 */
#include "common/zeltest.h"
#include "common/tabdatifixture.h"
#include "convfixture.h"
#include "base/app/tipofileimporta.h"
#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/converters/convtoods.h"
#include "base/converters/convtotxt.h"
#include "base/data/rigalist.h"
#include "base/document/defstrutdatiexport.h"
#include "base/messages/msgmgr.h"
#include "system/cstringtesto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>

namespace zt_convtoodstxt {

// These numbers follow the base fixture's own columns, 10 to 13, so the added columns do not
// collide with them.
enum { NCD_ORA = 14, NCD_SI = 15, NCD_NUM = 16 };

// One sheet cell as a reader of the content sees it.
struct Cella
{
    // An attribute missing from the cell leaves its string empty, so comparing type with QString()
    // checks that no value type was written.
    QString style, type, value, text;
};
using Foglio = QVector<QVector<Cella>>;

// The sheets of a content document: name -> rows -> cells.
QMap<QString, Foglio> leggiFogli(const QByteArray &bytes, QString *error = nullptr)
{
    // The map sorts sheets by name, so first() is the alphabetically first sheet, not necessarily
    // the first one written. Rows and cells are counted as elements; repeat attributes are not
    // expanded.
    QMap<QString, Foglio> sheets;
    QXmlStreamReader r(bytes);
    QString sheet;
    while (!r.atEnd()) {
        r.readNext();
        // End tags are skipped, so the current sheet name stays set until the next table starts. A
        // row therefore belongs to the last table opened, and a cell to the last row.
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        if (r.qualifiedName() == QLatin1String("table:table")) {
            sheet = a.value(QLatin1String("table:name")).toString();
            // Looking the name up inserts an empty entry, so a sheet without rows still shows
            // among the keys.
            sheets[sheet];
        } else if (r.qualifiedName() == QLatin1String("table:table-row")) {
            sheets[sheet].append(QVector<Cella>());
        } else if (r.qualifiedName() == QLatin1String("table:table-cell")) {
            Cella c;
            c.style = a.value(QLatin1String("table:style-name")).toString();
            c.type = a.value(QLatin1String("office:value-type")).toString();
            // The value sits in a different attribute for each type. Testing for presence first
            // keeps a found value from being overwritten with an empty one by a later name in the
            // list.
            for (const char *v : {"office:value", "office:date-value", "office:time-value", "office:boolean-value"})
                if (a.hasAttribute(QLatin1String(v)))
                    c.value = a.value(QLatin1String(v)).toString();
            sheets[sheet].last().append(c);
        } else if (r.qualifiedName() == QLatin1String("text:p")) {
            // The read stops at the paragraph's end tag and raises a parse error on a nested
            // element, which ends the loop. The text goes to the cell opened last, so a paragraph
            // outside a cell would break last().
            sheets[sheet].last().last().text = r.readElementText();
        }
    }
    // On success the string is cleared, so callers can compare it with QString() and get the
    // parser's message in the failure output.
    if (error)
        *error = r.hasError() ? r.errorString() : QString();
    return sheets;
}

// The result of Add_Tabella is not looked at: callers compare the whole text, which shows a failed
// export as well.
QString txt(ConvToTxt &conv, ZDTabDati *table)
{
    QString text;
    QTextStream s(&text);
    conv.Add_Tabella(s, table, 0);
    s.flush();
    return text;
}

// The fixture's table with a time, a true/false and a number column more,
// and two rows of every kind of value.
struct OdsFixture : TabDatiFixture
{
    // The three columns land behind the four base columns, so on a sheet they are cells 10, 11 and
    // 12 after the five leading cells. Their widths 250, 300 and 0 are picked up again by the
    // style checks.
    OdsFixture()
    {
        ColonnaList fields = table->GetColonnaList();
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Time"), NCD_ORA, TipoDefCampo(TVC_Ora), 250), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Paid"), NCD_SI, TipoDefCampo(TVC_Bool), 300), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Count"), NCD_NUM, TipoDefCampo(TVC_Numero), 0), -1);
        table->VisteList().ColonnaListSet(fields);
        // Values are given in stored form: the date as year, month, day and the time as hours,
        // minutes, seconds and milliseconds, so 143005120 is 14:30:05.120. The text mixes
        // non-ASCII letters with characters XML must escape.
        addRow({{NCD_CONTO, "1000"}, {NCD_DESCR, QString::fromUtf8("Größe & <x> \"q\"")}, {NCD_IMPORTO, "-1234.50"},
                {NCD_DATA, "20261231"}, {NCD_ORA, "143005120"}, {NCD_SI, "1"}, {NCD_NUM, "42"}});
        // Only the account is set, so this row shows what the exporter does with an empty amount,
        // date, time, boolean and number.
        addRow({{NCD_CONTO, "1010"}});
    }
    // The defaults 0 and -1 mean no error and no origin: the sheet then has void cells in those
    // places. The base row counts from zero, while the sheet shows it from one, so base 0 appears
    // as 1.
    void addRow(const QVector<QPair<int, QString>> &values, int error = 0, qint64 base = -1)
    {
        TipoRiga row;
        for (const auto &v : values)
            row.CampoDatiSet(v.first, v.second);
        row.tipoErrore = error;
        row.rigaBase = base;
        table->GetRigaList()->AddRiga(row, true);
    }
};

// Tests the spreadsheet content at three levels: exact pieces of the XML, cells parsed back from
// it, and what LibreOffice makes of it. The private base ConvTestMessaggi supplies the message log
// m_msg that the row limit test reads.
class TestConvToOds : public QObject, ConvTestMessaggi
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the other tests and cleanupTestCase once after them, so
    // the tests of the class share one message log.
    void initTestCase() { avviaMessaggi(); }
    void cleanupTestCase() { chiudiMessaggi(); }

    // Pins the fixed text around the sheets and the styles derived from columns. It compares
    // literal strings, so a change in indentation or attribute order fails here even if the XML
    // means the same.
    void documentSkeletonAndStyles()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint (package libxml2-utils) is not installed");
        OdsFixture f;
        // This is a copy: hiding the column takes effect only once the list is stored in the table
        // again two lines below.
        ColonnaList view = f.table->GetVisteList().ColonnaListGet(0);
        view.NcdSetVisibile(NCD_NUM, false);
        f.table->VisteList().ColonnaListSet(view);
        // A second table that is not exported still gets its styles.
        auto *other = new ZDTabDati(&f.doc, 101);
        // This name becomes the prefix of the table's styles, as in Other_Mid.
        other->SetNameXML(QStringLiteral("Other"));
        // The table reaches the exporter only through the document, as it is not in the list
        // handed to convEsporta.
        f.doc.AddZelDataUnit(other);
        ColonnaList oc = other->GetColonnaList();
        // The width 123456789 is 1234567.89 cm at 100 units per centimetre. Six significant digits
        // turn it into 1.23457e+06cm, which is checked below.
        TipoColonna centred(QStringLiteral("Mid"), 10, TipoDefCampo(TVC_Testo), 123456789);
        centred.allineamento = 2;
        oc.ColonnaInsertAt(centred, -1);
        TipoColonna odd(QStringLiteral("Odd"), 11, TipoDefCampo(TVC_Testo), 0);
        // Alignment 7 stands for a value with no matching text-align: the style must then come out
        // with no paragraph properties at all.
        odd.allineamento = 7;
        oc.ColonnaInsertAt(odd, -1);
        other->VisteList().ColonnaListSet(oc);

        ConvertTo_Parametri options(ConvertTo_Parametri::Ods);
        ConvToOds conv(options);
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        // An empty string means xmllint had nothing to object to; otherwise the comparison prints
        // its complaint.
        QCOMPARE(convXmllint(bytes), QString());
        const QString text = QString::fromUtf8(bytes);
        QVERIFY2(text.startsWith(QStringLiteral(
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                     "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                     "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                     "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                     "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                     "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                     "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                     "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" office:version=\"1.2\">\n"
                     "  <office:automatic-styles>\n"
                     "    <style:style style:name=\"Default1\" style:family=\"table-cell\">\n"
                     "      <style:table-cell-properties style:text-align-source=\"fix\" style:repeat-content=\"false\"/>\n"
                     "      <style:paragraph-properties fo:margin-left=\"0cm\"/>\n"
                     "    </style:style>\n")),
             qPrintable(text.left(2000)));
        // The time style opens with two-digit hours and a colon; only this beginning is pinned.
        QVERIFY(text.contains(QStringLiteral(
            "    <number:time-style style:name=\"data-style-ora\" number:automatic-order=\"true\">\n"
            "      <number:hours number:style=\"long\"/>\n"
            "      <number:text>:</number:text>\n")));
        // Dates in the header rows use this shared style, not the style of the column they stand
        // in.
        QVERIFY(text.contains(QStringLiteral("<style:style style:name=\"sHeaderDate\" style:family=\"table-cell\" "
                                             "style:parent-style-name=\"Default1\" "
                                             "style:data-style-name=\"data-style-data\"/>")));
        // An amount column gets both a number format and right alignment. On failure the text
        // around the style name is printed, not the whole document.
        QVERIFY2(text.contains(QStringLiteral(
                     "    <style:style style:name=\"Accounts_Amount\" style:family=\"table-cell\" "
                     "style:parent-style-name=\"Default1\" style:data-style-name=\"data-style-importo\">\n"
                     "      <style:paragraph-properties fo:text-align=\"right\"/>\n")),
                 qPrintable(text.mid(text.indexOf(QStringLiteral("Accounts_Amount")) - 30, 400)));
        // A text column is left-aligned and has no data style, so the tag closes right after the
        // parent style.
        QVERIFY(text.contains(QStringLiteral("<style:style style:name=\"Accounts_Account\" style:family=\"table-cell\" "
                                             "style:parent-style-name=\"Default1\">\n"
                                             "      <style:paragraph-properties fo:text-align=\"left\"/>")));
        QVERIFY(text.contains(QStringLiteral("style:name=\"Accounts_Time\" style:family=\"table-cell\" "
                                             "style:parent-style-name=\"Default1\" "
                                             "style:data-style-name=\"data-style-ora\"")));
        // A column has two styles: Accounts_Time for its cells and, with the TS_ prefix, one that
        // carries the width. 250 units give 2.5cm.
        QVERIFY(text.contains(QStringLiteral("<style:style style:name=\"TS_Accounts_Time\" style:family=\"table-column\">\n"
                                             "      <style:table-column-properties fo:break-before=\"auto\" "
                                             "style:column-width=\"2.5cm\"/>")));
        // 300 units, the width of the Paid column.
        QVERIFY(text.contains(QStringLiteral("style:column-width=\"3cm\"")));
        // The Odd column has width 0. The Count column is 0 wide too, but it is hidden and gets no
        // style.
        QVERIFY(text.contains(QStringLiteral("style:column-width=\"0cm\"")));
        // The hidden column is left out with the default options.
        QVERIFY(!text.contains(QStringLiteral("Accounts_Count")));
        // Alignment 2 becomes center.
        QVERIFY(text.contains(QStringLiteral("style:name=\"Other_Mid\" style:family=\"table-cell\" "
                                             "style:parent-style-name=\"Default1\">\n"
                                             "      <style:paragraph-properties fo:text-align=\"center\"/>")));
        // The tag closes itself, which shows that the unknown alignment 7 added nothing.
        QVERIFY(text.contains(QStringLiteral("<style:style style:name=\"Other_Odd\" style:family=\"table-cell\" "
                                             "style:parent-style-name=\"Default1\"/>")));
        QVERIFY(text.contains(QStringLiteral("style:column-width=\"1.23457e+06cm\"")));
        // With the default options the sheet is protected and named after the table's XML name.
        QVERIFY(text.contains(QStringLiteral("<table:table table:name=\"Accounts\" table:protected=\"true\" "
                                             "table:style-name=\"stileTabella1\">")));
        QVERIFY(text.endsWith(QStringLiteral("    </office:spreadsheet>\n  </office:body>\n</office:document-content>\n")));
        // Not one character per byte: the UTF-8 of the letter, once.
        QVERIFY2(bytes.contains("Gr\xc3\xb6\xc3\x9f" "e &amp; &lt;x&gt; &quot;q&quot;"), bytes.mid(bytes.indexOf("Gr"), 60).constData());
        // The row keys live only while the sheet is written.
        QVERIFY(f.cell(0, 1).isEmpty());
        // Another run gives the same bytes.
        ConvToOds again(options);
        // A new converter on the same table must give identical bytes, so the first run may leave
        // nothing behind in the table or document that changes the output.
        QCOMPARE(convEsporta(again, {f.table}, &f.doc), bytes);
    }

    // Walks one sheet cell by cell. Rows 1 to 11 describe the table and its columns, and data
    // starts at row 12; cells 1 to 5 of a row belong to the table or row, and the table's columns
    // start at cell 6.
    void headerAndDataRows()
    {
        OdsFixture f;
        // Error 3 and base row 0 reappear in sheet row 14 as 3 and 1.
        f.addRow({{TabDatiFixture::NCD_CONTO, "x"}}, 3, 0);
        f.table->SetName(QStringLiteral("Open accounts"));
        // Attribute 1 shows up twice: as the suffix _7 of the sheet name and as the value in row
        // 7. Attribute 4 is written as a date in row 8.
        f.table->SetAttribute(1, QStringLiteral("7"));
        f.table->SetAttribute(4, QStringLiteral("20260101"));
        ColonnaList view = f.table->GetVisteList().ColonnaListGet(0);
        // The column is a copy too, so its new attribute and caption need ColonnaReplace on the
        // list and then ColonnaListSet on the table.
        TipoColonna c = view.NcdReturnColonna(TabDatiFixture::NCD_DATA);
        c.SetAttribute(103, QStringLiteral("20260315"));
        c.descrizione = QStringLiteral("Value date");
        view.ColonnaReplace(c, true);
        f.table->VisteList().ColonnaListSet(view);

        ConvertTo_Parametri options(ConvertTo_Parametri::Ods);
        // Without XML names the sheet name comes from the display name: "Open accounts" with
        // attribute 7 gives OpenAccounts_7. Cell 1 of row 6 still holds the XML form, Accounts_7.
        options.usaNomiXML = false;
        options.proteggiTabelle = false;
        ConvToOds conv(options);
        QString error;
        const auto sheets = leggiFogli(convEsporta(conv, {f.table}, &f.doc), &error);
        QCOMPARE(error, QString());
        // Joining the keys checks the name and, at the same time, that there is exactly one sheet.
        QCOMPARE(sheets.keys().join(QLatin1Char('|')), QStringLiteral("OpenAccounts_7"));
        const Foglio s = sheets.first();
        // Four base columns plus the three of OdsFixture, none of them hidden here.
        const int columns = 7;
        QCOMPARE(s.size(), 11 + 3);
        // Each row is written to its full width of 12 cells. An empty value still takes up a cell,
        // which keeps later values in their own column.
        for (const auto &row : s)
            QCOMPARE(row.size(), 5 + columns);
        // Positions count from one, as a spreadsheet shows them: cell(12, 8) reads s.at(11).at(7),
        // the amount of the first data row.
        auto cell = [&](int r, int c) { return s.at(r - 1).at(c - 1); };
        QCOMPARE(cell(1, 1).text, QStringLiteral("TableInfo"));
        QCOMPARE(cell(1, 2).text, QStringLiteral("Row"));
        QCOMPARE(cell(1, 5).text, QStringLiteral("Base Row"));
        QCOMPARE(cell(1, 6).text, QStringLiteral("Account"));
        QCOMPARE(cell(2, 1).type, QStringLiteral("void"));
        QCOMPARE(cell(2, 9).text, QStringLiteral("Value date"));
        // The sheet states its own size: 7 columns plus the 5 leading ones give 12 here, and 11
        // header rows plus 3 data rows give 14 below.
        QCOMPARE(cell(3, 1).value, QString::number(columns + 5));
        QCOMPARE(cell(3, 1).type, QStringLiteral("float"));
        QCOMPARE(cell(4, 1).value, QStringLiteral("14"));
        QCOMPARE(cell(5, 1).text, QStringLiteral("OpenAccounts_7"));
        QCOMPARE(cell(6, 1).text, QStringLiteral("Accounts_7"));
        QCOMPARE(cell(6, 2).text, QStringLiteral("Row"));
        QCOMPARE(cell(7, 1).value, QStringLiteral("7"));
        QCOMPARE(cell(8, 1).value, QStringLiteral("2026-01-01"));
        QCOMPARE(cell(8, 1).style, QStringLiteral("sHeaderDate"));
        QCOMPARE(cell(9, 1).type, QStringLiteral("void"));
        // Column 9 is the date column, the fourth after the five leading cells; its attribute 103
        // lands in row 8. Row 9 has no value for it, so the cell keeps the date style but has no
        // type.
        QCOMPARE(cell(8, 9).value, QStringLiteral("2026-03-15"));
        QCOMPARE(cell(9, 9).style, QStringLiteral("sHeaderDate"));
        QCOMPARE(cell(9, 9).type, QString());
        // Row 11 names the value type of each column's data.
        QCOMPARE(cell(11, 6).text, QStringLiteral("string"));
        QCOMPARE(cell(11, 8).text, QStringLiteral("float"));
        QCOMPARE(cell(11, 10).text, QStringLiteral("time"));
        QCOMPARE(cell(11, 11).text, QStringLiteral("boolean"));

        // Data row 1: every kind of value, value attribute and text alike.
        QCOMPARE(cell(12, 1).type, QStringLiteral("void"));
        // Row numbers count from one, though the table's rows count from zero.
        QCOMPARE(cell(12, 2).value, QStringLiteral("1"));
        QCOMPARE(cell(12, 3).type, QStringLiteral("void"));
        QCOMPARE(cell(12, 4).value, QStringLiteral("1"));
        QCOMPARE(cell(12, 5).type, QStringLiteral("void"));
        // The amount keeps its stored decimals: -1234.50 is not shortened to -1234.5.
        QCOMPARE(cell(12, 8).value, QStringLiteral("-1234.50"));
        QCOMPARE(cell(12, 8).style, QStringLiteral("Accounts_Amount"));
        QCOMPARE(cell(12, 9).value, QStringLiteral("2026-12-31"));
        QCOMPARE(cell(12, 9).type, QStringLiteral("date"));
        // The stored 143005120 becomes an ISO 8601 duration with the milliseconds as a fraction,
        // the form an office:time-value needs.
        QCOMPARE(cell(12, 10).value, QStringLiteral("PT14H30M05.120S"));
        QCOMPARE(cell(12, 10).text, QStringLiteral("PT14H30M05.120S"));
        QCOMPARE(cell(12, 11).value, QStringLiteral("true"));
        QCOMPARE(cell(12, 12).value, QStringLiteral("42"));
        QCOMPARE(cell(12, 7).text, QString::fromUtf8("Größe & <x> \"q\""));
        // Row 2: empty values give cells with only their style; false.
        QCOMPARE(cell(13, 8).style, QStringLiteral("Accounts_Amount"));
        QCOMPARE(cell(13, 8).type, QString());
        // A boolean has no empty state on the sheet: a missing value is written as false, unlike
        // the empty amount above.
        QCOMPARE(cell(13, 11).value, QStringLiteral("false"));
        // Row 3: error and origin.
        QCOMPARE(cell(14, 3).value, QStringLiteral("3"));
        QCOMPARE(cell(14, 5).value, QStringLiteral("1"));
    }

    // Texts with characters that XML escapes, keeps or cannot hold come
    // back from the sheet as they come back from the XML writer's own
    // text, and the document stays well-formed.
    void cellTextsAsTheXmlWriterWritesThem_data()
    {
        QTest::addColumn<QString>("text");
        // The cases cover markup characters, white space a parser might fold, control characters
        // XML 1.0 does not allow, the noncharacter U+FFFE, and an emoji that takes two UTF-16
        // units but must become one UTF-8 sequence.
        QTest::newRow("markup") << QStringLiteral("<b>&amp;\"q\" 'a' >");
        QTest::newRow("white space") << QStringLiteral("a\tb\nc  d");
        QTest::newRow("control") << QStringLiteral("x\x01y\x0bz");
        QTest::newRow("not a character") << (QStringLiteral("p") + QChar(0xFFFE) + QStringLiteral("q"));
        QTest::newRow("outside the first plane") << QString::fromUtf8("\xF0\x9F\x98\x80 \xC3\xA9");
    }
    void cellTextsAsTheXmlWriterWritesThem()
    {
        // The expected text is not written down but computed: Qt's XML writer writes the value and
        // its reader reads it back. The exporter is thus held to what the installed Qt does with a
        // character.
        QFETCH(QString, text);
        QString own;
        {
            QXmlStreamWriter w(&own);
            w.writeTextElement(QStringLiteral("p"), text);
        }
        QXmlStreamReader r(own);
        r.readNextStartElement();
        const QString expected = r.readElementText();
        QVERIFY(!r.hasError());

        OdsFixture f;
        f.addRow({{TabDatiFixture::NCD_CONTO, "1020"}, {TabDatiFixture::NCD_DESCR, text}});
        ConvToOds conv{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        QString error;
        const Foglio s = leggiFogli(bytes, &error).first();
        QCOMPARE(error, QString());
        // Two fixture rows and the added one follow the 11 header rows, so the added row has index
        // 13. Index 6 is the description and 5 the account.
        QCOMPARE(s.size(), 11 + 3);
        QCOMPARE(s.at(13).at(6).text, expected);
        // The account next to the awkward text must be intact, so the text has not spilled into or
        // shifted other cells.
        QCOMPARE(s.at(13).at(5).text, QStringLiteral("1020"));
    }

    // Unlike the test above, the expected text comes from a helper and not from Qt's writer, so
    // the result does not depend on how Qt treats such characters.
    void forbiddenCodePointsLeftOut()
    {
        OdsFixture f;
        f.addRow({{TabDatiFixture::NCD_CONTO, "1020"}, {TabDatiFixture::NCD_DESCR, convTestoVietato()}});
        ConvToOds conv{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        QString error;
        const Foglio s = leggiFogli(bytes, &error).first();
        QCOMPARE(error, QString());
        QCOMPARE(s.at(13).at(6).text, convTestoAmmesso());
    }

    void optionsShapeTheSheet_data()
    {
        QTest::addColumn<bool>("fieldList");
        QTest::addColumn<bool>("oneColumn");
        QTest::addColumn<int>("columnElements");
        // With the field list there is one column element per sheet column, 5 leading and 7 of the
        // table. A single visible column yields none, even with the list switched on.
        QTest::newRow("field list") << true << false << 5 + 7;
        QTest::newRow("no field list") << false << false << 0;
        QTest::newRow("one column") << true << true << 0;
    }
    void optionsShapeTheSheet()
    {
        QFETCH(bool, fieldList);
        QFETCH(bool, oneColumn);
        QFETCH(int, columnElements);
        OdsFixture f;
        if (oneColumn) {
            ColonnaList view = f.table->GetVisteList().ColonnaListGet(0);
            // Hiding these six leaves only the account column, so a row has 5 + 1 cells. The casts
            // are needed because a braced list in a loop must hold a single type.
            for (int ncd : {11, 12, 13, int(NCD_ORA), int(NCD_SI), int(NCD_NUM)})
                view.NcdSetVisibile(ncd, false);
            f.table->VisteList().ColonnaListSet(view);
        }
        ConvertTo_Parametri options(ConvertTo_Parametri::Ods);
        options.includiFieldList = fieldList;
        ConvToOds conv(options);
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        // The space after the name keeps longer element names with the same beginning out of the
        // count.
        QCOMPARE(bytes.count("<table:table-column "), columnElements);
        if (columnElements)
            QVERIFY(bytes.contains("<table:table-column table:style-name=\"TS_Accounts_Count\" "
                                   "table:default-cell-style-name=\"Default1\"/>"));
        const Foglio s = leggiFogli(bytes).first();
        // Leaving out the field list removes column elements, not rows: 11 header rows and 2 data
        // rows remain in all three cases.
        QCOMPARE(s.size(), 13);
        QCOMPARE(s.last().size(), oneColumn ? 6 : 12);
    }

    void rowRangeAndEmptyTable()
    {
        OdsFixture f;
        for (int i = 0; i < 10; ++i)
            f.addRow({{TabDatiFixture::NCD_CONTO, QString::number(i)}});
        ConvertTo_Parametri options(ConvertTo_Parametri::Ods);
        // The range counts from zero and includes both ends: 5 to 9 selects five of the twelve
        // rows. The sheet numbers them 6 to 10, their places in the table, rather than starting
        // again from 1.
        options.soloSelezione = true;
        options.primaRiga = 5;
        options.ultimaRiga = 9;
        ConvToOds conv(options);
        const Foglio s = leggiFogli(convEsporta(conv, {f.table}, &f.doc)).first();
        QCOMPARE(s.size(), 11 + 5);
        QCOMPARE(s.at(11).at(1).value, QStringLiteral("6"));
        QCOMPARE(s.last().at(1).value, QStringLiteral("10"));

        TabDatiFixture empty;
        ConvToOds conv2{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        const Foglio e = leggiFogli(convEsporta(conv2, {empty.table}, &empty.doc)).first();
        // An empty table still gets its 11 header rows, and the last-row cell then says 11.
        QCOMPARE(e.size(), 11);
        QCOMPARE(e.at(3).at(0).value, QStringLiteral("11"));
    }

    void noTableWritesNothing()
    {
        ConvToOds conv{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        // It starts as false so that the check below proves the export set it: having no table to
        // write counts as success with empty output, not as a failure.
        bool ok = false;
        QVERIFY(convEsporta(conv, {nullptr}, nullptr, &ok).isEmpty());
        QVERIFY(ok);
    }

    void twoTablesTwoSheets()
    {
        OdsFixture f;
        auto *other = new ZDTabDati(&f.doc, 101);
        other->SetNameXML(QStringLiteral("Other"));
        f.doc.AddZelDataUnit(other);
        ConvToOds conv{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        const QByteArray bytes = convEsporta(conv, {f.table, other}, &f.doc);
        // Two tables share one XML declaration and one style block; a second of either would make
        // the document malformed or give it styles twice.
        QCOMPARE(bytes.count("<?xml "), 1);
        QCOMPARE(bytes.count("<office:automatic-styles>"), 1);
        // The keys come back sorted, so this checks which sheets exist, not their order in the
        // document.
        QCOMPARE(leggiFogli(bytes).keys(), (QStringList{QStringLiteral("Accounts"), QStringLiteral("Other")}));
    }

    // A sheet holds a fixed number of rows: the rest is said, not dropped
    // without a word.
    void rowsPastTheSheetAreReported()
    {
        OdsFixture f;
        for (int i = 0; i < 3; ++i)
            f.addRow({{TabDatiFixture::NCD_CONTO, QString::number(i)}});
        ConvToOds conv{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        // With five rows and a limit of three, the sheet gets 11 + 3 rows and the message must
        // name the two left over.
        conv.SetMaxRigheDati(3);
        // The log is shared with the tests that ran earlier, so only the difference counts:
        // exactly one new message, not one per lost row.
        const int before = m_msg->GetCount();
        const Foglio s = leggiFogli(convEsporta(conv, {f.table}, &f.doc)).first();
        QCOMPARE(s.size(), 11 + 3);
        QCOMPARE(m_msg->GetCount(), before + 1);
        QVERIFY2(m_msg->GetLogMessaggi().contains(QStringLiteral("Accounts: 2 rows")), qPrintable(m_msg->GetLogMessaggi()));
    }

    void cancelWritesNoFile()
    {
        OdsFixture f;
        WaitTool tool;
        ToolMgr::waitTool = &tool;
        // The export announces its start through this signal, and the cancel is raised right then,
        // from inside the running export.
        connect(&tool, &WaitTool::started, &tool, [&tool]() { tool.Cancel(); });
        ConvToOds conv{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        bool ok = true;
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc, &ok);
        // The global pointer refers to a local object, so it is reset before the checks: a failing
        // QVERIFY leaves the function at once and would otherwise leave the pointer dangling for
        // later tests.
        ToolMgr::waitTool = nullptr;
        QVERIFY(!ok);
        QVERIFY(bytes.isEmpty());
        // A cancelled run must also remove the row keys it put into the table while writing.
        QVERIFY(f.cell(0, 1).isEmpty());
    }

    void lengths_data()
    {
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<QString>("width");
        // The casts match the declared column type, which Qt Test checks when data is added. 100
        // units are one centimetre, trailing zeros are dropped, and at most six significant digits
        // are kept.
        QTest::newRow("250") << qint64(250) << "2.5cm";
        QTest::newRow("300") << qint64(300) << "3cm";
        QTest::newRow("0") << qint64(0) << "0cm";
        QTest::newRow("1") << qint64(1) << "0.01cm";
        QTest::newRow("big") << qint64(123456789) << "1.23457e+06cm";
    }
    void lengths()
    {
        QFETCH(qint64, unit);
        QFETCH(QString, width);
        QCOMPARE(ConvToOds::LarghezzaCm(unit), width);
    }

    // LibreOffice opens the content packed as a spreadsheet and finds every
    // value in its cell.
    void libreOfficeReadsEveryValue()
    {
        // The test needs two outside programs, soffice and zip, and is skipped, not failed, when
        // one is absent.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("soffice (package libreoffice-calc-nogui) is not installed");
        const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
        if (zip.isEmpty())
            QSKIP("zip (package zip) is not installed");
        OdsFixture f;
        // The text holds a comma, a semicolon and a quote to strain the csv that LibreOffice
        // writes, and the date is a leap day.
        f.addRow({{TabDatiFixture::NCD_CONTO, "2000"}, {TabDatiFixture::NCD_DESCR, "a,b;c\"d"},
                  {TabDatiFixture::NCD_IMPORTO, "0.05"}, {TabDatiFixture::NCD_DATA, "20000229"}});
        ConvertTo_Parametri options(ConvertTo_Parametri::Ods);
        options.soloColonneVisibili = false;
        ConvToOds conv(options);
        const QByteArray content = convEsporta(conv, {f.table}, &f.doc);
        QVERIFY(!content.isEmpty());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("pkg/META-INF"));
        // The file is local to the lambda, so it is closed and its data on disk before zip reads
        // the folder.
        auto put = [&](const QString &name, const QByteArray &bytes) {
            QFile file(dir.filePath(QStringLiteral("pkg/") + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        };
        put(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
        put(QStringLiteral("content.xml"), content);
        // The manifest names the type of the whole package and lists content.xml, the only part it
        // has.
        put(QStringLiteral("META-INF/manifest.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
            "manifest:version=\"1.2\">\n"
            " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
            " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
            "</manifest:manifest>\n");
        // Returns an empty string on success and a readable reason otherwise, so that QCOMPARE
        // prints why a program failed.
        auto run = [](const QString &program, const QStringList &args, const QString &cwd) {
            QProcess p;
            p.setWorkingDirectory(cwd);
            p.start(program, args);
            // However long a loaded machine takes: the bound is the test's
            // CTest TIMEOUT.
            if (!p.waitForFinished(-1))
                return program + QStringLiteral(" did not run: ") + p.errorString();
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                       ? QString()
                       : QStringLiteral("exit %1: ").arg(p.exitCode()) + QString::fromUtf8(p.readAllStandardError());
        };
        const QString ods = dir.filePath(QStringLiteral("t.ods"));
        const QString pkg = dir.filePath(QStringLiteral("pkg"));
        // An OpenDocument package wants mimetype as its first entry, uncompressed and without
        // extra fields. That is why it is added alone with -0 and -X before the second call adds
        // the rest to the same archive.
        QCOMPARE(run(zip, {QStringLiteral("-q0X"), ods, QStringLiteral("mimetype")}, pkg), QString());
        QCOMPARE(run(zip, {QStringLiteral("-qrX"), ods, QStringLiteral("content.xml"), QStringLiteral("META-INF")}, pkg),
                 QString());
        // A profile folder of its own keeps the run apart from the user's settings and from an
        // office already open. The filter numbers choose comma, double quote and UTF-8, which the
        // checks below rely on.
        QCOMPARE(run(soffice,
                     {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                      dir.path(), ods},
                     dir.path()),
                 QString());
        QFile csv(dir.filePath(QStringLiteral("t.csv")));
        QVERIFY2(csv.open(QIODevice::ReadOnly), "soffice wrote no csv");
        // Splitting at line feeds works only because no value in this table contains a line break.
        // Line n of the csv is then row n + 1 of the sheet.
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 14);
        QCOMPARE(lines.at(0).section(QLatin1Char(','), 0, 5), QStringLiteral("TableInfo,Row,Error,Unique,Base Row,Account"));
        QCOMPARE(lines.at(3).section(QLatin1Char(','), 0, 0), QStringLiteral("14"));
        const QString first = lines.at(11);
        // The empty places are the void cells: no table info, row 1, no error, unique 1, no base
        // row, then the account.
        QVERIFY2(first.startsWith(QStringLiteral(",1,,1,,1000,")), qPrintable(first));
        QVERIFY2(first.contains(QString::fromUtf8("\"Größe & <x> \"\"q\"\"\"")), qPrintable(first));
        // Only the leading digits are matched, so the check holds whether the number is shown as
        // -1234.5 or -1234.50. The time below is likewise matched without its milliseconds.
        QVERIFY2(first.contains(QStringLiteral("-1234.5")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("TRUE")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral(",42")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("14:30:05")), qPrintable(first));
        const QString last = lines.at(13);
        QVERIFY2(last.startsWith(QStringLiteral(",3,,3,,2000,\"a,b;c\"\"d\",0.05,")), qPrintable(last));
        QVERIFY2(last.contains(QStringLiteral("2000")), qPrintable(last));
    }

};

// Tests the text export by comparing complete outputs, where kind 1 separates with tabs, 2 with
// commas and 3 with semicolons. Records end with CR LF, and a single line feed closes the table.
class TestConvToTxt : public QObject, ConvTestMessaggi
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaMessaggi(); }
    void cleanupTestCase() { chiudiMessaggi(); }

    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("titles");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text with titles") << 1 << true
                                          << "Account\tAmount\tDate\r\n1000\t-1234.50\t2026-12-31\r\n1010\t\t\r\n\n";
        QTest::newRow("text no titles") << 1 << false << "1000\t-1234.50\t2026-12-31\r\n1010\t\t\r\n\n";
        // Kinds 2 and 3 write values as they are typed in.
        const QString date = TipoDefCampo(TVC_Data).ConvertiPerInputDati(QStringLiteral("20261231"), nullptr);
        QVERIFY(!date.isEmpty() && date != QLatin1String("2026-12-31"));
        QTest::newRow("ascii") << 2 << true << "Account,Amount,Date\r\n1000,-1234.50," + date + "\r\n1010,,\r\n\n";
        QTest::newRow("csv") << 3 << false << "1000;-1234.50;" + date + "\r\n1010;;\r\n\n";
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, titles);
        QFETCH(QString, expected);
        TabDatiFixture f;
        ColonnaList view = f.table->GetVisteList().ColonnaListGet(0);
        // The hidden column holds a value on purpose: neither its text nor its title nor an extra
        // separator may appear.
        view.NcdSetVisibile(TabDatiFixture::NCD_DESCR, false);
        f.table->VisteList().ColonnaListSet(view);
        TipoRiga r;
        r.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("1000"));
        r.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("hidden"));
        r.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("-1234.50"));
        r.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("20261231"));
        f.table->GetRigaList()->AddRiga(r, true);
        f.fill({QStringLiteral("1010")});
        ConvertTo_Parametri options(ConvertTo_Parametri::Txt);
        // Exporting as data leaves out the line with the table's name that
        // trailingEmptyColumnsAndNameLine expects.
        options.esportaComeDati = true;
        options.soloColonneVisibili = true;
        options.conTitoliColonne = titles;
        ConvToTxt conv(options, kind);
        const QString text = txt(conv, f.table);
        // Only the csv case comes here. It ties the separator the writer uses to the one
        // DefStrutDatiExport gives to the import.
        if (!titles && kind != 1)
            QVERIFY(text.startsWith(QStringLiteral("1000") + DefStrutDatiExport::GetCharSeparator(kind)));
        QCOMPARE(text, expected);
        ConvToTxt again(options, kind);
        QCOMPARE(txt(again, f.table), text);
    }

    void rfc4180Quoting()
    {
        ListaContCampo records;
        // Field 6 is missing and field 7 is the highest in use, so each record is written with
        // seven fields, six separators, even the empty one. Separators, quotes, CR and LF cause
        // quoting, and inner quotes are doubled: q"" becomes "q""""".
        ContCampo r;
        for (const auto &v : QVector<QPair<int, QString>>{{1, "a"}, {2, "c;d"}, {3, "say \"hi\""}, {4, "l1\nl2"},
                                                          {5, "cr\r"}, {7, "q\"\""}})
            r.CampoDatiSet(v.first, v.second);
        records.append(r);
        records.append(ContCampo());
        ContCampo s;
        s.CampoDatiSet(2, QStringLiteral("b"));
        records.append(s);
        // The old content must be gone afterwards: the function replaces the string and does not
        // append to it.
        QString out = QStringLiteral("stale");
        ConvToTxt::ConvToStringRfc4180(records, QLatin1Char(';'), out);
        QCOMPARE(out, QStringLiteral("a;\"c;d\";\"say \"\"hi\"\"\";\"l1\nl2\";\"cr\r\";;\"q\"\"\"\"\"\r\n"
                                     ";;;;;;\r\n;b;;;;;\r\n"));
        // The program's reader gives every record back whole.
        ListaContCampo back;
        back.ConvFromString(out, QLatin1Char(';'), true);
        QCOMPARE(back.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(back.at(i).ContentIsSame(records.at(i)), qPrintable(QString::number(i)));
        // An empty list clears the output as well; the string still holds the earlier records at
        // this point.
        ConvToTxt::ConvToStringRfc4180(ListaContCampo(), QLatin1Char(';'), out);
        QCOMPARE(out, QString());
    }

    void trailingEmptyColumnsAndNameLine()
    {
        TabDatiFixture f;
        // Only the account is filled and no titles are written, so the columns behind it are empty
        // throughout and drop out: the line is a, not a,,,. In kinds the separators after 1010
        // stay, because another row fills the later columns.
        f.fill({QStringLiteral("a"), QStringLiteral("b")});
        ConvertTo_Parametri options(ConvertTo_Parametri::Txt);
        options.conTitoliColonne = false;
        options.esportaComeDati = false;
        ConvToTxt conv(options, 2);
        QCOMPARE(txt(conv, f.table), QStringLiteral("Accounts\na\r\nb\r\n\n"));

        TabDatiFixture empty;
        options.esportaComeDati = true;
        ConvToTxt conv2(options, 2);
        QCOMPARE(txt(conv2, empty.table), QStringLiteral("\n"));
        // Without a table both calls return false and leave the stream untouched, without even the
        // closing line feed.
        QString nothing;
        QTextStream s(&nothing);
        QVERIFY(!conv2.Add_Tabella_Header(s, nullptr));
        QVERIFY(!conv2.Add_Tabella(s, nullptr, 0));
        s.flush();
        QVERIFY(nothing.isEmpty());
        QCOMPARE(ConvToTxt::GetReturnMime(), QStringLiteral("text/plain"));
    }

    // On a stream to a file the export writes the same text as on a
    // string, in UTF-8, with a byte-order mark only when the stream asks.
    void onAFileStream_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::newRow("plain") << false;
        QTest::newRow("byte-order mark") << true;
    }
    void onAFileStream()
    {
        QFETCH(bool, mark);
        TabDatiFixture f;
        QStringList keys;
        // The keys mix characters of one, two and four UTF-8 bytes with a quote and a comma, so
        // that long output meets both quoting and multi-byte text at many positions.
        for (int i = 0; i < 6000; ++i)
            keys << QString::fromUtf8("k\xC3\xA4%1 \"q\", \xF0\x9F\x98\x80").arg(i);
        f.fill(keys);
        ConvertTo_Parametri options(ConvertTo_Parametri::Txt);
        options.esportaComeDati = true; // the rows are the first thing written
        ConvToTxt onString(options, 2);
        const QString expected = txt(onString, f.table);
        // Guards the test itself: if the data shrank below 131072 characters, it would no longer
        // cover long output.
        QVERIFY2(expected.size() > 2 * 65536, qPrintable(QString::number(expected.size())));
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QTextStream s(&file);
        // Codec and mark must be set before the first write, since the mark goes in front of
        // everything and the codec decides the bytes.
        s.setCodec("UTF-8");
        s.setGenerateByteOrderMark(mark);
        ConvToTxt onFile(options, 2);
        QVERIFY(onFile.Add_Tabella(s, f.table, 0));
        // A stream on a device holds back text in its buffer; without the flush the end would be
        // missing from file.data().
        s.flush();
        QCOMPARE(s.status(), QTextStream::Ok);
        QCOMPARE(file.data(), (mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + expected.toUtf8());
    }

    void selection()
    {
        TabDatiFixture f;
        for (int i = 0; i < 5; ++i) {
            TipoRiga r;
            r.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("k%1").arg(i));
            r.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("d%1").arg(i));
            r.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("%1.00").arg(i));
            f.table->GetRigaList()->AddRiga(r, true);
        }
        ConvertTo_Parametri options(ConvertTo_Parametri::Txt);
        options.esportaComeDati = true;
        options.soloSelezione = true;
        // Rows count from zero and both ends are included, so 1 and 2 pick k1 and k2. Column 9
        // lies past the last column, and the range simply ends with the table.
        options.primaRiga = 1;
        options.ultimaRiga = 2;
        options.primaColonna = 1;
        options.ultimaColonna = 9;
        ConvToTxt rowsOnly(options, 1);
        // The column range is set but has no effect until selezioneColonne is on. The Date column
        // is empty in these rows, yet it stays because its title is written.
        QCOMPARE(txt(rowsOnly, f.table),
                 QStringLiteral("Account\tDescription\tAmount\tDate\r\nk1\td1\t1.00\t\r\nk2\td2\t2.00\t\r\n\n"));
        options.selezioneColonne = true;
        ConvToTxt both(options, 1);
        QCOMPARE(txt(both, f.table), QStringLiteral("Description\tAmount\tDate\r\nd1\t1.00\t\r\nd2\t2.00\t\r\n\n"));
    }

    // What the program writes its own import reads back unchanged:
    // separators, quotes and line breaks inside values included.
    void readsBackThroughTheImport_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("text") << 1;
        QTest::newRow("ascii") << 2;
        QTest::newRow("csv") << 3;
    }
    void readsBackThroughTheImport()
    {
        QFETCH(int, kind);
        const QStringList values = {QStringLiteral("a,b"),          QStringLiteral("say \"hi\""),
                                    QStringLiteral("line1\nline2"), QStringLiteral("x;y\r\nz\t\"w\""),
                                    QStringLiteral("\""),           QStringLiteral("\"\"quoted\"\""),
                                    QString::fromUtf8("Größe")};
        TabDatiFixture f;
        ColonnaList fields = f.table->GetColonnaList();
        TipoColonna amount = fields.NcdReturnColonna(TabDatiFixture::NCD_IMPORTO);
        // Two decimals are set on the amount so that values such as -1000.25 match the column's
        // definition when read back.
        amount.defCampo.arrotonda.SetDecimals(2);
        QVERIFY(fields.ColonnaReplace(amount, true));
        f.table->VisteList().ColonnaListSet(fields);
        for (int i = 0; i < values.size(); ++i) {
            TipoRiga r;
            r.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("k%1").arg(i));
            r.CampoDatiSet(TabDatiFixture::NCD_DESCR, values.at(i));
            r.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("-%1.25").arg(i * 1000));
            r.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("202601%1").arg(10 + i));
            f.table->GetRigaList()->AddRiga(r, true);
        }
        ConvertTo_Parametri options(ConvertTo_Parametri::Txt);
        options.esportaComeDati = true;
        ConvToTxt conv(options, kind);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("rows.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        {
            // The stream lives in its own block: its destructor flushes the rest of the text,
            // which must happen before the file is closed.
            QTextStream out(&file);
            out.setCodec("UTF-8");
            QVERIFY(conv.Add_Tabella(out, f.table, 0));
        }
        file.close();

        DefStrutDatiExport param;
        param.fileName = file.fileName();
        param.fileKind = kind;
        param.separator = DefStrutDatiExport::GetCharSeparator(kind);
        ListaContCampo list;
        // Record 0 holds the titles, hence the i + 1 below. With seven values the list has nine
        // records: titles, values and the empty one at the end.
        QVERIFY(TipoFileImporta::FileReadInListaCC(param, list));
        // The line feed after the last record is one empty record more.
        QCOMPARE(list.size(), values.size() + 2);
        // Every value is read back as it was written.
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(list.at(i + 1).CampoDatiGet(2), values.at(i));
        // The import steps build on each other: the records give the field map, records and map
        // give the rows, and the check then works on those rows.
        ContCampo map;
        TipoFileImporta::ListaCC_CreaNdcField(f.table, list, map);
        RigaList rows;
        TipoFileImporta::ListaCC_ConvertiInRigaList(f.table, list, map, rows);
        // The argument follows the kind written: 1 for the ISO dates of kind 1, and 2 for kinds 2
        // and 3, whose values are in typed-in form.
        TipoFileImporta::RigaList_VerificaDati(f.table, kind == 1 ? 1 : 2, rows);
        // One row per record, with its values in their stored form; the
        // table's text columns keep no control characters, as when typed.
        QCOMPARE(rows.count(), qint64(values.size() + 1));
        for (int i = 0; i < values.size(); ++i) {
            const TipoRiga &back = rows.at(i);
            // This is a copy, so adjusting the expected description does not touch the table.
            // Values such as "line1\nline2" lose their line feed here.
            TipoRiga orig = f.table->GetRigaList()->at(i);
            orig.CampoDatiSet(TabDatiFixture::NCD_DESCR, CStringTesto::WithoutControlChar(values.at(i)));
            // These are the four columns of the base fixture, compared by number so that a failure
            // names the field.
            for (int ncd : {10, 11, 12, 13})
                QVERIFY2(back.CampoDatiGet(ncd) == orig.CampoDatiGet(ncd),
                         qPrintable(QStringLiteral("row %1 field %2: %3 for %4; messages: %5")
                                        .arg(i)
                                        .arg(ncd)
                                        .arg(back.CampoDatiGet(ncd), orig.CampoDatiGet(ncd), m_msg->GetLogMessaggi())));
        }
    }

};

} // namespace zt_convtoodstxt

using zt_convtoodstxt::TestConvToOds;
using zt_convtoodstxt::TestConvToTxt;
// Programs a test class starts that need its test to wait for them alone
// (tests/CMakeLists.txt gives it a CTest RESOURCE_LOCK per program and a
// longer TIMEOUT):
// ZEL_TEST_STARTS(TestConvToOds, soffice)
ZEL_TEST(TestConvToOds)
ZEL_TEST(TestConvToTxt)
#include "tst_convtoodstxt.moc"
