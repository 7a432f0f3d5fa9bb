/*
 * Binds one table of a document to a grid, so that the user can move, edit, copy, search, sort,
 * style and extract its rows. SetZelTableModel joins table, model, delegate and grid; most methods
 * then read the grid's selection or current cell, check protection, change the table or its model,
 * and hand one undo step to the document's history. An optional edit bar, owned elsewhere, mirrors
 * the current cell, and its signals are connected and disconnected by hand so that a text is
 * stored once. Cells are named either by column position in the shown view or by field number
 * (ncd), which stays the same when the view changes. The model and the delegate may be null, hence
 * the guards at the start of many methods.
 */
#include "ui/zelapp/contbase/tabdatiview.h"

#include "base/app/imainwindow.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/data/stileriga.h"
#include "base/document/copiarighebuffer.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"
#include "system/posizione.h"
#include "system/zelclock.h"
#include "base/common/strurigheestrai.h"
#include "base/document/cartellaappdes.h"
#include "system/textutils.h"
#include "ui/base/dlgordinarighe.h"
#include "ui/base/dlgselezionarighe.h"
#include "ui/base/dlgstileriga.h"
#include "ui/base/inputdialog.h"
#include "ui/base/zelmessagebox.h"
#include "ui/uistylezelmar.h"
#include "ui/zelmarplugins/zeldelegate.h"
#include "ui/zelmarplugins/zellabel.h"
#include "ui/zelmarplugins/zellineedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>

#include <climits>
#include <limits>
#include <functional>
#include <memory>

namespace {

// Key of the dynamic property that ties a view label to its view number. aggiornaVisteWidget
// writes it and selectViewLabel reads it, so both must use this one constant.
const char *kLabelView = "nrVista";

// Looks the text up in the context used by the QT_TRANSLATE_NOOP entries of kTexts. If the two
// contexts differed, the menu texts would stay untranslated.
QString tr2(const char *text)
{
    return QCoreApplication::translate("TabDatiView", text);
}

// A column counts as shown only when it carries a data field and its flag is on. A column with
// field number 0 stays hidden even with the flag set, and every place that counts visible columns
// here has to use the same test.
bool isRealVisible(const TipoColonna &column)
{
    return column.nrCampoDati > 0 && column.visibile;
}

QKeySequence sequenceOf(const QKeyEvent *event)
{
    return QKeySequence(int(event->modifiers()) | event->key());
}

// An empty b matches nothing, so a command without a shortcut cannot be triggered by a key.
// ExactMatch also leaves out sequences of several chords of which a is just the first.
bool exact(const QKeySequence &a, const QKeySequence &b)
{
    return !b.isEmpty() && a.matches(b) == QKeySequence::ExactMatch;
}

// Accepts null, so that callers can pass the result of GetTabDati directly and test the document
// afterwards.
ZelCartella *cartellaOf(const ZDTabDati *table)
{
    return table ? table->GetZelCartella() : nullptr;
}

// Row -1 and field 0 attach the message to the table without naming a cell. Without withPlace, or
// without a table, it is posted with no document at all. When there is no message manager the text
// is dropped, but the caller still refuses its command.
void postMessage(const TextDef &text, ZDTabDati *table, bool withPlace)
{
    MsgMgr *msg = ToolMgr::GetMsgMgr();
    if (!msg)
        return;
    if (withPlace && table)
        msg->Aggiungi(text, table, -1, 0);
    else
        msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
}

// Refuses a command when a row from top to bottom is protected
// (ERR_RIGHEPROT, with the place when withPlace); true when none is.
bool tdvRigheNonProtette(const ZelTableModel *model, int top, int bottom, ZDTabDati *table, bool withPlace)
{
    // The loop ends at the first protected row, so a range with ten of them gives one message. A
    // range with top above bottom has nothing to check and is accepted.
    for (int r = top; r <= bottom; ++r) {
        if (model->isRigaProtetta(r)) {
            postMessage(AppMsg(AppMsg::ERR_RIGHEPROT), table, withPlace);
            return false;
        }
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and binding

TabDatiView::TabDatiView(ZDTabDati *table, QWidget *parent)
    : ZelUnitView(parent)
{
    // Set before anything else: GetTabDati reads this member, and the set-up of the model, views
    // and actions below goes through it.
    m_dataUnit = table;
    setupUi(this);
    // The label of the form gives way to those aggiornaVisteWidget creates, one for each listed
    // view. The pointer is cleared because it is a member that outlives the label.
    lblVista1->hide();
    delete lblVista1;
    lblVista1 = nullptr;
    setObjectName(QStringLiteral("TabDatiView"));

    // The compositions come with their own work: until then the three
    // buttons stay hidden and have no menu.
    selectFavoriteButton->hide();
    editFavoriteButton->hide();
    refreshReportButton->hide();
    editFavoriteButton->setIcon(Ru2App::GetActionIcons(QStringLiteral("page_setup")));
    editFavoriteButton->setText(QString());
    refreshReportButton->setIcon(Ru2App::GetActionIcons(QStringLiteral("refresh")));
    refreshReportButton->setShortcut(QKeySequence::Refresh);
    refreshReportButton->setText(QString());

    // The order counts. The actions connect to the history of the bound table, the menus look the
    // actions up by name, and retranslateUi gives both their texts. With a null table no model or
    // delegate is created, which is why both are tested further down.
    SetZelTableModel(table);
    CreateActions();
    CreateMenues();
    retranslateUi();
    uiStyleZelmar::instance()->setZelStyle(tbvVista, QStringLiteral("tableView.qss"));

    connectClipboard(true);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TabDatiView::AggiornaEditActions);
    connect(tbvVista, &ZelTableView::indexChanged, this, &TabDatiView::editBarUpdate);
    // The clicked signal of the grid carries no modifier keys. The filter notes them from the
    // mouse events on the viewport, and tableClicked reads them afterwards.
    tbvVista->viewport()->installEventFilter(this);
    if (m_delegate) {
        connect(m_delegate, &ZelDelegate::closeEditor, this, &TabDatiView::delegateEditorClosed);
        connect(m_delegate, &ZelDelegate::editorCreated, this, &TabDatiView::delegateEditorCreated);
        connect(m_delegate, &ZelDelegate::moveCursorRequired, tbvVista, &ZelTableView::selectNextCell);
    }
    // The frame around copied cells is kept as row numbers. Once rows are inserted, moved or
    // removed those numbers point at other rows, so the frame is dropped.
    if (m_model) {
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &TabDatiView::ClipboardAreaReset);
        connect(m_model, &QAbstractItemModel::rowsMoved, this, &TabDatiView::ClipboardAreaReset);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TabDatiView::ClipboardAreaReset);
    }
    // Gives the actions their first enabled and checked state; later changes arrive through
    // signals.
    AggiornaActions();
}

TabDatiView::~TabDatiView()
{
    // The edit bar lives on after this tab, so it is detached rather than deleted. Its connections
    // and the event filter both have to go, or it would keep calling into a destroyed object.
    if (m_editBar) {
        disconnect(m_editBar, nullptr, this, nullptr);
        m_editBar->removeEventFilter(this);
        m_editBar = nullptr;
    }
    // The tool bar is a child of the grid's viewport. Deleting it here takes it out of its parent,
    // so it is not destroyed a second time with the grid.
    delete m_tbrFloating;
    m_tbrFloating = nullptr;
    m_dataUnit = nullptr;
}

// Gives null when there is no data unit or when it is of another type, so each caller has to test
// the result.
ZDTabDati *TabDatiView::GetTabDati() const
{
    return qobject_cast<ZDTabDati *>(m_dataUnit);
}

// Used as a bracket around the tab's own writes to the clipboard: off, write, on. Without it the
// write would arrive as a foreign change and ClipboardAreaReset would remove the frame of the copy
// being made. The flag keeps a repeated call with the same value from connecting twice.
void TabDatiView::connectClipboard(bool on)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (on && !m_clipboardConnected)
        connect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
    else if (!on && m_clipboardConnected)
        disconnect(clipboard, &QClipboard::dataChanged, this, &TabDatiView::ClipboardAreaReset);
    m_clipboardConnected = on;
}

void TabDatiView::SetZelTableModel(ZDTabDati *table)
{
    if (!table)
        return;
    // Both objects have the grid as parent, which destroys them unless resetData does so earlier.
    m_model = new ZelTableModel(table, tbvVista);
    m_delegate = new ZelDelegate(tbvVista);
    tbvVista->setNoSingleClickEditOnMultiSelection(true);
    tbvVista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tbvVista->verticalHeader()->setDefaultSectionSize(tbvVista->getDefaultRowHeight(0));
    // Setting the model gives the grid a new selection model. The connections to selectionModel
    // further down must therefore come after this line, or they would hang on the old one.
    tbvVista->setModel(m_model);
    tbvVista->setItemDelegate(m_delegate);
    tbvVista->horizontalHeader()->setStretchLastSection(false);
    // columnMouseResized takes this size as the limit at which a dragged column is hidden, so
    // changing it also changes when a column disappears.
    tbvVista->horizontalHeader()->setMinimumSectionSize(12);
    // Heights and columns are worked out once by hand here, because the modelReset connections
    // that do it later do not exist yet.
    aggiornaAltezzaRighe(nullptr);
    aggiornaViste();

    connect(table, &ZelDataUnit::NameChanged, this, &TabDatiView::headerChanged);
    connect(tbvVista->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TabDatiView::currentChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TabDatiView::modelDataHasChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TabDatiView::currentChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TabDatiView::headerChanged);
    // After a reset the list of views and the columns may be different, so labels and column
    // widths are built again from the table.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TabDatiView::aggiornaViste);
    connect(tbvVista, &ZelTableView::beforeKeyPress, this, &TabDatiView::TableBeforeKeyPress);
    connect(tbvVista, &ZelTableView::columnMouseResized, this, &TabDatiView::columnMouseResized);
    connect(tbvVista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TabDatiView::tableSelectionChanged);
    connect(tbvVista, &ZelTableView::beforeDoubleClick, this, &TabDatiView::tableBeforeDoubleClick);
    connect(tbvVista, &QAbstractItemView::clicked, this, &TabDatiView::tableClicked);
    connect(tbvVista, &ZelTableView::newLineRequired, this, &TabDatiView::addNewLine);
    connect(m_model, &ZelTableModel::RigaAppendedOnSetCampoDati, this, &TabDatiView::RigaAppendedOnEdit);
    connect(m_delegate, &ZelDelegate::eseguiMacro, this, [this] { EseguiMacro(); });
    // A double click on a row header jumps to the row this one was copied from; rows with a
    // negative rigaBase have none. The current cell is set first, because the argument -1 tells
    // VaiAllaRigaCollegata to start from it. With no current column, qMax turns -1 into column 0.
    connect(tbvVista->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int row) {
        if (m_model && row >= 0 && row < m_model->rowCount() && m_model->retrieveRiga(row).rigaBase >= 0) {
            tbvVista->setCurrentIndex(m_model->index(row, qMax(0, tbvVista->currentIndex().column())));
            VaiAllaRigaCollegata(-1);
        }
    });

    // Qt emits customContextMenuRequested only under this policy. Grid and headers are set
    // separately, because each has its own handler.
    tbvVista->setContextMenuPolicy(Qt::CustomContextMenu);
    tbvVista->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    tbvVista->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tbvVista, &QWidget::customContextMenuRequested, this, &TabDatiView::tableContextMenu);
    connect(tbvVista->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &TabDatiView::tableVertHeaderContextMenu);
    connect(tbvVista->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &TabDatiView::tableHorizHeaderContextMenu);
}

// Takes the tab apart without destroying it. The grid lets go of the model before the model is
// deleted, and both pointers are cleared so that the guards in the other methods turn them into
// no-ops.
void TabDatiView::resetData()
{
    ZelUnitView::resetData();
    if (m_model) {
        tbvVista->setModel(nullptr);
        delete m_model;
    }
    delete m_delegate;
    m_model = nullptr;
    m_delegate = nullptr;
}

// Lays the grid out again after a change that touches every row, such as another default style. It
// sets the default row height first, then the height of the single rows, then the columns.
void TabDatiView::RifareVisualizzazione()
{
    if (!m_model)
        return;
    WaitToolAccess *progress = ToolMgr::GetWaitTool()
                                   ? new WaitToolAccess(AppText(AppText::WAIT_OPERAZIONEINCORSO), m_model->rowCount())
                                   : nullptr;
    int style = 0;
    if (ZelCartella *doc = cartellaOf(GetTabDati()))
        style = doc->GetDatiBase().stileDefault;
    const int height = tbvVista->getDefaultRowHeight(style);
    // The viewport is switched off here and not the grid, because aggiornaAltezzaRighe switches
    // the grid off and on again. A child that was disabled explicitly stays disabled through that,
    // so nothing is painted halfway.
    tbvVista->viewport()->setUpdatesEnabled(false);
    tbvVista->verticalHeader()->setDefaultSectionSize(height);
    aggiornaAltezzaRighe(progress);
    aggiornaColonneVista();
    tbvVista->viewport()->setUpdatesEnabled(true);
    // Deleting the access ends the progress display. It is null when no wait tool exists, and
    // deleting null does nothing.
    delete progress;
}

QString TabDatiView::GetHeader()
{
    if (!m_model || !m_model->getTabDati())
        return QString();
    return m_model->getTabDati()->GetHeader();
}

// A table to which rows can be appended keeps its tab open, unless its type is TIPO_SYSKEY. Tables
// that take no new rows, and a tab without a table, can be closed.
bool TabDatiView::IsTabClosable()
{
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return true;
    return !(table->IsAppendRighe() && table->GetTipoDataUnit() != ZelDataUnit::TIPO_SYSKEY);
}

void TabDatiView::SelectAll()
{
    tbvVista->selectAll();
}

// Recomputes the heights of all rows, with painting off meanwhile. The second argument of the
// grid's method is one past the last row: for 20 rows the call is 0, 20.
void TabDatiView::aggiornaAltezzaRighe(WaitToolAccess *progress)
{
    QAbstractItemModel *model = tbvVista->model();
    if (!model || model->rowCount() < 1)
        return;
    tbvVista->setUpdatesEnabled(false);
    tbvVista->aggiornaAltezzaRighe(0, model->rowCount(), progress ? progress->GetWaitTool() : nullptr);
    tbvVista->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// Views

int TabDatiView::horizontalDpi() const
{
    // The fallback matters beyond the first layout: columnMouseResized divides by this value, so
    // it must not be 0.
    return tbvVista->logicalDpiX() > 0 ? tbvVista->logicalDpiX() : 96;
}

int TabDatiView::zoomPercent() const
{
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // A missing or non-positive zoom counts as 100 percent. Like the resolution, the result is
    // used as a divisor.
    return settings && settings->zoom > 0 ? settings->zoom : 100;
}

// Only shows or hides the frame. The labels are not built here: aggiornaVisteWidget does that and
// returns at once while the flag is off, so it has to run after the flag is turned on.
void TabDatiView::setVistaWidgetVisible(bool visible)
{
    m_vistaWidgetVisible = visible;
    topFrame->setVisible(visible);
}

void TabDatiView::aggiornaViste()
{
    aggiornaVisteWidget();
    aggiornaColonneVista();
}

// Builds the row of view labels from nothing, in the order of the views' sequence. It does not
// touch the grid; aggiornaColonneVista does that part.
void TabDatiView::aggiornaVisteWidget()
{
    const ZDTabDati *table = GetTabDati();
    if (!table || !m_model || !m_vistaWidgetVisible)
        return;
    hlyListaViste->setSpacing(12);
    qDeleteAll(m_labelViste);
    m_labelViste.clear();
    // This pointer refers to one of the labels just deleted. Left as it was, the next
    // selectViewLabel would restyle a destroyed object.
    m_lblVistaSelected = nullptr;
    const TipoVisteList &views = table->GetVisteList();
    const qint32 shown = m_model->getNrVistaAttuale();
    for (int i = 0; i < views.count(); ++i) {
        const qint32 nr = views.GetNrVistaInSequenza(i, true);
        // The number 0 means that no view is listed at this place of the sequence.
        if (nr == 0)
            continue;
        auto *label = new ZelLabel(this);
        m_labelViste.append(label);
        QString name;
        views.GetNomeVista(nr, name);
        label->setText(name);
        label->setProperty(kLabelView, nr);
        label->setTabLinkStyle();
        hlyListaViste->addWidget(label);
        // If the shown view is not among the listed ones, no label is highlighted and
        // m_lblVistaSelected stays null; stepViewLabel then begins at the first label.
        if (nr == shown) {
            m_lblVistaSelected = label;
            label->setTabLinkSelectedStyle();
        }
        label->show();
        // Queued, so that the slot runs after the label has finished handling its click. A view
        // change can lead to a rebuild that deletes the labels, among them the one that sent the
        // signal.
        connect(label, &ZelLabel::linkClicked, this, QOverload<>::of(&TabDatiView::vistaClicked),
                Qt::QueuedConnection);
    }
}

void TabDatiView::vistaClicked()
{
    vistaClicked(qobject_cast<ZelLabel *>(sender()));
}

// Only a label in link state 1 reacts. stepViewLabel applies the same test, so that mouse and
// keyboard reach the same views.
void TabDatiView::vistaClicked(ZelLabel *label)
{
    if (!label || label->linkState() != 1)
        return;
    selectViewLabel(label);
}

// The old label is restyled before the new one. When both are the same label, it therefore ends up
// with the selected style. The view number comes from the property set when the label was made.
void TabDatiView::selectViewLabel(ZelLabel *label)
{
    if (m_lblVistaSelected)
        m_lblVistaSelected->setTabLinkStyle();
    label->setTabLinkSelectedStyle();
    m_lblVistaSelected = label;
    setVista(label->property(kLabelView).toInt());
}

// The views selector as a combo box, for windows that want one: the listed
// views in label order; choosing one switches the view without moving the
// cursor.
void TabDatiView::aggiornaComboViste(QComboBox *combo)
{
    const ZDTabDati *table = GetTabDati();
    if (!combo || !table || !m_model)
        return;
    // Clearing and filling a combo box changes its current index. With signals on, each change
    // would reach comboVisteIndexChanged and switch the view while the list is being built.
    combo->blockSignals(true);
    combo->clear();
    const TipoVisteList &views = table->GetVisteList();
    for (int i = 0; i < views.count(); ++i) {
        const qint32 nr = views.GetNrVistaInSequenza(i, true);
        if (nr == 0)
            continue;
        QString name;
        views.GetNomeVista(nr, name);
        combo->addItem(name);
        if (nr == m_model->getNrVistaAttuale())
            combo->setCurrentIndex(combo->count() - 1);
    }
    combo->blockSignals(false);
    // The method may be called again for the same combo box; UniqueConnection keeps one choice
    // from switching the view several times.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TabDatiView::comboVisteIndexChanged,
            Qt::UniqueConnection);
}

