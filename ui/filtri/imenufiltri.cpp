/*
 * Turns filter libraries into menus and a click back into a run. Before a menu opens, aboutToShow
 * calls AggiornaMenu, which gives the filters it lists an action mapped to a text key; a click
 * sends that key through the signal mapper to OnFiltroClicked, which looks it up in a library of
 * its own and hands the filter to FilterTools. Filling and lookup must use the same kind of key:
 * the path for a document's scripts, the id for those of a resource folder.
 */
#include "ui/filtri/imenufiltri.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/dlggestiscifiltricartella.h"
#include "ui/filtri/filtertools.h"
#include "zelapp/filtri/filterlibrary.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalMapper>

#include <algorithm>
#include <memory>

namespace {

QList<IFilter *> ordinati(QList<IFilter *> filters)
{
    std::stable_sort(filters.begin(), filters.end(), &IFilter::FilterDescrLessThan);
    return filters;
}

} // namespace

// ---------------------------------------------------------------- IMenuFiltri

IMenuFiltri::IMenuFiltri(QWidget *parent)
    : QMenu(parent)
{
    connetti();
}

IMenuFiltri::IMenuFiltri(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    connetti();
}

// Only connects and fills nothing: while this base constructor runs, the pure virtual AggiornaMenu
// has no override to reach. The derived classes fill in their own constructor or wait for
// aboutToShow.
void IMenuFiltri::connetti()
{
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedString, this, &IMenuFiltri::OnFiltroClicked);
    connect(this, &QMenu::aboutToShow, this, &IMenuFiltri::AggiornaMenu);
}

// Tells the state of the last fill and does not refill. In a MenuFiltriCartella it is false after
// a fill even without scripts, as the Execute entry is added in either case.
bool IMenuFiltri::IsEmpty()
{
    return actions().isEmpty();
}

QAction *IMenuFiltri::AggiungiFiltro(const QString &key, const QString &text)
{
    QAction *action = addAction(text);
    connect(action, &QAction::triggered, m_mapper, QOverload<>::of(&QSignalMapper::map));
    // Action and mapping both end with the next clear(): the menu owns the action and deletes it,
    // and the mapper drops a sender that is destroyed.
    m_mapper->setMapping(action, key);
    return action;
}

// ---------------------------------------------------------------- document scripts

MenuFiltriCartella::MenuFiltriCartella(QWidget *parent)
    : IMenuFiltri(tr("&JavaScripts"), parent)
{
}

MenuFiltriCartella::MenuFiltriCartella(const QString &title, QWidget *parent)
    : IMenuFiltri(title, parent)
{
}

void MenuFiltriCartella::SetZelDataWindow(ZelDataWindow *window)
{
    m_window = window;
}

void MenuFiltriCartella::AggiornaMenu()
{
    clear();
    if (m_window) {
        // The library lives only to the end of this block, so the actions keep the path as text
        // and no filter pointer.
        CartFilterLibrary library(m_window->GetZelCartella());
        // An import-rows script stays listed, but cannot be chosen where the
        // table in front takes no rows (an account card, a protected table).
        const bool rows = FilterTools::TabellaAccettaRighe(m_window);
        for (IFilter *filter : ordinati(library.GetFilters()))
            if (library.IsFilterEnabled(filter->GetFilterPath())) {
                QAction *action = AggiungiFiltro(filter->GetFilterPath(), filter->GetNomeMostrato());
                if (filter->GetTask() == IFilter::TASK_IMPORT_ROWS && !rows)
                    action->setEnabled(false);
            }
        addSeparator();
    }
    addAction(tr("Execute JavaScript..."), this, &MenuFiltriCartella::EseguiFiltro);
    if (m_window)
        addAction(tr("Manage JavaScripts..."), this, &MenuFiltriCartella::GestisciFiltri);
}

void MenuFiltriCartella::OnFiltroClicked(const QString &idFiltro)
{
    if (!m_window)
        return;
    // The path is looked up afresh, so a script taken off the document's list since the menu was
    // filled runs nothing. The library has to outlive the run, as the filter belongs to it.
    CartFilterLibrary library(m_window->GetZelCartella());
    if (IFilter *filter = library.GetFilterByPath(idFiltro))
        FilterTools::EseguiScriptCartella(filter, m_window, this);
}

QString MenuFiltriCartella::ChiediScript(const QString &start)
{
    // The menu has closed by now: a dialog over it would open at the
    // screen's corner. Over the document's window, else the menu's.
    QWidget *over = m_window ? static_cast<QWidget *>(m_window)
                             : parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    return InizioSceltaFile::ApriFile(over, start, AppCommonFileTypes(AppCommonFileTypes::ScriptFilter).FileFilterString(),
                                      tr("Select script"));
}

void MenuFiltriCartella::EseguiFiltro()
{
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    const ZelCartella *document = m_window ? m_window->GetZelCartella() : nullptr;
    const QString path = ChiediScript(InizioSceltaFile::Per(settings ? settings->scriptExecutedLast : QString(),
                                                             document ? document->PathCartella() : QString()));
    if (path.isEmpty())
        return;
    // A file gone since it was chosen runs nothing.
    const std::unique_ptr<ScriptFilter> filter(FilterLibrary::CreateScriptFilter(path));
    if (!filter)
        return;
    // Called directly, without the path question of EseguiScriptCartella: the user has just picked
    // this file himself. The path is stored below whatever Esegui returns, while a cancel or a
    // file that gives no filter leaves the setting alone.
    FilterTools::Esegui(filter.get(), m_window);
    if (settings)
        settings->scriptExecutedLast = path;
}

void MenuFiltriCartella::EseguiGestione()
{
    DlgGestisciFiltriCartella dialog(m_window, this);
    dialog.exec();
}

void MenuFiltriCartella::GestisciFiltri()
{
    EseguiGestione();
    AggiornaMenu();
}

// ---------------------------------------------------------------- resources

MenuFiltriResource::MenuFiltriResource(const QString &title, const QString &resourceFolder, ZelDataWindow *window,
                                       QWidget *parent)
    : IMenuFiltri(title, parent)
    , m_resourceFolder(resourceFolder)
    , m_window(window)
{
    // Filled at once so that IsEmpty is meaningful before the first opening. From a constructor
    // the call reaches this class's own version, which needs m_resourceFolder set already.
    AggiornaMenu();
}

MenuFiltriResource::MenuFiltriResource(const QString &resourceFolder, ZelDataWindow *window, QWidget *parent)
    : IMenuFiltri(parent)
    , m_resourceFolder(resourceFolder)
    , m_window(window)
{
    AggiornaMenu();
}

void MenuFiltriResource::AggiornaMenu()
{
    clear();
    ResourceFilterLibrary library(m_resourceFolder);
    for (IFilter *filter : ordinati(library.GetFilters()))
        AggiungiFiltro(filter->GetId(), filter->GetNomeMostrato());
}

void MenuFiltriResource::OnFiltroClicked(const QString &idFiltro)
{
    ResourceFilterLibrary library(m_resourceFolder);
    // An id no longer in the folder runs nothing; a window closed meanwhile arrives as null, which
    // Esegui takes as no target document.
    if (IFilter *filter = library.GetFilterById(idFiltro))
        FilterTools::Esegui(filter, m_window);
}

const char MenuFiltriDatev::DATEV_QRC_PREFIX[] = ":/zel70/zelapp/datev";

MenuFiltriDatev::MenuFiltriDatev(ZelDataWindow *window, QWidget *parent)
    : MenuFiltriResource(QStringLiteral("Datev"), QString::fromLatin1(DATEV_QRC_PREFIX), window, parent)
{
}
