/*
 * Shows a report page by page and prints or exports it. rebuild() has the creator fill a new
 * document and style sheet, then lays them out on m_printer into m_output, which paintDocument()
 * draws whenever the page area asks for pages. Commands that change the report clear
 * m_reportCurrent and call regeneratePages(), so the next paint request does the rebuilding. The
 * progress display processes events during a layout; the Busy guard therefore turns the commands
 * off and postpones paint requests through m_paintPending. A failed or cancelled layout leaves
 * m_output null, and the code that uses it tests for that.
 */
#include "ui/printing/dlgprintpreview2.h"

#include "system/documentsavefile.h"

#include "base/app/ccmdexecute.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/ipreferiti.h"
#include "base/document/writerefusal.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportout/waittoolreportout.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "system/tipofile.h"
#include "ui/printing/dlgnumerazionepagina.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/toolmgr_printer.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/printing/reportqtout.h"
#include "ui/dialogs/wdgprogress.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// ---------------------------------------------------------------------------
// The helpers of the window

PrintPreviewMainWindow::PrintPreviewMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
}

PrintPreviewLineEdit::PrintPreviewLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Leaves the context menu request to the parent widget in place of the edit's own menu.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void PrintPreviewLineEdit::focusInEvent(QFocusEvent *event)
{
    // Kept for focusOutEvent(), which returns to this text when the typed one is not acceptable.
    m_origText = text();
    QLineEdit::focusInEvent(event);
}

void PrintPreviewLineEdit::focusOutEvent(QFocusEvent *event)
{
    // isModified() is true after typing but not after setText(), so a text set by the window is
    // left alone. A line edit emits no editingFinished for unacceptable input, hence the old text
    // has to be put back here.
    if (isModified() && !hasAcceptableInput())
        setText(m_origText);
    QLineEdit::focusOutEvent(event);
}

ZoomFactorValidator::ZoomFactorValidator(QObject *parent)
    : QDoubleValidator(1, 1000, 1, parent)
{
}

// Checks the number without its percent sign and then restores the sign, since the input is the
// text the edit will show: "150%" is checked as "150" and accepted.
QValidator::State ZoomFactorValidator::validate(QString &input, int &pos) const
{
    bool replacePercent = false;
    if (input.endsWith(QLatin1Char('%'))) {
        input.chop(1);
        replacePercent = true;
    }
    State state = QDoubleValidator::validate(input, pos);
    if (replacePercent)
        input += QLatin1Char('%');
    // QDoubleValidator calls a number above the top Intermediate, which would let the user go on
    // typing digits. "12345" has five characters and no decimal point, so it becomes Invalid and
    // the fifth digit is not taken.
    const int maxLength = 4;
    if (state == Intermediate) {
        const int point = input.indexOf(locale().decimalPoint());
        if ((point == -1 && input.size() > maxLength) || (point != -1 && point > maxLength))
            return Invalid;
    }
    return state;
}

// ---------------------------------------------------------------------------
// The busy sequence: commands off, busy flag on, for the lifetime of the
// object. Paint requests that arrive meanwhile regenerate the pages after.

class DlgPrintPreview2::Busy
{
public:
    // The first guard to be made is the outer one; a guard made while the window is already busy
    // does nothing, so the commands come back when the outer one ends. m_outer is read from the
    // flag before the body sets it.
    explicit Busy(DlgPrintPreview2 &window)
        : m_window(window)
        , m_outer(!window.m_busy)
    {
        if (!m_outer)
            return;
        m_window.setActionsDisabled(true);
        m_window.m_busy = true;
    }
    ~Busy()
    {
        if (!m_outer)
            return;
        // The flag is lowered before the postponed paint request is sent, otherwise
        // paintDocument() would postpone it again.
        m_window.m_busy = false;
        m_window.setActionsDisabled(false);
        // Queued: the sequence may end inside a paint request of the page
        // area, which must not start another one.
        if (m_window.m_paintPending) {
            // Several requests that came in meanwhile are answered by one refresh.
            m_window.m_paintPending = false;
            QMetaObject::invokeMethod(m_window.pageArea, "updatePreview", Qt::QueuedConnection);
        }
    }
    // A copy would end the busy sequence a second time.
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    DlgPrintPreview2 &m_window;
    const bool m_outer;
};

