// The program's services as the interactive program has them, for the tests
// of the real main window: settings in test mode, US English, the
// application types registered, the application object, the message
// manager in test mode, no network and no update check unless a test
// switches them on.
#pragma once

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace ZelTest {

struct ShellEnv
{
    std::unique_ptr<CStart> start;
    std::unique_ptr<Ru2App> app;

    void up()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        start.reset(new CStart);
        app.reset(new Ru2App);
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::impostazioniBase->checkForProgramUpdate = false;
        ToolMgr::impostazioniBase->recentUsedFileList = true;
        ToolMgr::impostazioniBase->mainWindow = MainWindowState();
        ImpostazioniBase::SetNetworkOffForRun(true);
    }
    void down()
    {
        ImpostazioniBase::SetNetworkOffForRun(false);
        app.reset();
        start.reset();
    }
};

// The services up for a test class, with a folder of its own for the files
// it makes.
struct ShellEnvConCartella
{
    ShellEnv env;
    QTemporaryDir dir;

    void up()
    {
        env.up();
        QVERIFY(dir.isValid());
    }
    void down() { env.down(); }
};

} // namespace ZelTest
