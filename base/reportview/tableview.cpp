/*
 * Lays out, paginates and draws a table whose neighbouring borders share one line. The first
 * layout builds column and row views, takes the widest border as the gap between cells, measures
 * the cells through a SegmentConstraintLayout and turns the result into column widths. Body rows
 * wait in rowsHolder; a layout moves those that fit into bodyPart and returns a sibling view for
 * the remainder. Siblings share the column views, column layout and row holder with the master,
 * which deletes the holder, while each makes its own header and footer. Rows are sized before the
 * border grid, because the grid reads their heights.
 */
#include "base/reportview/tableview.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/csscolor.h"
#include "base/reportstyle/cssstringvalue.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/layoutcontext.h"
#include "base/reportview/pageview.h"
#include "base/reportview/segmentconstraintlayout.h"

#include <QVarLengthArray>
#include <QVector>

#include <algorithm>

namespace Report {

namespace {

// An invalid or automatic length means that the style sets no limit, so callers test this before
// they read the value of a width, height, minimum or maximum.
bool TblIsGiven(const CssLength &length)
{
    return length.Valid() && !length.Auto();
}

// A colour worth filling: valid and not transparent black.
bool TblFillColor(const IView *view, QColor &color)
{
    const ICssStyle *style = view ? view->GetStyle() : nullptr;
    if (!style)
        return false;
    const CssColor value(style->GetAttribute(CssAttr::BACKGROUND_COLOR));
    if (!value.Valid() || value.Value() == CssColor::_TRANSPARENT)
        return false;
    // The colour is written only on success. A caller can therefore chain two calls with || and
    // the first view that has a fill colour wins.
    color = value.Value();
    return true;
}

// A missing view or style yields a default border, so the grid code can superpose the borders of
// absent parts and columns without testing for them first.
CssBorder TblBorder(const IView *view, int side)
{
    const ICssStyle *style = view ? view->GetStyle() : nullptr;
    return style ? CssBorder(style, side) : CssBorder();
}

// Returns a reference, so a null block needs a list that outlives the call: the static empty one.
// Callers can loop over a missing part or ask whether it is empty without a null check.
const QList<IView *> &TblChilds(const BlockView *block)
{
    static const QList<IView *> none;
    return block ? block->GetChilds() : none;
}

// The cells of a row view, whatever kind of view the factory made for it.
const QList<IView *> &TblCells(const IView *row)
{
    // The cast only serves to call GetChilds on a const row. The list goes out as const, so
    // callers can't add or remove cells through it.
    return const_cast<IView *>(row)->GetChilds();
}

} // namespace

// Border grid ---------------------------------------------------------------------

void CssViewBorderGrid::BorderLine::Draw(IBaseDevice &device) const
{
    border.Draw(device, start, end, CssBorder::CENTERED);
}

// Orders the lines by rising weight, so that Draw paints the heaviest last and they cover lighter
// ones where lines cross. The sort is stable, so lines of equal weight keep the order in which
// they were added: weights 3, 1, 3 give the indices 1, 0, 2.
void CssViewBorderGrid::Layout()
{
    // The same order as sorting the lines themselves, but each weight is
    // worked out once instead of at every comparison.
    QVector<QPair<int, int>> order(lines.size()); // (weight, index)
    for (int i = 0; i < lines.size(); ++i)
        order[i] = qMakePair(lines.at(i).GetBorder().GetWeight(), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const QPair<int, int> &a, const QPair<int, int> &b) { return a.first < b.first; });
    QVector<BorderLine> sorted;
    sorted.reserve(lines.size());
    for (const QPair<int, int> &entry : order)
        sorted.append(lines.at(entry.second));
    lines.swap(sorted);
}

// Paints in list order, so Layout must have run after the last line was added for the heavier
// lines to end up on top.
void CssViewBorderGrid::Draw(IBaseDevice &device) const
{
    for (const BorderLine &line : lines)
        line.Draw(device);
}

// Rows and cells ------------------------------------------------------------------

RowView::RowView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent)
    : BlockView(node, styleSheet, parent)
{
    // The row has no box of its own because the table does that work: LayoutRow reads the row's
    // vertical padding, LayoutBorders merges its borders into the grid, and TableView::Draw fills
    // its background.
    SetBoxFlags(NO_MARGIN | NO_BORDER | NO_PADDING | NO_BACKGROUND);
}

// Unlike a row, a cell keeps its padding as part of its own box. Its borders go into the table's
// grid and its background is filled by the table, over the full column width and row height rather
// than just the cell's content.
CellView::CellView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent)
    : BlockView(node, styleSheet, parent)
{
    SetBoxFlags(NO_MARGIN | NO_BORDER | NO_BACKGROUND);
}

// The table -----------------------------------------------------------------------

TableView::TableView(const INode *node, const ICssStyleSheet *styleSheet, IView *parent)
    : BlockView(node, styleSheet, parent)
{
    // The table's own borders are left out of its box because LayoutBorders superposes them on the
    // outer grid lines. Margins are kept.
    SetBoxFlags(NO_BORDER | NO_PADDING);
    MakeParts();
}

// Makes the parts without filling in rows. As the constructor calls this, a sibling also gets a
// header and footer of its own, which is how they come to be repeated with each following piece of
// the table.
void TableView::MakeParts()
{
    const TableNode *table = dynamic_cast<const TableNode *>(node);
    if (!table)
        return;
    if (table->GetHeader())
        headerPart = new BlockView(table->GetHeader(), styleSheet, this);
    if (table->GetBody())
        bodyPart = new BlockView(table->GetBody(), styleSheet, this);
    if (table->GetFooter())
        footerPart = new BlockView(table->GetFooter(), styleSheet, this);
}

TableView::~TableView()
{
    while (!ownColumns.isEmpty())
        delete ownColumns.takeLast();
    delete caption;
    delete headerPart;
    delete bodyPart;
    delete footerPart;
    // Siblings hold the same rowsHolder pointer, so only the master may delete it. Deleting it in
    // a sibling too would free the waiting rows twice.
    if (master)
        delete rowsHolder;
}

// Returns null for an index out of range and also for a column whose view could not be made, so
// callers must test the result.
IView *TableView::ColumnView(int index) const
{
    return index >= 0 && index < columns->size() ? columns->at(index) : nullptr;
}

// A column without a view counts as visible here, whereas GetVisibleColCount leaves it out. The
// two are not interchangeable for such columns.
bool TableView::ColumnVisible(int index) const
{
    const IView *column = ColumnView(index);
    return !column || column->IsVisible();
}

