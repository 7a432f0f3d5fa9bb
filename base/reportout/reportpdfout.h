// IReportPdfOut and ReportPdfOut: one PDF file from one or more report
// documents. Each WriteDoc lays a document out and draws its pages into the
// same libharu document, so documents can follow each other with running
// page numbers, one outline and links between them; Save finishes the PDF
// (outline, link annotations) and writes it.
//
// libharu reports errors through a callback; the callback records the
// first error here and returns, and every step tests the record after its
// calls (no exception crosses the C library). Once an error is recorded,
// WriteDoc and Save refuse until ClearError. Save to a file goes through
// the checked save file: a failed or cut PDF never replaces an existing file.
#pragma once

#include "base/reportdom/docoutline.h"
#include "base/reportout/idocruns.h"
#include "base/reportout/ireportout.h"

#include <hpdf.h>

#include <QDateTime>
#include <QLocale>
#include <QSizeF>

class QIODevice;

namespace Report {

class DocView;
class PageView;
class PdfDevice;

class IReportPdfOut : public IReportOut
{
    Q_OBJECT

public:
    // A new ReportPdfOut; the caller owns it.
    static IReportPdfOut *CreateEngine();

    // A document written a run of pages at a time (see ReportPdfOut).
    virtual bool WriteDocRuns(IDocRuns &runs, const ICssStyleSheet *styleSheet) = 0;
    virtual bool Save(const QString &fileName) = 0;
    virtual bool Save(QIODevice *device) = 0;
    virtual void SetDefaultPageSize(const QSizeF &size) = 0;
    virtual void SetPrefixNumbering(const QString &text) = 0;
    virtual void SetStartNumbering(int number) = 0;
    virtual void SetInfoAuthor(const QString &text) = 0;
    virtual void SetInfoDate(const QDateTime &when) = 0;
    virtual void SetInfoCreator(const QString &text) = 0;
    virtual void SetInfoTitle(const QString &text) = 0;
    virtual void SetInfoSubject(const QString &text) = 0;
    virtual void SetInfoKeywords(const QString &text) = 0;
    // Printing and copying stay allowed; the flags add changing the
    // document and adding notes. Viewers honour them at will.
    virtual void SetPermissions(bool allowEditAll, bool allowEdit) = 0;
    virtual void SetProgrPageNumber(bool on) = 0;
    virtual void InsertTitleInBookmarks(bool on) = 0;
    virtual void InsertBookmarks(bool on) = 0;
    // A heading without destination under which the next entries go.
    virtual void OpenOutline(const QString &title) = 0;
    virtual void CloseOutline() = 0;

protected:
    explicit IReportPdfOut(QObject *parent = nullptr) : IReportOut(parent) {}
};

class ReportPdfOut : public IReportPdfOut
{
    Q_OBJECT

public:
    // A4 portrait in points.
    static const QSizeF DEFAULT_PAGE_SIZE;
    // The rows of a run; a page longer than that doubles it.
    static const qint64 RUN_ROWS = 2000;

    ReportPdfOut();
    explicit ReportPdfOut(QLocale::Language language);
    ~ReportPdfOut() override;

    QString GetError() const override;
    QList<LayoutMsg> GetLayoutMessages() const override { return layoutMessages; }
    bool HasError() const override { return errorNo != 0 || errorDetail != 0; }
    // False when an error is recorded, the PDF is closed or the layout was
    // cancelled.
    bool WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet) override;
    // The same pages as WriteDoc of the whole document, laid out, drawn and
    // dropped a run of rows at a time: a run's last page is laid out again
    // as the first of the next run (from its first row), and every run is
    // measured before the first is laid out, so that the runs share the
    // whole table's column widths. A finished page keeps only its
    // compressed drawing, so memory holds one run, not the document.
    bool WriteDocRuns(IDocRuns &runs, const ICssStyleSheet *styleSheet) override;

    bool Save(const QString &fileName) override;
    bool Save(QIODevice *device) override;
    void SetDefaultPageSize(const QSizeF &size) override;
    void SetPrefixNumbering(const QString &text) override { prefix = text; }
    void SetStartNumbering(int number) override { startNumber = number; }
    void SetInfoAuthor(const QString &text) override { SetInfo(HPDF_INFO_AUTHOR, text); }
    void SetInfoDate(const QDateTime &when) override;
    void SetInfoCreator(const QString &text) override { SetInfo(HPDF_INFO_CREATOR, text); }
    void SetInfoTitle(const QString &text) override { SetInfo(HPDF_INFO_TITLE, text); }
    void SetInfoSubject(const QString &text) override { SetInfo(HPDF_INFO_SUBJECT, text); }
    void SetInfoKeywords(const QString &text) override { SetInfo(HPDF_INFO_KEYWORDS, text); }
    void SetPermissions(bool allowEditAll, bool allowEdit) override;
    void SetProgrPageNumber(bool on) override { progressiveNumbers = on; }
    void InsertTitleInBookmarks(bool on) override { insertTitleInBookmarks = on; }
    void InsertBookmarks(bool on) override { insertBookmarks = on; }
    void OpenOutline(const QString &title) override;
    void CloseOutline() override;

    QSizeF GetDefaultPageSize() const { return defaultPageSize; }
    // The rows of a run of WriteDocRuns (RUN_ROWS by default).
    void SetRunRows(qint64 rows) { runRows = qMax<qint64>(1, rows); }
    int GetPagesWritten() const { return pagesWritten; }
    void ClearError();
    // Records the error unless one is recorded already (the first wins).
    void SaveError(quint64 error, quint64 detail);
    // Finishes the PDF once: outline, page mode, link annotations.
    void ClosePdf();
    bool CreateDocOutline(PdfDevice *device, HPDF_Outline parent, const IBaseOutline *outline);

    static void HPDF_STDCALL pdf_error_handler(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void *userData);

public slots:
    void CancelTask() override { emit TaskCanceled(); }

signals:
    void TaskCanceled();

private:
    void Init();
    void ConnectContext(LayoutContext &context);
    // Sizes the page added for the document and adds its title entry;
    // whether it added one.
    bool BeginDocPages(const DocView &view, const QString &title);
    // Draws pages 1..pages of the view, the first on the page added last
    // when onFirstPage.
    void DrawPages(const DocView &view, int pages, bool onFirstPage);
    // The document's outline entries (only those drawn, for a run).
    void AddDocOutline(const DocumentNode &doc, bool drawnOnly);
    void EndDocPages(bool titled);
    // The position of the first row on the page; -1 without one.
    static qint64 FirstPosition(const IDocRuns &runs, PageView *page);
    void SetInfo(HPDF_InfoType type, const QString &text);

    quint64 errorNo = 0;
    quint64 errorDetail = 0;
    HPDF_Doc document = nullptr;
    PdfDevice *device = nullptr;
    QSizeF defaultPageSize;
    bool insertTitleInBookmarks = false;
    bool insertBookmarks = true;
    DocOutline rootOutline;
    IBaseOutline *currentOutline = &rootOutline;
    bool progressiveNumbers = true;
    int pagesWritten = 0;
    qint64 runRows = RUN_ROWS;
    int docBookmarkCounter = 0;
    bool closed = false;
    int startNumber = 1;
    QString prefix;
    QList<LayoutMsg> layoutMessages;
};

} // namespace Report
