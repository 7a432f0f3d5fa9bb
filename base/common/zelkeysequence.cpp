/*
 * Maps the shortcut numbers of the enum to key sequences through one switch, which toString also
 * goes through, so the text shown and the key tested cannot differ. Most entries are fixed
 * combinations; word and block moves ask Qt for the platform's own key first.
 */
#include "base/common/zelkeysequence.h"

namespace {

// Qt's key themes leave the block moves without a key on Linux (and on
// some other platforms); a named shortcut is never empty, so those get
// Ctrl+Down and Ctrl+Up (Alt on macOS, where Ctrl is the Command key).
QKeySequence blockMove(QKeySequence::StandardKey standard, Qt::Key key)
{
    const QKeySequence fromQt(standard);
    if (!fromQt.isEmpty())
        return fromQt;
#ifdef Q_OS_MACOS
    return QKeySequence(Qt::ALT | key);
#else
    return QKeySequence(Qt::CTRL | key);
#endif
}

} // namespace

QKeySequence zelKeySequence::get(int sequence)
{
    switch (sequence) {
    case keyRecalculate: return QKeySequence(Qt::CTRL | Qt::Key_9);
    case keyRecheckAll: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9);
    case keyTakeFromAbove: return QKeySequence(Qt::CTRL | Qt::Key_4);
    case keyTakeFromAboveAndRight: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4);
    case keyExecuteMacro: return QKeySequence(Qt::CTRL | Qt::Key_6);
    case keyRowsInsert: return QKeySequence(Qt::CTRL | Qt::Key_Plus);
    case keyRowAdd: return QKeySequence(Qt::CTRL | Qt::Key_Enter, Qt::CTRL | Qt::Key_Return);
    case keyRowsCopy: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    case keyRowsDelete: return QKeySequence(Qt::CTRL | Qt::Key_Minus);
    case keyRowsPaste: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    case keyGoToRow: return QKeySequence(Qt::CTRL | Qt::Key_5);
    case keyGoToLinkedRow: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_5);
    case keyNextTable: return QKeySequence(Qt::CTRL | Qt::Key_PageDown);
    case keyNextView: return QKeySequence(Qt::ALT | Qt::Key_PageDown);
    case keyPreviousTable: return QKeySequence(Qt::CTRL | Qt::Key_PageUp);
    case keyPreviousView: return QKeySequence(Qt::ALT | Qt::Key_PageUp);
    // Built from a standard key, the sequence is the first binding Qt lists for the running
    // platform, so it can differ between systems. The word moves have no fallback of their own,
    // unlike the block moves below.
    case keyPreviousWord: return QKeySequence(QKeySequence::MoveToPreviousWord);
    case keyNextWord: return QKeySequence(QKeySequence::MoveToNextWord);
    case keyEndOfBlock: return blockMove(QKeySequence::MoveToEndOfBlock, Qt::Key_Down);
    case keyStartOfBlock: return blockMove(QKeySequence::MoveToStartOfBlock, Qt::Key_Up);
    // An unknown number is not an error: callers get an empty sequence, and toString an empty
    // text.
    default: return QKeySequence();
    }
}

QKeySequence zelKeySequence::getEditKey()
{
    // Kept apart from the enum, so neither get nor toString can return this key by number.
    return QKeySequence(Qt::CTRL | Qt::Key_2);
}

QString zelKeySequence::toString(int sequence)
{
    return get(sequence).toString(QKeySequence::NativeText);
}