namespace {

// The documents folder, or where the file dialogs' rule goes in a home
// without one: the exports write into this folder.
QString startExportDir()
{
    return InizioSceltaFile::Per(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

DlgPrintPreview2::DlgPrintPreview2(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                   QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_exportDir(startExportDir())
    , m_document(document)
    , m_styleSheet(styleSheet)
{
    // Without a creator the document and the style sheet stay the caller's: the destructor does
    // not delete them, and they must live as long as the window uses them. init() goes first,
    // because the two calls after it work on the page area.
    init(nullptr);
    applyDefaultSize();
    restoreWindowSettings();
}

DlgPrintPreview2::DlgPrintPreview2(IReportCreator *creator, IPreferiti *preferiti, QWidget *parent,
                                   Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_creator(creator)
    , m_preferiti(preferiti)
    , m_exportDir(startExportDir())
{
    // The document is made later by updateDocument(). Until then the default size rests on the
    // creator's orientation and on the printer's paper.
    init(nullptr);
    applyDefaultSize();
    restoreWindowSettings();
}

DlgPrintPreview2::DlgPrintPreview2(QPrinter *printer, IReportCreator *creator, IPreferiti *preferiti,
                                   QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_creator(creator)
    , m_preferiti(preferiti)
    , m_exportDir(startExportDir())
{
    // A printer handed in is used as it is and stays the caller's, because m_ownsPrinter is set
    // just for a printer made by init().
    init(printer);
    applyDefaultSize();
    restoreWindowSettings();
}

DlgPrintPreview2::~DlgPrintPreview2()
{
    // The page area paints through the printer: it goes first.
    delete m_mainWindow;
    m_mainWindow = nullptr;
    // The layout goes before the document it was made from.
    delete m_output;
    // With a creator the document and the style sheet were allocated by updateDocument(), so they
    // are deleted here.
    if (m_creator) {
        delete m_document;
        delete m_styleSheet;
    }
    if (m_ownsPrinter)
        delete m_printer;
}

// Puts the window together. The order counts: the printer is needed by the page area, the actions
// by the tool bars, and the page area and its bars by the size and zoom that the constructors set
// afterwards.
void DlgPrintPreview2::init(QPrinter *printer)
{
    setObjectName(QStringLiteral("DlgPrintPreview2"));
    if (printer) {
        m_printer = printer;
    } else {
        m_printer = new QPrinter(QPrinter::HighResolution);
        m_ownsPrinter = true;
        ToolMgr::RestoreAppPrinter(m_printer);
    }
    // Without an installed printer the layout and the preview work on a
    // PDF printer's page.
    if (!m_printer->isValid() || m_printer->logicalDpiX() == 0 || m_printer->logicalDpiY() == 0)
        m_printer->setOutputFormat(QPrinter::PdfFormat);

    pageArea = new QPrintPreviewWidget(m_printer, this);
    pageArea->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(pageArea, &QPrintPreviewWidget::paintRequested, this, &DlgPrintPreview2::paintDocument);
    connect(pageArea, &QPrintPreviewWidget::previewChanged, this, &DlgPrintPreview2::_q_previewChanged);

    // preferitiAction and its menu come out of this call just when there are compositions, so the
    // code below tests for them.
    setupActions();

    pageNumEdit = new PrintPreviewLineEdit(this);
    pageNumEdit->setAlignment(Qt::AlignRight);
    pageNumEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pageNumLabel = new QLabel(this);
    connect(pageNumEdit, &QLineEdit::editingFinished, this, &DlgPrintPreview2::_q_pageNumEdited);

    zoomBox = new QComboBox(this);
    zoomBox->setEditable(true);
    zoomBox->setMinimumContentsLength(7);
    // A factor typed by the user is applied but not added to the list.
    zoomBox->setInsertPolicy(QComboBox::NoInsert);
    auto *zoomEditor = new PrintPreviewLineEdit(zoomBox);
    zoomEditor->setValidator(new ZoomFactorValidator(zoomEditor));
    zoomBox->setLineEdit(zoomEditor);
    // The list holds twice the factor so that it stays in whole numbers: 25 gives "12.5%" and 1600
    // gives "800%".
    for (int twice : {25, 50, 100, 200, 250, 300, 400, 800, 1600})
        zoomBox->addItem(QString::number(twice / 2.0, 'g', 6) + QLatin1Char('%'));
    connect(zoomEditor, &QLineEdit::editingFinished, this, &DlgPrintPreview2::_q_zoomFactorChanged);
    // Connected after the list is filled: the first entry added to an empty combo box becomes
    // current, and the signal would set a zoom of 12.5%.
    connect(zoomBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgPrintPreview2::_q_zoomFactorChanged);

    m_mainWindow = new PrintPreviewMainWindow(this);
    // A QMainWindow is a window of its own even with a parent; this flag makes it an ordinary
    // child that the dialog's layout can hold.
    m_mainWindow->setWindowFlags(Qt::Widget);

    navToolBar = new QToolBar(m_mainWindow);
    navToolBar->addAction(firstPageAction);
    navToolBar->addAction(prevPageAction);
    navToolBar->addAction(nextPageAction);
    navToolBar->addAction(lastPageAction);
    auto *pageBox = new QWidget(navToolBar);
    auto *pageLayout = new QHBoxLayout(pageBox);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(pageNumEdit, 0, Qt::AlignVCenter);
    pageLayout->addWidget(pageNumLabel, 0, Qt::AlignVCenter);
    navToolBar->addWidget(pageBox);
    navToolBar->addSeparator();
    navToolBar->addAction(zoomOutAction);
    navToolBar->addAction(zoomInAction);
    navToolBar->addWidget(zoomBox);
    navToolBar->addAction(fitWidthAction);
    navToolBar->addAction(fitPageAction);
    for (QAction *zoom : {zoomInAction, zoomOutAction}) {
        if (auto *button = qobject_cast<QToolButton *>(navToolBar->widgetForAction(zoom))) {
            // While the button is held, auto-repeat emits clicked() again after 200 ms and then at
            // the same interval, one zoom step each time. The slots hang on the button and not on
            // the action, so one click makes one step.
            button->setAutoRepeat(true);
            button->setAutoRepeatDelay(200);
            button->setAutoRepeatInterval(200);
            connect(button, &QToolButton::clicked, this,
                    zoom == zoomInAction ? &DlgPrintPreview2::_q_zoomIn : &DlgPrintPreview2::_q_zoomOut);
        }
    }

    commandToolBar = new QToolBar(m_mainWindow);
    commandToolBar->addAction(printAction);
    commandToolBar->addAction(exportAction);

    reportToolBar = new QToolBar(m_mainWindow);
    if (preferitiAction) {
        reportToolBar->layout()->setSpacing(5);
        reportToolBar->addAction(preferitiAction);
        if (auto *button = qobject_cast<QToolButton *>(reportToolBar->widgetForAction(preferitiAction))) {
            // The action has no slot of its own; a click opens the menu of compositions at once.
            button->setPopupMode(QToolButton::InstantPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    }
    // A document handed in ready-made has no parameters to edit, so it gets no settings command.
    if (m_creator)
        reportToolBar->addAction(settingsAction);
    reportToolBar->addAction(pageNumberingAction);
    reportToolBar->addSeparator();
    reportToolBar->addAction(closeAction);

    for (QToolBar *bar : {navToolBar, commandToolBar, reportToolBar}) {
        bar->setIconSize(QSize(24, 24));
        bar->setMovable(false);
        // The commands on a row of their own: the three bars side by side
        // are wider than a preview window usually is, and the bars would
        // hide the commands behind their extension buttons.
        if (bar == commandToolBar)
            m_mainWindow->addToolBarBreak();
        m_mainWindow->addToolBar(bar);
    }
    m_mainWindow->setCentralWidget(pageArea);
    pageArea->setFocus();

    statusBar = new QStatusBar(m_mainWindow);
    m_mainWindow->setStatusBar(statusBar);
    progress = new WdgProgress(statusBar);
    statusBar->addWidget(progress, 1);
    progress->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mainWindow);

    // progressBarShowDelayed() starts the timer again as long as the step is too short to show, so
    // one shot at a time is enough.
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &DlgPrintPreview2::progressBarShowDelayed);
    if (WaitTool *tool = ToolMgr::GetWaitTool()) {
        connect(tool, &WaitTool::started, this, &DlgPrintPreview2::progressBarShowDelayed);
        connect(tool, &WaitTool::stateChanged, this, &DlgPrintPreview2::progressBarUpdate);
        connect(tool, &WaitTool::finished, this, &DlgPrintPreview2::progressBarHide);
        // The cancel request goes straight to the wait tool; the layout learns of it there.
        connect(progress, &WdgProgress::canceledRequested, tool, &WaitTool::Cancel);
    }

    // "Fit page" is on at start, and so is the page area.
    pageArea->fitInView();
    updateWindowTitle();
}

// Creates the actions and their connections, without placing them: init() puts them in the bars.
// The groups serve to treat related commands together, and just the fit group uses exclusiveness.
void DlgPrintPreview2::setupActions()
{
    auto icon = [](const char *name) { return Ru2App::GetActionIcons(QLatin1String(name)); };

    navGroup = new QActionGroup(this);
    navGroup->setExclusive(false);
    nextPageAction = navGroup->addAction(icon("Printing/go-next"), tr("Next page"));
    prevPageAction = navGroup->addAction(icon("Printing/go-previous"), tr("Previous page"));
    firstPageAction = navGroup->addAction(icon("Printing/go-first"), tr("First page"));
    lastPageAction = navGroup->addAction(icon("Printing/go-last"), tr("Last page"));
    // One slot serves the four commands and tells them apart by the action it receives.
    connect(navGroup, &QActionGroup::triggered, this, &DlgPrintPreview2::_q_navigate);

    // Exclusive by default, which isFitting() reads as the sign that a fit mode is on.
    fitGroup = new QActionGroup(this);
    fitWidthAction = fitGroup->addAction(icon("Printing/fit-width"), tr("Fit width"));
    fitWidthAction->setObjectName(QStringLiteral("fitWidthAction"));
    fitWidthAction->setCheckable(true);
    fitPageAction = fitGroup->addAction(icon("Printing/fit-page"), tr("Fit page"));
    fitPageAction->setObjectName(QStringLiteral("fitPageAction"));
    fitPageAction->setCheckable(true);
    fitPageAction->setChecked(true);
    connect(fitGroup, &QActionGroup::triggered, this, &DlgPrintPreview2::_q_fit);

    // Zoom + and Zoom - act through their tool buttons, which repeat while held.
    zoomGroup = new QActionGroup(this);
    zoomGroup->setExclusive(false);
    zoomInAction = zoomGroup->addAction(icon("zoomin"), tr("Zoom +"));
    zoomOutAction = zoomGroup->addAction(icon("zoomout"), tr("Zoom -"));

    commandGroup = new QActionGroup(this);
    commandGroup->setExclusive(false);
    exportAction = commandGroup->addAction(icon("pdfex"), tr("Export"));
    exportMenu = new QMenu(tr("Export"), this);
    exportPdfAction = exportMenu->addAction(icon("pdfex"), tr("Create P&df..."));
    exportMenu->setDefaultAction(exportPdfAction);
    exportHtmlAction = exportMenu->addAction(
        AppText(AppText::ARCHIVIA_TO).addArg(QStringLiteral("&Html")).translate() + QStringLiteral("..."));
    exportExcelAction = exportMenu->addAction(
        AppText(AppText::ARCHIVIA_TO).addArg(QStringLiteral("&Excel")).translate() + QStringLiteral("..."));
    exportClipboardAction = exportMenu->addAction(tr("Copy to &Clipboard"));
    exportAction->setMenu(exportMenu);
    // A click on the export button itself makes a PDF, the same as the menu's default entry.
    connect(exportAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportPdf);
    connect(exportPdfAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportPdf);
    connect(exportHtmlAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportHtml);
    connect(exportExcelAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportExcel);
    connect(exportClipboardAction, &QAction::triggered, this, &DlgPrintPreview2::_q_exportClipboard);

    printAction = commandGroup->addAction(icon("print"), tr("Print"));
    connect(printAction, &QAction::triggered, this, &DlgPrintPreview2::_q_print);
    pageNumberingAction = commandGroup->addAction(icon("page_numbering"), tr("Page numbering..."));
    connect(pageNumberingAction, &QAction::triggered, this, &DlgPrintPreview2::_q_editPageNumbering);

    settingsAction = new QAction(icon("page_setup"), tr("Settings..."), this);
    connect(settingsAction, &QAction::triggered, this, &DlgPrintPreview2::_q_editParameters);

    // Without compositions preferitiMenu and preferitiAction are not made, and the label and the
    // enabling code skip them.
    if (m_preferiti) {
        preferitiMenu = new MenuPreferiti(m_preferiti, this);
        preferitiAction = new QAction(this);
        preferitiAction->setMenu(preferitiMenu);
        // Queued: the composition is shown after the menu has closed.
        connect(preferitiMenu, &IMenuPreferiti::PreferitoClicked, this, &DlgPrintPreview2::_q_selezionaPreferito,
                Qt::QueuedConnection);
        connect(preferitiMenu, &IMenuPreferiti::GestisciClicked, this, &DlgPrintPreview2::_q_gestisciPreferiti,
                Qt::QueuedConnection);
        updatePreferitiLabel();
    }

    closeAction = new QAction(tr("Close"), this);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
}

// ---------------------------------------------------------------------------
// Lifecycle

IMsgCartella *DlgPrintPreview2::cartellaMessaggi() const
{
    return m_creator ? m_creator->CartellaReport() : nullptr;
}

QVector<ZelCartella *> DlgPrintPreview2::CartelleMostrate() const
{
    ZelCartella *document = m_creator ? m_creator->CartellaReport() : nullptr;
    if (!document)
        return {};
    return {document};
}

int DlgPrintPreview2::exec()
{
    // Laid out before the window is shown, so that a cancelled or failed layout can end here with
    // 0, the value of a rejected dialog.
    rebuild();
    // QDialog::exec() shows the window through setVisible(), which would lay out a second time if
    // the report were not marked current.
    m_reportCurrent = true;
    if (!m_output)
        return 0;
    return QDialog::exec();
}

// Covers a window opened with show(): the report is built here if exec() has not done it. Hiding,
// or showing while a layout runs, passes straight to QDialog.
void DlgPrintPreview2::setVisible(bool visible)
{
    if (visible && !m_busy) {
        if (!m_reportCurrent) {
            rebuild();
            m_reportCurrent = true;
        }
        regeneratePages();
        pageArea->updateGeometry();
    }
    QDialog::setVisible(visible);
}

void DlgPrintPreview2::done(int result)
{
    // Every way out (Close, the window's close button, Escape) comes here.
    saveWindowSettings();
    // The window can be closed from inside a running layout, because the progress display
    // processes events; the cancel makes that layout end early.
    if (m_busy) {
        if (WaitTool *tool = ToolMgr::GetWaitTool())
            tool->Cancel();
    }
    QDialog::done(result);
}

// Asks the page area for new paint requests. Whether the report is also laid out again depends on
// m_reportCurrent, which paintDocument() tests.
void DlgPrintPreview2::regeneratePages()
{
    if (m_busy) {
        m_paintPending = true;
        return;
    }
    pageArea->updatePreview();
}

// ---------------------------------------------------------------------------
// Building and laying out

void DlgPrintPreview2::rebuild()
{
    // One guard covers both steps, so that no event handled between them paints a half-made
    // report. m_reportCurrent is left to the callers.
    Busy busy(*this);
    updateDocument();
    updateDocView();
}

void DlgPrintPreview2::updateDocument()
{
    // The old layout belongs to the document about to be replaced, so it is dropped first.
    delete m_output;
    m_output = nullptr;
    // A document handed in by the caller is kept and just laid out again.
    if (!m_creator)
        return;
    delete m_document;
    delete m_styleSheet;
    m_document = new Report::DocumentNode();
    m_styleSheet = new Report::CssStyleSheet();
    // Asked after the new style sheet has taken the place of the old one, so that a page size
    // declared by the previous report has no influence.
    const QSizeF pageSize = getDocumentSize();
    const QMarginsF margins = Report::ReportQtOut::GetPrinterMargins(m_printer);
    m_creator->CreaDocumento(m_document, m_styleSheet, pageSize, margins);
}

// Lays the document out on m_printer. The printer's page is set first and the output object is
// kept just when the layout succeeds; the warnings about the text follow at the end.
void DlgPrintPreview2::updateDocView()
{
    // From here until the end of a successful layout there is no output, and users of m_output
    // must test it.
    delete m_output;
    m_output = nullptr;
    if (!m_document)
        return;
    const Report::CssPageSize declared =
        m_styleSheet ? Report::ReportQtOut::GetPrintSize(*m_styleSheet) : Report::CssPageSize();
    // A size declared by the style sheet is imposed on the printer, measured in points; with an
    // automatic size the printer keeps its own paper.
    if (m_styleSheet && !declared.Auto())
        m_printer->setPageSize(QPageSize(declared.PaperSizeF(), QPageSize::Point));
    bool landscape;
    // The creator's orientation wins. Without one the style sheet must declare landscape and not
    // portrait: both or neither give portrait.
    if (m_creator)
        landscape = m_creator->OrientamentoPagina() == Qt::Horizontal;
    else
        landscape = declared.Landscape() && !declared.Portrait();
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    auto *output = new Report::ReportQtOut(m_document->GetTitle(), getDocumentSize());
    output->SetStartNumbering(m_startPage);
    output->SetPrefixNumbering(m_prefix);
    bool done;
    {
        // The bridge refers to the output object, so its block ends before a failed output is
        // deleted below.
        Report::WaitToolReportOut bridge(*output);
        // A cancel while the step opened (its first report processes
        // events) reaches no layout yet, and the tool reports nothing more.
        const WaitTool *tool = ToolMgr::GetWaitTool();
        done = !(tool && tool->CancelPending()) && output->WriteDoc(*m_document, m_styleSheet, m_printer);
        bridge.Riuscito(done);
    }
    // Counts the failed and cancelled attempts too.
    ++m_layoutCount;
    if (!done) {
        delete output;
        return;
    }
    m_output = output;

    // The warnings need the creator, which knows what each laid out piece refers to, and somewhere
    // to send them.
    if (!m_creator || !ToolMgr::GetMsgMgr())
        return;
    const QList<Report::LayoutMsg> messages = m_output->GetLayoutMessages();
    if (messages.isEmpty())
        return;
    const QList<TipoMessaggio> references = m_creator->GetRiferimentiDoc();
    for (const Report::LayoutMsg &message : messages) {
        const qint64 ref = message.GetDataRef();
        // The reference is an index into the creator's list. With three references, 0 to 2 are
        // reported, while -1 and 3 are passed over.
        if (ref < 0 || ref >= references.size())
            continue;
        const TipoMessaggio &place = references.at(int(ref));
        ToolMgr::GetMsgMgr()->AggiungiAvviso(AppMsg(AppMsg::LAYOUT_TEXT_EXCEEDS_SIZE), place.GetDataUnit(),
                                             place.nrRiga, 0);
    }
}

// Gives the page size for layout and export: the one declared by the style sheet if there is one,
// otherwise the printer's paper in the orientation of the report. It must also work before any
// document exists, since the constructors call it for the window size.
QSizeF DlgPrintPreview2::getDocumentSize() const
{
    if (m_styleSheet) {
        const Report::CssPageSize declared = Report::ReportQtOut::GetPrintSize(*m_styleSheet);
        if (!declared.Auto())
            return declared.SizeF();
    }
    Qt::Orientation orientation = Qt::Vertical;
    if (m_creator) {
        orientation = m_creator->OrientamentoPagina();
    } else if (m_styleSheet) {
        const Report::CssPageSize declared = Report::ReportQtOut::GetPrintSize(*m_styleSheet);
        // The same rule as in updateDocView(): landscape counts just when portrait is not declared
        // as well.
        if (!declared.Portrait() && declared.Landscape())
            orientation = Qt::Horizontal;
    }
    return Report::ReportQtOut::GetPrintSize(m_printer, orientation).SizeF();
}

// The creator's title has precedence over that of the document, and without either the title is
// empty.
QString DlgPrintPreview2::getDocumentTitle() const
{
    if (m_creator)
        return m_creator->TitoloReport();
    if (m_document)
        return m_document->GetTitle();
    return QString();
}

void DlgPrintPreview2::paintDocument(QPrinter *printer)
{
    // A paint request while a layout runs (the progress processes events)
    // must not touch the report being built: the pages come afterwards.
    if (m_busy) {
        m_paintPending = true;
        return;
    }
    // The place where a changed setting takes effect: the commands clear the flag, and the next
    // request for pages rebuilds the report.
    if (!m_reportCurrent) {
        rebuild();
        // Set after a cancelled layout as well, otherwise each further paint request would start
        // the layout again.
        m_reportCurrent = true;
    }
    // Without a layout nothing is drawn.
    if (m_output)
        m_output->PaintDocument(printer);
}

void DlgPrintPreview2::setActionsDisabled(bool disabled)
{
    const bool enabled = !disabled;
    for (QAction *action : {nextPageAction, prevPageAction, firstPageAction, lastPageAction, fitWidthAction,
                            fitPageAction, zoomInAction, zoomOutAction, exportAction, exportPdfAction,
                            exportHtmlAction, exportExcelAction, exportClipboardAction, settingsAction,
                            pageNumberingAction, printAction, preferitiAction}) {
        // preferitiAction is null in a window without compositions.
        if (action)
            action->setEnabled(enabled);
    }
    if (preferitiMenu)
        preferitiMenu->setDisabled(disabled);
    // The navigation follows the page shown again.
    if (enabled)
        updateNavActions();
}

// ---------------------------------------------------------------------------
// Navigation and zoom

void DlgPrintPreview2::_q_previewChanged()
{
    updateNavActions();
    updatePageNumLabel();
    updateZoomFactor();
}

// On the last page, 3 of 3, "next" and "last" go off; on page 1 "previous" and "first" do. The
// page number is written here too, so a number typed but not applied is replaced.
void DlgPrintPreview2::updateNavActions()
{
    const int current = pageArea->currentPage();
    const int count = pageArea->pageCount();
    nextPageAction->setEnabled(current < count);
    lastPageAction->setEnabled(current < count);
    prevPageAction->setEnabled(current > 1);
    firstPageAction->setEnabled(current > 1);
    pageNumEdit->setText(QString::number(current));
}

void DlgPrintPreview2::_q_navigate(QAction *action)
{
    const int current = pageArea->currentPage();
    if (action == prevPageAction)
        pageArea->setCurrentPage(current - 1);
    else if (action == nextPageAction)
        pageArea->setCurrentPage(current + 1);
    else if (action == firstPageAction)
        pageArea->setCurrentPage(1);
    else if (action == lastPageAction)
        pageArea->setCurrentPage(pageArea->pageCount());
    // Needed at once: the buttons must follow the new page even before the next previewChanged
    // signal.
    updateNavActions();
}

void DlgPrintPreview2::_q_pageNumEdited()
{
    bool ok = false;
    const int page = pageNumEdit->text().toInt(&ok);
    if (ok)
        pageArea->setCurrentPage(page);
}

// Adapts the page number field to the number of pages, both in its width and in the numbers it
// accepts.
void DlgPrintPreview2::updatePageNumLabel()
{
    const int count = pageArea->pageCount();
    pageNumLabel->setText(tr("/ %1").arg(count));
    const int digits = QString::number(count).size();
    // Room for one digit more than the count has: 120 pages have three digits, so the width of
    // four eights is added to the edit's minimum.
    const int width = pageNumEdit->minimumSizeHint().width()
        + fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('8')));
    pageNumEdit->setMinimumWidth(width);
    pageNumEdit->setMaximumWidth(width);
    const QValidator *old = pageNumEdit->validator();
    pageNumEdit->setValidator(new QIntValidator(1, count, pageNumEdit));
    // setValidator() does not delete the validator it replaces. As a child of the edit, the old
    // one would otherwise stay until the window closes, one more at each change of the preview.
    delete old;
}

// Fit mode has no flag of its own: it is on when the group is exclusive and one of its two actions
// is checked.
bool DlgPrintPreview2::isFitting() const
{
    return fitGroup->isExclusive() && (fitWidthAction->isChecked() || fitPageAction->isChecked());
}

void DlgPrintPreview2::setFitting(bool on)
{
    if (isFitting() == on)
        return;
    // The exclusiveness goes with the mode: exactly one fit is chosen while fitting, and none is
    // checked once the user sets a zoom.
    fitGroup->setExclusive(on);
    if (on) {
        // After a click the chosen action is already checked, so "Fit width" is respected; with
        // neither checked, "Fit page" is taken.
        QAction *action = fitWidthAction->isChecked() ? fitWidthAction : fitPageAction;
        action->setChecked(true);
        if (fitGroup->checkedAction() != action) {
            // Re-adding the action makes it the group's checked one.
            fitGroup->removeAction(action);
            fitGroup->addAction(action);
        }
    } else {
        fitWidthAction->setChecked(false);
        fitPageAction->setChecked(false);
    }
}

void DlgPrintPreview2::_q_fit(QAction *action)
{
    // A zoom may have left the group non-exclusive, so fit mode is restored before the page area
    // is changed.
    setFitting(true);
    if (action == fitPageAction)
        pageArea->fitInView();
    else
        pageArea->fitToWidth();
}

void DlgPrintPreview2::_q_zoomIn()
{
    // A zoom step ends fit mode, and both fit buttons come up.
    setFitting(false);
    pageArea->zoomIn();
    updateZoomFactor();
}

void DlgPrintPreview2::_q_zoomOut()
{
    setFitting(false);
    pageArea->zoomOut();
    updateZoomFactor();
}

// Applies a factor typed or picked in the zoom box. "12,5%" loses its sign, fails as a plain
// number, is read as 12.5 in a locale with a decimal comma, and sets the page area to 0.125.
void DlgPrintPreview2::_q_zoomFactorChanged()
{
    QString text = zoomBox->lineEdit()->text();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    double factor = text.toDouble(&ok);
    if (!ok)
        factor = QLocale().toDouble(text, &ok);
    // A text that is no number leaves the zoom as it is.
    if (!ok)
        return;
    // Keeps the limits of ZoomFactorValidator: 2500 is cut to 1000, a factor of 10.
    factor = qBound(1.0, factor, 1000.0);
    pageArea->setZoomFactor(factor / 100.0);
    zoomBox->setEditText(QStringLiteral("%1%").arg(factor));
    setFitting(false);
}

void DlgPrintPreview2::updateZoomFactor()
{
    // The page area counts 1 as full size, so 0.125 is shown as "12.5%".
    zoomBox->lineEdit()->setText(QString::asprintf("%.1f%%", pageArea->zoomFactor() * 100));
}

// ---------------------------------------------------------------------------
// Title and compositions

void DlgPrintPreview2::updateWindowTitle()
{
    QString title = tr("Print Preview");
    // With compositions the title is their description and the name of the one in use; the
    // document's own title serves just without them.
    if (m_preferiti) {
        QString name = m_preferiti->GetPreferitoInUso();
        // The default composition has a fixed internal name, which is replaced by a translated one
        // for display.
        if (name == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
            name = AppText(AppText::PREFERITI_DEFAULT).translate();
        // No composition in use: no empty brackets.
        title = name.isEmpty() ? m_preferiti->Descrizione()
                               : m_preferiti->Descrizione() + QStringLiteral(" [%1]").arg(name);
    } else {
        const QString documentTitle = getDocumentTitle();
        if (!documentTitle.isEmpty())
            title = documentTitle;
    }
    setWindowTitle(title);
}

// Writes the composition in use on the tool bar button and in the window title, so that the two
// change together. To be called after SetPreferitoInUso(), since the name is read back from there.
void DlgPrintPreview2::updatePreferitiLabel()
{
    if (!m_preferiti || !preferitiAction)
        return;
    QString name = m_preferiti->GetPreferitoInUso();
    if (name == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        name = AppText(AppText::PREFERITI_DEFAULT).translate();
    preferitiAction->setText(name);
    updateWindowTitle();
}

// ---------------------------------------------------------------------------
// Window state

void DlgPrintPreview2::saveWindowSettings()
{
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (!settings)
        return;
    const QPoint at = pos();
    // Seven fields separated by blanks: maximised, x, y, width, height, zoom mode, zoom factor,
    // for example "0 100 80 900 700 2 0.75 ". restoreWindowSettings() reads them by position, so
    // their order must not change. The blank at the end yields an empty eighth entry that is not
    // read.
    settings->previewWindow = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 ")
                                  .arg(isMaximized() ? 1 : 0)
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(width())
                                  .arg(height())
                                  .arg(int(pageArea->zoomMode()))
                                  .arg(QString::number(pageArea->zoomFactor(), 'g', 6));
}

QSize DlgPrintPreview2::DimensioneIniziale(const QRect &available, const QSizeF &page, const QSize &chrome,
                                           const QSize &minimum, qreal maxScale)
{
    // The page area's margin around the page and its scroll bar.
    const int pad = 40;
    const int maxWidth = available.width() * 9 / 10;
    const int maxHeight = available.height() * 9 / 10;
    int width = minimum.width();
    int height = minimum.height();
    // A page without a size cannot be scaled, so just the minimum counts.
    if (page.width() > 0 && page.height() > 0) {
        qreal scale = qMin(maxScale, (maxHeight - chrome.height() - pad) / page.height());
        // On a very small screen the room left for the page can be negative; the scale then stops
        // at 0.
        scale = qMax(0.0, qMin(scale, (maxWidth - chrome.width() - pad) / page.width()));
        width = qMax(width, chrome.width() + pad + qRound(page.width() * scale));
        height = qMax(height, chrome.height() + pad + qRound(page.height() * scale));
    }
    // The screen limit is applied last and wins over the minimum too.
    return QSize(qMin(width, maxWidth), qMin(height, maxHeight));
}

void DlgPrintPreview2::applyDefaultSize()
{
    // The layout's own size shows the page at a scale too small to read;
    // a kept window state replaces this size.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : nullptr;
    // Without a parent, or without a screen for it, the primary screen decides.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize hint = sizeHint();
    int sides = 0;
    if (layout()) {
        const QMargins margins = layout()->contentsMargins();
        sides = margins.left() + margins.right();
    }
    // What the window needs besides the page: the side margins, and the height of the bars as the
    // whole hint less that of the page area.
    const QSize chrome(sides, hint.height() - pageArea->sizeHint().height());
    // The page is measured in points, 72 to the inch, so this scale shows it at most in its
    // natural size: on a 96 dpi screen, 1.33 pixels per point.
    resize(DimensioneIniziale(screen->availableGeometry(), getDocumentSize(), chrome, hint,
                              screen->logicalDotsPerInch() / 72.0));
}

void DlgPrintPreview2::restoreWindowSettings()
{
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // With nothing stored the size from applyDefaultSize() and the fit from init() remain.
    if (!settings || settings->previewWindow.isEmpty())
        return;
    const QStringList values = settings->previewWindow.split(QLatin1Char(' '));
    // A field missing from a shorter text reads as 0, which the tests below take as not stored.
    auto integer = [&values](int i) { return i < values.size() ? values.at(i).toInt() : 0; };
    const double factor = values.size() > 6 ? values.at(6).toDouble() : 0;
    if (integer(0) == 1) {
        // Shown maximised when it is shown: showing it now would lay the
        // report out once here and once more in exec().
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (integer(3) > 0 && integer(4) > 0) {
        const QSize size(integer(3), integer(4));
        resize(size);
        QPoint at(integer(1), integer(2));
        // A position stored on a screen that is gone (or smaller now)
        // comes back onto the screen.
        const QScreen *screen = QGuiApplication::screenAt(at);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            // right() is the last pixel inside the area, hence the + 1. On a screen from 0 to 1919
            // a window 900 wide stored at x = 2500 comes to 1020. The inner qMax keeps the upper
            // limit from falling below the lower one when the window is wider than the screen,
            // which then starts at the left edge.
            at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - size.width())));
            at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - size.height())));
        }
        move(at);
    }
    // The numbers are those of QPrintPreviewWidget::ZoomMode as saved: 0 is a zoom of its own, 1
    // fits the width, 2 fits the page. An unknown number is treated as 1.
    switch (integer(5)) {
    case 0:
        if (factor >= 1.0)
            pageArea->setZoomFactor(factor);
        break;
    case 2:
        pageArea->fitInView();
        break;
    default:
        pageArea->fitToWidth();
        break;
    }
}

