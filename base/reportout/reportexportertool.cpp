/*
 * Exports one report to a file, a device or the clipboard, and hands printing to a function set
 * from outside. The file overloads wrap the device overloads in exportToFile, which commits only
 * after the export succeeded. Each device overload makes its own output object, lets it write the
 * document and then saves the result. Layout size, first page number and prefix reach only the PDF
 * output here, so they must be set before ExportPdf is called.
 */
#include "base/reportout/reportexportertool.h"

#include "base/common/toolmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportout/reporthtmlout.h"
#include "base/reportout/reportpdfout.h"
#include "base/reportout/waittoolreportout.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/checkedsavefile.h"
#include "system/cprogrversion.h"

#include <QIODevice>

#include <memory>

namespace Report {

ReportExporterTool::ReportExporterTool(const DocumentNode &document, const CssStyleSheet &styleSheet)
    : document(document), styleSheet(styleSheet)
{
    // Read once here: a later change to the sheet's page rule does not reach layoutSize.
    layoutSize = GetPageSize(styleSheet).SizeF();
}

ReportExporterTool::ReportExporterTool(const DocumentNode &document, const CssStyleSheet &styleSheet,
                                       const QSizeF &layoutSize)
    : layoutSize(layoutSize), document(document), styleSheet(styleSheet)
{
}

CssPageSize ReportExporterTool::GetPageSize(const ICssStyleSheet &styleSheet)
{
    CssPageSize size;
    // A temporary node that serves only as the key for the style lookup; it never joins a
    // document.
    const VirtualNode page(QStringLiteral("@page"));
    if (const ICssStyle *style = styleSheet.GetCurrentStyle(&page))
        size.Parse(style->GetAttribute(CssAttr::PAGE_SIZE));
    return size;
}

namespace {
// One pointer shared by all tools: the last SetPrintOutput call wins, and a null pointer turns
// printing off.
ReportExporterTool::PrintOutput g_printOutput = nullptr;
}

void ReportExporterTool::SetPrintOutput(PrintOutput output)
{
    g_printOutput = output;
}

bool ReportExporterTool::Print(QPrinter *printer)
{
    // Tested from left to right, so without an output function or a printer nothing is called and
    // the result is false.
    return g_printOutput && printer && g_printOutput(*this, printer);
}

namespace {

// Writes the file whole or not at all: a failed or cut write keeps the old
// one. A failure hands on the errno of the file's step that failed (0 when
// the file took every byte and the export itself failed).
template <typename Export>
bool exportToFile(const QString &fileName, Export exportTo, int *error)
{
    CheckedSaveFile file(fileName);
    // The order matters: a failed open skips the export, and a failed export skips the commit, so
    // the old file is not replaced.
    bool done = file.open(QIODevice::WriteOnly) && exportTo(&file) && file.commit();
    if (!done) {
        if (error)
            *error = file.error();
        file.cancelWriting();
    }
    return done;
}

} // namespace

bool ReportExporterTool::ExportPdf(QString fileName, int *error)
{
    return exportToFile(fileName, [this](QIODevice *device) { return ExportPdf(device); }, error);
}

bool ReportExporterTool::ExportHtml(QString fileName, int *error)
{
    return exportToFile(fileName, [this](QIODevice *device) { return ExportHtml(device); }, error);
}

bool ReportExporterTool::ExportExcel(QString fileName, int *error)
{
    return exportToFile(fileName, [this](QIODevice *device) { return ExportExcel(device); }, error);
}

bool ReportExporterTool::ExportPdf(QIODevice *device)
{
    std::unique_ptr<IReportPdfOut> out(IReportPdfOut::CreateEngine());
    out->SetInfoCreator(CProgrVersion::GetCaptionName() + QLatin1Char(' ')
                        + CProgrVersion::GetCurrentVersion().GetVersionString());
    out->SetDefaultPageSize(layoutSize);
    out->SetInfoTitle(document.GetTitle());
    out->SetInfoKeywords(document.GetKeywords());
    out->SetInfoAuthor(document.GetAuthor());
    out->SetInfoDate(document.GetDate());
    out->SetStartNumbering(firstPage);
    out->SetPrefixNumbering(prefix);
    // Declared after out, so it is destroyed first and does not outlive the output it refers to.
    // It has to exist before WriteDoc for the wait dialog to follow the layout.
    WaitToolReportOut bridge(*out);
    // A cancelled or failed layout is no PDF to keep: the file stays as it
    // was. A cancel while the step opened reaches no layout: checked here.
    const WaitTool *tool = ToolMgr::GetWaitTool();
    if ((tool && tool->CancelPending()) || !out->WriteDoc(document, &styleSheet))
        return false;
    return bridge.Riuscito(out->Save(device));
}

bool ReportExporterTool::ExportHtml(QIODevice *device)
{
    ReportHtmlOut out;
    if (!out.WriteDoc(document, &styleSheet))
        return false;
    return out.Save(device);
}

bool ReportExporterTool::ExportExcel(QIODevice *device)
{
    // Also an HTML page, but elements of the class "zero" are written without their content.
    ReportExcelOut out;
    if (!out.WriteDoc(document, &styleSheet))
        return false;
    return out.Save(device);
}

bool ReportExporterTool::ExportClipboard()
{
    ReportClipboardOut out;
    out.WriteDoc(document, &styleSheet);
    // Puts plain text and HTML on the clipboard together, so the pasting program can choose; false
    // when there is no clipboard.
    return out.SaveToClipboard();
}

} // namespace Report
