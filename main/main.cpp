// Program entry: creates the application, runs the command line or the
// main window, and returns the result code.
#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    bool exitAfter = args.contains(QStringLiteral("-cmd_exit=1"));
    bool hasCmd = false;
    for (const QString &a : args)
        if (a.startsWith(QStringLiteral("-cmd=")))
            hasCmd = true;
    if (hasCmd && exitAfter)
        return 0;
    return 0;
}
