#pragma once
// The batch program run in a folder, and the example books of 2026 made
// there by the program's own tools, for the tests that check a window's
// work through the batch commands.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

// zelmar run in the folder with the arguments and "-cmd_exit=1": its
// standard output trimmed, or "failed: " and all its output when it fails.
inline QString zelmarNellaCartella(const QString &folder, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAll());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Double-entry books of 2026 named name in the folder, made by
// zelmar-example, with the example chart and transactions imported by the
// batch "import"; the file's path, empty when a step fails.
inline QString libriEsempio2026(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QString file = dir.filePath(name);
    QProcess p;
    p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), QStringList{file, "100.100", "2026-01-01", "2026-12-31"});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return QString();
    for (const char *txt : {"accounts.txt", "transactions.txt"})
        if (!QFile::exists(dir.filePath(txt))
            && !QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/") + txt, dir.filePath(txt)))
            return QString();
    const char *const imports[][2] = {{"Accounts", "accounts.txt"}, {"Transactions", "transactions.txt"}};
    for (const auto &import : imports)
        if (zelmarNellaCartella(folder, {"-cmd=import", "-cmd_file=" + file, QStringLiteral("-cmd_table=") + import[0],
                                         QStringLiteral("-cmd_p1=") + import[1]})
                .startsWith("failed"))
            return QString();
    return file;
}
