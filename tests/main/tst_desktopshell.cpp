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
#include <QThread>

#include <cstdio>
#include <functional>

namespace zt_desktopshell {

// The desktop tools the test drives the program with: a virtual X server,
// keyboard input and the screenshot.
const char *const kTools[] = {"xvfb-run", "xauth", "xdotool", "import"};

// Runs a program with its arguments and a time limit; its standard output,
// or a null text when it did not end well.
QString runTool(const QString &program, const QStringList &args, int timeoutMs,
                const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "desktop shell: %s %s did not end in time\n", qPrintable(program),
                     qPrintable(args.join(' ')));
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "desktop shell: %s %s failed: %s\n", qPrintable(program), qPrintable(args.join(' ')),
                     process.readAllStandardError().constData());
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
    if (argc != 7)
        return 2;
    QCoreApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[2]);
    const QString document = QString::fromLocal8Bit(argv[3]);
    const QString home = QString::fromLocal8Bit(argv[4]);
    const QString picture = QString::fromLocal8Bit(argv[5]);
    const QString findPicture = QString::fromLocal8Bit(argv[6]);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    QDir().mkpath(home + "/runtime");
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess zelmar;
    zelmar.setProcessEnvironment(env);
    zelmar.setProcessChannelMode(QProcess::ForwardedChannels);
    zelmar.start(program, {"-nonetwork", document});
    if (!zelmar.waitForStarted(10000)) {
        std::fprintf(stderr, "desktop shell: the program did not start\n");
        return 3;
    }
    auto fail = [&zelmar](int code, const char *what) {
        std::fprintf(stderr, "desktop shell: %s\n", what);
        zelmar.kill();
        zelmar.waitForFinished();
        return code;
    };
    // Waits for what the program shows, not for a fixed time: a loaded
    // machine may take seconds to repaint or to save.
    auto waitUntil = [](const std::function<bool()> &done, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(100);
        }
        return true;
    };

    // The main window's caption names the active document window.
    const QString title = "\\[.*" + QRegularExpression::escape(QFileInfo(document).fileName()) + "\\]";
    const QString found = runTool("xdotool", {"search", "--sync", "--onlyvisible", "--name", title}, 30000);
    const QString window = found.split('\n', Qt::SkipEmptyParts).value(0).trimmed();
    if (window.isEmpty())
        return fail(4, "the program's window did not show");
    std::printf("window title: %s\n", qPrintable(runTool("xdotool", {"getwindowname", window}, 5000).trimmed()));
    // Moved and enlarged to fill the screen, as a person would before
    // working (the virtual server has no window manager to maximise it).
    runTool("xdotool", {"windowmove", "--sync", window, "0", "0"}, 5000);
    runTool("xdotool", {"windowsize", "--sync", window, "1280", "900"}, 5000);
    QThread::msleep(1500);
    if (runTool("import", {"-window", "root", picture}, 30000).isNull())
        return fail(5, "no screenshot");

    runTool("xdotool", {"windowfocus", "--sync", window}, 5000);
    if (runTool("xdotool", {"type", "--delay", "60", "Zoe"}, 10000).isNull())
        return fail(6, "typing failed");
    runTool("xdotool", {"key", "Return"}, 5000);
    auto modified = [&window]() {
        return runTool("xdotool", {"getwindowname", window}, 5000).contains(QLatin1String("(*)"));
    };
    if (!waitUntil(modified, 20000))
        return fail(10, "the typed name did not change the document");

    // Find: the dialog opens with the current cell's text selected; the
    // typed name replaces it, Return presses "Find next".
    runTool("xdotool", {"key", "ctrl+f"}, 5000);
    if (runTool("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Find"}, 15000).trimmed().isEmpty())
        return fail(9, "Ctrl+F showed no find dialog");
    QThread::msleep(500);
    runTool("xdotool", {"key", "ctrl+a"}, 5000);
    runTool("xdotool", {"type", "--delay", "60", "Claire"}, 10000);
    runTool("xdotool", {"key", "Return"}, 5000);
    QThread::msleep(1000);
    if (runTool("import", {"-window", "root", findPicture}, 30000).isNull())
        return fail(5, "no screenshot of the find");
    runTool("xdotool", {"key", "Escape"}, 5000);
    auto findClosed = []() {
        return runTool("xdotool", {"search", "--onlyvisible", "--name", "^Find"}, 5000).trimmed().isEmpty();
    };
    if (!waitUntil(findClosed, 20000))
        return fail(11, "Escape did not close the find dialog");
    runTool("xdotool", {"windowfocus", "--sync", window}, 5000);
    // The found cell is current: what is typed now lands in it.
    runTool("xdotool", {"type", "--delay", "60", "Clara"}, 10000);
    runTool("xdotool", {"key", "Return"}, 5000);
    QThread::msleep(500);
    runTool("xdotool", {"key", "ctrl+s"}, 5000);
    if (!waitUntil([&modified]() { return !modified(); }, 20000))
        return fail(12, "Ctrl+S did not save the document");
    runTool("xdotool", {"key", "ctrl+q"}, 5000);
    if (!zelmar.waitForFinished(20000))
        return fail(7, "the program did not quit on Ctrl+Q");
    return zelmar.exitStatus() == QProcess::NormalExit ? zelmar.exitCode() : 8;
}

// The program itself on a virtual X display, driven from outside.
class TestDesktopShell : public QObject
{
    Q_OBJECT
private slots:
    void openEditSaveQuit()
    {
        QStringList missing;
        for (const char *tool : kTools)
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                missing << QLatin1String(tool);
        if (!missing.isEmpty()) {
            // CI installs them (scripts/setup.sh): there their absence is a fault.
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable("desktop tools missing: " + missing.join(", ")));
            QSKIP(qPrintable("desktop tools missing (install xvfb xauth xdotool imagemagick): " + missing.join(", ")));
        }

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString document = dir.filePath("addresses.qv3");
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QVERIFY(!runTool(bin + "/zelmar-example", {document}, 30000).isNull());

        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("desktop.png");
        const QString findPicture = QDir(shots).absoluteFilePath("desktop-find.png");
        QFile::remove(picture);
        QFile::remove(findPicture);

        QProcess session;
        session.setProcessChannelMode(QProcess::MergedChannels);
        session.start("xvfb-run", {"-a", "-s", "-screen 0 1280x900x24 -nolisten tcp", QCoreApplication::applicationFilePath(),
                                   "--desktop-shell", bin + "/zelmar", document, dir.filePath("home"), picture,
                                   findPicture});
        QVERIFY(session.waitForFinished(120000));
        const QByteArray log = session.readAll();
        QVERIFY2(session.exitStatus() == QProcess::NormalExit && session.exitCode() == 0, log.constData());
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
                           30000, env);
        };
        QCOMPARE(firstName(1), QStringLiteral("Zoe"));
        QCOMPARE(firstName(3), QStringLiteral("Clara"));
        QVERIFY(QFileInfo::exists(document + ".bak"));
    }
};

} // namespace zt_desktopshell

using zt_desktopshell::TestDesktopShell;
using zt_desktopshell::desktopShellSession;
ZEL_TEST_GUILESS(TestDesktopShell)
ZEL_TEST_CHILD("--desktop-shell", desktopShellSession)
#include "tst_desktopshell.moc"
