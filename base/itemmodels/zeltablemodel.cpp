// The read side of the table model: binding to a table, counts, cell and
// header data, flags, change notices and navigation.
#include "base/itemmodels/zeltablemodel.h"

#include "base/common/toolmgr.h"
#include "base/data/stileriga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/cstringw.h"
#include "system/guiapplication.h"

#include <QAtomicInteger>
#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>

#include <algorithm>

namespace {

// One provider serves all models of the process. While it is null, headerData leaves the
// decoration to the base class.
ZelTableModel::ActionIconProvider g_iconProvider = nullptr;

// Serial numbers of the models of this process: a number is never given
// twice, so a model made after another one was destroyed is never taken
// for it on the clipboard.
QAtomicInteger<quint64> g_nextTableId(1);

// Static, because colonnaAt returns it by reference for positions outside the view; a local object
// would be gone before the caller read it.
const TipoColonna &placeholderColumn()
{
    static const TipoColonna placeholder(true);
    return placeholder;
}

// The default row style's point size: header fonts are not larger.
const int kHeaderMaxPoints = 10;

// Type 1 is yellow and anything else red, so callers test for 1 or 2 before they ask for a brush.
QBrush errorBrush(int errorType)
{
    return QBrush(errorType == 1 ? Qt::yellow : Qt::red, Qt::Dense7Pattern);
}

} // namespace

void ZelTableModel::SetActionIconProvider(ActionIconProvider provider)
{
    g_iconProvider = provider;
}

// fetchAndAdd returns the old value, so the first model gets 1 and the next 2. Relaxed order is
// enough, since only the uniqueness of the number matters.
ZelTableModel::ZelTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_tableId(g_nextTableId.fetchAndAddRelaxed(1))
{
}

ZelTableModel::ZelTableModel(ZDTabDati *table, QObject *parent)
    : ZelTableModel(parent)
{
    setTabDati(table);
}

ZelTableModel::~ZelTableModel() = default;

// ---------------------------------------------------------------------------
// Binding

void ZelTableModel::setTabDati(ZDTabDati *table)
{
    // Drops every connection from the old table to this model, the one to destroyed included.
    // Otherwise the old table's changes, or its deletion, would still act on the model after it
    // was bound to another table.
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    m_table = table;
    if (!m_table) {
        m_vista = ColonnaList();
        m_rowsAnnounced = 0;
        return;
    }
    // The Begin and End notices must run inside the table's own call: beginInsertRows and
    // beginRemoveRows have to reach the views before the rows change, and endInsertRows and
    // endRemoveRows right after. A queued connection would deliver them too late.
    connect(m_table, &ZDTabDati::BeginInsertRows, this, &ZelTableModel::zdtBeginInsertRows, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::EndInsertRows, this, &ZelTableModel::zdtEndInsertRows, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::BeginRemoveRows, this, &ZelTableModel::zdtBeginRemoveRows, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::EndRemoveRows, this, &ZelTableModel::zdtEndRemoveRows, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::BeginResetTable, this, &ZelTableModel::zdtBeginResetTable, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::EndResetTable, this, &ZelTableModel::zdtEndResetTable, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::ResetTable, this, &ZelTableModel::zdtResetTable, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::RowDataChanged, this, &ZelTableModel::zdtRowDataChanged, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::FieldDataChanged, this, &ZelTableModel::zdtFieldDataChanged, Qt::DirectConnection);
    connect(m_table, &ZDTabDati::ColumnDataChanged, this, &ZelTableModel::zdtColumnDataChanged,
            Qt::DirectConnection);
    connect(m_table, &ZDTabDati::HeaderDataChanged, this, &ZelTableModel::zdtHeaderDataChanged,
            Qt::DirectConnection);
    connect(m_table, &ZDTabDati::AllDataChanged, this, &ZelTableModel::zdtAllDataChanged, Qt::DirectConnection);
    // A table deleted before its model leaves a model without a table
    // rather than a dangling pointer.
    connect(m_table, &QObject::destroyed, this, [this]() {
        // destroyed comes from the QObject destructor, when the derived part of the table is
        // already gone, so nothing here may call the table. The pointer is cleared before
        // endResetModel because views ask for the counts then, and must get 0.
        beginResetModel();
        m_table = nullptr;
        m_vista = ColonnaList();
        m_rowsAnnounced = 0;
        endResetModel();
    });
    // The view is loaded before the rows are counted. The count kept here is what
    // zdtAllDataChanged later compares with, to find out whether rows came or went without a
    // notice.
    setVistaAttuale(m_table->GetVisteList().GetDefaultNrVista());
    m_rowsAnnounced = rowCount();
}

