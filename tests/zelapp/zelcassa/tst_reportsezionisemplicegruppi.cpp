// The income and expense statement with groups: both trees laid out by
// their own Section codes (headings, plain sections on the tree's series
// printer whatever the code, notes, rows), a cash book's estate heading,
// the row printer's cells, the check of accounts against categories, the
// printing (orientation, cover page) and the compositions; then books made
// by the document manager exported to XHTML (read by xmllint) and PDF (read
// by poppler).
#include "common/zeltest.h"
#include "common/avviodocumenti.h"
#include "common/pdfclient.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/zelclock.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportdatisemplicegruppi.h"
#include "zelapp/zelcassa/reportsezionisemplicegruppi.h"

#include <QDomDocument>
#include <QtTest/QtTest>

#include <memory>

#include "common/tiporigametatype.h"

namespace zt_reportsezionisemplicegruppi {

using namespace Report;

// A row from "S=*;A=1000;G=L;D=Cash;R=T;O=100.00": S Section (4), G group,
// A account, D description, R Gr, O opening, Y SysCod; an empty text an
// empty row.
TipoRiga rssgRiga(const QString &rowText)
{
    // A text without cells, such as "", leaves the row with no column set, which is how the tests
    // make empty rows.
    TipoRiga row;
    for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The cut is at the first "=", so a value may hold further ones but no ";", which ends the
        // cell.
        const int eq = cell.indexOf(QLatin1Char('='));
        const QString key = cell.left(eq);
        // A key outside this list falls through to 1024 like "O", so a mistyped key ends up as an
        // opening amount and raises no error.
        const qint32 ncd = key == QLatin1String("S")   ? 4
                           : key == QLatin1String("G") ? 1010
                           : key == QLatin1String("A") ? 1011
                           : key == QLatin1String("D") ? 1012
                           : key == QLatin1String("R") ? 1014
                           : key == QLatin1String("Y") ? 2
                                                       : 1024;
        row.CampoDatiSet(ncd, cell.mid(eq + 1));
    }
    return row;
}

// A transaction: account, category, income, expenses.
TipoRiga rssgMov(const char *conto, const char *cat, const char *entrata, const char *uscita)
{
    // The fixed date 20260315 lies inside the period 20260101 to 20261231 that Libro gives its
    // books. An empty conto or cat is written as an empty text: the difference rows use it for a
    // transaction without category, the cash book for one without account.
    TipoRiga r;
    r.CampoDatiSet(1010, QStringLiteral("20260315"));
    r.CampoDatiSet(1012, QStringLiteral("Entry"));
    r.CampoDatiSet(1357, QLatin1String(conto));
    r.CampoDatiSet(1350, QLatin1String(cat));
    r.CampoDatiSet(1351, QLatin1String(entrata));
    r.CampoDatiSet(1352, QLatin1String(uscita));
    return r;
}

// Rows: 0 heading, 1 section "A", 2 Cash, 3 Bank, 4 group L, 5 group T.
const QStringList kConti = {
    "S=*;D=Estate", "S=A;D=Liquidity", "A=1000;D=Cash;R=L;O=1000.00", "A=1010;D=Bank;R=L;O=200.00",
    "G=L;D=Total liquidity;R=T", "G=T;D=Total estate",
};
// Rows: 0 heading, 1 section "3", 2 Sales, 3 group IN, 4 section "1",
// 5 Rent, 6 group OUT, 7 a row without code, 8 group RES, 9 notes "#",
// 10 a note.
const QStringList kCategorie = {
    "S=*;D=Operating result", "S=3;D=Income",      "A=3000;D=Sales;R=IN", "G=IN;D=Total income;R=RES",
    "S=1;D=Expenses",         "A=4000;D=Rent;R=OUT", "G=OUT;D=Total expenses;R=RES", "D=Result below",
    "G=RES;D=Result",         "S=#;D=Notes",       "D=Figures unaudited",
};

