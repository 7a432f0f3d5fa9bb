/*
 * Puts messages in test mode, installs both sets of seams, then builds the window; teardown clears
 * the shared MainWindow pointer before deleting the object it names.
 */
#include "devtools/finestratest.h"

#include "base/app/imainwindow.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/program/uibaseseams.h"
#include "ui/zel70.h"

FinestraTest::FinestraTest()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetTestMode(true);
    UiBaseSeams::Install();
    zel70::Install();
    m_window = Ru2App::CreaMainWindow();
}

FinestraTest::~FinestraTest()
{
    if (m_window) {
        Ru2App::MainWindow = nullptr;
        delete m_window;
    }
    UiBaseSeams::Uninstall();
}
