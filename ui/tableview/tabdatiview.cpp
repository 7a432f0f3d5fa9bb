// The table tab: construction and binding to its table, the views
// selector, the columns of the view shown, and the view state kept in the
// document's system keys.
#include "ui/tableview/tabdatiview.h"

#include <QScreen>
#include <QScrollBar>

#include "ui/tableview/tabdatiview_p.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "base/settings/impostazionibase.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"
#include "system/posizione.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/widgets/uistylezelmar.h"
#include "ui/widgets/zeldelegate.h"
#include "ui/widgets/zellabel.h"
#include "ui/widgets/zellineedit.h"

#include <QAction>
#include <QHeaderView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QToolBar>

namespace {

// Ties the tab to its table and keeps the grid's columns in step with the view shown. The
// constructor builds the form, and SetZelTableModel() adds the model and delegate and connects
// their signals. A view switch passes through the model first; the grid's columns are then shown,
// hidden and sized from the model's current view. The view selector's labels carry their view
// number as a property, under the name below. The view, the current cell and the scroll row can be
// written to the document's system keys and read back later.
const char *kLabelView = "nrVista";

} // namespace

// ---------------------------------------------------------------------------
// Construction and binding

TabDatiView::TabDatiView(ZDTabDati *table, QWidget *parent)
    : ZelUnitView(parent)
{
    // Set before anything else, because GetTabDati() reads it and SetZelTableModel() below already
    // relies on that through aggiornaViste().
    m_dataUnit = table;
    setupUi(this);
    lblVista1->hide();
    delete lblVista1;
    // The null tells retranslateUi() of the form to skip the label; a stale pointer would be used
    // there after the delete.
    lblVista1 = nullptr;
    setObjectName(QStringLiteral("TabDatiView"));

    m_menuPreferiti = new MenuPreferitiApp(this);
    m_menuPreferiti->setObjectName(QStringLiteral("menuPreferiti"));
    selectFavoriteButton->hide();
    selectFavoriteButton->setMenu(m_menuPreferiti);
    editFavoriteButton->hide();
    refreshReportButton->hide();
    editFavoriteButton->setIcon(Ru2App::GetActionIcons(QStringLiteral("page_setup")));
    editFavoriteButton->setText(QString());
    refreshReportButton->setIcon(Ru2App::GetActionIcons(QStringLiteral("refresh")));
    refreshReportButton->setText(QString());
    refreshReportButton->setShortcut(QKeySequence::Refresh);
    connect(m_menuPreferiti, &IMenuPreferiti::GestisciClicked, this, &TabDatiView::preferitiGestisciClicked);
    connect(m_menuPreferiti, &IMenuPreferiti::PreferitoClicked, this, &TabDatiView::preferitoClicked);
    connect(editFavoriteButton, &QPushButton::clicked, this, &TabDatiView::preferitoModificaClicked);
    connect(refreshReportButton, &QPushButton::clicked, this, &TabDatiView::preferitiAggiornaClicked);

    // Comes before CreateActions(), so code connected in it has to look actions up when it runs,
    // not when it is connected.
    SetZelTableModel(table);
    // The keyboard given to the tab is the grid's, at once and also while
    // the window is not active: the window then names the grid as the
    // widget with its keyboard. Passed on only as the tab got the focus, the focus
    // of a window shown behind a box (File > New shows the file's
    // properties over its new window) stayed with the tab, which takes no
    // keys; the work area, activating the window, took it for its frame,
    // and the keys typed after the box went nowhere.
    setFocusProxy(tbvVista);
    CreateActions();
    CreateMenues();
    retranslateUi();
    uiStyleZelmar::instance()->setZelStyle(tbvVista, QStringLiteral("tableView.qss"));

    connectClipboard(true);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TabDatiView::AggiornaEditActions);
    connect(tbvVista, &ZelTableView::indexChanged, this, &TabDatiView::editBarUpdate);
    connect(tbvVista->verticalScrollBar(), &QScrollBar::valueChanged, this, &TabDatiView::scrollValueChanged);
    tbvVista->viewport()->installEventFilter(this);
    // With a null table SetZelTableModel() returns early and leaves both delegate and model null,
    // hence this test and the next one.
    if (m_delegate) {
        connect(m_delegate, &ZelDelegate::closeEditor, this, &TabDatiView::delegateEditorClosed);
        connect(m_delegate, &ZelDelegate::editorCreated, this, &TabDatiView::delegateEditorCreated);
        connect(m_delegate, &ZelDelegate::moveCursorRequired, tbvVista, &ZelTableView::selectNextCell);
    }
    if (m_model) {
        // The copied area is recorded by row numbers, which no longer match once rows are
        // inserted, moved or removed.
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &TabDatiView::ClipboardAreaReset);
        connect(m_model, &QAbstractItemModel::rowsMoved, this, &TabDatiView::ClipboardAreaReset);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TabDatiView::ClipboardAreaReset);
    }
    AggiornaActions();
}

