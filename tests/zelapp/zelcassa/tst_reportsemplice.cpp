// The income and expense statement: its options (defaults, texts, XML and
// numbered-field forms), the computation on small books (rows of both
// parts, totals, results, the check of the estate increase against the
// profit and its question, percentages, which rows are left out), the
// printed tree walked by its test names, and the report creator.
#include "common/zeltest.h"

#include "common/libriesempio.h"

#include "base/common/domandautente.h"
#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdecimal.h"
#include "system/xmlserialiser.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsemplice.h"
#include "zelapp/zelcassa/reportsemplicecreator.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"
#include "zelapp/zelcassa/reportsemplicetext.h"

#include <QDomDocument>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportsemplice {

// Builds small cash books, runs the income and expense statement on them and compares its row
// list, totals and printed nodes with figures worked out by hand. The usual path is rsMov() for
// the transactions, rsPiano() for a fixed chart that holds them, RsLibro for the open book,
// ricalcolaTutto() for the balances, and then Calcola() or Stampa() with a set of options. The
// recalculation comes before the statement because several checks read the balances it leaves in
// the tables. Other helpers flatten statement rows and document nodes into strings, so one
// comparison covers a whole row. Queued answers and the message list are shared by the tests, so
// init() empties them each time.
const char kTestNode[] = "data-test-node";
const char kTestSection[] = "data-test-section";

// Income-expense books of 2026, from the opening given.
LibriEsempio rsLibri(const QString &opening = QStringLiteral("20260101"))
{
    // The closing date is fixed, so the opening alone sets how long the accounting runs. period()
    // passes 20250401 to get books that touch two calendar years; the default gives exactly the
    // year 2026.
    return LibriEsempio::condivisi(110, 100).periodo(opening, QStringLiteral("20261231"));
}

// An open book with its accounting object also at hand as a ContCassa, the type the statement and
// its creator are built from.
struct RsLibro : LibroConta
{
    // The cast runs after the base has opened the book, since it needs conta. It gives null when
    // the recipe produced another kind of accounting, so a recipe passed here must describe a cash
    // book.
    explicit RsLibro(const LibriEsempio &ricetta = rsLibri())
        : LibroConta(ricetta)
        , cassa(dynamic_cast<ContCassa *>(conta))
    {
    }
    // The same object as conta under its derived type, not a second one to be deleted.
    ContCassa *cassa = nullptr;
};

// Accounts Cash (opening 1000.00), Bank (opening 250.50), Savings (no
// balance), a cost centre ".CC" and a segment ":S"; categories Sales,
// Consulting, Rent, Phone, Unused; all under groups; the transactions
// given.
LibriEsempio rsPiano(const QList<TipoRiga> &movimenti, const QString &opening = QStringLiteral("20260101"))
{
    // The order of the rows is part of the contract, because tests address them by position. In
    // the accounts table rows 0, 1 and 2 are Cash, Bank and Savings. In the categories table row 1
    // is Consulting, row 4 is Phone, and there are 8 rows with the groups counted. Inserting a row
    // in the middle would silently shift the cells that inclusion() writes and amounts() reads.
    return rsLibri(opening)
        .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1014, "A"}, {1024, "1000.00"}}),
                rigaConta({{1011, "1010"}, {1012, "Bank"}, {1014, "A"}, {1024, "250.50"}}),
                rigaConta({{1011, "1020"}, {1012, "Savings"}, {1014, "A"}}),
                rigaConta({{1011, ".CC"}, {1012, "Cost centre"}}),
                rigaConta({{1011, ":S"}, {1012, "Segment"}}),
                rigaConta({{1010, "A"}, {1012, "Assets"}})})
        .righe(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}, {1014, "IN"}}),
                                         rigaConta({{1011, "3100"}, {1012, "Consulting"}, {1014, "IN"}}),
                                         rigaConta({{1010, "IN"}, {1014, "TOT"}}),
                                         rigaConta({{1011, "4000"}, {1012, "Rent"}, {1014, "OUT"}}),
                                         rigaConta({{1011, "4100"}, {1012, "Phone"}, {1014, "OUT"}}),
                                         rigaConta({{1011, "4200"}, {1012, "Unused"}, {1014, "OUT"}}),
                                         rigaConta({{1010, "OUT"}, {1014, "TOT"}}),
                                         rigaConta({{1010, "TOT"}})})
        .registrazioni(movimenti);
}

// A transaction: date, account, category, income, expenses.
TipoRiga rsMov(const char *conto, const char *cat, const char *entrata, const char *uscita)
{
    // The date is fixed at 15 March 2026, inside the default accounting year. Tests that need
    // another date, or none, overwrite field 1010 afterwards. An empty string stands for a missing
    // account, category or amount.
    return rigaConta({{1010, "20260315"}, {1357, conto}, {1350, cat}, {1351, entrata}, {1352, uscita}});
}

