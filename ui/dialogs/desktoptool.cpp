#include "ui/dialogs/desktoptool.h"

#include "ui/dialogs/dlghelppageviewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

namespace {

// How a request failed: no program could be started (program empty), or
// the program named ran and ended with an error, with its exit code (-1
// when a signal ended it). The person is told which: a viewer that opened
// and then failed is not a desktop without one.
struct Ending
{
    QString program;
    int exitCode = -1;
};

using Failed = std::function<void(const Ending &)>;

DesktopTool::UrlOpener g_urlOpener = nullptr;
int g_running = 0;

// Lets a program go once its end has been seen, saying a failure first.
void ended(QProcess *process, bool ok, const Ending &ending, const Failed &failed)
{
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    process->deleteLater();
    if (!ok && failed)
        failed(ending);
    --g_running;
}

// Starts a program with its arguments and returns at once: true when it is
// on its way, false when it could not be started at all (failed does not
// run then: the caller says it). When it cannot start after all, or ends
// with an exit code other than 0 or by a signal, failed runs then.
//
// The process belongs to no window: it lets itself go when it ends, and
// one still running when the program quits is left running (it may be the
// viewer the person is reading). Its input and output are the null device:
// a viewer run in the foreground must not stop on a full pipe nobody reads.
bool run(const QString &program, const QStringList &arguments, const Failed &failed)
{
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QIODevice::NotOpen);
    // A program that cannot be started at all is known here; one that
    // cannot be executed (not found, not allowed) only when its start is
    // reported, which the events bring later.
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return false;
    }
    ++g_running;
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        // A crash is also reported by finished, which says it.
        if (error == QProcess::FailedToStart)
            ended(process, false, Ending(), failed);
    });
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     [process, program, failed](int exitCode, QProcess::ExitStatus status) {
                         const bool normal = status == QProcess::NormalExit;
                         ended(process, normal && exitCode == 0, Ending{program, normal ? exitCode : -1}, failed);
                     });
    return true;
}

// The desktop's own opener of files, folders and addresses. Where it only
// starts a helper (xdg-open on Linux), the helper's end is the answer: a
// desktop without a program for the address ends it with an error, and
// taking its start for success would let the request vanish.
bool launch(const QUrl &url, const Failed &failed)
{
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    Q_UNUSED(failed)
    return QDesktopServices::openUrl(url);
#else
    // A local file goes as its absolute path, never beginning with "-".
    const QString argument = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath()
                                               : url.toString(QUrl::FullyEncoded);
    return run(QStringLiteral("xdg-open"), {argument}, failed);
#endif
}

