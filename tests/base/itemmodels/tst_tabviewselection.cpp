// The selection snapshot: bounds, shape flags, contiguity and the cells in
// reading order.
#include "common/zeltest.h"

#include "base/itemmodels/tabviewselection.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QtTest>

namespace zt_tabviewselection {

// The selection model is built on the address of model, so model must be declared first; it is
// then also destroyed last.
struct Grid
{
    Grid(int rows = 8, int columns = 4)
        : model(rows, columns)
        , selection(&model)
    {
    }
    // Both corners are included. The Select flag adds to what is already selected, so repeated
    // calls build up several ranges.
    void select(int top, int left, int bottom, int right)
    {
        selection.select(QItemSelection(model.index(top, left), model.index(bottom, right)),
                         QItemSelectionModel::Select);
    }
    QStandardItemModel model;
    QItemSelectionModel selection;
};

class TestTabViewSelection : public QObject
{
    Q_OBJECT

private slots:
    // Without a selection model both shape flags are false, unlike in noSelection, where a model
    // exists but nothing is selected.
    void defaultSnapshot()
    {
        TabViewSelection s;
        QVERIFY(s.isEmpty());
        QVERIFY(!s.isRowSelection());
        QVERIFY(!s.isColumnSelection());
        QVERIFY(!s.topLeftIndex().isValid());
        TabViewSelection fromNull(nullptr);
        QVERIFY(!fromNull.m_model);
        // The lower bound starts at the largest int, so that any real row is smaller.
        QCOMPARE(fromNull.m_minRow, 2147483647);
    }

    void wholeRows()
    {
        Grid g;
        // Columns 0 to 3 are the full width of the grid, which makes this a row selection; rows 3
        // to 5 count as three.
        g.select(3, 0, 5, 3);
        TabViewSelection s(&g.selection);
        QVERIFY(s.isRowSelection());
        QVERIFY(!s.isColumnSelection());
        QCOMPARE(s.m_minRow, 3);
        QCOMPARE(s.m_maxRow, 5);
        QCOMPARE(s.rowCount(), 3);
        QVERIFY(s.isContiguos());
        QVERIFY(!s.isEmpty());
        QVERIFY(s.containsRow(4));
        QVERIFY(!s.containsRow(6));
        QVERIFY(s.containsColumn(3));
    }

    void wholeColumns()
    {
        Grid g;
        // Rows 0 to 7 are the full height, so the column flag is set this time.
        g.select(0, 1, 7, 2);
        TabViewSelection s(&g.selection);
        QVERIFY(!s.isRowSelection());
        QVERIFY(s.isColumnSelection());
        QVERIFY(!s.containsColumn(0));
        QCOMPARE(s.topLeftIndex(), g.model.index(0, 1));
        QCOMPARE(s.bottomRightIndex(), g.model.index(7, 2));
    }

    // The first range covers rows 1 and 2. A second one starting at 4 leaves row 3 free, one
    // starting at 3 touches it.
    void contiguity_data()
    {
        QTest::addColumn<int>("secondTop");
        QTest::addColumn<bool>("contiguous");
        QTest::newRow("gap of one row") << 4 << false;
        QTest::newRow("adjacent") << 3 << true;
    }
    void contiguity()
    {
        QFETCH(int, secondTop);
        QFETCH(bool, contiguous);
        Grid g;
        g.select(1, 0, 2, 1);
        g.select(secondTop, 0, secondTop + 1, 1);
        TabViewSelection s(&g.selection);
        // size counts ranges, not cells; adjacent ranges stay two.
        QCOMPARE(s.size(), 2);
        QCOMPARE(s.isContiguos(), contiguous);
    }

    // A single cell counts as empty although rowCount gives 1, so isEmpty does not mean that
    // nothing is selected.
    void singleCell()
    {
        Grid g;
        g.select(2, 2, 2, 2);
        TabViewSelection s(&g.selection);
        QVERIFY(s.isEmpty());
        QCOMPARE(s.rowCount(), 1);
    }

    void noSelection()
    {
        Grid g;
        TabViewSelection s(&g.selection);
        QVERIFY(s.isEmpty());
        QVERIFY(s.isRowSelection());
        QVERIFY(s.isColumnSelection());
        // The bounds keep their starting values: 0 - 2147483647 + 1. Code asking for several rows
        // must therefore compare with > 1, not test for nonzero.
        QCOMPARE(s.rowCount(), -2147483646);
        QVERIFY(!s.topLeftIndex().isValid());
        // The upper bounds start at 0, so this corner is a valid index even with nothing selected;
        // only the top left one shows the difference.
        QCOMPARE(s.bottomRightIndex(), g.model.index(0, 0));
        QVERIFY(!(s.rowCount() > 1));
    }

    void sortedVisibles()
    {
        Grid g(4, 3);
        // The lower range is selected first, so the expected order can come only from sorting:
        // three cells here and four from the next call make seven.
        g.select(2, 0, 2, 2);
        g.select(0, 1, 1, 2);
        TabViewSelection s(&g.selection);
        const QModelIndexList all = s.sortedIndexes();
        QCOMPARE(all.size(), 7);
        QCOMPARE(all.first(), g.model.index(0, 1));
        QCOMPARE(all.at(2), g.model.index(1, 1));
        QCOMPARE(all.last(), g.model.index(2, 2));
        QTableView view;
        view.setModel(&g.model);
        view.setColumnHidden(1, true);
        const QModelIndexList visible = s.sortedVisiblesIndexes(&view);
        // Hiding column 1 removes one cell from each of the three rows, which leaves four of the
        // seven.
        QCOMPARE(visible, (QModelIndexList{ g.model.index(0, 2), g.model.index(1, 2), g.model.index(2, 0),
                                            g.model.index(2, 2) }));
        // Without a view no column counts as hidden.
        QCOMPARE(s.sortedVisiblesIndexes(nullptr), all);
    }

    // The snapshot follows neither later changes to the grid's selection nor changes to its copy:
    // it still has one range ending at row 2.
    void copiesShareNothing()
    {
        Grid g;
        g.select(1, 1, 2, 2);
        TabViewSelection s(&g.selection);
        TabViewSelection copy = s;
        g.select(5, 0, 6, 0);
        copy.m_maxRow = 9;
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.m_maxRow, 2);
    }
};

} // namespace zt_tabviewselection

using zt_tabviewselection::TestTabViewSelection;

ZEL_TEST(TestTabViewSelection)
#include "tst_tabviewselection.moc"
