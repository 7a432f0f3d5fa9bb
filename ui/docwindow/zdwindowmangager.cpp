/*
 * Creates, finds, numbers and steps through the document windows inside a QMdiArea. A request to
 * show a document checks that it is still open, then looks for its window in the area; only when
 * there is none does createNewZelWindow make one, announce it, place it and show its start table.
 * Activations reported by the area drive the renumbering of a document's windows. Besides the
 * area, the state kept between calls is the cascade offset, the document last active and the
 * window maker, which all managers share.
 */
#include "ui/docwindow/zdwindowmangager.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/settings/impostazionibase.h"
#include "ui/docwindow/zeldatawindow.h"

#include <QMdiSubWindow>

ZDWindowMangager *ZDWindowMangager::Attivo()
{
    return dynamic_cast<ZDWindowMangager *>(ToolMgr::GetWinMgr());
}

ZDWindowMangager::ZDWindowMangager(QMdiArea *area, QObject *parent) : QObject(parent), m_mdiArea(area)
{
    if (!m_mdiArea)
        return;
    // Slots run in connection order, so listeners connected directly to the forwarded signal run
    // before the window numbers are brought up to date.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &ZDWindowMangager::subWindowActivated);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &ZDWindowMangager::activeSubWindowChanged);
    m_mdiArea->setBackground(QBrush(QColor(202, 212, 227)));
}

namespace {
// A function-local static is built on first use, so a maker can be installed before any manager
// exists.
ZDWindowMangager::WindowMaker &windowMaker()
{
    static ZDWindowMangager::WindowMaker maker;
    return maker;
}
} // namespace

void ZDWindowMangager::SetWindowMaker(const WindowMaker &maker)
{
    windowMaker() = maker;
}

ZelDataWindow *ZDWindowMangager::createWindow(ZelCartella *document)
{
    // An empty std::function tests false; a maker that returns null for this document leads to the
    // plain window as well.
    if (const WindowMaker &maker = windowMaker()) {
        if (ZelDataWindow *window = maker(document, m_mdiArea))
            return window;
    }
    return new ZelDataWindow(document, m_mdiArea, Qt::WindowFlags());
}

ZelDataWindow *ZDWindowMangager::createNewZelWindow(ZelCartella *document)
{
    if (!m_mdiArea || !document || !ToolMgr::cartMgr || !ToolMgr::cartMgr->isCartellaValid(document))
        return nullptr;
    ZelDataWindow *window = createWindow(document);
    // Read before addSubWindow, so that it describes the window the user was in, not the new one.
    QMdiSubWindow *current = m_mdiArea->currentSubWindow();
    const bool currentMaximized = current && current->isMaximized();
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(window);
    sub->setWindowIcon(Ru2App::GetActionIcons(QStringLiteral("zeltable")));
    // A document opened in a window is a recent file from then on, not only
    // once it is closed: the start page and the File menu list it at once.
    if (ImpostazioniBase *settings = ToolMgr::impostazioniBase)
        if (!document->GetNomeFile().isEmpty() && document->GetIdCartella() != ZelCartMgr::kIdSystemInfo)
            settings->ListaFileUltimiUsati_Add(ImpostazioniBase::ListRecentFiles, document->GetNomeFile());
    // The string form is matched at run time: renaming either function still compiles, but the
    // connection then fails with only a warning.
    connect(sub, SIGNAL(aboutToActivate()), window, SLOT(AboutToActivate()));
    emit zelWindowCreated(window);

    if (currentMaximized) {
        window->showMaximized();
    } else {
        bool maximized = true;
        QRect stored;
        // Without a stored placement the window count decides. The new window is already in the
        // list, so a size of 1 means it is alone. Otherwise the offsets run 0, 20, 40, 60, 80 and
        // back to 0, advancing only for cascaded windows.
        if (!window->SysKey_GetSysKeyPlacement(maximized, stored)) {
            // The first document of the work area fills it; the next ones
            // cascade over it.
            maximized = m_mdiArea->subWindowList().size() == 1;
            if (!maximized) {
                sub->setGeometry(m_cascade, m_cascade, 780, 460);
                m_cascade = (m_cascade + 20) % 100;
            }
        } else if (stored.width() >= 20 && stored.height() >= 10) {
            // A stored rectangle smaller than 20 by 10 does not get here. One wholly outside the
            // area, say at x 1500 in an area 1200 wide, gives only its size, so the window does
            // not open out of sight.
            const QRect areaRect(0, 0, m_mdiArea->width(), m_mdiArea->height());
            if (stored.intersects(areaRect))
                sub->setGeometry(stored);
            else
                sub->resize(stored.size());
        }
        if (maximized)
            window->showMaximized();
        else
            window->show();
    }
    window->ShowZelDataUnit(document->GetStartTable(), -1, 0);
    return window;
}