TabDatiView::~TabDatiView()
{
    // The edit bar belongs to the window and can outlive the tab, so its signals and its event
    // filter are detached here. If the bar went first, the QPointer is already null.
    if (m_editBar) {
        disconnect(m_editBar, nullptr, this, nullptr);
        m_editBar->removeEventFilter(this);
        m_editBar = nullptr;
    }
    delete m_tbrFloating;
    m_tbrFloating = nullptr;
    // Drops the reference without deleting: the table belongs to the document.
    m_dataUnit = nullptr;
}

// Null when the tab has no data unit or when the unit is not a ZDTabDati; the callers here test
// for it.
ZDTabDati *TabDatiView::GetTabDati() const
{
    return qobject_cast<ZDTabDati *>(m_dataUnit);
}

// Builds the model and delegate with the grid as parent, fills the grid once, then connects the
// signals that keep it up to date. Without a table nothing is created, and m_model stays null for
// the other methods to test.
void TabDatiView::SetZelTableModel(ZDTabDati *table)
{
    if (!table)
        return;
    m_model = new ZelTableModel(table, tbvVista);
    m_delegate = new ZelDelegate(tbvVista);
    tbvVista->setNoSingleClickEditOnMultiSelection(true);
    // Fixed mode stops the user from dragging row heights; code can still set them.
    tbvVista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tbvVista->verticalHeader()->setDefaultSectionSize(tbvVista->getDefaultRowHeight(0));
    tbvVista->setModel(m_model);
    tbvVista->setItemDelegate(m_delegate);
    tbvVista->horizontalHeader()->setStretchLastSection(false);
    // This minimum is also the limit at which columnMouseResized() hides a column, so changing it
    // changes how far a column must be dragged to vanish.
    tbvVista->horizontalHeader()->setMinimumSectionSize(12);
    aggiornaAltezzaRighe(nullptr);
    aggiornaViste();

    connect(table, &ZelDataUnit::NameChanged, this, &TabDatiView::headerChanged);
    // The selection model exists only after setModel() above, and belongs to that model; giving
    // the grid another model would leave this connection on the old one.
    connect(tbvVista->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TabDatiView::currentChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TabDatiView::modelDataHasChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TabDatiView::currentChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TabDatiView::headerChanged);
    // Qt calls directly connected slots in the order they were connected, so on a reset the
    // columns are shown and sized here before the next handler measures the header row.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TabDatiView::aggiornaViste);
    // A reset can give a header a second line or take it away (the basic
    // currency set in the file's properties turns "Amount" into "Amount
    // USD"): the header row is measured again and takes the height of its
    // tallest header. Qt keeps the header's height as it measured it
    // before the reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        QHeaderView *header = tbvVista->horizontalHeader();
        // With no columns the last section would be -1, so the header is left alone.
        if (m_model && m_model->columnCount() > 0)
            header->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
        // updateGeometries() is a protected slot of the view, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(tbvVista, "updateGeometries");
    });
    connect(tbvVista, &ZelTableView::beforeKeyPress, this, &TabDatiView::TableBeforeKeyPress);
    connect(tbvVista, &ZelTableView::columnMouseResized, this, &TabDatiView::columnMouseResized);
    connect(tbvVista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TabDatiView::tableSelectionChanged);
    connect(tbvVista, &ZelTableView::beforeDoubleClick, this, &TabDatiView::tableBeforeDoubleClick);
    connect(tbvVista, &QAbstractItemView::clicked, this, &TabDatiView::tableClicked);
    connect(tbvVista, &ZelTableView::newLineRequired, this, &TabDatiView::addNewLine);
    connect(m_model, &ZelTableModel::RigaAppendedOnSetCampoDati, this, &TabDatiView::RigaAppendedOnEdit);
    // Run once by hand for the present state; the two connections below repeat both calls when the
    // compositions change.
    preferitiAggiornaMenu();
    preferitiAggiornaWidgets();
    connect(table, &ZDTabDati::PreferitiChanged, this, &TabDatiView::preferitiAggiornaMenu);
    connect(table, &ZDTabDati::PreferitiChanged, this, &TabDatiView::preferitiAggiornaWidgets);
    connect(m_delegate, &ZelDelegate::eseguiMacro, this, [this] { EseguiMacro(); });
    connect(tbvVista->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int row) {
        // A row with a negative rigaBase has no source row to go to. The clicked row is made
        // current first, since the jump is called with -1 and not with the row. With no current
        // cell the column is -1, and qMax() turns it into 0.
        if (m_model && row >= 0 && row < m_model->rowCount() && m_model->retrieveRiga(row).rigaBase >= 0) {
            tbvVista->setCurrentIndex(m_model->index(row, qMax(0, tbvVista->currentIndex().column())));
            VaiAllaRigaCollegata(-1);
        }
    });
    connect(tbvVista->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] {
        // Looked up at each double click, as the actions do not exist yet when this is connected.
        // The test of isEnabled() makes the double click obey the same limits as the menu.
        QAction *setup = action(QStringLiteral("actListaCampiModifica"));
        if (setup && setup->isEnabled())
            setup->trigger();
    });

    // Qt emits customContextMenuRequested under this policy alone, so the three connections below
    // depend on it. The headers are widgets of their own and need it set separately.
    tbvVista->setContextMenuPolicy(Qt::CustomContextMenu);
    tbvVista->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    tbvVista->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tbvVista, &QWidget::customContextMenuRequested, this, &TabDatiView::tableContextMenu);
    connect(tbvVista->verticalHeader(), &QWidget::customContextMenuRequested, this,
            &TabDatiView::tableVertHeaderContextMenu);
    connect(tbvVista->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &TabDatiView::tableHorizHeaderContextMenu);
}

