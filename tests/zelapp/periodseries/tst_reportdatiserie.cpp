// Printing the rows of a table with value series: amounts and percentages
// by the style, the cells of each kind of column, the column headings of a
// section, the row tests, and a section printed from computed series into
// an XHTML page that xmllint reads.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/reporthtmlout.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/periodseries/reportcalcolaserie.h"
#include "zelapp/periodseries/reportdatiserie.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/reportlayout/reportitembase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportdatiserie {

using Report::TableCellNode;
using Report::TableNode;
using Report::TableRowNode;

// The attributes by which the tests recognise a printed cell (column and series) and a printed row
// (its section), independently of text and style classes.
const char *const kTestNode = "data-test-node";
const char *const kTestSection = "data-test-section";

// Makes a column by hand, without the calculator. gr2 selects how a cell is filled: COLVIRTUAL for
// cells the printer composes, COLTEXT for a text of the table, empty for a series value. ncd is
// the table column read, -1 for virtual columns. The id also becomes the column's only style
// class, which the cells are expected to carry.
ColonnaReport rdsColonna(const char *id, const char *gr2, int ncd, int idSerie = -1, bool visibile = true)
{
    ColonnaReport c;
    c.idColonna = QString::fromLatin1(id);
    c.gr2Colonna = QString::fromLatin1(gr2);
    c.grColonna = QStringLiteral("BALANCE");
    c.ncd = ncd;
    c.idSerie = idSerie;
    c.visibile = visibile;
    c.listaClassi = QStringList{c.idColonna};
    return c;
}

// The accounts table of a double-entry book as the printed table: group A
// (row 0), account 1000 (row 1), a section row "Notes" (row 2), with an
// amount in 16003, a row percentage in 16005 and a percentage difference
// in 16011 on the first two rows.
struct RdsLibro
{
    // The printer is built from the accounting, the style and the parameters, so these three are
    // declared before it; members are initialised in the order of their declaration. The printer
    // sees later changes to stile, and the tests rely on that.
    RdsLibro() : libro(100, 100), printer(libro.conta, stile, sub)
    {
        // The amounts are written straight into the cells and the book is not recalculated, so the
        // printer meets exactly these texts, whatever the accounting would compute.
        libro.set(ContBase::TAB_CONTI,
                  {rigaConta({{1010, "A"}, {1012, "Assets"}, {16003, "-1234.50"}, {16005, "12.34"}, {16011, "-5.55"}}),
                   rigaConta({{1011, "1000"}, {1012, "Cash"}, {1050, "EUR"}, {16003, "1234.56"}, {16005, "-12.345"},
                              {16011, "7.25"}}),
                   rigaConta({{1012, "Notes"}, {16003, "99.00"}})});
        table = libro.doc->GetTabDati(ContBase::TAB_CONTI);
        printer.SetTabDati(table);
        // Starting values for the tests that don't set their own; amounts() and percentages()
        // replace what they need.
        stile.csFormatoNumeroNegativo = QStringLiteral("-100.00");
        stile.csFormatoZero = QStringLiteral("-.-");
    }
    // An item of the row (its options taken).
    ReportItemBase *item(int row, bool groupAsAccount = false)
    {
        auto *options = new ParametriReport();
        // The option is set only when asked for. Otherwise it stays undefined, which is not the
        // same as an explicit false.
        if (groupAsAccount)
            options->GruppoParificatoAConto(TriStateBool(true));
        auto *i = new ReportItemBase(&printer, row, options, &root);
        // The item joins the tree of root, which lives as long as the book, so the pointer
        // returned stays valid for the whole test and is not to be deleted.
        root.AddFiglio(i);
        return i;
    }

    LibroConta libro;
    DatiStileReport stile;
    CreaListaSerie_Parametri sub;
    ReportDatiSerie printer;
    ZDTabDati *table = nullptr;
    ReportItemBase root;
};

// The texts of the direct children in printing order. A cell that is left out shortens the list,
// while an empty cell leaves an empty text, so the tests can tell the two apart.
QStringList textsOf(const Report::INode *row)
{
    QStringList out;
    for (const Report::INode *c : row->GetChilds())
        out << c->GetText();
    return out;
}