// The statement rows as "kind|id or group|descr|f7|f8|f9|f10".
QStringList rsRighe(const ReportSemplice &r, int parte)
{
    // Field 1 tells the two parts apart: 1 for the accounts, 2 for the categories. The relative
    // order of the rows is kept, so comparing the result also checks the order.
    QStringList out;
    for (qint64 i = 0; i < r.Righe().count(); ++i) {
        const TipoRiga &t = r.Righe().at(i);
        if (t.CampoDatiGet(1).toInt() != parte)
            continue;
        // Fields 5 and 3 are simply joined, because the rows compared here fill one of them at
        // most: 5 holds the id of an account or category, 3 the group of a total. A heading has
        // neither, which gives "1||Estate".
        QStringList f{t.CampoDatiGet(2), t.CampoDatiGet(5) + t.CampoDatiGet(3)};
        for (int n : {6, 7, 8, 9, 10})
            f << t.CampoDatiGet(n);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// Every node of the tree (header, body and footer of tables included).
void rsNodi(const Report::INode *n, QList<const Report::INode *> &out)
{
    // A table without a header or body ends the recursion here instead of crashing.
    if (!n)
        return;
    // The node goes in before its children, so the list is in document order and the first match
    // found by rsNodo() is the outermost and earliest one.
    out << n;
    // Tables are walked through their own accessors, header first and then body, and return before
    // the general loop, so their parts are not visited a second time through GetChilds().
    if (const auto *t = dynamic_cast<const Report::TableNode *>(n)) {
        rsNodi(t->GetHeader(), out);
        rsNodi(t->GetBody(), out);
        return;
    }
    for (const Report::INode *c : n->GetChilds())
        rsNodi(c, out);
}

// Finds the first node, the root included, whose attribute has the given value, or gives null. The
// names of total rows repeat: "tot_4" exists in both the accounts and the categories table. To get
// a certain one, pass that table as the root and not the document.
const Report::INode *rsNodo(const Report::INode *root, const char *attr, const QString &name)
{
    QList<const Report::INode *> all;
    rsNodi(root, all);
    for (const Report::INode *n : all) {
        if (n->GetAttribute(QLatin1String(attr)) == name)
            return n;
    }
    return nullptr;
}

// The cells of a row as "testname=text".
QStringList rsCelle(const Report::INode *row)
{
    // A null row gives an empty list, so a row that was not printed shows up as a failed
    // comparison with the expected cells and not as a crash.
    QStringList out;
    if (!row)
        return out;
    for (const Report::INode *c : row->GetChilds())
        out << c->GetAttribute(QLatin1String(kTestNode)) + QLatin1Char('=') + c->GetText();
    return out;
}

// Reads the hidden columns from the style sheet, because hiding is done by style and not by
// leaving cells out: a rule "col.budget" with display none yields "budget". The result is sorted
// and freed of duplicates, so the expected lists depend neither on the order of the rules nor on
// how often a column is hidden.
QStringList rsColonneNascoste(const Report::CssStyleSheet &sheet)
{
    QStringList out;
    for (const Report::CssStyle *st : sheet.GetStyles()) {
        const QString sel = st->GetSelector().trimmed();
        // The attribute lookup returns a pointer that is null when the style does not set display,
        // hence the test before it is dereferenced.
        const QString *display = st->GetAttribute(Report::CssAttr::GetAttributeId(QStringLiteral("display")));
        if (sel.startsWith(QLatin1String("col.")) && display && *display == QLatin1String("none"))
            out << sel.mid(4);
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

// QtTest runs the private slots one by one. A slot with a partner named like it plus "_data" runs
// once for each row of that table, and QFETCH picks the columns by name and type, so a column
// renamed or retyped in one of the two must be changed in the other as well.
class TestReportSemplice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init()
    {
        // QtTest calls init() before each data row too. The tests compare DomandeFatte() with
        // absolute counts such as 0 or 1, and one row of difference() queues an answer that is not
        // used, so nothing may be left over from the row before.
        DomandaUtente::VuotaRisposte();
        ToolMgr::msgMgr->ClearList(true);
    }

    // ---- Options ----

    void texts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comment");
        // Ids 3 and 8 share the text "Total" and are told apart by key and comment. The ids are
        // not the field numbers of ccTesti: the zero text "-.-" has id 13 here but sits in field
        // 12 there. Id 14 lies past the last text and gives empty strings.
        QTest::newRow("0") << 0 << "REP_NCD_TXT_CAT_TIT" << "Operating result" << "";
        QTest::newRow("3") << 3 << "REP_NCD_TXT_CAT_TOT" << "Total" << "Categories Total";
        QTest::newRow("8") << 8 << "REP_NCD_TXT_CONTI_TOT" << "Total" << "Accounts Total";
        QTest::newRow("13") << 13 << "REP_NCD_TXT_IMPORTOZERO" << "-.-" << "";
        QTest::newRow("14") << 14 << "" << "" << "";
    }
    void texts()
    {
        QFETCH(int, id);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, comment);
        // The number is cast to the enumeration unchecked, so the class itself has to cope with a
        // value outside its range, as the last row requires.
        const ReportSempliceText t(static_cast<ReportSempliceText::TextId>(id));
        QCOMPARE(QString::fromLatin1(t.key()), key);
        QCOMPARE(t.source(), text);
        QCOMPARE(QString::fromLatin1(t.comment()), comment);
    }

    void defaults()
    {
        RsLibro b;
        ReportSempliceOpzioni o(b.doc.get());
        // Both parts are printed unless switched off, while the extras start switched off. Other
        // tests rely on this and set just the flags they are about.
        QVERIFY(o.stampaConti && o.stampaCategorie);
        QVERIFY(!o.finePaginaDopoConti && !o.conPaginaIniziale && !o.conNumeriConto && !o.conPercentuali
                && !o.conSaldiAZero && !o.conMovimentoConto && !o.conSaldoPrecedente && !o.conBudget && !o.conData
                && !o.conNumeriPagina);
        QStringList testi;
        // The field number is the position of the text in the list, starting at 1. Code that reads
        // ccTesti uses these numbers, so a new text belongs at the end: inserting one would shift
        // the meaning of stored texts.
        for (int i = 1; i <= 14; ++i)
            testi << o.ccTesti.CampoDatiGet(i);
        QCOMPARE(testi, (QStringList{"Operating result", "Income", "Expenses", "Total", "Profit", "Loss", "Estate",
                                     "Total", "Estate increase", "Estate decrease", "%", "-.-", "Difference (Error)",
                                     "Budget"}));
        // ccTestiOri holds the original wording beside the editable one in ccTesti. The round trip
        // below changes field 7 in ccTesti alone to show that the two stay separate.
        QCOMPARE(o.ccTestiOri.CampoDatiGet(7), QStringLiteral("Estate"));
        QCOMPARE(o.parametriStile.stileSelezionato, 2);
        QCOMPARE(o.parametriStile.buildersList.size(), 6);
    }

    void xmlRoundTrip()
    {
        RsLibro b;
        ReportSempliceOpzioni a(b.doc.get());
        // The flags changed here get the opposite of their default, and the texts get values that
        // differ from one another. A field that is not stored, or is read into the wrong member,
        // therefore cannot pass by still holding its default.
        a.stampaConti = false;
        a.finePaginaDopoConti = a.conPaginaIniziale = a.conNumeriConto = a.conPercentuali = true;
        a.conSaldiAZero = a.conMovimentoConto = a.conSaldoPrecedente = a.conBudget = a.conData = a.conNumeriPagina =
            true;
        a.csIntestazione1 = "H1";
        a.csIntestazione2 = "H2";
        a.csIntestazione3 = "H3";
        a.csIntestazione4 = "H4";
        a.csIntestazione4Periodo = "H4P";
        a.csInt_Conti_Importo1 = "1.1.2026";
        a.csInt_Conti_Importo2 = "31.12.2026";
        a.csInt_Conti_Importo1Periodo = "1.4.2026";
        a.csInt_Conti_Importo2Periodo = "30.6.2026";
        a.csInt_Cat_Prec = "2025";
        a.csFontName = "Courier";
        a.ccTesti.CampoDatiSet(7, "Wealth");
        a.parametriStile.stileSelezionato = 4;
        a.periodo.SetPeriodo(CStringW(QStringLiteral("20260401")), CStringW(QStringLiteral("20260630")));
        a.csDescrizioneParametri = "Mine";

        const QDomNode xml = a.ToXml();
        QCOMPARE(xml.nodeName(), QStringLiteral("ReportSempliceOpzioni"));
        // The order of the elements is part of the stored form.
        QStringList names;
        for (QDomElement e = xml.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        // The first nine elements are the "con" flags in alphabetical order. The eleven texts set
        // above would take places 9 to 19, which is why the second comparison starts at 20; adding
        // a flag or a text moves that number.
        QCOMPARE(names.mid(0, 9), (QStringList{"conBudget", "conData", "conMovimentoConto", "conNumeriConto",
                                               "conNumeriPagina", "conPaginaIniziale", "conPercentuali",
                                               "conSaldiAZero", "conSaldoPrecedente"}));
        QCOMPARE(names.mid(20), (QStringList{"finePaginaDopoConti", "stampaCategorie", "stampaConti", "ccMargini",
                                             "ccTesti", "ccTestiOri", "parametriStile", "periodo",
                                             "ParametriDlgCC_default"}));

        // A fresh object with default values, so whatever matches below was read from the XML.
        ReportSempliceOpzioni c(b.doc.get());
        c.FromXml(xml);
        // stampaCategorie is the one flag left at its default of on, which shows that reading does
        // not switch off what was stored as on.
        QVERIFY(!c.stampaConti && c.stampaCategorie && c.finePaginaDopoConti && c.conPaginaIniziale
                && c.conNumeriConto && c.conPercentuali && c.conSaldiAZero && c.conMovimentoConto
                && c.conSaldoPrecedente && c.conBudget && c.conData && c.conNumeriPagina);
        QCOMPARE(QStringList({c.csIntestazione1, c.csIntestazione2, c.csIntestazione3, c.csIntestazione4,
                              c.csIntestazione4Periodo, c.csInt_Conti_Importo1, c.csInt_Conti_Importo2,
                              c.csInt_Conti_Importo1Periodo, c.csInt_Conti_Importo2Periodo, c.csInt_Cat_Prec,
                              c.csFontName}),
                 (QStringList{"H1", "H2", "H3", "H4", "H4P", "1.1.2026", "31.12.2026", "1.4.2026", "30.6.2026",
                              "2025", "Courier"}));
        // The edited text and the original come back each in its own list.
        QCOMPARE(c.ccTesti.CampoDatiGet(7), QStringLiteral("Wealth"));
        QCOMPARE(c.ccTestiOri.CampoDatiGet(7), QStringLiteral("Estate"));
        QCOMPARE(c.parametriStile.stileSelezionato, 4);
        // Setting a period also marks it as chosen, and the mark has to survive, since the
        // statement behaves differently with and without a chosen period.
        QVERIFY(c.periodo.periodoSpecificato);
        QCOMPARE(c.periodo.GetDataInizio().toString(), QStringLiteral("20260401"));
        QCOMPARE(c.csDescrizioneParametri, QStringLiteral("Mine"));
        // The same record read back writes the same XML.
        QDomDocument d1, d2;
        // A node belongs to the document that made it, so importNode() creates a copy owned by the
        // new document before it is appended. Comparing the two full texts also covers the fields
        // that have no check of their own above.
        d1.appendChild(d1.importNode(a.ToXml(), true));
        d2.appendChild(d2.importNode(c.ToXml(), true));
        QCOMPARE(d2.toString(), d1.toString());
    }

    void xmlPartial_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("budgetBefore");
        QTest::addColumn<bool>("conData");
        QTest::addColumn<bool>("conBudget");
        // The rows separate three cases for conBudget, which starts as on in the first three: a
        // missing element leaves it on, an empty element turns it off, and "1" turns it on. In the
        // last row it starts off, so ending on proves that the element was found one level further
        // down.
        QTest::newRow("only conData") << "<ReportSempliceOpzioni><conData>1</conData></ReportSempliceOpzioni>"
                                      << true << true << true;
        QTest::newRow("empty conBudget") << "<ReportSempliceOpzioni><conBudget/></ReportSempliceOpzioni>" << true
                                         << false << false;
        QTest::newRow("missing conBudget") << "<ReportSempliceOpzioni/>" << true << false << true;
        QTest::newRow("held by a parent")
            << "<x><ReportSempliceOpzioni><conBudget>1</conBudget></ReportSempliceOpzioni></x>" << false << false
            << true;
    }
    void xmlPartial()
    {
        QFETCH(QString, xml);
        QFETCH(bool, budgetBefore);
        QFETCH(bool, conData);
        QFETCH(bool, conBudget);
        RsLibro b;
        ReportSempliceOpzioni o(b.doc.get());
        o.conBudget = budgetBefore;
        // No row has an element for this text, so it shows that reading a partial record leaves
        // other members as they were and does not reset them first.
        o.csIntestazione1 = "kept";
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        o.FromXml(doc.documentElement());
        QCOMPARE(o.conData, conData);
        QCOMPARE(o.conBudget, conBudget);
        QCOMPARE(o.csIntestazione1, QStringLiteral("kept"));
        QVERIFY(o.stampaConti && o.stampaCategorie && !o.conPercentuali);
        QCOMPARE(o.ccTesti.CampoDatiGet(5), QStringLiteral("Profit"));
    }

    void numberedFields()
    {
        RsLibro b;
        ReportSempliceOpzioni o(b.doc.get());
        o.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20260331")));
        ContCampo cc;
        o.ConvertTo_ContCampo(cc, 0);
        // Fields 20 and 21 carry the two flags that are on by default. A flag that is off is
        // written as an empty field and not as "0", as the loop over 30 to 39 checks.
        QCOMPARE(cc.CampoDatiGet(20), QStringLiteral("1"));
        QCOMPARE(cc.CampoDatiGet(21), QStringLiteral("1"));
        QVERIFY(cc.CampoDatiGet(22).isEmpty());
        for (int n = 30; n <= 39; ++n)
            QVERIFY2(cc.CampoDatiGet(n).isEmpty(), qPrintable(QString::number(n)));
        ContCampo periodo;
        // The period is nested at offset 1100 from the base. It is written once more on its own,
        // and the two blocks of 100 fields must agree one by one.
        o.periodo.ConvertTo_ContCampo(periodo, 1100);
        bool some = false;
        for (int n = 1100; n < 1200; ++n) {
            QCOMPARE(cc.CampoDatiGet(n), periodo.CampoDatiGet(n));
            some = some || !periodo.CampoDatiGet(n).isEmpty();
        }
        // Guards the loop above: two blocks that were both empty would compare as equal without
        // proving anything.
        QVERIFY(some);

        // And back, at another base.
        o.conData = o.conBudget = true;
        // This flag is on by default, so the object that reads the fields back has to switch it
        // off. Had it been left on, a reader that ignores it would pass.
        o.stampaCategorie = false;
        o.csInt_Conti_Importo2Periodo = "end";
        o.csInt_Cat_Prec = "2025";
        ContCampo cc2;
        // The base is added to each number: offset 38 becomes 5038, 19 becomes 5019 and 16 becomes
        // 5016. The options can thus share one record with other data, as long as the reader is
        // given the same base.
        o.ConvertTo_ContCampo(cc2, 5000);
        QCOMPARE(cc2.CampoDatiGet(5038), QStringLiteral("1"));
        QCOMPARE(cc2.CampoDatiGet(5019), QStringLiteral("end"));
        QCOMPARE(cc2.CampoDatiGet(5016), QStringLiteral("2025"));
        ReportSempliceOpzioni r(b.doc.get());
        r.ConvertFrom_ContCampo(cc2, 5000);
        QVERIFY(r.conData && r.conBudget && r.stampaConti && !r.stampaCategorie && !r.conPercentuali);
        QCOMPARE(r.csInt_Conti_Importo2Periodo, QStringLiteral("end"));
        QVERIFY(r.periodo.periodoSpecificato);
    }

    void previousColumn_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("period");
        QTest::addColumn<bool>("expected");
        // The option alone is not enough: a chosen period suppresses the previous-year column even
        // when the option is on.
        QTest::newRow("on, no period") << true << false << true;
        QTest::newRow("on, period") << true << true << false;
        QTest::newRow("off") << false << false << false;
    }
    void previousColumn()
    {
        QFETCH(bool, option);
        QFETCH(bool, period);
        QFETCH(bool, expected);
        // The options can be built without a document; this question needs just the flag and the
        // period.
        ReportSempliceOpzioni o(nullptr);
        o.conSaldoPrecedente = option;
        if (period)
            o.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20260331")));
        QCOMPARE(o.StampaColonnaPrecedente(), expected);
    }

    void compositionStore()
    {
        RsLibro b;
        const IPreferiti store = b.cassa->PreferitiGetParam(QStringLiteral("ReportEnhancedSemplice"));
        QCOMPARE(store.Id(), QStringLiteral("ReportEnhancedSemplice"));
        QCOMPARE(store.Descrizione(), QStringLiteral("Enhanced Report"));
        // The caller takes ownership of the creator. The type is checked through the pointer
        // because the function returns the general interface.
        std::unique_ptr<IReportCreator> creator(b.cassa->CreaReportCreator(QStringLiteral("ReportEnhancedSemplice")));
        QVERIFY(dynamic_cast<ReportSempliceCreator *>(creator.get()));
        // An identifier for which the cash book has no creator gives null, so callers have to test
        // the result.
        QVERIFY(!b.cassa->CreaReportCreator(QStringLiteral("ReportEnhancedGruppiJC")));
    }

    // ---- Computation ----

    // Income and expenses by category, the accounts' balances, and the
    // figures checked against Accounts and Categories after a full
    // recalculation and against sums made here.
    void amounts_data()
    {
        QTest::addColumn<QStringList>("movimenti"); // account;category;income;expenses
        QTest::addColumn<QString>("entrate");
        QTest::addColumn<QString>("uscite");
        QTest::addColumn<QString>("utile");
        QTest::addColumn<QString>("testo");
        // The strings must keep their last semicolon even when the expenses are empty, because the
        // test reads four parts after splitting. In "cents" the income is 0.05 + 1234.56 =
        // 1234.61, and less 0.10 the profit is 1234.51. With no transactions the sums are empty
        // strings and not "0.00", and a zero result carries the text for a profit.
        QTest::newRow("profit") << QStringList{"1000;3000;500.00;", "1010;4000;;200.00"} << "500.00" << "200.00"
                                << "300.00" << "Profit";
        QTest::newRow("loss") << QStringList{"1000;3000;60.00;", "1000;3100;40.00;", "1010;4000;;250.00"}
                              << "100.00" << "250.00" << "-150.00" << "Loss";
        QTest::newRow("cents") << QStringList{"1000;3000;0.05;", "1010;4100;;0.10", "1000;3100;1234.56;"}
                               << "1234.61" << "0.10" << "1234.51" << "Profit";
        QTest::newRow("nothing") << QStringList{} << "" << "" << "" << "Profit";
    }
    void amounts()
    {
        QFETCH(QStringList, movimenti);
        QFETCH(QString, entrate);
        QFETCH(QString, uscite);
        QFETCH(QString, utile);
        QFETCH(QString, testo);
        QList<TipoRiga> righe;
        CDecimal somma;
        for (const QString &m : movimenti) {
            const QStringList p = m.split(QLatin1Char(';'));
            // rsMov() takes C strings, so an empty row with the date is made first and the split
            // parts are set as fields.
            TipoRiga r = rsMov("", "", "", "");
            r.CampoDatiSet(1357, p[0]);
            r.CampoDatiSet(1350, p[1]);
            r.CampoDatiSet(1351, p[2]);
            r.CampoDatiSet(1352, p[3]);
            righe << r;
            // A second sum made from the input alone, so the profit is not checked only against
            // figures the statement computed itself. An empty amount counts as zero.
            somma += CDecimal(p[2]) - CDecimal(p[3]);
        }
        RsLibro b(rsPiano(righe));
        QCOMPARE(b.ricalcolaTutto(true), 0);

        ReportSempliceOpzioni o(b.doc.get());
        ReportSemplice r(b.cassa, o);
        QVERIFY(r.Calcola());
        // The estate increase equals the profit in these books, so there is nothing to ask. A
        // question here would mean that the two sides were summed differently.
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
        QCOMPARE(r.TotaleEntrate().toString(), entrate);
        QCOMPARE(r.TotaleUscite().toString(), uscite);
        QCOMPARE(r.Utile().toString(), utile);
        QCOMPARE(r.Utile().toString(), somma.GetAsQString(CArrotonda(2, ARROT_HALF_UP), false));
        // The estate: openings 1250.50, closing the accounts' balances.
        QCOMPARE(r.TotaleAperturaConti().toString(), QStringLiteral("1250.50"));
        // Rows 0 to 2 are Cash, Bank and Savings. In the "profit" row they close at 1500.00, 50.50
        // and nothing, so 1550.50 in total, which is 300.00 above the opening and equals the
        // profit.
        const CDecimal chiusura = CDecimal(b.cella(ContBase::TAB_CONTI, 0, 1025))
                                  + CDecimal(b.cella(ContBase::TAB_CONTI, 1, 1025))
                                  + CDecimal(b.cella(ContBase::TAB_CONTI, 2, 1025));
        QCOMPARE(r.TotaleChiusuraConti().toString(), chiusura.GetAsQString(CArrotonda(2, ARROT_HALF_UP), false));
        QCOMPARE(r.AumentoPatrimonio().toString(), r.Utile().toString());
        QVERIFY(r.Differenza().isEmpty());
        // Each category against its balance in Categories: income as it is,
        // expenses without sign.
        for (qint64 i = 0; i < r.Righe().count(); ++i) {
            const TipoRiga &t = r.Righe().at(i);
            // Part 2 and kind 2 select the category lines and skip heading, totals and result
            // rows, which have no id to look up.
            if (t.CampoDatiGet(1) != QLatin1String("2") || t.CampoDatiGet(2) != QLatin1String("2"))
                continue;
            QString saldo;
            for (qint64 k = 0; k < 8; ++k) {
                if (b.cella(ContBase::TAB_CATEGORIE, k, 1011) == t.CampoDatiGet(5))
                    saldo = b.cella(ContBase::TAB_CATEGORIE, k, 1025);
            }
            // An expense stands in field 9 without its sign, while Categories holds it as
            // negative, so the minus is put back: Rent with 200.00 is compared as "-200.00". An
            // empty income field marks the row as an expense.
            const QString stampato = t.CampoDatiGet(7).isEmpty() ? QLatin1Char('-') + t.CampoDatiGet(9)
                                                                  : t.CampoDatiGet(7);
            QCOMPARE(stampato, saldo);
        }
        const QStringList cat = rsRighe(r, 2);
        // The last row of the part is the one for the difference, present even when it is empty,
        // so the result is the last but one.
        QVERIFY2(cat.at(cat.size() - 2).startsWith(QStringLiteral("4|UTILE_CAT|") + testo), qPrintable(cat.join('\n')));
    }

    // The row list of both parts, in order, with the texts and amounts.
    void rowList()
    {
        RsLibro b(rsPiano({rsMov("1000", "3000", "500.00", ""), rsMov("1010", "4000", "", "200.00")}));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        ReportSempliceOpzioni o(b.doc.get());
        o.csInt_Conti_Importo1 = "Start";
        o.csInt_Conti_Importo2 = "End";
        ReportSemplice r(b.cassa, o);
        QVERIFY(r.Calcola());
        // Savings, the cost centre, the segment and the unused categories
        // are left out; percentages against the totals.
        QCOMPARE(rsRighe(r, 1), (QStringList{"1||Estate|Start|%|End|%",
                                             "2|1000|Cash|1000.00|80.0|1500.00|96.7",
                                             "2|1010|Bank|250.50|20.0|50.50|3.3",
                                             "3|TOT_CONTI|Total|1250.50|100.0|1550.50|100.0",
                                             "4|UTILE_CONTI|Estate increase|||300.00|19.3"}));
        // The profit is related to the expenses and not to the income: 300.00 / 200.00 = 150.0.
        // The difference row is in the list with empty fields; the printing leaves it out.
        QCOMPARE(rsRighe(r, 2), (QStringList{"1||Operating result|Income|%|Expenses|%",
                                             "2|3000|Sales|500.00|100.0||",
                                             "2|4000|Rent|||200.00|100.0",
                                             "3|TOT_CAT|Total|500.00|100.0|200.00|100.0",
                                             "4|UTILE_CAT|Profit|||300.00|150.0",
                                             "5|DIFFERENZA|Difference (Error)||||"}));
        // A second run gives the same list.
        const QStringList first = rsRighe(r, 1) + rsRighe(r, 2);
        // Calcola() has to start from an empty list and fresh totals, otherwise a second run would
        // append rows or double the sums.
        QVERIFY(r.Calcola());
        QCOMPARE(rsRighe(r, 1) + rsRighe(r, 2), first);
    }

    // Which accounts and categories without amounts appear.
    void inclusion_data()
    {
        QTest::addColumn<bool>("zero");
        QTest::addColumn<bool>("movimento");
        QTest::addColumn<bool>("precedente");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QStringList>("ids");
        const QStringList base{"1000", "1010", "3000", "4000"};
        // The default keeps just rows with a balance. The zero option lets in the remaining
        // accounts and categories, the movement option those with income or expenses (Savings,
        // Phone), and the previous-year option those with an amount in 1037 (Savings, Consulting).
        // In the last row the chosen period removes the previous-year column, so its amounts no
        // longer bring a row in.
        QTest::newRow("defaults") << false << false << false << false << base;
        QTest::newRow("zero balances") << true << false << false << false
                                       << QStringList{"1000", "1010", "1020", "3000", "3100", "4000", "4100", "4200"};
        QTest::newRow("with movement") << false << true << false << false
                                       << QStringList{"1000", "1010", "1020", "3000", "4000", "4100"};
        QTest::newRow("previous year") << false << false << true << false
                                       << QStringList{"1000", "1010", "1020", "3000", "3100", "4000"};
        QTest::newRow("previous year, period") << false << false << true << true << base;
    }
    void inclusion()
    {
        QFETCH(bool, zero);
        QFETCH(bool, movimento);
        QFETCH(bool, precedente);
        QFETCH(bool, period);
        QFETCH(QStringList, ids);
        RsLibro b(rsPiano({rsMov("1000", "3000", "500.00", ""), rsMov("1010", "4000", "", "200.00")}));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        // After the recalculation: Income/Expenses typed on Savings and
        // Phone (no balance), a previous-year amount on Savings and
        // Consulting.
        ZDTabDati *conti = b.doc->GetTabDati(ContBase::TAB_CONTI);
        ZDTabDati *cat = b.doc->GetTabDati(ContBase::TAB_CATEGORIE);
        // The cells are written by row position in rsPiano(): row 2 of the accounts is Savings,
        // rows 4 and 1 of the categories are Phone and Consulting. No recalculation may follow,
        // since these amounts have no transactions behind them.
        conti->GetRigaList()->CampoDatiSet(2, 1026, QStringLiteral("5.00"));
        conti->GetRigaList()->CampoDatiSet(2, 1037, QStringLiteral("10.00"));
        cat->GetRigaList()->CampoDatiSet(4, 1027, QStringLiteral("7.00"));
        cat->GetRigaList()->CampoDatiSet(1, 1037, QStringLiteral("20.00"));
        ReportSempliceOpzioni o(b.doc.get());
        o.conSaldiAZero = zero;
        o.conMovimentoConto = movimento;
        o.conSaldoPrecedente = precedente;
        if (period)
            o.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20261231")));
        ReportSemplice r(b.cassa, o);
        QVERIFY(r.Calcola());
        QStringList got;
        for (qint64 i = 0; i < r.Righe().count(); ++i) {
            // Kind 2 is a single account or category in either part, so the ids come out with
            // accounts first and categories after them.
            if (r.Righe().at(i).CampoDatiGet(2) == QLatin1String("2"))
                got << r.Righe().at(i).CampoDatiGet(5);
        }
        QCOMPARE(got, ids);
        QVERIFY(!got.contains(QStringLiteral(".CC")) && !got.contains(QStringLiteral(":S")));
    }

    // The estate increase against the profit: a transaction on an account
    // only moves the estate.
    void difference_data()
    {
        QTest::addColumn<bool>("categorie");
        QTest::addColumn<int>("risposta"); // -1 none queued, 0 Cancel, 1 OK
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("domande");
        QTest::addColumn<QString>("differenza");
        // With the category row the estate grows by 350.00 and the profit is 300.00, so 50.00
        // remain and a question is asked. Without an answer in the queue the test run goes on as
        // if OK had been given. In the last row no category is used, so the check is skipped; the
        // queued Cancel stays unused and would make the test fail if a question were asked.
        QTest::newRow("OK") << true << 1 << true << 1 << "50.00";
        QTest::newRow("Cancel") << true << 0 << false << 1 << "";
        QTest::newRow("nobody answers") << true << -1 << true << 1 << "50.00";
        QTest::newRow("no category used") << false << 0 << true << 0 << "";
    }
    void difference()
    {
        QFETCH(bool, categorie);
        QFETCH(int, risposta);
        QFETCH(bool, ok);
        QFETCH(int, domande);
        QFETCH(QString, differenza);
        // Account and amount but no category: the money enters the estate and has no counterpart
        // in the profit.
        QList<TipoRiga> mov{rsMov("1000", "", "50.00", "")};
        if (categorie)
            mov << rsMov("1000", "3000", "300.00", "");
        RsLibro b(rsPiano(mov));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        if (risposta >= 0)
            DomandaUtente::AccodaRisposta(risposta == 1);
        ReportSempliceOpzioni o(b.doc.get());
        ReportSemplice r(b.cassa, o);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // Counted beforehand because a new document can already have children of its own, so an
        // unchanged document is not necessarily an empty one.
        const int figli = doc.GetChilds().size();
        // Stampa() runs the computation itself, so Calcola() is not called first, and it passes on
        // a refusal as false.
        QCOMPARE(r.Stampa(&doc, &sheet), ok);
        QCOMPARE(DomandaUtente::DomandeFatte(), domande);
        QCOMPARE(r.Differenza().toString(), differenza);
        const Report::INode *diff = rsNodo(&doc, kTestNode, QStringLiteral("tot_5"));
        if (!ok) {
            // Declined: nothing written.
            QCOMPARE(doc.GetChilds().size(), figli);
            QVERIFY(!rsNodo(&doc, kTestSection, QStringLiteral("accounts")));
            return;
        }
        // The row is printed exactly when there is a difference; an empty one leaves no trace in
        // the document.
        QCOMPARE(diff != nullptr, !differenza.isEmpty());
        if (diff) {
            QVERIFY(diff->GetClasses().contains(QStringLiteral("should-be-zero")));
            QVERIFY(rsCelle(diff).contains(QStringLiteral("amount2=50.00")));
        }
    }

    void percentages_data()
    {
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QString>("rent");
        QTest::addColumn<QString>("percSales");
        QTest::addColumn<QString>("percRent");
        QTest::addColumn<QString>("percUtile");
        // Rent 10.00 against Sales 123.45: profit 113.45 is 1134.5 % of
        // the expenses.
        QTest::newRow("over 1000 %") << "123.45" << "10.00" << "100.0" << "100.0" << "****";
        QTest::newRow("one decimal") << "300.00" << "900.00" << "100.0" << "100.0" << "-66.7";
        QTest::newRow("no expenses") << "300.00" << "" << "100.0" << "" << "";
    }
    void percentages()
    {
        QFETCH(QString, sales);
        QFETCH(QString, rent);
        QFETCH(QString, percSales);
        QFETCH(QString, percRent);
        QFETCH(QString, percUtile);
        QList<TipoRiga> mov{rsMov("1000", "3000", qPrintable(sales), "")};
        if (!rent.isEmpty())
            mov << rsMov("1000", "4000", "", qPrintable(rent));
        RsLibro b(rsPiano(mov));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        ReportSempliceOpzioni o(b.doc.get());
        ReportSemplice r(b.cassa, o);
        QVERIFY(r.Calcola());
        // The result starts as "?" because an empty percentage is a valid expectation and must
        // differ from a row that was not found. Rent may rightly be missing in the case without
        // expenses, so its variable starts empty.
        QString ps, pr, pu = QStringLiteral("?");
        for (qint64 i = 0; i < r.Righe().count(); ++i) {
            const TipoRiga &t = r.Righe().at(i);
            if (t.CampoDatiGet(5) == QLatin1String("3000"))
                ps = t.CampoDatiGet(8);
            if (t.CampoDatiGet(5) == QLatin1String("4000"))
                pr = t.CampoDatiGet(10);
            if (t.CampoDatiGet(3) == QLatin1String("UTILE_CAT"))
                pu = t.CampoDatiGet(10);
        }
        QCOMPARE(ps, percSales);
        QCOMPARE(pr, percRent);
        QCOMPARE(pu, percUtile);
    }

    // A chosen period: the start balances hold what happened before it,
    // the categories only its own movements; without one the series spans
    // the accounting's whole calendar years.
    void period_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("conti"); // start;end of Cash and Bank
        QTest::addColumn<QString>("entrate");
        QTest::addColumn<QString>("uscite");
        QTest::addColumn<QString>("serie");
        // The 500.00 of February are already in the Cash start balance of the second quarter,
        // 1000.00 + 500.00 = 1500.00, and do not count as its income. The 210.00 of May take Bank
        // from 250.50 to 40.50. Over the whole time the August income is added, which makes
        // 600.00.
        QTest::newRow("second quarter") << "20260401" << "20260630" << QStringList{"1500.00;1500.00", "250.50;40.50"}
                                        << "" << "210.00" << "20260401-20260630";
        QTest::newRow("first quarter") << "20260101" << "20260331" << QStringList{"1000.00;1500.00", "250.50;250.50"}
                                       << "500.00" << "" << "20260101-20260331";
        QTest::newRow("whole years") << "" << "" << QStringList{"1000.00;1600.00", "250.50;40.50"} << "600.00"
                                     << "210.00" << "20250101-20261231";
    }
    void period()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, conti);
        QFETCH(QString, entrate);
        QFETCH(QString, uscite);
        QFETCH(QString, serie);
        TipoRiga q1 = rsMov("1000", "3000", "500.00", "");
        q1.CampoDatiSet(1010, QStringLiteral("20260210"));
        TipoRiga q2 = rsMov("1010", "4000", "", "210.00");
        q2.CampoDatiSet(1010, QStringLiteral("20260505"));
        TipoRiga q3 = rsMov("1000", "3100", "100.00", "");
        q3.CampoDatiSet(1010, QStringLiteral("20260801"));
        // An accounting from 1 April 2025 to 31 December 2026: without a
        // period the series runs from 1 January 2025.
        RsLibro b(rsPiano({q1, q2, q3}, QStringLiteral("20250401")));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        ReportSempliceOpzioni o(b.doc.get());
        // Lists accounts without regard to their balance, so no line can drop out of the
        // comparison because of an empty amount.
        o.conSaldiAZero = true;
        if (!start.isEmpty())
            o.periodo.SetPeriodo(CStringW(start), CStringW(end));
        ReportSemplice r(b.cassa, o);
        QVERIFY(r.Calcola());
        // The period the amounts were really computed for, looked up by the id the statement
        // keeps. This shows the widening to 1 January 2025, which the amounts alone would not
        // reveal, as no transaction lies before the opening.
        const ParametriCalcoloSerie s = r.CalcoloSerie().GetSerie().value(r.IdSerieCorrente());
        QCOMPARE(s.periodo.GetDataInizio().toString() + QLatin1Char('-') + s.periodo.GetDataFine().toString(), serie);
        QStringList got;
        for (qint64 i = 0; i < r.Righe().count(); ++i) {
            const TipoRiga &t = r.Righe().at(i);
            if (t.CampoDatiGet(1) == QLatin1String("1") && t.CampoDatiGet(2) == QLatin1String("2")
                && t.CampoDatiGet(5) != QLatin1String("1020"))
                got << t.CampoDatiGet(7) + QLatin1Char(';') + t.CampoDatiGet(9);
        }
        QCOMPARE(got, conti);
        QCOMPARE(r.TotaleEntrate().toString(), entrate);
        QCOMPARE(r.TotaleUscite().toString(), uscite);
        // In every period the estate moves as the profit does.
        QCOMPARE(r.AumentoPatrimonio().toString(), r.Utile().toString());
    }

    // Without accounting dates and without a chosen period there is no
    // series: every amount is empty, also on a cash book's cash account,
    // whose SysCod must not be read as an amount.
    void noSeries()
    {
        // Empty dates for both ends leave the accounting without any period to fall back on.
        LibroConta b = LibriEsempio::condivisi(130, 100).periodo(QString(), QString()).libro();
        auto *cassa = dynamic_cast<ContCassa *>(b.conta);
        QCOMPARE(b.ricalcolaTutto(true), 0);
        ReportSempliceOpzioni o(b.doc.get());
        // With empty amounts throughout, the default rule would drop the accounts and categories
        // and there would be nothing left to check.
        o.conSaldiAZero = true;
        ReportSemplice r(cassa, o);
        QVERIFY(r.Calcola());
        // The id -1 means that there is no series. Two of the column numbers are still not
        // negative, 2 and 3, so testing the column for a negative value would not be enough to
        // keep a row's ordinary fields from being read as amounts.
        QCOMPARE(r.IdSerieCorrente(), -1);
        QCOMPARE(r.GetNcdColonnaInizio(), -1);
        QCOMPARE(r.GetNcdColonnaCurrentBil(), 2);
        QCOMPARE(r.GetNcdColonnaCurrentCE(), 3);
        for (qint64 i = 0; i < r.Righe().count(); ++i) {
            const TipoRiga &t = r.Righe().at(i);
            // Headings are skipped because fields 7 and 9 hold column titles there, such as
            // "Income" and "Expenses".
            if (t.CampoDatiGet(2) != QLatin1String("1"))
                QVERIFY2(t.CampoDatiGet(7).isEmpty() && t.CampoDatiGet(9).isEmpty(),
                         qPrintable(t.CampoDatiGet(5) + QLatin1Char(' ') + t.CampoDatiGet(9)));
        }
        QVERIFY(r.AumentoPatrimonio().isEmpty());
        // The cash account is listed, with empty amounts.
        QVERIFY2(rsRighe(r, 1).join(QLatin1Char(' ')).contains(QStringLiteral("2|") + cassa->GetContoCassa_ID() + "|"),
                 qPrintable(rsRighe(r, 1).join(QLatin1Char('\n'))));
        // With an empty id the text searched for above would shrink to "2||" and no longer stand
        // for the cash account.
        QVERIFY(!cassa->GetContoCassa_ID().isEmpty());
    }

    // A transaction without date: the warning once, the amount left out.
    void undatedWarning()
    {
        TipoRiga senza = rsMov("1000", "3000", "70.00", "");
        // The row keeps its account, category and amount and loses just the date, so the date
        // alone decides whether it counts.
        senza.CampoDatiSet(1010, QString());
        RsLibro b(rsPiano({rsMov("1000", "3000", "500.00", ""), senza}));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        // Cleared after the recalculation, so that the count below covers the messages of
        // Calcola() and no earlier ones.
        ToolMgr::msgMgr->ClearList(true);
        ReportSempliceOpzioni o(b.doc.get());
        ReportSemplice r(b.cassa, o);
        // Lets the computation go on should it ask about a difference; the test is about the
        // warning and not about the question.
        DomandaUtente::AccodaRisposta(true);
        QVERIFY(r.Calcola());
        int avvisi = 0;
        // The comparison adds 1 for each message with this text. One warning is expected for the
        // whole run, although the row touches both an account and a category.
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            avvisi += ToolMgr::msgMgr->GetMessaggio(id).testo.contains(QLatin1String("Transactions without date"));
        QCOMPARE(avvisi, 1);
        // 500.00 and not 570.00: the undated income is not counted.
        QCOMPARE(r.TotaleEntrate().toString(), QStringLiteral("500.00"));
    }

    // ---- Printing ----

    void printedTree()
    {
        RsLibro b(rsPiano({rsMov("1000", "3000", "500.00", ""), rsMov("1010", "4000", "", "200.00")}));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        ReportSempliceOpzioni o(b.doc.get());
        ReportSemplice r(b.cassa, o);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(r.Stampa(&doc, &sheet));
        const Report::INode *accounts = rsNodo(&doc, kTestSection, QStringLiteral("accounts"));
        const Report::INode *categories = rsNodo(&doc, kTestSection, QStringLiteral("categories"));
        QVERIFY(accounts && categories);
        // The two tables follow each other directly, with nothing in between, as no page break was
        // asked for. The const_cast is there because the child list holds non-const pointers;
        // nothing is changed through it.
        QCOMPARE(doc.GetChilds().indexOf(const_cast<Report::INode *>(accounts)) + 1,
                 doc.GetChilds().indexOf(const_cast<Report::INode *>(categories)));
        QCOMPARE(static_cast<const Report::TableNode *>(accounts)->GetColumns().size(), 6);
        QCOMPARE(static_cast<const Report::TableNode *>(categories)->GetColumns().size(), 8);

        // Five cells for six columns: the heading has one title cell where an account row has a
        // number and a description.
        QCOMPARE(rsCelle(rsNodo(accounts, kTestNode, QStringLiteral("header"))),
                 (QStringList{"title=Estate", "amount1=", "perc1=%", "amount2=", "perc2=%"}));
        // Row names are built from the data: "acc_" and the id for an account or category, "tot_"
        // and the kind of the row for totals and results.
        const Report::INode *cash = rsNodo(accounts, kTestNode, QStringLiteral("acc_1000"));
        QVERIFY(cash);
        QVERIFY(cash->GetClasses().contains(QStringLiteral("account")));
        // The printed amount has a thousands separator, 1'000.00, while the row list holds the
        // plain 1000.00. Percentages are printed as they are.
        QCOMPARE(rsCelle(cash), (QStringList{"nr=1000", "descr=Cash", "amount1=1'000.00", "perc1=80.0", "amount2=1'500.00",
                                             "perc2=96.7"}));
        QVERIFY(rsNodo(accounts, kTestNode, QStringLiteral("tot_3"))->GetClasses().contains(QStringLiteral("level1")));
        const Report::INode *aumento = rsNodo(accounts, kTestNode, QStringLiteral("tot_4"));
        QVERIFY(aumento->GetClasses().contains(QStringLiteral("profit")));
        // An empty amount is printed as the zero text "-.-", but an empty percentage stays empty.
        QCOMPARE(rsCelle(aumento), (QStringList{"descr=Estate increase", "amount1=-.-", "perc1=", "amount2=300.00",
                                                "perc2=19.3"}));
        // A category without income shows the zero text; no previous year.
        QCOMPARE(rsCelle(rsNodo(categories, kTestNode, QStringLiteral("acc_4000"))),
                 (QStringList{"nr=4000", "descr=Rent", "amount1=-.-", "perc1=", "amount2=200.00", "perc2=100.0",
                              "budget=-.-", "previous=-.-"}));
        // Both tables have a "tot_4", so the search starts at the categories table.
        QCOMPARE(rsCelle(rsNodo(categories, kTestNode, QStringLiteral("tot_4"))).mid(0, 4),
                 (QStringList{"descr=Profit", "amount1=-.-", "perc1=", "amount2=300.00"}));
        QVERIFY(!rsNodo(&doc, kTestNode, QStringLiteral("tot_5")));
        QVERIFY(!rsNodo(&doc, kTestNode, QStringLiteral("acc_1020")));
        // The defaults hide the number, percentage, budget and previous
        // columns.
        QCOMPARE(rsColonneNascoste(sheet), (QStringList{"accountnr", "budget", "percentage", "previous"}));
    }

    void printedOptions_data()
    {
        QTest::addColumn<bool>("conti");
        QTest::addColumn<bool>("fine");
        QTest::addColumn<bool>("period");
        QTest::addColumn<bool>("copertina");
        QTest::addColumn<QString>("body"); // node kinds in the body
        QTest::addColumn<QStringList>("hidden");
        const QStringList noneHidden{};
        QTest::newRow("both parts") << true << false << false << false << "accounts categories" << noneHidden;
        // The break belongs between the two parts. The row after this one has the option on but no
        // accounts, and expects no break before the categories. A cover brings a break of its own.
        QTest::newRow("page break") << true << true << false << false << "accounts break categories" << noneHidden;
        QTest::newRow("only categories") << false << true << false << false << "categories" << noneHidden;
        // The options for budget and previous are on in this test, yet a chosen period hides both
        // columns.
        QTest::newRow("period") << true << false << true << false << "accounts categories"
                                << QStringList{"budget", "previous"};
        QTest::newRow("cover") << true << false << false << true << "cover break accounts categories" << noneHidden;
    }
    void printedOptions()
    {
        QFETCH(bool, conti);
        QFETCH(bool, fine);
        QFETCH(bool, period);
        QFETCH(bool, copertina);
        QFETCH(QString, body);
        QFETCH(QStringList, hidden);
        RsLibro b(rsPiano({rsMov("1000", "3000", "500.00", "")}));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        ReportSempliceOpzioni o(b.doc.get());
        o.stampaConti = conti;
        o.finePaginaDopoConti = fine;
        o.conPaginaIniziale = copertina;
        // The four options that show optional columns are on, so any column still hidden is hidden
        // for another reason.
        o.conNumeriConto = o.conPercentuali = o.conBudget = o.conSaldoPrecedente = true;
        o.csIntestazione4 = "Year";
        o.csIntestazione4Periodo = "First half";
        if (period)
            o.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20260630")));
        ReportSemplice r(b.cassa, o);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(r.Stampa(&doc, &sheet));
        QStringList kinds;
        for (const Report::INode *n : doc.GetChilds()) {
            // Header and footer are children of the document as well and do not belong to the
            // body. Of the rest, a node that is neither a section nor the cover counts as a break,
            // so an unexpected node changes the sequence and fails the comparison.
            if (n == doc.GetHeader() || n == doc.GetFooter())
                continue;
            const QString section = n->GetAttribute(QLatin1String(kTestSection));
            if (!section.isEmpty())
                kinds << section;
            else if (n->GetClasses().contains(QStringLiteral("cover-page")))
                kinds << QStringLiteral("cover");
            else
                kinds << QStringLiteral("break");
        }
        QCOMPARE(kinds.join(QLatin1Char(' ')), body);
        QCOMPARE(rsColonneNascoste(sheet), hidden);
        // A chosen period swaps the fourth heading line for its own variant, "First half" in place
        // of "Year". The search starts at the header, so the same name elsewhere would not count.
        const Report::INode *h4 = rsNodo(doc.GetHeader(), kTestNode, QStringLiteral("page_header4"));
        QVERIFY(h4);
        QCOMPARE(h4->GetText(), period ? QStringLiteral("First half") : QStringLiteral("Year"));
    }

    // ---- The creator ----

    void creator()
    {
        RsLibro b(rsPiano({rsMov("1000", "3000", "500.00", "")}));
        QCOMPARE(b.ricalcolaTutto(true), 0);
        IPreferiti store = b.cassa->EnhancedReport_Preferiti();
        {
            // The block ends the first creator before the second one is made, so the settings can
            // reach the second through the store alone. GetParametri() writes the creator's
            // options to the store under the given name and SetParametri() reads them back.
            ReportSempliceCreator c(b.cassa, b.doc.get());
            c.Opzioni().stampaConti = false;
            c.Opzioni().csDescrizioneParametri = "Year end";
            QVERIFY(c.GetParametri(store, QStringLiteral("mine")));
        }
        ReportSempliceCreator c(b.cassa, b.doc.get());
        // Shows that the new creator starts from the defaults, without which the check after
        // loading would prove nothing.
        QVERIFY(c.Opzioni().stampaConti);
        QVERIFY(c.SetParametri(store, QStringLiteral("mine")));
        QVERIFY(!c.Opzioni().stampaConti);
        QCOMPARE(c.OrientamentoPagina(), Qt::Vertical);
        // The description saved with the settings serves as the title of the report.
        QCOMPARE(c.TitoloReport(), QStringLiteral("Year end"));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // Page size and margins are empty here; the document is built from the options and the
        // data without needing them.
        QVERIFY(c.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        QVERIFY(!rsNodo(&doc, kTestSection, QStringLiteral("accounts")));
        QVERIFY(rsNodo(&doc, kTestSection, QStringLiteral("categories")));
    }
};

} // namespace zt_reportsemplice

using zt_reportsemplice::TestReportSemplice;
ZEL_TEST(TestReportSemplice)
#include "tst_reportsemplice.moc"
