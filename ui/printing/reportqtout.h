// ReportQtOut: puts a report on paper. WriteDoc lays the document out for
// a QPrinter (measuring at its resolution); PaintDocument paints the laid
// out pages, within the printer's page range, any number of times (the
// print preview repaints through it). The static helpers tell the margins
// and paper a printer offers and the page size a style sheet asks for.
// This output records no errors; a cancelled layout makes WriteDoc false.
#pragma once

#include "base/reportout/ireportout.h"
#include "base/reportstyle/csspagesize.h"

#include <QMarginsF>
#include <QSizeF>

class QPrinter;

namespace Report {

class DocView;
class QtDevice;
class ReportExporterTool;

class ReportQtOut : public IReportOut
{
    Q_OBJECT

public:
    ReportQtOut();
    ReportQtOut(const QString &jobTitle, const QSizeF &layoutSize);
    ~ReportQtOut() override;

    QString GetError() const override { return QString(); }
    QList<LayoutMsg> GetLayoutMessages() const override { return layoutMessages; }
    bool HasError() const override { return false; }
    // Lays out for a temporary printer (a PDF printer when none is set up).
    bool WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet) override;

    // Drops the laid-out document and the device's fonts and images.
    virtual void Clear();
    virtual void SetLayoutSize(const QSizeF &size) { layoutSize = size; }
    virtual void SetJobTitle(const QString &title) { jobTitle = title; }
    // True when the layout ran to its end.
    virtual bool WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet, QPrinter *printer);
    virtual void SetPrefixNumbering(const QString &text) { prefix = text; }
    virtual void SetStartNumbering(int number) { startNumber = number; }

    int GetPageCount() const;

    // The largest unprintable edge of the printer, on all four sides.
    static QMarginsF GetPrinterMargins(QPrinter *printer);
    // Raises margins in millimetres to what the printer can print; true
    // when none had to be raised.
    static bool VerifyMargins(QMarginsF &margins, QPrinter *printer);
    static bool VerifyMargins(QMarginsF &margins, const QMarginsF &printerMargins);
    static CssPageSize GetPrintSize(QPrinter *printer, Qt::Orientation orientation);
    static CssPageSize GetPrintSize(QPrinter *printer);
    // The size of the sheet's "@page" rule, auto without one.
    static CssPageSize GetPrintSize(const ICssStyleSheet &styleSheet);

    // Prints the tool's report with its layout size and page numbering,
    // inside the progress bridge; a cancelled layout prints nothing. The
    // windows hand it to ReportExporterTool::SetPrintOutput at start-up.
    static bool Print(const ReportExporterTool &tool, QPrinter *printer);

public slots:
    void CancelTask() override { emit TaskCanceled(); }
    void PaintDocument(QPrinter *printer);

signals:
    void TaskCanceled();

private:
    QtDevice *device;
    DocView *view = nullptr;
    // What the view was made for: another document or sheet needs a new one.
    const DocumentNode *viewDocument = nullptr;
    const ICssStyleSheet *viewSheet = nullptr;
    QString jobTitle;
    QSizeF layoutSize = QSizeF(-1, -1);
    int startNumber = 1;
    QString prefix;
    QList<LayoutMsg> layoutMessages;
};

} // namespace Report