// ---------------------------------------------------------------------------
// Progress

void DlgPrintPreview2::progressBarShowDelayed()
{
    WaitTool *tool = ToolMgr::GetWaitTool();
    if (!tool || !tool->Running())
        return;
    // The bar appears when at least 4000 are still expected or have already passed; otherwise the
    // question is put again after 200 ms. A short step thus ends without the bar flashing up.
    if (tool->TimeToCompletion() > 3999 || tool->TimeElapsed() >= 4000) {
        m_delayTimer.stop();
        progress->show();
    } else {
        m_delayTimer.start(200);
    }
}

void DlgPrintPreview2::progressBarUpdate(const QString &text, int value)
{
    progress->SetProgress(text, value);
    // Lets the user press Cancel and the window repaint during a long layout. Other events come
    // through too, which is why commands and paint requests test m_busy.
    QCoreApplication::processEvents();
}

void DlgPrintPreview2::progressBarHide(const QString &text)
{
    // A timeout still pending must not ask for the bar after the step has ended.
    m_delayTimer.stop();
    progress->hide();
    WdgProgress::MostraFine(statusBar, text);
}

void DlgPrintPreview2::progressBarShow()
{
    progress->show();
}

// ---------------------------------------------------------------------------
// Commands

void DlgPrintPreview2::visualizzaPreferito(const QString &name, bool edit)
{
    if (!m_creator)
        return;
    // Without compositions there are just the creator's parameters, and the report counts as
    // outdated only when their change was accepted.
    if (!m_preferiti) {
        if (edit && m_creator->ModificaParametri(this))
            m_reportCurrent = false;
        regeneratePages();
        return;
    }
    m_reportCurrent = false;
    // An empty name stands for the default composition.
    QString shown = name.isEmpty() ? QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT) : name;
    // The default composition may not exist yet. The creator's parameters are then cleared and
    // passed through GetParametri() before SetParametri() uses the name.
    if (shown == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT) && !m_preferiti->EsistePreferito(shown)) {
        m_creator->ClearParametri();
        m_creator->GetParametri(*m_preferiti, shown);
    }
    m_creator->SetParametri(*m_preferiti, shown);
    if (edit)
        m_creator->ModificaPreferito(*m_preferiti, shown, this);
    // Set before the label is updated, which reads the name in use back from m_preferiti.
    m_preferiti->SetPreferitoInUso(shown);
    updatePreferitiLabel();
    regeneratePages();
}

