// Income-expense documents and cash books keeping their balances while the
// user types (the before/after hooks of a cell change), the checks of the
// rows of Accounts and Categories, the running balance of a cash book, and
// the full and simple recalculations: walk order, interruption, group
// totals, differences, second currency, the refresh after a command and
// the check before a lock.
#include "common/zeltest.h"
#include "common/finecompiti.h"

#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QtTest/QtTest>

namespace zt_contcassa_ricalcola {

// The messages as "text|extra|column|table:row".
QStringList crMessaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        const ZelDataUnit *unit = qobject_cast<const ZelDataUnit *>(m.GetDataUnit());
        const QString table = unit ? QString::number(unit->GetTipoDataUnit()) : QString();
        out << QStringLiteral("%1|%2|%3|%4:%5").arg(m.testo, m.testoAggiuntivo).arg(m.ncd).arg(table).arg(m.nrRiga);
    }
    return out;
}

// An income-expense type that records the rows its walk visits and can
// cancel the progress at one of them.
class RecordingCassa : public ContCassa
{
public:
    using ContCassa::ContCassa;
    bool ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column) override
    {
        visits << QStringLiteral("%1:%2").arg(table).arg(row);
        if (table == cancelTable && row == cancelRow)
            ToolMgr::GetWaitTool()->Cancel();
        const bool done = ContCassa::ChangeNotifyRigaAfter(table, row, column);
        return done && !(table == stopTable && row == stopRow);
    }
    QStringList visits;
    qint32 cancelTable = 0;
    qint64 cancelRow = -1;
    // A row whose hook fails, which stops the walk.
    qint32 stopTable = 0;
    qint64 stopRow = -1;
};

ContBase *creaRecording(ZelCartella *doc, const OpzioniCreaCartella &o)
{
    return new RecordingCassa(doc, o);
}

struct Libro : LibroConta
{
    explicit Libro(qint32 group, qint32 subType, bool budget = false, bool recording = false)
        : LibroConta(group, subType, budget, recording ? &creaRecording : nullptr)
        , cont(dynamic_cast<ContCassa *>(conta))
        , rec(dynamic_cast<RecordingCassa *>(conta))
    {
    }
    ZDTabDati *tab(qint32 table) const { return doc->GetTabDati(quint32(table)); }
    QStringList celle(qint32 table, qint64 row, std::initializer_list<qint32> ncds) const
    {
        QStringList out;
        for (qint32 ncd : ncds)
            out << cella(table, row, ncd);
        return out;
    }
    // Writes a cell as an edit does: through the table, with both hooks.
    void scrivi(qint32 table, qint64 row, qint32 ncd, const char *text)
    {
        QVERIFY(tab(table)->CampoDatiSet(row, ncd, QString::fromUtf8(text)));
    }
    const DatiBaseConta &dati() const { return cont->GetDatiBaseConta(); }
    ContCassa *cont = nullptr;
    RecordingCassa *rec = nullptr;
};

// A cash book with the cash account 1000 (Opening given) and the
// categories 3000 and 4000 under the group "TOT".
void crCassa(Libro &b, const char *opening = "")
{
    b.set(ContBase::TAB_CONTI, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, opening}})});
    b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}, {1014, "TOT"}}),
                                    rigaConta({{1011, "4000"}, {1012, "Rent"}, {1014, "TOT"}}),
                                    rigaConta({{1010, "TOT"}})});
    b.set(ContBase::TAB_MOVIMENTI, {TipoRiga(), TipoRiga(), TipoRiga(), TipoRiga()});
}