// Makes the view that continues this table. It gets the solved columns, spacing and scaling, so it
// lays out its rows with the same widths and measures nothing again. The views passed in are taken
// over and deleted.
IView *TableView::CreateSiblingView(const QList<IView *> &views)
{
    // The list is not used: the rows to come wait in the shared holder.
    for (IView *view : views)
        delete view;
    TableView *next = new TableView(node, styleSheet, parent);
    // Marks the first-layout work as done. Without this, Layout would make the sibling a master
    // and build all the rows a second time.
    next->initialised = true;
    next->master = false;
    next->columnCount = columnCount;
    next->columns = columns;
    next->spacing = spacing;
    next->scaling = scaling;
    next->rowsHolder = rowsHolder;
    next->columnLayout = columnLayout;
    next->AddPseudoClass(PSEUDO_FOLLOWING_VIEW);
    return next;
}

// Geometry ------------------------------------------------------------------------

float TableView::GetColumnWidth(quint16 first, quint16 count) const
{
    // Adds up the visible columns of the range and the gaps between them, but not the gaps
    // outside. With spacing 2 and widths 50, hidden, 30, a span of 3 is 50 + 30 + 2 = 82. A span
    // that runs past the last column is cut off there.
    if (first >= columnCount)
        return 0;
    const int end = qMin(int(first) + int(count), int(columnCount));
    float width = 0;
    int visible = 0;
    for (int i = first; i < end; ++i) {
        const IView *column = ColumnView(i);
        if (!column || !column->IsVisible())
            continue;
        width += float(column->GetSize().width());
        ++visible;
    }
    if (visible > 1)
        width += float(visible - 1) * spacing;
    return width;
}

// Half a gap to the right of the border line on the column's left. With spacing 2, column 0 has
// its border line at 1 and its position at 2.
float TableView::GetColumnPosition(quint16 column) const
{
    return spacing + GetVertBorderPosition(column) - spacing / 2;
}

// The centre line of the border to the left of a column. Passing the number of columns gives the
// table's right border. With spacing 2 and a first column of 50, the lines are at 1 and 1 + 50 + 2
// = 53. A hidden column adds nothing, so the lines on both its sides coincide.
float TableView::GetVertBorderPosition(quint16 column) const
{
    float x = spacing / 2;
    const int end = qMin(int(column), columns->size());
    for (int i = 0; i < end; ++i) {
        const IView *view = columns->at(i);
        if (view && view->IsVisible())
            x += float(view->GetSize().width()) + spacing;
    }
    return x;
}

// Counts the visible columns a cell covers. Zero means that the cell lies wholly in hidden
// columns, and the measuring, row and border code uses this to leave it out.
quint16 TableView::GetVisibleColCount(quint16 first, quint16 count) const
{
    if (columns->isEmpty())
        return 0;
    quint16 visible = 0;
    const int end = qMin(int(first) + int(count), columns->size());
    for (int i = first; i < end; ++i) {
        const IView *view = columns->at(i);
        if (view && view->IsVisible())
            ++visible;
    }
    return visible;
}

// Each visible row brings one gap with it: rows of 10 and 12 with spacing 2 make 26. The closing
// gap below the last row is not included; GetContentExtention adds it once for the whole table.
float TableView::PartHeight(const BlockView *part) const
{
    float height = 0;
    if (!part || !part->IsVisible())
        return 0;
    for (const IView *row : part->GetChilds()) {
        if (row->IsVisible())
            height += spacing + float(row->GetSize().height());
    }
    return height;
}

// Covers the rows placed in this view only. Rows still waiting in rowsHolder don't count, so the
// height is right only after Layout has moved its share into bodyPart.
QSizeF TableView::CalculateContentSize() const
{
    float width = 0;
    for (const IView *column : *columns) {
        if (column && column->IsVisible())
            width += spacing + float(column->GetSize().width());
    }
    float height = 0;
    if (caption)
        height += float(caption->GetSize().height());
    height += PartHeight(headerPart) + PartHeight(bodyPart) + PartHeight(footerPart);
    return QSizeF(width, height);
}

// Each column and row has counted the gap on one side only, so one more gap is added in both
// directions to close the grid, and then the table's own box is put around it.
QSizeF TableView::GetContentExtention(const QSizeF &) const
{
    const QSizeF content = CalculateContentSize();
    return BoxView::GetSize(QSizeF(content.width() + spacing, content.height() + spacing));
}

// Breaks --------------------------------------------------------------------------

CssBreak TableView::PageBreakBefore() const
{
    // The table's own setting comes first. If it is automatic, the first row in bodyPart decides,
    // so a break asked for by that row acts on the whole table. With no rows placed yet, the
    // answer is a default break.
    const CssBreak own = AbstractView::PageBreakBefore();
    if (!own.Auto())
        return own;
    const QList<IView *> &rows = TblChilds(bodyPart);
    return rows.isEmpty() ? CssBreak() : rows.first()->PageBreakBefore();
}

CssBreak TableView::ColumnBreakBefore() const
{
    const CssBreak own = AbstractView::ColumnBreakBefore();
    if (!own.Auto())
        return own;
    const QList<IView *> &rows = TblChilds(bodyPart);
    return rows.isEmpty() ? CssBreak() : rows.first()->ColumnBreakBefore();
}

// Mirrors the break before, with the last placed row in the place of the first. After a split this
// is the last row of this piece, not of the whole table.
CssBreak TableView::PageBreakAfter() const
{
    const CssBreak own = AbstractView::PageBreakAfter();
    if (!own.Auto())
        return own;
    const QList<IView *> &rows = TblChilds(bodyPart);
    return rows.isEmpty() ? CssBreak() : rows.last()->PageBreakAfter();
}

CssBreak TableView::ColumnBreakAfter() const
{
    const CssBreak own = AbstractView::ColumnBreakAfter();
    if (!own.Auto())
        return own;
    const QList<IView *> &rows = TblChilds(bodyPart);
    return rows.isEmpty() ? CssBreak() : rows.last()->ColumnBreakAfter();
}

// Lists the views in document order, with the waiting rows between the placed ones and the footer.
void TableView::ContentViews(QList<IView *> &views) const
{
    if (caption)
        views.append(caption);
    views += TblChilds(headerPart);
    views += TblChilds(bodyPart);
    // Only the master reports the waiting rows. The siblings share the holder, so they would
    // otherwise list the same rows again.
    if (master)
        views += TblChilds(rowsHolder);
    views += TblChilds(footerPart);
}

// Looks in the header, then the placed rows, then the waiting ones, so that it also finds a row
// before any have been moved into bodyPart. Null means that none of the three has a row.
IView *TableView::FirstContentView() const
{
    for (const BlockView *part : {headerPart, bodyPart}) {
        if (!TblChilds(part).isEmpty())
            return TblChilds(part).first();
    }
    return TblChilds(rowsHolder).isEmpty() ? nullptr : TblChilds(rowsHolder).first();
}

