// The fields of a row read in one walk (CampiRiga) give for every number
// what the row itself gives: set fields, unset ones between, before and
// after them, the first and last valid numbers, invalid numbers, texts
// longer than 65,535 units and rows of more fields than the walk keeps
// inline.
#include "common/zeltest.h"

#include "base/data/tiporiga.h"
#include "zelapp/rows/tipomovbase.h"

#include <QtTest/QtTest>

namespace zt_campiriga {

class TestCampiRiga : public QObject
{
    Q_OBJECT

private slots:
    void comeLaRiga_data()
    {
        QTest::addColumn<QList<int>>("ncds");
        QTest::addColumn<int>("lunghezza");
        QTest::newRow("empty row") << QList<int>() << 0;
        QTest::newRow("one field") << QList<int>{1010} << 5;
        QTest::newRow("first and last valid numbers") << QList<int>{1, 32700} << 3;
        QTest::newRow("a transaction row") << QList<int>{2, 1010, 1011, 1020, 1111, 1350, 1351, 1352, 1353, 1354}
                                           << 7;
        QTest::newRow("text above 65535 units") << QList<int>{7, 1352, 1400} << 70000;
        QList<int> molti;
        for (int n = 1000; n < 1200; n += 2)
            molti << n;
        QTest::newRow("more fields than kept inline") << molti << 4;
    }

    void comeLaRiga()
    {
        QFETCH(QList<int>, ncds);
        QFETCH(int, lunghezza);
        TipoRiga riga;
        for (int n : ncds)
            riga.CampoDatiSet(n, QString(lunghezza, QLatin1Char('a' + n % 26)) + QString::number(n));
        const CampiRiga campi(riga.Valori());
        // Every number the fields have, their neighbours and the edges.
        QList<int> chiesti = {-5, 0, 1, 2, 32699, 32700, 32701, 40000};
        for (int n : ncds)
            chiesti << n - 1 << n << n + 1;
        for (int n : chiesti) {
            const QString atteso = riga.CampoDatiGet(n);
            QCOMPARE(campi.Testo(n), atteso);
            QCOMPARE(campi.Testo(n).isNull(), atteso.isNull());
            QCOMPARE(campi.Vista(n).toString(), atteso);
        }
        for (int n : ncds)
            QCOMPARE(campi.Vista(n).size(), qsizetype(lunghezza + QString::number(n).size()));
    }
};

} // namespace zt_campiriga

using zt_campiriga::TestCampiRiga;
ZEL_TEST_GUILESS(TestCampiRiga)
#include "tst_campiriga.moc"