// Loads the columns of the view and also asks the table's view list to make it the default, the
// one setTabDati starts with.
bool ZelTableModel::setVistaAttuale(qint32 nrVista)
{
    if (!m_table)
        return false;
    m_vista = m_table->GetVisteList().ColonnaListGet(nrVista);
    return m_table->VisteList().SetDefaultNrVista(nrVista);
}

qint32 ZelTableModel::getNrVistaAttuale() const
{
    return m_table ? m_vista.nrVista : 0;
}

void ZelTableModel::showDefaultView()
{
    if (m_table)
        m_vista = m_table->GetVisteList().ColonnaListGet(0);
}

// ---------------------------------------------------------------------------
// Helpers

int ZelTableModel::tableRows() const
{
    return m_table ? int(m_table->GetRigaList()->count()) : 0;
}

bool ZelTableModel::isTableRow(int row) const
{
    return m_table && row >= 0 && row < tableRows();
}

// Never fails: a position outside the view gives the placeholder, which callers sort out with
// isValid. The reference may point into m_vista, so it must not be kept across a change of view.
const TipoColonna &ZelTableModel::colonnaAt(int position) const
{
    return m_vista.IsValidIndex(position) ? m_vista.at(position) : placeholderColumn();
}

// Null for the bottom line and for any row outside the table, so callers test the result before
// use. The pointer leads into the table's row list and must not be held while rows are added or
// removed.
const TipoRiga *ZelTableModel::rigaAt(int row) const
{
    return isTableRow(row) ? &m_table->GetRigaList()->at(row) : nullptr;
}

ZelCartella *ZelTableModel::cartella() const
{
    return m_table ? m_table->GetZelCartella() : nullptr;
}

// Without settings the zoom is 100, so fonts can still be worked out.
int ZelTableModel::zoom() const
{
    return ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->zoom : 100;
}

// An empty text means that editing is allowed; flags() relies on this. The row is tested first, so
// when both row and column are protected the row is given as the reason.
QString ZelTableModel::editRefusal(int row, const TipoColonna &column) const
{
    QString reason;
    if (isRigaProtetta(row))
        reason = tr("The row is protected");
    else if (column.IsProtetta())
        reason = tr("The column is protected");
    else
        return QString();
    return tr("Edit is not allowed") + QLatin1Char('\n') + reason;
}

// Works in layers: the row's style, joined with the document's default only if its style type is
// 0, then the column's style joined to the result. Needs a table, so callers check m_table first.
QFont ZelTableModel::cellFont(int row, const TipoColonna &column) const
{
    int style = m_table->GetStileNrRiga(row);
    if (StileRiga::StileNrGetTipoStile(style) == 0) {
        const ZelCartella *doc = cartella();
        style = StileRiga::AbbinaStili(style, doc ? doc->GetDatiBase().stileDefault : 0);
    }
    style = StileRiga::AbbinaStili(column.stileNr, style);
    return StileRiga::GetFont(style, zoom());
}

QFont ZelTableModel::headerFont(bool italic) const
{
    // The base model gives no header font: the application font stands.
    QFont font = GuiApplication() ? QGuiApplication::font() : QFont();
    // The limit applies before the zoom: a 12 point font is cut to 10 and then zoomed, while an 8
    // point font is zoomed from 8. A font sized in pixels reports -1 and passes unchanged.
    if (font.pointSize() > kHeaderMaxPoints)
        font.setPointSize(kHeaderMaxPoints);
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->PercZoomApplyToFont(font);
    if (italic)
        font.setItalic(true);
    return font;
}

// ---------------------------------------------------------------------------
// Read side

int ZelTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, hence 0 under a valid parent. With 3 table rows and the bottom
    // line shown the result is 4, and the bottom line is row 3.
    if (parent.isValid() || !m_table)
        return 0;
    return tableRows() + (isBottomLineShown() ? 1 : 0);
}

int ZelTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_table)
        return 0;
    return m_vista.count();
}

bool ZelTableModel::isBottomLineShown() const
{
    // Protection comes first: a protected table has no bottom line, even when it is of the type
    // TIPO_ESEMPI.
    if (!m_table || m_table->IsTabProtetta())
        return false;
    return m_table->IsAppendRighe() || m_table->GetTipoDataUnit() == ZelDataUnit::TIPO_ESEMPI;
}

