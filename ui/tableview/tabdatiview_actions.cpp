// The table tab's actions and menus: the actions with their shortcuts and
// texts, their enabled and checked states, the Edit, Data and Format menus
// and the context menus of the grid and its headers.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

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
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"

#include "ui/widgets/zeldelegate.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// One action of the tab: its object name, icon, shortcut and whether the
// command is available now. Names follow the slots they trigger.
struct ActionDef
{
    // The name becomes the QAction's object name, and action(), the hooks, the menus and the
    // enabling code all find the action by it. A renamed entry therefore has to be renamed in each
    // of those string lists too, since the compiler checks none of them.
    const char *name;
    // A nullptr leaves the action without an icon.
    const char *icon;
    // Tested before zelKey in CreateActions: an entry that gave both would get the standard keys
    // alone.
    int standardKey;  // QKeySequence::StandardKey, or -1
    int zelKey;       // zelKeySequence number, or -1
    // Set for the actions whose tick AggiornaFormatActions keeps in step with the current row. The
    // two "points bold" actions are plain commands, so they are not ticked there.
    bool checkable;
};

// The position in this table matters. CreateActions appends one QAction per entry to m_actions in
// this order, and retranslateUi pairs m_actions[i], kActions[i] and kTexts[i] by the same index. A
// new entry needs its text at the same place in kTexts, a hook in CreateActions and a mention in
// the list of available commands there.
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
// Catches a text that was left out or added alone. It compares only the lengths, so two texts in
// swapped places still compile and label each other's actions.
static_assert(sizeof(kActions) / sizeof(kActions[0]) == sizeof(kTexts) / sizeof(kTexts[0]),
              "one text per action");

// Tells the export actions, whose texts are only a format name, from those with a full text.
bool isExport(const char *name)
{
    // 15 is the length of "actRigheEsporta", so whatever follows is ignored and
    // "actRigheEsportaPdf" matches. "actRigheEstrai" does not: it differs at the eleventh letter,
    // t against p.
    return qstrncmp(name, "actRigheEsporta", 15) == 0;
}

} // namespace

