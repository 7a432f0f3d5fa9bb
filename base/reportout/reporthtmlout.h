// ReportHtmlOut, ReportExcelOut, ReportClipboardOut: the outputs that walk
// the document once and write text instead of cutting pages.
// - ReportHtmlOut writes one XHTML 1.0 Strict page per WriteDoc (appended),
//   with the style sheet's own rules in a style block;
// - ReportExcelOut writes the same page for spreadsheet programs, with the
//   elements of class "zero" left empty;
// - ReportClipboardOut puts the plain text and the page on the clipboard.
// Headers, footers and page numbers belong to pages and are not written.
// Save to a file goes through the checked save file (CheckedSaveFile).
#pragma once

#include "base/reportout/ireportout.h"

class QIODevice;
class QTextStream;

namespace Report {

class ReportHtmlOut : public IReportOut
{
    Q_OBJECT

public:
    ReportHtmlOut() = default;
    ~ReportHtmlOut() override = default;

    QString GetError() const override { return QString(); }
    QList<LayoutMsg> GetLayoutMessages() const override { return {}; }
    bool HasError() const override { return false; }
    bool WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet) override;

    // UTF-8; an empty page still makes an empty file.
    virtual bool Save(const QString &fileName);
    virtual bool Save(QIODevice *device);
    virtual bool Save(QTextStream &stream);

    const QString &GetPageText() const { return pageText; }

public slots:
    void CancelTask() override { emit TaskCanceled(); }

signals:
    void TaskCanceled();

protected:
    // Appends one page written with the HTML visitor's option bits.
    void WritePage(const DocumentNode &document, const ICssStyleSheet *styleSheet, int options);

private:
    QString pageText;
};

class ReportExcelOut : public ReportHtmlOut
{
public:
    bool WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet) override;
};

class ReportClipboardOut : public IReportOut
{
public:
    QString GetError() const override { return QString(); }
    QList<LayoutMsg> GetLayoutMessages() const override { return {}; }
    bool HasError() const override { return error; }
    bool WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet) override;
    void CancelTask() override {}

    // Replaces the clipboard's content with both formats at once.
    virtual bool SaveToClipboard();

    const QString &GetPlainText() const { return plainText; }
    const QString &GetPageText() const { return pageText; }

private:
    bool error = false;
    QString plainText;
    QString pageText;
};

} // namespace Report
