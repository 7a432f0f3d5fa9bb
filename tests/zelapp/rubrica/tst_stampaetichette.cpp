// Label printing: the label records composed from the rows of an address
// book (field references, escapes, line feeds, missing fields, copies and
// selected rows) and the label document laid out from them (the grid of
// each sheet, start position, direction, page breaks, edge classes, data
// references and the style sheet that sizes the grid).
#include "common/avviodocumenti.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssselector.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/rubrica/stampaetichette.h"
#include "zelapp/rubrica/strustampaetichette.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtTest/QtTest>

namespace zt_stampaetichette {

namespace {

// A4 is 210 x 297 mm; at 72 points to the inch, 210 / 25.4 * 72 gives 595.2756. The builder takes
// the page in points but writes its style sheet in millimetres.
const QSizeF kA4(595.2756, 841.8898);

// Texts of the collected messages, in the order the manager lists their ids. init() clears the
// list first, so a test can compare the whole result with what it alone should have caused.
QStringList messaggi()
{
    QStringList texts;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return texts;
}

// The lines of a label record, "|" between them.
QString righe(const ContCampo &label)
{
    QStringList lines;
    // The upper bound is inclusive: QueryMaxNcdUsed() is itself a line. An unused field between
    // two lines would show up as two bars in a row.
    for (int f = StruStampaEtichette::NCD_BEGIN_TEXT; f <= label.QueryMaxNcdUsed(); ++f)
        lines << label.CampoDatiGet(f);
    return lines.join(QLatin1Char('|'));
}

// A cell as text: "-" for an empty cell, else its lines joined by "|".
QString testoCella(const Report::INode *cell)
{
    // Cells without a label have no children at all. The early return also keeps first() below
    // from running on an empty list, which Qt does not allow.
    if (cell->GetChilds().isEmpty())
        return QStringLiteral("-");
    QString out;
    // Expects one block per cell, with paragraphs in it and text or line break nodes in those.
    // Just the first block is read, and the end of a paragraph adds nothing, so a bar in the
    // result stands for a real line break node.
    const Report::INode *block = cell->GetChilds().first();
    for (const Report::INode *paragraph : block->GetChilds())
        for (const Report::INode *node : paragraph->GetChilds())
            out += node->GetTag() == Report::LineBreakNode::tag ? QStringLiteral("|") : node->GetText();
    return out;
}

// Each table's rows, each row's cells as text separated by blanks.
QStringList griglia(const Report::DocumentNode &doc)
{
    // Gives one string per table, that is per sheet, with "/" between its rows: four labels on a 3
    // x 2 grid read "P1 P2 P3/P4 - -". Node kinds are not checked, so an extra child under a table
    // would appear as a further row and fail the comparison.
    QStringList out;
    for (const Report::INode *table : doc.GetChilds()) {
        QStringList rows;
        for (const Report::INode *row : table->GetChilds()) {
            QStringList cells;
            for (const Report::INode *cell : row->GetChilds())
                cells << testoCella(cell);
            rows << cells.join(QLatin1Char(' '));
        }
        out << rows.join(QLatin1Char('/'));
    }
    return out;
}

// Has three distinct outcomes: the value, an empty string when the rule exists without that
// attribute, and "<no rule>" when no style has the selector. The tests rely on the difference
// between the last two.
QString attributo(const Report::CssStyleSheet &sheet, const QString &selector, const QString &name)
{
    // The selector goes through CssSelector so that it is compared in the form that class writes,
    // not as typed in the test.
    const QString key = Report::CssSelector(selector).ToString();
    for (const Report::CssStyle *style : sheet.GetStyles())
        if (style->GetSelector() == key) {
            const QString *value = style->GetAttribute(Report::CssAttr::GetAttributeId(name));
            return value ? *value : QString();
        }
    return QStringLiteral("<no rule>");
}

} // namespace

// The tests follow the path of a print run: rubrica() fills a table, CreaListaEtichette() turns
// its rows into label records, and StampaEtichette lays them out as a document with a style sheet.
// A builder is given its settings by SetParametri() before CreaDocumento() is called.
class TestStampaEtichette : public QObject
{
    Q_OBJECT