// False when it failed at once (failed does not run then); failed runs for
// a failure that comes later. The tests' opener answers at once.
bool handOver(const QUrl &url, const Failed &failed)
{
    return g_urlOpener ? g_urlOpener(url) : launch(url, failed);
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

// Shows the page that says what could not be opened over parent while it
// is shown; else (the window that asked may have closed before the opener
// ended) over the window that takes input: one beside a modal dialog would
// take none.
void tell(QWidget *parent, const QString &title, const QString &html)
{
    if (!parent || !parent->isVisible())
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    // A window just hidden can still be the active one: the page would
    // not show over it.
    if (parent && !parent->isVisible())
        parent = nullptr;
    DlgHelpPageViewer::ShowNote(parent, title, html);
}

// The first sentence of the page for a program that ran and ended with an
// error: its name, and its exit code when it had one.
QString endedWithError(const QString &program, int exitCode)
{
    if (exitCode < 0)
        return QCoreApplication::translate("DesktopTool", "The program \"%1\" ended with an error.").arg(program);
    return QCoreApplication::translate("DesktopTool", "The program \"%1\" ended with an error (exit code %2).")
        .arg(program)
        .arg(exitCode);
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

// The page for a failure, made once it is known how the request failed.
using Page = std::function<QString(const Ending &)>;

Page notOpened(const QUrl &url)
{
    return [url](const Ending &ending) { return DesktopTool::GetNotOpenedHtml(url, ending.program, ending.exitCode); };
}

// What says the page, now or whenever the failure comes: the window that
// asked is followed, not kept alive.
Failed teller(QWidget *parent, const QString &title, const Page &page)
{
    const QPointer<QWidget> window(parent);
    return [window, title, page](const Ending &ending) { tell(window.data(), title, page(ending)); };
}

// Hands an address over and says the page when it fails, at once or later.
bool openOrTell(const QUrl &url, const Failed &sayIt)
{
    if (handOver(url, sayIt))
        return true;
    sayIt(Ending());
    return false;
}

// The file manager's ShowItems, and only once it has failed the folder
// through the desktop's opener: one program at a time, one opener per
// request. failed runs when neither showed it and only then; false when
// both failed at once (failed does not run then).
bool showInFolder(const QString &fileName, const Failed &failed)
{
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
    const QUrl folder = QUrl::fromLocalFile(info.absolutePath());
    const Failed openFolder = [folder, failed](const Ending &) {
        if (!handOver(folder, failed) && failed)
            failed(Ending());
    };
    if (run(QStringLiteral("dbus-send"), showItems, openFolder))
        return true;
    return handOver(folder, failed);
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

bool DesktopTool::SendFileByMail(const QString &fileName, const std::function<void()> &whenFailed)
{
    if (fileName.isEmpty())
        return true;
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const Failed failed = [whenFailed](const Ending &) {
        if (whenFailed)
            whenFailed();
    };
    if (run(QStringLiteral("xdg-email"), {QStringLiteral("--attach"), path}, failed))
        return true;
    if (whenFailed)
        whenFailed();
    return false;
}

bool DesktopTool::ShowFileInFolder(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    return showInFolder(fileName, Failed());
}

bool DesktopTool::EditFile(const QString &fileName)
{
    return ShowFileInFolder(fileName);
}

bool DesktopTool::ShowFileInFolderOrTell(const QString &fileName, QWidget *parent)
{
    if (fileName.isEmpty())
        return false;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(fileName).absolutePath());
    const Failed sayIt = teller(parent, notOpenedTitle(folder), notOpened(folder));
    if (showInFolder(fileName, sayIt))
        return true;
    sayIt(Ending());
    return false;
}

bool DesktopTool::HandOver(const QUrl &url)
{
    // Nobody waits for a failure that comes later: it is said here.
    return handOver(url, teller(nullptr, notOpenedTitle(url), notOpened(url)));
}

void DesktopTool::SetUrlOpener(UrlOpener opener)
{
    g_urlOpener = opener;
}

int DesktopTool::RunningCount()
{
    return g_running;
}

QString DesktopTool::GetNotOpenedHtml(const QUrl &url, const QString &program, int exitCode)
{
    if (!program.isEmpty()) {
        const QString ending = endedWithError(program, exitCode);
        if (url.isLocalFile()) {
            const bool folder = QFileInfo(url.toLocalFile()).isDir();
            return notOpenedPage(ending + QLatin1Char(' ')
                                     + (folder ? QCoreApplication::translate("DesktopTool", "The folder may not have "
                                                                                            "been shown. It is here:")
                                               : QCoreApplication::translate("DesktopTool", "The file may not have "
                                                                                            "been opened. It is here:")),
                                 url, QString());
        }
        if (url.scheme() == QLatin1String("mailto"))
            return notOpenedPage(ending + QLatin1Char(' ')
                                     + QCoreApplication::translate("DesktopTool", "The mail to this address may not "
                                                                                  "have been written:"),
                                 url, url.path());
        return notOpenedPage(ending + QLatin1Char(' ')
                                 + QCoreApplication::translate("DesktopTool", "The address may not have been "
                                                                              "opened:"),
                             url, url.toDisplayString());
    }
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
    return openOrTell(url, teller(parent, notOpenedTitle(url), notOpened(url)));
}

QString DesktopTool::GetNotDisplayedHtml(const QString &fileName, const QString &program, int exitCode)
{
    if (!program.isEmpty())
        return notOpenedPage(endedWithError(program, exitCode) + QLatin1Char(' ')
                                 + QCoreApplication::translate("DesktopTool", "The file was written, but it may not "
                                                                              "have been displayed. It is here:"),
                             QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()), QString());
    return notOpenedPage(QCoreApplication::translate("DesktopTool", "The file was written, but no program could be "
                                                                    "started to display it. It is here:"),
                         QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()), QString());
}

bool DesktopTool::DisplayFile(const QString &fileName, QWidget *parent)
{
    if (fileName.isEmpty())
        return false;
    return openOrTell(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()),
                      teller(parent, QCoreApplication::translate("DesktopTool", "Display file"),
                             [fileName](const Ending &ending) {
                                 return GetNotDisplayedHtml(fileName, ending.program, ending.exitCode);
                             }));
}
