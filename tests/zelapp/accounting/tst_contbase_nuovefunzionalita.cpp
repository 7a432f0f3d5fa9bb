// Giving an accounting document made without them the tables and columns a
// new document can have: address columns of the accounts, DATEV columns,
// the Budget table and the VAT amount type of each transaction. Each is
// added once, and (all but the Budget table) as one undo step.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"

#include <QtTest/QtTest>

namespace zt_contbase_nuovefunzionalita {

// The first six values are table numbers for GetTabDati; ADDRESS_VIEW is a view number, to be used
// with vista.
enum : qint32 { ACCOUNTS = 100, BUDGET = 106, TRANSACTIONS = 103, VATCODES = 110, VATSUMMARY = 111,
                CARD = 120, ADDRESS_VIEW = 21 };

// The column numbers of a list, in order.
QList<qint32> ncds(const ColonnaList &list)
{
    QList<qint32> out;
    for (int i = 0; i < list.count(); ++i)
        out << list.at(i).nrCampoDati;
    return out;
}

// A column that is not in the list counts as not visible. A false result therefore does not prove
// that the column exists and is hidden; tests that need this also check NcdColExist or the
// definition list.
bool visibile(const ColonnaList &list, qint32 ncd)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i).nrCampoDati == ncd)
            return list.at(i).visibile;
    return false;
}

// Searches by view number, not by position in the list. An unknown number gives a
// default-constructed list, so a check that a column is visible in a missing view fails instead of
// reading another view.
ColonnaList vista(ZDTabDati *table, qint32 number)
{
    const TipoVisteList &views = table->GetVisteList();
    for (int i = 0; i < views.count(); ++i)
        if (views.at(i).nrVista == number)
            return views.at(i);
    return ColonnaList();
}

// The column that follows ncd in a list; 0 when none.
qint32 dopo(const ColonnaList &list, qint32 ncd)
{
    const QList<qint32> all = ncds(list);
    // indexOf gives -1 for a missing column, which the first condition catches; the second keeps
    // the last column from reading past the end. With 1111, 1131 in the list, 1111 gives 1131 and
    // 1131 gives 0. The tests expect real column numbers, so 0 fails them.
    const int i = all.indexOf(ncd);
    return i >= 0 && i + 1 < all.size() ? all.at(i + 1) : 0;
}

