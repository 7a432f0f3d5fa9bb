/*
 * Checks a set of page margins that takes millimetres and keeps them as whole tenths in numbered
 * fields. The four page margins round up when stored, while the header distance, the footer
 * distance and the binding are cut toward zero. The tests write through the setters or
 * constructors and read both the millimetres and the raw fields, because the raw number shows
 * which rounding was used.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/data/marginistampa.h"

namespace zt_marginistampa {

class TestMarginiStampa : public QObject
{
    Q_OBJECT

private slots:
    void marginiDefaults()
    {
        const MarginiStampa m;
        QCOMPARE(m.MarginTop(), 25.0f);
        QCOMPARE(m.MarginBottom(), 20.0f);
        QCOMPARE(m.MarginLeft(), 25.0f);
        QCOMPARE(m.MarginRight(), 20.0f);
        QCOMPARE(m.Intestazione(), 10.0f);
        QCOMPARE(m.PieDiPagina(), 10.0f);
        QCOMPARE(m.Rilegatura(), 0.0f);
        QVERIFY(m.AdattaMargini());
        // QMarginsF lists left, top, right, bottom, so the two 25s are left and top.
        QCOMPARE(m.GetMargins(), QMarginsF(25, 25, 20, 20));
        QCOMPARE(m.CampoDatiGeti(1), 250);
        QCOMPARE(m.CampoDatiGeti(11), 1);
    }

    void marginiFromMillimetres()
    {
        const MarginiStampa m(20, 20, 20, 20, 5);
        QCOMPARE(m.Rilegatura(), 5.0f);
        // Giving margins to a constructor turns the adapting off, although a default object has it
        // on.
        QVERIFY(!m.AdattaMargini());
        QCOMPARE(m.Intestazione(), 10.0f);
        QCOMPARE(m.PieDiPagina(), 10.0f);
        QCOMPARE(m.GetMargins(), QMarginsF(20, 20, 20, 20));

        const MarginiStampa r(QMarginsF(1.15, 2, 3, 4), 1.15f);
        // 1.15 mm is about 11.5 tenths: the margin becomes 12, the binding 11.
        QCOMPARE(r.CampoDatiGeti(MarginiStampa::CampoMarginLeft), 12); // up
        QCOMPARE(r.CampoDatiGeti(MarginiStampa::CampoRilegatura), 11); // toward zero
        QCOMPARE(r.CampoDatiGeti(MarginiStampa::CampoMarginTop), 20);
        QCOMPARE(r.CampoDatiGeti(MarginiStampa::CampoMarginRight), 30);
        QCOMPARE(r.CampoDatiGeti(MarginiStampa::CampoMarginBottom), 40);
        QVERIFY(!r.AdattaMargini());
    }

    void marginiRounding_data()
    {
        QTest::addColumn<float>("mm");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("truncated");
        QTest::newRow("1.15") << 1.15f << 12 << 11;
        QTest::newRow("12.34") << 12.34f << 124 << 123;
        QTest::newRow("exact 10") << 10.0f << 100 << 100;
        // Up means toward positive infinity, not away from zero: -12.5 tenths gives -12 in both
        // ways.
        QTest::newRow("negative") << -1.25f << -12 << -12;
    }
    void marginiRounding()
    {
        QFETCH(float, mm);
        QFETCH(int, up);
        QFETCH(int, truncated);
        MarginiStampa m;
        m.MarginTop(mm);
        m.MarginBottom(mm);
        m.MarginLeft(mm);
        m.MarginRight(mm);
        m.Intestazione(mm);
        m.PieDiPagina(mm);
        m.Rilegatura(mm);
        // Fields 1 to 4 hold the page margins, and 7 to 9 the header, footer and binding.
        for (int f : {1, 2, 3, 4})
            QCOMPARE(m.CampoDatiGeti(f), up);
        for (int f : {7, 8, 9})
            QCOMPARE(m.CampoDatiGeti(f), truncated);
    }

    void marginiAdapt()
    {
        MarginiStampa m;
        m.AdattaMargini(false);
        QVERIFY(!m.AdattaMargini());
        QCOMPARE(m.CampoDatiGeti(11), 0);
        m.AdattaMargini(true);
        QVERIFY(m.AdattaMargini());
        m.SetMargins(QMarginsF(5, 6, 7, 8));
        QCOMPARE(m.GetMargins(), QMarginsF(5, 6, 7, 8));
        QCOMPARE(m.Intestazione(), 10.0f); // untouched
    }
};

} // namespace zt_marginistampa

using zt_marginistampa::TestMarginiStampa;

ZEL_TEST_GUILESS(TestMarginiStampa)
#include "tst_marginistampa.moc"