void TabDatiView::comboVisteIndexChanged(int index)
{
    const ZDTabDati *table = GetTabDati();
    // Qt reports index -1 when a combo box has no current entry; that is not a choice of view.
    if (!table || !m_model || index < 0)
        return;
    const qint32 nr = table->GetVisteList().GetNrVistaInSequenza(index, true);
    if (nr == 0)
        return;
    m_model->setVistaAttuale(nr);
    aggiornaColonneVista();
}

// Moves to the neighbouring view and stops at both ends. With three labels and the last one
// selected, at is 2 and at + 1 is 3, which is not below the size, so nothing is taken and the view
// stays.
void TabDatiView::stepViewLabel(bool next)
{
    if (m_labelViste.isEmpty())
        return;
    ZelLabel *taken = nullptr;
    const int at = m_labelViste.indexOf(m_lblVistaSelected);
    if (at < 0)
        taken = qobject_cast<ZelLabel *>(m_labelViste.first());
    else if (next && at + 1 < m_labelViste.size())
        taken = qobject_cast<ZelLabel *>(m_labelViste.at(at + 1));
    else if (!next && at > 0)
        taken = qobject_cast<ZelLabel *>(m_labelViste.at(at - 1));
    if (taken && taken->linkState() == 1)
        selectViewLabel(taken);
}

// Returns the field number of the current cell, or 0 when there is none. Since the number does not
// depend on the view, other methods use it to find the same field again after the columns have
// changed.
int TabDatiView::currentNcd() const
{
    if (!m_model)
        return 0;
    const QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid())
        return 0;
    return m_model->retrieveColonna(current.column()).nrCampoDati;
}

// The place of the column with that field among the visible columns of the
// view shown; all visible columns when the view has no such column.
int TabDatiView::visiblePlace(qint32 ncd) const
{
    // With the fields 5 (visible), 7 (hidden) and 9 (visible), field 9 has place 1. The hidden
    // field 7 also gives 1, the place of the visible column after it, and an absent field gives 2.
    int place = 0;
    for (const TipoColonna &column : m_model->getVistaAttuale().colonne) {
        if (ncd > 0 && column.nrCampoDati == ncd)
            return place;
        if (isRealVisible(column))
            ++place;
    }
    return place;
}

// Switches the view and keeps the cursor on the same row and on the same place among the visible
// columns, rather than on the same field.
void TabDatiView::setVista(int nrVista)
{
    if (!m_model)
        return;
    // Place and row are read before the model changes view; afterwards the current column number
    // would refer to the new view's columns.
    const int place = visiblePlace(currentNcd());
    const int row = tbvVista->currentIndex().row();
    m_model->setVistaAttuale(nrVista);
    aggiornaColonneVista();

    int target = -1;
    int last = -1;
    int seen = 0;
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int i = 0; i < columns.size(); ++i) {
        if (!isRealVisible(columns.at(i)))
            continue;
        // Walks to the visible column with the wanted place. If the new view has fewer, its last
        // visible column is used: place 3 in a view of two columns ends on the second. A view
        // without visible columns leaves target at -1 and the cursor is not set.
        if (seen == place) {
            target = i;
            break;
        }
        last = i;
        ++seen;
    }
    if (target < 0)
        target = last;
    if (target >= 0)
        SetCurrentPosition(Posizione(row, target));

    // The columns have changed under the copied frame, so it is worked out again for the new view
    // before its edges are repainted.
    restoreCopiedFrame();
    ClipboardAreaUpdate();
}

// Decides what frame the shown view gets. Copied cells are framed only in the view they were
// copied in, since their column numbers mean nothing elsewhere. Copied rows (-2) are framed in
// every view, from its first to its last visible column.
void TabDatiView::restoreCopiedFrame()
{
    if (!m_delegate || !m_model)
        return;
    if (m_copiedView >= 0 && m_copiedView == m_model->getNrVistaAttuale()) {
        m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
    } else if (m_copiedView == -2) {
        m_copiedLeft = m_model->getNextVisibleColumnIndexInVista(-1);
        m_copiedRight = m_model->getLastVisibleColumn();
        m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
    } else {
        // Only the delegate forgets the frame. The stored bounds stay, so going back to the view
        // of the copy shows the frame again.
        m_delegate->resetCopiedCells();
    }
}

// For changes of view that do not come from a click on a label: the labels are rebuilt so that the
// highlight follows, which setVista alone does not do.
void TabDatiView::ShowVista(int nrVista)
{
    setVista(nrVista);
    aggiornaVisteWidget();
}

// Applies the shown view to the grid: which columns are visible and how wide. It also reads the
// editing setting anew, so a changed preference takes effect at the next call.
void TabDatiView::aggiornaColonneVista()
{
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (settings && settings->editWithSingleClick)
        tbvVista->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    else
        tbvVista->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    if (m_tbrFloating && m_tbrFloating->isVisible()) {
        m_tbrFloating->repaint();
        m_tbrFloating->hide();
    }
    if (!m_model)
        return;
    // Kept in 64 bits, because width, resolution and zoom are multiplied before they are divided.
    const qint64 dpi = horizontalDpi();
    const qint64 zoom = zoomPercent();
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int i = 0; i < columns.size(); ++i) {
        const TipoColonna &column = columns.at(i);
        if (isRealVisible(column)) {
            tbvVista->showColumn(i);
            // 254 width units make one inch. At 96 dpi a width of 300 units gives 28800 / 254 =
            // 113 pixels; with a zoom of 150 that becomes 113 * 150 / 100 = 169. Both divisions
            // drop their remainder.
            tbvVista->setColumnWidth(i, int(((column.largUnit * dpi) / 254 * zoom) / 100));
        } else {
            tbvVista->hideColumn(i);
        }
    }
}

// Stores a width set with the mouse in the shown view, or hides the column when it was dragged
// nearly shut. The list of views as it was goes into the undo step before anything changes.
void TabDatiView::columnMouseResized(int column, int newWidth)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    ZelCartella *doc = cartellaOf(table);
    if (doc) {
        auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_MODIFICAVISTA));
        OperazioneUndo *op = step->AddUndo(UNDO_OTHER, table);
        op->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
        // The history takes the step over, so it is not deleted here. Without a document there is
        // no step, but the width is still stored.
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }
    // Held as a copy, so that the two SetColonnaParametro calls below both work with the field
    // number read here.
    const TipoColonna col = m_model->retrieveColonna(column);
    // With the minimum of 12 set in SetZelTableModel, dragging a column to 12 pixels hides it,
    // while 13 pixels are stored as its width.
    if (newWidth <= tbvVista->horizontalHeader()->minimumSectionSize()) {
        m_model->SetColonnaParametro(col.nrCampoDati, TipoColonna::ColVisibile, CStringConversione::fromBool(false));
        tbvVista->hideColumn(column);
    } else if (isRealVisible(col)) {
        // The reverse of the formula in aggiornaColonneVista. A width of 113 pixels at 96 dpi and
        // zoom 100 gives 113 * 254 / 96 = 298 units, with each division rounding down.
        const qint32 units = qint32((qint32(newWidth) * 254) / qint32(horizontalDpi()) * 100) / qint32(zoomPercent());
        CStringW px;
        px.ConvFromli(newWidth, true);
        CStringW un;
        un.ConvFromli(units, true);
        // The width is stored twice: in pixels as dragged, and in units free of resolution and
        // zoom. aggiornaColonneVista reads the units.
        m_model->SetColonnaParametro(col.nrCampoDati, TipoColonna::ColLargPx, px.toString());
        m_model->SetColonnaParametro(col.nrCampoDati, TipoColonna::ColLargUnit, un.toString());
    }
    AggiornaUndoRedoActions();
}

void TabDatiView::SysKey_SetSysKeyConValoriVariabili()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !cartellaOf(table) || !m_model)
        return;
    SysKey_SetSysKeyConValoriVariabili(table->GetDataID_CsKey1());
}

// Stores the shown view, the cursor and the scroll position under the given first key. The key is
// a parameter so that RigheEstrai can write this tab's state under the key of a new extract.
void TabDatiView::SysKey_SetSysKeyConValoriVariabili(const QString &firstKey)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    // Works on a copy with the hidden columns removed, so the stored column is a place among the
    // visible ones. Without a current cell, or for a field not found there, place 0 is stored.
    ColonnaList visible = m_model->getVistaAttuale();
    visible.TogliColonneNonVisibili();
    int place = 0;
    if (!visible.NcdGetNCol(currentNcd(), place))
        place = 0;
    const QString key2 = QStringLiteral("PARAMSHOWDATAUNIT");
    doc->SysKey_SetValue(qint64(m_model->getNrVistaAttuale()), firstKey, key2, QStringLiteral("vista"));
    doc->SysKey_SetValue(qint64(tbvVista->currentIndex().row()), firstKey, key2, QStringLiteral("riga"));
    doc->SysKey_SetValue(qint64(place), firstKey, key2, QStringLiteral("col"));
    // rowAt(0) is the row at the upper edge of the viewport, or -1 when there is none. The reading
    // side skips scrolling for a negative value.
    doc->SysKey_SetValue(qint64(tbvVista->rowAt(0)), firstKey, key2, QStringLiteral("scrollRiga"));
}

// The counterpart of the storing method: it reads the four values back and restores view, scroll
// position and cursor. Names and keys must stay the same on both sides.
void TabDatiView::SysKey_SetVaribiliConValoriSysKey()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    const QString key1 = table->GetDataID_CsKey1();
    const QString key2 = QStringLiteral("PARAMSHOWDATAUNIT");
    // A value that cannot be read counts as 0, so a table without stored state opens in view 0 at
    // the first row and column.
    auto read = [&](const char *name) {
        qint32 value = 0;
        if (!doc->SysKey_GetValue(value, key1, key2, QLatin1String(name)))
            value = 0;
        return value;
    };
    const qint32 vista = read("vista");
    const qint32 riga = read("riga");
    qint32 col = read("col");
    const qint32 scrollRiga = read("scrollRiga");

    // The stored place counts the visible columns of the stored view: it is
    // turned into a column of that view (the view shown now may differ).
    const ColonnaList stored = table->GetVisteList().ColonnaListGet(vista);
    ColonnaList visible = stored;
    visible.TogliColonneNonVisibili();
    qint32 ncd = 0;
    // Turns the visible place into a column number through the field. With the fields 5 (visible),
    // 7 (hidden) and 9 (visible), the stored place 1 is field 9, which is column 2 of the whole
    // list. When a lookup fails, col keeps the stored number.
    if (visible.NColGetNcd(col, ncd)) {
        int place = 0;
        if (stored.NcdGetNCol(ncd, place))
            col = place;
    }
    // View first, then scrolling, then the cursor. setVista moves the cursor by its own rule, so
    // the stored position is applied last, and the grid then scrolls only if that cell is outside
    // the visible part.
    setVista(vista);
    if (scrollRiga >= 0) {
        const int firstColumn = m_model->getNextVisibleColumnIndexInVista(-1);
        tbvVista->scrollTo(m_model->index(scrollRiga, qMax(0, firstColumn)), QAbstractItemView::PositionAtTop);
        // If no cell lies in the upper left corner after scrolling, the grid goes back to its
        // first row.
        if (!tbvVista->indexAt(QPoint(0, 0)).isValid())
            tbvVista->scrollTo(m_model->index(0, 0), QAbstractItemView::PositionAtTop);
    }
    SetCurrentPosition(Posizione(riga, col));
}

// ---------------------------------------------------------------------------
// Edit bar and cell editing

void TabDatiView::disconnectEditBar()
{
    // Null for signal and slot removes every connection from the edit bar to this tab, including
    // editingFinished, which exists only during an edit.
    if (m_editBar)
        disconnect(m_editBar, nullptr, this, nullptr);
}

// Makes the given line edit the edit bar of this tab, or with null gives up the present one. The
// old bar loses its connections and filter first, so at most one bar reports here. editingFinished
// is left out on purpose: editBarCellEditorGotFocus connects it when an edit begins.
void TabDatiView::editBarSetEdit(ZelLineEdit *edit)
{
    if (m_editBar) {
        disconnectEditBar();
        m_editBar->removeEventFilter(this);
    }
    if (edit) {
        connect(edit, &QLineEdit::textChanged, this, &TabDatiView::editBarCellEditorTextChanged);
        connect(edit, &ZelLineEdit::clickOk, this, &TabDatiView::editBarCellEditorClickOk);
        connect(edit, &ZelLineEdit::clickReset, this, &TabDatiView::editBarCellEditorClickReset);
        connect(edit, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus);
        connect(edit, &ZelLineEdit::completionDone, this, &TabDatiView::editBarCellEditorCompletionDone);
        edit->installEventFilter(this);
    }
    m_editBar = edit;
    if (m_delegate)
        m_delegate->setMirroringEditor(edit);
}

void TabDatiView::editBarReset()
{
    if (!m_editBar)
        return;
    disconnectEditBar();
    // An edit sets the length limit of its column on the bar. The bar may be used again elsewhere,
    // so it gets back 32767, the usual limit of a QLineEdit.
    m_editBar->setMaxLength(32767);
    m_editBar = nullptr;
}

// Shows the current cell in the edit bar. The delegate is told about the cell in any case, even
// when no bar is attached.
void TabDatiView::editBarUpdate()
{
    const QModelIndex current = tbvVista->currentIndex();
    if (m_delegate)
        m_delegate->setCurrentIndex(current);
    if (!m_editBar || !m_model)
        return;
    if (current.isValid()) {
        // The edit form of the value is shown and not the display form, because this text goes
        // back to the model when it is changed. A cell that cannot be edited makes the bar
        // read-only.
        m_editBar->setEditingValue(m_model->data(current, Qt::EditRole).toString());
        m_editBar->setReadOnly(!(m_model->flags(current) & Qt::ItemIsEditable));
    } else {
        m_editBar->clear();
    }
}

// Begins an edit in the bar. While idle the bar has gotFocus connected, and while editing it has
// editingFinished connected instead. The methods that end an edit swap them back, and a missing
// swap would lose an edit or start one twice.
void TabDatiView::editBarCellEditorGotFocus()
{
    const QModelIndex current = tbvVista->currentIndex();
    if (!isVisible() || !current.isValid() || !m_editBar || !m_model)
        return;
    if (!tableCheckBeforeEdit(current))
        return;
    m_cellEditorOpen = true;
    // Disconnected for the length of the edit: if the bar lost and regained the focus, this method
    // would otherwise run again and put the stored value over the typed text.
    disconnect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus);
    const QString text = m_model->data(current, Qt::EditRole).toString();
    // The model learns which cell is being edited and with what text. This index also marks that
    // an edit is under way, and the other edit bar methods return or store nothing when it is
    // invalid.
    m_model->setEditBarIndex(current);
    m_model->setEditBarText(text);
    m_editBar->setEditingValue(text);
    // The focus can go away while the completer is being prepared. The flag is cleared first and
    // dropping is held back; afterwards either the completer is removed, when the focus was lost,
    // or normal dropping is turned on again.
    m_editBar->setFocusLost(false);
    m_editBar->setDropCompleterOnFocusLoss(false);
    if (m_delegate)
        m_delegate->setCompleterToZelLineEdit(current, m_editBar, nullptr);
    const int maxLength = m_model->retrieveColonna(current.column()).defCampo.maxLunghezza;
    // A column without a limit of its own has 0 here and gets the general 32767.
    m_editBar->setMaxLength(maxLength > 0 ? maxLength : 32767);
    m_editBar->emitEditDataSetted(text);
    if (m_editBar->focusLost())
        m_editBar->removeZelCompleter();
    else
        m_editBar->setDropCompleterOnFocusLoss(true);
    // Connected last, so that losing the focus during the steps above does not store anything.
    connect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished,
            Qt::UniqueConnection);
}

// The bar's text also changes when the program sets it, as editBarUpdate does. Only a bar that has
// the focus and a cell under edit counts as typing; then the cell is repainted along with each
// change.
void TabDatiView::editBarCellEditorTextChanged(const QString &)
{
    if (!isVisible() || !m_editBar || !m_editBar->hasFocus() || !m_model)
        return;
    const QModelIndex cell = m_model->getEditBarIndex();
    if (!cell.isValid())
        return;
    m_model->setEditBarText(m_editBar->text());
    tbvVista->update(cell);
}

// Ends an edit by storing it. The event tells how it was confirmed and may be null.
void TabDatiView::editBarCellEditorClickOk(QEvent *event)
{
    m_cellEditorOpen = false;
    if (!isVisible() || !m_model || !m_editBar)
        return;
    const QModelIndex cell = m_model->getEditBarIndex();
    if (!cell.isValid())
        return;
    tbvVista->setUpdatesEnabled(false);
    // Must go before the focus returns to the grid at the end: leaving the bar emits
    // editingFinished, and the same text would be stored a second time.
    disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
    if (m_delegate)
        m_delegate->setModelData(m_editBar, m_model, cell);
    m_model->setEditBarIndex(QModelIndex());
    connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus, Qt::UniqueConnection);
    tbvVista->clearSelection();
    tbvVista->setUpdatesEnabled(true);
    tbvVista->setCurrentIndex(cell);
    // Tab moves one cell to the right after storing and Backtab one to the left. Any other key,
    // and a null event, leaves the cursor on the edited cell.
    if (event && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab)
            tbvVista->selectNextCell(ZelTableView::directionRight);
        else if (key == Qt::Key_Backtab)
            tbvVista->selectNextCell(ZelTableView::directionLeft);
    }
    tbvVista->setFocus(Qt::OtherFocusReason);
}

// Ends an edit without storing it. The order matters: the signal is disconnected before the focus
// moves, since the loss of focus would otherwise store the text that is being given up.
void TabDatiView::editBarCellEditorClickReset()
{
    m_cellEditorOpen = false;
    if (!isVisible() || !m_model || !m_editBar)
        return;
    const QModelIndex cell = m_model->getEditBarIndex();
    if (!cell.isValid())
        return;
    disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
    tbvVista->setFocus(Qt::OtherFocusReason);
    m_model->setEditBarIndex(QModelIndex());
    // Repaints the cell after the edit index has been cleared, so that it no longer shows the
    // typed text.
    tbvVista->update(cell);
    connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus, Qt::UniqueConnection);
}

