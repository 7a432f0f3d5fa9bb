/*
 * Runs ZelTableView on small grids and checks the current cell, selection, editor opening,
 * proposals, row heights and header behaviour. Tests that need a grid build their own GridFixture,
 * whose argument is the number of rows, so no selection or setting carries over. Where exposure or
 * real geometry matters, the fixture is shown before keys or mouse events are sent. Effects that
 * arrive through the event loop are awaited with QTRY macros, the others are compared at once.
 * Selected rows are compared as sorted number lists made by two small helpers.
 */
#include "common/zeltest.h"
#include "gridfixture.h"

#include "base/common/zelkeysequence.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

namespace zt_zeltableview {

// Sorted so that the order in which the view reports its rows does not matter. Duplicates stay in,
// so a row reported twice would fail the comparison with range().
QList<int> selectedRowNumbers(ZelTableView &view)
{
    QList<int> rows;
    for (const QModelIndex &index : view.GetSelectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Both ends are included: range(5, 7) gives 5, 6, 7. If last is below first, the list is empty.
QList<int> range(int first, int last)
{
    QList<int> out;
    for (int i = first; i <= last; ++i)
        out << i;
    return out;
}

class TestZelTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GridEnvironment::start(); }
    void cleanupTestCase() { GridEnvironment::stop(); }

    // The cell that becomes current is made ready for its proposals
    // before anything is typed into it, once per move.
    void currentCellPreparesItsProposals()
    {
        GridFixture f(3);
        f.show();
        // Drops whatever showing the grid has prepared, so that only the moves below are counted.
        f.action->prepared.clear();
        f.view->setCurrentIndex(f.model->index(1, GridFixture::COL_DESCR));
        QCOMPARE(f.action->prepared, QStringList{QStringLiteral("1 %1").arg(int(GridFixture::NCD_DESCR))});
        // Setting the index that is already current is no move, so the list compared after
        // Key_Down holds one entry for row 1 and one for row 2.
        f.view->setCurrentIndex(f.model->index(1, GridFixture::COL_DESCR));
        QTest::keyClick(f.view.get(), Qt::Key_Down);
        QCOMPARE(f.action->prepared, (QStringList{QStringLiteral("1 %1").arg(int(GridFixture::NCD_DESCR)),
                                                  QStringLiteral("2 %1").arg(int(GridFixture::NCD_DESCR))}));
        QVERIFY(f.action->fills.isEmpty());
    }

    // Once the window is idle after the table is shown, the table's
    // proposals are made ready ahead of any cell, once, without a cell
    // being current.
    void idleViewPreparesItsTableAhead()
    {
        GridFixture f(3);
        f.show();
        // The preparation waits for an idle event loop, so the test has to keep events running
        // until the entry appears.
        QTRY_COMPARE(f.action->preparedAhead.size(), 1);
        QCOMPARE(f.action->preparedAhead.first(), int(f.model->index(0, 0).data(ZelTableModel::TableTypeRole).toInt()));
        QVERIFY(f.action->fills.isEmpty());
    }

    // Return goes from the date column to the last one, and Enter then wraps from there to the
    // first column of row 1. Since a further row exists, no new line may be asked for.
    void enterMovesToTheNextCellAndWraps()
    {
        GridFixture f(3);
        f.show();
        f.view->setCurrentIndex(f.model->index(0, GridFixture::COL_DATA));
        QSignalSpy newLine(f.view.get(), &ZelTableView::newLineRequired);
        QTest::keyClick(f.view.get(), Qt::Key_Return);
        QCOMPARE(f.view->currentIndex(), f.model->index(0, GridFixture::COL_PAGATO));
        // From the end of a row to the start of the next.
        QTest::keyClick(f.view.get(), Qt::Key_Enter);
        QCOMPARE(f.view->currentIndex(), f.model->index(1, GridFixture::COL_CONTO));
        QCOMPARE(newLine.count(), 0);
    }

    void enterOnTheLastCellAsksForANewLine_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("tab") << int(Qt::Key_Tab);
    }
    // On the last visible cell, Return, Enter and Tab behave alike: the view emits newLineRequired
    // once and leaves the current cell where it is. Adding the row is left to whoever receives the
    // signal.
    void enterOnTheLastCellAsksForANewLine()
    {
        QFETCH(int, key);
        GridFixture f(3);
        f.show();
        // The columns after the amount are hidden or read-only: the amount
        // of the last row is the last visible cell.
        f.view->setColumnHidden(GridFixture::COL_DATA, true);
        f.view->setColumnHidden(GridFixture::COL_PAGATO, true);
        const QModelIndex last = f.model->index(2, GridFixture::COL_IMPORTO);
        QVERIFY(f.view->isLastVisibleCell(last));
        // The same column one row higher does not count: both the row and the column must be the
        // last.
        QVERIFY(!f.view->isLastVisibleCell(f.model->index(1, GridFixture::COL_IMPORTO)));
        f.view->setCurrentIndex(last);
        QSignalSpy newLine(f.view.get(), &ZelTableView::newLineRequired);
        QTest::keyClick(f.view.get(), Qt::Key(key));
        QCOMPARE(newLine.count(), 1);
        QCOMPARE(f.view->currentIndex(), last);
    }