void TableView::CollectAttributes(int id, QStringList &values) const
{
    AbstractView::CollectAttributes(id, values);
    QList<IView *> views;
    ContentViews(views);
    for (const IView *view : views)
        view->CollectAttributes(id, values);
}

// Building ------------------------------------------------------------------------

IView *TableView::CreateRowChilds(const INode *rowNode, IView *parentView) const
{
    // Builds the row and its cells and leaves it to the caller to add the row to its parent. Null
    // means that no view was made for the row node. A cell without a view is left out of the row.
    IView *row = CreateView(rowNode, parentView);
    if (!row)
        return nullptr;
    if (const QList<INode *> *content = row->GetContent()) {
        // The row's cells in one block rather than a list grown cell by cell.
        if (auto *block = dynamic_cast<BlockView *>(row))
            block->ReserveChilds(content->size());
        for (const INode *cellNode : *content) {
            if (IView *cell = CreateView(cellNode, row))
                row->AddChild(cell);
        }
    }
    return row;
}

// Appends rows to whatever the part already holds, so it must run on an empty part. Layout checks
// this before it calls it for the header and footer.
void TableView::FillPartRows(BlockView *part) const
{
    if (!part || !part->GetDocNode())
        return;
    for (const INode *rowNode : part->GetDocNode()->GetChilds()) {
        if (IView *row = CreateRowChilds(rowNode, part))
            part->AddChild(row);
    }
}

// Builds the column views and all rows for the master's first layout. The header and footer are
// filled before the body, and all of it must exist before ComputeBorderWidth looks for the widest
// border.
void TableView::CreateTableChilds(LayoutContext &context)
{
    columnCount = 0;
    const TableNode *table = dynamic_cast<const TableNode *>(node);
    if (!table)
        return;
    columnCount = table->GetNrColumns();
    for (quint16 i = 0; i < columnCount; ++i) {
        const INode *columnNode = table->GetColumn(i);
        IView *column = columnNode ? CreateView(columnNode, this)
                                   : new VirtualNodeView(QStringLiteral("col"), styleSheet, this);
        // A null view is appended as well, so that the position in the list stays equal to the
        // column number.
        ownColumns.append(column);
        if (column)
            column->UpdateStyle();
    }
    FillPartRows(headerPart);
    FillPartRows(footerPart);
    if (master)
        delete rowsHolder;
    // The holder stands for the same body node as bodyPart, but the two share out the rows: here
    // are those not placed yet, in bodyPart those of this view.
    rowsHolder = new BlockView(table->GetBody(), styleSheet, this);
    if (bodyPart && bodyPart->GetDocNode()) {
        rowsHolder->ReserveChilds(rowsHolder->GetDocNode()->GetChilds().size());
        for (const INode *rowNode : rowsHolder->GetDocNode()->GetChilds()) {
            // Cancelling leaves the holder with only some of the rows. Layout tests for it right
            // after this method returns and goes no further.
            if (context.IsLayoutingCancelled())
                break;
            if (IView *row = CreateRowChilds(rowNode, rowsHolder))
                rowsHolder->AddChild(row);
        }
    }
}

// Measuring -----------------------------------------------------------------------

void TableView::MeasureCell(IView *cell, quint16 column, quint16 span, const IBaseDevice &device,
                            LayoutContext &context)
{
    // Feeds one cell's narrowest and preferred widths into the column layout. A cell that can't
    // wrap is measured once and that width serves as both. The setters solve again at once, so the
    // length read for the second pass already reflects the new minimum.
    quint32 flags = UNLIMITED_HEIGHT | SHRINK_WIDTH;
    const ICssStyle *style = cell->GetStyle();
    if (CssOverflow(style->GetAttribute(CssAttr::OVERFLOW)).Hidden())
        flags |= OVERFLOW_HIDDEN;
    auto measure = [&](const QSizeF &room, quint32 &hints, quint32 extra) {
        if (IView *rest = cell->Layout(device, context, room, hints, flags | extra)) {
            // The report row is looked up only for a message: it walks up the nodes.
            const qint64 dataRef = cell->GetDocNode() ? cell->GetDocNode()->GetDataRef() : -1;
            context.AddMessage(LayoutMsg(LayoutMsg::TEXT_CUT, QString(), cell, dataRef));
            delete rest;
        }
    };
    quint32 hints = 0;
    if (span == 1) {
        // The content has no say in the width of a fixed column, so the cell is not measured here.
        // LayoutRow lays it out later if it has no width yet.
        if (columnLayout->HasFixLength(column))
            return;
        measure(QSizeF(columnLayout->GetLength(column, 1), 0), hints, MEASURE_MIN_WIDTH);
        columnLayout->SetMinimumLength(column, float(cell->GetSize().width()));
        if (hints & HINT_CAN_WRAP) {
            // The second pass lays out the same cell again, so messages from the first are dropped
            // to keep a cut text from being reported twice.
            context.RemoveMessages(cell);
            hints = 0;
            measure(QSizeF(columnLayout->GetLength(column, 1), 0), hints, MEASURE_MAX_WIDTH);
        }
        columnLayout->SetDesiredLength(column, float(cell->GetSize().width()));
        return;
    }
    // A cell over several columns sets its widths for the range as a whole. How they are shared
    // among the columns is left to the column layout, so no single column is forced to hold the
    // full width.
    measure(QSizeF(columnLayout->GetLength(column, span), -1), hints, MEASURE_MIN_WIDTH);
    columnLayout->SetMinimumLength(column, span, float(cell->GetSize().width()));
    if (hints & HINT_CAN_WRAP) {
        hints = 0;
        measure(QSizeF(columnLayout->GetLength(column, span), -1), hints, MEASURE_MAX_WIDTH);
    }
    columnLayout->SetDesiredLength(column, span, float(cell->GetSize().width()));
}

