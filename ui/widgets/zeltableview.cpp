/*
 * Keeps a table's rows, headers, selection and keys in step with its model. Header changes and
 * inserted rows lead to aggiornaAltezzaRighe, which takes each row's font and line count from the
 * model; the horizontal header breaks and measures its texts in bold. When rows are about to come
 * or go, keepLayoutForPress notes the scroll offset, and the mouse handlers use it to send a
 * press, and what follows it, to the cell that was on screen. Those handlers share the m_press
 * fields with painting and scrolling, so the order in which they are set counts. Column widths are
 * noted during resizing and announced at the mouse release.
 */
#include "ui/widgets/zeltableview.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/data/stileriga.h"
#include "base/data/tipocolonna.h"
#include "base/document/zelaction.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/settings/impostazionibase.h"
#include "ui/widgets/uistylezelmar.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QHelpEvent>
#include <QStyleOptionHeader>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>
#include <QToolTip>

#include <climits>

// ---------------------------------------------------------------------------
// mouseReleaseEventsCatcher

bool mouseReleaseEventsCatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        emit MouseReleased(watched);
    // The base filter answers false, so the release still reaches the watched widget after the
    // signal.
    return QObject::eventFilter(watched, event);
}

// Answers true for a tooltip event even when there is no text, so that the caller stops there and
// no default tip appears; other events come back false for the caller to pass on.
bool zelShowPlainToolTip(QEvent *event, const QString &text, QWidget *widget)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    const QPoint global = static_cast<QHelpEvent *>(event)->globalPos();
    // QToolTip takes a text that looks like markup for rich text. The conversion escapes it, so a
    // cell holding <b> shows those three characters, while long texts still wrap.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), widget);
    return true;
}

// ---------------------------------------------------------------------------
// Header views

namespace {

// A drag that leaves the header on its start side keeps extending the
// selection: Qt ignores negative positions, so the section scrolled out of
// view on that side is entered here.
bool dragPastStart(QHeaderView *header, QMouseEvent *event, void (*enter)(QHeaderView *, int))
{
    // Without the left button, or with the pointer still inside the header, the move belongs to
    // Qt's own handling.
    if (!(event->buttons() & Qt::LeftButton) || header->rect().contains(event->pos()))
        return false;
    const int position = header->orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
    // Position -1, and a drag that leaves by another side, go back to Qt; from -2 outwards the
    // move is taken here.
    if (position > -2)
        return false;
    // The header adds its scroll offset to the position: scrolled by 100 pixels, -5 falls on the
    // section at content pixel 95. With nothing scrolled off on that side the answer is -1 and no
    // section is entered.
    const int logical = header->logicalIndexAt(position);
    header->viewport()->update();
    if (logical >= 0) {
        enter(header, logical);
        header->viewport()->update();
    }
    return true;
}

} // namespace

ZelHorizontalHeaderView::ZelHorizontalHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
}

void ZelHorizontalHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    // True means that the move is dealt with, also when no section lay there, and Qt's handling is
    // skipped. The lambda captures nothing, so it converts to the plain function pointer that lets
    // one helper serve both header classes.
    if (!dragPastStart(this, event, [](QHeaderView *h, int i) { emit static_cast<ZelHorizontalHeaderView *>(h)->sectionEntered(i); }))
        QHeaderView::mouseMoveEvent(event);
}

namespace {

// The header option of a section as the header view draws it: the model's
// font in bold (the current column's header is bold), its icon.
QStyleOptionHeader opzioneIntestazione(const QHeaderView *header, int logicalIndex, QFont &font)
{
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.section = logicalIndex;
    const QVariant fontValue = header->model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole);
    // A QVariant holding a string also claims to convert to QFont, so the stored type is checked
    // as well; other values fall back to the header's font.
    font = fontValue.canConvert<QFont>() && fontValue.type() == QVariant::Font ? qvariant_cast<QFont>(fontValue)
                                                                               : header->font();
    // Bold for every section, current or not, so that a header measured now still fits when its
    // column becomes the current one.
    font.setWeight(QFont::Bold);
    opt.fontMetrics = QFontMetrics(font);
    const QVariant decoration = header->model()->headerData(logicalIndex, Qt::Horizontal, Qt::DecorationRole);
    opt.icon = qvariant_cast<QIcon>(decoration);
    // The decoration may be a pixmap rather than an icon; the first cast then leaves a null icon
    // and the pixmap is tried.
    if (opt.icon.isNull())
        opt.icon = QIcon(qvariant_cast<QPixmap>(decoration));
    return opt;
}

} // namespace

