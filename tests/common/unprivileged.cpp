/*
 * Lets a suite running as root test file rights: a forked child gives up root and hands the
 * check's result back as its exit code, so the parent stays root.
 */
#include "unprivileged.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

bool runUnprivileged(const std::function<bool()> &check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // _exit() skips the exit handlers and stdio buffers copied from the parent.
        if (!becomeOrdinaryUser())
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool becomeOrdinaryUser()
{
    const uid_t nobody = 65534;
    // The user goes last: after setuid() the process may no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

bool letAnyUserPass(const QString &folder)
{
    return QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ExeOther);
}

void addUmaskRows()
{
    QTest::addColumn<int>("mask");
    // A file created with mode 0666 gets 0666 & ~0577 = 0200.
    QTest::newRow("umask 0577 (write only)") << 0577;
    QTest::newRow("umask 0222 (read only)") << 0222;
    QTest::newRow("umask 0077") << 0077;
    QTest::newRow("umask 0") << 0;
}
