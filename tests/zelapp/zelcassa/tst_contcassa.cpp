// The income-expense and cash-book type: flags of the eight types, the
// tables of a new document (names, order, views, columns), the cash
// account, the second-currency columns, row amounts, and the module's
// texts; a saved document of each kind reopens.
#include "common/zeltest.h"
#include "common/avviodocumenti.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/texts/cassamsg.h"
#include "zelapp/texts/cassatext.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>

namespace zt_contcassa {

// Returns the field numbers in list order, without sorting, so a test can compare a whole column
// layout at once and pos() can derive positions from the same list.
QList<qint32> ncds(const ColonnaList &list)
{
    QList<qint32> out;
    for (const TipoColonna &c : list.colonne)
        out << c.nrCampoDati;
    return out;
}

// Returns the view numbers in stored order. The expected lists below therefore fix the order as
// well as the content: {1, 13, 14, 18, 16} is not the same as {1, 13, 14, 16, 18}.
QList<qint32> views(const ZDTabDati *table)
{
    QList<qint32> out;
    const TipoVisteList &v = table->GetVisteList();
    for (int i = 0; i < v.count(); ++i)
        out << v.at(i).nrVista;
    return out;
}

// True when the view holds the column and shows it. A false result covers both a hidden and an
// absent column, so a test that cares about the difference also calls has() or NcdColExist.
bool visible(const ZDTabDati *table, qint32 view, qint32 ncd)
{
    // The list is kept in a local variable because c is looked up in it and must stay valid until
    // the return.
    const ColonnaList list = table->GetVisteList().ColonnaListGet(view);
    const TipoColonna *c = list.NcdFindColonna(ncd);
    return c && c->visibile;
}

// Looks in the table's own column definitions, not in a view, so the answer does not depend on
// what a view shows.
bool has(const ZDTabDati *table, qint32 ncd)
{
    return table->GetColonnaList().NcdColExist(ncd);
}

// The position of ncd in the column definitions, -1 when absent.
int pos(const ZDTabDati *table, qint32 ncd)
{
    return ncds(table->GetColonnaList()).indexOf(ncd);
}

class TestContCassa : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // Tests do not release what they get from here; cleanup() calls rilascia() after each test
    // function and each data row.
    ZelCartella *nuovo(const QString &type, bool budget = false, bool addresses = false)
    {
        return m_avvio.nuovo(type, budget, addresses);
    }
    // Yields null when the document's action is of another class. flags() and
    // savedDocumentReopens() check for that; the other tests use the result directly.
    static ContCassa *cassa(ZelCartella *doc) { return dynamic_cast<ContCassa *>(doc->GetZelAction()); }

private slots:
    // Qt Test runs this once before the first test and skips the tests if it fails. cleanup()
    // follows each test or data row, and cleanupTestCase() comes last.
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void flags_data()
    {
        // The first number of the type selects the kind: 110 is income-expense, 130 is cash book.
        // The second one selects the options: 110 adds VAT, 140 the second currency, 150 both and
        // 100 neither.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("second");
        QTest::newRow("110.100") << "110.100.100" << true << false << false;
        QTest::newRow("110.110") << "110.110.100" << true << true << false;
        QTest::newRow("110.140") << "110.140.100" << true << false << true;
        QTest::newRow("110.150") << "110.150.100" << true << true << true;
        QTest::newRow("130.100") << "130.100.100" << false << false << false;
        QTest::newRow("130.110") << "130.110.100" << false << true << false;
        QTest::newRow("130.140") << "130.140.100" << false << false << true;
        QTest::newRow("130.150") << "130.150.100" << false << true << true;
    }
    void flags()
    {
        QFETCH(QString, type);
        QFETCH(bool, simple);
        QFETCH(bool, vat);
        QFETCH(bool, second);
        // Address columns are requested for all eight types, so the check of
        // ConIndirizziInTabConti can show that a cash book turns the request down while an
        // income-expense document follows it.
        ZelCartella *doc = nuovo(type, false, true);
        QVERIFY(doc);
        ContCassa *c = cassa(doc);
        QVERIFY(c);
        const DatiBaseConta &d = c->GetDatiBaseConta();
        // Both kinds share accounting type 2. They are told apart by IsSemplice() and IsCassa(),
        // of which exactly one holds in each row.
        QCOMPARE(d.TipoContabilita, 2);
        QVERIFY(c->IsCassaOSemplice());
        QCOMPARE(c->IsSemplice(), simple);
        QCOMPARE(c->IsCassa(), !simple);
        QCOMPARE(d.ConIva, vat);
        QCOMPARE(d.MultiDivisa, second);
        QVERIFY(d.segnoCCisSegnoImporto);
        QVERIFY(!d.DeveRicalcolareTotali);
        // Asked for, but a cash book never has address columns.
        QCOMPARE(d.ConIndirizziInTabConti, simple);
        // The two VAT tables exist exactly when the type has VAT. Comparing with nullptr turns the
        // pointer into the bool that QCOMPARE needs.
        QCOMPARE(doc->GetTabDati(ContBase::TAB_IVACOD) != nullptr, vat);
        QCOMPARE(doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA) != nullptr, vat);
        // The columns must agree with the flags: 1042 and 1111 come with VAT, 1360 with the second
        // currency. A flag set without its columns, or the reverse, fails here.
        QCOMPARE(has(doc->GetTabDati(ContBase::TAB_CONTI), 1042), vat);
        QCOMPARE(has(doc->GetTabDati(ContBase::TAB_MOVIMENTI), 1111), vat);
        QCOMPARE(has(doc->GetTabDati(ContBase::TAB_MOVIMENTI), 1360), second);
        // Compares pointers: the cached accessor and the lookup by type must give the same table
        // object, not two equal ones.
        QCOMPARE(c->GetTabMov(), doc->GetTabDati(ContBase::TAB_MOVIMENTI));
    }

    void tablesAndTabs()
    {
        // VAT, second currency and budget are all on, which gives the longest list of tables for
        // this kind of document.
        ZelCartella *doc = nuovo(QStringLiteral("110.150.100"), true);
        QVERIFY(doc);
        QList<quint32> created;
        for (int i = 0; i < doc->GetZelDataUnitCount(); ++i)
            created << doc->GetZelDataUnitAt(i)->GetTipoDataUnit();
        // The system key unit is removed because the expected list holds the tables alone, and the
        // loop below calls GetTabDati() on each remaining type and uses the result unchecked.
        created.removeAll(ZelDataUnit::TIPO_SYSKEY);
        // This is the order of creation, which differs from the order on screen checked below.
        QCOMPARE(created, QList<quint32>({106, 101, 100, 103, 120, 110, 111}));
        QList<ZDTabDati *> shown;
        for (quint32 t : created)
            if (doc->GetTabDati(t)->IsVisible())
                shown << doc->GetTabDati(t);
        // Sorts by GetOrdine() to get the order of the tabs. The sort is stable, so tables with
        // the same order value would keep their order of creation instead of changing places at
        // random.
        std::stable_sort(shown.begin(), shown.end(),
                         [](ZDTabDati *a, ZDTabDati *b) { return a->GetOrdine() < b->GetOrdine(); });
        QStringList names;
        for (ZDTabDati *t : shown)
            names << t->GetName();
        // Seven tables are created but five are visible, so two must be missing from these names.
        // The VAT summary is one of them, as checked further down.
        QCOMPARE(names, QStringList({"Accounts", "Categories", "Transactions", "Budget", "VatCodes"}));
        ZDTabDati *card = doc->GetTabDati(ContBase::TAB_SCHEDACONTO);
        // 103 is one of the table types in the list of created units above, not a column number.
        QCOMPARE(card->GetColonneSeguono(), 103);
        QCOMPARE(card->count(), 0);
        QVERIFY(!doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA)->IsVisible());
        // A new document starts with one transaction row. savedDocumentReopens() depends on this
        // when it writes to row 0 without adding a row first.
        QCOMPARE(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), 1);
        // The transactions table has no key field, given as 0, while accounts are keyed by field
        // 1011.
        QCOMPARE(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetNrCampoChiave(), 0);
        QCOMPARE(doc->GetTabDati(ContBase::TAB_CONTI)->GetNrCampoChiave(), 1011);
    }

    void accountsAndCategories()
    {
        // Both documents are open at the same time, so each difference between the two kinds can
        // be checked side by side under the same conditions.
        ZelCartella *simple = nuovo(QStringLiteral("110.100.100"));
        ZelCartella *cash = nuovo(QStringLiteral("130.100.100"));
        QVERIFY(simple && cash);
        ZDTabDati *cat = simple->GetTabDati(ContBase::TAB_CATEGORIE);
        TipoColonna c;
        // Field 1011 is the key number used for accounts too, but in the categories table its XML
        // name is Category.
        QVERIFY(cat->GetColonnaList().NcdGetColonna(1011, c));
        QCOMPARE(c.nomeCampoXML, QStringLiteral("Category"));
        QVERIFY(!has(cat, 1350));
        QVERIFY(!has(cat, 1024));
        QVERIFY(visible(cat, 1, 4));
        ZDTabDati *cashCat = cash->GetTabDati(ContBase::TAB_CATEGORIE);
        // Column 1350 exists in the categories of a cash book but not in those of an
        // income-expense document. It is hidden in view 1 and shown in view 18, so has() and
        // visible() are both needed.
        QVERIFY(has(cashCat, 1350));
        QVERIFY(!visible(cashCat, 1, 1350));
        QVERIFY(visible(cashCat, 18, 1350));
        QCOMPARE(cashCat->GetColonnaList().NcdReturnColonna(1350).nomeCampoXML, QStringLiteral("Category2"));

        ZDTabDati *accounts = simple->GetTabDati(ContBase::TAB_CONTI);
        QVERIFY(visible(accounts, 1, 4));
        QVERIFY(visible(accounts, 1, 1014));
        // View 18 stands before view 16: the order is that of the list, not of the numbers.
        QCOMPARE(views(accounts), QList<qint32>({1, 13, 14, 18, 16}));
        // This flag belongs to the view itself. View 14 is present in the list but hidden, which
        // visible() would not show, since that looks at columns.
        QVERIFY(!accounts->GetVisteList().ColonnaListGet(14).visibile);
        QVERIFY(visible(accounts, 13, 1035) && !visible(accounts, 13, 1026));
        // A view can carry its own settings for a column, here the width of 1012. The cast is
        // needed because QCOMPARE wants the same type on both sides.
        QCOMPARE(accounts->GetVisteList().ColonnaListGet(16).NcdReturnColonna(1012).largUnit, qint64(900));
        ZDTabDati *cashAccounts = cash->GetTabDati(ContBase::TAB_CONTI);
        QVERIFY(!visible(cashAccounts, 1, 4));
        // In a cash book column 1014 stays defined but is hidden and locked by the system. The
        // last check shows that the lock does not apply to an income-expense document, where view
        // 1 shows the same column.
        const TipoColonna gr = cashAccounts->GetColonnaList().NcdReturnColonna(1014);
        QVERIFY(!gr.visibile);
        QVERIFY(gr.protezioneSistema);
        QVERIFY(!simple->GetTabDati(ContBase::TAB_CONTI)->GetColonnaList().NcdReturnColonna(1014).protezioneSistema);
    }

    // The address view, number 21, is expected in both accounts and categories of an
    // income-expense document, and in neither table of a cash book, even though both documents ask
    // for addresses.
    void addressView()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.100.100"), false, true);
        ZelCartella *cash = nuovo(QStringLiteral("130.100.100"), false, true);
        QVERIFY(doc && cash);
        // The casts give both constants the type quint32, so that the braced list has a single
        // element type and the values match the parameter of GetTabDati().
        for (quint32 t : {quint32(ContBase::TAB_CONTI), quint32(ContBase::TAB_CATEGORIE)}) {
            ZDTabDati *table = doc->GetTabDati(t);
            QVERIFY(views(table).contains(21));
            const ColonnaList view = table->GetVisteList().ColonnaListGet(21);
            QVERIFY(view.defStampa.orizzontale);
            QList<qint32> shown;
            // Fields 1100 to 1132 are left out of the collected list, both ends included. What
            // remains visible must be exactly 1011 and 1012, so another ordinary column shown in
            // this view fails the test.
            for (const TipoColonna &c : view.colonne)
                if (c.visibile && (c.nrCampoDati < 1100 || c.nrCampoDati > 1132))
                    shown << c.nrCampoDati;
            QCOMPARE(shown, QList<qint32>({1011, 1012}));
            QVERIFY(!views(cash->GetTabDati(t)).contains(21));
        }
    }

    void cashAccount()
    {
        ZelCartella *cash = nuovo(QStringLiteral("130.100.100"));
        QVERIFY(cash);
        ZDTabDati *accounts = cash->GetTabDati(ContBase::TAB_CONTI);
        // The accounts table of a cash book is protected and does not take appended rows; the end
        // of this test shows that an income-expense document does allow them.
        QVERIFY(accounts->IsTabProtetta());
        QVERIFY(!accounts->IsAppendRighe());
        // Three rows are created. The first and last carry protection 4, while the middle one is
        // open for editing and is the cash account, recognised by ACCOUNT in field 2.
        QCOMPARE(accounts->count(), 3);
        const RigaList &rows = *accounts->GetRigaList();
        QCOMPARE(rows.at(0).protezione, 4);
        QCOMPARE(rows.at(1).protezione, 0);
        QCOMPARE(rows.at(2).protezione, 4);
        QCOMPARE(rows.at(1).CampoDatiGet(2), QStringLiteral("ACCOUNT"));
        ContCassa *c = cassa(cash);
        // Row numbers start at zero, so 1 is the middle row. The ID and the description are the
        // two parts of the text "AAAA;Account" that texts() checks.
        QCOMPARE(c->GetContoCassa_Riga(), qint64(1));
        QCOMPARE(c->GetContoCassa_ID(), QStringLiteral("AAAA"));
        QCOMPARE(c->GetContoCassa_Value(1012), QStringLiteral("Account"));
        // The accounts table lost its cash account.
        QVERIFY(accounts->RigheDelete(1, 1));
        // With the row gone, the three accessors answer -1 and empty strings. They must therefore
        // follow the current rows of the table and not an earlier answer, and callers must be
        // ready for -1.
        QCOMPARE(c->GetContoCassa_Riga(), qint64(-1));
        QCOMPARE(c->GetContoCassa_ID(), QString());
        QCOMPARE(c->GetContoCassa_Value(1012), QString());
        // An income-expense document has no cash account.
        ZelCartella *simple = nuovo(QStringLiteral("110.100.100"));
        // An income-expense document gives the same empty answer as a cash book that lost its row.
        QCOMPARE(cassa(simple)->GetContoCassa_ID(), QString());
        QVERIFY(simple->GetTabDati(ContBase::TAB_CONTI)->IsAppendRighe());
    }

    void transactions()
    {
        ZelCartella *simple = nuovo(QStringLiteral("110.100.100"));
        // This cash book also has VAT and a budget, so it covers the VAT columns, the budget table
        // and the VAT summary in one document.
        ZelCartella *cashVat = nuovo(QStringLiteral("130.110.100"), true);
        QVERIFY(simple && cashVat);
        ZDTabDati *mov = simple->GetTabDati(ContBase::TAB_MOVIMENTI);
        // An income-expense transaction names its accounts in 1357 and 1358. A cash book has
        // neither and carries 1353 instead, as the checks on cashMov show.
        QVERIFY(has(mov, 1357) && has(mov, 1358));
        QVERIFY(!has(mov, 1353));
        QVERIFY(visible(mov, 1, 1356));
        QCOMPARE(views(mov), QList<qint32>({1, 16, 12, 15}));
        // Column 1050 is defined for the table but hidden in the main view and shown in view 15,
        // so adding it to view 1 would break this line.
        QVERIFY(visible(mov, 15, 1050) && !visible(mov, 1, 1050));
        // Order is checked by comparison, so other columns may stand between these three.
        // secondCurrency() is stricter and asks for direct neighbours.
        QVERIFY(pos(mov, 1351) < pos(mov, 1352) && pos(mov, 1352) < pos(mov, 1357));

        ZDTabDati *cashMov = cashVat->GetTabDati(ContBase::TAB_MOVIMENTI);
        QVERIFY(!has(cashMov, 1357));
        QVERIFY(has(cashMov, 1353));
        QVERIFY(!visible(cashMov, 1, 1356));
        // With VAT these three columns are part of the main view, not just available in the table.
        for (qint32 ncd : {1111, 1112, 1116})
            QVERIFY(visible(cashMov, 1, ncd));
        // View 13 is the one more than in the income-expense document without VAT above. It hides
        // 1353, shows 1115 and prints in landscape.
        QCOMPARE(views(cashMov), QList<qint32>({1, 13, 16, 12, 15}));
        QVERIFY(!visible(cashMov, 13, 1353));
        QVERIFY(visible(cashMov, 13, 1115));
        QVERIFY(cashVat->GetTabDati(ContBase::TAB_MOVIMENTI)->GetVisteList().ColonnaListGet(13).defStampa.orizzontale);

        ZDTabDati *budget = cashVat->GetTabDati(ContBase::TAB_BUDGET);
        // The budget has the views of the transactions except 15, and 1060 in place of 1050. It
        // also leaves out 1353, which the transactions and the account card of the same document
        // have.
        QCOMPARE(views(budget), QList<qint32>({1, 13, 16, 12}));
        QVERIFY(!has(budget, 1050));
        QVERIFY(has(budget, 1060));
        QVERIFY(!has(budget, 1353));
        ZDTabDati *card = cashVat->GetTabDati(ContBase::TAB_SCHEDACONTO);
        QCOMPARE(views(card), QList<qint32>({1, 14, 16, 12}));
        QVERIFY(has(card, 1353));
        ZDTabDati *report = cashVat->GetTabDati(ContBase::TAB_RIASSUNTOIVA);
        // This says that 1351 is not shown; it does not say whether the column is defined. For
        // 1132 it is the definition that counts.
        QVERIFY(!visible(report, 1, 1351));
        QVERIFY(has(report, 1132));
    }

    void secondCurrency()
    {
        ZelCartella *doc = nuovo(QStringLiteral("130.140.100"));
        QVERIFY(doc);
        ZDTabDati *accounts = doc->GetTabDati(ContBase::TAB_CONTI);
        // Each new column must stand directly behind its neighbour, so the test adds one to the
        // position. If both columns were missing the comparison would be -1 with 0 and would still
        // fail.
        QCOMPARE(pos(accounts, 1055), pos(accounts, 1024) + 1);
        QCOMPARE(pos(accounts, 1056), pos(accounts, 1038) + 1);
        QCOMPARE(pos(accounts, 1057), pos(accounts, 1056) + 1);
        QCOMPARE(pos(accounts, 1058), pos(accounts, 1057) + 1);
        QVERIFY(views(accounts).contains(19));
        // View 19 swaps the amounts: it shows 1055 and hides 1025.
        QVERIFY(visible(accounts, 19, 1055) && !visible(accounts, 19, 1025));
        // The column is in every view, hidden where not asked for.
        QVERIFY(accounts->GetVisteList().ColonnaListGet(13).NcdColExist(1055));
        ZDTabDati *cat = doc->GetTabDati(ContBase::TAB_CATEGORIE);
        // Categories get 1056 to 1058 but not 1055, which follows 1024 in accounts;
        // accountsAndCategories() shows that categories of an income-expense document have no 1024
        // either.
        QVERIFY(!has(cat, 1055));
        QCOMPARE(pos(cat, 1056), pos(cat, 1038) + 1);
        QVERIFY(visible(cat, 19, 1057));
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        QCOMPARE(pos(mov, 1360), pos(mov, 1352) + 1);
        // 1361 follows 1353, a cash book column. The income-expense document below has no 1353 and
        // must therefore not receive 1361.
        QCOMPARE(pos(mov, 1361), pos(mov, 1353) + 1);
        ZDTabDati *card = doc->GetTabDati(ContBase::TAB_SCHEDACONTO);
        QVERIFY(visible(card, 19, 1360) && !visible(card, 19, 1351));

        // Columns, views and undo steps are noted before a second call on a document that already
        // has the second currency. The call must change none of them, so repeating it neither
        // doubles columns nor leaves an empty undo step.
        const QList<qint32> before = ncds(accounts->GetColonnaList());
        const int viewsBefore = accounts->GetVisteList().count();
        const int undoBefore = doc->GetStoriaUndo()->UndoCount();
        cassa(doc)->CreateAllDataUnits_AggiungiDivisa2(true);
        QCOMPARE(ncds(accounts->GetColonnaList()), before);
        QCOMPARE(accounts->GetVisteList().count(), viewsBefore);
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), undoBefore);

        // Added later to a document without them, as one undo step.
        ZelCartella *plain = nuovo(QStringLiteral("110.100.100"));
        ZDTabDati *plainAccounts = plain->GetTabDati(ContBase::TAB_CONTI);
        QVERIFY(!has(plainAccounts, 1055));
        cassa(plain)->CreateAllDataUnits_AggiungiDivisa2(true);
        QVERIFY(has(plainAccounts, 1055));
        QVERIFY(has(plain->GetTabDati(ContBase::TAB_MOVIMENTI), 1360));
        QVERIFY(!has(plain->GetTabDati(ContBase::TAB_MOVIMENTI), 1361));
        // The call also switches the flag in the base data, so code that reads MultiDivisa agrees
        // with the new columns.
        QVERIFY(cassa(plain)->GetDatiBaseConta().MultiDivisa);
        // Columns are added to several tables, yet one undo step must cover them all. Undoing it
        // takes 1055 away from accounts again.
        QCOMPARE(plain->GetStoriaUndo()->UndoCount(), 1);
        QVERIFY(plain->GetStoriaUndo()->UndoOperazione());
        QVERIFY(!has(plainAccounts, 1055));
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("amount2");
        QTest::addColumn<bool>("income");
        QTest::addColumn<bool>("expenses");
        QTest::addColumn<QString>("wantIncome");
        QTest::addColumn<QString>("wantExpenses");
        // The net is amount minus amount2. With both columns available a positive net goes to
        // income, and a negative one goes to expenses without its sign: -25 becomes 25.
        QTest::newRow("positive, both") << "80" << "" << true << true << "80" << "";
        QTest::newRow("negative, both") << "-25" << "" << true << true << "" << "25";
        // With a single column the sign carries the direction. 40 is income, so in the expenses
        // column it is written as -40.
        QTest::newRow("only expenses") << "40" << "" << false << true << "" << "-40";
        // 30 - 50 = -20. With both columns this is 20 in expenses; with income alone, in the next
        // row, it stays -20 in income.
        QTest::newRow("net, both") << "30" << "50" << true << true << "" << "20";
        QTest::newRow("net, only income") << "30" << "50" << true << false << "-20" << "";
    }
    void amounts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, amount2);
        QFETCH(bool, income);
        QFETCH(bool, expenses);
        QFETCH(QString, wantIncome);
        QFETCH(QString, wantExpenses);
        ZelCartella *doc = nuovo(QStringLiteral("110.100.100"));
        TipoRiga row;
        QVERIFY(cassa(doc)->RigaMovimenti_SetImporto(row, amount, amount2, income, expenses));
        // Both sides are rounded and formatted in the same way, so a different number of decimals
        // in the stored text does not matter.
        QCOMPARE(row.CampoDatiGetDecimal(1351).GetAsQString(CArrotonda(2, 3), false), CDecimal(wantIncome).GetAsQString(CArrotonda(2, 3), false));
        // Checks the stored text itself: the column not used must be left empty and not filled
        // with a zero.
        QCOMPARE(row.CampoDatiGet(1351).isEmpty(), wantIncome.isEmpty());
        QCOMPARE(row.CampoDatiGetDecimal(1352).GetAsQString(CArrotonda(2, 3), false), CDecimal(wantExpenses).GetAsQString(CArrotonda(2, 3), false));
        QCOMPARE(row.CampoDatiGet(1352).isEmpty(), wantExpenses.isEmpty());
    }

    void amountsNeitherVisible()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.100.100"));
        TipoRiga row;
        // The value set beforehand shows that a refused call leaves the row as it was. Without it,
        // a call that cleared the field before returning false would go unnoticed.
        row.CampoDatiSet(1351, QStringLiteral("5"));
        QVERIFY(!cassa(doc)->RigaMovimenti_SetImporto(row, QStringLiteral("30"), QStringLiteral("50"), false, false));
        QCOMPARE(row.CampoDatiGet(1351), QStringLiteral("5"));
        QCOMPARE(row.CampoDatiGet(1352), QString());
    }

    void netAmount()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.100.100"));
        ContCassa *c = cassa(doc);
        // Income minus expenses: 100 - 30 = 70. An empty side counts as nothing, so the next line
        // gives -30.
        QCOMPARE(c->CalcolaImportoMov(QStringLiteral("100"), QStringLiteral("30")).ConvToDecimal(), CDecimal(70));
        QCOMPARE(c->CalcolaImportoMov(QString(), QStringLiteral("30")).ConvToDecimal(), CDecimal(-30));
        QCOMPARE(c->CalcolaImportoMov(QString(), QString()).toString(), QString());
        // A net of zero comes back as empty text, not as "0", just like two empty amounts.
        QCOMPARE(c->CalcolaImportoMov(QStringLiteral("30"), QStringLiteral("30")).toString(), QString());
    }

    void secondCurrencyConversions()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.140.100"));
        ContCassa *c = cassa(doc);
        // This is a reference into the accounting object, so the rates set below apply to the next
        // conversion without a further call.
        DatiBaseConta &d = c->GetDatiBaseConta();
        d.ArrotondaDivisa2 = CArrotonda(2, 3);
        CStringW out;
        // No rate yet: nothing to convert.
        QVERIFY(c->Cambio_CambiaInDivisa2(QStringLiteral("100"), out));
        QCOMPARE(out.toString(), QString());
        d.Divisa2_Molt = QStringLiteral("1");
        d.Divisa2_Cambio = QStringLiteral("1.5");
        // 100 x 1.5 = 150 in the second currency.
        QVERIFY(c->Cambio_CambiaInDivisa2(QStringLiteral("100"), out));
        QCOMPARE(out.ConvToDecimal(), CDecimal(150));
        CStringW back;
        // The argument order is different here: the base amount to fill comes first and the
        // second-currency amount comes second. 150 / 1.5 gives back 100.
        QVERIFY(c->Cambio_CambiaInDivisaBase(back, out));
        QCOMPARE(back.ConvToDecimal(), CDecimal(100));
        // A rate of 0 is treated like a missing one. out still holds 150 from before, so the empty
        // result also shows that the old value is cleared.
        d.Divisa2_Cambio = QStringLiteral("0");
        QVERIFY(c->Cambio_CambiaInDivisa2(QStringLiteral("100"), out));
        QCOMPARE(out.toString(), QString());
    }

    void savedDocumentReopens_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("110.150") << "110.150.100";
        QTest::newRow("130.100") << "130.100.100";
    }
    void savedDocumentReopens()
    {
        QFETCH(QString, type);
        ZelCartella *doc = nuovo(type, true);
        QVERIFY(doc);
        // The type is part of the name, so each data row writes its own file.
        const QString file = m_avvio.path(type + QStringLiteral(".qv3"));
        // The marker text goes into the row that a new document already has, and is looked for
        // again after reading.
        doc->GetTabDati(ContBase::TAB_MOVIMENTI)->CampoDatiSet(0, 1012, QStringLiteral("Rent"));
        QVERIFY(doc->SalvaInFile(file, false, false));
        // The first document is given up before the file is read, so the checks below run on what
        // was saved and not on the object in memory.
        m_avvio.rilascia(doc);
        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(read);
        // The document did not come from nuovo(), so it is handed to the fixture here to be
        // released with the others.
        m_avvio.tieni(read);
        ContCassa *c = cassa(read);
        QVERIFY(c);
        QCOMPARE(c->GetTipo(), CartellaAppDes(type));
        QVERIFY(c->GetTabMov());
        QCOMPARE(c->GetTabMov()->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("Rent"));
        QVERIFY(c->GetTabBudget());
        // The ban on appending accounts in a cash book must still be there after reopening, and
        // must not appear in an income-expense document.
        QCOMPARE(c->GetTabConti()->IsAppendRighe(), !c->IsCassa());
        // The number of views must survive as well: five for 110.150, which has VAT, and four for
        // 130.100, which does not.
        QCOMPARE(views(c->GetTabMov()).size(), c->GetDatiBaseConta().ConIva ? 5 : 4);
    }

    void texts_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Texts with several parts separate them by semicolons; here the ID comes first and the
        // description second. Rows are compared letter by letter, so a change of wording in the
        // source text has to be made here too.
        QTest::newRow("cash account") << false << 0 << "AAAA;Account" << "CONTI_CONTOCASSA";
        QTest::newRow("registred") << false << 19 << "CategoryAmount;Category Amt;Amount registred on the category"
                                   << "CD_MOV_EXTRA_IMPORTO_CAT";
        QTest::newRow("corrispond") << true << 0
                                    << "Estate increase from accounts and profit from categories don't corrispond. Continue?"
                                    << "REP_MESS_ERR_DIFFUTILE";
        QTest::newRow("last message") << true << 9 << "Category Segment not found" << "errRipartizioneCategoriaNonTrovata";
        // Ids just past the end and below zero must give an empty text and an empty key. 19 and 9
        // are the last valid ids, so a text added to either list means moving these rows.
        QTest::newRow("text 20") << false << 20 << "" << "";
        QTest::newRow("text -1") << false << -1 << "" << "";
        QTest::newRow("message 10") << true << 10 << "" << "";
    }
    void texts()
    {
        QFETCH(bool, message);
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, key);
        // Both text classes are converted to TextDef, which gives the conditional one result type
        // and lets both share the checks. The casts let ids outside the enumeration through, as
        // the last three rows need.
        const TextDef t = message ? TextDef(CassaMsg(static_cast<CassaMsg::TextId>(id), -1))
                                  : TextDef(CassaText(static_cast<CassaText::TextId>(id), -1));
        QCOMPARE(t.translate(), text);
        QCOMPARE(QString::fromLatin1(t.key()), key);
        QCOMPARE(QString::fromLatin1(t.context()), message ? QStringLiteral("CassaMsg") : QStringLiteral("CassaText"));
        QCOMPARE(t.count(), -1);
    }

    void columnNames()
    {
        // One text with three parts is split at the semicolons into the XML name, the column
        // header and the description. Their order in the text is therefore fixed.
        const TipoNomeCampoCrea names(CassaText(CassaText::CD_MOV_CAT_DES), nullptr);
        QCOMPARE(names.nomeXml, QStringLiteral("CategoryDes"));
        QCOMPARE(names.header, QStringLiteral("Category Des."));
        QCOMPARE(names.descrizione, QStringLiteral("Category Description"));
    }
};

} // namespace zt_contcassa

using zt_contcassa::TestContCassa;

// The macro takes the plain class name, which the using declaration above brings out of the
// namespace.
ZEL_TEST_GUILESS(TestContCassa)
#include "tst_contcassa.moc"