// Breaks a text at its spaces into at most the given number of lines, keeping the widest line as
// narrow as possible. Words 30, 10, 10 and 30 wide with spaces of 5, in two lines: a cut after the
// first word gives 30 and 60, a cut after the second gives 45 and 45, so the second is taken.
QStringList zelRigheIntestazione(const QString &text, int lines, const QFontMetrics &metrics)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int n = words.size();
    // The text comes back as it is, with its own spacing, when one line is asked for or there are
    // fewer than two words to part. Texts that are broken lose repeated spaces.
    if (lines < 2 || n < 2)
        return QStringList{text};
    // Each line holds at least one word, so lines beyond the number of words could not be filled.
    lines = qMin(lines, n);
    // Measures the words from "from" up to but not including "to", joined, so that the spaces
    // between them count.
    auto width = [&](int from, int to) {
        return metrics.horizontalAdvance(QStringList(words.mid(from, to - from)).join(QLatin1Char(' ')));
    };
    // best[k][j]: the narrowest widest line of the first j words in k lines;
    // cut[k][j]: where the last of those lines starts.
    const int kInf = INT_MAX;
    QVector<QVector<int>> best(lines + 1, QVector<int>(n + 1, kInf));
    QVector<QVector<int>> cut(lines + 1, QVector<int>(n + 1, 0));
    // No words in no lines is the single reachable start. The rest of row 0 stays at kInf, which
    // forces the first line to begin at word 0.
    best[0][0] = 0;
    for (int k = 1; k <= lines; ++k)
        for (int j = 1; j <= n; ++j)
            for (int i = k - 1; i < j; ++i) {
                // No way to lay out the first i words in k - 1 lines; with k = 1 this passes over
                // every start but 0.
                if (best[k - 1][i] == kInf)
                    continue;
                const int w = qMax(best[k - 1][i], width(i, j));
                // The strict comparison keeps the earliest cut among equally good ones.
                if (w < best[k][j]) {
                    best[k][j] = w;
                    cut[k][j] = i;
                }
            }
    // A further line is used just when it makes the widest one narrower. Words 60, 10 and 10 wide
    // with spaces of 5 need 90 in one line and 60 in two; a third line would still need 60, so two
    // are kept.
    int k = 1;
    for (int m = 2; m <= lines; ++m)
        if (best[m][n] < best[k][n])
            k = m;
    QStringList result;
    // Reads the cuts backwards: the last line runs from cut[k][j] to j, and its start becomes the
    // end of the line before. Prepending restores the reading order.
    for (int j = n; k > 0; --k) {
        const int i = cut[k][j];
        result.prepend(QStringList(words.mid(i, j - i)).join(QLatin1Char(' ')));
        j = i;
    }
    return result;
}

namespace {

// The two texts of a header with a second line, when the model shows the
// column's header as its two texts; else nothing.
QStringList dueTestiIntestazione(const QHeaderView *header, int logicalIndex, const QString &text)
{
    const auto *model = qobject_cast<const ZelTableModel *>(header->model());
    if (!model || model->headerData(logicalIndex, Qt::Horizontal, ZelTableModel::HeaderLinesRole).toInt() < 2)
        return {};
    const ColonnaList &view = model->getVistaAttuale();
    // The logical section number serves as the position in the model's current column list, so it
    // is checked against that list first.
    if (!view.IsValidIndex(logicalIndex))
        return {};
    const TipoColonna &column = view.at(logicalIndex);
    const QString first = column.intestazione1.simplified();
    // The two texts are used just when the header shows them joined by one space, as "Data" and
    // "Doc" shown as "Data Doc". With any other displayed text the list stays empty and the
    // callers work from that text.
    if (first.isEmpty() || column.intestazione2.isEmpty()
        || text != column.intestazione1 + QLatin1Char(' ') + column.intestazione2)
        return {};
    return {first, column.intestazione2};
}

} // namespace

QString ZelHorizontalHeaderView::testoDisegnato(int logicalIndex, const QString &text) const
{
    const QStringList two = dueTestiIntestazione(this, logicalIndex, text);
    return two.isEmpty() ? text : two.join(QLatin1Char('\n'));
}

// The least width at which the section shows its lines unbroken, in bold and with the style's
// margins; 0 without a model or without text.
int ZelHorizontalHeaderView::larghezzaMinima(int logicalIndex) const
{
    if (!model())
        return 0;
    QFont font;
    QStyleOptionHeader opt = opzioneIntestazione(this, logicalIndex, font);
    const QString text = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    // A model that doesn't know this role gives an invalid value, which toInt turns into 0;
    // zelRigheIntestazione then leaves the text in one line.
    const int lines = model()->headerData(logicalIndex, Qt::Horizontal, ZelTableModel::HeaderLinesRole).toInt();
    QStringList shown = dueTestiIntestazione(this, logicalIndex, text);
    if (shown.isEmpty())
        shown = zelRigheIntestazione(text, lines, opt.fontMetrics);
    int widest = 0;
    // opt.text holds the widest line so far, starting empty with an advance of 0, so the style is
    // asked about a single line at the end.
    for (const QString &line : qAsConst(shown)) {
        if (opt.fontMetrics.horizontalAdvance(line) > opt.fontMetrics.horizontalAdvance(opt.text))
            opt.text = line;
    }
    if (opt.text.isEmpty())
        return 0;
    widest = style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this).width();
    // The wrapping lays the words out with the advances of the whole line,
    // which may round a pixel above the sum measured here.
    return widest + 2;
}

// Makes the header high enough for the number of lines that the model asks for. The width returned
// covers one letter, not the section's text; what the text needs comes from larghezzaMinima.
QSize ZelHorizontalHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    if (!model())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const int lines = model()->headerData(logicalIndex, Qt::Horizontal, ZelTableModel::HeaderLinesRole).toInt();
    if (lines < 2)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // As Qt sizes a section, for a bold text of that many lines.
    QFont font;
    QStyleOptionHeader opt = opzioneIntestazione(this, logicalIndex, font);
    // One letter per line: 3 lines give X, X and X parted by line breaks, which the style measures
    // as three lines high.
    opt.text = QStringList(QVector<QString>(lines, QStringLiteral("X")).toList()).join(QLatin1Char('\n'));
    QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
    // Leaves room beside the text for the sort arrow, taken to be as wide as the section is high.
    if (isSortIndicatorShown())
        size.rwidth() += size.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
    return size;
}