void DlgPrintPreview2::_q_selezionaPreferito(const QString &idPreferiti, const QString &nomePreferito)
{
    Q_UNUSED(idPreferiti)
    if (m_preferiti && m_creator && !m_busy)
        visualizzaPreferito(nomePreferito, false);
}

void DlgPrintPreview2::_q_editParameters()
{
    if (m_busy)
        return;
    visualizzaPreferito(m_preferiti ? m_preferiti->GetPreferitoInUso() : QString(), true);
}

void DlgPrintPreview2::_q_gestisciPreferiti()
{
    if (!m_preferiti || !m_creator || m_busy)
        return;
    DlgPreferiti dialog(m_preferiti, m_creator, this);
    if (dialog.exec() != 1)
        return;
    const QString inUse = m_preferiti->GetPreferitoInUso();
    // The dialog may leave no composition in use, and then there is nothing to load.
    if (inUse.isEmpty())
        return;
    // The composition in use may have been edited or replaced in the dialog, so its parameters are
    // loaded again and the report is marked as outdated.
    m_creator->SetParametri(*m_preferiti, inUse);
    updatePreferitiLabel();
    m_reportCurrent = false;
    regeneratePages();
}

void DlgPrintPreview2::_q_editPageNumbering()
{
    if (m_busy)
        return;
    DlgNumerazionePagina dialog(this);
    dialog.SetStartPageNumbering(m_startPage);
    dialog.SetPageNumberingPrefix(m_prefix);
    if (!dialog.exec())
        return;
    // Unchanged values spare the user a new layout.
    if (dialog.GetStartPageNumbering() == m_startPage && dialog.GetPageNumberingPrefix() == m_prefix)
        return;
    m_startPage = dialog.GetStartPageNumbering();
    m_prefix = dialog.GetPageNumberingPrefix();
    // The numbering is handed to the output object when it is made in updateDocView(), so a change
    // needs a new layout and not just a repaint.
    m_reportCurrent = false;
    regeneratePages();
}

