// The tables a new double-entry document gets: which, in which order, with
// which columns, views, keys, tab positions and preset rows, for every
// variant; and that each variant opens again after saving.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "common/translationfixture.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/languagedll.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/texts/doppiatext.h"
#include "zelapp/registratipiapplicazione.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace zt_contdoppia {

// Options shared by the tests; the type string picks the variant. The numbers set here come back
// in later checks, so changing one means changing those checks too. The budget flag is left alone,
// and a test that needs a budget table sets conBudget on the result before it calls newBooks.
OpzioniCreaCartella opzioni(const QString &type)
{
    OpzioniCreaCartella o;
    o.appDes = CartellaAppDes(type);
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    // Kept different from decimaliImporto so that a check on decimals shows which of the two
    // settings a column follows: column 1051 of the accounts has 4, column 1025 has 2.
    o.decimaliImportoValuta = 4;
    o.tipoArrotondamento = 2;
    // accounts() compares the full column list and its count of 26 with this setting off.
    o.conIndirizziInTabConti = false;
    return o;
}

// Builds a document in memory in three steps whose order matters: the folder must exist before the
// action made for it, and the action must be set before the data units are created, since it is
// the variant's action that decides which tables there are. The caller owns the result.
std::unique_ptr<ZelCartella> newBooks(const OpzioniCreaCartella &o)
{
    std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
    doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
    doc->CreateAllDataUnits();
    return doc;
}

std::unique_ptr<ZelCartella> newBooks(const QString &type)
{
    return newBooks(opzioni(type));
}

// Gives a borrowed pointer that must not outlive doc. It is null when the action is not a
// ContDoppia, so the caller checks it before use.
ContDoppia *doppia(ZelCartella &doc)
{
    return dynamic_cast<ContDoppia *>(doc.GetZelAction());
}

// The numbers of the document's tables in the order it holds them, without
// the system-key table.
QList<int> tables(const ZelCartella &doc)
{
    // The order is kept as the document holds it, so a comparison with this list checks the order
    // of creation as well as the set of tables.
    QList<int> out;
    for (int i = 0; i < doc.GetZelDataUnitCount(); ++i) {
        const int type = int(doc.GetZelDataUnitAt(i)->GetTipoDataUnit());
        if (type != ZelDataUnit::TIPO_SYSKEY)
            out << type;
    }
    return out;
}

// The tables that accept rows typed below their last one.
QList<int> appendRows(const ZelCartella &doc)
{
    QList<int> out;
    for (int i = 0; i < doc.GetZelDataUnitCount(); ++i)
        if (doc.GetZelDataUnitAt(i)->IsAppendRighe())
            out << int(doc.GetZelDataUnitAt(i)->GetTipoDataUnit());
    // Sorted because enteredTables sorts too, so the two lists can be compared whatever the order
    // of the tables. For 100.130 with budget both give 100, 103, 105, 106, 110.
    std::sort(out.begin(), out.end());
    return out;
}

// Of the tables, those users fill row by row: budget, accounts,
// transactions, exchange rates, VAT codes; not the computed ones.
QList<int> enteredTables(QList<int> tables)
{
    // The list is taken by value, so the caller's expected order stays intact. Removing a number
    // that is not there does nothing, which lets one function serve variants without table 111.
    tables.removeAll(150);
    tables.removeAll(120);
    tables.removeAll(111);
    std::sort(tables.begin(), tables.end());
    return tables;
}

QStringList xmlNames(const ColonnaList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.at(i).nomeCampoXML;
    return out;
}

// Names come out in column order, not in an order of the view's own choosing; several tests rely
// on this when they cut the list with mid().
QStringList visible(const ColonnaList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i).visibile)
            out << list.at(i).nomeCampoXML;
    return out;
}

// View numbers in the order the table holds them, unsorted: the accounts give 1, 12, 13, 14, 18,
// 16, and a view added in another place makes the test fail.
QList<int> viewNumbers(const ZDTabDati &table)
{
    QList<int> out;
    const TipoVisteList &views = table.GetVisteList();
    for (int i = 0; i < views.count(); ++i)
        out << views.at(i).nrVista;
    return out;
}

// Returns a copy, so nothing done to it reaches the table. A number that no view has gives a
// default-constructed list rather than an error.
ColonnaList view(const ZDTabDati &table, qint32 number)
{
    const TipoVisteList &views = table.GetVisteList();
    for (int i = 0; i < views.count(); ++i)
        if (views.at(i).nrVista == number)
            return views.at(i);
    return ColonnaList();
}

// Reads the table's base column list, not a view. Settings made in one view are therefore not seen
// here: column 1012 of the accounts is 600 wide through this function and 900 in print view 16.
TipoColonna column(const ZDTabDati &table, qint32 ncd)
{
    TipoColonna c;
    table.GetColonnaList().NcdGetColonna(ncd, c);
    return c;
}