// Income-expense books: accounts 1000 and 1010 under group "A", categories
// 3000 and 4000 under "IN" and "OUT", both under "TOT"; stale balances.
void crLibroBase(Libro &b)
{
    b.set(ContBase::TAB_CONTI,
          {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1014, "A"}, {1024, "100.00"}, {1026, "9.00"}}),
           rigaConta({{1011, "1010"}, {1012, "Bank"}, {1014, "A"}, {1024, "50.00"}, {1025, "3.00"}}),
           rigaConta({{1010, "A"}, {1012, "Assets"}, {1025, "7.00"}})});
    b.set(ContBase::TAB_CATEGORIE,
          {rigaConta({{1011, "3000"}, {1012, "Sales"}, {1014, "IN"}, {1027, "5.00"}}),
           rigaConta({{1010, "IN"}, {1014, "TOT"}}),
           rigaConta({{1011, "4000"}, {1012, "Rent"}, {1014, "OUT"}}),
           rigaConta({{1011, "4100"}, {1012, "Phone"}, {1014, "OUT"}}),
           rigaConta({{1010, "OUT"}, {1014, "TOT"}}),
           rigaConta({{1010, "TOT"}})});
    b.set(ContBase::TAB_MOVIMENTI,
          {rigaConta({{1010, "20260110"}, {1357, "1000"}, {1350, "3000"}, {1351, "250.00"}}),
           rigaConta({{1010, "20260120"}, {1357, "1010"}, {1350, "4000"}, {1352, "80.00"}}),
           rigaConta({{1010, "20260121"}, {1357, "1000"}, {1350, "4100"}, {1352, "20.50"}}),
           rigaConta({{1010, "20260122"}, {1357, "1000"}, {1350, "1010"}, {1352, "30.00"}})});
}