ZelDataWindow *ZDWindowMangager::showZelWindow(ZelCartella *document, int dataId, int row, int ncd)
{
    if (!document || !ToolMgr::cartMgr || !ToolMgr::cartMgr->isCartellaValid(document))
        return nullptr;
    ZelDataWindow *window = nullptr;
    if (QMdiSubWindow *sub = findZelWindow(document))
        window = qobject_cast<ZelDataWindow *>(sub->widget());
    else
        window = createNewZelWindow(document);
    if (!window)
        return nullptr;
    setCurrentZelWindow(window);
    window->ShowZelDataUnit(dataId, row, ncd);
    return window;
}

ZelDataWindow *ZDWindowMangager::showZelWindow(ZelCartella *document)
{
    if (!document || !ToolMgr::cartMgr || !ToolMgr::cartMgr->isCartellaValid(document))
        return nullptr;
    QMdiSubWindow *sub = findZelWindow(document);
    // An existing window is only activated; no table or cell is selected in it.
    if (!sub)
        return showZelWindow(document, document->GetStartTable(), -1, 0);
    setCurrentZelWindow(sub->widget());
    return qobject_cast<ZelDataWindow *>(sub->widget());
}

QMdiSubWindow *ZDWindowMangager::findZelWindow(ZelCartella *document) const
{
    if (!m_mdiArea)
        return nullptr;
    // Creation order makes the oldest window the result, whichever was active last.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *window = qobject_cast<ZelDataWindow *>(sub->widget());
        if (window && window->GetZelCartella() == document)
            return sub;
    }
    return nullptr;
}

ZelDataWindow *ZDWindowMangager::currentZelWindow() const
{
    QMdiSubWindow *sub = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    return sub ? qobject_cast<ZelDataWindow *>(sub->widget()) : nullptr;
}

IFinestraConta *ZDWindowMangager::currentContaWindow() const
{
    ZelDataWindow *window = currentZelWindow();
    return window ? window->asContaWindow() : nullptr;
}

void ZDWindowMangager::setCurrentZelWindow(QWidget *window)
{
    if (!window || !m_mdiArea)
        return;
    // Only a widget placed directly in a sub-window is activated; passing the QMdiSubWindow itself
    // or a deeper child has no effect.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        m_mdiArea->setActiveSubWindow(sub);
}

QList<ZelDataWindow *> ZDWindowMangager::listZelWindows(QMdiArea::WindowOrder order) const
{
    QList<ZelDataWindow *> list;
    if (!m_mdiArea)
        return list;
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(order))
        if (auto *window = qobject_cast<ZelDataWindow *>(sub->widget()))
            list.append(window);
    return list;
}

QList<ZelDataWindow *> ZDWindowMangager::listZelWindows(ZelCartella *document, QMdiArea::WindowOrder order) const
{
    QList<ZelDataWindow *> list;
    for (ZelDataWindow *window : listZelWindows(order))
        if (window->GetZelCartella() == document)
            list.append(window);
    return list;
}

// A single window gets index 0; two get 1 and 2 in creation order.
void ZDWindowMangager::updateWindowsIndex(ZelCartella *document)
{
    const QList<ZelDataWindow *> windows = listZelWindows(document);
    if (windows.size() == 1)
        windows.first()->SetWindowIndex(0);
    else
        for (int i = 0; i < windows.size(); ++i)
            windows.at(i)->SetWindowIndex(i + 1);
}

// Renumbers the document being left, then remembers the one entered. QMdiArea reports null when no
// sub-window is active any more; the remembered document is kept then.
void ZDWindowMangager::activeSubWindowChanged(QMdiSubWindow *window)
{
    if (!window)
        return;
    // A document that was closed meanwhile has no windows left to number.
    if (m_lastActive && ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(m_lastActive))
        updateWindowsIndex(m_lastActive);
    auto *zelWindow = qobject_cast<ZelDataWindow *>(window->widget());
    m_lastActive = zelWindow ? zelWindow->GetZelCartella() : nullptr;
}

// Wraps at both ends: with three windows, next from 2 gives 0 and previous from 0 gives 2. When
// the current sub-window holds no document window, counting starts at 0, so next goes to 1.
void ZDWindowMangager::stepWindow(bool next)
{
    if (!m_mdiArea)
        return;
    const QList<ZelDataWindow *> windows = listZelWindows(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    int position = windows.indexOf(currentZelWindow());
    if (position < 0)
        position = 0;
    if (next)
        position = position + 1 >= windows.size() ? 0 : position + 1;
    else
        position = position == 0 ? windows.size() - 1 : position - 1;
    setCurrentZelWindow(windows.at(position));
}

void ZDWindowMangager::activateNextZelWindow()
{
    stepWindow(true);
}

void ZDWindowMangager::activatePreviousZelWindow()
{
    stepWindow(false);
}

// Closes the active sub-window whatever it contains; a window that refuses its close event stays
// open.
void ZDWindowMangager::closeCurrentZelWindows()
{
    if (m_mdiArea)
        m_mdiArea->closeActiveSubWindow();
}

void ZDWindowMangager::closeAllZelWindows()
{
    if (m_mdiArea)
        m_mdiArea->closeAllSubWindows();
}

void ZDWindowMangager::RifareVisualizzazione()
{
    for (ZelDataWindow *window : listZelWindows())
        window->RifareVisualizzazione();
}
