#include "common/childprocess.h"
#include "common/scriptedurlopener.h"
#include "common/zeltest.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlghelppageviewer.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace zt_desktoptool {

// Runs a request and says whether it returned before the program it
// started was waited for: a timer due at once fires inside a request that
// runs an event loop while the program runs (holding the window, its
// person's keys kept for later), and only after it returned otherwise.
template <typename Request>
bool returnsAtOnce(Request request)
{
    bool inside = true;
    bool fired = false;
    bool firedInside = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        fired = true;
        firedInside = inside;
    });
    timer.start(0);
    request();
    inside = false;
    while (!fired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return !firedInside;
}

// The child that quits while the opener it asked for still runs (the
// viewer the person reads on a desktop where xdg-open stays): arguments the
// file to display and the file the opener writes its process id to.
int quitWhileOpenerRuns(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString pid = QString::fromLocal8Bit(argv[3]);
    {
        QWidget window;
        window.show();
        if (!DesktopTool::DisplayFile(file, &window))
            return 3;
        // The opener has started once it wrote its id.
        while (QFileInfo(pid).size() == 0) {
            if (DesktopTool::RunningCount() != 1)
                return 4;
            QTest::qWait(20);
        }
    }
    std::printf("quitting with the opener running\n");
    std::fflush(stdout);
    return 0;
}

class TestDesktopTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sendMail_data();
    void sendMail();
    void sendFileByMailEmptyNameRunsNothing();
    void sendFileByMailPassesThePathAsOneArgument_data();
    void sendFileByMailPassesThePathAsOneArgument();
    void sendFileByMailFailureIsSaidOnce_data();
    void sendFileByMailFailureIsSaidOnce();
    void showFileThroughTheFileManager();
    void showFileFallsBackToTheFolder();
    void openFolderStartsOneOpener_data();
    void openFolderStartsOneOpener();
    void nothingOpensInSilence_data();
    void nothingOpensInSilence();
    void notOpenedPageFitsItsContent_data();
    void notOpenedPageFitsItsContent();
    void desktopAnswersWithTheOpenersExitCode_data();
    void desktopAnswersWithTheOpenersExitCode();
    void openerThatStaysLeavesTheWindowFree_data();
    void openerThatStaysLeavesTheWindowFree();
    void openerFailingLaterIsTold_data();
    void openerFailingLaterIsTold();
    void openerThatCannotStartIsTold_data();
    void openerThatCannotStartIsTold();
    void theTextSaysWhetherTheOpenerRan_data();
    void theTextSaysWhetherTheOpenerRan();
    void windowClosedWhileOpenerRuns();
    void manyRequestsInARow();
    void talkativeOpenerIsNotHeld();
    void quitLeavesTheOpenerRunning();

private:
    // A program in the test's own PATH folder that writes its name, then
    // its arguments, one a line, to the log, then runs body.
    void script(const QString &name, const QString &body);
    // The same ending with the exit code given.
    void script(const QString &name, int exitCode);
    // The body of an opener that stays until the test lets it go (at most
    // 20 s), as a viewer run in the foreground stays while it is open.
    static QString staying();
    // Lets every staying opener end.
    void release();
    QStringList logged();

    // The request of the kind named by a test row, over window.
    bool request(const QString &kind, const QString &target, QWidget *window);
    // What a request of the kind asks to open, when the row names none.
    QString targetOf(const QString &kind) const;

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_log;
    QString m_release;
    QByteArray m_oldPath;
};

void TestDesktopTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_bin));
    m_log = m_dir.filePath(QStringLiteral("calls.log"));
    m_release = m_dir.filePath(QStringLiteral("release"));
    m_oldPath = qgetenv("PATH");
    // Only the recording programs: the machine's own opener, mail program
    // or D-Bus client is never asked. The scripts find their tools
    // themselves.
    qputenv("PATH", QFile::encodeName(m_bin));
    qputenv("ZEL_DESKTOP_LOG", QFile::encodeName(m_log));
    qputenv("ZEL_DESKTOP_RELEASE", QFile::encodeName(m_release));
}

void TestDesktopTool::cleanupTestCase()
{
    qputenv("PATH", m_oldPath);
}

