// The program's printer choice: the printer used last (ToolMgr::appPrinterName)
// given to every printer the windows set up. It lives with the windows, the
// only code that prints: a batch run of the program links and loads no
// printing library.
#pragma once

#include "base/common/toolmgr.h"

class QPrinter;

namespace ToolMgr
{
    // Remembers the name of a valid printer with a name.
    void SaveAppPrinter(QPrinter *printer);
    // Selects the remembered printer, else the first valid one; without any,
    // or with one that reports no resolution, the output becomes PDF.
    void RestoreAppPrinter(QPrinter *printer);
} // namespace ToolMgr
