/*
 * Lays a report out into a DocView measured for one printer, then paints the finished pages
 * through a QtDevice as a separate step. WriteDoc has to come first, because PaintDocument draws
 * nothing without a view; after that the same layout can be painted repeatedly. The static helpers
 * turn printer geometry into margins and page sizes, and Print runs both steps on an object of its
 * own.
 */
#include "ui/printing/reportqtout.h"

#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportout/waittoolreportout.h"

#include "base/reportdevice/qtdevice.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportview/docview.h"

#include <QPrinter>

namespace Report {

ReportQtOut::ReportQtOut() : device(new QtDevice()) {}

ReportQtOut::ReportQtOut(const QString &jobTitle, const QSizeF &layoutSize)
    : device(new QtDevice()), jobTitle(jobTitle), layoutSize(layoutSize)
{
}

ReportQtOut::~ReportQtOut()
{
    delete device;
    delete view;
}

void ReportQtOut::Clear()
{
    delete view;
    view = nullptr;
    viewDocument = nullptr;
    viewSheet = nullptr;
    delete device;
    // The fresh device has no printer yet; the next WriteDoc sets one and builds the view again.
    // Numbering, layout size and gathered messages survive.
    device = new QtDevice();
}

int ReportQtOut::GetPageCount() const
{
    // Zero without a view. A cancelled layout keeps its view, so only the result of WriteDoc tells
    // whether the layout was completed.
    return view ? view->TotalPages() : 0;
}

bool ReportQtOut::WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet, QPrinter *printer)
{
    LayoutContext context;
    connect(&context, &LayoutContext::LayoutProgressChanged, this,
            [this](int thousandths) { emit LayoutProgressChanged(long(thousandths)); });
    // CancelTask reaches the running layout through this relay. Both connections end with the
    // local context, so repeated calls do not pile them up.
    connect(this, &ReportQtOut::TaskCanceled, &context, &LayoutContext::CancelLayouting);

    device->SetPaintDevice(printer);
    // A view laid out for another document would draw that one, which may
    // be gone by now.
    if (view && (viewDocument != &document || viewSheet != styleSheet)) {
        delete view;
        view = nullptr;
    }
    if (!view) {
        view = new DocView(&document, styleSheet);
        viewDocument = &document;
        viewSheet = styleSheet;
    }
    view->SetStartNumbering(startNumber);
    view->SetPrefixNumbering(prefix);
    view->Layout(*device, context, layoutSize, 0);
    // The next layout or Clear drops the views; the messages outlive them.
    layoutMessages.append(context.TakeMessages());
    return !context.IsLayoutingCancelled();
}

bool ReportQtOut::WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid() || printer.logicalDpiX() == 0
        || printer.logicalDpiY() == 0)
        printer.setOutputFormat(QPrinter::PdfFormat);
    const bool done = WriteDoc(document, styleSheet, &printer);
    // The printer is local to this call, so the device must let go of it before it is destroyed.
    device->SetPaintDevice(nullptr);
    return done;
}

void ReportQtOut::PaintDocument(QPrinter *printer)
{
    if (!printer || !view || !printer->isValid())
        return;
    if (!jobTitle.isEmpty())
        printer->setDocName(jobTitle);
    // The orientation first: it decides where the printable area starts.
    printer->setPageOrientation(layoutSize.width() > layoutSize.height() ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    const QRectF printable = printer->pageRect(QPrinter::Point);
    const int total = view->TotalPages();
    // Each bound outside the document falls back to its end. With 10 pages, a range of 3 to 5
    // paints 3, 4 and 5; 3 to 20 paints 3 to 10; 0 to 0, which is no range in Qt, paints all 10.
    const int first = (printer->fromPage() > 1 && printer->fromPage() <= total) ? printer->fromPage() : 1;
    const int last = (printer->toPage() >= 1 && printer->toPage() <= total) ? printer->toPage() : total;
    device->StartDrawing(printer);
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer->newPage();
        device->SaveTransformation();
        // Moves the origin from the corner of the printable area to that of the paper: an area
        // starting at (12, 18) points gives a shift of (-12, -18). Saving and restoring around
        // each page keeps the shifts from adding up.
        device->ConcatTransformation(1, 0, 0, 1, float(-printable.x()), float(-printable.y()));
        view->Draw(*device, page);
        device->RestoreTrasformation();
    }
    device->EndDrawing();
}

