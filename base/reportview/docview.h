// DocView: cuts a report document into pages of one size. It lays out one
// page after another until a page leaves nothing over, numbers them (a
// start number, a prefix, restarts where content asks with "counter-reset:
// page") and publishes each page's number ("page-nr") before its layout
// and the total ("total-pages") at the end, so a field showing the total
// measures the value of the previous layout and draws the final one. The
// first page is first laid out once without page breaking, so that shared
// state (the page classes, shared column widths) sees the whole document
// before the first page is cut.
#pragma once

#include "base/reportview/pageview.h"

#include <QList>
#include <QSizeF>
#include <QString>

namespace Report {

class DocumentNode;
class IBaseDevice;
class ICssStyleSheet;
class INode;
class IView;
class LayoutContext;
class PageView;
class VirtualNodeView;

class DocView
{
public:
    DocView(const DocumentNode *document, const ICssStyleSheet *styleSheet);
    virtual ~DocView();

    DocView(const DocView &) = delete;
    DocView &operator=(const DocView &) = delete;

    // Draws page n (from 1); nothing for a page that does not exist.
    virtual void Draw(IBaseDevice &device, int page) const;
    virtual const INode *GetDocNode() const;
    // Whether the last layout ended because the content was all placed.
    virtual bool IsLayoutDone() const { return layoutDone; }
    virtual bool HasPage(int page) const;
    virtual void SetPrefixNumbering(const QString &text) { prefix = text; }
    virtual void SetStartNumbering(qint64 number) { startNumbering = number; }
    virtual void Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &pageSize, quint32 flags);
    // The preliminary pass alone, pages dropped: what it leaves is the
    // shared state of the context (the shared column widths), so that a
    // document laid out in runs sees all of them before its first page.
    void Measure(const IBaseDevice &device, LayoutContext &context, const QSizeF &pageSize, quint32 flags);
    // A document that continues an earlier one (a later run): its first
    // page is a following page, not a first one.
    void SetContinued(bool on) { continued = on; }
    virtual int TotalPages() const { return pages.size(); }

    QSizeF GetSize() const { return pageSize; }
    QSizeF GetPageSize(int page) const;
    PageView *GetPage(int page) const;
    void ClearPages();
    // Whether the page restarts the numbering: its "counter-reset" names
    // "page", or that of its first view, depth first.
    static bool GetResetCounterPage(IView *view);

private:
    // A first page holding the whole document laid out without breaks.
    PageView *MeasuredPage(const IBaseDevice &device, LayoutContext &context, quint32 flags);

    bool layoutDone = false;
    bool continued = false;
    VirtualNodeView *root;
    const DocumentNode *document;
    qint64 startNumbering = 1;
    QString prefix;
    const ICssStyleSheet *styleSheet;
    QSizeF pageSize;
    QList<PageView *> pages;
    PageClassIndex pageClasses;
};

} // namespace Report
