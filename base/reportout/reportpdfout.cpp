#include "base/reportout/reportpdfout.h"

#include "base/reportdevice/pdfdevice.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/nodearena.h"
#include "base/reportdom/outlinebuilder.h"
#include "base/reportstyle/csspagesize.h"
#include "base/reportview/docview.h"
#include "base/reportview/pageview.h"
#include "system/checkedsavefile.h"

#include <QRandomGenerator>

#include <memory>

namespace Report {

namespace {

// libharu's codes for image data it cannot read: the image loader resets
// them and draws a placeholder, so they are no failure of the PDF.
const HPDF_STATUS IMAGE_LOAD_ERRORS[] = {0x1031, 0x103B, 0x1063};
const HPDF_STATUS END_OF_STREAM = 0x1058;

} // namespace

const QSizeF ReportPdfOut::DEFAULT_PAGE_SIZE(double(float(210 * 72 / 25.4)), double(float(297 * 72 / 25.4)));

IReportPdfOut *IReportPdfOut::CreateEngine()
{
    return new ReportPdfOut();
}

ReportPdfOut::ReportPdfOut()
{
    Init();
}

ReportPdfOut::ReportPdfOut(QLocale::Language)
{
    Init();
}

void ReportPdfOut::Init()
{
    defaultPageSize = DEFAULT_PAGE_SIZE;
    document = HPDF_New(&ReportPdfOut::pdf_error_handler, this);
    if (!document)
        return;
    HPDF_SetCompressionMode(document, HPDF_COMP_ALL);
    if (!HasError())
        HPDF_SetPageLayout(document, HPDF_PAGE_LAYOUT_ONE_COLUMN);
    if (!HasError())
        HPDF_SetPagesConfiguration(document, 16);
    device = new PdfDevice(document);
}

ReportPdfOut::~ReportPdfOut()
{
    if (document)
        HPDF_Free(document);
    document = nullptr;
    delete device;
}

void HPDF_STDCALL ReportPdfOut::pdf_error_handler(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void *userData)
{
    for (HPDF_STATUS code : IMAGE_LOAD_ERRORS) {
        if (errorNo == code)
            return;
    }
    if (ReportPdfOut *out = static_cast<ReportPdfOut *>(userData))
        out->SaveError(errorNo, detailNo);
}

void ReportPdfOut::SaveError(quint64 error, quint64 detail)
{
    if (HasError())
        return;
    errorNo = error;
    errorDetail = detail;
}

void ReportPdfOut::ClearError()
{
    errorNo = 0;
    errorDetail = 0;
    if (document)
        HPDF_ResetError(document);
}

QString ReportPdfOut::GetError() const
{
    return QStringLiteral("HPDF Error no %1, %2").arg(errorNo).arg(errorDetail);
}

void ReportPdfOut::SetDefaultPageSize(const QSizeF &size)
{
    defaultPageSize = (size.width() > 0 && size.height() > 0) ? size : DEFAULT_PAGE_SIZE;
}

bool ReportPdfOut::WriteDoc(const DocumentNode &doc, const ICssStyleSheet *styleSheet)
{
    if (HasError() || closed)
        return false;
    if (!document || !device)
        return true;

    LayoutContext context;
    ConnectContext(context);
    DocView view(&doc, styleSheet);
    view.SetStartNumbering(progressiveNumbers ? startNumber + pagesWritten : startNumber);
    view.SetPrefixNumbering(prefix);

    device->AddPage(defaultPageSize);
    if (!HasError())
        view.Layout(*device, context, defaultPageSize, 0);
    // The view dies with this call; the messages outlive it.
    layoutMessages.append(context.TakeMessages());
    if (HasError())
        return false;

    const bool titled = BeginDocPages(view, doc.GetTitle());
    DrawPages(view, view.TotalPages(), true);
    AddDocOutline(doc, false);
    EndDocPages(titled);
    // The pages laid out before a cancel are drawn, but the document is
    // not complete: the caller does not save it.
    return !HasError() && !context.IsLayoutingCancelled();
}

bool ReportPdfOut::WriteDocRuns(IDocRuns &runs, const ICssStyleSheet *styleSheet)
{
    if (HasError() || closed)
        return false;
    if (!document || !device)
        return true;

    LayoutContext context;
    ConnectContext(context);
    device->AddPage(defaultPageSize);
    const qint64 end = runs.End();
    // Every run's preliminary pass first, so that the shared column widths
    // are those of the whole table before its first page is cut.
    // Each run's nodes and views come from one arena, taken back whole when
    // the run is dropped and used again by the next run.
    NodeArena arena;
    for (qint64 from = 0; from < end && !HasError() && !context.IsLayoutingCancelled();) {
        qint64 next = from;
        {
            const NodeArena::Scope scope(arena);
            DocumentNode doc;
            next = runs.MakeRun(doc, from, runRows);
            DocView(&doc, styleSheet).Measure(*device, context, defaultPageSize, 0);
            // The measure only gathers the column widths: what it finds cut
            // (with the widths known so far) the run's layout tells again
            // with the whole table's, and its views die with the scope.
            static_cast<void>(context.TakeMessages());
        }
        if (next <= from)
            break;
        from = next;
    }

    qint64 number = progressiveNumbers ? startNumber + pagesWritten : startNumber;
    qint64 rows = runRows;
    bool titled = false;
    bool first = true;
    for (qint64 from = 0; !HasError() && !context.IsLayoutingCancelled();) {
        // One run at a time is made, laid out, drawn and dropped, so that
        // memory holds one run whatever the length of the table. The scope
        // closes after the run's document and views are gone, and the
        // run's messages leave the context with them: the next run's views
        // take the same addresses.
        const NodeArena::Scope scope(arena);
        std::unique_ptr<DocumentNode> doc;
        std::unique_ptr<DocView> view;
        qint64 next = from;
        doc.reset(new DocumentNode);
        next = runs.MakeRun(*doc, from, rows);
        view.reset(new DocView(doc.get(), styleSheet));
        view->SetStartNumbering(number);
        view->SetPrefixNumbering(prefix);
        view->SetContinued(!first);
        view->Layout(*device, context, defaultPageSize, 0);
        const auto drop = [&] {
            view.reset();
            doc.reset();
        };
        if (HasError() || context.IsLayoutingCancelled()) {
            layoutMessages.append(context.TakeMessages());
            drop();
            break;
        }
        int pages = view->TotalPages();
        qint64 resume = next;
        if (next < end && next > from) {
            // The run's end cuts its last page short: that page is laid out
            // again as the first of the next run, from its first row.
            resume = FirstPosition(runs, view->GetPage(pages));
            if (pages < 2 || resume <= from) {
                // A page longer than the run: the next try takes more rows
                // and tells its messages again.
                rows *= 2;
                static_cast<void>(context.TakeMessages());
                drop();
                continue;
            }
            --pages;
        }
        if (first)
            titled = BeginDocPages(*view, doc->GetTitle());
        DrawPages(*view, pages, first);
        AddDocOutline(*doc, true);
        layoutMessages.append(context.TakeMessages());
        drop();
        number += pages;
        first = false;
        if (resume >= end || next <= from)
            break;
        from = resume;
    }
    if (!first)
        EndDocPages(titled);
    return !HasError() && !context.IsLayoutingCancelled();
}

void ReportPdfOut::ConnectContext(LayoutContext &context)
{
    connect(&context, &LayoutContext::LayoutProgressChanged, this,
            [this](int thousandths) { emit LayoutProgressChanged(long(thousandths)); });
    connect(this, &ReportPdfOut::TaskCanceled, &context, &LayoutContext::CancelLayouting);
}

qint64 ReportPdfOut::FirstPosition(const IDocRuns &runs, PageView *page)
{
    // Depth first, so the first row met is the page's first in reading order.
    QList<IView *> pending;
    if (page && page->GetBody())
        pending.append(page->GetBody());
    while (!pending.isEmpty()) {
        IView *view = pending.takeFirst();
        const qint64 position = runs.PositionOf(view->GetDocNode());
        if (position >= 0)
            return position;
        QList<IView *> childs;
        PageClassIndex::ContentViews(view, childs);
        for (int i = childs.size() - 1; i >= 0; --i)
            pending.prepend(childs.at(i));
    }
    return -1;
}

bool ReportPdfOut::BeginDocPages(const DocView &view, const QString &title)
{
    QSizeF firstSize = view.GetPageSize(1);
    // A view without styles leaves its page unsized (negative).
    if (firstSize.width() <= 0 || firstSize.height() <= 0)
        firstSize = CssPageSize(CssPageSize::A4, Qt::Vertical).SizeF();
    device->SetPageSize(firstSize);

    const bool titled = insertTitleInBookmarks && currentOutline;
    if (titled) {
        const QString bookmark = QStringLiteral("_doc_%1").arg(docBookmarkCounter++);
        device->CreateBookmark(bookmark, QPointF(0, 0));
        currentOutline = currentOutline->Add(title, bookmark);
    }
    return titled;
}

void ReportPdfOut::DrawPages(const DocView &view, int pages, bool onFirstPage)
{
    for (int i = 1; view.HasPage(i) && i <= pages && !HasError(); ++i) {
        if (i > 1 || !onFirstPage)
            device->AddPage(view.GetPageSize(i));
        view.Draw(*device, i);
        ++pagesWritten;
    }
}

void ReportPdfOut::AddDocOutline(const DocumentNode &doc, bool drawnOnly)
{
    OutlineBuilder builder;
    doc.Accept(builder);
    if (!currentOutline)
        return;
    if (!drawnOnly) {
        if (!builder.GetOutline().GetChilds().isEmpty())
            currentOutline->Add(builder.GetOutline().GetChilds());
        return;
    }
    // A run's last page may be laid out again by the next run: its entries
    // count once, from the run whose pages hold their bookmarks.
    for (const IBaseOutline *entry : builder.GetOutline().GetChilds()) {
        if (entry && device->GetBookmark(entry->GetBookmarkId()))
            currentOutline->Add(entry);
    }
}

void ReportPdfOut::EndDocPages(bool titled)
{
    if (titled && currentOutline && currentOutline->GetParent())
        currentOutline = currentOutline->GetParent();
}

void ReportPdfOut::OpenOutline(const QString &title)
{
    if (currentOutline)
        currentOutline = currentOutline->Add(title, QStringLiteral("_none"));
}

void ReportPdfOut::CloseOutline()
{
    if (currentOutline && currentOutline->GetParent())
        currentOutline = currentOutline->GetParent();
}

bool ReportPdfOut::CreateDocOutline(PdfDevice *pdfDevice, HPDF_Outline parent, const IBaseOutline *outline)
{
    if (HasError() || !document || !outline)
        return false;
    for (const IBaseOutline *entry : outline->GetChilds()) {
        if (!entry)
            continue;
        const PdfEncoding encoding = PdfEncoding::GetEncoding(entry->GetTitle());
        QByteArray title;
        encoding.Encode(entry->GetTitle(), title);
        HPDF_Encoder encoder = HPDF_GetEncoder(document, encoding.GetCharSetName());
        if (HasError())
            return false;
        HPDF_Outline item = HPDF_CreateOutline(document, parent, title.constData(), encoder);
        if (HasError() || !item)
            return false;
        if (pdfDevice) {
            if (HPDF_Destination destination = pdfDevice->GetBookmark(entry->GetBookmarkId()))
                HPDF_Outline_SetDestination(item, destination);
        }
        if (HasError() || !CreateDocOutline(pdfDevice, item, entry))
            return false;
    }
    return true;
}

void ReportPdfOut::ClosePdf()
{
    if (closed || !document)
        return;
    closed = true;
    if (insertBookmarks) {
        HPDF_SetPageMode(document, HPDF_PAGE_MODE_USE_OUTLINE);
        if (!HasError())
            CreateDocOutline(device, nullptr, &rootOutline);
    }
    if (!HasError() && device)
        device->Finalize();
}

bool ReportPdfOut::Save(QIODevice *out)
{
    if (!out || HasError() || !document)
        return false;
    ClosePdf();
    if (HasError())
        return false;
    HPDF_SaveToStream(document);
    if (HasError())
        return false;
    HPDF_ResetStream(document);
    for (;;) {
        HPDF_BYTE buffer[4096];
        HPDF_UINT32 size = sizeof(buffer);
        const HPDF_STATUS status = HPDF_ReadFromStream(document, buffer, &size);
        if (status != HPDF_OK && status != END_OF_STREAM) {
            // The end of the stream is no error of the PDF.
            return false;
        }
        if (size > 0 && out->write(reinterpret_cast<const char *>(buffer), qint64(size)) != qint64(size))
            return false;
        if (size == 0 || status == END_OF_STREAM)
            break;
    }
    return !HasError();
}

bool ReportPdfOut::Save(const QString &fileName)
{
    if (HasError() || !document)
        return false;
    CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!Save(&file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ReportPdfOut::SetInfo(HPDF_InfoType type, const QString &text)
{
    if (!document || text.isEmpty() || HasError())
        return;
    const PdfEncoding encoding = PdfEncoding::GetEncoding(text, device);
    QByteArray bytes;
    encoding.Encode(text, bytes);
    HPDF_SetCurrentEncoder(document, encoding.GetCharSetName());
    if (!HasError())
        HPDF_SetInfoAttr(document, type, bytes.constData());
}

void ReportPdfOut::SetInfoDate(const QDateTime &when)
{
    if (!document || HasError() || !when.isValid())
        return;
    const QDateTime local = when.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    const int offset = local.offsetFromUtc();
    HPDF_Date date;
    date.year = d.year();
    date.month = d.month();
    date.day = d.day();
    date.hour = t.hour();
    date.minutes = t.minute();
    date.seconds = t.second();
    date.ind = offset >= 0 ? '+' : '-';
    date.off_hour = qAbs(offset) / 3600;
    date.off_minutes = (qAbs(offset) % 3600) / 60;
    HPDF_SetInfoDateAttr(document, HPDF_INFO_CREATION_DATE, date);
}

void ReportPdfOut::SetPermissions(bool allowEditAll, bool allowEdit)
{
    if (!document || HasError() || (!allowEditAll && !allowEdit))
        return;
    // A fresh owner password per file, never kept: the rights restrict
    // only viewers that honour them, and no fixed password opens them all.
    const QByteArray owner = QByteArray::number(QRandomGenerator::system()->generate64(), 16)
                             + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    HPDF_SetPassword(document, owner.constData(), "");
    if (HasError())
        return;
    HPDF_UINT permission = HPDF_ENABLE_PRINT | HPDF_ENABLE_COPY;
    if (allowEditAll)
        permission |= HPDF_ENABLE_EDIT_ALL;
    if (allowEdit)
        permission |= HPDF_ENABLE_EDIT;
    HPDF_SetPermission(document, permission);
}

} // namespace Report