void TabDatiView::editBarCellEditorEditingFinished()
{
    editBarCellEditorLeaveEdit();
}

// Ends an edit when the focus leaves the bar or a completion was chosen. The text is stored,
// unless the bar says that it is meant for the cell's command.
void TabDatiView::editBarCellEditorLeaveEdit()
{
    m_cellEditorOpen = false;
    if (!isVisible() || !m_model || !m_editBar)
        return;
    disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
    const QModelIndex cell = m_model->getEditBarIndex();
    if (cell.isValid() && m_editBar->getExecuteMacroOnCompletionDone()) {
        // The typed text is the cell command's input, not the cell's value.
        m_model->setEditBarIndex(QModelIndex());
        // EseguiMacro works on the current cell, so the edited cell is made current before the
        // call.
        tbvVista->setCurrentIndex(cell);
        EseguiMacro(m_editBar->text());
    } else if (cell.isValid() && m_delegate) {
        m_delegate->setModelData(m_editBar, m_model, cell);
    }
    m_model->setEditBarIndex(QModelIndex());
    if (cell.isValid())
        tbvVista->setCurrentIndex(cell);
    connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus, Qt::UniqueConnection);
    // Reads the value back from the model, because what was stored can be written differently from
    // what was typed.
    if (cell.isValid())
        m_editBar->setEditingValue(m_model->data(cell, Qt::EditRole).toString());
}

void TabDatiView::editBarCellEditorCompletionDone()
{
    if (!isVisible())
        return;
    editBarCellEditorLeaveEdit();
    tbvVista->setFocus(Qt::OtherFocusReason);
}

// Watches two objects: the viewport of the grid, only to note the modifier keys of mouse clicks,
// and the edit bar, to take over some keys. Returning true stops the event and false lets it go
// on.
bool TabDatiView::eventFilter(QObject *object, QEvent *event)
{
    if (object == tbvVista->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // Returning false matters here: the grid still has to handle the click itself.
        m_lastClickModifiers = static_cast<QMouseEvent *>(event)->modifiers();
        return false;
    }
    if (!m_editBar || object != m_editBar || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence sequence = sequenceOf(key);
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4))) {
        CampoRiprendiDaSopraPoiNext();
        return true;
    }
    // These keys come from the user's key settings. They store the text and go one cell down or
    // up; the null event keeps editBarCellEditorClickOk from moving the cursor as well.
    const bool endOfBlock = exact(sequence, zelKeySequence::get(zelKeySequence::keyEndOfBlock));
    const bool startOfBlock = exact(sequence, zelKeySequence::get(zelKeySequence::keyStartOfBlock));
    if (endOfBlock || startOfBlock) {
        m_editBar->deselect();
        m_editBar->btnOkClicked(nullptr);
        tbvVista->selectNextCell(endOfBlock ? ZelTableView::directionDown : ZelTableView::directionUp);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keys end here with true. If Tab reached Qt, it would move the focus to another
        // widget instead of the next cell.
        m_editBar->deselect();
        m_editBar->btnOkClicked(event);
        return true;
    // The edit is given up, but the key goes on, so that whoever else listens for Escape also gets
    // it.
    case Qt::Key_Escape:
        m_editBar->btnResetClicked();
        return false;
    default:
        return false;
    }
}

// Guards the commands that work from a first to a last row or column: with gaps in the selection
// those bounds would include cells the user did not select. The message is posted here, so callers
// just return.
bool TabDatiView::selezioneContigua(const TabViewSelection &selection)
{
    if (selection.isContiguos())
        return true;
    postMessage(AppMsg(AppMsg::ERR_SELEZIONENONCONTIGUA), GetTabDati(), false);
    return false;
}

// Asks the model why the cell may not be edited. An empty answer permits the edit; any other text
// is itself the message for the user.
bool TabDatiView::tableCheckBeforeEdit(const QModelIndex &index)
{
    if (!m_model)
        return false;
    const QString refusal = m_model->data(index, ZelTableModel::EditRefusalRole).toString();
    if (refusal.isEmpty())
        return true;
    // An edit begun from the bar must not leave the cursor in it after a refusal, so the focus
    // goes back to the grid.
    if (m_editBar && m_editBar->hasFocus())
        tbvVista->setFocus(Qt::OtherFocusReason);
    if (MsgMgr *msg = ToolMgr::GetMsgMgr())
        msg->Aggiungi(refusal, GetTabDati(), -1, 0);
    return false;
}

void TabDatiView::tableBeforeDoubleClick(QModelIndex index, beforeQEvent &e)
{
    if (tableCheckBeforeEdit(index))
        tbvVista->edit(index);
    // Marked as handled also after a refusal. The edit was started above, if at all, and the
    // grid's own double click must not start another.
    e.handled = true;
}

// The flag is read by closeEditorsForCommand, which must know whether a cell editor has to be
// closed. The floating tool bar makes room for the editor.
void TabDatiView::delegateEditorCreated()
{
    m_cellEditorOpen = true;
    if (m_tbrFloating)
        m_tbrFloating->hide();
}

void TabDatiView::delegateEditorClosed()
{
    m_cellEditorOpen = false;
    editBarUpdate();
}

// Stores whatever is being typed, in the edit bar or in a cell, before a command that needs the
// finished value. When neither has the focus, nothing happens.
void TabDatiView::CloseAndCommitEditor()
{
    if (!m_model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    if (m_editBar && m_editBar->hasFocus()) {
        // The edit bar first: its editingFinished would otherwise store the
        // cleared text when the focus moves.
        disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
        // Without an edit under way there is nothing to store, and only the focus moves.
        if (m_model->getEditBarIndex().isValid())
            editBarCellEditorLeaveEdit();
        tbvVista->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    auto *editor = qobject_cast<ZelLineEdit *>(focus);
    if (!editor || !current.isValid())
        return;
    // Read before the editor is closed, because closing takes the editor away and its text with
    // it.
    const QString text = editor->text();
    // Closing drops the delegate's filter first: nothing is committed on the
    // way, the text is stored once below.
    tbvVista->closePersistentEditor(current);
    tbvVista->setFocus(Qt::OtherFocusReason);
    m_model->setData(current, text, Qt::EditRole);
    delegateEditorClosed();
}

// ---------------------------------------------------------------------------
// Navigation, selection and keys

QPair<int, qint32> TabDatiView::GetCurrentPosition()
{
    // Gives row -1 and field 0 when there is no current cell; IsCurrentPosition uses the same two
    // values as wildcards.
    const QModelIndex current = tbvVista->currentIndex();
    return qMakePair(current.isValid() ? current.row() : -1, currentNcd());
}

// Row -1 and field 0 stand for any: (7, 0) asks only whether the cursor is on row 7, and (-1, 0)
// is true wherever it stands.
bool TabDatiView::IsCurrentPosition(int row, qint32 ncd)
{
    const QPair<int, qint32> at = GetCurrentPosition();
    return (row == -1 || row == at.first) && (ncd == 0 || ncd == at.second);
}

// Returns -1 when no cell is current. The commands below test for this, or raise it to 0 where an
// empty table is allowed.
int TabDatiView::currentRow() const
{
    return tbvVista->currentIndex().row();
}

// Answers for the shown view only. A field which that view does not contain counts as not visible.
bool TabDatiView::campoVisibile(qint32 ncd) const
{
    if (!m_model)
        return false;
    for (const TipoColonna &column : m_model->getVistaAttuale().colonne)
        if (column.nrCampoDati == ncd)
            return column.visibile;
    return false;
}

// Places the cursor by field number, whatever column holds that field in the shown view. If the
// field is absent or hidden, the cursor keeps its present column, and if that one is hidden too it
// goes to the first visible column.
void TabDatiView::SetCurrentPosition(int row, qint32 ncd)
{
    if (!m_model)
        return;
    tbvVista->setFocus(Qt::OtherFocusReason);
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).nrCampoDati == ncd && isRealVisible(columns.at(i))) {
            tbvVista->setCurrentIndex(m_model->index(row, i));
            return;
        }
    }
    const QModelIndex current = tbvVista->currentIndex();
    if (current.isValid() && !tbvVista->isColumnHidden(current.column()))
        tbvVista->setCurrentIndex(m_model->index(row, current.column()));
    else
        tbvVista->setCurrentIndex(m_model->index(row, m_model->getNextVisibleColumnIndexInVista(-1)));
}

// Unlike the overload with a field number, this one takes the column's position in the shown view,
// counting hidden columns. The focus stays where it is.
void TabDatiView::SetCurrentPosition(const Posizione &position)
{
    if (!m_model)
        return;
    tbvVista->setCurrentIndex(m_model->index(int(position.row), int(position.column)));
}

// Moves the cursor and lets the caller decide through the flags what happens to the selection. A
// position outside the table is ignored, and the grid scrolls only when the flags include Current.
void TabDatiView::SetSelection(const Posizione &position, QItemSelectionModel::SelectionFlags flags)
{
    if (!m_model)
        return;
    const QModelIndex index = m_model->index(int(position.row), int(position.column));
    if (!index.isValid())
        return;
    tbvVista->selectionModel()->setCurrentIndex(index, flags);
    if (flags & QItemSelectionModel::Current)
        tbvVista->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TabDatiView::SetFocusOnFirstVisibleCell()
{
    if (!m_model)
        return;
    // The search for the next visible row or column starts after the given index, so -1 yields the
    // first one.
    tbvVista->setCurrentIndex(m_model->index(m_model->getNextVisibleRowIndexInVista(-1),
                                             m_model->getNextVisibleColumnIndexInVista(-1)));
}

void TabDatiView::VaiAllaRiga()
{
    if (!m_model)
        return;
    // The user counts rows from 1. With the cursor on index 4 the dialog proposes 5, and typing 12
    // leads to index 11.
    int value = qMax(0, currentRow()) + 1;
    if (!InputDialog::InputInt(tr2("Go to row"), value, 1, m_model->rowCount(), this))
        return;
    const int column = tbvVista->currentIndex().isValid() ? tbvVista->currentIndex().column()
                                                          : m_model->getNextVisibleColumnIndexInVista(-1);
    tbvVista->setCurrentIndex(m_model->index(value - 1, column));
}

// Sees each key before the grid does. Setting handled keeps the key from the grid; leaving it
// unset passes the key on. The tests run from keys that start editing, through fixed commands,
// down to ordinary characters.
void TabDatiView::TableBeforeKeyPress(beforeQKeyEvent &e)
{
    QKeyEvent *event = e.keyEvent;
    if (!event || !m_model)
        return;
    const QKeySequence sequence = sequenceOf(event);
    const int key = event->key();
    const bool editKey = exact(sequence, zelKeySequence::getEditKey());
    bool startEdit = false;
    // Qt numbers its special keys from Key_Escape upwards, so this branch holds the printable
    // keys. Of these only the space bar and a configured edit key open the editor here; the others
    // are treated further down.
    if (key < Qt::Key_Escape) {
        if (key == Qt::Key_Space || editKey)
            startEdit = true;
    } else if (key == Qt::Key_Escape) {
        // The clipboard is emptied only while a frame of copied cells is showing. The key itself
        // goes on to the grid.
        if (m_delegate && m_delegate->hasCopiedCells())
            ZelClipboard::clear();
        return;
    } else if (key == Qt::Key_Backspace) {
        startEdit = true;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Alt with Enter goes one row down. Enter without Alt is left to the grid.
        if (event->modifiers() & Qt::AltModifier) {
            tbvVista->selectNextCell(ZelTableView::directionDown);
            e.handled = true;
        }
        return;
    } else if (editKey) {
        startEdit = true;
    }

    const QModelIndex current = tbvVista->currentIndex();
    if (startEdit) {
        e.handled = true;
        if (!current.isValid() || !tableCheckBeforeEdit(current))
            return;
        if (m_delegate) {
            // The delegate must know the key before edit is called, since the call creates the
            // editor at once.
            m_delegate->setLastKey(key);
            m_delegate->setLastEventType(QEvent::KeyPress);
        }
        tbvVista->edit(current);
        if (editKey)
            e.handled = false;
        return;
    }

    // Worked out here, but used only when a character is typed: the commands in between do their
    // own checks or do not write.
    const bool editable = current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable);
    if (event->matches(QKeySequence::Delete)) {
        eliminaContenutoSelezioneConUndo(AppText::UNDO_MODIFICA);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::Key_PageDown))) {
        emit gotoTab(true);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::Key_PageUp))) {
        emit gotoTab(false);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::ALT | Qt::Key_PageDown))) {
        stepViewLabel(true);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::ALT | Qt::Key_PageUp))) {
        stepViewLabel(false);
        e.handled = true;
        return;
    }
    if (exact(sequence, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4))) {
        CampoRiprendiDaSopraPoiNext();
        e.handled = true;
        return;
    }
    // Keys without text, such as the arrows, are left to the grid. The commands with modifiers had
    // to be tested before, because such keys may well carry a text.
    if (event->text().isEmpty())
        return;
    if (!current.isValid())
        return;
    if (!editable) {
        // Called just for its message: typing on a locked cell tells the user why it is refused,
        // and the character is swallowed.
        tableCheckBeforeEdit(current);
        e.handled = true;
        return;
    }
    // A dot is a short cut in two kinds of column: a date cell gets today's date and a time cell
    // the present time, without opening the editor. In any other column the dot goes on like any
    // character.
    if (event->text().startsWith(QLatin1Char('.'))) {
        const qint32 kind = m_model->retrieveColonna(current.column()).defCampo.tipoValore;
        if (kind == TVC_Data) {
            m_model->setData(current, QLocale().toString(ZelClock::today(), QLocale::ShortFormat), Qt::EditRole);
            e.handled = true;
        } else if (kind == TVC_Ora) {
            m_model->setData(current, ZelClock::now().time(), Qt::EditRole);
            e.handled = true;
        }
    }
}

// A click with Alt held asks for the account card of the cell. Whether Alt was held is known from
// eventFilter, which saw the mouse event before the grid emitted clicked.
void TabDatiView::tableClicked(const QModelIndex &index)
{
    if (!index.isValid() || !m_model)
        return;
    if (!(m_lastClickModifiers & Qt::AltModifier))
        return;
    const ZDTabDati *table = GetTabDati();
    emit SchedaContoRequested(table ? int(table->GetTipoDataUnit()) : 0, index.row(),
                              m_model->retrieveColonna(index.column()).nrCampoDati,
                              m_model->data(index, Qt::DisplayRole).toString());
}

// Keeps count and sum of the selected numbers ready for RecuperaInfo, which shows them.
void TabDatiView::tableSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    // Cleared before the early returns, so that a selection which is not summed does not leave the
    // result of the one before.
    m_selectionSum.clear();
    m_selectionCount = 0;
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (!m_model || !settings || !settings->sumSelection)
        return;
    // Counted from the ranges: no list of every selected cell for a
    // selection of whole rows or of the whole table.
    const QItemSelection selection = tbvVista->selectionModel()->selection();
    qint64 cells = 0;
    // Multiplied in 64 bits: 3 columns by 100000 rows give 300000 cells without looking at one of
    // them. Below two cells there is nothing to add up.
    for (const QItemSelectionRange &range : selection)
        cells += qint64(range.width()) * range.height();
    if (cells < 2)
        return;
    // The visible Number and Amount columns of each range, summed down
    // their rows in the table.
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return;
    CStringW sum;
    long count = 0;
    for (const QItemSelectionRange &range : selection) {
        for (int c = range.left(); c <= range.right(); ++c) {
            const TipoColonna column = m_model->retrieveColonna(c);
            if (!isRealVisible(column)
                || (column.defCampo.tipoValore != TVC_Numero && column.defCampo.tipoValore != TVC_Importo))
                continue;
            // The grid can show more rows than the table holds, such as an empty line at the
            // bottom. The range is cut to the last stored row.
            const qint64 last = qMin<qint64>(range.bottom(), table->GetRigaList()->count() - 1);
            QString stored;
            for (qint64 r = range.top(); r <= last; ++r) {
                if (!table->CampoDatiGet(r, column.nrCampoDati, stored) || stored.isEmpty())
                    continue;
                // The values are added in their stored text form, with the rounding of the column.
                // Empty cells are skipped, so the count covers only cells that hold a value.
                sum.ImportoAddiziona(CStringW(stored), column.defCampo.arrotonda);
                ++count;
            }
        }
    }
    if (sum.isEmpty())
        sum = QStringLiteral("0");
    m_selectionSum = sum.toString();
    m_selectionCount = count;
}

// Follows changes made to the model, whatever their source: the edit bar gets the present value,
// also as the text it returns to on reset.
void TabDatiView::modelDataHasChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (m_editBar && m_model) {
        const QModelIndex current = tbvVista->currentIndex();
        const QString text = current.isValid() ? m_model->data(current, Qt::EditRole).toString() : QString();
        m_editBar->setText(text);
        m_editBar->setResetValue(text);
    }
    // A tab without the focus stays quiet, and so does a change that does not touch the cursor's
    // row. This keeps currentChanged, which updates several actions, from being sent for changes
    // nobody is looking at.
    if (!hasFocus() && !tbvVista->hasFocus())
        return;
    const int row = currentRow();
    if (row >= topLeft.row() && row <= bottomRight.row())
        emit currentChanged();
}

void TabDatiView::focusInEvent(QFocusEvent *event)
{
    ZelUnitView::focusInEvent(event);
    // The tab itself has nothing to type into, so the focus is handed on to the grid.
    tbvVista->setFocus(Qt::OtherFocusReason);
}

void TabDatiView::showEvent(QShowEvent *event)
{
    ZelUnitView::showEvent(event);
    // Without a cursor, the cell just inside the upper left corner becomes current when the tab is
    // shown.
    if (!tbvVista->currentIndex().isValid())
        tbvVista->setCurrentIndex(tbvVista->indexAt(QPoint(1, 1)));
}

// ---------------------------------------------------------------------------
// Clipboard and row buffer

QRect TabDatiView::copiedArea() const
{
    // Columns are the x axis and rows the y axis. Both corners belong to the area, so columns 2 to
    // 4 give a width of 3.
    return QRect(QPoint(m_copiedLeft, m_copiedTop), QPoint(m_copiedRight, m_copiedBottom));
}

