// The tests that need a second process (a lock holder, a save killed
// halfway) run their own executable again with a flag: the child answers
// one line when it holds what it was asked for, and waits for a line on
// its standard input before it lets go.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace ZelTest {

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
