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
#include <QHash>
#include <QMimeData>
#include <QTextStream>
#include <QVector>

namespace Report {

namespace {

// What the page leaves out for the columns whose style says display:none,
// and the shorter spans of the cells that also cover such columns. A
// browser hides no cell for a "col" element, and spreadsheets that read the
// page ignore an inline display:none as well, so a hidden column's cells
// are not written at all. A row whose cells all go goes with them, and so
// does a header, footer or body left without rows; a table whose body goes
// is left out whole (XHTML requires a body). Walked with a list, not by
// recursion.
struct LeftOut
{
    QSet<const INode *> nodes;
    QHash<const INode *, int> spans;
};

LeftOut colonneNascoste(const DocumentNode &document, const ICssStyleSheet &styleSheet)
{
    LeftOut out;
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
            const bool hidden = style && style->GetDisplay().None();
            hiddenColumn << hidden;
            if (hidden)
                out.nodes.insert(column);
        }
        const bool anyHidden = hiddenColumn.contains(true);
        for (const VirtualNode *part : {table->GetHeader(), table->GetBody(), table->GetFooter()}) {
            if (!part)
                continue;
            bool rowKept = false;
            for (const INode *row : part->GetChilds()) {
                bool cellKept = false;
                int at = 0;
                for (const INode *cell : row->GetChilds()) {
                    const int span = qMax<int>(1, cell->GetColSpan());
                    // Columns beyond those declared are never hidden.
                    int visible = 0;
                    for (int c = at; c < at + span; ++c)
                        visible += (c >= hiddenColumn.size() || !hiddenColumn.at(c)) ? 1 : 0;
                    at += span;
                    if (visible == 0) {
                        out.nodes.insert(cell);
                        continue;
                    }
                    cellKept = true;
                    if (visible != span)
                        out.spans.insert(cell, visible);
                    // A table inside a cell has columns of its own.
                    for (const INode *inside : cell->GetChilds())
                        pending << inside;
                }
                if (cellKept || row->GetChilds().isEmpty())
                    rowKept = true;
                else
                    out.nodes.insert(row);
            }
            if (anyHidden && !rowKept && !part->GetChilds().isEmpty()) {
                out.nodes.insert(part);
                if (part == table->GetBody())
                    out.nodes.insert(table);
            }
        }
        if (const VirtualNode *caption = table->GetCaption())
            for (const INode *inside : caption->GetChilds())
                pending << inside;
    }
    return out;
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
    if (styleSheet) {
        const LeftOut leftOut = colonneNascoste(document, *styleSheet);
        visitor.SetLeftOut(leftOut.nodes, leftOut.spans);
    }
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
