#include "base/common/zelkeysequence.h"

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
    case keyPreviousWord: return QKeySequence(QKeySequence::MoveToPreviousWord);
    case keyNextWord: return QKeySequence(QKeySequence::MoveToNextWord);
    case keyEndOfBlock: return QKeySequence(QKeySequence::MoveToEndOfBlock);
    case keyStartOfBlock: return QKeySequence(QKeySequence::MoveToStartOfBlock);
    default: return QKeySequence();
    }
}

QKeySequence zelKeySequence::getEditKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_2);
}

QString zelKeySequence::toString(int sequence)
{
    return get(sequence).toString(QKeySequence::NativeText);
}
