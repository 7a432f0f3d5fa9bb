/*
 * Fixes the key sequence that each shortcut number from 0 to 19 stands for, so that renumbering or
 * changing a shortcut shows up as a failed test. A table drives the main test through both get and
 * toString, and the others check the two-stroke shortcut, the absence of gaps and the edit key.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/zelkeysequence.h"

namespace zt_zelkeysequence {

class TestZelKeySequence : public QObject
{
    Q_OBJECT

private slots:
    void fixedShortcuts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QKeySequence>("expected");
        QTest::newRow("0") << 0 << QKeySequence(QStringLiteral("Ctrl+9"));
        QTest::newRow("1") << 1 << QKeySequence(QStringLiteral("Ctrl+Shift+9"));
        QTest::newRow("5") << 5 << QKeySequence(QStringLiteral("Ctrl++"));
        QTest::newRow("6") << 6 << QKeySequence(QStringLiteral("Ctrl+Enter, Ctrl+Return"));
        QTest::newRow("8") << 8 << QKeySequence(QStringLiteral("Ctrl+-"));
        QTest::newRow("13") << 13 << QKeySequence(QStringLiteral("Alt+PgDown"));
        QTest::newRow("15") << 15 << QKeySequence(QStringLiteral("Alt+PgUp"));
        // Standard keys differ between platforms, so the expected value is asked from Qt too
        // instead of being spelled out.
        QTest::newRow("16") << 16 << QKeySequence(QKeySequence::MoveToPreviousWord);
        QTest::newRow("17") << 17 << QKeySequence(QKeySequence::MoveToNextWord);
        QTest::newRow("18") << 18 << QKeySequence(QStringLiteral("Ctrl+Down"));
        QTest::newRow("19") << 19 << QKeySequence(QStringLiteral("Ctrl+Up"));
        // Numbers just outside 0 to 19 give an empty sequence.
        QTest::newRow("below") << -1 << QKeySequence();
        QTest::newRow("above") << 20 << QKeySequence();
    }
    void fixedShortcuts()
    {
        QFETCH(int, number);
        QFETCH(QKeySequence, expected);
        QCOMPARE(zelKeySequence::get(number), expected);
        QCOMPARE(zelKeySequence::toString(number), expected.toString(QKeySequence::NativeText));
    }

    void rowAddIsTwoStrokes()
    {
        const QKeySequence rowAdd = zelKeySequence::get(zelKeySequence::keyRowAdd);
        QCOMPARE(rowAdd.count(), 2);
        // The sequence is Ctrl+Enter followed by Ctrl+Return, not a choice between them, so
        // Ctrl+Return pressed alone is no match. Code that wants either key has to compare the
        // strokes one by one.
        QCOMPARE(rowAdd.matches(QKeySequence(Qt::CTRL | Qt::Key_Return)), QKeySequence::NoMatch);
    }

    // Every named shortcut has a key: a caller that compares a pressed key
    // with an empty sequence would never match (or match every key).
    void noNamedShortcutIsEmpty()
    {
        for (int n = 0; n <= 19; ++n)
            QVERIFY2(!zelKeySequence::get(n).isEmpty(), qPrintable(QString::number(n)));
    }

    void editKey() { QCOMPARE(zelKeySequence::getEditKey(), QKeySequence(QStringLiteral("Ctrl+2"))); }
};

} // namespace zt_zelkeysequence

using zt_zelkeysequence::TestZelKeySequence;

ZEL_TEST(TestZelKeySequence)
#include "tst_zelkeysequence.moc"