// Searches m_actions from the start and compares object names, the account-card action included.
// An unknown name gives nullptr, as does any name before CreateActions has run, so code that may
// run that early has to test the result.
QAction *TabDatiView::action(const QString &objectName) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// Builds the actions from kActions, connects them to their slots and sets up the signals that keep
// their states current. The grid must already exist, and the delegate and the model should be in
// place too: their connections are made here only if they are set. It has to come before
// CreateMenues, which looks the actions up by name.
void TabDatiView::CreateActions()
{
    for (const ActionDef &def : kActions) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(def.name));
        if (def.icon)
            a->setIcon(Ru2App::GetActionIcons(QLatin1String(def.icon)));
        // Every key the platform binds to a standard command (Find next is
        // F3 and Ctrl+G on most desktops), not only the first.
        if (def.standardKey >= 0)
            a->setShortcuts(QKeySequence::StandardKey(def.standardKey));
        else if (def.zelKey >= 0)
            a->setShortcut(zelKeySequence::get(def.zelKey));
        a->setCheckable(def.checkable);
        m_actions.append(a);
    }
    // By default a shortcut works only in the window its action belongs to. These two answer their
    // key while any window of the application is active.
    action(QStringLiteral("actCampoRiprendiDaSopra"))->setShortcutContext(Qt::ApplicationShortcut);
    action(QStringLiteral("actEseguiMacro"))->setShortcutContext(Qt::ApplicationShortcut);
    // Stays off until aggiornaRighePaste finds copied rows in the buffer.
    action(QStringLiteral("actRighePaste"))->setEnabled(false);

    // The floating tool bar and its account-card action.
    m_tbrFloating = new QToolBar(tbvVista->viewport());
    // A child widget would otherwise appear together with its parent. The bar waits hidden for
    // tbrFloatingUpdate, which is connected below to the delegate's painting of the current cell.
    m_tbrFloating->hide();
    m_actSchedaConto = new QAction(this);
    m_actSchedaConto->setObjectName(QStringLiteral("actSchedaConto"));
    m_actSchedaConto->setIcon(Ru2App::GetActionIcon(QStringLiteral("scheda_conto_freccia_contorno_16.png")));
    m_tbrFloating->addAction(m_actSchedaConto);
    // Appended after the table's actions so that their indexes in m_actions still match kActions.
    // Being in the list lets action() and the availability check find it, while its text is set
    // apart from kTexts.
    m_actions.append(m_actSchedaConto);
    m_tbrFloating->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tbrFloating->setFocusPolicy(Qt::ClickFocus);
    m_tbrFloating->setFloatable(true);
    m_tbrFloating->setMovable(false);
    m_tbrFloating->setStyleSheet(QStringLiteral("QToolBar {border: 0px;  background-color: transparent;}"));
    m_tbrFloating->setCursor(Qt::PointingHandCursor);
    if (QWidget *button = m_tbrFloating->widgetForAction(m_actSchedaConto))
        button->setCursor(Qt::PointingHandCursor);
    {
        // The icon is fitted to the default row height, in a box as wide as the row is high and
        // half as tall: a height of 20 asks for 20 by 10. actualSize gives the size the icon can
        // really fill within that box, so the button does not outgrow the row.
        const int h = tbvVista->getDefaultRowHeight(0);
        m_tbrFloating->setIconSize(m_actSchedaConto->icon().actualSize(QSize(h, h / 2), QIcon::Normal, QIcon::Off));
    }
    if (m_delegate) {
        // The delegate gets the bar, and its paintedCurrentIndex signal drives tbrFloatingUpdate,
        // so the bar is brought up to date when the current cell is painted and not by the cursor
        // signals.
        m_delegate->setFloatingToolBar(m_tbrFloating);
        connect(m_delegate, &ZelDelegate::paintedCurrentIndex, this, &TabDatiView::tbrFloatingUpdate);
    }

    // Takes only slots without parameters, so the checked flag that triggered carries is dropped.
    // Slots that need an argument, such as EditPaste, are connected through lambdas instead, and
    // QOverload picks the empty form of an overloaded one. A misspelt name is not caught at
    // compile time: connect gets a null sender, prints a warning and makes no connection.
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
    hook("actListaCampiModifica", &TabDatiView::ListaCampiModifica);
    hook("actListaVisteModifica", &TabDatiView::ListaVisteModifica);
    hook("actRigheEsportaExcel", &TabDatiView::RigheEsportaExcel);
    hook("actRigheEsportaHtml", &TabDatiView::RigheEsportaHtml);
    hook("actRigheEsportaPdf", &TabDatiView::RigheEsportaPdf);
    hook("actRigheEsportaXml", &TabDatiView::RigheEsportaXml);
    hook("actRigheEsportaTxt", &TabDatiView::RigheEsportaTxt);
    hook("actRigheImporta", &TabDatiView::RigheImporta);
    connect(m_actSchedaConto, &QAction::triggered, this, &TabDatiView::creaSchedaContoTriggered);

    // The commands whose work is built. An action added to the table above
    // before its command is built stays in its place, never enabled.
    static const char *const available[] = {
        "actUndo", "actRedo", "actEditCut", "actEditCopy", "actEditPaste", "actEditInsert", "actSelectAll",
        "actRigheCopy", "actRighePaste", "actVaiAllaRiga", "actRigheInsert", "actRigheAdd", "actRigheAddOne",
        "actRigheDuplica", "actRigheDelete", "actRigheProteggi", "actRigheSproteggi", "actTogglePageBreak",
        "actTestoFind", "actTestoFindNext", "actTestoReplace", "actRigheSort", "actRigheEstrai",
        "actRigheEstraiStessoContentuto", "actCampoRiprendiDaSopra", "actCampoRinomina", "actEseguiMacro",
        "actVaiAllaRigaCollegata", "actStileSetDefault", "actStileSet8Points", "actStileSet10Points",
        "actStileSet12Points", "actStileSet14Points", "actStileSet12PointsBold", "actStileSet14PointsBold",
        "actStileSetBold", "actStileSetItalic", "actStileModificaDefault", "actRigaCalcolaAltezza",
        "actRigheCalcolaAltezza", "actRigheAzzeraAltezza", "actApriDocInvoice", "actSchedaConto",
        "actListaCampiModifica", "actListaVisteModifica", "actRigheEsportaExcel", "actRigheEsportaHtml",
        "actRigheEsportaPdf", "actRigheEsportaXml", "actRigheEsportaTxt", "actRigheImporta"};
    // An action whose name is not in the list above is put in m_laterActions and disabled. The
    // loops that later switch whole groups on skip that set, otherwise the end of the next long
    // task would enable it. The floating bar's action goes through the same check, which is why it
    // is listed too.
    for (QAction *a : m_actions) {
        bool now = false;
        for (const char *name : available)
            now = now || a->objectName() == QLatin1String(name);
        if (!now) {
            m_laterActions.insert(a);
            a->setEnabled(false);
        }
    }

    // The enabled states depend on longTaskRunning, so they are worked out again both when a long
    // task starts and when it ends. Without the second connection the commands would stay grey
    // after the task.
    if (WaitTool *wait = ToolMgr::GetWaitTool()) {
        connect(wait, &WaitTool::started, this, &TabDatiView::AggiornaActions);
        connect(wait, &WaitTool::finished, this, &TabDatiView::AggiornaActions);
    }
    // The ticks in the Format menu describe the current row and have to be read again when the
    // tab's current position changes.
    connect(this, &TabDatiView::currentChanged, this, &TabDatiView::AggiornaFormatActions);
    connect(this, &TabDatiView::currentChanged, this, &TabDatiView::AggiornaDataActions);
    // The commands of the current cell follow the cursor wherever it goes
    // (a move that leaves the selection as it was too) and the table under
    // it: an edit, a recalculation, rows inserted or taken away, the model
    // reset, whether the grid has the keys or not.
    if (m_model) {
        // The connection belongs to the selection model the grid has at this moment. Setting
        // another model on a Qt view gives it a new selection model, so the grid must have its
        // model before this runs.
        connect(tbvVista->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TabDatiView::aggiornaAzioniCella);
        connect(m_model, &QAbstractItemModel::modelReset, this, &TabDatiView::aggiornaAzioniCella);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, &TabDatiView::aggiornaAzioniCella);
        // A change elsewhere in the table leaves them as they are: a long
        // command tells every row it changes.
        connect(m_model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    // Only the row range is compared, not the columns. With the cursor on row 12,
                    // a change of rows 3 to 8 is passed over and one of rows 10 to 15 refreshes
                    // the commands. Without a current cell the row is -1, which lies before any
                    // changed row, so nothing is done.
                    const int row = tbvVista->currentIndex().row();
                    if (row >= topLeft.row() && row <= bottomRight.row())
                        aggiornaAzioniCella();
                });
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &TabDatiView::aggiornaAzioniCella);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TabDatiView::aggiornaAzioniCella);
        connect(m_model, &QAbstractItemModel::rowsMoved, this, &TabDatiView::aggiornaAzioniCella);
    }
    // Each change in the document's undo history renews the texts and states of Undo and Redo. A
    // tab without a document gets no such connection and relies on the general refreshes.
    if (ZelCartella *doc = cartellaOf(GetTabDati()))
        connect(doc->GetStoriaUndo(), &StoriaUndo::undoChanged, this, &TabDatiView::AggiornaUndoRedoActions);
}