void TestDesktopTool::init()
{
    QCOMPARE(DesktopTool::RunningCount(), 0);
    QFile::remove(m_log);
    QFile::remove(m_release);
    for (const QString &name : QDir(m_bin).entryList(QDir::Files))
        QFile::remove(QDir(m_bin).filePath(name));
}

void TestDesktopTool::cleanup()
{
    // Whatever a test left running ends before the next one starts, and
    // what it said is closed.
    release();
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    ZelTestUi::takeNotOpenedPages();
}

void TestDesktopTool::script(const QString &name, const QString &body)
{
    QFile file(QDir(m_bin).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\nPATH=/bin:/usr/bin\necho \"%1\" >> \"$ZEL_DESKTOP_LOG\"\nfor a in \"$@\"; do "
                              "printf '%s\\n' \"$a\" >> \"$ZEL_DESKTOP_LOG\"; done\n%2\n")
                   .arg(name, body)
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther
                                | QFile::ReadOther));
}

void TestDesktopTool::script(const QString &name, int exitCode)
{
    script(name, QStringLiteral("exit %1").arg(exitCode));
}

QString TestDesktopTool::staying()
{
    return QStringLiteral("i=0\nwhile [ ! -e \"$ZEL_DESKTOP_RELEASE\" ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); "
                          "done\nexit 0");
}

void TestDesktopTool::release()
{
    QFile file(m_release);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QStringList TestDesktopTool::logged()
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TestDesktopTool::request(const QString &kind, const QString &target, QWidget *window)
{
    if (kind == QLatin1String("mail"))
        return DesktopTool::SendMail(target, QStringLiteral("Balance"), QString(), window);
    if (kind == QLatin1String("display"))
        return DesktopTool::DisplayFile(target, window);
    if (kind == QLatin1String("folder"))
        return DesktopTool::ShowFileInFolderOrTell(target, window);
    if (kind == QLatin1String("help"))
        return DesktopTool::HandOver(QUrl(target));
    if (kind == QLatin1String("web"))
        return DesktopTool::OpenUrl(QUrl(target), window);
    return DesktopTool::OpenUrl(QUrl::fromLocalFile(target), window);
}

QString TestDesktopTool::targetOf(const QString &kind) const
{
    if (kind == QLatin1String("help") || kind == QLatin1String("web"))
        return QStringLiteral("https://example.test/help");
    if (kind == QLatin1String("mail"))
        return QStringLiteral("info@example.com");
    if (kind == QLatin1String("folder"))
        return m_dir.filePath(QStringLiteral("books.qv3"));
    return m_dir.filePath(QStringLiteral("report.html"));
}

void TestDesktopTool::sendMail_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("url");
    QTest::newRow("recipient only") << QString() << QString() << QStringLiteral("mailto:info@example.com");
    QTest::newRow("two-line body") << QStringLiteral("Balance 2026") << QStringLiteral("Line one\nLine two")
                                   << QStringLiteral("mailto:info@example.com?subject=Balance%202026&body=Line%20one%0ALine%20two");
}

void TestDesktopTool::sendMail()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, url);
    script(QStringLiteral("xdg-open"), 0);
    QVERIFY(DesktopTool::SendMail(QStringLiteral("info@example.com"), subject, body));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QCOMPARE(logged(), (QStringList{QStringLiteral("xdg-open"), url}));
    QCOMPARE(ZelTestUi::takeNotOpenedPages(), QStringList());
}

void TestDesktopTool::sendFileByMailEmptyNameRunsNothing()
{
    script(QStringLiteral("xdg-email"), 0);
    int told = 0;
    QVERIFY(DesktopTool::SendFileByMail(QString(), [&told]() { ++told; }));
    QCOMPARE(DesktopTool::RunningCount(), 0);
    QVERIFY(logged().isEmpty());
    QCOMPARE(told, 0);
}

void TestDesktopTool::sendFileByMailPassesThePathAsOneArgument_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("ledger.qv3");
    // A name that a shell would split or run: it must reach the program as
    // one argument, unchanged.
    QTest::newRow("blanks and quotes") << QStringLiteral("my \"books\" $(touch pwned); 2026.qv3");
}

