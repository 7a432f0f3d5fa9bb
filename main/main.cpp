// Program entry: creates the application, the locale set-up and the
// application object, runs the command line, and returns the result code.
// The application types register with the catalogue before any document
// can be created.
#include "base/app/ccmdexecute.h"
#include "base/app/ru2app.h"
#include "system/cstart.h"
#include "ui/base/uibaseseams.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QByteArray>
#include <QStringList>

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

// A batch-only run needs no display: without one, the toolkit is told to
// draw off-screen instead of refusing to start.
void allowHeadlessBatch(bool batchOnly)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    if (batchOnly)
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

} // namespace

int main(int argc, char *argv[])
{
    const bool batchOnly = isBatchOnly(argc, argv);
    allowHeadlessBatch(batchOnly);
    RegistraTipiApplicazione();
    int result = 0;
    {
        QApplication app(argc, argv);
        CStart start;
        // The popups and viewers of the interface; a batch-only run never
        // shows them.
        if (!batchOnly)
            UiBaseSeams::Install();
        Ru2App ru2app;
        ru2app.LeggiArgomenti(argc, argv);
        result = ru2app.Esegui();
        UiBaseSeams::Uninstall();
    }
    return result;
}