// Compares only the position: with 3 table rows, row 3 answers true whether or not the line is
// shown. isBottomLineShown tells that.
bool ZelTableModel::isEmptyBottomLine(int row) const
{
    return row == tableRows();
}

// False where there is no row, so on the bottom line only a protected column refuses an edit.
bool ZelTableModel::isRigaProtetta(int row) const
{
    const TipoRiga *r = rigaAt(row);
    return r && r->protezione != 0;
}

bool ZelTableModel::isIndexEditable(const QModelIndex &index) const
{
    return flags(index).testFlag(Qt::ItemIsEditable);
}

TipoRiga ZelTableModel::retrieveRiga(int row) const
{
    const TipoRiga *r = rigaAt(row);
    return r ? *r : TipoRiga();
}

TipoColonna ZelTableModel::retrieveColonna(int position) const
{
    return colonnaAt(position);
}

bool ZelTableModel::getCampoDati(int row, int position, QString &out) const
{
    // Cleared first, so a false return for a missing table or an invalid column leaves no text
    // from an earlier call.
    out.clear();
    const TipoColonna &column = colonnaAt(position);
    if (!m_table || !isValid(column))
        return false;
    return m_table->CampoDatiGet(row, column.nrCampoDati, out);
}

QVariant ZelTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_table || index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    const int row = index.row();
    const TipoColonna &column = colonnaAt(index.column());
    const bool valid = isValid(column);
    switch (role) {
    case Qt::DisplayRole: {
        // The cell being edited in the bar shows the text held for it instead of the stored one.
        // This comes before the test for a row, so it also works on the bottom line, which has
        // none.
        if (index == m_editBarIndex)
            return m_editBarText;
        const TipoRiga *r = rigaAt(row);
        if (!valid || !r)
            return QString();
        const QString stored = r->CampoDatiGet(column.nrCampoDati);
        // An empty field stays empty: it is returned before the conversion, which therefore sees
        // only stored content.
        if (stored.isEmpty())
            return QString();
        const ZelCartella *doc = cartella();
        return column.defCampo.ConvertiPerOutput(stored, column.formato, doc ? doc->LangCurrent() : nullptr);
    }
    // Gives the stored value in its input form, not the display form, and takes no account of the
    // edit bar's text.
    case Qt::EditRole: {
        const TipoRiga *r = rigaAt(row);
        if (!valid || !r)
            return QString();
        const QString stored = r->CampoDatiGet(column.nrCampoDati);
        if (stored.isEmpty())
            return QString();
        const ZelCartella *doc = cartella();
        return column.defCampo.ConvertiPerInputDati(stored, doc ? doc->LangCurrent() : nullptr);
    }
    case Qt::FontRole:
        return cellFont(row, column);
    case Qt::TextAlignmentRole: {
        const TipoRiga *r = rigaAt(row);
        // Rows with a line count other than 0 align their text to the top, the others to the
        // middle. The column then adds the horizontal part.
        int alignment = (r && r->nrLinee != 0) ? Qt::AlignTop : Qt::AlignVCenter;
        switch (column.allineamento) {
        case 0: alignment |= Qt::AlignLeft; break;
        case 1: alignment |= Qt::AlignRight; break;
        case 2: alignment |= Qt::AlignHCenter; break;
        default: break;
        }
        return alignment;
    }
    case Qt::BackgroundRole: {
        const int error = m_table->GetTipoErroreRiga(row);
        if (error == 1 || error == 2)
            return errorBrush(error);
        return QVariant();
    }
    case Qt::ForegroundRole: {
        if (!ToolMgr::impostazioniBase || !ToolMgr::impostazioniBase->showNegativeNumbersInRed || !valid)
            return QVariant();
        if (column.defCampo.tipoValore != TVC_Numero && column.defCampo.tipoValore != TVC_Importo)
            return QVariant();
        const TipoRiga *r = rigaAt(row);
        if (!r)
            return QVariant();
        // The sign is read from the stored text, not from the formatted one, so the column's
        // display format has no influence on the colour.
        if (CStringW(r->CampoDatiGet(column.nrCampoDati)).ImportoGetSign() < 0)
            return QBrush(Qt::red);
        return QVariant();
    }
    case ColumnRole:
        return valid ? QVariant::fromValue(column) : QVariant();
    case TableTypeRole:
        return int(m_table->GetTipoDataUnit());
    // The action travels as a plain void pointer, so the receiver must cast it back to ZelAction.
    // Without an action the variant is invalid.
    case ActionRole: {
        ZelAction *action = m_table->GetZelAction();
        return action ? QVariant::fromValue(static_cast<void *>(action)) : QVariant();
    }
    case RowStyleRole:
        return int(m_table->GetStileNrRiga(row));
    case NewPageRole:
        return isNewPageStart(row);
    case EditRefusalRole:
        return editRefusal(row, column);
    case ChangeHeldRole: {
        // Whatever asks: what a person typed is no part of a task, also
        // while a box the task opened itself has the keyboard.
        const ZelCartella *doc = cartella();
        return doc && doc->IsTenuta();
    }
    default:
        return QVariant();
    }
}