    // An address book whose table 100 holds the rows given as
    // "first name;family name" (an empty text an empty row).
    ZDTabDati *rubrica(const QStringList &rows)
    {
        // Both a document that cannot be created and a failed insert end in a null result, so
        // callers check the table before they use it.
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("400.120"));
        if (!doc)
            return nullptr;
        ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
        // The rows go in at the top, so entry r of the list is table row r. A row the new document
        // already holds moves below them; it stays blank and therefore gives no label.
        if (!rows.isEmpty() && !table->RigheInsert(0, rows.size()))
            return nullptr;
        for (int r = 0; r < rows.size(); ++r) {
            // value() returns an empty string for a part that is not there, so "", ";" and "Anna;"
            // can all be split without a length check. Empty parts are not written, which leaves
            // the row truly empty for the tests on skipped rows.
            const QStringList parts = rows.at(r).split(QLatin1Char(';'));
            if (!parts.value(0).isEmpty())
                table->CampoDatiSet(r, 1011, parts.value(0));
            if (!parts.value(1).isEmpty())
                table->CampoDatiSet(r, 1009, parts.value(1));
        }
        return table;
    }

    static ZelRubrica *tipo(ZDTabDati *table)
    {
        return dynamic_cast<ZelRubrica *>(table->GetZelCartella()->GetZelAction());
    }

    // n rows named "P1" ... "Pn", one label each with the first name.
    QStringList persone(int n)
    {
        QStringList rows;
        // Names count from 1 but rows from 0, so "P20" is table row 19. The closing ";" leaves the
        // family name empty.
        for (int i = 1; i <= n; ++i)
            rows << QStringLiteral("P%1;").arg(i);
        return rows;
    }

private slots:
    // If the start fails, QtTest skips the test functions and goes on to cleanupTestCase().
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // QtTest runs init() and cleanup() around each data row, not just around each function, so
    // messages of one row cannot reach the next.
    void init() { ToolMgr::msgMgr->ClearList(true); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // Each case composes one label from one row. The "preserve" column decides whether blank
    // lines, leading blanks and a final line feed survive.
    void composition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("preserve");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("messages");
        // Two line feeds in a row make one blank line between the two texts; without "preserve" it
        // disappears.
        const QString names = QStringLiteral("Nome: <1011>\n\nCognome: <1009>");
        QTest::newRow("two lines") << names << "Anna;Rossi" << false << "Nome: Anna|Cognome: Rossi" << QStringList();
        // A blank line that is kept is stored as a single blank, not as an empty field, hence the
        // "| |".
        QTest::newRow("blank line kept") << names << "Anna;Rossi" << true << "Nome: Anna| |Cognome: Rossi"
                                         << QStringList();
        // The first name is empty, so the composed text is " Rossi": the blank between the two
        // references has become a leading one.
        QTest::newRow("leading blank trimmed") << "<1011> <1009>" << ";Rossi" << false << "Rossi" << QStringList();
        QTest::newRow("leading blank kept") << "<1011> <1009>" << ";Rossi" << true << " Rossi" << QStringList();
        QTest::newRow("final line feed") << "<1009>\n" << ";Rossi" << false << "Rossi" << QStringList();
        // The final line feed opens one more line, which again holds a single blank.
        QTest::newRow("final line feed kept") << "<1009>\n" << ";Rossi" << true << "Rossi| " << QStringList();
        QTest::newRow("escapes") << "\\<a\\>\\\\b\\c" << "Anna;" << false << "<a>\\bc" << QStringList();
        // Brackets that form no pair vanish, but the blanks around them stay, which is why two
        // blanks stand between the letters.
        QTest::newRow("unclosed and stray") << "x > y < z" << "Anna;" << false << "x  y  z" << QStringList();
        // An unknown reference is printed as it was written, brackets included, and reported with
        // the text between the brackets. For "< >" that text is one blank, for "<>" it is empty,
        // so the last two messages differ just in their trailing blanks.
        QTest::newRow("missing fields")
            << "<XXXXX><25033>< ><>" << "Anna;" << false << "<XXXXX><25033>< ><>"
            << QStringList{"Field not found: XXXXX", "Field not found: 25033", "Field not found:  ",
                           "Field not found: "};
        // Field values are not parsed again: a first name that looks like a reference comes out
        // unchanged.
        QTest::newRow("value printed as is") << "<1011>" << "<1012>;" << false << "<1012>" << QStringList();
    }
    void composition()
    {
        QFETCH(QString, text);
        QFETCH(QString, row);
        QFETCH(bool, preserve);
        QFETCH(QString, lines);
        QFETCH(QStringList, messages);
        ZDTabDati *table = rubrica({row});
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel = text;
        r.preservaLineFeeds = preserve;
        ListaContCampo labels;
        QVERIFY(r.CreaListaEtichette(table, labels));
        QCOMPARE(labels.size(), 1);
        QCOMPARE(righe(labels.first()), lines);
        // The label comes from row 0, and the zero reads back as an empty text; read as a number,
        // as the next test does, the field gives the row index.
        QCOMPARE(labels.first().CampoDatiGet(StruStampaEtichette::NCD_RIGA), QString());
        QCOMPARE(messaggi(), messages);
    }