// Remembers what is copied and where. The view is a view number when cells were copied, -2 when
// whole rows were copied, and -1 when nothing is. The bounds are inclusive, and for cells the
// columns are positions in that view.
void TabDatiView::setCopiedArea(int view, int top, int bottom, int left, int right)
{
    m_copiedView = view;
    m_copiedTop = top;
    m_copiedBottom = bottom;
    m_copiedLeft = left;
    m_copiedRight = right;
}

// Copies the selected cells to the clipboard and frames them. The rows they lie in go into the row
// buffer as well, so that inserting copied rows also works after a plain copy.
void TabDatiView::EditCopy()
{
    if (!m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    RigheCopy(false);
    // RigheCopy has just recorded the area as whole rows. That record is removed here and replaced
    // below by the cells really selected.
    ClipboardAreaReset();
    connectClipboard(false);
    m_model->copyToClipboard(selection);
    connectClipboard(true);
    setCopiedArea(m_model->getNrVistaAttuale(), selection.m_minRow, selection.m_maxRow, selection.m_minColumn,
                  selection.m_maxColumn);
    if (m_delegate)
        m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
    ClipboardAreaUpdate();
}

void TabDatiView::EditCut()
{
    EditCopy();
    // The cells are about to be emptied, so no frame should go on marking them as copied.
    ClipboardAreaReset();
    // The text id is more than a label: for UNDO_TAGLIA the called method leaves the clipboard
    // alone, which has just been filled.
    eliminaContenutoSelezioneConUndo(AppText::UNDO_TAGLIA);
}

void TabDatiView::EditInsert()
{
    EditPaste(true);
}

// Pastes the clipboard at the cursor or over the selection; with insertRows the model makes room
// by inserting. The model does the writing and reports the last cell written together with a
// result.
void TabDatiView::EditPaste(bool insertRows)
{
    if (!m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    tbvVista->setUpdatesEnabled(false);
    const QModelIndex current = tbvVista->currentIndex();
    // Taken before pasting, because the new selection is to run from here to the last written
    // cell. An empty selection means the cursor is the corner.
    QModelIndex topLeft = selection.isEmpty() ? current : selection.topLeftIndex();
    if (!topLeft.isValid())
        topLeft = current;
    QModelIndex written;
    const ZelTableModel::PasteResult result = m_model->pasteFromClipboard(current, selection, written, insertRows);
    if (written.isValid()) {
        tbvVista->clearSelection();
        tbvVista->selectionModel()->select(QItemSelection(topLeft, written), QItemSelectionModel::Select);
        // NoUpdate moves the cursor back without disturbing the selection made in the line above.
        tbvVista->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        tbvVista->scrollTo(current, QAbstractItemView::EnsureVisible);
    }
    tbvVista->setUpdatesEnabled(true);
    tbvVista->viewport()->update();
    // Painting is on again before a message is posted. The results not listed here end without a
    // message.
    switch (result) {
    case ZelTableModel::protectedRow:
        postMessage(AppMsg(AppMsg::ERR_RIGHEPROT), GetTabDati(), true);
        break;
    case ZelTableModel::protectedTable:
        postMessage(AppMsg(AppMsg::ERR_TABPROT), GetTabDati(), true);
        break;
    case ZelTableModel::destinationBeyondLimits:
        postMessage(AppMsg(AppMsg::ERR_ZONACOPIAGRANDE), GetTabDati(), true);
        break;
    default:
        break;
    }
}

// Copies whole rows into the program's row buffer and, on request, their visible cells to the
// clipboard. RighePaste takes its rows from the buffer and not from the clipboard.
void TabDatiView::RigheCopy(bool copyToClipboard)
{
    ZDTabDati *table = GetTabDati();
    CopiaRigheBuffer *buffer = ToolMgr::GetCopyRigheBuffer();
    if (!table || !m_model || !buffer)
        return;
    ClipboardAreaReset();
    // Emptied before the selection is checked, so after a refused copy there are no older rows
    // left to paste by mistake.
    buffer->clear();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    int top = selection.m_minRow;
    int bottom = selection.m_maxRow;
    // The qualified call tests the list of selected ranges itself. With none, the row of the
    // cursor is copied.
    if (selection.QItemSelection::isEmpty()) {
        top = bottom = currentRow();
    }
    // View -2 marks whole rows, which restoreCopiedFrame then frames in any view.
    setCopiedArea(-2, top, bottom, m_model->getNextVisibleColumnIndexInVista(-1), m_model->getLastVisibleColumn());
    // The end is cut to the last row the table stores, since the grid may show an empty line after
    // it. Without a current row top is -1 and the buffer stays empty.
    if (top >= 0)
        buffer->CopiaRighe(table, top, qMin<qint64>(bottom, table->GetRigaList()->count() - 1));
    if (copyToClipboard) {
        connectClipboard(false);
        m_model->copyToClipboard(m_copiedTop, m_copiedBottom, m_copiedLeft, m_copiedRight);
        connectClipboard(true);
        if (m_delegate)
            m_delegate->setCopiedCells(m_copiedLeft, m_copiedRight, m_copiedTop, m_copiedBottom);
        ClipboardAreaUpdate();
    }
    if (QAction *paste = action(QStringLiteral("actRighePaste")))
        paste->setEnabled(!buffer->isEmpty());
}

// Inserts the buffered rows as one undoable step. A negative argument means in front of the
// selection or the current row; RigheDuplica passes the row after the copied block instead.
void TabDatiView::RighePaste(int insertDaRiga)
{
    ZDTabDati *table = GetTabDati();
    CopiaRigheBuffer *buffer = ToolMgr::GetCopyRigheBuffer();
    if (!table || !m_model || !buffer || buffer->isEmpty())
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    WaitToolStep progress(AppText(AppText::WAIT_OPERAZIONEINCORSO), buffer->count());
    int at = insertDaRiga;
    if (at < 0) {
        const TabViewSelection selection(tbvVista->selectionModel());
        if (!selezioneContigua(selection))
            return;
        at = selection.isEmpty() ? currentRow() : selection.m_minRow;
    }
    if (at < 0)
        at = 0;
    // Cut to the number of stored rows, so that the cursor on the empty bottom line appends the
    // rows at the end.
    at = int(qMin<qint64>(at, table->GetRigaList()->count()));
    ZelCartella *doc = cartellaOf(table);
    auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHEINCOLLA));
    qint64 inserted = 0;
    for (qint64 i = 0; i < buffer->count(); ++i) {
        TipoRiga row;
        buffer->RigaGet(i, row, table);
        // The pasted rows are ordinary new rows: protection is taken off the copy and field 2 is
        // emptied, while the rows in the buffer keep both.
        row.protezione = 0;
        row.CampoDatiSet(2, QString());
        // Three rows pasted at 5 go to 5, 6 and 7, in the order of the buffer. A failed insert
        // ends the loop, and the rows before it stay.
        if (!table->RigheInsert(at + i, row, true))
            break;
        ++inserted;
        if (ZelAction *action = table->GetZelAction())
            action->ChangeNotifyRigaAfter(qint32(table->GetTipoDataUnit()), at + i, -1);
        progress.Step();
        // Cancelling does not take back what was inserted; the rows so far remain and can be
        // undone together.
        if (ToolMgr::GetWaitTool() && ToolMgr::GetWaitTool()->CancelPending())
            break;
    }
    // Recorded after the loop because only now the real number of rows is known. After a failure
    // or a cancel, undo must remove just the rows that came in.
    step->AddUndo(UNDO_INSERT, table, at, qint32(inserted));
    tbvVista->clearSelection();
    tbvVista->setIndexAtRow(at);
    if (doc) {
        // The history becomes the owner of the step. Without a document nobody would take it, so
        // it is deleted in the other branch.
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
        doc->ChangeNotifyAfterCommand(true);
    } else {
        delete step;
    }
    tbvVista->viewport()->update();
}

// Repaints only the outline of the copied area: the first and last column, then the top and bottom
// row. The cells inside do not change with the frame. View -1 means no area; -2, for whole rows,
// goes through.
void TabDatiView::ClipboardAreaUpdate()
{
    if (m_copiedView == -1 || !m_model)
        return;
    for (int r = m_copiedTop; r <= m_copiedBottom; ++r) {
        tbvVista->update(m_model->index(r, m_copiedLeft));
        tbvVista->update(m_model->index(r, m_copiedRight));
    }
    for (int c = m_copiedLeft; c <= m_copiedRight; ++c) {
        tbvVista->update(m_model->index(m_copiedTop, c));
        tbvVista->update(m_model->index(m_copiedBottom, c));
    }
}

// The order is fixed: the delegate forgets the frame, the old outline is repainted without it, and
// only then are the bounds erased. Erasing them first would leave the old lines on the screen.
void TabDatiView::ClipboardAreaReset()
{
    if (m_delegate)
        m_delegate->resetCopiedCells();
    ClipboardAreaUpdate();
    setCopiedArea(-1, -1, -1, -1, -1);
}

// Empties the selected cells, or the current one, with undo. It serves both Delete and Cut, told
// apart by the text id.
void TabDatiView::eliminaContenutoSelezioneConUndo(int textId)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    // Delete ends a pending copy, since the copied cells may be the ones emptied. For a cut the
    // clipboard holds the cut content and must stay.
    if (m_delegate && m_delegate->hasCopiedCells() && textId != AppText::UNDO_TAGLIA)
        ZelClipboard::clear();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    if (selection.isEmpty()) {
        const QModelIndex current = tbvVista->currentIndex();
        if (!current.isValid() || !tableCheckBeforeEdit(current))
            return;
        // A cell that is already empty is not written, so it leaves no step behind.
        if (!m_model->data(current, Qt::DisplayRole).toString().isEmpty())
            m_model->setData(current, QString(), Qt::EditRole);
        return;
    }
    // All or nothing: one protected row in the range refuses the command before any cell is
    // emptied.
    if (!tdvRigheNonProtette(m_model, selection.m_minRow, selection.m_maxRow, table, true))
        return;
    tbvVista->setUpdatesEnabled(false);
    // Selected whole rows are reset entirely. Otherwise only the visible cells are emptied, so a
    // hidden column inside the selection keeps its values.
    if (selection.isRowSelection())
        m_model->resetRowsConUndo(selection.sortedIndexes(), textId);
    else
        m_model->resetCellsConUndo(selection.sortedVisiblesIndexes(tbvVista), textId);
    tbvVista->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// Undo and redo

bool TabDatiView::UndoEnabled(QString &text) const
{
    return undoRedoEnabled(false, text);
}

bool TabDatiView::RedoEnabled(QString &text) const
{
    return undoRedoEnabled(true, text);
}

// Undo and redo read the same history from its two ends.
bool TabDatiView::undoRedoEnabled(bool redo, QString &text) const
{
    const ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    StoriaUndo *history = doc ? doc->GetStoriaUndo() : nullptr;
    // The text is filled in on every path, because AggiornaUndoRedoActions shows it even when the
    // command is disabled: the name of the step, a general text if it has none, or the text saying
    // there is nothing to undo or redo.
    if (table && history && (redo ? history->IsRedoValid(table) : history->IsUndoValid(table))) {
        const QString step = redo ? history->GetStringRedo() : history->GetStringUndo();
        if (step.isEmpty())
            text = AppText(redo ? AppText::REDO_DEFAULT : AppText::UNDO_DEFAULT).translate();
        else
            text = AppText(redo ? AppText::REDO_COMPOSE : AppText::UNDO_COMPOSE).addArg(step).translate();
        return true;
    }
    text = AppText(redo ? AppText::REDO_NIENTE : AppText::UNDO_NIENTE).translate();
    return false;
}

void TabDatiView::Undo()
{
    undoRedo(false);
}

void TabDatiView::Redo()
{
    undoRedo(true);
}

// Runs one step of the document's history and then puts view and cursor right. Validity is asked
// for this table, although the history belongs to the whole document.
void TabDatiView::undoRedo(bool redo)
{
    // The selection is dropped first, as its rows and columns may not exist any more after the
    // step.
    tbvVista->clearSelection();
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    StoriaUndo *history = doc->GetStoriaUndo();
    if (redo ? !history->IsRedoValid(table) : !history->IsUndoValid(table))
        return;
    tbvVista->setUpdatesEnabled(false);
    if (redo)
        history->RedoOperazione();
    else
        history->UndoOperazione();
    doc->ChangeNotifyAfterCommand(true);
    // The step may have changed the views themselves, for example a column width. Setting the
    // present view again lays the columns out anew.
    setVista(m_model->getNrVistaAttuale());
    // The history's cursor is used only if the step concerned this table. Row -1 and column 0 mean
    // that the step does not say, and then the present row or field is kept. The column here is a
    // field number.
    if (history->GetPosizioneDataUnit() == table) {
        const Posizione at = history->GetPosizioneCursore();
        const int row = at.row == -1 ? currentRow() : int(at.row);
        const qint32 ncd = at.column == 0 ? currentNcd() : qint32(at.column);
        SetCurrentPosition(row, ncd);
    }
    tbvVista->setUpdatesEnabled(true);
    AggiornaUndoRedoActions();
}

// ---------------------------------------------------------------------------
// Information and help

void TabDatiView::RecuperaInfo(InfoMessages &info)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    const qint32 tableType = qint32(table->GetTipoDataUnit());
    if (ZelAction *action = table->GetZelAction()) {
        QString command;
        if (action->EseguiMacroEnabled(command, tableType, current.row(), currentNcd()))
            info.AddInfo(command, QString());
        action->RecuperaInfo(info, tableType, current.row(), currentNcd());
    }
    // Shown counting from 1: index 4 in 120 rows gives 5/120. Without a current cell the row is -1
    // and the text begins with 0.
    info.m_position = QStringLiteral("%1/%2").arg(current.row() + 1).arg(m_model->rowCount());
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // A single number is not worth a sum, so at least two are needed. The conversion for display
    // is done on a copy, and m_selectionSum keeps the stored form.
    if (settings && settings->sumSelection && m_selectionCount > 1) {
        CStringW sum(m_selectionSum);
        sum.ConvSNumToIntImporto();
        info.m_selection = tr2("Count: %1").arg(m_selectionCount) + QStringLiteral("     ")
                           + tr2("Sum: %1").arg(sum.toString());
    } else {
        info.m_selection.clear();
    }
}

// Opens the topic of the first message that RecuperaInfo finds for the present cell, so help
// follows the cursor. Returns false when there is none.
bool TabDatiView::OpenHelp()
{
    InfoMessages info;
    RecuperaInfo(info);
    const QString id = info.GetIdFirstMessage();
    if (id.isEmpty())
        return false;
    HelpMgr::ShowTopic(id);
    return true;
}

// ---------------------------------------------------------------------------
// Actions and menus

