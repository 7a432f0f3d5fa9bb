// Compiled resource packages of script filters, built in a test from files
// it wrote: a package is what a filter ".rcc" holds (a "main.js" and the
// files beside it at its root).
#pragma once

#include <QLibraryInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ZelTest {

// Compiles the named files of folder (names relative to it) into the
// package out with Qt's rcc. Empty on success, else what went wrong.
inline QString buildScriptPackage(const QString &folder, const QStringList &files, const QString &out)
{
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">");
    for (const QString &file : files)
        qrc += QStringLiteral("<file>%1</file>").arg(file);
    qrc += QStringLiteral("</qresource></RCC>\n");
    QProcess rcc;
    rcc.setWorkingDirectory(folder);
    rcc.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/rcc"),
              {QStringLiteral("-binary"), QStringLiteral("-"), QStringLiteral("-o"), out});
    rcc.write(qrc.toUtf8());
    rcc.closeWriteChannel();
    if (!rcc.waitForFinished(-1) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0)
        return QStringLiteral("rcc failed: ") + QString::fromLocal8Bit(rcc.readAllStandardError());
    return QString();
}

} // namespace ZelTest