void TestDesktopTool::sendFileByMailPassesThePathAsOneArgument()
{
    QFETCH(QString, name);
    script(QStringLiteral("xdg-email"), 0);
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const bool ok = DesktopTool::SendFileByMail(name); // relative to the working folder
    QDir::setCurrent(old);
    QVERIFY(ok);
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QCOMPARE(logged(), (QStringList{QStringLiteral("xdg-email"), QStringLiteral("--attach"),
                                    QDir(m_dir.path()).absoluteFilePath(name)}));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("pwned"))));
}

// The mail program's failure reaches the caller once, whenever it comes:
// a non-zero end, one after a while, a crash, no mail program at all; a
// mail program that takes the file says nothing.
void TestDesktopTool::sendFileByMailFailureIsSaidOnce_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("told");
    QTest::newRow("takes the file") << "exit 0" << 0;
    QTest::newRow("non-zero exit") << "exit 3" << 1;
    QTest::newRow("fails after a while") << "sleep 1\nexit 3" << 1;
    QTest::newRow("crashes") << "kill -KILL $$" << 1;
    QTest::newRow("no mail program") << QString() << 1;
}

void TestDesktopTool::sendFileByMailFailureIsSaidOnce()
{
    QFETCH(QString, body);
    QFETCH(int, told);
    if (!body.isNull())
        script(QStringLiteral("xdg-email"), body);
    int said = 0;
    bool handedOver = false;
    QVERIFY2(returnsAtOnce([&]() {
                 handedOver = DesktopTool::SendFileByMail(m_dir.filePath(QStringLiteral("ledger.qv3")),
                                                          [&said]() { ++said; });
             }),
             "the request waited for the mail program");
    // Nothing is known before the program's end is seen.
    QVERIFY(handedOver || said == 1);
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QCOMPARE(said, told);
}

void TestDesktopTool::showFileThroughTheFileManager()
{
    script(QStringLiteral("dbus-send"), 0);
    script(QStringLiteral("xdg-open"), 0);
    const QString file = m_dir.filePath(QStringLiteral("books, 2026.qv3"));
    QVERIFY(DesktopTool::ShowFileInFolder(file));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    const QStringList calls = logged();
    QCOMPARE(calls.first(), QStringLiteral("dbus-send"));
    QVERIFY(!calls.contains(QStringLiteral("xdg-open")));
    QVERIFY(calls.contains(QStringLiteral("org.freedesktop.FileManager1.ShowItems")));
    // One array item: the comma of the name stays encoded.
    const QString item = QStringLiteral("array:string:")
        + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).replace(QLatin1Char(','), QLatin1String("%2C"));
    QVERIFY2(calls.contains(item), qPrintable(calls.join(QLatin1Char('|'))));
    QVERIFY(!item.mid(13).contains(QLatin1Char(',')));
}

void TestDesktopTool::showFileFallsBackToTheFolder()
{
    script(QStringLiteral("dbus-send"), 1);
    script(QStringLiteral("xdg-open"), 0);
    const QString file = m_dir.filePath(QStringLiteral("ledger.qv3"));
    QVERIFY(DesktopTool::EditFile(file));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    const QStringList calls = logged();
    const int open = calls.indexOf(QStringLiteral("xdg-open"));
    QVERIFY(open > 0);
    QCOMPARE(calls.mid(open), (QStringList{QStringLiteral("xdg-open"), m_dir.path()}));
    // Neither works: ShowFileInFolder itself says nothing.
    init();
    script(QStringLiteral("dbus-send"), 1);
    script(QStringLiteral("xdg-open"), 4);
    QWidget window;
    window.show();
    QVERIFY(DesktopTool::ShowFileInFolder(file));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QCOMPARE(logged().count(QStringLiteral("xdg-open")), 1);
    QCOMPARE(ZelTestUi::takeNotOpenedPages(), QStringList());
    QVERIFY(!DesktopTool::ShowFileInFolder(QString()));
}

