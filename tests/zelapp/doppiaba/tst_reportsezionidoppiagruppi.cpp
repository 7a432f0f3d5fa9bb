// The statement per groups and sections of double-entry books, on small
// charts with Section codes: the tree of headings, sections and rows, the
// row options the chart implies, the checks, the profit texts, the amounts
// against the accounting's own balances and sums made here, and the
// printing (page header, footer, cover, styles, orientation, margins).
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/common/toolmgr.h"
#include "base/data/marginistampa.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "system/zelclock.h"

#include <QtTest/QtTest>

#include <QDomDocument>

#include <functional>
#include <memory>

namespace zt_reportsezionidoppiagruppi {

using namespace Report;

// A chart row from "S=1;A=1000;G=10;D=Cash;C=1;R=01;O=100.00": S Section
// (4), G group, A account, D description, C BClass, R Gr, O opening.
TipoRiga rsdgRiga(const QString &rowText)
{
    // Turns the short notation into cells. Semicolons separate cells, so a value cannot contain
    // one; a doubled or trailing semicolon does no harm because empty parts are skipped.
    TipoRiga row;
    for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The cut is made at the first equals sign, so a value may contain further ones.
        const int eq = cell.indexOf(QLatin1Char('='));
        const QString key = cell.left(eq);
        // The letter O is not tested for: whatever key is none of the six named here writes column
        // 1024, the opening. A mistyped letter in a chart would therefore end up as an opening
        // amount.
        const qint32 ncd = key == QLatin1String("S")   ? 4
                           : key == QLatin1String("G") ? 1010
                           : key == QLatin1String("A") ? 1011
                           : key == QLatin1String("D") ? 1012
                           : key == QLatin1String("C") ? 1013
                           : key == QLatin1String("R") ? 1014
                                                       : 1024;
        row.CampoDatiSet(ncd, cell.mid(eq + 1));
    }
    return row;
}

// A transaction row: date as year, month and day without separators, then debit account, credit
// account and amount. Column 1010 is the date here and the group in the chart rows, because the
// two tables number their columns separately.
TipoRiga rsdgMov(const char *date, const char *debit, const char *credit, const char *amount)
{
    return rigaConta({{1010, date}, {1012, "Entry"}, {1350, debit}, {1351, credit}, {1352, amount}});
}

// Assets and liabilities total into 01, expenses and revenue into 02, both
// into 00. Rows: 0 heading, 1 section 1, 4 group 1, 5 section 2, 7 group 2,
// 8 group 01, 9 heading, 10 section 3, 12 group 3, 13 section 4, 15 group
// 4, 16 group 02, 17 group 00.
const QStringList kPiano = {
    QStringLiteral("S=*;D=Balance Sheet"),
    QStringLiteral("S=1;D=Assets"),
    QStringLiteral("A=1000;D=Cash;C=1;R=1;O=1000.00"),
    QStringLiteral("A=1020;D=Bank;C=1;R=1"),
    QStringLiteral("G=1;D=Total Assets;R=01"),
    QStringLiteral("S=2;D=Liabilities"),
    QStringLiteral("A=2000;D=Capital;C=2;R=2;O=-1000.00"),
    QStringLiteral("G=2;D=Total Liabilities;R=01"),
    QStringLiteral("G=01;D=Result of the balance sheet;R=00"),
    QStringLiteral("S=*;D=Profit and Loss Statement"),
    QStringLiteral("S=3;D=Expenses"),
    QStringLiteral("A=3000;D=Rent;C=3;R=3"),
    QStringLiteral("G=3;D=Total Expenses;R=02"),
    QStringLiteral("S=4;D=Revenue"),
    QStringLiteral("A=4000;D=Sales;C=4;R=4"),
    QStringLiteral("G=4;D=Total Revenue;R=02"),
    QStringLiteral("G=02;D=Result of profit and loss;R=00"),
    QStringLiteral("G=00;D=Difference"),
};

// The book, the options and the statement of one test. The constructor prepares the first two; the
// statement exists from calcola() on, so a test can still change the options in between.
struct Prospetto
{
    // With these postings the accounts of group 1 end at 1300.00 (1449.75 and -149.75) and capital
    // at -1000.00, so 01 is 300.00. Rent 200.00 less sales 500.00 makes 02 -300.00, and 00 is
    // zero. Many expected results below rest on this balanced state.
    explicit Prospetto(const QStringList &piano = kPiano,
                       const QList<TipoRiga> &movimenti = {rsdgMov("20260310", "1000", "4000", "500.00"),
                                                           rsdgMov("20260420", "3000", "1020", "200.00"),
                                                           rsdgMov("20260505", "1020", "1000", "50.25")})
        : libro(LibriEsempio::condivisi(100, 100)
                    .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                    .conti(righe(piano))
                    .registrazioni(movimenti))
    {
        // The statement's checks and profit texts use the accounting's balances, so the book is
        // calculated before a statement is created.
        libro.ricalcolaTutto(true);
        // The cast yields null for another kind of accounting; the statement needs the
        // double-entry one.
        conta = dynamic_cast<ContDoppia *>(libro.conta);
        opzioni.reset(new ReportBilancioPerGruppi_Parametri(libro.conta, 15000));
        // Emptied after the recalculation, so messages left by preparing the book do not mix with
        // those of the statement.
        ToolMgr::msgMgr->ClearList(true);
    }
    // Static, because the constructor calls it in its initialiser list while the object is still
    // being built.
    static QList<TipoRiga> righe(const QStringList &piano)
    {
        QList<TipoRiga> out;
        for (const QString &r : piano)
            out << rsdgRiga(r);
        return out;
    }
    // Each call creates a new statement from the current options and deletes the former one.
    // References, items and tables taken from an earlier call are then invalid and must be fetched
    // again.
    ReportSezioniDoppiaGruppi &calcola()
    {
        report.reset(new ReportSezioniDoppiaGruppi(conta, *opzioni, 15000));
        report->AggiornaDatiReport_Normale();
        return *report;
    }
    // "text@row:column [extra]" of every finding.
    QStringList messaggi() const
    {
        // Needs a preceding calcola(), since the statement pointer is null until then. A missing
        // group 00 balance reads like "text@17:1025", and the extra text is added in brackets when
        // there is one.
        QStringList out;
        for (const TipoMessaggio &m : report->GetErrori()) {
            QString line = QStringLiteral("%1@%2:%3").arg(m.testo).arg(m.nrRiga).arg(m.ncd);
            if (!m.testoAggiuntivo.isEmpty())
                line += QStringLiteral(" [%1]").arg(m.testoAggiuntivo);
            out << line;
        }
        return out;
    }

    // Members are destroyed in reverse order, so the statement goes first, then the options, and
    // the book they were made from last. Keep this order when adding members.
    LibroConta libro;
    // Points into libro and is not owned here.
    ContDoppia *conta = nullptr;
    std::unique_ptr<ReportBilancioPerGruppi_Parametri> opzioni;
    std::unique_ptr<ReportSezioniDoppiaGruppi> report;
};

