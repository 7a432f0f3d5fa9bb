// Account cards of income-expense documents and cash books: the rows of an
// account, a category and a VAT account with income, expenses and running
// balance, the opening, carried-forward and totals rows, the contra texts,
// ignored transactions and the balance check against Accounts and
// Categories. Balances are compared with those a full recalculation posts.
#include "common/zeltest.h"
#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QtTest/QtTest>

namespace zt_contcassa_schedaconto {

struct Libro : LibroConta
{
    Libro(qint32 group, qint32 subType) : LibroConta(group, subType), cont(dynamic_cast<ContCassa *>(conta)) {}
    void movimenti(const QList<TipoRiga> &rows)
    {
        set(ContBase::TAB_MOVIMENTI, rows);
        ricalcolaTutto(false);
        ToolMgr::msgMgr->ClearList(true);
    }
    ZDTabDati *scheda(const QString &id, const DatiSelezionaPeriodo &periodo = DatiSelezionaPeriodo())
    {
        SchedaConto_Parametri p;
        p.csContoAttuale = id;
        p.periodo = periodo;
        return cont->SchedaContoCalcola(p);
    }
    // Balance (1025) of an id of Accounts or Categories.
    QString saldo(const QString &id) const
    {
        qint32 table = 0;
        qint64 row = -1;
        if (!cont->TrovaContoTabContoID(id, table, row))
            return QStringLiteral("<none>");
        return cella(table, row, 1025);
    }
    ContCassa *cont = nullptr;
};

// The rows of a card as "SysCod|Account|Category|Income|Expenses|Balance".
QStringList righe(const ZDTabDati *t)
{
    QStringList out;
    for (qint64 i = 0; i < t->count(); ++i) {
        const TipoRiga &r = t->GetRigaList()->at(i);
        out << QStringList{r.CampoDatiGet(2),    r.CampoDatiGet(1357), r.CampoDatiGet(1350),
                           r.CampoDatiGet(1351), r.CampoDatiGet(1352), r.CampoDatiGet(1353)}
                   .join(QLatin1Char('|'));
    }
    return out;
}

QStringList avvisiScheda()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        if (m.testo.startsWith(QStringLiteral("Account balance and account card")))
            out << m.testoAggiuntivo;
    }
    return out;
}

TipoRiga mov(const char *date, const char *account, const char *category, const char *income,
             const char *expenses, const char *text = "")
{
    return rigaConta(
        {{1010, date}, {1357, account}, {1350, category}, {1351, income}, {1352, expenses}, {1012, text}});
}

// A cash book: cash account 1000 with an opening of 100, categories 3000
// and 4000, four dated transactions.
void cassa(Libro &b)
{
    b.set(ContBase::TAB_CONTI, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "100.00"}})});
    b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}}),
                                    rigaConta({{1011, "4000"}, {1012, "Rent"}})});
    b.movimenti({mov("20260110", "", "3000", "250.00", ""), mov("20260320", "", "4000", "", "80.00"),
                 mov("20260405", "", "3000", "20.00", ""), mov("20260501", "", "4000", "", "10.00")});
}

DatiSelezionaPeriodo daAprile()
{
    DatiSelezionaPeriodo periodo;
    periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20261231"));
    return periodo;
}

