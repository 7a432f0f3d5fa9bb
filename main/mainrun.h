// What the two programs share: the batch program (zelmar), which runs a
// command and leaves without ever loading the window libraries, and the
// desktop program (zelmar-desktop), which the batch program starts in its
// place for every run that shows a window.
#pragma once

#include "base/app/ccmdexecute.h"
#include "base/app/ru2app.h"
#include "system/cstart.h"

#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>

namespace MainRun {

// A process run under a file size limit (a shell's "ulimit -f", a quota
// set for a service) is ended by the system the moment a write passes the
// limit, halfway through a save, with no word said. Ignored, the signal
// leaves the write to fail with "file too large", which a save or export
// reports as it reports a full disk; the file it would have replaced stays
// as it was. Set at the program's start, before anything writes.
inline void FileSizeLimitAsError()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

// True for a batch run that leaves after its command: it never shows a
// window. "cmd_exit=1" alone makes a run batch-only: a script that gives
// it with an empty or missing command (a typo, "-cmd=") is answered with
// the code of a command not valid, never with a window that waits for a
// user nobody is.
inline bool IsBatchOnly(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));
    CmdExecute_param param;
    param.ExtractParameters_FromRunArg(args);
    return param.exitAfterCommand;
}

// Runs the command line on the application object the caller made;
// beforeRun installs what the run may show (the windows' seams).
inline int RunCommandLine(int argc, char *argv[], const std::function<void()> &beforeRun = {})
{
    CStart start;
    if (beforeRun)
        beforeRun();
    Ru2App ru2app;
    ru2app.LeggiArgomenti(argc, argv);
    return ru2app.Esegui();
}

} // namespace MainRun
