// How a bench starts one of the programs it times: headless, in the given
// working folder, with a settings folder of its own there, so that a timed
// run never reads or writes the user's settings.
#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace BenchProcesso {

inline void prepara(QProcess &process, const QString &workDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(workDir).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
}

} // namespace BenchProcesso