// Builds the Edit, Data and Format menus from the actions made by CreateActions, which must have
// run first. The menus share these QAction objects with the context menu, so a state or text set
// once shows in all of them. The titles are left empty here and come from retranslateUi.
void TabDatiView::CreateMenues()
{
    // Drops the entries of an earlier call, so the list ends up holding just the three menus made
    // below.
    m_unitMenues.clear();
    // Adds the named actions in the order given; a nullptr in the list stands for a separator.
    auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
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
    // Owned by the Data menu and opened from it, so it is not put in m_unitMenues with the
    // top-level ones.
    m_menuExport = new QMenu(m_menuData);
    m_menuExport->setObjectName(QStringLiteral("menuExport"));
    add(m_menuExport, {"actRigheEsportaHtml", "actRigheEsportaExcel", "actRigheEsportaXml", "actRigheEsportaTxt"});
    add(m_menuData, {"actTestoFind", "actTestoFindNext", "actTestoReplace", nullptr, "actCampoRinomina", nullptr,
                     "actVaiAllaRiga", "actVaiAllaRigaCollegata", nullptr, "actRigheEstrai", nullptr, "actRigheSort",
                     nullptr});
    // A submenu cannot be named in the action lists, so the Data menu is filled in two parts with
    // the export menu between them. The nullptr that ends the first part and the one that begins
    // the second draw the lines around it.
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

// Sets every text again in the current language. It copes with being called before the actions or
// the menus exist, because missing ones are skipped.
void TabDatiView::retranslateUi()
{
    Ui_TabDatiView::retranslateUi(this);
    // The form gives the composition buttons their designer texts again, and
    // a button's new text replaces its shortcut: put back the icon-only
    // buttons, the refresh key and the composition's name.
    editFavoriteButton->setText(QString());
    refreshReportButton->setText(QString());
    refreshReportButton->setShortcut(QKeySequence::Refresh);
    preferitiAggiornaWidgets();
    // Counts the table entries only. The account-card action that follows them in m_actions has no
    // entry in kTexts and is handled after the loop.
    const int n = int(sizeof(kActions) / sizeof(kActions[0]));
    for (int i = 0; i < n; ++i) {
        // value() returns nullptr for an index past the end, so an m_actions that is still empty
        // does no harm here.
        QAction *a = m_actions.value(i);
        if (!a)
            continue;
        // The export texts are bare format names. "&Excel" goes as the argument into the shared
        // ARCHIVIA_RIGHE_TO message, which is translated as a whole, and the dots are added after
        // it.
        if (isExport(kActions[i].name))
            a->setText(AppText(AppText::ARCHIVIA_RIGHE_TO).addArg(QLatin1String(kTexts[i])).translate()
                       + QStringLiteral("..."));
        else
            a->setText(tr2(kTexts[i]));
    }
    // Only an empty text is filled in. buildContextMenu may have changed it to "Open link" for the
    // current cell, and it sets the text anew each time it offers the action.
    if (m_actSchedaConto && m_actSchedaConto->text().isEmpty())
        m_actSchedaConto->setText(tr2("Account &cards..."));
    // CreateMenues makes all four menus together, so testing one of them is enough.
    if (m_menuEdit) {
        m_menuEdit->setTitle(tr2("&Edit"));
        m_menuData->setTitle(tr2("&Data"));
        m_menuExport->setTitle(tr2("&Export rows"));
        m_menuFormat->setTitle(tr2("F&ormat"));
    }
    // Has to come after the loop, which has just given Undo and Redo their plain texts from
    // kTexts. This call replaces them with the ones that UndoEnabled and RedoEnabled supply.
    AggiornaUndoRedoActions();
}

// The common condition behind the enabled states in this tab. Without a wait tool it answers
// false, so the commands stay usable.
bool TabDatiView::longTaskRunning() const
{
    const WaitTool *wait = ToolMgr::GetWaitTool();
    return wait && wait->Running();
}

// Refreshes everything in one go, as when a long task starts or ends. The cell commands are
// covered by the data part, and the pasting of rows, Undo and Redo by the edit part.
void TabDatiView::AggiornaActions()
{
    AggiornaDataActions();
    AggiornaEditActions();
    AggiornaFormatActions();
    preferitiAggiornaActions();
}

// Switches the editing commands off during a long task and on again after it. Pasting rows is left
// out of the list because it also needs a filled buffer, and Undo and Redo because they depend on
// the history; the two calls at the end deal with them.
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
    aggiornaRighePaste();
    AggiornaUndoRedoActions();
}

