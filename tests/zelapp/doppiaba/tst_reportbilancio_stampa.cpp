// The printing of the balance sheet by class: page header and footer, cover
// page, class tables and their page breaks, the rows and cells of a table,
// the result titles, the style calls and margins, and the statement
// exported to XHTML (read by xmllint) and PDF (read by poppler). The
// computed state is set directly through a subclass of the report.
#include "common/zeltest.h"

#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/marginistampa.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cstart.h"
#include "system/zelclock.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancio.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"

#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportbilancio_stampa {

using namespace Report;

// Column of the previous year's amount in account rows and in the result records. riga() fills it,
// and resultTitles() overwrites it to test titles that depend on last year's sign.
const int kRbsPrior = 1037;
// Column of the percentage, taken from the report's own constant. It stands outside the series'
// columns, so it is addressed directly and not as an offset from the first column of a series.
const int kRbsPerc = ReportBilancio::NCD_PERCENTUALE;

// The report with its computed state open to the test.
class ReportProva : public ReportBilancio
{
public:
    ReportProva(ContDoppia *doc, ReportBilancioOpzioni &options) : ReportBilancio(doc, options) {}

    // Registers the current series (and the currency one) as the
    // computation does; returns the current series' first column.
    int creaSerie()
    {
        ParametriCalcoloSerie corrente;
        // The ids go into the report's own members because the printing code finds its amount
        // columns through them. The value returned below is the base for the offsets used by the
        // tests: base + 3 holds a balance amount, base + 4 a profit and loss amount.
        idSerieCorrente = CalcoloSerie().AggiungiSerie(corrente);
        ParametriCalcoloSerie divisa;
        divisa.inDivisaConto = 1;
        idSerieDivisa = CalcoloSerie().AggiungiSerie(divisa);
        return GetNcdPrimoCampo(idSerieCorrente);
    }
    // First column of the currency series. accountRow() writes at this column + 3 the amount
    // expected under the description of a foreign account.
    int primoDivisa() const { return GetNcdPrimoCampo(idSerieDivisa); }
    // Puts the id back to a value that names no series, while the rows keep the amounts already
    // stored in them. noCurrentSeries() relies on this to show that stored amounts are not printed
    // once the series is gone.
    void senzaSerie() { idSerieCorrente = -1; }
    // Hands out the report's own list and not a copy, so rows added through it are the ones
    // printed. No computation runs on them.
    RigaList &righeCalcolate() { return righe; }
    // The index is the class number itself, from 3 to 6 in these tests. Assets and liabilities
    // take their total from bilancio() instead.
    ContCampo &totale(int classe) { return totaliClassi[classe]; }
    // One record serves both sides of the balance sheet: exports() sets it once to 12500.00 and
    // expects that amount in the total of the assets as well as of the liabilities.
    ContCampo &bilancio() { return totaleBilancio; }
    // Read for the result row of the liabilities table. A negative amount here is printed under
    // the title of a loss.
    ContCampo &utile() { return utileBilancio; }
    // Read for the result row of the assets table, where a positive amount stands for a loss:
    // 200.00 gives "Loss".
    ContCampo &perdita() { return perditaBilancio; }
    // Read for the result row at the end of the revenue table. Its amount lies at the profit and
    // loss offset, first column + 4, unlike utile() and perdita(), which use + 3.
    ContCampo &ce() { return risultatoCE; }
};

// A style builder that notes the calls the statement makes.
class BuilderProva : public StyleBuilder
{
public:
    // Keeps the margins as they arrive, after any adaptation to the printer, and then lets the
    // base class write them to the sheet. Like the other overrides it notes the call first and
    // still does the real work, so a sheet made with this builder can also be used for output.
    void ApplyMargins(CssStyleSheet &sheet, MarginiStampa m) override
    {
        margini = m.GetMargins();
        chiamate << QStringLiteral("margins");
        StyleBuilder::ApplyMargins(sheet, m);
    }
    void ApplyStyle(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("style");
        StyleBuilder::ApplyStyle(sheet);
    }
    void HideHeader(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("header");
        StyleBuilder::HideHeader(sheet);
    }
    void HideFooter(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("footer");
        StyleBuilder::HideFooter(sheet);
    }
    void HideColumn(CssStyleSheet &sheet, const QString &column) override
    {
        // The column's class name is part of the note, since the same method is called for several
        // columns: "hide accountnr" and "hide previous" have to be told apart.
        chiamate << QStringLiteral("hide ") + column;
        StyleBuilder::HideColumn(sheet, column);
    }
    void SetPageLandscape(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("landscape");
        StyleBuilder::SetPageLandscape(sheet);
    }
    void SetPagePortrait(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("portrait");
        StyleBuilder::SetPagePortrait(sheet);
    }
    void SetZoom(CssStyleSheet &sheet, int zoom) override
    {
        // The value is noted with the call, so that the test sees the option's number arrive
        // unchanged, for example "zoom 120".
        chiamate << QStringLiteral("zoom %1").arg(zoom);
        StyleBuilder::SetZoom(sheet, zoom);
    }

    // Calls in the order in which they came. styleCalls() compares the joined list, so a change in
    // the order of the calls fails as well as a call too many or too few.
    QStringList chiamate;
    // Margins of the last ApplyMargins call; all four sides are zero until then.
    QMarginsF margini;
};

// The text a node shows; a field shows as {name}.
QString rbsTesto(const INode *node)
{
    // Null is accepted because callers pass the result of value(0), which is a null pointer when a
    // row has no cells.
    if (!node)
        return QString();
    if (node->GetTag() == TextNode::tag)
        return node->GetText();
    // The braces keep a field apart from plain text that reads the same: a page number made of a
    // dash, the field and a dash gives "-{page-nr}-".
    if (node->GetTag() == FieldNode::tag)
        return QLatin1Char('{') + node->GetText() + QLatin1Char('}');
    QString text;
    // Goes down the whole subtree and joins the texts with nothing between them. A description
    // cell with a currency amount under it would therefore read as one run of text, which is why
    // accountRow() looks at the two children separately.
    for (const INode *child : node->GetChilds())
        text += rbsTesto(child);
    return text;
}

// Keeps the order in which the classes were added, and the comparisons depend on it: "amount
// negative balance" is not equal to "amount balance negative".
QString rbsClassi(const INode *node)
{
    return node->GetClasses().join(QLatin1Char(' '));
}

// Gives one text per cell, not per column. A title that spans two columns counts once, so total
// and result rows give four texts in a table of five columns.
QStringList rbsCelle(const INode *row)
{
    QStringList cells;
    for (const INode *cell : row->GetChilds())
        cells << rbsTesto(cell);
    return cells;
}

// Looks at the direct children of the document, where the class tables are placed, and passes over
// the cover page and the page breaks. The pointers lead into the document, which has to outlive
// them.
QList<const TableNode *> rbsTabelle(const DocumentNode &doc)
{
    QList<const TableNode *> tables;
    for (const INode *child : doc.GetChilds()) {
        if (const auto *t = dynamic_cast<const TableNode *>(child))
            tables << t;
    }
    return tables;
}

// The body row whose first cell reads the text; null when none.
const INode *rbsRiga(const TableNode *table, const QString &first)
{
    // The children of a table are its body rows; the heading is reached through GetHeader(). When
    // several rows begin with the same text the first one is returned. The check for an empty row
    // comes first because first() must not be called on an empty list.
    for (const INode *row : table->GetChilds()) {
        if (!row->GetChilds().isEmpty() && rbsTesto(row->GetChilds().first()) == first)
            return row;
    }
    return nullptr;
}

// The first cell of each body row.
QStringList rbsPrimeCelle(const TableNode *table)
{
    // A row without cells still adds an empty text, so the list has one entry per body row and its
    // positions can be used as row positions.
    QStringList texts;
    for (const INode *row : table->GetChilds())
        texts << rbsTesto(row->GetChilds().value(0));
    return texts;
}

// Left, top, right and bottom from "l t r b".
QMarginsF rbsMargini(const QString &text)
{
    const QStringList p = text.split(QLatin1Char(' '));
    return QMarginsF(p.value(0).toDouble(), p.value(1).toDouble(), p.value(2).toDouble(), p.value(3).toDouble());
}

