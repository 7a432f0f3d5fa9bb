/*
 * Builds the program's main window and passes its commands to whichever document window is current
 * in the MDI area. The window manager made in createUi reports new and activated document windows,
 * and their signals then refresh the menus, actions, caption, info pane and edit bar. The WaitTool
 * reached through ToolMgr tells when a long task runs, which turns document commands off and
 * drives the progress bar. The constructor builds no form: createUi does, and m_uiBuilt keeps the
 * refresh methods idle until then. Geometry, splitter sizes and file lists live in the shared
 * settings object, which the destructor writes out.
 */
#include "ui/zel70.h"

#include "base/document/writerefusal.h"
#include "system/documentsavefile.h"

#include "ui/filtri/imenufiltri.h"

#include "base/app/ru2app.h"
#include "base/app/toolmgrstart.h"
#include "base/common/waittool.h"
#include "base/data/stileriga.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/portal/iportal.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "system/cdate.h"
#include "system/cprogrversion.h"
#include "system/cstart.h"
#include "system/textutils.h"
#include "system/tipofile.h"
#include "ui/program/dlgabout.h"
#include "ui/program/dlgfileslist.h"
#include "ui/program/dlgimpostazionibase.h"
#include "ui/program/winstartpage.h"
#include "ui/dialogs/posizionefinestra.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/wdgmessagelist.h"
#include "ui/dialogs/coperturainput.h"
#include "ui/dialogs/wdgprogress.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/widgets/uistylezelmar.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/cards/dlggiornaleperperiodo.h"
#include "ui/zelapp/doppiaba/dlgdoppiariprendicassa.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/imenufiltri.h"
#include "ui/registrafinestretipi.h"
#include "ui/widgets/zellineedit.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QScreen>
#include <QSettings>
#include <QSignalMapper>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Milliseconds from the constructor to the silent version check, so that the check does not
// compete with the opening of the window.
int zel70::StartupCheckDelayMs = 4000;
// The version check asked for from the menu shows its progress dialog only after this many
// milliseconds; a quicker reply shows no dialog at all.
int zel70::DemandDialogDelayMs = 3000;
// The longest wait for that reply, in milliseconds. updateProgramVersion gives its dialog a range
// of 12 steps, one per second of this time, so the two must change together.
int zel70::DemandTimeoutMs = 12000;

namespace {

// May return null, so every caller tests the pointer before connecting to it or asking it
// anything.
WaitTool *z70Wait()
{
    return ToolMgr::GetWaitTool();
}

// True while a task runs. Without a WaitTool there is no task, and the answer is false rather than
// a null access.
bool z70LongTask()
{
    const WaitTool *wait = z70Wait();
    return wait && wait->Running();
}

ImpostazioniBase *z70Settings()
{
    return ToolMgr::impostazioniBase;
}

} // namespace

// ---- form -----------------------------------------------------------------

void Ui_zel70::setupUi(QMainWindow *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("zel70"));
    window->resize(769, 693);
    window->setAcceptDrops(true);
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    verticalLayout = new QVBoxLayout(centralWidget);
    verticalLayout->setSpacing(6);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(2, 4, 0, 3);
    splitter = new QSplitter(centralWidget);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOrientation(Qt::Vertical);
    // Neither pane can be dragged shut. The stored sizes are therefore expected to be positive,
    // and restoreGeometryFromSettings refuses a pair that holds a zero.
    splitter->setChildrenCollapsible(false);
    mdiArea = new QMdiArea(splitter);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    splitter->addWidget(mdiArea);
    tabWidget = new QTabWidget(splitter);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setTabPosition(QTabWidget::South);
    tabInfo = new QWidget();
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    verticalLayout_3 = new QVBoxLayout(tabInfo);
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    infoWidget = new QTextBrowser(tabInfo);
    infoWidget->setObjectName(QStringLiteral("infoWidget"));
    infoWidget->setFrameShape(QFrame::NoFrame);
    infoWidget->setLineWrapMode(QTextEdit::NoWrap);
    infoWidget->setTabStopDistance(40);
    // The amounts of a line stand right-aligned in cells side by side, each
    // as wide as its widest amount: without room before it, a long amount
    // touches the one to its left and the two read as one number
    // ("-9,413.12-902,573,474.89").
    infoWidget->document()->setDefaultStyleSheet(QStringLiteral("td.amount { padding-left: 12px; }"));
    // A clicked link must not make the browser load it in place of the info text; it only emits
    // anchorClicked, which createUi connects to openTopicHelp.
    infoWidget->setOpenLinks(false);
    verticalLayout_3->addWidget(infoWidget);
    // The title stays empty here because retranslateUi, called below and again at each change of
    // language, supplies it.
    tabWidget->addTab(tabInfo, QString());
    splitter->addWidget(tabWidget);
    verticalLayout->addWidget(splitter);
    window->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setAcceptDrops(false);
    window->setMenuBar(menuBar);
    mainToolBar = new QToolBar(window);
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar->setLayoutDirection(Qt::LeftToRight);
    mainToolBar->setMovable(false);
    mainToolBar->setFloatable(false);
    mainToolBar->setAllowedAreas(Qt::TopToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);
    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);
    cellEditBar = new QToolBar(window);
    cellEditBar->setObjectName(QStringLiteral("cellEditBar"));
    cellEditBar->setMovable(false);
    cellEditBar->setFloatable(false);
    cellEditBar->setAllowedAreas(Qt::TopToolBarArea);
    // The break starts a second row in the top area, so the edit bar stands below the main tool
    // bar instead of beside it.
    window->addToolBarBreak(Qt::TopToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, cellEditBar);

    retranslateUi(window);
    tabWidget->setCurrentIndex(0);
    // Finds children by their object names, so it has to follow the creation and naming of the
    // widgets above. The actions come later, in createActions, and are connected there explicitly.
    QMetaObject::connectSlotsByName(window);
}

void Ui_zel70::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QStringLiteral("Zelmar"));
    tabWidget->setTabText(tabWidget->indexOf(tabInfo), QCoreApplication::translate("zel70", "Info"));
    mainToolBar->setWindowTitle(QCoreApplication::translate("zel70", "Standard"));
    cellEditBar->setWindowTitle(QCoreApplication::translate("zel70", "Edit bar"));
}

// ---- construction ---------------------------------------------------------

zel70::zel70(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setWindowIcon(Ru2App::GetWindowIcon());
    uiStyleZelmar::instance()->setZelStyle(this, QStringLiteral("mainWindow.qss"));
    // The filter is set on the application object because file-open events are delivered to it and
    // not to a window; eventFilter picks them out.
    qApp->installEventFilter(this);
    // Every window the program opens comes up over the window it came from,
    // whole on the screen.
    qApp->installEventFilter(new PosizioneFinestra::Guardia(this));
    // At most one successful check a day: the verify methods store today's date once a reply has
    // come, and an equal date here starts no timer. Without settings there is no check, since
    // nothing could remember it.
    const ImpostazioniBase *settings = z70Settings();
    if (settings && settings->IsCheckForProgramUpdate() && settings->dateLastVersionUpdate != CDate::DataOggi())
        QTimer::singleShot(StartupCheckDelayMs, this, &zel70::updateProgramVersionAtStartup);
}

zel70::~zel70()
{
    qApp->removeEventFilter(this);
    // The document windows close with the window's children, after its own
    // members are gone: what they tell meanwhile reaches no slot of it.
    if (m_winMgr) {
        disconnect(m_winMgr, nullptr, this, nullptr);
        for (ZelDataWindow *window : m_winMgr->listZelWindows()) {
            disconnect(window, nullptr, this, nullptr);
            if (ZelCartella *document = window->GetZelCartella())
                disconnect(document->GetStoriaUndo(), nullptr, this, nullptr);
        }
    }
    if (ImpostazioniBase *settings = z70Settings()) {
        // Without createUi there is no splitter to ask, and the sizes already in the settings are
        // left as they are.
        if (m_uiBuilt)
            settings->mainWindow.splitterSizes = splitter->sizes();
        // Settings that could not be kept are not left to standard error,
        // which a user of the window never sees.
        if (!settings->WriteImpostazioniToProfile()) {
            const QString file = QSettings().fileName();
            WriteRefusal::OfFailure(file, DocumentSaveFile::Replaces::NoDocument).Post(file, nullptr);
        }
    }
    // Clears the shared pointer only when it still names this window's manager; one registered
    // later by someone else must stay.
    if (ToolMgr::GetWinMgr() == m_winMgr && m_winMgr)
        ToolMgr::SetWinMgr(nullptr, nullptr);
}

void zel70::Install()
{
    // The factory only constructs the window. Its form, menus and window manager do not exist
    // until createUi has run.
    Ru2App::SetMainWindowFactory([]() -> IMainWindow * { return new zel70; });
    ContaBaseWindow::InstallaDialoghiImporta();
    DlgDoppiaRiprendiCassa::Install();
    DlgSingleEntryJournal::Install();
}

