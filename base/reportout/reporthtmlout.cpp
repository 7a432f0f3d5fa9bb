#include "base/reportout/reporthtmlout.h"

#include "base/reportdom/documentnode.h"
#include "base/reportout/htmlvisitor.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/checkedsavefile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextStream>

namespace Report {

bool ReportHtmlOut::WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet)
{
    WritePage(document, styleSheet, 0);
    return true;
}

void ReportHtmlOut::WritePage(const DocumentNode &document, const ICssStyleSheet *styleSheet, int options)
{
    QString styleText;
    if (styleSheet) {
        QTextStream css(&styleText);
        HtmlCssVisitor cssVisitor(css, ICssVisitor::SHEET_STYLES);
        cssVisitor.OpenHtmlCss(true);
        styleSheet->Accept(cssVisitor);
        cssVisitor.CloseHtmlCss();
        css.flush();
    }
    QTextStream page(&pageText);
    HtmlVisitor visitor(page);
    visitor.SetOptions(options);
    visitor.OpenHtmlDoc(document.GetTitle(), styleText, true, false);
    document.Accept(visitor);
    page << "</html>\n";
    page.flush();
}

bool ReportHtmlOut::Save(const QString &fileName)
{
    if (HasError())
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

bool ReportHtmlOut::Save(QIODevice *device)
{
    if (!device || HasError())
        return false;
    const QByteArray bytes = pageText.toUtf8();
    return device->write(bytes) == bytes.size();
}

bool ReportHtmlOut::Save(QTextStream &stream)
{
    if (HasError())
        return false;
    stream << pageText;
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

bool ReportExcelOut::WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet)
{
    WritePage(document, styleSheet, HtmlVisitor::EMPTY_ZERO_CLASS);
    return true;
}

bool ReportClipboardOut::WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet)
{
    {
        QTextStream text(&plainText);
        TxtVisitor visitor(text);
        document.Accept(visitor);
        text.flush();
    }
    ReportHtmlOut html;
    html.WriteDoc(document, styleSheet);
    if (!html.GetPageText().isEmpty())
        pageText += html.GetPageText();
    return true;
}

bool ReportClipboardOut::SaveToClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    QMimeData *data = new QMimeData;
    data->setHtml(pageText);
    data->setText(plainText);
    clipboard->clear(QClipboard::Clipboard);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

} // namespace Report
