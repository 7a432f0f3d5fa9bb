// TableView: lays out a report table. It makes one view per column, row
// and cell, measures every cell once to learn how wide each column wants
// to be, lets the shared column layout (SegmentConstraintLayout, kept by
// the layout context under the table's "layout-sym" name or its node id)
// share out the width, stacks the rows on a grid whose gaps are all one
// spacing wide (the widest border in the table), and splits the table
// across pages: every part repeats caption, header and footer, and the
// body rows that do not fit go to a continuation view. The first view (the
// master) owns the column views and the rows still waiting to be placed;
// its continuations share them and never copy a row.
//
// RowView and CellView: the views of a row and of a cell. A row takes no
// edges at all (the table applies its padding, collects its borders and
// fills its background); a cell keeps its padding only.
//
// CssViewBorderGrid: the borders of the table, its columns, parts, rows and
// cells merged into one list of segments along the middles of the gaps,
// the heavier of two touching borders winning, drawn lightest first so
// heavier lines lie on top where they cross.
#pragma once

#include "base/reportstyle/cssborder.h"
#include "base/reportview/blockview.h"

#include <QList>
#include <QPointF>
#include <QVector>

namespace Report {

class SegmentConstraintLayout;

class CssViewBorderGrid
{
public:
    class BorderLine
    {
    public:
        BorderLine() = default;
        BorderLine(const CssBorder &border, const QPointF &start, const QPointF &end)
            : border(border), start(start), end(end)
        {
        }
        bool operator<(const BorderLine &other) const { return border.CmpWeigth(other.border) < 0; }
        bool operator>(const BorderLine &other) const { return border.CmpWeigth(other.border) > 0; }
        void Draw(IBaseDevice &device) const;

        const CssBorder &GetBorder() const { return border; }
        const QPointF &GetStart() const { return start; }
        const QPointF &GetEnd() const { return end; }

    private:
        CssBorder border;
        QPointF start;
        QPointF end;
    };

    void Clear() { lines.clear(); }
    void Add(const CssBorder &border, const QPointF &start, const QPointF &end) { lines.append({border, start, end}); }
    // Lightest first; lines of equal weight keep their order.
    void Layout();
    void Draw(IBaseDevice &device) const;

    const QVector<BorderLine> &GetLines() const { return lines; }

private:
    QVector<BorderLine> lines;
};

class RowView : public BlockView
{
public:
    RowView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent);
};

class CellView : public BlockView
{
public:
    CellView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent);
};

class TableView : public BlockView
{
public:
    TableView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent);
    ~TableView() override;

    void Draw(IBaseDevice &device) const override;
    IView *Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                  quint32 flags) override;
    CssBreak ColumnBreakAfter() const override;
    CssBreak PageBreakAfter() const override;
    CssBreak ColumnBreakBefore() const override;
    CssBreak PageBreakBefore() const override;
    // Its own style and that of the views below it (ContentViews).
    void CollectAttributes(int id, QStringList &values) const override;
    IView *CreateSiblingView(const QList<IView *> &views) override;

    // The views below the table in document order: caption, header rows,
    // the rows of its body part, the rows still waiting (master only),
    // footer rows.
    void ContentViews(QList<IView *> &views) const;
    // The first row whose content is still to come: before a continuation
    // is laid out, the first waiting row.
    IView *FirstContentView() const;

    // The outer size for the content size widened by one spacing each way.
    virtual QSizeF GetContentExtention(const QSizeF &available) const;

    QSizeF CalculateContentSize() const;
    // Visible columns in the range, with one spacing between two of them.
    float GetColumnWidth(quint16 first, quint16 count) const;
    // Left edge of the column's content.
    float GetColumnPosition(quint16 column) const;
    // x of the grid line before the column.
    float GetVertBorderPosition(quint16 column) const;
    quint16 GetVisibleColCount(quint16 first, quint16 count) const;

    void CreateTableChilds(LayoutContext &context);
    IView *CreateRowChilds(const INode *rowNode, IView *parentView) const;
    void LayoutColumns(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 flags);
    void CalculateColumnWidth(const QSizeF &available, bool &changed);
    void LayoutRow(IView *row, const IBaseDevice &device, LayoutContext &context, const QSizeF &available,
                   quint32 &hints);
    float ComputeBorderWidth(const IBaseDevice &device, LayoutContext &context, const QSizeF &available) const;
    void LayoutBorders(const IBaseDevice &device, LayoutContext &context, const QSizeF &available);

    float GetSpacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    quint16 GetColumnCount() const { return columnCount; }
    const QList<IView *> &GetColumnViews() const { return *columns; }
    IView *GetCaptionView() const { return caption; }
    BlockView *GetHeaderPart() const { return headerPart; }
    BlockView *GetBodyPart() const { return bodyPart; }
    BlockView *GetFooterPart() const { return footerPart; }
    BlockView *GetRowsHolder() const { return rowsHolder; }
    const CssViewBorderGrid &GetBorderGrid() const { return borderGrid; }
    SegmentConstraintLayout *GetColumnLayout() const { return columnLayout; }
    bool IsMaster() const { return master; }

private:
    void MakeParts();
    void FillPartRows(BlockView *part) const;
    void MeasureCell(IView *cell, quint16 column, quint16 span, const IBaseDevice &device, LayoutContext &context);
    // The row's height plus one spacing for every visible row of the part.
    float PartHeight(const BlockView *part) const;
    IView *ColumnView(int index) const;
    bool ColumnVisible(int index) const;

    bool initialised = false;
    bool master = false;
    bool columnsChanged = false;
    float spacing = 0;
    CssViewBorderGrid borderGrid;
    quint16 columnCount = 0;
    IView *caption = nullptr;
    BlockView *headerPart = nullptr;
    BlockView *bodyPart = nullptr;
    BlockView *footerPart = nullptr;
    BlockView *rowsHolder = nullptr;
    QList<IView *> ownColumns;
    const QList<IView *> *columns = &ownColumns;
    SegmentConstraintLayout *columnLayout = nullptr;
};

} // namespace Report