// The tree as "row:kind:class" lines with two blanks per depth; kind T
// heading, S section, R row; class the heading class of the item's printer.
void rsdgAlbero(const IReportItem *item, int depth, QStringList &out)
{
    // Each item is written before its children, so the list reads from top to bottom like the
    // printed statement, and the two blanks per level make a wrong parent show up in a comparison.
    for (int i = 0; i < item->NrFigli(); ++i) {
        const IReportItem *c = item->Figlio(i);
        const char *kind = c->TipoItem() == IReportItem::TIPO_TITOLO    ? "T"
                           : c->TipoItem() == IReportItem::TIPO_SEZIONE ? "S"
                                                                         : "R";
        // An item may have no printer; it then shows as "-" instead of a class name.
        const auto *dati = dynamic_cast<const ReportDatiBase *>(c->GetReportDati());
        out << QString(depth * 2, QLatin1Char(' '))
                   + QStringLiteral("%1:%2:%3").arg(c->NrRiga()).arg(QLatin1String(kind)).arg(
                       dati ? dati->GetClasseIntestazione() : QStringLiteral("-"));
        rsdgAlbero(c, depth + 1, out);
    }
}

// The text a node shows; a field shows as {name}.
QString rsdgTesto(const INode *node)
{
    // Text and field nodes end the recursion; the text of another node is that of its children
    // joined in order. A text "-", a field page-nr and a text "-" become "-{page-nr}-", which
    // keeps a field apart from typed text.
    if (!node)
        return QString();
    if (node->GetTag() == TextNode::tag)
        return node->GetText();
    if (node->GetTag() == FieldNode::tag)
        return QLatin1Char('{') + node->GetText() + QLatin1Char('}');
    QString text;
    for (const INode *child : node->GetChilds())
        text += rsdgTesto(child);
    return text;
}

// "classes|test node|text" of each child.
QStringList rsdgParagrafi(const QList<INode *> &nodes)
{
    // Missing parts leave their bars in place, so a box with neither test name nor text reads
    // "leftbox||".
    QStringList out;
    for (const INode *n : nodes)
        out << n->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('|') + n->GetAttribute(INode::ATTR_TEST_NODE)
                   + QLatin1Char('|') + rsdgTesto(n);
    return out;
}

// A style builder that notes the calls the statement makes.
class BuilderProva : public StyleBuilder
{
public:
    // Like the other overrides, this one notes the call and then passes it to the base class, so
    // the sheet still receives its real rules and can be examined too.
    void ApplyMargins(CssStyleSheet &sheet, MarginiStampa m) override
    {
        // Keeps the margins as they arrive, after the statement has fitted them to the printer;
        // style() compares the left one.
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
    void HideEmptyRows(CssStyleSheet &sheet) override
    {
        chiamate << QStringLiteral("empty rows");
        StyleBuilder::HideEmptyRows(sheet);
    }
    void SetZoom(CssStyleSheet &sheet, int zoom) override
    {
        // The value is part of the note, so a zoom of 90 can be told from a call with another
        // number.
        chiamate << QStringLiteral("zoom %1").arg(zoom);
        StyleBuilder::SetZoom(sheet, zoom);
    }

    // Notes in the order of the calls; style() compares the complete sequence, so an additional or
    // moved call makes it fail.
    QStringList chiamate;
    QMarginsF margini;
};

// A recording style builder added to the options as style 7 and selected.
BuilderProva *rsdgConBuilder(ReportBilancioPerGruppi_Parametri &options)
{
    // The builder is handed to the options and not deleted here, while the returned pointer is
    // used to read its notes after printing. The tests call this before calcola(), so style 7 is
    // already selected when the statement is created.
    auto *builder = new BuilderProva;
    options.parametriStile.AggiungiStile(7, builder);
    options.parametriStile.stileSelezionato = 7;
    return builder;
}

// The colour rules of the amount columns: "td.<id>.instant" and
// "td.<id>.duration", with their colours.
QStringList rsdgRegoleTd(const CssStyleSheet &sheet)
{
    // Rules come out in the order of the sheet. Other td rules are passed over by the test on the
    // end of the selector.
    QStringList out;
    for (const CssStyle *st : sheet.GetStyles()) {
        const QString sel = st->GetSelector().trimmed();
        if (!sel.startsWith(QLatin1String("td."))
            || !(sel.endsWith(QLatin1String(".instant")) || sel.endsWith(QLatin1String(".duration"))))
            continue;
        // The sheet returns a pointer that is null for an attribute the rule does not set; this is
        // shown as "-", so "td.ACTUAL.instant #ff0000 -" has a text colour and no background.
        const QString *c = st->GetAttribute(Report::CssAttr::GetAttributeId(QStringLiteral("color")));
        const QString *b = st->GetAttribute(Report::CssAttr::GetAttributeId(QStringLiteral("background-color")));
        out << sel + QLatin1Char(' ') + (c ? *c : QStringLiteral("-")) + QLatin1Char(' ') + (b ? *b : QStringLiteral("-"));
    }
    return out;
}

// Each test works on its own Prospetto. The clock and the message list belong to the whole
// program, so they are set, emptied and restored by the functions that Qt Test runs around the
// tests.
class TestReportSezioniDoppiaGruppi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // The footer prints the current date, so a fixed clock is needed for the expected
        // 05.03.2026.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }
    // Gives the clock back at the end, because the fixed time would otherwise last beyond this
    // class.
    void cleanupTestCase() { ZelClock::reset(); }
    // Qt Test runs this before each test function and each of its data rows, so a case starts
    // without the messages of the one before.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Headings on the plain printer, sections on the printer of their view,
    // rows on their section's printer.
    void albero()
    {
        Prospetto p;
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // A section lasts until the next section or heading. Group 01 in row 8 therefore stands
        // below Liabilities, and groups 02 and 00 in rows 16 and 17 stand below Revenue, although
        // they total more than that section.
        QStringList out;
        rsdgAlbero(r.Root(), 0, out);
        const QStringList expected = {
            "0:T:",
            "  1:S:sectionBalance",  "    2:R:sectionBalance",    "    3:R:sectionBalance",
            "    4:R:sectionBalance", "  5:S:sectionBalance",     "    6:R:sectionBalance",
            "    7:R:sectionBalance", "    8:R:sectionBalance",   "9:T:",
            "  10:S:sectionProfitLoss", "    11:R:sectionProfitLoss", "    12:R:sectionProfitLoss",
            "  13:S:sectionProfitLoss", "    14:R:sectionProfitLoss", "    15:R:sectionProfitLoss",
            "    16:R:sectionProfitLoss", "    17:R:sectionProfitLoss"};
        QCOMPARE(out, expected);
        QVERIFY(!r.Errori());
        QCOMPARE(p.messaggi(), QStringList());
    }