namespace {

// Two lengths are equal within the precision of the smaller one.
bool fuzzyEqual(qreal a, qreal b)
{
    // The tolerance is relative. For 210 it is 2.1e-10, so 210 and 210.1 differ. If one length is
    // 0 the tolerance is 0 too, and just another 0 equals it.
    return std::fabs(a - b) <= 1e-12 * qMin(std::fabs(a), std::fabs(b));
}

} // namespace

// Prints from the layout already shown, through a printer of its own. If orientation or paper
// differ from the preview's, they go to m_printer and the report is laid out again before the
// pages are sent.
void DlgPrintPreview2::_q_print()
{
    if (m_busy)
        return;
    // The dialog works on this separate printer, so that its choices do not touch the one the page
    // area paints through.
    QPrinter local(QPrinter::HighResolution);
    ToolMgr::RestoreAppPrinter(&local);
    // A format other than the native one means there is no real printer to send pages to: a
    // message is posted and the dialog is not opened.
    if (local.outputFormat() != QPrinter::NativeFormat) {
        if (MsgMgr *messages = ToolMgr::GetMsgMgr())
            messages->Aggiungi(AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA), static_cast<IMsgCartella *>(nullptr));
        return;
    }
    // After a cancelled layout there are no pages to print: lay out first.
    if (!m_output) {
        rebuild();
        m_reportCurrent = true;
        if (!m_output)
            return;
    }
    QPrintDialog dialog(&local, this);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    const int pages = m_output->GetPageCount();
    // The range is offered just when there are pages to choose from.
    if (pages >= 1) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pages);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;

    bool changed = false;
    if (local.pageLayout().orientation() != m_printer->pageLayout().orientation()) {
        m_printer->setPageOrientation(local.pageLayout().orientation());
        changed = true;
    }
    // Both sizes are taken in millimetres, so that they compare whatever unit the page was defined
    // in.
    const QSizeF chosen = local.pageLayout().pageSize().size(QPageSize::Millimeter);
    const QSizeF current = m_printer->pageLayout().pageSize().size(QPageSize::Millimeter);
    if (!fuzzyEqual(chosen.width(), current.width()) || !fuzzyEqual(chosen.height(), current.height())) {
        m_printer->setPageSize(local.pageLayout().pageSize());
        changed = true;
    }
    // The layout takes its page from m_printer when the style sheet declares none, hence the new
    // one before printing.
    if (changed)
        rebuild();

    // Tested again, because the rebuild above may have been cancelled and have left no output.
    if (accepted && m_output) {
        // The dialog reports the current page as a mode without a number; the page shown in the
        // preview becomes a range of one page.
        if (dialog.printRange() == QAbstractPrintDialog::CurrentPage)
            local.setFromTo(pageArea->currentPage(), pageArea->currentPage());
        Busy busy(*this);
        m_output->PaintDocument(&local);
        ++m_printCount;
        // The printer is remembered for the application after a print and not when the dialog was
        // cancelled.
        ToolMgr::SaveAppPrinter(&local);
    }
    // Comes after the block of the Busy guard, so that the refresh is not postponed.
    if (changed)
        regeneratePages();
}