bool ZelHorizontalHeaderView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && model()) {
        const int logical = logicalIndexAt(static_cast<QHelpEvent *>(event)->pos());
        // Past the last section the index is -1, the text stays empty, and the helper hides a tip
        // still on screen.
        const QString text = logical >= 0 ? model()->headerData(logical, orientation(), Qt::ToolTipRole).toString() : QString();
        return zelShowPlainToolTip(event, text, this);
    }
    return QHeaderView::viewportEvent(event);
}

ZelVerticalHeaderView::ZelVerticalHeaderView(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
}

void ZelVerticalHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragPastStart(this, event, [](QHeaderView *h, int i) { emit static_cast<ZelVerticalHeaderView *>(h)->sectionEntered(i); }))
        QHeaderView::mouseMoveEvent(event);
}

QSize ZelVerticalHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    return QHeaderView::sectionSizeFromContents(logicalIndex);
}

// ---------------------------------------------------------------------------
// ZelTableView

ZelTableView::ZelTableView(QWidget *parent)
    : QTableView(parent)
{
    // Typing opens an editor; with this setting alone, clicks and double clicks do not.
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    setSortingEnabled(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);

    auto *horizontal = new ZelHorizontalHeaderView(this);
    horizontal->setHighlightSections(true);
    horizontal->setCascadingSectionResizes(false);
    horizontal->setSelectionMode(QAbstractItemView::NoSelection);
    horizontal->setSectionResizeMode(QHeaderView::Interactive);
    // Qt emits sectionPressed for clickable sections alone, and headerMousePressed depends on that
    // signal.
    horizontal->setSectionsClickable(true);
    // Setting the header also connects Qt's own slots to it. The connections further down come
    // after, so for the same signal Qt's slot runs first; headerDoubleClicked relies on that.
    setHorizontalHeader(horizontal);

    auto *vertical = new ZelVerticalHeaderView(this);
    vertical->setHighlightSections(true);
    vertical->setCascadingSectionResizes(false);
    vertical->setSelectionMode(QAbstractItemView::NoSelection);
    vertical->setSectionResizeMode(QHeaderView::Interactive);
    vertical->setSectionsClickable(true);
    setVerticalHeader(vertical);
    // The style's least section height (the platform font's line) would
    // override the height that the row styles ask for.
    vertical->setMinimumSectionSize(1);
    // New sections start at the one-line height of row style 0; aggiornaAltezzaRighe then changes
    // the rows that need another.
    vertical->setDefaultSectionSize(getDefaultRowHeight(0));

    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    installEventFilter(this);

    m_releaseCatcher = new mouseReleaseEventsCatcher(this);
    // A header is a scroll area and gets its mouse events through its viewport, so the filter has
    // to sit there.
    horizontal->viewport()->installEventFilter(m_releaseCatcher);
    connect(m_releaseCatcher, &mouseReleaseEventsCatcher::MouseReleased, this, &ZelTableView::mouseHeaderReleased);
    connect(horizontal, &QHeaderView::sectionResized, this, &ZelTableView::sectionResizing);
    connect(horizontal, &QHeaderView::sectionHandleDoubleClicked, this, &ZelTableView::headerDoubleClicked);
    connect(horizontal, &QHeaderView::sectionPressed, this, &ZelTableView::headerMousePressed);
}

ZelTableView::~ZelTableView()
{
    // As a child it would be deleted by QObject's destructor too, but after this class's part of
    // the object is gone. Deleted here, it can no longer call mouseHeaderReleased.
    delete m_releaseCatcher;
}

void ZelTableView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    if (model) {
        // UniqueConnection keeps the slots from running twice when the same model is set again.
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ZelTableView::headerChanged,
                Qt::UniqueConnection);
        // The signals sent before the change are used because the scroll offset is then still the
        // one the rows were shown with.
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ZelTableView::keepLayoutForPress,
                Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ZelTableView::keepLayoutForPress,
                Qt::UniqueConnection);
        // The proposals of the table's cells are made ready once the window
        // is idle, not on the first move onto a cell.
        QTimer::singleShot(0, this, &ZelTableView::preparaSmartFillAnticipo);
    }
}

void ZelTableView::preparaSmartFillAnticipo()
{
    // The call comes from a timer, so the model is read afresh: it may have been replaced or taken
    // away since setModel, or still be empty.
    QAbstractItemModel *m = model();
    if (!m || m->rowCount() == 0 || m->columnCount() == 0)
        return;
    const QModelIndex first = m->index(0, 0);
    // The action travels through the variant as a bare pointer, so the model must put a ZelAction
    // there and nothing else. A missing value gives null, which is tested next.
    auto *action = static_cast<ZelAction *>(first.data(ZelTableModel::ActionRole).value<void *>());
    if (action)
        action->PreparaSmartFillAnticipo(first.data(ZelTableModel::TableTypeRole).toInt());
}

