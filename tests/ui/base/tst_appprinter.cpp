#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QPrinter>
#include <QPrinterInfo>

#include "base/common/toolmgr.h"
#include "ui/base/appprinter.h"

namespace zt_appprinter {

class TestAppPrinter : public QObject
{
    Q_OBJECT

private slots:
    void printerNameKeptForInvalidPrinter()
    {
        ToolMgr::appPrinterName = "Kept";
        AppPrinter::Save(nullptr);
        QCOMPARE(ToolMgr::appPrinterName, QStringLiteral("Kept"));
        // A printer without a name (the PDF writer) does not replace it.
        QPrinter pdf;
        pdf.setOutputFormat(QPrinter::PdfFormat);
        AppPrinter::Save(&pdf);
        QCOMPARE(ToolMgr::appPrinterName, QStringLiteral("Kept"));
    }

    void forgottenPrinterFallsBack()
    {
        ToolMgr::appPrinterName = "Gone";
        QPrinter printer;
        AppPrinter::Restore(&printer);
        QVERIFY(printer.isValid());
        // Without any printer installed (build machines) the output is PDF.
        if (QPrinterInfo::availablePrinters().isEmpty())
            QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        else
            QVERIFY(printer.printerName() != QLatin1String("Gone"));
        AppPrinter::Restore(nullptr); // nothing to prepare
        ToolMgr::appPrinterName.clear();
    }
};

} // namespace zt_appprinter

using zt_appprinter::TestAppPrinter;

ZEL_TEST(TestAppPrinter)
#include "tst_appprinter.moc"
