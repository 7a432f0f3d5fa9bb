/*
 * Gives a document window its own help lookup and leaves everything else to ZelDataWindow.
 */
#include "ui/zelapp/prosp/prospbasewindow.h"

#include "base/document/zdtabdati.h"
#include "base/messages/helpmgr.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/prosp/contprosp1.h"

ProspBaseWindow::ProspBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ZelDataWindow(document, parent, flags)
{
    ProspBaseWindow::retranslateUi();
}

ProspBaseWindow::~ProspBaseWindow() = default;

ContProsp1 *ProspBaseWindow::GetProspetto() const
{
    return ContProsp1::GetProspetto(GetZelCartella());
}

void ProspBaseWindow::retranslateUi()
{
    ZelDataWindow::retranslateUi();
}

bool ProspBaseWindow::OpenHelp()
{
    // Without a report-definition object the base window's help applies.
    if (!GetProspetto())
        return ZelDataWindow::OpenHelp();
    TabDatiView *view = CurrentZelDataView();
    if (view && view->OpenHelp())
        return true;
    // Reached when the view has no help of its own. Without a view the topic is asked for with a
    // null table, and an empty topic shows nothing, yet the request still counts as handled.
    const QString topic = ContProsp1::GetHelpTopic(view ? CurrentZelDataTable() : nullptr);
    if (!topic.isEmpty())
        HelpMgr::ShowTopic(topic);
    return true;
}
