// The cash-flow table: per series the opening, In, Out, period end and
// period total of every account, cash accounts in group "1" and the
// changes in group "2", each figure checked to the cent against sums made
// here from the transactions.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/data/tipovistelist.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/cashflow.h"

#include <QtTest/QtTest>

#include <set>

namespace zt_cashflow {

// Dates are yyyymmdd text, so comparing them as strings also orders them in time. The amount is
// always positive here; the side an account stands on gives it its sign.
struct CfMov
{
    const char *date;
    const char *debit;
    const char *credit;
    const char *amount;
};

// Cash 1000 (opening 1000.00) to 1021, counter accounts 100.A and 100.B,
// and a refund that gives revenue 3000 both In and Out.
const CfMov kCfMovimenti[] = {
    {"20120110", "1000", "3000", "500.00"}, {"20120115", "4000", "1000", "120.30"},
    {"20120115", "1000", "1010", "30.00"},  {"20120205", "1010", "3000", "200.00"},
    {"20120210", "4000", "1010", "50.25"},  {"20120220", "3000", "1000", "10.05"},
    {"20120301", "100.A", "2000", "75.00"}, {"20120302", "2000", "100.B", "5.10"},
};

// 1020 and 1021 appear in no transaction, so they stand for cash accounts that never move.
const std::set<QString> kCfCassa{"1000", "1010", "1020", "1021"};
// No transaction sets these against a cash account; both have 2000 on the other side, which is
// what brings the last two branches of cfAttesi into play.
const std::set<QString> kCfContro{"100.A", "100.B"};

// For a cash account, fine is apertura plus movimento. For the others only entrate, uscite and
// movimento are filled. The same struct holds expected figures, figures read from the table and
// group sums.
struct CfAtteso
{
    CDecimal apertura, entrate, uscite, fine, movimento;
};

// The expected figures of one series, from the transactions: a line of each
// side of a transaction, posted by the cash-flow rules.
QMap<QString, CfAtteso> cfAttesi(const QString &start, const QString &end)
{
    QMap<QString, CfAtteso> out;
    // 1000 is the one cash account with an opening balance, the same 1000.00 that figures() writes
    // into its account row. Change one and the other must follow.
    out["1000"].apertura = out["1000"].fine = CDecimal(QStringLiteral("1000.00"));
    // The sign of the amount picks the column, and invert only turns the figure put there. 100.A
    // debited 75.00 with invert gives an In of -75.00 but a movement of +75.00; 100.B credited
    // 5.10 gives an Out of -5.10. Without invert, Out is held as a positive figure.
    auto post = [&](const QString &account, const CDecimal &amount, bool invert) {
        CfAtteso &a = out[account];
        a.movimento += amount;
        const CDecimal turned = invert ? amount.GetInvertSign() : amount;
        if (amount.GetSign() < 0)
            a.uscite -= turned;
        else
            a.entrate += turned;
    };
    for (const CfMov &m : kCfMovimenti) {
        const QString date = QString::fromLatin1(m.date);
        const CDecimal amount(QString::fromLatin1(m.amount));
        // An empty bound means no limit on that side, and both bounds belong to the period.
        const bool before = !start.isEmpty() && date < start;
        const bool after = !end.isEmpty() && date > end;
        const QString sides[2] = {QString::fromLatin1(m.debit), QString::fromLatin1(m.credit)};
        for (int s = 0; s < 2; ++s) {
            const QString account = sides[s];
            const QString contra = sides[1 - s];
            // Debit counts as plus and credit as minus, so a receipt on a cash account is
            // positive.
            const CDecimal signedAmount = s == 0 ? amount : amount.GetInvertSign();
            if (kCfCassa.count(account)) {
                if (after)
                    continue;
                // Earlier transactions go into both the closing and the opening figure, later ones
                // into neither. For 1000 in February, January's +500.00, -120.30 and +30.00 make
                // an opening of 1409.70, and -10.05 makes an end of 1399.65.
                out[account].fine += signedAmount;
                if (before)
                    out[account].apertura += signedAmount;
                else
                    post(account, signedAmount, false);
                continue;
            }
            if (before || after)
                continue;
            // The change is seen from the cash side, so the sign is turned: 3000 credited 500.00
            // against 1000 becomes an In of 500.00. A transfer between two cash accounts never
            // gets here and leaves no change row.
            if (kCfCassa.count(contra))
                post(account, signedAmount.GetInvertSign(), false);
            else if (kCfContro.count(account))
                post(account, signedAmount, true);
            else if (kCfContro.count(contra))
                post(account, signedAmount.GetInvertSign(), false);
        }
    }
    return out;
}

// Both sides of a comparison pass through the same rounding, and a failing QCOMPARE prints the two
// texts.
QString cfTesto(const CDecimal &value)
{
    return value.GetAsQString(CArrotonda(2, 3), false);
}

class TestCashFlow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, ahead of the test functions.
    void initTestCase() { avviaTestContaCondiviso(); }