namespace {

// One action of the tab: its object name, icon, shortcut and whether the
// command is available now. Names follow the slots they trigger.
struct ActionDef
{
    // Used for every lookup with action(), and also by its wording: the methods that refresh the
    // actions choose groups by prefix or part of the name.
    const char *name;
    // Null for an action without an icon.
    const char *icon;
    // When both keys are given, this one wins, since CreateActions looks at zelKey only if this is
    // negative.
    int standardKey;  // QKeySequence::StandardKey, or -1
    int zelKey;       // zelKeySequence number, or -1
    bool checkable;
};

// The order is part of the contract: kTexts follows it, and retranslateUi pairs the action at each
// index with the entry at the same index. An action added here needs its text at the same place
// there.
const ActionDef kActions[] = {
    {"actUndo", "undo", QKeySequence::Undo, -1, false},
    {"actRedo", "redo", QKeySequence::Redo, -1, false},
    {"actEditCut", "cut", QKeySequence::Cut, -1, false},
    {"actEditCopy", "copy", QKeySequence::Copy, -1, false},
    {"actEditPaste", "paste", QKeySequence::Paste, -1, false},
    {"actEditInsert", nullptr, -1, -1, false},
    {"actSelectAll", nullptr, QKeySequence::SelectAll, -1, false},
    {"actCampoRiprendiDaSopra", "ricopia", -1, zelKeySequence::keyTakeFromAbove, false},
    {"actEseguiMacro", "execute", -1, zelKeySequence::keyExecuteMacro, false},
    {"actRigheInsert", nullptr, -1, zelKeySequence::keyRowsInsert, false},
    {"actRigheAdd", "rigaadd", -1, -1, false},
    {"actRigheAddOne", "rigaadd", -1, zelKeySequence::keyRowAdd, false},
    {"actRigheDuplica", nullptr, -1, -1, false},
    {"actRigheCopy", nullptr, -1, zelKeySequence::keyRowsCopy, false},
    {"actRigheDelete", "rigadel", -1, zelKeySequence::keyRowsDelete, false},
    {"actRighePaste", nullptr, -1, zelKeySequence::keyRowsPaste, false},
    {"actRigheProteggi", nullptr, -1, -1, false},
    {"actRigheSproteggi", nullptr, -1, -1, false},
    {"actTestoFind", "find", QKeySequence::Find, -1, false},
    {"actTestoFindNext", "findnext", QKeySequence::FindNext, -1, false},
    {"actTestoReplace", nullptr, QKeySequence::Replace, -1, false},
    {"actCampoRinomina", nullptr, -1, -1, false},
    {"actVaiAllaRiga", nullptr, -1, zelKeySequence::keyGoToRow, false},
    {"actVaiAllaRigaCollegata", nullptr, -1, zelKeySequence::keyGoToLinkedRow, false},
    {"actRigheSort", nullptr, -1, -1, false},
    {"actRigheEstrai", nullptr, -1, -1, false},
    {"actRigheEsportaExcel", nullptr, -1, -1, false},
    {"actRigheEsportaHtml", nullptr, -1, -1, false},
    {"actRigheEsportaPdf", nullptr, -1, -1, false},
    {"actRigheEsportaXml", nullptr, -1, -1, false},
    {"actRigheEsportaTxt", nullptr, -1, -1, false},
    {"actRigheImporta", nullptr, -1, -1, false},
    {"actListaCampiModifica", "campi", -1, -1, false},
    {"actListaVisteModifica", nullptr, -1, -1, false},
    {"actStileSetDefault", nullptr, -1, -1, true},
    {"actStileSet8Points", nullptr, -1, -1, true},
    {"actStileSet10Points", nullptr, -1, -1, true},
    {"actStileSet12Points", nullptr, -1, -1, true},
    {"actStileSet14Points", nullptr, -1, -1, true},
    {"actStileSet12PointsBold", nullptr, -1, -1, false},
    {"actStileSet14PointsBold", nullptr, -1, -1, false},
    {"actStileSetBold", nullptr, QKeySequence::Bold, -1, true},
    {"actStileSetItalic", nullptr, QKeySequence::Italic, -1, true},
    {"actStileModificaDefault", nullptr, -1, -1, false},
    {"actRigaCalcolaAltezza", nullptr, -1, -1, false},
    {"actRigheCalcolaAltezza", nullptr, -1, -1, false},
    {"actRigheAzzeraAltezza", nullptr, -1, -1, false},
    {"actTogglePageBreak", nullptr, -1, -1, true},
    {"actRigheEstraiStessoContentuto", nullptr, -1, -1, false},
    {"actApriDocInvoice", nullptr, -1, -1, false},
};

// The texts, in the order of kActions.
const char *const kTexts[] = {
    QT_TRANSLATE_NOOP("TabDatiView", "&Undo"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Redo"),
    QT_TRANSLATE_NOOP("TabDatiView", "Cu&t"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Copy"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Paste"),
    QT_TRANSLATE_NOOP("TabDatiView", "I&nsert copied cells"),
    QT_TRANSLATE_NOOP("TabDatiView", "Select a&ll"),
    QT_TRANSLATE_NOOP("TabDatiView", "Copy from abo&ve"),
    QT_TRANSLATE_NOOP("TabDatiView", "E&xecute command"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Insert rows..."),
    QT_TRANSLATE_NOOP("TabDatiView", "&Add rows..."),
    QT_TRANSLATE_NOOP("TabDatiView", "A&dd row"),
    QT_TRANSLATE_NOOP("TabDatiView", "Duplicate ro&ws..."),
    QT_TRANSLATE_NOOP("TabDatiView", "Cop&y rows"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Delete rows..."),
    QT_TRANSLATE_NOOP("TabDatiView", "In&sert copied rows"),
    QT_TRANSLATE_NOOP("TabDatiView", "Pr&otect rows..."),
    QT_TRANSLATE_NOOP("TabDatiView", "Unprot&ect rows..."),
    QT_TRANSLATE_NOOP("TabDatiView", "&Search..."),
    QT_TRANSLATE_NOOP("TabDatiView", "Search &next"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Replace..."),
    QT_TRANSLATE_NOOP("TabDatiView", "Rena&me..."),
    QT_TRANSLATE_NOOP("TabDatiView", "&Go to..."),
    QT_TRANSLATE_NOOP("TabDatiView", "Go to &original row"),
    QT_TRANSLATE_NOOP("TabDatiView", "Sort ro&ws..."),
    QT_TRANSLATE_NOOP("TabDatiView", "Ex&tract rows..."),
    "&Excel",
    "&Html",
    "&Pdf",
    "&Xml",
    "&Txt",
    QT_TRANSLATE_NOOP("TabDatiView", "&Import rows..."),
    QT_TRANSLATE_NOOP("TabDatiView", "&Columns setup..."),
    QT_TRANSLATE_NOOP("TabDatiView", "&Views setup..."),
    QT_TRANSLATE_NOOP("TabDatiView", "&Default style"),
    QT_TRANSLATE_NOOP("TabDatiView", "&8 points"),
    QT_TRANSLATE_NOOP("TabDatiView", "1&0 points"),
    QT_TRANSLATE_NOOP("TabDatiView", "1&2 points"),
    QT_TRANSLATE_NOOP("TabDatiView", "1&4 points"),
    QT_TRANSLATE_NOOP("TabDatiView", "12 &points bold"),
    QT_TRANSLATE_NOOP("TabDatiView", "14 p&oints bold"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Bold"),
    QT_TRANSLATE_NOOP("TabDatiView", "&Italic"),
    QT_TRANSLATE_NOOP("TabDatiView", "Modify default st&yle..."),
    QT_TRANSLATE_NOOP("TabDatiView", "Calculate row &height"),
    QT_TRANSLATE_NOOP("TabDatiView", "Calculate all &row heights"),
    QT_TRANSLATE_NOOP("TabDatiView", "Re&set all row heights"),
    QT_TRANSLATE_NOOP("TabDatiView", "Pa&ge break"),
    QT_TRANSLATE_NOOP("TabDatiView", "Extract rows"),
    QT_TRANSLATE_NOOP("TabDatiView", "Open invoice link"),
};
// Checks the number of entries only. Two texts that are swapped still compile and end up on the
// wrong commands.
static_assert(sizeof(kActions) / sizeof(kActions[0]) == sizeof(kTexts) / sizeof(kTexts[0]),
              "one text per action");

// 15 is the length of the prefix. The names of the extraction commands differ from it after
// actRigheEs and do not match. Export texts hold just the format name, and retranslateUi puts them
// into a common sentence.
bool isExport(const char *name)
{
    return qstrncmp(name, "actRigheEsporta", 15) == 0;
}

} // namespace

// Returns null for an unknown name. Callers that use the result without a test rely on the name
// being in kActions.
QAction *TabDatiView::action(const QString &objectName) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// Creates the actions from kActions, connects them to their slots and disables those without a
// command. It has to run before CreateMenues, which looks them up, and after the table is bound,
// since it connects to the document's history.
void TabDatiView::CreateActions()
{
    for (const ActionDef &def : kActions) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(def.name));
        if (def.icon)
            a->setIcon(Ru2App::GetActionIcons(QLatin1String(def.icon)));
        if (def.standardKey >= 0)
            a->setShortcut(QKeySequence(QKeySequence::StandardKey(def.standardKey)));
        else if (def.zelKey >= 0)
            a->setShortcut(zelKeySequence::get(def.zelKey));
        a->setCheckable(def.checkable);
        m_actions.append(a);
    }
    // These two work on a cell while something is typed into it, so their shortcuts must also
    // reach them when the focus is outside the grid, as in the edit bar.
    action(QStringLiteral("actCampoRiprendiDaSopra"))->setShortcutContext(Qt::ApplicationShortcut);
    action(QStringLiteral("actEseguiMacro"))->setShortcutContext(Qt::ApplicationShortcut);
    action(QStringLiteral("actRighePaste"))->setEnabled(false);

    // The floating tool bar and its account-card action.
    m_tbrFloating = new QToolBar(tbvVista->viewport());
    m_tbrFloating->hide();
    m_actSchedaConto = new QAction(this);
    m_actSchedaConto->setObjectName(QStringLiteral("actSchedaConto"));
    m_actSchedaConto->setIcon(Ru2App::GetActionIcon(QStringLiteral("scheda_conto_freccia_contorno_16.png")));
    m_tbrFloating->addAction(m_actSchedaConto);
    // Appended after the actions of the table, so that their indexes still agree with kActions.
    // Its text is set separately for the same reason.
    m_actions.append(m_actSchedaConto);

    // Accepts only slots without arguments. Where a slot has overloads, QOverload picks one; where
    // it takes a value, a lambda supplies it.
    auto hook = [this](const char *name, void (TabDatiView::*slot)()) {
        connect(action(QLatin1String(name)), &QAction::triggered, this, slot);
    };
    hook("actUndo", &TabDatiView::Undo);
    hook("actRedo", &TabDatiView::Redo);
    hook("actEditCut", &TabDatiView::EditCut);
    hook("actEditCopy", &TabDatiView::EditCopy);
    connect(action(QStringLiteral("actEditPaste")), &QAction::triggered, this, [this] { EditPaste(false); });
    hook("actEditInsert", &TabDatiView::EditInsert);
    hook("actSelectAll", &TabDatiView::SelectAll);
    connect(action(QStringLiteral("actRigheCopy")), &QAction::triggered, this, [this] { RigheCopy(true); });
    connect(action(QStringLiteral("actRighePaste")), &QAction::triggered, this, [this] { RighePaste(-1); });
    hook("actVaiAllaRiga", &TabDatiView::VaiAllaRiga);
    hook("actRigheInsert", QOverload<>::of(&TabDatiView::RigheInsert));
    hook("actRigheAdd", &TabDatiView::RigheAdd);
    hook("actRigheAddOne", &TabDatiView::RigheAddOne);
    hook("actRigheDuplica", &TabDatiView::RigheDuplica);
    hook("actRigheDelete", &TabDatiView::RigheDelete);
    hook("actRigheProteggi", &TabDatiView::RigheProteggi);
    hook("actRigheSproteggi", &TabDatiView::RigheSproteggi);
    hook("actTogglePageBreak", &TabDatiView::TogglePageBreak);
    hook("actTestoFind", &TabDatiView::TestoFind);
    hook("actTestoFindNext", QOverload<>::of(&TabDatiView::TestoFindNext));
    hook("actTestoReplace", QOverload<>::of(&TabDatiView::TestoReplace));
    hook("actRigheSort", QOverload<>::of(&TabDatiView::RigheSort));
    connect(action(QStringLiteral("actRigheEstrai")), &QAction::triggered, this, [this] { RigheEstrai(); });
    connect(action(QStringLiteral("actRigheEstraiStessoContentuto")), &QAction::triggered, this,
            [this] { RigheEstraiStessoContentuto(); });
    hook("actCampoRiprendiDaSopra", &TabDatiView::CampoRiprendiDaSopra);
    hook("actCampoRinomina", &TabDatiView::CampoRinomina);
    connect(action(QStringLiteral("actEseguiMacro")), &QAction::triggered, this, [this] { EseguiMacro(); });
    connect(action(QStringLiteral("actVaiAllaRigaCollegata")), &QAction::triggered, this,
            [this] { VaiAllaRigaCollegata(-1); });
    hook("actStileSetDefault", &TabDatiView::StileSetDefault);
    hook("actStileSet8Points", &TabDatiView::StileSet8Points);
    hook("actStileSet10Points", &TabDatiView::StileSet10Points);
    hook("actStileSet12Points", &TabDatiView::StileSet12Points);
    hook("actStileSet14Points", &TabDatiView::StileSet14Points);
    hook("actStileSet12PointsBold", &TabDatiView::StileSet12PointsBold);
    hook("actStileSet14PointsBold", &TabDatiView::StileSet14PointsBold);
    hook("actStileSetBold", &TabDatiView::StileSetBold);
    hook("actStileSetItalic", &TabDatiView::StileSetItalic);
    hook("actStileModificaDefault", &TabDatiView::StileModificaDefault);
    hook("actRigaCalcolaAltezza", &TabDatiView::RigaCalcolaAltezza);
    hook("actRigheCalcolaAltezza", QOverload<>::of(&TabDatiView::RigheCalcolaAltezza));
    hook("actRigheAzzeraAltezza", &TabDatiView::RigheAzzeraAltezza);
    hook("actApriDocInvoice", &TabDatiView::apriDocInvoiceTriggered);
    connect(m_actSchedaConto, &QAction::triggered, this, &TabDatiView::creaSchedaContoTriggered);

    // The commands still to come: present in their places, never enabled.
    static const char *const available[] = {
        "actUndo", "actRedo", "actEditCut", "actEditCopy", "actEditPaste", "actEditInsert", "actSelectAll",
        "actRigheCopy", "actRighePaste", "actVaiAllaRiga", "actRigheInsert", "actRigheAdd", "actRigheAddOne",
        "actRigheDuplica", "actRigheDelete", "actRigheProteggi", "actRigheSproteggi", "actTogglePageBreak",
        "actTestoFind", "actTestoFindNext", "actTestoReplace", "actRigheSort", "actRigheEstrai",
        "actRigheEstraiStessoContentuto", "actCampoRiprendiDaSopra", "actCampoRinomina", "actEseguiMacro",
        "actVaiAllaRigaCollegata", "actStileSetDefault", "actStileSet8Points", "actStileSet10Points",
        "actStileSet12Points", "actStileSet14Points", "actStileSet12PointsBold", "actStileSet14PointsBold",
        "actStileSetBold", "actStileSetItalic", "actStileModificaDefault", "actRigaCalcolaAltezza",
        "actRigheCalcolaAltezza", "actRigheAzzeraAltezza", "actApriDocInvoice", "actSchedaConto"};
    for (QAction *a : m_actions) {
        bool now = false;
        for (const char *name : available)
            now = now || a->objectName() == QLatin1String(name);
        // The set is consulted by the methods that refresh the actions. They skip its members,
        // which otherwise would be enabled at the next refresh.
        if (!now) {
            m_laterActions.insert(a);
            a->setEnabled(false);
        }
    }

    if (WaitTool *wait = ToolMgr::GetWaitTool()) {
        // While a long command runs most actions are off, so they are refreshed both when it
        // starts and when it ends.
        connect(wait, &WaitTool::started, this, &TabDatiView::AggiornaActions);
        connect(wait, &WaitTool::finished, this, &TabDatiView::AggiornaActions);
    }
    connect(this, &TabDatiView::currentChanged, this, &TabDatiView::AggiornaFormatActions);
    connect(this, &TabDatiView::currentChanged, this, &TabDatiView::AggiornaDataActions);
    // The history is shared by the whole document, so a step made elsewhere can also change what
    // undo offers here.
    if (ZelCartella *doc = cartellaOf(GetTabDati()))
        connect(doc->GetStoriaUndo(), &StoriaUndo::undoChanged, this, &TabDatiView::AggiornaUndoRedoActions);
}

// Puts the actions into the three menus of the tab, with the export menu inside the data menu.
// Titles are left to retranslateUi, so that a change of language needs no new menus.
void TabDatiView::CreateMenues()
{
    m_unitMenues.clear();
    auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            // A null name stands for a separator.
            if (!name)
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(name)));
        }
    };
    m_menuEdit = new QMenu(this);
    m_menuEdit->setObjectName(QStringLiteral("menuEdit"));
    add(m_menuEdit, {"actUndo", "actRedo", nullptr, "actEditCut", "actEditCopy", "actEditPaste", nullptr,
                     "actEditInsert", nullptr, "actSelectAll", nullptr, "actCampoRiprendiDaSopra", "actEseguiMacro",
                     nullptr, "actRigheInsert", "actRigheAdd", "actRigheDuplica", "actRigheCopy", "actRigheDelete",
                     "actRighePaste", nullptr, "actRigheProteggi", "actRigheSproteggi"});
    m_menuData = new QMenu(this);
    m_menuData->setObjectName(QStringLiteral("menuData"));
    m_menuExport = new QMenu(m_menuData);
    m_menuExport->setObjectName(QStringLiteral("menuExport"));
    add(m_menuExport, {"actRigheEsportaHtml", "actRigheEsportaExcel", "actRigheEsportaXml", "actRigheEsportaTxt"});
    add(m_menuData, {"actTestoFind", "actTestoFindNext", "actTestoReplace", nullptr, "actCampoRinomina", nullptr,
                     "actVaiAllaRiga", "actVaiAllaRigaCollegata", nullptr, "actRigheEstrai", nullptr, "actRigheSort",
                     nullptr});
    m_menuData->addMenu(m_menuExport);
    add(m_menuData, {nullptr, "actRigheImporta", nullptr, "actListaCampiModifica", "actListaVisteModifica"});
    m_menuFormat = new QMenu(this);
    m_menuFormat->setObjectName(QStringLiteral("menuFormat"));
    add(m_menuFormat, {"actStileSetDefault", "actStileSet8Points", "actStileSet10Points", "actStileSet12Points",
                       "actStileSet14Points", nullptr, "actStileSet12PointsBold", "actStileSet14PointsBold", nullptr,
                       "actStileSetBold", "actStileSetItalic", nullptr, "actStileModificaDefault", nullptr,
                       "actRigaCalcolaAltezza", "actRigheCalcolaAltezza", "actRigheAzzeraAltezza", nullptr,
                       "actTogglePageBreak"});
    m_unitMenues << m_menuEdit << m_menuData << m_menuFormat;
}

// Sets all texts, at the start and after a change of language. It pairs actions and texts by index
// and relies on the order of kActions.
void TabDatiView::retranslateUi()
{
    Ui_TabDatiView::retranslateUi(this);
    const int n = int(sizeof(kActions) / sizeof(kActions[0]));
    for (int i = 0; i < n; ++i) {
        QAction *a = m_actions.value(i);
        if (!a)
            continue;
        // The format name is placed into the translated sentence for export. The dots are added
        // here because the text table does not contain them for these entries.
        if (isExport(kActions[i].name))
            a->setText(AppText(AppText::ARCHIVIA_RIGHE_TO).addArg(QLatin1String(kTexts[i])).translate()
                       + QStringLiteral("..."));
        else
            a->setText(tr2(kTexts[i]));
    }
    // Only set while still empty: buildContextMenu changes this text according to the current
    // cell.
    if (m_actSchedaConto && m_actSchedaConto->text().isEmpty())
        m_actSchedaConto->setText(tr2("Account &cards..."));
    // The four menus are created together, so one test stands for all of them.
    if (m_menuEdit) {
        m_menuEdit->setTitle(tr2("&Edit"));
        m_menuData->setTitle(tr2("&Data"));
        m_menuExport->setTitle(tr2("&Export rows"));
        m_menuFormat->setTitle(tr2("F&ormat"));
    }
    // The loop has just given undo and redo their plain texts. This puts the name of the pending
    // step back in.
    AggiornaUndoRedoActions();
}

// Without a wait tool no command can be running, so the actions stay available.
bool TabDatiView::longTaskRunning() const
{
    const WaitTool *wait = ToolMgr::GetWaitTool();
    return wait && wait->Running();
}

void TabDatiView::AggiornaActions()
{
    AggiornaDataActions();
    AggiornaEditActions();
    AggiornaFormatActions();
    const bool free = !longTaskRunning();
    editFavoriteButton->setEnabled(free);
    selectFavoriteButton->setEnabled(free);
    refreshReportButton->setEnabled(free);
}

// Enables the editing commands as long as no long command runs. They are not matched to the
// selection or to protection here; each command checks that itself and tells the user.
void TabDatiView::AggiornaEditActions()
{
    const bool free = !longTaskRunning();
    for (const char *name : {"actEditCut", "actEditCopy", "actEditInsert", "actEditPaste", "actSelectAll",
                             "actCampoRiprendiDaSopra", "actEseguiMacro", "actRigheInsert", "actRigheAddOne",
                             "actRigheAdd", "actRigheDuplica", "actRigheCopy", "actRigheDelete", "actRigheProteggi",
                             "actRigheSproteggi"}) {
        QAction *a = action(QLatin1String(name));
        if (a && !m_laterActions.contains(a))
            a->setEnabled(free);
    }
    // Inserting rows depends on the row buffer, which is shared, so it can also have been filled
    // from another table.
    const CopiaRigheBuffer *buffer = ToolMgr::GetCopyRigheBuffer();
    if (QAction *paste = action(QStringLiteral("actRighePaste")))
        paste->setEnabled(buffer && !buffer->isEmpty());
    AggiornaUndoRedoActions();
}