// An empty result means that the page is well formed. Anything xmllint writes to its error output
// counts as a failure, a mere warning included.
QString xmlLintErrors(const QString &file)
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A missing xmllint gives a text and not an empty result, so the test fails visibly instead of
    // passing without having checked anything.
    if (path.isEmpty())
        return QStringLiteral("xmllint is not installed");
    QProcess process;
    // With --noout only complaints are written and not the document itself; --nonet keeps xmllint
    // from fetching a DTD over the network.
    process.start(path, {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
    process.waitForFinished(-1);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // A failing exit code without any message would otherwise look like success.
    if (process.exitCode() != 0 && errors.isEmpty())
        return QStringLiteral("xmllint exit code %1").arg(process.exitCode());
    return errors;
}

class TestReportDatiSerie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void amounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("cents");
        QTest::addColumn<bool>("thousands");
        QTest::addColumn<QString>("negative");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("zeroShown");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("classes");
        const QStringList plain{"amount"};
        const QStringList neg{"amount", "negative"};
        // The negative format is a pattern that shows where the sign goes: around, before or after
        // the number. "red" joins the classes only when the style asks for it and the amount is
        // negative.
        QTest::newRow("negative in brackets, red")
            << "-1234.50" << true << false << "(100.00)" << true << true << "-.-" << "(1'234.50)"
            << QStringList{"amount", "negative", "red"};
        QTest::newRow("negative with minus") << "-1234.50" << true << false << "-100.00" << false << true << ""
                                             << "-1'234.50" << neg;
        QTest::newRow("negative with trailing minus") << "-1234567.50" << true << false << "100.00-" << false << true
                                                      << "" << "1'234'567.50-" << neg;
        // A format that is not recognised prints no text at all, but the cell keeps its classes,
        // so the amount still counts as negative.
        QTest::newRow("unknown negative format") << "-5.00" << true << false << "neg" << true << true << ""
                                                 << "" << QStringList{"amount", "negative", "red"};
        // Rounded, not cut off: 1234.56 becomes 1'235, and -1234.49 below becomes -1'234.
        QTest::newRow("without cents") << "1234.56" << false << false << "-100.00" << false << true << ""
                                       << "1'235" << plain;
        QTest::newRow("without cents, negative") << "-1234.49" << false << false << "-100.00" << false << true
                                                 << "" << "-1'234" << neg;
        // Dividing by a thousand also drops the decimals, even with cents switched on: 1234.56 /
        // 1000 = 1.23 prints as 1, and 7654321 / 1000 = 7654.321 as 7'654.
        QTest::newRow("in thousands") << "1234.56" << true << true << "-100.00" << false << true << "" << "1"
                                      << plain;
        QTest::newRow("in thousands, large") << "-7654321.00" << true << true << "(100.00)" << false << true << ""
                                             << "(7'654)" << neg;
        // An empty amount is treated as zero and prints the zero format as it stands.
        QTest::newRow("zero shown") << "" << true << false << "-100.00" << false << true << "-.-" << "-.-"
                                    << QStringList{"amount", "zero"};
        // Hiding zeros empties the text only; the cell is still there with its "zero" class.
        QTest::newRow("zero not shown") << "" << true << false << "-100.00" << false << false << "-.-" << ""
                                        << QStringList{"amount", "zero"};
        // The zero format "0.00" follows the cents setting: it prints "0.00" with cents and "0"
        // without, unlike "-.-", which is a fixed text.
        QTest::newRow("zero format 0.00, cents") << "" << true << false << "-100.00" << false << true << "0.00"
                                                 << "0.00" << QStringList{"amount", "zero"};
        QTest::newRow("zero format 0.00, no cents") << "" << false << false << "-100.00" << false << true << "0.00"
                                                    << "0" << QStringList{"amount", "zero"};
    }
    void amounts()
    {
        QFETCH(QString, amount);
        QFETCH(bool, cents);
        QFETCH(bool, thousands);
        QFETCH(QString, negative);
        QFETCH(bool, red);
        QFETCH(bool, zeroShown);
        QFETCH(QString, zero);
        QFETCH(QString, text);
        QFETCH(QStringList, classes);
        RdsLibro b;
        // The style is changed after the printer was built and holds from the next cell printed.
        b.stile.visualizzaCentesimi = cents;
        b.stile.dividiPerMille = thousands;
        b.stile.csFormatoNumeroNegativo = negative;
        b.stile.visualizzaInRossoNegativi = red;
        b.stile.visualizzaImportiZero = zeroShown;
        b.stile.csFormatoZero = zero;
        TableRowNode row;
        // The cell returned already belongs to the row; it must not be deleted here.
        TableCellNode *cell = b.printer.StampaImporto(&row, CStringW(amount));
        QCOMPARE(cell->GetText(), text);
        QCOMPARE(cell->GetClasses(), classes);
        QCOMPARE(row.GetChilds().count(), 1);
        QVERIFY(row.GetChilds().first() == cell);
    }

    // Amounts print only with an accounting; a negative cell made for a
    // positive amount is not added.
    void amountsNeedAnAccounting()
    {
        DatiStileReport stile;
        stile.csFormatoZero = QStringLiteral("-.-");
        CreaListaSerie_Parametri sub;
        ReportDatiSerie none(nullptr, stile, sub);
        TableRowNode row;
        // Without an accounting the cell is returned but not added to the row, so the caller owns
        // it and the unique_ptr has to free it. It keeps the class "amount" but has no text, not
        // even the zero format set above.
        std::unique_ptr<TableCellNode> cell(none.StampaImporto(&row, CStringW(QStringLiteral("-3.00"))));
        QCOMPARE(cell->GetText(), QString());
        QCOMPARE(cell->GetClasses(), QStringList{"amount"});
        QVERIFY(row.GetChilds().isEmpty());
        QVERIFY(none.GetStringaImportoZero().isEmpty());

        RdsLibro b;
        // A row printed without an accounting has no amount cells.
        none.SetTabDati(b.table);
        // Four columns are asked for and two are printed: the series amount is left out, and so is
        // the text column on 1025, which holds a balance. Plain texts need no accounting.
        none.SetListaColonne({rdsColonna("VIRTUAL_DESCRIPTION", "COLVIRTUAL", -1),
                              rdsColonna("ACTUAL", "", 16003, 1), rdsColonna("TEXT_COLUMN::Account", "COLTEXT", 1011),
                              rdsColonna("TEXT_COLUMN::Balance", "COLTEXT", 1025)});
        std::unique_ptr<Report::INode> printed(none.StampaRiga(nullptr, b.item(1), false, 0));
        QCOMPARE(textsOf(printed.get()), (QStringList{"Cash", "1000"}));

        // The same ownership as above: a positive amount gives a cell without classes that stays
        // outside the row, so it has to be freed here.
        std::unique_ptr<TableCellNode> positive(b.printer.StampaImportoNegativo(&row, CStringW(QStringLiteral("3.00"))));
        QVERIFY(positive->GetClasses().isEmpty());
        QVERIFY(row.GetChilds().isEmpty());
    }

    void percentages_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("classes");
        // Percentages are rounded to one decimal: -12.345 gives -12.3%. They follow the style for
        // the red colour, but the sign is a leading minus whatever the negative format says.
        QTest::newRow("negative") << "-12.345" << false << "-.-" << "-12.3%"
                                  << QStringList{"percentage", "negative"};
        QTest::newRow("negative, red") << "-12.345" << true << "-.-" << "-12.3%"
                                       << QStringList{"percentage", "negative", "red"};
        // 12345.67 gives 12345.7%, without the thousands separator that amounts get. It is
        // positive, so asking for red changes nothing.
        QTest::newRow("large, no grouping") << "12345.67" << true << "-.-" << "12345.7%"
                                            << QStringList{"percentage"};
        // An empty value counts as zero. The zero format "0.00" becomes "0.0%", with the single
        // decimal of percentages, while another format is printed as it is, without a percent
        // sign.
        QTest::newRow("empty, zero format 0.00") << "" << false << "0.00" << "0.0%"
                                                 << QStringList{"percentage", "zero"};
        QTest::newRow("empty, zero format -.-") << "" << false << "-.-" << "-.-"
                                                << QStringList{"percentage", "zero"};
    }
    void percentages()
    {
        QFETCH(QString, value);
        QFETCH(bool, red);
        QFETCH(QString, zero);
        QFETCH(QString, text);
        QFETCH(QStringList, classes);
        RdsLibro b;
        b.stile.visualizzaInRossoNegativi = red;
        b.stile.csFormatoZero = zero;
        TableRowNode row;
        TableCellNode *cell = b.printer.StampaPercentuale(&row, CStringW(value));
        QCOMPARE(cell->GetText(), text);
        QCOMPARE(cell->GetClasses(), classes);
        QCOMPARE(row.GetChilds().count(), 1);
    }

    // Inverting turns amounts and percentage differences, never row
    // percentages; each series cell names its column and series.
    void rowCellsAndInversion_data()
    {
        QTest::addColumn<bool>("invert");
        QTest::addColumn<QStringList>("texts");
        // The stored values are 1234.56, -12.345 and 7.25, the last rounded to 7.3%. Inverted, the
        // first and the last change their sign and the row percentage in the middle stays at
        // -12.3%.
        QTest::newRow("as stored") << false << QStringList{"1000", "Cash", "1'234.56", "-12.3%", "7.3%"};
        QTest::newRow("inverted") << true << QStringList{"1000", "Cash", "-1'234.56", "-12.3%", "-7.3%"};
    }
    void rowCellsAndInversion()
    {
        QFETCH(bool, invert);
        QFETCH(QStringList, texts);
        RdsLibro b;
        // Six columns and five cells: the last column is not visible and leaves no cell behind,
        // not even an empty one.
        b.printer.SetListaColonne({rdsColonna("VIRTUAL_ACCOUNT", "COLVIRTUAL", -1),
                                   rdsColonna("VIRTUAL_DESCRIPTION", "COLVIRTUAL", -1),
                                   rdsColonna("ACTUAL", "", 16003, 1),
                                   rdsColonna("ACTUAL_ROWPERCENTAGE", "", 16005, 1),
                                   rdsColonna("ACTUAL_DIFFPERC_PREVYEAR", "", 16011, 2),
                                   rdsColonna("ACTUAL_OPENING", "", 16000, 1, false)});
        // Given no table, the printed row has no parent, so the caller owns it.
        std::unique_ptr<Report::INode> row(b.printer.StampaRiga(nullptr, b.item(1), invert, 0));
        QCOMPARE(textsOf(row.get()), texts);
        const QList<Report::INode *> &cells = row->GetChilds();
        // A column without a series is named by its id alone; one with a series gets the number
        // appended, so two series of the same column stay distinguishable.
        QCOMPARE(cells.at(0)->GetAttribute(kTestNode), QStringLiteral("VIRTUAL_ACCOUNT"));
        QCOMPARE(cells.at(0)->GetClasses(), (QStringList{"accountnr", "VIRTUAL_ACCOUNT"}));
        QCOMPARE(cells.at(2)->GetAttribute(kTestNode), QStringLiteral("ACTUAL_1"));
        QCOMPARE(cells.at(4)->GetAttribute(kTestNode), QStringLiteral("ACTUAL_DIFFPERC_PREVYEAR_2"));
        QVERIFY(cells.at(2)->GetClasses().contains(QStringLiteral("ACTUAL")));
        // The row itself is marked with its account number, so that a test or a tool can find it
        // without going by its position.
        QCOMPARE(row->GetAttribute(kTestSection), QStringLiteral("CONTO_1000"));
    }

    // The account column just before the description: the description
    // covers it on rows whose account cell would be empty.
    void descriptionSpan_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("groupAsAccount");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("span");
        // Row 0 has no account number, so its description takes the place of the empty account
        // cell: two cells, the first spanning two columns.
        QTest::newRow("group row") << 0 << false << QStringList{"Assets", "-1'234.50"} << 2;
        // A group treated as an account shows its own code "A" in the account column. That cell is
        // then not empty and the description keeps its single column.
        QTest::newRow("group as account") << 0 << true << QStringList{"A", "Assets", "-1'234.50"} << 1;
        QTest::newRow("account row") << 1 << false << QStringList{"1000", "Cash", "1'234.56"} << 1;
        // The row holds 99.00 in 16003, yet the series cell stays empty: a row with neither
        // account nor group prints no amounts.
        QTest::newRow("section row: no amounts") << 2 << false << QStringList{"Notes", ""} << 2;
    }
    void descriptionSpan()
    {
        QFETCH(int, row);
        QFETCH(bool, groupAsAccount);
        QFETCH(QStringList, texts);
        QFETCH(int, span);
        RdsLibro b;
        b.printer.SetListaColonne({rdsColonna("VIRTUAL_ACCOUNT", "COLVIRTUAL", -1),
                                   rdsColonna("VIRTUAL_DESCRIPTION", "COLVIRTUAL", -1),
                                   rdsColonna("ACTUAL", "", 16003, 1)});
        ReportItemBase *item = b.item(row, groupAsAccount);
        // The span asked for in advance has to agree with the one found in the printed cell below.
        QCOMPARE(b.printer.GetNumeroColonneDescription(item), span);
        TableNode table;
        // Here the row is added to the table, which owns it, so it is not freed separately.
        Report::INode *printed = b.printer.StampaRiga(&table, item, false, 0);
        QCOMPARE(textsOf(printed), texts);
        // With three cells the account comes first and the description second. With two the
        // account cell was left out altogether, so the description is the first.
        const Report::INode *descr = printed->GetChilds().at(texts.count() == 3 ? 1 : 0);
        QCOMPARE(int(descr->GetColSpan()), span);
        // Empty series cells carry no amount class.
        if (row == 2)
            QVERIFY(!printed->GetChilds().last()->GetClasses().contains(QStringLiteral("amount")));

        // Not next to each other: never a span.
        b.printer.SetListaColonne({rdsColonna("VIRTUAL_DESCRIPTION", "COLVIRTUAL", -1),
                                   rdsColonna("VIRTUAL_ACCOUNT", "COLVIRTUAL", -1)});
        // The same item that may have spanned two columns before now gets one: what counts is that
        // the account column stands directly before the description, not just next to it.
        QCOMPARE(b.printer.GetNumeroColonneDescription(item), 1);
    }

    void textColumnsAndCurrency()
    {
        RdsLibro b;
        // The account is kept in EUR, so with CHF as base currency it is a foreign currency
        // account and both its currency and its amount are printed.
        b.libro.conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
        b.printer.SetListaColonne({rdsColonna("TEXT_COLUMN::Description", "COLTEXT", 1012),
                                   rdsColonna("TEXT_COLUMN::Missing", "COLTEXT", 9999),
                                   rdsColonna("VIRTUAL_CURRENCY", "COLVIRTUAL", -1),
                                   rdsColonna("ACTUAL_FOREIGNCURRENCY", "", 16003, 3)});
        // Four columns give three cells: column 9999 does not exist in the table, so it is skipped
        // and not printed empty.
        std::unique_ptr<Report::INode> row(b.printer.StampaRiga(nullptr, b.item(1), false, 0));
        QCOMPARE(textsOf(row.get()), (QStringList{"Cash", "EUR", "1'234.56"}));
        // The first class describes what the cell holds, here a description; the column's own
        // classes follow it.
        QCOMPARE(row->GetChilds().at(0)->GetClasses(), (QStringList{"description", "TEXT_COLUMN::Description"}));
        // In the base currency the currency and its amount are left empty.
        b.libro.conta->GetDatiBaseConta().DivisaBase = QStringLiteral("EUR");
        // The amount cell stays in the row and prints the zero format, although 1234.56 is stored.
        // Only the display changes, so the columns remain aligned.
        std::unique_ptr<Report::INode> base(b.printer.StampaRiga(nullptr, b.item(1), false, 0));
        QCOMPARE(textsOf(base.get()), (QStringList{"Cash", "", "-.-"}));
        // The option brings back the currency and the stored amount for accounts in the base
        // currency, with the same printer and no other change.
        b.stile.visualizzaImportiDivisaBase = true;
        std::unique_ptr<Report::INode> shown(b.printer.StampaRiga(nullptr, b.item(1), false, 0));
        QCOMPARE(textsOf(shown.get()), (QStringList{"Cash", "EUR", "1'234.56"}));
    }

    void headers_data()
    {
        QTest::addColumn<bool>("excluded");
        QTest::addColumn<int>("heading");
        QTest::addColumn<QString>("segmentLine");
        // The number selects which segment text heads the column: 0 the code, 1 the description, 2
        // the alternate text. All three are filled in below, so a wrong choice cannot pass
        // unnoticed.
        QTest::newRow("with description row, by code") << false << 0 << "N";
        QTest::newRow("excluded row, by description") << true << 1 << "North";
        QTest::newRow("by alternate text") << false << 2 << "Shops of the north";
    }
    void headers()
    {
        QFETCH(bool, excluded);
        QFETCH(int, heading);
        QFETCH(QString, segmentLine);
        RdsLibro b;
        b.sub.intestazioneSegmenti = heading;
        ColonnaReport actual = rdsColonna("ACTUAL", "", 16003, 1);
        actual.nomeColonna = QStringLiteral("Current");
        actual.intestazione1 = QStringLiteral("<columnname>");
        actual.intestazione2 = QStringLiteral("<none>");
        actual.intestazione3 = QStringLiteral("<period>");
        actual.intestazionePeriodo = QStringLiteral("Q1 2026");
        actual.intestazioneSegmentoCodice = QStringLiteral("N");
        actual.intestazioneSegmentoDescrizione = QStringLiteral("North");
        actual.intestazioneSegmentoTestoAlt = QStringLiteral("Shops of the north");
        ColonnaReport descr = rdsColonna("VIRTUAL_DESCRIPTION", "COLVIRTUAL", -1);
        descr.intestazione1 = QStringLiteral("Text");
        descr.intestazione2 = descr.intestazione3 = QStringLiteral("<none>");
        // The hidden opening column gets neither a table column nor a heading cell: the table has
        // two of each.
        b.printer.SetListaColonne({descr, actual, rdsColonna("ACTUAL_OPENING", "", 16000, 1, false)});

        auto *options = new ParametriReport();
        // Excluding the row of the section removes only the line with its description, "Assets";
        // the row with the column headings is printed in both cases.
        if (excluded)
            options->EscludiRiga(TriStateBool(true));
        // The section names root as its parent but is not added to its children, so it can safely
        // live on the stack without root trying to delete it.
        ReportItemBase section(&b.printer, 0, options, &b.root);
        Report::DocumentNode doc;
        // The table is added to the document, which owns it. The last argument is the outline
        // level, found again in the description cell below.
        auto *table = static_cast<TableNode *>(b.printer.StampaIntestazione(&doc, &section, 2));
        QCOMPARE(table->GetColumns().count(), 2);
        const QList<Report::INode *> &rows = table->GetHeader()->GetChilds();
        QCOMPARE(rows.count(), excluded ? 1 : 2);
        if (!excluded) {
            const Report::INode *first = rows.at(0);
            QCOMPARE(first->GetAttribute(kTestSection), QStringLiteral("header"));
            const Report::INode *cell = first->GetChilds().at(0);
            QCOMPARE(cell->GetText(), QStringLiteral("Assets"));
            QCOMPARE(cell->GetAttribute(kTestNode), QStringLiteral("descr"));
            QCOMPARE(cell->GetClasses(), (QStringList{"description", "thead-firstrow"}));
            QCOMPARE(int(cell->GetColSpan()), 3);
            QCOMPARE(cell->GetOutline(), 2);
        }
        // The column headings are the last row of the header whether or not a description row
        // comes before them.
        const Report::INode *th = rows.last();
        QCOMPARE(th->GetAttribute(kTestSection), QStringLiteral("th"));
        QCOMPARE(th->GetChilds().count(), 2);
        const Report::INode *head = th->GetChilds().at(1);
        // A heading cell holds one child for each line, so the lines are read from its children
        // and not from the cell itself.
        QStringList lines;
        for (const Report::INode *p : head->GetChilds())
            lines << p->GetText();
        QCOMPARE(lines, (QStringList{"Current", "Q1 2026", segmentLine}));
        QCOMPARE(head->GetClasses(), (QStringList{"ACTUAL", "thead_row"}));
        QCOMPARE(head->GetAttribute(kTestNode), QStringLiteral("ACTUAL_1"));
        QCOMPARE(th->GetChilds().at(0)->GetText(), QStringLiteral("Text"));

        // Without a table: the bare table.
        b.printer.SetTabDati(nullptr);
        // Printed without a parent, so it is owned here. Even without data a table is returned and
        // not null, so a caller can go on adding to it; only its header is empty.
        std::unique_ptr<Report::INode> bare(b.printer.StampaIntestazione(nullptr, &section, 0));
        QVERIFY(static_cast<TableNode *>(bare.get())->GetHeader()->GetChilds().isEmpty());
    }

    void notesPrintPlainTexts()
    {
        RdsLibro b;
        DatiStileReport stile;
        // A printer of its own with an untouched style, working on the table of the book prepared
        // above.
        ReportDatiSerieNote notes(b.libro.conta, stile, b.sub);
        notes.SetTabDati(b.table);
        notes.SetListaColonne({rdsColonna("VIRTUAL_DESCRIPTION", "COLVIRTUAL", -1),
                               rdsColonna("ACTUAL", "", 16003, 1), rdsColonna("ACTUAL", "", 16005, 1, false)});
        // Inversion is requested and has no effect: -1234.50 comes out as stored, without grouping
        // and with its sign.
        std::unique_ptr<Report::INode> row(notes.StampaRiga(nullptr, b.item(0), true, 0));
        QCOMPARE(textsOf(row.get()), (QStringList{"Assets", "-1234.50"}));
        // The cell is named by the column alone, without the series number 1 that ReportDatiSerie
        // would append.
        QCOMPARE(row->GetChilds().at(1)->GetAttribute(kTestNode), QStringLiteral("ACTUAL"));
    }

    // Series computed from transactions, printed as a section into an XHTML
    // page: xmllint reads it without complaint and the quarters' end
    // balances of the cash account are the running sums of its entries.
    void computedSectionToXhtml()
    {
        auto mov = [](const char *date, const char *dr, const char *cr, const char *amount) {
            return rigaConta({{1010, date}, {1012, "Entry"}, {1350, dr}, {1351, cr}, {1352, amount}});
        };
        // The names "Cash <main>" and "Capital & co" contain characters that XML reserves, so the
        // page can be read by xmllint only if the output escapes them.
        LibroConta libro =
            LibriEsempio::condivisi(100, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1011, "1000"}, {1012, "Cash <main>"}, {1013, "1"}, {1014, "A"}, {1024, "100.00"}}),
                        rigaConta({{1011, "2000"}, {1012, "Capital & co"}, {1013, "2"}, {1014, "A"},
                                   {1024, "-100.00"}}),
                        rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}, {1014, "A"}}),
                        rigaConta({{1010, "A"}, {1012, "Total"}})})
                .registrazioni({mov("20260210", "1000", "4000", "1234.50"), mov("20260520", "4000", "1000", "2500.00"),
                                mov("20261105", "1000", "4000", "0.05")})
                .libro();
        // The end balances of cash follow from the entries: 100.00 + 1234.50 = 1334.50, less
        // 2500.00 gives -1165.50, nothing moves in the third quarter, and 0.05 in November gives
        // -1165.45.
        libro.ricalcolaTutto(false);

        CreaListaSerie_Parametri sub;
        sub.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
        QList<ColonnaReport> colonne = ListaColonneReport::CreaListaInizialeColonne(false, false, nullptr);
        // The initial columns do not include the account number, which the cash row is to show, so
        // it is put in front before the series are computed.
        colonne.prepend(ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT),
                                                   QStringLiteral("BALANCE"), nullptr, true));
        StruRigheEstrai filtro;
        ReportCalcolaSerie serie(libro.conta, sub, colonne, filtro);
        QVERIFY(serie.Ricalcola());
        ZDTabDati *t = serie.GetCalcolaSerie().GetTabContiPeriodo();

        DatiStileReport stile;
        stile.csFormatoNumeroNegativo = QStringLiteral("(100.00)");
        stile.visualizzaInRossoNegativi = true;
        stile.csFormatoZero = QStringLiteral("-.-");
        ReportDatiSerie printer(libro.conta, stile, sub);
        printer.SetTabDati(t);
        printer.SetListaColonne(serie.GetCalcolaSerie().ColonneBalance());
        // Account, description, four quarters and the total: the calculator has repeated the
        // single balance column once for each series.
        QCOMPARE(printer.GetListaColonne().count(), 7);

        ReportItemBase root;
        Report::DocumentNode doc(QStringLiteral("Accounts by quarter"));
        // The empty root serves as the section: it only has to supply an item for the header,
        // since the accounts follow as rows of the same table.
        auto *table = static_cast<TableNode *>(printer.StampaIntestazione(&doc, &root, 0));
        QString cash;
        // All rows are printed, the group total included, but only the text of account 1000 is
        // kept for the comparison.
        for (qint64 r = 0; r < t->count(); ++r) {
            auto *item = new ReportItemBase(&printer, int(r), new ParametriReport(), &root);
            root.AddFiglio(item);
            Report::INode *row = printer.StampaRiga(table, item, false, 0);
            if (printer.GetConto(int(r)) == QLatin1String("1000"))
                cash = textsOf(row).join(QLatin1Char('|'));
        }
        // Balances: 1334.50, then -1165.50, the same, then -1165.45; the
        // total as the year's end.
        QCOMPARE(cash, QStringLiteral("1000|Cash <main>|1'334.50|(1'165.50)|(1'165.50)|(1'165.45)|(1'165.45)"));
        // The balance that the accounting itself computed for the same account, as a second source
        // for the last amount of the series.
        QCOMPARE(libro.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("-1165.45"));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("quarters.html"));
        Report::ReportHtmlOut out;
        // The page is first built in memory from the node tree and then saved. The text checked at
        // the end is that same page.
        QVERIFY(out.WriteDoc(doc, nullptr));
        QVERIFY(out.Save(file));
        QCOMPARE(xmlLintErrors(file), QString());
        // xmllint shows only that the markup is well formed; this shows that the name arrived as
        // text and was not taken for an element.
        QVERIFY(out.GetPageText().contains(QLatin1String("Cash &lt;main&gt;")));
        QVERIFY(out.GetPageText().contains(QLatin1String("(1'165.45)")));
    }

    // Balance columns empty, a debit present: movements but no balances.
    void rowTests()
    {
        // The two transactions move 10.00 from 1010 to 1000 and back, so both accounts end at zero
        // with a debit and a credit of 10.00. Account 1020 has only its opening of 5.00, which the
        // -5.00 of account 2000 balances.
        LibroConta libro =
            LibriEsempio::condivisi(100, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1011, "1000"}, {1013, "1"}}), rigaConta({{1011, "1010"}, {1013, "1"}}),
                        rigaConta({{1011, "1020"}, {1013, "1"}, {1024, "5.00"}}),
                        rigaConta({{1011, "2000"}, {1013, "2"}, {1024, "-5.00"}})})
                .registrazioni({rigaConta({{1010, "20260301"}, {1350, "1000"}, {1351, "1010"}, {1352, "10.00"}}),
                                rigaConta({{1010, "20260302"}, {1350, "1010"}, {1351, "1000"}, {1352, "10.00"}})})
                .libro();
        libro.ricalcolaTutto(false);
        CreaListaSerie_Parametri sub;
        QList<ColonnaReport> colonne = ListaColonneReport::CreaListaInizialeColonne(false, false, nullptr);
        StruRigheEstrai filtro;
        ReportCalcolaSerie serie(libro.conta, sub, colonne, filtro);
        QVERIFY(serie.Ricalcola());
        DatiStileReport stile;
        ReportDatiSerie printer(libro.conta, stile, sub);
        printer.SetTabDati(serie.GetCalcolaSerie().GetTabContiPeriodo());
        printer.SetListaColonne(serie.GetCalcolaSerie().ColonneBalance());
        // Rows 0 and 1: debit and credit of 10, no balance; row 2 an
        // opening only; beyond the table nothing.
        for (int r : {0, 1}) {
            QVERIFY(!printer.RigaConSaldi(r));
            QVERIFY(printer.RigaConMovimenti(r));
            // Movements alone do not make a row with amounts: with a debit and a credit but no
            // balance the answer is still false.
            QVERIFY(!printer.RigaConImporti(r));
        }
        QVERIFY(printer.RigaConSaldi(2));
        QVERIFY(!printer.RigaConMovimenti(2));
        QVERIFY(printer.RigaConImporti(2));
        // Row numbers past the end and below zero answer false, and so does a printer without a
        // table, so callers need not check the range first.
        QVERIFY(!printer.RigaConSaldi(99));
        QVERIFY(!printer.RigaConMovimenti(-1));
        printer.SetTabDati(nullptr);
        QVERIFY(!printer.RigaConImporti(2));
    }
};

} // namespace zt_reportdatiserie

using zt_reportdatiserie::TestReportDatiSerie;

// The class is declared with Q_OBJECT in this .cpp, so its generated .moc has to be included after
// it.
ZEL_TEST_GUILESS(TestReportDatiSerie)
#include "tst_reportdatiserie.moc"