// File > Open folder and the filter managers' Modify: the file manager
// first, and the desktop's opener on the folder only after the file
// manager has ended without showing it; never two openers for one
// request, and a folder nothing showed is said once, with its place.
void TestDesktopTool::openFolderStartsOneOpener_data()
{
    QTest::addColumn<int>("fileManager"); // exit code of dbus-send; -1: none
    QTest::addColumn<int>("opener");      // exit code of xdg-open; -1: none
    QTest::addColumn<int>("openers");
    QTest::addColumn<bool>("told");
    QTest::newRow("file manager shows it") << 0 << 0 << 0 << false;
    QTest::newRow("file manager refuses, folder opens") << 1 << 0 << 1 << false;
    QTest::newRow("nothing shows it") << 1 << 4 << 1 << true;
    QTest::newRow("no file manager, folder opens") << -1 << 0 << 1 << false;
    QTest::newRow("no file manager, opener fails") << -1 << 4 << 1 << true;
    QTest::newRow("no file manager, no opener") << -1 << -1 << 0 << true;
}

void TestDesktopTool::openFolderStartsOneOpener()
{
    QFETCH(int, fileManager);
    QFETCH(int, opener);
    QFETCH(int, openers);
    QFETCH(bool, told);
    // The file manager takes a while to answer: the opener must not start
    // before it has.
    if (fileManager >= 0)
        script(QStringLiteral("dbus-send"),
               QStringLiteral("sleep 1\necho 'dbus-send ended' >> \"$ZEL_DESKTOP_LOG\"\nexit %1").arg(fileManager));
    if (opener >= 0)
        script(QStringLiteral("xdg-open"), opener);
    const QString file = m_dir.filePath(QStringLiteral("books 2026.qv3"));
    QWidget window;
    window.show();
    bool handedOver = false;
    QVERIFY2(returnsAtOnce([&]() { handedOver = DesktopTool::ShowFileInFolderOrTell(file, &window); }),
             "Open folder waited for the desktop");
    QVERIFY(handedOver);
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    const QStringList calls = logged();
    QCOMPARE(calls.count(QStringLiteral("xdg-open")), openers);
    QCOMPARE(calls.count(QStringLiteral("dbus-send")), fileManager >= 0 ? 1 : 0);
    if (openers > 0) {
        const int open = calls.indexOf(QStringLiteral("xdg-open"));
        QCOMPARE(calls.mid(open), (QStringList{QStringLiteral("xdg-open"), m_dir.path()}));
        if (fileManager >= 0)
            QVERIFY2(calls.indexOf(QStringLiteral("dbus-send ended")) < open, qPrintable(calls.join('|')));
    }
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), told ? 1 : 0);
    if (told)
        QVERIFY2(pages.first().contains(QDir::toNativeSeparators(m_dir.path())), qPrintable(pages.first()));
}

// Whatever the desktop has no program for is said in a page over the
// window that asked, naming what it was: a file or a folder with its place,
// a mail with its address, any other address as it is. What opens says
// nothing.
void TestDesktopTool::nothingOpensInSilence_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("told");
    const QString file = m_dir.filePath(QStringLiteral("invoice 7.pdf"));
    const QString display = m_dir.filePath(QStringLiteral("report.html"));
    for (const bool opens : {false, true}) {
        const QString tag = opens ? QStringLiteral(", opens") : QStringLiteral(", no program");
        QTest::newRow(qPrintable(QStringLiteral("display file") + tag))
            << "display" << opens << QUrl::fromLocalFile(display) << "The file was written"
            << QDir::toNativeSeparators(display);
        QTest::newRow(qPrintable(QStringLiteral("file") + tag))
            << "open" << opens << QUrl::fromLocalFile(file) << "the file" << QDir::toNativeSeparators(file);
        QTest::newRow(qPrintable(QStringLiteral("folder") + tag))
            << "open" << opens << QUrl::fromLocalFile(m_dir.path()) << "the folder"
            << QDir::toNativeSeparators(m_dir.path());
        QTest::newRow(qPrintable(QStringLiteral("mail") + tag))
            << "mail" << opens << QUrl(QStringLiteral("mailto:info@example.com?subject=Balance")) << "mail"
            << "info@example.com";
        QTest::newRow(qPrintable(QStringLiteral("web address") + tag))
            << "open" << opens << QUrl(QStringLiteral("https://example.test/a?b=1")) << "address"
            << "https://example.test/a?b=1";
    }
}

