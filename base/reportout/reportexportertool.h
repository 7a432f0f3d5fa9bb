// ReportExporterTool: prints or exports one finished report (a document
// and its style sheet, both owned by the caller and outliving the tool) to
// a printer, a PDF, an XHTML or Excel (HTML) file, or the clipboard. Each
// call makes a fresh output; the page-laying outputs run inside a progress
// bridge, so the wait dialog shows and cancels them. A cancelled or failed
// layout prints or saves nothing.
//
// Printing goes through the printer output of the windows, which they hand
// over at start-up (SetPrintOutput): a batch run, which never prints, does
// not load the printing library. Without it Print prints nothing.
#pragma once

#include "base/reportstyle/csspagesize.h"

#include <QObject>
#include <QSizeF>
#include <QString>

class QIODevice;
class QPrinter;

namespace Report {

class CssStyleSheet;
class ICssStyleSheet;
class DocumentNode;

class ReportExporterTool : public QObject
{
    Q_OBJECT

public:
    // The layout size comes from the sheet's "@page" rule.
    ReportExporterTool(const DocumentNode &document, const CssStyleSheet &styleSheet);
    ReportExporterTool(const DocumentNode &document, const CssStyleSheet &styleSheet, const QSizeF &layoutSize);

    QSizeF GetLayoutSize() const { return layoutSize; }
    const DocumentNode &GetDocument() const { return document; }
    const CssStyleSheet &GetStyleSheet() const { return styleSheet; }
    int GetStartNumbering() const { return firstPage; }
    QString GetPrefixNumbering() const { return prefix; }
    // The size of the sheet's "@page" rule, auto without one.
    static CssPageSize GetPageSize(const ICssStyleSheet &styleSheet);

    // Lays the tool's report out for the printer and paints it; false when
    // the layout was cancelled.
    using PrintOutput = bool (*)(const ReportExporterTool &tool, QPrinter *printer);
    static void SetPrintOutput(PrintOutput output);

public slots:
    bool Print(QPrinter *printer);
    // Into the file, whole or not at all; a failure sets *error, when given,
    // to the errno of the file's step that failed (0 when the export itself
    // failed), for the caller to tell the reason.
    bool ExportPdf(QString fileName, int *error = nullptr);
    bool ExportHtml(QString fileName, int *error = nullptr);
    bool ExportExcel(QString fileName, int *error = nullptr);
    // The same into a device the caller opened and commits.
    bool ExportPdf(QIODevice *device);
    bool ExportHtml(QIODevice *device);
    bool ExportExcel(QIODevice *device);
    bool ExportClipboard();
    void SetLayoutSize(QSizeF layoutSize) { this->layoutSize = layoutSize; }
    void SetPrefixNumbering(QString prefixPageNr) { prefix = prefixPageNr; }
    void SetStartNumbering(int firstPageNr) { firstPage = firstPageNr; }

private:
    QSizeF layoutSize = QSizeF(-1, -1);
    const DocumentNode &document;
    const CssStyleSheet &styleSheet;
    int firstPage = 1;
    QString prefix;
};

} // namespace Report