    // Tab asks for a new line just at the last visible cell; anywhere else it moves one cell to
    // the right, here from the first to the second column.
    void tabElsewhereMovesAsQtDoes()
    {
        GridFixture f(3);
        f.show();
        f.view->setCurrentIndex(f.model->index(1, GridFixture::COL_CONTO));
        QSignalSpy newLine(f.view.get(), &ZelTableView::newLineRequired);
        QTest::keyClick(f.view.get(), Qt::Key_Tab);
        QCOMPARE(f.view->currentIndex(), f.model->index(1, GridFixture::COL_DESCR));
        QCOMPARE(newLine.count(), 0);
    }

    void ctrlShiftEndSelectsToTheLastCell()
    {
        GridFixture f(6);
        f.show();
        f.view->setCurrentIndex(f.model->index(2, GridFixture::COL_DESCR));
        QTest::keyClick(f.view.get(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        const QModelIndex last = f.model->index(5, GridFixture::COL_PAGATO);
        QCOMPARE(f.view->currentIndex(), last);
        // The block spans rows 2 to 5 and the four columns from COL_DESCR to COL_PAGATO, which
        // makes 16 cells. The column to the left of the starting cell stays out.
        QCOMPARE(f.view->GetSelectedCellsCount(), 4 * 4);
        QVERIFY(f.view->selectionModel()->isSelected(f.model->index(2, GridFixture::COL_DESCR)));
        QVERIFY(f.view->selectionModel()->isSelected(last));
        QVERIFY(!f.view->selectionModel()->isSelected(f.model->index(2, GridFixture::COL_CONTO)));
        // Ctrl+Home without Shift: only the first cell.
        QTest::keyClick(f.view.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f.view->currentIndex(), f.model->index(0, 0));
        QCOMPARE(f.view->GetSelectedCellsCount(), 1);
    }

    // A command moving the cursor (undo, redo, go to) while the person
    // still holds its shortcut's keys: the cell becomes the only one
    // selected, and the anchor that Shift stretches from next. Held Ctrl
    // would add it to the old selection, held Shift would stretch the old
    // selection up to it.
    void aCellMadeCurrentByACommandIsAllThatIsSelected_data()
    {
        QTest::addColumn<int>("held");
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("none") << int(Qt::NoModifier);
    }

    void aCellMadeCurrentByACommandIsAllThatIsSelected()
    {
        QFETCH(int, held);
        const Qt::KeyboardModifiers modifiers(held);
        GridFixture f(5);
        f.show();
        // The keys go to the window handle and not to the widget, because that path goes through
        // QGuiApplication and updates keyboardModifiers(). The handle exists once the window has
        // been created, hence show() first.
        QWindow *window = f.view->window()->windowHandle();
        QVERIFY(window);
        f.view->setCurrentIndex(f.model->index(0, GridFixture::COL_DATA));
        const QModelIndex target = f.model->index(2, GridFixture::COL_DESCR);

        // The keys go down as the shortcut's would (with a key that the
        // grid does nothing with) and stay down while the command moves the
        // cursor; then every key is up again.
        QTest::keyPress(window, Qt::Key_F20, modifiers);
        // Confirms that the modifiers really count as held; otherwise the rows would all test the
        // same case as "none".
        QCOMPARE(QGuiApplication::keyboardModifiers(), modifiers);
        f.view->setCurrentCell(target);
        QTest::keyRelease(window, Qt::Key_F20, Qt::NoModifier);
        QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);

        QCOMPARE(f.view->currentIndex(), target);
        QCOMPARE(f.view->selectionModel()->selectedIndexes(), QModelIndexList{target});
        // Shift+Down stretches from the cell made current.
        QTest::keyClick(f.view.get(), Qt::Key_Down, Qt::ShiftModifier);
        // A selection model promises no order for its indexes, so they are sorted before the
        // comparison.
        QModelIndexList selected = f.view->selectionModel()->selectedIndexes();
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected, (QModelIndexList{target, f.model->index(3, GridFixture::COL_DESCR)}));
    }