Qt::ItemFlags ZelTableModel::flags(const QModelIndex &index) const
{
    if (!m_table || !index.isValid())
        return QAbstractTableModel::flags(index);
    // A refused cell loses only the edit flag: it can still be selected and dragged. The same text
    // is available under EditRefusalRole, so the refusal and its explanation agree.
    if (!editRefusal(index.row(), colonnaAt(index.column())).isEmpty())
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// Measures nothing itself: it returns candidate texts, formatted as shown and paired with their
// cell fonts, for the caller to measure. Dates, free text and numbers each get their own choice of
// candidates; free text only with conTesti. Other kinds give an empty list.
QList<QPair<QString, QFont>> ZelTableModel::testiPiuLarghi(int position, bool conTesti) const
{
    QList<QPair<QString, QFont>> texts;
    const TipoColonna &column = colonnaAt(position);
    if (!m_table || !isValid(column))
        return texts;
    const ZelCartella *doc = cartella();
    const LangModule *lang = doc ? doc->LangCurrent() : nullptr;
    const qint32 kind = column.defCampo.tipoValore;
    if (kind == TVC_Data) {
        // Every date has the same form: the widest is that of the widest
        // month name, whatever the rows hold.
        const QFont font = cellFont(0, column);
        // Builds the 28th of each month of 2028: month 1 gives 128, padded to 0128 and so
        // 20280128; month 12 gives 20281228. All twelve use the font of row 0.
        for (int month = 1; month <= 12; ++month)
            texts << qMakePair(column.defCampo.ConvertiPerOutput(QStringLiteral("2028%1").arg(month * 100 + 28, 4, 10,
                                                                                            QLatin1Char('0')),
                                                                 column.formato, lang),
                               font);
        return texts;
    }
    const int rows = tableRows();
    if (kind == TVC_Testo && conTesti) {
        // Letters differ in width, so the widest text is among the longest
        // but not always the longest: the longest few hundred are measured.
        const int kMaxTesti = 200;
        QVector<QPair<int, int>> lengths; // (length, row)
        lengths.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            const TipoRiga *r = rigaAt(row);
            const int length = r ? r->CampoDatiGet(column.nrCampoDati).size() : 0;
            if (length > 0)
                lengths.append(qMakePair(length, row));
        }
        // Only the first entries are put in order, which spares a full sort of a long table. With
        // 5000 filled rows 200 are taken, with 30 all of them.
        const int taken = qMin(kMaxTesti, lengths.size());
        std::partial_sort(lengths.begin(), lengths.begin() + taken, lengths.end(),
                          [](const QPair<int, int> &a, const QPair<int, int> &b) { return a.first > b.first; });
        for (int i = 0; i < taken; ++i) {
            const int row = lengths.at(i).second;
            // The row needs no null test here: only rows that exist and hold text entered the
            // list, and the table does not change in between.
            texts << qMakePair(column.defCampo.ConvertiPerOutput(rigaAt(row)->CampoDatiGet(column.nrCampoDati),
                                                                 column.formato, lang),
                               cellFont(row, column));
        }
        return texts;
    }
    if (kind != TVC_Importo && kind != TVC_Numero)
        return texts;
    // The displayed width follows the stored length (digits, sign, point):
    // the rows of the longest stored texts, and those one shorter (a bold
    // total row may be wider than a plain row with one digit more).
    int longest = 0;
    for (int row = 0; row < rows; ++row) {
        const TipoRiga *r = rigaAt(row);
        if (r)
            longest = qMax(longest, r->CampoDatiGet(column.nrCampoDati).size());
    }
    const int kMaxRighe = 50;
    // With a longest text of 7 characters, rows storing 6 or 7 are taken, from the top, until 50
    // are found. If every field is empty, longest is 0 and the loop does not run; otherwise a
    // length of 1 would let every filled row through.
    for (int row = 0; longest > 0 && row < rows && texts.size() < kMaxRighe; ++row) {
        const TipoRiga *r = rigaAt(row);
        const QString stored = r ? r->CampoDatiGet(column.nrCampoDati) : QString();
        if (!stored.isEmpty() && stored.size() >= longest - 1)
            texts << qMakePair(column.defCampo.ConvertiPerOutput(stored, column.formato, lang), cellFont(row, column));
    }
    return texts;
}