zel70::MenuFactory zel70::s_extraMenuFactory;

void zel70::SetExtraMenuFactory(const MenuFactory &factory)
{
    // createMenus reads the factory once, so it must be set before createUi; a window already
    // built gets no extra menu from a later call.
    s_extraMenuFactory = factory;
}

void zel70::createUi()
{
    // The order of the steps below matters. setupUi makes the MDI area that the window manager
    // needs; createActions connects to both; createMenus and createToolBars hand out the actions,
    // and the tool bar also takes the window list made by createMenus. The message list must exist
    // before the texts are set.
    setupUi(this);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAcceptDrops(true);
    // With drops refused by the central widget, a file dragged over it is offered to the main
    // window, whose dragEnterEvent and dropEvent open it.
    Ui_zel70::centralWidget->setAcceptDrops(false);

    RegistraFinestreTipi();
    m_winMgr = new ZDWindowMangager(mdiArea, this);
    ToolMgr::SetWinMgr(m_winMgr);
    connect(m_winMgr, &ZDWindowMangager::zelWindowCreated, this, &zel70::zelWindowCreated);
    connect(m_winMgr, &ZDWindowMangager::subWindowActivated, this, &zel70::subWindowActivated);

    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    createMessageWnd();
    // Has to be set before the refreshes below, since updateActions returns at once while it is
    // false.
    m_uiBuilt = true;
    retranslateUi();
    updateMenus();
    updateActions();
    // macOS only has a dock menu; here the Window menu carries its entries.

    m_fileMapper = new QSignalMapper(this);
    // One mapper serves the entries of both file menus and hands over the path behind the chosen
    // one. Making it after createMenus is early enough, because those two menus are filled only
    // when they are about to show.
    connect(m_fileMapper, SIGNAL(mapped(QString)), this, SLOT(openMapped(QString)));

    const int thickness = style()->pixelMetric(QStyle::PM_SliderThickness);
    infoWidget->setMinimumHeight(thickness);
    infoWidget->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                        | Qt::LinksAccessibleByKeyboard);
    infoWidget->setOpenLinks(false);
    infoWidget->setOpenExternalLinks(false);
    connect(infoWidget, &QTextBrowser::anchorClicked, this, &zel70::openTopicHelp);
    m_messageList->setMinimumHeight(thickness);
    uiStyleZelmar::instance()->setZelStyle(tabWidget, QStringLiteral("tabWidget.qss"));
    // Comes last, when the splitter has both panes and can take the stored pair of sizes.
    restoreGeometryFromSettings();
}

QAction *zel70::makeAction(const char *text, const char *icon, const char *slot)
{
    // The action gets no text here: retranslateUi sets it from the source text kept in m_actions.
    // Icon, slot and text may each be null. The slot is a SLOT() string, so a misspelt name shows
    // only at run time, as a failed connection.
    auto *a = new QAction(this);
    if (icon)
        a->setIcon(Ru2App::GetActionIcons(QLatin1String(icon)));
    if (slot)
        connect(a, SIGNAL(triggered()), this, slot);
    // Keeps the pointer, not a copy of the text, so the text must live as long as the window, as a
    // string literal does.
    m_actions.append(qMakePair(a, text));
    return a;
}

QAction *zel70::findAction(const QString &sourceText) const
{
    // Compares the untranslated source text, with its ampersand and dots, so the result does not
    // depend on the language. Of two actions with the same text, such as "Ne&xt window", the one
    // created first is returned.
    for (const auto &pair : m_actions)
        if (QLatin1String(pair.second) == sourceText)
            return pair.first;
    return nullptr;
}

void zel70::createActions()
{
    // Each entry of a menu has a letter of its own: a letter two entries
    // share only moves between them. Hence, in the File menu, "Close a&ll"
    // beside "Save &as...", "Op&en folder" beside "&Open..." (and so "Send
    // file via E&mail..."), and the properties' "proper&ties" beside
    // "&Favorite files".
    actNew = makeAction(QT_TR_NOOP("&New..."), "new", SLOT(newFile()));
    actNew->setShortcut(QKeySequence::New);
    actOpen = makeAction(QT_TR_NOOP("&Open..."), "open", SLOT(open()));
    actOpen->setShortcut(QKeySequence::Open);
    actClose = makeAction(QT_TR_NOOP("&Close"), nullptr, SLOT(closeFile()));
    actClose->setShortcut(QKeySequence::Close);
    // With the widget context the menu still shows the key, but the action answers it only while a
    // widget that holds the action has the focus.
    actClose->setShortcutContext(Qt::WidgetShortcut);
    actCloseAll = makeAction(QT_TR_NOOP("Close a&ll"), nullptr, SLOT(closeAll()));
    actProperties = makeAction(QT_TR_NOOP("File and accounting proper&ties..."), "properties", SLOT(fileProperties()));
    actSave = makeAction(QT_TR_NOOP("&Save"), "save", SLOT(save()));
    actSave->setShortcut(QKeySequence::Save);
    actSaveAs = makeAction(QT_TR_NOOP("Save &as..."), nullptr, SLOT(saveAs()));
    actSaveAs->setShortcut(QKeySequence::SaveAs);
    actSaveAll = makeAction(QT_TR_NOOP("Sa&ve all"), nullptr, SLOT(saveAll()));
    actPageSetup = makeAction(QT_TR_NOOP("Page set&up..."), "page_setup", SLOT(pageSetup()));
    actPrint = makeAction(QT_TR_NOOP("&Print..."), "print", SLOT(print()));
    actPrint->setShortcut(QKeySequence::Print);
    actPrintPdf = makeAction(QT_TR_NOOP("Create P&df..."), "pdfex", SLOT(printAsPdf()));
    actPreview = makeAction(QT_TR_NOOP("Print p&review..."), "preview", SLOT(preview()));
    actSendMail = makeAction(QT_TR_NOOP("Send file via E&mail..."), "sendbyemail", SLOT(sendEmail()));
    actOpenFolder = makeAction(QT_TR_NOOP("Op&en folder"), nullptr, SLOT(openContainingFolder()));
    actClearRecent = makeAction(QT_TR_NOOP("&Clear list recent files"), nullptr, SLOT(clearRecentFileList()));
    actAddFavorite = makeAction(QT_TR_NOOP("&Add to favorites"), nullptr, SLOT(addCurrentFileToFavorites()));
    actEditFavorites = makeAction(QT_TR_NOOP("&Edit list favorites..."), nullptr, SLOT(manageFavoritesFiles()));
    actExit = makeAction(QT_TR_NOOP("E&xit"), nullptr, nullptr);
    actExit->setShortcut(QKeySequence::Quit);
    actExit->setMenuRole(QAction::QuitRole);
    // Closes the windows instead of quitting outright, so that closeEvent runs and a document that
    // stays open can keep the program running.
    connect(actExit, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    // Has no source text, so the loop in retranslateUi passes it over; its text comes from AppText
    // there.
    actExportPdf = makeAction(nullptr, "pdfex", SLOT(exportPdf()));
    actUndo = makeAction(QT_TR_NOOP("Undo"), "undo", SLOT(undo()));
    actRedo = makeAction(QT_TR_NOOP("Redo"), "redo", SLOT(redo()));
    actCut = makeAction(QT_TR_NOOP("Cut"), "cut", SLOT(cut()));
    actCopy = makeAction(QT_TR_NOOP("Copy"), "copy", SLOT(copy()));
    actPaste = makeAction(QT_TR_NOOP("Paste"), "paste", SLOT(paste()));
    actCopyAbove = makeAction(QT_TR_NOOP("Copy from above"), "ricopia", SLOT(copyFromAbove()));
    actAddRow = makeAction(QT_TR_NOOP("Add row"), "rigaadd", SLOT(addOneRow()));
    // Qt tells the Enter key of the keypad (Key_Enter) from the main one (Key_Return), so both are
    // bound.
    actAddRow->setShortcuts({QKeySequence(Qt::CTRL + Qt::Key_Enter), QKeySequence(Qt::CTRL + Qt::Key_Return)});
    actBold = makeAction(QT_TR_NOOP("Bold"), nullptr, SLOT(setStyleBold()));
    actBold->setCheckable(true);
    actSetupFields = makeAction(QT_TR_NOOP("Columns setup..."), "campi", SLOT(setupFields()));
    actRecheck = makeAction(QT_TR_NOOP("&Recheck accounting"), "rectutto", SLOT(recheckAccounting()));
    actFind = makeAction(QT_TR_NOOP("Search..."), "find", SLOT(find()));
    actFindNext = makeAction(QT_TR_NOOP("Search next"), "findnext", SLOT(findNext()));

    actFileInfo = makeAction(QT_TR_NOOP("File &info"), nullptr, SLOT(fileInfo()));
    actAddFunctions = makeAction(QT_TR_NOOP("Add ne&w functionalities..."), nullptr, SLOT(addFunctionalities()));
    actFileCopy = makeAction(QT_TR_NOOP("&Create file copy..."), nullptr, SLOT(createFileCopy()));
    actConvert = makeAction(QT_TR_NOOP("C&onvert to new file..."), nullptr, SLOT(convertFile()));
    actMerge = makeAction(QT_TR_NOOP("Merge &file..."), nullptr, SLOT(fileMerge()));
    actOptions = makeAction(QT_TR_NOOP("&Program options..."), nullptr, SLOT(changeProgramOptions()));
    // Without this, Qt on macOS would judge the entry by its text and could move it from Tools to
    // the application menu.
    actOptions->setMenuRole(QAction::NoRole);

    actNewWindow = makeAction(QT_TR_NOOP("&New window"), nullptr, SLOT(newWindows()));
    actTile = makeAction(QT_TR_NOOP("&Tile"), nullptr, nullptr);
    actCascade = makeAction(QT_TR_NOOP("&Cascade"), "cascadewin", nullptr);
    actNextWindow = makeAction(QT_TR_NOOP("Ne&xt window"), "nextwin", nullptr);
    actNextWindow->setShortcut(QKeySequence::NextChild);
    // The tool bar's twin below has the same key for the whole window. Two actions answering one
    // key in the same context are ambiguous to Qt and neither would fire, so this one is held to
    // the widget context and only displays the key.
    actNextWindow->setShortcutContext(Qt::WidgetShortcut);
    // A separate action, because createToolBars gives it the window list as its menu; the same
    // menu on actNextWindow would turn the entry of the Window menu into a submenu.
    actNextWindowTool = makeAction(QT_TR_NOOP("Ne&xt window"), "nextwin", nullptr);
    actNextWindowTool->setShortcut(QKeySequence::NextChild);
    actPrevWindow = makeAction(QT_TR_NOOP("&Previous window"), "prevwin", nullptr);
    // X11 reports Shift+Tab as Backtab, so the standard key reads
    // "Ctrl+Shift+Backtab"; the menu shows the keys a person presses
    // first and keeps every standard binding.
    QList<QKeySequence> previous{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)};
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::PreviousChild))
        if (!previous.contains(key))
            previous << key;
    actPrevWindow->setShortcuts(previous);
    actPrevWindow->setShortcutContext(Qt::WidgetShortcut);
    connect(actTile, &QAction::triggered, mdiArea, &QMdiArea::tileSubWindows);
    connect(actCascade, &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
    connect(actNextWindow, &QAction::triggered, m_winMgr, &ZDWindowMangager::activateNextZelWindow);
    connect(actNextWindowTool, &QAction::triggered, m_winMgr, &ZDWindowMangager::activateNextZelWindow);
    connect(actPrevWindow, &QAction::triggered, m_winMgr, &ZDWindowMangager::activatePreviousZelWindow);
    actWarnings = makeAction(QT_TR_NOOP("Warnin&g messages"), nullptr, nullptr);
    actWarnings->setCheckable(true);
    actSound = makeAction(QT_TR_NOOP("&Acoustic signal"), nullptr, nullptr);
    actSound->setCheckable(true);
    actClearMessages = makeAction(QT_TR_NOOP("C&lear messages"), nullptr, nullptr);
    // The check marks and the message manager follow each other in both directions. This does not
    // go round in circles, because QAction emits toggled only when its state really changes. The
    // initial states are set before connecting, so they are not sent back as changes.
    if (MsgMgr *msg = ToolMgr::GetMsgMgr()) {
        actWarnings->setChecked(msg->IsMsgDisplay());
        actSound->setChecked(msg->IsSuonoOn());
        connect(actWarnings, &QAction::toggled, msg, &MsgMgr::SetMsgDisplay);
        connect(msg, &MsgMgr::MsgDisplayChanged, actWarnings, &QAction::setChecked);
        connect(actSound, &QAction::toggled, msg, &MsgMgr::SetSuonoOn);
        connect(msg, &MsgMgr::SuonoOnChanged, actSound, &QAction::setChecked);
        connect(actClearMessages, &QAction::triggered, msg, [msg] { msg->ClearList(false); });
    }
    actStartPage = makeAction(QT_TR_NOOP("&Start page"), nullptr, SLOT(showStartPageWindow()));

    actHelp = makeAction(QT_TR_NOOP("&User's guide"), nullptr, SLOT(help()));
    actHelp->setShortcut(QKeySequence::HelpContents);
    actShortcuts = makeAction(QT_TR_NOOP("&Keyboard shortcuts"), nullptr, SLOT(openShortcutHelp()));
    actCheckUpdates = makeAction(QT_TR_NOOP("&Check for updates..."), nullptr, SLOT(updateProgramVersion()));
    actSupport = makeAction(QT_TR_NOOP("&Support center"), nullptr, SLOT(openSupportPage()));
    actAbout = makeAction(QT_TR_NOOP("&About %1"), nullptr, SLOT(about()));
    actAbout->setMenuRole(QAction::AboutRole);

    // Both ends of a task refresh the actions: isReady turns false when it starts and can turn
    // true again when it ends.
    if (WaitTool *wait = z70Wait()) {
        connect(wait, &WaitTool::started, this, &zel70::updateActions);
        connect(wait, &WaitTool::finished, this, &zel70::updateActions);
    }
}