    void shiftExtendsWholeRows_data()
    {
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("newCurrent");
        // Rows 5 to 10 are selected and the current row is the edge that moves, the opposite edge
        // staying fixed. From 10, Up drops row 10 and leaves 5 to 9; from 5, Up adds row 4 and
        // gives 4 to 10.
        QTest::newRow("up from the bottom shrinks") << 10 << int(Qt::Key_Up) << 5 << 9 << 9;
        QTest::newRow("up from the top grows") << 5 << int(Qt::Key_Up) << 4 << 10 << 4;
        QTest::newRow("down from the top shrinks") << 5 << int(Qt::Key_Down) << 6 << 10 << 6;
        QTest::newRow("down from the bottom grows") << 10 << int(Qt::Key_Down) << 5 << 11 << 11;
    }
    void shiftExtendsWholeRows()
    {
        QFETCH(int, currentRow);
        QFETCH(int, key);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, newCurrent);
        GridFixture f(15);
        f.show();
        QItemSelectionModel *selection = f.view->selectionModel();
        selection->select(QItemSelection(f.model->index(5, 0), f.model->index(10, 4)), QItemSelectionModel::Select);
        // NoUpdate moves the current cell without touching the selection, so the test can begin at
        // either edge of the same block.
        selection->setCurrentIndex(f.model->index(currentRow, 1), QItemSelectionModel::NoUpdate);
        QCOMPARE(selectedRowNumbers(*f.view), range(5, 10));
        QTest::keyClick(f.view.get(), Qt::Key(key), Qt::ShiftModifier);
        QCOMPARE(selectedRowNumbers(*f.view), range(first, last));
        QCOMPARE(f.view->currentIndex().row(), newCurrent);
    }

    // Moving sideways with Shift changes the current column from 1 to 2, but must not cut the
    // selection down to the columns passed: rows 2 to 4 are still reported as selected.
    void shiftRightKeepsAWholeRowSelection()
    {
        GridFixture f(8);
        f.show();
        QItemSelectionModel *selection = f.view->selectionModel();
        selection->select(QItemSelection(f.model->index(2, 0), f.model->index(4, 4)), QItemSelectionModel::Select);
        selection->setCurrentIndex(f.model->index(4, 1), QItemSelectionModel::NoUpdate);
        QTest::keyClick(f.view.get(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(f.view->currentIndex(), f.model->index(4, 2));
        QCOMPARE(selectedRowNumbers(*f.view), range(2, 4));
    }

    void beforeKeyPressTakesTheKeyOver()
    {
        GridFixture f(3);
        f.show();
        f.view->setCurrentIndex(f.model->index(0, 0));
        // The view reads the handled flag after the signal returns. Down is claimed and the cursor
        // stays put; Right is not claimed and moves it, which shows that the view goes on working.
        connect(f.view.get(), &ZelTableView::beforeKeyPress, this, [](beforeQKeyEvent &e) {
            if (e.keyEvent->key() == Qt::Key_Down)
                e.handled = true;
        });
        QTest::keyClick(f.view.get(), Qt::Key_Down);
        QCOMPARE(f.view->currentIndex(), f.model->index(0, 0));
        QTest::keyClick(f.view.get(), Qt::Key_Right);
        QCOMPARE(f.view->currentIndex(), f.model->index(0, 1));
    }

    // Ctrl+Down jumps to the end of the data region through a posted click.
    void blockJumpMovesToTheEdgeOfTheData()
    {
        GridFixture f(6);
        f.show();
        f.view->setCurrentIndex(f.model->index(0, GridFixture::COL_CONTO));
        QTest::keyClick(f.view.get(), Qt::Key_Down, Qt::ControlModifier);
        // The jump takes effect after the key press has returned, so the position is polled and
        // not compared at once.
        QTRY_COMPARE(f.view->currentIndex(), f.model->index(5, GridFixture::COL_CONTO));
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(5, 0));
    }

    // A view with a model but nothing selected counts as a multi-selection, one cell does not, and
    // two cells do. A view that was given no model answers false.
    void multiSelectionOfAnEmptySelectionIsTrue()
    {
        GridFixture f(3);
        f.view->clearSelection();
        QVERIFY(f.view->isMultiSelection());
        f.view->setCurrentIndex(f.model->index(1, 1));
        QVERIFY(!f.view->isMultiSelection());
        f.view->selectionModel()->select(f.model->index(2, 1), QItemSelectionModel::Select);
        QVERIFY(f.view->isMultiSelection());
        ZelTableView bare;
        QVERIFY(!bare.isMultiSelection());
    }

    void clickOnASelectedCellOpensNoEditorWhenSuppressed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("plain click edits") << 0;
        QTest::newRow("multi-selection") << 1;
        QTest::newRow("activating click") << 2;
    }
    void clickOnASelectedCellOpensNoEditorWhenSuppressed()
    {
        QFETCH(int, mode);
        GridFixture f(4);
        // SelectedClicked opens an editor on a click in a cell that is already selected, which is
        // why the target is made current before the click.
        f.view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        f.view->setNoSingleClickEditOnMultiSelection(true);
        f.show();
        const QModelIndex target = f.model->index(1, GridFixture::COL_DESCR);
        f.view->setCurrentIndex(target);
        if (mode == 1)
            f.view->selectionModel()->select(f.model->index(2, GridFixture::COL_DESCR), QItemSelectionModel::Select);
        // Called right before the click, since the next click uses the suppression up.
        if (mode == 2)
            f.view->StartTemporaryDisableEditOnClick();
        const QPoint at = f.cellCentre(1, GridFixture::COL_DESCR);
        QTest::mouseClick(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (mode == 0) {
            // The editor opens once the click cannot become a double click.
            QTRY_VERIFY(f.editor() != nullptr);
        } else {
            // None opens: past the double-click interval, still none.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QVERIFY(f.editor() == nullptr);
        }
        if (mode == 2) {
            // The suppression lasts one click only.
            QTest::mouseClick(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTRY_VERIFY(f.editor() != nullptr);
        }
    }

    void headerDragEndsInOneResizeSignal()
    {
        GridFixture f(3);
        f.show();
        QSignalSpy resized(f.view.get(), &ZelTableView::columnMouseResized);
        QHeaderView *header = f.view->horizontalHeader();
        // The last pixel column of section 0, inside the zone where a press grabs the resize
        // handle. A section at 0 that is 100 wide gives 99.
        const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
        const int y = header->height() / 2;
        QWidget *port = header->viewport();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
        for (int dx = 5; dx <= 40; dx += 5) {
            // The left button is passed as held; without any held button QHeaderView takes the
            // drag as over and stops resizing.
            QMouseEvent move(QEvent::MouseMove, QPoint(edge + dx, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &move);
        }
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(edge + 40, y));
        // Eight moves change the width on the way, yet one signal is expected, sent on release
        // with the column number and its final width.
        QCOMPARE(resized.count(), 1);
        QCOMPARE(resized.at(0).at(0).toInt(), 0);
        QCOMPARE(resized.at(0).at(1).toInt(), header->sectionSize(0));
        // A plain click on a section afterwards reports no resize.
        QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, QPoint(header->sectionViewportPosition(1) + 10, y));
        QCOMPARE(resized.count(), 1);
    }

    void rowHeightFormulas_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("height");
        QTest::newRow("72 dpi, 10 pt") << 72 << 10 << 0 << 17;
        // The font height in pixels is an integer division: 96 * 10 / 72 gives 13. One and a half
        // times that plus 2 is 21.5, cut to 21.
        QTest::newRow("96 dpi, 10 pt") << 96 << 10 << 0 << 21;
        // A count of one gives the same height as zero, 17 here, and not the 1 * (10 + 4) + 2 = 16
        // of the formula for several lines.
        QTest::newRow("one line") << 72 << 10 << 1 << 17;
        // From two lines on, each line takes the font height plus 4, and 2 is added once: 3 * (10
        // + 4) + 2 = 44.
        QTest::newRow("three lines") << 72 << 10 << 3 << 44;
        QTest::newRow("100 dpi, 2 lines") << 100 << 10 << 2 << 2 * (13 + 4) + 2;
    }
    void rowHeightFormulas()
    {
        QFETCH(int, dpi);
        QFETCH(int, points);
        QFETCH(int, lines);
        QFETCH(int, height);
        QCOMPARE(ZelTableView::linesRowHeight(dpi, points, lines), height);
        // Zero lines means the default height, so those rows check defaultRowHeight against the
        // same number.
        if (lines == 0)
            QCOMPARE(ZelTableView::defaultRowHeight(dpi, points), height);
    }

    // At the resolution the platform reports, from the row's own font.
    void rowHeightsFollowTheRowFontAndLineCount()
    {
        GridFixture f(3);
        const int dpi = f.view->logicalDpiY();
        const QFont font = qvariant_cast<QFont>(f.model->data(f.model->index(1, 0), Qt::FontRole));
        const int points = font.pointSize();
        // pointSize() is -1 for a font set in pixels, and the formulas below would then make no
        // sense.
        QVERIFY(points > 0);
        QCOMPARE(f.view->verticalHeader()->defaultSectionSize(), f.view->getDefaultRowHeight(0));
        TipoRiga row;
        // RigaGet fills a local row, so the changed line count reaches the table only through
        // RigaSet.
        f.table->GetRigaList()->RigaGet(1, row);
        row.nrLinee = 3;
        f.table->GetRigaList()->RigaSet(1, row);
        // The table's header notice reaches the view as headerDataChanged.
        f.model->zdtHeaderDataChanged(Qt::Vertical, 1);
        // The formula's height, and never less than three drawn lines of
        // the row's font (taller in some fonts than their size plus 4).
        const int formula = 3 * (dpi * points / 72 + 4) + 2;
        const int drawn = QFontMetrics(font).height();
        QVERIFY2(f.view->rowHeight(1) >= formula, qPrintable(QString::number(f.view->rowHeight(1))));
        QVERIFY2(f.view->rowHeight(1) >= 3 * drawn, qPrintable(QString::number(f.view->rowHeight(1))));
        // The exact height can be demanded only where the font's drawn line fits into the
        // formula's line; a taller font may push the row beyond it.
        if (drawn <= dpi * points / 72 + 4)
            QCOMPARE(f.view->rowHeight(1), formula);
        f.view->aggiornaAltezzaRighe(0, 0);
        // Row 0 has no line count set and keeps the one-line height, for example int(13 * 1.5 +
        // 2.0) = 21 at 96 dpi and 10 points.
        QCOMPARE(f.view->rowHeight(0), int((dpi * points / 72) * 1.5 + 2.0));
    }

    // The result is a number of lines, not of pixels. Text that fits one line gives 0 and not 1,
    // so any other answer is at least 2; a row number beyond the table gives 0 too.
    void desiredRowHeightIsZeroOrTwoAndMore()
    {
        GridFixture f(3);
        f.show();
        f.table->VisteList().SetColonnaParametro(GridFixture::NCD_DESCR, TipoColonna::ColSuPiuRighe, QStringLiteral("1"));
        // Set again after the column parameter has been changed, so that the model works with the
        // new setting.
        f.model->setVistaAttuale(f.table->GetVisteList().GetDefaultNrVista());
        // Narrow enough that the long description has to wrap, while "Row 0" still fits.
        f.view->setColumnWidth(GridFixture::COL_DESCR, 80);
        QCOMPARE(f.view->getDesiredRowHeight(0), 0); // "Row 0" fits one line
        TipoRiga row;
        f.table->GetRigaList()->RigaGet(1, row);
        row.CampoDatiSet(GridFixture::NCD_DESCR, QStringLiteral("a long description that wraps over several lines of the cell"));
        f.table->GetRigaList()->RigaSet(1, row);
        f.model->zdtAllDataChanged();
        const int lines = f.view->getDesiredRowHeight(1);
        QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
        QCOMPARE(f.view->getDesiredRowHeight(99), 0);
    }

    void selectionHelpers()
    {
        GridFixture f(5);
        QItemSelectionModel *selection = f.view->selectionModel();
        selection->select(f.model->index(3, 1), QItemSelectionModel::Select);
        selection->select(f.model->index(1, 2), QItemSelectionModel::Select);
        selection->select(f.model->index(3, 2), QItemSelectionModel::Select);
        QCOMPARE(f.view->GetSelectedCellsCount(), 3);
        // Each row and column is listed once though row 3 and column 2 both hold two cells. The
        // rows are expected as 3, 1, so callers must not count on ascending order.
        QCOMPARE(f.view->getRowsInSelection(), QList<int>({ 3, 1 }));
        QCOMPARE(f.view->getColumnsInSelection(), QList<int>({ 1, 2 }));
        f.view->setColumnHidden(0, true);
        // With column 0 hidden, the cell chosen in row 2 is the one in the first visible column,
        // 1.
        f.view->setIndexAtRow(2);
        QCOMPARE(f.view->currentIndex(), f.model->index(2, 1));
    }

    // A column description comes from the document: its tool tip shows
    // the text as written, never as rich text.
    void headerToolTipsArePlainText()
    {
        GridFixture f(2);
        f.table->VisteList().SetColonnaParametro(GridFixture::NCD_CONTO, TipoColonna::ColDescrizione,
                                                 QStringLiteral("<b>bold</b> & more"));
        f.model->setVistaAttuale(f.table->GetVisteList().GetDefaultNrVista());
        f.show();
        QHeaderView *header = f.view->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(0) + 5, header->height() / 2);
        // Sent straight to the header's viewport, which spares the test from hovering and waiting.
        // The event needs the position both in the viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // QToolTip guesses whether a text is rich, so the markup has to arrive escaped: the person
        // then reads the tags as characters and sees no bold word.
        QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp; more")));
        // The tool tip belongs to the whole application and would otherwise still be visible to a
        // later test.
        QToolTip::hideText();
    }

    // Drags over the cells reach the viewport, a widget with its own acceptDrops flag, so checking
    // the view alone would not be enough.
    void theGridAcceptsNoDrops()
    {
        GridFixture f(2);
        QVERIFY(!f.view->acceptDrops());
        QVERIFY(!f.view->viewport()->acceptDrops());
    }
};

} // namespace zt_zeltableview

using zt_zeltableview::TestZelTableView;

ZEL_TEST(TestZelTableView)
#include "tst_zeltableview.moc"