bool ZelTableView::isMouseOver() const
{
    // The view's rectangle includes its headers and scroll bars, so the mouse counts as over the
    // view there as well.
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void ZelTableView::selectNextCell(int direction)
{
    // 0 to 3 match the first values of Qt's CursorAction: up, down, left, right. Other numbers
    // would name jumps such as Home or End and are refused.
    if (direction < 0 || direction > 3)
        return;
    const QModelIndex target = moveCursor(CursorAction(direction), Qt::NoModifier);
    if (target.isValid())
        setCurrentIndex(target);
}

void ZelTableView::setCurrentCell(const QModelIndex &index)
{
    // Through setCurrentIndex, so that the cell is also the anchor from
    // which Shift and the arrows stretch the selection next.
    const bool before = m_cellByCommand;
    // While the flag is set, selectionCommand answers for a plain selection. The earlier value is
    // put back, so that a nested call does not end the outer one's effect.
    m_cellByCommand = true;
    setCurrentIndex(index);
    m_cellByCommand = before;
}

QItemSelectionModel::SelectionFlags ZelTableView::selectionCommand(const QModelIndex &index,
                                                                   const QEvent *event) const
{
    // Without an event Qt looks at the keys held at that moment, so a held Shift would stretch the
    // selection when the program merely moves the cell. The flag replaces that with a fresh
    // selection, widened to rows or columns when the view selects those.
    if (m_cellByCommand && !event && selectionMode() != NoSelection) {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows)
            flags |= QItemSelectionModel::Rows;
        else if (selectionBehavior() == SelectColumns)
            flags |= QItemSelectionModel::Columns;
        return flags;
    }
    return QTableView::selectionCommand(index, event);
}

void ZelTableView::setIndexAtRow(int row)
{
    if (!model())
        return;
    // Takes the first column that is shown, since a hidden cell cannot be scrolled to; with all
    // columns hidden nothing changes.
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const QModelIndex index = model()->index(row, c);
        setCurrentIndex(index);
        scrollTo(index, EnsureVisible);
        return;
    }
}

// The smallest rectangle round all selected ranges. Cells within it need not be selected: rows 2
// to 3 and 7 to 8 give top 2 and bottom 8.
ZelTableView::Box ZelTableView::selectionBox() const
{
    Box box;
    if (!selectionModel())
        return box;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        box.top = qMin(box.top, range.top());
        box.bottom = qMax(box.bottom, range.bottom());
        box.left = qMin(box.left, range.left());
        box.right = qMax(box.right, range.right());
    }
    return box;
}

bool ZelTableView::isMultiSelection() const
{
    if (!selectionModel())
        return false;
    const Box box = selectionBox();
    // Two single cells apart from each other count as well, since their box spans more than one
    // row or column.
    return box.top != box.bottom || box.left != box.right;
}

// Hidden rows below do not count. An invalid index has row -1, so the search then starts at row 0.
bool ZelTableView::isLastVisibleRow(const QModelIndex &index) const
{
    if (!model())
        return true;
    for (int r = index.row() + 1; r < model()->rowCount(); ++r)
        if (!isRowHidden(r))
            return false;
    return true;
}

// Hidden and read-only columns do not count: with columns 0 to 4, of which 3 and 4 are read-only,
// column 2 is already the last.
bool ZelTableView::isLastVisibleColumn(const QModelIndex &index) const
{
    if (!model())
        return true;
    for (int c = index.column() + 1; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c) && (model()->flags(model()->index(index.row(), c)) & Qt::ItemIsEditable))
            return false;
    return true;
}

bool ZelTableView::isLastVisibleCell(const QModelIndex &index) const
{
    return isLastVisibleRow(index) && isLastVisibleColumn(index);
}

// Gives the column 0 index of rows selected in full; a row with just some of its cells selected is
// missing here but appears in getRowsInSelection.
QModelIndexList ZelTableView::GetSelectedRows() const
{
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

QModelIndexList ZelTableView::GetSelectedColumns() const
{
    return selectionModel() ? selectionModel()->selectedColumns(0) : QModelIndexList();
}

// QTableView leaves hidden cells out of this list, so it can be shorter than the selection model's
// own.
QModelIndexList ZelTableView::GetSelectedCells() const
{
    return selectedIndexes();
}

int ZelTableView::GetSelectedCellsCount() const
{
    return selectedIndexes().count();
}

// Each row that has at least one selected, visible cell, once, in the order in which the cells are
// listed; the result is not sorted.
QList<int> ZelTableView::getRowsInSelection() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectedIndexes())
        if (!rows.contains(index.row()))
            rows.append(index.row());
    return rows;
}

QList<int> ZelTableView::getColumnsInSelection() const
{
    QList<int> columns;
    for (const QModelIndex &index : selectedIndexes())
        if (!columns.contains(index.column()))
            columns.append(index.column());
    return columns;
}

int ZelTableView::dpiY() const
{
    return logicalDpiY();
}

// The height of a one-line row in pixels. The division is a whole-number one: 96 dpi and 10 points
// give 13, and 13 * 1.5 + 2 = 21.5 becomes 21.
int ZelTableView::defaultRowHeight(int dotsPerInch, int pointSize)
{
    return int(double(dotsPerInch * pointSize / 72) * 1.5 + 2.0);
}

// For two lines or more, each line gets the point-size height plus 4, or the drawn height if that
// is greater. At 96 dpi and 10 points, two lines drawn 16 high give 2 * 17 + 2 = 36; drawn 20 high
// they give 42. One line gives the same as defaultRowHeight and ignores drawnLine.
int ZelTableView::linesRowHeight(int dotsPerInch, int pointSize, int lines, int drawnLine)
{
    const int lineHeight = dotsPerInch * pointSize / 72;
    if (lines >= 2)
        return lines * qMax(lineHeight + 4, drawnLine) + 2;
    return int(lineHeight * 1.5 + 2.0);
}