    // The item a row code and its own flags give: kind, printer class and
    // whether its amounts print inverted.
    void items_data()
    {
        // The own flags of the row come first, then its code from the Section column. Codes 2 and
        // 4 invert the amounts and 1 and 3 do not, and a leading zero makes no difference to that.
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("inverted");
        // Headings have a printer, but its heading class is empty.
        QTest::newRow("heading") << "" << "*" << "T" << "" << false;
        QTest::newRow("heading 2") << "" << "**" << "T" << "" << false;
        QTest::newRow("heading 3") << "" << "***" << "T" << "" << false;
        QTest::newRow("assets") << "" << "1" << "S" << "sectionBalance" << false;
        QTest::newRow("liabilities") << "" << "2" << "S" << "sectionBalance" << true;
        QTest::newRow("expenses") << "" << "3" << "S" << "sectionProfitLoss" << false;
        QTest::newRow("revenue") << "" << "4" << "S" << "sectionProfitLoss" << true;
        QTest::newRow("like assets") << "" << "01" << "S" << "sectionBalance" << false;
        QTest::newRow("like liabilities") << "" << "02" << "S" << "sectionBalance" << true;
        QTest::newRow("like expenses") << "" << "03" << "S" << "sectionProfitLoss" << false;
        QTest::newRow("like revenue") << "" << "04" << "S" << "sectionProfitLoss" << true;
        // A flag for the view changes the printer and leaves the sign to the code: liabilities
        // shown as notes are still inverted.
        QTest::newRow("liabilities as notes") << "VNOTES" << "2" << "S" << "sectionNotes" << true;
        QTest::newRow("revenue as balance") << "VBALANCE" << "4" << "S" << "sectionBalance" << true;
        QTest::newRow("assets as profit and loss") << "VINCOME" << "1" << "S" << "sectionProfitLoss" << false;
        // SINVERT turns the sign that the code implies, so code 2 is no longer inverted while code
        // 1 becomes so.
        QTest::newRow("liabilities turned back") << "SINVERT" << "2" << "S" << "sectionBalance" << false;
        QTest::newRow("revenue turned back") << "SINVERT" << "4" << "S" << "sectionProfitLoss" << false;
        QTest::newRow("assets turned") << "SINVERT" << "1" << "S" << "sectionBalance" << true;
        QTest::newRow("plain row") << "" << "" << "R" << "sectionProfitLoss" << false;
    }
    void items()
    {
        QFETCH(QString, flags);
        QFETCH(QString, code);
        QFETCH(QString, kind);
        QFETCH(QString, classe);
        QFETCH(bool, inverted);
        Prospetto p;
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // A parent on the profit and loss printer shows where a row goes.
        IReportItem *parent = r.Root()->FiglioAtRiga(10);
        // Row 10 is the Expenses section; without it the last case could not tell where a plain
        // row takes its printer from, so a missing item ends the test here.
        QVERIFY(parent);
        // The row number is the same in each case, so differences can come from the flags and the
        // code alone. The test holds the created item itself, while the parameters are passed on
        // and not deleted here.
        std::unique_ptr<IReportItem> item(
            r.CreaReportItem(3, new ParametriReportSezioniDoppia(flags, code), parent));
        const QString got = item->TipoItem() == IReportItem::TIPO_TITOLO    ? "T"
                            : item->TipoItem() == IReportItem::TIPO_SEZIONE ? "S"
                                                                            : "R";
        QCOMPARE(got, kind);
        const auto *dati = dynamic_cast<const ReportDatiBase *>(item->GetReportDati());
        // Reading the class below needs a printer, so a case without one fails at this point
        // instead of on a null pointer.
        QVERIFY(dati);
        QCOMPARE(dati->GetClasseIntestazione(), classe);
        QCOMPARE(item->Parametri()->InvertiSezione(), inverted);
    }

    // A section the reading opens by itself (no options) prints with the
    // balance printer; a row without parent has no printer.
    void implicitSection()
    {
        Prospetto p;
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // Row -1 means that no chart row stands behind the section.
        std::unique_ptr<IReportItem> section(r.CreaReportItem(-1, nullptr, r.Root()));
        QCOMPARE(section->TipoItem(), int(IReportItem::TIPO_SEZIONE));
        QCOMPARE(dynamic_cast<const ReportDatiBase *>(section->GetReportDati())->GetClasseIntestazione(),
                 QStringLiteral("sectionBalance"));
        // Although null was passed for the options, the item has a parameters object to ask, and
        // its flags are empty.
        QCOMPARE(section->Parametri()->GetVariabile(), QString());
        // A plain row takes its printer from its parent, so without a parent the pointer is null
        // and callers must expect that.
        std::unique_ptr<IReportItem> row(r.CreaReportItem(2, new ParametriReportSezioniDoppia(), nullptr));
        QCOMPARE(row->GetReportDati(), static_cast<IReportDati *>(nullptr));
    }

    // The defaults of the three special groups and of the groups that
    // total straight into them.
    void defaults_data()
    {
        QTest::addColumn<int>("row");
        // The values 1, 2 and 3 stand for the profit of the balance sheet (01), the profit of
        // profit and loss (02) and the zero difference (00).
        QTest::addColumn<int>("gruppo");
        QTest::addColumn<QString>("escludi");
        QTest::addColumn<QString>("inverti");
        QTest::addColumn<int>("livello");
        // -1: not set; for the booleans "" not set.
        QTest::newRow("00 zero difference") << 17 << 3 << "true" << "false" << -1;
        // A profit is a credit balance, -300.00 in the usual chart, so 02 is inverted to print it
        // as a positive amount. In 01 the same profit is already positive, hence false there.
        QTest::newRow("02 profit and loss profit") << 16 << 2 << "" << "true" << -1;
        QTest::newRow("01 balance profit") << 8 << 1 << "" << "false" << -1;
        // Row 4 totals into 01 by its Gr column, which gives it level 1.
        QTest::newRow("group 1 into 01") << 4 << -1 << "" << "" << 1;
        QTest::newRow("group 2 into 01") << 7 << -1 << "" << "" << 1;
        QTest::newRow("group 3 into 02") << 12 << -1 << "" << "" << 1;
        QTest::newRow("group 4 into 02") << 15 << -1 << "" << "" << 1;
        // An account that totals into an ordinary group receives no defaults.
        QTest::newRow("account") << 2 << -1 << "" << "" << -1;
    }
    void defaults()
    {
        QFETCH(int, row);
        QFETCH(int, gruppo);
        QFETCH(QString, escludi);
        QFETCH(QString, inverti);
        QFETCH(int, livello);
        Prospetto p;
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // These are the rows whose Gr is 01 or 02. Rows 8 and 16 total into 00 and are not among
        // them.
        QCOMPARE(r.RigheLivelloUno(), QSet<qint64>({4, 7, 12, 15}));
        IReportItem *item = r.Root()->FiglioAtRiga(row);
        QVERIFY(item);
        const ParametriReport *o = item->Parametri();
        // Keeps three states apart: an empty text for an option that is not set, otherwise "true"
        // or "false". Reading the value alone would make a missing option look like a false one.
        auto tri = [](const TriStateBool &b) { return b.IsSet() ? QString(b.Value() ? "true" : "false") : QString(); };
        QCOMPARE(o->Gruppo().IsSet() ? o->Gruppo().Value() : -1, gruppo);
        QCOMPARE(tri(o->EscludiRiga()), escludi);
        QCOMPARE(tri(o->InvertiRiga()), inverti);
        QCOMPARE(o->LivelloGruppo().IsSet() ? o->LivelloGruppo().Value() : -1, livello);
        // Defaults only: the row's own flags stay empty.
        QCOMPARE(o->GetVariabile(), QString());
        // The zero-difference group is left out of the printout.
        QCOMPARE(item->Parent()->FiglioEsclusoDaStampa(item), row == 17);
    }