// Collects the constraints from the column styles, then measures the cells, then solves. The
// column styles must come first, because MeasureCell asks whether a column is fixed and reads the
// current lengths.
void TableView::LayoutColumns(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32)
{
    const ICssStyle *style = GetStyle();
    if (!style)
        return;
    float A = float(available.width());
    const CssLength width = ComputeAbsoluteWidth(style->GetWidth());
    if (TblIsGiven(width))
        A = width.Value();
    const CssLength maxWidth = ComputeAbsoluteWidth(this, CssAttr::MAX_WIDTH);
    if (TblIsGiven(maxWidth) && maxWidth.Value() <= A)
        A = maxWidth.Value();
    // Takes one gap per column off the width to be shared, hidden columns included. With 500
    // available, 4 columns and spacing 2, 492 is left.
    A -= float(columnCount) * spacing;

    const CssStringValue sym(style->GetAttribute(CssAttr::LAYOUT_SYM));
    // Tables with the same symmetry name get the same layout object and so the same column widths.
    // Without a name the node's own id is the key, which keeps the table to itself.
    const QString key = sym.Valid() && !sym.Empty() ? sym.Value() : (node ? node->GetInternalId() : QString());
    columnLayout = context.GetTableColLayout(key, A);
    if (!columnLayout)
        return;
    columnLayout->SetTotalMaximumLength(A);

    for (quint16 i = 0; i < columnCount; ++i) {
        const IView *column = ColumnView(i);
        if (!column)
            continue;
        if (!column->IsVisible()) {
            // Fixing a hidden column at 0 keeps the segment numbers equal to the column numbers,
            // while the column takes no part in sharing out the width.
            columnLayout->SetFixAbsoluteLength(i, 0);
            continue;
        }
        const ICssStyle *columnStyle = column->GetStyle();
        if (!columnStyle)
            continue;
        const CssLength columnWidth(columnStyle->GetAttribute(CssAttr::WIDTH));
        if (!columnWidth.Valid() || columnWidth.Auto()) {
            const CssStringValue flexible(columnStyle->GetAttribute(CssAttr::FLEXIBLE_WIDTH));
            if (flexible.Valid() && flexible.Value() == QLatin1String("always"))
                columnLayout->SetFlexible(i, true);
        } else if (columnWidth.Percentage()) {
            columnLayout->SetFixPercLength(i, columnWidth.Value());
        } else {
            columnLayout->SetFixAbsoluteLength(i, columnWidth.Value());
        }
        const AbstractView *columnView = dynamic_cast<const AbstractView *>(column);
        if (columnView) {
            const CssLength min = columnView->ComputeAbsoluteWidth(column, CssAttr::MIN_WIDTH);
            if (TblIsGiven(min))
                columnLayout->SetMinimumLength(i, min.Value());
            const CssLength max = columnView->ComputeAbsoluteWidth(column, CssAttr::MAX_WIDTH);
            if (TblIsGiven(max))
                columnLayout->SetMaximumLength(i, max.Value());
        }
        const CssStringValue widthSym(columnStyle->GetAttribute(CssAttr::WIDTH_SYM));
        if (widthSym.Valid() && !widthSym.Empty())
            columnLayout->SetSymmetry(i, widthSym.Value());
    }

    QList<BlockView *> groups;
    if (headerPart)
        groups << headerPart;
    // The body rows are measured in the holder, because none have been moved into bodyPart at this
    // stage.
    if (bodyPart && rowsHolder)
        groups << rowsHolder;
    if (footerPart)
        groups << footerPart;
    for (BlockView *group : groups) {
        for (IView *row : group->GetChilds()) {
            if (context.IsLayoutingCancelled())
                return;
            if (!row->IsVisible()) {
                row->SetSize(QSizeF(0, 0));
            } else {
                quint16 c = 0;
                for (IView *cell : row->GetChilds()) {
                    const quint16 span = cell->GetColSpan();
                    if (GetVisibleColCount(c, span) != 0 && cell->GetStyle())
                        MeasureCell(cell, c, span, device, context);
                    context.IncrLayoutStep(1);
                    // The column number advances by the span for hidden and unmeasured cells too.
                    // Otherwise the cells after them would be measured against the wrong columns.
                    c = quint16(c + span);
                }
                // Called for its side effect, which is to clear the changed mark after each
                // visible row. The result is not needed here.
                columnLayout->HasLayoutChanged();
            }
            context.IncrLayoutStep(1);
        }
        context.IncrLayoutStep(1);
    }
    columnLayout->Layout();
    for (quint16 i = 0; i < columnCount; ++i) {
        // A hidden column is fixed at 0 and is given that width too.
        if (IView *column = ColumnView(i))
            column->SetSize(QSizeF(column->IsVisible() ? columnLayout->GetLength(i, 1) : 0, 0));
    }
}

// Solves the measured constraints for the given width and stores the result in the column views.
// No cell is measured again, so a later layout at another width stays cheap. The flag is only ever
// raised here, when a column's width differs from before, and not lowered.
void TableView::CalculateColumnWidth(const QSizeF &available, bool &changed)
{
    if (!columnLayout)
        return;
    // Works on a copy, because the column layout may be shared with other tables and must not take
    // on this table's total or its expansion.
    SegmentConstraintLayout solved(*columnLayout);
    // The columns share what the gaps around them and the table's own
    // margins, borders and paddings leave of the available width: given
    // the whole width, a table whose texts want more than that runs past
    // the page's right margin by those gaps.
    const float gaps = float(GetVisibleColCount(0, columnCount) + 1) * spacing;
    const float room = float(available.width()) - float(BoxView::GetSize(QSizeF(0, 0)).width()) - gaps;
    solved.SetTotalMaximumLength(qMax(0.0f, room));
    solved.Layout();
    scaling = 1;
    const CssLength width = ComputeAbsoluteWidth(this, CssAttr::WIDTH);
    const CssLength minWidth = ComputeAbsoluteWidth(this, CssAttr::MIN_WIDTH);
    const CssLength maxWidth = ComputeAbsoluteWidth(this, CssAttr::MAX_WIDTH);
    const float W = float(BoxView::GetSize(QSizeF(solved.GetTotalLength(spacing), 0)).width());
    // A table narrower than its given width is stretched, past the desired column widths if need
    // be. The minimum width is looked at only when the given width did not already cause this.
    if (TblIsGiven(width) && width.Value() > W)
        solved.ExpandTo(width.Value(), true);
    else if (TblIsGiven(minWidth) && minWidth.Value() > W)
        solved.ExpandTo(minWidth.Value(), true);
    const float W2 = float(BoxView::GetSize(QSizeF(solved.GetTotalLength(spacing), 0)).width());
    // If the columns can't shrink enough, the whole table is scaled down when drawn instead: a
    // result of 400 for a given width of 300 gives a scaling of 0.75. Column and row sizes stay
    // unscaled, so Layout multiplies by this factor when it compares with the page height.
    if (TblIsGiven(width) && W2 > width.Value())
        scaling = width.Value() / W2;
    else if (TblIsGiven(maxWidth) && W2 > maxWidth.Value())
        scaling = maxWidth.Value() / W2;
    for (quint16 i = 0; i < columnCount; ++i) {
        IView *column = ColumnView(i);
        if (!column || !column->IsVisible())
            continue;
        const float length = solved.GetLength(i, 1);
        if (float(column->GetSize().width()) != length)
            changed = true;
        column->SetSize(QSizeF(length, 0));
    }
    size.setWidth(CalculateContentSize().width());
}

