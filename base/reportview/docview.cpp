/*
 * Builds the page list as a chain: laying out a page returns the page that holds what was left
 * over, and the loop in Layout goes on with that one until nothing comes back. Before the chain
 * starts, the first page is laid out unbroken to collect the page classes. The object owns the
 * pages and the root view they are built on. Page numbers and the total are published as strings,
 * the number on its page and the total on the root.
 */
#include "base/reportview/docview.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/nodecounter.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstringvalue.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/layoutcontext.h"
#include "base/reportview/pageview.h"

namespace Report {

DocView::DocView(const DocumentNode *document, const ICssStyleSheet *styleSheet)
    : root(new VirtualNodeView(QStringLiteral("body"), styleSheet, nullptr)), document(document),
      styleSheet(styleSheet)
{
}

DocView::~DocView()
{
    // The pages were created with root as their parent argument, so they go before it.
    ClearPages();
    delete root;
}

const INode *DocView::GetDocNode() const
{
    return document;
}

void DocView::ClearPages()
{
    while (!pages.isEmpty())
        delete pages.takeLast();
    pageClasses.Clear();
}

bool DocView::HasPage(int page) const
{
    return page >= 1 && page <= pages.size();
}

PageView *DocView::GetPage(int page) const
{
    return HasPage(page) ? pages.at(page - 1) : nullptr;
}

QSizeF DocView::GetPageSize(int page) const
{
    return HasPage(page) ? pages.at(page - 1)->GetSize() : QSizeF(0, 0);
}

void DocView::Draw(IBaseDevice &device, int page) const
{
    if (HasPage(page))
        pages.at(page - 1)->Draw(device);
}

// Returns true at the first view whose reset list names the page counter. The walk gives up at a
// view without a style, even if views below it would match.
bool DocView::GetResetCounterPage(IView *view)
{
    // Down the first views only, so the walk is as deep as the content.
    while (view) {
        const ICssStyle *style = view->GetStyle();
        if (!style)
            return false;
        const CssStringListValue resets(style->GetAttribute(CssAttr::COUNTER_RESET));
        if (resets.Contains(DocumentCounters::PAGE))
            return true;
        const QList<IView *> &childs = view->GetChilds();
        view = childs.isEmpty() ? nullptr : childs.first();
    }
    return false;
}

// The caller must have checked that document is not null, and takes over the returned page.
// Anything the unbroken pass still hands back is deleted, as the real layout produces its own
// following pages.
PageView *DocView::MeasuredPage(const IBaseDevice &device, LayoutContext &context, quint32 flags)
{
    auto *page = new PageView(document, document->GetWatermark(), styleSheet, root);
    quint32 hints = 0;
    // The preliminary pass: the whole document flows into the first body.
    delete page->Layout(device, context, pageSize, hints, flags | IView::NO_PAGE_BREAK);
    return page;
}

void DocView::Measure(const IBaseDevice &device, LayoutContext &context, const QSizeF &size, quint32 flags)
{
    layoutDone = false;
    ClearPages();
    pageSize = size;
    if (document)
        delete MeasuredPage(device, context, flags);
}

void DocView::Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &size, quint32 flags)
{
    layoutDone = false;
    ClearPages();
    pageSize = size;
    if (!document)
        return;

    NodeCounter counter;
    document->Accept(counter);
    // The node count becomes the step maximum that the views' layout steps are counted against.
    context.SetLayoutMaxSteps(counter.GetCount());

    PageView *page = MeasuredPage(device, context, flags);
    quint32 hints = 0;
    // One walk over the whole document gives every page its classes.
    pageClasses.Build(page->GetBody());
    // The index is built while the body still holds the whole document; the loop below lays this
    // same page out again with breaks, which leaves it only its own part.
    page->SetPageClassIndex(&pageClasses);
    page->AddPseudoClass(continued ? IView::PSEUDO_FOLLOWING_VIEW : IView::PSEUDO_FIRST_VIEW);

    qint64 number = startNumbering;
    qint64 lastNumber = startNumbering;
    bool complete = true;
    while (page) {
        // Appended before the cancel check, so a cancelled run still owns this page and ClearPages
        // deletes it.
        pages.append(page);
        if (context.IsLayoutingCancelled()) {
            complete = false;
            break;
        }
        // Set before the page's layout, so that fields are measured with the right text: prefix
        // "A-" and number 5 give "A-5".
        page->SetLocalString(DocumentFields::PAGE_NR, prefix + QString::number(number));
        lastNumber = number;
        PageView *next = static_cast<PageView *>(page->Layout(device, context, size, hints, flags));
        context.PageLaidOut(pages.size());
        if (next) {
            next->AddPseudoClass(IView::PSEUDO_FOLLOWING_VIEW);
            // With a start number of 1, a reset on the fourth page numbers the pages 1, 2, 3, 1,
            // 2, and the total published below is then 2, the last number given, not 5.
            if (GetResetCounterPage(next))
                number = startNumbering;
            else
                ++number;
        }
        page = next;
    }
    root->SetString(DocumentFields::TOTAL_PAGES, QString::number(lastNumber));
    layoutDone = complete;
}

} // namespace Report
