// TableNode: a table ("table"). Its own child list holds exactly its four
// parts, caption, thead, tfoot and tbody, made with it and never replaced;
// rows go into thead, tbody or tfoot, and the column nodes live in a list of
// their own. GetChilds answers the body rows, so generic code that walks a
// table's children sees its rows.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class TableColumnNode;
class TableRowNode;
class VirtualNode;

class TableNode : public BaseNode
{
public:
    static const QString tag; // "table"

    TableNode();
    explicit TableNode(const QString &classes);
    ~TableNode() override;

    const QString &GetTag() const override { return tag; }
    const QList<INode *> &GetChilds() const override;
    // Adds the node to tbody.
    void AddChild(INode *child) override;
    void Accept(IDocVisitor &visitor) const override;

    VirtualNode *GetCaption() { return caption; }
    const VirtualNode *GetCaption() const { return caption; }
    VirtualNode *GetHeader() { return thead; }
    const VirtualNode *GetHeader() const { return thead; }
    VirtualNode *GetFooter() { return tfoot; }
    const VirtualNode *GetFooter() const { return tfoot; }
    const VirtualNode *GetBody() const { return tbody; }

    TableRowNode *AddRow(const QString &classes = QString());
    // Room for count body rows at once.
    void ReserveRows(int count);
    void AddHeaderRow(TableRowNode *row);
    TableRowNode *AddHeaderRow(const QString &classes);
    void AddFooterRow(TableRowNode *row);
    TableRowNode *AddFooterRow(const QString &classes);
    void AddColumn(TableColumnNode *column);
    TableColumnNode *AddColumn(const QString &classes);
    TableColumnNode *GetColumn(quint16 index) const;
    const QList<TableColumnNode *> &GetColumns() const { return columns; }
    // The larger of the number of column nodes and the widest row of
    // header, body and footer (a span of 0 counts as 1).
    quint16 GetNrColumns() const;
    // Replaces the first node of the caption by this one.
    void SetCaption(INode *node);

private:
    void Init();

    VirtualNode *caption = nullptr;
    VirtualNode *thead = nullptr;
    VirtualNode *tbody = nullptr;
    VirtualNode *tfoot = nullptr;
    QList<TableColumnNode *> columns;
};

// TableColumnNode: a column ("col") whose style gives the column's width
// and look; visited with VisitNode only.
class TableColumnNode : public BaseNode
{
public:
    static const QString tag; // "col"

    TableColumnNode();
    explicit TableColumnNode(const QString &classes);
    ~TableColumnNode() override;

    const QString &GetTag() const override { return tag; }
    void Accept(IDocVisitor &visitor) const override;
};

} // namespace Report