void zel70::createMenus()
{
    m_menuFile = new QMenu(Ui_zel70::menuBar);
    m_menuRecentFiles = new QMenu(Ui_zel70::menuBar);
    m_menuFavoriteFiles = new QMenu(Ui_zel70::menuBar);
    m_menuTools = new QMenu(Ui_zel70::menuBar);
    m_menuJavaScripts = new MenuFiltriCartella(Ui_zel70::menuBar);
    m_menuWindow = new QMenu(Ui_zel70::menuBar);
    m_menuHelp = new QMenu(Ui_zel70::menuBar);
    // With no factory set the extra menu stays null, and updateMenus leaves it out of the bar.
    if (s_extraMenuFactory)
        m_menuExtra = s_extraMenuFactory(Ui_zel70::menuBar);
    m_menuWindowList = new QMenu(this);
    // A QActionGroup is exclusive by default, so of the checkable entries that addWindowListAction
    // puts in it only one is checked at a time.
    m_windowListGroup = new QActionGroup(this);
    connect(m_menuFile, &QMenu::aboutToShow, this, &zel70::updateFileMenu);
    connect(m_menuRecentFiles, &QMenu::aboutToShow, this, &zel70::updateRecentFilesMenu);
    connect(m_menuFavoriteFiles, &QMenu::aboutToShow, this, &zel70::updateFavoriteFilesMenu);
    connect(m_menuTools, &QMenu::aboutToShow, this, &zel70::updateToolsMenu);
    // Both menus are refilled whenever they open, yet they are filled once now as well: a shortcut
    // works only when its action belongs to a widget, and "Save as", for example, is on no tool
    // bar. Its key would otherwise be dead until File was first opened.
    updateFileMenu();
    updateToolsMenu();

    m_menuWindow->addAction(actNewWindow);
    m_menuWindow->addSeparator();
    m_menuWindow->addAction(actTile);
    m_menuWindow->addAction(actCascade);
    m_menuWindow->addSeparator();
    m_menuWindow->addAction(actNextWindow);
    m_menuWindow->addAction(actPrevWindow);
    m_menuWindow->addSeparator();
    m_menuWindow->addAction(actWarnings);
    m_menuWindow->addAction(actSound);
    m_menuWindow->addAction(actClearMessages);
    m_menuWindow->addSeparator();
    m_menuWindow->addAction(actStartPage);
    // Must stay the last fixed entry: addWindowListAction appends one entry for each window below
    // this separator.
    m_menuWindow->addSeparator();

    m_menuHelp->addAction(actHelp);
    m_menuHelp->addAction(actShortcuts);
    m_menuHelp->addSeparator();
    m_menuHelp->addAction(actCheckUpdates);
    m_menuHelp->addAction(actSupport);
    m_menuHelp->addSeparator();
    m_menuHelp->addAction(actAbout);
}

