/*
 * Assembles a table from four fixed parts and a separate list of columns. The constructors create
 * the parts first, because the row methods, the walk and the column count all use them without a
 * null check. Rows are appended to one of the parts, which then owns them, whereas columns belong
 * to the table directly.
 */
#include "base/reportdom/tablenode.h"

#include "base/reportdom/idocvisitor.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"

namespace Report {

const QString TableNode::tag = QStringLiteral("table");
const QString TableColumnNode::tag = QStringLiteral("col");

TableNode::TableNode()
{
    Init();
}

TableNode::TableNode(const QString &classes) : BaseNode(classes)
{
    Init();
}

void TableNode::Init()
{
    caption = new VirtualNode(QStringLiteral("caption"));
    thead = new VirtualNode(QStringLiteral("thead"));
    tbody = new VirtualNode(QStringLiteral("tbody"));
    tfoot = new VirtualNode(QStringLiteral("tfoot"));
    // The call names BaseNode because the table's own AddChild would put the part into tbody
    // instead of the table's child list.
    BaseNode::AddChild(caption);
    BaseNode::AddChild(thead);
    BaseNode::AddChild(tfoot);
    BaseNode::AddChild(tbody);
}

TableNode::~TableNode()
{
    // Columns are not in the child list, so BaseNode's destructor would not free them.
    while (!columns.isEmpty())
        delete columns.takeLast();
    // The parts go with the children, in BaseNode's destructor.
}

const QList<INode *> &TableNode::GetChilds() const
{
    return tbody->GetChilds();
}

void TableNode::AddChild(INode *child)
{
    if (child)
        tbody->AddChild(child);
}

void TableNode::Accept(IDocVisitor &visitor) const
{
    // The copy shares its data until one list changes, so a column added during the walk does not
    // disturb the loop.
    const QList<TableColumnNode *> walked = columns;
    if (visitor.VisitNodeEnter(*this)) {
        if (!caption->GetChilds().isEmpty())
            caption->Accept(visitor);
        for (const TableColumnNode *column : walked)
            column->Accept(visitor);
        // The footer comes before the body, so a visitor has met both repeated parts before the
        // first body row. A part without rows is skipped entirely, without enter or leave.
        for (const VirtualNode *part : {thead, tfoot, tbody}) {
            if (!part->GetChilds().isEmpty())
                part->Accept(visitor);
        }
    }
    visitor.VisitNodeLeave(*this);
}

void TableNode::ReserveRows(int count)
{
    tbody->ReserveChilds(count);
}

TableRowNode *TableNode::AddRow(const QString &classes)
{
    TableRowNode *row = new TableRowNode(classes);
    AddChild(row);
    return row;
}

void TableNode::AddHeaderRow(TableRowNode *row)
{
    if (row)
        thead->AddChild(row);
}

TableRowNode *TableNode::AddHeaderRow(const QString &classes)
{
    TableRowNode *row = new TableRowNode(classes);
    thead->AddChild(row);
    return row;
}

void TableNode::AddFooterRow(TableRowNode *row)
{
    if (row)
        tfoot->AddChild(row);
}

TableRowNode *TableNode::AddFooterRow(const QString &classes)
{
    TableRowNode *row = new TableRowNode(classes);
    tfoot->AddChild(row);
    return row;
}

void TableNode::AddColumn(TableColumnNode *column)
{
    if (!column)
        return;
    // Columns bypass AddChild, so the parent has to be set by hand.
    column->SetParent(this);
    columns.append(column);
}

TableColumnNode *TableNode::AddColumn(const QString &classes)
{
    TableColumnNode *column = new TableColumnNode(classes);
    AddColumn(column);
    return column;
}

TableColumnNode *TableNode::GetColumn(quint16 index) const
{
    return index < columns.size() ? columns.at(index) : nullptr;
}

// Spans of 2, 0 and 3 make a row 6 wide (2 + 1 + 3); with four column nodes the result is 6, with
// eight it is 8. Row spans are not considered: a cell reaching down from an earlier row adds
// nothing to the rows below it.
quint16 TableNode::GetNrColumns() const
{
    quint16 count = quint16(columns.size());
    for (const VirtualNode *part : {thead, tbody, tfoot}) {
        for (const INode *row : part->GetChilds()) {
            quint16 sum = 0;
            for (const INode *cell : row->GetChilds()) {
                const quint16 span = cell->GetColSpan();
                sum = quint16(sum + (span == 0 ? 1 : span));
            }
            if (sum > count)
                count = sum;
        }
    }
    return count;
}

void TableNode::SetCaption(INode *node)
{
    // Only the first caption node is replaced; further ones stay, and the new node goes behind
    // them. The old node is taken out of the list before it is deleted, so the caption never holds
    // a dangling pointer.
    if (!caption->GetChilds().isEmpty()) {
        INode *old = caption->GetChilds().first();
        caption->RemoveChild(old);
        delete old;
    }
    caption->AddChild(node);
}

TableColumnNode::TableColumnNode() = default;

TableColumnNode::TableColumnNode(const QString &classes) : BaseNode(classes) {}

TableColumnNode::~TableColumnNode() = default;

void TableColumnNode::Accept(IDocVisitor &visitor) const
{
    visitor.VisitNode(*this);
}

} // namespace Report