QMarginsF ReportQtOut::GetPrinterMargins(QPrinter *printer)
{
    if (!printer)
        return QMarginsF(0, 0, 0, 0);
    const QRectF paper = printer->paperRect(QPrinter::Point);
    const QRectF page = printer->pageRect(QPrinter::Point);
    // On paper of 595 by 842 points with a printable area of 571 by 800 at (12, 18), the edges are
    // 12, 18, 12 and 24, so every side gets 24.
    const qreal m = qMax(qMax(qreal(0), qMax(page.left(), page.top())),
                         qMax(paper.width() - page.width() - page.left(), paper.height() - page.height() - page.top()));
    return QMarginsF(m, m, m, m);
}

namespace {

qreal PointsToMm(qreal points)
{
    return qreal(float(points * 25.4 / 72));
}

bool Raise(qreal &margin, qreal least)
{
    if (margin >= least)
        return true;
    margin = least;
    return false;
}

} // namespace

bool ReportQtOut::VerifyMargins(QMarginsF &margins, QPrinter *printer)
{
    return VerifyMargins(margins, GetPrinterMargins(printer));
}

// The units differ: margins is in millimetres, printerMargins in points.
bool ReportQtOut::VerifyMargins(QMarginsF &margins, const QMarginsF &printerMargins)
{
    qreal left = margins.left(), top = margins.top(), right = margins.right(), bottom = margins.bottom();
    bool ok = Raise(left, PointsToMm(printerMargins.left()));
    // Raise stands before "&& ok" so that it runs even after an earlier side failed; the other
    // order would leave the remaining margins unraised.
    ok = Raise(top, PointsToMm(printerMargins.top())) && ok;
    ok = Raise(right, PointsToMm(printerMargins.right())) && ok;
    ok = Raise(bottom, PointsToMm(printerMargins.bottom())) && ok;
    margins = QMarginsF(left, top, right, bottom);
    return ok;
}

CssPageSize ReportQtOut::GetPrintSize(QPrinter *printer, Qt::Orientation orientation)
{
    CssPageSize size(CssPageSize::A4, orientation);
    if (printer) {
        const QSizeF paper = printer->paperRect(QPrinter::Point).size();
        // The paper rectangle follows the printer's own orientation, so the sides are sorted
        // first: 842 by 595 asked for as vertical becomes 595 by 842.
        const float longer = float(qMax(paper.width(), paper.height()));
        const float shorter = float(qMin(paper.width(), paper.height()));
        if (orientation == Qt::Horizontal)
            size.SetSize(longer, shorter);
        else
            size.SetSize(shorter, longer);
    }
    return size;
}

CssPageSize ReportQtOut::GetPrintSize(QPrinter *printer)
{
    const bool landscape = printer && printer->pageLayout().orientation() == QPageLayout::Landscape;
    return GetPrintSize(printer, landscape ? Qt::Horizontal : Qt::Vertical);
}

CssPageSize ReportQtOut::GetPrintSize(const ICssStyleSheet &styleSheet)
{
    return ReportExporterTool::GetPageSize(styleSheet);
}

bool ReportQtOut::Print(const ReportExporterTool &tool, QPrinter *printer)
{
    ReportQtOut out(tool.GetDocument().GetTitle(), tool.GetLayoutSize());
    out.SetStartNumbering(tool.GetStartNumbering());
    out.SetPrefixNumbering(tool.GetPrefixNumbering());
    bool done;
    {
        WaitToolReportOut bridge(out);
        done = out.WriteDoc(tool.GetDocument(), &tool.GetStyleSheet(), printer);
        // A cancelled layout holds part of the document: nothing is printed.
        if (done)
            out.PaintDocument(printer);
        bridge.Riuscito(done);
    }
    return done;
}

} // namespace Report
