#include "common/desktopsession.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace zt_desktopshell {

// How long the session waits for something the program shows (a window, a
// caption, a screenshot with the program in it) before it gives up with a
// message. Only such polls have a deadline: a program's end is waited for
// however long a loaded machine takes, bounded by the test's CTest TIMEOUT
// (tests/CMakeLists.txt), which is longer than this.
const int kShowMinutes = 5;

// Runs a program with its arguments to its end; its standard output, or a
// null text when it did not end well (said on standard error unless quiet).
QString runTool(const QString &program, const QStringList &args,
                const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), bool quiet = false)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(-1)) {
        std::fprintf(stderr, "desktop shell: %s %s did not run: %s\n", qPrintable(program),
                     qPrintable(args.join(' ')), qPrintable(process.errorString()));
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!quiet)
            std::fprintf(stderr, "desktop shell: %s %s failed: %s\n", qPrintable(program),
                         qPrintable(args.join(' ')), process.readAllStandardError().constData());
        return QString();
    }
    QString output(QLatin1String(""));  // empty, not null: the run went well
    output += QString::fromUtf8(process.readAllStandardOutput());
    Q_ASSERT(!output.isNull());
    return output;
}

// Inside the virtual X server: starts the program on the document, waits
// for its window, takes the screenshot, then types a first name into the
// current cell; finds "Claire" with Ctrl+F (second screenshot, the find
// dialog over the found cell), closes the dialog and types a new name over
// the found cell; saves with Ctrl+S and quits with Ctrl+Q, as a person would.
// Arguments: the program, the document, the settings folder, the two pictures.
int desktopShellSession(int argc, char **argv)
{
    ZelTest::DesktopChild child(argc, argv, "desktop shell", 1);
    if (const int code = child.start())
        return code;
    QProcess &zelmar = child.session().program();
    const QString &document = child.file();
    const QString &picture = child.picture();
    const QString &findPicture = child.more(0);
    // Each step said as it begins (the test passes the lines on at once).
    auto step = [](const char *what) {
        std::printf("desktop shell: %s\n", what);
        std::fflush(stdout);
    };
    auto fail = [&zelmar](int code, const char *what) {
        std::fprintf(stderr, "desktop shell: %s\n", what);
        zelmar.kill();
        zelmar.waitForFinished();
        return code;
    };
    // Waits for what the program shows, not for a fixed time: a loaded
    // machine may take long to show a window, to repaint or to save. Polled
    // while the program runs (its end is noticed at once), for at most
    // kShowMinutes: there is no program's end to wait for instead.
    auto waitUntil = [&zelmar](const std::function<bool()> &done, qint64 timeoutMs = kShowMinutes * 60000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (zelmar.state() == QProcess::NotRunning || zelmar.waitForFinished(100))
                return false;
            if (timer.elapsed() > timeoutMs)
                return false;
        }
        return true;
    };
    // Keys sent again, each minute, until what they do shows (for at most
    // kShowMinutes): on a loaded machine the X server or the program, still
    // settling, has been seen to drop the first keys for good. Only keys
    // that do no harm when they arrive twice are sent so.
    auto actUntil = [&](const std::function<void()> &act, const std::function<bool()> &done) {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            act();
            const qint64 left = kShowMinutes * 60000 - timer.elapsed();
            if (waitUntil(done, qMin<qint64>(60000, left)))
                return true;
            if (zelmar.state() == QProcess::NotRunning || timer.elapsed() >= kShowMinutes * 60000)
                return false;
            std::printf("desktop shell: nothing changed after a minute, the keys are sent again\n");
            std::fflush(stdout);
        }
    };
    // The failure of a wait: what did not show, and why; the screen as it
    // was then is kept beside the screenshot, as "...-failed.png".
    auto failWait = [&](int code, const char *what) {
        const QString shot = QString(picture).replace(QLatin1String(".png"), QLatin1String("-failed.png"));
        if (!runTool("import", {"-window", "root", shot}).isNull())
            std::printf("desktop shell: the screen then: %s\n", qPrintable(shot));
        const QByteArray why = zelmar.state() == QProcess::NotRunning
                                   ? QByteArray(what) + " (the program ended first)"
                                   : QByteArray(what) + " within " + QByteArray::number(kShowMinutes) + " minutes";
        return fail(code, why.constData());
    };
    // The first visible window whose name matches, or an empty text.
    auto windowNamed = [](const QString &pattern) {
        return runTool("xdotool", {"search", "--onlyvisible", "--name", pattern},
                       QProcessEnvironment::systemEnvironment(), true)
            .split('\n', Qt::SkipEmptyParts)
            .value(0)
            .trimmed();
    };

    // The main window's caption names the active document window.
    const QString title = "\\[.*" + QRegularExpression::escape(QFileInfo(document).fileName()) + "\\]";
    QString window;
    step("waiting for the program's window");
    if (!waitUntil([&]() { return !(window = windowNamed(title)).isEmpty(); }))
        return failWait(4, "the program's window did not show");
    std::printf("window title: %s\n", qPrintable(runTool("xdotool", {"getwindowname", window}).trimmed()));
    // Moved and enlarged to fill the screen, as a person would before
    // working (the virtual server has no window manager to maximise it).
    runTool("xdotool", {"windowmove", "--sync", window, "0", "0"});
    runTool("xdotool", {"windowsize", "--sync", window, "1280", "900"});
    step("taking the screenshot");
    // Taken again until the program has painted its window onto the screen
    // and laid it out at its new size (two pictures in a row the same).
    QImage image;
    auto painted = [&picture, &image]() {
        if (!ZelTest::pictureRepeats("root", image, picture))
            return false;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 50; y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        return colours.size() >= 50;
    };
    if (!waitUntil(painted))
        return failWait(5, "no screenshot with the program's window");

    step("typing a first name");
    auto modified = [&window]() {
        return runTool("xdotool", {"getwindowname", window}).contains(QLatin1String("(*)"));
    };
    // Typed again only when the first keys were lost: the cell and the
    // caption are unchanged.
    bool typed = true;
    auto typeName = [&]() {
        runTool("xdotool", {"windowfocus", "--sync", window});
        // A click on the first name of row 1 (the window fills the screen,
        // the document window fills the work area; the first name is the
        // second column of the Base view, after the salutation), as a
        // person clicks into the grid before typing: on a loaded machine
        // the grid has been seen without the keyboard focus after the
        // window opened, every key lost until a click.
        runTool("xdotool", {"mousemove", "--window", window, "--sync", "206", "191"});
        runTool("xdotool", {"click", "1"});
        typed = !runTool("xdotool", {"type", "--delay", "60", "Zoe"}).isNull() && typed;
        runTool("xdotool", {"key", "Return"});
    };
    if (!actUntil(typeName, modified))
        return failWait(10, "the typed name did not change the document");
    if (!typed)
        return fail(6, "typing failed");

    // Find: the dialog opens with the current cell's text selected; the
    // typed name replaces it, Return presses "Find next".
    step("finding Claire");
    QString findDialog;
    if (!actUntil([]() { runTool("xdotool", {"key", "ctrl+f"}); },
                  [&]() { return !(findDialog = windowNamed("^Find")).isEmpty(); }))
        return failWait(9, "Ctrl+F showed no find dialog");
    // What is typed next goes to the dialog once it has the focus.
    runTool("xdotool", {"windowfocus", "--sync", findDialog});
    QImage look;
    if (!waitUntil([&]() { return ZelTest::pictureRepeats(findDialog, look); }))
        return failWait(13, "the find dialog did not settle");
    runTool("xdotool", {"key", "ctrl+a"});
    runTool("xdotool", {"type", "--delay", "60", "Claire"});
    runTool("xdotool", {"key", "Return"});
    look = QImage();
    if (!waitUntil([&]() { return ZelTest::pictureRepeats("root", look, findPicture); }))
        return fail(5, "no screenshot of the find");
    step("closing the find dialog");
    if (!actUntil([&]() { runTool("xdotool", {"windowfocus", "--sync", findDialog}); runTool("xdotool", {"key", "Escape"}); },
                  [&]() { return windowNamed("^Find").isEmpty(); }))
        return failWait(11, "Escape did not close the find dialog");
    runTool("xdotool", {"windowfocus", "--sync", window});
    // The found cell is current: what is typed now lands in it.
    runTool("xdotool", {"type", "--delay", "60", "Clara"});
    runTool("xdotool", {"key", "Return"});
    // Saved once the typed name is in (the window settled).
    look = QImage();
    if (!waitUntil([&]() { return ZelTest::pictureRepeats(window, look); }))
        return failWait(14, "the window did not settle after the typed name");
    step("saving");
    if (!actUntil([]() { runTool("xdotool", {"key", "ctrl+s"}); }, [&modified]() { return !modified(); }))
        return failWait(12, "Ctrl+S did not save the document");
    step("quitting");
    // The program's end is waited for however long it takes (the bound is
    // the test's CTest TIMEOUT); Ctrl+Q is pressed again each minute, in
    // case the first was lost.
    runTool("xdotool", {"key", "ctrl+q"});
    while (!zelmar.waitForFinished(60000) && zelmar.state() != QProcess::NotRunning) {
        std::printf("desktop shell: still running a minute after Ctrl+Q, pressed again\n");
        std::fflush(stdout);
        runTool("xdotool", {"windowfocus", "--sync", window});
        runTool("xdotool", {"key", "ctrl+q"});
    }
    return zelmar.exitStatus() == QProcess::NormalExit ? zelmar.exitCode() : 8;
}