// Takes the grid back to having no table. The model is detached from the grid before it is
// deleted, and both pointers end as null, which the other methods read as nothing to show.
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

// Measures the rows and columns again, for instance after the zoom or the document's default style
// has changed. The default height is set before the rows are measured one by one.
void TabDatiView::RifareVisualizzazione()
{
    if (!m_model)
        return;
    // Without a wait tool there is no progress object, and the work runs the same without one.
    WaitToolAccess *progress = ToolMgr::GetWaitTool()
                                   ? new WaitToolAccess(AppText(AppText::WAIT_OPERAZIONEINCORSO), m_model->rowCount())
                                   : nullptr;
    int style = 0;
    if (ZelCartella *doc = cartellaOf(GetTabDati()))
        style = doc->GetDatiBase().stileDefault;
    const int height = tbvVista->getDefaultRowHeight(style);
    // Painting is held back until heights and columns agree, so no half-updated grid is drawn.
    tbvVista->viewport()->setUpdatesEnabled(false);
    tbvVista->verticalHeader()->setDefaultSectionSize(height);
    aggiornaAltezzaRighe(progress);
    aggiornaColonneVista();
    tbvVista->viewport()->setUpdatesEnabled(true);
    if (progress)
        progress->Riuscito();
    delete progress;
}

QString TabDatiView::GetHeader()
{
    if (!m_model || !m_model->getTabDati())
        return QString();
    return m_model->getTabDati()->GetHeader();
}

bool TabDatiView::IsTabClosable()
{
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return true;
    // A table that takes appended rows keeps its tab open, unless its type is TIPO_SYSKEY. A table
    // that takes none can be closed, whatever its type.
    return !(table->IsAppendRighe() && table->GetTipoDataUnit() != ZelDataUnit::TIPO_SYSKEY);
}