// A book with its options and its statement, in the order the tests need: the constructor makes
// and recalculates the book, the test may then change opzioni, and calcola() builds the statement
// from them. The default transactions balance: accounts grow by 500 - 120 = 380, and categories
// give 500 - 120 = 380 as well.
struct Libro
{
    Libro(AvvioDocumenti &avvio, const char *tipo, const QStringList &conti = kConti,
          const QStringList &categorie = kCategorie,
          const QList<TipoRiga> &movimenti = {rssgMov("1000", "3000", "500.00", ""),
                                              rssgMov("1010", "4000", "", "120.00")})
    {
        // Budget and addresses are left out, so a book holds just the accounts, categories and
        // transactions handed in. Those texts decide the row numbers the tests refer to.
        doc = avvio.nuovo(LibriEsempio(QLatin1String(tipo))
                              .daImpostazioni()
                              .conBudget(false)
                              .conIndirizzi(false)
                              .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                              .conti(righe(conti))
                              .righe(ContBase::TAB_CATEGORIE, righe(categorie))
                              .registrazioni(movimenti));
        // conta stays null both when no document was made and when its action is not a ContCassa,
        // so one check covers the two cases.
        conta = doc ? dynamic_cast<ContCassa *>(doc->GetZelAction()) : nullptr;
        // Leaving here keeps opzioni null. calcola() dereferences it, so it may be called only on
        // a book whose conta is set.
        if (!conta)
            return;
        // The balances must be computed before a statement reads them; the list is emptied
        // afterwards so that messages from making the book don't mix with later ones.
        conta->RicalcolaTutto();
        opzioni.reset(new ReportBilancioPerGruppi_Parametri(conta, 15000));
        ToolMgr::msgMgr->ClearList(true);
    }
    static QList<TipoRiga> righe(const QStringList &rows)
    {
        // One row comes out for each text, empty ones included, so the index in the list is the
        // row number in the table.
        QList<TipoRiga> out;
        for (const QString &r : rows)
            out << rssgRiga(r);
        return out;
    }
    ReportSezioniSempliceGruppi &calcola()
    {
        // A second call destroys the earlier statement, so references and items taken from it must
        // not be used after that. Options have to be set before the call, since the statement is
        // constructed from them.
        report.reset(new ReportSezioniSempliceGruppi(conta, *opzioni, 15000));
        report->AggiornaDatiReport();
        return *report;
    }
    QStringList messaggi() const
    {
        // Each message becomes "text@row:column [extra]", for example "Difference between accounts
        // and categories@-1:0 [70.00]". It reads the statement, so calcola() must have run first.
        QStringList out;
        for (const TipoMessaggio &m : report->GetErrori())
            out << QStringLiteral("%1@%2:%3 [%4]").arg(m.testo).arg(m.nrRiga).arg(m.ncd).arg(m.testoAggiuntivo);
        return out;
    }

    // Neither pointer is deleted here: the book is made through avvio, and conta is the action of
    // doc. They are good only until the test's cleanup() releases the documents.
    ZelCartella *doc = nullptr;
    ContCassa *conta = nullptr;
    // Declared before report, and so destroyed after it: the statement is built on these options
    // and goes first.
    std::unique_ptr<ReportBilancioPerGruppi_Parametri> opzioni;
    std::unique_ptr<ReportSezioniSempliceGruppi> report;
};

// The tree as "row:kind:class" lines, two blanks per depth; kind T heading,
// S section, R row; class the heading class of the item's printer.
void rssgAlbero(const IReportItem *item, int depth, QStringList &out)
{
    // A parent is written before its children and siblings keep their order, so the list shows
    // both nesting and sequence.
    for (int i = 0; i < item->NrFigli(); ++i) {
        const IReportItem *c = item->Figlio(i);
        // Anything that is neither heading nor section counts as "R", group rows and rows without
        // code included.
        const char *kind = c->TipoItem() == IReportItem::TIPO_TITOLO    ? "T"
                           : c->TipoItem() == IReportItem::TIPO_SEZIONE ? "S"
                                                                         : "R";
        // An item whose printer is missing or of another type shows "-", while a printer with an
        // empty class shows nothing after the colon, as in "0:T:". The two cases stay apart in a
        // failed comparison.
        const auto *dati = dynamic_cast<const ReportDatiBase *>(c->GetReportDati());
        out << QString(depth * 2, QLatin1Char(' '))
                   + QStringLiteral("%1:%2:%3").arg(c->NrRiga()).arg(QLatin1String(kind)).arg(
                       dati ? dati->GetClasseIntestazione() : QStringLiteral("-"));
        rssgAlbero(c, depth + 1, out);
    }
}

// The cells of a row as "testname=text=classes".
QStringList rssgCelle(const INode *row)
{
    // The name comes from the cell's test attribute, so a cell is recognised by its column and not
    // just by its position. An amount cell reads "BALTEXT=1,000.00=amount".
    QStringList out;
    for (const INode *c : row->GetChilds())
        out << c->GetAttribute(INode::ATTR_TEST_NODE) + QLatin1Char('=') + c->GetText() + QLatin1Char('=')
                   + c->GetClasses().join(QLatin1Char(' '));
    return out;
}

// The tables of an XHTML page, each as "kind|row|row...".
QStringList rssgTabelle(const QString &file)
{
    // An unreadable or malformed page gives one line of text instead of tables, so the comparison
    // in the caller fails with that text on show.
    QFile f(file);
    QDomDocument page;
    // Namespace processing is off, which lets the searches below use plain tag names such as
    // "table" although XHTML elements live in a namespace.
    if (!f.open(QIODevice::ReadOnly) || !page.setContent(&f, false))
        return {QStringLiteral("unreadable page")};
    QStringList tables;
    // The tables come in document order, and exports() relies on that order when it compares their
    // kinds.
    const QDomNodeList list = page.elementsByTagName(QStringLiteral("table"));
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement t = list.at(i).toElement();
        // The series printers mark their columns: "instant" the balance
        // columns, "duration" the profit and loss ones, neither the notes.
        QString kind = QStringLiteral("notes");
        const QDomNodeList cells = t.elementsByTagName(QStringLiteral("td"));
        // The first marked cell settles the kind and ends the search; a table without any keeps
        // "notes".
        for (int c = 0; c < cells.size(); ++c) {
            // The attribute is split into whole class names, so a longer name that merely contains
            // "instant" or "duration" doesn't count.
            const QStringList cls = cells.at(c).toElement().attribute(QStringLiteral("class")).split(QLatin1Char(' '));
            if (cls.contains(QStringLiteral("instant")) || cls.contains(QStringLiteral("duration"))) {
                kind = cls.contains(QStringLiteral("instant")) ? QStringLiteral("instant") : QStringLiteral("duration");
                break;
            }
        }
        // The kind goes in as the first part, where exports() picks it up again with section 0.
        QStringList parts{kind};
        const QDomNodeList rows = t.elementsByTagName(QStringLiteral("tr"));
        for (int r = 0; r < rows.size(); ++r) {
            QStringList cells;
            // Header and data cells are both taken, since no tag name is asked for.
            for (QDomElement c = rows.at(r).firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                cells << c.text().simplified();
            // The second simplified() closes the gaps left by empty cells, giving "Cash 1,500.00"
            // however many blank columns lie between. A row with only empty cells stays as an
            // empty part, hence the "||" in "|Notes||Figures unaudited".
            parts << cells.join(QLatin1Char(' ')).simplified();
        }
        tables << parts.join(QLatin1Char('|'));
    }
    return tables;
}

