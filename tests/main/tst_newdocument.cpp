#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

namespace zt_newdocument {

const char *const kTools[] = {"xvfb-run", "xauth", "xdotool", "import"};

// How long the session waits for a window the program shows.
const int kShowMinutes = 5;

QString runTool(const QString &program, const QStringList &args,
                const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), bool quiet = false,
                int *code = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(-1)) {
        std::fprintf(stderr, "new document: %s did not run: %s\n", qPrintable(program),
                     qPrintable(process.errorString()));
        return QString();
    }
    if (code)
        *code = process.exitCode();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!quiet)
            std::fprintf(stderr, "new document: %s %s failed: %s\n", qPrintable(program), qPrintable(args.join(' ')),
                         process.readAllStandardError().constData());
        return QString();
    }
    QString output(QLatin1String(""));
    output += QString::fromUtf8(process.readAllStandardOutput());
    return output;
}

// Inside the virtual X server: starts the program without a document,
// opens File > New with Ctrl+N, moves from the first group (income and
// expense) to the double-entry group with the arrow key, takes the picture
// of the dialog and accepts the first example; the file-properties dialog
// that follows is accepted as it is; the new book is saved under the name
// given and the program quits.
// Arguments: the program, the file to save, the settings folder, the picture.
int newDocumentSession(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    QCoreApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[2]);
    const QString target = QString::fromLocal8Bit(argv[3]);
    const QString home = QString::fromLocal8Bit(argv[4]);
    const QString picture = QString::fromLocal8Bit(argv[5]);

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
    zelmar.start(program, {"-nonetwork"});
    if (!zelmar.waitForStarted(-1)) {
        std::fprintf(stderr, "new document: the program did not start\n");
        return 3;
    }
    QElapsedTimer clock;
    clock.start();
    auto step = [&clock](const char *what) {
        std::printf("new document: %s (%.1f s)\n", what, clock.elapsed() / 1000.0);
        std::fflush(stdout);
    };
    auto fail = [&zelmar](int code, const char *what) {
        std::fprintf(stderr, "new document: %s\n", what);
        zelmar.kill();
        zelmar.waitForFinished();
        return code;
    };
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
    // Keys sent again each minute until what they do shows (a loaded X
    // server has been seen to drop the first keys); only keys harmless
    // when they arrive twice are sent so.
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
        }
    };
    auto failWait = [&](int code, const char *what) {
        const QString shot = QString(picture).replace(QLatin1String(".png"), QLatin1String("-failed.png"));
        if (!runTool("import", {"-window", "root", shot}).isNull())
            std::printf("new document: the screen then: %s\n", qPrintable(shot));
        return fail(code, what);
    };
    auto windowNamed = [](const QString &pattern) {
        return runTool("xdotool", {"search", "--onlyvisible", "--name", pattern},
                       QProcessEnvironment::systemEnvironment(), true)
            .split('\n', Qt::SkipEmptyParts)
            .value(0)
            .trimmed();
    };

    QString window;
    step("waiting for the program's window");
    if (!waitUntil([&]() { return !(window = windowNamed("^Zelmar")).isEmpty(); }))
        return failWait(4, "the program's window did not show");
    runTool("xdotool", {"windowmove", "--sync", window, "0", "0"});
    runTool("xdotool", {"windowsize", "--sync", window, "1280", "900"});
    QThread::msleep(1000);

    step("File > New");
    QString dialog;
    if (!actUntil(
            [&]() {
                runTool("xdotool", {"windowfocus", "--sync", window});
                runTool("xdotool", {"key", "ctrl+n"});
            },
            [&]() { return !(dialog = windowNamed("^Create new file$")).isEmpty(); }))
        return failWait(5, "Ctrl+N showed no new-document dialog");
    runTool("xdotool", {"windowfocus", "--sync", dialog});
    QThread::msleep(500);
    // The group list has the focus: the second group is double-entry.
    runTool("xdotool", {"key", "Down"});
    QThread::msleep(1000);
    step("taking the picture of the dialog");
    if (runTool("import", {"-window", dialog, picture}).isNull())
        return fail(6, "no picture of the dialog");
    runTool("xdotool", {"key", "Return"});

    step("accepting the file properties");
    QString properties;
    if (!waitUntil([&]() { return !(properties = windowNamed("^File and accounting properties")).isEmpty(); }))
        return failWait(7, "no file properties after the new document");
    runTool("xdotool", {"windowfocus", "--sync", properties});
    QThread::msleep(300);
    if (!actUntil([&]() { runTool("xdotool", {"key", "Return"}); },
                  [&]() { return windowNamed("^File and accounting properties").isEmpty(); }))
        return failWait(8, "Return did not close the file properties");

    // The main window takes the keyboard back once the dialog is gone.
    QThread::msleep(1000);
    step("saving");
    QString saveDialog;
    if (!actUntil(
            [&]() {
                runTool("xdotool", {"windowfocus", "--sync", window});
                runTool("xdotool", {"key", "ctrl+s"});
            },
            [&]() { return !(saveDialog = windowNamed("^Save")).isEmpty(); }))
        return failWait(9, "Ctrl+S showed no save dialog");
    runTool("xdotool", {"windowfocus", "--sync", saveDialog});
    QThread::msleep(500);
    runTool("xdotool", {"key", "ctrl+a"});
    runTool("xdotool", {"type", "--delay", "30", target});
    runTool("xdotool", {"key", "Return"});
    if (!waitUntil([&]() { return QFileInfo::exists(target) && windowNamed("^Save").isEmpty(); }))
        return failWait(10, "the new book was not saved");
    QThread::msleep(500);

    step("quitting");
    runTool("xdotool", {"windowfocus", "--sync", window});
    runTool("xdotool", {"key", "ctrl+q"});
    while (!zelmar.waitForFinished(15000) && zelmar.state() != QProcess::NotRunning) {
        step("still running after Ctrl+Q, pressed again");
        runTool("xdotool", {"windowfocus", "--sync", window});
        runTool("xdotool", {"key", "ctrl+q"});
    }
    return zelmar.exitStatus() == QProcess::NormalExit ? zelmar.exitCode() : 8;
}