QVariant ZelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_table)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        const TipoColonna &column = colonnaAt(section);
        if (!isValid(column))
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            if (column.intestazione2.isEmpty())
                return column.intestazione1;
            return column.intestazione1 + QLatin1Char(' ') + column.intestazione2;
        case Qt::DecorationRole:
            // Only columns left out of printing get an icon, and only once a provider is set.
            if (column.excludeFromPrint && g_iconProvider)
                return g_iconProvider(QStringLiteral("no_print"));
            return QAbstractTableModel::headerData(section, orientation, role);
        case Qt::ToolTipRole:
            return column.descrizione;
        case Qt::FontRole:
            return headerFont(column.IsProtetta());
        case Qt::TextAlignmentRole:
            return int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap);
        case HeaderLinesRole:
            // A second title always needs two lines; otherwise the table's view list gives the
            // height.
            if (!column.intestazione2.isEmpty())
                return 2;
            return int(m_table->GetVisteList().GetNrRigheAltTitCol());
        default:
            return QAbstractTableModel::headerData(section, orientation, role);
        }
    }
    const TipoRiga *r = rigaAt(section);
    // No row stands behind the bottom line, so it gets a star instead of a number, and the roles
    // below, which read the row, are not reached.
    if (!r) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("*");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(section + 1);
    case Qt::FontRole: {
        // The marks add up: italic for a protected row, bold for one with an error, underlined for
        // one whose rigaBase is 0 or more.
        QFont font = headerFont(r->protezione != 0);
        if (r->tipoErrore != 0)
            font.setWeight(QFont::Bold);
        if (r->rigaBase >= 0)
            font.setUnderline(true);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (r->tipoErrore == 1 || r->tipoErrore == 2)
            return errorBrush(r->tipoErrore);
        return QVariant();
    case Qt::ForegroundRole:
        if (r->tipoErrore == 1)
            return QBrush(Qt::magenta);
        if (r->tipoErrore == 2)
            return QBrush(Qt::darkRed);
        return QAbstractTableModel::headerData(section, orientation, role);
    case RowStyleRole:
        return int(r->stile);
    case HeaderLinesRole:
        return int(r->nrLinee);
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

bool ZelTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    return QAbstractTableModel::setHeaderData(section, orientation, value, role);
}

// ---------------------------------------------------------------------------
// Navigation

QModelIndex ZelTableModel::indexNcd(int row, qint32 ncd) const
{
    // Finds the column by its field number in the current view; a field the view does not have
    // gives an invalid index. A row outside the table, the bottom line included, is replaced by
    // row 0.
    int position = -1;
    if (!m_table || !m_vista.NcdGetNCol(ncd, position))
        return QModelIndex();
    return index(isTableRow(row) ? row : 0, position);
}

int ZelTableModel::getNextVisibleRowIndexInVista(int row) const
{
    // Without a table this is 0, so the loop never touches m_table. If no visible row follows, the
    // row passed in comes back, and a caller sees the end by comparing the two. The bottom line is
    // not searched.
    const int n = tableRows();
    for (int r = qMax(row + 1, 0); r < n; ++r)
        if (m_table->isRigaVisibile(r))
            return r;
    return row;
}

int ZelTableModel::getPreviousVisibleRowIndexInVista(int row) const
{
    // The start is held within the table: from row 10 of a table with 4 rows the search begins at
    // row 3. As in the search downwards, the unchanged row means that none was found.
    for (int r = qMin(row - 1, tableRows() - 1); r >= 0; --r)
        if (m_table->isRigaVisibile(r))
            return r;
    return row;
}

