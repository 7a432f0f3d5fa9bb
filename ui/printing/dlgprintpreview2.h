// The modal print preview of every report: the pages as they will be
// printed, page by page, with navigation, zoom, the report's compositions
// and settings, page numbering, printing, and export to PDF, HTML, Excel
// and the clipboard.
//
// The report comes from a creator (IReportCreator), which builds a fresh
// document and style sheet each time the report must be rebuilt (after
// another composition, edited settings, other page numbering or paper), or
// it is a finished document with its style sheet, which is laid out again
// after a change of numbering or paper but never rebuilt and never deleted.
// The layout is made once for the window's printer; paging, zoom and
// repaints paint from it.
//
// Every build, layout and export runs as one busy sequence: the commands
// are disabled, paint requests of the page area wait, and closing the
// window cancels the running layout through the WaitTool. The progress of
// the WaitTool processes pending events, so the user can act meanwhile; no
// command may then delete the report being laid out.
//
// The window's size, position, maximised state and zoom are shared by all
// previews (the setting "PreviewWindow"): seven values, each followed by a
// blank: maximised (1/0), x, y, width, height, zoom mode (0 custom, 1 fit
// width, 2 fit page) and the zoom factor (six significant digits).
#pragma once

#include "base/messages/imsgluogo.h"
#include "ui/dialogs/finestracartelle.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class IPreferiti;
class IReportCreator;
class MenuPreferiti;
class QAction;
class QActionGroup;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QStatusBar;
class QToolBar;
class WdgProgress;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class ReportQtOut;
} // namespace Report

// The inner main window that carries the toolbars, the page area and the
// status bar; its toolbars offer no context menu.
class PrintPreviewMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PrintPreviewMainWindow(QWidget *parent = nullptr);
    QMenu *createPopupMenu() override { return nullptr; }
};

// The editor of the zoom box: on leaving it with a text the validator does
// not accept, the text it had on entering comes back.
class PrintPreviewLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PrintPreviewLineEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_origText;
};

// A zoom percentage from 1 to 1000 with one decimal, "%" allowed at the
// end; an unfinished text longer than four characters without a decimal
// point, or with its point at position 5 or later, is refused at once.
class ZoomFactorValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    explicit ZoomFactorValidator(QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;
};

class DlgPrintPreview2 : public QDialog, public IFinestraCartelle
{
    Q_OBJECT
public:
    // A finished report; the caller keeps ownership of both.
    DlgPrintPreview2(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, QWidget *parent = nullptr,
                     Qt::WindowFlags flags = Qt::WindowFlags());
    // A creator and its compositions (either may be null); never owned.
    DlgPrintPreview2(IReportCreator *creator, IPreferiti *preferiti, QWidget *parent = nullptr,
                     Qt::WindowFlags flags = Qt::WindowFlags());
    // The same on the caller's printer, neither owned nor reset to the
    // program's printer.
    DlgPrintPreview2(QPrinter *printer, IReportCreator *creator, IPreferiti *preferiti, QWidget *parent = nullptr,
                     Qt::WindowFlags flags = Qt::WindowFlags());
    ~DlgPrintPreview2() override;

    // The size of a preview opened for the first time (no window state
    // kept): nine tenths of the available height, a page of the size given
    // (in points) at the scale that height leaves, at most maxScale pixels
    // a point (the page's real size), and the width the page then needs;
    // never below minimum (what the tool bars need) and never beyond nine
    // tenths of the available area. chrome is what the window takes around
    // the page area (tool bars, status bar, margins).
    static QSize DimensioneIniziale(const QRect &available, const QSizeF &page, const QSize &chrome,
                                    const QSize &minimum, qreal maxScale);

    // The document the report is made of, when its creator says (a
    // finished report shows none). An export holds it: meanwhile the
    // person's input reaches neither the preview nor the document's
    // windows.
    QVector<ZelCartella *> CartelleMostrate() const override;

    // The folder the export dialogs propose.
    void setBaseDirForExport(const QString &folder) { m_exportDir = folder; }
    QString baseDirForExport() const { return m_exportDir; }
    // The document the report was made from (its creator names it): what
    // the preview refuses (an export it will not write, or could not) is
    // told among the document's messages, which the Messages pane lists.
    // Without one, among the program's.
    IMsgCartella *cartellaMessaggi() const;

    // Builds and lays the report out, then runs the window; 0 without
    // showing it when the layout was cancelled.
    int exec() override;
    void setVisible(bool visible) override;