// Rows ----------------------------------------------------------------------------

void TableView::LayoutRow(IView *row, const IBaseDevice &device, LayoutContext &context, const QSizeF &,
                          quint32 &)
{
    // Works in two passes. The first lays out cells whose size doesn't suit their columns and
    // finds the row height from the tallest cell and from the aligned baselines. The second places
    // the cells, which needs the final height and the shared baselines.
    const AbstractView *rowView = dynamic_cast<const AbstractView *>(row);
    const float P = rowView ? rowView->ComputeAbsoluteHeight(row, CssAttr::PADDING_TOP).Value() : 0;
    const float Q = rowView ? rowView->ComputeAbsoluteHeight(row, CssAttr::PADDING_BOTTOM).Value() : 0;
    const CssLength H = rowView ? rowView->ComputeAbsoluteHeight(row, CssAttr::HEIGHT) : CssLength();
    const bool autoHeight = !TblIsGiven(H);
    const float F = autoHeight ? -1 : H.Value();
    float C = autoHeight ? 0 : H.Value() - P - Q;

    float D = 0, U = 0, V = 0, X = 0, Y = 0;
    const QList<IView *> &cells = row->GetChilds();
    // The baselines read while measuring serve the placing below, unless
    // the row's new size can change them (percentages of its width); a
    // cell without one (or with a negative one) is asked again.
    QVarLengthArray<float, 16> baselines(cells.size());
    QVarLengthArray<float, 16> lowerBaselines(cells.size());
    std::fill(baselines.begin(), baselines.end(), -1.0f);
    std::fill(lowerBaselines.begin(), lowerBaselines.end(), -1.0f);
    int index = 0;
    quint16 c = 0;
    for (IView *cell : cells) {
        if (context.IsLayoutingCancelled())
            return;
        const quint16 span = cell->GetColSpan();
        if (GetVisibleColCount(c, span) == 0) {
            cell->ApplyContent(true);
        } else {
            const QSizeF now = cell->GetSize();
            const float Wc = GetColumnWidth(c, span);
            const float w = float(now.width());
            // Keeps the size from measuring where it still fits. A cell is laid out again if it
            // has no width yet, is wider than its columns, could use more width, or is taller than
            // a fixed row height.
            if (w <= 0 || w > Wc || cell->GetMaxWidth() > w || (F != -1 && float(now.height()) > F)) {
                quint32 cellHints = 0;
                delete cell->Layout(device, context, QSizeF(Wc, autoHeight ? F : C), cellHints,
                                    autoHeight ? quint32(UNLIMITED_HEIGHT) : 0u);
            }
            const float ch = float(cell->GetSize().height());
            if (autoHeight && ch >= C)
                C = ch;
            const ICssStyle *style = cell->GetStyle();
            const CssVAlign valign(style ? style->GetAttribute(CssAttr::VERTICAL_ALIGN) : nullptr);
            if (valign.Baseline()) {
                const float b = cell->GetBaseline(device);
                const float l = cell->GetLowerBaseline(device);
                baselines[index] = b;
                lowerBaselines[index] = l;
                // These maxima describe the shared baselines: D is the largest distance between a
                // cell's first and lower baseline, U and V the largest depths of the two, X and Y
                // the largest remainders below them. Only baseline-aligned cells contribute.
                D = qMax(D, l - b);
                U = qMax(U, b);
                X = qMax(X, ch - b);
            } else if (valign.BaselineBottom()) {
                const float b = cell->GetBaseline(device);
                const float l = cell->GetLowerBaseline(device);
                baselines[index] = b;
                lowerBaselines[index] = l;
                V = qMax(V, l);
                D = qMax(D, l - b);
                Y = qMax(Y, ch - l);
            }
        }
        context.IncrLayoutStep(1);
        c = quint16(c + span);
        ++index;
    }
    // U2 is the room above the shared first baseline and E the room below the lower one. Take a
    // baseline cell with b = l = 10 and height 14, and a bottom-baseline cell with b = 8, l = 28
    // and height 33: D = 20, U2 = max(10, 28 - 20) = 10, E = max(5, 4 - 20) = 5, so the row needs
    // 35.
    const float U2 = qMax(U, V - D);
    const float E = qMax(Y, X - D);
    C = qMax(C, U2 + D + E);
    const qreal widthBefore = row->GetSize().width();
    row->SetSize(QSizeF(0, autoHeight ? C + P + Q : C));
    // Compares the width before and after, as the new size may change it. If it did, the stored
    // baselines are not used and each is read from its cell again.
    const bool baselinesKept = row->GetSize().width() == widthBefore;

    const float s = spacing;
    const float base = s / 2 + P;
    c = 0;
    index = 0;
    for (IView *cell : cells) {
        const quint16 span = cell->GetColSpan();
        if (GetVisibleColCount(c, span) != 0) {
            const float x = GetColumnPosition(c);
            const float Wc = GetColumnWidth(c, span);
            const QSizeF cs = cell->GetSize();
            const float cw = float(cs.width());
            const float ch = float(cs.height());
            const ICssStyle *style = cell->GetStyle();
            const CssAlign align(style ? style->GetAttribute(CssAttr::TEXT_ALIGN) : nullptr);
            const CssVAlign valign(style ? style->GetAttribute(CssAttr::VERTICAL_ALIGN) : nullptr);
            float cx = x + s / 2;
            if (align.Right())
                cx = x + (Wc - cw) - s / 2;
            else if (align.Center())
                cx = x + ((Wc - cw) - s / 2) / 2;
            // The baseline cases subtract the cell's own baseline from the shared one, so that the
            // texts line up. With U2 = 10, D = 20, P = 0 and base = 1, a bottom-baseline cell with
            // l = 28 goes to 10 + 20 - 28 + 1 = 3. Alignments not tested for by name end in the
            // last branch, on the first baseline.
            float cy;
            if (valign.Top())
                cy = s / 2 + P + base;
            else if (valign.Middle())
                cy = (C - ch) / 2 + P + base;
            else if (valign.Bottom())
                cy = (P + C) - ch + base;
            else if (valign.BaselineBottom())
                cy = (U2 + P + D)
                     - (baselinesKept && lowerBaselines[index] >= 0 ? lowerBaselines[index]
                                                                    : cell->GetLowerBaseline(device))
                     + base;
            else
                cy = (U2 + P)
                     - (baselinesKept && baselines[index] >= 0 ? baselines[index] : cell->GetBaseline(device))
                     + base;
            cell->SetPos(QPointF(cx, cy));
        }
        c = quint16(c + span);
        ++index;
    }
}