// Three things must hold: no long task is running, the buffer for copied rows exists and it is not
// empty. The buffer comes from ToolMgr and not from this tab, so the answer can change without
// anything happening here, and the method has to be called again to show it.
void TabDatiView::aggiornaRighePaste()
{
    const CopiaRigheBuffer *buffer = ToolMgr::GetCopyRigheBuffer();
    if (QAction *paste = action(QStringLiteral("actRighePaste")))
        paste->setEnabled(!longTaskRunning() && buffer && !buffer->isEmpty());
}

// Sets both the text and the enabled state of the two commands. The text is set even if the
// command is disabled, and during a long task the history is still asked but the action stays
// grey.
void TabDatiView::AggiornaUndoRedoActions()
{
    QAction *undo = action(QStringLiteral("actUndo"));
    QAction *redo = action(QStringLiteral("actRedo"));
    // retranslateUi calls this too, possibly before CreateActions has made the two actions.
    if (!undo || !redo)
        return;
    const bool free = !longTaskRunning();
    QString text;
    // The same string receives the text of Undo and then of Redo, so the undo action must take its
    // text before RedoEnabled is called.
    const bool canUndo = UndoEnabled(text);
    undo->setText(text);
    undo->setEnabled(canUndo && free);
    const bool canRedo = RedoEnabled(text);
    redo->setText(text);
    redo->setEnabled(canRedo && free);
}

