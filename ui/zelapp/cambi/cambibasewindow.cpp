/*
 * Turns the triggered actions of an exchange-rate window into calls on the document's StoricoCambi
 * and picks the help topic for its tables. The history is looked up anew for each command instead
 * of being kept, so a command that finds none ends without effect. Before the rows change,
 * storicoPerComando closes and commits an open cell editor. Construction has a fixed order:
 * actions, the menu that holds them, then the texts of both.
 */
#include "ui/zelapp/cambi/cambibasewindow.h"

#include "base/document/zdtabdati.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "system/cdate.h"
#include "system/zelclock.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/cambi/storicocambi.h"

#include <QAction>
#include <QMenu>

CambiBaseWindow::CambiBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ZelDataWindow(document, parent, flags)
{
    CambiBaseWindow::CreateActions();
    CreateMenus();
    CambiBaseWindow::retranslateUi();
}

CambiBaseWindow::~CambiBaseWindow() = default;

StoricoCambi *CambiBaseWindow::GetStoricoCambi() const
{
    // The cast gives null both when there is no object and when it is of another type, so callers
    // test one result for both cases.
    return dynamic_cast<StoricoCambi *>(GetZelAction());
}

void CambiBaseWindow::CreateActions()
{
    actNuovaSerie = new QAction(this);
    actNuovaSerie->setObjectName(QStringLiteral("actNuovaSerie"));
    // SIGNAL and SLOT are matched as text at run time: renaming the slot without changing this
    // string still compiles, but the action then does nothing.
    connect(actNuovaSerie, SIGNAL(triggered()), this, SLOT(CreanNuovaSerieCambi()));
    actOrdinaPerData = new QAction(this);
    actOrdinaPerData->setObjectName(QStringLiteral("actOrdinaPerData"));
    connect(actOrdinaPerData, SIGNAL(triggered()), this, SLOT(OrdinaPerData()));
    actOrdinaPerDivisa = new QAction(this);
    actOrdinaPerDivisa->setObjectName(QStringLiteral("actOrdinaPerDivisa"));
    connect(actOrdinaPerDivisa, SIGNAL(triggered()), this, SLOT(OrdinaPerDivisa()));
}

void CambiBaseWindow::CreateMenus()
{
    m_applicationMenus.clear();
    m_menuCambi = new QMenu(this);
    m_menuCambi->setObjectName(QStringLiteral("menuCambi"));
    m_menuCambi->addAction(actNuovaSerie);
    m_menuCambi->addSeparator();
    m_menuCambi->addAction(actOrdinaPerData);
    m_menuCambi->addAction(actOrdinaPerDivisa);
    m_applicationMenus << m_menuCambi;
}

void CambiBaseWindow::retranslateUi()
{
    ZelDataWindow::retranslateUi();
    // Nothing of its own before CreateMenus has run.
    if (!m_menuCambi)
        return;
    m_menuCambi->setTitle(tr("Exchange&1"));
    actNuovaSerie->setText(tr("&Create new exchange rate series"));
    actOrdinaPerData->setText(tr("&Sort by date"));
    actOrdinaPerDivisa->setText(tr("Sort by c&urrency"));
}

StoricoCambi *CambiBaseWindow::storicoPerComando()
{
    // The lookup comes before the commit, so without a history an open cell editor stays as it is.
    StoricoCambi *history = GetStoricoCambi();
    if (!history)
        return nullptr;
    // A value being typed belongs to the table before its rows move.
    if (TabDatiView *view = CurrentZelDataView())
        view->CloseAndCommitEditor();
    return history;
}

void CambiBaseWindow::CreanNuovaSerieCambi()
{
    // Decides whether to ask at all. storicoPerComando is not used yet, so this method commits no
    // typed value when the dialog is cancelled.
    StoricoCambi *history = GetStoricoCambi();
    if (!history || !history->GetTabCambi())
        return;
    // The same variable carries the proposed date into the dialog and the date to use out of it.
    QString date = CDate::FromQDate(ZelClock::today());
    if (!InputDialog::InputDate(AppMsg(AppMsg::INSERIREDATA).translate(), date, this))
        return;
    // The dialog may have run for a while: the document may have changed.
    history = storicoPerComando();
    if (history && history->GetTabCambi())
        history->CreaNuovaSerieCambi(CStringW(date));
}

void CambiBaseWindow::OrdinaPerData()
{
    if (StoricoCambi *history = storicoPerComando())
        history->OrdinaPerData();
}

void CambiBaseWindow::OrdinaPerDivisa()
{
    if (StoricoCambi *history = storicoPerComando())
        history->OrdinaPerDivisa();
}

bool CambiBaseWindow::OpenHelp()
{
    if (!GetStoricoCambi())
        return ZelDataWindow::OpenHelp();
    TabDatiView *view = CurrentZelDataView();
    if (view && view->OpenHelp())
        return true;
    if (const ZDTabDati *table = view ? CurrentZelDataTable() : nullptr)
        HelpMgr::ShowTopic(QStringLiteral("exchangerates::%1").arg(table->GetNameXML()));
    // True also when there was no view or table: with a history in the document the request does
    // not fall back to the base window's help.
    return true;
}