class TestContCassaSchedaConto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // The cash account's card: opening, every row, totals; its end is the
    // Balance a recalculation posts.
    void cashAccountCard()
    {
        Libro b(130, 100);
        cassa(b);
        ZDTabDati *t = b.scheda(QStringLiteral("1000"));
        QVERIFY(t);
        QCOMPARE(t, b.cont->GetTabSchedaConto());
        QCOMPARE(righe(t), (QStringList{"Opening|||||100.00", "||3000|250.00||350.00", "||4000||80.00|270.00",
                                        "||3000|20.00||290.00", "||4000||10.00|280.00",
                                        "Totals|||270.00|90.00|280.00"}));
        QCOMPARE(CDecimal(b.saldo(QStringLiteral("1000"))), CDecimal(QStringLiteral("280.00")));
        QVERIFY(avvisiScheda().isEmpty());
        QVERIFY(!b.cont->GetDatiBaseConta().DeveRicalcolareTutto);
        // Card rows stand for their transactions.
        QCOMPARE(t->GetRigaList()->at(2).rigaBase, qint64(1));
        QCOMPARE(t->GetRigaList()->at(2).CampoDatiGet(1999), QStringLiteral("20260320"));
    }

    // From 1 April: the earlier rows leave, their balance comes forward on
    // top, the totals count only the rows of the period.
    void periodCarriesForward_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cash account")
            << "1000"
            << QStringList{"CarryForward|||||270.00", "||3000|20.00||290.00", "||4000||10.00|280.00",
                           "Totals|||20.00|10.00|280.00"};
        QTest::newRow("category") << "4000"
                                  << QStringList{"CarryForward|||||-80.00", "||4000||10.00|-90.00",
                                                 "Totals||||10.00|-90.00"};
    }
    void periodCarriesForward()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, rows);
        Libro b(130, 100);
        cassa(b);
        ZDTabDati *t = b.scheda(id, daAprile());
        QCOMPARE(righe(t), rows);
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1010), QStringLiteral("20260401"));
        QVERIFY(t->GetRigaList()->at(t->count() - 1).CampoDatiGet(1012).startsWith(
            QStringLiteral("Total transactions [")));
    }

    // A stale balance: without a period the card asks for a recheck and
    // warns once, naming the id; with a period nothing is checked.
    void balanceCheck()
    {
        Libro b(130, 100);
        cassa(b);
        b.cont->GetTabConti()->GetRigaList()->CampoDatiSet(0, 1025, QStringLiteral("1.00"));
        b.scheda(QStringLiteral("1000"), daAprile());
        QVERIFY(avvisiScheda().isEmpty());
        QVERIFY(!b.cont->GetDatiBaseConta().DeveRicalcolareTutto);
        b.scheda(QStringLiteral("1000"));
        QCOMPARE(avvisiScheda(), QStringList{"1000"});
        QVERIFY(b.cont->GetDatiBaseConta().DeveRicalcolareTutto);
        // A category is checked against its own Balance.
        ToolMgr::msgMgr->ClearList(true);
        b.cont->GetTabCategorie()->GetRigaList()->CampoDatiSet(1, 1025, QStringLiteral("-5.00"));
        b.scheda(QStringLiteral("4000"));
        QCOMPARE(avvisiScheda(), QStringList{"4000"});
    }

    // Income-expense accounting: the account posted without category shows
    // "[*]" on its card; the category rows that follow it show it as their
    // contra account, until a row with account and category; an undated
    // transaction is listed without amounts.
    void contraTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("rows");
        // Rows come in date order: the undated one first.
        QTest::newRow("account")
            << "1000"
            << QStringList{"|1000|3000|||", "|1000|[*]|300.00||300.00", "|1000|3000|50.00||350.00",
                           "Totals|||350.00||350.00"};
        QTest::newRow("first category")
            << "3000"
            << QStringList{"|1000|3000|||", "|[1000]|3000||100.00|-100.00", "|1000|3000|50.00||-50.00",
                           "||3000|5.00||-45.00", "Totals|||55.00|100.00|-45.00"};
        QTest::newRow("second category")
            << "3001" << QStringList{"|[1000]|3001||200.00|-200.00", "Totals||||200.00|-200.00"};
        QTest::newRow("unknown id") << "9999" << QStringList{"Totals|||||"};
    }
    void contraTexts()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, rows);
        Libro b(110, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}}),
                                        rigaConta({{1011, "3001"}, {1012, "Other"}})});
        b.movimenti({mov("20260105", "1000", "", "300.00", ""), mov("20260105", "", "3000", "", "100.00"),
                     mov("20260105", "", "3001", "", "200.00"), mov("20260110", "1000", "3000", "50.00", ""),
                     mov("20260111", "", "3000", "5.00", ""), mov("", "1000", "3000", "7.00", "")});
        ZDTabDati *t = b.scheda(id);
        QCOMPARE(righe(t), rows);
        if (id != QLatin1String("9999"))
            QCOMPARE(CDecimal(b.saldo(id)), CDecimal(rows.last().section(QLatin1Char('|'), 5)));
        QVERIFY(avvisiScheda().isEmpty());
    }

    // The VAT account's card: "[VAT/Sales tax]" before each description and
    // the VAT amount; its end is the VAT account's Balance.
    void vatAccountCard()
    {
        Libro b(110, 110);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                    rigaConta({{1011, "2200"}, {1012, "VAT due"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}})});
        b.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V10"}, {1016, "10"}, {1017, "2200"}})});
        b.movimenti({rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"}, {1351, "110.00"},
                                {1111, "V10"}, {1012, "Sale"}}),
                     rigaConta({{1010, "20260106"}, {1357, "1000"}, {1350, "3000"}, {1351, "50.00"},
                                {1012, "No VAT"}})});
        ZDTabDati *t = b.scheda(QStringLiteral("2200"));
        QCOMPARE(t->count(), qint64(2));
        const TipoRiga &row = t->GetRigaList()->at(0);
        QCOMPARE(row.CampoDatiGet(1012), QStringLiteral("[VAT/Sales tax]Sale"));
        QCOMPARE(CDecimal(row.CampoDatiGet(1351) + row.CampoDatiGet(1352)), CDecimal(QStringLiteral("10.00")));
        const QString fine = t->GetRigaList()->at(1).CampoDatiGet(1353);
        QCOMPARE(CDecimal(fine), CDecimal(b.saldo(QStringLiteral("2200"))));
        QVERIFY(!fine.isEmpty());
        QVERIFY(avvisiScheda().isEmpty());
    }

    // A cost centre's card: the rows that name it, with the amount they
    // post on it; its end is the cost centre's Balance.
    void costCentreCard()
    {
        Libro b(110, 100);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                    rigaConta({{1011, ".P1"}, {1012, "Project"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}})});
        b.movimenti({rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"}, {1351, "40.00"}, {1020, "P1"}}),
                     mov("20260106", "1000", "3000", "5.00", ""),
                     rigaConta({{1010, "20260107"}, {1357, "1000"}, {1350, "3000"}, {1352, "15.00"}, {1020, "P1"}})});
        ZDTabDati *t = b.scheda(QStringLiteral(".P1"));
        QCOMPARE(t->count(), qint64(3));
        QCOMPARE(t->GetRigaList()->at(0).rigaBase, qint64(0));
        QCOMPARE(t->GetRigaList()->at(1).rigaBase, qint64(2));
        const QString fine = t->GetRigaList()->at(2).CampoDatiGet(1353);
        QVERIFY(!fine.isEmpty());
        QCOMPARE(CDecimal(fine), CDecimal(b.saldo(QStringLiteral(".P1"))));
        QVERIFY(avvisiScheda().isEmpty());
    }

    // The cards of every account and category in one run share one reading
    // of the transactions; each card is as it is alone.
    void allCardsInOneRun()
    {
        Libro b(130, 100);
        cassa(b);
        SchedaConto_Parametri p;
        for (const char *id : {"1000", "3000", "4000"})
            p.listaConti.AddConto(QString::fromLatin1(id));
        ZDTabDati *all = b.cont->SchedaContoVisualizza_CreaSchede(p);
        QVERIFY(all);
        QStringList rows = righe(all);
        QCOMPARE(rows.filter(QStringLiteral("Totals|")),
                 (QStringList{"Totals|||270.00|90.00|280.00", "Totals|||270.00||270.00",
                              "Totals||||90.00|-90.00"}));
    }
};

} // namespace zt_contcassa_schedaconto

using zt_contcassa_schedaconto::TestContCassaSchedaConto;
ZEL_TEST(TestContCassaSchedaConto)
#include "tst_contcassa_schedaconto.moc"