    // The checks, each a message on the accounts table.
    void checks_data()
    {
        QTest::addColumn<QStringList>("piano");
        QTest::addColumn<QStringList>("expected");
        // The first place takes the row and the second the section code, which is expected as the
        // extra text of the message.
        const QString dup = QStringLiteral("This section already exists@%1:4 [%2]");
        const QString diff =
            QStringLiteral("Profit from balance sheet and profit & loss statement (balance column) don't match@%1:1025");
        QTest::newRow("usual chart") << kPiano << QStringList();
        QStringList doppi = kPiano;
        // The first insertion moves Liabilities from row 5 to row 6, and the second adds another
        // one at row 7. Section 1 is then reported in rows 1 and 5, whereas the doubled section 2
        // gives no message.
        doppi.insert(5, QStringLiteral("S=1;D=More assets"));
        doppi.insert(7, QStringLiteral("S=2;D=More liabilities"));
        QTest::newRow("1 and 2 twice: only 1") << doppi << QStringList({dup.arg(1).arg(1), dup.arg(5).arg(1)});
        QStringList revenue = kPiano;
        // The inserted section takes row 13 and pushes the usual one to row 14; both are reported,
        // not just the later one.
        revenue.insert(13, QStringLiteral("S=4;D=Other revenue"));
        QTest::newRow("4 twice") << revenue << QStringList({dup.arg(13).arg(4), dup.arg(14).arg(4)});
        QStringList senza;
        for (const QString &r : kPiano) {
            // The headings are written as "S=*" and so are dropped together with the sections,
            // leaving accounts and groups.
            if (!r.startsWith(QLatin1String("S=")))
                senza << r;
        }
        QTest::newRow("no section codes") << senza
                                          << QStringList({"The chart of accounts doesn't have any section@-1:0"});
        QStringList sbilancio = kPiano;
        // With an opening of -900.00 instead of -1000.00, group 01 comes to 400.00 while 02 stays
        // at -300.00, so 00 ends at 100.00 and is reported in its own row.
        sbilancio[6] = QStringLiteral("A=2000;D=Capital;C=2;R=2;O=-900.00");
        QTest::newRow("00 not zero") << sbilancio << QStringList({diff.arg(17)});
        // Without 00 both profit groups stand alone; 02 carries the profit
        // and loss balance with its sign, 01 the balance sheet's.
        QStringList senzaZero = kPiano;
        // The Gr 00 is taken out of both rows before the last one is removed, so no row refers to
        // a group that is gone. The profits 300.00 and -300.00 then match with opposite signs.
        senzaZero[8] = QStringLiteral("G=01;D=Result of the balance sheet");
        senzaZero[16] = QStringLiteral("G=02;D=Result of profit and loss");
        senzaZero.removeLast();
        QTest::newRow("no 00, profits match") << senzaZero << QStringList();
        QStringList senzaZeroSbil = senzaZero;
        // Now 400.00 stands against -300.00; with no group 00 the message goes to the row of group
        // 01.
        senzaZeroSbil[6] = QStringLiteral("A=2000;D=Capital;C=2;R=2;O=-900.00");
        QTest::newRow("no 00, profits differ") << senzaZeroSbil << QStringList({diff.arg(8)});
        // 02 without Gr standing in the liabilities section.
        QStringList inPassivi = senzaZeroSbil;
        // Group 02 is taken out of row 16 and put in at row 7, between the capital account and the
        // liabilities total. Group 01 thereby moves from row 8 to row 9, where the difference is
        // expected.
        const QString ce = inPassivi.takeAt(16);
        inPassivi.insert(7, ce);
        QTest::newRow("no 00, differ, 02 in liabilities")
            << inPassivi << QStringList({diff.arg(9), "Warning: Group without GR@7:1014"});
        // The first nine rows end with group 01, so neither 02 nor 00 is left to compare with; the
        // message has no row and carries -1.
        QStringList soloBilancio = senzaZero.mid(0, 9);
        QTest::newRow("no 00, no profit and loss group")
            << soloBilancio
            << QStringList(
                   {"Chart of accounts doesn't have a group for Balance Sheet / Profit & Loss Statement@-1:1025"});
    }
    void checks()
    {
        QFETCH(QStringList, piano);
        QFETCH(QStringList, expected);
        Prospetto p(piano);
        ReportSezioniDoppiaGruppi &r = p.calcola();
        QStringList own;
        // These are the statement's own messages; messaggi() reads the list handed to the outside,
        // which is compared further down.
        for (const TipoMessaggio &m : r.Messaggi()) {
            QString line = QStringLiteral("%1@%2:%3").arg(m.testo).arg(m.nrRiga).arg(m.ncd);
            if (!m.testoAggiuntivo.isEmpty())
                line += QStringLiteral(" [%1]").arg(m.testoAggiuntivo);
            own << line;
            // A message must carry its table and document besides row and column, so that it leads
            // to the right place.
            QCOMPARE(m.GetDataUnit(), static_cast<ZelDataUnit *>(p.conta->GetTabConti()));
            QCOMPARE(m.GetCartella(), p.libro.doc.get());
        }
        QCOMPARE(own, expected);
        // Just one direction is checked: findings must set the error state, while nothing is
        // demanded here of a case without findings.
        if (!expected.isEmpty())
            QVERIFY(r.Errori());
        // Every finding of the statement is among those handed out.
        for (const QString &line : expected)
            QVERIFY2(p.messaggi().contains(line), qPrintable(line));
        // The tree is built all the same.
        QVERIFY(r.Root()->NrFigli() > 0);
    }

