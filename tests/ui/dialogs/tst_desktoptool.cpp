#include "common/scriptedurlopener.h"
#include "common/zeltest.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlghelppageviewer.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace zt_desktoptool {

class TestDesktopTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void sendMail_data();
    void sendMail();
    void sendFileByMailEmptyNameRunsNothing();
    void sendFileByMailPassesThePathAsOneArgument_data();
    void sendFileByMailPassesThePathAsOneArgument();
    void sendFileByMailFailures_data();
    void sendFileByMailFailures();
    void showFileThroughTheFileManager();
    void showFileFallsBackToTheFolder();
    void nothingOpensInSilence_data();
    void nothingOpensInSilence();
    void notOpenedPageFitsItsContent_data();
    void notOpenedPageFitsItsContent();
    void desktopAnswersWithTheOpenersExitCode_data();
    void desktopAnswersWithTheOpenersExitCode();

private:
    // A program on PATH that writes its arguments, one a line, to the log
    // and ends with the exit code given.
    void script(const QString &name, int exitCode);
    QStringList logged();

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_log;
    QByteArray m_oldPath;
};

void TestDesktopTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_bin));
    m_log = m_dir.filePath(QStringLiteral("calls.log"));
    m_oldPath = qgetenv("PATH");
    // Only the recording programs and the shell they need.
    qputenv("PATH", m_bin.toLocal8Bit() + ":/bin:/usr/bin");
    qputenv("ZEL_DESKTOP_LOG", m_log.toLocal8Bit());
    DesktopTool::WaitMs = 10000;
}

void TestDesktopTool::cleanupTestCase()
{
    qputenv("PATH", m_oldPath);
}

void TestDesktopTool::init()
{
    QFile::remove(m_log);
    for (const QString &name : QDir(m_bin).entryList(QDir::Files))
        QFile::remove(QDir(m_bin).filePath(name));
}

void TestDesktopTool::script(const QString &name, int exitCode)
{
    QFile file(QDir(m_bin).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho \"%1\" >> \"$ZEL_DESKTOP_LOG\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" "
                              ">> \"$ZEL_DESKTOP_LOG\"; done\nexit %2\n")
                   .arg(name)
                   .arg(exitCode)
                   .toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther
                                | QFile::ReadOther));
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
    QCOMPARE(logged(), (QStringList{QStringLiteral("xdg-open"), url}));
}

void TestDesktopTool::sendFileByMailEmptyNameRunsNothing()
{
    script(QStringLiteral("xdg-email"), 0);
    QVERIFY(DesktopTool::SendFileByMail(QString()));
    QVERIFY(logged().isEmpty());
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
    QCOMPARE(logged(), (QStringList{QStringLiteral("xdg-email"), QStringLiteral("--attach"),
                                    QDir(m_dir.path()).absoluteFilePath(name)}));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("pwned"))));
}

void TestDesktopTool::sendFileByMailFailures_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("non-zero exit") << 3;
    QTest::newRow("no mail program") << -1;
}

void TestDesktopTool::sendFileByMailFailures()
{
    QFETCH(int, exitCode);
    if (exitCode >= 0)
        script(QStringLiteral("xdg-email"), exitCode);
    QVERIFY(!DesktopTool::SendFileByMail(m_dir.filePath(QStringLiteral("ledger.qv3"))));
}

void TestDesktopTool::showFileThroughTheFileManager()
{
    script(QStringLiteral("dbus-send"), 0);
    script(QStringLiteral("xdg-open"), 0);
    const QString file = m_dir.filePath(QStringLiteral("books, 2026.qv3"));
    QVERIFY(DesktopTool::ShowFileInFolder(file));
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
    const QStringList calls = logged();
    const int open = calls.indexOf(QStringLiteral("xdg-open"));
    QVERIFY(open > 0);
    QCOMPARE(calls.mid(open), (QStringList{QStringLiteral("xdg-open"), m_dir.path()}));
    // Neither works: a failure the window can report.
    init();
    script(QStringLiteral("dbus-send"), 1);
    script(QStringLiteral("xdg-open"), 4);
    QVERIFY(!DesktopTool::ShowFileInFolder(file));
    QVERIFY(!DesktopTool::ShowFileInFolder(QString()));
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
    QCOMPARE(result, exitCode == 0);
    QCOMPARE(logged(), exitCode < 0 ? QStringList() : (QStringList{QStringLiteral("xdg-open"), argument}));
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    QCOMPARE(pages.size(), exitCode == 0 ? 0 : 1);
}

} // namespace zt_desktoptool

using zt_desktoptool::TestDesktopTool;

ZEL_TEST(TestDesktopTool)
#include "tst_desktoptool.moc"
