// A window that shows documents: the main window shows every document of
// its work area, a document window and a print preview their own. The
// program's input door (ZelApplication) asks the window the person's input
// goes to which documents it shows, and keeps the input from it while a
// task holds one of them; a window that does not answer (a box, a dialog
// of the task) shows none.
#pragma once

#include <QVector>

class ZelCartella;

class IFinestraCartelle
{
public:
    // The documents the window shows now (none is null).
    virtual QVector<ZelCartella *> CartelleMostrate() const = 0;

protected:
    ~IFinestraCartelle() = default;
};
