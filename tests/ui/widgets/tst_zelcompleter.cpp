/*
 * Drives a ZelCompleter with key and mouse events sent to its ZelLineEdit and its pop-up, then
 * compares the editor's text, selection and cursor, the marked row and the requests made. The
 * candidates come from the fixture's SmartFillAction, which also logs each request in fills. Most
 * tests use a bare editor in a window, built by CompleterFixture; the macro test uses a whole
 * grid, because it needs the delegate. The setUp hook and the autoCompleteEdit setting outlive a
 * test, so init() resets both.
 */
#include "common/zeltest.h"
#include "gridfixture.h"

#include "base/itemmodels/smartlistmodel.h"
#include "system/csystem.h"
#include "ui/widgets/zelcompleter.h"

#include <QHeaderView>
#include <QSignalSpy>

namespace zt_zelcompleter {

// A window with one line editor and a completer on it for the fixture's
// account column (or the column given).
struct CompleterFixture
{
    // The action gets its column and candidates before the completer is built on it. The grid
    // inside supplies only the document and the action; its view is never shown.
    explicit CompleterFixture(qint32 ncd = GridFixture::NCD_CONTO, int valueType = TVC_Testo,
                              const QList<SmartFillAction::Candidate> &candidates = defaultCandidates())
        : grid(1)
    {
        grid.action->smartColumns << ncd;
        grid.action->candidates = candidates;
        window.resize(400, 300);
        editor = new ZelLineEdit(&window);
        editor->setGeometry(10, 10, 120, 22);
        TipoColonna column(QStringLiteral("Account"), ncd, TipoDefCampo(valueType), 100);
        // Runs after the defaults are in place, so it can override them, and before the completer
        // exists, so the completer is created with the final configuration.
        if (setUp)
            setUp(*grid.action);
        completer = new ZelCompleter(editor, column, QString(), 100, 0, grid.action);
        // Creating the completer on the editor is not enough; the editor has to be given it as
        // well.
        editor->setZelCompleter(completer);
        window.show();
        editor->setFocus();
    }

    // The tests rely on this order: Bank is row 0, Cash row 1, Capital row 2. "c" therefore finds
    // Cash before Capital. The last value of an entry is the flag that makes Return run the macro;
    // only Capital has it set.
    static QList<SmartFillAction::Candidate> defaultCandidates()
    {
        return { { QStringLiteral("Bank"), QStringLiteral("Money in the bank"), 0 },
                 { QStringLiteral("Cash"), QStringLiteral("Petty cash"), 0 },
                 { QStringLiteral("Capital"), QStringLiteral("Owner's equity"), 1 } };
    }

    // Gives -1 when no row is marked, since an invalid index has that row.
    int currentRow() const { return completer->popup()->currentIndex().row(); }