// Runs a program found on the search path and returns what it writes to standard output. When the
// program is not installed the result is empty and the errors text is left as it was, so a caller
// that takes empty errors for success has to look for the program first.
QString rbsProgramma(const QString &program, const QStringList &args, QString *errors = nullptr)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, args);
    // Waits with no time limit, so the test stands still until the program ends. Output and exit
    // code are read after that, when they are complete.
    process.waitForFinished(-1);
    // The exit code is added when it is not zero, so a program that fails without a message still
    // leaves a text here. Empty errors mean no message and exit code 0.
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError())
                  + (process.exitCode() != 0 ? QStringLiteral("exit %1").arg(process.exitCode()) : QString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The tables of an XHTML page, each as "class|row|row...", a row being its
// cells' texts joined by blanks.
QStringList rbsTabelleXhtml(const QString &file)
{
    QFile f(file);
    QDomDocument page;
    // Namespace processing is off, so elements are found by their plain tag names. A page that
    // can't be opened or parsed gives a single text in place of the tables, and the comparisons of
    // the callers then fail with a readable value.
    if (!f.open(QIODevice::ReadOnly) || !page.setContent(&f, false))
        return {QStringLiteral("unreadable page")};
    QStringList tables;
    const QDomNodeList list = page.elementsByTagName(QStringLiteral("table"));
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement t = list.at(i).toElement();
        QStringList parts{t.attribute(QStringLiteral("class"))};
        // Finds the rows at whatever depth they stand below the table, so grouping elements
        // between the table and its rows make no difference.
        const QDomNodeList rows = t.elementsByTagName(QStringLiteral("tr"));
        for (int r = 0; r < rows.size(); ++r) {
            QStringList cells;
            for (QDomElement c = rows.at(r).firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                cells << c.text().simplified();
            // The second simplification removes the double blanks left by empty cells: cells
            // "TOTAL ASSETS", "1,900.00" and an empty one give "TOTAL ASSETS 1,900.00". The
            // expected texts can then be written without regard to empty cells.
            parts << cells.join(QLatin1Char(' ')).simplified();
        }
        tables << parts.join(QLatin1Char('|'));
    }
    return tables;
}

// The text of one page of a PDF, blanks simplified.
QString rbsPagina(const QString &pdf, int page)
{
    // The same number is given as first and last page, which limits the output to that page. The
    // layout option keeps the cells of a row on one line, so that a title is followed by its
    // amount. Simplifying also drops the form feed at the end of the page, which lets the page
    // number be matched at the end of the text.
    const QString n = QString::number(page);
    return rbsProgramma(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                                      QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .simplified();
}

// A double-entry book, the options and the report, with accounts of the
// six classes and their totals and results already computed.
struct Bilancio
{
    // The order of the steps matters: the options need the document of the book, the report needs
    // the accounting object and the options, and the first column is known only once the series is
    // registered. Rows made by riga() depend on that column.
    Bilancio()
        : libro(100, 100)
    {
        conta = dynamic_cast<ContDoppia *>(libro.conta);
        opzioni.reset(new ReportBilancioOpzioni(libro.doc.get()));
        // The first two header lines start empty, so a test that sets no header text gets an empty
        // page header. The defaults case of styleCalls() needs this to see the header hidden.
        opzioni->csIntestazione1.clear();
        opzioni->csIntestazione2.clear();
        // Six different texts, so that a heading shows which option it was taken from: balance or
        // movement, whole year or period, current or previous.
        opzioni->csInt_CurrentBil = CStringW(QStringLiteral("Balance"));
        opzioni->csInt_CurrentBilPeriodo = CStringW(QStringLiteral("Balance period"));
        opzioni->csInt_PrecBil = CStringW(QStringLiteral("Previous year"));
        opzioni->csInt_CurrentCE = CStringW(QStringLiteral("Movement"));
        opzioni->csInt_CurrentCEPeriodo = CStringW(QStringLiteral("Movement period"));
        opzioni->csInt_PrecCE = CStringW(QStringLiteral("Previous movement"));
        // The report works with this same options object and not with a copy. Tests change options
        // after this point and expect the next print to follow them.
        report.reset(new ReportProva(conta, *opzioni));
        primo = report->creaSerie();
    }

    // An account row of the computed table: the amount goes to the class's
    // column of the current series.
    TipoRiga riga(const QString &id, const QString &descrizione, int classe, const QString &importo,
                  const QString &precedente = QString(), const QString &percentuale = QString()) const
    {
        // The columns 1011, 1012 and 1013 hold the account number, the description and the class.
        // The row is returned and not added, so that a test can set further columns, such as the
        // currency, before passing it to aggiungi().
        TipoRiga r;
        r.CampoDatiSet(1011, id);
        r.CampoDatiSet(1012, descrizione);
        r.CampoDatiSet(1013, QString::number(classe));
        // The offset depends on the class, because balance sheet classes and profit and loss
        // classes keep their amounts in different columns of the same series. An amount stored at
        // the wrong offset would not be printed.
        r.CampoDatiSet(primo + ReportBilancio::GetNcdIncr(classe), importo);
        r.CampoDatiSet(kRbsPrior, precedente);
        r.CampoDatiSet(kRbsPerc, percentuale);
        return r;
    }
    // Adds the row behind those already there. The tables are expected to list the accounts in
    // this order, for example 1030 and 1040 after the two asset accounts of riempi().
    void aggiungi(const TipoRiga &r) { report->righeCalcolate().AddRiga(r, true); }
    void conto(const QString &id, const QString &descrizione, int classe, const QString &importo,
               const QString &precedente = QString(), const QString &percentuale = QString())
    {
        aggiungi(riga(id, descrizione, classe, importo, precedente, percentuale));
    }

    // One account per class, the totals and both results (a profit of 700).
    void riempi()
    {
        // The figures balance. Assets are 1500.00 + 1000.00 = 2500.00; liabilities are 800.00 +
        // 1000.00 = 1800.00, and with the profit of 700.00 they also reach 2500.00. The profit is
        // the revenue of 1000.00 less the expenses of 300.00. The percentages 60.0 and 40.0 are
        // the shares of the two asset accounts in 2500.00.
        conto(QStringLiteral("1000"), QStringLiteral("Cash"), 1, QStringLiteral("1500.00"), QStringLiteral("1000.00"),
              QStringLiteral("60.0"));
        conto(QStringLiteral("1020"), QStringLiteral("Bank"), 1, QStringLiteral("1000.00"), QString(),
              QStringLiteral("40.0"));
        conto(QStringLiteral("2000"), QStringLiteral("Payables"), 2, QStringLiteral("800.00"));
        conto(QStringLiteral("2800"), QStringLiteral("Equity"), 2, QStringLiteral("1000.00"));
        conto(QStringLiteral("3000"), QStringLiteral("Rent"), 3, QStringLiteral("300.00"));
        conto(QStringLiteral("4000"), QStringLiteral("Sales"), 4, QStringLiteral("1000.00"));
        conto(QStringLiteral("5000"), QStringLiteral("Guarantees given"), 5, QStringLiteral("50.00"));
        conto(QStringLiteral("6000"), QStringLiteral("Guarantees received"), 6, QStringLiteral("50.00"));
        // Totals and results are written by hand and are not added up from the rows, so each test
        // can change one of them alone. Offset + 3 is used for the balance sheet and off-balance
        // classes, + 4 for expenses and revenue.
        report->bilancio().CampoDatiSet(primo + 3, QStringLiteral("2500.00"));
        report->totale(3).CampoDatiSet(primo + 4, QStringLiteral("300.00"));
        report->totale(4).CampoDatiSet(primo + 4, QStringLiteral("1000.00"));
        report->totale(5).CampoDatiSet(primo + 3, QStringLiteral("50.00"));
        report->totale(6).CampoDatiSet(primo + 3, QStringLiteral("50.00"));
        report->utile().CampoDatiSet(primo + 3, QStringLiteral("700.00"));
        report->ce().CampoDatiSet(primo + 4, QStringLiteral("700.00"));
        // 700.00 of a revenue of 1000.00 is 70.0 percent; it is the one result here that has a
        // percentage.
        report->ce().CampoDatiSet(kRbsPerc, QStringLiteral("70.0"));
    }

    // Turns on the six class tables; the argument chooses between two classes a page and a page
    // break before every table but the first.
    void tutteLeClassi(bool due)
    {
        opzioni->stampaAttivi = opzioni->stampaPassivi = opzioni->stampaCosti = opzioni->stampaRicavi = true;
        opzioni->stampaFuoriBilancioAttivi = opzioni->stampaFuoriBilancioPassivi = true;
        opzioni->dueClassiPerPagina = due;
    }

    // The only table of a class, printed on its own.
    const TableNode *tabella(DocumentNode &doc, int classe)
    {
        // Table of the six printing methods in class order, so that class 1 is entry 0. The class
        // must be from 1 to 6, as the index is not checked. Calling a method directly leaves out
        // what Stampa() adds around the tables: header, footer, cover page, page breaks and
        // styles.
        typedef void (ReportBilancio::*Stampa)(DocumentNode *);
        const Stampa stampe[] = {&ReportBilancio::StampaClasse_Attivi,
                                 &ReportBilancio::StampaClasse_Passivi,
                                 &ReportBilancio::StampaClasse_Costi,
                                 &ReportBilancio::StampaClasse_Ricavi,
                                 &ReportBilancio::StampaClasse_FuoriBilancioAttivi,
                                 &ReportBilancio::StampaClasse_FuoriBilancioPassivi};
        (report.get()->*stampe[classe - 1])(&doc);
        // Takes the last table, the one just printed, and returns null when the document has none.
        // The table belongs to the document passed in, so it can be used only while that document
        // exists.
        const QList<const TableNode *> tables = rbsTabelle(doc);
        return tables.isEmpty() ? nullptr : tables.last();
    }

    // Members are destroyed in reverse order: the report goes first, then the options it works
    // with, and last the book on which both are built. Moving a declaration would change this.
    LibroConta libro;
    ContDoppia *conta = nullptr;
    std::unique_ptr<ReportBilancioOpzioni> opzioni;
    std::unique_ptr<ReportProva> report;
    // First column of the current series; the constructor sets it, and the offsets + 3 and + 4 are
    // added to it.
    int primo = -1;
};

// The class of each table (read from its title) and "|" for each page
// break, in document order.
QString rbsSequenza(const DocumentNode &doc, const ReportBilancioOpzioni &o)
{
    // Numbers of the title texts in the options, in class order: entry 0 is the title of class 1.
    // The text of a class total has the number that follows its title, as columnsAndHeading()
    // shows with 2, 4, 6, 8, 15 and 17.
    const int titoli[] = {1, 3, 5, 7, 14, 16};
    QStringList parts;
    for (const INode *child : doc.GetChilds()) {
        // Tested before the table case, so that a node carrying the break class counts as a break
        // whatever its type is.
        if (child->GetClasses().contains(QStringLiteral("pagebreakbefore"))) {
            parts << QStringLiteral("|");
        } else if (const auto *t = dynamic_cast<const TableNode *>(child)) {
            // Title of the table: the first cell of the first heading row. It is compared with the
            // texts of the options, so the result doesn't depend on their language. A title that
            // matches none of them adds nothing, and the sequence comes out one number short.
            const QString title = rbsTesto(t->GetHeader()->GetChilds().value(0)->GetChilds().value(0));
            for (int c = 0; c < 6; ++c) {
                if (o.ccTesti.CampoDatiGet(titoli[c]) == title)
                    parts << QString::number(c + 1);
            }
        } else {
            // A node that is neither a break nor a table leaves a mark, so that unexpected
            // content, such as a cover page, makes the comparison fail.
            parts << QStringLiteral("?");
        }
    }
    return parts.join(QLatin1Char(' '));
}

// Each test builds its own Bilancio, so options and rows changed by one don't reach the next.
// Shared between them are the temporary folder, the locale set-up, the clock and what
// initTestCase() starts; the data functions give one run per named row.
class TestReportBilancioStampa : public QObject
{
    Q_OBJECT

private:
    // Receives the exported files and is deleted with them when the test object is destroyed. The
    // two exporting tests use different file names.
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // Display forms of US English.
        static SetupInternazionale setup;
        // The set-up is static because CStart keeps only a pointer to it, which has to stay valid
        // after this function returns.
        setup.AggiornaDati(QLocale(QLocale::English, QLocale::UnitedStates));
        CStart::setupInt = &setup;
        // The clock is held at one moment, so that the date printed in the footer can be compared
        // as a constant: "3/5/2026" in the US form.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }
    void cleanupTestCase()
    {
        // Undoes the global changes before the shared accounting environment is closed. The
        // pointer to the wait tool is cleared after the delete, so that nothing later reaches the
        // deleted object; deleting a null pointer does nothing, so it doesn't matter whether the
        // tool was ever created.
        ZelClock::reset();
        CStart::setupInt = nullptr;
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        chiudiTestConta();
    }

    // Three paragraphs always; the date and the page number only when asked.
    void footer_data()
    {
        QTest::addColumn<bool>("conData");
        QTest::addColumn<bool>("conPagine");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("page");
        // Whether the builder is asked to hide the footer. This happens only when neither the date
        // nor the page number is wanted; with one of them the footer stays and the other paragraph
        // is just empty.
        QTest::addColumn<bool>("hidden");
        QTest::newRow("both") << true << true << "3/5/2026" << "-{page-nr}-" << false;
        QTest::newRow("date only") << true << false << "3/5/2026" << "" << false;
        QTest::newRow("page only") << false << true << "" << "-{page-nr}-" << false;
        QTest::newRow("neither") << false << false << "" << "" << true;
    }
    void footer()
    {
        QFETCH(bool, conData);
        QFETCH(bool, conPagine);
        QFETCH(QString, date);
        QFETCH(QString, page);
        QFETCH(bool, hidden);
        Bilancio b;
        b.opzioni->conData = conData;
        b.opzioni->conNumeriPagina = conPagine;
        auto *builder = new BuilderProva;
        // The builder is used only if the number given here is also the selected one on the next
        // line. The test keeps its pointer to read the recorded calls, which it does while the
        // options are still alive.
        b.opzioni->parametriStile.AggiungiStile(2, builder);
        b.opzioni->parametriStile.stileSelezionato = 2;
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet));
        const QList<INode *> &foot = doc.GetFooter()->GetChilds();
        // The number of paragraphs is checked before they are read by position. It stays at three
        // even when the contents are empty, so that left box, date and page number keep their
        // places.
        QCOMPARE(foot.size(), 3);
        QStringList classes;
        for (const INode *p : foot)
            classes << rbsClassi(p);
        QCOMPARE(classes, QStringList({"leftbox", "printdate", "pagenr"}));
        QCOMPARE(rbsTesto(foot.at(0)), QString());
        QCOMPARE(rbsTesto(foot.at(1)), date);
        QCOMPARE(rbsTesto(foot.at(2)), page);
        if (conPagine) {
            // A text, the field, a text.
            const QList<INode *> &parts = foot.at(2)->GetChilds();
            // The number itself is not known while the document is built. The middle node is
            // therefore a field, and the exported PDF shows the actual page in its place, as
            // exports() checks.
            QCOMPARE(parts.size(), 3);
            QCOMPARE(parts.at(1)->GetTag(), FieldNode::tag);
            QCOMPARE(parts.at(1)->GetText(), DocumentFields::PAGE_NR);
        }
        QCOMPARE(builder->chiamate.contains(QStringLiteral("footer")), hidden);
    }

    // Header lines: the empty ones are left out of the page header, the
    // fourth takes its period variant; the cover page keeps the first two
    // even when empty.
    void headerAndCover_data()
    {
        // Expected lines are written as class=text and joined by semicolons, so one comparison
        // covers which lines are there, their order and their texts.
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("cover");
        QTest::newRow("no period") << false << "header1=Firm Ltd;header3=Year 2013;header4=Whole year"
                                   << "header1=Firm Ltd;header2=;header3=Year 2013;header4=Whole year";
        QTest::newRow("period") << true << "header1=Firm Ltd;header3=Year 2013;header4=January"
                                << "header1=Firm Ltd;header2=;header3=Year 2013;header4=January";
    }
    void headerAndCover()
    {
        QFETCH(bool, periodo);
        QFETCH(QString, header);
        QFETCH(QString, cover);
        Bilancio b;
        b.riempi();
        // The second line is left empty on purpose: it has to be absent from the page header and
        // present without text on the cover page.
        b.opzioni->csIntestazione1 = QStringLiteral("Firm Ltd");
        b.opzioni->csIntestazione3 = QStringLiteral("Year 2013");
        b.opzioni->csIntestazione4 = QStringLiteral("Whole year");
        b.opzioni->csIntestazione4Periodo = QStringLiteral("January");
        b.opzioni->conPaginaIniziale = true;
        // A period that isn't the whole year makes the report take the period variant of the
        // fourth line: "January" in place of "Whole year".
        if (periodo)
            b.opzioni->periodo.SetPeriodo(CStringW(QStringLiteral("20130101")), CStringW(QStringLiteral("20130131")));
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet));
        QStringList lines;
        for (const INode *p : doc.GetHeader()->GetChilds())
            lines << rbsClassi(p) + QLatin1Char('=') + rbsTesto(p);
        QCOMPARE(lines.join(QLatin1Char(';')), header);

        const QList<INode *> &body = doc.GetChilds();
        // Checked before the reads by position below: cover page at 0, page break at 1, first
        // class table at 2.
        QVERIFY(body.size() > 2);
        QCOMPARE(rbsClassi(body.at(0)), QStringLiteral("title cover-page"));
        lines.clear();
        for (const INode *p : body.at(0)->GetChilds())
            lines << rbsClassi(p) + QLatin1Char('=') + rbsTesto(p);
        QCOMPARE(lines.join(QLatin1Char(';')), cover);
        QCOMPARE(rbsClassi(body.at(1)), QStringLiteral("pagebreakbefore"));
        QVERIFY(dynamic_cast<const TableNode *>(body.at(2)));
    }

    // Five columns and one heading row; balance-sheet and P&L headings,
    // their period variants.
    void columnsAndHeading_data()
    {
        // The first heading text names the class. The class of the table separates balance sheet
        // from profit and loss, and the off-balance classes 5 and 6 are laid out like the balance
        // sheet.
        QTest::addColumn<int>("classe");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QString>("tableClass");
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("assets") << 1 << false << "sectionBalance"
                                << QStringList{"ASSETS", "Balance", "%", "Previous year"};
        QTest::newRow("liabilities, period") << 2 << true << "sectionBalance"
                                             << QStringList{"LIABILITIES", "Balance period", "%", "Previous year"};
        QTest::newRow("expenses") << 3 << false << "sectionProfitLoss"
                                  << QStringList{"EXPENSES", "Movement", "%", "Previous movement"};
        QTest::newRow("revenue, period") << 4 << true << "sectionProfitLoss"
                                         << QStringList{"REVENUES", "Movement period", "%", "Previous movement"};
        QTest::newRow("off-balance assets") << 5 << false << "sectionBalance"
                                            << QStringList{"Off balance sheet assets", "Balance", "%", "Previous year"};
        QTest::newRow("off-balance liabilities")
            << 6 << false << "sectionBalance"
            << QStringList{"Off balance sheet liabilities", "Balance", "%", "Previous year"};
    }
    void columnsAndHeading()
    {
        QFETCH(int, classe);
        QFETCH(bool, periodo);
        QFETCH(QString, tableClass);
        QFETCH(QStringList, heading);
        Bilancio b;
        b.riempi();
        if (periodo)
            b.opzioni->periodo.SetPeriodo(CStringW(QStringLiteral("20130101")), CStringW(QStringLiteral("20130131")));
        DocumentNode doc;
        const TableNode *table = b.tabella(doc, classe);
        QVERIFY(table);
        QCOMPARE(rbsClassi(table), tableClass);
        QStringList columns;
        for (const TableColumnNode *c : table->GetColumns())
            columns << rbsClassi(c);
        // The columns carry the same class names as the cells below them, with "amount" added for
        // the two amount columns. The style builder hides a column by such a name, for instance
        // "accountnr" or "previous".
        QCOMPARE(columns, QStringList({"accountnr", "description", "amount balance", "percentage", "amount previous"}));
        QCOMPARE(table->GetHeader()->GetChilds().size(), 1);
        const INode *row = table->GetHeader()->GetChilds().first();
        QCOMPARE(rbsCelle(row), heading);
        QStringList cellClasses;
        QList<int> spans;
        // Four heading cells have to cover five columns: the title spans account number and
        // description, and 2 + 1 + 1 + 1 = 5.
        for (const INode *cell : row->GetChilds()) {
            cellClasses << rbsClassi(cell);
            spans << cell->GetColSpan();
        }
        QCOMPARE(cellClasses, QStringList({"description", "balance", "percentage", "previous"}));
        QCOMPARE(spans, QList<int>({2, 1, 1, 1}));
        // The class's own accounts only, then the total.
        const QStringList firstCells = rbsPrimeCelle(table);
        // Number of the total's text for the class, for example 15 for class 5. The check that
        // follows also makes sure that rbsRiga() finds the row, whose classes are read next.
        const QString total = b.opzioni->ccTesti.CampoDatiGet(QList<int>({2, 4, 6, 8, 15, 17}).at(classe - 1));
        QVERIFY2(firstCells.contains(total), qPrintable(firstCells.join(QLatin1Char(','))));
        QCOMPARE(rbsClassi(rbsRiga(table, total)), QStringLiteral("group level1"));
        // The last row is left out, and of the others only account rows are looked at, so a result
        // or total row is passed over. The accounts are numbered with their class as the first
        // digit, which lets "2800" be checked against class 2.
        for (const QString &account : firstCells.mid(0, firstCells.size() - 1)) {
            if (rbsClassi(rbsRiga(table, account)) == QLatin1String("account"))
                QCOMPARE(account.left(1), QString::number(classe));
        }
    }

    void pageBreaks_data()
    {
        // The digits name the classes to print, and the expected text is in the form of
        // rbsSequenza(). Two classes share a page only as the pairs 1-2, 3-4 and 5-6: "24" gives
        // "2 | 4" even with two a page, and "346" gives "3 4 | 6". No break stands before the
        // first table.
        QTest::addColumn<QString>("classes");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all six, two a page") << "123456" << true << "1 2 | 3 4 | 5 6";
        QTest::newRow("all six, one a page") << "123456" << false << "1 | 2 | 3 | 4 | 5 | 6";
        QTest::newRow("liabilities and revenue") << "24" << true << "2 | 4";
        QTest::newRow("assets and expenses") << "13" << true << "1 | 3";
        QTest::newRow("expenses, revenue, off-balance liabilities") << "346" << true << "3 4 | 6";
        QTest::newRow("only revenue") << "4" << false << "4";
        QTest::newRow("none") << "" << true << "";
    }
    void pageBreaks()
    {
        QFETCH(QString, classes);
        QFETCH(bool, due);
        QFETCH(QString, expected);
        Bilancio b;
        // The book holds accounts in all six classes, so a table left out is left out because of
        // its option and not for want of data.
        b.riempi();
        ReportBilancioOpzioni &o = *b.opzioni;
        o.stampaAttivi = classes.contains(QLatin1Char('1'));
        o.stampaPassivi = classes.contains(QLatin1Char('2'));
        o.stampaCosti = classes.contains(QLatin1Char('3'));
        o.stampaRicavi = classes.contains(QLatin1Char('4'));
        o.stampaFuoriBilancioAttivi = classes.contains(QLatin1Char('5'));
        o.stampaFuoriBilancioPassivi = classes.contains(QLatin1Char('6'));
        o.dueClassiPerPagina = due;
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet));
        QCOMPARE(rbsSequenza(doc, o), expected);
        // The footer doesn't depend on the tables: its three paragraphs are there even when no
        // class is printed.
        QCOMPARE(doc.GetFooter()->GetChilds().size(), 3);
    }

    // The revenue table ends with its total, then (one class a page) the
    // expenses total, then the result of profit and loss.
    void revenueEnd_data()
    {
        // With one class a page the reader of the revenue page doesn't have the expenses in view,
        // so their total is repeated before the result. With two a page the expenses table stands
        // on the same page and the row is left out.
        QTest::addColumn<bool>("due");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one a page") << false << QStringList{"4000", "TOTAL REVENUE", "TOTAL EXPENSES", "Profit"};
        QTest::newRow("two a page") << true << QStringList{"4000", "TOTAL REVENUE", "Profit"};
    }
    void revenueEnd()
    {
        QFETCH(bool, due);
        QFETCH(QStringList, rows);
        Bilancio b;
        b.riempi();
        b.opzioni->dueClassiPerPagina = due;
        DocumentNode doc;
        const TableNode *table = b.tabella(doc, 4);
        QCOMPARE(rbsPrimeCelle(table), rows);
        const INode *result = rbsRiga(table, QStringLiteral("Profit"));
        QCOMPARE(rbsClassi(result), QStringLiteral("group profit"));
        // Four cells, since the title spans two columns. The empty previous amount is shown by the
        // "-.-" text; an empty percentage, as in the expenses row below, stays blank.
        QCOMPARE(rbsCelle(result), QStringList({"Profit", "700.00", "70.0%", "-.-"}));
        if (!due) {
            const INode *expenses = rbsRiga(table, QStringLiteral("TOTAL EXPENSES"));
            QCOMPARE(rbsClassi(expenses), QStringLiteral("group level1"));
            QCOMPARE(rbsCelle(expenses), QStringList({"TOTAL EXPENSES", "300.00", "", "-.-"}));
        }
    }

    void amountCell_data()
    {
        // Stored amounts use a point and no grouping, whatever the locale; the printed text is the
        // display form. Zero and negative amounts get a class of their own beside "amount", so
        // that a style can treat them differently.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("classes");
        QTest::newRow("empty") << "" << "-.-" << "amount zero";
        QTest::newRow("negative") << "-500.00" << "-500.00" << "amount negative";
        QTest::newRow("grouped") << "1234567.50" << "1,234,567.50" << "amount";
        QTest::newRow("small") << "0.05" << "0.05" << "amount";
    }
    void amountCell()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(QString, classes);
        Bilancio b;
        TableRowNode row;
        TableCellNode *cell = b.report->StampaImporto(&row, stored);
        // The method both adds the cell to the row and returns it. These checks stand before the
        // second call below, which puts another cell in the same row.
        QCOMPARE(row.GetChilds().size(), 1);
        QCOMPARE(row.GetChilds().first(), static_cast<INode *>(cell));
        QCOMPARE(rbsTesto(cell), text);
        QCOMPARE(rbsClassi(cell), classes);
        QCOMPARE(cell->GetColSpan(), quint16(1));
        // The empty-amount text is the options' own.
        b.opzioni->ccTesti.CampoDatiSet(12, QStringLiteral("n/a"));
        if (stored.isEmpty())
            QCOMPARE(rbsTesto(b.report->StampaImporto(&row, stored)), QStringLiteral("n/a"));
    }

    void percentageCell_data()
    {
        // A percentage is printed as stored with the sign added: it is not grouped by thousands,
        // and a text such as "****" passes through unchanged. An empty value gives an empty cell
        // without the sign, unlike an empty amount, which gets the "-.-" text.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("classes");
        QTest::newRow("12.5") << "12.5" << "12.5%" << "percentage";
        QTest::newRow("too large") << "****" << "****%" << "percentage";
        QTest::newRow("negative") << "-3.25" << "-3.25%" << "percentage negative";
        QTest::newRow("thousands not grouped") << "1250.0" << "1250.0%" << "percentage";
        QTest::newRow("empty") << "" << "" << "percentage zero";
    }
    void percentageCell()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(QString, classes);
        Bilancio b;
        TableRowNode row;
        TableCellNode *cell = b.report->StampaImportoPercentuale(&row, stored);
        QCOMPARE(row.GetChilds().size(), 1);
        QCOMPARE(rbsTesto(cell), text);
        QCOMPARE(rbsClassi(cell), classes);
    }

    // Display forms follow the locale set-up: German separators.
    void germanSeparators()
    {
        SetupInternazionale *saved = CStart::setupInt;
        SetupInternazionale german;
        german.AggiornaDati(QLocale(QLocale::German, QLocale::Germany));
        // The set-up used here is a local object, so the global pointer may refer to it only until
        // it is put back below.
        CStart::setupInt = &german;
        Bilancio b;
        TableRowNode row;
        const QString amount = rbsTesto(b.report->StampaImporto(&row, QStringLiteral("-1234567.50")));
        const QString percentage = rbsTesto(b.report->StampaImportoPercentuale(&row, QStringLiteral("1012.5")));
        // Restored before the comparisons, because QCOMPARE leaves the function when it fails.
        // Otherwise the global pointer would go on referring to the local set-up after its end,
        // and later tests would use it.
        CStart::setupInt = saved;
        QCOMPARE(amount, QStringLiteral("-1.234.567,50"));
        QCOMPARE(percentage, QStringLiteral("1012,5%"));
    }

    // An account row: its classes, the cells and their classes, the
    // amount in the account's currency under the description.
    void accountRow()
    {
        Bilancio b;
        b.riempi();
        TipoRiga euro = b.riga(QStringLiteral("1030"), QStringLiteral("Bank EUR"), 1, QStringLiteral("-96.50"));
        // Columns 1050 and 1052 are the account's currency and its amount in that currency. The
        // amount here is -100.00 while the currency series holds -1000.00, so the expected "EUR
        // -1,000.00" shows that the printed figure comes from the series and not from the
        // account's column.
        euro.CampoDatiSet(1050, QStringLiteral("EUR"));
        euro.CampoDatiSet(1052, QStringLiteral("-100.00"));
        euro.CampoDatiSet(b.report->primoDivisa() + 3, QStringLiteral("-1000.00"));
        // The number of the row's style becomes a class of the printed row: 3 gives "rs3".
        euro.stile = 3;
        b.aggiungi(euro);
        // Has a currency and an amount like the account above, but its currency is that of the
        // book, so the second amount would only repeat the first.
        TipoRiga franchi = b.riga(QStringLiteral("1040"), QStringLiteral("Bank CHF"), 1, QStringLiteral("5.00"));
        franchi.CampoDatiSet(1050, QStringLiteral("CHF"));
        franchi.CampoDatiSet(1052, QStringLiteral("5.00"));
        b.aggiungi(franchi);
        DocumentNode doc;
        const TableNode *table = b.tabella(doc, 1);
        QCOMPARE(rbsPrimeCelle(table), QStringList({"1000", "1020", "1030", "1040", "TOTAL ASSETS"}));

        const INode *cash = rbsRiga(table, QStringLiteral("1000"));
        QCOMPARE(rbsClassi(cash), QStringLiteral("account"));
        QCOMPARE(rbsCelle(cash), QStringList({"1000", "Cash", "1,500.00", "60.0%", "1,000.00"}));
        QStringList classes;
        for (const INode *cell : cash->GetChilds())
            classes << rbsClassi(cell);
        QCOMPARE(classes, QStringList({"accountnr", "description", "amount balance", "percentage", "amount previous"}));

        const INode *row = rbsRiga(table, QStringLiteral("1030"));
        QCOMPARE(rbsClassi(row), QStringLiteral("account rs3"));
        QCOMPARE(rbsClassi(row->GetChilds().at(2)), QStringLiteral("amount negative balance"));
        QCOMPARE(rbsClassi(row->GetChilds().at(3)), QStringLiteral("percentage zero"));
        // The class for the kind of amount comes before the one for the column: "amount zero
        // previous". The account has no previous amount and no percentage, and both cells are
        // still there, so the row keeps its five cells.
        QCOMPARE(rbsClassi(row->GetChilds().at(4)), QStringLiteral("amount zero previous"));
        const INode *description = row->GetChilds().at(1);
        // The first child is the description text, the second the paragraph with the currency
        // amount.
        QCOMPARE(description->GetChilds().size(), 2);
        const INode *foreign = description->GetChilds().at(1);
        QCOMPARE(rbsClassi(foreign), QStringLiteral("foreign"));
        QCOMPARE(rbsTesto(foreign), QStringLiteral("EUR -1,000.00"));
        // An account in the basic currency shows no second amount.
        QCOMPARE(rbsRiga(table, QStringLiteral("1040"))->GetChilds().at(1)->GetChilds().size(), 1);

        // Without currency amounts asked for, none is shown.
        b.opzioni->conImportiInDivisa = false;
        // A new document, so that the table printed with the changed option doesn't join the one
        // already examined.
        DocumentNode again;
        const TableNode *plain = b.tabella(again, 1);
        QCOMPARE(rbsTesto(rbsRiga(plain, QStringLiteral("1030"))->GetChilds().at(1)), QStringLiteral("Bank EUR"));
    }

    // Accounts with no amount of the period.
    void emptyAccounts_data()
    {
        // Decides if an account without a balance is printed. The zero-balance option prints it in
        // any case. The movements option needs a movement, here a debit of 50.00. A previous
        // balance counts only if that column is shown and the print is not for a period.
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("prior");
        QTest::addColumn<bool>("saldiAZero");
        QTest::addColumn<bool>("movimento");
        QTest::addColumn<bool>("precedente");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<bool>("printed");
        QTest::newRow("debit, no option") << "50.00" << "" << false << false << false << false << false;
        QTest::newRow("debit, with movements") << "50.00" << "" << false << true << false << false << true;
        QTest::newRow("debit, zero balances") << "50.00" << "" << true << false << false << false << true;
        QTest::newRow("nothing, with movements") << "" << "" << false << true << true << false << false;
        QTest::newRow("nothing, zero balances") << "" << "" << true << false << false << false << true;
        QTest::newRow("previous year shown") << "" << "300.00" << false << false << true << false << true;
        QTest::newRow("previous year, period") << "" << "300.00" << false << false << true << true << false;
        QTest::newRow("previous year not shown") << "" << "300.00" << false << false << false << false << false;
    }
    void emptyAccounts()
    {
        QFETCH(QString, debit);
        QFETCH(QString, prior);
        QFETCH(bool, saldiAZero);
        QFETCH(bool, movimento);
        QFETCH(bool, precedente);
        QFETCH(bool, periodo);
        QFETCH(bool, printed);
        Bilancio b;
        b.riempi();
        // The current amount is left empty and only the previous one varies. Column 1026, set
        // next, holds the debit movement of the account.
        TipoRiga r = b.riga(QStringLiteral("1090"), QStringLiteral("Dormant"), 1, QString(), prior);
        r.CampoDatiSet(1026, debit);
        b.aggiungi(r);
        b.opzioni->conSaldiAZero = saldiAZero;
        b.opzioni->conMovimentoConto = movimento;
        b.opzioni->conSaldoPrecedente = precedente;
        if (periodo)
            b.opzioni->periodo.SetPeriodo(CStringW(QStringLiteral("20130101")), CStringW(QStringLiteral("20130131")));
        DocumentNode doc;
        const TableNode *table = b.tabella(doc, 1);
        const INode *row = rbsRiga(table, QStringLiteral("1090"));
        // Compares the presence of the row first; the cells are read only when there is a row.
        QCOMPARE(row != nullptr, printed);
        if (row) {
            QCOMPARE(rbsTesto(row->GetChilds().at(2)), QStringLiteral("-.-"));
            QCOMPARE(rbsClassi(row->GetChilds().at(2)), QStringLiteral("amount zero balance"));
        }
    }

    // Without a current series every amount is empty: the accounts are
    // printed only by the zero-balance rules.
    void noCurrentSeries()
    {
        Bilancio b;
        b.riempi();
        b.report->senzaSerie();
        // Movements are switched off, so that the zero-balance option set further down is what
        // brings the accounts back.
        b.opzioni->conMovimentoConto = false;
        DocumentNode doc;
        const TableNode *table = b.tabella(doc, 1);
        QCOMPARE(rbsPrimeCelle(table), QStringList({"TOTAL ASSETS"}));
        // The total prints as empty too, although riempi() has stored 2500.00 in its record:
        // without a series there is no column to read it from.
        QCOMPARE(rbsCelle(table->GetChilds().first()), QStringList({"TOTAL ASSETS", "-.-", "", "-.-"}));
        b.opzioni->conSaldiAZero = true;
        // A second document is needed here, as the first already holds the table printed without
        // the accounts.
        DocumentNode all;
        QCOMPARE(rbsPrimeCelle(b.tabella(all, 1)), QStringList({"1000", "1020", "TOTAL ASSETS"}));
    }

    // The titles of the result rows of the liabilities (balance sheet) and
    // revenue (profit and loss) tables; an empty title: no row.
    void resultTitles_data()
    {
        // The title follows the signs of the current and the previous amount. Liabilities with
        // 700.00 and -100.00 read "Profit and Loss" only if the previous column is shown and
        // losses may stand in the liabilities. Profit and loss ignores that second option. A
        // previous amount alone gives a row only when its column is shown, and a period adds its
        // name in square brackets.
        QTest::addColumn<int>("classe");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("prior");
        QTest::addColumn<bool>("precedente");
        QTest::addColumn<bool>("perditaNeiPassivi");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QString>("title");
        QTest::newRow("assets: a loss") << 1 << "200.00" << "" << false << false << false << "Loss";
        QTest::newRow("assets: nothing") << 1 << "" << "" << false << false << false << "";
        QTest::newRow("profit") << 2 << "700.00" << "" << false << true << false << "Profit";
        QTest::newRow("loss") << 2 << "-200.00" << "" << false << true << false << "Loss";
        QTest::newRow("signs differ") << 2 << "700.00" << "-100.00" << true << true << false << "Profit and Loss";
        QTest::newRow("signs differ, loss not in liabilities")
            << 2 << "700.00" << "-100.00" << true << false << false << "Profit";
        QTest::newRow("signs differ, previous not shown")
            << 2 << "700.00" << "-100.00" << false << true << false << "Profit";
        QTest::newRow("only a previous profit") << 2 << "" << "300.00" << true << true << false << "Profit and Loss";
        QTest::newRow("only a previous profit, not shown") << 2 << "" << "300.00" << false << true << false << "";
        QTest::newRow("nothing") << 2 << "" << "" << true << true << false << "";
        QTest::newRow("period") << 2 << "700.00" << "" << false << true << true << "Profit [January 2013]";
        QTest::newRow("P&L profit") << 4 << "700.00" << "" << false << true << false << "Profit";
        QTest::newRow("P&L loss") << 4 << "-50.00" << "" << false << true << false << "Loss";
        QTest::newRow("P&L signs differ") << 4 << "700.00" << "-100.00" << true << false << false << "Profit and Loss";
        QTest::newRow("P&L previous loss only") << 4 << "" << "-100.00" << true << false << false << "Loss";
        QTest::newRow("P&L signs differ, previous not shown")
            << 4 << "700.00" << "-100.00" << false << false << false << "Profit";
        QTest::newRow("P&L loss, period") << 4 << "-50.00" << "" << false << true << true << "Loss [January 2013]";
        QTest::newRow("P&L nothing") << 4 << "" << "" << false << true << false << "";
    }
    void resultTitles()
    {
        QFETCH(int, classe);
        QFETCH(QString, amount);
        QFETCH(QString, prior);
        QFETCH(bool, precedente);
        QFETCH(bool, perditaNeiPassivi);
        QFETCH(bool, periodo);
        QFETCH(QString, title);
        Bilancio b;
        b.riempi();
        // Each table reads its own result record: assets the loss, liabilities the profit, revenue
        // the profit and loss result. The values set by riempi() are replaced, including the
        // previous amount.
        ContCampo &record = classe == 1 ? b.report->perdita() : classe == 2 ? b.report->utile() : b.report->ce();
        // The offset follows the table: + 4 for revenue, + 3 for the balance sheet. With the other
        // one the report would see no amount.
        record.CampoDatiSet(b.primo + (classe == 4 ? 4 : 3), amount);
        record.CampoDatiSet(kRbsPrior, prior);
        b.opzioni->conSaldoPrecedente = precedente;
        b.opzioni->perditaNeiPassivi = perditaNeiPassivi;
        // Keeps the expenses total out of the revenue table, which then ends with its own total
        // and the result.
        b.opzioni->dueClassiPerPagina = true;
        if (periodo)
            b.opzioni->periodo.SetPeriodo(CStringW(QStringLiteral("20130101")), CStringW(QStringLiteral("20130131")));
        DocumentNode doc;
        const TableNode *table = b.tabella(doc, classe);
        const INode *result = nullptr;
        for (const INode *row : table->GetChilds()) {
            if (rbsClassi(row) == QLatin1String("group profit"))
                result = row;
        }
        QCOMPARE(result ? rbsTesto(result->GetChilds().first()) : QString(), title);
        if (result) {
            // Balance-sheet results come before the class total.
            const QStringList rows = rbsPrimeCelle(table);
            // In a liabilities table of 2000, 2800, the result and the total, the result has index
            // 2, and 2 + 1 equals 4 - 1: just one row, the class total, comes after it.
            if (classe != 4)
                QCOMPARE(rows.indexOf(title) + 1, rows.size() - 1);
            else
                QCOMPARE(rows.last(), title);
            // The title spans two columns: the amount is the second cell.
            QCOMPARE(rbsClassi(result->GetChilds().at(1)),
                     amount.startsWith(QLatin1Char('-')) ? QStringLiteral("amount negative balance")
                     : amount.isEmpty()                  ? QStringLiteral("amount zero balance")
                                                         : QStringLiteral("amount balance"));
        }
    }

    // The style builder's calls follow the options; no builder with the
    // chosen id leaves the sheet to the row styles.
    void styleCalls_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("calls");
        // Margins and general style come first, then orientation and zoom, then what is to be
        // hidden, so that the later rules come after the general ones in the sheet. With the
        // default options the account numbers and the previous column are hidden and the
        // percentages are shown.
        QTest::newRow("defaults") << false
                                  << "margins,style,landscape,zoom 120,header,footer,hide accountnr,hide previous";
        QTest::newRow("everything shown") << true << "margins,style,portrait,zoom 100,hide percentage";
    }
    void styleCalls()
    {
        QFETCH(bool, all);
        QFETCH(QString, calls);
        Bilancio b;
        auto *builder = new BuilderProva;
        b.opzioni->parametriStile.AggiungiStile(9, builder);
        b.opzioni->parametriStile.stileSelezionato = 9;
        // Account numbers, page numbers, a header text and the previous column are turned on, so
        // none of them may be hidden. Percentages are turned off, which leaves one hiding call to
        // be seen at the end of the list.
        if (all) {
            b.opzioni->csIntestazione3 = QStringLiteral("Firm");
            b.opzioni->conNumeriPagina = true;
            b.opzioni->conNumeriConto = true;
            b.opzioni->conPercentuali = false;
            b.opzioni->conSaldoPrecedente = true;
            b.opzioni->parametriStile.csOrientamento = QStringLiteral("portrait");
            b.opzioni->parametriStile.nZoom = 100;
        } else {
            b.opzioni->parametriStile.csOrientamento = QStringLiteral("landscape");
            b.opzioni->parametriStile.nZoom = 120;
        }
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet));
        QCOMPARE(builder->chiamate.join(QLatin1Char(',')), calls);
    }

    void noBuilder()
    {
        Bilancio b;
        b.libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}})});
        // The row is copied, given a style and written back, since changing the copy alone would
        // leave the table as it was.
        TipoRiga styled = b.libro.doc->GetTabDati(ContBase::TAB_CONTI)->GetRigaList()->at(0);
        styled.stile = 2;
        b.libro.doc->GetTabDati(ContBase::TAB_CONTI)->GetRigaList()->RigaSet(0, styled);
        // No builder is registered under this number, so no call for margins, orientation or
        // columns can be made.
        b.opzioni->parametriStile.stileSelezionato = 42;
        b.opzioni->parametriStile.rimuoviFormattazioneBase = true;
        {
            DocumentNode doc;
            CssStyleSheet sheet;
            QVERIFY(b.report->Stampa(&doc, &sheet));
            // With the base formatting removed as well, even the row styles are left out and the
            // sheet stays empty, while the document is printed as usual.
            QCOMPARE(sheet.GetStyles().size(), 0);
            QCOMPARE(doc.GetFooter()->GetChilds().size(), 3);
        }
        b.opzioni->parametriStile.rimuoviFormattazioneBase = false;
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet));
        QStringList selectors;
        for (const CssStyle *s : sheet.GetStyles())
            selectors << s->GetSelector();
        // The report has no computed rows here, so the rule for "rs2" can come only from the style
        // of the row in the book's accounts table. The check that follows makes sure that no
        // column rule has slipped in without a builder.
        QVERIFY2(!selectors.isEmpty() && selectors.join(QLatin1Char(' ')).contains(QStringLiteral("rs2")),
                 qPrintable(selectors.join(QLatin1Char(' '))));
        QVERIFY(!selectors.join(QLatin1Char(' ')).contains(QStringLiteral("accountnr")));
    }

    // Printer margins in points, adapted margins in millimetres.
    void margins_data()
    {
        // Printer margins are converted at 25.4 mm for 72 points, and the larger value is taken
        // side by side. 100 points are 35.3 mm and replace the 25 on the left; 20 points are 7.1
        // mm, so the top keeps its 25; 72 points are 25.4 mm against 20 on the right. Without
        // adaptation the options' margins are used as they are.
        QTest::addColumn<bool>("adapt");
        QTest::addColumn<QString>("printerText");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("adapted") << true << "100 20 72 0" << "35.3 25 25.4 20";
        QTest::newRow("not adapted") << false << "100 20 72 0" << "25 25 20 20";
        QTest::newRow("printer smaller") << true << "10 10 10 10" << "25 25 20 20";
    }
    void margins()
    {
        QFETCH(bool, adapt);
        QFETCH(QString, printerText);
        QFETCH(QString, expectedText);
        const QMarginsF printer = rbsMargini(printerText);
        const QMarginsF expected = rbsMargini(expectedText);
        Bilancio b;
        b.opzioni->ccMargini.SetMargins(QMarginsF(25, 25, 20, 20));
        b.opzioni->ccMargini.AdattaMargini(adapt);
        auto *builder = new BuilderProva;
        b.opzioni->parametriStile.AggiungiStile(3, builder);
        b.opzioni->parametriStile.stileSelezionato = 3;
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet, printer));
        const QMarginsF got = builder->margini;
        const qreal got4[] = {got.left(), got.top(), got.right(), got.bottom()};
        const qreal want4[] = {expected.left(), expected.top(), expected.right(), expected.bottom()};
        // The expected values are rounded to one decimal, so they may differ from the exact ones
        // by up to 0.05: 100 points are 35.278 mm against the 35.3 written above.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(got4[i] - want4[i]) < 0.051, qPrintable(QStringLiteral("side %1: %2").arg(i).arg(got4[i])));
        // The options keep their own margins.
        QCOMPARE(b.opzioni->ccMargini.GetMargins(), QMarginsF(25, 25, 20, 20));
    }

    // Printing empties the period view columns of the accounts table.
    void periodColumnsEmptied()
    {
        Bilancio b;
        // Column 1033 gets a value that the print has to remove, though the report has not been
        // computed. The account number is read again at the end to show that the rest of the row
        // is kept.
        b.libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1013, "1"}, {1033, "12.00"}})});
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet));
        QCOMPARE(b.libro.cella(ContBase::TAB_CONTI, 0, 1033), QString());
        QCOMPARE(b.libro.cella(ContBase::TAB_CONTI, 0, 1011), QStringLiteral("1000"));
    }

    // The statement in XHTML (valid for xmllint, one table per class with
    // its accounts) and in PDF (class titles, totals, page numbers).
    void exports()
    {
        Bilancio b;
        b.riempi();
        // One class a page, which gives the six pages counted in the PDF below, with class 1 on
        // page 1 and so on.
        b.tutteLeClassi(false);
        b.opzioni->csIntestazione1 = QStringLiteral("Firm Ltd");
        b.opzioni->csIntestazione2 = QStringLiteral("Balance sheet 2013");
        b.opzioni->conNumeriPagina = true;
        b.opzioni->conData = true;
        b.opzioni->conNumeriConto = true;
        // Differs on purpose from the sum of the asset accounts, 2500.00: the total printed has to
        // be the one in the record. It is also large enough to be printed with a thousands
        // separator.
        b.report->bilancio().CampoDatiSet(b.primo + 3, QStringLiteral("12500.00"));
        DocumentNode doc(QStringLiteral("Balance sheet"));
        CssStyleSheet sheet;
        QVERIFY(b.report->Stampa(&doc, &sheet, QMarginsF(10, 10, 10, 10)));
        ReportExporterTool tool(doc, sheet);

        const QString html = dir.filePath(QStringLiteral("bilancio.html"));
        QVERIFY(tool.ExportHtml(html));
        // Gives a warning and goes on, since the checks of the tables and of the PDF don't need
        // this program. The check is needed because rbsProgramma() would leave the errors empty,
        // as for a good page.
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
            qWarning("xmllint is not installed: XHTML not validated");
        } else {
            QString errors;
            rbsProgramma(QStringLiteral("xmllint"),
                         {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--loaddtd"), html},
                         &errors);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
        const QStringList texts = rbsTabelleXhtml(html);
        QStringList classes;
        for (const QString &t : texts)
            classes << t.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(classes, QStringList({"sectionBalance", "sectionBalance", "sectionProfitLoss", "sectionProfitLoss",
                                       "sectionBalance", "sectionBalance"}));
        // The leading bar ties a text to the start of a row, so "|1000 Cash" can't match in the
        // middle of another one. The texts stop before the previous-year column. "Profit" is
        // expected in the liabilities and again in the revenue table, there with its percentage.
        const QStringList accounts[] = {{"|1000 Cash 1,500.00 60.0%", "|1020 Bank 1,000.00 40.0%",
                                         "|TOTAL ASSETS 12,500.00"},
                                        {"|2000 Payables 800.00", "|2800 Equity 1,000.00", "|Profit 700.00",
                                         "|TOTAL LIABILITIES 12,500.00"},
                                        {"|3000 Rent 300.00", "|TOTAL EXPENSES 300.00"},
                                        {"|4000 Sales 1,000.00", "|TOTAL REVENUE 1,000.00", "|Profit 700.00 70.0%"},
                                        {"|5000 Guarantees given 50.00"},
                                        {"|6000 Guarantees received 50.00"}};
        for (int i = 0; i < 6; ++i) {
            for (const QString &text : accounts[i])
                QVERIFY2(texts.at(i).contains(text), qPrintable(texts.at(i)));
        }
        // The accounts of another class must not appear in the table of the assets.
        QVERIFY(!texts.at(0).contains(QStringLiteral("Payables")));

        const QString pdf = dir.filePath(QStringLiteral("bilancio.pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        // Leaves the test at this point: the PDF has been written, but it can't be read without
        // the tools.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler is not installed");
        const QString info = rbsProgramma(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\b"))), qPrintable(info));
        const QString titles[] = {"ASSETS", "LIABILITIES", "EXPENSES", "REVENUES", "Off balance sheet assets",
                                  "Off balance sheet liabilities"};
        const QString totals[] = {"TOTAL ASSETS 12,500.00", "TOTAL LIABILITIES 12,500.00", "TOTAL EXPENSES 300.00",
                                  "TOTAL REVENUE 1,000.00", "Total off balance sheet assets 50.00",
                                  "Total off balance sheet liabilities 50.00"};
        for (int p = 1; p <= 6; ++p) {
            const QString text = rbsPagina(pdf, p);
            QVERIFY2(text.contains(titles[p - 1]), qPrintable(text));
            QVERIFY2(text.contains(totals[p - 1]), qPrintable(text));
            // The page number has to be the last thing on the page, between two dashes with or
            // without blanks: "-3-" and "- 3 -" both match on page 3. This shows that the field in
            // the footer was replaced by the number.
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("-\\s*%1\\s*-$").arg(p))), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("3/5/2026")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Firm Ltd")), qPrintable(text));
        }

        // A picture of the first page for a person to look at.
        // build/screenshots, beside the folder of the test programs.
        const QString shots =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
        // Pages 1 to 4 are drawn at 60 dots per inch. The outcome isn't checked, so a folder that
        // can't be made or an absent program doesn't fail the test.
        if (QDir().mkpath(shots) && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            rbsProgramma(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("4"), pdf,
                          shots + QStringLiteral("/reportbilancio")});
    }
    // A book built in code, recalculated, computed and printed: the
    // statement in XHTML and PDF shows its accounts, totals and results.
    void endToEnd()
    {
        // Cash opens at 1000.00 and receives 200.00 from payables: 1200.00. The bank takes in
        // sales of 1000.00 and pays a rent of 300.00: 700.00. Assets are then 1900.00. Payables
        // 200.00, equity 1000.00 and the profit of 1000.00 - 300.00 = 700.00 make up the same sum.
        // Equity opens as -1000.00 in the book and is printed without the sign.
        LibroConta libro =
            LibriEsempio::condivisi(100, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "BS1"}, {1024, "1000.00"}}),
                        rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1014, "BS1"}}),
                        rigaConta({{1010, "BS1"}, {1012, "Total assets"}}),
                        rigaConta({{1011, "2000"}, {1012, "Payables"}, {1013, "2"}, {1014, "BS2"}}),
                        rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1014, "BS2"}, {1024, "-1000.00"}}),
                        rigaConta({{1010, "BS2"}, {1012, "Total liabilities"}}),
                        rigaConta({{1011, "3000"}, {1012, "Rent"}, {1013, "3"}, {1014, "PL"}}),
                        rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}, {1014, "PL"}}),
                        rigaConta({{1010, "PL"}, {1012, "Result"}})})
                .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "4000"}, {1352, "1000.00"}}),
                                rigaConta({{1010, "20260120"}, {1350, "3000"}, {1351, "1020"}, {1352, "300.00"}}),
                                rigaConta({{1010, "20260125"}, {1350, "1000"}, {1351, "2000"}, {1352, "200.00"}})})
                .libro();
        auto *conta = dynamic_cast<ContDoppia *>(libro.conta);
        QVERIFY(conta);
        // The balances have to be up to date before the report reads them. The check on the cash
        // balance separates an error in the book from one in the report.
        conta->RicalcolaTutto();
        QCOMPARE(libro.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("1200.00"));

        ReportBilancioOpzioni opzioni(libro.doc.get());
        opzioni.conNumeriConto = true;
        opzioni.conNumeriPagina = true;
        opzioni.dueClassiPerPagina = true;
        // The plain report and not the subclass: here AggiornaDati() has to register the series
        // and compute rows, totals and results, which the other tests set by hand. It has to run
        // before Stampa().
        ReportBilancio report(conta, opzioni);
        report.AggiornaDati();
        QStringList errori;
        // The ids of the messages are collected so that a failure shows which errors the
        // computation reported.
        for (const TipoMessaggio &m : report.GetErrori())
            errori << m.id;
        QVERIFY2(!report.Errori(), qPrintable(errori.join(QLatin1Char(' '))));
        DocumentNode doc(QStringLiteral("Balance sheet"));
        CssStyleSheet sheet;
        QVERIFY(report.Stampa(&doc, &sheet));
        // The off-balance classes are not asked for and don't appear; the other four fill two
        // pages.
        QCOMPARE(rbsSequenza(doc, opzioni), QStringLiteral("1 2 | 3 4"));

        ReportExporterTool tool(doc, sheet);
        const QString html = dir.filePath(QStringLiteral("libro.html"));
        QVERIFY(tool.ExportHtml(html));
        QString errors;
        if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
            rbsProgramma(QStringLiteral("xmllint"),
                         {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--loaddtd"), html},
                         &errors);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
        const QStringList tables = rbsTabelleXhtml(html);
        // Checked before the loop below, which reads the tables by position.
        QCOMPARE(tables.size(), 4);
        // The result of 700.00 has to come out twice: as the difference that closes the
        // liabilities at 1,900.00, and as revenue less expenses in the last table.
        const QStringList expected[] = {
            {"sectionBalance", "1000 Cash 1,200.00", "1020 Bank 700.00", "TOTAL ASSETS 1,900.00"},
            {"sectionBalance", "2000 Payables 200.00", "2800 Equity 1,000.00", "Profit 700.00",
             "TOTAL LIABILITIES 1,900.00"},
            {"sectionProfitLoss", "3000 Rent 300.00", "TOTAL EXPENSES 300.00"},
            {"sectionProfitLoss", "4000 Sales 1,000.00", "TOTAL REVENUE 1,000.00", "Profit 700.00"}};
        for (int i = 0; i < 4; ++i) {
            for (const QString &text : expected[i])
                QVERIFY2(tables.at(i).contains(text), qPrintable(tables.at(i)));
        }

        const QString pdf = dir.filePath(QStringLiteral("libro.pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler is not installed");
        const QString info = rbsProgramma(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(info));
        // Page 1 holds the balance sheet and page 2 the profit and loss, following the break found
        // in the sequence above.
        const QString first = rbsPagina(pdf, 1);
        const QString second = rbsPagina(pdf, 2);
        for (const char *text : {"ASSETS", "LIABILITIES", "TOTAL ASSETS 1,900.00", "Profit 700.00"})
            QVERIFY2(first.contains(QLatin1String(text)), qPrintable(first));
        for (const char *text : {"EXPENSES", "REVENUES", "TOTAL REVENUE 1,000.00", "Profit 700.00"})
            QVERIFY2(second.contains(QLatin1String(text)), qPrintable(second));
        QVERIFY2(second.contains(QRegularExpression(QStringLiteral("-\\s*2\\s*-$"))), qPrintable(second));
    }
};

} // namespace zt_reportbilancio_stampa

using zt_reportbilancio_stampa::TestReportBilancioStampa;
// The macro gets the class name without its namespace, hence the using declaration before it. The
// moc file is included at the end because the class with Q_OBJECT is defined in this source and
// not in a header.
ZEL_TEST(TestReportBilancioStampa)
#include "tst_reportbilancio_stampa.moc"