// File > New in the real program on a virtual X display, driven from outside.
class TestNewDocument : public QObject
{
    Q_OBJECT
private slots:
    void newBookFromTheCatalogue()
    {
        QStringList missing;
        for (const char *tool : kTools)
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                missing << QLatin1String(tool);
        if (!missing.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable("desktop tools missing: " + missing.join(", ")));
            QSKIP(qPrintable("desktop tools missing (install xvfb xauth xdotool imagemagick): " + missing.join(", ")));
        }
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QVERIFY2(QFileInfo::exists(bin + "/Examples/examples.cfg"), "the examples catalogue is not built");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath("new-books.qv3");
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("new-document.png");
        QFile::remove(picture);

        QProcess session;
        session.setProcessChannelMode(QProcess::MergedChannels);
        session.start("xvfb-run", {"-a", "-s", "-screen 0 1280x900x24 -nolisten tcp",
                                   QCoreApplication::applicationFilePath(), "--new-document", bin + "/zelmar", target,
                                   dir.filePath("home"), picture});
        QVERIFY2(session.waitForStarted(-1), qPrintable("xvfb-run did not start: " + session.errorString()));
        QByteArray log;
        for (bool ended = false; !ended;) {
            ended = session.waitForFinished(1000) || session.state() == QProcess::NotRunning;
            const QByteArray more = session.readAll();
            std::fwrite(more.constData(), 1, size_t(more.size()), stderr);
            log += more;
        }
        QVERIFY2(session.exitStatus() == QProcess::NormalExit && session.exitCode() == 0, log.constData());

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