// A marker of its own is needed because an empty text is a valid result: typing 0 in column 1021
// is accepted and gives an empty text.
const QString kRefused = QStringLiteral("<refused>");

// The value a cell would keep when typed (zero is kept as an empty text),
// or kRefused.
QString typed(ZDTabDati &table, qint32 ncd, const QString &text)
{
    // TestaValore may rewrite the text it is given, so it works on a copy: "a" in column 1013
    // comes back as "A", "12.3" in column 1352 as "12.30". The check is made for row 0, the empty
    // row that the tables tested this way start with.
    QString value = text;
    if (!table.TestaValore(0, ncd, value))
        return kRefused;
    return value;
}

// The three columns that open the lists compared in accounts(), transactions() and totals().
// budget() counts on there being three when it starts reading at index 3.
const QStringList kBase = {"Index", "SysCod", "Section"};
const QStringList kCommonMov = {"Date",        "DateDocument", "DateValue", "Doc",        "DocProtocol",
                                "DocType",     "DocOriginal",  "DocInvoice", "DocLink",   "ExternalReference",
                                "Description", "Notes"};
const QStringList kCostCentres = {"Cc1", "Cc1Des", "Cc2", "Cc2Des", "Cc3", "Cc3Des"};
const QStringList kDueDates = {"DateExpiration", "DatePayment"};
// Closes the column list of the transactions. budget() uses the same names the other way round, to
// check that none of them is in the budget table.
const QStringList kLock = {"LockNumber", "LockAmount", "LockProgressive", "LockLine"};

