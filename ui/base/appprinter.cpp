/*
 * Carries a printer choice from one QPrinter to the next as a bare name in
 * ToolMgr::appPrinterName, which Save writes and Restore looks up among the printers available at
 * that moment.
 */
#include "ui/base/appprinter.h"

#include "base/common/toolmgr.h"

#include <QPrinter>
#include <QPrinterInfo>

void AppPrinter::Save(QPrinter *printer)
{
    if (!printer || !printer->isValid())
        return;
    // An unnamed printer leaves the earlier name in place instead of erasing it.
    const QString name = printer->printerName();
    if (!name.isEmpty())
        ToolMgr::appPrinterName = name;
}

void AppPrinter::Restore(QPrinter *printer)
{
    if (!printer)
        return;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (!ToolMgr::appPrinterName.isEmpty()) {
        for (const QPrinterInfo &info : printers) {
            if (info.printerName() == ToolMgr::appPrinterName) {
                printer->setPrinterName(info.printerName());
                break;
            }
        }
    }
    if (!printer->isValid()) {
        for (const QPrinterInfo &info : printers) {
            printer->setPrinterName(info.printerName());
            if (printer->isValid())
                break;
        }
    }
    // PDF output needs no device, so it also serves when the list of printers is empty.
    if (!printer->isValid() || printer->logicalDpiX() == 0 || printer->logicalDpiY() == 0)
        printer->setOutputFormat(QPrinter::PdfFormat);
}