void TabDatiView::AggiornaUndoRedoActions()
{
    QAction *undo = action(QStringLiteral("actUndo"));
    QAction *redo = action(QStringLiteral("actRedo"));
    if (!undo || !redo)
        return;
    const bool free = !longTaskRunning();
    QString text;
    // The call fills in the text whether or not a step exists, so the menu entry is up to date in
    // both cases.
    const bool canUndo = UndoEnabled(text);
    undo->setText(text);
    undo->setEnabled(canUndo && free);
    const bool canRedo = RedoEnabled(text);
    redo->setText(text);
    redo->setEnabled(canRedo && free);
}

void TabDatiView::AggiornaDataActions()
{
    const bool free = !longTaskRunning();
    for (QAction *a : m_actions) {
        const QString name = a->objectName();
        // The prefix actRigheEst covers the two extraction commands but none of the exports, whose
        // names go on with Esp. A new action is included or left out by its name alone.
        const bool data = name.startsWith(QLatin1String("actTesto")) || name == QLatin1String("actVaiAllaRiga")
                          || name.startsWith(QLatin1String("actLista")) || name == QLatin1String("actApriDocInvoice")
                          || name.startsWith(QLatin1String("actRigheEst")) || name == QLatin1String("actRigheSort")
                          || name == QLatin1String("actRigheImporta") || name == QLatin1String("actCampoRinomina")
                          || name == QLatin1String("actVaiAllaRigaCollegata");
        if (data && !m_laterActions.contains(a))
            a->setEnabled(free);
    }
}

// Shows the style of the cursor's row as check marks. Without a valid row the style counts as 0,
// which marks the default entry.
void TabDatiView::AggiornaFormatActions()
{
    int style = 0;
    const int row = currentRow();
    if (m_model && row >= 0 && row < m_model->rowCount())
        style = m_model->retrieveRiga(row).stile;
    const int kind = StileRiga::StileNrGetTipoStile(style);
    // setChecked does not emit triggered, so setting the marks does not run the style commands
    // behind these actions.
    auto check = [this](const char *name, bool on) {
        if (QAction *a = action(QLatin1String(name)))
            a->setChecked(on);
    };
    // The kind is ten times the size in points: 80 for 8 points, 120 for 12. At most one of these
    // five is checked, while bold and italic are marked independently.
    check("actStileSetDefault", kind == 0);
    check("actStileSet8Points", kind == 80);
    check("actStileSet10Points", kind == 100);
    check("actStileSet12Points", kind == 120);
    check("actStileSet14Points", kind == 140);
    check("actStileSetBold", StileRiga::IsStileNrBold(style));
    check("actStileSetItalic", StileRiga::IsStileNrItalic(style));
    check("actTogglePageBreak", m_model && row >= 0 && m_model->isNewPageStart(row));
    // No style or height change while a long command runs.
    const bool free = !longTaskRunning();
    for (QAction *a : m_actions) {
        const QString name = a->objectName();
        if ((name.startsWith(QLatin1String("actStile")) || name.contains(QLatin1String("Altezza"))
             || name == QLatin1String("actTogglePageBreak"))
            && !m_laterActions.contains(a))
            a->setEnabled(free);
    }
}

int TabDatiView::GetCurrentStile()
{
    const int row = currentRow();
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return 0;
    return m_model->retrieveRiga(row).stile;
}

// Builds the menu anew for each call, since its entries depend on the selection and the current
// cell. The caller has to delete it; the actions in it belong to the tab and survive.
QMenu *TabDatiView::buildContextMenu()
{
    const ZDTabDati *table = GetTabDati();
    const int wholeRows = tbvVista->GetSelectedRows().size();
    auto *menu = new QMenu(table ? table->GetName() : QString(), tbvVista);
    menu->setObjectName(QStringLiteral("contextMenu"));
    const QModelIndex current = tbvVista->currentIndex();
    // Only a single row can lead to its original, and only if it was copied from another table,
    // which rigaBase shows with 0 or more.
    if (wholeRows <= 1 && current.isValid() && m_model && current.row() < m_model->rowCount()
        && m_model->retrieveRiga(current.row()).rigaBase >= 0)
        menu->addAction(action(QStringLiteral("actVaiAllaRigaCollegata")));
    qint32 content = 0;
    if (table && table->GetZelAction() && current.isValid())
        content = table->GetZelAction()->GetTipoContenutoCampoDati(qint32(table->GetTipoDataUnit()), currentNcd());
    // A cell whose content the application logic recognises offers its card, or a link for kind 7.
    // For any other cell the entry that extracts rows with the same content takes its place. The
    // action is shared, so its text is changed each time before it is shown.
    if (content != 0) {
        m_actSchedaConto->setText(content == 7 ? tr2("&Open link") : tr2("Account &cards..."));
        menu->addAction(m_actSchedaConto);
    } else {
        menu->addAction(action(QStringLiteral("actRigheEstraiStessoContentuto")));
    }
    menu->addSeparator();
    auto add = [this, menu](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (!name)
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(name)));
        }
    };
    // With whole rows selected, the commands for single cells are left out and only those on rows
    // remain.
    if (wholeRows == 0)
        add({"actEditCut", "actEditCopy", "actEditPaste", nullptr, "actEditInsert", nullptr,
             "actCampoRiprendiDaSopra", "actEseguiMacro", nullptr});
    add({"actSelectAll", nullptr, "actRigheDelete", "actRigheInsert", "actRigheDuplica", nullptr, "actRigheCopy",
         "actRighePaste", nullptr, "actRigheProteggi", "actRigheSproteggi"});
    return menu;
}

QMenu *TabDatiView::contextMenuForTest()
{
    return buildContextMenu();
}

void TabDatiView::tableContextMenu(const QPoint &point)
{
    QMenu *menu = buildContextMenu();
    // The point is relative to the viewport, which begins after the two headers. Their sizes are
    // added to get a position in the grid, less 10 pixels each way.
    const QPoint at = point + QPoint(tbvVista->verticalHeader()->width() - 10,
                                     tbvVista->horizontalHeader()->height() - 10);
    menu->exec(tbvVista->mapToGlobal(at));
    delete menu;
}

// The first right click on a row header that is not selected only selects the row. The menu opens
// on a row that is already selected, so its commands act on rows the user can see marked.
void TabDatiView::tableVertHeaderContextMenu(const QPoint &point)
{
    const int row = tbvVista->verticalHeader()->logicalIndexAt(point);
    if (row < 0)
        return;
    if (!tbvVista->selectionModel()->isRowSelected(row, QModelIndex())) {
        tbvVista->selectRow(row);
        return;
    }
    tableContextMenu(point);
}

// Column headers have no menu: the right click selects the column, unless it is selected already.
void TabDatiView::tableHorizHeaderContextMenu(const QPoint &point)
{
    const int column = tbvVista->horizontalHeader()->logicalIndexAt(point);
    if (column >= 0 && !tbvVista->selectionModel()->isColumnSelected(column, QModelIndex()))
        tbvVista->selectColumn(column);
}

// ---------------------------------------------------------------------------
// Commands on rows, cells and styles

namespace {

// A progress scope that also works where no progress tool exists (tests of
// single widgets, benchmarks); Step answers false once the user cancelled.
class TdvProgress
{
public:
    explicit TdvProgress(qint64 maximum)
    {
        if (ToolMgr::GetWaitTool())
            m_access.reset(new WaitToolAccess(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(), maximum));
    }
    TdvProgress(const QString &text, qint64 maximum)
    {
        if (ToolMgr::GetWaitTool())
            m_access.reset(new WaitToolAccess(text, maximum));
    }
    // True means go on. Without a progress tool nobody can cancel, so the answer is true then.
    bool Step() { return !m_access || m_access->GetWaitTool()->Step(); }
    WaitToolAccess *access() const { return m_access.get(); }

private:
    // Owned here, so the progress display ends with the scope, also on an early return.
    std::unique_ptr<WaitToolAccess> m_access;
};

// The rows a command works on: the selection's bounds, or the current row
// when nothing is selected.
struct TdvRows
{
    int top = -1;
    int bottom = -1;
    // Set when complete rows are selected. The number is then clear, and commands act without
    // asking for it.
    bool wholeRows = false;
    // Both bounds are included: rows 3 to 5 count as 3. A top of -1 means there is no row, and the
    // count is 0.
    int count() const { return top < 0 ? 0 : bottom - top + 1; }
};

// currentRow may be -1, which passes through as no row at all; callers test top for that.
// wholeRows stays false for the current row, so those commands ask how many rows are meant.
TdvRows tdvRowsOf(const TabViewSelection &selection, int currentRow)
{
    TdvRows rows;
    if (selection.QItemSelection::isEmpty()) {
        rows.top = rows.bottom = currentRow;
        return rows;
    }
    rows.top = selection.m_minRow;
    rows.bottom = selection.m_maxRow;
    rows.wholeRows = selection.isRowSelection();
    return rows;
}

const LangModule *tdvLang(const ZDTabDati *table)
{
    const ZelCartella *doc = table ? table->GetZelCartella() : nullptr;
    return doc ? doc->LangCurrent() : nullptr;
}

// Gives the rows first to last of the table the line count wanted(row,
// current count) where it differs, as one undoable style step of the
// document; one progress step per row, none after a cancel.
void tdvImpostaNrLinee(ZDTabDati *table, int first, int last, TdvProgress &progress,
                       const std::function<int(int, int)> &wanted)
{
    ZelCartella *doc = cartellaOf(table);
    // Held by a unique_ptr, so the step is freed when there is no document to hand it to.
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHESTILE)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFYSTYLE, table, first, 0);
    // Noted before the first change. With it the step keeps whether the table counted as modified
    // before the command.
    op->unitModified = table->IsModified();
    RigaList *list = table->GetRigaList();
    for (int r = first; r <= last; ++r) {
        if (r < list->count()) {
            const int lines = wanted(r, list->at(r).nrLinee);
            if (list->at(r).nrLinee != lines) {
                TipoRiga row = list->at(r);
                // The row is saved as it was before the new count is set. Rows that already have
                // the wanted count are neither saved nor written.
                op->SalvaRiga(row, quint64(r));
                row.nrLinee = lines;
                list->RigaSet(r, row);
            }
        }
        if (!progress.Step())
            break;
    }
    if (doc) {
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->SetModified(true);
        doc->ChangeNotifyAfterCommand(true);
    }
}

} // namespace

TabViewSelection TabDatiView::GetTabViewSelection() const
{
    return TabViewSelection(tbvVista->selectionModel());
}

// Inserts empty rows before the selection, or after it with dopo. With nrRighe below 1 the number
// comes from the selection: three whole rows, 3 to 5, give three new ones at 3, or at 6 with dopo.
// If no whole rows are selected, the user is asked.
void TabDatiView::RigheInsert(bool dopo, int nrRighe)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    // In an empty table the current row is -1. Raised to 0, it lets the first rows be inserted
    // there.
    const TdvRows rows = tdvRowsOf(selection, qMax(0, currentRow()));
    const int at = dopo ? rows.bottom + 1 : rows.top;
    int count = nrRighe;
    if (count < 1) {
        count = rows.count();
        if (!rows.wholeRows) {
            // Capped: a typed count is allocated at once.
            count = qMin(count, kMaxRigheInsert);
            if (!InputDialog::InputInt(dopo ? tr2("Rows to add") : tr2("Rows to insert"), count, 0, kMaxRigheInsert,
                                       this))
                return;
        }
    }
    if (count <= 0)
        return;
    tbvVista->setUpdatesEnabled(false);
    // The model makes the undo step for the insertion itself, so none is created here.
    m_model->insertRowsConUndo(at, count, tbvVista->currentIndex());
    tbvVista->clearSelection();
    tbvVista->setIndexAtRow(qMin(at, m_model->rowCount() - 1));
    tbvVista->setUpdatesEnabled(true);
    tbvVista->viewport()->update();
}

void TabDatiView::RigheAddOne()
{
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    // Passing at least 1 skips the question for the number. As many rows are added as are
    // selected, below them.
    RigheInsert(true, qMax(1, tdvRowsOf(selection, qMax(0, currentRow())).count()));
}

// Copies the rows and inserts them right below: rows 3 to 5 are inserted at 6. Since it works
// through RigheCopy, it replaces what the row buffer and the clipboard held before.
void TabDatiView::RigheDuplica()
{
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    RigheCopy(true);
    RighePaste(rows.bottom + 1);
}

// Deletes from the first selected row downwards. All checks come before the question, so the user
// is not asked for a number that cannot be used.
void TabDatiView::RigheDelete()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    if (!tdvRigheNonProtette(m_model, rows.top, rows.bottom, table, true))
        return;
    // The number of selected rows is only proposed. A larger typed number reaches rows below the
    // selection, counted from its first row.
    int count = rows.count();
    if (!rows.wholeRows && !InputDialog::InputInt(tr2("Rows to delete"), count, 0, INT_MAX, this))
        return;
    if (count == 0 || !doc)
        return;
    // The selected rows are copied first, so they can be inserted again elsewhere, as after a cut.
    RigheCopy(true);
    // If the edit bar still holds a cell, the cursor is put on it before rows disappear.
    const QModelIndex shown = m_model->getEditBarIndex();
    if (shown.isValid())
        tbvVista->setCurrentIndex(shown);
    doc->TabDatiRigheDeleteConUndoEConNotify(table, rows.top, count, true);
    doc->ChangeNotifyAfterCommand(true);
}

// Protects or unprotects rows as one step. protezione is 0 for a free row, 1 for a protected and 2
// for a locked one, which this command cannot free.
void TabDatiView::proteggi(bool on)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    const qint64 tableRows = table->GetRigaList()->count();
    int count = rows.count();
    if (!rows.wholeRows
        && !InputDialog::InputInt(on ? tr2("Rows to protect") : tr2("Rows to unprotect"), count, 0,
                                  int(qMax<qint64>(0, tableRows - rows.top)), this))
        return;
    if (count <= 0)
        return;
    const qint64 first = rows.top;
    // A typed number may go past the end of the table, so the last row is limited to the last
    // stored one.
    const qint64 last = qMin<qint64>(first + count - 1, tableRows - 1);
    RigaList *list = table->GetRigaList();
    if (!on) {
        for (qint64 r = first; r <= last; ++r) {
            // One locked row refuses the whole command, checked in a loop of its own before any
            // row is changed.
            if (list->at(r).protezione == 2) {
                postMessage(AppMsg(AppMsg::ERR_RIGHEBLOCCATE), table, false);
                return;
            }
        }
    }
    std::unique_ptr<ContenitoreUndo> step(
        new ContenitoreUndo(doc, AppText(on ? AppText::UNDO_RIGHEPROTEGGI : AppText::UNDO_RIGHESPROTEGGI)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, qint32(first), 0);
    op->unitModified = table->IsModified();
    TdvProgress progress(last - first + 1);
    // Only rows in this state are changed. Protecting skips rows with 1 and also those with 2,
    // which would otherwise lose their lock to the weaker state.
    const qint32 from = on ? 0 : 1;
    bool changed = false;
    for (qint64 r = first; r <= last; ++r) {
        progress.Step();
        TipoRiga row = list->at(r);
        if (row.protezione != from)
            continue;
        op->SalvaRiga(row, quint64(r));
        row.protezione = on ? 1 : 0;
        list->RigaSet(r, row);
        changed = true;
    }
    // With no row to change, the table is not marked as modified, and the unused step is freed by
    // its unique_ptr.
    if (!changed)
        return;
    table->SetModified(true);
    table->NotifyViewHeaderDataChanged(Qt::Vertical, first, last - first + 1);
    if (doc && doc->GetStoriaUndo()->isActiveUndo())
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
}

// Sets or removes a page break at one row: the topmost of the selected whole rows, or the current
// one. The selected rows need not come in order, so the smallest number is searched.
void TabDatiView::TogglePageBreak()
{
    if (!m_model)
        return;
    const QModelIndexList whole = tbvVista->GetSelectedRows();
    int row = currentRow();
    if (!whole.isEmpty()) {
        row = whole.first().row();
        for (const QModelIndex &index : whole)
            row = qMin(row, index.row());
    }
    if (row < 0)
        return;
    m_model->setNewPageStart(row, !m_model->isNewPageStart(row));
    AggiornaFormatActions();
}

// Runs when typing into the empty bottom line has added a row to the table. The cursor returns to
// the cell held by the edit bar, if there is one.
void TabDatiView::RigaAppendedOnEdit()
{
    tbvVista->clearSelection();
    if (m_model) {
        const QModelIndex shown = m_model->getEditBarIndex();
        if (shown.isValid())
            tbvVista->setCurrentIndex(shown);
    }
}

// ---------------------------------------------------------------------------
// Find and replace

bool TabDatiView::scanCells(const Posizione &from, const Posizione &to, StruFindReplace &record)
{
    // Searches a rectangle row by row: each row is scanned between the same two columns, not from
    // the first cell on to the last as in running text. The first hit is written to trovatoIn.
    const ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return false;
    const qint64 rows = m_model->rowCount();
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    // The bounds are cut to the view, so callers can pass the largest 64-bit number for no limit.
    // What is empty after that, such as a start column past the last one, gives false at once.
    const qint64 lastColumn = qMin<qint64>(to.column, columns.size() - 1);
    const qint64 firstColumn = qMax<qint64>(0, from.column);
    if (from.row < 0 || from.row > to.row || from.row >= rows || firstColumn > lastColumn)
        return false;
    const LangModule *lang = tdvLang(table);
    TdvProgress progress(qMin<qint64>(to.row, rows) - from.row);
    QString stored;
    for (qint64 r = from.row; r <= to.row && r < rows; ++r) {
        for (qint64 c = firstColumn; c <= lastColumn; ++c) {
            const TipoColonna &column = columns.at(int(c));
            if (!isRealVisible(column))
                continue;
            if (!table->CampoDatiGet(r, column.nrCampoDati, stored))
                stored.clear();
            QString text;
            // A cell can be compared as it is typed, as it is displayed, or as it is stored. The
            // same date may look different in all three, so the form decides what the user's text
            // can match.
            switch (record.formaTesto) {
            case StruFindReplace::TestoInput: text = column.defCampo.ConvertiPerInputDati(stored, lang); break;
            case StruFindReplace::TestoOutput:
                text = column.defCampo.ConvertiPerOutput(stored, column.formato, lang);
                break;
            default: text = stored; break;
            }
            if (record.FindTesto(text)) {
                record.trovatoIn.row = r;
                record.trovatoIn.column = c;
                return true;
            }
        }
        // A cancelled search returns the same false as one without a hit.
        if (!progress.Step())
            return false;
    }
    return false;
}