void zel70::createToolBars()
{
    mainToolBar->setIconSize(QSize(24, 24));
    // A null entry in the list stands for a separator. It is cast because a bare nullptr has
    // another type, and the braced list could then not be deduced as a list of QAction pointers.
    for (QAction *a : {actNew, actOpen, actSave, actExportPdf, static_cast<QAction *>(nullptr), actPrint, actPreview,
                       static_cast<QAction *>(nullptr), actCut, actCopy, actPaste, static_cast<QAction *>(nullptr),
                       actUndo, actRedo, static_cast<QAction *>(nullptr), actCopyAbove, actAddRow, actBold,
                       actSetupFields, static_cast<QAction *>(nullptr), actRecheck, static_cast<QAction *>(nullptr),
                       actFind, actFindNext, static_cast<QAction *>(nullptr)}) {
        if (a)
            mainToolBar->addAction(a);
        else
            mainToolBar->addSeparator();
    }
    actNextWindowTool->setMenu(m_menuWindowList);
    mainToolBar->addAction(actNextWindowTool);
    // The button exists only once the action is on the bar. In this mode a click on the button
    // goes to the next window, and only its arrow opens the window list.
    if (auto *button = qobject_cast<QToolButton *>(mainToolBar->widgetForAction(actNextWindowTool)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    // The editor is made once and then kept, because the document windows are wired to this very
    // object through setEditBarElements.
    if (!m_cellEditor) {
        m_cellAddress = new QLineEdit(cellEditBar);
        m_cellAddress->setReadOnly(true);
        m_cellAddress->setMaximumSize(150, 22);
        cellEditBar->addWidget(m_cellAddress);
        m_cellEditor = new ZelLineEdit(cellEditBar);
        m_cellEditor->setObjectName(QStringLiteral("cellEditor"));
        m_cellEditor->setFixedHeight(22);
        m_cellEditor->addResetButton(false);
        m_cellEditor->addOkButton(false);
        cellEditBar->addWidget(m_cellEditor);
        // The edit bar mirrors every cell editor: each key typed, in a cell
        // or in the bar, may make or undo a change for Save to store.
        connect(m_cellEditor, &QLineEdit::textChanged, this, &zel70::updateSaveActions);
    }
}

void zel70::createStatusBar()
{
    // Added as an ordinary widget, which a temporary status message hides, while the permanent
    // labels below stay visible. That is why progressBarShowDelayed clears the message before it
    // shows the progress.
    m_progress = new WdgProgress(Ui_zel70::statusBar);
    Ui_zel70::statusBar->addWidget(m_progress);
    m_progress->hide();
    m_selectionLabel = new QLabel(Ui_zel70::statusBar);
    Ui_zel70::statusBar->addPermanentWidget(m_selectionLabel);
    auto *field = new QLabel(Ui_zel70::statusBar);
    field->setFixedWidth(50);
    Ui_zel70::statusBar->addPermanentWidget(field);
    // Looks at the height as it is during createUi, normally the 693 pixels set by setupUi, since
    // the stored geometry is restored only at the end.
    if (height() >= 201) {
        auto *wide = new QLabel(Ui_zel70::statusBar);
        wide->setFixedWidth(150);
        Ui_zel70::statusBar->addPermanentWidget(wide);
    }
    m_copertura = new CoperturaInput(this, Ui_zel70::statusBar);
    if (WaitTool *wait = z70Wait()) {
        connect(wait, &WaitTool::started, m_copertura, [this] { m_copertura->Copri(true); });
        connect(wait, &WaitTool::finished, m_copertura, [this] { m_copertura->Copri(false); });
        connect(m_progress, &WdgProgress::canceledRequested, wait, &WaitTool::Cancel);
        // The start of a task calls the same method as the timer's tick: it either shows the
        // progress at once or starts the timer to ask again.
        connect(wait, &WaitTool::started, this, &zel70::progressBarShowDelayed);
        connect(wait, &WaitTool::stateChanged, this, &zel70::progressBarUpdate);
        connect(wait, &WaitTool::finished, this, &zel70::progressBarHide);
    }
    connect(&m_progressTimer, &QTimer::timeout, this, &zel70::progressBarShowDelayed);
    // A task's end that timed out gives the place back to the position.
    connect(Ui_zel70::statusBar, &QStatusBar::messageChanged, this, [this](const QString &text) {
        // The position is put back only when the bar has become empty, no task runs and a document
        // is current. showMessage emits messageChanged again, but with a text, so the handler
        // stops there. updateInfoWindow empties m_positionShown before clearing the bar for the
        // same reason: otherwise the old position would come straight back.
        if (text.isEmpty() && !m_positionShown.isEmpty() && !z70LongTask() && current())
            Ui_zel70::statusBar->showMessage(m_positionShown);
    });
}

void zel70::createMessageWnd()
{
    // updateMessageListLabel finds this tab through the widget, not through a fixed index, so tabs
    // may be added before it.
    m_messageList = new WdgMessageList(tabWidget);
    m_messageList->setFrameShape(QFrame::NoFrame);
    tabWidget->addTab(m_messageList, tr("Messages"));
    connect(m_messageList, &WdgMessageList::messageCountChanged, this, &zel70::updateMessageListLabel);
}

void zel70::retranslateUi()
{
    // Runs at the end of createUi and at each change of language. The form's own version goes
    // first, since it sets a plain window title that updateCaption then replaces.
    Ui_zel70::retranslateUi(this);
    m_menuFile->setTitle(tr("&File"));
    m_menuRecentFiles->setTitle(tr("Recent files"));
    m_menuFavoriteFiles->setTitle(tr("&Favorite files"));
    m_menuTools->setTitle(tr("&Tools"));
    // Translated in the context of MenuFiltriCartella, where this text is registered, and not in
    // that of the main window.
    m_menuJavaScripts->setTitle(MenuFiltriCartella::tr("&JavaScripts"));
    m_menuWindow->setTitle(tr("&Window"));
    m_menuHelp->setTitle(tr("&Help"));
    // Gives each action the translation of its source text. Actions whose text is null, or needs a
    // value filled in, are completed after the loop, so the lines below must follow it.
    for (const auto &pair : qAsConst(m_actions))
        if (pair.second)
            pair.first->setText(tr(pair.second));
    actExportPdf->setText(AppText(AppText::SALVA_FILE_PDF).translate());
    actAbout->setText(tr("&About %1").arg(CProgrVersion::GetAppLocalisedName()));
    uiStyleZelmar::instance()->SetIconFromText(actBold, AppText(AppText::ICON_BOLD_TEXT).translate(), QFont::Bold,
                                               QFont::StyleNormal);
    updateCaption();
    updateMessageListLabel();
}

// ---- menus ----------------------------------------------------------------

void zel70::updateMenus()
{
    // Rebuilds the whole bar, because the menus a document window offers change with the window
    // and with its current unit. The order is File, the unit's menus, Tools, scripts, the
    // application's menus, the extra menu, Window and Help.
    ZelDataWindow *window = current();
    // Only takes the menus off the bar. They remain owned by their parents and are added again
    // below.
    Ui_zel70::menuBar->clear();
    Ui_zel70::menuBar->addMenu(m_menuFile);
    // The document scripts follow Tools and serve the current window.
    m_menuJavaScripts->SetZelDataWindow(window);
    if (window) {
        for (QMenu *menu : window->GetDataUnitMenus())
            Ui_zel70::menuBar->addMenu(menu);
        Ui_zel70::menuBar->addMenu(m_menuTools);
        Ui_zel70::menuBar->addMenu(m_menuJavaScripts);
        for (QMenu *menu : window->GetApplicationMenus())
            Ui_zel70::menuBar->addMenu(menu);
    } else {
        Ui_zel70::menuBar->addMenu(m_menuTools);
        Ui_zel70::menuBar->addMenu(m_menuJavaScripts);
    }
    if (m_menuExtra)
        Ui_zel70::menuBar->addMenu(m_menuExtra);
    Ui_zel70::menuBar->addMenu(m_menuWindow);
    Ui_zel70::menuBar->addMenu(m_menuHelp);
}

void zel70::updateFileMenu()
{
    ZelDataWindow *window = current();
    // The window brings its own actions up to date before its export menus are listed.
    if (window)
        window->AggiornaActions();
    // QMenu::clear deletes only the actions the menu itself owns, here the separators. The act...
    // members belong to the main window and the submenus to their makers, so all of them can be
    // added again.
    m_menuFile->clear();
    m_menuFile->addAction(actNew);
    m_menuFile->addAction(actOpen);
    m_menuFile->addAction(actClose);
    m_menuFile->addAction(actCloseAll);
    m_menuFile->addSeparator();
    if (window) {
        m_menuFile->addAction(actProperties);
        m_menuFile->addSeparator();
    }
    m_menuFile->addAction(actSave);
    m_menuFile->addAction(actSaveAs);
    m_menuFile->addAction(actSaveAll);
    m_menuFile->addSeparator();
    if (window) {
        for (QMenu *menu : window->GetExportMenu())
            m_menuFile->addMenu(menu);
        m_menuFile->addSeparator();
        m_menuFile->addAction(actPageSetup);
        m_menuFile->addAction(actPrint);
        m_menuFile->addAction(actPrintPdf);
        m_menuFile->addAction(actPreview);
        m_menuFile->addSeparator();
        m_menuFile->addAction(actSendMail);
        m_menuFile->addAction(actOpenFolder);
    }
    // Without a document window this directly follows the separator after "Save all"; QMenu draws
    // neighbouring separators as one.
    m_menuFile->addSeparator();
    const ImpostazioniBase *settings = z70Settings();
    // The list of recent files can be switched off in the settings, and then its submenu does not
    // appear at all.
    if (settings && settings->recentUsedFileList)
        m_menuFile->addMenu(m_menuRecentFiles);
    m_menuFile->addMenu(m_menuFavoriteFiles);
    m_menuFile->addSeparator();
    m_menuFile->addAction(actExit);
}

void zel70::updateToolsMenu()
{
    m_menuTools->clear();
    if (current()) {
        m_menuTools->addAction(actFileInfo);
        m_menuTools->addSeparator();
        m_menuTools->addAction(actAddFunctions);
        m_menuTools->addAction(actFileCopy);
        m_menuTools->addAction(actConvert);
        m_menuTools->addSeparator();
        m_menuTools->addAction(actMerge);
        m_menuTools->addSeparator();
    }
    m_menuTools->addAction(actOptions);
}

void zel70::updateRecentFilesMenu()
{
    m_menuRecentFiles->clear();
    const ImpostazioniBase *settings = z70Settings();
    if (!settings || !settings->recentUsedFileList)
        return;
    for (const QString &file : settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListRecentFiles)) {
        QAction *a = m_menuRecentFiles->addAction(file);
        // The entry reports to the mapper, which looks up the path set in the next line and sends
        // it on. The mapping goes away with the entry when clear deletes it at the next opening.
        connect(a, SIGNAL(triggered()), m_fileMapper, SLOT(map()));
        m_fileMapper->setMapping(a, file);
    }
    m_menuRecentFiles->addSeparator();
    m_menuRecentFiles->addAction(actClearRecent);
}

void zel70::updateFavoriteFilesMenu()
{
    m_menuFavoriteFiles->clear();
    if (const ImpostazioniBase *settings = z70Settings()) {
        for (const QString &file : settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListFavorites)) {
            QAction *a = m_menuFavoriteFiles->addAction(file);
            connect(a, SIGNAL(triggered()), m_fileMapper, SLOT(map()));
            m_fileMapper->setMapping(a, file);
        }
    }
    m_menuFavoriteFiles->addSeparator();
    // Set here at each opening because updateActions does not handle this action.
    actAddFavorite->setEnabled(current() != nullptr);
    m_menuFavoriteFiles->addAction(actAddFavorite);
    m_menuFavoriteFiles->addAction(actEditFavorites);
}

