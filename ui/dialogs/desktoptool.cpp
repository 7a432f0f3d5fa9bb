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

bool handOver(const QUrl &url)
{
    return g_urlOpener ? g_urlOpener(url) : QDesktopServices::openUrl(url);
}

// The page that says what could not be opened: the sentence, then a local
// file or folder as a link to it and as its path (the person can reach it
// another way), anything else as the text shown.
QString notOpenedPage(const QString &sentence, const QUrl &url, const QString &shown)
{
    QString what = shown.toHtmlEscaped();
    if (url.isLocalFile())
        what = QStringLiteral("<a href=\"%1\">%2</a>")
                   .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                        QDir::toNativeSeparators(url.toLocalFile()).toHtmlEscaped());
    return QStringLiteral("<html><body><p>%1</p><p>%2</p></body></html>").arg(sentence.toHtmlEscaped(), what);
}

// Shows the page that says what could not be opened, over parent; without
// a parent over the window that asked: one beside a modal dialog would
// take no input. False, for the caller to pass on.
bool tell(QWidget *parent, const QString &title, const QString &html)
{
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    DlgHelpPageViewer::ShowPage(parent, title, html);
    return false;
}

// The title of the page for an address that could not be opened.
QString notOpenedTitle(const QUrl &url)
{
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).isDir() ? QCoreApplication::translate("DesktopTool", "Open folder")
                                                    : QCoreApplication::translate("DesktopTool", "Open file");
    if (url.scheme() == QLatin1String("mailto"))
        return QCoreApplication::translate("DesktopTool", "Send mail");
    return QCoreApplication::translate("DesktopTool", "Open address");
}

} // namespace

bool DesktopTool::SendMail(const QString &address, const QString &subject, const QString &body, QWidget *parent)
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
    return OpenUrl(url, parent);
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

bool DesktopTool::ShowFileInFolderOrTell(const QString &fileName, QWidget *parent)
{
    if (fileName.isEmpty())
        return false;
    if (ShowFileInFolder(fileName))
        return true;
    return OpenUrl(QUrl::fromLocalFile(QFileInfo(fileName).absolutePath()), parent);
}

void DesktopTool::SetUrlOpener(UrlOpener opener)
{
    g_urlOpener = opener;
}

QString DesktopTool::GetNotOpenedHtml(const QUrl &url)
{
    if (url.isLocalFile()) {
        const bool folder = QFileInfo(url.toLocalFile()).isDir();
        return notOpenedPage(folder ? QCoreApplication::translate("DesktopTool", "No program could be started to "
                                                                                 "show the folder. It is here:")
                                    : QCoreApplication::translate("DesktopTool", "No program could be started to "
                                                                                 "open the file. It is here:"),
                             url, QString());
    }
    if (url.scheme() == QLatin1String("mailto"))
        return notOpenedPage(QCoreApplication::translate("DesktopTool", "No mail program could be started to write "
                                                                        "a mail to this address:"),
                             url, url.path());
    return notOpenedPage(QCoreApplication::translate("DesktopTool", "No program could be started to open the "
                                                                    "address:"),
                         url, url.toDisplayString());
}

bool DesktopTool::OpenUrl(const QUrl &url, QWidget *parent)
{
    if (handOver(url))
        return true;
    return tell(parent, notOpenedTitle(url), GetNotOpenedHtml(url));
}

QString DesktopTool::GetNotDisplayedHtml(const QString &fileName)
{
    return notOpenedPage(QCoreApplication::translate("DesktopTool", "The file was written, but no program could be "
                                                                    "started to display it. It is here:"),
                         QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()), QString());
}

bool DesktopTool::DisplayFile(const QString &fileName, QWidget *parent)
{
    if (fileName.isEmpty())
        return false;
    if (handOver(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath())))
        return true;
    return tell(parent, QCoreApplication::translate("DesktopTool", "Display file"), GetNotDisplayedHtml(fileName));
}