// Finds the next hit after continuaDa in up to four scans, in reading order, starting over at the
// top unless noWrap is set. In an area of rows 0 to 9 and columns 0 to 4, from (3, 2): row 3 from
// column 2 to 4, rows 4 to 9, rows 0 to 2, and row 3 from column 0 to 2.
bool TabDatiView::TestoFindNext(StruFindReplace &record, bool noWrap)
{
    if (!m_model || !GetTabDati())
        return false;
    TdvProgress progress(4);
    const Posizione start = record.continuaDa;
    if (scanCells(start, Posizione(start.row, record.areaFine.column), record))
        return true;
    if (!progress.Step())
        return false;
    // On the last row this start lies below the area, and scanCells returns false for it without a
    // special case.
    Posizione below(start.row + 1, record.areaInizio.column);
    if (scanCells(below, record.areaFine, record))
        return true;
    if (!progress.Step() || noWrap)
        return false;
    if (scanCells(record.areaInizio, Posizione(start.row - 1, record.areaFine.column), record))
        return true;
    if (!progress.Step())
        return false;
    // The last scan ends at the starting cell itself, so a single matching cell is found again.
    return scanCells(Posizione(start.row, record.areaInizio.column), start, record);
}

void TabDatiView::openFindDialog(bool replace)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    StruFindReplace record(qint32(table->GetTipoDataUnit()), replace);
    // The options and the history of typed texts are taken over from the last search; area and
    // search text are set anew.
    const StruFindReplace last = ToolMgr::GetDatiFind();
    record.flag = replace;
    record.paroleIntere = last.paroleIntere;
    record.matchCase = last.matchCase;
    record.storiaCerca = last.storiaCerca;
    record.storiaSostituisci = last.storiaSostituisci;
    record.formaTesto = StruFindReplace::TestoInput;
    record.soloSelezione = false;
    const QModelIndex current = tbvVista->currentIndex();
    if (current.isValid() && m_model->retrieveColonna(current.column()).nrCampoDati > 0) {
        QString stored;
        // The search text is proposed from the current cell, in the form used for typing, which is
        // also the form compared because of TestoInput.
        m_model->getCampoDati(current.row(), current.column(), stored);
        record.testoCerca =
            m_model->retrieveColonna(current.column()).defCampo.ConvertiPerInputDati(stored, tdvLang(table));
    }
    const QModelIndexList selected = tbvVista->selectionModel()->selectedIndexes();
    // Two or more selected cells limit the search to their rectangle. The selected cells can come
    // in any direction, hence minimum and maximum of both corners.
    if (selected.size() >= 2) {
        const QModelIndex a = selected.first();
        const QModelIndex b = selected.last();
        record.areaInizio = Posizione(qMin(a.row(), b.row()), qMin(a.column(), b.column()));
        record.areaFine = Posizione(qMax(a.row(), b.row()), qMax(a.column(), b.column()));
        record.soloSelezione = true;
    } else {
        record.areaInizio = Posizione(0, 0);
        // No limit: scanCells cuts these to the rows and columns that exist when it runs, so the
        // area need not be updated when rows are added.
        record.areaFine.row = std::numeric_limits<qint64>::max();
        record.areaFine.column = std::numeric_limits<qint64>::max();
    }
    record.continuaDa = Posizione(qMax(0, current.row()), qMax(0, current.column()) + (replace ? 1 : 0));
    // Gone before this function returns: its destructor selects the area
    // again in this tab, which must still exist then.
    DlgFindAndReplace dialog(record, this, this);
    dialog.exec();
}

void TabDatiView::TestoFindNext()
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    // A copy is worked on and stored back at the end, so that the next call goes on from the new
    // position.
    StruFindReplace record = ToolMgr::GetDatiFind();
    // A search limited to a selection continues after its last hit, as long as it belongs to the
    // same table. In any other case the whole table is searched, from the cell after the cursor.
    if (record.soloSelezione && record.tabDatiId == qint32(table->GetTipoDataUnit())) {
        record.continuaDa = Posizione(record.trovatoIn.row, record.trovatoIn.column + 1);
    } else {
        record.areaInizio = Posizione(0, 0);
        record.areaFine = Posizione(m_model->rowCount() - 1, m_model->columnCount() - 1);
        const QModelIndex current = tbvVista->currentIndex();
        // The column may now lie past the last one. The first scan is then empty and the search
        // goes on in the next row.
        record.continuaDa = Posizione(qMax(0, current.row()), qMax(0, current.column()) + 1);
    }
    if (TestoFindNext(record, false)) {
        const QModelIndex found = m_model->index(int(record.trovatoIn.row), int(record.trovatoIn.column));
        tbvVista->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
        tbvVista->scrollTo(found, QAbstractItemView::EnsureVisible);
    } else if (MsgMgr *msg = ToolMgr::GetMsgMgr()) {
        msg->Aggiungi(AppMsg(AppMsg::ERR_TESTONONTROV), record.testoCerca, static_cast<ZelCartella *>(nullptr));
    }
    ToolMgr::SetDatiFind(record);
}

// Writes the replacement into a matched cell (the record's last matched
// text), without the model's own undo.
bool TabDatiView::replaceCell(StruFindReplace &record, qint64 row, int position)
{
    const TipoColonna &column = m_model->getVistaAttuale().colonne.at(position);
    const QString replaced = record.ReplaceTesto(record.ultimoTesto);
    // The replaced text is in the form used for typing and has to be turned into the stored form
    // before it is written, the reverse of the conversion in scanCells.
    const QString stored = column.defCampo.ConvertiFromInputDati(replaced, tdvLang(GetTabDati()));
    return m_model->setCampoDati(int(row), position, stored, false);
}

bool TabDatiView::TestoReplace(StruFindReplace &record)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return false;
    // Start and end are the same cell, so this only tests whether that cell still matches. The
    // search for the next hit is a separate call.
    if (!scanCells(record.continuaDa, record.continuaDa, record))
        return false;
    const qint64 row = record.trovatoIn.row;
    const int position = int(record.trovatoIn.column);
    const TipoColonna &column = m_model->getVistaAttuale().colonne.at(position);
    // Row, column and cell are each asked, since any of them can forbid writing. The message names
    // the exact cell.
    if (m_model->isRigaProtetta(int(row)) || column.IsProtetta()
        || !m_model->isIndexEditable(m_model->index(int(row), position))) {
        if (MsgMgr *msg = ToolMgr::GetMsgMgr())
            msg->Aggiungi(AppMsg(AppMsg::ERR_CELLAPROT), table, row, column.nrCampoDati);
        return false;
    }
    ZelCartella *doc = cartellaOf(table);
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_SOSTITUISCI)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, qint32(row), 0, column.nrCampoDati);
    op->unitModified = table->IsModified();
    if (row < table->GetRigaList()->count())
        op->SalvaRiga(table->GetRigaList()->at(row), quint64(row));
    // Written after the old row has been saved. The model's own undo is off for this write, so the
    // step made here is the only record.
    replaceCell(record, row, position);
    if (doc) {
        if (doc->GetStoriaUndo()->isActiveUndo())
            doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    return true;
}

// Replaces every hit in the area as one undoable step, from its beginning and without starting
// over at the end.
bool TabDatiView::TestoReplaceAll(StruFindReplace &record)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return false;
    ZelCartella *doc = cartellaOf(table);
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_SOSTITUISCI)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, 0, 0);
    op->unitModified = table->IsModified();
    TdvProgress progress(table->GetRigaList()->count());
    // A row with several hits is saved once, before its first change. A second copy would already
    // contain replaced text.
    QSet<qint64> saved;
    record.continuaDa = record.areaInizio;
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    while (TestoFindNext(record, true)) {
        const qint64 row = record.trovatoIn.row;
        const int position = int(record.trovatoIn.column);
        const TipoColonna &column = columns.at(position);
        const bool inTable = row < table->GetRigaList()->count();
        // Protected cells are passed over without a message, and the search goes on behind them.
        if (inTable && !m_model->isRigaProtetta(int(row)) && !column.IsProtetta()) {
            if (!saved.contains(row)) {
                saved.insert(row);
                op->SalvaRiga(table->GetRigaList()->at(row), quint64(row));
            }
            replaceCell(record, row, position);
        }
        // Goes on one column further, whether the cell was changed or not. If it started at the
        // same cell again, a replacement containing the searched text would match without end.
        record.continuaDa = Posizione(row, position + 1);
        if (!progress.Step())
            break;
    }
    if (doc) {
        // If nothing was replaced there is nothing to undo, and no empty step enters the history.
        if (doc->GetStoriaUndo()->isActiveUndo() && !saved.isEmpty())
            doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Extract and sort

// The origin row of an extraction: the current row, or the origin index it
// carries when this tab shows copied rows.
int TabDatiView::origineRiga() const
{
    const int row = currentRow();
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return row;
    const qint64 base = m_model->retrieveRiga(row).rigaBase;
    return base >= 0 ? int(base) : row;
}

// Creates the table of extracted rows and asks for it to be shown. The new table starts with all
// rows, and those not wanted are removed. With rigaOrigine the cursor is to land on the copy of
// that row.
ZDTabDati *TabDatiView::RigheEstrai(const StruRigheEstrai &condition, int rigaOrigine)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return nullptr;
    // Taken before the extract table may replace this very table's rows.
    const TabViewSelection selection(tbvVista->selectionModel());
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    ZDTabDati *extract = doc->CreateWindowSelezione(table->GetTipoDataUnit());
    if (!extract)
        return nullptr;
    // The present view, cursor and scroll position are stored under the key of the extract, which
    // can thus be opened looking like this tab.
    SysKey_SetSysKeyConValoriVariabili(extract->GetDataID_CsKey1());
    if (!condition.tutteLeRighe) {
        if (condition.righeSelezionate) {
            const qint64 n = extract->count();
            if (rows.top >= 0) {
                // Rows are removed from the bottom up, so that the numbers of those still to be
                // checked stay valid. With rows 3 and 5 selected out of 10, rows 6 to 9 go first,
                // then row 4, then rows 0 to 2, and two are left. Row 3 needs no test, because the
                // top of the bounds is selected.
                if (rows.bottom + 1 < n)
                    extract->RigheDelete(rows.bottom + 1, n - rows.bottom - 1);
                for (int r = qMin<qint64>(rows.bottom, n - 1); r > rows.top; --r)
                    if (!selection.containsRow(r))
                        extract->RigheDelete(r, 1);
                if (rows.top > 0)
                    extract->RigheDelete(0, rows.top);
            }
        } else {
            extract->RigheEstrai(condition);
        }
    }
    if (rigaOrigine >= 0) {
        const RigaList *list = extract->GetRigaList();
        for (qint64 i = 0; i < list->count(); ++i) {
            // The copied row is recognised by the origin number it carries. If the condition
            // removed it, the search finds nothing and the table is opened without a position.
            if (list->at(i).rigaBase == rigaOrigine) {
                emit ShowZelDataUnitRequested(ZelDataUnit::TIPO_ESTRAI, int(i), condition.ncd);
                return extract;
            }
        }
    }
    emit ShowZelDataUnitRequested(ZelDataUnit::TIPO_ESTRAI, -1, -1);
    return extract;
}

ZDTabDati *TabDatiView::RigheEstrai()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return nullptr;
    StruRigheEstrai condition;
    bool moreRows = false;
    {
        // The block ends the progress display before the dialog opens, so the dialog is not shown
        // under a running operation.
        TdvProgress progress(1);
        const TabViewSelection selection(tbvVista->selectionModel());
        const TdvRows rows = tdvRowsOf(selection, currentRow());
        const QModelIndex current = tbvVista->currentIndex();
        condition.ncd = current.isValid() ? currentNcd() : 0;
        condition.tipoConfronto = StruRigheEstrai::confrontoUguale;
        // The dialog starts with the content of the current cell, compared for equality.
        if (current.isValid())
            condition.valore = m_model->data(current, Qt::EditRole).toString();
        condition.righeSelezionate = rows.wholeRows && !selection.QItemSelection::isEmpty();
        moreRows = rows.count() > 1;
    }
    DlgSelezionaRighe dialog(condition, cartellaOf(table), table->GetVisteList().ColonnaListGet(0), this);
    dialog.AbilitaEstraiSelezione(moreRows);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return RigheEstrai(condition, origineRiga());
}

// Extracts without a dialog: the selected whole rows if there are any, otherwise all rows with the
// same content as the current cell.
ZDTabDati *TabDatiView::RigheEstraiStessoContentuto()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return nullptr;
    StruRigheEstrai condition;
    {
        TdvProgress progress(1);
        const TabViewSelection selection(tbvVista->selectionModel());
        if (selection.isRowSelection() && !selection.QItemSelection::isEmpty()) {
            condition.righeSelezionate = true;
        } else {
            const QModelIndex current = tbvVista->currentIndex();
            condition.ncd = current.isValid() ? currentNcd() : 0;
            condition.tipoConfronto = StruRigheEstrai::confrontoUguale;
            if (current.isValid())
                condition.valore = m_model->data(current, Qt::EditRole).toString();
            TipoColonna column;
            if (condition.ncd > 0 && table->GetVisteList().ColonnaListGet(0).NcdGetColonna(condition.ncd, column)) {
                // The content was read in its typed form, while the extraction is given the stored
                // form here. For number columns the condition is marked as numeric as well.
                condition.valore = column.defCampo.ConvertiFromInputDati(condition.valore, tdvLang(table));
                condition.numerico = column.defCampo.IsNumeric();
            }
        }
    }
    return RigheEstrai(condition, origineRiga());
}

// Extracts the rows of this tab's table that have the same value in a field as a given row of the
// table dataId. The row to select comes back through the last parameter.
ZDTabDati *TabDatiView::SchedaVisualizza(int dataId, int row, int ncd, const QString &, int &rigaDaSelezionare)
{
    rigaDaSelezionare = row;
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!doc)
        return nullptr;
    ZDTabDati *source = doc->GetTabDati(quint32(dataId));
    if (!source)
        return nullptr;
    // If the given row is itself a copy, its origin is returned instead, so that the number fits
    // the original table.
    if (row >= 0 && row < source->count() && source->GetRigaList()->at(row).rigaBase >= 0)
        rigaDaSelezionare = int(source->GetRigaList()->at(row).rigaBase);
    StruRigheEstrai condition;
    condition.ncd = ncd;
    condition.tipoConfronto = StruRigheEstrai::confrontoUguale;
    source->CampoDatiGet(row, ncd, condition.valore);
    return RigheEstrai(condition, -1);
}

void TabDatiView::RigheSort()
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    if (table->IsTabProtetta()) {
        postMessage(AppMsg(AppMsg::ERR_TABPROT), table, false);
        return;
    }
    StruCampiChiaviSort keys;
    for (int k = 0; k < StruCampiChiaviSort::MAX_KEYS; ++k)
        keys.ncd[k] = 0;
    // Without a selection, the column of the cursor is proposed as the first key.
    if (tbvVista->currentIndex().isValid())
        keys.ncd[0] = currentNcd();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    if (!selection.isEmpty()) {
        const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
        int key = 0;
        // The selected visible columns become the keys, from left to right and three at most; the
        // first of them replaces the cursor's column. With the fields 5, 7 (hidden) and 9
        // selected, the keys are 5 and 9.
        for (int c = selection.m_minColumn; c <= selection.m_maxColumn && c < columns.size() && key < 3; ++c)
            if (isRealVisible(columns.at(c)))
                keys.ncd[key++] = columns.at(c).nrCampoDati;
        // Several rows selected limit the sort to them. A selection of whole columns names only
        // the keys, and the whole table is sorted.
        if (selection.rowCount() > 1 && !selection.isColumnSelection()) {
            keys.rangeOnly = true;
            keys.rangeFirst = selection.m_minRow;
            keys.rangeLast = selection.m_maxRow;
        }
    }
    DlgOrdinaRighe dialog(keys, m_model->getVistaAttuale(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    StruCampiChiaviSort chosen = dialog.m_sortKeys;
    RigheSort(chosen);
}

// Sorts the table with the given keys, after the dialog or directly. The number of keys and the
// range are taken as they come.
void TabDatiView::RigheSort(StruCampiChiaviSort &keys)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!m_model || !table)
        return;
    if (doc && doc->GetStoriaUndo()->isActiveUndo()) {
        auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHESORT));
        OperazioneUndo *op = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, table);
        // The whole list of rows is saved, because a sort can move every one of them and no single
        // change could describe it.
        op->righeSalvate = *table->GetRigaList();
        op->unitModified = table->IsModified();
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }
    // The sort is enclosed in a model reset. The grid must not read rows while they move, and the
    // end of the reset makes it read everything again.
    table->NotifyViewBeginResetTable();
    table->RigheSort(keys);
    table->NotifyViewEndResetTable();
    // The reset dropped the heights of rows of several lines or styles.
    aggiornaAltezzaRighe(nullptr);
    if (doc)
        doc->ChangeNotifyAfterCommand(true);
}

// Describes the selection in terms of the visible columns, independent of the grid. Nothing
// selected, or a selection with gaps, yields a result with the columns alone; whole rows yield no
// column bounds.
TabDatiSelection TabDatiView::GetTabDatiSelection() const
{
    ColonnaList visible = m_model ? m_model->getVistaAttuale() : ColonnaList();
    visible.TogliColonneNonVisibili();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (selection.QItemSelection::isEmpty() || !selection.isContiguos())
        return TabDatiSelection(visible);
    if (selection.isRowSelection())
        return TabDatiSelection(visible, selection.m_minRow, selection.m_maxRow);
    int left = 0;
    int right = 0;
    if (m_model) {
        // The selection counts all columns of the view, hidden ones included. The field number
        // leads from there to the place among the visible ones; if it is not found, the bound
        // stays 0.
        visible.NcdGetNCol(m_model->retrieveColonna(selection.m_minColumn).nrCampoDati, left);
        visible.NcdGetNCol(m_model->retrieveColonna(selection.m_maxColumn).nrCampoDati, right);
    }
    return TabDatiSelection(visible, selection.m_minRow, selection.m_maxRow, left, right);
}

// Only the row is compared, and the field is not looked at. When the result stands for the whole
// table there is no real selection, so the answer is false.
bool TabDatiView::IsInCurrentSelection(int row, qint32)
{
    const TabDatiSelection selection = GetTabDatiSelection();
    return !selection.tabellaIntera && row >= selection.primaRiga && row <= selection.ultimaRiga;
}

