// The main window: the one top-level window of the interactive program.
// A work area holds the document windows (kept by ZDWindowMangager); below
// it a tab pane shows the information on the current cell and the message
// pane. Around them stand the menu bar, the main tool bar, the edit bar of
// the current cell and the status bar. The window owns the program-wide
// commands (file, window, help) and forwards the edit and data commands to
// the current document window. Its menu bar mixes its own menus with those
// of the current document window and is rebuilt when that window changes.
//
// Ru2App::Esegui builds it through the factory that Install() registers.
#pragma once

#include "base/app/imainwindow.h"
#include "ui/dialogs/finestracartelle.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class MenuFiltriCartella;
class QMenu;
class QMenuBar;
class QProgressDialog;
class QSignalMapper;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QUrl;
class QVBoxLayout;
class CoperturaInput;
class WdgMessageList;
class WdgProgress;
class ZDWindowMangager;
class ZelCartella;
class ZelDataWindow;
class ZelLineEdit;

// The window's form.
class Ui_zel70
{
public:
    QWidget *centralWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QSplitter *splitter = nullptr;
    QMdiArea *mdiArea = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tabInfo = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QTextBrowser *infoWidget = nullptr;
    QMenuBar *menuBar = nullptr;
    QToolBar *mainToolBar = nullptr;
    QStatusBar *statusBar = nullptr;
    QToolBar *cellEditBar = nullptr;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};