void TestDesktopTool::nothingOpensInSilence()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    QFETCH(QUrl, url);
    QFETCH(QString, lead);
    QFETCH(QString, told);
    QWidget window;
    window.show();
    ZelTestUi::ScriptedUrlOpener opener(opens);
    bool result = false;
    if (kind == QLatin1String("mail"))
        result = DesktopTool::SendMail(QStringLiteral("info@example.com"), QStringLiteral("Balance"), QString(),
                                       &window);
    else if (kind == QLatin1String("display"))
        result = DesktopTool::DisplayFile(url.toLocalFile(), &window);
    else
        result = DesktopTool::OpenUrl(url, &window);
    QCOMPARE(result, opens);
    QCOMPARE(opener.asked(), QList<QUrl>{url});
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    if (opens) {
        QCOMPARE(pages, QStringList());
        return;
    }
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages.first().contains(told), qPrintable(pages.first()));
    QVERIFY2(pages.first().contains(lead), qPrintable(pages.first()));
}

// The page that says what could not be opened shows its few lines whole,
// without room to spare, and offers to close it: there is nothing to print.
void TestDesktopTool::notOpenedPageFitsItsContent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("folder") << "open" << QUrl::fromLocalFile(m_dir.path());
    QTest::newRow("long web address")
        << "open"
        << QUrl(QStringLiteral("https://example.test/") + QString(60, QLatin1Char('a')) + QStringLiteral("/")
                + QString(60, QLatin1Char('b')) + QStringLiteral("?page=") + QString(40, QLatin1Char('7')));
    QTest::newRow("display file") << "display" << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("report.html")));
}

void TestDesktopTool::notOpenedPageFitsItsContent()
{
    QFETCH(QString, kind);
    QFETCH(QUrl, url);
    ZelTestUi::ScriptedUrlOpener opener(false);
    QWidget window;
    window.setGeometry(100, 100, 1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (kind == QLatin1String("display"))
        QVERIFY(!DesktopTool::DisplayFile(url.toLocalFile(), &window));
    else
        QVERIFY(!DesktopTool::OpenUrl(url, &window));
    auto *viewer = window.findChild<DlgHelpPageViewer *>();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const QList<QAbstractButton *> buttons = viewer->buttonBox->buttons();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(viewer->buttonBox->standardButton(buttons.first()), QDialogButtonBox::Close);
    const QTextEdit *text = viewer->textEdit;
    QCOMPARE(text->verticalScrollBar()->maximum(), 0);
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    const int spare = text->viewport()->height() - qCeil(text->document()->size().height());
    QVERIFY2(spare < text->fontMetrics().lineSpacing(),
             qPrintable(QStringLiteral("%1 pixels below the text").arg(spare)));
    QVERIFY(viewer->frameGeometry().width() <= window.screen()->availableGeometry().width());
    viewer->close();
}

// The desktop's opener starts on any desktop, a bare window manager too:
// only its exit code says whether a program took the address. A non-zero
// end, or no opener at all, is said in the page over the window; the
// address reaches the opener as one argument.
void TestDesktopTool::desktopAnswersWithTheOpenersExitCode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("argument");
    // A name a shell would split and cut: it must reach the opener whole.
    const QString display = m_dir.filePath(QStringLiteral("report \"1\"; 2026 *.html"));
    for (const int exitCode : {3, 0, -1}) {
        const QString tag = exitCode < 0 ? QStringLiteral(", no opener")
                                         : QStringLiteral(", exit %1").arg(exitCode);
        QTest::newRow(qPrintable(QStringLiteral("folder") + tag)) << "folder" << exitCode << m_dir.path();
        QTest::newRow(qPrintable(QStringLiteral("web page") + tag))
            << "web" << exitCode << "https://example.test/manual?lang=en";
        QTest::newRow(qPrintable(QStringLiteral("mail") + tag))
            << "mail" << exitCode << "mailto:info@example.com?subject=Balance";
        QTest::newRow(qPrintable(QStringLiteral("display file") + tag)) << "display" << exitCode << display;
    }
}