int ZelTableModel::getNextVisibleColumnIndexInVista(int position) const
{
    const int n = m_vista.count();
    // Starts at 0 for a position below -1, and returns the position unchanged when no visible
    // column follows.
    for (int c = qMax(position + 1, 0); c < n; ++c)
        if (m_vista.at(c).visibile)
            return c;
    return position;
}

int ZelTableModel::getPreviousVisibleColumnIndexInVista(int position) const
{
    for (int c = qMin(position - 1, m_vista.count() - 1); c >= 0; --c)
        if (m_vista.at(c).visibile)
            return c;
    return position;
}

int ZelTableModel::getLastVisibleRow() const
{
    if (!m_table)
        return -1;
    // The bottom line, when shown, counts as the last visible row. Unlike the next and previous
    // searches, this one answers -1 when nothing is visible.
    if (isBottomLineShown())
        return rowCount() - 1;
    for (int r = tableRows() - 1; r >= 0; --r)
        if (m_table->isRigaVisibile(r))
            return r;
    return -1;
}

int ZelTableModel::getLastVisibleColumn() const
{
    for (int c = m_vista.count() - 1; c >= 0; --c)
        if (m_vista.at(c).visibile)
            return c;
    return -1;
}

// ---------------------------------------------------------------------------
// Change notices of the table

// The row that a cell edit of the bottom line appends takes the place of
// the bottom line: what the person typed into is that row now, and a new
// bottom line comes below it. Told that way, the views keep their current
// cell, an open editor and the selection on the row just made, as the
// person sees it, instead of moving them down to the new bottom line with
// the inserted row; so Tab, Return or a click goes on from the cell that
// was typed into. A refused value takes the row away again the same way.
bool ZelTableModel::isBottomLineTurn(qint64 first, qint64 count, qint64 bottomLine) const
{
    // The caller passes the row to compare with, as it differs: for an insertion the row count
    // before it, where the bottom line stands; for a removal the last table row, which is to
    // become the bottom line again. Several rows at once are never a turn.
    return m_editingBottomLine && count == 1 && first == bottomLine && isBottomLineShown();
}

// Called only after the end notice, when the row indexes are those of the new state. The row kept
// its place for the views, so they must be told to read its header and cells again.
void ZelTableModel::announceBottomLineTurned(int row)
{
    // The line's number and contents changed where it stands.
    emit headerDataChanged(Qt::Vertical, row, row);
    if (m_vista.count() > 0)
        emit dataChanged(index(row, 0), index(row, m_vista.count() - 1));
}

void ZelTableModel::zdtBeginInsertRows(qint64 first, qint64 count)
{
    // Must be worked out before the table grows. With 3 rows the bottom line is row 3; an edit
    // there appends row 3, but the views are told of a new row 4. Any other insertion is announced
    // where it happens.
    m_turnAnnounced = isBottomLineTurn(first, count, tableRows()) ? int(first) : -1;
    const qint64 at = m_turnAnnounced >= 0 ? first + 1 : first;
    beginInsertRows(QModelIndex(), int(at), int(qMax(at, at + count - 1)));
}

void ZelTableModel::zdtEndInsertRows()
{
    // The count is taken after the insertion is complete. m_turnAnnounced is cleared before the
    // turned row is announced, so a slot that changes the table again does not meet the old value.
    endInsertRows();
    m_rowsAnnounced = rowCount();
    const int turned = m_turnAnnounced;
    m_turnAnnounced = -1;
    if (turned >= 0)
        announceBottomLineTurned(turned);
}

void ZelTableModel::zdtBeginRemoveRows(qint64 first, qint64 count)
{
    // The reverse of the insertion: with 4 rows, the one just appended is row 3 and the bottom
    // line row 4. Row 4 is announced as removed, and row 3 turns back into the bottom line where
    // it stands.
    m_turnAnnounced = isBottomLineTurn(first, count, tableRows() - 1) ? int(first) : -1;
    const qint64 at = m_turnAnnounced >= 0 ? first + 1 : first;
    beginRemoveRows(QModelIndex(), int(at), int(qMax(at, at + count - 1)));
}

void ZelTableModel::zdtEndRemoveRows()
{
    endRemoveRows();
    m_rowsAnnounced = rowCount();
    const int turned = m_turnAnnounced;
    m_turnAnnounced = -1;
    if (turned >= 0)
        announceBottomLineTurned(turned);
}

void ZelTableModel::zdtBeginResetTable()
{
    beginResetModel();
}