// A style builder that notes the calls the statement makes.
class BuilderProva : public StyleBuilder
{
public:
    // Every override notes its name first and then calls the base, so the sheet is still filled as
    // with the ordinary builder.
    void ApplyMargins(CssStyleSheet &sheet, MarginiStampa m) override
    {
        chiamate << QStringLiteral("margins");
        StyleBuilder::ApplyMargins(sheet, m);
    }
    void ApplyStyle(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("style");
        StyleBuilder::ApplyStyle(sheet);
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
    // The value is noted with the name, so the test also sees that the zoom of the options
    // arrives, as "zoom 80".
    void SetZoom(CssStyleSheet &sheet, int zoom) override
    {
        chiamate << QStringLiteral("zoom %1").arg(zoom);
        StyleBuilder::SetZoom(sheet, zoom);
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
    // Noted although orientation() doesn't expect it: a call would add "empty rows" to the list
    // and make the comparison fail.
    void HideEmptyRows(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("empty rows");
        StyleBuilder::HideEmptyRows(sheet);
    }
    void HideSectionTitle(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("section title");
        StyleBuilder::HideSectionTitle(sheet);
    }
    // Calls in the order they were made. Nothing empties the list, so a second printing with the
    // same builder would add to the first.
    QStringList chiamate;
};

// Each test makes its own books through the shared m_avvio and leaves nothing to the next one. Qt
// Test runs initTestCase() once, cleanup() after every test function and every data row, and
// cleanupTestCase() at the end.
class TestReportSezioniSempliceGruppi : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    // Holds the exported pages and PDFs and is deleted with the test object.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // When this fails Qt Test skips the test functions, so none of them runs without the
        // document environment.
        QVERIFY(m_avvio.avvia());
        // A fixed time keeps whatever is read from ZelClock the same on every run.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }
    // The Libro of a test is a local and is already destroyed when this runs, so its pointers
    // don't outlive the documents released here.
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase()
    {
        // The fixed time is global to the program and would otherwise last beyond this class.
        ZelClock::reset();
        m_avvio.chiudi();
    }

    // Each table its own tree: headings on the plain printer, every other
    // code a section on the tree's series printer (the double-entry "1"
    // and "3" too), "#" on the notes printer, rows on their section's.
    void trees()
    {
        Libro b(m_avvio, "110.100");
        QVERIFY(b.conta);
        // The reference belongs to b and holds while b lives and calcola() isn't called again.
        ReportSezioniSempliceGruppi &r = b.calcola();
        QStringList conti;
        rssgAlbero(r.RootConti(), 0, conti);
        // The group rows 4 and 5 are children of the section like the accounts they total; a group
        // opens no level of its own.
        QCOMPARE(conti, QStringList({"0:T:", "  1:S:sectionBalance", "    2:R:sectionBalance", "    3:R:sectionBalance",
                                     "    4:R:sectionBalance", "    5:R:sectionBalance"}));
        QStringList categorie;
        rssgAlbero(r.RootCategorie(), 0, categorie);
        // Row 10 sits under the notes section yet its own item carries the tree's series printer,
        // the one any row without code gets, as items() also shows. Only the section item has
        // sectionNotes; the exported notes table still comes out without series columns.
        QCOMPARE(categorie,
                 QStringList({"0:T:", "  1:S:sectionProfitLoss", "    2:R:sectionProfitLoss", "    3:R:sectionProfitLoss",
                              "  4:S:sectionProfitLoss", "    5:R:sectionProfitLoss", "    6:R:sectionProfitLoss",
                              "    7:R:sectionProfitLoss", "    8:R:sectionProfitLoss", "  9:S:sectionNotes",
                              "    10:R:sectionProfitLoss"}));
        // No section is turned by its code, none is checked for duplicates.
        QVERIFY(!r.RootCategorie()->FiglioAtRiga(1)->Parametri()->InvertiSezione());
        // Rows 1 and 4 are the sections with codes "3" and "1"; FiglioAtRiga() finds an item by
        // table row and not by its place among the children.
        QVERIFY(!r.RootCategorie()->FiglioAtRiga(4)->Parametri()->InvertiSezione());
        // With the default transactions both sides move by 380, so the check of accounts against
        // categories has nothing to report either.
        QVERIFY2(!r.Errori(), qPrintable(b.messaggi().join(QLatin1Char('\n'))));
        QVERIFY(r.VerificaRaggruppamento());
    }

    // The item of a code in each tree, read on a fresh statement (the
    // accounts tree) or after the computation (the categories tree, read
    // last).
    void items_data()
    {
        // With "categories" false the item is created before any computation, when the accounts
        // tree is the current one. With true AggiornaDatiReport() runs first and leaves the
        // categories tree current, so the same code gets the other printer.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("categories");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("classe");
        QTest::newRow("heading") << "*" << false << "T" << "";
        // Several asterisks make a heading just as one does.
        QTest::newRow("heading 3") << "***" << true << "T" << "";
        QTest::newRow("1 accounts") << "1" << false << "S" << "sectionBalance";
        QTest::newRow("2 categories") << "2" << true << "S" << "sectionProfitLoss";
        // A code of two digits is an ordinary section here, with the printer of its tree.
        QTest::newRow("04 categories") << "04" << true << "S" << "sectionProfitLoss";
        QTest::newRow("notes") << "#" << true << "S" << "sectionNotes";
        // Only the exact code "#" selects the notes printer: "#X" also starts with it but stays a
        // section on the tree's series printer.
        QTest::newRow("hidden") << "#X" << false << "S" << "sectionBalance";
        QTest::newRow("no code accounts") << "" << false << "R" << "sectionBalance";
        QTest::newRow("no code categories") << "" << true << "R" << "sectionProfitLoss";
    }
    void items()
    {
        QFETCH(QString, code);
        QFETCH(bool, categories);
        QFETCH(QString, kind);
        QFETCH(QString, classe);
        Libro b(m_avvio, "110.100");
        // Built directly and not through calcola(), which would compute at once and leave no way
        // to test the state before it.
        ReportSezioniSempliceGruppi r(b.conta, *b.opzioni, 15000);
        if (categories)
            r.AggiornaDatiReport();
        // Only the code matters for the kind: the row number is always 2 and there is no parent,
        // whatever the case.
        std::unique_ptr<IReportItem> item(r.CreaReportItem(2, new ParametriReport(QString(), code), nullptr));
        const QString got = item->TipoItem() == IReportItem::TIPO_TITOLO    ? "T"
                            : item->TipoItem() == IReportItem::TIPO_SEZIONE ? "S"
                                                                            : "R";
        QCOMPARE(got, kind);
        const auto *dati = dynamic_cast<const ReportDatiBase *>(item->GetReportDati());
        QVERIFY(dati);
        QCOMPARE(dati->GetClasseIntestazione(), classe);
        QVERIFY(!item->Parametri()->InvertiSezione());
        // The heading with the estate text belongs to the accounts of a cash book, and this book
        // is an income and expense one.
        QVERIFY(!dynamic_cast<ReportItemTitoloProxy *>(item.get()));

        // A section the reading opens itself takes its parent's title.
        ReportItemTitolo parent(nullptr, 0, new ParametriReport(QString(), QStringLiteral("*")), nullptr);
        // Only the parent has a text. Row -1 and null parameters stand for a section without a
        // table row, so "Parent" can come from nowhere else.
        parent.Parametri()->Descrizione(TriStateQString(QStringLiteral("Parent")));
        std::unique_ptr<IReportItem> open(r.CreaReportItem(-1, nullptr, &parent));
        QCOMPARE(open->TipoItem(), int(IReportItem::TIPO_SEZIONE));
        QCOMPARE(open->Descrizione(), QStringLiteral("Parent"));
    }

    // A cash book's account headings print the estate text in capitals
    // unless the row's options give a description; its categories and an
    // income-expense book's headings are ordinary ones.
    void cashBookHeading()
    {
        Libro cassa(m_avvio, "130.100");
        QVERIFY(cassa.conta);
        ReportSezioniSempliceGruppi r(cassa.conta, *cassa.opzioni, 15000);
        // This statement isn't computed, so the accounts printer has to be given table 100 by hand
        // before the heading asks it for its text.
        r.DatiConti().SetTabDati(cassa.doc->GetTabDati(100));
        std::unique_ptr<IReportItem> titolo(r.CreaReportItem(0, new ParametriReport(QString(), "*"), nullptr));
        auto *proxy = dynamic_cast<ReportItemTitoloProxy *>(titolo.get());
        QVERIFY(proxy);
        // The row's own description is "Estate", but the text doesn't depend on it: the cash book
        // in exports() has a heading row without description and prints "ESTATE" too.
        QCOMPARE(proxy->Descrizione(), QStringLiteral("ESTATE"));
        QCOMPARE(proxy->DescrizioneOriginale(), QStringLiteral("ESTATE"));
        // A description in the parameters wins over the estate text and is printed as written,
        // without capitals.
        proxy->Parametri()->Descrizione(TriStateQString(QStringLiteral("My estate")));
        QCOMPARE(proxy->Descrizione(), QStringLiteral("My estate"));
        // Without a printer there is no table to take the text from: the description comes out
        // empty, and the one set on the item doesn't replace it.
        ReportItemTitoloProxy senzaDati(nullptr, 0, new ParametriReport(), nullptr);
        senzaDati.SetDescrizione(QStringLiteral("X"));
        QCOMPARE(senzaDati.Descrizione(), QString());

        // After the computation the categories tree is the one read.
        cassa.calcola();
        // The same heading reached through the computed tree, which shows that the computation
        // creates the proxy itself.
        QVERIFY(dynamic_cast<ReportItemTitoloProxy *>(cassa.report->RootConti()->FiglioAtRiga(0)));
        QVERIFY(!dynamic_cast<ReportItemTitoloProxy *>(cassa.report->RootCategorie()->FiglioAtRiga(0)));
        QCOMPARE(cassa.report->RootConti()->FiglioAtRiga(0)->Descrizione(), QStringLiteral("ESTATE"));

        // The same account rows in the other type of book: the heading is an ordinary one and
        // keeps the description of its row.
        Libro semplice(m_avvio, "110.100");
        semplice.calcola();
        IReportItem *heading = semplice.report->RootConti()->FiglioAtRiga(0);
        QVERIFY(!dynamic_cast<ReportItemTitoloProxy *>(heading));
        QCOMPARE(heading->Descrizione(), QStringLiteral("Estate"));
    }

    // The row printer on the accounts table: one cell per visible column.
    void rowPrinter_data()
    {
        // "row" is the row in the small accounts table that rowPrinter() makes: 0 the account, 1
        // the group, 2 the empty row.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<QStringList>("cells");
        // Cash: an account; the group L; the empty row.
        QTest::newRow("account") << 0 << false
                                 << QStringList{"VIRTUAL_ACCOUNT=1000=accountnr c1",
                                                "VIRTUAL_ACCOUNTGROUP=1000=accountnr",
                                                "VIRTUAL_DESCRIPTION=Cash=",
                                                "BALTEXT=1,000.00=amount",
                                                "DESCTEXT=Cash=description",
                                                "ACTUAL_ROWPERCENTAGE_2=-12.5%=percentage",
                                                "ACTUAL_DIFFPERC_PREVYEAR_2=-3.0%=percentage",
                                                "ACTUAL_3=1,000.00=amount"};
        // Inverting turns the sign of the amounts and of the difference percentage, -3.0% to 3.0%,
        // while the row percentage stays at -12.5%.
        QTest::newRow("account inverted") << 0 << true
                                          << QStringList{"VIRTUAL_ACCOUNT=1000=accountnr c1",
                                                         "VIRTUAL_ACCOUNTGROUP=1000=accountnr",
                                                         "VIRTUAL_DESCRIPTION=Cash=",
                                                         "BALTEXT=-1,000.00=amount",
                                                         "DESCTEXT=Cash=description",
                                                         "ACTUAL_ROWPERCENTAGE_2=-12.5%=percentage",
                                                         "ACTUAL_DIFFPERC_PREVYEAR_2=3.0%=percentage",
                                                         "ACTUAL_3=-1,000.00=amount"};
        // A group has no account number, so VIRTUAL_ACCOUNT is empty, while VIRTUAL_ACCOUNTGROUP
        // falls back to the group code L.
        QTest::newRow("group") << 1 << true
                               << QStringList{"VIRTUAL_ACCOUNT==accountnr c1",
                                              "VIRTUAL_ACCOUNTGROUP=L=accountnr",
                                              "VIRTUAL_DESCRIPTION=Liquidity=",
                                              "BALTEXT=-1,000.00=amount",
                                              "DESCTEXT=Liquidity=description",
                                              "ACTUAL_ROWPERCENTAGE_2=-12.5%=percentage",
                                              "ACTUAL_DIFFPERC_PREVYEAR_2=3.0%=percentage",
                                              "ACTUAL_3=-1,000.00=amount"};
        // On an empty row the text column still prints its amount as "-.-", but the series cells
        // are blank. The account cells lose "accountnr", and only the class set on the column, c1,
        // remains.
        QTest::newRow("empty row") << 2 << true
                                   << QStringList{"VIRTUAL_ACCOUNT==c1", "VIRTUAL_ACCOUNTGROUP==",
                                                  "VIRTUAL_DESCRIPTION==", "BALTEXT=-.-=amount", "DESCTEXT==description",
                                                  "ACTUAL_ROWPERCENTAGE_2==", "ACTUAL_DIFFPERC_PREVYEAR_2==",
                                                  "ACTUAL_3=="};
    }
    void rowPrinter()
    {
        QFETCH(int, row);
        QFETCH(bool, invert);
        QFETCH(QStringList, cells);
        // Categories and transactions are empty: only the accounts table is printed here.
        Libro b(m_avvio, "110.100",
                {"A=1000;D=Cash;R=L", "G=L;D=Liquidity", ""}, {}, {});
        ZDTabDati *conti = b.doc->GetTabDati(100);
        // Row 2 is left out so that it stays empty for the last case.
        for (qint64 i = 0; i < 2; ++i) {
            // The values go straight into the table after Libro has recalculated the book, so the
            // printer is tested on known figures and not on computed ones.
            conti->GetRigaList()->CampoDatiSet(i, 1025, QStringLiteral("1000.00"));
            conti->GetRigaList()->CampoDatiSet(i, 20001, QStringLiteral("-12.5"));
            conti->GetRigaList()->CampoDatiSet(i, 20002, QStringLiteral("-3.0"));
        }
        // The printer is used alone, without a statement or tree, and gets from the test what it
        // needs: the table first, then the columns.
        ReportDatiSempliceGruppi dati(b.conta, b.opzioni->parametriStile, b.opzioni->paramContiPeriodo);
        dati.SetTabDati(conti);
        // A serie of -1 means a column outside the series. With a series the number is added to
        // the cell's name: "ACTUAL" with series 3 gives "ACTUAL_3".
        auto colonna = [](const char *gr2, const char *id, int ncd, int serie) {
            ColonnaReport c;
            c.gr2Colonna = QLatin1String(gr2);
            c.idColonna = QLatin1String(id);
            c.ncd = ncd;
            c.idSerie = serie;
            return c;
        };
        // Eleven columns give eight cells: VIRTUAL_CURRENCY, NOCOLUMN with its column number
        // 29999, and the invisible HIDDEN produce none.
        QList<ColonnaReport> list{colonna("COLVIRTUAL", "VIRTUAL_ACCOUNT", -1, -1),
                                  colonna("COLVIRTUAL", "VIRTUAL_ACCOUNTGROUP", -1, -1),
                                  colonna("COLVIRTUAL", "VIRTUAL_DESCRIPTION", -1, -1),
                                  colonna("COLVIRTUAL", "VIRTUAL_CURRENCY", -1, -1),
                                  colonna("COLTEXT", "BALTEXT", 1025, -1),
                                  colonna("COLTEXT", "DESCTEXT", 1012, -1),
                                  colonna("COLTEXT", "NOCOLUMN", 29999, -1),
                                  colonna("ACTUAL", "ACTUAL_ROWPERCENTAGE", 20001, 2),
                                  colonna("ACTUAL", "ACTUAL_DIFFPERC_PREVYEAR", 20002, 2),
                                  colonna("ACTUAL", "ACTUAL", 1025, 3),
                                  colonna("ACTUAL", "HIDDEN", 1025, 3)};
        // Shows that classes set on a column are added to those the printer chooses: "accountnr
        // c1" on the account, "c1" alone on the empty row.
        list[0].listaClassi = QStringList{"c1"};
        list.last().visibile = false;
        dati.SetListaColonne(list);
        ReportItemRiga item(&dati, row, new ParametriReport(), nullptr);
        // The node is created without a parent, so the test owns it and frees it through the
        // unique_ptr.
        std::unique_ptr<INode> node(dati.StampaRiga(nullptr, &item, invert, 0));
        QStringList got = rssgCelle(node.get());
        // The amount and percentage cells carry the printer's own classes
        // too: only the first one is compared.
        for (QString &c : got) {
            const QStringList parts = c.split(QLatin1Char('='));
            const QStringList classes = parts.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The prefix also matches VIRTUAL_ACCOUNTGROUP; both account cells are compared with
            // all their classes. Cells without classes are left alone because first() needs a list
            // that isn't empty.
            if (parts.at(0).startsWith(QLatin1String("VIRTUAL_ACCOUNT")) || classes.isEmpty())
                continue;
            c = parts.at(0) + QLatin1Char('=') + parts.at(1) + QLatin1Char('=') + classes.first();
        }
        QCOMPARE(got, cells);
    }

    // A difference left between accounts and categories, with categorised
    // transactions: one message with the difference, and the statement is
    // still printed.
    void difference_data()
    {
        // The rows differ only in their transactions; accounts and categories are the default
        // ones.
        QTest::addColumn<QList<TipoRiga>>("movimenti");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no difference") << QList<TipoRiga>{rssgMov("1000", "3000", "500.00", "")} << QStringList();
        // Accounts grow by 500 + 70 = 570 and categories by 500, which leaves 70.00. The message
        // belongs to no row, hence row -1 and column 0.
        QTest::newRow("difference with categories")
            << QList<TipoRiga>{rssgMov("1000", "3000", "500.00", ""), rssgMov("1010", "", "70.00", "")}
            << QStringList{"Difference between accounts and categories@-1:0 [70.00]"};
        // The same 70.00 is left over, but no transaction has a category, so no message is
        // expected.
        QTest::newRow("difference without categories")
            << QList<TipoRiga>{rssgMov("1010", "", "70.00", "")} << QStringList();
    }
    void difference()
    {
        QFETCH(QList<TipoRiga>, movimenti);
        QFETCH(QStringList, expected);
        Libro b(m_avvio, "110.100", kConti, kCategorie, movimenti);
        ReportSezioniSempliceGruppi &r = b.calcola();
        QCOMPARE(b.messaggi(), expected);
        // Errori() must agree with the list: true exactly when a message is expected.
        QCOMPARE(r.Errori(), !expected.isEmpty());
        DocumentNode doc;
        CssStyleSheet sheet;
        // A difference is a warning and not an obstacle: printing succeeds and the document has
        // content.
        QVERIFY(r.Stampa(doc, sheet));
        QVERIFY(!doc.GetChilds().isEmpty());
    }

    void orientation_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("call");
        QTest::newRow("landscape") << "landscape" << "landscape";
        QTest::newRow("portrait") << "portrait" << "portrait";
        // Neither "auto" nor an empty option looks at the width of the table: both end in
        // portrait.
        QTest::newRow("auto") << "auto" << "portrait";
        QTest::newRow("empty") << "" << "portrait";
    }
    void orientation()
    {
        QFETCH(QString, option);
        QFETCH(QString, call);
        Libro b(m_avvio, "110.100");
        // The pointer is kept to read the noted calls after the printing.
        auto *builder = new BuilderProva;
        // The number 7 only has to match stileSelezionato on the next line, so that the printing
        // picks this builder.
        b.opzioni->parametriStile.AggiungiStile(7, builder);
        b.opzioni->parametriStile.stileSelezionato = 7;
        b.opzioni->parametriStile.csOrientamento = option;
        // A marker text: the printing must not write its choice back into the options, and the
        // last comparison checks that it is still there.
        b.opzioni->parametriStile.csOrientamentoAuto = QStringLiteral("unchanged");
        b.opzioni->parametriStile.nZoom = 80;
        b.opzioni->conIntestazionePeriodo = false;
        ReportSezioniSempliceGruppi &r = b.calcola();
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(r.Stampa(doc, sheet));
        // The whole sequence is compared, so a missing, added or moved call fails too. The
        // orientation comes after the style and before the zoom.
        QCOMPARE(builder->chiamate.join(QLatin1Char(',')),
                 QStringLiteral("margins,style,%1,zoom 80,header,footer,section title").arg(call));
        QCOMPARE(b.opzioni->parametriStile.csOrientamentoAuto, QStringLiteral("unchanged"));
    }

