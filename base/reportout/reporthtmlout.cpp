#include "base/reportout/reporthtmlout.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/htmlvisitor.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/checkedsavefile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextStream>
#include <QVector>

namespace Report {

namespace {

// The cells of every table of the document that lie only in columns whose
// style says display:none. The table layout of the printouts hides such
// columns; a browser hides no cell for a "col" element, so the page gives
// the cells their own style. Walked with a list, not by recursion.
QSet<const INode *> celleNascoste(const DocumentNode &document, const ICssStyleSheet &styleSheet)
{
    QSet<const INode *> hidden;
    QList<const INode *> pending{&document};
    while (!pending.isEmpty()) {
        const INode *node = pending.takeLast();
        const auto *table = dynamic_cast<const TableNode *>(node);
        if (!table) {
            for (const INode *child : node->GetChilds())
                pending << child;
            continue;
        }
        QVector<bool> hiddenColumn;
        for (const TableColumnNode *column : table->GetColumns()) {
            const ICssStyle *style = styleSheet.GetCurrentStyle(column);
            hiddenColumn << (style && style->GetDisplay().None());
        }
        for (const VirtualNode *part : {table->GetHeader(), table->GetBody(), table->GetFooter()}) {
            if (!part)
                continue;
            for (const INode *row : part->GetChilds()) {
                int at = 0;
                for (const INode *cell : row->GetChilds()) {
                    const int span = qMax<int>(1, cell->GetColSpan());
                    bool all = at + span <= hiddenColumn.size();
                    for (int c = at; all && c < at + span; ++c)
                        all = hiddenColumn.at(c);
                    if (all)
                        hidden.insert(cell);
                    at += span;
                    // A table inside a cell has columns of its own.
                    for (const INode *inside : cell->GetChilds())
                        pending << inside;
                }
            }
        }
        if (const VirtualNode *caption = table->GetCaption())
            for (const INode *inside : caption->GetChilds())
                pending << inside;
    }
    return hidden;
}

} // namespace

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
    if (styleSheet)
        visitor.SetHiddenCells(celleNascoste(document, *styleSheet));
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