    void missingFieldsReportedForTheFirstRowOnly()
    {
        ZDTabDati *table = rubrica({"A;", ";", "B;", "C;"});
        QVERIFY(table);
        StruStampaEtichette r;
        // Field 9999 does not exist, so each composed label meets the same unknown reference.
        r.testoLabel = QStringLiteral("<1011> <9999>");
        ListaContCampo labels;
        QVERIFY(r.CreaListaEtichette(table, labels));
        // The empty row 1 gives no label; the others keep their row index.
        QCOMPARE(labels.size(), 3);
        // The labels A, B and C come from table rows 0, 2 and 3. From the second label on, the
        // position in the list and the row index differ, so code that goes back to the table has
        // to use NCD_RIGA.
        QCOMPARE(labels.at(1).CampoDatiGeti(StruStampaEtichette::NCD_RIGA), 2);
        QCOMPARE(righe(labels.at(2)), QStringLiteral("C <9999>"));
        // Three labels contain the unknown reference, yet one message is expected; a long address
        // book would otherwise repeat it for each row.
        QCOMPARE(messaggi(), QStringList{"Field not found: 9999"});
    }

    void emptyComposition()
    {
        ZDTabDati *table = rubrica({"A;"});
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel.clear();
        ListaContCampo labels;
        // A blank text is refused with false, an empty list and one message. That differs from
        // zero copies, which also give no labels but count as success.
        QVERIFY(!r.CreaListaEtichette(table, labels));
        QVERIFY(labels.isEmpty());
        QCOMPARE(messaggi(), QStringList{"Selection fields area for printing labels is blank"});
    }

