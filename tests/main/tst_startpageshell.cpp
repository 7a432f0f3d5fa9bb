#include "common/desktopsession.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace zt_startpageshell {

const int kShowMinutes = 5;

QString runTool(const QString &program, const QStringList &args, bool quiet = false)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!quiet)
            std::fprintf(stderr, "start page shell: %s %s failed\n", qPrintable(program), qPrintable(args.join(' ')));
        return QString();
    }
    QString output(QLatin1String(""));
    output += QString::fromUtf8(process.readAllStandardOutput());
    return output;
}

// Inside the virtual X server: starts the program without a document, takes
// the screenshot of the start page, clicks the first recent file and waits
// for its window. Arguments: the program, the settings folder, the picture,
// the document's file name.
int startPageSession(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    QCoreApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[2]);
    const QString home = QString::fromLocal8Bit(argv[3]);
    const QString picture = QString::fromLocal8Bit(argv[4]);
    const QString documentName = QString::fromLocal8Bit(argv[5]);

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
    zelmar.start(program, QStringList());
    if (!zelmar.waitForStarted(-1))
        return 3;
    auto step = [](const char *what) {
        std::printf("start page shell: %s\n", what);
        std::fflush(stdout);
    };
    auto fail = [&zelmar](int code, const char *what) {
        std::fprintf(stderr, "start page shell: %s\n", what);
        zelmar.kill();
        zelmar.waitForFinished();
        return code;
    };
    auto waitUntil = [&zelmar](const std::function<bool()> &done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (zelmar.state() == QProcess::NotRunning || zelmar.waitForFinished(100))
                return false;
            if (timer.elapsed() > kShowMinutes * 60000)
                return false;
        }
        return true;
    };
    auto windowNamed = [](const QString &pattern) {
        return runTool("xdotool", {"search", "--onlyvisible", "--name", pattern}, true)
            .split('\n', Qt::SkipEmptyParts)
            .value(0)
            .trimmed();
    };

    step("waiting for the start page");
    QString window;
    if (!waitUntil([&]() { return !(window = windowNamed("Start page")).isEmpty(); }))
        return fail(4, "the start page did not show");
    std::printf("window title: %s\n", qPrintable(runTool("xdotool", {"getwindowname", window}).trimmed()));
    runTool("xdotool", {"windowmove", "--sync", window, "0", "0"});
    runTool("xdotool", {"windowsize", "--sync", window, "1280", "900"});
    step("taking the screenshot");
    // Taken again until the page is painted and laid out at its new size
    // (two pictures in a row the same): the click below aims at its list.
    QImage image;
    auto painted = [&picture, &image]() {
        if (!ZelTest::pictureRepeats("root", image, picture))
            return false;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 30; y += 5)
            for (int x = 0; x < image.width(); x += 5)
                colours.insert(image.pixel(x, y));
        return colours.size() >= 30;
    };
    if (!waitUntil(painted))
        return fail(5, "no screenshot with the start page");

    step("clicking the listed file");
    // The first row of the recent files, under the list's tool bar (the
    // window fills the screen, the start page is maximised). Clicked again
    // each minute in case a loaded machine lost the click.
    auto opened = [&]() { return runTool("xdotool", {"getwindowname", window}).contains(documentName); };
    bool done = false;
    for (int round = 0; round < kShowMinutes && !done; ++round) {
        runTool("xdotool", {"windowfocus", "--sync", window});
        runTool("xdotool", {"mousemove", "--window", window, "--sync", "40", "156"});
        runTool("xdotool", {"click", "1"});
        QElapsedTimer minute;
        minute.start();
        done = waitUntil([&]() { return opened() || minute.elapsed() > 60000; }) && opened();
        if (zelmar.state() == QProcess::NotRunning)
            break;
    }
    if (!done)
        return fail(6, "the click opened no document");
    std::printf("opened title: %s\n", qPrintable(runTool("xdotool", {"getwindowname", window}).trimmed()));
    runTool("import", {"-window", "root", QString(picture).replace(".png", "-opened.png")});
    step("quitting");
    runTool("xdotool", {"key", "ctrl+q"});
    while (!zelmar.waitForFinished(60000) && zelmar.state() != QProcess::NotRunning) {
        runTool("xdotool", {"windowfocus", "--sync", window});
        runTool("xdotool", {"key", "ctrl+q"});
    }
    return zelmar.exitStatus() == QProcess::NormalExit ? zelmar.exitCode() : 8;
}

// The program started without a document shows the start page with the
// recent files of its settings; a click on one opens it.
class TestStartPageShell : public QObject
{
    Q_OBJECT
private slots:
    void startPageOpensARecentFile()
    {
        ZEL_REQUIRE_DESKTOP_TOOLS();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString document = dir.filePath("listed.qv3");
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QVERIFY(!runTool(bin + "/zelmar-example", {document}).isNull());

        // Fresh settings holding one recent file; the news stay on, from a
        // portal on a closed local port, and no update check.
        const QString home = dir.filePath("home");
        {
            QSettings ini(home + "/config/Zelmar/Zelmar.conf", QSettings::IniFormat);
            ini.setValue("7.0/RecentFileList/File1", document);
            ini.setValue("7.0/General/PortalHome", "https://127.0.0.1:9");
            ini.setValue("7.0/General/CheckForProgramUpdate", false);
            ini.sync();
            QCOMPARE(ini.status(), QSettings::NoError);
        }

        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("startpage.png");
        QFile::remove(picture);

        // Its lines are passed on as they come, so that a session that
        // hangs shows how far it got.
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay("--start-page-shell", {bin + "/zelmar", home, picture, "listed.qv3"},
                                           "1280x900x24", QProcessEnvironment::systemEnvironment(), true);
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("opened title: Zelmar"), log.constData());
        QCOMPARE(QImage(picture).size(), QSize(1280, 900));
    }
};

} // namespace zt_startpageshell

using zt_startpageshell::TestStartPageShell;
using zt_startpageshell::startPageSession;
// ZEL_TEST_STARTS(TestStartPageShell, xvfb)
ZEL_TEST_GUILESS(TestStartPageShell)
ZEL_TEST_CHILD("--start-page-shell", startPageSession)
#include "tst_startpageshell.moc"
