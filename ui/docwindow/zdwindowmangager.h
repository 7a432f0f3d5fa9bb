// Keeps the document windows of the main window's work area: creates the
// window of an open document, places new windows (their stored placement,
// else a cascade), numbers the windows of a document that has more than
// one, steps to the next or previous window and closes windows. It keeps
// no list of its own: the work area is asked every time.
#pragma once

#include "base/common/igestorefinestre.h"

#include <QList>
#include <QMdiArea>
#include <QObject>

#include <functional>

class IFinestraConta;
class QMdiSubWindow;
class ZelCartella;
class ZelDataWindow;

class ZDWindowMangager : public QObject, public IGestoreFinestre
{
    Q_OBJECT
public:
    ZDWindowMangager(QMdiArea *area, QObject *parent);

    // The main window's manager (the one handed to ToolMgr::SetWinMgr), or
    // null without a main window.
    static ZDWindowMangager *Attivo();

    QMdiArea *mdiArea() const { return m_mdiArea; }

    // A further window of an open document, placed and shown; null when the
    // document is not open.
    ZelDataWindow *createNewZelWindow(ZelCartella *document);
    // The document's first window (created when it has none) made active,
    // with the table dataId current at the row and column (row -1: the
    // cursor stays).
    ZelDataWindow *showZelWindow(ZelCartella *document, int dataId, int row = -1, int ncd = 0);
    // The first window made active; a document without one gets one on its
    // start table.
    ZelDataWindow *showZelWindow(ZelCartella *document);

    QMdiSubWindow *findZelWindow(ZelCartella *document) const;
    ZelDataWindow *currentZelWindow() const;
    // The current window when it is an accounting window, else null
    // (ContaBaseWindow::Da gives the accounting window's own members).
    IFinestraConta *currentContaWindow() const;
    void setCurrentZelWindow(QWidget *window);
    QList<ZelDataWindow *> listZelWindows(QMdiArea::WindowOrder order = QMdiArea::CreationOrder) const;
    QList<ZelDataWindow *> listZelWindows(ZelCartella *document,
                                          QMdiArea::WindowOrder order = QMdiArea::CreationOrder) const;
    void updateWindowsIndex(ZelCartella *document);

    // The next window gets this top-left offset when it has no placement.
    int cascadeOffset() const { return m_cascade; }

    // Makes the window of a document's application type, or returns null
    // for a type without a window of its own. The windows of the types stand
    // above this module, so the program installs the maker at start-up
    // (RegistraFinestreTipi); without one every document gets the plain
    // document window.
    using WindowMaker = std::function<ZelDataWindow *(ZelCartella *document, QMdiArea *area)>;
    static void SetWindowMaker(const WindowMaker &maker);

public slots:
    void activateNextZelWindow();
    void activatePreviousZelWindow();
    void closeCurrentZelWindows();
    void closeAllZelWindows();
    void RifareVisualizzazione() override;

signals:
    void zelWindowCreated(ZelDataWindow *window);
    void subWindowActivated(QMdiSubWindow *window);

protected:
    // The window class of the document's application type (through the
    // installed maker); a type without a window of its own gets the plain
    // document window.
    virtual ZelDataWindow *createWindow(ZelCartella *document);

private slots:
    void activeSubWindowChanged(QMdiSubWindow *window);

private:
    void stepWindow(bool next);

    QMdiArea *m_mdiArea;
    ZelCartella *m_lastActive = nullptr;
    int m_cascade = 0;
};