    // series is the position of the period's column block in the table; start and end go only to
    // cfAttesi. The books are the same for all three rows.
    void figures_data()
    {
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("whole") << 0 << "" << "";
        QTest::newRow("January") << 1 << "20120101" << "20120131";
        QTest::newRow("February") << 2 << "20120201" << "20120229";
    }
    void figures()
    {
        QFETCH(int, series);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QList<TipoRiga> accounts;
        for (const char *id : {"1000", "1010", "1020", "1021", "100.A", "100.B", "2000", "3000", "4000"})
            accounts << rigaConta({{1011, id}, {1012, id}, {1013, "1"}});
        // Indexes follow the list above: 0 is 1000 and 6 is 2000. The two opening balances cancel
        // out, so the books start balanced.
        accounts[0].CampoDatiSet(1024, QStringLiteral("1000.00"));
        accounts[6].CampoDatiSet(1024, QStringLiteral("-1000.00"));
        accounts << rigaConta({{1010, "G"}, {1012, "a group"}}) << rigaConta({{1011, ".P1"}, {1012, "centre"}});
        // The transactions are computed by the books, after the accounts.
        LibroConta libro = LibriEsempio::condivisi(100, 100)
                               .periodo(QStringLiteral("20120101"), QStringLiteral("20121231"))
                               .conti(accounts)
                               .libro();
        QList<TipoRiga> rows;
        for (const CfMov &m : kCfMovimenti) {
            TipoRiga r = rigaConta({{1010, m.date}, {1012, "t"}, {1350, m.debit}, {1351, m.credit}, {1352, m.amount}});
            // The row is completed before it is appended, so rows.size() is the index it is about
            // to take.
            dynamic_cast<ContDoppia *>(libro.conta)->ChangeNotifyTabMov_CalcolaImportiIva(r, rows.size());
            rows << r;
        }
        libro.set(ContBase::TAB_MOVIMENTI, rows);

        CashFlow flow(libro.conta);
        QVERIFY(!flow.GetTabCashFlow());
        QVERIFY(flow.Esegui());
        ZDTabDati *table = flow.GetTabCashFlow();
        QVERIFY(table);
        QCOMPARE(table->GetTipoDataUnit(), 151u);
        QCOMPARE(libro.doc->GetTabDati(151), table);

        // Each series owns a block of columns starting at b: opening, In, Out, period end, total,
        // at b to b + 4.
        const qint32 b = CashFlow::NCD_PRIMA_SERIE + series * CashFlow::NCD_PER_SERIE;
        QStringList headers;
        for (int k = 0; k < 5; ++k)
            headers << table->GetColonnaList().NcdReturnColonna(b + k).intestazione1;
        QCOMPARE(headers, (QStringList{"Opening", "In", "Out", "Period End", "Total Per."}));

        const QMap<QString, CfAtteso> expected = cfAttesi(start, end);
        // Rows are added up per account, because one change account can fill two. Over the whole
        // period 3000 has 700.00 In and 10.05 Out on separate rows, for a total of 689.95.
        QMap<QString, CfAtteso> actual;
        CfAtteso groupCash, groupChanges, sumCash, sumChanges;
        const RigaList &out = *table->GetRigaList();
        QStringList groups;
        for (qint64 i = 0; i < out.count(); ++i) {
            const TipoRiga &r = out.at(i);
            const QString account = r.CampoDatiGet(1011);
            CfAtteso *target;
            // A row without an account is taken as a group row. A stray blank row would also land
            // in groups and fail the comparison below.
            if (account.isEmpty()) {
                groups << r.CampoDatiGet(1010) + ' ' + r.CampoDatiGet(1012);
                target = r.CampoDatiGet(1010) == QLatin1String("1") ? &groupCash : &groupChanges;
            } else {
                QCOMPARE(r.CampoDatiGet(1014), QString(kCfCassa.count(account) ? "1" : "2"));
                // A change account shows In or Out on one row, never both.
                if (!kCfCassa.count(account) && !r.CampoDatiGet(b + 1).isEmpty()
                    && !r.CampoDatiGet(b + 2).isEmpty())
                    QFAIL(qPrintable(account + " has In and Out on one row"));
                target = &actual[account];
                CfAtteso &sum = kCfCassa.count(account) ? sumCash : sumChanges;
                sum.entrate += r.CampoDatiGetDecimal(b + 1);
                sum.uscite += r.CampoDatiGetDecimal(b + 2);
                sum.movimento += r.CampoDatiGetDecimal(b + 4);
            }
            target->apertura += r.CampoDatiGetDecimal(b);
            target->entrate += r.CampoDatiGetDecimal(b + 1);
            target->uscite += r.CampoDatiGetDecimal(b + 2);
            target->fine += r.CampoDatiGetDecimal(b + 3);
            target->movimento += r.CampoDatiGetDecimal(b + 4);
        }
        groups.sort();
        QCOMPARE(groups, (QStringList{"1 Cash accounts", "2 Cash flow total changes"}));

        // Only accounts with In or Out in the first series have rows; the
        // In and Out of each must agree with the transactions.
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            // An account with no expected entry gets default figures, so an unexpected row with
            // amounts fails here.
            const CfAtteso e = expected.value(it.key());
            QCOMPARE(cfTesto(it.value().entrate), cfTesto(e.entrate));
            QCOMPARE(cfTesto(it.value().uscite), cfTesto(e.uscite));
            QCOMPARE(cfTesto(it.value().movimento), cfTesto(e.movimento));
            if (kCfCassa.count(it.key())) {
                QCOMPARE(cfTesto(it.value().apertura), cfTesto(e.apertura));
                QCOMPARE(cfTesto(it.value().fine), cfTesto(e.fine));
            }
        }
        // The loop above sees only accounts that have rows, so a missing one must be caught
        // separately.
        for (const char *id : {"1000", "1010", "3000", "4000"})
            QVERIFY2(actual.contains(id), id);
        QVERIFY(!actual.contains(QStringLiteral("1020")));
        // The group rows are the sums of their members.
        QCOMPARE(cfTesto(groupCash.entrate), cfTesto(sumCash.entrate));
        QCOMPARE(cfTesto(groupCash.uscite), cfTesto(sumCash.uscite));
        QCOMPARE(cfTesto(groupChanges.entrate), cfTesto(sumChanges.entrate));
        QCOMPARE(cfTesto(groupChanges.uscite), cfTesto(sumChanges.uscite));
        QCOMPARE(cfTesto(groupChanges.movimento), cfTesto(sumChanges.movimento));
        QCOMPARE(cfTesto(groupCash.movimento), cfTesto(sumCash.movimento));

