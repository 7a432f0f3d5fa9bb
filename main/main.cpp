// Program entry of zelmar. A batch run that only executes its command
// (cmd_exit=1) runs here, on a plain core application: this program links
// the GUI library (its reports measure text and hold colours and fonts) but
// neither the widgets nor the printing libraries. Every other run (a window
// is shown) is handed to zelmar-desktop beside this program, with the same
// arguments.
#include "base/app/zelcoreapplication.h"
#include "main/mainrun.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// Replaces this process by the desktop program; returns only on failure.
int startDesktop(char *argv[])
{
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", &self[0], self.size() - 1);
    if (length <= 0) {
        std::fprintf(stderr, "Cannot find the program's folder: %s\n", std::strerror(errno));
        return 1;
    }
    self.resize(std::size_t(length));
    const std::string desktop = self.substr(0, self.rfind('/') + 1) + "zelmar-desktop";
    execv(desktop.c_str(), argv);
    std::fprintf(stderr, "Cannot start %s: %s\n", desktop.c_str(), std::strerror(errno));
    return 1;
}

// True when the window has somewhere to show: an X or Wayland display, or
// a Qt platform chosen by the environment or on the command line. Without
// one the window library would abort the run before its command ran.
bool hasDisplay(int argc, char *argv[])
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    MainRun::FileSizeLimitAsError();
    if (!MainRun::IsBatchOnly(argc, argv)) {
        if (!hasDisplay(argc, argv)) {
            std::fprintf(stderr, "zelmar: no display to show the window on (DISPLAY is not set); "
                                 "a batch command runs without one when given -cmd_exit=1\n");
            return 1;
        }
        return startDesktop(argv);
    }
    RegistraTipiApplicazione();
    ZelCoreApplication app(argc, argv);
    return MainRun::RunCommandLine(argc, argv);
}