int ZelTableView::drawnLineHeight(const QFont &font)
{
    // As the style lays out an item's text: one QTextLine per line, the
    // item as high as its lines together.
    QTextLayout layout(QStringLiteral("X"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Rounded up so that no line is cut, and at least 1 because getDesiredRowHeight adds this
    // height repeatedly until it reaches the cell's.
    return qMax(1, qCeil(line.height()));
}

static int pointSizeOf(const QFont &font)
{
    return font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
}

// The width that shows both the header and the model's widest texts. A positive testiFinoA caps
// the cells but not the header: with 200, a cell needing 260 counts as 200, while a header needing
// 230 still gets 230.
int ZelTableView::larghezzaMinimaColonna(int column, int testiFinoA) const
{
    int width = 0;
    if (auto *header = qobject_cast<ZelHorizontalHeaderView *>(horizontalHeader()))
        width = header->larghezzaMinima(column);
    const auto *zelModel = qobject_cast<const ZelTableModel *>(model());
    if (!zelModel)
        return width;
    // As the delegate sizes a cell: the text within the style's margins,
    // and the grid line that takes the column's last pixel.
    QStyleOptionViewItem opt = viewOptions();
    // The style measures the text of an item only when this feature is set.
    opt.features |= QStyleOptionViewItem::HasDisplay;
    const bool testi = testiFinoA > 0;
    const int bound = testi ? testiFinoA : INT_MAX;
    for (const QPair<QString, QFont> &text : zelModel->testiPiuLarghi(column, testi)) {
        opt.text = text.first;
        opt.font = text.second;
        opt.fontMetrics = QFontMetrics(text.second);
        const int cell = style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), this).width();
        width = qMax(width, qMin(cell + (showGrid() ? 1 : 0), bound));
    }
    return width;
}

int ZelTableView::getDefaultRowHeight(int rowStyle) const
{
    QFont font = StileRiga::GetFont(rowStyle, 100);
    // Before the settings object exists, the font is used as StileRiga gives it.
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->PercZoomApplyToFont(font);
    return defaultRowHeight(dpiY(), pointSizeOf(font));
}

// Both ends are inclusive and are cut to the model's rows, so a range reaching past the table is
// fine.
void ZelTableView::aggiornaAltezzaRighe(int first, int last, WaitTool *progress)
{
    if (!model())
        return;
    const int dpi = dpiY();
    const int rows = model()->rowCount();
    for (int row = qMax(0, first); row <= last && row < rows; ++row) {
        // One font stands for the whole row: the one of its first column.
        const QFont font = qvariant_cast<QFont>(model()->data(model()->index(row, 0), Qt::FontRole));
        const int lines = model()->headerData(row, Qt::Vertical, ZelTableModel::HeaderLinesRole).toInt();
        // Rows already at their height are left alone: resizing every row
        // of a large table one by one costs far more than the check.
        const int height = linesRowHeight(dpi, pointSizeOf(font), lines, lines >= 2 ? drawnLineHeight(font) : 0);
        if (verticalHeader()->sectionSize(row) != height)
            verticalHeader()->resizeSection(row, height);
        // When Step answers false the loop stops, and the rows not yet reached keep their old
        // heights.
        if (progress && !progress->Step())
            break;
    }
}

// Answers a number of lines, not pixels: the most that any wrapped text cell of the row needs at
// the present column widths, or 0 for a single line or a row outside the model.
int ZelTableView::getDesiredRowHeight(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return 0;
    const QFont font = qvariant_cast<QFont>(model()->data(model()->index(row, 0), Qt::FontRole));
    QStyleOptionViewItem option = viewOptions();
    option.features |= QStyleOptionViewItem::WrapText;
    option.font = font;
    // The lines are counted in the height of a line of the font the cell is
    // drawn with, never in a height derived from the point size alone: the
    // same size has lines of different heights in different fonts, and a
    // fixed height per line counted three lines as four in a font whose
    // lines are taller (the system picks the font, the program does not).
    int n = 1;
    for (int c = 0; c < model()->columnCount(); ++c) {
        const QModelIndex index = model()->index(row, c);
        const QVariant columnValue = index.data(ZelTableModel::ColumnRole);
        if (!columnValue.canConvert<TipoColonna>())
            continue;
        const TipoColonna column = columnValue.value<TipoColonna>();
        // Only shown text columns that may run over several lines can make the row higher.
        if (!column.visibile || !column.suPiuRighe || column.defCampo.tipoValore != TVC_Testo)
            continue;
        if (index.data(Qt::DisplayRole).toString().isEmpty())
            continue;
        // The column's present width decides where the delegate wraps the text, so the count holds
        // until that width changes.
        option.rect = QRect(columnViewportPosition(c), rowViewportPosition(row), columnWidth(c), rowHeight(row));
        const int height = itemDelegate(index)->sizeHint(option, index).height();
        if (height <= 2)
            continue;
        // The delegate lays the cell out in the cell's own font, within
        // what the style adds around an item's text (a style sheet's
        // border or padding): that is what one line of text measures
        // above its own height.
        const QVariant cellValue = index.data(Qt::FontRole);
        const QFont cellFont = cellValue.userType() == QMetaType::QFont ? qvariant_cast<QFont>(cellValue) : font;
        const int line = drawnLineHeight(cellFont);
        QStyleOptionViewItem one = option;
        one.features |= QStyleOptionViewItem::HasDisplay;
        one.text = QStringLiteral("X");
        one.font = cellFont;
        one.fontMetrics = QFontMetrics(cellFont);
        const int around = qMax(0, style()->sizeFromContents(QStyle::CT_ItemViewItem, &one, QSize(), this).height() - line);
        int lines = 1;
        // The 2 allows for small differences in the delegate's height. With 4 around the text,
        // lines of 16 and a cell 52 high, the sums 22 and 38 fall short and 54 does not: three
        // lines.
        while (2 + around + lines * line < height)
            ++lines;
        n = qMax(n, lines);
    }
    // One line is the default height: answered as 0, never 1.
    return n == 1 ? 0 : n;
}