// The tests that add something each build their own document, so the undo counts they compare are
// absolute numbers, not differences.
class TestContBaseNuoveFunzionalita : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // The command depends on the kind of accounting: the cash book, group 130, is refused, while
    // the other two groups get the offer as long as they lack the additions.
    void offered_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("offered");
        QTest::newRow("double entry") << 100 << 110 << true;
        QTest::newRow("income and expense") << 110 << 100 << true;
        QTest::newRow("cash book") << 130 << 100 << false;
    }
    void offered()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(bool, offered);
        LibroConta b(group, subType);
        QCOMPARE(b.conta->AggiungiNuoveFunzionalita_EnableCmd(), offered);
    }

    // The address columns: appended hidden everywhere, view 21 "Address" in
    // landscape showing them, the flag set; once only; undo puts the views
    // and the flag back.
    void addressColumns_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::newRow("double entry") << 100 << 110;
        QTest::newRow("income and expense") << 110 << 100;
    }
    void addressColumns()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        LibroConta b(group, subType);
        ZDTabDati *accounts = b.doc->GetTabDati(ACCOUNTS);
        // The state before the call is kept as plain values, which the call cannot change. It
        // serves twice: to see what was added and to see that undo takes it all back.
        const int viewsBefore = accounts->GetVisteList().count();
        const QList<qint32> columnsBefore = ncds(accounts->GetVisteList().GetDefinizioneColonne());
        b.conta->AggiungiNuoveFunzionalita_ListaIndirizziInTabConti();

        QVERIFY(b.conta->GetDatiBaseConta().ConIndirizziInTabConti);
        // For both kinds of document, adding the address columns alone is enough to turn the
        // command off.
        QVERIFY(!b.conta->AggiungiNuoveFunzionalita_EnableCmd());
        const TipoVisteList &views = accounts->GetVisteList();
        QCOMPARE(views.count(), viewsBefore + 1);
        // Only the leading part, as long as the old list, is compared: the old columns must keep
        // their places and the new ones may only follow them.
        QCOMPARE(ncds(views.GetDefinizioneColonne()).mid(0, columnsBefore.size()), columnsBefore);
        // The loop includes the new view. Every view must hold the sampled address columns, but
        // only view 21 may show them. The view's name is the failure message, so it is clear which
        // one is wrong.
        for (int i = 0; i < views.count(); ++i) {
            const ColonnaList &view = views.at(i);
            QVERIFY2(view.NcdColExist(1100) && view.NcdColExist(1132) && view.NcdColExist(1123),
                     qPrintable(view.GetNomeVista()));
            if (view.nrVista != ADDRESS_VIEW)
                QVERIFY2(!visibile(view, 1100) && !visibile(view, 1123), qPrintable(view.GetNomeVista()));
        }
        const ColonnaList address = vista(accounts, ADDRESS_VIEW);
        QCOMPARE(address.GetNomeVista(), QStringLiteral("Address"));
        QVERIFY(address.defStampa.orizzontale);
        for (qint32 ncd : {1011, 1012, 1100, 1108, 1114, 1123})
            QVERIFY2(visibile(address, ncd), qPrintable(QString::number(ncd)));
        // These columns must not show even in the address view.
        for (qint32 ncd : {1025, 1125, 1127})
            QVERIFY2(!visibile(address, ncd), qPrintable(QString::number(ncd)));

        // The views and the flag change together in a single step, so one undo has to restore
        // both.
        StoriaUndo *history = b.doc->GetStoriaUndo();
        QCOMPARE(history->UndoCount(), 1);
        QCOMPARE(history->GetStringUndo(), QStringLiteral("Add new functionality"));
        // Once only.
        b.conta->AggiungiNuoveFunzionalita_ListaIndirizziInTabConti();
        QCOMPARE(history->UndoCount(), 1);
        // A repeated call must not append view 21 a second time.
        QCOMPARE(accounts->GetVisteList().count(), viewsBefore + 1);

        // Undo comes after the repeated call on purpose: had that call recorded a step of its own,
        // this would take back only that one and the checks below would fail.
        QVERIFY(history->UndoOperazione());
        QCOMPARE(accounts->GetVisteList().count(), viewsBefore);
        QCOMPARE(ncds(accounts->GetVisteList().GetDefinizioneColonne()), columnsBefore);
        QVERIFY(!b.conta->GetDatiBaseConta().ConIndirizziInTabConti);
        // With the flag cleared by the undo, the command is offered again.
        QVERIFY(b.conta->AggiungiNuoveFunzionalita_EnableCmd());
    }

    // A new income-expense document with addresses has the address
    // columns in its accounts table (not in its categories).
    void newIncomeExpenseBooksWithAddresses()
    {
        OpzioniCreaCartella o(CartellaAppDes(110, 100, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        // The option is set before o is passed to the document and to CreaZelAction, so both
        // receive it.
        o.conIndirizziInTabConti = true;
        ZelCartella doc(o);
        doc.SetZelAction(GruppiApplicazioni::CreaZelAction(&doc, o));
        QVERIFY(doc.CreateAllDataUnits());
        const ColonnaList accounts = doc.GetTabDati(ACCOUNTS)->GetVisteList().GetDefinizioneColonne();
        QVERIFY(accounts.NcdColExist(1100));
        QVERIFY(accounts.NcdColExist(1123));
        // This also proves that a new document gets view 21, since a missing view would make
        // visibile return false.
        QVERIFY(visibile(vista(doc.GetTabDati(ACCOUNTS), ADDRESS_VIEW), 1100));
        QVERIFY(!doc.GetTabDati(101)->GetVisteList().GetDefinizioneColonne().NcdColExist(1100));
        auto *conta = dynamic_cast<ContBase *>(doc.GetZelAction());
        // The addresses are there from the start, so nothing is left to offer.
        QVERIFY(!conta->AggiungiNuoveFunzionalita_EnableCmd());
    }

    void datevColumns()
    {
        LibroConta b(100, 110);
        // The starting state is checked first; otherwise the check after the call could pass
        // without the call having done anything.
        QVERIFY(!b.conta->ColonneDatevExist());
        b.conta->AggiungiNuoveFunzionalita_ColonneDatev();
        QVERIFY(b.conta->ColonneDatevExist());
        QVERIFY(b.conta->GetDatiBaseConta().ConColonneDatev);
        StoriaUndo *history = b.doc->GetStoriaUndo();
        QCOMPARE(history->UndoCount(), 1);
        QCOMPARE(history->GetStringUndo(), QStringLiteral("Add new functionality"));
        b.conta->AggiungiNuoveFunzionalita_ColonneDatev();
        // The second call finds the columns and records nothing, so the single undo below reaches
        // the step that added them.
        QCOMPARE(history->UndoCount(), 1);
        QVERIFY(history->UndoOperazione());
        // The columns and the flag are checked separately, because undoing only one of them would
        // leave the document contradicting itself.
        QVERIFY(!b.conta->ColonneDatevExist());
        QVERIFY(!b.conta->GetDatiBaseConta().ConColonneDatev);
    }

    void budgetTable_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("hasBudget");
        QTest::newRow("double entry") << 100 << false;
        QTest::newRow("income and expense") << 110 << false;
        QTest::newRow("already there") << 100 << true;
    }
    void budgetTable()
    {
        QFETCH(int, group);
        QFETCH(bool, hasBudget);
        // The third argument decides whether the document starts with a Budget table, which is
        // confirmed just below before anything is called.
        LibroConta b(group, 100, hasBudget);
        ZDTabDati *before = b.doc->GetTabDati(BUDGET);
        QCOMPARE(before != nullptr, hasBudget);
        const int units = b.doc->GetZelDataUnitCount();
        b.conta->AggiungiNuoveFunzionalita_TabellaBudget();
        ZDTabDati *budget = b.doc->GetTabDati(BUDGET);
        QVERIFY(budget);
        QCOMPARE(b.conta->GetTabBudget(), budget);
        // One table more is expected when the Budget was missing, and none when it was there.
        QCOMPARE(b.doc->GetZelDataUnitCount(), units + (hasBudget ? 0 : 1));
        // The count alone would not notice an existing table being replaced by a new one;
        // comparing the pointers does.
        if (hasBudget)
            QCOMPARE(budget, before);
        // Transactions-like columns: a date and an amount.
        QVERIFY(budget->GetVisteList().GetDefinizioneColonne().NcdColExist(1010));
        // No undo step is expected in any of the rows, not even when the table has just been
        // created.
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 0);
    }

    // The VAT amount type: 1131 after 1111 in Transactions, VAT summary and
    // Account card, 1026 after 1019 in VAT codes; only 1026 when 1131 is
    // already there; the flag set either way.
    void vatAmountType_data()
    {
        QTest::addColumn<bool>("transactionsHaveIt");
        QTest::newRow("both columns") << false;
        QTest::newRow("only the VAT codes column") << true;
    }
    void vatAmountType()
    {
        QFETCH(bool, transactionsHaveIt);
        LibroConta b(100, 110);
        ZDTabDati *transactions = b.doc->GetTabDati(TRANSACTIONS);
        if (transactionsHaveIt) {
            // The column is placed after 1012, not after 1111 where the call would put it. If the
            // call moved it or added a second one, the comparison of the column order would show
            // it.
            TipoColonna own(QStringLiteral("VatAmountType"), 1131, TipoDefCampo(TVC_Numero), 90);
            transactions->VisteList().ColonnaInsertAfterNcd(own, 1012);
        }
        // Taken after the insertion above, so in the second data row this list already contains
        // 1131.
        const QList<qint32> before = ncds(transactions->GetVisteList().GetDefinizioneColonne());
        // The flag starts out false even when the transactions already have the column: it is set
        // by the call, not by the column's presence.
        QVERIFY(!b.conta->GetDatiBaseConta().utenteModificaIvaImportoBaseIs);
        b.conta->AggiungiNuoveFunzionalita_ModificaIvaImportoBaseIs();
        QVERIFY(b.conta->GetDatiBaseConta().utenteModificaIvaImportoBaseIs);

        if (transactionsHaveIt) {
            QCOMPARE(ncds(transactions->GetVisteList().GetDefinizioneColonne()), before);
        } else {
            // The column must follow 1111 directly in all three tables, so a column appended at
            // the end would not pass.
            for (qint32 table : {TRANSACTIONS, VATSUMMARY, CARD}) {
                const ColonnaList defs = b.doc->GetTabDati(quint32(table))->GetVisteList().GetDefinizioneColonne();
                QCOMPARE(dopo(defs, 1111), 1131);
            }
            QVERIFY(visibile(vista(transactions, 14), 1131));
            QVERIFY(visibile(vista(b.doc->GetTabDati(CARD), 14), 1131));
            // The definition list has just been shown to contain 1131, so here it is defined but
            // not shown in view 1.
            QVERIFY(!visibile(vista(transactions, 1), 1131));
        }
        // Checked in both data rows, as the VAT codes get their column even when the transactions
        // already had theirs.
        ZDTabDati *vatCodes = b.doc->GetTabDati(VATCODES);
        QCOMPARE(dopo(vatCodes->GetVisteList().GetDefinizioneColonne(), 1019), 1026);
        QVERIFY(visibile(vista(vatCodes, 10), 1026));
        StoriaUndo *history = b.doc->GetStoriaUndo();
        // Up to four tables and the flag change, yet a single undo step is expected.
        QCOMPARE(history->UndoCount(), 1);
        // Once only.
        b.conta->AggiungiNuoveFunzionalita_ModificaIvaImportoBaseIs();
        QCOMPARE(history->UndoCount(), 1);
        QVERIFY(history->UndoOperazione());
        QVERIFY(!b.conta->GetDatiBaseConta().utenteModificaIvaImportoBaseIs);
        // When the transactions had 1131 beforehand, before includes it, so undo must leave that
        // column in place and remove only what the call added.
        QCOMPARE(ncds(transactions->GetVisteList().GetDefinizioneColonne()), before);
        QVERIFY(!vatCodes->GetVisteList().GetDefinizioneColonne().NcdColExist(1026));
    }

    void vatAmountTypeNeedsVat()
    {
        // Subtype 100 is used here, not the 110 of the test above. The call must then change
        // nothing: the flag stays false and no undo step appears.
        LibroConta b(100, 100);
        b.conta->AggiungiNuoveFunzionalita_ModificaIvaImportoBaseIs();
        QVERIFY(!b.conta->GetDatiBaseConta().utenteModificaIvaImportoBaseIs);
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 0);
    }
};

} // namespace zt_contbase_nuovefunzionalita

using zt_contbase_nuovefunzionalita::TestContBaseNuoveFunzionalita;

ZEL_TEST_GUILESS(TestContBaseNuoveFunzionalita)
#include "tst_contbase_nuovefunzionalita.moc"