void TabDatiView::aggiornaAltezzaRighe(WaitToolAccess *progress)
{
    QAbstractItemModel *model = tbvVista->model();
    if (!model || model->rowCount() < 1)
        return;
    // Turning updates back on for the grid does not wake a viewport that RifareVisualizzazione()
    // has switched off itself: Qt keeps a child that was disabled explicitly as it is.
    tbvVista->setUpdatesEnabled(false);
    tbvVista->aggiornaAltezzaRighe(0, model->rowCount(), progress ? progress->GetWaitTool() : nullptr);
    tbvVista->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// Views

int TabDatiView::horizontalDpi() const
{
    // Never 0 or less, because columnMouseResized() divides by it.
    return tbvVista->logicalDpiX() > 0 ? tbvVista->logicalDpiX() : 96;
}

int TabDatiView::zoomPercent() const
{
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // Missing settings or a zoom of 0 or less count as 100; this result is a divisor too.
    return settings && settings->zoom > 0 ? settings->zoom : 100;
}

// Hides the whole strip, so the composition buttons go with the labels. While it is hidden
// aggiornaVisteWidget() does nothing; after showing it again, call that method to bring the labels
// up to date.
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

// Rebuilds the labels from nothing, so pointers to earlier labels are invalid afterwards.
void TabDatiView::aggiornaVisteWidget()
{
    const ZDTabDati *table = GetTabDati();
    if (!table || !m_model || !m_vistaWidgetVisible)
        return;
    hlyListaViste->setSpacing(12);
    qDeleteAll(m_labelViste);
    m_labelViste.clear();
    // It pointed at one of the labels just deleted, and stays null if the view shown is not among
    // those listed.
    m_lblVistaSelected = nullptr;
    const TipoVisteList &views = table->GetVisteList();
    const qint32 shown = m_model->getNrVistaAttuale();
    for (int i = 0; i < views.count(); ++i) {
        const qint32 nr = views.GetNrVistaInSequenza(i, true);
        if (nr == 0)
            continue;
        auto *label = new ZelLabel(this);
        m_labelViste.append(label);
        QString name;
        views.GetNomeVista(nr, name);
        label->setText(name);
        // The label keeps the view number because its place can differ from it: if the sequence
        // gives 1, 0, 3, two labels are made and the second one stands for view 3.
        label->setProperty(kLabelView, nr);
        label->setTabLinkStyle();
        hlyListaViste->addWidget(label);
        if (nr == shown) {
            m_lblVistaSelected = label;
            label->setTabLinkSelectedStyle();
        }
        label->show();
        // Queued, so the label has finished handling its click before the view changes. If the
        // label is deleted meanwhile, sender() gives null and vistaClicked() ignores the call.
        connect(label, &ZelLabel::linkClicked, this, QOverload<>::of(&TabDatiView::vistaClicked),
                Qt::QueuedConnection);
    }
}

void TabDatiView::vistaClicked()
{
    vistaClicked(qobject_cast<ZelLabel *>(sender()));
}

void TabDatiView::vistaClicked(ZelLabel *label)
{
    if (!label || label->linkState() != 1)
        return;
    selectViewLabel(label);
}

// Moves the selected look from the old label to the new one without rebuilding the row, then
// switches to the view whose number the label holds. The label must not be null.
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
    // Clearing and filling the box changes its current index, and without the block that would
    // switch the view while the list is being built.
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
    // The unique connection lets this method refill the same box many times and still have one
    // call for each choice.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TabDatiView::comboVisteIndexChanged,
            Qt::UniqueConnection);
}

void TabDatiView::comboVisteIndexChanged(int index)
{
    const ZDTabDati *table = GetTabDati();
    if (!table || !m_model || index < 0)
        return;
    const qint32 nr = table->GetVisteList().GetNrVistaInSequenza(index, true);
    if (nr == 0)
        return;
    m_model->setVistaAttuale(nr);
    aggiornaColonneVista();
}

// Moves to the next or previous label and does not wrap: with three labels and the last one
// selected, a step forward does nothing. If no label is selected, the first is taken in either
// direction.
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

// The place of the column with that field among the visible columns of the
// view shown; all visible columns when the view has no such column.
int TabDatiView::visiblePlace(qint32 ncd) const
{
    // With visible fields 10 and 20, a hidden 30 and a visible 40, field 40 gives 2. A ncd of 0 or
    // less matches nothing and gives the count, 3. The model must exist; setVista() checks that
    // first.
    int place = 0;
    for (const TipoColonna &column : m_model->getVistaAttuale().colonne) {
        if (ncd > 0 && column.nrCampoDati == ncd)
            return place;
        if (isRealVisible(column))
            ++place;
    }
    return place;
}