    // An empty accounts table: no section (row -1, column 0), then no
    // profit group.
    void emptyChart()
    {
        // Braces are needed: with round brackets this line would declare a function instead of an
        // object. Both arguments are given because leaving them out would bring in the usual chart
        // and postings.
        Prospetto p{QStringList(), QList<TipoRiga>()};
        ReportSezioniDoppiaGruppi &r = p.calcola();
        QStringList own;
        for (const TipoMessaggio &m : r.Messaggi())
            own << QStringLiteral("%1@%2:%3").arg(m.testo).arg(m.nrRiga).arg(m.ncd);
        // The order counts as well: the missing sections are reported before the missing profit
        // group.
        QCOMPARE(own, QStringList({"The chart of accounts doesn't have any section@-1:0",
                                   "Chart of accounts doesn't have a group for Balance Sheet / Profit & Loss "
                                   "Statement@-1:1025"}));
        QVERIFY(r.Errori());
    }

    // The profit rows' description: a profit (credit balance of profit and
    // loss) or none, a loss, any subdivision; the user's own text wins.
    void profitTexts_data()
    {
        QTest::addColumn<QString>("sales");
        // 0 is no subdivision, 1 by periods and 2 by segments.
        QTest::addColumn<int>("suddivisione");
        QTest::addColumn<QString>("userText");
        QTest::addColumn<QString>("expected");
        // Sales 500.00 against rent 200.00 leave a profit; with sales of 100.00 the next case
        // loses 100.00.
        QTest::newRow("profit") << "500.00" << 0 << "" << "Profit";
        QTest::newRow("loss") << "100.00" << 0 << "" << "Loss";
        // Without postings the result is zero, which counts as a profit.
        QTest::newRow("empty") << "" << 0 << "" << "Profit";
        // With several columns one may show a profit and another a loss, so the text names both,
        // whatever the result of the year.
        QTest::newRow("by periods") << "500.00" << 1 << "" << "Profit and Loss";
        QTest::newRow("by segments") << "100.00" << 2 << "" << "Profit and Loss";
        QTest::newRow("user's own") << "100.00" << 0 << "Result of the year" << "Result of the year";
    }
    void profitTexts()
    {
        QFETCH(QString, sales);
        QFETCH(int, suddivisione);
        QFETCH(QString, userText);
        QFETCH(QString, expected);
        QList<TipoRiga> mov;
        if (!sales.isEmpty()) {
            // The byte array must be a named variable, because rsdgMov receives a bare pointer to
            // its characters.
            const QByteArray s = sales.toLatin1();
            mov << rsdgMov("20260310", "1000", "4000", s.constData())
                << rsdgMov("20260420", "3000", "1020", "200.00");
        }
        Prospetto p(kPiano, mov);
        p.opzioni->paramContiPeriodo.tipoSuddivisione = suddivisione;
        // A subdivision by segments also needs to be told the segment; the type alone is not
        // enough.
        if (suddivisione == 2)
            p.opzioni->paramContiPeriodo.csSegmentoPeriodi = QStringLiteral(":");
        if (!userText.isEmpty()) {
            // The user's options reach the statement as stored row options,
            // collected from the table the statement reads.
            p.calcola();
            ZDTabDati *conti = p.report->GetTabDati();
            ParametriReportSezioniDoppia own;
            // The stored text is taken from a parameters object instead of being written by hand,
            // so the test does not depend on its notation.
            own.Descrizione(TriStateQString(userText));
            // The row is changed as a copy and put back with RigaSet; changing the copy alone
            // would leave the table as it was.
            TipoRiga riga = conti->GetRigaList()->at(16);
            riga.CampoDatiSet(15000, own.GetVariabile());
            conti->GetRigaList()->RigaSet(16, riga);
            // The options move from the column into the record and the column is then emptied. The
            // next calcola() builds a new statement, which has to find the text through the
            // record.
            p.opzioni->LeggiParametriRiga(conti);
            p.opzioni->CancellaParametriRiga(conti);
        }
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // The user's text was given to row 16 alone, so row 8 keeps the automatic one; that case
        // has sales of 100.00, hence "Loss".
        const QString automatic = userText.isEmpty() ? expected : QStringLiteral("Loss");
        QCOMPARE(r.Root()->FiglioAtRiga(8)->Parametri()->Descrizione().Value(), automatic);
        QCOMPARE(r.Root()->FiglioAtRiga(16)->Parametri()->Descrizione().Value(), expected);
        // The item itself must show the same text as its options, since this is what gets printed.
        QCOMPARE(r.Root()->FiglioAtRiga(16)->Descrizione(), expected);
    }

    // The amounts of the statement's series to the cent: each group's end
    // balance equals the accounting's own Balance after calc_all and the sum
    // of its accounts' openings and postings made here.
    void amounts()
    {
        // Amounts that leave odd cents: group 1 ends at 2134.51 and group 01 at 1134.51, against
        // -1134.51 in group 02. A rounding error of one cent would show in the comparison.
        const QList<TipoRiga> mov = {rsdgMov("20260110", "1000", "4000", "1234.56"),
                                     rsdgMov("20260211", "3000", "1020", "0.07"),
                                     rsdgMov("20260311", "1020", "1000", "333.33"),
                                     rsdgMov("20260412", "3000", "1000", "99.99"),
                                     rsdgMov("20261231", "1000", "4000", "0.01")};
        Prospetto p(kPiano, mov);
        ReportSezioniDoppiaGruppi &r = p.calcola();
        ZDTabDati *t = r.GetTabDati();
        QVERIFY(t);
        // The balance columns run in order of time, so the last one holds the end balance.
        const int ncdSaldo = r.Serie().GetCalcolaSerie().ColonneBalance().last().ncd;
        QVERIFY(ncdSaldo > 0);
        // Sums made here from the openings and the transactions.
        QMap<QString, CDecimal> saldo;
        // Debit amounts count as positive and credit amounts as negative, so the opening of
        // capital is below zero.
        saldo[QStringLiteral("1000")] = CDecimal(QStringLiteral("1000.00"));
        saldo[QStringLiteral("2000")] = CDecimal(QStringLiteral("-1000.00"));
        for (const TipoRiga &m : mov) {
            const CDecimal a(m.CampoDatiGet(1352));
            // Each posting is added to its debit account and subtracted from its credit account;
            // value() gives zero for an account without an entry yet. The sum over all accounts
            // stays zero, as the two openings cancel out.
            saldo[m.CampoDatiGet(1350)] = saldo.value(m.CampoDatiGet(1350)) + a;
            saldo[m.CampoDatiGet(1351)] = saldo.value(m.CampoDatiGet(1351)) - a;
        }
        // The accounts below each group, written out by hand, so the expected sums do not depend
        // on the totalling being tested.
        const QMap<QString, QStringList> gruppi = {{"1", {"1000", "1020"}}, {"2", {"2000"}},
                                                   {"3", {"3000"}},         {"4", {"4000"}},
                                                   {"01", {"1000", "1020", "2000"}},
                                                   {"02", {"3000", "4000"}}};
        const RigaList &rows = *t->GetRigaList();
        int checked = 0;
        for (qint64 i = 0; i < rows.count(); ++i) {
            const QString g = rows.at(i).CampoDatiGet(1010);
            if (!gruppi.contains(g))
                continue;
            CDecimal atteso;
            for (const QString &a : gruppi.value(g))
                atteso = atteso + saldo.value(a);
            const CDecimal statement(rows.at(i).CampoDatiGet(ncdSaldo));
            QVERIFY2(statement == atteso, qPrintable(g + " " + rows.at(i).CampoDatiGet(ncdSaldo)));
            // A second source for the same figure: column 1025 of the document's own accounts
            // table, calculated without the statement.
            const CDecimal accounting(p.libro.cella(ContBase::TAB_CONTI, i, 1025));
            QVERIFY2(statement == accounting, qPrintable(g + " " + p.libro.cella(ContBase::TAB_CONTI, i, 1025)));
            ++checked;
        }
        // Rows that are not in the list are skipped, so this count makes sure that all six groups
        // were really compared.
        QCOMPARE(checked, 6);
        // The difference of zero is stored as an empty cell, not as "0.00".
        QCOMPARE(rows.at(17).CampoDatiGet(1025), QString());
        QCOMPARE(r.Root()->FiglioAtRiga(16)->Descrizione(), QStringLiteral("Profit"));
    }