// Turns the view into a drop-down list: no headers or grid, one whole row selected at a time, the
// last column stretched to the edge.
void ZelTableView::setPopupStyle()
{
    uiStyleZelmar::instance()->setZelStyle(this, QStringLiteral("tableViewPopup.qss"));
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAutoScroll(true);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    // The hidden header still holds the row heights. Fixed bars resizing by the user, while
    // resizeSection, and so aggiornaAltezzaRighe, keeps working.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// --- events

bool ZelTableView::eventFilter(QObject *watched, QEvent *event)
{
    return QTableView::eventFilter(watched, event);
}

void ZelTableView::keepLayoutForPress()
{
    // Several changes in one turn of the event loop keep the offset noted at the first, the one
    // that matches the screen.
    if (m_layoutKept)
        return;
    m_layoutKept = true;
    m_keptOffset = QPoint(horizontalOffset(), verticalOffset());
    // Only a press of the event being handled is meant: the next turn of
    // the event loop forgets the rows as they stood.
    QTimer::singleShot(0, this, [this]() { m_layoutKept = false; });
}

// The event where the person saw it: in the rows as they stood before the
// press, whatever the view scrolled since.
QMouseEvent ZelTableView::pressWhereSeen(const QMouseEvent *event) const
{
    // Rows shown at offset 100 and now at 60 give a shift of 40: a press at y 10 becomes 50, and
    // 60 + 50 is the same content line as 100 + 10. Window and screen positions stay as they were.
    const QPoint shift = m_keptOffset - QPoint(horizontalOffset(), verticalOffset());
    return QMouseEvent(event->type(), event->localPos() + QPointF(shift), event->windowPos(), event->screenPos(),
                       event->button(), event->buttons(), event->modifiers(), event->source());
}

// True from a press that had to be shifted until the view next paints or scrolls; from then on the
// pointer is judged by the new rows.
bool ZelTableView::pressStillSeenAsItStood() const
{
    return m_pressTakenBack && !m_pressShown;
}

void ZelTableView::mousePressEvent(QMouseEvent *event)
{
    // Shift+click leaves only the range from the anchor to the clicked cell.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))
        clearSelection();
    // True when rows came or went in this same turn of the event loop. The layout is forced before
    // the offsets are compared, so that the comparison sees the new scroll position.
    if (m_layoutKept) {
        // The rows' new places, which the view would otherwise lay out
        // only while it looks for the pressed cell.
        executeDelayedItemsLayout();
        // Rows that changed without moving the scroll offset need no shift, and the press goes
        // through as it came.
        m_pressTakenBack = m_keptOffset != QPoint(horizontalOffset(), verticalOffset());
    } else {
        m_pressTakenBack = false;
    }
    m_layoutKept = false;
    m_pressStill = false;
    if (!m_pressTakenBack) {
        QTableView::mousePressEvent(event);
        return;
    }
    QMouseEvent seen = pressWhereSeen(event);
    QTableView::mousePressEvent(&seen);
    // Qt looks at the original event, so the answer given to the shifted copy is carried back to
    // it.
    event->setAccepted(seen.isAccepted());
    // What the press itself scrolled or painted is not yet seen.
    m_pressAt = event->pos();
    // Set after the base call, because a scroll during the press runs scrollContentsBy, which sets
    // m_pressShown and clears m_pressStill.
    m_pressShown = false;
    m_pressStill = true;
}

void ZelTableView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without any movement belongs to the pressed cell even if the view has painted in
    // between, so that both halves of a click meet the same cell. Worked out before the flags are
    // cleared below.
    const bool asItStood = pressStillSeenAsItStood() || (m_pressStill && event->pos() == m_pressAt);
    // The next press starts afresh: a click again on the same spot is
    // where the rows stand then.
    m_pressTakenBack = false;
    m_pressStill = false;
    if (!asItStood) {
        QTableView::mouseReleaseEvent(event);
    } else {
        QMouseEvent seen = pressWhereSeen(event);
        QTableView::mouseReleaseEvent(&seen);
        event->setAccepted(seen.isAccepted());
    }
    // The bar on editing by click lasts until this release and has to be set again for a later
    // click.
    m_temporaryDisableEditOnClick = false;
}

void ZelTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The slot gets the current cell, not the position of the mouse, and can stop Qt's handling by
    // setting handled. It must be called directly: a queued one would come after the test.
    beforeQEvent before;
    before.event = event;
    emit beforeDoubleClick(currentIndex(), before);
    if (!before.handled)
        QTableView::mouseDoubleClickEvent(event);
}

