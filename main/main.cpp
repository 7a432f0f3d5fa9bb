// Program entry: creates the application, the locale set-up and the
// application object, runs the command line, and returns the result code.
// The application types register with the catalogue before any document
// can be created.
//
// A batch run that only executes its command (cmd_exit=1) never shows a
// window: it runs on a plain core application, without the windowing
// platform, the widget style or the fonts, so it starts as fast as a
// command-line tool.
#include "base/app/ccmdexecute.h"
#include "base/app/ru2app.h"
#include "system/cstart.h"
#include "ui/base/uibaseseams.h"
#include "ui/zel70.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace {

// True for a batch run that leaves after its command: it never shows a
// window.
bool isBatchOnly(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));
    CmdExecute_param param;
    param.ExtractParameters_FromRunArg(args);
    return param.HasCommands() && param.exitAfterCommand;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool batchOnly = isBatchOnly(argc, argv);
    RegistraTipiApplicazione();
    int result = 0;
    {
        std::unique_ptr<QCoreApplication> app;
        if (batchOnly)
            app.reset(new QCoreApplication(argc, argv));
        else
            app.reset(new QApplication(argc, argv));
        CStart start;
        // The popups and viewers of the interface and the main window; a
        // batch-only run never shows them.
        if (!batchOnly) {
            UiBaseSeams::Install();
            zel70::Install();
        }
        Ru2App ru2app;
        ru2app.LeggiArgomenti(argc, argv);
        result = ru2app.Esegui();
        UiBaseSeams::Uninstall();
    }
    return result;
}
