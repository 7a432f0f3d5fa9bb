// The journal table (the transactions of the journal period, each keeping
// its row index) and the dates of period codes.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/common/waittool.h"

#include <QtTest/QtTest>

namespace zt_contbase_giornale {

struct GcLibro
{
    GcLibro()
        : libro(LibriEsempio::condivisi(100, 100)
                    .periodo(QStringLiteral("20250101"), QStringLiteral("20251231"))
                    .registrazioni({rigaConta({{1010, "20250310"}, {1012, "C"}}),
                                    rigaConta({{1010, "20250105"}, {1012, "A"}}), rigaConta({{1012, "undated"}}),
                                    rigaConta({{1010, "20250620"}, {1012, "D"}}),
                                    rigaConta({{1010, "20250105"}, {1012, "B"}})}))
    {
    }
    LibroConta libro;
};

class TestContBaseGiornale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // Rows within the period in date order (equal dates keep their order,
    // undated rows first), each with the index of its transaction row; a
    // period without transactions gives exactly one empty row; a sort
    // column of 0 keeps the table order.
    void journal_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("expected"); // description@origin
        QTest::newRow("all by date") << "" << "" << 1010
                                     << QStringList{"undated@2", "A@1", "B@4", "C@0", "D@3"};
        QTest::newRow("all in table order") << "" << "" << 0
                                            << QStringList{"C@0", "A@1", "undated@2", "D@3", "B@4"};
        QTest::newRow("first quarter") << "20250101" << "20250331" << 1010 << QStringList{"A@1", "B@4", "C@0"};
        QTest::newRow("ends included") << "20250310" << "20250620" << 1010 << QStringList{"C@0", "D@3"};
        QTest::newRow("empty period") << "20250701" << "20250731" << 1010 << QStringList{"@-1"};
    }
    void journal()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, sort);
        QFETCH(QStringList, expected);
        GcLibro b;
        DatiSelezionaPeriodo &p = b.libro.conta->GetDatiBaseConta().Giornale;
        if (!start.isEmpty())
            p.SetPeriodo(start, end);
        p.ncdCampoPerSort = sort;
        ZDTabDati *table = b.libro.conta->GiornaleCalcola(false);
        QVERIFY(table);
        QStringList actual;
        for (qint64 i = 0; i < table->count(); ++i) {
            const TipoRiga &r = table->GetRigaList()->at(i);
            actual << r.CampoDatiGet(1012) + '@' + QString::number(r.rigaBase);
            if (r.rigaBase < 0)
                QVERIFY(r.IsRigaVuota());
        }
        QCOMPARE(actual, expected);
        QCOMPARE(table->GetTipoDataUnit(), 160u);
        QCOMPARE(table->GetOrdine(), 97);
        QCOMPARE(table->GetCopiaDi(), 103);
        QVERIFY(table->GetHeader().startsWith(QStringLiteral("Journal")));
        QCOMPARE(table->GetHeader().contains(QLatin1Char('[')), !start.isEmpty());
        // The transactions themselves are untouched.
        QCOMPARE(b.libro.cella(ContBase::TAB_MOVIMENTI, 0, 1012), QStringLiteral("C"));
    }

    // A cash book's running balances are made right first when asked, so
    // the journal shows them as they are; not asked, the rows are copied
    // as they stand.
    void cashBookRunningBalance_data()
    {
        QTest::addColumn<bool>("recalculate");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("recalculated") << true << QStringList{"230.00", "180.00"};
        QTest::newRow("as stored") << false << QStringList{"1.00", "2.00"};
    }
    void cashBookRunningBalance()
    {
        QFETCH(bool, recalculate);
        QFETCH(QStringList, expected);
        LibroConta libro(130, 100);
        libro.conta->GetDatiBaseConta().Giornale.ncdCampoPerSort = 0;
        libro.set(ContBase::TAB_CONTI, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "200.00"}})});
        libro.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1012, "Sales"}}),
                                            rigaConta({{1011, "4000"}, {1012, "Rent"}})});
        libro.set(ContBase::TAB_MOVIMENTI,
                  {rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "30.00"}}),
                   rigaConta({{1010, "20260106"}, {1350, "4000"}, {1352, "50.00"}})});
        libro.conta->RicalcolaTutto();
        // Stale balances, as a set of rows pasted without the refresh leaves.
        ZDTabDati *mov = libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        mov->GetRigaList()->CampoDatiSet(0, 1353, QStringLiteral("1.00"));
        mov->GetRigaList()->CampoDatiSet(1, 1353, QStringLiteral("2.00"));
        ZDTabDati *table = libro.conta->GiornaleCalcola(recalculate);
        QVERIFY(table);
        QCOMPARE((QStringList{table->GetRigaList()->at(0).CampoDatiGet(1353),
                              table->GetRigaList()->at(1).CampoDatiGet(1353)}),
                 expected);
    }

    void cancelled()
    {
        GcLibro b;
        WaitToolAccess outer(10);
        outer->Cancel();
        QVERIFY(!b.libro.conta->GiornaleCalcola(false));
        outer->Reset();
    }

    // Period codes counted from the opening date; an empty code gives the
    // opening, respectively the closing date.
    void periods_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("empty") << "" << "20250101" << "20251231";
        QTest::newRow("2Q") << "2Q" << "20250401" << "20250630";
        QTest::newRow("3M") << "3M" << "20250301" << "20250331";
    }
    void periods()
    {
        QFETCH(QString, code);
        QFETCH(QString, start);
        QFETCH(QString, end);
        GcLibro b;
        QCOMPARE(b.libro.conta->StartPeriod(code), start);
        QCOMPARE(b.libro.conta->EndPeriod(code), end);
    }
};

} // namespace zt_contbase_giornale

using zt_contbase_giornale::TestContBaseGiornale;
ZEL_TEST(TestContBaseGiornale)
#include "tst_contbase_giornale.moc"