void ZelTableView::mouseMoveEvent(QMouseEvent *event)
{
    // Once the pointer has left the pressed spot, coming back to it does not count as a still
    // click.
    if (event->pos() != m_pressAt)
        m_pressStill = false;
    // Moves with no button down, or after the new rows were painted, are taken where they are.
    if (!pressStillSeenAsItStood() || event->buttons() == Qt::NoButton) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    QMouseEvent seen = pressWhereSeen(event);
    QTableView::mouseMoveEvent(&seen);
    event->setAccepted(seen.isAccepted());
}

bool ZelTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Concerns just the click on an already selected cell; editing by other triggers goes on to
    // Qt. False tells the caller that no editor was opened.
    if (trigger == SelectedClicked
        && (m_temporaryDisableEditOnClick || (m_noSingleClickEditOnMultiSelection && isMultiSelection())))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool ZelTableView::viewportEvent(QEvent *event)
{
    // Painted, the rows stand where the person now sees them.
    if (event->type() == QEvent::Paint && m_pressTakenBack)
        m_pressShown = true;
    if (event->type() == QEvent::ToolTip && model()) {
        const QModelIndex index = indexAt(static_cast<QHelpEvent *>(event)->pos());
        // Away from the cells the index is invalid and gives no text, which makes the helper hide
        // the tip.
        return zelShowPlainToolTip(event, index.data(Qt::ToolTipRole).toString(), viewport());
    }
    return QTableView::viewportEvent(event);
}

// Moves one edge of the selected rectangle for a Shift key and selects it anew. Answers false when
// the key is not one of these or leads nowhere, and keyPressEvent then goes on with it.
bool ZelTableView::shiftExtension(QKeyEvent *event, const Box &boxIn, bool rows, bool columns)
{
    Box box = boxIn;
    const QModelIndex current = currentIndex();
    QModelIndex target;
    bool reselect = false;
    QItemSelectionModel *selection = selectionModel();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        target = moveCursor(event->key() == Qt::Key_Up ? MoveUp : MovePageUp, Qt::NoModifier);
        // A target already selected means that the selection shrinks, otherwise it grows. With
        // rows 3 to 5 selected, Up from row 5 leaves 3 to 4, while Up from row 3 gives 2 to 5.
        if (selection->isSelected(target))
            box.bottom = target.row();
        else
            box.top = target.row();
        reselect = rows;
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        target = moveCursor(event->key() == Qt::Key_Down ? MoveDown : MovePageDown, Qt::NoModifier);
        if (selection->isSelected(target))
            box.top = target.row();
        else
            box.bottom = target.row();
        reselect = rows;
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        target = moveCursor(event->key() == Qt::Key_Right ? MoveNext : MoveEnd, Qt::NoModifier);
        // MoveNext runs on to the next row after the last column. Such a target is dropped, so the
        // extension stays within the row.
        if (target.row() == current.row()) {
            if (selection->isSelected(target))
                box.left = target.column();
            else
                box.right = target.column();
            reselect = columns;
        } else {
            target = current;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Home:
        target = moveCursor(event->key() == Qt::Key_Left ? MovePrevious : MoveHome, Qt::NoModifier);
        if (target.row() == current.row()) {
            if (selection->isSelected(target))
                box.right = target.column();
            else
                box.left = target.column();
            reselect = columns;
        } else {
            target = current;
        }
        break;
    default:
        return false;
    }
    if (!target.isValid() || target == current)
        return false;
    if (reselect) {
        // Select only adds cells, so the old selection must go first or the rectangle could never
        // shrink.
        clearSelection();
        selection->select(QItemSelection(model()->index(box.top, box.left), model()->index(box.bottom, box.right)),
                          QItemSelectionModel::Select);
    }
    // Moves the current cell with Select rather than a clearing flag, which keeps the rectangle
    // just made.
    selection->setCurrentIndex(target, QItemSelectionModel::Select);
    return true;
}