// ---------------------------------------------------------------------------
// Cell commands and row styles

// Ends any editing before a cell command: the edit bar's pending text is
// dropped, an open cell editor is closed.
void TabDatiView::closeEditorsForCommand()
{
    if (m_editBar && m_editBar->hasFocus()) {
        // Disconnected before reset and change of focus, which would otherwise store the text that
        // is to be dropped.
        disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
        m_editBar->btnResetClicked();
        tbvVista->setFocus(Qt::OtherFocusReason);
    }
    const QModelIndex current = tbvVista->currentIndex();
    if (current.isValid() && m_cellEditorOpen) {
        tbvVista->closePersistentEditor(current);
        delegateEditorClosed();
    }
}

// Fills the selected cells, or the current one, from the row just above the selection. All rows
// take their values from that same row: with rows 4 to 6 selected, each gets the values of row 3.
void TabDatiView::CampoRiprendiDaSopra()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    closeEditorsForCommand();
    const TabViewSelection selection(tbvVista->selectionModel());
    if (!selezioneContigua(selection))
        return;
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    if (!tdvRigheNonProtette(m_model, rows.top, rows.bottom, table, false))
        return;
    if (rows.top == 0)
        return;
    const QModelIndex current = tbvVista->currentIndex();
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_MODIFICA)));
    bool appended = false;
    // The empty line at the bottom is not yet a row of the table. It is appended within the same
    // step, so that one undo removes row and values together.
    if (m_model->isEmptyBottomLine(rows.bottom))
        appended = table->RigaAppendSePossibileConUndo(step.get(), currentNcd());
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, table, rows.top, 0, currentNcd());
    op->unitModified = table->IsModified();
    const QVector<TipoColonna> columns = m_model->getVistaAttuale().colonne;
    const int left = selection.QItemSelection::isEmpty() ? current.column() : selection.m_minColumn;
    const int right = selection.QItemSelection::isEmpty() ? current.column() : selection.m_maxColumn;
    const int last = int(qMin<qint64>(rows.bottom, table->count() - 1));
    for (int r = rows.top; r <= last; ++r) {
        // The row is copied before its cells are written and saved after them, so the step holds
        // the old content.
        const TipoRiga before = table->GetRigaList()->at(r);
        for (int c = left; c <= right && c < columns.size(); ++c) {
            const TipoColonna &column = columns.at(c);
            if (column.nrCampoDati <= 0 || column.IsProtetta() || m_model->isRigaProtetta(r))
                continue;
            QString value;
            table->CampoDatiGet(rows.top - 1, column.nrCampoDati, value);
            m_model->setCampoDati(r, c, value, false);
        }
        op->SalvaRiga(before, quint64(r));
    }
    if (doc) {
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    // Appending a row disturbed cursor and selection, so both are set again to the cells just
    // filled.
    if (appended) {
        tbvVista->setCurrentIndex(current);
        tbvVista->selectionModel()->select(
            QItemSelection(m_model->index(rows.top, left), m_model->index(rows.bottom, right)),
            QItemSelectionModel::Select);
    }
}

// Takes over the value of one cell from above and moves right, so that repeated use fills a row.
// Unlike CampoRiprendiDaSopra it goes by the visible rows and ignores the selection.
void TabDatiView::CampoRiprendiDaSopraPoiNext()
{
    if (!GetTabDati() || !m_model)
        return;
    closeEditorsForCommand();
    const QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid())
        return;
    const int source = m_model->getPreviousVisibleRowIndexInVista(current.row());
    if (source < 0 || source >= current.row())
        return;
    if (!tableCheckBeforeEdit(current))
        return;
    m_model->copyValues(m_model->index(source, current.column()), current);
    tbvVista->clearSelection();
    tbvVista->setCurrentIndex(current);
    tbvVista->selectNextCell(ZelTableView::directionRight);
}

// Renames the value of the current cell through the application logic, which decides whether a
// rename is possible there and carries it out. An empty value has nothing to rename.
void TabDatiView::CampoRinomina()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    ZelAction *logic = table ? table->GetZelAction() : nullptr;
    const QModelIndex current = tbvVista->currentIndex();
    if (!table || !doc || !logic || !m_model || !current.isValid())
        return;
    const qint32 ncd = currentNcd();
    const qint32 tableId = qint32(table->GetTipoDataUnit());
    if (ncd <= 0 || !logic->Rinomina_IsAvailable(tableId, current.row(), ncd))
        return;
    QString value;
    table->CampoDatiGet(current.row(), ncd, value);
    if (value.isEmpty())
        return;
    TipoColonna column;
    table->GetColonnaList().NcdGetColonna(ncd, column);
    QString typed = value;
    const QString label = tr2("Rename %1 %2 to").arg(column.descrizione.isEmpty() ? column.GetNomeCampo()
                                                                                  : column.descrizione,
                                                      value);
    if (!InputDialog::InputText(label, typed, this))
        return;
    // The typed text goes through three stages before it is accepted: conversion to the stored
    // form, clean-up by the logic, and a check.
    QString newValue = column.defCampo.ConvertiFromInputDati(typed, doc->LangCurrent());
    logic->ChangeNotifyTestValore_Pulisci(tableId, ncd, newValue);
    // The checks get a copy, since they may alter the value they are given. The comparison and the
    // rename below use the cleaned value.
    QString tested = newValue;
    if (column.defCampo.TestaValore(tested) != ErrCDSet(0) || !logic->ChangeNotifyTestValore_Verifica(tableId, ncd, tested))
        ZelMessageBox::Information(tr2("New value not valid."));
    else if (newValue == value)
        ZelMessageBox::Information(tr2("New value same as precedent."));
    else if (newValue.isEmpty())
        ZelMessageBox::Information(tr2("New value can't be empty."));
    else
        logic->Rinomina(tableId, current.row(), ncd, newValue);
}

// Applies a change of style to the selected rows, or to the current one, as one step. The change
// is applied to the style each row has, so what it does not mention can differ from row to row.
void TabDatiView::setStile(const StileModifica &change)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !m_model)
        return;
    const TabViewSelection selection(tbvVista->selectionModel());
    const TdvRows rows = tdvRowsOf(selection, currentRow());
    if (rows.top < 0)
        return;
    // Without a selection containsRow would refuse the current row, so that case is kept apart.
    const bool none = selection.QItemSelection::isEmpty();
    TdvProgress progress(2 * qint64(rows.count()));
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_RIGHESTILE)));
    OperazioneUndo *op = step->AddUndo(UNDO_MODIFYSTYLE, table, qMax(0, currentRow()), 0);
    op->unitModified = table->IsModified();
    RigaList *list = table->GetRigaList();
    // Starts one above the first row, meaning that none was handled. After a cancel only the rows
    // up to the last one handled are measured and repainted.
    int last = rows.top - 1;
    for (int r = rows.top; r <= rows.bottom && r < list->count(); ++r) {
        last = r;
        if (none || selection.containsRow(r)) {
            TipoRiga row = list->at(r);
            op->SalvaRiga(row, quint64(r));
            row.stile = change.Applica(row.stile);
            list->RigaSet(r, row);
        }
        if (!progress.Step())
            break;
    }
    // Another type size needs another row height, so the heights are worked out again before the
    // rows are repainted. The end is one past the last row.
    if (last >= rows.top)
        tbvVista->aggiornaAltezzaRighe(rows.top, last + 1, nullptr);
    table->NotifyViewHeaderDataChanged(Qt::Vertical, rows.top, qMax(1, last - rows.top + 1));
    table->NotifyViewRowsDataChanged(rows.top, qMax(1, last - rows.top + 1));
    table->SetModified(true);
    if (doc) {
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        doc->ChangeNotifyAfterCommand(true);
    }
    progress.Step();
    AggiornaFormatActions();
}

// The change mentions bold only when it is to be switched on; with false no bold setting is added
// to the change.
void TabDatiView::setTipoStile(int tipo, bool bold)
{
    StileModifica change;
    change.SetTipo(tipo);
    if (bold)
        change.SetBold(true);
    setStile(change);
}

void TabDatiView::StileSetBold()
{
    // An open cell editor is closed and its text stored before the style is applied.
    CloseAndCommitEditor();
    StileModifica change;
    // The row of the cursor decides for all: if it is bold, bold is taken off every selected row,
    // otherwise it is set on all of them.
    change.SetBold(!StileRiga::IsStileNrBold(GetCurrentStile()));
    setStile(change);
}

void TabDatiView::StileSetItalic()
{
    StileModifica change;
    change.SetItalic(!StileRiga::IsStileNrItalic(GetCurrentStile()));
    setStile(change);
}

// Changes the default style of the whole document, not of the selected rows. Choosing the present
// style again counts as no change and leaves no undo step.
void TabDatiView::StileModificaDefault()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc)
        return;
    const int current = doc->GetDatiBase().stileDefault;
    const QAction *command = action(QStringLiteral("actStileModificaDefault"));
    const QString title = TextUtils::StrippedTextMenu(command ? command->text() : QString());
    DlgStileRiga dialog(current, this);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted || dialog.GetStile() == current)
        return;
    TdvProgress progress(title, 1);
    // The stored base data are recorded for undo before they are replaced. The new data begin as a
    // copy, so only the style differs.
    doc->Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICADATIBASE), QStringLiteral("CARTELLA"),
                             QStringLiteral("DATIBASECARTELLA"), QString());
    DatiBaseCartella base = doc->GetDatiBase();
    base.stileDefault = dialog.GetStile();
    doc->SetDatiBase(base, nullptr);
    doc->NotifyDefaultFontChange();
}

// ---------------------------------------------------------------------------
// Row heights

void TabDatiView::RigheCalcolaAltezza(int first, int last)
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    TdvProgress progress((qint64(last) - first) * 2 + 2);
    tdvImpostaNrLinee(table, qMax(0, first), qMin(last, m_model->rowCount() - 1), progress,
                      [this](int r, int) { return tbvVista->getDesiredRowHeight(r); });
    tbvVista->aggiornaAltezzaRighe(qMax(0, first), last + 1, progress.access() ? progress.access()->GetWaitTool()
                                                                                : nullptr);
    tbvVista->scrollTo(tbvVista->currentIndex(), QAbstractItemView::EnsureVisible);
    progress.Step();
}

void TabDatiView::RigheCalcolaAltezza()
{
    if (!m_model || m_model->rowCount() < 1)
        return;
    tbvVista->setUpdatesEnabled(false);
    RigheCalcolaAltezza(0, m_model->rowCount() - 1);
    tbvVista->setUpdatesEnabled(true);
}

// Works from the first to the last selected row, so rows in a gap of the selection are included.
void TabDatiView::RigaCalcolaAltezza()
{
    const TdvRows rows = tdvRowsOf(TabViewSelection(tbvVista->selectionModel()), currentRow());
    if (rows.top >= 0)
        RigheCalcolaAltezza(rows.top, rows.bottom);
}

void TabDatiView::RigheAzzeraAltezza()
{
    ZDTabDati *table = GetTabDati();
    if (!m_model || !table)
        return;
    const int n = m_model->rowCount();
    TdvProgress progress(qint64(n) * 2);
    // Heights of one line are left as they are.
    tdvImpostaNrLinee(table, 0, qMin(n, int(table->GetRigaList()->count())) - 1, progress,
                      [](int, int lines) { return lines >= 2 ? 0 : lines; });
    tbvVista->setUpdatesEnabled(false);
    tbvVista->aggiornaAltezzaRighe(0, n, progress.access() ? progress.access()->GetWaitTool() : nullptr);
    tbvVista->setUpdatesEnabled(true);
    tbvVista->scrollTo(tbvVista->currentIndex(), QAbstractItemView::EnsureVisible);
    progress.Step();
}

// ---------------------------------------------------------------------------
// Linked rows and cell commands of the application type

void TabDatiView::VaiAllaRigaCollegata(int currentRiga)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    // A row given by the caller is taken as the target itself, without a field. With -1 the target
    // is the origin of the current row, and its field goes along, so the cursor can land on the
    // same column there.
    qint64 target = currentRiga;
    qint32 ncd = -1;
    const QModelIndex current = tbvVista->currentIndex();
    if (currentRiga < 0 && current.isValid()) {
        target = current.row() < m_model->rowCount() ? m_model->retrieveRiga(current.row()).rigaBase : -1;
        ncd = currentNcd();
    }
    // Only a table that is a copy has another table to go to. A row without origin leaves the
    // target negative, and nothing is requested.
    if (target >= 0 && table->GetCopiaDi() != 0)
        emit ShowZelDataUnitRequested(table->GetCopiaDi(), int(target), ncd);
}

// The opposite way: finds in this tab the row copied from the given original row and places the
// cursor on the wanted field. If no row matches, the first one is used, and for a hidden or absent
// field the first visible column.
void TabDatiView::setIndexAllaRigaCollegata(qint64 row, qint32 ncd)
{
    if (!m_model)
        return;
    int target = 0;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->retrieveRiga(r).rigaBase == row) {
            target = r;
            break;
        }
    }
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).nrCampoDati == ncd && isRealVisible(columns.at(c))) {
            tbvVista->setCurrentIndex(m_model->index(target, c));
            return;
        }
    }
    tbvVista->setCurrentIndex(m_model->index(target, m_model->getNextVisibleColumnIndexInVista(-1)));
}

bool TabDatiView::EseguiMacroEnabled(QString &macroText)
{
    macroText.clear();
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return false;
    const QModelIndex current = tbvVista->currentIndex();
    ZelAction *logic = table->GetZelAction();
    if (!current.isValid() || !logic)
        return false;
    return logic->EseguiMacroEnabled(macroText, qint32(table->GetTipoDataUnit()), current.row(), currentNcd());
}

// Runs the command that the application logic attaches to the current cell, with inputText as its
// input. Returns true only if the command was carried out.
bool TabDatiView::EseguiMacro(const QString &inputText)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    const QModelIndex current = tbvVista->currentIndex();
    if (!table || !m_model || !current.isValid())
        return false;
    if (m_model->isRigaProtetta(current.row())) {
        postMessage(AppMsg(AppMsg::ERR_RIGHEPROT), table, false);
        return false;
    }
    // The command needs a real row to work on, so the empty line at the bottom is first turned
    // into one. The cursor is set again because appending disturbs it.
    if (m_model->isEmptyBottomLine(current.row())) {
        table->RigaAppendSePossibileConUndo(currentNcd());
        tbvVista->clearSelection();
        tbvVista->setCurrentIndex(m_model->index(current.row(), current.column()));
    }
    ZelAction *logic = table->GetZelAction();
    if (!logic)
        return false;
    StruEseguiMacro macro;
    macro.tipo = 1;
    macro.tabDati = qint32(table->GetTipoDataUnit());
    macro.riga = current.row();
    macro.ncd = currentNcd();
    macro.testo = inputText;
    // The structure goes both ways: the logic receives table, row, field, text and tab, and may
    // return a new position for the cursor.
    macro.view = this;
    if (!logic->EseguiMacro(macro))
        return false;
    // Row 0 is a valid target but field 0 is not, hence the two different tests. What the command
    // leaves open keeps the present row or field.
    if (macro.nuovaRiga >= 0 || macro.nuovaColonna > 0) {
        const int row = macro.nuovaRiga >= 0 ? int(macro.nuovaRiga) : current.row();
        SetCurrentPosition(row, macro.nuovaColonna > 0 ? qint32(macro.nuovaColonna) : currentNcd());
    }
    tbvVista->setFocus(Qt::OtherFocusReason);
    if (doc)
        doc->ChangeNotifyAfterCommand(true);
    return true;
}

// Finds out where the input for the command is, closes that editor without storing, and calls the
// overload with the text. The sources are the edit bar with the focus, an open cell editor, and
// otherwise whatever the bar shows.
bool TabDatiView::EseguiMacro()
{
    QString text;
    QWidget *focus = QApplication::focusWidget();
    auto *editor = qobject_cast<QLineEdit *>(focus);
    const QModelIndex current = tbvVista->currentIndex();
    if (editor && editor == m_editBar) {
        // The typed text is the command's input: it is not stored first.
        text = editor->text();
        disconnect(m_editBar, &QLineEdit::editingFinished, this, &TabDatiView::editBarCellEditorEditingFinished);
        // Cleared before the bar is emptied below: without a cell under edit, the change of text
        // is not passed on to the model.
        if (m_model)
            m_model->setEditBarIndex(QModelIndex());
        m_cellEditorOpen = false;
        connect(m_editBar, &ZelLineEdit::gotFocus, this, &TabDatiView::editBarCellEditorGotFocus,
                Qt::UniqueConnection);
        editor->clear();
        tbvVista->setFocus(Qt::OtherFocusReason);
    } else if (editor) {
        // Read and cleared before the editor closes, so the typed input is kept for the command
        // only.
        text = editor->text();
        editor->clear();
        if (current.isValid())
            tbvVista->closePersistentEditor(current);
        delegateEditorClosed();
        tbvVista->setFocus(Qt::OtherFocusReason);
    } else {
        if (m_editBar)
            text = m_editBar->text();
        if (m_model && m_model->getEditBarIndex().isValid())
            tbvVista->update(m_model->getEditBarIndex());
    }
    return EseguiMacro(text);
}

void TabDatiView::creaSchedaContoTriggered()
{
    const ZDTabDati *table = GetTabDati();
    const QModelIndex current = tbvVista->currentIndex();
    QString value;
    // A value is passed on only for a single row. With several rows selected it stays empty, but
    // the request is still sent with the position of the cursor.
    if (table && current.isValid() && TabViewSelection(tbvVista->selectionModel()).rowCount() <= 1)
        table->CampoDatiGet(current.row(), currentNcd(), value);
    emit SchedaContoRequested(table ? int(table->GetTipoDataUnit()) : 0, current.row(), currentNcd(), value);
}

// The same request as for the account card, but for opening the invoice of the current cell. Here
// too several selected rows leave the value empty.
void TabDatiView::apriDocInvoiceTriggered()
{
    const ZDTabDati *table = GetTabDati();
    const QModelIndex current = tbvVista->currentIndex();
    QString value;
    if (table && current.isValid() && TabViewSelection(tbvVista->selectionModel()).rowCount() <= 1)
        table->CampoDatiGet(current.row(), currentNcd(), value);
    emit DocInvoiceOpenRequested(table ? int(table->GetTipoDataUnit()) : 0, current.row(), currentNcd(), value);
}
