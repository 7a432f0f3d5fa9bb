#include "ui/dialogs/desktoptool.h"

#include "ui/dialogs/dlghelppageviewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

int DesktopTool::WaitMs = 30000;

namespace {

DesktopTool::UrlOpener g_urlOpener = nullptr;

// Runs a program with its arguments and waits for it; true when it started
// and ended with exit code 0. The windows keep drawing while it runs (the
// person's input waits), and one still running after the wait is taken as
// having done its work and is left to finish on its own: a desktop opener
// that hands the address on and stays would otherwise hold the window.
bool run(const QString &program, const QStringList &arguments)
{
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    process->start(program, arguments, QIODevice::NotOpen);
    if (!failedToStart && process->state() != QProcess::NotRunning) {
        limit.start(DesktopTool::WaitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (failedToStart || process->error() == QProcess::FailedToStart) {
        delete process;
        return false;
    }
    if (process->state() != QProcess::NotRunning) {
        process->disconnect(&loop);
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                         &QObject::deleteLater);
        return true;
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return ok;
}

// The desktop's own opener of files, folders and addresses. Where it only
// starts a helper (xdg-open on Linux), the helper's exit code is the answer:
// a desktop without a program for the address ends it with an error, and
// reporting success as soon as it starts would let the request vanish.
bool launch(const QUrl &url)
{
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    return QDesktopServices::openUrl(url);
#else
    // A local file goes as its absolute path, never beginning with "-".
    const QString argument = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath()
                                               : url.toString(QUrl::FullyEncoded);
    return run(QStringLiteral("xdg-open"), {argument});
#endif
}

bool handOver(const QUrl &url)
{
    return g_urlOpener ? g_urlOpener(url) : launch(url);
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
    DlgHelpPageViewer::ShowNote(parent, title, html);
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

bool DesktopTool::HandOver(const QUrl &url)
{
    return handOver(url);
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