// ---- forwarding ---------------------------------------------------------------

ZelDataWindow *zel70::current() const
{
    // Null before createUi and whenever the manager has no current document window, as when none
    // is open. Callers test the result each time instead of keeping it.
    return m_winMgr ? m_winMgr->currentZelWindow() : nullptr;
}

QVector<ZelCartella *> zel70::CartelleMostrate() const
{
    // One entry per window, without removing duplicates: a document shown in two windows is listed
    // twice. Empty before createUi.
    QVector<ZelCartella *> documents;
    if (!m_winMgr)
        return documents;
    for (const ZelDataWindow *window : m_winMgr->listZelWindows())
        if (ZelCartella *document = window->GetZelCartella())
            documents.append(document);
    return documents;
}

bool zel70::isReady() const
{
    // The condition for most commands: there is a document to act on and no long task is working.
    // When it is true, current() is not null.
    return current() && !z70LongTask();
}

// Defines a slot that calls one operation on the window that is current at that moment, and does
// nothing without one. The slots do not test for a running task; updateActions disables their
// actions then. makeAction connects them by name, so a slot renamed here must be renamed in
// createActions too.
#define Z70_FORWARD(slot, operation)      \
    void zel70::slot()                    \
    {                                     \
        if (ZelDataWindow *w = current()) \
            w->operation();               \
    }
Z70_FORWARD(undo, Undo)
Z70_FORWARD(redo, Redo)
Z70_FORWARD(cut, EditCut)
Z70_FORWARD(copy, EditCopy)
Z70_FORWARD(paste, EditPaste)
Z70_FORWARD(copyFromAbove, CampoRiprendiDaSopra)
Z70_FORWARD(addOneRow, RigheAddOne)
Z70_FORWARD(setStyleBold, StileSetBold)
Z70_FORWARD(setupFields, ListaCampiModifica)
Z70_FORWARD(recheckAccounting, RicontrollaContabilita)
Z70_FORWARD(find, TestoFind)
Z70_FORWARD(findNext, TestoFindNext)
Z70_FORWARD(fileProperties, ProprietaFileModifica)
Z70_FORWARD(save, SalvaFile)
Z70_FORWARD(saveAs, SalvaFileConNome)
Z70_FORWARD(pageSetup, FormatoPaginaModifica)
Z70_FORWARD(print, Stampa)
Z70_FORWARD(printAsPdf, StampaInPdf)
Z70_FORWARD(preview, Anteprima)
Z70_FORWARD(exportPdf, EsportaFilePdf)
Z70_FORWARD(sendEmail, InviaFilePerMail)
Z70_FORWARD(openContainingFolder, ApriCartella)
Z70_FORWARD(fileInfo, FileInfoVisualizza)
Z70_FORWARD(addFunctionalities, AggiungiFunzioni)
Z70_FORWARD(fileMerge, UnisciFile)
#undef Z70_FORWARD

void zel70::createFileCopy()
{
    if (ZelDataWindow *w = current()) {
        // Null means that no copy was made, and nothing is shown. The copy is shown first and
        // released afterwards, the order that open, newFile and convertFile keep as well.
        if (ZelCartella *copy = w->CreaCopiaFile()) {
            m_winMgr->showZelWindow(copy);
            ToolMgr::cartMgr->RilasciaZelCartella(copy, true);
        }
    }
}

// ---- documents and windows ----------------------------------------------------

QString zel70::askOpenFileName(const QString &folder, const QString &filter)
{
    return InizioSceltaFile::ApriFile(this, folder, filter);
}

void zel70::open()
{
    const ImpostazioniBase *settings = z70Settings();
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const ZelDataWindow *window = current();
    const ZelCartella *document = window ? window->GetZelCartella() : nullptr;
    // The folder used last and the folder of the current document are both offered to Per, which
    // settles where the dialog starts. A dismissed dialog gives an empty name, and nothing is
    // opened.
    const QString file = askOpenFileName(
        InizioSceltaFile::Per(settings ? settings->openFileLastDirectory : QString(),
                              document ? document->PathCartella() : QString()),
        filter);
    if (!file.isEmpty())
        open(file);
}

bool zel70::open(const QString &fileName)
{
    // The request may come from outside the window, through a dropped file or the system's
    // file-open event, so the window is brought forward first.
    activateWindow();
    if (!ToolMgr::cartMgr)
        return false;
    WaitToolAccess wait(AppMsg(AppMsg::APERTURAFILE).addArg(fileName).translate(), 1);
    ZelCartella *document = ToolMgr::cartMgr->LeggiDaFile(fileName, QString(), true);
    // No document: the reason is in the messages, or the person declined
    // (the task ends failed, or canceled, for it says no success).
    if (!document)
        return false;
    if (m_winMgr)
        m_winMgr->showZelWindow(document);
    ToolMgr::cartMgr->RilasciaZelCartella(document, true);
    // Reached only after a successful read, so a file that failed to open does not change where
    // the next dialog starts.
    if (ImpostazioniBase *settings = z70Settings())
        settings->openFileLastDirectory = TipoFile::EstraiPath(fileName);
    // Marks the task as successful. Every earlier return leaves this out on purpose, so it must
    // stay on the success path alone.
    wait.Riuscito();
    return true;
}

void zel70::showZelCartella(ZelCartella *document)
{
    if (m_winMgr && document)
        m_winMgr->showZelWindow(document);
}

void zel70::showZelCartella(ZelCartella *document, int dataId, qint64 nrRiga, int ncd)
{
    // The manager takes the row as an int, so nrRiga has to fit in one.
    if (m_winMgr && document)
        m_winMgr->showZelWindow(document, dataId, int(nrRiga), ncd);
}

void zel70::newFile()
{
    ZelCartella *document = ToolMgr::cartMgr ? ToolMgr::cartMgr->CreaNuovaZelCartella() : nullptr;
    if (!document)
        return;
    ZelDataWindow *window = m_winMgr ? m_winMgr->showZelWindow(document) : nullptr;
    if (window) {
        window->ProprietaFileModifica();
        // The properties are chosen as part of making the book: a new book
        // starts with nothing to undo.
        StoriaUndo *history = document->GetStoriaUndo();
        history->VuotaUndo();
        // Sent by hand after the history is emptied, so that updateUndoRedoActions, connected in
        // zelWindowCreated, turns off an Undo that the properties dialog may have switched on.
        emit history->undoChanged();
    }
    ToolMgr::cartMgr->RilasciaZelCartella(document, true);
}

void zel70::changeProgramOptions()
{
    if (!ToolMgr::impostazioniBase)
        return;
    DlgImpostazioniBase dialog(*ToolMgr::impostazioniBase, this);
    dialog.exec();
}

void zel70::about()
{
    DlgAbout dialog(this);
    dialog.exec();
}

