// The program's named keyboard shortcuts, defined once: every place that
// sets or tests one of them, and the keyboard help page, asks here.
#pragma once

#include <QKeySequence>
#include <QString>

class zelKeySequence
{
public:
    enum sequences {
        keyRecalculate = 0,
        keyRecheckAll = 1,
        keyTakeFromAbove = 2,
        keyTakeFromAboveAndRight = 3,
        keyExecuteMacro = 4,
        keyRowsInsert = 5,
        keyRowAdd = 6,
        keyRowsCopy = 7,
        keyRowsDelete = 8,
        keyRowsPaste = 9,
        keyGoToRow = 10,
        keyGoToLinkedRow = 11,
        keyNextTable = 12,
        keyNextView = 13,
        keyPreviousTable = 14,
        keyPreviousView = 15,
        keyPreviousWord = 16,
        keyNextWord = 17,
        keyEndOfBlock = 18,
        keyStartOfBlock = 19
    };

    // The sequence of a named shortcut; an empty sequence for any other number.
    static QKeySequence get(int sequence);
    // The key that starts editing the current cell.
    static QKeySequence getEditKey();
    // The sequence in the platform's native notation.
    static QString toString(int sequence);
};