// Chooses its actions by name pattern and not from a list, so a new action whose name begins with
// "actTesto", "actLista", "actRigheEst" or "actRigheEsporta" falls under this rule by itself.
void TabDatiView::AggiornaDataActions()
{
    const bool free = !longTaskRunning();
    for (QAction *a : m_actions) {
        const QString name = a->objectName();
        // "actVaiAllaRiga" is compared whole on purpose of the result: as a prefix it would also
        // take in "actVaiAllaRigaCollegata", which depends on the current cell and is set by
        // aggiornaAzioniCella. "actRigheEst" covers both extract commands but not the exports,
        // which have their own prefix.
        const bool data = name.startsWith(QLatin1String("actTesto")) || name == QLatin1String("actVaiAllaRiga")
                          || name.startsWith(QLatin1String("actLista")) || name == QLatin1String("actApriDocInvoice")
                          || name.startsWith(QLatin1String("actRigheEst")) || name == QLatin1String("actRigheSort")
                          || name.startsWith(QLatin1String("actRigheEsporta"))
                          || name == QLatin1String("actRigheImporta");
        if (data && !m_laterActions.contains(a))
            a->setEnabled(free);
    }
    aggiornaAzioniCella();
}

// Handles the two commands that depend on the cell under the cursor. It is connected to the cursor
// and to the model's signals, so it can run very often and should stay cheap.
void TabDatiView::aggiornaAzioniCella()
{
    const bool free = !longTaskRunning();
    auto enable = [this](const char *name, bool on) {
        QAction *a = action(QLatin1String(name));
        if (a && !m_laterActions.contains(a))
            a->setEnabled(on);
    };
    // While a long task runs, the && stops at the first test and neither the renaming check nor
    // the search for the original row is made.
    enable("actCampoRinomina", free && rinominaDisponibile());
    // Row 0 is a valid original row; only a negative number means there is none.
    enable("actVaiAllaRigaCollegata", free && rigaOriginale() >= 0);
}

// Ticks the Format actions that match the current row's style, then enables or disables the whole
// group. Only the ticks depend on the row; the enabled state depends on the long task alone.
void TabDatiView::AggiornaFormatActions()
{
    // Without a model or a valid current row the style stays 0, the same fallback GetCurrentStile
    // uses.
    int style = 0;
    const int row = currentRow();
    if (m_model && row >= 0 && row < m_model->rowCount())
        style = m_model->retrieveRiga(row).stile;
    const int kind = StileRiga::StileNrGetTipoStile(style);
    // setChecked emits toggled but not triggered, and the commands are connected to triggered.
    // Moving the ticks therefore does not run a style command on the row.
    auto check = [this](const char *name, bool on) {
        if (QAction *a = action(QLatin1String(name)))
            a->setChecked(on);
    };
    // The five checks compare one value with different numbers, so at most one is ticked. The size
    // kinds are ten times the points: 120 ticks "12 points" and clears the others. A kind outside
    // these five clears them all. Bold and italic are read separately and can be ticked along with
    // a size.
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
        // "Altezza" is looked for anywhere in the name because it stands at the end: it finds
        // actRigaCalcolaAltezza, actRigheCalcolaAltezza and actRigheAzzeraAltezza.
        if ((name.startsWith(QLatin1String("actStile")) || name.contains(QLatin1String("Altezza"))
             || name == QLatin1String("actTogglePageBreak"))
            && !m_laterActions.contains(a))
            a->setEnabled(free);
    }
}

