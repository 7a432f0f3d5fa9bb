/*
 * Drives ZelLineEdit with simulated keys and checks its text, cursor, signals and button
 * positions. Each test builds its own fields, so what the tests share is the environment started
 * by initTestCase and stopped by cleanupTestCase, and the global CStart::setupInt, which one test
 * swaps and puts back. Signal spies are created just before the action under test, so earlier
 * typing is not counted. A test with a _data partner runs once per row of it, and a recording
 * parent widget catches the keys that a field passes on.
 */
#include "common/zeltest.h"
#include "gridfixture.h"

#include <QSignalSpy>
#include <QToolButton>

namespace zt_zellineedit {

// Records the key presses that reach a widget.
class KeyRecorder : public QWidget
{
public:
    QList<QKeySequence> keys;
protected:
    // Qt numbers Shift, Control, Meta and Alt consecutively, so the range check drops these four.
    // Any other key is stored joined with its modifiers, which makes Ctrl+4 a single entry. The
    // base handler would ignore the event and let it travel on to a parent; not calling it ends
    // the key here.
    void keyPressEvent(QKeyEvent *event) override
    {
        // The modifier keys themselves are pressed before the key.
        if (event->key() < Qt::Key_Shift || event->key() > Qt::Key_Alt)
            keys << QKeySequence(event->key() | int(event->modifiers()));
    }
};

class TestZelLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GridEnvironment::start();
        // A signal spy keeps the arguments as QVariant, so a pointer type such as QEvent * has to
        // be registered before a spy is set on a signal that carries it.
        qRegisterMetaType<QEvent *>();
    }
    void cleanupTestCase() { GridEnvironment::stop(); }

    void escapeRestoresTheResetValue()
    {
        // Locals are destroyed in reverse order, so the mirror outlives the field it is handed to.
        ZelLineEdit mirror;
        ZelLineEdit bar;
        bar.addResetButton(false);
        bar.addOkButton(false);
        bar.setMirroringEditor(&mirror);
        bar.setResetValue(QStringLiteral("1000"));
        bar.setText(QStringLiteral("1000"));
        // setText leaves the cursor at the end, so the typed digits are appended: 1000 becomes
        // 100077, and the mirror must follow each change.
        QTest::keyClicks(&bar, QStringLiteral("77"));
        QCOMPARE(mirror.text(), QStringLiteral("100077"));
        QSignalSpy reset(&bar, &ZelLineEdit::clickReset);
        QTest::keyClick(&bar, Qt::Key_Escape);
        QCOMPARE(bar.text(), QStringLiteral("1000"));
        QCOMPARE(mirror.text(), QStringLiteral("1000"));
        QCOMPARE(reset.count(), 1);
    }

    // With no reset value, Escape takes back typing and clickReset stays silent. The check asks
    // for fewer than two characters, so it passes whether one undo step covers one letter or both.
    void escapeWithoutAResetValueUndoes()
    {
        ZelLineEdit edit;
        QTest::keyClicks(&edit, QStringLiteral("ab"));
        QSignalSpy reset(&edit, &ZelLineEdit::clickReset);
        QTest::keyClick(&edit, Qt::Key_Escape);
        QVERIFY(edit.text().length() < 2);
        QCOMPARE(reset.count(), 0);
    }

    void theOkButtonTakesReturnAndTab_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("tab") << int(Qt::Key_Tab);
    }
    void theOkButtonTakesReturnAndTab()
    {
        QFETCH(int, key);
        ZelLineEdit edit;
        edit.addOkButton(true);
        QVERIFY(edit.okButton());
        QVERIFY(!edit.okButton()->icon().isNull());
        QSignalSpy ok(&edit, &ZelLineEdit::clickOk);
        QSignalSpy returnPressed(&edit, &QLineEdit::returnPressed);
        // The key must end as one clickOk and not reach QLineEdit's own Return handling, or
        // returnPressed would be emitted as well.
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(ok.count(), 1);
        QCOMPARE(returnPressed.count(), 0);
        ZelLineEdit plain;
        QSignalSpy plainOk(&plain, &ZelLineEdit::clickOk);
        QTest::keyClick(&plain, Qt::Key_Return);
        QCOMPARE(plainOk.count(), 0);
    }

    void buttonsSitInsideTheField()
    {
        ZelLineEdit edit;
        edit.addResetButton(true);
        edit.addOkButton(true);
        edit.resize(200, 24);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // Positions count from the right edge of the 200 pixel field. With both size hints 20 wide
        // and a frame of 2, the reset button starts at 200 - 1 - 20 - 2 = 177 and the OK button at
        // 157.
        QCOMPARE(edit.resetButton()->x(), 200 - 1 - edit.resetButton()->sizeHint().width() - frame);
        QCOMPARE(edit.okButton()->x(), edit.resetButton()->x() - edit.okButton()->sizeHint().width());
        QVERIFY(edit.styleSheet().startsWith(QStringLiteral("padding-right:")));
        // Shown only while the field has the focus.
        QFocusEvent out(QEvent::FocusOut);
        // sendEvent delivers at once, so the effect can be checked on the next line without moving
        // the real focus.
        QApplication::sendEvent(&edit, &out);
        QVERIFY(edit.resetButton()->isHidden());
        QVERIFY(edit.focusLost());
    }

    void wordMoves_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QList<int>>("stops");
        // The stops are the cursor positions after successive presses. From the end, 8, the cursor
        // goes before "def" at 5, before the full stop at 4, then over the space and "abc"
        // together to 0.
        QTest::newRow("back over a full stop") << QStringLiteral("abc .def") << 8 << false << QList<int>{ 5, 4, 0 };
        QTest::newRow("forward from punctuation") << QStringLiteral(".abc def") << 0 << true << QList<int>{ 5, 8 };
        QTest::newRow("back over spaces and a comma") << QStringLiteral("a, b") << 4 << false << QList<int>{ 3, 1, 0 };
        // Going forward, spaces and punctuation are passed in one step: from 2 the cursor skips
        // both spaces and ";;" and lands before "cd" at 6, then at the end, 8.
        QTest::newRow("forward over spaces to punctuation") << QStringLiteral("ab  ;;cd") << 2 << true << QList<int>{ 6, 8 };
    }
    void wordMoves()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(bool, forward);
        QFETCH(QList<int>, stops);
        ZelLineEdit edit;
        edit.setText(text);
        edit.setCursorPosition(start);
        for (int stop : stops) {
            QTest::keyClick(&edit, forward ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
            QCOMPARE(edit.cursorPosition(), stop);
        }
    }

    void theKeypadDecimalKeyTypesTheLocalesPoint()
    {
        SetupInternazionale *saved = CStart::setupInt;
        SetupInternazionale comma;
        comma.AggiornaDati(QLocale(QLocale::German, QLocale::Germany));
        CStart::setupInt = &comma;
        ZelLineEdit edit;
        QTest::keyClicks(&edit, QStringLiteral("12"));
        QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(&edit, QStringLiteral("5"));
        // Put back before the first check, because a failing QCOMPARE returns from the function
        // and would leave the global pointing at the destroyed local.
        CStart::setupInt = saved;
        QCOMPARE(edit.text(), QStringLiteral("12,5"));
        // The full stop of the main keyboard stays a full stop.
        QTest::keyClick(&edit, Qt::Key_Period);
        QCOMPARE(edit.text(), QStringLiteral("12,5."));
    }

    void takeFromAboveRestoresAndPostsTheKeyToTheTable_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("restores");
        QTest::newRow("ctrl+4") << int(Qt::ControlModifier) << true;
        QTest::newRow("ctrl+shift+4") << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    }
    void takeFromAboveRestoresAndPostsTheKeyToTheTable()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, restores);
        KeyRecorder table;
        // Owned by the recorder through its parent, which is also where the posted key is expected
        // to arrive.
        auto *edit = new ZelLineEdit(&table);
        edit->setForTable(true);
        edit->setResetValue(QStringLiteral("old"));
        edit->setText(QStringLiteral("old"));
        QTest::keyClicks(edit, QStringLiteral("new"));
        QTest::keyClick(edit, Qt::Key_4, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit->text() == QStringLiteral("old"), restores);
        QVERIFY(table.keys.isEmpty()); // posted, not sent
        QCoreApplication::processEvents();
        QCOMPARE(table.keys, QList<QKeySequence>{ QKeySequence(Qt::Key_4 | modifiers) });
    }

    // Setting an editing value creates no reset value where there was none, but replaces an
    // existing one: after b, setting c means that the reset button brings back c.
    void setEditingValueMovesTheResetValue()
    {
        ZelLineEdit edit;
        edit.setEditingValue(QStringLiteral("a"));
        QVERIFY(!edit.hasResetValue());
        edit.setResetValue(QStringLiteral("b"));
        edit.setEditingValue(QStringLiteral("c"));
        QCOMPARE(edit.resetValue(), QStringLiteral("c"));
        QSignalSpy reset(&edit, &ZelLineEdit::clickReset);
        edit.setText(QStringLiteral("typed"));
        edit.btnResetClicked();
        QCOMPARE(edit.text(), QStringLiteral("c"));
        QCOMPARE(reset.count(), 1);
    }

    void beforeKeyPressTakesTheKeyOver()
    {
        ZelLineEdit edit;
        // The handler gets the event by reference, so the handled flag it sets is seen by the
        // field as soon as the signal returns. Only the letter a is claimed; b and c are typed as
        // usual.
        connect(&edit, &ZelLineEdit::beforeKeyPress, this, [](beforeQKeyEvent &e) { e.handled = e.keyEvent->key() == Qt::Key_A; });
        QTest::keyClicks(&edit, QStringLiteral("abc"));
        QCOMPARE(edit.text(), QStringLiteral("bc"));
    }
};

} // namespace zt_zellineedit

using zt_zellineedit::TestZelLineEdit;

ZEL_TEST(TestZelLineEdit)
#include "tst_zellineedit.moc"
