// The Test menu's tool on a multi-currency book made by the program
// (zelmar-example 100.120) with accounts and transactions imported by the
// batch program, open in a document window: the entry fills the missing
// amounts in currency of the active window's book, and one undo step
// restores them.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/app/toolmgrstart.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "devtools/testmenu.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/accounting/contbase.h"

#include <QMdiArea>
#include <QProcessEnvironment>

#include <memory>

namespace zt_testmenubook {

// The single test is one chain: build the books, open them in a window, trigger the menu entry,
// undo, take the window down. Later steps use the row number and the counts taken earlier, so the
// order of the blocks matters.
class TestTestMenuBook : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // The locale pinned: it decides the separators of imported numbers.
    static QProcessEnvironment env()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides the other locale variables, so the settings of the machine cannot
        // change how an amount such as 100.00 is read.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void fillsTheActiveWindowsBook()
    {
        // Accounts go in first because the transactions name them. The four transactions are four
        // cases: two use accounts without a currency, Transfer debits the EUR account 1100, and
        // Kept already brings an amount in currency, 28.00, that differs from its amount, 30.00.
        const QString books =
            LibriEsempio(QStringLiteral("100.120"))
                .ambiente(env())
                .importa("Accounts", "accounts.txt",
                         "Account\tDescription\tBClass\tCurrency\n"
                         "1000\tCash\t1\t\n"
                         "1100\tBank EUR\t1\tEUR\n"
                         "2000\tCapital\t2\t\n"
                         "3000\tCosts\t3\t\n"
                         "4000\tSales\t4\t\n")
                .importa("Transactions", "transactions.txt",
                         "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tExchangeCurrency\tAmountCurrency\n"
                         "20260105\tSale\t1000\t4000\t100.00\t\t\n"
                         "20260106\tTransfer\t1100\t2000\t50.00\t\t\n"
                         "20260107\tCosts\t3000\t1000\t20.00\t\t\n"
                         "20260108\tKept\t1000\t4000\t30.00\t\t28.00\n")
                .fileConProgrammi(m_avvio.path(QString()), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());

        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
        QVERIFY(doc);
        // The helper holds the document from here until rilascia() at the end of the test.
        m_avvio.tieni(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        // The example's books have no basic currency yet: CHF, as the
        // properties dialog would set it.
        QVERIFY(conta->GetDatiBaseConta().MultiDivisa);
        // This writes straight into the base data, so the recalculation has to follow before the
        // table is looked at. CHF is also the value expected further down in the Transfer row.
        conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
        conta->RicalcolaTutto();
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        // Reads a cell as text. The columns can be told from the checks: 1352 gives back the
        // imported Amount, 1371 the AmountCurrency, and 1370 holds the currency code.
        auto cell = [mov](qint64 row, qint32 ncd) {
            QString text;
            mov->CampoDatiGet(row, ncd, text);
            return text;
        };
        // The rows as imported (the example's own rows come first).
        qint64 sale = -1;
        // The search sets sale to the row found. The other three transactions are then addressed
        // as sale + 1 to sale + 3, which relies on the import keeping the order of the text above.
        QVERIFY(mov->TrovaRiga(1012, QStringLiteral("Sale"), sale) && sale >= 0);
        QCOMPARE(cell(sale, 1352), QStringLiteral("100.00"));
        QCOMPARE(cell(sale, 1371), QString());

        // Declared before the window manager, so it is destroyed after it.
        QMdiArea area;
        area.resize(900, 600);
        area.show();
        ZDWindowMangager windows(&area, nullptr);
        // The menu entry works on the active window, so the manager has to be known to ToolMgr
        // before the entry is triggered.
        ToolMgr::SetWinMgr(&windows);
        QVERIFY(windows.showZelWindow(doc));
        QCOMPARE(windows.currentZelWindow()->GetZelCartella(), doc);

        TestMenu menu(QStringLiteral("Test"));
        menu.AddEntries();
        QAction *fill = nullptr;
        // The entry is found by its visible text, so a change of wording in the menu must be made
        // here too.
        for (QAction *a : menu.actions())
            if (a->text() == QLatin1String("Fill missing amounts in currency"))
                fill = a;
        QVERIFY(fill);
        // Both counts are taken just before the trigger, so the checks measure what the entry
        // adds: one undo step, and no reference to the document left behind.
        const int undos = doc->GetStoriaUndo()->UndoCount();
        const int references = doc->ReferenceCount();
        fill->trigger();
        QCOMPARE(doc->ReferenceCount(), references);
        // Sale gets 100.00, a copy of its amount, and its currency cell stays empty. Transfer
        // touches the EUR account, so it gets the code CHF but no amount. Costs gets 20.00. Kept
        // stays at 28.00 although its amount is 30.00: an amount already there is not overwritten.
        QCOMPARE(cell(sale, 1371), QStringLiteral("100.00"));
        QCOMPARE(cell(sale, 1370), QString());
        QCOMPARE(cell(sale + 1, 1370), QStringLiteral("CHF"));
        QCOMPARE(cell(sale + 1, 1371), QString());
        QCOMPARE(cell(sale + 2, 1371), QStringLiteral("20.00"));
        QCOMPARE(cell(sale + 3, 1371), QStringLiteral("28.00"));
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), undos + 1);

        // One undo must clear the three rows that were filled. Kept still shows 28.00, so the undo
        // restores the earlier cells and does not simply empty the column.
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(cell(sale, 1371), QString());
        QCOMPARE(cell(sale + 1, 1370), QString());
        QCOMPARE(cell(sale + 2, 1371), QString());
        QCOMPARE(cell(sale + 3, 1371), QStringLiteral("28.00"));

        area.closeAllSubWindows();
        // The manager is a local object, so ToolMgr must forget it before the function ends, or it
        // would keep a pointer to a destroyed object.
        ToolMgr::SetWinMgr(static_cast<ZDWindowMangager *>(nullptr), nullptr);
        m_avvio.rilascia();
    }
};

} // namespace zt_testmenubook

using zt_testmenubook::TestTestMenuBook;
ZEL_TEST(TestTestMenuBook)
#include "tst_testmenubook.moc"