    int startPageNumber() const { return m_startPage; }
    QString pageNumberPrefix() const { return m_prefix; }
    bool isBusy() const { return m_busy; }
    // How many layouts the window has made: paging and zoom make none.
    int layoutCount() const { return m_layoutCount; }
    // How many times the report was sent to a printer from the window.
    int printCount() const { return m_printCount; }
    // The laid-out pages; null before the first layout and after a
    // cancelled one.
    const Report::ReportQtOut *output() const { return m_output; }
    QPrinter *printer() const { return m_printer; }

    QPrintPreviewWidget *pageArea = nullptr;
    QLineEdit *pageNumEdit = nullptr;
    QLabel *pageNumLabel = nullptr;
    QComboBox *zoomBox = nullptr;
    WdgProgress *progress = nullptr;
    QStatusBar *statusBar = nullptr;
    QToolBar *navToolBar = nullptr;
    QToolBar *commandToolBar = nullptr;
    QToolBar *reportToolBar = nullptr;
    QActionGroup *navGroup = nullptr;
    QActionGroup *fitGroup = nullptr;
    QActionGroup *zoomGroup = nullptr;
    QActionGroup *commandGroup = nullptr;
    QAction *nextPageAction = nullptr;
    QAction *prevPageAction = nullptr;
    QAction *firstPageAction = nullptr;
    QAction *lastPageAction = nullptr;
    QAction *fitWidthAction = nullptr;
    QAction *fitPageAction = nullptr;
    QAction *zoomInAction = nullptr;
    QAction *zoomOutAction = nullptr;
    QAction *exportAction = nullptr;
    QMenu *exportMenu = nullptr;
    QAction *exportPdfAction = nullptr;
    QAction *exportHtmlAction = nullptr;
    QAction *exportExcelAction = nullptr;
    QAction *exportClipboardAction = nullptr;
    QAction *printAction = nullptr;
    QAction *pageNumberingAction = nullptr;
    QAction *settingsAction = nullptr;
    QAction *preferitiAction = nullptr;
    MenuPreferiti *preferitiMenu = nullptr;
    QAction *closeAction = nullptr;

public slots:
    void done(int result) override;

    void paintDocument(QPrinter *printer);
    void progressBarShowDelayed();
    void progressBarUpdate(const QString &text, int progress);
    void progressBarHide(const QString &text);
    void progressBarShow();

    void _q_previewChanged();
    void _q_navigate(QAction *action);
    void _q_pageNumEdited();
    void _q_zoomIn();
    void _q_zoomOut();
    void _q_zoomFactorChanged();
    void _q_fit(QAction *action);

    void _q_exportPdf();
    void _q_exportHtml();
    void _q_exportExcel();
    void _q_exportClipboard();
    void _q_print();
    void _q_editPageNumbering();
    void _q_editParameters();
    void _q_gestisciPreferiti();
    void _q_selezionaPreferito(const QString &idPreferiti, const QString &nomePreferito);

protected:
    void updateDocument();
    void updateDocView();
    // The rebuild sequence: build and lay out with the commands disabled.
    void rebuild();
    QSizeF getDocumentSize() const;
    QString getDocumentTitle() const;
    void setActionsDisabled(bool disabled);
    void updatePreferitiLabel();
    void updateWindowTitle();
    void setFitting(bool on);
    bool isFitting() const;
    void updateNavActions();
    void updatePageNumLabel();
    void updateZoomFactor();
    void saveWindowSettings();
    void restoreWindowSettings();
    // The size of a preview that has no window state kept yet.
    void applyDefaultSize();
    void visualizzaPreferito(const QString &name, bool edit);

private:
    class Busy;
    enum ExportKind { ExportPdf, ExportHtml, ExportExcel };

    void init(QPrinter *printer);
    void setupActions();
    // False, with the user told, for a target an export must not replace.
    bool exportTargetAccepted(const QString &target);
    void exportToFile(ExportKind kind);
    // Regenerates the pages of the page area (which repaints through
    // paintDocument).
    void regeneratePages();

    QPrinter *m_printer = nullptr;
    bool m_ownsPrinter = false;
    bool m_reportCurrent = false;
    QTimer m_delayTimer;
    bool m_busy = false;
    // A paint request came while busy: the pages are regenerated after.
    bool m_paintPending = false;
    IReportCreator *m_creator = nullptr;
    IPreferiti *m_preferiti = nullptr;
    QString m_exportDir;
    Report::ReportQtOut *m_output = nullptr;
    Report::DocumentNode *m_document = nullptr;
    Report::CssStyleSheet *m_styleSheet = nullptr;
    int m_startPage = 1;
    QString m_prefix;
    int m_layoutCount = 0;
    int m_printCount = 0;
    PrintPreviewMainWindow *m_mainWindow = nullptr;
};
