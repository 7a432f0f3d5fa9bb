// Program entry of zelmar. A batch run that only executes its command
// (cmd_exit=1) runs here, on a plain core application: this program links
// neither the widgets nor the printing libraries, so it starts as fast as
// a command-line tool. Every other run (a window is shown) is handed to
// zelmar-desktop beside this program, with the same arguments.
#include "main/mainrun.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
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

} // namespace

int main(int argc, char *argv[])
{
    if (!MainRun::IsBatchOnly(argc, argv))
        return startDesktop(argv);
    RegistraTipiApplicazione();
    QCoreApplication app(argc, argv);
    return MainRun::RunCommandLine(argc, argv);
}
