#include "common/desktopsession.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace zt_newdocument {

using ZelTest::DesktopSession;
using ZelTest::runTool;

// Inside the virtual X server: starts the program without a document,
// opens File > New with Ctrl+N, moves from the first group (income and
// expense) to the double-entry group with the arrow key, takes the picture
// of the dialog and accepts the first example; the file-properties dialog
// that follows is accepted as it is; the new book is saved under the name
// given and the program quits.
// Arguments: the program, the file to save, the settings folder, the picture.
int newDocumentSession(int argc, char **argv)
{
    ZelTest::DesktopChild child(argc, argv, "new document");
    if (const int code = child.start(false))
        return code;
    DesktopSession &s = child.session();
    const QString &target = child.file();
    const QString &picture = child.picture();
    const auto windowNamed = &DesktopSession::windowNamed;

    const QString window = s.mainWindow("^Zelmar", 1280, 900);
    if (window.isEmpty())
        return s.failWait(4, "the program's window did not show");

    s.step("File > New");
    QString dialog;
    if (!s.actUntil(
            [&]() {
                runTool("xdotool", {"windowfocus", "--sync", window});
                runTool("xdotool", {"key", "ctrl+n"});
            },
            [&]() { return !(dialog = windowNamed("^Create new file$")).isEmpty(); }))
        return s.failWait(5, "Ctrl+N showed no new-document dialog");
    runTool("xdotool", {"windowfocus", "--sync", dialog});
    // The group list has the focus: the second group is double-entry.
    runTool("xdotool", {"key", "Down"});
    s.step("taking the picture of the dialog");
    if (!s.settled(dialog, picture))
        return s.failWait(6, "no picture of the dialog");
    runTool("xdotool", {"key", "Return"});

    s.step("accepting the file properties");
    QString properties;
    if (!s.waitUntil([&]() { return !(properties = windowNamed("^File and accounting properties")).isEmpty(); }))
        return s.failWait(7, "no file properties after the new document");
    runTool("xdotool", {"windowfocus", "--sync", properties});
    if (!s.actUntil([&]() { runTool("xdotool", {"key", "Return"}); },
                    [&]() { return windowNamed("^File and accounting properties").isEmpty(); }))
        return s.failWait(8, "Return did not close the file properties");

    // The new book is open, to be saved, once the main window's title names
    // the window it stands in as changed ("Zelmar - [... (*)]"): Save is
    // on from then, and a Ctrl+S before finds it off and does nothing (it
    // would be pressed again only a minute later).
    s.step("waiting for the new book's window");
    if (!s.waitUntil([&]() { return runTool("xdotool", {"getwindowname", window}).contains("(*)]"); }))
        return s.failWait(12, "the new book did not open in the main window, to be saved");

    // The main window takes the keyboard back once the dialog is gone; a
    // Ctrl+S lost meanwhile is pressed again.
    s.step("saving");
    QString saveDialog;
    if (!s.actUntil(
            [&]() {
                runTool("xdotool", {"windowfocus", "--sync", window});
                runTool("xdotool", {"key", "ctrl+s"});
            },
            [&]() { return !(saveDialog = windowNamed("^Save")).isEmpty(); }))
        return s.failWait(9, "Ctrl+S showed no save dialog");
    runTool("xdotool", {"windowfocus", "--sync", saveDialog});
    // The file name field has the keyboard once the dialog has settled.
    if (!s.settled(saveDialog))
        return s.failWait(11, "the save dialog did not settle");
    runTool("xdotool", {"key", "ctrl+a"});
    runTool("xdotool", {"type", "--delay", "30", target});
    runTool("xdotool", {"key", "Return"});
    if (!s.waitUntil([&]() { return QFileInfo::exists(target) && windowNamed("^Save").isEmpty(); }))
        return s.failWait(10, "the new book was not saved");
    return s.quit(window, 8);
}

// File > New in the real program on a virtual X display, driven from outside.
class TestNewDocument : public QObject
{
    Q_OBJECT
private slots:
    void newBookFromTheCatalogue()
    {
        ZEL_REQUIRE_DESKTOP_TOOLS();
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QVERIFY2(QFileInfo::exists(bin + "/Examples/examples.cfg"), "the examples catalogue is not built");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath("new-books.qv3");
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("new-document.png");
        QFile::remove(picture);

        QByteArray log;
        QVERIFY2(ZelTest::runUnderXvfb("--new-document", {bin + "/zelmar", target, dir.filePath("home"), picture}, log),
                 log.constData());

        const QImage image(picture);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 200 && image.height() > 200);

        // The saved book is a double-entry book made from the example: its
        // accounts table exists, a categories table (income and expense)
        // does not, and the example's file was left as it was.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/config"));
        env.insert("XDG_DATA_HOME", dir.filePath("home/data"));
        auto tableInfo = [&](const QString &table, int *code) {
            return runTool(bin + "/zelmar",
                           {"-cmd=get_tableinfo", "-cmd_file=" + target, "-cmd_table=" + table, "-cmd_exit=1"}, env,
                           true, code);
        };
        int code = -1;
        const QString accounts = tableInfo("Accounts", &code);
        QCOMPARE(code, 0);
        QVERIFY2(accounts.contains("TableNameXml\tAccounts\r\n"), qPrintable(accounts));
        tableInfo("Categories", &code);
        QVERIFY(code != 0);
        QVERIFY(QFileInfo::exists(bin + "/Examples/double-entry.qv3"));
    }
};

} // namespace zt_newdocument

using zt_newdocument::TestNewDocument;
using zt_newdocument::newDocumentSession;
// ZEL_TEST_STARTS(TestNewDocument, xvfb)
ZEL_TEST_GUILESS(TestNewDocument)
ZEL_TEST_CHILD("--new-document", newDocumentSession)
#include "tst_newdocument.moc"