// The program itself on a virtual X display, driven from outside.
class TestDesktopShell : public QObject
{
    Q_OBJECT
private slots:
    void openEditSaveQuit()
    {
        // A virtual X server, keyboard input and the screenshot; CI installs
        // them (scripts/setup.sh): there their absence is a fault.
        ZEL_REQUIRE_DESKTOP_TOOLS();

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString document = dir.filePath("addresses.qv3");
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QVERIFY(!runTool(bin + "/zelmar-example", {document}).isNull());

        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("desktop.png");
        const QString findPicture = QDir(shots).absoluteFilePath("desktop-find.png");
        QFile::remove(picture);
        QFile::remove(findPicture);

        // However long a loaded machine takes: the bound is the test's CTest
        // TIMEOUT. Its lines are passed on as they come, so that a session
        // that hangs shows how far it got.
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay(
            "--desktop-shell", {bin + "/zelmar", document, dir.filePath("home"), picture, findPicture}, "1280x900x24",
            QProcessEnvironment::systemEnvironment(), true);
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("window title: Zelmar"), log.constData());

        // The picture is the whole screen, and not an empty one.
        QImage image(picture);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(1280, 900));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 50; y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() >= 50);

        QCOMPARE(QImage(findPicture).size(), QSize(1280, 900));

        // The name typed into the first cell, and the one typed over the
        // found cell, reached the file.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/config"));
        env.insert("XDG_DATA_HOME", dir.filePath("home/data"));
        auto firstName = [&](int row) {
            return runTool(bin + "/zelmar",
                           {"-cmd=get_cell", "-cmd_file=" + document, "-cmd_table=Addresses",
                            "-cmd_row=" + QString::number(row), "-cmd_column=FirstName", "-cmd_exit=1"},
                           env);
        };
        QCOMPARE(firstName(1), QStringLiteral("Zoe"));
        QCOMPARE(firstName(3), QStringLiteral("Clara"));
        QVERIFY(QFileInfo::exists(document + ".bak"));
    }
};

} // namespace zt_desktopshell

using zt_desktopshell::TestDesktopShell;
using zt_desktopshell::desktopShellSession;
// Programs a test class starts that need its test to wait for them alone
// (tests/CMakeLists.txt gives it a CTest RESOURCE_LOCK per program and a
// longer TIMEOUT):
// ZEL_TEST_STARTS(TestDesktopShell, xvfb)
ZEL_TEST_GUILESS(TestDesktopShell)
ZEL_TEST_CHILD("--desktop-shell", desktopShellSession)
#include "tst_desktopshell.moc"