void TestDesktopTool::desktopAnswersWithTheOpenersExitCode()
{
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, argument);
    if (exitCode >= 0)
        script(QStringLiteral("xdg-open"), exitCode);
    QWidget window;
    window.show();
    bool result = false;
    if (kind == QLatin1String("mail"))
        result = DesktopTool::SendMail(QStringLiteral("info@example.com"), QStringLiteral("Balance"), QString(),
                                       &window);
    else if (kind == QLatin1String("display"))
        result = DesktopTool::DisplayFile(argument, &window);
    else if (kind == QLatin1String("folder"))
        result = DesktopTool::OpenUrl(QUrl::fromLocalFile(argument), &window);
    else
        result = DesktopTool::OpenUrl(QUrl(argument), &window);
    // Handed over: the answer comes with the opener's end.
    if (exitCode == 0)
        QVERIFY(result);
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QCOMPARE(logged(), exitCode < 0 ? QStringList() : (QStringList{QStringLiteral("xdg-open"), argument}));
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), exitCode == 0 ? 0 : 1);
}

// On a desktop xdg-utils does not know, the opener runs the viewer in the
// foreground and stays until it is closed. Every way to the desktop
// returns at once, the window takes the keys typed next, and nothing is
// said while the viewer is open or after it closed well.
void TestDesktopTool::openerThatStaysLeavesTheWindowFree_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::newRow("open file") << "open" << m_dir.filePath(QStringLiteral("invoice 7.pdf"));
    QTest::newRow("display written file") << "display" << m_dir.filePath(QStringLiteral("report.html"));
    QTest::newRow("open folder") << "folder" << m_dir.filePath(QStringLiteral("books.qv3"));
    QTest::newRow("mail") << "mail" << "info@example.com";
    QTest::newRow("link") << "web" << "https://example.test/rent";
    QTest::newRow("help page") << "help" << "https://example.test/help/topic/f1";
}

void TestDesktopTool::openerThatStaysLeavesTheWindowFree()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    script(QStringLiteral("xdg-open"), staying());
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    bool handedOver = false;
    QVERIFY2(returnsAtOnce([&]() { handedOver = request(kind, target, &window); }),
             "the request waited for the opener");
    QVERIFY(handedOver);
    QTest::keyClicks(edit, QStringLiteral("Rent"));
    QCOMPARE(edit->text(), QStringLiteral("Rent"));
    QTRY_VERIFY(logged().contains(QStringLiteral("xdg-open")));
    QCOMPARE(DesktopTool::RunningCount(), 1);
    QCOMPARE(ZelTestUi::takeNotOpenedPages(), QStringList());
    // The viewer closed: its opener ends well, and is let go.
    release();
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QCOMPARE(ZelTestUi::takeNotOpenedPages(), QStringList());
    QCOMPARE(logged().count(QStringLiteral("xdg-open")), 1);
}

// An opener that fails after a while, long after the request returned
// (and after any wait a window could afford): the page comes then, over
// the window that asked, naming what could not be opened.
void TestDesktopTool::openerFailingLaterIsTold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("told");
    const QString fails = QStringLiteral("sleep 1\nexit 3");
    const QString file = m_dir.filePath(QStringLiteral("invoice 7.pdf"));
    const QString written = m_dir.filePath(QStringLiteral("report.html"));
    QTest::newRow("open file") << "open" << file << fails << QDir::toNativeSeparators(file);
    QTest::newRow("display written file") << "display" << written << fails << QDir::toNativeSeparators(written);
    QTest::newRow("open folder") << "folder" << m_dir.filePath(QStringLiteral("books.qv3")) << fails
                                 << QDir::toNativeSeparators(m_dir.path());
    QTest::newRow("mail") << "mail" << "info@example.com" << fails << "info@example.com";
    QTest::newRow("link") << "web" << "https://example.test/rent" << fails << "https://example.test/rent";
    QTest::newRow("help page") << "help" << "https://example.test/help/topic/f1" << fails
                               << "https://example.test/help/topic/f1";
    QTest::newRow("viewer killed") << "display" << written << "sleep 1\nkill -KILL $$"
                                   << QDir::toNativeSeparators(written);
}

void TestDesktopTool::openerFailingLaterIsTold()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, body);
    QFETCH(QString, told);
    script(QStringLiteral("xdg-open"), body);
    QWidget window;
    window.show();
    bool handedOver = false;
    QVERIFY2(returnsAtOnce([&]() { handedOver = request(kind, target, &window); }),
             "the request waited for the opener");
    QVERIFY(handedOver);
    QTRY_COMPARE_WITH_TIMEOUT(DesktopTool::RunningCount(), 0, 60000);
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages.first().contains(told), qPrintable(pages.first()));
    QCOMPARE(logged().count(QStringLiteral("xdg-open")), 1);
}