// Each test slot builds its own documents, so no test depends on the rows or columns another one
// changed. What they share is the temporary folder and the environment started in initTestCase. Qt
// Test feeds a slot from the slot of the same name ending in _data, once per row.
class TestContDoppia : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Qt Test runs this before the first test and skips the tests if a check in it fails, so no
    // document is built without the environment and no file is saved without a folder.
    void initTestCase()
    {
        avviaTestConta();
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    // The expected lists follow a pattern: 100, 103, 150 and 120 are in each of them, VAT adds 110
    // and 111, currencies add 105, and a budget puts 106 in front. So 100.130 with budget has all
    // eight, with 110 before 105 and 111 last.
    void tablesOfEachVariant_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("100.100") << "100.100.100" << false << QList<int>{100, 103, 150, 120};
        QTest::newRow("100.100 with budget") << "100.100.100" << true << QList<int>{106, 100, 103, 150, 120};
        QTest::newRow("100.110") << "100.110.100" << false << QList<int>{100, 103, 150, 110, 120, 111};
        QTest::newRow("100.110.200 as 100.110") << "100.110.200" << false << QList<int>{100, 103, 150, 110, 120, 111};
        QTest::newRow("100.120") << "100.120.100" << false << QList<int>{100, 103, 150, 105, 120};
        QTest::newRow("100.130") << "100.130.100" << false << QList<int>{100, 103, 150, 110, 105, 120, 111};
        QTest::newRow("100.130 with budget")
            << "100.130.100" << true << QList<int>{106, 100, 103, 150, 110, 105, 120, 111};
        QTest::newRow("100.140 currencies, no VAT") << "100.140.100" << false << QList<int>{100, 103, 150, 105, 120};
        QTest::newRow("100.150 currencies and VAT")
            << "100.150.100" << false << QList<int>{100, 103, 150, 110, 105, 120, 111};
    }
    // Each variant gets its tables in the order of creation, the accounting
    // object points at them, and the file opens again with the same tables.
    void tablesOfEachVariant()
    {
        QFETCH(QString, type);
        QFETCH(bool, budget);
        QFETCH(QList<int>, expected);
        OpzioniCreaCartella o = opzioni(type);
        o.conBudget = budget;
        auto doc = newBooks(o);
        // The unsorted comparison has to come before expected is sorted further down, or the order
        // of creation would no longer be checked.
        QCOMPARE(tables(*doc), expected);
        ContDoppia *c = doppia(*doc);
        QVERIFY(c);
        // The getters are compared in the variants that lack a table too: without a budget,
        // GetTabBudget must still agree with what the document answers for 106.
        QCOMPARE(c->GetTabBudget(), doc->GetTabDati(106));
        QCOMPARE(c->GetTabConti(), doc->GetTabDati(100));
        QCOMPARE(c->GetTabMov(), doc->GetTabDati(103));
        QCOMPARE(c->GetTabTotali(), doc->GetTabDati(150));
        QCOMPARE(c->GetTabIvaCod(), doc->GetTabDati(110));
        QCOMPARE(c->GetTabCambi(), doc->GetTabDati(105));
        QCOMPARE(c->GetTabSchedaConto(), doc->GetTabDati(120));
        QCOMPARE(c->GetTabRiassuntoIva(), doc->GetTabDati(111));
        QVERIFY(!c->GetTabCategorie());
        QCOMPARE(appendRows(*doc), enteredTables(expected));

        // The budget flag is part of the name because 100.100.100 and 100.130.100 each occur twice
        // in the data; without it the second row would write over the file of the first.
        const QString path = m_dir.filePath(QStringLiteral("books-%1-%2.qv3").arg(type).arg(budget));
        QVERIFY(doc->SalvaInFile(path, false, false));
        // The raw pointer is wrapped at once, since a failing QVERIFY or QCOMPARE returns from the
        // function and the document read would otherwise leak.
        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QString(), false));
        QVERIFY(read);
        // Both lists are sorted, so after reading the same set of tables is required but not the
        // same order.
        QList<int> reread = tables(*read);
        std::sort(reread.begin(), reread.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(reread, expected);
        QCOMPARE(appendRows(*read), enteredTables(expected));
        ZDTabDati *totals = read->GetTabDati(150);
        // Twelve preset groups and one empty row come back from the file. Index 6 is the group
        // "00", as in the list in totals().
        QCOMPARE(totals->count(), qint64(13));
        QCOMPARE(totals->GetRigaList()->at(6).CampoDatiGet(1010), QStringLiteral("00"));
        // The account card keeps its columns but no rows in the file.
        QVERIFY(read->GetTabDati(120)->GetColonnaList().NcdColExist(1355));
        QCOMPARE(read->GetTabDati(120)->count(), qint64(0));
    }

    void accounts()
    {
        auto doc = newBooks(QStringLiteral("100.100.100"));
        ZDTabDati &t = *doc->GetTabDati(100);
        QCOMPARE(t.GetNameXML(), QStringLiteral("Accounts"));
        const ColonnaList &list = t.GetColonnaList();
        QCOMPARE(xmlNames(list),
                 kBase + QStringList({"Group", "Account", "Description", "Disable", "VatNumber", "FiscalNumber",
                                      "BClass", "Gr", "Gr1", "Gr2", "Opening", "Debit", "Credit", "Balance", "Budget",
                                      "BudgetDifference", "Prior", "PriorDifference", "PeriodBegin", "PeriodDebit",
                                      "PeriodCredit", "PeriodTotal", "PeriodEnd"}));
        // Three base columns and 23 of the accounts. accountsOfOtherVariants adds to this number,
        // so a new plain column changes both tests.
        QCOMPARE(list.count(), 26);
        QCOMPARE(viewNumbers(t), QList<int>({1, 12, 13, 14, 18, 16}));
        QCOMPARE(visible(view(t, 1)), QStringList({"Section", "Group", "Account", "Description", "BClass", "Gr",
                                                   "Opening", "Balance"}));
        QVERIFY(!view(t, 1).defStampa.orizzontale);
        QCOMPARE(visible(view(t, 12)), QStringList({"Account", "Description", "Opening", "Debit", "Credit", "Balance"}));
        QCOMPARE(visible(view(t, 18)), QStringList({"Account", "Description", "Disable", "VatNumber", "FiscalNumber"}));
        QCOMPARE(view(t, 13).GetNomeVista(), QStringLiteral("Budget"));
        // The print view leaves the group out of the printout and widens two
        // columns in that view only.
        const ColonnaList print = view(t, 16);
        QCOMPARE(visible(print), QStringList({"Group", "Account", "Description", "Balance"}));
        QVERIFY(print.NcdReturnColonna(1010).excludeFromPrint);
        QCOMPARE(print.NcdReturnColonna(1012).largUnit, qint64(900));
        QCOMPARE(print.NcdReturnColonna(1025).largUnit, qint64(320));
        QCOMPARE(column(t, 1012).largUnit, qint64(600));
        QCOMPARE(t.GetVisteList().GetDefaultNrVista(), 1);
        QCOMPARE(t.GetVisteList().GetNrRigheAltTitCol(), 2);
        QCOMPARE(t.GetNrCampoChiave(), 1011);
        // The tab position is independent of the order of creation: the budget is created first
        // but has position 4, after the accounts at 1 and the transactions at 3.
        QCOMPARE(t.GetOrdine(), 1);
        QVERIFY(t.IsVisible() && t.IsSaveData());
        // A new table starts with one empty row rather than none; accountCellChecks needs it, as
        // its checks are made for row 0.
        QCOMPARE(t.count(), qint64(1));
        QVERIFY(t.GetRigaList()->at(0).IsRigaVuota());
        // Alignment and protection as the chart of accounts is edited.
        QCOMPARE(column(t, 1014).allineamento, 2);
        QCOMPARE(column(t, 1015).allineamento, 2);
        QCOMPARE(column(t, 1016).allineamento, 0);
        // The opening can be typed here because the variant has no currencies;
        // accountsOfOtherVariants expects the same column to be protected. The balance in 1025 is
        // protected.
        QVERIFY(!column(t, 1024).protezioneSistema);
        QVERIFY(column(t, 1025).protezioneSistema);
        // Both numbers are those of opzioni(): two decimals and rounding type 2.
        QCOMPARE(column(t, 1025).defCampo.arrotonda, CArrotonda(2, 2));
        QCOMPARE(column(t, 1026).intestazione1, QStringLiteral("Debit"));
        QCOMPARE(column(t, 1026).descrizione, QStringLiteral("Total debit transactions"));
    }

    // Each row types a text in a column of the accounts and names what is kept, or kRefused.
    // Column numbers are given directly, as the same checks apply whichever view is shown.
    void accountCellChecks_data()
    {
        QTest::addColumn<int>("ncd");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        QTest::newRow("class upper case") << 1013 << "a" << "A";
        // Two rules work together: the text is cut to one character and turned to upper case, so
        // "bcd" gives "B".
        QTest::newRow("class first character") << 1013 << "bcd" << "B";
        QTest::newRow("group upper case") << 1010 << "tot" << "TOT";
        QTest::newRow("disable 2") << 1021 << "2" << "2";
        QTest::newRow("disable 0") << 1021 << "0" << "";
        // With the rows before and after it this marks both ends of the range: 0 and 2 are
        // accepted, 3 and -1 are not.
        QTest::newRow("disable 3 refused") << 1021 << "3" << kRefused;
        QTest::newRow("disable -1 refused") << 1021 << "-1" << kRefused;
    }
    void accountCellChecks()
    {
        QFETCH(int, ncd);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        auto doc = newBooks(QStringLiteral("100.100.100"));
        QCOMPARE(typed(*doc->GetTabDati(100), ncd, input), stored);
    }

    void accountsOfOtherVariants()
    {
        auto doc = newBooks(QStringLiteral("100.130.100"));
        ZDTabDati &t = *doc->GetTabDati(100);
        // Compared with the plain variant, views 17 and 19 come in after 12, while the other views
        // keep their order.
        QCOMPARE(viewNumbers(t), QList<int>({1, 12, 17, 19, 13, 14, 18, 16}));
        // The same view is upright in the plain variant and goes landscape here, but view 12 stays
        // upright, so the direction is set per view and not for the whole table.
        QVERIFY(view(t, 1).defStampa.orizzontale);
        QVERIFY(view(t, 17).defStampa.orizzontale);
        QVERIFY(!view(t, 12).defStampa.orizzontale);
        QCOMPARE(visible(view(t, 18)), QStringList({"Account", "Description", "Disable", "VatCode", "GrVat",
                                                    "VatNumber", "FiscalNumber"}));
        QCOMPARE(visible(view(t, 19)), QStringList({"Account", "Description", "OpeningCurrency2", "DebitCurrency2",
                                                    "CreditCurrency2", "BalanceCurrency2",
                                                    "BalanceCalculatedCurrency2"}));
        QCOMPARE(column(t, 1059).intestazione1, QStringLiteral("Calclulated balance"));
        // The heading is the same as that of column 1026, but the longer description is empty
        // here, where 1026 has one.
        QCOMPARE(column(t, 1056).intestazione1, QStringLiteral("Debit"));
        QCOMPARE(column(t, 1056).descrizione, QString());
        // The opening in basic currency is computed from the currency's.
        QVERIFY(column(t, 1024).protezioneSistema);
        // Column 1051 has the four decimals of decimaliImportoValuta, 1055 the two of
        // decimaliImporto.
        QCOMPARE(column(t, 1051).defCampo.arrotonda.GetDecimals(), 4);
        QCOMPARE(column(t, 1055).defCampo.arrotonda.GetDecimals(), 2);
        // The 26 columns of the plain variant, VatCode and GrVat, and twelve for the currencies:
        // 40 in all.
        QCOMPARE(t.GetColonnaList().count(), 26 + 2 + 12);
    }

    void transactions()
    {
        auto doc = newBooks(QStringLiteral("100.100.100"));
        ZDTabDati &t = *doc->GetTabDati(103);
        QCOMPARE(t.GetNameXML(), QStringLiteral("Transactions"));
        QCOMPARE(xmlNames(t.GetColonnaList()),
                 kBase + kCommonMov
                     + QStringList({"AccountDebit", "AccountDebitDes", "AccountCredit", "AccountCreditDes", "Amount"})
                     + kCostCentres + kDueDates + kLock);
        QCOMPARE(viewNumbers(t), QList<int>({1, 15, 12, 13}));
        QCOMPARE(visible(view(t, 1)),
                 QStringList({"Date", "Doc", "Description", "AccountDebit", "AccountCredit", "Amount"}));
        QCOMPARE(visible(view(t, 15)), QStringList({"Date", "Doc", "Description", "AccountDebit", "AccountCredit",
                                                    "Amount", "Cc1", "Cc2", "Cc3"}));
        // mid(6) skips the six columns that view 1 shows as well, from Date to Amount. LockLine is
        // in the table but stays hidden in this view.
        QCOMPARE(visible(view(t, 13)).mid(6), QStringList({"LockNumber", "LockAmount", "LockProgressive"}));
        QCOMPARE(view(t, 12).GetNomeVistaXML(), QStringLiteral("ExpirationDate"));
        QCOMPARE(view(t, 12).GetNomeVista(), QStringLiteral("Exp. Date"));
        // The space at the end is part of the heading, and the comparison fails if it is trimmed
        // here.
        QCOMPARE(column(t, 1350).intestazione1, QStringLiteral("Debit A/C "));
        QCOMPARE(column(t, 1351).intestazione1, QStringLiteral("Credit A/C "));
        QCOMPARE(t.GetNrCampoChiave(), 0);
        QCOMPARE(t.GetOrdine(), 3);
        QCOMPARE(t.count(), qint64(1));
        // Typed, a leading minus of Amount is cleaned away before the check;
        // the column itself refuses a negative value.
        QCOMPARE(typed(t, 1352, QStringLiteral("-5")), QStringLiteral("5.00"));
        QCOMPARE(column(t, 1352).defCampo.valMin, QStringLiteral("0"));
        QCOMPARE(typed(t, 1352, QStringLiteral("12.3")), QStringLiteral("12.30"));
        QCOMPARE(typed(t, 1350, QStringLiteral("1000a")), QStringLiteral("1000A"));
    }

    void transactionsWithCurrenciesAndVat()
    {
        auto doc = newBooks(QStringLiteral("100.130.100"));
        ZDTabDati &t = *doc->GetTabDati(103);
        const QStringList names = xmlNames(t.GetColonnaList());
        // Later positions are counted from this column. If the name were missing, indexOf would
        // give -1 and the next slice would start at "Index", so the comparison fails instead of
        // passing by chance.
        const int start = names.indexOf(QStringLiteral("AccountCreditDes"));
        QCOMPARE(names.mid(start + 1, 5), QStringList({"AmountCurrency", "ExchangeCurrency", "ExchangeRate",
                                                       "ExchangeMultiplier", "Amount"}));
        // Amount is at start + 5, so the VAT columns must follow it directly from start + 6.
        QCOMPARE(names.mid(start + 6, 2), QStringList({"VatCode", "VatExtraInfo"}));
        QCOMPARE(viewNumbers(t), QList<int>({1, 14, 15, 12, 13}));
        QVERIFY(view(t, 1).defStampa.orizzontale);
        QCOMPARE(view(t, 14).GetNomeVistaXML(), QStringLiteral("CompleteVat"));
        QVERIFY(visible(view(t, 1)).contains(QStringLiteral("VatPercentNonDeductible")));
        // Views other than 1 and 14 start from the plain list: no VAT shown.
        QVERIFY(!visible(view(t, 15)).contains(QStringLiteral("VatCode")));
        // What is shown and what is kept differ: the rate is displayed with six decimals but
        // rounded to twelve.
        QCOMPARE(column(t, 1372).formato, QStringLiteral("0.000000"));
        QCOMPARE(column(t, 1373).formato, QStringLiteral("0.00"));
        QCOMPARE(column(t, 1372).defCampo.arrotonda, CArrotonda(12, 2));
        QCOMPARE(column(t, 1371).defCampo.arrotonda.GetDecimals(), 4);
        QCOMPARE(typed(t, 1370, QStringLiteral("eur")), QStringLiteral("EUR"));
        QCOMPARE(typed(t, 1371, QStringLiteral("-1")), QStringLiteral("1.0000"));
        QCOMPARE(column(t, 1371).defCampo.valMin, QStringLiteral("0"));
        // Unlike the two amounts, the exchange rate does not lose its leading minus: the text
        // reaches the check as it is and is refused.
        QCOMPARE(typed(t, 1372, QStringLiteral("-1")), kRefused);
    }

    void budget()
    {
        OpzioniCreaCartella o = opzioni(QStringLiteral("100.110.100"));
        o.conBudget = true;
        auto doc = newBooks(o);
        ZDTabDati &t = *doc->GetTabDati(106);
        QCOMPARE(t.GetNameXML(), QStringLiteral("Budget"));
        const QStringList names = xmlNames(t.GetColonnaList());
        // Index 3 skips the base columns. DateEnd and Repeat stand directly after Date, where the
        // transactions have DateDocument and DateValue.
        QCOMPARE(names.mid(3, 3), QStringList({"Date", "DateEnd", "Repeat"}));
        for (const QString &lock : kLock)
            QVERIFY(!names.contains(lock));
        // In the transactions the lock columns come after DatePayment; here it must be the last
        // one.
        QCOMPARE(names.last(), QStringLiteral("DatePayment"));
        QVERIFY(!column(t, 1011).visibile);
        QVERIFY(column(t, 1026).visibile);
        QCOMPARE(viewNumbers(t), QList<int>({1, 14, 15, 12, 13}));
        // Without lock columns the lock view shows what the plain list shows.
        ColonnaList plain = t.GetColonnaList();
        QCOMPARE(visible(view(t, 13)), visible(plain));
        QCOMPARE(t.GetOrdine(), 4);
        QCOMPARE(t.count(), qint64(1));
    }

    void totals()
    {
        auto doc = newBooks(QStringLiteral("100.100.100"));
        ZDTabDati &t = *doc->GetTabDati(150);
        QCOMPARE(t.GetNameXML(), QStringLiteral("Totals"));
        QCOMPARE(xmlNames(t.GetColonnaList()),
                 kBase + QStringList({"Group", "Description", "Gr", "Opening", "Balance", "ReportTotalsOnly",
                                      "ReportKeepRows", "ReportWithMovements"}));
        QVERIFY(!column(t, 1019).colonnaSistema);
        QVERIFY(column(t, 1010).colonnaSistema && column(t, 1010).protezioneSistema);
        QCOMPARE(column(t, 1019).intestazione1, QStringLiteral("Keep"));
        QCOMPARE(viewNumbers(t), QList<int>({1, 12}));
        // mid(5) skips the five columns shown ahead of the report columns, so the check is about
        // the three that this view adds at the end.
        QCOMPARE(visible(view(t, 12)).mid(5), QStringList({"ReportTotalsOnly", "ReportKeepRows",
                                                            "ReportWithMovements"}));
        QVERIFY(t.IsTabProtetta());
        QCOMPARE(t.GetOrdine(), 5);
        QCOMPARE(t.GetNrCampoChiave(), 1010);

        // The two lists belong together row by row, and a Gr names the Group of another row.
        // Groups "1" and "2" lead to "01", "3" and "4" to "02", and both of these to "00"; "5" to
        // "9" lead nowhere. Moving a row means moving it in both lists and adjusting the row
        // numbers checked below.
        const QStringList groups = {"1", "2", "01", "3", "4", "02", "00", "5", "6", "7", "8", "9", ""};
        const QStringList grs = {"01", "01", "00", "02", "02", "00", "", "", "", "", "", "", ""};
        QCOMPARE(t.count(), qint64(13));
        for (int i = 0; i < 13; ++i) {
            const TipoRiga &row = t.GetRigaList()->at(i);
            QCOMPARE(row.CampoDatiGet(1010), groups.at(i));
            QCOMPARE(row.CampoDatiGet(1014), grs.at(i));
            // Rows 0 to 11 have the keep mark, the empty row 12 does not.
            QCOMPARE(row.CampoDatiGet(1019), i < 12 ? QStringLiteral("1") : QString());
            QVERIFY(StileRiga::IsStileNrBold(row.stile));
        }
        // This row is bold like the others, as the loop has just checked, and still counts as
        // empty: a style alone is not content.
        QVERIFY(t.GetRigaList()->at(12).IsRigaVuota());
        QCOMPARE(t.GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("Total Assets"));
        QCOMPARE(t.GetRigaList()->at(5).CampoDatiGet(1012),
                 QStringLiteral("Loss(+)  Profit(-) from Profit & Loss Statement"));
        QCOMPARE(t.GetRigaList()->at(6).CampoDatiGet(1012), QStringLiteral("Difference should be = 0 (or empty)"));
        // The key index answers for the preset groups.
        qint64 found = -1;
        // The lookup returns whether the key was found and writes the row number to its last
        // argument. "00" is in row 6 and "02" in row 5, matching the lists above; -1 is no row
        // number, so a number left unwritten would show.
        QVERIFY(t.GetNrRiga(1010, ContDoppia::TOT_TEIDDIFF, found));
        QCOMPARE(found, qint64(6));
        QVERIFY(t.GetNrRiga(1010, ContDoppia::TOT_TEIDUT2, found));
        QCOMPARE(found, qint64(5));
        // The constant exists, but none of the preset rows has "10" as its group, so the search
        // must report failure.
        QCOMPARE(ContDoppia::TOT_TEID10, QStringLiteral("10"));
        QVERIFY(!t.GetNrRiga(1010, ContDoppia::TOT_TEID10, found));
    }

    // The descriptions of the preset groups are written in the document's
    // language; names in files and scripts stay English.
    void totalsInTheDocumentLanguage()
    {
        using namespace TranslationFixture;
        const QString info = message(QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                     QStringLiteral("Locale in form of language_COUNTRY, where language is a "
                                                    "lowercase, two-letter ISO 639 language code, and country is "
                                                    "an uppercase, two-letter ISO 3166 country code"));
        // Just three texts get a translation, so the test can also see what happens to the others.
        // Where a text has parts divided by semicolons, each part is translated in its place.
        const QString texts = message(DoppiaText(DoppiaText::TOT_TEID1DES).source(), QStringLiteral("Total des actifs"))
                              + message(DoppiaText(DoppiaText::TOT_NOMETAB).source(), QStringLiteral("Totaux;Totaux"))
                              + message(DoppiaText(DoppiaText::CD_TOT_GRUPPO).source(),
                                        QStringLiteral("Groupe;Groupe;Nom du groupe"));
        QString error;
        // The module is built in the temporary folder. An empty path means that building failed,
        // and error then goes into the test's message.
        const QString qm = compile(m_dir.path(), QStringLiteral("zel7000fr"),
                                   document(QStringLiteral("fr_FR"), {{QStringLiteral("LangModuleInfo"), info},
                                                                      {QStringLiteral("DoppiaText"), texts}}),
                                   &error);
        QVERIFY2(!qm.isEmpty(), qPrintable(error));
        // Has to be loaded before newBooks, because the descriptions are written into the rows
        // while the tables are created.
        QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));
        OpzioniCreaCartella o = opzioni(QStringLiteral("100.100.100"));
        o.locale = QLocale(QLocale::French, QLocale::France);
        auto doc = newBooks(o);
        // Released before the checks, so these prove that the French texts are stored in the
        // document and not looked up when read. It also keeps the French module out of the tests
        // that follow, which expect English.
        LanguageDll::ReleaseInstance();
        ZDTabDati &t = *doc->GetTabDati(150);
        QCOMPARE(t.GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("Total des actifs"));
        // A text without a translation falls back to its English source, even in a French
        // document.
        QCOMPARE(t.GetRigaList()->at(1).CampoDatiGet(1012), QStringLiteral("Total Liabilities"));
        QCOMPARE(t.GetNameXML(), QStringLiteral("Totals"));
        QCOMPARE(t.GetHeader(), QStringLiteral("Totaux"));
        QCOMPARE(column(t, 1010).nomeCampoXML, QStringLiteral("Group"));
        QCOMPARE(column(t, 1010).intestazione1, QStringLiteral("Groupe"));
    }

    void exchangeRates()
    {
        auto doc = newBooks(QStringLiteral("100.120.100"));
        ZDTabDati &t = *doc->GetTabDati(105);
        QCOMPARE(t.GetNameXML(), QStringLiteral("ExchangeRates"));
        QCOMPARE(t.GetHeader(), QStringLiteral("Exchange rates"));
        QCOMPARE(t.GetNrCampoChiave(), 1010);
        QCOMPARE(viewNumbers(t), QList<int>({1, 13, 12}));
        QCOMPARE(view(t, 13).GetNomeVista(), QStringLiteral("History"));
        QCOMPARE(view(t, 12).GetNomeVista(), QStringLiteral("Complete"));
        QVERIFY(t.GetColonnaList().NcdColExist(1015));
        // Column numbers count per table: 1019 is a rates column here and the "Keep" column in the
        // totals. It is in both views, hidden in the first and shown in the history.
        QVERIFY(!view(t, 1).NcdReturnColonna(1019).visibile);
        QVERIFY(view(t, 13).NcdReturnColonna(1019).visibile);
        QVERIFY(visible(view(t, 12)).contains(QStringLiteral("DecimalPoints")));
        QCOMPARE(t.GetOrdine(), 7);
        QCOMPARE(t.count(), qint64(1));
        // The two number columns differ in sign: 1013 accepts a negative value and pads it to
        // twelve decimals, 1014 refuses one.
        QCOMPARE(typed(t, 1013, QStringLiteral("-100")), QStringLiteral("-100.000000000000"));
        QCOMPARE(typed(t, 1014, QStringLiteral("-1.5")), kRefused);
    }

    void accountCard()
    {
        auto doc = newBooks(QStringLiteral("100.100.100"));
        ZDTabDati &t = *doc->GetTabDati(120);
        QCOMPARE(t.GetNameXML(), QStringLiteral("AccountCard"));
        const QStringList names = xmlNames(t.GetColonnaList());
        const int notes = names.indexOf(QStringLiteral("Notes"));
        QCOMPARE(names.mid(notes + 1, 6), QStringList({"ContraAccount", "ContraAccountDes", "Debit", "Credit",
                                                       "Balance", "AccountDebit"}));
        QCOMPARE(visible(view(t, 1)),
                 QStringList({"Date", "Doc", "Description", "ContraAccount", "Debit", "Credit", "Balance"}));
        QCOMPARE(viewNumbers(t), QList<int>({1, 15, 12}));
        QVERIFY(!t.IsVisible());
        // The card is saved as structure without data, which is why tablesOfEachVariant finds its
        // columns but no rows after reading.
        QVERIFY(!t.IsSaveData());
        QVERIFY(t.IsSaveStructure());
        // The card follows the columns of table 103, the transactions; the end of this test relies
        // on it.
        QCOMPARE(t.GetColonneSeguono(), 103);
        QCOMPARE(t.GetOrdine(), 8);
        QCOMPARE(t.count(), qint64(0));

        // A user column added to the transactions appears in the card.
        ZDTabDati &mov = *doc->GetTabDati(103);
        ColonnaList changed;
        // The number is asked of the table rather than chosen here, so it cannot clash with an
        // existing column. The first one given is 4096, the number checked below.
        TipoColonna user(QStringLiteral("Project"), mov.GetColonnaList().GetNuovoNcd(), TipoDefCampo(TVC_Testo), 200);
        changed.ColonnaInsertAt(user, 0);
        mov.VisteNotifyDatiCampoChange(changed);
        // The change is announced twice: the call above is for the transactions themselves, this
        // one tells the document that table 103 changed, so that tables following it can take the
        // column over. The card must then have it in its base list and in its views.
        doc->VisteNotifyDatiCampoChange(103, changed);
        QVERIFY(mov.GetColonnaList().NcdColExist(4096));
        QVERIFY(t.GetColonnaList().NcdColExist(4096));
        QVERIFY(view(t, 15).NcdColExist(4096));
    }

    void accountCardWithCurrenciesAndVat()
    {
        auto doc = newBooks(QStringLiteral("100.130.100"));
        ZDTabDati &t = *doc->GetTabDati(120);
        QCOMPARE(viewNumbers(t), QList<int>({1, 16, 17, 18, 14, 15, 12}));
        const QStringList names = xmlNames(t.GetColonnaList());
        const int notes = names.indexOf(QStringLiteral("Notes"));
        // Three sets of debit, credit and balance follow each other in a fixed order: without
        // suffix, with Currency and with Currency2.
        QCOMPARE(names.mid(notes + 1, 11),
                 QStringList({"ContraAccount", "ContraAccountDes", "Debit", "Credit", "Balance", "DebitCurrency",
                              "CreditCurrency", "BalanceCurrency", "DebitCurrency2", "CreditCurrency2",
                              "BalanceCurrency2"}));
        QVERIFY(view(t, 1).defStampa.orizzontale);
        QVERIFY(!view(t, 16).defStampa.orizzontale);
        QCOMPARE(t.GetVisteList().GetNrRigheAltTitCol(), 2);
        const QStringList second = visible(view(t, 18));
        QVERIFY(second.contains(QStringLiteral("BalanceCurrency2")));
        // contains() on a string list compares whole names, so "BalanceCurrency2" in the list does
        // not count as "Balance" or "BalanceCurrency".
        QVERIFY(!second.contains(QStringLiteral("Balance")) && !second.contains(QStringLiteral("BalanceCurrency")));
        QVERIFY(!visible(view(t, 16)).contains(QStringLiteral("DebitCurrency")));
        QVERIFY(!visible(view(t, 17)).contains(QStringLiteral("Debit")));
        QVERIFY(visible(view(t, 14)).contains(QStringLiteral("VatPosted")));
        QVERIFY(!visible(view(t, 1)).contains(QStringLiteral("ExchangeCurrency")));
        QCOMPARE(t.GetColonnaList().NcdReturnColonna(1378).defCampo.arrotonda.GetDecimals(), 4);
    }

    void vatSummary()
    {
        auto doc = newBooks(QStringLiteral("100.110.100"));
        ZDTabDati &t = *doc->GetTabDati(111);
        const ColonnaList &list = t.GetColonnaList();
        // Checked before the visibility, so that the next check speaks about a column that is
        // really there but hidden, not about a missing one.
        QVERIFY(list.NcdColExist(1350));
        QVERIFY(!list.NcdReturnColonna(1350).visibile);
        QVERIFY(!list.NcdReturnColonna(1352).visibile);
        QVERIFY(list.NcdColExist(1133));
        QVERIFY(!list.NcdColExist(1137));
        QCOMPARE(viewNumbers(t), QList<int>({1, 15, 12, 13, 14}));
        QCOMPARE(t.GetColonneSeguono(), 103);
    }
};

} // namespace zt_contdoppia

using zt_contdoppia::TestContDoppia;

// A class with Q_OBJECT defined in a .cpp file needs its moc output included in that same file,
// after the class, or its meta-object would be missing at link time.
ZEL_TEST(TestContDoppia)
#include "tst_contdoppia.moc"
