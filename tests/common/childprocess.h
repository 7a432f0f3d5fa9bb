// The tests that need a second process (a lock holder, a save killed
// halfway) run their own executable again with a flag: the child answers
// one line when it holds what it was asked for, and waits for a line on
// its standard input before it lets go.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace ZelTest {

// What a program answered: its exit code (-1 when it did not start or
// finish, -2 when it crashed) and its standard output and error together
// (or, for a runner that reads them apart, its standard error in err).
struct ProgramResult
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end, however long a loaded machine takes: the bound
// is the test's CTest TIMEOUT.
inline ProgramResult runProgram(const QString &program, const QStringList &args,
                                const QString &workDir = QString(),
                                const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, args);
    ProgramResult r;
    if (!process.waitForFinished(-1))
        return r;
    r.out = process.readAll();
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return r;
}

// Starts this test executable with the arguments; returns the child's
// first line ("<not started>" or "<no answer>" when there is none).
inline QByteArray startChild(QProcess &child, const QStringList &args)
{
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForStarted(-1))
        return QByteArray("<not started>");
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(-1))
            return QByteArray("<no answer>");
    }
    return child.readLine().trimmed();
}

// Tells the child to let go and waits for it to end well.
inline bool stopChild(QProcess &child, const QByteArray &line = QByteArrayLiteral("go\n"))
{
    child.write(line);
    child.closeWriteChannel();
    return child.waitForFinished(-1) && child.exitCode() == 0;
}

} // namespace ZelTest