void zel70::manageFavoritesFiles()
{
    ImpostazioniBase *settings = z70Settings();
    if (!settings)
        return;
    const QStringList before = settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListFavorites);
    DlgFilesList dialog(before, this);
    const int result = dialog.exec();
    // An Apply before Cancel counts as well: the applied list is stored
    // whatever the dialog ended with.
    const QStringList after = dialog.GetFilesList();
    if (after != before)
        settings->ListaFileUltimiUsati_Set(ImpostazioniBase::ListFavorites, after);
    // The chosen file is opened only when the dialog was accepted. Apply followed by Cancel
    // therefore stores the list but opens nothing. The local name hides the method current() for
    // the rest of this function.
    const QString current = dialog.GetCurrentFile();
    if (result == QDialog::Accepted && !current.isEmpty())
        open(current);
}

void zel70::showStartPageWindow()
{
    // The menu action connects to this form without parameters; the other one lets a caller ask
    // for a maximized page.
    showStartPageWindow(false);
}

void zel70::showStartPageWindow(bool showMaximized)
{
    // A closed sub-window leaves the area at once but is deleted later: it
    // no longer counts.
    if (m_startPage && !mdiArea->subWindowList().contains(m_startPage))
        m_startPage = nullptr;
    // There is one start page at a time: it is built and connected on first use or after it was
    // closed, and otherwise only shown and activated again.
    if (!m_startPage) {
        auto *page = new WinStartPage(this);
        QMdiSubWindow *sub = mdiArea->addSubWindow(page);
        connect(sub, &QMdiSubWindow::aboutToActivate, page, &WinStartPage::AboutToActivate);
        // A lambda, because open is overloaded and the signal must lead to the version that asks
        // for a file.
        connect(page, &WinStartPage::openFile, this, [this]() { open(); });
        connect(page, &WinStartPage::createNew, this, &zel70::newFile);
        connect(page, &WinStartPage::openExistingFile, this, [this](const QString &file) { open(file); });
        connect(page, &WinStartPage::editFavoriti, this, &zel70::manageFavoritesFiles);
        connect(page, &WinStartPage::addFileFavoriti, this, &zel70::addFileToFavorites);
        connect(page, &WinStartPage::clearRecentFiles, this, &zel70::clearRecentFileList);
        sub->setBackgroundRole(QPalette::Window);
        QPalette white = sub->palette();
        // Sets the colour for the active, inactive and disabled groups alike; with one group alone
        // the page would change its background on losing the focus.
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            white.setBrush(QPalette::ColorGroup(group), QPalette::Window, QBrush(Qt::white));
        sub->setPalette(white);
        addWindowListAction(page->GetWindowListAction());
        m_startPage = sub;
    }
    // The page itself is already in the list, so a size of 1 means that it is the only sub-window.
    // It then fills the area; next to other windows it opens at normal size unless the caller
    // asked otherwise.
    if (showMaximized || mdiArea->subWindowList().size() == 1)
        m_startPage->showMaximized();
    else
        m_startPage->showNormal();
    mdiArea->setActiveSubWindow(m_startPage);
}

void zel70::newWindows()
{
    if (ZelDataWindow *w = current())
        m_winMgr->createNewZelWindow(w->GetZelCartella());
}

void zel70::convertFile()
{
    ZelDataWindow *w = current();
    if (!w)
        return;
    // The task is named after the menu entry in the current language, stripped of the marks that
    // belong to a menu. It counts as done only through Riuscito below, so a conversion that was
    // declined does not report success.
    WaitToolAccess wait(TextUtils::StrippedTextMenu(actConvert->text()), 1);
    // No document back: the person declined (canceled) or was told why.
    if (ZelCartella *document = w->ConvertiFile()) {
        m_winMgr->showZelWindow(document);
        ToolMgr::cartMgr->RilasciaZelCartella(document, true);
        wait.Riuscito();
    }
}

void zel70::closeFile()
{
    // Like closeAll and saveAll, uses the manager without testing it: the actions that lead here
    // are made in createUi, after the manager.
    m_winMgr->closeCurrentZelWindows();
}

void zel70::closeAll()
{
    m_winMgr->closeAllZelWindows();
}

void zel70::saveAll()
{
    // Asks every window in the fixed order of creation, so a window raised meanwhile does not
    // alter the sequence. Two windows on one document both ask.
    for (ZelDataWindow *w : m_winMgr->listZelWindows(QMdiArea::CreationOrder))
        w->SalvaFile();
    updateActions();
}

void zel70::addCurrentFileToFavorites()
{
    ZelDataWindow *w = current();
    ImpostazioniBase *settings = z70Settings();
    if (w && w->GetZelCartella() && settings)
        settings->ListaFileUltimiUsati_Add(ImpostazioniBase::ListFavorites, w->GetZelCartella()->GetNomeFile());
}

void zel70::addFileToFavorites()
{
    ImpostazioniBase *settings = z70Settings();
    if (!settings)
        return;
    const QStringList files = InizioSceltaFile::ApriFiles(
        this, InizioSceltaFile::Per(settings->openFileLastDirectory),
        AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen).FileFilterString());
    for (const QString &file : files) {
        // Changes only when files were chosen: a canceled dialog gives an empty list, the loop
        // does not run and the stored folder stays.
        settings->openFileLastDirectory = TipoFile::EstraiPath(file);
        settings->ListaFileUltimiUsati_Add(ImpostazioniBase::ListFavorites, file);
    }
}

void zel70::clearRecentFileList()
{
    if (ImpostazioniBase *settings = z70Settings())
        settings->ListaFileUltimiUsati_Clear(ImpostazioniBase::ListRecentFiles);
}

// ---- state --------------------------------------------------------------------

void zel70::updateActions()
{
    if (!m_uiBuilt)
        return;
    const bool ready = isReady();
    // Closing needs a sub-window, not a document: with only the start page active, ready is false
    // but Close stays on. It also stays on during a long task as long as some sub-window is
    // active.
    const bool closable = ready || mdiArea->activeSubWindow() != nullptr;
    actClose->setEnabled(closable);
    actCloseAll->setEnabled(closable);
    // No script while a long operation runs.
    m_menuJavaScripts->menuAction()->setEnabled(!z70LongTask());
    // These depend on nothing but a document and no running task. Save, undo, redo and bold have
    // further conditions and are left to the three methods below, which signals also call on their
    // own.
    for (QAction *a : {actExportPdf, actProperties, actPageSetup, actPrint, actPrintPdf, actPreview, actSendMail, actCut,
                       actCopy, actPaste, actCopyAbove, actAddRow, actSetupFields, actRecheck, actFind, actFindNext,
                       actFileInfo, actAddFunctions, actFileCopy, actConvert, actMerge, actNewWindow})
        a->setEnabled(ready);
    updateSaveActions();
    updateUndoRedoActions();
    updateStyleActions();
}

void zel70::updateSaveActions()
{
    if (!m_uiBuilt)
        return;
    const bool ready = isReady();
    // Can be null, but ready is false in that case, and the && below stops before w is used.
    ZelDataWindow *w = current();
    // A text typed into a cell and not yet stored is a change too: Save
    // stores it first.
    actSave->setEnabled(ready && w->GetZelCartella() && (w->GetZelCartella()->IsModified() || w->HoldsTypedText()));
    // Unlike Save, these two stay on for an unchanged document: it can still be stored under
    // another name, and other windows may hold changes.
    actSaveAs->setEnabled(ready);
    actSaveAll->setEnabled(ready);
}

void zel70::updateUndoRedoActions()
{
    if (!m_uiBuilt)
        return;
    ZelDataWindow *w = current();
    QString text;
    // UndoEnabled both answers and fills in the text that names the step. During a long task the
    // text stays and only the action is disabled; with nothing to undo a general text replaces it.
    // Redo below works the same way, with the text emptied first so that nothing of the undo
    // remains.
    if (w && w->UndoEnabled(text)) {
        actUndo->setEnabled(!z70LongTask());
        actUndo->setText(text);
    } else {
        actUndo->setEnabled(false);
        actUndo->setText(AppText(AppText::UNDO_NIENTE).translate());
    }
    text.clear();
    if (w && w->RedoEnabled(text)) {
        actRedo->setEnabled(!z70LongTask());
        actRedo->setText(text);
    } else {
        actRedo->setEnabled(false);
        actRedo->setText(AppText(AppText::REDO_NIENTE).translate());
    }
}

void zel70::updateStyleActions()
{
    if (!m_uiBuilt)
        return;
    const bool ready = isReady();
    actBold->setEnabled(ready);
    // Shows whether the current row's style is bold. ready is tested first because current() may
    // be null. setChecked does not set off setStyleBold, since makeAction connects to triggered,
    // which only a person's action emits.
    actBold->setChecked(ready && StileRiga::IsStileNrBold(current()->GetCurrentStile()));
}

void zel70::updateCaption()
{
    QString caption = CProgrVersion::GetCaptionName();
    if (m_uiBuilt) {
        // A caption name X and an active sub-window titled Y give "X - [Y]". The start page counts
        // too, as this asks for the sub-window and not for a document.
        if (QMdiSubWindow *sub = mdiArea->activeSubWindow())
            caption += QStringLiteral(" - [") + sub->windowTitle() + QLatin1Char(']');
    }
    setWindowTitle(caption);
}