void DlgPrintPreview2::_q_exportPdf()
{
    exportToFile(ExportPdf);
}

void DlgPrintPreview2::_q_exportHtml()
{
    exportToFile(ExportHtml);
}

void DlgPrintPreview2::_q_exportExcel()
{
    exportToFile(ExportExcel);
}

// Its exports pass the batch exports' target rule against every open
// document (not only the one the report was made from), so none of them,
// their ".bak", lock file or statement is ever replaced by a report.
bool DlgPrintPreview2::exportTargetAccepted(const QString &target)
{
    return CCmdExecute::VerificaUscita(target, nullptr, cartellaMessaggi());
}

// The common way of the three file exports: propose a name, ask for the target, check it, write
// it, then report the failure or open the file. The report is taken from the document and style
// sheet and not from m_output, so it works after a cancelled preview layout too.
void DlgPrintPreview2::exportToFile(ExportKind kind)
{
    if (!m_document || !m_styleSheet || m_busy)
        return;
    const AppCommonFileTypes::FileType type = kind == ExportPdf    ? AppCommonFileTypes::Pdf
                                              : kind == ExportHtml ? AppCommonFileTypes::Html
                                                                   : AppCommonFileTypes::Excel;
    // The title may hold characters a file name cannot, so it is cleaned before the suffix for the
    // chosen kind is added.
    const QString proposal = AppCommonFileTypes::SetSuffix(TipoFile::PulisciPerFileName(getDocumentTitle()), type);
    DlgSaveAndDisplay dialog(proposal, AppCommonFileTypes(type).FileFilterString(), m_exportDir, this);
    if (dialog.exec() != 1)
        return;
    const QString target = dialog.FullFileName();
    if (!exportTargetAccepted(target))
        return;
    bool done = false;
    // Written whole or not at all; what failed is told with its reason.
    int error = 0;
    {
        // The guard ends with this block, before the message or the viewer, so that the commands
        // are available again by then.
        Busy busy(*this);
        // One task from the layout to the file in its place, as the table's
        // exports: it ends done only with the file written. It works on the
        // report of the document, which it holds meanwhile.
        const TenutaCartella hold(m_creator ? m_creator->CartellaReport() : nullptr);
        WaitToolAccess task(AppMsg(AppMsg::ESPORTADATI).translate(), 1);
        Report::ReportExporterTool tool(*m_document, *m_styleSheet, getDocumentSize());
        switch (kind) {
        case ExportPdf:
            // The exporter makes a layout of its own and must be told the numbering set in the
            // preview; just the PDF is given it.
            tool.SetStartNumbering(m_startPage);
            tool.SetPrefixNumbering(m_prefix);
            done = tool.ExportPdf(target, &error);
            break;
        case ExportHtml:
            done = tool.ExportHtml(target, &error);
            break;
        case ExportExcel:
            done = tool.ExportExcel(target, &error);
            break;
        }
        task.Riuscito(done);
    }
    if (!done) {
        // The file stayed as it was. A layout the person stopped needs no
        // word; any other failure is told, as a failed save is.
        const WaitTool *wait = ToolMgr::GetWaitTool();
        if (!(wait && wait->CancelPending()))
            WriteRefusal::OfFailure(target, DocumentSaveFile::Replaces::NoDocument, error)
                .Post(target, cartellaMessaggi());
        return;
    }
    // Reached with a written file only, since the failures have returned above.
    if (dialog.DisplayAfterSave())
        DesktopTool::DisplayFile(target, this);
}

// Needs neither a target nor the check of one. The guard keeps the commands off while the exporter
// works from the document and the style sheet.
void DlgPrintPreview2::_q_exportClipboard()
{
    if (!m_document || !m_styleSheet || m_busy)
        return;
    Busy busy(*this);
    Report::ReportExporterTool tool(*m_document, *m_styleSheet, getDocumentSize());
    tool.ExportClipboard();
}