void ZelTableModel::zdtEndResetTable()
{
    // The view is reloaded before endResetModel, because the attached views ask for rows and
    // columns at that moment and must find the new ones.
    showDefaultView();
    endResetModel();
    m_rowsAnnounced = rowCount();
}

void ZelTableModel::zdtResetTable()
{
    // This notice comes alone, without a pair of begin and end, so both halves of the reset are
    // sent here.
    beginResetModel();
    showDefaultView();
    endResetModel();
    m_rowsAnnounced = rowCount();
}

void ZelTableModel::zdtRowDataChanged(qint64 row, qint64 count)
{
    // Rows outside the model are not announced: a change notice with an
    // invalid index would break the views.
    const qint64 last = qMin(row + count - 1, qint64(rowCount()) - 1);
    // The end is cut to the model: row 2 with count 10 in a model of 5 rows gives last = 4. A
    // count of 0 gives last = row - 1, and nothing is sent.
    if (!m_table || m_vista.count() == 0 || row < 0 || last < row)
        return;
    emit dataChanged(index(int(row), 0), index(int(last), m_vista.count() - 1));
}

void ZelTableModel::zdtFieldDataChanged(qint64 row, qint32 ncd)
{
    if (!m_table || m_vista.count() == 0 || row < 0 || row >= rowCount())
        return;
    int position = -1;
    if (m_vista.NcdGetNCol(ncd, position)) {
        const QModelIndex cell = index(int(row), position);
        emit dataChanged(cell, cell);
    } else {
        // A field that the view does not show has no cell to announce, so the whole row is
        // refreshed.
        emit dataChanged(index(int(row), 0), index(int(row), m_vista.count() - 1));
    }
}

void ZelTableModel::zdtColumnDataChanged(qint32 ncd)
{
    if (!m_table)
        return;
    int position = -1;
    // As with a single field, a column missing from the view widens the notice, here to the whole
    // table.
    if (!m_vista.NcdGetNCol(ncd, position)) {
        zdtAllDataChanged();
        return;
    }
    if (tableRows() == 0)
        return;
    // Covers the table rows only; the bottom line, which stores nothing, is left out.
    emit dataChanged(index(0, position), index(tableRows() - 1, position));
}

void ZelTableModel::zdtHeaderDataChanged(Qt::Orientation orientation, qint64 first, qint64 count)
{
    if (!m_table)
        return;
    if (orientation == Qt::Vertical) {
        // For rows, first and count are a range, cut to the model like the data notices; the
        // bottom line may be part of it.
        const qint64 last = qMin(first + count - 1, qint64(rowCount()) - 1);
        if (first >= 0 && last >= first)
            emit headerDataChanged(Qt::Vertical, int(first), int(last));
        return;
    }
    const ColonnaList defaultView = m_table->GetVisteList().ColonnaListGet(0);
    // A different number of columns cannot be told as a header change: the views would keep the
    // old count. The column list is therefore swapped inside a reset.
    if (defaultView.count() != m_vista.count()) {
        beginResetModel();
        m_vista = defaultView;
        endResetModel();
        m_rowsAnnounced = rowCount();
        return;
    }
    m_vista = defaultView;
    if (m_vista.count() == 0)
        return;
    int position = -1;
    // For columns, first is a field number, not a position, and count is not used. With 0, or a
    // field outside the view, all column headers are announced.
    if (first != 0 && m_vista.NcdGetNCol(qint32(first), position))
        emit headerDataChanged(Qt::Horizontal, position, position);
    else
        emit headerDataChanged(Qt::Horizontal, 0, m_vista.count() - 1);
}

void ZelTableModel::zdtAllDataChanged()
{
    if (!m_table)
        return;
    // A count that differs from the last one announced, say 6 rows after 4, means that rows
    // changed without their own notices. dataChanged cannot express that, so the model is reset
    // and the new count kept. This is why every path that changes the rows must update
    // m_rowsAnnounced.
    if (rowCount() != m_rowsAnnounced) {
        beginResetModel();
        endResetModel();
        m_rowsAnnounced = rowCount();
        return;
    }
    const int last = tableRows() - 1;
    if (last < 0 || m_vista.count() == 0)
        return;
    // With the row count unchanged, cells and row headers are refreshed in place, so the views
    // keep their selection and current cell, which a reset would lose.
    emit dataChanged(index(0, 0), index(last, m_vista.count() - 1));
    emit headerDataChanged(Qt::Vertical, 0, last);
}