void ZelTableView::keyPressEvent(QKeyEvent *event)
{
    // Listeners see the key before anything else, even without a model, and can keep it for
    // themselves by setting handled.
    beforeQKeyEvent before;
    before.keyEvent = event;
    emit beforeKeyPress(before);
    if (before.handled)
        return;
    if (!model() || !selectionModel()) {
        QTableView::keyPressEvent(event);
        return;
    }

    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    // Shift and the keypad mark are left out so that a jump key matches with or without Shift;
    // Shift is looked at separately to choose between moving and stretching.
    const QKeySequence sequence(event->key() | int(modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)));
    const int fullRows = selectionModel()->selectedRows(0).count();
    const int fullColumns = selectionModel()->selectedColumns(0).count();
    const Box box = selectionBox();
    const QModelIndex current = currentIndex();

    // Ctrl+Home, Ctrl+End
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && (modifiers & Qt::ControlModifier)) {
        const QModelIndex target = moveCursor(event->key() == Qt::Key_End ? MoveEnd : MoveHome, Qt::ControlModifier);
        if (target.isValid()) {
            scrollTo(target, EnsureVisible);
            clearSelection();
            if (shift) {
                // The range runs from the current cell to the target: from row 5, column 3,
                // Ctrl+Shift+Home selects rows 0 to 5 and columns 0 to 3, given that all are
                // shown.
                const QModelIndex from = current.isValid() ? current : target;
                const QModelIndex topLeft = model()->index(qMin(from.row(), target.row()), qMin(from.column(), target.column()));
                const QModelIndex bottomRight = model()->index(qMax(from.row(), target.row()), qMax(from.column(), target.column()));
                selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::Select);
                selectionModel()->setCurrentIndex(target, QItemSelectionModel::Select);
            } else {
                setCurrentIndex(target);
            }
        }
        return;
    }

    // Jumps to the edge of a data region, as a click on the target cell.
    for (int named : { zelKeySequence::keyEndOfBlock, zelKeySequence::keyStartOfBlock, zelKeySequence::keyNextWord,
                       zelKeySequence::keyPreviousWord }) {
        if (sequence != zelKeySequence::get(named))
            continue;
        auto *zelModel = qobject_cast<ZelTableModel *>(model());
        // Another kind of model has no such regions, so the key goes on to the handling below.
        if (!zelModel)
            break;
        const QModelIndex target = zelModel->getNextWord(event->key(), current);
        if (target.isValid() && target != current) {
            // Scrolled first, because the click position is worked out from where the target then
            // stands in the viewport.
            scrollTo(target, EnsureVisible);
            const QRect r = visualRect(target);
            const QPoint centre((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
            // Posted, so the press arrives after this key is done, and Qt deletes the event. It
            // passes through mousePressEvent, where Shift makes it a range from the anchor.
            QApplication::postEvent(viewport(), new QMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton,
                                                                 Qt::LeftButton,
                                                                 shift ? Qt::ShiftModifier : Qt::NoModifier));
        }
        return;
    }

    // Shift extension of whole rows or whole columns, keeping the rectangle.
    if (shift && ((fullRows > 0) != (fullColumns > 0))) {
        // Reached with whole rows or whole columns selected, but not both: with the entire table
        // selected both counts are above 0 and the key takes the ordinary way.
        switch (event->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
            if (shiftExtension(event, box, fullRows > 0, fullColumns > 0))
                return;
            break;
        default:
            break;
        }
    }

    // Tab on the last cell asks for a new line, where Qt would go round to the start of the table.
    if (event->key() == Qt::Key_Tab && isLastVisibleCell(current)) {
        emit newLineRequired();
        return;
    }

    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QTableView::keyPressEvent(event);
        // Read after the base call, since handling the key may have moved the current cell. From
        // there the step goes to the next cell, or at the row's end to the next row.
        const QModelIndex now = currentIndex();
        if (isLastVisibleCell(now)) {
            emit newLineRequired();
        } else {
            const QModelIndex target = moveCursor(MoveNext, Qt::NoModifier);
            if (target.isValid())
                setCurrentIndex(target);
        }
        return;
    }

    if (!event->text().isEmpty() && (modifiers & Qt::AltModifier)) {
        // Alt with a character first tries to open the editor and otherwise searches the cells for
        // the text. The base class's edit is called, so the checks of this class's own edit are
        // not run.
        if (!QTableView::edit(current, AnyKeyPressed, event)) {
            keyboardSearch(event->text());
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

void ZelTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    emit resized();
}

void ZelTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0 || dy != 0) {
        // The contents have moved on screen, so later moves and the release are no longer shifted
        // back.
        m_pressShown = true;
        m_pressStill = false;
    }
}

void ZelTableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    // Only the new rows are measured; the others keep the heights their sections already have.
    aggiornaAltezzaRighe(start, end);
}

void ZelTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current != previous) {
        // The proposals of the new cell are made ready before its first
        // keystroke.
        if (current.isValid()) {
            auto *action = static_cast<ZelAction *>(current.data(ZelTableModel::ActionRole).value<void *>());
            const QVariant column = current.data(ZelTableModel::ColumnRole);
            if (action && column.canConvert<TipoColonna>())
                action->PreparaSmartFill(current.data(ZelTableModel::TableTypeRole).toInt(), current.row(),
                                         column.value<TipoColonna>().nrCampoDati);
        }
        // Sent also when no cell is current any longer, so a listener must be ready for an invalid
        // index.
        emit indexChanged();
    }
}

void ZelTableView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags)
{
    QTableView::setSelection(rect, flags);
}

// --- header slots

void ZelTableView::sectionResizing(int logicalIndex, int, int newSize)
{
    // Each step of a drag overwrites the pair, so at the release it holds the final width.
    m_resizedColumn = logicalIndex;
    m_resizedWidth = newSize;
}

void ZelTableView::headerMousePressed(int)
{
    // Qt sends this signal for a press on a section, not on the handle between two. Forgetting the
    // last resize here keeps a plain click on a header from announcing it again; -1 stands for
    // none.
    m_resizedColumn = -1;
    m_resizedWidth = -1;
}

void ZelTableView::mouseHeaderReleased(QObject *)
{
    if (m_resizedColumn >= 0)
        emit columnMouseResized(m_resizedColumn, m_resizedWidth);
}

void ZelTableView::headerDoubleClicked(int)
{
    // Qt's slot for a double-clicked handle has by now fitted the column to its contents, and
    // sectionResizing has noted the width announced here.
    if (m_resizedColumn >= 0)
        emit columnMouseResized(m_resizedColumn, m_resizedWidth);
}

void ZelTableView::headerChanged(Qt::Orientation orientation, int first, int last)
{
    // Row heights depend on the rows' line counts, which the model gives as vertical header data;
    // changes to column headers do not touch them.
    if (orientation == Qt::Vertical)
        aggiornaAltezzaRighe(first, last);
}