// Returns the style number of the current row, or 0 if there is no model or the row is outside it.
// A caller cannot tell that 0 from a row whose style is 0.
int TabDatiView::GetCurrentStile()
{
    const int row = currentRow();
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return 0;
    return m_model->retrieveRiga(row).stile;
}

// Makes a new menu for the present selection and current cell at each call. The caller should
// delete it after use; otherwise it lives as long as the grid, its parent. The actions belong to
// the tab and survive the menu.
QMenu *TabDatiView::buildContextMenu()
{
    const ZDTabDati *table = GetTabDati();
    const int wholeRows = tbvVista->GetSelectedRows().size();
    auto *menu = new QMenu(table ? table->GetName() : QString(), tbvVista);
    menu->setObjectName(QStringLiteral("contextMenu"));
    const QModelIndex current = tbvVista->currentIndex();
    // The jump goes from a single row, so it is left out when two or more whole rows are selected.
    if (wholeRows <= 1 && rigaOriginale() >= 0)
        menu->addAction(action(QStringLiteral("actVaiAllaRigaCollegata")));
    // 0 means that the cell has no special content, and it stays 0 without a table, a ZelAction or
    // a valid current cell. The extract command is offered in that case, and the account-card
    // action in all others.
    qint32 content = 0;
    if (table && table->GetZelAction() && current.isValid())
        content = table->GetZelAction()->GetTipoContenutoCampoDati(qint32(table->GetTipoDataUnit()), currentNcd());
    if (content != 0) {
        // Content 7 is a link and every other non-zero kind gets the account-cards text. The
        // action is the one on the floating bar, so its text changes there as well.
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
    // The cell commands appear only when no whole row is selected. With one or more selected, the
    // menu goes straight on to the row commands.
    if (wholeRows == 0)
        add({"actEditCut", "actEditCopy", "actEditPaste", nullptr, "actEditInsert", nullptr,
             "actCampoRiprendiDaSopra", "actEseguiMacro", nullptr});
    add({"actSelectAll", nullptr, "actRigheDelete", "actRigheInsert", "actRigheDuplica", nullptr, "actRigheCopy",
         "actRighePaste", nullptr, "actRigheProteggi", "actRigheSproteggi"});
    return menu;
}

// Gives the menu without opening it, since exec would wait for the user. The caller has to dispose
// of it, as tableContextMenu does with its own.
QMenu *TabDatiView::contextMenuForTest()
{
    return buildContextMenu();
}

void TabDatiView::tableContextMenu(const QPoint &point)
{
    QMenu *menu = buildContextMenu();
    // A point from the grid is relative to its viewport, which begins after the headers, while
    // mapToGlobal below works from the whole view. Adding the header sizes makes up for that, and
    // the 10 pixels less put the menu's corner up and left of the pointer. With headers 40 wide
    // and 25 high, point (100, 60) becomes (130, 75).
    const QPoint at = point + QPoint(tbvVista->verticalHeader()->width() - 10,
                                     tbvVista->horizontalHeader()->height() - 10);
    // exec returns only when the menu has closed, so the menu can be deleted right after it.
    menu->exec(tbvVista->mapToGlobal(at));
    delete menu;
}

// Works in two steps: a right click on a row that is not wholly selected just selects it, and a
// click on a selected row opens the menu. A selection of several rows is thus kept when the click
// falls on one of them.
void TabDatiView::tableVertHeaderContextMenu(const QPoint &point)
{
    // logicalIndexAt gives -1 where there is no row, for instance below the last one, and the
    // click is then ignored.
    const int row = tbvVista->verticalHeader()->logicalIndexAt(point);
    if (row < 0)
        return;
    if (!tbvVista->selectionModel()->isRowSelected(row, QModelIndex())) {
        tbvVista->selectRow(row);
        return;
    }
    tableContextMenu(point);
}

// Opens no menu: the click only selects the column. A column already selected, or a point past the
// last one, where the index is -1, leaves the selection as it is.
void TabDatiView::tableHorizHeaderContextMenu(const QPoint &point)
{
    const int column = tbvVista->horizontalHeader()->logicalIndexAt(point);
    if (column >= 0 && !tbvVista->selectionModel()->isColumnSelected(column, QModelIndex()))
        tbvVista->selectColumn(column);
}