    // Static because the constructor reads it, before a test has an object to set it on. Assign it
    // before creating the fixture.
    static void (*setUp)(SmartFillAction &);
    // Declared before the window, so the window goes first on destruction and takes the editor and
    // completer with it while the action's document still exists.
    GridFixture grid;
    QWidget window;
    ZelLineEdit *editor = nullptr;
    ZelCompleter *completer = nullptr;
};
void (*CompleterFixture::setUp)(SmartFillAction &) = nullptr;

class TestZelCompleter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GridEnvironment::start(); }
    void cleanupTestCase() { GridEnvironment::stop(); }
    void init()
    {
        // The setting is program-wide and one test turns it off, so it is switched on again before
        // each test.
        ToolMgr::impostazioniBase->autoCompleteEdit = true;
        CompleterFixture::setUp = nullptr;
    }

    void typingCompletesInPlaceWithTheAddedCharactersSelected()
    {
        CompleterFixture f;
        QTest::keyClicks(f.editor, QStringLiteral("c"));
        QCOMPARE(f.editor->text(), QStringLiteral("cash"));
        // The match ignores case but keeps what was typed: "c" stays and only "ash" is added. The
        // selection runs backwards from the end, which leaves the cursor at 1, so the next key
        // replaces the added part.
        QCOMPARE(f.editor->selectedText(), QStringLiteral("ash"));
        QCOMPARE(f.editor->cursorPosition(), 1);
        QVERIFY(f.completer->isPopupVisible());
        QCOMPARE(f.currentRow(), 1);
        // A row marked by typing does not count as selected; that takes an arrow key or a click.
        QVERIFY(!f.completer->hasSelected());
        // Typing on replaces the completion.
        QTest::keyClicks(f.editor, QStringLiteral("ap"));
        QCOMPARE(f.editor->text(), QStringLiteral("capital"));
        QCOMPARE(f.editor->selectedText(), QStringLiteral("ital"));
        // The last three values are the column number, the text and the cursor position. The
        // request holds only the typed "cap", not the completion that was shown before it.
        QCOMPARE(f.grid.action->fills.last(), QStringLiteral("0 10 cap 3"));
    }

    // The pop-up hands focus to the editor; the editor itself still takes
    // focus from a click (an edit bar is clicked again after each entry).
    void theEditorKeepsItsFocusPolicy()
    {
        CompleterFixture f;
        QCOMPARE(f.editor->focusPolicy(), Qt::StrongFocus);
    }

    void withAutoCompleteOffTheTextStaysAsTyped()
    {
        ToolMgr::impostazioniBase->autoCompleteEdit = false;
        CompleterFixture f;
        QTest::keyClicks(f.editor, QStringLiteral("c"));
        QCOMPARE(f.editor->text(), QStringLiteral("c"));
        QVERIFY(f.completer->isPopupVisible());
        // The setting only decides whether the text is extended. The list still opens and the
        // matching row is still marked.
        QCOMPARE(f.currentRow(), 1);
        QVERIFY(!f.completer->hasSelected());
    }

    void aTextFoundInsideAKeyOrADescriptionOnlyMarksTheRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // "pit" occurs only inside Capital. A match that is not at the start of a key cannot be
        // completed in place, so the text stays as typed and only the row is marked.
        QTest::newRow("inside a key") << QStringLiteral("pit") << 2;
        QTest::newRow("start of a description") << QStringLiteral("owner") << 2;
        QTest::newRow("inside a description") << QStringLiteral("bank") << 0;
        QTest::newRow("nowhere") << QStringLiteral("xyz") << -1;
    }
    void aTextFoundInsideAKeyOrADescriptionOnlyMarksTheRow()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        CompleterFixture f;
        // The keys arrive one by one and each starts a new search, so rows marked on the way do
        // not matter; only the state after the last key is compared.
        QTest::keyClicks(f.editor, typed);
        if (row == 0) // "bank" starts the key Bank: completed to itself
            QCOMPARE(f.editor->text().toLower(), typed);
        else
            QCOMPARE(f.editor->text(), typed);
        QCOMPARE(f.currentRow(), row);
    }

    void backspaceAfterACompletionIsNotCompletedAgain()
    {
        CompleterFixture f;
        QTest::keyClicks(f.editor, QStringLiteral("ca"));
        QCOMPARE(f.editor->text(), QStringLiteral("cash"));
        // "ca" was completed to "cash" with "sh" selected, so the first Backspace only removes
        // that selection. Completing again at this point would bring "sh" back, and the text could
        // never be shortened.
        QTest::keyClick(f.editor, Qt::Key_Backspace);
        QCOMPARE(f.editor->text(), QStringLiteral("ca"));
        QCOMPARE(f.editor->cursorPosition(), 2);
        QTest::keyClick(f.editor, Qt::Key_Backspace);
        QCOMPARE(f.editor->text(), QStringLiteral("c"));
    }

    void arrowKeysChooseACandidate()
    {
        CompleterFixture f;
        QTest::keyClicks(f.editor, QStringLiteral("z"));
        // No key or description contains a "z", so the arrow keys start without a marked row.
        QCOMPARE(f.currentRow(), -1);
        // Up with no current row selects the last candidate and writes it.
        QTest::keyClick(f.editor, Qt::Key_Up);
        QVERIFY(f.completer->hasSelected());
        QCOMPARE(f.completer->currentSelected(), QStringLiteral("Capital"));
        // A chosen candidate replaces the whole typed text and keeps the case of its key, unlike
        // completion while typing.
        QCOMPARE(f.editor->text(), QStringLiteral("Capital"));
        // Down on the last keeps it; Up moves up.
        QTest::keyClick(f.editor, Qt::Key_Down);
        QCOMPARE(f.currentRow(), 2);
        QTest::keyClick(f.editor, Qt::Key_Up);
        QCOMPARE(f.editor->text(), QStringLiteral("Cash"));
    }

    void downWithNoCurrentRowSelectsTheFirst()
    {
        CompleterFixture f;
        QTest::keyClicks(f.editor, QStringLiteral("z"));
        // The counterpart of Up in the test above: without a marked row, Down starts from the top.
        QTest::keyClick(f.editor, Qt::Key_Down);
        QCOMPARE(f.editor->text(), QStringLiteral("Bank"));
    }

    void aFlagOneCandidateConfirmedWithReturnRunsTheMacro()
    {
        // A whole grid is needed here, because the macro signal and the commit into the table both
        // go through the delegate.
        GridFixture f(2);
        f.action->smartColumns << GridFixture::NCD_CONTO;
        f.action->candidates = CompleterFixture::defaultCandidates();
        f.show();
        QSignalSpy macro(f.delegate, &ZelDelegate::eseguiMacro);
        f.view->setCurrentIndex(f.model->index(1, GridFixture::COL_CONTO));
        // The key goes to the view, which opens the editor and passes the character on. "C" marks
        // Cash in row 1.
        QTest::keyClicks(f.view.get(), QStringLiteral("C"));
        ZelLineEdit *editor = f.editor();
        QVERIFY(editor && editor->zelCompleter());
        // The first Down selects the marked row, Cash; the second moves on to Capital.
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(editor->text(), QStringLiteral("Capital"));
        // Choosing a candidate hands its flag to the editor, which is where Return finds it.
        QVERIFY(editor->getExecuteMacroOnCompletionDone());
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(macro.count(), 1);
        QVERIFY(f.editor()); // still editing: the macro runs instead of a commit
        QCOMPARE(f.cell(1, GridFixture::NCD_CONTO), QStringLiteral("A1"));
        // A candidate without the flag commits.
        QTest::keyClick(editor, Qt::Key_Up);
        // Moving to Cash has to clear the flag again. Otherwise the next Return would run the
        // macro a second time and the cell would keep "A1".
        QCOMPARE(editor->text(), QStringLiteral("Cash"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(macro.count(), 1);
        QCOMPARE(f.cell(1, GridFixture::NCD_CONTO), QStringLiteral("Cash"));
    }

    // The pop-up shows as many rows as there are candidates, with three exceptions: none gives
    // height 0, one gives the height of seven rows, and more than seven are cut to seven.
    void popUpHeightFollowsTheCandidateCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one shows seven rows") << 1 << 7;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("six") << 6 << 6;
        QTest::newRow("seven") << 7 << 7;
        QTest::newRow("eight") << 8 << 7;
    }
    void popUpHeightFollowsTheCandidateCount()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QList<SmartFillAction::Candidate> list;
        // All keys begin with K, so typing "k" matches every one of them and the count alone
        // decides the height.
        for (int i = 0; i < count; ++i)
            list.append({ QStringLiteral("K%1").arg(i), QStringLiteral("value"), 0 });
        CompleterFixture f(GridFixture::NCD_CONTO, TVC_Testo, list);
        QTest::keyClicks(f.editor, QStringLiteral("k"));
        const int r = f.completer->popup()->verticalHeader()->defaultSectionSize();
        QCOMPARE(r, f.completer->listModel()->getFontHeigth());
        // With a row height of 20, three candidates give 3 * 20 + 2 = 62 pixels and seven give
        // 142. A taller font can reach the limit of 150.
        QCOMPARE(f.completer->popup()->height(), rows == 0 ? 0 : qMin(rows * r + 2, 150));
        // The height never passes 150 pixels.
        f.completer->popup()->verticalHeader()->setDefaultSectionSize(40);
        // Rows of 40 pixels make the limit apply whatever the font: three rows need 122 and stay
        // below it, six would need 242 and are cut to 150.
        f.completer->resizePopupHeight();
        QCOMPARE(f.completer->popup()->height(), rows == 0 ? 0 : qMin(rows * 40 + 2, 150));
    }

    void thePopUpStaysInsideTheMainWindow()
    {
        QList<SmartFillAction::Candidate> list{ { QStringLiteral("K"), QString(60, QLatin1Char('w')), 0 } };
        CompleterFixture f(GridFixture::NCD_CONTO, TVC_Testo, list);
        // At x = 250 only 150 of the window's 400 pixels are left, less than the sixty letters
        // need. The pop-up has to be placed again after the editor is moved.
        f.editor->move(250, 10);
        f.completer->setPopupPosition();
        QTest::keyClicks(f.editor, QStringLiteral("k"));
        ZelTableView *popup = f.completer->popup();
        // The pop-up is a child of the window, not a window of its own, so its position is in
        // window coordinates and it would be clipped at the edge.
        QCOMPARE(popup->parentWidget(), &f.window);
        // The editor is 22 pixels high, so the pop-up begins at y = 31 and overlaps its last pixel
        // row.
        QCOMPARE(popup->pos(), QPoint(250, 10 + f.editor->height() - 1));
        QCOMPARE(popup->width(), 400 - 250);
        // A narrow list is as wide as the editor.
        f.editor->move(10, 10);
        f.grid.action->candidates = { { QStringLiteral("K"), QStringLiteral("v"), 0 } };
        // Calling updateList directly builds the list for "k" again without a key press, and the
        // width is worked out anew with it.
        f.completer->updateList(QStringLiteral("k"));
        QCOMPARE(popup->width(), f.editor->width());
    }

    // A list of thousands of candidates is laid out for the rows the
    // pop-up shows: the columns are as wide as the widest of those, and
    // widen when a wider row scrolls into sight.
    void theListTakesTheWidthOfTheRowsItShows()
    {
        const QString wide(40, QLatin1Char('W'));
        QList<SmartFillAction::Candidate> list;
        // Two rows are far wider than the rest and lie well below the first screen: the key of row
        // 2000 and the description of row 2500. Measuring all rows would show up at once as
        // columns that are too wide.
        for (int i = 0; i < 3000; ++i)
            list.append({ i == 2000 ? wide : QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')),
                          i == 2500 ? wide + wide : QStringLiteral("v"), 0 });
        CompleterFixture f(GridFixture::NCD_CONTO, TVC_Testo, list);
        QTest::keyClicks(f.editor, QStringLiteral("k"));
        SmartListModel *m = f.completer->listModel();
        ZelTableView *popup = f.completer->popup();
        QCOMPARE(m->rowCount(), 3000);
        const QFontMetrics metrics(m->font());
        int shown = 0;
        for (int i = 0; i < 7; ++i)
            shown = qMax(shown, metrics.horizontalAdvance(m->zelGetKey(i)));
        // Only the seven rows in sight are measured, and a margin of 10 pixels is added to the
        // widest.
        QCOMPARE(m->getWidthKeyColumn(), shown + 10);
        QCOMPARE(popup->columnWidth(0), shown + 10);
        QCOMPARE(m->getWidthValueColumn(), metrics.horizontalAdvance(QStringLiteral("v")) + 10);
        const int before = popup->width();

        popup->scrollTo(m->index(2000, 0), QAbstractItemView::PositionAtTop);
        // Scrolling alone has to trigger the new measurement; no key is typed and no list is
        // rebuilt in between.
        QCOMPARE(m->getWidthKeyColumn(), metrics.horizontalAdvance(wide) + 10);
        QCOMPARE(popup->columnWidth(0), metrics.horizontalAdvance(wide) + 10);
        QVERIFY(popup->width() > before);
        popup->scrollTo(m->index(2500, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(m->getWidthValueColumn(), metrics.horizontalAdvance(wide + wide) + 10);
        // The next list is measured afresh.
        f.grid.action->candidates = { { QStringLiteral("K"), QStringLiteral("v"), 0 } };
        f.completer->updateList(QStringLiteral("k"));
        // The column shrinks back to the single short key. A width kept from the earlier list
        // would still be that of the forty letters.
        QCOMPARE(m->getWidthKeyColumn(), metrics.horizontalAdvance(QStringLiteral("K")) + 10);
    }

    void partsAreCompletedOneByOne()
    {
        // The first part of the text is completed from candidates, the parts after the separator
        // from laterCandidates, whose keys carry the prefix ">".
        CompleterFixture::setUp = [](SmartFillAction &a) {
            a.partColumns << GridFixture::NCD_CONTO;
            a.laterCandidates = { { QStringLiteral(">10"), QStringLiteral("North"), 0 },
                                  { QStringLiteral(">20"), QStringLiteral("South"), 0 } };
            a.laterPrefix = QStringLiteral(">");
        };
        QList<SmartFillAction::Candidate> first{ { QStringLiteral("1000"), QStringLiteral("Bank"), 0 },
                                                 { QStringLiteral("2000"), QStringLiteral("Sales"), 0 } };
        CompleterFixture f(GridFixture::NCD_CONTO, TVC_Testo, first);
        QTest::keyClicks(f.editor, QStringLiteral("1"));
        QCOMPARE(f.editor->text(), QStringLiteral("1000"));
        // The separator typed at the end (over the selected completion)
        // appends it and asks for the next part.
        QTest::keyClicks(f.editor, QStringLiteral(":"));
        // After "1" the text is "1000" with "000" selected. Plain typing would replace the
        // selection and leave "1:", so the separator has to be handled before the editor inserts
        // it.
        QCOMPARE(f.editor->text(), QStringLiteral("1000:"));
        // The cursor is at 5, just behind the separator, which makes this a request for the second
        // part.
        QCOMPARE(f.grid.action->fills.last(), QStringLiteral("0 10 1000: 5"));
        QTest::keyClicks(f.editor, QStringLiteral("2"));
        // The match is with ">20", but the prefix is left out of the text, and only the added "0"
        // is selected.
        QCOMPARE(f.editor->text(), QStringLiteral("1000:20"));
        QCOMPARE(f.editor->selectedText(), QStringLiteral("0"));
        // Choosing a candidate replaces only that part: Up first selects
        // the marked row, then the one above it.
        QTest::keyClick(f.editor, Qt::Key_Up);
        QCOMPARE(f.editor->text(), QStringLiteral("1000:20"));
        QTest::keyClick(f.editor, Qt::Key_Up);
        QCOMPARE(f.editor->text(), QStringLiteral("1000:10"));
        // The cursor ends behind the replaced part, here the end of the seven characters of
        // "1000:10".
        QCOMPARE(f.editor->cursorPosition(), 7);
        // Moving into the first part rebuilds the list for it.
        const int before = f.grid.action->fills.size();
        // Position 2 lies inside "1000", so the list of the second part no longer fits. Exactly
        // one new request is expected for the move.
        f.editor->setCursorPosition(2);
        QCOMPARE(f.grid.action->fills.size(), before + 1);
        QCOMPARE(f.grid.action->fills.last(), QStringLiteral("0 10 1000:10 2"));
    }

    void aDateColumnTypesTheDateSeparator()
    {
        CompleterFixture f(GridFixture::NCD_DATA, TVC_Data, {});
        // The expected separator is taken from the system's date format, so the test does not
        // depend on regional settings. Without its letters, dd/mm/yyyy leaves "//", and the first
        // character is used.
        QString separator = CSystem::GetFormatShortDateW(true);
        separator.remove(QLatin1Char('d')).remove(QLatin1Char('m')).remove(QLatin1Char('y'));
        QVERIFY(!separator.isEmpty());
        QTest::keyClicks(f.editor, QStringLiteral("1"));
        QTest::keyClicks(f.editor, QStringLiteral("."));
        QTest::keyClicks(f.editor, QStringLiteral("2"));
        QCOMPARE(f.editor->text(), QStringLiteral("1") + separator.at(0) + QStringLiteral("2"));
    }

    void aClickOnACandidateWritesItAndThenEndsTheCompletion()
    {
        CompleterFixture f;
        QTest::keyClicks(f.editor, QStringLiteral("b"));
        // One spy watches the completer and one the editor, which passes the signal on to its own
        // listeners.
        QSignalSpy done(f.completer, &ZelCompleter::completionDone);
        QSignalSpy relayed(f.editor, &ZelLineEdit::completionDone);
        ZelTableView *popup = f.completer->popup();
        // visualRect gives viewport coordinates, so the click is sent to the viewport and not to
        // the pop-up itself.
        const QPoint at = popup->visualRect(f.completer->listModel()->index(1, 0)).center();
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(f.editor->text(), QStringLiteral("Cash"));
        QCOMPARE(done.count(), 0); // once the click is handled
        // The signal comes only once the event loop runs again, so this waits for it, while the
        // text was already written during the click.
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(relayed.count(), 1);
    }

    void aTrueFalseColumnListsTheTwoTexts()
    {
        CompleterFixture f(GridFixture::NCD_PAGATO, TVC_Bool, {});
        // The action has no candidates and nothing has been typed, so the two rows come from the
        // column's type. The empty fills below confirms that the action was never asked.
        QCOMPARE(f.completer->listModel()->rowCount(), 2);
        QVERIFY(f.completer->listModel()->isShowOnlyKey());
        f.editor->emitEditDataSetted(QString());
        QVERIFY(f.completer->isPopupVisible());
        QVERIFY(f.grid.action->fills.isEmpty());
    }

    void theEditorOwnsItsCompleter()
    {
        CompleterFixture f;
        // A QPointer becomes null when its object is deleted, so the checks below never touch
        // freed memory.
        QPointer<ZelTableView> popup = f.completer->popup();
        QPointer<ZelCompleter> completer = f.completer;
        // Deleting the editor also removes it from the window's children, so the window does not
        // delete it again. The pop-up is a child of the window and would outlive the editor unless
        // the completer removed it.
        delete f.editor;
        QVERIFY(!completer);
        QVERIFY(!popup);
    }
};

} // namespace zt_zelcompleter

using zt_zelcompleter::TestZelCompleter;

ZEL_TEST(TestZelCompleter)
#include "tst_zelcompleter.moc"
