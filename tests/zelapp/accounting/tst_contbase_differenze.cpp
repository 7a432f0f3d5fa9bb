// Where books stop balancing: the difference search over the transactions
// of a double-entry book, and the comparison of account balances between
// two documents.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/messages/tipomessaggio.h"

#include <QtTest/QtTest>

namespace zt_contbase_differenze {

enum : qint32 { ACCOUNTS = 100, CATEGORIES = 101, TRANSACTIONS = 103, DATE = 1010, ACCOUNT = 1011,
                BALANCE = 1025, DEBIT_TOTAL = 1026, CREDIT_TOTAL = 1027, DEBIT = 1350, CREDIT = 1351,
                AMOUNT = 1352 };

// "text | extra | row" of every message posted.
QStringList messages()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        out << QStringLiteral("%1 | %2 | %3").arg(m.testo, m.testoAggiuntivo).arg(m.nrRiga);
    }
    return out;
}

// A transaction: date, debit account, credit account, amount.
QString mov(const char *date, const char *debit, const char *credit, const char *amount)
{
    return QStringLiteral("%1|%2|%3|%4").arg(QLatin1String(date), QLatin1String(debit), QLatin1String(credit),
                                             QLatin1String(amount));
}

TipoRiga riga(const QString &text)
{
    const QStringList f = text.split(QLatin1Char('|'));
    TipoRiga r;
    const qint32 ncds[] = {DATE, DEBIT, CREDIT, AMOUNT};
    for (int i = 0; i < 4; ++i)
        r.CampoDatiSet(ncds[i], f.value(i));
    return r;
}

