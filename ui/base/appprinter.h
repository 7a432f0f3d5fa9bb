#pragma once

class QPrinter;

// The printer the user chose last (its name is kept in ToolMgr for the
// whole session), handed to every print dialog of the windows.
class AppPrinter
{
public:
    // Remembers the name of a valid printer with a name.
    static void Save(QPrinter *printer);
    // Selects the remembered printer, else the first valid one; without any,
    // or with one that reports no resolution, the output becomes PDF.
    static void Restore(QPrinter *printer);

private:
    AppPrinter() = delete;
};
