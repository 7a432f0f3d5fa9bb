// Program entry: creates the application, the locale set-up and the
// application object, runs the command line, and returns the result code.
// The application types register with the catalogue before any document
// can be created.
#include "base/ccmdexecute.h"
#include "base/ru2app.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QByteArray>
#include <QStringList>

namespace {

// A batch run that leaves after its command never shows a window, so it
// needs no display: without one, the toolkit is told to draw off-screen
// instead of refusing to start.
void allowHeadlessBatch(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));
    CmdExecute_param param;
    param.ExtractParameters_FromRunArg(args);
    if (param.HasCommands() && param.exitAfterCommand)
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
}

} // namespace

int main(int argc, char *argv[])
{
    allowHeadlessBatch(argc, argv);
    RegistraTipiApplicazione();
    int result = 0;
    {
        QApplication app(argc, argv);
        CStart start;
        Ru2App ru2app;
        ru2app.LeggiArgomenti(argc, argv);
        result = ru2app.Esegui();
    }
    return result;
}