class TestContCassaRicalcola : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // As in a window: a row's new messages replace its old ones (the
        // command mode of tests keeps every message).
        ToolMgr::msgMgr->SetCmdMode(false);
    }
    void cleanupTestCase() { ToolMgr::msgMgr->SetCmdMode(true); }

    // ---- Cell changes ----

    // A new cash-book row, then its Expenses changed: the old amounts come
    // off before the change and the new go on after it.
    void cashBookRowPostsWhileTyping()
    {
        Libro b(130, 100);
        crCassa(b);
        ZDTabDati *mov = b.tab(ContBase::TAB_MOVIMENTI);
        // Before the change the row is empty: nothing is posted.
        QVERIFY(b.cont->ChangeNotifyCampoBefore(ContBase::TAB_MOVIMENTI, 0, -2));
        QCOMPARE(b.celle(ContBase::TAB_CONTI, 0, {1025, 1027}), (QStringList{"", ""}));
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 1, {1025, 1027}), (QStringList{"", ""}));
        QVERIFY(mov->RigaSet(0, rigaConta({{1010, "20260105"}, {1350, "4000"}, {1352, "60.00"}})));
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1359, 1354, 1355, 1356, 1358}),
                 (QStringList{"-60.00", "-60.00", "-60.00", "Rent", "Cash"}));
        QCOMPARE(b.celle(ContBase::TAB_CONTI, 0, {1026, 1027, 1025}), (QStringList{"", "60.00", "-60.00"}));
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 1, {1026, 1027, 1025}), (QStringList{"", "60.00", "-60.00"}));
        QVERIFY(b.dati().DifferenzaMovimenti.isEmpty());
        QVERIFY(b.dati().DeveRicalcolareTotali);

        b.scrivi(ContBase::TAB_MOVIMENTI, 0, 1352, "45.00");
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1359, 1354, 1355}),
                 (QStringList{"-45.00", "-45.00", "-45.00"}));
        QCOMPARE(b.celle(ContBase::TAB_CONTI, 0, {1027, 1025}), (QStringList{"45.00", "-45.00"}));
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 1, {1027, 1025}), (QStringList{"45.00", "-45.00"}));
        // A new category moves the amount from one category to the other.
        b.scrivi(ContBase::TAB_MOVIMENTI, 0, 1350, "3000");
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 1, {1027, 1025}), (QStringList{"", ""}));
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 0, {1027, 1025}), (QStringList{"45.00", "-45.00"}));
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1356), QStringLiteral("Sales"));
        QVERIFY(b.dati().DifferenzaMovimenti.isEmpty());
    }

    // Only the listed columns re-post; a column like Description does not.
    void unlistedColumnIsIgnored()
    {
        Libro b(130, 100);
        crCassa(b);
        b.tab(ContBase::TAB_MOVIMENTI)->RigaSet(0, rigaConta({{1010, "20260105"}, {1350, "4000"}, {1352, "60.00"}}));
        b.cont->GetDatiBaseConta().DeveRicalcolareTotali = false;
        b.scrivi(ContBase::TAB_MOVIMENTI, 0, 1012, "Rent January");
        QVERIFY(!b.dati().DeveRicalcolareTotali);
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("-60.00"));
    }

    // A row locked by a transaction lock keeps its stored amounts (it is
    // not recomputed) but is still posted.
    void lockedRowIsPostedNotRecomputed()
    {
        Libro b(130, 100);
        crCassa(b);
        TipoRiga row = rigaConta({{1010, "20260105"}, {1350, "4000"}, {1352, "60.00"}, {1359, "-60.00"},
                                  {1354, "-70.00"}, {1355, "-70.00"}, {1050, "1"}});
        row.protezione = ContBase::PROTEZIONE_BLOCCO;
        b.tab(ContBase::TAB_MOVIMENTI)->GetRigaList()->RigaSet(0, row);
        b.cont->ChangeNotifyCampoAfter(ContBase::TAB_MOVIMENTI, 0, -1);
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1354, 1050, 1358}), (QStringList{"-70.00", "1", ""}));
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("-70.00"));
        // Unlocked, an edit leaves the lock and recomputes the row.
        row.protezione = 0;
        b.tab(ContBase::TAB_MOVIMENTI)->GetRigaList()->RigaSet(0, row);
        b.cont->ChangeNotifyCampoBefore(ContBase::TAB_MOVIMENTI, 0, -1);
        b.cont->ChangeNotifyCampoAfter(ContBase::TAB_MOVIMENTI, 0, -1);
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1354, 1050}), (QStringList{"-60.00", ""}));
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("-60.00"));
    }

    // Income 107 with a due VAT code of 7 % on the amount with VAT.
    void incomeWithDueVat()
    {
        Libro b(110, 110);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                    rigaConta({{1011, "2200"}, {1012, "VAT due"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}, {1042, "V7"}})});
        b.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V7"}, {1015, "1"}, {1016, "7"}, {1017, "2200"}})});
        b.set(ContBase::TAB_MOVIMENTI, {TipoRiga()});
        QVERIFY(b.tab(ContBase::TAB_MOVIMENTI)
                    ->RigaSet(0, rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"}, {1351, "107.00"},
                                            {1111, "V7"}})));
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1359, 1354, 1355, 1120}),
                 (QStringList{"107.00", "107.00", "100.00", "VAT due"}));
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("107.00"));
        QCOMPARE(b.cella(ContBase::TAB_CATEGORIE, 0, 1025), QStringLiteral("100.00"));
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 1, 1025), QStringLiteral("-7.00"));
        QVERIFY2(b.dati().DifferenzaMovimenti.isEmpty(), qPrintable(b.dati().DifferenzaMovimenti.toString()));
        QCOMPARE(b.tab(ContBase::TAB_MOVIMENTI)->GetTipoErroreRiga(0), 0);
    }

    // A changed Category forces the category's VatCode into the row; with
    // per-transaction amount types the code's variable values follow.
    void categoryGivesVatCode_data()
    {
        QTest::addColumn<bool>("perTransaction");
        QTest::addColumn<QStringList>("expected"); // 1111 1116 1131
        QTest::newRow("amount type fixed") << false << QStringList{"V8", "", "1"};
        QTest::newRow("amount type per transaction") << true << QStringList{"V8", "50", "1"};
    }
    void categoryGivesVatCode()
    {
        QFETCH(bool, perTransaction);
        QFETCH(QStringList, expected);
        Libro b(110, 110);
        b.cont->GetDatiBaseConta().utenteModificaIvaImportoBaseIs = perTransaction;
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}}), rigaConta({{1011, "1170"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "4000"}, {1042, "V8"}}), rigaConta({{1011, "4100"}})});
        b.set(ContBase::TAB_IVACOD,
              {rigaConta({{1011, "V8"}, {1016, "8"}, {1017, "1170"}, {1018, "1"}, {1026, "50"}}),
               rigaConta({{1011, "V2"}, {1016, "2"}, {1017, "1170"}})});
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "4100"}, {1352, "10.00"}, {1111, "V2"}})});
        b.scrivi(ContBase::TAB_MOVIMENTI, 0, 1350, "4000");
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1111, 1116, 1131}), expected);
        // A category without a code leaves the code typed.
        b.scrivi(ContBase::TAB_MOVIMENTI, 0, 1350, "4100");
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1111), QStringLiteral("V8"));
    }

    void budgetRowPostsNothing()
    {
        Libro b(110, 100, true);
        crLibroBase(b);
        b.set(ContBase::TAB_BUDGET, {TipoRiga()});
        const QStringList before = b.celle(ContBase::TAB_CONTI, 0, {1025, 1026, 1027});
        QVERIFY(b.tab(ContBase::TAB_BUDGET)
                    ->RigaSet(0, rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"}, {1351, "70.00"}})));
        QCOMPARE(b.celle(ContBase::TAB_BUDGET, 0, {1359, 1354, 1356, 1358}),
                 (QStringList{"70.00", "70.00", "Sales", "Cash"}));
        QCOMPARE(b.celle(ContBase::TAB_CONTI, 0, {1025, 1026, 1027}), before);
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 0, {1025, 1026}), (QStringList{"", ""}));
        QVERIFY(b.dati().DifferenzaMovimenti.isEmpty());
    }

    // ---- Accounts and Categories ----

    // One id in both tables: each row gets "This account/category already
    // exists", on an edit and in a full recalculation.
    void duplicateIdInBothTables()
    {
        Libro b(110, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}})});
        b.scrivi(ContBase::TAB_CATEGORIE, 0, 1011, "1000");
        QCOMPARE(crMessaggi(), QStringList{QStringLiteral("This account/category already exists|1000|1011|101:0")});
        QCOMPARE(b.tab(ContBase::TAB_CATEGORIE)->GetTipoErroreRiga(0), 2);
        b.cont->RicalcolaTutto();
        QStringList got = crMessaggi();
        got.sort();
        QCOMPARE(got, (QStringList{QStringLiteral("This account/category already exists|1000|1011|100:0"),
                                   QStringLiteral("This account/category already exists|1000|1011|101:0")}));
        QCOMPARE(b.tab(ContBase::TAB_CONTI)->GetTipoErroreRiga(0), 2);
    }

    // A new id typed into an empty row takes the Gr of the nearest row
    // above with an id and a Gr; the first row is never looked at.
    void newAccountTakesGroupOfRowAbove_data()
    {
        QTest::addColumn<int>("emptyRowsAbove");
        QTest::addColumn<QString>("expected");
        QTest::newRow("below account 1000") << 1 << "10";
        QTest::newRow("only the first row above") << 0 << "";
    }
    void newAccountTakesGroupOfRowAbove()
    {
        QFETCH(int, emptyRowsAbove);
        QFETCH(QString, expected);
        Libro b(110, 100);
        QList<TipoRiga> rows;
        for (int i = 0; i < emptyRowsAbove; ++i)
            rows << TipoRiga();
        rows << rigaConta({{1011, "1000"}, {1014, "10"}}) << TipoRiga() << TipoRiga();
        b.set(ContBase::TAB_CONTI, rows);
        const qint64 row = emptyRowsAbove + 2;
        b.scrivi(ContBase::TAB_CONTI, row, 1011, "2000");
        QCOMPARE(b.cella(ContBase::TAB_CONTI, row, 1014), expected);
        QCOMPARE(b.cella(ContBase::TAB_CONTI, row, 1011), QStringLiteral("2000"));
    }

    void openingSetsBalance()
    {
        Libro b(110, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1026, "50.00"}, {1027, "20.00"}})});
        b.cont->GetDatiBaseConta().DeveRicalcolareTotali = false;
        b.scrivi(ContBase::TAB_CONTI, 0, 1024, "100.00");
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("130.00"));
        QVERIFY(b.dati().DeveRicalcolareTotali);
        // Budget and Prior ask for the totals, a Description does not.
        b.cont->GetDatiBaseConta().DeveRicalcolareTotali = false;
        b.scrivi(ContBase::TAB_CONTI, 0, 1012, "Cash");
        QVERIFY(!b.dati().DeveRicalcolareTotali);
        b.scrivi(ContBase::TAB_CONTI, 0, 1035, "10.00");
        QVERIFY(b.dati().DeveRicalcolareTotali);
    }

    // ---- Running balance of a cash book ----

    void runningBalance_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QList<QStringList>>("rows"); // income, expenses
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty row kept out")
            << "200.00"
            << QList<QStringList>{{"30.00", ""}, {"", "50.00"}, {"", ""}, {"", "180.00"}}
            << QStringList{"230.00", "180.00", "", ""};
        QTest::newRow("down to zero") << "100.00" << QList<QStringList>{{"50.00", ""}, {"", "150.00"}}
                                      << QStringList{"150.00", ""};
        QTest::newRow("no opening") << "" << QList<QStringList>{{"", "20.00"}, {"5.00", "1.00"}}
                                    << QStringList{"-20.00", "-16.00"};
    }
    void runningBalance()
    {
        QFETCH(QString, opening);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, expected);
        Libro b(130, 100);
        crCassa(b, opening.toUtf8().constData());
        QList<TipoRiga> mov;
        for (const QStringList &r : rows) {
            TipoRiga row;
            if (!r[0].isEmpty() || !r[1].isEmpty())
                row = rigaConta({{1010, "20260105"}, {1350, "4000"}});
            row.CampoDatiSet(1351, r[0]);
            row.CampoDatiSet(1352, r[1]);
            if (!row.IsRigaVuota())
                row.CampoDatiSet(1353, QStringLiteral("999.00")); // stale
            mov << row;
        }
        b.set(ContBase::TAB_MOVIMENTI, mov);
        b.cont->RicalcolaTutto();
        QStringList got;
        for (int i = 0; i < rows.size(); ++i)
            got << b.cella(ContBase::TAB_MOVIMENTI, i, 1353);
        QCOMPARE(got, expected);
    }

    // An edit followed by the refresh after the command moves the running
    // balance of every row below it.
    void runningBalanceAfterCommand()
    {
        Libro b(130, 100);
        crCassa(b, "200.00");
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "30.00"}}),
                                        rigaConta({{1010, "20260106"}, {1350, "4000"}, {1352, "50.00"}})});
        b.cont->RicalcolaTutto();
        b.scrivi(ContBase::TAB_MOVIMENTI, 0, 1351, "40.00");
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 1, 1353), QStringLiteral("180.00"));
        b.doc->ChangeNotifyAfterCommand(true);
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1353}) + b.celle(ContBase::TAB_MOVIMENTI, 1, {1353}),
                 (QStringList{"240.00", "190.00"}));
        QVERIFY(!b.dati().DeveRicalcolareTotali);
        // An income-expense accounting has no running balance.
        Libro s(110, 100);
        crLibroBase(s);
        s.cont->RicalcolaSaldo(false);
        QCOMPARE(s.cella(ContBase::TAB_MOVIMENTI, 0, 1353), QString());
    }

    // ---- Full recalculation ----

    void rebuildsBalancesAndTotals_data()
    {
        QTest::addColumn<bool>("byCommand");
        QTest::newRow("RicalcolaTutto") << false;
        QTest::newRow("calc_all") << true;
    }
    void rebuildsBalancesAndTotals()
    {
        QFETCH(bool, byCommand);
        Libro b(110, 100);
        crLibroBase(b);
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        d.DeveRicalcolareTutto = d.DeveRicalcolareTotali = true;
        d.DifferenzaMovimenti = CStringW(QStringLiteral("9.00"));
        // Twice: a repeated run gives the same figures.
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(b.ricalcolaTutto(byCommand), 0);
            // Accounts: Opening + Income - Expenses; 1010 receives the
            // transfer of 30 as income.
            QCOMPARE(b.celle(ContBase::TAB_CONTI, 0, {1026, 1027, 1025}),
                     (QStringList{"250.00", "50.50", "299.50"}));
            QCOMPARE(b.celle(ContBase::TAB_CONTI, 1, {1026, 1027, 1025}), (QStringList{"30.00", "80.00", ""}));
            QCOMPARE(b.celle(ContBase::TAB_CONTI, 2, {1024, 1026, 1027, 1025}),
                     (QStringList{"150.00", "280.00", "130.50", "299.50"}));
            QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 0, {1026, 1027, 1025}), (QStringList{"250.00", "", "250.00"}));
            QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 4, {1027, 1025}), (QStringList{"100.50", "-100.50"}));
            QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 5, {1026, 1027, 1025}),
                     (QStringList{"250.00", "100.50", "149.50"}));
            QVERIFY(d.DifferenzaMovimenti.isEmpty());
            QVERIFY(!d.DeveRicalcolareTotali);
            QVERIFY(!d.DeveRicalcolareTutto);
            QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 3, {1356, 1358}), (QStringList{"Bank", "Cash"}));
        }
    }

    void walkOrder()
    {
        Libro b(110, 110, false, true);
        crLibroBase(b);
        b.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V1"}, {1016, "1"}})});
        b.cont->RicalcolaTutto();
        QCOMPARE(b.rec->visits.join(QLatin1Char(' ')),
                 QStringLiteral("101:0 101:1 101:2 101:3 101:4 101:5 100:0 100:1 100:2 110:0 103:0 103:1 103:2 103:3"));
    }

    // A cancelled run: "Recalculation interrupted", no running balance, no
    // totals, and the document stays marked for a full recalculation.
    // A run that a row's hook stopped failed: the progress must not call
    // it done; one that walked every row did not fail.
    void aStoppedRunIsNotDone_data()
    {
        QTest::addColumn<qint64>("stopRow");
        QTest::addColumn<bool>("failed");
        QTest::newRow("every row walked") << qint64(-1) << false;
        QTest::newRow("stopped at a transaction") << qint64(0) << true;
    }
    void aStoppedRunIsNotDone()
    {
        QFETCH(qint64, stopRow);
        QFETCH(bool, failed);
        Libro b(130, 100, false, true);
        crLibroBase(b);
        b.rec->stopTable = ContBase::TAB_MOVIMENTI;
        b.rec->stopRow = stopRow;
        const QStringList ends = ZelTest::FineDeiCompiti([&] { b.cont->RicalcolaTutto(); });
        QCOMPARE(ends, QStringList{QStringLiteral("Recalculation in progress|%1|0").arg(int(failed))});
        QCOMPARE(b.dati().DeveRicalcolareTutto, failed);
    }

    void cancelledRun()
    {
        Libro b(130, 100, false, true);
        crCassa(b, "200.00");
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "30.00"}}),
                                        rigaConta({{1010, "20260106"}, {1350, "4000"}, {1352, "50.00"}})});
        b.cont->GetDatiBaseConta().DeveRicalcolareTutto = true;
        b.rec->cancelTable = ContBase::TAB_MOVIMENTI;
        b.rec->cancelRow = 0;
        b.cont->RicalcolaTutto();
        ToolMgr::GetWaitTool()->Reset();
        QVERIFY(crMessaggi().contains(QStringLiteral("Recalculation interrupted||0|:-1")));
        QVERIFY(b.rec->visits.endsWith(QStringLiteral("103:0")));
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1353), QString());
        QCOMPARE(b.cella(ContBase::TAB_CATEGORIE, 0, 1025), QStringLiteral("30.00"));
        QCOMPARE(b.cella(ContBase::TAB_CATEGORIE, 2, 1025), QString()); // no group totals
        QVERIFY(b.dati().DeveRicalcolareTutto);
        // The first row was posted before the cancel took effect.
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1025), QStringLiteral("230.00"));
        // A run to the end clears the marks.
        b.rec->cancelTable = 0;
        b.cont->RicalcolaTutto();
        QVERIFY(!b.dati().DeveRicalcolareTutto);
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 1, 1353), QStringLiteral("180.00"));
        QCOMPARE(b.cella(ContBase::TAB_CATEGORIE, 2, 1025), QStringLiteral("-20.00"));
    }

    // BudgetDifference and PriorDifference: Balance minus the comparison
    // in every row once one row has a comparison, else empty everywhere.
    void differences()
    {
        Libro b(110, 100);
        crLibroBase(b);
        b.cont->RicalcolaTutto();
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 0, {1036, 1038}), (QStringList{"", ""}));
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 2, {1036, 1038}), (QStringList{"", ""}));
        b.tab(ContBase::TAB_CATEGORIE)->GetRigaList()->CampoDatiSet(2, 1035, QStringLiteral("-90.00"));
        b.tab(ContBase::TAB_CATEGORIE)->GetRigaList()->CampoDatiSet(0, 1037, QStringLiteral("200.00"));
        b.cont->RicalcolaSemplice();
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 2, {1025, 1035, 1036}), (QStringList{"-80.00", "-90.00", "10.00"}));
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 0, {1036, 1038}), (QStringList{"250.00", "50.00"}));
        // The group sums its members' budgets.
        QCOMPARE(b.celle(ContBase::TAB_CATEGORIE, 4, {1035, 1036}), (QStringList{"-90.00", "-10.50"}));
        QCOMPARE(b.celle(ContBase::TAB_CONTI, 0, {1036, 1038}), (QStringList{"", ""}));
    }

    // With a second currency a group row's currency-2 columns are the sums
    // of its members', not a conversion of the group's own amounts.
    void secondCurrencyOfGroups()
    {
        Libro b(110, 140);
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        d.Divisa2 = QStringLiteral("EUR");
        d.Divisa2_Molt = CStringW(QStringLiteral("1"));
        d.Divisa2_Cambio = CStringW(QStringLiteral("1.5"));
        d.ArrotondaDivisa2 = CArrotonda(2, 3);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1014, "G"}, {1024, "0.01"}}),
                                    rigaConta({{1011, "1010"}, {1014, "G"}, {1024, "0.01"}}),
                                    rigaConta({{1010, "G"}})});
        b.set(ContBase::TAB_MOVIMENTI, {TipoRiga()});
        b.cont->RicalcolaTutto();
        const QString member = b.cella(ContBase::TAB_CONTI, 0, 1055);
        QVERIFY(!member.isEmpty());
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 2, 1024), QStringLiteral("0.02"));
        CStringW sum(member);
        sum.ImportoAddiziona(CStringW(member), CArrotonda(2, 3));
        CStringW ofGroup;
        b.cont->Cambio_CambiaInDivisa2(CStringW(QStringLiteral("0.02")), ofGroup);
        QVERIFY2(sum.toString() != ofGroup.toString(), "the fixture must round differently");
        QCOMPARE(b.celle(ContBase::TAB_CONTI, 2, {1055, 1058}), (QStringList{sum.toString(), sum.toString()}));
    }

    // ---- Refresh after a command, simple recalculation ----

    void afterCommand_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("refresh") << true << false << true;
        QTest::newRow("flag false") << false << false << false;
        QTest::newRow("manual recalculation") << true << true << false;
    }
    void afterCommand()
    {
        QFETCH(bool, flag);
        QFETCH(bool, manual);
        QFETCH(bool, refreshed);
        Libro b(110, 100);
        crLibroBase(b);
        b.cont->RicalcolaTutto();
        b.cont->GetDatiBaseConta().RicalcoloManuale = manual;
        b.scrivi(ContBase::TAB_MOVIMENTI, 1, 1352, "100.00");
        QVERIFY(b.dati().DeveRicalcolareTotali);
        b.cont->ChangeNotifyAfterCommand(flag);
        QCOMPARE(b.cella(ContBase::TAB_CATEGORIE, 4, 1025), refreshed ? QStringLiteral("-120.50")
                                                                        : QStringLiteral("-100.50"));
        QCOMPARE(b.dati().DeveRicalcolareTotali, !refreshed);
        // The account itself is always current.
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 1, 1025), QStringLiteral("-20.00"));
    }

    // The row checks of the simple recalculation post the rows' errors;
    // those of the refresh after a command only mark them.
    void rowChecks()
    {
        Libro b(110, 100);
        crLibroBase(b);
        b.tab(ContBase::TAB_CONTI)->GetRigaList()->CampoDatiSet(1, 1014, QStringLiteral("NONE"));
        b.cont->GetDatiBaseConta().DeveRicalcolareTotali = true;
        b.cont->ChangeNotifyAfterCommand(true);
        QCOMPARE(b.tab(ContBase::TAB_CONTI)->GetTipoErroreRiga(1), 2);
        QCOMPARE(crMessaggi(), QStringList());
        b.cont->RicalcolaSemplice();
        QCOMPARE(crMessaggi().size(), 1);
        QVERIFY(crMessaggi().at(0).endsWith(QStringLiteral("|NONE|1014|100:1")));
    }

    void roundsAmountsAgain()
    {
        Libro b(110, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1024, "1.005"}, {1035, "2.004"}})});
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1351, "3.125"}, {1352, "0.001"}})});
        QVERIFY(b.cont->ArrotondaImportiTutti());
        QCOMPARE(b.celle(ContBase::TAB_CONTI, 0, {1024, 1035}), (QStringList{"1.01", "2.00"}));
        QCOMPARE(b.celle(ContBase::TAB_MOVIMENTI, 0, {1351, 1352}), (QStringList{"3.13", ""}));
    }

    // ---- Check before a lock ----

    void errorsBeforeLock()
    {
        Libro b(130, 100);
        crCassa(b, "10.00");
        b.cont->GetDatiBaseConta().DataRegistrazioneObbligatoria = false;
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "30.00"}}),
                                        rigaConta({{1350, "4000"}, {1352, "5.00"}}),
                                        rigaConta({{1010, "20260107"}, {1350, "9999"}, {1352, "1.00"}})});
        b.cont->RicalcolaTutto();
        QCOMPARE(b.tab(ContBase::TAB_MOVIMENTI)->GetTipoErroreRiga(1), 0);
        b.tab(ContBase::TAB_MOVIMENTI)->GetRigaList()->CampoDatiSet(0, 1353, QString());
        DatiVerificaBlocco result;
        QVERIFY(b.cont->Blocco_TrovaErroriNelleRegistrazioni(result));
        QVERIFY(result.TrovatiErrori);
        QCOMPARE(b.tab(ContBase::TAB_MOVIMENTI)->GetTipoErroreRiga(0), 0);
        QCOMPARE(b.tab(ContBase::TAB_MOVIMENTI)->GetTipoErroreRiga(1), 2);
        QCOMPARE(b.tab(ContBase::TAB_MOVIMENTI)->GetTipoErroreRiga(2), 2);
        QVERIFY(!b.dati().DataRegistrazioneObbligatoria);
        // The running balance was brought up to date first.
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1353), QStringLiteral("40.00"));
        QVERIFY(crMessaggi().join(QLatin1Char('\n')).contains(QStringLiteral("Category not found|9999")));
        // Dated rows with known categories pass.
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "30.00"}})});
        DatiVerificaBlocco clean;
        QVERIFY(!b.cont->Blocco_TrovaErroriNelleRegistrazioni(clean));
    }
};

} // namespace zt_contcassa_ricalcola
using zt_contcassa_ricalcola::TestContCassaRicalcola;
ZEL_TEST(TestContCassaRicalcola)
#include "tst_contcassa_ricalcola.moc"