        // Views 2, 202 and 201.
        QList<qint32> views;
        for (int i = 0; i < table->GetVisteList().count(); ++i)
            views << table->GetVisteList().GetNrVista(i);
        // The order of the views is checked as well as their numbers.
        QCOMPARE(views, (QList<qint32>{2, 202, 201}));
    }

    // Without an accounts table nothing is made.
    void withoutAccounts()
    {
        // The document is given no accounts table, so Esegui must return false and leave no table
        // in the object or the document.
        OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
        ZelCartella doc(o);
        ContBase conta(&doc, o);
        CashFlow flow(&conta);
        QVERIFY(!flow.Esegui());
        QVERIFY(!flow.GetTabCashFlow());
        QVERIFY(!doc.GetTabDati(151));
    }

    // An account the work rows lack is reported, not posted.
    void unknownAccountReported()
    {
        LibroConta libro(100, 100);
        CashFlow flow(libro.conta);
        QVERIFY(flow.CreaTabella());
        // Cleared after CreaTabella, so that the one message counted below can only come from the
        // posting call.
        ToolMgr::msgMgr->ClearList(true);
        flow.CalcolaSerieValori_PassaMovimenti_RegistraMov(16000, true, false, QStringLiteral("9999"),
                                                           CDecimal(QStringLiteral("1.00")), 3);
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 1);
        QVERIFY(flow.GetRigheLavoro().isEmpty());
    }
};

} // namespace zt_cashflow

using zt_cashflow::TestCashFlow;
// The using line above lets the macro take the bare class name. The moc file is included because a
// Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
ZEL_TEST(TestCashFlow)
#include "tst_cashflow.moc"
