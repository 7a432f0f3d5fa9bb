// The frame of the Italian VAT reports: the style's rules in order, the
// page header with the year and the taxpayer heading, the footer with the
// print date and time, the amount cells; the five creators (ids, pages,
// title, compositions edited through the dialog, the document printed and
// exported) and the communication file writer's set-up.
#include "common/libriesempio.h"
#include "common/nodireport.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cstart.h"
#include "system/zelclock.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "zelapp/reportivaitalia/reportivaitalia_stile.h"
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include <QtTest/QtTest>

#include <memory>

using namespace Report;

namespace zt_reportivaitalia {

// A report that prints the frame and one row with one amount.
class ReportUnImporto : public ReportIvaItalia
{
public:
    using ReportIvaItalia::ReportIvaItalia;
    using ReportIvaItalia::Stampa;
    // The two-argument Stampa(), kept visible by the using line above, ends up here. The override
    // would otherwise hide it, and exported() calls that form.
    bool Stampa(DocumentNode &document, CssStyleSheet &sheet, const QMarginsF &margini) override
    {
        StampaCornice(document, sheet, margini);
        auto *table = new TableNode(QStringLiteral("tableRegistri"));
        document.AddChild(table);
        // StampaImporto() returns the cell it has added to the row, so the test key can be set on
        // it directly. The amount -1234.5 becomes the text "-1,234.5" with the classes "amount
        // negative", which exported() looks for in the XHTML and the PDF.
        StampaImporto(*table->AddRow(QStringLiteral("odd")), CStringW(QStringLiteral("-1234.5")))
            ->SetAttrTestNode(QStringLiteral("importo"));
        // The base class returns false from both forms of Stampa(), so true is what tells the
        // caller that there is a document to export.
        return true;
    }
};

// The taxpayer behind the heading checks: pageHeader() expects the town and province joined as
// "Milano (MI)" and the VAT number after "P.I.: ". Change a value here and the expected texts
// there and in exported() must follow.
DatiContribuente contribuente()
{
    DatiContribuente d;
    d.tipoContribuente = 2;
    d.societa = QStringLiteral("Alfa Srl");
    d.comuneSedeLegale = QStringLiteral("Milano");
    d.provinciaSedeLegale = QStringLiteral("MI");
    d.partitaIva = QStringLiteral("12345678901");
    return d;
}

// The selectors of the report's 63 rules, in order.
const QStringList &selettori()
{
    // Built once, on the first call, and handed out by reference. The order matters as much as the
    // content: style() reaches single rules by position, ".watermark" at index 5 and
    // "table.tableRegistri tr.odd td" at index 12, and takes 63 as the length. A selector added or
    // moved here means those numbers must be changed too.
    static const QStringList s = {
        "body", "phead", "pfoot", ".customerHeader", ".legend", ".watermark", ".reset-counter-page", "table",
        "table.tableRegistri thead td.thead-row", "table.tableRegistri thead td.thead-firstrow",
        "table.tableRegistri thead td.thead-firstrow p", "table.tableRegistri thead td.thead-lastrow",
        "table.tableRegistri tr.odd td", "table.tableRegistri tr.even td", "table.tableRegistri tr.total td",
        "table.tableRegistriTotali td", "table.tableRegistriTotali thead td.thead-row",
        "table.tableRegistriTotali thead td.thead-firstrow", "table.tableRegistriTotali thead td.thead-firstrow p",
        "table.tableRegistriTotali thead td.thead-lastrow", "table.tableRegistriTotali tr.total td",
        "table.tableRegistriCorrispettivi td", "table.tableRegistriCorrispettivi thead td.thead-row",
        "table.tableRegistriCorrispettivi thead td.thead-firstrow",
        "table.tableRegistriCorrispettivi thead td.thead-firstrow p",
        "table.tableRegistriCorrispettivi thead td.thead-lastrow", "table.tableRegistriCorrispettivi tr.total td",
        "table.tableRegistriLiquidazione thead td.thead-firstrow",
        "table.tableRegistriLiquidazione thead td.thead-firstrow p", "table.tableRegistriLiquidazione td.titlerowstyle1",
        "table.tableRegistriLiquidazione td.titlerowstyle2", "table.tableRegistriLiquidazione2",
        "table.tableRegistriLiquidazione2 tr.firstrow", "table.tableRegistriLiquidazione2 tr.lastrow",
        "table.tableRegistriLiquidazione2 thead td.thead-firstrow",
        "table.tableRegistriLiquidazione2 thead td.thead-firstrow p",
        "table.tableRegistriLiquidazione2 td.titlerowstyle1", "table.tableCFDettaglio thead td.thead-firstrow",
        "table.tableCFDettaglio thead td.thead-firstrow p", "table.tableCFDettaglio td.titlerowstyle1",
        "table.tableCFDettaglio td.name", "table.tableCFTotali td", "table.tableCFTotali thead td",
        "table.tableCFTotali thead td.thead-firstrow", "table.tableCFTotali thead td.thead-firstrow p",
        "table.tableCFTotali tr.L3 td", "table.tableCFTotali tr.L2 td", "table.tableCFTotali tr.L1 td",
        "table.tableSpesometro thead td.thead-firstrow", "table.tableSpesometro thead td.thead-firstrow p",
        "table.tableSpesometro tr.customerHeader", "table.tableSpesometro tr.total",
        "table.tableSpesometro tr.total td", "table.tableSpesometro td.titlerowstyle1",
        "table.tableSpesometro td.amount", "table.tableSpesometro td.name", "td", "td.description",
        "td.descriptionRight", "td.date", "td.number", "td.amount", "tr.total"};
    return s;
}

// A sheet that notes the rules in the order they are added (the sheet
// itself keeps them by weight).
class FoglioAnnotato : public CssStyleSheet
{
public:
    using CssStyleSheet::AddStyle;
    // Notes the pointer, then lets the sheet do its normal work, so the sheet under test behaves
    // as a plain one. The list only points at the styles and never deletes them.
    void AddStyle(CssStyle *style) override
    {
        aggiunte << style;
        CssStyleSheet::AddStyle(style);
    }
    // The selectors from position "from" to the last one added, "from" being zero or more. A start
    // past the end gives an empty list, so rules that were never added show up as a failed
    // comparison and not as an index out of range.
    QStringList selettori(int from) const
    {
        QStringList out;
        for (int i = from; i < aggiunte.size(); ++i)
            out << aggiunte.at(i)->GetSelector().trimmed();
        return out;
    }
    // Rules in order of arrival, repeats included: a style applied twice leaves its rules here
    // twice.
    QList<CssStyle *> aggiunte;
};

// The writer with its state in reach.
class Scrittore : public Spesometro2012_InvioTelematico
{
public:
    using Spesometro2012_InvioTelematico::Spesometro2012_InvioTelematico;
    // Puts the writer in a state where each thing InitValues() must clear is set: the error flag,
    // one message, one row and every counter at 1. A counter left out here would be zero already,
    // and the check after InitValues() would prove nothing about it. A new counter belongs here,
    // in somma() and in the total that writer() expects.
    void sporca()
    {
        errori = true;
        listaErrori << TipoMessaggio();
        righe.AddRiga(TipoRiga(), true);
        contatoreRecordB = contatoreRecordC = contatoreRecordD = contatoreRecordE = 1;
        contatoreDF = contatoreFE = contatoreFERiepilogo = contatoreFN = contatoreFR = 1;
        contatoreFRRiepilogo = contatoreNE = contatoreNR = contatoreSE = 1;
    }
    // One number for all thirteen counters: 13 after sporca(), 0 when they are clear. As sporca()
    // sets them all to 1, a single counter that InitValues() forgets leaves the sum at 1.
    int somma() const
    {
        return contatoreRecordB + contatoreRecordC + contatoreRecordD + contatoreRecordE + contatoreDF + contatoreFE +
               contatoreFERiepilogo + contatoreFN + contatoreFR + contatoreFRRiepilogo + contatoreNE + contatoreNR +
               contatoreSE;
    }
    // The count as qint64, because QCOMPARE wants both of its sides of the same type.
    qint64 righeRaccolte() const { return righe.count(); }
};

// A report of the base class on its own options.
struct Cornice {
    // Declared before the report, which is built from it and goes on reading it: pageFooter() and
    // amountCell() change options here after construction and expect the report to follow. Members
    // are built in this order and destroyed in reverse, so the options are there for as long as
    // the report is.
    ReportIvaItalia_Parametri p;
    DatiContribuente d;
    // The null first argument stands where writer() passes real books; the page frame, the style
    // and the amount cells are printed without any.
    ReportIvaItalia report{nullptr, d, p};
};

// Each test builds its own report, document and sheet, so the tests can run in any order. What
// they share is global: the international settings, replaced for the whole class, and the clock,
// which is put back after each test.
class TestReportIvaItalia : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // A member and not a local of initTestCase(), because CStart::setupInt points at it while the
    // tests run.
    SetupInternazionale m_setup;
    // The settings found at the start, kept so that cleanupTestCase() can put them back.
    SetupInternazionale *m_setupPrima = nullptr;

private slots:
    // Dates and amounts in the US English forms.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        avviaTestContaCondiviso();
        // A fixed locale, so that expected texts such as "-1,234.5" and "5/6/2013" do not depend
        // on the machine's own settings.
        m_setup.AggiornaDati(QLocale(QLocale::English, QLocale::UnitedStates));
        // Saved after avviaTestContaCondiviso(), so that what is restored at the end is whatever
        // that call left in place.
        m_setupPrima = CStart::setupInt;
        CStart::setupInt = &m_setup;
    }
    // Without this the global pointer would still lead into this object after its destruction.
    void cleanupTestCase() { CStart::setupInt = m_setupPrima; }
    void cleanup()
    {
        // QtTest runs cleanup() after every test function and data row, also when a check has
        // failed and returned early, so a time fixed by one test cannot reach the next.
        ZelClock::reset();
    }

    // After the margins' page rules, the 63 rules in order.
    void style()
    {
        Cornice c;
        FoglioAnnotato sheet;
        c.report.ApplicaStile(sheet, c.p.ccMargini);
        FoglioAnnotato margini;
        // The margin rules alone, on a second sheet, give their number n. The report's own rules
        // start at that index, and the test need not know how many page rules the margins produce.
        StyleBuilder().ApplyMargins(margini, c.p.ccMargini);
        const int n = margini.aggiunte.size();
        // With n at zero the comparison of the first n selectors would hold between two empty
        // texts.
        QVERIFY(n > 0);
        const QLatin1Char nl('\n');
        QCOMPARE(sheet.selettori(0).mid(0, n).join(nl), margini.selettori(0).join(nl));
        // Everything after the margin rules is compared, so a rule too many at the end fails as
        // well as one missing or out of place.
        QCOMPARE(sheet.selettori(n).join(nl), selettori().join(nl));
        // The engine's own rules are left as they are.
        QCOMPARE(sheet.GetDefaultStyles().size(), CssStyleSheet().GetDefaultStyles().size());

        const QList<CssStyle *> &rules = sheet.aggiunte;
        QCOMPARE(*rules.at(n)->GetAttribute(CssAttr::FONT_FAMILY), QStringLiteral("arial,helvetica,sans-serif"));
        // Rule 6 matches the class alone, on any element.
        const QList<CssNodeSelector> &watermark = rules.at(n + 5)->Selector().GetNodes();
        // One node in the selector means that no ancestor is asked for; the empty element name
        // checked below means that no tag is either.
        QCOMPARE(watermark.size(), 1);
        QCOMPARE(watermark.first().GetClasses(), QStringList{QStringLiteral("watermark")});
        QVERIFY(watermark.first().GetElement().isEmpty());
        // Index 12 is the thirteenth rule, "table.tableRegistri tr.odd td". It is in the sheet but
        // sets no attribute, which is why styleOnCells() finds the odd row looking like an
        // unstyled one.
        QVERIFY(rules.at(n + 12)->GetAttributes().isEmpty());
        QCOMPARE(ReportIvaItalia_Stile().GetName(), QStringLiteral("ReportIvaItalia_Stile"));

        // Applied twice, the rules come twice.
        ReportIvaItalia_Stile().ApplyStyle(sheet);
        // ApplyStyle() adds the report's rules without the margins' ones, so the second set starts
        // at n + 63 and the list ends at n + 126.
        QCOMPARE(sheet.selettori(n + 63).join(nl), selettori().join(nl));
    }

    // What cells of the report's tables get from the rules.
    void styleOnCells()
    {
        Cornice c;
        CssStyleSheet sheet;
        c.report.ApplicaStile(sheet, c.p.ccMargini);
        DocumentNode doc;
        auto *spesometro = new TableNode(QStringLiteral("tableSpesometro"));
        doc.AddChild(spesometro);
        TableCellNode *amount = spesometro->AddRow()->AddCell(QStringLiteral("1"), QStringLiteral("amount"));
        auto *registri = new TableNode(QStringLiteral("tableRegistri"));
        doc.AddChild(registri);
        TableCellNode *odd = registri->AddRow(QStringLiteral("odd"))->AddCell(QStringLiteral("1"));
        TableCellNode *even = registri->AddRow(QStringLiteral("even"))->AddCell(QStringLiteral("1"));

        // The sheet answers with a null pointer when nothing sets the attribute. The placeholder
        // text lets such a cell be compared like the others and be seen in a failure message.
        const auto attr = [&sheet](const TableCellNode *cell, int id) {
            const QString *v = sheet.GetNodeAttribute(cell, id);
            return v ? *v : QStringLiteral("<none>");
        };
        QCOMPARE(attr(amount, CssAttr::PADDING_LEFT), QStringLiteral("0.5em"));
        QCOMPARE(attr(amount, CssAttr::TEXT_ALIGN), QStringLiteral("right"));
        // Only the presence of a border style is asked for, not which one it is.
        QVERIFY(attr(amount, CssAttr::BORDER_TOP_STYLE) != QLatin1String("<none>"));
        QCOMPARE(attr(even, CssAttr::BACKGROUND_COLOR), QStringLiteral("#dddddd"));
        // Rule 13 sets nothing: the odd row keeps the engine's default.
        TableNode plain;
        // A cell in a table and row without classes, as the measure of what a cell gets when no
        // class rule touches it.
        TableCellNode *unstyled = plain.AddRow()->AddCell(QStringLiteral("1"));
        QCOMPARE(attr(odd, CssAttr::BACKGROUND_COLOR), attr(unstyled, CssAttr::BACKGROUND_COLOR));
    }

    void pageHeader_data()
    {
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<bool>("specificato");
        QTest::addColumn<QString>("anno");
        QTest::newRow("one year") << "20130101" << "20131231" << true << "2013";
        QTest::newRow("two years") << "20120701" << "20130630" << true << "2012-2013";
        // The dates are read whether or not the period is marked specified.
        QTest::newRow("not specified") << "20120701" << "20130630" << false << "2012-2013";
    }
    void pageHeader()
    {
        QFETCH(QString, inizio);
        QFETCH(QString, fine);
        QFETCH(bool, specificato);
        QFETCH(QString, anno);
        ReportIvaItalia_Parametri p;
        p.periodo.SetPeriodo(inizio, fine);
        // Set after SetPeriodo(), so that the row's value stands whatever that call does to the
        // flag.
        p.periodo.periodoSpecificato = specificato;
        // Called before the local variable of the same name is declared further down, which hides
        // the function from there on.
        const DatiContribuente d = contribuente();
        ReportIvaItalia report(nullptr, d, p);
        DocumentNode doc;
        report.StampaIntestazionePagina(doc);

        const QList<INode *> &header = doc.GetHeader()->GetChilds();
        QCOMPARE(header.size(), 2);
        const INode *numeri = header.at(0);
        QCOMPARE(numeri->GetAttribute(INode::ATTR_TEST_NODE), QStringLiteral("page_header_numerazionepagine"));
        // The classes are joined first, so that a list holding just an empty string counts as no
        // class too.
        QVERIFY(numeri->GetClasses().join(QLatin1Char(' ')).isEmpty());
        const QList<INode *> &parti = numeri->GetChilds();
        QCOMPARE(parti.size(), 2);
        QCOMPARE(parti.at(0)->GetText(), QStringLiteral("pag. ") + anno + QStringLiteral(" / "));
        QCOMPARE(parti.at(1)->GetTag(), FieldNode::tag);
        // In the document the page number is still a field, whose text is the field's name. The
        // number appears when pages are made: exported() reads "pag. 2013 / 1" from the PDF.
        QCOMPARE(parti.at(1)->GetText(), DocumentFields::PAGE_NR);

        const INode *contribuente = header.at(1);
        QCOMPARE(contribuente->GetAttribute(INode::ATTR_TEST_NODE), QStringLiteral("page_header_daticontribuente"));
        QCOMPARE(contribuente->GetClasses().join(QLatin1Char(' ')), QStringLiteral("customerHeader"));
        QStringList righe;
        // Each child becomes "tag:text", so one comparison covers the order, the line breaks and
        // the texts. A line break has no text and gives "br:", also after the last line.
        for (const INode *n : contribuente->GetChilds())
            righe << n->GetTag() + QLatin1Char(':') + n->GetText();
        // The round brackets around the braces are needed: the preprocessor would take the commas
        // of a bare braced list as separators of the macro's arguments.
        QCOMPARE(righe, QStringList({"span:Alfa Srl", "br:", "span:Milano (MI)", "br:", "span:P.I.: 12345678901", "br:"}));
    }

    void pageFooter()
    {
        // The 6th of May at 14:07:09 tells the parts apart: the footer shows "5/6/2013", month
        // first, and "14:07", without the seconds.
        ZelClock::setFixed(QDateTime(QDate(2013, 5, 6), QTime(14, 7, 9)));
        Cornice c;
        // With the option at its default the footer stays empty; the second document is printed by
        // the same report after the option is changed.
        DocumentNode off;
        c.report.StampaPiePagina(off);
        QVERIFY(off.GetFooter()->GetChilds().isEmpty());

        c.p.visualizzaDataOra = true;
        DocumentNode on;
        c.report.StampaPiePagina(on);
        const QList<INode *> &footer = on.GetFooter()->GetChilds();
        QCOMPARE(footer.size(), 1);
        QCOMPARE(footer.first()->GetClasses().join(QLatin1Char(' ')), QStringLiteral("printdate"));
        QCOMPARE(ZelTest::testoNodo(footer.first()), QStringLiteral("Data: 5/6/2013 Ora: 14:07"));
    }

    void amountCell_data()
    {
        QTest::addColumn<QString>("importo");
        QTest::addColumn<QString>("vuoto");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("classi");
        QTest::newRow("negative") << "-1234.5" << "" << "-1,234.5" << "amount negative";
        QTest::newRow("positive") << "1234567.25" << "" << "1,234,567.25" << "amount";
        // A zero that was given and an amount that is absent both show "0.00", but only the absent
        // one gets the class "zero". The class depends on whether there is an amount, not on its
        // value.
        QTest::newRow("present zero") << "0.00" << "" << "0.00" << "amount";
        QTest::newRow("empty") << "" << "" << "0.00" << "amount zero";
        // The option's text replaces the "0.00" of an absent amount and leaves the classes as they
        // are.
        QTest::newRow("empty, own text") << "" << "-" << "-" << "amount zero";
    }
    void amountCell()
    {
        QFETCH(QString, importo);
        QFETCH(QString, vuoto);
        QFETCH(QString, testo);
        QFETCH(QString, classi);
        Cornice c;
        // An empty value in the data row means that the option keeps its default, not that it is
        // set to an empty text.
        if (!vuoto.isEmpty())
            c.p.ccTesti.CampoDatiSet(ReportIvaItalia_Parametri::TESTO_IMPORTO_VUOTO, vuoto);
        TableRowNode row;
        TableCellNode *cell = c.report.StampaImporto(row, CStringW(importo));
        QCOMPARE(row.GetChilds().size(), 1);
        // The returned cell must be the one in the row, since callers go on to set attributes on
        // it, as ReportUnImporto does with its test key.
        QCOMPARE(row.GetChilds().first(), static_cast<INode *>(cell));
        QCOMPARE(cell->GetColSpan(), quint16(1));
        QCOMPARE(ZelTest::testoNodo(cell), testo);
        QCOMPARE(cell->GetClasses().join(QLatin1Char(' ')), classi);
    }

    // A report object of the base class prints nothing.
    void basePrintsNothing()
    {
        Cornice c;
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(!c.report.Stampa(doc, sheet));
        // Both forms are tried on the same document, which must come out with neither body nor
        // page header.
        QVERIFY(!c.report.Stampa(doc, sheet, QMarginsF(10, 10, 10, 10)));
        QVERIFY(doc.GetChilds().isEmpty());
        QVERIFY(doc.GetHeader()->GetChilds().isEmpty());
    }

    // A report printed on a fresh document and sheet, exported as the
    // preview does: XHTML for xmllint, PDF for poppler.
    void exported()
    {
        ReportIvaItalia_Parametri p;
        p.periodo.SetPeriodo(QStringLiteral("20130101"), QStringLiteral("20131231"));
        p.visualizzaDataOra = true;
        ZelClock::setFixed(QDateTime(QDate(2013, 5, 6), QTime(14, 7, 9)));
        const DatiContribuente d = contribuente();
        ReportUnImporto report(nullptr, d, p);
        DocumentNode doc;
        CssStyleSheet sheet;
        // The sheet and document are filled in this one call; the exporter below is built on them
        // once they are complete.
        QVERIFY(report.Stampa(doc, sheet));

        ReportExporterTool tool(doc, sheet);
        const QString html = m_dir.filePath(QStringLiteral("report.html"));
        QVERIFY(tool.ExportHtml(html));
        // Starts at -1 so that a client that sets no exit code cannot pass for a success.
        int code = -1;
        ZelTest::RunClient(QStringLiteral("xmllint"),
                           {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--loaddtd"), html}, &code);
        QCOMPARE(code, 0);
        // The page header and footer are pages' parts, which the XHTML leaves
        // out; its style sheet carries the report's rules.
        QFile file(html);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument dom;
        QVERIFY(dom.setContent(&file));
        // Without a style element the text is empty, and the two checks below fail and print it.
        const QString css = dom.elementsByTagName(QStringLiteral("style")).at(0).toElement().text();
        QVERIFY2(css.contains(QStringLiteral(".customerHeader {")), qPrintable(css));
        QVERIFY2(css.contains(QStringLiteral("table.tableSpesometro td.amount {")), qPrintable(css));
        QStringList cells;
        const QDomNodeList tds = dom.elementsByTagName(QStringLiteral("td"));
        // Class and text are joined into one entry per cell, so the check that follows matches
        // both on the same cell and matches them whole.
        for (int i = 0; i < tds.size(); ++i)
            cells << tds.at(i).toElement().attribute(QStringLiteral("class")) + QLatin1Char('|') + tds.at(i).toElement().text();
        QVERIFY2(cells.contains(QStringLiteral("amount negative|-1,234.5")), qPrintable(cells.join(QLatin1Char('\n'))));

        const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        // The text of the first page, where the frame's parts that the XHTML leaves out can be
        // read: the page number, the taxpayer and the print date.
        const QString text = ZelTest::PageText(pdf, 1);
        for (const QString &t : {QStringLiteral("pag. 2013 / 1"), QStringLiteral("Alfa Srl"), QStringLiteral("-1,234.5"),
                                 QStringLiteral("Data: 5/6/2013 Ora: 14:07")})
            QVERIFY2(text.contains(t), qPrintable(text));
    }

    // The writer's own options list every operation with invoice.
    void writer()
    {
        LibroConta b(100, 110);
        const DatiContribuente d;
        Scrittore w(b.conta, d);
        QCOMPARE(w.GetClassId(), QStringLiteral("REPORTIVAITALIA_SPESOMETRO2012_INVIOTELEMATICO"));
        QCOMPARE(w.GetClassName(), QStringLiteral("ReportIvaItalia - Spesometro 2012 Invio telematico"));
        QVERIFY(w.GetParametri().limiteImportoConFattura.IsZero());
        QCOMPARE(w.GetParametri().limiteImportoSenzaFattura.GetAsQString(true), QStringLiteral("3600"));
        // Compares addresses, not values: the inner report works on the writer's own options
        // object, so a limit changed in one is changed in the other.
        QCOMPARE(&w.GetSpesometro().GetParametri(), &w.GetParametri());
        QVERIFY(!w.Errori());
        QVERIFY(w.GetErrori().isEmpty());
        // A new writer starts cleared, before InitValues() has been called from here.
        QCOMPARE(w.somma(), 0);

        w.sporca();
        QVERIFY(w.Errori());
        QCOMPARE(w.GetErrori().size(), 1);
        // Thirteen counters at 1 each. The total confirms that the state was really spoiled,
        // without which the zero expected after InitValues() would mean little.
        QCOMPARE(w.somma(), 13);
        w.InitValues();
        QVERIFY(!w.Errori());
        QVERIFY(w.GetErrori().isEmpty());
        QCOMPARE(w.somma(), 0);
        QCOMPARE(w.righeRaccolte(), qint64(0));
    }
};

} // namespace zt_reportivaitalia

using zt_reportivaitalia::TestReportIvaItalia;
// The .moc file is included after this because the class with Q_OBJECT is declared in a source
// file and not in a header, and its generated code needs the full class before it.
ZEL_TEST(TestReportIvaItalia)
#include "tst_reportivaitalia.moc"
