// The decoded transactions of the account cards: kept only while a run of
// cards lasts, so that a run reads the books once and a card outside a run
// (or after it) always sees the books as they are.
#include "common/zeltest.h"

#include "zelapp/accounting/schedacontocache.h"

#include <QtTest/QtTest>

namespace zt_schedacontocache {

class TestSchedaContoCache : public QObject
{
    Q_OBJECT
private slots:
    // A script of events: I starts a run, F ends one, G asks for the data.
    // `decodifiche` is how often the books are decoded.
    void decodifiche_data()
    {
        QTest::addColumn<QString>("eventi");
        QTest::addColumn<int>("decodifiche");
        QTest::newRow("outside a run") << "GG" << 2;
        QTest::newRow("one run") << "IGGGF" << 1;
        QTest::newRow("after a run") << "IGFG" << 2;
        QTest::newRow("nested runs") << "IIGFGFG" << 2;
        QTest::newRow("end without start") << "FGIGG" << 2;
        QTest::newRow("before a run not kept") << "GIGG" << 2;
        QTest::newRow("run without cards") << "IFGG" << 2;
    }
    void decodifiche()
    {
        QFETCH(QString, eventi);
        QFETCH(int, decodifiche);
        SchedaContoCache<int> cache;
        int n = 0;
        for (const QChar e : eventi) {
            if (e == QLatin1Char('I')) {
                cache.InizioSerie();
            } else if (e == QLatin1Char('F')) {
                cache.FineSerie();
            } else {
                const std::shared_ptr<int> dati = cache.Get([&n] { return std::make_shared<int>(++n); });
                QVERIFY(dati);
                // Each decoding is its own, the latest one answered.
                QCOMPARE(*dati, n);
            }
        }
        QCOMPARE(n, decodifiche);
    }
};

} // namespace zt_schedacontocache

using zt_schedacontocache::TestSchedaContoCache;

ZEL_TEST_GUILESS(TestSchedaContoCache)
#include "tst_schedacontocache.moc"