// Layout --------------------------------------------------------------------------

IView *TableView::Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                         quint32 flags)
{
    // Returns null when nothing is left to place, and also when there is no style or the work was
    // cancelled. Otherwise it returns a sibling that the caller lays out for the remaining rows.
    const ICssStyle *style = GetStyle();
    if (!style)
        return nullptr;
    size = available;
    const bool wasInitialised = initialised;
    if (!initialised) {
        initialised = true;
        master = true;
        columnsChanged = false;
        // Switched on for the building and measuring phase. Each early return below has to switch
        // it off again, or the context would keep the setting after this table.
        context.SetIncrementMaxWithPos(true);
        CreateTableChilds(context);
        if (context.IsLayoutingCancelled()) {
            context.SetIncrementMaxWithPos(false);
            return nullptr;
        }
        // The gap has to be known before the columns are measured, since LayoutColumns subtracts
        // it from the width. It needs the rows, so it comes after CreateTableChilds.
        spacing = ComputeBorderWidth(device, context, available);
        if (context.IsLayoutingCancelled()) {
            context.SetIncrementMaxWithPos(false);
            return nullptr;
        }
        LayoutColumns(device, context, available, flags);
        if (context.IsLayoutingCancelled()) {
            context.SetIncrementMaxWithPos(false);
            return nullptr;
        }
        CalculateColumnWidth(available, columnsChanged);
        columnsChanged = true;
        context.SetIncrementMaxWithPos(false);
    } else if (master) {
        // A master laid out again keeps its rows and measured constraints and only solves for the
        // new width. A sibling takes neither branch and uses the columns as they stand.
        CalculateColumnWidth(available, columnsChanged);
    }

    const float Hc = float(GetContentRect(available).height());
    float y = spacing;

    const TableNode *table = dynamic_cast<const TableNode *>(node);
    if (table && table->GetCaption()) {
        delete caption;
        caption = CreateView(table->GetCaption(), this);
    }
    // A sibling arrives here with empty parts from its constructor, so its header and footer rows
    // are made now. In the master they exist since CreateTableChilds.
    if (headerPart && headerPart->GetChilds().isEmpty())
        FillPartRows(headerPart);
    if (footerPart && footerPart->GetChilds().isEmpty())
        FillPartRows(footerPart);

    contentChanged = false;
    context.SetIncrementMaxWithPos(true);
    if (caption && caption->IsVisible()) {
        if (!master)
            caption->AddPseudoClass(PSEUDO_FOLLOWING_VIEW);
        if (IView *rest = caption->Layout(device, context, available, hints, flags)) {
            context.AddMessage(LayoutMsg(LayoutMsg::TEXT_CUT, QString(), caption,
                                         caption->GetDocNode() ? caption->GetDocNode()->GetDataRef() : -1));
            delete rest;
        }
        y += float(caption->GetSize().height());
    }
    // Header and footer are laid out before the body, so that y already contains the footer's
    // height when the loop below decides how many rows still fit above it.
    for (BlockView *part : {headerPart, footerPart}) {
        if (!part || !part->IsVisible())
            continue;
        if (!master && !part->GetPseudoClasses().contains(PSEUDO_FOLLOWING_VIEW))
            part->AddPseudoClass(PSEUDO_FOLLOWING_VIEW);
        for (IView *row : part->GetChilds()) {
            if (!row->IsVisible())
                continue;
            LayoutRow(row, device, context, available, hints);
            y += float(row->GetSize().height()) + spacing;
        }
        if (part == headerPart)
            y += spacing;
    }
    context.SetIncrementMaxWithPos(false);

    int split = 0;
    if (bodyPart && rowsHolder) {
        // Rows an earlier layout of this view placed go back first.
        bodyPart->MoveFirstChildsTo(*rowsHolder, bodyPart->GetChilds().size(), true);
        const bool single = flags & NO_PAGE_BREAK;
        const QString *orphansText = style->GetAttribute(CssAttr::ORPHANS);
        // The attribute may be missing, and text that isn't a number converts to 0. In both cases
        // the page height is tested from the start.
        const int orphans = orphansText ? orphansText->trimmed().toInt() : 0;
        const bool avoidInside = CssBreak(style->GetAttribute(CssAttr::PAGE_BREAK_INSIDE)).Never();
        // The index of the first row in a run of rows that must stay together, or -1 outside such
        // a run.
        int keepStart = -1;
        bool keepPrevious = false;
        int placed = 0;
        const QList<IView *> &rows = rowsHolder->GetChilds();
        const int n = rows.size();
        int r = 0;
        for (; r < n; ++r) {
            if (context.IsLayoutingCancelled())
                break;
            IView *row = rows.at(r);
            // A forced break before row 0 is ignored, since that row already starts this view.
            // Obeying it would place no row, and each sibling would again return a sibling.
            if (r > 0 && !single && row->PageBreakBefore().Always())
                break;
            LayoutRow(row, device, context, available, hints);
            if (!columnsChanged)
                context.IncrLayoutStep(1);
            if (!row->IsVisible()) {
                keepStart = -1;
                context.IncrLayoutStep(1);
                continue;
            }
            const float h = spacing + float(row->GetSize().height());
            // The first rows, up to the orphans count, are placed without looking at the page
            // height, and so is the whole body if breaks inside are forbidden. With orphans at 2,
            // the third visible row is the first that can be moved on.
            const bool tested = !(placed < orphans || avoidInside);
            // Row 0 is placed even if it is too tall, so that each view takes at least one row
            // from the holder and the chain of siblings comes to an end.
            if (tested && (y + h) * scaling > Hc && r > 0 && !single) {
                // Moves the break back to the start of the run. If row 5 must stay with row 6 and
                // row 6 doesn't fit, r becomes 5 and both go to the sibling. A run that starts at
                // row 3 or earlier is not moved back, and the break stays at the row that did not
                // fit.
                if (keepStart >= 0 && keepStart > 3) {
                    ClearContentBuffer();
                    r = keepStart;
                }
                break;
            }
            y += h;
            ++placed;
            if (row->PageBreakAfter().Always() && !single) {
                // The row that asks for the break belongs to this view, so it is counted before
                // the loop ends.
                ++r;
                break;
            }
            if (!single) {
                // Neighbouring rows are tied by a forbidden break after the first or before the
                // second. A row tied to neither side ends the run, one tied to the row before
                // keeps the run's start, and any other starts a new run here.
                const bool withPrevious = row->PageBreakBefore().Never() || keepPrevious;
                const bool withNext =
                    row->PageBreakAfter().Never() || (r + 1 < n && rows.at(r + 1)->PageBreakBefore().Never());
                if (!withPrevious && !withNext)
                    keepStart = -1;
                else if (!(withPrevious && keepStart >= 0))
                    keepStart = r;
                keepPrevious = row->PageBreakAfter().Never();
            }
            context.IncrLayoutStep(1);
        }
        split = r;
        if (contentChanged && footerPart) {
            for (IView *row : footerPart->GetChilds())
                LayoutRow(row, device, context, available, hints);
        }
        // Moves the first split rows into this view and leaves the others in the holder for the
        // sibling. This comes before the borders and the size, because both read only the rows in
        // bodyPart.
        rowsHolder->MoveFirstChildsTo(*bodyPart, split, false);
    }

    // The master's first layout is the document's measuring pass, which
    // is never drawn: the grid waits for the next layout.
    if (wasInitialised)
        LayoutBorders(device, context, available);
    size = GetContentExtention(available);
    FlushContentBuffer();

    // After cancelling, rows may be left in the holder although they would fit, so no sibling is
    // made then.
    if (bodyPart && rowsHolder && !rowsHolder->GetChilds().isEmpty() && !context.IsLayoutingCancelled()) {
        if (IView *next = CreateSiblingView({}))
            return next;
    }
    context.IncrLayoutStep(1);
    return nullptr;
}

