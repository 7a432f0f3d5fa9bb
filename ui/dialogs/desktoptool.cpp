#include "ui/dialogs/desktoptool.h"

#include "ui/dialogs/dlghelppageviewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

int DesktopTool::WaitMs = 30000;

namespace {

DesktopTool::UrlOpener g_urlOpener = nullptr;

// Runs a program with its arguments and waits for it; true when it started
// and ended with exit code 0. One still running after the wait is taken as
// having done its work and is left to finish on its own.
bool run(const QString &program, const QStringList &arguments)
{
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, arguments, QIODevice::NotOpen);
    if (!process->waitForStarted(DesktopTool::WaitMs)) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(DesktopTool::WaitMs)) {
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                         &QObject::deleteLater);
        return true;
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return ok;
}

} // namespace

void DesktopTool::SendMail(const QString &address, const QString &subject, const QString &body)
{
    QUrl url(QStringLiteral("mailto:") + address);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), subject);
    if (!body.isEmpty()) {
        QString text = body;
        text.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
        query.addQueryItem(QStringLiteral("body"), text);
    }
    if (!query.isEmpty())
        url.setQuery(query);
    QDesktopServices::openUrl(url);
}

bool DesktopTool::SendFileByMail(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    return run(QStringLiteral("xdg-email"), {QStringLiteral("--attach"), path});
}

bool DesktopTool::ShowFileInFolder(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    // dbus-send splits an array argument at commas: keep them encoded.
    QString url = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    url.replace(QLatin1Char(','), QStringLiteral("%2C"));
    const QStringList showItems = {QStringLiteral("--session"),
                                   QStringLiteral("--print-reply"),
                                   QStringLiteral("--dest=org.freedesktop.FileManager1"),
                                   QStringLiteral("--type=method_call"),
                                   QStringLiteral("/org/freedesktop/FileManager1"),
                                   QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                                   QStringLiteral("array:string:") + url,
                                   QStringLiteral("string:")};
    if (run(QStringLiteral("dbus-send"), showItems))
        return true;
    return run(QStringLiteral("xdg-open"), {QDir::toNativeSeparators(info.absolutePath())});
}

bool DesktopTool::EditFile(const QString &fileName)
{
    return ShowFileInFolder(fileName);
}

void DesktopTool::SetUrlOpener(UrlOpener opener)
{
    g_urlOpener = opener;
}

QString DesktopTool::GetNotDisplayedHtml(const QString &fileName)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const QString link = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return QStringLiteral("<html><body><p>%1</p><p><a href=\"%2\">%3</a></p></body></html>")
        .arg(QCoreApplication::translate("DesktopTool", "The file was written, but no program could be started "
                                                        "to display it. It is here:")
                 .toHtmlEscaped(),
             link.toHtmlEscaped(), path.toHtmlEscaped());
}

bool DesktopTool::DisplayFile(const QString &fileName, QWidget *parent)
{
    if (fileName.isEmpty())
        return false;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
    if (g_urlOpener ? g_urlOpener(url) : QDesktopServices::openUrl(url))
        return true;
    // Without a parent the viewer goes over the window that asked: one
    // beside a modal dialog would take no input.
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    DlgHelpPageViewer::ShowPage(parent, QCoreApplication::translate("DesktopTool", "Display file"),
                                GetNotDisplayedHtml(fileName));
    return false;
}