class TestContBaseDifferenze : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void differenceSearch_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QStringList>("expected");
        const QString both = mov("20240102", "1000", "2000", "100.00");
        QTest::newRow("balanced") << QStringList{both, both} << qint64(-1) << QStringList();
        QTest::newRow("same date rows cancel")
            << QStringList{both, mov("20240103", "1000", "", "40.00"), mov("20240103", "", "2000", "40.00")}
            << qint64(-1) << QStringList();
        QTest::newRow("only the last row")
            << QStringList{both, both, mov("20240105", "1000", "", "25.50")} << qint64(2)
            << QStringList({"Difference starts at row |  | 2",
                            "Possible difference (from row: 3  - to row: 3) | 25.50 | 2"});
        // A date run that does not balance, later made good by another
        // date: the search names the run, the books still do not balance
        // from the first unbalanced row on.
        QTest::newRow("two unbalanced dates")
            << QStringList{mov("20240102", "1000", "", "10.00"), mov("20240102", "1000", "2000", "5.00"),
                               mov("20240103", "", "2000", "4.00"), both}
            << qint64(0)
            << QStringList({"Difference starts at row |  | 0",
                            "Possible difference (from row: 1  - to row: 2) | 10.00 | 0",
                            "Possible difference (from row: 3  - to row: 3) | -4.00 | 2"});
    }
    void differenceSearch()
    {
        QFETCH(QStringList, rows);
        QFETCH(qint64, start);
        QFETCH(QStringList, expected);
        LibroConta b(100, 100);
        b.set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}, {1013, "1"}}), rigaConta({{ACCOUNT, "2000"}, {1013, "1"}})});
        QList<TipoRiga> list;
        for (const QString &r : rows)
            list << riga(r);
        b.set(TRANSACTIONS, list);
        b.ricalcolaTutto(false);
        const QStringList amountsBefore = [&] {
            QStringList out;
            for (qint64 r = 0; r < rows.size(); ++r)
                out << b.cella(TRANSACTIONS, r, AMOUNT);
            return out;
        }();
        ToolMgr::msgMgr->ClearList(true);
        QCOMPARE(b.conta->TrovaDifferenzaRegistrazioni(), start);
        QCOMPARE(messages(), expected);
        for (qint64 r = 0; r < rows.size(); ++r)
            QCOMPARE(b.cella(TRANSACTIONS, r, AMOUNT), amountsBefore.at(int(r)));
    }

    // The user may have switched the pop-up off; the search tells its
    // findings (or the window its "not found", bound to no document and so
    // absent from the document's pane) in the pop-up again.
    void searchSwitchesPopupOn()
    {
        LibroConta b(100, 100);
        ToolMgr::msgMgr->SetMsgDisplay(false);
        b.conta->TrovaDifferenzaRegistrazioni();
        const bool on = ToolMgr::msgMgr->IsMsgDisplay();
        ToolMgr::msgMgr->SetMsgDisplay(true);
        QVERIFY(on);
    }

    void messageCountsRowsFromOne()
    {
        QCOMPARE(ContBase::TrovaDifferenzaRegistrazioni_GetMessage(0, 9),
                 QStringLiteral("Possible difference (from row: 1  - to row: 10)"));
    }

    // Accounts of a double-entry book against the same ids in a second
    // book: equal balances agree; a differing account is named; an id that
    // is an account in one and a category in the other compares with the
    // sign turned and debit and credit swapped.
    void balanceComparison_data()
    {
        QTest::addColumn<int>("secondGroup");
        QTest::addColumn<QString>("secondBalance");
        QTest::addColumn<QString>("secondDebit");
        QTest::addColumn<bool>("alsoDebitCredit");
        QTest::addColumn<bool>("equal");
        QTest::newRow("equal") << 100 << "-150.00" << "50.00" << true << true;
        QTest::newRow("same value, other decimals") << 100 << "-150" << "50" << true << true;
        QTest::newRow("balance differs") << 100 << "-150.01" << "50.00" << false << false;
        QTest::newRow("debit differs, not compared") << 100 << "-150.00" << "60.00" << false << true;
        QTest::newRow("debit differs") << 100 << "-150.00" << "60.00" << true << false;
        QTest::newRow("category in income-expense") << 110 << "150.00" << "200.00" << true << true;
    }
    void balanceComparison()
    {
        QFETCH(int, secondGroup);
        QFETCH(QString, secondBalance);
        QFETCH(QString, secondDebit);
        QFETCH(bool, alsoDebitCredit);
        QFETCH(bool, equal);
        LibroConta first(100, 100);
        first.set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}, {BALANCE, "80.00"}, {DEBIT_TOTAL, "80.00"}}),
                             rigaConta({{ACCOUNT, "3000"}, {BALANCE, "-150.00"}, {DEBIT_TOTAL, "50.00"},
                                        {CREDIT_TOTAL, "200.00"}}),
                             rigaConta({{ACCOUNT, ":S"}, {BALANCE, "9.00"}})});
        LibroConta second(secondGroup, 100);
        const bool categories = secondGroup == 110;
        TipoRiga other = rigaConta({{ACCOUNT, "3000"}, {CREDIT_TOTAL, categories ? "50.00" : "200.00"}});
        other.CampoDatiSet(BALANCE, secondBalance);
        other.CampoDatiSet(DEBIT_TOTAL, secondDebit);
        second.set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}, {BALANCE, "80.00"}, {DEBIT_TOTAL, "80.00"}})});
        if (categories)
            second.set(CATEGORIES, {other});
        else
            second.set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}, {BALANCE, "80"}, {DEBIT_TOTAL, "80"}}), other});
        QCOMPARE(ContBase::Verifica_SaldiContiUguali(first.conta, second.conta, alsoDebitCredit), equal);
        QCOMPARE(messages(), equal ? QStringList()
                                   : QStringList({"Conversion: the account balance is different | 3000 | 1"}));
    }

    void missingDocument()
    {
        LibroConta first(100, 100);
        QVERIFY(!ContBase::Verifica_SaldiContiUguali(first.conta, nullptr, true));
        QVERIFY(!ContBase::Verifica_SaldiContiUguali(nullptr, first.conta, true));
        QVERIFY(messages().isEmpty());
    }
};

} // namespace zt_contbase_differenze

using zt_contbase_differenze::TestContBaseDifferenze;

ZEL_TEST_GUILESS(TestContBaseDifferenze)
#include "tst_contbase_differenze.moc"