class zel70 : public QMainWindow, public IMainWindow, public IFinestraCartelle, public Ui_zel70
{
    Q_OBJECT
public:
    explicit zel70(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~zel70() override;

    // Registers the factory with which Ru2App::Esegui builds the window.
    static void Install();
    // A menu of a higher layer (the developers' Test menu) that the menu
    // bar shows before the Window menu; set before the window is built.
    // An empty factory shows none.
    using MenuFactory = std::function<QMenu *(QWidget *parent)>;
    static void SetExtraMenuFactory(const MenuFactory &factory);

    // Delays of the update check, in milliseconds; tests shorten them.
    static int StartupCheckDelayMs;   // 4,000: the start-up check
    static int DemandDialogDelayMs;   // 3,000: the check's dialog shows
    static int DemandTimeoutMs;       // 12,000: the check gives up

    // IMainWindow.
    void createUi() override;
    void show() override { QMainWindow::show(); }
    void showStartPageWindow(bool showMaximized) override;
    bool open(const QString &fileName) override;
    void showZelCartella(ZelCartella *document) override;
    void showZelCartella(ZelCartella *document, int dataId, qint64 nrRiga, int ncd) override;
    QWidget *asWidget() override { return this; }
    // The window shows every document of its work area: while a task holds
    // one, the person's input reaches none of the window (ZelApplication).
    QVector<ZelCartella *> CartelleMostrate() const override;

    ZDWindowMangager *windowManager() const { return m_winMgr; }
    WdgMessageList *messagePane() const { return m_messageList; }
    WdgProgress *progressWidget() const { return m_progress; }
    ZelLineEdit *cellEditor() const { return m_cellEditor; }
    QLabel *selectionLabel() const { return m_selectionLabel; }
    // The action whose text (before translation, "&" included) is given.
    QAction *findAction(const QString &sourceText) const;
    QMenu *fileMenu() const { return m_menuFile; }
    QMenu *toolsMenu() const { return m_menuTools; }
    MenuFiltriCartella *javaScriptsMenu() const { return m_menuJavaScripts; }
    QMenu *windowMenu() const { return m_menuWindow; }
    QMenu *recentFilesMenu() const { return m_menuRecentFiles; }
    // The menu of the extra menu factory; null without one.
    QMenu *extraMenu() const { return m_menuExtra; }

public slots:
    void showStartPageWindow();

protected slots:
    void retranslateUi();
    void updateMenus();
    void updateFileMenu();
    void updateToolsMenu();
    void updateRecentFilesMenu();
    void updateFavoriteFilesMenu();

    // Forwarded to the current document window.
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void copyFromAbove();
    void addOneRow();
    void setStyleBold();
    void setupFields();
    void recheckAccounting();
    void find();
    void findNext();
    void fileProperties();
    void save();
    void saveAs();
    void pageSetup();
    void print();
    void printAsPdf();
    void preview();
    void exportPdf();
    void sendEmail();
    void openContainingFolder();
    void fileInfo();
    void addFunctionalities();
    void createFileCopy();
    void fileMerge();

    // Documents and windows.
    void open();
    void openMapped(const QString &fileName) { open(fileName); }
    void newFile();
    void newWindows();
    void convertFile();
    void closeFile();
    void closeAll();
    void saveAll();
    void addCurrentFileToFavorites();
    void addFileToFavorites();
    void manageFavoritesFiles();
    void clearRecentFileList();
    void changeProgramOptions();
    void about();

    // State.
    void updateActions();
    void updateSaveActions();
    void updateUndoRedoActions();
    void updateStyleActions();
    void updateCaption();
    void updateInfoWindow();
    void updateMessageListLabel();
    void updateEditBar();
    void subWindowActivated(QMdiSubWindow *window);
    void zelWindowCreated(ZelDataWindow *window);
    void progressBarShowDelayed();
    void progressBarUpdate(const QString &text, int progress);
    void progressBarHide(const QString &operation);

    // Update check and help.
    void updateProgramVersionAtStartup();
    void verifyProgramVersionAtStartup();
    void updateProgramVersion();
    void verifyProgramVersion();
    void openSupportPage();
    void help();
    void openTopicHelp(const QUrl &url);
    void openShortcutHelp();

protected:
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The file dialogs, replaced by tests.
    virtual QString askOpenFileName(const QString &folder, const QString &filter);

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createMessageWnd();
    void restoreGeometryFromSettings();
public:
    // The geometry the window opens with: the stored one kept on the
    // screen, or, when none was stored, nine tenths of the screen's work
    // area in its middle.
    static QRect OpeningGeometry(const QRect &stored, const QRect &workArea);
private:
    void storeGeometry();
    void addWindowListAction(QAction *action);
    bool isReady() const;
    ZelDataWindow *current() const;
    QAction *makeAction(const char *text, const char *icon, const char *slot);

    ZDWindowMangager *m_winMgr = nullptr;
    WdgMessageList *m_messageList = nullptr;
    WdgProgress *m_progress = nullptr;
    // Over the window above the status bar while a long task runs.
    CoperturaInput *m_copertura = nullptr;
    QTimer m_progressTimer;
    QLabel *m_selectionLabel = nullptr;
    // The position the status bar last showed, or the one a task left
    // (see updateInfoWindow).
    QString m_positionShown;
    QMenu *m_menuFile = nullptr;
    QMenu *m_menuRecentFiles = nullptr;
    QMenu *m_menuFavoriteFiles = nullptr;
    QMenu *m_menuTools = nullptr;
    MenuFiltriCartella *m_menuJavaScripts = nullptr;
    QMenu *m_menuWindow = nullptr;
    QMenu *m_menuHelp = nullptr;
    QMenu *m_menuExtra = nullptr;
    static MenuFactory s_extraMenuFactory;
    QMenu *m_menuWindowList = nullptr;
    QActionGroup *m_windowListGroup = nullptr;
    QPointer<QMdiSubWindow> m_startPage;
    QSignalMapper *m_fileMapper = nullptr;
    ZelLineEdit *m_cellEditor = nullptr;
    QLineEdit *m_cellAddress = nullptr;
    QPointer<QProgressDialog> m_versionDialog;
    bool m_uiBuilt = false;

    // Actions, with the source texts kept for retranslation.
    QList<QPair<QAction *, const char *>> m_actions;
    QAction *actNew = nullptr, *actOpen = nullptr, *actClose = nullptr, *actCloseAll = nullptr;
    QAction *actProperties = nullptr, *actSave = nullptr, *actSaveAs = nullptr, *actSaveAll = nullptr;
    QAction *actPageSetup = nullptr, *actPrint = nullptr, *actPrintPdf = nullptr, *actPreview = nullptr;
    QAction *actSendMail = nullptr, *actOpenFolder = nullptr, *actClearRecent = nullptr;
    QAction *actAddFavorite = nullptr, *actEditFavorites = nullptr, *actExit = nullptr;
    QAction *actExportPdf = nullptr, *actUndo = nullptr, *actRedo = nullptr, *actCut = nullptr;
    QAction *actCopy = nullptr, *actPaste = nullptr, *actCopyAbove = nullptr, *actAddRow = nullptr;
    QAction *actBold = nullptr, *actSetupFields = nullptr, *actRecheck = nullptr, *actFind = nullptr;
    QAction *actFindNext = nullptr;
    QAction *actFileInfo = nullptr, *actAddFunctions = nullptr, *actFileCopy = nullptr, *actConvert = nullptr;
    QAction *actMerge = nullptr, *actOptions = nullptr;
    QAction *actNewWindow = nullptr, *actTile = nullptr, *actCascade = nullptr, *actNextWindow = nullptr;
    QAction *actNextWindowTool = nullptr, *actPrevWindow = nullptr, *actWarnings = nullptr, *actSound = nullptr;
    QAction *actClearMessages = nullptr, *actStartPage = nullptr;
    QAction *actHelp = nullptr, *actShortcuts = nullptr, *actCheckUpdates = nullptr, *actSupport = nullptr;
    QAction *actAbout = nullptr;
};
