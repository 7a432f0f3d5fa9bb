/*
 * Builds table rows and cells: the Add methods create the child, attach it through AddChild and
 * return the same pointer, so the caller can go on filling the attached node.
 */
#include "base/reportdom/tablerownode.h"

#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/textnode.h"

namespace Report {

const QString TableRowNode::tag = QStringLiteral("tr");
const QString TableCellNode::tag = QStringLiteral("td");

TableRowNode::TableRowNode() = default;

TableRowNode::TableRowNode(const QString &classes) : BaseNode(classes) {}

TableRowNode::~TableRowNode() = default;

TableCellNode *TableRowNode::AddCell()
{
    TableCellNode *cell = new TableCellNode(1);
    AddChild(cell);
    return cell;
}

TableCellNode *TableRowNode::AddCell(const QString &text, const QString &classes, quint16 colSpan)
{
    // Even an empty text gives this cell a text child, whereas the cell of the overload without
    // arguments starts without content.
    TableCellNode *cell = new TableCellNode(text, classes, colSpan);
    AddChild(cell);
    return cell;
}

TableCellNode::TableCellNode(quint16 span) : colSpan(span) {}

TableCellNode::TableCellNode(const QString &text, quint16 span) : colSpan(span)
{
    AddChild(new TextNode(text));
}

TableCellNode::TableCellNode(const QString &text, const QString &classes, quint16 span)
    : BaseNode(classes), colSpan(span)
{
    AddChild(new TextNode(text));
}

TableCellNode::~TableCellNode() = default;

TextNode *TableCellNode::SetText(const QString &text)
{
    // Built before the old children go, so text is copied while whatever it may refer to in them
    // still exists.
    TextNode *node = new TextNode(text);
    DeleteChilds();
    AddChild(node);
    return node;
}

ParagraphNode *TableCellNode::AddParagraph()
{
    ParagraphNode *node = new ParagraphNode();
    AddChild(node);
    return node;
}

ParagraphNode *TableCellNode::AddParagraph(const QString &text, const QString &classes)
{
    ParagraphNode *node = new ParagraphNode(text, classes);
    AddChild(node);
    return node;
}

// Appends where SetText replaces: AddText("a") and then AddText("b") leave two text nodes in the
// cell.
TextNode *TableCellNode::AddText(const QString &text, const QString &classes)
{
    TextNode *node = new TextNode(text, classes);
    AddChild(node);
    return node;
}

} // namespace Report
