// A press that stores the value typed into the bottom line, as a person
// does it in the program's main window: the value makes a new row, the
// rows may move under the mouse before the press reaches the grid, and the
// press is taken where the person pressed. What comes after the grid
// showed the rows in their new places (the moves of a drag, its release, a
// wheel turn, a window resized during the drag) is where the person sees
// it: a drag from the pressed cell to the cell the mouse ends on selects
// those cells, no row more or less. A release at the place of the press,
// with nothing moved since, still ends the click on the pressed cell.
#include "common/finestratabella.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QtTest>

namespace zt_zeltableviewdrag {

using ZelTest::kPace;

// The main window on the accounts, with where their cells stand in it.
struct Finestra : ZelTest::FinestraTabella
{
    // Where a cell stands in the window now.
    QPoint inFinestra(int row, int column) const
    {
        const QRect cell = view()->visualRect(model()->index(row, column));
        return view()->viewport()->mapTo(&w, cell.center());
    }
    bool visibile(int row, int column) const
    {
        return view()->viewport()->rect().contains(view()->visualRect(model()->index(row, column)));
    }
    // The rows of the selected cells of a column, and whether every
    // selected cell is in it.
    QList<int> righeSelezionate(int column, bool *onlyThatColumn) const
    {
        QList<int> rows;
        *onlyThatColumn = true;
        for (const QModelIndex &index : view()->selectionModel()->selectedIndexes()) {
            if (index.column() != column)
                *onlyThatColumn = false;
            rows << index.row();
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

QList<int> range(int first, int last)
{
    QList<int> out;
    for (int i = qMin(first, last); i <= qMax(first, last); ++i)
        out << i;
    return out;
}

class TestZelTableViewDrag : public QObject
{
    Q_OBJECT
    ZelTest::LibriDiProva m_libri;

private slots:
    void initTestCase()
    {
        m_libri.up();
    }
    void cleanupTestCase() { m_libri.down(); }

    // Scrolled to the end of the accounts, an account number typed into
    // the bottom line; the person presses on a row above it, which stores
    // the number, and drags (or only clicks). During the drag the window
    // may take a wheel turn or a new size.
    void aDragFromThePressThatStoredTheBottomLine_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("during");
        // Rows from the pressed one to where the mouse ends (negative: up).
        QTest::addColumn<int>("rows");
        // How many rows above the bottom line the press is.
        QTest::addColumn<int>("above");
        // The window is low: few rows show, and the rows dragged over stay
        // clear of the edges, where the grid would scroll by itself.
        QTest::newRow("drag down") << 560 << QString() << 3 << 4;
        QTest::newRow("click") << 560 << QString() << 0 << 4;
        QTest::newRow("wheel turned, released where pressed") << 720 << "wheel" << 0 << 4;
        QTest::newRow("window resized, released where pressed") << 560 << "resize" << 0 << 4;
        QTest::newRow("window resized during the drag") << 560 << "resize" << 3 << 4;
        // Up from the row just above the bottom line: a window kept on
        // an 800 by 600 screen shows no more rows than the low one.
        QTest::newRow("drag up") << 560 << QString() << -2 << 1;
        QTest::newRow("wheel turned during the drag") << 720 << "wheel" << -2 << 4;
    }

    void aDragFromThePressThatStoredTheBottomLine()
    {
        QFETCH(int, height);
        QFETCH(QString, during);
        QFETCH(int, rows);
        QFETCH(int, above);
        const QString path = m_libri.copia();
        QVERIFY(!path.isEmpty());
        Finestra f;
        QVERIFY(f.apri(path, 100, 900, height));
        const int account = f.colonna(QStringLiteral("Account"));
        QVERIFY(account >= 0);
        const int n = int(f.table->count());
        QCOMPARE(f.model()->rowCount(), n + 1);

        // The end of the table, and the number typed into the bottom line.
        f.view()->scrollToBottom();
        QTest::qWait(kPace);
        const QModelIndex bottom = f.model()->index(n, account);
        QVERIFY(f.visibile(n, account));
        QTest::mouseClick(f.window(), Qt::LeftButton, Qt::NoModifier, f.inFinestra(n, account));
        QTest::qWait(kPace);
        QCOMPARE(f.view()->currentIndex(), bottom);
        f.scrivi(QStringLiteral("1030"));
        // Still in the cell's editor.
        QVERIFY(qobject_cast<ZelLineEdit *>(QApplication::focusWidget()));
        QVERIFY(f.view()->viewport()->isAncestorOf(QApplication::focusWidget()));

        // The press, on a row a few above the bottom line, where the
        // person sees it.
        const int pressed = n - above;
        QVERIFY(f.visibile(pressed, account));
        const QPoint at = f.inFinestra(pressed, account);
        QSignalSpy clicked(f.view(), &QAbstractItemView::clicked);
        QTest::mousePress(f.window(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(kPace);
        // The number is a row of its own now, and the rows have moved
        // under the mouse: the case the press is taken back for.
        QCOMPARE(int(f.table->count()), n + 1);
        QCOMPARE(f.model()->index(n, account).data(Qt::EditRole).toString(), QStringLiteral("1030"));
        QVERIFY2(f.inFinestra(pressed, account) != at, "the rows did not move under the mouse");
        QCOMPARE(f.view()->currentIndex(), f.model()->index(pressed, account));

        // The first step of the drag, one row on, where the rows are shown.
        const int step = rows > 0 ? 1 : rows < 0 ? -1 : 0;
        if (step != 0) {
            QTest::mouseMove(f.window(), f.inFinestra(pressed + step, account));
            QTest::qWait(kPace);
        }
        if (during == QLatin1String("wheel")) {
            // One notch up, over the grid: the rows go down under the mouse.
            const int before = f.view()->verticalScrollBar()->value();
            QWidget *port = f.view()->viewport();
            const QPoint local = port->mapFrom(&f.w, step != 0 ? f.inFinestra(pressed + step, account) : at);
            QWheelEvent wheel(QPointF(local), QPointF(port->mapToGlobal(local)), QPoint(), QPoint(0, 120),
                              Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(port, &wheel);
            QTest::qWait(kPace);
            QVERIFY(f.view()->verticalScrollBar()->value() < before);
        } else if (during == QLatin1String("resize")) {
            // Taller: more rows fit, and the rows at the end come down.
            const int before = f.view()->verticalScrollBar()->value();
            f.w.resize(900, height + 160);
            QTRY_COMPARE(f.w.height(), height + 160);
            QTest::qWait(kPace);
            QVERIFY(f.view()->verticalScrollBar()->value() < before);
        }

        if (rows == 0) {
            // Released where it was pressed: a click on the pressed cell,
            // unless the rows were scrolled under the mouse meanwhile
            // (the mouse is then over another cell, as the person sees).
            QTest::mouseRelease(f.window(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::qWait(kPace);
            QCOMPARE(f.view()->currentIndex(), f.model()->index(pressed, account));
            bool onlyThatColumn = false;
            QCOMPARE(f.righeSelezionate(account, &onlyThatColumn), QList<int>{pressed});
            if (!during.isEmpty()) {
                QCOMPARE(clicked.count(), 0);
                return;
            }
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.first().first().value<QModelIndex>(), f.model()->index(pressed, account));
            // A second click on the same spot, the mouse not moved: the
            // rows stand still now, and it is a click on the cell shown there.
            const QModelIndex under =
                f.view()->indexAt(f.view()->viewport()->mapFrom(&f.w, at));
            QTest::mouseClick(f.window(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::qWait(kPace);
            QCOMPARE(clicked.count(), 2);
            QCOMPARE(clicked.last().first().value<QModelIndex>(), under);
            return;
        }

        const int target = pressed + rows;
        for (int row = pressed + step; row != target + step; row += step) {
            QVERIFY2(f.visibile(row, account), qPrintable(QString::number(row)));
            QTest::mouseMove(f.window(), f.inFinestra(row, account));
            QTest::qWait(kPace);
        }
        QTest::mouseRelease(f.window(), Qt::LeftButton, Qt::NoModifier, f.inFinestra(target, account));
        QTest::qWait(kPace);

        // From the pressed cell to the one the mouse ended on.
        QCOMPARE(f.view()->currentIndex(), f.model()->index(target, account));
        bool onlyThatColumn = false;
        QCOMPARE(f.righeSelezionate(account, &onlyThatColumn), range(pressed, target));
        QVERIFY(onlyThatColumn);
        QCOMPARE(clicked.count(), 0);
    }
};

} // namespace zt_zeltableviewdrag

using zt_zeltableviewdrag::TestZelTableViewDrag;

ZEL_TEST(TestZelTableViewDrag)
#include "tst_zeltableviewdrag.moc"