// Switches the view and keeps the cursor on the same row, at the same place among the visible
// columns, even if another field stands there.
void TabDatiView::setVista(int nrVista)
{
    if (!m_model)
        return;
    // Place and row are read before the switch, while the model still holds the columns of the old
    // view.
    const int place = visiblePlace(currentNcd());
    const int row = tbvVista->currentIndex().row();
    m_model->setVistaAttuale(nrVista);
    aggiornaColonneVista();

    int target = -1;
    int last = -1;
    int seen = 0;
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    // Place 2 in a view whose columns are visible, hidden, visible, visible stops at index 3.
    // Place 5 in the same view runs off the end, leaving target at -1 and last at 3.
    for (int i = 0; i < columns.size(); ++i) {
        if (!colonnaVisibile(i))
            continue;
        if (seen == place) {
            target = i;
            break;
        }
        last = i;
        ++seen;
    }
    if (target < 0)
        target = last;
    // In a view with no visible column both values are -1 and the cursor is not moved.
    if (target >= 0)
        SetCurrentPosition(Posizione(row, target));

    // The copied area is recorded for one view, so its frame has to be worked out again for the
    // view now shown.
    restoreCopiedFrame();
    ClipboardAreaUpdate();
}

// For switches that do not start from a label: the labels are rebuilt afterwards so that the right
// one looks selected.
void TabDatiView::ShowVista(int nrVista)
{
    setVista(nrVista);
    aggiornaVisteWidget();
}

// Applies the model's current view to the grid: edit triggers, then which columns show and how
// wide they are. It reads the view and does not change it, so it can be called again after a
// change of zoom or settings.
void TabDatiView::aggiornaColonneVista()
{
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // SelectedClicked opens the editor on a click in a cell that is already selected. These
    // triggers are set even when there is no model yet.
    if (settings && settings->editWithSingleClick)
        tbvVista->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    else
        tbvVista->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    // The floating bar goes with one cell, which may move or vanish when the columns change.
    if (m_tbrFloating && m_tbrFloating->isVisible()) {
        m_tbrFloating->repaint();
        m_tbrFloating->hide();
    }
    if (!m_model)
        return;
    const qint64 dpi = horizontalDpi();
    const qint64 zoom = zoomPercent();
    // A table the program computes (a report: the document keeps none of
    // its rows) is read, not typed into, and a cut description hides what
    // a line or a total is: its texts show whole too, each column up to a
    // third of the screen.
    const ZDTabDati *table = GetTabDati();
    const QScreen *screen = tbvVista->screen();
    const int testiFinoA = table && !table->IsSaveData() && screen ? screen->availableGeometry().width() / 3 : 0;
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int i = 0; i < columns.size(); ++i) {
        const TipoColonna &column = columns.at(i);
        if (isRealVisible(column)) {
            tbvVista->showColumn(i);
            // Widths are stored at 254 units to the inch. With 300 units, 96 dpi and zoom 150:
            // 28800 / 254 gives 113, then 16950 / 100 gives 169 pixels. The value of largPx is not
            // used as a width, it just tells whether the column may grow.
            int width = int(((column.largUnit * dpi) / 254 * zoom) / 100);
            // The widths the types give their columns were chosen for
            // another font: on screen a column grows until its header and
            // its dates and amounts show whole. A width a person gave the
            // column with the mouse (it keeps its pixels) stands as it is.
            if (column.largPx <= 0)
                width = qMax(width, tbvVista->larghezzaMinimaColonna(i, testiFinoA));
            tbvVista->setColumnWidth(i, width);
        } else {
            tbvVista->hideColumn(i);
        }
    }
}