    // A cover page without page texts keeps the places of the first two.
    void coverPage()
    {
        Libro b(m_avvio, "110.100");
        // No page text is set, so the test sees what the cover page leaves when there is nothing
        // to write on it.
        b.opzioni->conPaginaIniziale = true;
        b.opzioni->conIntestazionePeriodo = false;
        ReportSezioniSempliceGruppi &r = b.calcola();
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(r.Stampa(doc, sheet));
        const QList<INode *> body = doc.GetChilds();
        // Place 0 is the cover, place 1 the second page and the statement follows, so fewer than
        // three would mean that a page was dropped.
        QVERIFY(body.size() >= 3);
        QStringList cover;
        for (const INode *p : body.at(0)->GetChilds())
            cover << p->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('=') + p->GetText();
        // Both header paragraphs are created even though their texts are empty.
        QCOMPARE(cover, (QStringList{"header1=", "header2="}));
        QVERIFY(body.at(0)->GetClasses().contains(QStringLiteral("cover-page")));
        // The second page has no content but keeps its page break, so what follows stays in the
        // same place.
        QVERIFY(body.at(1)->GetChilds().isEmpty());
        QVERIFY(body.at(1)->GetClasses().contains(QStringLiteral("pagebreakbefore")));
    }

    void compositions_data()
    {
        // "paramId" is the id of the composition found; an empty one means that the book knows no
        // such id.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("paramId");
        QTest::newRow("statement") << "ReportEnhancedSemplice" << "ReportEnhancedSemplice";
        QTest::newRow("with groups") << "ReportEnhancedSempliceGruppiJC" << "ReportEnhancedSempliceGruppiJC";
        // The id is compared with its capitals, so the same letters in lower case find nothing.
        QTest::newRow("case differs") << "reportenhancedsemplicegruppijc" << "";
        QTest::newRow("the archive's") << "ArchiviaPdf" << "ArchiviaPdf";
    }
    void compositions()
    {
        QFETCH(QString, id);
        QFETCH(QString, paramId);
        Libro b(m_avvio, "110.100");
        const IPreferiti p = b.conta->PreferitiGetParam(id);
        QCOMPARE(p.Id(), paramId);
        if (id == QLatin1String("ReportEnhancedSempliceGruppiJC"))
            QCOMPARE(p.Descrizione(),
                     QStringLiteral("Enhanced Report with groups"));
    }

