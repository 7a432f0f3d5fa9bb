/*
 * Drives the grid's cell delegate through a table view and checks what it paints, which editor it
 * opens, how that editor is left and how the bars tied to it follow. A test builds a GridFixture
 * with a number of rows and sends keys or clicks to the view; the delegate makes a line editor,
 * and leaving it stores or drops the value and may ask the view by signal to move the cursor. The
 * frame tests need no window: they render one cell into an image and turn its dark edges into
 * letters.
 */
#include "common/whenmodal.h"
#include "common/zeltest.h"
#include "gridfixture.h"

#include "base/itemmodels/zelclipboard.h"
#include "base/itemmodels/smartlistmodel.h"
#include "ui/widgets/zelcompleter.h"

#include <QDialog>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>


namespace zt_zeldelegate {

// Paints one cell through the delegate onto a white image of its size
// plus a margin, so that edges drawn on the cell's border are visible.
QImage paintCell(GridFixture &f, int row, int column)
{
    const QModelIndex index = f.model->index(row, column);
    QStyleOptionViewItem option;
    // initFrom() takes state, font and palette from the viewport; its rectangle is replaced next.
    // The cell then covers x 2 to 41 and y 2 to 21, which leaves two white pixels on each side of
    // the 44 by 24 image.
    option.initFrom(f.view->viewport());
    option.rect = QRect(2, 2, 40, 20);
    // A focus frame could be counted as a dark edge.
    option.state &= ~QStyle::State_HasFocus;
    QImage image(44, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    f.delegate->paint(&painter, option, index);
    return image;
}

// Which of the cell's four edges (left, right, top, bottom) carry dark
// pixels drawn on them.
QString edges(const QImage &image)
{
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // Looks at y 4 to 19 and leaves out the corners; a top or bottom edge at y 2 or 21 would
    // otherwise add to the count of a side edge.
    auto countColumn = [&](int x) {
        int n = 0;
        for (int y = 4; y < 20; ++y)
            n += dark(x, y);
        return n;
    };
    // The same for a row, over x 4 to 39, clear of side edges at x 2 and 41.
    auto countRow = [&](int y) {
        int n = 0;
        for (int x = 4; x < 40; ++x)
            n += dark(x, y);
        return n;
    };
    // More than three dark pixels make an edge, so a stray pixel is ignored and a dashed line
    // still counts. The letters are added in the order L, R, T, B, and expected strings must keep
    // to it: a top left corner is LT, not TL.
    QString out;
    if (countColumn(2) > 3)
        out += QLatin1Char('L');
    if (countColumn(41) > 3)
        out += QLatin1Char('R');
    if (countRow(2) > 3)
        out += QLatin1Char('T');
    if (countRow(21) > 3)
        out += QLatin1Char('B');
    return out;
}

class TestZelDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GridEnvironment::start(); }
    void cleanupTestCase() { GridEnvironment::stop(); }

    void theEditorIsALineEditSetFromTheColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("account: its own length") << int(GridFixture::COL_CONTO) << 12 << false;
        // 32767 is the length a QLineEdit starts with, so this column is expected to leave it
        // alone.
        QTest::newRow("description: no limit") << int(GridFixture::COL_DESCR) << 32767 << false;
        QTest::newRow("amount: its own length") << int(GridFixture::COL_IMPORTO) << 256 << true;
    }
    void theEditorIsALineEditSetFromTheColumn()
    {
        QFETCH(int, column);
        QFETCH(int, maxLength);
        QFETCH(bool, numeric);
        GridFixture f(2);
        f.show();
        // Connected before the key press, because the editor is made during that press and its
        // signal would be missed.
        QSignalSpy created(f.delegate, &ZelDelegate::editorCreated);
        f.view->setCurrentIndex(f.model->index(0, column));
        QTest::keyClick(f.view.get(), Qt::Key_1);
        ZelLineEdit *editor = f.editor();
        QVERIFY(editor);
        QCOMPARE(created.count(), 1);
        QVERIFY(editor->isForTable());
        QCOMPARE(editor->maxLength(), maxLength);
        QCOMPARE(qobject_cast<const QDoubleValidator *>(editor->validator()) != nullptr, numeric);
        if (numeric) {
            // The validator has to stop the letter as it is typed: of the keys 1, x and 2, the x
            // must not reach the text.
            QTest::keyClicks(editor, QStringLiteral("x2"));
            QVERIFY(!editor->text().contains(QLatin1Char('x')));
        }
    }

    void spaceOrBackspaceOpensTheEditorEmpty_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << QString();
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << QString();
        // Ctrl+2 opens the editor with the text stored in row 1, where space and backspace start
        // from nothing.
        QTest::newRow("edit key") << int(Qt::Key_2) << int(Qt::ControlModifier) << QStringLiteral("A1");
    }
    void spaceOrBackspaceOpensTheEditorEmpty()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        GridFixture f(2);
        f.show();
        f.view->setCurrentIndex(f.model->index(1, GridFixture::COL_CONTO));
        if (key != Qt::Key_Space) {
            // The table tab opens the editor for these keys itself.
            f.delegate->setLastEventType(QEvent::KeyPress);
            // edit() carries no key, so the key is handed to the delegate before the call;
            // afterwards it would be too late for the editor being opened.
            f.delegate->setLastKey(key, Qt::KeyboardModifiers(modifiers));
            f.view->edit(f.view->currentIndex());
        } else {
            QTest::keyClick(f.view.get(), Qt::Key(key));
        }
        ZelLineEdit *editor = f.editor();
        QVERIFY(editor);
        // Trimmed, so that a blank left by the space key itself still counts as empty.
        QCOMPARE(editor->text().trimmed(), expected);
        // Position 2 is the end of A1. The check is retried because the cursor may be placed after
        // the editor has opened.
        if (key == Qt::Key_2)
            QTRY_COMPARE(editor->cursorPosition(), 2);
    }

    void aClickPutsTheCursorAtTheClickedCharacter()
    {
        GridFixture f(2);
        // SelectedClicked opens the editor on a click on a cell that is already selected, which is
        // why the cell is made current before the mouse is used.
        f.view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        f.show();
        const QModelIndex index = f.model->index(0, GridFixture::COL_DESCR);
        f.view->setCurrentIndex(index);
        const QRect r = f.view->visualRect(index);
        // "Row 0": a click just after the third character.
        const QFontMetrics metrics(qvariant_cast<QFont>(index.data(Qt::FontRole)));
        // Qt's item delegates indent the text by the focus frame margin plus one pixel. The click
        // adds the same indent, or it would land left of the character aimed at.
        const int margin = f.view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.view.get()) + 1;
        const QPoint at(r.left() + margin + metrics.horizontalAdvance(QStringLiteral("Row")) + 1, r.center().y());
        QTest::mouseClick(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY(f.editor());
        QTRY_VERIFY(f.editor()->hasFocus());
        QCOMPARE(f.editor()->text(), QStringLiteral("Row 0"));
        // Positions 2 to 4 are accepted, as rounded font widths can tip the click to the next gap
        // between characters.
        QVERIFY2(qAbs(f.editor()->cursorPosition() - 3) <= 1, qPrintable(QString::number(f.editor()->cursorPosition())));
    }

    void escapeDiscardsReturnCommitsAndMoves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // The cursor starts at row 1, column 0. Return goes one column right, Alt+Return and
        // Ctrl+Down one row down, Ctrl+Up one row up; Escape stays there and keeps the stored A1.
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << QStringLiteral("A1") << 1 << 0;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << QStringLiteral("Z9") << 1 << 1;
        QTest::newRow("alt+return") << int(Qt::Key_Return) << int(Qt::AltModifier) << QStringLiteral("Z9") << 2 << 0;
        QTest::newRow("block down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << QStringLiteral("Z9") << 2 << 0;
        QTest::newRow("block up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << QStringLiteral("Z9") << 0 << 0;
    }
    void escapeDiscardsReturnCommitsAndMoves()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, stored);
        QFETCH(int, row);
        QFETCH(int, column);
        GridFixture f(4);
        f.show();
        // The delegate reports the wanted move by signal and the view carries it out; the test
        // joins the two here.
        connect(f.delegate, &ZelDelegate::moveCursorRequired, f.view.get(), &ZelTableView::selectNextCell);
        f.view->setCurrentIndex(f.model->index(1, GridFixture::COL_CONTO));
        // The first letter opens the editor and replaces the A1 in the cell, so the next key makes
        // Z9 and not A1Z9.
        QTest::keyClicks(f.view.get(), QStringLiteral("Z"));
        ZelLineEdit *editor = f.editor();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_9);
        QCOMPARE(editor->text(), QStringLiteral("Z9"));
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Qt deletes a closed editor from the event loop, so its absence is waited for.
        QTRY_VERIFY(!f.editor());
        QCOMPARE(f.cell(1, GridFixture::NCD_CONTO), stored);
        QCOMPARE(f.view->currentIndex(), f.model->index(row, column));
    }

    // A box that the value brought up while its editor stood open (a value
    // refused, the row's check) has the keyboard when the editor goes: the
    // window, given the keyboard back, hands it to the grid, and the next
    // keys go to the cell the cursor shows, however the editor was left.
    void theKeysAfterABoxGoToTheCursorsCell_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << 1 << int(GridFixture::COL_DESCR);
        QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << 1 << int(GridFixture::COL_DESCR);
        QTest::newRow("alt+return") << int(Qt::Key_Return) << int(Qt::AltModifier) << 2
                                    << int(GridFixture::COL_CONTO);
        QTest::newRow("block down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << 2
                                    << int(GridFixture::COL_CONTO);
        // No key: a click on another cell stores the value as the cursor
        // moves there.
        QTest::newRow("a click on another cell") << 0 << 0 << 3 << int(GridFixture::COL_DESCR);
    }
    void theKeysAfterABoxGoToTheCursorsCell()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        QFETCH(int, column);
        // The grid in a window where a field comes before it in the tab
        // order, as the tabs of the documents do in the document window.
        QWidget window;
        // Declared after the window and so destroyed before it, while the window that becomes the
        // view's parent still stands.
        GridFixture f(4);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        layout->addWidget(f.view.get());
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        f.view->setFocus();
        connect(f.delegate, &ZelDelegate::moveCursorRequired, f.view.get(), &ZelTableView::selectNextCell);
        // The first value stored brings up a box, which the person answers
        // once it has the keyboard.
        int boxes = 0;
        // The signal comes while the value is being stored, so exec() runs a nested event loop in
        // the middle of the commit.
        connect(f.model.get(), &QAbstractItemModel::dataChanged, &window, [&] {
            // The count goes up before the box opens, so a later change, such as the Q stored at
            // the end, brings up no second box.
            if (boxes++ > 0)
                return;
            QDialog box(&window);
            // Set up before exec(), which doesn't return until the box is closed.
            ZelTestUi::whenModalActive([&box](QWidget *up) {
                if (up == &box)
                    box.accept();
            });
            box.exec();
        });
        f.view->setCurrentIndex(f.model->index(1, GridFixture::COL_CONTO));
        // Keys go to the window that has the keyboard, not straight to the grid or its editor, so
        // Qt's own focus decides where they land. Sending them to a widget would hide a lost
        // focus.
        QTest::keyClick(QGuiApplication::focusWindow(), 'Z');
        QTest::keyClick(QGuiApplication::focusWindow(), '9');
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->text(), QStringLiteral("Z9"));
        // A key of 0 marks the mouse row, whose row and column also name the cell to click.
        if (key)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QTest::mouseClick(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(row, column));
        QTRY_VERIFY(!f.editor() && !QApplication::activeModalWidget());
        QCOMPARE(boxes, 1);
        QCOMPARE(f.cell(1, GridFixture::NCD_CONTO), QStringLiteral("Z9"));
        QCOMPARE(f.view->currentIndex(), f.model->index(row, column));
        // Without a window manager (offscreen) the test gives the keyboard
        // back to the window, as a window manager does once a box closed.
        if (QGuiApplication::focusWindow() != window.windowHandle()) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        QTest::keyClick(QGuiApplication::focusWindow(), 'Q');
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        // The Q must have arrived in the cell the cursor shows. cell() takes the NCD number, so
        // the view's column is translated first.
        const int ncd = column == GridFixture::COL_CONTO ? GridFixture::NCD_CONTO : GridFixture::NCD_DESCR;
        QCOMPARE(f.cell(row, ncd), QStringLiteral("Q"));
        // The grid is the window's own again: it leaves before the window.
        layout->removeWidget(f.view.get());
        f.view->setParent(nullptr);
    }

    void theCopiedBlockIsFramedOnItsOuterBorder_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        // Block: columns 1 to 3, rows 1 and 2.
        QTest::newRow("top left") << 1 << 1 << QStringLiteral("LT");
        QTest::newRow("top middle") << 1 << 2 << QStringLiteral("T");
        QTest::newRow("top right") << 1 << 3 << QStringLiteral("RT");
        QTest::newRow("bottom left") << 2 << 1 << QStringLiteral("LB");
        QTest::newRow("bottom right") << 2 << 3 << QStringLiteral("RB");
        QTest::newRow("outside") << 0 << 2 << QString();
        QTest::newRow("left of it") << 1 << 0 << QString();
    }
    void theCopiedBlockIsFramedOnItsOuterBorder()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, expected);
        GridFixture f(4);
        // The arguments are first and last column, then first and last row.
        f.delegate->setCopiedCells(1, 3, 1, 2);
        QCOMPARE(edges(paintCell(f, row, column)), expected);
        f.delegate->resetCopiedCells();
        QCOMPARE(edges(paintCell(f, row, column)), QString());
    }

    void aSingleCopiedCellGetsAllFourEdges()
    {
        GridFixture f(3);
        // First and last coincide in column 2, row 1, so this one cell is all four corners of its
        // block.
        f.delegate->setCopiedCells(2, 2, 1, 1);
        QCOMPARE(edges(paintCell(f, 1, 2)), QStringLiteral("LRTB"));
    }

    void aNewPageRowGetsADashedTopEdge()
    {
        GridFixture f(3);
        f.model->setNewPageStart(1, true);
        QCOMPARE(edges(paintCell(f, 1, 1)), QStringLiteral("T"));
        // The mark belongs to row 1 alone; the row after it must not repeat the edge.
        QCOMPARE(edges(paintCell(f, 2, 1)), QString());
    }

    void committingWhileABlockIsFramedClearsTheClipboard()
    {
        GridFixture f(3);
        f.show();
        auto *data = new QMimeData;
        data->setText(QStringLiteral("copied"));
        ZelClipboard::setMimeData(data);
        // The frame covers rows 0 and 1 while the value goes into row 2, so the commit itself has
        // to clear the clipboard, with no framed cell overwritten.
        f.delegate->setCopiedCells(0, 1, 0, 1);
        f.view->setCurrentIndex(f.model->index(2, GridFixture::COL_CONTO));
        QTest::keyClicks(f.view.get(), QStringLiteral("B"));
        QVERIFY(f.editor());
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCOMPARE(f.cell(2, GridFixture::NCD_CONTO), QStringLiteral("B"));
        const QMimeData *now = ZelClipboard::mimeData();
        // No data at all and data with an empty text both count as cleared.
        QVERIFY(!now || now->text().isEmpty());
    }

    void aTrueFalseColumnAlwaysGetsACompleter()
    {
        GridFixture f(2);
        f.show();
        // Makes sure first that the column has no completion of its own, so the two entries found
        // below must come from its being a true/false column.
        QVERIFY(!f.action->HasSmartFill(100, 0, GridFixture::NCD_PAGATO));
        f.view->setCurrentIndex(f.model->index(0, GridFixture::COL_PAGATO));
        QTest::keyClick(f.view.get(), Qt::Key_Y);
        QVERIFY(f.editor());
        ZelCompleter *completer = f.editor()->zelCompleter();
        QVERIFY(completer);
        QCOMPARE(completer->listModel()->rowCount(), 2);
        // A plain text column without completion gets none.
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        f.view->setCurrentIndex(f.model->index(0, GridFixture::COL_DESCR));
        QTest::keyClick(f.view.get(), Qt::Key_Y);
        QVERIFY(f.editor());
        QVERIFY(!f.editor()->zelCompleter());
    }

    // The edit bar mirrors every editor the delegate makes.
    void theEditBarMirrorsTheEditor()
    {
        GridFixture f(2);
        ZelLineEdit bar;
        f.delegate->setMirroringEditor(&bar);
        f.show();
        f.view->setCurrentIndex(f.model->index(0, GridFixture::COL_DESCR));
        QTest::keyClicks(f.view.get(), QStringLiteral("Q"));
        QVERIFY(f.editor());
        QTest::keyClicks(f.editor(), QStringLiteral("rs"));
        QCOMPARE(bar.text(), f.editor()->text());
        QVERIFY(bar.text().endsWith(QStringLiteral("Qrs")));
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        // The bar is a local declared after the fixture and is destroyed first, so the delegate
        // has to let go of it here.
        f.delegate->resetMirroringEditor();
    }

    void theFloatingBarSitsOnTheCurrentCell()
    {
        GridFixture f(4);
        f.show();
        QToolBar bar(f.view->viewport());
        bar.addAction(QStringLiteral("x"));
        bar.adjustSize();
        f.delegate->setFloatingToolBar(&bar);
        bool show = true;
        // The signal passes its bool by reference and the slot's answer decides whether the bar
        // shows, so the slot must run directly, during the paint.
        connect(f.delegate, &ZelDelegate::paintedCurrentIndex, this, [&show](bool &flag) { flag = show; });
        const QModelIndex index = f.model->index(2, GridFixture::COL_DESCR);
        f.delegate->setCurrentIndex(index);
        // repaint() paints at once, so the bar can be checked on the next lines without waiting.
        f.view->viewport()->repaint();
        const QRect r = f.view->visualRect(index);
        QVERIFY(bar.isVisible());
        // The bar straddles the cell's top edge: for a cell at y 60 and a bar 20 high it sits at y
        // 50.
        QCOMPARE(bar.y(), r.top() - bar.height() / 2);
        // A cell narrower than the bar has it at the left edge. Otherwise it is set against the
        // right edge: a cell from x 100 that is 200 wide has right() 299, so a bar 30 wide starts
        // at 269.
        QCOMPARE(bar.x(), r.width() < bar.width() ? r.left() : r.right() - bar.width());
        show = false;
        f.view->viewport()->repaint();
        QVERIFY(!bar.isVisible());
        f.delegate->setFloatingToolBar(nullptr);
    }

    // A picture on the floating bar (the account card's arrow) is sized to
    // the row while the table paints: the bar must not be painted from
    // inside the table's own paint, which left the table's painter without
    // a device and crashed the next paint of the window.
    void aPictureOnTheFloatingBarIsSizedWithoutAPaintInsideThePaint()
    {
        GridFixture f(4);
        f.show();
        QToolBar bar(f.view->viewport());
        QPixmap picture(40, 20);
        picture.fill(Qt::darkRed);
        const QIcon icon(picture);
        bar.addAction(icon, QStringLiteral("card"));
        // The picture is 40 by 20 and isn't enlarged, so 64 by 64 can't be the size wanted and the
        // delegate has to change it.
        bar.setIconSize(QSize(64, 64));
        bar.adjustSize();
        f.delegate->setFloatingToolBar(&bar);
        connect(f.delegate, &ZelDelegate::paintedCurrentIndex, this, [](bool &flag) { flag = true; });
        const QModelIndex index = f.model->index(2, GridFixture::COL_DESCR);
        f.view->setCurrentIndex(index);
        f.delegate->setCurrentIndex(index);

        s_paintWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordPaintWarnings);
        s_previousHandler = previous;
        // update() merely queues the paint; the retrying checks below run the event loop that
        // carries it out, along with whatever is put off until after it.
        f.view->viewport()->update();
        const int h = f.view->visualRect(index).height();
        // The picture must fit a box as wide as the row is high and half as high: a row 30 high
        // gives 30 by 15. From a height of 40 on it stays 40 by 20.
        const QSize wanted = icon.actualSize(QSize(h, h / 2), QIcon::Normal, QIcon::Off);
        QTRY_COMPARE(bar.iconSize(), wanted);
        QTRY_VERIFY(bar.isVisible());
        const QRect r = f.view->visualRect(index);
        QTRY_COMPARE(bar.y(), r.top() - bar.height() / 2);
        // The bar and the table both painted again afterwards, normally.
        f.view->viewport()->update();
        bar.update();
        QCoreApplication::processEvents();
        qInstallMessageHandler(previous);
        QVERIFY2(s_paintWarnings.isEmpty(), qPrintable(s_paintWarnings.join(QLatin1Char('|'))));
        f.delegate->setFloatingToolBar(nullptr);
    }

private:
    // Qt's complaints about a paint begun inside another paint.
    static void recordPaintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // A message that matches is recorded for the check at the end of the test and still
        // forwarded below, so it shows in the log too.
        if (text.contains(QLatin1String("Recursive repaint")) || text.contains(QLatin1String("active painter"))
            || text.contains(QLatin1String("Paint device returned engine == 0")))
            s_paintWarnings << text;
        // The pointer is set after the install call has returned, so a message that comes in
        // between finds it null.
        if (s_previousHandler)
            s_previousHandler(type, context, text);
    }
    // Static, because Qt takes a plain function as message handler and gives it no object to keep
    // its findings in.
    static QStringList s_paintWarnings;
    static QtMessageHandler s_previousHandler;
};

QStringList TestZelDelegate::s_paintWarnings;
QtMessageHandler TestZelDelegate::s_previousHandler = nullptr;

} // namespace zt_zeldelegate

using zt_zeldelegate::TestZelDelegate;

ZEL_TEST(TestZelDelegate)
#include "tst_zeldelegate.moc"