void zel70::updateInfoWindow()
{
    ZelDataWindow *w = current();
    if (!w) {
        // Emptied before the bar is cleared: clearing emits messageChanged, whose handler would
        // otherwise write the old position back.
        m_positionShown.clear();
        Ui_zel70::statusBar->clearMessage();
        infoWidget->clear();
        m_selectionLabel->clear();
        return;
    }
    InfoMessages info;
    w->RecuperaInfo(info);
    infoWidget->setHtml(info.ToHtml());
    if (!z70LongTask()) {
        // The end of a task (its "failed" above all) stands until there is
        // news: the refreshes its own end sets off repeat the position the
        // cursor had (progressBarHide), and must not take the answer away
        // at once.
        QStatusBar *bar = Ui_zel70::statusBar;
        // Say position A is recorded and the bar reads "failed". A refresh that again brings A
        // changes nothing, as the position is equal and the bar is not empty. A move to B differs
        // and takes the bar over. An empty bar takes the position in either case.
        if (info.m_position != m_positionShown || bar->currentMessage().isEmpty()) {
            m_positionShown = info.m_position;
            if (info.m_position.isEmpty())
                bar->clearMessage();
            else
                bar->showMessage(info.m_position);
        }
    }
    m_selectionLabel->setText(info.m_selection);
}

void zel70::updateMessageListLabel()
{
    if (!m_messageList)
        return;
    // Looked up at each call through the widget. With three messages the tab reads "Messages (3)",
    // with none it shows the bare word.
    const int index = tabWidget->indexOf(m_messageList);
    const int count = m_messageList->count();
    tabWidget->setTabText(index, count > 0 ? tr("Messages (%1)").arg(count) : tr("Messages"));
}

void zel70::updateEditBar()
{
    if (ZelDataWindow *w = current()) {
        w->setEditBarElements(m_cellEditor);
        return;
    }
    // Without a document the bar is emptied, reset value included, so that no text of the last
    // cell can be brought back into it.
    m_cellEditor->clear();
    m_cellEditor->setResetValue(QString());
}

void zel70::subWindowActivated(QMdiSubWindow *)
{
    // All windows let go of the shared edit bar first, and updateEditBar, the last call below,
    // hands it to the current one. The signal's own argument is not used, because current() also
    // covers a start page or no window at all.
    for (ZelDataWindow *w : m_winMgr->listZelWindows(QMdiArea::CreationOrder))
        w->resetEditBarElements();
    updateCaption();
    updateActions();
    updateMenus();
    updateInfoWindow();
    ZelDataWindow *w = current();
    // Limits the message list to the current document, or passes null when there is none. The
    // tab's label is refreshed after this, since the filter can change the count.
    m_messageList->setFiltroCartella(w ? w->GetZelCartella() : nullptr);
    updateMessageListLabel();
    updateUndoRedoActions();
    updateEditBar();
}

void zel70::zelWindowCreated(ZelDataWindow *window)
{
    if (!window)
        return;
    connect(window, &ZelDataWindow::currentChanged, this, &zel70::updateInfoWindow);
    connect(window, &ZelDataWindow::currentChanged, this, &zel70::updateStyleActions);
    connect(window, &ZelDataWindow::cartellaModified, this, &zel70::updateInfoWindow);
    connect(window, &ZelDataWindow::cartellaModified, this, &zel70::updateSaveActions);
    connect(window, &ZelDataWindow::captionChanged, this, &zel70::updateCaption);
    // Each unit of a document brings menus of its own, so a change of unit within the same window
    // rebuilds the bar just as a change of window does.
    connect(window, &ZelDataWindow::currentUnitChanged, this, &zel70::updateMenus);
    connect(window, &ZelDataWindow::currentUnitChanged, this, &zel70::updateUndoRedoActions);
    if (ZelCartella *document = window->GetZelCartella()) {
        // These two signals belong to the document, not to the window. A second window on the same
        // document connects them again, and the slots then run once for each connection, so they
        // must do no more than refresh.
        connect(document->GetStoriaUndo(), &StoriaUndo::undoChanged, this, &zel70::updateUndoRedoActions);
        // Save is on as soon as the document is changed: a Ctrl+S typed
        // right after a change would otherwise find it still off until
        // the window's title follows, and do nothing.
        connect(document, &ZelCartella::CartellaModified, this, &zel70::updateSaveActions);
    }
    addWindowListAction(window->GetWindowListAction());
}

void zel70::addWindowListAction(QAction *action)
{
    if (!action)
        return;
    // One action serves the exclusive group, the Window menu and the tool bar's list. A deleted
    // QAction leaves all three by itself, so a closed window needs no clean-up here.
    m_windowListGroup->addAction(action);
    m_menuWindow->addAction(action);
    m_menuWindowList->addAction(action);
}

// ---- progress -----------------------------------------------------------------

void zel70::progressBarShowDelayed()
{
    WaitTool *wait = z70Wait();
    if (!wait || !wait->Running())
        return;
    // Keeps short tasks from flashing a bar. An estimate of 900 with 400 elapsed asks again after
    // 200 milliseconds; an estimate of 5000 shows the bar at once; from 2000 elapsed it is shown
    // whatever the estimate.
    if (wait->TimeToCompletion() <= 1999 && wait->TimeElapsed() < 2000) {
        m_progressTimer.start(200);
        return;
    }
    m_progressTimer.stop();
    // A temporary message would hide the progress widget, which is an ordinary one. The handler of
    // messageChanged does not restore the position here, because a task is running.
    Ui_zel70::statusBar->clearMessage();
    m_progress->show();
}

void zel70::progressBarUpdate(const QString &text, int progress)
{
    m_progress->SetProgress(text, progress);
    // The task occupies the thread, so pending events are handled here; otherwise the bar would
    // not repaint and a click on Cancel would not arrive. Other slots can therefore run in the
    // middle of a task, one reason why commands are disabled meanwhile.
    QCoreApplication::processEvents();
}

void zel70::progressBarHide(const QString &operation)
{
    // Stopped first: a task shorter than the delay may still have a tick pending, although its bar
    // was never shown.
    m_progressTimer.stop();
    m_progress->hide();
    // The cursor's place as the task leaves it is no news: the refreshes
    // that follow its end tell it again and leave the end standing.
    if (ZelDataWindow *w = current()) {
        InfoMessages info;
        w->RecuperaInfo(info);
        m_positionShown = info.m_position;
    }
    // Comes after m_positionShown is recorded, so that refreshes following the end find an
    // unchanged position and leave this message in place. When the message disappears, the handler
    // in createStatusBar brings the position back.
    WdgProgress::MostraFine(Ui_zel70::statusBar, operation);
}

// ---- geometry and events ------------------------------------------------------

void zel70::restoreGeometryFromSettings()
{
    const ImpostazioniBase *settings = z70Settings();
    if (!settings)
        return;
    const MainWindowState &state = settings->mainWindow;
    // Takes the screen that holds the centre of the stored window. If that screen is no longer
    // connected, the primary one is used, and OpeningGeometry brings the window onto it.
    const QScreen *screen = QGuiApplication::screenAt(state.normalGeometry.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? OpeningGeometry(state.normalGeometry, screen->availableGeometry()) : state.normalGeometry);
    // Added after setGeometry, so that the window has its normal size and place to return to when
    // it is restored.
    if (state.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    const QList<int> &sizes = state.splitterSizes;
    // Only a pair of positive sizes fits the two panes. Anything else, such as an empty list that
    // was never stored, leaves the splitter as it was laid out.
    if (sizes.size() == 2 && sizes.at(0) > 0 && sizes.at(1) > 0)
        splitter->setSizes(sizes);
}

QRect zel70::OpeningGeometry(const QRect &stored, const QRect &workArea)
{
    // With no usable work area there is nothing to fit the window to, and the stored rectangle is
    // returned unchanged.
    if (workArea.isEmpty())
        return stored;
    QRect out = stored;
    // The settings' default (550 by 800 pixels) was made for another
    // screen: a window that never stored its own size takes the screen's.
    if (stored == MainWindowState().normalGeometry || stored.width() < 100 || stored.height() < 100) {
        // Nine tenths of the work area, centred: 1920 by 1040 gives 1728 by 936. Multiplying
        // before dividing keeps the integer division from losing the fraction.
        out.setSize(QSize(workArea.width() * 9 / 10, workArea.height() * 9 / 10));
        out.moveCenter(workArea.center());
        return out;
    }
    // Shrinks first and moves afterwards, since a window larger than the area could not be placed
    // inside it. A stored 2500 by 900 on a work area of 1920 by 1040 becomes 1920 by 900.
    out.setSize(out.size().boundedTo(workArea.size()));
    return PosizioneFinestra::NellArea(out, workArea);
}

void zel70::storeGeometry()
{
    ImpostazioniBase *settings = z70Settings();
    // Nothing is stored until the form is built, so that its initial size does not replace the
    // person's. Maximized and minimized states are skipped, which leaves the last normal rectangle
    // to return to.
    if (!settings || !m_uiBuilt || isMaximized() || isMinimized())
        return;
    settings->mainWindow.normalGeometry = geometry();
}

void zel70::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    storeGeometry();
}