    // Page header: the four texts and the period line, each with its class
    // and test name; the cover page holds the same lines.
    void header_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("periodLine");
        // The mark <period> is replaced by the period title while the test runs, because the title
        // comes from the statement.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("none") << QStringList({"", "", "", ""}) << false << QStringList() << true;
        // A lone text keeps the class of its own position; it does not move up to header1.
        QTest::newRow("only the third") << QStringList({"", "", "Third", ""}) << false
                                        << QStringList({"header3|page_header3|Third"}) << false;
        QTest::newRow("all four")
            << QStringList({"Company", "Street", "Town", "Statement"}) << false
            << QStringList({"header1|page_header1|Company", "header2|page_header2|Street",
                            "header3|page_header3|Town", "header4|page_header4|Statement"})
            << false;
        // The period line shares the class header4 with the fourth text but has a test name of its
        // own.
        QTest::newRow("period line") << QStringList({"Company", "", "", ""}) << true
                                     << QStringList({"header1|page_header1|Company",
                                                     "header4|page_header4_period|<period>"})
                                     << false;
    }
    void header()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, periodLine);
        QFETCH(QStringList, expected);
        QFETCH(bool, hidden);
        Prospetto p;
        ReportBilancioPerGruppi_Parametri &o = *p.opzioni;
        o.csIntestazione1 = texts.at(0);
        o.csIntestazione2 = texts.at(1);
        o.csIntestazione3 = texts.at(2);
        o.csIntestazione4 = texts.at(3);
        o.conIntestazionePeriodo = periodLine;
        // The cover is switched on in each case, so the header and the cover can be compared in
        // the same print.
        o.conPaginaIniziale = true;
        o.paramContiPeriodo.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")),
                                               CStringW(QStringLiteral("20260630")));
        // The dates alone do not make the period count as specified; this flag has to be set too.
        o.paramContiPeriodo.periodo.periodoSpecificato = true;
        BuilderProva *builder = rsdgConBuilder(o);
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // The table's attribute 17 holds the long description of the period, from which the title
        // is derived.
        const QString attr = r.GetTabDati()->GetAttribute(17);
        QVERIFY2(!attr.isEmpty(), "a specified period is described");
        const QString title = r.TitoloPeriodo();
        QVERIFY(!title.endsWith(QLatin1Char(';')));
        // The long description of a period ends with a separator that the
        // title leaves out.
        QCOMPARE(attr, title + QLatin1Char(';'));
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(r.Stampa(doc, sheet));
        QStringList want = expected;
        want.replaceInStrings(QStringLiteral("<period>"), title);
        QCOMPARE(rsdgParagrafi(doc.GetHeader()->GetChilds()), want);
        // Hiding the header is expected just when it has no lines at all.
        QCOMPARE(builder->chiamate.contains(QStringLiteral("header")), hidden);
        // The cover: a "title cover-page" section with the same lines, then
        // a page break.
        const INode *cover = doc.GetChilds().value(0);
        // value() gives null for an empty list, so this check guards the reads below. Without any
        // texts the cover must still exist, with no lines in it.
        QVERIFY(cover);
        QCOMPARE(cover->GetClasses(), QStringList({"title", "cover-page"}));
        QStringList lines;
        for (const INode *n : cover->GetChilds())
            lines << n->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('|') + rsdgTesto(n);
        QStringList wantCover;
        for (const QString &w : want) {
            // The parts are class, test name and text. The lines of the cover are compared without
            // the test name, so the middle part is left out.
            const QStringList parts = w.split(QLatin1Char('|'));
            wantCover << parts.at(0) + QLatin1Char('|') + parts.at(2);
        }
        QCOMPARE(lines, wantCover);
        QVERIFY(doc.GetChilds().value(1)->GetClasses().join(QLatin1Char(' ')).contains(QLatin1String("pagebreak")));
    }

    // Footer: three boxes whatever the options; date and page number -n-.
    void footer_data()
    {
        QTest::addColumn<bool>("conData");
        QTest::addColumn<bool>("conPagine");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("hidden");
        // The date is that of the fixed clock. All three boxes are expected in each case, so the
        // page number keeps its place when the date is off.
        QTest::newRow("both") << true << true << QStringList({"leftbox||", "printdate||05.03.2026", "pagenr||-{page-nr}-"})
                              << false;
        QTest::newRow("page only") << false << true << QStringList({"leftbox||", "printdate||", "pagenr||-{page-nr}-"})
                                   << false;
        // The footer is hidden when date and page number are both off; one of them is enough to
        // keep it.
        QTest::newRow("neither") << false << false << QStringList({"leftbox||", "printdate||", "pagenr||"}) << true;
    }
    void footer()
    {
        QFETCH(bool, conData);
        QFETCH(bool, conPagine);
        QFETCH(QStringList, expected);
        QFETCH(bool, hidden);
        Prospetto p;
        p.opzioni->conData = conData;
        p.opzioni->conNumeriPagina = conPagine;
        BuilderProva *builder = rsdgConBuilder(*p.opzioni);
        ReportSezioniDoppiaGruppi &r = p.calcola();
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(r.Stampa(doc, sheet));
        QCOMPARE(rsdgParagrafi(doc.GetFooter()->GetChilds()), expected);
        QCOMPARE(builder->chiamate.contains(QStringLiteral("footer")), hidden);
    }

    // "by-period" for a specified period or a subdivision by periods.
    void byPeriod_data()
    {
        QTest::addColumn<int>("suddivisione");
        QTest::addColumn<bool>("specificato");
        // Either a specified period or a subdivision by periods is sufficient; a subdivision by
        // segments does not count.
        QTest::addColumn<bool>("expected");
        QTest::newRow("year") << 0 << false << false;
        QTest::newRow("specified period") << 0 << true << true;
        QTest::newRow("by periods") << 1 << false << true;
        QTest::newRow("by segments") << 2 << false << false;
    }
    void byPeriod()
    {
        QFETCH(int, suddivisione);
        QFETCH(bool, specificato);
        QFETCH(bool, expected);
        Prospetto p;
        p.opzioni->paramContiPeriodo.tipoSuddivisione = suddivisione;
        if (suddivisione == 2)
            p.opzioni->paramContiPeriodo.csSegmentoPeriodi = QStringLiteral(":");
        if (specificato) {
            p.opzioni->paramContiPeriodo.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")),
                                                            CStringW(QStringLiteral("20260331")));
            p.opzioni->paramContiPeriodo.periodo.periodoSpecificato = true;
        }
        ReportSezioniDoppiaGruppi &r = p.calcola();
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(r.Stampa(doc, sheet));
        // The class in the document and the statement's own answer must agree, since both are
        // compared with the same value.
        QCOMPARE(doc.GetClasses().contains(QStringLiteral("by-period")), expected);
        QCOMPARE(r.StampaPerPeriodo(), expected);
        QCOMPARE(r.StampaPerSegmento(), suddivisione == 2);
    }

    // Colour rules of the balance ("instant") and profit and loss
    // ("duration") columns; the proposed orientation from 7 columns in
    // either list; margins adapted to the printer; an unknown style applies
    // none of it.
    void style_data()
    {
        // Number of copies of the ACTUAL column added to each list. The names of the cases count
        // two columns before that, so 4 copies make six and 5 make seven.
        QTest::addColumn<int>("extraBalance");
        QTest::addColumn<int>("extraPL");
        QTest::addColumn<int>("stile");
        QTest::addColumn<double>("storedLeft");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<double>("left");
        // The printer's left margin of 36 points is half an inch, or 12.7 mm. It replaces the
        // stored 10.0, which is smaller, while the 20.0 of the next case stays.
        QTest::newRow("six and six") << 4 << 4 << 7 << 10.0 << "portrait" << 12.7;
        QTest::newRow("seven balance") << 5 << 0 << 7 << 20.0 << "landscape" << 20.0;
        QTest::newRow("seven profit and loss") << 0 << 5 << 7 << 10.0 << "landscape" << 12.7;
        // Style 42 is not among the styles added, and the left margin of -1.0 marks the case where
        // the builder must not be called.
        QTest::newRow("unknown style") << 5 << 5 << 42 << 10.0 << "unchanged" << -1.0;
    }
    void style()
    {
        QFETCH(int, extraBalance);
        QFETCH(int, extraPL);
        QFETCH(int, stile);
        QFETCH(double, storedLeft);
        QFETCH(QString, orientation);
        QFETCH(double, left);
        Prospetto p;
        ReportBilancioPerGruppi_Parametri &o = *p.opzioni;
        QList<ColonnaReport> &cols = o.parametriColonne.listaColonne;
        for (ColonnaReport &c : cols) {
            if (c.idColonna == QLatin1String("ACTUAL") && c.grColonna == QLatin1String("BALANCE"))
                c.coloreTesto = QStringLiteral("#ff0000");
            if (c.idColonna == QLatin1String("ACTUAL") && c.grColonna == QLatin1String("PL")) {
                c.coloreTesto = QStringLiteral("#00ff00");
                c.coloreSfondo = QStringLiteral("#eeeeee");
            }
        }
        // The loop runs over a copy because columns are appended to the list itself, which would
        // make the iteration over it invalid.
        const QList<ColonnaReport> base = cols;
        for (const ColonnaReport &c : base) {
            const bool balance = c.grColonna == QLatin1String("BALANCE");
            const int extra = balance ? extraBalance : c.grColonna == QLatin1String("PL") ? extraPL : 0;
            if (c.idColonna != QLatin1String("ACTUAL"))
                continue;
            for (int i = 0; i < extra; ++i) {
                ColonnaReport copy = c;
                // The copies have no colours, so the coloured columns must still give exactly one
                // rule for each of the two lists.
                copy.coloreTesto.clear();
                copy.coloreSfondo.clear();
                cols.append(copy);
            }
        }
        o.ccMargini = MarginiStampa(QMarginsF(storedLeft, 10, 10, 10), 0);
        o.ccMargini.AdattaMargini(true);
        // A mark that is no orientation: it shows whether printing wrote a proposal or left the
        // field alone.
        o.parametriStile.csOrientamentoAuto = QStringLiteral("unchanged");
        // Done here without rsdgConBuilder, because the selected style can differ from the one
        // that is added.
        auto *builder = new BuilderProva;
        o.parametriStile.AggiungiStile(7, builder);
        o.parametriStile.stileSelezionato = stile;
        o.parametriStile.nZoom = 90;
        // With the date on, the footer has content, so hiding it must not appear among the calls.
        o.conData = true;
        ReportSezioniDoppiaGruppi &r = p.calcola();
        DocumentNode doc;
        CssStyleSheet sheet;
        // Printing succeeds with an unknown style too; it just leaves the styling out.
        QVERIFY(r.Stampa(doc, sheet, QMarginsF(36, 0, 0, 0)));
        QCOMPARE(o.parametriStile.csOrientamentoAuto, orientation);
        // The record keeps its own margins.
        QCOMPARE(o.ccMargini.GetMargins().left(), storedLeft);
        if (left < 0) {
            QCOMPARE(builder->chiamate, QStringList());
            QCOMPARE(rsdgRegoleTd(sheet), QStringList());
            return;
        }
        // Converting points to millimetres leaves a tiny remainder, hence the tolerance instead of
        // an exact comparison.
        QVERIFY2(qAbs(builder->margini.left() - left) < 1e-6, qPrintable(QString::number(builder->margini.left())));
        // The record's report-wide options leave empty rows out.
        QCOMPARE(builder->chiamate.join(QLatin1Char(',')), QStringLiteral("margins,style,zoom 90,empty rows"));
        QCOMPARE(rsdgRegoleTd(sheet), QStringList({"td.ACTUAL.instant #ff0000 -", "td.ACTUAL.duration #00ff00 #eeeeee"}));
    }

    // The report-wide options as the record stores them ("XE") and with the
    // accounts' own "not excluded" flag that the option setter writes for a
    // set false ("ZA;XE"), read back from the record's XML: the same rows
    // print and empty rows are hidden either way.
    void reportWideOptionsBothForms()
    {
        // The printed rows of each form are kept until both have run, so they can be compared with
        // each other.
        QStringList printed[2];
        for (int form = 0; form < 2; ++form) {
            Prospetto p;
            QCOMPARE(p.opzioni->GetParametriReport(), QStringLiteral("XE"));
            QDomDocument xml;
            // A node belongs to the document that made it, so a deep copy is brought into this one
            // before it is edited.
            xml.appendChild(xml.importNode(p.opzioni->ToXml(), true));
            const QString stored = form == 0 ? QStringLiteral("XE") : QStringLiteral("ZA;XE");
            QDomElement flags = xml.elementsByTagName(QStringLiteral("parametriReport")).at(0).toElement();
            QVERIFY(!flags.isNull());
            // The old text node is removed first; appending alone would join both texts.
            flags.removeChild(flags.firstChild());
            flags.appendChild(xml.createTextNode(stored));
            // Emptied before reading, so the value found afterwards can come from nothing but the
            // XML.
            p.opzioni->SetParametriReport(QString());
            p.opzioni->FromXml(xml.documentElement());
            QCOMPARE(p.opzioni->GetParametriReport(), stored);
            BuilderProva *builder = rsdgConBuilder(*p.opzioni);
            ReportSezioniDoppiaGruppi &r = p.calcola();
            DocumentNode doc;
            CssStyleSheet sheet;
            QVERIFY(r.Stampa(doc, sheet));
            QVERIFY2(builder->chiamate.contains(QStringLiteral("empty rows")), qPrintable(stored));
            // A set false and an option that is not there must give the same answer: accounts are
            // not excluded.
            QVERIFY(!r.Root()->Parametri()->EscludiConti().Value());
            // The walk calls itself, which a lambda held in an auto variable could not do, so it
            // is kept in a std::function.
            std::function<void(const IReportItem *)> walk = [&](const IReportItem *item) {
                for (int i = 0; i < item->NrFigli(); ++i) {
                    const IReportItem *c = item->Figlio(i);
                    printed[form] << QStringLiteral("%1:%2").arg(c->NrRiga()).arg(c->InclusoInStampa());
                    walk(c);
                }
            };
            walk(r.Root());
        }
        // Guards the comparison that follows, since two empty lists or two lists of excluded rows
        // would be equal as well.
        QVERIFY(printed[0].contains(QStringLiteral("2:1"))); // Cash, with its opening balance
        QCOMPARE(printed[1], printed[0]);
    }

    // Excluded rows print only while the switch ignores exclusions; the
    // switch off leaves the options as they are.
    void rimuoviEsclusioneRighe_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void rimuoviEsclusioneRighe()
    {
        QFETCH(bool, on);
        Prospetto p;
        p.opzioni->parametriStile.rimuoviEsclusioneRighe = on;
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // The user excludes Sales (a row with amounts), as the settings
        // dialog does on the tree.
        IReportItem *sales = r.Root()->FiglioAtRiga(14);
        // The option is set on the finished tree, after the calculation, so the print must take it
        // from there.
        sales->Parametri()->EscludiRiga(TriStateBool(true));
        // Before printing the row is excluded in both cases, even with the switch on.
        QVERIFY(!sales->InclusoInStampa());
        DocumentNode doc;
        CssStyleSheet sheet;
        QVERIFY(r.Stampa(doc, sheet));
        // Printing passes the switch on to the parameters of the root, where the rows below look
        // for it.
        QCOMPARE(r.Root()->Parametri()->IgnoraEsclusioniRigaGruppo(), on);
        QCOMPARE(sales->InclusoInStampa(), on);
        // The user's exclusion is ignored and not erased, so the row is left out again once the
        // switch is off.
        QCOMPARE(sales->Parametri()->EscludiRiga().IsDefinedTrue(), true);
    }

    // The profit text reads the accounts' Balance of the whole year even for
    // a specified period: a first quarter with a profit of 100.00 in a year
    // that ends with a loss is labelled "Loss" (kept as the statement has
    // always done).
    void periodLabelReadsTheYear()
    {
        Prospetto p(kPiano, {rsdgMov("20260115", "1000", "4000", "100.00"),
                             rsdgMov("20260615", "3000", "1000", "300.00")});
        p.opzioni->paramContiPeriodo.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")),
                                                        CStringW(QStringLiteral("20260331")));
        p.opzioni->paramContiPeriodo.periodo.periodoSpecificato = true;
        ReportSezioniDoppiaGruppi &r = p.calcola();
        // The last profit and loss column of the series, which covers just the specified quarter
        // here.
        const int ncd = r.Serie().GetCalcolaSerie().ColonnePL().last().ncd;
        // The period's profit and loss: revenue 100.00, no expenses.
        QCOMPARE(r.GetTabDati()->GetRigaList()->at(16).CampoDatiGet(ncd), QStringLiteral("-100.00"));
        // In the whole year rent of 300.00 stands against sales of 100.00, which leaves a debit
        // balance of 200.00, a loss.
        QCOMPARE(r.GetTabDati()->GetRigaList()->at(16).CampoDatiGet(1025), QStringLiteral("200.00"));
        QCOMPARE(r.Root()->FiglioAtRiga(16)->Descrizione(), QStringLiteral("Loss"));
    }

    // A second computation changes nothing, messages included.
    void secondCallChangesNothing()
    {
        // The unbalanced opening gives exactly one message, so a second run that added its
        // messages again would be noticed by the count.
        QStringList sbilancio = kPiano;
        sbilancio[6] = QStringLiteral("A=2000;D=Capital;C=2;R=2;O=-900.00");
        Prospetto p(sbilancio);
        ReportSezioniDoppiaGruppi &r = p.calcola();
        QStringList before;
        rsdgAlbero(r.Root(), 0, before);
        const QStringList messages = p.messaggi();
        QCOMPARE(messages.size(), 1);
        // The address is kept to show later that the items were not built anew, which a comparison
        // of texts could not tell.
        IReportItem *first = r.Root()->Figlio(0);
        // The document changes; the statement keeps what it computed.
        p.libro.set(ContBase::TAB_MOVIMENTI, {rsdgMov("20260310", "1000", "4000", "999.00")});
        p.libro.ricalcolaTutto(true);
        // Called on the same statement and not through calcola(), which would create a new one and
        // read the changed book.
        r.AggiornaDatiReport_Normale();
        QStringList after;
        rsdgAlbero(r.Root(), 0, after);
        QCOMPARE(after, before);
        QCOMPARE(r.Root()->Figlio(0), first);
        QCOMPARE(p.messaggi(), messages);
        QCOMPARE(r.Root()->FiglioAtRiga(16)->Descrizione(), QStringLiteral("Profit"));
    }
};

} // namespace zt_reportsezionidoppiagruppi

using zt_reportsezionidoppiagruppi::TestReportSezioniDoppiaGruppi;
// The class lives in a namespace, so the using line above lets it be named here without a
// qualifier.
ZEL_TEST_GUILESS(TestReportSezioniDoppiaGruppi)
#include "tst_reportsezionidoppiagruppi.moc"
