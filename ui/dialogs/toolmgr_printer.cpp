/*
 * Carries a printer's name from one QPrinter to the next through the shared appPrinterName.
 */
#include "ui/dialogs/toolmgr_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

void ToolMgr::SaveAppPrinter(QPrinter *printer)
{
    if (!printer || !printer->isValid())
        return;
    const QString name = printer->printerName();
    if (!name.isEmpty())
        appPrinterName = name;
}

void ToolMgr::RestoreAppPrinter(QPrinter *printer)
{
    if (!printer)
        return;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (!appPrinterName.isEmpty()) {
        for (const QPrinterInfo &info : printers) {
            if (info.printerName() == appPrinterName) {
                printer->setPrinterName(info.printerName());
                break;
            }
        }
    }
    // Covers a remembered printer that is gone or unusable; a printer that is already valid keeps
    // its place.
    if (!printer->isValid()) {
        for (const QPrinterInfo &info : printers) {
            printer->setPrinterName(info.printerName());
            if (printer->isValid())
                break;
        }
    }
    // PDF output needs no installed printer, so this also serves an empty printer list.
    if (!printer->isValid() || printer->logicalDpiX() == 0 || printer->logicalDpiY() == 0)
        printer->setOutputFormat(QPrinter::PdfFormat);
}