// Drawing -------------------------------------------------------------------------

void TableView::Draw(IBaseDevice &device) const
{
    // Backgrounds are painted from the outside in: table, columns, rows or their part, cells, then
    // each row's content. The border grid comes last so that no fill covers it.
    if (!GetStyle())
        return;
    // Bookmarks take the position in the parent's coordinates, so they go
    // before the move to the table's own.
    DrawBookmarks(device);
    device.SaveTransformation();
    device.ConcatTransformation(1, 0, 0, 1, float(pos.x()), float(pos.y()));
    if (caption) {
        caption->Draw(device);
        device.ConcatTransformation(1, 0, 0, 1, 0, float(caption->GetSize().height()));
    }
    // Set after the caption is drawn, so a table scaled down to its width keeps a caption of
    // normal size. All that follows is in unscaled table units.
    device.ConcatTransformation(scaling, 0, 0, scaling, 0, 0);
    DrawBorder(device);
    const QRectF content = GetContentRect();
    device.ConcatTransformation(1, 0, 0, 1, float(content.x()), float(content.y()));
    const QSizeF inner = GetContentSize();
    const float Wt = float(inner.width());
    const float Ht = float(inner.height());
    const float s = spacing;
    QColor color;
    if (TblFillColor(this, color))
        device.DrawFill(color, QRectF(s / 2, s / 2, Wt, Ht));
    for (int j = 0; j < columns->size(); ++j) {
        const IView *column = columns->at(j);
        if (column && column->GetStyle() && column->IsVisible() && TblFillColor(column, color)) {
            const float x = GetVertBorderPosition(quint16(j));
            device.DrawFill(color, QRectF(x, s / 2, GetVertBorderPosition(quint16(j + 1)) - x, Ht));
        }
    }
    device.SaveTransformation();
    device.ConcatTransformation(1, 0, 0, 1, s / 2, s / 2);
    for (const BlockView *part : {headerPart, bodyPart, footerPart}) {
        if (!part)
            continue;
        for (const IView *row : part->GetChilds()) {
            if (!row->IsVisible())
                continue;
            const float h = s + float(row->GetSize().height());
            // The row's own colour wins; the part's colour is used only if the row has none. With
            // neither, the table or column fill stays visible.
            if (TblFillColor(row, color) || TblFillColor(part, color))
                device.DrawFill(color, QRectF(0, 0, Wt, h));
            quint16 c = 0;
            for (const IView *cell : TblCells(row)) {
                const quint16 span = cell->GetColSpan();
                quint16 i = 0;
                // The background is filled column by column, so that a cell spanning a hidden
                // column paints only the visible ones. The loop stops at the last column even if
                // the span reaches further.
                for (; i < span && c + i < columns->size(); ++i) {
                    const quint16 k = quint16(c + i);
                    const IView *column = columns->at(k);
                    if (cell->IsVisible() && column && column->IsVisible() && cell->GetStyle()
                        && TblFillColor(cell, color))
                        device.DrawFill(color, QRectF(GetVertBorderPosition(k), 0, GetColumnWidth(k, 1) + s, h));
                }
                c = quint16(c + i);
            }
            row->Draw(device);
            // Moves the origin down to the next row. The shifts add up, and restoring the
            // transformation after the loop takes them all back, as the grid lines are given in
            // table coordinates and not relative to a row.
            device.ConcatTransformation(1, 0, 0, 1, 0, h);
        }
    }
    device.RestoreTrasformation();
    borderGrid.Draw(device);
    device.RestoreTrasformation();
}

// Borders -------------------------------------------------------------------------

float TableView::ComputeBorderWidth(const IBaseDevice &, LayoutContext &context, const QSizeF &) const
{
    // Finds the widest border of the table, its columns, parts, rows and cells. That becomes the
    // spacing, so the gap between two cells has room for whichever border ends up on the shared
    // line.
    float widest = 0;
    auto sides = [&widest](const IView *view) {
        const ICssStyle *style = view ? view->GetStyle() : nullptr;
        if (!style)
            return;
        // Relies on the four side constants being consecutive, with LEFT the lowest and BOTTOM the
        // highest.
        for (int side = CssSide::LEFT; side <= CssSide::BOTTOM; ++side)
            widest = qMax(widest, CssBorder(style, side).GetWidth());
    };
    sides(this);
    for (const IView *column : *columns) {
        if (column && column->GetStyle() && column->IsVisible())
            sides(column);
    }
    for (const BlockView *part : {headerPart, bodyPart, footerPart}) {
        if (!part || !part->IsVisible())
            continue;
        sides(part);
        for (const IView *row : part->GetChilds()) {
            if (!row->IsVisible())
                continue;
            sides(row);
            for (const IView *cell : TblCells(row)) {
                if (context.IsLayoutingCancelled())
                    return 0;
                if (cell->IsVisible())
                    sides(cell);
            }
        }
    }
    // On the first layout the body rows are still in the holder and bodyPart is empty, so this
    // loop is the one that takes in the borders of the body.
    for (const IView *row : TblChilds(rowsHolder)) {
        sides(row);
        for (const IView *cell : TblCells(row)) {
            if (context.IsLayoutingCancelled())
                return 0;
            sides(cell);
        }
    }
    return widest;
}

