// The XBRL instance of small books for a taxonomy written by the test: the
// amounts of the mapped accounts (period type, balance type, two names
// chosen by the sign), the calculated amounts along weighted arcs, the
// instance read by xmllint with its namespaces resolved, the element dump,
// the parameters' XML form and the export into a file that never replaces
// the taxonomy.
#include "common/libriesempio.h"
#include "common/watchdog.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "zelapp/xbrl/xbrldocument.h"
#include "zelapp/xbrl/xbrltext.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest/QtTest>

// QtTest keeps the values of a data column in a QVariant, which needs these types declared. The
// macro specialises a Qt template and so must stand outside any namespace.
Q_DECLARE_METATYPE(QList<Element>)
Q_DECLARE_METATYPE(QList<CalculationArc>)

namespace zt_xbrldocument {

// The field number under which the XbrlName column is added to a table. The rows use the same
// number to fill it, so the two must agree.
const int XBRL = 4100;
// The schema's target namespace, the parameter's schema_namespace and the XPath expressions for
// the facts all use this one value.
const char *const kNs = "http://example.com/taxonomy";

// A file that cannot be opened reads as empty, so a missing and an empty file look the same to the
// caller.
QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the directories on the way and replaces an existing file. QVERIFY leaves only this
// function when it fails: the case is marked as failed, but the caller goes on.
void scrivi(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The id is the name with t_ in front, and the locators of the calculation linkbase point at that
// id. The XbrlName column of the books uses the bare name.
QByteArray element(const char *name, const char *attributes)
{
    return QByteArray("<xs:element id=\"t_") + name + "\" name=\"" + name + "\" " + attributes + "/>\n";
}

// The taxonomy of the tests: Profit = Revenue - Costs, Assets = Cash (plus
// its own accounts); Liabilities in no arc; a text item and an abstract
// element mapped too.
QByteArray schemaText()
{
    const char *money = "type=\"xbrli:monetaryItemType\" substitutionGroup=\"xbrli:item\" ";
    QByteArray elements;
    elements += element("Assets", QByteArray(money + QByteArray("balance=\"debit\" periodType=\"instant\"")));
    elements += element("Liabilities", QByteArray(money + QByteArray("balance=\"credit\" periodType=\"instant\"")));
    elements += element("Cash", QByteArray(money + QByteArray("balance=\"debit\" periodType=\"instant\"")));
    elements += element("Revenue", QByteArray(money + QByteArray("balance=\"credit\" periodType=\"duration\"")));
    elements += element("Costs", QByteArray(money + QByteArray("balance=\"debit\" periodType=\"duration\"")));
    elements += element("Profit", QByteArray(money + QByteArray("balance=\"credit\" periodType=\"duration\"")));
    // Without a period type the element cannot take an amount. No account of the test books names
    // it and no arc reaches it either, so it stays empty throughout.
    elements += element("Other", QByteArray(money + QByteArray("balance=\"debit\"")));
    // Note and Heading have a period type and so do collect amounts from the books, which lets the
    // instance cases show that they are nevertheless left out of the facts. Heading also lacks
    // type and substitutionGroup, for which the dump shows default values.
    elements += element("Note", "type=\"xbrli:stringItemType\" periodType=\"duration\"");
    elements += element("Heading", "abstract=\"true\" periodType=\"duration\"");
    // The linkbase is referenced by the relative name calc.xml, so the two files have to be
    // written into the same directory.
    return "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
           " xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
           " xmlns:xlink=\"http://www.w3.org/1999/xlink\" targetNamespace=\"" + QByteArray(kNs) + "\">\n"
           "<xs:annotation><xs:appinfo><link:linkbaseRef xlink:type=\"simple\" xlink:href=\"calc.xml\""
           " xlink:role=\"http://www.xbrl.org/2003/role/calculationLinkbaseRef\"/></xs:appinfo></xs:annotation>\n"
           + elements + "</xs:schema>\n";
}

QByteArray calcText()
{
    QByteArray body;
    // The label of each locator is the element's name, which is what the arcs below use for their
    // ends. Liabilities has no locator because it must stay outside the calculation.
    for (const char *n : {"Assets", "Cash", "Revenue", "Costs", "Profit"})
        body += QByteArray("<link:loc xlink:type=\"locator\" xlink:href=\"schema.xsd#t_") + n + "\" xlink:label=\"" + n
            + "\"/>\n";
    auto arc = [](const char *from, const char *to, const char *weight) {
        return QByteArray("<link:calculationArc xlink:type=\"arc\" xlink:from=\"") + from + "\" xlink:to=\"" + to
            + "\" order=\"1\" weight=\"" + weight + "\"/>\n";
    };
    // Costs enter Profit with weight -1 because both amounts arrive positive. One weight is
    // written as 1.0 so that a decimal form is read too.
    body += arc("Profit", "Revenue", "1") + arc("Profit", "Costs", "-1") + arc("Assets", "Cash", "1.0");
    return "<?xml version=\"1.0\"?>\n<link:linkbase xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
           " xmlns:xlink=\"http://www.w3.org/1999/xlink\"><link:calculationLink xlink:type=\"extended\">\n"
           + body + "</link:calculationLink></link:linkbase>\n";
}

// Double-entry books of 2026 in CHF with an XbrlName column in Accounts:
// Cash 1000.00 opening, +300 sales, -100 costs; Bank (two names) with the
// opening given; a loan of 1500.00.
struct Libri : LibroConta
{
    // The parameters vary only the Bank account, the one that names two elements. The default
    // opening balances the book: 1000.00 + 500.00 - 1500.00 = 0.
    explicit Libri(const char *bankOpening = "500.00", const char *bankNames = "Assets;Liabilities")
        : LibroConta(LibriEsempio::condivisi(100, 100)
                         .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                         .divisaBase(QStringLiteral("chf")))
    {
        ColonnaList xbrl;
        xbrl.ColonnaInsertAt(TipoColonna(QStringLiteral("XbrlName"), XBRL, TipoDefCampo(TVC_Testo), 100), 0);
        // The Accounts table receives the new column before the rows that carry a value for it.
        doc->GetTabDati(100)->VisteNotifyDatiCampoChange(xbrl);
        // Built apart from the other rows because its opening and its names come from the
        // parameters.
        TipoRiga bank = rigaConta({{1011, "1100"}, {1012, "Bank"}, {1013, "1"}, {1024, bankOpening}});
        bank.CampoDatiSet(XBRL, QString::fromUtf8(bankNames));
        set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, "1000.00"}, {XBRL, "Cash"}}),
                  bank,
                  rigaConta({{1011, "2000"}, {1012, "Loan"}, {1013, "2"}, {1024, "-1500.00"}, {XBRL, "Liabilities"}}),
                  rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {XBRL, "Revenue"}}),
                  rigaConta({{1011, "4000"}, {1012, "Costs"}, {1013, "3"}, {XBRL, "Costs;"}}),
                  rigaConta({{1011, "5000"}, {1012, "Notes"}, {1013, "3"}, {XBRL, "Note"}}),
                  rigaConta({{1011, "6000"}, {1012, "Heading"}, {1013, "3"}, {XBRL, "Heading"}})});
        set(103, {rigaConta({{1010, "20260105"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"}, {1352, "300.00"}}),
                  rigaConta({{1010, "20260110"}, {1012, "Costs"}, {1350, "4000"}, {1351, "1000"}, {1352, "100.00"}}),
                  rigaConta({{1010, "20260111"}, {1012, "Note"}, {1350, "5000"}, {1351, "1000"}, {1352, "7.00"}}),
                  rigaConta({{1010, "20260112"}, {1012, "Heading"}, {1350, "6000"}, {1351, "1000"}, {1352, "2.00"}})});
        // The balances and movements that the mapping reads come from this recalculation, so it
        // must follow both tables. Cash ends at 1000.00 + 300.00 - 100.00 - 7.00 - 2.00 = 1191.00,
        // the last two being the Note and Heading transactions.
        conta->RicalcolaTutto();
    }
};

// The amounts of each element named, "amount|calculated".
QMap<QString, QString> importi(const QList<Element> &elements)
{
    // An element without amounts gives a lone bar, while a name that is not in the list gives an
    // empty string. The expectations can thus tell an empty element from a missing one.
    QMap<QString, QString> out;
    for (const Element &e : elements)
        out.insert(e.name, e.amountZelmar + QLatin1Char('|') + e.amountCalculated);
    return out;
}

// Id and name are the same here, since arcs refer to elements by id. Both amounts get the same
// text, so the two calculated columns must come out equal.
Element el(const char *id, const char *amount)
{
    Element e;
    e.id = QLatin1String(id);
    e.name = QLatin1String(id);
    e.amountZelmar = QLatin1String(amount);
    e.amountCurrencyZelmar = QLatin1String(amount);
    return e;
}

// One arc may lead to several children, all with the same weight. A child listed twice gets two
// locators and counts twice.
CalculationArc arco(const char *from, QStringList to, const char *weight)
{
    CalculationArc a;
    a.fromLocator.elementId = QLatin1String(from);
    for (const QString &t : to) {
        Locator l;
        l.elementId = t;
        a.toLocators << l;
    }
    a.weight = QLatin1String(weight);
    return a;
}

// The result of an XPath expression on the file, by xmllint.
QString xpath(const QString &file, const QString &expression)
{
    QProcess p;
    // The arguments go to the program as a list, without a shell, so the quotes in the expression
    // need no escaping. The nonet option keeps xmllint from fetching anything over the network.
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--xpath"), expression, file});
    // There is no time limit. A program that could not be started ends up here as well, and the
    // text returned then matches no expectation.
    if (!p.waitForFinished(-1))
        return QStringLiteral("<xmllint did not finish>");
    // Trimming removes the line end that xmllint prints after the result.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The taxonomy is written once into a temporary directory and m_param points at it. Cases on the
// mapping take the elements and arcs of an XbrlFragment and add first the book amounts, then the
// calculated ones. Cases on the output go through XbrlDocument, either into a string or with
// Esporta into a file, and read the result back with an independent XML reader.
class TestXbrlDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by initTestCase. Cases that change a value, or hand the parameter to the export, work
    // on a copy, so one case cannot influence the next.
    XbrlDocumentParam m_param;

    QString instanceOf(Libri &libri, const QString &name)
    {
        XbrlDocumentParam p = m_param;
        const QString file = m_dir.filePath(name);
        // An empty name tells the caller that the export was refused or failed.
        return XbrlDocument::Esporta(libri.conta, p, file) ? file : QString();
    }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        QVERIFY(m_dir.isValid());
        // A skip in initTestCase skips all the cases, including those that do not run xmllint
        // themselves.
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint is not installed");
        // The schema lies in a directory of its own, away from the exported files; targetsRefused
        // later names these same files as export targets.
        scrivi(m_dir.filePath("tax/schema.xsd"), schemaText());
        scrivi(m_dir.filePath("tax/calc.xml"), calcText());
        m_param.schema_path = m_dir.filePath("tax/schema.xsd");
        m_param.schema_prefix = QStringLiteral("t");
        m_param.schema_namespace = QLatin1String(kNs);
    }
    // QtTest runs this before every data row. Clearing the list matters for the cases that count
    // messages, because what an earlier case reported would be included.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
    }

    // Duration elements take the movement, instant ones the balance with
    // the opening; credit elements turn the sign; calculated amounts sum
    // the arcs with the parent's own amount.
    void amountsOfBooks()
    {
        Libri libri;
        XbrlFragment fragment(libri.conta, &m_param);
        // Elements and arcs are copied out of the fragment, and the amounts are written into the
        // copies. The last check of this case confirms that the fragment's own list stays without
        // amounts.
        QList<Element> elements = fragment.GetSchemas().first().GetElements();
        QList<CalculationArc> arcs = fragment.GetSchemas().first().GetCalculationArcs();
        // This must come before the calculated amounts, because the sum of a parent starts from
        // the amount found in the books.
        fragment.MapElements_AddZelmarAmounts(elements);
        fragment.MapElements_AddCalculatedAmounts(elements, arcs);
        const QMap<QString, QString> got = importi(elements);
        // Cash is an instant element and takes the closing balance, opening included: 1000.00 +
        // 300.00 - 100.00 - 7.00 - 2.00.
        QCOMPARE(got.value("Cash"), QStringLiteral("1191.00|1191.00"));
        // The own 500.00 comes from Bank, and the arc adds Cash: 500.00 + 1191.00 = 1691.00.
        QCOMPARE(got.value("Assets"), QStringLiteral("500.00|1691.00"));
        // The loan's balance of -1500.00 turns positive because the element is a credit one. No
        // arc mentions it, so its calculated amount is empty and not a copy of its own.
        QCOMPARE(got.value("Liabilities"), QStringLiteral("1500.00|"));
        QCOMPARE(got.value("Revenue"), QStringLiteral("300.00|300.00"));
        QCOMPARE(got.value("Costs"), QStringLiteral("100.00|100.00"));
        // No account is mapped to Profit. It exists only through its arcs: 300.00 - 100.00.
        QCOMPARE(got.value("Profit"), QStringLiteral("|200.00"));
        // No period type: no amount.
        QCOMPARE(got.value("Other"), QStringLiteral("|"));
        QCOMPARE(got.value("Note"), QStringLiteral("7.00|"));
        QCOMPARE(got.value("Heading"), QStringLiteral("2.00|"));
        QVERIFY(fragment.GetSchemas().first().GetElements().first().amountZelmar.isEmpty());
    }

    // An income-expense book maps its categories in their own XbrlName
    // column: income is a credit, expenses a debit, as in a double-entry
    // book (the categories' own sign has income positive).
    void incomeExpenseBook()
    {
        LibroConta libri =
            LibriEsempio::condivisi(110, 100).periodo(QStringLiteral("20260101"), QStringLiteral("20261231")).libro();
        // Accounts and categories are separate tables in this kind of book, and each needs the
        // column before its rows can name an element.
        for (quint32 table : {quint32(ContBase::TAB_CONTI), quint32(ContBase::TAB_CATEGORIE)}) {
            ColonnaList xbrl;
            xbrl.ColonnaInsertAt(TipoColonna(QStringLiteral("XbrlName"), XBRL, TipoDefCampo(TVC_Testo), 100), 0);
            libri.doc->GetTabDati(table)->VisteNotifyDatiCampoChange(xbrl);
        }
        libri.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1024, "1000.00"}, {XBRL, "Cash"}})});
        libri.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}, {XBRL, "Revenue"}}),
                                            rigaConta({{1011, "4000"}, {1012, "Rent"}, {XBRL, "Costs"}})});
        // The field numbers mean something else than in the double-entry book. There 1350 and 1351
        // are the two accounts and 1352 the amount; here 1357 is the account, 1350 the category,
        // 1351 the income and 1352 the expense.
        libri.set(103, {rigaConta({{1010, "20260315"}, {1357, "1000"}, {1350, "3000"}, {1351, "300.00"}}),
                        rigaConta({{1010, "20260316"}, {1357, "1000"}, {1350, "4000"}, {1352, "100.00"}})});
        libri.conta->RicalcolaTutto();
        XbrlFragment fragment(libri.conta, &m_param);
        QList<Element> elements = fragment.GetSchemas().first().GetElements();
        QList<CalculationArc> arcs = fragment.GetSchemas().first().GetCalculationArcs();
        fragment.MapElements_AddZelmarAmounts(elements);
        fragment.MapElements_AddCalculatedAmounts(elements, arcs);
        const QMap<QString, QString> got = importi(elements);
        // 1000.00 + 300.00 - 100.00. Assets has no account of its own in this book, so it shows
        // only the total passed up from Cash.
        QCOMPARE(got.value("Cash"), QStringLiteral("1200.00|1200.00"));
        QCOMPARE(got.value("Assets"), QStringLiteral("|1200.00"));
        QCOMPARE(got.value("Revenue"), QStringLiteral("300.00|300.00"));
        QCOMPARE(got.value("Costs"), QStringLiteral("100.00|100.00"));
        QCOMPARE(got.value("Profit"), QStringLiteral("|200.00"));
    }

    // An account naming two elements feeds the first or the second by its
    // sign and the first element's balance type.
    void twoNames_data()
    {
        // The loan feeds Liabilities with 1500.00 in every row, so what Bank adds shows as a
        // difference: 2000.00 means that a Bank balance of -500.00 went there with its sign
        // turned.
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("assets");
        QTest::addColumn<QString>("liabilities");
        QTest::newRow("debit first, positive: first") << "500.00" << "Assets;Liabilities" << "500.00" << "1500.00";
        QTest::newRow("debit first, negative: second") << "-500.00" << "Assets;Liabilities" << "" << "2000.00";
        // A zero balance stays with the first name but yields an empty amount, not 0.00.
        QTest::newRow("debit first, zero: first") << "" << "Assets;Liabilities" << "" << "1500.00";
        // For a credit element a negative balance is the normal side, so the first name is kept. A
        // positive balance in the next row moves on to the debit element.
        QTest::newRow("credit first, negative: first") << "-500.00" << "Liabilities;Assets" << "" << "2000.00";
        QTest::newRow("credit first, positive: second") << "500.00" << "Liabilities;Assets" << "500.00" << "1500.00";
        // With one name there is nothing to switch to, and the amount keeps its unusual sign.
        QTest::newRow("one name, negative") << "-500.00" << "Assets" << "-500.00" << "1500.00";
        // A first name that the schema does not know leaves the second, whatever the sign. The
        // 500.00 then reduces the liabilities: 1500.00 - 500.00 = 1000.00.
        QTest::newRow("first unknown: second") << "500.00" << "Nothing;Liabilities" << "" << "1000.00";
        QTest::newRow("empty second: unchanged") << "500.00" << "Assets;" << "500.00" << "1500.00";
        QTest::newRow("third ignored") << "-500.00" << "Assets;Liabilities;Cash" << "" << "2000.00";
    }
    void twoNames()
    {
        QFETCH(QString, opening);
        QFETCH(QString, names);
        QFETCH(QString, assets);
        QFETCH(QString, liabilities);
        // The byte arrays live until this declaration is complete, which is long enough because
        // the constructor uses the pointers only while it fills the row.
        Libri libri(opening.toUtf8().constData(), names.toUtf8().constData());
        XbrlFragment fragment(libri.conta, &m_param);
        QList<Element> elements = fragment.GetSchemas().first().GetElements();
        fragment.MapElements_AddZelmarAmounts(elements);
        const QMap<QString, QString> got = importi(elements);
        // The calculated amounts are not requested here, so the part after the bar is empty.
        QCOMPARE(got.value("Assets"), assets + QLatin1Char('|'));
        QCOMPARE(got.value("Liabilities"), liabilities + QLatin1Char('|'));
    }

    // Weights apply to what a child passes to its parent, at every level;
    // a child keeps its own total; a parent keeps its own amount.
    void calculatedAmounts_data()
    {
        QTest::addColumn<QList<Element>>("elements");
        QTest::addColumn<QList<CalculationArc>>("arcs");
        QTest::addColumn<QStringList>("expected"); // calculated amount of each element
        // The children weigh 1, 2 and 4, so a wrong total shows which of them was left out or
        // counted twice.
        const QList<Element> pabc{el("P", "10.00"), el("A", "1.00"), el("B", "2.00"), el("C", "4.00"), el("X", "5.00")};
        // 10 + 1 + 2 - 4 = 9.00. X has an amount of its own but appears in no arc, so it gets no
        // calculated one.
        QTest::newRow("P = A + B - C")
            << pabc << QList<CalculationArc>{arco("P", {"A", "B"}, "1"), arco("P", {"C"}, "-1")}
            << QStringList{"9.00", "1.00", "2.00", "4.00", ""};
        // Worked from the bottom up: A = 1 - 2 * 2 = -3, P = 10 + 0.5 * -3 = 8.50, X = 5 - 8.50 =
        // -3.50. The weight of A touches only what P receives; A itself keeps -3.00.
        QTest::newRow("nested weights")
            << pabc << QList<CalculationArc>{arco("P", {"A"}, "0.5"), arco("A", {"B"}, "-2"), arco("X", {"P"}, "-1")}
            << QStringList{"8.50", "-3.00", "2.00", "", "-3.50"};
        // C passes its 4.00 to every parent without being used up. B lists it twice within one arc
        // and counts it twice: 2 + 4 + 4 = 10.00.
        QTest::newRow("one child, two parents")
            << pabc << QList<CalculationArc>{arco("P", {"C"}, "1"), arco("A", {"C"}, "1"), arco("B", {"C", "C"}, "1")}
            << QStringList{"14.00", "5.00", "10.00", "4.00", ""};
        // Being the start of an arc is enough to receive a total, even a zero one. An element in
        // no arc stays empty.
        QTest::newRow("parent without children, zero total")
            << QList<Element>{el("P", ""), el("A", "")} << QList<CalculationArc>{arco("P", {}, "1")}
            << QStringList{"0.00", ""};
        // While P is being summed, A meets P again and counts it as nothing, so A is 1.00 and P is
        // 10 + 1 = 11.00. Those totals are kept: B adds the finished P, 2 + 11 = 13.00, and A is
        // not summed anew.
        QTest::newRow("cycle ends") << pabc
                                    << QList<CalculationArc>{arco("P", {"A"}, "1"), arco("A", {"P"}, "1"),
                                                             arco("B", {"P"}, "1")}
                                    << QStringList{"11.00", "1.00", "13.00", "", ""};
        // An empty and an unreadable weight both count as 1: 10 + 1 + 2 = 13.00.
        QTest::newRow("empty or bad weight is one")
            << pabc << QList<CalculationArc>{arco("P", {"A"}, ""), arco("P", {"B"}, "x")}
            << QStringList{"13.00", "1.00", "2.00", "", ""};
        // Z has arcs but no element. Its total of 3 * 1 = 3 still reaches P, giving 13.00, though
        // there is no element to show it on.
        QTest::newRow("unknown ids sum through")
            << pabc << QList<CalculationArc>{arco("P", {"Z"}, "1"), arco("Z", {"A"}, "3")}
            << QStringList{"13.00", "1.00", "", "", ""};
    }
    void calculatedAmounts()
    {
        QFETCH(QList<Element>, elements);
        QFETCH(QList<CalculationArc>, arcs);
        QFETCH(QStringList, expected);
        Libri libri;
        // No parameter is needed, since elements and arcs come from the data row and not from a
        // schema.
        XbrlFragment fragment(libri.conta, nullptr);
        {
            // The inner block ends the watchdog's life right after the call, so it covers the
            // summing alone. A cycle that was not detected would otherwise keep the test running
            // for good.
            const ZelTest::Watchdog watchdog("the cycle check of the calculation arcs");
            fragment.MapElements_AddCalculatedAmounts(elements, arcs);
        }
        QStringList got;
        QStringList currency;
        for (const Element &e : elements) {
            got << e.amountCalculated;
            currency << e.amountCurrencyCalculated;
        }
        QCOMPARE(got, expected);
        // The element helper sets both amounts alike, so the currency column must go through the
        // same sums.
        QCOMPARE(currency, expected);
        // Without arcs nothing is touched.
        QList<CalculationArc> none;
        QList<Element> untouched{el("P", "1.00")};
        // Even an element with an amount of its own gets no calculated one when the list of arcs
        // is empty.
        fragment.MapElements_AddCalculatedAmounts(untouched, none);
        QVERIFY(untouched.first().amountCalculated.isEmpty());
    }

    void zeroText()
    {
        QCOMPARE(XbrlFragment::TestoZero(2), QStringLiteral("0.00"));
        // With no decimals the point remains, so the text is not a bare 0.
        QCOMPARE(XbrlFragment::TestoZero(0), QStringLiteral("0."));
    }

    // The instance read by xmllint: well formed, its names in their
    // namespaces, contexts of the accounting period, the unit of the base
    // currency in capitals, one fact per monetary element with an amount.
    void instance_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // The expressions compare namespace and local name because xmllint's xpath option has no
        // way to bind prefixes. The checks therefore hold whatever prefix the instance uses.
        const QString x = QStringLiteral("*[namespace-uri()='http://www.xbrl.org/2003/instance' and local-name()='%1']");
        // Only the namespace is filled in here. The marker for the element name remains and is
        // replaced by the arg call in each row.
        const QString fact = QStringLiteral("/*/*[namespace-uri()='%1' and local-name()='%2']").arg(QLatin1String(kNs));
        QTest::newRow("root") << "string(namespace-uri(/*))" << "http://www.xbrl.org/2003/instance";
        // The reference must be the first child of the root. It carries just the file name of the
        // schema, without the directory it was read from.
        QTest::newRow("schemaRef")
            << "string(/*/*[1][namespace-uri()='http://www.xbrl.org/2003/linkbase' and local-name()='schemaRef']"
               "/@*[namespace-uri()='http://www.w3.org/1999/xlink' and local-name()='href'])"
            << "schema.xsd";
        QTest::newRow("schemaRef type") << "string(/*/*[1]/@*[local-name()='type'])" << "simple";
        QTest::newRow("start") << "string(/*/" + x.arg("context") + "[@id='ctx_duration']//" + x.arg("startDate") + ")"
                               << "2026-01-01";
        QTest::newRow("end") << "string(/*/" + x.arg("context") + "[@id='ctx_duration']//" + x.arg("endDate") + ")"
                             << "2026-12-31";
        // The instant is the last day of the accounting period, the same date that ends the
        // duration.
        QTest::newRow("instant") << "string(/*/" + x.arg("context") + "[@id='ctx_instant']//" + x.arg("instant") + ")"
                                 << "2026-12-31";
        // No case data sets an identifier, so this is the default that paramXml also checks.
        QTest::newRow("identifier") << "string(/*/" + x.arg("context") + "[1]//" + x.arg("identifier") + ")"
                                    << "Sample Company";
        // The book was created with chf in small letters, so the capitals are made on the way out.
        QTest::newRow("unit") << "string(/*/" + x.arg("unit") + "[@id='BaseCurrency']/" + x.arg("measure") + ")"
                              << "iso4217:CHF";
        // Six of the elements have an amount and a monetary type: Assets, Liabilities, Cash,
        // Revenue, Costs and Profit.
        QTest::newRow("facts") << "count(/*/*[namespace-uri()='" + QLatin1String(kNs) + "'])" << "6";
        // Where a calculated amount exists it is the one written, here 1691.00 and not the 500.00
        // from the accounts. Liabilities below has none and falls back to its own amount.
        QTest::newRow("Assets") << "string(" + fact.arg("Assets") + ")" << "1691.00";
        QTest::newRow("Assets context") << "string(" + fact.arg("Assets") + "/@contextRef)" << "ctx_instant";
        QTest::newRow("Profit") << "string(" + fact.arg("Profit") + ")" << "200.00";
        QTest::newRow("Profit context") << "string(" + fact.arg("Profit") + "/@contextRef)" << "ctx_duration";
        QTest::newRow("Liabilities, in no arc") << "string(" + fact.arg("Liabilities") + ")" << "1500.00";
        QTest::newRow("decimals") << "count(/*/*[@decimals='2'])" << "6";
        QTest::newRow("unitRef") << "count(/*/*[@unitRef='BaseCurrency'])" << "6";
        // Note does receive 7.00 from the books; its text type is what keeps it out. Heading is
        // likewise left out as abstract despite its 2.00.
        QTest::newRow("no text item") << "count(" + fact.arg("Note") + ")" << "0";
        QTest::newRow("no abstract") << "count(" + fact.arg("Heading") + ")" << "0";
        QTest::newRow("no empty amount") << "count(" + fact.arg("Other") + ")" << "0";
    }
    void instance()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        // The export and the check for well-formedness run for the first data row only, and the
        // later rows query the same file. If the export failed, the name is still empty and the
        // next row tries again.
        static QString file;
        if (file.isEmpty()) {
            Libri libri;
            file = instanceOf(libri, QStringLiteral("books.xbrl"));
            QVERIFY(!file.isEmpty());
            QProcess lint;
            lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
            QVERIFY(lint.waitForFinished(-1));
            const QString err = QString::fromUtf8(lint.readAllStandardError());
            // With the noout option xmllint prints nothing for a good file, so any text on the
            // error channel, even a mere warning, fails the case.
            QVERIFY2(lint.exitCode() == 0 && err.isEmpty(), qPrintable(err));
            const QByteArray bytes = leggi(file);
            QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
            // One space of indentation per level.
            QVERIFY(bytes.contains("\n <link:schemaRef"));
            QVERIFY(bytes.contains("\n  <xbrli:entity>"));
        }
        QCOMPARE(xpath(file, expression), expected);
    }

    void nullAccountingWritesNothing()
    {
        XbrlDocumentParam p = m_param;
        XbrlDocument writer(nullptr, p);
        QString text;
        QTextStream out(&text);
        // Without an accounting object the call fails before it writes, so the caller does not get
        // half an instance, and no fragment is created either.
        QVERIFY(!writer.CreateInstance(out));
        out.flush();
        QVERIFY(text.isEmpty());
        QVERIFY(!writer.GetFragment());
    }

    // Without a readable schema the instance still has its frame.
    void missingSchemaKeepsFrame()
    {
        Libri libri;
        XbrlDocumentParam p = m_param;
        p.schema_path = m_dir.filePath(QStringLiteral("nowhere/missing.xsd"));
        XbrlDocument writer(libri.conta, p);
        QString text;
        QTextStream out(&text);
        // A schema file that does not exist is not an error at this level, unlike the oversized
        // one further down, which stops the export.
        QVERIFY(writer.CreateInstance(out));
        out.flush();
        QDomDocument doc;
        // The second argument turns on namespace processing; without it localName and attributeNS
        // would find nothing.
        QVERIFY(doc.setContent(text, true));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.localName(), QStringLiteral("xbrl"));
        QStringList children;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << e.localName();
        // The period and the currency come from the book, so both contexts and the unit are
        // present. Only the facts, which need the elements of the schema, are missing.
        QCOMPARE(children, (QStringList{"schemaRef", "context", "context", "unit"}));
        QCOMPARE(root.firstChildElement().attributeNS(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href")), QStringLiteral("missing.xsd"));
        // A second call writes a second whole instance.
        QString again;
        QTextStream out2(&again);
        QVERIFY(writer.CreateInstance(out2));
        out2.flush();
        QCOMPARE(again, text);
    }

    void dump()
    {
        Libri libri;
        XbrlFragment fragment(libri.conta, &m_param);
        QString text;
        QTextStream out(&text);
        fragment.TestOutputCsv(out);
        out.flush();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The columns are separated by tabs. The header has no tab at its end, while the data
        // lines below do, so the two cannot be matched by one pattern.
        QCOMPARE(lines.first(), QStringLiteral("abstract\tamountZelmar\tamountCurrencyZelmar\tamountCalculated\t"
                                               "amountCurrencyCalculated\tbalance\tid\tname\tnillable\tperiodType\t"
                                               "substitutionGroup\ttype"));
        // Profit has no amount in the books, which leaves the first two amounts empty. The
        // currency total is 0.00 and not empty because an element with arcs always gets a total.
        QVERIFY(lines.contains(QStringLiteral("\t\t\t200.00\t0.00\tcredit\tt_Profit\tProfit\t\tduration\txbrli:item\t"
                                              "xbrli:monetaryItemType\t")));
        // Note has an amount but no arcs, so both calculated columns are empty. Its
        // substitutionGroup is not given in the schema; xbrli:item is filled in by the reader.
        QVERIFY(lines.contains(QStringLiteral("\t7.00\t\t\t\t\tt_Note\tNote\t\tduration\txbrli:item\t"
                                              "xbrli:stringItemType\t")));
        QVERIFY(lines.contains(QStringLiteral("true\t2.00\t\t\t\t\tt_Heading\tHeading\t\tduration\txbrli:item\t"
                                              "xbrli:monetaryItemType\t")));
        // Header, Assets, Liabilities, Cash, Revenue, Costs, Profit, Note,
        // Heading and the end of the last line; Other has no amount.
        QCOMPARE(lines.size(), 10);
        QVERIFY(lines.last().isEmpty());
    }

    void paramXml()
    {
        XbrlDocumentParam p;
        QVERIFY(p.schema_path.isEmpty() && p.schema_prefix.isEmpty() && p.schema_namespace.isEmpty());
        QCOMPARE(p.entity_identifier, QStringLiteral("Sample Company"));
        p.schema_path = QStringLiteral("/tax/schema.xsd");
        p.schema_prefix = QStringLiteral("t");
        p.schema_namespace = QLatin1String(kNs);
        p.entity_identifier = QStringLiteral("CHE-123.456.789");
        // This field is inherited and not part of the XBRL settings proper. It shows that the XML
        // form carries the base part as well.
        p.csDescrizioneParametri = QStringLiteral("kept");
        const QDomNode xml = p.ToXml();
        QCOMPARE(xml.nodeName(), QStringLiteral("XbrlDocumentParam"));
        QStringList names;
        for (QDomElement e = xml.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        // The schema fields come first in the XML; what follows them is deliberately not fixed by
        // this check.
        QCOMPARE(names.mid(0, 3), (QStringList{"schema_path", "schema_prefix", "schema_namespace"}));
        XbrlDocumentParam q;
        q.FromXml(xml);
        QCOMPARE(q.schema_path, p.schema_path);
        QCOMPARE(q.schema_prefix, p.schema_prefix);
        QCOMPARE(q.schema_namespace, p.schema_namespace);
        QCOMPARE(q.entity_identifier, p.entity_identifier);
        QCOMPARE(q.entity_scheme, p.entity_scheme);
        QCOMPARE(q.csDescrizioneParametri, QStringLiteral("kept"));
        // InitValues resets the inherited fields only.
        q.InitValues();
        QVERIFY(q.csDescrizioneParametri.isEmpty());
        QCOMPARE(q.schema_prefix, QStringLiteral("t"));
        QCOMPARE(XbrlText(XbrlText::CAPTION_TABXBRL).translate(), QStringLiteral("Xbrl"));
    }

    void prefixes_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ch-gaap" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("markup") << "t\"><x" << false;
        QTest::newRow("digit first") << "1t" << false;
        // The instance itself uses this prefix for its own elements, so the taxonomy may not bind
        // it to another namespace. The next row covers a name that XML reserves.
        QTest::newRow("own prefix") << "xbrli" << false;
        QTest::newRow("xml") << "xmlns" << false;
    }
    void prefixes()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, valid);
        QCOMPARE(XbrlDocumentParam::PrefissoValido(prefix), valid);
        Libri libri;
        XbrlDocumentParam p = m_param;
        p.schema_prefix = prefix;
        const QString file = m_dir.filePath(QStringLiteral("prefix.xbrl"));
        // The first row leaves a file behind. Without the removal the check that a refused prefix
        // writes nothing would find that old file.
        QFile::remove(file);
        QCOMPARE(XbrlDocument::Esporta(libri.conta, p, file), valid);
        QCOMPARE(QFile::exists(file), valid);
    }

    // The export never replaces a file of the taxonomy, nor the document:
    // the old file stays as it was.
    void targetsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("schema") << "tax/schema.xsd";
        // The link has another name and directory than the schema, so comparing the path texts
        // would not be enough to recognise it.
        QTest::newRow("schema by a link") << "schema-link.xsd";
        QTest::newRow("linkbase") << "tax/calc.xml";
        QTest::newRow("document") << "books.ac2";
    }
    void targetsRefused()
    {
        QFETCH(QString, target);
        Libri libri;
        // The document has to know its file name for the last row, in which the target is the
        // document itself.
        libri.doc->SetNomeFile(m_dir.filePath(QStringLiteral("books.ac2")));
        scrivi(m_dir.filePath("books.ac2"), "document");
        // The link of the previous row is still there, and QFile::link does not replace an
        // existing file, so it has to go first.
        QFile::remove(m_dir.filePath("schema-link.xsd"));
        QVERIFY(QFile::link(m_dir.filePath("tax/schema.xsd"), m_dir.filePath("schema-link.xsd")));
        const QString path = m_dir.filePath(target);
        const QByteArray before = leggi(path);
        XbrlDocumentParam p = m_param;
        QVERIFY(!XbrlDocument::Esporta(libri.conta, p, path));
        QCOMPARE(leggi(path), before);
        // One refusal; the document's own file is named as such.
        const QList<quint64> told = ToolMgr::msgMgr->GetListaMessaggi();
        // A target in the taxonomy gives one message. For the document's own file there are two,
        // and the last one states the reason.
        QCOMPARE(told.size(), target == QLatin1String("books.ac2") ? 2 : 1);
        if (told.size() == 2)
            QCOMPARE(ToolMgr::msgMgr->GetMessaggio(told.last()).testo,
                     QStringLiteral("The name is the document's own file."));
        // Checked in every row, above all for the link, where writing through it would have
        // changed the schema.
        QCOMPARE(leggi(m_dir.filePath("tax/schema.xsd")), schemaText());
    }

    // A schema above the readers' size limit is not read and the export
    // writes nothing, with a message naming the schema (the file is sparse:
    // nothing is written to disk, and nothing of it is read).
    void oversizedSchemaWritesNothing()
    {
        Libri libri;
        const QString schemaPath = m_dir.filePath(QStringLiteral("bigtax/schema.xsd"));
        // The file starts as a complete, readable schema, so its size is the only thing that can
        // cause the refusal.
        scrivi(schemaPath, schemaText());
        scrivi(m_dir.filePath("bigtax/calc.xml"), calcText());
        QFile big(schemaPath);
        // One byte above the limit is the smallest size that must be refused. Together with the
        // second half of the case this pins the limit down exactly.
        QVERIFY(big.resize(XbrlSchema::kMaxSchemaBytes + 1));
        XbrlDocumentParam p = m_param;
        p.schema_path = schemaPath;
        const QString target = m_dir.filePath(QStringLiteral("big-instance.xbrl"));
        QVERIFY(!XbrlDocument::Esporta(libri.conta, p, target));
        QVERIFY(!QFileInfo::exists(target));
        // Exactly one message, so the refusal is not reported again by the steps that follow it.
        QCOMPARE(ToolMgr::msgMgr->GetListaMessaggi().size(), 1);
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().first());
        QCOMPARE(m.testoAggiuntivo, schemaPath);
        // At the limit the schema is read and the instance written.
        QVERIFY(big.resize(XbrlSchema::kMaxSchemaBytes));
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(XbrlDocument::Esporta(libri.conta, p, target));
        QVERIFY(QFileInfo::exists(target));
    }
};

} // namespace zt_xbrldocument

using zt_xbrldocument::TestXbrlDocument;

// The moc include after this line supplies the meta-object code of the test class, which is
// declared in this source file.
ZEL_TEST(TestXbrlDocument)
#include "tst_xbrldocument.moc"
