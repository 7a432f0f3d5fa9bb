/*
 * Checks the static system queries, the listing of font families into a record and the type that
 * holds a row and a column. Expected values are either literals or asked from Qt at run time, so
 * the checks do not depend on the fonts or home folder of one machine. The default locale is
 * process-wide, so the slot that changes it sets it to en_US again.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QtGui/QFontDatabase>
#include <QtGui/QStandardItemModel>

#include "system/contcampo.h"
#include "system/csystem.h"
#include "system/posizione.h"

namespace zt_csystem {

class tst_CSystem : public QObject
{
    Q_OBJECT
private slots:
    void macOsNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("5") << 5 << "Mac OS X Panther";
        QTest::newRow("6") << 6 << "Mac OS X Tiger";
        QTest::newRow("7") << 7 << "Mac OS X Leopard";
        QTest::newRow("8") << 8 << "Mac OS X Snow Leopard";
        QTest::newRow("9") << 9 << "Mac OS X Lion";
        QTest::newRow("10") << 10 << "Mac OS X Mountain Lion";
        QTest::newRow("11") << 11 << "Mac OS X Mavericks";
        // 0x0109 is 256 + 9; the 256 must drop out, which leaves 9 and so the same name as the
        // plain row "9".
        QTest::newRow("high bits ignored") << 0x0109 << "Mac OS X Lion";
        QTest::newRow("4") << 4 << "Mac Unknow";
        QTest::newRow("12") << 12 << "Mac Unknow";
    }
    void macOsNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(CSystem::MacOsNameFromVersion(code), name);
    }

    void macDetails()
    {
        QCOMPARE(CSystem::MacSystemDetails(10, 7, 5, QStringLiteral("de_CH")),
                 QStringLiteral("Macintosh; Intel Mac OS X 10_7_5; de_CH"));
    }

    void runningSystem()
    {
        QVERIFY(!CSystem::GetOsName().isEmpty());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
        QVERIFY(CSystem::GetSystemDetails().endsWith(QLatin1String("; de_CH")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(CSystem::GetWindowVersion(), 0);
        QCOMPARE(CSystem::GetHomePath(), QDir::homePath());
        QCOMPARE(CSystem::GetCodePageInUse(), int(QLocale::system().language()));
    }

    void pixelRatio()
    {
        QCOMPARE(CSystem::PixelRatioMM(200.0, 800), 0.25);
        // 200 mm over 800 pixels gives 0.25 mm per pixel, while a height of zero pixels must give
        // 0.0 instead of a division by zero.
        QCOMPARE(CSystem::PixelRatioMM(200.0, 0), 0.0);
        QVERIFY(CSystem::GetScreenHeightPx(0) > 0);   // the offscreen platform has one screen
        QCOMPARE(CSystem::GetScreenHeightPx(99), 0);
        QCOMPARE(CSystem::GetScreenHeigthPixelRatioMM(99, 0.0), 0.0);
        const double ratio = CSystem::GetScreenWidthPixelRatioMM(0, 0.0);
        QCOMPARE(ratio, CSystem::GetScreenWidthMM(0) / CSystem::GetScreenWidthPx(0));
    }

    void fontNames()
    {
        ContCampo record;
        record.CampoDatiSet(5, QStringLiteral("kept"));
        const QStringList families = QFontDatabase().families();
        // Fields are appended after the highest one in use: with field 5 set, the first family
        // goes to field 6, and the result is the last field written, 5 plus the number of
        // families.
        const int last = CSystem::QueryAvailableFontsName(record);
        QCOMPARE(last, 5 + families.size());
        QCOMPARE(record.CampoDatiGet(5), QStringLiteral("kept"));
        for (int i = 0; i < families.size(); ++i)
            QCOMPARE(record.CampoDatiGet(6 + i), families.at(i));
    }

    void positionFromIndex()
    {
        // An invalid QModelIndex reports row and column -1, yet it must become position 0, 0.
        QCOMPARE(Posizione(QModelIndex()), Posizione(0, 0));
        QStandardItemModel model(5, 6);
        const Posizione p(model.index(2, 3));
        QCOMPARE(p.row, qint64(2));
        QCOMPARE(p.column, qint64(3));
    }

    void positionOrder()
    {
        QVERIFY(Posizione(2, 3) < Posizione(4, 5));
        // Here the columns are equal and only the rows differ, and neither comparison holds. A
        // false "less than" therefore does not mean that the positions are equal.
        QVERIFY(!(Posizione(2, 3) < Posizione(4, 3)));
        QVERIFY(!(Posizione(4, 3) > Posizione(2, 3)));
        QVERIFY(Posizione(4, 5) > Posizione(2, 3));
        QVERIFY(Posizione(2, 3) == Posizione(2, 3));
        QVERIFY(Posizione(2, 3) != Posizione(3, 2));
        Posizione p;
        p.SetPosizione(7, 8);
        QCOMPARE(p, Posizione(7, 8));
    }
};

} // namespace zt_csystem

using zt_csystem::tst_CSystem;

ZEL_TEST(tst_CSystem)
#include "tst_csystem.moc"