void zel70::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    storeGeometry();
}

void zel70::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (m_uiBuilt)
            retranslateUi();
    } else if (event->type() == QEvent::LocaleChange) {
        // The shared data is updated before the windows are told to redo their display, so that
        // they draw with the new values.
        if (CStart::setupInt)
            CStart::setupInt->AggiornaDati();
        if (m_winMgr)
            m_winMgr->RifareVisualizzazione();
    } else {
        QMainWindow::changeEvent(event);
    }
}

void zel70::closeEvent(QCloseEvent *event)
{
    // Recorded here because storeGeometry skips a maximized window and so cannot tell this state.
    // It is written even when the close is refused below.
    if (ImpostazioniBase *settings = z70Settings())
        settings->mainWindow.maximized = isMaximized();
    if (!m_winMgr) {
        event->accept();
        return;
    }
    m_winMgr->closeAllZelWindows();
    // A window that is still listed refused to close, and then the main window stays open too. The
    // start page is no document window and does not hold it back.
    if (m_winMgr->listZelWindows().isEmpty())
        event->accept();
    else
        event->ignore();
}

namespace {

// The local regular files among the URLs, in their order.
QStringList z70LocalFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        // Empty for a URL that is not a local file, and isFile drops folders and paths that do not
        // exist. A drag of one web link, one folder and one document gives a list of one.
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            files.append(path);
    }
    return files;
}

} // namespace

void zel70::dragEnterEvent(QDragEnterEvent *event)
{
    if (!z70LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void zel70::dropEvent(QDropEvent *event)
{
    // Each file is opened on its own; one that fails does not stop those after it.
    for (const QString &file : z70LocalFiles(event->mimeData()))
        open(file);
    event->acceptProposedAction();
}

bool zel70::eventFilter(QObject *watched, QEvent *event)
{
    // This filter sees the events of every object in the program, so it tests for its single case
    // and passes the rest on. The file-open event is consumed here, since open has dealt with it.
    if (watched == qApp && event->type() == QEvent::FileOpen) {
        open(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- update check and help ------------------------------------------------

void zel70::updateProgramVersionAtStartup()
{
    ZelmarPortal *portal = ZelmarPortal::Instance();
    // Connected before the request is sent, so that a reply cannot be missed however soon it
    // comes.
    connect(portal, &ZelmarPortal::lastProgramVersionUpdated, this, &zel70::verifyProgramVersionAtStartup);
    portal->UpdateLastAppVersion();
}

void zel70::verifyProgramVersionAtStartup()
{
    ZelmarPortal *portal = ZelmarPortal::Instance();
    // One request takes one reply: all connections from the portal to this window are dropped, or
    // a later check would run this method as well.
    disconnect(portal, nullptr, this, nullptr);
    const QString version = portal->GetLastAppVersion().trimmed();
    ImpostazioniBase *settings = z70Settings();
    // No reply is passed over in silence, as nobody asked for this check. The date is not stored
    // either, so the next start tries again.
    if (version.isEmpty() || !settings)
        return;
    // Asks about a given version once: after the first question its text is stored below, and the
    // same reply on a later day asks nothing. A still newer version differs from the stored text
    // and is offered again.
    if (CProgrVersionNum(version) > CProgrVersion::GetCurrentVersion()
        && version != settings->lastNotifiedAppVersion) {
        if (ZelMessageBox::Question(AppMsg(AppMsg::VERSIONEPIURECENTEDISPONIBILE).translate(), QMessageBox::Yes)
            == QMessageBox::Yes)
            ZelmarPortal::OpenWebPageInBrowser(ZelmarPortal::WebPageDownload);
    }
    settings->dateLastVersionUpdate = CDate::DataOggi();
    settings->lastNotifiedAppVersion = version;
}

void zel70::updateProgramVersion()
{
    ZelmarPortal *portal = ZelmarPortal::Instance();
    QProgressDialog dialog(this, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    // Points to an object on this function's stack, so it is set back to null before the function
    // returns.
    m_versionDialog = &dialog;
    dialog.setWindowTitle(CProgrVersion::GetCaptionName());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setLabelText(tr("Check for updates..."));
    // One step for each second of DemandTimeoutMs: 12000 milliseconds make 12.
    dialog.setRange(0, 12);
    dialog.setMinimumDuration(INT_MAX);  // shown by this loop, not by the dialog itself
    // Clears the canceled state and stops the dialog's own timer, so that only the loop below
    // decides when it appears.
    dialog.reset();
    // Slots run in the order of connection: the reply first cancels the dialog, which ends the
    // wait, and then verifyProgramVersion reports the result. The wait is therefore not taken for
    // a timeout.
    connect(portal, &ZelmarPortal::lastProgramVersionUpdated, &dialog, &QProgressDialog::cancel);
    connect(portal, &ZelmarPortal::lastProgramVersionUpdated, this, &zel70::verifyProgramVersion);
    portal->UpdateLastAppVersion();

    // Waits in an event loop woken by a timer instead of spinning: the reply
    // arrives through the loop and cancels the dialog.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(100);
    connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    tick.start();
    // Wakes every 100 milliseconds, or at once when the dialog is canceled. With the default times
    // the dialog appears after 3 seconds with its bar at 3 of 12, and the loop gives up after 12
    // seconds.
    while (!dialog.wasCanceled() && clock.elapsed() < DemandTimeoutMs) {
        dialog.setValue(int(clock.elapsed() / 1000));
        if (clock.elapsed() >= DemandDialogDelayMs && !dialog.isVisible())
            dialog.show();
        loop.exec();
    }
    // Read before setValue(12): a QProgressDialog that reaches its maximum resets itself, and that
    // clears wasCanceled. Not canceled means that neither a reply nor the person ended the wait.
    const bool timedOut = !dialog.wasCanceled();
    dialog.setValue(12);
    dialog.hide();
    // A reply that arrives after a cancel or a timeout no longer reaches this window, so no answer
    // pops up after the person has moved on.
    disconnect(portal, nullptr, this, nullptr);
    m_versionDialog = nullptr;
    if (timedOut)
        ZelMessageBox::Information(AppMsg(AppMsg::VERSIONEPIURECENTEIMPVERIFICARE).translate(), QMessageBox::Ok);
}

void zel70::verifyProgramVersion()
{
    ZelmarPortal *portal = ZelmarPortal::Instance();
    disconnect(portal, nullptr, this, nullptr);
    const QString version = portal->GetLastAppVersion().trimmed();
    // This check was asked for, so a missing reply is told, unlike at startup. The settings are
    // left alone, and the automatic check remains due.
    if (version.isEmpty()) {
        ZelMessageBox::Information(AppMsg(AppMsg::VERSIONEPIURECENTEIMPVERIFICARE).translate(), QMessageBox::Ok);
        return;
    }
    // Tells the result in either case and does not look at lastNotifiedAppVersion: a person who
    // asks is offered a newer version even if it was offered before.
    if (CProgrVersionNum(version) > CProgrVersion::GetCurrentVersion()) {
        if (ZelMessageBox::Question(AppMsg(AppMsg::VERSIONEPIURECENTEDISPONIBILE).translate(), QMessageBox::Yes)
            == QMessageBox::Yes)
            ZelmarPortal::OpenWebPageInBrowser(ZelmarPortal::WebPageDownload);
    } else {
        ZelMessageBox::Information(AppMsg(AppMsg::VERSIONEPIURECENTEINSTALLATA).translate(), QMessageBox::Ok);
    }
    // Counts as today's check, so the next start on the same day makes none, and this version will
    // not be offered again by the automatic check.
    if (ImpostazioniBase *settings = z70Settings()) {
        settings->dateLastVersionUpdate = CDate::DataOggi();
        settings->lastNotifiedAppVersion = version;
    }
}

void zel70::openSupportPage()
{
    ZelmarPortal::OpenWebPageInBrowser(ZelmarPortal::WebPageSupport);
}

void zel70::help()
{
    // Goes from the particular to the general: the message that has the focus, then the current
    // window, then the index. Each step that returns false passes the request on to the next.
    if (m_messageList->hasFocus() && m_messageList->openHelp())
        return;
    if (ZelDataWindow *w = current())
        if (w->OpenHelp())
            return;
    HelpMgr::ShowIndex();
}

void zel70::openTopicHelp(const QUrl &url)
{
    // The link of the info pane is handed over as the name of a help topic; it is not loaded as a
    // page.
    HelpMgr::ShowTopic(url.toString());
}

void zel70::openShortcutHelp()
{
    HelpMgr::ShowShorcutHelp(nullptr);
}
