// The accounting report of income-expense books and cash books: only the
// normal layout; each of the two period tables reduced by itself.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "zelapp/zelcassa/accountingreportcassa.h"

#include <QtTest/QtTest>

namespace zt_accountingreportcassa {

// The key of each row: account, group, description or "-".
QString chiavi(ZDTabDati *t)
{
    QStringList out;
    for (qint64 i = 0; t && i < t->count(); ++i) {
        const TipoRiga &r = t->GetRigaList()->at(i);
        QString key = QStringLiteral("-");
        for (qint32 ncd : {1011, 1010, 1012}) {
            if (!r.CampoDatiGet(ncd).isEmpty()) {
                key = r.CampoDatiGet(ncd);
                break;
            }
        }
        out << key;
    }
    return out.join(QLatin1Char(' '));
}

// Income-expense books of 2026. The accounts and the categories both have
// a group "A": in the accounts it totals the cash, in the categories it
// has no member.
struct LibroEntrate : LibroConta
{
    explicit LibroEntrate(qint32 group = 110) : LibroConta(libri(group))
    {
        ricalcolo = ricalcolaTutto(true);
    }
    static LibriEsempio libri(qint32 group)
    {
        return LibriEsempio::condivisi(group, 100)
            .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
            .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1014, "A"}, {1024, "100.00"}}),
                    rigaConta({{1011, "1010"}, {1012, "Bank"}, {1014, "A"}}),
                    rigaConta({{1010, "A"}, {1012, "Assets"}}),
                    rigaConta({{1010, "Z"}, {1012, "No accounts"}})})
            .righe(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}, {1014, "IN"}}),
                                             rigaConta({{1011, "3100"}, {1012, "Unused"}, {1014, "IN"}}),
                                             rigaConta({{1010, "IN"}, {1012, "Income"}, {1014, "TOT"}}),
                                             rigaConta({{1011, "4000"}, {1012, "Rent"}, {1014, "OUT"}}),
                                             rigaConta({{1010, "OUT"}, {1012, "Expenses"}, {1014, "TOT"}}),
                                             rigaConta({{1010, "TOT"}, {1012, "Result"}}),
                                             rigaConta({{1010, "A"}, {1012, "Category group A"}})})
            .registrazioni({rigaConta({{1010, "20260110"}, {1357, "1000"}, {1350, "3000"}, {1351, "250.00"}}),
                            rigaConta({{1010, "20260120"}, {1357, "1000"}, {1350, "4000"}, {1352, "80.00"}})});
    }
    int ricalcolo = -1;
};

class TestAccountingReportCassa : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // The by-class and external kinds are double-entry only: false, and
    // nothing is computed.
    void altriTipi_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("by class") << 1;
        QTest::newRow("external") << 2;
    }
    void altriTipi()
    {
        QFETCH(int, kind);
        LibroEntrate b;
        ProspettoParam p;
        p.tipoProspetto = kind;
        AccountingReportCassa r(b.conta, p);
        QVERIFY(!r.Esegui());
        QVERIFY(!r.GetTabContiPeriodo());
        QVERIFY(!r.GetTabCatPeriodo());
        QVERIFY(!b.doc->GetTabDati(151));
    }

    // Each table with its own group tree: the categories' group A keeps no
    // mark from the cash account of the accounts' group A; groups without
    // kept members go when groups are not kept in advance.
    void tabelleSeparate_data()
    {
        QTest::addColumn<bool>("exclude");
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("categories");
        QTest::newRow("groups kept") << false << "1000 A Z" << "3000 IN 4000 OUT TOT A";
        QTest::newRow("groups without accounts left out") << true << "1000 A" << "3000 IN 4000 OUT TOT";
    }
    void tabelleSeparate()
    {
        QFETCH(bool, exclude);
        QFETCH(QString, accounts);
        QFETCH(QString, categories);
        LibroEntrate b;
        QCOMPARE(b.ricalcolo, 0);
        ProspettoParam p;
        p.opzioneEscludiGruppiSenzaConti = exclude;
        // The tabIdVisibile of the categories does not matter here.
        p.tabIdVisibile = 101;
        AccountingReportCassa r(b.conta, p);
        QVERIFY(r.Esegui());
        QCOMPARE(chiavi(r.GetTabContiPeriodo()), accounts);
        QCOMPARE(chiavi(r.GetTabCatPeriodo()), categories);
    }

    // Books that make only the categories table (a file read without an
    // accounts table): that table is filtered and the run succeeds.
    void soloCategorie()
    {
        LibroEntrate b(130);
        QVERIFY(b.doc->DeleteZelDataUnit(quint32(ContBase::TAB_CONTI)));
        b.conta->VerifyLettoTuttoDaFile();
        QVERIFY(!b.conta->GetTabConti());
        ProspettoParam p;
        AccountingReportCassa r(b.conta, p);
        QVERIFY(r.Esegui());
        QVERIFY(!r.GetTabContiPeriodo());
        QCOMPARE(chiavi(r.GetTabCatPeriodo()), QStringLiteral("3000 IN 4000 OUT TOT A"));
    }
};

} // namespace zt_accountingreportcassa

using zt_accountingreportcassa::TestAccountingReportCassa;
ZEL_TEST_GUILESS(TestAccountingReportCassa)
#include "tst_accountingreportcassa.moc"