// An opener that cannot start at all, however that shows: the page comes.
void TestDesktopTool::openerThatCannotStartIsTold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    for (const char *kind : {"open", "display", "folder", "help"}) {
        for (const char *how : {"none", "not executable", "no interpreter"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(how))))
                << kind << how;
    }
}

void TestDesktopTool::openerThatCannotStartIsTold()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    const QString opener = QDir(m_bin).filePath(QStringLiteral("xdg-open"));
    if (how == QLatin1String("not executable")) {
        script(QStringLiteral("xdg-open"), 0);
        QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner));
    } else if (how == QLatin1String("no interpreter")) {
        QFile file(opener);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/nonexistent/interpreter\nexit 0\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString target = targetOf(kind);
    QWidget window;
    window.show();
    QVERIFY(returnsAtOnce([&]() { request(kind, target, &window); }));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), 1);
    QVERIFY(logged().isEmpty());
}

// A program that started and ended with an error (a viewer that opened and
// failed, or an opener that found nothing) is not a program that could not
// be started: the page names the program and its exit code, and only a
// program that never ran is "No program could be started".
void TestDesktopTool::theTextSaysWhetherTheOpenerRan_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("notSaid");
    const QString ran = QStringLiteral("The program \"xdg-open\" ended with an error");
    const QString notStarted = QStringLiteral("could be started");
    for (const char *kind : {"open", "display", "folder", "mail", "web", "help"}) {
        const auto name = [kind](const char *how) {
            return qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(how)));
        };
        QTest::newRow(name("exit 3")) << kind << "exit 3" << ran + QStringLiteral(" (exit code 3).") << notStarted;
        QTest::newRow(name("false")) << kind << "/bin/false" << ran + QStringLiteral(" (exit code 1).") << notStarted;
        QTest::newRow(name("killed")) << kind << "kill -KILL $$" << ran + QStringLiteral(". ") << notStarted;
        QTest::newRow(name("none")) << kind << QString() << notStarted << ran;
    }
}

void TestDesktopTool::theTextSaysWhetherTheOpenerRan()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(QString, said);
    QFETCH(QString, notSaid);
    if (how == QLatin1String("/bin/false"))
        QVERIFY(QFile::link(QStringLiteral("/bin/false"), QDir(m_bin).filePath(QStringLiteral("xdg-open"))));
    else if (!how.isEmpty())
        script(QStringLiteral("xdg-open"), how);
    const QString target = targetOf(kind);
    QWidget window;
    window.show();
    QVERIFY(returnsAtOnce([&]() { request(kind, target, &window); }));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), 1);
    const QString page = pages.first();
    QVERIFY2(page.contains(said), qPrintable(page));
    QVERIFY2(!page.contains(notSaid, Qt::CaseInsensitive), qPrintable(page));
    // What could not be opened is still named.
    const QString named = kind == QLatin1String("folder") ? QDir::toNativeSeparators(m_dir.path())
                          : kind == QLatin1String("mail") || kind == QLatin1String("help") || kind == QLatin1String("web")
                              ? target
                              : QDir::toNativeSeparators(target);
    QVERIFY2(page.contains(named), qPrintable(page));
}

// The window that asked may be gone when the opener fails: the page comes
// over what is left, and nothing refers to the window that went.
void TestDesktopTool::windowClosedWhileOpenerRuns()
{
    script(QStringLiteral("xdg-open"), QStringLiteral("sleep 1\nexit 3"));
    const QString file = m_dir.filePath(QStringLiteral("report.html"));
    const QString folderFile = m_dir.filePath(QStringLiteral("books.qv3"));
    auto *window = new QWidget;
    window->show();
    QVERIFY(DesktopTool::DisplayFile(file, window));
    QVERIFY(DesktopTool::OpenUrl(QUrl::fromLocalFile(file), window));
    QVERIFY(DesktopTool::ShowFileInFolderOrTell(folderFile, window));
    // One closed and kept, as a dialog is after its answer.
    QWidget hidden;
    hidden.show();
    QVERIFY(DesktopTool::DisplayFile(file, &hidden));
    hidden.hide();
    delete window;
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), 4);
    QVERIFY(hidden.findChildren<DlgHelpPageViewer *>().isEmpty());
}

