// Program entry of zelmar-desktop: the application with its windows, the
// locale set-up and the application object; runs the command line and
// returns the result code. The application types register with the
// catalogue before any document can be created. Started by zelmar for
// every run that shows a window; given a batch-only command line it runs
// it without windows, as zelmar does.
#include "base/app/ru2app.h"
#include "base/app/zelcoreapplication.h"
#include "devtools/testmenu.h"
#include "main/mainrun.h"
#include "ui/filtri/scriptui.h"
#include "ui/program/uibaseseams.h"
#include "ui/program/zelapplication.h"
#include "ui/zel70.h"
#include "ui/reportplugins/dlgivach.h"
#include "ui/italianvat/dlgivaitaliareport.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

int main(int argc, char *argv[])
{
    MainRun::FileSizeLimitAsError();
    const bool batchOnly = MainRun::IsBatchOnly(argc, argv);
    RegistraTipiApplicazione();
    int result = 0;
    {
        std::unique_ptr<QCoreApplication> app;
        if (batchOnly)
            app.reset(new ZelCoreApplication(argc, argv));
        else {
            app.reset(new ZelApplication(argc, argv));
            // Every window and dialog takes the program's icon, and the
            // desktop matches the windows with the installed zelmar.desktop.
            QApplication::setWindowIcon(Ru2App::GetWindowIcon());
            QGuiApplication::setDesktopFileName(QStringLiteral("zelmar"));
        }
        // The popups and viewers of the interface and the main window; a
        // batch-only run never shows them.
        result = MainRun::RunCommandLine(argc, argv, [batchOnly]() {
            if (!batchOnly) {
                UiBaseSeams::Install();
                // The dialogs of script filters (Zelmar.Ui, openDocument).
                ScriptObjects::ScriptUi::Install();
                // The settings dialogs of the Swiss VAT forms.
                InstallaDialoghiIvaCh();
                // The settings dialogs of the Italian VAT reports.
                InstallaDialoghiIvaItalia();
                zel70::Install();
                // The developers' menu, only when the environment asks.
                TestMenu::Install();
            }
        });
        ScriptObjects::ScriptUi::Uninstall();
        RimuoviDialoghiIvaCh();
        RimuoviDialoghiIvaItalia();
        UiBaseSeams::Uninstall();
    }
    return result;
}