    void copiesAndSelection_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("selectedOnly");
        QTest::addColumn<QString>("labels");
        // The copies of a row stand next to each other, "A A B B", and not as repeated runs of the
        // list.
        QTest::newRow("two copies") << 2 << false << "A A B B C C";
        // Zero copies is a valid setting: the call still returns true and the list stays empty.
        QTest::newRow("no copies") << 0 << false << "";
        // The range counts rows from 0 and includes both ends, so 1 to 2 leaves out A.
        QTest::newRow("rows 1 to 2") << 1 << true << "B C";
    }
    void copiesAndSelection()
    {
        QFETCH(int, copies);
        QFETCH(bool, selectedOnly);
        QFETCH(QString, labels);
        ZDTabDati *table = rubrica({"A;", "B;", "C;"});
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel = QStringLiteral("<1011>");
        r.nrCopie = copies;
        r.soloRigheSelezionate = selectedOnly;
        // The range is set in each case but counts only with soloRigheSelezionate; the "two
        // copies" case still prints row 0.
        r.primaRigaSelezionata = 1;
        r.ultimaRigaSelezionata = 2;
        ListaContCampo list;
        QVERIFY(r.CreaListaEtichette(table, list));
        QStringList got;
        for (const ContCampo &label : list)
            got << righe(label);
        QCOMPARE(got.join(QLatin1Char(' ')), labels);
    }

    // Start row and column count from 0. Direction 0 fills each row from the left, 1 from the
    // right.
    void grid_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("grid");
        // A 3 x 2 grid keeps the sheets short.
        QTest::newRow("plain") << 4 << 0 << 0 << 0 << QStringList{"P1 P2 P3/P4 - -"};
        // On a 3 x 2 grid this start skips 1 * 3 + 2 = 5 cells. One cell is left for P1, and the
        // other three labels open a second sheet.
        QTest::newRow("start row 1 column 2") << 4 << 1 << 2 << 0 << QStringList{"- - -/- - P1", "P2 P3 P4"};
        // Row 2 and column 3 are both one past the end of the grid; such a start is ignored and
        // printing begins in the first cell.
        QTest::newRow("start beyond the grid") << 2 << 2 << 3 << 0 << QStringList{"P1 P2 -"};
        // The start column counts in the print direction too: the right cell is skipped, P1 takes
        // the middle and P2 the left one. The next row starts at the right again.
        QTest::newRow("right to left") << 4 << 0 << 1 << 1 << QStringList{"P2 P1 -/- P4 P3"};
        QTest::newRow("second sheet") << 7 << 0 << 0 << 0 << QStringList{"P1 P2 P3/P4 P5 P6", "P7 - -"};
        // Without labels the document still gets one full sheet of empty cells, not an empty
        // document.
        QTest::newRow("no rows") << 0 << 1 << 1 << 0 << QStringList{"- - -/- - -"};
    }
    void grid()
    {
        QFETCH(int, rows);
        QFETCH(int, startRow);
        QFETCH(int, startColumn);
        QFETCH(int, direction);
        QFETCH(QStringList, grid);
        ZDTabDati *table = rubrica(persone(rows));
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel = QStringLiteral("<1011>");
        // Smaller than the default of 3 x 8, so that the expected sheets can be written out in
        // full.
        r.nrLabelOriz = 3;
        r.nrLabelVert = 2;
        r.rigaInizio = startRow;
        r.colonnaInizio = startColumn;
        r.direzioneDiStampa = direction;
        StampaEtichette builder(tipo(table), table, TabDatiSelection(table->GetColonnaList()));
        QCOMPARE(builder.SetParametri(r), true);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(builder.CreaDocumento(&doc, &sheet, kA4, QMarginsF()));
        QCOMPARE(griglia(doc), grid);
        // The page break class belongs to each table except the first, so a new sheet starts
        // between tables but not ahead of the document.
        for (int t = 0; t < doc.GetChilds().size(); ++t)
            QCOMPARE(doc.GetChilds().at(t)->GetClasses().contains(QStringLiteral("pagebreakbefore")), t > 0);
    }

    void firstSheetAfterStartPosition()
    {
        ZDTabDati *table = rubrica(persone(30));
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel = QStringLiteral("<1011>");
        // The default grid holds 3 * 8 = 24 labels. This start skips 1 * 3 + 2 = 5 cells, so the
        // first sheet takes 19 of the 30 labels and the second the remaining 11.
        r.rigaInizio = 1;
        r.colonnaInizio = 2;
        StampaEtichette builder(tipo(table), table, TabDatiSelection(table->GetColonnaList()));
        QVERIFY(builder.SetParametri(r));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(builder.CreaDocumento(&doc, &sheet, kA4, QMarginsF()));
        const QStringList tables = griglia(doc);
        QCOMPARE(tables.size(), 2);
        // Each label holds exactly one "P" and an empty cell none, so counting the letter counts
        // the labels.
        QCOMPARE(tables.first().count(QLatin1Char('P')), 19);
        QVERIFY(tables.first().startsWith(QStringLiteral("- - -/- - P1/P2 P3 P4")));
        QVERIFY(tables.at(1).startsWith(QStringLiteral("P20 P21 P22/")));

        // The references follow the label cells: the cell's data reference
        // is its index, the reference names the row.
        const QList<TipoMessaggio> refs = builder.GetDocReferences();
        // One reference per label; the five skipped cells add none. Index and row agree here
        // because each row gives exactly one label.
        QCOMPARE(refs.size(), 30);
        QCOMPARE(refs.at(19).nrRiga, qint64(19));
        QCOMPARE(refs.at(19).GetDataUnit(), table);
        const Report::INode *firstOfSecond = doc.GetChilds().at(1)->GetChilds().first()->GetChilds().first();
        QCOMPARE(firstOfSecond->GetDataRef(), qint64(19));
        // The first cell of a sheet touches the top and left edges and gets a class for each,
        // which the style sheet uses to add padding where the printer cannot print.
        QCOMPARE(firstOfSecond->GetClasses(),
                 (QStringList{"top-printer-margin", "left-printer-margin"}));
        // Row 1, column 0 of the first sheet is one of the skipped cells. It lies on the left edge
        // but has no edge class, since it holds no text to protect.
        const Report::INode *emptyCell = doc.GetChilds().first()->GetChilds().at(1)->GetChilds().first();
        QVERIFY(emptyCell->GetClasses().isEmpty());
        // Compared with a newly made cell, so that the test does not depend on which value means
        // "no reference".
        QCOMPARE(emptyCell->GetDataRef(), Report::TableCellNode().GetDataRef());
        // Row 7, column 2 is the bottom right corner of the 3 x 8 grid.
        const Report::INode *lastRowRight = doc.GetChilds().first()->GetChilds().at(7)->GetChilds().at(2);
        QCOMPARE(lastRowRight->GetClasses(), (QStringList{"bottom-printer-margin", "right-printer-margin"}));
        QCOMPARE(doc.GetTitle(), QStringLiteral(" Labels"));
    }

    void styleSheet_data()
    {
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("shrink");
        QTest::addColumn<double>("printerMargin");
        QTest::newRow("centred, shrink, printer inside") << true << true << 0.0;
        QTest::newRow("left, hidden, wide printer margin") << false << false << 20.0;
    }
    void styleSheet()
    {
        QFETCH(bool, centred);
        QFETCH(bool, shrink);
        QFETCH(double, printerMargin);
        ZDTabDati *table = rubrica({"A;"});
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel = QStringLiteral("<1011>");
        r.isCenterTextOriz = centred;
        r.isCenterTextVert = centred;
        r.isCorpoAuto = shrink;
        // Margins are in tenths of a millimetre, so 25 becomes the 2.5mm expected for the page.
        r.margineFoglioAlto = 25;
        StampaEtichette builder(tipo(table), table, TabDatiSelection(table->GetColonnaList()));
        QVERIFY(builder.SetParametri(r));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        const QMarginsF margins(printerMargin, printerMargin, printerMargin, printerMargin);
        QVERIFY(builder.CreaDocumento(&doc, &sheet, kA4, margins));
        QCOMPARE(attributo(sheet, "@page", "margin-left"), QStringLiteral("0mm"));
        QCOMPARE(attributo(sheet, "@page", "margin-top"), QStringLiteral("2.5mm"));
        QCOMPARE(attributo(sheet, "table", "width"), QStringLiteral("210mm"));
        // Three labels share the 210 mm of the page: 70 mm each.
        QCOMPARE(attributo(sheet, "td", "width"), QStringLiteral("70mm"));
        QCOMPARE(attributo(sheet, "col", "width"), QStringLiteral("70mm"));
        // The top margin is taken off before the height is divided: (297 - 2.5) / 8 = 36.8125 mm.
        QCOMPARE(attributo(sheet, "tr", "height"), QStringLiteral("36.8125mm"));
        // The limit for shrinking is the smallest font size over the default one: 8 / 12 =
        // 0.666667.
        QCOMPARE(attributo(sheet, "td", "overflow-shrink-max"), QStringLiteral("0.666667"));
        QCOMPARE(attributo(sheet, "td", "overflow"), shrink ? QStringLiteral("shrink") : QStringLiteral("hidden"));
        QCOMPARE(attributo(sheet, "td", "vertical-align"), centred ? QStringLiteral("middle") : QStringLiteral("top"));
        QCOMPARE(attributo(sheet, "td", "text-align"), centred ? QStringLiteral("center") : QStringLiteral("left"));
        // The empty string means that the .label rule exists but sets no display; a rule that was
        // not there at all would read "<no rule>".
        QCOMPARE(attributo(sheet, ".label", "display"), centred ? QStringLiteral("inline") : QString());
        QCOMPARE(attributo(sheet, ".label", "margin-top"), QStringLiteral("1mm"));
        QCOMPARE(attributo(sheet, ".labeltext", "font-size"), QStringLiteral("12pt"));
        QCOMPARE(attributo(sheet, ".labeltext", "hanging-ident"), QStringLiteral("0.5em"));
        // 20 points are 7.05556 mm: beyond sheet and label margin on the
        // left (1 mm), not at the top (2.5 + 1 mm) by 3.55556 mm.
        if (printerMargin > 0) {
            QCOMPARE(attributo(sheet, "td.left-printer-margin", "padding-left"), QStringLiteral("6.05556mm"));
            QCOMPARE(attributo(sheet, "td.top-printer-margin", "padding-top"), QStringLiteral("3.55556mm"));
        } else {
            // With no printer margin to make up for, the rule itself is left out rather than
            // written with a zero padding.
            QCOMPARE(attributo(sheet, "td.left-printer-margin", "padding-left"), QStringLiteral("<no rule>"));
        }
        // Rules are reused on a second build into the same sheet.
        const int rules = sheet.GetStyles().size();
        Report::DocumentNode again;
        QVERIFY(builder.CreaDocumento(&again, &sheet, kA4, margins));
        QCOMPARE(sheet.GetStyles().size(), rules);
    }

    // The labels as a person gets them on paper. With the text centred
    // horizontally, the block of a label's lines stands in the middle of
    // its label, as far from the left edge as from the right; without, it
    // starts at the label's left margin (1 mm). Either way the lines are
    // flush left among themselves.
    void horizontalCentringOnPaper_data()
    {
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("shrink");
        QTest::newRow("centred") << true << false;
        QTest::newRow("centred, shrink to fit") << true << true;
        QTest::newRow("left") << false << false;
        QTest::newRow("left, shrink to fit") << false << true;
    }
    void horizontalCentringOnPaper()
    {
        QFETCH(bool, centred);
        QFETCH(bool, shrink);
        // Both names consist of two words, so the address always begins at the third word of a
        // label, and their different lengths give blocks of different width.
        ZDTabDati *table = rubrica({"Anna;Rossi", "Bartholomew;Li"});
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel = QStringLiteral("<1011> <1009>\nMain Street 12\n8000 Zurich");
        r.isCenterTextOriz = centred;
        r.isCorpoAuto = shrink;
        StampaEtichette builder(tipo(table), table, TabDatiSelection(table->GetColonnaList()));
        QVERIFY(builder.SetParametri(r));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(builder.CreaDocumento(&doc, &sheet, kA4, QMarginsF()));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("labels.pdf");
        QVERIFY(Report::ReportExporterTool(doc, sheet, kA4).ExportPdf(pdf));
        // The words have to be read while dir is in scope, because QTemporaryDir deletes the
        // folder with the PDF when it is destroyed.
        const QList<ZelTest::PdfWord> words = ZelTest::PageWords(pdf, 1);
        // Three labels across an A4 sheet without margins: 70 mm each; the
        // cell's gap may move the text by 2 points.
        const qreal label = 210.0 / 3 / 25.4 * 72;
        // One millimetre is about 2.83 points, which is the default label margin of 10 tenths.
        const qreal millimetre = 72 / 25.4;
        const qreal tolerance = 3;
        // Two rows were printed, so just the first two of the three columns hold a label.
        for (int column = 0; column < 2; ++column) {
            qreal left = 1e9, right = -1e9;
            QMap<qreal, qreal> lineStarts; // top of a line -> its first word's left
            QStringList texts;
            for (const ZelTest::PdfWord &w : words) {
                // A word belongs to the column in which its centre lies.
                if (w.box.center().x() < column * label || w.box.center().x() > (column + 1) * label)
                    continue;
                texts << w.text;
                left = qMin(left, w.box.left());
                right = qMax(right, w.box.right());
                const qreal top = std::round(w.box.top());
                // A key that is not there yet would read as 0 and win the minimum, hence the
                // contains() test. Rounding the top puts words of one line under one key in spite
                // of small fractions.
                lineStarts[top] = lineStarts.contains(top) ? qMin(lineStarts[top], w.box.left()) : w.box.left();
            }
            // The first two words are the names, which differ between the labels; the rest of the
            // address is the same in both.
            QCOMPARE(texts.mid(2), (QStringList{"Main", "Street", "12", "8000", "Zurich"}));
            QCOMPARE(lineStarts.size(), 3);
            for (qreal start : lineStarts)
                QVERIFY2(qAbs(start - left) < 0.5, qPrintable(texts.join(' ')));
            // The free space to the left and right of the whole block, measured inside its own
            // label. Equal spaces mean a centred block.
            const qreal before = left - column * label;
            const qreal after = (column + 1) * label - right;
            const QString where = QStringLiteral("%1: %2 pt before, %3 pt after").arg(texts.first()).arg(before).arg(after);
            // The left-aligned case also asks for clearly more space after the text than before
            // it; otherwise a block that filled its label could pass as either.
            if (centred)
                QVERIFY2(qAbs(before - after) < tolerance, qPrintable(where));
            else
                QVERIFY2(qAbs(before - millimetre) < tolerance && after > before + 20, qPrintable(where));
        }
    }

    void noGridWithoutARoomyCell_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<double>("sheetMargin");
        QTest::addColumn<double>("labelMarginX");
        QTest::addColumn<double>("labelMarginY");
        QTest::addColumn<QString>("message");
        QTest::newRow("none across") << 0 << 8 << 0.0 << 0.0 << 0.0
                                     << "Number of horizontal or vertical labels incorrectly inserted";
        QTest::newRow("none down") << 3 << 0 << 0.0 << 0.0 << 0.0
                                   << "Number of horizontal or vertical labels incorrectly inserted";
        // 2200 tenths are 220 mm, more than the 210 mm of the page. The test also sets the top
        // margin to twice that value.
        QTest::newRow("margins wider than the page")
            << 3 << 8 << 2200.0 << 0.0 << 0.0 << "Label size incorrect: check margins and borders.";
        // A4 across 3: labels 70 mm wide; down 8: 37.125 mm high. The
        // label's margins on both sides leave no room inside it.
        QTest::newRow("label margins wider than the label")
            << 3 << 8 << 0.0 << 360.0 << 0.0 << "Label size incorrect: check margins and borders.";
        // Each side takes 19 mm, together 38 of the 37.125 mm available.
        QTest::newRow("label margins higher than the label")
            << 3 << 8 << 0.0 << 0.0 << 190.0 << "Label size incorrect: check margins and borders.";
    }
    void noGridWithoutARoomyCell()
    {
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(double, sheetMargin);
        QFETCH(double, labelMarginX);
        QFETCH(double, labelMarginY);
        QFETCH(QString, message);
        ZDTabDati *table = rubrica({"A;"});
        QVERIFY(table);
        StruStampaEtichette r;
        r.testoLabel = QStringLiteral("<1011>");
        r.nrLabelOriz = across;
        r.nrLabelVert = down;
        r.margineFoglioSx = sheetMargin;
        r.margineFoglioAlto = sheetMargin * 2;
        r.margineLabelSx = r.margineLabelDx = labelMarginX;
        r.margineLabelAlto = r.margineLabelBasso = labelMarginY;
        StampaEtichette builder(tipo(table), table, TabDatiSelection(table->GetColonnaList()));
        // Unusable measures are still accepted here; they are refused when the document is built,
        // once the page size is known.
        QVERIFY(builder.SetParametri(r));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // A refused build leaves both the document and the style sheet untouched and gives exactly
        // one message.
        QVERIFY(!builder.CreaDocumento(&doc, &sheet, kA4, QMarginsF()));
        QVERIFY(doc.GetChilds().isEmpty());
        QVERIFY(sheet.GetStyles().isEmpty());
        QCOMPARE(messaggi(), QStringList{message});
    }

private:
    // Shared by all tests of the class: started once in initTestCase(), closed in
    // cleanupTestCase(). The documents behind the tables of rubrica() come from it, so a table
    // must not be used after cleanup().
    AvvioDocumenti m_avvio;
};

} // namespace zt_stampaetichette

using zt_stampaetichette::TestStampaEtichette;
// The class uses Q_OBJECT inside a .cpp, so the code that moc generates has to be included at the
// end, after the class is complete.
ZEL_TEST(TestStampaEtichette)
#include "tst_stampaetichette.moc"