    // Both books made by the document manager, computed, printed and
    // exported as the income-expense window will: XHTML for xmllint with a
    // table per section, PDF for poppler.
    void exports_data()
    {
        // The expected texts follow from the rows. In the first book Cash is 1000 + 500 = 1,500.00
        // and Bank 200 - 120 = 80.00, together 1,580.00; the result is 500 - 120 = 380.00. In the
        // cash book both transactions fall on the one account: 1000 + 500 - 120 = 1,380.00.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("conti");
        QTest::addColumn<QList<TipoRiga>>("movimenti");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("income and expense")
            << "110.100" << "Liquidity" << kConti
            << QList<TipoRiga>{rssgMov("1000", "3000", "500.00", ""), rssgMov("1010", "4000", "", "120.00")}
            << QStringList{"|Cash 1,500.00|Bank 80.00|Total liquidity 1,580.00|Total estate 1,580.00",
                           "|Income|2026|Sales 500.00|Total income 500.00",
                           "|Rent -120.00|Total expenses -120.00|Result below|Result 380.00",
                           "|Notes||Figures unaudited"};
        // The style hides the headings' own titles: the first title printed
        // is the one of the section under the heading. A cash book posts on
        // its cash account; its heading without a text of its own opens the
        // rows' section with the estate text.
        QTest::newRow("cash book")
            << "130.100" << "ESTATE"
            << QStringList{"", "S=*", "A=1000;D=Cash;R=L;O=1000.00;Y=ACCOUNT", "G=L;D=Total liquidity", ""}
            << QList<TipoRiga>{rssgMov("", "3000", "500.00", ""), rssgMov("", "4000", "", "120.00")}
            << QStringList{"|Cash 1,380.00|Total liquidity 1,380.00", "|Sales 500.00|Total income 500.00",
                           "|Rent -120.00|Total expenses -120.00"};
    }
    void exports()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, heading);
        QFETCH(QStringList, conti);
        QFETCH(QList<TipoRiga>, movimenti);
        // The categories are the same for both books, which is why one list of table kinds serves
        // both further down.
        Libro b(m_avvio, tipo.toLatin1().constData(), conti, kCategorie, movimenti);
        QVERIFY(b.conta);
        // Looked for again on the first page of the PDF. Like the page numbers it must be set
        // before calcola() builds the statement.
        b.opzioni->csIntestazione1 = QStringLiteral("Club Ltd");
        b.opzioni->conNumeriPagina = true;
        ReportSezioniSempliceGruppi &r = b.calcola();
        QVERIFY2(!r.Errori(), qPrintable(b.messaggi().join(QLatin1Char('\n'))));
        DocumentNode doc(QStringLiteral("Statement"));
        CssStyleSheet sheet;
        QVERIFY(r.Stampa(doc, sheet));
        // Page and PDF are exported from the same document and sheet, so differences between them
        // come from the export and not from the statement.
        ReportExporterTool tool(doc, sheet);
        // The type of book is part of the name, so the two data rows don't overwrite each other's
        // files in the shared folder.
        const QString html = m_dir.filePath(tipo + QStringLiteral(".html"));
        QVERIFY(tool.ExportHtml(html));
        int code = -1;
        QProcess lint;
        // The page is checked with its DTD loaded but without network access, and --noout
        // suppresses the page itself, so only complaints are printed.
        lint.start(QStringLiteral("xmllint"),
                   {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--loaddtd"), html});
        // There is no time limit; false comes back when the program couldn't be started, hence the
        // text of the message.
        QVERIFY2(lint.waitForFinished(-1), "xmllint is not installed (scripts/setup.sh installs it)");
        code = lint.exitCode();
        const QString errors = QString::fromUtf8(lint.readAllStandardError());
        // Both are checked because xmllint can write a warning and still end with code 0.
        QVERIFY2(code == 0 && errors.isEmpty(), qPrintable(errors));

        const QStringList tables = rssgTabelle(html);
        QStringList classes;
        for (const QString &t : tables)
            classes << t.section(QLatin1Char('|'), 0, 0);
                // One table for the accounts, one each for the income and expenses sections and
                // one for the notes, in the order of the trees.
                QCOMPARE(classes, QStringList({"instant", "duration", "duration", "notes"}));
        QFETCH(QStringList, texts);
        const QString all = tables.join(QLatin1Char('\n'));
        // Each text starts with "|", so it matches from the beginning of a row. Tables are joined
        // by line breaks, so a text can't match across two of them.
        for (const QString &text : texts)
            QVERIFY2(all.contains(text), qPrintable(all));
        QFile page(html);
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The heading is searched in the whole page and not in the tables, so it is found wherever
        // the title is printed.
        QVERIFY(QString::fromUtf8(page.readAll()).contains(heading));

        const QString pdf = m_dir.filePath(tipo + QStringLiteral(".pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf});
        // If pdfinfo gives no such line, toInt() returns 0 and the check fails with the output on
        // show.
        QVERIFY2(ZelTest::InfoLine(info, QStringLiteral("Pages")).toInt() >= 1, qPrintable(info));
        // Only page 1 is read, so the two sections and the header text must all fit on the first
        // page.
        const QString text = ZelTest::PageText(pdf, 1);
        for (const QString &t : {heading, QStringLiteral("Cash"), QStringLiteral("Total liquidity"),
                                 QStringLiteral("Sales"), QStringLiteral("Club Ltd")})
            QVERIFY2(text.contains(t), qPrintable(text));

        // A picture of the first page for a person to look at, in
        // build/screenshots beside the folder of the test programs.
        const QString shots =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
        // The result of pdftoppm isn't checked: the picture is an extra, and a folder that can't
        // be made doesn't fail the test either.
        if (QDir().mkpath(shots))
            ZelTest::RunClient(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                shots + QStringLiteral("/reportsezionisemplicegruppi_") + tipo});
    }
};

} // namespace zt_reportsezionisemplicegruppi


using zt_reportsezionisemplicegruppi::TestReportSezioniSempliceGruppi;
// The using line above lets the macro name the class from outside its namespace. The .moc include
// must stay below, because a class with Q_OBJECT defined in a .cpp file needs its generated code
// compiled here.
ZEL_TEST(TestReportSezioniSempliceGruppi)
#include "tst_reportsezionisemplicegruppi.moc"