// Stores a width dragged with the mouse in the current view, as one undo step, or hides a column
// dragged down to the minimum.
void TabDatiView::columnMouseResized(int column, int newWidth)
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return;
    ZelCartella *doc = cartellaOf(table);
    if (doc) {
        auto *step = new ContenitoreUndo(doc, AppText(AppText::UNDO_MODIFICAVISTA));
        OperazioneUndo *op = step->AddUndo(UNDO_OTHER, table);
        // A full copy of the views, taken before any change below, so undo gets the former widths
        // and visibility back.
        op->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }
    // Held as a copy, so the calls that change the view below cannot alter the field number or the
    // visibility being tested.
    const TipoColonna col = m_model->retrieveColonna(column);
    // At 12 pixels or less the column is marked not visible. Its width is not stored, so it keeps
    // the earlier one for when it is shown again.
    if (newWidth <= tbvVista->horizontalHeader()->minimumSectionSize()) {
        m_model->SetColonnaParametro(col.nrCampoDati, TipoColonna::ColVisibile, CStringConversione::fromBool(false));
        tbvVista->hideColumn(column);
    } else if (isRealVisible(col)) {
        // The reverse of the sum in aggiornaColonneVista(), rounding down twice: 169 pixels at 96
        // dpi and zoom 150 give 42926 / 96 = 447, then 44700 / 150 = 298 units.
        const qint32 units = qint32((qint32(newWidth) * 254) / qint32(horizontalDpi()) * 100) / qint32(zoomPercent());
        CStringW px;
        px.ConvFromli(newWidth, true);
        CStringW un;
        un.ConvFromli(units, true);
        // A value above 0 here marks the width as chosen by hand, and aggiornaColonneVista() then
        // no longer widens the column to fit its contents.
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
    // Saves under the table's own key, the one SysKey_SetVaribiliConValoriSysKey() reads; the
    // overload below can save under another.
    SysKey_SetSysKeyConValoriVariabili(table->GetDataID_CsKey1());
}

void TabDatiView::SysKey_SetSysKeyConValoriVariabili(const QString &firstKey)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    // Works on a copy, so taking out the hidden columns does not touch the view on screen. The
    // column is saved as its place among the visible ones, or as 0 if the current field is not
    // there.
    ColonnaList visible = m_model->getVistaAttuale();
    visible.TogliColonneNonVisibili();
    int place = 0;
    if (!visible.NcdGetNCol(currentNcd(), place))
        place = 0;
    const QString key2 = QStringLiteral("PARAMSHOWDATAUNIT");
    doc->SysKey_SetValue(qint64(m_model->getNrVistaAttuale()), firstKey, key2, QStringLiteral("vista"));
    // Without a current cell this stores -1.
    doc->SysKey_SetValue(qint64(tbvVista->currentIndex().row()), firstKey, key2, QStringLiteral("riga"));
    doc->SysKey_SetValue(qint64(place), firstKey, key2, QStringLiteral("col"));
    // The row at the top edge of the viewport, or -1 when no row is there; the restore skips
    // scrolling for a negative value.
    doc->SysKey_SetValue(qint64(tbvVista->rowAt(0)), firstKey, key2, QStringLiteral("scrollRiga"));
}

// Restores what the method above saved, in a fixed order: view, scroll position, then current
// cell. setVista() moves the cursor itself, so the saved cell has to be set after it.
void TabDatiView::SysKey_SetVaribiliConValoriSysKey()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    const QString key1 = table->GetDataID_CsKey1();
    const QString key2 = QStringLiteral("PARAMSHOWDATAUNIT");
    auto read = [&](const char *name) {
        qint32 value = 0;
        // A key that is not in the document counts as 0, so without saved state this asks for view
        // 0 and row 0.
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
    // If a stored view has a visible, a hidden and a visible column, place 1 is the third column's
    // field, and col becomes 2. When the place is not found, col keeps the number as it was read.
    if (visible.NColGetNcd(col, ncd)) {
        int place = 0;
        if (stored.NcdGetNCol(ncd, place))
            col = place;
    }
    setVista(vista);
    if (scrollRiga >= 0) {
        // Qt ignores scrollTo() for a cell in a hidden column, so a visible one is looked for;
        // starting from -1 includes the first column in the search.
        const int firstColumn = m_model->getNextVisibleColumnIndexInVista(-1);
        tbvVista->scrollTo(m_model->index(scrollRiga, qMax(0, firstColumn)), QAbstractItemView::PositionAtTop);
        // If no cell ends up in the top left corner, the grid goes back to its first row.
        if (!tbvVista->indexAt(QPoint(0, 0)).isValid())
            tbvVista->scrollTo(m_model->index(0, 0), QAbstractItemView::PositionAtTop);
    }
    SetCurrentPosition(Posizione(riga, col));
}