// Many requests in a row: each starts its own opener at once, each
// failure is said once and names its own file, and every opener is let go.
void TestDesktopTool::manyRequestsInARow()
{
    // The opener refuses the files named "bad".
    script(QStringLiteral("xdg-open"), QStringLiteral("sleep 1\ncase \"$1\" in *bad*) exit 3;; esac\nexit 0"));
    QWidget window;
    window.show();
    const int count = 24;
    QStringList bad;
    QVERIFY(returnsAtOnce([&]() {
        for (int i = 0; i < count; ++i) {
            const QString file = m_dir.filePath(QStringLiteral("%1 %2.html").arg(i % 3 ? "good" : "bad").arg(i));
            if (i % 3 == 0)
                bad << QDir::toNativeSeparators(file);
            QVERIFY(DesktopTool::DisplayFile(file, &window));
        }
    }));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QCOMPARE(logged().count(QStringLiteral("xdg-open")), count);
    QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), bad.size());
    for (const QString &name : bad) {
        int naming = 0;
        for (const QString &page : pages)
            naming += page.contains(name + QLatin1Char('\n')) || page.endsWith(name);
        QVERIFY2(naming == 1, qPrintable(name));
    }
}

// An opener, or a viewer it runs in the foreground, that writes a lot: it
// is never stopped by a full pipe that nobody reads, and ends.
void TestDesktopTool::talkativeOpenerIsNotHeld()
{
    script(QStringLiteral("xdg-open"),
           QStringLiteral("head -c 4194304 /dev/zero | tr '\\0' x\nhead -c 4194304 /dev/zero | tr '\\0' y >&2\n"
                          "echo talked >> \"$ZEL_DESKTOP_LOG\"\nexit 0"));
    QWidget window;
    window.show();
    QVERIFY(DesktopTool::DisplayFile(m_dir.filePath(QStringLiteral("report.html")), &window));
    QTRY_COMPARE(DesktopTool::RunningCount(), 0);
    QVERIFY(logged().contains(QStringLiteral("talked")));
    QCOMPARE(ZelTestUi::takeNotOpenedPages(), QStringList());
}

// The program quits while an opener still runs (the viewer the person is
// reading): the program ends well and leaves the viewer running.
void TestDesktopTool::quitLeavesTheOpenerRunning()
{
    const QString pidFile = m_dir.filePath(QStringLiteral("opener.pid"));
    QFile::remove(pidFile);
    script(QStringLiteral("xdg-open"),
           QStringLiteral("echo $$ > \"%1\"\n").arg(pidFile) + staying());
    const ZelTest::ProgramResult child = ZelTest::runProgram(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--desktoptool-quit"), m_dir.filePath(QStringLiteral("report.html")), pidFile});
    QVERIFY2(child.code == 0, child.out.constData());
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pid = file.readAll().trimmed();
    QVERIFY(!pid.isEmpty());
    // Still running, not a zombie: /proc/<pid>/stat says its state.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    QVERIFY2(stat.open(QIODevice::ReadOnly), "the opener was ended when the program quit");
    const QByteArray state = stat.readAll();
    stat.close();
    const int after = state.lastIndexOf(')');
    QVERIFY(after > 0);
    QVERIFY2(state.mid(after + 2, 1) != "Z", state.constData());
    // Its viewer closes; it ends on its own (and whoever took it over
    // collects it).
    release();
    QTRY_VERIFY(!stat.open(QIODevice::ReadOnly) || [&stat]() {
        const QByteArray now = stat.readAll();
        stat.close();
        return now.mid(now.lastIndexOf(')') + 2, 1) == "Z";
    }());
}

} // namespace zt_desktoptool

using zt_desktoptool::quitWhileOpenerRuns;
using zt_desktoptool::TestDesktopTool;

ZEL_TEST(TestDesktopTool)
ZEL_TEST_CHILD("--desktoptool-quit", quitWhileOpenerRuns)
#include "tst_desktoptool.moc"