// Builds the grid from scratch, from top to bottom. Borders that meet on one line are superposed
// before the line is added, so each stretch goes into the grid as one merged border. It needs
// final column widths and row heights.
void TableView::LayoutBorders(const IBaseDevice &, LayoutContext &context, const QSizeF &)
{
    borderGrid.Clear();
    if (!GetStyle())
        return;
    const float s = spacing;
    const CssBorder tLeft = TblBorder(this, CssSide::LEFT);
    const CssBorder tTop = TblBorder(this, CssSide::TOP);
    const CssBorder tRight = TblBorder(this, CssSide::RIGHT);
    const CssBorder tBottom = TblBorder(this, CssSide::BOTTOM);
    const int n = columnCount;
    // The horizontal border pending for each column. It gathers what the row above and the row
    // below contribute, and is added to the grid once the lower row is reached.
    QVector<CssBorder> H(n);
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (ColumnView(i) && ColumnView(i)->IsVisible())
            ++m;
    }
    // The vertical lines that come from the column styles, one more than there are visible
    // columns. Neighbouring visible columns share an entry, even with a hidden column between
    // them.
    QVector<CssBorder> B(m + 1);
    // visibleBefore[i]: visible column views before column i.
    QVector<int> visibleBefore(n + 1, 0);
    for (int i = 0; i < n; ++i)
        visibleBefore[i + 1] = visibleBefore[i] + ((ColumnView(i) && ColumnView(i)->IsVisible()) ? 1 : 0);

    int k = 0;
    for (int i = 0; i < n; ++i) {
        const IView *column = ColumnView(i);
        if (!column || !column->IsVisible())
            continue;
        H[i].Superpose(tTop);
        H[i].Superpose(TblBorder(column, CssSide::TOP));
        B[k].Superpose(TblBorder(column, CssSide::LEFT));
        ++k;
        B[k].Superpose(TblBorder(column, CssSide::RIGHT));
    }

    // Lines run through the middle of the gaps, so the top one is half a gap down. With spacing 2
    // and a first row of height 10, the row lies between the lines at 1 and 1 + 2 + 10 = 13.
    float y = s / 2;
    const BlockView *lastPart = nullptr;
    for (const BlockView *part : {headerPart, bodyPart, footerPart}) {
        if (!part)
            continue;
        lastPart = part;
        const CssBorder gTop = TblBorder(part, CssSide::TOP);
        for (CssBorder &h : H)
            h.Superpose(gTop);
        for (const IView *row : part->GetChilds()) {
            if (context.IsLayoutingCancelled())
                return;
            if (!row->IsVisible())
                continue;
            const CssBorder rTop = TblBorder(row, CssSide::TOP);
            const CssBorder rBottom = TblBorder(row, CssSide::BOTTOM);
            const float yTop = y;
            const float yBottom = y + s + float(row->GetSize().height());
            float x = GetVertBorderPosition(0);
            // The vertical border pending at x. It starts with the outer borders on the left;
            // after each visible cell it restarts with that cell's right border, on which the next
            // cell's left border is superposed.
            CssBorder L = tLeft;
            L.Superpose(B[0]);
            L.Superpose(TblBorder(part, CssSide::LEFT));
            L.Superpose(TblBorder(row, CssSide::LEFT));
            int c = 0;
            for (const IView *cell : TblCells(row)) {
                const int span = cell->GetColSpan();
                bool columnVisible = ColumnVisible(c);
                const bool cellVisible = cell->IsVisible() && GetVisibleColCount(quint16(c), quint16(span)) != 0;
                if (columnVisible)
                    L.Superpose(B[visibleBefore[qMin(c, n)]]);
                if (cellVisible)
                    L.Superpose(TblBorder(cell, CssSide::LEFT));
                if (L.Visible())
                    borderGrid.Add(L, QPointF(x, yTop), QPointF(x, yBottom));
                const CssBorder cTop = TblBorder(cell, CssSide::TOP);
                const CssBorder cBottom = TblBorder(cell, CssSide::BOTTOM);
                int j = c;
                // Horizontal lines are added column by column even within a spanning cell, because
                // the row above may have different cells there. Vertical lines are added only at
                // cell edges, so none runs through a span.
                for (; j < c + span && j < n; ++j) {
                    const float x2 = GetVertBorderPosition(quint16(j + 1));
                    if (columnVisible && cellVisible) {
                        H[j].Superpose(rTop);
                        H[j].Superpose(cTop);
                    }
                    if (H[j].Visible())
                        borderGrid.Add(H[j], QPointF(x, yTop), QPointF(x2, yTop));
                    // The line above this cell is done, so the entry starts anew with the bottom
                    // borders of cell and row. The next row superposes its top borders on it.
                    H[j] = cBottom.SuperposeBy(rBottom);
                    if (j + 1 < n)
                        columnVisible = ColumnVisible(j + 1);
                    x = x2;
                }
                if (cellVisible)
                    L = TblBorder(cell, CssSide::RIGHT);
                c = j;
            }
            // After the last cell, L holds its right border. The table, column, part and row add
            // their right sides before the closing line is added.
            L.Superpose(tRight);
            L.Superpose(B[visibleBefore[qMin(c, n)]]);
            L.Superpose(TblBorder(part, CssSide::RIGHT));
            L.Superpose(TblBorder(row, CssSide::RIGHT));
            if (L.Visible())
                borderGrid.Add(L, QPointF(x, yTop), QPointF(x, yBottom));
            y = yBottom;
        }
        // Still pending when the next part superposes its top border, so the line between header
        // and body, for example, merges the borders of both.
        const CssBorder gBottom = TblBorder(part, CssSide::BOTTOM);
        for (CssBorder &h : H)
            h.Superpose(gBottom);
    }

    const CssBorder lastBottom = TblBorder(lastPart, CssSide::BOTTOM);
    for (int i = 0; i < n; ++i) {
        const IView *column = ColumnView(i);
        if (!column || !column->IsVisible())
            continue;
        H[i].Superpose(tBottom);
        H[i].Superpose(lastBottom);
        H[i].Superpose(TblBorder(column, CssSide::BOTTOM));
    }
    // What is still pending in H now belongs to the table's bottom edge, at the y where the last
    // row ended.
    float x = GetVertBorderPosition(0);
    for (int i = 0; i < n; ++i) {
        const float x2 = GetVertBorderPosition(quint16(i + 1));
        if (H[i].Visible())
            borderGrid.Add(H[i], QPointF(x, y), QPointF(x2, y));
        x = x2;
    }
    // Sorts the finished lines by weight. This has to come after the last Add, since the lines are
    // drawn in the order left here.
    borderGrid.Layout();
}

} // namespace Report
