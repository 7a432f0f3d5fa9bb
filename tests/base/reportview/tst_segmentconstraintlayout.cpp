/*
 * Checks a solver that divides a length among numbered segments, each held by minimum, maximum,
 * desired or fixed lengths. A test sets constraints, lets the solver run and reads lengths,
 * positions or totals back. Layout() runs it outright, but several tests skip that call and go
 * straight to GetLength, which must then answer from the current constraints. Ranges are given as
 * first segment and count, and uneven shares are compared with a tolerance.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportview/segmentconstraintlayout.h"

namespace zt_segmentconstraintlayout {

using Report::SegmentConstraintLayout;

bool Near(float a, float b)
{
    // Expected values are rounded to two decimals: 66.67 differs from two thirds of 100 by about
    // 0.003.
    return qAbs(a - b) < 0.01f;
}

class TestSegmentConstraintLayout : public QObject
{
    Q_OBJECT

private slots:
    void emptyLayout()
    {
        SegmentConstraintLayout layout;
        QCOMPARE(layout.GetNrSegments(), quint16(0));
        QVERIFY(layout.HasFixLength());
        // One gap more than there are segments is counted, so no segments and a gap of 2 give 2.
        QCOMPARE(layout.GetTotalLength(2), 2.0f);
        QCOMPARE(layout.GetLength(0, 3), 0.0f);
        // Asking clears the flag, so the second question right after gets false.
        QVERIFY(layout.HasLayoutChanged());
        QVERIFY(!layout.HasLayoutChanged());
    }

    void settersGrowAndIgnoreNegativeLengths()
    {
        SegmentConstraintLayout layout;
        // Naming segment 4 makes segments 0 to 3 as well; untouched ones hold -1 for no fixed
        // length and 3.4E38 for no maximum.
        layout.SetFixAbsoluteLength(4, 30);
        QCOMPARE(layout.GetNrSegments(), quint16(5));
        QCOMPARE(layout.GetSegment(3).fixedLength, -1.0f);
        QCOMPARE(layout.GetSegment(3).maximumLength, 3.4E38f);
        layout.SetFixAbsoluteLength(0, -5);
        QVERIFY(!layout.HasFixLength(0));
        // The strictest value wins whatever the order of calls: the larger minimum and the smaller
        // maximum.
        layout.SetMinimumLength(0, 20);
        layout.SetMinimumLength(0, 10);
        QCOMPARE(layout.GetSegment(0).minimumLength, 20.0f);
        layout.SetMaximumLength(0, 40);
        layout.SetMaximumLength(0, 50);
        QCOMPARE(layout.GetSegment(0).maximumLength, 40.0f);
        // A spanning constraint over one segment is the segment's own.
        layout.SetMinimumLength(2, 1, 15);
        QCOMPARE(layout.GetSegment(2).minimumLength, 15.0f);
    }

    void solving_data()
    {
        QTest::addColumn<float>("total");
        QTest::addColumn<QList<float>>("minimums");
        QTest::addColumn<QList<float>>("desired");
        QTest::addColumn<QList<float>>("lengths");
        QTest::newRow("shared in proportion") << 100.0f << QList<float>{10, 20} << QList<float>{40, 80}
                                              << QList<float>{33.33f, 66.67f};
        QTest::newRow("capped at desired") << 200.0f << QList<float>{10, 20} << QList<float>{40, 80}
                                           << QList<float>{40, 80};
        QTest::newRow("minimums over the total") << 100.0f << QList<float>{70, 80} << QList<float>{-1, -1}
                                                 << QList<float>{70, 80};
        // A desired length also caps a segment below its minimum: 100 becomes 40.
        QTest::newRow("cap below the minimum") << 300.0f << QList<float>{100, 10} << QList<float>{40, 50}
                                               << QList<float>{40, 50};
        // -1 stands for no desired length. Without that cap the whole 100 is shared as the
        // minimums are, 10 : 30.
        QTest::newRow("no desired: takes the rest") << 100.0f << QList<float>{10, 30} << QList<float>{-1, -1}
                                                    << QList<float>{25, 75};
    }
    void solving()
    {
        QFETCH(float, total);
        QFETCH(QList<float>, minimums);
        QFETCH(QList<float>, desired);
        QFETCH(QList<float>, lengths);
        SegmentConstraintLayout layout(total);
        for (int i = 0; i < minimums.size(); ++i) {
            layout.SetMinimumLength(quint16(i), minimums.at(i));
            layout.SetDesiredLength(quint16(i), desired.at(i));
        }
        layout.Layout();
        for (int i = 0; i < lengths.size(); ++i)
            QVERIFY2(Near(layout.GetLength(quint16(i), 1), lengths.at(i)),
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(double(layout.GetLength(quint16(i), 1)))));
    }

    void fixedLengthsAndFractions()
    {
        SegmentConstraintLayout layout(100);
        layout.SetFixAbsoluteLength(0, 30);
        layout.SetFixPercLength(1, 0.5f);
        layout.Layout();
        QCOMPARE(layout.GetLength(0, 1), 30.0f);
        QCOMPARE(layout.GetLength(1, 1), 50.0f);
        QCOMPARE(layout.GetPosition(1), 30.0f);
        // 30 + 50 and three gaps of 1. The remaining 20 of the 100 go to no segment, since both
        // are fixed.
        QCOMPARE(layout.GetTotalLength(1), 83.0f);
        QVERIFY(layout.HasFixLength());
        QCOMPARE(layout.GetDisposableLength(1, 1), 50.0f);
    }

    void uncappedExpansionGrowsPastDesired()
    {
        SegmentConstraintLayout layout(200);
        layout.SetMinimumLength(0, 10);
        layout.SetMinimumLength(1, 20);
        layout.SetDesiredLength(0, 40);
        layout.SetDesiredLength(1, 80);
        // Capped at the desired lengths, the two take 40 + 80 of the 200. With true as its second
        // argument ExpandTo goes past that cap and shares all 200 as 1 : 2.
        QVERIFY(Near(layout.GetLength(0, 2), 120));
        layout.ExpandTo(200, true);
        QVERIFY(Near(layout.GetLength(0, 1), 66.67f));
        QVERIFY(Near(layout.GetLength(1, 1), 133.33f));
    }

    void minimumAboveMaximumStartsAtTheMaximum()
    {
        SegmentConstraintLayout layout;
        layout.SetMaximumLength(0, 30);
        layout.SetMinimumLength(0, 50);
        QCOMPARE(layout.GetLength(0, 1), 30.0f);
    }

    void spanningMinimumWidensItsRange()
    {
        SegmentConstraintLayout layout(0);
        layout.SetMinimumLength(0, 20);
        layout.SetMinimumLength(1, 30);
        // The minimums add up to 50 where 100 is needed, so both segments double.
        layout.SetMinimumLength(0, 2, 100);
        QVERIFY(Near(layout.GetLength(0, 1), 40));
        QVERIFY(Near(layout.GetLength(1, 1), 60));
        // A spanning desired length is recorded but does not solve.
        layout.SetDesiredLength(0, 2, 500);
        QVERIFY(Near(layout.GetLength(0, 2), 100));
    }

    void symmetryGroupsTakeTheLargestMinimum()
    {
        SegmentConstraintLayout layout;
        layout.SetSymmetry(0, QStringLiteral("x"));
        layout.SetSymmetry(1, QStringLiteral("x"));
        layout.SetMinimumLength(0, 10);
        layout.SetMinimumLength(1, 20);
        layout.Layout();
        QCOMPARE(layout.GetMinimumLength(0, 1), 20.0f);
        // The first pass raises segment 0's minimum to the group's 20; the lengths are read only
        // after another pass.
        layout.Layout();
        QCOMPARE(layout.GetLength(0, 1), 20.0f);
        QCOMPARE(layout.GetLength(1, 1), 20.0f);
    }

    void copiesAreIndependent()
    {
        QScopedPointer<SegmentConstraintLayout> original(new SegmentConstraintLayout(100));
        original->SetMinimumLength(0, 10);
        SegmentConstraintLayout copy(*original);
        copy.SetMinimumLength(1, 40);
        QCOMPARE(original->GetNrSegments(), quint16(1));
        QCOMPARE(copy.GetNrSegments(), quint16(2));
        // With a lock shared between the two, Layout() on the copy would use one that is already
        // gone.
        original.reset(); // the copy's lock is its own
        copy.Layout();
        SegmentConstraintLayout assigned;
        assigned = copy;
        assigned.SetMinimumLength(2, 5);
        QCOMPARE(copy.GetNrSegments(), quint16(2));
        QCOMPARE(assigned.GetNrSegments(), quint16(3));
        // The total of 100 came along with the copies: the minimums 10, 40 and 5 alone would give
        // 55.
        QVERIFY(Near(assigned.GetLength(0, 3), 100));
    }
};

} // namespace zt_segmentconstraintlayout

using zt_segmentconstraintlayout::TestSegmentConstraintLayout;

ZEL_TEST_GUILESS(TestSegmentConstraintLayout)
#include "tst_segmentconstraintlayout.moc"
